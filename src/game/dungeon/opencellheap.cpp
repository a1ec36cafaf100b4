#include "game/dungeon/opencellheap.h"

#include <cstring>
#include <memory>
#include <unordered_map>
#include <utility>

#include "game/dungeon/cell.h"

namespace {

float ReadHalf(const CCell& cell, size_t half) {
  float value = 0.0f;
  std::memcpy(&value, reinterpret_cast<const unsigned char*>(&cell.routeData_[0]) + half * sizeof(float),
              sizeof(float));
  return value;
}

void WriteHalf(CCell& cell, size_t half, float value) {
  std::memcpy(reinterpret_cast<unsigned char*>(&cell.routeData_[0]) + half * sizeof(float), &value, sizeof(float));
}

using FloorHeaps = std::unordered_map<const CDungeonMap*, std::unique_ptr<OpenCellHeap>>;

FloorHeaps& Heaps() {
  static FloorHeaps heaps;
  return heaps;
}

}  // namespace

float GetRouteCost(const CCell& cell) { return ReadHalf(cell, 0); }
float GetRouteEstimate(const CCell& cell) { return ReadHalf(cell, 1); }
CCell* GetRouteParent(const CCell& cell) {
  return reinterpret_cast<CCell*>(static_cast<uintptr_t>(cell.routeData_[1]));
}
void SetRouteCost(CCell& cell, float cost) { WriteHalf(cell, 0, cost); }
void SetRouteEstimate(CCell& cell, float estimate) { WriteHalf(cell, 1, estimate); }
void SetRouteParent(CCell& cell, CCell* parent) {
  cell.routeData_[1] = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(parent));
}

OpenCellHeap& FloorOpenCells(const CDungeonMap& floor) {
  std::unique_ptr<OpenCellHeap>& heap = Heaps()[&floor];
  if (!heap) heap = std::make_unique<OpenCellHeap>();
  return *heap;
}

void ReleaseFloorOpenCells(const CDungeonMap& floor) { Heaps().erase(&floor); }

bool OpenCellHeap::OrdersAfter(const CCell* a, const CCell* b) {
  return GetRouteCost(*a) + GetRouteEstimate(*a) > GetRouteCost(*b) + GetRouteEstimate(*b);
}

void OpenCellHeap::Reset(int32_t capacity) {
  capacity_ = capacity > 1 ? capacity : 2;
  count_ = 0;
  cells_.assign(static_cast<size_t>(capacity_), nullptr);
}

void OpenCellHeap::Release() {
  capacity_ = 0;
  count_ = 0;
  std::vector<CCell*>().swap(cells_);
}

void OpenCellHeap::Push(CCell* cell) {
  if (count_ + 1 >= capacity_) {
    capacity_ = capacity_ > 0 ? capacity_ * 2 : 16;
    cells_.resize(static_cast<size_t>(capacity_), nullptr);
  }
  int32_t i = ++count_;
  cells_[static_cast<size_t>(i)] = cell;
  while (i > 1) {
    const int32_t parent = i / 2;
    if (!OrdersAfter(cells_[static_cast<size_t>(parent)], cells_[static_cast<size_t>(i)])) break;
    std::swap(cells_[static_cast<size_t>(parent)], cells_[static_cast<size_t>(i)]);
    i = parent;
  }
}

CCell* OpenCellHeap::Pop() {
  if (count_ == 0) return nullptr;
  CCell* top = cells_[1];
  cells_[1] = cells_[static_cast<size_t>(count_)];
  cells_[static_cast<size_t>(count_)] = nullptr;
  --count_;
  int32_t i = 1;
  for (;;) {
    const int32_t left = i * 2;
    if (left > count_) break;
    int32_t child = left;
    if (left + 1 <= count_ && OrdersAfter(cells_[static_cast<size_t>(left)], cells_[static_cast<size_t>(left + 1)])) {
      child = left + 1;
    }
    if (!OrdersAfter(cells_[static_cast<size_t>(i)], cells_[static_cast<size_t>(child)])) break;
    std::swap(cells_[static_cast<size_t>(i)], cells_[static_cast<size_t>(child)]);
    i = child;
  }
  return top;
}
