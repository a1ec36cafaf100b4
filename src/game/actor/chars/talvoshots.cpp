// Talvo's shots and barrages: one shot frame (motion, voice, line, sound,
// projectiles, hits and the average line) with what each skill changes of
// it: how it finds its targets, what flies, when it hits and how hard.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "game/command/cmdactor.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/action/damagesequences.h"
#include "game/command/deferredcall.h"
#include "game/actor/actor.h"
#include "game/actor/actorflags.h"
#include "game/actor/chars/charsteps.h"
#include "game/actor/chars/talvo.h"
#include "game/attack/barragecommon.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/dungeontypes.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/landform.h"
#include "game/dungeon/messagelog.h"
#include "game/item/orbdata.h"
#include "game/item/orbeffects.h"
#include "game/sound/soundenums.h"
#include "game/sound/voiceids.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

constexpr const char* kSpreadAmuletKey = "const_g_pszSpreadAmuletMessage";
// The attack motion's offset: the player's skill motions, everyone else's.
constexpr int kPlayerShotMotion = 25;
constexpr int kOtherShotMotion = 8;
// The shot's start after the user's motion begins.
constexpr float kMotionLead = 0.15f;
// The needle's copies trail the lead one by this much each, fainter.
constexpr float kNeedleTrail = 0.015f;
// Three times kNeedleTrail, so that the fourth copy gets a lag of exactly 0. Change the two
// together.
constexpr float kNeedleLead = 0.045f;
// One entry for each trailing copy, in the order they are created; the lead needle keeps the
// look's own alpha.
constexpr uint8_t kNeedleCopyAlpha[3] = {45, 115, 185};
// Hits land a little before the projectile reaches the target's centre.
constexpr float kHitLead = 0.03f;
constexpr float kHitIdle = 0.3f;
constexpr float kShotLift = 15.0f;
constexpr int kBaseBusterRange = 5;
constexpr int kBaseYinYangRange = 10;
constexpr float kSpreadStep = 0.25f;

CActor* UserOf(const CAttackMethod& m) { return AsActor(m.user_); }

// The CannonShot orb's value, as a signed byte.
int CannonShot(const CActor* user) {
  // The cast wraps values above 127 into negative ones: 200 becomes -56, which TraceShots treats
  // like no orb because it asks for more than 0.
  return static_cast<int8_t>(GetEquippedOrbValue(static_cast<int32_t>(eOrbType::CannonShot), user));
}

bool OnFloor(const CActor* actor) {
  return actor != nullptr && actor->IsAlive() && (actor->objFlags_ & GameObjFlags::Inactive) == 0;
}

bool Seen(const CDungeonMap* map, const CCell* cell) { return map && cell && map->IsVisible(cell->GetPoint(), nullptr); }

// Needs a cell that is not null. A cell without a landform, or one whose landform has no
// implementation, lets the shot pass.
bool LandformStops(const CCell* cell) {
  const auto* landform = static_cast<const CLandform*>(cell->GetObj(eGameObjType::Landform));
  return landform && landform->GetImpl() && !landform->GetImpl()->IsBarragePassable();
}

// A shot's cells from the user's cell (first) to its end cell.
struct ShotLine {
  int direction = 0;
  std::vector<const CCell*> cells;
};

ShotLine LineTo(const CCell* start, int direction, const CCell* end, int steps) {
  return ShotLine{direction, BarragePathCells(start, direction, end, steps)};
}

// Whether a cell of the line seen from the user on is visible: steps stop at
// a missing neighbour, at one the map refuses (unless walls pass), after a
// cell holding a stopping actor and after a landform that refuses shots.
template <class Stops>
bool LineSeen(const CDungeonMap& map, const CCell* start, int direction, int range, bool wallsPass, Stops stops) {
  // The start cell itself is not tested, since callers ask about the user's cell first. Sight is
  // asked before the stops, so a visible cell counts even if the shot ends there, while a
  // neighbour the map refuses is never looked at. A range of 0 gives false.
  const CCell* cell = start;
  for (int i = 0; i < range && cell; ++i) {
    const CCell* next = cell->GetNeighbour(direction);
    if (next == nullptr || (!wallsPass && !map.CanReachNeighbour(cell, next))) return false;
    if (Seen(&map, next)) return true;
    if (stops(next) || LandformStops(next)) return false;
    cell = next;
  }
  return false;
}

