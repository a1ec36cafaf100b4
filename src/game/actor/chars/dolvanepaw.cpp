// The player Dolvane's arm: three paws fanned through walls, and the grab
// that hurls the first actor ahead over her shoulder.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "game/action/damagesequences.h"
#include "game/action/relocation.h"
#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/actor/actorenums.h"
#include "game/actor/actorflags.h"
#include "game/actor/actorparams.h"
#include "game/actor/chars/charsteps.h"
#include "game/actor/chars/dolvaneanimals.h"
#include "game/attack/barragecommon.h"
#include "game/command/cmdactor.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/command/deferredcall.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/dungeontypes.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttypes.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/landform.h"
#include "game/dungeon/messagelog.h"
#include "game/item/orbdata.h"
#include "game/item/orbeffects.h"
#include "game/sound/setypes.h"
#include "game/sound/soundenums.h"
#include "game/state/textformat.h"

namespace {

using QzPoint = Orrin::Primitive::QzPoint;

constexpr const char* kPawMessageKey = "const_g_pszInescapableMonkeysPawMessage";
constexpr const char* kArmMessageKey = "const_g_pszProstheticArmProteusMessage_0";
constexpr const char* kArmMissMessageKey = "const_g_pszProstheticArmProteusMessage_1";
constexpr const char* kPawAverageKey = "const_g_pszAttackActionMessage_2";
// A cell of 100 pixels takes 0.0625 s.
constexpr float kPawSecondsPerPixel = 0.000625f;  // 1600 pixels a second
// A cell of 100 pixels takes about 0.022 s.
constexpr float kArmThrowSecondsPerPixel = 0.00022222222f;  // 4500 pixels a second
// Pi / 4, or 45 degrees: the angle between two neighbouring directions of the eight.
constexpr float kPawQuarterTurn = std::numbers::pi_v<float> / 4.0f;
constexpr float kPawStart = 0.15f;
constexpr float kPawOverlayBack = 0.4f;
// Taken off the travel time, so a blow lands 0.03 s before the full distance is covered.
constexpr float kPawHitLead = 0.03f;
constexpr float kPawHurtIdle = 0.3f;
// How many cells behind the user the throw may cross when it does not sweep the whole way.
constexpr int kArmSweepSteps = 10;
constexpr int kArmLandingSearch = 2;

// The cell behind `cell` when walking the other way from `direction`.
int PawOpposite(int direction) { return (direction + 4) & 7; }

float PawDistance(const FloatPoint& a, const FloatPoint& b) { return BarrageDistance(a, b); }

void PawShowEquipment(CActor* actor, bool shown) {
  if (actor != nullptr) actor->SetEquipmentShown(shown);
}
// Holds the current animation at one moment until PawResumeAnim. The inner max() turns a negative
// length into 0, since std::clamp needs its lower bound not to exceed the upper one.
void PawFreezeAnimAt(IGameObj* obj, float time) {
  if (obj == nullptr) return;
  obj->animTime_ = std::clamp(time, 0.0f, std::max(obj->animLength_, 0.0f));
  obj->animPaused_ = 1;
}
void PawResumeAnim(IGameObj* obj) {
  if (obj != nullptr) obj->animPaused_ = 0;
}
// The thrown actor flies drawn everywhere, centred and over the others, without its shadow.
void ArmStartFlight(CActor* actor) {
  if (actor == nullptr) return;
  actor->stateFlags_ = static_cast<uint16_t>((actor->stateFlags_ | ActorState::AlwaysDrawn) & ~ActorState::VisibleShadow);
  actor->centre_ = {0.5f, 0.5f};
  actor->drawLayer_ = 2;
}
// Counterpart of ArmStartFlight. The centre comes from the caller because the flight overwrote it,
// whereas the layer and the shadow are set to fixed values whatever they were before.
void ArmEndFlight(CActor* actor, FloatPoint centre) {
  if (actor == nullptr) return;
  actor->stateFlags_ = static_cast<uint16_t>((actor->stateFlags_ & ~ActorState::AlwaysDrawn) | ActorState::VisibleShadow);
  actor->centre_ = centre;
  actor->drawLayer_ = 1;
}

// Whom the throw's sweep strikes: for a party member the hostile side, for
// a hostile user anybody.
bool IsArmSweptBy(const CActor& user, const CActor& other) {
  // A user on neither side falls through to the last line and sweeps nobody.
  if (user.IsPlayerSide()) return other.IsHostileSide();
  return user.IsHostileSide();
}

// The user's hit look: hit_strike, larger and quicker.
HitFlashLook PawBlowLook() {
  HitFlashLook look;
  look.scale = 1.5f;
  look.speed = 1.5f;
  return look;
}

CEffect* MakePawEffect(eEffectType type) {
  CGameObjManager* objects = CGameObjManager::FindInstance();
  return objects != nullptr ? objects->CreateEffect(EffectTypeOf(type)) : nullptr;
}

// A cell's pixel point for the object (cell × 100 plus its offset).
FloatPoint PawPixelOf(const IGameObj& obj, const CCell& cell) {
  FloatPoint p;
  obj.CellToPixel(p, cell.GetPoint());
  return p;
}

}  // namespace

