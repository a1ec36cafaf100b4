#pragma once
// IMapGenerator: the base of the procedural floor layouts. It binds the
// floor's cells for one build, carries the floor's special-room requests,
// prepares the grid (the interior filled or flooded, a waterway and a pond
// dug) and hands over to the concrete layout, which builds the floor from the
// room, door, corridor and maze operations below. A generator writes only
// cell types and room indices and leaves a list of room records that the
// floor build turns into the floor's rooms.
//
// Every random decision is a draw of the game's shared generator
// (GameRandom::Instance()), which the floor set-up seeds from the floor seed:
// the order of the draws is part of the layout, so the same seed gives the
// same floor. A draw below n is the next raw value modulo n; a percentage
// roll is a draw below 100 compared with the ratio.
//
// Coordinates are signed bytes: floors up to 127 x 127. Cell writes outside
// the bound grid or on its outline are skipped, so no layout writes outside
// its interior whatever its parameters. Main thread only; one generator serves every floor of a visit.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "game/dictionaries/generatordesc.h"
#include "game/dungeon/dungeontypes.h"

class CCell;
class CDungeonMap;

// The floor's generate type: the index into the visit's generator table.
enum class eGenerateType : int32_t {
  Standard = 0,
  BigOneRoom = 1,
  DualPartition = 2,
  QuadPartition = 3,
  TwelvePartition = 4,
  NPartition = 5,
  FourRooms = 6,
  SpiralWay = 7,
  LinkedSpiralWay = 8,
  Quadrangle = 9,
  Warp = 10,
};
inline constexpr int GenerateTypeCount = 11;

// Generator flags.
inline constexpr uint8_t GenRequestMonsterHouse = 0x01;
inline constexpr uint8_t GenRequestShop = 0x02;
inline constexpr uint8_t GenRequestTreasure = 0x04;
inline constexpr uint8_t GenWaterMazes = 0x10;  // maze rooms of this floor are water mazes
inline constexpr uint8_t GenNoCorridors = 0x20;  // doors are made, corridors are not carved

// Room sides, each with its door range.
enum class eRoomSide : int32_t { West = 0, North = 1, East = 2, South = 3 };

struct GeneratorPoint {
  int8_t x = 0;
  int8_t y = 0;
  friend bool operator==(const GeneratorPoint&, const GeneratorPoint&) = default;
};

// A rectangle with all four bounds inclusive for rooms; for partitions right
// and bottom are the split lines shared with the neighbour.
struct GeneratorRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// A door range: where a new door of a side may be drawn, low to high.
struct DoorRange {
  int8_t low = 0;
  int8_t high = 0;
};

// A room made by the current build. Its index is its position in the list.
struct GeneratorRoom {
  int8_t left = 0;
  int8_t top = 0;
  int8_t right = 0;
  int8_t bottom = 0;
  std::vector<GeneratorPoint> doors;  // its Entrance cells in the order they were made
  // West and east ranges are rows, north and south ranges columns; a door of
  // the west side lies at x = left - 1, of the north side at y = top - 1...
  std::array<DoorRange, 4> doorRanges{};
  eRoomType kind = eRoomType::Normal;
  uint8_t plain = 1;  // 1 while its cells are exactly its rectangle

  GeneratorRect Rect() const { return {left, top, right, bottom}; }
  DoorRange& Range(eRoomSide side) { return doorRanges[static_cast<size_t>(side)]; }
  // The ranges of a fresh room: every cell of a side but the two by the corners.
  void ResetDoorRanges();
};

class IMapGenerator {
 public:
  IMapGenerator() = default;
  virtual ~IMapGenerator() = default;
  IMapGenerator(const IMapGenerator&) = delete;
  IMapGenerator& operator=(const IMapGenerator&) = delete;

  // Forgets the grid and the requests and empties the room list (keeping its
  // storage for the next floor).
  virtual void Reset();
  // The layout itself, on a prepared grid.
  virtual bool Generate(const GeneratorDesc& desc) = 0;
  // The four water ratios: the first four bytes of the generator's own block.
  virtual uint8_t GetWallWaterRatio(const GeneratorDesc& desc) const = 0;
  virtual uint8_t GetMazeWaterRatio(const GeneratorDesc& desc) const = 0;
  virtual uint8_t GetWaterwayRatio(const GeneratorDesc& desc) const = 0;
  virtual uint8_t GetPondRatio(const GeneratorDesc& desc) const = 0;

