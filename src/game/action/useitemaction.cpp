/*
 * Turns the use of an item into a timed sequence, then settles what the use costs. Start tests the
 * refusals in order and queues either one refusal line or the whole use: presentation, the item's
 * own effect, a wait and the settling call. Begin starts that sequence and Update drives it until
 * it has finished, so Start must have built it first. Rule changes such as lost stealth, spent
 * items and eaten gear run as deferred calls on the stored user and item pointers, which must
 * therefore stay valid until those calls have played.
 */
#include "game/action/useitemaction.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "game/command/cmdpresent.h"
#include "game/command/cmdvoice.h"
#include "game/command/deferredcall.h"
#include "game/action/itemactionsteps.h"
#include "game/action/itemsequences.h"
#include "game/action/itemflight.h"
#include "game/actor/actor.h"
#include "game/dungeon/messagelog.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/equipimpl.h"
#include "game/item/inventory.h"
#include "game/item/item.h"
#include "game/item/orbdata.h"
#include "game/item/itemservices.h"
#include "game/item/orbeffects.h"
#include "game/item/sukimaimpl.h"
#include "game/state/textformat.h"

namespace {

constexpr char kSilencedMessage[] = "const_g_szSilenceMessage_0";
constexpr char kMutedCardMessage[] = "const_g_pszMuteMessage_1";
constexpr char kFullBagMessage[] = "const_g_pszUseFailedMessage_0";
constexpr char kNotUsableMessage[] = "UseItemAction_304";
constexpr char kIdentifiedMessage[] = "const_g_pszIdentifiedMessage_0";
constexpr char kEatenRateMessage[] = "const_g_pszHealMessage_2";
constexpr char kFullMessage[] = "const_g_pszFoodMessage_0";
constexpr char kLessHungryMessage[] = "const_g_pszFoodMessage_1";
constexpr char kMiracleMessage[] = "const_g_pszMiracleOrbMessage_0";

// Silence and curse checks compare categories by number, so both limits depend on the order of
// eItemCategory. A category inserted below a limit changes which items are refused.
constexpr int kLastUseCheckedCategory = static_cast<int>(eItemCategory::Card);
constexpr int kLastGearCategory = static_cast<int>(eItemCategory::Amulet);
constexpr int kAmuletSlot = static_cast<int>(eEquipSlot::Amulet);
// Gap bags that a use spends.
constexpr int kSpentBagTypes[] = {6, 7, 19};
// Eatable gear that leaves something behind when eaten up: weapon 64 leaves
// shield 15; shield 205 up to rank byte 11 leaves shield 206.
constexpr int kLeavingWeapon = 64;
constexpr int kLeftShieldOfWeapon = 15;
constexpr int kLeavingShield = 205;
constexpr int kLeavingShieldMaxRank = 11;
constexpr int kLeftShieldOfShield = 206;

void HideMapObject(CItem* object) {
  if (object != nullptr) object->visible_ = 0;
}

void ShowMapObject(CItem* object) {
  if (object != nullptr) object->visible_ = 1;
}

void RemoveStealth(CActor* user) {
  if (user != nullptr) user->conditions_.Remove(static_cast<int>(eConditionType::Stealth));
}

// Gives null when there is no manager to be had, so callers test the result before deleting or
// creating items.
CDungeonItemManager* UseItemManager(const CActor* user) {
  return ItemFlight::ItemsOf(user != nullptr ? user->floorMap_ : nullptr);
}

}  // namespace

// Maps a category to its block of message keys. Everything up to Food shares row 0, the categories
// after it up to Orb count on from 1, and negative or later values fall back to row 6.
int CUseItemAction::UseMessageRowOf(int category) {
  if (category < 0) return 6;
  if (category <= static_cast<int>(eItemCategory::Food)) return 0;
  if (category <= static_cast<int>(eItemCategory::Orb)) return category - static_cast<int>(eItemCategory::Food);
  return 6;
}

