// The tag kinds that put one condition on an actor or only show themselves,
// and the item guard.
#include <algorithm>
#include <vector>

#include "game/command/cmdactor.h"
#include "game/command/cmdpresent.h"
#include "game/command/commandcontroller.h"
#include "game/action/damagesequences.h"
#include "game/command/deferredcall.h"
#include "game/actor/actor.h"
#include "game/condition/condition.h"
#include "game/dungeon/messagelog.h"
#include "game/dungeon/turnmanager.h"
#include "game/item/itemservices.h"
#include "game/item/tagkinds.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

constexpr int16_t kOwnDefault = -1;  // the condition's own default duration
// Shared by the immediate and the queued way of spending a guard, so both show the same line.
constexpr char kItemGuardKey[] = "const_g_pszItemguardTagMessage_0";

int TagCondition(eConditionType type) { return static_cast<int>(type); }

bool IsAllyCategory(const CActor& actor) {
  return actor.category_ == eActorCategory::Player || actor.category_ == eActorCategory::Friend;
}

// Durations are stored in 16 bits. Capping first keeps a large power from wrapping: 20 * 2000 =
// 40000 becomes 32767.
int16_t TagTurns(int turns) { return static_cast<int16_t>(std::min(turns, 32767)); }

}  // namespace

bool CAccelerateTag::ApplyToActor(CCommandController& sequence, CActor* user, CActor* target, int power, float delay) {
  if (target == nullptr) return false;
  PushAppear(sequence, target, delay);
  // The player and friends get a duration that grows with power, from 10 to 15 turns at power 5.
  // Everyone else gets the default duration, whatever the power.
  if (IsAllyCategory(*target)) {
    const int turns = GameRandom::Range(2 * power, 3 * power);
    PushCondition(sequence, user, target, TagCondition(eConditionType::Quick), TagTurns(turns), delay);
  } else {
    PushCondition(sequence, user, target, TagCondition(eConditionType::Quick), kOwnDefault, delay, true);
  }
  return true;
}

bool CDecelerateTag::ApplyToActor(CCommandController& sequence, CActor* user, CActor* target, int power, float delay) {
  if (target == nullptr) return false;
  PushAppear(sequence, target, delay);
  // The split differs from CAccelerateTag: here only enemies get the default duration, and all
  // other categories get 20 turns per point of power.
  if (target->category_ == eActorCategory::Enemy) {
    PushCondition(sequence, user, target, TagCondition(eConditionType::Slow), kOwnDefault, delay, true);
  } else {
    PushCondition(sequence, user, target, TagCondition(eConditionType::Slow), TagTurns(20 * power), delay);
  }
  return true;
}

bool CFreezeTag::ApplyToActor(CCommandController& sequence, CActor* user, CActor* target, int power, float delay) {
  if (target == nullptr) return false;
  PushAppear(sequence, target, delay);
  // The shopkeeper check comes before the condition is queued, and the freeze goes ahead whatever
  // it finds.
  WarnIfShopkeeper(target);
  PushCondition(sequence, user, target, TagCondition(eConditionType::Freeze), TagTurns(30 * power), delay);
  return true;
}

bool CSilenceTag::ApplyToActor(CCommandController& sequence, CActor* user, CActor* target, int /*power*/,
                               float delay) {
  if (target == nullptr) return false;
  PushAppear(sequence, target, delay);
  if (target->HasCondition(eConditionType::Float)) {
    // A floating target is marked as having acted right away, while the Sealed condition itself
    // waits in the sequence. Without a turn manager this step is skipped.
    if (TurnManager* turns = TurnManager::FindInstance()) turns->GetRunner().AddActedActor(target);
  }
  PushCondition(sequence, user, target, TagCondition(eConditionType::Sealed), kOwnDefault, delay);
  return true;
}

bool CMimicTag::ApplyToActor(CCommandController& sequence, CActor* user, CActor* target, int power, float delay) {
  if (target == nullptr) return false;
  PushAppear(sequence, target, delay);
  // Duration grows by 20 turns per point of power, up to the TagTurns cap.
  PushCondition(sequence, user, target, TagCondition(eConditionType::Scapegoat), TagTurns(20 * power), delay);
  return true;
}

