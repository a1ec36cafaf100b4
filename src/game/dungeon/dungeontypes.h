#pragma once
// The floor's shared enumerations. Their values are fixed: scripts see them.
#include <cstdint>

enum class eCellType : int32_t {
  None = 0,
  Floor = 1,
  Corridor = 2,
  Entrance = 3,
  Wall = 4,
  HardWall = 5,
  Impenetrable = 6,
  Water = 7,
  Fire = 8,
  Door = 9,
  MaxCell = 10,
};

enum class eRoomType : int16_t { Normal = 0, MonsterHouse = 1, Shop = 2, BuriedTreasure = 3, Maze = 4, WaterMaze = 5 };
inline constexpr int MaxRoom = 6;

enum class eGameObjType : int32_t { Actor = 0, Effector = 1, Item = 2, Landform = 3 };
inline constexpr int GameObjTypeCount = 4;

enum class eDirectionType : int32_t {
  North = 0,
  NorthEast = 1,
  East = 2,
  SouthEast = 3,
  South = 4,
  SouthWest = 5,
  West = 6,
  NorthWest = 7,
};
inline constexpr int DirectionCount = 8;
// The column and row step of each direction, North first, clockwise.
inline constexpr int DirectionStepX[DirectionCount] = {0, 1, 1, 1, 0, -1, -1, -1};
inline constexpr int DirectionStepY[DirectionCount] = {-1, -1, 0, 1, 1, 1, 0, -1};
// Directions are indices (neighbour links, steps) and answers that may be -1.
constexpr int Dir(eDirectionType d) { return static_cast<int>(d); }

enum class eMapType : int32_t { ProceduralMap = 0, FixedMap = 1 };
enum class eFloorType : int32_t { Normal = 0, Boss = 1, Stronghold = 2 };

// Terrain flags of a cell.
inline constexpr uint8_t TerrainBesideWater = 0x01;
inline constexpr uint8_t TerrainBesideFire = 0x02;
inline constexpr uint8_t TerrainSealed = 0x04;

// Work flags of a cell.
inline constexpr uint8_t WorkRouteMarkA = 0x01;
inline constexpr uint8_t WorkRouteMarkB = 0x02;
inline constexpr uint8_t WorkReserved = 0x10;  // a moving actor's destination this turn

// Placement flags for choosing a cell.
inline constexpr unsigned PlaceNoShop = 0x01;
inline constexpr unsigned PlaceNoMonsterHouse = 0x02;
inline constexpr unsigned PlaceNoDoor = 0x04;
inline constexpr unsigned PlaceNoBuriedTreasure = 0x08;
inline constexpr unsigned PlaceNoLandform = 0x10;
inline constexpr unsigned PlaceExact = 0x20;
