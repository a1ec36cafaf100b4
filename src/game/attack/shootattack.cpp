// The shot: its lines and targets, the resolution of every hit, the
// projectiles, and the shot played out or applied at once.
#include "game/attack/shootattack.h"

#include <algorithm>
#include <numbers>

#include "game/command/cmdactor.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdobject.h"
#include "game/command/commandcontroller.h"
#include "game/action/damagesequences.h"
#include "game/command/deferredcall.h"
#include "game/actor/actor.h"
#include "game/actor/actorparams.h"
#include "game/attack/barragecommon.h"
#include "game/attack/strikeorbs.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/dungeontypes.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/landform.h"
#include "game/item/orbdata.h"

namespace {

// Resolves a shot first and shows it afterwards. CanExecute walks the examined lines for targets,
// then computes every hit of every swing into the target records, with times counted from the
// first swing's start. ExecuteAnimated adds each line's projectile flight to those times and
// queues the outcome; ExecuteImmediate applies the same results at once. Neither rolls anything
// again, so CanExecute must have run for the same user and target before either of them.
constexpr float kShotPi = std::numbers::pi_v<float>;
// The projectile's rotation per direction, north first, clockwise.
constexpr float kShotRotation[8] = {kShotPi / 2, 3 * kShotPi / 4, kShotPi, 5 * kShotPi / 4, 3 * kShotPi / 2, 7 * kShotPi / 4, 0.0f, kShotPi / 4};
constexpr int32_t kShotProjectileLayer = 2;
// The projectile flies 15 pixels below a cell's top, 25 higher for a user
// drawn larger than normal.
constexpr float kShotLift = 15.0f;
constexpr float kShotLargeUserLift = 25.0f;
constexpr float kShotHalfCell = CellPixels / 2.0f;
constexpr int kShotHitBlend = 2;

// A dead or hidden actor neither becomes a target nor ends the line; the walk goes on past it.
bool IsShotTargetActor(const IGameObj* obj) {
  const CActor* actor = AsActor(obj);
  return actor != nullptr && actor->IsAlive() && !actor->HasState(ActorState::Hidden);
}

// Null both for a cell without a landform and for a landform without a kind, so the caller needs
// one test. The cell itself must not be null.
const ILandformImpl* ShotLandformKindOn(const CCell* cell) {
  const auto* landform = static_cast<const CLandform*>(cell->GetObj(eGameObjType::Landform));
  return landform != nullptr ? landform->GetImpl() : nullptr;
}

}  // namespace

CShootAttack::CShootAttack() {
  attackKind_ = static_cast<int8_t>(eAttackType::Shot);
  reachShape_ = eReachShape::Line;
  range_ = kShotRange;
}

CShootAttack::~CShootAttack() = default;

// Counted in cells from the user: the default range of 10 becomes 11 with Lengthen.
int CShootAttack::ShotReach(const CActor& user) const {
  return range_ + (user.FindEquipOrb(OrbType(eOrbType::Lengthen)) ? 1 : 0);
}

// Aims at the target's cell; with no target, or one on the user's own cell, there is no direction
// to take and the facing serves. With a count of 1 only out[0] is written.
int CShootAttack::ExaminedDirections(const CActor& user, const IGameObj* target, std::array<int, 3>& out) const {
  const int main = target != nullptr && !(target->GetPoints() == user.GetPoints())
                       ? CDungeonMap::GetDirection(user.GetPoints(), target->GetPoints())
                       : user.facing_ & 7;
  if (!user.FindEquipOrb(OrbType(eOrbType::BroadRange))) {
    out[0] = main;
    return 1;
  }
  // The main line has to stay in the middle, as SelectTargets knows it by index 1. Adding 7 steps
  // back without going negative: main 0 gives 7, 0, 1.
  out = {(main + 7) & 7, main, (main + 1) & 7};
  return 3;
}

