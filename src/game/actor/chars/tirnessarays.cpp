// Tirnessa's reflected rays (the player's fan of five beams) and the boss's
// pair: the escape into stealth and the six-shot barrage it makes her attack.
#include <algorithm>
#include <array>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "game/action/damagesequences.h"
#include "game/action/relocation.h"
#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/actor/actorenums.h"
#include "game/actor/chars/charsteps.h"
#include "game/actor/chars/tirnessa.h"
#include "game/attack/barragecommon.h"
#include "game/command/cmdactor.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/command/deferredcall.h"
#include "game/condition/conditionset.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/dungeontypes.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttypes.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/item/orbdata.h"
#include "game/item/orbeffects.h"
#include "game/sound/setypes.h"
#include "game/sound/soundenums.h"
#include "game/sound/voiceids.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

constexpr const char* kEscapeKey = "const_g_pszAndThenWillThereBeNoneMessage";
constexpr const char* kTotalKey = "const_g_pszAttackActionMessage_1";
// The rays leave 0.15 s into her motion; a trail follows each beam 0.02 s
// apart and fainter by 15 each, scattered up to 20 units either way.
constexpr float kRaysFrom = 0.15f;
// The four trails start 0.02, 0.04, 0.06 and 0.08 s after their beam.
constexpr int kRayTrails = 4;
constexpr float kRayTrailStep = 0.02f;
constexpr int kRayTrailFade = 15;
constexpr float kRayTrailScatter = 20.0f;
constexpr float kRayLift = 15.0f;
constexpr float kRayScale = 0.8f;
// Takes a ray's hit slightly ahead of the computed arrival at the target's position.
constexpr float kRayHitEarly = 0.03f;
constexpr float kRayHitIdle = 0.3f;

// Null when there is no object manager or the effect can't be made; PushShotHit then leaves out
// the spark but still plays the hurt and the sound.
CEffect* MakeHitStrike(const IGameObj& on, float speed) {
  CGameObjManager* objects = CGameObjManager::FindInstance();
  CEffect* spark = objects != nullptr ? objects->CreateEffect(EffectTypeOf(eEffectType::hit_strike)) : nullptr;
  if (spark == nullptr) return nullptr;
  spark->SetPoints(on.GetPoints());
  spark->scaling_ = {1.5f, 1.5f};
  spark->animSpeed_ = speed;
  spark->pixelOffset_ = {50.0f, 30.0f};
  return spark;
}

// How a shot's spark plays: held by its step to its end (a ray's), or
// started and left to release itself (a barrage shot's).
enum class SparkStep { Held, OneShot };

// A shot's hit on its target at `t`: the hurt motion and voice, the strike
// spark at `speed` and the hit sound. Queued only for a shot that hit.
void PushShotHit(CCommandController& seq, CActor* target, float t, float speed, SparkStep step) {
  // The target goes back to idle 0.3 s after the hit, for rays and barrage shots alike.
  tirnessafx::PushStruck(seq, target, t, t + kRayHitIdle);
  if (CEffect* spark = MakeHitStrike(*target, speed)) {
    if (step == SparkStep::Held)
      charsteps::PushEffectPlayedOnce(seq, spark, t);
    else
      seq.Emplace<CCmdPlayOneShotEffect>(spark, t);
  }
  seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0100), t);
}

// One ray's seen stretch: from the cell before the first seen one, half a
// cell on, to the last seen one (half a cell on when the ray goes on out of sight).
struct RayBeam {
  // While this is false the other fields carry no meaning, and Execute skips the beam.
  bool seen = false;
  FloatPoint from, to;
  // Time in the sequence, not a length: the start is already included.
  float arrival = 0.0f;
};

