// The game manager's side of the dungeon visit: making and deleting the
// visit, what it may ask of the game, the dungeon scene's hooks, and what the
// title scene (the way into the dungeon) asks of the game.
#include <cstdio>

#include "engine/input/virtualkey.h"
#include "game/anim/animcontainer.h"
#include "game/app/gamemanager.h"
#include "game/app/mainapp.h"
#include "game/dictionaries/craftingtables.h"
#include "game/dungeon/dungeon.h"
#include "game/item/itemservices.h"
#include "game/item/storageitemmanager.h"
#include "game/menu/dungeonscreens.h"
#include "game/resource/texturecontainer.h"
#include "game/save/savemanager.h"
#include "game/scene/dungeonscene.h"
#include "game/scene/inheritsearch.h"
#include "game/scene/titlescene.h"
#include "game/sound/soundmanager.h"
#include "vx/platform/pagememory.h"
#include "vx/system/framework.h"
#include "vx/system/logging.h"

namespace {
// The skip key of the floor title.
constexpr int kSkipKey = 28;
}  // namespace

// Only a current route record marked invalidTrophy drops the request, and it does so silently.
// Without a visit or a record the trophy goes through.
void CGameManager::unlockTrophy(int32_t trophy, float delaySeconds) {
  if (dungeon_) {
    const RouteDesc* record = dungeon_->GetCurrentDungeonRecord();
    if (record && record->invalidTrophy) return;
  }
  trophyManager_.unlock(trophy, delaySeconds);
}

CDungeon* CGameManager::createDungeon() {
  // If a visit still exists, the new one is constructed first and the assignment then deletes the
  // old one.
  dungeon_ = std::make_unique<CDungeon>(MakeVisitScreens());
  SetCurrentDungeon(dungeon_.get());
  // Looks at dungeon_ on each call instead of keeping the pointer, so it yields null when there is
  // no visit. The item services and the crafting tables share it.
  auto currentRoute = [this] { return dungeon_ ? dungeon_->GetCurrentDungeonRecord() : nullptr; };
  ItemServices::getInstance().currentRoute = currentRoute;
  ItemServices::getInstance().playerActorType = [this] { return static_cast<int32_t>(gameData_.PlayerCharacter()); };
  ItemServices::getInstance().isItemObtained = [this](int32_t category, int32_t type) {
    return gameData_.TestItemFlag(category, type);
  };
  CraftingTables::Instance().SetRouteSource(currentRoute);
  return dungeon_.get();
}

void CGameManager::destroyDungeon() {
  if (!dungeon_) return;
  // The callbacks installed by createDungeon are taken back before the visit is deleted, so the
  // services no longer ask about a visit that is going away.
  ItemServices::getInstance().currentRoute = nullptr;
  ItemServices::getInstance().playerActorType = nullptr;
  ItemServices::getInstance().isItemObtained = nullptr;
  CraftingTables::Instance().SetRouteSource(nullptr);
  // Cleared only while it still points at this visit; another dungeon made current in the meantime
  // stays.
  if (CurrentDungeon() == dungeon_.get()) SetCurrentDungeon(nullptr);
  dungeon_.reset();
}

