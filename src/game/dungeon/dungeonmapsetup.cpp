// The floor set-up: the grid from the floor's description, built by one of
// the generators or from a fixed map, then the per-floor objects (layer
// textures, minimap, darkness overlay).
#include <string>

#include "game/dictionaries/dungeondescset.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/floorflags.h"
#include "game/dungeon/floorsetup.h"
#include "game/dungeon/minimap.h"
#include "game/dungeon/visualdimness.h"
#include "game/files/filereader.h"
#include "game/files/filesystem.h"
#include "game/map/layers/fixedmapdata.h"
#include "game/map/layers/maplayer.h"
#include "vx/system/logging.h"

namespace {

// The special rooms' smallest sizes a generator is asked for.
constexpr uint8_t MonsterHouseSide = 3;
// A 5 x 5 room passes the size test of CreateShopRoom, which refuses 4 x 4, and leaves a full 3 x
// 3 block for the goods with one free cell on each side: min(5 - 2, 3) = 3.
constexpr uint8_t ShopSide = 5;
constexpr uint8_t TreasureSide = 3;

// A fixed map larger than this is refused before it is read.
constexpr uint32_t MaxFixedMapBytes = 16u << 20;

// Names the floor's file and the map it asks for, the size as the file gave it.
void LogBuildFailure(const FloorSetupContext& context, const std::string& why) {
  // The description must not be null: neither this function nor Setup tests it.
  const DungeonDescSet& desc = *context.desc;
  VX_LOG_ERROR << "Floor set-up: dungeon " << context.dungeonId << " floor " << desc.GetFloorNumber() << " ("
               << desc.GetFloorFileName() << ", map chip " << desc.GetMapchipId() << ", map_size "
               << desc.GetMapWidth() << " x " << desc.GetMapHeight() << "): " << why;
}

// Both bounds are allowed sizes. Setup tests the raw 32-bit values with this before it makes any
// cells.
bool SideInRange(int32_t side) { return side >= MinFloorSide && side <= MaxFloorSide; }

}  // namespace

// On success bytes holds exactly the whole entry; on failure it is empty and why gives the reason.
// On success why is left as it was.
bool ReadFixedMapEntry(int32_t mapId, std::vector<uint8_t>& bytes, std::string& why) {
  bytes.clear();
  std::string entry = kTiledMapArchiveName;
  entry += " entry ";
  entry += std::to_string(mapId);
  FileReader reader;
  // The sign is tested first because the cast would turn -1 into 4294967295 and ask the archive
  // for that entry.
  if (mapId < 0 || !reader.open(FileGroup::TiledBin, static_cast<uint32_t>(mapId))) {
    why = entry + " cannot be opened";
    return false;
  }
  const uint32_t size = reader.getSize();
  // The size comes from the archive, so it is checked before the buffer is made. An entry of
  // exactly 16777216 bytes still passes.
  if (size > MaxFixedMapBytes) {
    why = entry + " claims " + std::to_string(size) + " bytes, more than a map can hold";
    return false;
  }
  bytes.resize(size);
  // An empty entry is not read at all: got and size are both 0 and the call succeeds with no
  // bytes. Whether such a map can be used is decided later, in BuildFixedFloor.
  const uint32_t got = size > 0 ? reader.read(bytes.data(), size) : 0;
  if (got != size) {
    why = entry + " gave " + std::to_string(got) + " of its " + std::to_string(size) + " bytes";
    bytes.clear();
    return false;
  }
  return true;
}

