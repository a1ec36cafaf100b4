/*
 * Builds the single relay on first use and returns that same object to each caller.
 */
#include "game/dungeon/dungeonrelay.h"

DungeonRelay& DungeonRelay::getInstance() {
  static DungeonRelay relay;
  return relay;
}
