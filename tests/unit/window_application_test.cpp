// The application's built-in window behaviour, run through the real start-up
// with headless windows, the null graphics device and one fake 1920x1080
// display: the saved geometry at start, the shortcut keys, the cursor, the
// size and move reports, and screenshots.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/null/fakedisplays.h"
#include "platform/null/headlesswindow.h"
#include "platform/null/nullgraphicsdevice.h"
#include "platform/null/recordingcursor.h"
#include "support/files.h"
#include "support/run_folder.h"
#include "support/temp_dir.h"
#include "vx/graphics/graphicssystem.h"
#include "vx/graphics/swapchain.h"
#include "vx/input/keycodes.h"
#include "vx/platform/application.h"
#include "vx/platform/applicationbehaviour.h"
#include "vx/platform/backends.h"
#include "vx/platform/windowlist.h"
#include "vx/platform/windowprocedure.h"
#include "vx/system/applicationsettings.h"
#include "vx/system/eventhandlermanager.h"
#include "vx/system/framework.h"
#include "vx/system/logging.h"
#include "vx/text/encoding.h"

namespace {

using orrin::test::writeTextMakingFolders;

using vx::MonitorRect;
using vx::WindowPoint;
using vx::WindowSize;
using Settings = vx::ApplicationSettings;

constexpr int32_t KeypadEnter = 23;

// A platform application that is nothing but the shared behaviour.
class BehaviourApplication : public vx::Application {
 public:
  // The cursor is passed on as a plain pointer and not owned, so it has to outlive the
  // application; here it is a member of the fixture.
  explicit BehaviourApplication(vx::Cursor* cursor) : behaviour(cursor) {}
  // The behaviour's answer is returned unchanged, so the result of a dispatch in the tests tells
  // whether the behaviour handled the event.
  bool onEvent(std::shared_ptr<vx::Window> window, std::shared_ptr<vx::Event> event) override {
    return behaviour.onEvent(window, event);
  }
  bool initialize() override { return true; }
  void finalize() override {}
  // There is no platform queue to empty, as the tests deliver their events themselves.
  bool pumpMessages() override { return true; }
  void requestClose() override {}
  void saveScreenshot(vx::RenderTarget*) override {}

  // Public, so that the cursor test can advance the idle countdown directly.
  vx::ApplicationBehaviour behaviour;
};

class ApplicationBehaviourTest : public ::testing::Test {
 protected:
  void SetUp() override {
    runFolder_.enter(dir_.path());
    // The title given here is also the name of the folder under "My Games" where start() puts the
    // preferences. Change one without the other and the saved geometry is not found.
    writeTextMakingFolders(dir_.path() + "/run/appconf.json", R"({"system": {"title": "Behaviour"},
        "graphics": {"api": "Auto", "normalModeWidth": 1280, "normalModeHeight": 720, "boostModeWidth": 1920,
                     "boostModeHeight": 1080, "enableVsync": true, "framerate": 60}})");
    // Keeps the log inside the temporary folder, away from the working directory.
    vx::Logging::setLogFileName(dir_.wpath() + u"/__temp.log");

