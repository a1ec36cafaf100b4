/*
 * Keeps one actor at a time in each shared holder field. A HolderSeat reaches its field through a
 * member pointer; a start calls TakeFromFormer, then Claim, and the end calls Release.
 */
#include "game/condition/conditionholders.h"

#include "game/actor/actor.h"

ConditionHolders& ConditionHolders::getInstance() {
  static ConditionHolders holders;
  return holders;
}

void ConditionHolders::Reestablish(const std::vector<CActor*>& actors) {
  const auto first = [&actors](eConditionType type) -> CActor* {
    for (CActor* actor : actors) {
      if (actor != nullptr && actor->HasCondition(type)) return actor;
    }
    return nullptr;
  };
  scapegoat = first(eConditionType::Scapegoat);
  counterCurse = first(eConditionType::CounterCurse);
  counterGrudge = first(eConditionType::CounterGrudge);
}

void HolderSeat::TakeFromFormer(const CActor* owner, int type) const {
  CActor*& holder = ConditionHolders::getInstance().*field_;
  if (holder == nullptr || holder == owner) return;
  CActor* former = holder;
  // Emptied before Remove, so a Release during the removal finds no seat to clear.
  holder = nullptr;
  former->conditions_.Remove(type);
}

void HolderSeat::Claim(CActor* owner) const {
  if (owner != nullptr) ConditionHolders::getInstance().*field_ = owner;
}

void HolderSeat::Release(const CActor* owner) const {
  CActor*& holder = ConditionHolders::getInstance().*field_;
  // A late Release by a former holder leaves the new one seated.
  if (owner != nullptr && holder == owner) holder = nullptr;
}
