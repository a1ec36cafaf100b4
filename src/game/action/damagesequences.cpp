// The standard damage and condition sequences: each builds its request and
// initial result, lets the target work out the result at once, then queues
// (or applies at once) the application, the messages, the presentation of a
// condition turned into damage and the death check.
#include "game/action/damagesequences.h"

#include <algorithm>

#include "game/command/cmdactor.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/command/deferredcall.h"
#include "game/action/hitpresentation.h"
#include "game/command/runningfloor.h"
#include "game/actor/actor.h"
#include "game/actor/damagerecords.h"
#include "game/attack/attackmethod.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/messagelog.h"
#include "game/dungeon/turnmanager.h"
#include "game/sound/soundenums.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

// The hit effect, its size and place on the cell; the hit sound; the hurt voice group.
constexpr int kHitEffect = 65;
constexpr FloatPoint kHitEffectScaling{1.5f, 1.5f};
constexpr FloatPoint kHitEffectOffset{50.0f, 30.0f};
constexpr int kHitSound = 5;
// The burst of something showing up: its effect, speed, size and place on the cell, its sound.
constexpr int kAppearEffect = 35;
constexpr float kAppearEffectSpeed = 1.5f;
constexpr FloatPoint kAppearEffectScaling{2.0f, 2.0f};
constexpr FloatPoint kAppearEffectOffset{50.0f, 25.0f};
constexpr int kAppearSound = 21;
// Seconds after the hit at which the struck actor stands again.
constexpr float kConvertedStandDelay = 0.4f;
constexpr float kComputedStandDelay = 0.2f;

// Anything that is not an actor counts as 0 HP, so PushHurt queues no standing motion for it after
// a hit of 0 or more.
int32_t HpOf(IGameObj* obj) {
  const CActor* actor = AsActor(obj);
  return actor != nullptr ? actor->hp_ : 0;
}

// The common ground of the request builders below: an HP request for a single hit. Each builder
// then sets its own formula and amounts, and a condition request also replaces the stat.
DamageRequest BaseRequest(CActor* attacker, IGameObj* target, eAttackType attackType) {
  DamageRequest request;
  request.attacker = attacker;
  request.target = target;
  request.attackType = attackType;
  request.stat = eDamageStat::Hp;
  request.singleHit = 1;
  return request;
}

// The method's request for one hit. A swing of a weapon slot takes formula
// Normal for that hand, its damage worked out before its hit roll; any other
// hit takes the method's formula after the roll (a fixed formula always hits).
// Both are drawn for a miss too.
DamageRequest MethodRequest(CActor* attacker, IGameObj* target, const CAttackMethod& method, bool singleHit,
                            int swingSlot, bool& hit, bool& critical) {
  const BattleAttack attack = method.GetBattleAttack();
  BattleContext context;
  context.Init(attacker, target, &attack);
  DamageRequest request = BaseRequest(attacker, target, attack.attackType);
  request.formula = attack.formula;
  request.noCounter = attack.counter;
  request.singleHit = singleHit ? 1 : 0;
  if (swingSlot != kNoSwingSlot) {
    request.damage = context.CalcNormalDamage(swingSlot);
    hit = context.CheckHit(attack.attackType, swingSlot);
  } else {
    // For the fixed formula the left side already decides, so CheckHit is not called at all.
    hit = attack.formula == eDamageFormula::Fixed || context.CheckHit(attack.attackType, 0);
    request.damage = context.CalcDamage(attack.formula);
  }
  // The flag is kept in the context, so it is read after both the hit check and the damage
  // calculation have run.
  critical = context.critical;
  return request;
}

// A request whose damage comes from a base value instead of an attack method. The context gets no
// attack, and no hit check is made here; the callers pass the hit as true to Compute.
DamageRequest ComputedRequest(CActor* attacker, IGameObj* target, eAttackType attackType, float base) {
  BattleContext context;
  context.Init(attacker, target, nullptr);
  DamageRequest request = BaseRequest(attacker, target, attackType);
  request.formula = eDamageFormula::Fixed;
  request.damage = context.CalcFixedDamageValue(base);
  return request;
}

