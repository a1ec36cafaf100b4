#pragma once
// Textures: a description, the surfaces (one lockable buffer per mip level of
// each array slice) and the device's own texture object behind them.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "vx/graphics/pixelbytes.h"
#include "vx/graphics/pixelformat.h"
#include "vx/graphics/resource.h"
#include "vx/graphics/resourceusage.h"

namespace vx {

class SurfaceBuffer;

enum class TextureType : uint32_t {
  None = 0,
  Texture1D = 1,
  Texture2D = 2,
  Texture3D = 3,
  // A 2D array of six faces per cube, bindable as shader resource and render target.
  TextureCube = 4,
  // A 2D texture bindable as shader resource and render target.
  Texture2DTarget = 5,
};

struct TextureDesc {
  TextureType type = TextureType::None;
  PixelFormat format = PixelFormat::UNKNOWN;
  ResourceUsage usage = ResourceUsage::None;
  int32_t width = 0;
  int32_t height = 0;
  int32_t depth = 0;
  // 0 at creation asks for the whole chain down to 1x1.
  int32_t mipLevels = 0;
  int32_t arraySize = 0;

  friend bool operator==(const TextureDesc&, const TextureDesc&) = default;
};

// Mip levels of a full chain for the largest of the sizes (1 for 1x1x1).
int32_t fullMipChainLength(int32_t width, int32_t height, int32_t depth);
// A level's size: max(1, size >> level).
int32_t mipSize(int32_t size, int32_t level);
// The bytes of a texture's first `levels` mip levels over all its slices
// (every size and the array size at least 1; no levels, no bytes).
uint64_t getTextureBytes(const TextureDesc& desc, int32_t levels);

// Formats a texture can have on every device: 1..39, 41..44 and the block-
// compressed 48..58. Not UNMAPPED_16BPP, the depth formats (depth buffers
// make their own textures), PVRTC or the video formats.
bool isTextureFormat(PixelFormat format);

// The description of the texture a device makes for `desc`, as it reads back:
// type 1, 2 or 3 (cube and render-target textures read back as 2D), height
// and depth 1 where the type has none, array size 1 for volumes, the mip
// count resolved (0: the full chain), and the usage of its kind
// (resourceusage.h). Empty when the description is refused: an unknown type,
// a size below 1 or above maxSize, more mips than the full chain, a cube
// whose array size is not a multiple of 6, a format that is not a texture
// format, a staging or immutable usage (create has no initial data), or a
// dynamic texture with more than one mip level or array slice.
std::optional<TextureDesc> resolveTextureDesc(const TextureDesc& desc, int32_t maxSize);

// A one-level, one-slice texture the GPU both reads and writes: a render
// target's texture (Texture2DTarget) or a depth buffer's (Texture2D).
TextureDesc renderSurfaceDesc(TextureType type, PixelFormat format, int32_t width, int32_t height);

// A rectangle of texels: left and top inclusive, right and bottom exclusive.
struct TexelRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;

  bool empty() const { return right <= left || bottom <= top; }
  friend bool operator==(const TexelRect&, const TexelRect&) = default;
};

// Where an image's stored texels sit on its canvas: an image saved without
// its clear border (a PNG's oFFs chunk in pixels) starts this many texels in.
struct TexelOffset {
  int32_t x = 0;
  int32_t y = 0;
  friend bool operator==(const TexelOffset&, const TexelOffset&) = default;
};

class Texture : public Resource {
 public:
  explicit Texture(uint32_t id) : Resource(id, textureTypeId()) {}

  // The surface at mip + slice x mipLevels, or null when that index is not
  // below the number of surfaces. Not owned by the caller.
  virtual SurfaceBuffer* getSurface(uint32_t mipLevel, uint32_t arraySlice) = 0;
  // Creates an empty device texture from the description. False (and the
  // texture unchanged) for a type, format, size or usage the device refuses.
  virtual bool create(const TextureDesc& desc) = 0;
  // Decodes a whole image file (DDS, then PNG, TGA, JPEG, BMP, GIF) into an
  // immutable texture (usage GpuRead). False, and the texture unchanged, when
  // nothing decodes it or the device refuses it.
  virtual bool loadFromMemory(const void* data, size_t size) = 0;
  // As loadFromMemory, taking the file's bytes over: a device may keep a
  // DDS file's texels as they lie instead of copying them. By default the
  // bytes are only read.
  virtual bool loadFromMemory(PixelBytes&& file) { return loadFromMemory(file.data(), file.size()); }

  // The size set with setSize, else the description's.
  int32_t getWidth() const { return width_ >= 0 ? width_ : desc_.width; }
  int32_t getHeight() const { return height_ >= 0 ? height_ : desc_.height; }
  // Overrides the reported size (-1 reports the description's again).
  void setSize(int32_t width, int32_t height) {
    width_ = width;
    height_ = height;
  }
  const TextureDesc& getDesc() const { return desc_; }
  // The texels whose alpha is not 0, in the description's pixels, where the
  // decoded pixels told (an RGBA8 image of one surface); empty otherwise, and
  // then any texel may show. A drawer may leave out what lies outside: with
  // alpha blending such texels change nothing.
  const std::optional<TexelRect>& getVisibleTexels() const { return visibleTexels_; }
  void setVisibleTexels(std::optional<TexelRect> texels) { visibleTexels_ = texels; }
  // True where the decoded pixels told that every texel has alpha 255: drawn
  // with alpha blending at full colour alpha, the picture hides what lies under it.
  bool isOpaque() const { return opaque_; }
  void setOpaque(bool opaque) { opaque_ = opaque; }
  // Where texel (0, 0) sits on the picture's canvas, in the description's
  // pixels: a drawer that places the picture by its canvas shifts its source
  // by this and leaves out the canvas outside the stored texels, which is clear.
  const TexelOffset& getCanvasOffset() const { return canvasOffset_; }
  void setCanvasOffset(TexelOffset offset) { canvasOffset_ = offset; }

 protected:
  int32_t width_ = -1;
  int32_t height_ = -1;
  TextureDesc desc_;
  std::optional<TexelRect> visibleTexels_;
  TexelOffset canvasOffset_;
  bool opaque_ = false;
};

}  // namespace vx
