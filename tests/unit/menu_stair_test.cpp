// The stair and suspend menus inside the menu controller: the options by
// staircase kind and the suspend rule, each choice's outcome bit, request and
// confirmation, No back to the choice, the fake staircase's action, a kind
// outside the enumeration, the keys locked as the menus open and close; the
// suspend menu's two confirmations and its fade over the whole choice.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/action/action.h"
#include "game/command/cmdpresent.h"
#include "game/command/commandcontroller.h"
#include "game/action/actionmanager.h"
#include "game/actor/actor.h"
#include "game/dictionaries/routedesc.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/item/stairimpl.h"
#include "game/menu/dungeonmenucontroller.h"
#include "game/menu/stairmenu.h"
#include "game/menu/suspendmenu.h"
#include "game/services/gameservices.h"
#include "game/state/gamedata.h"
#include "game/state/playrecord.h"
#include "game/ui/commonselectroot.h"
#include "game/ui/textlabel.h"
#include "support/const_texts.h"
#include "support/frame_step.h"
#include "support/log_capture.h"
#include "support/menu_visit_frame.h"
#include "support/ui_fixture.h"
#include "support/ui_keys.h"

namespace orrin::test {
namespace {

using Orrin::UI::CommonSelectRoot;

class StairMenuTest : public UITest {
 protected:
  // Puts a real controller behind a fake host: its keys come from scripts, and its outcomes go
  // into a list the tests read back. The services have to be in place before CreateMenus, and the
  // stair menu can take its route source only once CreateMenus has made it.
  void SetUp() override {
    UITest::SetUp();
    Orrin::UI::UIServices::getInstance().sounds = &sounds_;
    keys_.install();
    GameServices::getInstance().keys = &keys_.keys();
    GameServices::getInstance().gameData = &game_;
    // The action manager is shared by the whole test program. Destroying it here keeps actions
    // queued by an earlier test out of this one's queue checks.
    CActionManager::DestroyInstance();
    // Apart from the two dialog answers the texts are all different, so a menu that shows the
    // wrong question fails on the compared string.
    ASSERT_NO_FATAL_FAILURE(texts_.set({
        {"stair_menu_s_pszConfirmDialogText_0", "usual question"},
        {"stair_menu_s_pszConfirmDialogText_1", "leave?"},
        {"stair_menu_s_pszConfirmDialogText_2", "suspend?"},
        {"stair_menu_s_pszConfirmDialogText_3", "go on"},
        {"stair_menu_s_pszConfirmDialogText_4", "go back"},
        {"stair_menu_s_pszConfirmDialogText_5", "leave"},
        {"stair_menu_s_pszConfirmDialogText_7", "suspend"},
        {"stair_menu_s_pszConfirmDialogText_8", "stay"},
        {"stair_menu_s_pszConfirmDialogText_9", "go on now"},
        {"suspend_menu_131", "what now?"},
        {"suspend_menu_86", "really suspend?"},
        {"suspend_menu_74", "really give up?"},
        {"dialog_window_g_strYes", "Yes"},
        {"dialog_window_g_strNo", "No"},
    }));
    // Floors count from 0, so with five of them floor 4 is the last. Floor 1 is an ordinary one,
    // where suspending is offered.
    route_.floorCount = 5;
    game_.run.floor = 1;
    controller_ = std::make_unique<DungeonMenuController>();
    DungeonMenuHost host;
    // The controller gets the address of the fixture's own map, so a test can change the floor
    // type between two openings without building the menus again.
    host.map = [this] { return &map_; };
    // Calls are appended rather than merged, which lets a test tell one outcome from the same
    // outcome reported twice.
    host.setOutcome = [this](uint32_t flags) { outcomes_.push_back(flags); };
    controller_->SetHost(host);
    ASSERT_TRUE(controller_->CreateMenus(CActionManager::GetInstance()));
    Stair().SetRouteSource([this] { return &route_; });
    controller_->SetContext(&player_);
  }
  void TearDown() override {
    // The controller goes first, while the action manager and the services it was set up with
    // still exist.
    controller_.reset();
    CActionManager::DestroyInstance();
    // keys_ and game_ die with the fixture but GameServices outlives it, so both pointers are
    // cleared to leave none dangling for the next test.
    GameServices::getInstance().keys = nullptr;
    GameServices::getInstance().gameData = nullptr;
    UITest::TearDown();
  }

