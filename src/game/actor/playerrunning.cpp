// The player's runs along corridors and instant dashes, and the turn hooks:
// the turn's beginning, hunger, starvation and regeneration at its end, the
// rooms, floor changes and object messages.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/action/presentationactions.h"
#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/actor/actorimpl.h"
#include "game/actor/playercontroller.h"
#include "game/actor/playercontrolshared.h"
#include "game/actor/playerkeys.h"
#include "game/condition/conditionkind.h"
#include "game/dungeon/delayedmessages.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/floorflags.h"
#include "game/dungeon/messagelog.h"
#include "game/dungeon/turnrules.h"
#include "game/item/item.h"
#include "game/item/orbdata.h"
#include "game/item/orbeffects.h"
#include "game/state/textformat.h"

namespace Key = GameKey;

namespace {

using playercontrol::PlaySe;
using playercontrol::Services;
using State = ePlayerInputState;

constexpr int32_t kInventoryPickUp = 1;
// The hunger and starvation lines' sound effect.
constexpr int32_t kSeHunger = 4;
// The starvation death's cause number.
constexpr int32_t kStarvationAttackType = 14;
constexpr int32_t kNoSkill = -1;
// Run and dash animation: speed and the time it restarts at.
constexpr float kRunAnimSpeed = 2.0f;
constexpr float kRunAnimRestart = 0.15f;
// Hunger: thousandths of a satiety point per turn, and per point.
constexpr uint32_t kHungerPerTurn = 100;
// At 100 a turn, one satiety point goes every ten turns unless an orb changes the rate.
constexpr uint32_t kHungerPerPoint = 1000;
// Hunger warning states.
constexpr uint16_t kWarnHungry = 1;
// The upkeep only raises the level, and each line needs a lower level than it sets: 3 marks
// satiety reaching 0, and 4 to 6 mark the three starvation lines.
constexpr uint16_t kWarnStarving = 2;
constexpr uint16_t kWarnEmpty = 3;
constexpr uint16_t kWarnLastStarvationLine = 6;
// Both bounds are inclusive: 20 down to 11 is hungry, 10 down to 1 is starving.
constexpr uint8_t kHungryFrom = 20;
constexpr uint8_t kStarvingFrom = 10;
// Regeneration limits.
constexpr float kMaxBaseRegeneration = 1.8f;
// A Bad condition with an Aging orb would give 0.25, which this lifts to 0.5.
constexpr float kMinRegenerationRate = 0.5f;
constexpr float kMaxRegenerationRate = 5.0f;
// The straight-wall masks that are no junction.
constexpr uint8_t kWallMasks[] = {31, 124, 199, 241};


void LogLine(const char* key) { MessageLog::getInstance().AddMessage(FormatConstText(key, {})); }


// A cell outside every room has a negative room index; the run and the dash treat it as corridor.
bool IsRoomCell(const CCell* cell) { return cell != nullptr && cell->GetRoomIndex() >= 0; }
bool IsWalkable(const CCell* cell) { return cell != nullptr && cell->IsFloor(); }

CItem* ItemOn(const CCell* cell) {
  return cell != nullptr ? static_cast<CItem*>(cell->GetObj(eGameObjType::Item)) : nullptr;
}

// An item without an implementation object is no trap, so the dash handles it as a plain item.
bool IsTrap(const CItem& item) { return item.GetImpl() != nullptr && item.GetImpl()->IsCategory(eItemCategory::Trap); }

bool TrapAvailable() { return Services().trapAvailable && Services().trapAvailable(); }

// The dash rating of a cell from the player's position, going (dx, dy):
// smaller is better, none behind or beside the player.
int64_t DashRating(const Orrin::Primitive::QzPoint& from, const Orrin::Primitive::QzPoint& cell, int dx, int dy) {
  // The rating is distance to the fourth power over the forward part cubed. Going east, a cell 5
  // straight ahead rates 625 / 125 = 5, while one 3 ahead and 4 aside is equally far but rates 625
  // / 27 = 23.
  const int64_t x = cell.x - from.x;
  const int64_t y = cell.y - from.y;
  const int64_t along = x * dx + y * dy;
  // This also keeps the division below from a zero divisor.
  if (along <= 0) return INT64_MAX;
  const int64_t square = x * x + y * y;
  return square * square / (along * along * along);
}

// Brings a turned direction back into 0..7. The second step is needed because % keeps the sign: -2
// % 8 is -2, and adding 8 gives 6.
int Wrap(int direction) { return (direction % DirectionCount + DirectionCount) % DirectionCount; }

}  // namespace

