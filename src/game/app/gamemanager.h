#pragma once
// The game's central object: one instance, made on first use through
// GetInstance, that owns the game-wide services (scene stack, renderer, text
// pool, the random generators) and brings the game up and down. The game's
// application object calls initialize once, update and draw once per frame
// and finalize at the end; every step runs on the main thread.
//
// Start-up is an ordered list of named steps (startupSteps), and so is the
// start-up data load (gameDataExports, gameDataLoaders). Start-up stops at the
// first step that fails, after writing the step's message through
// CMainApp::reportError; what was made stays until finalize, which tears
// down in reverse order.
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/scene/scenecontroller.h"
#include "engine/system/singleton.h"
#include "game/render/renderqueue.h"
#include "game/render/screenfade.h"
#include "game/store/trophymanager.h"
#include "game/resource/bmpfont.h"
#include "game/resource/textureset.h"
#include "game/state/gamedata.h"
#include "game/state/gamerandom.h"
#include "game/state/playrecord.h"
#include "game/ui/uiservices.h"
#include "game/save/gamesetting.h"
#include "game/save/keyconfig.h"
#include "vx/system/random.h"

namespace TextPoolLib {
class TextPool;
}
namespace Orrin::Graphics {
class QzRenderer;
}
namespace Orrin::InputSystem {
class QzVirtualKey;
}
struct lua_State;
struct FileId;
class ScriptManager;
namespace vx {
class DepthBuffer;
class GraphicsContext;
class GraphicsDevice;
class RenderTarget;
class ResourceFactory;
}  // namespace vx

class ArchiveTextureSource;
class CDungeon;
struct DungeonHost;
struct DungeonSceneHooks;
struct TitleSceneHost;
class CSaveManager;
class GameData;
class PlayRecord;

class CGameManager : public Orrin::SceneController::IOrrinSceneEventListener {
 public:
  static constexpr float FixedFrameSeconds = 1.0f / 60.0f;
  static constexpr float CanvasWidth = 1280.0f;
  static constexpr float CanvasHeight = 720.0f;
  static constexpr int FontCount = 3;

  // A start-up step: its message when it fails (empty: a silent failure).
  struct Step {
    const char* name;
    const char* failureMessage;
    bool (CGameManager::*run)();
  };

  static CGameManager* GetInstance() { return Orrin::System::singleton<CGameManager>::getInstance(); }
  static CGameManager* FindInstance() { return Orrin::System::singleton<CGameManager>::findInstance(); }
  static void DestroyInstance() { Orrin::System::singleton<CGameManager>::destroyInstance(); }

  CGameManager();
  CGameManager(const CGameManager&) = delete;
  CGameManager& operator=(const CGameManager&) = delete;
  ~CGameManager() override;

  // What the start-up data load gives its script state, then what it loads
  // through it, in order; the first loader that fails fails the load.
  struct GameDataExport {
    const char* name;
    void (*publish)(lua_State* L);
  };
  struct GameDataLoader {
    const char* name;
    bool (*load)(FileId& fileId, ScriptManager& scripts);
  };

  static const std::vector<Step>& startupSteps();
  static const std::vector<GameDataExport>& gameDataExports();
  static const std::vector<GameDataLoader>& gameDataLoaders();
  bool initialize();
  void finalize();

  void update();
  void draw(vx::GraphicsContext* context, vx::RenderTarget* backBuffer, vx::DepthBuffer* depthBuffer);
  void onWindowResize(uint16_t width, uint16_t height);
  void onSceneCreated(Orrin::SceneController::QzSceneBase* scene) override;

  // The reproducible draw behind the scripts' randfix: seeded with the game
  // data's fixed-random counter, which then counts on.
  uint32_t randFix() { return fixedRandom_.Next(); }

