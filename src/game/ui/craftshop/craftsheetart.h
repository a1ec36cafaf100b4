#pragma once
// The crafting shop's pieces on the icon sheet (menu texture 8), at the
// rectangles its screens fix: the button plate, the inner and outer window
// frames and the dialog panel (each cut nine ways), the orb icons (an
// ability, a merged orb, a plain orb, an empty slot) and the marks of a
// compared orb (an ability or an orb the other item lacks, or holds with
// another value). The sheet's own cells (game/app/commonicons.h) keep clear
// of them. Constant data; any thread.
#include "game/art/spriteframe.h"

namespace Orrin::UI::craftart {

inline constexpr UvRect kButtonPlateRect{892.0f, 31.0f, 995.0f, 86.0f};
inline constexpr UvRect kInnerFrameRect{659.0f, 675.0f, 694.0f, 710.0f};
inline constexpr UvRect kOuterFrameRect{524.0f, 1.0f, 708.0f, 185.0f};
inline constexpr UvRect kDialogPanelRect{170.0f, 120.0f, 328.0f, 278.0f};
inline constexpr UvRect kOrbAbility{292.0f, 356.0f, 328.0f, 392.0f};
inline constexpr UvRect kOrbMerged{291.0f, 432.0f, 327.0f, 468.0f};
inline constexpr UvRect kOrbPlain{292.0f, 394.0f, 328.0f, 430.0f};
inline constexpr UvRect kOrbEmpty{565.0f, 756.0f, 599.0f, 790.0f};
inline constexpr UvRect kMarkAbilityAbsent{479.0f, 435.0f, 517.0f, 473.0f};
inline constexpr UvRect kMarkAbilityOther{873.0f, 407.0f, 911.0f, 445.0f};
inline constexpr UvRect kMarkOrbAbsent{831.0f, 399.0f, 871.0f, 438.0f};
inline constexpr UvRect kMarkOrbOther{125.0f, 279.0f, 166.0f, 318.0f};
inline constexpr UvRect kIconSheetPieces[] = {
    kButtonPlateRect, kInnerFrameRect,   kOuterFrameRect,    kDialogPanelRect,
    kOrbAbility,      kOrbMerged,        kOrbPlain,          kOrbEmpty,
    kMarkAbilityAbsent, kMarkAbilityOther, kMarkOrbAbsent,   kMarkOrbOther};

}  // namespace Orrin::UI::craftart
