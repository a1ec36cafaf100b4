/*
 * Runs the attack method in Start and leaves Begin and Update just the playback of its sequence.
 * Start's false answers are told apart by shown_: still true for a refusal, false for an unseen
 * attack.
 */
#include "game/action/attackaction.h"

#include <memory>

#include "game/action/actionmanager.h"
#include "game/actor/actor.h"
#include "game/attack/attackmethod.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/turnmanager.h"

CAttackAction::CAttackAction(CActor* user, IGameObj* target, CAttackMethod* method)
    : ActAction(user), target_(target), method_(method) {}

bool CAttackAction::QueueCounter(CActor& user, CActor& target, CAttackMethod& method) {
  auto action = std::make_unique<CAttackAction>(&user, &target, &method);
  action->SetCounter(true);
  return CActionManager::GetInstance()->AddAction(std::move(action));
}

bool CAttackAction::Start() {
  sequence_.Clear();
  if (method_ == nullptr) return false;
  method_->Prepare(actor_, target_, &sequence_);
  // Set between Prepare and CanExecute, so both the check and Execute can see it.
  method_->counter_ = counter_;
  if (!method_->CanExecute()) return false;
  shown_ = method_->IsVisible();
  method_->shown_ = shown_;
  method_->Execute();
  // Unseen: the method has applied everything already.
  if (!shown_) return false;
  // The map stamped into the action comes first; the method's own map serves only when there is
  // none.
  const CDungeonMap* map = map_ != nullptr ? map_ : method_->map_;
  const CActor* viewer = map != nullptr ? map->GetViewer() : nullptr;
  if (TurnManager* turns = TurnManager::FindInstance(); turns != nullptr && viewer != nullptr) {
    turns->GetMessages().Post(eFloorMessage::WalkSpeed, viewer->GetHandle());
  }
  return true;
}

void CAttackAction::Begin() {
  ActAction::Begin();
  sequence_.Start();
}

bool CAttackAction::Update(float dt) {
  sequence_.Update(dt);
  return sequence_.IsFinished();
}
