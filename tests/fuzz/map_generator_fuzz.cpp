// The map layouts driven by fuzzed parameters: the first 106 bytes are the
// GeneratorDesc record, then width and height (3 to 127), the seed, the wall
// type, the waterway switch, the request and corridor flags and, when there,
// the generate type (any of the eleven; the standard layout without it). The
// grid carries a guard row past the floor that must stay untouched.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "game/dungeon/dungeonmap.h"
#include "game/state/gamerandom.h"
#include "game/map/generators/generatortable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr size_t kTail = 9;
  if (size < GeneratorDesc::kSize + kTail) return 0;
  GeneratorDesc desc;
  std::memcpy(desc.Bytes(), data, GeneratorDesc::kSize);
  const uint8_t* tail = data + GeneratorDesc::kSize;
  const int width = 3 + tail[0] % 125;
  const int height = 3 + tail[1] % 125;
  uint32_t seed;
  std::memcpy(&seed, tail + 2, sizeof seed);
  const auto wallType = static_cast<uint8_t>(tail[6] % 10);
  const uint8_t waterway = tail[7] & 1;
  const uint8_t flags = tail[8];
  const size_t type = size > GeneratorDesc::kSize + kTail ? tail[kTail] % GenerateTypeCount : 0;

  CDungeonMap map;
  map.CreateCells(width, height + 1);
  for (int i = 0; i < map.GetCellCount(); ++i) {
    CCell* cell = map.GetCellByIndex(i);
    const int x = cell->GetColumn();
    const int y = cell->GetRow();
    const bool outline = x == 0 || y == 0 || x == width - 1 || y == height - 1;
    cell->SetCellType(y == height ? eCellType::Fire : outline ? eCellType::HardWall : eCellType::None);
  }
  std::vector<CCell*> cells = GeneratorCells(map);
  cells.resize(static_cast<size_t>(width * height));

  static const GeneratorTable table = CreateGeneratorTable();
  IMapGenerator& generator = *table[type];
  generator.Reset();
  if (flags & GenRequestMonsterHouse) generator.RequestMonsterHouse(3 + (flags >> 6), 3);
  if (flags & GenRequestShop) generator.RequestShopRoom(5, 5 + ((flags >> 3) & 3));
  if (flags & GenRequestTreasure) generator.RequestTreasureRoom(3, 3);
  if (flags & GenNoCorridors) generator.SetNoCorridors();
  GameRandom::Instance().setSeed(seed | 1);
  if (!generator.Setup(cells, width, height, desc, wallType, waterway)) std::abort();
  // Neither the guard row nor the HardWall outline is written.
  for (int x = 0; x < width; ++x) {
    if (map.GetCell(x, height)->GetCellType() != eCellType::Fire) std::abort();
    if (map.GetCell(x, 0)->GetCellType() != eCellType::HardWall) std::abort();
    if (map.GetCell(x, height - 1)->GetCellType() != eCellType::HardWall) std::abort();
  }
  for (int y = 0; y < height; ++y) {
    if (map.GetCell(0, y)->GetCellType() != eCellType::HardWall) std::abort();
    if (map.GetCell(width - 1, y)->GetCellType() != eCellType::HardWall) std::abort();
  }
  return 0;
}
