#pragma once
// The cross menu's pictures: its four arms on their own atlas (entry 9 of the
// menu texture group, one of the start-up set) with the boxes they are drawn
// into on the 1280 x 720 canvas, and the information panel's centre plate on
// the common UI atlas (entry 6). Rectangles are texels of the atlases'
// logical size; the build draws the arms from this table
// (tools/menuartbuild.cpp) and the centre plate by the recipe
// content/art/recipes/ui_common_crossmenu.json, which keeps the same rectangle.
// Constant data; any thread.
#include <array>
#include <cstdint>

#include "game/art/spriteframe.h"

namespace crossmenuart {

// The arms' atlas in the menu texture group, and its logical size.
inline constexpr int32_t kArmTexture = 9;
inline constexpr int32_t kArmAtlasWidth = 512;
inline constexpr int32_t kArmAtlasHeight = 1024;

struct ArmBox {
  float left, top, right, bottom;
};

struct ArmArt {
  ArmBox source;       // on the arms' atlas
  ArmBox destination;  // on the canvas
  float disabledR, disabledG, disabledB;
};

// Up, left, down, right: the order of the menu's arms. The right arm (the
// crafting shop) goes black when it is shut, the others grey.
inline constexpr std::array<ArmArt, 4> kArms{{
    {{197, 899, 306, 1023}, {581, 183, 698, 300}, 0.5f, 0.5f, 0.5f},
    {{128, 771, 250, 897}, {463, 301, 580, 418}, 0.5f, 0.5f, 0.5f},
    {{252, 767, 366, 889}, {581, 419, 698, 536}, 0.5f, 0.5f, 0.5f},
    {{1, 771, 126, 900}, {699, 301, 816, 418}, 0.0f, 0.0f, 0.0f},
}};

// The information panel's centre plate (play time and turn count) on the
// common UI atlas, drawn at (511, 551) on the canvas.
inline constexpr Orrin::UI::UvRect kCentrePlateRect{1472.0f, 344.0f, 1723.0f, 485.0f};
inline constexpr Orrin::UI::SpriteFrameDef kCentrePlate{&kCentrePlateRect, 511.0f, 551.0f, 0};

}  // namespace crossmenuart
