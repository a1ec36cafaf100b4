#pragma once
// The framework's pixel formats in GL terms: texture formats and vertex
// attribute formats.
#include <epoxy/gl.h>

#include <cstdint>

#include "vx/graphics/pixelformat.h"

namespace vx::gl {

struct GLFeatures;

struct GLFormat {
  GLenum internalFormat = 0;  // 0: the format has no GL form
  GLenum format = 0;          // pixel transfer format (unused for compressed formats)
  GLenum type = 0;            // pixel transfer type (unused for compressed formats)
  bool compressed = false;
  bool integer = false;  // sampled as integers (the *_INTEGER transfer formats)
  bool depth = false;
  bool stencil = false;

  bool valid() const { return internalFormat != 0; }
};

// The GL form of a format: 0 internal format for 0, 40 and 59..67 (no GL
// form), as DXGI had none or the GL layer does not carry it.
GLFormat toGLFormat(PixelFormat format);
// Whether this device can make textures of the format: a GL form, plus the
// extension a compressed format needs (S3TC, RGTC, BPTC).
bool isTextureFormatSupported(PixelFormat format, const GLFeatures& features);

// A vertex element format as glVertexAttrib(I)Pointer takes it.
struct GLVertexFormat {
  GLint components = 0;  // 0: not a vertex format
  GLenum type = 0;
  GLboolean normalized = GL_FALSE;
  bool integer = false;  // glVertexAttribIPointer

  bool valid() const { return components != 0; }
};
GLVertexFormat toGLVertexFormat(PixelFormat format);

// GL_UNSIGNED_SHORT for R16_UINT, GL_UNSIGNED_INT for R32_UINT, else 0.
GLenum toGLIndexType(PixelFormat format);

}  // namespace vx::gl