// The target's result for the request; a missing target misses.
DamageResult Compute(const DamageRequest& request, bool hit, bool quietLog, int16_t skillId, float delay) {
  DamageResult result = DamageResult::Initial(hit, quietLog, skillId, delay);
  // OnAttacked fills in the result and may change what was asked for: the hit, the condition, the
  // damage or the flags. Code that goes on from here therefore reads result.target and
  // result.condition instead of its own arguments.
  if (request.target != nullptr) {
    request.target->OnAttacked(result, request);
  } else {
    result.request = request;
    result.attacker = request.attacker;
    result.hit = 0;
  }
  return result;
}

void ApplyNow(const DamageResult& result) {
  if (result.target != nullptr) result.target->ApplyDamage(result);
}

// A heal's result as far as it restores its actor now: its heal at most the
// HP the actor is missing, so that a line names what was restored rather
// than what was offered. Any other result comes back as it is.
DamageResult AsRestored(const DamageResult& result) {
  DamageResult restored = result;
  const CActor* actor = AsActor(result.target);
  // An actor at 90 of 100 HP offered 30 gets a line for 10. At full HP the heal becomes 0, for
  // which DamageMessageText gives no text, so nothing is logged.
  if (actor != nullptr && result.request.stat == eDamageStat::Hp && result.damage <= 0 && result.heal > 0) {
    restored.heal = std::clamp(actor->maxHp_ - actor->hp_, 0, result.heal);
  }
  return restored;
}

// A heal applied and its line written from what it restored.
bool ApplyHealAndLog(const DamageResult& result, bool quietLog) {
  // The missing HP must be measured before ApplyNow raises the HP; measured afterwards, a heal
  // that filled the actor up would count as 0. The full result is what gets applied, and the
  // reduced copy serves the line alone.
  const DamageResult restored = AsRestored(result);
  ApplyNow(result);
  LogDamageMessage(restored, quietLog);
  return true;
}

// A newly slowed actor's gauge starts over at its new speed this turn.
void ResetSlowedGauge(CActor* actor) {
  // The condition is looked up when this runs, so an actor that did not end up slowed keeps its
  // gauge.
  if (actor == nullptr || !actor->HasCondition(eConditionType::Slow)) return;
  actor->ClearActionPoints();
  actor->AddActionPoints(actor->GetSpeed());
}

// The attacker becomes the source of the curse or silence it caused.
void SetConditionSource(CActor* actor, int condition, CActor* source) {
  if (actor == nullptr) return;
  // The condition has to be on the actor already, so this must run after the result has been
  // applied. If it is not found, nothing happens.
  if (Condition* live = actor->conditions_.Find(condition)) live->SetSourceActor(source);
}

bool TakesSource(int condition) {
  return condition == static_cast<int>(eConditionType::Curse) || condition == static_cast<int>(eConditionType::Mute);
}

std::string ConditionMessage(int condition, const IGameObj* target) {
  const char* pattern = Condition::GetCaptionText(condition);
  return FormatText("const_g_pszConditionMessages", pattern != nullptr ? pattern : "",
                    {target != nullptr ? target->GetLogName() : std::string()});
}

}  // namespace

// Takes the random number for a condition's icon now instead of when the queued application runs,
// so later delays do not shift the order of draws. The tests limit the draw to a condition that
// hit an actor, is being added and needs an icon drawn; in any other case the generator is left
// alone. A new path that applies conditions later should pass its result through here once, as a
// second pass could draw again.
DamageResult DrawnAhead(const DamageResult& result) {
  DamageResult queued = result;
  const CActor* actor = AsActor(result.target);
  const DamageRequest& request = result.request;
  if (actor != nullptr && result.hit != 0 && request.stat == eDamageStat::ConditionOnly &&
      request.formula == eDamageFormula::ConditionOnly && result.condition >= 0 &&
      (result.flags & DamageFlags::Remove) == 0 && actor->conditions_.DrawsIconOnAdd(result.condition, result.duration)) {
    queued.iconDraw = GameRandom::Instance().nextUInt32();
  }
  return queued;
}

