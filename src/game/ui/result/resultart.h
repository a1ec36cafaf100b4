#pragma once
// The result screen's pieces on entry 7 of the menu texture group (the
// atlas that also holds the saving indicator): the summary window's frame,
// name plate, captions and time units, and the status panels' background,
// satiety caption, portrait overlay and equipment row plates. Rectangles are
// texels of the atlas's logical size; the build draws the pieces at the same
// rectangles (content/art/recipes/ui_saving_result.json through
// tools/menuartbuild.cpp). Constant data; any thread.
#include <cstdint>

#include "game/ui/slicedsprite.h"
#include "game/art/spriteframe.h"

namespace Orrin::UI::ResultArt {

// The atlas of these pieces in the menu texture group.
inline constexpr int32_t kResultTexture = 7;

// The summary window: its frame and the route name's plate (nine-sliced), the
// two caption pictures and the three time units.
inline constexpr SliceBox kWindowFrameRect{573.0f, 1.0f, 735.0f, 162.0f};
inline constexpr SliceBox kWindowFrameBorders{60.0f, 27.0f, 60.0f, 26.0f};
inline constexpr SliceBox kNamePlateRect{573.0f, 164.0f, 689.0f, 220.0f};
inline constexpr SliceBox kNamePlateBorders{43.0f, 27.0f, 43.0f, 27.0f};
// Play time, score, turns and money, one row each (30 texels apart).
inline constexpr UvRect kScoreCaptionsRect{1.0f, 187.0f, 362.0f, 302.0f};
// Load count, power and fuel, in one line.
inline constexpr UvRect kCountCaptionsRect{1.0f, 304.0f, 462.0f, 331.0f};
inline constexpr SpriteFrameDef kWindowCaptions[2] = {{&kScoreCaptionsRect, 766.0f, 207.0f, 0},
                                                      {&kCountCaptionsRect, 146.0f, 294.0f, 0}};
inline constexpr UvRect kHoursUnitRect{499.0f, 242.0f, 541.0f, 266.0f};
inline constexpr UvRect kMinutesUnitRect{543.0f, 242.0f, 577.0f, 266.0f};
inline constexpr UvRect kSecondsUnitRect{579.0f, 242.0f, 609.0f, 266.0f};
inline constexpr SpriteFrameDef kHoursUnit{&kHoursUnitRect, 0.0f, 0.0f, 0};
inline constexpr SpriteFrameDef kMinutesUnit{&kMinutesUnitRect, 0.0f, 0.0f, 0};
inline constexpr SpriteFrameDef kSecondsUnit{&kSecondsUnitRect, 0.0f, 0.0f, 0};

// A status panel: the background (level, HP and power captions), the satiety
// caption, the overlay over the face of a member at 0 HP.
inline constexpr UvRect kStatusBackgroundRect{1.0f, 1.0f, 571.0f, 122.0f};
inline constexpr SpriteFrameDef kStatusBackground{&kStatusBackgroundRect, 0.0f, 0.0f, 0};
inline constexpr UvRect kSatietyCaptionRect{364.0f, 187.0f, 554.0f, 214.0f};
inline constexpr SpriteFrameDef kSatietyCaption{&kSatietyCaptionRect, 265.0f, 53.0f, 0};
inline constexpr UvRect kPortraitOverlayRect{364.0f, 216.0f, 465.0f, 270.0f};
inline constexpr SpriteFrameDef kPortraitOverlay{&kPortraitOverlayRect, 10.0f, 10.0f, 0};

// An equipment row: its plate and its level caption, each row 20 texels
// further right and 60 lower than the one before.
inline constexpr UvRect kEquipPlateRect{1.0f, 124.0f, 476.0f, 185.0f};
inline constexpr UvRect kEquipLevelCaptionRect{467.0f, 216.0f, 497.0f, 237.0f};
inline constexpr SpriteFrameDef kEquipRowPieces[3][2] = {
    {{&kEquipPlateRect, 95.0f, 90.0f, 0}, {&kEquipLevelCaptionRect, 110.0f, 128.0f, 0}},
    {{&kEquipPlateRect, 115.0f, 150.0f, 0}, {&kEquipLevelCaptionRect, 130.0f, 188.0f, 0}},
    {{&kEquipPlateRect, 135.0f, 210.0f, 0}, {&kEquipLevelCaptionRect, 150.0f, 248.0f, 0}},
};

}  // namespace Orrin::UI::ResultArt
