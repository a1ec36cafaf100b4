#pragma once
// GridBox<T>: the cursor of a paged grid list. `top` is the entry shown in
// the first cell, `cursor` the chosen entry, `count` the entries; a page
// holds `pageSize` cells in rows of `columns`. The page moves by whole rows:
// up one row when the cursor leaves its top, and so that the cursor's row is
// the bottom one when it leaves its bottom. The list class derives from it
// and keeps `top`, `cursor` and `count` in range through its own moves.
#include <cstdint>

namespace Orrin::UI {

template <class T>
class GridBox {
 public:
  virtual ~GridBox() = default;

  // The top that puts entry i's row at the bottom of the page (0 while every
  // entry fits one page).
  int32_t BottomRowTop(int32_t i) const {
    if (count <= pageSize || columns < 1) return 0;
    return i + columns - (i % columns) - pageSize;
  }

  // Moves the cursor by step (backward when negative); with wrap, back from
  // the first entry goes to the last and on from the last to the first.
  // False, with nothing moved, when the list is empty.
  bool Step(int32_t step, bool wrap) {
    if (count < 1) return false;
    if (wrap && step < 0 && cursor == 0) {
      cursor = count - 1;
      top = BottomRowTop(cursor);
      return true;
    }
    if (wrap && step > 0 && cursor == count - 1) {
      cursor = 0;
      top = 0;
      return true;
    }
    cursor += step;
    if (step < 0) {
      if (cursor < 0) {
        cursor = 0;
        top = 0;
      } else if (cursor < top) {
        top -= columns;
      }
      return true;
    }
    if (cursor > count - 1) cursor = count - 1;
    if (cursor - top >= pageSize) top = BottomRowTop(cursor);
    return true;
  }

  int32_t top = 0;
  int32_t cursor = 0;
  int32_t count = 0;
  int32_t pageSize = 0;
  int32_t rows = 0;
  int32_t columns = 0;
};

}  // namespace Orrin::UI
