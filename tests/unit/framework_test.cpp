/*
 * Runs the framework's whole process function without a display and checks the order of its steps,
 * its start-up failures and its clean-up. The fixture fills the back-end table with factories for
 * a recording framework and a headless application, which ends the loop after a set number of
 * frames. Each call the run makes on the framework adds a line to a shared trace, which the tests
 * compare or count. Logging, settings and back ends are process-wide, so the fixture resets them
 * around every test and keeps all files in a temporary folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/null/headlessapplication.h"
#include "platform/null/nullgraphicscontext.h"
#include "platform/null/nullgraphicsdevice.h"
#include "support/files.h"
#include "support/run_folder.h"
#include "support/temp_dir.h"
#include "vx/archive/archivesystem.h"
#include "vx/graphics/graphicssystem.h"
#include "vx/input/inputglobals.h"
#include "vx/physics2d/physicsworld2d.h"
#include "vx/rendering/resourcemanager.h"
#include "vx/rendering/textureatlas.h"
#include "vx/platform/backends.h"
#include "vx/platform/window.h"
#include "vx/system/applicationsettings.h"
#include "vx/system/event.h"
#include "vx/system/eventhandlermanager.h"
#include "vx/system/framework.h"
#include "vx/system/frametimer.h"
#include "vx/system/logging.h"
#include "vx/system/random.h"

namespace {

using orrin::test::readText;
using orrin::test::writeTextMakingFolders;

// Points at the running test's own list. It is null between tests, and trace() then drops its
// line.
std::vector<std::string>* gTrace = nullptr;
std::vector<std::string> gFatalLines;
// The run's log as it stood when the first FATAL line came.
std::string gLogPath;
std::string gLogAtFatal;

void trace(const std::string& what) {
  if (gTrace) gTrace->push_back(what);
}

// A game application object that records what the run function asks of it.
class RecordingFramework : public vx::Framework {
 public:
  // The two results below default to success; the fixture overwrites them to make a chosen
  // start-up step fail.
  RecordingFramework() : Framework(-1) {}
  bool processCommandLineResult = true;
  bool initializeResult = true;

  bool onEvent(std::shared_ptr<vx::Window>, std::shared_ptr<vx::Event> event) override {
    if (event->type == vx::EventType::Startup) trace("startup");
    return false;
  }
  bool processCommandLine(int argc, const vx::WString* argv) override {
    // Records the argument count and the first real argument, narrowed one character at a time,
    // which is enough for the ASCII arguments used here.
    trace("processCommandLine " + std::to_string(argc) + (argc > 1 ? " " + std::string(argv[1].begin(), argv[1].end()) : ""));
    return processCommandLineResult;
  }
  bool initialize() override {
    // All engine components have to exist by the time the game's own initialize runs; this puts
    // that on record in the trace.
    const bool configured = vx::Random::getInstance() && vx::FrameTimer::get() && vx::PhysicsWorld2D::getInstance() &&
                            vx::ArchiveSystem::get() != nullptr && vx::getInputDeviceManager() != nullptr &&
                            vx::TextureAtlas::getInstance() && vx::ResourceManager::getInstance();
    trace(std::string("initialize configured=") + (configured ? "yes" : "no"));
    return initializeResult;
  }
  void finalize() override { trace("finalize"); }
  void update() override {
    trace("update");
    // The test's hook runs after the line is added and inside the frame, while the engine
    // components are still alive.
    if (onUpdate) onUpdate(*this);
  }
  void render(vx::GraphicsContext*, vx::RenderTarget*, vx::DepthBuffer*) override { trace("render"); }

  std::function<void(RecordingFramework&)> onUpdate;
};

std::shared_ptr<vx::Window> makeWindow() { return std::make_shared<vx::Window>(u"main", 1); }

// A test sets the fields it cares about, replaces a back end if needed and calls run(), which goes
// through start, loop and exit in one call.
class FrameworkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Settings come from the working folder and the user's data folder: both temporary.
    runFolder_.enter(dir_.path());
    // The process-wide record outlives each run: start every test without an appconf.json's values.
    vx::ApplicationSettings& settings = vx::ApplicationSettings::getInstance();
    settings.loadDefaults();
    // The title also names the preferences folder, so one left over from an earlier test would
    // send this test's files elsewhere.
    settings.title.clear();
    settings.graphicsApi.clear();
    settings.audioApi.clear();
    settings.inputApi.clear();
    gTrace = &trace_;
    gFatalLines.clear();
    gLogAtFatal.clear();
    gLogPath = dir_.path() + "/__temp.log";
    // The hook captures nothing and so works through the globals. The log is copied at the first
    // FATAL line only, because the headless run deletes its log file at exit.
    vx::Logging::setFatalHook([](const std::string& line) {
      if (gFatalLines.empty()) gLogAtFatal = readText(gLogPath);
      gFatalLines.push_back(line);
    });
    vx::Logging::setLogFileName(dir_.wpath() + u"/__temp.log");
    // Starts from an empty table: whatever a test does not set, such as the main window or the
    // graphics device, is absent from its run.
    vx::backends() = vx::Backends{};
    // The factories read the fixture's fields when the run calls them, so a test may still change
    // those fields after SetUp.
    vx::backends().createFramework = [this] {
      auto framework = std::make_unique<RecordingFramework>();
      framework->processCommandLineResult = processCommandLineResult_;
      framework->initializeResult = initializeResult_;
      framework->onUpdate = onUpdate_;
      // Only a borrowed pointer. The run owns the framework and destroys it before returning, so
      // it must not be used after run().
      framework_ = framework.get();
      return framework;
    };
    vx::backends().createApplication = [this] {
      auto app = std::make_unique<vx::null::HeadlessApplication>(frames_);
      app->setInitializeResult(applicationInitializeResult_);
      app_ = app.get();
      return app;
    };
  }
  void TearDown() override {
    runFolder_.restore();
    // The factories hold a pointer to this fixture, so they may not stay in the table after it is
    // gone. The same goes for gTrace, which points into it.
    vx::backends() = vx::Backends{};
    vx::Logging::setFatalHook(nullptr);
    vx::Logging::setOutputMode(2);
    vx::Logging::setLogFileName(u"__temp.log");
    gTrace = nullptr;
  }

  // The argument array belongs to this call, which returns only when the whole run is over.
  int run(std::vector<vx::WString> args = {u"orrin"}) { return vx::runProcess(static_cast<int>(args.size()), args.data()); }

  // Counts lines that match as a whole, so "initialize configured=yes" has to be spelled out in
  // full.
  size_t count(const std::string& what) const { return static_cast<size_t>(std::count(trace_.begin(), trace_.end(), what)); }

  // Declared before the run folder so that it is destroyed after it, when the process is no longer
  // inside the folder to be removed.
  orrin::test::TempDir dir_;
  orrin::test::RunFolder runFolder_;
  std::vector<std::string> trace_;
  int64_t frames_ = 3;
  bool applicationInitializeResult_ = true;
  bool processCommandLineResult_ = true;
  bool initializeResult_ = true;
  std::function<void(RecordingFramework&)> onUpdate_;
  RecordingFramework* framework_ = nullptr;
  vx::null::HeadlessApplication* app_ = nullptr;
};

// One start-up step that fails, with the message it must log. The last field says whether the
// start got as far as the game's initialize with its components in place.
struct FailureCase {
  const char* name;
  bool applicationOk, commandLineOk, initializeOk;
  const char* fatalMessage;
  bool componentsConfigured;
};

TEST_F(FrameworkTest, StartUpFailuresWriteTheirFatalLineAndStillRunTheExitSequence) {
  const FailureCase cases[] = {
      {"application", false, true, true, "Failed to the application initialize.", false},
      {"command line", true, false, true, "Failed to process the command line argments.", false},
      {"framework", true, true, false, "Failed to the Framework initialize.", true},
  };
  // All cases share one fixture, so the trace and the FATAL lines are cleared by hand for each.
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    trace_.clear();
    gFatalLines.clear();
    applicationInitializeResult_ = c.applicationOk;
    processCommandLineResult_ = c.commandLineOk;
    initializeResult_ = c.initializeOk;
    // Static so that the callback can reach it without capturing anything. The callback is added
    // again for each case because the exit sequence uses it up.
    static bool exitCallbackRan;
    exitCallbackRan = false;
    vx::addExitCallback([] { exitCallbackRan = true; });

    // The exit sequence must find no component left behind by the failed start.
    vx::backends().createApplication = [this] {
      auto app = std::make_unique<vx::null::HeadlessApplication>(frames_);
      app->setInitializeResult(applicationInitializeResult_);
      app_ = app.get();
      return app;
    };
    EXPECT_EQ(run(), vx::ExitStartFailed);

    ASSERT_EQ(gFatalLines.size(), 1u);
    // Ends at the open bracket so that the source line number in the message can change freely.
    EXPECT_NE(gFatalLines[0].find(std::string(":FATAL:framework.cpp(")), std::string::npos) << gFatalLines[0];
    EXPECT_NE(gFatalLines[0].find(c.fatalMessage), std::string::npos) << gFatalLines[0];
    EXPECT_EQ(count("update"), 0u);
    // The framework is finalized even where its initialize was never reached, as in the first two
    // cases, so finalize has to cope with a half-started game.
    EXPECT_EQ(count("finalize"), 1u);
    EXPECT_TRUE(exitCallbackRan);
    EXPECT_EQ(count("initialize configured=yes"), c.componentsConfigured ? 1u : 0u);
    // After a failed start every process-wide component must be gone; otherwise the next case
    // would begin with leftovers.
    EXPECT_EQ(vx::getFramework(), nullptr);
    EXPECT_EQ(vx::Random::getInstance(), nullptr);
    EXPECT_EQ(vx::FrameTimer::get(), nullptr);
    EXPECT_EQ(vx::PhysicsWorld2D::getInstance(), nullptr);
    EXPECT_EQ(vx::ArchiveSystem::get(), nullptr);
    EXPECT_EQ(vx::getInputDeviceManager(), nullptr);
    EXPECT_EQ(vx::TextureAtlas::getInstance(), nullptr);
    EXPECT_EQ(vx::ResourceManager::getInstance(), nullptr);
    EXPECT_EQ(vx::EventHandlerManager::get(), nullptr);
  }
}

TEST_F(FrameworkTest, ExitCallbacksRunOnceInReverseOrder) {
  // Static and cleared by hand, since the callbacks capture nothing and the string would outlive a
  // repeated run of the test.
  static std::string order;
  order.clear();
  ASSERT_TRUE(vx::addExitCallback([] { order += "1"; }));
  ASSERT_TRUE(vx::addExitCallback([] { order += "2"; }));
  ASSERT_TRUE(vx::addExitCallback([] { order += "3"; }));
  vx::runExitCallbacks();
  EXPECT_EQ(order, "321");
  // The first call emptied the table, so the second finds nothing to run.
  vx::runExitCallbacks();
  EXPECT_EQ(order, "321");
}

TEST_F(FrameworkTest, ExitCallbackTableRefusesOverflow) {
  static int calls;
  calls = 0;
  // Reaching exactly the maximum relies on the table being empty at the start, which holds because
  // each run consumes its callbacks.
  for (int i = 0; i < vx::MaxExitCallbacks; ++i) ASSERT_TRUE(vx::addExitCallback([] { ++calls; }));
  EXPECT_FALSE(vx::addExitCallback([] { ++calls; }));
  vx::runExitCallbacks();
  // The refused callback must not run either, so the count stays at the maximum.
  EXPECT_EQ(calls, vx::MaxExitCallbacks);
}

TEST_F(FrameworkTest, QuitBeforeTheFirstFrameRunsNoFrame) {
  // Start-up still completes with zero frames; the loop just ends at its first pump.
  frames_ = 0;
  vx::backends().mainWindow = [] { return makeWindow(); };
  run();
  EXPECT_EQ(count("update"), 0u);
  EXPECT_EQ(count("render"), 0u);
  EXPECT_EQ(count("finalize"), 1u);
}

TEST_F(FrameworkTest, FramesWithTheMainWindowUpdateAndRenderInOrder) {
  frames_ = 3;
  vx::backends().mainWindow = [] { return makeWindow(); };
  // The argument count of 2 in the trace includes the program name; the recorded text is the
  // argument after it.
  EXPECT_EQ(run({u"orrin", u"force_v_mode=1"}), vx::ExitClean);
  // The startup event comes after initialize and before the first update, and each frame updates
  // before it renders.
  const std::vector<std::string> expected = {
      "processCommandLine 2 force_v_mode=1", "initialize configured=yes", "startup",
      "update", "render", "update", "render", "update", "render", "finalize"};
  EXPECT_EQ(trace_, expected);
}

TEST_F(FrameworkTest, FramesWithoutAMainWindowNeitherUpdateNorRender) {
  frames_ = 4;
  // The back end is present but returns null, so the loop goes on pumping while startup, update
  // and render are all held back.
  vx::backends().mainWindow = [] { return std::shared_ptr<vx::Window>(); };
  run();
  EXPECT_EQ(count("startup"), 0u);
  EXPECT_EQ(count("update"), 0u);
  EXPECT_EQ(count("render"), 0u);
}

TEST_F(FrameworkTest, ScreenshotRequestsAreServedAfterTheFrameAndClearedWithoutAWindow) {
  // Pump n (1-based) runs before frame n. The window exists in frames 1 and 2 only.
  frames_ = 4;
  int pump = 0;
  // Reads the counter that the pump hook below raises, so the window disappears from frame 3 on.
  vx::backends().mainWindow = [&pump] { return pump <= 2 ? makeWindow() : nullptr; };
  std::vector<std::string> seen;
  vx::backends().createApplication = [&] {
    auto app = std::make_unique<vx::null::HeadlessApplication>(frames_);
    vx::null::HeadlessApplication* raw = app.get();
    app->setOnPump([&, raw] {
      ++pump;
      vx::Framework* fw = vx::getFramework();
      // Notes the state before this pump makes its own request. An R would mean that an earlier
      // request was still waiting.
      seen.push_back(std::to_string(raw->getScreenshotCount()) + (fw->isScreenshotRequested() ? "R" : ""));
      // The request from pump 1 is served by frame 1, so pump 2 sees a count of 1. The one from
      // pump 3 meets no window, and pump 4 sees neither a new screenshot nor a waiting request.
      if (pump == 1 || pump == 3) fw->requestScreenshot();
    });
    return app;
  };
  run();
  // Frame 1 saves its screenshot; frame 3 has no window, so its request is dropped.
  EXPECT_EQ(seen, (std::vector<std::string>{"0", "1", "1", "1"}));
}

TEST_F(FrameworkTest, AFrameLeftUnshownEndsWithoutAPresentAndOnlyThatFrame) {
  // Frame 2 asks to be left unshown; frame 3 reads what the context was asked by then.
  frames_ = 3;
  vx::backends().createGraphicsDevice = [] { return std::make_unique<vx::null::NullGraphicsDevice>(); };
  // A window with the device's swap chain, made once the device exists.
  struct ShownWindow : vx::Window {
    ShownWindow() : Window(u"main", 1) {}
    bool make() {
      static_cast<void>(createGraphicsResources(1280, 720));  // the depth buffer is not needed here
      return getSwapChain() != nullptr;
    }
  };
  // Kept outside the factory so that every frame gets the same window and swap chain. It is made
  // on the first call, when the device is already there.
  std::shared_ptr<ShownWindow> window;
  vx::backends().mainWindow = [&window]() -> std::shared_ptr<vx::Window> {
    if (!window) {
      window = std::make_shared<ShownWindow>();
      if (!window->make()) ADD_FAILURE() << "the null device made no swap chain";
    }
    return window;
  };
  int frame = 0;
  std::vector<std::string> ends;
  onUpdate_ = [&](RecordingFramework& fw) {
    ++frame;
    // The request covers this one frame only and is not repeated in frame 3.
    if (frame == 2) fw.leaveFrameUnshown();
    if (frame != 3) return;
    vx::GraphicsSystem* graphics = vx::GraphicsSystem::getInstance();
    // A failed ASSERT leaves only this lambda, not the test; the comparison after the run then
    // fails as well because the list stays empty.
    ASSERT_TRUE(graphics != nullptr && graphics->getGraphicsContextCount() > 0);
    auto* context = dynamic_cast<vx::null::NullGraphicsContext*>(graphics->getGraphicsContext(0));
    ASSERT_NE(context, nullptr);
    for (const vx::null::NullContextCall& call : context->getCalls()) {
      if (call.name == "beginFrame" || call.name == "present" || call.name == "endUnshownFrame") ends.push_back(call.name);
    }
  };
  EXPECT_EQ(run(), vx::ExitClean);
  // Frame 1 is presented and frame 2 is not. Frame 3 adds no entry because its update, where the
  // calls are read, comes before its own beginFrame.
  EXPECT_EQ(ends, (std::vector<std::string>{"beginFrame", "present", "beginFrame", "endUnshownFrame"}));
}

TEST_F(FrameworkTest, CloseRequestAsksTheApplicationToCloseAndTheLoopEnds) {
  // Only an upper limit: if the close request were ignored, the loop would run up to ten frames
  // and the pump count would show it.
  frames_ = 10;
  // Starts at -1 so that a pump that never ran cannot pass for a count of 0.
  int closeRequests = -1;
  int pumps = 0;
  vx::backends().createApplication = [&] {
    auto app = std::make_unique<vx::null::HeadlessApplication>(frames_);
    vx::null::HeadlessApplication* raw = app.get();
    app->setOnPump([&, raw] {
      ++pumps;
      // Read before the request is made, so the first and only pump sees 0. No main window is set
      // in this test, and the close request still ends the loop.
      closeRequests = raw->getCloseRequestCount();
      vx::getFramework()->requestClose();
    });
    return app;
  };
  run();
  // One frame ran with the request set; its end closed the window, so the next pump quit.
  EXPECT_EQ(pumps, 1);
  EXPECT_EQ(closeRequests, 0);
}

TEST_F(FrameworkTest, SettingsAreReadAtStartAndUserPreferencesWrittenAtExit) {
  writeTextMakingFolders(dir_.path() + "/run/appconf.json",
                         R"({"system": {"title": "Orrin Test"}, "graphics": {"framerate": 30, "enableVsync": false}})");
  // The title from appconf.json becomes the folder below My Games, so the preferences can be found
  // only after the settings are read.
  const std::string prefs = dir_.path() + "/data/My Games/Orrin Test/userprefs.json";
  writeTextMakingFolders(prefs, R"({"windowedSize": [800, 600]})");
  frames_ = 1;
  int framerateSeen = 0;
  vx::backends().mainWindow = [] { return makeWindow(); };
  // The timer exists only during the run, so its rate is read from inside a frame.
  onUpdate_ = [&](RecordingFramework&) { framerateSeen = vx::FrameTimer::get()->getTargetFrameRate(); };
  run();
  EXPECT_EQ(framerateSeen, 30);
  const std::string written = readText(prefs);
  // The window size came from the old preferences and the frame rate from appconf.json; the file
  // written at exit holds both.
  EXPECT_NE(written.find("\"windowedSize\": [800, 600],\n"), std::string::npos) << written;
  EXPECT_NE(written.find("\"framerate\": 30,\n"), std::string::npos) << written;
  EXPECT_EQ(written.back(), '}');
}

TEST_F(FrameworkTest, FailedStartBeforeTheSettingsKeepsTheUserPreferences) {
  // With no title set, the preferences lie directly in My Games.
  const std::string prefs = dir_.path() + "/data/My Games/userprefs.json";
  writeTextMakingFolders(prefs, "keep me");
  // The command line is processed before the settings are loaded. An exit that wrote its
  // preferences anyway would replace the user's file with defaults.
  processCommandLineResult_ = false;
  run();
  EXPECT_EQ(readText(prefs), "keep me");
}

TEST_F(FrameworkTest, AFailedStartSaysWhichStepAndWhyAndWritesNothingOutsideItsFolder) {
  struct Case {
    const char* name;
    const char* appconf;  // nullptr: no file
    bool graphicsDevice;  // a device back end is given
    std::vector<std::string> reasons;  // logged before the FATAL line
    const char* fatal;
    const char* preferencesWritten;  // below the data folder; nullptr: nothing at all
  };
  // The malformed text has 26 characters and breaks off after a comma, so the error is reported at
  // column 27, one past its end. Of all the cases only the unknown graphics API writes
  // preferences: its settings step had succeeded with a usable title before a later engine step
  // failed.
  const Case cases[] = {
      // The engine's defaults carry the start past the engine's steps, to the game's own.
      {"no appconf.json", nullptr, false,
       {"cannot read " + dir_.path() + "/run/appconf.json", ": No such file or directory"},
       "Failed to the Framework initialize.", nullptr},
      {"malformed appconf.json", R"({"system": {"title": "T"},)", false,
       {"appconf.json is not valid JSON (", "line 1, column 27"}, "Failed to the Framework initialize.", nullptr},
      {"title that climbs out", R"({"system": {"title": ".."}})", true,
       {"the title \"..\" cannot name the preferences folder", "Start-up step \"settings\" failed"},
       "Failed to configure a engine components.", nullptr},
      {"unknown graphics API", R"({"system": {"title": "T"}, "graphics": {"api": "Vulkan"}})", true,
       {"Start-up step \"graphics system\" failed: the graphics API \"Vulkan\""},
       "Failed to configure a engine components.", "My Games/T/userprefs.json"},
      {"no title, the game fails", R"({"graphics": {"framerate": 30}})", false, {},
       "Failed to the Framework initialize.", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Files from the case before would otherwise be counted as written by this one.
    std::filesystem::remove_all(dir_.path() + "/data");
    std::filesystem::remove(dir_.path() + "/run/appconf.json");
    if (c.appconf) writeTextMakingFolders(dir_.path() + "/run/appconf.json", c.appconf);
    gFatalLines.clear();
    gLogAtFatal.clear();
    // Cases without a device get through the engine's steps and are stopped by the game's
    // initialize. Those with a device must fail in an engine step, so the game's result is left at
    // success to keep it from being the cause.
    initializeResult_ = c.graphicsDevice;  // the last case fails in the game's initialize instead
    if (c.graphicsDevice) {
      vx::backends().createGraphicsDevice = [] { return std::make_unique<vx::null::NullGraphicsDevice>(); };
    } else {
      vx::backends().createGraphicsDevice = nullptr;
    }

    EXPECT_EQ(run(), vx::ExitStartFailed);
    ASSERT_FALSE(gFatalLines.empty());
    EXPECT_NE(gFatalLines[0].find(c.fatal), std::string::npos) << gFatalLines[0];
    // Searches the copy taken at the first FATAL line, which proves that the reason was logged
    // before it.
    for (const std::string& reason : c.reasons) EXPECT_NE(gLogAtFatal.find(reason), std::string::npos) << gLogAtFatal;
    std::vector<std::string> written;
    // Walking a folder that does not exist would throw, and in most cases the run never creates
    // it.
    if (std::filesystem::exists(dir_.path() + "/data")) {
      for (const auto& entry : std::filesystem::recursive_directory_iterator(dir_.path() + "/data")) {
        if (entry.is_regular_file()) written.push_back(std::filesystem::relative(entry.path(), dir_.path() + "/data").string());
      }
    }
    // Compares the full list of files, so one written under any other name or folder fails the
    // case too.
    EXPECT_EQ(written, c.preferencesWritten ? std::vector<std::string>{c.preferencesWritten} : std::vector<std::string>{});
  }
}

TEST_F(FrameworkTest, HeadlessApplicationLogsToFileAndRemovesItAtExit) {
  frames_ = 1;
  std::string logPath = dir_.path() + "/__temp.log";
  std::string seenDuringRun;
  vx::backends().mainWindow = [] { return makeWindow(); };
  onUpdate_ = [&](RecordingFramework&) {
    VX_LOG_INFO << "during the run";
    // Opens the log a second time while the run still has it in use, so the line has to be in the
    // file as soon as it is logged. Only the first 511 bytes are read, which leaves the last one
    // as a terminator.
    std::FILE* f = std::fopen(logPath.c_str(), "rb");
    if (f) {
      char buf[512] = {};
      seenDuringRun.assign(buf, std::fread(buf, 1, sizeof buf - 1, f));
      std::fclose(f);
    }
  };
  run();
  EXPECT_NE(seenDuringRun.find("during the run"), std::string::npos);
  // A null result means that the file is gone, not merely closed.
  EXPECT_EQ(std::fopen(logPath.c_str(), "rb"), nullptr);
}

}  // namespace
