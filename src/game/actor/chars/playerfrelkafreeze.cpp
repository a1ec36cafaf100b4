// PlayerFrelka's partner area skills: the ice tornado and the last stand's final freeze.
#include <algorithm>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "game/action/damagesequences.h"
#include "game/action/screenactions.h"
#include "game/actor/actor.h"
#include "game/actor/chars/charsteps.h"
#include "game/actor/chars/playerfrelka.h"
#include "game/anim/animcontainer.h"
#include "game/command/cmdactor.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdscreen.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/command/deferredcall.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttypes.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/messagelog.h"
#include "game/dungeon/turnmanager.h"
#include "game/item/orbeffects.h"
#include "game/item/orbdata.h"
#include "game/script/drawenums.h"
#include "game/sound/setypes.h"
#include "game/state/textformat.h"

namespace {

// Works out two area skills over a shared target list: CanExecute fills targets_, IsVisible tests
// the user and that list, and Execute strikes it through StrikeAll. Execute has two forms. Without
// a shown sequence, messages and damage take effect at once; with one, poses, effects, sounds and
// log lines are queued at computed times and the strikes land when the effects end. The skills
// differ in the extra damage they hand over as a callable, and in the freeze's last step, which
// registers a death that PlayerFrelka has been holding back.
constexpr const char* kTornadoKey = "const_g_pszIceTornadoMessage";
constexpr const char* kFreezeKey = "const_g_pszFinalFreezeMessage";
// Zero point of the freeze's effects: the sound, the first burst and the shards are timed from
// here, which leaves the casting pose a head start.
constexpr float kBurstAt = 0.45f;
constexpr float kBurstLift = 75.0f;
constexpr float kBurstScale = 8.0f;
constexpr float kShardTime = 0.1f;
constexpr float kShardGrow = 0.05f;
constexpr float kStruckIdle = 0.4f;
// Taken twice per target, once of the current and once of the maximum hit points.
constexpr int kHpSharePercent = 20;

// The shards of the final freeze: start frame, offset from the user, size in percent, turn in degrees.
struct Shard {
  // Counted at 30 frames a second and then shortened to three quarters when the freeze is queued.
  int16_t frame;
  int16_t x, y;
  // A byte holds at most 255 percent; the largest size in the table is 200.
  uint8_t size;
  uint8_t degrees;
};
constexpr Shard kShards[] = {
    {47, -342, -183, 122, 0}, {49, 200, 11, 122, 15},   {50, -328, 109, 122, 20}, {51, 252, -225, 122, 30},
    {70, -342, -183, 50, 0},  {79, 200, 11, 50, 15},    {83, -328, 109, 200, 20}, {87, 252, -225, 50, 30},
    {90, -302, -149, 100, 24}, {93, 254, -41, 50, 47},  {95, -498, -23, 50, 47},  {98, -370, -11, 50, 72},
    {100, -310, -157, 50, 72}, {102, 442, -45, 200, 95}, {103, 262, 37, 50, 96},  {106, -174, -39, 50, 132},
    {111, 294, -195, 50, 97},
};

bool Seen(const CDungeonMap* map, const IGameObj* obj) {
  return map != nullptr && obj != nullptr && map->IsVisible(obj->GetPoints(), nullptr);
}

// The user is tested first, so a visible user is enough even with an empty target list.
bool AnySeen(const CAttackMethod& method) {
  if (Seen(method.map_, method.user_)) return true;
  return std::any_of(method.targets_.begin(), method.targets_.end(),
                     [&method](const IGameObj* t) { return Seen(method.map_, t); });
}

// Every live foe of the user in the method's reach, or any actor under Scapegoat.
void CollectFoes(CAttackMethod& method) {
  // The user is looked up inside the test, so a user that is no actor collects nobody instead of
  // being dereferenced.
  charsteps::CollectLiveInReach(method, [&method](const CActor& other) {
    const CActor* user = AsActor(method.user_);
    return user != nullptr && (charsteps::AreFoes(*user, other) || other.HasCondition(eConditionType::Scapegoat));
  });
}

// The method's fixed damage against the target: its skill hit, the extra, and the Bagua orb's rate.
void SetFixedDamage(CAttackMethod& method, CActor& user, CActor& target, int64_t extra) {
  // The result is left in fixedDamage_ on the method, which all targets share, so this must run
  // again for a target right before its damage is worked out.
  const BattleAttack attack = method.GetBattleAttack();
  BattleContext context;
  context.Init(&user, &target, &attack);
  int64_t value = static_cast<int64_t>(context.CalcDamage(eDamageFormula::Skill)) + extra;
  const int64_t rate = GetEquippedOrbRate(static_cast<int32_t>(eOrbType::Bagua), &user);
  // The rate is a percentage on top, applied after the extra: 250 with a rate of 30 becomes 250 *
  // 130 / 100 = 325, with fractions dropped. A rate of zero or less changes nothing.
  if (rate > 0) value = value * (100 + rate) / 100;
  // The sum is kept in 64 bits until here, so a large extra cannot wrap before it is limited to
  // what the field holds.
  method.fixedDamage_ = static_cast<int32_t>(std::clamp<int64_t>(value, 0, INT32_MAX));
}

// Each target struck at `at` (shown) or at once; the average line after, with
// two damaged targets at least. `extraOf` gives each target's extra.
template <class Extra>
void StrikeAll(CAttackMethod& method, CActor& user, float at, float idleAfter, Extra&& extraOf) {
  const bool shown = method.shown_ && method.sequence_ != nullptr;
  // Counts the listed targets, not the damaged ones, so a miss on one of two targets still counts
  // as several.
  const bool several = method.targets_.size() > 1;
  int64_t sum = 0;
  int damaged = 0;
  for (IGameObj* obj : method.targets_) {
    CActor* target = AsActor(obj);
    if (target == nullptr) continue;
    SetFixedDamage(method, user, *target, extraOf(*target));
    int damage = 0;
    if (shown) {
      method.PushNotifyPlayerStruck(target, 0.0f);
      // The damage is known while queueing, although it shows only at `at`; that lets the average
      // be summed up in this same loop.
      damage = method.sequence_->PushMethodDamage(&user, target, &method, at, several, true);
      if (damage > 0) {
        charsteps::PushSpecaStruck(*method.sequence_, *target, at, at, at + idleAfter);
        method.sequence_->Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0610), at);
      }
    } else {
      damage = ApplyMethodDamageNow(&user, target, &method, several, true);
    }
    // Only targets that lost hit points enter the sum and the count, so misses do not pull the
    // average down.
    if (damage > 0) {
      sum += damage;
      ++damaged;
    }
  }
  const std::string average = charsteps::AverageLine(sum, damaged, method.targets_.size(), 2);
  if (average.empty() || !several) return;
  if (shown) {
    method.sequence_->Emplace<CCmdLogMessage>(average, at + idleAfter, 0);
  } else {
    MessageLog::getInstance().AddMessage(average, 0);
  }
}

