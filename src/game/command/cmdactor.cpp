/*
 * Runs an actor's motions as steps whose Update takes a time slice and returns true once the step
 * is over. The attack and damage steps share PlayOnce, which waits for the delay, starts the
 * animation and, if blocking, waits for it to stop. The lunge and the dash compute the pixel
 * position afresh from a stored start point plus a sampled distance along the facing, so errors do
 * not add up between frames. The dimness step works on map cells instead and relights the floor
 * when the player passes between room and non-room cells.
 */
#include "game/command/cmdactor.h"

#include <algorithm>
#include <cmath>

#include "game/command/cmdcamera.h"
#include "game/command/runningfloor.h"
#include "game/actor/actor.h"
#include "game/dungeon/camera.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/dungeontypes.h"

namespace {

// The direction vector of a facing (its low three bits).
FloatPoint DirectionOf(const CActor& actor) {
  // The mask keeps the index within 0..7 even when the facing byte holds more, as CCmdSetDirection
  // may store up to 255.
  const int d = actor.facing_ & 7;
  return {static_cast<float>(DirectionStepX[d]), static_cast<float>(DirectionStepY[d])};
}
// Odd facings are the diagonals; they select the second table of the lunge and the dash.
bool IsDiagonal(const CActor& actor) { return (actor.facing_ & 1) != 0; }

// The lunge's distance every 1/30 s; the eleventh sample is 0.
constexpr float kRushStraight[10] = {0, 0, 0, 0, 21.6f, 30.0f, 29.1f, 25.4f, 12.7f, 0};
constexpr float kRushDiagonal[10] = {0, 0, 0, 0, 43.063f, 45.0f, 43.062f, 34.186f, 33.888f, 0};
constexpr float kRushLength = 1.0f / 3.0f;
constexpr float kRushRate = 30.0f;

// The dash's distance at each of its steps.
constexpr float kDashStraight[10] = {0, 10, 20, 30.332f, 40.837f, 50, 60, 70, 80, 110};
constexpr float kDashDiagonal[10] = {0, 15, 33, 40.888f, 55.063f, 70, 80, 95, 100, 110};
constexpr float kDashRate = 19.999998f;
constexpr uint32_t kDashLastStep = 9;

// Blocking animation steps finish once the animation has stopped.
bool PlayOnce(CActor* actor, bool& started, bool blocking, CmdDelayClock& clock, float dt, auto play) {
  if (!actor) return true;
  if (started) return actor->IsStopAnim();
  if (!clock.Advance(dt)) return false;
  play(*actor);
  started = true;
  return !blocking;
}

}  // namespace

CCmdAttackAnim::CCmdAttackAnim(IGameObj* obj, int offset, bool blocking, float delay)
    : actor_(AsActor(obj)), offset_(offset), blocking_(blocking), clock_(delay) {}

bool CCmdAttackAnim::Update(float dt) {
  return PlayOnce(actor_, started_, blocking_, clock_, dt, [&](CActor& a) { a.SetAnim(a.facing_ + offset_); });
}

CCmdDamageAnim::CCmdDamageAnim(IGameObj* obj, bool blocking, float delay)
    : actor_(AsActor(obj)), blocking_(blocking), clock_(delay) {}

bool CCmdDamageAnim::Update(float dt) {
  return PlayOnce(actor_, started_, blocking_, clock_, dt, [](CActor& a) { a.PlayDamageAnim(a.facing_); });
}

CCmdIdleAnim::CCmdIdleAnim(IGameObj* obj, float delay, bool onlyIfAlive)
    : actor_(AsActor(obj)), onlyIfAlive_(onlyIfAlive), clock_(delay) {}

bool CCmdIdleAnim::Update(float dt) {
  if (!actor_) return true;
  if (!clock_.Advance(dt)) return false;
  // Life is tested when the delay has passed, not when the step is made, so an actor that dies
  // during the delay keeps its current animation if the flag is set.
  if (!onlyIfAlive_ || actor_->IsAlive()) actor_->PlayStandAnim(actor_->facing_);
  return true;
}

CCmdSetDirection::CCmdSetDirection(IGameObj* obj, int direction, float delay)
    : actor_(AsActor(obj)), direction_(direction), clock_(delay) {}

bool CCmdSetDirection::Update(float dt) {
  if (!actor_) return true;
  if (!clock_.Advance(dt)) return false;
  // A negative direction wraps into the byte: -1 is stored as 255, whose low three bits give
  // facing 7.
  actor_->facing_ = direction_ & 0xFF;
  return true;
}

CCmdRushMove::CCmdRushMove(IGameObj* obj, float delay)
    : actor_(AsActor(obj)), camera_(RunningDungeonCamera()), clock_(delay) {}

bool CCmdRushMove::IsPlayer() const { return actor_ && actor_->category_ == eActorCategory::Player; }

// The lunge is measured from where the actor stands now, not where it stood at construction.
// Update relies on this point both for its offsets and for the final return.
void CCmdRushMove::OnStart() {
  if (actor_) start_ = actor_->pixelPos_;
}

