#include "game/app/gamemanager.h"

#include <ctime>

#include "engine/graphics/renderer.h"
#include "game/action/attackaction.h"
#include "game/action/dropitemaction.h"
#include "game/action/reviveaction.h"
#include "game/actor/actor.h"
#include "game/actor/actorservices.h"
#include "game/actor/actorstatus.h"
#include "game/actor/damageservices.h"
#include "game/actor/libraryability.h"
#include "game/anim/animcontainer.h"
#include "game/attack/physicalcountermethod.h"
#include "engine/input/inputsystem.h"
#include "engine/input/virtualkey.h"
#include "engine/timer/systemclock.h"
#include "game/app/mainapp.h"
#include "game/adventure/adventuresystem.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/floorflags.h"
#include "game/dungeon/turnmanager.h"
#include "game/dungeon/messagelog.h"
#include "game/scene/initscene.h"
#include "game/scene/scenefactory.h"
#include "game/scene/titlepictures.h"
#include "game/dictionaries/craftingtables.h"
#include "game/dictionaries/dictionarydesc.h"
#include "game/dictionaries/extendfontcharacter.h"
#include "game/dictionaries/worldmaptables.h"
#include "game/condition/conditionholders.h"
#include "game/condition/conditiontypes.h"
#include "game/item/foodimpl.h"
#include "game/item/item.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/drugimpl.h"
#include "game/item/earliertakeover.h"
#include "game/item/itemdatabase.h"
#include "game/dictionaries/itemenums.h"
#include "game/item/itemservices.h"
#include "game/item/storageitemmanager.h"
#include "game/art/menuframes.h"
#include "game/files/filereader.h"
#include "game/files/filesystem.h"
#include "game/files/textpool.h"
#include "game/files/zepharchive.h"
#include "game/movie/movieplayer.h"
#include "game/resource/archivetexturesource.h"
#include "game/resource/fileid.h"
#include "game/resource/texturecontainer.h"
#include "game/resource/texturegroups.h"
#include "game/save/savemanager.h"
#include "game/services/settingsservices.h"
#include "game/script/gamestateenums.h"
#include "game/script/luacommand.h"
#include "game/script/scriptmanager.h"
#include "game/services/gameservices.h"
#include "game/sound/soundmanager.h"
#include "game/state/consttext.h"
#include "game/state/gamedata.h"
#include "game/state/playrecord.h"
#include "game/sound/soundenums.h"
#include "game/ui/uiservices.h"
#include "vx/archive/archivesystem.h"
#include "vx/graphics/graphicsdevice.h"
#include "vx/graphics/graphicssystem.h"
#include "vx/graphics/resourcefactory.h"
#include "vx/input/inputglobals.h"
#include "vx/math/matrix.h"
#include "vx/platform/backends.h"
#include "vx/platform/fileutil.h"
#include "vx/platform/window.h"
#include "vx/system/applicationsettings.h"
#include "vx/system/frametimer.h"
#include "vx/system/logging.h"

