// The result summary menu inside the menu controller: the jingle of each
// outcome, the HUD hidden while it is open, the retry offered or not (by
// outcome, retry_disable, a stronghold, a GameClear still standing, a route
// outside the table), OK taken only once the screen is ready, the question's
// answers (Yes makes the route played the next route, No goes on, cancel
// returns to the screen), the puzzle routes' shortcut and a missing result.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/dictionaries/routedesc.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonrelay.h"
#include "game/menu/dungeonmenucontroller.h"
#include "game/menu/resultsummarymenu.h"
#include "game/render/screenfade.h"
#include "game/script/scriptmanager.h"
#include "game/services/gameservices.h"
#include "game/sound/soundmanager.h"
#include "game/state/gamedata.h"
#include "game/state/playrecord.h"
#include "game/state/rankingtable.h"
#include "game/ui/commonselectroot.h"
#include "game/ui/hud/hudcontroller.h"
#include "game/ui/result/resultscreen.h"
#include "game/ui/textlabel.h"
#include "support/command_steps.h"
#include "support/const_texts.h"
#include "support/ranking_tables.h"
#include "support/ui_fixture.h"
#include "support/ui_keys.h"

namespace {

using namespace orrin::test;
using Orrin::UI::MenuCancel;
using Orrin::UI::MenuCursorUp;
using Orrin::UI::MenuOk;
using Orrin::UI::ResultMenu;
using Summary = CResultSummaryMenu;

// An eighth of a second is exact in binary, so adding it up brings no rounding. The frame counts
// below follow from it: 30 frames are 3.75 s and 80 are 10 s.
constexpr float kSummaryFrame = 0.125f;
// These four numbers are places in kSummaryRoutes, counted from 0, so the table and the constants
// must change together.
constexpr uint16_t kPlainRoute = 0;
constexpr uint16_t kNoRetryRoute = 1;
constexpr uint16_t kPuzzleRoute = 2;
constexpr uint16_t kStrongholdRoute = 3;

constexpr const char* kSummaryRoutes = R"(
RouteDescTable = {
  { name = "Plain", floor_count = {3, 3}, caution_turn_count = {0, 0, 0} },
  { name = "Once", floor_count = {3, 3}, caution_turn_count = {0, 0, 0}, retry_disable = true },
  { name = "Puzzle", floor_count = {1, 1}, caution_turn_count = {0, 0, 0}, pazzle = true },
  { name = "Keep", floor_count = {1, 1}, caution_turn_count = {0, 0, 0}, stronghold = true },
}
)";

