// The start floor dial: the highest floor offered for a recorded floor and a
// route's length, the steps of each digit within 1 and that floor, the digit
// cursor wrapping, OK setting the route out on the floor and cancel handing
// back without a change, and a route outside the table.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "game/dictionaries/routedesc.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonrelay.h"
#include "game/menu/dungeonmenucontroller.h"
#include "game/menu/floorselectmenu.h"
#include "game/script/scriptmanager.h"
#include "game/services/gameservices.h"
#include "game/state/gamedata.h"
#include "game/state/playrecord.h"
#include "support/menu_visit_frame.h"
#include "support/ui_fixture.h"
#include "support/ui_keys.h"

namespace orrin::test {
namespace {

using Orrin::UI::MenuCancel;
using Orrin::UI::MenuCursorDown;
using Orrin::UI::MenuCursorLeft;
using Orrin::UI::MenuCursorRight;
using Orrin::UI::MenuCursorUp;
using Orrin::UI::MenuOk;

// The offered floor is the record plus two, cut to the route's floor count and kept at 1 or more.
TEST(FloorSelectRulesTest, TheHighestFloorFollowsTheRecordAndTheRoutesLength) {
  struct Case {
    int32_t recorded;
    uint32_t floorCount;
    int32_t highest;
  };
  // A record of 5 gives 7 on 30 floors but 5 on 5 floors, and 19 gives 20 on 20 floors instead of
  // 21. A record of 0 gives 1, not 2, and a route with no floors still gives 1.
  const Case cases[] = {{0, 30, 1}, {1, 30, 3}, {5, 30, 7}, {5, 5, 5}, {19, 20, 20}, {0, 0, 1}};
  for (const Case& c : cases) {
    EXPECT_EQ(CFloorSelectMenu::HighestFloor(c.recorded, c.floorCount), c.highest)
        << "recorded " << c.recorded << ", " << c.floorCount << " floors";
  }
}

TEST(FloorSelectRulesTest, EachDigitStepsWithinOneAndTheHighestFloor) {
  struct Case {
    const char* what;
    int32_t floor;
    int32_t digit;
    bool up;
    int32_t highest;
    int32_t after;
  };
  // Digit 0 is the ones and digit 3 the thousands, so a step adds or takes 10 to the power of the
  // digit and is then clamped: 7 + 1000 becomes 20, 10 - 10 becomes 1, and 15 - 10 stays 5.
  const Case cases[] = {
      {"ones up", 3, 0, true, 20, 4},
      {"thousands up on 7 stops at the highest", 7, 3, true, 20, 20},
      {"tens down on 10 is not below 10: 1", 10, 1, false, 20, 1},
      {"tens down on 15", 15, 1, false, 20, 5},
      {"ones down on 1 never shows 0", 1, 0, false, 20, 1},
      {"ones up at the highest stays", 20, 0, true, 20, 20},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CFloorSelectMenu::StepFloor(c.floor, c.digit, c.up, c.highest), c.after) << c.what;
  }
}

constexpr const char* kDialRoutes = R"(
RouteDescTable = {
  { name = "Camp", floor_count = {1, 1}, caution_turn_count = {0, 0, 0} },
  { name = "Shaft", floor_selectable = true, floor_count = {30, 30}, caution_turn_count = {0, 0, 0} },
}
)";
// Counted from 0 in the table above; the same number goes to Open and comes back in
// currentDungeon.
constexpr int32_t kShaftRoute = 1;

class FloorSelectTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    ASSERT_TRUE(scripts_.Initialize());
    scripts_.OpenLibraries(ScriptManager::LibTable);
    ASSERT_TRUE(routes_.LoadChunk(&scripts_, kDialRoutes, std::char_traits<char>::length(kDialRoutes), "routes"));
    Orrin::UI::UIServices::getInstance().sounds = &sounds_;
    keys_.install();
    GameServices::getInstance().keys = &keys_.keys();
    GameServices::getInstance().gameData = &game_;
    // The relay is a singleton that outlives each test, so a pending floor left by an OK would
    // otherwise still be there when the cancel test expects -1.
    DungeonRelay::getInstance().Reset();
    controller_ = std::make_unique<DungeonMenuController>();
    DungeonMenuHost host;
    host.routes = [this] { return &routes_; };
    // Flags are gathered with OR, so the exact comparison in the tests also catches a flag set
    // besides the expected one.
    host.setOutcome = [this](uint32_t flags) { outcome_ |= flags; };
    controller_->SetHost(host);
    ASSERT_TRUE(controller_->CreateMenus(nullptr));
  }
  void TearDown() override {
    // The controller goes first, while the services still point at live objects; the pointers are
    // then cleared because the keys and game data die with the fixture.
    controller_.reset();
    DungeonRelay::getInstance().Reset();
    GameServices::getInstance().keys = nullptr;
    GameServices::getInstance().gameData = nullptr;
    UITest::TearDown();
  }
  // The cast is unchecked, so this may be called only after CreateMenus has succeeded.
  CFloorSelectMenu& Dial() {
    return *static_cast<CFloorSelectMenu*>(controller_->GetMenu(eMenuType::FloorSelectMenu));
  }
  // The keys let go, the key held two frames (a cursor key acts on its
  // first repeat), let go again; true once everything has closed.
  bool Tap(int key) {
    bool closed = MenuVisitFrame(keys_, *controller_, {});
    // The frame call stands left of the || so that it runs even when an earlier frame has already
    // closed everything.
    closed = MenuVisitFrame(keys_, *controller_, {key}) || closed;
    closed = MenuVisitFrame(keys_, *controller_, {key}) || closed;
    return MenuVisitFrame(keys_, *controller_, {}) || closed;
  }

  RecordingSoundPlayer sounds_;
  ScriptedMenuKeys keys_;
  ScriptManager scripts_;
  RouteDescSet routes_;
  PlayRecord play_;
  // Built from play_, which must therefore stay declared above it, as members are initialized in
  // declaration order.
  GameData game_{play_, [] { return 1u; }};
  uint32_t outcome_ = 0;
  std::unique_ptr<DungeonMenuController> controller_;
};

TEST_F(FloorSelectTest, TheDigitCursorWrapsAndOkSetsTheRouteOutOnTheFloor) {
  controller_->Open(eMenuType::FloorSelectMenu, kShaftRoute);
  EXPECT_EQ(Dial().GetFloor(), 1) << "no record offers floor 1 only";
  // With 1 as both the lowest and the highest floor, up on the ones gives 2 and is clamped back to
  // 1.
  Tap(MenuCursorUp);
  EXPECT_EQ(Dial().GetFloor(), 1);
  Tap(MenuCursorRight);
  EXPECT_EQ(Dial().GetDigit(), 3) << "right from the ones wraps to the thousands";
  Tap(MenuCursorLeft);
  EXPECT_EQ(Dial().GetDigit(), 0) << "left from the thousands wraps to the ones";
  // If the tap has not yet seen everything close, one further update of 0.2 seconds must finish
  // it; otherwise that update is skipped.
  EXPECT_TRUE(Tap(MenuOk) || controller_->Update(0.2f));
  EXPECT_EQ(outcome_, eGameFlags::NextDungeon);
  EXPECT_EQ(game_.currentDungeon, kShaftRoute);
  // The relay counts floors from 0 while the start_floor variable counts from 1, so floor 1 is
  // stored as 0 here and as 1 there.
  EXPECT_EQ(DungeonRelay::getInstance().pendingFloorIndex, 0);
  EXPECT_EQ(game_.vars.GetVar(eGV::start_floor), 1);
}

TEST_F(FloorSelectTest, CancelHandsBackAndARouteOutsideTheTableCloses) {
  for (const int32_t route : {kShaftRoute, 9999}) {
    SCOPED_TRACE(route);
    controller_->Open(eMenuType::FloorSelectMenu, route);
    // Only the valid route needs the key; the one outside the table has to close with no input.
    if (route == kShaftRoute) Tap(MenuCancel);
    // The limit of 20 frames turns a menu that never closes into a failed check instead of an
    // endless loop.
    for (int i = 0; i < 20 && controller_->IsOpen(); ++i) MenuVisitFrame(keys_, *controller_, {});
    EXPECT_FALSE(controller_->IsOpen());
    EXPECT_EQ(outcome_, 0u);
    // No floor is pending at -1; 0 would already mean the first floor.
    EXPECT_EQ(DungeonRelay::getInstance().pendingFloorIndex, -1);
  }
}

}  // namespace
}  // namespace orrin::test