// The casting poses and a voice.
void PushCastPoses(CCommandController& sequence, CActor& user, eVoiceGroup voice) {
  // The two categories have their poses at different animation indexes; anyone who is not the
  // Player category uses the partner's.
  const int first = (user.category_ == eActorCategory::Player ? PlayerFrelka::kPlayerSpecialAnim
                                                              : PlayerFrelka::kPartnerSpecialAnim);
  const int cast = first + PlayerFrelka::kCastOffset;
  sequence.Emplace<CCmdPlayAnim>(&user, cast, false, 0.0f);
  // The second pose starts exactly when the first has run its length.
  sequence.Emplace<CCmdPlayAnim>(&user, cast + 1, false, user.GetAnimDuration(cast));
  sequence.Emplace<CCmdSystemVoice>(&user, voice, 0.0f);
}

// Returns null without an object manager, so callers test the result before they use it.
CEffect* NewEffect(eEffectType type) {
  CGameObjManager* objects = CGameObjManager::FindInstance();
  return objects != nullptr ? objects->CreateEffect(EffectTypeOf(type)) : nullptr;
}

}  // namespace

// ---- the ice tornado ----

bool IceTornado::CanUse(IGameObj* user) const {
  const CActor* actor = AsActor(user);
  return actor != nullptr && !actor->HasCondition(eConditionType::Mute) && CAttackMethod::CanUse(user);
}

