// The skill base: its presentation record, target collection and the steps
// skills share.
#include "game/attack/skillattack.h"

#include "game/command/cmdeffect.h"
#include "game/command/cmdpresent.h"
#include "game/command/commandcontroller.h"
#include "game/command/deferredcall.h"
#include "game/actor/actor.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/turnmanager.h"

namespace {

// Prepares a skill, chooses its targets and queues or applies the steps that skills share. Prepare
// resets the presentation record, so a skill sets its own values after that call. Target
// collection then fills targets_, and Execute hands over to one of the two forms each skill
// supplies. The push steps add timed commands to the sequence and leave out an effect that could
// not be created.
constexpr int kSkillFlourishSe = 13;  // SE0108
constexpr FloatPoint kSkillFlourishOffset{50.0f, 0.0f};

}  // namespace

void CSkillAttack::Prepare(IGameObj* user, IGameObj* target, CCommandController* sequence) {
  CAttackMethod::Prepare(user, target, sequence);
  TakeFloorMap(user);
  effectId_ = kNoEffect;
  effectScale_ = kEffectScale;
  effectOffset_ = kEffectOffset;
  soundId_ = kNoSound;
  const CActor* actor = AsActor(user);
  // The strike animation follows the facing: facing 3 gives 8 + 3 = 11. A user that is no actor
  // gets 8.
  attackAnim_ = kStrikeAnimBase + (actor != nullptr ? actor->facing_ : 0);
  secondAnim_ = kSecondAnim;
}

bool CSkillAttack::CanExecute() {
  targets_.clear();
  if (target_ != nullptr) targets_.push_back(target_);
  return true;
}

void CSkillAttack::Execute() {
  // Without a sequence there is nowhere to queue steps, so even a shown skill then applies at
  // once.
  if (shown_ && sequence_ != nullptr) {
    ExecuteAnimated();
  } else {
    ExecuteImmediate();
  }
}

void CSkillAttack::CollectTargetsInReach() {
  targets_.clear();
  const CActor* user = AsActor(user_);
  const CGameObjManager* objects = CGameObjManager::FindInstance();
  if (user == nullptr || objects == nullptr) return;
  // Only these two shapes get the extra direction test; the others take whatever IsInReach
  // accepts.
  const bool facingOnly = reachShape_ == eReachShape::Adjacent || reachShape_ == eReachShape::Line;
  for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
    const CActor* actor = AsActor(obj);
    if (actor == nullptr || actor == user || !actor->IsAlive() || !IsInReach(user, actor)) continue;
    // The mask keeps the low three bits of the facing, a value from 0 to 7.
    if (facingOnly && CDungeonMap::GetDirection(user->GetPoints(), actor->GetPoints()) != (user->facing_ & 7)) continue;
    targets_.push_back(obj);
  }
}

void CSkillAttack::PushSkillEffect(IGameObj* target, float delay) {
  if (sequence_ == nullptr || target == nullptr) return;
  CGameObjManager* objects = CGameObjManager::FindInstance();
  CEffect* effect = effectId_ != kNoEffect && objects != nullptr ? objects->CreateEffect(effectId_) : nullptr;
  if (effect != nullptr) {
    effect->SetPoints(target->GetPoints());
    effect->pixelOffset_ = effectOffset_;
    effect->scaling_ = {effectScale_, effectScale_};
    effect->drawLayer_ = kSkillEffectLayer;
    effect->SetFollowed(target);
    sequence_->Emplace<CCmdPlayOneShotEffect>(effect, delay);
  }
  // The sound does not depend on the effect; it is queued even when no effect was made.
  if (soundId_ != kNoSound) sequence_->Emplace<CCmdPlaySE>(soundId_, delay);
}

void CSkillAttack::PushRegisterDeath(const DeadInfo& info, float delay) {
  PushCall(MakeDelegator(&CSkillAttack::RegisterDeathNow, info), delay);
}

bool CSkillAttack::RegisterDeathNow(DeadInfo info) {
  // Looked up when the queued call plays, not when it is queued.
  TurnManager* turns = TurnManager::FindInstance();
  if (turns == nullptr) return false;
  turns->GetRunner().RegisterDeath(info);
  return true;
}

void PlaySkillSeAndEffect(IGameObj* actor, CCommandController& sequence, int32_t effectId, float delay) {
  // Queued ahead of the checks, so the sound plays even without an actor or an effect.
  sequence.Emplace<CCmdPlaySE>(kSkillFlourishSe, delay);
  CGameObjManager* objects = CGameObjManager::FindInstance();
  CEffect* effect = objects != nullptr && actor != nullptr ? objects->CreateEffect(effectId) : nullptr;
  if (effect == nullptr) return;
  effect->SetPoints(actor->GetPoints());
  effect->pixelOffset_ = kSkillFlourishOffset;
  effect->SetFollowed(actor);
  sequence.Emplace<CCmdPlayOneShotEffect>(effect, delay);
}
