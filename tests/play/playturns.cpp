/*
 * Plays the player's turns without a keyboard and supplies two helpers, one reading a path and one
 * counting enemies. UpdateInput tries a strike when that is enabled, then a step, and ends the
 * turn either way. A step goes to the action manager as a HarnessStep, which checks the move and
 * puts the player on the new cell at its start, then reports the arrival in its update. A strike
 * goes there as an attack action made with the player's own attack method.
 */
#include "play/playturns.h"

#include <cstdlib>
#include <map>
#include <string>

#include "game/action/action.h"
#include "game/action/actionmanager.h"
#include "game/action/attackaction.h"
#include "game/action/cellmoveaction.h"
#include "game/actor/actor.h"
#include "game/actor/actorimpl.h"
#include "game/attack/attackmethod.h"
#include "game/attack/generalattack.h"
#include "game/attack/strikeattack.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/turnmanager.h"
#include "play/playvisit.h"

using Orrin::Primitive::QzPoint;

namespace {

// One cell of the player's walk: he is on the new cell as the step starts.
class HarnessStep final : public MoveAction {
 public:
  HarnessStep(CActor* actor, CDungeonMap* floor, QzPoint to) : MoveAction(actor), floor_(floor), to_(to) {}
  bool Start() override {
    CActor* actor = GetActor();
    const CCell* origin = floor_->GetCellAt(actor->GetPoints());
    const CCell* dest = floor_->GetCellAt(to_);
    // A path can name any cell, so adjacency is checked here along with the floor's own movement
    // rule; a refusal comes before anything has been changed.
    if (!origin || !dest || !CDungeonMap::IsAdjacent(actor->GetPoints(), to_) ||
        !floor_->CanMoveStep(dest, origin, actor, false)) {
      return false;
    }
    // The cell and the pixel position are both set at once, so the step shows no walking between
    // cells.
    floor_->SetGameObjCell(to_.x, to_.y, actor);
    actor->CellToPixel(actor->pixelPos_, to_);
    return true;
  }
  // The step is done: the floor handles what lies on the new cell, as after the game's own moves.
  bool Update(float) override {
    // The step ends with its first update. The hook may be unset, and it is called for the player
    // alone.
    if (CActor* actor = GetActor(); actor && actor->category_ == eActorCategory::Player) {
      if (const auto& arrival = CCellMoveAction::PlayerArrivalHook(); arrival) arrival(*actor, to_, true);
    }
    return true;
  }

 private:
  CDungeonMap* floor_;
  QzPoint to_;
};

// The entries run clockwise with y growing downwards, the odd ones being the diagonals.
constexpr QzPoint kSteps[8] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};

}  // namespace

// Striking turns walking on as well, so that he keeps moving in search of foes once the path is
// used up.
HarnessPlayerController::HarnessPlayerController(std::vector<QzPoint> path, bool walk, bool strike, uint32_t seed)
    : IActorController(nullptr), path_(std::move(path)), walk_(walk || strike), strike_(strike), random_(seed) {}

bool HarnessPlayerController::StepTo(const QzPoint& cell) {
  TurnManager* turns = TurnManager::getInstance();
  CActor* player = turns->GetPlayer();
  if (!player || !turns->GetFloor()) return false;
  return CActionManager::GetInstance()->AddAction(std::make_unique<HarnessStep>(player, turns->GetFloor(), cell));
}

bool HarnessPlayerController::Step() {
  const CActor* player = TurnManager::getInstance()->GetPlayer();
  if (!player) return false;
  // A path cell is used up even when its step is refused. It is not tried again, and the next cell
  // must then be adjacent to where he still stands.
  if (next_ < path_.size()) return StepTo(path_[next_++]);
  if (!walk_) return false;
  // One draw picks the starting direction and the rest follow in order: 6 tries 6, 7, 0 and on to
  // 5. A blocked direction costs no further draw.
  const int first = static_cast<int>(random_() % 8);
  for (int i = 0; i < 8; ++i) {
    const QzPoint d = kSteps[(first + i) % 8];
    if (StepTo({player->GetPoints().x + d.x, player->GetPoints().y + d.y})) return true;
  }
  return false;
}

namespace {

const char* MethodName(const CAttackMethod& method) {
  if (dynamic_cast<const CStrikeAttack*>(&method)) return "weapon strike";
  if (dynamic_cast<const CGeneralAttack*>(&method)) return "normal attack";
  return "other attack";
}

size_t CountEffects() {
  const CGameObjManager* objects = CGameObjManager::FindInstance();
  return objects ? static_cast<size_t>(objects->GetList(eGameObjType::Effector).count) : 0;
}

}  // namespace

