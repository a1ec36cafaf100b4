#pragma once
// The prizes of a cleared route and the level trophy.
//
// When a floor ends with its route cleared, the route's prize lists become
// the pending prizes (CollectClearPrizes); the relay record holds them until
// the next floor is entered, where each becomes an item of the floor's item
// manager, is announced in the message log and put into the storage
// (GiveClearPrizes). The pending list lives in memory only. Main thread only.
#include <cstdint>
#include <functional>
#include <vector>

#include "game/dictionaries/routedesc.h"

class CDungeonItemManager;
class GameVarStore;
class IItemImpl;
class MessageLog;
class PlayRecord;

// Prizes of category Other with this type are counted and announced together.
inline constexpr int16_t kCountedPrizeType = 20;

// How a prize entry gives its items.
enum class ePrizeHowToGet : int32_t { Draw = 0, All = 1 };

// The route's `after_the_first` lists once its clear flag is set (a negative
// flag never is), `first_time` otherwise: the pending prizes are emptied and
// filled from the chosen lists.
void CollectClearPrizes(std::vector<PrizeItem>& pending, const RouteDesc& route, const GameVarStore& vars);

// Appends the prizes of the entries in order: a drawing entry draws `count`
// items, each uniformly from its list with the game's random generator (the
// same item may come again; an entry with no items draws nothing); an entry
// giving all appends its list; any other entry gives nothing.
void BuildPrizeList(std::vector<PrizeItem>& pending, const std::vector<RoutePrize>& entries);

struct PrizeHandOut {
  CDungeonItemManager* items = nullptr;  // makes the prize items; required
  MessageLog* log = nullptr;             // where the lines go; none: no lines
  // Puts a new item into the current storage. Empty while the game has no
  // storage: the items are then deleted again (logged once per hand-out).
  std::function<void(IItemImpl* item)> store;
};

// Hands the pending prizes out in order and empties the list; nothing (no
// line either) while it is empty. Each prize's value by its kind: weapons and
// shields take it as added levels, tags its low byte as added uses (10 at
// most), gap bags its low byte as their capacity, coins (Other 1 and 2) as
// their amount (held within 0 and the coins' maximum). Prizes of Other type
// kCountedPrizeType get no line of their own but one closing line with their
// number. A prize whose item cannot be made is skipped (logged). Returns the
// number of items made.
int GiveClearPrizes(std::vector<PrizeItem>& pending, const PrizeHandOut& out);

// Characters whose recorded best level exceeds this count for the level trophy.
inline constexpr int32_t kStrongestLevel = 98;
inline constexpr int kStrongestCharacterCount = 10;

// Counts the character play records and the partner records whose best level
// is above kStrongestLevel (a character with both records counts twice); at
// kStrongestCharacterCount or more, unlocks TheStrongest through `unlock`.
// Returns whether it unlocked. Called whenever a recorded best level rises.
bool CheckStrongestTrophy(PlayRecord& record, const std::function<void(int trophy)>& unlock);
