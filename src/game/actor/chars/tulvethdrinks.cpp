// Tulveth's drink arrows: the shot is the arrow's, the hit a drug's. The
// poison slows and weakens (and feeds the poison-bred), the sleeping drug
// puts to sleep, the detonating drug blows up the target's surroundings.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "game/action/actionmanager.h"
#include "game/action/damagesequences.h"
#include "game/action/detonateaction.h"
#include "game/action/levelupaction.h"
#include "game/actor/actor.h"
#include "game/actor/actorflags.h"
#include "game/actor/chars/charsteps.h"
#include "game/actor/chars/tulveth.h"
#include "game/actor/damagerecords.h"
#include "game/battle/battlecontext.h"
#include "game/command/cmdactor.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/command/deferredcall.h"
#include "game/condition/condition.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttypes.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/messagelog.h"
#include "game/item/drugimpl.h"
#include "game/item/orbdata.h"
#include "game/sound/setypes.h"
#include "game/sound/soundenums.h"
#include "game/state/textformat.h"

namespace {

constexpr const char* kDrinkHitKey = "const_g_pszAttackActionMessage_0";
constexpr const char* kDrinkDivertedKey = "const_g_szCounterCurseMessage_0";
constexpr const char* kPowerDownKey = "const_g_pszDamageMessage_4";
constexpr FloatPoint kDrugEffectOffset{50.0f, -10.0f};
constexpr float kDrugEffectScale = 2.0f;
constexpr float kDrugHurtLength = 0.4f;

struct DrinkHit {
  bool rolled = false;  // the roll hit
  DamageResult result;
};

// The roll of the arrow's hit (its attack kind, Shot) on the target.
bool RollDrinkHit(CAttackMethod& arrow, CActor* user, CActor* target) {
  // Init is given the address of this local, so it has to stay in scope until CheckHit has run.
  const BattleAttack attack = arrow.GetBattleAttack();
  BattleContext context;
  context.Init(user, target, &attack);
  return context.CheckHit(eAttackType::Shot, 0);
}

// The condition request of a drug with the roll's hit, worked out by the target now.
DamageResult DrugResult(CActor* user, CActor* target, eConditionType condition, bool hit, int16_t skillId,
                        float time) {
  DamageRequest request =
      ConditionRequest(user, target, eAttackType::Skill, static_cast<int>(condition), -1, false, false, false);
  // The roll only seeds the result: OnAttacked is called on a miss as well, with the miss carried
  // in the result. The callers read target, condition, flags and damage from what comes back, so
  // the result must not be used before this call.
  DamageResult result = DamageResult::Initial(hit, false, skillId, time);
  target->OnAttacked(result, request);
  return result;
}

std::string DrugConditionLine(int condition, const CActor& target) {
  // A condition without caption text gives null here; the empty pattern stands in so that
  // FormatText is never handed a null pointer. PutDrugLines asks for this line only with a
  // condition of zero or more.
  const char* pattern = Condition::GetCaptionText(condition);
  return FormatText("const_g_pszConditionMessages", pattern != nullptr ? pattern : "", {target.GetLogName()});
}

int LineFlag(bool multi) { return multi ? MessageLog::kBacklogOnly : 0; }

bool SeenTarget(const CDungeonMap* map, const CActor& target) {
  return map != nullptr && map->IsVisible(target.GetPoints(), &target);
}

// A drug's cloud on the target from `time` until it has played.
void PushDrugCloud(CCommandController& seq, const CActor& target, eEffectType type, float time) {
  CGameObjManager* objects = CGameObjManager::FindInstance();
  // No object manager or no effect made means no cloud, and the hit goes on without it. The look
  // and place are set before the push, so the sequence gets a finished effect.
  CEffect* cloud = objects != nullptr ? objects->CreateEffect(EffectTypeOf(type)) : nullptr;
  if (cloud == nullptr) return;
  cloud->scaling_ = {kDrugEffectScale, kDrugEffectScale};
  cloud->pixelOffset_ = kDrugEffectOffset;
  cloud->SetPoints(target.GetPoints());
  charsteps::PushEffectPlayedOnce(seq, cloud, time);
}

// The struck target's hurt on a seen cell: motion, voice, sound, standing again.
void PushDrugHurt(CCommandController& seq, CActor& target, float time) {
  // Three commands share the moment of the hit, and the idle motion follows kDrugHurtLength later:
  // a hit at 1.0 has the target standing again at 1.4. Callers test the cell's visibility first,
  // as nothing here does.
  seq.Emplace<CCmdDamageAnim>(&target, false, time);
  seq.Emplace<CCmdSystemVoice>(&target, eVoiceGroup::Damage, time);
  seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0100), time);
  seq.Emplace<CCmdIdleAnim>(&target, time + kDrugHurtLength, true);
}

