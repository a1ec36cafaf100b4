#pragma once
// FloorScreens: the floor's menus and HUD as the rules ask for them, the
// player controller's needs (IPlayerScreens) and the shop conversation's
// dialog (MenuShopDialog). The visit attaches its menu controller and HUD
// for the length of a floor and detaches them after; either may be absent,
// and a call then does nothing. One per process (TheFloorScreens), because a
// queued shop conversation may outlive the floor that asked it. Main thread
// only.
#include <cstdint>
#include <string>

#include "game/action/shopaction.h"
#include "game/actor/playercontroller.h"

class DungeonMenuController;
class HUDController;

// The shop conversation asks through the dungeon menus' dialog (the one the
// visit updates while it is shown): Yes first, cancel answers No. Without
// menus (the visit is over) every question counts as refused, so that the
// conversation ends.
class MenuShopDialog final : public IShopDialog {
 public:
  void Show(const std::string& text) override;
  bool IsOpen() const override;
  int32_t GetAnswer() const override;
  void Close() override;
  // Keys held when the question opens (the attack key that started the
  // talk) answer nothing until released.
  void ClearInput() override;
};

class FloorScreens final : public IPlayerScreens {
 public:
  void Attach(DungeonMenuController* menus, HUDController* hud);
  DungeonMenuController* Menus() const { return menus_; }
  // The shop conversation's dialog; null without menus.
  IShopDialog* ShopDialog() { return menus_ != nullptr ? &shopDialog_ : nullptr; }

  void OpenMenu(eMenuType menu, int32_t parameter) override;
  bool MenuOpen() const override;
  bool MenuRequested() const override;
  void ClearMenuRequests() override;
  void SetModeIconVisible(bool visible) override;
  void ShowDirectionArrows(bool show) override;
  void ShowDiagonalArrows(bool show) override;
  void SwitchBarrageKind(int32_t direction) override;

 private:
  DungeonMenuController* menus_ = nullptr;
  HUDController* hud_ = nullptr;
  MenuShopDialog shopDialog_;
};

FloorScreens& TheFloorScreens();
