// The whole program on a real X server (Xvfb, no window manager): the SDL
// application, SDL windows and the GL device. Each test runs the process
// function with a scripted game object whose update drives the window by
// pushing SDL events and waits for X11 to follow. Full screen is granted only
// where a test runs its stand-in window manager; without one the window
// stays as it was and the picture keeps fitting it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/gl/glgraphicsdevice.h"
#include "platform/null/fakeclock.h"
#include "platform/sdl/nativewindowsize.h"
#include "platform/sdl/sdlapplication.h"
#include "platform/sdl/sdlwindow.h"
#include "support/files.h"
#include "support/run_folder.h"
#include "support/temp_dir.h"
#include "vx/platform/backends.h"
#include "vx/platform/windowlist.h"
#include "vx/system/applicationsettings.h"
#include "vx/system/framework.h"
#include "vx/system/logging.h"
#include "x11/fullscreen_window_manager.h"

namespace {

using orrin::test::readText;
using orrin::test::writeTextMakingFolders;

using Settings = vx::ApplicationSettings;

struct Step {
  std::string name;
  // True when the step is done; called once per frame until then.
  std::function<bool()> run;
  uint32_t timeoutMilliseconds = 5000;
};

// The game object: runs the steps one after the other, one call per frame.
// A step that times out records a failure and closes the window.
class ScriptFramework : public vx::Framework {
 public:
  ScriptFramework(std::vector<Step>* steps, std::string* failure)
      : Framework(-1), steps_(steps), failure_(failure) {}

  void update() override {
    ++frames_;
    if (finished_) {
      // The last step closed the window; the loop must end soon after.
      if (SDL_GetTicks() > deadline_) fail("the loop did not end after the close");
      return;
    }
    if (index_ >= steps_->size()) {
      finished_ = true;
      deadline_ = SDL_GetTicks() + 5000;
      return;
    }
    Step& step = (*steps_)[index_];
    if (!started_) {
      started_ = true;
      deadline_ = SDL_GetTicks() + step.timeoutMilliseconds;
    }
    if (step.run()) {
      ++index_;
      started_ = false;
    } else if (SDL_GetTicks() > deadline_) {
      fail("step \"" + step.name + "\" timed out");
    }
  }

 private:
  void fail(const std::string& what) {
    if (failure_->empty()) *failure_ = what;
    finished_ = true;
    deadline_ = SDL_GetTicks() + 60000;
    requestClose();
  }

  std::vector<Step>* steps_;
  std::string* failure_;
  size_t index_ = 0;
  bool started_ = false;
  bool finished_ = false;
  uint32_t deadline_ = 0;
  uint64_t frames_ = 0;
};

SDL_Window* mainSdlWindow() {
  const auto window = std::dynamic_pointer_cast<vx::sdl::SdlWindow>(vx::getMainWindow());
  return window ? window->getSdlWindow() : nullptr;
}

struct Geometry {
  int x = 0, y = 0, width = 0, height = 0;
  bool fullscreen = false;
  bool operator==(const Geometry&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Geometry& g) {
  return out << g.width << "x" << g.height << " at (" << g.x << ", " << g.y << ")" << (g.fullscreen ? " full screen" : "");
}

Geometry geometry(SDL_Window* window) {
  Geometry g;
  SDL_GetWindowPosition(window, &g.x, &g.y);
  SDL_GL_GetDrawableSize(window, &g.width, &g.height);
  g.fullscreen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  return g;
}

void pushKey(SDL_Window* window, SDL_Keycode sym, SDL_Scancode scancode, uint16_t mod) {
  for (uint32_t type : {SDL_KEYDOWN, SDL_KEYUP}) {
    SDL_Event event{};
    event.type = type;
    event.key.windowID = SDL_GetWindowID(window);
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = sym;
    event.key.keysym.scancode = scancode;
    event.key.keysym.mod = mod;
    SDL_PushEvent(&event);
  }
}

void pushClose(SDL_Window* window) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.windowID = SDL_GetWindowID(window);
  event.window.event = SDL_WINDOWEVENT_CLOSE;
  SDL_PushEvent(&event);
}

class X11WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    runFolder_.enter(dir_.path());
    vx::Logging::setLogFileName(dir_.wpath() + u"/__temp.log");
    // Frames paced at 60 per second of the fake clock: the frame time is
    // exact and nothing sleeps.
    writeTextMakingFolders(dir_.path() + "/run/appconf.json", R"({"system": {"title": "X11 Test"},
        "graphics": {"api": "Auto", "normalModeWidth": 1280, "normalModeHeight": 720, "boostModeWidth": 1920,
                     "boostModeHeight": 1080, "enableVsync": false, "framerate": 60}})");

    vx::backends() = vx::Backends{};
    vx::backends().clock = &clock_;
    vx::backends().createFramework = [this] { return std::make_unique<ScriptFramework>(&steps_, &failure_); };
    vx::backends().createApplication = [] { return std::make_unique<vx::sdl::SdlApplication>(); };
    vx::backends().createWindow = vx::sdl::SdlApplication::createWindow;
    vx::backends().createGraphicsDevice = [] { return std::make_unique<vx::gl::GLGraphicsDevice>(); };
  }
  void TearDown() override {
    vx::backends() = vx::Backends{};
    runFolder_.restore();
    vx::Logging::setOutputMode(2);
    vx::Logging::setLogFileName(u"__temp.log");
  }

  // Runs the program with these user preferences (JSON members) and steps,
  // the last of which closes the window.
  void run(const std::string& preferences, std::vector<Step> steps) {
    writeTextMakingFolders(preferencesPath(), "{" + preferences + "}");
    steps.push_back({"close the window", [] {
                       pushClose(mainSdlWindow());
                       return true;
                     }});
    steps_ = std::move(steps);
    const vx::WString args[] = {u"orrin"};
    EXPECT_EQ(vx::runProcess(1, args), 0);
    EXPECT_EQ(failure_, "");
    EXPECT_EQ(vx::getFramework(), nullptr);
  }

  std::string preferencesPath() const { return dir_.path() + "/data/My Games/X11 Test/userprefs.json"; }

  std::string writtenPreferences() const { return readText(preferencesPath()); }


  // Waits until the main window has this geometry.
  static Step waitFor(const std::string& name, Geometry wanted, Geometry* seen) {
    return {name, [wanted, seen] {
              SDL_Window* window = mainSdlWindow();
              if (window == nullptr || (SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN) == 0) return false;
              *seen = geometry(window);
              return *seen == wanted;
            }};
  }

  orrin::test::TempDir dir_;
  orrin::test::RunFolder runFolder_;
  vx::null::FakeClock clock_;
  std::vector<Step> steps_;
  std::string failure_;
};

