// File ids, whole files, sprite sheets and fonts read from game archives, and
// images reaching the texture container through the framework's archive
// system. The archives hold the sample fonts and sprite sheet 0 as the build
// makes them.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "game/files/filesystem.h"
#include "game/files/textwrap.h"
#include "game/files/zepharchive.h"
#include "game/resource/archivetexturesource.h"
#include "game/resource/bmpfont.h"
#include "game/resource/fileid.h"
#include "game/resource/textureset.h"
#include "platform/null/nullgraphicsdevice.h"
#include "support/build_paths.h"
#include "support/game_archives.h"
#include "support/glyph_drawers.h"
#include "support/wait_for.h"
#include "vx/archive/archivesystem.h"

namespace {

using orrin::test::gameArchive;

const std::string kContent = std::string(ORRIN_RUN_DIR) + "/../content-obj/";

std::string sample(const std::string& relative) {
  const std::vector<uint8_t> bytes = orrin::test::readBytes(kContent + relative);
  EXPECT_FALSE(bytes.empty()) << relative;
  return std::string(bytes.begin(), bytes.end());
}

class ResourceFilesTest : public orrin::test::GameFilesTest {
 protected:
  void SetUp() override {
    GameFilesTest::SetUp();
    // font.cat: subgroup i holds font i and its pages.
    std::vector<ArchiveMember> fonts;
    FileListNames fontList;
    for (int i = 0; i < 3; ++i) {
      const std::string n = std::to_string(i);
      fonts.push_back({"font" + n + ".fnt", sample("fonts/" + n + "/font.fnt"), true});
      std::vector<std::string> names{"font" + n + ".fnt"};
      for (int page = 0; page < 10; ++page) {
        const std::string built = "fonts/" + n + "/page_00" + std::to_string(page) + ".png";
        if (page > 0 && !std::filesystem::exists(kContent + built)) break;
        names.push_back("font" + n + "_" + std::to_string(page) + ".png");
        fonts.push_back({names.back(), sample(built)});
      }
      fontList.subgroups.push_back(names);
    }
    put("data/default/font.cat", gameArchive(fonts, fontList));
    // actor_tp.cat: sheet 0 as built; sheet 1 lists a frame list no archive holds.
    put("data/default/actor_tp.cat",
        gameArchive({{"frames0", sample("actor_tp/0/frames.msgpack")}, {"page0", sample("actor_tp/0/page_000.png")}},
                    FileListNames{{}, {{"frames0", "page0"}, {"missing", "missing_page"}}}));
    put("data/default/item_desc.spk",
        gameArchive({{"table", "return 1", true}, {"empty", ""}}, FileListNames{{"table", "empty"}, {}}));
    ASSERT_TRUE(mount());
    ASSERT_TRUE(vx::ArchiveSystem::create());
    vx::ArchiveSystem::get()->registerFactory(std::make_unique<ZEPHFileSystemArchiveFactory>());
    vx::ArchiveSystem::get()->mount(u"", u"dummy", u"ZEPHFileSystem");
  }
  void TearDown() override {
    container_.finalize();
    vx::ArchiveSystem::destroy();
    GameFilesTest::TearDown();
  }