// A cell with no landform, or a landform with no implementation, does not stop the line.
bool LineLetsThrough(const CCell& cell) {
  const auto* landform = static_cast<const CLandform*>(cell.GetObj(eGameObjType::Landform));
  return landform == nullptr || landform->GetImpl() == nullptr || landform->GetImpl()->IsBarragePassable();
}

// Finds the first unbroken run of shown cells and ignores later ones. With cells 2, 3 and 5 of a
// path shown, it returns cells 1 and 3; with none shown, or an empty path, it returns nothing.
std::optional<LineStretch> StretchOfLine(const std::vector<const CCell*>& path,
                                         const std::function<bool(const CCell&)>& shown) {
  // The path's size serves as the "not found yet" mark, and it is also what ends the loop at the
  // first shown cell.
  size_t first = path.size();
  for (size_t i = 0; i < path.size() && first == path.size(); ++i) {
    if (shown(*path[i])) first = i;
  }
  if (first == path.size()) return std::nullopt;
  size_t last = first;
  while (last + 1 < path.size() && shown(*path[last + 1])) ++last;
  // Starts one cell early where there is one, so that the effect enters from outside the view
  // instead of popping up inside it.
  return LineStretch{path[first == 0 ? 0 : first - 1], path[last]};
}

// --- InescapableMonkeysPaw ---

int InescapableMonkeysPaw::Reach(const CActor& user) const {
  // Half the orb value is added, with the fraction dropped: a value of 5 adds 2 cells.
  return range_ + static_cast<int>(GetEquippedOrbValue(static_cast<int32_t>(eOrbType::CannonShot), &user) / 2);
}

// Settles the facing before the other two methods run, as both derive their three directions from
// it.
bool InescapableMonkeysPaw::CanExecute() {
  if (target_ != nullptr) TurnToward(user_, target_);
  return true;
}

bool InescapableMonkeysPaw::IsVisible() const {
  if (IsSeenCell(user_)) return true;
  const CActor* user = AsActor(user_);
  if (user == nullptr || map_ == nullptr) return false;
  for (int k = 0; k < 3; ++k) {
    // Adding 7 and masking is a step back by one, so k runs over the directions before, at and
    // after the facing: facing 0 gives 7, 0 and 1.
    const int d = (user->facing_ + 7 + k) & 7;
    const CCell* cell = map_->GetCellAt(user->GetPoints());
    for (int n = Reach(*user); cell != nullptr && n > 0; --n) {
      cell = cell->GetNeighbour(d);
      if (cell == nullptr) break;
      // Tested before the stops below, so the cell with the actor or the obstacle that ends the
      // line still counts as seen.
      if (map_->IsVisible(cell->GetPoint(), user)) return true;
      const CActor* occupant = AsActor(cell->GetObj(eGameObjType::Actor));
      if (occupant != nullptr && occupant->IsAlive()) break;
      if (!LineLetsThrough(*cell)) break;
    }
  }
  return false;
}

