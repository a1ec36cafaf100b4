// "Dungeon": the objects of the current floor. Creation, lookup, moves and
// removal of actors, items and landforms, the floor's NPC and boss lists, and
// the floor's enemy table.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "game/actor/actor.h"
#include "game/actor/actorparams.h"
#include "game/dictionaries/dungeondescset.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/landform.h"
#include "game/dungeon/script/dungeoncommand.h"
#include "game/dungeon/script/scriptargs.h"
#include "vx/system/logging.h"
#include "game/item/item.h"

namespace {

using Orrin::Primitive::QzPoint;


// Used for placing and destroying objects and for the NPC and boss lists; null without a command
// object or a floor.
CDungeonMap* objectsMap(lua_State* L) {
  DungeonCommand* self = FindDungeonCommand(L);
  return self ? self->GetMap() : nullptr;
}

// The manager holds the objects in one list per kind, which the find and count functions walk.
CGameObjManager* objectsManager(lua_State* L) {
  DungeonCommand* self = FindDungeonCommand(L);
  return self ? self->GetObjects() : nullptr;
}

// The cell a creation asks for: the two coordinates when exactly `count`
// arguments were passed, else none (-1, -1).
QzPoint objectsPlacement(const ScriptArgs& args, int count) {
  // The count must match exactly. For create_actor it is 7, so arguments 6 and 7 are the cell;
  // with 5 or 6 arguments the point is (-1, -1).
  if (!args.Passed(count)) return QzPoint{-1, -1};
  return QzPoint{args.Int(count - 1), args.Int(count)};
}

}  // namespace

int DungeonCommand::get_npcs_count(lua_State* L) {
  CDungeonMap* map = objectsMap(L);
  return ScriptReturnInt(L, map ? static_cast<int64_t>(map->npcIds_.size()) : 0);
}

int DungeonCommand::get_npcs_handle(lua_State* L) {
  const ScriptArgs args(L);
  const int32_t index = args.Int(1);
  CDungeonMap* map = objectsMap(L);
  // A negative index comes back unchanged; one past the end answers -1.
  if (index < 0) return ScriptReturnInt(L, index);
  // Negative indexes have already returned, so the cast to size_t below is sound. Having no floor
  // answers -1 as well.
  if (!map || index >= static_cast<int32_t>(map->npcIds_.size())) return ScriptReturnInt(L, -1);
  return ScriptReturnInt(L, map->npcIds_[static_cast<size_t>(index)]);
}

int DungeonCommand::add_npcs_handle(lua_State* L) {
  const ScriptArgs args(L);
  // Appended without a search for duplicates: a handle added twice is listed and counted twice.
  // The new entry's index is the count before the call.
  if (CDungeonMap* map = objectsMap(L)) map->npcIds_.push_back(args.Int(1));
  return ScriptReturnNone(L);
}

int DungeonCommand::get_boss_count(lua_State* L) {
  CDungeonMap* map = objectsMap(L);
  return ScriptReturnInt(L, map ? static_cast<int64_t>(map->bossIds_.size()) : 0);
}

int DungeonCommand::get_boss_handle(lua_State* L) {
  const ScriptArgs args(L);
  const int32_t index = args.Int(1);
  CDungeonMap* map = objectsMap(L);
  // Each bad index answers nil here, negative ones included, whereas the NPC list answers with a
  // number. Scripts cannot share one test for both.
  if (!map || index < 0 || index >= static_cast<int32_t>(map->bossIds_.size())) return ScriptReturnNil(L);
  return ScriptReturnInt(L, map->bossIds_[static_cast<size_t>(index)]);
}

int DungeonCommand::add_boss_handle(lua_State* L) {
  const ScriptArgs args(L);
  if (CDungeonMap* map = objectsMap(L)) map->bossIds_.push_back(args.Int(1));
  return ScriptReturnNone(L);
}