// Builds the floor only when there is no grid yet; with a grid in place it re-reads the
// description's types and darkness, makes the minimap and the overlay anew and returns Refreshed.
eFloorSetup CDungeonMap::Setup(const FloorSetupContext& context) {
  const DungeonDescSet& desc = *context.desc;
  mapType_ = static_cast<eMapType>(desc.GetMapType());
  floorType_ = static_cast<eFloorType>(desc.GetFloorType());
  generatorType_ = 0;
  // The lit flag wins over the description, so a floor described as dark is bright while the flag
  // is set.
  dark_ = (context.floorFlags & FloorFlagLit) ? false : desc.IsDimnessEnabled();

  eFloorSetup result = eFloorSetup::Refreshed;
  if (cells_.empty()) {
    const int32_t w = desc.GetMapWidth();
    const int32_t h = desc.GetMapHeight();
    // Failure is assumed from here on, and only a builder that returned true changes it. The size,
    // grid and map type errors need no result of their own.
    result = eFloorSetup::BuildFailed;
    if (!SideInRange(w) || !SideInRange(h)) {
      LogBuildFailure(context, "the map size asked is outside " + std::to_string(MinFloorSide) + " to " +
                                   std::to_string(MaxFloorSide) + " cells a side");
    } else if (!CreateCells(w, h)) {
      LogBuildFailure(context, "the grid could not be made");
    } else {
      bool built = false;
      if (mapType_ == eMapType::ProceduralMap) {
        built = BuildProceduralFloor(context);
      } else if (mapType_ == eMapType::FixedMap) {
        built = BuildFixedFloor(context);
      } else {
        LogBuildFailure(context, "map type " + std::to_string(desc.GetMapType()) + " is neither procedural nor fixed");
      }
      // The cell types have to be final here, since the marks depend on what each neighbour is.
      // That is why this follows both kinds of build.
      MarkLiquidEdges();
      npcIds_.clear();
      bossIds_.clear();
      if (built) result = eFloorSetup::Built;
    }
    // A floor that could not be built leaves no grid behind, so the next
    // set-up builds again instead of taking the broken grid as this floor.
    if (result == eFloorSetup::BuildFailed) ClearFloor();
  }

  // From here on the steps run for every result, even after ClearFloor, so the map gets a minimap
  // and an overlay after a failed build too.
  LoadMapLayerTextures(desc.GetMapchipId());
  CTextureContainer* textures = context.textures;
  auto minimap = std::make_unique<CMiniMap>();
  if (!minimap->LoadAtlas(textures, MiniMapAtlasGroup, MiniMapAtlasEntry)) {
    VX_LOG_WARNING << "Floor set-up: the minimap atlas (texture group " << MiniMapAtlasGroup << ", entry "
                   << MiniMapAtlasEntry << ") is missing; the minimap draws nothing";
  }
  // The query and the set-up are done while the minimap is still held here; SetMiniMap then takes
  // ownership.
  minimap->SetOrbQuery(context.minimapOrbQuery);
  minimap->Setup(this, context.objects);
  SetMiniMap(std::move(minimap));
  auto dimness = std::make_unique<VisualDimness>(textures);
  dimness->Init(this);
  SetVisualDimness(std::move(dimness));
  return result;
}

