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
    {164.0f, 1268.0f, 188.0f, 1292.0f},  // 1: red
    {192.0f, 1268.0f, 216.0f, 1292.0f},  // 2: yellow
    {220.0f, 1268.0f, 244.0f, 1292.0f},  // 3: green
    {248.0f, 1268.0f, 272.0f, 1292.0f},  // 4: blue
    {276.0f, 1268.0f, 300.0f, 1292.0f},  // 5: violet square
}};
