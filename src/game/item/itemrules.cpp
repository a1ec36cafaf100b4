/*
 * Bars an item if the black list names it, whatever the route, or if it is one of two cards the
 * current route rules out; the stock filter gets this test as a callback.
 */
#include "game/item/itemrules.h"

#include "game/dictionaries/dictionarydesc.h"
#include "game/dictionaries/routedesc.h"
#include "game/item/item.h"
#include "game/item/itemfactory.h"
#include "game/item/itemservices.h"

DungeonDescSet::ItemRules DungeonItemRules() {
  return {[](int32_t category, int32_t type) { return IsItemBlacklisted(category, type); },
          [](uint16_t cardType) { return static_cast<uint16_t>(ResolvePlayerDesignatedCard(cardType)); }};
}

bool IsItemBlacklisted(int category, int type) {
  for (const DictionaryDesc::BlackListEntry& entry : DictionaryDesc::GetInstance().GetItemBlackList()) {
    // A listed type of -1 covers its whole category, so (5, -1) bars every card.
    if (entry.category == category && (entry.type == type || entry.type == -1)) return true;
  }
  constexpr int kCard = static_cast<int>(eItemCategory::Card);
  constexpr int kSoloBarredCard = 21;
  constexpr int kSkinDiveBarredCard = 24;
  const auto& routeOf = ItemServices::getInstance().currentRoute;
  const RouteDesc* route = routeOf ? routeOf() : nullptr;
  // With no hook or no route, only the black list counts.
  if (!route || category != kCard) return false;
  return (type == kSoloBarredCard && route->solo) || (type == kSkinDiveBarredCard && route->skinDive);
}
