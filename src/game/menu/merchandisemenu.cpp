/*
 * Runs the shop's buy and sell list in stages. Open fills list_ for the mode and tab, Update moves
 * the cursor and collects marks, a first OK raises kConfirmFlag and a second opens the price
 * dialog. StepFade, not Update, reads the answer through TakeAnswer, which runs Buy or Sell and
 * rebuilds the list. list_ and marked_ point to items owned elsewhere and markNumbers_ runs
 * parallel to list_, so a change of goods needs BuildList, and then Select to bring cursor and
 * panels back in range.
 */
#include "game/menu/merchandisemenu.h"

#include <algorithm>
#include <cmath>

#include "engine/input/virtualkey.h"
#include "game/actor/actor.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/shop.h"
#include "game/item/inventory.h"
#include "game/item/item.h"
#include "game/item/sukimaimpl.h"
#include "game/menu/inventorymenu.h"
#include "game/menu/itemtabs.h"
#include "game/save/gamesetting.h"
#include "game/services/gameservices.h"
#include "game/state/consttext.h"
#include "game/state/gamedata.h"
#include "game/state/materialstock.h"
#include "game/state/textformat.h"
#include "game/ui/uiroot.h"
#include "game/ui/uiservices.h"
#include "vx/system/logging.h"

namespace {

using namespace Orrin::UI;

// The price question (buy, sell) and the refusals: the money is short, no
// room for what is bought.
constexpr const char* kBuyQuestion = "merchandise_menu_kConfirmMessage_0";
constexpr const char* kSellQuestion = "merchandise_menu_kConfirmMessage_1";
constexpr const char* kMoneyShort = "merchandise_menu_kConfirmMessage_2";
constexpr const char* kNoRoom = "merchandise_menu_kConfirmMessage_3";

void MerchandiseSound(int32_t id) { UIServices::getInstance().PlaySe(id); }

bool IsContainer(const IItemImpl* item) { return item != nullptr && item->IsCategory(eItemCategory::Sukima); }

bool Sellable(const IItemImpl* item) {
  return item != nullptr && !item->HasFlags(ItemStateFlags::Equipped) && item->CanBeShopItem();
}

}  // namespace

CMerchandiseMenu::CMerchandiseMenu(DungeonMenuController& controller, DungeonMenuHost host)
    : controller_(controller), host_(std::move(host)) {}

CMerchandiseMenu::~CMerchandiseMenu() = default;

// Drops the item pointers in the lists and both panels, so none from the former context is used
// after its item is gone.
void CMerchandiseMenu::SetContext(CActor* actor) {
  actor_ = actor;
  cursor_ = 0;
  firstRow_ = 0;
  flags_ = 0;
  mode_ = BuyMode;
  pending_ = NoDialog;
  filter_ = 0;
  list_.clear();
  marked_.clear();
  markNumbers_.clear();
  descPanel_.Open(nullptr, actor);
  contentsPanel_.SetItem(nullptr, actor);
  lastItem_ = nullptr;
}

CShop* CMerchandiseMenu::GetShop() const {
  CDungeonMap* map = host_.map ? host_.map() : nullptr;
  if (map == nullptr && actor_ != nullptr) map = actor_->floorMap_;
  return map != nullptr ? &map->GetShop() : nullptr;
}

MaterialStock* CMerchandiseMenu::GetMaterialStock() { return CInventoryMenu::GetMaterialStock(); }

IItemImpl* CMerchandiseMenu::GetSelectedEntry() const {
  return cursor_ >= 0 && static_cast<size_t>(cursor_) < list_.size() ? list_[static_cast<size_t>(cursor_)] : nullptr;
}

bool CMerchandiseMenu::ShowsContents() const {
  return (flags_ & kContentsViewFlag) != 0 && IsContainer(GetSelectedEntry());
}

// Marks are frozen during confirmation, so the set that was priced is the set that is traded. The
// material tab of the selling mode takes no marks at all.
bool CMerchandiseMenu::CanMark() const {
  return (flags_ & kConfirmFlag) == 0 && !list_.empty() && !(mode_ == SellMode && filter_ == kItemMaterialTab);
}

// ---- opening and closing ----

