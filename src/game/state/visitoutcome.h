#pragma once
// The visit's outcome set (scripts know it as eGameFlags): the bits a visit
// ends with, which the run's result reads too.
#include <cstdint>

namespace eGameFlags {
#define VISIT_OUTCOME(name, value) inline constexpr uint32_t name = value;
#include "game/state/visitoutcomes.def"
#undef VISIT_OUTCOME
}  // namespace eGameFlags
