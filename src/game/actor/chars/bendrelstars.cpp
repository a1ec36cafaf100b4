// Bendrel's strike and barrages: the thieves' strike, the player's star
// along her facing and in all eight directions, her meteor shower over every
// foe around, and the partner's burst of meteors on a foe beside the player.
// An unseen use plays its steps at once.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "game/action/damagesequences.h"
#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/actor/chars/bendrel.h"
#include "game/actor/chars/charsteps.h"
#include "game/actor/chars/charsummons.h"
#include "game/attack/barragecommon.h"
#include "game/command/cmdactor.h"
#include "game/command/cmdcamera.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/command/deferredcall.h"
#include "game/dungeon/camera.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttypes.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/item/orbdata.h"
#include "game/item/orbeffects.h"
#include "game/sound/setypes.h"
#include "game/sound/soundenums.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

using Orrin::Primitive::QzPoint;

// Shared by the player's shower and the partner's; its one argument is the user's log name.
constexpr const char* kShowerKey = "const_g_pszMeteornikShower";
// Takes three arguments in this order: user, target, and the summed damage as text.
constexpr const char* kTotalKey = "const_g_pszAttackActionMessage_1";
constexpr float kTwoPi = 6.2831853f;
// PushMeteor picks by a draw modulo the array's size, so a colour added here joins the draw
// without further change.
constexpr std::array<eEffectType, 3> kMeteorColours = {eEffectType::Bendrel_Star_Yellow, eEffectType::Bendrel_Star_Blue,
                                                       eEffectType::Bendrel_Star_Pink};
// A meteor falls at 30 degrees from the vertical: tan 30.
constexpr float kMeteorSlant = 0.57735f;

// The orb's value is added to the star range and to the shower's meteor count; a value of 1 or
// more also sets the flag that the stars pass to TraceLine.
int CannonShotOf(const CActor& user) {
  return static_cast<int>(GetEquippedOrbValue(static_cast<int32_t>(eOrbType::CannonShot), &user));
}

// A star's flight from the user along the direction to `end`, over the part
// the player sees: its start and end points, false when none is seen.
bool StarPath(const CDungeonMap& map, const CActor& user, int direction, const CCell* end, int range, FloatPoint& from,
              FloatPoint& to) {
  const std::vector<const CCell*> path = BarragePathCells(map.GetCellAt(user.GetPoints()), direction, end, range);
  int first = -1;
  int last = -1;
  // FindSeenSpan fills first and last with indices into path. The empty test comes first because
  // those indices are used below without another check.
  if (path.empty() || !FindSeenSpan(map, path, first, last)) return false;
  const float dx = static_cast<float>(DirectionStepX[direction]);
  const float dy = static_cast<float>(DirectionStepY[direction]);
  // Both ends get the same lift, so the flight stays parallel to the line of cells at the height
  // of the user's drawn position.
  const float lift = 15.0f - user.pixelOffset_.y;
  // The star starts half a cell past the cell before the first seen one, which is where the seen
  // part begins. With first = 3 it starts from path[2]; with first = 0 there is no earlier cell,
  // so path[0] itself is used.
  user.CellToPixel(from, path[static_cast<size_t>(first == 0 ? 0 : first - 1)]->GetPoint());
  from.x += dx * kBarrageHalfCell;
  from.y += dy * kBarrageHalfCell + lift;
  const CCell* seenEnd = path[static_cast<size_t>(last)];
  user.CellToPixel(to, seenEnd->GetPoint());
  to.y += lift;
  // A star whose last seen cell is its real end stops on that cell. Otherwise it flies half a cell
  // further, so that it leaves the seen part instead of vanishing in the middle of a cell.
  if (seenEnd != end) {
    to.x += dx * kBarrageHalfCell;
    to.y += dy * kBarrageHalfCell;
  }
  return true;
}

