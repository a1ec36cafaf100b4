// PNG files through the image decoder's libpng reader: every colour type
// and depth becomes 8-bit RGBA as the other readers give it, interlaced
// files match plain ones, and damaged or truncated files are refused.
#include <gtest/gtest.h>
#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <vector>

#include "platform/null/nullgraphicsdevice.h"
#include "vx/graphics/imagedecoder.h"

namespace {

struct PngLayout {
  int colourType = PNG_COLOR_TYPE_RGB_ALPHA;
  int bitDepth = 8;
  bool interlaced = false;
  std::vector<png_color> palette;
  std::vector<png_byte> transparency;  // tRNS: palette alphas
  bool greyKey = false;                // tRNS: grey value `key` is transparent
  png_uint_16 key = 0;
  bool offset = false;  // oFFs
  png_int_32 offsetX = 0;
  png_int_32 offsetY = 0;
  int offsetUnit = PNG_OFFSET_PIXEL;
};

[[noreturn]] void onTestPngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }

void onTestPngWrite(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}
void onTestPngFlush(png_structp) {}

// Writes rows (each packed as libpng takes them) and returns whether libpng
// took them; the file goes to `out`. Plain locals only around setjmp.
bool writeTestPng(png_structp png, png_infop info, uint32_t width, const PngLayout& layout,
                  std::vector<png_bytep>& rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_IHDR(png, info, width, png_uint_32(rows.size()), layout.bitDepth, layout.colourType,
               layout.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (!layout.palette.empty()) png_set_PLTE(png, info, layout.palette.data(), int(layout.palette.size()));
  if (!layout.transparency.empty()) {
    png_set_tRNS(png, info, layout.transparency.data(), int(layout.transparency.size()), nullptr);
  }
  png_color_16 key{};
  key.gray = layout.key;
  if (layout.greyKey) png_set_tRNS(png, info, nullptr, 0, &key);
  if (layout.offset) png_set_oFFs(png, info, layout.offsetX, layout.offsetY, layout.offsetUnit);
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, info);
  return true;
}

std::vector<uint8_t> testPng(uint32_t width, const PngLayout& layout, std::vector<std::vector<png_byte>> rowBytes) {
  std::vector<uint8_t> out;
  std::vector<png_bytep> rows;
  for (auto& row : rowBytes) rows.push_back(row.data());
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, onTestPngError, nullptr);
  png_infop info = png_create_info_struct(png);
  png_set_write_fn(png, &out, onTestPngWrite, onTestPngFlush);
  EXPECT_TRUE(writeTestPng(png, info, width, layout, rows));
  png_destroy_write_struct(&png, &info);
  return out;
}