namespace {

using Orrin::SceneController::QzSceneController;

// The UI's sound effects and voices through the game's sound manager (silent without one).
class GameUISoundPlayer final : public Orrin::UI::IUISoundPlayer {
 public:
  void playSe(int32_t id) override {
    if (CSoundManager* sounds = GameServices::getInstance().sounds) sounds->playSe(id);
  }
  void playVoice(int32_t id) override {
    if (CSoundManager* sounds = GameServices::getInstance().sounds) sounds->playVoice(id);
  }
  void stopVoice(int32_t id) override {
    if (CSoundManager* sounds = GameServices::getInstance().sounds) sounds->stopVoice(id);
  }
};

GameUISoundPlayer& GameUISounds() {
  static GameUISoundPlayer player;
  return player;
}

// Takes back from the UI's services what the manager handed them.
void WithdrawUIServices(Orrin::FontLib::CBmpFont* fonts, int count, const Orrin::InputSystem::QzVirtualKey* keys,
                        const Orrin::UI::IUITextureStore* textures) {
  Orrin::UI::UIServices& ui = Orrin::UI::UIServices::getInstance();
  if (keys != nullptr && ui.keys == keys) ui.keys = nullptr;
  if (ui.textures == textures) ui.textures = nullptr;
  if (ui.sounds == &GameUISounds()) ui.sounds = nullptr;
  for (Orrin::FontLib::CBmpFont*& font : ui.fonts) {
    if (font >= fonts && font < fonts + count) font = nullptr;
  }
}

std::shared_ptr<vx::InputDevice> frameworkGamePad() {
  vx::InputGlobals* input = vx::getInputDeviceManager();
  return input ? input->getDevice(static_cast<int>(vx::InputDeviceType::GamePad1)) : nullptr;
}

// The scripts' key_reset: the virtual keys swallow input until every key is let go.
void lockVirtualKeys() {
  if (Orrin::InputSystem::QzVirtualKey* keys = GameServices::getInstance().keys) keys->suspend();
}

// A picture start-up keeps resident must be in the data, and one loaded at
// once must have loaded: otherwise one line names it (a failed decode was
// named by the container already) and the start-up step fails. A picture
// beyond what the data's file lists name (no entry) belongs to art this data
// set does not have, and is passed over.
bool residentPictureReady(const TextureEntry* entry, bool loadedAtOnce) {
  if (entry == nullptr) return true;
  FileSystem& fs = FileSystem::Instance();
  const FileRecord* record = entry->entryNumber < 0
                                 ? fs.findRecord(entry->fileGroup, uint32_t(entry->fileIndex))
                                 : fs.findSubgroupRecord(entry->fileGroup, uint32_t(entry->fileIndex),
                                                         uint32_t(entry->entryNumber));
  if (record == nullptr || record->archivePath == nullptr) {
    VX_LOG_ERROR << "Resident picture " << describeGameFile(entry->fileGroup, entry->fileIndex, entry->entryNumber)
                 << " is not in the data.";
    return false;
  }
  return !loadedAtOnce || entry->texture.load() != nullptr;
}

}  // namespace

CGameManager::CGameManager()
    : textures_(CTextureContainer::getInstance()), gameData_(playRecord_, [this] { return seedEngine_(); }) {
  padIconLookup_ = [](uint32_t tagHash) { return ExtendFontCharacterDesc::getInstance().FindSprite(tagHash); };
  fixedRandom_.BindCounter(&gameData_.fixedRandomCounter);
  // A loaded save puts the main character's stored costume back into effect.
  gameData_.SetVariantApplier([this](uint16_t character, uint16_t variant) { setCharacterVariant(character, variant); });
  // The power items raise the party's power and fuel in this record.
  ItemServices::getInstance().gameData = &gameData_;
  // Materials picked up go to the run's stock.
  ItemServices::getInstance().addMaterial = [this](int32_t materialType, uint32_t count) {
    gameData_.carriedMaterials.Add(static_cast<uint32_t>(materialType), count);
  };
  // The items ask their wearer to work out its status again.
  ItemServices::getInstance().recalcStatus = [](CActor* actor) {
    if (actor == nullptr) return;
    actor->RecalcStatus();
    actor->RecalcMaxBarrage();
  };
  // Names and map sheets show some drug types with the alternative icon.
  InstallDrugIconFlag();
  // The item lists show each food by its group's icon.
  ItemServices::getInstance().foodGroup = [](int32_t foodType) { return static_cast<int32_t>(GetFoodGroup(static_cast<int16_t>(foodType))); };
  ActorServices::getInstance().gameData = &gameData_;
  ActorServices::getInstance().findItem = [](int32_t id) -> IItemImpl* {
    const CDungeonItemManager* manager = CDungeonItemManager::FindInstance();
    return manager ? manager->GetItems().FindById(id) : nullptr;
  };
  ActorServices::getInstance().createFromItemDesc = [](const ItemTableEntry& entry) {
    return CDungeonItemManager::GetInstance()->CreateFromItemDesc(entry);
  };
  installActorHooks();
  // The reactions strike back through the attack action, with the shared
  // fixed counter for the reflected and the grudge damage.
  DamageServices::getInstance().fixedCounterMethod = &CPhysicalCounterMethod::SharedFor;
  DamageServices::getInstance().queueCounterAttack = &CAttackAction::QueueCounter;
  // The Dummy amulet saves its wearer through the revive action.
  DamageServices::getInstance().queueAmuletRevive = [](CActor& victim, CActor* killer) {
    CReviveAction::QueueAmuletRevive(victim, killer);
  };
  // An Endowment's money falls through the drop action.
  DamageServices::getInstance().queueMoneyDrop = &CDropItemAction::QueueMoneyDrop;
  // The player's harm goes to the floor's counter holders.
  DamageServices::getInstance().counterCurseHolder = [] { return ConditionHolders::getInstance().counterCurse; };
  DamageServices::getInstance().counterGrudgeHolder = [] { return ConditionHolders::getInstance().counterGrudge; };
  trophyManager_.setStatsInput([this] {
    return KeyConfigStats::Input{GameServices::getInstance().language, &getKeyConfig(), isPadConnected()};
  });
  // What the manager holds from the start; the rest joins as start-up makes it.
  GameServices& services = GameServices::getInstance();
  services.fonts = fonts_;
  // The UI trees (the dungeon's dialog among them) take the same fonts and
  // textures, and play their sounds through the game's.
  Orrin::UI::UIServices& ui = Orrin::UI::UIServices::getInstance();
  ui.textures = &uiTextures_;
  for (int i = 0; i < Orrin::UI::UIServices::kFontCount && i < FontCount; ++i) {
    ui.fonts[static_cast<size_t>(i)] = &fonts_[i];
  }
  ui.sounds = &GameUISounds();
  services.renderQueue = &renderQueue_;
  services.screenFade = &screenFade_;
  services.commonTextures = &commonTextures_;
  services.gameData = &gameData_;
  services.playRecord = &playRecord_;
  services.trophies = &trophyManager_;
  services.skipDrawing = [this] { setSkipDrawing(); };
  services.fixFrameTime = [this] { setFixedFrameTime(); };
  services.setCharacterVariant = [this](int32_t character, int32_t variant) {
    setCharacterVariant(character, variant);
  };
  services.applyGameSetting = [this](int32_t kind) { return applyGameSetting(kind); };
  SettingsServices::getInstance().refreshKeyIcons = [this] { refreshKeyIcons(); };
  SettingsServices::getInstance().saveSettings = [this] { return saveManager_ != nullptr && saveManager_->SaveSettings(); };
}