// The thrower's pose of both stars: gear hidden, the skill motion, the
// barrage voice; the delay the stars leave at (0 when the user is unseen).
float PushStarPose(CCommandController& seq, CActor& user) {
  // An unseen user gets no pose, and the delay of 0 lets the stars leave at once. The callers add
  // this delay to all their later times, so it must match what was queued here.
  if (!IsSeenCell(&user)) return 0.0f;
  seq.Emplace<CCmdCallFunction>(MakeDelegator(&user, &CActor::SetEquipmentShown, false), 0.0f);
  seq.Emplace<CCmdAttackAnim>(&user, AnimIndex::SkillAttack, false, 0.0f);
  // The motion has one entry per direction, so its length is read at the base index plus the
  // facing; the mask keeps that offset within 0 to 7. The idle motion and the return of the gear
  // both wait for this length.
  const float a = user.GetAnimDuration(AnimIndex::SkillAttack + (user.facing_ & 7));
  seq.Emplace<CCmdIdleAnim>(&user, a, true);
  seq.Emplace<CCmdCallFunction>(MakeDelegator(&user, &CActor::SetEquipmentShown, true), a);
  seq.Emplace<CCmdSystemVoice>(&user, eVoiceGroup::Barrage, 0.0f);
  return 0.15f;
}

// The struck target's look at `at`: its turn when beside the user, its hurt
// motion and voice, the blow's spark and sound.
void PushStarHit(CAttackMethod& method, CCommandController& seq, IGameObj& target, float at) {
  CActor* struck = AsActor(&target);
  // This is purely the look of the hit. The callers queue the damage and the turn toward the user
  // themselves, so leaving early here changes nothing about the blow.
  if (struck == nullptr || !IsSeenCell(struck)) return;
  seq.Emplace<CCmdDamageAnim>(struck, false, at);
  seq.Emplace<CCmdSystemVoice>(struck, eVoiceGroup::Damage, at);
  seq.Emplace<CCmdIdleAnim>(struck, at + 0.3f, true);
  HitFlashLook look;
  look.effectId = EffectTypeOf(eEffectType::hit_strike);
  method.PushHitFlash(struck, look, at);
  seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0100), at);
}

// The stars' reach for this use, kept in the range byte until the next.
int StarRange(CAttackMethod& stars, int reach) {
  // The byte holds at most 127 while the full reach is returned for tracing. A reach of 130 stores
  // 127 and returns 130. StarsSeen reads the stored byte.
  stars.range_ = static_cast<int8_t>(std::min(reach, 127));
  return reach;
}

// Both stars turn to their target, if any, before they fly.
bool FaceTarget(CAttackMethod& stars) {
  // The turn has to happen before Execute, which reads the facing to choose the pose and, for the
  // single star, the line it flies along. The result is true even without a target, so a star can
  // be thrown at nothing.
  if (stars.target_ != nullptr) stars.TurnToward(stars.user_, stars.target_);
  return true;
}

// Seen when the user's cell is, or a cell its star would cross along the
// facing (or any of the eight directions) within the method's range.
bool StarsSeen(const CAttackMethod& stars, bool everyDirection) {
  const CActor* user = AsActor(stars.user_);
  if (user == nullptr || stars.map_ == nullptr) return false;
  if (IsSeenCell(user)) return true;
  // The same orb decides the pass flag given to TraceLine in Execute, so the line tested here
  // follows the line the star will take.
  const bool wallsPass = user->FindEquipOrb(static_cast<int>(eOrbType::CannonShot));
  const CCell* start = stars.map_->GetCellAt(user->GetPoints());
  for (int d = 0; d < DirectionCount; ++d) {
    // With everyDirection false the loop tests just the direction equal to the user's facing.
    if (!everyDirection && d != (user->facing_ & 7)) continue;
    if (charsteps::ShotLineSeen(*stars.map_, start, d, stars.range_, wallsPass)) return true;
  }
  return false;
}

// One meteor falling on X from above the view between `t` and `u`.
void PushMeteor(CCommandController& seq, const CDungeonMap* map, IGameObj& x, float t, float u) {
  const eEffectType colour = kMeteorColours[GameRandom::Instance().nextUInt32() % kMeteorColours.size()];
  CEffect* meteor = charsteps::EffectOnCell(colour, x, 0.7f, {50.0f, 10.0f});
  // Without the effect the meteor is skipped; the callers queue the damage on their own, so the
  // blow still counts.
  if (meteor == nullptr) return;
  meteor->drawLayer_ = 2;
  // The landing point is read before the move is queued, while the effect still stands on the
  // target's cell.
  const FloatPoint landing = meteor->pixelPos_;
  const CDungeonCamera* camera = map != nullptr ? map->GetCamera() : nullptr;
  // The start lies 200 above the top of the camera's view, so the meteor is already falling when
  // it comes into sight. Without a camera it lies 520 + 200 = 720 above the landing point.
  const float top = (camera != nullptr ? camera->GetViewRect().top : landing.y - 520.0f) - 200.0f;
  // The sideways offset grows with the height so that the slant stays the same. A fall of 720
  // starts about 416 to the right of the landing point, since 720 x 0.57735 = 415.7.
  const FloatPoint from{landing.x + (landing.y - top) * kMeteorSlant, top};
  seq.Emplace<CCmdPlayEffect>(meteor, false, t, u);
  seq.Emplace<CCmdMoveLocation>(meteor, from, landing, t, u, kBarrageEaseLinear);
  seq.Emplace<CCmdRotation>(meteor, kTwoPi, 0.0f, t, u, kBarrageEaseLinear);
}