// Finds the cells along the direction up to `end`, narrows them to the seen span and turns both
// ends into drawing positions with an arrival time. An empty path or one wholly out of sight gives
// a beam with seen false.
RayBeam SeenBeam(const CDungeonMap& floor, const CActor& user, int d, const CCell* end, int range, float start) {
  RayBeam beam;
  const std::vector<const CCell*> path = BarragePathCells(floor.GetCellAt(user.GetPoints()), d, end, range);
  int first = 0;
  int last = 0;
  if (path.empty() || !FindSeenSpan(floor, path, first, last)) return beam;
  // If the seen cells are numbers 2 to 4 of the path, the beam starts from cell 1, so it enters
  // the view already in flight. When the very first cell is seen there is none before it, and that
  // cell itself is used.
  const CCell* from = path[static_cast<size_t>(first == 0 ? 0 : first - 1)];
  const CCell* to = path[static_cast<size_t>(last)];
  const float dx = static_cast<float>(DirectionStepX[d]);
  const float dy = static_cast<float>(DirectionStepY[d]);
  // When the last seen cell is where the ray really ended, the beam stops at that cell; otherwise
  // the extra half cell lets it run on out of view.
  const float on = to != end ? kBarrageHalfCell : 0.0f;
  beam.seen = true;
  // A cell measures 100 units, so column 3 begins from 300. Sideways the user's own pixel offset
  // is added, while the height uses the fixed lift instead.
  beam.from = {static_cast<float>(from->GetColumn()) * 100.0f + user.pixelOffset_.x + dx * kBarrageHalfCell,
               static_cast<float>(from->GetRow()) * 100.0f + kRayLift + dy * kBarrageHalfCell};
  beam.to = {static_cast<float>(to->GetColumn()) * 100.0f + user.pixelOffset_.x + dx * on,
             static_cast<float>(to->GetRow()) * 100.0f + kRayLift + dy * on};
  beam.arrival = FlightArrival(beam.from, beam.to, start, kBarrageSecondsPerUnit);
  return beam;
}

// The rays' reach for the user's CannonShot orb (its value on top of the
// base, through walls), none: the base range.
int8_t RayRange(const CActor& user) {
  // An orb value of 3 makes the rays three cells longer than the base. The sum is narrowed to
  // int8_t, so it has to stay within 127.
  const uint32_t orb = GetEquippedOrbValue(static_cast<int32_t>(eOrbType::CannonShot), &user);
  const int8_t base = Catadioptric::kBaseRange;
  return orb != 0 ? static_cast<int8_t>(orb + static_cast<uint32_t>(base)) : base;
}

}  // namespace

// --- Catadioptric ---

bool Catadioptric::CanExecute() {
  // This use's reach before IsVisible looks along the rays.
  if (const CActor* user = AsActor(user_)) range_ = RayRange(*user);
  // Turning comes before the rays are looked at, because both IsVisible and Execute derive the
  // five directions from the user's facing.
  if (target_ != nullptr && AsActor(user_) != nullptr) TurnToward(user_, target_);
  return true;
}

// Relies on range_ and the facing set by CanExecute. One ray with a seen stretch is enough, even
// if the user is out of sight.
bool Catadioptric::IsVisible() const {
  const CActor* user = AsActor(user_);
  const CDungeonMap* floor = charsteps::FloorOf(user_, map_);
  if (user == nullptr || floor == nullptr) return false;
  if (IsSeenCell(user)) return true;
  const bool wallsPass = user->FindEquipOrb(static_cast<int>(eOrbType::CannonShot));
  const CCell* start = floor->GetCellAt(user->GetPoints());
  for (int j = 0; j < kRays; ++j) {
    if (charsteps::ShotLineSeen(*floor, start, RayDirection(user->facing_, j), range_, wallsPass)) return true;
  }
  return false;
}

