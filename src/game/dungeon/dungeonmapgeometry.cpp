// Directions, distances, neighbours, free-cell searches and straight lines.
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "game/actor/actor.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/itemdroprun.h"
#include "game/dungeon/landform.h"
#include "game/dungeon/ringwalk.h"
#include "game/dungeon/roomplacement.h"
#include "game/state/gamerandom.h"

namespace {

// Works out directions and distances between points, finds neighbours and free cells, and follows
// straight lines across the floor. SectorOf rounds a vector to the nearest of eight directions by
// comparing it with these two factors, the cosine and sine of 22.5 degrees, the half-width of a
// sector. The free-cell searches build on each other, from rectangle to room to a random room, and
// take their random numbers from Draw, so the number of draws is part of their behaviour.
constexpr float Cos22_5 = 0.9238795f;
constexpr float Sin22_5 = 0.38268343f;

// The 45-degree sector of a vector, North up (n = -y).
int SectorOf(float x, float y) {
  const float length = std::sqrt(x * x + y * y);
  const float n = -y;
  int d;
  // Comparing with a multiple of the length avoids a division, so a zero vector is harmless and
  // gives North. For (3, -1) the length is about 3.16 and n is 1, below the 1.21 needed for
  // NorthEast, so the answer is East.
  if (n >= Cos22_5 * length) {
    d = Dir(eDirectionType::North);
  } else if (n >= Sin22_5 * length) {
    d = Dir(eDirectionType::NorthEast);
  } else if (n >= -Sin22_5 * length) {
    d = Dir(eDirectionType::East);
  } else if (n >= -Cos22_5 * length) {
    d = Dir(eDirectionType::SouthEast);
  } else {
    d = Dir(eDirectionType::South);
  }
  // The tests above cover the right half only; the left half is its mirror image. A d of 1 becomes
  // 7 and 3 becomes 5, while 0 and 4 stay as they are.
  return x < 0 ? (-d) & 7 : d;
}

bool IsLivingActor(const IGameObj* obj) { return obj && static_cast<const CActor*>(obj)->IsAlive(); }

}  // namespace

// A diagonal step counts as one, so (2, 3) and (5, 4) are 3 apart.
int CDungeonMap::GetDistance(const QzPoint& a, const QzPoint& b) {
  return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y));
}

int CDungeonMap::GetDirection(const QzPoint& from, const QzPoint& to) {
  return SectorOf(static_cast<float>(to.x - from.x), static_cast<float>(to.y - from.y));
}

int CDungeonMap::DirectionFromVector(float x, float y) { return SectorOf(x, y); }

// Looks only at the signs, so (3, -1) is NorthEast here while GetDirection calls it East. A zero
// delta gives -1, which callers must not use as a direction.
int CDungeonMap::DirectionFromDelta(const QzPoint& delta) {
  if (delta.y < 0) return delta.x == 0 ? Dir(eDirectionType::North) : (delta.x > 0 ? Dir(eDirectionType::NorthEast) : Dir(eDirectionType::NorthWest));
  if (delta.y == 0) return delta.x == 0 ? -1 : (delta.x > 0 ? Dir(eDirectionType::East) : Dir(eDirectionType::West));
  return delta.x == 0 ? Dir(eDirectionType::South) : (delta.x > 0 ? Dir(eDirectionType::SouthEast) : Dir(eDirectionType::SouthWest));
}

// The array is indexed by direction and not packed: with one neighbour found, its entry may be any
// of the slots and the others are null. It must have room for DirectionCount entries.
int CDungeonMap::GetNeighbours(IGameObj* out[DirectionCount], eGameObjType type, const QzPoint& p) const {
  for (int d = 0; d < DirectionCount; ++d) out[d] = nullptr;
  const CCell* cell = GetCellAt(p);
  if (!cell) return 0;
  int found = 0;
  for (int d = 0; d < DirectionCount; ++d) {
    const CCell* n = cell->GetNeighbour(d);
    if (n && n->GetObj(type)) {
      out[d] = n->GetObj(type);
      ++found;
    }
  }
  return found;
}

int CDungeonMap::CollectActorsInRoom(std::vector<IGameObj*>& out, eGameObjType type, const IGameObj* centre) const {
  out.clear();
  const CCell* cell = centre ? GetCellAt(centre->GetPoints()) : nullptr;
  if (!cell) return 0;
  if (cell->GetRoomIndex() >= 0) {
    const DungeonRoom& room = GetRoom(cell->GetRoomIndex());
    for (IGameObj* obj : CGameObjManager::GetInstance()->GetList(type)) {
      const QzPoint& p = obj->GetPoints();
      // The room is widened by one cell on each side so that objects in its entrances count as
      // well: a room from column 3 to 8 takes in columns 2 to 9.
      if (obj != centre && room.left - 1 <= p.x && p.x <= room.right + 1 && room.top - 1 <= p.y &&
          p.y <= room.bottom + 1) {
        out.push_back(obj);
      }
    }
  } else {
    // Outside a room, only the directly adjoining cells count.
    for (int d = 0; d < DirectionCount; ++d) {
      const CCell* n = cell->GetNeighbour(d);
      if (n && n->GetObj(type)) out.push_back(n->GetObj(type));
    }
  }
  return static_cast<int>(out.size());
}

