// A teleport of the visit: to another floor layout through the Teleport
// outcome (the floor is built anew), or, when the target is the fixed layout
// the floor was built from, a move within the floor. Building that layout
// again would give back the same floor with its shop goods and items rolled
// anew, so the player is carried there with the warp instead and the floor
// stays as it is.
#include "game/action/actionmanager.h"
#include "game/action/warpaction.h"
#include "game/actor/actor.h"
#include "game/dictionaries/dungeondescset.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/dungeonrelay.h"

bool CDungeon::TeleportsWithinFloor() const {
  const DungeonRelay& relay = DungeonRelay::getInstance();
  return map_ && map_->GetViewer() && map_->mapType_ == eMapType::FixedMap && relay.teleportFloorScript >= 0 &&
         relay.teleportFloorScript == desc_->GetLoadedFloorEntry();
}

void CDungeon::Teleport() {
  if (!TeleportsWithinFloor()) {
    SetOutcome(eGameFlags::Teleport);
    return;
  }
  DungeonRelay& relay = DungeonRelay::getInstance();
  Orrin::Primitive::QzPoint to{relay.teleportColumn, relay.teleportRow};
  if (to.x < 0 || to.y < 0) desc_->GetPlayerPoint(to.x, to.y);
  const int facing = relay.teleportDirection == -1 ? Dir(eDirectionType::South) : relay.teleportDirection & 7;
  // The target is used, as a floor built from it would use it.
  relay.teleportFloorScript = -1;
  relay.teleportColumn = -1;
  relay.teleportRow = -1;
  auto warp = std::make_unique<CWarpAction>(map_->GetViewer(), &to);
  warp->SetArrivalFacing(facing);
  CActionManager::GetInstance()->AddAction(std::move(warp));
}
