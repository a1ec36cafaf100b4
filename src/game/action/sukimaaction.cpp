/*
 * Moves items into and out of bags in two phases. Start tests bag and items and fills sequence_
 * with messages, motions and deferred calls; Begin starts that sequence and Update plays it to its
 * end. The moves themselves (Insert, TakeOut) run as deferred calls, so Start has to count what it
 * has queued instead of reading it back from the bag or the inventory. Refusals also return true
 * from Start, since their message and pause are steps of the sequence.
 */
#include "game/action/sukimaaction.h"

#include <algorithm>
#include <string>

#include "game/command/cmdactor.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/deferredcall.h"
#include "game/action/itemactionsteps.h"
#include "game/action/itemflight.h"
#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/dungeon/floorflags.h"
#include "game/dungeon/messagelog.h"
#include "game/item/inventory.h"
#include "game/item/item.h"
#include "game/item/itemdatabase.h"
#include "game/item/itemservices.h"
#include "game/item/sukimaimpl.h"
#include "game/item/trapimpl.h"
#include "game/state/textformat.h"
#include "vx/system/logging.h"

namespace {

constexpr char kBagPutInMessage[] = "const_g_pszSukimaMessage_0";
constexpr char kBagPutInCountMessage[] = "const_g_pszSukimaMessage_1";
constexpr char kBagFullMessage[] = "const_g_pszSukimaMessage_2";
constexpr char kBagRefusesMessage[] = "const_g_pszSukimaMessage_3";
constexpr char kBagInBagMessage[] = "const_g_pszSukimaMessage_4";
constexpr char kCursedBagInsertMessage[] = "const_g_pszSukimaMessage_5";
constexpr char kFrozenBagInsertMessage[] = "const_g_pszSukimaMessage_6";
constexpr char kBagTakenOutMessage[] = "const_g_pszSukimaMessage_7";
constexpr char kBagTakenOutCountMessage[] = "const_g_pszSukimaMessage_8";
constexpr char kBagsTakenOutCountMessage[] = "const_g_pszSukimaMessage_9";
constexpr char kBagGivesNothingMessage[] = "const_g_pszSukimaMessage_10";
constexpr char kBagsGiveNothingMessage[] = "const_g_pszSukimaMessage_11";
constexpr char kCursedBagMessage[] = "const_g_pszSukimaMessage_12";
constexpr char kFrozenBagMessage[] = "const_g_pszSukimaMessage_13";
constexpr char kBagGravityMessage[] = "const_g_szGravityMessage_0";
constexpr char kBagCursedWornMessage[] = "const_g_pszEquipMessage_3";

// The map object of an item lying on the floor; null elsewhere.
CItem* FloorObjectOf(const IItemImpl& item) {
  // holder_ is a CItem only while the item lies on the floor, so location_ must be tested before
  // the cast.
  return item.location_ == eItemLocation::Floor ? static_cast<CItem*>(item.holder_) : nullptr;
}

// The put-in lines are written as they play, after the inserts before them:
// the bag's name carries the room left in it, which those inserts changed.
void LogPutIn(CActor* actor, IItemImpl* item, CSukimaImpl* bag, int flag) {
  MessageLog::getInstance().AddMessage(
      FormatConstText(kBagPutInMessage, {actor->GetLogName(), item->GetLogName(), bag->GetLogName()}), flag);
}

void LogPutInCount(CActor* actor, int count, CSukimaImpl* bag) {
  MessageLog::getInstance().AddMessage(
      FormatConstText(kBagPutInCountMessage, {actor->GetLogName(), std::to_string(count), bag->GetLogName()}));
}

CSukimaImpl* HoldingBag(const IItemImpl& item) {
  return item.location_ == eItemLocation::Container ? AsSukima(static_cast<IItemImpl*>(item.holder_)) : nullptr;
}

std::vector<IItemImpl*> ItemsInBags(const std::vector<IItemImpl*>& items) {
  std::vector<IItemImpl*> out;
  for (IItemImpl* item : items) {
    if (item != nullptr && HoldingBag(*item) != nullptr) out.push_back(item);
  }
  return out;
}

}  // namespace

// The price is taken here, before anything goes in, so that ApplyShopDebt can compare it after the
// inserts. Without a bag it is 0, and Start returns false.
CSukimaInsertAction::CSukimaInsertAction(CActor* actor, const std::vector<IItemImpl*>& items, CSukimaImpl* container)
    : ActAction(actor), items_(items), container_(container), priceBefore_(container ? container->GetBuyPrice() : 0) {
  // Start dereferences the entries without a test. A list of nulls becomes empty, and Start
  // returns false.
  std::erase(items_, nullptr);
}

