/*
 * Asks the object manager for its map; without a manager the answer is null.
 */
#include "game/command/runningfloor.h"

#include "game/dungeon/gameobjmanager.h"

CDungeonMap* RunningFloorMap() {
  const CGameObjManager* objects = Orrin::System::singleton<CGameObjManager>::findInstance();
  return objects ? objects->GetMap() : nullptr;
}
