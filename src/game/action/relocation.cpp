/*
 * Puts an actor on a chosen cell and then brings its room, the lighting, the explored marks and
 * the turn's list of movers up to date. RelocateInOwnRoom only picks the cell; RelocateActor makes
 * the move and hands over to SettleArrival, which does not move anything itself.
 */
#include "game/action/relocation.h"

#include "game/actor/actor.h"
#include "game/actor/actorenums.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/gameobj.h"
#include "game/dungeon/turnmanager.h"

void SettleArrival(CDungeonMap& map, IGameObj* object, const Orrin::Primitive::QzPoint& cell) {
  CActor* actor = AsActor(object);
  if (actor == nullptr) return;
  actor->UpdateCurrentRoom();
  if (actor->category_ == eActorCategory::Player) map.UpdateVisualDimness();
  if (actor->category_ != eActorCategory::Player && actor->category_ != eActorCategory::Friend) return;
  const CCell* at = map.GetCellAt(cell);
  // Terrain that this actor values at 0 or less stays unmarked, even though the actor now stands
  // there.
  if (at != nullptr && actor->GetTerrainValue(at->GetTerrainClass()) > 0) map.MarkExplored(cell, nullptr);
}

void RelocateActor(CActor* actor, const Orrin::Primitive::QzPoint& cell) {
  CDungeonMap* map = actor != nullptr ? actor->floorMap_ : nullptr;
  if (map == nullptr) return;
  map->PutGameObj(cell.x, cell.y, actor);
  SettleArrival(*map, actor, cell);
  if (TurnManager* turns = TurnManager::FindInstance()) turns->GetRunner().AddActedActor(actor);
}

void RelocateInOwnRoom(CActor* actor) {
  CDungeonMap* floor = actor != nullptr ? actor->floorMap_ : nullptr;
  const CCell* cell = floor != nullptr ? floor->GetCellAt(actor->GetPoints()) : nullptr;
  if (cell == nullptr) return;
  Orrin::Primitive::QzPoint free;
  const int room = cell->GetRoomIndex();
  const bool found =
      room < 0 ? floor->FindRandomRoomCell(free, actor, 0) : floor->FindFreeCellInRoom(free, actor, room, 0);
  // free holds a usable cell only after a successful search.
  if (found) RelocateActor(actor, free);
}