// Traces the three lines first, then deals the damage either at once or along the sequence. Both
// branches use the same targets_, so who is struck does not depend on what is drawn.
void InescapableMonkeysPaw::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr || map_ == nullptr) return;
  const int reach = Reach(*user);
  const int facing = user->facing_ & 7;
  targets_.clear();
  std::array<const CCell*, 3> ends{};
  std::array<int, 3> directions{};
  for (int k = 0; k < 3; ++k) {
    directions[static_cast<size_t>(k)] = (facing + 7 + k) & 7;
    std::vector<CActor*> met;
    ends[static_cast<size_t>(k)] =
        map_->TraceLine(met, user->GetPoints(), directions[static_cast<size_t>(k)], reach, true, true, false);
    // Only the first actor met on each line is struck, so targets_ holds at most three, in the
    // order of the directions.
    if (!met.empty()) targets_.push_back(met.front());
  }
  const bool several = targets_.size() >= 2;
  const std::string text = FormatConstText(kPawMessageKey, {user->GetLogName()});
  int64_t sum = 0;
  int hits = 0;
  if (!shown_ || sequence_ == nullptr) {
    MessageLog::getInstance().AddMessage(text, 0);
    for (IGameObj* t : targets_) {
      if (CDungeonMap::IsAdjacent(user->GetPoints(), t->GetPoints())) TurnToward(t, user);
      const int r = ApplyMethodDamageNow(user, t, this, several, true);
      // Results of 0 or less stay out of both the sum and the count, so a miss does not pull the
      // average down.
      if (r > 0) {
        sum += r;
        ++hits;
      }
    }
    // The hit count guards the division, which drops the fraction: blows of 10 and 5 are reported
    // as 7.
    if (several && hits > 0) MessageLog::getInstance().AddMessage(FormatConstText(kPawAverageKey, {sum / hits}), 0);
    return;
  }
  CCommandController& seq = *sequence_;
  // Start time of the paws. It stays 0 when the user is unseen, as there is no swing to wait for,
  // and becomes 0.15 s otherwise.
  float g = 0.0f;
  if (IsSeenCell(user)) {
    PushCall(MakeDelegator(&PawShowEquipment, user, false), 0.0f);
    seq.Emplace<CCmdAttackAnim>(user, AnimIndex::Attack, false, 0.0f);
    seq.Emplace<CCmdIdleAnim>(user, user->GetAnimDuration(AnimIndex::Attack), true);
    PushCall(MakeDelegator(&PawShowEquipment, user, true), kPawOverlayBack);
    seq.Emplace<CCmdSystemVoice>(user, eVoiceGroup::Barrage, 0.0f);
    g = kPawStart;
  }
  seq.Emplace<CCmdLogMessage>(text, g, 0);
  seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0143), g);
  // Time the last drawn paw arrives. It starts at g so that it holds a usable time even if no paw
  // is drawn.
  float longest = g;
  const CCell* from = map_->GetCellAt(user->GetPoints());
  for (size_t k = 0; k < 3; ++k) {
    const int d = directions[k];
    const auto stretch = StretchOfLine(BarragePathCells(from, d, ends[k], map_->GetWidth() + map_->GetHeight()),
                                       [&](const CCell& c) { return map_->IsVisible(c.GetPoint(), user); });
    // A line with no shown cell gets no paw, but its target is still struck in the loop below.
    if (!stretch) continue;
    const float dx = static_cast<float>(DirectionStepX[d]);
    const float dy = static_cast<float>(DirectionStepY[d]);
    const float lift = 15.0f - user->pixelOffset_.y;
    const FloatPoint s = PawPixelOf(*user, *stretch->from);
    const FloatPoint e = PawPixelOf(*user, *stretch->to);
    // Starts 50 pixels, half a cell, past the first cell's point in the direction of flight.
    const FloatPoint a{s.x + 50.0f * dx, s.y + 50.0f * dy + lift};
    FloatPoint b{e.x, e.y + lift};
    // If the view ends before the line does, the paw flies half a cell on and leaves the picture;
    // at the real end it stops on the cell's point.
    if (stretch->to != ends[k]) b = {b.x + 50.0f * dx, b.y + 50.0f * dy};
    // A flight of 400 pixels takes 0.25 s, so with g at 0.15 the paw arrives at 0.40 s.
    const float t = g + PawDistance(a, b) * kPawSecondsPerPixel;
    if (CEffect* paw = MakePawEffect(eEffectType::Nogarerarenaisarunote)) {
      paw->drawLayer_ = 2;
      paw->rotation_ = static_cast<float>(d) * kPawQuarterTurn;
      paw->pixelPos_ = a;
      seq.Emplace<CCmdPlayEffect>(paw, false, g, t);
      seq.Emplace<CCmdMoveLocation>(paw, a, b, g, t, 0);
    }
    longest = std::max(longest, t);
  }
  for (IGameObj* obj : targets_) {
    CActor* t = AsActor(obj);
    // A target 200 pixels away with g at 0.15 is struck at 0.125 + 0.15 - 0.03 = 0.245 s. The cap
    // keeps each blow from falling after the last paw, and so before or together with the average
    // message.
    const float at = std::min(longest, PawDistance(user->pixelPos_, t->pixelPos_) * kPawSecondsPerPixel + g - kPawHitLead);
    if (CDungeonMap::IsAdjacent(user->GetPoints(), t->GetPoints())) PushTurnToward(t, user, g);
    PushNotifyPlayerStruck(t, g);
    // Damage is queued for unseen targets too, and they count towards the average; only the
    // reaction further down is skipped for them.
    const int r = seq.PushMethodDamage(user, t, this, at, several, true);
    if (r <= 0) continue;
    sum += r;
    ++hits;
    if (!IsSeenCell(t)) continue;
    seq.Emplace<CCmdDamageAnim>(t, false, at);
    seq.Emplace<CCmdSystemVoice>(t, eVoiceGroup::Damage, at);
    seq.Emplace<CCmdIdleAnim>(t, at + kPawHurtIdle, true);
    PushHitFlash(t, PawBlowLook(), at);
    seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0174), at);
  }
  if (several && hits > 0) seq.Emplace<CCmdLogMessage>(FormatConstText(kPawAverageKey, {sum / hits}), longest, 0);
}

