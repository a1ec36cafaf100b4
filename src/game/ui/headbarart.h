#pragma once
// Where the configuration screen's head bar finds its tab icons: rectangles
// on the cross menu's sheet (entry 9 of the menu texture group, drawn by
// tools/menuartbuild.cpp from this table), one per tab, with each tab's
// caption text key. Both the game and the art tool read it.
#include <array>

#include "game/art/spriteframe.h"

namespace headbarart {

inline constexpr int kTabCount = 8;
// The menu texture group's entry that holds the icons.
inline constexpr int kIconTexture = 9;

struct Tab {
  Orrin::UI::UvRect icon;
  const char* caption;  // text key
};

inline constexpr std::array<Tab, kTabCount> kTabs{{
    {{308, 891, 372, 955}, "ConfigurationRoot_44"},  // the message backlog
    {{451, 489, 502, 536}, "ConfigurationRoot_VendalMap"},
    {{150, 680, 214, 744}, "ConfigurationRoot_68"},
    {{414, 701, 478, 765}, "ConfigurationRoot_56"},
    {{99, 902, 195, 966}, "ConfigurationRoot_KeyConfig"},
    {{282, 701, 346, 765}, "ConfigurationRoot_CharacterChange"},
    {{348, 701, 412, 765}, "ConfigurationRoot_143"},
    {{1, 902, 97, 966}, "ConfigurationRoot_149"},
}};

}  // namespace headbarart
