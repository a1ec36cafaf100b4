#include <gtest/gtest.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/null/nullgraphicsdevice.h"
#include "platform/sdl/sdlimageclipboard.h"
#include "support/files.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "vx/graphics/rendertarget.h"
#include "vx/rendering/screenshot.h"
#include "vx/text/encoding.h"

namespace {

using orrin::test::readBytes;
using orrin::test::writeBytes;

using Bytes = std::vector<uint8_t>;

// CRC-32 as PNG uses it (polynomial 0xEDB88320, inverted in and out).
uint32_t crc32(const uint8_t* data, size_t size) {
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

uint32_t bigEndian(const uint8_t* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

void putBigEndian(Bytes& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(value >> shift));
}

struct Chunk {
  std::string type;
  Bytes data;
  bool crcValid = false;
  size_t offset = 0;  // of the length field
};

// The chunks of a PNG file; fails the test on a bad signature or a cut chunk.
std::vector<Chunk> chunksOf(const Bytes& file) {
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<Chunk> chunks;
  if (file.size() < 8 || std::memcmp(file.data(), kSignature, 8) != 0) {
    ADD_FAILURE() << "no PNG signature";
    return chunks;
  }
  size_t position = 8;
  while (position < file.size()) {
    if (file.size() - position < 12) {
      ADD_FAILURE() << "chunk cut short at " << position;
      break;
    }
    const uint32_t length = bigEndian(&file[position]);
    if (file.size() - position - 12 < length) {
      ADD_FAILURE() << "chunk data cut short at " << position;
      break;
    }
    Chunk chunk;
    chunk.offset = position;
    chunk.type.assign(reinterpret_cast<const char*>(&file[position + 4]), 4);
    chunk.data.assign(file.begin() + long(position) + 8, file.begin() + long(position) + 8 + length);
    chunk.crcValid = crc32(&file[position + 4], length + 4) == bigEndian(&file[position + 8 + length]);
    chunks.push_back(std::move(chunk));
    position += 12 + length;
  }
  return chunks;
}

Bytes pngOf(const std::vector<std::pair<std::string, Bytes>>& chunks) {
  Bytes file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  for (const auto& [type, data] : chunks) {
    putBigEndian(file, uint32_t(data.size()));
    const size_t start = file.size();
    file.insert(file.end(), type.begin(), type.end());
    file.insert(file.end(), data.begin(), data.end());
    putBigEndian(file, crc32(&file[start], file.size() - start));
  }
  return file;
}

// An image of 4-byte texels whose bytes count up from `first`; rows `pitch` apart.
vx::SharedImage makeImage(int32_t width, int32_t height, vx::DXGIFormat format, size_t pitch = 0,
                          uint8_t first = 1) {
  auto image = std::make_shared<vx::CapturedImage>();
  image->width = width;
  image->height = height;
  image->format = format;
  image->rowPitch = pitch ? pitch : size_t(width) * 4;
  image->pixels.assign(image->rowPitch * size_t(height), 0xEE);
  uint8_t value = first;
  for (int32_t y = 0; y < height; ++y) {
    for (size_t i = 0; i < size_t(width) * 4; ++i) image->pixels[size_t(y) * image->rowPitch + i] = value++;
  }
  return image;
}

struct Decoded {
  int width = 0;
  int height = 0;
  int channels = 0;
  Bytes pixels;
};

Decoded decodePng(const Bytes& file) {
  Decoded out;
  stbi_uc* pixels = stbi_load_from_memory(file.data(), int(file.size()), &out.width, &out.height, &out.channels, 0);
  if (pixels == nullptr) {
    ADD_FAILURE() << "not decodable: " << stbi_failure_reason();
    return out;
  }
  out.pixels.assign(pixels, pixels + size_t(out.width) * size_t(out.height) * size_t(out.channels));
  stbi_image_free(pixels);
  return out;
}

// The RGB bytes a screenshot of the image must decode to.
Bytes expectedRgb(const vx::CapturedImage& image, bool bgra) {
  Bytes rgb;
  for (int32_t y = 0; y < image.height; ++y) {
    for (int32_t x = 0; x < image.width; ++x) {
      const uint8_t* texel = &image.pixels[size_t(y) * image.rowPitch + size_t(x) * 4];
      rgb.push_back(texel[bgra ? 2 : 0]);
      rgb.push_back(texel[1]);
      rgb.push_back(texel[bgra ? 0 : 2]);
    }
  }
  return rgb;
}

const Bytes kGammaChunk = {0x00, 0x00, 0x00, 0x04, 'g', 'A', 'M', 'A', 0x00, 0x00, 0xB1, 0x8E, 0x7C, 0xFB, 0x51, 0x93};

class ScreenshotTest : public ::testing::Test {
 protected:
  std::string file(const char* name) const { return dir_.path() + "/" + name; }
  static vx::WString wide(const std::string& path) { return vx::utf8ToWide(path); }

  orrin::test::TempDir dir_;
};

// PNG file -------------------------------------------------------------------------

TEST_F(ScreenshotTest, SavedFileIsRgb8WithTheGammaChunkAndValidCrcs) {
  const struct {
    const char* what;
    vx::DXGIFormat format;
    int32_t width, height;
    size_t pitch;
    bool bgra;
  } cases[] = {
      {"RGBA 3x2", vx::DXGIFormat::R8G8B8A8_UNORM, 3, 2, 0, false},
      {"sRGB RGBA with padded rows", vx::DXGIFormat::R8G8B8A8_UNORM_SRGB, 5, 3, 24, false},
      {"BGRA", vx::DXGIFormat::B8G8R8A8_UNORM, 4, 4, 0, true},
      {"BGRX 1x1", vx::DXGIFormat::B8G8R8X8_UNORM, 1, 1, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const vx::SharedImage image = makeImage(c.width, c.height, c.format, c.pitch);
    const std::string path = file("shot.png");
    ASSERT_TRUE(vx::saveScreenshotPng(wide(path), image));
    EXPECT_EQ(image.use_count(), 1);  // the save let go of its reference
    const Bytes png = readBytes(path);

    const std::vector<Chunk> chunks = chunksOf(png);
    ASSERT_GE(chunks.size(), 4u);
    for (const Chunk& chunk : chunks) EXPECT_TRUE(chunk.crcValid) << chunk.type;
    ASSERT_EQ(chunks.front().type, "IHDR");
    ASSERT_EQ(chunks.front().data.size(), 13u);
    EXPECT_EQ(bigEndian(&chunks.front().data[0]), uint32_t(c.width));
    EXPECT_EQ(bigEndian(&chunks.front().data[4]), uint32_t(c.height));
    EXPECT_EQ(chunks.front().data[8], 8);   // bit depth
    EXPECT_EQ(chunks.front().data[9], 2);   // colour type: RGB
    EXPECT_EQ(chunks.front().data[12], 0);  // not interlaced
    EXPECT_EQ(chunks.back().type, "IEND");

    int gammaChunks = 0;
    for (const Chunk& chunk : chunks) {
      if (chunk.type != "gAMA") continue;
      ++gammaChunks;
      EXPECT_EQ(Bytes(png.begin() + long(chunk.offset), png.begin() + long(chunk.offset) + 16), kGammaChunk);
    }
    EXPECT_EQ(gammaChunks, 1);

    const Decoded decoded = decodePng(png);
    EXPECT_EQ(decoded.width, c.width);
    EXPECT_EQ(decoded.height, c.height);
    EXPECT_EQ(decoded.channels, 3);
    EXPECT_EQ(decoded.pixels, expectedRgb(*image, c.bgra));
  }
}

TEST_F(ScreenshotTest, ImagesThatCannotBeWrittenAreRefused) {
  vx::SharedImage shortPixels = makeImage(4, 4, vx::DXGIFormat::R8G8B8A8_UNORM);
  shortPixels->pixels.resize(shortPixels->pixels.size() - 1);
  vx::SharedImage narrowPitch = makeImage(4, 4, vx::DXGIFormat::R8G8B8A8_UNORM);
  narrowPitch->rowPitch = 12;
  const std::string refused = file("refused.png");
  const std::string missing = file("missing/shot.png");
  const struct {
    const char* what;
    vx::SharedImage image;
    const std::string& path;
    const char* cause;
  } cases[] = {
      {"no image", nullptr, refused, "no image was captured"},
      {"float format", makeImage(2, 2, vx::DXGIFormat::R16G16B16A16_FLOAT), refused, "texel format"},
      {"empty image", makeImage(0, 0, vx::DXGIFormat::R8G8B8A8_UNORM), refused, "it is empty"},
      {"pixels cut short", shortPixels, refused, "do not fill its rows"},
      {"row pitch below a row", narrowPitch, refused, "do not fill its rows"},
      // A folder that does not exist: nothing is written.
      {"missing folder", makeImage(2, 2, vx::DXGIFormat::R8G8B8A8_UNORM), missing, "cannot be created"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    orrin::test::LogCapture log;
    EXPECT_FALSE(vx::saveScreenshotPng(wide(c.path), c.image));
    EXPECT_FALSE(std::filesystem::exists(c.path));
    // Said once, with its cause.
    EXPECT_EQ(log.count("is not saved: "), 1) << log.text();
    EXPECT_NE(log.text().find(c.cause), std::string::npos) << log.text();
  }
}

TEST_F(ScreenshotTest, GammaRewriteReplacesTheFirstGammaChunkInPlace) {
  const Bytes ihdr = {0, 0, 0, 1, 0, 0, 0, 1, 8, 2, 0, 0, 0};
  const Bytes original = pngOf({{"IHDR", ihdr},
                                {"tEXt", Bytes{'k', 0, 'v'}},
                                {"gAMA", Bytes{0x00, 0x01, 0x86, 0xA0}},  // 100000
                                {"gAMA", Bytes{0x00, 0x00, 0x00, 0x01}},
                                {"IEND", {}}});
  const std::string path = file("gamma.png");
  writeBytes(path, original);
  ASSERT_TRUE(vx::rewritePngGamma(wide(path)));

  const Bytes rewritten = readBytes(path);
  ASSERT_EQ(rewritten.size(), original.size());
  const std::vector<Chunk> chunks = chunksOf(rewritten);
  ASSERT_EQ(chunks.size(), 5u);
  for (const Chunk& chunk : chunks) EXPECT_TRUE(chunk.crcValid) << chunk.type;
  EXPECT_EQ(Bytes(rewritten.begin() + long(chunks[2].offset), rewritten.begin() + long(chunks[2].offset) + 16),
            kGammaChunk);
  EXPECT_EQ(chunks[3].data, (Bytes{0, 0, 0, 1}));  // only the first is touched
  // Everything outside the chunk's data and CRC is unchanged.
  Bytes outside = rewritten;
  std::copy(original.begin() + long(chunks[2].offset) + 8, original.begin() + long(chunks[2].offset) + 16,
            outside.begin() + long(chunks[2].offset) + 8);
  EXPECT_EQ(outside, original);
}

TEST_F(ScreenshotTest, FilesWithoutAUsableGammaChunkStayAsTheyAre) {
  Bytes noGamma;
  const uint8_t texels[3] = {10, 20, 30};
  stbi_write_png_to_func(
      [](void* context, void* data, int size) {
        auto* out = static_cast<Bytes*>(context);
        out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
      },
      &noGamma, 1, 1, 3, texels, 3);
  const Bytes ihdr = {0, 0, 0, 1, 0, 0, 0, 1, 8, 2, 0, 0, 0};
  const Bytes longGamma = pngOf({{"IHDR", ihdr}, {"gAMA", Bytes(8, 0x11)}, {"IEND", {}}});
  Bytes truncated = pngOf({{"IHDR", ihdr}, {"IEND", {}}});
  truncated.resize(truncated.size() - 7);
  Bytes hugeLength = pngOf({{"IHDR", ihdr}, {"IEND", {}}});
  hugeLength[8] = 0xFF;  // the IHDR length claims far more than the file holds

  const struct {
    const char* what;
    Bytes file;
  } cases[] = {
      {"no gAMA chunk", noGamma},
      {"gAMA chunk of 8 bytes", longGamma},
      {"chunk header cut short", truncated},
      {"length past the end", hugeLength},
      {"signature only", Bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}},
      {"empty file", Bytes{}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = file("other.png");
    writeBytes(path, c.file);
    EXPECT_FALSE(vx::rewritePngGamma(wide(path)));
    EXPECT_EQ(readBytes(path), c.file);
  }
  EXPECT_FALSE(vx::rewritePngGamma(wide(file("absent.png"))));
  EXPECT_FALSE(std::filesystem::exists(file("absent.png")));
}

// Capture ----------------------------------------------------------------------------

TEST_F(ScreenshotTest, CaptureReadsTheTargetsFirstSurface) {
  vx::null::NullGraphicsDevice device;
  ASSERT_TRUE(device.initialize());
  const std::shared_ptr<vx::RenderTarget> target =
      device.createRenderTarget(vx::backBufferId(), 3, 2, vx::PixelFormat::R8G8B8A8_UNORM);
  ASSERT_NE(target, nullptr);
  const vx::SharedImage source = makeImage(3, 2, vx::DXGIFormat::R8G8B8A8_UNORM);
  vx::SurfaceBuffer* surface = target->getTexture()->getSurface(0, 0);
  ASSERT_NE(surface, nullptr);
  surface->writeRange(nullptr, 0, source->pixels.size(), source->pixels.data());

  const vx::SharedImage captured = vx::captureBackBuffer(target.get());
  ASSERT_NE(captured, nullptr);
  EXPECT_EQ(captured->width, 3);
  EXPECT_EQ(captured->height, 2);
  EXPECT_EQ(captured->format, vx::DXGIFormat::R8G8B8A8_UNORM);
  EXPECT_EQ(captured->rowPitch, 12u);
  EXPECT_EQ(captured->pixels, source->pixels);
  EXPECT_FALSE(surface->isLocked());

  // The whole way: capture, save, decode gives the target's pixels.
  ASSERT_TRUE(vx::saveScreenshotPng(wide(file("frame.png")), captured));
  const Decoded decoded = decodePng(readBytes(file("frame.png")));
  EXPECT_EQ(decoded.pixels, expectedRgb(*source, false));
}

TEST_F(ScreenshotTest, CaptureWithoutASurfaceGivesNoImage) {
  class BareTarget : public vx::RenderTarget {
   public:
    BareTarget() : RenderTarget(1) {}
    void give(std::unique_ptr<vx::Texture> texture) { texture_ = std::move(texture); }
  };
  EXPECT_EQ(vx::captureBackBuffer(nullptr), nullptr);
  BareTarget target;
  EXPECT_EQ(vx::captureBackBuffer(&target), nullptr);
  target.give(std::make_unique<vx::null::NullTexture>(1));  // never created: no surface
  EXPECT_EQ(vx::captureBackBuffer(&target), nullptr);
}

// Clipboard ------------------------------------------------------------------------------

class RecordingImageClipboard : public vx::ImageClipboard {
 public:
  void putDib(Bytes dib) override { blocks.push_back(std::move(dib)); }
  std::vector<Bytes> blocks;
};

uint32_t littleEndian(const Bytes& bytes, size_t offset) {
  return uint32_t(bytes[offset]) | (uint32_t(bytes[offset + 1]) << 8) | (uint32_t(bytes[offset + 2]) << 16) |
         (uint32_t(bytes[offset + 3]) << 24);
}

TEST(ScreenshotDib, RowsAreBottomUpBgrWithFillBytes) {
  // Texels {R, G, B, A}: row 0 is 1..12, row 1 is 13..24.
  const vx::SharedImage image = makeImage(3, 2, vx::DXGIFormat::R8G8B8A8_UNORM);
  const Bytes dib = vx::makeClipboardDib(*image);
  ASSERT_EQ(dib.size(), 40u + 24u);
  EXPECT_EQ(littleEndian(dib, 0), 40u);   // biSize
  EXPECT_EQ(littleEndian(dib, 4), 3u);    // biWidth
  EXPECT_EQ(littleEndian(dib, 8), 2u);    // biHeight
  EXPECT_EQ(dib[12] | (dib[13] << 8), 1);   // biPlanes
  EXPECT_EQ(dib[14] | (dib[15] << 8), 24);  // biBitCount
  EXPECT_EQ(littleEndian(dib, 16), 0u);   // BI_RGB
  EXPECT_EQ(littleEndian(dib, 20), 24u);  // biSizeImage
  for (size_t offset = 24; offset < 40; offset += 4) EXPECT_EQ(littleEndian(dib, offset), 0u);

  const Bytes rows(dib.begin() + 40, dib.end());
  const Bytes expected = {15, 14, 13, 19, 18, 17, 23, 22, 21, 0, 0, 0,  // the image's second row first
                          3,  2,  1,  7,  6,  5,  11, 10, 9,  0, 0, 0};
  EXPECT_EQ(rows, expected);
}

TEST(ScreenshotDib, RowSizeIsThreeBytesPerPixelRoundedUpToFour) {
  const struct {
    int32_t width;
    size_t rowSize;
  } cases[] = {{1, 4}, {2, 8}, {3, 12}, {4, 12}, {5, 16}, {8, 24}, {1280, 3840}, {1281, 3844}, {0, 0}};
  for (const auto& c : cases) EXPECT_EQ(vx::dibRowSize(c.width), c.rowSize) << c.width;

  // A 4x1 image fills its row exactly.
  const Bytes dib = vx::makeClipboardDib(*makeImage(4, 1, vx::DXGIFormat::R8G8B8A8_UNORM));
  ASSERT_EQ(dib.size(), 40u + 12u);
  EXPECT_EQ(Bytes(dib.begin() + 40, dib.end()), (Bytes{3, 2, 1, 7, 6, 5, 11, 10, 9, 15, 14, 13}));

  // Padded source rows are read at their pitch.
  const Bytes padded = vx::makeClipboardDib(*makeImage(1, 2, vx::DXGIFormat::R8G8B8A8_UNORM, 8));
  EXPECT_EQ(Bytes(padded.begin() + 40, padded.end()), (Bytes{7, 6, 5, 0, 3, 2, 1, 0}));
}

TEST(ScreenshotDib, OnlyRgba8ImagesReachTheClipboard) {
  RecordingImageClipboard clipboard;
  vx::setImageClipboard(&clipboard);

  const vx::SharedImage rgba = makeImage(3, 2, vx::DXGIFormat::R8G8B8A8_UNORM);
  vx::copyImageToClipboard(rgba);
  ASSERT_EQ(clipboard.blocks.size(), 1u);
  EXPECT_EQ(clipboard.blocks[0], vx::makeClipboardDib(*rgba));
  EXPECT_EQ(rgba.use_count(), 1);

  for (vx::DXGIFormat format : {vx::DXGIFormat::B8G8R8A8_UNORM, vx::DXGIFormat::R8G8B8A8_UNORM_SRGB,
                                vx::DXGIFormat::R16G16B16A16_FLOAT}) {
    const vx::SharedImage other = makeImage(3, 2, format);
    EXPECT_TRUE(vx::makeClipboardDib(*other).empty());
    vx::copyImageToClipboard(other);
  }
  vx::copyImageToClipboard(nullptr);
  vx::SharedImage cut = makeImage(3, 2, vx::DXGIFormat::R8G8B8A8_UNORM);
  cut->pixels.resize(10);
  vx::copyImageToClipboard(cut);
  EXPECT_EQ(clipboard.blocks.size(), 1u);

  // Without a clipboard the copy goes nowhere.
  vx::setImageClipboard(nullptr);
  vx::copyImageToClipboard(rgba);
  EXPECT_EQ(clipboard.blocks.size(), 1u);
}

TEST(ScreenshotDib, SdlClipboardReportsOncePerRun) {
  vx::sdl::SdlImageClipboard clipboard;
  testing::internal::CaptureStderr();
  clipboard.putDib(Bytes(64, 0));
  clipboard.putDib(Bytes(64, 0));
  const std::string log = testing::internal::GetCapturedStderr();
  size_t count = 0;
  for (size_t at = log.find("image clipboard not supported"); at != std::string::npos;
       at = log.find("image clipboard not supported", at + 1)) {
    ++count;
  }
  EXPECT_EQ(count, 1u) << log;
}

}  // namespace
