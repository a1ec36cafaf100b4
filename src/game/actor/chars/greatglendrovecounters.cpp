// The great angel's answers to blows, the beam and the pillar, which end its
// stance (or halve its defence for a turn), and the strikes of its
// earthquake. All three strike every foe of its room.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/action/screenactions.h"
#include "game/actor/actor.h"
#include "game/actor/chars/charsteps.h"
#include "game/actor/chars/greatglendrove.h"
#include "game/command/cmdactor.h"
#include "game/command/cmdanim.h"
#include "game/command/cmdcamera.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/command/deferredcall.h"
#include "game/condition/condition.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/messagelog.h"
#include "game/item/equipimpl.h"
#include "game/item/item.h"
#include "game/item/orbdata.h"
#include "game/script/drawenums.h"
#include "game/sound/soundenums.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

using namespace glendrove;

// Builds three attacks as timed commands on a sequence, over a list of foes gathered beforehand.
// CanExecute has to run first: it fills targets_ and, for the pillar and the earthquake, sets
// power_, and Execute reads both. The damage comes back while the show is being built, whereas the
// stance's end and the wear on equipment are calls that run later in the sequence. The pillar and
// the earthquake share one strike routine; the beam has its own loop, because its damage is fixed
// per target and may fall twice.
constexpr const char* kSparkKey = "const_g_pszGodCounterSpark";
constexpr const char* kPillarKey = "const_g_pszGodCounterOnbashira";
constexpr const char* kWeaponWornKey = "const_g_pszItemLevelDownMessage_0";
constexpr const char* kShieldWornKey = "const_g_pszItemLevelDownMessage_1";
constexpr int32_t kLeastWear = 5;
constexpr int32_t kMostWear = 15;

int Set(eAnim set) { return static_cast<int>(set); }

// Every gathered foe struck at `hitAt` (its damage motion from `motionAt`,
// standing again at `end`), then the average line at `end` when two or more
// of several took damage; the foes in their order.
void PushRoomStrikes(CAttackMethod& method, CActor& user, float motionAt, float hitAt, float end) {
  CCommandController& seq = *method.sequence_;
  // Settled before the loop, since each strike is told as it is pushed whether it is one of
  // several.
  const bool many = method.targets_.size() > 1;
  // Summed in 64 bits, so many large hits cannot wrap the total.
  int64_t total = 0;
  int damaged = 0;
  for (IGameObj* obj : method.targets_) {
    CActor* target = AsActor(obj);
    method.PushNotifyPlayerStruck(target, 0.0f);
    target->PlayStandAnim(target->facing_);
    const int d = seq.PushMethodDamage(&user, target, &method, hitAt, many, true);
    // A strike that did no damage gets no struck motion and stays out of the average.
    if (d <= 0) continue;
    charsteps::PushSpecaStruck(seq, *target, motionAt, hitAt, end);
    total += d;
    ++damaged;
  }
  if (const std::string line = charsteps::AverageLine(total, damaged, method.targets_.size(), 2); !line.empty()) {
    method.PushLogMessage(line, 0, end);
  }
}

}  // namespace

// ---- GreatGlendroveCounterSkill ----

bool GreatGlendroveCounterSkill::PushCounterEnd(float at) {
  // The stance is read now, while the show is built, but ended only when the queued call runs. The
  // caller can therefore still size its attack by the returned value. Outside the stance the idle
  // set is queued here, because the counters stop it when their show starts.
  CActor* user = AsActor(user_);
  const GreatGlendroveAngel* angel = GreatGlendroveAngelOf(user_);
  const bool inStance = angel != nullptr && angel->stance_;
  if (angel != nullptr) PushCall(MakeDelegator(this, &GreatGlendroveCounterSkill::EndUserStance), at);
  if (!inStance && user != nullptr) PushPlayAnimation(*sequence_, Set(eAnim::GreatGlendroveAngel_Idle), at, user);
  return inStance;
}

void GreatGlendroveCounterSkill::EndUserStance() {
  // The angel is looked up again when the call runs. EndStance is called outside the stance too,
  // which is how a far blow's counter also costs it defence.
  if (GreatGlendroveAngel* angel = GreatGlendroveAngelOf(user_)) angel->EndStance();
}

