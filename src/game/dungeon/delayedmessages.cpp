#include "game/dungeon/delayedmessages.h"

#include "game/actor/actor.h"
#include "game/actor/actorcontroller.h"

IGameObj* DelayedMessageQueue::Find(int32_t handle) const {
  if (finder_) return finder_(handle);
  CGameObjManager* manager = CGameObjManager::FindInstance();
  return manager ? manager->FindByHandle(handle) : nullptr;
}

void DelayedMessageQueue::Deliver(IGameObj* target, const DelayedMessage& message) const {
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
  if (!obj) return;
  DelayedMessage message{kind, target, argument, turn, value};
  if (turn <= 0) {
    message.turn = 0;
    Deliver(obj, message);
    return;
  }
  queue_.emplace(turn, message);
}

void DelayedMessageQueue::DeliverDue() {
  const int32_t now = turn_ ? turn_() : 0;
  while (!queue_.empty()) {
    auto first = queue_.begin();
    if (first->first > now || first->first <= 0) break;
    const DelayedMessage message = first->second;
    queue_.erase(first);
    // A receiver may post or remove messages: the entry is gone before it runs.
    if (IGameObj* obj = Find(message.target)) Deliver(obj, message);
  }
}

void DelayedMessageQueue::RemoveFor(int handle, int argument) {
  for (auto it = queue_.begin(); it != queue_.end();) {
    if (it->second.target == handle && (argument == -1 || it->second.argument == argument)) it = queue_.erase(it);
    else ++it;
  }
}
