#include "game/action/reviveaction.h"

#include "game/actor/actor.h"

CReviveAction::CReviveAction(CActor* actor, IGameObj* killer, bool faceKiller, bool plainMessage)
    : revived_(actor),
      killer_(killer),
      faceKiller_(faceKiller && killer != nullptr),
      plainMessage_(plainMessage) {
  // The action names the revived actor by its handle only.
  actorHandleId_ = actor != nullptr ? actor->GetHandle() : -1;
}

CReviveAction::CReviveAction(CActor* actor, IGameObj* place, bool nearPlace, float hpRatio)
    : revived_(actor), place_(place), hpRatio_(hpRatio), nearPlace_(nearPlace) {
  actorHandleId_ = actor != nullptr ? actor->GetHandle() : -1;
}

bool CReviveAction::Start() { return false; }

void CReviveAction::Begin() {
  ActAction::Begin();
  sequence_.Start();
}

bool CReviveAction::Update(float dt) {
  sequence_.Update(dt);
  return sequence_.IsFinished();
}
