#pragma once
// The pieces the HUD's floor, money, mode-icon, equipment and arrow frames cut
// from the UI atlases of the menu texture group: the default character skin's
// rectangles (the first costume of the main character), which the frames
// take on the common atlas (texture 6) until the first actor change brings
// the character's own texture, and the shared pieces of the common atlas and
// the untrimmed icon atlas (texture 8). Rectangles are texels of the
// atlases' logical size; the sample atlases are drawn to them.
#include <cstdint>

#include "game/art/spriteframe.h"

namespace Orrin::UI::HudArt {

// The untrimmed icon atlas of the menu texture group.
inline constexpr int32_t kUntrimTexture = 8;
// Load flags of a skin texture taken on an actor change: loaded at once.
inline constexpr uint8_t kSkinLoadFlags = 2;

// Default skin: the floor frame, its stronghold variant and the money frame,
// placed in canvas pixels.
inline constexpr UvRect kFloorFrameRect{1.0f, 81.0f, 444.0f, 220.0f};
inline constexpr SpriteFrameDef kFloorFrame{&kFloorFrameRect, 833.0f, 578.0f, 0};
inline constexpr UvRect kFloorFrameNoLevelRect{1.0f, 526.0f, 384.0f, 576.0f};
inline constexpr SpriteFrameDef kFloorFrameNoLevel{&kFloorFrameNoLevelRect, 901.0f, 670.0f, 0};
inline constexpr UvRect kMoneyFrameRect{1.0f, 376.0f, 422.0f, 426.0f};
inline constexpr SpriteFrameDef kMoneyFrame{&kMoneyFrameRect, 3.0f, 668.0f, 0};
// Default skin: the equipment plates of the player side and the partner side.
inline constexpr UvRect kEquipPlateRect{1.0f, 692.0f, 245.0f, 747.0f};
inline constexpr SpriteFrameDef kEquipPlate{&kEquipPlateRect, -3.0f, -3.0f, 0};
inline constexpr UvRect kEquipPlatePartnerRect{247.0f, 704.0f, 491.0f, 759.0f};
inline constexpr SpriteFrameDef kEquipPlatePartner{&kEquipPlatePartnerRect, -2.0f, -3.0f, 0};

// Common atlas (texture 6): the secret floor-count mark, the mode icon, the
// diagonal-mode marker and the glow over an equipment gauge.
inline constexpr UvRect kSecretMarkRect{1630.0f, 761.0f, 1660.0f, 781.0f};
inline constexpr SpriteFrameDef kSecretMark{&kSecretMarkRect, 0.0f, 0.0f, 0};
inline constexpr UvRect kModeIconRect{1730.0f, 761.0f, 1801.0f, 832.0f};
inline constexpr SpriteFrameDef kModeIcon{&kModeIconRect, 0.0f, 0.0f, 0};
inline constexpr UvRect kDiagonalMarkerRect{1664.0f, 761.0f, 1718.0f, 815.0f};
inline constexpr SpriteFrameDef kDiagonalMarker{&kDiagonalMarkerRect, -27.0f, -128.0f, 0};
inline constexpr UvRect kGaugeEffectRect{1630.0f, 820.0f, 1724.0f, 830.0f};
inline constexpr SpriteFrameDef kGaugeEffect{&kGaugeEffectRect, -1.0f, 0.0f, 0};

// Untrimmed atlas (texture 8, the common icon sheet): the direction arrow
// (pointing east) and the equipment slot icons, in a free stretch of the
// sheet below the item icons.
inline constexpr UvRect kArrowRect{300.0f, 620.0f, 340.0f, 660.0f};
inline constexpr SpriteFrameDef kArrow{&kArrowRect, 0.0f, 0.0f, 0};
inline constexpr UvRect kEquipWeaponIconRect{350.0f, 620.0f, 382.0f, 652.0f};
inline constexpr UvRect kEquipArmorIconRect{390.0f, 620.0f, 422.0f, 652.0f};
inline constexpr UvRect kEquipSealIconRect{430.0f, 620.0f, 462.0f, 652.0f};
inline constexpr SpriteFrameDef kEquipWeaponIcon{&kEquipWeaponIconRect, 0.0f, 0.0f, 0};
inline constexpr SpriteFrameDef kEquipArmorIcon{&kEquipArmorIconRect, 0.0f, 0.0f, 0};
inline constexpr SpriteFrameDef kEquipSealIcon{&kEquipSealIconRect, 0.0f, 0.0f, 0};

}  // namespace Orrin::UI::HudArt
