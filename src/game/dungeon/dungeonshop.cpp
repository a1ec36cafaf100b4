/*
 * Ties the floor's shop to the running visit and unties it again. Installing fills the shop's
 * hooks with lambdas that reach the host, sound, the action queue and the floor's descriptions,
 * then points the item services, the keeper kind source and the run record's shop section back at
 * the shop. These callbacks hold references to the visit, its host or its shop, so they must be
 * removed while those still exist. A saved shop state that was read early is loaded last.
 */
#include "game/dungeon/dungeonshop.h"

#include <algorithm>

#include "game/action/actionmanager.h"
#include "game/action/cmdaction.h"
#include "game/action/screenactions.h"
#include "game/dictionaries/dungeondescset.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/shop.h"
#include "game/item/itemservices.h"
#include "game/files/binaryio.h"
#include "game/services/gameservices.h"
#include "game/sound/soundmanager.h"
#include "game/sound/voicetables.h"
#include "game/state/gamedata.h"
#include "game/state/runshopsection.h"

namespace {

// Every guard type of a thief's floor weighs the same: a weight of 100 each
// (a full share is taken as the weight itself).
constexpr int32_t kGuardWeight = 100;

}  // namespace

void InstallVisitShop(CDungeon& visit) {
  CShop& shop = visit.GetMap()->GetShop();
  DungeonHost& host = visit.GetHost();
  ShopHooks hooks;
  // The host is held by reference and its callback is tested at each call, so one that is set or
  // cleared later is respected.
  hooks.playBgm = [&host](int32_t bgm) {
    if (host.playBgm) host.playBgm(bgm);
  };
  hooks.playTheftVoice = [](int32_t first, int32_t last, int32_t voice) {
    CSoundManager* sounds = GameServices::getInstance().sounds;
    if (!sounds) return;
    // The range includes both ends: first 3 and last 5 stop voices 3, 4 and 5. They stop before
    // the new voice starts, so a voice inside the range is not cut off by its own request.
    for (int32_t id = first; id <= last; ++id) sounds->stopVoice(id);
    sounds->playVoice(voice);
  };
  // The theft's animation waits in the action queue; its screen set starts now.
  hooks.playTheftAnimation = [&host](int32_t animation, int32_t animSet) {
    CActionManager::GetInstance()->AddAction(std::make_unique<CPlayAnimationAction>(animation, nullptr));
    if (animSet >= 0 && host.playEffect) host.playEffect(animSet, {0, 0});
  };
  hooks.queueJudgement = [](CActor* player) {
    if (player) CActionManager::GetInstance()->AddAction(std::make_unique<CJudgementAction>(player));
  };
  hooks.queueAlarm = [](CShop& alarmed) {
    auto build = [](CShop* owner, CCommandController& sequence, void*) { return owner->RaiseAlarm(sequence); };
    CActionManager::GetInstance()->AddAction(std::make_unique<CCmdAction<CShop>>(nullptr, &alarmed, build));
  };
  hooks.setSpawnTypes = [&visit](const std::vector<int32_t>& types) {
    DungeonDescSet* desc = visit.GetDescriptions();
    if (!desc) return;
    // The floor's own enemies are dropped first, so later spawns draw from the guard types alone;
    // an empty list leaves no types at all.
    desc->ClearFloorEnemies();
    for (int32_t type : types) desc->AddFloorEnemy(type, 1, 1, kGuardWeight);
  };
  hooks.addMaterial = [](int32_t materialType) {
    const auto& add = ItemServices::getInstance().addMaterial;
    // False tells the shop that no unit was added, because no material service is installed.
    if (!add) return false;
    add(materialType, 1);
    return true;
  };
  // A material sold leaves the carried stock one unit at a time.
  hooks.removeMaterial = [](int32_t materialType) {
    GameData* game = GameServices::getInstance().gameData;
    if (game != nullptr && materialType >= 0) game->carriedMaterials.Remove(static_cast<uint32_t>(materialType), 1);
  };
  shop.SetHooks(std::move(hooks));

  ItemServices::getInstance().addShopDebt = [&shop](uint32_t amount) {
    // The amount is unsigned but AddDebt is given a signed value. Clamping to INT32_MAX keeps a
    // huge amount from turning into a negative debt.
    shop.AddDebt(static_cast<int32_t>(std::min<uint32_t>(amount, INT32_MAX)));
  };
  ItemServices::getInstance().checkShoplifting = [&shop] { shop.CheckShoplifting(); };
  SetShopkeeperKindSource([&shop] { return shop.GetKeeperKind(); });

  RunShopSection& section = RunShopSection::getInstance();
  section.save = [&shop](BinaryWriter& writer) { shop.Save(writer); };
  section.load = [&shop](BinaryReader& reader) { shop.Load(reader); };
  section.release = [&shop] { shop.ReleaseMerchandise(); };
  if (GameData* game = GameServices::getInstance().gameData) {
    // A section read before the visit existed goes to the shop now.
    if (!game->run.shopState.empty()) {
      BinaryReader pending(std::move(game->run.shopState), 0);
      // A moved-from container is only sure to be valid, not empty. The explicit clear keeps the
      // same state from being loaded a second time.
      game->run.shopState.clear();
      shop.Load(pending);
    }
  }
}

void RemoveVisitShop(CDungeon& visit) {
  CDungeonMap* map = visit.GetMap();
  if (!map) return;
  // The merchandise goes while the shop still has its hooks; then each callback that refers to the
  // shop is emptied, since calling one after the map is gone would use a dead object.
  map->GetShop().ClearMerchandise();
  map->GetShop().SetHooks({});
  ItemServices::getInstance().addShopDebt = nullptr;
  ItemServices::getInstance().checkShoplifting = nullptr;
  SetShopkeeperKindSource({});
  RunShopSection::getInstance() = RunShopSection{};
}
