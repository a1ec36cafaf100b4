// The player's dictionary of obtained items: an item counts once it is the
// player's (in the player's bag, in a container there, in storage).
#include <algorithm>

#include "game/actor/actor.h"
#include "game/dictionaries/routedesc.h"
#include "game/item/equipimpl.h"
#include "game/item/item.h"
#include "game/item/itemcontainer.h"
#include "game/item/itemservices.h"
#include "game/state/gamedata.h"

namespace {

// Bags never hold themselves; the walk up still stops somewhere.
constexpr int kMaxBagDepth = 64;

bool InPlayersBag(const IItemImpl& item) {
  return item.location_ == eItemLocation::Inventory && item.holder_ != nullptr &&
         static_cast<const CActor*>(item.holder_)->category_ == eActorCategory::Player;
}

bool CountsAsObtained(const IItemImpl& item) {
  switch (item.location_) {
    case eItemLocation::Inventory: return InPlayersBag(item);
    case eItemLocation::Container: {
      // The chain of bags up to the outermost one, which must be the player's.
      const IItemImpl* outer = &item;
      for (int depth = 0; outer->location_ == eItemLocation::Container && outer->holder_ && depth <= kMaxBagDepth;
           ++depth) {
        outer = static_cast<const IItemImpl*>(outer->holder_);
      }
      return outer != &item && InPlayersBag(*outer);
    }
    case eItemLocation::Storage:
    case eItemLocation::StoredContainer: return true;
    default: return false;
  }
}

}  // namespace

void IItemImpl::RegisterInDictionary() {
  const ItemServices& services = ItemServices::getInstance();
  GameData* game = services.gameData;
  if (game == nullptr || !CountsAsObtained(*this)) return;
  const RouteDesc* route = services.currentRoute ? services.currentRoute() : nullptr;
  if (route && route->invalidItemObtaining) return;
  game->SetItemFlag(category_, type_);
  if (const auto* equipment = dynamic_cast<const CEquipImpl*>(this); equipment && IsEquipment()) {
    if (EquipmentProgress* record = game->GetItemRecord(category_, type_)) {
      record->RaiseBestRank(equipment->rank_);
      record->RaiseBestLevel(equipment->rank_, static_cast<uint32_t>(std::max(equipment->level_, 0)));
    }
  }
  if (IItemContainer* container = AsItemContainer(this)) {
    for (int i = 0; i < container->GetCount(); ++i) {
      if (IItemImpl* content = container->GetAt(i)) content->RegisterInDictionary();
    }
  }
}
