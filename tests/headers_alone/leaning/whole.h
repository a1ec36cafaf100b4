/*
 * Lists the item kinds by value and their names in a heap array of the same order.
 */
#pragma once
// Includes what it uses.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "item.h"

inline std::vector<ItemKind> Kinds() { return {ItemKind::Weapon, ItemKind::Shield}; }
inline std::unique_ptr<std::array<std::string, 2>> KindNames() {
  return std::make_unique<std::array<std::string, 2>>(std::array<std::string, 2>{"Weapon", "Shield"});
}
