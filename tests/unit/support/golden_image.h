#pragma once
// Compares the colours of RGBA pixels read back from a frame with a reference
// picture in tests/golden/ (ORRIN_UPDATE_GOLDEN=1 rewrites the reference from
// the run). The window shows no alpha, and the target's alpha is whatever the
// last blended draw left, so references are stored and compared as RGB.
// Rasterizers may differ on edge pixels: up to 1 in 200 channels may be off
// by more than 2.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "build_paths.h"

namespace orrin::test {

inline void ExpectMatchesGolden(const std::vector<uint8_t>& pixels, int width, int height, const std::string& name) {
  ASSERT_EQ(pixels.size(), size_t(width) * size_t(height) * 4);
  const std::string path = std::string(ORRIN_SOURCE_DIR) + "/tests/golden/" + name;
  std::vector<uint8_t> colours(size_t(width) * size_t(height) * 3);
  for (size_t i = 0, o = 0; i < pixels.size(); i += 4, o += 3) std::copy_n(&pixels[i], 3, &colours[o]);
  if (const char* update = std::getenv("ORRIN_UPDATE_GOLDEN"); update && *update == '1') {
    ASSERT_NE(stbi_write_png(path.c_str(), width, height, 3, colours.data(), width * 3), 0) << path;
  }
  int w = 0, h = 0, channels = 0;
  stbi_uc* reference = stbi_load(path.c_str(), &w, &h, &channels, 3);
  ASSERT_NE(reference, nullptr) << path << ": " << stbi_failure_reason()
                                << " (ORRIN_UPDATE_GOLDEN=1 writes it from this run)";
  if (w != width || h != height) {
    stbi_image_free(reference);
    FAIL() << path << " is " << w << " x " << h << ", the frame " << width << " x " << height;
  }
  int off = 0, worst = 0;
  for (size_t i = 0; i < colours.size(); ++i) {
    const int d = std::abs(static_cast<int>(colours[i]) - static_cast<int>(reference[i]));
    worst = std::max(worst, d);
    if (d > 2) ++off;
  }
  stbi_image_free(reference);
  EXPECT_LE(off, width * height * 3 / 200) << name << ": channels differing by more than 2 (worst " << worst << ")";
}

}  // namespace orrin::test
