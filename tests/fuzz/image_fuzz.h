#pragma once
// What the image fuzzers do with one input, shared with the unit test that
// replays the inputs they found: decode the bytes (and read their header
// alone) and check what came out.
// Broken invariants trap, so the fuzzer reports them.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "vx/graphics/imagedecoder.h"

namespace orrin::fuzz {

// The largest texture a device here takes.
inline constexpr int32_t kImageFuzzMaxDimension = 16384;

inline void checkImage(const std::optional<vx::DecodedImage>& image, size_t inputSize) {
  if (!image) return;
  const vx::DecodedImage& i = *image;
  if (i.width <= 0 || i.height <= 0 || i.depth <= 0 || i.mipLevels <= 0 || i.arraySize <= 0) __builtin_trap();
  if (i.width > kImageFuzzMaxDimension || i.height > kImageFuzzMaxDimension || i.depth > kImageFuzzMaxDimension) {
    __builtin_trap();
  }
  size_t total = 0;
  for (uint32_t s = 0; s < i.surfaceCount(); ++s) total += i.surfaceSize(s);
  if (total == 0 || i.pixels.size() != total) __builtin_trap();
  // Nothing decodes to more than the bytes could stand for.
  if (uint64_t(i.width) * uint64_t(i.height) > uint64_t(inputSize) * 1032 * 8) __builtin_trap();
  // A canvas offset is on the canvas and no farther in than the largest side.
  if (i.canvasOffset.x < 0 || i.canvasOffset.y < 0 || i.canvasOffset.x > kImageFuzzMaxDimension ||
      i.canvasOffset.y > kImageFuzzMaxDimension) {
    __builtin_trap();
  }
  // An opaque picture shows every one of its texels.
  if (vx::allTexelsOpaque(i)) {
    const std::optional<vx::TexelRect> visible = vx::findVisibleTexels(i);
    if (!visible || *visible != vx::TexelRect{0, 0, i.width, i.height}) __builtin_trap();
  }
  // The visible texels lie inside the picture, and the rectangle's top and
  // bottom rows each hold a texel that shows.
  if (const std::optional<vx::TexelRect> visible = vx::findVisibleTexels(i)) {
    const vx::TexelRect& v = *visible;
    if (v.empty()) return;
    if (v.left < 0 || v.top < 0 || v.right > i.width || v.bottom > i.height) __builtin_trap();
    const auto shows = [&](int32_t x, int32_t y) {
      return i.pixels.data()[(size_t(y) * size_t(i.width) + size_t(x)) * 4 + 3] != 0;
    };
    bool top = false, bottom = false;
    for (int32_t x = v.left; x < v.right; ++x) {
      top = top || shows(x, v.top);
      bottom = bottom || shows(x, v.bottom - 1);
    }
    if (!top || !bottom) __builtin_trap();
  }
}

inline void runDDS(const uint8_t* data, size_t size) {
  const std::optional<vx::DecodedImage> borrowed = vx::decodeDDS(data, size, kImageFuzzMaxDimension);
  checkImage(borrowed, size);
  // The file handed over decodes to the same image, or is refused alike.
  vx::PixelBytes file;
  file.assign(data, data + size);
  const std::optional<vx::DecodedImage> taken = vx::decodeDDS(std::move(file), kImageFuzzMaxDimension);
  if (taken.has_value() != borrowed.has_value()) __builtin_trap();
  if (taken && (taken->pixels != borrowed->pixels || taken->format != borrowed->format)) __builtin_trap();
}

inline void runImage(const uint8_t* data, size_t size) {
  const std::optional<vx::DecodedImage> image = vx::decodeImage(data, size, kImageFuzzMaxDimension);
  checkImage(image, size);
  // The header alone takes every file that decodes, as the same image
  // without its pixels, within the same limits.
  const std::optional<vx::DecodedImage> shape = vx::readImageShape(data, size, kImageFuzzMaxDimension);
  if (image && !shape) __builtin_trap();
  if (!shape) return;
  const vx::DecodedImage& s = *shape;
  if (!s.pixels.empty()) __builtin_trap();
  if (s.width <= 0 || s.height <= 0 || s.depth <= 0 || s.mipLevels <= 0 || s.arraySize <= 0) __builtin_trap();
  if (s.width > kImageFuzzMaxDimension || s.height > kImageFuzzMaxDimension || s.depth > kImageFuzzMaxDimension) {
    __builtin_trap();
  }
  if (uint64_t(s.width) * uint64_t(s.height) > uint64_t(size) * 1032 * 8) __builtin_trap();
  if (image && (!(s.textureDesc() == image->textureDesc()) || s.canvasOffset != image->canvasOffset)) {
    __builtin_trap();
  }
}

}  // namespace orrin::fuzz
