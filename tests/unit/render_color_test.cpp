/*
 * Checks colour packing and arithmetic against exact values, using inputs that leave 0..1 to show
 * which operations clamp.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "vx/rendering/color.h"

namespace {

using vx::Color;

void expectColor(const Color& c, float r, float g, float b, float a) {
  EXPECT_FLOAT_EQ(c.r, r);
  EXPECT_FLOAT_EQ(c.g, g);
  EXPECT_FLOAT_EQ(c.b, b);
  EXPECT_FLOAT_EQ(c.a, a);
}

TEST(Color, PacksToRgba8AndR10G10B10A2) {
  EXPECT_EQ(Color(1, 0, 0, 1).toRGBA8(), 0xFF0000FFu);
  // Red sits in the lowest byte and alpha in the highest. 0.5 * 255 = 127.5 rounds up to 128, the
  // 0x80 in the green byte.
  EXPECT_EQ(Color(0, 0.5f, 1, 0).toRGBA8(), 0x00FF8000u);
  EXPECT_EQ(Color(1, 1, 1, 1).toR10G10B10A2(), 0xFFFFFFFFu);
  // Alpha has only the top two bits, so 1/3 of the maximum 3 is stored as 1.
  EXPECT_EQ(Color(0, 0, 0, 1.0f / 3.0f).toR10G10B10A2(), 1u << 30);
  // Components outside 0..1 stay inside their own field.
  EXPECT_EQ(Color(2.0f, -1.0f, 0, std::numeric_limits<float>::quiet_NaN()).toRGBA8(), 0x000000FFu);
  EXPECT_EQ(Color(0, 0, 0, 5.0f).toR10G10B10A2(), 3u << 30);
}

TEST(Color, ArithmeticClampsExceptMultiplyAndDivideByAColourInPlace) {
  expectColor(Color(0.5f, 0.5f, 0.5f, 0.5f) + Color(0.75f, 0.25f, 0, 0), 1.0f, 0.75f, 0.5f, 0.5f);
  expectColor(Color(0.5f, 0.5f, 0.5f, 0.5f) - Color(0.75f, 0.25f, 0, 0), 0.0f, 0.25f, 0.5f, 0.5f);
  expectColor(Color(0.5f, 0.5f, 0.5f, 0.5f) * 4.0f, 1, 1, 1, 1);
  expectColor(Color(0.5f, 0.5f, 0.5f, 0.5f) / 0.25f, 1, 1, 1, 1);
  expectColor(Color(0.5f, 0.5f, 0.5f, 0.5f) / Color(0.25f, 1, 1, 1), 1, 0.5f, 0.5f, 0.5f);

  Color c(0.5f, 0.5f, 0.5f, 0.5f);
  // 0.5 / 0.25 stays 2 here, while the binary operator above gave 1.
  c /= Color(0.25f, 1, 1, 1);  // not clamped
  expectColor(c, 2.0f, 0.5f, 0.5f, 0.5f);
  c *= Color(2, 2, 2, 2);
  expectColor(c, 4.0f, 1.0f, 1.0f, 1.0f);
  c *= 1.0f;  // clamped
  expectColor(c, 1, 1, 1, 1);

  expectColor(Color::saturated(-1, 0.5f, 2, 1), 0, 0.5f, 1, 1);
  expectColor(Color::fromBytes(255, 0, 300, -4), 1, 0, 1, 0);
}

TEST(Color, LerpClampsEachStep) {
  const Color white(1, 1, 1, 1), black(0, 0, 0, 1);
  expectColor(Color::lerp(white, black, 0.5f), 1, 1, 1, 1);  // (to - from) clamps to 0
  // Upwards the difference is 1, so half of it arrives: 0 + 1 * 0.5. Alpha differs by 0 and stays
  // 1.
  expectColor(Color::lerp(black, white, 0.5f), 0.5f, 0.5f, 0.5f, 1);
}

}  // namespace
