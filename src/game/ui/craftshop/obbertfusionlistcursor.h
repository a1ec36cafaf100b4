#pragma once
// The cursor of a crafting-shop list that shows eight rows at a time: the
// cursor and the first row shown, moved by the cursor keys (wrapping at both
// ends) and paged by eight. Plain data; any thread.
#include <algorithm>
#include <cstdint>

namespace Orrin::UI {

struct ObbertFusionListCursor {
  static constexpr int32_t kVisibleRows = 8;

  int32_t cursor = 0;
  int32_t top = 0;

  // A cursor past the end goes back to the top.
  void Clamp(int32_t count) {
    if (cursor >= count)
      cursor = top = 0;
  }
  // Each move answers false (and changes nothing) on an empty list.
  bool Down(int32_t count) {
    if (count < 1)
      return false;
    if (cursor >= count - 1) {
      cursor = top = 0;
    } else {
      ++cursor;
      if (cursor - top >= kVisibleRows)
        top = cursor - (kVisibleRows - 1);
    }
    return true;
  }
  bool Up(int32_t count) {
    if (count < 1)
      return false;
    if (cursor <= 0) {
      cursor = count - 1;
      top = count - std::min(count, kVisibleRows);
    } else {
      --cursor;
      if (cursor < top)
        top = cursor;
    }
    return true;
  }
  bool PageForward(int32_t count) {
    if (count < 1)
      return false;
    if (count <= kVisibleRows) {
      cursor = count - 1;
    } else if (top < count - kVisibleRows || cursor < count - 1) {
      top += kVisibleRows;
      cursor += kVisibleRows;
      if (top >= count - kVisibleRows) {
        top = count - kVisibleRows;
        if (cursor >= count)
          cursor = count - 1;
      }
    }
    return true;
  }
  bool PageBack(int32_t count) {
    if (count < 1)
      return false;
    if (count <= kVisibleRows) {
      cursor = 0;
    } else if (top > 0 || cursor > 0) {
      top -= kVisibleRows;
      if (top < 0) {
        top = 0;
        cursor = std::max(0, cursor - kVisibleRows);
      } else {
        cursor -= kVisibleRows;
      }
    }
    return true;
  }
};

} // namespace Orrin::UI
