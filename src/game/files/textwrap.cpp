/*
 * Splits text at a delimiter and, on top of that, wraps each line greedily, filling it with words
 * until the next one no longer fits.
 */
#include "game/files/textwrap.h"

std::vector<std::string> splitByChar(std::string_view text, char delimiter) {
  std::vector<std::string> pieces;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find(delimiter, start);
    if (end == std::string_view::npos) {
      pieces.emplace_back(text.substr(start));
      break;
    }
    pieces.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return pieces;
}

std::string wrapTextToWidth(const TextWidthFunction& measure, std::string_view text, float maxWidth, float fontSize) {
  const int32_t size = static_cast<int32_t>(fontSize);
  std::string out;
  for (const std::string& line : splitByChar(text, '\n')) {
    if (!out.empty()) out += '\n';
    if (static_cast<float>(measure(line, size)) <= maxWidth) {
      out += line;
      continue;
    }
    const int32_t spaceWidth = measure(" ", size);
    // room is the width left on the current line. With one pixel per character and maxWidth 10,
    // "aaaa bbbb cc" takes room from 10 to 5 to 0, then "cc" needs 3 and starts a new line,
    // leaving 8.
    float room = maxWidth;
    for (const std::string& word : splitByChar(line, ' ')) {
      const int32_t width = measure(word, size);
      const int32_t needed = width + spaceWidth;
      if (static_cast<float>(needed) > room) {
        out += '\n';
        out += word;
        room = maxWidth - static_cast<float>(width);
      } else {
        if (room != maxWidth) out += ' ';
        out += word;
        room -= static_cast<float>(needed);
      }
    }
  }
  return out;
}
