// The restore terminal's menu on the null device: the cost by the party, the
// shop entry, the questions and what No, cancel and a short purse do, the
// keys held off while a choice confirms, the restore queued as an action and
// what its sequence does, the return, and the HUD hidden while open.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/command/commandcontroller.h"
#include "game/actor/actor.h"
#include "game/dictionaries/routedesc.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/menu/dungeonmenucontroller.h"
#include "game/menu/restorecomputermenu.h"
#include "game/services/gameservices.h"
#include "game/state/gamedata.h"
#include "game/state/playrecord.h"
#include "game/ui/hud/hudcontroller.h"
#include "game/ui/uiroot.h"
#include "support/const_texts.h"
#include "support/log_capture.h"
#include "support/menu_visit_frame.h"
#include "support/ui_fixture.h"
#include "support/ui_keys.h"

namespace orrin::test {
namespace {

using namespace Orrin::UI;

class RestoreComputerTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    UIServices::getInstance().sounds = &sounds_;
    keys_.install();
    GameServices::getInstance().keys = &keys_.keys();
    GameServices::getInstance().gameData = &game_;
    CActionManager::DestroyInstance();
    ASSERT_NO_FATAL_FAILURE(texts_.set({
        {"restore_computer_menu_kHealConfirmMessage_0", "restore for {0}?"},
        {"dialog_window_g_strYes", "Yes"},
        {"dialog_window_g_strNo", "No"},
    }));
    controller_ = std::make_unique<DungeonMenuController>();
    DungeonMenuHost host;
    host.map = [this] { return &map_; };
    host.setOutcome = [this](uint32_t flags) { outcome_ |= flags; };
    host.hud = [this] { return &hud_; };
    controller_->SetHost(host);
    ASSERT_TRUE(controller_->CreateMenus(CActionManager::GetInstance()));
    controller_->SetContext(&player_);
    player_.maxHp_ = 50;
    player_.hp_ = 10;
  }
  void TearDown() override {
    map_.GetFriends().clear();
    controller_.reset();
    CActionManager::DestroyInstance();
    GameServices::getInstance().keys = nullptr;
    GameServices::getInstance().gameData = nullptr;
    UITest::TearDown();
  }

  CRestoreComputerMenu& terminal() {
    return *static_cast<CRestoreComputerMenu*>(controller_->GetMenu(eMenuType::RestoreComputer));
  }
  bool Frame(std::set<int> held = {}, float dt = 1.0f / 60.0f) {
    return MenuVisitFrame(keys_, *controller_, std::move(held), dt);
  }
  // The key script, then idle frames past the choice's 0.9 s confirmation
  // until everything has closed; true when closed.
  bool Play(const std::string& script, int idle = 90) {
    bool closed = false;
    for (const std::set<int>& held : ScriptedMenuKeys::parse(script)) closed = Frame(held) || closed;
    for (int i = 0; i < idle && !closed; ++i) closed = Frame();
    return closed;
  }
  // Down to the choice and OK: its question is shown once the confirmation has played.
  void choose(int choice) {
    std::string keys = "-";
    for (int i = 0; i < choice; ++i) keys += " down down -";
    keys += " ok";
    Play(keys, 70);
  }
  void addPartner(CActor& partner, bool alive) {
    partner.maxHp_ = 40;
    partner.hp_ = alive ? 5 : 0;
    map_.GetFriends().push_back(&partner);
  }

  RecordingSoundPlayer sounds_;
  ScriptedMenuKeys keys_;
  ScopedConstTexts texts_;
  PlayRecord play_;
  GameData game_{play_, [] { return 1u; }};
  CDungeonMap map_;
  HUDController hud_;
  CActor player_;
  CActor partnerA_;
  CActor partnerB_;
  uint32_t outcome_ = 0;
  std::unique_ptr<DungeonMenuController> controller_;
};

TEST_F(RestoreComputerTest, TheRestoreCostsByTheParty) {
  struct Case {
    int partners, living;
    uint32_t cost;
  };
  for (const Case& c : {Case{0, 0, 1000}, Case{1, 1, 1100}, Case{1, 0, 1500}, Case{2, 1, 1600}, Case{2, 2, 1200}}) {
    EXPECT_EQ(CRestoreComputerMenu::RestoreCost(c.partners, c.living), c.cost) << c.partners << " " << c.living;
  }
  // Counted on opening from the floor's friends: one living, one fainted.
  addPartner(partnerA_, true);
  addPartner(partnerB_, false);
  controller_->Open(eMenuType::RestoreComputer, 0);
  EXPECT_EQ(terminal().GetCost(), 1600u);
  EXPECT_TRUE(hud_.IsHidden());
  EXPECT_TRUE(Play("- cancel"));
  EXPECT_FALSE(hud_.IsHidden());
}

TEST_F(RestoreComputerTest, TheShopEntryOpensTheMerchandiseMenuWithoutAQuestion) {
  controller_->Open(eMenuType::RestoreComputer, 0);
  choose(CRestoreComputerMenu::Shop);
  ASSERT_NE(controller_->GetCurrent(), nullptr);
  EXPECT_EQ(controller_->GetCurrent()->GetMenuType(), eMenuType::MerchandiseMenu);
  EXPECT_FALSE(controller_->GetDialog().IsShown());
  EXPECT_FALSE(terminal().GetDialog().IsShown());
  EXPECT_TRUE(Play("- cancel"));
}

