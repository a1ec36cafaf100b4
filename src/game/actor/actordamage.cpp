// What a hit does to an actor: the result worked out from a request
// (immunities, resistances, the curse diversion, conversion of conditions
// into damage, filters, counters queued against the attacker, heal boosts)
// and its application to HP, power, max power and conditions.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "game/actor/actor.h"
#include "game/actor/actorflags.h"
#include "game/actor/actorimpl.h"
#include "game/actor/damagerecords.h"
#include "game/actor/damageservices.h"
#include "game/battle/battlecontext.h"
#include "game/battle/battlerandom.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/messagelog.h"
#include "game/dungeon/turnmanager.h"
#include "game/files/textkeyhash.h"
#include "game/item/item.h"
#include "game/item/orbdata.h"
#include "game/item/itemtext.h"
#include "game/item/orbeffects.h"
#include "game/state/consttext.h"
#include "game/state/textformat.h"

namespace {

constexpr int32_t HitOrb(eOrbType type) { return static_cast<int32_t>(type); }
constexpr int HitCondition(eConditionType type) { return static_cast<int>(type); }

// The chance in 1/10000 that a hit breaks a search orb on the amulet.
constexpr int kHitOrbBreakChance = 2500;
// Seconds between a damage popup and the heal popup after it.
constexpr float kHealPopupLag = 0.2f;

// Sums and products are worked out in 64 bits and brought back through here, so a result that is
// too large stops at the int32_t limit instead of wrapping.
int32_t ClampHitValue(int64_t value) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// The reaction is queued with the turn runner, not carried out inside the hit that caused it.
// Without a turn manager it is dropped.
void QueueHitReaction(CActor* actor, CActor* other, int32_t kind, int32_t parameter) {
  if (TurnManager* turns = TurnManager::FindInstance()) {
    turns->GetRunner().QueueReaction(ReactionRecord{actor, other, kind, parameter, 0});
  }
}

CActor* HolderOf(const std::function<CActor*()>& hook) { return hook ? hook() : nullptr; }

bool IsActorObject(const IGameObj* obj) { return obj != nullptr && obj->GetGameObjType() == eGameObjType::Actor; }

}  // namespace

