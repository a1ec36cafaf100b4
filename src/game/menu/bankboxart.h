#pragma once
// The money boxes' pieces on entry 7 of the menu texture group (the atlas
// that also holds the saving indicator and the result screen's pieces): the
// amount entry's box, the digit cursor, the transfer arrow, the purse and
// bank icons and the amounts' underline. Rectangles are texels of the
// atlas's logical size; the build draws the pieces at the same rectangles
// (content/art/recipes/ui_saving_bankbox.json through tools/menuartbuild.cpp).
// The arrow is kept at half size and drawn doubled. Constant data; any thread.
#include "game/art/menuframes.h"

namespace bankboxart {

inline constexpr MenuFrame kEntryBox{1.0f, 1031.0f, 468.0f, 1235.0f};
inline constexpr MenuFrame kArrow{470.0f, 1031.0f, 804.0f, 1095.0f};
inline constexpr MenuFrame kCursor{470.0f, 1097.0f, 496.0f, 1117.0f};
inline constexpr MenuFrame kPurse{498.0f, 1097.0f, 524.0f, 1121.0f};
inline constexpr MenuFrame kBank{526.0f, 1097.0f, 553.0f, 1120.0f};
inline constexpr MenuFrame kUnderline{470.0f, 1123.0f, 700.0f, 1128.0f};

// Where the screen draws them (1280 x 720 canvas).
inline constexpr float kArrowWidth = 667.0f;
inline constexpr float kArrowHeight = 127.0f;

}  // namespace bankboxart