// Appends to targets_ in walking order. In each cell the landform is looked at before the actor,
// so one cell can yield both when the landform does not end the line.
void CShootAttack::WalkShotLine(CActor& user, int direction, int reach, bool mainLine) {
  const bool ignoreWalls = (flags_ & MethodFlags::IgnoreWalls) != 0;
  const bool destruction = user.FindEquipOrb(OrbType(eOrbType::Destruction));
  CCell* cell = map_->GetCellAt(user.GetPoints());
  for (int k = 0; k < reach && cell != nullptr; ++k) {
    CCell* next = cell->GetNeighbour(direction);
    // The map's edge ends the line even for a shot that ignores walls.
    if (next == nullptr || (!ignoreWalls && !map_->CanReachNeighbour(cell, next))) return;
    if (auto* landform = static_cast<CLandform*>(next->GetObj(eGameObjType::Landform))) {
      const ILandformImpl* kind = landform->GetImpl();
      // Destruction clears what stands right in front instead of shooting it.
      const bool spared = mainLine && k == 0 && destruction;
      // A spared landform does not end the line, so an actor in the same cell can still be hit.
      // Only the main line's first cell is spared; side lines shoot breakable landforms there too.
      if (kind != nullptr && kind->IsBreakable() && !spared) {
        targets_.push_back(landform);
        return;
      }
      // A landform that is attackable but not breakable counts only right next to the user, and
      // the shot flies on over it.
      if (kind != nullptr && k == 0 && !destruction && kind->CanBeAttacked(&user)) targets_.push_back(landform);
    }
    IGameObj* standing = next->GetObj(eGameObjType::Actor);
    if (standing != &user && IsShotTargetActor(standing)) {
      targets_.push_back(standing);
      if ((flags_ & MethodFlags::PierceActors) == 0) return;
    }
    cell = next;
  }
}

int CShootAttack::SelectTargets(IGameObj* user, IGameObj* target) {
  targets_.clear();
  CActor* actor = AsActor(user);
  if (actor == nullptr || map_ == nullptr) return 0;
  std::array<int, 3> directions{};
  const int count = ExaminedDirections(*actor, target, directions);
  const int reach = ShotReach(*actor);
  // A single line is the main one; of three it is the middle.
  for (int i = 0; i < count; ++i) WalkShotLine(*actor, directions[static_cast<size_t>(i)], reach, count == 1 || i == 1);
  return static_cast<int>(targets_.size());
}

// Does the whole computation for the use, not just a check. With no target the records stay empty
// and the shot is still allowed.
bool CShootAttack::CanExecute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return false;
  targetCount_ = SelectTargets(user_, target_);
  InitTargetRecords(targetCount_);
  strikeTotalDamage_ = 0;

  const float normalLength = CEffect::GetDuration(hitEffects_[0].look.effectId);
  const float criticalLength = CEffect::GetDuration(hitEffects_[1].look.effectId);
  const float motionLength = user->GetAnimDuration(attackAnim_ + (user->facing_ & 7));
  // The clamp keeps a negative count from turning into a huge size.
  swings_.assign(static_cast<size_t>(std::max(swingCount_, 0)), SwingRecord{});
  // Being sealed cuts a user outside the player's side to one hit per swing.
  const int hits = !user->IsPlayerSide() && user->HasCondition(eConditionType::Sealed) ? 1 : hitsPerSwing_;

  float swingStart = 0.0f;
  for (SwingRecord& swing : swings_) {
    swing.startTime = swingStart;
    float offset = 0.0f;   // m: the next hit's time within the swing
    float longest = 0.0f;  // o: the longest hit effect of the swing
    for (int k = 0; k < hits; ++k) {
      bool anyHit = false;
      for (StrikeTargetRecord& record : targetRecords_) {
        // Record times count from the first swing's start, so later swings play after earlier ones.
        const float time = swingStart + offset;
        DamageResult result = DamageResult::Initial(false, false, GetSkillId(), time);
        bool critical = false;
        bool hit = false;
        if (record.target->GetGameObjType() == eGameObjType::Actor) {
          result = ComputeMethodHit(user, record.target, *this, k == 0, kNoSwingSlot, false, time, &critical);
          hit = result.hit != 0;
          if (hit) {
            ++record.hitCount;
            record.totalDamage += result.damage;
            strikeTotalDamage_ += result.damage;
          }
        } else {
          // A landform is always hit; whether it takes the blow is settled when the shot plays.
          hit = true;
          result.hit = 1;
          result.target = record.target;
        }
        if (hit) {
          anyHit = true;
          swing.anyHit = true;
          // Negative means nothing has landed yet, which keeps a first hit at time 0 distinct.
          if (record.firstHitTime < 0.0f) record.firstHitTime = time;
        }
        const bool shownCritical = hit && critical;
        longest = std::max(longest, shownCritical ? criticalLength : normalLength);
        // Pushed in step with criticalShakes below; ExecuteAnimated pairs the two lists by index.
        record.results.push_back(result);
        // A shot's critical hit shakes nothing; 1 marks it critical.
        record.criticalShakes.push_back(shownCritical ? 1 : 0);
      }
      // A hit that misses every target leaves no gap. With three hits of which the second misses
      // all, the times are 0, 0.08 and 0.08.
      if (anyHit) offset += kHitGap;
    }
    swing.endTime = swingStart + offset;
    // Taking one gap back off offset gives the time of the last landed hit. With two landed hits,
    // a motion of 0.5 and a longest effect of 0.6, that is 0.16 - 0.08 + 0.6 = 0.68, so the next
    // swing starts 0.58 after this one.
    swingStart += std::max(motionLength, offset - kHitGap + longest) - kSwingOverlap;
  }
  return true;
}