CGameManager::~CGameManager() {
  GameServices::getInstance().setCharacterVariant = nullptr;
  GameServices::getInstance().applyGameSetting = nullptr;
  SettingsServices::getInstance() = SettingsServices{};
  // The scripts must not reach a generator that is gone.
  if (&LuaCommand::GetFixedRandom() == &fixedRandom_) LuaCommand::SetFixedRandom(nullptr);
  if (ItemServices::getInstance().gameData == &gameData_) ItemServices::getInstance().gameData = nullptr;
  ItemServices::getInstance().addMaterial = nullptr;
  if (ActorServices::getInstance().gameData == &gameData_) ActorServices::getInstance().gameData = nullptr;
  withdrawActorHooks();
  ItemServices::getInstance().recalcStatus = nullptr;
  ItemServices::getInstance().drugIconFlag = nullptr;
  ItemServices::getInstance().foodGroup = nullptr;
  DamageServices::getInstance().fixedCounterMethod = nullptr;
  DamageServices::getInstance().queueCounterAttack = nullptr;
  DamageServices::getInstance().queueAmuletRevive = nullptr;
  DamageServices::getInstance().queueMoneyDrop = nullptr;
  DamageServices::getInstance().counterCurseHolder = nullptr;
  DamageServices::getInstance().counterGrudgeHolder = nullptr;
  withdrawServices();
  // The container outlives the manager; its frame hook must not call into a manager that is gone.
  textures_.setFixedFrameCallback({});
  WithdrawUIServices(fonts_, FontCount, virtualKeys_.get(), &uiTextures_);
  if (renderer_) renderer_->release();
}

void CGameManager::installActorHooks() {
  ActorServices& actors = ActorServices::getInstance();
  actors.floorIndex = [this] { return static_cast<int>(gameData_.run.floor); };
  actors.stealthRevealed = [] { return (GetFloorFlags() & FloorFlagRevealed) != 0; };
  // The turn manager's answer, so actors stand still exactly when turns stop.
  actors.timeStopped = [] {
    const TurnManager* turns = TurnManager::FindInstance();
    return turns ? turns->IsTimeStopped() : (GetFloorFlags() & FloorFlagTimeStopped) != 0;
  };
  actors.gameSpeed = [] {
    const GameSetting* setting = GameServices::getInstance().setting;
    return setting ? setting->gameSpeed : 1.0f;
  };
  actors.anyKeyHeld = [this] { return virtualKeys_ && virtualKeys_->isAnyDown(); };
  actors.conversationRunning = [this] {
    const CAdventureSystem* adventure = dungeon_ ? dungeon_->GetAdventure() : nullptr;
    return adventure != nullptr && adventure->IsRunning();
  };
  actors.playRecord = [this] { return &playRecord_; };
  actors.unlockTrophy = [this](int trophy) { unlockTrophy(trophy, 0.0f); };
}

