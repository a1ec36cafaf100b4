/*
 * Works out which pictures a coming floor may need and asks the texture container for them ahead
 * of time, at background priority. Queue drives it: it lets the previous set go, then asks for
 * landform sheets, the minimap atlas, drawn ground and water sheets, and actor pages, using the
 * list-building functions to choose them. The handles in held_ keep the references until Release
 * or a Queue for another floor or file entry. A picture that cannot be had is skipped, since the
 * floor asks for its own anyway.
 */
#include "game/dungeon/nextfloorpictures.h"

#include <algorithm>
#include <string>

#include "game/actor/actoranim.h"
#include "game/actor/actoranimdef.h"
#include "game/actor/actorparams.h"
#include "game/actor/actorstatus.h"
#include "game/actor/animpages.h"
#include "game/dictionaries/dungeondescset.h"
#include "game/dictionaries/landformtable.h"
#include "game/dungeon/dungeontypes.h"
#include "game/dungeon/floorsetup.h"
#include "game/map/layers/maplayer.h"
#include "game/map/layers/proceduralmaplayer.h"
#include "game/resource/fileid.h"
#include "game/resource/spritesheet.h"
#include "game/resource/texturecontainer.h"
#include "game/resource/texturegroups.h"
#include "vx/system/logging.h"

namespace {

// The background priority: loaded by the queue's thread only, freed with the last reference.
constexpr uint8_t kAheadFlags = 0x00;

// Keeps the order in which values were first seen, which is also the order they are asked for.
template <class T>
void AddOnce(std::vector<T>& list, T value) {
  if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
}

// Rows of weight 0 or for other floors are passed over, as are landforms without a picture.
void AddSheets(const std::vector<ItemTableEntry>& rows, int32_t floor, std::vector<uint16_t>& sheets) {
  for (const ItemTableEntry& row : rows) {
    if (row.weight == 0 || !row.Covers(floor)) continue;
    const LandformTypeInfo* info = FindLandformTypeInfo(row.type);
    if (info == nullptr || info->textureId == LandformNoTexture) continue;
    AddOnce(sheets, info->textureId);
  }
}

}  // namespace

// A texture id of 0 or below means no sheet to load. Actors of different types or ranks that share
// a sheet yield it once.
std::vector<int32_t> NextFloorPictures::ActorSheetsFor(const DungeonDescSet::FloorActors& actors) {
  const ActorStatusTable& status = ActorStatusTable::Instance();
  std::vector<int32_t> sheets;
  const auto add = [&](int32_t type, eActorCategory category, int32_t rank) {
    const int32_t sheet = status.GetStatus(type, category, rank).textureId;
    if (sheet > 0) AddOnce(sheets, sheet);
  };
  for (const FloorNpcEntry& npc : actors.npcs) add(npc.actorType, eActorCategory::NonPlayer, npc.rank);
  for (const FloorActorEntry& enemy : actors.enemies) add(enemy.actorType, eActorCategory::Enemy, enemy.rank);
  return sheets;
}

// Covers walking in every direction and sleeping; pages used only by other animations are not
// included.
std::vector<int32_t> NextFloorPictures::StandingPagesOf(const std::vector<SpriteSheetFrame>& frames) {
  std::vector<int32_t> pages;
  const auto addAnimation = [&](int index) {
    ForEachAnimPage(DefaultAnimDef(index), frames, [&](int32_t page) { AddOnce(pages, page); });
  };
  for (int direction = 0; direction < DirectionCount; ++direction) addAnimation(AnimIndex::Walk + direction);
  addAnimation(AnimIndex::Sleep);
  return pages;
}

// The drop range limits only the general landform table; landforms of monster houses and treasures
// are added whatever it says. The result is what could appear, not what will.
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

void NextFloorPictures::Queue(CTextureContainer* textures, const DungeonDescSet& desc, int32_t floor,
                              int32_t fileEntry) {
  // Asking again for the same floor and file entry does nothing, so repeated calls are cheap.
  if (floor == floor_ && fileEntry == fileEntry_) return;
  Release();
  if (textures == nullptr || floor < 1) return;
  // Recorded before the checks below, so a failed attempt is not repeated, nor its warning logged,
  // on each further call for the same floor.
  floor_ = floor;
  fileEntry_ = fileEntry;
  if (!textures->isRunning()) {
    VX_LOG_WARNING << "Next floor pictures: none of floor " << floor
                   << "'s is loaded ahead: the texture container is not running; the floor asks for them itself";
    return;
  }
  for (const uint16_t sheet : LandformSheetsFor(desc, floor)) {
    TextureEntry* entry = textures->getTexture(LandformTextureGroup, sheet, kAheadFlags);
    if (entry == nullptr) {
      VX_LOG_WARNING << "Next floor pictures: landform sheet " << sheet << " of floor " << floor
                     << " is not loaded ahead: the landform pictures hold no such sheet; the floor asks for it itself";
      continue;
    }
    Hold(*textures, entry);
  }
  // The minimap's atlas, which every floor makes anew: held, the leaving
  // floor's copy stays in for the next one's.
  if (TextureEntry* atlas = textures->getTexture(MiniMapAtlasGroup, MiniMapAtlasEntry, kAheadFlags)) {
    Hold(*textures, atlas);
  }
  // The read ahead says why when it fails.
  DungeonDescSet::FloorActors actors;
  // Floors count from 1 here but the read takes one less: floor 5 is asked for as 4. On failure
  // the landform sheets and atlas already held stay held.
  if (!desc.ReadFloorActorsAhead(floor - 1, fileEntry, actors)) return;
  // A drawn layout's ground and water sheets (a fixed map's tilesets are
  // named by its map file, which the floor reads).
  if (static_cast<eMapType>(actors.mapType) == eMapType::ProceduralMap && actors.mapchipId >= 0) {
    for (const int32_t sheet : {ProceduralMapLayer::MainTextureIndex, ProceduralMapLayer::WaterTextureIndex}) {
      if (TextureEntry* entry =
              textures->getSubgroupTexture(MapChipProceduralTextureGroup, actors.mapchipId, sheet, kAheadFlags)) {
        Hold(*textures, entry);
      }
    }
  }
  std::vector<SpriteSheetFrame> frames;
  std::string failure;
  for (const int32_t sheet : ActorSheetsFor(actors)) {
    // The frames must be read first because they tell which pages the standing animations use. A
    // sheet that fails is skipped and the others still go ahead.
    if (!LoadSpriteSheet(sheet, frames, &failure)) {
      VX_LOG_WARNING << "Next floor pictures: actor sheet actor_tp.cat (" << sheet << ", 0) of floor " << floor
                     << " is not loaded ahead: " << failure << "; the actors that use it name it on the floor";
      continue;
    }
    for (const int32_t page : StandingPagesOf(frames)) {
      if (TextureEntry* entry = textures->getSubgroupTexture(TextureGroup::ActorTp, sheet, page, kAheadFlags)) {
        Hold(*textures, entry);
      }
    }
  }
}

// Takes over the reference that came with the entry. The handle must be assigned before the
// release, or the last reference could go and the picture with it.
void NextFloorPictures::Hold(CTextureContainer& textures, TextureEntry* entry) {
  TextureHandlePtr& held = held_.emplace_back(&textures);
  held.Assign(entry);
  textures.releaseTexture(entry);  // the handle holds the one reference
}

// Floor 0 matches no real request, as Queue accepts floors from 1 up, so the next one starts
// afresh.
void NextFloorPictures::Release() {
  held_.clear();
  floor_ = 0;
  fileEntry_ = -1;
}
