#pragma once
// GameKeyConfigSetting: the player's key bindings. For each of the 39 game
// keys (actions) one pad binding and one keyboard binding, each up to two
// codes that must be held together (-1: no code), and the dead zone of the
// pad's sticks. The application object holds one for the whole run and
// resets it to the defaults at start-up; the game manager binds the engine's
// virtual keys from it (CGameManager::applyGameSetting). Keyboard codes are
// engine key codes (engine/input/keynames.h), pad codes the pad device's
// button indices. The record's stored form (keyconfig.json) is the save
// files' business and is added beside this declaration.
// Main thread only.
#include <array>
#include <cstdint>

// The game keys, in their fixed order: dungeon 0..14, story text 15..23,
// menus 24..38.
enum GameKey : int32_t {
  DUNGEON_MOVE_UP = 0,
  DUNGEON_MOVE_DOWN,
  DUNGEON_MOVE_LEFT,
  DUNGEON_MOVE_RIGHT,
  DUNGEON_ATTACK,
  DUNGEON_DASH,
  DUNGEON_CROSS_MENU,
  DUNGEON_DIRECTION_SWITCH,
  DUNGEON_BARRAGE_SHOT,
  DUNGEON_BARRAGE_SWITCH,
  DUNGEON_INSTANT_DASH,
  DUNGEON_OBLIQUE_FIXED,
  DUNGEON_OPTION_MENU,
  DUNGEON_MINIMAP_HIGHLIGHT,
  DUNGEON_FOOT_STEPPING,
  ADV_TEXT_SPEED_UP,
  ADV_TEXT_SPEED_DOWN,
  ADV_NEXT,
  ADV_HIDE,
  ADV_AUTO,
  ADV_OPTION,
  ADV_BACK_LOG,
  ADV_SKIP,
  ADV_END_CHAPTER,
  MENU_CURSOR_UP,
  MENU_CURSOR_DOWN,
  MENU_CURSOR_LEFT,
  MENU_CURSOR_RIGHT,
  MENU_OK,
  MENU_CANCEL,
  MENU_TAB_LEFT,
  MENU_TAB_RIGHT,
  MENU_SCROLL_UP,
  MENU_SCROLL_DOWN,
  MENU_FUNCTION_1,
  MENU_FUNCTION_2,
  MENU_FUNCTION_3,
  MENU_FUNCTION_4,
  MENU_FUNCTION_5,
  GameKeyCount,
};

class GameKeyConfigSetting {
 public:
  enum Kind : int32_t { GamePad = 0, Keybord = 1, KindCount = 2 };
  static constexpr int32_t CodesPerBinding = 2;
  static constexpr int16_t NoCode = -1;
  static constexpr double DefaultStickDeadZone = 0.25;

  // The up to two codes of one game key on one kind of device.
  using Binding = std::array<int16_t, CodesPerBinding>;
  using Bindings = std::array<Binding, GameKeyCount>;

  GameKeyConfigSetting() = default;
  virtual ~GameKeyConfigSetting() = default;

  // Both kinds' default bindings and the default dead zone.
  void ResetToDefaults();
  // The default bindings of a kind; every code -1 for any other kind.
  static void GetDefaultBindings(int32_t kind, Bindings& out);

  // Every code -1 until ResetToDefaults.
  std::array<Bindings, KindCount> bindings = emptyBindings();
  double stickDeadZone = DefaultStickDeadZone;

 private:
  static std::array<Bindings, KindCount> emptyBindings();
};
