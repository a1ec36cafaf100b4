// Sulvarde's straight and spread pillars and the pieces her other pillar
// skills share: the thrower's pose, the pillar's flight over the seen part
// of its line, the hit's look and the average line.
#include <algorithm>
#include <array>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "game/action/damagesequences.h"
#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/actor/actorparams.h"
#include "game/actor/chars/charsteps.h"
#include "game/actor/chars/sulvarde.h"
#include "game/attack/barragecommon.h"
#include "game/attack/strikeorbs.h"
#include "game/command/cmdactor.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttypes.h"
#include "game/dungeon/landform.h"
#include "game/dungeon/messagelog.h"
#include "game/item/orbdata.h"
#include "game/item/orbeffects.h"
#include "game/sound/setypes.h"
#include "game/sound/soundenums.h"
#include "game/state/textformat.h"

namespace {

using QzPoint = Orrin::Primitive::QzPoint;

// Throws pillars that stop at the first actor on their line, one straight ahead or three fanned
// around the facing, and holds the pillarsteps helpers that other pillar skills call too.
// CanExecute just turns the user; Execute stores the range, traces into targets_, then either
// applies damage at once or pushes pose, flight and hits as timed commands. Times run in a chain:
// the pose gives the start, the flight gives the arrival, and the hits are placed by these.
// CanTarget and IsVisible repeat the line rules without changing the method.
constexpr float kPillarQuarterTurn = std::numbers::pi_v<float> / 4.0f;
// Added to y at both ends of a flight, so the path is shifted without being tilted.
constexpr float kLinePillarLift = 15.0f;
constexpr FloatPoint kLinePillarCentre{0.7f, 0.5f};
constexpr float kArrivalLead = 0.03f;  // a spread target is struck just before its pillar ends
constexpr int kSpreadLines = 3;

// The live actor on the cell, if any.
const CActor* LiveActorOn(const CCell& cell) {
  // A dead actor still on the cell does not count, so it does not end the line.
  const CActor* actor = AsActor(cell.GetObj(eGameObjType::Actor));
  return actor != nullptr && actor->IsAlive() ? actor : nullptr;
}

// A cell without a landform, or whose landform has no implementation, lets the pillar through.
bool StopsPillar(const CCell& cell) {
  const auto* landform = static_cast<const CLandform*>(cell.GetObj(eGameObjType::Landform));
  return landform != nullptr && landform->GetImpl() != nullptr && !landform->GetImpl()->IsBarragePassable();
}

// Whether the pillar line from the user's cell along the direction passes a
// cell the player sees before anything stops it.
bool LineIsSeen(const CDungeonMap& map, const CActor& user, int direction, int range) {
  const bool passWalls = user.FindEquipOrb(static_cast<int>(eOrbType::CannonShot));
  const CCell* cell = map.GetCellAt(user.GetPoints());
  for (int step = 0; cell != nullptr && step < range; ++step) {
    const CCell* next = cell->GetNeighbour(direction);
    // The floor's edge ends the line with nothing seen.
    if (next == nullptr) return false;
    // The orb lifts just this test; actors and landforms below still end the line.
    if (!passWalls && !map.CanReachNeighbour(cell, next)) return false;
    // Seen is tested before stopped: a visible cell whose actor or landform ends the line still
    // shows the pillar arriving there.
    if (map.IsVisible(next->GetPoint(), nullptr)) return true;
    if (LiveActorOn(*next) != nullptr || StopsPillar(*next)) return false;
    cell = next;
  }
  return false;
}

// The pillar line: its first actor (if any) joins the method's targets; the end cell.
CCell* TracePillarLine(CAttackMethod& method, const CActor& user, int direction, int range, bool passWalls) {
  std::vector<CActor*> found;
  CCell* end = method.map_->TraceLine(found, user.GetPoints(), direction, range, passWalls, true, false);
  // Just the first actor found is struck. It is appended, not assigned, so a spread can gather
  // from three traces; the caller must clear targets_ beforehand.
  if (!found.empty()) method.targets_.push_back(found.front());
  return end;
}

// The range of a use: the base and the CannonShot orbs' value; walls pass with any.
int8_t PillarRange(const CActor& user, int8_t base) {
  // The two clamps keep the sum inside int8_t: base 5 with an orb value of 300 gives 5 + 127 =
  // 132, then 127. Without the second clamp the cast would turn 132 into a negative range.
  const uint32_t orbs = std::min<uint32_t>(pillarsteps::CannonShotOf(user), 127);
  return static_cast<int8_t>(std::min<int>(base + static_cast<int>(orbs), 127));
}

// Stores the range of this use.
int8_t SetPillarRange(CAttackMethod& method, const CActor& user, int8_t base) {
  // IsVisible and CanTarget call PillarRange directly, so asking about a throw leaves range_
  // alone.
  method.range_ = PillarRange(user, base);
  return method.range_;
}

}  // namespace

