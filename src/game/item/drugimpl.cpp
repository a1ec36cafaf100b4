// The drug base: names, prices and orbs, drinking and throwing, the satiety
// step, and the operations the drug kinds share (area targets, conditions to
// several, trap reveal, level changes).
#include "game/item/drugimpl.h"

#include <algorithm>
#include <utility>

#include "game/action/actionmanager.h"
#include "game/command/cmdactor.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdpresent.h"
#include "game/command/commandcontroller.h"
#include "game/action/damagesequences.h"
#include "game/command/deferredcall.h"
#include "game/action/detonateaction.h"
#include "game/action/levelupaction.h"
#include "game/actor/actor.h"
#include "game/actor/actorflags.h"
#include "game/condition/condition.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/floorflags.h"
#include "game/dungeon/floorstatus.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/landformkinds.h"
#include "game/dungeon/messagelog.h"
#include "game/item/areaactors.h"
#include "game/item/itemdatabase.h"
#include "game/item/itemeffects.h"
#include "game/item/itemservices.h"
#include "game/item/orbdata.h"
#include "game/item/orbeffects.h"
#include "game/item/trapimpl.h"
#include "game/state/consttext.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

// Added to the drug type to give the skill id.
constexpr int16_t kDrugSkillBase = 451;
constexpr int kSatietyStep = 5;
// The thrown hit: its effect and sound.
constexpr int kThrowHitEffect = 60;
constexpr int kThrowHitSound = 43;
constexpr float kDrugEffectScale = 2.0f;
// The chance in 100 that the floor's first reveal breaks the TrapSearch orb.
constexpr uint32_t kTrapSearchBreakPercent = 5;
// Level changes: enemies move by 20 levels, or one rank while they grow by rank.
constexpr int kEnemyLevelStep = 20;
constexpr int32_t kHighestEnemyLevelBeforeStep = 99999998;
// An area drug's condition lasts the condition's own default time.
constexpr int16_t kAreaConditionDuration = -1;

int OrbTypeOf(eOrbType type) { return static_cast<int>(type); }

}  // namespace

// Types 24 and 30 lie in the gaps between the ranges and give false, as does 67, just past the
// end.
bool GetDrugIconFlag(int32_t drugType) {
  return drugType == 8 || drugType == 22 || drugType == 23 || (drugType >= 25 && drugType <= 29) ||
         (drugType >= 31 && drugType <= 66);
}

// Hands the function over as a pointer, so users of ItemServices can ask without calling the drug
// code directly.
void InstallDrugIconFlag() { ItemServices::getInstance().drugIconFlag = &GetDrugIconFlag; }

CDrugImpl::~CDrugImpl() = default;

// ---- description ----

const BasicItemDesc* CDrugImpl::FindBasicDesc() const { return GetDrugDesc(type_); }

// All served sakes share the skill id of Sake. Any other type is added to the base: type 3 gives
// 454.
int16_t CDrugImpl::GetSkillId() const {
  if (type_ >= static_cast<int16_t>(eDrugType::FirstServedSake) && type_ <= static_cast<int16_t>(eDrugType::LastServedSake)) {
    return static_cast<int16_t>(kDrugSkillBase + static_cast<int16_t>(eDrugType::Sake));
  }
  return static_cast<int16_t>(kDrugSkillBase + type_);
}

// ---- drinking and throwing ----

void CDrugImpl::Use(CCommandController& sequence, CActor* user, IItemImpl* /*chosenItem*/, float delay) {
  if (user == nullptr) return;
  // The drinker is passed as the target and the user stays null. That is how the shared steps tell
  // a drink from a throw: PlainWater speaks only without a user, and CollectAreaTargets then
  // leaves nobody out.
  ApplyEffect(sequence, nullptr, user, delay);
  if (user->category_ != eActorCategory::Player || !user->HasEquipSplashOrb(OrbTypeOf(eOrbType::TrapSearch))) return;
  // On a seen cell the reveal joins the sequence behind what the drug has already queued; on an
  // unseen one there is nothing to wait for and it runs at once.
  if (IsSeenCell(user)) {
    sequence.Emplace<CCmdCallFunction>(MakeDelegator(&CDrugImpl::RevealTraps, user), delay);
  } else {
    RevealTraps(user);
  }
}

