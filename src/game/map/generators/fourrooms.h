#pragma once
// FourRooms: four rooms around the middle of a square of side
// min(width, height) centred on the floor, one above, below, left and right
// of the middle. Neighbours (top and left, top and right, bottom and left,
// bottom and right) are joined by corridors meeting at joints near the
// square's corners. With the block's "center_connect_rario" the four rooms
// are in addition joined through a cross in the middle of the floor;
// otherwise every pair of neighbours is joined twice. Reads the "FourRooms"
// block; the shop and monster house take rooms of the layout's own size.
#include "game/map/generators/mapgenerator.h"

class FourRooms : public IMapGenerator {
 public:
  bool Generate(const GeneratorDesc& desc) override;
  uint8_t GetWallWaterRatio(const GeneratorDesc& d) const override { return d.FourRooms.water.wall_water_ratio; }
  uint8_t GetMazeWaterRatio(const GeneratorDesc& d) const override { return d.FourRooms.water.maze_water_ratio; }
  uint8_t GetWaterwayRatio(const GeneratorDesc& d) const override { return d.FourRooms.water.waterway_ratio; }
  uint8_t GetPondRatio(const GeneratorDesc& d) const override { return d.FourRooms.water.pond_ratio; }

  // Whether the last build joined the rooms through the middle cross.
  bool UsedCross() const { return cross_; }

  // Rooms in the order they are made.
  static constexpr int kTop = 0;
  static constexpr int kBottom = 1;
  static constexpr int kLeft = 2;
  static constexpr int kRight = 3;

 private:
  // A door in the low or high half of a side's door range, made without the
  // reuse test.
  GeneratorPoint HalfDoor(int room, eRoomSide side, bool high);
  // Joints at a corner (sx, sy = -1 left/top, +1 right/bottom) between door
  // a of the top or bottom room and door b of the side room.
  void OuterJoint(GeneratorPoint a, eRoomSide sideA, GeneratorPoint b, eRoomSide sideB, int sx, int sy);
  void InnerJoint(GeneratorPoint a, eRoomSide sideA, GeneratorPoint b, eRoomSide sideB, int sx, int sy);
  void JoinThroughCross();
  void JoinTwice();

  bool cross_ = false;
};
