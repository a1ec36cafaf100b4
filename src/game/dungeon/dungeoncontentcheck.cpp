/*
 * Loads the dungeons and floors that the routes name and collects a line of text for each defect.
 * WalkDungeonContent reads the routes in one script host, then walkDungeon opens each dungeon in
 * another, loads its floors in order and hands the filled set to the visitor's callbacks.
 * CheckDungeonContent is that walk with checkDungeon and checkFloor as the callbacks. They share
 * the caller's problems list, and success means that the list has not grown. A failure inside a
 * dungeon ends only that dungeon or floor, so one run can report many.
 */
#include "game/dungeon/dungeoncontentcheck.h"

#include <algorithm>

#include "game/dictionaries/dungeondescset.h"
#include "game/dictionaries/routedesc.h"
#include "game/dungeon/dungeontypes.h"
#include "game/files/filesystem.h"
#include "game/map/generators/generatorcheck.h"
#include "game/script/gameenums.h"
#include "game/script/scriptmanager.h"

namespace {

// Dungeon 0 reads sub-list 2 and dungeon 5 sub-list 7; the common scripts come from sub-list 0.
constexpr int kCheckedDungeonSubListBase = 2;

std::string floorName(int dungeon, int floor) {
  return "dungeon " + std::to_string(dungeon) + " floor " + std::to_string(floor);
}

// A candidate passes when its index lies in 0..tableSize-1: with three entries, 2 passes while 3
// and -1 are reported. With an empty table every candidate is a problem; an empty list passes.
template <class List>
void checkRoomIndices(const List& list, size_t tableSize, const std::string& what, std::vector<std::string>& problems) {
  for (const auto& e : list) {
    int32_t index = 0;
    // RoomRateEntry keeps the table index in `index`, other candidate types in `id`; if constexpr
    // instantiates only the branch whose member exists.
    if constexpr (std::is_same_v<typename List::value_type, RoomRateEntry>) {
      index = e.index;
    } else {
      index = e.id;
    }
    if (index < 0 || static_cast<size_t>(index) >= tableSize) {
      problems.push_back(what + " names room table entry " + std::to_string(index) + " of " +
                         std::to_string(tableSize));
    }
  }
}

void checkFloor(const DungeonDescSet& set, int dungeon, int floor, std::vector<std::string>& problems) {
  const std::string name = floorName(dungeon, floor);
  const int w = set.GetMapWidth();
  const int h = set.GetMapHeight();
  // What the game itself finds wrong as it reads the floor's tables.
  for (const std::string& problem : set.GetFloorProblems()) problems.push_back(name + ": " + problem);
  // The parameters of every layout the floor can draw (any of the eleven
  // when its list is empty); a fixed map draws none.
  const bool procedural = set.GetMapType() != static_cast<int32_t>(eMapType::FixedMap);
  bool drawn[kGeneratorKindCount] = {};
  for (int i = 0; i < set.GetGeneratorCount(); ++i) {
    const int id = set.GetGenerator(i).id;
    // An id out of range must not reach drawn[], which has one slot per kind.
    if (id < 0 || id >= kGeneratorKindCount) {
      problems.push_back(name + ": generator kind " + std::to_string(id) + " is outside 0..10");
    } else {
      drawn[id] = true;
    }
  }
  const FloorDesc& f = set.GetFloorDesc();
  if (f.generatorDescFellBack) {
    problems.push_back(name + ": generator_desc.BigOneRoom has big_ratio, medium_ratio and small_ratio all 0");
  }
  for (int id = 0; id < kGeneratorKindCount; ++id) {
    // A list naming kinds 2 and 5 has those two checked; an empty list has all of them checked. A
    // list holding only out-of-range ids has none checked, since its count is still above zero.
    if (!procedural || (!drawn[id] && set.GetGeneratorCount() > 0)) continue;
    std::string error;
    if (!CheckGeneratorParameters(static_cast<eGenerateType>(id), set.GetGeneratorDesc(), w, h, error)) {
      problems.push_back(name + ": generator_desc." + error);
    }
  }
  checkRoomIndices(f.monsterHouseCandidates, static_cast<size_t>(set.GetMonsterHouseCount()),
                   name + ": monsterhouse_rate_table", problems);
  checkRoomIndices(f.shopCandidates, set.GetShops().size(), name + ": shop_rate_table", problems);
  checkRoomIndices(f.treasureCandidates, set.GetTreasures().size(), name + ": treasure_rate_table", problems);
}

void walkDungeon(int dungeon, const RouteDesc& route, std::vector<std::string>& problems,
                 const DungeonContentVisitor& visit) {
  const int subList = dungeon + kCheckedDungeonSubListBase;
  const auto files = static_cast<int>(
      FileSystem::Instance().getSubgroupFileCount(FileGroup::Dungeon, static_cast<uint32_t>(subList)));
  // The larger of the route's two floor counts is walked, capped at 1000: 30 and 50 give 50. The
  // cap comes before the cast, so a huge unsigned count cannot turn negative and skip the loop.
  const auto floors = static_cast<int>(std::min<uint32_t>(std::max(route.floorCounts[0], route.floorCounts[1]), 1000));
  if (files == 0) {
    if (floors > 0) problems.push_back("dungeon " + std::to_string(dungeon) + " has floors but no files");
    return;
  }
  ScriptManager manager;
  if (!manager.Initialize()) {
    problems.push_back("the script host could not start");
    return;
  }
  manager.OpenLibraries(ScriptManager::LibTable);
  // The dungeon files name landform types and the like by the game's enumerations.
  LuaExportGameEnums(manager.GetState());
  if (!manager.RunArchiveScripts(FileGroup::Dungeon, 0)) {
    problems.push_back("the common dungeon scripts do not load");
    return;
  }
  // The set is given the manager's address; declared after it, the set is destroyed first.
  DungeonDescSet set;
  set.Init(FileGroup::Dungeon, subList, &manager);
  if (!set.LoadDungeon()) {
    problems.push_back("dungeon " + std::to_string(dungeon) + ": the dungeon file does not load");
    return;
  }
  // Runs before any LoadFloor, so the visitor sees the set with no floor read into it yet.
  if (visit.dungeon) visit.dungeon(set, dungeon);
  for (int floor = 1; floor <= floors; ++floor) {
    const int32_t entry = set.FloorFileEntry(floor - 1);
    // With 5 files, entries 1 to 4 are accepted; 0 is refused like a missing one.
    if (entry < 1 || entry >= files) {
      problems.push_back(floorName(dungeon, floor) + ": floor file entry " + std::to_string(entry) +
                         " does not exist");
      continue;
    }
    if (!set.LoadFloor(floor - 1, -1)) {
      problems.push_back(floorName(dungeon, floor) + ": the floor file does not load");
      continue;
    }
    if (visit.floor) visit.floor(set, dungeon, floor);
  }
}

void checkDungeon(const DungeonDescSet& set, int dungeon, std::vector<std::string>& problems) {
  const DungeonDesc& d = set.GetDungeonDesc();
  const std::string name = "dungeon " + std::to_string(dungeon);
  checkRoomIndices(d.monsterHouseCandidates, static_cast<size_t>(set.GetMonsterHouseCount()),
                   name + ": monsterhouse_rate_table", problems);
  checkRoomIndices(d.shopCandidates, set.GetShops().size(), name + ": shop_rate_table", problems);
  checkRoomIndices(d.treasureCandidates, set.GetTreasures().size(), name + ": treasure_rate_table", problems);
}

}  // namespace

