// A fixed map entry from arbitrary bytes, read and built into a floor: the
// first two bytes give the grid's width and height (3 to 127), the rest is
// the "tiled_bin.dat" entry. Every room must lie on the grid, every door be a
// Door cell, and no cell keep None or a type beyond the enumeration.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "game/dungeon/dungeonmap.h"
#include "game/map/layers/fixedmapdata.h"
#include "game/map/layers/maplayer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const int width = 3 + data[0] % 125;
  const int height = 3 + data[1] % 125;
  FixedMapData fixedMap;
  fixedMap.Load(std::span<const uint8_t>(data + 2, size - 2));

  CDungeonMap map;
  map.CreateCells(width, height);
  if (map.BuildFromFixedMap(fixedMap, MapLayerServices{}) != eFixedMapBuild::Built) return 0;
  for (int i = 0; i < map.GetRoomCount(); ++i) {
    const DungeonRoom& room = map.GetRoom(i);
    if (!map.GetCell(room.left, room.top) || !map.GetCell(room.right, room.bottom)) std::abort();
    for (const auto& door : room.doors) {
      if (!map.GetCellAt(door) || map.GetCellAt(door)->GetCellType() != eCellType::Door) std::abort();
    }
  }
  for (int i = 0; i < map.GetCellCount(); ++i) {
    const auto type = map.GetCellByIndex(i)->GetCellType();
    if (type == eCellType::None || static_cast<int>(type) >= static_cast<int>(eCellType::MaxCell)) std::abort();
  }
  return 0;
}
