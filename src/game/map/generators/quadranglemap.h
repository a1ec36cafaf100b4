#pragma once
// QuadrangleMap (generate type Quadrangle): one large room in the middle of
// the floor and up to twelve satellite rooms in the zones around it (four
// above, two on each side, four below). Every satellite is joined to the
// centre room by a corridor of its own ending at a new door of the centre;
// satellites are not joined to each other. The centre room is room 0. Reads
// the "Quadrangle" block.
#include <array>
#include <cstdint>

#include "game/map/generators/mapgenerator.h"

struct QuadrangleZone {
  int8_t left = 0;
  int8_t top = 0;
  int8_t right = 0;
  int8_t bottom = 0;
  eRoomSide side = eRoomSide::North;  // the side of the centre room it faces
  bool corner = false;
  int8_t cornerIndex = -1;  // 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right
  int room = -1;            // the satellite of the last build

  GeneratorRect Rect() const { return {left, top, right, bottom}; }
};

class QuadrangleMap : public IMapGenerator {
 public:
  static constexpr int kZoneCount = 12;

  bool Generate(const GeneratorDesc& desc) override;
  uint8_t GetWallWaterRatio(const GeneratorDesc& d) const override { return d.Quadrangle.water.wall_water_ratio; }
  uint8_t GetMazeWaterRatio(const GeneratorDesc& d) const override { return d.Quadrangle.water.maze_water_ratio; }
  uint8_t GetWaterwayRatio(const GeneratorDesc& d) const override { return d.Quadrangle.water.waterway_ratio; }
  uint8_t GetPondRatio(const GeneratorDesc& d) const override { return d.Quadrangle.water.pond_ratio; }

  // The last build's zones (in table order) and their shuffled order.
  const std::array<QuadrangleZone, kZoneCount>& GetZones() const { return zones_; }
  const std::array<int, kZoneCount>& GetOrder() const { return order_; }

 private:
  void BuildZones();
  // A satellite in the zone, joined to the centre room by a new centre door.
  int Satellite(int zone, int minW, int minH, int maxSize, bool expand);
  // The first position in the order, other than `skip`, whose zone has
  // room for a w x h special room; -1 when none.
  int FindZoneFor(int w, int h, int skip) const;
  void MakeMazes(const GeneratorDesc::QuadrangleBlock& d);

  std::array<QuadrangleZone, kZoneCount> zones_{};
  std::array<int, kZoneCount> order_{};
  GeneratorRect centre_{};
};
