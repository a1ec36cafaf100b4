/*
 * Plays a fire in two layers: BurnCarriedItems asks the worn orbs, and BurnCarriedBag walks the
 * items when none of them guards the bag. The walk settles each hit as it meets it, but spent tags
 * are deleted only after it ends. Orb breaking and thawing follow even when the walk was skipped.
 */
#include "game/item/bagfire.h"

#include <string>
#include <vector>

#include "game/actor/actor.h"
#include "game/battle/battlerandom.h"
#include "game/dungeon/messagelog.h"
#include "game/item/equippedorbs.h"
#include "game/item/inventory.h"
#include "game/item/itemservices.h"
#include "game/item/orbdata.h"
#include "game/item/tagkinds.h"
#include "game/state/textformat.h"

namespace {

constexpr char kBakedKey[] = "const_g_pszFoodMessage_3";
constexpr char kTagsBurntKey[] = "const_g_pszIncinerationTrapMessage_0";
constexpr char kThawedKey[] = "const_g_pszItemFlagMessage_5";
// A burning tag loses this many uses at most.
constexpr int kMaxBurntUses = 5;

// A sure chance takes no draw.
bool CatchesFire(int percent) { return percent >= 100 || GameBattleRandom().Roll(percent); }

}  // namespace

void BurnCarriedBag(CInventory& bag, const CarriedFire& fire) {
  MessageLog& log = MessageLog::getInstance();
  // The walk has its own copy of the list, so baking through the bag cannot upset the iteration.
  const std::vector<IItemImpl*> items = bag.Items();
  CTagImpl* guard = CItemguardTag::FindItemGuard(items);
  std::vector<IItemImpl*> burntUp;
  bool tagsBurnt = false;
  for (IItemImpl* item : items) {
    if (item == nullptr || (fire.sparesBlessed && item->HasFlags(ItemStateFlags::Blessed))) continue;
    CTagImpl* tag = fire.tagPercent > 0 ? AsTag(item) : nullptr;
    // With a tag chance of 0 a tag arrives here as null and is judged like any other item.
    if (tag == nullptr && !item->IsBakeable()) continue;
    if (!CatchesFire(tag != nullptr ? fire.tagPercent : fire.bakePercent)) continue;
    // The roll comes first, so a guard is spent only on a hit that would land. The guard is looked
    // up once, so with one present nothing has burnt before the break.
    if (guard != nullptr) {
      CItemguardTag::SpendItemGuard(guard);
      break;
    }
    if (tag != nullptr) {
      tagsBurnt = true;
      // A draw of 0 costs the tag nothing, yet the incineration line still appears.
      if (tag->ConsumeUses(GameBattleRandom().Range(0, kMaxBurntUses)) == 0) burntUp.push_back(tag);
      continue;
    }
    // The name from before baking.
    const std::string text = FormatConstText(kBakedKey, {item->GetLogName()});
    if (bag.BakeItem(item)) log.AddMessage(text);
  }
  if (!tagsBurnt) return;
  log.AddMessage(FormatConstText(kTagsBurntKey, {}));
  const auto& deleteItem = ItemServices::getInstance().deleteItem;
  for (IItemImpl* tag : burntUp) {
    if (deleteItem) deleteItem(tag);
  }
}

void BurnCarriedItems(CActor& actor, const CarriedFire& fire) {
  CInventory* bag = actor.inventory_;
  // Asked before the breaking below, so an orb that breaks now has still guarded against this
  // fire.
  const bool orbGuarded =
      actor.FindEquipOrb(OrbId(eOrbType::ItemProtection)) || actor.FindEquipOrb(OrbId(eOrbType::FlameAbsorption));
  if (!orbGuarded && bag != nullptr) BurnCarriedBag(*bag, fire);
  BreakEquippedOrbs(actor, OrbId(eOrbType::ItemProtection), kItemProtectionBreakPercent);
  if (bag != nullptr && bag->ThawAll()) MessageLog::getInstance().AddMessage(FormatConstText(kThawedKey, {}));
}
