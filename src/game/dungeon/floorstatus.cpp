#include "game/dungeon/floorstatus.h"

#include "game/app/gamemanager.h"

DungeonRunRecord* GetFloorStatus() {
  CGameManager* manager = CGameManager::FindInstance();
  return manager != nullptr ? &manager->getGameData().run : nullptr;
}