// Both formula and stat are set to ConditionOnly, which DrawnAhead checks for. The three switches
// are joined into one flag word, so noExpiry with overwrite gives NoExpiry | Overwrite.
DamageRequest ConditionRequest(CActor* attacker, IGameObj* target, eAttackType attackType, int condition,
                               int16_t duration, bool noExpiry, bool remove, bool overwrite) {
  DamageRequest request = BaseRequest(attacker, target, attackType);
  request.formula = eDamageFormula::ConditionOnly;
  request.stat = eDamageStat::ConditionOnly;
  request.condition = condition;
  request.duration = duration;
  request.conditionFlags = static_cast<uint16_t>((noExpiry ? DamageFlags::NoExpiry : 0) |
                                                 (remove ? DamageFlags::Remove : 0) |
                                                 (overwrite ? DamageFlags::Overwrite : 0));
  return request;
}

// The amount goes into heal and damage is not set here, yet the target's answer may still carry
// damage. The heal functions check for that before they queue or run a death check.
DamageRequest HealRequest(CActor* attacker, IGameObj* target, eAttackType attackType, int32_t amount) {
  DamageRequest request = BaseRequest(attacker, target, attackType);
  request.formula = eDamageFormula::Fixed;
  request.heal = amount;
  return request;
}

// ---- queued forms ----

void CCommandController::PushDamageMessage(const DamageResult& result, float delay, bool quietLog, DamageLine line) {
  // The text is made when the step is pushed, so it shows the names and amounts as computed,
  // whatever earlier steps do before it appears.
  Emplace<CCmdLogMessage>(DamageMessageText(result, line), delay, quietLog ? 1 : 0);
}

namespace {

// The step keeps its own copy of the result, with the icon number drawn at this point. Callers
// push it before the steps that depend on it, such as the gauge reset, the condition's source and
// the death check.
void PushApplication(CCommandController& sequence, const DamageResult& result, float delay) {
  if (result.target == nullptr) return;
  sequence.Emplace<CCmdCallFunction>(MakeDelegator(result.target, &IGameObj::ApplyDamage, DrawnAhead(result)), delay);
}

// Has to be pushed after the application with the same delay, because the check looks at whether
// the victim is alive when it runs. Targets that are not actors get no check.
void PushDeathCheck(CCommandController& sequence, IGameObj* target, CActor* killer, eAttackType attackType,
                    int16_t skillId, float delay) {
  CActor* victim = AsActor(target);
  if (victim == nullptr) return;
  sequence.Emplace<CCmdCallFunction>(
      MakeDelegator(&CheckDeathAfterDamage, victim, killer, static_cast<int>(attackType), skillId), delay);
}

// The hurt presentation of a hit on a seen cell: the damage motion, the hurt
// voice, the hit sound, and the standing motion again unless it dies.
void PushHurt(CCommandController& sequence, IGameObj* target, int32_t damage, float delay, float standDelay) {
  sequence.Emplace<CCmdDamageAnim>(target, false, delay);
  sequence.Emplace<CCmdSystemVoice>(AsActor(target), eVoiceGroup::Damage, delay, false, false);
  sequence.Emplace<CCmdPlaySE>(kHitSound, delay);
  // Compares with the HP at the time of pushing, before the application has run. With 20 HP left,
  // a hit of 19 brings the standing motion back and a hit of 20 does not. Damage still waiting in
  // the queue from other hits is not counted.
  if (damage < HpOf(target)) sequence.Emplace<CCmdIdleAnim>(target, delay + standDelay, true);
}

}  // namespace

// Does not test whether the cell is seen; that is left to the caller. The effect is left out when
// there is no object manager or none can be made, but the motion, voice and sound are still
// pushed.
void PushHitPresentation(CCommandController& sequence, IGameObj* target, int32_t damage, float delay,
                         float standDelay, bool ownLength) {
  if (target == nullptr) return;
  if (CGameObjManager* objects = CGameObjManager::FindInstance()) {
    if (CEffect* effect = objects->CreateEffect(kHitEffect)) {
      effect->scaling_ = kHitEffectScaling;
      effect->pixelOffset_ = kHitEffectOffset;
      effect->SetPoints(target->GetPoints());
      // With ownLength the step ends after the duration of the effect's type: a delay of 1.0 and a
      // duration of 0.5 give an end at 1.5. Otherwise it stays until the animation has played out.
      const float end = ownLength ? delay + CEffect::GetDuration(kHitEffect) : CCmdPlayEffect::UntilPlayedOut;
      sequence.Emplace<CCmdPlayEffect>(effect, false, delay, end);
    }
  }
  PushHurt(sequence, target, damage, delay, standDelay);
}

