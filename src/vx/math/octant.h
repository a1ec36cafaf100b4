#pragma once
// Eight-way direction sectors.
#include <cstdint>

namespace vx {

// The 45-degree sector of an angle in radians: 0 to 7 for the sectors centred
// on 0, π/4, ..., 7π/4 (angles taken modulo 2π), and 8 for [15π/8, 2π), the
// upper half of the sector around 0. A NaN or infinite angle gives 0.
uint32_t angleToOctant(float angle);

}  // namespace vx
