#pragma once
// Containers that exist, empty, from start-up and are filled at run time by
// their owners: the key-configuration setting's name maps, the item
// database's caption tables, and the item-name completion dictionary. Each is
// built on first use (before any reader can run) and destroyed at exit; the
// owners guard them if they need to, on the main thread.
#include <array>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "vx/text/wstring.h"

namespace Orrin::Tables {

// Name-to-index maps of the key-configuration setting; each is filled once,
// while it is still empty, on the setting's first construction.
struct KeyConfigNameMaps {
  using Map = std::unordered_map<std::string, int>;
  Map deviceKinds;  // "GamePad", "Keybord"
  Map actions;      // action names, index = action
  Map padButtons;   // pad button names
  Map keys;         // key names of the input system

  static constexpr size_t kInitialBuckets = 8;
  KeyConfigNameMaps() {
    for (Map* map : {&deviceKinds, &actions, &padButtons, &keys}) {
      map->max_load_factor(1.0f);
      map->rehash(kInitialBuckets);
    }
  }
};
inline KeyConfigNameMaps& keyConfigNameMaps() {
  static KeyConfigNameMaps maps;
  return maps;
}

// One text record of an item type from the "CaptionDesc" data table.
struct ItemCaptionText {
  vx::WString name, reading, caption, abbreviation;
};
inline constexpr int kItemCategoryCount = 15;
// Per item category 0..14: per item type, its text records.
using ItemCaptionTables = std::array<std::vector<std::vector<ItemCaptionText>>, kItemCategoryCount>;
inline ItemCaptionTables& itemCaptionTables() {
  static ItemCaptionTables tables;
  return tables;
}

// Pairs from the items' "auto_complete" data, searched by the item-name input.
using ItemNameCompletions = std::vector<std::pair<vx::WString, vx::WString>>;
inline ItemNameCompletions& itemNameCompletions() {
  static ItemNameCompletions completions;
  return completions;
}

// What the status screen's key-to-text lookup returns for a key it lacks.
inline const vx::WString& emptyStatusText() {
  static const vx::WString empty;
  return empty;
}

}  // namespace Orrin::Tables
