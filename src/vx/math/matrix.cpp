/*
 * Builds, multiplies, inverts and takes apart 4x4 matrices for row vectors. The builders write
 * their rows out directly. inverse() and determinant() both start from one set of 2x2 minors, and
 * inverse() scales the adjugate by a refined reciprocal. decompose() runs the opposite way to
 * affineTransformation(): it measures the rows, replaces the ones too short to normalize, corrects
 * a mirror and turns the remaining basis into a quaternion. No state is kept between calls.
 */
#include "vx/math/matrix.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace vx {

namespace {

// 1/d as a vector unit's reciprocal estimate gives it: about 12 significant
// bits. Infinities and zero pass through unchanged.
float reciprocalEstimate(float d) {
  const float r = 1.0f / d;
  if (!std::isfinite(r) || r == 0.0f) return r;
  // Rounds to nearest on the raw bits: 0x800 is half of the 12 low mantissa bits that the mask
  // clears. A carry out of the mantissa moves into the exponent, which still gives the correctly
  // rounded value.
  uint32_t bits = std::bit_cast<uint32_t>(r);
  bits = (bits + 0x800u) & ~0xFFFu;
  return std::bit_cast<float>(bits);
}

// The estimate refined by one Newton-Raphson step: r' = 2r - d·r².
float refinedReciprocal(float d) {
  // The step squares the relative error, so about 12 good bits become nearly the full 24 of a
  // float. For d = 0 the term 0 × infinity makes the result NaN.
  const float r = reciprocalEstimate(d);
  return 2.0f * r - d * (r * r);
}

// 2x2 minors of the upper (s) and lower (c) row pairs, shared by the
// determinant and the adjugate.
struct Minors {
  float s[6];
  float c[6];
};

// Both arrays index the column pairs in the order 01, 02, 03, 12, 13, 23, so s[i] and c[5 - i] use
// disjoint columns. The determinant and the inverse depend on this pairing.
Minors minorsOf(const float (&a)[4][4]) {
  Minors k;
  k.s[0] = a[0][0] * a[1][1] - a[1][0] * a[0][1];
  k.s[1] = a[0][0] * a[1][2] - a[1][0] * a[0][2];
  k.s[2] = a[0][0] * a[1][3] - a[1][0] * a[0][3];
  k.s[3] = a[0][1] * a[1][2] - a[1][1] * a[0][2];
  k.s[4] = a[0][1] * a[1][3] - a[1][1] * a[0][3];
  k.s[5] = a[0][2] * a[1][3] - a[1][2] * a[0][3];
  k.c[5] = a[2][2] * a[3][3] - a[3][2] * a[2][3];
  k.c[4] = a[2][1] * a[3][3] - a[3][1] * a[2][3];
  k.c[3] = a[2][1] * a[3][2] - a[3][1] * a[2][2];
  k.c[2] = a[2][0] * a[3][3] - a[3][0] * a[2][3];
  k.c[1] = a[2][0] * a[3][2] - a[3][0] * a[2][2];
  k.c[0] = a[2][0] * a[3][1] - a[3][0] * a[2][1];
  return k;
}

float determinantOf(const Minors& k) {
  // Laplace expansion along the first two rows: each upper minor times the lower minor of the
  // other two columns.
  return k.s[0] * k.c[5] - k.s[1] * k.c[4] + k.s[2] * k.c[3] + k.s[3] * k.c[2] - k.s[4] * k.c[1] +
         k.s[5] * k.c[0];
}

// Orders three values into the indices of the largest (a), middle (b) and
// smallest (c). The tie rules decide which axis takes a mirror or a rebuilt
// row, so they are kept exactly.
void rank3(float s0, float s1, float s2, int& a, int& b, int& c) {
  // Equal values rank by lower index first: (1, 1, 1) gives 0, 1, 2 and (1, 2, 2) gives 1, 2, 0.
  if (s0 < s1) {
    if (s2 > s1) {
      a = 2, b = 1, c = 0;
    } else if (s0 < s2) {
      a = 1, b = 2, c = 0;
    } else {
      a = 1, b = 0, c = 2;
    }
  } else {
    if (s0 < s2) {
      a = 2, b = 0, c = 1;
    } else if (s2 > s1) {
      a = 0, b = 2, c = 1;
    } else {
      a = 0, b = 1, c = 2;
    }
  }
}

constexpr Vector4 kAxes[3] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};