bool CheckDungeonContent(std::vector<std::string>& problems) {
  DungeonContentVisitor visit;
  visit.dungeon = [&problems](const DungeonDescSet& set, int dungeon) { checkDungeon(set, dungeon, problems); };
  visit.floor = [&problems](const DungeonDescSet& set, int dungeon, int floor) {
    checkFloor(set, dungeon, floor, problems);
  };
  return WalkDungeonContent(problems, visit);
}

bool WalkDungeonContent(std::vector<std::string>& problems, const DungeonContentVisitor& visit) {
  // The list may arrive with lines in it, so success is judged by growth, not by emptiness.
  const size_t before = problems.size();
  ScriptManager manager;
  if (!manager.Initialize()) {
    problems.push_back("the script host could not start");
    return false;
  }
  manager.OpenLibraries(ScriptManager::LibTable);
  RouteDescSet routes;
  if (!routes.Load(&manager)) {
    problems.push_back("the route file does not load");
    return false;
  }
  // Reported without stopping: the routes that exist are still walked.
  if (routes.GetRouteCount() < 2) {
    problems.push_back("RouteDescTable has " + std::to_string(routes.GetRouteCount()) +
                       " routes; a new game enters dungeon 1");
  }
  for (int d = 0; d < routes.GetRouteCount(); ++d) walkDungeon(d, *routes.GetRoute(d), problems, visit);
  return problems.size() == before;
}
