#pragma once
// CCommandController: the ordered steps of one action's presentation and the
// frame-by-frame runner of them. Steps are pushed in order and run in groups:
// a group is every step from the next unstarted one up to and including the
// first blocking one (or to the last step). All steps of a group start in the
// same frame, in push order, and are updated side by side until the last of
// them has finished; then the next group starts in that same frame, unless a
// group has already started in this Update, in which case it waits for the
// next one (the very first Update after Start may start two groups).
//
// An owner clears, pushes, then starts; it updates once a frame until
// IsFinished. Every action with a presentation owns one. Main thread only.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "game/command/command.h"
#include "game/battle/battlecontext.h"

class CActor;
class CAttackMethod;
class IGameObj;
struct DamageResult;

// How a damage line reads: "attacker hits target" when the result names
// another attacker, or only the target's own loss (hazards that remember a
// source without showing it).
enum class DamageLine : uint8_t { NamesAttacker, TargetOnly };

class CCommandController {
 public:
  enum State : int32_t {
    Started = 0,     // started, waiting for its first Update
    NextGroup = 1,   // a group has finished, the next one may start
    StartGroup = 2,  // starting a group
    Running = 3,     // updating the active group
    Finished = 255,  // finished, or never started
  };

  CCommandController() = default;
  virtual ~CCommandController();
  CCommandController(const CCommandController&) = delete;
  CCommandController& operator=(const CCommandController&) = delete;

  // Appends a step; the controller owns it from then on. A null step is
  // ignored.
  void Push(std::unique_ptr<ICommand> step);
  // Makes a step of type T in place, appends it and hands back a pointer the
  // caller may use to finish setting it up before the sequence starts.
  template <typename T, typename... Args>
  T* Emplace(Args&&... args) {
    auto step = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = step.get();
    Push(std::move(step));
    return raw;
  }

  // Deletes every step and rewinds; the state does not change. Owners clear
  // only while the controller is finished (or was never started).
  void Clear();
  // From Finished only: start again from the first step. While a sequence
  // runs it does nothing.
  void Start();
  bool IsFinished() const { return state_ == Finished; }
  // One frame of the sequence.
  void Update(float dt);

  // The standard damage and condition sequences (damagesequences.cpp): the
  // request is built and the target works out its result at once; the
  // application, messages, presentation and death check are queued as steps
  // at `delay`. The forms that apply everything at once without steps are in
  // damagesequences.h.
  //
  // A condition applied, or removed with `remove`; false (nothing queued)
  // when the target's result missed.
  bool PushApplyCondition(CActor* attacker, IGameObj* target, eAttackType attackType, int16_t skillId,
                          int condition, int16_t duration, float delay, bool noExpiry, bool quietLog, bool remove,
                          bool overwrite);
  // One hit of the method, rolled and calculated by the battle rules; the
  // damage, or -1 for a miss (whose result is still applied: the target
  // shows it).
  int PushMethodDamage(CActor* attacker, IGameObj* target, CAttackMethod* method, float delay, bool quietLog,
                       bool singleHit);
  // Fixed damage worked out from `base`; false (out damage 0) when the hit was cleared.
  // `outResult` (may be null) receives the result worked out.
  bool PushComputedDamage(CActor* attacker, IGameObj* target, eAttackType attackType, int16_t skillId, float base,
                          float delay, bool quietLog, int32_t* outDamage, DamageResult* outResult = nullptr,
                          DamageLine line = DamageLine::NamesAttacker);
  // A heal of `amount` (nothing for 0 or less); always true.
  bool PushFixedHeal(CActor* attacker, IGameObj* target, eAttackType attackType, int16_t skillId, int32_t amount,
                     float delay, bool quietLog);
  // The damage or heal line of a result, when it has one.
  void PushDamageMessage(const DamageResult& result, float delay, bool quietLog,
                         DamageLine line = DamageLine::NamesAttacker);
  // The burst of something showing up on its cell, with its sound; nothing
  // where the viewer does not look unless forced.
  void PushAppearEffect(IGameObj* object, float delay, bool force);

  State GetState() const { return state_; }
  size_t GetStepCount() const { return steps_.size(); }
  const ICommand* GetStep(size_t index) const { return steps_[index].get(); }
  // The index of the next step to start.
  size_t GetCursor() const { return cursor_; }
  // The steps of the running group that have not finished yet, in start order.
  const std::vector<ICommand*>& GetActive() const { return active_; }

 private:
  // Starts the steps from the cursor to the first blocking one.
  void BeginGroup();
  // Updates the active steps once; the finished ones leave the list.
  void UpdateGroup(float dt);

  State state_ = Finished;
  std::vector<std::unique_ptr<ICommand>> steps_;
  std::vector<ICommand*> active_;  // not owned
  size_t cursor_ = 0;
};
