#pragma once
// Includes what it uses.
#include <vector>

#include "item.h"

inline std::vector<ItemKind> Kinds() { return {ItemKind::Weapon, ItemKind::Shield}; }
