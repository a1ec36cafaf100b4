// Shared objects of the game layer that exist before the application runs:
// the archive name table, the Base64 alphabet, and an idle texture container.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/files/filesystem.h"
#include "game/files/zepharchive.h"
#include "game/resource/texturecontainer.h"
#include "support/log_capture.h"

namespace {

TEST(StartupObjectsTest, ArchiveNameTableIsCompleteAndSharesItsNamedConstants) {
  for (uint32_t group = 0; group < FileGroup::Count; ++group) {
    ASSERT_NE(kArchiveNames[group], nullptr) << group;
    EXPECT_GT(std::strlen(kArchiveNames[group]), 0u) << group;
  }
  EXPECT_EQ(static_cast<int>(FileGroup::Count), 33);
  struct Case {
    int group;
    const char* constant;
    const char* name;
  };
  const Case cases[] = {
      {2, kMapChipProceduralArchiveName, "mapchip_procedural.cat"}, {3, kMapChipFixedArchiveName, "mapchip_fixed.cat"},
      {4, kTiledMapArchiveName, "tiled_bin.dat"},                   {10, kActorTextureArchiveName, "actor_tp.cat"},
      {18, kBgmArchiveName, "bgm.snd"},                             {19, kSeArchiveName, "se.snd"},
      {20, kJingleArchiveName, "jingle.snd"},                       {21, kVoiceArchiveName, "voice.snd"},
      {22, kMovieArchiveName, "movies.mov"},
  };
  for (const Case& c : cases) {
    // The same object, so changing the constant changes the table.
    EXPECT_EQ(kArchiveNames[c.group], c.constant) << c.group;
    EXPECT_STREQ(c.constant, c.name);
  }
  EXPECT_EQ(kArchiveNames[FileGroup::Movies], kMovieArchiveName);
}

TEST(StartupObjectsTest, Base64UsesTheStandardAlphabetInOrder) {
  // Each 6-bit value 0..63 encodes as the alphabet's character at that place.
  const std::u16string alphabet = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  for (uint8_t value = 0; value < 64; ++value) {
    const uint8_t bytes[3] = {uint8_t(value << 2), 0, 0};
    const vx::WString text = encodeBase64(bytes, 3);
    ASSERT_EQ(text.size(), 4u);
    EXPECT_EQ(text[0], alphabet[value]) << int(value);
    EXPECT_EQ(decodeBase64(text), std::vector<uint8_t>(bytes, bytes + 3)) << int(value);
  }
}

TEST(StartupObjectsTest, ContainerThatNeverStartedIsIdleAndLeavesQuietly) {
  orrin::test::LogCapture log;
  {
    CTextureContainer container;
    EXPECT_FALSE(container.isRunning());
    EXPECT_FALSE(container.isBoost());
    EXPECT_FALSE(container.isBusy());
    EXPECT_EQ(container.getGroupCount(), 0);
  }
  EXPECT_EQ(log.text(), "");
}

}  // namespace