std::vector<const CCell*> CShootAttack::ProjectilePath(const CActor& user, int direction) const {
  std::vector<const CCell*> path;
  if (map_ == nullptr) return path;
  const CCell* cell = map_->GetCellAt(user.GetPoints());
  if (cell == nullptr) return path;
  path.push_back(cell);
  const bool ignoreWalls = (flags_ & MethodFlags::IgnoreWalls) != 0;
  // One step short of the reach, because PushProjectile flies on to the cell after the last seen
  // one. A reach of 10 gives at most ten cells here, the user's included.
  const int steps = ShotReach(user) - 1;
  for (int k = 0; k < steps; ++k) {
    const CCell* next = cell->GetNeighbour(direction);
    if (next == nullptr || (!ignoreWalls && !map_->CanReachNeighbour(cell, next))) break;
    const ILandformImpl* kind = ShotLandformKindOn(next);
    if (kind != nullptr && kind->IsBreakable()) break;
    const IGameObj* standing = next->GetObj(eGameObjType::Actor);
    if (standing != &user && AsActor(standing) != nullptr && AsActor(standing)->IsAlive()) break;
    path.push_back(next);
    cell = next;
  }
  return path;
}

float CShootAttack::PushProjectile(int direction, float start) {
  const CActor* user = AsActor(user_);
  if (user == nullptr || map_ == nullptr || sequence_ == nullptr) return 0.0f;
  const int d = direction & 7;
  const std::vector<const CCell*> path = ProjectilePath(*user, d);
  int firstSeen = -1;
  int lastSeen = -1;
  // Only the seen stretch is flown: with cells 3 to 6 of the path seen, the flight starts from
  // cell 2 and ends one past cell 6. Returning 0 makes the line's hits play without a flight time.
  if (!FindSeenSpan(*map_, path, firstSeen, lastSeen)) return 0.0f;
  // The projectile comes in from the cell before the first seen one.
  const CCell* first = path[static_cast<size_t>(std::max(firstSeen - 1, 0))];
  const CCell* last = path[static_cast<size_t>(lastSeen)];
  const int dx = DirectionStepX[d];
  const int dy = DirectionStepY[d];
  // A smaller y is higher on the screen: for a large user with no extra height, 15 - 25 = -10 puts
  // it ten pixels above the cell's top.
  const float lift = static_cast<float>(projectileHeight_) + kShotLift - (user->scaling_.x > 1.0f ? kShotLargeUserLift : 0.0f);
  // From half a cell past the first cell's centre to the centre of the cell beyond the last seen one.
  const FloatPoint from{static_cast<float>(dx + 2 * first->GetColumn()) * kShotHalfCell + kShotHalfCell,
                        static_cast<float>(dy + 2 * first->GetRow()) * kShotHalfCell + lift};
  // Flying toward larger x from column 4 to a last seen column 6, from.x is the far edge of column
  // 4 and to.x the centre of column 7.
  const FloatPoint to{static_cast<float>((dx + last->GetColumn()) * CellPixels) + kShotHalfCell,
                      static_cast<float>((dy + last->GetRow()) * CellPixels) + lift};
  const float arrival = FlightArrival(from, to, start, kShotSecondsPerUnit);
  ProjectileLook look;
  look.effect = projectileEffect_;
  look.rotation = kShotRotation[d];
  look.drawLayer = kShotProjectileLayer;
  PushFlyingProjectile(*sequence_, look, from, to, start, arrival);
  flights_.push_back({d, from, to, start, arrival});
  return arrival;
}

// Asking has an effect, since TakePlayerStrike lets the landform deal with the strike itself. Call
// it once per record, not per hit, and only with a landform, as the cast is unchecked.
bool CShootAttack::LandformTakesBlows(IGameObj* obj) {
  auto* landform = static_cast<CLandform*>(obj);
  if (landform->TakePlayerStrike(user_)) return false;
  return landform->GetImpl() != nullptr && landform->GetImpl()->IsBreakable();
}