// Walls the edge, lets the picked generator lay out the grid, then takes over its rooms and builds
// the map layer. Each false return has logged its reason.
bool CDungeonMap::BuildProceduralFloor(const FloorSetupContext& context) {
  const DungeonDescSet& desc = *context.desc;
  FillRectBorder({0, 0, width_ - 1, height_ - 1}, eCellType::HardWall);
  generatorType_ = desc.PickGenerator();
  IMapGenerator* generator = nullptr;
  // The picked number is checked against both ends before it becomes an index. A missing generator
  // list or an empty slot ends in the same failure below.
  if (context.generators && generatorType_ >= 0 && generatorType_ < GenerateTypeCount) {
    generator = (*context.generators)[static_cast<size_t>(generatorType_)].get();
  }
  if (!generator) {
    LogBuildFailure(context, "generator " + std::to_string(generatorType_) + " does not exist");
    return false;
  }
  // What the floor asks for has to be known before the generator's Setup, which does the layout in
  // one call.
  if (desc.RollForMonsterHouse()) generator->RequestMonsterHouse(MonsterHouseSide, MonsterHouseSide);
  if (desc.RollForShop()) generator->RequestShopRoom(ShopSide, ShopSide);
  if (desc.RollForTreasure()) generator->RequestTreasureRoom(TreasureSide, TreasureSide);
  if (context.nonCorridor) generator->SetNoCorridors();
  const std::vector<CCell*> cells = GeneratorCells(*this);
  if (!generator->Setup(cells, width_, height_, desc.GetGeneratorDesc(), static_cast<uint8_t>(desc.GetWallType()),
                        desc.IsWaterwayEnabled() ? 1 : 0)) {
    // The generator belongs to the context and outlives this floor, so it is reset on failure as
    // well as on success.
    generator->Reset();
    LogBuildFailure(context, "generator " + std::to_string(generatorType_) + " could not lay out the floor");
    return false;
  }
  // The rooms are copied out before the generator is reset below.
  CopyGeneratorRooms(*generator);
  MarkRoomDoors();
  generator->Reset();
  std::unique_ptr<IMapLayer> layer =
      CreateMapLayer(eMapType::ProceduralMap, context.layerServices ? *context.layerServices : MapLayerServices{});
  layer->Build(*this, nullptr);
  AddMapLayer(std::move(layer));
  return true;
}

bool CDungeonMap::BuildFixedFloor(const FloorSetupContext& context) {
  const int32_t mapId = context.desc->GetMapchipId();
  std::vector<uint8_t> bytes;
  // This reason stands when the context's own reader fails, as that reader has no way to give one.
  // ReadFixedMapEntry replaces it with its own.
  std::string why = "the fixed map cannot be read";
  const bool read =
      context.readFixedMap ? context.readFixedMap(mapId, bytes) : ReadFixedMapEntry(mapId, bytes, why);
  if (!read) {
    LogBuildFailure(context, why);
    return false;
  }
  FixedMapData data;
  data.Load(bytes);
  const eFixedMapBuild built =
      BuildFromFixedMap(data, context.layerServices ? *context.layerServices : MapLayerServices{});
  if (built != eFixedMapBuild::Built) {
    LogBuildFailure(context, DescribeFixedMapBuild(built));
    return false;
  }
  return true;
}

// Right and bottom are inclusive. Each of the four runs stops one cell short and leaves that
// corner to the next, so no cell is set twice: {0, 0, 3, 2} gives 3 + 2 + 3 + 2 = 10 cells, the
// whole edge of a 4 x 3 area. Positions without a cell are skipped.
void CDungeonMap::FillRectBorder(const RoomRect& rect, eCellType type) {
  const auto set = [this, type](int x, int y) {
    if (CCell* cell = GetCell(x, y)) cell->SetCellType(type);
  };
  for (int x = rect.left; x < rect.right; ++x) set(x, rect.top);
  for (int y = rect.top; y < rect.bottom; ++y) set(rect.right, y);
  for (int x = rect.right; x > rect.left; --x) set(x, rect.bottom);
  for (int y = rect.bottom; y > rect.top; --y) set(rect.left, y);
}

// Flags the cells next to water or fire, not the liquid itself. A cell beside both carries both
// flags, and where water meets fire each is flagged for the other. Flags are only added here,
// never taken away.
void CDungeonMap::MarkLiquidEdges() {
  for (const CCell& cell : cells_) {
    const eCellType type = cell.GetCellType();
    uint8_t flag = 0;
    if (type == eCellType::Water) flag = TerrainBesideWater;
    if (type == eCellType::Fire) flag = TerrainBesideFire;
    if (flag == 0) continue;
    for (int d = 0; d < DirectionCount; ++d) {
      CCell* neighbour = cell.GetNeighbour(d);
      if (neighbour && neighbour->GetCellType() != type) neighbour->terrainFlags_ |= flag;
    }
  }
}
