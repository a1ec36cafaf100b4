/*
 * Looks the record up on every call and caches nothing.
 */
#include "game/dungeon/floorstatus.h"

#include "game/services/gameservices.h"

DungeonRunRecord* GetFloorStatus() {
  return GameServices::getInstance().RunRecord();
}
