// The SDL application's message pump and close request on a real X server,
// without the rest of the program: one SDL window in the window list.
#include <SDL.h>
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/sdl/sdlapplication.h"
#include "platform/sdl/sdlwindow.h"
#include "support/files.h"
#include "support/temp_dir.h"
#include "vx/platform/crashhandler.h"
#include "vx/platform/textinput.h"
#include "vx/platform/windowlist.h"
#include "vx/system/applicationsettings.h"
#include "vx/system/eventhandler.h"
#include "vx/system/eventhandlermanager.h"
#include "vx/system/logging.h"

namespace {

// Returns true for a close event, which marks it as consumed, and false for other events.
class CloseKeeper : public vx::EventHandler {
 public:
  CloseKeeper() : EventHandler(1) {}
  bool onEvent(std::shared_ptr<vx::Window>, std::shared_ptr<vx::Event> event) override {
    return event->type == vx::EventType::Close;
  }
};

class SdlApplicationTest : public ::testing::Test {
 protected:
  // The log name is set before the application is initialized, so the log goes to the test's own
  // folder. The closing pump deals with events left by creating and showing the window, and must
  // not report a quit before the test begins.
  void SetUp() override {
    logPath_ = dir_.path() + "/__temp.log";
    vx::Logging::setLogFileName(dir_.wpath() + u"/__temp.log");
    vx::EventHandlerManager::create();
    app_ = std::make_unique<vx::sdl::SdlApplication>();
    ASSERT_TRUE(app_->initialize());
    ASSERT_TRUE(vx::createWindowList(vx::sdl::SdlApplication::createWindow));
    vx::ApplicationSettings settings;
    settings.title = u"Pump";
    window_ = std::dynamic_pointer_cast<vx::sdl::SdlWindow>(vx::getWindowList()->createWindow(settings, 640, 480));
    ASSERT_NE(window_, nullptr);
    ASSERT_NE(window_->getSdlWindow(), nullptr);
    window_->setFullscreen(vx::Window::PositionNotSet, vx::Window::PositionNotSet, 640, 480, false);
    ASSERT_FALSE(app_->pumpMessages());
  }
  // Takes things down in the reverse of SetUp's order. app_ may already be empty, because a test
  // can finalize and release it itself. The log settings are shared by the whole program, so they
  // are put back for later tests.
  void TearDown() override {
    window_.reset();
    vx::destroyWindowList();
    if (app_) app_->finalize();
    app_.reset();
    vx::EventHandlerManager::destroy();
    vx::Logging::setOutputMode(2);
    vx::Logging::setLogFileName(u"__temp.log");
  }

  // The event names its window by SDL's ID. SDL_PushEvent copies the event into the queue, so a
  // local variable is enough.
  void pushWindowEvent(uint8_t which) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = SDL_GetWindowID(window_->getSdlWindow());
    event.window.event = which;
    SDL_PushEvent(&event);
  }
  static void pushUserEvent() {
    SDL_Event event{};
    event.type = SDL_USEREVENT;
    SDL_PushEvent(&event);
  }
  // With no buffer, SDL_PEEKEVENT only counts the matching events and removes none, so this can be
  // called repeatedly.
  static int queuedUserEvents() {
    SDL_PumpEvents();
    return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_USEREVENT, SDL_USEREVENT);
  }

  orrin::test::TempDir dir_;
  std::string logPath_;
  std::unique_ptr<vx::sdl::SdlApplication> app_;
  std::shared_ptr<vx::sdl::SdlWindow> window_;
};

TEST_F(SdlApplicationTest, InitializeSetsUpTheEditorAndTheLogFile) {
  vx::TextInput* textInput = vx::getTextInput();
  ASSERT_NE(textInput, nullptr);
  // The window's creation handed it to the editor.
  EXPECT_EQ(textInput->getWindow(), window_->getSdlWindow());
  VX_LOG_INFO << "into the file";
  EXPECT_TRUE(std::filesystem::exists(logPath_));
  // Ended here so the effects can be checked; TearDown then finds app_ empty and doesn't finalize
  // it again.
  app_->finalize();
  app_.reset();
  EXPECT_EQ(vx::getTextInput(), nullptr);
  EXPECT_FALSE(std::filesystem::exists(logPath_));
}

TEST_F(SdlApplicationTest, AClosedWindowEndsThePumpAndLaterEventsStayQueued) {
  // The order matters: the close comes first and the user event serves as a marker behind it. A
  // pump that went on after the close would take the marker, and the count below would be 0
  // instead of 1.
  pushWindowEvent(SDL_WINDOWEVENT_CLOSE);
  pushUserEvent();
  EXPECT_TRUE(app_->pumpMessages());
  EXPECT_EQ(vx::getWindowList()->size(), 0u);
  // window_ still owns the object after the list has dropped it, so the test can see that its
  // native window is gone.
  EXPECT_EQ(window_->getNativeHandle(), nullptr);
  EXPECT_EQ(queuedUserEvents(), 1);
  // Quit stays posted.
  EXPECT_TRUE(app_->pumpMessages());
  EXPECT_EQ(queuedUserEvents(), 1);
}

TEST_F(SdlApplicationTest, AConsumedCloseKeepsTheWindow) {
  // Constructing the handler is all it takes to install it, so it must stay alive across the pump
  // call.
  CloseKeeper keeper;
  pushWindowEvent(SDL_WINDOWEVENT_CLOSE);
  EXPECT_FALSE(app_->pumpMessages());
  EXPECT_EQ(vx::getWindowList()->size(), 1u);
  EXPECT_NE(window_->getSdlWindow(), nullptr);
}

// Both window checks come before the pump, which shows that the close doesn't wait for it; the
// pump then only reports the quit.
TEST_F(SdlApplicationTest, RequestCloseClosesTheMainWindowAtOnce) {
  app_->requestClose();
  EXPECT_EQ(vx::getWindowList()->size(), 0u);
  EXPECT_EQ(window_->getNativeHandle(), nullptr);
  EXPECT_TRUE(app_->pumpMessages());
}

TEST_F(SdlApplicationTest, QuitRequestsCloseTheMainWindowOrQuitWithoutOne) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_TRUE(app_->pumpMessages());
  EXPECT_EQ(window_->getNativeHandle(), nullptr);
}

TEST_F(SdlApplicationTest, QuitWithoutAWindowQuits) {
  // The fixture's reference and the list's are both dropped, so the quit event finds no main
  // window to close.
  window_.reset();
  vx::getWindowList()->clear();
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_TRUE(app_->pumpMessages());
}

// A termination signal reaches the pump as a request, which closes the main
// window as its close button or SDL's quit does.
TEST_F(SdlApplicationTest, ATerminationSignalClosesTheMainWindow) {
  // raise returns only after the signal's handler has run, so the request is already waiting when
  // the pump is called. Without a handler, SIGTERM's default action would end the whole test
  // program.
  std::raise(SIGTERM);
  // The exit the signal bounds is not this test's.
  vx::os::stopExitWatchdog();
  EXPECT_TRUE(app_->pumpMessages());
  EXPECT_EQ(window_->getNativeHandle(), nullptr);
  // The log is read while the application is still up, because finalizing it removes the file.
  EXPECT_NE(orrin::test::readText(logPath_).find("] SIGTERM asks the program to end: the main window closes.\n"),
            std::string::npos);
}

}  // namespace
