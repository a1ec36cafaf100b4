// orrin-play-check: checks a floor dump written by orrin-play, reading only
// the dump (and a fixed map's source), so the harness is tested from outside.
//
//   orrin-play-check <dump> [--reachable] [--source <map.txt>]
//   orrin-play-check --moved <first.png> <later.png> <transcript> <percent>
//   orrin-play-check --alike <first.png> <second.png> [--except <left>,<top>,<right>,<bottom>]
//   orrin-play-check --differ <picture.png> <golden.png>
//
// Always: the dump has a grid of equal rows and well-formed room lines.
// Without --source: the outline of the grid is HardWall. --reachable: every
// room has a cell reached from the first room over ground (orthogonal
// steps). --source: the grid equals the "cells" grid of the fixed map's
// source, a door cell standing for the source's floor cell it was made from.
// --moved: the landforms of two pictures of a visit moved (playcheckmoved.h).
// --alike: two pictures of one screen show the same in the same places (playcheckalike.h).
// --differ: says where a picture differs from its golden image (how many
// pixels, their bounding box, the largest channel difference), for a failed
// golden check's message; exit status 0 only when no pixel differs.
// Exit status 0 when every check holds; else each failure is printed.
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <queue>
#include <sstream>
#include <string>
#include <vector>

#include "play/playcheckalike.h"
#include "play/playcheckmoved.h"
#include "play/playcheckpicture.h"

namespace {

struct Room {
  int left = 0, top = 0, right = 0, bottom = 0;
  std::vector<std::pair<int, int>> doors;
};

struct Dump {
  std::vector<std::string> grid;
  std::vector<Room> rooms;
};

int failures = 0;

void Fail(const std::string& what) {
  std::fprintf(stderr, "orrin-play-check: %s\n", what.c_str());
  ++failures;
}

bool ReadDump(const std::string& path, Dump& dump) {
  std::ifstream in(path);
  if (!in) {
    Fail(path + " cannot be read");
    return false;
  }
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("room ", 0) == 0) {
      std::istringstream fields(line.substr(5));
      int index = 0;
      std::string kind, word;
      Room room;
      if (!(fields >> index >> kind >> room.left >> room.top >> room.right >> room.bottom >> word) || word != "doors") {
        Fail("a bad room line: " + line);
        return false;
      }
      while (fields >> word) {
        const size_t comma = word.find(',');
        if (comma == std::string::npos) {
          Fail("a bad door in: " + line);
          return false;
        }
        room.doors.emplace_back(std::stoi(word.substr(0, comma)), std::stoi(word.substr(comma + 1)));
      }
      dump.rooms.push_back(room);
    } else if (dump.rooms.empty()) {
      if (!dump.grid.empty() && line.size() != dump.grid[0].size()) {
        Fail("row " + std::to_string(dump.grid.size()) + " is not as wide as the first");
        return false;
      }
      dump.grid.push_back(line);
    } else {
      Fail("a grid row after the rooms: " + line);
      return false;
    }
  }
  if (dump.grid.empty()) {
    Fail(path + " has no grid");
    return false;
  }
  return true;
}

bool IsGround(char c) { return c == '.' || c == ',' || c == '+' || c == 'D'; }

void CheckOutline(const Dump& dump) {
  const int h = static_cast<int>(dump.grid.size()), w = static_cast<int>(dump.grid[0].size());
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const bool border = x == 0 || y == 0 || x == w - 1 || y == h - 1;
      if (border && dump.grid[y][x] != 'H') {
        Fail("the outline at (" + std::to_string(x) + ", " + std::to_string(y) + ") is '" + dump.grid[y][x] + "'");
      }
    }
  }
}

void CheckReachable(const Dump& dump) {
  if (dump.rooms.empty()) {
    Fail("the floor has no rooms");
    return;
  }
  const int h = static_cast<int>(dump.grid.size()), w = static_cast<int>(dump.grid[0].size());
  std::vector<bool> seen(static_cast<size_t>(w * h), false);
  std::queue<std::pair<int, int>> open;
  const Room& first = dump.rooms[0];
  for (int y = first.top; y <= first.bottom && open.empty(); ++y) {
    for (int x = first.left; x <= first.right && open.empty(); ++x) {
      if (y >= 0 && y < h && x >= 0 && x < w && IsGround(dump.grid[y][x])) {
        open.push({x, y});
        seen[static_cast<size_t>(x + y * w)] = true;
      }
    }
  }
  while (!open.empty()) {
    const auto [x, y] = open.front();
    open.pop();
    const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& s : steps) {
      const int nx = x + s[0], ny = y + s[1];
      if (nx < 0 || ny < 0 || nx >= w || ny >= h || seen[static_cast<size_t>(nx + ny * w)]) continue;
      if (!IsGround(dump.grid[ny][nx])) continue;
      seen[static_cast<size_t>(nx + ny * w)] = true;
      open.push({nx, ny});
    }
  }
  for (size_t i = 0; i < dump.rooms.size(); ++i) {
    const Room& room = dump.rooms[i];
    bool reached = false;
    for (int y = room.top; y <= room.bottom && !reached; ++y) {
      for (int x = room.left; x <= room.right && !reached; ++x) {
        reached = x >= 0 && y >= 0 && x < w && y < h && seen[static_cast<size_t>(x + y * w)];
      }
    }
    if (!reached) Fail("room " + std::to_string(i) + " cannot be reached from room 0");
  }
}