CSukimaInsertAction::CSukimaInsertAction(CActor* actor, IItemImpl* item, CSukimaImpl* container)
    : CSukimaInsertAction(actor, std::vector<IItemImpl*>{item}, container) {}

void CSukimaInsertAction::Begin() {
  ActAction::Begin();
  sequence_.Start();
}

bool CSukimaInsertAction::Update(float dt) {
  sequence_.Update(dt);
  return sequence_.IsFinished();
}

// Tests the item's kind, then its present place, then its worn state. Accepting has a side effect,
// the unequip at the end, so call it only for an item that is about to be queued.
bool CSukimaInsertAction::Accepts(IItemImpl& item, bool single) {
  CSukimaImpl& bag = *container_;
  const auto refuse = [&](const char* key, std::initializer_list<TextArg> args) {
    if (single) sequence_.Emplace<CCmdLogMessage>(FormatConstText(key, args), 0.0f);
    return false;
  };
  if (item.IsCategory(eItemCategory::Power) || item.IsCategory(eItemCategory::Stair)) {
    return refuse(kBagRefusesMessage, {bag.GetLogName()});
  }
  // In a dungeon where IsPlayersTrapDungeon holds, only a trap with IsDetected set is refused;
  // elsewhere every trap is.
  if (const CTrapImpl* trap = AsTrap(&item);
      trap != nullptr && (!CTrapImpl::IsPlayersTrapDungeon() || trap->IsDetected())) {
    return refuse(kBagRefusesMessage, {bag.GetLogName()});
  }
  if (item.IsCategory(eItemCategory::Sukima)) return refuse(kBagInBagMessage, {});
  // An item may come straight out of another bag, but only if that bag has the RETRIEVE flag and
  // is not locked.
  if (CSukimaImpl* holder = HoldingBag(item)) {
    if (!holder->HasSukimaFlags(static_cast<uint32_t>(eSukimaFlags::RETRIEVE))) {
      return refuse(kBagRefusesMessage, {bag.GetLogName()});
    }
    // A locked bag holding the item says so even in a selection.
    if (ItemActionSteps::PushLockedContainerRefusal(sequence_, item)) return false;
  }
  if (item.location_ == eItemLocation::Floor && (GetFloorFlags() & FloorFlagGravity) != 0) {
    return refuse(kBagGravityMessage, {});
  }
  // Last of the tests, so an item refused for another reason stays worn. The unequip happens now,
  // not in the sequence, and thus before the queued Insert.
  if (item.HasFlags(ItemStateFlags::Equipped)) {
    if (item.HasFlags(ItemStateFlags::Cursed)) {
      if (single) sequence_.Emplace<CCmdPlayJingle>(ItemActionSteps::kCurseJingle, 0.0f);
      return refuse(kBagCursedWornMessage, {item.GetLogName()});
    }
    item.Unequip();
  }
  return true;
}