    displays_.list() = {{{0, 0, 1920, 1080}, {{1280, 720, 60}, {1920, 1080, 60}}, true}};
    // The global keeps a pointer to a fixture member, so TearDown has to clear it before the
    // fixture is gone.
    vx::setDisplays(&displays_);
    // Starts from empty factories, so that none set by an earlier test stays in use.
    vx::backends() = vx::Backends{};
    vx::backends().createFramework = [] { return std::make_unique<vx::Framework>(-1); };
    // The factories capture the fixture, which is one reason why TearDown empties the backends
    // again.
    vx::backends().createApplication = [this] {
      auto app = std::make_unique<BehaviourApplication>(&cursor_);
      // The raw pointer is taken before ownership leaves with the return. It is only for looking
      // in and is valid only while the framework keeps the application.
      app_ = app.get();
      return app;
    };
    vx::backends().createWindow = [](const vx::WString& title, int32_t id) {
      return std::make_shared<vx::null::HeadlessWindow>(title, id);
    };
    // The device is kept like the application: owned by the caller of the factory, with a raw
    // pointer here for reading its call log.
    vx::backends().createGraphicsDevice = [this] {
      auto device = std::make_unique<vx::null::NullGraphicsDevice>();
      device_ = device.get();
      return device;
    };
  }
  // The fixture's share of the window goes first, so that the shutdown can release the last one.
  // The framework ends while displays and backends are still in place, and only then are they
  // cleared. Some tests have already called exitFramework themselves, so this call must also work
  // when nothing is running.
  void TearDown() override {
    window_.reset();
    vx::exitFramework();
    vx::setDisplays(nullptr);
    vx::backends() = vx::Backends{};
    runFolder_.restore();
    vx::Logging::setOutputMode(2);
    // The log settings belong to the whole process; without this, later tests would go on logging
    // into this test's temporary folder.
    vx::Logging::setLogFileName(u"__temp.log");
  }

  // Starts the framework with these user preferences (JSON members).
  void start(const std::string& preferences = "") {
    // Callers pass bare members such as "fullscreen": true; the braces are added here. The file
    // must exist before startFramework, as the geometry is restored during start-up.
    writeTextMakingFolders(dir_.path() + "/data/My Games/Behaviour/userprefs.json", "{" + preferences + "}");
    const vx::WString args[] = {u"orrin"};
    ASSERT_TRUE(vx::startFramework(1, args));
    // The main window comes from the factory above, so the cast succeeds. The pointer kept here is
    // a share in the window, which a test has to drop before it ends the framework.
    window_ = std::dynamic_pointer_cast<vx::null::HeadlessWindow>(vx::getMainWindow());
    ASSERT_NE(window_, nullptr);
  }

  // Takes the same route as a real event, through the handler manager, instead of calling the
  // behaviour directly. True means that a shortcut consumed the key.
  bool key(int32_t code, bool altDown = false) {
    return vx::EventHandlerManager::get()->dispatch(window_, std::make_shared<vx::KeyDown>(code, altDown));
  }
  bool send(std::shared_ptr<vx::Event> event) { return vx::EventHandlerManager::get()->dispatch(window_, event); }

  static Settings& settings() { return Settings::getInstance(); }


  // Members are destroyed in reverse order, so the temporary folder goes last, after everything
  // that may still use it.
  orrin::test::TempDir dir_;
  orrin::test::RunFolder runFolder_;
  vx::null::FakeDisplays displays_;
  vx::null::RecordingCursor cursor_;
  vx::null::NullGraphicsDevice* device_ = nullptr;
  BehaviourApplication* app_ = nullptr;
  std::shared_ptr<vx::null::HeadlessWindow> window_;
};

// geometry is the rectangle the window covers now, while windowed and position are what it goes
// back to from full screen. The two differ only when fullscreen is true.
struct StartupCase {
  const char* name;
  std::string preferences;
  MonitorRect geometry;
  bool fullscreen;
  WindowSize windowed;
  WindowPoint position;
};