  // Prepares the grid and runs one build over the floor's cells, row by row
  // (cell (x, y) at x + y * width, the outline already HardWall). Of the size
  // the low byte of each value is taken. wallType is the floor's
  // "wall_type", enableWaterway its "enable_waterway". False when the cells
  // do not cover the size or the size is not 1 to 127 each way (logged), else
  // the layout's answer.
  bool Setup(std::span<CCell* const> cells, int32_t width, int32_t height, const GeneratorDesc& desc,
             uint8_t wallType, uint8_t enableWaterway);

  void RequestMonsterHouse(uint8_t width, uint8_t height);
  void RequestShopRoom(uint8_t width, uint8_t height);
  void RequestTreasureRoom(uint8_t width, uint8_t height);
  // The dungeon's "non_corridor": doors without corridors, until Reset.
  void SetNoCorridors() { flags_ |= GenNoCorridors; }

  uint8_t GetFlags() const { return flags_; }
  eCellType GetFill() const { return fill_; }
  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }
  const std::vector<GeneratorRoom>& GetRooms() const { return rooms_; }

 protected:
  // Draws of the game's generator.
  static uint32_t DrawBelow(uint32_t n);  // 0 without a draw when n is 0
  static bool Roll(uint8_t ratio);
  static int Range(int a, int b);  // bounds in either order; a == b draws nothing

  // Cells; outside the grid reads None and writes nothing. Writes go through
  // InteriorCellAt: the HardWall outline is never written either.
  CCell* CellAt(int x, int y) const;
  CCell* InteriorCellAt(int x, int y) const;
  eCellType TypeAt(int x, int y) const;
  void SetType(int x, int y, eCellType type) const;

  // Rooms, doors and corridors (rooms are named by their index).
  int AddRoom(const GeneratorRect& rect);
  int PlaceRandomRoom(const GeneratorRect& area, int minWidth, int minHeight, int maxWidth, int maxHeight,
                      bool expand, int margin);
  void ExpandRoomSide(int room, eRoomSide side);
  GeneratorPoint MakeDoor(int room, eRoomSide side);
  void ConnectRooms(int roomA, int roomB, bool vertical);
  void ConnectRoomsAtBoundary(int roomA, int roomB, const GeneratorRect& boundary, bool vertical);
  void ConnectPoints(GeneratorPoint p, GeneratorPoint q, bool vertical);
  void ConnectPointsAtBoundary(GeneratorPoint p, GeneratorPoint q, const GeneratorRect& boundary, bool vertical);
  void CarveCorridorRow(int y, int x1, int x2) const;
  void CarveCorridorColumn(int x, int y1, int y2) const;
  // North, East, South, West with the reverse of d overwritten by West: the
  // first three are the directions onward from a step in d.
  static void OnwardDirections(char out[4], int d);
  // The cell one step outside a door of that side.
  static GeneratorPoint Outside(GeneratorPoint door, eRoomSide side);

  // Maze rooms.
  bool CanBeMaze(int room) const;
  bool MakeMaze(int room);
  // The common maze pass: nothing without a count; else a roll, then one or
  // more of the eligible rooms become mazes.
  void RunMazePass(uint8_t ratio, uint8_t count);

  // The water features of the preparation.
  void DigWaterway();
  void DigPond();

  std::span<CCell* const> cells_;
  std::vector<GeneratorRoom> rooms_;
  int8_t width_ = 0;
  int8_t height_ = 0;
  eCellType fill_ = eCellType::Wall;
  uint8_t flags_ = 0;
  uint8_t monsterHouseWidth_ = 0;
  uint8_t monsterHouseHeight_ = 0;
  uint8_t shopWidth_ = 0;
  uint8_t shopHeight_ = 0;
  uint8_t treasureWidth_ = 0;
  uint8_t treasureHeight_ = 0;

 private:  // The two doors of a connection and the cells outside them; false when
  // corridors are off.
  bool MakeConnectionDoors(int roomA, int roomB, bool vertical, GeneratorPoint& s, GeneratorPoint& e);
  // The corridor from s to e with its bend on line m.
  void CarveBend(GeneratorPoint s, GeneratorPoint e, bool vertical, int m) const;
};

// The floor's cells, row by row, as a generator binds them.
std::vector<CCell*> GeneratorCells(const CDungeonMap& map);
