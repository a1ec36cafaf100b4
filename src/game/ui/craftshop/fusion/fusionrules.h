#pragma once
// The rules of equipment fusion that the fusion screen applies: which units
// may be a base (equipment at its maximum level) or, once a base is chosen,
// its material (equipment of the base's category at any level); the price;
// and the orbs and abilities a fused item keeps. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "game/ui/craftshop/combine/combinecandidates.h"
#include "game/ui/craftshop/obbertfusionorbpanes.h"

class CEquipImpl;
class IItemImpl;
class OrbData;
class StorageItemManager;

namespace Orrin::UI {

// A listed unit of the fusion screen: an item and its storage stack index,
// as the combining screen lists them.
using FusionItem = CombineItem;
using FusionSet = CombineSet;

// Gathering masks: weapons, shields and amulets while no base is chosen.
inline constexpr uint32_t kFusionBaseMask = 7;
// Tab-enable mask while no base is chosen: tabs 0 to 3.
inline constexpr uint32_t kFusionBaseTabs = 15;
// The price's cap, and the flat price of fusing at level 999 or above.
inline constexpr int32_t kFusionPriceCap = 99999;
inline constexpr int32_t kFusionTopLevelPrice = 10000;
inline constexpr uint32_t kFusionTopLevel = 999;

// Fusion's candidates (GatherCraftCandidates): equipment of the mask's
// categories once a base is chosen, and before that only equipment at its
// maximum level.
FusionSet GatherFusionCandidates(const std::vector<IItemImpl*>& party, StorageItemManager* storage,
                                 const FusionItem* base, uint32_t mask);
// The price: 10000 when either item is at level 999 or above, else
// 10 x (the larger reincarnation count + 50) + 5 x abilities kept squared,
// at most 99999.
int32_t FusionPrice(const CEquipImpl& base, const CEquipImpl& material, int abilitiesKept);

// One ability or orb the player may keep: a clone of it, the keep mark, and
// the line the orb rows draw.
struct FusionChoice {
  std::unique_ptr<OrbData> orb;
  bool keep = false;
  OrbCompareEntry compare;
};
using FusionChoices = std::vector<std::shared_ptr<FusionChoice>>;

// The base's then the material's abilities, and their orbs, none kept.
void MakeFusionChoices(const IItemImpl& base, const IItemImpl& material, FusionChoices& abilities,
                       FusionChoices& orbs);
// Gives the item exactly the kept orbs and abilities (what the item refuses is
// lost); each orb not kept is handed to `discard` when one is given.
void ApplyFusionChoices(CEquipImpl& item, const FusionChoices& abilities, const FusionChoices& orbs,
                        const std::function<void(const OrbData&)>& discard);

}  // namespace Orrin::UI
