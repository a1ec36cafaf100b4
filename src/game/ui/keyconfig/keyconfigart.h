#pragma once
// The key configuration screen's pieces of the common UI atlas (menu
// texture 6), in texels of the atlas's logical size: the title plate, the
// two column headers' plates, the row plate and the scroll bar's track and
// thumb. The window plate is the choice windows' frame (uitextures.h). The
// build draws these pieces from this table. Constant data; any thread.
#include "game/ui/slicedsprite.h"
#include "game/art/spriteframe.h"

namespace Orrin::UI::keyconfigart {

inline constexpr UvRect kTitlePlate{1667.0f, 688.0f, 2000.0f, 735.0f};
inline constexpr UvRect kPadHeaderPlate{1341.0f, 331.0f, 1471.0f, 357.0f};
inline constexpr UvRect kKeyboardHeaderPlate{465.0f, 881.0f, 671.0f, 907.0f};
inline constexpr UvRect kRowPlate{568.0f, 534.0f, 843.0f, 560.0f};
inline constexpr SliceBox kScrollTrack{2034.0f, 273.0f, 2044.0f, 303.0f};
inline constexpr SliceBox kScrollThumb{1720.0f, 138.0f, 1728.0f, 162.0f};

}  // namespace Orrin::UI::keyconfigart