void CDrugImpl::OnThrowHit(CCommandController& sequence, CActor* thrower, IGameObj* target, uint8_t /*throwFlags*/,
                           float delay) {
  CActor* hit = AsActor(target);
  if (hit == nullptr) return;
  // These two types skip the common hit effect and sound, but their own effect is still applied
  // below.
  const bool explodes = type_ == static_cast<int16_t>(eDrugType::DetonatingPowder) ||
                        type_ == static_cast<int16_t>(eDrugType::SteamExplosion);
  if (!explodes) {
    // The animated flag can be fixed to true because PlayEffect, the only user of this scene, does
    // not read it.
    const Scene scene{sequence, thrower, hit, delay, true};
    const bool seen = IsSeenCell(hit);
    if (seen) PlayEffect(scene, kThrowHitEffect);
    // The sound needs either end of the throw to be seen, while the effect needs the target's
    // cell.
    if (seen || (thrower != nullptr && IsSeenCell(thrower))) sequence.Emplace<CCmdPlaySE>(kThrowHitSound, delay);
  }
  ApplyEffect(sequence, thrower, hit, delay);
}

// Only the player gains satiety, and only while it is not above the maximum; exactly at the
// maximum the step still runs.
void CDrugImpl::ApplyEffect(CCommandController& sequence, CActor* /*user*/, CActor* target, float delay) {
  if (target == nullptr || target->category_ != eActorCategory::Player || target->satiety_ > target->maxSatiety_) {
    return;
  }
  // The orb's value is unbounded: past the maximum it changes nothing.
  const uint64_t edacity =
      std::min<uint64_t>(GetEquippedOrbValue(OrbTypeOf(eOrbType::Edacity), target), target->maxSatiety_);
  // With satiety 60 and an orb value of 3 the gain is 8 and SetSatiety gets 68. With a maximum of
  // 100, an orb value of 5000 counts as 100, which also keeps the cast to int in range.
  const int gain = kSatietyStep + static_cast<int>(edacity);
  // The new satiety is worked out now, but set only when the queued call runs. This is queued even
  // when nobody sees it, which is why AfterSatiety exists.
  sequence.Emplace<CCmdCallFunction>(MakeDelegator(target, &CActor::SetSatiety, target->satiety_ + gain), delay);
}

// ---- presentation ----

CDrugImpl::Scene CDrugImpl::MakeScene(CCommandController& sequence, CActor* user, CActor* target, float delay) {
  // Seeing either end is enough for the results to be queued in step with the animation.
  const bool animated = IsSeenCell(target) || (user != nullptr && IsSeenCell(user));
  return Scene{sequence, user, target, delay, animated};
}

// Purely visual: an unseen target, no object manager or no effect object means nothing is shown,
// and the drug's result does not depend on it.
void CDrugImpl::PlayEffect(const Scene& scene, int effectType, float offsetX, float offsetY) {
  if (scene.target == nullptr || !IsSeenCell(scene.target)) return;
  CGameObjManager* objects = CGameObjManager::FindInstance();
  CEffect* effect = objects != nullptr ? objects->CreateEffect(effectType) : nullptr;
  if (effect == nullptr) return;
  effect->scaling_ = {kDrugEffectScale, kDrugEffectScale};
  effect->pixelOffset_ = {offsetX, offsetY};
  effect->SetPoints(scene.target->GetPoints());
  scene.sequence.Emplace<CCmdPlayOneShotEffect>(effect, scene.delay);
}

