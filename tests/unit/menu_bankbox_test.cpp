// The money boxes on the null device: the digit entry's steps against its
// maximum, the cash box's and the dwimble box's four choices at the limits
// (a full bank, a full purse), the amount entry's refusals, what it shows
// after a transfer, and that only cancel leaves it.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "game/menu/cashboxmenu.h"
#include "game/menu/digitentry.h"
#include "game/menu/dwimbleboxmenu.h"
#include "game/services/gameservices.h"
#include "game/state/gamedata.h"
#include "game/state/playrecord.h"
#include "game/ui/uiroot.h"
#include "support/menu_services.h"

namespace orrin::test {
namespace {

using namespace Orrin::UI;

TEST(DigitEntry, StepsWrapEachDigitAndNeverPassTheMaximum) {
  struct Case {
    const char* name;
    uint32_t maximum;
    uint32_t start;
    int32_t cursor;
    int32_t delta;
    uint32_t after;
    bool changed;
  };
  const Case cases[] = {
      {"a plain step up", 500, 120, 1, 1, 130, true},
      {"9 wraps to 0", 500, 190, 1, 1, 100, true},
      {"0 wraps to 9", 999, 100, 0, -1, 109, true},
      {"past the maximum sets it", 250, 200, 2, 1, 250, true},
      {"at the maximum a step that raises it changes nothing", 250, 250, 0, 1, 250, false},
      {"a wrap below the maximum is kept", 250, 249, 0, 1, 240, true},
      {"a maximum of 0 refuses every step", 0, 0, 2, 1, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DigitEntry entry;
    entry.Reset(c.maximum, 5);
    entry.SetValue(c.start);
    entry.cursor = c.cursor;
    EXPECT_EQ(entry.Step(c.delta), c.changed);
    EXPECT_EQ(entry.GetValue(), c.after);
  }
  // The cursor wraps over the digit count both ways.
  DigitEntry entry;
  entry.Reset(99999, 5);
  EXPECT_TRUE(entry.MoveCursor(-1));
  EXPECT_EQ(entry.cursor, 4);
  EXPECT_TRUE(entry.MoveCursor(1));
  EXPECT_EQ(entry.cursor, 0);
  // Nine digits hold the largest bank.
  entry.Reset(999999999, 9);
  entry.SetValue(999999999);
  EXPECT_EQ(entry.GetValue(), 999999999u);
}

class BankBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    services_.install();
    GameServices::getInstance().gameData = &game_;
  }
  void TearDown() override { services_.remove(); }

  // Opens the box and lets go of every key (the opening locks them).
  void open(BankBoxMenu& box) {
    box.Open(0);
    box.StepFade(1.0f);
    frame(box, {});
  }
  int32_t frame(BankBoxMenu& box, std::set<int> held, float dt = 1.0f / 60.0f) {
    services_.keys.frame(std::move(held));
    box.StepFade(dt);
    return box.Update(dt);
  }
  // A key held for two frames (a cursor key acts on its first repeat, the
  // frame after the press), then let go; the first answer that is not Stay.
  int32_t tap(BankBoxMenu& box, int key) {
    int32_t code = MenuCode::Stay;
    for (const std::set<int>& held : {std::set<int>{key}, std::set<int>{key}, std::set<int>{}}) {
      const int32_t answer = frame(box, held);
      if (code == MenuCode::Stay) code = answer;
    }
    return code;
  }
  // Moves the choice cursor down `steps` times from the first choice and
  // decides; the answer once the confirmation has played out.
  int32_t choose(BankBoxMenu& box, int steps) {
    for (int i = 0; i < steps; ++i) tap(box, MenuCursorDown);
    tap(box, MenuOk);
    int32_t code = MenuCode::Stay;
    for (int i = 0; i < 120 && code == MenuCode::Stay && box.GetBoxState() == BankBoxMenu::Choosing; ++i) {
      code = frame(box, {}, 0.05f);
    }
    return code;
  }
  std::vector<int32_t> soundsSince(size_t from) const {
    return {services_.sounds.played.begin() + static_cast<std::ptrdiff_t>(from), services_.sounds.played.end()};
  }
  uint32_t moneyBank() const { return game_.MoneyBank(game_.StorageIndex()); }
  uint32_t fuelBank() const { return game_.FuelBank(game_.StorageIndex()); }