// Queues a condition whose outcome the target decides right now. It may come back as a miss, which
// queues nothing and answers false, as a condition, possibly diverted, or converted into damage.
// The condition and the converted part are tested separately, and each queues its own steps behind
// the application.
bool CCommandController::PushApplyCondition(CActor* attacker, IGameObj* target, eAttackType attackType,
                                            int16_t skillId, int condition, int16_t duration, float delay,
                                            bool noExpiry, bool quietLog, bool remove, bool overwrite) {
  const DamageRequest request =
      ConditionRequest(attacker, target, attackType, condition, duration, noExpiry, remove, overwrite);
  const DamageResult result = Compute(request, true, quietLog, skillId, delay);
  if (result.hit == 0) return false;
  PushApplication(*this, result, delay);
  IGameObj* t = result.target;
  CActor* actor = AsActor(t);
  if (result.condition >= 0) {
    if ((result.flags & DamageFlags::Diverted) != 0) {
      Emplace<CCmdLogMessage>(FormatConstText("const_g_szCounterCurseMessage_0", {}), delay, quietLog ? 1 : 0);
    }
    Emplace<CCmdDamageAnim>(t, false, delay);
    Emplace<CCmdIdleAnim>(t, delay, true);
    // The application is only queued at this point, so HasCondition still shows the state before
    // it. An actor that is slow already keeps its gauge, and a renewed Slow does not reset it.
    if (result.condition == static_cast<int>(eConditionType::Slow) && actor != nullptr &&
        !actor->HasCondition(eConditionType::Slow)) {
      Emplace<CCmdCallFunction>(MakeDelegator(&ResetSlowedGauge, actor), delay);
    }
    // Pushed behind the application with the same delay, so that the condition is there to be
    // found when the source is set.
    if (TakesSource(result.condition) && attacker != nullptr) {
      Emplace<CCmdCallFunction>(MakeDelegator(&SetConditionSource, actor, result.condition, attacker), delay);
    }
    if (!remove) Emplace<CCmdLogMessage>(ConditionMessage(result.condition, t), delay, quietLog ? 1 : 0);
  }
  if ((result.flags & DamageFlags::Converted) != 0) {
    // An unseen cell gets no effect, motion, voice or sound, but the damage line and the death
    // check below are queued either way.
    if (IsSeenCell(t)) {
      if (CGameObjManager* objects = CGameObjManager::FindInstance()) {
        if (CEffect* effect = objects->CreateEffect(kHitEffect)) {
          effect->scaling_ = kHitEffectScaling;
          effect->pixelOffset_ = kHitEffectOffset;
          effect->SetPoints(t->GetPoints());
          Emplace<CCmdPlayEffect>(effect, false, delay, CCmdPlayEffect::UntilPlayedOut);
        }
      }
      PushHurt(*this, t, result.damage, delay, kConvertedStandDelay);
    }
    // The line for converted damage is pushed with quietLog false, whatever the caller asked for.
    PushDamageMessage(result, delay, false);
    PushDeathCheck(*this, t, attacker, attackType, skillId, delay);
  }
  return true;
}

// Answers the damage dealt, or -1 for a missing method or a miss, so 0 means a hit that did no
// damage. The application is queued for a miss too, while the line and the death check need a hit.
int CCommandController::PushMethodDamage(CActor* attacker, IGameObj* target, CAttackMethod* method, float delay,
                                         bool quietLog, bool singleHit) {
  if (method == nullptr) return -1;
  const DamageResult result =
      ComputeMethodHit(attacker, target, *method, singleHit, kNoSwingSlot, quietLog, delay, nullptr);
  PushApplication(*this, result, delay);
  if (result.hit == 0) return -1;
  PushDamageMessage(result, delay, quietLog);
  PushDeathCheck(*this, result.target, attacker, method->GetBattleAttack().attackType, result.skillId, delay);
  return result.damage;
}