// Works out what a hit will do and writes it to result; HP, power and conditions are changed later
// by ApplyDamage. The request is copied because immunities and filters rewrite it. The method
// calls itself for diverted and converted hits, and ApplyHpDamage calls it for the cartridge heal,
// so result may be filled by a nested call.
void CActor::OnAttacked(DamageResult& result, const DamageRequest& incoming) {
  DamageRequest request = incoming;
  result.request = request;
  result.attacker = request.attacker;
  result.target = request.target;
  result.targetVisible = floorMap_ != nullptr && floorMap_->IsVisible(GetPoints(), this) ? 1 : 0;

  // Leaves before the filters, the reactions and the damage event, so none of them see the hit.
  if (HasStable(static_cast<int>(eStableState::Ghost))) {
    result.hit = 0;
    result.damage = 0;
    return;
  }
  if (HasStable(static_cast<int>(eStableState::InvalidMultiAttack)) && request.singleHit == 0) {
    result.hit = 0;
    return;
  }

  if (result.hit != 0) {
    // Ratio damage, instant defeat and the diverted conditions meant for the
    // player go to the CounterCurse holder instead.
    if (category_ == eActorCategory::Player) {
      CActor* holder = HolderOf(DamageServices::getInstance().counterCurseHolder);
      const bool divertible =
          (request.formula == eDamageFormula::ConditionOnly && request.condition >= 0 &&
           Condition::IsDivertedByCounterCurse(request.condition)) ||
          request.formula == eDamageFormula::Ratio || request.formula == eDamageFormula::InstantDefeat;
      // A player carrying the curse itself keeps the hit (no endless relay).
      if (holder != nullptr && holder != this && divertible) {
        DamageRequest diverted = request;
        diverted.target = holder;
        holder->OnAttacked(result, diverted);
        // Set after the nested call, which overwrites the flags with those of the request. That
        // call also leaves the holder as the target in result and in its stored request.
        result.flags |= DamageFlags::Diverted;
        return;
      }
    }

    if (request.stat == eDamageStat::ConditionOnly && request.formula == eDamageFormula::ConditionOnly) {
      result.condition = request.condition;
      result.flags = request.conditionFlags;
      result.duration = request.duration;
      if ((request.conditionFlags & DamageFlags::Remove) != 0) {
        // Removing a condition counts as a hit only if the actor has it.
        result.hit = conditions_.IsActive(request.condition) ? 1 : 0;
      } else {
        int type = request.condition;
        int duration = request.duration;
        result.hit = conditions_.CheckImmunity(type, duration) ? 1 : 0;
        // The immunity may have changed the condition: what follows applies the changed one.
        request.condition = result.condition = type;
        request.duration = result.duration = static_cast<int16_t>(duration);
        // A condition that is already active and cannot be reapplied makes the hit miss, unless
        // the request asks to overwrite it.
        if (result.hit != 0 && conditions_.IsActive(type) && !Condition::IsReapplicable(type) &&
            (request.conditionFlags & DamageFlags::Overwrite) == 0) {
          result.hit = 0;
          result.condition = -1;
        }
        const uint32_t guard = GetEquippedConditionOrbRate(HitOrb(eOrbType::CondGuard), this, result.condition);
        if (GameBattleRandom().Roll(guard)) {
          result.hit = 0;
          result.condition = -1;
        }
        if (result.condition != HitCondition(eConditionType::Hibernation) && Condition::IsBadType(result.condition) &&
            RollOrbRate(HitOrb(eOrbType::Health))) {
          result.hit = 0;
          result.condition = -1;
        }
        if (result.hit != 0) {
          const uint32_t convert = GetEquippedMinRateOrb(HitOrb(eOrbType::Convert), this);
          // Copies, because CheckImmunity may change both of its arguments and this second test
          // must not alter the result.
          int converted = result.condition;
          int convertedDuration = result.duration;
          if (convert > 0 && conditions_.CheckImmunity(converted, convertedDuration) &&
              Condition::IsConvertibleToDamage(converted)) {
            BattleContext context;
            context.InitForItem(request.attacker, this, nullptr);
            // The condition becomes plain HP damage. With the stat set to Hp the nested call
            // cannot enter this branch again, and noCounter keeps the damage from setting off
            // reflection, counter, endowment or grudge.
            DamageRequest damage = request;
            damage.formula = eDamageFormula::Fixed;
            damage.stat = eDamageStat::Hp;
            damage.noCounter = 1;
            damage.condition = -1;
            damage.conditionFlags = 0;
            damage.duration = -1;
            // A percentage of current HP, not of the maximum: a rate of 10 at 250 HP gives 25. The
            // product is formed in 64 bits before the division.
            const int64_t base = static_cast<int64_t>(convert) * hp_ / 100;
            damage.damage = context.CalcFixedDamageValue(static_cast<float>(base));
            result.hit = 1;
            OnAttacked(result, damage);
            // The nested call has already run the filters and queued the event, so only the flag
            // is added before leaving.
            result.flags |= DamageFlags::Converted;
            return;
          }
        }
      }
    }
  }

  conditions_.FilterIncomingDamage(result, request);
  // The condition filters may have changed the request, so its values are copied once more. The
  // behaviour's filter runs after this copy and has the last word on the numbers in result.
  result.damage = request.damage;
  result.heal = request.heal;
  result.condition = request.condition;
  result.flags = request.conditionFlags;
  result.duration = request.duration;
  if (result.hit == 0) return;
  if (behaviour_) behaviour_->FilterIncomingDamage(result, request);

  if (request.stat == eDamageStat::Hp && request.noCounter == 0) {
    CActor* attacker = request.attacker;
    if (attacker != nullptr && attacker != this && result.damage > 0) {
      const uint32_t reflection = GetEquippedOrbRate(HitOrb(eOrbType::Reflection), this);
      if (reflection > 0) {
        // Integer division rounds down, so the share is raised to at least 1: 10 percent of 30
        // damage is 3, and 10 percent of 5 would be 0 but reflects 1.
        const int64_t share = static_cast<int64_t>(result.damage) * reflection / 100;
        QueueHitReaction(this, attacker, ReactionKind::Reflection, ClampHitValue(std::max<int64_t>(1, share)));
      }
      if (RollOrbRate(HitOrb(eOrbType::Counter))) QueueHitReaction(this, attacker, ReactionKind::Counter, -1);
      uint32_t rate = 0;
      uint32_t value = 0;
      GetEquippedRateValueOrb(HitOrb(eOrbType::Endowment), this, rate, value);
      if (GameBattleRandom().Roll(rate)) {
        // The value is capped before the cast so that it cannot turn negative. A value of 0 draws
        // between 0 and 1, because a range from 1 to 0 would be reversed.
        const int32_t top = static_cast<int32_t>(std::min<uint32_t>(value, std::numeric_limits<int32_t>::max()));
        const int32_t amount = top == 0 ? GameBattleRandom().Range(0, 1) : GameBattleRandom().Range(1, top);
        QueueHitReaction(this, attacker, ReactionKind::Endowment, amount);
      }
    }
    // Unlike the reactions above, this one needs no attacker, so damage without a source also
    // feeds the grudge.
    if (category_ == eActorCategory::Player && result.damage > 0 && request.formula != eDamageFormula::Ratio) {
      if (CActor* holder = HolderOf(DamageServices::getInstance().counterGrudgeHolder)) {
        const Condition* grudge = holder->conditions_.Find(HitCondition(eConditionType::CounterGrudge));
        const int share = grudge != nullptr ? grudge->GetCounter() : 0;
        // The condition's counter is a percentage: 50 with 30 damage queues 15. With no counter
        // the full damage is used.
        const int32_t amount =
            share > 0 ? ClampHitValue(static_cast<int64_t>(share) * result.damage / 100) : result.damage;
        QueueHitReaction(this, holder, ReactionKind::Grudge, amount);
      }
    }
    if (result.heal > 0 && IsActorObject(result.target)) {
      // The cast is valid because the object type was tested just above. The doubling comes before
      // the percentage: a heal of 20 becomes 40 under Activity, and 60 with a recovery rate of 50.
      const auto* healed = static_cast<const CActor*>(result.target);
      int64_t heal = result.heal;
      if (healed->HasCondition(eConditionType::Activity)) heal *= 2;
      heal = heal * (100 + int64_t{GetEquippedOrbRate(HitOrb(eOrbType::IncreaseRecovery), healed)}) / 100;
      result.heal = ClampHitValue(heal);
    }
  }

  EventInfo* event = GetEvent(static_cast<int>(ObjectEventMode::TakeDamage));
  const DamageServices& services = DamageServices::getInstance();
  if (event != nullptr && services.queueDamageEvent) services.queueDamageEvent(*this, *event);
}