int DungeonCommand::create_actor(lua_State* L) {
  const ScriptArgs args(L);
  // The arguments are checked before the floor is looked up. Category and type must be given and
  // in range, while rank, level and flags may be nil.
  const int32_t category = ScriptCheckInt(L, 1, "actor category", 0, ActorCategoryCount - 1);
  const int32_t actorType = ScriptCheckInt(L, 2, "actor type", 0, ActorTypeCount - 1);
  const int32_t rank = ScriptCheckIntOrNil(L, 3, "rank");
  const int32_t level = ScriptCheckIntOrNil(L, 4, "level");
  const auto flags = static_cast<unsigned>(ScriptCheckIntOrNil(L, 5, "placement flags"));
  // The coordinates are arguments 6 and 7, so a script that wants a fixed cell must fill the
  // places before them, with nil where it has no value.
  const QzPoint point = objectsPlacement(args, 7);
  CDungeonMap* map = objectsMap(L);
  if (!map) return ScriptReturnNil(L);
  // The level is held to 0..kMaxActorLevel, so -3 becomes 0. The rank is passed on as eight bits.
  return ScriptReturnHandle(L, map->SpawnActor(category, actorType, static_cast<uint8_t>(rank),
                                               std::clamp(level, 0, kMaxActorLevel), point, flags));
}

int DungeonCommand::create_item(lua_State* L) {
  const ScriptArgs args(L);
  // Checks the item kind starting at argument 1 before category and type are read below as plain
  // numbers.
  ScriptCheckItemKind(L, 1);
  const int32_t category = args.Int(1);
  const int32_t type = args.Int(2);
  const auto flags = static_cast<unsigned>(ScriptCheckIntOrNil(L, 3, "placement flags"));
  // The cell is arguments 4 and 5 here, as an item has no rank or level before the flags.
  const QzPoint point = objectsPlacement(args, 5);
  CDungeonMap* map = objectsMap(L);
  return ScriptReturnHandle(L, map ? map->CreateItemByType(category, type, point, flags) : nullptr);
}

int DungeonCommand::create_landform(lua_State* L) {
  const ScriptArgs args(L);
  // The type is required: nil (a misspelt enum name) or text would read as 0, a Bog.
  const int32_t type = ScriptCheckInt(L, 1, "landform type", 0, LandformTypeCount - 1);
  const auto flags = static_cast<unsigned>(ScriptCheckIntOrNil(L, 2, "placement flags"));
  // The cell is arguments 3 and 4, after the type and the flags.
  const QzPoint point = objectsPlacement(args, 4);
  CDungeonMap* map = objectsMap(L);
  if (!map) return ScriptReturnNil(L);
  return ScriptReturnHandle(L, map->CreateLandform(type, point, flags));
}

// Tries the cell asked for, then free cells around it, then a random room cell. If all three fail
// the object stays where it was, and the script gets no result to tell it so.
int DungeonCommand::put_gameobj(lua_State* L) {
  const ScriptArgs args(L);
  IGameObj* obj = args.Object(1);
  const int32_t col = args.Int(2);
  const int32_t row = args.Int(3);
  CDungeonMap* map = objectsMap(L);
  if (!map || !obj) return ScriptReturnNone(L);
  const CCell* cell = map->GetCell(col, row);
  // The cell is tested for null first because the coordinates may be off the grid.
  if (cell && map->CanEnter(cell, obj, false)) {
    map->PutGameObj(col, row, obj);
    return ScriptReturnNone(L);
  }
  // Rings around the point, out to the floor's larger side. A point farther
  // off the grid than that reaches no cell either way; bringing it to that
  // distance keeps the ring arithmetic in range.
  const int radius = std::max(map->GetWidth(), map->GetHeight());
  // On a floor 40 wide and 30 high the radius is 40. Column 1000 becomes 80, whose widest ring
  // ends at column 40, just past the last one, 39; column -1000 becomes -41, whose ring ends at
  // -1.
  const QzPoint centre{std::clamp(col, -radius - 1, map->GetWidth() + radius),
                       std::clamp(row, -radius - 1, map->GetHeight() + radius)};
  QzPoint target;
  // The random room cell is tried only when the rings find nothing. Whichever search succeeds
  // fills target, so it is read only inside this branch.
  if (map->FindFreeCellAround(target, obj, radius, centre, false) || map->FindRandomRoomCell(target, obj, 0)) {
    map->PutGameObj(target.x, target.y, obj);
  }
  return ScriptReturnNone(L);
}

int DungeonCommand::inactivate_gameobj(lua_State* L) {
  const ScriptArgs args(L);
  IGameObj* obj = args.Object(1);
  CDungeonMap* map = objectsMap(L);
  // The object is unlinked here, not destroyed; remove_all_enemies uses DestroyGameObj instead.
  if (map && obj) map->UnlinkGameObj(obj);
  return ScriptReturnNone(L);
}