// Keeps two routes apart: the one in the result record and the one being played, held in
// game_.run.dungeon. The retry depends on both, so Open takes them separately.
class ResultSummaryTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    ASSERT_TRUE(scripts_.Initialize());
    scripts_.OpenLibraries(ScriptManager::LibTable);
    ASSERT_TRUE(routes_.LoadChunk(&scripts_, kSummaryRoutes, std::char_traits<char>::length(kSummaryRoutes), "routes"));
    Orrin::UI::UIServices::getInstance().sounds = &sounds_;
    keys_.install();
    GameServices::getInstance().keys = &keys_.keys();
    GameServices::getInstance().gameData = &game_;
    GameServices::getInstance().screenFade = &fade_;
    ASSERT_NO_FATAL_FAILURE(texts_.set({
        {"const_g_pszRetryMessage_0", "again?"},
        {"const_g_pszRetryMessage_1", "puzzle again?"},
        {"dialog_window_g_strYes", "Yes"},
        {"dialog_window_g_strNo", "No"},
    }));
    DungeonRelay::getInstance().Reset();
    // Done before CreateMenus, so the menus are built with a new action manager and not one left
    // by an earlier test.
    CActionManager::DestroyInstance();
    controller_ = std::make_unique<DungeonMenuController>();
    DungeonMenuHost host;
    host.hud = [this] { return &hud_; };
    controller_->SetHost(host);
    ASSERT_TRUE(controller_->CreateMenus(CActionManager::GetInstance()));
    // The sources are asked when needed and read the fixture's members then, so a test can change
    // the route or the flags without setting up the menu again.
    Menu().SetRouteSource([this] { return routes_.GetRoute(game_.run.dungeon); });
    Menu().SetRouteTableSource([this] { return &routes_; });
    Menu().SetOutcomeSource([this] { return outcome_; });
  }
  void TearDown() override {
    // The controller goes first, because its menus were created with the action manager that is
    // destroyed next.
    controller_.reset();
    CActionManager::DestroyInstance();
    DungeonRelay::getInstance().Reset();
    // The services hold plain pointers to members of this fixture, so they are cleared before
    // those members are gone.
    GameServices::getInstance().keys = nullptr;
    GameServices::getInstance().gameData = nullptr;
    GameServices::getInstance().screenFade = nullptr;
    UITest::TearDown();
  }

  Summary& Menu() { return *dynamic_cast<Summary*>(controller_->GetMenu(eMenuType::ResultSummaryMenu)); }

  // The floor exit's opening: the screen covered, the result of the route played.
  void Open(RunOutcome outcome, uint16_t route = kPlainRoute, uint16_t played = kPlainRoute) {
    game_.run.dungeon = played;
    // This frees the previous record while the menu may still point to it. The new one must be
    // handed over, as is done below, before the menu runs again.
    result_ = MakeRankedResult(route, 800, outcome, 4000, 1);
    fade_.SetCovered(ScreenFade::Colour{});
    Menu().SetResultRecord(result_.get());
    controller_->Open(eMenuType::ResultSummaryMenu, 0);
  }
  // One frame with these keys held; true once everything has closed.
  bool Frame(std::set<int> held = {}) {
    // The keys and the fade move on before the controller, so the menu's update sees this frame's
    // input and fade.
    keys_.frame(std::move(held));
    fade_.Update(kSummaryFrame);
    const bool closed = controller_->Update(kSummaryFrame);
    controller_->Draw();
    sound_.NextFrame();
    // The session ends only in the frame that closed everything, after that frame has been drawn.
    if (closed) controller_->EndSession();
    return closed;
  }
  bool Idle(int frames) {
    bool closed = false;
    for (int i = 0; i < frames && !closed; ++i) closed = Frame();
    return closed;
  }
  // Until the screen is ready and waits for OK.
  void ReachDecision() {
    // Waits at most 80 frames, so a screen that never gets ready fails the assertions below and
    // does not hang the test.
    for (int i = 0; i < 80 && Menu().GetRoot()->GetMenu()->GetState() != ResultMenu::Ready; ++i) Frame();
    ASSERT_EQ(Menu().GetRoot()->GetMenu()->GetState(), ResultMenu::Ready);
    ASSERT_EQ(Menu().GetStateIndex(), Summary::WaitForDecideState);
  }
  // A free frame, the key pressed, a free frame; true once everything has closed.
  bool Press(int key) {
    bool closed = Frame();
    // Frame stands on the left of the or, here and below, so it runs even when closed is already
    // true.
    closed = Frame({key}) || closed;
    return Frame() || closed;
  }
  bool AskedToRetry() const { return controller_->GetDialog().IsShown(); }
  // Returns only the first line of the message, or an empty string when it has none.
  std::string Question() const {
    const auto& lines = controller_->GetDialog().GetRoot()->GetMessage()->GetLines();
    return lines.empty() ? std::string() : lines.front();
  }

  RecordedSound sound_;
  RecordingSoundPlayer sounds_;
  ScriptedMenuKeys keys_;
  ScopedConstTexts texts_;
  ScriptManager scripts_;
  RouteDescSet routes_;
  PlayRecord play_;
  GameData game_{play_, [] { return 1u; }};
  ScreenFade fade_;
  HUDController hud_;
  uint32_t outcome_ = 0;
  std::unique_ptr<RunResult> result_;
  std::unique_ptr<DungeonMenuController> controller_;
};

TEST_F(ResultSummaryTest, EachOutcomePlaysItsJingleAndTheHudHidesWhileTheScreenIsUp) {
  struct Case {
    RunOutcome outcome;
    int jingle;
  };
  const Case cases[] = {{RunOutcome::Cleared, Summary::kClearJingle},
                        {RunOutcome::Defeated, Summary::kDefeatJingle},
                        {RunOutcome::GaveUp, Summary::kLeaveJingle},
                        {RunOutcome::ReturnedHome, Summary::kLeaveJingle}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.outcome));
    // The record of sounds grows over all the cases, so the count from before shows that this
    // opening added one.
    const size_t before = sound_.Plays().size();
    // A route without a retry lets a loss go straight to the end after OK, so all four outcomes
    // can share the same steps.
    Open(c.outcome, kNoRetryRoute, kNoRetryRoute);
    ASSERT_GT(sound_.Plays().size(), before);
    EXPECT_EQ(sound_.Plays().back(), RecordedSound::Of(CSoundManager::Jingle, c.jingle));
    EXPECT_TRUE(hud_.IsHidden());
    EXPECT_TRUE(Menu().GetRoot()->IsActive());
    EXPECT_EQ(Menu().GetStateIndex(), Summary::FadeInState);
    ASSERT_NO_FATAL_FAILURE(ReachDecision());
    EXPECT_TRUE(fade_.IsOff());
    // OK only starts the fade-out, so the menu is still open here and closes during the idle
    // frames.
    EXPECT_FALSE(Press(MenuOk));
    EXPECT_FALSE(AskedToRetry());
    EXPECT_TRUE(Idle(30));
    EXPECT_TRUE(fade_.IsCovered());
    EXPECT_FALSE(hud_.IsHidden());
    EXPECT_FALSE(Menu().GetRoot()->IsActive());
    EXPECT_FALSE(controller_->IsOpen());
  }
}

