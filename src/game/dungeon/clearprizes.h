#pragma once
// The hand-out of a cleared route's prizes: the relay record holds them from
// the route's clear until the next floor is entered, where each becomes an
// item of the floor's item manager, is announced in the message log and put
// into the storage. Main thread only.
#include <cstdint>
#include <functional>
#include <vector>

#include "game/dictionaries/routedesc.h"

class CDungeonItemManager;
class IItemImpl;
class MessageLog;

// Prizes of category Other with this type are counted and announced together.
inline constexpr int16_t kCountedPrizeType = 20;

struct PrizeHandOut {
  CDungeonItemManager* items = nullptr;  // makes the prize items; required
  MessageLog* log = nullptr;             // where the lines go; none: no lines
  // Puts a new item into the current storage. Empty while the game has no
  // storage: the items are then deleted again (logged once per hand-out).
  std::function<void(IItemImpl* item)> store;
};

// Hands the pending prizes out in order and empties the list; nothing (no
// line either) while it is empty. Weapons and shields take the prize's value
// as added levels; a prize whose item cannot be made is skipped (logged). Returns the
// number of items made.
int GiveClearPrizes(std::vector<PrizeItem>& pending, const PrizeHandOut& out);
