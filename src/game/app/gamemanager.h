#pragma once
// The game's central object: one instance, made on first use through
// GetInstance, that owns the game-wide services (scene stack, renderer, text
// pool, the random generators) and brings the game up and down. The game's
// application object calls initialize once, update and draw once per frame
// and finalize at the end; every step runs on the main thread.
//
// Start-up and shutdown are ordered lists of named steps (startupSteps,
// shutdownSteps): a service another part of the game brings joins the list
// at its place. Start-up stops at the first step that fails, after writing
// the step's message through CMainApp::reportError; what was made stays until
// finalize.
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/scene/scenecontroller.h"
#include "engine/system/singleton.h"
#include "game/resource/bmpfont.h"
#include "game/resource/textureset.h"
#include "game/state/gamedata.h"
#include "game/state/playrecord.h"
#include "vx/system/random.h"

namespace TextPoolLib {
class TextPool;
}
namespace Orrin::Graphics {
class QzRenderer;
}
namespace vx {
class DepthBuffer;
class GraphicsContext;
class GraphicsDevice;
class RenderTarget;
class ResourceFactory;
}  // namespace vx

class ArchiveTextureSource;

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

  static const std::vector<Step>& startupSteps();
  bool initialize();
  void finalize();

  void update();
  void draw(vx::GraphicsContext* context, vx::RenderTarget* backBuffer, vx::DepthBuffer* depthBuffer);
  void onWindowResize(uint16_t width, uint16_t height);
  void onSceneCreated(Orrin::SceneController::QzSceneBase* scene) override;

  // The game's fixed random: re-seeded with `counter`, which then counts on.
  uint32_t randFix(uint32_t& counter);

  bool isInitialized() const { return initialised_; }
  Orrin::SceneController::QzSceneController* getSceneController() const { return m_pSceneController.get(); }
  Orrin::Graphics::QzRenderer* getRenderer() const { return renderer_; }
  const std::shared_ptr<TextPoolLib::TextPool>& getTextPool() const { return textPool_; }
  float getFrameTime() const { return frameTime_; }
  bool isFixedFrameTime() const { return fixedFrameTime_; }
  void setFixedFrameTime() { fixedFrameTime_ = true; }
  void setSkipDrawing() { skipDrawing_ = true; }
  bool isLowSpec() const { return lowSpec_; }
  void setLowSpec(bool lowSpec) { lowSpec_ = lowSpec; }
  Orrin::FontLib::CBmpFont& getFont(int index) { return fonts_[index]; }
  CTextureSet& getCommonTextures() { return commonTextures_; }
  int64_t getRunTime() const { return runTime_; }
  PlayRecord& getPlayRecord() { return playRecord_; }
  GameData& getGameData() { return gameData_; }
  int64_t getStartTime() const { return startTime_; }

  // The saving indicator: shown while a save runs (Show), hidden by the
  // first update after the save finished once hiding is allowed.
  void showSaveIndicator() { saveShown_ = true, saveMayHide_ = false; }
  void allowSaveIndicatorHide() { saveMayHide_ = true; }
  bool isSaveIndicatorShown() const { return saveShown_; }

 private:
  bool updateGamePad();
  bool mountFiles();
  bool registerArchiveFactory();
  bool initializeFileSystem();
  bool loadTextPool();
  bool createSceneController();
  bool seedRandom();
  bool initializeGraphics();
  bool initializeSounds();
  bool initializeTextures();
  bool addTextureGroups();
  bool loadCommonTextures();
  bool requestResidentTextures();
  bool loadFonts();
  void drawSaveIndicator();
  bool startSystemClock();
  bool markStarted();
  bool readPadConnected();
  bool applyUserPreferences();

  bool initialised_ = false;
  std::unique_ptr<Orrin::SceneController::QzSceneController> m_pSceneController;
  vx::GraphicsDevice* graphicsDevice_ = nullptr;
  std::unique_ptr<vx::ResourceFactory> textureFactory_;
  Orrin::Graphics::QzRenderer* renderer_ = nullptr;  // one reference held
  std::shared_ptr<TextPoolLib::TextPool> textPool_;
  std::unique_ptr<ArchiveTextureSource> textureSource_;
  bool saveShown_ = false;
  bool saveMayHide_ = false;
  float frameTime_ = FixedFrameSeconds;
  bool fixedFrameTime_ = false;
  bool skipDrawing_ = false;
  bool lowSpec_ = false;
  vx::Random fixedRandom_;
  std::mt19937 seedEngine_;  // default seed 5489
  // The play record, then the game progress; a new game's seeds come from the seed source.
  PlayRecord playRecord_;
  GameData gameData_{playRecord_, [this] { return static_cast<uint32_t>(seedEngine_()); }};
  int64_t runTime_ = 0;
  int64_t startTime_ = 0;
  Orrin::FontLib::CBmpFont fonts_[FontCount];
  CTextureSet commonTextures_;
  bool padConnected_ = false;
};
