#pragma once
// The result screen's own pieces on entry 7 of the menu texture group (the
// atlas the summary window and the status panels share): the three titles
// with their backdrops, the information panel's frame and the name plates of
// the two members. They lie below the panels' pieces (texel rows 340 to
// 1028), above the saving indicator; the build draws them at these
// rectangles (content/art/recipes/ui_saving_resultscreen.json).
// Frame offsets are screen pixels: the titles and plates sit at (0, 0).
// Constant data; any thread.
#include <cstdint>

#include "game/ui/slicedsprite.h"
#include "game/art/spriteframe.h"

namespace Orrin::UI::ResultScreenArt {

// The atlas of these pieces in the menu texture group.
inline constexpr int32_t kResultScreenTexture = 7;

// A cleared route: a wide backdrop drawn twice (the right half mirrored) and the title.
inline constexpr UvRect kClearBackRect{1.0f, 340.0f, 500.0f, 700.0f};
inline constexpr UvRect kClearRect{1.0f, 702.0f, 362.0f, 848.0f};
inline constexpr SpriteFrameDef kClearTitle[3] = {
    {&kClearBackRect, 635.0f, -98.0f, FrameMirrorX},
    {&kClearBackRect, 137.0f, -98.0f, 0},
    {&kClearRect, 456.0f, 8.0f, 0},
};

// A defeat (also a run given up): the same arrangement, lower backdrops.
inline constexpr UvRect kDeadBackRect{1.0f, 850.0f, 500.0f, 999.0f};
inline constexpr UvRect kDeadRect{502.0f, 850.0f, 834.0f, 951.0f};
inline constexpr SpriteFrameDef kDeadTitle[3] = {
    {&kDeadBackRect, 636.0f, 0.0f, FrameMirrorX},
    {&kDeadBackRect, 138.0f, 0.0f, 0},
    {&kDeadRect, 465.0f, 30.0f, 0},
};

// A return home: the title alone.
inline constexpr UvRect kEscapeRect{364.0f, 702.0f, 792.0f, 846.0f};
// Its plate stands in the upper part of the piece, whose lower part lies over
// the route's name plate (content/art/recipes/ui_saving_resultscreen.json).
inline constexpr float kEscapePlateHeight = 118.0f;
inline constexpr SpriteFrameDef kEscapeTitle[1] = {{&kEscapeRect, 402.0f, 14.0f, 0}};

// The information panel's frame, cut nine ways, 1254 x 694 at (13, 13).
inline constexpr SliceBox kPanelFrameRect{502.0f, 953.0f, 568.0f, 1019.0f};
inline constexpr SliceBox kPanelFrameBorders{27.0f, 20.0f, 27.0f, 20.0f};
inline constexpr float kPanelFrameX = 13.0f;
inline constexpr float kPanelFrameY = 13.0f;
inline constexpr float kPanelFrameWidth = 1254.0f;
inline constexpr float kPanelFrameHeight = 694.0f;

// The plate under a member's name: one piece for both members.
inline constexpr UvRect kNamePlateRect{1.0f, 1001.0f, 312.0f, 1028.0f};
inline constexpr SpriteFrameDef kPlayerNamePlate{&kNamePlateRect, 36.0f, 383.0f, 0};
inline constexpr SpriteFrameDef kPartnerNamePlate{&kNamePlateRect, 636.0f, 383.0f, 0};

// The reward picture of a cleared route: texture group 15, one per route,
// loaded at once with the lowest priority.
inline constexpr int32_t kRewardTextureGroup = 15;
inline constexpr uint8_t kRewardLoadFlags = 0x02;
inline constexpr UvRect kRewardRect{0.0f, 0.0f, 1280.0f, 720.0f};
inline constexpr SpriteFrameDef kRewardFrame{&kRewardRect, 0.0f, 0.0f, 0};

}  // namespace Orrin::UI::ResultScreenArt
