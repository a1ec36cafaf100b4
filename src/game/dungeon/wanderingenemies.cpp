/*
 * Adds enemies to a floor already in play, either by the turn counter or at a caller's request.
 * Both ways refuse once the enemy limit is reached, then let the map spawn the object first and
 * judge its place afterwards. An object whose place will not do is removed again through TakeAway,
 * and the caller gets null.
 */
#include "game/dungeon/wanderingenemies.h"

#include <vector>

#include "game/actor/actor.h"
#include "game/dictionaries/dungeondescset.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/floorpopulation.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/state/gamerandom.h"

using Orrin::Primitive::QzPoint;

namespace {

// Without descriptions the limit is 0, which counts as reached, so nothing spawns.
bool EnemyLimitReached(const CDungeonMap& map) {
  const FloorPopulation& population = map.GetPopulation();
  const int limit = population.desc ? population.desc->GetMaxEnemyCount() : 0;
  const int count = population.objects ? population.objects->CountActors(kCategoryEnemy, -1) : 0;
  return count >= limit;
}

// Takes a new object off the floor again.
void TakeAway(CDungeonMap& map, IGameObj* obj, bool unlink) {
  // The object is hidden and taken out of the map before its release, so that the map is done with
  // it by then.
  obj->visible_ = 0;
  if (unlink) map.UnlinkGameObj(obj);
  else map.DetachFromCell(obj);
  if (CGameObjManager* objects = map.GetPopulation().objects) objects->Release(obj);
}

}  // namespace

IGameObj* SpawnWanderingEnemy(CDungeonMap& map, int32_t turn, const WanderingDraw& draw) {
  const DungeonDescSet* desc = map.GetPopulation().desc;
  if (!desc) return nullptr;
  const int interval = desc->GetEnemyPopInterval();
  // With an interval of 50 this passes on turns 49, 99 and 149. An interval of zero or less turns
  // arrivals off and must be caught before the modulo divides by it.
  if (interval <= 0 || turn % interval != interval - 1) return nullptr;
  const int kinds = desc->GetFloorEnemyCount();
  if (kinds == 0 || EnemyLimitReached(map)) return nullptr;
  std::vector<FloorActorEntry> entries;
  entries.reserve(static_cast<size_t>(kinds));
  for (int i = 0; i < kinds; ++i) entries.push_back(desc->GetFloorEnemy(i));

  IGameObj* obj = nullptr;
  // Another try, with a fresh pick from the table, follows only when SpawnEnemy gave null; an
  // enemy rejected below for being on screen is not replaced this turn.
  for (int attempt = 0; attempt < kWanderingSpawnAttempts && !obj; ++attempt) {
    const int picked = PickWeightedIndex(entries.data(), kinds);
    if (picked < 0) return nullptr;
    const FloorActorEntry& e = entries[static_cast<size_t>(picked)];
    obj = map.SpawnEnemy(e.actorType, e.rank, e.level, {-1, -1});
  }
  if (!obj) return nullptr;
  if (!map.IsOffScreen(obj, obj->pixelPos_.x, obj->pixelPos_.y)) {
    // It would appear before the player's eyes: no enemy this time.
    TakeAway(map, obj, false);
    return nullptr;
  }
  const CCell* cell = map.GetCellAt(obj->GetPoints());
  // Only actors standing in a room and not on a door may arrive dozing; a room index of -1 rules
  // the cell out.
  if (obj->GetGameObjType() == eGameObjType::Actor && cell && cell->GetRoomIndex() != -1 &&
      cell->GetCellType() != eCellType::Door) {
    auto* actor = static_cast<CActor*>(obj);
    // The roll is 0 to 99, so a rate of 30 dozes on 0 to 29, a rate of 0 never does and 100 always
    // does.
    if (static_cast<int>((draw ? draw() : GameRandom::Instance().nextUInt32()) % 100) < actor->dozingRate_) {
      actor->conditions_.Add(static_cast<int>(eConditionType::Dozing), -1, false);
    }
  }
  return obj;
}

IGameObj* SpawnEnemyAt(CDungeonMap& map, int actorType, int rank, int level, const QzPoint* requested,
                       const QzPoint* centre, int radius) {
  if (EnemyLimitReached(map)) return nullptr;
  const QzPoint position = requested ? *requested : QzPoint{-1, -1};
  IGameObj* obj = map.SpawnEnemy(actorType, rank, level, position);
  // Without a centre the enemy stays where the map put it.
  if (!obj || !centre) return obj;
  QzPoint free{-1, -1};
  // The search takes the object itself, which is why the enemy is spawned before its final cell is
  // known.
  if (map.FindFreeCellAround(free, obj, radius, *centre, false)) {
    map.PutGameObj(free.x, free.y, obj);
    return obj;
  }
  TakeAway(map, obj, true);
  return nullptr;
}
