// The crafting shop's spine: which services the top menu offers (unlock
// flags, floor settings, the route's filter), its rows, wrap-around and
// sounds, the root's close requests, the help bar's stronghold rule and the
// dwimble counter.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/dictionaries/dungeondescset.h"
#include "game/dictionaries/routedesc.h"
#include "game/resource/bmpfont.h"
#include "game/script/scriptmanager.h"
#include "game/services/gameservices.h"
#include "game/state/gamedata.h"
#include "game/state/playrecord.h"
#include "game/ui/craftshop/obbertfusionroot.h"
#include "game/ui/craftshop/obbertfusionwidgets.h"
#include "game/ui/helpbar.h"
#include "game/ui/numberlabel.h"
#include "game/ui/textlabel.h"
#include "game/ui/tiledsprite.h"
#include "game/ui/uievent.h"
#include "game/ui/uisprite.h"
#include "game/ui/uitree.h"
#include "support/allocation_count.h"
#include "support/frame_step.h"
#include "support/log_capture.h"
#include "support/ui_fixture.h"
#include "support/ui_font.h"
#include "support/ui_keys.h"

namespace {

using namespace Orrin::UI;
using orrin::test::kFrame;
using orrin::test::LogCapture;
using orrin::test::RecordingSoundPlayer;
using orrin::test::ScriptedMenuKeys;
using orrin::test::UITest;
using orrin::test::UITestFont;

using Offered = std::array<bool, kObbertFusionServiceCount>;

// A service screen of the shop as the root sees it: it closes with the
// result it is told.
class CraftTestService final : public UIObject {
 public:
  explicit CraftTestService(int32_t id) : UIObject(id, true) {}
  // Sends its own id and the result up through its ancestors. The root therefore hears it just
  // when the service hangs somewhere below it.
  void Close(int32_t result) { SendEventToAncestors(std::make_shared<EvtCloseRequestMsg>(GetId(), result)); }
};

// Fixture with a whole shop over real game data and a floor description loaded from Lua. A test
// sets flags, floor and route first, then calls open() and steers the menu with scripted keys.
class CraftShopTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    ASSERT_NO_FATAL_FAILURE(font_.load());
    UIServices::getInstance().fonts[1] = &font_.font;
    UIServices::getInstance().fonts[2] = &font_.font;
    UIServices::getInstance().sounds = &sounds_;
    keys_.install();
    GameServices::getInstance().gameData = &game_;
    ASSERT_TRUE(scripts_.Initialize());
    scripts_.OpenLibraries(ScriptManager::LibTable);
    ASSERT_TRUE(floor_.Init(28, 3, &scripts_));
    // Both functions read the fixture when they are called, so a test can change the route, the
    // floor or noRoute_ after SetUp and the shop sees it at its next question.
    ObbertFusionContext::getInstance().route = [this]() -> const RouteDesc* { return noRoute_ ? nullptr : &route_; };
    ObbertFusionContext::getInstance().floor = [this]() -> const DungeonDescSet* { return &floor_; };
  }
  void TearDown() override {
    tree_.Destroy();
    // The context is global and its functions capture this fixture, so they have to be dropped
    // before it is destroyed.
    ObbertFusionContext::Reset();
    GameServices::getInstance().gameData = nullptr;
    scripts_.Shutdown();
    UITest::TearDown();
  }
  void loadFloor(const std::string& fields) {
    // The fields may be empty: the comma before them then ends the table's list, which Lua allows.
    const std::string chunk = "FloorDesc = { map_size = {14, 7}, player_point = {2, 2}, " + fields + " }";
    ASSERT_TRUE(floor_.LoadFloorChunk(0, chunk.data(), chunk.size(), "d028/floor.lua"));
  }
  // Sets flags and clears none, so a test that goes through several cases has to reset them
  // itself.
  void unlock(std::initializer_list<eGF> flags) {
    for (eGF flag : flags) game_.vars.SetFlag(flag, true);
  }
  // The shop with a test service for combining, opened.
  ObbertFusionRoot* open() {
    root_ = new ObbertFusionRoot();
    // Just the first service gets a screen. The other five entries can be offered and selected,
    // but there is nothing behind them to open.
    combine_ = new CraftTestService(kObbertFusionServiceIds[0]);
    root_->SetService(ServiceCombine, combine_);
    tree_.SetRoot(root_);
    root_->Show();
    tree_.Update(kFrame);
    return root_;
  }
  // A key held for two frames (a cursor key repeats on the second), then let go.
  void press(std::set<int> held) {
    keys_.frame(held);
    tree_.Update(kFrame);
    keys_.frame(held);
    tree_.Update(kFrame);
    keys_.frame({});
    tree_.Update(kFrame);
  }
  // Runs the slide-ins to their end.
  void settle() {
    // Sixty frames are taken to be enough for the last row's delay and slide; a longer animation
    // would need more.
    for (int i = 0; i < 60; ++i) tree_.Update(kFrame);
  }
  ObbertFusionTopMenu& top() { return *root_->GetTopMenu(); }
  std::vector<int32_t> shownEntries() {
    std::vector<int32_t> shown;
    for (int32_t i = 0; i < kObbertFusionServiceCount; ++i) {
      if (top().GetEntry(i)->IsVisible()) shown.push_back(i);
    }
    return shown;
  }

  UITestFont font_;
  RecordingSoundPlayer sounds_;
  ScriptedMenuKeys keys_;
  PlayRecord play_;
  // Built from play_, which therefore has to be declared before it.
  GameData game_{play_, [] { return 1u; }};
  ScriptManager scripts_;
  DungeonDescSet floor_;
  RouteDesc route_;
  bool noRoute_ = false;
  UITree tree_;
  ObbertFusionRoot* root_ = nullptr;
  CraftTestService* combine_ = nullptr;
};

