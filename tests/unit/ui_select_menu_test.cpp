// The character-select menu and its two roots: the partners offered after
// each player, confirming and cancelling (one close request to the root
// each), skipping the partner, backing out of each view, the status page and
// its way back, the equipment request reaching the owner, the configuration
// page's changed flag, a player list with nobody in it, and random candidate
// lists that must show only listed actor types.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <set>
#include <vector>

#include "game/actor/actorparams.h"
#include "game/services/gameservices.h"
#include "game/state/gamedata.h"
#include "game/state/playrecord.h"
#include "game/ui/configurationselectwindow.h"
#include "game/ui/select/actorimageswicher.h"
#include "game/ui/select/actornamebar.h"
#include "game/ui/select/characterconfirmmenu.h"
#include "game/ui/select/characterselectmenu.h"
#include "game/ui/select/characterselectroots.h"
#include "game/ui/select/choiceviews.h"
#include "game/ui/select/faceicongrid.h"
#include "game/ui/status/actorimage.h"
#include "game/ui/status/statusbars.h"
#include "game/ui/status/statusmenu.h"
#include "support/log_capture.h"
#include "support/select_screen.h"

namespace {

using namespace Orrin::UI;
using orrin::test::LogCapture;
using orrin::test::SelectScreenTest;

class SelectMenuTest : public SelectScreenTest {
 protected:
  void SetUp() override {
    SelectScreenTest::SetUp();
    GameServices::getInstance().gameData = &game_;
  }
  void TearDown() override {
    SelectScreenTest::TearDown();
    for (size_t i = 0; i < game_.CharacterEquipmentCount(); ++i) game_.GetCharacterEquipmentAt(i)->DestroyItems();
    GameServices::getInstance().gameData = nullptr;
  }
  // The menu under a probe root, reset over the lists.
  CharacterSelectMenu* open(std::vector<int32_t> players, std::vector<int32_t> partners, bool skipPartner = false) {
    menu_ = build(new CharacterSelectMenu());
    menu_->playerCandidates = std::move(players);
    menu_->partnerCandidates = std::move(partners);
    menu_->Reset(skipPartner);
    // A lone player is reported in the first frame; the partner view takes
    // keys from the next.
    tree_.Update(kFrame);
    tree_.Update(kFrame);
    return menu_;
  }
  // Selects the face of the type in the shown choice view and chooses it.
  void choose(int32_t type) {
    CharacterChoiceView* view = menu_->GetState() == CharacterSelectMenu::StatePlayer
                                    ? static_cast<CharacterChoiceView*>(menu_->GetPlayerView())
                                    : static_cast<CharacterChoiceView*>(menu_->GetPartnerView());
    view->GetGrid()->SelectCharacter(type);
    ASSERT_EQ(view->GetSwitcher()->GetCurrent(), type);
    keyDown({MenuOk});
    run(0.6f);
  }
  std::vector<int32_t> offeredPartners() const {
    const FaceIconGrid& grid = *menu_->GetPartnerView()->GetGrid();
    std::vector<int32_t> shown;
    for (int i = 0; i < grid.GetShownCount(); ++i) shown.push_back(grid.GetIcons()[size_t(i)]->GetCharacter());
    return shown;
  }
  int closesFromMenu() const {
    return static_cast<int>(std::count_if(probe_->closes.begin(), probe_->closes.end(), [](const auto& c) {
      return c.first == CharacterSelectMenu::kClassId;
    }));
  }

