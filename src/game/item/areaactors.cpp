/*
 * Gathers actors by one of two searches, picked by the room index of the centre's cell, where a
 * negative index means a corridor.
 */
#include "game/item/areaactors.h"

#include "game/actor/actor.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/gameobjmanager.h"

AreaActors FindAreaActors(const CActor& centre) {
  AreaActors area;
  CDungeonMap* map = centre.floorMap_;
  const CCell* cell = map != nullptr ? map->GetCellAt(centre.GetPoints()) : nullptr;
  // inCorridor stays false here too, so the flag alone does not prove a room.
  if (cell == nullptr) return area;
  if (cell->GetRoomIndex() < 0) {
    area.inCorridor = true;
    IGameObj* around[DirectionCount];
    map->GetNeighbours(around, eGameObjType::Actor, centre.GetPoints());
    for (IGameObj* obj : around) {
      if (CActor* actor = AsActor(obj)) area.actors.push_back(actor);
    }
    return area;
  }
  const CGameObjManager* objects = CGameObjManager::FindInstance();
  if (objects == nullptr) return area;
  for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
    CActor* actor = AsActor(obj);
    // The centre passes this test as well; a caller that wants only the others must drop it, as
    // CollectOpponentsInRoom does.
    if (actor != nullptr && map->IsInRange(centre.GetPoints(), actor->GetPoints(), 1)) area.actors.push_back(actor);
  }
  return area;
}
