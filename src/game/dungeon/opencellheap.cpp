/*
 * Keeps one open list per floor in a static map keyed by the floor's address, and maintains the
 * arrays its heap orders by. Reset sizes those arrays for a grid; Push and Raise then work on a
 * cell's linear index. Touched cells are listed apart, so clearing their route fields needs no
 * walk over the grid.
 */
#include "game/dungeon/opencellheap.h"

#include <memory>
#include <unordered_map>

namespace {

using FloorHeaps = std::unordered_map<const CDungeonMap*, std::unique_ptr<OpenCellHeap>>;

FloorHeaps& Heaps() {
  static FloorHeaps heaps;
  return heaps;
}

}  // namespace

OpenCellHeap& FloorOpenCells(const CDungeonMap& floor) {
  // The map holds pointers, so a returned reference stays valid while other floors are added and
  // ends with this floor's release.
  std::unique_ptr<OpenCellHeap>& heap = Heaps()[&floor];
  if (!heap) heap = std::make_unique<OpenCellHeap>();
  return *heap;
}

void ReleaseFloorOpenCells(const CDungeonMap& floor) { Heaps().erase(&floor); }

void OpenCellHeap::Reset(int32_t cellCount) {
  const size_t cells = static_cast<size_t>(cellCount > 0 ? cellCount : 0);
  heap_.Reset(cellCount);
  OpenCellOrder& order = heap_.GetOrder();
  order.totals.assign(cells, 0.0f);
  order.slots.assign(cells, 0);
  order.cells.assign(cells, nullptr);
  touched_.clear();
  touched_.reserve(cells);
}

void OpenCellHeap::Push(CCell* cell) {
  OpenCellOrder& order = heap_.GetOrder();
  const size_t index = cell->GetLinearIndex();
  if (index >= order.cells.size()) {  // a cell past the grid the list was sized for
    order.totals.resize(index + 1, 0.0f);
    order.slots.resize(index + 1, 0);
    order.cells.resize(index + 1, nullptr);
  }
  // The key is written before the heap push, since ordering reads totals: cost 3 plus estimate 4
  // queues the cell at 7.
  order.totals[index] = GetRouteCost(*cell) + GetRouteEstimate(*cell);
  order.cells[index] = cell;
  heap_.Push(static_cast<uint32_t>(index));
}

void OpenCellHeap::Raise(const CCell* cell) {
  OpenCellOrder& order = heap_.GetOrder();
  const size_t index = cell->GetLinearIndex();
  if (index >= order.cells.size() || order.cells[index] != cell) return;
  order.totals[index] = GetRouteCost(*cell) + GetRouteEstimate(*cell);
  heap_.Raise(order.slots[index]);
}

void OpenCellHeap::ClearTouched() {
  for (CCell* cell : touched_) {
    // Only the two route marks go; the cell's other work flags stay.
    cell->workFlags_ &= static_cast<uint8_t>(~(WorkRouteMarkA | WorkRouteMarkB));
    cell->routeData_ = {};
  }
  touched_.clear();
}