TEST(PngReader, EveryColourTypeAndDepthBecomesRgba8) {
  PngLayout palette;
  palette.colourType = PNG_COLOR_TYPE_PALETTE;
  palette.palette = {{200, 10, 20}, {1, 2, 3}};
  palette.transparency = {128};  // entry 1 stays opaque
  PngLayout rgb16;
  rgb16.colourType = PNG_COLOR_TYPE_RGB;
  rgb16.bitDepth = 16;
  PngLayout greyKeyed;
  greyKeyed.colourType = PNG_COLOR_TYPE_GRAY;
  greyKeyed.greyKey = true;
  greyKeyed.key = 7;
  PngLayout grey2;
  grey2.colourType = PNG_COLOR_TYPE_GRAY;
  grey2.bitDepth = 2;
  struct Case {
    const char* what;
    PngLayout layout;
    std::vector<png_byte> row;  // one row of two texels
    std::vector<uint8_t> rgba;
  };
  const Case cases[] = {
      {"palette with alphas", palette, {0, 1}, {200, 10, 20, 128, 1, 2, 3, 255}},
      // 16-bit channels keep their high byte; no alpha becomes opaque.
      {"16-bit RGB", rgb16, {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xFF, 0xFF, 0, 0, 0x80, 0x01},
       {0x12, 0x56, 0x9A, 255, 0xFF, 0, 0x80, 255}},
      {"grey with a transparent key", greyKeyed, {7, 9}, {7, 7, 7, 0, 9, 9, 9, 255}},
      // Two 2-bit texels (3 and 1) packed high bits first, scaled to 8 bits.
      {"2-bit grey", grey2, {0b11010000}, {255, 255, 255, 255, 85, 85, 85, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<uint8_t> file = testPng(2, c.layout, {c.row});
    const auto image = vx::decodeImage(file.data(), file.size(), 16);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->format, vx::PixelFormat::R8G8B8A8_UNORM);
    EXPECT_EQ(image->width, 2);
    EXPECT_EQ(image->height, 1);
    EXPECT_EQ(image->pixels, c.rgba);
  }
}

// A picture large enough that its block comes from whole pages, with texels
// that differ in every row and column, plain and interlaced.
TEST(PngReader, AnInterlacedLargePictureReadsAsItsPlainTwin) {
  constexpr uint32_t kSide = 1024;
  std::vector<std::vector<png_byte>> rows(kSide, std::vector<png_byte>(kSide * 4));
  for (uint32_t y = 0; y < kSide; ++y) {
    for (uint32_t x = 0; x < kSide * 4; ++x) rows[y][x] = png_byte(x * 7 + y * 13 + (x >> 4));
  }
  std::vector<uint8_t> expected;
  for (const auto& row : rows) expected.insert(expected.end(), row.begin(), row.end());
  for (bool interlaced : {false, true}) {
    SCOPED_TRACE(interlaced ? "interlaced" : "plain");
    PngLayout layout;
    layout.interlaced = interlaced;
    const std::vector<uint8_t> file = testPng(kSide, layout, rows);
    const auto image = vx::decodeImage(file.data(), file.size(), int32_t(kSide));
    ASSERT_TRUE(image);
    EXPECT_TRUE(image->pixels == expected);
  }
}

// A picture saved without its clear border says where it sits on its canvas.
TEST(PngReader, AnOffsetInPixelsWithinTheLargestSideIsTheImagesCanvasOffset) {
  struct Case {
    const char* what;
    bool offset;
    png_int_32 x, y;
    int unit;
    vx::TexelOffset expected;
  };
  const Case cases[] = {
      {"none", false, 0, 0, PNG_OFFSET_PIXEL, {0, 0}},
      {"in pixels", true, 6, 10, PNG_OFFSET_PIXEL, {6, 10}},
      {"at the largest side", true, 16, 0, PNG_OFFSET_PIXEL, {16, 0}},
      {"in micrometres: left out", true, 6, 10, PNG_OFFSET_MICROMETER, {0, 0}},
      {"negative: left out", true, -2, 10, PNG_OFFSET_PIXEL, {0, 0}},
      {"past the largest side: left out", true, 6, 17, PNG_OFFSET_PIXEL, {0, 0}},
  };
  std::vector<std::vector<png_byte>> rows(2, std::vector<png_byte>(2 * 4, 0x5A));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PngLayout layout;
    layout.offset = c.offset;
    layout.offsetX = c.x;
    layout.offsetY = c.y;
    layout.offsetUnit = c.unit;
    const std::vector<uint8_t> file = testPng(2, layout, rows);
    const auto image = vx::decodeImage(file.data(), file.size(), 16);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->canvasOffset, c.expected);
    EXPECT_EQ(image->width, 2) << "the pixels are read as stored";
  }

  // A texture loaded from such a file keeps the offset; one made anew has none.
  PngLayout layout;
  layout.offset = true;
  layout.offsetX = 6;
  layout.offsetY = 10;
  const std::vector<uint8_t> file = testPng(2, layout, rows);
  vx::null::NullGraphicsDevice device;
  ASSERT_TRUE(device.initialize());
  auto texture = device.createTexture(1);
  ASSERT_TRUE(texture->loadFromMemory(file.data(), file.size()));
  EXPECT_EQ(texture->getCanvasOffset(), (vx::TexelOffset{6, 10}));
  vx::TextureDesc desc = texture->getDesc();
  desc.usage = vx::ResourceUsage::GpuRead | vx::ResourceUsage::CpuWrite;
  ASSERT_TRUE(texture->create(desc));
  EXPECT_EQ(texture->getCanvasOffset(), vx::TexelOffset{});
}