// Collects the walkable neighbours as a bit mask, one bit per direction, and counts straight and
// diagonal ones apart, then judges by the counts and finally by the mask.
bool CPlayerController::IsJunction(const CCell& cell) {
  uint32_t mask = 0;
  int orthogonal = 0;
  int diagonal = 0;
  for (int d = 0; d < DirectionCount; ++d) {
    if (!IsWalkable(cell.GetNeighbour(d))) continue;
    mask |= 1u << d;
    (d % 2 == 0 ? orthogonal : diagonal) += 1;
  }
  // Four open sides with all four corners open are plain floor; one blocked corner already makes a
  // junction.
  if (orthogonal >= 4 && diagonal <= 3) return true;
  if (orthogonal < 3 || diagonal > 2) return false;
  // Mask 31 is directions 0 to 4, the open half beside a straight wall to the west; the other
  // masks are the same for the other walls. A corridor fork open to north, east and south has mask
  // 21 and is a junction.
  return std::find(std::begin(kWallMasks), std::end(kWallMasks), mask) == std::end(kWallMasks);
}

void CPlayerController::SetFastMove(bool on) {
  if (Services().setFastMove) Services().setFastMove(on);
}

// May be called when nothing is running, as the upkeep does on each starving turn. It leaves
// state_ alone, so a caller that ends a dash chooses the next input state itself.
void CPlayerController::StopRunning() {
  running_ = false;
  runDirection_ = -1;
  dashing_ = false;
  dashStop_ = false;
  dashTarget_ = nullptr;
  dashPrevious_ = nullptr;
  if (actor_ != nullptr) {
    actor_->dashing_ = false;
    RestoreStandingAnims();
    // Starting a run or dash overwrote the animation speed, so the walking speed is set again.
    actor_->UpdateWalkAnimSpeed();
  }
  SetFastMove(false);
  if (Services().screens) Services().screens->SetModeIconVisible(false);
}

// Only sets the run up; RunStep takes the steps along runDirection_.
void CPlayerController::StartRunning(int direction) {
  running_ = true;
  waitRelease_ = true;
  runDirection_ = static_cast<int8_t>(direction);
  SetFastMove(true);
  actor_->animSpeed_ = kRunAnimSpeed;
  // The restart time is capped at the animation's length, so it cannot lie beyond the end of a
  // short one.
  actor_->animTime_ = std::min(kRunAnimRestart, actor_->GetAnimDuration(actor_->curAnim_));
}