void Catadioptric::Execute() {
  CActor* user = AsActor(user_);
  CDungeonMap* floor = charsteps::FloorOf(user_, map_);
  if (user == nullptr || floor == nullptr) return;
  map_ = floor;
  const bool wallsPass = GetEquippedOrbValue(static_cast<int32_t>(eOrbType::CannonShot), user) != 0;
  // Worked out again here, so Execute doesn't depend on the value left by CanExecute.
  range_ = RayRange(*user);
  // The targets are found afresh by tracing the rays; whatever the list held before would
  // otherwise be struck as well.
  targets_.clear();
  std::array<const CCell*, kRays> ends{};
  for (int j = 0; j < kRays; ++j) {
    std::vector<CActor*> met;
    // The returned end cell is kept for drawing, as SeenBeam needs to know where the ray stopped.
    ends[static_cast<size_t>(j)] =
        floor->TraceLine(met, user->GetPoints(), RayDirection(user->facing_, j), range_, wallsPass, true, false);
    // A ray strikes only the first entry of what it met, so one use has at most kRays targets.
    if (!met.empty()) targets_.push_back(met.front());
  }
  const bool several = targets_.size() > 1;
  const std::string opening = FormatConstText(kBarrageOpeningKey, {user->GetLogName()});
  int hits = 0;
  int64_t sum = 0;
  // The unseen form deals its damage in the same target order as the shown one and draws no beams.
  if (!shown_ || sequence_ == nullptr) {
    AddLogMessage(opening, 0);
    for (IGameObj* obj : targets_) {
      CActor* target = AsActor(obj);
      if (CDungeonMap::IsAdjacent(target->GetPoints(), user->GetPoints())) TurnToward(target, user);
      const int damage = ApplyMethodDamageNow(user, target, this, several, true);
      if (damage > 0) sum += damage, ++hits;
    }
    if (const std::string line = charsteps::AverageLine(sum, hits, targets_.size(), 1); !line.empty()) {
      AddLogMessage(line, 0);
    }
    return;
  }
  CCommandController& seq = *sequence_;
  // The time at which the rays leave. It stays 0 when the user can't be seen, as there is no
  // motion to wait for.
  float h = 0.0f;
  if (IsSeenCell(user)) {
    const float back = user->GetAnimDuration(AnimIndex::SkillAttack);
    // Her equipment is hidden for the length of the motion. The call that shows it again at `back`
    // belongs to this one; without it the equipment would stay hidden.
    seq.Emplace<CCmdCallFunction>(MakeDelegator(user, &CActor::SetEquipmentShown, false), 0.0f);
    seq.Emplace<CCmdAttackAnim>(user, AnimIndex::SkillAttack, false, 0.0f);
    seq.Emplace<CCmdIdleAnim>(user, back, true);
    seq.Emplace<CCmdCallFunction>(MakeDelegator(user, &CActor::SetEquipmentShown, true), back);
    seq.Emplace<CCmdSystemVoice>(user, eVoiceGroup::Barrage, 0.0f);
    h = kRaysFrom;
  }
  PushLogMessage(opening, 0, h);
  seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0692), h);
  // The beams' geometry first: no hit lands after the longest seen beam ends.
  std::array<RayBeam, kRays> beams{};
  // The latest arrival among the seen beams. With no beam in view it stays at h, and then no hit
  // lands later than h.
  float m = h;
  for (int j = 0; j < kRays; ++j) {
    RayBeam& beam = beams[static_cast<size_t>(j)];
    beam = SeenBeam(*floor, *user, RayDirection(user->facing_, j), ends[static_cast<size_t>(j)], range_, h);
    if (beam.seen) m = std::max(m, beam.arrival);
  }
  // The hits before the trails' scatter is drawn, so that the shown and the
  // unseen use draw their damage alike.
  for (IGameObj* obj : targets_) {
    CActor* target = AsActor(obj);
    // The flight time to the target less 0.03 s, but no later than m. With arrival at 0.45 and m
    // at 0.40, the hit lands at min(0.42, 0.40) = 0.40, so a target beyond the visible stretch
    // doesn't hold up the sequence.
    const float t = std::min(FlightArrival(user->pixelPos_, target->pixelPos_, h, kBarrageSecondsPerUnit) -
                                 kRayHitEarly,
                             m);
    if (CDungeonMap::IsAdjacent(target->GetPoints(), user->GetPoints())) PushTurnToward(target, user, h);
    PushNotifyPlayerStruck(target, h);
    const int damage = seq.PushMethodDamage(user, target, this, t, several, true);
    if (damage <= 0) continue;
    sum += damage;
    ++hits;
    // Damage to an unseen target is still queued and counted; only its hurt motion, spark and
    // sound are left out.
    if (IsSeenCell(target)) PushShotHit(seq, target, t, 1.5f, SparkStep::Held);
  }
  if (const std::string line = charsteps::AverageLine(sum, hits, targets_.size(), 1); !line.empty()) {
    PushLogMessage(line, 0, m);
  }
  for (int j = 0; j < kRays; ++j) {
    const RayBeam& beam = beams[static_cast<size_t>(j)];
    if (!beam.seen) continue;
    ProjectileLook look;
    look.effect = EffectTypeOf(eEffectType::TirnessaShot_8);
    // Eight directions make a full turn, so each step is 45 degrees: direction 2 gives a quarter
    // turn.
    look.rotation = static_cast<float>(RayDirection(user->facing_, j)) * std::numbers::pi_v<float> / 4.0f;
    look.scale = kRayScale;
    (void)PushFlyingProjectile(seq, look, beam.from, beam.to, h, beam.arrival);
    // The same look is used again for the trails, which therefore keep the beam's rotation and
    // scale. The beam has been pushed by now, so the alpha set below touches only the trails.
    look.effect = EffectTypeOf(eEffectType::TirnessaShot_9);
    for (int k = 1; k <= kRayTrails; ++k) {
      // One pair of offsets moves both ends of a trail, which keeps it parallel to its beam.
      const float ry = RandomFacade::Instance().RangeFloat(-kRayTrailScatter, kRayTrailScatter);
      const float rx = RandomFacade::Instance().RangeFloat(-kRayTrailScatter, kRayTrailScatter);
      const float lag = kRayTrailStep * static_cast<float>(k);
      // Runs 240, 225, 210, 195 for the four trails.
      look.alpha = static_cast<uint8_t>(255 - kRayTrailFade * k);
      (void)PushFlyingProjectile(seq, look, {beam.from.x + rx, beam.from.y + ry}, {beam.to.x + rx, beam.to.y + ry},
                                 h + lag, beam.arrival + lag);
    }
  }
}

