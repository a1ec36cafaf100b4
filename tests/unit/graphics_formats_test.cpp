/*
 * Checks the tables and size arithmetic behind pixel formats and texture descriptions against
 * literal numbers. Raw numbers go through pf and dx, so the tests hold the enum values themselves
 * as well as what they map to. Surface sizes build on bits per pixel or block sizes, and texture
 * bytes add such surfaces up over mips and slices. The last two tests cover resolveTextureDesc,
 * which returns a normalised description or nothing.
 */
#include <gtest/gtest.h>

#include <set>

#include "vx/graphics/pixelformat.h"
#include "vx/graphics/rendertarget.h"
#include "vx/graphics/texture.h"

namespace {

using vx::DXGIFormat;
using vx::PixelFormat;

PixelFormat pf(uint32_t n) { return static_cast<PixelFormat>(n); }
DXGIFormat dx(uint32_t n) { return static_cast<DXGIFormat>(n); }

TEST(PixelFormat, TableGivesDxgiNumbersAndSizes) {
  struct Case {
    uint32_t format;
    uint32_t dxgi;
    uint32_t bits;
  };
  // Rows give format, DXGI number and bits per pixel. Size and mapping are separate: 40, 59 and 62
  // to 64 have bits but DXGI 0. Block formats count bits per texel, so 48 has 4, an 8-byte block
  // over 16 texels. A number with no format, such as 1000, gives 0 for both.
  const Case cases[] = {
      {0, 0, 0},     {1, 2, 128},  {4, 6, 96},   {7, 10, 64},  {10, 11, 64}, {11, 13, 64}, {15, 25, 32},
      {16, 24, 32},  {17, 26, 32}, {18, 30, 32}, {20, 28, 32}, {22, 29, 32}, {26, 35, 32}, {28, 41, 32},
      {33, 49, 16},  {36, 57, 16}, {39, 58, 16}, {40, 0, 16},  {43, 61, 8},  {44, 63, 8},  {45, 20, 64},
      {46, 40, 32},  {47, 55, 16}, {48, 71, 4},  {50, 77, 8},  {52, 81, 4},  {55, 95, 8},  {58, 99, 8},
      {59, 0, 2},    {62, 0, 4},   {63, 0, 2},   {64, 0, 4},   {65, 107, 16}, {66, 103, 12}, {67, 106, 12},
      {68, 0, 0},    {1000, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(vx::toDXGIFormat(pf(c.format)), dx(c.dxgi)) << c.format;
    EXPECT_EQ(vx::getBitsPerPixel(pf(c.format)), c.bits) << c.format;
  }
}

TEST(PixelFormat, FromDxgiInvertsTheTableOnly) {
  int mapped = 0;
  for (uint32_t f = 1; f < vx::PixelFormatCount; ++f) {
    const DXGIFormat d = vx::toDXGIFormat(pf(f));
    if (d == DXGIFormat::UNKNOWN) continue;
    ++mapped;
    // Fails too if two formats share a DXGI number, since only one of them can come back.
    EXPECT_EQ(vx::fromDXGIFormat(d), pf(f)) << f;
  }
  // A mapping that fell back to UNKNOWN would be skipped by the loop without a failure; this total
  // catches it.
  EXPECT_EQ(mapped, 60);
  EXPECT_EQ(vx::fromDXGIFormat(DXGIFormat::R8G8B8A8_TYPELESS), PixelFormat::UNKNOWN);
  EXPECT_EQ(vx::fromDXGIFormat(DXGIFormat::D32_FLOAT), PixelFormat::D32_FLOAT);
  // Only numbers that toDXGIFormat hands out lead back. This one is 21, which format 45 uses just
  // for its depth shader view.
  EXPECT_EQ(vx::fromDXGIFormat(DXGIFormat::R32_FLOAT_X8X24_TYPELESS), PixelFormat::UNKNOWN);
  EXPECT_EQ(vx::fromDXGIFormat(DXGIFormat::B8G8R8A8_UNORM), PixelFormat::UNKNOWN);
}

TEST(PixelFormat, DxgiPredicatesHoldExactlyForTheirLists) {
  // The lists decide, not the DXGI names: BC1_TYPELESS is 70, is not listed, and must answer
  // false.
  const std::set<uint32_t> typeless = {1, 5, 9, 15, 23, 27, 33, 39, 44, 48, 53, 60};
  const std::set<uint32_t> threeChannel = {6, 7, 8};
  const std::set<uint32_t> depth = {20, 40, 45, 55};
  for (uint32_t d = 0; d < 130; ++d) {
    EXPECT_EQ(vx::isTypelessDXGIFormat(dx(d)), typeless.count(d) == 1) << d;
    EXPECT_EQ(vx::isThreeChannel32DXGIFormat(dx(d)), threeChannel.count(d) == 1) << d;
    EXPECT_EQ(vx::isDepthDXGIFormat(dx(d)), depth.count(d) == 1) << d;
  }
}

TEST(PixelFormat, FormatFamilies) {
  // Formats 59 to 64 are compressed yet not texture formats, so neither predicate can replace the
  // other.
  for (uint32_t f = 0; f < 80; ++f) {
    EXPECT_EQ(vx::isCompressedFormat(pf(f)), f >= 48 && f <= 64) << f;
    EXPECT_EQ(vx::isVideoFormat(pf(f)), f >= 65 && f <= 67) << f;
    EXPECT_EQ(vx::isDepthFormat(pf(f)), f >= 45 && f <= 47) << f;
    EXPECT_EQ(vx::isTextureFormat(pf(f)), (f >= 1 && f <= 39) || (f >= 41 && f <= 44) || (f >= 48 && f <= 58)) << f;
  }
}

TEST(PixelFormat, DepthFormatsNameTheirFourDxgiFormats) {
  struct Case {
    uint32_t format, texture, view, depthView, stencilView;
  };
  // Format 45 shows the full set: texture 19 is typeless, 20 is the depth-stencil view, and 21 and
  // 22 read depth and stencil in shaders. 46 and 47 have no stencil, hence 0. Colour format 20
  // still has its own DXGI number 28, but 0 from the three depth functions.
  const Case cases[] = {
      {45, 19, 20, 21, 22}, {46, 39, 40, 41, 0}, {47, 53, 55, 56, 0}, {20, 0, 28, 0, 0}, {0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(vx::getDepthTextureFormat(pf(c.format)), dx(c.texture)) << c.format;
    EXPECT_EQ(vx::toDXGIFormat(pf(c.format)), dx(c.view)) << c.format;
    EXPECT_EQ(vx::getDepthShaderViewFormat(pf(c.format)), dx(c.depthView)) << c.format;
    EXPECT_EQ(vx::getStencilShaderViewFormat(pf(c.format)), dx(c.stencilView)) << c.format;
  }
}

TEST(PixelFormat, SurfaceSizes) {
  struct Case {
    PixelFormat format;
    uint32_t width, height, depth;
    uint64_t size;
    uint64_t rowPitch;
  };
  // Columns are format, width, height, depth, size and row pitch. For BC formats the pitch spans a
  // row of blocks: BC1 at 16x16 has 4 blocks of 8 bytes, 32, times 4 block rows is 128. For PVRTC
  // it spans one texel row: 4x4 at 2 bits grows to 16x8, so 4 bytes times 8 rows is 32. NV12
  // reports the 16-byte luma row, while its size counts 12 bits per texel. YUY2 rounds width 3 up
  // to 4.
  const Case cases[] = {
      {PixelFormat::BC1_UNORM, 16, 16, 1, 128, 32},
      {PixelFormat::BC5_UNORM, 16, 16, 1, 256, 64},
      {PixelFormat::NV12, 16, 16, 1, 384, 16},
      // Blocks round up and never vanish.
      {PixelFormat::BC1_UNORM, 1, 1, 1, 8, 8},
      {PixelFormat::BC3_UNORM, 5, 3, 1, 32, 32},
      {PixelFormat::BC7_UNORM, 8, 8, 2, 128, 32},
      // PVRTC minimum sizes: 16x8 at 2 bits, 8x8 at 4 bits.
      {PixelFormat::PVRTC_2BPP_A, 4, 4, 1, 32, 4},
      {PixelFormat::PVRTC_4BPP_A, 4, 4, 1, 32, 4},
      {PixelFormat::PVRTC_4BPP_C, 16, 16, 1, 128, 8},
      {PixelFormat::YUY2, 3, 2, 1, 16, 8},
      {PixelFormat::R8G8B8A8_UNORM, 5, 3, 1, 60, 20},
      {PixelFormat::R32G32B32_FLOAT, 2, 2, 2, 96, 24},
      {PixelFormat::R8_UNORM, 3, 3, 1, 9, 3},
      {PixelFormat::UNMAPPED_16BPP, 4, 4, 1, 32, 8},
      {PixelFormat::UNKNOWN, 4, 4, 1, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(vx::getSurfaceSize(c.format, c.width, c.height, c.depth), c.size) << static_cast<int>(c.format);
    EXPECT_EQ(vx::getSurfaceRowPitch(c.format, c.width), c.rowPitch) << static_cast<int>(c.format);
  }
}

TEST(PixelFormat, RenderTargetFormats) {
  EXPECT_TRUE(vx::isRenderTargetFormat(PixelFormat::R8G8B8A8_UNORM));
  EXPECT_TRUE(vx::isRenderTargetFormat(PixelFormat::R16G16B16A16_FLOAT));
  EXPECT_TRUE(vx::isRenderTargetFormat(PixelFormat::R32_UINT));
  // Covers formats without a DXGI number (0, 40, 60), a three-channel one (4, DXGI 6), depth (45
  // to 47), both ends of BC (48, 58) and video (65 to 67).
  for (uint32_t f : {0u, 4u, 5u, 6u, 40u, 45u, 46u, 47u, 48u, 58u, 60u, 65u, 66u, 67u, 68u}) {
    EXPECT_FALSE(vx::isRenderTargetFormat(pf(f))) << f;
  }
}

TEST(TextureDesc, MipChainsHalveDownToOne) {
  EXPECT_EQ(vx::fullMipChainLength(5, 3, 1), 3);
  EXPECT_EQ(vx::fullMipChainLength(1, 1, 1), 1);
  EXPECT_EQ(vx::fullMipChainLength(256, 1, 1), 9);
  // The longest of the three sides sets the length: 32, 16, 8, 4, 2, 1 makes six levels, though
  // width and height reach 1 after three.
  EXPECT_EQ(vx::fullMipChainLength(4, 4, 32), 6);
  const int32_t widths[] = {5, 2, 1};
  const int32_t heights[] = {3, 1, 1};
  for (int level = 0; level < 3; ++level) {
    EXPECT_EQ(vx::mipSize(5, level), widths[level]);
    EXPECT_EQ(vx::mipSize(3, level), heights[level]);
  }
  // Shifting a 32-bit value by 40 is undefined in C++, so large levels need their own path to 1.
  EXPECT_EQ(vx::mipSize(7, 40), 1);
}

TEST(TextureDesc, BytesSumTheLevelsOverEverySlice) {
  struct Case {
    PixelFormat format;
    int32_t width, height, depth, arraySize, levels;
    uint64_t bytes;
  };
  // The last three columns are array size, levels and expected bytes. Sums show one term per
  // level, times the slices: 3 * (128 + 32) is 480. Zero levels means no bytes here, not a full
  // chain.
  const Case cases[] = {
      {PixelFormat::R8G8B8A8_UNORM, 8, 4, 1, 1, 1, 128},
      // 8x4, 4x2, 2x1, 1x1.
      {PixelFormat::R8G8B8A8_UNORM, 8, 4, 1, 1, 4, 128 + 32 + 8 + 4},
      {PixelFormat::R8G8B8A8_UNORM, 8, 4, 1, 3, 2, 3 * (128 + 32)},
      // Sizes and array sizes below 1 count as 1.
      {PixelFormat::R8G8B8A8_UNORM, 4, 4, 0, 0, 1, 64},
      {PixelFormat::R8G8B8A8_UNORM, 0, 0, 0, 1, 1, 4},
      // Blocks never vanish on the small levels.
      {PixelFormat::BC1_UNORM, 8, 8, 1, 1, 4, 32 + 8 + 8 + 8},
      {PixelFormat::R8G8B8A8_UNORM, 8, 4, 1, 1, 0, 0},
  };
  for (const Case& c : cases) {
    vx::TextureDesc desc;
    desc.format = c.format;
    desc.width = c.width;
    desc.height = c.height;
    desc.depth = c.depth;
    desc.arraySize = c.arraySize;
    EXPECT_EQ(vx::getTextureBytes(desc, c.levels), c.bytes)
        << c.width << "x" << c.height << "x" << c.depth << " [" << c.arraySize << "] levels " << c.levels;
  }
}

TEST(TextureDesc, ResolvesAsTheDeviceDescribesIt) {
  using vx::ResourceUsage;
  using vx::TextureType;
  // After type, format and usage come width, height, depth, mip levels and array size.
  vx::TextureDesc desc{TextureType::TextureCube, PixelFormat::R8G8B8A8_UNORM, ResourceUsage::GpuRead | ResourceUsage::GpuWrite,
                       8, 8, 9, 0, 12};
  auto resolved = vx::resolveTextureDesc(desc, 16384);
  ASSERT_TRUE(resolved);
  // A cube becomes a 2D array of its faces, here 12 for two cubes, with depth forced to 1. Zero
  // mip levels asks for the full chain: 8, 4, 2, 1.
  EXPECT_EQ(resolved->type, TextureType::Texture2D);
  EXPECT_EQ(resolved->depth, 1);
  EXPECT_EQ(resolved->mipLevels, 4);
  EXPECT_EQ(resolved->arraySize, 12);
  EXPECT_EQ(resolved->usage, ResourceUsage::GpuRead | ResourceUsage::GpuWrite);

  // A volume has no slices, so 7 becomes 1, and CpuWrite alone gains GpuRead.
  desc = {TextureType::Texture3D, PixelFormat::R8_UNORM, ResourceUsage::CpuWrite, 4, 4, 4, 1, 7};
  resolved = vx::resolveTextureDesc(desc, 16384);
  ASSERT_TRUE(resolved);
  EXPECT_EQ(resolved->arraySize, 1);
  EXPECT_EQ(resolved->usage, ResourceUsage::GpuRead | ResourceUsage::CpuWrite);

  // A 1D texture drops its height and depth, and usage None turns into GPU read and write.
  desc = {TextureType::Texture1D, PixelFormat::R8_UNORM, ResourceUsage::None, 4, 9, 9, 1, 1};
  resolved = vx::resolveTextureDesc(desc, 16384);
  ASSERT_TRUE(resolved);
  EXPECT_EQ(resolved->height, 1);
  EXPECT_EQ(resolved->depth, 1);
  EXPECT_EQ(resolved->usage, ResourceUsage::GpuRead | ResourceUsage::GpuWrite);
}

TEST(TextureDesc, RefusedDescriptions) {
  using vx::ResourceUsage;
  using vx::TextureType;
  const vx::TextureDesc good{TextureType::Texture2D, PixelFormat::R8G8B8A8_UNORM, ResourceUsage::GpuRead | ResourceUsage::GpuWrite,
                             4, 4, 1, 1, 1};
  // The base must pass, so that each refusal below comes from its own change.
  ASSERT_TRUE(vx::resolveTextureDesc(good, 16384));
  struct Case {
    const char* what;
    vx::TextureDesc desc;
  };
  auto with = [&](auto change) {
    vx::TextureDesc d = good;
    change(d);
    return d;
  };
  // Limits sit one step away: 16385 against 16384, and 4 mips where a 4x4 texture has 3.
  const Case cases[] = {
      {"type 0", with([](auto& d) { d.type = TextureType::None; })},
      {"type 6", with([](auto& d) { d.type = static_cast<TextureType>(6); })},
      {"zero width", with([](auto& d) { d.width = 0; })},
      {"too large", with([](auto& d) { d.width = 16385; })},
      {"too many mips", with([](auto& d) { d.mipLevels = 4; })},
      {"cube of 5", with([](auto& d) {
         d.type = TextureType::TextureCube;
         // Faces come in sixes; the 12 above resolve, 5 do not.
         d.arraySize = 5;
       })},
      {"depth format", with([](auto& d) { d.format = PixelFormat::D32_FLOAT; })},
      {"video format", with([](auto& d) { d.format = PixelFormat::NV12; })},
      {"unmapped", with([](auto& d) { d.format = PixelFormat::UNMAPPED_16BPP; })},
      {"PVRTC", with([](auto& d) { d.format = PixelFormat::PVRTC_4BPP_A; })},
      {"immutable without data", with([](auto& d) { d.usage = ResourceUsage::GpuRead; })},
      {"staging", with([](auto& d) { d.usage = ResourceUsage::CpuRead; })},
      {"dynamic with mips", with([](auto& d) {
         d.usage = ResourceUsage::CpuWrite;
         d.mipLevels = 2;
       })},
      {"dynamic array", with([](auto& d) {
         d.usage = ResourceUsage::GpuRead | ResourceUsage::CpuWrite;
         d.arraySize = 2;
       })},
  };
  for (const Case& c : cases) EXPECT_FALSE(vx::resolveTextureDesc(c.desc, 16384)) << c.what;
}

}  // namespace
