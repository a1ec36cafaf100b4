/*
 * Gathers every pair of actor type and category that the dungeon data places, then checks each
 * pair once against the status table and the sprite sheets. CheckFloorActors loads the status
 * table first, because the later checks read it through its shared instance. WalkDungeonContent
 * then calls the two collectors, which only fill a map, and after the walk CheckPlacement goes
 * through that map. Everything found is appended to the caller's list as text, including what the
 * walk itself reports.
 */
#include "game/actor/actorcontentcheck.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <tuple>

#include "game/actor/actoranim.h"
#include "game/actor/actorenums.h"
#include "game/actor/actorstatus.h"
#include "game/dictionaries/dungeondescset.h"
#include "game/dungeon/dungeoncontentcheck.h"
#include "game/dungeon/shop.h"
#include "game/files/filesystem.h"
#include "game/resource/fileid.h"
#include "game/script/scriptmanager.h"

namespace {

// An actor's body sheet: page k of its frames is entry 1 + k of the sheet's subgroup.
constexpr int32_t kFirstPageEntry = 1;
// Sheet 0 is the shared shadow, hand and level sheet, no actor's body.
constexpr int32_t kFirstBodySheet = 1;

const char* CategoryName(eActorCategory category) {
  switch (category) {
    case eActorCategory::Player: return "player";
    case eActorCategory::Friend: return "friend";
    case eActorCategory::NonPlayer: return "npc";
    case eActorCategory::Enemy: return "enemy";
    case eActorCategory::Boss: return "boss";
  }
  return "?";
}

// The frames of the sheet the default animations of the category play: the
// player's table holds every animation, every other category's stops before
// the standing ones.
size_t FramesPlayed(eActorCategory category) {
  const int count = category == eActorCategory::Player ? AnimIndex::Max : AnimIndex::NonPlayerCount;
  // Starting at -1 makes the result 0 when nothing plays. Otherwise it is the highest frame number
  // plus one: the last player skill attack ends at 144 + 56 + 7 = 207, so 208 frames are needed.
  // Disabled definitions count too, but they only name frame 0.
  int most = -1;
  for (int index = 0; index < count; ++index) {
    const AnimDef& def = DefaultAnimDef(index);
    for (int i = 0; i < def.frameCount; ++i) most = std::max(most, def.SheetFrame(i));
  }
  return static_cast<size_t>(most + 1);
}

// What is wrong with sheet `sheet` as a body of that category; empty when nothing.
std::string SheetProblem(int32_t sheet, eActorCategory category) {
  // The tests run from cheap to costly and the first failure is the answer, so a sheet with
  // several faults reports one at a time.
  if (sheet < kFirstBodySheet) return "names no sprite sheet of its own (texture " + std::to_string(sheet) + ")";
  const std::string name = "sprite sheet " + std::to_string(sheet) + " (" + GetActorTexTypeName(sheet) + ")";
  std::vector<SpriteSheetFrame> frames;
  LoadSpriteSheet(sheet, frames);
  if (frames.empty()) return name + " has no frame list in actor_tp.cat";
  const size_t played = FramesPlayed(category);
  // Must come before the loop below, which indexes frames up to played - 1 without a further test.
  if (frames.size() < played) {
    return name + " has " + std::to_string(frames.size()) + " frames; its animations play " + std::to_string(played);
  }
  // The count includes entry 0, which is no page. With 7 entries the valid textures are 0 to 5,
  // since texture 5 is entry 6.
  const auto pages = static_cast<int32_t>(
      FileSystem::Instance().getSubgroupFileCount(FileGroup::ActorTp, static_cast<uint32_t>(sheet)));
  FileId id;
  id.set(FileGroup::ActorTp, sheet);
  // Many frames share a page, so each page file is loaded once only. The max keeps a negative
  // count from turning into a huge vector size.
  std::vector<bool> pageChecked(static_cast<size_t>(std::max(pages, 0)), false);
  for (size_t i = 0; i < played; ++i) {
    const SpriteSheetFrame& f = frames[i];
    // Written as a negated "greater than" so that a NaN width or height is rejected as well.
    if (!(f.frame[2] > 0.0f && f.frame[3] > 0.0f)) return name + " frame " + std::to_string(i) + " has no size";
    const int32_t entry = kFirstPageEntry + f.texture;
    // This range test has to precede pageChecked, which is indexed by entry.
    if (f.texture < 0 || entry >= pages) {
      return name + " frame " + std::to_string(i) + " lies on page " + std::to_string(f.texture) +
             ", which the sheet lacks";
    }
    if (pageChecked[static_cast<size_t>(entry)]) continue;
    pageChecked[static_cast<size_t>(entry)] = true;
    int32_t size = 0;
    void* bytes = LoadFileToMemory(id, entry, &size);
    // Only presence and size matter here, so the data is released unread. free accepts null, so a
    // failed load needs no branch of its own.
    std::free(bytes);
    if (bytes == nullptr || size <= 0) return name + " page " + std::to_string(f.texture) + " is missing or empty";
  }
  return {};
}

// The types the floors place by category, each with the row that named it first.
using Placement = std::tuple<int32_t, eActorCategory>;
using Placements = std::map<Placement, std::string>;

void Place(Placements& out, int32_t type, eActorCategory category, const std::string& where) {
  // emplace leaves an existing entry alone, which is what keeps the first row's text when a type
  // is placed again. The map is ordered, so problems come out by type and then category, not in
  // the order of the floors.
  out.emplace(Placement{type, category}, where);
}

void CollectDungeon(const DungeonDescSet& set, int dungeon, Placements& out) {
  const std::string name = "dungeon " + std::to_string(dungeon);
  for (int i = 0; i < set.GetMonsterHouseCount(); ++i) {
    const MonsterHouseDesc* house = set.GetMonsterHouseDesc(i);
    if (!house) continue;
    for (const MonsterHouseEnemy& e : house->enemies) {
      Place(out, e.actorType, eActorCategory::Enemy, name + ": MonsterHouseTable[" + std::to_string(i + 1) + "]");
    }
  }
  const std::vector<ShopDesc>& shops = set.GetShops();
  for (size_t i = 0; i < shops.size(); ++i) {
    const std::string where = name + ": ShopTable[" + std::to_string(i + 1) + "]";
    const auto type = static_cast<eShopType>(shops[i].shopType);
    // A keeper turns on a thief as an enemy.
    for (int32_t keeper : CShop::KeeperTypesOf(type)) {
      // Both categories are recorded because status records and the frames needed are looked up
      // per category; a keeper may pass as one and fail as the other.
      Place(out, keeper, eActorCategory::NonPlayer, where + " keeper");
      Place(out, keeper, eActorCategory::Enemy, where + " keeper");
    }
    for (int32_t guard : CShop::GuardTypesOf(type)) Place(out, guard, eActorCategory::Enemy, where + " guard");
  }
}

void CollectFloor(const DungeonDescSet& set, int dungeon, int floor, Placements& out) {
  const std::string name = "dungeon " + std::to_string(dungeon) + " floor " + std::to_string(floor);
  // The floor number only goes into the text. The rows come from the floor description the set
  // holds at the moment of the call.
  const FloorDesc& f = set.GetFloorDesc();
  for (size_t i = 0; i < f.enemies.size(); ++i) {
    Place(out, f.enemies[i].actorType, eActorCategory::Enemy, name + ": enemies[" + std::to_string(i + 1) + "]");
  }
  for (size_t i = 0; i < f.npcs.size(); ++i) {
    Place(out, f.npcs[i].actorType, eActorCategory::NonPlayer, name + ": npcs[" + std::to_string(i + 1) + "]");
  }
}

void CheckPlacement(const Placement& placed, const std::string& where, std::vector<std::string>& problems) {
  const auto [type, category] = placed;
  const std::string who = where + ": actor type " + std::to_string(type) + " (" + GetActorTypeName(type) + ") as " +
                          CategoryName(category);
  // An invalid type ends here, before the status table is asked about it.
  if (type < 0 || type >= ActorTypeCount) {
    problems.push_back(who + " is no actor type");
    return;
  }
  const ActorStatusTable& table = ActorStatusTable::Instance();
  const int ranks = table.GetRankCount(type, category);
  if (ranks == 0) {
    problems.push_back(who + " has no Status record for the category");
    return;
  }
  // Each record names its own texture, so each one gets the sheet check. The record number is
  // added to the text, counted from 1, only when there are several.
  for (int rank = 0; rank < ranks; ++rank) {
    const ActorStatusData& record = table.GetStatus(type, category, rank);
    const std::string at = ranks > 1 ? who + ", record " + std::to_string(rank + 1) : who;
    if (record.name.empty()) problems.push_back(at + " has no name");
    const std::string sheet = SheetProblem(record.textureId, category);
    if (!sheet.empty()) problems.push_back(at + ": " + sheet);
  }
}

}  // namespace

bool CheckFloorActors(std::vector<std::string>& problems) {
  // The caller's list may already hold entries, so success means that it did not grow: 3 before
  // and 3 after is true.
  const size_t before = problems.size();
  ScriptManager scripts;
  if (!scripts.Initialize()) {
    problems.push_back("the script host could not start");
    return false;
  }
  scripts.OpenLibraries(ScriptManager::LibTable);
  // Fills the table CheckPlacement reads. Without it every placement would be judged against
  // whatever the table held before, so a failed load ends the check.
  if (!LoadActorStatusTable(scripts)) {
    problems.push_back("actor.spk: the actor status data does not load");
    return false;
  }
  Placements placed;
  DungeonContentVisitor visit;
  visit.dungeon = [&placed](const DungeonDescSet& set, int dungeon) { CollectDungeon(set, dungeon, placed); };
  visit.floor = [&placed](const DungeonDescSet& set, int dungeon, int floor) {
    CollectFloor(set, dungeon, floor, placed);
  };
  WalkDungeonContent(problems, visit);
  for (const auto& [placement, where] : placed) CheckPlacement(placement, where, problems);
  return problems.size() == before;
}