// A poison-bred enemy drinks the poison: a level more and its stored action gone.
void FeedPoisonBred(CActor& target) {
  // A poison-bred target on the player's side gets neither the level nor the cleared gauge. Both
  // callers return straight after this call, so it is not slowed or weakened either.
  if (target.IsPlayerSide()) return;
  // The level is handed to the action manager as an action of its own, while the action points
  // below go at once, and go even when no manager is found.
  if (CActionManager* actions = CActionManager::FindInstance()) {
    actions->AddAction(std::make_unique<CLevelUpAction>(&target, 1));
  }
  target.ClearActionPoints();
}

}  // namespace

// ---- the drugs' shared lines ----

bool ArrowAttack::PutDrugLines(const DamageResult& result, CActor& target, float time, bool multi, bool seen,
                               const std::function<void()>& onCondition) {
  CActor* user = AsActor(user_);
  const int flag = LineFlag(multi);
  // A hit alone is not enough: a condition below zero means none was taken, and then there is
  // neither a caption to look up nor a reason to run onCondition.
  const bool conditioned = result.hit != 0 && result.condition >= 0;
  if (conditioned) {
    if ((result.flags & DamageFlags::Diverted) != 0) PutLogMessage(FormatConstText(kDrinkDivertedKey, {}), flag, time);
    // The callback runs only for a condition that took hold, after the diverted line and before
    // the condition line. The poison uses it to restart the gauge; the sleeping drug passes null,
    // hence the test.
    if (onCondition) onCondition();
    PutLogMessage(DrugConditionLine(result.condition, target), flag, time);
  }
  // Kept apart from the branch above, so a converted hit reports its damage whether or not a
  // condition came with it. The flash needs a seen cell, the shown form and a sequence; the
  // immediate forms pass seen as false and get the line alone.
  if (result.hit != 0 && (result.flags & DamageFlags::Converted) != 0) {
    if (seen && shown_ && sequence_ != nullptr) PushHitFlash(&target, HitFlashLook{}, time);
    // With no user actor the name is left empty and the line is still written.
    PutLogMessage(FormatConstText(kDrinkHitKey, {user != nullptr ? user->GetLogName() : std::string(),
                                                  target.GetLogName(), result.damage}),
                  flag, time);
  }
  return conditioned;
}

// ---- the poison ----

bool PoisonDrinkArrow::LosesPower(const CActor& target) {
  // The last test keeps this loss from taking power below 1: a target at 2 falls to 1, and one at
  // 1 is left alone. The orb and the stable state each prevent the loss by themselves.
  return !target.FindEquipOrb(OrbId(eOrbType::Antibody)) &&
         !target.HasStable(static_cast<int>(eStableState::InvalidPowerDown)) && target.power_ > 1;
}

void PoisonDrinkArrow::ResetActionGauge(CActor* target) {
  if (target == nullptr) return;
  // Clearing first makes the new amount come from the speed alone; without it the speed would be
  // added on top of the points already stored. The speed is read when this runs, which in
  // HitImmediate is after ApplyDamage.
  target->ClearActionPoints();
  target->AddActionPoints(target->GetSpeed());
}