void CGameManager::withdrawActorHooks() {
  ActorServices& actors = ActorServices::getInstance();
  actors.floorIndex = nullptr;
  actors.stealthRevealed = nullptr;
  actors.timeStopped = nullptr;
  actors.gameSpeed = nullptr;
  actors.anyKeyHeld = nullptr;
  actors.conversationRunning = nullptr;
  actors.playRecord = nullptr;
  actors.unlockTrophy = nullptr;
}

void CGameManager::withdrawServices() {
  GameServices& services = GameServices::getInstance();
  if (services.gameData != &gameData_) return;  // another record was handed in since
  // The options, key bindings and language are the application object's.
  GameServices kept;
  kept.setting = services.setting;
  kept.keyConfig = services.keyConfig;
  kept.language = services.language;
  services = std::move(kept);
}

GameSetting& CGameManager::getGameSetting() { return *GameServices::getInstance().setting; }

GameKeyConfigSetting& CGameManager::getKeyConfig() { return *GameServices::getInstance().keyConfig; }

bool CGameManager::checkServices() {
  const GameServices& services = GameServices::getInstance();
  if (services.setting != nullptr && services.keyConfig != nullptr) return true;
  VX_LOG_ERROR << "The game services record holds no options or key bindings: the application object or the "
                  "test hands them in before start-up.";
  return false;
}

const std::vector<CGameManager::Step>& CGameManager::startupSteps() {
  // The game's start-up order.
  static const std::vector<Step> steps = {
      {"services", "", &CGameManager::checkServices},
      {"save manager", "", &CGameManager::startSaveManager},
      {"game pad", "", &CGameManager::updateGamePad},
      {"trophies", "TrophyManager initialize failed", &CGameManager::initializeTrophies},
      {"movie player", "CMoviePlayer initialize failed", &CGameManager::initializeMoviePlayer},
      {"mounts", "FileSystem createMountFileList failed", &CGameManager::mountFiles},
      {"archive type", "", &CGameManager::registerArchiveFactory},
      {"file system", "FileSystem initialize failed", &CGameManager::initializeFileSystem},
      {"text pool", "TextPool load failed", &CGameManager::loadTextPool},
      {"scene controller", "", &CGameManager::createSceneController},
      {"random", "", &CGameManager::seedRandom},
      {"script hooks", "", &CGameManager::installScriptHooks},
      {"graphics", "initializeGraphics failed", &CGameManager::initializeGraphics},
      {"keys", "initializeKeys failed", &CGameManager::initializeKeys},
      {"sounds", "initializeSounds failed", &CGameManager::initializeSounds},
      {"game data", "initializeGameData failed", &CGameManager::initializeGameData},
      {"textures", "TextureContainer initialize failed", &CGameManager::initializeTextures},
      {"texture groups", "", &CGameManager::addTextureGroups},
      {"common textures", "", &CGameManager::loadCommonTextures},
      {"title pictures", "", &CGameManager::loadTitlePicturesAhead},
      {"resident textures", "", &CGameManager::requestResidentTextures},
      {"menu layouts", "", &CGameManager::prepareMenuLayouts},
      {"fonts", "", &CGameManager::loadFonts},
      {"animation scripts", "", &CGameManager::createAnimationScripts},
      {"animation sets", "", &CGameManager::loadAnimationSets},
      {"game settings", "applyGameSetting failed", &CGameManager::applyAllSettings},
      {"common textures ready", "", &CGameManager::checkCommonTextures},
      {"first scene", "", &CGameManager::startFirstScene},
      {"message log", "", &CGameManager::initializeMessageLog},
      {"system clock", "", &CGameManager::startSystemClock},
      {"started", "", &CGameManager::markStarted},
      {"pad state", "", &CGameManager::readPadConnected},
      {"user preferences", "", &CGameManager::applyUserPreferences},
  };
  return steps;
}

bool CGameManager::initialize() {
  for (const Step& step : startupSteps()) {
    if ((this->*step.run)()) continue;
    if (step.failureMessage[0] != '\0') CMainApp::reportError("%s", step.failureMessage);
    return false;
  }
  return true;
}

