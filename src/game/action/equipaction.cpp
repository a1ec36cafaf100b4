/*
 * Puts gear on, takes it off, and swaps one item for another. In both actions Start only decides:
 * it pushes a refusal, or queues a call that makes the change once the sequence runs.
 * CEquipAction::Start also settles slot_ and the message index, both of which ApplyEquip relies
 * on, and ApplyEquip then moves items between the partner's and the player's bags before touching
 * the slot. Refusals return true, as their lines and jingles need the sequence to play; false
 * drops the action without a word.
 */
#include "game/action/equipaction.h"

#include <algorithm>
#include <string>

#include "game/command/cmdpresent.h"
#include "game/command/deferredcall.h"
#include "game/action/itemactionsteps.h"
#include "game/action/itemflight.h"
#include "game/action/screenactions.h"
#include "game/actor/actor.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/floorflags.h"
#include "game/dungeon/messagelog.h"
#include "game/item/equipimpl.h"
#include "game/item/inventory.h"
#include "game/item/item.h"
#include "game/item/itemdatabase.h"
#include "game/item/orbdata.h"
#include "game/item/trapimpl.h"
#include "game/state/textformat.h"

namespace {

using ItemActionSteps::kCurseJingle;

// Plain integers, because slot_ is an int that indexes equipment_ and may be negative for no
// choice.
constexpr int kWeaponSlot = static_cast<int>(eEquipSlot::Weapon);
constexpr int kShieldSlot = static_cast<int>(eEquipSlot::Shield);
constexpr int kAmuletSlot = static_cast<int>(eEquipSlot::Amulet);

constexpr char kCursedWornMessage[] = "const_g_pszEquipMessage_3";
constexpr char kFrozenGearMessage[] = "const_g_pszEquipMessage_2";
constexpr char kPlayerBagFullMessage[] = "const_g_pszEquipMessage_5";
constexpr char kSealedMessage[] = "const_g_pszEquipMessage_6";
constexpr char kExchangedMessage[] = "const_g_pszExchangeMessage_0";
constexpr char kExchangeGravityMessage[] = "const_g_szGravityMessage_0";
constexpr char kFixedTrapMessage[] = "const_g_pszTakeMessage_3";
constexpr char kContainerForContainerMessage[] = "const_g_pszSukimaMessage_4";

bool EquipIsTwoHanded(const IItemImpl* item) {
  // Null and items that are not equipment both give false. The category is tested before the flag,
  // which is read for weapons alone.
  const CEquipImpl* weapon = AsEquipment(item);
  return weapon != nullptr && weapon->IsCategory(eItemCategory::Weapon) &&
         weapon->HasWeaponFlag(static_cast<uint8_t>(eWeaponFlags::TWOHANDED));
}

// A curse binds only what is being worn; a cursed item lying in the bag does not count here.
bool IsWornAndCursed(const IItemImpl* item) {
  return item != nullptr && item->HasFlags(ItemStateFlags::Equipped) && item->HasFlags(ItemStateFlags::Cursed);
}

// Whether one of the item's resonance entries is in force.
bool ResonatesNow(const IItemImpl& item) {
  const CEquipImpl* equip = AsEquipment(&item);
  if (equip == nullptr) return false;
  const auto& entries = equip->GetResonances();
  return std::any_of(entries.begin(), entries.end(), [](const auto& entry) { return entry->IsEnabled(); });
}

bool IsPartner(const CActor& actor) { return actor.category_ == eActorCategory::Friend; }

// A missing player or bag counts as full, so the callers refuse the change instead of moving gear
// to nowhere.
bool PlayerBagIsFull(const CActor* player) {
  return player == nullptr || player->inventory_ == nullptr || player->inventory_->IsFull();
}

bool LiesInBagOf(const IItemImpl& item, const CActor* actor) {
  // The location is tested first because holder_ depends on it: for an item on the floor it is the
  // map object, not an actor.
  return actor != nullptr && item.location_ == eItemLocation::Inventory && item.holder_ == actor;
}

}  // namespace

