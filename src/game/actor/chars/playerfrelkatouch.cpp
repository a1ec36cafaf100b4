// PlayerFrelka's Freeze Touch Me: the switch, the turn-end touch and the counter.
#include <cstdint>
#include <string>

#include "game/action/damagesequences.h"
#include "game/actor/actor.h"
#include "game/actor/chars/charsteps.h"
#include "game/actor/chars/playerfrelka.h"
#include "game/command/cmdactor.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/command/deferredcall.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttypes.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/messagelog.h"
#include "game/sound/setypes.h"
#include "game/sound/voiceids.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"
#include "vx/system/logging.h"

namespace {

constexpr const char* kTouchOnKey = "const_g_pszFreezeTouchMeMessage";
constexpr const char* kTouchOffKey = "const_g_pszFreezeTouchMeReleaseMessage";
// The counter's chill, sound and struck pose start at zero, the damage lands at this time, and the
// target returns to idle at kCounterIdleAt.
constexpr float kCounterHitAt = 0.1f;
constexpr float kCounterIdleAt = 0.3f;
constexpr float kCounterEffectScale = 1.5f;
constexpr FloatPoint kCounterEffectOffset{50.0f, 0.0f};
// The held casting pose plays this many times before she stands again.
constexpr float kHeldCastRepeats = 4.0f;

// Gives false when the map or the object is missing, so a switch without a user counts as unseen.
bool SeenCell(const CDungeonMap* map, const IGameObj* obj) {
  return map != nullptr && obj != nullptr && map->IsVisible(obj->GetPoints(), nullptr);
}

// The record index of a special pose for the user's form.
int SpecialAnim(const CActor& user, int offset) {
  // Any category other than Player takes the partner's records.
  const int first = user.category_ == eActorCategory::Player ? PlayerFrelka::kPlayerSpecialAnim
                                                             : PlayerFrelka::kPartnerSpecialAnim;
  return first + offset;
}

}  // namespace

// ---- the switch ----

int FreezeTouchMePlayer::SwitchOnVoice(bool first) {
  return first ? voiceid::Brisa_voice_Damage_001 : voiceid::Brisa_voice_Damage_002;
}

bool FreezeTouchMePlayer::IsVisible() const { return SeenCell(map_, user_); }

// One method switches both ways: it reads the current state once and goes to the opposite one. The
// unseen path switches at once, while the shown path leaves the switch to a step timed to the end
// of the motion.
void FreezeTouchMePlayer::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  TurnToward(user_, target_);
  PlayerFrelka* frelka = PlayerFrelka::Of(user);
  // Without this behaviour there is no state to switch, so nothing is announced or drawn at
  // random; the turn above has already happened.
  if (frelka == nullptr) {
    VX_LOG_WARNING << "Freeze Touch Me: actor type " << user->actorType_
                   << " has no ice fairy's behaviour; the state does not switch";
    return;
  }
  // Read before anything is pushed, and it picks the message, the voice, the motion and which
  // switch is called.
  const bool on = frelka->IsFreezeTouchActive();
  const std::string message = FormatConstText(on ? kTouchOffKey : kTouchOnKey, {user->GetLogName()});
  // The switch-on voice is drawn in both forms, so that both draw alike.
  const int voice = on ? 0 : SwitchOnVoice(GameRandom::Instance().chance(0.5f));
  if (!shown_ || sequence_ == nullptr) {
    MessageLog::getInstance().AddMessage(message, 0);
    if (on) {
      frelka->EndFreezeTouchMe();
    } else {
      frelka->StartFreezeTouchMe();
    }
    return;
  }
  CCommandController& sequence = *sequence_;
  sequence.Emplace<CCmdLogMessage>(message, 0.0f, 0);
  if (!on) {
    sequence.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0685), 0.0f);
    PushCall(MakeDelegator(user, &CActor::PlayVoice, voice), 0.0f);
    const int cast = SpecialAnim(*user, PlayerFrelka::kCastOffset);
    const int held = SpecialAnim(*user, PlayerFrelka::kHeldCastOffset);
    sequence.Emplace<CCmdPlayAnim>(user, cast, false, 0.0f);
    const float d = user->GetAnimDuration(cast);
    sequence.Emplace<CCmdPlayAnim>(user, held, false, d);
    // With a cast of 0.5 and a held pose of 0.25, she stands again at 4 * 0.25 + 0.5 = 1.5.
    sequence.Emplace<CCmdIdleAnim>(user, kHeldCastRepeats * user->GetAnimDuration(held) + d, true);
    // The state begins when the cast ends, not when the held pose does; until then
    // IsFreezeTouchActive does not yet reflect this switch.
    PushCall(MakeDelegator(frelka, &PlayerFrelka::StartFreezeTouchMe), d);
    return;
  }
  sequence.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0686), 0.0f);
  PushCall(MakeDelegator(user, &CActor::PlayVoice, voiceid::Brisa_voice_Damage_004), 0.0f);
  const int release = SpecialAnim(*user, PlayerFrelka::kReleaseOffset);
  sequence.Emplace<CCmdPlayAnim>(user, release, false, 0.0f);
  const float d = user->GetAnimDuration(release);
  sequence.Emplace<CCmdIdleAnim>(user, d, true);
  // The state likewise lasts through the release motion and ends with it.
  PushCall(MakeDelegator(frelka, &PlayerFrelka::EndFreezeTouchMe), d);
}

