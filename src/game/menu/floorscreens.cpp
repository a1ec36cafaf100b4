/*
 * Passes menu, HUD and shop dialog calls on to the two pointers last given to Attach, testing them
 * on each call. MenuShopDialog keeps no state and reaches the same menus through TheFloorScreens,
 * so attaching or detaching changes its answers at once.
 */
#include "game/menu/floorscreens.h"

#include "game/menu/dialogwindow.h"
#include "game/menu/dungeonmenucontroller.h"
#include "game/menu/menu.h"
#include "game/ui/hud/hudcontroller.h"

FloorScreens& TheFloorScreens() {
  static FloorScreens screens;
  return screens;
}

// Both pointers are borrowed, so they must be detached with nulls before their objects go away.
void FloorScreens::Attach(DungeonMenuController* menus, HUDController* hud) {
  menus_ = menus;
  hud_ = hud;
}

void FloorScreens::OpenMenu(eMenuType menu, int32_t parameter) {
  if (menus_) menus_->Open(menu, parameter);
}

bool FloorScreens::MenuOpen() const { return menus_ != nullptr && menus_->IsOpen(); }

bool FloorScreens::MenuRequested() const { return menus_ != nullptr && menus_->HasAnyRequest(); }

void FloorScreens::ClearMenuRequests() {
  if (menus_) menus_->ClearRequests();
}

void FloorScreens::SetModeIconVisible(bool visible) {
  if (hud_) hud_->SetModeIconVisible(visible);
}

void FloorScreens::ShowDirectionArrows(bool show) {
  if (hud_) hud_->ShowDirectionArrows(show);
}

void FloorScreens::ShowDiagonalArrows(bool show) {
  if (hud_) hud_->ShowDirectionArrowsMode1(show);
}

void FloorScreens::SwitchBarrageKind(int32_t direction) {
  if (hud_) hud_->SetBulletHellValue(direction);
}

void MenuShopDialog::Show(const std::string& text) {
  // Yes first; cancel answers No.
  if (DungeonMenuController* menus = TheFloorScreens().Menus()) {
    menus->ShowDialog(text, DialogWindow::YesNo, true, false, false, false);
  }
}

// Counts as open without menus, so that a caller which reads the answer only from an open dialog
// still gets the No of GetAnswer.
bool MenuShopDialog::IsOpen() const {
  const DungeonMenuController* menus = TheFloorScreens().Menus();
  return menus == nullptr || menus->GetDialog().IsShown();
}

int32_t MenuShopDialog::GetAnswer() const {
  const DungeonMenuController* menus = TheFloorScreens().Menus();
  if (menus == nullptr) return kNo;
  // Any result other than NoAnswer and First counts as No.
  switch (menus->GetDialogResult()) {
    case DialogWindow::NoAnswer: return kNoAnswer;
    case DialogWindow::First: return kYes;
    default: return kNo;
  }
}

void MenuShopDialog::Close() {
  if (DungeonMenuController* menus = TheFloorScreens().Menus()) menus->CloseDialog();
}

void MenuShopDialog::ClearInput() { LockKeysUntilReleased(); }