namespace pillarsteps {

// A Friend fails this test, so friends share the pose, the opening cue and the rank-based pillar
// count with the foes.
bool ThrownByPlayer(const CActor& user) { return user.category_ == eActorCategory::Player; }

// The step is pi / 4, an eighth of a circle, one per direction. The mask wraps sums past 7:
// direction 3 plus 6 is 9, taken as 1, which gives pi / 4.
float Rotation(int direction) { return static_cast<float>(direction & 7) * kPillarQuarterTurn; }

// Serves as a number for added range and extra pillars, and as a yes or no for passing walls,
// where nonzero means yes.
uint32_t CannonShotOf(const CActor& user) { return GetEquippedOrbValue(OrbType(eOrbType::CannonShot), &user); }

std::string ThrowLine(const CActor& user) { return FormatConstText(kBarrageOpeningKey, {user.GetLogName()}); }

// Callers take the returned time as the start of the log line, the sound and the flight.
float PushShooterPose(CAttackMethod& method, CActor& user) {
  return charsteps::PushThrowPose(method, user, ThrownByPlayer(user) ? AnimIndex::SkillAttack : AnimIndex::Attack);
}

PillarFlight LinePillarFlight(int direction) {
  PillarFlight flight;
  flight.look.effect = EffectTypeOf(eEffectType::Sulvarde_onbashira);
  flight.look.rotation = Rotation(direction);
  flight.centre = kLinePillarCentre;
  return flight;
}

// Draws a pillar over the part of its line that the player can see and returns when it arrives.
// With no sequence, map or seen cell it returns start unchanged, so callers can build hit times on
// the result either way.
float PushPillarFlight(CAttackMethod& method, CActor& user, int direction, const CCell* end, float start,
                       const PillarFlight& flight) {
  if (!method.shown_ || method.sequence_ == nullptr || method.map_ == nullptr) return start;
  // Width plus height is more than a straight line can cross, so it bounds the path without
  // cutting it short, even when end is null.
  const std::vector<const CCell*> path = BarragePathCells(method.map_->GetCellAt(user.GetPoints()), direction, end,
                                                          method.map_->GetWidth() + method.map_->GetHeight());
  int seenFirst = 0;
  int seenLast = 0;
  if (!FindSeenSpan(*method.map_, path, seenFirst, seenLast)) return start;
  if (flight.firstStretchOnly) {
    seenLast = seenFirst;
    // The span may have unseen gaps. With cells 2, 3, 4 and 7 seen it is 2 to 7, and this loop
    // shortens it to 2 to 4.
    while (seenLast + 1 < static_cast<int>(path.size()) &&
           method.map_->IsVisible(path[static_cast<size_t>(seenLast + 1)]->GetPoint(), nullptr)) {
      ++seenLast;
    }
  }
  // Begins at the cell before the first seen one, moved on by dx and dy below, so the pillar
  // slides in from the edge of the view. Index 0 has no cell before it and is used itself.
  const CCell* first = path[static_cast<size_t>(std::max(seenFirst - 1, 0))];
  const CCell* last = path[static_cast<size_t>(seenLast)];
  const float dx = static_cast<float>(DirectionStepX[direction & 7]) * kBarrageHalfCell;
  const float dy = static_cast<float>(DirectionStepY[direction & 7]) * kBarrageHalfCell;
  // The user's horizontal offset shifts both ends alike, which keeps the path parallel to the line
  // of cells.
  const float ox = user.pixelOffset_.x;
  const FloatPoint from{static_cast<float>(first->GetColumn() * CellPixels) + ox + dx,
                        static_cast<float>(first->GetRow() * CellPixels) + dy + kLinePillarLift};
  FloatPoint to{static_cast<float>(last->GetColumn() * CellPixels) + ox,
                static_cast<float>(last->GetRow() * CellPixels) + kLinePillarLift};
  // The flight stops on the end cell itself, where the trace stopped, but runs a step further when
  // the view ends first. With a null end the step is taken in either case.
  if (last != end) to = {to.x + dx, to.y + dy};
  const float arrival = FlightArrival(from, to, start, kBarrageSecondsPerUnit);
  // A pillar that could not be made changes nothing in the timing, since arrival is returned
  // regardless.
  if (CEffect* pillar = PushFlyingProjectile(*method.sequence_, flight.look, from, to, start, arrival)) {
    pillar->centre_ = flight.centre;
  }
  return arrival;
}

// Readies one target of a line and returns when it is struck. The turn and the notice are placed
// at b, the start of the throw, not at the hit.
float PushLineTargetStruck(CAttackMethod& method, CActor& user, CActor& target, float b, float tmax) {
  FloatPoint at;
  user.CellToPixel(at, user.GetPoints());
  if (CDungeonMap::IsAdjacent(user.GetPoints(), target.GetPoints())) method.PushTurnToward(&target, &user, b);
  method.PushNotifyPlayerStruck(&target, b);
  // Distance sets the time, less 0.03, and tmax caps it, so a target beyond the drawn part of a
  // flight does not wait for a pillar that has already ended. tmax can be b itself when no flight
  // was drawn, and then the hit is not held back.
  return std::min(b + kBarrageSecondsPerUnit * BarrageDistance(at, target.pixelPos_) - kArrivalLead, tmax);
}

// Adds look and sound alone; the caller pushes the damage and checks that the cell is seen. The
// target goes back to idle 0.3 seconds after t.
void PushPillarHit(CAttackMethod& method, CActor& target, float t) {
  CCommandController* seq = method.sequence_;
  if (seq == nullptr) return;
  seq->Emplace<CCmdDamageAnim>(&target, false, t);
  seq->Emplace<CCmdSystemVoice>(&target, eVoiceGroup::Damage, t);
  seq->Emplace<CCmdIdleAnim>(&target, t + 0.3f, true);
  method.PushHitFlash(&target, HitFlashLook{}, t);
  seq->Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0100), t);
}