CEquipAction::CEquipAction(CActor* actor, IItemImpl* item, int slot) : ActAction(actor), item_(item), slot_(slot) {}

bool CEquipAction::Start() {
  sequence_.Clear();
  // An item still inside a container cannot be worn directly.
  if (actor_ == nullptr || item_ == nullptr || item_->location_ == eItemLocation::Container) return false;
  CActor& actor = *actor_;
  if (actor.HasCondition(eConditionType::Sealed)) {
    sequence_.Emplace<CCmdLogMessage>(FormatConstText(kSealedMessage, {actor.GetLogName()}), 0.0f);
    sequence_.Emplace<CCmdPlayJingle>(kCurseJingle, 0.0f);
    return true;
  }

  IItemImpl* weapon = actor.GetEquipment(eEquipSlot::Weapon);
  IItemImpl* shield = actor.GetEquipment(eEquipSlot::Shield);
  // The current item is the one whose curse or removal matters for the change, and the weapon is
  // the starting guess. The blocker is a second worn item that stands in the way.
  IItemImpl* current = weapon;
  IItemImpl* blocker = nullptr;
  switch (item_->GetCategory()) {
    case eItemCategory::Shield:
      slot_ = kShieldSlot;
      // A two-handed weapon also fills the shield hand, so it is the weapon's curse that can
      // refuse the shield.
      current = weapon != nullptr && EquipIsTwoHanded(weapon) ? weapon : shield;
      break;
    case eItemCategory::Amulet:
      slot_ = kAmuletSlot;
      current = actor.GetEquipment(eEquipSlot::Amulet);
      break;
    case eItemCategory::Weapon:
      if (EquipIsTwoHanded(item_)) {
        // Partners cannot hold two-handed weapons.
        if (IsPartner(actor)) return false;
        slot_ = kWeaponSlot;
        // Both hands are needed, so a cursed shield refuses the weapon just as a cursed current
        // weapon does.
        blocker = shield;
      } else if (slot_ < 0) {
        // No slot was asked for. A weapon already worn in the shield hand keeps that slot, which
        // leads to taking it off; any other goes to the weapon hand.
        slot_ = item_ == shield ? kShieldSlot : kWeaponSlot;
        current = slot_ == kShieldSlot ? shield : weapon;
      } else if (weapon == nullptr || EquipIsTwoHanded(weapon)) {
        slot_ = kWeaponSlot;
      } else {
        // A second one-handed weapon may go into the shield hand.
        slot_ = std::min(slot_, kShieldSlot);
        current = actor.equipment_[static_cast<size_t>(slot_)];
      }
      break;
    default: return false;
  }

  CActor* player = map_ != nullptr ? map_->GetViewer() : nullptr;
  auto refuseCursed = [this](IItemImpl* cursed) {
    sequence_.Emplace<CCmdLogMessage>(FormatConstText(kCursedWornMessage, {cursed->GetLogName()}), 0.0f);
    sequence_.Emplace<CCmdPlayJingle>(kCurseJingle, 0.0f);
  };
  // The change itself waits for the sequence. The index tells ApplyEquip which line to log, not
  // whether to put on or take off; that follows from what the slot holds at the time.
  auto queueChange = [this](int index, bool cursedJingle) {
    sequence_.Emplace<CCmdCallFunction>(MakeDelegator(this, &CEquipAction::ApplyEquip, index), 0.0f);
    if (cursedJingle) sequence_.Emplace<CCmdPlayJingle>(kCurseJingle, 0.0f);
    else sequence_.Emplace<CCmdPlaySE>(kEquipSound, 0.0f);
  };
  // The order of these tests is the rule. Curses on worn gear come first, so nothing cursed can be
  // removed or replaced. Taking off comes before the frozen test, so frozen gear can still be
  // removed but not put on. A cursed item that is not worn may be put on, with the curse jingle as
  // its sound.
  if (IsWornAndCursed(item_)) {
    refuseCursed(item_);
  } else if (current != nullptr && current->HasFlags(ItemStateFlags::Cursed)) {
    refuseCursed(current);
  } else if (blocker != nullptr && blocker->HasFlags(ItemStateFlags::Cursed)) {
    refuseCursed(blocker);
  } else if (current == item_) {
    // Gear taken off a partner goes to the player's bag, which must have room for it.
    if (IsPartner(actor) && PlayerBagIsFull(player)) {
      sequence_.Emplace<CCmdLogMessage>(FormatConstText(kPlayerBagFullMessage, {}), 0.0f);
      return true;
    }
    queueChange(kTakenOff, false);
  } else if (item_->HasFlags(ItemStateFlags::Frozen)) {
    sequence_.Emplace<CCmdLogMessage>(FormatConstText(kFrozenGearMessage, {item_->GetLogName()}), 0.0f);
  } else if (item_->HasFlags(ItemStateFlags::Cursed)) {
    queueChange(kCursedPutOn, true);
  } else {
    // The partner's replaced gear moves to the player's bag. If the new item comes out of that
    // same bag, its place becomes free, so even a full bag will do: one item leaves and one
    // enters.
    if (IsPartner(actor) && current != nullptr && !LiesInBagOf(*item_, player) && PlayerBagIsFull(player)) {
      sequence_.Emplace<CCmdLogMessage>(FormatConstText(kPlayerBagFullMessage, {}), 0.0f);
      return true;
    }
    queueChange(kEquipped, false);
  }
  // Reached after the curse and frozen refusals as well as after a queued change. The returns for
  // a sealed actor and for a full bag skip it.
  ItemActionSteps::QueueItemEvent(actor, ObjectEventMode::EquipItem, *item_);
  return true;
}

