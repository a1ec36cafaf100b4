/*
 * Checks how the settings are built up, saved and kept in range: defaults first, then appconf.json
 * from the working directory, then userprefs.json from the folder named after the title. The main
 * fixture points the working directory and the data folder at temporary folders, so the tests read
 * and write real files there. A second fixture derives from it and sends the log to a file whose
 * text is compared. The title has to be set before preferences are loaded or saved, because it
 * picks the folder. Tests that install a replace hook or fake displays for the process take them
 * off again.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>

#include "support/build_paths.h"
#include "support/log_capture.h"
#include "support/files.h"
#include "support/run_folder.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"
#include "platform/null/fakedisplays.h"
#include "vx/input/keycodes.h"
#include "vx/platform/displays.h"
#include "vx/platform/fileutil.h"
#include "vx/system/logging.h"
#include "vx/system/applicationsettings.h"
#include "vx/system/json.h"
#include "vx/text/encoding.h"

namespace {

using orrin::test::readText;
using orrin::test::ScopedEnv;
using orrin::test::writeTextMakingFolders;

using vx::ApplicationSettings;
using Size = ApplicationSettings::Size;
using Point = ApplicationSettings::Point;

// Stands for a window that has not been placed yet. The default preferences text below writes it
// as 2147483647 for both coordinates.
constexpr int32_t kNotSet = ApplicationSettings::PositionNotSet;

// The exact bytes of a save with default values, so key order, indent and the absence of a final
// line break all count. The screenshot folder appears as it was set, not as the full path the
// getter returns.
const char kDefaultPreferences[] =
    "{\n"
    "  \"windowPosition\": [2147483647, 2147483647],\n"
    "  \"windowedSize\": [1280, 720],\n"
    "  \"fullscreenSize\": [1920, 1080],\n"
    "  \"framerate\": 60,\n"
    "  \"fullscreen\": false,\n"
    "  \"enableVsync\": true,\n"
    "  \"screenShotKey\": \"None\",\n"
    "  \"copyScreenShotToClipboard\": false,\n"
    "  \"screenShotDir\": \"./screenshot\",\n"
    "  \"windowedSizeResetKey\": \"F1\",\n"
    "  \"windowPositionResetKey\": \"F2\"\n"
    "}";

// The working directory and the Documents folder ($XDG_DATA_HOME) are fresh temporary folders.
class ApplicationSettingsTest : public ::testing::Test {
 protected:
  ApplicationSettingsTest() : dataHome_("XDG_DATA_HOME", documents_.path().c_str()) {}

  void SetUp() override {
    // Entered here and left in TearDown, while work_ still exists. The optional makes that
    // possible, since a plain member would live until the fixture is destroyed.
    workFolder_.emplace(work_.path());
  }
  void TearDown() override { workFolder_.reset(); }

  std::filesystem::path workDir() const { return work_.path(); }
  std::filesystem::path myGames() const { return std::filesystem::path(documents_.path()) / "My Games"; }
  // The slash at the end belongs to the result, because callers append a file name directly, as in
  // prefsFolder("T") + "userprefs.json".
  std::string prefsFolder(const std::string& title) const { return (myGames() / title).string() + "/"; }
  vx::WString wPrefsFolder(const std::string& title) const { return vx::utf8ToWide(prefsFolder(title)); }

  void writeAppConf(std::string_view text) const { writeTextMakingFolders(workDir() / "appconf.json", text); }
  void writeUserPrefs(const std::string& title, std::string_view text) const {
    writeTextMakingFolders(std::filesystem::path(prefsFolder(title)) / "userprefs.json", text);
  }

  // Defaults with the given title, then the user preferences in the given text.
  void loadPrefsText(ApplicationSettings& s, std::string_view text) const {
    s.loadDefaults();
    // The title has to be set before the load, which derives the folder from it, and must match
    // the one the file is written under. loadDefaults does not touch the title, so their order
    // does not matter.
    s.title = u"T";
    writeUserPrefs("T", text);
    s.loadUserPreferences(u"userprefs.json");
  }

  // Leaves out the title and the three back ends, which loadDefaults does not set. Callers check
  // those themselves where they matter.
  static void expectDefaults(const ApplicationSettings& s) {
    // The sizes are whole mebibytes: 33554432 is 32 * 1024 * 1024, and the others are 4, 16 and 12
    // MiB.
    EXPECT_EQ(s.immutableVRAMsize, 33554432u);
    EXPECT_EQ(s.defaultVRAMsize, 33554432u);
    EXPECT_EQ(s.dynamicVRAMsize, 33554432u);
    EXPECT_EQ(s.stagingVRAMsize, 4194304u);
    EXPECT_EQ(s.transientCommandBufferSize, 16777216u);
    EXPECT_EQ(s.dynamicVertexBufferSize, 12582912u);
    EXPECT_EQ(s.dynamicIndexBufferSize, 4194304u);
    EXPECT_EQ(s.maxResourceCount, 4096);
    EXPECT_EQ(s.normalModeSize, (Size{1280, 720}));
    EXPECT_EQ(s.getWindowPosition(), (Point{kNotSet, kNotSet}));
    EXPECT_EQ(s.getWindowSize(false), (Size{1280, 720}));
    EXPECT_EQ(s.getWindowSize(true), (Size{1920, 1080}));
    EXPECT_EQ(s.getFramerate(), 60);
    EXPECT_FALSE(s.isFullscreen());
    EXPECT_TRUE(s.isVsyncEnabled());
    EXPECT_FALSE(s.getCopyScreenShotToClipboard());
    // -1 is the code of no key; the preferences file writes it as "None".
    EXPECT_EQ(s.getScreenShotKey(), -1);
    // Relative to the preferences folder, or to the working directory without a title.
    EXPECT_EQ(s.getScreenShotDir(), s.title.empty() ? u"./screenshot" : s.getUserPreferencesFolder() + u"screenshot/");
    EXPECT_EQ(s.getWindowedSizeResetKey(), vx::KeyF1);
    EXPECT_EQ(s.getWindowPositionResetKey(), vx::KeyF2);
  }

 private:
  // The order of these members matters. dataHome_ is built from the path of documents_, so it has
  // to come after it, and being destroyed in reverse order it puts the variable back while that
  // folder object still exists.
  orrin::test::TempDir work_;
  orrin::test::TempDir documents_;
  ScopedEnv dataHome_;
  std::optional<orrin::test::WorkingFolder> workFolder_;
};

TEST_F(ApplicationSettingsTest, NoFilesGivesDefaultsAndWithoutATitleNothingIsSaved) {
  ApplicationSettings s;
  // Missing files are no failure: initialize still returns true. In these tests it returns false
  // for a title that is refused.
  EXPECT_TRUE(s.initialize());
  expectDefaults(s);
  EXPECT_EQ(s.title, u"");
  // The back ends the shipped appconf.json names, so the defaults start the program.
  EXPECT_EQ(s.graphicsApi, u"Auto");
  EXPECT_EQ(s.audioApi, u"Auto");
  EXPECT_EQ(s.inputApi, u"Auto");
  EXPECT_EQ(s.getUserPreferencesFolder(), vx::utf8ToWide(myGames().string() + "/"));

  // My Games itself belongs to no program: nothing lands there.
  EXPECT_FALSE(s.saveUserPreferences());
  EXPECT_FALSE(std::filesystem::exists(myGames()));

  // The folder is worked out from the title at each call, so setting the title is enough to make
  // the same object able to save.
  s.title = u"T";
  EXPECT_TRUE(s.saveUserPreferences());
  EXPECT_EQ(readText(prefsFolder("T") + "userprefs.json"), kDefaultPreferences);
}

TEST_F(ApplicationSettingsTest, ShippedAppConf) {
  // Takes the file from the source tree, so a shipped value that drifts away from the built-in
  // defaults fails in expectDefaults below.
  std::filesystem::copy_file(std::filesystem::path(ORRIN_SOURCE_DIR) / "content" / "appconf.json",
                             workDir() / "appconf.json");
  ApplicationSettings s;
  s.initialize();
  expectDefaults(s);  // the shipped values are the defaults
  EXPECT_EQ(s.title, u"Orrin");
  EXPECT_EQ(s.graphicsApi, u"Auto");
  EXPECT_EQ(s.audioApi, u"Auto");
  EXPECT_EQ(s.inputApi, u"Auto");
  EXPECT_EQ(s.getUserPreferencesFolder(), wPrefsFolder("Orrin"));
}

TEST_F(ApplicationSettingsTest, AppConfKeysAbsentOrOfAnotherTypeGiveNeutralValues) {
  // Once the file parses, it counts as the source of its values: an absent key or one of the wrong
  // type gives 0, false or an empty text, not the default. So the title 5 reads as empty and
  // "4096" in quotes reads as 0.
  writeAppConf(R"({"system": {"title": 5, "maxResourceCount": "4096"},
                   "graphics": {"api": "D3D11", "normalModeWidth": 800, "normalModeHeight": 600}})");
  ApplicationSettings s;
  s.initialize();
  EXPECT_EQ(s.title, u"");
  EXPECT_EQ(s.maxResourceCount, 0);
  EXPECT_EQ(s.graphicsApi, u"D3D11");
  EXPECT_EQ(s.audioApi, u"");
  EXPECT_EQ(s.inputApi, u"");
  EXPECT_EQ(s.getFramerate(), 0);  // not the default 60
  EXPECT_FALSE(s.isVsyncEnabled());
  EXPECT_EQ(s.normalModeSize, (Size{800, 600}));
  EXPECT_EQ(s.getWindowSize(false), (Size{800, 600}));
  EXPECT_EQ(s.getWindowSize(true), (Size{1, 1}));  // 0 x 0 brought into the sizes' range
  // Sizes that do not evaluate keep their defaults.
  EXPECT_EQ(s.immutableVRAMsize, 33554432u);
  EXPECT_EQ(s.stagingVRAMsize, 4194304u);
  EXPECT_EQ(s.dynamicVertexBufferSize, 12582912u);
}

TEST_F(ApplicationSettingsTest, SizeKeysAreExpressionStrings) {
  // Powers group from the left, so 2^3^2 is (2^3)^2 = 64, not 512, and the minus binds first, so
  // -2^2 is (-2)^2 = 4. log is to base ten. A fraction is cut off: 1000.9 gives 1000. Negative
  // results, 2^64 and above, divisions by zero and leftover text such as a unit are refused.
  const struct {
    const char* json;  // the value written for all seven size keys
    std::optional<uint64_t> value;  // nothing: each field keeps its default
  } cases[] = {
      {R"("32*1024*1024")", 33554432u},
      {R"("2^3^2")", 64u},
      {R"("-2^2")", 4u},
      {R"j("log(100)")j", 2u},
      {R"("1000.9")", 1000u},
      {R"("2^63")", 9223372036854775808u},
      {"33554432", std::nullopt},  // a JSON number is not a string: empty expression
      {R"("")", std::nullopt},
      {R"("-1")", std::nullopt},
      {R"("2^64")", std::nullopt},
      {R"("1/0")", std::nullopt},
      {R"("0/0")", std::nullopt},
      {R"("12 MiB")", std::nullopt},
  };
  for (const auto& c : cases) {
    const std::string v = c.json;
    // The same value goes to all seven keys in both sections, so each case tries every size field
    // with one load.
    writeAppConf(R"({"graphics": {"immutableVRAMsize": )" + v + R"(, "defaultVRAMsize": )" + v +
                 R"(, "dynamicVRAMsize": )" + v + R"(, "stagingVRAMsize": )" + v +
                 R"(}, "renderer": {"transientCommandBufferSize": )" + v + R"(, "dynamicVertexBufferSize": )" + v +
                 R"(, "dynamicIndexBufferSize": )" + v + "}}");
    ApplicationSettings s;
    // loadDefaults has not run, so a refused expression must itself put the default in place;
    // otherwise the field would stay 0.
    s.loadApplicationConfig(u"appconf.json");  // straight after creation: the fields were zero
    const uint64_t fields[] = {s.immutableVRAMsize,          s.defaultVRAMsize,         s.dynamicVRAMsize,
                               s.stagingVRAMsize,            s.transientCommandBufferSize,
                               s.dynamicVertexBufferSize,    s.dynamicIndexBufferSize};
    const uint64_t defaults[] = {33554432, 33554432, 33554432, 4194304, 16777216, 12582912, 4194304};
    // The two arrays above list the seven sizes in the same order, since the index alone pairs a
    // field with its default.
    for (size_t i = 0; i < std::size(fields); ++i) {
      EXPECT_EQ(fields[i], c.value.value_or(defaults[i])) << c.json << " field " << i;
    }
  }
}

TEST_F(ApplicationSettingsTest, NormalModeFillsWindowedSizeUntilUserPrefsOverride) {
  // normalMode sets both normalModeSize and the windowed size, and boostMode sets the fullscreen
  // size. The preferences may later replace the two window sizes.
  writeAppConf(R"({"system": {"title": "Game"},
                   "graphics": {"normalModeWidth": 1600, "normalModeHeight": 900,
                                "boostModeWidth": 2560, "boostModeHeight": 1440}})");
  ApplicationSettings s;
  s.initialize();
  EXPECT_EQ(s.normalModeSize, (Size{1600, 900}));
  EXPECT_EQ(s.getWindowSize(false), (Size{1600, 900}));
  EXPECT_EQ(s.getWindowSize(true), (Size{2560, 1440}));

  writeUserPrefs("Game", R"({"windowedSize": [1000, 500], "fullscreenSize": [3840, 2160]})");
  // Running initialize again on the same object goes through all the sources once more. The
  // preferences now win for both window sizes, while normalModeSize still holds what appconf.json
  // says.
  s.initialize();
  EXPECT_EQ(s.normalModeSize, (Size{1600, 900}));
  EXPECT_EQ(s.getWindowSize(false), (Size{1000, 500}));
  EXPECT_EQ(s.getWindowSize(true), (Size{3840, 2160}));
}

TEST_F(ApplicationSettingsTest, AppConfThatIsNotJsonIsIgnored) {
  using namespace std::string_literals;
  // null is valid JSON but is treated like a broken file. The others fail on a trailing comma, on
  // a byte order mark, or on having no text at all; the last one's leading zero byte ends the text
  // at once. Its s suffix keeps that byte from ending the literal when the string is built.
  const std::string cases[] = {
      "",
      "null",
      "{\"system\": {\"title\": \"A\"},}",
      "\xEF\xBB\xBF{\"system\": {\"title\": \"A\"}, \"graphics\": {\"framerate\": 30}}",
      "\0{\"system\": {\"title\": \"A\"}}"s,
  };
  for (const auto& text : cases) {
    writeAppConf(text);
    ApplicationSettings s;
    s.initialize();
    EXPECT_EQ(s.title, u"") << text;
    EXPECT_EQ(s.getFramerate(), 60) << text;
    EXPECT_EQ(s.maxResourceCount, 4096) << text;
  }
}

TEST_F(ApplicationSettingsTest, AppConfReadStopsAtZeroByte) {
  using namespace std::string_literals;
  // What follows the zero byte is not parsed, so it does not spoil the record before it.
  // userprefs.json is stricter: there, bytes after the record make the whole file unusable.
  writeAppConf("{\"system\": {\"title\": \"A\"}}\0 garbage"s);
  ApplicationSettings s;
  s.initialize();
  EXPECT_EQ(s.title, u"A");
}

TEST_F(ApplicationSettingsTest, AppConfWithNonObjectRootGivesNeutralValues) {
  // An array is valid JSON, so the file is used and every key counts as absent. That gives zeros
  // instead of defaults, except for the sizes written as expressions, which fall back to their
  // defaults.
  writeAppConf("[1, 2]");
  ApplicationSettings s;
  s.initialize();
  EXPECT_EQ(s.maxResourceCount, 0);
  EXPECT_EQ(s.getFramerate(), 0);
  EXPECT_EQ(s.normalModeSize, (Size{0, 0}));
  EXPECT_EQ(s.immutableVRAMsize, 33554432u);
}

// A value the program never writes is named in one line and the value in
// use stays; the rest of the file is used.
TEST_F(ApplicationSettingsTest, UserPrefsValuesOfTheWrongShapeAreNamedAndLeaveTheValueInUse) {
  struct Case {
    const char* text;
    std::function<void(const ApplicationSettings&)> check;
    const char* named;  // in the one line of the refused value; null: taken without a word
  };
  // Fractions are matched by their first digits only. 480.9 has no exact binary form and is logged
  // with enough digits to begin with 480.8, and likewise 29.97 begins with 29.9. A third number in
  // a pair is ignored without a warning, while a missing one refuses the pair.
  const Case cases[] = {
      {R"({"windowedSize": [640, 480, 99]})", [](auto& s) { EXPECT_EQ(s.getWindowSize(false), (Size{640, 480})); },
       nullptr},
      {R"({"windowPosition": [-10, 20]})", [](auto& s) { EXPECT_EQ(s.getWindowPosition(), (Point{-10, 20})); }, nullptr},
      {R"({"framerate": 0})", [](auto& s) { EXPECT_EQ(s.getFramerate(), 0); }, nullptr},  // unpaced
      {R"({"fullscreen": true})", [](auto& s) { EXPECT_TRUE(s.isFullscreen()); }, nullptr},
      {R"({"enableVsync": false})", [](auto& s) { EXPECT_FALSE(s.isVsyncEnabled()); }, nullptr},
      {R"({"copyScreenShotToClipboard": true})", [](auto& s) { EXPECT_TRUE(s.getCopyScreenShotToClipboard()); },
       nullptr},
      {R"({"windowedSize": [640]})", [](auto& s) { EXPECT_EQ(s.getWindowSize(false), (Size{1280, 720})); },
       "\"windowedSize\" is [640], not a pair of whole numbers from 1 to 32767"},
      {R"({"windowedSize": ["640", 480.9]})", [](auto& s) { EXPECT_EQ(s.getWindowSize(false), (Size{1280, 720})); },
       "\"windowedSize\" is [\"640\", 480.8"},
      {R"({"windowedSize": "abc"})", [](auto& s) { EXPECT_EQ(s.getWindowSize(false), (Size{1280, 720})); },
       "\"windowedSize\" is \"abc\""},
      {R"({"windowedSize": [-640, 480]})", [](auto& s) { EXPECT_EQ(s.getWindowSize(false), (Size{1280, 720})); },
       "\"windowedSize\" is [-640, 480]"},
      {R"({"windowedSize": [100000000, 480]})", [](auto& s) { EXPECT_EQ(s.getWindowSize(false), (Size{1280, 720})); },
       "\"windowedSize\" is [100000000, 480]"},
      {R"({"windowedSize": {"0": 1, "1": 2}})", [](auto& s) { EXPECT_EQ(s.getWindowSize(false), (Size{1280, 720})); },
       "\"windowedSize\" is {"},
      {R"({"fullscreenSize": [1]})", [](auto& s) { EXPECT_EQ(s.getWindowSize(true), (Size{1920, 1080})); },
       "\"fullscreenSize\" is [1]"},
      {R"({"windowPosition": [5]})", [](auto& s) { EXPECT_EQ(s.getWindowPosition(), (Point{kNotSet, kNotSet})); },
       "\"windowPosition\" is [5]"},
      {R"({"windowPosition": [900000, -900000]})",
       [](auto& s) { EXPECT_EQ(s.getWindowPosition(), (Point{kNotSet, kNotSet})); },
       "\"windowPosition\" is [900000, -900000], not a pair of whole numbers from -32767 to 32767"},
      {R"({"framerate": "30"})", [](auto& s) { EXPECT_EQ(s.getFramerate(), 60); }, "\"framerate\" is \"30\""},
      {R"({"framerate": 29.97})", [](auto& s) { EXPECT_EQ(s.getFramerate(), 60); }, "\"framerate\" is 29.9"},
      {R"({"framerate": -1})", [](auto& s) { EXPECT_EQ(s.getFramerate(), 60); },
       "\"framerate\" is -1, not 0 to 1000; 60 stays"},
      {R"({"framerate": 1e308})", [](auto& s) { EXPECT_EQ(s.getFramerate(), 60); }, "\"framerate\" is 1e+308"},
      {R"({"framerate": 100000})", [](auto& s) { EXPECT_EQ(s.getFramerate(), 60); }, "\"framerate\" is 100000"},
      {R"({"fullscreen": 1})", [](auto& s) { EXPECT_FALSE(s.isFullscreen()); },
       "\"fullscreen\" is 1, not true or false; false stays"},
      {R"({"enableVsync": "false"})", [](auto& s) { EXPECT_TRUE(s.isVsyncEnabled()); }, "\"enableVsync\" is \"false\""},
      {R"({"screenShotDir": 7})",
       [](auto& s) { EXPECT_EQ(s.getScreenShotDir(), s.getUserPreferencesFolder() + u"screenshot/"); },
       "\"screenShotDir\" is 7, not a string"},
      {R"({"screenShotDir": "/proc/self"})",
       [](auto& s) { EXPECT_EQ(s.getScreenShotDir(), s.getUserPreferencesFolder() + u"screenshot/"); },
       "\"screenShotDir\" is \"/proc/self\", a folder screenshots cannot be saved in: it cannot be written"},
      {R"({"screenShotDir": "/proc/self/shots"})",
       [](auto& s) { EXPECT_EQ(s.getScreenShotDir(), s.getUserPreferencesFolder() + u"screenshot/"); },
       "it does not exist, and /proc/self cannot be written"},
      {R"({"screenShotKey": 45})", [](auto& s) { EXPECT_EQ(s.getScreenShotKey(), -1); },
       "\"screenShotKey\" is 45, which names no key; None stays"},
      {R"({"unknownPreference": 1, "framerate": 30})", [](auto& s) { EXPECT_EQ(s.getFramerate(), 30); },
       "\"unknownPreference\" is 1, which is no preference"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    ApplicationSettings s;
    // Has to exist before the load, because the warnings are written while the file is being read.
    orrin::test::LogCapture log;
    loadPrefsText(s, c.text);
    c.check(s);
    const std::string path = prefsFolder("T") + "userprefs.json";
    // The path is in each warning about this file, so counting it shows that a refused value gives
    // exactly one line and an accepted one none.
    EXPECT_EQ(log.count(path), c.named ? 1 : 0) << log.text();
    if (c.named) {
      EXPECT_EQ(log.count(c.named), 1) << log.text();
      // The file that held the value is the user's: a copy is kept before it is written over.
      ASSERT_TRUE(s.saveUserPreferences());
      EXPECT_EQ(readText(path + ".bak"), c.text);
      // The folder is shared by all cases. With this copy gone, the next case can only pass on a
      // copy of its own.
      std::filesystem::remove(path + ".bak");
    }
  }
}

// A whole file that the program did not write: it is not used, and kept.
TEST_F(ApplicationSettingsTest, UserPrefsThatAreNotTheProgramsTextAreNotUsed) {
  using namespace std::string_literals;
  struct Case {
    std::string text;
    const char* named;
  };
  const Case cases[] = {
      {"[\"windowedSize\", [640, 480]]", "it holds JSON array, not an object"},
      {"\xEF\xBB\xBF{\"framerate\": 30}", "it is not valid JSON"},
      {R"({"framerate": 30)", "it is not valid JSON"},
      {"{\"framerate\": 30}"s + std::string(4096, '\0'), "it has 4096 bytes after its record"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.named);
    ApplicationSettings s;
    orrin::test::LogCapture log;
    loadPrefsText(s, c.text);
    // Three of the four texts contain a readable framerate of 30. Seeing 60 shows that nothing is
    // picked out of a file that is refused as a whole.
    EXPECT_EQ(s.getFramerate(), 60);
    EXPECT_EQ(log.count(c.named), 1) << log.text();
    const std::string path = prefsFolder("T") + "userprefs.json";
    ASSERT_TRUE(s.saveUserPreferences());
    // The copy has to match byte for byte, including the 4096 zero bytes of the last case.
    EXPECT_EQ(readText(path + ".bak"), c.text);
    std::filesystem::remove(path + ".bak");
  }
  // No preferences file is empty: one line, and no copy of nothing.
  ApplicationSettings s;
  orrin::test::LogCapture log;
  loadPrefsText(s, "");
  EXPECT_EQ(log.count("holds nothing (0 bytes)"), 1) << log.text();
  ASSERT_TRUE(s.saveUserPreferences());
  EXPECT_FALSE(std::filesystem::exists(prefsFolder("T") + "userprefs.json.bak"));
}

TEST_F(ApplicationSettingsTest, UserPrefsKeyNames) {
  // A name of no key leaves each key as it was (-1, F1 and F2 by default), with a line each.
  const struct {
    const char* name;
    // -2 is this table's own mark for a name that no key has. -1 is different: it is the code of
    // "None", which is a valid choice.
    int32_t code;
  } cases[] = {
      {"F12", 45},       {"keypad0", -2},  // the table's name has a trailing space
      {"keypad0 ", 8},   {"None", -1},     {"Nope", -2}, {"", -2},
      {"JoystickButton19", 133}, {"-", 21}, {".", 18},  {"/", 19}, {"=", 24},
  };
  for (const auto& c : cases) {
    // Turns the name into a quoted JSON string, so that any character in it would be escaped
    // properly.
    const std::string n = vx::json::dump(vx::json::Value(c.name));
    ApplicationSettings s;
    orrin::test::LogCapture log;
    loadPrefsText(s, "{\"screenShotKey\": " + n + ", \"windowedSizeResetKey\": " + n +
                         ", \"windowPositionResetKey\": " + n + "}");
    const bool known = c.code != -2;
    EXPECT_EQ(s.getScreenShotKey(), known ? c.code : -1) << c.name;
    EXPECT_EQ(s.getWindowedSizeResetKey(), known ? c.code : vx::KeyF1) << c.name;
    EXPECT_EQ(s.getWindowPositionResetKey(), known ? c.code : vx::KeyF2) << c.name;
    // The same name is given to three keys, and each refusal has its own line.
    EXPECT_EQ(log.count("which names no key"), known ? 0 : 3) << c.name;
  }
  // A name of thousands of letters is named cut short.
  ApplicationSettings s;
  orrin::test::LogCapture log;
  loadPrefsText(s, "{\"screenShotKey\": \"" + std::string(5000, 'k') + "\"}");
  EXPECT_EQ(s.getScreenShotKey(), -1);
  EXPECT_EQ(log.count("\"screenShotKey\" is \"kkkk"), 1) << log.text();
  // Fewer than 100 of the 5000 letters may appear in a row, so a huge value cannot flood the log.
  EXPECT_EQ(log.text().find(std::string(100, 'k')), std::string::npos);
}

TEST_F(ApplicationSettingsTest, SharedKeyNamesReadBackAsTheLowerCode) {
  const struct {
    int32_t written;
    const char* name;
    int32_t readBack;
  } cases[] = {{58, "-", 21}, {59, ".", 18}, {60, "/", 19}, {62, "=", 24}, {21, "-", 21}};
  // The file holds names, not codes, so keys that share a name cannot be told apart on loading.
  // Code 58 is written as "-", and "-" is read back as 21; code 21 itself survives the trip.
  for (const auto& c : cases) {
    ApplicationSettings s;
    s.loadDefaults();
    s.title = u"T";
    s.setWindowPositionResetKey(c.written);
    s.saveUserPreferences();
    // This key comes last in the file, so the closing quote is followed by a line break and the
    // brace instead of a comma.
    EXPECT_NE(readText(prefsFolder("T") + "userprefs.json")
                  .find("\"windowPositionResetKey\": \"" + std::string(c.name) + "\"\n}"),
              std::string::npos);

    ApplicationSettings t;
    t.loadDefaults();
    t.title = u"T";
    t.loadUserPreferences(u"userprefs.json");
    EXPECT_EQ(t.getWindowPositionResetKey(), c.readBack) << c.written;
  }
}

TEST_F(ApplicationSettingsTest, KeyCodesOutsideTheTableAreWrittenAsNone) {
  ApplicationSettings s;
  s.loadDefaults();
  // 133 is the highest code that has a name in these tests, so 134 lies just past the table, and
  // -2 lies just below the -1 of no key. The text is built without saving, which is why no title
  // is needed.
  s.setScreenShotKey(134);
  s.setWindowedSizeResetKey(-2);
  s.setWindowPositionResetKey(1000000);
  const std::string text = s.userPreferencesText();
  EXPECT_NE(text.find("\"screenShotKey\": \"None\""), std::string::npos);
  EXPECT_NE(text.find("\"windowedSizeResetKey\": \"None\""), std::string::npos);
  EXPECT_NE(text.find("\"windowPositionResetKey\": \"None\""), std::string::npos);
}

TEST_F(ApplicationSettingsTest, ScreenShotDir) {
  const std::string folder = prefsFolder("T");
  // A relative folder is resolved against the preferences folder: backslashes become slashes,
  // empty and "." parts go, ".." climbs one level, and a slash is added at the end. So
  // "../Other/shots" under My Games/T/ becomes My Games/Other/shots/. An absolute path is kept
  // exactly as written, even with ".." in it and without a slash at the end.
  const struct {
    const char* json;
    std::string dir;
  } cases[] = {
      {R"("shots\\2024")", folder + "shots/2024/"},
      {R"("./screenshot")", folder + "screenshot/"},
      {R"("a//b/./c/")", folder + "a/b/c/"},
      {R"("../Other/shots")", myGames().string() + "/Other/shots/"},
      {R"("")", folder},
      {R"("C:\\shots")", "C:\\shots"},
      {R"("z:shots")", "z:shots"},
      {R"("/srv/shots/../x")", "/srv/shots/../x"},
      {R"("\\\\host\\shots")", "\\\\host\\shots"},
  };
  for (const auto& c : cases) {
    ApplicationSettings s;
    loadPrefsText(s, std::string("{\"screenShotDir\": ") + c.json + "}");
    EXPECT_EQ(s.getScreenShotDir(), vx::utf8ToWide(c.dir)) << c.json;
  }
}

TEST_F(ApplicationSettingsTest, ScreenShotDirKeepsItsMeaningAcrossASaveAndReload) {
  for (const char16_t* dir : {u"./screenshot", u"shots\\2024", u"/srv/shots"}) {
    SCOPED_TRACE(vx::wideToUtf8(dir));
    ApplicationSettings s;
    s.loadDefaults();
    s.title = u"T";
    s.setScreenShotDir(dir);
    // The getter returns the resolved folder while the file stores the text that was set. Both
    // objects have the same title, so the same text has to resolve to the same folder after the
    // reload.
    const vx::WString before = s.getScreenShotDir();
    ASSERT_TRUE(s.saveUserPreferences());
    ApplicationSettings t;
    t.loadDefaults();
    t.title = u"T";
    t.loadUserPreferences(u"userprefs.json");
    EXPECT_EQ(t.getScreenShotDir(), before);
  }
  // The default lies in the preferences folder from the first run on.
  ApplicationSettings s;
  s.loadDefaults();
  s.title = u"T";
  EXPECT_EQ(s.getScreenShotDir(), wPrefsFolder("T") + u"screenshot/");
  // The file keeps the short relative form even though the getter above returned the full path.
  EXPECT_NE(s.userPreferencesText().find("\"screenShotDir\": \"./screenshot\""), std::string::npos);
}

TEST_F(ApplicationSettingsTest, WritingTwiceGivesTheSameBytes) {
  ApplicationSettings s;
  s.loadDefaults();
  s.title = u"T";
  s.setWindowPosition(-5, 17);
  // Mixes a letter outside ASCII, the line separator U+2028 and quotes, three kinds of character
  // that the writer treats differently.
  s.setScreenShotDir(u"/tmp/sh\u00f6ts \u2028\"q\"");
  s.saveUserPreferences();
  const std::string first = readText(prefsFolder("T") + "userprefs.json");
  // The file already holds this text, so this save may leave it alone; either way the bytes must
  // come out equal.
  s.saveUserPreferences();
  const std::string second = readText(prefsFolder("T") + "userprefs.json");
  EXPECT_EQ(first, second);
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first.back(), '}');
  EXPECT_EQ(first.find('\r'), std::string::npos);
  EXPECT_NE(first.find("\"windowPosition\": [-5, 17],\n"), std::string::npos);
  // The letter is written as plain UTF-8, while U+2028 and the quotes are escaped.
  EXPECT_NE(first.find("\"screenShotDir\": \"/tmp/sh\xC3\xB6ts \\u2028\\\"q\\\"\",\n"), std::string::npos);
}

TEST_F(ApplicationSettingsTest, PreferencesRoundTrip) {
  ApplicationSettings s;
  s.loadDefaults();
  s.title = u"T";
  // Each value set here differs from its default, so a key that is not written or not read back
  // shows up as a default in t.
  s.setWindowPosition(12, -34);
  s.setWindowedSize(1024, 768);
  s.setFramerate(30);
  s.setFullscreen(true);
  s.setVsyncEnabled(false);
  s.setCopyScreenShotToClipboard(true);
  s.setScreenShotKey(vx::KeyF12);
  s.setScreenShotDir(u"/data/\u5199\u771f");
  s.setWindowedSizeResetKey(vx::KeyA);
  s.setWindowPositionResetKey(-1);
  s.setFullscreenSize(2560, 1440);
  s.saveUserPreferences();

  ApplicationSettings t;
  t.loadDefaults();
  t.title = u"T";
  t.loadUserPreferences(u"userprefs.json");
  EXPECT_EQ(t.getWindowPosition(), (Point{12, -34}));
  EXPECT_EQ(t.getWindowSize(false), (Size{1024, 768}));
  EXPECT_EQ(t.getWindowSize(true), (Size{2560, 1440}));
  EXPECT_EQ(t.getFramerate(), 30);
  EXPECT_TRUE(t.isFullscreen());
  EXPECT_FALSE(t.isVsyncEnabled());
  EXPECT_TRUE(t.getCopyScreenShotToClipboard());
  EXPECT_EQ(t.getScreenShotKey(), vx::KeyF12);
  EXPECT_EQ(t.getScreenShotDir(), u"/data/\u5199\u771f");
  EXPECT_EQ(t.getWindowedSizeResetKey(), vx::KeyA);
  EXPECT_EQ(t.getWindowPositionResetKey(), -1);
  // Compares all the keys at once, so it also covers one that has no check of its own above.
  EXPECT_EQ(t.userPreferencesText(), s.userPreferencesText());
}

TEST_F(ApplicationSettingsTest, FolderFollowsTheTitle) {
  ApplicationSettings s;
  EXPECT_EQ(s.getUserPreferencesFolder(), vx::utf8ToWide(myGames().string() + "/"));
  s.title = u"Caf\u00e9 Game";
  EXPECT_EQ(s.getUserPreferencesFolder(), wPrefsFolder("Caf\xC3\xA9 Game"));
  // Runs after the title is set and must leave it alone; without a title the save below would be
  // refused.
  s.loadDefaults();
  s.saveUserPreferences();
  EXPECT_EQ(readText(prefsFolder("Caf\xC3\xA9 Game") + "userprefs.json"), kDefaultPreferences);
}

TEST_F(ApplicationSettingsTest, WriteCreatesMissingParents) {
  orrin::test::TempDir nested;
  // Neither a nor b exists yet, so the save has to create four levels of folders. This value hides
  // the fixture's one until the test ends.
  ScopedEnv env("XDG_DATA_HOME", (nested.path() + "/a/b").c_str());
  ApplicationSettings s;
  s.loadDefaults();
  s.title = u"T";
  EXPECT_TRUE(s.saveUserPreferences());
  EXPECT_EQ(readText(nested.path() + "/a/b/My Games/T/userprefs.json"), kDefaultPreferences);
}

TEST_F(ApplicationSettingsTest, AWriteStoppedAtAnyStepLeavesTheOldFileWhole) {
  ApplicationSettings s;
  s.loadDefaults();
  s.title = u"T";
  ASSERT_TRUE(s.saveUserPreferences());
  const std::string path = prefsFolder("T") + "userprefs.json";
  const std::string old = readText(path);
  s.setFramerate(144);
  const std::string next = s.userPreferencesText();

  // A kill before the new file is moved in leaves the old one; after, the new one.
  for (const vx::ReplaceStep step : {vx::ReplaceStep::SyncNew, vx::ReplaceStep::RenameNew}) {
    vx::setReplaceFaultHook([step](vx::ReplaceStep at) {
      // Throwing leaves the save on the spot, much as a killed process would. Returning 0 lets the
      // step go ahead.
      if (at == step) throw std::runtime_error("killed");
      return 0;
    });
    EXPECT_THROW(s.saveUserPreferences(), std::runtime_error);
    // The hook applies to later replaces as well, so it has to be removed before the next save.
    vx::setReplaceFaultHook({});
    EXPECT_EQ(readText(path), old);
  }
  vx::setReplaceFaultHook([](vx::ReplaceStep at) {
    // The folder is flushed after the rename, so a stop here already finds the new text under the
    // final name.
    if (at == vx::ReplaceStep::SyncFolder) throw std::runtime_error("killed");
    return 0;
  });
  EXPECT_THROW(s.saveUserPreferences(), std::runtime_error);
  vx::setReplaceFaultHook({});
  EXPECT_EQ(readText(path), next);
}

// A save of the text the file already holds writes nothing, unless the last
// write failed: it may have moved the file in without flushing the folder.
TEST_F(ApplicationSettingsTest, AnUnchangedFileIsLeftAloneUnlessTheLastWriteFailed) {
  ApplicationSettings s;
  s.loadDefaults();
  s.title = u"T";
  const std::string path = prefsFolder("T") + "userprefs.json";
  struct Case {
    const char* name;
    int32_t framerate;
    bool failFolderSync;
    // written tells whether a replace was started at all, and saved is the result the caller gets.
    // The two differ when a write is skipped, which still counts as saved, and when its last step
    // fails.
    bool written;
    bool saved;
  };
  const Case cases[] = {
      {"first save", 60, false, true, true},
      {"unchanged", 60, false, false, true},
      {"changed", 30, false, true, true},
      {"the folder flush fails", 144, true, true, false},
      {"unchanged after the failure", 144, false, true, true},
      {"unchanged again", 144, false, false, true},
  };
  for (const Case& c : cases) {
    s.setFramerate(c.framerate);
    bool written = false;
    // The hook is called for the steps of a replace, so one call proves that a write has begun. A
    // result other than 0 is taken as the error of that step; EIO here makes the folder flush
    // fail.
    vx::setReplaceFaultHook([&](vx::ReplaceStep step) {
      written = true;
      return c.failFolderSync && step == vx::ReplaceStep::SyncFolder ? EIO : 0;
    });
    orrin::test::LogCapture log;
    EXPECT_EQ(s.saveUserPreferences(), c.saved) << c.name;
    vx::setReplaceFaultHook({});
    EXPECT_EQ(written, c.written) << c.name;
    // This holds for the failed save too: the rename came before the flush, so the new text is
    // already in place. The next save must therefore remember the failure, since comparing the
    // text alone would make it skip the write.
    EXPECT_EQ(readText(path), s.userPreferencesText()) << c.name;
  }
}

TEST_F(ApplicationSettingsTest, DocumentsFallsBackToHomeDataFolder) {
  orrin::test::TempDir home;
  // A null value leaves the variable unset, which makes the lookup fall back to .local/share under
  // HOME, the usual place for user data on Linux.
  ScopedEnv noDataHome("XDG_DATA_HOME", nullptr);
  ScopedEnv homeEnv("HOME", home.path().c_str());
  ApplicationSettings s;
  s.title = u"T";
  EXPECT_EQ(s.getUserPreferencesFolder(), vx::utf8ToWide(home.path() + "/.local/share/My Games/T/"));
}

TEST_F(ApplicationSettingsTest, LoadDefaultsKeepsTitleAndBackEnds) {
  ApplicationSettings s;
  s.title = u"A";
  s.graphicsApi = u"B";
  s.audioApi = u"C";
  s.inputApi = u"D";
  s.loadDefaults();
  // Works with a title set as well, because expectDefaults then looks for the screenshot folder
  // inside the title's own folder.
  expectDefaults(s);
  EXPECT_EQ(s.title, u"A");
  EXPECT_EQ(s.graphicsApi, u"B");
  EXPECT_EQ(s.audioApi, u"C");
  EXPECT_EQ(s.inputApi, u"D");
}

TEST_F(ApplicationSettingsTest, NewRecordIsEmptyAndTheInstanceIsUnique) {
  ApplicationSettings s;
  EXPECT_EQ(s.title, u"");
  // A new object holds zeros, not defaults. Its position is (0, 0) rather than not set, and its
  // screenshot key is 0 rather than the -1 of no key, so loadDefaults or initialize has to run
  // before the values mean anything.
  EXPECT_EQ(s.immutableVRAMsize, 0u);
  EXPECT_EQ(s.maxResourceCount, 0);
  EXPECT_EQ(s.getFramerate(), 0);
  EXPECT_EQ(s.getWindowPosition(), (Point{0, 0}));
  EXPECT_EQ(s.getScreenShotKey(), 0);
  EXPECT_EQ(s.getScreenShotDir(), u"");
  // The other tests create objects of their own, so none of them changes the shared instance.
  EXPECT_EQ(&ApplicationSettings::getInstance(), &ApplicationSettings::getInstance());
}

TEST_F(ApplicationSettingsTest, SaveWhileTheWindowChangesEndsWithTheLatestValues) {
  ApplicationSettings s;
  s.loadDefaults();
  s.title = u"T";
  // Both threads use the same object without a lock here, so the class has to order its setters
  // and the building of the saved text by itself.
  std::thread saver([&s] {
    for (int i = 0; i < 50; ++i) s.saveUserPreferences();
  });
  for (int i = 0; i < 2000; ++i) {
    s.setWindowPosition(i, -i);
    s.setWindowedSize(640 + i, 480 + i);
  }
  saver.join();
  // What the thread saved last may be any state in between. Only this save, after the join, is
  // sure to see the final position and size.
  s.saveUserPreferences();
  EXPECT_EQ(readText(prefsFolder("T") + "userprefs.json"), s.userPreferencesText());
}

TEST(ApplicationSettingsPath, IsAbsolutePath) {
  // A slash or backslash in front makes a path absolute, and so does a letter with a colon, even
  // with nothing behind it: "C:" counts, "C" and "1:" do not.
  const struct {
    const char16_t* path;
    bool absolute;
  } cases[] = {
      {u"/x", true},   {u"\\x", true}, {u"C:", true},   {u"c:/x", true},  {u"Z:\\", true},
      {u"\u0143:", true},  // the low 8 bits of U+0143 are 'C'
      {u"", false},    {u"x", false},  {u"./x", false}, {u"..\\x", false}, {u"1:", false},
      {u":", false},   {u"C", false},  {u"\u00e9:", false},
  };
  for (const auto& c : cases) EXPECT_EQ(ApplicationSettings::isAbsolutePath(c.path), c.absolute);
}

}  // namespace

namespace {

// The warnings a load writes, collected through the log file.
class SettingsLogTest : public ApplicationSettingsTest {
 protected:
  void SetUp() override {
    // The base has to run first, as it does for every fixture that builds on it, so that the
    // working folder is in place before the log goes there.
    ApplicationSettingsTest::SetUp();
    logPath_ = workDir() / "settings.log";
    vx::Logging::setLogFileName(vx::utf8ToWide(logPath_.string()));
    vx::Logging::setOutputMode(1);
  }
  void TearDown() override {
    // The log is turned away from this folder before the base fixture leaves it, so later tests do
    // not write to a path that is gone.
    vx::Logging::setOutputMode(2);
    vx::Logging::setLogFileName(u"__temp.log");
    ApplicationSettingsTest::TearDown();
  }
  std::string log() const { return readText(logPath_); }
  std::filesystem::path logPath_;
};

TEST_F(SettingsLogTest, MissingOrMalformedFilesAreReportedAndKeepTheFallback) {
  struct Case {
    const char* name;
    const char* appconf;    // nullptr: no file
    const char* userprefs;  // nullptr: no file
    std::vector<std::string> warnings;
    int framerate;  // what stands after the load
  };
  const Case cases[] = {
      // An appconf.json without "framerate" sets 0; a missing or broken one keeps the default 60.
      {"both present", R"({"system": {"title": "T"}})", R"({"framerate": 30})", {}, 30},
      {"first run without preferences", R"({"system": {"title": "T"}})", nullptr, {}, 0},
      {"no appconf", nullptr, nullptr, {"cannot read ", "appconf.json: No such file or directory"}, 60},
      {"malformed appconf", "{\"system\": ", nullptr, {"appconf.json is not valid JSON"}, 60},
      {"empty appconf", "", nullptr, {"appconf.json is not valid JSON"}, 60},
      {"malformed preferences", R"({"system": {"title": "T"}})", "[1, 2",
       {"userprefs.json cannot be used (it is not valid JSON"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // With the old log gone, the text read after the load belongs to this case alone.
    std::filesystem::remove(logPath_);
    std::filesystem::remove(workDir() / "appconf.json");
    // Preferences from an earlier case would otherwise be loaded by one that expects to have none.
    std::filesystem::remove_all(myGames());
    if (c.appconf) writeAppConf(c.appconf);
    if (c.userprefs) writeUserPrefs("T", c.userprefs);
    ApplicationSettings s;
    s.initialize();
    const std::string text = log();
    for (const std::string& w : c.warnings) {
      EXPECT_NE(text.find(":WARNING:"), std::string::npos) << text;
      EXPECT_NE(text.find(w), std::string::npos) << text;
    }
    // A missing userprefs.json is an ordinary first run and writes nothing, whereas a missing
    // appconf.json gives a warning.
    if (c.warnings.empty()) {
      EXPECT_EQ(text, "");
    }
    EXPECT_EQ(s.getFramerate(), c.framerate);
  }
}

}  // namespace

namespace {

TEST_F(SettingsLogTest, ASaveThatCannotHappenWarnsWithThePathAndTheReason) {
  struct Case {
    const char* name;
    std::function<void(ApplicationSettings&)> arrange;
    std::vector<std::string> warning;  // parts of the one WARNING line
  };
  const std::string folder = prefsFolder("T");
  // Each case blocks the save at another point. /sys lets nobody create folders, not even root,
  // and a title of 300 letters is longer than the 255 bytes a Linux file name may have.
  const Case cases[] = {
      {"read-only data folder",
       [](ApplicationSettings&) { setenv("XDG_DATA_HOME", "/sys", 1); },
       {"cannot create the folder /sys/My Games/T/: Operation not permitted"}},
      {"a file in the folder's place",
       [this](ApplicationSettings&) { writeTextMakingFolders(myGames(), "not a folder"); },
       {"cannot create the folder " + folder + ": Not a directory"}},
      {"a folder in the file's place",
       [&](ApplicationSettings&) { std::filesystem::create_directories(folder + "userprefs.json"); },
       {"not saved to " + folder + "userprefs.json: Is a directory"}},
      {"over-long title",
       [](ApplicationSettings& s) { s.title = vx::WString(300, u'a'); },
       {"cannot create the folder ", ": File name too long"}},
      {"no title", [](ApplicationSettings& s) { s.title.clear(); }, {"appconf.json gives no title"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(logPath_);
    std::filesystem::remove_all(myGames());
    // Remembers the current value and puts it back at the end of each round, since the first case
    // changes the variable with setenv directly.
    ScopedEnv restoreDataHome("XDG_DATA_HOME");
    ApplicationSettings s;
    s.loadDefaults();
    s.title = u"T";
    // Comes after the title is set, because two of the cases replace or clear it.
    c.arrange(s);
    EXPECT_FALSE(s.saveUserPreferences());
    const std::string text = log();
    EXPECT_NE(text.find(":WARNING:"), std::string::npos) << text;
    for (const std::string& part : c.warning) EXPECT_NE(text.find(part), std::string::npos) << text;
    // A failed save must not leave its temporary file behind either.
    EXPECT_FALSE(std::filesystem::exists(folder + "userprefs.json.tmp"));
  }
}

TEST_F(SettingsLogTest, TitlesThatCannotNameAFolderAreRefused) {
  std::string sun57;
  // Each of these characters takes three bytes, so the string has 171. With 85 letters in front
  // that makes 256 bytes but only 142 characters, which shows that the limit of 255 counts bytes.
  for (int i = 0; i < 57; ++i) sun57 += "\xE6\x97\xA5";
  const struct {
    // Kept as JSON text so that it can be pasted into appconf.json as it is; a backslash in the
    // title is therefore written twice.
    std::string title;  // as JSON text
    bool refused;
  } cases[] = {
      {R"("..")", true},
      {R"(".")", true},
      {R"("a/b")", true},
      {R"("../../etc")", true},
      {R"("a\\b")", true},
      {'"' + std::string(256, 'x') + '"', true},
      {'"' + std::string(85, 'x') + sun57 + '"', true},  // 256 bytes in UTF-8
      {'"' + std::string(255, 'x') + '"', false},
      {R"("...")", false},
      {R"("Orrin: Deep")", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title.substr(0, 40));
    std::filesystem::remove(logPath_);
    std::filesystem::remove_all(myGames());
    writeAppConf(R"({"system": {"title": )" + c.title + "}}");
    ApplicationSettings s;
    // Three dots or a colon are fine in a folder name on this platform. Only "." and "..", slashes
    // of either kind and too many bytes make initialize return false.
    EXPECT_EQ(s.initialize(), !c.refused);
    const std::string text = log();
    EXPECT_EQ(text.find(":ERROR:") != std::string::npos, c.refused) << text;
    if (!c.refused) continue;
    // The log shows the title after JSON decoding, so the expected text has to be decoded too: a
    // doubled backslash in the file is a single one here.
    EXPECT_NE(text.find("the title \"" + vx::json::stringValue(vx::json::parse(c.title)) + "\""), std::string::npos)
        << text;
    // Nothing can be written outside the preferences folder.
    EXPECT_EQ(s.title, u"");
    EXPECT_FALSE(s.saveUserPreferences());
    EXPECT_FALSE(std::filesystem::exists(myGames()));
  }
}

TEST(ApplicationSettingsDisplays, TheSavedWindowIsBroughtOntoTheDisplays) {
  const vx::MonitorRect left{0, 0, 1920, 1080};
  const vx::MonitorRect right{1920, 0, 2560, 1440};
  // A window keeps its position as long as part of it is on a display; otherwise the position
  // becomes not set. Its size is cut to the display that shows most of it. At (100, 100) a huge
  // window covers 1820 x 980 of the left and 2560 x 1340 of the right, so the right one counts. A
  // window that is on neither is cut to the left one.
  const struct {
    const char* name;
    Point position;
    Size size;
    Point fittedPosition;
    Size fittedSize;
  } cases[] = {
      {"fits", {100, 50}, {1280, 720}, {100, 50}, {1280, 720}},
      {"partly off the left display", {-600, 900}, {1280, 720}, {-600, 900}, {1280, 720}},
      {"larger than its display", {100, 100}, {2000, 900}, {100, 100}, {1920, 900}},
      {"larger than every display", {100, 100}, {40000, 40000}, {100, 100}, {2560, 1440}},  // the right shows most
      {"mostly on the right display", {3000, 10}, {4000, 1000}, {3000, 10}, {2560, 1000}},
      {"on no display", {50000, 50000}, {800, 600}, {kNotSet, kNotSet}, {800, 600}},
      {"on no display and too large", {-90000, 0}, {40000, 300}, {kNotSet, kNotSet}, {1920, 300}},
      {"not placed and too large", {kNotSet, kNotSet}, {3000, 2000}, {kNotSet, kNotSet}, {1920, 1080}},
      {"no size", {10, 10}, {0, -5}, {10, 10}, {1, 1}},
  };
  vx::null::FakeDisplays displays(std::vector<vx::null::FakeDisplay>{{left, {}}, {right, {}}});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ApplicationSettings s;
    s.loadDefaults();
    s.setWindowPosition(c.position.x, c.position.y);
    s.setWindowedSize(c.size.width, c.size.height);
    // Changes the stored position and size, so a later save would write the fitted values.
    s.fitWindowToDisplays(displays);
    EXPECT_EQ(s.getWindowPosition(), c.fittedPosition);
    EXPECT_EQ(s.getWindowSize(false), c.fittedSize);
  }
}

TEST_F(ApplicationSettingsTest, InitializeFitsTheSavedWindowToTheProcessDisplays) {
  writeAppConf(R"({"system": {"title": "T"}})");
  // 30000 is within the 1 to 32767 that the preferences accept, so the load takes it. Only the fit
  // that follows brings it down to the display's 1920 x 1080.
  writeUserPrefs("T", R"({"windowedSize": [30000, 30000], "windowPosition": [20, 30]})");
  vx::null::FakeDisplays displays(std::vector<vx::null::FakeDisplay>{{{0, 0, 1920, 1080}, {}}});
  vx::setDisplays(&displays);
  ApplicationSettings s;
  s.initialize();
  // The registration is a bare pointer to a local object, so it has to be cleared before the test
  // ends.
  vx::setDisplays(nullptr);
  EXPECT_EQ(s.getWindowSize(false), (Size{1920, 1080}));
  EXPECT_EQ(s.getWindowPosition(), (Point{20, 30}));
}

}  // namespace

namespace {

// A process that saves large preferences over and over is killed at random
// moments: the file left is always one whole save.
TEST_F(ApplicationSettingsTest, AKillDuringASaveLeavesAWholeFile) {
  const std::string path = prefsFolder("T") + "userprefs.json";
  // Two mebibytes of text make each write slow enough for a kill to land in the middle of it. The
  // leading slash makes the path absolute, so it is stored and compared as it stands.
  const vx::WString bigDir = u"/" + vx::WString(2 * 1024 * 1024, u'd');
  // The seed is fixed, so the delays are the same on every run, although the moment each kill
  // lands still depends on the machine.
  std::mt19937 random(12345);
  std::uniform_int_distribution<int> delayUs(0, 40000);
  for (int round = 0; round < 20; ++round) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    // The child never leaves its loop, so it cannot run on into the rest of the test program. Only
    // the kill ends it.
    if (pid == 0) {
      ApplicationSettings s;
      s.loadDefaults();
      s.title = u"T";
      s.setScreenShotDir(bigDir);
      for (int32_t i = 0;; ++i) {
        // A new number each time changes the text; an unchanged one would be skipped and there
        // would be no write to interrupt.
        s.setFramerate(i);
        s.saveUserPreferences();
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
    ::kill(pid, SIGKILL);
    int status = 0;
    // Waits until the child is really gone, so that nothing can still change the file while it is
    // being read.
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // The file stays from round to round, so after the first completed save the later rounds check
    // that an existing file is replaced whole.
    if (!std::filesystem::exists(path)) continue;  // killed before the first save was in place
    // The folder is no folder screenshots could be saved in: the text itself is compared.
    const vx::json::Value saved = vx::json::parse(readText(path));
    ASSERT_TRUE(saved.is_object()) << "round " << round;
    // A file cut short would already fail to parse; comparing the full length of the long value
    // also rules out a mix of two saves.
    EXPECT_EQ(vx::json::stringValue(vx::json::member(saved, "screenShotDir")), vx::wideToUtf8(bigDir));
  }
}

}  // namespace