TEST_F(ApplicationBehaviourTest, StartupRestoresTheSavedGeometry) {
  // Without a saved position the window is centred on the display: (1920 - 1280) / 2 = 320 and
  // (1080 - 720) / 2 = 180. The last case centres its windowed size too, (1920 - 1000) / 2 = 460
  // and (1080 - 600) / 2 = 240, although the window itself covers the monitor.
  const StartupCase cases[] = {
      {"defaults: centred at the windowed size", "", {320, 180, 1280, 720}, false, {1280, 720}, {320, 180}},
      {"saved position and size", R"("windowPosition": [100, 50], "windowedSize": [1000, 600])",
       {100, 50, 1000, 600}, false, {1000, 600}, {100, 50}},
      {"full screen keeps the windowed size for later", R"("windowedSize": [1000, 600], "fullscreen": true)",
       {0, 0, 1920, 1080}, true, {1000, 600}, {460, 240}},
  };
  for (const StartupCase& c : cases) {
    SCOPED_TRACE(c.name);
    start(c.preferences);
    EXPECT_TRUE(window_->isShown());
    EXPECT_EQ(window_->getGeometry(), c.geometry);
    EXPECT_EQ(window_->isFullscreen(), c.fullscreen);
    EXPECT_EQ(window_->isCoveringMonitor(), c.fullscreen);
    EXPECT_EQ(window_->getClientSize(), (WindowSize{c.geometry.width, c.geometry.height}));
    EXPECT_EQ(window_->getWindowedSize(), c.windowed);
    EXPECT_EQ(window_->getPosition(), c.position);
    // Preferences are read at start-up, so each case needs a start of its own, and the window's
    // share is dropped before the framework ends.
    window_.reset();
    vx::exitFramework();
  }
}

TEST_F(ApplicationBehaviourTest, TheMainWindowIsMadeAtTheChosenDisplaySize) {
  start();
  // 1280x720 is among the display's sizes; the graphics resources follow the window.
  const std::vector<std::string> log = device_->getCallLog();
  EXPECT_NE(std::find(log.begin(), log.end(), "createSwapChain 1280x720 -> 1280x720 ok"), log.end());
  EXPECT_NE(window_->getSwapChain(), nullptr);
  EXPECT_NE(window_->getDepthBuffer(), nullptr);
}

TEST_F(ApplicationBehaviourTest, WithoutALargeEnoughModeTheMainWindowTakesTheFallbackSize) {
  // 1024 is narrower than the normal width of 1280, so no mode of the display is large enough. The
  // list must change before start(), which chooses the size.
  displays_.list()[0].modes = {{1024, 768, 60}};
  start();
  const std::vector<std::string> log = device_->getCallLog();
  // Only the requested size is compared; the space at the end of the prefix keeps a longer number
  // from matching.
  EXPECT_NE(std::find_if(log.begin(), log.end(),
                         [](const std::string& line) { return line.rfind("createSwapChain 1920x1080 ", 0) == 0; }),
            log.end());
}

TEST_F(ApplicationBehaviourTest, ShutdownReleasesTheWindowsAndThenTheGraphicsSystem) {
  start();
  // A weak pointer watches the window without keeping it alive, so it can show that the shutdown
  // released the last share.
  const std::weak_ptr<vx::Window> window = window_;
  window_.reset();
  vx::exitFramework();
  EXPECT_TRUE(window.expired());
  EXPECT_EQ(vx::getWindowList(), nullptr);
  EXPECT_EQ(vx::GraphicsSystem::getInstance(), nullptr);
}

TEST_F(ApplicationBehaviourTest, WindowedSizeResetKeyRestoresTheNormalSizeAtTheSamePlace) {
  start(R"("windowPosition": [100, 50], "windowedSize": [1000, 600])");
  EXPECT_TRUE(key(vx::KeyF1));
  // Only the size changes; the corner stays at (100, 50) and the window is not centred again.
  EXPECT_EQ(window_->getGeometry(), (MonitorRect{100, 50, 1280, 720}));
  EXPECT_EQ(settings().getWindowSize(false), (Settings::Size{1280, 720}));
  EXPECT_EQ(window_->getWindowedSize(), (WindowSize{1280, 720}));
}

TEST_F(ApplicationBehaviourTest, PositionResetKeyCentresAndStoresThePosition) {
  start(R"("windowPosition": [100, 50], "windowedSize": [1000, 600])");
  EXPECT_TRUE(key(vx::KeyF2));
  // Centring uses the current size, 1000x600, and leaves it as it is.
  EXPECT_EQ(window_->getGeometry(), (MonitorRect{460, 240, 1000, 600}));
  EXPECT_EQ(settings().getWindowPosition(), (Settings::Point{460, 240}));
}

