/*
 * Exercises the local store services, their client and the achievement system built on that
 * client, with the state kept in a JSON file. Notifications are queued by the client and delivered
 * when update or runCallbacks runs, while achievement changes are written to disk by a background
 * worker. The tests therefore pump callbacks by hand and wait on the client's store counters. The
 * services, the achievement system and the framework are process-wide instances, so the fixture
 * tears them down after each test and points data and log at temporary folders.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/null/headlessapplication.h"
#include "support/files.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"
#include "support/wait_for.h"
#include "support/window_stub.h"
#include "vx/platform/backends.h"
#include "vx/store/achievementsystem.h"
#include "vx/store/localachievements.h"
#include "vx/store/localstoreapi.h"
#include "vx/store/localstoreclient.h"
#include "vx/store/storeapi.h"
#include "vx/system/event.h"
#include "vx/system/eventhandler.h"
#include "vx/system/eventhandlermanager.h"
#include "vx/system/framework.h"
#include "vx/system/json.h"
#include "vx/system/logging.h"
#include "vx/system/settingsfile.h"
#include "vx/text/encoding.h"

namespace {

using orrin::test::readText;
using orrin::test::ScopedEnv;
using orrin::test::writeTextMakingFolders;

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The game id is the low 24 bits of the application id: 0x1234567 & 0xffffff = 0x234567. An id
// that fits in 24 bits would hide a missing mask.
constexpr int32_t kAppId = 0x1234567;  // wider than 24 bits, so the game id differs from it
constexpr uint64_t kGameId = 0x234567;

// The list holds folders as well as files, so an empty result means that not even a folder was
// created.
std::vector<std::string> filesUnder(const fs::path& dir) {
  std::vector<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) files.push_back(entry.path().string());
  return files;
}

using orrin::test::waitFor;

// Counts matching lines, not matches: a line that contains the needle twice adds one.
size_t countLines(const std::string& text, const std::string& needle) {
  size_t count = 0;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) count += line.find(needle) != std::string::npos;
  return count;
}

// Index 2 has no name, which leaves a gap that the lists must skip without renumbering. Each icon
// is 10 plus the index, so a shifted entry is noticed. The literal in ID_001 is split before its
// last "e" because a hex escape takes in each hex digit that follows, and e is one.
std::vector<vx::StoreAchievementDefinition> gappedDefinitions() {
  return {
      {"ID_000", "First", "Start the game", "0", 10},
      {"ID_001", "Gr\xC3\xB6\xC3\x9F" "e", "\xE6\x97\xA5\xE6\x9C\xAC", "1", 11},
      {"", "Nameless", "never listed", "0", 12},
      {"ID_003", "Third", "", "", 13},
      {"ID_004", "Fourth", "Four", "0", 14},
  };
}

// Blocks store attempts until opened; kept alive by the hook that uses it.
struct Gate {
  std::mutex mutex;
  std::condition_variable condition;
  // Once true it stays true, so later calls of pass go straight through.
  bool open = false;
  // Counts arrivals at the gate and is not lowered when a thread leaves.
  int waiting = 0;

  // Announces the arrival before blocking, on the same condition that release uses. That is why
  // both sides wait with a predicate: a wake-up meant for the other side is then ignored.
  void pass() {
    std::unique_lock lock(mutex);
    ++waiting;
    condition.notify_all();
    condition.wait(lock, [&] { return open; });
  }
  // The flag changes under the mutex, so a thread between its check and its wait cannot miss it.
  void release() {
    {
      std::lock_guard lock(mutex);
      open = true;
    }
    condition.notify_all();
  }
  // Returns false after ten seconds without an arrival, so a worker that never starts fails the
  // test instead of hanging it.
  bool waitUntilWaiting() {
    std::unique_lock lock(mutex);
    return condition.wait_for(lock, 10s, [&] { return waiting > 0; });
  }
};

// Opens the gate when the test leaves, so a failed expectation cannot leave the worker stuck.
struct OpenOnExit {
  std::shared_ptr<Gate> gate;
  ~OpenOnExit() { gate->release(); }
};

// Turns each notification into a text and notes the thread it ran on. The client is given a plain
// pointer to it, so the listener has to be removed before it goes out of scope while the client
// lives on.
class RecordingListener : public vx::StoreClientListener {
 public:
  void onGameOverlayActivated(bool shown) override { record(shown ? "overlay shown" : "overlay hidden"); }
  void onClientShutdown() override { record("shutdown"); }
  void onUserStatsReceived(const vx::UserStatsReceived& p) override {
    record("received " + std::to_string(p.gameId) + " " + std::to_string(p.result));
  }
  void onUserStatsStored(const vx::UserStatsStored& p) override {
    record("stored " + std::to_string(p.gameId) + " " + std::to_string(p.result));
  }

  // Both vectors grow together in record: threads[i] is the thread that delivered calls[i].
  // Neither is locked, so read them only when no delivery can be running.
  std::vector<std::string> calls;
  std::vector<std::thread::id> threads;

 private:
  void record(const std::string& what) {
    calls.push_back(what);
    threads.push_back(std::this_thread::get_id());
  }
};

// Notes the flag and the window of each Activate event and passes over other types. The tests only
// construct it and do not register it anywhere else.
class ActivateRecorder : public vx::EventHandler {
 public:
  ActivateRecorder() : EventHandler(0) {}
  bool onEvent(std::shared_ptr<vx::Window> window, std::shared_ptr<vx::Event> event) override {
    if (event->type == vx::EventType::Activate) {
      // The downcast relies on the type check just above.
      active.push_back(static_cast<vx::Activate&>(*event).active);
      windows.push_back(window);
    }
    return false;
  }
  std::vector<bool> active;
  std::vector<std::shared_ptr<vx::Window>> windows;
};

// Gives each test its own data folder, log file and language setting, and helpers to start a bare
// client or a framework. Tests that need the full services call createStoreApi themselves, because
// its application id is part of what they check.
class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    logPath_ = logDir_.path() + "/test.log";
    // The file name is set before the log file is enabled, so the lines that the tests count end
    // up in the temporary folder.
    vx::Logging::setLogFileName(vx::utf8ToWide(logPath_));
    vx::Logging::setThreshold(0);
    vx::Logging::enableLogFile();
    vx::backends() = vx::Backends{};
  }

  // Takes things down in reverse order of dependence: the achievement system works with the store
  // client, so it goes before the services.
  void TearDown() override {
    vx::destroyAchievementSystem();
    vx::destroyStoreApi();
    if (vx::getFramework()) vx::exitFramework();
    vx::EventHandlerManager::destroy();
    vx::backends() = vx::Backends{};
    vx::Logging::setOutputMode(2);
    // The fixture's members are destroyed after TearDown, so the log is pointed away from logDir_
    // while that folder still exists.
    vx::Logging::setLogFileName(u"__temp.log");
  }

  // The folder part follows XDG_DATA_HOME, and the file is named after the full application id in
  // decimal: 0x1234567 gives 19088743.json, not the masked game id.
  fs::path statePath(int32_t appId = kAppId) const {
    return fs::path(data_.path()) / "My Games" / "store" / (std::to_string(appId) + ".json");
  }

  std::string logText() const { return readText(logPath_); }

  // A started client as the store services would make it.
  std::shared_ptr<vx::LocalStoreClient> startClient(int32_t appId = kAppId) {
    // This client is made without createStoreApi, so a test that needs its notifications calls
    // runCallbacks on it directly.
    auto client = std::make_shared<vx::LocalStoreClient>();
    EXPECT_TRUE(client->init(appId));
    client->setAchievementDefinitions(gappedDefinitions());
    return client;
  }

  // An ASSERT in this helper leaves only the helper, not the test, so a caller that needs the
  // framework has to check for it afterwards.
  void startFramework(int32_t appId) {
    // appId is captured by value because the factory stays in the backends after this function has
    // returned.
    vx::backends().createFramework = [appId] { return std::make_unique<vx::Framework>(appId); };
    vx::backends().createApplication = [] { return std::make_unique<vx::null::HeadlessApplication>(); };
    const vx::WString args[] = {u"orrin"};
    // What exists before the start is remembered, so that only instances made by start-up are
    // destroyed below and a store that the test created earlier survives.
    const bool hadStore = vx::getStoreApi() != nullptr;
    const bool hadAchievements = vx::getAchievementSystem() != nullptr;
    ASSERT_TRUE(vx::startFramework(1, args));
    // Start-up makes both when missing; the tests create them themselves.
    if (!hadAchievements) vx::destroyAchievementSystem();
    if (!hadStore) vx::destroyStoreApi();
  }

  orrin::test::TempDir data_;
  // The log has a folder of its own; in data_ it would spoil the checks that no file was touched.
  orrin::test::TempDir logDir_;
  std::string logPath_;
  // Must stay below data_: members are initialised in declaration order, and this one reads the
  // path of data_.
  ScopedEnv xdg_{"XDG_DATA_HOME", data_.path().c_str()};
  ScopedEnv language_{"VX_STORE_LANGUAGE", nullptr};
};

// ---------------------------------------------------------------------------
// Store services

TEST_F(StoreTest, InertServicesAnswerNeutrallyAndTouchNoFile) {
  // A language that the table knows is set on purpose: the inert services must still answer
  // Undetermined.
  ScopedEnv language("VX_STORE_LANGUAGE", "japanese");
  ASSERT_TRUE(vx::createStoreApi(-1));
  vx::StoreApi* api = vx::getStoreApi();
  ASSERT_NE(api, nullptr);
  EXPECT_EQ(dynamic_cast<vx::LocalStoreApi*>(api), nullptr);
  EXPECT_EQ(vx::getStoreClient(), nullptr);
  EXPECT_TRUE(api->initialize(-1));
  api->update();
  EXPECT_EQ(api->getLanguage(), vx::Language::Undetermined);
  for (int32_t code : {0, 1, 4, 112, 113}) EXPECT_EQ(api->getResultText(code), u"") << code;

  // Without a framework the achievement system is the inert one too.
  ASSERT_TRUE(vx::createAchievementSystem());
  vx::AchievementSystem* achievements = vx::getAchievementSystem();
  ASSERT_NE(achievements, nullptr);
  EXPECT_EQ(dynamic_cast<vx::LocalAchievements*>(achievements), nullptr);
  EXPECT_TRUE(achievements->initialize());
  EXPECT_TRUE(achievements->isReady());
  auto set = achievements->setAchievement(u"ID_001", 100.0f);
  // A deferred future has started no thread; its work runs inside get, on the calling thread.
  EXPECT_EQ(set.wait_for(0s), std::future_status::deferred);
  set.get();
  EXPECT_TRUE(achievements->getAchievementDescriptions().get().empty());
  EXPECT_TRUE(achievements->getAchievements().get().empty());
  achievements->finalize();

  vx::destroyAchievementSystem();
  vx::destroyStoreApi();
  EXPECT_EQ(vx::getStoreApi(), nullptr);
  EXPECT_EQ(vx::getAchievementSystem(), nullptr);
  EXPECT_TRUE(filesUnder(data_.path()).empty());
}

TEST_F(StoreTest, SecondCreateKeepsTheFirstInstance) {
  ASSERT_TRUE(vx::createStoreApi(kAppId));
  vx::StoreApi* first = vx::getStoreApi();
  ASSERT_NE(dynamic_cast<vx::LocalStoreApi*>(first), nullptr);
  EXPECT_TRUE(vx::createStoreApi(-1));
  // Creating again reports success even with another id, but the first instance and its
  // application id stay in place.
  EXPECT_TRUE(vx::createStoreApi(kAppId + 1));
  EXPECT_EQ(vx::getStoreApi(), first);
  ASSERT_NE(vx::getStoreClient(), nullptr);
  EXPECT_EQ(vx::getStoreClient()->getAppId(), static_cast<uint32_t>(kAppId));
  EXPECT_TRUE(vx::getStoreClient()->isLoggedOn());

  vx::destroyStoreApi();
  EXPECT_EQ(vx::getStoreApi(), nullptr);
  vx::destroyStoreApi();  // nothing left to destroy

  // The rule also holds the other way round: an inert instance is not replaced by a local one
  // until it is destroyed.
  ASSERT_TRUE(vx::createStoreApi(-1));
  vx::StoreApi* inert = vx::getStoreApi();
  EXPECT_TRUE(vx::createStoreApi(kAppId));
  EXPECT_EQ(vx::getStoreApi(), inert);
  EXPECT_EQ(vx::getStoreClient(), nullptr);
}

TEST_F(StoreTest, LanguageNamesMapThroughTheTable) {
  const struct {
    const char* name;
    vx::Language language;
  } cases[] = {
      {"english", vx::Language::EnglishUS},
      {"japanese", vx::Language::Japanese},
      {"koreana", vx::Language::Korean},
      {"schinese", vx::Language::ChineseSimplified},
      {"tchinese", vx::Language::ChineseTraditional},
      {"dutch", vx::Language::Dutch},
      {"german", vx::Language::German},
      {"italian", vx::Language::Italian},
      {"portuguese", vx::Language::Portuguese},
      {"russian", vx::Language::Russian},
      // Listed twice; the first entry wins.
      {"french", vx::Language::FrenchCanada},
      {"spanish", vx::Language::SpanishLatinAmerica},
      // Case-sensitive, and nothing else is known.
      {"English", vx::Language::Undetermined},
      {"JAPANESE", vx::Language::Undetermined},
      {"korean", vx::Language::Undetermined},
      {"klingon", vx::Language::Undetermined},
      {"", vx::Language::Undetermined},
  };
  for (const auto& c : cases) EXPECT_EQ(vx::languageFromStoreName(c.name), c.language) << c.name;

  // The same through the services, with the name from the environment.
  ASSERT_TRUE(vx::createStoreApi(kAppId));
  // The services are created once, before the loop, so this also shows that getLanguage looks at
  // the variable on each call.
  for (const auto& c : cases) {
    if (c.name[0] == '\0') continue;  // an empty variable counts as unset
    ScopedEnv language("VX_STORE_LANGUAGE", c.name);
    EXPECT_EQ(vx::getStoreApi()->getLanguage(), c.language) << c.name;
  }
}

TEST_F(StoreTest, LanguageComesFromTheFileThenTheEnvironmentThenTheLocale) {
  const struct {
    const char* locale;
    const char* name;
  } locales[] = {
      {"ja_JP.UTF-8", "japanese"}, {"ja", "japanese"},          {"zh_TW.UTF-8", "tchinese"},
      {"zh_HK", "tchinese"},       {"zh_CN.GB18030", "schinese"}, {"zh_SG@x", "schinese"},
      {"zh", "english"},           {"zh_MO", "english"},        {"de_DE.UTF-8", "english"},
      {"C", "english"},            {"POSIX", "english"},        {"", "english"},
  };
  // For Chinese the region decides: TW and HK give tchinese, CN and SG give schinese, and a bare
  // zh or any other region falls back to english. An encoding or modifier behind the region is
  // ignored.
  for (const auto& c : locales) EXPECT_EQ(vx::storeLanguageFromLocale(c.locale), c.name) << c.locale;

  const struct {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    vx::Language language;
  } variables[] = {
      {"ja_JP.UTF-8", "zh_TW.UTF-8", "zh_CN.UTF-8", vx::Language::Japanese},
      {"", "zh_TW.UTF-8", "ja_JP.UTF-8", vx::Language::ChineseTraditional},
      {nullptr, nullptr, "zh_CN.UTF-8", vx::Language::ChineseSimplified},
      {nullptr, nullptr, nullptr, vx::Language::EnglishUS},
  };
  auto client = startClient();
  // LC_ALL goes before LC_MESSAGES and that before LANG. An empty value is passed over like a
  // missing one, so the second row takes zh_TW from LC_MESSAGES.
  for (const auto& c : variables) {
    ScopedEnv lcAll("LC_ALL", c.lcAll), lcMessages("LC_MESSAGES", c.lcMessages), lang("LANG", c.lang);
    EXPECT_EQ(vx::languageFromStoreName(client->getCurrentGameLanguage()), c.language)
        << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " " << (c.lang ? c.lang : "-");
  }

  // LC_ALL stays Japanese for the rest of the test, so the German answer below can come only from
  // VX_STORE_LANGUAGE.
  ScopedEnv lcAll("LC_ALL", "ja_JP.UTF-8");
  {
    ScopedEnv language("VX_STORE_LANGUAGE", "german");
    EXPECT_EQ(client->getCurrentGameLanguage(), "german");
  }

  // The state file's own key beats both.
  writeTextMakingFolders(statePath(), R"({"language": "koreana"})");
  ScopedEnv language("VX_STORE_LANGUAGE", "german");
  // The state file is in place before the services are created, and the variable says german at
  // the same time, so Korean proves that the file wins.
  ASSERT_TRUE(vx::createStoreApi(kAppId));
  EXPECT_EQ(vx::getStoreApi()->getLanguage(), vx::Language::Korean);
}

TEST_F(StoreTest, ResultTextsNameCodesOneToHundredTwelve) {
  ASSERT_TRUE(vx::createStoreApi(kAppId));
  vx::StoreApi* api = vx::getStoreApi();
  const struct {
    int32_t code;
    const char16_t* text;
  } cases[] = {
      {1, u"OK"},          {2, u"Fail"},          {3, u"NoConnection"},        {4, u"NoConnectionRetry"},
      {8, u"InvalidParam"}, {112, u"LimitedUserAccount"}, {0, u"Unknown error"}, {113, u"Unknown error"},
      {-1, u"Unknown error"}, {INT_MIN, u"Unknown error"}, {INT_MAX, u"Unknown error"},
  };
  // The texts cover codes 1 to 112. The neighbours 0 and 113 check both borders, and INT_MIN and
  // INT_MAX would expose a range check that overflows.
  for (const auto& c : cases) EXPECT_EQ(api->getResultText(c.code), c.text) << c.code;
  for (int32_t code = 1; code <= 112; ++code) EXPECT_FALSE(api->getResultText(code).empty()) << code;
}

// ---------------------------------------------------------------------------
// Notifications

TEST_F(StoreTest, NotificationsRunOnlyInsideUpdateOnTheCallingThread) {
  ASSERT_TRUE(vx::createStoreApi(kAppId));
  auto client = vx::getStoreClient();
  ASSERT_NE(client, nullptr);
  RecordingListener listener;
  client->addListener(&listener);

  // Raising from another thread tells queuing apart from direct delivery: a direct call would
  // record that thread's id.
  std::thread other([&] {
    client->raiseGameOverlayActivated(true);
    client->requestCurrentStats();
    client->raiseUserStatsStored(kGameId, 8);
  });
  other.join();
  // Gives a delivery that wrongly happens in the background time to show up before the list is
  // checked.
  std::this_thread::sleep_for(20ms);
  EXPECT_TRUE(listener.calls.empty());

  vx::getStoreApi()->update();
  // Delivery keeps the order of raising. requestCurrentStats is answered by a received
  // notification with the masked game id and result 1, and the stored result 8 is passed on
  // unchanged.
  const std::vector<std::string> expected = {"overlay shown", "received " + std::to_string(kGameId) + " 1",
                                             "stored " + std::to_string(kGameId) + " 8"};
  EXPECT_EQ(listener.calls, expected);
  for (std::thread::id id : listener.threads) EXPECT_EQ(id, std::this_thread::get_id());

  // The queue was emptied by the first update, so a second one adds nothing.
  vx::getStoreApi()->update();
  EXPECT_EQ(listener.calls.size(), expected.size());

  // A stopped client delivers nothing more.
  client->raiseClientShutdown();
  // The shutdown notification is still queued here, and finalize must drop it. The test's own
  // shared pointer keeps the client alive for removeListener.
  vx::getStoreApi()->finalize();
  EXPECT_EQ(vx::getStoreClient(), nullptr);
  vx::getStoreApi()->update();
  EXPECT_EQ(listener.calls.size(), expected.size());
  client->removeListener(&listener);
}

TEST_F(StoreTest, OverlayShownThenHiddenDeactivatesThenReactivatesTheMainWindow) {
  ActivateRecorder recorder;
  ASSERT_TRUE(vx::createStoreApi(kAppId));
  auto client = vx::getStoreClient();

  // Without a main window the events are dropped.
  client->raiseGameOverlayActivated(true);
  vx::getStoreApi()->update();
  EXPECT_TRUE(recorder.active.empty());

  std::shared_ptr<vx::Window> window = orrin::test::placeholderWindow();
  vx::backends().mainWindow = [window] { return window; };
  client->raiseGameOverlayActivated(true);
  client->raiseGameOverlayActivated(false);
  EXPECT_TRUE(recorder.active.empty());
  vx::getStoreApi()->update();
  // An overlay that is shown sends Activate with false and a hidden one sends true. Both wait in
  // the queue until update and arrive in that order.
  EXPECT_EQ(recorder.active, (std::vector<bool>{false, true}));
  ASSERT_EQ(recorder.windows.size(), 2u);
  EXPECT_EQ(recorder.windows[0], window);
  EXPECT_EQ(recorder.windows[1], window);
}

TEST_F(StoreTest, ShutdownNotificationRequestsTheFrameworkToClose) {
  ASSERT_TRUE(vx::createStoreApi(kAppId));
  auto client = vx::getStoreClient();

  // Without a framework there is nobody to ask.
  client->raiseClientShutdown();
  vx::getStoreApi()->update();

  // The store already exists here, so startFramework leaves it alone and client remains the
  // running one.
  startFramework(kAppId);
  vx::Framework* framework = vx::getFramework();
  ASSERT_NE(framework, nullptr);
  client->raiseClientShutdown();
  // Raising the notification only queues it; the close request is made inside update.
  EXPECT_FALSE(framework->isCloseRequested());
  vx::getStoreApi()->update();
  EXPECT_TRUE(framework->isCloseRequested());
}

// ---------------------------------------------------------------------------
// State file

TEST_F(StoreTest, StoredStateSurvivesADestroyCreateCycle) {
  writeTextMakingFolders(statePath(),
                         R"({"achievements": {"ID_004": true, "OLD": true}, "extra": [1, 2], "language": "german"})");
  ASSERT_TRUE(vx::createStoreApi(kAppId));
  auto client = vx::getStoreClient();
  client->setAchievementDefinitions(gappedDefinitions());
  // The statistic is set without a store of its own. The store that the achievement triggers below
  // writes the whole state, including this value.
  EXPECT_TRUE(client->setStat("game_launch", 3));
  {
    vx::LocalAchievements achievements(client);
    ASSERT_TRUE(achievements.initialize());
    achievements.setAchievement(u"ID_001", 100.0f).get();
    // The future from setAchievement is done before the file is written, so the test waits for the
    // worker's store before it destroys anything.
    ASSERT_TRUE(waitFor([&] { return client->getStoreCount() == 1; }));
  }
  vx::destroyStoreApi();

  const vx::json::Value stored = vx::json::parse(readText(statePath()));
  ASSERT_TRUE(stored.is_object()) << readText(statePath());
  EXPECT_TRUE(vx::json::boolValue(vx::json::member(vx::json::member(stored, "achievements"), "ID_001")));
  EXPECT_EQ(vx::json::intValue(vx::json::member(vx::json::member(stored, "stats"), "game_launch")), 3);
  // What the client does not use is kept.
  EXPECT_TRUE(vx::json::boolValue(vx::json::member(vx::json::member(stored, "achievements"), "OLD")));
  EXPECT_EQ(vx::json::arrayItems(vx::json::member(stored, "extra")).size(), 2u);
  EXPECT_EQ(vx::json::stringValue(vx::json::member(stored, "language")), "german");
  // No temporary file may be left next to the finished state file.
  EXPECT_FALSE(fs::exists(statePath().string() + ".tmp"));

  // A new instance can know the values only from the file, which completes the round trip.
  ASSERT_TRUE(vx::createStoreApi(kAppId));
  client = vx::getStoreClient();
  client->setAchievementDefinitions(gappedDefinitions());
  bool achieved = false;
  EXPECT_TRUE(client->getAchievement("ID_001", achieved));
  EXPECT_TRUE(achieved);
  EXPECT_TRUE(client->getAchievement("ID_004", achieved));
  EXPECT_TRUE(achieved);
  // achieved is still true from the call before, so false shows that getAchievement writes its
  // output for an achievement that is not set.
  EXPECT_TRUE(client->getAchievement("ID_000", achieved));
  EXPECT_FALSE(achieved);
  int32_t launches = 0;
  EXPECT_TRUE(client->getStat("game_launch", launches));
  EXPECT_EQ(launches, 3);
}

TEST_F(StoreTest, UnreadableStateStartsEmptyWithOneLogLineAndIsKeptUntilTheNextStore) {
  // The last is refused unread: over 1 MiB.
  const std::string texts[] = {"not json", R"({"achievements": )", "[1, 2]", "\xEF\xBB\xBF{}", "",
                               std::string(vx::kMaxSettingsFileBytes + 1, ' ')};
  const std::string path = statePath().string();
  for (const std::string& text : texts) {
    // The trace is cut to 20 characters because the last text is over a mebibyte long.
    SCOPED_TRACE(text.substr(0, 20));
    writeTextMakingFolders(statePath(), text);
    // The log grows through the whole loop, so each round compares with the count taken just
    // before it.
    const size_t linesBefore = countLines(logText(), path);

    ASSERT_TRUE(vx::createStoreApi(kAppId));
    auto client = vx::getStoreClient();
    ASSERT_NE(client, nullptr);
    client->setAchievementDefinitions(gappedDefinitions());
    bool achieved = true;
    EXPECT_TRUE(client->getAchievement("ID_000", achieved));
    EXPECT_FALSE(achieved);
    EXPECT_EQ(countLines(logText(), path), linesBefore + 1);
    EXPECT_EQ(readText(statePath()), text);

    EXPECT_TRUE(client->setAchievement("ID_000"));
    EXPECT_TRUE(client->storeStats());
    EXPECT_TRUE(vx::json::parse(readText(statePath())).is_object());
    EXPECT_EQ(readText(path + ".bak"), text);  // the unreadable version is kept aside
    // By now the state file is valid. Backing it up again would overwrite the only copy of the
    // unreadable text.
    EXPECT_TRUE(client->storeStats());
    EXPECT_EQ(readText(path + ".bak"), text);  // and a later store keeps it there
    vx::destroyStoreApi();
    // Removing the backup lets the next text start without one; otherwise the check could find the
    // copy of this round.
    fs::remove(path + ".bak");
  }

  // A missing file logs one line as well, and nothing is written by starting.
  fs::remove(statePath());
  const size_t linesBefore = countLines(logText(), path);
  ASSERT_TRUE(vx::createStoreApi(kAppId));
  EXPECT_EQ(countLines(logText(), path), linesBefore + 1);
  vx::destroyStoreApi();
  EXPECT_FALSE(fs::exists(statePath()));
}

TEST_F(StoreTest, ClientRefusesUnknownAchievementsAndCallsAfterShutdown) {
  auto client = startClient();
  bool achieved = false;
  EXPECT_FALSE(client->setAchievement("ID_999"));
  // The definitions do contain an entry with an empty name, but it cannot be addressed by that
  // name.
  EXPECT_FALSE(client->clearAchievement(""));
  EXPECT_FALSE(client->getAchievement("ID_999", achieved));
  EXPECT_FALSE(client->setStat("", 1));
  int32_t value = -1;
  // A statistic that was never written reads as 0 and counts as success; the -1 before shows that
  // the output is really set.
  EXPECT_TRUE(client->getStat("never_written", value));
  EXPECT_EQ(value, 0);

  // After shutdown each request is refused and the achievement count drops to 0. As no store got
  // through, no file exists either.
  client->shutdown();
  EXPECT_FALSE(client->isRunning());
  EXPECT_FALSE(client->setAchievement("ID_000"));
  EXPECT_FALSE(client->requestCurrentStats());
  EXPECT_FALSE(client->storeStats());
  EXPECT_EQ(client->getNumAchievements(), 0u);
  EXPECT_FALSE(fs::exists(statePath()));
}

// ---------------------------------------------------------------------------
// Achievements

TEST_F(StoreTest, ProgressSetsOrClearsAndEachCallStoresOnce) {
  auto client = startClient();
  vx::LocalAchievements achievements(client);
  ASSERT_TRUE(achievements.initialize());

  const struct {
    float progress;
    bool achieved;
  } cases[] = {
      {100.0f, true}, {100.5f, true}, {250.0f, true}, {std::numeric_limits<float>::quiet_NaN(), true},
      {99.99f, false}, {0.0f, false},
  };
  uint32_t stores = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.progress);
    // Start from the opposite state.
    if (c.achieved) {
      ASSERT_TRUE(client->clearAchievement("ID_003"));
    } else {
      ASSERT_TRUE(client->setAchievement("ID_003"));
    }
    achievements.setAchievement(u"ID_003", c.progress).get();
    // Starts with the wrong answer, so a call that leaves it untouched fails the check below.
    bool achieved = !c.achieved;
    ASSERT_TRUE(client->getAchievement("ID_003", achieved));
    EXPECT_EQ(achieved, c.achieved);
    ++stores;
    // Waiting for each store keeps the next request from merging with this one, which would make
    // the count fall short.
    ASSERT_TRUE(waitFor([&] { return client->getStoreCount() == stores; }));
  }
  // An unknown name is refused by the client, but the store is still asked for.
  achievements.setAchievement(u"ID_999", 100.0f).get();
  ++stores;
  ASSERT_TRUE(waitFor([&] { return client->getStoreCount() == stores; }));

  // Leaves time for a surplus store to happen; the attempts must then match the requests exactly.
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(client->getStoreAttemptCount(), stores);
  EXPECT_EQ(client->getStoreCount(), stores);
}

TEST_F(StoreTest, RequestsMadeWhileTheWorkerIsBusyMergeIntoOneStore) {
  auto client = startClient();
  auto gate = std::make_shared<Gate>();
  // The hook runs in each store attempt, and returning true makes that attempt fail. This one
  // holds the first attempt at the gate and lets all of them succeed. It owns a share of the gate,
  // so the gate lives as long as the hook.
  client->setStoreFaultHook([gate, calls = 0]() mutable {
    if (++calls == 1) gate->pass();
    return false;
  });
  vx::LocalAchievements achievements(client);
  // Declared after achievements and so destroyed before it: when the test leaves early, the gate
  // opens before achievements is torn down.
  OpenOnExit opener{gate};
  ASSERT_TRUE(achievements.initialize());

  achievements.setAchievement(u"ID_000", 100.0f).get();
  ASSERT_TRUE(gate->waitUntilWaiting());  // the worker is inside the first store
  // Without the wait above, all three requests could fall into the first store. With the worker
  // held there, these two are pending together and share the second, which makes two in total.
  achievements.setAchievement(u"ID_001", 100.0f).get();
  achievements.setAchievement(u"ID_003", 100.0f).get();
  gate->release();

  ASSERT_TRUE(waitFor([&] { return client->getStoreCount() == 2; }));
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(client->getStoreAttemptCount(), 2u);
  EXPECT_EQ(client->getStoreCount(), 2u);
}

TEST_F(StoreTest, FailingStoreIsRetriedAtOnceUntilItSucceeds) {
  auto client = startClient();
  // The first three attempts fail and the fourth succeeds, hence four attempts and one store
  // below, from a single request.
  client->setStoreFaultHook([calls = 0]() mutable { return ++calls <= 3; });
  vx::LocalAchievements achievements(client);
  ASSERT_TRUE(achievements.initialize());

  achievements.setAchievement(u"ID_000", 100.0f).get();
  ASSERT_TRUE(waitFor([&] { return client->getStoreCount() == 1; }));
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(client->getStoreAttemptCount(), 4u);
  EXPECT_EQ(client->getStoreCount(), 1u);
  EXPECT_TRUE(fs::exists(statePath()));
  // One line for the run of failures, not one per attempt.
  EXPECT_EQ(countLines(logText(), "Failed to store"), 1u);
}

TEST_F(StoreTest, FinalizeDropsAPendingStore) {
  auto client = startClient();
  auto gate = std::make_shared<Gate>();
  client->setStoreFaultHook([gate, calls = 0]() mutable {
    if (++calls == 1) gate->pass();
    return false;
  });
  vx::LocalAchievements achievements(client);
  OpenOnExit opener{gate};
  ASSERT_TRUE(achievements.initialize());

  achievements.setAchievement(u"ID_000", 100.0f).get();
  ASSERT_TRUE(gate->waitUntilWaiting());
  achievements.setAchievement(u"ID_001", 100.0f).get();  // pending while the worker is busy

  // finalize waits for the worker, which is held at the gate, so it has to run on a second thread
  // while this one opens the gate.
  std::thread finalizer([&] { achievements.finalize(); });
  // The gate may open only once the stop is requested; opened earlier, the worker could go on to
  // the pending store and make a second attempt.
  ASSERT_TRUE(waitFor([&] { return achievements.isStopRequested(); }));
  gate->release();
  finalizer.join();

  EXPECT_EQ(client->getStoreAttemptCount(), 1u);
  achievements.finalize();  // a second call finds no worker
  EXPECT_EQ(client->getStoreAttemptCount(), 1u);
}

TEST_F(StoreTest, StatisticsNotificationsDecideReadiness) {
  auto client = startClient();
  enum Kind { Received, Stored };
  // A received notification needs result 1 and a stored one needs result 8 to make the system
  // ready, and both must carry the masked game id.
  const struct {
    Kind kind;
    uint64_t gameId;
    int32_t result;
    bool ready;
  } cases[] = {
      {Received, kGameId, 1, true},
      {Received, kAppId, 1, false},  // the unmasked id is another game's
      {Received, kGameId + 1, 1, false},
      {Received, kGameId, 2, false},
      {Received, kGameId, 8, false},
      {Stored, kGameId, 8, true},
      {Stored, kGameId, 1, false},
      {Stored, kGameId + 1, 8, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << (c.kind == Received ? "received " : "stored ") << c.gameId << " " << c.result);
    // A new instance for each case starts out not ready. initialize is not called, so only the
    // raised notification can change that.
    vx::LocalAchievements achievements(client);
    EXPECT_EQ(achievements.getGameId(), kGameId);
    if (c.kind == Received) {
      client->raiseUserStatsReceived(c.gameId, c.result);
    } else {
      client->raiseUserStatsStored(c.gameId, c.result);
    }
    EXPECT_FALSE(achievements.isReady());
    client->runCallbacks();
    EXPECT_EQ(achievements.isReady(), c.ready);
  }

  // initialize asks for the statistics; the answer makes the system ready.
  vx::LocalAchievements achievements(client);
  ASSERT_TRUE(achievements.initialize());
  EXPECT_FALSE(achievements.isReady());
  client->runCallbacks();
  EXPECT_TRUE(achievements.isReady());
}

TEST_F(StoreTest, ListsSkipAnIndexWithoutAName) {
  auto client = startClient();
  ASSERT_TRUE(client->setAchievement("ID_003"));
  vx::LocalAchievements achievements(client);

  const std::vector<vx::AchievementDescription> descriptions = achievements.getAchievementDescriptions().get();
  ASSERT_EQ(descriptions.size(), 4u);
  // Entries keep their index from the definitions, so the third entry of the list has index 3, not
  // 2, and the icon 13.
  const uint32_t indices[] = {0, 1, 3, 4};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(descriptions[i].index, indices[i]);
    EXPECT_EQ(descriptions[i].icon, static_cast<int32_t>(10 + indices[i]));
    EXPECT_TRUE(descriptions[i].extraText.empty());
    EXPECT_EQ(descriptions[i].extraValue, 0u);
  }
  EXPECT_EQ(descriptions[1].name, u"Gr\u00f6\u00dfe");
  EXPECT_EQ(descriptions[1].description, u"\u65e5\u672c");
  EXPECT_EQ(descriptions[0].description, u"Start the game");
  EXPECT_EQ(descriptions[2].description, u"");

  const std::vector<vx::Achievement> list = achievements.getAchievements().get();
  ASSERT_EQ(list.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(list[i].index, indices[i]);
    // The state is reported as a percentage with only two values: 100 for the achievement set
    // above and 0 for the others.
    EXPECT_EQ(list[i].achievedPercent, indices[i] == 3 ? 100.0f : 0.0f) << indices[i];
    EXPECT_EQ(list[i].value, 0u);
  }
}

TEST_F(StoreTest, HiddenOnlyForTheTextOne) {
  auto client = startClient();
  const struct {
    const char* text;
    bool hidden;
  } cases[] = {{"1", true}, {"0", false}, {"11", false}, {"", false}, {"true", false}, {" 1", false}};
  std::vector<vx::StoreAchievementDefinition> definitions;
  // The prefix keeps the names distinct, and also non-empty for the empty text; an entry without a
  // name would be left out of the lists and shift the comparison.
  for (const auto& c : cases) definitions.push_back({"ACH_" + std::string(c.text), "n", "d", c.text, 0});
  client->setAchievementDefinitions(definitions);
  vx::LocalAchievements achievements(client);

  const auto descriptions = achievements.getAchievementDescriptions().get();
  const auto list = achievements.getAchievements().get();
  ASSERT_EQ(descriptions.size(), std::size(cases));
  ASSERT_EQ(list.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(descriptions[i].hidden, cases[i].hidden) << '"' << cases[i].text << '"';
    EXPECT_EQ(list[i].hidden, cases[i].hidden) << '"' << cases[i].text << '"';
  }
}

TEST_F(StoreTest, CreateAchievementSystemFollowsTheApplicationId) {
  // No framework: inert.
  ASSERT_TRUE(vx::createAchievementSystem());
  EXPECT_EQ(dynamic_cast<vx::LocalAchievements*>(vx::getAchievementSystem()), nullptr);
  vx::destroyAchievementSystem();

  // Application id -1: inert, and no file is touched.
  startFramework(-1);
  ASSERT_TRUE(vx::createAchievementSystem());
  EXPECT_EQ(dynamic_cast<vx::LocalAchievements*>(vx::getAchievementSystem()), nullptr);
  vx::destroyAchievementSystem();
  vx::exitFramework();
  EXPECT_FALSE(fs::exists(fs::path(data_.path()) / "My Games" / "store"));

  // A store application without running store services: inert, with an error line.
  startFramework(kAppId);
  // Counted after startFramework, because start-up may create an achievement system of its own and
  // log the same line.
  const size_t linesBefore = countLines(logText(), "store services are not running");
  ASSERT_TRUE(vx::createAchievementSystem());
  EXPECT_EQ(dynamic_cast<vx::LocalAchievements*>(vx::getAchievementSystem()), nullptr);
  EXPECT_EQ(countLines(logText(), "store services are not running"), linesBefore + 1);
  vx::destroyAchievementSystem();

  // With the services running: the local system, and a second create changes nothing.
  ASSERT_TRUE(vx::createStoreApi(kAppId));
  ASSERT_TRUE(vx::createAchievementSystem());
  vx::AchievementSystem* system = vx::getAchievementSystem();
  auto* local = dynamic_cast<vx::LocalAchievements*>(system);
  ASSERT_NE(local, nullptr);
  EXPECT_EQ(local->getGameId(), kGameId);
  EXPECT_TRUE(vx::createAchievementSystem());
  EXPECT_EQ(vx::getAchievementSystem(), system);
  // initialize only requests the statistics. The answer waits in the client until update delivers
  // it, and only then is the system ready.
  ASSERT_TRUE(system->initialize());
  EXPECT_FALSE(system->isReady());
  vx::getStoreApi()->update();
  EXPECT_TRUE(system->isReady());
  vx::destroyAchievementSystem();
  EXPECT_EQ(vx::getAchievementSystem(), nullptr);
}

}  // namespace