  vx::null::NullGraphicsDevice device_;
  ArchiveTextureSource source_{&device_};
  CTextureContainer container_;
};

TEST_F(ResourceFilesTest, FileIdsCountTheirFiles) {
  FileId id;
  EXPECT_EQ(id.group, -1);
  EXPECT_EQ(id.subgroup, -1);
  EXPECT_EQ(id.getCount(), 0);
  EXPECT_TRUE(id.set(FileGroup::ItemDesc, -1));
  EXPECT_EQ(id.getCount(), 2);
  id.set(FileGroup::ActorTp, 0);
  EXPECT_EQ(id.getCount(), 2);
  id.set(FileGroup::ActorTp, -1);
  EXPECT_EQ(id.getCount(), 2);  // a group of subgroups only counts its subgroups
  id.reset();
  EXPECT_EQ(id.getCount(), 0);
}

TEST_F(ResourceFilesTest, WholeFilesLoadIntoBuffers) {
  FileId table;
  table.set(FileGroup::ItemDesc, -1);
  int32_t size = -7;
  EXPECT_EQ(LoadFileToMemory(table, 0, nullptr), nullptr);
  EXPECT_EQ(LoadFileToMemory(table, 5, &size), nullptr);
  EXPECT_EQ(size, -7);  // not written

  void* packed = LoadFileToMemory(table, 0, &size);
  ASSERT_NE(packed, nullptr);
  EXPECT_EQ(std::string(static_cast<const char*>(packed), size_t(size)), "return 1");
  std::free(packed);

  void* empty = LoadFileToMemory(table, 1, &size);
  EXPECT_NE(empty, nullptr);
  EXPECT_EQ(size, 0);
  std::free(empty);
}

TEST_F(ResourceFilesTest, SpriteSheetsReadTheirFrameLists) {
  std::vector<SpriteSheetFrame> frames(4);
  LoadSpriteSheet(0, frames);
  ASSERT_EQ(frames.size(), 5u);
  EXPECT_EQ(frames[0].texture, 0);
  EXPECT_EQ(frames[2].frame[0], 136);
  EXPECT_EQ(frames[2].frame[2], 32);
  EXPECT_EQ(frames[2].source[0], 4);
  EXPECT_EQ(frames[4].frame[3], 64);
  for (int32_t missing : {1, 2, -1}) {
    LoadSpriteSheet(missing, frames);
    EXPECT_TRUE(frames.empty()) << missing;
  }
}

TEST_F(ResourceFilesTest, FontsLoadFromTheArchivesWithTheirPagesInTheContainer) {
  container_.setSource(&source_);
  ASSERT_TRUE(container_.initialize());
  ASSERT_TRUE(container_.addGroup(0, FileGroup::Font, true, 0));
  orrin::test::NoGlyphDrawer drawer;
  for (int32_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    Orrin::FontLib::CBmpFont font(&container_);
    EXPECT_FALSE(font.load(0, FileGroup::Font, i));  // no renderer yet
    font.setGlyphDrawer(&drawer);
    ASSERT_TRUE(font.load(0, FileGroup::Font, i));
    EXPECT_EQ(font.getSize(), std::vector<int>({48, 40, 32})[size_t(i)]);
    // The page was decoded at once, at its full size (font pages are not halved).
    vx::Texture* page = container_.resolveTexture(container_.findEntry(0, i, 1));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getWidth(), i == 2 ? 1024 : 512);  // the third font, with kana, has larger pages
    // Word wrap measures with the font.
    font.setScale(0.5f);
    const std::string wrapped = wrapTextToWidth(font, "one two three four five six", 90.0f, 0.0f);
    for (const std::string& line : splitByChar(wrapped, '\n')) {
      EXPECT_LE(font.getTextWidth(line.c_str(), 0), 90) << line;
    }
    EXPECT_NE(wrapped.find('\n'), std::string::npos);
  }
  Orrin::FontLib::CBmpFont missing(&container_);
  missing.setGlyphDrawer(&drawer);
  EXPECT_FALSE(missing.load(0, FileGroup::Font, 3));
}

TEST_F(ResourceFilesTest, SheetPagesLoadThroughTheArchiveSystemHalved) {
  container_.setSource(&source_);
  ASSERT_TRUE(container_.initialize());
  ASSERT_TRUE(container_.addGroup(0, FileGroup::ActorTp, true, 1));
  CTextureSet set(&container_);
  set.bindSubgroup(0, 0);
  ASSERT_EQ(set.getSlotCount(), 1);
  set.loadAll(0x11);
  vx::Texture* page = set.resolve(0);  // mode 1: loaded at once if the loader is not done
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->getDesc().width, 512);
  EXPECT_EQ(page->getWidth(), 256);  // drawn at its logical size
  // Decoded on the texture load thread: a background-only request resolves
  // once the loader has read and decoded it.
  set.releaseAll();
  container_.purge();
  ASSERT_EQ(container_.getState(container_.findEntry(0, 0, 0)), TextureEntryState::Unloaded);
  set.bindSubgroup(0, 0);
  set.loadAll(0x00);
  vx::Texture* background = nullptr;
  orrin::test::waitFor([&] { return (background = set.resolve(0)) != nullptr; }, std::chrono::seconds(60));
  ASSERT_NE(background, nullptr);
  EXPECT_EQ(background->getWidth(), 256);

  // A listed file that no archive holds leaves its entry without a texture.
  set.bindSubgroup(0, 1);
  ASSERT_EQ(set.getSlotCount(), 1);
  set.loadAll(0x02);
  EXPECT_EQ(set.resolve(0), nullptr);
  EXPECT_NE(set.getEntry(0), nullptr);
}

}  // namespace
