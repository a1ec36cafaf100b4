#pragma once
// An actor wearing a weapon, a shield and an amulet that hold the same orbs,
// fixed abilities and resonance entries, over an item database of 137 plain
// descriptions: what the orb lookups and the status recalculation are
// measured against.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/actor/actor.h"
#include "game/item/item.h"
#include "game/item/orbdata.h"
#include "unit/support/item_database_chunks.h"
#include "unit/support/orb_holder_item.h"
#include "setup_check.h"

namespace orrin::bench {

// An orb of the type; with a target, SetTarget is called with it.
struct WornOrb {
  eOrbType type;
  std::optional<int32_t> target = std::nullopt;
};

struct WornOrbLists {
  std::vector<WornOrb> orbs;
  std::vector<WornOrb> abilities;
  std::vector<WornOrb> resonance;
};

class WornOrbActor {
 public:
  explicit WornOrbActor(const WornOrbLists& lists) {
    std::vector<std::string> chunks = orrin::test::EmptyItemDescChunks();
    chunks[8] += "for i = 1, 137 do Desc[i] = { flags = 7 } end\n";
    if (!setup.Require(database_.load(chunks), "the item database did not load")) return;
    const eItemCategory categories[] = {eItemCategory::Weapon, eItemCategory::Shield, eItemCategory::Amulet};
    for (size_t slot = 0; slot < items_.size(); ++slot) {
      auto& item = items_[slot];
      item = std::make_unique<orrin::test::OrbHolderItem>();
      if (!setup.Require(item->Init(static_cast<int>(categories[slot]), 0), "a worn item did not start")) return;
      for (const WornOrb& o : lists.orbs) item->AppendOrb(Make(o));
      for (const WornOrb& o : lists.abilities) item->abilities.push_back(Make(o));
      for (const WornOrb& o : lists.resonance) item->resonance.push_back(Make(o));
      actor.equipment_[slot] = item.get();
    }
  }

  CActor actor;
  SetupCheck setup;  // the benchmark asks setup.Failed(state) first

 private:
  static std::unique_ptr<OrbData> Make(const WornOrb& o) {
    auto orb = CreateOrbData(static_cast<int32_t>(o.type));
    if (o.target) orb->SetTarget(*o.target);
    return orb;
  }

  orrin::test::LoadedItemDatabase database_;
  std::array<std::unique_ptr<orrin::test::OrbHolderItem>, EquipSlotCount> items_;
};

}  // namespace orrin::bench