// How each skill shapes the shared frame.
struct ShotStyle {
  int motion = kOtherShotMotion;
  int ownVoice = -1;          // the main character's line (half the time); -1 always the Barrage group
  const char* text = kBarrageOpeningKey;  // null: a second Barrage voice instead
  ProjectileLook look;
  bool rolling = false;       // the orb turns a quarter per 100 pixels
  bool straightToTarget = false;  // from the user straight to the target, drawn whenever both cells exist
  bool movedEnd = true;       // a line's end out of sight is half a cell further on
  bool hitAtArrival = false;  // hits at the drawn projectile's arrival, else by distance
  // Matters only with more than one target: it then becomes the quiet flag handed to each damage
  // call.
  bool backlogWhenSeveral = true;
  bool average = true;
  bool hitShownOnlyOnDamage = false;  // the partner's: on damage, seen or not
};

// Built for one shot and run at once. It keeps references to the method and the style, so both
// must outlive it. The caller fills the method's targets_ beforehand; the lines given to Run serve
// the drawing and its timing and do not choose who is hit.
class ShotFrame {
 public:
  ShotFrame(CAttackMethod& method, const ShotStyle& style)
      : m_(method), style_(style), user_(UserOf(method)), map_(method.map_) {}

  // The lines' projectiles and the hits, seen or at once.
  template <class PowerOf>
  void Run(const std::vector<ShotLine>& lines, PowerOf powerOf) {
    // Guards the private helpers as well, which use user_ and map_ without asking again.
    if (user_ == nullptr || map_ == nullptr) return;
    const int n = static_cast<int>(m_.targets_.size());
    // Counted from the whole target list before any damage, so that each target of one shot gets
    // the same flag.
    const bool quiet = style_.backlogWhenSeveral && n > 1;
    const std::string text = style_.text ? FormatConstText(style_.text, {user_->GetLogName()}) : std::string();
    if (!m_.shown_ || m_.sequence_ == nullptr) {
      // The voice's draw, as the seen form makes it, so that both forms draw alike.
      if (style_.ownVoice >= 0 && user_->actorType_ == Talvo::kActorType) (void)GameRandom::Instance().chance(0.5f);
      if (style_.text) MessageLog::getInstance().AddMessage(text);
      int64_t sum = 0;
      int hits = 0;
      for (IGameObj* obj : m_.targets_) {
        CActor* target = AsActor(obj);
        if (target == nullptr) continue;
        if (CDungeonMap::IsAdjacent(target->GetPoints(), user_->GetPoints())) m_.TurnToward(target, user_);
        // Power can differ from target to target, so it is written into the method right before
        // the damage call that is handed this method.
        m_.power_ = powerOf(*target);
        const int damage = ApplyMethodDamageNow(user_, target, &m_, quiet, true);
        if (damage > 0) {
          sum += damage;
          ++hits;
        }
      }
      // The average is a whole number, rounded down: 30 and 11 give 41 / 2 = 20. A single target
      // gets no average, and hits > 0 guards the division.
      if (style_.average && n > 1 && hits > 0) {
        MessageLog::getInstance().AddMessage(FormatConstText(kBarrageAverageKey, {sum / hits}));
      }
      return;
    }
    CCommandController& seq = *m_.sequence_;
    // Start of the shot, from which the text, the sound and the flight are timed. It stays 0 for a
    // user out of sight, whose motion is not played, and becomes 0.15 s otherwise.
    float f = 0.0f;
    if (IsSeenCell(user_)) {
      // Paired with the call at the end of the motion that shows the equipment again; without that
      // one the user would go on with the gear hidden.
      seq.Emplace<CCmdCallFunction>(MakeDelegator(user_, &CActor::SetEquipmentShown, false), 0.0f);
      seq.Emplace<CCmdAttackAnim>(user_, style_.motion, false, 0.0f);
      const float length = user_->GetAnimDuration(style_.motion);
      seq.Emplace<CCmdIdleAnim>(user_, length, true);
      seq.Emplace<CCmdCallFunction>(MakeDelegator(user_, &CActor::SetEquipmentShown, true), length);
      if (style_.ownVoice >= 0 && user_->actorType_ == Talvo::kActorType) {
        if (GameRandom::Instance().chance(0.5f)) {
          seq.Emplace<CCmdCallFunction>(MakeDelegator(user_, &CActor::PlayVoice, style_.ownVoice), 0.0f);
        }
      } else {
        seq.Emplace<CCmdSystemVoice>(user_, eVoiceGroup::Barrage, 0.0f);
      }
      f = kMotionLead;
    }
    if (style_.text) {
      seq.Emplace<CCmdLogMessage>(text, f);
    } else {
      seq.Emplace<CCmdSystemVoice>(user_, eVoiceGroup::Barrage, f);
    }
    seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0143), f);
    // Latest moment at which a projectile arrives. Starting from f and taking the maximum means
    // that an undrawn line, which reports -1, cannot lower it.
    float last = f;
    // Keeps the arrival of the last line drawn. The styles that time their hits by it pass at most
    // one line.
    float drawnArrival = -1.0f;
    for (const ShotLine& line : lines) {
      const float arrival = PushProjectile(line, f);
      if (arrival >= 0.0f) drawnArrival = arrival;
      last = std::max(last, arrival);
    }
    const FloatPoint from{static_cast<float>(user_->GetPoints().x * CellPixels) + user_->pixelOffset_.x,
                          static_cast<float>(user_->GetPoints().y * CellPixels) + user_->pixelOffset_.y};
    int64_t sum = 0;
    int hits = 0;
    // Targets out of sight go through this loop too, because the damage must be queued whether or
    // not something is shown.
    for (IGameObj* obj : m_.targets_) {
      CActor* target = AsActor(obj);
      if (target == nullptr) continue;
      float t;
      if (style_.hitAtArrival) {
        // With nothing drawn there is no arrival to wait for, so the hit falls on the start of the
        // shot.
        t = drawnArrival >= 0.0f ? drawnArrival : f;
      } else {
        // Flight time by distance, a little early, and never after the last arrival. If the
        // distance takes 0.20 s and f is 0.15, t is 0.20 + 0.15 - 0.03 = 0.32; with the last
        // arrival at 0.30 it becomes 0.30. When no line is drawn, last equals f and caps the hits
        // there.
        t = BarrageDistance(from, target->pixelPos_) * kBarrageSecondsPerUnit + f - kHitLead;
        if (t >= last) t = last;
      }
      // Shots timed by arrival turn the target as it is hit, the others already when the shot
      // starts.
      const float turnAt = style_.hitAtArrival ? t : f;
      if (CDungeonMap::IsAdjacent(target->GetPoints(), user_->GetPoints())) m_.PushTurnToward(target, user_, turnAt);
      m_.PushNotifyPlayerStruck(target, turnAt);
      m_.power_ = powerOf(*target);
      const int result = seq.PushMethodDamage(user_, target, &m_, t, quiet, true);
      if (result >= 0) {
        sum += result;
        ++hits;
      }
      // && binds tighter than ?:, so sight is asked in the second branch only.
      const bool present = style_.hitShownOnlyOnDamage ? result > 0 : result >= 0 && IsSeenCell(target);
      if (present) PushHit(target, t);
    }
    if (style_.average && n > 1 && hits > 0) {
      seq.Emplace<CCmdLogMessage>(FormatConstText(kBarrageAverageKey, {sum / hits}), last);
    }
  }

 private:
  // Horizontally the shot takes over the user's offset within the cell; vertically it uses the
  // fixed lift, so that start and end lie on the same height in their cells.
  FloatPoint PixelOf(const Orrin::Primitive::QzPoint& cell) const {
    return {static_cast<float>(cell.x * CellPixels) + user_->pixelOffset_.x, static_cast<float>(cell.y * CellPixels) + kShotLift};
  }

  // The line's projectile over its seen stretch (the partner's: the whole
  // line); its arrival, or -1 when nothing is drawn.
  float PushProjectile(const ShotLine& line, float f) {
    if (line.cells.empty()) return -1.0f;
    // Half a cell in the flight direction, on both axes for a diagonal, which moves a point from
    // the middle of a cell to its border.
    const float dx = static_cast<float>(DirectionStepX[line.direction]) * kBarrageHalfCell;
    const float dy = static_cast<float>(DirectionStepY[line.direction]) * kBarrageHalfCell;
    FloatPoint start;
    FloatPoint end;
    if (style_.straightToTarget) {
      start = PixelOf(line.cells.front()->GetPoint());
      end = PixelOf(line.cells.back()->GetPoint());
    } else {
      // The first run of seen cells, from the hidden cell before it.
      int first = -1;
      int lastSeen = -1;
      // Finds one run of visible cells and ignores later ones. With cells hidden, hidden, seen,
      // seen, hidden, seen, first is 2 and lastSeen is 3: the shot starts half a step past cell 1
      // and ends at cell 3, or half a step beyond it with movedEnd.
      for (int i = 0; i < static_cast<int>(line.cells.size()); ++i) {
        const bool seen = Seen(map_, line.cells[static_cast<size_t>(i)]);
        if (seen && first < 0) first = i;
        if (seen) lastSeen = i;
        if (!seen && first >= 0) break;
      }
      if (first < 0) return -1.0f;
      // A run that begins at the user's own cell has no cell before it, so index 0 is used instead
      // of -1.
      const CCell* from = line.cells[static_cast<size_t>(first == 0 ? 0 : first - 1)];
      const CCell* to = line.cells[static_cast<size_t>(lastSeen)];
      start = PixelOf(from->GetPoint());
      start.x += dx;
      start.y += dy;
      end = PixelOf(to->GetPoint());
      // Applies only when the line goes on past the visible part, so the projectile leaves the
      // seen area; at the line's real end it stops in the middle of the cell.
      if (style_.movedEnd && to != line.cells.back()) {
        end.x += dx;
        end.y += dy;
      }
    }
    const float arrival = FlightArrival(start, end, f, kBarrageSecondsPerUnit);
    // Directions are eighths of a full turn: direction 2 gives pi / 2, or 90 degrees.
    const float angle = static_cast<float>(line.direction) * std::numbers::pi_v<float> / 4.0f;
    // The needle is recognised by its effect, not by a field of the style, so any style using this
    // effect gets the four copies.
    const bool needle = style_.look.effect == EffectTypeOf(eEffectType::Barrage_SealingNeedle);
    const int copies = needle ? 4 : 1;
    for (int k = 0; k < copies; ++k) {
      ProjectileLook look = style_.look;
      // A rolling orb starts upright because the rotation command below turns it; other
      // projectiles point along their flight.
      look.rotation = style_.rolling ? 0.0f : angle;
      // For k = 0 to 3 the lag is 0.045, 0.030, 0.015 and 0 s. The faintest copy is therefore
      // created first and flies last, and the full needle is created last and flies in front.
      const float lag = needle ? kNeedleLead - kNeedleTrail * static_cast<float>(k) : 0.0f;
      if (needle && k < 3) look.alpha = kNeedleCopyAlpha[k];
      CEffect* shot = PushFlyingProjectile(*m_.sequence_, look, start, end, f + lag, arrival + lag);
      if (shot != nullptr && style_.rolling) {
        // A flight of 250 pixels makes 2.5 quarter turns, about 3.93 radians. The turn lasts
        // exactly as long as the flight, so the orb rolls at the same rate over any distance.
        const float turn = BarrageDistance(start, end) * (std::numbers::pi_v<float> / 2.0f) / 100.0f;
        m_.sequence_->Emplace<CCmdRotation>(shot, 0.0f, turn, f, arrival, kBarrageEaseLinear);
      }
    }
    // Without the lag: the hits follow the lead needle and not the copies that come in up to 0.045
    // s later.
    return arrival;
  }

  // Queues the reaction only; the damage itself was already pushed by Run. The idle command 0.3 s
  // later ends the damage pose.
  void PushHit(CActor* target, float t) {
    CCommandController& seq = *m_.sequence_;
    seq.Emplace<CCmdDamageAnim>(target, false, t);
    seq.Emplace<CCmdSystemVoice>(target, eVoiceGroup::Damage, t);
    seq.Emplace<CCmdIdleAnim>(target, t + kHitIdle, true);
    HitFlashLook look;  // the default flash: hit_strike, 1.5 large and fast
    look.effectId = EffectTypeOf(eEffectType::hit_strike);
    m_.PushHitFlash(target, look, t);
    seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0100), t);
  }

  CAttackMethod& m_;
  const ShotStyle& style_;
  CActor* user_;
  CDungeonMap* map_;
};