void CEquipAction::Begin() {
  ActAction::Begin();
  sequence_.Start();
}

bool CEquipAction::Update(float dt) {
  sequence_.Update(dt);
  return sequence_.IsFinished();
}

// Runs later than Start, so the slot is read again. An item other than the slot's own is put on,
// and the slot's own item is taken off.
void CEquipAction::ApplyEquip(int messageIndex) {
  if (actor_ == nullptr || item_ == nullptr || slot_ < 0 || slot_ >= EquipSlotCount) return;
  CActor& actor = *actor_;
  IItemImpl* current = actor.equipment_[static_cast<size_t>(slot_)];
  // An actor other than a partner using its own bag needs no move between bags. The block handles
  // partners, and items that come from elsewhere.
  if (!LiesInBagOf(*item_, &actor) || IsPartner(actor)) {
    CActor* player = map_ != nullptr ? map_->GetViewer() : nullptr;
    if (player == nullptr || player->inventory_ == nullptr || actor.inventory_ == nullptr) return;
    CInventory& bag = *player->inventory_;
    if (current == nullptr) {
      // The slot is free, so nothing has to go back; the item merely joins the actor's bag unless
      // it is there already.
      if (!LiesInBagOf(*item_, &actor)) actor.inventory_->Append(item_);
    } else if (current == item_) {
      // When the player takes off gear it stays in the same bag, so only another actor's item is
      // moved.
      if (player != &actor && !bag.IsFull()) bag.Append(item_);
    } else if (LiesInBagOf(*item_, player) || !bag.IsFull()) {
      if (bag.Size() > CInventory::GetCapacity()) {
        SwapItems(item_, current);
      } else {
        actor.inventory_->Append(item_);
        bag.Append(current);
      }
      current = nullptr;
    }
  }
  if (current != item_) {
    actor.Equip(slot_, item_, true);
    // Wearing a weapon or shield reveals what it is; an amulet is not identified by this step.
    if (item_->IsCategory(eItemCategory::Weapon) || item_->IsCategory(eItemCategory::Shield)) item_->Identify();
    // Asked after Equip, so the entries are read with the item in its slot.
    if (ResonatesNow(*item_)) PlayScreenAnimationOver(kResonanceAnimation, &actor);
  } else {
    actor.Unequip(slot_, true);
  }
  const char* key = nullptr;
  switch (messageIndex) {
    case kEquipped: key = "const_g_pszEquipMessage_0"; break;
    case kTakenOff: key = "const_g_pszEquipMessage_1"; break;
    case kCursedPutOn: key = "const_g_pszEquipMessage_4"; break;
    // An unknown index logs nothing, but the change above has already been made.
    default: return;
  }
  // Read after Identify, so the line carries the name the item has from now on.
  const std::string itemName = item_->GetLogName();
  MessageLog::getInstance().AddMessage(FormatConstText(key, {actor.GetLogName(), itemName, itemName}), 0);
}

