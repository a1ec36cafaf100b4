#pragma once
// GameSetting: the player's options other than the key bindings (volumes,
// game speed, HUD and message-log layout, minimap mode, adventure-text
// options). The application object holds one for the whole run; the save
// manager stores it as the one blob of "config.sav" (51 bytes, in an order
// of its own, see Write). Main thread only.
//
// Defaults, Read and Write walk one field list (gamesetting.cpp). The
// message-log layout (logLinesMinusOne .. logScrollValueB) has no settings
// row: every load overwrites it with fixed values, so a record set to
// defaults and the same record after a load differ in logScrollValueB.
//
// Every field declares the values it takes (those the settings window and
// the setters give it); a value read from a file outside them is no value a
// save holds: it is noted as the reader's fault, naming the field and the
// value, and the field keeps its default, so that even a record read from a
// damaged file never holds a game speed of 0 (the game keeps 1 / gameSpeed as
// its time scale) or a volume of 1000 %. The decoder refuses such a file.
#include <cstdint>

class BinaryReader;
class BinaryWriter;

class GameSetting {
 public:
  static constexpr int kBlobSize = 51;
  static constexpr int32_t kVolumeMax = 100;
  static constexpr uint8_t kMiniMapModeMax = 3;
  static constexpr uint8_t kTextSpeedMax = 4;
  static constexpr float kGameSpeedMin = 1.0f;
  static constexpr float kGameSpeedMax = 2.0f;
  static constexpr float kGameSpeedStep = 0.5f;
  // logScrollValueB after a load (its default is 140).
  static constexpr uint16_t kLoadedLogScrollValueB = 245;

  GameSetting() { SetDefaults(); }
  virtual ~GameSetting() = default;

  void SetDefaults();
  // Appends the 51 bytes of the blob.
  void Write(BinaryWriter& writer) const;
  // Reads the blob: a field the data lacks reads as 0, one holding a value
  // the field cannot take keeps its default; both are the reader's fault.
  // Extra bytes are left to the caller. The message-log layout then takes
  // its fixed values.
  void Read(BinaryReader& reader);

  void SetMusicVolume(int32_t v);
  void SetEffectVolume(int32_t v);
  void SetVoiceVolume(int32_t v);

  // The fields; their defaults, ranges and blob order are the field list in
  // gamesetting.cpp. u8 flags hold 0 or 1.
  int32_t spareVolume{};
  int32_t musicVolume{};
  int32_t effectVolume{};
  int32_t voiceVolume{};
  uint8_t menuKeepCursor{};
  uint8_t menuListToggle{};
  uint8_t spareFlagA{};
  uint8_t standardStatusLayout{};
  uint8_t equipmentFramesMode{};
  uint8_t spareFlagB{};
  uint8_t spareFlagC{};
  uint8_t spareFlagD{};
  uint8_t miniMapMode{};
  uint8_t logLinesMinusOne{};
  uint8_t logStyle{};
  uint8_t logViewOption{};
  float logDisplayTime{};
  float logFadeTime{};
  uint8_t logBoxMode{};
  uint8_t logBoxValue{};
  uint16_t logScrollValueA{};
  uint16_t logScrollValueB{};
  float gameSpeed{};
  uint8_t keyIconVariant{};
  uint8_t textSpeed{};
  uint8_t autoWaitsForVoice{};
  uint8_t showRuby{};
  uint8_t showHelpLine{};
};
