#pragma once
// Where the UI's pictures are: the textures of the menu texture group and the
// pieces of the common UI atlas (texture 6) that the frames, bars and
// windows cut out, in texels of the atlas's logical size. The sample atlas is
// drawn to these rectangles.
#include <cstdint>

#include "game/ui/slicedsprite.h"

namespace Orrin::UI {

inline constexpr int32_t kMenuTextureGroup = 13;
inline constexpr int32_t kCommonUiTexture = 6;
// The common UI atlas's logical size. Below row 1072 lie the pieces whose
// places are this atlas's own choice, clear of the rectangles the screens
// are given.
inline constexpr int32_t kCommonAtlasWidth = 2048;
inline constexpr int32_t kCommonAtlasHeight = 1360;
// The number labels' digit atlas (NumberLabel_kDigitSets' rectangles).
inline constexpr int32_t kNumberDigitsTexture = 4;
// Load priority 2, loaded at once.
inline constexpr uint8_t kAtlasLoadFlags = 0x22;

// The choice and option windows' frame.
inline constexpr SliceBox kWindowFrameRect{1527.0f, 138.0f, 1718.0f, 329.0f};
// The selection bar.
inline constexpr SliceBox kSelectionBarRect{465.0f, 909.0f, 669.0f, 980.0f};
inline constexpr SliceBox kSelectionBarBorders{70.0f, 35.0f, 70.0f, 35.0f};
// The choice window's plates: an option, the option under the cursor, and the
// glow of a confirmed option.
inline constexpr SliceBox kChoicePlateRect{879.0f, 64.0f, 1729.0f, 136.0f};
inline constexpr SliceBox kChoiceCursorPlateRect{1.0f, 1.0f, 877.0f, 73.0f};
inline constexpr SliceBox kChoiceGlowRect{879.0f, 1.0f, 1750.0f, 62.0f};
// The adventure's confirmation panel, cut nine ways with 36-texel corners.
inline constexpr SliceBox kConfirmPanelRect{1.0f, 140.0f, 109.0f, 248.0f};
inline constexpr float kConfirmPanelBorder = 36.0f;
// The scroll bar's track and thumb, cut nine ways with 8-texel borders, and a
// scrolling background's source (its top-left 128 x 128 quarter is the tile).
inline constexpr SliceBox kScrollTrackRect{1100.0f, 360.0f, 1124.0f, 480.0f};
inline constexpr SliceBox kScrollThumbRect{1130.0f, 360.0f, 1154.0f, 408.0f};
inline constexpr SliceBox kScrollPieceBorders{8.0f, 8.0f, 8.0f, 8.0f};
inline constexpr SliceBox kScrollBackgroundRect{1760.0f, 340.0f, 2016.0f, 596.0f};

}  // namespace Orrin::UI
