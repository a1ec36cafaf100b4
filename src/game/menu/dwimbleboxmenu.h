#pragma once
// DwimbleBoxMenu: menu 19, the dwimble box: dwimble between what the player
// carries (at most 99,999) and the current story's dwimble bank (at most
// 999,999), five digits at a time (BankBoxMenu). After a deposit the entry
// shows, digits and all, what may still be deposited, so the next step
// starts from what the player sees. Main thread only.
#include "game/menu/bankboxmenu.h"

class DwimbleBoxMenu final : public BankBoxMenu {
 public:
  DwimbleBoxMenu();
  eMenuType GetMenuType() const override { return eMenuType::DwimbleBox; }

 protected:
  uint32_t Carried() const override;
  uint32_t Banked() const override;
  uint32_t CarriedLimit() const override;
  uint32_t BankLimit() const override;
  void MoveToBank(uint32_t amount) override;
  void MoveToCarried(uint32_t amount) override;
  uint32_t ShownAfterDeposit(uint32_t newMaximum) const override { return newMaximum; }
};
