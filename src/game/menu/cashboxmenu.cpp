/*
 * Supplies the account behind the money box: the purse is a field of the game data, and the bank
 * is the one StorageIndex picks. The balances and the moves look the game data up on every call;
 * while there is none, both balances read 0 and both moves do nothing.
 */
#include "game/menu/cashboxmenu.h"

#include "game/services/gameservices.h"
#include "game/state/gamedata.h"

namespace {

constexpr BankBoxLook kCashBoxLook{
    {"cashbox_menu_kQuestionText_0", "cashbox_menu_kQuestionText_1", "cashbox_menu_kQuestionText_2",
     "cashbox_menu_kQuestionText_3"},
    "cashbox_menu_kLiteralText_7",
    "cashbox_menu_kLiteralText_0",
    "cashbox_menu_kLiteralText_3",
    "cashbox_menu_kLiteralText_4",
    "cashbox_menu_kLiteralText_1",
    "cashbox_menu_kLiteralText_2",
    "cashbox_menu_kLiteralText_5",
    "cashbox_menu_kLiteralText_6",
    "HelpBar_hudHelp",
    "HelpBar_bankHelp1",
    9,
    720.0f,
    770.0f,
    500.0f,
    530.0f,
    830.0f,
    860.0f,
};

GameData* CashGame() { return GameServices::getInstance().gameData; }

}  // namespace

// Below the title bar, which the middle of the canvas would put the first choice over.
CashBoxMenu::CashBoxMenu() : BankBoxMenu(kCashBoxLook) { choices_.SetLowered(); }

uint32_t CashBoxMenu::Carried() const { return CashGame() != nullptr ? CashGame()->moneyCarried : 0; }

uint32_t CashBoxMenu::Banked() const {
  const GameData* game = CashGame();
  return game != nullptr ? game->MoneyBank(game->StorageIndex()) : 0;
}

uint32_t CashBoxMenu::CarriedLimit() const { return GameData::kMoneyCarriedLimit; }

uint32_t CashBoxMenu::BankLimit() const { return GameData::kMoneyBankLimit; }

void CashBoxMenu::MoveToBank(uint32_t amount) {
  GameData* game = CashGame();
  if (game == nullptr || amount == 0) return;
  game->moneyCarried -= amount;
  game->DepositMoney(amount);
}

void CashBoxMenu::MoveToCarried(uint32_t amount) {
  GameData* game = CashGame();
  if (game == nullptr || amount == 0) return;
  game->moneyCarried += amount;
  // The subtraction is unsigned, so the amount must already be cut to what is banked: 1000 less
  // 300 sets 700, but 300 less 1000 would wrap round to a huge total.
  game->SetBankedMoney(Banked() - amount);
}