// The switch that most changes to the target go through. An animated scene queues the call and
// hands its ownership to the command; otherwise the call runs before this returns. Code that
// follows must therefore not assume either that the change has happened or that it has not.
void CDrugImpl::Change(const Scene& scene, std::unique_ptr<Delegator> call) {
  if (scene.animated) {
    scene.sequence.Emplace<CCmdCallFunction>(std::move(call), scene.delay);
  } else if (call) {
    call->Run();
  }
}

// Queues even in a scene that is not animated. ApplyEffect always queues the satiety change, so a
// call run at once would overtake it.
void CDrugImpl::AfterSatiety(const Scene& scene, std::unique_ptr<Delegator> call) {
  scene.sequence.Emplace<CCmdCallFunction>(std::move(call), scene.delay);
}

// The name is read now, so a queued line shows the name the target had when the drug took effect.
// The amount is passed even for texts that have no use for it.
void CDrugImpl::Log(const Scene& scene, const char* key, int amount) {
  const std::string name = scene.target != nullptr ? scene.target->GetLogName() : std::string();
  itemfx::PushLine(scene.animated ? &scene.sequence : nullptr, FormatConstText(key, {name, amount}), scene.delay);
}

// Both branches carry the same arguments, apart from the delay. A change to one must be made in
// the other, or seen and unseen targets would be treated differently.
void CDrugImpl::GiveCondition(const Scene& scene, eConditionType condition, int16_t duration, bool noExpiry) const {
  const auto attack = static_cast<eAttackType>(kAttackKind);
  if (scene.animated) {
    scene.sequence.PushApplyCondition(scene.user, scene.target, attack, GetSkillId(), static_cast<int>(condition),
                                      duration, scene.delay, noExpiry, false, false, false);
  } else {
    ApplyConditionNow(scene.user, scene.target, attack, GetSkillId(), static_cast<int>(condition), duration,
                      noExpiry, false, false, false);
  }
}

// Takes the address of the target's conditions at once, even if the removal is queued, so the
// scene must have a target.
void CDrugImpl::RemoveCondition(const Scene& scene, eConditionType condition) const {
  Change(scene, MakeDelegator(&scene.target->conditions_, &ConditionSet::Remove, static_cast<int>(condition)));
}

// Heals by the whole maximum, not by the missing part. The maximum is read now, so a raise that is
// still queued does not count.
void CDrugImpl::FullHeal(const Scene& scene) const { Heal(scene, scene.target->maxHp_); }

void CDrugImpl::Heal(const Scene& scene, int32_t amount) const {
  const auto attack = static_cast<eAttackType>(kAttackKind);
  // Nothing to heal means no command at all.
  if (amount <= 0) return;
  if (scene.animated) {
    scene.sequence.PushFixedHeal(scene.user, scene.target, attack, GetSkillId(), amount, scene.delay, false);
  } else {
    ApplyFixedHealNow(scene.user, scene.target, attack, GetSkillId(), amount, false);
  }
}

void CDrugImpl::ComputedDamage(const Scene& scene, float base) const {
  const auto attack = static_cast<eAttackType>(kAttackKind);
  // A drunk drug has no user, so the target becomes the source of its own damage.
  CActor* source = scene.user != nullptr ? scene.user : scene.target;
  if (scene.animated) {
    scene.sequence.PushComputedDamage(source, scene.target, attack, GetSkillId(), base, scene.delay, false, nullptr);
  } else {
    ApplyComputedDamageNow(source, scene.target, attack, GetSkillId(), base, false, nullptr);
  }
}

// The death is recorded through AfterSatiety, so it stays behind a satiety change queued before
// it. Whether the cell is seen is settled now, not when the record is made. A null key leaves out
// the line.
void CDrugImpl::KillTarget(const Scene& scene, const char* key) const {
  CActor* target = scene.target;
  AfterSatiety(scene, MakeDelegator(&RegisterDeathRecord, target, scene.user, IsSeenCell(target), int{kAttackKind},
                                    GetSkillId(), true, 0.0f));
  if (scene.animated) scene.sequence.Emplace<CCmdDamageAnim>(target, false, scene.delay);
  if (key != nullptr) Log(scene, key);
}

