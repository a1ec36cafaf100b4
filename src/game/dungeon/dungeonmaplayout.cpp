// Floor layout import: a generator's rooms or a fixed map's cell types and
// rectangles become the floor's cells and rooms, and every room's entrances
// get their door cells.
#include <algorithm>

#include "game/dungeon/dungeonmap.h"
#include "game/map/generators/mapgenerator.h"
#include "game/map/layers/fixedmapdata.h"
#include "game/map/layers/maplayer.h"

namespace {

// The cell-type tileset is four tiles wide: source (c, r) names type c + 4r.
constexpr int CellTypeTilesetColumns = 4;

}  // namespace

const char* DescribeFixedMapBuild(eFixedMapBuild result) {
  switch (result) {
    case eFixedMapBuild::Built: return "built";
    case eFixedMapBuild::NoCellTypeLayer: return "the fixed map has no cell-type layer";
    case eFixedMapBuild::NoRectGroup: return "the fixed map has no room rectangle group";
  }
  return "unknown";
}

// The generator's doors are stored as the room's entrances; the door cells proper are found later
// by MarkRoomDoors. The cells themselves are not touched here.
void CDungeonMap::CopyGeneratorRooms(const IMapGenerator& generator) {
  for (const GeneratorRoom& source : generator.GetRooms()) {
    auto room = std::make_unique<DungeonRoom>();
    room->SetRect(source.left, source.top, source.right, source.bottom);
    room->kind = source.kind;
    room->entrances.reserve(source.doors.size());
    for (const GeneratorPoint& door : source.doors) room->entrances.push_back({door.x, door.y});
    AddRoom(std::move(room));
  }
}

void CDungeonMap::ApplyFixedCellTypes(const FixedMapLayer& layer) {
  for (const FixedMapTile& tile : layer.tiles) {
    CCell* cell = GetCell(tile.x, tile.y);
    // A tile from column 2, row 1 of the tileset gives type 2 + 4 * 1 = 6.
    const int type = tile.sourceColumn + CellTypeTilesetColumns * tile.sourceRow;
    // Off the grid, or a picture that names no cell type: nothing to set.
    if (cell == nullptr || type < 0 || type >= static_cast<int>(eCellType::MaxCell)) continue;
    cell->SetCellType(static_cast<eCellType>(type));
    // Floor starts out in room 0. BuildRoomsFromRects runs later and writes the real number into
    // the cells of each rectangle.
    if (cell->GetCellType() == eCellType::Floor) cell->SetRoomIndex(0);
  }
  // Cells that the layer left without a type are closed off, so no cell of type None remains.
  for (CCell& cell : cells_) {
    if (cell.GetCellType() == eCellType::None) cell.SetCellType(eCellType::HardWall);
  }
}

void CDungeonMap::BuildRoomsFromRects(const FixedMapRectGroup& group) {
  for (const FixedMapRect& rect : group.rects) {
    // 64-bit sums: the rectangle's numbers come from the file.
    const int64_t x = rect.x, y = rect.y;
    // The rectangle is cut to the grid, with endX and endY lying one past its last cell: x = -2
    // with a width of 6 gives left 0 and endX 4.
    const int64_t left = std::max<int64_t>(x, 0);
    const int64_t endX = std::min<int64_t>(x + rect.width, width_);
    const int64_t top = std::max<int64_t>(y, 0);
    const int64_t endY = std::min<int64_t>(y + rect.height, height_);
    // Less than two cells in either direction makes no room. A skipped rectangle uses up no room
    // number.
    if (left >= endX - 1 || top >= endY - 1) continue;

    // This is the number the room will get from AddRoom below, read early so the cells can be
    // marked first. Where rectangles overlap, the later one keeps the cells.
    const int index = GetRoomCount();
    for (int64_t row = top; row < endY; ++row) {
      for (int64_t col = left; col < endX; ++col) {
        if (CCell* cell = GetCell(static_cast<int>(col), static_cast<int>(row))) cell->SetRoomIndex(index);
      }
    }
    auto room = std::make_unique<DungeonRoom>();
    // Entrances lie around the room, so the search goes one cell beyond it: x = 4 with a width of
    // 5 looks through columns 3 to 9. Positions off the grid give no cell and are passed over.
    for (int64_t row = std::max<int64_t>(y - 1, -1); row <= endY; ++row) {
      for (int64_t col = std::max<int64_t>(x - 1, -1); col <= endX; ++col) {
        const CCell* cell = GetCell(static_cast<int>(col), static_cast<int>(row));
        if (cell && cell->GetCellType() == eCellType::Entrance) room->entrances.push_back(cell->GetPoint());
      }
    }
    room->SetRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(endX - 1),
                  static_cast<int>(endY - 1));
    room->kind = eRoomType::Normal;
    AddRoom(std::move(room));
  }
}

// An entrance lies outside its room, and the door is the room cell one step inward. With left at
// 5, an entrance at (4, 7) makes (5, 7) a door. Columns are tested before rows, and only one step
// is taken.
void CDungeonMap::MarkRoomDoors() {
  for (const auto& room : rooms_) {
    for (const QzPoint& entrance : room->entrances) {
      QzPoint door = entrance;
      if (door.x < room->left) {
        ++door.x;
      } else if (door.x > room->right) {
        --door.x;
      } else if (door.y < room->top) {
        ++door.y;
      } else if (door.y > room->bottom) {
        --door.y;
      } else {
        continue;  // inside the room
      }
      if (CCell* cell = GetCellAt(door)) {
        room->doors.push_back(door);
        cell->SetCellType(eCellType::Door);
      }
    }
  }
}

// Both needed parts are checked before anything is changed, so a failed build leaves the floor as
// it was. The order then matters: rooms find their entrances by cell type, and doors are derived
// from the finished rooms. Only the first cell-type layer and the first rectangle group are used.
eFixedMapBuild CDungeonMap::BuildFromFixedMap(const FixedMapData& data, const MapLayerServices& services) {
  if (data.cellTypeLayers.empty()) return eFixedMapBuild::NoCellTypeLayer;
  if (data.rectGroups.empty()) return eFixedMapBuild::NoRectGroup;
  for (const auto& record : data.tileLayers) {
    std::unique_ptr<IMapLayer> layer = CreateMapLayer(eMapType::FixedMap, services);
    layer->Build(*this, record.get());
    AddMapLayer(std::move(layer));
  }
  ApplyFixedCellTypes(*data.cellTypeLayers.front());
  BuildRoomsFromRects(*data.rectGroups.front());
  MarkRoomDoors();
  return eFixedMapBuild::Built;
}