// Faces the target when there is one.
bool FaceTarget(CAttackMethod& m) {
  // The shots read their direction from the user's facing, so the turn has to happen before
  // Execute. With no target the answer is still true and the shot goes where the user already
  // looks.
  if (m.target_ != nullptr) m.TurnToward(m.user_, m.target_);
  return true;
}

const CCell* UserCell(const CAttackMethod& m) {
  return m.map_ && m.user_ ? m.map_->GetCellAt(m.user_->GetPoints()) : nullptr;
}

int FacingOf(const CAttackMethod& m) {
  const CActor* user = UserOf(m);
  // The mask keeps the result between 0 and 7, as the direction step tables and the neighbour
  // lookup need it.
  return user ? (user->facing_ & 7) : 0;
}

int MotionOf(const CActor* user) {
  return user && user->category_ == eActorCategory::Player ? kPlayerShotMotion : kOtherShotMotion;
}

// The traced lines of the buster and the orb: range 5 (10) or more and
// through walls with the CannonShot orb; the first live actor of each line.
std::vector<ShotLine> TraceShots(CAttackMethod& m, std::initializer_list<int> turns, int baseRange) {
  // Besides returning the lines to draw, this replaces the method's targets_ and range_.
  // TracedSeen reads that range_ again. Without a user or a cell the result is empty and targets_
  // is left cleared.
  std::vector<ShotLine> lines;
  m.targets_.clear();
  CActor* user = UserOf(m);
  const CCell* start = UserCell(m);
  if (user == nullptr || start == nullptr) return lines;
  const int orb = CannonShot(user);
  const bool wallsPass = orb > 0;
  // range_ is a signed byte, so the sum is held within 0 to 127. Base 5 with an orb of 3 gives 8;
  // base 10 with an orb of 120 would be 130 and is cut to 127 instead of wrapping to a negative
  // range.
  m.range_ = static_cast<int8_t>(std::clamp(baseRange + (wallsPass ? orb : 0), 0, 127));
  std::vector<CActor*> met;
  for (int turn : turns) {
    // Adding 8 keeps the sum positive before the mask: facing 0 with turn -1 gives 7, and facing 7
    // with turn 1 gives 0.
    const int direction = (FacingOf(m) + turn + 8) & 7;
    const CCell* end = m.map_->TraceLine(met, user->GetPoints(), direction, m.range_, wallsPass, true, false);
    for (CActor* actor : met) m.targets_.push_back(actor);
    lines.push_back(LineTo(start, direction, end, m.range_));
  }
  return lines;
}