bool CCommandController::PushComputedDamage(CActor* attacker, IGameObj* target, eAttackType attackType,
                                            int16_t skillId, float base, float delay, bool quietLog,
                                            int32_t* outDamage, DamageResult* outResult, DamageLine line) {
  const DamageResult result =
      Compute(ComputedRequest(attacker, target, attackType, base), true, quietLog, skillId, delay);
  // Written before the hit is tested, so the caller gets the full result of a miss as well.
  if (outResult != nullptr) *outResult = result;
  PushApplication(*this, result, delay);
  // The request goes in as a hit, but the target can still turn it into a miss. The application is
  // queued by then, outDamage becomes 0 and the answer is false.
  if (result.hit == 0) {
    if (outDamage != nullptr) *outDamage = 0;
    return false;
  }
  PushDamageMessage(result, delay, quietLog, line);
  IGameObj* t = result.target;
  // Only the motion, voice and sound are queued here. A caller that wants the hit effect has to
  // push it separately.
  if (IsSeenCell(t)) PushHurt(*this, t, result.damage, delay, kComputedStandDelay);
  PushDeathCheck(*this, t, attacker, attackType, skillId, delay);
  if (outDamage != nullptr) *outDamage = result.damage;
  return true;
}

bool CCommandController::PushFixedHeal(CActor* attacker, IGameObj* target, eAttackType attackType, int16_t skillId,
                                       int32_t amount, float delay, bool quietLog) {
  // Nothing to heal counts as success, so the answer is true although no step is queued.
  if (amount <= 0) return true;
  const DamageRequest request = HealRequest(attacker, target, attackType, amount);
  const DamageResult result = Compute(request, true, quietLog, skillId, delay);
  // The line names the HP missing when the heal lands, which earlier steps
  // (a raised maximum) may change.
  if (result.target != nullptr) Emplace<CCmdCallFunction>(MakeDelegator(&ApplyHealAndLog, result, quietLog), delay);
  // A target may answer a heal with damage. This check then follows the application pushed above
  // and finds the HP already lowered.
  if (result.hit != 0 && result.damage > 0) {
    PushDeathCheck(*this, result.target, attacker, request.attackType, skillId, delay);
  }
  return true;
}

// Without force, nothing is queued for an object on an unseen cell. The sound does not depend on
// the effect and is pushed even when no effect could be made.
void CCommandController::PushAppearEffect(IGameObj* object, float delay, bool force) {
  if (object == nullptr || (!force && !IsSeenCell(object))) return;
  CGameObjManager* objects = CGameObjManager::FindInstance();
  if (CEffect* effect = objects != nullptr ? objects->CreateEffect(kAppearEffect) : nullptr) {
    effect->animSpeed_ = kAppearEffectSpeed;
    effect->scaling_ = kAppearEffectScaling;
    effect->pixelOffset_ = kAppearEffectOffset;
    effect->SetPoints(object->GetPoints());
    Emplace<CCmdPlayOneShotEffect>(effect, delay);
  }
  Emplace<CCmdPlaySE>(kAppearSound, delay);
}

// ---- at once ----

bool IsSeenCell(const IGameObj* obj) {
  if (obj == nullptr) return false;
  const CActor* actor = AsActor(obj);
  // An actor is judged by the map of its own floor. Other objects, and actors without a map, fall
  // back on the running floor's map; with neither, the cell counts as unseen.
  const CDungeonMap* map = actor != nullptr && actor->floorMap_ != nullptr ? actor->floorMap_ : RunningFloorMap();
  return map != nullptr && map->IsVisible(obj->GetPoints(), obj);
}

