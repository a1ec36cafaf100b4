#pragma once
// A stand-in for equipment in item tests: an item with fixed abilities and
// resonance entries of its own and a Combine that takes an orb item's orb
// into its orb slots (or refuses, when told to). It counts how often its
// ability and resonance lists are searched, so a test can see a lookup that
// never looked.
#include <memory>
#include <optional>
#include <vector>

#include "game/item/item.h"
#include "game/item/orbdata.h"

namespace orrin::test {

class OrbHolderItem : public IItemImpl {
 public:
  // Fixed abilities: the first of the type, disabled or not (the lookups
  // skip a disabled one themselves).
  OrbData* FindAbility(int orbType) const override { return First(abilities, orbType, std::nullopt, false); }
  OrbData* FindAbilityWithTarget(int orbType, int target) const override {
    return First(abilities, orbType, target, false);
  }
  // Resonance entries: the first enabled one of the type.
  OrbData* FindResonance(int orbType) const override { return First(resonance, orbType, std::nullopt, true); }
  OrbData* FindResonanceWithTarget(int orbType, int target) const override {
    return First(resonance, orbType, target, true);
  }
  bool Combine(IItemImpl* other) override {
    ++combines;
    const OrbData* orb = other ? other->GetOrbData() : nullptr;
    if (!accepts || orb == nullptr) return false;
    AppendOrb(CloneOrbData(orb));
    return true;
  }

  std::vector<std::unique_ptr<OrbData>> abilities;
  std::vector<std::unique_ptr<OrbData>> resonance;
  bool accepts = true;
  int combines = 0;
  mutable int searches = 0;  // ability and resonance searches

 private:
  OrbData* First(const std::vector<std::unique_ptr<OrbData>>& list, int orbType, std::optional<int> target,
                 bool enabledOnly) const {
    ++searches;
    for (const auto& orb : list) {
      if (orb->GetType() != orbType || (target && orb->GetTarget() != *target)) continue;
      if (enabledOnly && !orb->IsEnabled()) continue;
      return orb.get();
    }
    return nullptr;
  }
};

}  // namespace orrin::test