// Looks for a reason to stop before it queues one more step in runDirection_. Each stop answers
// -1, so the input state stays and no turn is spent by the run.
int CPlayerController::RunStep() {
  const auto stop = [this] {
    StopRunning();
    return -1;
  };
  if (actor_->satiety_ == 0 || actor_->HasCondition(eConditionType::Debility)) return stop();
  const CCell* cell = map_ != nullptr ? map_->GetCellAt(actor_->GetPoints()) : nullptr;
  if (cell == nullptr) return stop();
  const int facing = actor_->facing_;
  // Offsets -2 to 2 cover both sides and everything ahead: facing north, that is west round to
  // east. Actors behind him do not end the run.
  for (int offset = -2; offset <= 2; ++offset) {
    const CCell* near = cell->GetNeighbour(Wrap(facing + offset));
    const auto* other = near != nullptr ? static_cast<const CActor*>(near->GetObj(eGameObjType::Actor)) : nullptr;
    if (other != nullptr && other->category_ != eActorCategory::Player) return stop();
  }
  // Items and landforms matter only underfoot and on the three cells ahead. An item that is not
  // shown does not end the run.
  const CCell* watched[] = {cell, cell->GetNeighbour(facing), cell->GetNeighbour(Wrap(facing - 1)),
                            cell->GetNeighbour(Wrap(facing + 1))};
  for (const CCell* at : watched) {
    if (at == nullptr) continue;
    const CItem* item = ItemOn(at);
    if ((item != nullptr && item->IsShown(false)) || at->GetObj(eGameObjType::Landform) != nullptr) return stop();
  }
  // The last position tells whether the step came from a corridor or a room. Without a change of
  // cell there is nothing to compare, and these checks are skipped.
  const CCell* previous = map_->GetCellAt(actor_->GetPrevPoints());
  if (previous != nullptr && previous != cell) {
    const bool fromCorridor = !IsRoomCell(previous);
    if (fromCorridor &&
        (IsRoomCell(cell) || cell->GetCellType() == eCellType::Entrance || IsJunction(*cell))) {
      return stop();
    }
    // Inside a room the run ends at a junction or beside an entrance. Stepping from a room into a
    // corridor does not end it here.
    if (!fromCorridor && IsRoomCell(cell)) {
      if (IsJunction(*cell)) return stop();
      for (int d = 0; d < DirectionCount; ++d) {
        const CCell* near = cell->GetNeighbour(d);
        if (near != nullptr && near->GetCellType() == eCellType::Entrance) return stop();
      }
    }
  }
  // Both refusals, No and Held, end the run, otherwise it would push on against the same obstacle.
  if (TryStep(runDirection_) != StepTaken::Yes) return stop();
  return static_cast<int>(State::Committed);
}

// A trap that is not shown answers false, so the dash does not give its place away.
bool CPlayerController::TrapShownAndAvoided(const CCell& cell) const {
  const CItem* item = ItemOn(&cell);
  return item != nullptr && IsTrap(*item) && item->IsShown(false) && !TrapAvailable();
}

// Needs a cell inside a room, since the room index is used directly, and dashTarget_ cleared
// beforehand: it is written only when a candidate is found. Exits are rated first, then items and
// events, and the lowest score wins.
void CPlayerController::ChooseDashTarget(const CCell& from, int direction) {
  const DungeonRoom& room = map_->GetRoom(from.GetRoomIndex());
  // The unit step of the direction, from the neighbour the dash goes to.
  const CCell* next = from.GetNeighbour(direction);
  if (next == nullptr) return;
  const int dx = next->GetColumn() - from.GetColumn();
  const int dy = next->GetRow() - from.GetRow();
  const Orrin::Primitive::QzPoint origin = actor_->GetPoints();
  int64_t best = INT64_MAX;
  // The sides clockwise from the top row: start, step along, outward.
  struct Side {
    int x, y, stepX, stepY, outX, outY, length;
  };
  // The right and bottom edges belong to the room, hence the added one.
  const int width = room.right - room.left + 1;
  const int height = room.bottom - room.top + 1;
  const Side sides[] = {{room.left, room.top, 1, 0, 0, -1, width},
                        {room.right, room.top, 0, 1, 1, 0, height},
                        {room.right, room.bottom, -1, 0, 0, 1, width},
                        {room.left, room.bottom, 0, -1, -1, 0, height}};
  for (const Side& side : sides) {
    for (int i = 0; i < side.length; ++i) {
      const int x = side.x + side.stepX * i;
      const int y = side.y + side.stepY * i;
      CCell* exit = map_->GetCell(x, y);
      // An exit needs floor on the edge cell itself and on the cells just outside and just inside
      // it.
      if (!IsWalkable(exit) || !IsWalkable(map_->GetCell(x + side.outX, y + side.outY)) ||
          !IsWalkable(map_->GetCell(x - side.outX, y - side.outY))) {
        continue;
      }
      CCell* rated = exit;
      const bool walled = !IsWalkable(map_->GetCell(x - side.stepX, y - side.stepY)) &&
                          !IsWalkable(map_->GetCell(x + side.stepX, y + side.stepY));
      // An edge cell closed on both sides is a gap in a wall, so the dash aims at the cell inside
      // it. If that one is closed on both sides too, it is part of a narrow passage and no target.
      if (walled) {
        const int ix = x - side.outX;
        const int iy = y - side.outY;
        if (!IsWalkable(map_->GetCell(ix - side.stepX, iy - side.stepY)) &&
            !IsWalkable(map_->GetCell(ix + side.stepX, iy + side.stepY))) {
          continue;
        }
        rated = map_->GetCell(ix, iy);
      }
      const int64_t rating = DashRating(origin, rated->GetPoint(), dx, dy);
      if (rating == INT64_MAX) continue;
      // Exits count double. One 5 cells straight ahead scores 10 and loses to an item 9 ahead, but
      // keeps its place against an item 10 ahead because a later candidate must be strictly lower.
      // The cap prevents overflow and still beats the starting value.
      const int64_t doubled = rating > INT64_MAX / 2 ? INT64_MAX - 1 : rating * 2;
      if (doubled < best) {
        best = doubled;
        dashTarget_ = rated;
      }
    }
  }
  for (int y = room.top; y <= room.bottom; ++y) {
    for (int x = room.left; x <= room.right; ++x) {
      CCell* cell = map_->GetCell(x, y);
      if (cell == nullptr) continue;
      const CItem* item = ItemOn(cell);
      const bool event = cell->GetEvent() != nullptr;
      bool counts = event;
      if (item != nullptr && IsTrap(*item)) {
        // A trap is a goal only if traps may be entered on purpose, if it is a warp trap, or if
        // its cell also holds an event.
        counts = TrapAvailable() || item->GetImpl()->type_ == TrapTypeWarp || event;
      } else if (item != nullptr) {
        counts = true;
      }
      if (!counts) continue;
      const int64_t rating = DashRating(origin, cell->GetPoint(), dx, dy);
      if (rating < best) {
        best = rating;
        dashTarget_ = cell;
      }
    }
  }
}

