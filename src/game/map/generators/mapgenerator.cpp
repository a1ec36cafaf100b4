/*
 * Prepares a floor for a layout and supplies the drawing and cell helpers the layouts build on.
 * Setup checks the size, fills the interior with wall or water, may dig a waterway and a pond, and
 * then calls the layout's Generate. Room requests must come before Setup, since Generate reads
 * their flags, and after Reset, which clears them. SetType leaves the outermost ring of cells
 * alone, and the waterway relies on finding that border.
 */
#include "game/map/generators/mapgenerator.h"

#include <algorithm>
#include <utility>

#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/state/gamerandom.h"
#include "vx/system/logging.h"

// Fills the first three entries with the directions other than back, by writing West over the
// reverse of d. Expects North 0, East 2, South 4, West 6: for d = 0 the reverse is 4, slot 2
// becomes West and the result is North, East, West.
void IMapGenerator::OnwardDirections(char out[4], int d) {
  out[0] = static_cast<char>(eDirectionType::North);
  out[1] = static_cast<char>(eDirectionType::East);
  out[2] = static_cast<char>(eDirectionType::South);
  out[3] = static_cast<char>(eDirectionType::West);
  const int reverse = d < 3 ? d + 4 : d - 4;
  out[reverse / 2] = out[3];
}

// For n = 0 nothing is drawn, which avoids a division by zero and leaves the generator's sequence
// where it was.
uint32_t IMapGenerator::DrawBelow(uint32_t n) { return n == 0 ? 0 : GameRandom::Instance().nextUInt32() % n; }

bool IMapGenerator::Roll(uint8_t ratio) { return DrawBelow(100) < ratio; }

int IMapGenerator::Range(int a, int b) { return GameRandom::Range(a, b); }

CCell* IMapGenerator::CellAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return nullptr;
  return cells_[static_cast<size_t>(x + y * width_)];
}

CCell* IMapGenerator::InteriorCellAt(int x, int y) const {
  if (x < 1 || y < 1 || x >= width_ - 1 || y >= height_ - 1) return nullptr;
  return cells_[static_cast<size_t>(x + y * width_)];
}

eCellType IMapGenerator::TypeAt(int x, int y) const {
  const CCell* cell = CellAt(x, y);
  return cell ? cell->GetCellType() : eCellType::None;
}

void IMapGenerator::SetType(int x, int y, eCellType type) const {
  if (CCell* cell = InteriorCellAt(x, y)) cell->SetCellType(type);
}

// Lets go of the cells without changing them; the rooms are lost, so they must be read first.
void IMapGenerator::Reset() {
  cells_ = {};
  rooms_.clear();
  width_ = 0;
  height_ = 0;
  fill_ = eCellType::Wall;
  flags_ = 0;
  monsterHouseWidth_ = monsterHouseHeight_ = 0;
  shopWidth_ = shopHeight_ = 0;
  treasureWidth_ = treasureHeight_ = 0;
}

void IMapGenerator::RequestMonsterHouse(uint8_t width, uint8_t height) {
  flags_ |= GenRequestMonsterHouse;
  monsterHouseWidth_ = width;
  monsterHouseHeight_ = height;
}

void IMapGenerator::RequestShopRoom(uint8_t width, uint8_t height) {
  flags_ |= GenRequestShop;
  shopWidth_ = width;
  shopHeight_ = height;
}

void IMapGenerator::RequestTreasureRoom(uint8_t width, uint8_t height) {
  flags_ |= GenRequestTreasure;
  treasureWidth_ = width;
  treasureHeight_ = height;
}

bool IMapGenerator::Setup(std::span<CCell* const> cells, int32_t width, int32_t height, const GeneratorDesc& desc,
                          uint8_t wallType, uint8_t enableWaterway) {
  const auto w = static_cast<int8_t>(width & 0xFF);
  const auto h = static_cast<int8_t>(height & 0xFF);
  if (w < 1 || h < 1) {
    VX_LOG_ERROR << "Map generator: a floor of " << width << " x " << height
                 << " cells is outside the 1 to 127 cells a layout can address";
    return false;
  }
  // Tested before anything is stored, since the cell lookups check coordinates against the floor
  // size but not against the span.
  if (cells.size() < static_cast<size_t>(w) * static_cast<size_t>(h)) {
    VX_LOG_ERROR << "Map generator: " << cells.size() << " cells do not cover a floor of " << int{w} << " x "
                 << int{h};
    return false;
  }
  cells_ = cells;
  width_ = w;
  height_ = h;
  fill_ = static_cast<eCellType>(wallType);

  // Water chosen by the caller skips the roll, and with it one draw.
  if (fill_ != eCellType::Water && Roll(GetWallWaterRatio(desc))) fill_ = eCellType::Water;
  for (int y = 1; y <= height_ - 2; ++y) {
    for (int x = 1; x <= width_ - 2; ++x) SetType(x, y, fill_);
  }
  // The waterway goes first because it advances through wall alone, so a pond dug earlier could
  // block it; the pond overwrites whatever it covers.
  if (fill_ == eCellType::Wall && enableWaterway != 0) {
    if (Roll(GetWaterwayRatio(desc))) DigWaterway();
    if (Roll(GetPondRatio(desc))) DigPond();
  }
  if (enableWaterway != 0 && Roll(GetMazeWaterRatio(desc))) flags_ |= GenWaterMazes;
  return Generate(desc);
}