bool CGameManager::startSaveManager() {
  // Only the application's run has save files (a test harness has none).
  if (!saveFiles_) return true;
  CSaveManager::Services services;
  services.dungeonCount = [] {
    return static_cast<int>(FileSystem::Instance().getFileCount(static_cast<uint32_t>(FileGroup::Dungeon)));
  };
  services.writeUserPreferences = [] { return vx::ApplicationSettings::getInstance().saveUserPreferences(); };
  services.takeOver = &TakeOverSave;
  saveManager_ = std::make_unique<CSaveManager>(
      CSaveManager::GameState{playRecord_, gameData_, getGameSetting(), getKeyConfig()},
      std::move(services));
  return saveManager_->StartSaveThread();
}

bool CGameManager::updateGamePad() {
  if (std::shared_ptr<vx::InputDevice> pad = frameworkGamePad()) pad->update();
  return true;
}

bool CGameManager::initializeTrophies() { return trophyManager_.initialize(); }

bool CGameManager::initializeMoviePlayer() { return CMoviePlayer::initializeSystem(); }

bool CGameManager::mountFiles() {
  FileSystem& fs = FileSystem::Instance();
  addStandardMounts(fs, static_cast<uint32_t>(GameServices::getInstance().language), lowSpec_);
  return fs.createMountFileList();
}

bool CGameManager::registerArchiveFactory() {
  vx::ArchiveSystem* archives = vx::ArchiveSystem::get();
  if (archives == nullptr) return true;
  auto factory = std::make_unique<ZEPHFileSystemArchiveFactory>();
  const vx::WString type = factory->getTypeName();
  // A second start-up in one process finds the type registered already.
  static_cast<void>(archives->registerFactory(std::move(factory)));
  // mount says why when it does not mount; a start-up in a process that
  // started once already finds the archive mounted and goes on with it.
  static_cast<void>(archives->mount(u"", u"dummy", type));
  return true;
}

bool CGameManager::initializeFileSystem() { return FileSystem::Instance().initialize(); }

bool CGameManager::loadTextPool() {
  // A missing text file would leave every text of the game empty: refused.
  FileReader reader;
  if (!reader.open(FileGroup::Text, 0)) {
    VX_LOG_ERROR << "The text pool, file 0 of " << kArchiveNames[FileGroup::Text]
                 << ", is in none of the mounted data folders or cannot be opened.";
    return false;
  }
  reader.close();
  std::shared_ptr<TextPoolLib::TextPool> pool = TextPoolLib::createTextPool();
  if (!pool) return false;
  textPool_ = std::move(pool);
  SetConstTextPool(textPool_.get());
  return true;
}

bool CGameManager::createSceneController() {
  m_pSceneController = std::make_unique<QzSceneController>();
  m_pSceneController->addListener(this);
  return true;
}

bool CGameManager::seedRandom() {
  // Three seeds in this order: the manager's generator, the fixed generator,
  // the game's shared generator.
  seedEngine_.seed(static_cast<uint32_t>(std::time(nullptr)));
  static_cast<void>(random_.setSeed(seedEngine_()));
  // The fixed generator re-seeds itself from its counter at every draw, so
  // its seed only keeps the order of the seeds that follow.
  static_cast<void>(seedEngine_());
  static_cast<void>(RandomFacade::Instance());
  static_cast<void>(GameRandom::Instance().setSeed(seedEngine_()));
  return true;
}

bool CGameManager::installScriptHooks() {
  LuaCommand::SetFixedRandom(&fixedRandom_);
  LuaCommand::SetKeyResetHandler(&lockVirtualKeys);
  return true;
}

bool CGameManager::initializeGraphics() {
  Orrin::Graphics::QzRenderer* renderer = Orrin::Graphics::QzRenderer::createRenderer();
  if (renderer->initialize() < 0) {
    renderer->release();
    return false;
  }
  vx::GraphicsSystem* graphics = vx::GraphicsSystem::getInstance();
  graphicsDevice_ = graphics ? graphics->getGraphicsDevice() : nullptr;
  if (graphicsDevice_) textureFactory_ = graphicsDevice_->createTextureFactory();
  if (renderer_) renderer_->release();
  renderer_ = renderer;
  Orrin::UI::UIServices::getInstance().renderer = renderer_;
  GameServices::getInstance().renderer = renderer_;
  GameServices::getInstance().sprites = renderer_->getSpriteDraw();
  if (std::shared_ptr<vx::Window> window = vx::backends().mainWindow ? vx::backends().mainWindow() : nullptr) {
    const vx::WindowSize size = window->getClientSize();
    renderer_->setThirdTransform(vx::Matrix::scaling(static_cast<float>(size.width) / CanvasWidth,
                                                     static_cast<float>(size.height) / CanvasHeight, 1.0f));
  }
  return true;
}

