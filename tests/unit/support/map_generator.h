#pragma once
// Support for the map generator tests: a floor with its HardWall outline, a
// generator whose layout is a callback and whose ratios are set by the test,
// a reference copy of the game generator's draws, a text dump of a floor and
// a check of which rooms reach each other over ground.
#include <cstdint>
#include <functional>
#include <queue>
#include <random>
#include <string>
#include <vector>

#include "game/dungeon/dungeonmap.h"
#include "game/state/gamerandom.h"
#include "game/map/generators/mapgenerator.h"

namespace orrin::test {

// A width x height floor whose outline is HardWall, the rest None.
inline void MakeOutlinedFloor(CDungeonMap& map, int width, int height) {
  map.CreateCells(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const bool outline = x == 0 || y == 0 || x == width - 1 || y == height - 1;
      map.GetCell(x, y)->SetCellType(outline ? eCellType::HardWall : eCellType::None);
    }
  }
}

// A generator with settable water ratios whose layout runs `layout` (when
// set) and records the raw draw that follows the preparation.
class ScriptedGenerator : public IMapGenerator {
 public:
  uint8_t wallWater = 0;
  uint8_t mazeWater = 0;
  uint8_t waterway = 0;
  uint8_t pond = 0;
  std::function<void(ScriptedGenerator&)> layout;
  uint32_t firstLayoutDraw = 0;

  bool Generate(const GeneratorDesc&) override {
    if (layout) {
      layout(*this);
    } else {
      firstLayoutDraw = GameRandom::Instance().nextUInt32();
    }
    return true;
  }
  uint8_t GetWallWaterRatio(const GeneratorDesc&) const override { return wallWater; }
  uint8_t GetMazeWaterRatio(const GeneratorDesc&) const override { return mazeWater; }
  uint8_t GetWaterwayRatio(const GeneratorDesc&) const override { return waterway; }
  uint8_t GetPondRatio(const GeneratorDesc&) const override { return pond; }

  using IMapGenerator::AddRoom;
  using IMapGenerator::CanBeMaze;
  using IMapGenerator::ConnectPoints;
  using IMapGenerator::ConnectRooms;
  using IMapGenerator::ConnectRoomsAtBoundary;
  using IMapGenerator::CarveCorridorColumn;
  using IMapGenerator::CarveCorridorRow;
  using IMapGenerator::DigWaterway;
  using IMapGenerator::ExpandRoomSide;
  using IMapGenerator::MakeDoor;
  using IMapGenerator::MakeMaze;
  using IMapGenerator::PlaceRandomRoom;
  using IMapGenerator::RunMazePass;
  GeneratorRoom& Room(int index) { return rooms_[static_cast<size_t>(index)]; }
  void SetFlags(uint8_t flags) { flags_ = flags; }
};

// The game generator's draws replayed from the same seed.
struct ReferenceDraws {
  std::mt19937 engine;
  explicit ReferenceDraws(uint32_t seed) : engine(seed) {}
  uint32_t Raw() { return static_cast<uint32_t>(engine()); }
  int Range(int a, int b) {
    if (b < a) std::swap(a, b);
    if (a == b) return a;
    return static_cast<int>(vx::Random::drawBetween(engine, static_cast<uint32_t>(a), static_cast<uint32_t>(b)));
  }
};

inline char CellChar(eCellType type) {
  switch (type) {
    case eCellType::Floor: return '.';
    case eCellType::Corridor: return ',';
    case eCellType::Entrance: return '+';
    case eCellType::Wall: return '#';
    case eCellType::HardWall: return 'H';
    case eCellType::Water: return '~';
    case eCellType::None: return ' ';
    default: return '?';
  }
}

// The floor's cell types, one line per row, of the first `rows` rows (all
// when negative).
inline std::string DumpFloor(const CDungeonMap& map, int rows = -1) {
  std::string text;
  for (int y = 0; y < (rows < 0 ? map.GetHeight() : rows); ++y) {
    for (int x = 0; x < map.GetWidth(); ++x) text += CellChar(map.GetCell(x, y)->GetCellType());
    text += '\n';
  }
  return text;
}

// FNV-1a over every cell's type and room index and every room record.
inline uint64_t HashLayout(const CDungeonMap& map, const IMapGenerator& generator) {
  uint64_t h = 1469598103934665603ull;
  const auto mix = [&](int64_t v) {
    h ^= static_cast<uint64_t>(v);
    h *= 1099511628211ull;
  };
  for (int i = 0; i < map.GetCellCount(); ++i) {
    mix(static_cast<int>(map.GetCellByIndex(i)->GetCellType()));
    mix(map.GetCellByIndex(i)->GetRoomIndex());
  }
  for (const GeneratorRoom& room : generator.GetRooms()) {
    for (int v : {int{room.left}, int{room.top}, int{room.right}, int{room.bottom}, static_cast<int>(room.kind)}) {
      mix(v);
    }
    for (const GeneratorPoint& door : room.doors) mix(door.x * 256 + door.y);
  }
  return h;
}

inline bool IsGround(eCellType type) {
  return type == eCellType::Floor || type == eCellType::Corridor || type == eCellType::Entrance;
}

// The ground cells reachable from (x, y) over orthogonal steps, as a mask by
// cell index.
inline std::vector<bool> ReachableGround(const CDungeonMap& map, int x, int y) {
  std::vector<bool> seen(static_cast<size_t>(map.GetCellCount()), false);
  std::queue<const CCell*> open;
  const CCell* start = map.GetCell(x, y);
  if (!start || !IsGround(start->GetCellType())) return seen;
  seen[start->GetLinearIndex()] = true;
  open.push(start);
  while (!open.empty()) {
    const CCell* cell = open.front();
    open.pop();
    for (int d = 0; d < DirectionCount; d += 2) {
      const CCell* next = cell->GetNeighbour(d);
      if (next && !seen[next->GetLinearIndex()] && IsGround(next->GetCellType())) {
        seen[next->GetLinearIndex()] = true;
        open.push(next);
      }
    }
  }
  return seen;
}

// A ground cell of the room's rectangle, or false when it has none.
inline bool RoomGroundCell(const CDungeonMap& map, const GeneratorRoom& room, int& x, int& y) {
  for (y = room.top; y <= room.bottom; ++y) {
    for (x = room.left; x <= room.right; ++x) {
      const CCell* cell = map.GetCell(x, y);
      if (cell && IsGround(cell->GetCellType())) return true;
    }
  }
  return false;
}

}  // namespace orrin::test
