/*
 * Reads the floor rule flags afresh from the run record.
 */
#include "game/dungeon/floorflags.h"

#include "game/dungeon/floorstatus.h"

uint16_t GetFloorFlags() {
  const DungeonRunRecord* status = GetFloorStatus();
  return status != nullptr ? status->floorState.floorRuleFlags : 0;
}