bool IceTornado::CanExecute() {
  // Must run before IsVisible and Execute, which read the list built here. An empty list does not
  // stop the skill: it is still cast and logged.
  CollectFoes(*this);
  return true;
}

bool IceTornado::IsVisible() const { return AnySeen(*this); }

void IceTornado::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  const std::string message = FormatConstText(kTornadoKey, {user->GetLogName()});
  const auto extra = [](const CActor&) { return int64_t{kBonus}; };
  if (!shown_ || sequence_ == nullptr) {
    MessageLog::getInstance().AddMessage(message, 0);
    StrikeAll(*this, *user, 0.0f, kStruckIdle, extra);
    return;
  }
  CCommandController& sequence = *sequence_;
  sequence.Emplace<CCmdLogMessage>(message, 0.0f, 0);
  charsteps::FollowActor(map_, user);
  PushCastPoses(sequence, *user, eVoiceGroup::Barrage);
  const int set = static_cast<int>(eAnim::Ice_tornado);
  // The length of the tornado animation sets the moment when the user goes idle and the strikes
  // land.
  const float e = CAnimContainer::getInstance().GetDuration(static_cast<unsigned>(set));
  PushPlayAnimation(sequence, set, 0.0f, nullptr);
  charsteps::PushFollowViewer(sequence, map_, e);
  sequence.Emplace<CCmdIdleAnim>(user, e, true);
  StrikeAll(*this, *user, e, kStruckIdle, extra);
}

// ---- the final freeze ----

bool FinalFreeze::CanExecute() {
  CollectFoes(*this);
  return true;
}

bool FinalFreeze::IsVisible() const { return AnySeen(*this); }