// Steers greedily from the current cell, recomputed for each step, so no path is stored. On the
// target itself both differences are 0 and the answer is -1, which ends the dash.
int CPlayerController::DashDirection() const {
  if (dashTarget_ == nullptr || map_ == nullptr) return -1;
  const CCell* cell = map_->GetCellAt(actor_->GetPoints());
  if (cell == nullptr) return -1;
  const int tx = dashTarget_->GetColumn() - cell->GetColumn();
  const int ty = dashTarget_->GetRow() - cell->GetRow();
  int direction = -1;
  if (ty < 0) direction = tx == 0 ? 0 : (tx > 0 ? 1 : 7);
  else if (ty == 0) direction = tx == 0 ? -1 : (tx > 0 ? 2 : 6);
  else direction = tx == 0 ? 4 : (tx > 0 ? 3 : 5);
  if (direction < 0) return -1;
  // The direct way is tried first, then its two neighbours. A target 3 columns right and 1 row up
  // gives 1, then 0, then 2.
  for (int d : {direction, Wrap(direction - 1), Wrap(direction + 1)}) {
    const CCell* next = cell->GetNeighbour(d);
    if (!map_->CanMoveStep(next, cell, actor_, true)) continue;
    // A landform or an avoided trap on the first passable cell ends the dash instead of sending it
    // around.
    if (next->GetObj(eGameObjType::Landform) != nullptr || TrapShownAndAvoided(*next)) return -1;
    return d;
  }
  return -1;
}

