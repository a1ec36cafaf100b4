#include "game/dungeon/dungeonmap.h"

#include <array>

#include "game/dungeon/gameobj.h"
#include "game/dungeon/opencellheap.h"
#include "game/dungeon/shop.h"
#include "game/dungeon/visualdimness.h"
#include "game/map/layers/maplayer.h"

namespace {

// The linear cell index is 16 bits with 0xFFFF meaning "not set up".
constexpr int MaxCellCount = 0xFFFF;

}  // namespace

CDungeonMap::CDungeonMap() : shop_(std::make_unique<CShop>(*this)) {}
CDungeonMap::~CDungeonMap() { ReleaseFloorOpenCells(*this); }

bool CDungeonMap::CreateCells(int width, int height) {
  ReleaseFloorOpenCells(*this);
  cells_.clear();  // keeps the storage: the next grid of that size allocates nothing
  rooms_.clear();
  width_ = 0;
  height_ = 0;
  if (width <= 0 || height <= 0 || static_cast<int64_t>(width) * height > MaxCellCount) return false;
  width_ = width;
  height_ = height;
  // Each cell is made with its links in one step, written once; the links
  // point ahead into the reserved block, filled before the loop ends.
  cells_.reserve(static_cast<size_t>(width) * static_cast<size_t>(height));
  CCell* const grid = cells_.data();
  std::array<int, DirectionCount> steps;  // the index step of each direction
  for (size_t d = 0; d < steps.size(); ++d) steps[d] = DirectionStepX[d] + DirectionStepY[d] * width;
  std::array<CCell*, DirectionCount> links;
  for (int row = 0; row < height; ++row) {
    for (int col = 0; col < width; ++col) {
      const int index = col + row * width;
      if (col > 0 && row > 0 && col + 1 < width && row + 1 < height) {
        // Away from the edge every neighbour is on the grid: no bounds to check.
        for (size_t d = 0; d < links.size(); ++d) links[d] = grid + (index + steps[d]);
      } else {
        for (size_t d = 0; d < links.size(); ++d) {
          const int x = col + DirectionStepX[d];
          const int y = row + DirectionStepY[d];
          links[d] = x >= 0 && x < width && y >= 0 && y < height ? grid + (x + y * width) : nullptr;
        }
      }
      cells_.emplace_back(index, col, row, links);
    }
  }
  FloorOpenCells(*this).Reset(width * height);  // the route search's open list, one slot per cell
  return true;
}

// The grid hands out cells to change through a const floor, as it did when
// each cell had an allocation of its own.
CCell* CDungeonMap::GetCell(int col, int row) const {
  if (col < 0 || col >= width_ || row < 0 || row >= height_) return nullptr;
  const size_t index = static_cast<size_t>(col) + static_cast<size_t>(row) * static_cast<size_t>(width_);
  return index < cells_.size() ? const_cast<CCell*>(&cells_[index]) : nullptr;
}

CCell* CDungeonMap::GetCellByIndex(int index) const {
  if (index < 0 || index >= GetCellCount()) return nullptr;
  return const_cast<CCell*>(&cells_[static_cast<size_t>(index)]);
}

int CDungeonMap::AddRoom(std::unique_ptr<DungeonRoom> room) {
  rooms_.push_back(std::move(room));
  return GetRoomCount() - 1;
}

int CDungeonMap::GetRoomIndex(int col, int row) const {
  const CCell* cell = GetCell(col, row);
  return cell ? cell->GetRoomIndex() : -1;
}

void CDungeonMap::GetRoomRect(int index, RoomRect& out) const {
  const DungeonRoom& room = *rooms_[static_cast<size_t>(index)];
  out = {room.left, room.top, room.right, room.bottom};
}

bool CDungeonMap::CanCutCorner(const CCell* cell, const IGameObj* obj) const {
  return cell && obj->CanCutCorner(cell->GetTerrainClass());
}

void SetCellTypes(const std::vector<CCell*>& cells, eCellType type) {
  for (CCell* cell : cells) cell->SetCellType(type);
}
