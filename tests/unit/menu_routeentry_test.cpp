// Setting out on a route: the extra route menu's pages (the information
// page, the character select, the confirmation) and the partner route menu,
// both inside the menu controller over the sample storage set-up. Leaving and
// cancelling, the departure questions (an empty-handed route, a pack over the
// capacity, a nearly full warehouse) and their answers, the choice applied
// (the pack cut to the route's capacity, the next dungeon, or the floor
// select for a route whose start floor is chosen, the puzzle select for a
// puzzle route), equipment changes only in a stronghold, and a route index
// outside the table.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/dictionaries/routedesc.h"
#include "game/dungeon/dungeon.h"
#include "game/item/storageitemmanager.h"
#include "game/menu/extraroutemenu.h"
#include "game/menu/partnerroutemenu.h"
#include "game/menu/placeholdermenu.h"
#include "game/script/scriptmanager.h"
#include "game/ui/commonselectroot.h"
#include "game/ui/hud/hudcontroller.h"
#include "game/ui/select/characterselectmenu.h"
#include "game/ui/textlabel.h"
#include "support/storage_fill.h"
#include "support/storage_menu_fixture.h"

namespace orrin::test {
namespace {

using Orrin::UI::MenuCancel;
using Orrin::UI::MenuCursorRight;
using Orrin::UI::MenuCursorUp;
using Orrin::UI::MenuOk;

// These indices are row positions in kEntryRoutes, counted from 0, so a row moved or inserted
// there has to be matched here.
constexpr int32_t kCampRoute = 0;
constexpr int32_t kPackRoute = 1;   // capacity 20
constexpr int32_t kBareRoute = 2;   // empty-handed and solo
constexpr int32_t kDeepRoute = 3;   // its start floor is chosen
constexpr int32_t kRiddleRoute = 4;  // its puzzle is chosen
// Travels in the upper half of the opening parameter, above the route index: (64 << 16) | 1 opens
// the pack route as if from this gate, while a plain 1 names no gate.
constexpr int32_t kGateBit = 64;
constexpr int32_t kPartnerType = 52;

// Every row admits player 45, so the character select can be completed on each route. Only Camp is
// a stronghold, and Bare sets no capacity of its own. The key spellings, "pazzle" included, belong
// to the table format and must stay as they are.
constexpr const char* kEntryRoutes = R"(
RouteDescTable = {
  { name = "Camp", stronghold = true, floor_count = {1, 1}, caution_turn_count = {0, 0, 0},
    available_players = {{45, -1}} },
  { name = "Pack", inventory_capacity = 20, floor_count = {3, 3}, caution_turn_count = {0, 0, 0},
    available_players = {{45, -1}} },
  { name = "Bare", skin_dive = true, solo = true, floor_count = {2, 2}, caution_turn_count = {0, 0, 0},
    available_players = {{45, -1}} },
  { name = "Deep", floor_selectable = true, inventory_capacity = 20, floor_count = {9, 9},
    caution_turn_count = {0, 0, 0}, available_players = {{45, -1}} },
  { name = "Riddles", pazzle = true, inventory_capacity = 20, floor_count = {9, 9},
    caution_turn_count = {0, 0, 0}, available_players = {{45, -1}} },
}
)";

class RouteEntryTest : public StorageMenuTest {
 protected:
  // The order matters: the script state has to be initialized and its table library opened before
  // the route chunk can run. A failed ASSERT ends this method early, leaving the host and the
  // menus below it unset.
  void SetUp() override {
    StorageMenuTest::SetUp();
    ASSERT_TRUE(scripts_.Initialize());
    scripts_.OpenLibraries(ScriptManager::LibTable);
    ASSERT_TRUE(routes_.LoadChunk(&scripts_, kEntryRoutes, std::char_traits<char>::length(kEntryRoutes), "routes"));
    GameServices::getInstance().playRecord = &play_;
    // Gives the character select its one partner candidate; the set-out test later expects this
    // type in the party.
    play_.FindOrAddCharacterRecord(kPartnerType);
    // Starting on a route other than the destinations lets the tests tell an applied choice from
    // an untouched one.
    game_.currentDungeon = kCampRoute;
    // The pack itself holds more than the routes take.
    route_.inventoryCapacity = RouteDesc::kMaxInventory;
    DungeonMenuHost host;
    host.routes = [this] { return &routes_; };
    host.hud = [this] { return &hud_; };
    // Flags accumulate instead of overwriting each other, so a comparison with NextDungeon alone
    // also shows that no other outcome was raised. A test that sets out more than once has to zero
    // outcome_ between rounds.
    host.setOutcome = [this](uint32_t flags) { outcome_ |= flags; };
    host.zoneName = [] { return "Camp"; };
    controller_.SetHost(host);
    // The menus the way on leads to note what they were opened with.
    controller_.ReplaceMenu(std::make_unique<PlaceholderMenu>(eMenuType::RouteSelect));
    controller_.ReplaceMenu(std::make_unique<PlaceholderMenu>(eMenuType::FloorSelectMenu));
    controller_.ReplaceMenu(std::make_unique<PlaceholderMenu>(eMenuType::PazzleSelectMenu));
    // The two menus look up their questions under different ids but get the same wording here, so
    // the tests can expect one text for both. {0} is filled with the host's zone name.
    useTexts({{"dialog_window_g_strYes", "Yes"},
              {"dialog_window_g_strNo", "No"},
              {"extra_route_menu_pszTextLiteral_2", "too much for {0}"},
              {"extra_route_menu_pszTextLiteral_3", "empty hands from {0}"},
              {"partner_route_menu_pszTextLiteral_4", "too much for {0}"},
              {"partner_route_menu_pszTextLiteral_5", "empty hands from {0}"},
              {"route_menu_warning_warehouse_1", "warehouse full"}});
  }
  void TearDown() override {
    // The global pointer refers to a record owned by the fixture, so it is cleared before the
    // fixture goes away.
    GameServices::getInstance().playRecord = nullptr;
    StorageMenuTest::TearDown();
  }

