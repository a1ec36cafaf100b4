/*
 * Wraps one event as a queued action. Start initialises and prepares it, and a refusal there keeps
 * it from running; Begin turns the two parties toward each other before starting it, Update passes
 * the time on until the event reports its end, and End finishes it.
 */
#include "game/action/eventaction.h"

#include "game/actor/actor.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/events.h"

CEventAction::CEventAction(CActor* actor, const EventInfo& event, IGameObj* other)
    : ActAction(actor),
      event_(CreateEventForMode(other != nullptr ? other : static_cast<IGameObj*>(actor), event)),
      other_(other) {}

CEventAction::~CEventAction() = default;

bool CEventAction::Start() {
  // A description without a running kind never runs.
  if (event_ == nullptr) return false;
  event_->Init();
  return event_->Prepare();
}

void CEventAction::Begin() {
  running_ = true;
  if (actor_ == nullptr) {
    if (event_) event_->Start();
    return;
  }
  // An event on the actor itself has no second party, so the actor keeps its facing.
  if (other_ != nullptr && other_ != actor_) {
    const int direction = CDungeonMap::GetDirection(actor_->GetPoints(), other_->GetPoints());
    actor_->facing_ = direction;
    if (CActor* other = AsActor(other_)) {
      other->facing_ = CDungeonMap::GetOppositeDirection(direction);
      other->PlayStandAnim(other->facing_);
    }
  }
  actor_->PlayStandAnim(actor_->facing_);
  event_->Start();
}

bool CEventAction::Update(float dt) { return event_ == nullptr || event_->Update(dt); }

void CEventAction::End() {
  running_ = false;
  if (event_) event_->Finish();
}
