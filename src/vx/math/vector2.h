#pragma once
// Two floats x, y: a 2D point or direction.

namespace vx {

struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  // A NaN component makes two vectors unequal.
  constexpr bool operator==(const Vector2& o) const { return x == o.x && y == o.y; }
};

}  // namespace vx
