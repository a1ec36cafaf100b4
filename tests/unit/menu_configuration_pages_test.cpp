// The configuration menu's pages inside the menu controller: which pages the
// progress and the route offer and the give-up page's tab, the tab keys
// round the list, the options page's rows over the settings (their limits,
// effects and sounds, and the save as it closes), the give-up pages' choices
// by floor and route, their question with the head bar hidden, Yes and No,
// the side stories' return to the main story, and the character page's
// candidates, its choice with the menu's keys waiting, and a confirmed
// change closing every menu with a request.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/actor/actor.h"
#include "game/dictionaries/routedesc.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/item/item.h"
#include "game/menu/characterselectwindow.h"
#include "game/menu/configurationmenu.h"
#include "game/menu/dungeonmenucontroller.h"
#include "game/menu/gamesettingwindow.h"
#include "game/menu/giveupwindow.h"
#include "game/menu/storagemenu.h"
#include "game/save/gamesetting.h"
#include "game/services/gameservices.h"
#include "game/services/settingsservices.h"
#include "game/state/gamedata.h"
#include "game/state/playrecord.h"
#include "game/ui/configurationroot.h"
#include "game/ui/select/characterselectmenu.h"
#include "game/ui/select/characterselectroots.h"
#include "support/const_texts.h"
#include "support/frame_step.h"
#include "support/menu_visit_frame.h"
#include "support/ui_fixture.h"
#include "support/ui_keys.h"
#include "vx/system/logging.h"

namespace orrin::test {
namespace {

using Page = ConfigurationMenu::Page;

// Runs the real menu controller over a map, route, settings and game data that the fixture holds,
// with keys played from scripts. What the menus do to the outside is caught by three hooks:
// applied_ lists the kinds of setting applied in order, saves_ counts the saves, and outcome_
// collects the flags handed to the game. Tests change route_, map_ or game_ before OpenOn, which
// is when the offered pages and options are settled.
class ConfigurationPagesTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    Orrin::UI::UIServices::getInstance().sounds = &sounds_;
    keys_.install();
    GameServices::getInstance().keys = &keys_.keys();
    GameServices::getInstance().gameData = &game_;
    GameServices::getInstance().playRecord = &play_;
    GameServices::getInstance().setting = &setting_;
    GameServices::getInstance().language = GameLanguage::English;
    // A game manager an earlier test left alive would otherwise still hold the
    // settings hooks (its key-icon refresh reads key bindings this page has not).
    SettingsServices::getInstance() = SettingsServices{};
    // This hook and the save hook capture the fixture, while the service singletons outlive it, so
    // TearDown has to clear both.
    GameServices::getInstance().applyGameSetting = [this](int32_t kind) {
      applied_.push_back(kind);
      return true;
    };
    SettingsServices::getInstance().saveSettings = [this] {
      ++saves_;
      return true;
    };
    ASSERT_NO_FATAL_FAILURE(texts_.set({
        {"giveup_window_s_pszConfirmDialogText_0", "give up?"},
        {"giveup_window_s_pszConfirmDialogText_1", "suspend?"},
        {"npc_script_DLC01Stronghold_floor01_0001", "back to the main tale?"},
        {"dialog_window_g_strYes", "Yes"},
        {"dialog_window_g_strNo", "No"},
    }));
    controller_ = std::make_unique<DungeonMenuController>();
    DungeonMenuHost host;
    host.map = [this] { return &map_; };
    // Flags are added to outcome_ and never taken out here, so a test with several cases sets it
    // back to 0 before each one.
    host.setOutcome = [this](uint32_t flags) { outcome_ |= flags; };
    controller_->SetHost(host);
    ASSERT_TRUE(controller_->CreateMenus(nullptr));
    // The route is asked for through a function, so a test can change route_ between two openings
    // without building the menus again.
    Menu().SetRouteSource([this] { return &route_; });
    controller_->SetContext(&player_);
  }
  void TearDown() override {
    // The controller goes first, while the services its menus were built on are still set.
    controller_.reset();
    SettingsServices::getInstance() = SettingsServices{};
    GameServices::getInstance().applyGameSetting = nullptr;
    GameServices::getInstance().keys = nullptr;
    GameServices::getInstance().gameData = nullptr;
    GameServices::getInstance().playRecord = nullptr;
    GameServices::getInstance().setting = nullptr;
    UITest::TearDown();
  }

