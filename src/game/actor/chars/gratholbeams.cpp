// Grathol's four beams of its last form. The proton beam, the curse and the
// ray are the hall boss's, with Grathol's own body in them instead of a
// screen set; the fists are its own: a near blow and a far one per foe, then
// every foe knocked away but the bearers of a heavy shield.
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/action/blowoutaction.h"
#include "game/action/damagesequences.h"
#include "game/action/screenactions.h"
#include "game/actor/actor.h"
#include "game/actor/chars/charsteps.h"
#include "game/actor/chars/evilgrathol.h"
#include "game/actor/chars/grathol.h"
#include "game/anim/animcontainer.h"
#include "game/command/cmdactor.h"
#include "game/command/cmdcamera.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/command/deferredcall.h"
#include "game/dungeon/dungeonmap.h"
#include "game/script/drawenums.h"
#include "game/sound/setypes.h"
#include "game/sound/soundenums.h"
#include "game/sound/voiceids.h"
#include "game/state/textformat.h"

namespace {

constexpr int kBeamPose = 27;
constexpr float kBeamArrive = 0.8f;
constexpr int kBeamSmooth = 1;
constexpr const char* kFistKey = "const_g_pszEvilGratholMessage_2";
constexpr const char* kCurseKey = "const_g_pszEvilGratholMessage_3";

// The user's pose from `start` to `end` and its beam line at 0.
void PushBeamPose(CCommandController& sequence, CActor& user, float start, float end, int voice) {
  // The pose starts at `start` and the idle at `end` takes over from it. A negative voice queues
  // no spoken line, which the curse uses because it queues a system voice of its own.
  sequence.Emplace<CCmdPlayAnim>(&user, kBeamPose, false, start);
  sequence.Emplace<CCmdIdleAnim>(&user, end, true);
  if (voice >= 0) sequence.Emplace<CCmdCallFunction>(MakeDelegator(&user, &CActor::PlayVoice, voice), 0.0f);
}

}  // namespace

// ---- GratholProtonBeam ----

float GratholProtonBeam::PushOpening() { return kBeamArrive; }

// The set's end is ignored: the pose is held from the opening's 0.8 up to the beam's end.
void GratholProtonBeam::PushUserLook(CActor& user, float start, float /*setEnd*/, float end) {
  PushBeamPose(*sequence_, user, start, end, voiceid::Fenna_voice_Scapegoat_000);
}

// ---- GratholApostropheRay ----

void GratholApostropheRay::PushUserLook(CActor& user, float end) {
  // The pose starts at 0 here, while the other beams hold it back until kBeamArrive.
  PushBeamPose(*sequence_, user, 0.0f, end, voiceid::Fenna_voice_Scapegoat_000);
}

// ---- GratholAentacle ----

bool GratholAentacle::CanExecute() {
  // The result is true even when nobody is in reach, so the turn is still spent on the curse and
  // its presentation plays without victims.
  charsteps::CollectLiveInReach(*this, true);
  return true;
}

// Nothing strikes while this runs. It queues steps on sequence_ with their start times, and the
// curse lands when the queue reaches kStrike.
void GratholAentacle::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr || sequence_ == nullptr) return;
  PushLogMessage(FormatConstText(kCurseKey, {user->GetLogName()}), 0, 0.0f);
  constexpr float kLift = 200.0f;
  // A point 200 pixels off the user's own position in y. The same p goes to PushGratholCameraHome
  // at the end, so the way back starts from where this move stopped.
  const FloatPoint p{user->pixelPos_.x, user->pixelPos_.y - kLift};
  sequence_->Emplace<CCmdMoveCamera>(nullptr, p, 0.0f, kBeamArrive, kBeamSmooth);
  // The end of the whole beam, counted from 0: the camera's 0.8 plus the length of the animation
  // set. A set of 4.0 would give 4.8, when the user and the victims go back to idle and the camera
  // turns home.
  const float x = kBeamArrive + GratholSetDuration(eAnim::EvilBoss_Aentacle);
  PushBeamPose(*sequence_, *user, kBeamArrive, x, -1);
  sequence_->Emplace<CCmdSystemVoice>(user, eVoiceGroup::Spell, kBeamArrive);
  PushPlayAnimation(*sequence_, static_cast<int>(eAnim::EvilBoss_Aentacle), kBeamArrive, nullptr);
  PushPlayAnimation(*sequence_, static_cast<int>(eAnim::EvilBoss_Aentacle_smoke), kBeamArrive, nullptr);
  constexpr float kStrike = 2.8f;
  for (IGameObj* obj : targets_) {
    CActor* target = AsActor(obj);
    if (target == nullptr) continue;
    PushNotifyPlayerStruck(target, 0.0f);
    // Strike belongs to the base class, so the delegator is made from a base pointer. It is
    // deferred to 2.8 to fall together with the turn, the damage pose and the cry below.
    PushCall(MakeDelegator(static_cast<EvilGratholAentacle*>(this), &EvilGratholAentacle::Strike, target), kStrike);
    PushTurnToward(target, user, kStrike);
    sequence_->Emplace<CCmdDamageAnim>(target, false, kStrike);
    sequence_->Emplace<CCmdSystemVoice>(target, eVoiceGroup::Damage, kStrike);
    sequence_->Emplace<CCmdIdleAnim>(target, x, true);
  }
  PushGratholCameraHome(*sequence_, map_, p, x);
}

