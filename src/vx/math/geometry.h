#pragma once
// Small numeric helpers for 3D point sets: covariance, symmetric eigen
// decomposition and a fast logarithm ratio.
#include <cstddef>

#include "vx/math/vector3.h"

namespace vx {

// Sums of the products of the points' coordinates about their mean into
// out[3 * i + j] (row i, column j; not divided by n). Does nothing for a null
// array or n = 0.
void ComputeCovariance(const Vector3* points, size_t n, float out[9]);

// Eigenvalues and eigenvectors of the symmetric 3x3 matrix a (row-major) by
// cyclic Jacobi rotations. Row k of eigenvectors (eigenvectors[3 * k .. 3 * k + 2])
// is the unit eigenvector of eigenvalues[k]. Stops once the off-diagonal
// entries have vanished, or after 50 sweeps.
void JacobiEigen(const float a[9], float eigenvalues[3], float eigenvectors[9]);

// ln(b) / ln(a) from a coarse logarithm read off each float's exponent and
// mantissa (a few parts in a thousand); for positive normal floats.
float LogRatio(float a, float b);

}  // namespace vx
