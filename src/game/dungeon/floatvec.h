#pragma once
// Small vector helpers over pixel points.
#include <cmath>

#include "game/dungeon/gameobj.h"

// Below this length a vector has no direction.
inline constexpr float kFloatVecTiny = 0.00001f;

// Makes `v` a unit vector in place and returns its old length; a vector
// shorter than kFloatVecTiny stays as it is and gives 0.
inline float NormalizeVec2(FloatPoint& v) {
  const float length = std::sqrt(v.x * v.x + v.y * v.y);
  if (length < kFloatVecTiny) return 0.0f;
  v.x /= length;
  v.y /= length;
  return length;
}