  // Makes the input devices (a keyboard, and a pad even when none is
  // connected) and the virtual keys over them: keyboard device 0, pad 1.
  // False when no pad device can be made. The bindings come from
  // applyGameSetting(2).
  bool initializeKeys();
  // Puts the options into effect: kind 1 the volumes, 2 the key bindings,
  // 3 the display options, 0 nothing; a negative kind applies 0 to 3 in turn.
  // False for a kind above 3 (nothing changes).
  bool applyGameSetting(int32_t kind);
  // Rebuilds the key-guide glyphs (U+1F300 + action) from the current
  // bindings: a connected pad's buttons while the key-icon choice is 0, else
  // the keyboard's keys; sprite 24 where no picture is known.
  void refreshKeyIcons();
  // A glyph the fonts draw from the common icon sheet.
  struct ExtendedCharacter {
    uint32_t code;
    uint8_t fontMask;  // 1 font 0, 2 font 1, 4 font 2
    int32_t sprite;    // CommonIconRects index
  };
  // Gives the fonts the table's glyphs, replacing earlier ones of the same code.
  void registerExtendedCharacters(const std::vector<ExtendedCharacter>& table);
  // The extended font characters read at start-up (ExtendFontCharacterDesc)
  // as a table to register: a target font of -1 goes to all three fonts.
  // Start-up registers it once the three fonts are loaded.
  static std::vector<ExtendedCharacter> extendedFontCharacters();
  // The sprite of a pad button from the hash of its name; negative when the
  // extended-font table has none. By default the start-up table's.
  void setPadIconLookup(std::function<int32_t(uint32_t)> lookup) { padIconLookup_ = std::move(lookup); }
  const std::vector<ExtendedCharacter>& getKeyIcons() const { return keyIcons_; }
  int32_t getKeyIconRefreshCount() const { return keyIconRefreshes_; }

  // Awards a trophy now or after `delaySeconds` of frame time; nothing while
  // a visit runs in a dungeon whose record forbids trophies.
  void unlockTrophy(int32_t trophy, float delaySeconds);
  // The dungeon visit: made when the dungeon scene initialises, deleted when
  // it ends; null outside one.
  CDungeon* createDungeon();
  void destroyDungeon();
  CDungeon* getDungeon() const { return dungeon_.get(); }

  // Character variants (costumes); only the main character has them. The
  // variant the game data stores for the character, 0 when none.
  int32_t getCharacterVariant(int32_t character) const;
  // Switches the main character's costume: variant 0 is the default, 1 to 3
  // put file variant set 0 to 2 in place of the default files (any other
  // number switches no files); the character's sheet number follows, the
  // game data stores the variant, and the HUD, the sheets and the
  // character's actors on the floor take the new look. Other characters:
  // nothing.
  void setCharacterVariant(int32_t character, int32_t variant);
  // What the visit may ask of the game (scene changes, saves, textures, sound, effects).
  DungeonHost makeDungeonHost();
  DungeonSceneHooks makeDungeonSceneHooks();
  // What the title scene needs of the program: the save files, the close
  // request, the player textures, the pad, the version text.
  TitleSceneHost makeTitleSceneHost();
  // START, SELECT and R1 of the free game pad are all held (a continued run
  // is then ended as it loads).
  static bool isTitlePadChordHeld();
  // Empties the player character's texture set (and unbinds it).
  void releasePlayerTextures() { playerTextures_.releaseAll(); }
  CTrophyManager& getTrophyManager() { return trophyManager_; }
  // The options and key bindings of the services record (gameservices.h),
  // which the application object, or a test, hands in before start-up.
  GameSetting& getGameSetting();
  GameKeyConfigSetting& getKeyConfig();
  // The application's run keeps save files; a game manager without it has none.
  void setSaveFiles(bool saveFiles) { saveFiles_ = saveFiles; }
  // The connection state of the framework's first game pad.
  static bool isPadConnected();

  bool isInitialized() const { return initialised_; }
  Orrin::SceneController::QzSceneController* getSceneController() const { return m_pSceneController.get(); }
  Orrin::Graphics::QzRenderer* getRenderer() const { return renderer_; }
  // The frame's layers: every scene pushes its drawing here during its
  // onDraw; the frame sorts and draws them, then the fade over them.
  Orrin::Graphics::QzRenderQueue& getRenderQueue() { return renderQueue_; }
  // The fade over every scene, advanced once per update before the scene.
  ScreenFade& getScreenFade() { return screenFade_; }
  const std::shared_ptr<TextPoolLib::TextPool>& getTextPool() const { return textPool_; }
  PlayRecord& getPlayRecord() { return playRecord_; }
  GameData& getGameData() { return gameData_; }
  // The source of start-up seeds; the dungeon draws new floor seeds from it.
  std::mt19937& getSeedEngine() { return seedEngine_; }
  // Null until the key start-up has made them.
  Orrin::InputSystem::QzVirtualKey* getVirtualKeys() const { return virtualKeys_.get(); }
  float getFrameTime() const { return frameTime_; }
  bool isFixedFrameTime() const { return fixedFrameTime_; }
  void setFixedFrameTime() { fixedFrameTime_ = true; }
  void setSkipDrawing() { skipDrawing_ = true; }
  bool isLowSpec() const { return lowSpec_; }
  void setLowSpec(bool lowSpec) { lowSpec_ = lowSpec; }
  Orrin::FontLib::CBmpFont& getFont(int index) { return fonts_[index]; }
  CTextureSet& getCommonTextures() { return commonTextures_; }
  int64_t getRunTime() const { return runTime_; }
  // The saved game state and the save files.
  CSaveManager* getSaveManager() const { return saveManager_.get(); }
  int64_t getStartTime() const { return startTime_; }

