#pragma once
// CMerchandiseMenu: menu 14 of a dungeon visit, the buy and sell list of the
// floor's shop. Opened with mode 0 it lists the shop's current merchandise
// list, with mode 1 what the actor could sell from his bag (and, on the
// material tab, the carried material stock), filtered by the same category
// tabs as the inventory. Several entries can be marked; OK enters a confirm
// stage, a second OK asks the total price in the controller's dialog, and Yes
// carries the trade out through the floor's shop (CShop): money moves, goods
// move between the shop's list and the bag or the material stock.
//
// The dialog's answer is taken in StepFade (the controller freezes the
// menus' updates while its dialog is shown, not their fades). Buying without
// room or money shows a refusal message instead; a purchase of several
// marked items stops at the first that fails and keeps what was bought.
//
// Beside the list stand the item description panel or, for a container with
// the contents view on (the settings' option, written back at Close), its
// contents panel. The menu draws immediate-mode every frame
// (merchandisemenudraw.cpp).
//
// The list and the marks point to items the menu does not own: the shop's
// goods, the actor's items and the stock's entries; they are rebuilt after
// every trade and emptied once the menu has faded out. Made once with the
// other menus; the controller hands it the player (SetContext). Main thread
// only.
#include <cstdint>
#include <vector>

#include "game/menu/containercontentspanel.h"
#include "game/menu/dungeonmenucontroller.h"
#include "game/menu/menu.h"
#include "game/menu/orbdescpopup.h"

class CActor;
class CShop;
class IItemImpl;
class MaterialStock;

class CMerchandiseMenu final : public Menu {
 public:
  enum Mode : uint8_t { BuyMode = 0, SellMode = 1 };
  enum Pending : uint8_t { NoDialog = 0, PriceQuestion = 1, Refusal = 2 };
  // Flag bits.
  static constexpr uint8_t kMarkedFlag = 0x01;
  static constexpr uint8_t kConfirmFlag = 0x02;
  static constexpr uint8_t kContentsViewFlag = 0x04;

  static constexpr int kVisibleRows = 10;
  static constexpr float kBlinkSeconds = 0.8f;
  // The rows that take no part dim to half over this long in the confirm stage.
  static constexpr float kConfirmDimSeconds = 0.02f;
  static constexpr int32_t kMoneySound = 32;

  CMerchandiseMenu(DungeonMenuController& controller, DungeonMenuHost host);
  ~CMerchandiseMenu() override;

  void SetContext(CActor* actor) override;
  eMenuType GetMenuType() const override { return eMenuType::MerchandiseMenu; }
  // The fade, then the answer of a pending dialog; once faded out the list
  // and the marks are emptied.
  bool StepFade(float dt) override;
  void Draw() override;
  // Mode 0 buys; any other number is taken as selling, as the list it gives
  // is always one of the two.
  void Open(int32_t mode) override;
  void Close() override;
  // MenuCode::Stay, or CloseAll on cancel.
  int32_t Update(float dt) override;

  void BuildList();
  // Below 0 the last entry, past the end the first; the first row follows.
  void Select(int32_t index);
  // A page up (-10) or down (+10).
  void MovePage(int32_t delta);
  void ToggleMark(int32_t index);
  void ClearMarks();
  // The marked entries' summed price (buy or sell price by mode), else the
  // price of the entry under the cursor; 0 for an empty list.
  int64_t GetTotalPrice() const;
  // Buys the marked entries (or the one under the cursor) until one fails;
  // false, with the refusal message shown, when nothing can be received or
  // the money is short, or when nothing was bought.
  bool Buy();

  // The floor's shop; null without a floor.
  CShop* GetShop() const;
  // The entry under the cursor; null for an empty list.
  IItemImpl* GetSelectedEntry() const;
  // Whether the contents panel stands for the entry under the cursor.
  bool ShowsContents() const;
  bool CanMark() const;

  // State, for the drawing and tests.
  Mode GetMode() const { return mode_; }
  uint8_t GetFilter() const { return filter_; }
  uint8_t GetFlags() const { return flags_; }
  Pending GetPending() const { return pending_; }
  int32_t GetCursor() const { return cursor_; }
  int32_t GetFirstRow() const { return firstRow_; }
  const std::vector<IItemImpl*>& GetList() const { return list_; }
  const std::vector<IItemImpl*>& GetMarked() const { return marked_; }
  const std::vector<int16_t>& GetMarkNumbers() const { return markNumbers_; }
  float GetBlinkTimer() const { return blinkTimer_; }
  // The last item bought this visit (a material, gone into the stock, is not kept).
  IItemImpl* GetLastItem() const { return lastItem_; }
  const OrbDescPopup& GetDescriptionPanel() const { return descPanel_; }
  const ContainerContentsPanel& GetContentsPanel() const { return contentsPanel_; }

 private:
  static MaterialStock* GetMaterialStock();
  void GatherSellable();
  void RefreshMarkNumbers();
  void ShowSelected();
  // One frame of the browsing keys.
  void UpdateBrowsing(float dt);
  void AskPrice();
  void ShowRefusal(const char* key);
  // The price question's answer: the trade on Yes.
  void TakeAnswer();
  // Whether the item can be received now (room in the bag or the stock).
  bool CanReceive(const IItemImpl* item) const;
  void Sell();

  // The screen (merchandisemenudraw.cpp).
  void DrawFrame(float fade) const;
  void DrawTabs(float fade) const;
  void DrawRows(float fade) const;
  void DrawScrollBar(float fade) const;
  void DrawCounter(float fade) const;
  void DrawMoney(float fade) const;
  void DrawConfirmBox(float fade) const;
  void DrawKeyGuide(float fade) const;

  DungeonMenuController& controller_;
  DungeonMenuHost host_;
  CActor* actor_ = nullptr;
  uint8_t flags_ = 0;
  Mode mode_ = BuyMode;
  Pending pending_ = NoDialog;
  uint8_t filter_ = 0;
  int32_t cursor_ = 0;
  int32_t firstRow_ = 0;
  std::vector<IItemImpl*> list_;
  std::vector<IItemImpl*> marked_;
  std::vector<int16_t> markNumbers_;
  float blinkTimer_ = 0.0f;
  float confirmDelay_ = 0.0f;
  OrbDescPopup descPanel_;
  ContainerContentsPanel contentsPanel_;
  IItemImpl* lastItem_ = nullptr;
};
