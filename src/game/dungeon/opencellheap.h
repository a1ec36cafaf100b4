#pragma once
// OpenCellHeap: the route search's open list, a binary heap of cells ordered
// by cost so far plus estimate (the smallest on top). Each floor has one
// (FloorOpenCells), sized for its grid when the grid is made and released
// with the grid, and every search reuses it, so a search allocates nothing;
// it grows by doubling only if ever exceeded. Main thread only.
//
// The search fields of a cell live in its route data words: word 0 holds the
// cost so far and the estimate (two floats), word 1 the parent cell. The
// accessors below are their only readers and writers; ClearCellTurnBits
// zeroes them (cost 0, estimate 0, no parent).
#include <cstdint>
#include <vector>

class CCell;
class CDungeonMap;

float GetRouteCost(const CCell& cell);
float GetRouteEstimate(const CCell& cell);
CCell* GetRouteParent(const CCell& cell);
void SetRouteCost(CCell& cell, float cost);
void SetRouteEstimate(CCell& cell, float estimate);
void SetRouteParent(CCell& cell, CCell* parent);

class OpenCellHeap {
 public:
  // Room for `capacity` cells; the heap is emptied.
  void Reset(int32_t capacity);
  // Empties the heap and gives its storage back (between floors).
  void Release();
  void Clear() { count_ = 0; }
  bool IsEmpty() const { return count_ == 0; }
  int32_t GetCount() const { return count_; }
  int32_t GetCapacity() const { return capacity_; }
  // Appends the cell and sifts it up.
  void Push(CCell* cell);
  // Takes the top cell off; null when empty.
  CCell* Pop();

  // a orders after b: its cost plus estimate is larger.
  static bool OrdersAfter(const CCell* a, const CCell* b);

 private:
  int32_t capacity_ = 0;
  int32_t count_ = 0;
  std::vector<CCell*> cells_;  // used from index 1
};

// The floor's open list (made empty on first use).
OpenCellHeap& FloorOpenCells(const CDungeonMap& floor);
// Gives the floor's open list up, so nothing of its grid is read after the
// grid goes (the floor's ClearFloor, grid creation and destruction).
void ReleaseFloorOpenCells(const CDungeonMap& floor);
