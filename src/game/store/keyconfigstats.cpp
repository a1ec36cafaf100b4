/*
 * Reports to the local store's stats how the pad and keyboard bindings differ from the defaults,
 * split by display language. Each report compares the current bindings with those kept from the
 * previous one and writes only the groups in which something changed, then keeps the current state
 * for the next comparison. The first report has nothing to compare with, so it writes every group
 * but returns false; the second adds the pad connection stat and returns true. After that, true
 * means that a group or the pad connection changed.
 */
#include "game/store/keyconfigstats.h"

#include "vx/store/localstoreclient.h"

namespace {

// The order a language set is written in, and each suffix's display language.
struct LanguageSuffix {
  const char* suffix;
  int32_t language;
};
constexpr LanguageSuffix kLanguageSuffixes[] = {{"_en", 1}, {"_jp", 0}, {"_cn", 3}, {"_tw", 2}};

// The actions first to last, both included, share one set of stats. The pair matters to the pad
// stats only.
struct ActionGroup {
  const char* padName;
  const char* keyboardName;
  int32_t first;
  int32_t last;
  int32_t pairA;  // the confirm/cancel pair
  int32_t pairB;
};

// Reported in this order.
constexpr ActionGroup kGroups[] = {
    {"system_key", "keybord_system_key", GameKey::MENU_CURSOR_UP, GameKey::MENU_FUNCTION_5, GameKey::MENU_OK, GameKey::MENU_CANCEL},
    {"adv_key", "keybord_adv_key", GameKey::ADV_TEXT_SPEED_UP, GameKey::ADV_END_CHAPTER, GameKey::ADV_NEXT, GameKey::ADV_HIDE},
    {"dungeon_key", "keybord_dungeon_key", GameKey::DUNGEON_MOVE_UP, GameKey::DUNGEON_FOOT_STEPPING, GameKey::DUNGEON_ATTACK, GameKey::DUNGEON_DASH},
};

// Any other language counts as English, the game's default.
int32_t knownLanguage(int32_t language) { return language >= 0 && language <= 3 ? language : 1; }

const GameKeyConfigSetting::Binding& at(const GameKeyConfigSetting::Bindings& bindings, int32_t action) {
  return bindings[static_cast<size_t>(action)];
}

}  // namespace

// An unknown language takes the English suffix, so "game_launch" with language 7 gives
// "game_launch_en".
std::string KeyConfigStats::languageStatName(std::string_view name, int32_t language) {
  for (const LanguageSuffix& suffix : kLanguageSuffixes) {
    if (suffix.language == knownLanguage(language)) return std::string(name) + suffix.suffix;
  }
  return std::string(name);
}

// Writes all four suffixes, with 0 for the other languages, so a value set under an earlier
// language does not linger. The language is not normalised here: an unknown one would set all four
// to 0, so report passes it through knownLanguage first.
void KeyConfigStats::writeLanguageSet(vx::LocalStoreClient& store, std::string_view name, int32_t language,
                                      int32_t value) {
  for (const LanguageSuffix& suffix : kLanguageSuffixes) {
    static_cast<void>(store.setStat(std::string(name) + suffix.suffix, suffix.language == language ? value : 0));
  }
}

bool KeyConfigStats::report(vx::LocalStoreClient& store, const Input& input) {
  int32_t launched = 0;
  // Returning here leaves the kept state untouched, so the next call that gets past this test
  // still counts as the first or compares with the last full report.
  if (input.keys == nullptr || !store.getStat("game_launch", launched) || launched <= 0) return false;
  const int32_t language = knownLanguage(input.language);
  bool storeWanted = false;
  writeLanguageSet(store, "game_launch", language, 1);

  Bindings padDefaults;
  Bindings keyboardDefaults;
  GameKeyConfigSetting::GetDefaultBindings(GameKeyConfigSetting::GamePad, padDefaults);
  GameKeyConfigSetting::GetDefaultBindings(GameKeyConfigSetting::Keyboard, keyboardDefaults);
  const Bindings& pad = input.keys->GetBindings(GameKeyConfigSetting::GamePad);
  const Bindings& keyboard = input.keys->GetBindings(GameKeyConfigSetting::Keyboard);

  for (const ActionGroup& group : kGroups) {
    bool changed = false;
    int32_t differing = 0;
    int32_t swapped = 0;
    for (int32_t action = group.first; action <= group.last; ++action) {
      // Without a previous report no action is skipped, which makes every group count as changed.
      if (hasPrevious_ && at(pad, action) == at(pad_, action)) continue;
      changed = true;
      if (action != group.pairA && action != group.pairB) {
        if (at(pad, action) != at(padDefaults, action)) differing = 1;
      } else if (at(pad, action) != at(padDefaults, action)) {
        // A swap needs both halves: confirm on cancel's default and cancel on confirm's. It then
        // sets only the swap stat; moving just one of the two, or both elsewhere, counts as an
        // ordinary difference.
        const bool pairSwapped = at(pad, group.pairA) == at(padDefaults, group.pairB) &&
                                 at(pad, group.pairB) == at(padDefaults, group.pairA);
        (pairSwapped ? swapped : differing) = 1;
      }
    }
    if (!changed) continue;
    const std::string name = group.padName;
    static_cast<void>(store.setStat(name + "_change", differing));
    static_cast<void>(store.setStat(name + "_a_b_swap", swapped));
    writeLanguageSet(store, name + "_a_b_swap", language, swapped);
    // Until the pad connection has been reported once, a changed group is written without asking
    // for a store.
    storeWanted |= reported_;
  }

  for (const ActionGroup& group : kGroups) {
    bool changed = false;
    int32_t differing = 0;
    for (int32_t action = group.first; action <= group.last; ++action) {
      if (hasPrevious_ && at(keyboard, action) == at(keyboard_, action)) continue;
      changed = true;
      if (at(keyboard, action) != at(keyboardDefaults, action)) differing = 1;
    }
    if (!changed) continue;
    writeLanguageSet(store, std::string(group.keyboardName) + "_change", language, differing);
    storeWanted |= reported_;
  }

  // Waits for the second report, then repeats only when the connection changes. The value is 1
  // while no pad is connected.
  if (hasPrevious_ && (!reported_ || input.padConnected != padConnected_)) {
    writeLanguageSet(store, "keybord_only", language, input.padConnected ? 0 : 1);
    storeWanted = true;
    reported_ = true;
  }

  // Kept last, because the comparisons above need the previous bindings and connection state.
  pad_ = pad;
  keyboard_ = keyboard;
  padConnected_ = input.padConnected;
  hasPrevious_ = true;
  return storeWanted;
}
