#pragma once
// CreateItemImpl: the one place that turns an item identity into an object of
// its class, by a fixed table of (category, type) to class. The object comes
// back uninitialised; the caller runs IItemImpl::Init at once.
//
// Each class is built with its family; until then its rows make no object and
// the callers fall back to an (Other, 0) item, as for any identity the table
// refuses. Also the designated cards: the two card types each playable
// character brings, and their resolution. Main thread only.
#include <array>
#include <cstdint>
#include <memory>

class IItemImpl;

// The class name of (category, type); null where the table makes nothing
// (Newspaper, categories above 14, types outside the listed ranges).
const char* ItemClassName(int category, int type);
// A new object of that class, or null (no row, or a kind with no class of its own).
std::unique_ptr<IItemImpl> CreateItemImpl(int category, int type);
// CreateItemImpl and Init, falling back to a plain (Other, 0) item when either
// fails; null only when the fallback fails too.
std::unique_ptr<IItemImpl> CreateInitializedItem(int category, int type);

struct DesignatedCards {
  int32_t actorType;
  int16_t first;
  int16_t second;
};
inline constexpr int kDesignatedCardRows = 19;
const std::array<DesignatedCards, kDesignatedCardRows>& DesignatedCardTable();

// Card types 22 and 23 stand for the player character's first and second
// designated card; every other type, or a character without a row, stays.
int ResolvePlayerDesignatedCard(int cardType);
// A copy card (types 59 and 60) becomes, half of the time, the matching card
// of another character the player has obtained; the new card takes the old
// one's place and the old one is deleted. Returns the item that stays.
IItemImpl* ResolveCopyDesignatedCard(IItemImpl* item);
