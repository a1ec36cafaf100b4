/*
 * Shows a window onto a generated floor and moves it by lines typed at the terminal. RunPlayView
 * keeps the window's corner, applies a whole input line to it, clamps it to the map and has Show
 * draw everything afresh from a new floor dump.
 */
#include "play/playview.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "play/samplefloor.h"

namespace {

constexpr int ViewWidth = 78;
constexpr int ViewHeight = 20;

void Show(SampleFloor& sample, int left, int top) {
  const std::string dump = DumpFloor(sample.Map());
  std::vector<std::string> rows;
  std::string rooms;
  size_t at = 0;
  // Each line of the dump must end in a newline: without one, end would be npos, end + 1 would
  // wrap to 0 and the loop would start over.
  while (at < dump.size()) {
    const size_t end = dump.find('\n', at);
    const std::string line = dump.substr(at, end - at);
    if (line.rfind("room ", 0) == 0) {
      rooms += line + "\n";
    } else {
      rows.push_back(line);
    }
    at = end + 1;
  }
  std::printf("\x1b[2J\x1b[Hdungeon %d floor %d seed %u  (%d x %d, view at %d, %d)%s\n", sample.Dungeon(),
              sample.Floor(), sample.Seed(), sample.Map().GetWidth(), sample.Map().GetHeight(), left, top,
              sample.Map().IsDark() ? "  dark" : "");
  for (int y = top; y < top + ViewHeight && y < static_cast<int>(rows.size()); ++y) {
    const std::string& row = rows[static_cast<size_t>(y)];
    // A row shorter than the left edge prints as empty, since substr throws when it starts beyond
    // the end.
    std::printf("%s\n", left < static_cast<int>(row.size()) ? row.substr(static_cast<size_t>(left), ViewWidth).c_str() : "");
  }
  std::printf("%s", rooms.c_str());
  std::printf("arrows or h j k l, then Return: move; Return: next seed; q: quit\n");
  std::fflush(stdout);
}

}  // namespace

int RunPlayView(int32_t dungeon, int32_t floor, uint32_t seed) {
  SampleFloor sample;
  std::string error;
  if (!sample.Open(dungeon, floor, seed, error)) {
    std::fprintf(stderr, "orrin-play: %s\n", error.c_str());
    return 1;
  }
  int left = 0, top = 0;
  Show(sample, left, top);
  std::string line;
  while (std::getline(std::cin, line)) {
    if (line == "q") return 0;
    if (line.empty()) {
      // The seed after the highest is 1, so stepping on never arrives at 0.
      if (!sample.Reseed(sample.Seed() == 0xFFFFFFFFu ? 1u : sample.Seed() + 1, error)) {
        std::fprintf(stderr, "orrin-play: %s\n", error.c_str());
        return 1;
      }
    }
    for (size_t i = 0; i < line.size(); ++i) {
      char key = line[i];
      // ESC [ C picks index 2 of "kjlh", which is l. Several keys on one line add up: two of them
      // move the view 2 x 19 = 38 columns.
      if (key == '\x1b' && i + 2 < line.size() && line[i + 1] == '[') {
        const char arrow = line[i + 2];  // A up, B down, C right, D left
        key = arrow >= 'A' && arrow <= 'D' ? "kjlh"[arrow - 'A'] : ' ';
        i += 2;
      }
      if (key == 'h') left -= ViewWidth / 4;
      if (key == 'l') left += ViewWidth / 4;
      if (key == 'k') top -= ViewHeight / 4;
      if (key == 'j') top += ViewHeight / 4;
    }
    // The inner max keeps the upper bound from falling below 0, as std::clamp requires. A map 100
    // wide allows left up to 22, one 50 wide only 0. A new seed's map is clamped here too.
    left = std::clamp(left, 0, std::max(0, sample.Map().GetWidth() - ViewWidth));
    top = std::clamp(top, 0, std::max(0, sample.Map().GetHeight() - ViewHeight));
    Show(sample, left, top);
  }
  return 0;
}