// Does nothing at kMaxActorPower. Power 5 of 8 becomes 6 of 8 with the first line; 8 of 8 becomes
// 9 of 9 with the line for a raised maximum.
void CDrugImpl::RaisePowerByOne(const Scene& scene) {
  CActor* target = scene.target;
  const int power = target->power_;
  const int wanted = std::min(power + 1, int{kMaxActorPower});
  if (power >= wanted) return;
  const char* key = "const_g_pszHealMessage_4";
  int amount = wanted - power;
  if (target->maxPower_ < wanted) {
    key = "const_g_pszHealMessage_5";
    amount = wanted - target->maxPower_;
    // The maximum goes up before the power, so that the power does not exceed it in between.
    Change(scene, MakeDelegator(target, &CActor::SetMaxPower, wanted));
  }
  Change(scene, MakeDelegator(&itemfx::SetPowerAndRecalc, target, wanted));
  Log(scene, key, amount);
}

void CDrugImpl::RestorePower(const Scene& scene) {
  CActor* target = scene.target;
  // Power already at the maximum or above gives neither a change nor a line.
  if (target->power_ >= target->maxPower_) return;
  Log(scene, "const_g_pszHealMessage_6");
  Change(scene, MakeDelegator(&itemfx::SetPowerAndRecalc, target, target->maxPower_ == 0 ? 1 : int{target->maxPower_}));
}

// Raises the maximum by up to two and fills the power to it: 8 of 10 becomes 12 of 12 with both
// lines. At the cap there is no line for the maximum, but missing power is still filled.
void CDrugImpl::RaiseMaxPowerByTwo(const Scene& scene) {
  CActor* target = scene.target;
  // Kept in a local because an unseen change runs at once and would alter the field.
  const int oldMax = target->maxPower_;
  const int raised = std::min(oldMax + 2, int{kMaxActorPower});
  if (oldMax < raised) Log(scene, "const_g_pszHealMessage_5", raised - oldMax);
  if (target->power_ < oldMax) Log(scene, "const_g_pszHealMessage_6");
  Change(scene, MakeDelegator(target, &CActor::SetMaxPower, raised));
  Change(scene, MakeDelegator(&itemfx::SetPowerAndRecalc, target, raised));
}

namespace {

void RaiseMaxHpAndHeal(CActor* actor, int32_t amount) {
  if (actor == nullptr) return;
  // Has to come first: the heal below is capped by the new maximum.
  itemfx::RaiseBaseMaxHp(actor, amount);
  // The sum is taken in 64 bits: 2000000000 + 500000000 would not fit in an int32_t.
  actor->hp_ = static_cast<int32_t>(std::min<int64_t>(int64_t{actor->hp_} + amount, actor->maxHp_));
}

// A condition counts only if it is both of a curable bad type and active, so CureWithLine stays
// silent when there is nothing to cure.
bool HasCurableCondition(const CActor& actor) {
  for (int type = 0; type < ConditionTypeCount; ++type) {
    if (Condition::IsCurableBadType(type) && actor.conditions_.IsActive(type)) return true;
  }
  return false;
}

}  // namespace

void CDrugImpl::RaiseMaxHpWithLine(const Scene& scene, int32_t amount) {
  // Raising and healing are one call, so they stay together whether queued or run at once.
  Change(scene, MakeDelegator(&RaiseMaxHpAndHeal, scene.target, amount));
  Log(scene, "const_g_pszHealMessage_1", amount);
}

void CDrugImpl::CureWithLine(const Scene& scene) {
  if (!HasCurableCondition(*scene.target)) return;
  Change(scene, MakeDelegator(scene.target, &CActor::ClearBadConditions));
  Log(scene, "const_g_pszHealMessage_7");
}

