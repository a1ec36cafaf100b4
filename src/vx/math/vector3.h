#pragma once
// Three floats x, y, z with component-wise arithmetic and the usual vector
// products.

namespace vx {

struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

  // A NaN component makes two vectors unequal.
  constexpr bool operator==(const Vector3& o) const { return x == o.x && y == o.y && z == o.z; }
  // True only when every component is smaller: not a total order.
  constexpr bool operator<(const Vector3& o) const { return x < o.x && y < o.y && z < o.z; }

  constexpr Vector3 operator-() const { return {-x, -y, -z}; }

  constexpr Vector3& operator+=(const Vector3& o) { x += o.x; y += o.y; z += o.z; return *this; }
  constexpr Vector3& operator-=(const Vector3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  constexpr Vector3& operator*=(const Vector3& o) { x *= o.x; y *= o.y; z *= o.z; return *this; }
  constexpr Vector3& operator/=(const Vector3& o) { x /= o.x; y /= o.y; z /= o.z; return *this; }
  constexpr Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  constexpr Vector3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }

  constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator*(const Vector3& o) const { return {x * o.x, y * o.y, z * o.z}; }
  constexpr Vector3 operator/(const Vector3& o) const { return {x / o.x, y / o.y, z / o.z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }

  constexpr float dot(const Vector3& o) const { return x * o.x + y * o.y + z * o.z; }
  constexpr Vector3 cross(const Vector3& o) const {
    return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x};
  }
  constexpr float lengthSquared() const { return x * x + y * y + z * z; }
  float length() const;
  constexpr float distanceSquared(const Vector3& o) const { return (*this - o).lengthSquared(); }
  float distance(const Vector3& o) const;

  // In place. A vector whose squared length is exactly 1 is left alone; one
  // shorter than 0.001 becomes the zero vector.
  void normalize();
  // Some vector at right angles to this one, which must be a unit vector.
  Vector3 perpendicular() const;

  static constexpr Vector3 lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
  // v mirrored about the plane with unit normal n.
  static constexpr Vector3 reflect(const Vector3& v, const Vector3& n) { return v - n * (2.0f * v.dot(n)); }
  // Incident i through a surface with unit normal n and index ratio eta. Total
  // internal reflection is not detected: the result is then NaN.
  static Vector3 refract(const Vector3& i, const Vector3& n, float eta);
  static constexpr float tripleProduct(const Vector3& a, const Vector3& b, const Vector3& c) {
    return a.cross(b).dot(c);
  }
};

}  // namespace vx