void IMapGenerator::DigPond() {
  const int cx = Range(1, width_ - 2);
  const int cy = Range(1, height_ - 2);
  const int radius = Range(6, std::max<int>(width_, height_) >> 1);
  for (int y = std::max(1, cy - radius); y <= std::min(height_ - 2, cy + radius); ++y) {
    for (int x = std::max(1, cx - radius); x <= std::min(width_ - 2, cx + radius); ++x) {
      // The strict test leaves out cells exactly at the radius: with radius 6, offset (6, 0) stays
      // and (5, 3) turns to water.
      if ((x - cx) * (x - cx) + (y - cy) * (y - cy) < radius * radius) SetType(x, y, eCellType::Water);
    }
  }
}

// Digs from a point near the centre towards the border in segments, trying up to four first
// directions in random order and stopping once two branches have reached hard wall. Water already
// dug counts as blocked, so a branch cannot cross itself.
void IMapGenerator::DigWaterway() {
  int sx = Range(-5, 5) + width_ / 2;
  int sy = Range(-5, 5) + height_ / 2;
  if (sx < 1) sx = 1;
  if (sx > width_ - 2) sx = width_ - 2;
  if (sy < 1) sy = 1;
  if (sy > height_ - 2) sy = height_ - 2;

  char starts[4] = {static_cast<char>(eDirectionType::North), static_cast<char>(eDirectionType::East),
                    static_cast<char>(eDirectionType::South), static_cast<char>(eDirectionType::West)};
  ShuffleArray<char>(starts, 4);

  // The segments of the branch being dug, to fill back a dead end.
  std::vector<std::pair<int, int>> path;
  const auto undo = [&] {
    int x = sx;
    int y = sy;
    for (const auto& [d, length] : path) {
      for (int i = 0; i < length; ++i) {
        SetType(x, y, fill_);
        x += DirectionStepX[d];
        y += DirectionStepY[d];
      }
    }
    path.clear();
  };

  int successesLeft = 2;
  for (int k = 0; k < 4 && successesLeft > 0; ++k) {
    undo();
    int x = sx;
    int y = sy;
    char candidates[4] = {starts[k], 0, 0, 0};
    int candidateCount = 1;
    for (;;) {
      const int length = Range(2, 8);
      int taken = -1;
      for (int c = 0; c < candidateCount && taken < 0; ++c) {
        const int d = candidates[c];
        int ex = x;
        int ey = y;
        int steps = 0;
        bool rejected = false;
        while (steps < length) {
          const eCellType next = TypeAt(ex + DirectionStepX[d], ey + DirectionStepY[d]);
          if (next != eCellType::Wall && next != eCellType::HardWall) {
            rejected = true;
            break;
          }
          ex += DirectionStepX[d];
          ey += DirectionStepY[d];
          ++steps;
          if (next == eCellType::HardWall) break;
        }
        if (rejected || steps == 0) continue;
        // Runs after the whole segment has been tested, so a rejected direction leaves no water.
        // The end cell is painted by the next segment, which matches the cells undo() walks over.
        for (; x != ex || y != ey; x += DirectionStepX[d], y += DirectionStepY[d]) SetType(x, y, eCellType::Water);
        taken = d;
      }
      if (taken < 0) break;  // a dead end, filled back before the next start
      if (TypeAt(x, y) == eCellType::HardWall) {
        --successesLeft;
        // With an empty path, the undo() that follows a finished branch does nothing.
        path.clear();
        break;
      }
      path.emplace_back(taken, length);
      OnwardDirections(candidates, taken);
      candidateCount = 3;
      ShuffleArray<char>(candidates, 3);
    }
  }
  // Fills back a dead end of the last start, which no further turn of the loop would do.
  undo();
}

// Setup keeps a view of this list, not a copy, so the vector must live until the generator's
// Reset. The index order must be row by row, as CellAt computes it.
std::vector<CCell*> GeneratorCells(const CDungeonMap& map) {
  std::vector<CCell*> cells(static_cast<size_t>(map.GetCellCount()));
  for (int i = 0; i < map.GetCellCount(); ++i) cells[static_cast<size_t>(i)] = map.GetCellByIndex(i);
  return cells;
}
