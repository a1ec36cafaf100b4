#pragma once
// Textures: a description, the surfaces (one lockable buffer per mip level of
// each array slice) and the device's own texture object behind them.
#include <cstddef>
#include <cstdint>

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

  // The size set with setSize, else the description's.
  int32_t getWidth() const { return width_ >= 0 ? width_ : desc_.width; }
  int32_t getHeight() const { return height_ >= 0 ? height_ : desc_.height; }
  // Overrides the reported size (-1 reports the description's again).
  void setSize(int32_t width, int32_t height) {
    width_ = width;
    height_ = height;
  }
  const TextureDesc& getDesc() const { return desc_; }

 protected:
  int32_t width_ = -1;
  int32_t height_ = -1;
  TextureDesc desc_;
};

}  // namespace vx
