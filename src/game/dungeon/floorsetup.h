#pragma once
// What the floor set-up (CDungeonMap::Setup, dungeonmapsetup.cpp) reads and
// uses: the dungeon's descriptions, its generators, the object manager the
// minimap marks, and where a fixed map's bytes come from. The dungeon visit
// fills one for each floor; tests and the play harness fill their own.
//
// The game random generator must already be seeded from the floor seed: the
// generator pick, the special-room rolls and the layout draw from it in a
// fixed order, so one seed gives one floor.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/dictionaries/dungeondesc.h"
#include "game/map/generators/generatortable.h"

class CActor;
class CGameObjManager;
class CTextureContainer;
class DungeonDescSet;
struct MapLayerServices;

// The outcome of CDungeonMap::Setup.
enum class eFloorSetup : int32_t {
  Built = 0,        // the grid was made and built by this call
  Refreshed = 1,    // the grid was there already: only the per-floor objects were made again
  BuildFailed = 2,  // the floor could not be built (logged with dungeon, floor and map id)
};

struct FloorSetupContext {
  // Reads a fixed map's bytes (entry mapId of "tiled_bin.dat"); false when
  // it cannot be opened or comes back short. By default the mounted archives.
  using FixedMapReader = std::function<bool(int32_t mapId, std::vector<uint8_t>& bytes)>;

  const DungeonDescSet* desc = nullptr;  // the dungeon and its current floor; required
  GeneratorTable* generators = nullptr;  // required for procedural floors
  CGameObjManager* objects = nullptr;    // what the minimap marks; may be null
  bool nonCorridor = false;              // the dungeon's "non_corridor"
  uint16_t floorFlags = 0;               // the floor status's floor flags
  int32_t dungeonId = 0;                 // for the failure's log line
  FixedMapReader readFixedMap;
  // Textures of the darkness overlay and the minimap atlas; null: none.
  CTextureContainer* textures = nullptr;
  // Where the layers draw and load from; null: they draw nothing and load no pictures.
  const MapLayerServices* layerServices = nullptr;
  // Whether the actor's equipment carries the orb, for the minimap's marks;
  // empty: never.
  std::function<bool(const CActor& actor, int orb)> minimapOrbQuery;
};

// The smallest and largest floor side the set-up builds.
inline constexpr int32_t MinFloorSide = FloorDesc::kMinSide;
inline constexpr int32_t MaxFloorSide = FloorDesc::kMaxSide;

// The minimap atlas: entry 89 of the dungeon menu textures, after the entries
// the screens read.
inline constexpr int32_t MiniMapAtlasGroup = 13;
inline constexpr int32_t MiniMapAtlasEntry = 89;

// Reads entry mapId of the fixed-map file group whole; false when it cannot be
// opened, claims more than a map can hold or fewer bytes than its size come
// back, with the reason in `why` (the caller logs it with the floor).
bool ReadFixedMapEntry(int32_t mapId, std::vector<uint8_t>& bytes, std::string& why);
