// The world map's screen over tables the test writes: the destinations
// offered (only on a stronghold floor of a main-story route), the list's
// scrolling, paging and wrapping over seven destinations, the confirmation
// (No keeps the cursor, Yes commits in order and closes with a choice), the
// commit's outcome (Return from a dungeon into a stronghold, else
// NextDungeon), function 2 hiding the list while the pin follows, the
// pieces by the first matching rule and the player's picture by its zone;
// and the configuration menu's map page leaving its keys to the open map.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/actor/actor.h"
#include "game/dictionaries/routedesc.h"
#include "game/dictionaries/worldmaptables.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/dungeonrelay.h"
#include "game/menu/configurationmenu.h"
#include "game/menu/dungeonmenucontroller.h"
#include "game/menu/vendalmapwindow.h"
#include "game/services/gameservices.h"
#include "game/state/gamedata.h"
#include "game/state/gamevarstore.h"
#include "game/state/playrecord.h"
#include "game/ui/actorrenderer.h"
#include "game/ui/configurationselectwindow.h"
#include "game/ui/helpbar.h"
#include "game/ui/scrollbar.h"
#include "game/ui/slicedsprite.h"
#include "game/ui/textlabel.h"
#include "game/ui/tiledsprite.h"
#include "game/ui/uisprite.h"
#include "game/ui/uitree.h"
#include "game/ui/worldmap/vendalmap.h"
#include "support/const_texts.h"
#include "support/log_capture.h"
#include "support/menu_visit_frame.h"
#include "support/ui_fixture.h"
#include "support/ui_keys.h"

namespace orrin::test {
namespace {

using namespace Orrin::UI;

constexpr float kMapFrameTime = 1.0f / 60.0f;
constexpr int kMapDestinations = 7;

class VendalMapScreenTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    UIServices::getInstance().sounds = &sounds_;
    keys_.install();
    GameServices::getInstance().gameData = &game_;
    GameServices::getInstance().playRecord = &play_;
    ASSERT_NO_FATAL_FAILURE(texts_.set({
        {"VendalMap_Confirm", "Travel to {0}?"},
        {"HelpBar_VendalMap", "map help"},
        {"HelpBar_VendalMapRecollection", "view only"},
        {"DictionaryRoot_VendalMap", "Look at the map"},
        {"dialog_window_g_strYes", "Yes"},
        {"dialog_window_g_strNo", "No"},
    }));
    kept_ = WorldMapTables::getInstance();
    WorldMapTables& tables = WorldMapTables::getInstance();
    tables = WorldMapTables{};
    tables.layers = {{1, 40, 440}, {2, 640, 330}, {3, 800, 60}};
    tables.layerRules = {{static_cast<int32_t>(eGF::route_02_clear), {}, 7},
                         {-1, {2}, 5},
                         {-1, {0, 1}, 1}};
    for (int i = 0; i < kMapDestinations; ++i) {
      FastTravelDest dest;
      dest.name = "place " + std::to_string(i);
      dest.openFlag = static_cast<int32_t>(eGF::open_route_01) + i;
      dest.spriteId = 9 + i;
      dest.spriteX = 100 + 10 * i;
      dest.spriteY = 200 + 10 * i;
      dest.dungeonId = 1 + i;
      dest.floorCount = 2 + i;
      dest.scriptId = i == 2 ? 5 : -1;
      tables.fastTravel.push_back(dest);
      game_.vars.SetFlag(dest.openFlag, true);
      routes_[dest.dungeonId] = RouteDesc{};
    }
    tables.zonePositions = {{0, 300, 580}, {3, 950, 190}};
    current_.stronghold = true;
    routes_[0] = current_;
    DungeonRelay::getInstance().Reset();
  }
  void TearDown() override {
    tree_.Destroy();
    WorldMapTables::getInstance() = kept_;
    DungeonRelay::getInstance().Reset();
    GameServices::getInstance().gameData = nullptr;
    GameServices::getInstance().playRecord = nullptr;
    UITest::TearDown();
  }

