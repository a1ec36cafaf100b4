#pragma once
// BinaryHeap: the 1-based binary heap behind the draw order and the route
// search's open list. Its storage is made once (Reset) and reused, growing by
// doubling only when a push would reach its size, so a full heap pass
// allocates nothing. Main thread only.
//
// Order decides the heap: `After(a, b)` is true when a comes out after b (the
// smallest on top), and `Placed(item, slot)` learns each slot an item moves
// to, for an owner that raises an item in place after its key went down
// (Raise). An order without that need leaves Placed empty.
//
// Pop swaps the top with the last entry and sifts the new top down; of two
// children the right one is taken only when the left one comes after it, and
// parent and child swap only when the parent comes after the child.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

template <typename T, typename Order>
class BinaryHeap {
 public:
  // Room for `capacity` slots (the first is unused); the heap is emptied.
  void Reset(int32_t capacity) {
    items_.assign(static_cast<size_t>(std::max(capacity, 2)), T{});
    count_ = 0;
  }
  void Clear() { count_ = 0; }
  bool IsEmpty() const { return count_ == 0; }
  int32_t GetCount() const { return count_; }
  int32_t GetCapacity() const { return static_cast<int32_t>(items_.size()); }
  Order& GetOrder() { return order_; }

  void Push(T item) {
    if (static_cast<size_t>(count_) + 1 >= items_.size()) items_.resize(std::max<size_t>(items_.size() * 2, 2));
    ++count_;
    Place(count_, item);
    SiftUp(count_);
  }

  // Takes the top item off; T{} when empty.
  T Pop() {
    if (count_ == 0) return T{};
    const T top = items_[1];
    Place(1, items_[static_cast<size_t>(count_)]);
    items_[static_cast<size_t>(count_)] = T{};
    --count_;
    SiftDown(1);
    return top;
  }

  // Moves the item in the slot up after its key went down.
  void Raise(int32_t slot) {
    if (slot >= 1 && slot <= count_) SiftUp(slot);
  }

 private:
  void Place(int32_t slot, T item) {
    items_[static_cast<size_t>(slot)] = item;
    order_.Placed(item, slot);
  }

  void Swap(int32_t a, int32_t b) {
    const T itemA = items_[static_cast<size_t>(a)];
    Place(a, items_[static_cast<size_t>(b)]);
    Place(b, itemA);
  }

  void SiftUp(int32_t slot) {
    while (slot > 1 && order_.After(items_[static_cast<size_t>(slot / 2)], items_[static_cast<size_t>(slot)])) {
      Swap(slot / 2, slot);
      slot /= 2;
    }
  }

  void SiftDown(int32_t slot) {
    for (;;) {
      int32_t child = slot * 2;
      if (child > count_) break;
      if (child + 1 <= count_ &&
          order_.After(items_[static_cast<size_t>(child)], items_[static_cast<size_t>(child + 1)])) {
        ++child;
      }
      if (!order_.After(items_[static_cast<size_t>(slot)], items_[static_cast<size_t>(child)])) break;
      Swap(slot, child);
      slot = child;
    }
  }

  std::vector<T> items_;  // used from index 1
  int32_t count_ = 0;
  Order order_;
};
