#include "vx/system/framework.h"

#include <array>
#include <string>
#include <string_view>

#include "vx/archive/archivesystem.h"
#include "vx/archive/filesystemarchive.h"
#include "vx/audio/audiomanager.h"
#include "vx/audio/audiosystem.h"
#include "vx/graphics/depthbuffer.h"
#include "vx/graphics/graphicscontext.h"
#include "vx/graphics/graphicsdevice.h"
#include "vx/graphics/resourcefactory.h"
#include "vx/graphics/graphicssystem.h"
#include "vx/graphics/rendertarget.h"
#include "vx/graphics/swapchain.h"
#include "vx/gui/imguihandler.h"
#include "vx/input/inputglobals.h"
#include "vx/physics2d/physicsworld2d.h"
#include "vx/platform/application.h"
#include "vx/platform/backends.h"
#include "vx/platform/clock.h"
#include "vx/platform/crashhandler.h"
#include "vx/platform/pagememory.h"
#include "vx/platform/sysinfo.h"
#include "vx/platform/textinput.h"
#include "vx/platform/window.h"
#include "vx/platform/windowlist.h"
#include "vx/rendering/renderer.h"
#include "vx/rendering/resourcemanager.h"
#include "vx/rendering/textureatlas.h"
#include "vx/store/achievementsystem.h"
#include "vx/system/applicationsettings.h"
#include "vx/system/event.h"
#include "vx/system/eventhandlermanager.h"
#include "vx/system/frametimer.h"
#include "vx/system/logging.h"
#include "vx/system/processend.h"
#include "vx/system/random.h"
#include "vx/text/encoding.h"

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
// While they are loaded, the user preferences are written also when the
// process ends at once (vx::endProcessNow); the token of that last write.
int gPreferencesLastWrite = 0;

void setSettingsLoaded(bool loaded) {
  gSettingsLoaded = loaded;
  if (loaded && gPreferencesLastWrite == 0) {
    gPreferencesLastWrite = addLastWrite([](std::chrono::steady_clock::time_point) {
      static_cast<void>(ApplicationSettings::getInstance().saveUserPreferences());
    });
  } else if (!loaded && gPreferencesLastWrite != 0) {
    removeLastWrite(gPreferencesLastWrite);
    gPreferencesLastWrite = 0;
  }
}

std::shared_ptr<Window> mainWindow() {
  const auto& provider = backends().mainWindow;
  return provider ? provider() : nullptr;
}

// The native handle of the main window, null without one.
NativeWindowHandle mainWindowHandle() {
  const std::shared_ptr<Window> window = mainWindow();
  return window ? window->getNativeHandle() : nullptr;
}

// The renderer draws into the main window's back buffer and depth buffer.
bool mainWindowTargets(std::shared_ptr<RenderTarget>& backBuffer, DepthBuffer*& depthBuffer) {
  const std::shared_ptr<Window> window = mainWindow();
  const std::shared_ptr<SwapChain> swapChain = window ? window->getSwapChain() : nullptr;
  if (!swapChain) return false;
  backBuffer = swapChain->getBackBuffer();
  depthBuffer = window->getDepthBuffer().get();
  return backBuffer != nullptr;
}

Clock& frameClock() {
  Clock* clock = backends().clock;
  return clock ? *clock : systemClock();
}

// Logs which configure step failed and why; always false.
bool stepFailed(std::string_view step, std::string_view why) {
  VX_LOG_ERROR << "Start-up step \"" << step << "\" failed: " << why;
  return false;
}

std::string graphicsFailure(int code, const ApplicationSettings& settings) {
  switch (code) {
    case GraphicsSystem::UnsupportedKind:
      return "the graphics API \"" + wideToUtf8(settings.graphicsApi) +
             "\" is neither \"Auto\" nor \"D3D11\" (appconf.json, graphics \"api\").";
    case GraphicsSystem::DeviceFailed:
      return "the graphics device did not start (its reason is logged above).";
    case GraphicsSystem::NotCreated:
      return "no graphics device or graphics context could be made.";
    default:
      return "the graphics context failed with code " + std::to_string(code) + ".";
  }
}

bool gStartFailed = false;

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

  gStartFailed = true;
  Application* application = gFramework->getApplication();
  if (application == nullptr || !application->initialize()) {
    if (application == nullptr) VX_LOG_ERROR << "There is no platform application to start.";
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
  gStartFailed = false;

  if (std::shared_ptr<Window> window = mainWindow()) {
    EventHandlerManager::get()->dispatch(window, std::make_shared<Startup>());
  }
  return true;
}