  VendalMapSources Sources() {
    VendalMapSources sources;
    sources.strongholdFloor = [this] { return strongholdFloor_; };
    sources.route = [this] { return &current_; };
    sources.routeAt = [this](int32_t id) -> const RouteDesc* {
      auto it = routes_.find(id);
      return it != routes_.end() ? &it->second : nullptr;
    };
    sources.zoneId = [this] { return zone_; };
    sources.dungeonId = [this] { return dungeon_; };
    sources.playerType = [this] { return playerType_; };
    sources.setOutcome = [this](uint32_t flags) { outcome_ |= flags; };
    return sources;
  }
  // Builds the screen and plays the frames up to the map opened.
  void Open() {
    root_ = new VendalMapRoot(Sources());
    tree_.SetRoot(root_);
    Play("- ok -");
    ASSERT_TRUE(root_->GetFrame()->IsActive());
  }
  void Play(const std::string& script) {
    for (const std::set<int>& held : ScriptedMenuKeys::parse(script)) {
      keys_.frame(held);
      tree_.Update(kMapFrameTime);
      tree_.Draw();
    }
  }
  MapSelectWindow& List() { return *root_->GetFrame()->GetList(); }
  VendalMapConfirmWindow& Confirm() { return *root_->GetFrame()->GetConfirm(); }
  // Cursor keys act on the repeat, which comes with a key's second frame held
// ("down down -"). The plate frame's rectangle a row shows.
  static float RowPlateTop(MapSelectWindow::Option& row) { return row.GetNamePlate()->frames_[0].top; }

  RecordingSoundPlayer sounds_;
  ScriptedMenuKeys keys_;
  ScopedConstTexts texts_;
  PlayRecord play_;
  GameData game_{play_, [] { return 1u; }};
  WorldMapTables kept_;
  RouteDesc current_;
  std::map<int32_t, RouteDesc> routes_;
  bool strongholdFloor_ = true;
  int32_t zone_ = 0;
  int32_t dungeon_ = 0;
  int32_t playerType_ = 45;
  uint32_t outcome_ = 0;
  UITree tree_;
  VendalMapRoot* root_ = nullptr;
};

