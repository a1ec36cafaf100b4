/*
 * Handles a step onto the shrine: it checks who stepped, gathers the party's fallen, picks one at
 * random and starts the revival. The revival goes straight to the action manager, while the
 * shrine's removal goes through the command list handed in.
 */
#include "game/dungeon/landformshrine.h"

#include <memory>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/command/commandcontroller.h"
#include "game/action/reviveaction.h"
#include "game/actor/actor.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/landformkinds.h"
#include "game/state/gamerandom.h"

void CShrineImpl::Setup() {
  LandformLayer& layer = GetOwner()->GetLayer(0);
  layer.width = 110;
  layer.height = 110;
}

bool CShrineImpl::AffectObject(CCommandController& commands, IGameObj* object) {
  CActor* player = AsActor(object);
  CLandform* owner = GetOwner();
  CDungeonMap* map = owner->GetMap();
  if (player == nullptr || player->category_ != eActorCategory::Player || map == nullptr) return false;
  std::vector<CActor*> fallen;
  for (CActor* partner : map->GetFriends()) {
    if (partner != nullptr && !partner->IsAlive()) fallen.push_back(partner);
  }
  // Leaving before the draw means a wasted step uses up no number of the shared random generator.
  if (fallen.empty()) return false;
  // With three fallen, a draw of 7 gives 7 % 3 = 1, the second in the list.
  CActor* chosen = fallen[GameRandom::Instance().nextUInt32() % fallen.size()];
  CActionManager::GetInstance()->AddAction(std::make_unique<CReviveAction>(chosen, player, true, 1.0f));
  map->ClearReservedMarks();
  PushDestroyLandform(commands, owner);
  return true;
}
