#pragma once
// The yellow of the row under the cursor in the configuration menu's lists
// (the give-up options, the options rows): 241, 254, 78 of 255. Constant
// data; any thread.
#include "vx/rendering/color.h"

inline constexpr vx::Color kMenuCursorYellow{241.0f / 255.0f, 254.0f / 255.0f, 78.0f / 255.0f, 1.0f};
