/*
 * Traces a barrage's lines across the map, gathers the actors on them and applies the damage,
 * either queued with flying projectiles or at once when the attack is not shown. The attack
 * classes at the end are thin shells: each passes its BarrageKind to a temporary
 * GeneralBarrageShot or to IsGeneralBarrageSeen. Execute rebuilds the method's targets and, for
 * the kinds that stop at actors, its range byte before choosing between the two paths. CanExecute
 * should run first, since it turns the user and the lines start from the user's facing. The
 * helpers in the middle are shared with other barrage attacks.
 */
#include "game/attack/generalbarrage.h"

#include <algorithm>
#include <cmath>
#include <memory>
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
#include "game/attack/barragecommon.h"
#include "game/battle/battlecontext.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/dungeontypes.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttable.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/landform.h"
#include "game/item/orbdata.h"
#include "game/item/orbeffects.h"
#include "game/sound/soundenums.h"
#include "game/state/textformat.h"

namespace {

using Orrin::Primitive::QzPoint;
namespace T = GeneralBarrageTiming;

constexpr int kBarrageShotLayer = 2;
constexpr float kBarrageShotScale = 1.5f;
// Added to the y of both ends of a flight, so it shifts the drawn path without changing its length
// or its duration.
constexpr float kBarrageShotLift = 15.0f;

// The kind decides the directions, the range formula, whether actors and walls end a line, and
// whether one target or all of them are struck.
enum class BarrageKind { Straight, Spread, Around, Penetrate };

struct BarrageLine {
  int direction = 0;
  // The cell where TraceLine ended the line. A stopping shot is drawn up to it; a penetrating one
  // ignores it and is drawn over its full range.
  CCell* end = nullptr;
  // Starts as the launch time and moves later only when a projectile is drawn, so an unseen line
  // never delays the hits.
  float arrive = 0.0f;
};

// The lines' directions: the facing, the facing and its two neighbours, or all eight.
std::vector<int> BarrageDirections(BarrageKind kind, int facing) {
  switch (kind) {
    // Adding 7 and masking steps one direction back without going negative: facing 0 gives 7, 0, 1
    // and facing 7 gives 6, 7, 0.
    case BarrageKind::Spread: return {(facing + 7) & 7, facing & 7, (facing + 1) & 7};
    case BarrageKind::Around: return {0, 1, 2, 3, 4, 5, 6, 7};
    default: return {facing & 7};
  }
}

// The range with a CannonShot orb of value v: the base range plus a share of v.
int BarrageCannonRange(BarrageKind kind, uint32_t v) {
  switch (kind) {
    // The cap on v keeps each result inside the signed range byte: at most 110 here, 105 for the
    // spread and 102 for the around. An orb of 30 gives 40, 20 and 12. With no orb v is 0, which
    // leaves the base ranges 10, 5 and 2; these match the constructors below and must change
    // together with them.
    case BarrageKind::Straight: return 10 + static_cast<int>(std::min<uint32_t>(v, 100));
    case BarrageKind::Spread: return 5 + static_cast<int>(std::min<uint32_t>(v, 200) / 2);
    case BarrageKind::Around: return 2 + static_cast<int>(std::min<uint32_t>(v, 300) / 3);
    default: return 0;
  }
}

// A cell without a landform, or with one that has no implementation object, lets shots through.
bool BarrageStopsShots(const CCell* cell) {
  const auto* landform = static_cast<const CLandform*>(cell->GetObj(eGameObjType::Landform));
  return landform != nullptr && landform->GetImpl() != nullptr && !landform->GetImpl()->IsBarragePassable();
}

bool BarrageHoldsLivingActor(const CCell* cell) {
  const CActor* actor = AsActor(cell->GetObj(eGameObjType::Actor));
  return actor != nullptr && actor->IsAlive();
}

// One use of a general barrage: the shot of Execute and the test of IsVisible.
class GeneralBarrageShot {
 public:
  // Keeps a reference to the method, and lines_ is filled but never emptied, so build a new object
  // for every Execute.
  GeneralBarrageShot(CAttackMethod& method, BarrageKind kind) : method_(method), kind_(kind) {}

  void Execute();

 private:
  bool Penetrates() const { return kind_ == BarrageKind::Penetrate; }
  // The cells a projectile of the line crosses, the user's first.
  std::vector<const CCell*> PathOf(const BarrageLine& line, int range) const;
  // A projectile along the seen part of the line; false when none of it is seen.
  bool PushProjectile(BarrageLine& line, int range, float t0);
  void ApplyUnseen(const std::string& opening, bool several);
  // The struck actor's steps at its hit time; the damage, or -1 for a miss.
  int PushHit(CActor* target, float hit, float turnAt, bool several);

