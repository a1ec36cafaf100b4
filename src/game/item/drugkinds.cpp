// The drug kinds ActivityElixir to DetonatingPowder.
#include "game/item/drugkinds.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/command/cmdactor.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/action/damagesequences.h"
#include "game/command/deferredcall.h"
#include "game/action/detonateaction.h"
#include "game/actor/actor.h"
#include "game/actor/actorflags.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/floorflags.h"
#include "game/dungeon/floorstatus.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/landformkinds.h"
#include "game/dungeon/messagelog.h"
#include "game/item/itemeffects.h"
#include "game/item/orbdata.h"
#include "game/sound/soundenums.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

using C = eConditionType;

// The kinds' effect types.
constexpr int kFxActivity = 80;
constexpr int kFxWeaken = 27;
constexpr int kFxAntidote = 42;
constexpr int kFxBerserk = 90;
constexpr int kFxConfusion = 88;
constexpr int kFxClairvoyant = 101;
constexpr int kFxBeer = 118;
constexpr int kFxStrength = 89;
constexpr int kFxSleep = 142;
// Antidote's effect sits lower on the drinker than the others.
constexpr float kAntidoteOffsetY = 25.0f;

// Added to the delay, so the idle pose is timed after the hurt motion that starts at the delay
// itself.
constexpr float kStandAfterHurt = 0.2f;
// Same value as the default of GiveCondition's duration argument, so a call that passes it and one
// that leaves it out ask for the same thing.
constexpr int16_t kDefaultDuration = -1;
constexpr int16_t kContraindicatedTurns = 11;
constexpr int kPowerCap = kMaxActorPower;
constexpr int kCordycepsHp = 10;
constexpr int kCordycepsSatiety = 5;
constexpr int kAlienKillerPlayerHp = 3;
constexpr int kAlienKillerPartnerHp = 2;

}  // namespace

// ---- ActivityElixir ----

void ActivityElixir::ApplyEffect(CCommandController& sequence, CActor* user, CActor* target, float delay) {
  // The base gets a null user even for a throw, and it runs ahead of the null check, so the
  // satiety step is handled the same way for a drink and a hit.
  CDrugImpl::ApplyEffect(sequence, nullptr, target, delay);
  if (target == nullptr) return;
  const Scene scene = MakeScene(sequence, user, target, delay);
  PlayEffect(scene, kFxActivity);
  // Queued before the condition. At power 15 this step does nothing, and Regenerate is still
  // given.
  RaisePowerByOne(scene);
  GiveCondition(scene, C::Regenerate);
}

// ---- AlienKiller ----

void AlienKiller::ApplyEffect(CCommandController& sequence, CActor* user, CActor* target, float delay) {
  CDrugImpl::ApplyEffect(sequence, nullptr, target, delay);
  if (target == nullptr) return;
  const Scene scene = MakeScene(sequence, user, target, delay);
  PlayEffect(scene, kFxWeaken);
  GiveCondition(scene, C::Debility);
  Change(scene, MakeDelegator(&AlienKiller::Weaken, target));
  // The base's satiety gain is queued even when nobody sees the drink. Were this run at once in
  // that case, the queued +5 would land on top of the 0 and leave the player at 5, so the emptying
  // is queued behind it.
  if (target->category_ == eActorCategory::Player) AfterSatiety(scene, MakeDelegator(target, &CActor::SetSatiety, 0));
}

// Static, with the target as its argument, so the deferred call does not depend on the drug
// object. HP is assigned rather than subtracted, and capped by the maximum: a player with 40 HP
// ends at 3, one whose maximum is 2 ends at 2. Actors that are neither player nor friend keep
// their HP and get just the Debility.
void AlienKiller::Weaken(CActor* target) {
  if (target == nullptr) return;
  if (target->category_ == eActorCategory::Player) {
    target->hp_ = std::min(target->maxHp_, kAlienKillerPlayerHp);
  } else if (target->category_ == eActorCategory::Friend) {
    target->hp_ = std::min(target->maxHp_, kAlienKillerPartnerHp);
  }
}

// ---- Antidote ----

