#pragma once
// SpiralWay: a grid of 5 columns by 3 rows with rooms in a random selection
// of its cells and passage points in the others, linked so that the way runs
// around the outer ring and turns into the middle row at one random corner.
// The linked variant (LinkedSpiralWay) adds one more link from the middle row
// to the ring, closing a loop. Both read the "SpiralWay" block.
//
// Cells are numbered row by row: 0 to 4 on top, 5 to 9 in the middle, 10 to
// 14 at the bottom.
#include <array>
#include <cstdint>

#include "game/map/generators/mapgenerator.h"

struct SpiralCell {
  int8_t left = 0;
  int8_t top = 0;
  int8_t right = 0;
  int8_t bottom = 0;
  int room = -1;  // or the passage point when -1
  GeneratorPoint point;

  GeneratorRect Rect() const { return {left, top, right, bottom}; }
};

// One link of the last build: cell a to cell b.
struct SpiralLink {
  int a = 0;
  int b = 0;
  bool vertical = false;
};

class SpiralWay : public IMapGenerator {
 public:
  static constexpr int kCellCount = 15;
  enum class Variant : uint8_t { Plain = 0, Linked = 1 };

  explicit SpiralWay(Variant variant) : variant_(variant) {}

  bool Generate(const GeneratorDesc& desc) override;
  uint8_t GetWallWaterRatio(const GeneratorDesc& d) const override { return d.SpiralWay.water.wall_water_ratio; }
  uint8_t GetMazeWaterRatio(const GeneratorDesc& d) const override { return d.SpiralWay.water.maze_water_ratio; }
  uint8_t GetWaterwayRatio(const GeneratorDesc& d) const override { return d.SpiralWay.water.waterway_ratio; }
  uint8_t GetPondRatio(const GeneratorDesc& d) const override { return d.SpiralWay.water.pond_ratio; }

  Variant GetVariant() const { return variant_; }
  // The last build's cells, their order and links, until the next build.
  const std::array<SpiralCell, kCellCount>& GetCells() const { return grid_; }
  const std::array<int, kCellCount>& GetOrder() const { return order_; }
  const std::vector<SpiralLink>& GetLinks() const { return links_; }
  int GetTurnCorner() const { return corner_; }

 private:
  void Link(int a, int b, bool vertical);

  Variant variant_;
  std::array<SpiralCell, kCellCount> grid_{};
  std::array<int, kCellCount> order_{};
  std::vector<SpiralLink> links_;
  int corner_ = 0;
};