  CAttackMethod& method_;
  BarrageKind kind_;
  CActor* user_ = nullptr;
  CDungeonMap* map_ = nullptr;
  std::vector<BarrageLine> lines_;
};

std::vector<const CCell*> GeneralBarrageShot::PathOf(const BarrageLine& line, int range) const {
  // Every line ends within its range; the cap guards the walk all the same.
  return BarragePathCells(map_->GetCellAt(user_->GetPoints()), line.direction, Penetrates() ? nullptr : line.end,
                          std::max(range, 0));
}

// The flight covers just the span the viewer sees. It starts from the cell before the first seen
// one, so the shot enters the view instead of popping up inside it. With cells 2 to 4 of the path
// seen, it leaves cell 1, moved half a cell forward, and ends at cell 4, or half a cell past it
// when the line goes on out of sight.
bool GeneralBarrageShot::PushProjectile(BarrageLine& line, int range, float t0) {
  const std::vector<const CCell*> path = PathOf(line, range);
  int firstSeen = -1;
  int lastSeen = -1;
  if (!FindSeenSpan(*map_, path, firstSeen, lastSeen)) return false;
  const CCell* first = path[static_cast<size_t>(firstSeen == 0 ? 0 : firstSeen - 1)];
  const CCell* last = path[static_cast<size_t>(lastSeen)];
  const float dx = static_cast<float>(DirectionStepX[line.direction]) * kBarrageHalfCell;
  const float dy = static_cast<float>(DirectionStepY[line.direction]) * kBarrageHalfCell;
  auto pointOf = [this](const CCell* cell) {
    return FloatPoint{static_cast<float>(cell->GetColumn() * CellPixels) + user_->pixelOffset_.x,
                      static_cast<float>(cell->GetRow() * CellPixels) + kBarrageShotLift};
  };
  FloatPoint from = pointOf(first);
  from.x += dx;
  from.y += dy;
  FloatPoint to = pointOf(last);
  // A shot whose end is out of sight leaves the seen area.
  if (!Penetrates() && last != line.end) {
    to.x += dx;
    to.y += dy;
  }
  // Measured over the drawn part alone, so the arrival does not include the hidden stretches of
  // the line.
  line.arrive = FlightArrival(from, to, t0, kBarrageSecondsPerUnit);
  ProjectileLook look;
  look.effect = static_cast<int>(eEffectType::Danmaku);
  look.rotation = static_cast<float>(line.direction) * std::numbers::pi_v<float> / 4.0f;
  look.scale = kBarrageShotScale;
  look.drawLayer = kBarrageShotLayer;
  // The result is ignored on purpose of timing: if no effect could be created, the arrival still
  // stands and the hits keep their times.
  PushFlyingProjectile(*method_.sequence_, look, from, to, t0, line.arrive);
  return true;
}

void GeneralBarrageShot::ApplyUnseen(const std::string& opening, bool several) {
  CAttackMethod::AddLogMessage(opening, 0);
  int64_t total = 0;
  int count = 0;
  // Goes through the targets in the order the lines were traced. The turn comes before the damage,
  // as in the shown path, and is made only by actors next to the user.
  for (IGameObj* obj : method_.targets_) {
    CActor* target = AsActor(obj);
    if (target == nullptr) continue;
    if (CDungeonMap::IsAdjacent(target->GetPoints(), user_->GetPoints())) method_.TurnToward(target, user_);
    const int damage = ApplyMethodDamageNow(user_, target, &method_, several, true);
    if (damage > 0) {
      total += damage;
      ++count;
    }
    // The straight shot strikes one actor, so the loop ends after the first valid target even if
    // that was a miss.
    if (kind_ == BarrageKind::Straight) break;
  }
  // Misses and zero damage count neither in the sum nor in the divisor, and the division drops the
  // fraction: hits of 50 and 25 with one miss report 37. With two targets and one miss the line
  // still appears, showing the single hit's damage.
  if (kind_ != BarrageKind::Straight && method_.targets_.size() > 1 && count > 0) {
    CAttackMethod::AddLogMessage(FormatConstText(kBarrageAverageKey, {total / count}), 0);
  }
}

int GeneralBarrageShot::PushHit(CActor* target, float hit, float turnAt, bool several) {
  CCommandController& sequence = *method_.sequence_;
  if (CDungeonMap::IsAdjacent(target->GetPoints(), user_->GetPoints())) method_.PushTurnToward(target, user_, turnAt);
  method_.PushNotifyPlayerStruck(target, turnAt);
  // The damage is requested whether or not the target is seen; only the reactions below depend on
  // sight. The value comes back at once, although the blow is shown at the hit time, which lets
  // the caller add up the average while it is still queueing.
  const int damage = sequence.PushMethodDamage(user_, target, &method_, hit, several, true);
  if (damage <= 0 || !map_->IsVisible(target->GetPoints(), target)) return damage;
  method_.PushHurtReaction(target, hit);
  sequence.Emplace<CCmdIdleAnim>(target, hit + T::kStandAfterHit, true);
  method_.PushHitFlash(target, HitFlashLook{}, hit);  // a blow's plain hit
  sequence.Emplace<CCmdPlaySE>(T::kHitSe, hit);
  return damage;
}

void GeneralBarrageShot::Execute() {
  user_ = AsActor(method_.user_);
  map_ = method_.map_;
  // Cleared before the null check, so a failed use leaves no targets from an earlier one.
  method_.targets_.clear();
  if (user_ == nullptr || map_ == nullptr) return;

  // The shot's lines: a CannonShot orb lengthens all but the penetrating
  // one and lets them pass walls; the range byte keeps the new range.
  int range = method_.range_;
  bool throughWalls = true;
  if (!Penetrates()) {
    const uint32_t cannon = GetEquippedOrbValue(OrbId(eOrbType::CannonShot), user_);
    range = BarrageCannonRange(kind_, cannon);
    // Written even without an orb, which brings the byte back to the base range once the orb is
    // gone. Tracing then uses the value read back, so the stored range and the traced one agree.
    method_.range_ = static_cast<int8_t>(std::min(range, 127));
    range = method_.range_;
    throughWalls = cannon != 0;
  }
  std::vector<CActor*> traced;
  for (int direction : BarrageDirections(kind_, user_->facing_)) {
    BarrageLine line;
    line.direction = direction;
    // The whole of traced is appended after each direction, which relies on TraceLine starting the
    // list afresh for every line.
    line.end = map_->TraceLine(traced, user_->GetPoints(), direction, range, throughWalls, true, Penetrates());
    lines_.push_back(line);
    method_.targets_.insert(method_.targets_.end(), traced.begin(), traced.end());
  }
  const size_t targets = method_.targets_.size();
  // The straight shot is never treated as an attack on several targets, because just the first of
  // its targets is struck.
  const bool several = kind_ != BarrageKind::Straight && targets > 1;
  const std::string opening = FormatConstText(kBarrageOpeningKey, {user_->GetLogName()});
  if (!method_.shown_ || method_.sequence_ == nullptr) {
    ApplyUnseen(opening, several);
    return;
  }

  CCommandController& sequence = *method_.sequence_;
  float t0 = 0.0f;
  // An unseen shooter gets no motion and no voice, and t0 stays 0, so the shot leaves without the
  // 0.15 second wait.
  if (map_->IsVisible(user_->GetPoints(), user_)) {
    const int anim = user_->category_ == eActorCategory::Player ? T::kPlayerShotAnim : T::kShotAnim;
    sequence.Emplace<CCmdCallFunction>(MakeDelegator(user_, &CActor::SetEquipmentShown, false), 0.0f);
    sequence.Emplace<CCmdAttackAnim>(user_, anim, false, 0.0f);
    // The facing is added to the base index to reach that direction's animation: facing 3 gives
    // 11, or 28 for a player. Its length sets when the user stands again and the equipment hidden
    // at time 0 returns.
    const float motion = user_->GetAnimDuration(anim + user_->facing_);
    sequence.Emplace<CCmdIdleAnim>(user_, motion, true);
    sequence.Emplace<CCmdCallFunction>(MakeDelegator(user_, &CActor::SetEquipmentShown, true), motion);
    sequence.Emplace<CCmdSystemVoice>(user_, static_cast<int>(eVoiceGroup::Barrage), 0.0f);
    t0 = T::kSeenShooterStart;
  }
  method_.PushLogMessage(opening, 0, t0);
  sequence.Emplace<CCmdPlaySE>(T::kShotSe, t0);

  // Becomes the arrival of the last drawn projectile. If none is drawn it stays at t0 and the hits
  // below fall no later than that.
  float latest = t0;
  bool straightDrawn = false;
  for (BarrageLine& line : lines_) {
    line.arrive = t0;
    if (PushProjectile(line, range, t0)) {
      latest = std::max(latest, line.arrive);
      straightDrawn = true;
    }
  }

  int64_t total = 0;
  int count = 0;
  if (kind_ == BarrageKind::Straight) {
    if (targets > 0) {
      // The straight kind has exactly one line, so the front entry is its projectile. The target
      // turns at the moment of the hit here, while targets of the other kinds turn at launch.
      const float hit = straightDrawn ? lines_.front().arrive : t0;
      PushHit(AsActor(method_.targets_.front()), hit, hit, false);
    }
    return;
  }
  FloatPoint from;
  user_->CellToPixel(from, user_->GetPoints());
  for (IGameObj* obj : method_.targets_) {
    CActor* target = AsActor(obj);
    if (target == nullptr) continue;
    FloatPoint at;
    target->CellToPixel(at, target->GetPoints());
    // Each target is hit when a shot from the user's cell would reach it, less the small lead. The
    // limit keeps a target beyond the seen area from being hit after the last drawn projectile is
    // gone.
    const float hit = std::min(latest, FlightArrival(from, at, t0, kBarrageSecondsPerUnit) - T::kHitLead);
    const int damage = PushHit(target, hit, t0, several);
    if (damage > 0) {
      total += damage;
      ++count;
    }
  }
  if (targets > 1 && count > 0) {
    // Queued at the latest arrival, which no hit exceeds, so the average never appears before the
    // damage it sums up.
    method_.PushLogMessage(FormatConstText(kBarrageAverageKey, {total / count}), 0, latest);
  }
}

// Whether any part of the shot can be seen: the user's cell, or a cell that
// one of its lines enters.
bool IsGeneralBarrageSeen(const CAttackMethod& method, BarrageKind kind) {
  const bool penetrates = kind == BarrageKind::Penetrate;
  const CActor* user = AsActor(method.user_);
  const CDungeonMap* map = method.map_;
  if (user == nullptr || map == nullptr) return false;
  if (map->IsVisible(user->GetPoints(), user)) return true;
  const CCell* start = map->GetCellAt(user->GetPoints());
  if (start == nullptr) return false;
  // Here the orb matters only for passing walls. The length comes from the range byte as it
  // stands, because this test must not change the method.
  const bool cannon = user->FindEquipOrb(OrbId(eOrbType::CannonShot));
  for (int direction : BarrageDirections(kind, user->facing_)) {
    const CCell* cell = start;
    for (int step = 0; step < method.range_; ++step) {
      const CCell* next = cell->GetNeighbour(direction);
      if (next == nullptr) break;
      if (!penetrates && !cannon && !map->CanReachNeighbour(cell, next)) break;
      cell = next;
      // Sight is tested before the stops, so the cell holding the actor or landform that ends the
      // line still counts as entered.
      if (map->IsVisible(cell->GetPoint(), nullptr)) return true;
      // Dead actors do not end the line, and a penetrating shot goes on through living ones; a
      // blocking landform ends every kind.
      if (!penetrates && BarrageHoldsLivingActor(cell)) break;
      if (BarrageStopsShots(cell)) break;
    }
  }
  return false;
}

constexpr int8_t kGeneralBarrageWeight = 10;

void SetUpGeneralBarrage(CAttackMethod& method, int8_t range, float power) {
  SetUpBarrageMethod(method, range, power, kGeneralBarrageWeight);
}

// The user turns toward its target, if it has one.
bool TurnToBarrageTarget(CAttackMethod& method) {
  // Without a target the user keeps its facing and the attack can still be used, firing that way.
  if (method.target_ != nullptr) method.TurnToward(method.user_, method.target_);
  return true;
}

}  // namespace

