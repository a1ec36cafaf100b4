/*
 * Turns a cursor position and a left or right step into an edit of the GameSetting it refers to,
 * then runs the matching effect callback. The constructor fixes the list of shown rows; Up and
 * Down move an index through it, and Change acts on the row found there. A new value is stored
 * before its callback runs, so the callback sees it.
 */
#include "game/save/settingsrows.h"

#include "game/save/gamesetting.h"

SettingsRows::SettingsRows(GameSetting& setting, bool japanese, Effects effects)
    : setting_(setting), effects_(std::move(effects)) {
  for (int row = 0; row < RowCount; ++row) {
    // Leaving a row out shifts the later ones: without ShowRuby, position 6 holds GameSpeed (7).
    // The cursor is therefore a position in rows_, not a Row value.
    if (row == ShowRuby && !japanese) continue;
    rows_.push_back(static_cast<Row>(row));
  }
}

void SettingsRows::Up() { cursor_ = cursor_ == 0 ? rows_.size() - 1 : cursor_ - 1; }
void SettingsRows::Down() { cursor_ = cursor_ + 1 == rows_.size() ? 0 : cursor_ + 1; }

bool SettingsRows::ChangeVolume(int32_t& volume, int direction) {
  const int32_t next = volume + direction * kVolumeStep;
  // A step past an end is refused, not clamped: from 5, left gives -5 and the volume stays 5.
  if (next < 0 || next > GameSetting::kVolumeMax) return false;
  volume = next;
  Call(effects_.applyVolumes);
  return true;
}

bool SettingsRows::Change(int direction, bool repeat) {
  const Row row = Current();
  // Relies on the enum order, with the three volume rows first.
  if (repeat && row > VoiceVolume) return false;
  switch (row) {
    case MusicVolume:
      return ChangeVolume(setting_.musicVolume, direction);
    case EffectVolume:
      return ChangeVolume(setting_.effectVolume, direction);
    case VoiceVolume:
      if (!ChangeVolume(setting_.voiceVolume, direction)) return false;
      Call(effects_.playSampleVoice);
      return true;
    case MiniMapMode: {
      // Computed as int, so that 0 - 1 is -1 and fails the range check instead of wrapping to 255.
      const int next = setting_.miniMapMode + direction;
      const bool inRange = next >= 0 && next <= GameSetting::kMiniMapModeMax;
      if (inRange) setting_.miniMapMode = static_cast<uint8_t>(next);
      Call(effects_.rebuildMiniMap);
      return inRange;
    }
    case StandardStatusLayout:
      // XOR flips between 0 and 1, so left and right do the same here.
      setting_.standardStatusLayout ^= 1;
      Call(effects_.applyDisplayOptions);
      return true;
    case EquipmentFramesMode:
      setting_.equipmentFramesMode ^= 1;
      Call(effects_.applyDisplayOptions);
      return true;
    case ShowRuby:
      setting_.showRuby ^= 1;
      return true;
    case GameSpeed: {
      const float next = setting_.gameSpeed + static_cast<float>(direction) * GameSetting::kGameSpeedStep;
      if (next < GameSetting::kGameSpeedMin || next > GameSetting::kGameSpeedMax) return false;
      setting_.gameSpeed = next;
      Call(effects_.applyDisplayOptions);
      return true;
    }
    case KeyIconVariant:
      setting_.keyIconVariant ^= 1;
      Call(effects_.rebuildKeyIcons);
      return true;
    case RowCount:
      break;
  }
  return false;
}
