// The route gate's list inside the menu controller: which routes a gate
// lists and in what order, the pages and rows wrapping, the choice handed to
// the extra route menu (with the gate's bit, or bare for a lone route), the
// choice remembered per gate, the cleared mark and a gate with no route.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/dictionaries/routedesc.h"
#include "game/menu/dungeonmenucontroller.h"
#include "game/menu/placeholdermenu.h"
#include "game/menu/routeselectmenu.h"
#include "game/script/scriptmanager.h"
#include "game/services/gameservices.h"
#include "game/state/gamedata.h"
#include "game/state/playrecord.h"
#include "support/ui_fixture.h"
#include "support/ui_keys.h"

namespace {

using namespace orrin::test;
using Orrin::UI::MenuCancel;
using Orrin::UI::MenuCursorDown;
using Orrin::UI::MenuCursorLeft;
using Orrin::UI::MenuCursorRight;
using Orrin::UI::MenuCursorUp;
using Orrin::UI::MenuOk;

constexpr float kGateFrame = 0.125f;
// No gate has a choice remembered at first, which reads as route 0 (Dell).
// Gate 8 lists Bend and Arch on page 0 and Cave on page 1; gate 16 Dell and
// Bend; gate 32 Fen alone; gate 2 nothing.
constexpr int32_t kWideGate = 8;
constexpr int32_t kPairGate = 16;
constexpr int32_t kLoneGate = 32;
constexpr int32_t kEmptyGate = 2;
constexpr int32_t kDell = 0, kArch = 1, kBend = 2, kCave = 3, kFen = 4;
constexpr int kBendClearFlag = 5;

constexpr const char* kGateRoutes = R"(
RouteDescTable = {
  { name = "Dell", order = 0, floor_count = {2, 2}, caution_turn_count = {0, 0, 0}, entry_point = {{16, -1}} },
  { name = "Arch", order = 3, floor_count = {3, 3}, caution_turn_count = {0, 0, 0}, entry_point = {{8, -1}} },
  { name = "Bend", order = 1, floor_count = {4, 4}, caution_turn_count = {0, 0, 0}, clear_flag = 5,
    entry_point = {{8, -1}, {16, -1}} },
  { name = "Cave", order = 2, floor_count = {5, 5}, caution_turn_count = {0, 0, 0}, route_select_page = 1,
    secrete_floor_count = true, entry_point = {{8, -1}} },
  { name = "Fen", order = 5, floor_count = {1, 1}, caution_turn_count = {0, 0, 0}, entry_point = {{32, -1}} },
}
)";

class RouteSelectTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    ASSERT_TRUE(scripts_.Initialize());
    scripts_.OpenLibraries(ScriptManager::LibTable);
    ASSERT_TRUE(routes_.LoadChunk(&scripts_, kGateRoutes, std::char_traits<char>::length(kGateRoutes), "routes"));
    routes_.RefreshRouteSwitches(game_.vars);
    Orrin::UI::UIServices::getInstance().sounds = &sounds_;
    keys_.install();
    GameServices::getInstance().keys = &keys_.keys();
    GameServices::getInstance().gameData = &game_;
    RouteSelectMenu::ForgetChoices();
    controller_ = std::make_unique<DungeonMenuController>();
    DungeonMenuHost host;
    host.routes = [this] { return &routes_; };
    controller_->SetHost(host);
    ASSERT_TRUE(controller_->CreateMenus(nullptr));
    // The extra route menu's stand-in notes what it was opened with.
    controller_->ReplaceMenu(std::make_unique<PlaceholderMenu>(eMenuType::ExtraRoute));
  }
  void TearDown() override {
    controller_.reset();
    RouteSelectMenu::ForgetChoices();
    GameServices::getInstance().keys = nullptr;
    GameServices::getInstance().gameData = nullptr;
    UITest::TearDown();
  }

  RouteSelectMenu& Menu() { return *dynamic_cast<RouteSelectMenu*>(controller_->GetMenu(eMenuType::RouteSelect)); }
  PlaceholderMenu& Extra() { return *dynamic_cast<PlaceholderMenu*>(controller_->GetMenu(eMenuType::ExtraRoute)); }

  bool Frame(std::set<int> held = {}) {
    keys_.frame(std::move(held));
    const bool closed = controller_->Update(kGateFrame);
    controller_->Draw();
    if (closed) controller_->EndSession();
    return closed;
  }
  // The keys let go, the key held two frames (a cursor key acts on its
  // first repeat), let go again.
  void Press(int key) {
    Frame();
    Frame({key});
    Frame({key});
    Frame();
  }
  std::vector<std::string> PageNames() {
    std::vector<std::string> names;
    for (const RouteSelectMenu::Entry& entry : Menu().GetPageEntries()) names.emplace_back(entry.name);
    return names;
  }
  int32_t RouteAtCursor() { return Menu().GetPageEntries().at(static_cast<size_t>(Menu().GetRow())).routeIndex; }
  // Opens the gate and chooses with OK after the moves; the extra route
  // menu's opening parameter.
  int32_t Choose(int32_t gate, const std::vector<int>& moves) {
    const int before = Extra().GetOpenings();
    controller_->Open(eMenuType::RouteSelect, gate);
    for (int key : moves) Press(key);
    Press(MenuOk);
    for (int i = 0; i < 10 && controller_->IsOpen(); ++i) Frame();
    EXPECT_EQ(Extra().GetOpenings(), before + 1);
    return Extra().GetOpenParameter();
  }

  RecordingSoundPlayer sounds_;
  ScriptedMenuKeys keys_;
  ScriptManager scripts_;
  RouteDescSet routes_;
  PlayRecord play_;
  GameData game_{play_, [] { return 1u; }};
  std::unique_ptr<DungeonMenuController> controller_;
};

