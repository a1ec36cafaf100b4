#pragma once
// WarpMap (generate type Warp): the floor is cut into partitions like the
// standard layout and every partition gets a room, but no corridor and no
// door is made: the rooms stand apart and whatever moves the player between
// them is placed by the floor's population. Shop and treasure requests are
// ignored and no room becomes a maze. Reads the "Warp" block.
#include <vector>

#include "game/map/generators/mapgenerator.h"

class WarpMap : public IMapGenerator {
 public:
  bool Generate(const GeneratorDesc& desc) override;
  uint8_t GetWallWaterRatio(const GeneratorDesc& d) const override { return d.Warp.water.wall_water_ratio; }
  uint8_t GetMazeWaterRatio(const GeneratorDesc& d) const override { return d.Warp.water.maze_water_ratio; }
  uint8_t GetWaterwayRatio(const GeneratorDesc& d) const override { return d.Warp.water.waterway_ratio; }
  uint8_t GetPondRatio(const GeneratorDesc& d) const override { return d.Warp.water.pond_ratio; }

  // The last build's partitions in creation order (right and bottom are the
  // split lines), until the next build.
  const std::vector<GeneratorRect>& GetPartitions() const { return partitions_; }

 private:
  std::vector<GeneratorRect> partitions_;
};
