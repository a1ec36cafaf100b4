#pragma once
// Four floats x, y, z, w: the row type of the matrix code and its helpers.
#include <cstddef>

#include "vx/math/vector3.h"

namespace vx {

struct alignas(16) Vector4 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  constexpr Vector4() = default;
  constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  constexpr Vector4(const Vector3& v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}

  constexpr float& operator[](size_t i) { return i == 0 ? x : i == 1 ? y : i == 2 ? z : w; }
  constexpr float operator[](size_t i) const { return i == 0 ? x : i == 1 ? y : i == 2 ? z : w; }

  constexpr Vector3 xyz() const { return {x, y, z}; }

  constexpr bool operator==(const Vector4& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }
};

// Dot product of all four components.
constexpr float dot4(const Vector4& a, const Vector4& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
// Cross product of the first three components; w is 0.
constexpr Vector4 cross3(const Vector4& a, const Vector4& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x, 0.0f};
}
// All four components divided by the four-component length: zero for a
// zero-length vector, NaN when the squared length overflows to infinity.
Vector4 normalize4(const Vector4& v);
constexpr Vector4 negate4(const Vector4& v) { return {-v.x, -v.y, -v.z, -v.w}; }
Vector4 abs4(const Vector4& v);

}  // namespace vx