// ---- GodCounterSpark ----

int32_t GodCounterSpark::FixedDamageOf(int32_t maxHp) {
  // Multiplied in 64 bits, as a large maximum times 30 would overflow 32. The division rounds
  // down: 250 gives 75, 33 gives 9, and 3 or less gives 0.
  return static_cast<int32_t>(std::max<int64_t>(int64_t{maxHp} * 30 / 100, 0));
}

bool GodCounterSpark::CanTarget(IGameObj* user, IGameObj* target) const {
  if (AsActor(user) == nullptr || target == nullptr) return false;
  // Only the columns are limited, not the rows, and the same row does not count as below. From
  // (10, 4), a target at (15, 5) passes, while (16, 5) and (12, 4) fail.
  const Orrin::Primitive::QzPoint from = user->GetPoints();
  const Orrin::Primitive::QzPoint to = target->GetPoints();
  return to.y > from.y && std::abs(to.x - from.x) <= kColumns;
}

bool GodCounterSpark::CanExecute() {
  // An empty list does not stop the counter: the show still plays and the stance still ends.
  GatherGlendroveFoes(*this);
  return true;
}

void GodCounterSpark::Execute() {
  CActor* angel = AsActor(user_);
  CActor* attacker = AsActor(target_);
  if (angel == nullptr || sequence_ == nullptr) return;
  CCommandController& seq = *sequence_;
  PushLogMessage(FormatConstText(kSparkKey, {angel->GetLogName()}), 0, 0.0f);
  // The attacker only picks the near or far staging; the blows go to the gathered foes. With no
  // attacker the near one is used.
  const bool far = attacker != nullptr && CDungeonMap::GetDistance(angel->GetPoints(), attacker->GetPoints()) > kNearReach;
  // For a far attacker the camera looks at the attacker's row in the angel's column, and the face
  // set is shifted back by the same height so it stays over the angel. With the angel at y 200 and
  // the attacker at y 800, the camera goes to 800 and the face to -600.
  const FloatPoint point = far ? FloatPoint{angel->pixelPos_.x, attacker->pixelPos_.y} : angel->pixelPos_;
  const FloatPoint face = far ? FloatPoint{0.0f, angel->pixelPos_.y - attacker->pixelPos_.y} : FloatPoint{};
  PushGlendroveLook(seq, point);
  // The near set's play time plus the camera's half second ends the show for both beams.
  const float t = PlayTime(eAnim::GreatGlendroveAngel_GodCounterZudiz_near) + kLookSeconds;
  const int faceSet = Set(eAnim::GreatGlendroveAngel_Attack_Face);
  const int beam = Set(far ? eAnim::GreatGlendroveAngel_GodCounterZudiz_outrange : eAnim::GreatGlendroveAngel_GodCounterZudiz_near);
  const FloatPoint beamAt = far ? FloatPoint{} : FloatPoint{0.0f, 260.0f};
  // Both body sets are stopped, so it does not matter whether the angel was in its stance.
  PushStopScreenAnimation(seq, Set(eAnim::GreatGlendroveAngel_Idle), kLookSeconds);
  PushStopScreenAnimation(seq, Set(eAnim::GreatGlendroveAngel_TenChiShinTouNoKamae_Loop), kLookSeconds);
  PushPlayScreenAnimationAt(seq, faceSet, face.x, face.y, kLookSeconds);
  PushPlayScreenAnimationAt(seq, beam, beamAt.x, beamAt.y, kLookSeconds);
  PushStopScreenAnimation(seq, faceSet, t);
  seq.Emplace<CCmdSystemVoice>(angel, eVoiceGroup::Spell, kLookSeconds);
  // Queued just before the face set stops at t, so the body is not gone for a frame between the
  // two.
  const bool inStance = PushCounterEnd(t - kSetLag);
  const int hits = inStance ? 2 : 1;
  constexpr float kShakeEnd = 2.63f;
  seq.Emplace<CCmdAnimationShakeCamera>(point, kShake, kPeriods, kLookSeconds, kShakeEnd, true, true, 0.0f);
  seq.Emplace<CCmdShakeAnimation>(static_cast<unsigned>(faceSet), face, kShake, kPeriods, kLookSeconds, kShakeEnd, true,
                                  true, 0.0f);
  if (!far) {
    seq.Emplace<CCmdShakeAnimation>(static_cast<unsigned>(beam), beamAt, kShake, kPeriods, kLookSeconds, kShakeEnd,
                                    true, true, 0.0f);
  }
  for (IGameObj* obj : targets_) {
    CActor* target = AsActor(obj);
    PushNotifyPlayerStruck(target, 0.0f);
    target->PlayStandAnim(target->facing_);
    // Must be set before the strikes are pushed, since it differs per target and PushMethodDamage
    // returns the damage at once.
    fixedDamage_ = FixedDamageOf(target->maxHp_);
    for (int j = 0; j < hits; ++j) {
      // The strikes land at 0.7 s and, in the stance, again at 0.85 s. A target with 250 max HP
      // has a fixed damage of 75 for each.
      const float at = 0.7f + 0.15f * static_cast<float>(j);
      const int d = seq.PushMethodDamage(angel, target, this, at, false, true);
      if (d <= 0) continue;
      charsteps::PushSpecaStruck(seq, *target, at, at, t);
    }
  }
  PushGlendroveLookBack(seq, map_, point, t);
}

