#include "game/app/gamemanager.h"

#include <ctime>

#include "engine/graphics/renderer.h"
#include "engine/input/inputsystem.h"
#include "engine/timer/systemclock.h"
#include "game/app/mainapp.h"
#include "game/files/filereader.h"
#include "game/files/filesystem.h"
#include "game/files/textpool.h"
#include "game/files/zepharchive.h"
#include "game/sound/soundmanager.h"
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

std::shared_ptr<vx::InputDevice> frameworkGamePad() {
  vx::InputGlobals* input = vx::getInputDeviceManager();
  return input ? input->getDevice(static_cast<int>(vx::InputDeviceType::GamePad1)) : nullptr;
}

}  // namespace

CGameManager::CGameManager() = default;

CGameManager::~CGameManager() {
  if (renderer_) renderer_->release();
}

const std::vector<CGameManager::Step>& CGameManager::startupSteps() {
  // The order is the game's start-up order; services other parts bring join at their places.
  static const std::vector<Step> steps = {
      {"game pad", "", &CGameManager::updateGamePad},
      {"mounts", "FileSystem createMountFileList failed", &CGameManager::mountFiles},
      {"archive type", "", &CGameManager::registerArchiveFactory},
      {"file system", "FileSystem initialize failed", &CGameManager::initializeFileSystem},
      {"text pool", "TextPool load failed", &CGameManager::loadTextPool},
      {"scene controller", "", &CGameManager::createSceneController},
      {"random", "", &CGameManager::seedRandom},
      {"graphics", "initializeGraphics failed", &CGameManager::initializeGraphics},
      {"sounds", "initializeSounds failed", &CGameManager::initializeSounds},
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

bool CGameManager::updateGamePad() {
  if (std::shared_ptr<vx::InputDevice> pad = frameworkGamePad()) pad->update();
  return true;
}

bool CGameManager::mountFiles() {
  FileSystem& fs = FileSystem::Instance();
  const CMainApp* app = CMainApp::getInstance();
  addStandardMounts(fs, static_cast<uint32_t>(app ? app->getLanguage() : CMainApp::DefaultLanguage), lowSpec_);
  return fs.createMountFileList();
}

bool CGameManager::registerArchiveFactory() {
  vx::ArchiveSystem* archives = vx::ArchiveSystem::get();
  if (archives == nullptr) return true;
  auto factory = std::make_unique<ZEPHFileSystemArchiveFactory>();
  const vx::WString type = factory->getTypeName();
  // A second start-up in one process finds the type registered already.
  static_cast<void>(archives->registerFactory(std::move(factory)));
  archives->mount(u"", u"dummy", type);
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
  return true;
}

bool CGameManager::createSceneController() {
  m_pSceneController = std::make_unique<QzSceneController>();
  m_pSceneController->addListener(this);
  return true;
}

bool CGameManager::seedRandom() {
  seedEngine_.seed(static_cast<uint32_t>(std::time(nullptr)));
  static_cast<void>(fixedRandom_.setSeed(seedEngine_()));
  if (vx::Random* shared = vx::Random::getInstance()) static_cast<void>(shared->setSeed(seedEngine_()));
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
  if (std::shared_ptr<vx::Window> window = vx::backends().mainWindow ? vx::backends().mainWindow() : nullptr) {
    const vx::WindowSize size = window->getClientSize();
    renderer_->setThirdTransform(vx::Matrix::scaling(static_cast<float>(size.width) / CanvasWidth,
                                                     static_cast<float>(size.height) / CanvasHeight, 1.0f));
  }
  return true;
}

bool CGameManager::initializeSounds() { return CSoundManager::getInstance()->initialize() >= 0; }

bool CGameManager::startSystemClock() {
  static_cast<void>(Orrin::Timer::seedStandardRandom());
  return true;
}

bool CGameManager::markStarted() {
  startTime_ = Orrin::Timer::QzSystemClock::now() / 1000;
  runTime_ = 0;
  initialised_ = true;
  return true;
}

bool CGameManager::readPadConnected() {
  const std::shared_ptr<vx::InputDevice> pad = frameworkGamePad();
  padConnected_ = pad && pad->isConnected();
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
  // Reverse order of start-up; the services other parts bring join here.
  if (m_pSceneController) {
    m_pSceneController->clear();
    m_pSceneController.reset();
  }
  CSoundManager::destroyInstance();
  if (auto* input = Orrin::System::singleton<Orrin::InputSystem::QzInputSystem>::findInstance()) input->detachAll();
  textureFactory_.reset();
  if (renderer_) {
    renderer_->finalize();
    renderer_->release();
    renderer_ = nullptr;
  }
  FileSystem::Instance().finalize();
  textPool_.reset();
  initialised_ = false;
}

void CGameManager::onSceneCreated(Orrin::SceneController::QzSceneBase*) { fixedFrameTime_ = true; }

uint32_t CGameManager::randFix(uint32_t& counter) {
  static_cast<void>(fixedRandom_.setSeed(counter));
  ++counter;
  return fixedRandom_.nextUInt32();
}