void FinalFreeze::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  const std::string message = FormatConstText(kFreezeKey, {user->GetLogName()});
  // Both shares are rounded down on their own: 33 of 99 hit points give 6 + 19 = 25. The current
  // hit points are read as each target's turn comes.
  const auto extra = [](const CActor& target) {
    return static_cast<int64_t>(target.hp_) * kHpSharePercent / 100 +
           static_cast<int64_t>(target.maxHp_) * kHpSharePercent / 100;
  };
  // The cut-in's draw comes in both forms, so that both draw alike.
  const bool cutIn = ShouldPlayCutInOnce(kCutIn);
  if (!shown_ || sequence_ == nullptr) {
    MessageLog::getInstance().AddMessage(message, 0);
    StrikeAll(*this, *user, 0.0f, 0.0f, extra);
    // Comes after the strikes, so the user's hit points are still untouched while the damage is
    // worked out.
    EndLastStand(false);
    return;
  }
  CCommandController& sequence = *sequence_;
  if (cutIn) sequence.Emplace<CCmdPlayCutIn>(kCutIn, 0.0f, true);
  sequence.Emplace<CCmdLogMessage>(message, 0.0f, 0);
  charsteps::FollowActor(map_, user);
  PushCastPoses(sequence, *user, eVoiceGroup::Spell);
  const FloatPoint centre{user->pixelPos_.x, user->pixelPos_.y - kBurstLift};
  // Builds and places a burst at once but does not play it; the result may be null, hence the
  // tests before each use below.
  const auto burst = [&](eEffectType type, bool hidden, bool additive) {
    CEffect* effect = NewEffect(type);
    if (effect == nullptr) return effect;
    effect->SetCellPoints(user->GetPoints());
    effect->pixelPos_ = centre;
    effect->scaling_ = {kBurstScale, kBurstScale};
    effect->drawLayer_ = 3;
    if (hidden) effect->visible_ = 0;
    if (additive) effect->blendMode_ = static_cast<int32_t>(eBlendMode::Additive);
    return effect;
  };
  CEffect* first = burst(eEffectType::Perfect_freeze1, false, false);
  // Starts hidden because it takes over only when the first burst has ended, at j.
  CEffect* second = burst(eEffectType::Perfect_freeze2, true, false);
  CEffect* glow = burst(eEffectType::Perfect_freeze0, false, true);
  sequence.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0341), kBurstAt);
  if (first != nullptr) sequence.Emplace<CCmdPlayOneShotEffect>(first, kBurstAt);
  if (glow != nullptr) sequence.Emplace<CCmdPlayOneShotEffect>(glow, kBurstAt);
  // From here j is the latest end found so far; the shards push it further, and the strikes wait
  // for it.
  float j = CEffect::GetDuration(EffectTypeOf(eEffectType::Perfect_freeze1)) + kBurstAt;
  if (second != nullptr) {
    sequence.Emplace<CCmdSetVisibility>(second, true, j);
    sequence.Emplace<CCmdPlayOneShotEffect>(second, j);
  }
  for (const Shard& row : kShards) {
    CEffect* shard = NewEffect(eEffectType::Perfect_freeze3);
    // Frame 47 gives 47 / 30 * 0.75 + 0.45 = 1.625, and the last row, frame 111, gives 3.225.
    const float o = static_cast<float>(row.frame) / 30.0f * 0.75f + kBurstAt;
    const float p = o + kShardTime;
    // Raised before the null test, so the strikes keep their time even when a shard could not be
    // created.
    j = std::max(j, p);
    if (shard == nullptr) continue;
    shard->SetCellPoints(user->GetPoints());
    shard->pixelPos_ = {user->pixelPos_.x + row.x, user->pixelPos_.y + row.y};
    shard->scaling_ = {0.0f, 0.0f};
    shard->drawLayer_ = 3;
    shard->visible_ = 0;
    shard->rotation_ = static_cast<float>(row.degrees) * std::numbers::pi_v<float> / 180.0f;
    const float s = static_cast<float>(row.size) / 100.0f;
    sequence.Emplace<CCmdSetVisibility>(shard, true, o);
    sequence.Emplace<CCmdPlayEffect>(shard, false, o, p);
    // Grows to full size in the first half of the shard's 0.1 and shrinks back to nothing in the
    // second.
    sequence.Emplace<CCmdScaling>(shard, FloatPoint{0.0f, 0.0f}, FloatPoint{s, s}, o, o + kShardGrow, 0);
    sequence.Emplace<CCmdScaling>(shard, FloatPoint{s, s}, FloatPoint{0.0f, 0.0f}, o + kShardGrow, p, 0);
  }
  charsteps::PushFollowViewer(sequence, map_, j);
  sequence.Emplace<CCmdIdleAnim>(user, j, true);
  StrikeAll(*this, *user, j, 0.0f, extra);
  if (PlayerFrelka* frelka = PlayerFrelka::Of(user); frelka != nullptr && frelka->HoldsDeathOf(user)) {
    // The hit points drop now, while the death itself is registered by the delayed call at j, once
    // the effects are over.
    user->hp_ = 0;
    sequence.Emplace<CCmdDamageAnim>(user, false, j);
    PushCall(MakeDelegator(this, &FinalFreeze::EndLastStand, true), j);
  }
}

// Does nothing unless a death is still held for the user, so both forms of Execute can lead here
// without checking first.
void FinalFreeze::EndLastStand(bool shown) {
  CActor* user = AsActor(user_);
  PlayerFrelka* frelka = PlayerFrelka::Of(user);
  if (frelka == nullptr || !frelka->HoldsDeathOf(user)) return;
  user->hp_ = 0;
  // The shown form has already queued its damage animation at the same time as this call.
  if (!shown) user->PlayDamageAnim(user->facing_);
  const DeadInfo death = frelka->TakePendingDeath();
  if (TurnManager* turns = TurnManager::FindInstance()) turns->GetRunner().RegisterDeath(death);
}
