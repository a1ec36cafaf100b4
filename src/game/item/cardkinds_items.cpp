// The cards acting on a chosen item: EchigoShort, ColonelSalvage, Google,
// BuildUp, Metalization, SardineHead, PylorusExpander and GoldRain.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/command/cmdpresent.h"
#include "game/command/commandcontroller.h"
#include "game/command/deferredcall.h"
#include "game/action/detonateaction.h"
#include "game/action/dropitemaction.h"
#include "game/command/runningfloor.h"
#include "game/actor/actor.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/state/consttext.h"
#include "game/state/textformat.h"
#include "game/item/cardkinds.h"
#include "game/item/equipimpl.h"
#include "game/item/inventory.h"
#include "game/item/itemservices.h"
#include "game/item/sukimaimpl.h"
#include "game/item/tagimpl.h"
#include "game/item/tagkinds.h"
#include "game/state/gamerandom.h"

namespace {

constexpr int kFoodCategory = static_cast<int>(eItemCategory::Food);
constexpr int kRiceCakeFood = 1;     // BigOhagi
constexpr int kShortcakeFood = 14;   // EchigoShort
// The draw runs from 0 to 99, so 0 to 9 give the shortcake and 10 to 99 the rice cake.
constexpr uint32_t kShortcakeBelow = 10;  // in 100
constexpr int kBlessSound = 229;
constexpr int kChimeSound = 15;
constexpr int kSalvageEffect = 116;
constexpr int kSardineEffect = 158;
constexpr float kAboveHead = 135.0f;
constexpr float kHaloScale = 2.5f;
constexpr float kChimeAt = 0.6333f;
// Google identifies the whole bag when the draw (in 100) is below this.
constexpr uint32_t kWholeBagBelow = 5;
// Draws of 0 to 74 raise by one step, 75 to 94 by two and 95 to 99 by three.
constexpr uint32_t kBuildUpDoubleFrom = 75;
constexpr uint32_t kBuildUpTripleFrom = 95;
constexpr int32_t kScaledAugmentFrom = 200;
// Said for the weapon (or shield) the augment card cannot raise any more: the
// card is spent all the same.
constexpr char kAugmentAtMaximumKey[] = "ItemCard_AugmentAtMaximum";

// GoldRain: the explosive contents, the blast and the scattered droppings.
constexpr int kGoldRainBlastEffect = 7;
constexpr float kGoldRainBlastScale = 20.0f;
constexpr int kGoldRainBlastRadius = 5;
constexpr int16_t kGoldRainBlastSkill = 501;
constexpr int kGoldRainBlastPercent = 100;
constexpr int kPoopMaterial = 18;
constexpr int kScatterReach = 5;
constexpr size_t kMostPoop = 5;
constexpr float kScatterAt = 0.1f;
// A type number means something only together with its category, so the two are tested as a pair.
// Type 18 is explosive as Food, while the Material of type 18 is the dropping this card scatters.
bool IsGoldRainExplosive(const IItemImpl& item) {
  constexpr int kDetonatingPowder = 17;
  constexpr int kSteamExplosion = 50;
  constexpr int kExplosionSukima = 11;
  constexpr int kBombOhagi = 18;
  return (item.IsCategory(eItemCategory::Drug) && (item.type_ == kDetonatingPowder || item.type_ == kSteamExplosion)) ||
         (item.IsCategory(eItemCategory::Sukima) && item.type_ == kExplosionSukima) ||
         (item.IsCategory(eItemCategory::Food) && item.type_ == kBombOhagi);
}

uint32_t CardPercentDraw() { return GameRandom::Instance().nextUInt32() % 100; }

// The identity of the item made known; a disguised item is revealed as the
// mimic it hides instead. Answers the item now in its place.
IItemImpl* IdentifyOrReveal(IItemImpl* item) {
  // The mimic takes the place of the item passed in, so callers must go on with the returned
  // pointer and not with their old one.
  if (item->IsDisguised()) return RevealMimic(item);
  item->Identify();
  return item;
}

// Uncurses the bag's items and lifts the Curse condition; whether each happened.
void UncurseActor(CActor* actor, bool& uncursed, bool& lifted) {
  // The two results are only ever set to true, never reset. The caller sets them to false once and
  // can then add up several actors in the same pair.
  if (actor == nullptr) return;
  if (actor->inventory_ != nullptr) {
    for (IItemImpl* item : actor->inventory_->Items()) {
      // Items without a curse are skipped so that uncursed reports a real change and not merely a
      // walk through the bag.
      if (!item->HasFlags(ItemStateFlags::Cursed)) continue;
      item->flags_ &= static_cast<uint16_t>(~ItemStateFlags::Cursed);
      uncursed = true;
    }
  }
  if (actor->HasCondition(eConditionType::Curse)) {
    actor->conditions_.Remove(static_cast<int>(eConditionType::Curse));
    lifted = true;
  }
}

}  // namespace