// ---- shared with the barrage attacks (barragecommon.h) ----

void SetUpBarrageMethod(CAttackMethod& method, int8_t range, float power, int8_t weight) {
  method.attackKind_ = static_cast<int8_t>(eAttackType::Barrage);
  method.damageFormula_ = static_cast<int8_t>(eDamageFormula::Skill);
  method.reachShape_ = eReachShape::Line;
  method.range_ = range;
  method.power_ = power;
  method.weight_ = weight;
}

// Returns the start cell and up to `steps` cells after it, ending early at the map's edge or once
// `end` has been added. Three steps give at most four cells. A null end leaves the step count as
// the limit, and a null start gives an empty path.
std::vector<const CCell*> BarragePathCells(const CCell* start, int direction, const CCell* end, int steps) {
  std::vector<const CCell*> path;
  if (start == nullptr) return path;
  path.push_back(start);
  const CCell* cell = start;
  for (int i = 0; i < steps && cell != end; ++i) {
    cell = cell->GetNeighbour(direction & 7);
    if (cell == nullptr) break;
    path.push_back(cell);
  }
  return path;
}

float BarrageDistance(const FloatPoint& a, const FloatPoint& b) { return std::hypot(b.x - a.x, b.y - a.y); }

// The result is a point in time, not a duration: 200 units at 0.001 seconds each, started at 0.15,
// arrive at 0.35. Pass a start of 0 to get the bare flight time.
float FlightArrival(const FloatPoint& from, const FloatPoint& to, float start, float secondsPerUnit) {
  return BarrageDistance(from, to) * secondsPerUnit + start;
}

