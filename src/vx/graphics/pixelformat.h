#pragma once
// The framework's own numbering of texel, index and vertex-element formats.
// The numbers are stable: texture descriptions, index buffers, vertex
// declarations and engine data store them. Each has the DXGI number it stood
// for kept as data (toDXGIFormat), so the DXGI-based predicates still decide
// what a view or a render target accepts; the GL layer maps formats to GL
// itself (vx::gl::toGLFormat).
#include <cstdint>

namespace vx {

enum class PixelFormat : uint32_t {
  UNKNOWN = 0,
  R32G32B32A32_FLOAT = 1,
  R32G32B32A32_UINT = 2,
  R32G32B32A32_SINT = 3,
  R32G32B32_FLOAT = 4,
  R32G32B32_UINT = 5,
  R32G32B32_SINT = 6,
  R16G16B16A16_FLOAT = 7,
  R16G16B16A16_UINT = 8,
  R16G16B16A16_SINT = 9,
  R16G16B16A16_UNORM = 10,
  R16G16B16A16_SNORM = 11,
  R32G32_FLOAT = 12,
  R32G32_UINT = 13,
  R32G32_SINT = 14,
  R10G10B10A2_UINT = 15,
  R10G10B10A2_UNORM = 16,
  R11G11B10_FLOAT = 17,
  R8G8B8A8_UINT = 18,
  R8G8B8A8_SINT = 19,
  R8G8B8A8_UNORM = 20,
  R8G8B8A8_SNORM = 21,
  R8G8B8A8_UNORM_SRGB = 22,
  R16G16_FLOAT = 23,
  R16G16_UINT = 24,
  R16G16_SINT = 25,
  R16G16_UNORM = 26,
  R16G16_SNORM = 27,
  R32_FLOAT = 28,
  R32_UINT = 29,
  R32_SINT = 30,
  R8G8_UINT = 31,
  R8G8_SINT = 32,
  R8G8_UNORM = 33,
  R8G8_SNORM = 34,
  R16_FLOAT = 35,
  R16_UINT = 36,
  R16_SINT = 37,
  R16_UNORM = 38,
  R16_SNORM = 39,
  UNMAPPED_16BPP = 40,
  R8_UINT = 41,
  R8_SINT = 42,
  R8_UNORM = 43,
  R8_SNORM = 44,
  D32_FLOAT_S8X24_UINT = 45,
  D32_FLOAT = 46,
  D16_UNORM = 47,
  BC1_UNORM = 48,
  BC2_UNORM = 49,
  BC3_UNORM = 50,
  BC4_UNORM = 51,
  BC4_SNORM = 52,
  BC5_UNORM = 53,
  BC5_SNORM = 54,
  BC6H_UF16 = 55,
  BC6H_SF16 = 56,
  BC7_UNORM = 57,
  BC7_UNORM_SRGB = 58,
  PVRTC_2BPP_A = 59,
  PVRTC_2BPP_B = 60,
  PVRTC_4BPP_A = 61,
  PVRTC_4BPP_B = 62,
  PVRTC_2BPP_C = 63,
  PVRTC_4BPP_C = 64,
  YUY2 = 65,
  NV12 = 66,
  OPAQUE_420 = 67,
};

// One past the last numbered format.
inline constexpr uint32_t PixelFormatCount = 68;

// DXGI format numbers, kept as data. Only the values the tables use are named.
enum class DXGIFormat : uint32_t {
  UNKNOWN = 0,
  R32G32B32A32_TYPELESS = 1,
  R32G32B32A32_FLOAT = 2,
  R32G32B32A32_UINT = 3,
  R32G32B32A32_SINT = 4,
  R32G32B32_TYPELESS = 5,
  R32G32B32_FLOAT = 6,
  R32G32B32_UINT = 7,
  R32G32B32_SINT = 8,
  R16G16B16A16_TYPELESS = 9,
  R16G16B16A16_FLOAT = 10,
  R16G16B16A16_UNORM = 11,
  R16G16B16A16_UINT = 12,
  R16G16B16A16_SNORM = 13,
  R16G16B16A16_SINT = 14,
  R32G32_TYPELESS = 15,
  R32G32_FLOAT = 16,
  R32G32_UINT = 17,
  R32G32_SINT = 18,
  R32G8X24_TYPELESS = 19,
  D32_FLOAT_S8X24_UINT = 20,
  R32_FLOAT_X8X24_TYPELESS = 21,
  X32_TYPELESS_G8X24_UINT = 22,
  R10G10B10A2_TYPELESS = 23,
  R10G10B10A2_UNORM = 24,
  R10G10B10A2_UINT = 25,
  R11G11B10_FLOAT = 26,
  R8G8B8A8_TYPELESS = 27,
  R8G8B8A8_UNORM = 28,
  R8G8B8A8_UNORM_SRGB = 29,
  R8G8B8A8_UINT = 30,
  R8G8B8A8_SNORM = 31,
  R8G8B8A8_SINT = 32,
  R16G16_TYPELESS = 33,
  R16G16_FLOAT = 34,
  R16G16_UNORM = 35,
  R16G16_UINT = 36,
  R16G16_SNORM = 37,
  R16G16_SINT = 38,
  R32_TYPELESS = 39,
  D32_FLOAT = 40,
  R32_FLOAT = 41,
  R32_UINT = 42,
  R32_SINT = 43,
  R24G8_TYPELESS = 44,
  D24_UNORM_S8_UINT = 45,
  R24_UNORM_X8_TYPELESS = 46,
  X24_TYPELESS_G8_UINT = 47,
  R8G8_TYPELESS = 48,
  R8G8_UNORM = 49,
  R8G8_UINT = 50,
  R8G8_SNORM = 51,
  R8G8_SINT = 52,
  R16_TYPELESS = 53,
  R16_FLOAT = 54,
  D16_UNORM = 55,
  R16_UNORM = 56,
  R16_UINT = 57,
  R16_SNORM = 58,
  R16_SINT = 59,
  R8_TYPELESS = 60,
  R8_UNORM = 61,
  R8_UINT = 62,
  R8_SNORM = 63,
  R8_SINT = 64,
  A8_UNORM = 65,
  BC1_TYPELESS = 70,
  BC1_UNORM = 71,
  BC1_UNORM_SRGB = 72,
  BC2_TYPELESS = 73,
  BC2_UNORM = 74,
  BC2_UNORM_SRGB = 75,
  BC3_TYPELESS = 76,
  BC3_UNORM = 77,
  BC3_UNORM_SRGB = 78,
  BC4_TYPELESS = 79,
  BC4_UNORM = 80,
  BC4_SNORM = 81,
  BC5_TYPELESS = 82,
  BC5_UNORM = 83,
  BC5_SNORM = 84,
  B5G6R5_UNORM = 85,
  B5G5R5A1_UNORM = 86,
  B8G8R8A8_UNORM = 87,
  B8G8R8X8_UNORM = 88,
  B8G8R8A8_TYPELESS = 90,
  B8G8R8A8_UNORM_SRGB = 91,
  B8G8R8X8_TYPELESS = 92,
  B8G8R8X8_UNORM_SRGB = 93,
  BC6H_TYPELESS = 94,
  BC6H_UF16 = 95,
  BC6H_SF16 = 96,
  BC7_TYPELESS = 97,
  BC7_UNORM = 98,
  BC7_UNORM_SRGB = 99,
  NV12 = 103,
  OPAQUE_420 = 106,
  YUY2 = 107,
  B4G4R4A4_UNORM = 115,
};

// The DXGI form of a format; UNKNOWN for formats without one (40, 59-64, 68+).
DXGIFormat toDXGIFormat(PixelFormat format);
// The inverse for the 60 DXGI formats the table lists; UNKNOWN (0) for every
// other DXGI format, typeless ones included.
PixelFormat fromDXGIFormat(DXGIFormat format);
// Bits per pixel; the average per pixel for block formats; 0 for 0 and 68+.
uint32_t getBitsPerPixel(PixelFormat format);
// Bytes of one surface: block formats by 4x4 blocks (8 or 16 bytes each),
// PVRTC-sized formats with their minimum sizes (16x8 at 2 bits, 8x8 at 4),
// the video formats by their planes (widths and heights rounded up to even),
// every other format bits per pixel x width x height x depth / 8.
uint64_t getSurfaceSize(PixelFormat format, uint32_t width, uint32_t height, uint32_t depth);
// Bytes of one row of texels (one row of blocks for block formats) of a
// surface of the given width, as the lock of a surface reports it.
uint64_t getSurfaceRowPitch(PixelFormat format, uint32_t width);
// 48..64.
bool isCompressedFormat(PixelFormat format);
// 48..58: the BC formats, stored in 4x4 blocks.
bool isBlockCompressedFormat(PixelFormat format);
// 65..67.
bool isVideoFormat(PixelFormat format);
// 45..47.
bool isDepthFormat(PixelFormat format);

// DXGI predicates the view rules use.
bool isTypelessDXGIFormat(DXGIFormat format);
bool isThreeChannel32DXGIFormat(DXGIFormat format);
bool isDepthDXGIFormat(DXGIFormat format);

// The four DXGI formats of a depth format (45, 46, 47): the texture's
// typeless format, the depth shader view and the stencil shader view (45 only).
// UNKNOWN for any other format. The depth-stencil view format is toDXGIFormat.
DXGIFormat getDepthTextureFormat(PixelFormat format);
DXGIFormat getDepthShaderViewFormat(PixelFormat format);
DXGIFormat getStencilShaderViewFormat(PixelFormat format);

}  // namespace vx
