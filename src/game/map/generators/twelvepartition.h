#pragma once
// TwelvePartition: a square of side min(width, height), centred on the floor,
// under a 4 x 4 grid. The twelve border cells hold a room each; the four
// centre cells hold a hub point each, and straight corridor pieces through
// the hubs join the middle rows' and middle columns' rooms across the floor.
// Rooms are numbered 0 to 3 along the top row, 4 and 5 (row 2) and 6 and 7
// (row 3) west and east, 8 to 11 along the bottom row. Reads the
// "TwelvePartition" block.
#include <array>

#include "game/map/generators/mapgenerator.h"

class TwelvePartition : public IMapGenerator {
 public:
  bool Generate(const GeneratorDesc& desc) override;
  uint8_t GetWallWaterRatio(const GeneratorDesc& d) const override { return d.TwelvePartition.water.wall_water_ratio; }
  uint8_t GetMazeWaterRatio(const GeneratorDesc& d) const override { return d.TwelvePartition.water.maze_water_ratio; }
  uint8_t GetWaterwayRatio(const GeneratorDesc& d) const override { return d.TwelvePartition.water.waterway_ratio; }
  uint8_t GetPondRatio(const GeneratorDesc& d) const override { return d.TwelvePartition.water.pond_ratio; }

  // The last build's hubs: row 2 west and east, then row 3 west and east.
  const std::array<GeneratorPoint, 4>& GetHubs() const { return hubs_; }

 private:
  // The west room's east door, across hubs a and b, to the east room's west door.
  void JoinAcross(int west, int east, GeneratorPoint a, GeneratorPoint b);
  // The north room's south door, down through hubs a and b, to the south room's north door.
  void JoinDown(int north, int south, GeneratorPoint a, GeneratorPoint b);

  std::array<GeneratorPoint, 4> hubs_{};
};
