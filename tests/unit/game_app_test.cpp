// The game's application object on its own: the command line, the hardware
// rules, the store language, the metadata file and the error report.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "game/app/appmetadata.h"
#include "game/app/gamemanager.h"
#include "game/app/mainapp.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "vx/text/encoding.h"

namespace {

// Exercises the application, metadata and manager classes without starting the game. The command
// line tests go through this helper, which puts a program name in slot 0 because the parser skips
// that slot. Parsing, hardware rules, language lookup and error reporting are called as static
// functions, so only the low-spec flag needs an application object. Metadata is read from a
// temporary file or straight from text. The first manager test uses the shared instance and must
// find none before it, while the second makes its own.
std::vector<vx::WString> commandLine(std::initializer_list<const char16_t*> args) {
  std::vector<vx::WString> out{u"orrin"};
  for (const char16_t* arg : args) out.emplace_back(arg);
  return out;
}

TEST(GameApplication, OnlyTheExactForceLowSpecKeyForcesLowSpec) {
  struct Case {
    std::initializer_list<const char16_t*> args;
    bool forced;
  };
  // Only the key counts, compared whole and with its case. The value is ignored, so force_v_mode=0
  // still forces low spec, and the key may stand anywhere among the arguments.
  const Case cases[] = {
      {{u"force_v_mode"}, true},
      {{u"force_v_mode="}, true},
      {{u"force_v_mode=0"}, true},
      {{u"a=1", u"force_v_mode", u"b"}, true},
      {{u"Force_v_mode"}, false},
      {{u"force_v_mode_x"}, false},
      {{}, false},
  };
  for (const Case& c : cases) {
    const std::vector<vx::WString> args = commandLine(c.args);
    // A new object for each row keeps a flag set by one command line from leaking into the next.
    CMainApp app;
    EXPECT_TRUE(app.processCommandLine(static_cast<int>(args.size()), args.data()));
    EXPECT_EQ(app.isForceLowSpec(), c.forced) << vx::wideToUtf8(args.back());
  }
}

TEST(GameApplication, CommandLineSplitsAtTheFirstEqualsSignAndLaterKeysWin) {
  const std::vector<vx::WString> args = commandLine({u"k=v=x", u"bare", u"k2=1", u"k2=2", u"=lone"});
  const auto map = CMainApp::parseCommandLine(static_cast<int>(args.size()), args.data());
  // Traced by argument: k=v=x splits at its first sign into k and v=x, bare gets an empty value,
  // the second k2 replaces 1 with 2, and =lone is kept under an empty key.
  const std::map<vx::WString, vx::WString> expected = {{u"k", u"v=x"}, {u"bare", u""}, {u"k2", u"2"}, {u"", u"lone"}};
  EXPECT_EQ(map, expected);
  EXPECT_TRUE(CMainApp::parseCommandLine(1, args.data()).empty());  // the program's name is no argument
}

TEST(GameApplication, HardwareRecordsDecideRefusalAndLowSpec) {
  struct Case {
    const char* card;
    vx::GraphicsCapabilities caps;
    bool supported;
    bool lowSpec;
    bool lowSpecForced;
  };
  // The last number is the largest texture size, and it can overrule the card's class: 2048
  // refuses a 10-class card, and 4096 leaves an 11-class card supported but low spec. A record of
  // zeros is refused. The last column is true throughout because the forcing argument wins over
  // any hardware.
  const Case cases[] = {
      {"9.3", {0, 0, 4096}, false, true, true},
      {"10.0", {1, 0, 8192}, true, true, true},
      {"10-class with small textures", {2, 0, 2048}, false, true, true},
      {"11.0", {3, 1, 16384}, true, false, true},
      {"12.1", {4, 1, 16384}, true, false, true},
      {"11-class with 4096 textures", {3, 1, 4096}, true, true, true},
      {"nothing known", {0, 0, 0}, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.card);
    EXPECT_EQ(CMainApp::isSupportedHardware(c.caps), c.supported);
    EXPECT_EQ(CMainApp::isLowSpecHardware(c.caps, false), c.lowSpec);
    EXPECT_EQ(CMainApp::isLowSpecHardware(c.caps, true), c.lowSpecForced);
  }
}

TEST(GameApplication, StoreLanguageNames) {
  // Names must match exactly. A capital letter, a trailing space, an unlisted language and an
  // empty name all end up as English.
  const std::pair<const char*, int32_t> cases[] = {
      {"english", CMainApp::English},      {"japanese", CMainApp::Japanese},
      {"tchinese", CMainApp::TraditionalChinese}, {"schinese", CMainApp::SimplifiedChinese},
      {"german", CMainApp::English},       {"Japanese", CMainApp::English},
      {"", CMainApp::English},             {"english ", CMainApp::English},
  };
  for (const auto& [name, language] : cases) EXPECT_EQ(CMainApp::languageFromStoreName(name), language) << name;
}

TEST(GameApplication, ReportErrorWritesOneLineOfAtMost1023CharactersAndLogsIt) {
  // Both captures have to be in place before the first report, as the same text is expected in the
  // log and on standard output.
  orrin::test::LogCapture log;
  testing::internal::CaptureStdout();
  // The returned length leaves out the line break: "step failed : 27" is 16 characters.
  EXPECT_EQ(CMainApp::reportError("%s failed : %d", "step", 27), 16);
  const std::string longText(2000, 'x');
  // For text that is cut, the result is the 1023 characters written, not the 2000 that were asked
  // for.
  EXPECT_EQ(CMainApp::reportError("%s", longText.c_str()), 1023);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out, "step failed : 27\n" + std::string(1023, 'x') + "\n");
  EXPECT_EQ(log.count(":ERROR:"), 2) << log.text();
  EXPECT_EQ(log.count("step failed : 27\n"), 1) << log.text();
  EXPECT_EQ(log.count(std::string(1023, 'x') + "\n"), 1);
}

