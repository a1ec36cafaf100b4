#pragma once
// What the floor's placement and spawning operations (dungeonmapplacement.cpp)
// read beyond the grid: the dungeon's and floor's descriptions, the dungeon
// record, the run's game state, and where new objects and items come from.
// The dungeon visit fills one for the whole visit; tests fill their own.
// Every pointer may be null: a missing description counts as an empty table,
// a missing record as one with every switch off.
#include <cstdint>
#include <functional>

#include "game/dictionaries/actortypes.h"

class CDungeonItemManager;
class CGameObjManager;
class CLandform;
class DungeonDescSet;
class GameData;
struct RouteDesc;

struct FloorPopulation {
  const DungeonDescSet* desc = nullptr;
  const RouteDesc* route = nullptr;  // the current dungeon's record
  GameData* game = nullptr;          // the party, the player character, the run's banned enemy type
  CGameObjManager* objects = nullptr;
  CDungeonItemManager* items = nullptr;
  // Called with a new actor's handle when the floor's "enable_spawnevent" is
  // set (the visit calls the scripts' "spawn_event").
  std::function<void(int32_t handle)> spawnEvent;
  // Makes a landform of the type on the object manager's list; null for a
  // type it cannot make.
  std::function<CLandform*(int32_t landformType)> makeLandform;
};

// Actor categories of the creation operations.
inline constexpr int kCategoryPlayer = 0;
inline constexpr int kCategoryFriend = 1;
inline constexpr int kCategoryNonPlayer = 2;
inline constexpr int kCategoryEnemy = 3;

// The mimic's actor type, and the warp trap the Warp generator's rooms get.
inline constexpr int kMimicActorType = ActorTypeOf(eActorType::Grob);
inline constexpr int kWarpTrapType = 17;
// Friends of a type above this are never made.
inline constexpr unsigned kLastActorType = 163;
// The item rows of a floor description: rows 0..4 hold items, row 5 landforms.
inline constexpr int kFloorItemRows = 5;
inline constexpr int kLandformRow = 5;
