#pragma once
// The item categories, in the order every item table, record and script
// enumeration counts them. Plain ids: the item rules, the stored data and the
// tables read from scripts all name categories by them.
#include <cstdint>

enum class eItemCategory : uint8_t {
  Weapon = 0, Shield, Amulet, Food, Drug, Card, Tag, Sukima, Orb, Other, Material, Trap, Power, Newspaper, Stair, MaxItem
};