// Picks one of three forms: toward a target in a room, along a passage without a target, or a
// single step when dashStop_ is set. OnTurnBegin then keeps the dash going from turn to turn.
bool CPlayerController::StartDash(int direction) {
  if (actor_->HasCondition(eConditionType::Confusion) || actor_->HasCondition(eConditionType::Blind)) return false;
  dashing_ = false;
  dashStop_ = false;
  dashTarget_ = nullptr;
  CCell* cell = map_ != nullptr ? map_->GetCellAt(actor_->GetPoints()) : nullptr;
  if (cell == nullptr) return false;
  CCell* next = cell->GetNeighbour(direction);
  int step = direction;
  // Looks to both sides of the next cell, at right angles to the dash: going north, its west and
  // east. If both are closed the way is a passage, and is followed like a corridor even inside a
  // room.
  const bool sideOpen = IsWalkable(next != nullptr ? next->GetNeighbour(Wrap(direction - 2)) : nullptr) ||
                        IsWalkable(next != nullptr ? next->GetNeighbour(Wrap(direction + 2)) : nullptr);
  if (IsRoomCell(cell)) {
    const eRoomType kind = map_->GetRoomType(cell->GetRoomIndex());
    if (kind != eRoomType::Maze && kind != eRoomType::WaterMaze && sideOpen) {
      ChooseDashTarget(*cell, direction);
      if (dashTarget_ != nullptr) {
        step = DashDirection();
        if (step < 0) {
          dashTarget_ = nullptr;
          return false;
        }
        next = cell->GetNeighbour(step);
      } else {
        // With nothing to aim at, the dash is one step long.
        dashStop_ = true;
      }
    }
  } else if (IsRoomCell(next)) {
    // Coming from a corridor, the dash ends on the first room cell.
    dashStop_ = true;
  }
  if (const CItem* item = ItemOn(next); item != nullptr && item->IsShown(false)) dashStop_ = true;
  // The dash is marked as running only once its step is accepted, so a refusal leaves him walking
  // with no target left over.
  if (TryStep(step) != StepTaken::Yes) {
    dashTarget_ = nullptr;
    dashStop_ = false;
    return false;
  }
  waitRelease_ = true;
  dashing_ = true;
  actor_->dashing_ = true;
  // Remembered so that the next step cannot lead straight back.
  dashPrevious_ = cell;
  SetFastMove(true);
  actor_->animSpeed_ = kRunAnimSpeed;
  actor_->animTime_ = std::min(kRunAnimRestart, actor_->GetAnimDuration(actor_->curAnim_));
  actor_->facing_ = step;
  return true;
}

// Checks everything that ends the dash before queueing the next step. The ending paths call
// StopRunning and return a state in which the keys or the menu decide.
int CPlayerController::DashStep() {
  const int stop = static_cast<int>(State::Ordinary);
  if (actor_->satiety_ == 0 || actor_->HasCondition(eConditionType::Debility)) {
    StopRunning();
    return stop;
  }
  if (PlayerKeys::Pressed(Key::DUNGEON_CROSS_MENU)) {
    StopRunning();
    if (Services().screens) Services().screens->OpenMenu(eMenuType::Cross, 0);
    return static_cast<int>(State::Menu);
  }
  // While dashing, the running flag follows the dash key, so GetInputState can change from step to
  // step.
  running_ = PlayerKeys::Down(Key::DUNGEON_DASH);
  CCell* cell = map_ != nullptr ? map_->GetCellAt(actor_->GetPoints()) : nullptr;
  if (cell == nullptr) {
    StopRunning();
    return stop;
  }
  int direction = -1;
  if (dashTarget_ != nullptr) {
    direction = DashDirection();
  } else {
    const int facing = actor_->facing_;
    const CCell* ahead = cell->GetNeighbour(facing);
    const bool a = IsWalkable(ahead);
    const bool l = IsWalkable(cell->GetNeighbour(Wrap(facing - 2)));
    const bool r = IsWalkable(cell->GetNeighbour(Wrap(facing + 2)));
    // Without a target the dash follows the only open way, bending left or right with the passage.
    // Forks and dead ends leave -1, and so does a straight step across the border between room and
    // corridor.
    if (a && !l && !r) direction = IsRoomCell(cell) == IsRoomCell(ahead) ? facing : -1;
    else if (!a && l && !r) direction = Wrap(facing - 2);
    else if (!a && r && !l) direction = Wrap(facing + 2);
  }
  CCell* next = direction >= 0 ? cell->GetNeighbour(direction) : nullptr;
  if (next == nullptr || next == dashPrevious_ || next->GetObj(eGameObjType::Landform) != nullptr ||
      TrapShownAndAvoided(*next)) {
    StopRunning();
    return stop;
  }
  // He still steps onto the cell, and the dash ends there at the next turn's beginning. A hidden
  // trap is left out, so it neither stops nor warns him.
  if (const CItem* item = ItemOn(next); item != nullptr && (!IsTrap(*item) || item->IsShown(false))) dashStop_ = true;
  if (TryStep(direction) != StepTaken::Yes) {
    StopRunning();
    return stop;
  }
  actor_->facing_ = direction;
  dashPrevious_ = cell;
  return static_cast<int>(State::Committed);
}

