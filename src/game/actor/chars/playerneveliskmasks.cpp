// PlayerNevelisk's mask shots: one mask thrown and held, the held one
// thrown three ways and spent.
#include <algorithm>
#include <array>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "game/action/damagesequences.h"
#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/actor/chars/charsteps.h"
#include "game/actor/chars/playernevelisk.h"
#include "game/attack/barragecommon.h"
#include "game/command/cmdactor.h"
#include "game/command/cmdpresent.h"
#include "game/command/commandcontroller.h"
#include "game/command/deferredcall.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effecttypes.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/messagelog.h"
#include "game/item/orbdata.h"
#include "game/item/orbeffects.h"
#include "game/sound/setypes.h"
#include "game/sound/soundenums.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

constexpr const char* kMaskThrowKey = "const_g_pszThrowingMask_1";
constexpr float kMaskFlightScale = 0.8f;
constexpr float kMaskHurtIdle = 0.3f;
// The mask of a draw in 0..99: below each bound, the bound's mask.
constexpr std::array<uint32_t, 5> kMaskDrawBounds = {35, 50, 65, 80, 95};

}  // namespace

// Walks the bounds upward and takes the first one above the draw: 34 gives mask 0, 35 gives mask
// 1, 94 gives mask 4, and 95 or more falls through to the last mask. The bounds must stay
// ascending, or a later mask could never be drawn. The gaps between them are the chances in
// percent: 35, then four times 15, then 5.
int ThrowingMaskPlayer::MaskOfDraw(uint32_t draw) {
  for (size_t m = 0; m < kMaskDrawBounds.size(); ++m) {
    if (draw < kMaskDrawBounds[m]) return static_cast<int>(m);
  }
  return PlayerNevelisk::kMaskCount - 1;
}

bool ThrowingMaskPlayer::IsVisible() const { return IsSeenCell(user_); }

// Throw and the helpers below use user_ and map_ without checks of their own in several places, so
// the test here has to come first. The time PushThrowPose returns is the launch time for the rest
// of the throw.
void ThrowingMaskPlayer::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr || map_ == nullptr) return;
  PutLogMessage(FormatConstText(kMaskThrowKey, {user->GetLogName()}), 0, 0.0f);
  const int row = user->category_ == eActorCategory::Player ? AnimIndex::SkillAttack : AnimIndex::Attack;
  const float at = charsteps::PushThrowPose(*this, *user, row, static_cast<int>(eVoiceGroup::Barrage));
  Throw(at);
}

// Keeps just the first actor the map reports on the line, so one mask strikes at most one target.
// The direction wraps at eight: 9 is traced as 1.
ThrowingMaskPlayer::Line ThrowingMaskPlayer::TraceLine(int direction, int range, bool wallsPass) {
  Line line;
  std::vector<CActor*> found;
  line.end = map_->TraceLine(found, user_->GetPoints(), direction & 7, range, wallsPass, true, false);
  line.target = found.empty() ? nullptr : found.front();
  return line;
}

void ThrowingMaskPlayer::Throw(float at) {
  CActor* user = AsActor(user_);
  const int v = NeveliskCannonValue(user);
  const int range = v > 0 ? kRange + v : kRange;
  if (shown_ && sequence_ != nullptr) sequence_->Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0143), at);
  const Line line = TraceLine(user->facing_, range, v > 0);
  targets_.clear();
  if (line.target != nullptr) targets_.push_back(line.target);
  const int mask = MaskOfDraw(GameRandom::Instance().nextUInt32() % 100);
  // Stored whether or not the line found a target, so a throw that hits nobody still leaves a mask
  // to spend.
  if (PlayerNevelisk* holder = NeveliskMaskHolder(user)) holder->SetMaskIndex(static_cast<uint16_t>(mask));
  const float t = PushMaskFlight(mask, user->facing_, line.end, at);
  if (line.target != nullptr) (void)HitWithMask(mask, line.target, t, false);
}

// The result is the moment the caller lets the blow land. With no end cell nothing flies and the
// launch time comes back unchanged.
float ThrowingMaskPlayer::PushMaskFlight(int mask, int direction, const CCell* end, float at) {
  const CActor* user = AsActor(user_);
  if (end == nullptr || user == nullptr) return at;
  ProjectileLook look;
  look.effect = EffectTypeOf(PlayerNevelisk::Masks()[static_cast<size_t>(mask)].flight);
  look.scale = kMaskFlightScale;
  // An eighth of a turn per direction step: direction 2 gives pi / 2.
  look.rotation = static_cast<float>(direction & 7) * std::numbers::pi_v<float> / 4.0f;
  // Every line starts half a cell ahead along her facing, the side lines too.
  return charsteps::PushLineFlight(*this, *user, direction, end, user->facing_, look, at, kBarrageSecondsPerUnit);
}