bool CGameManager::initializeSounds() {
  CSoundManager* sounds = CSoundManager::getInstance();
  if (sounds->initialize() < 0) return false;
  GameServices::getInstance().sounds = sounds;
  return true;
}

const std::vector<CGameManager::GameDataExport>& CGameManager::gameDataExports() {
  // Published in this order, before the data loaders run.
  static const std::vector<GameDataExport> exports = {
      {"game variables and flags", &LuaExportGameVarEnums},
      {"costume types", &LuaExportCosTypeEnum},
      {"item enumerations", &LuaExportStartupItemEnums},
      {"voices", &LuaExportVoiceEnums},
      {"condition types", &LuaExportConditionTypes},
      {"text constants", &LuaRegisterConstText},
  };
  return exports;
}

const std::vector<CGameManager::GameDataLoader>& CGameManager::gameDataLoaders() {
  // The data dictionaries, loaded in this order.
  static const std::vector<GameDataLoader> loaders = {
      {"item database",
       [](FileId& id, ScriptManager& scripts) { return LoadItemDatabase(id, scripts, GameServices::getInstance().language); }},
      {"crafting tables",
       [](FileId&, ScriptManager&) {
         CraftingTables& tables = CraftingTables::Instance();
         // The tables outlive the manager: asking them later must not make a new one.
         tables.SetWorkshopSource([] {
           CGameManager* game = FindInstance();
           return game != nullptr ? static_cast<int>(game->getGameData().WorkshopIndex()) : 0;
         });
         return tables.LoadTables();
       }},
      {"actor status table", [](FileId&, ScriptManager& scripts) { return LoadActorStatusTable(scripts); }},
      {"library abilities", [](FileId&, ScriptManager& scripts) { return LoadLibraryAbility(scripts); }},
      {"encyclopedia", [](FileId& id, ScriptManager& scripts) { return DictionaryDesc::GetInstance().Load(id, scripts); }},
      {"world-map layers", &WorldMapTables::Load},
      {"extended font characters",
       [](FileId& id, ScriptManager& scripts) { return ExtendFontCharacterDesc::getInstance().Load(id, scripts); }},
  };
  return loaders;
}

bool CGameManager::initializeGameData() {
  FileId fileId;
  ScriptManager scripts;
  if (!scripts.Initialize()) return false;
  scripts.OpenLibraries(ScriptManager::LibTable);
  for (const GameDataExport& step : gameDataExports()) step.publish(scripts.GetState());
  for (const GameDataLoader& step : gameDataLoaders()) {
    if (step.load(fileId, scripts)) continue;
    VX_LOG_ERROR << "The start-up data load stopped at " << step.name << ".";
    return false;
  }
  // A new game until a save is loaded.
  playRecord_.Clear();
  gameData_.Reset();
  // A rescued deletion in a run keeps a copy in the current storage.
  CDungeonItemManager::GetInstance()->SetRescueSink(&StoreRescuedCopy);
  CreateStorageItemManagers();
  return true;
}

bool CGameManager::initializeTextures() {
  CTextureContainer& container = textures_;
  textureSource_ = std::make_unique<ArchiveTextureSource>(graphicsDevice_);
  container.setSource(textureSource_.get());
  container.setLowSpec(lowSpec_);
  container.setFramesShown(static_cast<bool>(vx::backends().createWindow));
  // A synchronous load holds up the frame: the next update takes the fixed frame time.
  container.setFixedFrameCallback([this] { fixedFrameTime_ = true; });
  if (!container.initialize()) return false;
  // The pictures the start asks for in the background (the resident ones)
  // load once the first frame is shown, so as not to slow it down.
  container.holdBackground();
  updatesBeforeRelease_ = 2;
  GameServices::getInstance().textures = &container;
  // The floor objects (actors, landforms, lying items) draw from it too.
  ActorServices::getInstance().textures = &container;
  return true;
}

void CGameManager::releaseTitlePicturesAhead() {
  CTextureContainer& container = textures_;
  for (TextureEntry* entry : titlePicturesAhead_) container.releaseTexture(entry);
  titlePicturesAhead_.clear();
}

bool CGameManager::addTextureGroups() { return ::addTextureGroups(textures_); }