// Chooses the input state for the new turn. A pending pick-up prompt comes before a dash, and a
// dash before ordinary input.
void CPlayerController::OnTurnBegin(IActorImpl* behaviour) {
  behaviour_ = behaviour;
  PlayerControlServices& services = Services();
  if (actor_ != nullptr && actor_->GetPickupPrompt() != 0) {
    StopRunning();
    if (services.screens) services.screens->OpenMenu(eMenuType::Inventory, kInventoryPickUp);
    state_ = State::Menu;
    RestoreStandingAnims();
    // Cleared once the menu is open, otherwise the same prompt would open it again next turn.
    actor_->SetPlayerPickupPrompt(0);
  } else if (dashing_) {
    if (dashStop_) {
      StopRunning();
      state_ = State::Ordinary;
    } else {
      state_ = State::InstantDash;
    }
  } else {
    state_ = State::Ordinary;
    const auto* there = attackedCell_ != nullptr
                            ? static_cast<const CActor*>(attackedCell_->GetObj(eGameObjType::Actor))
                            : nullptr;
    // The handle is compared because another actor may have moved onto the attacked cell; he turns
    // only toward the one he attacked.
    if (actor_ != nullptr && there != nullptr && there->GetHandle() == attackedHandle_) {
      Face(CDungeonMap::GetDirection(actor_->GetPoints(), there->GetPoints()));
    }
    attackedCell_ = nullptr;
    attackedHandle_ = -1;
  }
  turned_ = 0;
}

void CPlayerController::OnPhaseStart(IActorImpl*) {
  if (actor_ != nullptr) actor_->CollectItemsAround();
}

void CPlayerController::OnPhaseEndNotify() { RunTurnUpkeep(); }

