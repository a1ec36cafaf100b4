#include "game/dungeon/floorflags.h"

#include "game/app/floorstatus.h"

uint16_t GetFloorFlags() {
  const DungeonRunRecord* status = GetFloorStatus();
  return status != nullptr ? status->floorState.floorRuleFlags : 0;
}