bool CGameManager::loadTitlePicturesAhead() {
  // The initial scene leads to the title, whose sheets are the largest
  // pictures of the start: they decode while the later steps and the initial
  // scene's frames run, and the title's own load finds them done. They start
  // after the common sheets, which the first frame needs, so as not to slow
  // those down. Held until the scene after the initial one is made.
  CTextureContainer& container = textures_;
  releaseTitlePicturesAhead();
  titlePicturesAhead_ = TitlePictureEntries(container);
  for (TextureEntry* entry : titlePicturesAhead_) container.retainTexture(entry);
  container.loadAhead(titlePicturesAhead_);
  return true;
}

std::vector<int32_t> CGameManager::commonTextureSlots() {
  std::vector<int32_t> slots = {0, 1, 4, 5, 6, 7, 8, 9, 10, 29};
  for (int32_t slot = 66; slot <= 88; ++slot) slots.push_back(slot);
  return slots;
}

bool CGameManager::loadCommonTextures() {
  constexpr int32_t CommonGroup = 13;
  constexpr uint8_t KeepLoadNow = 0x22;
  if (!commonTextures_.bindGroup(CommonGroup)) return true;
  // Decoded side by side off the main thread while the later steps run (a
  // step that uses one waits for its decode); checked before the first scene.
  commonTextures_.loadAhead(commonTextureSlots(), KeepLoadNow);
  return true;
}

bool CGameManager::checkCommonTextures() {
  // Waits for the decodes still going; a sheet that is missing or does not
  // decode stops the start here, before any scene.
  std::vector<TextureEntry*> entries;
  for (int32_t slot : commonTextureSlots()) {
    if (TextureEntry* entry = commonTextures_.getEntry(slot)) entries.push_back(entry);
  }
  textures_.loadTogether(entries);
  bool ready = true;
  for (const TextureEntry* entry : entries) ready = residentPictureReady(entry, true) && ready;
  return ready;
}

bool CGameManager::prepareMenuLayouts() {
  InitMenuLayoutTables();
  return true;
}

bool CGameManager::requestResidentTextures() {
  // Asked for and released at once: kept resident, loaded in the background.
  constexpr uint8_t KeepQueued = 0x21;
  CTextureContainer& container = textures_;
  bool ready = true;
  auto keep = [&container, &ready](TextureEntry* entry) {
    ready = residentPictureReady(entry, false) && ready;
    if (entry) container.releaseTexture(entry);
  };
  for (int32_t entry = 120; entry <= 128; ++entry) keep(container.getTexture(1, entry, KeepQueued));
  keep(container.getSubgroupTexture(0, 0, 0, KeepQueued));
  keep(container.getTexture(8, 0, KeepQueued));
  for (int32_t entry = 0; entry <= 5; ++entry) keep(container.getTexture(10, entry, KeepQueued));
  for (int32_t entry : {223, 35, 109, 21, 65, 19, 146, 374, 373, 372, 375}) {
    keep(container.getTexture(4, entry, KeepQueued));
  }
  return ready;
}

bool CGameManager::loadFonts() {
  constexpr int32_t FontTextureGroup = 16;
  // The pages of every font decode side by side first, and each font's load
  // finds its own in; they are held until then.
  constexpr uint8_t PageLoadFlags = Orrin::FontLib::CBmpFont::kPageLoadFlags;
  CTextureContainer& container = textures_;
  std::vector<TextureEntry*> pages;
  for (int j = 0; j < FontCount; ++j) {
    for (int32_t page = 1; page < container.getEntryCount(FontTextureGroup, j); ++page) {
      if (TextureEntry* entry = container.reserveTexture(FontTextureGroup, j, page, PageLoadFlags)) {
        pages.push_back(entry);
      }
    }
  }
  container.loadTogether(pages);
  // Every screen draws text: a font that does not load (its load names the
  // file and the reason) fails the start.
  bool loaded = true;
  for (int j = 0; j < FontCount && loaded; ++j) {
    static_cast<void>(fonts_[j].setRenderer(renderer_));
    loaded = fonts_[j].load(FontTextureGroup, FileGroup::Font, j);
    if (loaded && !lowSpec_) fonts_[j].setScale(0.5f);
  }
  for (TextureEntry* entry : pages) container.releaseTexture(entry);
  if (!loaded) return false;
  registerExtendedCharacters(extendedFontCharacters());
  return true;
}

bool CGameManager::applyAllSettings() { return applyGameSetting(-1); }

