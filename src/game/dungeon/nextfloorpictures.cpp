#include "game/dungeon/nextfloorpictures.h"

#include <algorithm>

#include "game/dictionaries/dungeondescset.h"
#include "game/dictionaries/landformtable.h"
#include "game/resource/texturecontainer.h"

namespace {

// The background priority: loaded by the queue's thread only, freed with the last reference.
constexpr uint8_t kAheadFlags = 0x00;

void AddSheets(const std::vector<ItemTableEntry>& rows, int32_t floor, std::vector<uint16_t>& sheets) {
  for (const ItemTableEntry& row : rows) {
    if (row.weight == 0 || !row.Covers(floor)) continue;
    const LandformTypeInfo* info = FindLandformTypeInfo(row.type);
    if (info == nullptr || info->textureId == LandformNoTexture) continue;
    if (std::find(sheets.begin(), sheets.end(), info->textureId) == sheets.end()) sheets.push_back(info->textureId);
  }
}

}  // namespace

std::vector<uint16_t> NextFloorPictures::LandformSheetsFor(const DungeonDescSet& desc, int32_t floor) {
  std::vector<uint16_t> sheets;
  // The landform row places some only where the first drop range covering
  // the floor gives a count above 0 (DungeonDescSet::GetDropAmount).
  constexpr int kRow = static_cast<int>(eStockRow::Landform);
  const std::vector<FloorRangeAmount>& ranges = desc.GetDropRanges(kRow);
  const auto covering =
      std::find_if(ranges.begin(), ranges.end(), [floor](const FloorRangeAmount& r) { return r.CoversFloor(floor); });
  if (covering != ranges.end() && covering->maximum > 0) AddSheets(desc.GetItemTable(kRow), floor, sheets);
  for (int i = 0; i < desc.GetMonsterHouseCount(); ++i) {
    if (const MonsterHouseDesc* house = desc.GetMonsterHouseDesc(i)) AddSheets(house->landforms, floor, sheets);
  }
  for (const TreasureDesc& treasure : desc.GetTreasures()) AddSheets(treasure.landforms, floor, sheets);
  return sheets;
}

void NextFloorPictures::Queue(CTextureContainer* textures, const DungeonDescSet& desc, int32_t floor) {
  if (floor == floor_) return;
  Release();
  if (textures == nullptr || floor < 1) return;
  floor_ = floor;
  for (const uint16_t sheet : LandformSheetsFor(desc, floor)) {
    TextureEntry* entry = textures->getTexture(LandformTextureGroup, sheet, kAheadFlags);
    if (entry == nullptr) continue;
    TextureHandlePtr& held = held_.emplace_back(textures);
    held.Assign(entry);
    textures->releaseTexture(entry);  // the handle holds the one reference
  }
}

void NextFloorPictures::Release() {
  held_.clear();
  floor_ = 0;
}