void Antidote::ApplyEffect(CCommandController& sequence, CActor* user, CActor* target, float delay) {
  CDrugImpl::ApplyEffect(sequence, nullptr, target, delay);
  if (target == nullptr) return;
  const Scene scene = MakeScene(sequence, user, target, delay);
  if (IsFedByPoison(*target)) {
    // Asks whether there is still something to lose. Level 2 or more can drop a level, and level 0
    // or below can drop a rank if the rank is not 0. What remains dies: level 1 at any rank, or
    // level 0 at rank 0.
    if (target->level_ >= 2 || (target->level_ <= 0 && target->rank_ != 0)) {
      Change(scene, MakeDelegator(&CDrugImpl::LevelDown, target));
      // Motion and voice are presentation, so they are queued just for a scene that is seen; the
      // level loss above happens in both forms.
      if (scene.animated) {
        sequence.Emplace<CCmdDamageAnim>(target, false, delay);
        sequence.Emplace<CCmdSystemVoice>(target, eVoiceGroup::Damage, delay);
        sequence.Emplace<CCmdIdleAnim>(target, delay + kStandAfterHurt, true);
      }
      Log(scene, "const_g_pszAntidoteMessage_0");
    } else {
      KillTarget(scene, "const_g_pszAntidoteMessage_1");
    }
    // The poison-bred leave here, so they get neither the restored power nor the cure.
    return;
  }
  PlayEffect(scene, kFxAntidote, 50.0f, kAntidoteOffsetY);
  RestorePower(scene);
  // The cure follows what the player sees of the drinker, not of the thrower.
  const Scene cure{sequence, user, target, delay, IsSeenCell(target)};
  // The two flags can differ. When a seen thrower hits an unseen target, the power above is
  // restored by a deferred call, while Poisoning is removed at once.
  RemoveCondition(cure, C::Poisoning);
}

// ---- the plain condition drugs ----

void BerserkDrink::ApplyEffect(CCommandController& sequence, CActor* user, CActor* target, float delay) {
  CDrugImpl::ApplyEffect(sequence, nullptr, target, delay);
  // The null check guards this kind's own effect alone, since the base step has already been
  // called. The thrower is passed on here, unlike in the base call.
  if (target != nullptr) ApplyPlainConditions(sequence, user, target, delay, kFxBerserk, {C::Berserk}, kDefaultDuration);
}

void ColdBeer::ApplyEffect(CCommandController& sequence, CActor* user, CActor* target, float delay) {
  CDrugImpl::ApplyEffect(sequence, nullptr, target, delay);
  if (target != nullptr) ApplyPlainConditions(sequence, user, target, delay, kFxBeer, {C::Drunk}, kDefaultDuration);
}

void ConfusionDrink::ApplyEffect(CCommandController& sequence, CActor* user, CActor* target, float delay) {
  CDrugImpl::ApplyEffect(sequence, nullptr, target, delay);
  if (target != nullptr) ApplyPlainConditions(sequence, user, target, delay, kFxConfusion, {C::Confusion}, kDefaultDuration);
}

void ContraindicatedDrug::ApplyEffect(CCommandController& sequence, CActor* user, CActor* target, float delay) {
  CDrugImpl::ApplyEffect(sequence, nullptr, target, delay);
  if (target == nullptr) return;
  // One duration serves the whole list, and the conditions are given in the order written, after a
  // single effect on the target.
  ApplyPlainConditions(sequence, user, target, delay, kFxStrength, {C::Berserk, C::Strong, C::BloodFeeding},
                       kContraindicatedTurns);
}

// ---- the area drugs ----

void ChaoticDrug::ApplyEffect(CCommandController& sequence, CActor* user, CActor* target, float delay) {
  CDrugImpl::ApplyEffect(sequence, nullptr, target, delay);
  // The user matters here because the area leaves that actor out: a thrower standing in the same
  // room is spared. A drink has a null user, so the drinker is confused along with the others.
  if (target != nullptr) ApplyAreaCondition(sequence, user, target, delay, kFxConfusion, C::Confusion);
}

void DeepSleepDrug::ApplyEffect(CCommandController& sequence, CActor* user, CActor* target, float delay) {
  CDrugImpl::ApplyEffect(sequence, nullptr, target, delay);
  if (target != nullptr) ApplyAreaCondition(sequence, user, target, delay, kFxSleep, C::Sleep);
}

// ---- Clairvoyant ----

void Clairvoyant::ApplyEffect(CCommandController& sequence, CActor* user, CActor* target, float delay) {
  CDrugImpl::ApplyEffect(sequence, nullptr, target, delay);
  // For a partner or a monster the drug ends after the base step, without an effect or a line.
  if (target == nullptr || target->category_ != eActorCategory::Player) return;
  const Scene scene = MakeScene(sequence, user, target, delay);
  PlayEffect(scene, kFxClairvoyant);
  RemoveCondition(scene, C::Amnesia);
  // The map pointer is read now and handed to the call, so the floor that gets lit is the one the
  // player stood on when the drug took effect.
  Change(scene, MakeDelegator(&itemfx::LightUpFloor, target->floorMap_));
  // Also cures Blind, as part of RevealTraps, so this drug removes two conditions although just
  // Amnesia is named here.
  Change(scene, MakeDelegator(&CDrugImpl::RevealTraps, target));
}