TEST_F(CraftShopTest, FlagsFloorSettingsAndTheRouteFilterDecideTheOfferedServices) {
  struct Case {
    const char* name;
    std::initializer_list<eGF> flags;
    const char* floor;
    uint32_t workshop;
    int32_t filter;
    // One value for each service in the menu's order: combine, item blending, equipment blending,
    // identify, decomposition, fusion. An empty {} means that none is offered.
    Offered offered;
  };
  // A service is offered by its flag or by a floor setting, and the route's filter then has the
  // last word. Bit n of the filter stands for service n: -1 has all bits set and hides nothing,
  // while 0x1F has bits 0 to 4 and hides fusion, number 5. A recipe mode counts when its list
  // contains a 1.
  const Case cases[] = {
      {"the camp after the smith's talk",
       {eGF::Unlock_Combine, eGF::Unlock_BlendItem, eGF::Unlock_BlendEquip, eGF::Unlock_Fusion},
       "enable_obf_identify = true, enable_obf_decomposition = true", 0, -1, {true, true, true, true, true, true}},
      {"floor settings alone", {}, "enable_obf_combine = true, item_recipe_mode = {0, 1}, equip_recipe_mode = {1}",
       0, -1, {true, true, true, false, false, false}},
      {"recipe modes without a 1", {}, "item_recipe_mode = {0, 2}, equip_recipe_mode = {0}", 0, -1, {}},
      {"fusion by its flag only", {eGF::Unlock_Fusion, eGF::Unlock_Identify}, "", 0, -1,
       {false, false, false, true, false, true}},
      {"a later story's own flags", {eGF::dlc01_Unlock_Combine, eGF::Unlock_BlendItem}, "", 1, -1,
       {true, false, false, false, false, false}},
      {"workshops 2 and 3 have no flags", {eGF::Unlock_Combine, eGF::Unlock_Fusion}, "enable_obf_decomposition = true",
       2, -1, {false, false, false, false, true, false}},
      {"a clear filter bit hides a flagged service", {eGF::Unlock_Combine, eGF::Unlock_Fusion}, "", 0, 0x1F,
       {true, false, false, false, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The game data is shared by all cases, so every flag that one of them sets is cleared first.
    // A new flag in the table has to be added here as well.
    for (eGF flag : {eGF::Unlock_Combine, eGF::Unlock_BlendItem, eGF::Unlock_BlendEquip, eGF::Unlock_Fusion,
                     eGF::Unlock_Identify, eGF::dlc01_Unlock_Combine}) {
      game_.vars.SetFlag(flag, false);
    }
    unlock(c.flags);
    game_.SetWorkshop(c.workshop);
    loadFloor(c.floor);
    route_.craftingFilter = c.filter;
    EXPECT_EQ(ObbertFusionOfferedServices(), c.offered);
  }
}

TEST_F(CraftShopTest, NoRouteRecordOffersNothingWithOneLogLine) {
  unlock({eGF::Unlock_Combine});
  // Has to be set before open(), since the offer is worked out when the shop is shown. The log
  // capture likewise has to exist by then.
  noRoute_ = true;
  LogCapture log;
  open();
  EXPECT_EQ(log.count("no service is offered"), 1);
  EXPECT_TRUE(shownEntries().empty());
  EXPECT_TRUE(top().GetTopFrame()->IsVisible()) << "frame and help only";
  // -1 stands for no selection, and OK has to cope with it: no sound is played and nothing opens.
  EXPECT_EQ(top().GetSelection(), -1);
  press({MenuOk});
  EXPECT_TRUE(sounds_.played.empty()) << "no selection: nothing happens";
  press({MenuCancel});
  EXPECT_TRUE(root_->IsDone()) << "cancel still closes";
  EXPECT_FALSE(root_->HasRequest());
}

TEST_F(CraftShopTest, TwoEntriesTakeTheFirstRowsAndWrapIntoEachOther) {
  loadFloor("item_recipe_mode = {1}, enable_obf_decomposition = true");
  open();
  EXPECT_EQ(shownEntries(), (std::vector<int32_t>{1, 4}));
  settle();
  // The place comes from the row and not from the service's number: services 1 and 4 take rows 0
  // and 1. The second row lies 25 to the right of the first and 73 below it.
  EXPECT_EQ(top().GetEntry(1)->GetWorldPosition(), (std::pair<float, float>{-20.0f, 250.0f}));
  EXPECT_EQ(top().GetEntry(4)->GetWorldPosition(), (std::pair<float, float>{5.0f, 323.0f}));
  EXPECT_EQ(top().GetSelection(), 1);
  // The key is held for two frames and still has to move the cursor by a single step, which the
  // two sounds for two presses confirm.
  press({MenuCursorUp});
  EXPECT_EQ(top().GetSelection(), 4) << "up from the first wraps to the last";
  press({MenuCursorDown});
  EXPECT_EQ(top().GetSelection(), 1) << "down from the last wraps to the first";
  EXPECT_EQ(sounds_.played, (std::vector<int32_t>{SoundCursor, SoundCursor}));
  // The stripe of the selection is yellow, the other's black.
  EXPECT_FLOAT_EQ(top().GetEntry(1)->GetStripe()->GetColorG(), 235.0f / 255.0f);
  EXPECT_EQ(top().GetEntry(4)->GetStripe()->GetColorR(), 0.0f);
}

TEST_F(CraftShopTest, TheSecondRowSlidesInAfterItsDelay) {
  loadFloor("item_recipe_mode = {1}, enable_obf_decomposition = true");
  open();
  ObbertFusionTopSelectFrame& second = *top().GetEntry(4);
  // open() has already run one update, yet the row still waits at its starting place, x = -65.
  // With the same floor settings it comes to rest at x = 5.
  EXPECT_EQ(second.GetWorldPosition().first, 25.0f - 90.0f);
  EXPECT_EQ(second.GetLabel()->GetAlpha(), 0.0f) << "invisible until its delay has passed";
  settle();
  EXPECT_EQ(second.GetLabel()->GetAlpha(), 1.0f);
  EXPECT_FLOAT_EQ(second.GetStripe()->GetAlpha(), 0.7f);
}

TEST_F(CraftShopTest, OneEntryDoesNotMoveOrSound) {
  unlock({eGF::Unlock_Fusion});
  open();
  // Fusion is entry 5 and the first one offered, so the selection starts there although its row is
  // the top one.
  EXPECT_EQ(top().GetSelection(), 5);
  press({MenuCursorDown});
  press({MenuCursorUp});
  EXPECT_EQ(top().GetSelection(), 5);
  EXPECT_TRUE(sounds_.played.empty());
}

TEST_F(CraftShopTest, TheCursorComesBackToTheServiceLeftWhileItIsStillOffered) {
  unlock({eGF::Unlock_Combine, eGF::Unlock_BlendItem, eGF::Unlock_Fusion});
  open();
  // The offered entries are 0, 1 and 5, so two steps down reach 5: the cursor skips the services
  // that are not offered.
  press({MenuCursorDown});
  press({MenuCursorDown});
  ASSERT_EQ(top().GetSelection(), 5);
  root_->Hide();
  root_->Show();
  EXPECT_EQ(top().GetSelection(), 5) << "still offered";
  root_->Hide();
  // The flag changes while the shop is hidden, so Show() has to work out the offer again before it
  // puts the cursor back.
  game_.vars.SetFlag(eGF::Unlock_Fusion, false);
  root_->Show();
  EXPECT_EQ(top().GetSelection(), 0) << "no longer offered: the first offered entry";
}

TEST_F(CraftShopTest, CloseRequestsGoBackToTheTopMenuOrEndTheShop) {
  unlock({eGF::Unlock_Combine, eGF::Unlock_BlendItem});
  open();
  press({MenuOk});
  EXPECT_EQ(sounds_.played, (std::vector<int32_t>{SoundDecide}));
  EXPECT_FALSE(top().IsActive());
  EXPECT_TRUE(combine_->IsActive());
  // A cancelled service gives control back to the top menu and leaves the shop open. The results
  // in the loop below, 0 and higher, end the shop.
  combine_->Close(EvtCloseRequestMsg::kCancelled);
  EXPECT_TRUE(top().IsActive()) << "-1 from a service: the top menu returns";
  EXPECT_FALSE(combine_->IsActive());
  EXPECT_FALSE(root_->IsDone());

  struct Case {
    int32_t result;
    bool crafted;
  };
  // Result 0 closes without a request, and it comes first because no request has been made by
  // then. Results 1 and 3 both leave one, so it is not tied to the value 1.
  for (const Case& c : {Case{0, false}, Case{1, true}, Case{3, true}}) {
    SCOPED_TRACE(c.result);
    root_->Hide();
    root_->Show();
    EXPECT_FALSE(root_->IsDone()) << "each opening starts afresh";
    // OK is pressed just when combining is on show. Both branches of the conditional have to be
    // void, hence the void() in the second.
    top().GetEntry(0)->IsVisible() ? press({MenuOk}) : void();
    combine_->Close(c.result);
    EXPECT_TRUE(root_->IsDone());
    EXPECT_EQ(root_->HasRequest(), c.crafted);
  }
  // Reading the request in the loop did not use it up; it stays until it is cleared. Clearing it
  // here also lets the last check show that cancelling makes no new one.
  root_->ClearRequest();
  EXPECT_FALSE(root_->HasRequest());

  // An entry whose screen is not in the shop opens nothing.
  root_->Hide();
  root_->Show();
  sounds_.played.clear();
  // Moves from combining to item blending, which is offered but has no screen. OK then plays the
  // refusal sound and the top menu keeps control.
  press({MenuCursorDown});
  press({MenuOk});
  EXPECT_EQ(sounds_.played, (std::vector<int32_t>{SoundCursor, SoundMenuRefused}));
  EXPECT_TRUE(top().IsActive());
  press({MenuCancel});
  EXPECT_TRUE(root_->IsDone());
  EXPECT_FALSE(root_->HasRequest()) << "the top menu's cancel leaves crafted as it was";
}

TEST_F(CraftShopTest, TheHelpBarFollowsTheStrongholdRule) {
  open();
  ObbertFusionHelpBar& help = *top().GetHelpBar();
  EXPECT_EQ(help.GetShownLine(), 0) << "the top menu's line";
  struct Case {
    int32_t line;
    int32_t elsewhere;
    int32_t stronghold;
  };
  // Each case gives the line asked for, then the line shown elsewhere and in a stronghold. There,
  // 4 and 10 both turn into 11 and 5 into 6, while 13 and 16 stay. 17 and -1 show no line at all.
  const Case cases[] = {{4, 4, 11}, {10, 10, 11}, {5, 5, 6}, {13, 13, 13}, {16, 16, 16}, {17, -1, -1}, {-1, -1, -1}};
  for (bool stronghold : {false, true}) {
    // Changed after the shop was opened, so the bar has to look at the route when SetMode is
    // called.
    route_.stronghold = stronghold;
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "line " << c.line << (stronghold ? " in a stronghold" : ""));
      help.SetMode(c.line);
      const int32_t expected = stronghold ? c.stronghold : c.elsewhere;
      // Goes through every line, so a line left visible from the case before is caught as well. An
      // expected -1 matches no index, which means all have to be hidden.
      for (int32_t i = 0; i < ObbertFusionHelpBar::kLineCount; ++i) {
        EXPECT_EQ(help.GetLine(i)->IsVisible(), i == expected) << i;
      }
    }
  }
}