bool CDungeonMap::FindFreeCellInRect(QzPoint& out, const IGameObj* obj, const RoomRect& rect, unsigned flags) const {
  // During an item drop run, the list of free cells is kept per kind of search and used again;
  // other searches fill the shared scratch list, which the next such search overwrites.
  ItemDropRun* run = obj != nullptr && obj->GetGameObjType() == eGameObjType::Item ? ItemDropRun::On(*this) : nullptr;
  const std::vector<int32_t>* cells = &freeCellScratch_;
  if (run == nullptr) {
    CollectFreeCells(freeCellScratch_, obj, rect, flags);
  } else {
    const ItemDropRun::Kind kind = ItemDropRun::KindOf(*obj, rect, flags);
    cells = run->Find(kind);
    if (cells == nullptr) {
      std::vector<int32_t> found;
      CollectFreeCells(found, obj, rect, flags);
      cells = &run->Keep(kind, std::move(found));
    }
  }
  if (cells->empty()) return false;
  // One number is drawn, and only when there is a cell to choose: a draw of 17 with 5 cells picks
  // entry 2.
  out = cells_[static_cast<size_t>((*cells)[Draw() % cells->size()])].GetPoint();
  return true;
}

bool CDungeonMap::FindFreeCellInRoom(QzPoint& out, const IGameObj* obj, int room, unsigned flags) const {
  // No such room (a floor without rooms asks for room 0): no cell.
  if (room < 0 || room >= GetRoomCount()) return false;
  RoomRect rect;
  GetRoomRect(room, rect);
  return FindFreeCellInRect(out, obj, rect, flags);
}

// A floor with its own number source uses that; otherwise the game's shared generator is asked.
uint32_t CDungeonMap::Draw() const { return draw_ ? draw_() : GameRandom::Instance().nextUInt32(); }

// The permitted rooms are shuffled and each is tried once, so false means that none of them had a
// free cell.
bool CDungeonMap::FindRandomRoomCell(QzPoint& out, const IGameObj* obj, unsigned flags) const {
  std::vector<int> order;
  for (int i = 0; i < GetRoomCount(); ++i) {
    if (!IsRoomKindBarred(GetRoomType(i), flags)) order.push_back(i);
  }
  ShuffleDrawn(order);
  for (int room : order) {
    if (FindFreeCellInRoom(out, obj, room, flags)) return true;
  }
  return false;
}

int CDungeonMap::GetRandomRoomIndex() const {
  // Without rooms the modulo below would divide by zero.
  if (rooms_.empty()) return -1;
  return static_cast<int>(Draw() % rooms_.size());
}

// Searches ring by ring from radius 1 and stops at the first ring with a candidate, so the result
// is as near as possible and random only within its ring. The centre itself is not tried. Without
// an object no entry test is made, and walls count too.
bool CDungeonMap::FindFreeCellAround(QzPoint& out, const IGameObj* obj, int maxRadius, const QzPoint& centre,
                                     bool roomsOnly) const {
  std::vector<const CCell*> candidates;
  for (int r = 1; r <= maxRadius; ++r) {
    candidates.clear();
    auto consider = [&](int col, int row) {
      const CCell* cell = GetCell(col, row);
      if (!cell) return;
      if (obj && !CanEnter(cell, obj, false)) return;
      if (roomsOnly && cell->GetRoomIndex() == -1) return;
      candidates.push_back(cell);
    };
    WalkRing(centre, r, [&consider](int col, int row) {
      consider(col, row);
      return false;
    });
    if (!candidates.empty()) {
      out = candidates[Draw() % candidates.size()]->GetPoint();
      return true;
    }
  }
  return false;
}

// Collects the living actors along a line and returns the cell where it ends. When a wall stops
// the line, that wall cell is returned and not the one before it. A bad direction gives the start
// cell and no actors.
CCell* CDungeonMap::TraceLine(std::vector<CActor*>& out, const QzPoint& start, int direction, int count,
                              bool ignoreWalls, bool shotLine, bool pierce) const {
  out.clear();
  CCell* c = GetCellAt(start);
  if (direction < 0 || direction >= DirectionCount) return c;
  // A negative count means the whole line to the floor's edge, through walls and landforms, with
  // null as the end cell.
  if (count < 0) {
    for (CCell* n = c ? c->GetNeighbour(direction) : nullptr; n; n = n->GetNeighbour(direction)) {
      IGameObj* actor = n->GetObj(eGameObjType::Actor);
      if (IsLivingActor(actor)) out.push_back(static_cast<CActor*>(actor));
    }
    return nullptr;
  }
  while (c && count > 0) {
    CCell* n = c->GetNeighbour(direction);
    if (!n) break;
    if (!ignoreWalls) {
      if (n->IsWall()) {
        c = n;
        break;
      }
      if (n->GetColumn() != c->GetColumn() && n->GetRow() != c->GetRow()) {
        const CCell* a = GetCell(c->GetColumn(), n->GetRow());
        const CCell* b = GetCell(n->GetColumn(), c->GetRow());
        // A diagonal step is stopped only when both cells beside it are walls or off the grid; one
        // open side is enough.
        if ((!a || a->IsWall()) && (!b || b->IsWall())) {
          c = n;
          break;
        }
      }
    }
    auto* landform = static_cast<CLandform*>(n->GetObj(eGameObjType::Landform));
    // For a throw, the blocking landform ends the line before the actor on its cell is looked at.
    // For a shot, the test at the bottom of the loop comes after the actor, who is therefore still
    // hit.
    if (landform && !shotLine && landform->GetImpl() && !landform->GetImpl()->IsThrowPassable()) {
      c = n;
      break;
    }
    IGameObj* actor = n->GetObj(eGameObjType::Actor);
    if (IsLivingActor(actor)) {
      out.push_back(static_cast<CActor*>(actor));
      if (!pierce) return n;
    }
    --count;
    c = n;
    if (landform && shotLine && landform->GetImpl() && !landform->GetImpl()->IsBarragePassable()) break;
  }
  // A piercing line ends at the last actor hit, not at its full range: with a count of 5 and
  // actors at steps 2 and 4, the cell of step 4 is returned.
  if (pierce && !out.empty()) return GetCellAt(out.back()->GetPoints());
  return c;
}
