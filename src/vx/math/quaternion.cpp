/*
 * Converts a quaternion, taken to be of unit length, to an axis and angle or to Euler angles.
 */
#include "vx/math/quaternion.h"

#include <cmath>

namespace vx {

void Quaternion::toAxisAngle(Vector3& axis, float* angle) const {
  const float s = std::sqrt(1.0f - w * w);
  axis = Vector3(x, y, z) / s;
  if (angle) *angle = 2.0f * std::acos(w);
}

Vector3 Quaternion::toEuler() const {
  const float t = -2.0f * (y * z - w * x);
  // t is sin(pitch). Close to ±1, yaw and roll turn about nearly the same axis and cannot be told
  // apart.
  if (std::fabs(t) > 0.999f) {
    const float pitch = t * 1.5707964f;
    const float yaw = std::atan2(y * w - z * x, 0.5f - y * y - z * z);
    return {pitch, yaw, 0.0f};
  }
  const float pitch = std::asin(t);
  const float yaw = std::atan2(y * w + x * z, 0.5f - x * x - y * y);
  const float roll = std::atan2(x * y + z * w, 0.5f - x * x - z * z);
  return {pitch, yaw, roll};
}

}  // namespace vx
