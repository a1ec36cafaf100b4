/*
 * Holds messages for floor objects until their turn and hands them over in turn order. A deferred
 * call is kept apart from its message, in a second store keyed by the id in the message's value.
 * Whichever way such a message ends, its call must leave that store too, which is why the paths
 * that drop a message go through TakeCall.
 */
#include "game/dungeon/delayedmessages.h"

#include "game/actor/actor.h"
#include "game/actor/actorcontroller.h"

IGameObj* DelayedMessageQueue::Find(int32_t handle) const {
  if (finder_) return finder_(handle);
  CGameObjManager* manager = CGameObjManager::FindInstance();
  return manager ? manager->FindByHandle(handle) : nullptr;
}

std::unique_ptr<Delegator> DelayedMessageQueue::TakeCall(const DelayedMessage& message) {
  if (message.kind != kFloorMessageKind || message.argument != static_cast<int32_t>(eFloorMessage::RunCall)) return nullptr;
  auto it = calls_.find(message.value);
  if (it == calls_.end()) return nullptr;
  // Ownership moves out before the call runs, so a call that clears the queue does not destroy
  // itself.
  std::unique_ptr<Delegator> call = std::move(it->second);
  calls_.erase(it);
  return call;
}

void DelayedMessageQueue::Deliver(IGameObj* target, const DelayedMessage& message) {
  // An attached call takes precedence over the receiver and the controller.
  if (std::unique_ptr<Delegator> call = TakeCall(message)) {
    call->Run();
    return;
  }
  if (receiver_) {
    receiver_(target, message);
    return;
  }
  if (target->GetGameObjType() != eGameObjType::Actor) return;
  IActorController* controller = static_cast<CActor*>(target)->GetController();
  // The argument is what the controller is asked (its message kind).
  if (controller) controller->HandleMessage(ObjectMessage{message.argument, message.kind, message.value});
}

void DelayedMessageQueue::Post(int16_t kind, int32_t target, int32_t argument, int32_t turn, int64_t value) {
  IGameObj* obj = Find(target);
  DelayedMessage message{kind, target, argument, turn, value};
  if (!obj) {
    (void)TakeCall(message);
    return;
  }
  if (turn <= 0) {
    message.turn = 0;
    Deliver(obj, message);
    return;
  }
  queue_.emplace(turn, message);
}

void DelayedMessageQueue::DeliverDue() {
  // Without a turn source the turn is 0 and nothing queued is due.
  const int32_t now = turn_ ? turn_() : 0;
  while (!queue_.empty()) {
    auto first = queue_.begin();
    // Keys ascend, so the first later one ends the pass: at turn 12, keys 10 and 12 go out and 15
    // waits.
    if (first->first > now || first->first <= 0) break;
    const DelayedMessage message = first->second;
    queue_.erase(first);
    // A receiver may post or remove messages: the entry is gone before it runs.
    if (IGameObj* obj = Find(message.target)) {
      Deliver(obj, message);
    } else {
      (void)TakeCall(message);
    }
  }
}

void DelayedMessageQueue::PostCall(int32_t target, int32_t turn, std::unique_ptr<Delegator> call) {
  if (call == nullptr) return;
  const int64_t id = nextCallId_++;
  // The call is stored before posting because a turn of 0 or less delivers, and looks it up,
  // inside Post.
  calls_.emplace(id, std::move(call));
  Post(kFloorMessageKind, target, static_cast<int32_t>(eFloorMessage::RunCall), turn, id);
}

void DelayedMessageQueue::Clear() {
  queue_.clear();
  calls_.clear();
}

void DelayedMessageQueue::RemoveFor(int handle, int argument) {
  for (auto it = queue_.begin(); it != queue_.end();) {
    if (it->second.target == handle && (argument == -1 || it->second.argument == argument)) {
      (void)TakeCall(it->second);
      it = queue_.erase(it);
    } else {
      ++it;
    }
  }
}
