/*
 * Turns the live party into what a run's result keeps. SetRunParty computes the player's plain
 * figures at once, but stores the snapshots as callbacks that read the actors only when they are
 * invoked. CaptureSnapshot does that reading: it copies status, sums the equipment factors and
 * clones each worn item, so a finished snapshot owns its items and no longer depends on the
 * actors.
 */
#include "game/dungeon/runparty.h"

#include <memory>

#include "game/actor/actor.h"
#include "game/actor/experience.h"
#include "game/item/equipimpl.h"
#include "game/item/inventory.h"
#include "game/item/item.h"
#include "game/item/itemfactory.h"
#include "game/item/sukimaimpl.h"
#include "game/state/rankingtable.h"
#include "vx/system/logging.h"

namespace {

// Buy prices of the bag: a gap bag counts a quarter of each content's price.
uint32_t RunPartyBelongingsPrice(const CActor& player) {
  if (player.inventory_ == nullptr) return 0;
  uint32_t sum = 0;
  for (const IItemImpl* item : player.inventory_->Items()) {
    if (item == nullptr) continue;
    // For a gap bag only the contents count; the bag's own price is left out.
    if (item->IsCategory(eItemCategory::Sukima)) {
      if (const CSukimaImpl* bag = AsSukima(item)) {
        for (const IItemImpl* content : bag->Contents()) {
          // Each content is quartered and rounded down by itself: two items priced 30 add 7 + 7 =
          // 14, not 60 / 4 = 15.
          if (content != nullptr) sum += static_cast<uint32_t>(content->GetBuyPrice() / 4);
        }
      }
    } else {
      sum += static_cast<uint32_t>(item->GetBuyPrice());
    }
  }
  return sum;
}

// A copy of a worn item for a snapshot, identified; null (logged) when the
// item's kind cannot be made or refuses the copy.
std::unique_ptr<IItemImpl> RunPartyCopyWornItem(const IItemImpl& worn, int actorType, int slot) {
  // The unique_ptr owns the copy throughout, so a failed Init or CopyFrom frees the half-made item
  // on the way to the warning.
  std::unique_ptr<IItemImpl> copy = CreateItemImpl(worn.category_, worn.type_);
  if (copy && copy->Init(worn.category_, worn.type_) && copy->CopyFrom(worn)) {
    // Only the copy's flag: the run's identification tables stay as they are.
    copy->flags_ &= static_cast<uint16_t>(~(ItemStateFlags::Unidentified | ItemStateFlags::Forgotten));
    copy->Refresh();
    return copy;
  }
  VX_LOG_WARNING << "Run result: the item " << int{worn.category_} << "/" << worn.type_ << " worn in slot " << slot
                 << " by actor type " << actorType << " cannot be copied; the snapshot's slot stays empty";
  return nullptr;
}

// Drops the fraction and turns negative sums into 0: 12.9 gives 12, -3.5 gives 0.
int32_t RunPartyNonNegativeTotal(float sum) { return sum > 0.0f ? static_cast<int32_t>(sum) : 0; }

}  // namespace

void CaptureSnapshot(CharacterSnapshot& snapshot, const CActor& actor) {
  snapshot.Reset();
  snapshot.level = actor.level_;
  snapshot.experience = actor.exp_;
  // The threshold is looked up for the level after the present one: at level 4 it is
  // ExpForLevel(5).
  snapshot.nextLevelExperience = static_cast<int64_t>(ExpForLevel(static_cast<uint32_t>(actor.level_) + 1));
  snapshot.hp = actor.hp_;
  snapshot.maxHp = actor.maxHp_;
  snapshot.satiety = actor.satiety_;
  snapshot.maxSatiety = actor.maxSatiety_;
  snapshot.power = actor.power_;
  snapshot.maxPower = actor.maxPower_;
  float attack = 0.0f;
  float defense = 0.0f;
  for (int slot = 0; slot < CharacterSnapshot::kSlots; ++slot) {
    const IItemImpl* worn = actor.equipment_[static_cast<size_t>(slot)];
    if (worn == nullptr) continue;
    // Worn items that are not equipment add nothing to the totals but are still copied below. The
    // factors come from the live item, so the totals stay right even when its copy fails.
    if (const CEquipImpl* equip = AsEquipment(worn)) {
      attack += equip->GetAttackFactor();
      defense += equip->GetDefenseFactor();
    }
    snapshot.items[static_cast<size_t>(slot)] = RunPartyCopyWornItem(*worn, actor.actorType_, slot);
  }
  // The conversion to whole numbers comes after the summing, so fractions of several items add up:
  // 1.5 + 1.5 gives 3.
  snapshot.attackTotal = RunPartyNonNegativeTotal(attack);
  snapshot.defenseTotal = RunPartyNonNegativeTotal(defense);
  // Only partners carry tactics; for others the field keeps the value Reset gave it.
  if (actor.category_ == eActorCategory::Friend) snapshot.behaviourOrder = actor.partnerTactics_;
  snapshot.actorType = static_cast<int16_t>(actor.actorType_);
}

void SetRunParty(RunSources& sources, const CActor* player, std::span<CActor* const> partners) {
  sources.player.reset();
  sources.capturePlayer = nullptr;
  if (player != nullptr) {
    // These figures are fixed now, whereas the capture below reads the player's state at the time
    // it is called.
    sources.player = RunPlayerFigures{.maxBarrage = player->GetMaxBarrage(),
                                      .belongingsPrice = RunPartyBelongingsPrice(*player)};
    sources.capturePlayer = [player](CharacterSnapshot& s) { CaptureSnapshot(s, *player); };
  }
  sources.capturePartners.clear();
  for (const CActor* partner : partners) {
    if (partner == nullptr) {
      // An empty function holds the place of a missing partner, so later partners keep their slot
      // index. It must be tested before it is called.
      sources.capturePartners.emplace_back();
    } else {
      sources.capturePartners.emplace_back([partner](CharacterSnapshot& s) { CaptureSnapshot(s, *partner); });
    }
  }
}
