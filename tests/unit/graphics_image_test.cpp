/*
 * Builds image files in memory, decodes them and compares the result with texels known beforehand.
 * Dds objects are filled field by field and made into a file by bytes(), while pngOf, jpegOf and
 * tgaOf supply other formats. The files go to decodeDDS, decodeImage or readImageShape, which
 * return nothing for a file they refuse. Later tests load such files into textures of a
 * NullGraphicsDevice, initialised first, and check what the texture remembers about its image,
 * what a failed call leaves untouched and how its surfaces are indexed.
 */
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <cstring>
#include <numeric>
#include <optional>
#include <vector>

#include "platform/null/nullgraphicsdevice.h"
#include "support/dds_file.h"
#include "vx/graphics/imagedecoder.h"

namespace {

using vx::PixelFormat;

using orrin::test::Dds;

// Puts the first letter in the lowest byte, so a little-endian header field shows the letters in
// reading order: "DXT1" becomes 0x31545844. The array bound of 5 makes the compiler reject strings
// that are not four characters long.
constexpr uint32_t fourCC(const char (&s)[5]) {
  // Going through uint8_t keeps a char above 127 from being sign-extended into the higher bytes.
  return uint32_t(uint8_t(s[0])) | uint32_t(uint8_t(s[1])) << 8 | uint32_t(uint8_t(s[2])) << 16 |
         uint32_t(uint8_t(s[3])) << 24;
}

// Counts 1, 2, 3 and so on, wrapping from 255 to 0. Neighbouring bytes differ, so shifted or
// swapped texels show up in a comparison.
std::vector<uint8_t> sequence(size_t n) {
  std::vector<uint8_t> v(n);
  std::iota(v.begin(), v.end(), uint8_t(1));
  return v;
}

TEST(DdsReader, LegacyFormats) {
  struct Case {
    const char* what;
    uint32_t pfFlags, fourCC, bits, r, g, b, a;
    PixelFormat format;
    size_t sourceBytesPerTexel;  // 0: block data of the format's size
  };
  // Rows with flag 0x4 name their format in fourCC and need no masks; that code can be a bare
  // number, as 113 is for A16B16G16R16F. The other rows are recognised by bit count and channel
  // masks.
  const Case cases[] = {
      {"DXT1", 0x4, fourCC("DXT1"), 0, 0, 0, 0, 0, PixelFormat::BC1_UNORM, 0},
      {"DXT3", 0x4, fourCC("DXT3"), 0, 0, 0, 0, 0, PixelFormat::BC2_UNORM, 0},
      {"DXT5", 0x4, fourCC("DXT5"), 0, 0, 0, 0, 0, PixelFormat::BC3_UNORM, 0},
      {"ATI2", 0x4, fourCC("ATI2"), 0, 0, 0, 0, 0, PixelFormat::BC5_UNORM, 0},
      {"BC4S", 0x4, fourCC("BC4S"), 0, 0, 0, 0, 0, PixelFormat::BC4_SNORM, 0},
      {"A16B16G16R16F", 0x4, 113, 0, 0, 0, 0, 0, PixelFormat::R16G16B16A16_FLOAT, 8},
      {"A8B8G8R8", 0x41, 0, 32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000, PixelFormat::R8G8B8A8_UNORM, 4},
      {"A2B10G10R10", 0x41, 0, 32, 0x3FF, 0xFFC00, 0x3FF00000, 0xC0000000, PixelFormat::R10G10B10A2_UNORM, 4},
      {"G16R16", 0x40, 0, 32, 0xFFFF, 0xFFFF0000, 0, 0, PixelFormat::R16G16_UNORM, 4},
      {"L8", 0x20000, 0, 8, 0xFF, 0, 0, 0, PixelFormat::R8_UNORM, 1},
      {"A8L8", 0x20001, 0, 16, 0xFF, 0, 0, 0xFF00, PixelFormat::R8G8_UNORM, 2},
      {"V8U8", 0x80000, 0, 16, 0xFF, 0xFF00, 0, 0, PixelFormat::R8G8_SNORM, 2},
  };
  for (const Case& c : cases) {
    Dds dds;
    dds.pfFlags = c.pfFlags;
    dds.fourCC = c.fourCC;
    dds.bits = c.bits;
    dds.masks[0] = c.r;
    dds.masks[1] = c.g;
    dds.masks[2] = c.b;
    dds.masks[3] = c.a;
    // The picture is 4x4, so A8B8G8R8 needs 16 * 4 = 64 bytes, while BC1 is a single block of 8.
    const size_t size = c.sourceBytesPerTexel ? 16 * c.sourceBytesPerTexel : vx::getSurfaceSize(c.format, 4, 4, 1);
    dds.data = sequence(size);
    const auto file = dds.bytes();
    const auto image = vx::decodeDDS(file.data(), file.size());
    ASSERT_TRUE(image) << c.what;
    EXPECT_EQ(image->format, c.format) << c.what;
    EXPECT_EQ(image->type, vx::TextureType::Texture2D) << c.what;
    // These formats have a direct counterpart, so the bytes must come through unchanged.
    EXPECT_EQ(image->pixels, dds.data) << c.what;

    // One byte short of the data: refused.
    const auto cut = std::vector<uint8_t>(file.begin(), file.end() - 1);
    EXPECT_FALSE(vx::decodeDDS(cut.data(), cut.size())) << c.what;
  }
}

TEST(DdsReader, BgraAndPackedFormatsBecomeRgba8) {
  struct Case {
    const char* what;
    uint32_t pfFlags, bits, r, g, b, a;
    // The texel as it lies in the file, low byte first; the masks apply to the number it forms.
    std::vector<uint8_t> texel;
    std::vector<uint8_t> rgba;
  };
  // A8R8G8B8 reads as 0x40102030, and the red mask picks 0x10. Narrow channels are stretched to
  // the full range: R5G6B5 reads 0xF81F, so red and blue are 31 and become 255; A4R4G4B4 reads
  // 0x4321, so red 3 becomes 0x33. Without an alpha mask alpha is 255, whatever the unused byte
  // holds, and a file of alpha alone gets colour 0.
  const Case cases[] = {
      {"A8R8G8B8", 0x41, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000, {0x30, 0x20, 0x10, 0x40}, {0x10, 0x20, 0x30, 0x40}},
      {"X8R8G8B8", 0x40, 32, 0xFF0000, 0xFF00, 0xFF, 0, {0x30, 0x20, 0x10, 0x00}, {0x10, 0x20, 0x30, 0xFF}},
      {"R8G8B8", 0x40, 24, 0xFF0000, 0xFF00, 0xFF, 0, {0x30, 0x20, 0x10}, {0x10, 0x20, 0x30, 0xFF}},
      {"R5G6B5", 0x40, 16, 0xF800, 0x07E0, 0x001F, 0, {0x1F, 0xF8}, {0xFF, 0x00, 0xFF, 0xFF}},
      {"A1R5G5B5", 0x41, 16, 0x7C00, 0x03E0, 0x001F, 0x8000, {0x00, 0x80}, {0, 0, 0, 0xFF}},
      {"A4R4G4B4", 0x41, 16, 0x0F00, 0x00F0, 0x000F, 0xF000, {0x21, 0x43}, {0x33, 0x22, 0x11, 0x44}},
      {"A8", 0x2, 8, 0, 0, 0, 0xFF, {0x7F}, {0, 0, 0, 0x7F}},
  };
  for (const Case& c : cases) {
    Dds dds;
    dds.width = dds.height = 1;
    dds.pfFlags = c.pfFlags;
    dds.bits = c.bits;
    dds.masks[0] = c.r;
    dds.masks[1] = c.g;
    dds.masks[2] = c.b;
    dds.masks[3] = c.a;
    dds.data = c.texel;
    const auto file = dds.bytes();
    const auto image = vx::decodeDDS(file.data(), file.size());
    ASSERT_TRUE(image) << c.what;
    EXPECT_EQ(image->format, PixelFormat::R8G8B8A8_UNORM) << c.what;
    EXPECT_EQ(image->pixels, c.rgba) << c.what;
  }
}

// A file handed over keeps texels that need no conversion where they lie;
// texels that do are converted as from a borrowed file; a refused file stays
// the caller's.
TEST(DdsReader, AFileTakenOverKeepsItsTexelsInPlace) {
  struct Case {
    const char* what;
    uint32_t pfFlags, r, g, b, a;
    // True where the file already holds its channels in RGBA order, so nothing has to be
    // rewritten.
    bool inPlace;
  };
  const Case cases[] = {
      {"A8B8G8R8", 0x41, 0xFF, 0xFF00, 0xFF0000, 0xFF000000, true},
      {"A8R8G8B8", 0x41, 0xFF0000, 0xFF00, 0xFF, 0xFF000000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Dds dds;
    dds.pfFlags = c.pfFlags;
    dds.bits = 32;
    dds.masks[0] = c.r;
    dds.masks[1] = c.g;
    dds.masks[2] = c.b;
    dds.masks[3] = c.a;
    dds.data = sequence(4 * 4 * 4);
    const std::vector<uint8_t> file = dds.bytes();
    // Decoding the same file through the pointer overload first gives the result that the owning
    // overload must match.
    const auto borrowed = vx::decodeDDS(file.data(), file.size());
    ASSERT_TRUE(borrowed);

    vx::PixelBytes owned;
    owned.assign(file.data(), file.data() + file.size());
    // Noted before the move, because owned may no longer hold the block afterwards.
    const uint8_t* block = owned.data();
    const auto taken = vx::decodeImage(std::move(owned), 16);
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->pixels, borrowed->pixels);
    EXPECT_EQ(taken->format, borrowed->format);
    EXPECT_EQ(taken->width, 4);
    // The texels are the tail of the file, so in place they start at the file size minus the data
    // size. A converted picture must have a block of its own.
    EXPECT_EQ(taken->pixels.data() == block + (file.size() - dds.data.size()), c.inPlace);
  }

  const std::vector<uint8_t> file = Dds::Rgba8(4, 4, sequence(4 * 4 * 4)).bytes();
  vx::PixelBytes cut;
  cut.assign(file.data(), file.data() + file.size() - 1);
  EXPECT_FALSE(vx::decodeDDS(std::move(cut), 16));
  EXPECT_EQ(cut.size(), file.size() - 1);  // NOLINT(bugprone-use-after-move): refused, so not taken
  // Too large a side for the device: refused as from a borrowed file.
  vx::PixelBytes whole;
  whole.assign(file.data(), file.data() + file.size());
  // The file itself is complete; its side of 4 exceeds the limit of 2.
  EXPECT_FALSE(vx::decodeImage(std::move(whole), 2));
}

// The writer of the content packer: a plain RGBA8 picture reads back as it
// was; anything else is not written.
TEST(DdsWriter, WritesPlainRgba8PicturesOnly) {
  vx::DecodedImage image;
  image.type = vx::TextureType::Texture2D;
  image.format = PixelFormat::R8G8B8A8_UNORM;
  // An odd width gives rows of 12 bytes, so any padding added to the rows would show when the file
  // is read back.
  image.width = 3;
  image.height = 2;
  const std::vector<uint8_t> texels = sequence(3 * 2 * 4);
  image.pixels.assign(texels.data(), texels.data() + texels.size());
  const std::vector<uint8_t> file = vx::encodeDDS(image);
  const auto read = vx::decodeDDS(file.data(), file.size());
  ASSERT_TRUE(read);
  EXPECT_EQ(read->width, 3);
  EXPECT_EQ(read->height, 2);
  EXPECT_EQ(read->format, PixelFormat::R8G8B8A8_UNORM);
  EXPECT_EQ(read->pixels, texels);

  struct Case {
    const char* what;
    // The lambdas capture nothing, so they convert to plain function pointers.
    void (*change)(vx::DecodedImage&);
  };
  const Case refused[] = {
      {"block compressed", [](vx::DecodedImage& i) { i.format = PixelFormat::BC1_UNORM; }},
      {"two mip levels", [](vx::DecodedImage& i) { i.mipLevels = 2; }},
      {"a cube", [](vx::DecodedImage& i) { i.cube = true; }},
      {"a volume", [](vx::DecodedImage& i) { i.type = vx::TextureType::Texture3D; }},
      {"texels short of the size", [](vx::DecodedImage& i) { i.pixels.resize(i.pixels.size() - 1); }},
      {"no width", [](vx::DecodedImage& i) { i.width = 0; }},
  };
  for (const Case& c : refused) {
    // Each change starts from a fresh copy of the accepted picture, so it is the sole reason for
    // the refusal, which encodeDDS reports as an empty vector.
    vx::DecodedImage changed = image;
    c.change(changed);
    EXPECT_TRUE(vx::encodeDDS(changed).empty()) << c.what;
  }
}

TEST(DdsReader, MipsArraysCubesAndVolumes) {
  // 5x3 RGBA8 with its three levels: 5x3, 2x1, 1x1.
  Dds mips;
  mips.width = 5;
  mips.height = 3;
  mips.mips = 3;
  mips.dx10 = true;
  mips.dxgi = 28;
  // 15, 2 and 1 texels of 4 bytes, 72 in all, stored from the largest level to the smallest.
  mips.data = sequence((15 + 2 + 1) * 4);
  auto file = mips.bytes();
  auto image = vx::decodeDDS(file.data(), file.size());
  ASSERT_TRUE(image);
  EXPECT_EQ(image->mipLevels, 3);
  // Level 1 begins after the 15 * 4 bytes of level 0, and level 2 is one texel.
  EXPECT_EQ(image->surfaceOffset(1), 60u);
  EXPECT_EQ(image->surfaceSize(2), 4u);
  mips.mips = 4;  // more levels than a 5x3 chain has
  file = mips.bytes();
  EXPECT_FALSE(vx::decodeDDS(file.data(), file.size()));

  // A DX10 cube with two mips: six faces of 4x4 and 2x2 BC1 blocks.
  Dds cube;
  cube.dx10 = true;
  cube.dxgi = 71;
  // Marks the DX10 texture as a cube; the array size it reports then counts faces, not cubes.
  cube.misc = 0x4;
  cube.mips = 2;
  // A 2x2 level still fills a whole 8-byte block, so both levels of a face take 8 bytes.
  cube.data = sequence(6 * (8 + 8));
  file = cube.bytes();
  image = vx::decodeDDS(file.data(), file.size());
  ASSERT_TRUE(image);
  EXPECT_TRUE(image->cube);
  EXPECT_EQ(image->arraySize, 6);
  // Six faces with two levels each.
  EXPECT_EQ(image->surfaceCount(), 12u);

  // A legacy cube must have all six faces.
  Dds partial;
  partial.pfFlags = 0x4;
  partial.fourCC = fourCC("DXT1");
  // 0x200 marks a cube and 0x400 a single face. The data would suffice for six faces, so the
  // missing face bits alone cause the refusal.
  partial.caps2 = 0x200 | 0x400;
  partial.data = sequence(6 * 8);
  file = partial.bytes();
  EXPECT_FALSE(vx::decodeDDS(file.data(), file.size()));
  // 0xFC00 holds all six face bits, 0x400 through 0x8000.
  partial.caps2 = 0x200 | 0xFC00;
  file = partial.bytes();
  image = vx::decodeDDS(file.data(), file.size());
  ASSERT_TRUE(image);
  EXPECT_EQ(image->arraySize, 6);

  // A legacy volume of 4x4x2 R8.
  Dds volume;
  volume.pfFlags = 0x20000;
  volume.bits = 8;
  volume.masks[0] = 0xFF;
  volume.depth = 2;
  volume.caps2 = 0x200000;
  // One byte per texel, 4 * 4 * 2.
  volume.data = sequence(32);
  file = volume.bytes();
  image = vx::decodeDDS(file.data(), file.size());
  ASSERT_TRUE(image);
  EXPECT_EQ(image->type, vx::TextureType::Texture3D);
  EXPECT_EQ(image->depth, 2);
}

TEST(DdsReader, RefusesWhatItCannotRead) {
  Dds typeless;
  typeless.dx10 = true;
  typeless.dxgi = 27;  // R8G8B8A8_TYPELESS
  // Enough bytes for a 4x4 picture at 32 bits, so the refusal is about the format and not the
  // length.
  typeless.data = sequence(64);
  auto file = typeless.bytes();
  EXPECT_FALSE(vx::decodeDDS(file.data(), file.size()));

  Dds huge;
  huge.pfFlags = 0x4;
  huge.fourCC = fourCC("DXT1");
  // A side of 2^30 makes 2^28 blocks, so the surface needs 2^56 * 8 = 2^59 bytes. In 32-bit
  // arithmetic that wraps to 0, and any file would seem long enough.
  huge.width = huge.height = 0x40000000;
  file = huge.bytes();
  EXPECT_FALSE(vx::decodeDDS(file.data(), file.size()));

  Dds unknown;
  unknown.pfFlags = 0x4;
  unknown.fourCC = fourCC("ABCD");
  unknown.data = sequence(64);
  file = unknown.bytes();
  EXPECT_FALSE(vx::decodeDDS(file.data(), file.size()));

  // Begins with the right four characters, "DDS ", but ends after 12 bytes, well inside the
  // header. The reader must check the length before it reads any field.
  const uint8_t notDds[] = "DDS nothing";
  EXPECT_FALSE(vx::decodeDDS(notDds, sizeof notDds));
}

// Texels are tightly packed rows, top first. Channels follow stb's order: 1 is grey, 2 grey and
// alpha, 3 RGB, 4 RGBA.
std::vector<uint8_t> pngOf(int width, int height, int channels, const std::vector<uint8_t>& texels) {
  std::vector<uint8_t> out;
  // The callback appends rather than assigns, so it works however many pieces the writer delivers.
  // It captures nothing, as a C function pointer requires, and reaches the vector through context.
  auto append = [](void* context, void* data, int size) {
    auto* bytes = static_cast<uint8_t*>(data);
    static_cast<std::vector<uint8_t>*>(context)->insert(static_cast<std::vector<uint8_t>*>(context)->end(), bytes,
                                                        bytes + size);
  };
  // The last argument is the distance between rows in bytes.
  stbi_write_png_to_func(append, &out, width, height, channels, texels.data(), width * channels);
  return out;
}

TEST(ImageDecoder, PngDecodesToRgba8TopRowFirst) {
  // 2x2 grey-alpha: expands to RGBA8; row 0 stays first.
  const std::vector<uint8_t> texels = {10, 255, 20, 128, 30, 64, 40, 0};
  const auto png = pngOf(2, 2, 2, texels);
  const auto image = vx::decodeImage(png.data(), png.size(), 16);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->format, PixelFormat::R8G8B8A8_UNORM);
  EXPECT_EQ(image->width, 2);
  EXPECT_EQ(image->height, 2);
  EXPECT_EQ(image->mipLevels, 1);
  // Grey is repeated in all three colour channels and alpha is carried over, also where it is 0.
  const std::vector<uint8_t> rgba = {10, 10, 10, 255, 20, 20, 20, 128, 30, 30, 30, 64, 40, 40, 40, 0};
  EXPECT_EQ(image->pixels, rgba);