void CheckSource(const Dump& dump, const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    Fail(path + " cannot be read");
    return;
  }
  std::vector<std::string> cells;
  std::string line;
  bool inCells = false, inGrid = false;
  while (std::getline(in, line)) {
    if (!inCells) {
      inCells = line == "cells";
    } else if (!inGrid) {
      inGrid = line == "grid";
    } else if (line == "end") {
      break;
    } else {
      cells.push_back(line);
    }
  }
  if (cells.size() != dump.grid.size()) {
    Fail("the source has " + std::to_string(cells.size()) + " rows, the dump " + std::to_string(dump.grid.size()));
    return;
  }
  for (size_t y = 0; y < cells.size(); ++y) {
    for (size_t x = 0; x < dump.grid[y].size(); ++x) {
      const char source = x < cells[y].size() ? cells[y][x] : ' ';
      const char got = dump.grid[y][x];
      bool listed = false;
      for (const Room& room : dump.rooms) {
        for (const auto& door : room.doors) listed = listed || (door.first == int(x) && door.second == int(y));
      }
      // Cells the source leaves unset become HardWall; door cells are made from floor cells.
      const bool same = got == source || (got == 'H' && (source == ' ' || source == '_')) ||
                        (got == 'D' && source == '.' && listed);
      if (!same) {
        Fail("(" + std::to_string(x) + ", " + std::to_string(y) + ") is '" + got + "', the source has '" + source + "'");
      }
    }
  }
}

int DescribeDifference(const std::string& picturePath, const std::string& goldenPath) {
  CheckPicture picture;
  CheckPicture golden;
  if (!LoadCheckPicturePair(picturePath, goldenPath, picture, golden)) return 1;
  long differing = 0;
  int left = picture.width, top = picture.height, right = -1, bottom = -1, largest = 0;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const stbi_uc* a = picture.at(x, y);
      const stbi_uc* b = golden.at(x, y);
      int most = 0;
      for (int c = 0; c < 3; ++c) most = std::max(most, std::abs(int{a[c]} - int{b[c]}));
      if (most == 0) continue;
      ++differing;
      largest = std::max(largest, most);
      left = std::min(left, x);
      top = std::min(top, y);
      right = std::max(right, x);
      bottom = std::max(bottom, y);
    }
  }
  if (differing == 0) {
    std::printf("the pixels are the same (the files differ in their encoding only)\n");
    return 0;
  }
  std::printf("%ld of %d x %d pixels differ, within %d,%d-%d,%d; the largest channel difference is %d\n", differing,
              picture.width, picture.height, left, top, right, bottom, largest);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--differ") return DescribeDifference(argv[2], argv[3]);
  if (argc == 6 && std::string(argv[1]) == "--moved") {
    const int share = std::atoi(argv[5]);
    if (share < 1 || share > 100) {
      std::fprintf(stderr, "orrin-play-check: the share of pixels %s is not a percentage from 1 to 100\n", argv[5]);
      return 2;
    }
    return CheckLandformsMoved(argv[2], argv[3], argv[4], share);
  }
  if ((argc == 4 || argc == 6) && std::string(argv[1]) == "--alike") {
    std::optional<AlikeRect> except;
    if (argc == 6) {
      AlikeRect rect;
      if (std::string(argv[4]) != "--except" ||
          std::sscanf(argv[5], "%d,%d,%d,%d", &rect.left, &rect.top, &rect.right, &rect.bottom) != 4) {
        std::fprintf(stderr, "orrin-play-check: --alike takes --except <left>,<top>,<right>,<bottom>\n");
        return 2;
      }
      except = rect;
    }
    return CheckPicturesAlike(argv[2], argv[3], except);
  }
  if (argc < 2 || std::string(argv[1]) == "--moved" || std::string(argv[1]) == "--alike" ||
      std::string(argv[1]) == "--differ") {
    std::fprintf(stderr,
                 "usage: orrin-play-check <dump> [--reachable] [--source <map.txt>]\n"
                 "       orrin-play-check --moved <first.png> <later.png> <transcript> <percent>\n"
                 "       orrin-play-check --alike <first.png> <second.png> [--except <left>,<top>,<right>,<bottom>]\n"
                 "       orrin-play-check --differ <picture.png> <golden.png>\n");
    return 2;
  }
  bool reachable = false;
  std::string source;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--reachable") {
      reachable = true;
    } else if (arg == "--source" && i + 1 < argc) {
      source = argv[++i];
    } else {
      std::fprintf(stderr, "orrin-play-check: unknown argument %s\n", argv[i]);
      return 2;
    }
  }
  Dump dump;
  if (!ReadDump(argv[1], dump)) return 1;
  if (source.empty()) CheckOutline(dump);
  if (reachable) CheckReachable(dump);
  if (!source.empty()) CheckSource(dump, source);
  return failures == 0 ? 0 : 1;
}