// --- AndThenWillThereBeNone ---

bool AndThenWillThereBeNone::CanUse(IGameObj* user) const {
  // Allowed once below half of the HP and once more below a quarter, but not while the stealth
  // still holds. With 100 HP at most, the first use needs 49 or less and the second 24 or less;
  // from then on uses_ is 2 and the answer is no.
  const CActor* actor = AsActor(user);
  if (actor == nullptr || actor->HasCondition(eConditionType::StealthEx)) return false;
  if (uses_ == 0) return actor->hp_ < actor->maxHp_ / 2;
  if (uses_ == 1) return actor->hp_ < actor->maxHp_ / 4;
  return false;
}

bool AndThenWillThereBeNone::CanExecute() {
  // The use is counted here and not in Execute, so a second CanExecute call for the same use would
  // spend the next one too.
  ++uses_;
  return true;
}

bool AndThenWillThereBeNone::IsVisible() const { return IsSeenCell(user_); }

void AndThenWillThereBeNone::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  const std::string line = FormatConstText(kEscapeKey, {user->GetLogName()});
  // Drawn before the forms part, although only the shown one speaks it, so that both use up the
  // same random numbers.
  const int voice = GameRandom::Instance().chance(0.5f) ? voiceid::Dalla_Battle_043 : voiceid::Dalla_Battle_046;
  const int stealth = static_cast<int>(eConditionType::StealthEx);
  if (!shown_ || sequence_ == nullptr) {
    AddLogMessage(line, 0);
    (void)ApplyConditionNow(user, user, eAttackType::Skill, GetSkillId(), stealth, kStealthTurns, false, false, false,
                            false);
    RelocateInOwnRoom(user);
    return;
  }
  CCommandController& seq = *sequence_;
  PushLogMessage(line, 0, 0.0f);
  seq.Emplace<CCmdPlayAnim>(user, AnimIndex::SkillAttack, false, 0.0f);
  seq.Emplace<CCmdPlayAnim>(user, AnimIndex::SkillAttack + 1, false, user->GetAnimDuration(AnimIndex::SkillAttack));
  seq.Emplace<CCmdCallFunction>(MakeDelegator(&Tirnessa::PlayOwnVoice, user, voice), 0.0f);
  (void)seq.PushApplyCondition(user, user, eAttackType::Skill, GetSkillId(), stealth, kStealthTurns, 0.0f, false, false,
                               false, false);
  // The move is queued as well; done at once, it would put her in the new cell before the sequence
  // has begun to play.
  PushCall(MakeDelegator(&RelocateInOwnRoom, user), 0.0f);
}

// --- TirnessaBarrageBoss ---

