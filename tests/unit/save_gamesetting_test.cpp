// The settings record: its 51-byte blob, reading damaged blobs, and the
// settings window's rows.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <vector>

#include "game/save/gamesetting.h"
#include "game/save/settingsrows.h"
#include "game/files/binaryio.h"

namespace {

// Comparing whole records instead of single fields also catches a field written at the wrong place
// or with the wrong width.
std::vector<uint8_t> blobOf(const GameSetting& s) {
  BinaryWriter w;
  s.Write(w);
  return w.Data();
}

// Reads into a freshly built GameSetting, as version 5. The reader and its fault end here, so a
// test that expects a fault has to build its own BinaryReader.
GameSetting readBlob(std::vector<uint8_t> bytes) {
  GameSetting s;
  BinaryReader r(std::move(bytes), 5);
  s.Read(r);
  return s;
}

TEST(GameSettingTest, DefaultsWriteTheGoldenBlob) {
  GameSetting s;
  s.SetDefaults();
  // Numbers are stored low byte first: 3.0f has the bits 0x40400000 and so appears as 0, 0, 0x40,
  // 0x40. The volumes take bytes 0 to 15, the flags 16 to 21, the scroll value 140 bytes 38 and
  // 39, the game speed 40 to 43, and the last seven single bytes end at 50. The offsets in the
  // damage table further down rely on this layout.
  const std::vector<uint8_t> expected = {
      100, 0,    0,    0,    100,  0,    0,    0,    100, 0,    0,    0,     100, 0, 0, 0,  // four volumes
      1,   1,    1,    1,    1,    1,                                                        // six flags
      2,   13,   0,    0,                                                                    // minimap, log
      0,   0,    0x40, 0x40,                                                                 // 3.0
      0xCD, 0xCC, 0x4C, 0x3E,                                                                // 0.2
      1,   29,   23,   0,    140,  0,                                                        // box, scroll
      0,   0,    0x80, 0x3F,                                                                 // 1.0
      2,   1,    1,    1,    0,    0,    0};
  EXPECT_EQ(blobOf(s), expected);
  ASSERT_EQ(expected.size(), static_cast<size_t>(GameSetting::kBlobSize));

  const GameSetting back = readBlob(expected);
  EXPECT_EQ(back.logScrollValueB, GameSetting::kLoadedLogScrollValueB);
  // A load replaces the stored 140 with 245, which still fits in the low byte at 38, so byte 39
  // stays 0 and patching one byte is enough to compare the rest.
  std::vector<uint8_t> again = blobOf(back);
  again[38] = 140;  // the only byte a load changes
  EXPECT_EQ(again, expected);
}

TEST(GameSettingTest, AShortBlobIsAFaultAndReadsZeros) {
  GameSetting source;
  source.musicVolume = 40;
  source.effectVolume = 50;
  source.voiceVolume = 60;
  std::vector<uint8_t> bytes = blobOf(source);
  // The cut falls right behind the four 4-byte volumes, so the first read to run out is the
  // one-byte menuKeepCursor at offset 16. Each missing field then reads as 0 and goes through its
  // own range check: 0 is a legal flag and is taken, while logLinesMinusOne accepts nothing but 13
  // and keeps that default.
  bytes.resize(16);
  GameSetting s;
  BinaryReader r(bytes, 5);
  s.Read(r);
  EXPECT_NE(r.Fault().find("the data ends inside a 1-byte field"), std::string::npos) << r.Fault();
  EXPECT_EQ(s.musicVolume, 40);
  EXPECT_EQ(s.voiceVolume, 60);
  EXPECT_EQ(s.menuKeepCursor, 0);
  EXPECT_EQ(s.showHelpLine, 0);
  EXPECT_EQ(s.logLinesMinusOne, 13);
  EXPECT_EQ(s.logBoxValue, 29);
  EXPECT_EQ(s.logScrollValueB, 245);
  // A speed of 0 would make the time scale 1 / 0: the field keeps its default.
  EXPECT_EQ(s.gameSpeed, 1.0f);
}

// Each field takes what the settings window and the setters give it; any
// other value is the reader's fault, named with its field, and the field
// keeps its default. Values within the ranges are taken as they are.
TEST(GameSettingTest, AValueOutsideItsFieldIsAFaultNamingTheFieldAndKeepsTheDefault) {
  // One stored value and the outcome expected of it. The low `width` bytes of `bits` replace the
  // bytes at `at`, and `fault` is the beginning of the expected message, so a row may leave out
  // the part about the allowed range.
  struct Case {
    size_t at;      // in the blob
    size_t width;   // bytes
    uint32_t bits;  // the value stored
    const char* fault;  // empty: taken
  };
  // Floats go into the table as bit patterns, since the blob stores them that way. NaN needs its
  // own rows because it compares false with every number, so a test for "below the minimum or
  // above the maximum" would let it through.
  const uint32_t nan = std::bit_cast<uint32_t>(std::numeric_limits<float>::quiet_NaN());
  // Signed fields show their stored bits as negative numbers: 0xFFFFFFF0 is -16. Limits are tried
  // from both sides, such as volume 100 taken and 101 refused, or miniMapMode 3 taken and 4
  // refused. A speed of 1.3 lies inside 1..2 but on no half step.
  const Case cases[] = {
      {0, 4, 0xFFFFFFF0u, "spareVolume is -16, not 0..100"},
      {4, 4, 0xFFFFFFF0u, "musicVolume is -16, not 0..100"},
      {4, 4, 101, "musicVolume is 101"},
      {4, 4, 0, ""},
      {8, 4, 100, ""},
      {12, 4, 0x7FFFFFFF, "voiceVolume is 2147483647"},
      {16, 1, 2, "menuKeepCursor is 2, not 0..1"},
      {18, 1, 0xFF, "spareFlagA is 255"},
      {22, 1, 4, "miniMapMode is 4, not 0..3"},
      {22, 1, 3, ""},
      {23, 1, 12, "logLinesMinusOne is 12, not 13"},
      {26, 4, nan, "logDisplayTime is nan, not 3"},
      {30, 4, std::bit_cast<uint32_t>(0.25f), "logFadeTime is 0.25, not 0.2"},
      {38, 2, 245, ""},
      {38, 2, 200, "logScrollValueB is 200, not 140 or 245"},
      {40, 4, nan, "gameSpeed is nan, not 1..2 in steps of 0.5"},
      {40, 4, std::bit_cast<uint32_t>(0.0f), "gameSpeed is 0"},
      {40, 4, std::bit_cast<uint32_t>(1.3f), "gameSpeed is 1.3"},
      {40, 4, std::bit_cast<uint32_t>(std::numeric_limits<float>::infinity()), "gameSpeed is inf"},
      {40, 4, std::bit_cast<uint32_t>(1.5f), ""},
      {44, 1, 5, "textSpeed is 5, not 0..4"},
      {50, 1, 2, "keyIconVariant is 2, not 0..1"},
  };
  const std::vector<uint8_t> defaults = blobOf(GameSetting());
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = defaults;
    // Low byte first, as the writer stores it: 101 in four bytes at offset 4 becomes 101, 0, 0, 0.
    // The bytes around the field keep their defaults, so a fault can only come from the field
    // under test.
    for (size_t i = 0; i < c.width; ++i) bytes[c.at + i] = static_cast<uint8_t>(c.bits >> (8 * i));
    GameSetting s;
    BinaryReader r(bytes, 5);
    s.Read(r);
    SCOPED_TRACE(c.at);
    // Position 0 makes this a prefix match. An empty string is found at 0 in any text, so for the
    // taken rows this check passes by itself and the Damaged() check below does the work.
    EXPECT_EQ(r.Fault().find(c.fault) == 0, true) << r.Fault();
    EXPECT_EQ(r.Damaged(), *c.fault != '\0') << r.Fault();
    std::vector<uint8_t> back = blobOf(s);
    back[38] = 140;  // what every load sets
    if (*c.fault != '\0') {
      // The whole blob is compared, so one refused field must not disturb its neighbours either.
      EXPECT_EQ(back, defaults) << "the field keeps its default";
      EXPECT_TRUE(std::isfinite(1.0f / s.gameSpeed));
    } else if (c.at != 38) {
      EXPECT_EQ(back, bytes) << "taken as stored";
    }
  }
}

