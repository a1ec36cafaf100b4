#pragma once
#include <cstddef>

namespace vx {

// `value` rounded up to a multiple of `multiple` (not 0).
constexpr size_t roundUp(size_t value, size_t multiple) { return (value + multiple - 1) / multiple * multiple; }

}  // namespace vx
