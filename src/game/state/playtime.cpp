#include "game/state/playtime.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "game/state/textformat.h"

PlayTimeParts SplitPlayTime(uint64_t seconds) {
  const uint64_t s = std::min(seconds, kMaxShownPlayTime);
  const uint64_t h = s / 3600;
  const uint64_t rest = s - 3600 * h;
  return {h, rest / 60, rest % 60};
}

char* FormatPlayTime(char* buffer, size_t size, uint64_t seconds) {
  if (buffer == nullptr || size == 0) return buffer;
  const PlayTimeParts p = SplitPlayTime(seconds);
  const std::string text = FormatConstText("cross_menu_pszPlayStatus_0", {p.hours, p.minutes, p.seconds});
  size_t n = std::min(text.size(), size - 1);
  // A cut never leaves part of a UTF-8 character.
  if (n < text.size()) {
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  }
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return buffer;
}
