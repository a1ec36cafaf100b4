#pragma once
// A colour of four floats, each meant to lie in 0..1. Arithmetic works
// component-wise and clamps its results to 0..1, except *= and /= by another
// colour.
#include <cstdint>

namespace vx {

struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 0.0f;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}

  // Each component clamped to 0..1.
  static Color saturated(float r, float g, float b, float a);
  // Each byte clamped to 0..255, then scaled by 1/255.
  static Color fromBytes(int r, int g, int b, int a);

  Color& operator+=(const Color& o);
  Color& operator-=(const Color& o);
  // Not clamped.
  Color& operator*=(const Color& o);
  Color& operator/=(const Color& o);
  Color& operator*=(float s);
  Color& operator/=(float s);

  // r | g << 8 | b << 16 | a << 24, each rounded from 0..255 (components
  // outside 0..1 count as their nearest bound).
  uint32_t toRGBA8() const;
  // r | g << 10 | b << 20 (0..1023 each) | a << 30 (0..3).
  uint32_t toR10G10B10A2() const;

  // from + (to - from) * t, each step clamped: a component that falls from
  // the start towards the target stays at the start value.
  static Color lerp(const Color& from, const Color& to, float t);

  constexpr bool operator==(const Color&) const = default;
};

Color operator+(const Color& x, const Color& y);
Color operator-(const Color& x, const Color& y);
Color operator*(const Color& x, const Color& y);
Color operator/(const Color& x, const Color& y);
Color operator*(const Color& c, float s);
Color operator/(const Color& c, float s);

}  // namespace vx