bool CCounterGrudgeTag::ApplyToActor(CCommandController& sequence, CActor* user, CActor* target, int power,
                                     float delay) {
  if (target == nullptr) return false;
  PushAppear(sequence, target, delay);
  const bool accepted =
      PushCondition(sequence, user, target, TagCondition(eConditionType::CounterGrudge), kOwnDefault, delay);
  // Power changes the share, not the duration. At power 1 the condition keeps its own counter;
  // power 3 sets it to 300. The call is queued after the condition and at the same time, since the
  // slot has to be active before the share can be written.
  if (accepted && power > 1) {
    sequence.Emplace<CCmdCallFunction>(MakeDelegator(&CCounterGrudgeTag::SetGrudgeShare, target, 100 * power), delay);
  }
  return true;
}

void CCounterGrudgeTag::SetGrudgeShare(CActor* target, int share) {
  if (target == nullptr) return;
  ConditionSlot* slot = target->conditions_.GetSlot(TagCondition(eConditionType::CounterGrudge));
  // The condition may not be on the target when this call plays, so an inactive slot is left
  // alone. The share is capped to fit the 16-bit counter.
  if (slot != nullptr && slot->IsActive()) slot->counter = static_cast<int16_t>(std::min(share, 32767));
}

bool CCounterCurse::ApplyToActor(CCommandController& sequence, CActor* user, CActor* target, int /*power*/,
                                 float delay) {
  if (target == nullptr) return false;
  PushAppear(sequence, target, delay);
  // Power has no effect here; the condition runs for its default duration.
  PushCondition(sequence, user, target, TagCondition(eConditionType::CounterCurse), kOwnDefault, delay);
  return true;
}

bool COld10000yen::ApplyToActor(CCommandController& sequence, CActor* /*user*/, CActor* target, int /*power*/,
                                float delay) {
  if (target == nullptr) return false;
  PushAppear(sequence, target, delay);
  // No condition is applied: beyond the appear effect, a target in view just gets an idle
  // animation.
  if (IsSeenCell(target)) sequence.Emplace<CCmdIdleAnim>(target, delay, true);
  return true;
}

// Returns the uncursed guard tag with the fewest uses left, or null. Ties go to the earlier item:
// with 3, 1 and 1 uses the second is taken. Nothing is spent here; that is up to the caller.
CTagImpl* CItemguardTag::FindItemGuard(const std::vector<IItemImpl*>& items) {
  CTagImpl* guard = nullptr;
  for (IItemImpl* item : items) {
    CTagImpl* tag = AsTag(item);
    if (tag == nullptr || tag->GetTagType() != eTagType::ItemguardTag || tag->HasFlags(ItemStateFlags::Cursed)) {
      continue;
    }
    if (guard == nullptr || tag->uses_ < guard->uses_) guard = tag;
  }
  return guard;
}

void CItemguardTag::SpendItemGuard(CTagImpl* guard) {
  if (guard == nullptr) return;
  // The name has to be read before the use is spent, as spending the last use can delete the tag.
  MessageLog::getInstance().AddMessage(FormatConstText(kItemGuardKey, {guard->GetLogName()}));
  SpendItemGuardUse(guard);
}

// The queued form of SpendItemGuard, for callers still building a sequence. The text is made now,
// but the use goes only when the call plays, so the tag must stay alive until then.
void CItemguardTag::PushSpendItemGuard(CCommandController& sequence, CTagImpl* guard, float time) {
  if (guard == nullptr) return;
  sequence.Emplace<CCmdLogMessage>(FormatConstText(kItemGuardKey, {guard->GetLogName()}), time);
  sequence.Emplace<CCmdCallFunction>(MakeDelegator(&CItemguardTag::SpendItemGuardUse, guard), time);
}

void CItemguardTag::SpendItemGuardUse(CTagImpl* guard) {
  if (guard == nullptr) return;
  const ItemServices& services = ItemServices::getInstance();
  // The debt for using an unpaid tag is charged first, because the tag may be gone after the next
  // step.
  if (guard->IsShopItem() && services.addShopDebt) {
    services.addShopDebt(static_cast<uint32_t>(GetTagUsePrice(*guard)));
  }
  if (guard->ConsumeUses(1) == 0 && services.deleteItem) services.deleteItem(guard);
}
