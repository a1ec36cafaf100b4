#pragma once
// The inline icons of message text: source rectangles on the common UI
// texture (entry 6 of the game manager's common textures), by icon number, as
// the "icon" tag and the backlog's voice mark use them. Icon 0, the voice
// mark, is fixed by the game's data; the others are this atlas's own layout
// (content/art/recipes/ui_common_message.json draws them).
#include <array>

#include "game/art/spriteframe.h"

inline constexpr std::array<Orrin::UI::UvRect, 6> RichTextIconRects = {{
    {2007.0f, 678.0f, 2038.0f, 705.0f},  // 0: the voice mark
    {1860.0f, 678.0f, 1884.0f, 702.0f},  // 1: red
    {1888.0f, 678.0f, 1912.0f, 702.0f},  // 2: yellow
    {1916.0f, 678.0f, 1940.0f, 702.0f},  // 3: green
    {1944.0f, 678.0f, 1968.0f, 702.0f},  // 4: blue
    {1972.0f, 678.0f, 1996.0f, 702.0f},  // 5: violet square
}};
