#include "game/save/gamesetting.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "game/save/binaryio.h"

namespace {

int32_t clampVolume(int32_t v) { return std::clamp(v, 0, GameSetting::kVolumeMax); }
uint8_t clampFlag(uint8_t v) { return v != 0 ? 1 : 0; }

float readF32(BinaryReader& reader) { return std::bit_cast<float>(reader.ReadU32()); }
void writeF32(BinaryWriter& writer, float v) { writer.WriteU32(std::bit_cast<uint32_t>(v)); }

// Into 1.0 .. 2.0 on the nearest step of 0.5; NaN fails both comparisons
// and takes the lower bound, as 0 does.
float rangedGameSpeed(float speed) {
  if (!(speed >= GameSetting::kGameSpeedMin)) return GameSetting::kGameSpeedMin;
  if (speed >= GameSetting::kGameSpeedMax) return GameSetting::kGameSpeedMax;
  const float steps = std::round((speed - GameSetting::kGameSpeedMin) / GameSetting::kGameSpeedStep);
  return GameSetting::kGameSpeedMin + steps * GameSetting::kGameSpeedStep;
}

}  // namespace

void GameSetting::SetDefaults() {
  spareVolume = musicVolume = effectVolume = voiceVolume = 100;
  menuKeepCursor = menuListToggle = spareFlagA = standardStatusLayout = equipmentFramesMode = spareFlagB = 1;
  spareFlagC = spareFlagD = 0;
  miniMapMode = 2;
  SetLogLayout(140);
  gameSpeed = 1.0f;
  keyIconVariant = 0;
  textSpeed = 2;
  autoWaitsForVoice = showRuby = showHelpLine = 1;
}

void GameSetting::SetLogLayout(uint16_t scrollValueB) {
  logLinesMinusOne = 13;
  logStyle = 0;
  logViewOption = 0;
  logDisplayTime = 3.0f;
  logFadeTime = 0.2f;
  logBoxMode = 1;
  logBoxValue = 29;
  logScrollValueA = 23;
  logScrollValueB = scrollValueB;
}

void GameSetting::Write(BinaryWriter& writer) const {
  for (int32_t v : {spareVolume, musicVolume, effectVolume, voiceVolume}) writer.WriteI32(v);
  for (uint8_t v : {menuKeepCursor, menuListToggle, spareFlagA, standardStatusLayout, equipmentFramesMode, spareFlagB,
                    miniMapMode, logLinesMinusOne, logStyle, logViewOption}) {
    writer.WriteU8(v);
  }
  writeF32(writer, logDisplayTime);
  writeF32(writer, logFadeTime);
  writer.WriteU8(logBoxMode);
  writer.WriteU8(logBoxValue);
  writer.WriteU16(logScrollValueA);
  writer.WriteU16(logScrollValueB);
  writeF32(writer, gameSpeed);
  for (uint8_t v : {textSpeed, autoWaitsForVoice, showRuby, showHelpLine, spareFlagC, spareFlagD, keyIconVariant}) {
    writer.WriteU8(v);
  }
}

void GameSetting::Read(BinaryReader& reader) {
  spareVolume = reader.ReadI32();
  musicVolume = clampVolume(reader.ReadI32());
  effectVolume = clampVolume(reader.ReadI32());
  voiceVolume = clampVolume(reader.ReadI32());
  menuKeepCursor = clampFlag(reader.ReadU8());
  menuListToggle = clampFlag(reader.ReadU8());
  spareFlagA = reader.ReadU8();
  standardStatusLayout = clampFlag(reader.ReadU8());
  equipmentFramesMode = clampFlag(reader.ReadU8());
  spareFlagB = reader.ReadU8();
  miniMapMode = std::min(reader.ReadU8(), kMiniMapModeMax);
  // The message-log layout is read past and then set to its fixed values.
  for (int i = 0; i < 3; ++i) reader.ReadU8();
  readF32(reader);
  readF32(reader);
  reader.ReadU8();
  reader.ReadU8();
  reader.ReadU16();
  reader.ReadU16();
  gameSpeed = rangedGameSpeed(readF32(reader));
  textSpeed = std::min(reader.ReadU8(), kTextSpeedMax);
  autoWaitsForVoice = clampFlag(reader.ReadU8());
  showRuby = clampFlag(reader.ReadU8());
  showHelpLine = clampFlag(reader.ReadU8());
  spareFlagC = reader.ReadU8();
  spareFlagD = reader.ReadU8();
  keyIconVariant = clampFlag(reader.ReadU8());
  SetLogLayout(kLoadedLogScrollValueB);
}

void GameSetting::SetMusicVolume(int32_t v) { musicVolume = clampVolume(v); }
void GameSetting::SetEffectVolume(int32_t v) { effectVolume = clampVolume(v); }
void GameSetting::SetVoiceVolume(int32_t v) { voiceVolume = clampVolume(v); }
