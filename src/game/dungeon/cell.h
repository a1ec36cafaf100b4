#pragma once
// One square of the floor and the room record. Cells are made and linked by
// CDungeonMap; the occupant slots are written only by placement and moves.
// Main thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/dungeon/dungeontypes.h"
#include "game/dungeon/eventinfo.h"
#include "game/dungeon/qzpoint.h"

class IGameObj;

// Held by value in the grid's block, never through a base: no virtual
// destructor, so a cell carries no table pointer and stays movable, which
// reserving the block needs (the grid never moves a linked cell).
class CCell final {
 public:
  CCell() = default;
  // The cell `index` at (column, row) with its links made: a grid's cell as
  // it starts, written once.
  CCell(int index, int column, int row, const std::array<CCell*, DirectionCount>& neighbours)
      : column_(column), row_(row), linearIndex_(static_cast<uint16_t>(index)), neighbours_(neighbours) {}

  // Sets the linear index and the column and row it gives for a grid of that
  // width; clears the links, occupants and event.
  void Init(int index, int width);

  bool IsFloor() const {
    return cellType_ == eCellType::Floor || cellType_ == eCellType::Corridor || cellType_ == eCellType::Entrance ||
           cellType_ == eCellType::Door;
  }
  bool IsWall() const { return cellType_ == eCellType::Wall || cellType_ == eCellType::HardWall; }
  void SetCellType(eCellType type) { cellType_ = type; }
  eCellType GetCellType() const { return cellType_; }
  // Index 0..8 into an object's terrain table.
  int GetTerrainClass() const {
    const bool sealed = (terrainFlags_ & TerrainSealed) != 0;
    if (IsFloor()) {
      if (sealed) return 4;
      if (terrainFlags_ & TerrainBesideWater) return 7;
      if (terrainFlags_ & TerrainBesideFire) return 8;
      return 1;
    }
    switch (cellType_) {
      case eCellType::Wall: return 2;
      case eCellType::HardWall: return 3;
      case eCellType::Impenetrable: return 4;
      case eCellType::Water: return sealed ? 4 : 5;
      case eCellType::Fire: return sealed ? 4 : 6;
      default: return 0;
    }
  }
  // What this cell becomes when its wall is broken.
  eCellType GetOpenedWallType() const;

  Orrin::Primitive::QzPoint GetPoint() const { return {column_, row_}; }
  int GetColumn() const { return column_; }
  int GetRow() const { return row_; }
  int GetRoomIndex() const { return roomIndex_; }
  void SetRoomIndex(int index) { roomIndex_ = index; }
  uint16_t GetLinearIndex() const { return linearIndex_; }

  uint8_t terrainFlags_ = 0;
  uint8_t explored_ = 0;
  uint8_t workFlags_ = 0;

  CCell* GetNeighbour(int direction) const {
    return direction >= 0 && direction < DirectionCount ? neighbours_[direction] : nullptr;
  }
  void SetNeighbour(int direction, CCell* cell) { neighbours_[direction] = cell; }

  IGameObj* GetObj(eGameObjType type) const { return occupants_[static_cast<int>(type)]; }
  void SetObj(eGameObjType type, IGameObj* obj) { occupants_[static_cast<int>(type)] = obj; }

  EventInfo* GetEvent() const { return event_.get(); }
  // Takes ownership; the previous event is deleted.
  void SetEvent(EventInfo* event) { event_.reset(event); }

 private:
  // What a free-cell scan reads of every cell comes first, beside the flags,
  // so that a scan over a whole floor touches fewer cache lines.
  eCellType cellType_ = eCellType::None;
  int32_t roomIndex_ = -1;
  std::array<IGameObj*, GameObjTypeCount> occupants_{};
  int32_t column_ = 0;
  int32_t row_ = 0;
  [[maybe_unused]] int32_t reserved_ = -1;
  uint16_t linearIndex_ = 0xFFFF;
  std::array<CCell*, DirectionCount> neighbours_{};
  std::unique_ptr<EventInfo> event_;

 public:
  std::array<uint64_t, 2> routeData_{};
};

// A room's inclusive rectangle, its entrances (just outside) and the door
// cells one step inside each entrance.
struct DungeonRoom {
  eRoomType kind = eRoomType::Normal;
  int16_t monsterHouseEntry = -1;
  int16_t left = 0;
  int16_t right = 0;
  int16_t top = 0;
  int16_t bottom = 0;
  std::vector<Orrin::Primitive::QzPoint> entrances;
  std::vector<Orrin::Primitive::QzPoint> doors;

  void SetRect(int x1, int y1, int x2, int y2);
  bool Contains(const Orrin::Primitive::QzPoint& p) const {
    return left <= p.x && p.x <= right && top <= p.y && p.y <= bottom;
  }
  // The rectangle grown by r on every side holds the point (sums in 64 bits:
  // r may be near the 32-bit limit).
  bool ContainsWidened(const Orrin::Primitive::QzPoint& p, int32_t r) const {
    const int64_t w = r;
    return left - w <= p.x && p.x <= right + w && top - w <= p.y && p.y <= bottom + w;
  }
  // The rectangle grown by r on every side overlaps the other room's.
  bool OverlapsWidened(const DungeonRoom& other, int32_t r) const {
    const int64_t w = r;
    return other.right >= left - w && other.left <= right + w && other.bottom >= top - w && other.top <= bottom + w;
  }
};

struct RoomRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};
