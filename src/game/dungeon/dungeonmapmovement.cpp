// Whether an object may stand on a cell or step between cells, and whether an
// item may lie on a cell. Read-only.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include "game/actor/actor.h"
#include "game/dungeon/camera.h"
#include "game/dungeon/dungeonmap.h"
#include "game/item/item.h"
#include "game/dungeon/landform.h"

namespace {

// Decides whether objects may stand on, step onto or be laid on cells, without changing the floor.
// MovementOccupantsAdmit judges what is already on a cell, and CanEnter adds the terrain;
// CollectFreeCells applies the same two tests to a whole rectangle. Items are passed on to
// CanPlaceItem, which holds the rules for lying on a cell. Of the step tests, CanMoveStep asks for
// a particular object, while CanStepBetween and its two wrappers look at walls alone.
const ILandformImpl* LandformOf(const IGameObj* obj) {
  return obj ? static_cast<const CLandform*>(obj)->GetImpl() : nullptr;
}

const IItemImpl* ItemOf(const IGameObj* obj) { return obj ? static_cast<const CItem*>(obj)->GetImpl() : nullptr; }

bool IsTrapOrStair(const IItemImpl* item) {
  return item && (item->category_ == static_cast<uint8_t>(eItemCategory::Trap) ||
                  item->category_ == static_cast<uint8_t>(eItemCategory::Stair));
}

// Whether the cell's occupants, reservation and landform let obj, of the given
// type, in; the terrain is asked apart.
bool MovementOccupantsAdmit(const CDungeonMap& map, const CCell* cell, const IGameObj* obj, eGameObjType type) {
  // A cell holds one object of each type. The object's own cell is refused as well, since the
  // object itself is found there.
  if (cell->GetObj(type)) return false;
  if (cell->workFlags_ & WorkReserved) return false;
  const ILandformImpl* landform = LandformOf(cell->GetObj(eGameObjType::Landform));
  const IItemImpl* lying = ItemOf(cell->GetObj(eGameObjType::Item));
  switch (type) {
    case eGameObjType::Actor: {
      if (landform && !landform->IsPassable()) return false;
      const eActorCategory category = static_cast<const CActor*>(obj)->category_;
      // Enemies and bosses keep off warp traps; the player and partners may step on them.
      const bool hostile = category == eActorCategory::Enemy || category == eActorCategory::Boss;
      if (hostile && lying && lying->category_ == static_cast<uint8_t>(eItemCategory::Trap) &&
          lying->type_ == TrapTypeWarp) {
        return false;
      }
      break;
    }
    case eGameObjType::Item:
      if (!map.CanPlaceItem(cell, static_cast<const CItem*>(obj)->GetImpl())) return false;
      break;
    case eGameObjType::Landform: {
      const ILandformImpl* own = static_cast<const CLandform*>(obj)->GetImpl();
      // A landform that cannot be walked through must not come down on an actor.
      if (own && !own->IsPassable() && cell->GetObj(eGameObjType::Actor)) return false;
      // The counterpart of the landform test in CanPlaceItem: traps and stairs never share a cell
      // with a landform, and other items do only when the landform accepts them.
      if (cell->GetObj(eGameObjType::Item) && ((own && !own->AcceptsItem()) || IsTrapOrStair(lying))) return false;
      break;
    }
    case eGameObjType::Effector:
      break;
  }
  return true;
}

}  // namespace

// With ignore set, occupants, reservations and landforms no longer matter, but the terrain still
// does. Neither the cell nor the object may be null.
bool CDungeonMap::CanEnter(const CCell* cell, const IGameObj* obj, bool ignore) const {
  if (!ignore && !MovementOccupantsAdmit(*this, cell, obj, obj->GetGameObjType())) return false;
  return obj->GetTerrainValue(cell->GetTerrainClass()) > 0;
}