TEST_F(RouteSelectTest, AGateListsItsRoutesByOrderOnTheirPagesAndThePagesAndRowsWrap) {
  controller_->Open(eMenuType::RouteSelect, kWideGate);
  Frame();
  EXPECT_EQ(Menu().GetEntryCount(), 3);
  EXPECT_EQ(Menu().GetPageCount(), 2);
  EXPECT_EQ(PageNames(), (std::vector<std::string>{"Bend", "Arch"}));
  struct Step {
    int key;
    int32_t page;
    int32_t row;
  };
  const Step steps[] = {
      {MenuCursorDown, 0, 1},  {MenuCursorDown, 0, 0},  {MenuCursorUp, 0, 1},   // rows wrap both ways
      {MenuCursorRight, 1, 0}, {MenuCursorRight, 0, 0},                        // right from the last page
      {MenuCursorDown, 0, 1},  {MenuCursorLeft, 1, 0},  {MenuCursorLeft, 0, 0},  // the row resets on a page change
  };
  for (const Step& step : steps) {
    sounds_.played.clear();
    Press(step.key);
    EXPECT_EQ(Menu().GetPage(), step.page) << step.key;
    EXPECT_EQ(Menu().GetRow(), step.row) << step.key;
    EXPECT_EQ(sounds_.played, (std::vector<int32_t>{Orrin::UI::SoundCursor}));
  }
  Press(MenuCursorRight);
  EXPECT_EQ(PageNames(), (std::vector<std::string>{"Cave"}));
  EXPECT_NE(Menu().GetPageEntries().front().state & RouteSelectMenu::kStateHiddenFloors, 0);
  Press(MenuCancel);
  EXPECT_FALSE(controller_->IsOpen());
  EXPECT_EQ(Extra().GetOpenings(), 0);
}

TEST_F(RouteSelectTest, TheChoiceCarriesTheGatesBitUnlessTheGateOffersOneRoute) {
  EXPECT_EQ(Choose(kWideGate, {MenuCursorDown}), (kWideGate << 16) | kArch);
  EXPECT_EQ(Choose(kPairGate, {}), (kPairGate << 16) | kDell);
  // A lone route goes on at the first update: no key is asked for.
  controller_->Open(eMenuType::RouteSelect, kLoneGate);
  Frame();
  EXPECT_EQ(controller_->GetCurrent(), &Extra());
  EXPECT_EQ(Extra().GetOpenParameter(), kFen);
}

TEST_F(RouteSelectTest, AGateReopensOnItsLastChoiceWhateverWasChosenAtAnother) {
  EXPECT_EQ(Choose(kWideGate, {MenuCursorRight}) & 0xFFFF, kCave);
  EXPECT_EQ(Choose(kPairGate, {MenuCursorDown}) & 0xFFFF, kBend);
  controller_->Open(eMenuType::RouteSelect, kWideGate);
  Frame();
  EXPECT_EQ(Menu().GetPage(), 1);
  EXPECT_EQ(RouteAtCursor(), kCave);
  Press(MenuCancel);
  controller_->Open(eMenuType::RouteSelect, kPairGate);
  Frame();
  EXPECT_EQ(RouteAtCursor(), kBend);
}

TEST_F(RouteSelectTest, OnlyASetClearFlagMarksARouteCleared) {
  game_.vars.SetFlag(kBendClearFlag, true);
  controller_->Open(eMenuType::RouteSelect, kWideGate);
  Frame();
  std::vector<bool> cleared;
  for (const RouteSelectMenu::Entry& entry : Menu().GetPageEntries()) {
    cleared.push_back((entry.state & RouteSelectMenu::kStateCleared) != 0);
  }
  // Bend's flag is set; Arch has none (-1), which never marks.
  EXPECT_EQ(cleared, (std::vector<bool>{true, false}));
  EXPECT_EQ(Menu().GetPageEntries().back().clearFlag, -1);
}

TEST_F(RouteSelectTest, AGateThatOffersNoRouteClosesAtTheFirstUpdate) {
  for (const bool withTable : {true, false}) {
    SCOPED_TRACE(withTable);
    if (!withTable) {
      DungeonMenuHost host;
      controller_->SetHost(host);
    }
    controller_->Open(eMenuType::RouteSelect, withTable ? kEmptyGate : kWideGate);
    EXPECT_EQ(Menu().GetPageCount(), 0);
    Frame();
    EXPECT_EQ(controller_->GetCurrent(), nullptr);
    for (int i = 0; i < 10 && controller_->IsOpen(); ++i) Frame();
    EXPECT_FALSE(controller_->IsOpen());
    EXPECT_EQ(Extra().GetOpenings(), 0);
  }
}

}  // namespace