// --- ProstheticArmProteus ---

int ProstheticArmProteus::Reach(const CActor& user) const {
  // A third of the orb value here, fraction dropped: a value of 5 adds 1 cell, where the paws get
  // 2.
  return range_ + static_cast<int>(GetEquippedOrbValue(static_cast<int32_t>(eOrbType::CannonShot), &user) / 3);
}

// Walks ahead for the actor to grab, then back for the landing cell and the actors in the way. It
// leaves target_, armTip_, landingCell_ and targets_ for the other methods and returns false only
// when the user has no cell; reaching into nothing still counts as executable.
bool ProstheticArmProteus::CanExecute() {
  targets_.clear();
  target_ = nullptr;
  armTip_ = nullptr;
  landingCell_ = nullptr;
  CActor* user = AsActor(user_);
  CCell* origin = user != nullptr && map_ != nullptr ? map_->GetCellAt(user->GetPoints()) : nullptr;
  if (origin == nullptr) return false;
  // Strong or LongCast: the throw sweeps the whole way behind her.
  const bool sweepAll = user->HasCondition(eConditionType::Strong) ||
                        user->FindEquipOrb(static_cast<int>(eOrbType::LongCast));
  // The large bound in effect leaves the end of the sweep to a missing or unreachable neighbour.
  int steps = sweepAll ? map_->GetWidth() * map_->GetHeight() : kArmSweepSteps;
  const int facing = user->facing_ & 7;
  armTip_ = origin;
  CActor* grabbed = nullptr;
  // The arm asks nothing about walls: only a living actor, the reach or a missing neighbour ends
  // it. armTip_ stays on the last cell reached, which is the grabbed actor's own when there is
  // one.
  for (int n = Reach(*user); n > 0; --n) {
    CCell* next = armTip_->GetNeighbour(facing);
    if (next == nullptr) break;
    armTip_ = next;
    CActor* occupant = AsActor(next->GetObj(eGameObjType::Actor));
    if (occupant != nullptr && occupant->IsAlive()) {
      grabbed = occupant;
      break;
    }
  }
  target_ = grabbed;
  if (grabbed == nullptr) return true;
  TurnToward(user, grabbed);
  // An actor that cannot be thrown stays in target_ while landingCell_ stays null. Execute reads
  // that pair as a miss.
  if (grabbed->IsExcludedAsTarget() || grabbed->HasStable(static_cast<int>(eStableState::InvalidBlow)) ||
      grabbed->HasStable(static_cast<int>(eStableState::InvalidMove))) {
    return true;
  }
  const int back = PawOpposite(facing);
  CCell* cur = origin;
  // If the very first step back is blocked, the user's own cell remains the landing cell and
  // ChooseLanding has to look for room around it.
  landingCell_ = origin;
  // Unlike the reach ahead, the throw needs each step to be passable, so it ends before the first
  // neighbour that cannot be reached.
  for (CCell* next = cur->GetNeighbour(back); next != nullptr && map_->CanReachNeighbour(cur, next) && steps > 0;
       next = cur->GetNeighbour(back)) {
    CActor* occupant = AsActor(next->GetObj(eGameObjType::Actor));
    // Living actors that IsArmSweptBy rejects are flown over: they are not struck and do not end
    // the throw.
    if (occupant != nullptr && occupant != grabbed && occupant->IsAlive() && IsArmSweptBy(*user, *occupant)) {
      targets_.push_back(occupant);
      if (!sweepAll) {
        // The plain throw ends at the first actor struck, landing just short of it if that cell
        // can be entered. Otherwise the struck actor's cell is kept, and ChooseLanding tests it
        // again.
        landingCell_ = map_->CanEnter(cur, grabbed, false) ? cur : next;
        break;
      }
    }
    landingCell_ = next;
    cur = next;
    --steps;
  }
  return true;
}

// Reads the cells CanExecute has stored. A Player user is shown in any case; for others the user,
// the arm's tip, the target or the landing cell has to be in view.
bool ProstheticArmProteus::IsVisible() const {
  const CActor* user = AsActor(user_);
  if (user == nullptr || map_ == nullptr) return false;
  if (user->category_ == eActorCategory::Player || IsSeenCell(user)) return true;
  if (armTip_ != nullptr && map_->IsVisible(armTip_->GetPoint(), user)) return true;
  if (target_ == nullptr) return false;
  return IsSeenCell(target_) || (landingCell_ != nullptr && map_->IsVisible(landingCell_->GetPoint(), target_));
}

// Releases the reservation made in Execute and then moves the actor. Every path that reserves a
// cell has to end here, or the flag stays set on it.
void ProstheticArmProteus::ThrowTo(CActor* target, CCell* cell) {
  if (target == nullptr || cell == nullptr) return;
  cell->workFlags_ &= static_cast<uint8_t>(~WorkReserved);
  RelocateActor(target, cell->GetPoint());
}

