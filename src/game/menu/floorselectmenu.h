#pragma once
// CFloorSelectMenu: the start floor of a route whose floors can be chosen,
// dialled as a four-digit number. It is opened with the route's index (by the
// extra route menu) and offers floors 1 up to one floor past the deepest one
// recorded for the route (two past once more than floor 1 is recorded), never
// past the route's floor count. Left and right pick the digit (wrapping), up
// and down change it within 1 and that highest floor; OK sets the route out
// on the floor, cancel goes back. A route outside the table closes at once.
// Main thread only.
#include <cstdint>

#include "game/menu/dungeonmenucontroller.h"
#include "game/menu/menu.h"

class CFloorSelectMenu final : public Menu {
 public:
  static constexpr int32_t kDigits = 4;

  explicit CFloorSelectMenu(DungeonMenuHost host);

  eMenuType GetMenuType() const override { return eMenuType::FloorSelectMenu; }
  void Draw() override;
  void Open(int32_t parameter) override;
  int32_t Update(float dt) override;

  // The highest floor offered for a recorded deepest floor and a route's floor count.
  static int32_t HighestFloor(int32_t recorded, uint32_t floorCount);
  // The floor after a step of 10^digit up or down, within 1 and the highest floor.
  static int32_t StepFloor(int32_t floor, int32_t digit, bool up, int32_t highest);

  int32_t GetFloor() const { return floor_; }
  int32_t GetDigit() const { return digit_; }
  int32_t GetHighestFloor() const { return highestFloor_; }

 private:
  DungeonMenuHost host_;
  bool known_ = false;
  int32_t digit_ = 0;
  int32_t routeIndex_ = 0;
  int32_t floor_ = 1;
  int32_t highestFloor_ = 1;
};
