#include "game/ui/craftshop/fusion/fusionrules.h"

#include <algorithm>

#include "game/item/equipimpl.h"
#include "game/item/item.h"
#include "game/item/orbdata.h"
#include "game/item/storageitemmanager.h"
#include "game/item/sukimaimpl.h"

namespace Orrin::UI {

namespace {

// Containers whose contents may be taken out.
constexpr uint32_t kFusionRetrieveFlag = 4;

bool FusionInMask(const IItemImpl& item, uint32_t mask) {
  return (mask & (1u << (static_cast<uint32_t>(static_cast<int32_t>(item.category_)) & 31u))) != 0;
}

std::shared_ptr<FusionChoice> FusionChoiceOf(const OrbData* orb, bool ability) {
  auto choice = std::make_shared<FusionChoice>();
  choice->orb = CloneOrbData(orb);
  choice->compare.orb = choice->orb.get();
  choice->compare.ability = ability;
  return choice;
}

}  // namespace

void AddFusionCandidate(IItemImpl* item, const FusionItem* base, uint32_t mask, int32_t stackIndex, FusionSet& out) {
  if (item == nullptr || CombineSkipsItem(*item)) return;
  if (FusionInMask(*item, mask) && item->IsEquipment()) {
    const auto* equipment = dynamic_cast<const CEquipImpl*>(item);
    const bool chosen = base != nullptr && base->item != nullptr;
    if (equipment != nullptr && (chosen || static_cast<uint32_t>(equipment->level_) >= equipment->GetMaxLevel())) {
      out.push_back({stackIndex, item});
    }
  }
  const CSukimaImpl* bag = AsSukima(item);
  if (bag == nullptr || item->HasFlags(ItemStateFlags::Cursed | ItemStateFlags::Frozen) ||
      !SukimaTypeHasFlags(item->type_, kFusionRetrieveFlag)) {
    return;
  }
  for (IItemImpl* content : bag->Contents()) AddFusionCandidate(content, base, mask, stackIndex, out);
}

FusionSet GatherFusionCandidates(const std::vector<IItemImpl*>& party, StorageItemManager* storage,
                                 const FusionItem* base, uint32_t mask) {
  FusionSet out;
  if (storage == nullptr) {
    for (IItemImpl* item : party) AddFusionCandidate(item, base, mask, 0, out);
    return out;
  }
  std::vector<StorageEntry*> stacks;
  storage->CollectEntries(stacks, mask);
  FusionSet unit;
  for (const StorageEntry* stack : stacks) {
    unit.clear();
    AddFusionCandidate(stack->item, base, mask, 0, unit);
    for (uint32_t n = 0; n < stack->count; ++n) {
      for (const FusionItem& entry : unit) out.push_back({static_cast<int32_t>(n), entry.item});
    }
  }
  return out;
}

int32_t FusionPrice(const CEquipImpl& base, const CEquipImpl& material, int abilitiesKept) {
  const uint32_t level = std::max(static_cast<uint32_t>(base.level_), static_cast<uint32_t>(material.level_));
  if (level >= kFusionTopLevel) return kFusionTopLevelPrice;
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