// ---- Cordyceps ----

void Cordyceps::ApplyEffect(CCommandController& sequence, CActor* user, CActor* target, float delay) {
  CDrugImpl::ApplyEffect(sequence, nullptr, target, delay);
  if (target == nullptr) return;
  const Scene scene = MakeScene(sequence, user, target, delay);
  PlayEffect(scene, kFxStrength);
  Change(scene, MakeDelegator(&itemfx::RaiseBaseMaxHp, target, int32_t{kCordycepsHp}));
  Log(scene, "const_g_pszHealMessage_1", kCordycepsHp);
  if (target->category_ == eActorCategory::Player) {
    const int before = target->maxSatiety_;
    // Capped, and the line reports the real gain: a maximum of 198 becomes 200 and logs 2, while
    // at 200 there is neither a change nor a line.
    const int raised = std::min(before + kCordycepsSatiety, int{kMaxActorSatiety});
    if (before < raised) {
      // Queued behind the base's satiety step, so that the +5 is still limited by the old maximum
      // whether or not the drink is seen.
      AfterSatiety(scene, MakeDelegator(target, &ActorParams::SetMaxSatiety, raised));
      Log(scene, "const_g_pszHealMessage_3", raised - before);
    }
  }
  // The maximum goes up before the power, so 8 of 8 becomes 9 of 9 without the power ever passing
  // its maximum. The two caps are tested separately: 10 of 15 becomes 11 of 15 with just the
  // second line.
  if (target->maxPower_ < kPowerCap) {
    Change(scene, MakeDelegator(target, &CActor::SetMaxPower, target->maxPower_ + 1));
    Log(scene, "const_g_pszHealMessage_5", 1);
  }
  if (target->power_ < kPowerCap) {
    Change(scene, MakeDelegator(target, &CActor::SetPower, target->power_ + 1));
    Log(scene, "const_g_pszHealMessage_4", 1);
  }
  // Last on purpose: it has to see both the new maximum and the new power.
  Change(scene, MakeDelegator(target, &CActor::RecalcPower));
}

// ---- DangerousDrug ----

void DangerousDrug::ApplyEffect(CCommandController& sequence, CActor* user, CActor* target, float delay) {
  CDrugImpl::ApplyEffect(sequence, nullptr, target, delay);
  if (target == nullptr) return;
  // Two scenes are used. This one follows real visibility and decides whether the effect is shown;
  // the one below is forced to the animated form so that its changes and lines are queued.
  const Scene seen = MakeScene(sequence, user, target, delay);
  PlayEffect(seen, kFxWeaken);
  // Its changes are queued whatever the player sees.
  const Scene scene{sequence, user, target, delay, true};
  enum Outcome { PowerLoss, LevelLoss, Trip, Confusion, Slow };
  // MightyGuard takes the three conditions out of the draw but leaves the loss of power and of a
  // level in it.
  const bool guarded = target->HasCondition(C::MightyGuard);
  std::vector<Outcome> outcomes;
  // The lower bound of 2 keeps the loss from taking power below 1. An Antibody orb or the
  // InvalidPowerDown state rules this outcome out.
  if (target->power_ >= 2 && !target->FindEquipOrb(static_cast<int>(eOrbType::Antibody)) &&
      !target->HasStable(static_cast<int>(eStableState::InvalidPowerDown))) {
    outcomes.push_back(PowerLoss);
  }
  if (target->level_ > 1) outcomes.push_back(LevelLoss);
  if (target->category_ == eActorCategory::Player && !target->HasCondition(C::Trip) && !guarded) {
    outcomes.push_back(Trip);
  }
  if (!target->HasCondition(C::Confusion) && !guarded) outcomes.push_back(Confusion);
  if (!target->HasCondition(C::Slow) && !guarded) outcomes.push_back(Slow);
  // Reached for example by a guarded player at level 1 and power 1. Returning here also keeps the
  // modulo below from dividing by zero.
  if (outcomes.empty()) {
    Log(scene, "const_g_pszNoEffectMessage_0");
    return;
  }
  // An equal chance among what is left: with three outcomes in the list, each has one in three.
  const Outcome picked = outcomes[GameRandom::Instance().nextUInt32() % outcomes.size()];
  const auto attack = static_cast<eAttackType>(kAttackKind);
  switch (picked) {
    case PowerLoss:
      // The new value is worked out now and carried by the call, so power 6 is set to 5 when the
      // delay comes.
      Change(scene, MakeDelegator(&itemfx::SetPowerAndRecalc, target, target->power_ - 1));
      Log(scene, "const_g_pszDamageMessage_4", 1);
      break;
    case LevelLoss: Change(scene, MakeDelegator(&CDrugImpl::LevelDown, target)); break;
    case Trip:
    case Confusion:
    case Slow: {
      const C condition = picked == Trip ? C::Trip : (picked == Confusion ? C::Confusion : C::Slow);
      // Sent with a null attacker, so a thrower is not named as the source of the condition.
      sequence.PushApplyCondition(nullptr, target, attack, GetSkillId(), static_cast<int>(condition),
                                  kDefaultDuration, delay, false, false, false, false);
      break;
    }
  }
  // Shared by the five outcomes; the no-effect case has returned before it.
  sequence.Emplace<CCmdSystemVoice>(target, eVoiceGroup::Damage, delay);
}