// ---- GodCounterOnbashira ----

bool GodCounterOnbashira::CanExecute() {
  GatherGlendroveFoes(*this);
  // The power is fixed here, before Execute queues the stance's end.
  if (const GreatGlendroveAngel* angel = GreatGlendroveAngelOf(user_)) power_ = angel->stance_ ? kStancePower : kPower;
  return true;
}

void GodCounterOnbashira::Execute() {
  CActor* angel = AsActor(user_);
  if (angel == nullptr || sequence_ == nullptr) return;
  CCommandController& seq = *sequence_;
  PushLogMessage(FormatConstText(kPillarKey, {angel->GetLogName()}), 0, 0.0f);
  const float t = PlayTime(eAnim::GreatGlendroveAngel_GodCounterOnbashira);
  const FloatPoint at = ScreenOffsetOf(*angel);
  const int face = Set(eAnim::GreatGlendroveAngel_Attack_Face);
  const int pillar = Set(eAnim::GreatGlendroveAngel_GodCounterOnbashira);
  PushStopScreenAnimation(seq, Set(eAnim::GreatGlendroveAngel_Idle), 0.0f);
  PushStopScreenAnimation(seq, Set(eAnim::GreatGlendroveAngel_TenChiShinTouNoKamae_Loop), 0.0f);
  PushPlayScreenAnimationAt(seq, face, at.x, at.y, 0.0f);
  PushPlayAnimation(seq, pillar, 0.0f, nullptr);
  PushStopScreenAnimation(seq, face, t);
  seq.Emplace<CCmdSystemVoice>(angel, eVoiceGroup::Spell, 0.0f);
  // The result is not needed, as power_ already carries the stance.
  PushCounterEnd(t - kSetLag);
  constexpr float kFall = 1.05f;
  constexpr float kCalm = 2.8f;
  constexpr float kHit = 3.35f;
  charsteps::PushFixCamera(seq, map_, angel->pixelPos_, kFall);
  seq.Emplace<CCmdAnimationShakeCamera>(angel->pixelPos_, kShake, kPeriods, kFall, kCalm, true, true, 0.0f);
  seq.Emplace<CCmdShakeAnimation>(static_cast<unsigned>(face), at, kShake, kPeriods, kFall, kCalm, true, true, 0.0f);
  seq.Emplace<CCmdShakeAnimation>(static_cast<unsigned>(pillar), FloatPoint{}, kShake, kPeriods, kFall, kCalm, true,
                                  true, 0.0f);
  charsteps::PushFollowViewer(seq, map_, kCalm);
  // Foes stand up again no earlier than the hit, even if the pillar's set is shorter than 3.35 s.
  const float end = std::max(t, kHit);
  PushRoomStrikes(*this, *angel, kFall, kHit, end);
  // Queued for each gathered foe, whether or not the pillar hurt it; the orb, the items and the
  // draws are looked at when the call runs.
  for (IGameObj* obj : targets_) PushCall(MakeDelegator(this, &GodCounterOnbashira::WearDown, AsActor(obj)), end);
}