TEST_F(CraftShopTest, TheCountersFollowTheDwimblesWithinOneFrame) {
  game_.SetFuel(1200);
  open();
  auto* money = new ObbertFusionMoneyFrame(1);
  root_->AddChild(money);
  // The frame is added to a tree that is already set up, so it is built by hand.
  money->Build();
  tree_.Update(kFrame);
  EXPECT_EQ(money->GetCarried()->GetValue(), 1200u);
  // Nobody tells the counters of the change; they have to fetch the new amount in their own
  // update.
  game_.SetFuel(3000);
  tree_.Update(kFrame);
  EXPECT_EQ(money->GetCarried()->GetValue(), 3000u);
  EXPECT_EQ(top().GetTopFrame()->GetDwimbleCount()->GetValue(), 3000u);
  // SetCost just notes the cost, and the label takes it over in the next update. A reader that
  // asks earlier still gets the old number.
  money->SetCost(450, false);
  EXPECT_NE(money->GetCost()->GetValue(), 450u) << "shown from the next update";
  tree_.Update(kFrame);
  EXPECT_EQ(money->GetCost()->GetValue(), 450u);
  EXPECT_TRUE(money->GetCost()->IsVisible());
  EXPECT_FALSE(money->GetCostText()->IsVisible());
  money->SetCost(450, true);
  tree_.Update(kFrame);
  EXPECT_FALSE(money->GetCost()->IsVisible());
  EXPECT_TRUE(money->GetCostText()->IsVisible()) << "the cost text in place of the cost";
}

