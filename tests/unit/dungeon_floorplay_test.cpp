// Floor play over the run folder's sample dungeon 1 (four floors): the turn
// cycle's outcome leads to the next floor, the title, a re-seeded floor or the
// dungeon exit; the run is saved with a new seed; the player is carried over.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "game/actor/actor.h"
#include "game/actor/actorcontroller.h"
#include "game/actor/actorimpl.h"
#include "game/actor/actorservices.h"
#include "game/actor/actorstatus.h"
#include "game/actor/actorturnservices.h"
#include "game/actor/playercontroller.h"
#include "game/adventure/adventuresystem.h"
#include "game/render/richtextlayout.h"
#include "game/dictionaries/landformtable.h"
#include "game/dictionaries/menutype.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/dungeonrelay.h"
#include "game/dungeon/floormenus.h"
#include "game/dungeon/floorflags.h"
#include "game/dungeon/floorstep.h"
#include "game/dungeon/messagelog.h"
#include "game/dungeon/messagelogview.h"
#include "game/dungeon/partysnapshot.h"
#include "game/dungeon/turnmanager.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/inventory.h"
#include "game/item/item.h"
#include "game/item/itemservices.h"
#include "game/menu/dungeonmenucontroller.h"
#include "game/menu/resultsummarymenu.h"
#include "game/render/renderqueue.h"
#include "game/render/screenfade.h"
#include "game/resource/texturecontainer.h"
#include "game/resource/texturegroups.h"
#include "game/resource/bmpfont.h"
#include "game/script/scriptmanager.h"
#include "game/files/binaryio.h"
#include "game/files/filesystem.h"
#include "game/state/dungeonrunrecord.h"
#include "game/state/gamedata.h"
#include "game/state/playrecord.h"
#include "game/state/rankingtable.h"
#include "game/ui/result/resultscreen.h"
#include "support/const_texts.h"
#include "support/fake_texture_source.h"
#include "support/landform_textures.h"
#include "support/floor_play.h"
#include "support/frame_step.h"
#include "support/log_capture.h"
#include "support/mounted_game_files.h"
#include "support/richtext_fonts.h"
#include "support/run_folder.h"
#include "support/services_record.h"
#include "support/turn_controllers.h"
#include "support/ui_keys.h"
#include "support/wait_for.h"

