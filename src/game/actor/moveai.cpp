/*
 * Picks the next cell for an actor by filtering the neighbours of its cell through IsPassable,
 * ranking what is left and drawing among the ties. StepToward is the main way in: it chooses
 * between wandering, a greedy step and the first step of a route search. The two exit pickers
 * instead return a cell of the room to head for, which may be far away. Each query starts from
 * ActorCell and gives null when the actor has no floor or cell.
 */
#include "game/actor/moveai.h"

#include <algorithm>
#include <cstdlib>

#include "game/actor/actor.h"
#include "game/actor/actorimpl.h"
#include "game/actor/actortargeting.h"
#include "game/dungeon/dungeonmap.h"

namespace {

// The cell one step inside the room from an entrance beside it (x first, as
// the doors are placed); the entrance itself when it is not beside the room.
Orrin::Primitive::QzPoint StepInside(const DungeonRoom& room, const Orrin::Primitive::QzPoint& entrance) {
  Orrin::Primitive::QzPoint p = entrance;
  // At most one axis moves, by one cell. With left = 5, an entrance at x = 4 gives x = 5 and keeps
  // its y.
  if (p.x < room.left) {
    ++p.x;
  } else if (p.x > room.right) {
    --p.x;
  } else if (p.y < room.top) {
    ++p.y;
  } else if (p.y > room.bottom) {
    --p.y;
  }
  return p;
}

bool OnOppositeSides(eActorCategory a, eActorCategory b) {
  const auto side = [](eActorCategory c) {
    const int v = static_cast<int>(c);
    // Folds the categories into three sides: values 0 and 1 become side 0, 2 becomes 1, and 3
    // upward becomes 2. The middle side is opposed to nobody.
    return v <= 1 ? 0 : (v >= 3 ? 2 : 1);
  };
  return (side(a) == 0 && side(b) == 2) || (side(a) == 2 && side(b) == 0);
}

int Squared(int dx, int dy) { return dx * dx + dy * dy; }

}  // namespace

CDungeonMap* MoveAI::Map() const { return actor_->floorMap_; }

CCell* MoveAI::ActorCell() const {
  const CDungeonMap* map = Map();
  return map ? map->GetCellAt(actor_->GetPoints()) : nullptr;
}

// Map() is used unchecked here, so call this only after ActorCell has returned a cell, which
// proves that there is a floor.
bool MoveAI::IsPassable(const CCell* neighbour, const CCell* origin) const {
  return neighbour && Map()->CanMoveStep(neighbour, origin, actor_, false);
}

const DungeonRoom* MoveAI::RoomOf(const CCell* cell) const {
  const int index = cell->GetRoomIndex();
  if (index < 0 || index >= Map()->GetRoomCount()) return nullptr;
  return &Map()->GetRoom(index);
}

bool MoveAI::MayUseExits(const DungeonRoom& room) const {
  if (room.kind == eRoomType::Maze) return false;
  return room.kind != eRoomType::WaterMaze || actor_->GetTerrainValue(kWaterTerrainClass) > 0;
}

CCell* MoveAI::PickRandom(CCell* const* cells, int count) const {
  // An empty list returns before the draw, so it does not advance the random sequence; a single
  // choice still uses one draw.
  if (count <= 0) return nullptr;
  return cells[AiRandomNext() % static_cast<uint32_t>(count)];
}

CCell* MoveAI::StepToward(const std::optional<QzPoint>& destination) {
  CCell* cell = ActorCell();
  if (!cell) return nullptr;
  const DungeonRoom* room = RoomOf(cell);
  const int kind = room ? static_cast<int>(room->kind) : -1;
  if (!destination) {
    // Outside a room kind is -1, which matches none of these, so the actor keeps going forward in
    // corridors.
    const bool roams = kind == static_cast<int>(eRoomType::MonsterHouse) ||
                       kind == static_cast<int>(eRoomType::Shop) ||
                       kind == static_cast<int>(eRoomType::BuriedTreasure) || kind >= MaxRoom;
    return roams ? RandomNeighbourCell() : ForwardStep();
  }
  const QzPoint position = actor_->GetPoints();
  if (*destination == position) return nullptr;
  CDungeonMap* map = Map();
  if (map->IsInRange(*destination, position, 1)) {
    // In a WaterMaze an actor with no positive value for water skips the greedy step and goes
    // through the route search, however near the destination is.
    if (kind != static_cast<int>(eRoomType::WaterMaze) || actor_->GetTerrainValue(kWaterTerrainClass) > 0) {
      return GreedyStepToward(destination);
    }
  }
  RouteFinder& finder = routeFinder_;
  // The search stays bound between calls and is bound again only when the floor or the mover has
  // changed.
  if (finder.GetFloor() != map || finder.GetMover() != actor_) finder.Bind(map, actor_);
  if (finder.FindRoute(position, *destination, actor_->GetPrevPoints())) {
    // The route is stored with its first step at the back. That step is tested again, and if it is
    // barred now the actor stays put instead of trying another way.
    CCell* step = map->GetCellAt(finder.GetRoute().back());
    if (step && IsPassable(step, cell)) return step;
    return nullptr;
  }
  const bool hostile = actor_->category_ == eActorCategory::Enemy || actor_->category_ == eActorCategory::Boss;
  const IActorImpl* behaviour = actor_->GetBehaviour();
  // Without a route, an enemy or boss that has no chosen target wanders on; everyone else waits.
  if (hostile && behaviour && !behaviour->GetChosenTarget()) return ForwardStep();
  return nullptr;
}

