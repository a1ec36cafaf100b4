#pragma once
// A rotation quaternion: vector part x, y, z and scalar part w.
#include "vx/math/vector3.h"

namespace vx {

struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  constexpr bool operator==(const Quaternion& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }

  // Rotation axis of a unit quaternion and, when asked for, its angle in
  // radians. The identity (w = ±1) has no axis: the result is then non-finite.
  void toAxisAngle(Vector3& axis, float* angle = nullptr) const;
  // (pitch, yaw, roll) in radians, the angles that Matrix::rotationRollPitchYaw
  // takes. Near a pitch of ±π/2 the roll is reported as 0 and the yaw takes it all.
  Vector3 toEuler() const;
};

}  // namespace vx