void CDrugImpl::PlainWater(const Scene& scene) {
  // With a user the drug was thrown, and plain water then does nothing.
  if (scene.user != nullptr) return;
  constexpr int kWaterEffect = 109;
  PlayEffect(scene, kWaterEffect);
  Log(scene, "const_g_pszNaturalWaterMessage_0");
}

// ---- shared operations ----

std::vector<CActor*> CDrugImpl::CollectAreaTargets(const CActor* user, CActor* target) {
  std::vector<CActor*> out;
  if (target == nullptr) return out;
  const AreaActors area = FindAreaActors(*target);
  // In a corridor the target is added outright, without the tests below.
  if (area.inCorridor) out.push_back(target);
  for (CActor* actor : area.actors) {
    // The thrower is spared by his own area drug. A drinker is not, as a drink passes no user.
    if (actor != user && actor->IsAlive()) out.push_back(actor);
  }
  return out;
}

// Seen and unseen targets are decided one by one. Of three targets in a scene that is not
// animated, with one in sight, one is queued and two take the condition at once. Two or more
// targets also get one summary line; none or one gets no summary.
void CDrugImpl::ApplyConditionToTargets(CCommandController& sequence, const std::vector<CActor*>& targets,
                                        CActor* user, CActor* target, eConditionType condition, int16_t duration,
                                        float delay, bool animated) const {
  const auto attack = static_cast<eAttackType>(kAttackKind);
  // As in ComputedDamage, the target stands in when there is no user.
  CActor* source = user != nullptr ? user : target;
  const bool several = targets.size() >= 2;
  bool queued = false;
  for (CActor* actor : targets) {
    if (animated || IsSeenCell(actor)) {
      sequence.PushApplyCondition(source, actor, attack, GetSkillId(), static_cast<int>(condition), duration, delay,
                                  false, several, false, false);
      queued = true;
    } else {
      ApplyConditionNow(source, actor, attack, GetSkillId(), static_cast<int>(condition), duration, false, several,
                        false, false);
    }
  }
  if (!several) return;
  std::string summary = Condition::GetDescriptionText(static_cast<int>(condition));
  // Behind the actors' lines: queued as soon as one of them is.
  if (queued) {
    sequence.Emplace<CCmdLogMessage>(std::move(summary), delay);
  } else {
    MessageLog::getInstance().AddMessage(summary);
  }
}

// The effect plays once, however many conditions there are; they are given in the order of the
// list, all with the same duration.
void CDrugImpl::ApplyPlainConditions(CCommandController& sequence, CActor* user, CActor* target, float delay,
                                     int effect, std::initializer_list<eConditionType> conditions,
                                     int16_t duration) const {
  const Scene scene = MakeScene(sequence, user, target, delay);
  PlayEffect(scene, effect);
  for (eConditionType condition : conditions) GiveCondition(scene, condition, duration);
}

void CDrugImpl::ApplyAreaCondition(CCommandController& sequence, CActor* user, CActor* target, float delay,
                                   int effect, eConditionType condition, float effectOffsetY) const {
  const Scene scene = MakeScene(sequence, user, target, delay);
  // Played on the target itself, even if the area turns out to hold nobody to affect.
  PlayEffect(scene, effect, 50.0f, effectOffsetY);
  ApplyConditionToTargets(sequence, CollectAreaTargets(user, target), user, target, condition, kAreaConditionDuration,
                          delay, scene.animated);
}

