/*
 * Looks up the centre cell, then passes it and its neighbours one by one to a helper that finds a
 * living actor there and calls its behaviour.
 */
#include "game/actor/waterwatch.h"

#include "game/actor/actor.h"
#include "game/actor/actorimpl.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/dungeontypes.h"

namespace {

void WaterWatchTell(const CCell* cell) {
  if (cell == nullptr) return;
  CActor* actor = AsActor(cell->GetObj(eGameObjType::Actor));
  if (actor == nullptr || actor->IsReleased() || !actor->IsAlive()) return;
  // The cast gives null for a behaviour that is null or doesn't watch water, so both are skipped.
  if (auto* watcher = dynamic_cast<NearWaterWatcher*>(actor->GetBehaviour())) watcher->OnNearbyWaterChanged();
}

}  // namespace

void NotifyNearbyWaterChanged(const CDungeonMap& map, const Orrin::Primitive::QzPoint& centre) {
  const CCell* own = map.GetCellAt(centre);
  if (own == nullptr) return;
  WaterWatchTell(own);
  // A missing neighbour comes back null, which WaterWatchTell ignores.
  for (int d = 0; d < DirectionCount; ++d) WaterWatchTell(own->GetNeighbour(d));
}