bool TracedSeen(const CAttackMethod& m, std::initializer_list<int> turns) {
  const CActor* user = UserOf(m);
  if (user == nullptr || m.map_ == nullptr) return false;
  // A visible user settles the question, and the lines are walked only when the user is hidden.
  if (IsSeenCell(user)) return true;
  const CCell* start = UserCell(m);
  const bool wallsPass = user->FindEquipOrb(static_cast<int>(eOrbType::CannonShot));
  // Dead or inactive actors do not stop the line.
  const auto stops = [](const CCell* cell) { return OnFloor(AsActor(cell->GetObj(eGameObjType::Actor))); };
  for (int turn : turns) {
    if (LineSeen(*m.map_, start, (FacingOf(m) + turn + 8) & 7, m.range_, wallsPass, stops)) return true;
  }
  return false;
}

// Sets only the projectile's look. Callers change the rest, and what they leave alone keeps the
// defaults of ShotStyle.
ShotStyle ProjectileStyle(eEffectType effect, float scale) {
  ShotStyle style;
  style.look.effect = EffectTypeOf(effect);
  style.look.scale = scale;
  style.look.drawLayer = 2;
  return style;
}

}  // namespace

// --- SealingNeedle ---

SealingNeedle::SealingNeedle(const SkillRow& row) : CharSkill(row) {}