// ---- EchigoShort ----

void EchigoShort::Use(CCommandController& sequence, CActor* user, IItemImpl* chosen, float delay) {
  // The card cannot change itself, and items flagged Rescue are refused as well.
  if (chosen == nullptr || chosen == this || chosen->HasFlags(ItemStateFlags::Rescue)) {
    PushNoEffect(sequence, user, delay);
    return;
  }
  // An item guard in the user's bag takes the change instead.
  CTagImpl* guard = user != nullptr && user->inventory_ != nullptr
                        ? CItemguardTag::FindItemGuard(user->inventory_->Items())
                        : nullptr;
  // The guard is spent and the function returns before the draw, so the chosen item stays as it is
  // and no food is made.
  if (guard != nullptr) {
    CItemguardTag::PushSpendItemGuard(sequence, guard, delay);
    PushUserIdle(sequence, user, delay);
    return;
  }
  // Drawn here and carried to Apply as an argument, so the result is already fixed when the call
  // is queued.
  const int food = CardPercentDraw() >= kShortcakeBelow ? kRiceCakeFood : kShortcakeFood;
  sequence.Emplace<CCmdCallFunction>(MakeDelegator(this, &EchigoShort::Apply, chosen, food), delay);
  PushUserIdle(sequence, user, delay);
}

void EchigoShort::Apply(IItemImpl* chosen, int foodType) {
  const ItemServices& services = ItemServices::getInstance();
  IItemImpl* made = services.createItem ? services.createItem(kFoodCategory, foodType) : nullptr;
  // The food is made before anything else is touched. If that fails, the chosen item is neither
  // swapped nor deleted and no debt arises.
  if (made == nullptr || chosen == nullptr) return;
  LogNow(foodType == kShortcakeFood ? "const_g_pszEchigoShortMessage_1" : "const_g_pszEchigoShortMessage_0",
         chosen->GetLogName(), made->GetLogName());
  // Turning unpaid goods into food uses them up, so their price goes onto the debt. It must be
  // read before the item is deleted below.
  if (chosen->IsShopItem() && services.addShopDebt) services.addShopDebt(static_cast<uint32_t>(chosen->GetBuyPrice()));
  // holder_ is read as an actor only when the item lies in an inventory. For any other location
  // the holder stays null and the branch for items outside the player's bag is taken.
  const CActor* holder = chosen->location_ == eItemLocation::Inventory ? static_cast<const CActor*>(chosen->holder_)
                                                                        : nullptr;
  if (holder != nullptr && holder->category_ == eActorCategory::Player) {
    // Taken off before the swap, so that the item is not still equipped when the food takes its
    // slot.
    chosen->Unequip();
    SwapItems(chosen, made);
  } else {
    CDungeonMap* map = RunningFloorMap();
    CActor* player = map != nullptr ? map->GetViewer() : nullptr;
    // An item from elsewhere does not pass its place on to the food. The food goes into the
    // viewer's bag, or drops at the viewer's position when the bag is full.
    if (player != nullptr && player->inventory_ != nullptr && !player->inventory_->IsFull()) {
      player->inventory_->Append(made);
    } else if (player != nullptr) {
      CActionManager::GetInstance()->AddAction(std::make_unique<CDropItemAction>(player->GetPoints(), made, 0.0f));
    }
  }
  if (chosen != this) {
    // Detached before deletion, so that whatever held the item does not keep a pointer to it. The
    // names in the message and the price were read earlier for the same reason.
    chosen->Detach();
    if (services.deleteItem) services.deleteItem(chosen);
  }
}

