#pragma once
// ListBox<T>: the cursor of a key-driven list that shows `rows` of its
// `count` entries at a time, from entry `top` down. Up and down wrap round at
// both ends (up from the first entry shows the last page); left and right
// page by the visible rows. Every move leaves the cursor among the shown
// rows, and on an empty list nothing moves. The owner (T, the list node)
// redraws its rows after a move; the mix-in holds no nodes.
#include <algorithm>
#include <cstdint>

namespace Orrin::UI {

template <class T>
class ListBox {
 public:
  explicit ListBox(int32_t visibleRows) : rows(visibleRows) {}
  virtual ~ListBox() = default;

  // A new entry count: a cursor past the end goes back to the first entry.
  void SetCount(int32_t entries) {
    count = std::max(entries, 0);
    if (cursor >= count) top = cursor = 0;
  }
  void Reset() { top = cursor = 0; }

  // False on an empty list (nothing moved).
  bool CursorUp() {
    if (count < 1) return false;
    if (cursor > 0) {
      --cursor;
      if (cursor < top) top = cursor;
    } else {
      cursor = count - 1;
      top = count - std::min(count, rows);
    }
    return true;
  }
  bool CursorDown() {
    if (count < 1) return false;
    if (cursor < count - 1) {
      ++cursor;
      if (cursor >= top + rows) top = cursor - rows + 1;
    } else {
      top = cursor = 0;
    }
    return true;
  }
  // A page up: both the first shown row and the cursor go back by a page,
  // not past the first entry; a list that fits puts the cursor on the first.
  bool PageUp() {
    if (count < 1) return false;
    if (count <= rows) {
      cursor = 0;
    } else if (top > 0 || cursor > 0) {
      top = std::max(top - rows, 0);
      cursor = std::max(cursor - rows, 0);
    }
    return true;
  }
  // A page down: both move on by a page, the first shown row not past the
  // last page and the cursor not past the last entry; a list that fits puts
  // the cursor on the last.
  bool PageDown() {
    if (count < 1) return false;
    if (count <= rows) {
      cursor = count - 1;
      return true;
    }
    const int32_t lastTop = count - rows;
    if (top == lastTop && cursor == count - 1) return true;
    top += rows;
    cursor += rows;
    if (top >= lastTop) {
      top = lastTop;
      cursor = std::min(cursor, count - 1);
    }
    return true;
  }

  // Scroll-bar figures: the shown fraction and how far down the top is.
  float ThumbRatio() const { return rows < count ? static_cast<float>(rows) / static_cast<float>(count) : 1.0f; }
  float ScrollPosition() const {
    return rows < count ? static_cast<float>(top) / static_cast<float>(count - rows) : 0.0f;
  }

  int32_t top = 0;
  int32_t cursor = 0;
  int32_t count = 0;
  int32_t rows;
};

}  // namespace Orrin::UI
