#pragma once
// The skins of the HUD's floor, money and equipment frames and of the cross
// menu's experience frames: each class's
// tables from the shown character to its skin atlas and the pieces it cuts
// from it (hudskin.h). Main thread only.
#include "game/ui/hud/hudskin.h"

namespace Orrin::UI {

// FloorFrame: frame A the main picture, frame B the stronghold picture.
const HudSkinTable<HudFramePairSkin>& FloorFrameSkins();
// MoneyFrame: its one picture.
const HudSkinTable<HudSingleFrameSkin>& MoneyFrameSkins();
// EquipmentFrame: the player-side plate, then the partner-side plate.
const HudSkinTable<HudFrameTableSkin>& EquipmentFrameSkins();
// CrossMenuExpFrame: frame A the left column's picture (the player's), frame
// B the right column's (the partner's).
const HudSkinTable<HudFramePairSkin>& CrossMenuExpFrameSkins();

}  // namespace Orrin::UI