void CShootAttack::ExecuteAnimated() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  flights_.clear();
  TurnToward(user_, target_);
  // Indexed by direction, not by line number, because a target's line is found again from its
  // position. Lines without a seen projectile stay at 0.
  std::array<float, 8> arrival{};
  std::array<int, 3> directions{};
  const int lines = ExaminedDirections(*user, target_, directions);
  for (int i = 0; i < lines; ++i) {
    const int d = directions[static_cast<size_t>(i)];
    arrival[static_cast<size_t>(d)] = PushProjectile(d, kProjectileStart);
  }
  // With nothing to hit, one motion plays and the after-attack step is skipped, as in the
  // immediate form.
  if (targetCount_ == 0) {
    PushAttackMotion(user, false, attackAnim_, swingSe_, true, 0.0f);
    PushFrontCellEffects(kProjectileStart);
    return;
  }
  PushFrontCellEffects(kProjectileStart);
  const bool multi = GetTotalHitCount() > 1;
  float latest = 0.0f;
  for (const StrikeTargetRecord& record : targetRecords_) {
    if (record.results.empty()) continue;
    IGameObj* target = record.target;
    CActor* actor = AsActor(target);
    const size_t line = static_cast<size_t>(CDungeonMap::GetDirection(user->GetPoints(), target->GetPoints()) & 7);
    const float flight = arrival[line];
    // A target that was missed throughout has a negative first hit time; the clamp moves its
    // reactions to the projectile's arrival.
    const float firstHit = flight + std::max(record.firstHitTime, 0.0f);
    PushNotifyPlayerStruck(target, firstHit);
    if (CDungeonMap::IsAdjacent(target->GetPoints(), user->GetPoints())) PushTurnToward(target, user_, firstHit);
    if (actor != nullptr && record.hitCount > 0 && record.visible && record.totalDamage > 0) {
      PushHurtReaction(actor, firstHit);
    }
    // Settled once before the loop, so that the landform is asked a single time however many blows
    // follow.
    const bool landformTakes = actor == nullptr && LandformTakesBlows(target);
    for (size_t i = 0; i < record.results.size(); ++i) {
      const DamageResult& result = record.results[i];
      // A flight arriving at 0.5 with a result delayed by 0.08 lands at 0.58.
      const float t = flight + result.delay;
      latest = std::max(latest, t);
      if (actor != nullptr) {
        if (record.visible) {
          if (result.hit != 0) {
            PushHitEffect(target, record.criticalShakes[i] != 0, t, kShotHitBlend);
          } else {
            PushMissSound(t);
          }
        }
        // Queued for misses and unseen targets too; visibility decides only effects and sounds.
        PushApplyHitResult(target, result, t);
        if (result.hit != 0) PutHitMessage(user_, target, result, multi, t);
      } else if (landformTakes) {
        if (record.visible) PushHitEffect(target, false, t, kShotHitBlend);
        PushCall(MakeDelegator(static_cast<CLandform*>(target), &CLandform::TakeHit, user_), t);
      }
    }
  }
  // The motions keep the swings' own times; flight time delays the hits, not the shooter.
  for (const SwingRecord& swing : swings_) {
    PushAttackMotion(user, false, attackAnim_, swingSe_, swing.anyHit, swing.startTime);
  }
  if (multi) {
    PutMultiHitMessages(latest);
    PutAverageDamageMessage(latest);
  }
  // Placed at the latest result of any target, misses included, so that it does not come before
  // the blows.
  PushAfterAttack(latest);
}

// Goes through the records in the same order as the animated form, with neither flight nor delays.
void CShootAttack::ExecuteImmediate() {
  TurnToward(user_, target_);
  // The front cell changes whether or not the shot is seen (as the strike's does).
  ApplyFrontCellEffects();
  if (targetCount_ == 0) return;
  const bool multi = GetTotalHitCount() > 1;
  for (const StrikeTargetRecord& record : targetRecords_) {
    if (record.results.empty()) continue;
    IGameObj* target = record.target;
    NotifyPlayerStruck(target);
    if (CDungeonMap::IsAdjacent(target->GetPoints(), user_->GetPoints())) TurnToward(target, user_);
    if (AsActor(target) == nullptr) {
      if (LandformTakesBlows(target)) {
        // One blow per computed result, as many as the animated form queues.
        for (size_t i = 0; i < record.results.size(); ++i) static_cast<CLandform*>(target)->TakeHit(user_);
      }
      continue;
    }
    for (const DamageResult& result : record.results) {
      // Misses are handed over as well; only the message depends on a hit.
      ApplyHitResult(target, result);
      if (result.hit != 0) PutHitMessage(user_, target, result, multi, 0.0f);
    }
  }
  if (multi) {
    PutMultiHitMessages(0.0f);
    PutAverageDamageMessage(0.0f);
  }
  ApplyAfterAttack();
}