void CMerchandiseMenu::Open(int32_t mode) {
  Menu::Open(mode);
  flags_ = 0;
  mode_ = mode == 0 ? BuyMode : SellMode;
  pending_ = NoDialog;
  filter_ = 0;
  if (const GameSetting* setting = GameServices::getInstance().setting; setting != nullptr && setting->menuListToggle != 0) {
    flags_ |= kContentsViewFlag;
  }
  marked_.clear();
  BuildList();
  firstRow_ = 0;
  Select(0);
  blinkTimer_ = 0.0f;
  confirmDelay_ = 0.0f;
  lastItem_ = nullptr;
}

// Saves the view choice but leaves the lists alone: the menu is still visible during the fade, and
// StepFade empties them at its end.
void CMerchandiseMenu::Close() {
  Menu::Close();
  if (GameSetting* setting = GameServices::getInstance().setting) {
    setting->menuListToggle = (flags_ & kContentsViewFlag) != 0 ? 1 : 0;
  }
  LockKeysUntilReleased();
}

// ---- the list ----

void CMerchandiseMenu::BuildList() {
  // Picks one of three sources: the shop's goods, the material stock or the bag. The cursor and
  // first row are not touched, so each caller goes on to Select.
  list_.clear();
  if (mode_ == BuyMode) {
    const CShop* shop = GetShop();
    if (const std::vector<IItemImpl*>* goods = shop != nullptr ? shop->GetCurrentMerchandise() : nullptr) {
      for (IItemImpl* item : *goods) {
        if (ItemOnTab(item, filter_)) list_.push_back(item);
      }
    }
  } else if (filter_ == kItemMaterialTab) {
    if (const MaterialStock* stock = GetMaterialStock()) {
      for (const MaterialStock::Entry& entry : stock->Entries()) {
        if (entry.item) list_.push_back(entry.item.get());
      }
    }
  } else {
    GatherSellable();
  }
  RefreshMarkNumbers();
}

void CMerchandiseMenu::GatherSellable() {
  if (actor_ == nullptr || actor_->inventory_ == nullptr) return;
  const std::vector<IItemImpl*>& bag = actor_->inventory_->Items();
  // The first tab lists the bag as it lies, without looking into containers.
  if (filter_ == 0) {
    for (IItemImpl* item : bag) {
      if (Sellable(item)) list_.push_back(item);
    }
    return;
  }
  for (IItemImpl* item : bag) {
    if (Sellable(item) && ItemOnTab(item, filter_)) list_.push_back(item);
    const CSukimaImpl* container = AsSukima(item);
    if (container == nullptr || !CInventoryMenu::IsRetrievable(item)) continue;
    for (IItemImpl* inside : container->Contents()) {
      if (inside != nullptr && inside->CanBeShopItem() && ItemOnTab(inside, filter_)) list_.push_back(inside);
    }
  }
  // Bag items and container contents are mixed by now, so they are sorted together; items that
  // compare equal keep the order they were gathered in.
  std::stable_sort(list_.begin(), list_.end(), CompareItemsForSort);
}

void CMerchandiseMenu::RefreshMarkNumbers() {
  // -1 stands for unmarked; otherwise the number is the position in marked_. With A and B marked
  // in that order, rows B, C, A get 1, -1, 0.
  markNumbers_.assign(list_.size(), -1);
  for (size_t i = 0; i < list_.size(); ++i) {
    const auto found = std::find(marked_.begin(), marked_.end(), list_[i]);
    if (found != marked_.end()) markNumbers_[i] = static_cast<int16_t>(found - marked_.begin());
  }
}

void CMerchandiseMenu::ShowSelected() {
  IItemImpl* item = GetSelectedEntry();
  descPanel_.Open(item, actor_);
  contentsPanel_.SetItem(item, actor_);
}

void CMerchandiseMenu::Select(int32_t index) {
  const auto count = static_cast<int32_t>(list_.size());
  if (count == 0) {
    cursor_ = 0;
    firstRow_ = 0;
  } else {
    // Stepping off either end wraps round: with 5 rows, -1 goes to 4 and 5 goes to 0. A cursor
    // left past the end by a shorter list therefore lands on the first row.
    if (index < 0) index = count - 1;
    if (index >= count) index = 0;
    cursor_ = index;
    if (count > kVisibleRows) {
      // Scrolls no further than needed to show the cursor. The clamp's upper bound is positive,
      // because count exceeds kVisibleRows here.
      if (cursor_ < firstRow_) firstRow_ = cursor_;
      if (cursor_ > firstRow_ + kVisibleRows - 1) firstRow_ = cursor_ - (kVisibleRows - 1);
      firstRow_ = std::clamp(firstRow_, 0, count - kVisibleRows);
    } else {
      firstRow_ = 0;
    }
  }
  ShowSelected();
}