CCell* MoveAI::ForwardStep() {
  CCell* cell = ActorCell();
  if (!cell) return nullptr;
  const int facing = actor_->facing_;
  CCell* kept[DirectionCount];
  const auto gather = [&](int first, int last) {
    int count = 0;
    // Starts above both possible costs, so the first passable cell is always kept. An Entrance
    // found after two ordinary cells lowers best to 0 and discards those two.
    int best = 2;
    for (int offset = first; offset <= last; ++offset) {
      // Adding DirectionCount keeps the index from going negative: with eight directions, facing 0
      // and offset -2 give 6.
      CCell* n = cell->GetNeighbour((facing + offset + DirectionCount) % DirectionCount);
      if (!IsPassable(n, cell)) continue;
      const int cost = n->GetCellType() == eCellType::Entrance ? 0 : 1;
      if (cost < best) {
        best = cost;
        count = 0;
      }
      if (cost == best) kept[count++] = n;
    }
    return count;
  };
  int count = gather(-2, 2);
  // Offsets 3 to 5 are the remaining directions behind the actor, tried only when the five ahead
  // gave nothing.
  if (count == 0) count = gather(3, 5);
  return PickRandom(kept, count);
}

CCell* MoveAI::GreedyStepToward(const std::optional<QzPoint>& destination) {
  if (!destination) return ForwardStep();
  CCell* cell = ActorCell();
  if (!cell) return nullptr;
  const QzPoint position = actor_->GetPoints();
  const int d = CDungeonMap::DirectionFromDelta({destination->x - position.x, destination->y - position.y});
  if (d < 0) return nullptr;
  CCell* kept[DirectionCount];
  int count = 0;
  int best = 0;
  for (int offset = -2; offset <= 2; ++offset) {
    CCell* n = cell->GetNeighbour((d + offset + DirectionCount) % DirectionCount);
    if (!IsPassable(n, cell)) continue;
    // The lowest score wins. For a destination at (5, 5), a neighbour at (3, 4) scores 4 + 1 + 1 =
    // 6. Equal scores are kept together and drawn from.
    const int score = Squared(destination->x - n->GetColumn(), destination->y - n->GetRow()) + 1;
    if (count == 0 || score < best) {
      best = score;
      count = 0;
    }
    if (score == best) kept[count++] = n;
  }
  return PickRandom(kept, count);
}

CCell* MoveAI::RandomNeighbourCell() {
  CCell* cell = ActorCell();
  if (!cell) return nullptr;
  CCell* kept[DirectionCount];
  int count = 0;
  for (int d = 0; d < DirectionCount; ++d) {
    CCell* n = cell->GetNeighbour(d);
    if (IsPassable(n, cell)) kept[count++] = n;
  }
  return PickRandom(kept, count);
}