// Needs map_ and landingCell_ to be set. If the landing cell is taken, it tries nearby cells, then
// a random room cell, then a search as wide as the map, and stops at the first success.
CCell* ProstheticArmProteus::ChooseLanding(const CActor& target) const {
  if (map_->CanEnter(landingCell_, &target, false)) return landingCell_;
  QzPoint free{};
  if (map_->FindFreeCellAround(free, &target, kArmLandingSearch, landingCell_->GetPoint(), false) ||
      map_->FindRandomRoomCell(free, &target, 0) ||
      map_->FindFreeCellAround(free, &target, std::max(map_->GetWidth(), map_->GetHeight()), landingCell_->GetPoint(),
                               false)) {
    if (CCell* cell = map_->GetCellAt(free)) return cell;
  }
  // With no free cell found at all, the occupied landing cell is returned, so callers do not have
  // to handle null.
  return landingCell_;
}

void ProstheticArmProteus::Execute() {
  CActor* user = AsActor(user_);
  CActor* target = AsActor(target_);
  if (user == nullptr || map_ == nullptr) return;
  const std::string grab = FormatConstText(kArmMessageKey, {user->GetLogName()});
  const std::string miss = FormatConstText(kArmMissMessageKey, {user->GetLogName()});
  CCell* landing = nullptr;
  // landing stays null both for an empty grab and for an actor that cannot be thrown; target tells
  // the two apart further down.
  if (target != nullptr && landingCell_ != nullptr) {
    landing = ChooseLanding(*target);
    landing->workFlags_ |= WorkReserved;  // until the landing
  }
  const bool several = targets_.size() >= 2;
  int64_t sum = 0;
  int hits = 0;
  const auto count = [&](int r) {
    if (r <= 0) return;
    sum += r;
    ++hits;
  };
  if (!shown_ || sequence_ == nullptr) {
    MessageLog::getInstance().AddMessage(grab, 0);
    user->PlayStandAnim(user->facing_);
    if (target == nullptr) return;
    // The miss message is for an actor that was caught but cannot be thrown; an empty grab has
    // already returned with the first message alone.
    if (landing == nullptr) {
      MessageLog::getInstance().AddMessage(miss, 0);
      return;
    }
    // The throw at full power, the sweep lighter; the method keeps its power.
    power_ = kThrowPower;
    (void)ApplyMethodDamageNow(user, target, this, false, true);
    // The order is blow, move, sweep: the thrown actor takes its damage before it is relocated,
    // and those behind are struck once it has landed.
    ThrowTo(target, landing);
    // The damage calls receive the method itself, so power_ has to be switched before them and put
    // back afterwards.
    power_ = kSweepPower;
    for (IGameObj* swept : targets_) count(ApplyMethodDamageNow(user, swept, this, several, true));
    power_ = kThrowPower;
    if (several && hits > 0) MessageLog::getInstance().AddMessage(FormatConstText(kPawAverageKey, {sum / hits}), 0);
    return;
  }
  PushShown(*user, target, landing);
}