// Full power next to the user, then 5 percent less per cell down to a quarter; each point of the
// orb makes up for one cell. Without an orb, distance 1 gives 1.0, distance 10 gives 0.55, and 16
// or more gives 0.25. Distance 10 with an orb of 4 gives 5 * 15 = 75, so 0.75.
float SealingNeedle::PowerAt(int distance, int orb) {
  return static_cast<float>(std::clamp(5 * (orb - distance + 21), 25, 100)) / 100.0f;
}

bool SealingNeedle::CanExecute() { return FaceTarget(*this); }

void SealingNeedle::Execute() {
  targets_.clear();
  CActor* user = UserOf(*this);
  const CCell* start = UserCell(*this);
  if (user == nullptr || start == nullptr) return;
  const int direction = FacingOf(*this);
  // The user's own cell comes first because PushProjectile measures the start of the flight from
  // the front of the list.
  ShotLine line{direction, {start}};
  // Runs until there is no further neighbour, without asking about range, walls or landforms, and
  // does not stop at an actor: each live, active one on the way is hit, whichever side it is on.
  for (const CCell* cell = start->GetNeighbour(direction); cell; cell = cell->GetNeighbour(direction)) {
    line.cells.push_back(cell);
    CActor* actor = AsActor(cell->GetObj(eGameObjType::Actor));
    if (actor != user && OnFloor(actor)) targets_.push_back(actor);
  }
  ShotStyle style = ProjectileStyle(eEffectType::Barrage_SealingNeedle, 1.0f);
  style.motion = MotionOf(user);
  style.ownVoice = voiceid::Talvo_Battle_014;
  // The needle ends in the last visible cell rather than half a cell beyond it.
  style.movedEnd = false;
  const int orb = CannonShot(user);
  // The captured references are good because Run calls the function only before it returns, even
  // for hits that are queued for later.
  ShotFrame(*this, style).Run({line}, [&](const CActor& target) {
    return PowerAt(CDungeonMap::GetDistance(user->GetPoints(), target.GetPoints()), orb);
  });
}

