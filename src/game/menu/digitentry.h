#pragma once
// DigitEntry: the old menus' digit-by-digit number entry. A cursor on one of
// `count` digits (0 the units), each digit 0 to 9, and a maximum the value
// never passes: a step that would pass it sets the maximum instead. Plain
// data; any thread.
#include <array>
#include <cstddef>
#include <cstdint>

struct DigitEntry {
  static constexpr int32_t kMaxDigits = 9;

  int32_t cursor = 0;
  uint32_t maximum = 0;
  int32_t count = kMaxDigits;
  std::array<int32_t, kMaxDigits> digits{};

  // Cursor on the units, digits 0; a count outside 1..9 keeps the one it has.
  void Reset(uint32_t newMaximum, int32_t newCount) {
    cursor = 0;
    maximum = newMaximum;
    if (newCount > 0 && newCount <= kMaxDigits) count = newCount;
    digits.fill(0);
  }
  // The count digits of the value, least significant first.
  void SetValue(uint32_t value) {
    digits.fill(0);
    for (int32_t i = 0; i < count; ++i) {
      digits[static_cast<size_t>(i)] = static_cast<int32_t>(value % 10);
      value /= 10;
    }
  }
  uint32_t GetValue() const {
    uint64_t value = 0;
    for (int32_t i = count - 1; i >= 0; --i) value = value * 10 + static_cast<uint64_t>(digits[static_cast<size_t>(i)]);
    return static_cast<uint32_t>(value);
  }
  // Moves the cursor by delta digits, wrapping; true when it moved.
  bool MoveCursor(int32_t delta) {
    const int32_t next = ((cursor + delta) % count + count) % count;
    const bool moved = next != cursor;
    cursor = next;
    return moved;
  }
  // The digit under the cursor up or down by one, wrapping 9 to 0 and 0 to 9;
  // past the maximum the value becomes the maximum. True when the value changed.
  bool Step(int32_t delta) {
    const uint32_t before = GetValue();
    int32_t& digit = digits[static_cast<size_t>(cursor)];
    digit = ((digit + delta) % 10 + 10) % 10;
    if (GetValue() > maximum) SetValue(maximum);
    return GetValue() != before;
  }
};