bool HarnessPlayerController::Strike() {
  TurnManager* turns = TurnManager::getInstance();
  CActor* player = turns->GetPlayer();
  CDungeonMap* floor = turns->GetFloor();
  IActorImpl* behaviour = player ? player->GetBehaviour() : nullptr;
  // The player's own basic attack, the one his attack key uses.
  CAttackMethod* method = behaviour ? behaviour->GetAttackMethod(0) : nullptr;
  if (!floor || !method) return false;
  method->map_ = floor;
  IGameObj* around[DirectionCount];
  floor->GetNeighbours(around, eGameObjType::Actor, player->GetPoints());
  for (IGameObj* obj : around) {
    // Neighbours without an actor are null here, hence the test before the category is read.
    auto* foe = static_cast<CActor*>(obj);
    if (!foe || foe->category_ != eActorCategory::Enemy || !foe->IsAlive()) continue;
    if (!method->IsInReach(player, foe)) continue;
    // Place and name are copied before the attack, so the line tells where the foe stood when
    // struck, whatever the blow does to him.
    const QzPoint at = foe->GetPoints();
    const std::string name = foe->GetLogName();
    // The attack is resolved as it is added: a seen hit has made its effect
    // by then, an unseen one has landed.
    const size_t effectsBefore = CountEffects();
    CActionManager::GetInstance()->Add(std::make_unique<CAttackAction>(player, foe, method));
    PlayOut("strike " + std::to_string(++strikes_) + ": " + name + " at " + std::to_string(at.x) + "," +
            std::to_string(at.y) + ", by " + MethodName(*method) + ", hit effects " +
            std::to_string(CountEffects() - effectsBefore));
    return true;
  }
  return false;
}

bool HarnessPlayerController::UpdateInput(IActorImpl*, float) {
  // A strike takes the whole turn; the step is tried only when no foe could be struck.
  if (strike_ && Strike()) return true;
  // A step that cannot be taken is a wait: the turn goes on.
  Step();
  return true;
}

std::string EnemyCensusLine() {
  struct Count {
    int all = 0;
    int inWater = 0;
  };
  // The ordered map puts the types in ascending order, so the line does not depend on the order of
  // the object list.
  std::map<int, Count> byType;
  if (const CGameObjManager* objects = CGameObjManager::FindInstance()) {
    for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
      const auto* actor = static_cast<const CActor*>(obj);
      if (actor->category_ != eActorCategory::Enemy || !actor->IsAlive()) continue;
      Count& count = byType[actor->actorType_];
      ++count.all;
      // An enemy without a floor or cell still counts in the total, but not as standing in water.
      const CCell* cell = actor->floorMap_ ? actor->floorMap_->GetCellAt(actor->GetPoints()) : nullptr;
      if (cell && cell->GetCellType() == eCellType::Water) ++count.inWater;
    }
  }
  std::string line = "census:";
  for (const auto& [type, count] : byType) {
    // "census:" is 7 characters long, so a longer line already holds an entry and needs a comma.
    // Two of type 3 and one of type 5 in water give "census: 3 x2, 5 x1 (1 in water)".
    line += (line.size() > 7 ? ", " : " ") + std::to_string(type) + " x" + std::to_string(count.all);
    if (count.inWater > 0) line += " (" + std::to_string(count.inWater) + " in water)";
  }
  return byType.empty() ? line + " none" : line;
}

// "3,4;5,6" gives the cells 3,4 and 5,6. An empty text is an empty path and succeeds, and a
// separator at the end is accepted. On failure, out keeps the cells read before the bad one, so
// the caller must heed the result. The text must not be null.
bool ParsePath(const char* text, std::vector<QzPoint>& out) {
  out.clear();
  std::string rest = text;
  while (!rest.empty()) {
    // ';' or '/' between cells ('/' passes through CMake lists unsplit).
    const size_t end = rest.find_first_of(";/");
    const std::string cell = rest.substr(0, end);
    const size_t comma = cell.find(',');
    if (comma == std::string::npos) return false;
    char* stop = nullptr;
    const long x = std::strtol(cell.c_str(), &stop, 10);
    // The first number has to end exactly at the comma, which refuses "3x,4"; the second has to
    // end with the cell's text, which refuses "3,4x".
    if (stop != cell.c_str() + comma) return false;
    const long y = std::strtol(cell.c_str() + comma + 1, &stop, 10);
    // The upper limit also catches numbers too big for long, which strtol returns as its extreme
    // values, and keeps the casts below within range.
    if (*stop != '\0' || x < 0 || y < 0 || x > 9999 || y > 9999) return false;
    out.push_back({static_cast<int32_t>(x), static_cast<int32_t>(y)});
    rest = end == std::string::npos ? std::string() : rest.substr(end + 1);
  }
  return true;
}