void CMerchandiseMenu::MovePage(int32_t delta) {
  const auto count = static_cast<int32_t>(list_.size());
  if (count == 0) {
    cursor_ = 0;
    firstRow_ = 0;
    ShowSelected();
    return;
  }
  // Cursor and window move together, so the cursor keeps its place on screen. Were kVisibleRows
  // 10, then 25 rows would make last 15: from first row 10 and cursor 12 a page down gives 15 and
  // 17, and the next puts the cursor on 24.
  const int32_t c = firstRow_ + delta;
  const int32_t last = std::max(count - kVisibleRows, 0);
  if (c < 0) {
    cursor_ -= firstRow_;
    firstRow_ = 0;
  } else if (c <= last) {
    cursor_ += delta;
    firstRow_ += delta;
  } else if (firstRow_ < last) {
    cursor_ += last - firstRow_;
    firstRow_ = last;
  } else {
    cursor_ = count - 1;
  }
  cursor_ = std::clamp(cursor_, 0, count - 1);
  ShowSelected();
}

void CMerchandiseMenu::ToggleMark(int32_t index) {
  if (!CanMark() || index < 0 || static_cast<size_t>(index) >= list_.size()) return;
  const auto at = static_cast<size_t>(index);
  const int16_t number = markNumbers_[at];
  if (number >= 0) {
    marked_.erase(marked_.begin() + number);
    markNumbers_[at] = -1;
    // Marks are numbered without gaps in the order they were made. Removing number 1 of 0, 1, 2
    // turns the 2 into 1; unmarked rows hold -1 and are passed over.
    for (int16_t& other : markNumbers_) {
      if (other > number) --other;
    }
    if (marked_.empty()) flags_ &= static_cast<uint8_t>(~kMarkedFlag);
  } else {
    markNumbers_[at] = static_cast<int16_t>(marked_.size());
    marked_.push_back(list_[at]);
    flags_ |= kMarkedFlag;
  }
}

void CMerchandiseMenu::ClearMarks() {
  marked_.clear();
  markNumbers_.assign(list_.size(), -1);
  flags_ &= static_cast<uint8_t>(~kMarkedFlag);
}

// Marks replace the cursor's item rather than add to it: marks at 300 and 450 give 750 wherever
// the cursor is.
int64_t CMerchandiseMenu::GetTotalPrice() const {
  const auto price = [this](const IItemImpl* item) -> int64_t {
    if (item == nullptr) return 0;
    return mode_ == BuyMode ? item->GetBuyPrice() : item->GetSellPrice();
  };
  if (marked_.empty()) return price(GetSelectedEntry());
  int64_t total = 0;
  for (const IItemImpl* item : marked_) total += price(item);
  return total;
}

// ---- the trade ----

bool CMerchandiseMenu::CanReceive(const IItemImpl* item) const {
  if (item == nullptr) return false;
  // Materials count against the limit for their own type in the stock and need no bag space;
  // everything else needs a free place in the bag.
  if (item->IsCategory(eItemCategory::Material)) {
    const MaterialStock* stock = GetMaterialStock();
    return stock != nullptr && stock->GetCount(static_cast<uint32_t>(item->type_)) < stock->MaxCount();
  }
  return actor_ != nullptr && actor_->inventory_ != nullptr && !actor_->inventory_->IsFull();
}