TEST_F(ApplicationBehaviourTest, ResetKeysPassThroughInFullScreen) {
  start(R"("windowPosition": [100, 50], "windowedSize": [1000, 600], "fullscreen": true)");
  for (int32_t code : {vx::KeyF1, vx::KeyF2}) {
    SCOPED_TRACE(code);
    // False lets the key go on to others. The saved position and size must stay as they are too,
    // since leaving full screen goes back to them.
    EXPECT_FALSE(key(code));
    EXPECT_EQ(window_->getGeometry(), (MonitorRect{0, 0, 1920, 1080}));
    EXPECT_EQ(settings().getWindowPosition(), (Settings::Point{100, 50}));
    EXPECT_EQ(settings().getWindowSize(false), (Settings::Size{1000, 600}));
  }
}

TEST_F(ApplicationBehaviourTest, AltReturnTogglesFullScreenBothWaysAndRemembersIt) {
  start(R"("windowPosition": [100, 50], "windowedSize": [1000, 600])");
  // Covering the monitor resizes the window to 1920x1080. That size must not replace the
  // remembered 1000x600, or the second press would have nothing to go back to.
  EXPECT_TRUE(key(vx::KeyReturn, true));
  EXPECT_TRUE(window_->isFullscreen());
  EXPECT_EQ(window_->getGeometry(), (MonitorRect{0, 0, 1920, 1080}));
  EXPECT_EQ(window_->getClientSize(), (WindowSize{1920, 1080}));
  EXPECT_TRUE(settings().isFullscreen());

  // Back to the size and place from before, not the normal size.
  EXPECT_TRUE(key(vx::KeyReturn, true));
  EXPECT_FALSE(window_->isFullscreen());
  EXPECT_EQ(window_->getGeometry(), (MonitorRect{100, 50, 1000, 600}));
  EXPECT_FALSE(settings().isFullscreen());
}

