/*
 * Translates pixel formats into the enums GL wants for textures, vertex attributes and indices.
 * Two constant tables are indexed directly by the numeric value of PixelFormat, and the lookup
 * functions copy one row into a result struct. A format without a GL form yields zeros instead of
 * an error, so callers test valid() or compare with 0 before they pass anything to GL. Texture
 * support also depends on the device: the table says whether a format can be expressed, the
 * feature flags whether a compressed one can be used.
 */
#include "platform/gl/glformats.h"

#include <array>

#include "platform/gl/glgraphicsdevice.h"
#include "vx/graphics/texture.h"

namespace vx::gl {

namespace {

// One row of the texture table. A zero internalFormat marks a format with no GL form; a zero
// format and type beside a real internalFormat marks a compressed format, whose data GL takes as
// whole blocks without a transfer format.
struct Entry {
  GLenum internalFormat, format, type;
  bool integer;
};

constexpr Entry kNone = {0, 0, 0, false};

// The position of a row is its PixelFormat value, so rows must keep the order of the enum. For
// example, row 20 is GL_RGBA8, row 40 is empty and row 48 is the first compressed format. Too many
// rows fail to compile, but a forgotten row does not: later rows move down by one and the array
// ends in a zeroed entry, which reads as "no GL form".
constexpr std::array<Entry, PixelFormatCount> kTextureFormats = {{
    kNone,
    {GL_RGBA32F, GL_RGBA, GL_FLOAT, false},
    {GL_RGBA32UI, GL_RGBA_INTEGER, GL_UNSIGNED_INT, true},
    {GL_RGBA32I, GL_RGBA_INTEGER, GL_INT, true},
    {GL_RGB32F, GL_RGB, GL_FLOAT, false},
    {GL_RGB32UI, GL_RGB_INTEGER, GL_UNSIGNED_INT, true},
    {GL_RGB32I, GL_RGB_INTEGER, GL_INT, true},
    {GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT, false},
    {GL_RGBA16UI, GL_RGBA_INTEGER, GL_UNSIGNED_SHORT, true},
    {GL_RGBA16I, GL_RGBA_INTEGER, GL_SHORT, true},
    {GL_RGBA16, GL_RGBA, GL_UNSIGNED_SHORT, false},
    {GL_RGBA16_SNORM, GL_RGBA, GL_SHORT, false},
    {GL_RG32F, GL_RG, GL_FLOAT, false},
    {GL_RG32UI, GL_RG_INTEGER, GL_UNSIGNED_INT, true},
    {GL_RG32I, GL_RG_INTEGER, GL_INT, true},
    {GL_RGB10_A2UI, GL_RGBA_INTEGER, GL_UNSIGNED_INT_2_10_10_10_REV, true},
    {GL_RGB10_A2, GL_RGBA, GL_UNSIGNED_INT_2_10_10_10_REV, false},
    {GL_R11F_G11F_B10F, GL_RGB, GL_UNSIGNED_INT_10F_11F_11F_REV, false},
    {GL_RGBA8UI, GL_RGBA_INTEGER, GL_UNSIGNED_BYTE, true},
    {GL_RGBA8I, GL_RGBA_INTEGER, GL_BYTE, true},
    {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, false},
    {GL_RGBA8_SNORM, GL_RGBA, GL_BYTE, false},
    {GL_SRGB8_ALPHA8, GL_RGBA, GL_UNSIGNED_BYTE, false},
    {GL_RG16F, GL_RG, GL_HALF_FLOAT, false},
    {GL_RG16UI, GL_RG_INTEGER, GL_UNSIGNED_SHORT, true},
    {GL_RG16I, GL_RG_INTEGER, GL_SHORT, true},
    {GL_RG16, GL_RG, GL_UNSIGNED_SHORT, false},
    {GL_RG16_SNORM, GL_RG, GL_SHORT, false},
    {GL_R32F, GL_RED, GL_FLOAT, false},
    {GL_R32UI, GL_RED_INTEGER, GL_UNSIGNED_INT, true},
    {GL_R32I, GL_RED_INTEGER, GL_INT, true},
    {GL_RG8UI, GL_RG_INTEGER, GL_UNSIGNED_BYTE, true},
    {GL_RG8I, GL_RG_INTEGER, GL_BYTE, true},
    {GL_RG8, GL_RG, GL_UNSIGNED_BYTE, false},
    {GL_RG8_SNORM, GL_RG, GL_BYTE, false},
    {GL_R16F, GL_RED, GL_HALF_FLOAT, false},
    {GL_R16UI, GL_RED_INTEGER, GL_UNSIGNED_SHORT, true},
    {GL_R16I, GL_RED_INTEGER, GL_SHORT, true},
    {GL_R16, GL_RED, GL_UNSIGNED_SHORT, false},
    {GL_R16_SNORM, GL_RED, GL_SHORT, false},
    kNone,  // UNMAPPED_16BPP
    {GL_R8UI, GL_RED_INTEGER, GL_UNSIGNED_BYTE, true},
    {GL_R8I, GL_RED_INTEGER, GL_BYTE, true},
    {GL_R8, GL_RED, GL_UNSIGNED_BYTE, false},
    {GL_R8_SNORM, GL_RED, GL_BYTE, false},
    {GL_DEPTH32F_STENCIL8, GL_DEPTH_STENCIL, GL_FLOAT_32_UNSIGNED_INT_24_8_REV, false},
    {GL_DEPTH_COMPONENT32F, GL_DEPTH_COMPONENT, GL_FLOAT, false},
    {GL_DEPTH_COMPONENT16, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, false},
    {GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, 0, 0, false},
    {GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, 0, 0, false},
    {GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 0, 0, false},
    {GL_COMPRESSED_RED_RGTC1, 0, 0, false},
    {GL_COMPRESSED_SIGNED_RED_RGTC1, 0, 0, false},
    {GL_COMPRESSED_RG_RGTC2, 0, 0, false},
    {GL_COMPRESSED_SIGNED_RG_RGTC2, 0, 0, false},
    {GL_COMPRESSED_RGB_BPTC_UNSIGNED_FLOAT, 0, 0, false},
    {GL_COMPRESSED_RGB_BPTC_SIGNED_FLOAT, 0, 0, false},
    {GL_COMPRESSED_RGBA_BPTC_UNORM, 0, 0, false},
    {GL_COMPRESSED_SRGB_ALPHA_BPTC_UNORM, 0, 0, false},
    kNone, kNone, kNone, kNone, kNone, kNone,  // PVRTC
    kNone, kNone, kNone,                       // YUY2, NV12, OPAQUE_420
}};

// One row of the vertex table. With integer set, the shader receives whole numbers; with
// normalized set, integers are scaled to floats. An unsigned byte of 255 thus arrives as 255 in
// the first case and as 1.0 in the second. No row sets both.
struct VertexEntry {
  GLint components;
  GLenum type;
  bool normalized, integer;
};

constexpr VertexEntry kNoVertex = {0, 0, false, false};

// Indexed by PixelFormat value like the texture table, but it stops at 44, before the depth and
// compressed formats. The empty rows in between hold the positions of the rows after them.
constexpr std::array<VertexEntry, 45> kVertexFormats = {{
    kNoVertex,
    {4, GL_FLOAT, false, false},
    {4, GL_UNSIGNED_INT, false, true},
    {4, GL_INT, false, true},
    {3, GL_FLOAT, false, false},
    {3, GL_UNSIGNED_INT, false, true},
    {3, GL_INT, false, true},
    {4, GL_HALF_FLOAT, false, false},
    {4, GL_UNSIGNED_SHORT, false, true},
    {4, GL_SHORT, false, true},
    {4, GL_UNSIGNED_SHORT, true, false},
    {4, GL_SHORT, true, false},
    {2, GL_FLOAT, false, false},
    {2, GL_UNSIGNED_INT, false, true},
    {2, GL_INT, false, true},
    kNoVertex,  // R10G10B10A2_UINT: no packed integer attributes in GL
    {4, GL_UNSIGNED_INT_2_10_10_10_REV, true, false},
    kNoVertex,  // R11G11B10_FLOAT
    {4, GL_UNSIGNED_BYTE, false, true},
    {4, GL_BYTE, false, true},
    {4, GL_UNSIGNED_BYTE, true, false},
    {4, GL_BYTE, true, false},
    kNoVertex,  // R8G8B8A8_UNORM_SRGB
    {2, GL_HALF_FLOAT, false, false},
    {2, GL_UNSIGNED_SHORT, false, true},
    {2, GL_SHORT, false, true},
    {2, GL_UNSIGNED_SHORT, true, false},
    {2, GL_SHORT, true, false},
    {1, GL_FLOAT, false, false},
    {1, GL_UNSIGNED_INT, false, true},
    {1, GL_INT, false, true},
    {2, GL_UNSIGNED_BYTE, false, true},
    {2, GL_BYTE, false, true},
    {2, GL_UNSIGNED_BYTE, true, false},
    {2, GL_BYTE, true, false},
    {1, GL_HALF_FLOAT, false, false},
    {1, GL_UNSIGNED_SHORT, false, true},
    {1, GL_SHORT, false, true},
    {1, GL_UNSIGNED_SHORT, true, false},
    {1, GL_SHORT, true, false},
    kNoVertex,  // UNMAPPED_16BPP
    {1, GL_UNSIGNED_BYTE, false, true},
    {1, GL_BYTE, false, true},
    {1, GL_UNSIGNED_BYTE, true, false},
    {1, GL_BYTE, true, false},
}};

}  // namespace

// An out-of-range value returns the default, invalid result. The compressed and depth flags are
// worked out from the format itself and not from the table, so they can't stand in for a valid()
// check.
GLFormat toGLFormat(PixelFormat format) {
  const auto n = static_cast<uint32_t>(format);
  GLFormat out;
  if (n >= PixelFormatCount) return out;
  const Entry& e = kTextureFormats[n];
  out.internalFormat = e.internalFormat;
  out.format = e.format;
  out.type = e.type;
  out.integer = e.integer;
  out.compressed = isBlockCompressedFormat(format);
  out.depth = isDepthFormat(format);
  out.stencil = format == PixelFormat::D32_FLOAT_S8X24_UINT;
  return out;
}

bool isTextureFormatSupported(PixelFormat format, const GLFeatures& features) {
  // Formats without a GL form are turned away first; otherwise the default case would report them
  // as supported.
  if (!isTextureFormat(format) || !toGLFormat(format).valid()) return false;
  switch (format) {
    case PixelFormat::BC1_UNORM:
    case PixelFormat::BC2_UNORM:
    case PixelFormat::BC3_UNORM:
      return features.s3tc;
    case PixelFormat::BC4_UNORM:
    case PixelFormat::BC4_SNORM:
    case PixelFormat::BC5_UNORM:
    case PixelFormat::BC5_SNORM:
      return features.rgtc;
    case PixelFormat::BC6H_UF16:
    case PixelFormat::BC6H_SF16:
    case PixelFormat::BC7_UNORM:
    case PixelFormat::BC7_UNORM_SRGB:
      return features.bptc;
    default:
      return true;
  }
}

GLVertexFormat toGLVertexFormat(PixelFormat format) {
  const auto n = static_cast<uint32_t>(format);
  GLVertexFormat out;
  // Values from 45 up, such as the depth formats, have no row and come back with 0 components,
  // which valid() rejects.
  if (n >= kVertexFormats.size()) return out;
  const VertexEntry& e = kVertexFormats[n];
  out.components = e.components;
  out.type = e.type;
  out.normalized = e.normalized ? GL_TRUE : GL_FALSE;
  out.integer = e.integer;
  return out;
}

// The draw code relies on the 0: applyVertexInput refuses an index buffer whose format gives it,
// so an indexed draw that gets past prepareDraw has a usable type.
GLenum toGLIndexType(PixelFormat format) {
  switch (format) {
    case PixelFormat::R16_UINT: return GL_UNSIGNED_SHORT;
    case PixelFormat::R32_UINT: return GL_UNSIGNED_INT;
    default: return 0;
  }
}

}  // namespace vx::gl