int PoisonDrinkArrow::HitImmediate(CActor* target, bool multi) {
  CActor* user = AsActor(user_);
  // Bosses leave before the roll, so the poison neither slows, weakens nor feeds them.
  if (user == nullptr || target == nullptr || target->category_ == eActorCategory::Boss) return 0;
  const bool hit = RollDrinkHit(*this, user, target);
  // Feeding needs a hit. A missed poison-bred target goes on to DrugResult like any other, with
  // hit false.
  if (hit && CDrugImpl::IsFedByPoison(*target)) {
    FeedPoisonBred(*target);
    return 0;
  }
  // Must be read before ApplyDamage, which may add the slow. Read afterwards, a newly slowed
  // target would pass for one slowed already and keep its old gauge.
  const bool wasSlow = target->HasCondition(eConditionType::Slow);
  const DamageResult result = DrugResult(user, target, eConditionType::Slow, hit, GetSkillId(), 0.0f);
  // The result goes to the object it names, which need not be `target`, and it goes on a miss too,
  // ahead of the return below. The gauge and the power that follow still belong to `target`.
  if (result.target != nullptr) result.target->ApplyDamage(result);
  if (!hit) return 0;
  // A target newly slowed starts its gauge over, as the shown hit does; one that refuses the
  // slow (immune, or slowed already) still loses its power below.
  PutDrugLines(result, *target, 0.0f, multi, false, [&] {
    if (!wasSlow) ResetActionGauge(target);
  });
  if (LosesPower(*target)) {
    // The minimum also pulls power that stands above the maximum back to it: 8 of 8 becomes 7,
    // while 10 of 6 becomes min(9, 6) = 6. LosesPower has made sure that power_ is at least 2, so
    // the subtraction cannot wrap the byte.
    target->power_ = static_cast<uint8_t>(std::min(target->power_ - 1, int{target->maxPower_}));
    target->RecalcPower();
    AddLogMessage(FormatConstText(kPowerDownKey, {target->GetLogName(), 1}), LineFlag(multi));
  }
  return result.hit != 0 ? result.damage : 0;
}

int PoisonDrinkArrow::HitAnimated(CActor* target, float time, bool multi) {
  CActor* user = AsActor(user_);
  if (user == nullptr || target == nullptr || sequence_ == nullptr || target->category_ == eActorCategory::Boss) {
    return 0;
  }
  CCommandController& seq = *sequence_;
  const bool hit = RollDrinkHit(*this, user, target);
  if (hit && CDrugImpl::IsFedByPoison(*target)) {
    // The feeding is done while the sequence is being built; only the cloud and the sound wait for
    // `time`.
    FeedPoisonBred(*target);
    PushDrugCloud(seq, *target, eEffectType::Dokuyaku, time);
    seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0100), time);
    return 0;
  }
  const DamageResult result = DrugResult(user, target, eConditionType::Slow, hit, GetSkillId(), time);
  // The damage is only queued here, so everything below still sees the target as it was before the
  // hit. That is why this form needs no saved flag for the slow.
  if (result.target != nullptr) PushCall(MakeDelegator(result.target, &IGameObj::ApplyDamage, result), time);
  if (!hit) return 0;
  const bool seen = SeenTarget(map_, *target);
  // Motion and cloud depend on the cell being seen. The queued damage, the log lines and the power
  // loss do not.
  if (seen) {
    PushDrugHurt(seq, *target, time);
    PushDrugCloud(seq, *target, eEffectType::Dokuyaku, time);
  }
  // Tested before the slow is applied: a target not slowed yet starts its gauge over.
  PutDrugLines(result, *target, time, multi, seen, [&] {
    if (!target->HasCondition(eConditionType::Slow)) {
      PushCall(MakeDelegator(this, &PoisonDrinkArrow::ResetActionGauge, target), time);
    }
  });
  if (LosesPower(*target)) {
    // The new value is fixed while the sequence is built: power_ at 5 queues SetPower with 4.
    // RecalcPower is queued behind it because it has to work from the new power.
    PushCall(MakeDelegator(target, &CActor::SetPower, target->power_ - 1), 0.0f);
    PushCall(MakeDelegator(target, &CActor::RecalcPower), 0.0f);
    seq.Emplace<CCmdLogMessage>(FormatConstText(kPowerDownKey, {target->GetLogName(), 1}), time, LineFlag(multi));
  }
  return result.hit != 0 ? result.damage : 0;
}