  // The saving indicator: shown once a save was queued, hidden by the first
  // update that finds the save thread idle.
  void showSaveIndicator() { saveShown_ = true; }
  bool isSaveIndicatorShown() const { return saveShown_; }

 private:
  bool checkServices();
  void withdrawServices();
  // The actors' game-wide hooks (ActorServices): the run's floor and flags,
  // the input, the adventure system, the play record and the trophies.
  void installActorHooks();
  void withdrawActorHooks();
  bool startSaveManager();
  bool updateGamePad();
  bool initializeTrophies();
  bool initializeMoviePlayer();
  bool mountFiles();
  bool registerArchiveFactory();
  bool initializeFileSystem();
  bool loadTextPool();
  bool createSceneController();
  bool seedRandom();
  bool installScriptHooks();
  bool initializeGraphics();
  bool initializeSounds();
  bool initializeGameData();
  bool initializeTextures();
  bool addTextureGroups();
  // The common texture set's slots the start loads; checkCommonTextures
  // waits for them and stops the start for one that is not in.
  static std::vector<int32_t> commonTextureSlots();
  bool loadCommonTextures();
  bool checkCommonTextures();
  bool loadTitlePicturesAhead();
  void releaseTitlePicturesAhead();
  bool requestResidentTextures();
  bool prepareMenuLayouts();
  bool loadFonts();
  bool createAnimationScripts();
  bool loadAnimationSets();
  bool applyAllSettings();
  bool startFirstScene();
  bool initializeMessageLog();
  void applyVolumes();
  void applyKeyBindings();
  void drawSaveIndicator();
  bool startSystemClock();
  bool markStarted();
  bool readPadConnected();
  bool applyUserPreferences();

  bool initialised_ = false;
  std::unique_ptr<Orrin::SceneController::QzSceneController> m_pSceneController;
  std::unique_ptr<Orrin::InputSystem::QzVirtualKey> virtualKeys_;
  vx::GraphicsDevice* graphicsDevice_ = nullptr;
  std::unique_ptr<vx::ResourceFactory> textureFactory_;
  Orrin::Graphics::QzRenderer* renderer_ = nullptr;  // one reference held
  Orrin::Graphics::QzRenderQueue renderQueue_;
  ScreenFade screenFade_;
  std::shared_ptr<TextPoolLib::TextPool> textPool_;
  std::unique_ptr<ArchiveTextureSource> textureSource_;
  // The game's texture container: the manager sets it up and hands it to
  // the fonts, texture sets and services it fills.
  CTextureContainer& textures_;
  PlayRecord playRecord_;
  GameData gameData_;
  CTrophyManager trophyManager_;
  bool saveShown_ = false;
  float frameTime_ = FixedFrameSeconds;
  bool fixedFrameTime_ = false;
  // Updates left until the texture container's queue is released: it is held
  // from the start-up until the second update, when the first frame has been shown.
  int updatesBeforeRelease_ = 0;
  bool skipDrawing_ = false;
  bool lowSpec_ = false;
  vx::Random random_;            // the manager's own generator, seeded first
  FixedRandom fixedRandom_;      // counts on the game data's fixed-random counter
  std::mt19937 seedEngine_;      // default seed 5489
  int64_t runTime_ = 0;
  int64_t startTime_ = 0;
  Orrin::FontLib::CBmpFont fonts_[FontCount] = {Orrin::FontLib::CBmpFont(&textures_),
                                                 Orrin::FontLib::CBmpFont(&textures_),
                                                 Orrin::FontLib::CBmpFont(&textures_)};
  CTextureSet commonTextures_{&textures_};
  CTextureSet playerTextures_{&textures_};  // the player character's sprite sheet
  Orrin::UI::UIContainerTextureStore uiTextures_{textures_};  // the UI trees' store
  // The title's pictures loading ahead, one reference each, until the scene
  // after the initial one is made.
  std::vector<TextureEntry*> titlePicturesAhead_;
  bool padConnected_ = false;
  std::unique_ptr<CSaveManager> saveManager_;
  bool saveFiles_ = false;
  std::function<int32_t(uint32_t)> padIconLookup_;
  std::vector<ExtendedCharacter> keyIcons_;
  int32_t keyIconRefreshes_ = 0;
  std::unique_ptr<CDungeon> dungeon_;
};