float length3(const Vector4& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// The quaternion of an orthonormal rotation, taken from the largest of
// 4x², 4y², 4z², 4w² for accuracy.
Quaternion quaternionOf(const Vector4 (&r)[3]) {
  const float r00 = r[0].x, r01 = r[0].y, r02 = r[0].z;
  const float r10 = r[1].x, r11 = r[1].y, r12 = r[1].z;
  const float r20 = r[2].x, r21 = r[2].y, r22 = r[2].z;
  Quaternion q;
  // The two tests choose a divisor whose square is at least 1, so the square root stays well away
  // from zero. In each branch the chosen component comes out positive and the others are products
  // such as 4xy divided by 4x.
  if (r22 <= 0.0f) {
    const float dif10 = r11 - r00;
    const float omr22 = 1.0f - r22;
    if (dif10 <= 0.0f) {
      const float fourXSq = omr22 - dif10;
      const float inv4x = 0.5f / std::sqrt(fourXSq);
      q = {fourXSq * inv4x, (r01 + r10) * inv4x, (r02 + r20) * inv4x, (r12 - r21) * inv4x};
    } else {
      const float fourYSq = omr22 + dif10;
      const float inv4y = 0.5f / std::sqrt(fourYSq);
      q = {(r01 + r10) * inv4y, fourYSq * inv4y, (r12 + r21) * inv4y, (r20 - r02) * inv4y};
    }
  } else {
    const float sum10 = r11 + r00;
    const float opr22 = 1.0f + r22;
    if (sum10 <= 0.0f) {
      const float fourZSq = opr22 - sum10;
      const float inv4z = 0.5f / std::sqrt(fourZSq);
      q = {(r02 + r20) * inv4z, (r12 + r21) * inv4z, fourZSq * inv4z, (r01 - r10) * inv4z};
    } else {
      // For the identity this is 2 + 2 = 4, inv4w is 0.25 and w becomes 1.
      const float fourWSq = opr22 + sum10;
      const float inv4w = 0.5f / std::sqrt(fourWSq);
      q = {(r12 - r21) * inv4w, (r20 - r02) * inv4w, (r01 - r10) * inv4w, fourWSq * inv4w};
    }
  }
  return q;
}

}  // namespace

Matrix Matrix::translation(float x, float y, float z) {
  return {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {x, y, z, 1}};
}

Matrix Matrix::scaling(float x, float y, float z) {
  return {{x, 0, 0, 0}, {0, y, 0, 0}, {0, 0, z, 0}, {0, 0, 0, 1}};
}

// A positive angle turns +Y toward +Z: at π/2 row 1 is (0, 0, 1).
Matrix Matrix::rotationX(float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  return {{1, 0, 0, 0}, {0, c, s, 0}, {0, -s, c, 0}, {0, 0, 0, 1}};
}

// A positive angle turns +Z toward +X.
Matrix Matrix::rotationY(float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  return {{c, 0, -s, 0}, {0, 1, 0, 0}, {s, 0, c, 0}, {0, 0, 0, 1}};
}

