// After an action: the reactions an actor queued when it was hit (counters,
// dropped money, its behaviour's reply) and the confirmation of a registered
// death, which the victim's behaviour, conditions or amulet may refuse.
#include <algorithm>
#include <memory>
#include <utility>

#include "game/actor/actor.h"
#include "game/actor/actorimpl.h"
#include "game/actor/damagerecords.h"
#include "game/actor/damageservices.h"
#include "game/attack/attackmethod.h"
#include "game/dungeon/turnrules.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/item.h"
#include "game/item/moneyimpl.h"
#include "game/item/orbdata.h"

namespace {

// The money item of an Endowment drop: category Other, type 2 (EndowedMoney).
constexpr int kEndowmentCategory = static_cast<int>(eItemCategory::Other);
constexpr int kEndowmentType = 2;

}  // namespace

bool CActor::RunReaction(const ReactionRecord& record) {
  const DamageServices& services = DamageServices::getInstance();
  switch (record.kind) {
    case ReactionKind::Reflection:
    case ReactionKind::Grudge:
    case ReactionKind::Counter: {
      CActor* target = record.other;
      if (target == nullptr || !target->IsAlive()) return false;
      CAttackMethod* method = nullptr;
      if (record.kind == ReactionKind::Counter) {
        method = behaviour_ ? behaviour_->GetAttackMethod(0) : nullptr;
      } else if (services.fixedCounterMethod) {
        const int16_t skillId = record.kind == ReactionKind::Grudge ? kGrudgeSkillId : 0;
        method = services.fixedCounterMethod(skillId, record.parameter);
      }
      if (method == nullptr || !method->IsInReach(this, target)) return false;
      return services.queueCounterAttack && services.queueCounterAttack(*this, *target, *method);
    }
    case ReactionKind::Endowment: {
      CDungeonItemManager* items = CDungeonItemManager::FindInstance();
      IItemImpl* item = items ? items->CreateItem(kEndowmentCategory, kEndowmentType) : nullptr;
      auto* money = dynamic_cast<Money*>(item);
      if (money == nullptr) {
        if (item != nullptr) items->DeleteItem(item, false);
        return false;
      }
      money->SetAmount(static_cast<uint32_t>(std::max(record.parameter, 0)));
      // The drop takes the money even when it lands unseen without an action.
      if (services.queueMoneyDrop) return services.queueMoneyDrop(*this, *money);
      items->DeleteItem(money, false);
      return false;
    }
    case ReactionKind::Behaviour:
      return behaviour_ && behaviour_->TryCounterAttack(record);
    default:
      return false;
  }
}

bool CActor::TryDie(const DeadInfo& info) {
  if (info.noRevival != 0) {
    hp_ = 0;
    return true;
  }
  if (behaviour_ && !behaviour_->ConfirmDeath(info)) return false;
  if (!conditions_.OnOwnerDeath(info)) return false;
  IItemImpl* amulet = GetEquipment(eEquipSlot::Amulet);
  const DamageServices& services = DamageServices::getInstance();
  // Without the revive action the amulet cannot save anybody: it stays worn.
  if (amulet != nullptr && amulet->FindOrb(static_cast<int32_t>(eOrbType::Dummy)) != nullptr &&
      services.queueAmuletRevive) {
    services.queueAmuletRevive(*this, info.killer);
    Unequip(static_cast<int>(eEquipSlot::Amulet), true);
    LoadBodyTextures();
    if (CDungeonItemManager* items = CDungeonItemManager::FindInstance()) items->DeleteItem(amulet, false);
    // The turn's resolution empties the others' action gauges when the player is saved.
    return false;
  }
  hp_ = 0;
  return true;
}

void CActor::SetBehaviour(std::unique_ptr<IActorImpl> behaviour) { behaviour_ = std::move(behaviour); }
