/*
 * Supplies window icons as RGBA8 pixels, either drawn in code or decoded from an image file.
 */
#include "vx/platform/icon.h"

#include <utility>

#include "vx/graphics/imagedecoder.h"

namespace vx {

IconImage makeProgramIcon() {
  constexpr int32_t kSize = 32;
  IconImage icon;
  icon.width = kSize;
  icon.height = kSize;
  icon.pixels.assign(static_cast<size_t>(kSize * kSize * 4), 0);
  // Squared distances from the centre (15.5, 15.5), doubled to stay in integers.
  for (int32_t y = 0; y < kSize; ++y) {
    for (int32_t x = 0; x < kSize; ++x) {
      // Doubled offsets run from -31 to 31, so the limits 30 and 18 mean radii of 15 and 9 pixels.
      // The corner (0, 0) gives 961 + 961 = 1922, above 900, and keeps the transparent fill.
      const int32_t dx = 2 * x - (kSize - 1);
      const int32_t dy = 2 * y - (kSize - 1);
      const int32_t d2 = dx * dx + dy * dy;
      uint8_t* p = &icon.pixels[static_cast<size_t>((y * kSize + x) * 4)];
      if (d2 <= 30 * 30 && d2 >= 18 * 18) {  // the ring
        p[0] = 0xE8;
        p[1] = 0xD8;
        p[2] = 0xA0;
        p[3] = 0xFF;
      } else if (d2 < 18 * 18) {  // the dark middle
        p[0] = 0x20;
        p[1] = 0x24;
        p[2] = 0x30;
        p[3] = 0xFF;
      }
    }
  }
  return icon;
}

std::optional<IconImage> decodeIcon(const void* data, size_t size) {
  std::optional<DecodedImage> image = decodeImage(data, size, kMaxIconSide);
  // Exactly one surface is accepted, so the pixels copied below are a single picture matching
  // width and height.
  if (!image || image->type != TextureType::Texture2D || image->format != PixelFormat::R8G8B8A8_UNORM ||
      image->surfaceCount() != 1) {
    return std::nullopt;
  }
  IconImage icon;
  icon.width = image->width;
  icon.height = image->height;
  icon.pixels.assign(image->pixels.begin(), image->pixels.end());
  return icon;
}

}  // namespace vx
