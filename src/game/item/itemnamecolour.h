#pragma once
// The colour of an item's name by its state, the first that applies: frozen,
// unidentified, cursed, renamed; none (white) otherwise. The item lists tint
// the name with it (game/menu/menudraw.cpp) and the message log's colour tag
// spells it (GetLogName, game/item/itemnames.cpp), so both read this one
// table. The cursed red also marks an equipment level at its maximum.
#include <cstdint>

class IItemImpl;

struct ItemNameColour {
  uint8_t r, g, b;
};

inline constexpr ItemNameColour kFrozenNameColour{63, 164, 247};
inline constexpr ItemNameColour kUnidentifiedNameColour{255, 239, 148};
inline constexpr ItemNameColour kCursedNameColour{245, 142, 141};
inline constexpr ItemNameColour kRenamedNameColour{163, 245, 134};

// The item's name colour; null when the name is plain white.
const ItemNameColour* GetItemNameColour(const IItemImpl& item);

// The same colours as 0xAARRGGBB, in the crafting shop's order: unidentified,
// cursed, frozen, renamed, white otherwise. So a frozen item not yet
// identified is yellow in the shop and blue in the lists.
uint32_t GetItemNameColor(const IItemImpl& item);

inline constexpr uint32_t ItemNameArgb(const ItemNameColour& c) {
  return 0xFF000000u | (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | uint32_t{c.b};
}