std::string DamageMessageText(const DamageResult& result, DamageLine line) {
  const std::string target = result.target != nullptr ? result.target->GetLogName() : std::string();
  // Damage takes precedence, so a result carrying both damage and heal is described by its damage
  // alone. When both are below 1 the text is empty.
  if (result.damage >= 1) {
    // Damage an actor does to itself uses the plain line, which names the target once.
    if (line == DamageLine::NamesAttacker && result.attacker != nullptr && result.attacker != result.target) {
      return FormatConstText("const_g_pszAttackActionMessage_0",
                             {result.attacker->GetLogName(), target, result.damage});
    }
    return FormatConstText("const_g_pszAttackDamageMessage_0", {target, result.damage});
  }
  if (result.heal >= 1) return FormatConstText("const_g_pszHealMessage_0", {target, result.heal});
  return {};
}

void LogDamageMessage(const DamageResult& result, bool quietLog, DamageLine line) {
  const std::string text = DamageMessageText(result, line);
  if (!text.empty()) MessageLog::getInstance().AddMessage(text, quietLog ? 1 : 0);
}

// Answers false and changes nothing while the victim is alive, so it can be called after every
// application. Otherwise it plays the damage motion in the direction the victim faces and
// registers the death with the visibility of its cell at this moment.
bool CheckDeathAfterDamage(CActor* victim, CActor* killer, int attackType, int16_t skillId) {
  if (victim == nullptr || victim->IsAlive()) return false;
  victim->PlayDamageAnim(victim->facing_);
  return RegisterDeathRecord(victim, killer, IsSeenCell(victim), attackType, skillId);
}

// Only passes a record on to the turn manager's runner; the victim is not changed here. False
// means that there was no turn manager or no victim and nothing was registered.
bool RegisterDeathRecord(CActor* victim, CActor* killer, bool visible, int attackType, int16_t skillId,
                         bool awardsExperience, float time) {
  TurnManager* turns = TurnManager::FindInstance();
  if (turns == nullptr || victim == nullptr) return false;
  DeadInfo info;
  info.victim = victim;
  info.killer = killer;
  info.time = time;
  info.visible = visible ? 1 : 0;
  info.attackType = attackType;
  info.skillId = skillId;
  info.awardsExperience = awardsExperience ? 1 : 0;
  turns->GetRunner().RegisterDeath(info);
  return true;
}

bool ApplyConditionNow(CActor* attacker, IGameObj* target, eAttackType attackType, int16_t skillId, int condition,
                       int16_t duration, bool noExpiry, bool quietLog, bool remove, bool overwrite) {
  return ApplyComputedCondition(
      ComputeCondition(attacker, target, attackType, skillId, condition, duration, noExpiry, quietLog, remove, overwrite));
}

// Works out the result without applying it, so that a caller can keep it and pass it to
// ApplyComputedCondition later. The icon number is drawn here, which means that the random draw
// belongs to this call and not to the later one.
DamageResult ComputeCondition(CActor* attacker, IGameObj* target, eAttackType attackType, int16_t skillId,
                              int condition, int16_t duration, bool noExpiry, bool quietLog, bool remove,
                              bool overwrite) {
  const DamageRequest request =
      ConditionRequest(attacker, target, attackType, condition, duration, noExpiry, remove, overwrite);
  return DrawnAhead(Compute(request, true, quietLog, skillId, 0.0f));
}

