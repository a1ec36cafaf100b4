// The half-size data of low-end mode: the packer's twins of an archive's
// pictures, the build's check of them, and the texture container drawing a
// picture that only the full-size data holds at its normal size.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <tuple>

#include "game/files/archiveformat.h"
#include "game/files/compressionutil.h"
#include "game/files/zepharchive.h"
#include "game/resource/archivetexturesource.h"
#include "halfpictures.h"
#include "imagekit/imagekit.h"
#include "packmanifest.h"
#include "platform/null/nullgraphicsdevice.h"
#include "support/game_archives.h"
#include "support/log_capture.h"
#include "vx/archive/archivesystem.h"
#include "vx/graphics/imagedecoder.h"
#include "vx/graphics/texture.h"

namespace {

using orrin::tools::Canvas;
using orrin::tools::Rgba;

// A PNG file of the canvas, placed on a larger canvas at `at` when given.
std::string pngOf(const Canvas& canvas, const Canvas::Placement* at = nullptr) {
  std::vector<unsigned char> bytes;
  std::string why;
  EXPECT_TRUE(canvas.encodePng(bytes, why, at)) << why;
  return std::string(bytes.begin(), bytes.end());
}

Canvas filled(int width, int height, Rgba colour) {
  Canvas canvas(width, height);
  canvas.fill(colour);
  return canvas;
}

// A member's unpacked bytes; empty when the archive lacks it.
std::string memberOf(const std::string& archive, const std::string& name) {
  ArchiveIndex index;
  std::string error;
  EXPECT_TRUE(index.parse(std::vector<uint8_t>(archive.begin(), archive.end()), error)) << error;
  const int64_t at = index.find(name);
  if (at < 0) return {};
  const ArchiveIndexEntry& entry = index.entry(size_t(at));
  if (!entry.isPacked()) return archive.substr(size_t(entry.dataOffset), entry.storedSize);
  std::string bytes(entry.unpackedSize, '\0');
  EXPECT_EQ(zstdDecompress(bytes.data(), bytes.size(), archive.data() + entry.dataOffset, entry.storedSize),
            int32_t(bytes.size()));
  return bytes;
}

std::vector<std::string> memberNames(const std::string& archive) {
  ArchiveIndex index;
  std::string error;
  EXPECT_TRUE(index.parse(std::vector<uint8_t>(archive.begin(), archive.end()), error)) << error;
  std::vector<std::string> names;
  for (size_t i = 0; i < index.entryCount(); ++i) names.emplace_back(index.name(i));
  return names;
}

vx::DecodedImage decoded(const std::string& bytes) {
  std::optional<vx::DecodedImage> image = vx::decodeImage(bytes.data(), bytes.size(), vx::kMaxImageDimension);
  EXPECT_TRUE(image.has_value());
  return image ? std::move(*image) : vx::DecodedImage{};
}

Rgba texel(const vx::DecodedImage& image, int x, int y) {
  const uint8_t* p = image.pixels.data() + (size_t(y) * size_t(image.width) + size_t(x)) * 4;
  return {p[0], p[1], p[2], p[3]};
}

void expectTexel(const vx::DecodedImage& image, int x, int y, Rgba want) {
  const Rgba got = texel(image, x, y);
  EXPECT_EQ(std::tie(got.r, got.g, got.b, got.a), std::tie(want.r, want.g, want.b, want.a)) << x << "," << y;
}

constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kClearBlue{0, 0, 255, 0};
constexpr Rgba kGreen{0, 255, 0, 255};
constexpr Rgba kBlack{0, 0, 0, 255};

// A 5 x 3 picture: its first block three red pixels and a clear blue one,
// its last column green over black, white elsewhere.
Canvas oddPicture() {
  Canvas canvas = filled(5, 3, Rgba{255, 255, 255, 255});
  canvas.at(0, 0) = kRed;
  canvas.at(1, 0) = kClearBlue;
  canvas.at(0, 1) = kRed;
  canvas.at(1, 1) = kRed;
  canvas.at(4, 0) = kGreen;
  canvas.at(4, 1) = kBlack;
  canvas.at(4, 2) = kGreen;
  return canvas;
}

struct Packed {
  std::string archive;
  std::string half;
  std::vector<std::string> sources;
  std::vector<std::string> asked;  // every source the packer asked for
};

bool packWithHalf(const std::string& manifest, const std::map<std::string, std::string>& files, Packed& out,
                  std::string& error) {
  const SourceReader reader = [&files, &out](const std::string& src) -> std::optional<std::string> {
    out.asked.push_back(src);
    const auto found = files.find(src);
    if (found == files.end()) return std::nullopt;
    return found->second;
  };
  return packArchiveFromManifest(manifest, reader, out.archive, out.sources, error, &out.half);
}

TEST(HalfSizeDataTest, EveryPictureGetsATwinInTheSamePass) {
  const std::string drawn = pngOf(filled(2, 1, kGreen));
  const Canvas::Placement placed{3, 2};
  const std::map<std::string, std::string> files = {
      {"a.txt", "alpha"},
      {"@build/art/sheet.png", pngOf(filled(4, 2, kRed))},
      {"@build/art/half/sheet.png", drawn},
      {"@build/art/icons.png", pngOf(oddPicture())},
      {"@build/art/atlas.png", pngOf(filled(4, 4, kRed))},
      {"@build/art/placed.png", pngOf(filled(4, 3, kRed), &placed)},
      {"@build/art/stub.png", pngOf(filled(2, 2, kBlack))},
      {"@build/fonts/font.fnt", "metrics"},
      {"@build/fonts/half/font.fnt", "half-size metrics"},
      {"@build/fonts/other.bin", "no half-size version"},
  };
  Packed packed;
  std::string error;
  ASSERT_TRUE(packWithHalf(R"({
    "files": [{"name": "a", "src": "a.txt"}, {"name": "sheet", "src": "@build/art/sheet.png"},
              {"name": "icons", "src": "@build/art/icons.png", "pack": "zstd"},
              {"name": "atlas.dds", "src": "@build/art/atlas.png", "pack": "dds"},
              {"name": "placed", "src": "@build/art/placed.png"},
              {"name": "stub1", "src": "@build/art/stub.png"}, {"name": "stub2", "src": "@build/art/stub.png"},
              {"name": "font.fnt", "src": "@build/fonts/font.fnt", "pack": "zstd"},
              {"name": "other.bin", "src": "@build/fonts/other.bin"}],
    "top": ["a", "sheet", "icons", "atlas.dds", "placed", "stub1", "stub2", "font.fnt", "other.bin"]
  })", files, packed, error)) << error;

  // Every picture and the other members a tool made a half-size version of, under their
  // own names; no file list (the normal archive's names the entries).
  EXPECT_EQ(memberNames(packed.half),
            (std::vector<std::string>{"sheet", "icons", "atlas.dds", "placed", "stub1", "stub2", "font.fnt"}));
  EXPECT_EQ(memberOf(packed.half, "font.fnt"), "half-size metrics");
  // A tool's own half-size drawing is the twin as it stands, and a source of the archive.
  EXPECT_EQ(memberOf(packed.half, "sheet"), drawn);
  EXPECT_NE(std::find(packed.sources.begin(), packed.sources.end(), "@build/art/half/sheet.png"),
            packed.sources.end());

  // Else the picture halved by area, odd sides rounded up, clear pixels not darkening their block.
  const vx::DecodedImage icons = decoded(memberOf(packed.half, "icons"));
  EXPECT_EQ(icons.width, 3);
  EXPECT_EQ(icons.height, 2);
  expectTexel(icons, 0, 0, Rgba{255, 0, 0, 191});
  expectTexel(icons, 2, 0, Rgba{0, 127, 0, 255});  // the last column: two pixels
  expectTexel(icons, 2, 1, kGreen);                // the corner: one
  // The twin keeps its member's packing: a DDS member's is a DDS file.
  const std::string atlas = memberOf(packed.half, "atlas.dds");
  EXPECT_EQ(atlas.substr(0, 4), "DDS ");
  EXPECT_EQ(decoded(atlas).width, 2);
  // A picture cropped from its canvas: half its offset, the odd one's clear pixel counted.
  const vx::DecodedImage twin = decoded(memberOf(packed.half, "placed"));
  EXPECT_EQ(twin.canvasOffset, (vx::TexelOffset{1, 1}));
  EXPECT_EQ(twin.width, 3);
  EXPECT_EQ(twin.height, 2);
  expectTexel(twin, 0, 0, Rgba{255, 0, 0, 127});  // a block of the clear column and red
  // One source's twin is made once, however many members share it.
  EXPECT_EQ(std::count(packed.asked.begin(), packed.asked.end(), "@build/art/half/stub.png"), 1);
  EXPECT_EQ(memberOf(packed.half, "stub1"), memberOf(packed.half, "stub2"));

  // The same manifest packs to the same bytes.
  Packed again;
  ASSERT_TRUE(packWithHalf(R"({"files": [{"name": "icons", "src": "@build/art/icons.png", "pack": "zstd"}]})", files,
                           again, error));
  EXPECT_EQ(memberOf(again.half, "icons"), memberOf(packed.half, "icons"));
}

TEST(HalfSizeDataTest, AnArchiveWithoutPicturesHasNoneAndAPictureThatWillNotHalveIsAFault) {
  const std::map<std::string, std::string> files = {
      {"a.txt", "alpha"}, {"broken.png", "\x89PNG\r\n\x1a\n not really"}};
  Packed packed;
  std::string error;
  ASSERT_TRUE(packWithHalf(R"({"files": [{"name": "a", "src": "a.txt"}]})", files, packed, error)) << error;
  EXPECT_TRUE(packed.half.empty());
  EXPECT_FALSE(packWithHalf(R"({"files": [{"name": "b.png", "src": "broken.png"}]})", files, packed, error));
  EXPECT_NE(error.find("\"b.png\""), std::string::npos) << error;
  EXPECT_NE(error.find("no half-size twin: it does not decode"), std::string::npos) << error;
}

TEST(HalfSizeDataTest, TheCheckNamesEveryPictureWithoutItsHalfSizeTwin) {
  const Canvas::Placement placed{4, 2};
  const std::string normal = orrin::test::gameArchive(
      {{"script.lua", "return 1"}, {"icons.png", pngOf(oddPicture()), true}, {"bust.png", pngOf(filled(6, 4, kRed), &placed)}},
      FileListNames{{"script.lua", "icons.png", "bust.png"}, {}});
  const Canvas::Placement halfPlaced{2, 1};
  const Canvas::Placement offPlaced{1, 1};
  struct Case {
    const char* what;
    std::optional<std::vector<ArchiveMember>> half;  // nothing: no half-size archive
    std::vector<std::string> faults;
  };
  const Case cases[] = {
      {"whole", std::vector<ArchiveMember>{{"icons.png", pngOf(filled(3, 2, kRed))},
                                           {"bust.png", pngOf(filled(3, 2, kRed), &halfPlaced), true}},
       {}},
      {"no half-size archive", std::nullopt,
       {"menu.cat: \"icons.png\" (5 x 3) has no half-size twin", "menu.cat: \"bust.png\" (6 x 4) has no half-size twin"}},
      {"a twin missing", std::vector<ArchiveMember>{{"bust.png", pngOf(filled(3, 2, kRed), &halfPlaced)}},
       {"menu.cat: \"icons.png\" (5 x 3) has no half-size twin"}},
      {"a twin rounded down", std::vector<ArchiveMember>{{"icons.png", pngOf(filled(2, 1, kRed))},
                                                         {"bust.png", pngOf(filled(3, 2, kRed), &halfPlaced)}},
       {"menu.cat: \"icons.png\" is 5 x 3, its half-size twin 2 x 1 (half size is 3 x 2)"}},
      {"a twin placed elsewhere", std::vector<ArchiveMember>{{"icons.png", pngOf(filled(3, 2, kRed))},
                                                             {"bust.png", pngOf(filled(3, 2, kRed), &offPlaced)}},
       {"menu.cat: \"bust.png\" is 6 x 4, its half-size twin 3 x 2 (half size is 3 x 2), placed at 1,1 (half its "
        "offset is 2,1)"}},
      {"a twin that is no picture", std::vector<ArchiveMember>{{"icons.png", "\x89PNG\r\n\x1a\n cut"},
                                                               {"bust.png", pngOf(filled(3, 2, kRed), &halfPlaced)}},
       {"menu.cat: \"icons.png\" (5 x 3) has a half-size twin that is no picture the game reads"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string half;
    if (c.half) half = orrin::test::gameArchive(*c.half);
    EXPECT_EQ(orrin::tools::checkHalfTwins("menu.cat", normal, c.half ? &half : nullptr), c.faults);
  }
  // A damaged archive is one line, not a crash.
  const std::string cut = normal.substr(0, 30);
  EXPECT_EQ(orrin::tools::checkHalfTwins("menu.cat", cut, nullptr).size(), 1u);
  const std::string garbage(200, 'x');
  EXPECT_EQ(orrin::tools::checkHalfTwins("menu.cat", normal, &garbage).size(), 1u);
}

// Low-end mode through the game's own texture source: data/default's
// menu_title.cat holds three pictures and data_half/default's twins of the
// first two; a modder's archive in an extension folder (1_01) lays a fourth
// over them without a half-size set; font.cat's page has no twin either.
class LowEndTexturesTest : public orrin::test::GameFilesTest {
 protected:
  void SetUp() override {
    GameFilesTest::SetUp();
    const std::string big = pngOf(filled(8, 4, kRed));
    const std::string twin = pngOf(filled(4, 2, kRed));
    put("data/default/menu_title.cat",
        orrin::test::gameArchive({{"bar.png", big}, {"newgame.png", big}, {"exit.png", big}},
                                 FileListNames{{"bar.png", "newgame.png", "exit.png", "modded.png"}, {}}));
    put("data_half/default/menu_title.cat", orrin::test::gameArchive({{"bar.png", twin}, {"newgame.png", twin}}));
    put("1_01/data/default/menu_title.cat", orrin::test::gameArchive({{"modded.png", big}}));
    put("data/default/font.cat",
        orrin::test::gameArchive({{"page.png", big}}, FileListNames{{}, {{"page.png"}}}));
  }
  void TearDown() override {
    container_.finalize();
    vx::ArchiveSystem::destroy();
    GameFilesTest::TearDown();
  }
  void start(bool lowSpec) {
    ASSERT_TRUE(mount(0, lowSpec));
    ASSERT_TRUE(vx::ArchiveSystem::create());
    vx::ArchiveSystem::get()->registerFactory(std::make_unique<ZEPHFileSystemArchiveFactory>());
    vx::ArchiveSystem::get()->mount(u"", u"dummy", u"ZEPHFileSystem");
    container_.setSource(&source_);
    container_.setLowSpec(lowSpec);
    ASSERT_TRUE(container_.initialize());
    ASSERT_TRUE(container_.addGroup(kTitle, FileGroup::MenuTitle, false, 0));
    ASSERT_TRUE(container_.addGroup(kFont, FileGroup::Font, true, 0));
  }
  // The picture's (pixel width, drawn width).
  std::pair<int32_t, int32_t> widths(int32_t group, int32_t subgroup) {
    TextureEntry* entry = container_.getTexture(group, subgroup, 0x02);
    const vx::Texture* texture = container_.resolveTexture(entry);
    EXPECT_NE(texture, nullptr);
    std::pair<int32_t, int32_t> out = texture ? std::pair{texture->getDesc().width, texture->getWidth()} : std::pair{0, 0};
    container_.releaseTexture(entry);
    return out;
  }

  static constexpr int32_t kTitle = 0;
  static constexpr int32_t kFont = 1;
  vx::null::NullGraphicsDevice device_;
  ArchiveTextureSource source_{&device_};
  CTextureContainer container_;
};

TEST_F(LowEndTexturesTest, APictureOnlyTheFullSizeDataHoldsIsHalvedAndItsArchiveLoggedOnce) {
  orrin::test::LogCapture log;
  start(true);
  using Widths = std::pair<int32_t, int32_t>;
  EXPECT_EQ(widths(kTitle, 0), (Widths{4, 4}));  // the half-size twin, drawn at its pixel size
  EXPECT_EQ(widths(kTitle, 2), (Widths{8, 4}));  // no twin: halved as in normal mode
  EXPECT_EQ(widths(kTitle, 3), (Widths{8, 4}));  // the modder's archive, no half-size set
  EXPECT_EQ(widths(kTitle, 1), (Widths{4, 4}));
  EXPECT_EQ(widths(kTitle, 2), (Widths{8, 4}));  // loaded again: not logged again
  EXPECT_EQ(widths(kFont, 0), (Widths{8, 8}));   // a font page keeps its size: its metrics are halved
  EXPECT_EQ(log.count("./data/default/menu_title.cat: no half-size data, its pictures are halved when loaded"), 1)
      << log.text();
  EXPECT_EQ(log.count("./1_01/data/default/menu_title.cat: no half-size data"), 1) << log.text();
  EXPECT_EQ(log.count("no half-size data"), 2) << log.text();
}

TEST_F(LowEndTexturesTest, NormalModeHalvesEveryPictureButTheFontsPagesAndLogsNothing) {
  orrin::test::LogCapture log;
  start(false);
  using Widths = std::pair<int32_t, int32_t>;
  for (int32_t subgroup : {0, 2, 3}) EXPECT_EQ(widths(kTitle, subgroup), (Widths{8, 4})) << subgroup;
  EXPECT_EQ(widths(kFont, 0), (Widths{8, 8}));
  EXPECT_EQ(log.count("half-size"), 0) << log.text();
}

}  // namespace