bool TirnessaBarrageBoss::CanUse(IGameObj* user) const {
  // Open only under StealthEx, the condition that AndThenWillThereBeNone puts on its user.
  const CActor* actor = AsActor(user);
  return actor != nullptr && actor->HasCondition(eConditionType::StealthEx);
}

bool TirnessaBarrageBoss::CanExecute() {
  // Execute stores shots as indices into targets_, so the list must not change between filling
  // shots_ and the end of Execute.
  charsteps::CollectLiveInReach(*this, true);
  return true;
}

bool TirnessaBarrageBoss::IsVisible() const {
  if (IsSeenCell(user_)) return true;
  return std::any_of(targets_.begin(), targets_.end(), [](const IGameObj* t) { return IsSeenCell(t); });
}

void TirnessaBarrageBoss::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  const bool shown = shown_ && sequence_ != nullptr;
  if (shown) sequence_->Emplace<CCmdSystemVoice>(user, eVoiceGroup::Barrage, 0.0f);
  // Six shots: each opponent ⌊6 / n⌋ of them and the rest to distinct ones
  // picked at random; past six opponents, six picked at random one each.
  const int n = static_cast<int>(targets_.size());
  shots_.clear();
  std::vector<int32_t> order(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) order[static_cast<size_t>(i)] = i;
  // With n = 4 each opponent first gets 6 / 4 = 1 shot, and the remaining 6 % 4 = 2 go to two
  // different ones. With n = 6 the division leaves nothing over.
  if (n > 0 && n <= kShots) {
    for (int i = 0; i < n; ++i) shots_.insert(shots_.end(), static_cast<size_t>(kShots / n), i);
  }
  // The test for n > 0 must come first, or an empty list would divide by zero.
  if (n > 0 && kShots % n != 0) {
    ShuffleArray(order.data(), n);
    // Up to six opponents, the loop hands out only the remainder. Past six the block above was
    // skipped, and the first six of the shuffled order get one shot each: of 8 opponents, two go
    // without.
    for (int i = 0; i < std::min(n, kShots) && (n > kShots || i < kShots % n); ++i) {
      shots_.push_back(order[static_cast<size_t>(i)]);
    }
  }
  // Shuffled once more, because the list so far is grouped by opponent and the shots would
  // otherwise fall on one after the other.
  ShuffleArray(shots_.data(), static_cast<int>(shots_.size()));
  std::vector<int64_t> totals(static_cast<size_t>(n), 0);
  // The player hears that an opponent was struck once, however many shots it takes.
  std::vector<bool> told(static_cast<size_t>(n), false);
  float c = 0.0f;
  for (const int shot : shots_) {
    const auto i = static_cast<size_t>(shot);
    CActor* target = AsActor(targets_[i]);
    target->PlayStandAnim(target->facing_);
    int damage = 0;
    if (shown) {
      CCommandController& seq = *sequence_;
      if (!told[i]) PushNotifyPlayerStruck(target, 0.0f);
      told[i] = true;
      // The hurt and the spark only for a shot that hit.
      damage = seq.PushMethodDamage(user, target, this, c, true, true);
      if (damage > 0) PushShotHit(seq, target, c, 1.0f, SparkStep::OneShot);
    } else {
      // The flag that the other attacks set for more than one target is fixed to true here, even
      // when all the shots go to a single opponent.
      damage = ApplyMethodDamageNow(user, target, this, true, true);
    }
    // Summed per opponent, so the log can give one total instead of a line per shot.
    if (damage > 0) totals[i] += damage;
    c += kShotStep;
  }
  for (int i = 0; i < n; ++i) {
    // Opponents that no shot hurt, or that got no shot, have no line in the log.
    if (totals[static_cast<size_t>(i)] <= 0) continue;
    const CActor* target = AsActor(targets_[static_cast<size_t>(i)]);
    const int64_t total = totals[static_cast<size_t>(i)];
    // One step after the last shot: six shots start at steps 0 to 5, and the totals follow at step
    // 6.
    PutLogMessage(FormatConstText(kTotalKey, {user->GetLogName(), target->GetLogName(), total}), 0,
                  kShotStep * static_cast<float>(shots_.size()));
  }
}
