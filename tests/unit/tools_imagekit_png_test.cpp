// The content tools' PNG files: a canvas written and read back gives its pixels exactly,
// transparent ones too; a placed image carries its offsets in an oFFs chunk right after the
// header; nothing else rides along (no colour-space chunk), and an empty canvas or a path that
// cannot be written is refused, and each refusal says why.
#include <gtest/gtest.h>

#include <png.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "imagekit/imagekit.h"
#include "vx/graphics/pngwriter.h"
#include "support/temp_dir.h"

namespace {

// A canvas whose every pixel differs from its neighbours, with clear and half-clear ones, so
// that each row filter and the alpha channel are exercised.
orrin::tools::Canvas PatternedCanvas(int width, int height) {
  orrin::tools::Canvas canvas(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      canvas.at(x, y) = {uint8_t(x * 7 + y), uint8_t(y * 13), uint8_t((x ^ y) * 29), uint8_t((x + y) % 3 * 127)};
    }
  }
  return canvas;
}

std::vector<unsigned char> PngFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct PngChunk {
  std::string type;
  std::vector<unsigned char> data;
};

std::vector<PngChunk> PngChunksOf(const std::vector<unsigned char>& png) {
  std::vector<PngChunk> chunks;
  size_t at = 8;
  while (at + 12 <= png.size()) {
    const uint32_t size = uint32_t(png[at]) << 24 | uint32_t(png[at + 1]) << 16 | uint32_t(png[at + 2]) << 8 | png[at + 3];
    if (at + 12 + size > png.size()) break;
    chunks.push_back({std::string(png.begin() + long(at) + 4, png.begin() + long(at) + 8),
                      std::vector<unsigned char>(png.begin() + long(at) + 8, png.begin() + long(at) + 8 + size)});
    at += 12 + size;
  }
  return chunks;
}

// Read by libpng as 8-bit RGBA; empty when it refuses the file.
std::vector<orrin::tools::Rgba> DecodedPng(const std::string& path, int& width, int& height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
  image.format = PNG_FORMAT_RGBA;
  std::vector<orrin::tools::Rgba> pixels(size_t(image.width) * image.height);
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return {};
  width = int(image.width);
  height = int(image.height);
  return pixels;
}

void ExpectPngHoldsCanvas(const orrin::tools::Canvas& canvas, const std::string& path) {
  int width = 0, height = 0;
  const std::vector<orrin::tools::Rgba> pixels = DecodedPng(path, width, height);
  ASSERT_EQ(width, canvas.width());
  ASSERT_EQ(height, canvas.height());
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const orrin::tools::Rgba& want = canvas.at(x, y);
      const orrin::tools::Rgba& got = pixels[size_t(y) * size_t(width) + size_t(x)];
      ASSERT_TRUE(want.r == got.r && want.g == got.g && want.b == got.b && want.a == got.a)
          << "pixel " << x << "," << y << " of " << path;
    }
  }
}

TEST(ImageKitPng, ACanvasReadsBackAsItWasWithOnlyTheHeaderTheDataAndTheEnd) {
  orrin::test::TempDir dir;
  for (const auto& [width, height] : std::vector<std::pair<int, int>>{{1, 1}, {3, 2}, {97, 61}}) {
    const orrin::tools::Canvas canvas = PatternedCanvas(width, height);
    const std::string path = dir.path() + "/canvas_" + std::to_string(width) + ".png";
    ASSERT_TRUE(canvas.writePng(path));
    ExpectPngHoldsCanvas(canvas, path);
    for (const PngChunk& chunk : PngChunksOf(PngFileBytes(path))) {
      EXPECT_TRUE(chunk.type == "IHDR" || chunk.type == "IDAT" || chunk.type == "IEND") << chunk.type;
    }
  }
}

TEST(ImageKitPng, APlacedImageCarriesItsOffsetsRightAfterTheHeader) {
  orrin::test::TempDir dir;
  const orrin::tools::Canvas canvas = PatternedCanvas(20, 9);
  const std::string path = dir.path() + "/placed.png";
  ASSERT_TRUE(canvas.writePngAt(path, -3, 70000));
  ExpectPngHoldsCanvas(canvas, path);
  const std::vector<PngChunk> chunks = PngChunksOf(PngFileBytes(path));
  ASSERT_GE(chunks.size(), 4u);
  EXPECT_EQ(chunks[0].type, "IHDR");
  ASSERT_EQ(chunks[1].type, "oFFs");
  const std::vector<unsigned char> offsets = {0xFF, 0xFF, 0xFF, 0xFD, 0x00, 0x01, 0x11, 0x70, 0x00};
  EXPECT_EQ(chunks[1].data, offsets);
  EXPECT_EQ(chunks.back().type, "IEND");
}

TEST(ImageKitPng, AnEmptyCanvasOrAnUnwritablePathIsRefused) {
  orrin::test::TempDir dir;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(orrin::tools::Canvas(0, 0).writePng(dir.path() + "/empty.png"));
  EXPECT_FALSE(orrin::tools::Canvas(0, 4).writePngAt(dir.path() + "/empty_placed.png", 1, 1));
  const orrin::tools::Canvas canvas = PatternedCanvas(4, 4);
  EXPECT_FALSE(canvas.writePng(dir.path() + "/no/such/folder/canvas.png"));
  EXPECT_FALSE(canvas.writePngAt(dir.path() + "/no/such/folder/placed.png", 0, 0));
  const std::string told = testing::internal::GetCapturedStderr();
  // Each refusal is told once, with the file and its cause.
  for (const std::string& line : {dir.path() + "/empty.png: the PNG file is not written: the image has a side of 0",
                                  dir.path() + "/empty_placed.png: the PNG file is not written: the image has a side of 0",
                                  dir.path() + "/no/such/folder/canvas.png: the PNG file is not written: No such file",
                                  dir.path() + "/no/such/folder/placed.png: the PNG file is not written: No such file"}) {
    EXPECT_NE(told.find(line), std::string::npos) << line << "\nin:\n" << told;
  }
}

// The shared writer says why it refuses: a side of 0, or a size libpng will not write (told
// before a row's buffer is allocated).
TEST(ImageKitPng, TheWriterSaysWhyItRefusesAnImage) {
  const uint8_t pixel[4] = {1, 2, 3, 4};
  const auto row = [&pixel](uint32_t, uint8_t*) { return pixel; };
  struct Case {
    uint32_t width, height;
    const char* why;
  };
  for (const Case& c : {Case{0, 5, "a side of 0"}, Case{5, 0, "a side of 0"}, Case{0x7FFFFFFFu + 1u, 1, "larger than libpng writes"}, Case{1, 1000001, "larger than libpng writes"}}) {
    std::vector<uint8_t> out = {9};
    std::string why;
    EXPECT_FALSE(vx::encodePng(c.width, c.height, vx::PngWriteOptions{}, row, out, &why)) << c.width;
    EXPECT_NE(why.find(c.why), std::string::npos) << why;
    EXPECT_EQ(out, std::vector<uint8_t>{9}) << "what the caller had is kept, and nothing more";
  }
}

}  // namespace