TEST_F(X11WindowTest, MainWindowOpensAtItsClientSizeAndClosingEndsTheLoop) {
  Geometry seen;
  vx::WindowSize clientSize;
  run("", {waitFor("shown centred at 1280x720", {320, 180, 1280, 720, false}, &seen),
           {"read the window's own size", [&] {
              clientSize = vx::getMainWindow()->getClientSize();
              return true;
            }}});
  EXPECT_EQ(seen, (Geometry{320, 180, 1280, 720, false}));
  EXPECT_EQ(clientSize, (vx::WindowSize{1280, 720}));
  // The exit sequence wrote the preferences and removed the log of the run.
  const std::string prefs = writtenPreferences();
  EXPECT_NE(prefs.find("\"windowedSize\": [1280, 720],"), std::string::npos) << prefs;
  EXPECT_FALSE(std::filesystem::exists(dir_.path() + "/__temp.log"));
}

TEST_F(X11WindowTest, AltReturnTogglesFullScreenAndBackKeepingPositionAndSize) {
  orrin::test::FullscreenWindowManager windowManager;
  ASSERT_TRUE(windowManager.IsRunning());
  Geometry seen;
  bool fullscreenSetting = false;
  vx::WindowSize fullscreenClient;
  run(R"("windowPosition": [200, 100], "windowedSize": [1000, 600])",
      {waitFor("shown at the saved place", {200, 100, 1000, 600, false}, &seen),
       {"Alt+Return", [] {
          pushKey(mainSdlWindow(), SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT);
          return true;
        }},
       waitFor("full screen", {0, 0, 1920, 1080, true}, &seen),
       {"read the full-screen state", [&] {
          fullscreenSetting = Settings::getInstance().isFullscreen();
          fullscreenClient = vx::getMainWindow()->getClientSize();
          return true;
        }},
       {"Alt+Return again", [] {
          pushKey(mainSdlWindow(), SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT);
          return true;
        }},
       waitFor("windowed again", {200, 100, 1000, 600, false}, &seen),
       // Let late reports of the switch arrive: none may move the saved place.
       {"settle", [start = uint32_t{0}]() mutable {
          if (start == 0) start = SDL_GetTicks();
          return SDL_GetTicks() - start > 600;
        }}});
  EXPECT_TRUE(fullscreenSetting);
  EXPECT_EQ(fullscreenClient, (vx::WindowSize{1920, 1080}));
  EXPECT_EQ(windowManager.Granted(), 1);
  EXPECT_EQ(seen, (Geometry{200, 100, 1000, 600, false}));
  const std::string prefs = writtenPreferences();
  EXPECT_NE(prefs.find("\"windowPosition\": [200, 100],"), std::string::npos) << prefs;
  EXPECT_NE(prefs.find("\"windowedSize\": [1000, 600],"), std::string::npos) << prefs;
  EXPECT_NE(prefs.find("\"fullscreen\": false,"), std::string::npos) << prefs;
}