bool configureEngineComponents() {
  // Engine settings: defaults, then appconf.json, then userprefs.json. A
  // refused title leaves nothing worth writing back.
  ApplicationSettings& settings = ApplicationSettings::getInstance();
  setSettingsLoaded(settings.initialize());
  if (!gSettingsLoaded) return stepFailed("settings", "appconf.json's title was refused (the reason is logged above).");

  // Graphics system: its device makes every window's swap chain. Runs without
  // a device back end (tests of the spine alone) have no graphics.
  if (!GraphicsSystem::createInstance()) return stepFailed("graphics system", "out of memory.");
  if (backends().createGraphicsDevice) {
    GraphicsSystem* graphics = GraphicsSystem::getInstance();
    if (const int result = graphics->initialize(settings.graphicsApi); result != GraphicsSystem::Success) {
      return stepFailed("graphics system", graphicsFailure(result, settings));
    }
  }

  // Window list, then the main window at a display size.
  if (!createWindowList(backends().createWindow)) return stepFailed("window list", "out of memory.");
  {
    const std::shared_ptr<Window> existing = getMainWindow();
    const ApplicationSettings::Size wanted = settings.getWindowSize(existing && existing->isFullscreen());
    const DisplaySize size = chooseDisplaySize(wanted.width, wanted.height);
    if (!getWindowList()->createWindow(settings, size.width, size.height)) {
      return stepFailed("main window", "the platform made no window.");
    }
  }

  // Audio device (silent unless the platform gives an output), then the audio manager.
  if (!AudioSystem::create() || !AudioSystem::getInstance()->selectDevice(settings.audioApi, mainWindowHandle())) {
    return stepFailed("audio device", "no audio device could be selected for \"" + wideToUtf8(settings.audioApi) +
                                          "\" (appconf.json, audio \"api\").");
  }
  if (!AudioManager::create() || !AudioManager::getInstance()->initialize()) {
    return stepFailed("audio manager", "out of memory.");
  }

  // Input devices, bound to the main window.
  if (!createInputGlobals() || !selectInputDeviceManager(settings.inputApi, mainWindowHandle())) {
    return stepFailed("input", "the input API \"" + wideToUtf8(settings.inputApi) +
                                   "\" is not \"Auto\", \"XInput\" or \"DInput\" (appconf.json, input \"api\").");
  }

  // Archive system, with the plain file system as its first archive type.
  if (!ArchiveSystem::create()) return stepFailed("archive system", "out of memory.");
  ArchiveSystem::get()->registerFactory(std::make_unique<FileSystemArchiveFactory>());

  // Renderer, with the buffer sizes of the settings. Runs without a graphics
  // device have none.
  if (GraphicsSystem::getInstance()->getGraphicsDevice() != nullptr) {
    Renderer* renderer = Renderer::createInstance();
    if (renderer == nullptr) return stepFailed("renderer", "out of memory.");
    renderer->setMainWindowLookup(mainWindowTargets);
    if (!renderer->initialize(settings)) {
      return stepFailed("renderer", "its buffers could not be made (appconf.json, renderer: transientCommandBufferSize " +
                                        std::to_string(settings.transientCommandBufferSize) +
                                        ", dynamicVertexBufferSize " + std::to_string(settings.dynamicVertexBufferSize) +
                                        ", dynamicIndexBufferSize " + std::to_string(settings.dynamicIndexBufferSize) +
                                        " bytes).");
    }
  }

  // Achievement system over the store services.
  if (!createAchievementSystem() || !getAchievementSystem()->initialize()) {
    return stepFailed("achievement system", "it did not start over the store services.");
  }

  // Debug UI over the main window; it needs a graphics device for its font texture.
  if (GraphicsSystem::getInstance()->getGraphicsDevice() != nullptr) {
    if (!ImGuiHandler::createInstance()) return stepFailed("debug UI", "out of memory.");
    ImGuiHandler* debugUi = ImGuiHandler::getInstance();
    if (TextInput* textInput = getTextInput()) debugUi->setInputMethod(textInput->getInputMethod());
    if (!debugUi->initialize(mainWindowHandle())) return stepFailed("debug UI", "its font texture could not be made.");
  }

  // Frame timer: with vertical sync the present paces the loop.
  if (FrameTimer::create(frameClock(), settings.getFramerate(), settings.isVsyncEnabled()) == nullptr) {
    return stepFailed("frame timer", "out of memory.");
  }

  // Framework random generator, seeded from the system's random source.
  if (!Random::createInstance() || !Random::getInstance()->setSeed(0)) {
    return stepFailed("random generator", "the system's random source gave no seed.");
  }

  // 2D physics world: idle until the application initializes it.
  if (!PhysicsWorld2D::createInstance()) return stepFailed("2D physics world", "out of memory.");

  // Texture-atlas registry.
  if (!TextureAtlas::createInstance()) return stepFailed("texture atlases", "out of memory.");

  // Resource manager and its loader thread.
  if (!ResourceManager::createInstance() || !ResourceManager::getInstance()->initialize(settings.maxResourceCount)) {
    return stepFailed("resource manager", "it did not start for " + std::to_string(settings.maxResourceCount) +
                                              " resources (appconf.json, system \"maxResourceCount\").");
  }

  // Textures are made by the graphics device's factory.
  if (GraphicsDevice* device = GraphicsSystem::getInstance()->getGraphicsDevice()) {
    ResourceManager::getInstance()->registerFactory(device->createTextureFactory());
  }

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
  const ApplicationSettings& settings = ApplicationSettings::getInstance();
  const int syncInterval = presentInterval(settings.getFramerate(), settings.isVsyncEnabled());
  GraphicsSystem* graphics = GraphicsSystem::getInstance();
  GraphicsContext* context =
      graphics && graphics->getGraphicsContextCount() > 0 ? graphics->getGraphicsContext(0) : nullptr;
  Renderer* renderer = Renderer::getInstance();
  ImGuiHandler* debugUi = ImGuiHandler::getInstance();

  if (application->pumpMessages()) return;
  bool firstFrame = true;
  for (;;) {
    updateInput();
    if (AudioManager* audio = AudioManager::getInstance()) audio->update();
    {
      std::shared_ptr<Window> window = mainWindow();
      if (window) {
        const std::shared_ptr<SwapChain> swapChain = window->getSwapChain();
        if (debugUi) {
          const std::shared_ptr<RenderTarget> backBuffer = swapChain ? swapChain->getBackBuffer() : nullptr;
          const WindowSize size = window->getClientSize();
          debugUi->newFrame(size.width, size.height, backBuffer.get(), window->getDepthBuffer().get());
        }
        framework->update();
        if (context) {
          context->clearState();
          context->beginFrame();
        }
        {
          std::shared_ptr<RenderTarget> backBuffer = swapChain ? swapChain->getBackBuffer() : nullptr;
          framework->render(context, backBuffer.get(), window->getDepthBuffer().get());
        }
        if (debugUi) debugUi->render();
        if (renderer) renderer->flush();
        if (context) {
          context->endFrame();
          if (framework->frameUnshown_) {
            context->endUnshownFrame();
          } else if (swapChain) {
            context->present(swapChain.get(), syncInterval);
          }
        }
        if (framework->screenshotRequested_) {
          const std::shared_ptr<RenderTarget> backBuffer = swapChain ? swapChain->getBackBuffer() : nullptr;
          application->saveScreenshot(backBuffer.get());
        }
      }
    }
    // The start is over once its first frame is shown: the heap reserved
    // for it gives memory back again, what the start freed at once.
    if (firstFrame) {
      endHeapReserve();
      returnFreeHeap();
      firstFrame = false;
    }
    framework->screenshotRequested_ = false;
    framework->frameUnshown_ = false;
    if (framework->closeRequested_) {
      framework->closeRequested_ = false;
      application->requestClose();
    }
    if (timer) timer->pace();
    if (application->pumpMessages()) return;
  }
}

