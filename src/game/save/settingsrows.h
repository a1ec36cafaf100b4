#pragma once
// The rows of the dungeon menus' settings window over a GameSetting: which
// rows are shown, the cursor between them and what left and right do on
// each. The window itself (frames, texts, key repeat) belongs to the menus;
// it feeds this model one step per key event and draws what it says. The
// effects of a change (applying volumes or display options, rebuilding the
// minimap or the key icons, the sample voice) go through Effects, so the
// model runs without the game manager. Main thread only.
#include <cstdint>
#include <functional>
#include <vector>

class GameSetting;

class SettingsRows {
 public:
  enum Row : int {
    MusicVolume = 0,
    EffectVolume = 1,
    VoiceVolume = 2,
    MiniMapMode = 3,
    StandardStatusLayout = 4,
    EquipmentFramesMode = 5,
    ShowRuby = 6,
    GameSpeed = 7,
    KeyIconVariant = 8,
    RowCount = 9,
  };
  static constexpr int32_t kVolumeStep = 10;

  struct Effects {
    std::function<void()> applyVolumes;         // applyGameSetting kind 1
    std::function<void()> applyDisplayOptions;  // applyGameSetting kind 3
    std::function<void()> rebuildMiniMap;
    std::function<void()> rebuildKeyIcons;
    std::function<void()> playSampleVoice;  // the player character's sample voice
  };

  // The ruby row is shown only when the game language is Japanese.
  SettingsRows(GameSetting& setting, bool japanese, Effects effects);

  const std::vector<Row>& Rows() const { return rows_; }
  Row Current() const { return rows_[cursor_]; }
  size_t Cursor() const { return cursor_; }

  // The cursor on the first row.
  void Home() { cursor_ = 0; }
  // Cursor up and down, wrapping at both ends.
  void Up();
  void Down();
  // Left and right change the current row's value. `repeat` marks a step of
  // a held key: only the volume rows repeat. True when a value changed. Any
  // press on the minimap row rebuilds the minimap, a refused one too.
  bool Left(bool repeat) { return Change(-1, repeat); }
  bool Right(bool repeat) { return Change(+1, repeat); }

 private:
  bool Change(int direction, bool repeat);
  bool ChangeVolume(int32_t& volume, int direction);
  static void Call(const std::function<void()>& f) {
    if (f) f();
  }

  GameSetting& setting_;
  Effects effects_;
  std::vector<Row> rows_;
  size_t cursor_ = 0;
};