bool CMerchandiseMenu::Buy() {
  // One marked item that fits is enough to go on. Each is judged by the state before the purchase,
  // so one free place and three marked ordinary items pass here, and the loop below ends when the
  // shop refuses one.
  const bool receivable = marked_.empty()
                              ? CanReceive(GetSelectedEntry())
                              : std::any_of(marked_.begin(), marked_.end(),
                                            [this](const IItemImpl* item) { return CanReceive(item); });
  if (!receivable) {
    ShowRefusal(kNoRoom);
    return false;
  }
  const GameData* game = GameServices::getInstance().gameData;
  if (game == nullptr || static_cast<int64_t>(game->moneyCarried) < GetTotalPrice()) {
    ShowRefusal(kMoneyShort);
    return false;
  }
  CShop* shop = GetShop();
  if (shop == nullptr) {
    VX_LOG_WARNING << "Merchandise menu: there is no floor, so no shop to buy from; nothing is bought";
    MerchandiseSound(SoundRefused);
    return false;
  }
  std::vector<IItemImpl*> goods = marked_;
  if (goods.empty() && GetSelectedEntry() != nullptr) goods.push_back(GetSelectedEntry());
  size_t bought = 0;
  for (IItemImpl* item : goods) {
    // A material bought goes into the stock and its item is deleted: read it first.
    const bool material = item->IsCategory(eItemCategory::Material);
    if (!shop->SellItem(item, actor_)) {
      VX_LOG_WARNING << "Merchandise menu: the shop did not hand over item " << item->category_ << "/" << item->type_
                     << " (no room, money or stock for it); " << bought << " of " << goods.size()
                     << " bought, the rest stay in the shop";
      // Items already bought are kept, and the result is still true if there was at least one.
      break;
    }
    lastItem_ = material ? nullptr : item;
    ++bought;
  }
  return bought > 0;
}

void CMerchandiseMenu::Sell() {
  CShop* shop = GetShop();
  if (shop == nullptr) {
    VX_LOG_WARNING << "Merchandise menu: there is no floor, so no shop to sell to; nothing is sold";
    MerchandiseSound(SoundRefused);
    return;
  }
  std::vector<IItemImpl*> goods = marked_;
  if (goods.empty() && GetSelectedEntry() != nullptr) goods.push_back(GetSelectedEntry());
  int sold = 0;
  for (IItemImpl* item : goods) {
    if (shop->CanSell(item)) ++sold;
  }
  MerchandiseSound(sold == 0 ? SoundRefused : kMoneySound);
}

void CMerchandiseMenu::AskPrice() {
  const std::string text = FormatConstText(mode_ == BuyMode ? kBuyQuestion : kSellQuestion, {GetTotalPrice()});
  // Yes/No, sounds on, cancel counts as No, no dimming, the cursor on No.
  controller_.ShowDialog(text, DialogWindow::YesNo, true, false, false, true);
  pending_ = PriceQuestion;
}

void CMerchandiseMenu::ShowRefusal(const char* key) {
  controller_.ShowDialog(GetConstText(key), DialogWindow::Ok, true, false, false, true);
  pending_ = Refusal;
}

void CMerchandiseMenu::TakeAnswer() {
  const int32_t answer = controller_.GetDialogResult();
  if (answer == DialogWindow::NoAnswer) return;
  if (pending_ == Refusal) {
    // Any answer ends the notice: a cancel on it must not leave the menu
    // waiting for an OK that may never come.
    controller_.CloseDialog();
    pending_ = NoDialog;
    flags_ &= static_cast<uint8_t>(~kConfirmFlag);
    return;
  }
  // Cleared and closed before the trade, since Buy can open a refusal dialog and set pending_
  // anew; doing this afterwards would wipe that out.
  pending_ = NoDialog;
  controller_.CloseDialog();
  flags_ &= static_cast<uint8_t>(~kConfirmFlag);
  if (answer == DialogWindow::First) {
    if (mode_ == SellMode) {
      Sell();
    } else if (Buy()) {
      MerchandiseSound(kMoneySound);
    }
    BuildList();
  }
  Select(cursor_);
  // The marks go after a No as well. Until here marked_ can still hold bought materials that are
  // deleted; BuildList only compares those addresses.
  ClearMarks();
}

bool CMerchandiseMenu::StepFade(float dt) {
  const bool visible = Menu::StepFade(dt);
  // Once the fade-out is over the item pointers are dropped, and an answer still pending is no
  // longer read.
  if (!visible && GetState() == MenuState::Closed) {
    list_.clear();
    marked_.clear();
    markNumbers_.clear();
    return false;
  }
  if (pending_ != NoDialog) TakeAnswer();
  return visible;
}

// ---- keys ----

