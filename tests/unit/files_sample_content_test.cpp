// The sample archives the build lays into the run folder mount as the game
// mounts them: the English folder's complete pool over the base one.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "game/files/filereader.h"
#include "game/files/textkeyhash.h"
#include "game/files/textpool.h"
#include "game/files/textkeytables.h"
#include "support/run_folder.h"

namespace {

// Enters a run folder for each test and leaves it afterwards. The FileSystem is a process-wide
// instance, so whatever a test mounts has to be dropped here rather than with the fixture.
class SampleArchivesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    runFolder_.emplace();
  }
  void TearDown() override {
    // Runs even when an ASSERT has left the test body early, past its own finalize. The mounts
    // name relative ./data paths, so they are dropped while the run folder is still current.
    FileSystem::Instance().finalize();
    runFolder_.reset();
  }
  std::optional<orrin::test::InRunFolder> runFolder_;
};

TEST_F(SampleArchivesTest, EachLanguageReadsACompletePoolFromItsFolder) {
  struct Case {
    uint32_t language;
    const char* textArchive;
  };
  // Language 0 must read its text from the default folder and language 1 from the us folder, which
  // holds a complete pool of its own.
  for (const Case& c : {Case{0, "./data/default/text.cat"}, Case{1, "./data/us/text.cat"}}) {
    SCOPED_TRACE(c.language);
    FileSystem& fs = FileSystem::Instance();
    addStandardMounts(fs, c.language, false);
    ASSERT_TRUE(fs.createMountFileList());
    // The record names the archive it came from, which shows which mount won.
    const FileRecord* record = fs.findRecord(FileGroup::Text, 0);
    ASSERT_NE(record, nullptr);
    ASSERT_NE(record->archivePath, nullptr);
    EXPECT_EQ(*record->archivePath, c.textArchive);
    EXPECT_TRUE(record->entry.isPacked());

    const std::shared_ptr<TextPoolLib::TextPool> pool = TextPoolLib::createTextPool();
    ASSERT_NE(pool, nullptr);
    EXPECT_STREQ(pool->find(HashFnv1String("TitleRoot_1251"), 0), "{0}/{1:02}/{2:02} {3:02}:{4:02}");
    EXPECT_STREQ(pool->find(HashFnv1String("TitleScene_Delete_Body"), 0), "Delete the save in slot {0}?\nIt cannot be brought back.");
    EXPECT_GT(pool->keys().size(), 20u);
    // Start-up key tables reach the pool's texts.
    EXPECT_STREQ(pool->find(Orrin::Tables::name_input_kTabCaption[2], 0), "Letters");
    EXPECT_STREQ(pool->find(Orrin::Tables::g_pszStarvationMessage[3], 0), "You are starving!");
    EXPECT_STREQ(pool->find(Orrin::Tables::multiple_item_kTextSet[5], 0), "Stored");
    // The battle lines carry every placeholder their callers fill.
    struct Line {
      const char* key;
      int placeholders;
    };
    for (const Line& line : {Line{"const_g_pszAttackActionMessage_0", 3}, Line{"const_g_pszAttackDamageMessage_0", 2},
                             Line{"const_g_pszHealMessage_0", 2}, Line{"const_g_szCounterCurseMessage_0", 0}}) {
      // A key that is missing gives an empty text, so the emptiness check also catches a renamed
      // key. With a count of 0 it is the only check made.
      const std::string text = pool->find(HashFnv1String(line.key), 0);
      EXPECT_FALSE(text.empty()) << line.key;
      for (int i = 0; i < line.placeholders; ++i) {
        // Looks for the plain form, so a count of 3 needs {0}, {1} and {2}; a formatted one such
        // as {1:02} would not match.
        EXPECT_NE(text.find("{" + std::to_string(i) + "}"), std::string::npos) << line.key << " lacks {" << i << "}";
      }
    }
    // Drops this language's mounts so that the next pass starts from none.
    fs.finalize();
  }
}

}  // namespace