  ConfigurationMenu& Menu() {
    return *static_cast<ConfigurationMenu*>(controller_->GetMenu(eMenuType::Configuration));
  }
  // Casts the page now shown without a check, so it may be called only while a give-up page is
  // selected. The tests that use it assert GetResult first.
  GiveUpWindow& GiveUp() { return *static_cast<GiveUpWindow*>(Menu().GetPage(Menu().GetResult())); }
  bool HeadBarShown() { return Menu().GetRoot()->GetContainer()->IsVisible(); }

  bool Frame(std::set<int> held = {}) { return MenuVisitFrame(keys_, *controller_, std::move(held)); }
  // The key script ("- down down - ok", ui_keys.h); true once everything has closed.
  bool Play(const std::string& script) {
    bool closed = false;
    // Frame stands on the left of the || so that the rest of the script still runs after the menus
    // have closed; the other way round the remaining frames would be skipped and their keys never
    // released.
    for (const std::set<int>& held : ScriptedMenuKeys::parse(script)) closed = Frame(held) || closed;
    return closed;
  }
  // Idle frames until the page has taken the dialog's answer.
  void AnswerTaken() {
    // The wait is bounded, so a dialog that never closes fails the test and does not hang it. The
    // fatal check leaves this helper alone; the calling test goes on after it.
    for (int i = 0; i < 60 && controller_->GetDialog().IsShown(); ++i) Frame();
    ASSERT_FALSE(controller_->GetDialog().IsShown());
  }
  void OpenOn(Page page) {
    controller_->Open(eMenuType::Configuration, page);
    Frame();
  }

  RecordingSoundPlayer sounds_;
  ScriptedMenuKeys keys_;
  ScopedConstTexts texts_;
  // game_ is constructed from play_, so play_ has to be declared before it.
  PlayRecord play_;
  GameData game_{play_, [] { return 1u; }};
  GameSetting setting_;
  RouteDesc route_;
  CDungeonMap map_;
  CActor player_;
  std::unique_ptr<DungeonMenuController> controller_;
  std::vector<int32_t> applied_;
  int saves_ = 0;
  uint32_t outcome_ = 0;
};

TEST(ConfigurationPageListTest, FollowsTheProgressFlagsAndTheRoutesStory) {
  struct Case {
    const char* what;
    int storyKind;
    bool strongholdRoute;
    std::vector<eGF> flags;
    std::vector<int32_t> pages;
  };
  // Pages 0, 3 and 4 are in each row. The progress flag adds 1 and 2, a stronghold route adds the
  // character page 5, and the last number is the give-up page: 6 for the main story, 7 to 10 for
  // side stories 1 to 4. Story 5 gets page 5 only once its flag is set, and an unlisted kind falls
  // back to the main story's list.
  const Case cases[] = {
      {"main story, early", 0, false, {}, {0, 3, 4, 6}},
      {"main story, map and records open", 0, false, {eGF::npc_mornstel_02}, {0, 1, 2, 3, 4, 6}},
      {"a stronghold route", 0, true, {}, {0, 3, 4, 5, 6}},
      {"side story 1", 1, false, {}, {0, 3, 4, 7}},
      {"side story 2", 2, false, {}, {0, 3, 4, 8}},
      {"side story 3 before its chapter: no give-up page", 3, false, {}, {0, 3, 4}},
      {"side story 3 after it", 3, false, {eGF::npc_pelgrith_01}, {0, 3, 4, 9}},
      {"side story 4", 4, false, {}, {0, 3, 4, 10}},
      {"story 5's stronghold before its chapter", 5, true, {}, {0, 3, 4, 6}},
      {"story 5's stronghold after it", 5, true, {eGF::ZEPH_CR_Main_01}, {0, 3, 4, 5, 6}},
      {"a kind not listed", 9, false, {}, {0, 3, 4, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new store for each row, so that flags set by an earlier row cannot open pages in a later
    // one.
    GameVarStore flags;
    for (eGF flag : c.flags) flags.SetFlag(flag, true);
    RouteDesc route;
    route.storyType = static_cast<uint8_t>(c.storyKind);
    route.stronghold = c.strongholdRoute;
    EXPECT_EQ(ConfigurationMenu::OfferedPages(&flags, &route), c.pages);
  }
  // Without flags and without a route the list is that of the early main story.
  EXPECT_EQ(ConfigurationMenu::OfferedPages(nullptr, nullptr), (std::vector<int32_t>{0, 3, 4, 6}));
}

TEST_F(ConfigurationPagesTest, TheWantedPageOrTheFirstAndTheTabKeysGoRound) {
  route_.stronghold = true;
  game_.vars.SetFlag(eGF::npc_mornstel_02, true);
  map_.floorType_ = eFloorType::Stronghold;
  OpenOn(Page::CharacterPage);
  EXPECT_EQ(Menu().GetResult(), Page::CharacterPage);
  // Every tab, the give-up page's the stronghold floor's.
  EXPECT_EQ(Menu().GetRoot()->GetHeadBar()->GetVisibleTabs(), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6}));
  // The list is 0 to 6 and the character page is 5. One tab to the right gives 6, the next wraps
  // to 0, and a tab to the left wraps back to 6.
  Play("tabright -");
  EXPECT_EQ(Menu().GetResult(), Page::GiveUpPage);
  Play("tabright -");
  EXPECT_EQ(Menu().GetResult(), Page::BacklogPage);
  Play("tableft -");
  EXPECT_EQ(Menu().GetResult(), Page::GiveUpPage);
  // The idle frames after cancel let the closing fade run out, since a menu still fading counts as
  // open.
  Play("cancel - - - - - - - - - - - - - - - - - - - -");
  ASSERT_FALSE(Menu().IsOpen());

  // Outside a stronghold the character change is not offered: the backlog shows.
  route_.stronghold = false;
  map_.floorType_ = eFloorType::Normal;
  OpenOn(Page::CharacterPage);
  EXPECT_EQ(Menu().GetResult(), Page::BacklogPage);
  // Tab numbers are not page numbers at the end of the list. The give-up page is page 6 in both
  // halves of this test, but on an ordinary floor it shows tab 7 and on a stronghold floor tab 6.
  EXPECT_EQ(Menu().GetRoot()->GetHeadBar()->GetVisibleTabs(), (std::vector<int32_t>{0, 1, 2, 3, 4, 7}));
}