void PushTotals(CCommandController& seq, const CActor& user, const std::vector<std::pair<IGameObj*, int64_t>>& totals,
                float at) {
  for (const auto& [target, total] : totals) {
    // Targets that took no damage get no line.
    if (total <= 0) continue;
    seq.Emplace<CCmdLogMessage>(
        FormatConstText(kTotalKey, {user.GetLogName(), target->GetLogName(), std::to_string(total)}), at);
  }
}

}  // namespace

// ---- BendrelAttack ----

bool BendrelAttack::CanUse(IGameObj* user) const {
  // The common strike rules are asked first; on top of them the strike is refused while she is
  // fleeing or charged.
  return CStrikeAttack::CanUse(user) && BendrelLacks(user, Bendrel::kFleeing | Bendrel::kCharged);
}

// ---- Stardust ----

bool Stardust::CanExecute() { return FaceTarget(*this); }

bool Stardust::IsVisible() const { return StarsSeen(*this, false); }

void Stardust::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr || map_ == nullptr || sequence_ == nullptr) return;
  CCommandController& seq = *sequence_;
  const int orb = CannonShotOf(*user);
  // The range byte is refreshed on each use, because the orb can add to the base range.
  const int r = StarRange(*this, kRange + orb);
  const int d = user->facing_ & 7;
  std::vector<CActor*> met;
  const CCell* end = map_->TraceLine(met, user->GetPoints(), d, r, orb >= 1, true, false);
  // Everyone met on the line is kept in targets_, but just the first one is struck below.
  targets_.assign(met.begin(), met.end());
  CActor* s = met.empty() ? nullptr : met.front();
  const float c = PushStarPose(seq, *user);
  seq.Emplace<CCmdLogMessage>(FormatConstText(kBarrageOpeningKey, {user->GetLogName()}), c);
  seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0143), c);
  // The blow lands at t. It stays at the moment of the throw when no part of the flight is seen,
  // and otherwise moves to the star's arrival.
  float t = c;
  FloatPoint from, to;
  if (StarPath(*map_, *user, d, end, r, from, to)) {
    t = c + BarrageDistance(from, to) * kBarrageSecondsPerUnit;
    constexpr std::array<uint8_t, 4> kAlphas = {45, 115, 185, 255};
    for (int k = 0; k < 4; ++k) {
      // Four copies fly the same path as a trail. The faintest, alpha 45, runs 0.18 behind, then
      // 0.12 and 0.06, and the opaque one has no lag. The lag is added to start and end alike, so
      // all four move at the same speed.
      const float lag = 0.18f - 0.06f * static_cast<float>(k);
      ProjectileLook look;
      look.effect = EffectTypeOf(eEffectType::Bendrel_Star_Yellow);
      look.scale = 0.6f;
      look.alpha = kAlphas[static_cast<size_t>(k)];
      if (CEffect* star = PushFlyingProjectile(seq, look, from, to, c + lag, t + lag)) {
        // The angle runs down to 0 at two full turns per second of flight; a flight of 0.5 makes
        // exactly one turn.
        seq.Emplace<CCmdRotation>(star, (t - c) * 2.0f * kTwoPi, 0.0f, c + lag, t + lag, kBarrageEaseLinear);
      }
    }
  }
  if (s != nullptr) {
    if (CDungeonMap::IsAdjacent(user->GetPoints(), s->GetPoints())) PushTurnToward(s, user, t);
    PushNotifyPlayerStruck(s, t);
    // The damage is queued whether or not the target is seen. A negative result means there is no
    // hit to show, so the hurt motion, spark and sound are left out.
    if (seq.PushMethodDamage(user, s, this, t, false, true) >= 0) PushStarHit(*this, seq, *s, t);
  }
  if (!shown_) charsteps::RunStepsNow(seq, "Bendrel");
}

// ---- SpreadStar ----

bool SpreadStar::CanExecute() { return FaceTarget(*this); }

