#pragma once
// GameSettingWindow: the options page. The configuration menu shows it as its
// settings page, and a story scene opens one of its own (no owner) from its
// settings key. Up and down move between the rows of SettingsRows (the ruby
// row only in Japanese), left and right change the row's value, which takes
// effect at once (volumes, display options, the minimap, the key guide);
// closing the page queues the settings' save to "config.sav". The window
// never holds the owner's keys: Poll answers -1, so closing and the tabs
// stay the menu's. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>

#include "game/adventure/adventuresystem.h"
#include "game/menu/menu.h"
#include "game/save/settingsrows.h"

class CDungeonMap;
class ConfigurationMenu;
class GameSetting;

class GameSettingWindow final : public MenuWindow {
 public:
  static constexpr int32_t kVisibleRows = 10;
  static constexpr float kFirstRowY = 155.0f;
  static constexpr float kRowPitch = 52.0f;

  // `map` is the floor whose minimap follows the minimap row (none: no floor).
  // The rows are fixed for the window's life: a language change needs a new window.
  GameSettingWindow(ConfigurationMenu* owner, std::function<CDungeonMap*()> map);
  ~GameSettingWindow() override;

  // Open puts the cursor on the first row; Close after an Open saves the settings.
  bool Open() override;
  void Close() override;
  void Update(float) override {}
  void Draw() override;
  int32_t Poll() override;

  // The window as a story scene drives it: its Update polls the keys.
  IAdvSettingsWindow& ForStory() { return story_; }

  const SettingsRows* GetRows() const { return rows_.get(); }
  int32_t GetFirstRow() const { return first_; }

 private:
  // The rows over the services record's settings; none without them.
  void BuildRows();
  void DrawRow(int32_t row, float y, bool selected, float alpha) const;

  class StoryFace final : public IAdvSettingsWindow {
   public:
    explicit StoryFace(GameSettingWindow& window) : window_(window) {}
    void Open() override { window_.Open(); }
    void Close() override { window_.Close(); }
    void Update(float) override { window_.Poll(); }
    void Draw() override { window_.Draw(); }

   private:
    GameSettingWindow& window_;
  };

  ConfigurationMenu* owner_ = nullptr;
  StoryFace story_{*this};
  std::function<CDungeonMap*()> map_;
  GameSetting* setting_ = nullptr;
  std::unique_ptr<SettingsRows> rows_;
  int32_t first_ = 0;
  bool open_ = false;
};