// Returns the damage at once even when it is shown later: in the shown branch the blow, the mask's
// effect and the reactions are queued at `at`, in the other they happen on the spot. A rule
// changed in one branch has to be changed in both.
int ThrowingMaskPlayer::HitWithMask(int mask, CActor* target, float at, bool several) {
  CActor* user = AsActor(user_);
  power_ = PlayerNevelisk::Masks()[static_cast<size_t>(mask)].factor;
  const bool adjacent = CDungeonMap::IsAdjacent(target->GetPoints(), user->GetPoints());
  if (!shown_ || sequence_ == nullptr) {
    if (adjacent) TurnToward(target, user);
    const int damage = ApplyMethodDamageNow(user, target, this, several, true);
    if (damage > 0) ApplyMaskEffect(target, mask);
    return damage;
  }
  CCommandController& seq = *sequence_;
  if (adjacent) PushTurnToward(target, user, at);
  PushNotifyPlayerStruck(target, 0.0f);
  const int damage = seq.PushMethodDamage(user, target, this, at, several, true);
  // The mask is bound to the call instead of being read from the holder later, because
  // ManipulatingEmotions has already reset the holder's index by then.
  if (damage > 0) PushCall(MakeDelegator(this, &ThrowingMaskPlayer::ApplyMaskEffect, target, mask), at);
  if (IsSeenCell(target)) {
    if (damage > 0) {
      PushHurtReaction(target, at);
      seq.Emplace<CCmdIdleAnim>(target, at + kMaskHurtIdle, true);
    }
    // A miss or a harmless blow still shows where the mask struck.
    HitFlashLook look;
    look.effectId = EffectTypeOf(eEffectType::KelvanePlateBullet_Hit_white);
    look.scale = 1.0f;
    look.speed = 1.5f;
    look.offset = {50.0f, 30.0f};
    PushHitFlash(target, look, at);
    seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0326), at);
  }
  return damage;
}

void ThrowingMaskPlayer::ApplyMaskEffect(CActor* target, int mask) {
  CActor* user = AsActor(user_);
  // A negative hitCondition marks a mask that puts no condition on its target.
  const int condition = PlayerNevelisk::Masks()[static_cast<size_t>(mask)].hitCondition;
  if (target == nullptr || condition < 0) return;
  const auto kind = static_cast<eAttackType>(attackKind_);
  ApplyConditionNow(user, target, kind, GetSkillId(), condition, -1, false, false, false, false);
  // Hope's mask weighs on the thrower too.
  if (mask == PlayerNevelisk::kMaskCount - 1 && user != nullptr) {
    ApplyConditionNow(user, user, kind, GetSkillId(), condition, -1, false, false, false, false);
  }
}

void ManipulatingEmotions::Throw(float at) {
  CActor* user = AsActor(user_);
  int spent = 0;
  if (PlayerNevelisk* holder = NeveliskMaskHolder(user)) {
    // Read before the reset below; the whole throw works from this copy. Without a holder it stays
    // 0, so the first mask of the table is thrown.
    spent = holder->MaskIndex();
    holder->SetMaskIndex(0);
    holder->CountEmotion();
  }
  const int v = NeveliskCannonValue(user);
  // Three points of cannon value buy one step of range here, while a single point already lets the
  // lines pass walls: 2 adds nothing, 3 adds 1, 7 adds 2.
  const int range = v >= 1 ? kRange + v / 3 : kRange;
  const bool shown = shown_ && sequence_ != nullptr;
  if (shown) sequence_->Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0143), at);
  std::array<Line, 3> lines;
  std::array<float, 3> arrivals{};
  int found = 0;
  for (int k = 0; k < 3; ++k) {
    // Adding 7 is one step back modulo 8, so the loop covers the facing and its two neighbours:
    // facing 0 gives 7, 0 and 1.
    const int direction = (user->facing_ + 7 + k) & 7;
    lines[static_cast<size_t>(k)] = TraceLine(direction, range, v >= 1);
    if (lines[static_cast<size_t>(k)].target != nullptr) ++found;
    arrivals[static_cast<size_t>(k)] = PushMaskFlight(spent, direction, lines[static_cast<size_t>(k)].end, at);
  }
  targets_.clear();
  for (const Line& line : lines) {
    if (line.target != nullptr) targets_.push_back(line.target);
  }
  // Settled before the first blow, since each blow is told whether other targets are struck with
  // it. That is why tracing and hitting are separate loops.
  const bool several = found > 1;
  int64_t sum = 0;
  int hits = 0;
  float last = at;
  for (size_t k = 0; k < lines.size(); ++k) {
    if (lines[k].target == nullptr) continue;
    const int damage = HitWithMask(spent, lines[k].target, arrivals[k], several);
    // A blow without damage stays out of the sum, the hit count and the time of the average line,
    // yet `found` still counts its target.
    if (damage <= 0) continue;
    sum += damage;
    ++hits;
    last = std::max(last, arrivals[k]);
  }
  const std::string average = charsteps::AverageLine(sum, hits, static_cast<size_t>(found), 1);
  if (several && !average.empty()) PutLogMessage(average, 0, last);
  // The spent mask's buffs on the allies beside her, hit or miss.
  const PlayerNevelisk::Mask& mask = PlayerNevelisk::Masks()[static_cast<size_t>(spent)];
  CGameObjManager* objects = CGameObjManager::FindInstance();
  if (mask.buffCount == 0 || objects == nullptr) return;
  const auto kind = static_cast<eAttackType>(attackKind_);
  for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
    CActor* ally = AsActor(obj);
    if (ally == nullptr || !ally->IsAlive()) continue;
    if (!ally->IsPlayerSide()) continue;
    if (!map_->IsInRange(ally->GetPoints(), user->GetPoints(), 1)) continue;
    for (int b = 0; b < mask.buffCount; ++b) {
      const PlayerNevelisk::Buff& buff = mask.buffs[static_cast<size_t>(b)];
      // The buffs are timed to the throw itself, not to the arrival of a mask.
      if (shown) {
        sequence_->PushApplyCondition(user, ally, kind, GetSkillId(), buff.condition, buff.turns, at, false, false,
                                      false, false);
      } else {
        ApplyConditionNow(user, ally, kind, GetSkillId(), buff.condition, buff.turns, false, false, false, false);
      }
    }
  }
}