bool SpreadStar::IsVisible() const { return StarsSeen(*this, true); }

void SpreadStar::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr || map_ == nullptr || sequence_ == nullptr) return;
  CCommandController& seq = *sequence_;
  const int orb = CannonShotOf(*user);
  const int r = StarRange(*this, kRange + orb);
  // The list is rebuilt on each use and takes at most the first actor met in each direction.
  targets_.clear();
  std::array<const CCell*, DirectionCount> endCells{};
  for (int d = 0; d < DirectionCount; ++d) {
    std::vector<CActor*> met;
    endCells[static_cast<size_t>(d)] = map_->TraceLine(met, user->GetPoints(), d, r, orb >= 1, true, false);
    const CCell* e = endCells[static_cast<size_t>(d)];
    // A direction whose trace gives no end cell falls back to the user's own position, so ends_
    // holds a valid point in all eight slots.
    ends_[static_cast<size_t>(d)] = e != nullptr ? e->GetPoint() : user->GetPoints();
    if (!met.empty()) targets_.push_back(met.front());
  }
  const float f = PushStarPose(seq, *user);
  seq.Emplace<CCmdLogMessage>(FormatConstText(kBarrageOpeningKey, {user->GetLogName()}), f);
  seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0143), f);
  // This becomes the arrival time of the longest seen flight. It limits the hit times below and is
  // when the average is logged.
  float maxT = f;
  for (int d = 0; d < DirectionCount; ++d) {
    FloatPoint from, to;
    if (!StarPath(*map_, *user, d, endCells[static_cast<size_t>(d)], r, from, to)) continue;
    const float tj = f + BarrageDistance(from, to) * kBarrageSecondsPerUnit;
    maxT = std::max(maxT, tj);
    constexpr std::array<uint8_t, 4> kAlphas = {45, 115, 185, 210};
    for (int k = 0; k < 4; ++k) {
      const float lag = 0.09f - 0.03f * static_cast<float>(k);
      ProjectileLook look;
      // Even directions are green and odd ones blue, so neighbouring stars differ in colour.
      look.effect = EffectTypeOf((d & 1) == 0 ? eEffectType::Super_Short_Wave_Green : eEffectType::Super_Short_Wave_Blue);
      look.scale = 1.2f;
      // Each direction adds an eighth of a turn to the picture; d = 2 gives a quarter turn, about
      // 1.57.
      look.rotation = static_cast<float>(d) * kTwoPi / 8.0f;
      look.alpha = kAlphas[static_cast<size_t>(k)];
      PushFlyingProjectile(seq, look, from, to, f + lag, tj + lag);
    }
  }
  const bool several = targets_.size() > 1;
  int64_t sum = 0;
  int hits = 0;
  for (IGameObj* obj : targets_) {
    // A hit is timed by the target's own distance, slightly ahead of the star's arrival. The limit
    // at maxT matters when the flight was cut to its seen part or not shown, since a blow would
    // otherwise land after the last star is gone.
    const float hit = std::min(BarrageDistance(user->pixelPos_, obj->pixelPos_) * kBarrageSecondsPerUnit + f - 0.03f, maxT);
    if (CDungeonMap::IsAdjacent(user->GetPoints(), obj->GetPoints())) PushTurnToward(obj, user, f);
    PushNotifyPlayerStruck(obj, f);
    const int r2 = seq.PushMethodDamage(user, obj, this, hit, several, true);
    // Negative results count neither as hits nor toward the sum, while a result of 0 still counts
    // as a hit and so lowers the average.
    if (r2 < 0) continue;
    ++hits;
    sum += r2;
    PushStarHit(*this, seq, *obj, hit);
  }
  const std::string average = charsteps::AverageLine(sum, hits, targets_.size(), 1);
  // A single target gets no average line, and neither does a use for which AverageLine returns
  // nothing.
  if (several && !average.empty()) seq.Emplace<CCmdLogMessage>(average, maxT);
  if (!shown_) charsteps::RunStepsNow(seq, "Bendrel");
}

// ---- MeteornikShower ----

bool MeteornikShower::CanExecute() {
  if (target_ != nullptr) TurnToward(user_, target_);
  // Execute shares its meteors among the targets collected here, so this has to run first.
  charsteps::CollectLiveInReach(*this, true);
  return true;
}

bool MeteornikShower::IsVisible() const { return CharSkill::IsVisible(); }

