/*
 * Normalizes four-component vectors and takes their absolute values.
 */
#include "vx/math/vector4.h"

#include <cmath>
#include <limits>

namespace vx {

Vector4 normalize4(const Vector4& v) {
  const float sq = dot4(v, v);
  if (std::isinf(sq)) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    return {nan, nan, nan, nan};
  }
  const float len = std::sqrt(sq);
  // Dividing would give NaN here; decompose() and lookTo() get a zero vector instead.
  if (len == 0.0f) return {};
  return {v.x / len, v.y / len, v.z / len, v.w / len};
}

Vector4 abs4(const Vector4& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z), std::fabs(v.w)}; }

}  // namespace vx
