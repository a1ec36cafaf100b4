/*
 * Computes mip sizes, chain lengths and byte counts, and turns a requested texture description
 * into the one a device makes. resolveTextureDesc first normalizes the fields its type fixes, then
 * checks ranges and format, then resolves the mip count with fullMipChainLength, and last reduces
 * the usage to its kind. The functions keep no state, and a refused request yields an empty
 * result.
 */
#include "vx/graphics/texture.h"

namespace vx {

int32_t mipSize(int32_t size, int32_t level) {
  // Shifting a 32-bit value by 32 or more is undefined, and by 31 any positive size is already 0.
  if (level >= 31) return 1;
  const int32_t value = size >> level;
  // Small sides stay at 1 while larger ones still shrink: size 5 gives 5, 2, 1, then 1 again.
  return value < 1 ? 1 : value;
}

uint64_t getTextureBytes(const TextureDesc& desc, int32_t levels) {
  uint64_t bytes = 0;
  for (int32_t level = 0; level < levels; ++level) {
    bytes += getSurfaceSize(desc.format, uint32_t(mipSize(desc.width, level)), uint32_t(mipSize(desc.height, level)),
                            uint32_t(mipSize(desc.depth, level)));
  }
  // A slice count below 1 is counted as one slice.
  return bytes * uint64_t(desc.arraySize < 1 ? 1 : desc.arraySize);
}

int32_t fullMipChainLength(int32_t width, int32_t height, int32_t depth) {
  int32_t largest = width;
  if (height > largest) largest = height;
  if (depth > largest) largest = depth;
  int32_t levels = 1;
  // Counts halvings, rounding down: 5 goes to 2 and 1, so three levels.
  while (largest > 1) {
    largest >>= 1;
    ++levels;
  }
  return levels;
}

bool isTextureFormat(PixelFormat format) {
  const auto n = static_cast<uint32_t>(format);
  return (n >= 1 && n <= 39) || (n >= 41 && n <= 44) || (n >= 48 && n <= 58);
}

std::optional<TextureDesc> resolveTextureDesc(const TextureDesc& desc, int32_t maxSize) {
  TextureDesc out = desc;
  switch (desc.type) {
    case TextureType::Texture1D:
      out.height = 1;
      out.depth = 1;
      break;
    case TextureType::Texture2D:
    case TextureType::Texture2DTarget:
      out.type = TextureType::Texture2D;
      out.depth = 1;
      break;
    case TextureType::TextureCube:
      out.type = TextureType::Texture2D;
      out.depth = 1;
      // Six square faces make a cube, so 12 slices are two cubes and 8 are refused.
      if (desc.arraySize < 6 || desc.arraySize % 6 != 0 || desc.width != desc.height) return std::nullopt;
      break;
    case TextureType::Texture3D:
      out.arraySize = 1;
      break;
    default:
      return std::nullopt;
  }
  // Tested on the normalized copy: a 1D request may leave height and depth at 0.
  if (out.width < 1 || out.height < 1 || out.depth < 1 || out.arraySize < 1) return std::nullopt;
  if (out.width > maxSize || out.height > maxSize || out.depth > maxSize || out.arraySize > 2048) return std::nullopt;
  if (!isTextureFormat(out.format)) return std::nullopt;

  const int32_t fullChain = fullMipChainLength(out.width, out.height, out.depth);
  // Resolved before the range check, which then refuses negative counts too.
  if (out.mipLevels == 0) out.mipLevels = fullChain;
  if (out.mipLevels < 1 || out.mipLevels > fullChain) return std::nullopt;

  if (!canCreateResource(desc.usage, false)) return std::nullopt;
  const UsageKind kind = getUsageKind(desc.usage);
  if (kind == UsageKind::Dynamic && (out.mipLevels != 1 || out.arraySize != 1)) return std::nullopt;
  out.usage = getUsageOfKind(kind);
  return out;
}

TextureDesc renderSurfaceDesc(TextureType type, PixelFormat format, int32_t width, int32_t height) {
  TextureDesc desc;
  desc.type = type;
  desc.format = format;
  desc.usage = ResourceUsage::GpuRead | ResourceUsage::GpuWrite;
  desc.width = width;
  desc.height = height;
  desc.depth = 1;
  desc.mipLevels = 1;
  desc.arraySize = 1;
  return desc;
}

}  // namespace vx
