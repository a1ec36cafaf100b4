// The steps every attack method queues on its sequence: turning and struck
// notices as deferred calls, the hurt reaction, the miss sound, log lines and
// the attacker's motion.
#include "game/command/cmdactor.h"
#include "game/command/cmdcamera.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/command/deferredcall.h"
#include "game/actor/actor.h"
#include "game/attack/attackmethod.h"
#include "game/battle/battlerandom.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/item/itemdatabase.h"
#include "game/sound/soundenums.h"

namespace {

// Turns the shared parts of an attack into commands on sequence_, each stamped with its delay.
// Rule calls go through PushCall and run when the sequence reaches them, while animation lengths,
// facings and effects are read or made at queuing time.
constexpr float kShakeAmplitude = 80.0f;
constexpr float kShakeSeconds = 0.36f;
constexpr int kShakeCount = 4;

// The header writes the default blend mode as a plain number; this stops the build if it and
// CEffect's default ever differ.
static_assert(HitFlashLook{}.blend == CEffect::DefaultBlendMode);

constexpr int VoiceGroup(eVoiceGroup group) { return static_cast<int>(group); }

}  // namespace

// Without a sequence the call is dropped and never run, so rules that must apply unseen need a
// direct call instead.
void CAttackMethod::PushCall(std::unique_ptr<Delegator> call, float delay) {
  if (sequence_ != nullptr) sequence_->Emplace<CCmdCallFunction>(std::move(call), delay);
}

void CAttackMethod::PushTurnToward(IGameObj* a, IGameObj* b, float delay) {
  PushCall(MakeDelegator(this, &CAttackMethod::TurnToward, a, b), delay);
}

// Only the category is tested here; whether a partner is in view is decided when the call runs.
void CAttackMethod::PushNotifyPlayerStruck(IGameObj* obj, float delay) {
  if (obj == nullptr || obj->GetGameObjType() != eGameObjType::Actor) return;
  const eActorCategory category = static_cast<const CActor*>(obj)->category_;
  if (category != eActorCategory::Player && category != eActorCategory::Friend) return;
  PushCall(MakeDelegator(this, &CAttackMethod::NotifyPlayerStruck, obj), delay);
}

void CAttackMethod::PushHurtReaction(CActor* actor, float delay) {
  if (sequence_ == nullptr) return;
  sequence_->Emplace<CCmdSystemVoice>(actor, VoiceGroup(eVoiceGroup::Damage), delay, false, false);
  sequence_->Emplace<CCmdDamageAnim>(actor, false, delay);
}

void CAttackMethod::PushMissSound(float delay) {
  if (sequence_ != nullptr) sequence_->Emplace<CCmdPlaySE>(kMissSe, delay);
}

void CAttackMethod::PushLogMessage(const std::string& text, int param, float delay) {
  if (sequence_ != nullptr) sequence_->Emplace<CCmdLogMessage>(text, delay, param);
}

void CAttackMethod::PutLogMessage(const std::string& text, int param, float delay) {
  if (shown_ && sequence_ != nullptr) {
    PushLogMessage(text, param, delay);
  } else {
    AddLogMessage(text, param);
  }
}

void CAttackMethod::PushAttackMotion(CActor* actor, bool rush, int animOffset, int seId, bool hitVoice, float delay) {
  if (sequence_ == nullptr || actor == nullptr) return;
  if (rush) sequence_->Emplace<CCmdRushMove>(actor, delay);
  if (seId >= 0) sequence_->Emplace<CCmdPlaySE>(seId, delay);
  // A non-zero skill id picks the Spell voice whatever hitVoice says; hitVoice matters only for a
  // plain strike.
  const eVoiceGroup voice = GetSkillId() != 0 ? eVoiceGroup::Spell : (hitVoice ? eVoiceGroup::Attack : eVoiceGroup::Miss);
  sequence_->Emplace<CCmdSystemVoice>(actor, VoiceGroup(voice), delay, false, false);
  sequence_->Emplace<CCmdAttackAnim>(actor, animOffset, false, delay);
  // Uses the facing at queuing time, so a turn still waiting in the sequence does not count. With
  // a delay of 0.5 and a motion of 0.4 seconds, the standing motion starts at 0.9.
  const float motion = actor->GetAnimDuration(animOffset + actor->facing_);
  sequence_->Emplace<CCmdIdleAnim>(actor, delay + motion, true);
}

void CAttackMethod::PushHitFlash(IGameObj* target, const HitFlashLook& look, float delay) {
  CGameObjManager* objects = CGameObjManager::FindInstance();
  // Checked before the effect is created, so none is made without a sequence to play it.
  if (sequence_ == nullptr || objects == nullptr || target == nullptr) return;
  CEffect* flash = objects->CreateEffect(look.effectId);
  if (flash == nullptr) return;
  flash->scaling_ = {look.scale, look.scale};
  flash->animSpeed_ = look.speed;
  flash->pixelOffset_ = look.offset;
  flash->blendMode_ = look.blend;
  // A negative colour leaves the effect untinted. 0x204080 gives red 0x80, green 0x40 and blue
  // 0x20.
  if (look.colour >= 0) {
    const auto c = static_cast<uint32_t>(look.colour);
    flash->SetColor(static_cast<uint8_t>(c & 0xFF), static_cast<uint8_t>((c >> 8) & 0xFF),
                    static_cast<uint8_t>((c >> 16) & 0xFF));
  }
  if (look.follow) {
    flash->SetFollowed(target);
  } else {
    flash->SetPoints(target->GetPoints());
  }
  sequence_->Emplace<CCmdPlayOneShotEffect>(flash, delay);
}

void CAttackMethod::PushCriticalShake(int count, float delay) {
  if (sequence_ != nullptr) sequence_->Emplace<CCmdShakeCamera>(kShakeAmplitude, kShakeSeconds, count, delay, false);
}

// An even draw gives 4 shakes, an odd one 5.
int CAttackMethod::DrawShakeCount() { return kShakeCount + static_cast<int>(GameBattleRandom().Raw() % 2u); }

// Reverses the colour bytes and drops the alpha: 0x11223344 becomes 0x332211. The top byte is
// always zero, so the result is never negative and cannot be taken for the untinted -1.
int32_t CAttackMethod::HitColourOf(const EquipEffectDesc& desc) {
  const uint32_t c = desc.color;
  return static_cast<int32_t>(((c >> 24) & 0xFF) | ((c >> 8) & 0xFF00) | ((c << 8) & 0xFF0000));
}
