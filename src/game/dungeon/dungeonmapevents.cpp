// Stepping on items, picking up and the events of cells and faced actors.
#include "game/dungeon/dungeonmap.h"

bool CDungeonMap::OnStepOnItem(CActor*) { return false; }
void CDungeonMap::PickUpItem(CActor*, CItem*) {}
bool CDungeonMap::TriggerCellEvent(CActor*) { return false; }
bool CDungeonMap::TriggerFacingEvent(CActor*) { return false; }
