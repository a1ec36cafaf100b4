/*
 * Exercises the vx math types and free functions with GoogleTest: matrix builders, products,
 * inverse and decomposition, vector operations, quaternion conversions, octants and small geometry
 * helpers. Expected values are either worked out by hand or built by a second route through the
 * library, such as a product of simpler matrices compared with a combined builder. Points pass
 * through vx::transform as row vectors, so in a product the left matrix acts first, and many
 * expectations rest on that order. Results that pass through trigonometry, roots or division are
 * mostly compared within a tolerance, while simple arithmetic is mostly compared exactly. The
 * tests share just constants and the helpers below, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "support/float_constants.h"
#include "vx/math/geometry.h"
#include "vx/math/matrix.h"
#include "vx/math/octant.h"
#include "vx/math/quaternion.h"
#include "vx/math/vector3.h"
#include "vx/math/vector4.h"

namespace {

using vx::Matrix;
using vx::Quaternion;
using vx::Vector3;
using vx::Vector4;

using orrin::test::kPi;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// The tolerance is absolute, not relative to the size of the values. A NaN component fails,
// because its difference from anything is never within the tolerance. EXPECT_NEAR does not stop
// the test, so all differing components are reported.
void expectNear(const Vector4& actual, const Vector4& expected, float tol) {
  for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], tol) << "component " << i;
}

void expectNear(const Vector3& actual, const Vector3& expected, float tol) {
  EXPECT_NEAR(actual.x, expected.x, tol);
  EXPECT_NEAR(actual.y, expected.y, tol);
  EXPECT_NEAR(actual.z, expected.z, tol);
}

void expectNear(const Matrix& actual, const Matrix& expected, float tol) {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_NEAR(actual.m[i][j], expected.m[i][j], tol) << "[" << i << "][" << j << "]";
}

// q and -q are the same rotation.
void expectSameRotation(const Quaternion& actual, const Quaternion& expected, float tol) {
  // The sign of the four-component dot product tells whether the two quaternions lie in the same
  // half of the sphere. For actual (0, 0, 0, -1) and expected (0, 0, 0, 1) the dot is -1, so
  // actual is negated and the two match.
  const float sign = actual.x * expected.x + actual.y * expected.y + actual.z * expected.z + actual.w * expected.w < 0
                         ? -1.0f
                         : 1.0f;
  EXPECT_NEAR(sign * actual.x, expected.x, tol);
  EXPECT_NEAR(sign * actual.y, expected.y, tol);
  EXPECT_NEAR(sign * actual.z, expected.z, tol);
  EXPECT_NEAR(sign * actual.w, expected.w, tol);
}

// Builds the quaternion without using the library, so it can serve as an independent reference.
// The axis must already have unit length, or the result is not a unit quaternion. The half angle
// is what makes a turn by pi about Y come out as (0, 1, 0, ~0).
Quaternion axisAngle(Vector3 axis, float angle) {
  const float s = std::sin(angle / 2);
  return {axis.x * s, axis.y * s, axis.z * s, std::cos(angle / 2)};
}

// w = 1 lets the translation row of a matrix act on the vector.
Vector4 point(float x, float y, float z) { return {x, y, z, 1.0f}; }

// ---- Builders -------------------------------------------------------------

TEST(MatrixBuilders, OrthographicMapsScreenPixelsToClipSpace) {
  // The arguments run left, right, bottom, top, near, far. Passing 720 as bottom and 0 as top
  // flips the vertical axis: y = 0 lands on clip +1 and y = 720 on -1. Depth 0 to 1 passes through
  // unchanged.
  const Matrix m = Matrix::orthographicOffCenter(0, 1280, 720, 0, 0, 1);
  expectNear(vx::transform(point(0, 0, 0), m), {-1, 1, 0, 1}, 1e-6f);
  expectNear(vx::transform(point(1280, 720, 1), m), {1, -1, 1, 1}, 1e-6f);
  expectNear(vx::transform(point(640, 360, 0.5f), m), {0, 0, 0.5f, 1}, 1e-6f);
}

TEST(MatrixBuilders, TranslationAndScalingOfPoints) {
  EXPECT_EQ(vx::transform(point(0, 0, 0), Matrix::translation(1, 2, 3)), point(1, 2, 3));
  // A direction (w = 0) is not moved.
  EXPECT_EQ(vx::transform({1, 1, 1, 0}, Matrix::translation(1, 2, 3)), Vector4(1, 1, 1, 0));
  EXPECT_EQ(vx::transform(point(1, 1, 1), Matrix::scaling(2, 3, 4)), point(2, 3, 4));
}

TEST(MatrixBuilders, AxisRotationsAreLeftHanded) {
  // A quarter turn carries each input axis onto the next one: Y to Z, Z to X, X to Y. The float
  // cosine of this angle is tiny but not exactly zero, hence the tolerance.
  const float q = kPi / 2;
  const struct {
    Matrix m;
    Vector4 in, out;
  } cases[] = {
      {Matrix::rotationX(q), {0, 1, 0, 0}, {0, 0, 1, 0}},
      {Matrix::rotationY(q), {0, 0, 1, 0}, {1, 0, 0, 0}},
      {Matrix::rotationZ(q), {1, 0, 0, 0}, {0, 1, 0, 0}},
  };
  for (const auto& c : cases) expectNear(vx::transform(c.in, c.m), c.out, 1e-6f);
}

TEST(MatrixBuilders, RollPitchYawIsRollThenPitchThenYaw) {
  const float p = 0.3f, y = -1.1f, r = 2.0f;
  // The parameters are passed as pitch, yaw, roll but act in the order roll, pitch, yaw. Three
  // nonzero angles are needed to tell the orders apart; the single-angle checks further down tie
  // each parameter to its own axis.
  const Matrix expected =
      Matrix::multiply(Matrix::multiply(Matrix::rotationZ(r), Matrix::rotationX(p)), Matrix::rotationY(y));
  expectNear(Matrix::rotationRollPitchYaw(p, y, r), expected, 1e-6f);
  expectNear(Matrix::rotationRollPitchYaw(p, 0, 0), Matrix::rotationX(p), 1e-7f);
  expectNear(Matrix::rotationRollPitchYaw(0, y, 0), Matrix::rotationY(y), 1e-7f);
  expectNear(Matrix::rotationRollPitchYaw(0, 0, r), Matrix::rotationZ(r), 1e-7f);
}

TEST(MatrixBuilders, AxisAngleQuaternionAndMatrixAgree) {
  // Dividing by the length is required here, as neither axisAngle nor rotationNormal does it for
  // the caller.
  const Vector3 axis = Vector3(1, -2, 0.5f) / Vector3(1, -2, 0.5f).length();
  const float angle = 0.8f;
  const Quaternion q = axisAngle(axis, angle);
  expectNear(Matrix::rotationNormal(axis, angle), Matrix::rotationQuaternion(q), 1e-6f);
  expectNear(Matrix::rotationNormal({1, 0, 0}, angle), Matrix::rotationX(angle), 1e-7f);
  expectNear(Matrix::rotationQuaternion(axisAngle({0, 0, 1}, angle)), Matrix::rotationZ(angle), 1e-6f);
  // The axis is not normalized for the caller.
  EXPECT_NE(Matrix::rotationNormal({2, 0, 0}, angle), Matrix::rotationX(angle));
}

TEST(MatrixBuilders, AffineTransformationIsScaleRotateTranslate) {
  const Vector3 s(2, 3, 0.5f), t(7, -1, 4);
  const Quaternion q = axisAngle({0, 1, 0}, 1.2f);
  // Scaling has to come first and translation last: in any other place the offset (7, -1, 4) would
  // itself be scaled or rotated.
  const Matrix expected = Matrix::multiply(
      Matrix::multiply(Matrix::scaling(s.x, s.y, s.z), Matrix::rotationQuaternion(q)),
      Matrix::translation(t.x, t.y, t.z));
  expectNear(Matrix::affineTransformation(s, q, t), expected, 1e-6f);
}

TEST(MatrixBuilders, LookAtPutsTheFocusStraightAhead) {
  const Vector3 eye(0, 0, -5), up(0, 1, 0);
  const Matrix view = Matrix::lookAt(eye, {0, 0, 0}, up);
  expectNear(vx::transform(point(0, 0, 0), view), point(0, 0, 5), 1e-6f);
  expectNear(vx::transform(point(1, 2, 0), view), point(1, 2, 5), 1e-6f);
  // lookTo takes a direction, here focus minus eye = (0, 0, 5). It need not have unit length: the
  // matrix equals the lookAt one, which keeps distances unscaled.
  EXPECT_EQ(view, Matrix::lookTo(eye, {0, 0, 5}, up));

  // Looking along +X from (3, 0, 0): +X is ahead, +Z to the left, so world -Z is view +X.
  const Matrix side = Matrix::lookTo({3, 0, 0}, {1, 0, 0}, up);
  // The point is one unit ahead of the eye along +X and one unit towards world -Z, which gives
  // view x = 1 and z = 1.
  expectNear(vx::transform(point(4, 0, -1), side), point(1, 0, 1), 1e-6f);
}

TEST(MatrixBuilders, PerspectiveMapsNearAndFarToDepthZeroAndOne) {
  const float nearZ = 1, farZ = 100;
  // The matrix yields homogeneous coordinates, so the checks divide by w first. Half of the 90
  // degree field has tangent 1, so at z = 1 the point y = 1 reaches 1, while x = 1 is divided by
  // the aspect 2 and reaches 0.5.
  const Matrix m = Matrix::perspectiveFov(kPi / 2, 2.0f, nearZ, farZ);
  const Vector4 n = vx::transform(point(1, 1, nearZ), m);
  const Vector4 f = vx::transform(point(0, 0, farZ), m);
  EXPECT_NEAR(n.z / n.w, 0.0f, 1e-6f);
  EXPECT_NEAR(f.z / f.w, 1.0f, 1e-6f);
  // 90 degrees vertically: y = z is the top edge; aspect 2 halves x.
  EXPECT_NEAR(n.y / n.w, 1.0f, 1e-6f);
  EXPECT_NEAR(n.x / n.w, 0.5f, 1e-6f);
}

// ---- Products, transpose, inverse, determinant ---------------------------

TEST(MatrixOps, MultiplyAppliesTheLeftMatrixFirst) {
  const Matrix t = Matrix::translation(1, 0, 0), s = Matrix::scaling(2, 2, 2);
  // Translate then scale takes x from 0 to 1 to 2. The reverse order scales the origin, which
  // stays at 0, and then moves it to 1.
  EXPECT_EQ(vx::transform(point(0, 0, 0), Matrix::multiply(t, s)), point(2, 0, 0));
  EXPECT_EQ(vx::transform(point(0, 0, 0), Matrix::multiply(s, t)), point(1, 0, 0));
  EXPECT_EQ(Matrix::multiply(Matrix::identity(), t), t);
}

TEST(MatrixOps, TransposeSwapsRowsAndColumns) {
  Matrix m;
  // Sixteen distinct values make every misplaced element visible: [1][2] holds 6 and [2][1] holds
  // 9.
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) m.m[i][j] = static_cast<float>(4 * i + j);
  Matrix t = m;
  t.transpose();
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_EQ(t.m[i][j], m.m[j][i]);
  t.transpose();
  EXPECT_EQ(t, m);
}

// An invertible matrix with no symmetry and a last column other than (0, 0, 0, 1), so code that
// assumes an affine matrix would give wrong results for it. Changing an entry also changes the
// determinant expected below.
const Matrix kGeneral{{2, 1, 0, 3}, {-1, 4, 2, 0}, {0.5f, 0, 3, 1}, {1, -2, 1, 5}};

TEST(MatrixOps, InverseOfIdentityAndOfAGeneralMatrix) {
  expectNear(Matrix::identity().inverse(), Matrix::identity(), 1e-6f);
  expectNear(Matrix::scaling(2, 4, 0.5f).inverse(), Matrix::scaling(0.5f, 0.25f, 2), 1e-6f);

  const Matrix inv = kGeneral.inverse();
  expectNear(Matrix::multiply(kGeneral, inv), Matrix::identity(), 1e-5f);
  expectNear(Matrix::multiply(inv, kGeneral), Matrix::identity(), 1e-5f);

  const Matrix affine = Matrix::affineTransformation({2, 3, 4}, axisAngle({0, 0, 1}, 0.7f), {10, -20, 5});
  expectNear(Matrix::multiply(affine, affine.inverse()), Matrix::identity(), 1e-5f);
}

TEST(MatrixOps, InverseOfASingularMatrixIsNotFinite) {
  // A default-constructed matrix is all zeros. Its inverse signals no error; the elements simply
  // come out infinite or NaN, so a caller that may hold a singular matrix has to check for itself.
  const Matrix zero;
  const Matrix inv = zero.inverse();
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_FALSE(std::isfinite(inv.m[i][j])) << i << "," << j;
}

TEST(MatrixOps, Determinant) {
  EXPECT_FLOAT_EQ(Matrix::identity().determinant(), 1.0f);
  EXPECT_FLOAT_EQ(Matrix::scaling(2, 3, 4).determinant(), 24.0f);
  EXPECT_FLOAT_EQ(Matrix().determinant(), 0.0f);
  // Expanding along the first row gives 2 * 52 + 1 * 17 - 3 * 2 = 115. Exchanging two rows must
  // flip the sign, which the swapped copy checks.
  EXPECT_FLOAT_EQ(kGeneral.determinant(), 115.0f);
  Matrix swapped = kGeneral;
  swapped.setRow(0, kGeneral.row(1));
  swapped.setRow(1, kGeneral.row(0));
  EXPECT_FLOAT_EQ(swapped.determinant(), -115.0f);
  EXPECT_NEAR(Matrix::rotationRollPitchYaw(0.4f, 1.3f, -2.2f).determinant(), 1.0f, 1e-6f);
}

// ---- Decompose --------------------------------------------------------------

TEST(MatrixDecompose, ScaleTimesTranslation) {
  const Matrix m = Matrix::multiply(Matrix::scaling(2, 2, 2), Matrix::translation(5, 0, 0));
  Vector3 s, t;
  // The filler values show that decompose really writes the quaternion; an identity left over from
  // construction would pass unnoticed.
  Quaternion q(9, 9, 9, 9);
  ASSERT_TRUE(m.decompose(s, q, t));
  EXPECT_EQ(s, Vector3(2, 2, 2));
  EXPECT_EQ(t, Vector3(5, 0, 0));
  expectSameRotation(q, Quaternion(), 1e-6f);
}

TEST(MatrixDecompose, RecomposesScaleRotationTranslation) {
  // The largest scale sits on a different axis in some cases, and two cases have equal scales. The
  // half turn about Y has w close to zero, where rounding can decide the sign of the quaternion,
  // so rotations are compared up to sign.
  const struct {
    Vector3 scale;
    Quaternion rotation;
  } cases[] = {
      {{1, 2, 3}, axisAngle({0, 0, 1}, 0.5f)},
      {{3, 1, 2}, axisAngle({1, 0, 0}, 2.9f)},
      {{0.5f, 0.5f, 4}, axisAngle(Vector3(1, 1, 1) / std::sqrt(3.0f), -2.0f)},
      {{1, 1, 1}, axisAngle({0, 1, 0}, kPi)},
  };
  for (const auto& c : cases) {
    const Vector3 t(1, -2, 3);
    const Matrix m = Matrix::affineTransformation(c.scale, c.rotation, t);
    Vector3 s, tt;
    Quaternion q;
    ASSERT_TRUE(m.decompose(s, q, tt));
    expectNear(s, c.scale, 1e-5f);
    // Zero tolerance: the translation has to come back exactly, untouched by the scale and
    // rotation work.
    expectNear(tt, t, 0.0f);
    expectSameRotation(q, c.rotation, 1e-5f);
  }
}

TEST(MatrixDecompose, MirroredMatrixNegatesTheLargestScale) {
  // A quaternion cannot express a reflection, so one scale has to turn negative when the
  // determinant is negative. For scaling(-2, 3, 1) the result is (2, -3, 1), and the remaining
  // rotation is diag(-1, -1, 1), a half turn about Z; multiplied together they give back the
  // input.
  const struct {
    Matrix m;
    Vector3 scale;
  } cases[] = {
      {Matrix::scaling(-1, 1, 1), {-1, 1, 1}},  // equal scales: row 0 ranks first
      {Matrix::scaling(1, 2, -3), {1, 2, -3}},
      {Matrix::scaling(1, -3, 2), {1, -3, 2}},
      {Matrix::scaling(-2, 3, 1), {2, -3, 1}},  // the mirror moves to the largest axis...
  };
  for (const auto& c : cases) {
    Vector3 s, t;
    Quaternion q;
    ASSERT_TRUE(c.m.decompose(s, q, t));
    EXPECT_EQ(s, c.scale);
    // ...and the rotation makes up the difference.
    expectNear(Matrix::affineTransformation(s, q, t), c.m, 1e-6f);
  }
}

TEST(MatrixDecompose, DegenerateAxesAreRebuilt) {
  // A zero scale wipes out a whole row, so that axis direction is lost and decompose has to supply
  // one. Whatever it picks is multiplied by zero when recomposing, so the test requires a unit
  // quaternion and the same matrix, not a particular rotation.
  const Matrix flat = Matrix::multiply(Matrix::scaling(2, 0, 2), Matrix::rotationY(0.6f));
  const Matrix line = Matrix::multiply(Matrix::scaling(0, 0, 5), Matrix::rotationX(-0.3f));
  for (const Matrix& m : {flat, line, Matrix::scaling(0, 0, 0)}) {
    Vector3 s, t;
    Quaternion q;
    ASSERT_TRUE(m.decompose(s, q, t));
    const float len = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    EXPECT_NEAR(len, 1.0f, 1e-6f);
    expectNear(Matrix::affineTransformation(s, q, t), m, 1e-6f);
  }
}

TEST(MatrixDecompose, ShearIsRefusedButScaleAndTranslationAreWritten) {
  Matrix shear = Matrix::translation(4, 5, 6);
  // Row 1 becomes (1, 1, 0), with length sqrt(2), and is no longer perpendicular to row 0 (1, 0,
  // 0). No scale plus rotation can produce that, so the call returns false.
  shear.m[1][0] = 1;  // y leans into x
  Vector3 s, t;
  // On refusal the quaternion keeps its earlier contents, so callers must test the return value
  // before using it. The nines make this visible.
  Quaternion q(9, 9, 9, 9);
  EXPECT_FALSE(shear.decompose(s, q, t));
  expectNear(s, {1, std::sqrt(2.0f), 1}, 1e-6f);
  EXPECT_EQ(t, Vector3(4, 5, 6));
  EXPECT_EQ(q, Quaternion(9, 9, 9, 9));
}

// ---- Four-component helpers -------------------------------------------------

TEST(Vector4Ops, NormalizeDotCrossAbsNegate) {
  expectNear(vx::normalize4({3, 0, 4, 0}), {0.6f, 0, 0.8f, 0}, 1e-7f);
  expectNear(vx::normalize4({1, 1, 1, 1}), {0.5f, 0.5f, 0.5f, 0.5f}, 1e-7f);
  // The zero vector stays zero and does not become NaN through 0 / 0.
  EXPECT_EQ(vx::normalize4({}), Vector4());
  // Plain division by an infinite length would turn the finite components into 0. The contract is
  // stricter: one infinite component makes all four NaN.
  const Vector4 huge = vx::normalize4({kInf, 1, 0, 0});
  for (size_t i = 0; i < 4; ++i) EXPECT_TRUE(std::isnan(huge[i]));

  EXPECT_EQ(vx::dot4({1, 2, 3, 4}, {5, 6, 7, 8}), 70.0f);
  // The w inputs 7 and 9 play no part, and the result has w = 0, a direction.
  EXPECT_EQ(vx::cross3({1, 0, 0, 7}, {0, 1, 0, 9}), Vector4(0, 0, 1, 0));
  EXPECT_EQ(vx::abs4({-1, 2, -0.0f, -3}), Vector4(1, 2, 0, 3));
  EXPECT_EQ(vx::negate4({-1, 2, 0, -3}), Vector4(1, -2, 0, 3));
}

// ---- Vector3 ---------------------------------------------------------------

TEST(Vector3Ops, Comparisons) {
  EXPECT_EQ(Vector3(1, 2, 3), Vector3(1, 2, 3));
  EXPECT_FALSE(Vector3(kNaN, 0, 0) == Vector3(kNaN, 0, 0));
  EXPECT_TRUE(Vector3(0, 0, 0) < Vector3(1, 1, 1));
  // Less-than requires every component to be smaller. It is not lexicographic, which would answer
  // true both here and on the next line. Since (0, 2, 0) and (1, 1, 1) are each not less than the
  // other without being equal, the operator is unsuitable for ordering std::sort or std::map.
  EXPECT_FALSE(Vector3(0, 2, 0) < Vector3(1, 1, 1));
  EXPECT_FALSE(Vector3(1, 1, 1) < Vector3(1, 2, 2));
}

TEST(Vector3Ops, Arithmetic) {
  const Vector3 a(1, 2, 3), b(4, 5, 6);
  EXPECT_EQ(a + b, Vector3(5, 7, 9));
  EXPECT_EQ(b - a, Vector3(3, 3, 3));
  EXPECT_EQ(a * b, Vector3(4, 10, 18));
  EXPECT_EQ(b / a, Vector3(4, 2.5f, 2));
  EXPECT_EQ(a * 2.0f, Vector3(2, 4, 6));
  EXPECT_EQ(a / 2.0f, Vector3(0.5f, 1, 1.5f));
  EXPECT_EQ(-a, Vector3(-1, -2, -3));
  // Traced through: (1, 2, 3), (5, 7, 9), (4, 5, 6), (4, 10, 18), (2, 5, 9), (4, 10, 18), (1, 2.5,
  // 4.5). Every step is exact in float, so equality can be used.
  Vector3 c = a;
  c += b;
  c -= a;
  c *= a;
  c /= Vector3(2, 2, 2);
  c *= 2.0f;
  c /= 4.0f;
  EXPECT_EQ(c, Vector3(1, 2.5f, 4.5f));
}

TEST(Vector3Ops, Products) {
  const Vector3 a(1, 2, 3), b(4, 5, 6);
  EXPECT_EQ(a.dot(b), 32.0f);
  EXPECT_EQ(a.cross(b), Vector3(-3, 6, -3));
  EXPECT_EQ(Vector3(1, 0, 0).cross({0, 1, 0}), Vector3(0, 0, 1));
  EXPECT_EQ(Vector3::tripleProduct({1, 0, 0}, {0, 1, 0}, {0, 0, 1}), 1.0f);
  // Swapping two of the vectors reverses the handedness and so the sign of the signed volume.
  EXPECT_EQ(Vector3::tripleProduct({0, 1, 0}, {1, 0, 0}, {0, 0, 1}), -1.0f);
  EXPECT_EQ(Vector3(0, 3, 4).length(), 5.0f);
  EXPECT_EQ(Vector3(0, 3, 4).lengthSquared(), 25.0f);
  EXPECT_EQ(Vector3(1, 1, 1).distance({1, 4, 5}), 5.0f);
  EXPECT_EQ(Vector3(1, 1, 1).distanceSquared({1, 4, 5}), 25.0f);
  EXPECT_EQ(Vector3::lerp({0, 0, 0}, {2, 4, 8}, 0.25f), Vector3(0.5f, 1, 2));
}

TEST(Vector3Ops, NormalizeEdgeCases) {
  // Vectors below a small length become zero instead of being scaled up. The cases place that
  // cutoff between 0.0005 and 0.002 without fixing it further.
  const struct {
    Vector3 in, out;
  } cases[] = {
      {{0, 0, 0.0005f}, {0, 0, 0}},  // too short: zero
      {{0, 0, 0}, {0, 0, 0}},
      {{0, 3, 4}, {0, 0.6f, 0.8f}},
      {{0, 0, 0.002f}, {0, 0, 1}},
      {{-7, 0, 0}, {-1, 0, 0}},
      {{0, 1, 0}, {0, 1, 0}},
  };
  for (const auto& c : cases) {
    Vector3 v = c.in;
    v.normalize();
    expectNear(v, c.out, 1e-7f);
  }
}

TEST(Vector3Ops, PerpendicularIsAtRightAngles) {
  // A cross product with the Y axis alone would vanish for (0, 1, 0), so vectors on and near that
  // axis are included. The result has to be nonzero and perpendicular; unit length is not asked
  // for.
  for (const Vector3& v : {Vector3(1, 0, 0), Vector3(0, 0, 1), Vector3(0, 1, 0), Vector3(0, -1, 0),
                           Vector3(0.6f, 0, 0.8f), Vector3(0.0316f, 0.9995f, 0)}) {
    const Vector3 p = v.perpendicular();
    EXPECT_NEAR(p.dot(v), 0.0f, 1e-7f);
    EXPECT_GT(p.lengthSquared(), 0.0f);
  }
  EXPECT_EQ(Vector3(1, 0, 0).perpendicular(), Vector3(0, 0, 1));
  EXPECT_EQ(Vector3(0, 1, 0).perpendicular(), Vector3(0, 0, -1));
}

TEST(Vector3Ops, ReflectAndRefract) {
  const Vector3 n(0, 1, 0);
  EXPECT_EQ(Vector3::reflect({1, -1, 0}, n), Vector3(1, 1, 0));
  // Same medium: straight through.
  expectNear(Vector3::refract({0.6f, -0.8f, 0}, n, 1.0f), {0.6f, -0.8f, 0}, 1e-6f);
  // Into a denser medium: bends towards the normal, stays a unit vector.
  const Vector3 r = Vector3::refract({0.6f, -0.8f, 0}, n, 0.5f);
  // The index ratio scales the part along the surface: 0.6 * 0.5 = 0.3, leaving y = -sqrt(1 -
  // 0.09), about -0.954. In the last case 0.8 * 1.5 = 1.2, so the root is taken of 1 - 1.44 and
  // gives NaN, which callers must be ready for.
  EXPECT_NEAR(r.x, 0.3f, 1e-6f);
  EXPECT_NEAR(r.length(), 1.0f, 1e-6f);
  EXPECT_LT(r.y, -0.8f);
  // Total internal reflection is not detected.
  EXPECT_TRUE(std::isnan(Vector3::refract({0.8f, -0.6f, 0}, n, 1.5f).y));
}

// ---- Quaternion --------------------------------------------------------------

TEST(QuaternionConversions, ToAxisAngle) {
  const Vector3 axis = Vector3(2, -1, 2) / 3.0f;
  Vector3 out;
  float angle = 0;
  axisAngle(axis, 1.25f).toAxisAngle(out, &angle);
  expectNear(out, axis, 1e-6f);
  EXPECT_NEAR(angle, 1.25f, 1e-6f);

  axisAngle({0, 0, 1}, 0.5f).toAxisAngle(out);  // the angle is optional
  expectNear(out, {0, 0, 1}, 1e-6f);

  // The identity has a zero vector part, so the axis is not finite while the angle is a valid 0.
  // Callers should look at the angle before using the axis.
  Quaternion().toAxisAngle(out, &angle);  // no axis without a rotation
  EXPECT_FALSE(std::isfinite(out.x));
  EXPECT_EQ(angle, 0.0f);
}

TEST(QuaternionConversions, EulerRoundTripThroughMatrices) {
  // Each triple is pitch, yaw, roll, with pitch inside ±pi/2 and the others inside ±pi. Outside
  // these ranges the same rotation also has another set of angles, and the round trip could return
  // that one.
  const Vector3 angles[] = {{0.3f, -1.1f, 2.0f}, {-1.2f, 3.0f, -0.4f}, {0, 0, 0}, {1.0f, 0.0f, -3.0f}};
  for (const Vector3& e : angles) {
    Vector3 s, t;
    Quaternion q;
    ASSERT_TRUE(Matrix::rotationRollPitchYaw(e.x, e.y, e.z).decompose(s, q, t));
    expectNear(q.toEuler(), e, 1e-5f);
  }
}

TEST(QuaternionConversions, EulerAtGimbalLockFoldsRollIntoYaw) {
  for (float pitch : {kPi / 2, -kPi / 2}) {
    const Matrix m = Matrix::rotationRollPitchYaw(pitch, 0.9f, 0.4f);
    Vector3 s, t;
    Quaternion q;
    ASSERT_TRUE(m.decompose(s, q, t));
    const Vector3 e = q.toEuler();
    EXPECT_NEAR(e.x, pitch, 1e-5f);
    // At pitch ±pi/2 yaw and roll turn about the same line, so roll is set to exactly 0 and yaw
    // takes up both: 0.9 - 0.4 = 0.5 looking one way, 0.9 + 0.4 = 1.3 the other.
    EXPECT_EQ(e.z, 0.0f);
    // Only yaw ∓ roll is determined; the angles still rebuild the same matrix.
    EXPECT_NEAR(e.y, pitch > 0 ? 0.5f : 1.3f, 1e-5f);
    expectNear(Matrix::rotationRollPitchYaw(e.x, e.y, e.z), m, 1e-5f);
  }
}

// ---- Octants -----------------------------------------------------------------

TEST(AngleToOctant, Sectors) {
  // Sectors are pi/4 wide and centred on multiples of pi/4, so sector 0 ends at pi/8, about
  // 0.3927, between the 0.39 and 0.4 cases. After wrapping, angles from about 5.89 up to 2 pi give
  // 8, the same direction as 0; a table indexed by the result therefore needs nine entries.
  const struct {
    float angle;
    uint32_t octant;
  } cases[] = {
      {0.0f, 0},
      {0.39f, 0},
      {0.4f, 1},
      {kPi / 4, 1},
      {kPi / 2, 2},
      {kPi, 4},
      {-kPi / 4, 7},
      {-kPi / 2, 6},
      {6.1f, 8},  // the upper half of sector 0 keeps its own number
      {2 * kPi + kPi / 2, 2},
      {-4 * kPi + kPi, 4},
      {-1e-6f, 8},
      {-1e-7f, 0},  // rounds to exactly 2π, which wraps to 0
      {1000 * kPi + 0.1f, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(vx::angleToOctant(c.angle), c.octant) << c.angle;
}

TEST(AngleToOctant, HugeAndNonFiniteAnglesStillReturn) {
  EXPECT_EQ(vx::angleToOctant(kNaN), 0u);
  EXPECT_EQ(vx::angleToOctant(kInf), 0u);
  EXPECT_EQ(vx::angleToOctant(-kInf), 0u);
  // At 3e8 neighbouring floats are 32 apart, more than a full turn, so just the range is checked.
  // Subtracting 2 pi from such a value leaves it unchanged, and a loop that reduced the angle that
  // way would never end.
  for (float a : {1e30f, -1e30f, 3e8f, std::numeric_limits<float>::max()}) EXPECT_LE(vx::angleToOctant(a), 8u) << a;
}

// ---- Geometry helpers -------------------------------------------------------

TEST(Geometry, CovarianceAboutTheMean) {
  const Vector3 pts[] = {{1, 0, 0}, {3, 0, 2}, {2, 3, 1}};
  float cov[9];
  // The mean is (2, 1, 1). The products of the deviations are summed but not divided by the point
  // count: the yy entry is 1 + 1 + 4 = 6, not 2.
  vx::ComputeCovariance(pts, 3, cov);
  // Deviations: (-1,-1,-1), (1,-1,1), (0,2,0).
  const float expected[9] = {2, 0, 2, 0, 6, 0, 2, 0, 2};
  for (int i = 0; i < 9; ++i) EXPECT_NEAR(cov[i], expected[i], 1e-6f) << i;

  // With null points or a zero count the output is not written, so a caller has to initialise it
  // if those inputs can occur.
  float untouched[9] = {7, 7, 7, 7, 7, 7, 7, 7, 7};
  vx::ComputeCovariance(nullptr, 3, untouched);
  vx::ComputeCovariance(pts, 0, untouched);
  for (float f : untouched) EXPECT_EQ(f, 7.0f);
}

TEST(Geometry, JacobiEigenDiagonalisesSymmetricMatrices) {
  const float diagonal[9] = {3, 0, 0, 0, -1, 0, 0, 0, 2};
  // Eigenvalues are 1, 3 and 3. The repeated value leaves its eigenvectors free within a plane, so
  // the loop tests A * v = value * v rather than fixed vectors.
  const float coupled[9] = {2, 1, 0, 1, 2, 0, 0, 0, 3};
  const float dense[9] = {4, -2, 1, -2, 5, 3, 1, 3, -1};
  for (const float* a : {diagonal, coupled, dense}) {
    float values[3], vectors[9];
    vx::JacobiEigen(a, values, vectors);
    float trace = 0;
    for (int k = 0; k < 3; ++k) {
      trace += values[k];
      // Eigenvector k occupies three consecutive floats starting at 3 * k and belongs to
      // values[k].
      const Vector3 v(vectors[3 * k], vectors[3 * k + 1], vectors[3 * k + 2]);
      EXPECT_NEAR(v.length(), 1.0f, 1e-5f);
      const Vector3 av(a[0] * v.x + a[1] * v.y + a[2] * v.z, a[3] * v.x + a[4] * v.y + a[5] * v.z,
                       a[6] * v.x + a[7] * v.y + a[8] * v.z);
      expectNear(av, v * values[k], 1e-4f);
    }
    // The eigenvalues must add up to the diagonal sum, 8 for the dense matrix. This catches one
    // valid pair being returned in place of another, which the per-pair checks would accept.
    EXPECT_NEAR(trace, a[0] + a[4] + a[8], 1e-4f);
  }
  float values[3], vectors[9];
  // The values keep their diagonal order 3, -1, 2 and are not sorted, so callers wanting the
  // largest have to search for it.
  vx::JacobiEigen(diagonal, values, vectors);
  EXPECT_EQ(values[0], 3.0f);
  EXPECT_EQ(values[1], -1.0f);
  EXPECT_EQ(vectors[0], 1.0f);
}

TEST(Geometry, LogRatioApproximatesTheLogarithmBase) {
  EXPECT_NEAR(vx::LogRatio(2, 8), 3.0f, 1e-6f);  // powers of two are exact
  // The base comes first. Away from powers of two the result is approximate, so the tolerance is
  // far wider than float rounding would need.
  EXPECT_NEAR(vx::LogRatio(10, 1000), 3.0f, 0.03f);
  EXPECT_NEAR(vx::LogRatio(3, 0.5f), std::log(0.5f) / std::log(3.0f), 0.01f);
  EXPECT_EQ(vx::LogRatio(2, 1), 0.0f);
}

}  // namespace