  // The cast is unchecked. It holds only after CreateMenus has registered a StairMenu under this
  // type.
  StairMenu& Stair() { return *static_cast<StairMenu*>(controller_->GetMenu(eMenuType::Stair)); }
  SuspendMenu& Suspend() { return *static_cast<SuspendMenu*>(controller_->GetMenu(eMenuType::Suspend)); }

  // One frame of the visit with these keys held; true once everything has closed.
  bool Frame(std::set<int> held = {}) { return MenuVisitFrame(keys_, *controller_, std::move(held)); }
  // Plays the key script ("- down down - ok", ui_keys.h), then idle frames
  // until everything has closed or a second has passed; true when closed.
  bool Play(const std::string& script) {
    bool closed = false;
    // Frame stands on the left of the || on purpose. With the operands swapped, the rest of the
    // script would be skipped as soon as everything had closed, and the key state would stop short
    // of the script's end.
    for (const std::set<int>& held : ScriptedMenuKeys::parse(script)) closed = Frame(held) || closed;
    // Skipped when the script itself closed everything. A false result therefore means that the
    // menu was still waiting after sixty frames without a key.
    for (int i = 0; i < 60 && !closed; ++i) closed = Frame();
    return closed;
  }
  // The option ids of a choice from the top down.
  static std::vector<int32_t> Options(const CommonSelectRoot& root) {
    std::vector<int32_t> ids;
    // The root keeps its options from the bottom up, so they are read backwards to compare with
    // what the player sees.
    for (auto it = root.GetOptions().rbegin(); it != root.GetOptions().rend(); ++it) ids.push_back(it->value);
    return ids;
  }
  uint32_t Outcome() const {
    // Merging hides how many calls there were, so tests that care also check the size of
    // outcomes_. With no call at all the result is 0.
    uint32_t all = 0;
    for (uint32_t flags : outcomes_) all |= flags;
    return all;
  }