// Each row owns three consecutive keys: row 0 takes the suffixes 0, 1 and 2, row 2 takes 6, 7 and
// 8, and the fallback row 6 takes 18, 19 and 20.
CUseItemAction::UseMessageRow CUseItemAction::UseMessageKeys(int row) {
  const std::string base = "const_g_pszUseMessage_";
  return {base + std::to_string(3 * row), base + std::to_string(3 * row + 1), base + std::to_string(3 * row + 2)};
}

CUseItemAction::CUseItemAction(CActor* user, IItemImpl* used, IItemImpl* target)
    : ActAction(user), used_(used), target_(target) {}

// Returns false only without a user or an item. A refusal returns true so that its line gets
// played, and it leaves before stealth is removed or the item event is queued, so it costs
// nothing.
bool CUseItemAction::Start() {
  sequence_.Clear();
  if (actor_ == nullptr || used_ == nullptr) return false;
  CActor& user = *actor_;
  IItemImpl& item = *used_;
  const int category = item.category_;
  const UseMessageRow row = UseMessageKeys(UseMessageRowOf(category));

  if (user.HasCondition(eConditionType::Silence) && category <= kLastUseCheckedCategory) {
    sequence_.Emplace<CCmdLogMessage>(FormatConstText(kSilencedMessage, {user.GetLogName()}), 0.0f);
    return true;
  }
  // Both the used item and the optional target may refuse; the helper queues its own line, so
  // nothing more is added here.
  if (ItemActionSteps::PushContainerRefusal(sequence_, item)) return true;
  if (target_ != nullptr && ItemActionSteps::PushContainerRefusal(sequence_, *target_)) return true;
  if (item.HasFlags(ItemStateFlags::Frozen)) {
    sequence_.Emplace<CCmdLogMessage>(FormatConstText(row.frozen.c_str(), {item.GetLogName()}), 0.0f);
    return true;
  }
  // Cursed gear can still be used (eaten); anything else cursed cannot.
  if (item.HasFlags(ItemStateFlags::Cursed) && category > kLastGearCategory) {
    sequence_.Emplace<CCmdLogMessage>(FormatConstText(row.cursed.c_str(), {item.GetLogName()}), 0.0f);
    sequence_.Emplace<CCmdPlayJingle>(ItemActionSteps::kCurseJingle, 0.0f);
    return true;
  }

  // A full gap bag cannot be used.
  if (const CSukimaImpl* bag = AsSukima(used_); bag != nullptr && bag->IsFull()) {
    sequence_.Emplace<CCmdLogMessage>(FormatConstText(kFullBagMessage, {item.GetLogName()}), 0.0f);
    return true;
  }

  // Queued rather than called at once, so stealth ends when the sequence plays. Every path below
  // this point breaks it, including the mimic and the muted card.
  sequence_.Emplace<CCmdCallFunction>(MakeDelegator(&RemoveStealth, actor_), 0.0f);
  if (item.IsDisguised()) {
    // The monster jumps out instead of the use; the item is spent.
    if (map_ != nullptr) ItemSequences::PushReleaseMimic(sequence_, *map_, used_, user.GetPoints(), 0.0f);
    // Calls SpendItem directly instead of FinishUse, so a Miracle amulet cannot pay for a
    // disguised item and disguised gear is not merely nibbled.
    sequence_.Emplace<CCmdCallFunction>(MakeDelegator(this, &CUseItemAction::SpendItem, used_), 0.0f);
    return true;
  }
  // A muted user still goes through the motion of using the card: item.Use is never reached, yet
  // FinishUse settles the card as for a normal use.
  if (item.IsCategory(eItemCategory::Card) && user.HasCondition(eConditionType::Mute)) {
    PushUseLine(row);
    sequence_.Emplace<CCmdLogMessage>(FormatConstText(kMutedCardMessage, {}), 0.0f);
    sequence_.Emplace<CCmdCallFunction>(MakeDelegator(this, &CUseItemAction::FinishUse), 0.0f);
    return true;
  }

  // holder_ is read as a map object only when the item lies on the floor; in other locations there
  // is nothing to hide or show.
  CItem* mapObject = item.location_ == eItemLocation::Floor ? static_cast<CItem*>(item.holder_) : nullptr;
  if (mapObject != nullptr) sequence_.Emplace<CCmdCallFunction>(MakeDelegator(&HideMapObject, mapObject), 0.0f);
  float effectTime = 0.0f;
  switch (item.GetCategory()) {
    case eItemCategory::Weapon:
    case eItemCategory::Shield:
    case eItemCategory::Amulet:
    case eItemCategory::Food: effectTime = PresentEquipOrFood(row); break;
    case eItemCategory::Drug: effectTime = PresentDrug(row); break;
    case eItemCategory::Card: effectTime = PresentCard(row); break;
    case eItemCategory::Tag: effectTime = PresentTag(row); break;
    case eItemCategory::Sukima: effectTime = PresentGapBag(row); break;
    case eItemCategory::Orb: effectTime = PresentOrb(row); break;
    case eItemCategory::Other: effectTime = PresentOther(row); break;
    default:
      sequence_.Emplace<CCmdLogMessage>(FormatConstText(kNotUsableMessage, {user.GetLogName()}), 0.0f);
      sequence_.Emplace<CCmdPlaySE>(kNotUsableSound, 0.0f);
      break;
  }
  // effectTime comes from the presentation chosen above, so the item's effect is lined up with
  // what the player sees.
  item.Use(sequence_, actor_, target_, effectTime);
  // Everything queued so far finishes before the use is settled.
  sequence_.Emplace<CCmdWait>(0.0f, true);
  // Must come before FinishUse, which may delete the item lying on the floor.
  if (mapObject != nullptr) sequence_.Emplace<CCmdCallFunction>(MakeDelegator(&ShowMapObject, mapObject), 0.0f);
  sequence_.Emplace<CCmdCallFunction>(MakeDelegator(this, &CUseItemAction::FinishUse), 0.0f);
  ItemActionSteps::QueueItemEvent(user, ObjectEventMode::UseItem, item);
  return true;
}

