#pragma once
// Racanhack: the standard room-and-corridor layout (generate type Standard).
// It splits the floor's largest area until there are enough partitions, puts
// the requested shop, monster house and treasure room and then ordinary rooms
// into the partitions, gives each empty partition a passage point, and joins
// neighbouring partitions with corridors that bend on their shared boundary:
// first a spanning set that joins every room but the treasure room, then a
// few extra links for loops. Last, some rooms may become mazes. Reads the
// "Standard" block of the parameters.
//
// Each room takes one bit of a 16-bit group mask while joining; a layout with
// more than 16 rooms leaves the further ones out of the joining.
#include <cstdint>
#include <vector>

#include "game/map/generators/mapgenerator.h"

// One area of the floor during a build.
struct MapPartition {
  int8_t left = 0;
  int8_t top = 0;
  int8_t right = 0;  // right and bottom are the split lines shared with the neighbour
  int8_t bottom = 0;
  int room = -1;
  GeneratorPoint point;  // the passage point of an empty partition
  uint16_t groupMask = 0;  // a bit per room already joined with this partition
  uint16_t linkCount = 0;  // spanning links that touched it
  std::vector<int> links;

  GeneratorRect Rect() const { return {left, top, right, bottom}; }
};

// Two neighbouring partitions; vertical when b lies above or below a.
struct PartitionLink {
  int a = 0;
  int b = 0;
  bool vertical = false;
  bool carved = false;
};

class Racanhack : public IMapGenerator {
 public:
  bool Generate(const GeneratorDesc& desc) override;
  uint8_t GetWallWaterRatio(const GeneratorDesc& desc) const override { return desc.Standard.water.wall_water_ratio; }
  uint8_t GetMazeWaterRatio(const GeneratorDesc& desc) const override { return desc.Standard.water.maze_water_ratio; }
  uint8_t GetWaterwayRatio(const GeneratorDesc& desc) const override { return desc.Standard.water.waterway_ratio; }
  uint8_t GetPondRatio(const GeneratorDesc& desc) const override { return desc.Standard.water.pond_ratio; }

  // The last build's partitions and links, until the next build.
  const std::vector<MapPartition>& GetPartitions() const { return partitions_; }
  const std::vector<PartitionLink>& GetLinks() const { return links_; }

 private:
  void Split(const GeneratorDesc::StandardBlock& desc, int& roomCount);
  void PlaceRooms(const GeneratorDesc::StandardBlock& desc, int roomCount);
  void MakeLinks();
  void JoinRooms();
  void CarveLink(int link);
  void Spread(int partition, uint16_t mask);
  bool IsTreasure(const MapPartition& partition) const;

  std::vector<MapPartition> partitions_;
  std::vector<int> order_;
  std::vector<PartitionLink> links_;
  uint16_t allMask_ = 0;
};
