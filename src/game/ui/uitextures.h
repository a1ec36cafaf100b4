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
// Load priority 2, loaded at once.
inline constexpr uint8_t kAtlasLoadFlags = 0x22;

// The choice and option windows' frame.
inline constexpr SliceBox kWindowFrameRect{1527.0f, 138.0f, 1718.0f, 329.0f};
// The selection bar.
inline constexpr SliceBox kSelectionBarRect{465.0f, 909.0f, 669.0f, 980.0f};
inline constexpr SliceBox kSelectionBarBorders{70.0f, 35.0f, 70.0f, 35.0f};

}  // namespace Orrin::UI
