/*
 * Implements clamped colour arithmetic and packing into 32-bit pixels. Most operators build their
 * result through saturated, while packing goes through quantize, which does its own clamping
 * because a Color can still hold values outside 0..1.
 */
#include "vx/rendering/color.h"

#include <algorithm>
#include <cmath>

namespace vx {

namespace {

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Out-of-range components (and NaN) are clamped first so that they cannot
// spill into the neighbouring field.
uint32_t quantize(float v, float scale) {
  // NaN fails the first comparison and becomes 0; positive infinity becomes 1.
  const float c = v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;
  // Rounds to nearest, halves upwards: 0.5 at scale 255 is 127.5 and gives 128.
  return static_cast<uint32_t>(std::lround(c * scale));
}

}  // namespace

Color Color::saturated(float r, float g, float b, float a) { return {clamp01(r), clamp01(g), clamp01(b), clamp01(a)}; }

// Out-of-range input is pulled in before scaling: 300 counts as 255 and -5 as 0.
Color Color::fromBytes(int r, int g, int b, int a) {
  constexpr float k = 1.0f / 255.0f;
  return {std::clamp(r, 0, 255) * k, std::clamp(g, 0, 255) * k, std::clamp(b, 0, 255) * k,
          std::clamp(a, 0, 255) * k};
}

Color& Color::operator+=(const Color& o) { return *this = saturated(r + o.r, g + o.g, b + o.b, a + o.a); }
Color& Color::operator-=(const Color& o) { return *this = saturated(r - o.r, g - o.g, b - o.b, a - o.a); }
// Keeps results above 1, unlike the binary operator*: 2.0 times 0.9 stays 1.8 here and becomes 1
// there.
Color& Color::operator*=(const Color& o) {
  r *= o.r;
  g *= o.g;
  b *= o.b;
  a *= o.a;
  return *this;
}
// A zero divisor leaves an infinity or NaN in the component.
Color& Color::operator/=(const Color& o) {
  r /= o.r;
  g /= o.g;
  b /= o.b;
  a /= o.a;
  return *this;
}
Color& Color::operator*=(float s) { return *this = saturated(r * s, g * s, b * s, a * s); }
Color& Color::operator/=(float s) { return *this = saturated(r / s, g / s, b / s, a / s); }

Color operator+(const Color& x, const Color& y) { return Color::saturated(x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a); }
Color operator-(const Color& x, const Color& y) { return Color::saturated(x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a); }
Color operator*(const Color& x, const Color& y) { return Color::saturated(x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a); }
Color operator/(const Color& x, const Color& y) { return Color::saturated(x.r / y.r, x.g / y.g, x.b / y.b, x.a / y.a); }
Color operator*(const Color& c, float s) { return Color::saturated(c.r * s, c.g * s, c.b * s, c.a * s); }
Color operator/(const Color& c, float s) { return Color::saturated(c.r / s, c.g / s, c.b / s, c.a / s); }

// Opaque red (1, 0, 0, 1) gives 0xFF0000FF.
uint32_t Color::toRGBA8() const {
  return quantize(r, 255.0f) | quantize(g, 255.0f) << 8 | quantize(b, 255.0f) << 16 | quantize(a, 255.0f) << 24;
}

// Alpha has only four levels: 0.5 scales to 1.5 and is stored as 2. Opaque red gives 0xC00003FF.
uint32_t Color::toR10G10B10A2() const {
  return quantize(r, 1023.0f) | quantize(g, 1023.0f) << 10 | quantize(b, 1023.0f) << 20 | quantize(a, 3.0f) << 30;
}

// Rising from 0.2 to 0.8 at t 0.5 adds 0.3 and gives 0.5.
Color Color::lerp(const Color& from, const Color& to, float t) { return from + ((to - from) * t); }

}  // namespace vx
