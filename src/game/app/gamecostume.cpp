// The main character's costumes: file variant sets switched in place of the
// default files, with the sheet number, the stored variant and the looks on
// screen following.
#include <array>

#include "game/actor/actor.h"
#include "game/actor/actorenums.h"
#include "game/actor/actorstatus.h"
#include "game/app/gamemanager.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/files/filesystem.h"
#include "game/resource/texturecontainer.h"
#include "game/state/gamedata.h"
#include "game/ui/hud/hudcontroller.h"

namespace {

// The costume pictures of texture group 1 loaded again after a switch.
constexpr int32_t kCostumePictureGroup = 1;
constexpr std::array<int32_t, 2> kCostumePictureRows{380, 381};
// Variant v (1..3) applies file variant set v - 1 and restores the others.
constexpr int32_t kCostumeVariantSets = 3;

void switchCostumeFiles(int32_t variant) {
  if (variant < 0 || variant > kCostumeVariantSets) return;
  FileSystem& files = FileSystem::Instance();
  // Restore first, so two sets never replace the same file at once.
  for (int32_t set = kCostumeVariantSets - 1; set >= 0; --set) {
    if (set != variant - 1) files.restoreVariant(static_cast<uint32_t>(set));
  }
  if (variant > 0) files.applyVariant(static_cast<uint32_t>(variant - 1));
}

}  // namespace

int32_t CGameManager::getCharacterVariant(int32_t character) const {
  if (character < 0 || character > UINT16_MAX) return 0;
  return gameData_.GetCharacterVariant(static_cast<uint16_t>(character));
}

void CGameManager::setCharacterVariant(int32_t character, int32_t variant) {
  if (character != GameData::kMainCharacter) return;
  switchCostumeFiles(variant);
  const int32_t sheet = variant == 2 ? kSheetQuessaPlayerR : kSheetQuessaPlayer;
  for (eActorCategory category : {eActorCategory::Player, eActorCategory::Friend, eActorCategory::NonPlayer}) {
    ActorStatusTable::Instance().SetTextureId(character, category, 0, sheet);
  }
  gameData_.SetCharacterVariant(static_cast<uint16_t>(character), static_cast<uint16_t>(variant));
  CDungeon* dungeon = dungeon_.get();
  if (dungeon && gameData_.PlayerCharacter() == character) {
    if (HUDController* hud = dungeon->GetHud()) hud->ChangeActor(character);
  }
  for (int32_t row : kCostumePictureRows) textures_.reloadTexture(kCostumePictureGroup, row);
  CDungeonMap* map = dungeon ? dungeon->GetMap() : nullptr;
  CGameObjManager* objects = CGameObjManager::FindInstance();
  if (!map || !objects) return;
  for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
    auto* actor = static_cast<CActor*>(obj);
    if (actor->actorType_ != character || static_cast<int32_t>(actor->category_) > 2) continue;
    actor->SetTexture(sheet);
    actor->SetActorType(character, true);
    actor->RefreshEquipOverlays();
  }
}