// Whether a line appears is left to AverageLine, whose empty result is skipped. The spread pillar
// relies on this and calls here without testing count.
void PutAverage(CAttackMethod& method, int64_t sum, int count, float t) {
  const std::string line = charsteps::AverageLine(sum, count, method.targets_.size(), 1);
  if (!line.empty()) method.PutLogMessage(line, 0, t);
}

}  // namespace pillarsteps

// --- Onbashira ---

bool Onbashira::CanExecute() {
  // Sets facing_, which IsVisible and Execute read, so it has to run before them. The trace itself
  // waits until Execute.
  if (user_ != nullptr && target_ != nullptr) TurnToward(user_, target_);
  return true;
}

// Holds a friend back when the first actor on the line is neither Enemy nor Boss, for example
// another friend standing before the foe. Other users pass untested, and a friend without a map or
// target is refused.
bool Onbashira::CanTarget(IGameObj* user, IGameObj* target) const {
  const CActor* u = AsActor(user);
  if (u == nullptr || u->category_ != eActorCategory::Friend) return true;
  const CDungeonMap* map = charsteps::FloorOf(user, map_);
  if (map == nullptr || target == nullptr) return false;
  // The line the throw will trace: this use's range and wall rule.
  std::vector<CActor*> found;
  // The direction comes from the two positions and not from facing_, because the user may not be
  // facing this target when asked.
  map->TraceLine(found, u->GetPoints(), CDungeonMap::GetDirection(u->GetPoints(), target->GetPoints()),
                 PillarRange(*u, kRange), pillarsteps::CannonShotOf(*u) != 0, true, false);
  // An empty line has no one on it to hit by mistake, so the throw is allowed.
  if (found.empty()) return true;
  const eActorCategory first = found.front()->category_;
  return first == eActorCategory::Enemy || first == eActorCategory::Boss;
}

bool Onbashira::IsVisible() const {
  const CActor* user = AsActor(user_);
  if (user == nullptr || map_ == nullptr) return false;
  // A hidden user still counts as visible when the pillar would cross a seen cell.
  return IsSeenCell(user) || LineIsSeen(*map_, *user, user->facing_ & 7, PillarRange(*user, kRange));
}

