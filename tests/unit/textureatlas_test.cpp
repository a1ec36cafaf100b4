/*
 * Feeds sprite sheets written as JSON through the archive system into the texture atlas, then
 * checks the pages, frames and names that come out. Most tests share a fixture whose archive
 * serves strings from memory: addFiles stores the text and remounts, the atlas opens a sheet by
 * the hash of its path, and the tests look up the results by hashed names. The atlas and the
 * archive system are global instances, so a test that creates them also destroys them, the atlas
 * first. The last tests work without the fixture, on path handling, the instance's lifetime and a
 * real folder on disk.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "support/memory_files.h"
#include "support/temp_dir.h"
#include "vx/archive/archivesystem.h"
#include "vx/archive/filesystemarchive.h"
#include "vx/rendering/textureatlas.h"
#include "vx/text/encoding.h"

namespace {

using vx::WString;

// Files held in memory, by name; counts how often each is opened.
struct MemoryFiles {
  std::map<WString, std::string> contents;
  // Counts successful opens; a name that was never opened reads as 0 through operator[].
  std::map<WString, int> opens;
};

// Archive over a MemoryFiles that it does not own. Since the texts live outside it, they survive
// the unmount and mount that addFiles does.
class MemoryArchive : public vx::Archive {
 public:
  MemoryArchive(vx::WStringView name, MemoryFiles* files) : Archive(WString(name), u"Memory"), files_(files) {}
  bool load(vx::WStringView) override { return true; }
  void unload() override {}
  std::shared_ptr<vx::DataStream> openFile(uint32_t id) override {
    // The caller passes a hash and not a name, so every stored name is hashed until one matches.
    // With no match the stream is empty, and loading that file fails.
    for (auto& [name, content] : files_->contents) {
      if (vx::makeStringId(name) != id) continue;
      ++files_->opens[name];
      return orrin::test::memoryStream(content);
    }
    return {};
  }
  vx::FileStatus findFile(uint32_t) override { return {}; }
  std::vector<vx::FileInfo> listFiles() override { return orrin::test::listMemoryFiles(files_->contents); }

 private:
  MemoryFiles* files_;
};

// Makes archives that all share one MemoryFiles. An archive comes from new in createArchive and
// has to come back through destroyArchive to be deleted.
class MemoryFactory : public vx::ArchiveFactory {
 public:
  explicit MemoryFactory(MemoryFiles* files) : files_(files) {}
  vx::Archive* createArchive(vx::WStringView name) override { return new MemoryArchive(name, files_); }
  void destroyArchive(vx::Archive* archive) override { delete archive; }
  const WString& getTypeName() const override { return type_; }

 private:
  MemoryFiles* files_;
  // Has to equal the type name that addFiles passes to mount. It is a member because getTypeName
  // returns a reference.
  WString type_ = u"Memory";
};

// Pages, frames and images are looked up by the hash of their full path, folder included.
uint32_t id(vx::WStringView name) { return vx::makeStringId(name); }

// The cursor is listed before the button although it sorts after it, and its source rectangle has
// a negative value. The image name is relative to the sheet's folder.
const char* const kMenuSheet = R"({
  "frames": {
    "cursor.png": {"frame": [128, 64, 32, 32], "rotated": true, "source": [1, 2, -3, 40], "size": [34, 36]},
    "button/ok.png": {"frame": [0, 0, 256, 128], "rotated": false, "source": [0, 0, 256, 128], "size": [256, 128]}
  },
  "meta": {"image": "menu.png", "size": [512, 256], "format": "RGBA8888"}
})";

// Two sheets of one folder that both name spark.png.
const char* const kSparkSheetA = R"({"frames": {"spark.png": {"frame": [0, 0, 8, 8]}}, "meta": {"size": [16, 16]}})";
// The frame starts at 8 of 16, so its left edge is 0.5 where sheet A's is 0; that tells which
// sheet a found frame came from.
const char* const kSparkSheetB = R"({"frames": {"spark.png": {"frame": [8, 8, 8, 8]}}, "meta": {"size": [16, 16]}})";

class TextureAtlasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(vx::ArchiveSystem::create());
    ASSERT_TRUE(vx::ArchiveSystem::get()->registerFactory(std::make_unique<MemoryFactory>(&files_)));
    ASSERT_TRUE(vx::TextureAtlas::createInstance());
    atlas_ = vx::TextureAtlas::getInstance();
  }
  void TearDown() override {
    // The atlas goes first, while the archive system it loads through still exists. files_
    // outlives both, as members are destroyed after TearDown.
    vx::TextureAtlas::destroyInstance();
    vx::ArchiveSystem::destroy();
  }

  // Adds the files and mounts them (the archive lists what it holds at mount).
  void addFiles(std::map<WString, std::string> files) {
    // Files of earlier calls stay, and a name given again gets the new text.
    for (auto& [name, text] : files) files_.contents[name] = text;
    vx::ArchiveSystem::get()->unmount(u"memory");
    vx::ArchiveSystem::get()->mount(u"", u"memory", u"Memory");
  }

  MemoryFiles files_;
  vx::TextureAtlas* atlas_ = nullptr;
};

TEST_F(TextureAtlasTest, FramesGetNormalizedRectanglesAndFullNames) {
  addFiles({{u"ui/menu/menu.tps-data.json", kMenuSheet}});
  ASSERT_TRUE(atlas_->load(u"ui/menu/menu.tps-data.json"));
  EXPECT_TRUE(atlas_->contains(u"ui/menu/menu.tps-data.json"));

  const vx::AtlasPage* page = atlas_->findPage(id(u"ui/menu/menu.tps-data.json"));
  ASSERT_NE(page, nullptr);
  // The sheet says "menu.png"; the folder of the sheet is put in front before hashing.
  EXPECT_EQ(page->imageId, id(u"ui/menu/menu.png"));
  EXPECT_EQ(page->width, 512);
  EXPECT_EQ(page->height, 256);
  ASSERT_EQ(page->frames.size(), 2u);

  const vx::AtlasFrame* cursor = atlas_->findFrame(id(u"ui/menu/cursor.png"));
  ASSERT_NE(cursor, nullptr);
  // Pixels divided by the page size of 512 by 256: left 128/512 = 0.25, top 64/256 = 0.25, right
  // (128+32)/512 = 0.3125, bottom (64+32)/256 = 0.375.
  EXPECT_FLOAT_EQ(cursor->uvLeft, 0.25f);
  EXPECT_FLOAT_EQ(cursor->uvTop, 0.25f);
  EXPECT_FLOAT_EQ(cursor->uvRight, 0.3125f);
  EXPECT_FLOAT_EQ(cursor->uvBottom, 0.375f);
  EXPECT_EQ(cursor->source[0], 1);
  EXPECT_EQ(cursor->source[1], 2);
  EXPECT_EQ(cursor->source[2], -3);
  EXPECT_EQ(cursor->source[3], 40);
  EXPECT_EQ(cursor->width, 34);
  EXPECT_EQ(cursor->height, 36);
  EXPECT_TRUE(cursor->rotated);
  EXPECT_EQ(cursor->page, page);
  EXPECT_EQ(cursor->id, id(u"ui/menu/cursor.png"));

  // Frames are stored in byte order of their names and live in their page.
  EXPECT_EQ(&page->frames[0], atlas_->findFrame(id(u"ui/menu/button/ok.png")));
  EXPECT_EQ(&page->frames[1], cursor);
  EXPECT_FALSE(page->frames[0].rotated);
  EXPECT_FLOAT_EQ(page->frames[0].uvRight, 0.5f);
  EXPECT_FLOAT_EQ(page->frames[0].uvBottom, 0.5f);
  EXPECT_EQ(atlas_->getNames(), (std::vector<std::string>{"ui/menu/button/ok.png", "ui/menu/cursor.png"}));

  // The bare name is not enough without its folder, and id 0 finds no frame.
  EXPECT_EQ(atlas_->findFrame(id(u"cursor.png")), nullptr);
  EXPECT_EQ(atlas_->findFrame(0), nullptr);
}

TEST_F(TextureAtlasTest, LoadingTheSamePathTwiceReadsTheFileOnce) {
  addFiles({{u"ui/menu/menu.tps-data.json", kMenuSheet}});
  EXPECT_TRUE(atlas_->load(u"ui/menu/menu.tps-data.json"));
  EXPECT_TRUE(atlas_->load(u"ui/menu/menu.tps-data.json"));
  // The second load succeeds because the page is already there, without opening the file.
  EXPECT_EQ(files_.opens[u"ui/menu/menu.tps-data.json"], 1);
  EXPECT_EQ(atlas_->getPageCount(), 1u);
  EXPECT_EQ(atlas_->getNames().size(), 2u);
}

TEST_F(TextureAtlasTest, TheFirstSheetKeepsASharedSpriteName) {
  addFiles({{u"fx/a.tps-data.json", kSparkSheetA}, {u"fx/b.tps-data.json", kSparkSheetB}});
  ASSERT_TRUE(atlas_->load(u"fx/b.tps-data.json"));
  ASSERT_TRUE(atlas_->load(u"fx/a.tps-data.json"));
  const vx::AtlasFrame* spark = atlas_->findFrame(id(u"fx/spark.png"));
  ASSERT_NE(spark, nullptr);
  // Sheet b was loaded first, so the shared name keeps leading to its frame, with left edge 8/16 =
  // 0.5. Sheet a still gets a page with its own frame, and the list of names holds the name twice.
  EXPECT_EQ(spark->page, atlas_->findPage(id(u"fx/b.tps-data.json")));
  EXPECT_FLOAT_EQ(spark->uvLeft, 0.5f);
  EXPECT_EQ(atlas_->findPage(id(u"fx/a.tps-data.json"))->frames.size(), 1u);
  EXPECT_EQ(atlas_->getNames(), (std::vector<std::string>{"fx/spark.png", "fx/spark.png"}));
}

// The 300 nested arrays are balanced and would be valid JSON, so that case rests on a limit to the
// nesting depth.
TEST_F(TextureAtlasTest, InvalidTextOrAMissingFileIsRefusedAndAddsNothing) {
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"empty file", ""},
      {"cut short", R"({"frames": {"a.png": {"frame": [0, 0, 1, 1]})"},
      {"missing value", R"({"frames": })"},
      {"trailing text", R"({"frames": {}} x)"},
      {"comment", "// sheet\n{}"},
      {"byte-order mark", "\xEF\xBB\xBF{}"},
      {"too deep", std::string(300, '[') + std::string(300, ']')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The same name is used in every pass, so the new text replaces the last one. A refused file
    // leaves no page behind, which keeps the count at 0 throughout.
    addFiles({{u"bad.tps-data.json", c.text}});
    EXPECT_FALSE(atlas_->load(u"bad.tps-data.json"));
    EXPECT_FALSE(atlas_->contains(u"bad.tps-data.json"));
    EXPECT_EQ(atlas_->getPageCount(), 0u);
    EXPECT_TRUE(atlas_->getNames().empty());
  }
  EXPECT_FALSE(atlas_->load(u"missing.tps-data.json"));
  EXPECT_EQ(atlas_->getPageCount(), 0u);
}

TEST_F(TextureAtlasTest, MissingOrMistypedKeysReadAsZero) {
  addFiles({{u"odd/none.tps-data.json", "[1, 2]"},
            {u"odd/bare.tps-data.json",
             R"({"frames": {"x.png": {"frame": "wide", "size": [3]}}, "meta": {"size": [4, 2]}})"},
            {u"odd/zero.tps-data.json", R"({"frames": {"y.png": {"frame": [1, 1, 1, 1]}}})"}});
  // Valid JSON of another shape still gives a page, with nothing in it.
  ASSERT_TRUE(atlas_->load(u"odd/none.tps-data.json"));
  const vx::AtlasPage* none = atlas_->findPage(id(u"odd/none.tps-data.json"));
  ASSERT_NE(none, nullptr);
  EXPECT_TRUE(none->frames.empty());
  // With no image name, what gets hashed is the folder alone.
  EXPECT_EQ(none->imageId, id(u"odd/"));

  ASSERT_TRUE(atlas_->load(u"odd/bare.tps-data.json"));
  const vx::AtlasFrame* x = atlas_->findFrame(id(u"odd/x.png"));
  ASSERT_NE(x, nullptr);
  // "frame" is a string here, so its four numbers read as 0, and 0 divided by the page size of 4
  // by 2 stays 0. "size" has one element: it gives the width, and the missing height is 0.
  EXPECT_EQ(x->uvLeft, 0.0f);
  EXPECT_EQ(x->uvBottom, 0.0f);
  EXPECT_EQ(x->width, 3);
  EXPECT_EQ(x->height, 0);
  EXPECT_EQ(x->source[0], 0);
  EXPECT_FALSE(x->rotated);

  // A page size of 0 is not validated: the coordinates are not finite.
  ASSERT_TRUE(atlas_->load(u"odd/zero.tps-data.json"));
  const vx::AtlasFrame* y = atlas_->findFrame(id(u"odd/y.png"));
  ASSERT_NE(y, nullptr);
  // The left edge is 1 divided by a page width of 0.
  EXPECT_FALSE(std::isfinite(y->uvLeft));
}

TEST_F(TextureAtlasTest, LoadAllReadsEveryMatchingFileAndStopsAtAFailure) {
  EXPECT_TRUE(atlas_->loadAll());  // nothing matches
  addFiles({{u"ui/menu/menu.tps-data.json", kMenuSheet},
            {u"fx/a.tps-data.json", kSparkSheetA},
            {u"ui/menu/menu.png", "not a sheet"}});
  // The .png entry is not JSON and would make loadAll fail if it were read as a sheet.
  EXPECT_TRUE(atlas_->loadAll());
  EXPECT_EQ(atlas_->getPageCount(), 2u);
  EXPECT_FALSE(atlas_->contains(u"ui/menu/menu.png"));
  EXPECT_NE(atlas_->findFrame(id(u"fx/spark.png")), nullptr);

  // The archive's matcher wants text after the last "*" run: a name that
  // ends in "tps-data" is not listed, though it loads by name.
  addFiles({{u"fx/c-tps-data", R"({"frames": {"c.png": {}}})"}});
  EXPECT_TRUE(atlas_->loadAll());
  EXPECT_FALSE(atlas_->contains(u"fx/c-tps-data"));
  EXPECT_TRUE(atlas_->load(u"fx/c-tps-data"));

  // Empties the atlas but not the archive, so the next loadAll meets the valid sheets again along
  // with the broken one.
  atlas_->clear();
  addFiles({{u"zz/broken.tps-data.json", "{"}});
  EXPECT_FALSE(atlas_->loadAll());
  EXPECT_FALSE(atlas_->contains(u"zz/broken.tps-data.json"));
}

TEST_F(TextureAtlasTest, ClearDropsPagesAndFramesButKeepsNames) {
  addFiles({{u"ui/menu/menu.tps-data.json", kMenuSheet}});
  ASSERT_TRUE(atlas_->load(u"ui/menu/menu.tps-data.json"));
  atlas_->clear();
  EXPECT_FALSE(atlas_->contains(u"ui/menu/menu.tps-data.json"));
  EXPECT_EQ(atlas_->findFrame(id(u"ui/menu/cursor.png")), nullptr);
  // findFrame no longer knows the cursor, yet getNames still lists both names: a listed name does
  // not prove that its frame is loaded.
  EXPECT_EQ(atlas_->getNames().size(), 2u);
  // Loaded again after a clear, the file is read again.
  ASSERT_TRUE(atlas_->load(u"ui/menu/menu.tps-data.json"));
  EXPECT_EQ(files_.opens[u"ui/menu/menu.tps-data.json"], 2);
}

TEST_F(TextureAtlasTest, ASheetAtTheRootHasNoFolderPrefix) {
  addFiles({{u"root.tps-data.json",
             R"({"frames": {"dot.png": {"frame": [0, 0, 1, 1]}}, "meta": {"image": "root.png", "size": [2, 2]}})"}});
  ASSERT_TRUE(atlas_->load(u"root.tps-data.json"));
  EXPECT_NE(atlas_->findFrame(id(u"dot.png")), nullptr);
  // The folder is empty here, so image and frame names are hashed just as the sheet gives them.
  EXPECT_EQ(atlas_->findPage(id(u"root.tps-data.json"))->imageId, id(u"root.png"));
  EXPECT_EQ(atlas_->getNames(), std::vector<std::string>{"dot.png"});
}

// The last separator is part of the result, so a name can be appended directly. Backslashes come
// out as slashes, and a path without a separator gives an empty folder.
TEST(TextureAtlasFolder, PrefixUpToTheLastSeparator) {
  const struct {
    const char16_t* path;
    const char16_t* folder;
  } cases[] = {
      {u"ui/menu/menu-tps-data", u"ui/menu/"},
      {u"ui\\menu\\menu-tps-data", u"ui/menu/"},
      {u"menu-tps-data", u""},
      {u"/menu-tps-data", u"/"},
      {u"", u""},
  };
  for (const auto& c : cases) EXPECT_EQ(vx::atlasFolderOf(c.path), WString(c.folder)) << vx::wideToUtf8(c.path);
}

// Needs to start with no instance. Creating a second time succeeds and keeps the existing one, and
// destroying when there is none is allowed.
TEST(TextureAtlasInstance, CreateGetDestroy) {
  EXPECT_EQ(vx::TextureAtlas::getInstance(), nullptr);
  ASSERT_TRUE(vx::TextureAtlas::createInstance());
  vx::TextureAtlas* first = vx::TextureAtlas::getInstance();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(vx::TextureAtlas::createInstance());
  EXPECT_EQ(vx::TextureAtlas::getInstance(), first);
  // Without an archive system nothing can be loaded, and there is nothing to load.
  EXPECT_FALSE(first->load(u"ui/menu/menu-tps-data"));
  EXPECT_TRUE(first->loadAll());
  vx::TextureAtlas::destroyInstance();
  EXPECT_EQ(vx::TextureAtlas::getInstance(), nullptr);
  vx::TextureAtlas::destroyInstance();
}

TEST(TextureAtlasFiles, SheetsFromAFolderArchive) {
  orrin::test::TempDir dir;
  const std::filesystem::path folder = std::filesystem::path(dir.path()) / "data" / "ui" / "menu";
  std::filesystem::create_directories(folder);
  // The temporary stream is closed at the end of this statement, so the text is on disk before the
  // archive is mounted.
  std::ofstream(folder / "menu-tps-data-1.json") << kMenuSheet;

  ASSERT_TRUE(vx::ArchiveSystem::create());
  vx::ArchiveSystem* archives = vx::ArchiveSystem::get();
  archives->registerFactory(std::make_unique<vx::FileSystemArchiveFactory>());
  // The archive is the "data" folder under the temporary directory, so names inside it start at
  // "ui/".
  archives->mount(dir.wpath(), u"data", u"FileSystem");
  ASSERT_TRUE(vx::TextureAtlas::createInstance());

  EXPECT_TRUE(vx::TextureAtlas::getInstance()->loadAll());
  // The folder archive lists the file without its .json extension. The "-1" is then the text that
  // the matcher needs after "tps-data".
  EXPECT_TRUE(vx::TextureAtlas::getInstance()->contains(u"ui/menu/menu-tps-data-1"));
  EXPECT_NE(vx::TextureAtlas::getInstance()->findFrame(id(u"ui/menu/cursor.png")), nullptr);

  vx::TextureAtlas::destroyInstance();
  vx::ArchiveSystem::destroy();
}

}  // namespace