  ExtraRouteMenu& Extra() { return *static_cast<ExtraRouteMenu*>(controller_.GetMenu(eMenuType::ExtraRoute)); }
  PartnerRouteMenu& Partner() {
    return *static_cast<PartnerRouteMenu*>(controller_.GetMenu(eMenuType::PartnerRoute));
  }
  // The cast is unchecked and holds only for the three types SetUp replaced with placeholders:
  // RouteSelect, FloorSelectMenu and PazzleSelectMenu.
  PlaceholderMenu& Stand(eMenuType type) { return *static_cast<PlaceholderMenu*>(controller_.GetMenu(type)); }

  // The keys let go, the key held two frames (a cursor key acts on its
  // first repeat), let go again.
  void Tap(int key) {
    // The leading empty frame makes the key count as newly pressed even if the previous step ended
    // with it held.
    frame();
    frame({key});
    frame({key});
    frame();
  }
  // OK through the character select until it is done: the player, the
  // partner first offered, then the confirmation.
  void ChooseInSelect(PartnerChoiceList& list) {
    // Each round idles 20 frames and then presses OK. The cap of four rounds keeps a select that
    // never finishes from hanging the test; callers notice that case through the page or question
    // they check next.
    for (int round = 0; round < 4 && !list.IsSelectionDone(); ++round) {
      for (int i = 0; i < 20; ++i) frame();
      Tap(MenuOk);
    }
  }
  // The extra route menu from its information page to the confirmation page.
  void ReachConfirmation(int32_t route) {
    // Opens with a bare route index, so no gate is involved. An ASSERT in here leaves only this
    // helper, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE. It ends with the cursor on
    // No, so setting out still takes a step to the right before OK.
    controller_.Open(eMenuType::ExtraRoute, route);
    frame();
    ASSERT_EQ(Extra().GetPage(), ExtraRouteMenu::Information);
    Tap(MenuOk);
    ASSERT_EQ(Extra().GetPage(), ExtraRouteMenu::Selection);
    ChooseInSelect(Extra());
    frame();
    ASSERT_EQ(Extra().GetPage(), ExtraRouteMenu::Confirmation);
  }
  // Runs until a frame reports that the menu closed, at most 30 frames. A false result means it
  // was still open, for instance because a question was waiting for an answer.
  bool Settle() {
    bool closed = false;
    for (int i = 0; i < 30 && !closed; ++i) closed = frame();
    return closed;
  }

