#include "game/condition/conditionholders.h"

#include "game/actor/actor.h"

ConditionHolders& ConditionHolders::Get() {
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