void MeteornikShower::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr || sequence_ == nullptr) return;
  CCommandController& seq = *sequence_;
  // Every target gets shots / targets meteors; the rest go to distinct random targets.
  shots_.clear();
  // The check also protects the loop below: with a count of 0 it would never end.
  if (!targets_.empty()) {
    int n = kMeteors + CannonShotOf(*user);
    const int count = static_cast<int>(targets_.size());
    // Full rounds are dealt first. With 8 meteors and 3 targets, two rounds use 6 and leave 2,
    // which go to two different targets, so nobody gets more than one meteor above another.
    while (n >= count) {
      shots_.insert(shots_.end(), targets_.begin(), targets_.end());
      n -= count;
    }
    if (n > 0) {
      std::vector<IGameObj*> rest = targets_;
      ShuffleArray(rest.data(), count);
      shots_.insert(shots_.end(), rest.begin(), rest.begin() + n);
    }
    // Shuffling the whole list mixes the rounds, so the falls do not repeat one target order and
    // the extra meteors do not all come last.
    ShuffleArray(shots_.data(), static_cast<int>(shots_.size()));
  }
  seq.Emplace<CCmdLogMessage>(FormatConstText(kShowerKey, {user->GetLogName()}), 0.0f);
  // The scene's end lies 0.07 after the last landing. With 8 meteors the last one starts at 0.15 +
  // 7 x 0.07 = 0.64 and lands at 0.94, and g is 1.01. Changing the start, the spacing or the fall
  // time means changing this too.
  const float g = static_cast<float>(shots_.size()) * 0.07f + 0.45f;
  seq.Emplace<CCmdPlayAnim>(user, AnimIndex::SpellCardBrandish, false, 0.0f);
  const float l = user->GetAnimDuration(AnimIndex::SpellCardBrandish);
  // The chant fills the time when the meteors outlast the brandish motion.
  if (g > l) seq.Emplace<CCmdPlayAnim>(user, AnimIndex::SpellCardChant, false, l);
  seq.Emplace<CCmdIdleAnim>(user, g, true);
  seq.Emplace<CCmdSystemVoice>(user, eVoiceGroup::Barrage, 0.0f);
  std::vector<std::pair<IGameObj*, int64_t>> totals;
  // One entry per target gathers the damage of all its meteors, so the log gets one total instead
  // of a line per meteor.
  for (IGameObj* target : targets_) totals.emplace_back(target, 0);
  float t = 0.15f;
  for (IGameObj* x : shots_) {
    const float o = t + 0.3f;
    PushNotifyPlayerStruck(x, 0.0f);
    CActor* struck = AsActor(x);
    // This acts at once while the steps are being built; it is not a queued command like the lines
    // around it.
    if (struck != nullptr) struck->PlayStandAnim(struck->facing_);
    seq.Emplace<CCmdDamageAnim>(x, false, o);
    if (struck != nullptr) seq.Emplace<CCmdSystemVoice>(struck, eVoiceGroup::Damage, o);
    seq.Emplace<CCmdIdleAnim>(x, g, true);
    PushMeteor(seq, map_, *x, t, o);
    if (CEffect* spark = charsteps::EffectOnCell(eEffectType::hit_strike, *x, 1.5f, {50.0f, 30.0f})) {
      seq.Emplace<CCmdPlayOneShotEffect>(spark, o);
    }
    seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0100), o);
    const int damage = seq.PushMethodDamage(user, x, this, o, true, true);
    for (auto& [target, total] : totals) {
      if (target == x && damage > 0) total += damage;
    }
    // Starts are 0.07 apart but a fall lasts 0.3, so several meteors are in the air together.
    t += 0.07f;
  }
  PushTotals(seq, *user, totals, g);
  if (!shown_) charsteps::RunStepsNow(seq, "Bendrel");
}

// ---- MeteornikShowerPartner ----

int MeteornikShowerPartner::MeteorCount(int level) {
  // One meteor is added per ten levels, between 2 and 10. Levels below 20 give 2, level 25 gives
  // 3, and level 90 and above give 10.
  const int e = level / 10;
  if (e <= 0) return 2;
  return e >= 10 ? 10 : e + 1;
}

bool MeteornikShowerPartner::CanUse(IGameObj* user) const {
  const CActor* actor = AsActor(user);
  const CDungeonMap* map = charsteps::FloorOf(user, map_);
  if (actor == nullptr || map == nullptr || map->GetCellAt(actor->GetPoints()) == nullptr) return false;
  // She must stand on a cell of the floor and have no foe beside her.
  return !charsteps::FoeBeside(*actor, map);
}