  ScriptManager scripts_;
  RouteDescSet routes_;
  HUDController hud_;
  uint32_t outcome_ = 0;
};

TEST_F(RouteEntryTest, LeavingTheInformationPageReturnsToTheGateOnlyWhenOpenedFromIt) {
  for (const bool fromGate : {true, false}) {
    SCOPED_TRACE(fromGate);
    // The placeholder keeps its count across both rounds, so the check compares against the count
    // at the start of the round.
    const int before = Stand(eMenuType::RouteSelect).GetOpenings();
    controller_.Open(eMenuType::ExtraRoute, (fromGate ? kGateBit << 16 : 0) | kPackRoute);
    frame();
    EXPECT_TRUE(hud_.IsHidden());
    Tap(MenuCancel);
    Settle();
    EXPECT_EQ(Stand(eMenuType::RouteSelect).GetOpenings(), before + (fromGate ? 1 : 0));
    if (fromGate) {
      EXPECT_EQ(Stand(eMenuType::RouteSelect).GetOpenParameter(), kGateBit);
    }
    EXPECT_FALSE(controller_.IsOpen());
    EXPECT_FALSE(hud_.IsHidden());
    EXPECT_EQ(outcome_, 0u);
  }
}

TEST_F(RouteEntryTest, TheSelectionAndTheConfirmationStepBackAndAConfirmedChoiceSetsOut) {
  controller_.Open(eMenuType::ExtraRoute, kPackRoute);
  frame();
  Tap(MenuOk);
  EXPECT_LT(Extra().GetCrossFade(), 1.0f) << "three frames into the selection";
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_EQ(Extra().GetCrossFade(), 1.0f) << "pages cross-fade in 0.1 s";
  // One partner candidate and the place for going alone: the select asks which.
  EXPECT_FALSE(Extra().GetSelectMenu()->GetSkipPartner());
  // Cancelling the selection comes back to the information page.
  for (int i = 0; i < 20; ++i) frame();
  Tap(MenuCancel);
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_EQ(Extra().GetPage(), ExtraRouteMenu::Information);
  Tap(MenuOk);
  ChooseInSelect(Extra());
  frame();
  ASSERT_EQ(Extra().GetPage(), ExtraRouteMenu::Confirmation);
  // The confirmation starts on No, so another OK pressed straight away steps back instead of
  // setting out.
  EXPECT_EQ(Extra().GetCursor(), ExtraRouteMenu::No);
  Tap(MenuOk);
  EXPECT_EQ(Extra().GetPage(), ExtraRouteMenu::Selection) << "No goes back to the selection";
  ChooseInSelect(Extra());
  frame();
  ASSERT_EQ(Extra().GetPage(), ExtraRouteMenu::Confirmation);
  Tap(MenuCursorRight);
  EXPECT_EQ(Extra().GetCursor(), ExtraRouteMenu::Yes);
  Tap(MenuOk);
  EXPECT_TRUE(Settle());
  EXPECT_EQ(outcome_, eGameFlags::NextDungeon);
  EXPECT_EQ(game_.currentDungeon, kPackRoute);
  // 45 is the player listed in the route's available_players.
  EXPECT_EQ(game_.PlayerCharacter(), 45);
  EXPECT_EQ(game_.Party(), std::vector<int16_t>{kPartnerType}) << "the partner first offered walks along";
}

// The rows sit on both sides of each limit: 20 items for a capacity of 20 raise no question and 21
// do; 2499 warehouse entries raise none and 2500 do. On the empty-handed route, money alone is
// enough to be asked.
TEST_F(RouteEntryTest, ThePackIsCheckedAgainstTheRouteAndWhatDoesNotFitGoesHome) {
  struct Case {
    const char* what;
    int32_t route;
    int carried;
    uint32_t money;
    size_t warehouseEntries;
    std::vector<std::string> questions;  // each answered Yes
    int packAfter;
  };
  const Case cases[] = {
      {"exactly at capacity", kPackRoute, 20, 0, 0, {}, 20},
      {"one more than fits", kPackRoute, 21, 0, 0, {"too much for Camp"}, 20},
      {"23 for 20: three go home", kPackRoute, 23, 0, 0, {"too much for Camp"}, 20},
      {"empty-handed route, money only", kBareRoute, 0, 5, 0, {"empty hands from Camp"}, 0},
      {"empty-handed route, nothing carried", kBareRoute, 0, 0, 0, {}, 0},
      {"2499 warehouse entries", kPackRoute, 0, 0, 2499, {}, 0},
      {"2500 warehouse entries", kPackRoute, 0, 0, 2500, {"warehouse full"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All cases share one fixture, so the outcome, warehouse, pack and money are set afresh;
    // otherwise the flag left by the previous case would satisfy the check below.
    outcome_ = 0;
    warehouse().Clear();
    pack().DeleteAll();
    for (int i = 0; i < c.carried; ++i) carry(i);
    game_.moneyCarried = c.money;
    if (c.warehouseEntries > 0) FillStorageWithDistinct(warehouse(), *goods(), c.warehouseEntries);
    // Taken after the filling and before setting out, so the difference later counts just what was
    // sent home.
    const size_t storedBefore = warehouse().GetEntryCount();
    ASSERT_NO_FATAL_FAILURE(ReachConfirmation(c.route));
    Tap(MenuCursorRight);
    Tap(MenuOk);
    // With no expected questions the loop is skipped, and an unexpected one would hold the menu
    // open and fail the Settle check.
    for (const std::string& asked : c.questions) {
      for (int i = 0; i < 5; ++i) frame();
      // The name asked about comes from the host's zoneName, not from the destination or the
      // current dungeon: it stays Camp even after an earlier case has moved currentDungeon to the
      // pack route.
      EXPECT_EQ(question(), asked);
      ASSERT_NO_FATAL_FAILURE(answerQuestion(true));
    }
    EXPECT_TRUE(Settle());
    EXPECT_EQ(outcome_, eGameFlags::NextDungeon);
    EXPECT_EQ(pack().Size(), c.packAfter);
    if (c.route == kPackRoute) {
      // For 23 carried and 20 kept, the warehouse must grow by 3 entries. This relies on each item
      // sent home taking an entry of its own.
      EXPECT_EQ(warehouse().GetEntryCount(), storedBefore + static_cast<size_t>(c.carried - c.packAfter));
    }
  }
}

TEST_F(RouteEntryTest, NoToADepartureQuestionGoesBackAndSetsNothingOut) {
  for (int i = 0; i < 21; ++i) carry(i);
  ASSERT_NO_FATAL_FAILURE(ReachConfirmation(kPackRoute));
  Tap(MenuCursorRight);
  Tap(MenuOk);
  for (int i = 0; i < 5; ++i) frame();
  ASSERT_NO_FATAL_FAILURE(answerQuestion(false));
  frame();
  // Refusing leads back to the confirmation page, not to the character select, and all 21 items
  // stay in the pack.
  EXPECT_EQ(Extra().GetPage(), ExtraRouteMenu::Confirmation);
  EXPECT_EQ(outcome_, 0u);
  EXPECT_EQ(pack().Size(), 21);
}

TEST_F(RouteEntryTest, ARouteWhoseStartFloorIsChosenHandsOverWithoutCuttingThePack) {
  struct Case {
    int32_t route;
    eMenuType next;
  };
  for (const Case& c : {Case{kDeepRoute, eMenuType::FloorSelectMenu}, Case{kRiddleRoute, eMenuType::PazzleSelectMenu}}) {
    SCOPED_TRACE(c.route);
    // The first round leaves its 23 items uncut, so the second normally reuses them; carrying
    // again would double the load.
    if (pack().Size() == 0) {
      for (int i = 0; i < 23; ++i) carry(i);
    }
    const int32_t openings = Stand(c.next).GetOpenings();
    ASSERT_NO_FATAL_FAILURE(ReachConfirmation(c.route));
    Tap(MenuCursorRight);
    Tap(MenuOk);
    for (int i = 0; i < 5; ++i) frame();
    // 23 items exceed the capacity of 20, so the question comes up here too, but a Yes only opens
    // the next menu: the pack stays at 23 and no outcome is set.
    ASSERT_NO_FATAL_FAILURE(answerQuestion(true));
    Settle();
    EXPECT_EQ(Stand(c.next).GetOpenings(), openings + 1);
    EXPECT_EQ(Stand(c.next).GetOpenParameter(), c.route);
    EXPECT_EQ(outcome_, 0u);
    EXPECT_EQ(pack().Size(), 23);
    EXPECT_FALSE(controller_.IsOpen());
  }
}

TEST_F(RouteEntryTest, ARouteOutsideTheTableClosesEitherMenuAtOnce) {
  for (const eMenuType type : {eMenuType::ExtraRoute, eMenuType::PartnerRoute}) {
    SCOPED_TRACE(MenuIndex(type));
    // 9999 lies far beyond the five rows loaded. The menu has to close without a key press and
    // leave the HUD visible.
    controller_.Open(type, 9999);
    EXPECT_TRUE(Settle());
    EXPECT_FALSE(controller_.IsOpen());
    EXPECT_FALSE(hud_.IsHidden());
    EXPECT_EQ(outcome_, 0u);
  }
}

TEST_F(RouteEntryTest, ThePartnerRouteMenuSetsOutOrCancelsWithoutChangingAnything) {
  // Cancelled: everything closes and nothing is applied.
  controller_.Open(eMenuType::PartnerRoute, kPackRoute);
  for (int i = 0; i < 20; ++i) frame();
  Tap(MenuCancel);
  EXPECT_TRUE(Settle());
  EXPECT_EQ(outcome_, 0u);
  EXPECT_EQ(game_.currentDungeon, kCampRoute);
  // A solo route asks for no partner; the choice sets out after its question.
  for (int i = 0; i < 21; ++i) carry(i);
  controller_.Open(eMenuType::PartnerRoute, kPackRoute);
  frame();
  ChooseInSelect(Partner());
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_EQ(question(), "too much for Camp");
  ASSERT_NO_FATAL_FAILURE(answerQuestion(false));
  // This menu has no confirmation page to fall back on, so a refusal restarts the choice, and the
  // whole select is gone through again before the second question.
  EXPECT_EQ(Partner().GetStateIndex(), PartnerRouteMenu::Choosing) << "No returns to the selection";
  ChooseInSelect(Partner());
  for (int i = 0; i < 5; ++i) frame();
  ASSERT_NO_FATAL_FAILURE(answerQuestion(true));
  EXPECT_TRUE(Settle());
  EXPECT_EQ(outcome_, eGameFlags::NextDungeon);
  EXPECT_EQ(game_.currentDungeon, kPackRoute);
}

// The refusals differ: outside a stronghold there is no sound at all, while a cursed slot in the
// camp plays the refusal sound. The first case uses the free slot 1, so only the place can be what
// stops it.
TEST_F(RouteEntryTest, EquipmentChangesOnlyInAStrongholdAndNeverOverACursedSlot) {
  CharacterEquipment& stored = game_.GetOrAddCharacterEquipment(kPartnerType);
  stored.items[0] = std::make_unique<IItemImpl>();
  ASSERT_TRUE(stored.items[0]->Init(static_cast<int>(eItemCategory::Weapon), 0));
  stored.items[0]->flags_ |= ItemStateFlags::Cursed;
  struct Case {
    const char* what;
    uint16_t here;
    int32_t slot;
    bool opens;
    std::vector<int32_t> sounds;
  };
  const Case cases[] = {
      {"outside a stronghold: silently nothing", kPackRoute, 1, false, {}},
      {"a cursed slot", kCampRoute, 0, false, {Orrin::UI::SoundMenuRefused}},
      {"a free slot in the camp", kCampRoute, 1, true, {Orrin::UI::SoundDecide}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The current dungeon's row in the route table decides whether this is a stronghold; changing
    // the index is enough to move the party.
    game_.currentDungeon = c.here;
    services_.sounds.played.clear();
    Partner().OnOpenEquipWindow(kPartnerType, c.slot);
    EXPECT_EQ(Partner().GetStorage().IsOpen(), c.opens);
    EXPECT_EQ(services_.sounds.played, c.sounds);
    // Closed between cases so that a window left open cannot count as opened by the next one.
    if (Partner().GetStorage().IsOpen()) Partner().GetStorage().Close();
  }
  stored.DestroyItems();
}

}  // namespace
}  // namespace orrin::test