void shutdownEngineComponents() {
  // The loader thread is stopped and joined by the manager's finalize.
  if (ResourceManager* resources = ResourceManager::getInstance()) resources->finalize();
  ResourceManager::destroyInstance();
  TextureAtlas::destroyInstance();
  if (PhysicsWorld2D* world = PhysicsWorld2D::getInstance()) world->shutdown();
  PhysicsWorld2D::destroyInstance();
  Random::destroyInstance();
  FrameTimer::destroy();
  ImGuiHandler::destroyInstance();
  destroyAchievementSystem();
  if (Renderer* renderer = Renderer::getInstance()) renderer->finalize();
  Renderer::destroyInstance();
  ArchiveSystem::destroy();
  destroyInputGlobals();
  AudioManager::destroy();
  AudioSystem::destroy();
  destroyWindowList();
  GraphicsSystem::destroyInstance();
  if (gSettingsLoaded) {
    ApplicationSettings::getInstance().writeUserPreferences(u"userprefs.json");
    setSettingsLoaded(false);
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
  // The start-up's allocations, small and large, land in a heap reserved in
  // large pages, until the first frame has been shown.
  static_cast<void>(reserveHeap(StartHeapBytes));
  // A fault in start-up or the loop writes a crash report and still ends in
  // the exit sequence; one during the exit sequence ends the process.
  os::CrashHandlerScope crashHandlers;
  const int reportsBefore = os::crashReportCount();
  auto startAndRun = [argc, argv] {
    if (startFramework(argc, argv)) runMainLoop();
  };
  const bool faulted = !os::runGuarded(startAndRun);
  if (faulted) {
    // Whatever the fault interrupted may never finish (a lock held by an
    // abandoned frame): the preferences go first, and the rest of the exit
    // sequence only gets a few seconds.
    os::startExitWatchdog(ExitWatchdogSeconds, ExitCrashed);
    if (gSettingsLoaded) ApplicationSettings::getInstance().saveUserPreferences();
  }
  exitFramework();
  // After a fault the watchdog stays armed until the process ends: the
  // libraries' own exit code (the GL dispatcher's, say) may wait for ever on a
  // lock that the abandoned frame held.
  if (!faulted) os::stopExitWatchdog();
  if (faulted || (!gStartFailed && os::crashReportCount() != reportsBefore)) return ExitCrashed;
  return gStartFailed ? ExitStartFailed : ExitClean;
}

}  // namespace vx