// Returns null, with nothing queued, when the object manager is missing or the effect cannot be
// created. The look and position are set before queueing, and playing and moving share one
// interval, so the effect's run ends as it reaches its goal.
CEffect* PushFlyingProjectile(CCommandController& sequence, const ProjectileLook& look, const FloatPoint& from,
                              const FloatPoint& to, float start, float arrival) {
  CGameObjManager* objects = CGameObjManager::FindInstance();
  CEffect* projectile = objects != nullptr ? objects->CreateEffect(look.effect) : nullptr;
  if (projectile == nullptr) return nullptr;
  projectile->rotation_ = look.rotation;
  projectile->scaling_ = {look.scale, look.scale};
  projectile->alpha_ = look.alpha;
  projectile->drawLayer_ = look.drawLayer;
  projectile->pixelPos_ = from;
  sequence.Emplace<CCmdPlayEffect>(projectile, false, start, arrival);
  sequence.Emplace<CCmdMoveLocation>(projectile, from, to, start, arrival, kBarrageEaseLinear);
  return projectile;
}

// Gives the first and last seen index, not an unbroken run: with cells 1 and 4 seen and 2 and 3
// hidden the span is 1 to 4. Both are -1 when nothing is seen.
bool FindSeenSpan(const CDungeonMap& map, const std::vector<const CCell*>& path, int& first, int& last) {
  first = -1;
  last = -1;
  for (int i = 0; i < static_cast<int>(path.size()); ++i) {
    if (!map.IsVisible(path[static_cast<size_t>(i)]->GetPoint(), nullptr)) continue;
    if (first < 0) first = i;
    last = i;
  }
  return first >= 0;
}