  RecordingSoundPlayer sounds_;
  ScriptedMenuKeys keys_;
  ScopedConstTexts texts_;
  PlayRecord play_;
  // play_ is declared before this member because game_ is built from it. The callable returns 1
  // every time, so nothing drawn from it varies between runs.
  GameData game_{play_, [] { return 1u; }};
  RouteDesc route_;
  CDungeonMap map_;
  CActor player_;
  // TearDown resets it before any member is destroyed. Left to the destructor, outcomes_ below
  // would go first, although the host's callback still refers to it.
  std::unique_ptr<DungeonMenuController> controller_;
  std::vector<uint32_t> outcomes_;
};

// Three things take the suspend option away: the last floor, a stronghold and the invalid_suspend
// flag. The reverse and puzzle kinds do not offer it even on an ordinary floor.
TEST_F(StairMenuTest, OffersTheOptionsOfTheKindWithoutSuspendWhereItIsNotAllowed) {
  using S = StairMenu;
  // Each place other than Usual switches on one cause and leaves the other two off, so a failing
  // case points at a single rule.
  enum Place { Usual, LastFloor, Stronghold, Forbidden };
  struct Case {
    const char* what;
    eStairType kind;
    Place place;
    std::vector<int32_t> options;  // from the top
    const char* question;
  };
  // Compare rows of one kind to see a rule at work. The magic square offers GoOn, SuspendHere and
  // Stay on floor 1 but GoOn and Stay on floor 4. The return staircase in a stronghold loses
  // SuspendHere as well, yet keeps LeaveRoute and its own question.
  const Case cases[] = {
      {"magic square", eStairType::MagicSquare, Usual, {S::GoOn, S::SuspendHere, S::Stay}, "usual question"},
      {"fake", eStairType::Fake, Usual, {S::GoOn, S::SuspendHere, S::Stay}, "usual question"},
      {"invisible", eStairType::Invisible, Usual, {S::GoOn, S::SuspendHere, S::Stay}, "usual question"},
      {"return", eStairType::Return, Usual, {S::GoOn, S::LeaveRoute, S::SuspendHere, S::Stay}, "leave?"},
      {"reverse", eStairType::Reverse, Usual, {S::GoBack, S::Stay}, "usual question"},
      {"puzzle", eStairType::Pazzle, Usual, {S::GoOnPuzzle, S::LeaveRoute, S::Stay}, "usual question"},
      {"the route's last floor", eStairType::MagicSquare, LastFloor, {S::GoOn, S::Stay}, "usual question"},
      {"a stronghold", eStairType::Return, Stronghold, {S::GoOn, S::LeaveRoute, S::Stay}, "leave?"},
      {"invalid_suspend set", eStairType::Fake, Forbidden, {S::GoOn, S::Stay}, "usual question"},
      {"reverse on the last floor", eStairType::Reverse, LastFloor, {S::GoBack, S::Stay}, "usual question"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All three conditions are written on every pass, so none carries over from the case before.
    // They are set ahead of Open because the options are checked after a single frame.
    game_.run.floor = c.place == LastFloor ? 4 : 1;
    map_.floorType_ = c.place == Stronghold ? eFloorType::Stronghold : eFloorType::Normal;
    game_.vars.SetFlag(eGF::invalid_suspend, c.place == Forbidden);
    controller_->Open(eMenuType::Stair, static_cast<int32_t>(c.kind));
    Frame();
    const CommonSelectRoot& root = *Stair().GetRoot();
    EXPECT_EQ(Options(root), c.options);
    EXPECT_EQ(root.GetMessage()->GetLines(), std::vector<std::string>{c.question});
    EXPECT_EQ(root.GetCursorIndex(), 0) << "the cursor on the top option";
    // Until something is chosen, the result still holds the kind that was passed to Open.
    EXPECT_EQ(Stair().GetResult(), static_cast<int32_t>(c.kind));
    // Cancel closes the menu, so the next case opens from a closed controller. ASSERT ends the
    // test if it stays open, since the later cases would then start from a wrong state.
    ASSERT_TRUE(Play("- cancel"));
  }
  // Checked once after the loop, so it covers all ten openings and cancels together.
  EXPECT_TRUE(outcomes_.empty());
}

// Each case opens the menu, plays its keys and looks at three separate results: the outcome bits
// given to the host, the controller's request, and the action queue.
TEST_F(StairMenuTest, EachChoiceSetsItsOutcomeRaisesTheRequestAndClosesEverything) {
  constexpr uint32_t kNone = 0;
  struct Case {
    const char* what;
    eStairType kind;
    const char* keys;
    uint32_t outcome;
    bool request;
    bool fakeAction;
  };
  // A key held for two frames moves the cursor one step. In "suspend, Yes", down goes from GoOn to
  // SuspendHere, ok raises the dialog, up goes from its starting No to Yes, and ok confirms. In
  // the "stay" row one step up from the top wraps to the bottom option. A fake staircase answered
  // with the same keys sets no outcome bit but queues an action and still raises the request.
  const Case cases[] = {
      {"go on", eStairType::MagicSquare, "- ok", eGameFlags::NextFloor, true, false},
      {"go on, invisible", eStairType::Invisible, "- ok", eGameFlags::NextFloor, true, false},
      {"cancel", eStairType::MagicSquare, "- cancel", kNone, false, false},
      {"stay (8)", eStairType::MagicSquare, "- up up - ok", kNone, false, false},
      {"suspend, Yes", eStairType::MagicSquare, "- down down - ok - - up up - ok", eGameFlags::Suspend, true, false},
      {"suspend, cancel is No, then cancel", eStairType::MagicSquare, "- down down - ok - - cancel - - cancel", kNone,
       false, false},
      {"go back a reverse staircase", eStairType::Reverse, "- ok", eGameFlags::PrevFloor, true, false},
      {"reverse: stay", eStairType::Reverse, "- down down - ok", kNone, false, false},
      {"leave by the return staircase, Yes", eStairType::Return, "- down down - ok - - up up - ok", eGameFlags::Return,
       true, false},
      {"puzzle: 9 goes on at once", eStairType::Pazzle, "- ok", eGameFlags::NextFloor, true, false},
      {"puzzle: 5 clears after Yes", eStairType::Pazzle, "- down down - ok - - up up - ok", eGameFlags::GameClear, true,
       false},
      {"fake: 3 runs the fake-stair action", eStairType::Fake, "- ok", kNone, true, true},
      {"fake: 7 confirmed runs it too", eStairType::Fake, "- down down - ok - - up up - ok", kNone, true, true},
      {"fake: 7 answered No, then stay", eStairType::Fake, "- down down - ok - - ok - - up up - ok", kNone, false,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Outcomes, request and queue all outlive the menu, so each is emptied by hand. A request left
    // by one case would otherwise hide its absence in the next.
    outcomes_.clear();
    controller_->ClearRequests();
    CActionManager::GetInstance()->Clear();
    controller_->Open(eMenuType::Stair, static_cast<int32_t>(c.kind));
    EXPECT_TRUE(Play(c.keys)) << "every menu closed";
    EXPECT_FALSE(controller_->GetDialog().IsShown());
    EXPECT_EQ(Outcome(), c.outcome);
    // Outcome() merges the calls, so this is the check that catches a choice reported twice.
    EXPECT_LE(outcomes_.size(), 1u) << "one bit at most";
    EXPECT_EQ(controller_->HasAnyRequest(), c.request) << "the turn is spent only by a choice";
    const CActionManager& actions = *CActionManager::GetInstance();
    // ASSERT, because the lines below read entry 0 of the queue. The action is looked at in the
    // queue; the test does not run it.
    ASSERT_EQ(actions.GetQueueSize(), c.fakeAction ? 1u : 0u);
    if (c.fakeAction) {
      EXPECT_EQ(actions.GetQueued(0)->GetType(), eActionType::CmdAction);
    }
  }
  // The request stays after the menu has closed until cleared; SetContext drops it too.
  controller_->Open(eMenuType::Stair, 0);
  ASSERT_TRUE(Play("- ok"));
  EXPECT_TRUE(controller_->HasAnyRequest());
  controller_->SetContext(&player_);
  EXPECT_FALSE(controller_->HasAnyRequest());
}

// Follows one visit through a refused suspension and then a different choice, to show that nothing
// of the first decision is left when the menu is used again.
TEST_F(StairMenuTest, NoReturnsToTheSameChoiceWithTheCursorOnTopAndDecidesAfresh) {
  controller_->Open(eMenuType::Stair, 0);
  // Play adds sixty idle frames after the script and still reports false: the dialog waits for an
  // answer and does not time out.
  ASSERT_FALSE(Play("- down down - ok -"));
  ASSERT_TRUE(controller_->GetDialog().IsShown());
  EXPECT_EQ(Stair().GetStage(), StairMenu::Confirming);
  EXPECT_FALSE(Stair().GetRoot()->IsActive()) << "the choice is hidden for the dialog";
  EXPECT_EQ(controller_->GetDialog().GetRoot()->GetCursorIndex(), 1) << "the dialog starts on No";
  // Ok alone means No here, because the cursor started there.
  ASSERT_FALSE(Play("- ok - -"));
  EXPECT_FALSE(controller_->GetDialog().IsShown());
  EXPECT_EQ(Stair().GetStage(), StairMenu::Choosing);
  EXPECT_TRUE(Stair().GetRoot()->IsActive());
  EXPECT_EQ(Stair().GetRoot()->GetCursorIndex(), 0);
  // A decision left in place could be taken up again without a key, and the refused question would
  // come straight back.
  EXPECT_EQ(Stair().GetRoot()->decided, 0) << "the old decision is gone";
  EXPECT_TRUE(outcomes_.empty());
  EXPECT_FALSE(controller_->HasAnyRequest());
  // No idle frame is needed before ok, since the Play above ended on frames without a key. The
  // outcome is NextFloor and not Suspend, so the option now under the cursor was decided and not
  // the earlier one.
  ASSERT_TRUE(Play("ok"));
  EXPECT_EQ(Outcome(), eGameFlags::NextFloor);
}

TEST_F(StairMenuTest, AKindOutsideTheEnumerationClosesAtOnceWithALogLine) {
  // Open takes the kind as a plain integer, so it can receive values that no eStairType has, below
  // the range as well as above it.
  for (const int32_t kind : {-1, 6, 99}) {
    SCOPED_TRACE(kind);
    LogCapture log;
    controller_->Open(eMenuType::Stair, kind);
    EXPECT_FALSE(Stair().GetRoot()->IsActive()) << "nothing is shown";
    // This update drops the current menu but does not yet report that everything has closed. That
    // report comes with the frames played two lines below.
    EXPECT_EQ(controller_->Update(kFrame), false);
    EXPECT_EQ(controller_->GetCurrent(), nullptr) << "closed on its first update";
    EXPECT_TRUE(Play(""));
    // The capture is new for each kind, and exactly one line means that the later updates do not
    // log it again.
    EXPECT_EQ(log.count("Stair menu: staircase kind " + std::to_string(kind)), 1);
  }
  EXPECT_TRUE(outcomes_.empty());
  EXPECT_FALSE(controller_->HasAnyRequest());
}

// The lock is checked at both ends of a visit: the key that was down as a menu opened must not act
// in it, and the key that closed it must not reach the floor.
TEST_F(StairMenuTest, TheKeysStayLockedUntilReleasedAsTheMenusOpenAndClose) {
  using Orrin::UI::MenuCancel;
  for (const eMenuType type : {eMenuType::Stair, eMenuType::Suspend}) {
    SCOPED_TRACE(static_cast<int>(type));
    // Cancel is already down before Open, as if it were still held from something done earlier.
    keys_.frame({MenuCancel});
    controller_->Open(type, 0);
    EXPECT_TRUE(keys_.keys().isSuspended());
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Frame({MenuCancel}));
    EXPECT_NE(controller_->GetCurrent(), nullptr) << "the key held as the menu opened does not act";
    // A single frame without the key lifts the lock, so the same key counts as a fresh press in
    // the next lines.
    EXPECT_FALSE(Frame());
    EXPECT_FALSE(keys_.keys().isSuspended());
    EXPECT_FALSE(Frame({MenuCancel}));
    // After this second frame no menu is current any more, but Frame still reports false because
    // the key is down and the lock is on.
    EXPECT_FALSE(Frame({MenuCancel}));
    EXPECT_EQ(controller_->GetCurrent(), nullptr);
    EXPECT_TRUE(keys_.keys().isSuspended()) << "the key that closed the menu does not act on the floor";
    EXPECT_FALSE(Frame({MenuCancel}));
    EXPECT_TRUE(keys_.keys().isSuspended()) << "still held";
    // Releasing the key lets the visit end: Frame now reports that everything has closed, and the
    // lock is gone.
    EXPECT_TRUE(Play(""));
    EXPECT_FALSE(keys_.keys().isSuspended());
  }
  EXPECT_TRUE(outcomes_.empty());
}

// The fake staircase's vanishing without an actor builds nothing; off the
// floor it plays its sound and removes nothing.
TEST_F(StairMenuTest, TheFakeStairActionNeedsItsActorAndRemovesNothingOffTheFloor) {
  // Both calls below write into this one sequence. Finding one sound at the end therefore also
  // shows that the call without an actor added none.
  CCommandController sequence;
  EXPECT_FALSE(Stair().PlayFakeStairVanish(sequence, nullptr));
  EXPECT_TRUE(Stair().PlayFakeStairVanish(sequence, &player_));
  int sounds = 0;
  for (size_t i = 0; i < sequence.GetStepCount(); ++i) {
    const ICommand* step = sequence.GetStep(i);
    // Removing something would be a CallFunction step. Steps of other types may be present and are
    // passed over.
    EXPECT_NE(step->GetType(), eCommandType::CallFunction) << "nothing to remove";
    if (step->GetType() == eCommandType::PlaySound) {
      ++sounds;
      // The cast is valid only because the step's type has just been compared.
      EXPECT_EQ(static_cast<const CCmdPlaySE*>(step)->GetId(), StairMenu::kVanishSound);
    }
  }
  EXPECT_EQ(sounds, 1);
}

// Takes over the whole stair fixture, as both menus live in the same controller and report to the
// same host.
class SuspendMenuTest : public StairMenuTest {};

// The confirmation here starts on Yes, unlike the stair menu's dialog, so ok twice suspends the
// run. Refusing or cancelling it closes everything instead of going back to the first choice.
TEST_F(SuspendMenuTest, SuspendOrGiveUpOnlyWhenConfirmed) {
  struct Case {
    const char* what;
    const char* keys;
    std::vector<uint32_t> outcomes;
  };
  const Case cases[] = {
      {"cancel", "- cancel", {}},
      {"leave (2)", "- up up - ok", {}},
      {"suspend, yes", "- ok - - ok", {eGameFlags::Suspend}},
      {"suspend, no", "- ok - - down down - ok", {}},
      {"suspend, cancelled", "- ok - - cancel", {}},
      {"give up, yes", "- down down - ok - - ok", {eGameFlags::GiveUp}},
      {"give up, no", "- down down - ok - - up up - ok", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    outcomes_.clear();
    // The other suspend tests pass 0. With 7 the menu is expected to behave the same, so the
    // parameter plays no part in the results.
    controller_->Open(eMenuType::Suspend, 7);
    EXPECT_TRUE(Play(c.keys)) << "every menu closed, never back to the first choice";
    // The whole list is compared, so an extra, repeated or missing report fails, not just a wrong
    // bit.
    EXPECT_EQ(outcomes_, c.outcomes) << "one bit, never both";
    // Even a confirmed suspension raises no request, unlike one from the stair menu. Nothing
    // clears requests in this loop, so one raised by an earlier case would show up here too.
    EXPECT_FALSE(controller_->HasAnyRequest());
  }
}

TEST_F(SuspendMenuTest, TheChoicesReadFromTheTopAndEachConfirmationStartsOnYes) {
  controller_->Open(eMenuType::Suspend, 0);
  ASSERT_FALSE(Play("-"));
  // The reference is kept across the confirmation: the menu puts the new question and options into
  // the same root instead of building another.
  const CommonSelectRoot& root = *Suspend().GetRoot();
  EXPECT_EQ(Options(root), (std::vector<int32_t>{SuspendMenu::SuspendRun, SuspendMenu::GiveUp, SuspendMenu::Leave}));
  EXPECT_EQ(root.GetMessage()->GetLines(), std::vector<std::string>{"what now?"});
  ASSERT_FALSE(Play("down down - ok - -"));
  EXPECT_EQ(Suspend().GetStage(), SuspendMenu::ConfirmingGiveUp);
  EXPECT_EQ(Options(root), (std::vector<int32_t>{SuspendMenu::Yes, SuspendMenu::No}));
  EXPECT_EQ(root.GetMessage()->GetLines(), std::vector<std::string>{"really give up?"});
  EXPECT_EQ(root.GetCursorIndex(), 0);
  // Cancel in the confirmation must close the menu for good, or Play would report false.
  ASSERT_TRUE(Play("cancel"));
}

TEST_F(SuspendMenuTest, TheChoiceFadesWithTheMenu) {
  controller_->Open(eMenuType::Suspend, 0);
  const CommonSelectRoot& root = *Suspend().GetRoot();
  // Compares the effective alpha, which includes what comes from the parents, at the root, its
  // message and one option's label. A part that ignored the menu's fade would differ.
  const auto expectFaded = [&](const char* when) {
    SCOPED_TRACE(when);
    const float fade = Suspend().GetFade();
    EXPECT_FLOAT_EQ(root.GetEffectiveAlpha(), fade);
    EXPECT_FLOAT_EQ(root.GetMessage()->GetEffectiveAlpha(), fade);
    EXPECT_FLOAT_EQ(root.GetOptions().front().label->GetEffectiveAlpha(), fade);
  };
  Frame();
  ASSERT_EQ(Suspend().GetState(), MenuState::Opening);
  // The fade has to lie strictly between 0 and 1 at this point. At 1, a part that does not fade at
  // all would pass the comparison too.
  ASSERT_GT(Suspend().GetFade(), 0.0f);
  ASSERT_LT(Suspend().GetFade(), 1.0f);
  expectFaded("opening");
  // Ten more frames are enough to finish the opening; the assertion below makes sure of it before
  // the alphas are compared again.
  for (int i = 0; i < 10; ++i) Frame();
  ASSERT_EQ(Suspend().GetState(), MenuState::Open);
  expectFaded("open");
}

}  // namespace
}  // namespace orrin::test
