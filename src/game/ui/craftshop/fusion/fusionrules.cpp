/*
 * Works out which items can be fused, what a fusion costs and which orbs and abilities the result
 * keeps. MakeFusionChoices clones the abilities and orbs of both items into lists the player can
 * mark, and ApplyFusionChoices writes the marked ones onto an item. The choices own their clones,
 * so the same lists serve repeated previews and the final fusion.
 */
#include "game/ui/craftshop/fusion/fusionrules.h"

#include <algorithm>

#include "game/item/equipimpl.h"
#include "game/item/item.h"
#include "game/item/orbdata.h"

namespace Orrin::UI {

namespace {

std::shared_ptr<FusionChoice> FusionChoiceOf(const OrbData* orb, bool ability) {
  auto choice = std::make_shared<FusionChoice>();
  choice->orb = CloneOrbData(orb);
  // The compare entry borrows the clone owned by the same choice, so the clone must not be
  // replaced without setting this pointer again.
  choice->compare.orb = choice->orb.get();
  choice->compare.ability = ability;
  return choice;
}

}  // namespace

FusionSet GatherFusionCandidates(const std::vector<IItemImpl*>& party, StorageItemManager* storage,
                                 const FusionItem* base, uint32_t mask) {
  return GatherCraftCandidates(party, storage, base, mask, [](IItemImpl& item, const FusionItem* chosen) {
    const auto* equipment = item.IsEquipment() ? dynamic_cast<const CEquipImpl*>(&item) : nullptr;
    // With a base chosen, equipment of any level passes.
    return equipment != nullptr && ((chosen != nullptr && chosen->item != nullptr) ||
                                    static_cast<uint32_t>(equipment->level_) >= equipment->GetMaxLevel());
  });
}

int32_t FusionPrice(const CEquipImpl& base, const CEquipImpl& material, int abilitiesKept) {
  const uint32_t level = std::max(static_cast<uint32_t>(base.level_), static_cast<uint32_t>(material.level_));
  if (level >= kFusionTopLevel) return kFusionTopLevelPrice;
  // Widened to 64 bits so that a huge reincarnation count cannot wrap before the cap. With counts
  // 1 and 3 and four abilities kept, the price is 10 x 53 + 5 x 16 = 610.
  const uint64_t lives =
      std::max(static_cast<uint32_t>(base.reincarnations_), static_cast<uint32_t>(material.reincarnations_));
  const uint64_t kept = static_cast<uint32_t>(std::max(abilitiesKept, 0));
  const uint64_t price = 10 * (lives + 50) + 5 * kept * kept;
  return static_cast<int32_t>(std::min<uint64_t>(price, kFusionPriceCap));
}

void MakeFusionChoices(const IItemImpl& base, const IItemImpl& material, FusionChoices& abilities,
                       FusionChoices& orbs) {
  abilities.clear();
  orbs.clear();
  for (const IItemImpl* item : {&base, &material}) {
    for (int i = 0; i < item->GetNumAbilities(); ++i) {
      if (const OrbData* ability = item->GetAbilityAt(i)) abilities.push_back(FusionChoiceOf(ability, true));
    }
    for (const auto& orb : item->GetOrbs()) {
      if (orb != nullptr) orbs.push_back(FusionChoiceOf(orb.get(), false));
    }
  }
}

void ApplyFusionChoices(CEquipImpl& item, const FusionChoices& abilities, const FusionChoices& orbs,
                        const std::function<void(const OrbData&)>& discard) {
  // Clearing first makes the call repeatable on one item. Discard sees only unkept orbs, never
  // abilities.
  item.RemoveAllOrbs();
  item.RemoveAllAbilities();
  for (const auto& choice : orbs) {
    if (choice->orb == nullptr) continue;
    if (choice->keep) {
      item.AddOrb(choice->orb.get());
    } else if (discard) {
      discard(*choice->orb);
    }
  }
  for (const auto& choice : abilities) {
    if (choice->keep && choice->orb != nullptr) item.TryAddAbility(choice->orb.get());
  }
}

}  // namespace Orrin::UI