TEST(AppMetadataTest, ReadsTheFiveKeysAndKeepsDefaultsForTheRest) {
  struct Case {
    const char* name;
    const char* text;
    bool ok;
    std::string titleId;
    int32_t major;
    int32_t minor;
    int32_t age;
  };
  // Success means that the text parsed as JSON, not that anything useful was in it: an array or a
  // wrongly typed value succeeds and leaves the defaults. The major version is read under the key
  // version_majer, so metadata files must use that spelling.
  const Case cases[] = {
      {"full", R"({"title_id":"T1","title_name":"N","version_majer":2,"version_minor":3,"age_restriction":12})", true,
       "T1", 2, 3, 12},
      {"empty object", "{}", true, "", 0, 0, 0},
      {"usual spelling is not read", R"({"version_major":4})", true, "", 0, 0, 0},
      {"fraction truncated", R"({"version_minor":5.9})", true, "", 0, 5, 0},
      {"wrong types", R"({"title_id":7,"version_majer":"2"})", true, "", 0, 0, 0},
      {"array top level", "[1,2]", true, "", 0, 0, 0},
      {"empty file", "", false, "", 0, 0, 0},
      {"not JSON", "{title_id:", false, "", 0, 0, 0},
  };
  orrin::test::TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.path() + "/metadata.json";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // initialize opens the path. Truncating matters because every row reuses the same file.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << c.text;
    AppMetadata metadata;
    EXPECT_EQ(metadata.initialize(vx::utf8ToWide(path)), c.ok);
    EXPECT_EQ(metadata.titleId, c.titleId);
    EXPECT_EQ(metadata.versionMajor, c.major);
    EXPECT_EQ(metadata.versionMinor, c.minor);
    EXPECT_EQ(metadata.ageRestriction, c.age);
  }
  AppMetadata missing;
  EXPECT_FALSE(missing.initialize(vx::utf8ToWide(dir.path() + "/none.json")));
}

TEST(AppMetadataTest, VersionStampPutsTheMajorVersionHigh) {
  AppMetadata metadata;
  ASSERT_TRUE(metadata.parse(R"({"version_majer":1,"version_minor":2})"));
  // The major version fills the upper 16 bits and the minor the lower: 1 and 2 give 0x00010002, so
  // stamps order by major version first.
  EXPECT_EQ(metadata.versionStamp(), 0x00010002u);
}

}  // namespace

namespace {

TEST(GameManagerTest, FirstUseMakesTheManagerWithItsDefaults) {
  // FindInstance only looks, whereas GetInstance creates. This check therefore fails if an earlier
  // test in the same process left a manager behind.
  ASSERT_EQ(CGameManager::FindInstance(), nullptr);
  CGameManager* game = CGameManager::GetInstance();
  EXPECT_EQ(CGameManager::GetInstance(), game);
  EXPECT_EQ(game->getFrameTime(), 1.0f / 60.0f);
  EXPECT_FALSE(game->isInitialized());
  EXPECT_EQ(game->getSceneController(), nullptr);
  EXPECT_EQ(game->getRenderer(), nullptr);
  EXPECT_FALSE(game->isLowSpec());
  // Without a renderer a resize changes nothing and a draw draws nothing.
  game->onWindowResize(1920, 1080);
  game->draw(nullptr, nullptr, nullptr);
  // The shared instance outlives the test unless it is destroyed, and would break the check for
  // none at the top when tests are repeated.
  CGameManager::DestroyInstance();
  EXPECT_EQ(CGameManager::FindInstance(), nullptr);
}

TEST(GameManagerTest, TheFixedRandomCountsOnTheGameDatasCounter) {
  CGameManager game;
  GameData& data = game.getGameData();
  data.fixedRandomCounter = 41;
  // Each draw moves the counter on by one and depends on its position: the draw from 41 leaves 42,
  // the next differs, and setting 41 again brings back the first number.
  const uint32_t first = game.randFix();
  EXPECT_EQ(data.fixedRandomCounter, 42u);
  const uint32_t next = game.randFix();
  data.fixedRandomCounter = 41;  // a reload of the saved counter
  EXPECT_EQ(game.randFix(), first);
  EXPECT_NE(first, next);
}

}  // namespace