// ---- DeadlyPotion ----

void DeadlyPotion::ApplyEffect(CCommandController& sequence, CActor* user, CActor* target, float delay) {
  CDrugImpl::ApplyEffect(sequence, nullptr, target, delay);
  if (target == nullptr) return;
  const Scene scene = MakeScene(sequence, user, target, delay);
  // For the ordinary target the potion ends in this branch. The rest of the method is the gain of
  // the poison-bred, which has no effect of its own.
  if (!IsFedByPoison(*target)) {
    PlayEffect(scene, kFxWeaken);
    GiveCondition(scene, C::Poisoning);
    return;
  }
  Change(scene, MakeDelegator(&CDrugImpl::LevelUp, target));
  // The lines come before the changes because an unseen change runs at once: a maximum of 10 logs
  // a gain of 5 here, but would already read 15 after SetMaxPower.
  if (target->maxPower_ < kPowerCap) {
    Log(scene, "const_g_pszHealMessage_5", kPowerCap - target->maxPower_);
  }
  if (target->power_ < target->maxPower_) Log(scene, "const_g_pszHealMessage_6");
  // The maximum is raised first, so that the power set to 15 next has room for it.
  Change(scene, MakeDelegator(target, &CActor::SetMaxPower, kPowerCap));
  Change(scene, MakeDelegator(&itemfx::SetPowerAndRecalc, target, int{kPowerCap}));
}

// ---- DemonAlcohol ----

void DemonAlcohol::ApplyEffect(CCommandController& sequence, CActor* user, CActor* target, float delay) {
  CDrugImpl::ApplyEffect(sequence, nullptr, target, delay);
  if (target == nullptr) return;
  const Scene scene = MakeScene(sequence, user, target, delay);
  PlayEffect(scene, kFxStrength);
  FullHeal(scene);
  RestorePower(scene);
  // Bad conditions go before Strong is given, so the clearing cannot touch the condition this drug
  // adds.
  Change(scene, MakeDelegator(target, &CActor::ClearBadConditions));
  // The duration is passed just to reach the last argument, which makes the condition one without
  // expiry.
  GiveCondition(scene, C::Strong, kDefaultDuration, true);
}

// ---- DetonatingPowder ----

void DetonatingPowder::ApplyEffect(CCommandController& sequence, CActor* /*user*/, CActor* target, float delay) {
  CDrugImpl::ApplyEffect(sequence, nullptr, target, delay);
  CDungeonMap* map = target != nullptr ? target->floorMap_ : nullptr;
  // The cell is fixed now. If the target moves before the delay, the blast stays centred where it
  // was hit. Without a map or a cell the powder does no more than the base step.
  CCell* centre = map != nullptr ? map->GetCellAt(target->GetPoints()) : nullptr;
  if (centre == nullptr) return;
  // Queued whatever the player sees: the blast decides that itself. The
  // powder is usually deleted before the call runs, so only values go along.
  sequence.Emplace<CCmdCallFunction>(MakeDelegator(&CDrugImpl::Blast, target, centre, GetSkillId(), int{kRadius},
                                                   static_cast<CEffect*>(nullptr), int{kPlayerSidePercent}),
                                     delay);
}