  const uint8_t garbage[] = {1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_FALSE(vx::decodeImage(garbage, sizeof garbage, 16));
  // An empty input with a null pointer is refused like any other unreadable file.
  EXPECT_FALSE(vx::decodeImage(nullptr, 0, 16));
}

// An uncompressed 24-bit TGA: the 18-byte header, then `data` as the texels.
std::vector<uint8_t> tgaOf(uint16_t width, uint16_t height, std::vector<uint8_t> data) {
  std::vector<uint8_t> out = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  // Sizes are stored low byte first: 1000 becomes 0xE8, 0x03.
  for (uint16_t v : {width, height}) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
  }
  out.push_back(24);
  out.push_back(0);
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

// The bytes of a literal, embedded NULs included, without its terminator.
template <size_t N>
std::vector<uint8_t> bytesOf(const char (&text)[N]) {
  // N counts the terminator, hence N - 1. Two pointers select the vector's range constructor,
  // which copies across embedded NULs where a C string would stop.
  return {text, text + N - 1};
}

// A JPEG whose one Huffman table declares 16 x 255 codes (the most a table
// can hold is 256): stb_image would write past its tables.
std::vector<uint8_t> jpegWithOverlongTable() {
  std::vector<uint8_t> file = {0xFF, 0xD8, 0xFF, 0xC4, 0x00, 0x13, 0x00};
  // One count for each of the 16 code lengths, 255 apiece, giving 4080 codes. The file ends here,
  // so the counts are all there is to judge.
  file.insert(file.end(), 16, 0xFF);
  return file;
}

// JPEG is lossy, so a picture made here is good for checking sizes, not exact texels. Expects
// three channels per texel; 90 is the quality.
std::vector<uint8_t> jpegOf(int width, int height, const std::vector<uint8_t>& rgb) {
  std::vector<uint8_t> out;
  auto append = [](void* context, void* data, int size) {
    auto* bytes = static_cast<uint8_t*>(data);
    auto* file = static_cast<std::vector<uint8_t>*>(context);
    file->insert(file->end(), bytes, bytes + size);
  };
  stbi_write_jpg_to_func(append, &out, width, height, 3, rgb.data(), 90);
  return out;
}

// Declared sizes are checked before any pixel is allocated: a side of 0, a
// side above the device's largest texture, or more pixels than the bytes
// could encode are refused; formats the loader does not name are not decoded.
TEST(ImageDecoder, RefusesImagesItShouldNotDecode) {
  struct Case {
    const char* what;
    std::vector<uint8_t> file;
    // The largest side allowed, itself included: 64 passes a limit of 64, 65 does not.
    int32_t maxDimension;
    bool decodes;
  };
  // The TGAs of 65 texels carry all their data, so only the limit can refuse them. The one
  // claiming 1000 x 1000 is within its limit but has just 4 bytes after the 18-byte header. The
  // PNM and HDR rows depend on the format being left out.
  const std::vector<Case> cases = {
      {"a TGA at the largest size", tgaOf(64, 1, sequence(64 * 3)), 64, true},
      {"a TGA one texel wider than the device takes", tgaOf(65, 1, sequence(65 * 3)), 64, false},
      {"a TGA one texel taller than the device takes", tgaOf(1, 65, sequence(65 * 3)), 64, false},
      {"a TGA of width 0", tgaOf(0, 4, {}), 64, false},
      {"a 22-byte TGA claiming a million texels", tgaOf(1000, 1000, {1, 2, 3, 4}), 16384, false},
      {"a 3-byte PNM header", bytesOf("P6\n"), 16384, false},
      {"a whole PNM (not a named format)", bytesOf("P6 1 1 255\n\x01\x02\x03"), 16384, false},
      {"an HDR header", bytesOf("#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 1 +X 1\n\x01\x01\x01\x80"), 16384, false},
      {"a JPEG written by stb_image_write", jpegOf(16, 8, std::vector<uint8_t>(16 * 8 * 3, 200)), 64, true},
      {"a JPEG Huffman table of 4080 codes", jpegWithOverlongTable(), 16384, false},
      {"a GIF screen of 0 x 0", bytesOf("GIF89a\0\0\0\0\0\0\0,\0\0\0\0\0\0\0\0\0\x02\x02\x44\x01\0;"), 16384,
       false},
  };
  for (const Case& c : cases) {
    const auto image = vx::decodeImage(c.file.data(), c.file.size(), c.maxDimension);
    EXPECT_EQ(image.has_value(), c.decodes) << c.what;
    if (image) {
      // Decoded pictures here are RGBA8 whatever the file held: the 16 x 8 JPEG gives 512 bytes,
      // not 384.
      EXPECT_EQ(image->pixels.size(), size_t(image->width) * size_t(image->height) * 4) << c.what;
    }
    // The header alone is refused or taken alike, as the same image without pixels.
    const auto shape = vx::readImageShape(c.file.data(), c.file.size(), c.maxDimension);
    EXPECT_EQ(shape.has_value(), c.decodes) << c.what;
    if (shape && image) {
      EXPECT_EQ(shape->textureDesc(), image->textureDesc()) << c.what;
      EXPECT_TRUE(shape->pixels.empty()) << c.what;
    }
  }

  // DDS takes the same limit.
  Dds dds;
  dds.width = 65;
  dds.height = 1;
  dds.pfFlags = 0x41;  // RGB with alpha
  dds.bits = 32;
  dds.masks[0] = 0xFF;
  dds.masks[1] = 0xFF00;
  dds.masks[2] = 0xFF0000;
  dds.masks[3] = 0xFF000000;
  dds.data = sequence(65 * 4);
  const auto file = dds.bytes();
  // The same file passes at 65 and fails at 64, for the decoder and the header reader alike.
  EXPECT_TRUE(vx::decodeImage(file.data(), file.size(), 65));
  EXPECT_FALSE(vx::decodeImage(file.data(), file.size(), 64));
  EXPECT_TRUE(vx::readImageShape(file.data(), file.size(), 65));
  EXPECT_FALSE(vx::readImageShape(file.data(), file.size(), 64));
}

// The shape of a DDS file with mips, slices or depth is its header's, and a
// file that holds fewer texels than the header declares is refused as the
// decoder refuses it, without reading a texel.
TEST(ImageDecoder, TheShapeOfADdsFileIsItsHeadersWithoutItsTexels) {
  Dds mipped;
  mipped.width = 8;
  mipped.height = 4;
  mipped.mips = 3;
  mipped.pfFlags = 0x41;
  mipped.bits = 32;
  mipped.masks[0] = 0xFF;
  mipped.masks[1] = 0xFF00;
  mipped.masks[2] = 0xFF0000;
  mipped.masks[3] = 0xFF000000;
  // Levels of 8x4, 4x2 and 2x1 hold 32, 8 and 2 texels, 168 bytes together.
  mipped.data = sequence((32 + 8 + 2) * 4);
  Dds array = Dds::Rgba8(4, 4, sequence(3 * 4 * 4 * 4));
  // The data above already holds three slices of 16 texels; the header has to declare them.
  array.arraySize = 3;
  Dds shortOne = mipped;
  // A single byte less is enough for both functions to refuse the file.
  shortOne.data.resize(shortOne.data.size() - 1);
  struct Case {
    const char* what;
    // A reference, so the Dds objects above must outlive the table.
    const Dds& dds;
    bool decodes;
  };
  const Case cases[] = {{"three mip levels", mipped, true},
                        {"three array slices", array, true},
                        {"a texel short of its mips", shortOne, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto file = c.dds.bytes();
    const auto image = vx::decodeImage(file.data(), file.size(), 64);
    const auto shape = vx::readImageShape(file.data(), file.size(), 64);
    ASSERT_EQ(image.has_value(), c.decodes);
    ASSERT_EQ(shape.has_value(), c.decodes);
    // A refused file has neither image nor shape, so there is nothing to dereference below.
    if (!image) continue;
    EXPECT_EQ(shape->textureDesc(), image->textureDesc());
    EXPECT_TRUE(shape->pixels.empty());
  }
  EXPECT_FALSE(vx::readImageShape(nullptr, 0, 64));
}

TEST(ImageDecoder, VisibleTexelsAreTheBoundsOfEveryTexelWithAlpha) {
  // 5 x 4 RGBA pictures: clear but for the texels given (x, y, alpha).
  struct Texel {
    int x, y;
    uint8_t alpha;
  };
  struct Case {
    const char* what;
    std::vector<Texel> shown;
    // Left, top, right, bottom, with right and bottom one past the last texel: a lone texel at (2,
    // 1) gives {2, 1, 3, 2}.
    vx::TexelRect expected;
  };
  const Case cases[] = {
      {"wholly clear", {}, {}},
      {"one texel", {{2, 1, 255}}, {2, 1, 3, 2}},
      {"the faintest alpha counts", {{4, 3, 1}}, {4, 3, 5, 4}},
      {"spread over rows that each widen it", {{3, 0, 9}, {0, 2, 9}, {4, 2, 9}}, {0, 0, 5, 3}},
      {"the corners", {{0, 0, 9}, {4, 3, 9}}, {0, 0, 5, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> texels(5 * 4 * 4, 0);
    // Colour where alpha is 0 is not looked at.
    for (size_t i = 0; i < texels.size(); i += 4) texels[i] = 200;
    // Texel (2, 1) is number 1 * 5 + 2 = 7, so its alpha is byte 7 * 4 + 3 = 31.
    for (const Texel& t : c.shown) texels[size_t(t.y * 5 + t.x) * 4 + 3] = t.alpha;
    const auto png = pngOf(5, 4, 4, texels);
    const auto image = vx::decodeImage(png.data(), png.size(), 16);
    ASSERT_TRUE(image);
    const std::optional<vx::TexelRect> visible = vx::findVisibleTexels(*image);
    // A wholly clear picture still has a result, an empty rectangle. No result at all means that
    // the picture was not examined.
    ASSERT_TRUE(visible);
    EXPECT_EQ(*visible, c.expected);
    EXPECT_EQ(visible->empty(), c.shown.empty());

    // A texture loaded from the file knows them.
    vx::null::NullGraphicsDevice device;
    ASSERT_TRUE(device.initialize());
    auto texture = device.createTexture(1);
    ASSERT_TRUE(texture->loadFromMemory(png.data(), png.size()));
    EXPECT_EQ(texture->getVisibleTexels(), visible);
  }

  // Pictures with more than one surface are not looked at; nor is a texture made empty.
  Dds mips = Dds::Rgba8(4, 4, sequence((16 + 4 + 1) * 4));
  // The data already covers levels of 16, 4 and 1 texels.
  mips.mips = 3;
  const auto file = mips.bytes();
  const auto mipped = vx::decodeDDS(file.data(), file.size());
  ASSERT_TRUE(mipped);
  ASSERT_EQ(mipped->mipLevels, 3);
  EXPECT_FALSE(vx::findVisibleTexels(*mipped));
  vx::null::NullGraphicsDevice device;
  ASSERT_TRUE(device.initialize());
  auto texture = device.createTexture(1);
  const auto png = pngOf(3, 1, 4, sequence(12));
  ASSERT_TRUE(texture->loadFromMemory(png.data(), png.size()));
  ASSERT_TRUE(texture->getVisibleTexels());
  vx::TextureDesc desc = texture->getDesc();
  // A loaded texture reports GpuRead alone, a usage that resolveTextureDesc refuses, so the
  // description needs another one before it can be used to create an empty texture.
  desc.usage = vx::ResourceUsage::GpuRead | vx::ResourceUsage::CpuWrite;
  ASSERT_TRUE(texture->create(desc));
  // The rectangle described the file's texels, which create has replaced.
  EXPECT_FALSE(texture->getVisibleTexels());
}

TEST(ImageDecoder, OpaqueOnlyWhenEveryTexelHasFullAlpha) {
  // 3 x 2 pictures as PNG files of 1 to 4 channels: colour alone decodes to alpha 255.
  struct Case {
    const char* what;
    int channels;
    std::vector<uint8_t> texels;
    bool opaque;
  };
  const std::vector<uint8_t> rgb(3 * 2 * 3, 90);
  std::vector<uint8_t> rgba(3 * 2 * 4, 255);
  std::vector<uint8_t> lastFaint = rgba;
  // The last byte is the alpha of the last texel; 254 catches a scan that stops early or allows a
  // tolerance.
  lastFaint.back() = 254;
  std::vector<uint8_t> firstClear = rgba;
  // Byte 3 is the alpha of the first texel.
  firstClear[3] = 0;
  const Case cases[] = {
      {"grey", 1, std::vector<uint8_t>(3 * 2, 40), true},
      {"colour without alpha", 3, rgb, true},
      {"every alpha 255", 4, rgba, true},
      {"the last texel a step short", 4, lastFaint, false},
      {"the first texel clear", 4, firstClear, false},
      {"grey with alpha 128", 2, std::vector<uint8_t>{9, 128, 9, 255, 9, 255, 9, 255, 9, 255, 9, 255}, false},
  };
  vx::null::NullGraphicsDevice device;
  ASSERT_TRUE(device.initialize());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto png = pngOf(3, 2, c.channels, c.texels);
    const auto image = vx::decodeImage(png.data(), png.size(), 16);
    ASSERT_TRUE(image);
    EXPECT_EQ(vx::allTexelsOpaque(*image), c.opaque);
    auto texture = device.createTexture(1);
    ASSERT_TRUE(texture->loadFromMemory(png.data(), png.size()));
    EXPECT_EQ(texture->isOpaque(), c.opaque);
  }

  // Pictures with more than one surface are not looked at.
  Dds mips = Dds::Rgba8(4, 4, std::vector<uint8_t>((16 + 4 + 1) * 4, 255));
  mips.mips = 3;
  const auto file = mips.bytes();
  const auto mipped = vx::decodeDDS(file.data(), file.size());
  ASSERT_TRUE(mipped);
  EXPECT_FALSE(vx::allTexelsOpaque(*mipped));
  // A texture made empty again forgets it: its texels are no longer the file's.
  auto texture = device.createTexture(1);
  const auto png = pngOf(3, 2, 3, rgb);
  ASSERT_TRUE(texture->loadFromMemory(png.data(), png.size()));
  ASSERT_TRUE(texture->isOpaque());
  vx::TextureDesc desc = texture->getDesc();
  desc.usage = vx::ResourceUsage::GpuRead | vx::ResourceUsage::CpuWrite;
  ASSERT_TRUE(texture->create(desc));
  EXPECT_FALSE(texture->isOpaque());
}

TEST(NullTexture, LoadKeepsTheOldContentsOnFailure) {
  vx::null::NullGraphicsDevice device;
  ASSERT_TRUE(device.initialize());
  auto texture = device.createTexture(7);
  const auto png = pngOf(3, 1, 4, sequence(12));
  ASSERT_TRUE(texture->loadFromMemory(png.data(), png.size()));
  EXPECT_EQ(texture->getDesc().usage, vx::ResourceUsage::GpuRead);
  EXPECT_EQ(texture->getWidth(), 3);
  const uint8_t garbage[] = {0, 1, 2};
  // A failed load must report false and leave the loaded picture as it was, size and texels both.
  EXPECT_FALSE(texture->loadFromMemory(garbage, sizeof garbage));
  EXPECT_EQ(texture->getWidth(), 3);
  uint8_t texel[4] = {};
  // Reads 4 bytes from offset 4, the second texel. The data counts up from 1, so that texel starts
  // with 5.
  texture->getSurface(0, 0)->readRange(nullptr, 4, 4, texel);
  EXPECT_EQ(texel[0], 5);
  // Sizes below 1 are raised to 1, as the height shows.
  texture->setSize(100, -1);
  EXPECT_EQ(texture->getWidth(), 100);
  EXPECT_EQ(texture->getHeight(), 1);
}

// A device that keeps no pictures (headless runs) loads an image's shape and
// canvas offset as a keeping one does, from its header alone: its visible
// texels are unknown and its surfaces hold zeros, allocated only when read;
// textures made empty are as always.
TEST(NullTexture, WithoutPicturesAnImageKeepsItsShapeButNotItsPixels) {
  std::vector<uint8_t> texels(4 * 2 * 4, 0);
  // In a picture 4 wide, texel (1, 1) is number 5, bytes 20 to 23, and its alpha is 203.
  for (size_t i = 0; i < 4; ++i) texels[4 * 5 + i] = uint8_t(200 + i);  // texel (1, 1) alone shows
  const auto png = pngOf(4, 2, 4, texels);
  vx::null::NullGraphicsDevice keeping;
  vx::null::NullGraphicsDevice dropping;
  dropping.setKeepsPictures(false);
  ASSERT_TRUE(keeping.initialize());
  ASSERT_TRUE(dropping.initialize());
  auto kept = keeping.createTexture(1);
  auto dropped = dropping.createTexture(1);
  ASSERT_TRUE(kept->loadFromMemory(png.data(), png.size()));
  ASSERT_TRUE(dropped->loadFromMemory(png.data(), png.size()));
  EXPECT_EQ(dropped->getDesc(), kept->getDesc());
  EXPECT_EQ(kept->getVisibleTexels(), (vx::TexelRect{1, 1, 2, 2}));
  EXPECT_FALSE(dropped->getVisibleTexels());
  EXPECT_EQ(dropped->getCanvasOffset(), kept->getCanvasOffset());

  // Filled with a value that the picture does not contain, so the comparison proves that readRange
  // wrote every byte.
  std::vector<uint8_t> back(texels.size(), 0xEE);
  kept->getSurface(0, 0)->readRange(nullptr, 0, back.size(), back.data());
  EXPECT_EQ(back, texels);
  auto* surface = static_cast<vx::null::NullSurfaceBuffer*>(dropped->getSurface(0, 0));
  ASSERT_NE(surface, nullptr);
  surface->readRange(nullptr, 0, back.size(), back.data());
  // The buffer still held the kept picture's texels, so these zeros must have been written by the
  // read and not left over.
  EXPECT_EQ(back, std::vector<uint8_t>(texels.size(), 0));
  // After the read the surface has storage for its full size, 4 * 2 * 4 = 32 bytes.
  EXPECT_EQ(surface->bytes().size(), texels.size());

  vx::TextureDesc desc{vx::TextureType::Texture2D, PixelFormat::R8G8B8A8_UNORM,
                       vx::ResourceUsage::GpuRead | vx::ResourceUsage::GpuWrite, 2, 1, 1, 1, 1};
  // Dropping pictures concerns loaded images. A texture created from a description has to hold
  // what is written to it.
  auto made = dropping.createTexture(2, desc);
  ASSERT_TRUE(made);
  const std::vector<uint8_t> written = {1, 2, 3, 4, 5, 6, 7, 8};
  auto* p = static_cast<uint8_t*>(made->getSurface(0, 0)->lock(nullptr, vx::LockMode::WriteDiscard));
  ASSERT_NE(p, nullptr);
  std::memcpy(p, written.data(), written.size());
  // The lock is ended before the bytes are read back.
  made->getSurface(0, 0)->unlock(nullptr);
  std::vector<uint8_t> read(written.size());
  made->getSurface(0, 0)->readRange(nullptr, 0, read.size(), read.data());
  EXPECT_EQ(read, written);
}

TEST(NullTexture, SurfacesByMipAndSlice) {
  vx::null::NullGraphicsDevice device;
  ASSERT_TRUE(device.initialize());
  // Three levels and two slices make six surfaces, numbered 0 to 5.
  vx::TextureDesc desc{vx::TextureType::Texture2D, PixelFormat::R8G8B8A8_UNORM,
                       vx::ResourceUsage::GpuRead | vx::ResourceUsage::GpuWrite, 5, 3, 1, 3, 2};
  auto texture = device.createTexture(1, desc);
  ASSERT_TRUE(texture);
  EXPECT_NE(texture->getSurface(2, 1), nullptr);
  // Both misses are one past the end: slice 2 of two, then flat index 6 of six. They return null.
  EXPECT_EQ(texture->getSurface(0, 2), nullptr);
  EXPECT_EQ(texture->getSurface(6, 0), nullptr);
  auto* surface = static_cast<vx::SurfaceBuffer*>(texture->getSurface(1, 1));
  // Level 1 of 5 x 3 is 2 x 1, each side halved and rounded down.
  EXPECT_EQ(surface->getWidth(), 2u);
  EXPECT_EQ(surface->getHeight(), 1u);
  EXPECT_EQ(surface, texture->getSurface(4, 0));  // index mip + slice x mips

  // A type that resolveTextureDesc refuses; the failed create must keep the earlier description.
  desc.type = static_cast<vx::TextureType>(6);
  EXPECT_FALSE(texture->create(desc));
  EXPECT_EQ(texture->getDesc().width, 5);  // untouched
  texture->release();
  EXPECT_EQ(texture->getSurface(0, 0), nullptr);
  // Releasing drops the surfaces but keeps the description, so the size can still be asked for.
  EXPECT_EQ(texture->getDesc().width, 5);
}

}  // namespace
