#pragma once
// ConditionSet: an actor's conditions. A fixed table of 60 slots, one per
// condition type, holds the durable state (active, innate, endless, duration,
// a counter, the turns elapsed) and is what the actor's save record keeps;
// beside it a list of live Condition objects in the order they were added,
// one per active type, carries the behaviour. A type's slot is active exactly
// when one live object of that type is in the list: objects are only made by
// Add and Load and only go through the removal path (OnRemove, destroy,
// unlink).
//
// The rules of the game test conditions with IsActive, a bit test; the list
// is searched only when an object is needed. Main thread only.
#include <array>
#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <vector>

#include "game/condition/condition.h"

class BinaryReader;
class BinaryWriter;
namespace Orrin::Graphics {
class IOrrinSpriteDraw;
}

// Bits of the set's flag word.
namespace ConditionSetFlag {
inline constexpr int32_t Incapacitated = 0x1;  // the owner gets no action points this turn
inline constexpr int32_t Revived = 0x2;        // a revival cancels the owner's death
}  // namespace ConditionSetFlag

class ConditionSet {
 public:
  static constexpr int kTypeCount = 60;
  // Flags and count, then 12 bytes per slot.
  static constexpr size_t kSlotRecordSize = 12;
  static constexpr size_t kRecordSize = 8 + kTypeCount * kSlotRecordSize;

  explicit ConditionSet(CActor* owner = nullptr) : owner_(owner) {}
  ConditionSet(const ConditionSet&) = delete;
  ConditionSet& operator=(const ConditionSet&) = delete;
  // Destroys the live objects without their OnRemove (the slots go with the set).
  ~ConditionSet();

  void SetOwner(CActor* owner) { owner_ = owner; }
  CActor* GetOwner() const { return owner_; }

  bool IsActive(int type) const {
    return type >= 0 && type < kTypeCount && slots_[static_cast<size_t>(type)].IsActive();
  }
  // The live object of a type; null when none.
  Condition* Find(int type) const;
  // The slot of a type; null outside 0..59.
  ConditionSlot* GetSlot(int type);
  const ConditionSlot* GetSlot(int type) const;
  int32_t GetFlags() const { return flags_; }
  void SetFlags(int32_t flags) { flags_ = flags; }
  size_t GetLiveCount() const { return live_.size(); }
  // The live objects in list order.
  std::vector<Condition*> GetLiveConditions() const;

  // Applies a condition: the owner's immunities may refuse it or change its
  // type; an active type that is not re-applicable is left alone unless
  // `overwrite`; the object's Apply (re)starts the count with the given
  // duration; a bad condition is shortened by the owner's ReliefCondition /
  // PlummetCondition.
  // A value outside 0..59 changes nothing. `iconDraw`, when given, is the
  // generator's draw for the icon phase of a condition it attaches, made ahead
  // (DrawsIconOnAdd) instead of at the attachment.
  void Add(int type, int duration, bool overwrite, std::optional<uint32_t> iconDraw = std::nullopt);
  // Whether Add would attach a new condition that draws its icon phase: a
  // presentation that applies the condition later draws it where the
  // immediate form would, so both take the same numbers from the generator.
  bool DrawsIconOnAdd(int type, int duration) const;
  // Removes the live object of an active type.
  void Remove(int type);
  // Removes every active type in type order.
  void RemoveAll();
  // May refuse (type becomes -1) or change the type by the owner's category
  // and state; answers type >= 0. The duration passes unchanged.
  bool CheckImmunity(int& type, int& duration) const;
  // Turns counted per tick: 2 for a bad condition under Speedrun, 0.5 for a
  // good one (but PIrreversible) under StandLongUse, else 1.
  float GetTickRate(const Condition* condition) const;

  // The passes over the live list, in list order; "removes" means OnRemove,
  // destroy, unlink. A hook that removes other conditions is allowed.
  // Clears the flag word, then removes those whose OnOwnerTurn answers true.
  void OnOwnerTurn();
  // Removes those that ran out.
  void Tick();
  void RemoveEndingAtTurnBegin();
  void RemoveEndingAtTurnEnd();
  void RemoveEndedByDamage(const DamageResult& result);
  void RemoveBySourceList(const std::vector<CActor*>& actors);
  // Removes every condition that is not innate (a change of floor).
  void RemoveRemovable();
  // Every object's OnOwnerDeath, removing those that answer true; then false
  // (the death is cancelled) when a revival set the Revived bit, which is
  // cleared, else true.
  bool OnOwnerDeath(const DeadInfo& info);
  void FilterIncomingDamage(DamageResult& result, DamageRequest& request);
  void UpdateIcons(float dt);
  void DrawIcons(Orrin::Graphics::IOrrinSpriteDraw* drawer, float x, float y);

  // The record: i32 flags, i32 count (60), then per slot u16 flags, i16 duration, i16 counter,
  // two reserved bytes (RaceKiller's: the owner's raceKillerRace_ + 1, 0 none), f32 elapsed.
  void Save(BinaryWriter& writer) const;
  // Reads a record: fields past the end read 0; the slots the record holds are taken (at most
  // 60, the rest zeroed) and the reader moves past all the records it names. Then active slots
  // without an object get one (attached, not applied) and inactive slots with one lose it; the
  // owner's race is the record's (none, logged for an active RaceKiller, when it names none).
  void Load(BinaryReader& reader);

 private:
  using LiveList = std::list<std::unique_ptr<Condition>>;

  LiveList::iterator FindIterator(const Condition* condition);
  // OnRemove, destroy, unlink.
  void RemoveAt(LiveList::iterator it);
  // Runs `ends` on every object of a snapshot of the list that is still
  // live, removing those for which it answers true.
  template <class Ends>
  void RemoveWhere(Ends&& ends);

  CActor* owner_ = nullptr;
  int32_t flags_ = 0;
  std::array<ConditionSlot, kTypeCount> slots_{};
  LiveList live_;
};