TEST_F(ResultSummaryTest, ARetryIsOfferedOnlyForALossOnARouteThatAllowsIt) {
  struct Case {
    const char* what;
    RunOutcome outcome;
    uint16_t route;   // of the result
    uint16_t played;  // the route being played
    uint32_t outcomeFlags;
    bool asked;
  };
  // The first two rows are asked, and the others each show one reason to refuse. In the stronghold
  // row only the route played differs from the plain defeat, and in the last row only the route of
  // the result does, as 40 is past the four in the table.
  const Case cases[] = {
      {"defeat", RunOutcome::Defeated, kPlainRoute, kPlainRoute, eGameFlags::GameOver, true},
      {"given up", RunOutcome::GaveUp, kPlainRoute, kPlainRoute, eGameFlags::GiveUp, true},
      {"clear", RunOutcome::Cleared, kPlainRoute, kPlainRoute, 0, false},
      {"return home", RunOutcome::ReturnedHome, kPlainRoute, kPlainRoute, eGameFlags::Return, false},
      {"retry_disable", RunOutcome::Defeated, kNoRetryRoute, kNoRetryRoute, eGameFlags::GameOver, false},
      {"a stronghold being played", RunOutcome::Defeated, kPlainRoute, kStrongholdRoute, eGameFlags::GameOver, false},
      {"GameClear still standing", RunOutcome::Defeated, kPlainRoute, kPlainRoute,
       eGameFlags::GameOver | eGameFlags::GameClear, false},
      {"a route outside the table", RunOutcome::Defeated, 40, kPlainRoute, eGameFlags::GameOver, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    outcome_ = c.outcomeFlags;
    Open(c.outcome, c.route, c.played);
    ASSERT_NO_FATAL_FAILURE(ReachDecision());
    EXPECT_FALSE(Press(MenuOk));
    EXPECT_EQ(AskedToRetry(), c.asked);
    if (c.asked) {
      EXPECT_EQ(Question(), "again?");
      // As the cursor starts on No, a single OK declines, which the next line relies on.
      EXPECT_EQ(controller_->GetDialog().GetRoot()->GetCursorIndex(), 1) << "the cursor on No";
      EXPECT_FALSE(Press(MenuOk)) << "No";
    }
    EXPECT_TRUE(Idle(40));
    // Reset in SetUp left this at -1 and no case here may change it, so one wrong retry would also
    // fail the cases after it.
    EXPECT_EQ(DungeonRelay::getInstance().nextDungeon, -1);
  }
}

TEST_F(ResultSummaryTest, OkBeforeTheScreenIsReadyOnlySkipsItsSequence) {
  Open(RunOutcome::Defeated);
  // The menu waits for a decision as soon as its fade-in is over, while the screen is still
  // playing its own sequence. The two checks below make sure the test is in that gap.
  for (int i = 0; i < 10 && Menu().GetStateIndex() != Summary::WaitForDecideState; ++i) Frame();
  ASSERT_EQ(Menu().GetStateIndex(), Summary::WaitForDecideState);
  ASSERT_NE(Menu().GetRoot()->GetMenu()->GetState(), ResultMenu::Ready);
  sounds_.played.clear();
  EXPECT_FALSE(Press(MenuOk));
  EXPECT_FALSE(AskedToRetry());
  EXPECT_EQ(Menu().GetStateIndex(), Summary::WaitForDecideState);
  EXPECT_EQ(Menu().GetRoot()->GetMenu()->GetState(), ResultMenu::Ready);
  // The first OK was used up by the skip, so the decide sound has to wait for the second one.
  EXPECT_TRUE(sounds_.played.empty());
  EXPECT_FALSE(Press(MenuOk));
  EXPECT_TRUE(AskedToRetry());
  // Only the first sound is compared, since the question may add its own after it.
  EXPECT_EQ(sounds_.played.front(), Orrin::UI::SoundDecide);
}

TEST_F(ResultSummaryTest, TheAnswersToTheRetryQuestion) {
  struct Case {
    const char* what;
    const char* keys;  // a key script (ui_keys.h) once asked
    bool closes;
    int16_t nextRoute;
  };
  // The cursor starts on No, so Yes needs one step up first, with the key held for two frames,
  // while OK alone means No.
  const Case cases[] = {
      {"Yes: the route played is next", "- up up - ok -", true, kPlainRoute},
      {"No", "- ok -", true, -1},
      {"cancel: back to the screen", "- cancel -", false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Yes leaves route 0 here, which is a real route and not an empty value, so it is set back to
    // -1 before each case.
    DungeonRelay::getInstance().nextDungeon = -1;
    Open(RunOutcome::Defeated);
    ASSERT_NO_FATAL_FAILURE(ReachDecision());
    EXPECT_FALSE(Press(MenuOk));
    ASSERT_TRUE(AskedToRetry());
    // No frame of the script may report closing: after an answer that leaves, the fade-out still
    // has to play.
    for (const std::set<int>& held : ScriptedMenuKeys::parse(c.keys)) EXPECT_FALSE(Frame(held));
    EXPECT_EQ(DungeonRelay::getInstance().nextDungeon, c.nextRoute);
    if (c.closes) {
      EXPECT_FALSE(AskedToRetry());
      EXPECT_EQ(Menu().GetStateIndex(), Summary::FadeOutState);
      EXPECT_TRUE(Idle(30));
      continue;
    }
    EXPECT_FALSE(AskedToRetry());
    EXPECT_EQ(Menu().GetStateIndex(), Summary::WaitForDecideState);
    EXPECT_TRUE(Menu().GetRoot()->IsActive());
    EXPECT_FALSE(Idle(10)) << "the screen stays";
    EXPECT_FALSE(Press(MenuOk));
    EXPECT_TRUE(AskedToRetry()) << "OK asks again";
    // Answers No to the second question, so that the menu is closed when the test ends.
    EXPECT_FALSE(Press(MenuOk));
    EXPECT_TRUE(Idle(30));
  }
}

TEST_F(ResultSummaryTest, APuzzleRouteShowsNoScreenAndAsksAtOnceAfterALoss) {
  struct Case {
    RunOutcome outcome;
    bool asked;
  };
  const Case cases[] = {{RunOutcome::Cleared, false},
                        {RunOutcome::ReturnedHome, false},
                        {RunOutcome::Defeated, true},
                        {RunOutcome::GaveUp, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.outcome));
    // Nothing is cleared between cases, so an unchanged count is what proves that no jingle was
    // played.
    const size_t sounds = sound_.Plays().size();
    Open(c.outcome, kPuzzleRoute, kPuzzleRoute);
    EXPECT_TRUE(Menu().IsPuzzleRoute());
    EXPECT_FALSE(Menu().GetRoot()->IsActive());
    EXPECT_EQ(sound_.Plays().size(), sounds) << "no jingle";
    if (!c.asked) {
      // The menu may close in the first frame or within the next ten. Idle runs only if the first
      // frame did not close it, as no later frame should run once the session has ended.
      EXPECT_TRUE(Frame() || Idle(10));
      EXPECT_FALSE(AskedToRetry());
      continue;
    }
    EXPECT_FALSE(Frame());
    ASSERT_TRUE(AskedToRetry());
    EXPECT_EQ(Question(), "puzzle again?");
    // Other routes start on No. Here one OK is a Yes, which sets the next route below.
    EXPECT_EQ(controller_->GetDialog().GetRoot()->GetCursorIndex(), 0) << "the cursor on Yes";
    // Cancel does not leave the question.
    EXPECT_FALSE(Press(MenuCancel));
    EXPECT_TRUE(AskedToRetry());
    EXPECT_EQ(Menu().GetStateIndex(), Summary::AskRetryState);
    EXPECT_FALSE(Press(MenuOk));
    EXPECT_EQ(DungeonRelay::getInstance().nextDungeon, kPuzzleRoute);
    EXPECT_TRUE(Idle(30));
    // Without this the next loss would find the puzzle route already set, and its check would pass
    // even if its Yes did nothing.
    DungeonRelay::getInstance().nextDungeon = -1;
  }
}

TEST_F(ResultSummaryTest, WithoutAResultTheMenuClosesAtOnce) {
  // Calls the controller directly because the fixture's Open always makes a result record.
  Menu().SetResultRecord(nullptr);
  controller_->Open(eMenuType::ResultSummaryMenu, 0);
  EXPECT_FALSE(Menu().GetRoot()->IsActive());
  EXPECT_TRUE(Idle(10));
  EXPECT_FALSE(hud_.IsHidden());
}

}  // namespace