TEST_F(ApplicationBehaviourTest, KeysThatRunNoShortcut) {
  start(R"("windowPosition": [100, 50], "windowedSize": [1000, 600])");
  // With the screenshot key unset, an event that carries KeyNone equals the setting, and still
  // must not ask for a screenshot.
  settings().setScreenShotKey(vx::KeyNone);
  const struct {
    const char* name;
    int32_t code;
    bool alt;
  } cases[] = {
      {"no key", vx::KeyNone, false},
      {"Return without Alt", vx::KeyReturn, false},
      {"Alt with the keypad's Enter", KeypadEnter, true},
      {"another key", vx::KeyA, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(key(c.code, c.alt));
    EXPECT_FALSE(window_->isFullscreen());
    EXPECT_EQ(window_->getGeometry(), (MonitorRect{100, 50, 1000, 600}));
    EXPECT_FALSE(vx::getFramework()->isScreenshotRequested());
  }
}

TEST_F(ApplicationBehaviourTest, ScreenshotKeyComesFirstAndWorksInFullScreen) {
  start(R"("windowPosition": [100, 50], "windowedSize": [1000, 600])");
  // F1 now has two meanings, screenshot and size reset. The screenshot key is compared first and
  // ends the handling, so the reset does not run.
  settings().setScreenShotKey(vx::KeyF1);
  EXPECT_TRUE(key(vx::KeyF1));
  // The key only leaves a request with the framework; no image is written at this point.
  EXPECT_TRUE(vx::getFramework()->isScreenshotRequested());
  // F1 no longer resets the size.
  EXPECT_EQ(window_->getGeometry(), (MonitorRect{100, 50, 1000, 600}));
}

TEST_F(ApplicationBehaviourTest, ScreenshotKeyInFullScreen) {
  start(R"("fullscreen": true)");
  settings().setScreenShotKey(vx::KeyF12);
  // Unlike the reset keys, this one is handled in full screen as well.
  EXPECT_TRUE(key(vx::KeyF12));
  EXPECT_TRUE(vx::getFramework()->isScreenshotRequested());
}

TEST_F(ApplicationBehaviourTest, ResizesFollowTheClientAreaAndKeepTheWindowedSizeInFullScreen) {
  start(R"("windowPosition": [100, 50], "windowedSize": [1000, 600])");
  // Drops the entries from start-up, so that the resize found below comes from the user's change.
  device_->clearCallLog();
  window_->userPlace(MonitorRect{100, 50, 1100, 650});
  EXPECT_EQ(window_->getClientSize(), (WindowSize{1100, 650}));
  EXPECT_EQ(window_->getWindowedSize(), (WindowSize{1100, 650}));
  const std::vector<std::string> log = device_->getCallLog();
  EXPECT_NE(std::find(log.begin(), log.end(), "resize 1100x650 ok"), log.end());

  // The switch to full screen is a resize as well, but the windowed size keeps the user's
  // 1100x650.
  ASSERT_TRUE(key(vx::KeyReturn, true));
  EXPECT_EQ(window_->getClientSize(), (WindowSize{1920, 1080}));
  EXPECT_EQ(window_->getWindowedSize(), (WindowSize{1100, 650}));
}

TEST_F(ApplicationBehaviourTest, TheEndOfAMoveOrResizeIsRemembered) {
  start(R"("windowPosition": [100, 50], "windowedSize": [1000, 600])");
  window_->userPlace(MonitorRect{300, 200, 900, 500});
  vx::WindowList* list = vx::getWindowList();
  // The message goes in by the native handle, as the platform would deliver it. The answer is
  // Default although the geometry has been stored, so the platform's own handling still follows.
  EXPECT_EQ(vx::windowProcedure(*list, vx::makeWindowMessage(window_->getNativeHandle(), vx::WM_EXITSIZEMOVE)),
            vx::MessageResult::Default);
  EXPECT_EQ(window_->getPosition(), (WindowPoint{300, 200}));
  EXPECT_EQ(settings().getWindowPosition(), (Settings::Point{300, 200}));
  EXPECT_EQ(settings().getWindowSize(false), (Settings::Size{900, 500}));
}

TEST_F(ApplicationBehaviourTest, PowerSaveIsRefusedAndCloseIsLeftToTheDefault) {
  start();
  // True consumes the event, and that is the refusal. Close and Activate return false and stay
  // with the default handling.
  EXPECT_TRUE(send(std::make_shared<vx::PowerSave>()));
  EXPECT_FALSE(send(std::make_shared<vx::Close>()));
  EXPECT_FALSE(send(std::make_shared<vx::Activate>(true)));
}

TEST_F(ApplicationBehaviourTest, TheCursorHidesAfterThreeIdleSecondsAndShowsOnceOnTheNextMove) {
  start();
  vx::ApplicationBehaviour& behaviour = app_->behaviour;
  const auto move = [&] { return send(std::make_shared<vx::MouseMove>(false, false, 10, 10)); };

  behaviour.updateCursor(2.0f);
  EXPECT_TRUE(cursor_.changes().empty());
  EXPECT_TRUE(move());  // restarts the countdown
  // Without the move in between, 2 + 2 seconds would have passed the limit of three. The move set
  // the countdown back to 3, so 1 second is left here, and the 1.5 that follow use it up. The
  // timer stops at 0 and does not go negative.
  behaviour.updateCursor(2.0f);
  EXPECT_TRUE(cursor_.changes().empty());
  behaviour.updateCursor(1.5f);
  EXPECT_EQ(cursor_.changes(), (std::vector<bool>{false}));
  EXPECT_EQ(behaviour.getCursorHideTimer(), 0.0f);
  // Further idle time must not hide the cursor again: each hide lowers the display counter, and
  // the single show on the next move could not make up for two.
  behaviour.updateCursor(5.0f);
  EXPECT_EQ(cursor_.changes(), (std::vector<bool>{false}));

  EXPECT_TRUE(move());
  EXPECT_TRUE(move());
  EXPECT_EQ(cursor_.changes(), (std::vector<bool>{false, true}));
  // One hide and one show balance to 0. If the second move had shown the cursor again, the counter
  // would stand at 1 and a later hide would leave the cursor visible.
  EXPECT_EQ(cursor_.getDisplayCounter(), 0);
  EXPECT_EQ(behaviour.getCursorHideTimer(), vx::ApplicationBehaviour::CursorHideSeconds);
}

// The cursor is visible while its counter is 0 or more, and showCursor returns the new count. Of
// the calls below only 0 to -1 and -1 to 0 cross that border and are recorded; -1 to -2, -2 to -1
// and 0 to 1 change the count alone.
TEST(CursorCounter, OnlyCrossingsReachThePlatform) {
  vx::null::RecordingCursor cursor;
  EXPECT_EQ(cursor.showCursor(false), -1);
  EXPECT_EQ(cursor.showCursor(false), -2);
  EXPECT_EQ(cursor.showCursor(true), -1);
  EXPECT_FALSE(cursor.isVisible());
  EXPECT_EQ(cursor.showCursor(true), 0);
  EXPECT_EQ(cursor.showCursor(true), 1);
  EXPECT_EQ(cursor.changes(), (std::vector<bool>{false, true}));
}

TEST(ScreenshotNames, TimeAndFolder) {
  // Fields are padded with zeros, so names sort by time. The 999 milliseconds are dropped without
  // rounding up, so two shots within one second get the same name.
  EXPECT_EQ(vx::screenshotFileName(vx::DateTime(2024, 3, 5, 7, 8, 9, 999)), u"2024-03-05_070809.png");
  EXPECT_EQ(vx::screenshotFileName(vx::DateTime(9999, 12, 31, 23, 59, 59, 0)), u"9999-12-31_235959.png");
  // A separator is added only when the folder does not already end with one.
  EXPECT_EQ(vx::screenshotPath(u"./screenshot", u"a.png"), u"./screenshot/a.png");
  EXPECT_EQ(vx::screenshotPath(u"shots/", u"a.png"), u"shots/a.png");
  EXPECT_EQ(vx::screenshotPath(u"", u"a.png"), u"a.png");
}

TEST_F(ApplicationBehaviourTest, ScreenshotsCreateTheirFolderLevelByLevel) {
  start();
  const std::string folder = dir_.path() + "/shots/2024";
  // Neither level may exist beforehand, or the test would not show that both are made.
  ASSERT_FALSE(std::filesystem::exists(dir_.path() + "/shots"));
  settings().setScreenShotDir(vx::utf8ToWide(folder));
  const vx::DateTime time(2024, 3, 5, 7, 8, 9, 0);

  // No image: the folder is still made, nothing is written.
  device_->clearCallLog();
  vx::saveScreenshot(nullptr, time);
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  // An empty log shows that without an image the device is not asked for anything.
  EXPECT_TRUE(device_->getCallLog().empty());

  // Holds a share in the back buffer for the length of the call, which takes only a raw pointer.
  const std::shared_ptr<vx::RenderTarget> backBuffer = window_->getSwapChain()->getBackBuffer();
  vx::saveScreenshot(backBuffer.get(), time);
  const std::string file = folder + "/2024-03-05_070809.png";
  ASSERT_TRUE(std::filesystem::is_regular_file(file));
  std::ifstream in(file, std::ios::binary);
  char signature[8] = {};
  in.read(signature, 8);
  // A PNG file starts with an 8-byte signature whose bytes 1 to 3 are the letters "PNG"; byte 0 is
  // not a text character and is skipped.
  EXPECT_EQ(std::string(signature + 1, 3), "PNG");
}

}  // namespace