// Picks the sample k and the fraction f towards the next one from the time since the delay. At
// 0.15 s, a * 30 is 4.5, so k is 4 and f is 0.5; a straight lunge is then halfway between 21.6 and
// 30, at 25.8.
bool CCmdRushMove::Update(float dt) {
  if (!actor_) return true;
  if (!clock_.Advance(dt)) return false;
  if (IsPlayer() && camera_) camera_->mode_ = CDungeonCamera::Fixed;
  // Capping at 1/3 s makes k come out as 10 on a late or long frame, which is the exit below and
  // keeps k inside the ten-entry tables.
  const float a = std::min(clock_.elapsed - clock_.delay, kRushLength);
  const int k = static_cast<int>(a * kRushRate);
  if (k >= 10) {
    actor_->pixelPos_ = start_;
    return true;
  }
  float f = (a - static_cast<float>(k) / kRushRate) * kRushRate;
  if (std::fabs(f) < 0.00001f) f = 0.0f;
  const float* d = IsDiagonal(*actor_) ? kRushDiagonal : kRushStraight;
  const float next = k + 1 < 10 ? d[k + 1] : 0.0f;
  const float distance = CmdTiming::Lerp(d[k], next, f);
  const FloatPoint v = DirectionOf(*actor_);
  actor_->pixelPos_ = {start_.x + v.x * distance, start_.y + v.y * distance};
  return false;
}

// Hands the camera back to following, undoing the Fixed mode that Update sets for the player;
// other actors never touch the camera.
void CCmdRushMove::OnFinish() {
  if (IsPlayer() && camera_) camera_->mode_ = CDungeonCamera::Follow;
}

CCmdPossessionMove::CCmdPossessionMove(IGameObj* obj, float delay) : actor_(AsActor(obj)), clock_(delay) {
  if (actor_) start_ = actor_->pixelPos_;
}

// Keeps whole steps in step_ and the remainder in fraction_, so uneven frame times still advance
// at the same rate. A first slice of 0.12 s gives about 2.4: step 2, fraction 0.4, and a straight
// distance of 20 + 0.4 * 10.332, about 24.1.
bool CCmdPossessionMove::Update(float dt) {
  if (!actor_) return true;
  if (!clock_.Advance(dt)) return false;
  fraction_ += dt * kDashRate;
  const float whole = std::floor(fraction_);
  step_ += static_cast<uint32_t>(whole);
  fraction_ -= whole;
  const float* s = IsDiagonal(*actor_) ? kDashDiagonal : kDashStraight;
  const FloatPoint v = DirectionOf(*actor_);
  // Stopping at the last index also keeps step_ + 1 within the table in the interpolation below.
  if (step_ >= kDashLastStep) {
    actor_->pixelPos_ = {start_.x + v.x * s[kDashLastStep], start_.y + v.y * s[kDashLastStep]};
    return true;
  }
  const float distance = CmdTiming::Lerp(s[step_], s[step_ + 1], fraction_);
  actor_->pixelPos_ = {start_.x + v.x * distance, start_.y + v.y * distance};
  return false;
}

CCmdDimnessUpdate::CCmdDimnessUpdate(IGameObj* obj, Orrin::Primitive::QzPoint from, Orrin::Primitive::QzPoint to,
                                     float start, float end, bool moveActor)
    : obj_(obj), map_(nullptr), from_(from), to_(to), moveActor_(moveActor), start_(start), end_(end) {
  const CActor* actor = AsActor(obj);
  // The actor's own floor map wins; the running floor is the fallback, also for objects that are
  // not actors.
  map_ = actor && actor->floorMap_ ? actor->floorMap_ : RunningFloorMap();
}

bool CCmdDimnessUpdate::Update(float dt) {
  if (!obj_) return true;
  elapsed_ += dt;
  if (elapsed_ < start_) return false;
  Orrin::Primitive::QzPoint cell = to_;
  const bool finished = elapsed_ >= end_;
  // With end at or before start, finished is already true here, so the division by the window's
  // length is never reached with zero.
  if (!finished) {
    const float t = (elapsed_ - start_) / (end_ - start_);
    // The cast truncates towards from_: halfway through a walk of 3 cells the offset is 1, and of
    // -3 cells it is -1. Only the finished case is sure to land on to_.
    cell.x = from_.x + static_cast<int32_t>(static_cast<float>(to_.x - from_.x) * t);
    cell.y = from_.y + static_cast<int32_t>(static_cast<float>(to_.y - from_.y) * t);
  }
  const CActor* actor = AsActor(obj_);
  if (actor && actor->category_ == eActorCategory::Player && map_) {
    const Orrin::Primitive::QzPoint& here = obj_->GetPoints();
    // The old cell is read from the object, so this comparison has to come before SetCellPoints. A
    // negative room index counts as outside a room.
    const int before = map_->GetRoomIndex(here.x, here.y);
    const int after = map_->GetRoomIndex(cell.x, cell.y);
    if (before < 0 && after >= 0) {
      map_->LightRoomAt(cell);
      map_->RefreshDarkness();
    } else if (before >= 0 && after < 0) {
      map_->LightAroundPoint(cell);
      map_->RefreshDarkness();
    }
  }
  if (moveActor_) obj_->SetCellPoints(cell);
  return finished;
}
