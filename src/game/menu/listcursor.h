#pragma once
// Where the cursor and the top row of an old-style item list go, for a list
// shown `visible` rows at a time: moving the cursor (below 0 to the last
// row, past the end to the first, the top row following) and paging, which
// stops on the first and last rows. An empty list puts both at 0.
#include <algorithm>
#include <cstddef>
#include <cstdint>

// One row up or down a short list that wraps at both ends (an action list,
// a choice list).
inline uint8_t StepRing(uint8_t cursor, int count, bool up) {
  if (up) return static_cast<uint8_t>(cursor == 0 ? count - 1 : cursor - 1);
  return static_cast<uint8_t>(cursor + 1 >= count ? 0 : cursor + 1);
}

struct ListPlace {
  uint32_t cursor = 0;
  uint32_t top = 0;
};

inline ListPlace PlaceListCursor(size_t rows, int32_t index, uint32_t top, int visible) {
  const auto count = static_cast<int64_t>(rows);
  if (count == 0) return {};
  int64_t cursor = index;
  if (cursor < 0) cursor = count - 1;
  if (cursor >= count) cursor = 0;
  int64_t first = top;
  if (count > visible) {
    if (cursor < first) {
      first = cursor;
    } else if (cursor >= first + visible) {
      first = cursor - (visible - 1);
    } else if (first > count - visible) {
      first = count - visible;
    }
  } else {
    first = 0;
  }
  return {static_cast<uint32_t>(cursor), static_cast<uint32_t>(first)};
}

inline ListPlace ScrollListPage(size_t rows, uint32_t cursor, uint32_t top, int32_t delta, int visible) {
  const auto count = static_cast<int64_t>(rows);
  if (count == 0) return {};
  int64_t at = cursor;
  int64_t first = top;
  const int64_t next = first + delta;
  const int64_t lastTop = count > visible ? count - visible : 0;
  if (next < 0) {
    at = first == 0 ? 0 : at - first;
    first = 0;
  } else if (next <= lastTop) {
    at += delta;
    first = next;
  } else if (first < lastTop) {
    at += lastTop - first;
    first = lastTop;
  } else {
    at = count - 1;
    first = lastTop;
  }
  return {static_cast<uint32_t>(std::clamp<int64_t>(at, 0, count - 1)), static_cast<uint32_t>(first)};
}