TEST(GameSettingTest, VolumeSettersClamp) {
  GameSetting s;
  s.SetMusicVolume(150);
  s.SetEffectVolume(-5);
  s.SetVoiceVolume(55);
  EXPECT_EQ(s.musicVolume, 100);
  EXPECT_EQ(s.effectVolume, 0);
  EXPECT_EQ(s.voiceVolume, 55);
}

// Wires a SettingsRows to a real GameSetting and counts how often each effect runs. `setting` is
// declared before `rows` because members are built in that order and the rows work on it. The
// callbacks hold `this`, so a harness must not be copied or moved.
struct RowsHarness {
  GameSetting setting;
  int volumes = 0, display = 0, miniMap = 0, keyIcons = 0, sample = 0;
  SettingsRows rows;
  explicit RowsHarness(bool japanese)
      : rows(setting, japanese,
             SettingsRows::Effects{[this] { ++volumes; }, [this] { ++display; }, [this] { ++miniMap; },
                                   [this] { ++keyIcons; }, [this] { ++sample; }}) {}
  // Moves only downwards and relies on the wrap to reach rows above the cursor. The row must be in
  // the list: asking for ShowRuby on a harness built with false would loop forever.
  void moveTo(SettingsRows::Row row) {
    while (rows.Current() != row) rows.Down();
  }
};

