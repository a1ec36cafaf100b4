/*
 * Supplies the fuel side of a bank box: the look, the two amounts, their limits and the transfers
 * between them, which BankBoxMenu calls on. Nothing is stored here; each call reads or writes the
 * shared GameData. Without game data both amounts are 0 and transfers do nothing.
 */
#include "game/menu/dwimbleboxmenu.h"

#include "game/services/gameservices.h"
#include "game/state/gamedata.h"

namespace {

constexpr BankBoxLook kDwimbleBoxLook{
    {"dwimblebox_menu_kQuestionText_0", "dwimblebox_menu_kQuestionText_1", "dwimblebox_menu_kQuestionText_2",
     "dwimblebox_menu_kQuestionText_3"},
    "dwimblebox_menu_kLiteralText_0",
    "dwimblebox_menu_kLiteralText_1",
    "dwimblebox_menu_kLiteralText_4",
    "dwimblebox_menu_kLiteralText_5",
    "dwimblebox_menu_kLiteralText_2",
    "dwimblebox_menu_kLiteralText_3",
    "dwimblebox_menu_kLiteralText_6",
    "dwimblebox_menu_kLiteralText_7",
    "HelpBar_hudHelp",
    "HelpBar_dwimbleHelp1",
    5,
    658.0f,
    710.0f,
    490.0f,
    515.0f,
    820.0f,
    845.0f,
};

GameData* DwimbleGame() { return GameServices::getInstance().gameData; }

}  // namespace

DwimbleBoxMenu::DwimbleBoxMenu() : BankBoxMenu(kDwimbleBoxLook) { choices_.SetLowered(); }

uint32_t DwimbleBoxMenu::Carried() const { return DwimbleGame() != nullptr ? DwimbleGame()->FuelCarried() : 0; }

// The bank read is the one of the current storage index, so the amount can change with it.
uint32_t DwimbleBoxMenu::Banked() const {
  const GameData* game = DwimbleGame();
  return game != nullptr ? game->FuelBank(game->StorageIndex()) : 0;
}

uint32_t DwimbleBoxMenu::CarriedLimit() const { return GameData::kFuelCarriedLimit; }

uint32_t DwimbleBoxMenu::BankLimit() const { return GameData::kFuelBankLimit; }

// The amount must not exceed what is carried, as the unsigned subtraction would wrap. Moving 120
// of 300 leaves 180 carried and deposits 120.
void DwimbleBoxMenu::MoveToBank(uint32_t amount) {
  GameData* game = DwimbleGame();
  if (game == nullptr || amount == 0) return;
  game->SetFuel(game->FuelCarried() - amount);
  game->DepositFuel(amount);
}

// Here the amount must not exceed what is banked.
void DwimbleBoxMenu::MoveToCarried(uint32_t amount) {
  GameData* game = DwimbleGame();
  if (game == nullptr || amount == 0) return;
  const uint32_t banked = Banked();
  game->SetFuel(game->FuelCarried() + amount);
  game->SetBankedFuel(banked - amount);
}
