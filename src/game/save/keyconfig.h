#pragma once
// GameKeyConfigSetting: the player's key bindings. For each of the 39 game
// keys (the game's input actions, numbered as the engine's first 39 virtual
// keys) one pad and one keyboard binding, each a combination of up to two
// codes (-1: no code), and the dead zone of the pad's sticks. The application
// object holds one; the save manager writes it as "keyconfig.json" and reads
// it back; the game manager binds the virtual keys from it.
//
// "keyconfig.json" is one line of compact JSON, members in byte order of
// their names, codes by name. The names are part of the file format and are
// spelled as they stand ("Keybord", "VolumEU"). Main thread only, apart from
// the name tables, which are constant once built.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace GameKey {
enum : int {
  DUNGEON_MOVE_UP,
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
  Count,
};
}  // namespace GameKey

class GameKeyConfigSetting {
 public:
  enum Kind : int { GamePad = 0, Keyboard = 1, KindCount = 2 };
  static constexpr int kGameKeyCount = GameKey::Count;
  static constexpr int kCodesPerBinding = 2;
  static constexpr int16_t kNoCode = -1;
  static constexpr double kDefaultStickDeadZone = 0.25;
  // The icon glyph of game key 0; key n is this + n.
  static constexpr char32_t kFirstGameKeyGlyph = 0x1F300;
  // The glyph text of a pad code without a glyph.
  static constexpr const char* kNoGlyph = "---";

  using Binding = std::array<int16_t, kCodesPerBinding>;
  using Bindings = std::array<Binding, kGameKeyCount>;

  // Builds the name tables on first use; sets the defaults (a record is
  // never left with undefined bindings).
  GameKeyConfigSetting();
  virtual ~GameKeyConfigSetting() = default;

  void ResetToDefaults();
  // The default bindings of a kind; every code -1 for another kind.
  static void GetDefaultBindings(int kind, Bindings& out);

  // Applies "keyconfig.json" text. Every binding the text does not give
  // becomes unbound. Text that is not JSON, JSON without a "KeyConfig"
  // object, bytes after a zero byte, or any value the game never writes (an
  // unknown member, kind, game key or key name, a binding not of two names,
  // a count other than the one written, a dead zone outside 0..1) leave the
  // bindings and the dead zone as they were, with one log line naming
  // `source` and the value. True when the bindings were replaced.
  bool ReadJson(std::string_view text, std::string_view source = "keyconfig.json");
  // The "keyconfig.json" text of the current bindings.
  std::string WriteJson() const;

  const Binding& GetBinding(int kind, int gameKey) const { return bindings_[kind][gameKey]; }
  void SetBinding(int kind, int gameKey, Binding binding) { bindings_[kind][gameKey] = binding; }
  // Every game key's binding of a kind.
  const Bindings& GetBindings(int kind) const { return bindings_[kind]; }
  double stickDeadZone = kDefaultStickDeadZone;

  // The game key's name in the file ("DUNGEON_MOVE_UP"); null from 39 on.
  static const char* GetGameKeyName(int gameKey);
  static char32_t GetGameKeyGlyph(int gameKey) { return kFirstGameKeyGlyph + static_cast<char32_t>(gameKey); }
  // The glyph as UTF-8; empty from 39 on (and below 0).
  static std::string GetGameKeyGlyphText(int gameKey);
  // The label text from the text pool; nothing from 39 on.
  static std::optional<std::string> GetGameKeyLabel(int gameKey);
  // The text key of the label of a game key (the pool is looked up by its hash).
  static const char* GetGameKeyLabelKey(int gameKey);
  // A pad button's name in the file; null for codes without one (16..19, 24 on).
  static const char* GetPadButtonName(int code);
  // A pad button's glyph as UTF-8; "---" for codes without one.
  static std::string GetPadButtonGlyph(int code);
  // The kind's name in the file: "GamePad", "Keybord".
  static const char* GetKindName(int kind);

  // Name look-ups of the file's names (exact, case-sensitive); -1 when unknown.
  static int FindKind(std::string_view name);
  static int FindGameKey(std::string_view name);
  static int FindPadButton(std::string_view name);
  static int FindKeyboardKey(std::string_view name);

 private:
  std::array<Bindings, KindCount> bindings_{};
};