TEST(PngReader, DamagedTruncatedOrOversizedFilesAreRefused) {
  PngLayout layout;
  std::vector<std::vector<png_byte>> rows(8, std::vector<png_byte>(8 * 4, 0x5A));
  const std::vector<uint8_t> good = testPng(8, layout, rows);
  ASSERT_TRUE(vx::decodeImage(good.data(), good.size(), 16));
  // The IDAT chunk: its length, type, data and CRC follow the 8-byte
  // signature and the 25-byte header chunk.
  constexpr size_t kIdatData = 8 + 25 + 8;
  struct Case {
    const char* what;
    std::vector<uint8_t> file;
    int32_t maxDimension;
  };
  std::vector<uint8_t> badCrc = good;
  badCrc[kIdatData] ^= 0x01;
  const std::vector<uint8_t> signatureOnly(good.begin(), good.begin() + 8);
  const std::vector<uint8_t> headerOnly(good.begin(), good.begin() + kIdatData - 8);
  const std::vector<uint8_t> cutInData(good.begin(), good.begin() + kIdatData + 4);
  const Case cases[] = {
      {"a damaged image chunk", badCrc, 16},
      {"the signature alone", signatureOnly, 16},
      {"the header without image data", headerOnly, 16},
      {"a file cut inside its image data", cutInData, 16},
      {"a side above the device's largest", good, 7},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(vx::decodeImage(c.file.data(), c.file.size(), c.maxDimension)) << c.what;
  }
}

// The shape is read from the chunks before the pixel data: a file cut or
// damaged there is refused as the decoder refuses it, damage in the pixel
// data is not seen. A device that keeps no pictures loads through it.
TEST(PngReader, TheShapeComesFromTheChunksBeforeThePixels) {
  PngLayout layout;
  layout.offset = true;
  layout.offsetX = 3;
  layout.offsetY = 5;
  std::vector<std::vector<png_byte>> rows(8, std::vector<png_byte>(8 * 4, 0x5A));
  const std::vector<uint8_t> good = testPng(8, layout, rows);
  // The signature, the 25-byte header chunk, the 21-byte offset chunk, then
  // the image chunk's length, type and data.
  constexpr size_t kHeaderCrc = 8 + 8 + 13;
  constexpr size_t kIdatData = 8 + 25 + 21 + 8;
  std::vector<uint8_t> badHeaderCrc = good;
  badHeaderCrc[kHeaderCrc] ^= 0x01;
  std::vector<uint8_t> badPixels = good;
  badPixels[kIdatData] ^= 0x01;
  struct Case {
    const char* what;
    std::vector<uint8_t> file;
    int32_t maxDimension;
    bool taken;
    bool decodes;
  };
  const Case cases[] = {
      {"a sound file", good, 16, true, true},
      {"a damaged image chunk", badPixels, 16, true, false},
      {"a file cut inside its image data", {good.begin(), good.begin() + kIdatData + 4}, 16, true, false},
      {"a file cut before its image chunk", {good.begin(), good.begin() + kIdatData - 8}, 16, false, false},
      {"a file cut inside its header", {good.begin(), good.begin() + 20}, 16, false, false},
      {"the signature alone", {good.begin(), good.begin() + 8}, 16, false, false},
      {"a damaged header chunk", badHeaderCrc, 16, false, false},
      {"a side above the device's largest", good, 7, false, false},
      {"garbage after the signature", [&] {
         std::vector<uint8_t> file(good.begin(), good.begin() + 8);
         for (int i = 0; i < 64; ++i) file.push_back(uint8_t(i * 37 + 11));
         return file;
       }(), 16, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto shape = vx::readImageShape(c.file.data(), c.file.size(), c.maxDimension);
    ASSERT_EQ(shape.has_value(), c.taken);
    EXPECT_EQ(vx::decodeImage(c.file.data(), c.file.size(), c.maxDimension).has_value(), c.decodes);
    if (!shape) continue;
    EXPECT_EQ(shape->width, 8);
    EXPECT_EQ(shape->height, 8);
    EXPECT_EQ(shape->format, vx::PixelFormat::R8G8B8A8_UNORM);
    EXPECT_EQ(shape->canvasOffset, (vx::TexelOffset{3, 5}));
    EXPECT_TRUE(shape->pixels.empty());

    vx::null::NullGraphicsDevice keeping;
    vx::null::NullGraphicsDevice dropping;
    dropping.setKeepsPictures(false);
    ASSERT_TRUE(keeping.initialize());
    ASSERT_TRUE(dropping.initialize());
    EXPECT_EQ(keeping.createTexture(1)->loadFromMemory(c.file.data(), c.file.size()), c.decodes);
    auto texture = dropping.createTexture(1);
    ASSERT_TRUE(texture->loadFromMemory(c.file.data(), c.file.size()));
    EXPECT_EQ(texture->getDesc().width, 8);
    EXPECT_EQ(texture->getCanvasOffset(), (vx::TexelOffset{3, 5}));
  }
}

}  // namespace
