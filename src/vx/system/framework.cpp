#include "vx/system/framework.h"

#include <array>

#include "vx/platform/application.h"
#include "vx/platform/backends.h"
#include "vx/archive/archivesystem.h"
#include "vx/audio/audiomanager.h"
#include "vx/audio/audiosystem.h"
#include "vx/archive/filesystemarchive.h"
#include "vx/physics2d/physicsworld2d.h"
#include "vx/platform/clock.h"
#include "vx/system/applicationsettings.h"
#include "vx/system/event.h"
#include "vx/system/eventhandlermanager.h"
#include "vx/system/frametimer.h"
#include "vx/system/logging.h"
#include "vx/system/random.h"

namespace vx {

namespace {

std::unique_ptr<Framework> gFramework;

struct ExitCallbacks {
  std::array<ExitCallback, MaxExitCallbacks> slots{};
  int count = 0;
};
ExitCallbacks gExitCallbacks;

// Set once the settings were read; an earlier failure must not overwrite the
// user's preferences with an empty record.
bool gSettingsLoaded = false;

std::shared_ptr<Window> mainWindow() {
  const auto& provider = backends().mainWindow;
  return provider ? provider() : nullptr;
}

Clock& frameClock() {
  Clock* clock = backends().clock;
  return clock ? *clock : systemClock();
}

}  // namespace

Backends& backends() {
  static Backends instance;
  return instance;
}

Framework::Framework(int32_t storeApplicationId) : EventHandler(Priority), storeApplicationId_(storeApplicationId) {}

Framework::~Framework() { application_.reset(); }

bool Framework::onEvent(std::shared_ptr<Window>, std::shared_ptr<Event>) { return false; }
bool Framework::processCommandLine(int, const WString*) { return true; }
bool Framework::initialize() { return true; }
void Framework::finalize() {}
void Framework::update() {}
void Framework::render(GraphicsContext*, RenderTarget*, DepthBuffer*) {}

void Framework::setApplication(std::unique_ptr<Application> application) { application_ = std::move(application); }
std::unique_ptr<Application> Framework::takeApplication() { return std::move(application_); }

Framework* getFramework() { return gFramework.get(); }

bool addExitCallback(ExitCallback callback) {
  if (gExitCallbacks.count >= MaxExitCallbacks) {
    VX_LOG_ERROR << "Too many exit callbacks.";
    return false;
  }
  gExitCallbacks.slots[static_cast<size_t>(gExitCallbacks.count++)] = callback;
  return true;
}

void runExitCallbacks() {
  for (int i = gExitCallbacks.count - 1; i >= 0; --i) {
    ExitCallback callback = gExitCallbacks.slots[static_cast<size_t>(i)];
    gExitCallbacks.slots[static_cast<size_t>(i)] = nullptr;
    if (callback) callback();
  }
  gExitCallbacks.count = 0;
}

bool startFramework(int argc, const WString* argv) {
  // Every handler registers itself with this list on construction.
  EventHandlerManager::create();

  gFramework.reset();
  if (backends().createFramework) gFramework = backends().createFramework();
  if (!gFramework) gFramework = std::make_unique<Framework>(-1);

  gFramework->setApplication(nullptr);
  if (backends().createApplication) gFramework->setApplication(backends().createApplication());

  Application* application = gFramework->getApplication();
  if (application == nullptr || !application->initialize()) {
    VX_LOG_FATAL << "Failed to the application initialize.";
    return false;
  }
  if (!gFramework->processCommandLine(argc, argv)) {
    VX_LOG_FATAL << "Failed to process the command line argments.";
    return false;
  }
  if (!configureEngineComponents()) {
    VX_LOG_FATAL << "Failed to configure a engine components.";
    return false;
  }
  if (!gFramework->initialize()) {
    VX_LOG_FATAL << "Failed to the Framework initialize.";
    return false;
  }

  if (std::shared_ptr<Window> window = mainWindow()) {
    EventHandlerManager::get()->dispatch(window, std::make_shared<Startup>());
  }
  return true;
}

bool configureEngineComponents() {
  // Engine settings: defaults, then appconf.json, then userprefs.json.
  ApplicationSettings& settings = ApplicationSettings::getInstance();
  settings.initialize();
  gSettingsLoaded = true;

  // Audio device (silent unless the platform gives an output), then the audio manager.
  if (!AudioSystem::create() || !AudioSystem::getInstance()->selectDevice(settings.audioApi, nullptr)) return false;
  if (!AudioManager::create() || !AudioManager::getInstance()->initialize()) return false;

  // Archive system, with the plain file system as its first archive type.
  if (!ArchiveSystem::create()) return false;
  ArchiveSystem::get()->registerFactory(std::make_unique<FileSystemArchiveFactory>());

  // Frame timer: with vertical sync the present paces the loop.
  if (FrameTimer::create(frameClock(), settings.getFramerate(), settings.isVsyncEnabled()) == nullptr) return false;

  // Framework random generator, seeded from the system's random source.
  if (!Random::createInstance() || !Random::getInstance()->setSeed(0)) return false;

  // 2D physics world: idle until the application initializes it.
  if (!PhysicsWorld2D::createInstance()) return false;

  return true;
}

void runMainLoop() {
  Framework* framework = gFramework.get();
  Application* application = framework ? framework->getApplication() : nullptr;
  if (application == nullptr) return;

  FrameTimer* timer = FrameTimer::get();
  if (timer) {
    timer->reset();
    timer->clearDeltas();
  }

  if (application->pumpMessages()) return;
  for (;;) {
    if (AudioManager* audio = AudioManager::getInstance()) audio->update();
    {
      std::shared_ptr<Window> window = mainWindow();
      if (window) {
        framework->update();
        framework->render(nullptr, nullptr, nullptr);
        if (framework->screenshotRequested_) application->saveScreenshot(nullptr);
      }
    }
    framework->screenshotRequested_ = false;
    if (framework->closeRequested_) {
      framework->closeRequested_ = false;
      application->requestClose();
    }
    if (timer) timer->pace();
    if (application->pumpMessages()) return;
  }
}

void shutdownEngineComponents() {
  if (PhysicsWorld2D* world = PhysicsWorld2D::getInstance()) world->shutdown();
  PhysicsWorld2D::destroyInstance();
  Random::destroyInstance();
  FrameTimer::destroy();
  ArchiveSystem::destroy();
  AudioManager::destroy();
  AudioSystem::destroy();
  if (gSettingsLoaded) {
    ApplicationSettings::getInstance().writeUserPreferences(u"userprefs.json");
    gSettingsLoaded = false;
  }
}

void exitFramework() {
  if (gFramework) gFramework->finalize();
  runExitCallbacks();
  shutdownEngineComponents();
  if (gFramework) {
    if (Application* application = gFramework->getApplication()) application->finalize();
    std::unique_ptr<Application> application = gFramework->takeApplication();
    application.reset();
    std::unique_ptr<Framework> framework = std::move(gFramework);
    framework.reset();
  }
  EventHandlerManager::destroy();
}

int runProcess(int argc, const WString* argv) {
  if (startFramework(argc, argv)) runMainLoop();
  exitFramework();
  return 0;
}

}  // namespace vx
