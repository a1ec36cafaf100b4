#pragma once
// 4x4 single-precision matrix, row-major. Points and vectors are row vectors
// multiplied on the left (v' = v × M): the translation sits in row 3 and
// transforms compose left to right (scale × rotate × translate). Projections
// are left-handed with depth mapped to [0, 1].
#include "vx/math/quaternion.h"
#include "vx/math/vector3.h"
#include "vx/math/vector4.h"

namespace vx {

struct alignas(16) Matrix {
  // m[row][column]. A default matrix is all zeros.
  float m[4][4] = {};

  constexpr Matrix() = default;
  constexpr Matrix(const Vector4& r0, const Vector4& r1, const Vector4& r2, const Vector4& r3)
      : m{{r0.x, r0.y, r0.z, r0.w}, {r1.x, r1.y, r1.z, r1.w}, {r2.x, r2.y, r2.z, r2.w}, {r3.x, r3.y, r3.z, r3.w}} {}

  constexpr Vector4 row(int i) const { return {m[i][0], m[i][1], m[i][2], m[i][3]}; }
  constexpr void setRow(int i, const Vector4& r) {
    m[i][0] = r.x;
    m[i][1] = r.y;
    m[i][2] = r.z;
    m[i][3] = r.w;
  }

  constexpr bool operator==(const Matrix& o) const {
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j)
        if (m[i][j] != o.m[i][j]) return false;
    return true;
  }

  static constexpr Matrix identity() {
    return {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  }

  static Matrix translation(float x, float y, float z);
  static Matrix scaling(float x, float y, float z);
  // Angles in radians.
  static Matrix rotationX(float angle);
  static Matrix rotationY(float angle);
  static Matrix rotationZ(float angle);
  // Roll about Z, then pitch about X, then yaw about Y.
  static Matrix rotationRollPitchYaw(float pitch, float yaw, float roll);
  // Rotation about a unit axis; the axis is used as given, not normalized.
  static Matrix rotationNormal(const Vector3& axis, float angle);
  static Matrix rotationQuaternion(const Quaternion& q);
  // Scale, then rotate, then translate.
  static Matrix affineTransformation(const Vector3& scale, const Quaternion& rotation, const Vector3& translation);
  // View matrices.
  static Matrix lookTo(const Vector3& eye, const Vector3& direction, const Vector3& up);
  static Matrix lookAt(const Vector3& eye, const Vector3& focus, const Vector3& up);
  // Projections. fovY in radians, aspect = width / height.
  static Matrix perspectiveFov(float fovY, float aspect, float nearZ, float farZ);
  static Matrix orthographicOffCenter(float left, float right, float bottom, float top, float nearZ, float farZ);

  // a × b: a point transformed by the product is transformed by a first, then by b.
  static Matrix multiply(const Matrix& a, const Matrix& b);

  // Swaps rows and columns in place.
  void transpose();
  // Adjugate over determinant. The reciprocal of the determinant is a
  // 12-bit estimate refined by one Newton-Raphson step, so the result carries
  // a few units of float rounding. A singular matrix is not detected: the
  // result is then infinite or NaN.
  Matrix inverse() const;
  float determinant() const;
  // Splits a scale-rotation-translation matrix. Scale and translation are
  // always written; the rotation only when the result is true. False when the
  // rows, once normalized, are not a rotation (shear, projection, ...).
  // A mirrored matrix gives a negative scale on its largest axis.
  bool decompose(Vector3& scale, Quaternion& rotation, Vector3& translation) const;
};

static_assert(sizeof(Matrix) == 64);

// The identity as a constant built before main, for code that needs one by
// reference (the view matrix of every view the engine's renderer writes).
inline constexpr Matrix kIdentityMatrix = Matrix::identity();

// The row vector v multiplied by m.
Vector4 transform(const Vector4& v, const Matrix& m);

}  // namespace vx