bool SealingNeedle::IsVisible() const {
  const CActor* user = UserOf(*this);
  if (user == nullptr || map_ == nullptr) return false;
  if (IsSeenCell(user)) return true;
  const int direction = FacingOf(*this);
  // Follows the same unlimited line as Execute, so nothing on the way cuts the search short.
  for (const CCell* cell = UserCell(*this); cell; cell = cell->GetNeighbour(direction)) {
    if (Seen(map_, cell)) return true;
  }
  return false;
}

// --- SpecterBuster ---

SpecterBuster::SpecterBuster(const SkillRow& row) : CharSkill(row) { power_ = 1.25f; }

bool SpecterBuster::CanExecute() { return FaceTarget(*this); }

void SpecterBuster::Execute() {
  // Three lines, straight ahead and one step to either side. They are traced before the frame
  // runs, so the target count behind the quiet flag and the average covers all three together.
  const std::vector<ShotLine> lines = TraceShots(*this, {-1, 0, 1}, kBaseBusterRange);
  ShotStyle style = ProjectileStyle(eEffectType::Barrage_SpecterBuster, 0.8f);
  style.motion = MotionOf(UserOf(*this));
  style.ownVoice = voiceid::Talvo_Battle_013;
  const float power = power_;
  ShotFrame(*this, style).Run(lines, [power](const CActor&) { return power; });
}