void CDrugImpl::RevealTraps(CActor* actor) {
  // Runs before the null check, so the traps appear even without an actor. The result tells
  // whether they were already revealed, which limits the risk to the orb to the first reveal.
  const bool revealedBefore = itemfx::RevealFloorTraps();
  if (actor == nullptr) return;
  const int trapSearch = OrbTypeOf(eOrbType::TrapSearch);
  // Only the amulet's orb can break: the one tested is the one removed.
  IItemImpl* amulet = actor->GetEquipment(eEquipSlot::Amulet);
  const OrbData* orb = amulet != nullptr ? amulet->FindOrb(trapSearch) : nullptr;
  // The draw stands last, so the shared generator advances only when the orb can really break.
  // Moving it forward would shift the later random results. Remainders 0 to 4 break the orb.
  if (!revealedBefore && actor->category_ == eActorCategory::Player && orb != nullptr &&
      GameRandom::Instance().nextUInt32() % 100 < kTrapSearchBreakPercent) {
    const ItemTextRecord* orbText = GetItemText(static_cast<int>(eItemCategory::Orb), trapSearch, 0);
    MessageLog::getInstance().AddMessage(
        FormatConstText("const_g_pszItemBreakMessage_1", {orbText != nullptr ? orbText->name : std::string()}));
    amulet->RemoveOrb(orb);
  }
  // Blindness goes with every reveal, also when the traps were already known.
  actor->conditions_.Remove(static_cast<int>(eConditionType::Blind));
}

bool CDrugImpl::IsFedByPoison(const CActor& actor) {
  return IsPoisonLover(actor) && actor.category_ != eActorCategory::Boss &&
         !actor.HasCondition(eConditionType::Sealed);
}

// The explosion becomes an action of its own, owned by the action manager, and is not a command in
// the drug's sequence.
void CDrugImpl::Blast(CActor* actor, CCell* centre, int16_t skillId, int radius, CEffect* effect, int percent) {
  CActionManager::GetInstance()->AddAction(
      std::make_unique<CDetonateAction>(actor, centre, radius, skillId, eItemCategory::Drug, effect, percent));
}

void CDrugImpl::LevelDown(CActor* actor) {
  if (actor == nullptr || itemfx::RefusesLevelChange(*actor) ||
      actor->FindEquipOrb(OrbTypeOf(eOrbType::AntiLeveldown))) {
    return;
  }
  if (!actor->IsPlayerSide()) {
    // An enemy at level 45 gets -20 steps; one at level 0 and rank 2 loses one rank; at level 0
    // and rank 0 there is nothing left to lose.
    const int steps = actor->level_ > 0 ? -kEnemyLevelStep : (actor->rank_ == 0 ? 0 : -1);
    if (steps == 0) return;
    itemfx::QueueLevelChange(actor, steps);
    // Only actors outside the player's side lose their action points with the change.
    actor->ClearActionPoints();
    return;
  }
  // On the player's side level 1 is the floor.
  if (actor->level_ > 1) itemfx::QueueLevelChange(actor, -1);
}

// The counterpart of LevelDown, but without the AntiLeveldown test, as that orb concerns only
// losses.
void CDrugImpl::LevelUp(CActor* actor) {
  if (actor == nullptr || itemfx::RefusesLevelChange(*actor)) return;
  if (!actor->IsPlayerSide()) {
    int steps = 0;
    if (actor->level_ <= 0) {
      // Ranks count from zero: with four ranks, 0 to 2 can still rise and 3 is the top.
      if (actor->rank_ + 1 < actor->GetStatusRankCount()) {
        steps = 1;
      } else {
        // Past the top rank an enemy starts counting levels.
        actor->level_ = 1;
        // Level 1 is set directly and counts as the first of the twenty, so 19 steps are queued.
        // From then on the level is above zero and later calls move by levels, not ranks.
        steps = kEnemyLevelStep - 1;
      }
    } else if (actor->level_ <= kHighestEnemyLevelBeforeStep) {
      // Above the limit steps stays 0 and nothing is queued.
      steps = kEnemyLevelStep;
    }
    if (steps == 0) return;
    itemfx::QueueLevelChange(actor, steps);
    actor->ClearActionPoints();
    return;
  }
  if (actor->level_ < kMaxActorLevel) itemfx::QueueLevelChange(actor, 1);
}
