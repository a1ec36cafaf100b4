#pragma once
// The fixed-pattern layouts: the floor is divided into a set pattern of areas
// with one room in each.
// - NonePartition (BigOneRoom): one room, the whole interior or a medium or
//   small room by a weighted draw; a monster house unless it became a maze.
// - DualPartition: two rooms side by side joined by one corridor; one of them
//   is the monster house.
// - QuadPartition: four rooms in a ring; one of them is the monster house.
// - NPartition: a grid of two to four columns by two to four rows, each room
//   joined to its right and lower neighbours; it alone honours the shop and
//   monster-house requests and their sizes.
// None of them makes a buried-treasure room.
#include "game/map/generators/mapgenerator.h"

class NonePartition : public IMapGenerator {
 public:
  bool Generate(const GeneratorDesc& desc) override;
  uint8_t GetWallWaterRatio(const GeneratorDesc& d) const override { return d.BigOneRoom.water.wall_water_ratio; }
  uint8_t GetMazeWaterRatio(const GeneratorDesc& d) const override { return d.BigOneRoom.water.maze_water_ratio; }
  uint8_t GetWaterwayRatio(const GeneratorDesc& d) const override { return d.BigOneRoom.water.waterway_ratio; }
  uint8_t GetPondRatio(const GeneratorDesc& d) const override { return d.BigOneRoom.water.pond_ratio; }
};

class DualPartition : public IMapGenerator {
 public:
  bool Generate(const GeneratorDesc& desc) override;
  uint8_t GetWallWaterRatio(const GeneratorDesc& d) const override { return d.DualPartition.water.wall_water_ratio; }
  uint8_t GetMazeWaterRatio(const GeneratorDesc& d) const override { return d.DualPartition.water.maze_water_ratio; }
  uint8_t GetWaterwayRatio(const GeneratorDesc& d) const override { return d.DualPartition.water.waterway_ratio; }
  uint8_t GetPondRatio(const GeneratorDesc& d) const override { return d.DualPartition.water.pond_ratio; }
};

class QuadPartition : public IMapGenerator {
 public:
  bool Generate(const GeneratorDesc& desc) override;
  uint8_t GetWallWaterRatio(const GeneratorDesc& d) const override { return d.QuadPartition.water.wall_water_ratio; }
  uint8_t GetMazeWaterRatio(const GeneratorDesc& d) const override { return d.QuadPartition.water.maze_water_ratio; }
  uint8_t GetWaterwayRatio(const GeneratorDesc& d) const override { return d.QuadPartition.water.waterway_ratio; }
  uint8_t GetPondRatio(const GeneratorDesc& d) const override { return d.QuadPartition.water.pond_ratio; }
};

class NPartition : public IMapGenerator {
 public:
  bool Generate(const GeneratorDesc& desc) override;
  uint8_t GetWallWaterRatio(const GeneratorDesc& d) const override { return d.NPartition.water.wall_water_ratio; }
  uint8_t GetMazeWaterRatio(const GeneratorDesc& d) const override { return d.NPartition.water.maze_water_ratio; }
  uint8_t GetWaterwayRatio(const GeneratorDesc& d) const override { return d.NPartition.water.waterway_ratio; }
  uint8_t GetPondRatio(const GeneratorDesc& d) const override { return d.NPartition.water.pond_ratio; }

  // The last build's grid, until the next build.
  int GetColumns() const { return columns_; }
  int GetRows() const { return rows_; }

 private:
  int columns_ = 0;
  int rows_ = 0;
};