// The turns must match those in Execute, or sight would be judged along lines the shot does not
// take.
bool SpecterBuster::IsVisible() const { return TracedSeen(*this, {-1, 0, 1}); }

// --- YinYangBarrage ---

YinYangBarrage::YinYangBarrage(const SkillRow& row) : CharSkill(row) {}

bool YinYangBarrage::CanExecute() { return FaceTarget(*this); }

void YinYangBarrage::Execute() {
  const std::vector<ShotLine> lines = TraceShots(*this, {0}, kBaseYinYangRange);
  ShotStyle style = ProjectileStyle(eEffectType::Barrage_YinYang, 0.8f);
  style.motion = MotionOf(UserOf(*this));
  style.ownVoice = voiceid::Talvo_Battle_012;
  style.rolling = true;
  // The orb's damage waits for the drawn orb to arrive instead of being timed by distance.
  style.hitAtArrival = true;
  style.backlogWhenSeveral = false;
  style.average = false;
  const float power = power_;
  ShotFrame(*this, style).Run(lines, [power](const CActor&) { return power; });
}

bool YinYangBarrage::IsVisible() const { return TracedSeen(*this, {0}); }

// --- YinYangBarragePartner ---

YinYangBarragePartner::YinYangBarragePartner(const SkillRow& row) : CharSkill(row) {
  power_ = kPower;
  sightRange_ = 3;
}

float YinYangBarragePartner::PowerAgainst(const CActor& target) {
  constexpr uint32_t kRaces = (1u << static_cast<int>(eActorRace::Specter)) |
                              (1u << static_cast<int>(eActorRace::Spirit)) | (1u << static_cast<int>(eActorRace::Ogre));
  // raceBits_ holds one bit per race. One match among the three is enough, and several matches do
  // not add up.
  return (target.raceBits_ & kRaces) != 0 ? kRacePower : kPower;
}

// Refused while a live foe stands on a neighbouring cell, so the partner shoots only with free
// space around it. The actor's own floor is preferred and map_ is the fallback; if neither yields
// a cell, the use is allowed.
bool YinYangBarragePartner::CanUse(IGameObj* user) const {
  const CActor* actor = AsActor(user);
  if (actor == nullptr) return false;
  const CDungeonMap* floor = actor->floorMap_ ? actor->floorMap_ : map_;
  const CCell* cell = floor ? floor->GetCellAt(actor->GetPoints()) : nullptr;
  if (cell == nullptr) return true;
  for (int d = 0; d < DirectionCount; ++d) {
    const CCell* next = cell->GetNeighbour(d);
    const CActor* other = next ? AsActor(next->GetObj(eGameObjType::Actor)) : nullptr;
    if (other != nullptr && other->IsAlive() && charsteps::AreFoes(*actor, *other)) return false;
  }
  return true;
}

bool YinYangBarragePartner::CanTarget(IGameObj* user, IGameObj* target) const {
  const CActor* actor = AsActor(user);
  if (actor == nullptr) return false;
  // The limit below is for friends only: they shoot just at targets next to the viewer's actor,
  // and at nobody if there is no such actor.
  if (actor->category_ != eActorCategory::Friend) return true;
  const CDungeonMap* floor = actor->floorMap_ ? actor->floorMap_ : map_;
  const CActor* player = floor ? floor->GetViewer() : nullptr;
  return player != nullptr && target != nullptr && CDungeonMap::IsAdjacent(player->GetPoints(), target->GetPoints());
}