TEST_F(RestoreComputerTest, NoCancelAndAShortPurseCloseEveryMenuAndRestoreNothing) {
  struct Case {
    const char* name;
    int choice;
    uint32_t money;
    const char* answer;
  };
  const Case cases[] = {
      {"restore, No", CRestoreComputerMenu::Restore, 5000, "ok"},
      {"restore, cancel", CRestoreComputerMenu::Restore, 5000, "cancel"},
      {"return, No", CRestoreComputerMenu::ReturnHome, 5000, "ok"},
      {"return, cancel", CRestoreComputerMenu::ReturnHome, 5000, "cancel"},
      {"one coin short, OK", CRestoreComputerMenu::Restore, 999, "up up - ok - - ok"},
      {"one coin short, cancel on the notice", CRestoreComputerMenu::Restore, 999, "up up - ok - - cancel"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game_.moneyCarried = c.money;
    outcome_ = 0;
    controller_->Open(eMenuType::RestoreComputer, 0);
    choose(c.choice);
    ASSERT_TRUE(terminal().GetDialog().IsShown());
    EXPECT_TRUE(Play(std::string("- ") + c.answer, 30)) << "every menu closed";
    EXPECT_EQ(game_.moneyCarried, c.money);
    EXPECT_EQ(outcome_, 0u);
    EXPECT_EQ(CActionManager::GetInstance()->GetQueueSize(), 0u);
    EXPECT_FALSE(hud_.IsHidden());
  }
}

TEST_F(RestoreComputerTest, YesQueuesTheRestoreWhichPaysPlaysAndHealsEveryone) {
  addPartner(partnerA_, true);
  game_.moneyCarried = 1100;  // exactly the cost with one living partner
  controller_->Open(eMenuType::RestoreComputer, 0);
  choose(CRestoreComputerMenu::Restore);
  ASSERT_TRUE(terminal().GetDialog().IsShown());
  EXPECT_TRUE(Play("- up up - ok", 30));
  ASSERT_EQ(CActionManager::GetInstance()->GetQueueSize(), 1u);
  EXPECT_EQ(CActionManager::GetInstance()->GetQueued(0)->GetType(), eActionType::CmdAction);
  EXPECT_EQ(game_.moneyCarried, 0u) << "paid as the action starts: exactly the cost is enough";

  // The sequence: the money taken (never below 0), the two sounds, a heal
  // for each member.
  game_.moneyCarried = 10;
  CCommandController sequence;
  ASSERT_TRUE(terminal().PlayHeal(sequence));
  EXPECT_EQ(game_.moneyCarried, 0u);
  EXPECT_GE(sequence.GetStepCount(), 4u);
  sequence.Start();
  for (int i = 0; i < 600 && !sequence.IsFinished(); ++i) sequence.Update(0.05f);
  EXPECT_TRUE(sequence.IsFinished());
  EXPECT_EQ(player_.hp_, player_.maxHp_);
  EXPECT_EQ(partnerA_.hp_, partnerA_.maxHp_);

  // With nobody to restore the sequence refuses, takes nothing and says why.
  terminal().SetContext(nullptr);
  game_.moneyCarried = 10;
  orrin::test::LogCapture log;
  CCommandController empty;
  EXPECT_FALSE(terminal().PlayHeal(empty));
  EXPECT_EQ(game_.moneyCarried, 10u);
  EXPECT_EQ(empty.GetStepCount(), 0u);
  EXPECT_EQ(log.count("Restore computer: no player to restore"), 1);
}

TEST_F(RestoreComputerTest, YesToTheReturnSetsReturnAndKeysWaitForTheConfirmation) {
  controller_->Open(eMenuType::RestoreComputer, 0);
  Play("- down down - down down -", 0);
  Frame({MenuOk});
  // Inside the 0.9 s the choice is confirming, cancel and the cursor do nothing.
  Play("cancel - up up -", 0);
  EXPECT_EQ(controller_->GetCurrent(), &terminal());
  EXPECT_EQ(terminal().GetChoices().GetCursor(), CRestoreComputerMenu::ReturnHome);
  EXPECT_FALSE(terminal().GetDialog().IsShown());
  Play("", 60);
  ASSERT_TRUE(terminal().GetDialog().IsShown());
  EXPECT_TRUE(Play("- up up - ok", 30));
  EXPECT_EQ(outcome_, eGameFlags::Return);
}

// At home (a stronghold route) the terminal has no return: two choices, the
// cursor going round them, and the restore still asked; another route keeps
// all three.
TEST_F(RestoreComputerTest, AStrongholdRoutesTerminalOffersNoReturn) {
  RouteDesc route;
  controller_->SetRouteSource([&route] { return &route; });
  for (const bool home : {true, false}) {
    SCOPED_TRACE(home ? "home" : "a dungeon");
    route.stronghold = home;
    controller_->Open(eMenuType::RestoreComputer, 0);
    Frame();
    EXPECT_EQ(terminal().GetChoices().GetCount(), home ? 2 : 3);
    Play("- down down - down down -", 0);
    EXPECT_EQ(terminal().GetChoices().GetCursor(), home ? CRestoreComputerMenu::Shop : CRestoreComputerMenu::ReturnHome)
        << "two steps down";
    EXPECT_TRUE(Play("- cancel"));
  }
  route.stronghold = true;
  controller_->Open(eMenuType::RestoreComputer, 0);
  choose(CRestoreComputerMenu::Restore);
  ASSERT_TRUE(terminal().GetDialog().IsShown()) << "the restore is still offered at home";
  EXPECT_TRUE(Play("- ok", 30));
  EXPECT_EQ(outcome_, 0u);
}

}  // namespace
}  // namespace orrin::test