// Carries out a result that OnAttacked has filled in. A miss changes no HP, power or condition in
// the switch, but it still reaches the two calls at the end, so conditions and the behaviour are
// told about misses too.
void CActor::ApplyDamage(const DamageResult& result) {
  const DamageRequest& request = result.request;
  if (result.hit == 0) {
    ShowDamagePopup(CDamagePopup::Miss, 0, 0.0f);
  } else {
    const bool popups = request.formula != eDamageFormula::Ratio && request.formula != eDamageFormula::InstantDefeat;
    switch (request.stat) {
      case eDamageStat::ConditionOnly:
        if (request.formula != eDamageFormula::ConditionOnly || result.condition < 0) break;
        if ((result.flags & DamageFlags::Remove) != 0) {
          conditions_.Remove(result.condition);
          break;
        }
        conditions_.Add(result.condition, result.duration, (result.flags & DamageFlags::Overwrite) != 0,
                        result.iconDraw);
        // Add may not have left the condition active, so this is tested before the slot is used.
        if ((result.flags & DamageFlags::NoExpiry) != 0 && conditions_.IsActive(result.condition)) {
          conditions_.GetSlot(result.condition)->flags |= ConditionSlotFlag::NoExpiry;
        }
        if (Condition::IsBadType(result.condition)) TryBreakSearchOrbs(kHitOrbBreakChance);
        break;
      case eDamageStat::Hp:
        // Damage takes precedence: a result carrying both damage and heal only applies the damage
        // here.
        if (result.damage > 0) {
          ApplyHpDamage(result, popups, 0.0f);
          TryBreakSearchOrbs(kHitOrbBreakChance);
        } else if (result.heal > 0) {
          // The popup shows what the heal restores, not more than was missing.
          const int32_t restored = std::clamp(maxHp_ - hp_, 0, result.heal);
          if (popups && restored > 0) ShowDamagePopup(CDamagePopup::Heal, restored, 0.0f);
          hp_ = ClampHitValue(std::clamp<int64_t>(int64_t{hp_} + result.heal, 0, maxHp_));
        }
        break;
      case eDamageStat::Power: {
        int64_t power = power_;
        if (result.damage > 0) power -= result.damage;
        else if (result.heal > 0) power += result.heal;
        // Limited before the cast to a byte: power 3 minus 5 is -2 and becomes 1, where a bare
        // cast would store 254. Damage can therefore not bring power below 1.
        power_ = static_cast<uint8_t>(power < 1 ? 1 : std::min<int64_t>(power, maxPower_));
        RecalcPower();
        break;
      }
      case eDamageStat::MaxPower:
        if (result.damage > 0) SetMaxPower(ClampHitValue(int64_t{maxPower_} - result.damage));
        else if (result.heal > 0) SetMaxPower(ClampHitValue(int64_t{maxPower_} + result.heal));
        RecalcPower();
        break;
    }
  }
  conditions_.RemoveEndedByDamage(result);
  if (behaviour_) behaviour_->OnDamaged(result);
}

