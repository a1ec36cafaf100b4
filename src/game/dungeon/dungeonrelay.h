#pragma once
// DungeonRelay: the one record of pending visit requests that outlives floors
// and scenes: what the scripts, menus and the visit hand each other (the next
// floor script or floor, a teleport, the dungeon after this one, prizes).
// Main thread only.
#include <cstdint>
#include <vector>

#include "game/dictionaries/routedesc.h"

struct DungeonRelay {
  // Relay flag bits.
  static constexpr uint16_t kReloadSlot = 1 << 0;    // the dungeon scene reloads the save slot first
  static constexpr uint16_t kLeftForTitle = 1 << 1;  // a run ended, was suspended or sent to the title
  static constexpr uint16_t kSkipReturnHome = 1 << 2;
  static constexpr uint16_t kAbandonRun = 1 << 3;  // after the reload, the run in progress ends
  static constexpr uint16_t kSlotNotLoaded = 1 << 4;  // the title says that the chosen slot did not load

  uint16_t flags = 0;
  int16_t finishedDungeon = -1;
  int16_t nextDungeon = -1;
  int16_t pendingNextDungeon = -1;
  int16_t pendingFloorScript = -1;
  int16_t pendingFloorIndex = -1;
  std::vector<PrizeItem> prizes;
  int32_t teleportFloorScript = -1;
  int32_t teleportColumn = -1;
  int32_t teleportRow = -1;
  int32_t teleportDirection = -1;

  void Reset() { *this = DungeonRelay{}; }
  // No floor script and no teleport waits.
  void ResetFloorScripts() {
    pendingFloorScript = -1;
    teleportFloorScript = -1;
    teleportColumn = -1;
    teleportRow = -1;
  }
  static DungeonRelay& getInstance();
};