  PlayRecord play_;
  GameData game_{play_, [] { return 1u; }};
  CharacterSelectMenu* menu_ = nullptr;
};

TEST_F(SelectMenuTest, ThePartnersOfferedLeaveOutThePlayerAndHisOtherForm) {
  const struct {
    int32_t player;
    std::vector<int32_t> offered;
  } cases[] = {{161, {72, 5}}, {72, {124, 5}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.player);
    open({72, 161}, {124, 72, 5});
    ASSERT_EQ(menu_->GetState(), CharacterSelectMenu::StatePlayer);
    choose(c.player);
    EXPECT_EQ(menu_->GetState(), CharacterSelectMenu::StatePartner);
    EXPECT_EQ(menu_->player, c.player);
    EXPECT_EQ(offeredPartners(), c.offered);
    EXPECT_TRUE(menu_->GetPartnerView()->IsVisible());
    EXPECT_FALSE(menu_->GetPlayerView()->IsVisible());
    tree_.Destroy();
  }
}

// The partner list's end mark (-1) is the grid's last place, for going
// alone; the player list has none.
TEST_F(SelectMenuTest, ThePartnerListsEndMarkIsTheLastPlaceForGoingAlone) {
  std::vector<int32_t> many;
  for (int32_t type = 0; type < 25; ++type) many.push_back(type + 100);
  many.push_back(kNoCandidate);
  std::vector<int32_t> firstNineteen(many.begin(), many.begin() + 19);
  firstNineteen.push_back(kNoCandidate);
  const struct {
    const char* name;
    std::vector<int32_t> partners;
    std::vector<int32_t> offered;
    int logged;
  } cases[] = {
      {"a recorded list", {52, 68, kNoCandidate}, {52, 68, kNoCandidate}, 0},
      {"the mark before a partner", {kNoCandidate, 52}, {52, kNoCandidate}, 0},
      {"the mark alone", {kNoCandidate}, {kNoCandidate}, 0},
      {"no mark", {52}, {52}, 0},
      {"past the grid, the mark kept", many, firstNineteen, 1},
      // Nobody to offer: going alone is still a place to pick, not an empty grid.
      {"an empty list", {}, {kNoCandidate}, 0},
      {"only the player himself", {45}, {kNoCandidate}, 0},
      {"no actor type", {9999}, {kNoCandidate}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    open({45, 9}, c.partners);
    choose(45);
    ASSERT_EQ(menu_->GetState(), CharacterSelectMenu::StatePartner);
    EXPECT_EQ(offeredPartners(), c.offered);
    EXPECT_EQ(log.count("partner candidates:"), c.logged);
    if (c.offered.back() == kNoCandidate) {
      // Nobody chosen: the confirmation follows at once without a partner.
      choose(kNoCandidate);
      EXPECT_EQ(menu_->GetState(), CharacterSelectMenu::StateConfirm);
      EXPECT_EQ(menu_->partner, kNoCandidate);
    }
    tree_.Destroy();
  }
  LogCapture log;
  open({45, kNoCandidate}, {52});
  EXPECT_EQ(log.count("player candidates: 1 not actor types"), 1) << "no place for nobody among the players";
  tree_.Destroy();
}

TEST_F(SelectMenuTest, ConfirmingKeepsThePairAndCancellingClearsItEachWithOneCloseRequest) {
  open({72, 161}, {124, 72, 5});
  choose(161);
  choose(5);
  EXPECT_EQ(menu_->GetState(), CharacterSelectMenu::StateConfirm);
  EXPECT_EQ(menu_->partner, 5);
  sounds_.played.clear();
  keyDown({MenuOk});
  EXPECT_TRUE(menu_->finished);
  EXPECT_EQ(menu_->player, 161);
  EXPECT_EQ(menu_->partner, 5);
  EXPECT_EQ(closesFromMenu(), 1);
  EXPECT_EQ(sounds_.played, std::vector<int32_t>{SoundDecide});
  tree_.Destroy();

  // Cancelled from each view in turn (the player view's own cancel, then
  // back from the partner and the confirmation views first).
  const struct {
    std::vector<int32_t> players;
    int chooseCount;  // how far in before backing out
  } cases[] = {{{72, 161}, 0}, {{72, 161}, 1}, {{72, 161}, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chooseCount);
    open(c.players, {124, 72, 5});
    if (c.chooseCount >= 1) choose(72);
    if (c.chooseCount >= 2) choose(124);
    for (int back = c.chooseCount; back >= 0; --back) keyDown({MenuCancel});
    EXPECT_TRUE(menu_->finished);
    EXPECT_EQ(menu_->GetState(), CharacterSelectMenu::StateFinished);
    EXPECT_EQ(menu_->player, -1);
    EXPECT_EQ(menu_->partner, -1);
    EXPECT_EQ(closesFromMenu(), 1);
    tree_.Destroy();
  }
}

TEST_F(SelectMenuTest, WithOnePlayerTheMenuOpensOnThePartnerAndBackingOutCloses) {
  open({45}, {52, 68});
  EXPECT_EQ(menu_->GetState(), CharacterSelectMenu::StatePartner);
  EXPECT_EQ(menu_->player, 45);
  keyDown({MenuCancel});
  EXPECT_TRUE(menu_->finished);
  EXPECT_EQ(menu_->player, -1);
  EXPECT_EQ(closesFromMenu(), 1);
}

TEST_F(SelectMenuTest, SkipPartnerGoesStraightToTheConfirmationAndBackToThePlayer) {
  open({45, 52}, {68}, true);
  choose(52);
  EXPECT_EQ(menu_->GetState(), CharacterSelectMenu::StateConfirm);
  EXPECT_EQ(menu_->partner, -1);
  EXPECT_FALSE(menu_->GetConfirmView()->GetPartnerNameBar()->IsVisible());
  keyDown({MenuCancel});
  EXPECT_EQ(menu_->GetState(), CharacterSelectMenu::StatePlayer);
  EXPECT_TRUE(menu_->GetPlayerView()->IsVisible());
  EXPECT_FALSE(menu_->finished);
  // The player view waits for a key again.
  choose(45);
  keyDown({MenuOk});
  EXPECT_EQ(menu_->player, 45);
  EXPECT_TRUE(menu_->finished);
}

TEST_F(SelectMenuTest, TheStatusPageReturnsToThePartnerViewWithTheSamePartner) {
  open({45, 52}, {52, 68, 46});
  choose(45);
  menu_->GetPartnerView()->GetGrid()->SelectCharacter(68);
  keyDown({MenuFunction2});
  EXPECT_EQ(menu_->GetState(), CharacterSelectMenu::StateStatus);
  EXPECT_TRUE(menu_->GetStatusView()->IsVisible());
  EXPECT_EQ(menu_->GetStatusView()->GetLayoutKind(), StatusMenu::LayoutCharacterSelect);
  EXPECT_EQ(menu_->GetStatusView()->GetShownCharacter(), 68);
  tree_.Update(kFrame);
  keyDown({MenuCancel});
  EXPECT_EQ(menu_->GetState(), CharacterSelectMenu::StatePartner);
  EXPECT_FALSE(menu_->GetStatusView()->IsVisible());
  EXPECT_EQ(menu_->GetShownPartner(), 68);
  run(0.2f);
  EXPECT_TRUE(menu_->GetPartnerView()->GetSwitcher()->GetIncoming()->IsVisible());
  choose(68);
  EXPECT_EQ(menu_->partner, 68);
}

TEST_F(SelectMenuTest, AnEmptyPlayerListFinishesAsCancelledAtOnce) {
  LogCapture log;
  open({}, {52});
  EXPECT_TRUE(menu_->finished);
  EXPECT_EQ(menu_->GetState(), CharacterSelectMenu::StateFinished);
  EXPECT_EQ(closesFromMenu(), 1);
  open({-5, 9000}, {52});
  EXPECT_TRUE(menu_->finished);
  EXPECT_EQ(log.count("player candidates: 2 not actor types"), 1);
}

// Random lists of any 32-bit values, with duplicates and of any length up
// to 200: every face shown is a listed actor type, nothing past the grids is
// touched (the sanitizers watch), and each list with bad entries logs once.
TEST_F(SelectMenuTest, RandomCandidateListsShowOnlyListedActorTypes) {
  std::mt19937 random(123);
  auto list = [&] {
    std::vector<int32_t> values(random() % 201);
    for (int32_t& v : values) {
      switch (random() % 4) {
        case 0: v = static_cast<int32_t>(random()); break;
        case 1: v = static_cast<int32_t>(random() % 200) - 20; break;
        default: v = static_cast<int32_t>(random() % 6) + 45; break;  // many duplicates
      }
    }
    return values;
  };
  auto bad = [](const std::vector<int32_t>& values) {
    return std::any_of(values.begin(), values.end(), [](int32_t v) { return v < 0 || v >= ActorTypeCount; });
  };
  for (int round = 0; round < 60; ++round) {
    SCOPED_TRACE(round);
    const std::vector<int32_t> players = list();
    const std::vector<int32_t> partners = list();
    LogCapture log;
    open(players, partners);
    const std::set<int32_t> listed(players.begin(), players.end());
    const FaceIconGrid& grid = *menu_->GetPlayerView()->GetGrid();
    for (int i = 0; i < grid.GetIconCount(); ++i) {
      const CharacterSelectIcon& icon = *grid.GetIcons()[size_t(i)];
      if (!icon.IsVisible()) continue;
      EXPECT_TRUE(listed.count(icon.GetCharacter()));
      EXPECT_GE(icon.GetCharacter(), 0);
      EXPECT_LT(icon.GetCharacter(), ActorTypeCount);
    }
    const bool playerLogged = bad(players) || players.size() > 19;
    EXPECT_EQ(log.count("player candidates:"), playerLogged ? 1 : 0);
    if (menu_->GetState() == CharacterSelectMenu::StatePlayer) {
      keyDown({MenuOk});
      run(0.6f);
    }
    if (menu_->GetState() == CharacterSelectMenu::StatePartner) {
      const std::set<int32_t> offered(partners.begin(), partners.end());
      for (int32_t shown : offeredPartners()) {
        EXPECT_TRUE(offered.count(shown));
        EXPECT_NE(shown, menu_->player);
      }
      EXPECT_LE(log.count("partner candidates:"), 1);
      keyDown({MenuOk});
      run(0.6f);
      EXPECT_EQ(menu_->GetState(), CharacterSelectMenu::StateConfirm);
    }
    tree_.Destroy();
  }
}

// The roots' owner side: the shown callback and the equipment request.
class SelectRootTest : public SelectMenuTest {
 protected:
  template <class Root>
  void hook(Root& root) {
    root.SetShownCallback([this](bool shown) { shown_.push_back(shown); });
    root.SetOpenEquipCallback([this](int32_t type, int32_t slot) { equip_.push_back({type, slot}); });
  }
  std::vector<bool> shown_;
  std::vector<std::pair<int32_t, int32_t>> equip_;
};

TEST_F(SelectRootTest, TheRouteRootTellsItsOwnerAndPassesTheEquipmentRequest) {
  auto* root = new CharacterSelectRoot();
  hook(*root);
  tree_.SetRoot(root);
  EXPECT_FALSE(root->IsActive()) << "hidden until the choice begins";
  CharacterSelectMenu* menu = root->GetMenu();
  menu->playerCandidates = {45};
  menu->partnerCandidates = {52, 68};
  menu->Reset(false);
  root->Show();
  EXPECT_EQ(shown_, std::vector<bool>{true});
  tree_.Update(kFrame);
  tree_.Update(kFrame);
  menu->GetPartnerView()->GetGrid()->SelectCharacter(68);
  std::vector<int32_t> f2{MenuFunction2};
  root->BroadcastEvent(std::make_shared<EvtVKeyDown>(&f2));
  ASSERT_EQ(menu->GetState(), CharacterSelectMenu::StateStatus);
  tree_.Update(kFrame);
  // The status page's weapon bar asks for the equipment window.
  EquipBar* bar = menu->GetStatusView()->GetEquipBar(1);
  bar->SendEventToAncestors(std::make_shared<EvtSetFocusMsg>(bar, nullptr, kOpenEquipWindowRequest, 1));
  EXPECT_EQ(equip_, (std::vector<std::pair<int32_t, int32_t>>{{68, 1}}));
  // Cancelled from the partner view (one player): the root hears the close.
  std::vector<int32_t> cancel{MenuCancel};
  root->BroadcastEvent(std::make_shared<EvtVKeyDown>(&cancel));
  ASSERT_EQ(menu->GetState(), CharacterSelectMenu::StatePartner);
  tree_.Update(kFrame);
  root->BroadcastEvent(std::make_shared<EvtVKeyDown>(&cancel));
  EXPECT_TRUE(menu->finished);
  EXPECT_EQ(shown_, (std::vector<bool>{true, false}));
  EXPECT_FALSE(menu->IsVisible());
}

TEST_F(SelectRootTest, TheConfigurationPageMarksAChangeOnlyWhenAPlayerWasChosen) {
  auto* root = new ConfigCharacterSelectRoot();
  hook(*root);
  tree_.SetRoot(root);
  CharacterSelectMenu* menu = root->GetMenu();
  menu->playerCandidates = {45, 52};
  menu->partnerCandidates = {68};
  root->ShowMainWindow();
  EXPECT_FALSE(root->IsDone());
  tree_.Update(kFrame);
  std::vector<int32_t> ok{MenuOk}, cancel{MenuCancel};
  const struct {
    bool confirm;
    bool changed;
  } cases[] = {{false, false}, {true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.confirm);
    root->Deactivate();
    root->Activate();
    tree_.Update(kFrame);
    shown_.clear();
    root->BroadcastEvent(std::make_shared<EvtVKeyDown>(&ok));  // the window's one option
    EXPECT_TRUE(root->IsDone());
    EXPECT_EQ(menu->GetState(), CharacterSelectMenu::StatePlayer);
    if (c.confirm) {
      for (int step = 0; step < 3; ++step) {  // player, partner, confirmation
        tree_.Update(kFrame);
        root->BroadcastEvent(std::make_shared<EvtVKeyDown>(&ok));
        for (int f = 0; f < 40; ++f) tree_.Update(kFrame);
      }
    } else {
      tree_.Update(kFrame);
      root->BroadcastEvent(std::make_shared<EvtVKeyDown>(&cancel));
    }
    EXPECT_EQ(root->IsChanged(), c.changed);
    EXPECT_EQ(shown_, (std::vector<bool>{true, false}));
    EXPECT_FALSE(root->IsDone());
    EXPECT_TRUE(root->GetWindow()->IsVisible());
  }
}

}  // namespace