// Runs hunger first, then regeneration. At satiety 0 it costs HP and returns before either;
// stronghold floors skip it all.
void CPlayerController::RunTurnUpkeep() {
  if (actor_ == nullptr || (map_ != nullptr && map_->floorType_ == eFloorType::Stronghold)) return;
  CActor& player = *actor_;
  PlayerControlServices& services = Services();
  const auto [shown, warning] = player.GetHungerWarning();
  if (player.satiety_ == 0) {
    regeneration_ = 0.0f;
    player.hp_ = std::clamp(player.hp_ - 1, 0, player.maxHp_);
    if (player.hp_ <= 0) {
      // The Sustained state holds him at 1 HP instead of registering a death.
      if (player.HasState(ActorState::Sustained)) {
        player.hp_ = std::min(1, player.maxHp_);
      } else {
        RegisterOwnDeath(kStarvationAttackType, kNoSkill);
      }
    }
    if (warning <= kWarnLastStarvationLine - 1) {
      const uint16_t next = warning < kWarnEmpty ? kWarnEmpty + 1 : static_cast<uint16_t>(warning + 1);
      player.SetHungerWarning(shown, next);
      static constexpr const char* kLines[] = {"const_g_pszStarvationMessage_1", "const_g_pszStarvationMessage_2",
                                               "const_g_pszStarvationMessage_3"};
      LogLine(kLines[next - kWarnEmpty - 1]);
      PlaySe(kSeHunger);
    }
    StopRunning();
    return;
  }
  if (!(GetFloorFlags() & FloorFlagNoHunger)) {
    // Debility takes a whole point each turn and drops the collected fraction.
    if (player.HasCondition(eConditionType::Debility)) {
      player.SetSatiety(player.satiety_ - 1);
      hunger_ = 0;
    } else {
      uint32_t rate = kHungerPerTurn;
      // Orb rates are percentages and multiply: 50 from the first and 200 from the second give
      // 100, then 50, then 100 again.
      if (const uint32_t small = GetEquippedMinRateOrb(OrbId(eOrbType::SmallEater), actor_); small > 0) {
        rate = rate * small / 100;
      }
      if (const uint32_t big = GetEquippedOrbRate(OrbId(eOrbType::BigEater), actor_); big > 0) rate = rate * big / 100;
      // Whole points are taken off and the rest is carried: 950 + 100 = 1050 costs one point and
      // keeps 50. The remainder is below 1000, so it fits the 16-bit field.
      uint32_t total = hunger_ + rate;
      if (total >= kHungerPerPoint) {
        player.SetSatiety(player.satiety_ - static_cast<int>(total / kHungerPerPoint));
        total %= kHungerPerPoint;
      }
      hunger_ = static_cast<uint16_t>(total);
    }
    const auto warn = [&](const char* line, uint16_t level) {
      LogLine(line);
      PlaySe(kSeHunger);
      StopRunning();
      player.SetHungerWarning(player.GetHungerWarning().first, level);
    };
    // Read after the deduction, so the warning belongs to this turn's satiety. A fall from 21
    // straight to 5 logs only the second warning. Reaching 0 warns now, and the HP loss begins
    // with the next upkeep.
    const uint8_t satiety = player.satiety_;
    const uint16_t now = player.GetHungerWarning().second;
    if (satiety > kStarvingFrom && satiety <= kHungryFrom && now == 0) {
      warn("const_g_pszHungerNotifyMessage_0", kWarnHungry);
    } else if (satiety > 0 && satiety <= kStarvingFrom && now < kWarnStarving) {
      warn("const_g_pszHungerNotifyMessage_1", kWarnStarving);
    } else if (satiety == 0 && now <= kWarnStarving) {
      warn("const_g_pszStarvationMessage_0", kWarnEmpty);
    }
  }
  // These conditions suspend regeneration; the fraction gathered so far is kept.
  if (player.HasState(ActorState::Sustained) || player.HasCondition(eConditionType::Debility) ||
      player.HasCondition(eConditionType::BloodFeeding) || player.HasCondition(eConditionType::Poisoning)) {
    return;
  }
  // Without the hook the factor is 0 and nothing is regenerated. With 50 max HP and a factor of
  // 0.01 the base is 0.5, one HP every two turns.
  const float factor = services.regenerationFactor ? services.regenerationFactor() : 0.0f;
  const float base = std::min(kMaxBaseRegeneration, static_cast<float>(player.maxHp_) * factor);
  float rate = player.HasCondition(eConditionType::Good) ? 2.0f : 1.0f;
  if (player.HasCondition(eConditionType::Bad)) rate /= 2.0f;
  if (player.FindEquipOrb(OrbId(eOrbType::Aging))) rate /= 2.0f;
  rate = std::clamp(rate, kMinRegenerationRate, kMaxRegenerationRate);
  regeneration_ += rate * base;
  const float whole = std::floor(regeneration_);
  if (whole > 0.0f) {
    // Only whole HP are added, and the sum is widened so it cannot overflow before the cap. At
    // full HP the whole part is still subtracted, so no reserve builds up for later.
    player.hp_ = static_cast<int32_t>(std::min<int64_t>(int64_t{player.hp_} + static_cast<int64_t>(whole), player.maxHp_));
    regeneration_ -= whole;
  }
}

void CPlayerController::OnEnterRoom(IActorImpl*, int room) {
  if (actor_ == nullptr || map_ == nullptr) return;
  // While he is Darkened, entering a room does not light it.
  if (!actor_->HasState(ActorState::Darkened)) map_->LightRoomAt(actor_->GetPoints());
  if (Services().roomEntered) Services().roomEntered(*actor_, room);
}

