#pragma once
// Containers that exist, empty, from start-up and are filled at run time by
// their owners: the key-configuration setting's name maps and the item
// database's caption tables. Each is built on first use (before any reader
// can run) and destroyed at exit; the owners guard them if they need to, on
// the main thread.
#include <array>
#include <string>
#include <unordered_map>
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

// One text record of an item type from the "CaptionDesc" data table (UTF-8,
// as the text pool's texts); the reading is kept for Japanese only.
struct ItemCaptionText {
  std::string name, yomi, caption, abbreviation;
};
inline constexpr int kItemCategoryCount = 15;
// Per item category 0..14: per item type, its text records.
using ItemCaptionTables = std::array<std::vector<std::vector<ItemCaptionText>>, kItemCategoryCount>;
inline ItemCaptionTables& itemCaptionTables() {
  static ItemCaptionTables tables;
  return tables;
}

// What the status screen's key-to-text lookup returns for a key it lacks.
inline const vx::WString& emptyStatusText() {
  static const vx::WString empty;
  return empty;
}

}  // namespace Orrin::Tables
