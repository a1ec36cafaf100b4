/*
 * Splits a number of seconds into hours, minutes and seconds and fits their text into a caller's
 * buffer.
 */
#include "game/state/playtime.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "game/state/textformat.h"
#include "vx/text/encoding.h"

PlayTimeParts SplitPlayTime(uint64_t seconds) {
  const uint64_t s = std::min(seconds, kMaxShownPlayTime);
  const uint64_t h = s / 3600;
  const uint64_t rest = s - 3600 * h;
  // 3725 s gives h = 1 and rest = 125, so 1 h 2 min 5 s.
  return {h, rest / 60, rest % 60};
}

char* FormatPlayTime(char* buffer, size_t size, uint64_t seconds) {
  if (buffer == nullptr || size == 0) return buffer;
  const PlayTimeParts p = SplitPlayTime(seconds);
  const std::string text = FormatConstText("cross_menu_pszPlayStatus_0", {p.hours, p.minutes, p.seconds});
  const size_t n = Utf8CutLength(text, size - 1);
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return buffer;
}
