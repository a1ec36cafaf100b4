#pragma once
// Support for the map generator tests: a floor with its HardWall outline, a
// generator whose layout is a callback and whose ratios are set by the test,
// a reference copy of the game generator's draws, a text dump of a floor and
// a check of which rooms reach each other over ground.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "game/dungeon/dungeonmap.h"
#include "game/state/gamerandom.h"
#include "game/map/generators/mapgenerator.h"

namespace orrin::test {

// Every kind of special room a generator can be asked for.
inline constexpr uint8_t kAllRequests = GenRequestMonsterHouse | GenRequestShop | GenRequestTreasure;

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
// cell index (1: reached). The layout tests flood thousands of floors in the
// unoptimised test build, so the floor's ground is read once into a byte per
// cell and the flood steps by index on the grid (index = x + y * width).
inline std::vector<uint8_t> ReachableGround(const CDungeonMap& map, int x, int y) {
  const int width = map.GetWidth();
  const int count = map.GetCellCount();
  std::vector<uint8_t> seen(static_cast<size_t>(count), 0);
  const CCell* start = map.GetCell(x, y);
  if (!start || !IsGround(start->GetCellType())) return seen;
  // The grid's cells are one block in index order.
  const CCell* const cells = map.GetCellByIndex(0);
  std::vector<uint8_t> ground(static_cast<size_t>(count), 0);
  for (int i = 0; i < count; ++i) ground[static_cast<size_t>(i)] = IsGround(cells[i].GetCellType());
  std::vector<int> stack(static_cast<size_t>(count));  // each cell is pushed once at most
  const uint8_t* const isGround = ground.data();
  uint8_t* const reached = seen.data();
  int* const open = stack.data();
  int top = 0;
  const int first = start->GetLinearIndex();
  reached[first] = 1;
  open[top++] = first;
  while (top > 0) {
    const int i = open[--top];
    const int column = i % width;
    const int steps[4] = {column > 0 ? i - 1 : -1, column + 1 < width ? i + 1 : -1, i - width, i + width};
    for (const int next : steps) {
      if (next >= 0 && next < count && isGround[next] && !reached[next]) {
        reached[next] = 1;
        open[top++] = next;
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

// One floor for a generator under test: a width x height grid with its
// HardWall outline and a spare row below it that the generator is not given
// (it must stay Fire), the visit's requests (monster house 3 x 3, shop 5 x 5,
// treasure 3 x 3, the no-corridor flag), the seed, then the set-up.
class GeneratorFloor {
 public:
  bool Build(IMapGenerator& generator, const GeneratorDesc& desc, int width, int height, uint32_t seed,
             uint8_t requests, bool waterways = true, eCellType wall = eCellType::Wall) {
    generator.Reset();
    if (map.GetWidth() == width && map.GetHeight() == height + 1) {
      // The same grid again: only its cells are reset.
      CCell* cell = map.GetCellByIndex(0);  // the grid's cells are one block, row by row
      for (int y = 0; y <= height; ++y) {
        for (int x = 0; x < width; ++x, ++cell) {
          const bool outline = x == 0 || y == 0 || x == width - 1 || y == height;
          cell->SetCellType(outline ? eCellType::HardWall : eCellType::None);
          cell->SetRoomIndex(-1);
        }
      }
    } else {
      MakeOutlinedFloor(map, width, height + 1);
      cells = GeneratorCells(map);
      cells.resize(static_cast<size_t>(width * height));
    }
    for (int x = 0; x < width; ++x) {
      map.GetCell(x, height)->SetCellType(eCellType::Fire);
      map.GetCell(x, height - 1)->SetCellType(eCellType::HardWall);
    }
    if (requests & GenRequestMonsterHouse) generator.RequestMonsterHouse(3, 3);
    if (requests & GenRequestShop) generator.RequestShopRoom(5, 5);
    if (requests & GenRequestTreasure) generator.RequestTreasureRoom(3, 3);
    if (requests & GenNoCorridors) generator.SetNoCorridors();
    GameRandom::Instance().setSeed(seed);
    width_ = width;
    height_ = height;
    return generator.Setup(cells, width, height, desc, static_cast<uint8_t>(wall), waterways ? 1 : 0);
  }
  eCellType At(int x, int y) const { return map.GetCell(x, y)->GetCellType(); }
  int CountOf(eCellType type) const {
    int n = 0;
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) n += At(x, y) == type;
    }
    return n;
  }
  std::string Dump() const { return DumpFloor(map, height_); }
  // The outline is HardWall and the spare row untouched.
  ::testing::AssertionResult FrameIntact() const {
    for (int x = 0; x < width_; ++x) {
      if (At(x, height_) != eCellType::Fire) return ::testing::AssertionFailure() << "spare row written at " << x;
    }
    const auto outlineCell = [this](int x, int y) -> ::testing::AssertionResult {
      if (At(x, y) == eCellType::HardWall) return ::testing::AssertionSuccess();
      return ::testing::AssertionFailure() << "outline cell " << x << "," << y << " changed";
    };
    for (int x = 0; x < width_; ++x) {
      for (const int y : {0, height_ - 1}) {
        if (::testing::AssertionResult intact = outlineCell(x, y); !intact) return intact;
      }
    }
    for (int y = 1; y < height_ - 1; ++y) {
      for (const int x : {0, width_ - 1}) {
        if (::testing::AssertionResult intact = outlineCell(x, y); !intact) return intact;
      }
    }
    return ::testing::AssertionSuccess();
  }
  // Whether the listed rooms reach each other over ground cells.
  ::testing::AssertionResult Joined(const IMapGenerator& generator, const std::vector<int>& rooms) const {
    if (rooms.empty()) return ::testing::AssertionSuccess();
    const auto& list = generator.GetRooms();
    int x = 0;
    int y = 0;
    if (!RoomGroundCell(map, list[static_cast<size_t>(rooms[0])], x, y)) {
      return ::testing::AssertionFailure() << "room " << rooms[0] << " has no ground";
    }
    const std::vector<uint8_t> reached = ReachableGround(map, x, y);
    for (int room : rooms) {
      if (!RoomGroundCell(map, list[static_cast<size_t>(room)], x, y) ||
          !reached[static_cast<size_t>(map.GetCell(x, y)->GetLinearIndex())]) {
        return ::testing::AssertionFailure() << "room " << room << " is not reached from room " << rooms[0];
      }
    }
    return ::testing::AssertionSuccess();
  }
  ::testing::AssertionResult AllJoined(const IMapGenerator& generator) const {
    std::vector<int> all;
    for (int i = 0; i < static_cast<int>(generator.GetRooms().size()); ++i) all.push_back(i);
    return Joined(generator, all);
  }
  int Width() const { return width_; }
  int Height() const { return height_; }

  CDungeonMap map;
  std::vector<CCell*> cells;

 private:
  int width_ = 0;
  int height_ = 0;
};

// The number of rooms of that kind, and the index of the first (-1: none).
inline int CountRooms(const IMapGenerator& generator, eRoomType kind) {
  int n = 0;
  for (const GeneratorRoom& room : generator.GetRooms()) n += room.kind == kind;
  return n;
}
inline int FirstRoom(const IMapGenerator& generator, eRoomType kind) {
  const auto& rooms = generator.GetRooms();
  for (size_t i = 0; i < rooms.size(); ++i) {
    if (rooms[i].kind == kind) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace orrin::test