bool CSukimaInsertAction::Start() {
  sequence_.Clear();
  if (items_.empty() || container_ == nullptr || actor_ == nullptr) return false;
  CSukimaImpl& bag = *container_;
  CActor& actor = *actor_;
  // Frozen is tested before cursed, so a bag that is both gives the frozen line and no jingle.
  // Both branches leave before any item is tested and queue no shop calls, as nothing moves.
  if (bag.HasFlags(ItemStateFlags::Frozen)) {
    sequence_.Emplace<CCmdLogMessage>(FormatConstText(kFrozenBagInsertMessage, {bag.GetLogName()}), 0.0f);
    sequence_.Emplace<CCmdWait>(kRefusalWait, true);
    return true;
  }
  if (bag.HasFlags(ItemStateFlags::Cursed)) {
    sequence_.Emplace<CCmdLogMessage>(FormatConstText(kCursedBagInsertMessage, {bag.GetLogName()}), 0.0f);
    sequence_.Emplace<CCmdPlayJingle>(ItemActionSteps::kCurseJingle, 0.0f);
    sequence_.Emplace<CCmdWait>(kRefusalWait, true);
    return true;
  }
  const bool single = items_.size() == 1;
  int inserted = 0;
  IItemImpl* last = nullptr;
  for (IItemImpl* item : items_) {
    // The accepted items are only queued, hence the sum: capacity 5 with 3 inside lets two items
    // through and stops at the third. The test comes before Accepts, which could otherwise unequip
    // an item that has no room.
    if (inserted + bag.GetCount() >= bag.GetCapacity()) {
      if (single) sequence_.Emplace<CCmdLogMessage>(FormatConstText(kBagFullMessage, {bag.GetLogName()}), 0.0f);
      break;
    }
    if (!Accepts(*item, single)) continue;
    if (CItem* object = FloorObjectOf(*item)) sequence_.Emplace<CCmdSetVisibility>(object, false, 0.0f);
    sequence_.Emplace<CCmdCallFunction>(MakeDelegator(container_, &CSukimaImpl::Insert, item), 0.0f);
    if (!single) sequence_.Emplace<CCmdCallFunction>(MakeDelegator(&LogPutIn, actor_, item, container_, 1), 0.0f);
    bag.OnInsert(sequence_, &actor, item, kOnInsertDelay);
    ++inserted;
    last = item;
  }
  if (inserted > 0) {
    if (single) {
      sequence_.Emplace<CCmdCallFunction>(MakeDelegator(&LogPutIn, actor_, last, container_, 0), 0.0f);
    } else {
      sequence_.Emplace<CCmdCallFunction>(MakeDelegator(&LogPutInCount, actor_, inserted, container_), 0.0f);
    }
    // A bag lying on the floor is hidden for the length of the motion and shown again after it. A
    // bag elsewhere has no map object and skips both steps.
    CItem* bagObject = FloorObjectOf(bag);
    if (bagObject != nullptr) sequence_.Emplace<CCmdSetVisibility>(bagObject, false, 0.0f);
    const float motion = actor.GetAnimDuration(AnimIndex::SukimaInsert);
    sequence_.Emplace<CCmdPlaySE>(kBagSound, 0.0f);
    sequence_.Emplace<CCmdPlayAnim>(&actor, AnimIndex::SukimaInsert, false, 0.0f);
    sequence_.Emplace<CCmdIdleAnim>(&actor, motion, true);
    if (bagObject != nullptr) sequence_.Emplace<CCmdSetVisibility>(bagObject, true, motion);
  } else {
    // A single refused item has already queued its own line in Accepts or at the full-bag test, so
    // only a selection needs one here.
    if (!single) sequence_.Emplace<CCmdLogMessage>(FormatConstText(kBagRefusesMessage, {bag.GetLogName()}), 0.0f);
    sequence_.Emplace<CCmdWait>(kRefusalWait, true);
  }
  // Queued behind the inserts so that it sees the price they leave.
  sequence_.Emplace<CCmdCallFunction>(MakeDelegator(this, &CSukimaInsertAction::ApplyShopDebt), 0.0f);
  sequence_.Emplace<CCmdCallFunction>(MakeDelegator(&ItemFlight::CheckShoplifting), 0.0f);
  return true;
}

// With 500 before and 420 now, a debt of 80 is added. The early return on an equal or higher price
// also keeps the difference positive for the unsigned cast.
void CSukimaInsertAction::ApplyShopDebt() {
  if (container_ == nullptr || !container_->IsShopItem()) return;
  const int now = container_->GetBuyPrice();
  if (now >= priceBefore_) return;
  if (const auto& addDebt = ItemServices::getInstance().addShopDebt) addDebt(static_cast<uint32_t>(priceBefore_ - now));
}

// Items outside a bag are dropped here. Start uses HoldingBag's result without a test, so the
// remaining items must still be in their bags when it runs.
CSukimaRetrieveAction::CSukimaRetrieveAction(CActor* actor, const std::vector<IItemImpl*>& items)
    : ActAction(actor), items_(ItemsInBags(items)) {}

CSukimaRetrieveAction::CSukimaRetrieveAction(CActor* actor, IItemImpl* item)
    : CSukimaRetrieveAction(actor, std::vector<IItemImpl*>{item}) {}

void CSukimaRetrieveAction::Begin() {
  ActAction::Begin();
  sequence_.Start();
}

bool CSukimaRetrieveAction::Update(float dt) {
  sequence_.Update(dt);
  return sequence_.IsFinished();
}