// ---- ColonelSalvage ----

void ColonelSalvage::Use(CCommandController& sequence, CActor* user, IItemImpl* /*chosen*/, float delay) {
  const float length = PushUserEffect(sequence, user, kSalvageEffect, kAboveHead, kHaloScale, delay);
  sequence.Emplace<CCmdPlaySE>(kBlessSound, delay + 0.1f);
  sequence.Emplace<CCmdPlaySE>(kChimeSound, delay + kChimeAt);
  // The curses are lifted when the effect has run its full length, the same moment at which the
  // user returns to idle.
  sequence.Emplace<CCmdCallFunction>(MakeDelegator(&ColonelSalvage::Apply, user), delay + length);
  PushUserIdle(sequence, user, delay + length);
}

void ColonelSalvage::Apply(CActor* user) {
  bool uncursed = false;
  bool lifted = false;
  // The user and all partners share one pair of results, so each message appears at most once
  // however many items or actors were freed.
  UncurseActor(user, uncursed, lifted);
  if (CDungeonMap* map = user != nullptr ? user->floorMap_ : nullptr) {
    for (CActor* partner : map->GetFriends()) UncurseActor(partner, uncursed, lifted);
  }
  if (uncursed) LogNow("const_g_pszColonelSalvageMessage_0");
  if (lifted) LogNow("const_g_pszColonelSalvageMessage_1");
  // Both success lines can appear together. This one is logged only when neither a cursed item nor
  // a Curse condition was found on anyone.
  if (!uncursed && !lifted) LogNow("const_g_pszNoEffectMessage_0");
}

// ---- Google ----

void Google::Use(CCommandController& sequence, CActor* user, IItemImpl* chosen, float delay) {
  if (chosen == nullptr) {
    PushNoEffect(sequence, user, delay);
    return;
  }
  sequence.Emplace<CCmdCallFunction>(MakeDelegator(&Google::Apply, user, chosen), delay);
  PushUserIdle(sequence, user, delay);
}

void Google::Apply(CActor* user, IItemImpl* chosen) {
  // Draws of 5 to 99 identify just the chosen item, and 0 to 4 go on to the whole bag.
  if (CardPercentDraw() >= kWholeBagBelow) {
    // The name is copied first because identifying can change it, and a revealed mimic replaces
    // the item altogether. The message needs the old name next to the new one.
    const std::string before = chosen->GetLogName();
    IItemImpl* known = IdentifyOrReveal(chosen);
    LogNow("const_g_pszGoogleMessage_0", before, known->GetLogName());
    return;
  }
  // Handled apart from the bag, as the chosen item need not lie in it. The loop below then skips
  // it so that it is not treated twice.
  IdentifyOrReveal(chosen);
  if (user != nullptr && user->inventory_ != nullptr) {
    // A revealed mimic takes its item's place: walk a copy of the bag.
    const std::vector<IItemImpl*> bag = user->inventory_->Items();
    for (IItemImpl* item : bag) {
      if (item != chosen) IdentifyOrReveal(item);
    }
  }
  LogNow("const_g_pszGoogleMessage_1");
}

// ---- BuildUp and Metalization ----