// ---- the touch ----

void FreezeTouchMeConditionPlayer::Execute() {
  CActor* user = AsActor(user_);
  CActor* target = AsActor(target_);
  // Both ends are needed: the user is passed on as the source of the condition and the target
  // receives it.
  if (user == nullptr || target == nullptr) return;
  const int slow = static_cast<int>(eConditionType::Slow);
  const auto kind = static_cast<eAttackType>(attackKind_);
  // Both paths apply Slow with the same kSlowTurns and without a chance roll here; they differ in
  // that the unseen one also sets the target's standing pose and acts at once.
  if (shown_ && sequence_ != nullptr) {
    sequence_->PushApplyCondition(user, target, kind, GetSkillId(), slow, kSlowTurns, 0.0f, false, false, false,
                                  false);
    return;
  }
  target->PlayStandAnim(target->facing_);
  ApplyConditionNow(user, target, kind, GetSkillId(), slow, kSlowTurns, false, false, false, false);
}

// ---- the counter ----

bool FreezeTouchMePlayerCounter::CanExecute() {
  // Refuses a target that has died by the time the counter is due.
  const CActor* target = AsActor(target_);
  return target != nullptr && target->IsAlive();
}

// Works the attack out under two formulas in the same context and adds them: 30 from Skill and 20
// from Normal make 50.
int32_t FreezeTouchMePlayerCounter::CounterDamage(CActor& user, CActor& target) {
  const BattleAttack attack = GetBattleAttack();
  BattleContext context;
  context.Init(&user, &target, &attack);
  const int32_t skill = context.CalcDamage(eDamageFormula::Skill);
  const int32_t normal = context.CalcDamage(eDamageFormula::Normal);
  return skill + normal;
}

void FreezeTouchMePlayerCounter::Execute() {
  CActor* user = AsActor(user_);
  TurnToward(user_, target_);
  CActor* target = AsActor(target_);
  if (user == nullptr || target == nullptr) return;
  // Has to be set before either path below passes this method to a damage step, and is worked out
  // afresh for each counter.
  fixedDamage_ = CounterDamage(*user, *target);
  if (!shown_ || sequence_ == nullptr) {
    TurnToward(target, user);
    target->PlayStandAnim(target->facing_);
    ApplyMethodDamageNow(user, target, this, false, true);
    return;
  }
  CCommandController& sequence = *sequence_;
  // If no effect can be made, the counter goes on without the chill.
  if (CGameObjManager* objects = CGameObjManager::FindInstance()) {
    if (CEffect* chill = objects->CreateEffect(EffectTypeOf(eEffectType::Freeze_touch_me_counter))) {
      chill->scaling_ = {kCounterEffectScale, kCounterEffectScale};
      chill->pixelOffset_ = kCounterEffectOffset;
      chill->SetPoints(target->GetPoints());
      charsteps::PushEffectPlayedOnce(sequence, chill, 0.0f);
    }
  }
  sequence.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0682), 0.0f);
  PushTurnToward(target, user, 0.0f);
  // The struck pose, voice and return to idle are pushed whatever the damage turns out to be, as
  // the result of the damage step is not looked at.
  sequence.Emplace<CCmdDamageAnim>(target, false, 0.0f);
  sequence.Emplace<CCmdSystemVoice>(target, eVoiceGroup::Damage, 0.0f);
  sequence.Emplace<CCmdIdleAnim>(target, kCounterIdleAt, true);
  sequence.PushMethodDamage(user, target, this, kCounterHitAt, false, true);
}
