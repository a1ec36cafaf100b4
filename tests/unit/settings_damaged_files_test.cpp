// Settings files that are there but cannot be used: the user's preferences
// and the store state are never replaced by defaults without a ".bak" copy of
// what was there, and a file over 1 MiB is refused before it is read, with a
// line naming it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "game/app/appmetadata.h"
#include "support/files.h"
#include "support/log_capture.h"
#include "support/run_folder.h"
#include "support/temp_dir.h"
#include "vx/store/localstoreapi.h"
#include "vx/system/applicationsettings.h"
#include "vx/system/settingsfile.h"
#include "vx/text/encoding.h"

namespace {

namespace fs = std::filesystem;
using orrin::test::readText;
using orrin::test::writeTextMakingFolders;

constexpr char kSavedPreferences[] = R"({"framerate": 30})";

class DamagedSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { run_.enter(dir_.path()); }
  void TearDown() override { run_.restore(); }

  fs::path runFolder() const { return fs::path(dir_.path()) / "run"; }
  fs::path prefsPath() const { return fs::path(dir_.path()) / "data/My Games/T/userprefs.json"; }
  std::string bakText() const {
    const fs::path bak = prefsPath().string() + ".bak";
    return fs::exists(bak) ? readText(bak) : std::string("(no .bak)");
  }
  // A file of the size, all zeros, that takes no disk space.
  static void makeSparse(const fs::path& path, uintmax_t size) {
    writeTextMakingFolders(path, "");
    fs::resize_file(path, size);
  }

  orrin::test::TempDir dir_;
  orrin::test::RunFolder run_;
};

TEST_F(DamagedSettingsTest, PreferencesThatCannotBeUsedAreKeptAsBakBeforeTheFirstWrite) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* reason;  // in the WARNING of the load
  };
  const Case cases[] = {
      {"not JSON", "{\"framerate\": 30,", "is not valid JSON"},
      {"JSON that is no object", "[1,2,3]", "it holds JSON array, not an object"},
      {"JSON null", "null", "it holds JSON null, not an object"},
      {"over 1 MiB", std::string(vx::kMaxSettingsFileBytes + 1, ' '), "more than the 1048576 a settings file may"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(fs::path(dir_.path()) / "data");
    writeTextMakingFolders(prefsPath(), c.bytes);
    orrin::test::LogCapture log;
    vx::ApplicationSettings s;
    s.loadDefaults();
    s.title = u"T";
    s.loadUserPreferences(u"userprefs.json");
    EXPECT_EQ(s.getFramerate(), 60);
    EXPECT_EQ(log.count(c.reason), 1) << log.text();
    EXPECT_EQ(log.count(prefsPath().string()), 1) << log.text();

    // The first write keeps the old bytes as the one ".bak"; later writes leave it.
    EXPECT_TRUE(s.saveUserPreferences());
    EXPECT_EQ(bakText(), c.bytes);
    EXPECT_EQ(log.count("could not be used is kept as " + prefsPath().string() + ".bak"), 1) << log.text();
    s.setFramerate(45);
    EXPECT_TRUE(s.saveUserPreferences());
    EXPECT_EQ(bakText(), c.bytes);
    EXPECT_NE(readText(prefsPath()).find("\"framerate\": 45"), std::string::npos);
  }
}

TEST_F(DamagedSettingsTest, PreferencesThatCannotBeOpenedAreNeverReplacedWithoutACopy) {
  // A folder in the file's place cannot be opened, by root as by anyone.
  fs::create_directories(prefsPath());
  {
    orrin::test::LogCapture log;
    vx::ApplicationSettings s;
    s.loadDefaults();
    s.title = u"T";
    s.loadUserPreferences(u"userprefs.json");
    EXPECT_EQ(log.count("Cannot read " + prefsPath().string() + " (Is a directory)"), 1) << log.text();
    // No copy can be made of a folder, so nothing is written over it.
    EXPECT_FALSE(s.saveUserPreferences());
    EXPECT_TRUE(fs::is_directory(prefsPath()));
  }

  // A file without read permission (only where the test is not root, who reads anything).
  if (::geteuid() == 0) return;
  fs::remove(prefsPath());
  writeTextMakingFolders(prefsPath(), kSavedPreferences);
  fs::permissions(prefsPath(), fs::perms::none);
  orrin::test::LogCapture log;
  vx::ApplicationSettings s;
  s.loadDefaults();
  s.title = u"T";
  s.loadUserPreferences(u"userprefs.json");
  EXPECT_EQ(log.count("Cannot read " + prefsPath().string() + " (Permission denied)"), 1) << log.text();
  EXPECT_TRUE(s.saveUserPreferences());
  fs::permissions(prefsPath().string() + ".bak", fs::perms::owner_read);
  EXPECT_EQ(bakText(), kSavedPreferences);
}

TEST_F(DamagedSettingsTest, OverLargeSettingsFilesAreRefusedUnreadWithTheirName) {
  // 200 MB of nothing: read whole it would show in the time and the memory.
  constexpr uintmax_t kHuge = 200u << 20;
  makeSparse(runFolder() / "appconf.json", kHuge);
  makeSparse(runFolder() / "metadata.json", kHuge);
  orrin::test::LogCapture log;

  vx::ApplicationSettings s;
  s.loadDefaults();
  s.loadApplicationConfig(u"appconf.json");
  EXPECT_EQ(log.count("cannot read " + (runFolder() / "appconf.json").string() + ": it holds 209715200 bytes"), 1)
      << log.text();
  // The defaults stay, and they start the program: the shipped back ends.
  EXPECT_EQ(s.graphicsApi, u"Auto");
  EXPECT_EQ(s.audioApi, u"Auto");
  EXPECT_EQ(s.inputApi, u"Auto");

  AppMetadata metadata;
  EXPECT_FALSE(metadata.initialize(u"metadata.json"));
  EXPECT_EQ(log.count("Cannot read metadata.json: it holds 209715200 bytes"), 1) << log.text();

  const vx::SettingsFile file = vx::readSettingsFile(vx::utf8ToWide((runFolder() / "appconf.json").string()));
  EXPECT_EQ(file.state, vx::SettingsFileState::TooLarge);
  EXPECT_TRUE(file.text.empty());
  // Exactly the limit is still read.
  makeSparse(runFolder() / "limit.json", vx::kMaxSettingsFileBytes);
  const vx::SettingsFile limit = vx::readSettingsFile(vx::utf8ToWide((runFolder() / "limit.json").string()));
  EXPECT_EQ(limit.state, vx::SettingsFileState::Read);
  EXPECT_EQ(limit.text.size(), vx::kMaxSettingsFileBytes);
  EXPECT_EQ(vx::readSettingsFile(u"missing.json").state, vx::SettingsFileState::Missing);
}

}  // namespace