// With no window manager nothing resizes the window for full screen: a
// request at the start (the saved wish) and one by Alt+Return both leave the
// window where and as large as it was, and the picture is drawn for the size
// the X server gives the window. The wish stays saved for a later start.
TEST_F(X11WindowTest, FullScreenThatNoWindowManagerGrantsLeavesTheWindowAsItWas) {
  struct Case {
    const char* name;
    const char* preferences;
    bool altReturn;
    Geometry window;
  };
  const Case cases[] = {
      {"asked at the start", R"("fullscreen": true)", false, {320, 180, 1280, 720, false}},
      {"asked by Alt+Return", R"("windowPosition": [200, 100], "windowedSize": [1000, 600])", true,
       {200, 100, 1000, 600, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Geometry seen;
    vx::WindowSize client;
    std::optional<vx::WindowSize> native;
    bool fullscreen = true;
    std::vector<Step> steps = {waitFor("shown in the window", c.window, &seen)};
    if (c.altReturn) {
      steps.push_back({"Alt+Return", [] {
                         pushKey(mainSdlWindow(), SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT);
                         return true;
                       }});
    }
    steps.push_back({"settle", [start = uint32_t{0}]() mutable {
                       if (start == 0) start = SDL_GetTicks();
                       return SDL_GetTicks() - start > 600;
                     }});
    steps.push_back({"read the sizes", [&] {
                       seen = geometry(mainSdlWindow());
                       client = vx::getMainWindow()->getClientSize();
                       native = vx::sdl::queryNativeClientSize(mainSdlWindow());
                       fullscreen = vx::getMainWindow()->isFullscreen();
                       return true;
                     }});
    run(c.preferences, std::move(steps));
    EXPECT_EQ(seen, c.window);
    EXPECT_EQ(client, (vx::WindowSize{c.window.width, c.window.height}));
    ASSERT_TRUE(native.has_value());
    EXPECT_EQ(*native, client) << "the picture's size is the window's";
    EXPECT_FALSE(fullscreen);
    EXPECT_NE(writtenPreferences().find("\"fullscreen\": true,"), std::string::npos) << writtenPreferences();
  }
}

TEST_F(X11WindowTest, ResetKeysStoreTheNormalSizeAndTheCentredPosition) {
  Geometry seen;
  Settings::Size windowedSetting;
  Settings::Point positionSetting;
  run(R"("windowPosition": [40, 30], "windowedSize": [1000, 600])",
      {waitFor("shown at the saved place", {40, 30, 1000, 600, false}, &seen),
       {"F1", [] {
          pushKey(mainSdlWindow(), SDLK_F1, SDL_SCANCODE_F1, KMOD_NONE);
          return true;
        }},
       // The key was handled in the pump before this frame: the size it
       // stored must already be the new one, whenever X11 reports it.
       {"read the windowed size at once", [&] {
          windowedSetting = Settings::getInstance().getWindowSize(false);
          return true;
        }},
       waitFor("normal size in place", {40, 30, 1280, 720, false}, &seen),
       {"F2", [] {
          pushKey(mainSdlWindow(), SDLK_F2, SDL_SCANCODE_F2, KMOD_NONE);
          return true;
        }},
       waitFor("centred", {320, 180, 1280, 720, false}, &seen),
       {"read the position", [&] {
          positionSetting = Settings::getInstance().getWindowPosition();
          return true;
        }}});
  EXPECT_EQ(windowedSetting, (Settings::Size{1280, 720}));
  EXPECT_EQ(positionSetting, (Settings::Point{320, 180}));
  const std::string prefs = writtenPreferences();
  EXPECT_NE(prefs.find("\"windowPosition\": [320, 180],"), std::string::npos) << prefs;
  EXPECT_NE(prefs.find("\"windowedSize\": [1280, 720],"), std::string::npos) << prefs;
}

TEST_F(X11WindowTest, TheCursorHidesAfterTheIdleTimeAndAMoveShowsIt) {
  Geometry seen;
  int hiddenAfterFrames = 0;
  bool shownAgain = false;
  run("", {waitFor("shown", {320, 180, 1280, 720, false}, &seen),
           {"idle until hidden", [&, frames = 0]() mutable {
              ++frames;
              if (SDL_ShowCursor(SDL_QUERY) != SDL_DISABLE) return false;
              hiddenAfterFrames = frames;
              return true;
            },
            // The idle time counts frames of 1/60 s: a loaded machine draws
            // 180 of them in well over the usual five seconds.
            60000},
           {"move the mouse", [] {
              SDL_Event event{};
              event.type = SDL_MOUSEMOTION;
              event.motion.windowID = SDL_GetWindowID(mainSdlWindow());
              event.motion.x = 100;
              event.motion.y = 100;
              event.motion.xrel = 5;
              SDL_PushEvent(&event);
              return true;
            }},
           {"shown again", [&] {
              shownAgain = SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE;
              return shownAgain;
            }}});
  // Three seconds of 1/60 s frames, counted from the first frame.
  EXPECT_GT(hiddenAfterFrames, 0);
  EXPECT_LE(hiddenAfterFrames, 181);
  EXPECT_TRUE(shownAgain);
}

}  // namespace
