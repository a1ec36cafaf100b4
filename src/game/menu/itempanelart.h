#pragma once
// The item description panel's own pieces on the common UI atlas (menu
// texture 6, logical pixels): content/art/recipes/ui_common_itempanel.json
// draws a picture at each rectangle below; moving one means changing both.
#include <array>

#include "game/art/menuframes.h"

namespace itempanelart {

// Comparison arrows after a value, 12 x 14, in eCompare order: equal, lower, higher.
inline constexpr std::array<MenuFrame, 3> kArrows = {{{304, 1268, 316, 1282}, {320, 1268, 332, 1282}, {336, 1268, 348, 1282}}};
// The aug's sign before its absolute value, 12 x 14.
inline constexpr MenuFrame kPlus{352, 1268, 364, 1282};
inline constexpr MenuFrame kMinus{368, 1268, 380, 1282};
// Slot boxes, 32 x 32: an empty orb slot, a lit orb, a dimmed orb, an ability or seal.
inline constexpr MenuFrame kSlotEmpty{8, 800, 40, 832};
inline constexpr MenuFrame kSlotLit{44, 800, 76, 832};
inline constexpr MenuFrame kSlotDimmed{80, 800, 112, 832};
inline constexpr MenuFrame kAbilityBox{116, 800, 148, 832};
// An orb item's equipment-kind lamps, 48 x 24, weapon, shield, amulet: lit, then dark.
inline constexpr std::array<MenuFrame, 3> kLampsLit = {{{8, 836, 56, 860}, {60, 836, 108, 860}, {112, 836, 160, 860}}};
inline constexpr std::array<MenuFrame, 3> kLampsDark = {{{8, 864, 56, 888}, {60, 864, 108, 888}, {112, 864, 160, 888}}};
// The plate behind the lamps, 180 x 28.
inline constexpr MenuFrame kLampPlate{168, 834, 348, 862};
// The plate behind the level and experience, 426 x 31, and the experience gauge's frame, 264 x 10.
inline constexpr MenuFrame kLevelPlate{8, 892, 434, 923};
inline constexpr MenuFrame kGaugeFrame{8, 928, 272, 938};
// Labels, 16 high.
inline constexpr MenuFrame kAttackLabel{8, 944, 48, 960};
inline constexpr MenuFrame kDefenceLabel{52, 944, 92, 960};
inline constexpr MenuFrame kMaxAugLabel{96, 944, 148, 960};
inline constexpr MenuFrame kKillsLabel{152, 944, 216, 960};
inline constexpr MenuFrame kAbilitiesLabel{8, 964, 48, 980};
inline constexpr MenuFrame kOrbsLabel{52, 964, 92, 980};
inline constexpr MenuFrame kTotalExpLabel{96, 964, 136, 980};
inline constexpr MenuFrame kReincarnationsLabel{140, 964, 180, 980};

}  // namespace itempanelart