void Onbashira::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr || map_ == nullptr) return;
  const int8_t range = SetPillarRange(*this, *user, kRange);
  // The trace appends, so an old target would otherwise stay in front and be struck again.
  targets_.clear();
  const int direction = user->facing_ & 7;
  const CCell* end = TracePillarLine(*this, *user, direction, range, pillarsteps::CannonShotOf(*user) != 0);
  CActor* target = targets_.empty() ? nullptr : AsActor(targets_.front());
  const std::string text = pillarsteps::ThrowLine(*user);
  if (!shown_ || sequence_ == nullptr) {
    MessageLog::getInstance().AddMessage(text, 0);
    // The throw is logged even when it meets no one.
    if (target == nullptr) return;
    if (CDungeonMap::IsAdjacent(user->GetPoints(), target->GetPoints())) TurnToward(target, user);
    (void)ApplyMethodDamageNow(user, target, this, false, true);
    return;
  }
  const float b = pillarsteps::PushShooterPose(*this, *user);
  sequence_->Emplace<CCmdLogMessage>(text, b, 0);
  sequence_->Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0103), b);
  // The traced end cell is passed on, so the flight stops where the line did and t is the hit
  // time. With no part seen, t is b.
  const float t = pillarsteps::PushPillarFlight(*this, *user, direction, end, b, pillarsteps::LinePillarFlight(direction));
  // Tested after the flight is pushed, so a pillar that meets no one is still seen flying.
  if (target == nullptr) return;
  if (CDungeonMap::IsAdjacent(user->GetPoints(), target->GetPoints())) PushTurnToward(target, user, t);
  PushNotifyPlayerStruck(target, t);
  const int dealt = sequence_->PushMethodDamage(user, target, this, t, false, true);
  // Damage is pushed whether or not the target is seen; just the hit's look needs a seen cell.
  if (dealt > 0 && IsSeenCell(target)) pillarsteps::PushPillarHit(*this, *target, t);
}

// --- SpreadOnbashira ---

bool SpreadOnbashira::CanExecute() {
  if (user_ != nullptr && target_ != nullptr) TurnToward(user_, target_);
  return true;
}

bool SpreadOnbashira::IsVisible() const {
  const CActor* user = AsActor(user_);
  if (user == nullptr || map_ == nullptr) return false;
  if (IsSeenCell(user)) return true;
  const int range = PillarRange(*user, kRange);
  for (int i = 0; i < kSpreadLines; ++i) {
    // Adding DirectionCount before taking 1 away keeps the remainder from going negative. With
    // eight directions, facing 0 gives 7, 0 and 1.
    if (LineIsSeen(*map_, *user, (user->facing_ + DirectionCount - 1 + i) % DirectionCount, range)) return true;
  }
  return false;
}

void SpreadOnbashira::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr || map_ == nullptr) return;
  const int8_t range = SetPillarRange(*this, *user, kRange);
  const bool passWalls = pillarsteps::CannonShotOf(*user) != 0;
  targets_.clear();
  std::array<int, kSpreadLines> directions{};
  std::array<const CCell*, kSpreadLines> ends{};
  // directions and ends share an index, which the flights below rely on. targets_ fills in the
  // same order, with at most one actor per line.
  for (int i = 0; i < kSpreadLines; ++i) {
    directions[static_cast<size_t>(i)] = ((user->facing_ & 7) + DirectionCount - 1 + i) % DirectionCount;
    ends[static_cast<size_t>(i)] = TracePillarLine(*this, *user, directions[static_cast<size_t>(i)], range, passWalls);
  }
  // Has to follow the three traces, as it tells the damage calls whether more than one target is
  // struck.
  const bool multi = targets_.size() > 1;
  const std::string text = pillarsteps::ThrowLine(*user);
  int64_t sum = 0;
  int count = 0;
  if (!shown_ || sequence_ == nullptr) {
    MessageLog::getInstance().AddMessage(text, 0);
    for (IGameObj* obj : targets_) {
      CActor* target = AsActor(obj);
      if (CDungeonMap::IsAdjacent(user->GetPoints(), target->GetPoints())) TurnToward(target, user);
      const int dealt = ApplyMethodDamageNow(user, target, this, multi, true);
      if (dealt > 0) {
        sum += dealt;
        ++count;
      }
    }
    pillarsteps::PutAverage(*this, sum, count, 0.0f);
    return;
  }
  const float b = pillarsteps::PushShooterPose(*this, *user);
  sequence_->Emplace<CCmdLogMessage>(text, b, 0);
  sequence_->Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0103), b);
  float tmax = b;
  for (int i = 0; i < kSpreadLines; ++i) {
    const int direction = directions[static_cast<size_t>(i)];
    // The three pillars start together and tmax is the latest arrival. It caps the hit times and
    // places the average line.
    tmax = std::max(tmax, pillarsteps::PushPillarFlight(*this, *user, direction, ends[static_cast<size_t>(i)], b,
                                                        pillarsteps::LinePillarFlight(direction)));
  }
  for (IGameObj* obj : targets_) {
    CActor* target = AsActor(obj);
    const float t = pillarsteps::PushLineTargetStruck(*this, *user, *target, b, tmax);
    const int dealt = sequence_->PushMethodDamage(user, target, this, t, multi, true);
    // A blow that deals nothing is left out of the average and gets no hit look.
    if (dealt <= 0) continue;
    sum += dealt;
    ++count;
    if (IsSeenCell(target)) pillarsteps::PushPillarHit(*this, *target, t);
  }
  pillarsteps::PutAverage(*this, sum, count, tmax);
}