void GodCounterOnbashira::WearDown(CActor* target) {
  if (target == nullptr || target->FindEquipOrb(static_cast<int>(eOrbType::AntiDeterioration))) return;
  MessageLog& log = MessageLog::getInstance();
  for (eEquipSlot slot : {eEquipSlot::Weapon, eEquipSlot::Shield}) {
    // An empty slot, or an item that is no CEquipImpl, gives null and is passed over.
    auto* item = dynamic_cast<CEquipImpl*>(target->GetEquipment(slot));
    if (item == nullptr || item->HasFlags(ItemStateFlags::Blessed)) continue;
    const int32_t most = item->GetMaxAug();
    const int32_t aug = item->aug_;
    // Already at the floor: no draw is made and no line logged.
    if (aug <= -most) continue;
    const int32_t drop = GameRandom::Range(kLeastWear, kMostWear);
    // Held at minus the maximum. With a maximum of 10, an item at -3 that draws 8 stops at -10,
    // and the line reports the 7 really lost.
    const int32_t after = static_cast<int32_t>(std::max<int64_t>(int64_t{aug} - drop, -int64_t{most}));
    if (after >= aug) continue;
    const char* key = item->IsCategory(eItemCategory::Shield) ? kShieldWornKey : kWeaponWornKey;
    log.AddMessage(FormatConstText(key, {item->GetLogName(), aug - after}));
    item->SetAug(after);
  }
}

// ---- GodSevereEarthQuake ----

bool GodSevereEarthQuake::CanExecute() {
  GatherGlendroveFoes(*this);
  // Floating foes are dropped before Execute, so they get neither strike nor motion and do not
  // count for the average.
  std::erase_if(targets_, [](IGameObj* obj) {
    const CActor* actor = AsActor(obj);
    return actor != nullptr && actor->conditions_.IsActive(static_cast<int>(eConditionType::Float));
  });
  if (const GreatGlendroveAngel* angel = GreatGlendroveAngelOf(user_)) {
    // A counter of 3 gives 1.5, 2 gives 1.0, and both 1 and 0 give 0.5.
    power_ = static_cast<float>(std::max<int>(angel->quakeCounter_, 1)) * 0.5f;
  }
  return true;
}

void GodSevereEarthQuake::Execute() {
  CActor* angel = AsActor(user_);
  if (angel == nullptr || sequence_ == nullptr) return;
  CCommandController& seq = *sequence_;
  const int blade = Set(eAnim::GreatGlendroveAngel_EmpyrathnoTurugi_Hit);
  const float t = PlayTime(eAnim::GreatGlendroveAngel_EmpyrathnoTurugi_Hit);
  PushPlayAnimation(seq, blade, 0.0f, nullptr);
  constexpr float kStart = 0.16f;
  constexpr float kCalm = 0.66f;
  constexpr float kHit = 0.26f;
  const FloatPoint at = ScreenOffsetOf(*angel);
  charsteps::PushFixCamera(seq, map_, angel->pixelPos_, kStart);
  seq.Emplace<CCmdAnimationShakeCamera>(angel->pixelPos_, kShake, kPeriods, kStart, kCalm, true, true, 0.0f);
  // Either body set may be showing, in or out of the stance, so both are told to shake. Neither is
  // stopped: a strike leaves the stance as it is.
  for (eAnim set : {eAnim::GreatGlendroveAngel_Idle, eAnim::GreatGlendroveAngel_TenChiShinTouNoKamae_Loop}) {
    seq.Emplace<CCmdShakeAnimation>(static_cast<unsigned>(set), at, kShake, kPeriods, kStart, kCalm, true, true, 0.0f);
  }
  seq.Emplace<CCmdShakeAnimation>(static_cast<unsigned>(blade), FloatPoint{}, kShake, kPeriods, kStart, kCalm, true,
                                  true, 0.0f);
  charsteps::PushFollowViewer(seq, map_, kCalm);
  seq.Emplace<CCmdSystemVoice>(angel, eVoiceGroup::Spell, kStart);
  PushRoomStrikes(*this, *angel, kHit, kHit, std::max(t, kHit));
}