TEST_F(ConfigurationPagesTest, TheOptionsRowsChangeWithinTheirLimitsApplyAndSaveAsThePageCloses) {
  struct Case {
    const char* what;
    const char* keys;  // from the first row
    int music, miniMap;
    float speed;
    std::vector<int32_t> applied;
    std::vector<int32_t> sounds;
  };
  constexpr int32_t kCursor = Orrin::UI::SoundCursor;
  // A cursor move or a volume step needs its key held for two frames, hence "left left"; the
  // minimap and the speed change on a single frame. From row 0, three moves down reach the minimap
  // and two moves up wrap round to the speed. In the last row two moves and two steps, 1.0 to 1.5
  // to 2.0, make four sounds, and the third step right adds neither a sound nor an apply.
  const Case cases[] = {
      {"music down a step", "left left -", 90, 2, 1.0f, {1}, {kCursor}},
      {"music at 100 does not rise", "right right -", 100, 2, 1.0f, {}, {}},
      {"up from the first row reaches the key guide", "up up - left -", 100, 2, 1.0f, {}, {kCursor, kCursor}},
      {"minimap to the right, then at its end silently", "down down - down down - down down - right - right -", 100,
       3, 1.0f, {}, {kCursor, kCursor, kCursor, kCursor}},
      {"game speed up", "up up - up up - right -", 100, 2, 1.5f, {3}, {kCursor, kCursor, kCursor}},
      {"game speed at 2.0: no change, no apply, no sound", "up up - up up - right - right - right -", 100, 2, 2.0f,
       {3, 3}, {kCursor, kCursor, kCursor, kCursor}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from the default settings, which the expected values rely on: music 100,
    // minimap mode 2 and speed 1.0.
    setting_ = GameSetting{};
    applied_.clear();
    OpenOn(Page::SettingsPage);
    ASSERT_EQ(Menu().GetResult(), Page::SettingsPage);
    const SettingsRows& rows = *Menu().GetSettings()->GetRows();
    // Outside Japanese eight rows, every one in view.
    EXPECT_EQ(rows.Rows().size(), 8u);
    EXPECT_EQ(rows.Cursor(), 0u);
    // Cleared after the page is open, so sounds made by the opening are not counted.
    sounds_.played.clear();
    Play(c.keys);
    EXPECT_EQ(setting_.musicVolume, c.music);
    EXPECT_EQ(setting_.miniMapMode, c.miniMap);
    EXPECT_FLOAT_EQ(setting_.gameSpeed, c.speed);
    EXPECT_EQ(applied_, c.applied);
    EXPECT_EQ(sounds_.played, c.sounds);
    EXPECT_EQ(Menu().GetSettings()->GetFirstRow(), 0);
    // The count runs on through the cases, so the check compares it with the value before closing.
    const int saved = saves_;
    Play("cancel - - - - - - - - - - - - - - - - - - - -");
    EXPECT_EQ(saves_, saved + 1) << "closing the page saves the settings";
  }
}

TEST_F(ConfigurationPagesTest, TheStorysOptionsWindowSavesOnlyAfterItOpened) {
  GameSettingWindow& story = Menu().GetStorySettings();
  // A window that was never opened has nothing to save, so this close must leave the count at 0.
  story.ForStory().Close();
  EXPECT_EQ(saves_, 0);
  story.ForStory().Open();
  // A volume steps on the held key's first repeat.
  for (const std::set<int>& held : ScriptedMenuKeys::parse("- left left")) {
    keys_.frame(held);
    story.ForStory().Update(kFrame);
  }
  EXPECT_EQ(setting_.musicVolume, 90);
  story.ForStory().Close();
  EXPECT_EQ(saves_, 1);
}

TEST_F(ConfigurationPagesTest, GivingUpOrSuspendingAsksFirstWithTheHeadBarHidden) {
  struct Case {
    const char* what;
    eFloorType floor;
    uint32_t outcome;  // 0: No answered
  };
  const Case cases[] = {
      {"an ordinary floor gives up", eFloorType::Normal, eGameFlags::GiveUp},
      {"a stronghold floor suspends", eFloorType::Stronghold, eGameFlags::Suspend},
      {"No comes back", eFloorType::Normal, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    outcome_ = 0;
    map_.floorType_ = c.floor;
    OpenOn(Page::GiveUpPage);
    ASSERT_EQ(Menu().GetResult(), Page::GiveUpPage);
    // In the main story the floor alone decides which single option the page offers.
    const int32_t only = c.floor == eFloorType::Stronghold ? GiveUpWindow::SuspendOption : GiveUpWindow::GiveUpOption;
    EXPECT_EQ(GiveUp().GetOptions(), std::vector<int32_t>{only});
    sounds_.played.clear();
    // A single option: up and down stay on it and still sound.
    Play("- up up - down down -");
    EXPECT_EQ(GiveUp().GetCursor(), 0);
    EXPECT_EQ(sounds_.played, (std::vector<int32_t>{Orrin::UI::SoundCursor, Orrin::UI::SoundCursor}));
    Play("ok -");
    EXPECT_TRUE(controller_->GetDialog().IsShown());
    // The question being asked is kept as the option's number plus one.
    EXPECT_EQ(GiveUp().GetPending(), only + 1);
    EXPECT_FALSE(HeadBarShown());
    // The dialog's cursor starts on No; up moves it to Yes.
    const bool yes = c.outcome != 0;
    Play(yes ? "- up up - ok -" : "- ok -");
    AnswerTaken();
    EXPECT_EQ(outcome_, c.outcome);
    EXPECT_EQ(Menu().HasRequest(), yes);
    if (yes) {
      // After Yes no further key is pressed: the request makes the menus close by themselves, and
      // the frames only give the fade time to finish.
      for (int i = 0; i < 60 && Menu().IsOpen(); ++i) Frame();
      EXPECT_FALSE(Menu().IsOpen()) << "every menu closes";
    } else {
      EXPECT_TRUE(HeadBarShown());
      EXPECT_EQ(GiveUp().GetPending(), GiveUpWindow::NoQuestion);
      EXPECT_EQ(GiveUp().GetCursor(), 0);
      EXPECT_TRUE(Menu().IsOpen());
      Play("cancel - - - - - - - - - - - - - - - - - - - -");
    }
    // A request left standing would carry over into the next case.
    controller_->ClearRequests();
  }
}

// The give-up's two trace lines are debug lines of the log: nothing on
// standard output, nothing on a player's terminal at the default threshold.
TEST_F(ConfigurationPagesTest, TheGiveUpTracesAreDebugLines) {
  const std::string lines[] = {"GiveUpWindow::ProcessSelectMenu show", "GiveUpWindow::Update close"};
  for (const bool debug : {false, true}) {
    SCOPED_TRACE(debug ? "threshold debug" : "default threshold");
    outcome_ = 0;
    map_.floorType_ = eFloorType::Normal;
    vx::Logging::setThreshold(debug ? vx::LogDebug : vx::LogInfo);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    OpenOn(Page::GiveUpPage);
    // Asks the question, moves the dialog's cursor from No up to Yes and confirms, so both the
    // showing and the closing trace are reached.
    Play("ok - - up up - ok -");
    AnswerTaken();
    // Both captures end before the checks below, so the message of a failing check reaches the
    // real output.
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    vx::Logging::setThreshold(vx::LogInfo);
    EXPECT_EQ(outcome_, eGameFlags::GiveUp);
    EXPECT_EQ(out, "");
    for (const std::string& line : lines) {
      // The loop variable is itself the expected value: at the debug threshold each trace has to
      // be there along with its level and source file, at the default one the search has to fail.
      EXPECT_EQ(err.find("DEBUG:giveupwindow.cpp") != std::string::npos && err.find(line) != std::string::npos, debug)
          << err;
    }
    for (int i = 0; i < 60 && Menu().IsOpen(); ++i) Frame();
    controller_->ClearRequests();
  }
}

TEST_F(ConfigurationPagesTest, ASideStorysPageOffersTheReturnOnlyOnAStrongholdRoute) {
  struct Case {
    const char* what;
    eFloorType floor;
    bool strongholdRoute;
    std::vector<int32_t> options;
  };
  using G = GiveUpWindow;
  // The return needs both a stronghold route and a stronghold floor; the first two rows each lack
  // one of them. Where it is offered it comes second, after suspending.
  const Case cases[] = {
      {"an ordinary floor", eFloorType::Normal, true, {G::GiveUpOption}},
      {"a stronghold floor of an ordinary route", eFloorType::Stronghold, false, {G::SuspendOption}},
      {"a stronghold route", eFloorType::Stronghold, true, {G::SuspendOption, G::ReturnOption}},
  };
  route_.storyType = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    map_.floorType_ = c.floor;
    route_.stronghold = c.strongholdRoute;
    OpenOn(Page::KelvanerenGiveUpPage);
    ASSERT_EQ(Menu().GetResult(), Page::KelvanerenGiveUpPage);
    EXPECT_EQ(GiveUp().GetOptions(), c.options);
    Play("cancel - - - - - - - - - - - - - - - - - - - -");
  }
}

TEST_F(ConfigurationPagesTest, ReturningToTheMainStoryPutsThingsAwayOnlyBeforeTheSideStoryIsCleared) {
  route_.storyType = 1;
  route_.stronghold = true;
  map_.floorType_ = eFloorType::Stronghold;
  for (const bool cleared : {false, true}) {
    SCOPED_TRACE(cleared ? "cleared" : "not cleared");
    outcome_ = 0;
    // With the flag unset the money and fuel carried go to the bank: 500 and 30 become 0, and the
    // bank holds 500 and 30. With it set they stay with the player and the bank stays at 0.
    game_.vars.SetFlag(eGF::dlc01_route_07_clear, cleared);
    // A start other than 0, so the later check passes only if the return really resets the
    // dungeon.
    game_.currentDungeon = 7;
    // Purse and bank are set again on each pass, because the first pass moves the amounts from one
    // to the other.
    game_.moneyCarried = 500;
    game_.SetFuel(30);
    game_.SetBankedMoney(0);
    game_.SetBankedFuel(0);
    OpenOn(Page::KelvanerenGiveUpPage);
    // Down moves from suspending to the return, ok asks the question, up goes from No to Yes and
    // the last ok confirms.
    Play("- down down - ok - up up - ok -");
    AnswerTaken();
    EXPECT_EQ(outcome_, eGameFlags::NextDungeon);
    EXPECT_EQ(game_.currentDungeon, 0);
    EXPECT_EQ(game_.PlayerCharacter(), 45);
    EXPECT_EQ(game_.moneyCarried, cleared ? 500u : 0u);
    EXPECT_EQ(game_.FuelCarried(), cleared ? 30u : 0u);
    EXPECT_EQ(game_.MoneyBank(game_.StorageIndex()), cleared ? 0u : 500u);
    EXPECT_EQ(game_.FuelBank(game_.StorageIndex()), cleared ? 0u : 30u);
    for (int i = 0; i < 60 && Menu().IsOpen(); ++i) Frame();
    controller_->ClearRequests();
  }
}

TEST_F(ConfigurationPagesTest, TheCharacterPageOffersTheRoutesCharactersAndAConfirmedChangeClosesEverything) {
  using Orrin::UI::CharacterSelectMenu;
  route_.stronghold = true;
  route_.availablePlayers = {{45, -1}, {52, -1}};
  map_.floorType_ = eFloorType::Stronghold;
  play_.FindOrAddCharacterRecord(52);
  OpenOn(Page::CharacterPage);
  ASSERT_EQ(Menu().GetResult(), Page::CharacterPage);
  auto& page = *static_cast<CharacterSelectWindow*>(Menu().GetPage(Page::CharacterPage));
  Orrin::UI::ConfigCharacterSelectRoot& root = *page.GetRoot();
  CharacterSelectMenu& select = *root.GetMenu();
  EXPECT_EQ(select.playerCandidates, (std::vector<int32_t>{45, 52}));
  EXPECT_EQ(select.partnerCandidates, std::vector<int32_t>{52}) << "the route list's end mark is no partner";
  EXPECT_FALSE(root.IsDone()) << "the one-option window first";

  // The option opens the choice; the menu's tab keys wait meanwhile, and
  // backing out of the choice comes back to the window.
  Play("ok - - tabright - -");
  // IsDone speaks of the one-option window and not of the choice of characters: it turns true when
  // the option is taken and false again when the choice is backed out of.
  EXPECT_TRUE(root.IsDone());
  EXPECT_EQ(Menu().GetResult(), Page::CharacterPage);
  EXPECT_EQ(select.GetState(), CharacterSelectMenu::StatePlayer);
  Play("cancel - - - -");
  EXPECT_FALSE(root.IsDone());
  EXPECT_TRUE(Menu().IsOpen());
  EXPECT_FALSE(controller_->HasAnyRequest());

  // Player, partner, confirmation: the menu closes with a request for the turn logic.
  Play("ok - -");
  ASSERT_TRUE(root.IsDone());
  bool closed = false;
  // One round each for the player, the partner and the confirmation. The idle frames let each step
  // get ready before ok is pressed and released. The cursor is never moved, so ok takes the first
  // candidate of each list: 45 as the player and 52 as the partner.
  for (int step = 0; step < 3 && !closed; ++step) {
    for (int i = 0; i < 40 && !closed; ++i) closed = Frame();
    // Frame is called first so that the key is pressed and let go in each round, whatever closed
    // already says.
    closed = Frame({Orrin::UI::MenuOk}) || closed;
    closed = Frame() || closed;
  }
  for (int i = 0; i < 60 && !closed; ++i) closed = Frame();
  EXPECT_TRUE(closed);
  EXPECT_EQ(select.player, 45);
  EXPECT_EQ(select.partner, 52);
  EXPECT_TRUE(controller_->HasAnyRequest());
}

TEST_F(ConfigurationPagesTest, TheCharacterPageRefusesACursedSlotOfTheStoredEquipment) {
  route_.stronghold = true;
  map_.floorType_ = eFloorType::Stronghold;
  OpenOn(Page::CharacterPage);
  auto& page = *static_cast<CharacterSelectWindow*>(Menu().GetPage(Page::CharacterPage));
  CharacterEquipment& stored = game_.GetOrAddCharacterEquipment(52);
  // The curse is put on slot 0 alone, so the test can show that the slots are judged one by one: 0
  // is refused while 1 still opens.
  stored.items[0] = std::make_unique<IItemImpl>();
  ASSERT_TRUE(stored.items[0]->Init(static_cast<int>(eItemCategory::Weapon), 0));
  // Adds the curse to whatever flags Init has set, so it has to come after Init.
  stored.items[0]->flags_ |= ItemStateFlags::Cursed;
  sounds_.played.clear();
  page.OnOpenEquipWindow(52, 0);
  EXPECT_FALSE(page.GetStorage().IsOpen());
  EXPECT_EQ(sounds_.played, std::vector<int32_t>{Orrin::UI::SoundMenuRefused});
  page.OnOpenEquipWindow(52, 3);
  EXPECT_FALSE(page.GetStorage().IsOpen()) << "no fourth slot";
  sounds_.played.clear();
  page.OnOpenEquipWindow(52, 1);
  EXPECT_TRUE(page.GetStorage().IsOpen());
  // The page counts the slots from 0 and the storage menu from 1, so the page's slot 1 arrives as
  // 2.
  EXPECT_EQ(page.GetStorage().GetEquipSlot(), 2);
  EXPECT_EQ(sounds_.played, std::vector<int32_t>{Orrin::UI::SoundDecide});
  stored.DestroyItems();
}

}  // namespace
}  // namespace orrin::test
