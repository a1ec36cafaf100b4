#pragma once
// The play-time text of the save slots and the cross menu's information
// panel: hours, minutes and seconds of a play time put into the pool's text
// "cross_menu_pszPlayStatus_0" ({0} hours, {1} minutes, {2} seconds).
#include <cstddef>
#include <cstdint>

// The longest play time shown: 875999 h 59 min 59 s.
inline constexpr uint64_t kMaxShownPlayTime = 3153599999u;

struct PlayTimeParts {
  uint64_t hours;
  uint64_t minutes;
  uint64_t seconds;
};

// The play time capped at kMaxShownPlayTime, split.
PlayTimeParts SplitPlayTime(uint64_t seconds);

// Writes the text into buffer (cut to size - 1 bytes, never inside a UTF-8
// character, and terminated) and returns buffer. Size 0 writes nothing.
char* FormatPlayTime(char* buffer, size_t size, uint64_t seconds);
