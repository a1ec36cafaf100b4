/*
 * Runs the program's platform side on SDL: initialize starts the services and registers this
 * object as current application and window sink, pumpMessages carries SDL events through the
 * translator to the window procedure, and finalize undoes the set-up. Messages from the windows
 * themselves enter at sendMessage and go the same way as translated ones. Quit is a state tested
 * between messages, so pumping stops at the first one that posts it.
 */
#include "platform/sdl/sdlapplication.h"

#include <cstring>

#include "platform/sdl/xdisplayloss.h"
#include "vx/platform/clock.h"
#include "vx/platform/os.h"
#include "vx/platform/termination.h"
#include "vx/platform/textinput.h"
#include "vx/platform/windowlist.h"
#include "vx/platform/windowprocedure.h"
#include "vx/store/storeapi.h"
#include "vx/system/datetime.h"
#include "vx/system/frametimer.h"
#include "vx/system/framework.h"
#include "vx/system/logging.h"

namespace vx::sdl {

namespace {

// Not owned. Set by initialize and cleared by finalize or the destructor, if it still names that
// object.
SdlApplication* gCurrent = nullptr;

// Null without a main window, and also when the main window is not an SdlWindow.
SDL_Window* mainSdlWindow() {
  const auto window = std::dynamic_pointer_cast<SdlWindow>(getMainWindow());
  return window ? window->getSdlWindow() : nullptr;
}

}  // namespace

void SdlCursor::setVisible(bool visible) { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }

// queries_ gets the function, not its result, so no main window is needed yet. The members' order
// in the class matters: queries_ comes before translator_ and cursor_ before behaviour_, which are
// built from them.
SdlApplication::SdlApplication() : queries_(mainSdlWindow), translator_(queries_, systemClock()), behaviour_(&cursor_) {}

// Only registrations that still point here are undone; an application that has taken over since
// keeps its own.
SdlApplication::~SdlApplication() {
  if (gCurrent == this) gCurrent = nullptr;
  if (getWindowSink() == this) setWindowSink(nullptr);
}

bool SdlApplication::onEvent(std::shared_ptr<Window> window, std::shared_ptr<Event> event) {
  return behaviour_.onEvent(window, event);
}

bool SdlApplication::initialize() {
  // Log lines go to the file of this run as well.
  Logging::enableLogFile();
  Framework* framework = getFramework();
  if (!createStoreApi(framework ? framework->getApplicationId() : -1)) {
    VX_LOG_ERROR << "Failed to start the store services.";
    return false;
  }

  // A click that activates the window also reaches it; the screen saver and
  // the display's power-down stay off while the program runs.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
  // A termination signal closes the main window (pumpMessages), within a
  // bound; SDL's own handlers would only queue a quit that nothing bounds.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  os::installTerminationHandlers(ExitWatchdogSeconds, ExitCrashed);
  // SDL counts subsystem starts. The flag keeps a second initialize from adding one that finalize,
  // which quits video once, would not take back.
  if (!videoStarted_) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      VX_LOG_ERROR << "Failed to start SDL video: " << SDL_GetError();
      return false;
    }
    videoStarted_ = true;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  // The driver's name is null until video has started, so this can't move above SDL_InitSubSystem.
  if (driver != nullptr && std::strcmp(driver, "x11") == 0) installXDisplayLossHandler();
  setDisplays(&displays_);

  TextInput* textInput = getTextInput();
  // An editor that exists already is kept and only gets this object's clipboard, key state and
  // input method.
  if (textInput == nullptr) textInput = createTextInput();
  textInput->setClipboard(&clipboard_);
  textInput->setKeyState(&translator_);
  textInput->setInputMethod(&inputMethod_);

  gCurrent = this;
  setWindowSink(this);
  return true;
}

void SdlApplication::finalize() {
  destroyTextInput();
  destroyStoreApi();
  // The log of a run that ended normally is not kept.
  os::removeFile(os::toNativePath(Logging::getLogFileName()));

  if (gCurrent == this) gCurrent = nullptr;
  if (getWindowSink() == this) setWindowSink(nullptr);
  // Detached before video ends, since displays_ asks SDL's video subsystem on each query.
  if (getDisplays() == &displays_) setDisplays(nullptr);
  if (videoStarted_) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // This also ends subsystems left running elsewhere, such as the audio that a failed
    // SdlAudioDevice::open keeps.
    SDL_Quit();
    videoStarted_ = false;
  }
  removeXDisplayLossHandler();
  os::removeTerminationHandlers();
}

// quitPosted_ is never reset, so once it is set each later pumpMessages returns true at once.
bool SdlApplication::isQuitPosted() const {
  const WindowList* list = getWindowList();
  return quitPosted_ || (list != nullptr && list->isQuitPosted());
}

bool SdlApplication::dispatch(const std::vector<WindowMessage>& messages) {
  for (const WindowMessage& message : messages) {
    sendMessage(message);
    // Tested after each message: the rest of the batch is dropped once one has posted quit.
    if (isQuitPosted()) return true;
  }
  return false;
}

bool SdlApplication::pumpMessages() {
  if (isQuitPosted()) return true;
  if (const int signal = os::takeTerminationRequest()) {
    VX_LOG_INFO << os::signalName(signal) << " asks the program to end: the main window closes.";
    if (getMainWindow()) {
      // The window procedure runs within this call, so a quit posted by the close shows in the
      // test below. If the window stays open, pumping goes on.
      requestClose();
    } else {
      quitPosted_ = true;
    }
    if (isQuitPosted()) return true;
  }

  std::vector<WindowMessage> messages;
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    messages.clear();
    translator_.translate(event, messages);
    // Asked to quit with no window left to close: quit now.
    if (event.type == SDL_QUIT && messages.empty()) quitPosted_ = true;
    if (isQuitPosted() || dispatch(messages)) return true;
  }
  messages.clear();
  translator_.poll(messages);
  if (dispatch(messages)) return true;

  // Reached only when nothing posted quit; the last pump skips these updates.
  if (const FrameTimer* timer = FrameTimer::get()) behaviour_.updateCursor(timer->getDelta());
  if (TextInput* textInput = getTextInput()) textInput->update();
  if (StoreApi* store = getStoreApi()) store->update();
  return false;
}

void SdlApplication::requestClose() {
  if (const std::shared_ptr<Window> window = getMainWindow()) {
    sendMessage(makeWindowMessage(window->getNativeHandle(), WM_CLOSE));
  }
}

void SdlApplication::saveScreenshot(RenderTarget* backBuffer) { vx::saveScreenshot(backBuffer, DateTime::now()); }

// Runs the window procedure before returning, and may be entered again from within dispatch when a
// handled message makes a window report its own placement. Without a window list the message is
// dropped.
void SdlApplication::sendMessage(const WindowMessage& message) {
  if (WindowList* list = getWindowList()) windowProcedure(*list, message);
}

void SdlApplication::expectPlacement(SDL_Window* window, int x, int y, int width, int height) {
  translator_.expectPlacement(window, x, y, width, height);
}

void SdlApplication::forgetWindow(SDL_Window* window) { translator_.forgetWindow(window); }

std::shared_ptr<Window> SdlApplication::createWindow(const WString& title, int32_t id) {
  return std::make_shared<SdlWindow>(title, id);
}

SdlApplication* SdlApplication::current() { return gCurrent; }

}  // namespace vx::sdl