TEST(SettingsRowsTest, RowsCursorAndRubyRow) {
  RowsHarness other(false);
  EXPECT_EQ(other.rows.Rows().size(), 8u);
  for (SettingsRows::Row r : other.rows.Rows()) EXPECT_NE(r, SettingsRows::ShowRuby);
  RowsHarness japanese(true);
  ASSERT_EQ(japanese.rows.Rows().size(), 9u);

  // The cursor wraps at both ends.
  other.rows.Up();
  EXPECT_EQ(other.rows.Current(), SettingsRows::KeyIconVariant);
  other.rows.Down();
  EXPECT_EQ(other.rows.Current(), SettingsRows::MusicVolume);
}

TEST(SettingsRowsTest, VolumeRowsStepWithinRange) {
  RowsHarness h(false);
  EXPECT_FALSE(h.rows.Right(false));  // 100 stays 100
  EXPECT_EQ(h.setting.musicVolume, 100);
  EXPECT_EQ(h.volumes, 0);
  // The result tells whether the value changed, and a step is 10: 100 becomes 90. The volume
  // effect runs for that change and not for the refused step before it.
  EXPECT_TRUE(h.rows.Left(true));  // held keys repeat on volume rows
  EXPECT_EQ(h.setting.musicVolume, 90);
  EXPECT_EQ(h.volumes, 1);

  h.setting.effectVolume = 0;
  h.moveTo(SettingsRows::EffectVolume);
  EXPECT_FALSE(h.rows.Left(false));
  EXPECT_EQ(h.setting.effectVolume, 0);

  h.moveTo(SettingsRows::VoiceVolume);
  EXPECT_TRUE(h.rows.Left(false));
  EXPECT_EQ(h.setting.voiceVolume, 90);
  // A total of 1 also shows that the music step above played no sample.
  EXPECT_EQ(h.sample, 1);  // the sample voice follows a voice change
}

TEST(SettingsRowsTest, OtherRowsChangeOncePerPress) {
  RowsHarness h(true);
  h.moveTo(SettingsRows::MiniMapMode);
  EXPECT_FALSE(h.rows.Right(true));  // no repeat
  EXPECT_TRUE(h.rows.Right(false));
  EXPECT_EQ(h.setting.miniMapMode, 3);
  EXPECT_FALSE(h.rows.Right(false));  // no wrap, but the minimap is rebuilt all the same
  // Of the three presses, the held one was ignored before it reached the effect; the step from 2
  // to 3 and the press at the limit each rebuilt the minimap.
  EXPECT_EQ(h.miniMap, 2);

  h.moveTo(SettingsRows::StandardStatusLayout);
  // Left does not always mean a smaller value: here it takes 1 to 0, but on the key icon row below
  // it takes 0 to 1, and the ruby row reaches 0 with Right.
  EXPECT_TRUE(h.rows.Left(false));
  EXPECT_EQ(h.setting.standardStatusLayout, 0);
  h.moveTo(SettingsRows::ShowRuby);
  EXPECT_TRUE(h.rows.Right(false));
  EXPECT_EQ(h.setting.showRuby, 0);

  h.moveTo(SettingsRows::GameSpeed);
  EXPECT_TRUE(h.rows.Right(false));
  EXPECT_TRUE(h.rows.Right(false));
  EXPECT_EQ(h.setting.gameSpeed, 2.0f);
  // Remembers the count instead of expecting a fixed number, since the rows changed earlier may
  // have run the display effect too. Two presses took the speed from 1.0 through 1.5 to 2.0.
  const int applied = h.display;
  EXPECT_FALSE(h.rows.Right(false));  // 2.0 stays and applies nothing
  EXPECT_EQ(h.display, applied);

  h.moveTo(SettingsRows::KeyIconVariant);
  EXPECT_TRUE(h.rows.Left(false));
  EXPECT_EQ(h.setting.keyIconVariant, 1);
  EXPECT_EQ(h.keyIcons, 1);
}

}  // namespace
