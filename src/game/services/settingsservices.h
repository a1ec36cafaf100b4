#pragma once
// What the options page needs of the game manager beyond applyGameSetting:
// the key-guide rebuild and the settings' save. The game manager fills both
// while it lives; empty outside the game (nothing rebuilt, nothing saved).
// Main thread only.
#include <functional>

struct SettingsServices {
  // Rebuilds the key-guide glyphs from the bindings and the key-icon choice.
  std::function<void()> refreshKeyIcons;
  // Queues the save of the settings and key bindings; false when refused.
  std::function<bool()> saveSettings;

  static SettingsServices& getInstance() {
    static SettingsServices services;
    return services;
  }
};