// A positive angle turns +X toward +Y.
Matrix Matrix::rotationZ(float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  return {{c, s, 0, 0}, {-s, c, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
}

// The product rotationZ(roll) × rotationX(pitch) × rotationY(yaw), multiplied out.
// Quaternion::toEuler reads the pitch back from the -sp entry, so the two must change together.
Matrix Matrix::rotationRollPitchYaw(float pitch, float yaw, float roll) {
  const float cp = std::cos(pitch), sp = std::sin(pitch);
  const float cy = std::cos(yaw), sy = std::sin(yaw);
  const float cr = std::cos(roll), sr = std::sin(roll);
  return {{cr * cy + sr * sp * sy, sr * cp, sr * sp * cy - cr * sy, 0},
          {cr * sp * sy - sr * cy, cr * cp, sr * sy + cr * sp * cy, 0},
          {cp * sy, -sp, cp * cy, 0},
          {0, 0, 0, 1}};
}

Matrix Matrix::rotationNormal(const Vector3& axis, float angle) {
  const float c = std::cos(angle), s = std::sin(angle), t = 1.0f - c;
  const float x = axis.x, y = axis.y, z = axis.z;
  return {{x * x * t + c, x * y * t + z * s, x * z * t - y * s, 0},
          {x * y * t - z * s, y * y * t + c, y * z * t + x * s, 0},
          {x * z * t + y * s, y * z * t - x * s, z * z * t + c, 0},
          {0, 0, 0, 1}};
}

// Expects a unit quaternion and does not normalize. q and -q give the same matrix, since each term
// multiplies two components.
Matrix Matrix::rotationQuaternion(const Quaternion& q) {
  const float x = q.x, y = q.y, z = q.z, w = q.w;
  return {{1 - 2 * y * y - 2 * z * z, 2 * x * y + 2 * z * w, 2 * x * z - 2 * y * w, 0},
          {2 * x * y - 2 * z * w, 1 - 2 * x * x - 2 * z * z, 2 * y * z + 2 * x * w, 0},
          {2 * x * z + 2 * y * w, 2 * y * z - 2 * x * w, 1 - 2 * x * x - 2 * y * y, 0},
          {0, 0, 0, 1}};
}

Matrix Matrix::affineTransformation(const Vector3& scale, const Quaternion& rotation, const Vector3& translation) {
  Matrix r = rotationQuaternion(rotation);
  // With row vectors, scaling before rotating multiplies whole rows of the rotation, not columns.
  const float s[3] = {scale.x, scale.y, scale.z};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 4; ++j) r.m[i][j] *= s[i];
  r.setRow(3, {translation, 1.0f});
  return r;
}

// The camera axes form the columns because the inverse of a rotation is its transpose, and row 3
// moves the eye to the origin. With eye (0, 0, -5) looking along +Z, row 3 is (0, 0, 5) and the
// world origin lands at depth 5. up must not be parallel to direction: the cross product is then
// zero and the x and y columns vanish.
Matrix Matrix::lookTo(const Vector3& eye, const Vector3& direction, const Vector3& up) {
  const Vector4 z = normalize4({direction, 0.0f});
  const Vector4 x = normalize4(cross3({up, 0.0f}, z));
  const Vector4 y = cross3(z, x);
  const Vector4 e(eye, 0.0f);
  return {{x.x, y.x, z.x, 0},
          {x.y, y.y, z.y, 0},
          {x.z, y.z, z.z, 0},
          {-dot4(x, e), -dot4(y, e), -dot4(z, e), 1}};
}

Matrix Matrix::lookAt(const Vector3& eye, const Vector3& focus, const Vector3& up) {
  return lookTo(eye, focus - eye, up);
}

Matrix Matrix::perspectiveFov(float fovY, float aspect, float nearZ, float farZ) {
  const float half = 0.5f * fovY;
  const float h = std::cos(half) / std::sin(half);
  const float w = h / aspect;
  // Column 3 copies the view depth into w for the later divide. With near 1 and far 101, q is
  // 1.01: depth 1 gives 0 / 1 = 0 and depth 101 gives 101 / 101 = 1.
  const float q = farZ / (farZ - nearZ);
  return {{w, 0, 0, 0}, {0, h, 0, 0}, {0, 0, q, 1}, {0, 0, -q * nearZ, 0}};
}

Matrix Matrix::orthographicOffCenter(float left, float right, float bottom, float top, float nearZ, float farZ) {
  const float width = right - left;
  const float height = top - bottom;
  const float depth = farZ - nearZ;
  // Maps left and right to -1 and 1, bottom and top likewise, and near and far to 0 and 1. Each
  // pair of bounds must differ, as each extent is a divisor.
  return {{2.0f / width, 0, 0, 0},
          {0, 2.0f / height, 0, 0},
          {0, 0, 1.0f / depth, 0},
          {-(left + right) / width, -(top + bottom) / height, -nearZ / depth, 1}};
}

Matrix Matrix::multiply(const Matrix& a, const Matrix& b) {
  Matrix r;
  for (int i = 0; i < 4; ++i) r.setRow(i, transform(a.row(i), b));
  return r;
}

void Matrix::transpose() {
  for (int i = 0; i < 4; ++i)
    for (int j = i + 1; j < 4; ++j) {
      const float t = m[i][j];
      m[i][j] = m[j][i];
      m[j][i] = t;
    }
}

Matrix Matrix::inverse() const {
  const auto& a = m;
  const Minors k = minorsOf(a);
  const float* s = k.s;
  const float* c = k.c;
  const float r = refinedReciprocal(determinantOf(k));

  // Columns 0 and 1 combine an upper row with the lower minors c, columns 2 and 3 a lower row with
  // the upper minors s.
  Matrix b;
  b.m[0][0] = (a[1][1] * c[5] - a[1][2] * c[4] + a[1][3] * c[3]) * r;
  b.m[0][1] = (-a[0][1] * c[5] + a[0][2] * c[4] - a[0][3] * c[3]) * r;
  b.m[0][2] = (a[3][1] * s[5] - a[3][2] * s[4] + a[3][3] * s[3]) * r;
  b.m[0][3] = (-a[2][1] * s[5] + a[2][2] * s[4] - a[2][3] * s[3]) * r;

  b.m[1][0] = (-a[1][0] * c[5] + a[1][2] * c[2] - a[1][3] * c[1]) * r;
  b.m[1][1] = (a[0][0] * c[5] - a[0][2] * c[2] + a[0][3] * c[1]) * r;
  b.m[1][2] = (-a[3][0] * s[5] + a[3][2] * s[2] - a[3][3] * s[1]) * r;
  b.m[1][3] = (a[2][0] * s[5] - a[2][2] * s[2] + a[2][3] * s[1]) * r;

  b.m[2][0] = (a[1][0] * c[4] - a[1][1] * c[2] + a[1][3] * c[0]) * r;
  b.m[2][1] = (-a[0][0] * c[4] + a[0][1] * c[2] - a[0][3] * c[0]) * r;
  b.m[2][2] = (a[3][0] * s[4] - a[3][1] * s[2] + a[3][3] * s[0]) * r;
  b.m[2][3] = (-a[2][0] * s[4] + a[2][1] * s[2] - a[2][3] * s[0]) * r;

  b.m[3][0] = (-a[1][0] * c[3] + a[1][1] * c[1] - a[1][2] * c[0]) * r;
  b.m[3][1] = (a[0][0] * c[3] - a[0][1] * c[1] + a[0][2] * c[0]) * r;
  b.m[3][2] = (-a[3][0] * s[3] + a[3][1] * s[1] - a[3][2] * s[0]) * r;
  b.m[3][3] = (a[2][0] * s[3] - a[2][1] * s[1] + a[2][2] * s[0]) * r;
  return b;
}

float Matrix::determinant() const { return determinantOf(minorsOf(m)); }

bool Matrix::decompose(Vector3& scale, Quaternion& rotation, Vector3& translation) const {
  translation = row(3).xyz();

  Vector4 rows[3] = {{row(0).xyz(), 0.0f}, {row(1).xyz(), 0.0f}, {row(2).xyz(), 0.0f}};
  // Each row is a unit rotation row times its scale, so the row's length is the scale without its
  // sign.
  float s[3] = {length3(rows[0]), length3(rows[1]), length3(rows[2])};

  int a, b, c;
  rank3(s[0], s[1], s[2], a, b, c);

  // A row this short has no reliable direction, so a replacement stands in. The reported scale
  // keeps the measured length.
  if (s[a] < 0.001f) rows[a] = kAxes[a];
  rows[a] = normalize4(rows[a]);

  if (s[b] < 0.001f) {
    // Crossing with the axis where rows[a] is smallest keeps the product far from zero. For
    // rows[a] = (0, 0, 1) that is the Y axis, giving (-1, 0, 0).
    const Vector4 absA = abs4(rows[a]);
    int aa, bb, cc;
    rank3(absA.x, absA.y, absA.z, aa, bb, cc);
    rows[b] = cross3(rows[a], kAxes[cc]);
  }
  rows[b] = normalize4(rows[b]);

  if (s[c] < 0.001f) rows[c] = cross3(rows[a], rows[b]);
  rows[c] = normalize4(rows[c]);

  const Matrix basis(rows[0], rows[1], rows[2], {0, 0, 0, 1});
  float d = basis.determinant();
  // A quaternion cannot hold a mirror. Negating one row together with its scale leaves their
  // product unchanged: scaling(-1, 2, 1) comes out as scale (1, -2, 1) with a half turn about Z.
  if (d < 0.0f) {
    s[a] = -s[a];
    rows[a] = negate4(rows[a]);
    d = -d;
  }
  scale = {s[0], s[1], s[2]};

  // Unit rows have determinant 1 only when they are mutually perpendicular. The test accepts
  // roughly 0.968 to 1.032.
  d -= 1.0f;
  if (d * d >= 0.001f) return false;
  rotation = quaternionOf(rows);
  return true;
}

// w = 1 adds the translation row and w = 0 leaves it out, as for directions. The result is not
// divided by w.
Vector4 transform(const Vector4& v, const Matrix& m) {
  Vector4 r;
  for (int j = 0; j < 4; ++j) r[j] = v.x * m.m[0][j] + v.y * m.m[1][j] + v.z * m.m[2][j] + v.w * m.m[3][j];
  return r;
}

}  // namespace vx