int32_t CMerchandiseMenu::Update(float dt) {
  blinkTimer_ = std::fmod(blinkTimer_ + dt, kBlinkSeconds);
  if ((flags_ & kConfirmFlag) != 0) {
    confirmDelay_ = std::min(confirmDelay_ + dt, kConfirmDimSeconds);
    if (MenuKeyPressed(MenuOk)) {
      MerchandiseSound(SoundDecide);
      AskPrice();
    } else if (MenuKeyPressed(MenuCancel)) {
      flags_ &= static_cast<uint8_t>(~kConfirmFlag);
      ClearMarks();
      MerchandiseSound(SoundCancel);
    }
  } else {
    if (GetSelectedEntry() != nullptr) {
      // The panel beside the list first; while its orb window is open it keeps the keys.
      const bool contents = ShowsContents();
      // Read before the panel's update, because the key that closes the window would otherwise
      // also count as cancel for the menu in the same frame.
      const bool windowWasOpen = contents ? contentsPanel_.IsWindowOpen() : descPanel_.IsWindowOpen();
      if (contents) {
        contentsPanel_.Update(dt);
      } else {
        descPanel_.Update(dt);
      }
      if (windowWasOpen) return MenuCode::Stay;
    }
    if (MenuKeyPressed(MenuCancel)) {
      MerchandiseSound(SoundCancel);
      return MenuCode::CloseAll;
    }
    UpdateBrowsing(dt);
  }
  if (!list_.empty() && MenuKeyPressed(MenuFunction4) && IsContainer(GetSelectedEntry())) {
    flags_ ^= kContentsViewFlag;
    MerchandiseSound(SoundDecide);
  }
  return MenuCode::Stay;
}

// At most one branch runs in a frame, so the order of the tests is the keys' priority: the cursor
// before paging, paging before tabs, and OK after them.
void CMerchandiseMenu::UpdateBrowsing(float) {
  const bool markHeld = MenuKeyHeld(MenuFunction2);
  const bool up = MenuKeyRepeat(MenuCursorUp);
  if (up || MenuKeyRepeat(MenuCursorDown)) {
    if (list_.empty()) return;
    Select(cursor_ + (up ? -1 : 1));
    // With the mark key held the row arrived at is toggled, not the one left.
    if (markHeld) ToggleMark(cursor_);
    MerchandiseSound(SoundCursor);
  } else if (MenuKeyRepeat(MenuCursorLeft) || MenuKeyRepeat(MenuCursorRight)) {
    MovePage(MenuKeyRepeat(MenuCursorLeft) ? -kVisibleRows : kVisibleRows);
    if (!list_.empty()) MerchandiseSound(SoundCursor);
  } else if (!markHeld && (MenuKeyRepeat(MenuTabLeft) || MenuKeyRepeat(MenuTabRight))) {
    // One tab left is kItemTabCount - 1 tabs right, which avoids a negative remainder: tab 0 goes
    // to the last one.
    const int step = MenuKeyRepeat(MenuTabLeft) ? kItemTabCount - 1 : 1;
    filter_ = static_cast<uint8_t>((filter_ + step) % kItemTabCount);
    // marked_ is kept, so goods from several tabs can be priced together.
    BuildList();
    firstRow_ = 0;
    Select(0);
    blinkTimer_ = 0.0f;
    MerchandiseSound(SoundCursor);
  } else if (MenuKeyPressed(MenuOk)) {
    if (list_.empty()) return;
    const IItemImpl* item = GetSelectedEntry();
    if (marked_.empty() && item != nullptr && CShop::IsLockedInContainer(*item)) {
      MerchandiseSound(SoundRefused);
      return;
    }
    flags_ |= kConfirmFlag;
    confirmDelay_ = 0.0f;
    MerchandiseSound(SoundDecide);
  } else if (MenuKeyPressed(MenuFunction2)) {
    ToggleMark(cursor_);
  } else if (MenuKeyPressed(MenuFunction5)) {
    if (mode_ != SellMode || actor_ == nullptr || actor_->inventory_ == nullptr) return;
    // Sorts the bag itself, not just the list shown. The cursor keeps its row number, not its
    // item.
    actor_->inventory_->Sort();
    BuildList();
    Select(cursor_);
    MerchandiseSound(SoundDecide);
  } else if (MenuKeyPressed(MenuFunction1)) {
    // The tab stays while the mode turns over. The marks belong to the other side's goods and are
    // cleared below, or they would enter the next total.
    mode_ = mode_ == BuyMode ? SellMode : BuyMode;
    BuildList();
    firstRow_ = 0;
    Select(0);
    ClearMarks();
    MerchandiseSound(SoundDecide);
  }
}