  MenuTestServices services_;
  PlayRecord play_;
  GameData game_{play_, [] { return 1u; }};
};

TEST_F(BankBoxTest, CashBoxMovesAllAtOnceUpToTheLimitsAndCloses) {
  struct Case {
    const char* name;
    int choice;
    uint32_t carried, bank;
    uint32_t carriedAfter, bankAfter;
  };
  const Case cases[] = {
      {"deposit all", BankBoxMenu::DepositAll, 1000, 50, 0, 1050},
      {"deposit all into a full bank moves nothing", BankBoxMenu::DepositAll, 1000, 999999999, 1000, 999999999},
      {"deposit all up to the bank's room", BankBoxMenu::DepositAll, 1000, 999999500, 501, 999999999},
      {"withdraw all", BankBoxMenu::WithdrawAll, 10, 1000, 1010, 0},
      {"withdraw all into a full purse moves nothing", BankBoxMenu::WithdrawAll, 999999999, 1000, 999999999, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CashBoxMenu box;
    game_.moneyCarried = c.carried;
    game_.SetBankedMoney(c.bank);
    open(box);
    const size_t before = services_.sounds.played.size();
    EXPECT_EQ(choose(box, c.choice), MenuCode::CloseAll);
    EXPECT_EQ(game_.moneyCarried, c.carriedAfter);
    EXPECT_EQ(moneyBank(), c.bankAfter);
    const std::vector<int32_t> sounds = soundsSince(before);
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds.back(), BankBoxMenu::kMoneySound) << "the coins sound even when nothing moved";
  }
}

TEST_F(BankBoxTest, CashBoxAmountEntryStepsRefusesAndStaysAfterADeposit) {
  CashBoxMenu box;
  game_.moneyCarried = 1200;
  game_.SetBankedMoney(0);
  open(box);
  ASSERT_EQ(choose(box, BankBoxMenu::DepositAmount), MenuCode::Stay);
  ASSERT_EQ(box.GetBoxState(), BankBoxMenu::Depositing);
  // The entry starts at what may be deposited, which is also its maximum.
  EXPECT_EQ(box.GetAmount(), 1200u);
  EXPECT_EQ(box.GetEntry().maximum, 1200u);
  // At the maximum a step up is refused.
  size_t before = services_.sounds.played.size();
  tap(box, MenuCursorUp);
  EXPECT_EQ(soundsSince(before), std::vector<int32_t>{SoundRefused});
  EXPECT_EQ(box.GetAmount(), 1200u);
  // Down from the hundreds: 1100; three steps to the thousands and up: the maximum.
  tap(box, MenuCursorLeft);
  tap(box, MenuCursorLeft);
  tap(box, MenuCursorDown);
  EXPECT_EQ(box.GetAmount(), 1100u);
  tap(box, MenuCursorLeft);
  tap(box, MenuCursorUp);
  EXPECT_EQ(box.GetAmount(), 1200u) << "2100 is past the maximum";
  tap(box, MenuCursorDown);
  EXPECT_EQ(box.GetAmount(), 200u);
  before = services_.sounds.played.size();
  EXPECT_EQ(tap(box, MenuOk), MenuCode::Stay);
  EXPECT_EQ(soundsSince(before), std::vector<int32_t>{BankBoxMenu::kMoneySound});
  EXPECT_EQ(game_.moneyCarried, 1000u);
  EXPECT_EQ(moneyBank(), 200u);
  // The entry shows 0 with what may still be deposited as its maximum.
  EXPECT_EQ(box.GetBoxState(), BankBoxMenu::Depositing);
  EXPECT_EQ(box.GetAmount(), 0u);
  EXPECT_EQ(box.GetEntry().GetValue(), 0u);
  EXPECT_EQ(box.GetEntry().maximum, 1000u);
  EXPECT_EQ(box.GetEntry().cursor, 0);
  // Deciding 0 is refused and moves nothing.
  before = services_.sounds.played.size();
  EXPECT_EQ(tap(box, MenuOk), MenuCode::Stay);
  EXPECT_EQ(soundsSince(before), std::vector<int32_t>{SoundRefused});
  EXPECT_EQ(game_.moneyCarried, 1000u);
  // Cancel closes everything.
  EXPECT_EQ(tap(box, MenuCancel), MenuCode::CloseAll);
}

TEST_F(BankBoxTest, CashBoxWithdrawalIsCutToThePursesRoom) {
  CashBoxMenu box;
  game_.moneyCarried = 999999000;
  game_.SetBankedMoney(5000);
  open(box);
  ASSERT_EQ(choose(box, BankBoxMenu::WithdrawAmount), MenuCode::Stay);
  ASSERT_EQ(box.GetBoxState(), BankBoxMenu::Withdrawing);
  EXPECT_EQ(box.GetAmount(), 0u);
  EXPECT_EQ(box.GetEntry().maximum, 999u);
  // Up on the thousands passes the maximum: the entry takes the maximum.
  for (int i = 0; i < 3; ++i) tap(box, MenuCursorLeft);
  tap(box, MenuCursorUp);
  EXPECT_EQ(box.GetAmount(), 999u);
  tap(box, MenuOk);
  EXPECT_EQ(game_.moneyCarried, 999999999u);
  EXPECT_EQ(moneyBank(), 4001u);
  EXPECT_EQ(box.GetAmount(), 0u);
  EXPECT_EQ(box.GetEntry().maximum, 0u) << "no room is left";
}

TEST_F(BankBoxTest, DwimbleBoxAtItsLimits) {
  struct Case {
    const char* name;
    int choice;
    uint32_t carried, bank;
    uint32_t carriedAfter, bankAfter;
  };
  const Case cases[] = {
      {"deposit all into a full bank moves nothing", BankBoxMenu::DepositAll, 300, 999999, 300, 999999},
      {"withdraw all with a full purse moves nothing", BankBoxMenu::WithdrawAll, 99999, 500, 99999, 500},
      {"withdraw all up to the purse's room", BankBoxMenu::WithdrawAll, 99000, 5000, 99999, 4001},
      {"deposit all", BankBoxMenu::DepositAll, 300, 700, 0, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DwimbleBoxMenu box;
    game_.SetFuel(c.carried);
    game_.SetBankedFuel(c.bank);
    open(box);
    EXPECT_EQ(choose(box, c.choice), MenuCode::CloseAll);
    EXPECT_EQ(game_.FuelCarried(), c.carriedAfter);
    EXPECT_EQ(fuelBank(), c.bankAfter);
  }
  // With a full bank the deposit entry's maximum is 0: confirming is refused.
  DwimbleBoxMenu box;
  game_.SetFuel(300);
  game_.SetBankedFuel(999999);
  open(box);
  ASSERT_EQ(choose(box, BankBoxMenu::DepositAmount), MenuCode::Stay);
  EXPECT_EQ(box.GetEntry().maximum, 0u);
  const size_t before = services_.sounds.played.size();
  tap(box, MenuOk);
  EXPECT_EQ(soundsSince(before), std::vector<int32_t>{SoundRefused});
  EXPECT_EQ(game_.FuelCarried(), 300u);
  EXPECT_EQ(fuelBank(), 999999u);
}

TEST_F(BankBoxTest, DwimbleBoxKeepsItsModeAndShowsTheRoomLeftAfterADeposit) {
  DwimbleBoxMenu box;
  game_.SetFuel(500);
  game_.SetBankedFuel(999000);
  open(box);
  ASSERT_EQ(choose(box, BankBoxMenu::DepositAmount), MenuCode::Stay);
  EXPECT_EQ(box.GetAmount(), 500u);
  EXPECT_EQ(box.GetEntry().count, 5);
  // 300 of the 500: the hundreds digit down twice.
  tap(box, MenuCursorLeft);
  tap(box, MenuCursorLeft);
  tap(box, MenuCursorDown);
  tap(box, MenuCursorDown);
  ASSERT_EQ(box.GetAmount(), 300u);
  EXPECT_EQ(tap(box, MenuOk), MenuCode::Stay);
  EXPECT_EQ(game_.FuelCarried(), 200u);
  EXPECT_EQ(fuelBank(), 999300u);
  // Still depositing; the amount and the digits both show what may still go in.
  EXPECT_EQ(box.GetBoxState(), BankBoxMenu::Depositing);
  EXPECT_EQ(box.GetAmount(), 200u);
  EXPECT_EQ(box.GetEntry().GetValue(), 200u);
  EXPECT_EQ(box.GetEntry().maximum, 200u);
  // The next step starts from what is shown: down on the hundreds gives 100.
  tap(box, MenuCursorLeft);
  tap(box, MenuCursorLeft);
  tap(box, MenuCursorDown);
  EXPECT_EQ(box.GetAmount(), 100u);
  EXPECT_EQ(tap(box, MenuCancel), MenuCode::CloseAll);
}

TEST_F(BankBoxTest, TheChoiceWaitsForItsConfirmationAndCancelCloses) {
  CashBoxMenu box;
  game_.moneyCarried = 100;
  open(box);
  tap(box, MenuCursorDown);
  const size_t before = services_.sounds.played.size();
  frame(box, {MenuOk});
  EXPECT_EQ(soundsSince(before), std::vector<int32_t>{BankBoxMenu::kConfirmSound});
  // While the confirmation plays (0.9 s) the keys do nothing.
  EXPECT_EQ(frame(box, {}, 0.3f), MenuCode::Stay);
  EXPECT_EQ(frame(box, {MenuCancel}, 0.3f), MenuCode::Stay);
  EXPECT_EQ(moneyBank(), 0u);
  EXPECT_EQ(frame(box, {}, 0.4f), MenuCode::CloseAll) << "deposit all once played out";
  EXPECT_EQ(moneyBank(), 100u);
  // A fresh opening starts on the choice, and cancel there closes everything.
  open(box);
  EXPECT_EQ(box.GetBoxState(), BankBoxMenu::Choosing);
  EXPECT_EQ(tap(box, MenuCancel), MenuCode::CloseAll);
}

}  // namespace
}  // namespace orrin::test
