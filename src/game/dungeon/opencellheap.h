#pragma once
// OpenCellHeap: the route search's open list, a binary heap of cells ordered
// by cost so far plus estimate (the smallest on top). Each floor has one
// (FloorOpenCells), sized for its grid when the grid is made and released
// with the grid, and every search reuses it, so a search allocates nothing.
// It keeps each queued cell's slot, so a cell whose cost goes down moves up
// in place (Raise) and the cheapest cell always comes out first. The heap
// holds cell indices and their keys sit in an array, so ordering reads no
// cell. Main thread only.
//
// The search fields of a cell live in its route data words: word 0 holds the
// cost so far and the estimate (two floats), word 1 the parent cell. The
// accessors below are their only readers and writers; ClearCellTurnBits
// zeroes them (cost 0, estimate 0, no parent) over the whole grid, and
// ClearTouched on the cells the last search reached, which is all a search
// needs.
#include <cstdint>
#include <cstring>
#include <vector>

#include "game/dungeon/binaryheap.h"
#include "game/dungeon/cell.h"

class CDungeonMap;

inline float GetRouteCost(const CCell& cell) {
  float value = 0.0f;
  std::memcpy(&value, &cell.routeData_[0], sizeof(float));
  return value;
}
inline float GetRouteEstimate(const CCell& cell) {
  float value = 0.0f;
  std::memcpy(&value, reinterpret_cast<const unsigned char*>(&cell.routeData_[0]) + sizeof(float), sizeof(float));
  return value;
}
inline CCell* GetRouteParent(const CCell& cell) {
  return reinterpret_cast<CCell*>(static_cast<uintptr_t>(cell.routeData_[1]));
}
inline void SetRouteCost(CCell& cell, float cost) { std::memcpy(&cell.routeData_[0], &cost, sizeof(float)); }
inline void SetRouteEstimate(CCell& cell, float estimate) {
  std::memcpy(reinterpret_cast<unsigned char*>(&cell.routeData_[0]) + sizeof(float), &estimate, sizeof(float));
}
inline void SetRouteParent(CCell& cell, CCell* parent) {
  cell.routeData_[1] = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(parent));
}

// The open list's order and what it keeps by the linear index of each
// queued cell: its cost plus estimate when queued or raised, its slot and
// the cell. The heap holds indices, so ordering them reads no cell.
struct OpenCellOrder {
  bool After(uint32_t a, uint32_t b) const { return totals[a] > totals[b]; }
  void Placed(uint32_t index, int32_t slot) { slots[index] = slot; }
  std::vector<float> totals;
  std::vector<int32_t> slots;
  std::vector<CCell*> cells;
};

class OpenCellHeap {
 public:
  // Room for a grid of `cellCount` cells; the heap is emptied.
  void Reset(int32_t cellCount);
  void Clear() { heap_.Clear(); }
  bool IsEmpty() const { return heap_.IsEmpty(); }
  int32_t GetCount() const { return heap_.GetCount(); }
  int32_t GetCapacity() const { return heap_.GetCapacity(); }
  // Queues the cell (not yet queued) by its current cost and estimate.
  void Push(CCell* cell);
  // Takes the cheapest cell off; null when empty.
  CCell* Pop() { return heap_.IsEmpty() ? nullptr : heap_.GetOrder().cells[heap_.Pop()]; }
  // Moves a queued cell up after its cost went down.
  void Raise(const CCell* cell);
  // Notes a cell whose route marks or fields the search is about to set.
  void Touch(CCell* cell) { touched_.push_back(cell); }
  // Clears the route marks and fields of every cell noted since the last
  // call, as ClearCellTurnBits does for the grid.
  void ClearTouched();

 private:
  BinaryHeap<uint32_t, OpenCellOrder> heap_;
  std::vector<CCell*> touched_;  // each cell once per search: room for the grid
};

// The floor's open list (made empty on first use).
OpenCellHeap& FloorOpenCells(const CDungeonMap& floor);
// Gives the floor's open list up, so nothing of its grid is read after the
// grid goes (the floor's ClearFloor, grid creation and destruction).
void ReleaseFloorOpenCells(const CDungeonMap& floor);
