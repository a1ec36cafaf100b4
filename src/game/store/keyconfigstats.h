#pragma once
// The store statistics that describe how the player set up the keys and in
// which language the game runs. Written when the key bindings are applied and
// when the game-launch trophy is awarded, and only once that trophy's
// "game_launch" statistic is set.
//
// A language set of a name is four statistics, "{name}_en", "_jp", "_cn" and
// "_tw", written in that order: the one of the current language gets the
// value, the other three 0. Per group of actions (system, story text,
// dungeon) the pad statistics tell whether the bindings differ from the
// defaults and whether exactly the group's confirm/cancel pair was swapped;
// the keyboard statistics whether they differ. Only groups whose bindings
// changed since the last report are written. The first report after start-up
// leaves out the keyboard-only set and asks for no store; the next one
// completes it. Main thread only.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/save/keyconfig.h"

namespace vx {
class LocalStoreClient;
}

class KeyConfigStats {
 public:
  // What a report reads of the running game.
  struct Input {
    int32_t language = 1;  // GameLanguage
    const GameKeyConfigSetting* keys = nullptr;
    bool padConnected = false;
  };

  // Writes what changed; true when the statistics should be stored.
  bool report(vx::LocalStoreClient& store, const Input& input);

  // The statistic of a language set that the language writes to: "{name}_jp",
  // "_en", "_tw" or "_cn" for languages 0..3 (English for any other).
  static std::string languageStatName(std::string_view name, int32_t language);

 private:
  using Bindings = GameKeyConfigSetting::Bindings;

  void writeLanguageSet(vx::LocalStoreClient& store, std::string_view name, int32_t language, int32_t value);

  bool hasPrevious_ = false;
  bool reported_ = false;  // the last report was complete
  Bindings pad_{};
  Bindings keyboard_{};
  bool padConnected_ = false;
};
