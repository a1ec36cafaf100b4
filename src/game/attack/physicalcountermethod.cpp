/*
 * Deals a counter blow of fixed damage through the target's OnAttacked, then applies the damage,
 * logs it and checks for a death. SetSkill or SharedFor sets the kind and amount, Prepare takes
 * the user, target, sequence and map, and Execute settles the result at once, then either queues
 * the consequences on the sequence or runs them directly. GetShared hands out one static object,
 * so its skill, damage, request and result last only until the next setup or use; set up, prepare
 * and execute must follow in that order.
 */
#include "game/attack/physicalcountermethod.h"

#include <memory>
#include <string>

#include "game/command/cmdactor.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/action/damagesequences.h"
#include "game/command/deferredcall.h"
#include "game/command/runningfloor.h"
#include "game/actor/actor.h"
#include "game/battle/battlecontext.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttable.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/sound/soundenums.h"
#include "game/state/textformat.h"

namespace {

constexpr const char kMessageKey[] = "const_g_pszAttackActionMessage_0";
constexpr int kHitSe = 5;                  // a blow landing
constexpr float kIdleAfterHurt = 0.2f;     // the struck actor stands again after its flinch
constexpr float kFlashScale = 1.5f;
constexpr float kFlashSpeed = 1.5f;
constexpr FloatPoint kFlashOffset{50.0f, 30.0f};

}  // namespace

CPhysicalCounterMethod::CPhysicalCounterMethod() { SetSkill(0); }

CPhysicalCounterMethod& CPhysicalCounterMethod::GetShared() {
  static CPhysicalCounterMethod shared;
  return shared;
}

// SetSkill zeroes fixedDamage_, so the amount must be written after it. The pointer leads to the
// static instance: callers must not delete it, and a later call changes what earlier callers hold.
// SharedFor(0, 12) followed by SharedFor(kGrudgeSkillId, 30) leaves both pointers on the grudge
// with 30.
CAttackMethod* CPhysicalCounterMethod::SharedFor(int16_t skillId, int32_t damage) {
  CPhysicalCounterMethod& shared = GetShared();
  shared.SetSkill(skillId);
  shared.fixedDamage_ = damage;
  return &shared;
}

void CPhysicalCounterMethod::SetSkill(int16_t skillId) {
  skillId_ = skillId;
  damageFormula_ = static_cast<int8_t>(eDamageFormula::Fixed);
  flags_ = MethodFlags::IgnoreWalls;
  fixedDamage_ = 0;
  if (skillId == kGrudgeSkillId) {
    attackKind_ = static_cast<int8_t>(eAttackType::Collision);
    reachShape_ = eReachShape::Anywhere;
    range_ = 0;
  } else {
    attackKind_ = static_cast<int8_t>(eAttackType::Melee);
    reachShape_ = eReachShape::Adjacent;
    range_ = 1;
  }
}

void CPhysicalCounterMethod::Prepare(IGameObj* user, IGameObj* target, CCommandController* sequence) {
  CAttackMethod::Prepare(user, target, sequence);
  map_ = RunningFloorMap();
}

bool CPhysicalCounterMethod::IsVisible() const {
  return map_ != nullptr && target_ != nullptr && map_->IsVisible(target_->GetPoints(), target_);
}

void CPhysicalCounterMethod::Execute() {
  CActor* user = AsActor(user_);
  if (target_ == nullptr) return;
  BattleContext context;
  context.InitForItem(user, target_, nullptr);
  request_ = DamageRequest{};
  request_.attacker = user;
  request_.target = target_;
  request_.attackType = static_cast<eAttackType>(attackKind_);
  request_.formula = static_cast<eDamageFormula>(damageFormula_);
  request_.stat = eDamageStat::Hp;
  request_.singleHit = 1;
  request_.noCounter = counter_ ? 1 : 0;
  request_.damage = context.CalcFixedDamageValue(static_cast<float>(fixedDamage_));
  result_ = DamageResult::Initial(true, false, skillId_, 0.0f);
  target_->OnAttacked(result_, request_);

  // OnAttacked may name another victim in result_.target. Damage, message and death check all go
  // to that one; target_ stands in only when the field is null.
  IGameObj* struck = result_.target != nullptr ? result_.target : target_;
  CActor* struckActor = AsActor(struck);
  const std::string message =
      FormatConstText(kMessageKey, {LogNameOf(result_.attacker), LogNameOf(struck), result_.damage});
  const int attackType = static_cast<int>(request_.attackType);
  if (shown_ && sequence_ != nullptr) {
    // A miss, a hit for 0 or a struck object that is no actor gets no flinch or flash, but its
    // damage call and log line are still queued.
    if (result_.hit != 0 && result_.damage > 0 && struckActor != nullptr) PushHitPresentation(*struckActor);
    // Same order as the direct path below: damage, message, then the death check, which has to
    // find the damage already applied.
    PushCall(MakeDelegator(struck, &IGameObj::ApplyDamage, result_), 0.0f);
    PushLogMessage(message, 0, 0.0f);
    if (struckActor != nullptr) {
      PushCall(MakeDelegator(&CheckDeathAfterDamage, struckActor, result_.attacker, attackType, result_.skillId), 0.0f);
    }
    return;
  }
  struck->ApplyDamage(result_);
  AddLogMessage(message, 0);
  if (struckActor != nullptr) CheckDeathAfterDamage(struckActor, result_.attacker, attackType, result_.skillId);
}

void CPhysicalCounterMethod::PushHitPresentation(CActor& struck) {
  sequence_->Emplace<CCmdDamageAnim>(&struck, false, 0.0f);
  sequence_->Emplace<CCmdSystemVoice>(&struck, static_cast<int>(eVoiceGroup::Damage), 0.0f, false, false);
  sequence_->Emplace<CCmdIdleAnim>(&struck, kIdleAfterHurt, true);
  // Without an object manager only the flash is dropped; animations, voice and sound are queued
  // regardless.
  if (CGameObjManager* objects = CGameObjManager::FindInstance()) {
    CEffect* flash = objects->CreateEffect(static_cast<int>(eEffectType::hit_strike));
    flash->scaling_ = {kFlashScale, kFlashScale};
    flash->animSpeed_ = kFlashSpeed;
    flash->pixelOffset_ = kFlashOffset;
    flash->SetFollowed(&struck);
    sequence_->Emplace<CCmdPlayOneShotEffect>(flash, 0.0f);
  }
  sequence_->Emplace<CCmdPlaySE>(kHitSe, 0.0f);
}