CAugmentCard::Look BuildUp::GetLook() const { return {eItemCategory::Weapon, 115, 72.0f, 1.9f}; }
// The values are the fitting category, the effect, its lift and its scale, in that order.
// CAugmentCard::Use reads them, so a new augment card needs only its own GetLook.
CAugmentCard::Look Metalization::GetLook() const { return {eItemCategory::Shield, 22, 89.0f, 2.0f}; }

void CAugmentCard::Use(CCommandController& sequence, CActor* user, IItemImpl* chosen, float delay) {
  const Look look = GetLook();
  // The cast also gives null for a null choice, so fits covers nothing chosen, an item that is no
  // equipment and equipment of the wrong category.
  auto* equip = dynamic_cast<CEquipImpl*>(chosen);
  const bool fits = equip != nullptr && equip->IsCategory(look.category);
  // A cursed piece at its maximum is let through on purpose, because Apply can still lift its
  // curse even though it cannot raise it.
  if (fits && equip->aug_ >= equip->GetMaxAug() && !equip->HasFlags(ItemStateFlags::Cursed)) {
    sequence.Emplace<CCmdLogMessage>(FormatConstText(kAugmentAtMaximumKey, {equip->GetLogName()}), delay);
    PushUserIdle(sequence, user, delay);
    return;
  }
  if (!fits) {
    PushNoEffect(sequence, user, delay);
    return;
  }
  const float length = PushUserEffect(sequence, user, look.effect, look.lift, look.scale, delay);
  sequence.Emplace<CCmdPlaySE>(kChimeSound, delay + 0.1333f);
  // Only the item is bound. Apply does not know which card was used, and so it relies on Use for
  // the category test.
  sequence.Emplace<CCmdCallFunction>(MakeDelegator(&CAugmentCard::Apply, chosen), delay + length);
  PushUserIdle(sequence, user, delay + length);
}

void CAugmentCard::Apply(IItemImpl* chosen) {
  auto* equip = dynamic_cast<CEquipImpl*>(chosen);
  if (equip == nullptr) return;
  if (equip->HasFlags(ItemStateFlags::Cursed)) {
    equip->flags_ &= static_cast<uint16_t>(~ItemStateFlags::Cursed);
    LogNow("const_g_pszBuildUpMessage_0", equip->GetLogName());
  }
  const int32_t most = equip->GetMaxAug();
  // Placed after the curse has been lifted, so a piece at its maximum still gains that much and
  // then stops without a draw.
  if (equip->aug_ >= most) return;
  const uint32_t draw = CardPercentDraw();
  int32_t step = draw >= kBuildUpTripleFrom ? 3 : draw >= kBuildUpDoubleFrom ? 2 : 1;
  // For a high maximum the step becomes a percentage of it, in whole numbers. With a maximum of
  // 250, a step of 1 gives 2 and a step of 3 gives 7. With a maximum of 150, the step stays as
  // drawn.
  if (most >= kScaledAugmentFrom) step = step * most / 100;
  equip->SetAug(equip->aug_ + step);
  LogNow("const_g_pszBuildUpMessage_1", equip->GetLogName());
}

// ---- SardineHead ----

void SardineHead::Use(CCommandController& sequence, CActor* user, IItemImpl* chosen, float delay) {
  const float length = PushUserEffect(sequence, user, kSardineEffect, kAboveHead, kHaloScale, delay);
  sequence.Emplace<CCmdPlaySE>(kBlessSound, delay + 0.2667f);
  sequence.Emplace<CCmdPlaySE>(kChimeSound, delay + kChimeAt);
  // Use does not check the choice. A null one still plays the effect and sounds, and Apply then
  // logs that nothing happened.
  sequence.Emplace<CCmdCallFunction>(MakeDelegator(&SardineHead::Apply, chosen), delay + length);
  PushUserIdle(sequence, user, delay + length);
}

