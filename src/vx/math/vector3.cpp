/*
 * Holds the Vector3 operations that need a square root or an absolute value.
 */
#include "vx/math/vector3.h"

#include <cmath>

namespace vx {

float Vector3::length() const { return std::sqrt(lengthSquared()); }

float Vector3::distance(const Vector3& o) const { return (*this - o).length(); }

void Vector3::normalize() {
  const float sq = lengthSquared();
  if (sq == 1.0f) return;
  const float len = std::sqrt(sq);
  if (len < 0.001f) {
    *this = Vector3();
    return;
  }
  *this *= 1.0f / len;
}

Vector3 Vector3::perpendicular() const {
  // A unit vector with |y| below 0.999 has a nonzero x or z, so this result cannot vanish; near ±Y
  // the other form cannot.
  if (std::fabs(y) < 0.999f) return {-z, 0.0f, x};
  return {0.0f, z, -y};
}

Vector3 Vector3::refract(const Vector3& i, const Vector3& n, float eta) {
  const float ni = n.dot(i);
  const float k = std::sqrt(1.0f - eta * eta * (1.0f - ni * ni));
  return i * eta - n * (eta * ni + k);
}

}  // namespace vx
