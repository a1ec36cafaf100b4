#pragma once
// A built atlas of the sample content, read once: a PNG drawn at twice its
// logical size, looked at in logical pixels as the code's rectangles name them.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <array>
#include <cstddef>
#include <string>

#include "game/art/spriteframe.h"

namespace orrin::test {

class AtlasPng {
 public:
  explicit AtlasPng(const std::string& file) {
    int channels = 0;
    pixels_ = stbi_load(file.c_str(), &width_, &height_, &channels, 4);
    EXPECT_NE(pixels_, nullptr) << file;
  }
  ~AtlasPng() { stbi_image_free(pixels_); }
  AtlasPng(const AtlasPng&) = delete;
  AtlasPng& operator=(const AtlasPng&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  bool loaded() const { return pixels_ != nullptr; }
  // Alpha of the picture's own pixel (x, y), not a logical one; -1 outside.
  int texelAlpha(int x, int y) const {
    if (pixels_ == nullptr || x < 0 || y < 0 || x >= width_ || y >= height_) return -1;
    return pixels_[(size_t(y) * size_t(width_) + size_t(x)) * 4 + 3];
  }

  // R, G, B and A of the logical pixel (x, y); all -1 outside the sheet.
  std::array<int, 4> at(int x, int y) const {
    if (pixels_ == nullptr || x < 0 || y < 0 || x * 2 >= width_ || y * 2 >= height_) return {-1, -1, -1, -1};
    const stbi_uc* p = pixels_ + (size_t(y) * 2 * size_t(width_) + size_t(x) * 2) * 4;
    return {p[0], p[1], p[2], p[3]};
  }

  // Alpha at the centre of a rectangle (-1 outside the sheet).
  int alphaAt(const Orrin::UI::UvRect& r) const {
    const int x = int(r.left + r.right);
    const int y = int(r.top + r.bottom);
    if (pixels_ == nullptr || r.left < 0 || r.top < 0 || r.right * 2 > float(width_) || r.bottom * 2 > float(height_)) {
      return -1;
    }
    return pixels_[(size_t(y) * size_t(width_) + size_t(x)) * 4 + 3];
  }

 private:
  stbi_uc* pixels_ = nullptr;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace orrin::test
