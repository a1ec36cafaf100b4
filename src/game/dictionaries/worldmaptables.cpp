/*
 * Loads the world map's lists from a Lua data chunk into one shared instance and answers which
 * layer rule applies and which destinations are offered. Load() fetches the bytes and passes them
 * to LoadChunk(), which publishes the picture enumerations, runs the chunk and has read() copy its
 * globals into the vectors. Each read replaces the lists whole, so pointers into them do not
 * survive another load.
 */
#include "game/dictionaries/worldmaptables.h"

#include <algorithm>

#include "game/dictionaries/luadatareader.h"
#include "game/dictionaries/routedesc.h"
#include "game/dictionaries/uipictureenums.h"
#include "game/files/filesystem.h"
#include "game/resource/fileid.h"
#include "game/script/scriptmanager.h"
#include "game/state/gamevarstore.h"

namespace {

// A global list resized to its length (a global that is not a table leaves
// the vector empty); each element that is a table read by read(record), any
// other left at its defaults.
template <class T, class F>
void readGlobalList(LuaDataReader& r, const char* name, std::vector<T>& out, F&& read) {
  const int n = r.OpenGlobalList(name);
  r.Enter(name);
  // Assigning fresh records first clears what an earlier load left and gives skipped elements
  // their defaults; a negative length counts as empty.
  out.assign(static_cast<size_t>(std::max(n, 0)), T{});
  r.ForEachRecord(n, [&](int i) { read(out[static_cast<size_t>(i)]); });
  r.Leave();
  r.Pop();
}

}  // namespace

WorldMapTables& WorldMapTables::getInstance() {
  static WorldMapTables tables;
  return tables;
}

bool WorldMapTables::Load(FileId& fileId, ScriptManager& scripts) {
  fileId.set(static_cast<int32_t>(FileGroup::VendalMap), -1);
  std::vector<char> bytes;
  std::string name;
  // The && keeps LoadChunk() from running when the file could not be read, so the tables then stay
  // as they were. The file id is reset on either path.
  const bool ok = LoadDataFile(fileId.group, fileId.subgroup, kFileEntry, bytes, name) &&
                  getInstance().LoadChunk(scripts, bytes.data(), bytes.size(), name);
  fileId.reset();
  return ok;
}

bool WorldMapTables::LoadChunk(ScriptManager& scripts, const char* bytes, size_t size, const std::string& name) {
  // Must come before the chunk runs, since the chunk can name pictures only through tables that
  // already exist.
  if (scripts.GetState() != nullptr) RegisterUIEnums(scripts.GetState());
  return RunDataChunk(&scripts, bytes, size, name, [this](LuaDataReader& r) { read(r); });
}

void WorldMapTables::read(LuaDataReader& r) {
  lua_State* L = r.L;
  readGlobalList(r, "VendalMapLayerData", layers, [&](VendalMapLayer& layer) {
    // The braces fill the fields in declaration order, so reordering the struct's members would
    // silently swap sprite and coordinates.
    layer = {r.NumberAt<int32_t>(1), r.NumberAt<int32_t>(2), r.NumberAt<int32_t>(3)};
  });
  readGlobalList(r, "VendalMapLayerFlagData", layerRules, [&](VendalMapLayerFlag& rule) {
    rule.openFlag = r.Integer<int32_t>("open_flag", -1);
    rule.mapLayer = r.Integer<int32_t>("map_layer", -1);
    r.PushField("now_dungeons");
    if (lua_istable(L, -1)) {
      r.Enter("now_dungeons");
      const int m = r.LengthOfTop();
      rule.nowDungeons.assign(static_cast<size_t>(std::max(m, 0)), 0);
      // Lua counts from 1 and the vector from 0, hence k - 1. When CountElement() refuses, the
      // loop stops and the remaining entries stay 0.
      for (int k = 1; k <= m && r.CountElement(); ++k) rule.nowDungeons[static_cast<size_t>(k - 1)] = r.NumberAt<int32_t>(k);
      r.Leave();
    }
    r.Pop();
  });
  readGlobalList(r, "FastTravelData", fastTravel, [&](FastTravelDest& dest) {
    r.Text("name", dest.name);
    dest.openFlag = r.Integer<int32_t>("open_flag", -1);
    dest.spriteId = r.Integer<int32_t>("sprite_id", -1);
    dest.spriteX = r.Integer<int32_t>("sprite_x", -1);
    dest.spriteY = r.Integer<int32_t>("sprite_y", -1);
    dest.dungeonId = r.Integer<int32_t>("dungeon_id", -1);
    dest.floorCount = r.Integer<int32_t>("floor_count", -1);
    dest.scriptId = r.Integer<int32_t>("script_id", -1);
  });
  readGlobalList(r, "ZonePosList", zonePositions, [&](ZonePos& pos) {
    pos = {r.NumberAt<int32_t>(1), r.NumberAt<int32_t>(2), r.NumberAt<int32_t>(3)};
  });
}

const VendalMapLayerFlag* WorldMapTables::FindLayerRule(const GameVarStore& vars, int32_t currentDungeon) const {
  for (const VendalMapLayerFlag& rule : layerRules) {
    // The test for -1 keeps "no flag" from being looked up as one. List order decides: with a rule
    // for flag 5 ahead of a rule listing dungeon 3, dungeon 3 gets the first while flag 5 is set
    // and the second otherwise.
    const bool flagSet = rule.openFlag != -1 && vars.GetFlag(rule.openFlag);
    if (flagSet || std::find(rule.nowDungeons.begin(), rule.nowDungeons.end(), currentDungeon) != rule.nowDungeons.end()) {
      return &rule;
    }
  }
  return nullptr;
}

bool WorldMapTables::IsDestinationOffered(const FastTravelDest& dest, const GameVarStore& vars, const RouteDesc& route) {
  // The flag is required in both cases; outside a stronghold, a route whose next dungeon is 7
  // offers only destinations with dungeonId 7.
  return vars.GetFlag(dest.openFlag) && (route.stronghold || route.nextDungeonId == dest.dungeonId);
}
