// Maze rooms: walls grown inward from the room's wall ring by random walks on
// the lattice of every second cell, leaving one-cell passages. The walls grow
// as trees from the ring and a walk only steps onto floor, so the passages
// stay connected and open at the doors.
#include <algorithm>
#include <vector>

#include "game/dungeon/cell.h"
#include "game/state/gamerandom.h"
#include "game/map/generators/mapgenerator.h"

namespace {

// A walk's place and the directions it may still try there.
struct MazeEntry {
  int x = 0;
  int y = 0;
  char directions[3] = {};
  int count = 0;
};

}  // namespace

bool IMapGenerator::CanBeMaze(int index) const {
  const GeneratorRoom& room = rooms_[static_cast<size_t>(index)];
  const int across = room.right - room.left;
  const int down = room.bottom - room.top;
  return across > 3 && down > 3 && across % 2 == 0 && down % 2 == 0 && room.kind == eRoomType::Normal;
}

bool IMapGenerator::MakeMaze(int index) {
  if (!CanBeMaze(index)) return false;
  // Walls of floor would never close a passage and the walks would not end:
  // a floor laid out with a Floor fill gets no dry mazes.
  if (fill_ == eCellType::Floor && !(flags_ & GenWaterMazes)) return false;
  GeneratorRoom& room = rooms_[static_cast<size_t>(index)];
  const int l = room.left;
  const int t = room.top;
  const int r = room.right;
  const int b = room.bottom;

  // A grown room is squared up to its rectangle first.
  if (room.plain == 0) {
    for (int y = t; y <= b; ++y) {
      for (int x = l; x <= r; ++x) {
        if (CCell* cell = InteriorCellAt(x, y)) {
          cell->SetCellType(eCellType::Floor);
          cell->SetRoomIndex(index);
        }
      }
    }
    room.ResetDoorRanges();
    room.plain = 1;
  }

  // Start cells: every second cell of the wall ring, clockwise from the top
  // left, each facing inward; entrances are left open.
  std::vector<MazeEntry> starts;
  const eDirectionType travel[4] = {eDirectionType::East, eDirectionType::South, eDirectionType::West,
                                    eDirectionType::North};
  const eDirectionType inward[4] = {eDirectionType::South, eDirectionType::West, eDirectionType::North,
                                    eDirectionType::East};
  int x = l + 1;
  int y = t - 1;
  for (int side = 0; side < 4; ++side) {
    const int in = Dir(inward[side]);
    const int along = Dir(travel[side]);
    while (TypeAt(x + DirectionStepX[in], y + DirectionStepY[in]) == eCellType::Floor) {
      if (TypeAt(x, y) != eCellType::Entrance) {
        MazeEntry& entry = starts.emplace_back();
        entry.x = x;
        entry.y = y;
        entry.directions[0] = static_cast<char>(in);
        entry.count = 1;
      }
      x += 2 * DirectionStepX[along];
      y += 2 * DirectionStepY[along];
    }
    if (side < 3) {
      const int next = Dir(travel[side + 1]);
      x += 2 * DirectionStepX[next];
      y += 2 * DirectionStepY[next];
    }
  }
  ShuffleArray(starts.data(), static_cast<int>(starts.size()));

  eCellType wall = fill_;
  if (flags_ & GenWaterMazes) {
    wall = eCellType::Water;
    room.kind = eRoomType::WaterMaze;
  } else {
    room.kind = eRoomType::Maze;
  }

  const int stepLimit = std::max(r - l, b - t) / 2 + 1;
  std::vector<MazeEntry> pending;
  pending.reserve(static_cast<size_t>(((r - l) / 2) * ((b - t) / 2)));
  while (!starts.empty() || !pending.empty()) {
    std::vector<MazeEntry>& source = starts.empty() ? pending : starts;
    MazeEntry entry = source.back();
    source.pop_back();
    for (int step = 0; step < stepLimit; ++step) {
      int taken = -1;
      for (int c = 0; c < entry.count; ++c) {
        const int d = entry.directions[c];
        if (CellAt(entry.x + DirectionStepX[d], entry.y + DirectionStepY[d]) &&
            TypeAt(entry.x + 2 * DirectionStepX[d], entry.y + 2 * DirectionStepY[d]) == eCellType::Floor) {
          taken = c;
          break;
        }
      }
      if (taken < 0) break;
      const int d = entry.directions[taken];
      SetType(entry.x + DirectionStepX[d], entry.y + DirectionStepY[d], wall);
      SetType(entry.x + 2 * DirectionStepX[d], entry.y + 2 * DirectionStepY[d], wall);
      if (taken + 1 < entry.count) {
        MazeEntry& rest = pending.emplace_back();
        rest.x = entry.x;
        rest.y = entry.y;
        rest.count = entry.count - taken - 1;
        std::copy(entry.directions + taken + 1, entry.directions + entry.count, rest.directions);
      }
      char onward[4];
      OnwardDirections(onward, d);
      ShuffleArray<char>(onward, 3);
      std::copy(onward, onward + 3, entry.directions);
      entry.count = 3;
      entry.x += 2 * DirectionStepX[d];
      entry.y += 2 * DirectionStepY[d];
    }
  }
  return true;
}

void IMapGenerator::RunMazePass(uint8_t ratio, uint8_t count) {
  if (count == 0 || !Roll(ratio)) return;
  std::vector<int> candidates;
  for (int i = 0; i < static_cast<int>(rooms_.size()); ++i) {
    if (rooms_[static_cast<size_t>(i)].kind == eRoomType::Normal && CanBeMaze(i)) candidates.push_back(i);
  }
  if (candidates.empty()) return;
  if (count == 1) {
    MakeMaze(candidates[DrawBelow(static_cast<uint32_t>(candidates.size()))]);
    return;
  }
  ShuffleArray(candidates.data(), static_cast<int>(candidates.size()));
  int made = 0;
  for (int room : candidates) {
    if (made >= count) break;
    if (MakeMaze(room)) ++made;
  }
}