void CPlayerController::OnLeaveRoom(IActorImpl* behaviour, int room) {
  // The wander cell is dropped first, even when there is no actor or map for the rest.
  if (behaviour != nullptr) behaviour->SetWanderCell(nullptr);
  if (actor_ == nullptr || map_ == nullptr) return;
  map_->LightAroundPoint(actor_->GetPoints());
  if (Services().roomLeft) Services().roomLeft(*actor_, room);
}

// Resets the input and movement state for the new floor, together with the fractions of hunger and
// regeneration. Satiety itself is not touched.
void CPlayerController::OnFloorChange() {
  state_ = State::Ordinary;
  turned_ = 0;
  oblique_ = false;
  running_ = false;
  waitRelease_ = false;
  dashing_ = false;
  if (actor_ != nullptr) {
    actor_->dashing_ = false;
    actor_->SetPlayerPickupPrompt(0);
  }
  runDirection_ = -1;
  waitHeld_ = false;
  waitInterrupted_ = false;
  waitFoes_.clear();
  // These pointers refer to cells of the floor being left and must not outlive it.
  dashTarget_ = nullptr;
  attackedCell_ = nullptr;
  attackedHandle_ = -1;
  hunger_ = 0;
  regeneration_ = 0.0f;
  timeUp_ = false;
  if (Services().screens) {
    Services().screens->SetModeIconVisible(false);
    Services().screens->ShowDirectionArrows(false);
  }
}

bool CPlayerController::HeldWait() {
  std::vector<int32_t> foes = FoesInSight();
  // The first wait of a hold is never interrupted, whoever is in sight; it only records the foes.
  // If the last wait saw handles 7 and 8, then 8 alone goes on, while 8 and 9 interrupt.
  const bool newFoe = waitHeld_ && std::any_of(foes.begin(), foes.end(), [this](int32_t handle) {
    return std::find(waitFoes_.begin(), waitFoes_.end(), handle) == waitFoes_.end();
  });
  if (newFoe) {
    waitInterrupted_ = true;
    return false;
  }
  waitHeld_ = true;
  // Replacing the list means that a foe who leaves sight and returns counts as new.
  waitFoes_ = std::move(foes);
  return true;
}

// Gives handles, not pointers, so the list kept between waits does not depend on the actors still
// existing. Without an object manager or map it is empty.
std::vector<int32_t> CPlayerController::FoesInSight() const {
  std::vector<int32_t> foes;
  const CGameObjManager* objects = CGameObjManager::FindInstance();
  if (objects == nullptr || map_ == nullptr) return foes;
  for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
    const auto* other = static_cast<const CActor*>(obj);
    const bool foe = other->category_ == eActorCategory::Enemy || other->category_ == eActorCategory::Boss;
    // Stealthy foes are left out, so their approach does not interrupt a held wait.
    if (!foe || other->IsReleased() || !other->IsAlive() || other->HasCondition(eConditionType::Stealth) ||
        !map_->IsVisible(other->GetPoints(), other)) {
      continue;
    }
    foes.push_back(other->GetHandle());
  }
  return foes;
}

// Answers true for the kinds it knows, even when the current state leaves nothing to do.
bool CPlayerController::HandleMessage(const ObjectMessage& message) {
  switch (static_cast<eFloorMessage>(message.kind)) {
    case eFloorMessage::Stop:
      if ((running_ || dashing_) && actor_ != nullptr) {
        StopRunning();
        actor_->PlayStandAnim(actor_->facing_);
      }
      // What ends a continuous move ends a held wait as well.
      if (waitHeld_) waitInterrupted_ = true;
      return true;
    case eFloorMessage::WalkSpeed:
      // Skipped during a run or dash, which has its own animation speed; StopRunning updates the
      // walking speed afterwards.
      if (!running_ && !dashing_ && actor_ != nullptr) actor_->UpdateWalkAnimSpeed();
      return true;
    case eFloorMessage::TurnLimit:
      // The action manager takes ownership of the caution, which carries the message's number.
      CActionManager::GetInstance()->AddAction(std::make_unique<CCautionAction>(static_cast<int>(message.b)));
      return true;
    default:
      return false;
  }
}
