#pragma once
// WorldMapTables: the world map's data, read once at start-up from entry 0 of
// "vendalmap.spk" through the start-up script state, then read by the
// world-map screens:
//   - layers (`VendalMapLayerData`): images laid over the map, {sprite, x, y};
//   - layer rules (`VendalMapLayerFlagData`): the first rule that applies
//     (its game flag set, or the current dungeon in its list) decides which
//     layers show;
//   - fast-travel destinations (`FastTravelData`);
//   - zone positions (`ZonePosList`): where the party marker stands while the
//     current floor belongs to a zone.
// Main thread only.
//
// Failures: the entry missing or not compiling fails Load with one log line
// naming the file. A list element that is not a table reads as a record of
// defaults (a layer as {0, 0, 0}), logged once per list as a warning; an
// error raised while the chunk runs keeps what it defined (logged).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class GameVarStore;
class LuaDataReader;
class ScriptManager;
struct FileId;
struct RouteDesc;

struct VendalMapLayer {
  int32_t spriteId = 0;  // index into the world map's sprite table
  int32_t x = 0;         // map-image pixels
  int32_t y = 0;
};

struct VendalMapLayerFlag {
  int32_t openFlag = -1;  // game flag; -1 none
  std::vector<int32_t> nowDungeons;
  int32_t mapLayer = -1;  // bit i shows layer i
};

struct FastTravelDest {
  std::string name;
  int32_t openFlag = -1;
  int32_t spriteId = -1;
  int32_t spriteX = -1;  // the party marker while the destination is selected
  int32_t spriteY = -1;
  int32_t dungeonId = -1;
  int32_t floorCount = -1;  // floor number the dungeon is entered at, from 1
  int32_t scriptId = -1;    // event script on arrival; -1 none
};

struct ZonePos {
  int32_t zone = 0;
  int32_t x = 0;
  int32_t y = 0;
};

class WorldMapTables {
 public:
  static constexpr int32_t kFileEntry = 0;

  static WorldMapTables& getInstance();

  // The start-up loader: reads entry 0 of "vendalmap.spk" into getInstance()
  // through the start-up script state; fileId addresses the file meanwhile.
  static bool Load(FileId& fileId, ScriptManager& scripts);
  // Reads a chunk already in memory through the state (tests, fuzzing).
  bool LoadChunk(ScriptManager& scripts, const char* bytes, size_t size, const std::string& name);

  // The layer rule in force: the first whose flag is set or whose dungeon
  // list holds the current dungeon; null when none applies (the layers stay
  // as they were).
  const VendalMapLayerFlag* FindLayerRule(const GameVarStore& vars, int32_t currentDungeon) const;
  static bool IsLayerShown(const VendalMapLayerFlag& rule, int layer) {
    return ((static_cast<uint32_t>(rule.mapLayer) >> (static_cast<uint32_t>(layer) % 32)) & 1u) != 0;
  }
  // A destination is offered once its flag is set, from a stronghold or when
  // it leads to the current route's next dungeon.
  static bool IsDestinationOffered(const FastTravelDest& dest, const GameVarStore& vars, const RouteDesc& route);

  std::vector<VendalMapLayer> layers;
  std::vector<VendalMapLayerFlag> layerRules;
  std::vector<FastTravelDest> fastTravel;
  std::vector<ZonePos> zonePositions;

 private:
  void read(LuaDataReader& r);
};