// The counterpart of PushApplyCondition that runs at once. Attacker, attack type, skill and log
// setting are all taken from the result, so nothing else has to be kept between computing and
// applying.
bool ApplyComputedCondition(const DamageResult& result) {
  if (result.hit == 0) return false;
  const bool quietLog = result.quietLog != 0;
  CActor* attacker = result.request.attacker;
  const eAttackType attackType = result.request.attackType;
  const int16_t skillId = result.skillId;
  IGameObj* t = result.target;
  CActor* actor = AsActor(t);
  // The name and the Slow state are read before ApplyNow, because applying the result can change
  // the actor. Read afterwards, wasSlow would be true for a fresh Slow too and the gauge would not
  // be reset.
  const std::string logName = t != nullptr ? t->GetLogName() : std::string();
  const bool wasSlow = actor != nullptr && actor->HasCondition(eConditionType::Slow);
  ApplyNow(result);
  if (result.condition >= 0) {
    if ((result.flags & DamageFlags::Diverted) != 0) {
      MessageLog::getInstance().AddMessage(FormatConstText("const_g_szCounterCurseMessage_0", {}), quietLog ? 1 : 0);
    }
    if (result.condition == static_cast<int>(eConditionType::Slow) && !wasSlow) ResetSlowedGauge(actor);
    if (TakesSource(result.condition) && attacker != nullptr) SetConditionSource(actor, result.condition, attacker);
    const char* pattern = Condition::GetCaptionText(result.condition);
    MessageLog::getInstance().AddMessage(
        FormatText("const_g_pszConditionMessages", pattern != nullptr ? pattern : "", {logName}), quietLog ? 1 : 0);
  }
  if ((result.flags & DamageFlags::Converted) != 0) {
    // As in the queued form, this line ignores the caller's quietLog. The death check comes last,
    // when the damage has been applied and its line logged.
    LogDamageMessage(result, false);
    CheckDeathAfterDamage(actor, attacker, static_cast<int>(attackType), skillId);
  }
  return true;
}

// The step shared by the queued and immediate method hits: request first, then the target's
// answer. The critical flag comes from the attack's own calculation and is handed out for a miss
// as well; callers that do not need it pass null.
DamageResult ComputeMethodHit(CActor* attacker, IGameObj* target, const CAttackMethod& method, bool singleHit,
                              int swingSlot, bool quietLog, float delay, bool* critical) {
  bool hit = false;
  bool wasCritical = false;
  const DamageRequest request = MethodRequest(attacker, target, method, singleHit, swingSlot, hit, wasCritical);
  if (critical != nullptr) *critical = wasCritical;
  return Compute(request, hit, quietLog, method.GetSkillId(), delay);
}

// Same answers as PushMethodDamage: the damage, or -1 for a missing method or a miss. The order
// matters, since the result must be applied before the death check reads the victim's state.
int ApplyMethodDamageNow(CActor* attacker, IGameObj* target, CAttackMethod* method, bool quietLog, bool singleHit) {
  if (method == nullptr) return -1;
  const DamageResult result =
      ComputeMethodHit(attacker, target, *method, singleHit, kNoSwingSlot, quietLog, 0.0f, nullptr);
  ApplyNow(result);
  if (result.hit == 0) return -1;
  LogDamageMessage(result, quietLog);
  CheckDeathAfterDamage(AsActor(result.target), attacker, static_cast<int>(method->GetBattleAttack().attackType),
                        result.skillId);
  return result.damage;
}

bool ApplyComputedDamageNow(CActor* attacker, IGameObj* target, eAttackType attackType, int16_t skillId, float base,
                            bool quietLog, int32_t* outDamage, DamageResult* outResult, DamageLine line) {
  const DamageResult result =
      Compute(ComputedRequest(attacker, target, attackType, base), true, quietLog, skillId, 0.0f);
  if (outResult != nullptr) *outResult = result;
  // A miss is applied as well, before the early exit. The line and the death check follow for a
  // hit only.
  ApplyNow(result);
  if (result.hit == 0) {
    if (outDamage != nullptr) *outDamage = 0;
    return false;
  }
  LogDamageMessage(result, quietLog, line);
  CheckDeathAfterDamage(AsActor(result.target), attacker, static_cast<int>(attackType), skillId);
  if (outDamage != nullptr) *outDamage = result.damage;
  return true;
}

bool ApplyFixedHealNow(CActor* attacker, IGameObj* target, eAttackType attackType, int16_t skillId, int32_t amount,
                       bool quietLog) {
  if (amount <= 0) return true;
  const DamageResult result =
      Compute(HealRequest(attacker, target, attackType, amount), true, quietLog, skillId, 0.0f);
  // The line is written from the HP missing at this moment, just before the heal is applied.
  ApplyHealAndLog(result, quietLog);
  // Needed for a heal that the target turned into damage; an ordinary heal skips it.
  if (result.hit != 0 && result.damage > 0) {
    CheckDeathAfterDamage(AsActor(result.target), attacker, static_cast<int>(attackType), skillId);
  }
  return true;
}