void YinYangBarragePartner::Execute() {
  CActor* user = UserOf(*this);
  CActor* target = AsActor(target_);
  targets_.clear();
  if (user == nullptr || target == nullptr || map_ == nullptr) return;
  // The turn comes first because both the standing pose and the line's direction are read from
  // facing_ afterwards.
  TurnToward(user, target);
  user->PlayStandAnim(user->facing_);
  // Entered before the cells are looked up: if one of them is missing no orb is drawn, but the
  // target is still hit.
  targets_.push_back(target);
  std::vector<ShotLine> lines;
  const CCell* from = UserCell(*this);
  const CCell* to = map_->GetCellAt(target->GetPoints());
  // Two cells are enough, as a straight flight uses only the first and the last of them.
  if (from && to) lines.push_back(ShotLine{user->facing_ & 7, {from, to}});
  ShotStyle style = ProjectileStyle(eEffectType::Barrage_YinYang, 0.8f);
  style.ownVoice = voiceid::Talvo_Battle_012;
  // No opening line is logged in either form; the seen form speaks a second Barrage voice in its
  // place.
  style.text = nullptr;
  style.rolling = true;
  style.straightToTarget = true;
  style.hitAtArrival = true;
  style.backlogWhenSeveral = false;
  style.average = false;
  style.hitShownOnlyOnDamage = true;
  ShotFrame(*this, style).Run(lines, [](const CActor& t) { return PowerAgainst(t); });
}

// Sight of either end is enough, and the cells in between are not checked.
bool YinYangBarragePartner::IsVisible() const { return IsSeenCell(user_) || IsSeenCell(target_); }

// --- SpreadAmulet ---

SpreadAmulet::SpreadAmulet(const SkillRow& row) : CharSkill(row) {}

bool SpreadAmulet::CanExecute() { return FaceTarget(*this); }

void SpreadAmulet::Execute() {
  targets_.clear();
  CActor* user = UserOf(*this);
  const CCell* start = UserCell(*this);
  if (user == nullptr || start == nullptr) return;
  std::vector<ShotLine> lines;
  // Each direction is walked on its own up to range_ and adds at most one target, the first live
  // foe. Other actors are passed over.
  for (int d = 0; d < DirectionCount; ++d) {
    const CCell* cell = start;
    for (int i = 0; i < range_; ++i) {
      const CCell* next = cell->GetNeighbour(d);
      if (next == nullptr) break;
      // The refused cell becomes the end of the line, so the amulet is drawn flying into the
      // obstacle, but an actor on that cell is not hit.
      if (!map_->CanReachNeighbour(cell, next)) {
        cell = next;
        break;
      }
      cell = next;
      CActor* actor = AsActor(cell->GetObj(eGameObjType::Actor));
      if (actor != nullptr && actor->IsAlive() && charsteps::AreFoes(*user, *actor)) {
        targets_.push_back(actor);
        break;
      }
      // Asked after the actor, so a foe standing on a landform that stops shots is still hit.
      if (LandformStops(cell)) break;
    }
    lines.push_back(LineTo(start, d, cell, range_));
  }
  float power = 1.0f;
  if (user->actorType_ == Talvo::kActorType) {
    if (const auto* talvo = dynamic_cast<const Talvo*>(user->GetBehaviour())) {
      // Each count adds a quarter: a counterCount_ of 3 gives 1.0 + 0.75 = 1.75. Other actors stay
      // at 1.0.
      power += kSpreadStep * static_cast<float>(talvo->counterCount_);
    }
  }
  ShotStyle style = ProjectileStyle(eEffectType::Barrage_SpecterBuster, 0.8f);
  // Neither a motion nor an own voice is set, so even a player uses the common shot motion and the
  // Barrage voice group.
  style.text = kSpreadAmuletKey;
  ShotFrame(*this, style).Run(lines, [power](const CActor&) { return power; });
}

bool SpreadAmulet::IsVisible() const {
  const CActor* user = UserOf(*this);
  if (user == nullptr || map_ == nullptr) return false;
  if (IsSeenCell(user)) return true;
  // The same test for foes as in Execute, so the search also passes over allies and stops where
  // the amulet would.
  const auto stops = [user](const CCell* cell) {
    const CActor* actor = AsActor(cell->GetObj(eGameObjType::Actor));
    return actor != nullptr && actor->IsAlive() && charsteps::AreFoes(*user, *actor);
  };
  for (int d = 0; d < DirectionCount; ++d) {
    if (LineSeen(*map_, UserCell(*this), d, range_, false, stops)) return true;
  }
  return false;
}