// The money frame's plate is drawn first and its figures over it: a plate drawn last hid them.
TEST_F(CraftShopTest, TheMoneyFramesFiguresAreDrawnOverItsPlate) {
  open();
  auto* money = new ObbertFusionMoneyFrame(0);
  root_->AddChild(money);
  money->Build();
  std::vector<const UIObject*> order;
  // Walks the frame's subtree in tree order, which stands for the drawing order here: what comes
  // later lies on top.
  for (const UIObject* node = money->GetFirstChild(); node != nullptr && node != money->GetNextSkipChildren();
       node = node->GetNext()) {
    order.push_back(node);
  }
  // The plate and the three figures, and nothing else. The positions compared below rely on this
  // count.
  ASSERT_EQ(order.size(), 4u);
  const auto at = [&](const UIObject* node) { return std::find(order.begin(), order.end(), node) - order.begin(); };
  EXPECT_NE(dynamic_cast<const UISprite*>(order.front()), nullptr) << "the plate comes first";
  EXPECT_GT(at(money->GetCarried()), 0);
  EXPECT_GT(at(money->GetCost()), 0);
  EXPECT_GT(at(money->GetCostText()), 0);
}

// Glyphs drawn nowhere: the test font's recorder would allocate.
class CraftTopNoGlyphs final : public Orrin::FontLib::IGlyphDrawer {
 public:
  void begin(const float*) override {}
  void draw(vx::Texture*, const Orrin::FontLib::GlyphRect&, const float*) override {}
  void end() override {}
};