// ---- the sleeping drug ----

int SleepDrinkArrow::HitImmediate(CActor* target, bool multi) {
  CActor* user = AsActor(user_);
  if (user == nullptr || target == nullptr) return 0;
  // Unlike the poison, this drug has no early way out for bosses and no feeding: each target with
  // a user goes through the roll and OnAttacked.
  const bool hit = RollDrinkHit(*this, user, target);
  const DamageResult result = DrugResult(user, target, eConditionType::Sleep, hit, GetSkillId(), 0.0f);
  if (result.target != nullptr) result.target->ApplyDamage(result);
  // Reads the hit from the result after OnAttacked has had it, not from the roll. The result has
  // already been applied by then, miss or not.
  if (result.hit == 0) return 0;
  PutDrugLines(result, *target, 0.0f, multi, false, nullptr);
  return result.damage;
}

int SleepDrinkArrow::HitAnimated(CActor* target, float time, bool multi) {
  CActor* user = AsActor(user_);
  if (user == nullptr || target == nullptr || sequence_ == nullptr) return 0;
  CCommandController& seq = *sequence_;
  const bool hit = RollDrinkHit(*this, user, target);
  const DamageResult result = DrugResult(user, target, eConditionType::Sleep, hit, GetSkillId(), time);
  // Queued ahead of the miss test, so a missed target gets its ApplyDamage call at `time` as well,
  // with the result saying that nothing hit.
  if (result.target != nullptr) PushCall(MakeDelegator(result.target, &IGameObj::ApplyDamage, result), time);
  if (!hit) return 0;
  const bool seen = SeenTarget(map_, *target);
  if (seen) {
    PushDrugHurt(seq, *target, time);
    PushDrugCloud(seq, *target, eEffectType::Sleeping_Drug, time);
  }
  PutDrugLines(result, *target, time, multi, seen, nullptr);
  return result.damage;
}

// ---- the detonating drug ----

void DetonatingDrinkArrow::Detonate(CActor* target) {
  CActor* user = AsActor(user_);
  CActionManager* actions = CActionManager::FindInstance();
  if (user == nullptr || target == nullptr || actions == nullptr || map_ == nullptr) return;
  // The blast is centred on the cell the target stands on now; if the target moves before the
  // action runs, the centre stays behind. Without a cell there is no blast.
  CCell* centre = map_->GetCellAt(target->GetPoints());
  if (centre == nullptr) return;
  // The cast gives the null item its type, since make_unique would otherwise forward a bare
  // nullptr_t to the constructor.
  actions->AddAction(std::make_unique<CDetonateAction>(user, centre, kBlastRadius, GetSkillId(),
                                                       static_cast<const IItemImpl*>(nullptr), nullptr,
                                                       kPlayerSidePercent));
}

int DetonatingDrinkArrow::HitAnimated(CActor* target, float time, bool multi) {
  (void)time;
  (void)multi;
  // No roll is made and neither `time` nor the sequence is used: the blast is an action of its
  // own. The 0 tells the caller that the arrow itself dealt nothing.
  Detonate(target);
  return 0;
}

int DetonatingDrinkArrow::HitImmediate(CActor* target, bool multi) {
  (void)multi;
  Detonate(target);
  return 0;
}
