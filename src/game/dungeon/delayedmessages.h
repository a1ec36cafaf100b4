#pragma once
// DelayedMessageQueue: messages to floor objects that arrive on a later turn
// (turn-limit warnings, timed effects). Posted with an absolute turn of the
// floor, delivered by the turn end once the turn counter has reached it;
// messages of one turn arrive in posting order. The object manager drops the
// messages of objects it destroys through IDelayedMessageFilter. One queue per
// visit, emptied at every floor end. Main thread only.
//
// Targets are kept as full object handles: handles are run-unique and grow
// past 16 bits in a long visit.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "game/command/deferredcall.h"
#include "game/dungeon/gameobjmanager.h"

// What the floor rules ask of an actor's controller: the argument of a
// message of kind kFloorMessageKind. The player's controller answers them.
enum class eFloorMessage : int32_t {
  Stop = 0,       // end a run or dash and stand
  WalkSpeed = 1,  // an attack is shown: take the walking speed again
  TurnLimit = 2,  // the value is the warning level
  RunCall = 3,    // the call posted with the message runs (PostCall)
};
inline constexpr int16_t kFloorMessageKind = -1;

struct DelayedMessage {
  int16_t kind = 0;
  int32_t target = 0;    // the object's handle
  int32_t argument = 0;
  int32_t turn = 0;      // 0 for an immediate message
  int64_t value = 0;
};

class DelayedMessageQueue : public IDelayedMessageFilter {
 public:
  // Finds a live object by handle; null when it is gone.
  using Finder = std::function<IGameObj*(int32_t handle)>;
  // Hands the message to its object.
  using Receiver = std::function<void(IGameObj* target, const DelayedMessage& message)>;
  // Where the current turn counter is read.
  using TurnSource = std::function<int32_t()>;

  // Without a finder the object manager's FindByHandle; without a receiver an
  // actor's controller receives it (other objects take no messages yet).
  DelayedMessageQueue() = default;
  void SetFinder(Finder finder) { finder_ = std::move(finder); }
  void SetReceiver(Receiver receiver) { receiver_ = std::move(receiver); }
  void SetTurnSource(TurnSource turn) { turn_ = std::move(turn); }

  // A turn of 0 or less delivers at once; a target that does not resolve
  // drops the message.
  void Post(int16_t kind, int32_t target, int32_t argument, int32_t turn, int64_t value);
  // A message of the floor rules.
  void Post(eFloorMessage message, int32_t target, int32_t turn = 0, int64_t value = 0) {
    Post(kFloorMessageKind, target, static_cast<int32_t>(message), turn, value);
  }
  // A call that runs when the message reaches its target at the turn; it is
  // dropped unrun with the message (its target gone, the queue cleared).
  void PostCall(int32_t target, int32_t turn, std::unique_ptr<Delegator> call);
  // Delivers the messages whose turn is at most the current turn.
  void DeliverDue();
  void Clear();
  // argument -1: every message of the target.
  void RemoveFor(int handle, int argument) override;

  size_t GetCount() const { return queue_.size(); }
  size_t GetCallCount() const { return calls_.size(); }

 private:
  IGameObj* Find(int32_t handle) const;
  void Deliver(IGameObj* target, const DelayedMessage& message);
  // The attached call of a RunCall message, taken out of the store; null for any other.
  std::unique_ptr<Delegator> TakeCall(const DelayedMessage& message);

  // A multimap keeps insertion order among equal keys.
  std::multimap<int32_t, DelayedMessage> queue_;
  Finder finder_;
  Receiver receiver_;
  TurnSource turn_;
  // RunCall messages' calls by the id their message's value holds.
  std::map<int64_t, std::unique_ptr<Delegator>> calls_;
  int64_t nextCallId_ = 1;
};