int DungeonCommand::find_actor(lua_State* L) {
  const ScriptArgs args(L);
  const int32_t category = args.Int(1);
  const int32_t actorType = args.Int(2);
  CGameObjManager* objects = objectsManager(L);
  if (!objects) return ScriptReturnNil(L);
  // Answers the first match in list order, even if several actors fit. The cast relies on this
  // list holding nothing but actors.
  for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
    const auto* actor = static_cast<const CActor*>(obj);
    if (static_cast<int32_t>(actor->category_) == category && actor->actorType_ == actorType) {
      return ScriptReturnHandle(L, actor);
    }
  }
  return ScriptReturnNil(L);
}

int DungeonCommand::find_item(lua_State* L) {
  const ScriptArgs args(L);
  const int32_t category = args.Int(1);
  const int32_t type = args.Int(2);
  CGameObjManager* objects = objectsManager(L);
  if (!objects) return ScriptReturnNil(L);
  for (IGameObj* obj : objects->GetList(eGameObjType::Item)) {
    const IItemImpl* impl = static_cast<const CItem*>(obj)->GetImpl();
    // An item without an implementation has no category or type to compare and is passed over.
    if (impl && impl->category_ == category && impl->type_ == type) return ScriptReturnHandle(L, obj);
  }
  return ScriptReturnNil(L);
}

int DungeonCommand::find_landform(lua_State* L) {
  const ScriptArgs args(L);
  const int32_t type = args.Int(1);
  CGameObjManager* objects = objectsManager(L);
  if (!objects) return ScriptReturnNil(L);
  for (IGameObj* obj : objects->GetList(eGameObjType::Landform)) {
    // Landforms are matched by type alone; as with actors and items, the first in the list wins.
    if (static_cast<const CLandform*>(obj)->GetLandformType() == type) return ScriptReturnHandle(L, obj);
  }
  return ScriptReturnNil(L);
}

int DungeonCommand::get_actor_count(lua_State* L) {
  const ScriptArgs args(L);
  const int32_t category = args.Int(1);
  // The type counts only as a number of 0 or more; nil or -1 counts every type.
  const int32_t actorType = args.HasInt(2) && args.Int(2) >= 0 ? args.Int(2) : -1;
  CGameObjManager* objects = objectsManager(L);
  int count = 0;
  if (objects) {
    for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
      const auto* actor = static_cast<const CActor*>(obj);
      // An actorType of -1 makes the second test pass for each actor of the category.
      if (static_cast<int32_t>(actor->category_) == category && (actorType < 0 || actor->actorType_ == actorType)) {
        ++count;
      }
    }
  }
  return ScriptReturnInt(L, count);
}

int DungeonCommand::remove_all_enemies(lua_State* L) {
  CDungeonMap* map = objectsMap(L);
  CGameObjManager* objects = objectsManager(L);
  // Both are needed: the manager supplies the list and the map does the destroying.
  if (!map || !objects) return ScriptReturnNone(L);
  // Releasing unlinks the actor from the list being walked: collect first.
  std::vector<IGameObj*> enemies;
  for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
    if (static_cast<const CActor*>(obj)->category_ == eActorCategory::Enemy) enemies.push_back(obj);
  }
  for (IGameObj* enemy : enemies) map->DestroyGameObj(enemy);
  return ScriptReturnNone(L);
}

int DungeonCommand::add_enemy_list(lua_State* L) {
  const ScriptArgs args(L);
  DungeonCommand* self = FindDungeonCommand(L);
  CDungeon* dungeon = self ? self->GetDungeon() : nullptr;
  if (DungeonDescSet* desc = dungeon ? dungeon->GetDescriptions() : nullptr) {
    // The enemy table belongs to the dungeon's description set, not to the map, so this works
    // without a current map. The four numbers are passed on as given.
    desc->AddFloorEnemy(args.Int(1), args.Int(2), args.Int(3), args.Int(4));
  }
  return ScriptReturnNone(L);
}

int DungeonCommand::clear_enemy_list(lua_State* L) {
  DungeonCommand* self = FindDungeonCommand(L);
  CDungeon* dungeon = self ? self->GetDungeon() : nullptr;
  // Each step of the chain may be null, and the nested tests then end in doing nothing. Enemies
  // already on the floor are not touched; remove_all_enemies deals with those.
  if (DungeonDescSet* desc = dungeon ? dungeon->GetDescriptions() : nullptr) desc->ClearFloorEnemies();
  return ScriptReturnNone(L);
}
