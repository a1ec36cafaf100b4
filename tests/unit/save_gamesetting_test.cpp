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

std::vector<uint8_t> blobOf(const GameSetting& s) {
  BinaryWriter w;
  s.Write(w);
  return w.Data();
}

GameSetting readBlob(std::vector<uint8_t> bytes) {
  GameSetting s;
  BinaryReader r(std::move(bytes), 5);
  s.Read(r);
  return s;
}

void putF32(std::vector<uint8_t>& b, size_t at, float v) {
  const uint32_t u = std::bit_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(u >> (8 * i));
}

TEST(GameSettingTest, DefaultsWriteTheGoldenBlob) {
  GameSetting s;
  s.SetDefaults();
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
  std::vector<uint8_t> again = blobOf(back);
  again[38] = 140;  // the only byte a load changes
  EXPECT_EQ(again, expected);
}

TEST(GameSettingTest, ShortBlobReadsZerosAndFixedLogLayout) {
  GameSetting source;
  source.musicVolume = 40;
  source.effectVolume = 50;
  source.voiceVolume = 60;
  std::vector<uint8_t> bytes = blobOf(source);
  bytes.resize(16);
  const GameSetting s = readBlob(bytes);
  EXPECT_EQ(s.musicVolume, 40);
  EXPECT_EQ(s.voiceVolume, 60);
  EXPECT_EQ(s.menuKeepCursor, 0);
  EXPECT_EQ(s.showHelpLine, 0);
  EXPECT_EQ(s.miniMapMode, 0);
  EXPECT_EQ(s.logLinesMinusOne, 13);
  EXPECT_EQ(s.logBoxValue, 29);
  EXPECT_EQ(s.logScrollValueB, 245);
  // A speed of 0 would make the time scale 1 / 0: it reads as the slowest speed.
  EXPECT_EQ(s.gameSpeed, 1.0f);

  // Bytes beyond the blob are ignored.
  bytes = blobOf(source);
  bytes.resize(80, 0xFF);
  EXPECT_EQ(readBlob(bytes).musicVolume, 40);
}

TEST(GameSettingTest, DamagedValuesAreBroughtIntoRange) {
  struct Case {
    float speed;
    float expected;
  };
  for (const Case& c : std::vector<Case>{{0.0f, 1.0f},
                                         {-3.0f, 1.0f},
                                         {std::numeric_limits<float>::quiet_NaN(), 1.0f},
                                         {std::numeric_limits<float>::infinity(), 2.0f},
                                         {1.3f, 1.5f},
                                         {1.5f, 1.5f},
                                         {7.0f, 2.0f}}) {
    std::vector<uint8_t> bytes = blobOf(GameSetting());
    putF32(bytes, 40, c.speed);
    const GameSetting s = readBlob(bytes);
    EXPECT_EQ(s.gameSpeed, c.expected) << c.speed;
    EXPECT_TRUE(std::isfinite(1.0f / s.gameSpeed));
  }

  std::vector<uint8_t> bytes(GameSetting::kBlobSize, 0xFF);
  bytes[0] = 0x12;  // spareVolume is kept as stored
  const GameSetting s = readBlob(bytes);
  EXPECT_EQ(s.spareVolume, static_cast<int32_t>(0xFFFFFF12u));
  EXPECT_EQ(s.musicVolume, 0);  // -1 clamps to 0
  EXPECT_EQ(s.menuKeepCursor, 1);
  EXPECT_EQ(s.spareFlagA, 0xFF);
  EXPECT_EQ(s.miniMapMode, 3);
  EXPECT_EQ(s.textSpeed, 4);
  EXPECT_EQ(s.keyIconVariant, 1);
  EXPECT_EQ(s.gameSpeed, 1.0f);  // the pattern 0xFFFFFFFF is a NaN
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

struct RowsHarness {
  GameSetting setting;
  int volumes = 0, display = 0, miniMap = 0, keyIcons = 0, sample = 0;
  SettingsRows rows;
  explicit RowsHarness(bool japanese)
      : rows(setting, japanese,
             SettingsRows::Effects{[this] { ++volumes; }, [this] { ++display; }, [this] { ++miniMap; },
                                   [this] { ++keyIcons; }, [this] { ++sample; }}) {}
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
  EXPECT_EQ(h.sample, 1);  // the sample voice follows a voice change
}

TEST(SettingsRowsTest, OtherRowsChangeOncePerPress) {
  RowsHarness h(true);
  h.moveTo(SettingsRows::MiniMapMode);
  EXPECT_FALSE(h.rows.Right(true));  // no repeat
  EXPECT_TRUE(h.rows.Right(false));
  EXPECT_EQ(h.setting.miniMapMode, 3);
  EXPECT_FALSE(h.rows.Right(false));  // no wrap, but the minimap is rebuilt all the same
  EXPECT_EQ(h.miniMap, 2);

  h.moveTo(SettingsRows::StandardStatusLayout);
  EXPECT_TRUE(h.rows.Left(false));
  EXPECT_EQ(h.setting.standardStatusLayout, 0);
  h.moveTo(SettingsRows::ShowRuby);
  EXPECT_TRUE(h.rows.Right(false));
  EXPECT_EQ(h.setting.showRuby, 0);

  h.moveTo(SettingsRows::GameSpeed);
  EXPECT_TRUE(h.rows.Right(false));
  EXPECT_TRUE(h.rows.Right(false));
  EXPECT_EQ(h.setting.gameSpeed, 2.0f);
  const int applied = h.display;
  EXPECT_FALSE(h.rows.Right(false));  // 2.0 stays and applies nothing
  EXPECT_EQ(h.display, applied);

  h.moveTo(SettingsRows::KeyIconVariant);
  EXPECT_TRUE(h.rows.Left(false));
  EXPECT_EQ(h.setting.keyIconVariant, 1);
  EXPECT_EQ(h.keyIcons, 1);
}

}  // namespace