bool MeteornikShowerPartner::CanTarget(IGameObj* user, IGameObj* target) const {
  const CActor* actor = AsActor(user);
  if (actor == nullptr || AsActor(target) == nullptr) return false;
  // The limit to targets beside the viewer binds friends alone; for any other user each actor
  // qualifies.
  if (actor->category_ != eActorCategory::Friend) return true;
  const CDungeonMap* map = charsteps::FloorOf(user, map_);
  const CActor* viewer = map != nullptr ? map->GetViewer() : nullptr;
  return viewer != nullptr && CDungeonMap::IsAdjacent(viewer->GetPoints(), target->GetPoints());
}

bool MeteornikShowerPartner::IsVisible() const { return IsSeenCell(user_) || IsSeenCell(target_); }

void MeteornikShowerPartner::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr || sequence_ == nullptr) return;
  CCommandController& seq = *sequence_;
  IGameObj* x = target_;
  if (x != nullptr) TurnToward(user, x);
  user->PlayStandAnim(user->facing_);
  const int count = MeteorCount(user->level_);
  seq.Emplace<CCmdLogMessage>(FormatConstText(kShowerKey, {user->GetLogName()}), 0.0f);
  const float m = static_cast<float>(count) * 0.07f + 0.45f;
  seq.Emplace<CCmdPlayAnim>(user, AnimIndex::SkillAttack, false, 0.0f);
  const float l = user->GetAnimDuration(AnimIndex::SkillAttack);
  if (m > l) seq.Emplace<CCmdPlayAnim>(user, AnimIndex::SkillAttack + 1, false, l);
  seq.Emplace<CCmdIdleAnim>(user, m, true);
  seq.Emplace<CCmdSystemVoice>(user, eVoiceGroup::Barrage, 0.0f);
  // Without a target the message, motions and voice still play, but no meteor falls.
  if (x == nullptr) {
    if (!shown_) charsteps::RunStepsNow(seq, "Bendrel");
    return;
  }
  PushNotifyPlayerStruck(x, 0.0f);
  if (CDungeonMap::IsAdjacent(user->GetPoints(), x->GetPoints())) PushTurnToward(x, user, 0.15f);
  CActor* struck = AsActor(x);
  int64_t total = 0;
  float t = 0.15f;
  for (int i = 0; i < count; ++i) {
    const float u = t + 0.3f;
    // The power is set afresh for each meteor, or a critical would carry over into the next. Two
    // meteors have 0.6 each, 1.2 together; ten have 0.2 each, 2.0 together. It must be set before
    // PushMethodDamage, which works with this method.
    power_ = 1.0f / static_cast<float>(count) + 0.1f;
    // Each meteor draws its own critical, with a chance of 5 in 100.
    const bool critical = GameRandom::Instance().nextUInt32() % 100 < 5;
    if (critical) power_ *= RandomFacade::Instance().RangeFloat2(1.25f, 2.0f);
    if (struck != nullptr) struck->PlayStandAnim(struck->facing_);
    seq.Emplace<CCmdDamageAnim>(x, false, u);
    if (struck != nullptr) seq.Emplace<CCmdSystemVoice>(struck, eVoiceGroup::Damage, u);
    seq.Emplace<CCmdIdleAnim>(x, m, true);
    PushMeteor(seq, map_, *x, t, u);
    // A critical announces itself when the meteor starts to fall, at t, while the ordinary spark
    // and sound wait for the landing at u.
    if (critical) {
      if (CEffect* burst = charsteps::EffectOnCell(eEffectType::Critical, *x, 2.5f, {50.0f, 30.0f})) {
        charsteps::PushEffectPlayedOnce(seq, burst, t);
      }
      seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0113), t);
      seq.Emplace<CCmdShakeCamera>(80.0f, 0.36f, GameRandom::Range(4, 5), t, false);
    } else {
      if (CEffect* spark = charsteps::EffectOnCell(eEffectType::hit_strike, *x, 1.5f, {50.0f, 30.0f})) {
        seq.Emplace<CCmdPlayOneShotEffect>(spark, u);
      }
      seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0100), u);
    }
    const int damage = seq.PushMethodDamage(user, x, this, u, true, true);
    if (damage > 0) total += damage;
    t += 0.07f;
  }
  if (total >= 1) PushTotals(seq, *user, {{x, total}}, m);
  if (!shown_) charsteps::RunStepsNow(seq, "Bendrel");
}