// The callbacks that capture this read the manager's members when they are called, not when the
// host is built, so the manager must outlive the host and its copies.
DungeonHost CGameManager::makeDungeonHost() {
  DungeonHost host;
  host.changeScene = [this](int32_t scene) {
    m_pSceneController->request(Orrin::SceneController::QzSceneController::Change, scene);
  };
  host.unlockTrophy = [this](int32_t trophy) { unlockTrophy(trophy, 0.0f); };
  host.unlockTrophyLater = [this](int32_t trophy, float delaySeconds) { unlockTrophy(trophy, delaySeconds); };
  host.storeItem = &StoreInCurrentStorage;
  // Copied once, here. Version 1.2 is stored as 65538, which is 1 * 65536 + 2.
  if (const CMainApp* app = CMainApp::getInstance()) host.gameVersion = app->getMetadata().versionStamp();
  host.saveSlot = [this] {
    if (saveManager_) return saveManager_->SaveSlot();
    VX_LOG_ERROR << "Saving the slot from the dungeon: there is no save manager";
    return false;
  };
  // Without a save manager nothing counts as busy, while saveSlot reports failure in the same
  // situation.
  host.saveBusy = [this] { return saveManager_ && !saveManager_->IsIdle(); };
  host.showSaveIndicator = [this] { showSaveIndicator(); };
  // Each call advances the engine, so asking twice for one floor gives two different draws.
  host.nextFloorSeed = [this] { return static_cast<uint32_t>(seedEngine_()); };
  host.beginTextureBatch = [this] { textures_.beginBoost(); };
  // The floor is set up: what the last floor and the set-up freed goes back
  // to the system.
  host.endTextureBatch = [this] {
    textures_.endBoost();
    vx::returnFreeHeap();
  };
  host.textureBatchDone = [this] { return textures_.waitBoostDone(); };
  host.purgeTextures = [this] { textures_.purge(); };
  host.skipKeyPressed = [this] { return virtualKeys_ && virtualKeys_->isPressed(kSkipKey); };
  host.playEffect = [](int32_t set, const std::vector<int32_t>& args) {
    CAnimContainer::getInstance().PlayScript(static_cast<unsigned>(set), std::vector<int>(args.begin(), args.end()),
                                             0.0f, 0.0f);
  };
  // playEffect starts a script, so a running script counts as playing whatever set is asked about;
  // the set's own animation is checked as well.
  host.effectPlaying = [](int32_t set) {
    CAnimContainer& anims = CAnimContainer::getInstance();
    return anims.IsScriptPlaying() || anims.IsPlaying(static_cast<unsigned>(set));
  };
  // Ends both things effectPlaying looks at: the script, whichever set it belongs to, and the
  // set's animation.
  host.stopEffect = [](int32_t set) {
    CAnimContainer& anims = CAnimContainer::getInstance();
    anims.ClearScript();
    anims.Stop(static_cast<unsigned>(set));
  };
  host.stopAllEffects = [] { CAnimContainer::getInstance().StopAll(); };
  host.playBgm = [](int32_t id) {
    if (CSoundManager* sounds = CSoundManager::getInstance()) sounds->playBgm(id);
  };
  host.stopBgm = [](float seconds) {
    if (CSoundManager* sounds = CSoundManager::getInstance()) sounds->stopBgm(seconds);
  };
  return host;
}

DungeonSceneHooks CGameManager::makeDungeonSceneHooks() {
  DungeonSceneHooks hooks;
  hooks.createDungeon = [this] { return createDungeon(); };
  hooks.destroyDungeon = [this] { destroyDungeon(); };
  hooks.makeHost = [this] { return makeDungeonHost(); };
  // A missing save manager counts as idle, so a scene waiting for this is not held up.
  hooks.saveIdle = [this] { return !saveManager_ || saveManager_->IsIdle(); };
  // True means only that the read was requested; applyLoad gives the result of the load itself.
  hooks.requestLoad = [this] {
    if (!saveManager_) return false;
    saveManager_->RequestReadCurrent(false);
    return true;
  };
  hooks.applyLoad = [this] {
    if (saveManager_) return saveManager_->LoadCurrentSlot(false);
    VX_LOG_ERROR << "Loading the slot for the dungeon: there is no save manager";
    return false;
  };
  hooks.suspendKeys = [this] {
    if (virtualKeys_) virtualKeys_->suspend();
  };
  hooks.fixFrameTime = [this] { setFixedFrameTime(); };
  // The message goes in as an argument of a fixed format, so percent signs in it are not taken as
  // conversions.
  hooks.reportError = [](const char* message) { CMainApp::reportError("%s", message); };
  return hooks;
}

TitleSceneHost CGameManager::makeTitleSceneHost() {
  TitleSceneHost host;
  // A borrowed pointer, null when there is no save manager; ownership stays with this manager.
  host.saves = saveManager_.get();
  host.requestQuit = [] {
    if (vx::Framework* framework = vx::getFramework()) framework->requestClose();
  };
  host.releasePlayerTextures = [this] { releasePlayerTextures(); };
  // The title asks only while neither slot holds a file.
  host.takeOverEarlierSave = [this] {
    return saveManager_ && EarlierSave::HandOver(*saveManager_) == EarlierSave::Outcome::Accepted;
  };
  host.padChordHeld = &CGameManager::isTitlePadChordHeld;
  host.renderer = renderer_;
  host.lowSpec = lowSpec_;
  if (const CMainApp* app = CMainApp::getInstance()) {
    const AppMetadata& metadata = app->getMetadata();
    char text[32];
    // The minor version is padded to two digits: 1 and 5 give "ver1.05". Even two numbers of
    // eleven characters make 26 characters, which fit the buffer with the terminator.
    std::snprintf(text, sizeof text, "ver%d.%02d", metadata.versionMajor, metadata.versionMinor);
    host.versionText = text;
  }
  return host;
}
