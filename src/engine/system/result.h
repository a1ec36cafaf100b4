#pragma once
// Results of the engine layer's fallible operations: 0 for success, one
// failure code for everything else. Drawing calls have no error path.
#include <cstdint>

namespace Orrin {

using QzResult = int32_t;

inline constexpr QzResult ResultOk = 0;
// The failure code every engine operation reports (its bit pattern is the
// one the engine has always used).
inline constexpr QzResult ResultFailed = static_cast<int32_t>(0x80000008u);

}  // namespace Orrin