// The six rows sliding in: the frames in the middle of the slide allocate
// nothing, and neither do those of a slide started again.
TEST_F(CraftShopTest, FramesOfTheSlideInAllocateNothing) {
  if (!orrin::test::AllocationCount::available()) GTEST_SKIP() << "no allocator hooks in this build";
  unlock({eGF::Unlock_Combine, eGF::Unlock_BlendItem, eGF::Unlock_BlendEquip, eGF::Unlock_Identify,
          eGF::Unlock_Decomposition, eGF::Unlock_Fusion});
  CraftTopNoGlyphs glyphs;
  font_.font.setGlyphDrawer(&glyphs);
  renderer_.quiet = true;
  open();
  ASSERT_EQ(shownEntries().size(), static_cast<size_t>(kObbertFusionServiceCount));
  // The first pass counts the slide that open() started, the second one that is started again by
  // hiding and showing the menu.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    // Three frames run uncounted, so that one-time work after the start is done. The slide is
    // still going on afterwards, which the check on startX proves.
    for (int i = 0; i < 3; ++i) {
      tree_.Update(kFrame);
      tree_.Draw();
    }
    const float startX = top().GetEntry(0)->GetLocalX();
    {
      // The counter lives in a block of its own, so settling and restarting the menu stay outside
      // what is counted.
      orrin::test::AllocationCount count;
      for (int i = 0; i < 8; ++i) {
        tree_.Update(kFrame);
        tree_.Draw();
      }
      EXPECT_EQ(count.allocations(), 0);
    }
    EXPECT_NE(top().GetEntry(0)->GetLocalX(), startX) << "counted while the first row slides";
    settle();
    top().Hide();
    top().Show();
  }
}

}  // namespace