bool CGameManager::initializeMessageLog() {
  // A log without boxes shows nothing but the game runs on: the failure is logged where it happens.
  static_cast<void>(MessageLog::getInstance().Initialize());
  return true;
}

bool CGameManager::startFirstScene() {
  // The first update creates the initial scene.
  m_pSceneController->setSceneFactory(
      std::make_shared<CSceneFactory>(makeDungeonSceneHooks(), makeTitleSceneHost()));
  m_pSceneController->request(QzSceneController::Change, CSceneFactory::InitScene);
  return true;
}

bool CGameManager::startSystemClock() {
  static_cast<void>(Orrin::Timer::seedStandardRandom());
  return true;
}

bool CGameManager::markStarted() {
  screenFade_.Reset();
  startTime_ = Orrin::Timer::QzSystemClock::now() / 1000;
  runTime_ = 0;
  initialised_ = true;
  return true;
}

bool CGameManager::isPadConnected() {
  const std::shared_ptr<vx::InputDevice> pad = frameworkGamePad();
  return pad && pad->isConnected();
}

bool CGameManager::readPadConnected() {
  padConnected_ = isPadConnected();
  return true;
}

bool CGameManager::applyUserPreferences() {
  vx::ApplicationSettings& settings = vx::ApplicationSettings::getInstance();
  const vx::WString folder = settings.getUserPreferencesFolder();
  // The first start (no preferences yet) runs in full screen.
  if (!folder.empty() && !vx::fileExists(folder + u"userprefs.json")) settings.setFullscreen(true);
  settings.setWindowedSizeResetKey(-1);
  settings.setWindowPositionResetKey(-1);
  settings.saveUserPreferences();
  return true;
}

void CGameManager::finalize() {
  // A run under way is saved as it stands; the save thread's shutdown below
  // waits for that write.
  if (dungeon_) dungeon_->KeepRunOnClose();
  // Reverse order of start-up.
  if (saveManager_) saveManager_->Shutdown();
  // The log's boxes lay out with our fonts, cleared below.
  MessageLog::getInstance().Destroy();
  // The queued callbacks may hold the scenes.
  renderQueue_.Clear();
  if (m_pSceneController) {
    m_pSceneController->clear();
    m_pSceneController.reset();
  }
  CAnimContainer::getInstance().Finalize();
  for (Orrin::FontLib::CBmpFont& font : fonts_) font.clear();
  playerTextures_.releaseAll();
  commonTextures_.releaseAll();
  releaseTitlePicturesAhead();
  GameServices& services = GameServices::getInstance();
  if (services.textures == &textures_) services.textures = nullptr;
  if (ActorServices::getInstance().textures == &textures_) ActorServices::getInstance().textures = nullptr;
  textures_.finalize();
  textures_.setSource(nullptr);
  textureSource_.reset();
  playRecord_.Clear();
  gameData_.Reset();
  DestroyStorageItemManagers();
  DestroyDungeonItemManager();  // after the records that hold its items
  services.sounds = nullptr;  // the manager goes with the game
  CSoundManager::destroyInstance();
  if (services.keys == virtualKeys_.get()) services.keys = nullptr;
  WithdrawUIServices(fonts_, FontCount, virtualKeys_.get(), &uiTextures_);
  virtualKeys_.reset();
  if (auto* input = Orrin::System::singleton<Orrin::InputSystem::QzInputSystem>::findInstance()) input->detachAll();
  textureFactory_.reset();
  if (renderer_) {
    if (Orrin::UI::UIServices::getInstance().renderer == renderer_) Orrin::UI::UIServices::getInstance().renderer = nullptr;
    if (services.renderer == renderer_) services.renderer = nullptr, services.sprites = nullptr;
    renderer_->finalize();
    renderer_->release();
    renderer_ = nullptr;
  }
  CMoviePlayer::finalizeSystem();
  FileSystem::Instance().finalize();
  SetConstTextPool(nullptr);
  textPool_.reset();
  if (&LuaCommand::GetFixedRandom() == &fixedRandom_) LuaCommand::SetFixedRandom(nullptr);
  LuaCommand::SetKeyResetHandler(nullptr);
  saveManager_.reset();
  trophyManager_.finalize();
  initialised_ = false;
}

void CGameManager::onSceneCreated(Orrin::SceneController::QzSceneBase* scene) {
  fixedFrameTime_ = true;
  // The scene after the initial one has taken what it needs of the title's pictures.
  if (dynamic_cast<CInitScene*>(scene) == nullptr) releaseTitlePicturesAhead();
}

