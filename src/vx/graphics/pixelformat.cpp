/*
 * Answers size, class and DXGI questions about a PixelFormat, mostly from one constant table
 * indexed by the format's number. The table gives the DXGI form and the bits per pixel; the class
 * predicates compare number ranges instead, and the surface functions combine the two to pick a
 * layout and compute its bytes. The DXGI predicates and depth view functions use fixed lists
 * without the table. No mutable state is kept, so calls can come in any order.
 */
#include "vx/graphics/pixelformat.h"

#include <algorithm>
#include <array>

namespace vx {

namespace {

struct FormatInfo {
  DXGIFormat dxgi;
  uint32_t bitsPerPixel;
};

using D = DXGIFormat;

// Row i describes the format numbered i, so the rows must stay in enum order. Rows whose DXGI form
// is UNKNOWN still carry bit counts, which the size functions need.
constexpr std::array<FormatInfo, PixelFormatCount> kFormats = {{
    {D::UNKNOWN, 0},
    {D::R32G32B32A32_FLOAT, 128},
    {D::R32G32B32A32_UINT, 128},
    {D::R32G32B32A32_SINT, 128},
    {D::R32G32B32_FLOAT, 96},
    {D::R32G32B32_UINT, 96},
    {D::R32G32B32_SINT, 96},
    {D::R16G16B16A16_FLOAT, 64},
    {D::R16G16B16A16_UINT, 64},
    {D::R16G16B16A16_SINT, 64},
    {D::R16G16B16A16_UNORM, 64},
    {D::R16G16B16A16_SNORM, 64},
    {D::R32G32_FLOAT, 64},
    {D::R32G32_UINT, 64},
    {D::R32G32_SINT, 64},
    {D::R10G10B10A2_UINT, 32},
    {D::R10G10B10A2_UNORM, 32},
    {D::R11G11B10_FLOAT, 32},
    {D::R8G8B8A8_UINT, 32},
    {D::R8G8B8A8_SINT, 32},
    {D::R8G8B8A8_UNORM, 32},
    {D::R8G8B8A8_SNORM, 32},
    {D::R8G8B8A8_UNORM_SRGB, 32},
    {D::R16G16_FLOAT, 32},
    {D::R16G16_UINT, 32},
    {D::R16G16_SINT, 32},
    {D::R16G16_UNORM, 32},
    {D::R16G16_SNORM, 32},
    {D::R32_FLOAT, 32},
    {D::R32_UINT, 32},
    {D::R32_SINT, 32},
    {D::R8G8_UINT, 16},
    {D::R8G8_SINT, 16},
    {D::R8G8_UNORM, 16},
    {D::R8G8_SNORM, 16},
    {D::R16_FLOAT, 16},
    {D::R16_UINT, 16},
    {D::R16_SINT, 16},
    {D::R16_UNORM, 16},
    {D::R16_SNORM, 16},
    {D::UNKNOWN, 16},  // UNMAPPED_16BPP
    {D::R8_UINT, 8},
    {D::R8_SINT, 8},
    {D::R8_UNORM, 8},
    {D::R8_SNORM, 8},
    {D::D32_FLOAT_S8X24_UINT, 64},
    {D::D32_FLOAT, 32},
    {D::D16_UNORM, 16},
    {D::BC1_UNORM, 4},
    {D::BC2_UNORM, 8},
    {D::BC3_UNORM, 8},
    {D::BC4_UNORM, 4},
    {D::BC4_SNORM, 4},
    {D::BC5_UNORM, 8},
    {D::BC5_SNORM, 8},
    {D::BC6H_UF16, 8},
    {D::BC6H_SF16, 8},
    {D::BC7_UNORM, 8},
    {D::BC7_UNORM_SRGB, 8},
    {D::UNKNOWN, 2},  // PVRTC_2BPP_A
    {D::UNKNOWN, 2},  // PVRTC_2BPP_B
    {D::UNKNOWN, 4},  // PVRTC_4BPP_A
    {D::UNKNOWN, 4},  // PVRTC_4BPP_B
    {D::UNKNOWN, 2},  // PVRTC_2BPP_C
    {D::UNKNOWN, 4},  // PVRTC_4BPP_C
    {D::YUY2, 16},
    {D::NV12, 12},
    {D::OPAQUE_420, 12},
}};

constexpr uint32_t number(PixelFormat format) { return static_cast<uint32_t>(format); }

bool isPvrtcFormat(PixelFormat format) { return number(format) >= 59 && number(format) <= 64; }

// Widened before the 1 is added, so 0xFFFFFFFF becomes 2^32 instead of wrapping to 0; 5 gives 6
// and 6 stays 6.
uint64_t roundUpEven(uint32_t value) { return (uint64_t(value) + 1) & ~uint64_t(1); }

}  // namespace

DXGIFormat toDXGIFormat(PixelFormat format) {
  return number(format) < PixelFormatCount ? kFormats[number(format)].dxgi : DXGIFormat::UNKNOWN;
}

PixelFormat fromDXGIFormat(DXGIFormat format) {
  // Needed because several rows past 0 hold UNKNOWN too: the search below would otherwise answer
  // with number 40.
  if (format == DXGIFormat::UNKNOWN) return PixelFormat::UNKNOWN;
  for (uint32_t i = 1; i < PixelFormatCount; ++i) {
    if (kFormats[i].dxgi == format) return static_cast<PixelFormat>(i);
  }
  return PixelFormat::UNKNOWN;
}

uint32_t getBitsPerPixel(PixelFormat format) {
  return number(format) < PixelFormatCount ? kFormats[number(format)].bitsPerPixel : 0;
}

// These ranges rest on the enum's numbering, so renumbering a format means changing them as well.
// The compressed range is the block formats followed by the PVRTC ones, 59 to 64.
bool isCompressedFormat(PixelFormat format) { return number(format) >= 48 && number(format) <= 64; }
bool isBlockCompressedFormat(PixelFormat format) { return number(format) >= 48 && number(format) <= 58; }
bool isVideoFormat(PixelFormat format) { return number(format) >= 65 && number(format) <= 67; }
bool isDepthFormat(PixelFormat format) { return number(format) >= 45 && number(format) <= 47; }

uint64_t getSurfaceRowPitch(PixelFormat format, uint32_t width) {
  if (isBlockCompressedFormat(format)) {
    // 16 texels x bits / 8 is bits x 2: 8 bytes for BC1, 16 for BC3. A BC1 row 10 texels wide
    // takes 3 blocks, 24 bytes.
    const uint64_t blockBytes = getBitsPerPixel(format) * 2;  // 16 texels per block
    return std::max<uint64_t>(1, (uint64_t(width) + 3) / 4) * blockBytes;
  }
  if (isPvrtcFormat(format)) {
    const uint32_t bits = getBitsPerPixel(format);
    const uint64_t minWidth = bits == 2 ? 16 : 8;
    // A 2-bit surface 4 texels wide is counted as 16 wide, giving 4 bytes.
    return std::max<uint64_t>(width, minWidth) * bits / 8;
  }
  switch (format) {
    case PixelFormat::YUY2:
      return roundUpEven(width) * 2;
    case PixelFormat::NV12:
    case PixelFormat::OPAQUE_420:
      return roundUpEven(width);  // the luma plane's rows
    default:
      return (uint64_t(width) * getBitsPerPixel(format) + 7) / 8;
  }
}

uint64_t getSurfaceSize(PixelFormat format, uint32_t width, uint32_t height, uint32_t depth) {
  if (isBlockCompressedFormat(format)) {
    // A partly filled block is stored whole, and a height of 0 still counts as one row: BC1 at 5 x
    // 5 is 2 x 2 blocks, 32 bytes.
    const uint64_t rows = std::max<uint64_t>(1, (uint64_t(height) + 3) / 4);
    return getSurfaceRowPitch(format, width) * rows * depth;
  }
  if (isPvrtcFormat(format)) {
    const uint32_t bits = getBitsPerPixel(format);
    const uint64_t minWidth = bits == 2 ? 16 : 8;
    // Both sides are raised to their minimum before multiplying, so a 4 x 4 surface takes 32 bytes
    // at either bit count.
    return std::max<uint64_t>(width, minWidth) * std::max<uint64_t>(height, 8) * bits / 8 * depth;
  }
  switch (format) {
    case PixelFormat::YUY2:
      // Two neighbouring texels share their chroma, so only the width is rounded: 3 x 1 takes 8
      // bytes.
      return roundUpEven(width) * 2 * height * depth;
    case PixelFormat::NV12:
    case PixelFormat::OPAQUE_420:
      // A full-size luma plane and a half-size plane of interleaved chroma pairs.
      return (roundUpEven(width) * roundUpEven(height) * 3 / 2) * depth;
    default:
      // The cast makes the whole product 64-bit: 16384 x 16384 at 32 bits is 2^33 bits, too many
      // for uint32_t.
      return uint64_t(getBitsPerPixel(format)) * width * height * depth / 8;
  }
}

bool isTypelessDXGIFormat(DXGIFormat format) {
  // The cases are DXGIFormat numbers, not PixelFormat ones: 39 is R32_TYPELESS here.
  switch (static_cast<uint32_t>(format)) {
    case 1: case 5: case 9: case 15: case 23: case 27: case 33: case 39: case 44: case 48: case 53: case 60:
      return true;
    default:
      return false;
  }
}

bool isThreeChannel32DXGIFormat(DXGIFormat format) {
  return format == D::R32G32B32_FLOAT || format == D::R32G32B32_UINT || format == D::R32G32B32_SINT;
}

bool isDepthDXGIFormat(DXGIFormat format) {
  // D24_UNORM_S8_UINT counts as depth although no table row has it, so fromDXGIFormat gives
  // UNKNOWN for it.
  return format == D::D32_FLOAT_S8X24_UINT || format == D::D32_FLOAT || format == D::D24_UNORM_S8_UINT ||
         format == D::D16_UNORM;
}

// A typeless texture lets the same memory be bound through a depth view and read through a shader
// view.
DXGIFormat getDepthTextureFormat(PixelFormat format) {
  switch (format) {
    case PixelFormat::D32_FLOAT_S8X24_UINT: return D::R32G8X24_TYPELESS;
    case PixelFormat::D32_FLOAT: return D::R32_TYPELESS;
    case PixelFormat::D16_UNORM: return D::R16_TYPELESS;
    default: return D::UNKNOWN;
  }
}

DXGIFormat getDepthShaderViewFormat(PixelFormat format) {
  switch (format) {
    case PixelFormat::D32_FLOAT_S8X24_UINT: return D::R32_FLOAT_X8X24_TYPELESS;
    case PixelFormat::D32_FLOAT: return D::R32_FLOAT;
    case PixelFormat::D16_UNORM: return D::R16_UNORM;
    default: return D::UNKNOWN;
  }
}

DXGIFormat getStencilShaderViewFormat(PixelFormat format) {
  return format == PixelFormat::D32_FLOAT_S8X24_UINT ? D::X32_TYPELESS_G8X24_UINT : D::UNKNOWN;
}

}  // namespace vx