CGeneralBarrage::CGeneralBarrage() { SetUpGeneralBarrage(*this, 10, 1.0f); }
bool CGeneralBarrage::CanExecute() { return TurnToBarrageTarget(*this); }
void CGeneralBarrage::Execute() { GeneralBarrageShot(*this, BarrageKind::Straight).Execute(); }
bool CGeneralBarrage::IsVisible() const { return IsGeneralBarrageSeen(*this, BarrageKind::Straight); }

CGeneralSpreadBarrage::CGeneralSpreadBarrage() { SetUpGeneralBarrage(*this, 5, 1.0f); }
bool CGeneralSpreadBarrage::CanExecute() { return TurnToBarrageTarget(*this); }
void CGeneralSpreadBarrage::Execute() { GeneralBarrageShot(*this, BarrageKind::Spread).Execute(); }
bool CGeneralSpreadBarrage::IsVisible() const { return IsGeneralBarrageSeen(*this, BarrageKind::Spread); }

CGeneralAroundBarrage::CGeneralAroundBarrage() { SetUpGeneralBarrage(*this, 2, 0.75f); }
bool CGeneralAroundBarrage::CanExecute() { return TurnToBarrageTarget(*this); }
void CGeneralAroundBarrage::Execute() { GeneralBarrageShot(*this, BarrageKind::Around).Execute(); }
bool CGeneralAroundBarrage::IsVisible() const { return IsGeneralBarrageSeen(*this, BarrageKind::Around); }

// Range 3 is the real reach here, since Execute does not recompute the range for this kind.
CGeneralPenetrateBarrage::CGeneralPenetrateBarrage() { SetUpGeneralBarrage(*this, 3, 1.0f); }
bool CGeneralPenetrateBarrage::CanExecute() { return TurnToBarrageTarget(*this); }
void CGeneralPenetrateBarrage::Execute() { GeneralBarrageShot(*this, BarrageKind::Penetrate).Execute(); }
bool CGeneralPenetrateBarrage::IsVisible() const { return IsGeneralBarrageSeen(*this, BarrageKind::Penetrate); }