bool CSukimaRetrieveAction::Start() {
  sequence_.Clear();
  if (items_.empty() || actor_ == nullptr || actor_->inventory_ == nullptr) return false;
  CActor& actor = *actor_;
  // Capacity 20 with 18 held and five items chosen gives room 2 and count 2: only the first two
  // are looked at, and a locked bag among them still uses its place. The clamp at 0 covers an
  // inventory over its capacity.
  const int room = std::max(0, CInventory::GetCapacity() - actor.inventory_->Size());
  const int count = std::min(static_cast<int>(items_.size()), room);
  const auto locked = [&](const CSukimaImpl& bag) {
    return bag.HasFlags(ItemStateFlags::Frozen) || bag.HasFlags(ItemStateFlags::Cursed);
  };
  const auto lockedLine = [&](CSukimaImpl& bag) {
    if (bag.HasFlags(ItemStateFlags::Frozen)) {
      sequence_.Emplace<CCmdLogMessage>(FormatConstText(kFrozenBagMessage, {bag.GetLogName()}), 0.0f);
      return;
    }
    sequence_.Emplace<CCmdLogMessage>(FormatConstText(kCursedBagMessage, {bag.GetLogName()}), 0.0f);
    sequence_.Emplace<CCmdPlayJingle>(ItemActionSteps::kCurseJingle, 0.0f);
  };
  int taken = 0;
  CItem* animated = nullptr;
  // Counts a take-out as done when it is queued; TakeOut tests again when it runs. The bag's map
  // object is remembered for the motion, and with several floor bags the last one wins.
  const auto take = [&](IItemImpl* item, CSukimaImpl* bag, int quiet) {
    sequence_.Emplace<CCmdCallFunction>(MakeDelegator(this, &CSukimaRetrieveAction::TakeOut, item, bag), 0.0f);
    sequence_.Emplace<CCmdLogMessage>(
        FormatConstText(kBagTakenOutMessage, {actor.GetLogName(), bag->GetLogName(), item->GetLogName()}), 0.0f,
        quiet);
    ++taken;
    if (CItem* object = FloorObjectOf(*bag)) animated = object;
  };
  // The branch follows count, not the size of the selection: three chosen items with one free
  // place go through the single-item branch with the first of them.
  if (count > 1) {
    CSukimaImpl* first = HoldingBag(*items_[0]);
    CSukimaImpl* lastBag = first;
    bool mixed = false;
    for (int i = 0; i < count; ++i) {
      CSukimaImpl* bag = HoldingBag(*items_[static_cast<size_t>(i)]);
      mixed = mixed || bag != first;
      lastBag = bag;
      if (!locked(*bag)) take(items_[static_cast<size_t>(i)], bag, 1);
    }
    // None taken here means each bag looked at was locked. Different bags share a general line,
    // while a single bag gives its own reason.
    if (taken == 0) {
      if (mixed) {
        sequence_.Emplace<CCmdLogMessage>(FormatConstText(kBagsGiveNothingMessage, {}), 0.0f);
      } else if (locked(*lastBag)) {
        lockedLine(*lastBag);
      } else {
        sequence_.Emplace<CCmdLogMessage>(FormatConstText(kBagGivesNothingMessage, {lastBag->GetLogName()}), 0.0f);
      }
    } else if (mixed) {
      sequence_.Emplace<CCmdLogMessage>(
          FormatConstText(kBagsTakenOutCountMessage, {actor.GetLogName(), std::to_string(taken)}), 0.0f);
    } else {
      sequence_.Emplace<CCmdLogMessage>(
          FormatConstText(kBagTakenOutCountMessage, {actor.GetLogName(), first->GetLogName(), std::to_string(taken)}),
          0.0f);
    }
  } else {
    IItemImpl* item = items_[0];
    CSukimaImpl* bag = HoldingBag(*item);
    // The lock is tested before the room, so a frozen bag is named as the cause even when the
    // inventory is full too.
    if (locked(*bag)) {
      lockedLine(*bag);
    } else if (count == 0) {
      sequence_.Emplace<CCmdLogMessage>(FormatConstText(kBagGivesNothingMessage, {bag->GetLogName()}), 0.0f);
    } else {
      take(item, bag, 0);
    }
  }
  if (taken == 0) {
    sequence_.Emplace<CCmdWait>(CSukimaInsertAction::kRefusalWait, true);
  } else {
    if (animated != nullptr) sequence_.Emplace<CCmdSetVisibility>(animated, false, 0.0f);
    sequence_.Emplace<CCmdPlaySE>(CSukimaInsertAction::kBagSound, 0.0f);
    sequence_.Emplace<CCmdPlayAnim>(&actor, AnimIndex::SukimaTakeOut, true, 0.0f);
    sequence_.Emplace<CCmdIdleAnim>(&actor, 0.0f, true);
    if (animated != nullptr) sequence_.Emplace<CCmdSetVisibility>(animated, true, 0.0f);
  }
  sequence_.Emplace<CCmdCallFunction>(MakeDelegator(&ItemFlight::CheckShoplifting), 0.0f);
  return true;
}

// Runs from the sequence, when things may have changed since Start: an item no longer in the bag
// is skipped without a message.
void CSukimaRetrieveAction::TakeOut(IItemImpl* item, CSukimaImpl* container) {
  if (item == nullptr || container == nullptr || actor_ == nullptr || actor_->inventory_ == nullptr) return;
  const int index = container->IndexOf(item);
  if (index < 0) return;
  if (actor_->inventory_->IsFull()) {
    // Its line was written at the start; the bag keeps the item.
    VX_LOG_WARNING << "Take-out: the bag of " << actor_->GetLogName() << " filled before " << item->GetLogName()
                   << " came out of " << container->GetLogName() << "; it stays there";
    return;
  }
  // Removed only after the room is known, so the item has a place to go. It leaves the bag before
  // it joins the inventory and is not listed in both.
  container->RemoveAt(index);
  actor_->inventory_->Append(item);
}
