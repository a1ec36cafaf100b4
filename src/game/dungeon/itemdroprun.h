#pragma once
// A run of item drops at random places on one floor, such as a spell that
// scatters items: while the run lives, the floor's free-cell search scans a
// rectangle once per kind of item instead of once per drop, and every item
// put on a cell is struck from the kept lists. The cells chosen and the draws
// taken are those of the same drops without a run. Nothing but items put on
// free cells may change the floor while it lives (an item moved or taken away
// frees a cell the lists do not get back). Main thread only.
#include <array>
#include <cstdint>
#include <vector>

#include "game/dungeon/cell.h"
#include "game/dungeon/gameobj.h"

class CDungeonMap;

class ItemDropRun {
 public:
  explicit ItemDropRun(const CDungeonMap& floor);
  ~ItemDropRun();
  ItemDropRun(const ItemDropRun&) = delete;
  ItemDropRun& operator=(const ItemDropRun&) = delete;

  // The innermost run on the floor, or null.
  static ItemDropRun* On(const CDungeonMap& floor);

  // A new item's answer on a cell rests on its terrain table, on whether it
  // is a trap or a stair (landforms refuse those) and on the flags.
  struct Kind {
    std::array<bool, TerrainClassCount> passable{};
    bool trapOrStair = false;
    unsigned flags = 0;
    RoomRect rect;
  };
  static Kind KindOf(const IGameObj& item, const RoomRect& rect, unsigned flags);
  // The kept list of the kind (linear cell indices, ascending), or null.
  const std::vector<int32_t>* Find(const Kind& kind) const;
  const std::vector<int32_t>& Keep(const Kind& kind, std::vector<int32_t> cells);
  // An item now lies on the cell: no kind may take it, in this run or an
  // outer one on the floor.
  void Take(int32_t index);

 private:
  struct Kept {
    Kind kind;
    std::vector<int32_t> cells;
  };
  const CDungeonMap* floor_;
  ItemDropRun* outer_;
  std::vector<Kept> kept_;
};