TEST_F(VendalMapScreenTest, OffAStrongholdFloorOrOnASideStoryTheMapIsOnlyLookedAt) {
  struct Case {
    const char* what;
    bool strongholdFloor;
    uint8_t story;
    int offered;
  };
  const Case cases[] = {
      {"a stronghold floor of the main story", true, 0, kMapDestinations},
      {"a dungeon floor", false, 0, 0},
      {"a side story's stronghold", true, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    strongholdFloor_ = c.strongholdFloor;
    current_.storyType = c.story;
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_EQ(List().count, c.offered);
    EXPECT_EQ(List().GetPlate()->IsVisible(), c.offered > 0);
    EXPECT_EQ(root_->GetFrame()->GetMarker()->IsVisible(), c.offered > 0);
    EXPECT_EQ(root_->GetFrame()->GetHelpBar()->GetText(), c.offered > 0 ? "map help" : "view only");
    EXPECT_TRUE(root_->IsDone());
    Play("ok -");
    EXPECT_EQ(Confirm().IsVisible(), c.offered > 0);
    if (c.offered == 0) {
      // Nothing to travel to: cancel leaves the map without a choice.
      sounds_.played.clear();
      Play("cancel -");
      EXPECT_FALSE(root_->IsDone());
      EXPECT_FALSE(root_->IsPlaceChosen());
      EXPECT_EQ(sounds_.played, (std::vector<int32_t>{SoundCancel}));
    }
    EXPECT_EQ(outcome_, 0u);
    tree_.Destroy();
  }
}

TEST_F(VendalMapScreenTest, SevenDestinationsScrollPageAndWrap) {
  struct Case {
    const char* what;
    const char* keys;
    int top;
    int cursor;
  };
  const Case cases[] = {
      {"down to the last shown row", "down down - down down - down down - down down -", 0, 4},
      {"down past the last shown row scrolls by one",
       "down down - down down - down down - down down - down down -", 1, 5},
      {"up from the first wraps to the last page", "up up -", 2, 6},
      {"down from the last wraps to the top", "up up - down down -", 0, 0},
      {"a page down stops at the last page", "right right -", 2, 5},
      {"a second page down ends on the last entry", "right right - right right -", 2, 6},
      {"a page down at the very end moves nothing", "right right - right right - right right -", 2, 6},
      {"a page up goes back five, not past the top", "up up - left left -", 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(Open());
    Play(c.keys);
    EXPECT_EQ(List().top, c.top);
    EXPECT_EQ(List().cursor, c.cursor);
    for (int i = 0; i < MapSelectWindow::kRows; ++i) {
      MapSelectWindow::Option& row = *List().GetRow(i);
      ASSERT_TRUE(row.IsVisible());
      EXPECT_EQ(RowPlateTop(row), kVendalMapFrames[static_cast<size_t>(9 + c.top + i)].top) << "row " << i;
      EXPECT_EQ(row.GetHighlight()->IsVisible(), c.top + i == c.cursor) << "row " << i;
    }
    // The pin stands at the destination under the cursor; the bar shows the page.
    const FastTravelDest& dest = WorldMapTables::getInstance().fastTravel[static_cast<size_t>(c.cursor)];
    EXPECT_EQ(root_->GetFrame()->GetMarker()->GetLocalX(), static_cast<float>(dest.spriteX));
    EXPECT_EQ(root_->GetFrame()->GetMarker()->GetLocalY(), static_cast<float>(dest.spriteY));
    EXPECT_TRUE(List().GetScrollBar()->IsVisible());
    EXPECT_FLOAT_EQ(List().GetScrollBar()->GetScrollPosition(), static_cast<float>(c.top) / 2.0f);
    tree_.Destroy();
  }
}

TEST_F(VendalMapScreenTest, AListThatFitsHasNoScrollBarAndItsRowsBelowAreHidden) {
  WorldMapTables::getInstance().fastTravel.resize(3);
  ASSERT_NO_FATAL_FAILURE(Open());
  EXPECT_FALSE(List().GetScrollBar()->IsVisible());
  for (int i = 0; i < MapSelectWindow::kRows; ++i) EXPECT_EQ(List().GetRow(i)->IsVisible(), i < 3) << "row " << i;
  // Paging in a list that fits goes to its ends.
  Play("right right -");
  EXPECT_EQ(List().cursor, 2);
  Play("left left -");
  EXPECT_EQ(List().cursor, 0);
}

TEST_F(VendalMapScreenTest, NoKeepsTheCursorAndYesCommitsTheDestinationInOrder) {
  dungeon_ = 0;
  ASSERT_NO_FATAL_FAILURE(Open());
  Play("down down - down down - ok -");
  ASSERT_TRUE(Confirm().IsActive());
  EXPECT_EQ(Confirm().GetTitle()->GetLines().size(), 1u);
  EXPECT_EQ(Confirm().GetTitle()->GetLines()[0], "Travel to place 2?");
  // The list stays in sight but takes no keys; the cursor starts on Yes.
  EXPECT_TRUE(List().IsVisible());
  EXPECT_FALSE(List().IsActive());
  EXPECT_TRUE(Confirm().GetOption(0)->IsSelected());
  Play("down down - ok -");
  EXPECT_FALSE(Confirm().IsVisible());
  EXPECT_TRUE(List().IsActive());
  EXPECT_EQ(List().cursor, 2);
  EXPECT_EQ(outcome_, 0u);

  sounds_.played.clear();
  Play("ok -");
  EXPECT_TRUE(Confirm().GetOption(0)->IsSelected()) << "the cursor starts on Yes again";
  Play("ok -");
  const DungeonRelay& relay = DungeonRelay::getInstance();
  EXPECT_EQ(game_.currentDungeon, 3);
  EXPECT_EQ(game_.vars.GetVar(eGV::start_floor), 4);
  EXPECT_EQ(relay.pendingFloorIndex, 3);
  EXPECT_EQ(relay.pendingFloorScript, 5);
  EXPECT_EQ(relay.teleportColumn, -1);
  EXPECT_EQ(relay.teleportRow, -1);
  EXPECT_EQ(relay.teleportDirection, -1);
  EXPECT_EQ(outcome_, eGameFlags::NextDungeon);
  // The map closes with a choice; the option window comes back.
  EXPECT_TRUE(root_->IsPlaceChosen());
  EXPECT_FALSE(root_->IsDone());
  EXPECT_FALSE(root_->GetFrame()->IsVisible());
  EXPECT_EQ(sounds_.played, (std::vector<int32_t>{SoundDecide, SoundCancel}));
}

TEST_F(VendalMapScreenTest, TheCommitRaisesReturnFromADungeonIntoAStronghold) {
  struct Case {
    const char* what;
    bool currentStronghold;
    bool targetStronghold;
    uint32_t outcome;
  };
  const Case cases[] = {
      {"a dungeon's stronghold floor into a stronghold", false, true, eGameFlags::Return},
      {"a dungeon's stronghold floor into a dungeon", false, false, eGameFlags::NextDungeon},
      {"a stronghold into a stronghold", true, true, eGameFlags::NextDungeon},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    outcome_ = 0;
    DungeonRelay::getInstance().Reset();
    current_.stronghold = c.currentStronghold;
    // A dungeon's stronghold floor offers the way to its next dungeon.
    current_.nextDungeonId = 1;
    routes_[1].stronghold = c.targetStronghold;
    ASSERT_NO_FATAL_FAILURE(Open());
    Play("ok - ok -");
    EXPECT_EQ(outcome_, c.outcome);
    // The next dungeon is written either way; the way home goes to the chosen stronghold.
    EXPECT_EQ(game_.currentDungeon, 1);
    EXPECT_EQ(DungeonRelay::getInstance().pendingNextDungeon, c.outcome == eGameFlags::Return ? 1 : -1);
    EXPECT_EQ(DungeonRelay::getInstance().pendingFloorIndex, c.outcome == eGameFlags::Return ? -1 : 1);
    tree_.Destroy();
  }
}

TEST_F(VendalMapScreenTest, AnEmptyCharacterListAtTheCommitKeepsThePlayer) {
  game_.SelectCharacter(45);
  playerType_ = 45;
  ASSERT_NO_FATAL_FAILURE(Open());
  Play("ok - ok -");
  EXPECT_EQ(outcome_, eGameFlags::NextDungeon);
  EXPECT_EQ(game_.PlayerCharacter(), 45);
}

TEST_F(VendalMapScreenTest, FunctionTwoHidesTheListWhileThePinFollowsTheCursor) {
  ASSERT_NO_FATAL_FAILURE(Open());
  Play("f2 -");
  EXPECT_FALSE(List().IsVisible());
  EXPECT_TRUE(List().IsActive());
  Play("down down - down down -");
  EXPECT_EQ(List().cursor, 2);
  EXPECT_EQ(root_->GetFrame()->GetMarker()->GetLocalX(), 120.0f);
  Play("f2 -");
  EXPECT_TRUE(List().IsVisible());
}

TEST_F(VendalMapScreenTest, ThePiecesFollowTheFirstMatchingRuleAndThePictureItsZone) {
  struct Case {
    const char* what;
    bool cleared;
    int32_t dungeon;
    std::vector<bool> shown;
  };
  const Case cases[] = {
      {"the flag's rule comes first", true, 2, {true, true, true}},
      {"then the dungeon lists", false, 2, {true, false, true}},
      {"the camp's list", false, 0, {true, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game_.vars.SetFlag(eGF::route_02_clear, c.cleared);
    dungeon_ = c.dungeon;
    ASSERT_NO_FATAL_FAILURE(Open());
    const auto& pieces = root_->GetFrame()->GetPieces();
    ASSERT_EQ(pieces.size(), c.shown.size());
    for (size_t i = 0; i < pieces.size(); ++i) EXPECT_EQ(pieces[i]->IsVisible(), c.shown[i]) << "piece " << i;
    tree_.Destroy();
  }
  // No rule applies: the pieces stay as they were built (all shown).
  dungeon_ = 9;
  ASSERT_NO_FATAL_FAILURE(Open());
  for (UISprite* piece : root_->GetFrame()->GetPieces()) EXPECT_TRUE(piece->IsVisible());
  // The picture shows the player at the camp's place...
  ActorRenderer& picture = *root_->GetFrame()->GetPlayerPicture();
  EXPECT_EQ(picture.GetActorType(), 45);
  EXPECT_NE(picture.GetActor(), nullptr);
  EXPECT_EQ(picture.GetLocalX(), 300.0f);
  EXPECT_EQ(picture.GetLocalY(), 580.0f);
  // ...is released with the map and stays where it was for a zone without a place.
  Play("cancel -");
  EXPECT_EQ(picture.GetActor(), nullptr);
  zone_ = 5;
  Play("ok -");
  EXPECT_NE(picture.GetActor(), nullptr);
  EXPECT_EQ(picture.GetLocalX(), 300.0f);
}

TEST_F(VendalMapScreenTest, ADestinationWhoseDungeonIsNoRouteIsNotOfferedAndIsLogged) {
  routes_.erase(3);
  LogCapture log;
  ASSERT_NO_FATAL_FAILURE(Open());
  EXPECT_EQ(List().count, kMapDestinations - 1);
  EXPECT_EQ(log.count("names dungeon 3, which is not among the routes"), 1);
}

// A destination whose numbers do not fit what the commit writes (the game keeps
// dungeons in 16 unsigned bits, start floors and scripts in 16 signed ones) is
// left out with a line, instead of wrapping round into another.
TEST_F(VendalMapScreenTest, ADestinationPastTheGamesRecordsIsNotOfferedAndIsLogged) {
  struct Case {
    const char* name;
    int32_t dungeon, floor, script;
  };
  const Case cases[] = {{"negative dungeon", -5, 2, -1},
                        {"dungeon past 16 bits", 70000, 2, -1},
                        {"floor past 16 bits", 1, 40000, -1},
                        {"script past 16 bits", 1, 2, 40000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FastTravelDest& dest = WorldMapTables::getInstance().fastTravel[1];
    const FastTravelDest kept = dest;
    dest.dungeonId = c.dungeon;
    dest.floorCount = c.floor;
    dest.scriptId = c.script;
    const bool added = routes_.emplace(c.dungeon, RouteDesc{}).second;
    LogCapture log;
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_EQ(List().count, kMapDestinations - 1);
    EXPECT_EQ(log.count("lies outside what the game records"), 1);
    if (added) routes_.erase(c.dungeon);
    dest = kept;
  }
}

// The configuration menu's map page holds the real screen: while the map is
// open the menu leaves its keys to it, and the option window gives them back.
TEST_F(VendalMapScreenTest, TheMenusMapPageLeavesItsKeysToTheOpenMap) {
  GameServices::getInstance().keys = &keys_.keys();
  game_.vars.SetFlag(eGF::npc_mornstel_02, true);
  CDungeonMap map;
  map.floorType_ = eFloorType::Stronghold;
  CActor player;
  DungeonMenuController controller;
  DungeonMenuHost host;
  host.map = [&map] { return &map; };
  host.setOutcome = [this](uint32_t flags) { outcome_ |= flags; };
  host.zoneId = [] { return 0; };
  controller.SetHost(host);
  ASSERT_TRUE(controller.CreateMenus(nullptr));
  controller.SetRouteSource([this] { return &current_; });
  controller.SetContext(&player);
  auto& menu = *static_cast<ConfigurationMenu*>(controller.GetMenu(eMenuType::Configuration));
  controller.Open(eMenuType::Configuration, ConfigurationMenu::WorldMapPage);
  auto* page = dynamic_cast<VendalMapWindow*>(menu.GetPage(ConfigurationMenu::WorldMapPage));
  ASSERT_NE(page, nullptr);
  auto* root = dynamic_cast<VendalMapRoot*>(page->GetRoot());
  ASSERT_NE(root, nullptr);
  const auto play = [&](const char* script) {
    bool closed = false;
    for (const std::set<int>& held : ScriptedMenuKeys::parse(script)) {
      closed = MenuVisitFrame(keys_, controller, held) || closed;
    }
    return closed;
  };
  EXPECT_FALSE(play("- - - - - - ok - -"));
  ASSERT_TRUE(root->IsDone());
  // No route table: nothing is offered, and the tab keys stay with the map.
  EXPECT_EQ(root->GetFrame()->GetList()->count, 0);
  EXPECT_FALSE(play("tabright - cancel - -"));
  EXPECT_EQ(menu.GetResult(), ConfigurationMenu::WorldMapPage);
  EXPECT_FALSE(root->IsDone());
  EXPECT_TRUE(play("cancel - - - - - - - - - - - -"));
  EXPECT_EQ(outcome_, 0u);
  GameServices::getInstance().keys = nullptr;
}

}  // namespace
}  // namespace orrin::test