void SardineHead::Apply(IItemImpl* chosen) {
  if (chosen == nullptr) {
    LogNow("const_g_pszNoEffectMessage_0");
    return;
  }
  LogNow("const_g_pszSardineHeadMessage_0", chosen->GetLogName());
  // Cursed is cleared before Blessed is set, so the item does not leave here with both flags. All
  // its other flags are kept.
  chosen->flags_ &= static_cast<uint16_t>(~ItemStateFlags::Cursed);
  chosen->flags_ |= ItemStateFlags::Blessed;
}

// ---- PylorusExpander ----

void PylorusExpander::Use(CCommandController& sequence, CActor* user, IItemImpl* chosen, float delay) {
  auto* bag = dynamic_cast<CSukimaImpl*>(chosen);
  // Anything that is not a sukima, and one already at full capacity, is refused here, so Apply can
  // use its pointer without a null test.
  if (bag == nullptr || bag->GetCapacity() >= CSukimaImpl::kMaxCapacity) {
    PushNoEffect(sequence, user, delay);
    return;
  }
  // The text is built now, before the queued expansion, so it shows the name the bag had before
  // that name is refreshed.
  sequence.Emplace<CCmdLogMessage>(FormatConstText("const_g_pszPylorusExpanderMessage_0", {bag->GetLogName()}), delay);
  sequence.Emplace<CCmdCallFunction>(MakeDelegator(&PylorusExpander::Apply, bag), delay);
  PushUserIdle(sequence, user, delay);
}

// ExpandCapacity refuses past 9 and refreshes the shown name.
void PylorusExpander::Apply(CSukimaImpl* bag) { bag->ExpandCapacity(); }

// ---- GoldRain ----

void GoldRain::Use(CCommandController& sequence, CActor* user, IItemImpl* chosen, float delay) {
  auto* bag = dynamic_cast<CSukimaImpl*>(chosen);
  // The test for an empty bag also protects the remainder below from a division by zero.
  if (bag == nullptr || user == nullptr || bag->GetCount() == 0) {
    PushNoEffect(sequence, user, delay);
    return;
  }
  // The remainder keeps the index within the bag: with 3 items a draw of 7 picks index 1. The item
  // is only chosen here; the queued calls deal with it later.
  IItemImpl* drawn = bag->GetAt(static_cast<int>(GameRandom::Instance().nextUInt32() % bag->GetCount()));
  sequence.Emplace<CCmdLogMessage>(
      FormatConstText("const_g_pszSukimaMessage_7", {user->GetLogName(), bag->GetLogName(), drawn->GetLogName()}),
      delay);
  if (!IsGoldRainExplosive(*drawn)) {
    sequence.Emplace<CCmdCallFunction>(MakeDelegator(&GoldRain::DropAtUser, user, drawn), delay);
    PushUserIdle(sequence, user, delay);
    return;
  }
  // Deletion is queued and not done at once, because drawn is still read further down, when
  // ScatterPoop tests cells with it.
  sequence.Emplace<CCmdCallFunction>(MakeDelegator(&GoldRain::DeleteDrawn, drawn), delay);
  CDungeonMap* map = user->floorMap_;
  CCell* cell = map != nullptr ? map->GetCellAt(user->GetPoints()) : nullptr;
  // Without a cell the item is gone and nothing else happens.
  if (cell == nullptr) return;
  CGameObjManager* objects = CGameObjManager::FindInstance();
  // The effect is made while the sequence is being built and handed to Detonate. It may be null,
  // in which case Detonate passes the null on to the action.
  CEffect* effect = objects != nullptr ? objects->CreateEffect(kGoldRainBlastEffect) : nullptr;
  if (effect != nullptr) {
    effect->scaling_ = {kGoldRainBlastScale, kGoldRainBlastScale};
    effect->pixelOffset_ = {50.0f, 30.0f};
    effect->SetPoints(user->GetPoints());
    effect->SetFollowed(user);
  }
  sequence.Emplace<CCmdCallFunction>(MakeDelegator(this, &GoldRain::Detonate, user, cell, effect), delay);
  ScatterPoop(sequence, *map, user, *drawn, delay);
  for (const eConditionType condition : {eConditionType::Confusion, eConditionType::Melancholic}) {
    // The user is both source and target of each condition, so the card confuses and saddens the
    // one who played it.
    sequence.PushApplyCondition(user, user, static_cast<eAttackType>(kAttackKind), GetSkillId(),
                                static_cast<int>(condition), -1, delay, false, false, false, false);
  }
  PushUserIdle(sequence, user, delay);
}