namespace {

using orrin::test::FillBag;
using orrin::test::FloorPlayTest;
using orrin::test::kFrame;


TEST_F(FloorPlayTest, EachOutcomeLeadsWhereItShould) {
  struct Case {
    const char* name;
    int32_t startFloor;
    uint32_t outcome;
    int32_t state;          // the visit state after the floor
    int32_t floor;          // the floor number then (0-based)
    int saves;
    std::vector<int32_t> scenes;
    bool inProgress;        // the save's in-dungeon bit
  };
  // Floors count from 0, so floor 3 is the last of four and the next floor from there means the
  // exit. Going up from floor 0 stays on 0 but still saves. Suspending on floor 1 saves the run on
  // floor 2 and asks for the title, with the in-dungeon bit left clear.
  const Case cases[] = {
      {"next floor", 0, eGameFlags::NextFloor, CDungeon::FloorSetupState, 1, 1, {}, true},
      {"previous floor clamps at the first", 0, eGameFlags::PrevFloor, CDungeon::FloorSetupState, 0, 1, {}, true},
      {"teleport keeps the floor", 1, eGameFlags::Teleport, CDungeon::FloorSetupState, 1, 0, {}, false},
      {"suspend goes on the next floor", 1, eGameFlags::Suspend, CDungeon::FloorPlayState, 2, 1,
       {kTitleSceneId}, false},
      {"next floor on the last floor clears", 3, eGameFlags::NextFloor, CDungeon::FloorExitState, 3, 0, {}, false},
      {"game over", 0, eGameFlags::GameOver, CDungeon::FloorExitState, 0, 0, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a visit and game state of its own. gtest has already run SetUp once, so the
    // fixture is torn down before it is set up again; the last round is torn down by gtest.
    TearDown();
    SetUp();
    ASSERT_NO_FATAL_FAILURE(Open(c.startFloor));
    const uint32_t seedBefore = game_.floorSeed;
    ASSERT_NO_FATAL_FAILURE(Leave(c.outcome));
    EXPECT_EQ(dungeon_->GetState(), c.state);
    EXPECT_EQ(game_.run.floor, c.floor);
    EXPECT_EQ(saves_, c.saves);
    EXPECT_EQ(scenes_, c.scenes);
    // The in-dungeon bit is compared only where a save took place, so its value in the rows
    // without a save has no bearing on the result.
    if (c.saves > 0) {
      EXPECT_NE(game_.floorSeed, seedBefore) << "a save draws the next floor's seed";
      EXPECT_EQ((game_.stateFlags & GameData::kInDungeon) != 0, c.inProgress);
    }
    // A teleport makes no save, so the check above does not cover it; its seed must change all the
    // same.
    if (c.outcome == eGameFlags::Teleport) {
      EXPECT_NE(game_.floorSeed, seedBefore) << "the floor is built anew";
    }
  }
}

TEST_F(FloorPlayTest, GameOverWithGameClearIsALoss) {
  ASSERT_NO_FATAL_FAILURE(Open());
  // Both bits are set together to show which one wins: the loss stays and the clear bit is taken
  // out of the outcome.
  ASSERT_NO_FATAL_FAILURE(Leave(eGameFlags::GameOver | eGameFlags::GameClear));
  EXPECT_EQ(dungeon_->GetState(), CDungeon::FloorExitState);
  EXPECT_EQ(dungeon_->GetOutcome() & eGameFlags::GameClear, 0u);
  EXPECT_NE(DungeonRelay::getInstance().flags & DungeonRelay::kLeftForTitle, 0);
  EXPECT_EQ(DungeonRelay::getInstance().finishedDungeon, 1);
  EXPECT_EQ(DungeonRelay::getInstance().nextDungeon, 0) << "the record's next dungeon: the camp";
}

TEST_F(FloorPlayTest, AClearLeavesTheRoutesPrizesWaitingAndALossLeavesNone) {
  // Dungeon 1's lists: the first clear gives two entries of 2 and 5 items;
  // later clears draw 2, draw from an empty entry, and give a weapon.
  struct Case {
    const char* what;
    uint32_t outcome;
    bool clearedBefore;
    size_t prizes;
  };
  // The first clear gives 2 + 5 = 7 prizes. A later one gives 2 from the first entry, none from
  // the empty one and the weapon, 3 in all. A loss gives nothing even with the clear bit set.
  const Case cases[] = {
      {"a first clear", eGameFlags::GameClear, false, 7},
      {"a later clear", eGameFlags::GameClear, true, 3},
      {"a loss on the way", eGameFlags::GameOver | eGameFlags::GameClear, false, 0},
      {"the next floor", eGameFlags::NextFloor, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    // Flag 40 is what tells a first clear of this dungeon from a later one, so it has to be set
    // before the run ends.
    game_.vars.SetFlag(40, c.clearedBefore);
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_NO_FATAL_FAILURE(Leave(c.outcome));
    const std::vector<PrizeItem>& prizes = DungeonRelay::getInstance().prizes;
    // This is an ASSERT because back() is called below, which is undefined on an empty list.
    ASSERT_EQ(prizes.size(), c.prizes);
    if (c.clearedBefore) {
      EXPECT_EQ(prizes.back().category, static_cast<int16_t>(eItemCategory::Weapon));
      EXPECT_EQ(prizes.back().value, 2);
    } else if (c.prizes > 0) {
      EXPECT_EQ(prizes.front().category, static_cast<int16_t>(eItemCategory::Card));
      EXPECT_EQ(prizes.back().value, 500);
    }
  }
}

TEST_F(FloorPlayTest, ThePlayerKeepsHpAndLevelAcrossAFloorChange) {
  ASSERT_NO_FATAL_FAILURE(Open());
  CActor* player = dungeon_->GetMap()->GetViewer();
  ASSERT_NE(player, nullptr);
  player->level_ = 7;
  player->hp_ = 3;
  ASSERT_NO_FATAL_FAILURE(Leave(eGameFlags::NextFloor));
  // Leave stops once the floor has been left, so the next floor's set-up has to be run through
  // before its player is looked at.
  ASSERT_TRUE(RunUntil([this] { return dungeon_->GetState() == CDungeon::FloorPlayState; }));
  CActor* again = dungeon_->GetMap()->GetViewer();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again, player) << "the player's actor is kept";
  EXPECT_EQ(again->level_, 7);
  EXPECT_EQ(again->hp_, 3);
  EXPECT_EQ(game_.run.floor, 1);
  EXPECT_TRUE(game_.run.party.partners.empty()) << "the carried state is cleared after the save";
}

// The next floor's landform sheets are asked for while the stair menu is
// open and let go when it closes without a way taken; once a way is taken
// they are held through the floor's end and the next floor's set-up, and let
// go at its first frame of play. Without shown frames nothing is asked for.
TEST_F(FloorPlayTest, TheNextFloorsPicturesAreHeldFromTheStairMenuUntilThatFloorIsSetUp) {
  orrin::test::FakeTextureSource source;
  CTextureContainer container;
  ASSERT_NO_FATAL_FAILURE(orrin::test::OpenLandformTextures(source, container));
  ActorServices::getInstance().textures = &container;
  ASSERT_NO_FATAL_FAILURE(Open());
  const NextFloorPictures& ahead = dungeon_->GetNextFloorAhead();
  // The function takes the floor's number counted from 1, while run.floor counts from 0. From
  // floor index 0 the next floor is therefore number 2, and it is index 1 after the change.
  const size_t sheets = NextFloorPictures::LandformSheetsFor(*dungeon_->GetDescriptions(), 2).size();
  ASSERT_GT(sheets, 0u) << "the sample dungeon puts landforms on floor 2";
  IFloorMenus* menus = dungeon_->GetScreens()->FloorMenus();
  const int32_t stairs = MenuIndex(eMenuType::Stair);
  auto atTheStairs = [&](bool shown) {
    // Whether frames are shown is set before the menu opens, because the single Update that
    // follows is where the visit decides to ask for the pictures.
    container.setFramesShown(shown);
    menus->Open(stairs, 0);
    dungeon_->Update(kFrame);
    ASSERT_TRUE(menus->IsMenuOpen(stairs));
  };

  auto cancel = [&] {
    for (int frame = 0; frame < 60 && menus->IsMenuOpen(stairs); ++frame) {
      // The key is down on even frames and up on odd ones, so a menu that was not yet ready for
      // the first press gets a new press later and not one long hold.
      keys_.frame(frame % 2 == 0 ? std::set<int>{Orrin::UI::MenuCancel} : std::set<int>{});
      dungeon_->Update(kFrame);
    }
    keys_.frame({});
    ASSERT_FALSE(menus->IsMenuOpen(stairs));
    EXPECT_EQ(dungeon_->GetOutcome() & eGameFlags::NextFloor, 0u);
    // The menu closes during the frames above; one more frame gives the visit the chance to notice
    // this and let the pictures go.
    dungeon_->Update(kFrame);
  };

  ASSERT_NO_FATAL_FAILURE(atTheStairs(false));
  // A floor number of 0 means that nothing is held ahead.
  EXPECT_EQ(ahead.GetFloor(), 0) << "no frame shown: nothing asked for";
  ASSERT_NO_FATAL_FAILURE(cancel());

  ASSERT_NO_FATAL_FAILURE(atTheStairs(true));
  EXPECT_EQ(ahead.GetFloor(), 2);
  EXPECT_EQ(ahead.GetHeldCount(), sheets);
  ASSERT_NO_FATAL_FAILURE(cancel());
  EXPECT_EQ(ahead.GetFloor(), 0) << "the menu closed with the floor kept";

  dungeon_->SetOutcome(eGameFlags::NextFloor);
  // With the outcome set and no menu open, a single frame is enough for the pictures to be asked
  // for again.
  dungeon_->Update(kFrame);
  EXPECT_EQ(ahead.GetFloor(), 2) << "the floor is being left";
  ASSERT_TRUE(RunUntil([this] { return dungeon_->GetState() == CDungeon::FloorSetupState; }));
  ASSERT_TRUE(RunUntil([this] { return dungeon_->GetState() == CDungeon::FloorPlayState; }));
  EXPECT_EQ(game_.run.floor, 1);
  EXPECT_EQ(ahead.GetFloor(), 2) << "held through the set-up";
  dungeon_->Update(kFrame);
  // The pictures are let go only in the first frame of play. Dropped before the set-up had taken
  // its own hold on them, they could be unloaded and read a second time.
  EXPECT_EQ(ahead.GetFloor(), 0) << "the floor holds its own";

  // The visit goes first, as it may still hold sheets of the container. Then the shared pointer to
  // the local container is cleared, and only then is the container shut down.
  dungeon_.reset();
  ActorServices::getInstance().textures = nullptr;
  container.finalize();
}

// The next floor's actors are asked for at the stairs with its landforms:
// the pages of its characters' and enemy kinds' standing frames, read from
// its floor file ahead. Once those loads are in, the next floor's set-up
// loads none of them again, though leaving the floor purged its pictures
// (an actor the floor's rooms or rules add, a shopkeeper or a mimic, is
// not in the floor file and loads as before).
TEST_F(FloorPlayTest, OnceThePicturesAskedForAtTheStairsAreInTheNextFloorsSetUpLoadsNoneOfThemAgain) {
  // The actors' sheets come from their status records.
  ScriptManager statusScripts;
  ASSERT_TRUE(statusScripts.Initialize());
  statusScripts.OpenLibraries(ScriptManager::LibTable);
  // Without the status table the actors' kinds could not be turned into sheets, and the test would
  // be left with the landforms alone.
  ASSERT_TRUE(LoadActorStatusTable(statusScripts));
  orrin::test::FakeTextureSource source;
  CTextureContainer container;
  ASSERT_NO_FATAL_FAILURE(orrin::test::OpenLandformTextures(source, container));
  FileSystem& files = FileSystem::Instance();
  constexpr auto kActors = static_cast<uint32_t>(FileGroup::ActorTp);
  const auto sheets = static_cast<int32_t>(files.getFileCount(kActors));
  ASSERT_GT(sheets, 0);
  source.fileCounts[static_cast<int32_t>(kActors)] = sheets;
  for (int32_t sheet = 0; sheet < sheets; ++sheet) {
    // The fake source is given the real group's number of sheets and of pages in each sheet, so
    // that requests made for the sample dungeon's actors find matching entries. This has to be
    // done before the group is added to the container.
    source.subgroupCounts[{static_cast<int32_t>(kActors), sheet}] =
        static_cast<int32_t>(files.getSubgroupFileCount(kActors, static_cast<uint32_t>(sheet)));
  }
  ASSERT_TRUE(container.addGroup(TextureGroup::ActorTp, static_cast<int32_t>(kActors), true, 1));
  ActorServices::getInstance().textures = &container;
  ASSERT_NO_FATAL_FAILURE(Open());
  container.setFramesShown(true);
  IFloorMenus* menus = dungeon_->GetScreens()->FloorMenus();
  menus->Open(MenuIndex(eMenuType::Stair), 0);
  dungeon_->Update(kFrame);
  const size_t landforms = NextFloorPictures::LandformSheetsFor(*dungeon_->GetDescriptions(), 2).size();
  EXPECT_GT(dungeon_->GetNextFloorAhead().GetHeldCount(), landforms) << "the actors' pages with the landforms";
  // The loads finish in the background. One still under way when the counter below is read could
  // be recorded after it and be taken for a second load.
  ASSERT_TRUE(orrin::test::waitFor([&] { return !container.isBusy(); }, std::chrono::seconds(60)));

  // The source records its loads in order, so whatever stands from this index on was asked for
  // after the pictures from the stairs were in.
  const size_t loadsBefore = source.order().size();
  dungeon_->SetOutcome(eGameFlags::NextFloor);
  ASSERT_TRUE(RunUntil([this] { return dungeon_->GetState() == CDungeon::FloorSetupState; }));
  ASSERT_TRUE(RunUntil([this] { return dungeon_->GetState() == CDungeon::FloorPlayState; }));
  EXPECT_EQ(game_.run.floor, 1);
  DungeonDescSet::FloorActors next;
  ASSERT_TRUE(dungeon_->GetDescriptions()->ReadFloorActorsAhead(1, -1, next));
  const std::vector<int32_t> kinds = NextFloorPictures::ActorSheetsFor(next);
  ASSERT_FALSE(kinds.empty());
  const std::vector<orrin::test::FakeTextureSource::Address> order = source.order();
  for (size_t i = loadsBefore; i < order.size(); ++i) {
    const auto [group, sheet, entry] = order[i];
    EXPECT_NE(group, static_cast<int32_t>(FileGroup::ObjectLandform)) << "a landform sheet loaded again: " << sheet;
    // An actor sheet counts as loaded again only if the floor file names its kind. Sheets of
    // actors added by rooms or rules are let through.
    const bool floorKind = std::find(kinds.begin(), kinds.end(), sheet) != kinds.end();
    EXPECT_FALSE(group == static_cast<int32_t>(kActors) && floorKind)
        << "a page of the floor's own actors loaded again: sheet " << sheet << " entry " << entry;
  }
  size_t enemies = 0;
  for (IGameObj* obj : CGameObjManager::GetInstance()->GetList(eGameObjType::Actor)) {
    const auto* actor = static_cast<const CActor*>(obj);
    enemies += actor->category_ == eActorCategory::Enemy ? 1 : 0;
  }
  // A floor without enemies would pass the loop above without showing anything, so at least one
  // has to be there.
  EXPECT_GT(enemies, 0u) << "the floor's enemies are drawn from pictures in already";

  dungeon_.reset();
  ActorServices::getInstance().textures = nullptr;
  container.finalize();
  // The status table is a singleton; left filled, it would carry over into later tests.
  ActorStatusTable::Instance().Clear();
}

// The pictures asked for while the floor is left are those of the floor the
// move then sets up, whichever way it goes; without a route every move stays
// on the first floor, for both alike.
TEST_F(FloorPlayTest, TheFloorLoadedAheadIsTheFloorTheMoveSetsUp) {
  struct Case {
    const char* name;
    int32_t floor;
    int32_t pending;  // the floor a script set; -1 none
    uint32_t outcome;
    int32_t reached;
  };
  // The pending floor and the floor reached count from 0. A script's floor 2 takes the place of
  // the next one, and 9 is cut back to 3, the last of four floors. Going up from the first floor
  // stays there.
  const Case cases[] = {
      {"down from the first floor", 0, -1, eGameFlags::NextFloor, 1},
      {"up from the first floor", 0, -1, eGameFlags::PrevFloor, 0},
      {"up from the third floor", 2, -1, eGameFlags::PrevFloor, 1},
      {"down to the floor a script set", 0, 2, eGameFlags::NextFloor, 2},
      {"a script's floor past the last", 1, 9, eGameFlags::NextFloor, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    orrin::test::FakeTextureSource source;
    CTextureContainer container;
    ASSERT_NO_FATAL_FAILURE(orrin::test::OpenLandformTextures(source, container));
    ActorServices::getInstance().textures = &container;
    ASSERT_NO_FATAL_FAILURE(Open(c.floor));
    container.setFramesShown(true);
    DungeonRelay::getInstance().pendingFloorIndex = c.pending;
    dungeon_->SetOutcome(c.outcome);
    dungeon_->Update(kFrame);
    // The number is read right after the frame that asks for the pictures. It has to be kept in a
    // variable, because it is gone once the new floor plays, and only then is it known which floor
    // was reached.
    const int32_t ahead = dungeon_->GetNextFloorAhead().GetFloor();
    ASSERT_TRUE(RunUntil([this] { return dungeon_->GetState() == CDungeon::FloorSetupState; }));
    ASSERT_TRUE(RunUntil([this] { return dungeon_->GetState() == CDungeon::FloorPlayState; }));
    EXPECT_EQ(game_.run.floor, c.reached);
    EXPECT_EQ(ahead, c.reached + 1) << "the floor number loaded ahead";
    dungeon_.reset();
    ActorServices::getInstance().textures = nullptr;
    container.finalize();
    // The relay is a singleton, so the script's floor is taken back before the next round or the
    // next test can meet it.
    DungeonRelay::getInstance().pendingFloorIndex = -1;
  }
  for (const bool up : {false, true}) {
    for (const int32_t pending : {-1, 3}) {
      // With no route there is no last floor to measure against, so the pending 3 is ignored and
      // the answer is 0 in both directions.
      EXPECT_EQ(FloorIndexAfterChange(up, 0, pending, nullptr), 0) << "no route, up " << up << ", pending " << pending;
    }
  }
}

// A floor script whose "enter_floor" asks for the title (a suspend): the
// request is carried out once the entry is over, at the first turn's start:
// the run is saved and the title asked for, and floor play goes no further.
TEST_F(FloorPlayTest, ASuspendAskedForByEnterFloorIsCarriedOutOnceTheEntryIsOver) {
  ASSERT_NO_FATAL_FAILURE(Open(0, false));
  ASSERT_TRUE(RunUntil([this] { return dungeon_->GetState() == CDungeon::FloorPlayState; }));
  lua_State* L = dungeon_->GetLuaState();
  // The hook is replaced after the set-up has loaded the floor's script and before the first frame
  // of play. Defined earlier, it could be overwritten by the floor's own; defined later, the entry
  // might already have called it.
  ASSERT_EQ(luaL_dostring(L, "function enter_floor() Dungeon.return_title() end"), 0) << lua_tostring(L, -1);
  ASSERT_TRUE(RunUntil([this] { return !scenes_.empty(); }, 600)) << "the visit left within ten seconds of play";
  EXPECT_EQ(scenes_, (std::vector<int32_t>{kTitleSceneId}));
  EXPECT_EQ(saves_, 1);
  EXPECT_EQ(TurnManager::getInstance()->GetTurnCounter(), 0) << "no turn was played";
  // The suspend bit is still set after the save, along with the request for the title.
  EXPECT_TRUE(dungeon_->GetOutcome() & eGameFlags::Suspend);
}

TEST_F(FloorPlayTest, TheLogViewRunsOnGameTimeAndTheScriptClearsIt) {
  MessageLog& log = MessageLog::getInstance();
  ASSERT_TRUE(log.Initialize()) << "over the fixture's fonts";
  ASSERT_NO_FATAL_FAILURE(Open());
  MessageLogView* view = dungeon_->GetLogView();
  ASSERT_EQ(log.GetView(), view) << "the visit registers its view";
  gameSpeed_ = 2.0f;
  log.AddMessage("a line on the floor");
  EXPECT_EQ(view->GetShown(), 1);
  const float before = view->GetScrollTimer();
  dungeon_->Update(kFrame);
  // The visit multiplies the frame time by the game speed before the view gets it, so at speed 2
  // the timer drops by two frames' worth in one update.
  EXPECT_NEAR(view->GetScrollTimer(), before - 2.0f * kFrame, 1e-5f) << "twice the frame time at speed 2";
  lua_State* L = dungeon_->GetLuaState();
  ASSERT_EQ(luaL_dostring(L, "Dungeon.clear_log()"), 0) << lua_tostring(L, -1);
  EXPECT_EQ(view->GetShown(), 0);
  EXPECT_FALSE(view->IsVisible());
  // Clearing from the script empties the on-screen box and hides the view. The backlog is a
  // separate box and keeps the line just added.
  EXPECT_EQ(log.GetScreenBox()->GetUsed(), 0);
  EXPECT_GE(log.GetBacklogBox()->GetUsed(), 1) << "the backlog keeps its lines";
  // The visit is closed while the log still exists, so that it can take its view out of the log.
  // The log is destroyed after that.
  dungeon_.reset();
  EXPECT_EQ(log.GetView(), nullptr) << "the view goes with the visit";
  log.Destroy();
}

// Behind an open menu the log is not drawn, while its slide and its display
// time run on: a block that timed out behind the menu is gone when it closes.
TEST_F(FloorPlayTest, TheLogHidesBehindAnOpenMenuWhileItsTimersRun) {
  orrin::test::RichTextFontSet<3> fonts;
  ASSERT_NO_FATAL_FAILURE(fonts.load());
  // The fonts go into the services before the log is initialised, so that the log draws with
  // drawers whose glyphs this test can count.
  GameServices::getInstance().fonts = fonts.fonts;
  MessageLog& log = MessageLog::getInstance();
  ASSERT_TRUE(log.Initialize());
  ASSERT_NO_FATAL_FAILURE(Open());
  MessageLogView* view = dungeon_->GetLogView();
  // The glyphs of one registered frame in the log's font.
  const auto logGlyphs = [&] {
    // The earlier glyphs and queue entries are cleared first, so the count covers exactly one
    // registered frame. Drawing does not advance any timer; only Update does.
    fonts.drawers[0].drawn.clear();
    queue_.Clear();
    dungeon_->RegisterDraw();
    queue_.Draw();
    queue_.Clear();
    return fonts.drawers[0].drawn.size();
  };
  log.AddMessage("seen");
  EXPECT_EQ(logGlyphs(), 4u) << "no menu: the row is drawn";
  DungeonMenuController& menus = *dungeon_->GetMenus();
  menus.Open(eMenuType::Stair, 0);
  log.AddMessage("behind");
  ASSERT_TRUE(menus.IsOpen());
  EXPECT_EQ(logGlyphs(), 0u) << "a menu is open";
  const float slide = view->GetScrollTimer();
  dungeon_->Update(kFrame);
  EXPECT_LT(view->GetScrollTimer(), slide) << "the slide runs on";
  // The steps are larger than a frame to get through the display time quickly. The loop ends after
  // 60 of them, 6 seconds at normal speed, even if the view stays visible.
  for (int frame = 0; frame < 60 && view->IsVisible(); ++frame) dungeon_->Update(0.1f);
  EXPECT_FALSE(view->IsVisible()) << "the display time ran out behind the menu";
  ASSERT_TRUE(menus.IsOpen());
  menus.Switch(MenuCode::CloseAll, 0);
  ASSERT_TRUE(RunUntil([&] { return !menus.IsOpen(); }));
  EXPECT_EQ(logGlyphs(), 0u) << "nothing comes back once the menu has closed";
  log.AddMessage("after");
  // The three rows are "after", "behind" and "seen" with 5, 6 and 4 glyphs. The row added behind
  // the menu was not lost, although no frame had shown it.
  EXPECT_EQ(logGlyphs(), 5u + 6u + 4u) << "a new line brings the block back with the rows before it";
  dungeon_.reset();
  log.Destroy();
  // The local font set dies with this test, so the services are given the fixture's fonts again.
  GameServices::getInstance().fonts = fonts_;
}

TEST_F(FloorPlayTest, TheIndicatorFollowsOnlyAnAcceptedSuspendSave) {
  for (bool accepted : {true, false}) {
    // Both rounds run in one fixture without a new SetUp, so the counters and the scene list have
    // to be emptied by hand before each.
    saves_ = indicators_ = 0;
    scenes_.clear();
    saveAccepted_ = accepted;
    ASSERT_NO_FATAL_FAILURE(Open());
    orrin::test::LogCapture log;
    ASSERT_NO_FATAL_FAILURE(Leave(eGameFlags::Suspend));
    EXPECT_EQ(saves_, 1) << accepted;
    EXPECT_EQ(indicators_, accepted ? 1 : 0) << "shown once, and only for an accepted save";
    dungeon_.reset();
  }
}

TEST_F(FloorPlayTest, APartnersTacticsSetByTheFunctionKeysSurviveASuspendAndContinue) {
  constexpr int16_t kPartnerType = 46;
  ASSERT_TRUE(game_.AddPartyMember(kPartnerType));
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_EQ(dungeon_->GetMap()->GetFriends().size(), 1u);
  CActor* partner = dungeon_->GetMap()->GetFriends().front();
  const auto& setTactics = PlayerControlServices::getInstance().setPartnerTactics;
  ASSERT_TRUE(setTactics) << "floor play hands the function keys' tactics to the first partner";
  const int16_t before = partner->partnerTactics_;
  // The new value has to differ from the current one, because the hook answers false to a tactic
  // that is already set. It is therefore 3, unless the partner is already on Stay; then it is 1.
  const int32_t wanted = before == static_cast<int16_t>(ePartnerTactics::Stay) ? 1 : 3;
  EXPECT_TRUE(setTactics(wanted));
  EXPECT_EQ(partner->partnerTactics_, wanted);
  EXPECT_FALSE(setTactics(wanted)) << "unchanged: no confirmation";

  ASSERT_NO_FATAL_FAILURE(Leave(eGameFlags::Suspend));
  ASSERT_EQ(saves_, 1);
  ASSERT_FALSE(savedRun_.empty());
  dungeon_.reset();

  // Continue: the run record comes back from its bytes and the next floor is built.
  game_.run.party.Clear();
  BinaryReader saved(savedRun_, 5);
  // The party was emptied beforehand, so the partner found after reading can come only from the
  // saved bytes.
  game_.run.Read(saved);
  ASSERT_EQ(game_.run.party.partners.size(), 1u);
  EXPECT_EQ(game_.run.party.partners[0].behaviourOrder, wanted);
  // The flags are cleared so that the visit opens as a run that goes on. Marked as a fresh entry,
  // it would set the party up anew and say nothing about the saved tactics.
  game_.stateFlags = 0;
  ASSERT_NO_FATAL_FAILURE(Open(game_.run.floor));
  ASSERT_EQ(dungeon_->GetMap()->GetFriends().size(), 1u);
  EXPECT_EQ(dungeon_->GetMap()->GetFriends().front()->partnerTactics_, wanted);
}

TEST_F(FloorPlayTest, ARefusedSaveShowsNoIndicatorAndPlayGoesOn) {
  saveAccepted_ = false;
  ASSERT_NO_FATAL_FAILURE(Open());
  orrin::test::LogCapture log;
  // A refused save does not hold the player back: the outcome is still carried out, the failure
  // goes to the log, and the next floor is built and played.
  ASSERT_NO_FATAL_FAILURE(Leave(eGameFlags::NextFloor));
  EXPECT_EQ(saves_, 1);
  EXPECT_EQ(indicators_, 0);
  EXPECT_EQ(log.count("the run was not saved"), 1) << log.text();
  ASSERT_TRUE(RunUntil([this] { return dungeon_->GetState() == CDungeon::FloorPlayState; }));
}

CResultSummaryMenu* SummaryMenu(const CDungeon& dungeon) {
  // The cast gives null if the menu under this type is of another class, so callers check the
  // pointer before use.
  return dynamic_cast<CResultSummaryMenu*>(dungeon.GetMenus()->GetMenu(eMenuType::ResultSummaryMenu));
}

TEST_F(FloorPlayTest, TheExitShowsTheRunsResultAndRunsEndgameOnlyOnceEveryMenuHasClosed) {
  ASSERT_NO_FATAL_FAILURE(Open());
  lua_State* L = dungeon_->GetLuaState();
  // The hook counts its own calls in the script table "lantern", which LanternValue reads. While
  // the count has not been set the answer is -1, so -1 means that the hook has not run at all.
  ASSERT_EQ(luaL_dostring(L, "function endgame() lantern = lantern or {}; lantern.endgame = (lantern.endgame or 0) + 1 end"),
            0)
      << lua_tostring(L, -1);
  // The fixture now leaves the result screens unanswered, which keeps the summary open until the
  // flag is set again.
  confirmResults_ = false;
  ASSERT_NO_FATAL_FAILURE(Leave(eGameFlags::GameOver));
  CResultSummaryMenu* summary = SummaryMenu(*dungeon_);
  ASSERT_NE(summary, nullptr);
  ASSERT_TRUE(RunUntil([summary] { return summary->GetStateIndex() == CResultSummaryMenu::WaitForDecideState; }));
  const RunResult* shown = summary->GetRoot()->GetMenu()->GetRecord();
  ASSERT_NE(shown, nullptr);
  // The menu must show the ranking's own latest entry, the same object and not a copy.
  EXPECT_EQ(shown, record_.Ranking().LatestResult());
  EXPECT_EQ(shown->Outcome(), RunOutcome::Defeated);
  // However long the screen stays, the closing hooks wait.
  EXPECT_FALSE(RunUntil([this] { return !scenes_.empty(); }, 600));
  EXPECT_EQ(LanternValue("endgame"), -1);
  EXPECT_TRUE(dungeon_->GetMenus()->IsOpen());
  confirmResults_ = true;
  ASSERT_TRUE(RunUntil([this] { return !scenes_.empty(); }));
  EXPECT_FALSE(dungeon_->GetMenus()->IsOpen());
  EXPECT_EQ(LanternValue("endgame"), 1);
}

TEST_F(FloorPlayTest, YesToTheRetryQuestionEntersTheRoutePlayedAgain) {
  ASSERT_NO_FATAL_FAILURE(Open());
  confirmResults_ = false;
  ASSERT_NO_FATAL_FAILURE(Leave(eGameFlags::GameOver));
  ASSERT_NO_FATAL_FAILURE(AnswerRetry(true));
  // After a plain loss in this dungeon the relay names the camp, 0. The yes replaces it with the
  // dungeon just played, and the scene request that follows enters that one.
  EXPECT_EQ(DungeonRelay::getInstance().nextDungeon, 1) << "the route just played";
  ASSERT_TRUE(RunUntil([this] { return !scenes_.empty(); }));
  EXPECT_EQ(scenes_, std::vector<int32_t>{kDungeonSceneId});
  EXPECT_EQ(game_.currentDungeon, 1);
}

// The bag a floor of the caves starts with once "enter_floor" has run.
size_t BagSize(const CDungeon& dungeon) {
  const CActor* player = dungeon.GetMap()->GetViewer();
  // A visit without a player, or a player without a bag, counts as an empty bag.
  return player != nullptr && player->inventory_ != nullptr ? player->inventory_->Size() : 0;
}

TEST_F(FloorPlayTest, ARunsEndCarriesTheBagOnAndTheStatusOnlyAfterAClear) {
  struct Case {
    const char* name;
    int32_t floor;
    uint32_t outcome;
    int32_t hp;        // the player's as the run ends
    bool withStatus;   // the carried snapshot holds his level and HP
  };
  // Only the run that goes past the last floor, index 3, counts as cleared and carries level and
  // HP along. Being beaten or giving up keeps the two items but drops the status.
  const Case cases[] = {
      {"beaten", 0, eGameFlags::GameOver, 0, false},
      {"given up", 1, eGameFlags::GiveUp, 6, false},
      {"cleared", 3, eGameFlags::NextFloor, 6, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    ASSERT_NO_FATAL_FAILURE(Open(c.floor));
    CActor* player = dungeon_->GetMap()->GetViewer();
    ASSERT_NO_FATAL_FAILURE(FillBag(*player, 2));
    // Level 5 differs from both a new character's level and the 0 of an empty snapshot, so the
    // check further down can tell a carried status from a missing one.
    player->level_ = 5;
    player->hp_ = c.hp;
    ASSERT_NO_FATAL_FAILURE(Leave(c.outcome));
    ASSERT_TRUE(RunUntil([this] { return !scenes_.empty(); }));
    EXPECT_EQ(game_.currentDungeon, 0) << "every run of the caves ends in the camp";
    const ActorSnapshot& carried = game_.run.party.player;
    EXPECT_EQ(carried.items.size(), 2u) << "the route keeps the bag";
    EXPECT_EQ(carried.level, c.withStatus ? 5 : 0);
    if (c.withStatus) {
      EXPECT_EQ(carried.hp, c.hp);
    }
  }
}

TEST_F(FloorPlayTest, ARetryStartsFromTheCharactersOwnStatusWithTheBagKeptAndNoSecondKit) {
  ASSERT_NO_FATAL_FAILURE(Open());
  const size_t kit = BagSize(*dungeon_);
  ASSERT_GT(kit, 0u) << "a first run sets out with the starting kit";
  CActor* player = dungeon_->GetMap()->GetViewer();
  const int32_t fullHp = player->maxHp_;
  // Level and HP are changed so that a status carried into the retry would be noticed: the second
  // visit must show level 1 and full HP.
  player->level_ = 3;
  player->hp_ = 0;
  confirmResults_ = false;
  ASSERT_NO_FATAL_FAILURE(Leave(eGameFlags::GameOver));
  ASSERT_NO_FATAL_FAILURE(AnswerRetry(true));
  ASSERT_TRUE(RunUntil([this] { return !scenes_.empty(); }));
  ASSERT_EQ(game_.currentDungeon, 1) << "the route played again";
  dungeon_.reset();

  // The second visit opens on the same game state without a new SetUp, since the bag kept by the
  // first run is what is being tested.
  ASSERT_NO_FATAL_FAILURE(Open());
  const CActor* again = dungeon_->GetMap()->GetViewer();
  EXPECT_EQ(again->level_, 1);
  EXPECT_EQ(again->hp_, again->maxHp_);
  EXPECT_EQ(again->maxHp_, fullHp);
  // An equal size rules out both mistakes: a lost bag would be smaller, and a second starting kit
  // on top of the first would make it larger.
  EXPECT_EQ(BagSize(*dungeon_), kit) << "the kit carried over, and no second one";
}

TEST_F(FloorPlayTest, EachFloorsScriptStartsWithoutTheLastFloorsHooks) {
  const auto defined = [this](const char* hook) {
    lua_State* L = dungeon_->GetLuaState();
    // The global is looked up and popped again, so the visit's Lua stack is left as it was found.
    lua_getfield(L, LUA_GLOBALSINDEX, hook);
    const bool function = lua_isfunction(L, -1);
    lua_pop(L, 1);
    return function;
  };
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_TRUE(defined("prologue")) << "floor 1 tells its story";
  ASSERT_NO_FATAL_FAILURE(Leave(eGameFlags::NextFloor));
  ASSERT_TRUE(RunUntil([this] { return dungeon_->GetState() == CDungeon::FloorPlayState; }));
  EXPECT_FALSE(defined("prologue")) << "floor 2 has no story of its own";
  EXPECT_FALSE(dungeon_->IsPrologueShown());
  EXPECT_TRUE(defined("retrieve_items")) << "the dungeon's own hooks stay";
  // The script's table lives through the floor change, so its count goes from 1 to 2. The state is
  // therefore kept, and the floor's own hooks are taken out of it one by one or as a group.
  EXPECT_EQ(LanternValue("floors"), 2) << "the dungeon's \"init\" ran on floor 2 as well";
}

TEST_F(FloorPlayTest, ClosingTheProgramKeepsTheRunAsItStands) {
  struct Case {
    const char* name;
    std::function<void()> before;  // on floor 2 just begun
    int saves;
    uint16_t dungeon;   // the one the save enters
    int16_t floor;      // and its floor (0-based)
    bool inDungeon;     // the save's in-dungeon mark
    int32_t carriedHp;  // -1: the snapshot holds no status
  };
  // The player is looked up when the function is called, not when it is made, because each round
  // closes the visit and opens another.
  const auto hp = [this](int32_t value) { dungeon_->GetMap()->GetViewer()->hp_ = value; };
  // A floor under way is saved with its HP. A run that is over, whether by 0 HP or on the result
  // screen, is saved as settled: the camp, floor 0 and no status. With the stairs already taken,
  // the save names the floor below, index 2.
  const Case cases[] = {
      {"on the floor: as it stands", [&] { hp(7); }, 1, 1, 1, true, 7},
      {"beaten before the turn cycle could tell", [&] { hp(0); }, 1, 0, 0, false, -1},
      {"on the result screen: settled as though no retry was chosen",
       [this] {
         confirmResults_ = false;
         Leave(eGameFlags::GameOver);
         ASSERT_TRUE(RunUntil([this] { return summaryFrames_ > 0; }));
       },
       1, 0, 0, false, -1},
      {"on the way down: the next floor",
       [&] {
         hp(7);
         dungeon_->SetOutcome(eGameFlags::NextFloor);
       },
       1, 1, 2, true, 7},
      {"once the suspension is saved: nothing more",
       [this] {
         Leave(eGameFlags::Suspend);
         // The suspension has made its own save, so the counter goes back to 0 and whatever it
         // shows later comes from closing the program.
         saves_ = 0;
       },
       0, 1, 2, false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    ASSERT_NO_FATAL_FAILURE(Open(1));
    game_.run.playTime = 33;
    ASSERT_NO_FATAL_FAILURE(c.before());
    dungeon_->KeepRunOnClose();
    EXPECT_EQ(saves_, c.saves);
    EXPECT_EQ(std::count(scenes_.begin(), scenes_.end(), kDungeonSceneId), 0) << "no scene is asked for";
    // Nothing was saved in this case, so there are no new bytes to read back and compare.
    if (c.saves == 0) continue;
    EXPECT_EQ(game_.currentDungeon, c.dungeon);
    EXPECT_EQ((game_.stateFlags & GameData::kInDungeon) != 0, c.inDungeon);
    // The party is emptied before the bytes are read, so the figures compared below come from the
    // save and not from what was still in memory.
    game_.run.party.Clear();
    BinaryReader saved(savedRun_, 5);
    game_.run.Read(saved);
    EXPECT_EQ(game_.run.floor, c.floor);
    // The 33 was set before the case ran. A settled run starts its time again at 0, as the next
    // entry is a new one.
    EXPECT_EQ(game_.run.playTime, c.inDungeon ? 33 : 0) << "the time used stays with a run under way";
    const ActorSnapshot& carried = game_.run.party.player;
    // A snapshot with level 0 holds no status, and its HP would mean nothing; it is turned into
    // the -1 that the table uses.
    EXPECT_EQ(carried.level > 0 ? carried.hp : -1, c.carriedHp);
  }
  // Before the floor stands there is nothing to keep: the last save begins it.
  TearDown();
  SetUp();
  ASSERT_NO_FATAL_FAILURE(Open(0, false));
  dungeon_->KeepRunOnClose();
  EXPECT_EQ(saves_, 0);
}

TEST_F(FloorPlayTest, SkipResultOpensNoResultMenu) {
  for (const bool skip : {false, true}) {
    SCOPED_TRACE(skip);
    TearDown();
    SetUp();
    ASSERT_NO_FATAL_FAILURE(Open());
    // The flag is set on the open visit, before the floor is left, since the exit asks for it to
    // decide about the result menu.
    game_.vars.SetFlag(eGF::skip_result, skip);
    ASSERT_NO_FATAL_FAILURE(Leave(eGameFlags::Return));
    ASSERT_TRUE(RunUntil([this] { return !scenes_.empty(); }));
    // The counter shows whether the summary was ever up. Checking at the end alone would not do,
    // because both runs finish with their menus closed.
    EXPECT_EQ(summaryFrames_ > 0, !skip);
    EXPECT_FALSE(dungeon_->GetMenus()->IsOpen()) << "the exit waits until the menu has closed";
    EXPECT_EQ(scenes_, std::vector<int32_t>{kDungeonSceneId});
  }
}

TEST_F(FloorPlayTest, TheTurnCycleReachesTheWaitingPlayerEveryTurn) {
  ASSERT_NO_FATAL_FAILURE(Open());
  // Five turns going by show that the player's turn comes round again and again without an outcome
  // arising or a save being made.
  ASSERT_TRUE(RunUntil([] { return TurnManager::getInstance()->GetTurnCounter() >= 5; }));
  EXPECT_EQ(dungeon_->GetState(), CDungeon::FloorPlayState);
  EXPECT_EQ(saves_, 0);
}

TEST_F(FloorPlayTest, TheTurnManagerStartsEachFloorAtTurnZeroAndForgetsAClosedVisit) {
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_TRUE(RunUntil([this] { return TurnCounter() >= 3; }));
  ASSERT_NO_FATAL_FAILURE(Leave(eGameFlags::NextFloor));
  // Stops before floor play's first frame: the set-up itself has reset the turns.
  ASSERT_TRUE(RunUntil([this] { return dungeon_->GetState() == CDungeon::FloorPlayState; }));
  TurnManager* turns = TurnManager::getInstance();
  // The first floor got to turn 3 at least, so a 0 here can come only from a reset during the
  // set-up.
  EXPECT_EQ(turns->GetTurnCounter(), 0);
  EXPECT_EQ(turns->GetPhase(), TurnPhase::TurnStart);
  EXPECT_EQ(turns->GetFloor(), dungeon_->GetMap());

  dungeon_.reset();
  // The manager outlives the visit, so everything in it that points at the visit has to be
  // cleared: the floor, the action manager, the queued messages and the rule hooks. A hook left
  // behind would call into a visit that no longer exists.
  ASSERT_EQ(TurnManager::FindInstance(), turns);
  EXPECT_EQ(turns->GetFloor(), nullptr);
  EXPECT_EQ(turns->GetActionManager(), nullptr);
  EXPECT_EQ(turns->GetMessages().GetCount(), 0u);
  EXPECT_FALSE(turns->GetRules().outcome) << "no hook into the closed visit";
  EXPECT_FALSE(turns->GetRules().achievedGoal);
  EXPECT_FALSE(turns->GetRules().spawnWandering);

  // A second visit plays with the same manager.
  game_.run.floor = 0;
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_TRUE(RunUntil([this] { return TurnCounter() >= 3; }));
  EXPECT_EQ(dungeon_->GetState(), CDungeon::FloorPlayState);
}

TEST_F(FloorPlayTest, TurnLimitWarningsArePostedToThePlayerOnNormalFloors) {
  struct Case {
    const char* name;
    uint16_t dungeon;
    int32_t floor;
    std::vector<int32_t> turns;  // the warnings' delivery turns, values 0, 1, 2 in order
  };
  const Case cases[] = {
      {"Lantern Caves", 1, 0, {900, 1200, 1500}},
      {"Glass Steps", 2, 0, {300, 450, 600}},
      {"limits of 0 warn of nothing", 3, 0, {}},
      {"not on a boss floor", 1, 3, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    game_.currentDungeon = c.dungeon;
    ASSERT_NO_FATAL_FAILURE(Open(c.floor));
    DelayedMessageQueue& messages = TurnManager::getInstance()->GetMessages();
    // The count is compared before anything is delivered, which also shows that the set-up queued
    // no other messages.
    EXPECT_EQ(messages.GetCount(), c.turns.size());
    using Seen = std::tuple<int16_t, int32_t, int32_t, int32_t, int64_t>;
    std::vector<Seen> seen;
    messages.SetReceiver([&seen](IGameObj*, const DelayedMessage& m) {
      seen.emplace_back(m.kind, m.target, m.argument, m.turn, m.value);
    });
    // Turn 5000 lies past the last limit, 1500, so one call delivers every warning at once and the
    // test need not play the turns.
    messages.SetTurnSource([] { return 5000; });
    messages.DeliverDue();
    std::vector<Seen> expected;
    const int32_t player = dungeon_->GetMap()->GetViewer()->GetHandle();
    for (size_t i = 0; i < c.turns.size(); ++i) {
      // The value counts the warnings from 0, so the caves expect turn 900 with 0, turn 1200 with
      // 1 and turn 1500 with 2, all addressed to the player's handle.
      expected.emplace_back(kFloorMessageKind, player, static_cast<int32_t>(eFloorMessage::TurnLimit), c.turns[i],
                            static_cast<int64_t>(i));
    }
    EXPECT_EQ(seen, expected);
  }
}

// Disabled: with a boss registered the resolution's goal question does not
// reach the floor script's isAchievedGoal yet (the count stays unset); the
// cause is still to be found.
TEST_F(FloorPlayTest, TheBossFloorsGoalIsAskedAfterADeathOnlyWhileABossIsRegistered) {
  ASSERT_NO_FATAL_FAILURE(Open(3));
  ASSERT_EQ(dungeon_->GetMap()->floorType_, eFloorType::Boss);
  // Floor play hands the visit's hooks to the turn cycle on its first frame;
  // the chamber's own guardian, registered then, is set aside.
  ASSERT_TRUE(RunUntil([this] { return dungeon_->GetSubState() >= 1; }));
  ASSERT_EQ(dungeon_->GetMap()->bossIds_.size(), 1u) << "the lantern warden";
  dungeon_->GetMap()->bossIds_.clear();
  auto* victim = static_cast<CActor*>(dungeon_->GetMap()->SpawnEnemy(13, 1, 1, {-1, -1}));
  ASSERT_NE(victim, nullptr);
  // One full resolution, as after an action, with the visit's own hooks.
  const auto resolve = [victim](bool death) {
    TurnPhaseRunner& runner = TurnManager::getInstance()->GetRunner();
    runner.ResetTurnState();
    if (death) runner.RegisterDeath(DeadInfo{.victim = victim});
    for (int frame = 0; frame < 100; ++frame) {
      if (runner.ResolveAll(kFrame) == 2) return true;
    }
    return false;
  };
  ASSERT_TRUE(resolve(true));
  EXPECT_EQ(LanternValue("goal_checks"), -1) << "no boss, no question";

  dungeon_->GetMap()->bossIds_.push_back(dungeon_->GetMap()->GetViewer()->GetHandle());
  ASSERT_TRUE(resolve(true));
  EXPECT_EQ(LanternValue("goal_checks"), 1);
  ASSERT_TRUE(resolve(false));
  EXPECT_EQ(LanternValue("goal_checks"), 1) << "no death, no question";
  ASSERT_TRUE(resolve(true));
  EXPECT_EQ(LanternValue("goal_checks"), 2);
  EXPECT_EQ(dungeon_->GetState(), CDungeon::FloorPlayState);
}

// A behaviour that refuses its death and notes what the resolution asked it.
class NotingBehaviour : public IActorImpl {
 public:
  explicit NotingBehaviour(CActor* actor, std::vector<std::string>* asked) : IActorImpl(actor), asked_(asked) {}
  void Setup() override {}
  bool ConfirmDeath(const DeadInfo&) override {
    asked_->push_back("confirm death");
    // Answering false refuses the death, so the victim must not be left in the runner's list of
    // deaths.
    return false;
  }
  bool TryCounterAttack(const ReactionRecord& record) override {
    asked_->push_back("react " + std::to_string(record.parameter));
    return false;
  }

 private:
  // The vector is not owned. It has to live as long as the actor that holds this behaviour, which
  // is why the test closes the visit before its own vector goes.
  std::vector<std::string>* asked_;
};

TEST_F(FloorPlayTest, TheVisitsResolutionLetsVictimsEscapeDeathAndReactorsReact) {
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_TRUE(RunUntil([this] { return dungeon_->GetSubState() >= 1; }));
  auto* actor = static_cast<CActor*>(dungeon_->GetMap()->SpawnEnemy(13, 1, 1, {-1, -1}));
  ASSERT_NE(actor, nullptr);
  std::vector<std::string> asked;
  actor->SetBehaviour(std::make_unique<NotingBehaviour>(actor, &asked));
  TurnPhaseRunner& runner = TurnManager::getInstance()->GetRunner();
  runner.ResetTurnState();
  // The 7 is the reaction's parameter and comes back in the note "react 7", which ties the call to
  // this very entry.
  runner.QueueReaction({actor, nullptr, ReactionKind::Behaviour, 7, 0});
  bool finished = false;
  // ResolveAll is called once per frame until it answers 2, which means finished. The limit of 100
  // frames turns a resolution that hangs into a failed ASSERT.
  for (int frame = 0; frame < 100 && !finished; ++frame) finished = runner.ResolveAll(kFrame) == 2;
  ASSERT_TRUE(finished);
  // The turn state is reset between the two resolutions, so the death is resolved without the
  // reaction queued before it.
  runner.ResetTurnState();
  runner.RegisterDeath(DeadInfo{.victim = actor});
  finished = false;
  for (int frame = 0; frame < 100 && !finished; ++frame) finished = runner.ResolveAll(kFrame) == 2;
  ASSERT_TRUE(finished);
  EXPECT_EQ(asked, (std::vector<std::string>{"react 7", "confirm death"}));
  EXPECT_TRUE(runner.GetDeaths().empty());

  dungeon_.reset();
  EXPECT_FALSE(TurnManager::getInstance()->GetRules().preventDeath) << "no hook into the closed visit";
  EXPECT_FALSE(TurnManager::getInstance()->GetRules().runReaction);
}

TEST_F(FloorPlayTest, TheActorsTurnProcessingRunsInTheVisitsTurnsAndEndsWithIt) {
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_TRUE(RunUntil([this] { return dungeon_->GetSubState() >= 1; }));
  CDungeonMap& map = *dungeon_->GetMap();
  auto* actor = static_cast<CActor*>(map.SpawnEnemy(13, 1, 1, {-1, -1}));
  ASSERT_NE(actor, nullptr);
  // Shut into a wall cell, it is warped out at the end of the turn.
  const CCell* wall = nullptr;
  for (int i = 0; i < map.GetCellCount() && wall == nullptr; ++i) {
    const CCell* cell = map.GetCellByIndex(i);
    // The cell must be a wall that holds no actor yet, as the enemy is about to be put into it.
    if (cell->GetCellType() == eCellType::Wall && cell->GetObj(eGameObjType::Actor) == nullptr) wall = cell;
  }
  ASSERT_NE(wall, nullptr);
  ASSERT_TRUE(map.SetGameObjCell(wall->GetPoint().x, wall->GetPoint().y, actor));
  const int32_t turn = TurnCounter();
  // The current turn may be at any point when the enemy is moved, so the test waits until the
  // counter has risen by two; at least one whole turn has then passed, its end included.
  ASSERT_TRUE(RunUntil([&] { return TurnCounter() >= turn + 2; }));
  const CCell* now = map.GetCellAt(actor->GetPoints());
  ASSERT_NE(now, nullptr);
  EXPECT_NE(now, wall);
  // Leaving the wall is not enough: the cell the enemy now stands on must be one it could have
  // entered.
  EXPECT_TRUE(map.CanEnter(now, actor, true));

  dungeon_.reset();
  const TurnRules& rules = TurnManager::getInstance()->GetRules();
  EXPECT_FALSE(rules.turnStart) << "no hook into the closed visit";
  EXPECT_FALSE(rules.endAction);
  EXPECT_FALSE(ActorTurnServices::getInstance().queueWarp);
}

TEST_F(FloorPlayTest, ALostPuzzleStartsAgainInPlaceAndAWonOneLeaves) {
  struct Case {
    const char* name;
    uint32_t outcome;
    std::vector<int32_t> scenes;
  };
  // A loss and giving up both restart the puzzle in place, so no scene is asked for and the visit
  // goes back to floor play. Only the win leaves through a scene change.
  const Case cases[] = {
      {"lost", eGameFlags::GameOver, {}},
      {"given up", eGameFlags::GiveUp, {}},
      {"won", eGameFlags::GameClear, {kDungeonSceneId}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    game_.currentDungeon = 3;
    game_.vars.SetFlag(eGF::skip_result, true);
    ASSERT_NO_FATAL_FAILURE(Open());
    const CActor* player = dungeon_->GetMap()->GetViewer();
    ASSERT_NO_FATAL_FAILURE(Leave(c.outcome));
    ASSERT_EQ(dungeon_->GetState(), CDungeon::FloorExitState);
    // The two ways out of the exit state differ, so the wait ends on either of them and the scene
    // list then tells which one was taken.
    ASSERT_TRUE(RunUntil([this] { return dungeon_->GetState() != CDungeon::FloorExitState || !scenes_.empty(); }));
    EXPECT_EQ(scenes_, c.scenes);
    EXPECT_EQ(game_.currentDungeon, 3);
    if (!c.scenes.empty()) continue;
    ASSERT_TRUE(RunUntil([this] { return dungeon_->GetState() == CDungeon::FloorPlayState; }));
    EXPECT_EQ(dungeon_->GetMap()->GetViewer(), player) << "the player is kept";
    // The relay's requests for a floor script and a landing place are back at -1, none, so nothing
    // from the lost attempt steers the new one.
    EXPECT_EQ(DungeonRelay::getInstance().pendingFloorScript, -1);
    EXPECT_EQ(DungeonRelay::getInstance().teleportColumn, -1);
    dungeon_->Update(kFrame);
    ASSERT_TRUE(RunUntil([this] { return TurnCounter() >= 2; })) << "the floor plays again";
    EXPECT_TRUE(scenes_.empty());
  }
}

TEST_F(FloorPlayTest, ASnapshotOfAnUnknownPartnerTypeIsSkippedWithALogLineNamingIt) {
  ASSERT_NO_FATAL_FAILURE(Open());
  CDungeonMap& map = *dungeon_->GetMap();
  CActor* player = map.GetViewer();
  const size_t friends = map.GetFriends().size();
  const int bagBefore = player->inventory_ ? player->inventory_->Size() : 0;
  PartySnapshot party;
  party.player.actorType = static_cast<int16_t>(player->actorType_);
  party.player.level = 6;
  party.player.baseMaxHp = 40;
  party.player.hp = 25;
  IItemImpl* kept = CDungeonItemManager::GetInstance()->CreateItem(9, 30);
  IItemImpl* dropped = CDungeonItemManager::GetInstance()->CreateItem(9, 31);
  ASSERT_NE(kept, nullptr);
  ASSERT_NE(dropped, nullptr);
  party.player.HoldItem(kept);
  party.partners.emplace_back().actorType = 999;
  // The reference stays valid because no further partner is added; another emplace_back could move
  // the elements.
  ActorSnapshot& stranger = party.partners.emplace_back();
  stranger.actorType = 998;
  // The second stranger carries an item so that both forms of the log line occur: one names the
  // type alone, the other mentions the carried items as well.
  stranger.HoldItem(dropped);

  orrin::test::LogCapture log;
  ApplyParty(party, map, true);
  EXPECT_EQ(log.count("no partner of actor type 999 on the floor; its snapshot is skipped"), 1) << log.text();
  EXPECT_EQ(log.count("no partner of actor type 998 on the floor; its snapshot is skipped and its carried items"), 1)
      << log.text();
  EXPECT_EQ(player->level_, 6) << "the rest of the party is applied";
  EXPECT_EQ(player->hp_, 25);
  ASSERT_NE(player->inventory_, nullptr);
  // The bag grows by exactly one, the player's own item. The stranger's item must not end up with
  // him.
  EXPECT_EQ(player->inventory_->Size(), bagBefore + 1);
  EXPECT_EQ(map.GetFriends().size(), friends);
  EXPECT_TRUE(party.partners.empty());
  ASSERT_TRUE(RunUntil([this] { return TurnCounter() >= 2; }));
}

TEST_F(FloorPlayTest, AThiefsFloorIsCountedAndATheftRecordedWhenHeGetsAway) {
  struct Case {
    const char* name;
    bool thief;
    uint32_t outcome;
    int32_t largestBefore;
    int32_t thiefFloors;
    int32_t thefts;
    int32_t robbed;
    int32_t largestAfter;
  };
  // The unpaid goods are 120 in all rows, so without the thief flag they count for nothing. The
  // largest robbery becomes the greater of 120 and the earlier value: 50 gives 120, 500 stays. A
  // suspension counts the thief's floor but no theft, since he has not got away yet.
  const Case cases[] = {
      {"an honest floor", false, eGameFlags::NextFloor, 50, 0, 0, 0, 50},
      {"down the stairs with the goods", true, eGameFlags::NextFloor, 50, 1, 1, 120, 120},
      {"back up the stairs with the goods", true, eGameFlags::PrevFloor, 50, 1, 1, 120, 120},
      {"a smaller haul keeps the record", true, eGameFlags::NextFloor, 500, 1, 1, 120, 500},
      {"suspended: a thief's floor, no theft", true, eGameFlags::Suspend, 50, 1, 0, 0, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    ASSERT_NO_FATAL_FAILURE(Open(1));
    if (c.thief) game_.run.floorState.floorRuleFlags |= FloorFlagThief;
    game_.run.floorState.unpaid = 120;
    game_.run.largestRobbery = c.largestBefore;
    game_.run.robberyValue = 0;
    game_.run.runFlags = 0;
    // This is a copy, not a reference, because leaving the floor changes the record itself and the
    // checks need the difference.
    const CharacterPlayRecord before = *game_.CurrentPlayRecord();
    ASSERT_NO_FATAL_FAILURE(Leave(c.outcome));
    const CharacterPlayRecord* record = game_.CurrentPlayRecord();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->robberies - before.robberies, c.thiefFloors);
    EXPECT_EQ(record->successfulRobberies - before.successfulRobberies, c.thefts);
    EXPECT_EQ(record->moneyRobbed - before.moneyRobbed, c.robbed);
    EXPECT_EQ(game_.run.largestRobbery, c.largestAfter);
    EXPECT_EQ(game_.run.robberyValue, c.robbed);
    EXPECT_EQ((game_.run.runFlags & DungeonRunRecord::kTheft) != 0, c.thefts > 0);
    EXPECT_EQ(trophies_, c.thefts > 0 ? std::vector<int32_t>{32} : std::vector<int32_t>{});
    EXPECT_EQ(game_.run.floorState.floorRuleFlags, 0) << "the floor's flags go with the floor";
    EXPECT_EQ(game_.run.floorState.unpaid, 0);
  }
}

TEST_F(FloorPlayTest, TheFloorsTurnsAreStoredAndAddedToTheTotalsExceptTheCharactersOnAStronghold) {
  struct Case {
    const char* name;
    uint16_t dungeon;
    bool stronghold;
  };
  const Case cases[] = {{"Lantern Caves", 1, false}, {"Tallow Camp", 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    game_.currentDungeon = c.dungeon;
    ASSERT_NO_FATAL_FAILURE(Open());
    game_.run.turns = 0;
    const int32_t characterTurns = game_.CurrentPlayRecord()->turns;
    ASSERT_TRUE(RunUntil([this] { return TurnCounter() >= 3; }));
    // On a stronghold the floor's stored turns stay 0 even while the turn counter runs.
    EXPECT_EQ(game_.run.floorState.floorTurns, c.stronghold ? 0 : TurnCounter());
    ASSERT_NO_FATAL_FAILURE(Leave(eGameFlags::Suspend));
    EXPECT_GE(game_.run.turns, 3);
    // The run's total grows in both dungeons, the character's only outside the stronghold. As the
    // run's total began at 0, it equals what the character must have gained.
    EXPECT_EQ(game_.CurrentPlayRecord()->turns - characterTurns, c.stronghold ? 0 : game_.run.turns);
    EXPECT_EQ(game_.run.floorState.floorTurns, 0) << "reset with the floor";
  }
}

TEST_F(FloorPlayTest, GoingBackUpIsMarkedAndEachFloorLeftHandsOutItsDwimble) {
  struct Case {
    const char* name;
    int32_t floor;
    uint32_t outcome;
    bool wentBackUp;
    uint32_t dwimble;  // the floor's "lupsy_upper"
  };
  // The third floor hands out 10 when it is left upwards or by a suspension, so 5 becomes 15. A
  // teleport stays on the same floor and hands out nothing, and the first floor has nothing to
  // give.
  const Case cases[] = {
      {"down from the first floor", 0, eGameFlags::NextFloor, false, 0},
      {"up from the third floor", 2, eGameFlags::PrevFloor, true, 10},
      {"suspended on the third floor", 2, eGameFlags::Suspend, false, 10},
      {"teleported on the third floor", 2, eGameFlags::Teleport, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    ASSERT_NO_FATAL_FAILURE(Open(c.floor));
    game_.run.runFlags = 0;
    game_.SetFuel(5);
    ASSERT_NO_FATAL_FAILURE(Leave(c.outcome));
    EXPECT_EQ((game_.run.runFlags & DungeonRunRecord::kWentBackUp) != 0, c.wentBackUp);
    EXPECT_EQ(game_.FuelCarried(), 5 + c.dwimble);
  }
}

TEST_F(FloorPlayTest, FloorPlayStartsWithoutThePlayersAutoMove) {
  // The setting is static and so survives from one visit to the next; it is switched on before
  // Open to show that floor play clears it.
  CPlayerController::SetAutoMove(true);
  ASSERT_NO_FATAL_FAILURE(Open());
  EXPECT_FALSE(CPlayerController::IsAutoMoving());
}

TEST_F(FloorPlayTest, TheWayIntoTheNextDungeonSettlesThePartyByTheNextRecord) {
  struct Case {
    const char* name;
    uint16_t next;
    int stored;        // of the player's 24 items
    bool partnerKept;  // on the floor and in the party list
    bool banked;       // money and dwimble
  };
  // The player carries 24 items. A pack of 25 takes them all, a pack of 20 sends 24 - 20 = 4 to
  // the storage, and the dungeon entered with nothing sends all 24. Money and fuel are banked in
  // that last case alone.
  const Case cases[] = {
      {"into Glass Steps: solo, with nothing", 2, 24, false, true},
      {"into Turning Halls: a pack of 25", 4, 0, true, false},
      {"into Moth Hollow: a pack of 20", 19, 4, true, false},
      {"into Tallow Camp: the caves' pack", 0, 0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    ASSERT_NO_FATAL_FAILURE(Open());
    // The bag holds what Lantern Caves allows.
    ItemServices::getInstance().currentRoute = [this] { return dungeon_->GetCurrentDungeonRecord(); };
    CDungeonMap& map = *dungeon_->GetMap();
    CActor* player = map.GetViewer();
    ASSERT_NO_FATAL_FAILURE(FillBag(*player, 24));
    // The route was needed only while the bag was filled, to allow 24 items. Its function refers
    // to this visit, so it is removed before the floor is left.
    ItemServices::getInstance().currentRoute = nullptr;
    ASSERT_NE(map.CreateFriend(12), nullptr);
    game_.moneyCarried = 300;
    game_.SetFuel(40);
    // The banks start at 0, so the 300 expected afterwards is exactly the money moved there.
    game_.SetBankedMoney(0);
    game_.SetBankedFuel(0);
    // For this outcome the dungeon to enter is read from the game state, so it is changed before
    // the floor is left.
    game_.currentDungeon = c.next;
    ASSERT_NO_FATAL_FAILURE(Leave(eGameFlags::NextDungeon));
    EXPECT_EQ(scenes_, std::vector<int32_t>{kDungeonSceneId});
    EXPECT_EQ(static_cast<int>(stored_.size()), c.stored);
    EXPECT_EQ(game_.Party() == std::vector<int16_t>{12}, c.partnerKept);
    EXPECT_NE(game_.FindCharacterEquipment(12), nullptr) << "the partner's state is stored";
    EXPECT_EQ(game_.moneyCarried, c.banked ? 0u : 300u);
    EXPECT_EQ(game_.MoneyBank(game_.StorageIndex()), c.banked ? 300u : 0u);
    EXPECT_EQ(game_.FuelCarried(), c.banked ? 0u : 40u);
    EXPECT_NE(game_.stateFlags & GameData::kSuspendedRun, 0) << "a fresh entry";
    EXPECT_EQ(game_.run.floor, 0);
    // The carried bag: whatever was not stored (nothing is carried into a skin dive).
    EXPECT_EQ(static_cast<int>(game_.run.party.player.items.size()), c.next == 2 ? 0 : 24 - c.stored);
  }
}

TEST_F(FloorPlayTest, TheExitSettlesTheShopsGoodsAndThePartnersBelongings) {
  struct Case {
    const char* name;
    uint16_t dungeon;
    uint32_t outcome;
    int carried;         // of the player's two items, one of them unpaid
    int stored;          // the partner's three items
    size_t storedLines;  // "sent to the storage"
  };
  // One of the player's two items is unpaid. A loss or a return home deletes it, leaving 1; a
  // clear keeps both. The partner's three items go to the storage only in the solo dungeon, and
  // they are announced by one line, not three.
  const Case cases[] = {
      {"a loss deletes the unpaid goods", 1, eGameFlags::GameOver, 1, 0, 0},
      {"a clear keeps them, paid for", 1, eGameFlags::GameClear, 2, 0, 0},
      {"a return home deletes them", 1, eGameFlags::Return, 1, 0, 0},
      {"a skin dive's clear stores the partner's bag", 2, eGameFlags::GameClear, 2, 3, 1},
  };
  const std::string storedLine = "Stored.";
  orrin::test::ScopedConstTexts texts;
  ASSERT_NO_FATAL_FAILURE(texts.set({{"const_g_pszStorePartnerEquipmentMessage", storedLine}}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    MessageLog::getInstance().Clear();
    game_.currentDungeon = c.dungeon;
    game_.vars.SetFlag(eGF::skip_result, true);
    ASSERT_NO_FATAL_FAILURE(Open());
    CDungeonMap& map = *dungeon_->GetMap();
    ASSERT_NO_FATAL_FAILURE(FillBag(*map.GetViewer(), 2));
    // The mark is put on the second item after the bag is filled. On a clear the item must stay
    // while the mark goes, which the loop over the carried items checks.
    map.GetViewer()->inventory_->GetAt(1)->flags_ |= ItemStateFlags::ShopItem;
    CActor* partner = map.CreateFriend(12);
    ASSERT_NE(partner, nullptr);
    ASSERT_NO_FATAL_FAILURE(FillBag(*partner, 3));
    ASSERT_NO_FATAL_FAILURE(Leave(c.outcome));
    ASSERT_TRUE(RunUntil([this] { return !scenes_.empty(); }));
    const std::vector<IItemImpl*>& carried = game_.run.party.player.items;
    EXPECT_EQ(static_cast<int>(carried.size()), c.carried);
    for (const IItemImpl* item : carried) EXPECT_FALSE(item->IsShopItem());
    EXPECT_EQ(static_cast<int>(stored_.size()), c.stored);
    size_t lines = 0;
    // The comparison gives 0 or 1, so the sum is the number of matching lines.
    for (const MessageLog::Line& line : MessageLog::getInstance().GetLines()) lines += line.text == storedLine;
    EXPECT_EQ(lines, c.storedLines);
    if (c.outcome != eGameFlags::GameOver) {
      EXPECT_NE(game_.FindCharacterEquipment(12), nullptr) << "the partner's state is stored";
    }
    EXPECT_EQ(game_.entryMark, 1);
  }
}

TEST_F(FloorPlayTest, APuzzleLeftForGoodKeepsNothing) {
  game_.currentDungeon = 3;
  game_.vars.SetFlag(eGF::skip_result, true);
  ASSERT_NO_FATAL_FAILURE(Open());
  // A loss would otherwise start the puzzle again in place. The other destination forces a real
  // exit, and only there can the loss of the items, money and fuel be seen.
  DungeonRelay::getInstance().pendingNextDungeon = 1;  // somewhere else: no restart in place
  ASSERT_NO_FATAL_FAILURE(FillBag(*dungeon_->GetMap()->GetViewer(), 2));
  game_.moneyCarried = 70;
  game_.SetFuel(9);
  ASSERT_NO_FATAL_FAILURE(Leave(eGameFlags::GameOver));
  ASSERT_TRUE(RunUntil([this] { return !scenes_.empty(); }));
  EXPECT_EQ(scenes_, std::vector<int32_t>{kDungeonSceneId});
  EXPECT_EQ(game_.currentDungeon, 1);
  EXPECT_TRUE(game_.run.party.player.items.empty());
  EXPECT_EQ(game_.moneyCarried, 0u);
  EXPECT_EQ(game_.FuelCarried(), 0u);
  EXPECT_EQ(game_.entryMark, 1) << "set again on the way out";
}

TEST_F(FloorPlayTest, LeavingTheVisitRecordsItsResultAndForgetsItOnceShown) {
  struct Case {
    const char* name;
    uint32_t outcome;
    RunOutcome recorded;
  };
  for (const Case& c : {Case{"defeat", eGameFlags::GameOver, RunOutcome::Defeated},
                        Case{"clear", eGameFlags::GameClear, RunOutcome::Cleared},
                        Case{"giving up", eGameFlags::GiveUp, RunOutcome::GaveUp}}) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    record_.Clear();
    ASSERT_NO_FATAL_FAILURE(Open(2));
    RankingTable& ranking = record_.Ranking();
    // The cause is noted before the floor is left, as it would be by a fatal hit. Its first value,
    // 5, must reach the recorded result; the other two outcomes must show -1.
    if (c.recorded == RunOutcome::Defeated) ranking.SetEndCause(5, 9, 120, 3, 1, 14);
    ASSERT_NO_FATAL_FAILURE(Leave(c.outcome));
    // The wait ends at whichever comes first, the result or the scene change. The empty scene list
    // checked below then shows that the result was recorded first.
    ASSERT_TRUE(RunUntil([&] { return ranking.LatestResult() != nullptr || !scenes_.empty(); }));
    const RunResult* latest = ranking.LatestResult();
    ASSERT_NE(latest, nullptr) << "recorded before the result is shown";
    EXPECT_TRUE(scenes_.empty());
    EXPECT_EQ(latest->Outcome(), c.recorded);
    EXPECT_EQ(latest->dungeon, 1);
    // The visit was opened on floor index 2, and the record counts floors from 1.
    EXPECT_EQ(latest->floorReached, 3u);
    EXPECT_EQ(latest->player.actorType, GameData::kMainCharacter);
    EXPECT_EQ(latest->causeKind, c.recorded == RunOutcome::Defeated ? 5 : -1);
    ASSERT_TRUE(RunUntil([this] { return !scenes_.empty(); }));
    // The result stays in the table for good; what is forgotten is the mark of the latest one and
    // the noted cause. Left standing, either could be taken for part of the next run.
    EXPECT_EQ(ranking.CountResults(1), 1u);
    EXPECT_EQ(ranking.LatestResult(), nullptr) << "reset once the result has been shown";
    EXPECT_EQ(ranking.EndCause().causeKind, -1);
    EXPECT_EQ(ranking.EndCause().killerType, -1);
  }
}

}  // namespace