void CUseItemAction::Begin() {
  ActAction::Begin();
  sequence_.Start();
}

bool CUseItemAction::Update(float dt) {
  sequence_.Update(dt);
  return sequence_.IsFinished();
}

// Does nothing for null or already identified items. The old name is read first because the
// message shows both names and Identify changes what GetLogName returns.
void CUseItemAction::Identify(IItemImpl* item) {
  if (item == nullptr || !item->IsUnidentified()) return;
  const std::string oldName = item->GetLogName();
  item->Identify();
  MessageLog::getInstance().AddMessage(FormatConstText(kIdentifiedMessage, {oldName, item->GetLogName()}), 0);
}

void CUseItemAction::PushUseLine(const UseMessageRow& row) {
  sequence_.Emplace<CCmdLogMessage>(FormatConstText(row.use.c_str(), {actor_->GetLogName(), used_->GetLogName()}),
                                    0.0f);
}

void CUseItemAction::PushVoice(int voiceId) {
  sequence_.Emplace<CCmdCallFunction>(MakeDelegator(actor_, &CActor::PlayVoice, voiceId), 0.0f);
}

void CUseItemAction::PushSystemVoice(int group) {
  sequence_.Emplace<CCmdSystemVoice>(actor_, group, 0.0f);
}

// The debt is added before the deletion because it is worked out from the item, which must not be
// touched afterwards.
void CUseItemAction::SpendItem(IItemImpl* item) {
  if (item == nullptr) return;
  if (item->IsShopItem()) ItemFlight::AddDebtFor(*item);
  if (CDungeonItemManager* items = UseItemManager(actor_)) items->DeleteItem(item, false);
}