void GoldRain::ScatterPoop(CCommandController& sequence, const CDungeonMap& map, CActor* user,
                           const IItemImpl& drawn, float delay) {
  using Orrin::Primitive::QzPoint;
  const QzPoint at = user->GetPoints();
  std::vector<QzPoint> cells;
  for (int row = at.y - kScatterReach; row <= at.y + kScatterReach; ++row) {
    for (int col = at.x - kScatterReach; col <= at.x + kScatterReach; ++col) {
      // Leaves out the user's cell and its eight neighbours. Of the 11 by 11 square, 121 cells, at
      // most 112 remain as candidates.
      if (std::abs(col - at.x) <= 1 && std::abs(row - at.y) <= 1) continue;
      const CCell* cell = map.GetCellAt(QzPoint{col, row});
      // The droppings do not exist yet, so the drawn item is used to ask whether an item can lie
      // there. Positions without a cell are skipped.
      if (cell != nullptr && map.CanPlaceItem(cell, &drawn)) cells.push_back({col, row});
    }
  }
  ShuffleArray(cells.data(), static_cast<int>(cells.size()));
  // Cutting the list after the shuffle leaves a random choice without repeats. With 40 free cells
  // five are kept, with 3 all three, and with none nothing is queued.
  cells.resize(std::min(cells.size(), kMostPoop));
  // They fall after the blast, which would sweep them away.
  for (const QzPoint& cell : cells) {
    sequence.Emplace<CCmdCallFunction>(MakeDelegator(&GoldRain::DropPoop, user, cell), delay + kScatterAt);
  }
}

void GoldRain::DropPoop(CActor* user, Orrin::Primitive::QzPoint cell) {
  const ItemServices& services = ItemServices::getInstance();
  IItemImpl* poop = services.createItem ? services.createItem(static_cast<int>(eItemCategory::Material), kPoopMaterial)
                                        : nullptr;
  if (poop == nullptr) return;
  // The drop writes its own line as the item lands.
  const Orrin::Primitive::QzPoint from = user->GetPoints();
  // The item is aimed at the chosen cell, with the user's position at the time of the call as its
  // starting point.
  CActionManager::GetInstance()->AddConcurrentAction(std::make_unique<CDropItemAction>(cell, poop, 0.0f, &from));
}

void GoldRain::DeleteDrawn(IItemImpl* drawn) {
  if (const ItemServices& services = ItemServices::getInstance(); services.deleteItem) services.deleteItem(drawn);
}

void GoldRain::Detonate(CActor* user, CCell* cell, CEffect* effect) {
  // The card, the user and the cell are handed to the action as plain pointers, so they must still
  // exist when the queued call runs.
  CActionManager::GetInstance()->AddConcurrentAction(
      std::make_unique<CDetonateAction>(user, cell, kGoldRainBlastRadius, kGoldRainBlastSkill, this, effect, kGoldRainBlastPercent));
}

void GoldRain::DropAtUser(CActor* user, IItemImpl* drawn) {
  // The position is read when the call runs, not when the card is used, so the item drops where
  // the user stands by then.
  CActionManager::GetInstance()->AddConcurrentAction(std::make_unique<CDropItemAction>(user->GetPoints(), drawn, 0.0f));
}