// Gives cell indices row by row, col + row * width: on a floor 40 wide, column 3 of row 2 is 83.
// Without an object only the flags filter, so walls are included.
void CDungeonMap::CollectFreeCells(std::vector<int32_t>& out, const IGameObj* obj, const RoomRect& rect,
                                   unsigned flags) const {
  out.clear();
  // The object's kind and terrain answers, asked once instead of per cell.
  eGameObjType type = eGameObjType::Actor;
  std::array<bool, TerrainClassCount> passable{};
  if (obj) {
    type = obj->GetGameObjType();
    for (int c = 0; c < TerrainClassCount; ++c) passable[static_cast<size_t>(c)] = obj->GetTerrainValue(c) > 0;
  }
  // Cutting the rectangle to the grid keeps a column beyond the edge from turning into a cell of
  // the next row.
  const int left = std::max(rect.left, 0);
  const int right = std::min(rect.right, width_ - 1);
  const int top = std::max(rect.top, 0);
  const int bottom = std::min(rect.bottom, height_ - 1);
  for (int row = top; row <= bottom; ++row) {
    for (int col = left; col <= right; ++col) {
      const size_t index = static_cast<size_t>(col) + static_cast<size_t>(row) * static_cast<size_t>(width_);
      if (index >= cells_.size()) return;  // later cells lie further on
      const CCell& cell = cells_[index];
      if ((flags & PlaceNoDoor) && cell.GetCellType() == eCellType::Door) continue;
      if ((flags & PlaceNoLandform) && cell.GetObj(eGameObjType::Landform)) continue;
      if (obj && (!passable[static_cast<size_t>(cell.GetTerrainClass())] ||
                  !MovementOccupantsAdmit(*this, &cell, obj, type))) {
        continue;
      }
      out.push_back(static_cast<int32_t>(index));
    }
  }
}

bool CDungeonMap::CanPlaceItem(const CCell* cell, const IItemImpl* item) const {
  if (!cell || !cell->IsFloor() || (cell->terrainFlags_ & TerrainSealed)) return false;
  // An item may stay where it already lies, and this is answered before the landform and shop
  // rules; a different item there means no.
  if (const IGameObj* lying = cell->GetObj(eGameObjType::Item)) return ItemOf(lying) == item;
  if (const IGameObj* landform = cell->GetObj(eGameObjType::Landform)) {
    if (IsTrapOrStair(item)) return false;
    const ILandformImpl* impl = LandformOf(landform);
    if (impl && !impl->AcceptsItem()) return false;
  }
  const int room = cell->GetRoomIndex();
  if (room >= 0 && room < GetRoomCount() && GetRoomType(room) == eRoomType::Shop) {
    // In a shop, cells next to an entrance stay free of items, diagonals included.
    for (int d = 0; d < DirectionCount; ++d) {
      const CCell* n = cell->GetNeighbour(d);
      if (n && n->GetCellType() == eCellType::Entrance) return false;
    }
  }
  return true;
}

// A straight step needs only the target cell. A diagonal one from (2, 2) to (3, 3) also asks
// whether this object can cut the corners at (2, 3) and (3, 2), and both must agree.
bool CDungeonMap::CanMoveStep(const CCell* dest, const CCell* origin, const IGameObj* obj, bool ignore) const {
  if (!dest || !CanEnter(dest, obj, ignore)) return false;
  if (origin->GetColumn() == dest->GetColumn() || origin->GetRow() == dest->GetRow()) return true;
  return CanCutCorner(GetCell(origin->GetColumn(), dest->GetRow()), obj) &&
         CanCutCorner(GetCell(dest->GetColumn(), origin->GetRow()), obj);
}

// Looks at walls only, not at who stands on the cells. A cell and itself count as one step apart
// at most, so the answer there is true unless it is a wall.
bool CDungeonMap::CanStepBetween(const CCell* origin, const CCell* target, bool bothCorners) const {
  if (!origin || !target || target->IsWall()) return false;
  if (std::abs(origin->GetColumn() - target->GetColumn()) > 1 || std::abs(origin->GetRow() - target->GetRow()) > 1) {
    return false;
  }
  if (origin->GetColumn() == target->GetColumn() || origin->GetRow() == target->GetRow()) return true;
  const CCell* a = GetCell(origin->GetColumn(), target->GetRow());
  const CCell* b = GetCell(target->GetColumn(), origin->GetRow());
  const bool openA = a && !a->IsWall();
  const bool openB = b && !b->IsWall();
  return bothCorners ? (openA && openB) : (openA || openB);
}

// The strict form: a single wall beside a diagonal step forbids it.
bool CDungeonMap::CanStepTo(const CCell* origin, const CCell* target) const {
  return CanStepBetween(origin, target, true);
}

// The lenient form: with a wall on one side of the diagonal and an open cell on the other, this is
// true where CanStepTo is false.
bool CDungeonMap::CanReachNeighbour(const CCell* origin, const CCell* target) const {
  return CanStepBetween(origin, target, false);
}

// A point counts as adjacent to itself, and walls between the two are not considered.
bool CDungeonMap::IsAdjacent(const QzPoint& a, const QzPoint& b) {
  return std::abs(a.x - b.x) <= 1 && std::abs(a.y - b.y) <= 1;
}

bool CDungeonMap::IsOffScreen(const IGameObj* obj, float x, float y) const {
  // Without a camera nothing counts as off screen.
  if (!camera_) return false;
  return ViewRect::IsOutside(camera_->GetViewRect(), obj, {x, y});
}