// Settles the use by category. Gear is eaten bit by bit, tags are left alone, listed gap bags,
// orbs and the Other category are spent outright, and only what reaches the default case can be
// paid for by a Miracle amulet.
void CUseItemAction::FinishUse() {
  if (actor_ == nullptr || used_ == nullptr) return;
  CActor& user = *actor_;
  IItemImpl* item = used_;
  switch (item->GetCategory()) {
    case eItemCategory::Weapon:
    case eItemCategory::Shield:
    case eItemCategory::Amulet: EatGear(); return;
    case eItemCategory::Tag:
      // Tags count their uses down in their own kind, which settles them.
      return;
    case eItemCategory::Sukima:
      // Spent bags go at once: the item is not looked at again.
      if (std::find(std::begin(kSpentBagTypes), std::end(kSpentBagTypes), item->type_) != std::end(kSpentBagTypes)) {
        SpendItem(item);
      }
      return;
    case eItemCategory::Orb:
    case eItemCategory::Other: SpendItem(item); return;
    default: break;
  }
  if (user.FindEquipOrb(OrbId(eOrbType::Miracle))) {
    // The amulet pays for the use; the item stays.
    IItemImpl* amulet = user.GetEquipment(eEquipSlot::Amulet);
    if (amulet == nullptr) return;
    MessageLog::getInstance().AddMessage(FormatConstText(kMiracleMessage, {amulet->GetLogName()}), 0);
    // Taken off before it is deleted, so the slot is not left pointing at a deleted item.
    user.Unequip(kAmuletSlot, true);
    if (CDungeonItemManager* items = UseItemManager(actor_)) items->DeleteItem(amulet, false);
    return;
  }
  SpendItem(item);
}

// Eating has two independent results taken from the eatable orb: rate feeds the user, and value is
// cut from the gear's aug_. With both at 0 nothing happens.
void CUseItemAction::EatGear() {
  CActor& user = *actor_;
  auto* gear = dynamic_cast<CEquipImpl*>(used_);
  if (gear == nullptr) return;
  uint32_t rate = 0;
  uint32_t value = 0;
  GetItemRateValueOrb(OrbId(eOrbType::eatable), gear, rate, value);
  MessageLog& log = MessageLog::getInstance();
  if (rate > 0) {
    log.AddMessage(FormatConstText(kEatenRateMessage, {user.GetLogName(), static_cast<int>(rate)}), 0);
    user.SetSatiety(static_cast<int>(user.satiety_) + static_cast<int>(rate));
    // Reads satiety_ back after SetSatiety. With maxSatiety_ at 100, a stored 99 gives the less
    // hungry line and 100 the full one.
    const char* key = user.satiety_ < user.maxSatiety_ ? kLessHungryMessage : kFullMessage;
    log.AddMessage(FormatConstText(key, {user.GetLogName()}), 0);
  }
  if (value == 0) return;
  // Must be read before SetAug, since both debts below are measured from the price the gear had
  // before this bite.
  const int priceBefore = gear->GetBuyPrice();
  gear->SetAug(gear->aug_ - static_cast<int32_t>(value));
  // The gear lasts while aug_ stays above minus its maximum: with a maximum of 5, -4 keeps it and
  // -5 finishes it.
  if (gear->aug_ > -gear->GetMaxAug()) {
    // Unpaid gear is charged only for the value this bite removed. A price falling from 300 to 240
    // adds 60, and finishing it later from 240 adds the remaining 240, so the bites sum to 300.
    const int drop = priceBefore - gear->GetBuyPrice();
    if (gear->IsShopItem() && drop > 0) {
      if (const auto& addDebt = ItemServices::getInstance().addShopDebt) addDebt(static_cast<uint32_t>(drop));
    }
    return;
  }
  // Eaten up.
  CDungeonItemManager* items = UseItemManager(actor_);
  if (items == nullptr) return;
  int leftType = -1;
  if (gear->IsCategory(eItemCategory::Weapon) && gear->type_ == kLeavingWeapon) leftType = kLeftShieldOfWeapon;
  if (gear->IsCategory(eItemCategory::Shield) && gear->type_ == kLeavingShield &&
      gear->rank_ <= kLeavingShieldMaxRank) {
    leftType = kLeftShieldOfShield;
  }
  if (leftType >= 0) {
    // The leftover takes the gear's place, so the swap has to happen while the gear still exists.
    // If none can be created, the gear simply disappears.
    if (IItemImpl* left = items->CreateItem(static_cast<int>(eItemCategory::Shield), leftType)) SwapItems(left, gear);
  }
  if (gear->IsShopItem() && priceBefore > 0) {
    if (const auto& addDebt = ItemServices::getInstance().addShopDebt) addDebt(static_cast<uint32_t>(priceBefore));
  }
  items->DeleteItem(gear, false);
}
