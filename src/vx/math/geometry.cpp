/*
 * Computes the covariance of a point set, the eigenvalues and eigenvectors of a symmetric 3x3
 * matrix, and an approximate logarithm to a chosen base. The first two share one matrix layout, so
 * the output of ComputeCovariance can go straight into JacobiEigen.
 */
#include "vx/math/geometry.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace vx {

void ComputeCovariance(const Vector3* points, size_t n, float out[9]) {
  // out is left untouched here, so a caller that may pass no points must set it beforehand.
  if (!points || n == 0) return;
  Vector3 mean;
  for (size_t i = 0; i < n; ++i) mean += points[i];
  mean /= static_cast<float>(n);

  for (int i = 0; i < 9; ++i) out[i] = 0.0f;
  for (size_t k = 0; k < n; ++k) {
    const Vector3 d = points[k] - mean;
    const float v[3] = {d.x, d.y, d.z};
    // The products are summed and not divided by n: (0,0,0) and (2,0,0) give out[0] = 2.
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) out[3 * i + j] += v[i] * v[j];
  }
}

// Rotates one off-diagonal entry at a time to 0, for at most 50 sweeps. a must be symmetric. The
// eigenvalues come out unsorted, and row k of eigenvectors belongs to eigenvalue k.
void JacobiEigen(const float a[9], float eigenvalues[3], float eigenvectors[9]) {
  float m[3][3];
  float v[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  // columns are the eigenvectors
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) m[i][j] = a[3 * i + j];

  constexpr int kPairs[3][2] = {{0, 1}, {0, 2}, {1, 2}};
  for (int sweep = 0; sweep < 50; ++sweep) {
    const float off = std::fabs(m[0][1]) + std::fabs(m[0][2]) + std::fabs(m[1][2]);
    if (off == 0.0f) break;
    for (const auto& pair : kPairs) {
      const int p = pair[0], q = pair[1];
      const float apq = m[p][q];
      if (apq == 0.0f) continue;
      // After a few sweeps an entry too small to move either diagonal entry
      // is dropped, so the off-diagonal sum can reach exactly 0.
      const float g = 100.0f * std::fabs(apq);
      if (sweep > 3 && std::fabs(m[p][p]) + g == std::fabs(m[p][p]) &&
          std::fabs(m[q][q]) + g == std::fabs(m[q][q])) {
        m[p][q] = m[q][p] = 0.0f;
        continue;
      }
      const float h = m[q][q] - m[p][p];
      float t;
      if (std::fabs(h) + g == std::fabs(h)) {
        t = apq / h;
      } else {
        const float theta = 0.5f * h / apq;
        // The smaller root keeps the rotation within 45 degrees. Diagonals 2 and 2 with apq 1 give
        // theta 0 and t 1, hence eigenvalues 1 and 3.
        t = 1.0f / (std::fabs(theta) + std::sqrt(1.0f + theta * theta));
        if (theta < 0.0f) t = -t;
      }
      const float c = 1.0f / std::sqrt(1.0f + t * t);
      const float s = t * c;

      const int r = 3 - p - q;  // the third index
      const float arp = m[r][p], arq = m[r][q];
      m[r][p] = m[p][r] = c * arp - s * arq;
      m[r][q] = m[q][r] = s * arp + c * arq;
      m[p][p] -= t * apq;
      m[q][q] += t * apq;
      m[p][q] = m[q][p] = 0.0f;

      for (int k = 0; k < 3; ++k) {
        const float vkp = v[k][p], vkq = v[k][q];
        v[k][p] = c * vkp - s * vkq;
        v[k][q] = s * vkp + c * vkq;
      }
    }
  }

  for (int k = 0; k < 3; ++k) {
    eigenvalues[k] = m[k][k];
    for (int i = 0; i < 3; ++i) eigenvectors[3 * k + i] = v[i][k];
  }
}

namespace {

// ln x from the exponent E and the mantissa m in [1, 2) of x, with a quadratic
// for log2 m.
float approxLog(float x) {
  const uint32_t bits = std::bit_cast<uint32_t>(x);
  const float e = static_cast<float>((bits >> 23) & 0xFFu);
  const float m = std::bit_cast<float>((bits & 0x7FFFFFu) | 0x3F800000u);
  // The quadratic gives 1 at m = 1 and 2 at m = 2, one above log2 m, hence 128 and not the
  // exponent bias 127. The sign of x is ignored.
  return ((2.0f - m / 3.0f) * m - 2.0f / 3.0f + e - 128.0f) * 0.6931472f;
}

}  // namespace

// The logarithm of b to base a: (2, 8) gives 3. a must not be 1, where the divisor is 0.
float LogRatio(float a, float b) { return approxLog(b) / approxLog(a); }

}  // namespace vx