CExchangeItemAction::CExchangeItemAction(CActor* actor, IItemImpl* given, IItemImpl* taken)
    : ActAction(actor), given_(given), taken_(taken) {}

bool CExchangeItemAction::Start() {
  sequence_.Clear();
  if (actor_ == nullptr || given_ == nullptr || taken_ == nullptr) return false;
  // While the floor's gravity flag is set, every exchange is refused before the items themselves
  // are looked at.
  if ((GetFloorFlags() & FloorFlagGravity) != 0) {
    sequence_.Emplace<CCmdLogMessage>(FormatConstText(kExchangeGravityMessage, {}), 0.0f);
    return true;
  }
  if (IsWornAndCursed(given_)) {
    sequence_.Emplace<CCmdLogMessage>(FormatConstText(kCursedWornMessage, {given_->GetLogName()}), 0.0f);
    sequence_.Emplace<CCmdPlayJingle>(ItemActionSteps::kCurseJingle, 0.0f);
    return true;
  }
  // The given item lies in a container. Taking a Sukima item in return would put one container
  // inside another, so that is refused first; the container's own refusals follow.
  if (ItemActionSteps::HoldingContainer(*given_) != nullptr) {
    if (taken_->IsCategory(eItemCategory::Sukima)) {
      sequence_.Emplace<CCmdLogMessage>(FormatConstText(kContainerForContainerMessage, {}), 0.0f);
      return true;
    }
    if (ItemActionSteps::PushContainerRefusal(sequence_, *given_)) return true;
  }
  const CTrapImpl* trap = AsTrap(taken_);
  // A detected trap stays where it is. One not yet detected passes this test and can be exchanged
  // like another item.
  if (trap != nullptr && trap->IsDetected()) {
    sequence_.Emplace<CCmdLogMessage>(FormatConstText(kFixedTrapMessage, {taken_->GetLogName()}), 0.0f);
    return true;
  }
  sequence_.Emplace<CCmdCallFunction>(MakeDelegator(this, &CExchangeItemAction::ApplyExchange), 0.0f);
  // Both names are read here, before the swap has taken place.
  sequence_.Emplace<CCmdLogMessage>(
      FormatConstText(kExchangedMessage, {taken_->GetLogName(), given_->GetLogName()}), 0.0f);
  sequence_.Emplace<CCmdPlaySE>(ItemFlight::kItemSound, 0.0f);
  return true;
}

void CExchangeItemAction::Begin() {
  ActAction::Begin();
  sequence_.Start();
}

bool CExchangeItemAction::Update(float dt) {
  sequence_.Update(dt);
  return sequence_.IsFinished();
}

void CExchangeItemAction::ApplyExchange() {
  // Taken off before the swap, so that no slot keeps an item that now belongs elsewhere. Start has
  // already checked both items for null.
  given_->Unequip();
  SwapItems(taken_, given_);
  ItemFlight::CheckShoplifting();
  // The given item lands on the floor if the taken one lay there, and its holder_ is then the map
  // object. After a swap with another bag the landing effects do not apply.
  if (given_->location_ == eItemLocation::Floor) {
    auto* object = static_cast<CItem*>(given_->holder_);
    ItemFlight::LandOnLandform(object);
    // The landform may have taken the item off the floor, so its location is tested again before
    // the object is used for the trap rule.
    if (given_->location_ == eItemLocation::Floor) ItemFlight::ApplyTrapRule(object);
  }
  taken_->RegisterInDictionary();
}
