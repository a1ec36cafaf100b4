#pragma once
// GameSetting: the player's options that are not key bindings (volumes, game
// speed, the dungeon's status display and message log, minimap mode, a few
// menu and story-text options). The application object holds one for the
// whole run, sets its defaults at start-up, and the game manager applies it
// to the running game (CGameManager::applyGameSetting). Presentation code
// reads the fields directly. The record's stored form (config.sav) is the
// save files' business and is added beside this declaration.
//
// Each field is declared once below with its default; SetDefaults derives
// from those declarations. Main thread only.
#include <cstdint>

class GameSetting {
 public:
  static constexpr int32_t VolumeMax = 100;

  GameSetting() = default;
  virtual ~GameSetting() = default;

  // Every field back to its declared default.
  void SetDefaults() { *this = GameSetting(); }

  // Volumes set by the player are kept within 0..100.
  void SetMusicVolume(int32_t volume) { musicVolume = clampVolume(volume); }
  void SetEffectVolume(int32_t volume) { effectVolume = clampVolume(volume); }
  void SetVoiceVolume(int32_t volume) { voiceVolume = clampVolume(volume); }

  int32_t spareVolume = 100;
  int32_t musicVolume = 100;   // percent: sound category 0 (music), also movies
  int32_t effectVolume = 100;  // percent: sound effects and jingles
  int32_t voiceVolume = 100;   // percent: voices
  uint8_t menuKeepCursor = 1;
  uint8_t menuListToggle = 1;
  uint8_t spareFlagA = 1;
  uint8_t standardStatusLayout = 1;  // 0: the easy status group and the free message-log layout
  uint8_t equipmentFramesMode = 1;
  uint8_t spareFlagB = 1;
  uint8_t spareFlagC = 0;
  uint8_t spareFlagD = 0;
  uint8_t miniMapMode = 2;  // 0..3
  uint8_t logLinesMinusOne = 13;
  uint8_t logStyle = 0;
  uint8_t logViewOption = 0;
  float logDisplayTime = 3.0f;
  float logFadeTime = 0.2f;
  uint8_t logBoxMode = 1;
  uint8_t logBoxValue = 29;
  uint16_t logScrollValueA = 23;
  uint16_t logScrollValueB = 140;
  float gameSpeed = 1.0f;  // 1.0 .. 2.0; the animations run at this multiple
  uint8_t keyIconVariant = 0;  // 0: a connected pad's buttons are shown in key guides
  uint8_t textSpeed = 2;       // 0..4
  uint8_t autoWaitsForVoice = 1;
  uint8_t showRuby = 1;
  uint8_t showHelpLine = 1;

 private:
  static int32_t clampVolume(int32_t volume) { return volume < 0 ? 0 : (volume > VolumeMax ? VolumeMax : volume); }
};