void CActor::ApplyHpDamage(const DamageResult& result, bool showPopups, float delay) {
  int32_t heal = 0;
  const uint32_t cartridge = GetEquippedOrbValue(HitOrb(eOrbType::CartridgeHeal), this);
  if (cartridge > 0) {
    // The cartridge heal is sent through OnAttacked as a request from the actor to itself, so
    // conditions and the behaviour can filter it. A filter that turns it into a miss leaves the
    // heal at 0.
    DamageRequest self;
    self.attacker = this;
    self.target = this;
    self.attackType = eAttackType::EquipOrb;
    self.formula = eDamageFormula::Fixed;
    self.stat = eDamageStat::Hp;
    self.singleHit = 1;
    const int64_t boost = 100 + int64_t{GetEquippedOrbRate(HitOrb(eOrbType::IncreaseRecovery), this)};
    self.heal = ClampHitValue(boost * cartridge / 100);
    DamageResult refill = DamageResult::Initial(true, false, result.skillId, delay);
    OnAttacked(refill, self);
    heal = refill.hit != 0 ? refill.heal : 0;
  }
  int32_t damage = result.damage;
  // Ratio damage never kills the player side; one at 0 HP takes nothing.
  if ((category_ == eActorCategory::Player || category_ == eActorCategory::Friend) &&
      result.request.formula == eDamageFormula::Ratio && damage >= hp_) {
    // At 40 HP a ratio hit of 50 is cut to 39, which leaves 1 HP. The cut is made before the
    // popup, so the number shown matches.
    damage = std::max(hp_ - 1, 0);
  }
  if (showPopups) {
    ShowDamagePopup(CDamagePopup::Damage, damage, delay);
    if (heal > 0) {
      ShowDamagePopup(CDamagePopup::Heal, heal, delay + kHealPopupLag);
      MessageLog::getInstance().AddMessage(FormatConstText("const_g_pszHealMessage_0", {GetLogName(), heal}),
                                           result.quietLog);
    }
  }
  // Damage and heal are netted before the limits apply, so the heal can save the actor: 10 HP, 15
  // damage and 8 heal leave 3. Limiting after the damage first would pass through 0 and end at 8.
  hp_ = ClampHitValue(std::clamp<int64_t>(int64_t{hp_} - damage + heal, 0, maxHp_));
}

// The chance is in 1/10000, so the 2500 used for hits is one in four. The two search orbs are
// rolled separately, and one hit can break both, either or none.
void CActor::TryBreakSearchOrbs(int chance) {
  IItemImpl* amulet = GetEquipment(eEquipSlot::Amulet);
  if (amulet == nullptr) return;
  for (const eOrbType type : {eOrbType::TreasureSearch, eOrbType::EnemySearch}) {
    const OrbData* orb = amulet->FindOrb(HitOrb(type));
    if (orb == nullptr) continue;
    // A negative chance is raised to 0 before the unsigned cast; otherwise it would become a huge
    // number and the orb would break every time.
    if (GameBattleRandom().Raw() % 10000u >= static_cast<uint32_t>(std::max(chance, 0))) continue;
    constexpr const char* kBreakMessage = "const_g_pszItemBreakMessage_1";
    // The message needs the orb's name, so it is built before the orb is taken off the amulet.
    MessageLog::getInstance().AddMessage(
        FormatItemText(GetConstText(HashFnv1String(kBreakMessage)), {orb->GetName()}));
    amulet->RemoveOrbByType(HitOrb(type));
  }
}