CCell* MoveAI::ChooseCorridorStep() {
  CCell* cell = ActorCell();
  if (!cell) return nullptr;
  const IActorImpl* behaviour = actor_->GetBehaviour();
  const std::vector<ActorTargetEntry>* list = behaviour ? &behaviour->GetCandidates() : nullptr;
  if (!list || list->empty()) return RoomOf(cell) ? RandomNeighbourCell() : ForwardStep();

  // The bar a neighbour has to reach is one more than the summed squared distances from the
  // present cell. Candidates at (3, 0) and (0, 4) from it give 1 + 9 + 16 = 26. One candidate
  // closer than 3 cells drops the bar to 0, so every passable neighbour qualifies.
  int best = 1;
  for (const ActorTargetEntry& entry : *list) {
    const QzPoint p = entry.target->GetPoints();
    const int s = Squared(p.x - cell->GetColumn(), p.y - cell->GetRow());
    if (s < 9) {
      best = 0;
      break;
    }
    best += s;
  }
  CCell* kept[DirectionCount];
  int keptDirection[DirectionCount];
  int count = 0;
  for (int d = 0; d < DirectionCount; ++d) {
    CCell* n = cell->GetNeighbour(d);
    if (!IsPassable(n, cell)) continue;
    int score = 0;
    for (const ActorTargetEntry& entry : *list) {
      const QzPoint p = entry.target->GetPoints();
      const int dx = p.x - n->GetColumn();
      const int dy = p.y - n->GetRow();
      const int s = Squared(dx, dy);
      // A close candidate replaces whatever was summed so far: an offset of (2, 0) gives 1, while
      // (1, 1) gives 0.
      if (s < 9) {
        score = s >= 3 ? 1 : 0;
        break;
      }
      // An exact diagonal counts half its square, so (3, 3) scores 18 / 2 = 9, the same as (3, 0).
      score += std::abs(dx) == std::abs(dy) ? s / 2 : s;
    }
    if (score < best) continue;
    if (score > best) count = 0;
    best = score;
    kept[count] = n;
    keptDirection[count++] = d;
  }
  if (count == 0) return nullptr;
  int chosen = 0;
  int closest = DirectionCount;
  for (int i = 0; i < count; ++i) {
    const int diff = std::abs(actor_->facing_ - keptDirection[i]);
    // Measures the turn the short way round: facing 7 and direction 1 differ by 6, which is a turn
    // of 2. On a tie the lower direction stays chosen.
    const int circular = diff < DirectionCount - diff ? diff : DirectionCount - diff;
    if (circular < closest) {
      closest = circular;
      chosen = i;
    }
  }
  return kept[chosen];
}

CCell* MoveAI::FindRoomExitToward() {
  CCell* cell = ActorCell();
  if (!cell) return nullptr;
  const DungeonRoom* room = RoomOf(cell);
  if (!room || !MayUseExits(*room)) return nullptr;
  CDungeonMap* map = Map();
  CCell* best = nullptr;
  int bestDistance = 0;
  for (const QzPoint& entrance : room->entrances) {
    const QzPoint insidePoint = StepInside(*room, entrance);
    CCell* inside = map->GetCellAt(insidePoint);
    const CCell* outside = map->GetCellAt(entrance);
    if (!inside || !outside) continue;
    const auto blocks = [&](const CCell* c) {
      const IGameObj* obj = c->GetObj(eGameObjType::Actor);
      return obj && OnOppositeSides(static_cast<const CActor*>(obj)->category_, actor_->category_);
    };
    // Both sides of the doorway must be clear; an actor of the same side or the middle side does
    // not block it.
    if (blocks(inside) || blocks(outside)) continue;
    const int distance = actortargeting::Chebyshev(insidePoint, {cell->GetColumn(), cell->GetRow()});
    // Strictly nearer only, so among equally near exits the first in the room's list is kept.
    if (!best || distance < bestDistance) {
      best = inside;
      bestDistance = distance;
    }
  }
  return best;
}

CCell* MoveAI::RandomRoomExit() {
  CCell* cell = ActorCell();
  if (!cell) return nullptr;
  const DungeonRoom* room = RoomOf(cell);
  if (!room || !MayUseExits(*room) || room->entrances.empty()) return nullptr;
  CDungeonMap* map = Map();
  const auto insideOf = [&](size_t i, QzPoint& out) {
    out = StepInside(*room, room->entrances[i]);
    return map->GetCellAt(out);
  };
  const uint32_t n = static_cast<uint32_t>(room->entrances.size());
  const QzPoint previous = actor_->GetPrevPoints();
  const CCell* previousCell = map->GetCellAt(previous);
  QzPoint inside;
  if (n > 1 && previousCell && previousCell->GetCellType() == eCellType::Entrance) {
    // Draws among all entrances but the last, so that i + 1 is still in the list when the drawn
    // exit turns out to be the one just used.
    const size_t i = AiRandomNext() % (n - 1);
    CCell* candidate = insideOf(i, inside);
    // The exit just used: its inside cell or the entrance outside it.
    if (inside == previous || room->entrances[i] == previous) return insideOf(i + 1, inside);
    return candidate;
  }
  return insideOf(AiRandomNext() % n, inside);
}