// Lays the throw on one time line: the arm is out at t1 and back at t2, the swing runs from t0 to
// t3, the flight from t3 to tf, and the real move comes at tl. Needs sequence_ to be set and
// CanExecute's cells to be in place.
void ProstheticArmProteus::PushShown(CActor& user, CActor* target, CCell* landing) {
  CCommandController& seq = *sequence_;
  const int facing = user.facing_ & 7;
  const int back = PawOpposite(facing);
  const float lift = 15.0f - user.pixelOffset_.y;
  // Tests against the screen rather than against sight, unlike the paws, so the drawn part of arm
  // and flight depends on what the screen covers.
  const auto onScreen = [&](const CCell& c) {
    FloatPoint p = PawPixelOf(user, c);
    return !map_->IsOffScreen(&user, p.x, p.y);
  };
  const CCell* origin = map_->GetCellAt(user.GetPoints());
  seq.Emplace<CCmdLogMessage>(FormatConstText(kArmMessageKey, {user.GetLogName()}), 0.0f, 0);
  PushCall(MakeDelegator(&PawShowEquipment, &user, false), 0.0f);
  seq.Emplace<CCmdAttackAnim>(&user, AnimIndex::Attack, false, 0.0f);
  // Keeps the attack pose still at 0.17 s into the animation while the arm is out; the idle at t2
  // ends the pose.
  PushCall(MakeDelegator(&PawFreezeAnimAt, static_cast<IGameObj*>(&user), 0.17f), 0.0f);
  seq.Emplace<CCmdSystemVoice>(&user, eVoiceGroup::Barrage, 0.0f);

  // The arm reaches out to its tip and back.
  float t1 = kPawStart;
  // If no part of the reach is on screen, t1 and t2 both stay at 0.15 s and the following steps
  // close up.
  float t2 = kPawStart;
  const float dx = static_cast<float>(DirectionStepX[facing]);
  const float dy = static_cast<float>(DirectionStepY[facing]);
  const auto reach = StretchOfLine(BarragePathCells(origin, facing, armTip_, map_->GetWidth() + map_->GetHeight()),
                                   onScreen);
  FloatPoint grabPoint = target != nullptr ? target->pixelPos_ : user.pixelPos_;
  if (reach) {
    const FloatPoint a0 = PawPixelOf(user, *reach->from);
    const FloatPoint a{a0.x, a0.y + lift};
    FloatPoint b = PawPixelOf(user, *reach->to);
    b.y += lift;
    // When the tip itself is drawn, the arm stops half a cell short of that cell's point.
    if (reach->to == armTip_) b = {b.x - 50.0f * dx, b.y - 50.0f * dy};
    // The effect's length is split evenly between stretching out and drawing back.
    const float half = CEffect::GetDuration(EffectTypeOf(eEffectType::Giwanproteus_1_arm)) / 2.0f;
    t1 = kPawStart + half;
    t2 = t1 + half;
    if (CEffect* arm = MakePawEffect(eEffectType::Giwanproteus_1_arm)) {
      // The pivot sits at one end of the picture, so scaling lengthens the arm away from the user
      // instead of in both directions.
      arm->centre_ = {0.0f, 0.5f};
      arm->drawLayer_ = 2;
      // Turned two directions, 90 degrees, back from the facing: facing 2 gives a rotation of 0.
      arm->rotation_ = static_cast<float>((facing + 6) & 7) * kPawQuarterTurn;
      arm->pixelOffset_ = {50.0f, 10.0f};
      arm->SetPoints(user.GetPoints());
      const FloatPoint hand{user.pixelPos_.x, user.pixelPos_.y + lift};
      // One unit of scale stands for 320 pixels. If the hand is 60 pixels from the start, e is 160
      // / 320 = 0.5, and a further 320 pixels to the end give a stretched scale of 1.5.
      const float e = (PawDistance(hand, a) + 100.0f) / 320.0f;
      const float stretched = e + PawDistance(a, b) / 320.0f;
      arm->scaling_ = {e, 1.0f};
      seq.Emplace<CCmdPlayEffect>(arm, false, kPawStart, t2);
      seq.Emplace<CCmdScaling>(arm, FloatPoint{e, 1.0f}, FloatPoint{stretched, 1.0f}, kPawStart, t1, 0);
      seq.Emplace<CCmdScaling>(arm, FloatPoint{stretched, 1.0f}, FloatPoint{e, 1.0f}, t1, t2, 0);
    }
    seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0638), kPawStart);
    // With the tip off screen, the wrapped actor comes in from just beyond the last shown cell
    // instead of from its own far position.
    if (reach->to != armTip_) {
      const FloatPoint far = PawPixelOf(user, *reach->to);
      grabPoint = {far.x + 50.0f * dx, far.y + 50.0f * dy};
    }
  }
  seq.Emplace<CCmdIdleAnim>(&user, t2, true);
  PushCall(MakeDelegator(&PawShowEquipment, &user, true), t2);
  // An empty grab ends here without a miss message, as in the unshown branch.
  if (target == nullptr) return;
  if (landing == nullptr) {
    seq.Emplace<CCmdLogMessage>(FormatConstText(kArmMissMessageKey, {user.GetLogName()}), t1, 0);
    return;
  }

  // The grab: the target is wrapped and drawn over her shoulder.
  const float t0 = t2 + 0.06f;
  const float t3 = t0 + CEffect::GetDuration(EffectTypeOf(eEffectType::Giwanproteus_4_guruguru));
  PushNotifyPlayerStruck(target, kPawStart);
  seq.Emplace<CCmdDamageAnim>(target, false, t1);
  seq.Emplace<CCmdSystemVoice>(target, eVoiceGroup::Damage, t1);
  // The target is hidden from t1 until t3, and the wrap effect takes its place in the picture
  // meanwhile.
  seq.Emplace<CCmdSetVisibility>(target, false, t1);
  if (CEffect* wrap = MakePawEffect(eEffectType::Giwanproteus_3_bandage)) {
    wrap->drawLayer_ = 1;
    wrap->scaling_ = {1.3f, 1.3f};
    wrap->rotation_ = 0.10471976f;
    wrap->pixelOffset_ = {50.0f, 30.0f};
    wrap->SetPoints(target->GetPoints());
    const FloatPoint from{grabPoint.x, grabPoint.y - 60.0f};
    const FloatPoint to{user.pixelPos_.x, user.pixelPos_.y - 60.0f};
    seq.Emplace<CCmdPlayEffect>(wrap, false, t1, t0);
    seq.Emplace<CCmdMoveLocation>(wrap, from, to, t1, t2, 0);
    // Turns from 6 degrees to -40 degrees while the next command lifts the wrap by 50 pixels
    // sideways and 85 up, from the point where the pull ended.
    seq.Emplace<CCmdRotation>(wrap, 0.10471976f, -0.69813174f, t2, t0, 0);
    seq.Emplace<CCmdMoveLocation>(wrap, to, FloatPoint{to.x - 50.0f, to.y - 85.0f}, t2, t0, 0);
  }
  if (CEffect* hold = MakePawEffect(eEffectType::Giwanproteus_2_hit_add)) {
    hold->blendMode_ = 3;
    hold->drawLayer_ = 2;
    hold->scaling_ = {3.0f, 3.0f};
    hold->pixelOffset_ = {50.0f, 30.0f};
    hold->SetPoints(target->GetPoints());
    seq.Emplace<CCmdPlayOneShotEffect>(hold, t1);
  }
  seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0639), t1);
  if (CEffect* swing = MakePawEffect(eEffectType::Giwanproteus_4_guruguru)) {
    swing->drawLayer_ = 2;
    swing->scaling_ = {4.0f, 4.0f};
    swing->pixelOffset_ = {0.0f, 0.0f};
    swing->SetPoints(user.GetPoints());
    seq.Emplace<CCmdPlayOneShotEffect>(swing, t0);
  }
  seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0640), t0);
  PushCall(MakeDelegator(&PawShowEquipment, &user, false), t2);
  seq.Emplace<CCmdPlayAnim>(&user, AnimIndex::Attack + 4, false, t2);
  PushCall(MakeDelegator(&PawFreezeAnimAt, static_cast<IGameObj*>(&user), 0.07f), t2);
  // Adding a direction to the base index picks the animation for it; back turns the user towards
  // the landing side for the release.
  seq.Emplace<CCmdPlayAnim>(&user, AnimIndex::Attack + back, false, t3);
  PushCall(MakeDelegator(&PawFreezeAnimAt, static_cast<IGameObj*>(&user), 0.14f), t3);
  PushCall(MakeDelegator(&PawResumeAnim, static_cast<IGameObj*>(&user)), t3);
  // The release animation was set 0.14 s in before it resumed, so that much less of it remains: a
  // length of 0.5 s puts the stance at t3 + 0.36 s.
  const float standAt = t3 + user.GetAnimDuration(AnimIndex::Attack) - 0.14f;
  seq.Emplace<CCmdIdleAnim>(&user, standAt, true);
  PushCall(MakeDelegator(&PawShowEquipment, &user, true), standAt);
  seq.Emplace<CCmdSetVisibility>(target, true, t3);

  // The throw over her shoulder to the landing cell.
  float tf = t3;
  const auto flight = StretchOfLine(BarragePathCells(origin, back, landingCell_, map_->GetWidth() + map_->GetHeight()),
                                    onScreen);
  if (flight) {
    // The flight starts from the user's cell, where the wrapped target was pulled to, and not from
    // the cell it was grabbed on.
    const FloatPoint start = PawPixelOf(*target, *origin);
    const FloatPoint stop = PawPixelOf(*target, *flight->to);
    // 900 pixels take 0.2 s. If no part of the flight is on screen, tf stays equal to t3 and the
    // blow falls at once.
    tf = t3 + PawDistance(start, stop) * kArmThrowSecondsPerPixel;
    seq.Emplace<CCmdPlayAnim>(target, AnimIndex::Damage + 4, false, t3);
    PushCall(MakeDelegator(&ArmStartFlight, target), t3);
    // The thrown actor lies along its flight: 45 degrees per direction plus 3 degrees.
    seq.Emplace<CCmdSetRotation>(target, static_cast<float>(back) * kPawQuarterTurn + 0.05235988f, t3);
    seq.Emplace<CCmdMoveLocation>(target, start, stop, t3, tf, 0);
    seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0641), t3);
    if (target->category_ == eActorCategory::Player) {
      seq.Emplace<CCmdDimnessUpdate>(target, origin->GetPoint(), landingCell_->GetPoint(), t3, tf, false);
    }
    // Undoes the flight's look at the moment of arrival; it is queued only together with
    // ArmStartFlight, so the two stay paired.
    PushCall(MakeDelegator(&ArmEndFlight, target, target->centre_), tf);
    seq.Emplace<CCmdSetRotation>(target, 0.0f, tf);
  }
  power_ = kThrowPower;
  // Queued whether or not the flight was drawn. The hit look is added only for a positive result.
  if (seq.PushMethodDamage(&user, target, this, tf, false, true) > 0) {
    if (CEffect* hit = MakePawEffect(eEffectType::hit_strike)) {
      const HitFlashLook look = PawBlowLook();
      hit->scaling_ = {look.scale, look.scale};
      hit->animSpeed_ = look.speed;
      hit->pixelOffset_ = look.offset;
      hit->SetPoints(landingCell_->GetPoint());
      seq.Emplace<CCmdPlayOneShotEffect>(hit, tf);
    }
    seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0100), tf);
  }
  float tl = tf;
  // ChooseLanding had to pick another cell, so the target first strikes the intended one and then
  // moves on to the free one.
  if (landing != landingCell_) {
    seq.Emplace<CCmdDamageAnim>(target, false, tf);
    tl = tf + 0.2f;
    const FloatPoint from = PawPixelOf(*target, *landingCell_);
    const FloatPoint to = PawPixelOf(*target, *landing);
    const QzPoint p = landingCell_->GetPoint();
    const QzPoint q = landing->GetPoint();
    // A cell up to 2 away is reached by a hop of 0.2 s; from 3 on, the target vanishes in one puff
    // and reappears in another. With tf at 1.0 the puffs come at 1.2 and 1.4 s.
    if (std::max(std::abs(p.x - q.x), std::abs(p.y - q.y)) < 3) {
      seq.Emplace<CCmdParabolicMove>(target, from, to, 75.0f, tf, tl);
    } else {
      // Puts the picture on the intended landing cell first, since the drawn flight may have
      // stopped at an earlier cell.
      seq.Emplace<CCmdSetLocation>(target, from.x, from.y, tf);
      PushPuff(*landingCell_, tl);
      tl += 0.2f;
      seq.Emplace<CCmdSetVisibility>(target, false, tl);
      PushPuff(*landing, tl);
      seq.Emplace<CCmdSetVisibility>(target, true, tl);
    }
  }
  // The commands before this move only the picture; here the target changes cell and the
  // reservation is released.
  PushCall(MakeDelegator(&ProstheticArmProteus::ThrowTo, target, landing), tl);
  seq.Emplace<CCmdIdleAnim>(target, tl, true);

  // The enemies behind her, struck as the throw passes.
  power_ = kSweepPower;
  const bool several = targets_.size() >= 2;
  int64_t sum = 0;
  int hits = 0;
  // Distances for the sweep are measured from half a cell behind the user, where the throw leaves
  // her cell.
  const FloatPoint behind{user.pixelPos_.x + 50.0f * static_cast<float>(DirectionStepX[back]),
                          user.pixelPos_.y + 50.0f * static_cast<float>(DirectionStepY[back])};
  for (IGameObj* obj : targets_) {
    CActor* swept = AsActor(obj);
    // Timed with the paws' speed and capped by the landing: 160 pixels give t3 + 0.1 - 0.03 = t3 +
    // 0.07 s, or tf if that is earlier.
    const float at = std::min(tf, PawDistance(behind, swept->pixelPos_) * kPawSecondsPerPixel + t3 - kPawHitLead);
    PushNotifyPlayerStruck(swept, t3);
    const int r = seq.PushMethodDamage(&user, swept, this, at, several, true);
    if (r <= 0) continue;
    sum += r;
    ++hits;
    // An unseen actor has already been damaged and counted; only its reaction is left out.
    if (!IsSeenCell(swept)) continue;
    seq.Emplace<CCmdDamageAnim>(swept, false, at);
    seq.Emplace<CCmdSystemVoice>(swept, eVoiceGroup::Damage, at);
    seq.Emplace<CCmdIdleAnim>(swept, at + kPawHurtIdle, true);
    PushHitFlash(swept, PawBlowLook(), at);
    seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0100), at);
  }
  // Leaves the method at throw power, the value it also holds after the unshown branch.
  power_ = kThrowPower;
  if (several && hits > 0) seq.Emplace<CCmdLogMessage>(FormatConstText(kPawAverageKey, {sum / hits}), tf, 0);
}

// An unseen cell gets neither smoke nor sound. In a seen one the sound plays even if the effect
// could not be created.
void ProstheticArmProteus::PushPuff(const CCell& cell, float at) {
  if (!map_->IsVisible(cell.GetPoint(), nullptr)) return;
  if (CEffect* puff = MakePawEffect(eEffectType::Effect_LvUpSmoke)) {
    puff->animSpeed_ = 1.5f;
    puff->scaling_ = {2.0f, 2.0f};
    puff->drawLayer_ = 2;
    puff->SetPoints(cell.GetPoint());
    puff->pixelPos_.y -= 50.0f;
    sequence_->Emplace<CCmdPlayOneShotEffect>(puff, at);
  }
  sequence_->Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0116), at);
}