// ---- GratholFistStrike ----

int GratholFistStrike::ShieldFactor(const CActor& target) { return CarriesHeavyShield(target) ? 2 : 1; }

bool GratholFistStrike::CanExecute() {
  charsteps::CollectLiveInReach(*this, true);
  return true;
}

// Damage is worked out here, while the steps are queued, and only its showing waits for kNearAt
// and kFarAt. The knock-back is a separate action added at the end.
void GratholFistStrike::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr || sequence_ == nullptr) return;
  PushLogMessage(FormatConstText(kFistKey, {user->GetLogName()}), 0, 0.0f);
  constexpr float kLift = 200.0f;
  const FloatPoint p{user->pixelPos_.x, user->pixelPos_.y - kLift};
  sequence_->Emplace<CCmdMoveCamera>(nullptr, p, 0.0f, kBeamArrive, kBeamSmooth);
  const float e = kBeamArrive + GratholSetDuration(eAnim::EvilBoss_FistStrike);
  PushBeamPose(*sequence_, *user, kBeamArrive, e, voiceid::Fenna_voice_Warning_007);
  PushPlayAnimation(*sequence_, static_cast<int>(eAnim::EvilBoss_FistStrike), kBeamArrive, nullptr);
  PushPlayAnimation(*sequence_, static_cast<int>(eAnim::EvilBoss_FistStrike_explosion), kBeamArrive, nullptr);
  constexpr float kLook = 2.8f;
  constexpr float kNearAt = 4.8f;
  constexpr float kFarAt = 4.9f;
  PushGratholShakes(*sequence_, p, 150.0f,
                    {{eAnim::EvilBoss_FistStrike, {}}, {eAnim::EvilBoss_FistStrike_explosion, {}}}, kLook,
                    3.4666667f, true);
  // Taken from the length of the list, before entries that are not actors are skipped.
  const bool several = targets_.size() > 1;
  // The hits below overwrite the skill's own formula and power, because PushMethodDamage is given
  // this skill as its method. The row's values are kept here and put back after the loop; without
  // that the next use would start from the last victim's numbers.
  const int8_t rowFormula = damageFormula_;
  const float rowPower = power_;
  int total = 0;
  int hits = 0;
  // One blow: sets the formula and power, queues the damage, then its flash and sound at the same
  // time. A blow that deals nothing still flashes and sounds but stays out of the total and the
  // count.
  const auto hit = [&](CActor& target, eDamageFormula formula, float power, float at) {
    damageFormula_ = static_cast<int8_t>(formula);
    power_ = power;
    const int dealt = sequence_->PushMethodDamage(user, &target, this, at, several, true);
    if (dealt > 0) {
      total += dealt;
      ++hits;
    }
    PushHitFlash(&target, HitFlashLook{}, at);
    sequence_->Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0100), at);
  };
  for (IGameObj* obj : targets_) {
    CActor* target = AsActor(obj);
    if (target == nullptr) continue;
    PushNotifyPlayerStruck(target, 0.0f);
    target->PlayStandAnim(target->facing_);
    // A heavy shield doubles both blows: the near one goes from 2.5 to 5.0 and the far one from
    // 2.0 to 4.0.
    const float v = static_cast<float>(ShieldFactor(*target));
    const Orrin::Primitive::QzPoint a = user->GetPoints();
    const Orrin::Primitive::QzPoint b = target->GetPoints();
    // Distance is the sum of both axes, not the larger one. A foe at (1, 1) is 2 away and takes
    // the near blow and then the far one; a foe at (2, 1) is 3 away and takes the far one only.
    if (std::abs(a.x - b.x) + std::abs(a.y - b.y) <= kNearReach) hit(*target, eDamageFormula::Normal, kNearPower * v, kNearAt);
    hit(*target, eDamageFormula::Skill, kFarPower * v, kFarAt);
    PushTurnToward(target, user, kLook);
    sequence_->Emplace<CCmdDamageAnim>(target, false, kLook);
    sequence_->Emplace<CCmdSystemVoice>(target, eVoiceGroup::Damage, kNearAt);
    sequence_->Emplace<CCmdIdleAnim>(target, e, true);
  }
  damageFormula_ = rowFormula;
  power_ = rowPower;
  // Total and hits are complete by now, so the line can be queued for kLook, ahead of the blows at
  // 4.8 and 4.9.
  if (const std::string line = charsteps::AverageLine(total, hits, targets_.size(), 2); !line.empty()) {
    PushLogMessage(line, 0, kLook);
  }
  PushGratholCameraHome(*sequence_, map_, p, e);
  // With nobody in reach the beam has still played in full, and only the knock-back is left out.
  if (targets_.empty()) return;
  if (CActionManager* actions = CActionManager::GetInstance()) {
    // The blow goes out from the user's cell over the whole list, bearers of a heavy shield
    // included, up to 3 cells and with damage at walls.
    auto blow = std::make_unique<CBlowOutAction>(user, user->GetPoints(), targets_, false);
    blow->attackKind_ = attackKind_;
    blow->skillId_ = GetSkillId();
    blow->maxDistance_ = kKnockDistance;
    blow->wallDamage_ = true;
    actions->Add(std::move(blow));
  }
}
