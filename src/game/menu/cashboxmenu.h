#pragma once
// CashBoxMenu: menu 8, the money box: money between the purse and the
// current story's money bank, nine digits at a time (BankBoxMenu). Opened by
// a floor's Cashbox event. Main thread only.
#include "game/menu/bankboxmenu.h"

class CashBoxMenu final : public BankBoxMenu {
 public:
  CashBoxMenu();
  eMenuType GetMenuType() const override { return eMenuType::CashBox; }

 protected:
  uint32_t Carried() const override;
  uint32_t Banked() const override;
  uint32_t CarriedLimit() const override;
  uint32_t BankLimit() const override;
  void MoveToBank(uint32_t amount) override;
  void MoveToCarried(uint32_t amount) override;
};
