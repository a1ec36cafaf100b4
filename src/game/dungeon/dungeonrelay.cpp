#include "game/dungeon/dungeonrelay.h"

DungeonRelay& DungeonRelay::Get() {
  static DungeonRelay relay;
  return relay;
}
