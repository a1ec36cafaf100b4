// The dungeon visit over the run folder's sample dungeons, with a recording
// script state (every hook call is noted before it runs) and fake time: the
// object's construction and tear-down, the floor set-up's hooks in order,
// its early exits, the title's wait, a continued run's story, and a floor
// built twice from one seed.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/actor/actor.h"
#include "game/actor/playercontroller.h"
#include "game/app/gamemanager.h"
#include "game/adventure/adventuresystem.h"
#include "game/anim/animcontainer.h"
#include "game/dungeon/animationobjectlist.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/dungeonrelay.h"
#include "game/dungeon/events.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/turnmanager.h"
#include "game/dungeon/visitscreens.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/inventory.h"
#include "game/item/item.h"
#include "game/item/itemservices.h"
#include "game/menu/dungeonscreens.h"
#include "game/menu/floorscreens.h"
#include "game/render/renderqueue.h"
#include "game/render/screenfade.h"
#include "game/resource/bmpfont.h"
#include "game/resource/effecttextures.h"
#include "game/scene/dungeonscene.h"
#include "game/script/drawenums.h"
#include "game/script/luacommand.h"
#include "game/script/scriptmanager.h"
#include "game/sound/soundenums.h"
#include "game/state/gamedata.h"
#include "game/state/playrecord.h"
#include "game/state/gamevarstore.h"
#include "support/dungeon_visit.h"
#include "support/log_capture.h"
#include "support/mounted_game_files.h"
#include "support/run_folder.h"
#include "support/services_record.h"
#include "support/turn_controllers.h"

namespace {

using orrin::test::kFrame;

// Adds nothing to the shared visit fixture; it gives these tests a suite name of their own and is
// the base that FloorAnimationVisitTest extends.
class DungeonVisitTest : public orrin::test::DungeonVisitFixture {};

// Open makes the visit and RunUntilPlay drives the set-up to FloorPlayState. Everything checked
// afterwards comes from the fixture's recordings (hook calls, effects, saves) or from the live
// object lists, so both steps must succeed first.
TEST_F(DungeonVisitTest, TheFirstFloorCallsItsHooksInOrderAndPlays) {
  ASSERT_NO_FATAL_FAILURE(Open());
  RunUntilPlay();
  ASSERT_EQ(dungeon_->GetState(), CDungeon::FloorPlayState);
  // The set-up ends before the first play frame. This update is the one that runs "enter_floor";
  // without it the recorded list would stop at "loaded".
  dungeon_->Update(kFrame);
  const std::vector<std::string> expected = {"setup_flags", "enter_dungeon", "init",   "retrieve_items",
                                             "supply_items", "setup",        "prologue", "loaded",
                                             "enter_floor"};
  EXPECT_EQ(Calls(), expected);
  EXPECT_FALSE(Defined("loaded")) << "\"loaded\" is nil after use";
  EXPECT_FALSE(Defined("enter_floor"));
  EXPECT_TRUE(Defined("init")) << "other hooks stay";
  ASSERT_NE(dungeon_->GetMap()->GetViewer(), nullptr);
  EXPECT_EQ(CountActors(eActorCategory::Player), 1);
  EXPECT_GT(CountActors(eActorCategory::Enemy), 0);
  EXPECT_EQ(effects_, std::vector<int32_t>{CDungeon::kAnnounceEffect}) << "floor 1 is announced";
  EXPECT_EQ(effectArgs_, (std::vector<int32_t>{1, 1, 0})) << "zone, floor number, stronghold";
  EXPECT_TRUE(dungeon_->IsRunning());
  EXPECT_EQ(game_.stateFlags & (1 << 1), 0) << "the fresh-entry bit is used up";
  EXPECT_EQ(saves_, 0);
}

// Every set-up runs the floor's story hook, a run continued from a save too
// (its floor is built anew). The caves' opening is told once in a game: not
// again when the run is continued on that floor, nor when the party comes
// back into the caves; the guardian floor's scene, which raises its
// guardian, plays on a continued run as well.
TEST_F(DungeonVisitTest, AContinuedRunRunsTheStoryHookButTheOpeningIsToldOnce) {
  // One row per visit. "freshEntry" decides whether "enter_dungeon" is expected, and "story"
  // whether an adventure scene should really start. The two are independent: the third visit is a
  // fresh entry without a story, the fourth a continued run with one.
  struct Visit {
    const char* what;
    uint16_t dungeon;
    int16_t floor;  // 0-based
    bool freshEntry;
    bool story;
  };
  // One game's visits in turn, each a new dungeon object over the same game data.
  const Visit visits[] = {
      {"a new game's first floor", 1, 0, false, true},
      {"that run continued on it", 1, 0, false, false},
      {"back into the caves", 1, 0, true, false},
      {"the guardian floor continued", 2, 1, false, true},
  };
  game_.stateFlags = 0;  // as a new game leaves it
  for (const Visit& v : visits) {
    SCOPED_TRACE(v.what);
    // The old visit goes before the next one is built, while game_ stays as it is. The relay is a
    // singleton that outlives the visit, so it is reset by hand.
    dungeon_.reset();
    DungeonRelay::getInstance().Reset();
    game_.currentDungeon = v.dungeon;
    game_.run.floor = v.floor;
    // Set before Open, and only for a fresh entry; the rows without it are the ones expected to
    // skip "enter_dungeon".
    if (v.freshEntry) game_.stateFlags |= GameData::kSuspendedRun;
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_NO_FATAL_FAILURE(Lua("stubbed['prologue'] = nil"));
    bool told = false;
    // A loop of its own in place of RunUntilPlay, because a running story has to be noticed and
    // ended here. The limit of 2000 frames turns a set-up that never finishes into a failed
    // assertion below rather than a hang.
    for (int frame = 0; frame < 2000 && dungeon_->GetState() != CDungeon::FloorPlayState && !dungeon_->HasFailed();
         ++frame) {
      // Completes any fade at once, so the set-up does not spend frames waiting for the screen.
      fade_.Finish();
      CAdventureSystem* story = dungeon_->GetAdventure();
      if (story && story->IsRunning()) {
        told = true;
        story->End();  // nobody reads it
      }
      dungeon_->Update(kFrame);
    }
    ASSERT_EQ(dungeon_->GetState(), CDungeon::FloorPlayState);
    const std::vector<std::string> calls = Calls();
    // The hook runs in all four visits; whether a scene is told is decided separately. For the
    // continued first floor this count is 1 while "told" stays false.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "prologue"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "enter_dungeon"), v.freshEntry ? 1 : 0);
    EXPECT_EQ(told, v.story);
    EXPECT_TRUE(dungeon_->IsRunning());
  }
}

// A run continued on the Card Hall's first floor builds the floor anew and
// runs its "enter_floor" again over the bag the player kept: his own cards
// are not given twice.
TEST_F(DungeonVisitTest, TheCardHallGivesThePlayersOwnCardsOnlyOnce) {
  game_.currentDungeon = 11;
  game_.run.floor = 0;
  ASSERT_NO_FATAL_FAILURE(Open());
  RunUntilPlay();
  ASSERT_EQ(dungeon_->GetState(), CDungeon::FloorPlayState);
  // "enter_floor" is nil once the first play update has used it, so a second reference is kept now
  // to be able to call it again below.
  ASSERT_NO_FATAL_FAILURE(Lua("entered_again = enter_floor"));
  dungeon_->Update(kFrame);
  const CActor* player = dungeon_->GetMap()->GetViewer();
  ASSERT_NE(player, nullptr);
  ASSERT_NE(player->inventory_, nullptr);
  const int card = static_cast<int>(eItemCategory::Card);
  ASSERT_EQ(player->inventory_->CountItems(card, -1), 3);
  // Stands in for the continued run: the hook runs a second time over the same inventory. If it
  // gave the cards without looking at the bag, the count would rise from 3 to 6.
  ASSERT_NO_FATAL_FAILURE(Lua("entered_again()"));
  EXPECT_EQ(player->inventory_->CountItems(card, -1), 3);
}

TEST_F(DungeonVisitTest, BackToTitleInInitSavesAndLeavesBeforeEnemiesArePlaced) {
  ASSERT_NO_FATAL_FAILURE(Open());
  // Set between Open and the set-up, so the flag is already up when the set-up looks at it after
  // "init".
  game_.vars.SetFlag(0, true);
  RunUntilPlay();
  EXPECT_EQ(scenes_, std::vector<int32_t>{kTitleSceneId});
  EXPECT_EQ(saves_, 1);
  // The request is used up: a flag left standing in the game data would send the next visit to the
  // title as well.
  EXPECT_FALSE(game_.vars.GetFlag(0));
  EXPECT_TRUE(DungeonRelay::getInstance().flags & DungeonRelay::kLeftForTitle);
  EXPECT_EQ(CountActors(eActorCategory::Enemy), 0);
  const std::vector<std::string> calls = Calls();
  ASSERT_FALSE(calls.empty());
  // "init" being the last call shows where the set-up stops: "retrieve_items", "supply_items",
  // "setup" and the later hooks are not reached, which agrees with the absence of enemies above.
  EXPECT_EQ(calls.back(), "init");
  // More frames must neither resume the set-up nor call another hook while the change of scene is
  // pending.
  for (int i = 0; i < 5; ++i) dungeon_->Update(kFrame);
  EXPECT_EQ(Calls().size(), calls.size()) << "nothing more runs";
}

TEST_F(DungeonVisitTest, TheAnnouncementHoldsUpToSixSecondsOrUntilSkipped) {
  struct Case {
    bool skip;
    float minSeconds, maxSeconds;
  };
  // The windows leave room for whole frames: the wait is counted in steps of kFrame, so it can end
  // slightly to either side of the nominal time.
  const Case cases[] = {{false, 5.9f, 6.2f}, {true, 0.0f, 0.2f}};
  for (const Case& c : cases) {
    ASSERT_NO_FATAL_FAILURE(Open());
    // The fake effect reports itself as still playing, so only the time limit or a skip can end
    // the wait.
    effectPlays_ = true;
    skip_ = c.skip;
    // Sub-state 3 is the title's wait. The failure check keeps a visit that cannot load its floor
    // from looping here without end.
    while (dungeon_->GetSubState() < 3 && !dungeon_->HasFailed()) {
      fade_.Finish();
      dungeon_->Update(kFrame);
    }
    // Counts only the frames spent in sub-state 3, so the time taken by the earlier set-up steps
    // does not enter the measurement.
    int frames = 0;
    while (dungeon_->GetSubState() == 3 && frames < 1000) {
      dungeon_->Update(kFrame);
      ++frames;
    }
    EXPECT_GE(frames * kFrame, c.minSeconds) << c.skip;
    EXPECT_LE(frames * kFrame, c.maxSeconds) << c.skip;
    dungeon_.reset();
  }
}

TEST_F(DungeonVisitTest, AFinishedVisitGoesStraightToGameOverWithoutLoaded) {
  ASSERT_NO_FATAL_FAILURE(Open());
  // With this flag up the set-up still builds the floor and calls "setup", but it finishes with
  // the GameOver outcome and leaves out "loaded". It is set after Open so that it is present for
  // the set-up itself.
  game_.stateFlags |= GameData::kFloorSetupFlag;
  RunUntilPlay();
  EXPECT_EQ(dungeon_->GetState(), CDungeon::FloorPlayState);
  EXPECT_TRUE(dungeon_->GetOutcome() & eGameFlags::GameOver);
  const std::vector<std::string> calls = Calls();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "loaded"), 0);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "setup"), 1) << "the floor was still set up";
}

TEST_F(DungeonVisitTest, ATeleportStartsAtThePlayerPointFacingItsDirectionWithoutTitle) {
  ASSERT_NO_FATAL_FAILURE(Open());
  DungeonRelay& relay = DungeonRelay::getInstance();
  // The relay carries the teleport into the set-up, so both values have to be there before
  // RunUntilPlay. A direction of -1 must come out as facing 4.
  relay.teleportFloorScript = 2;
  relay.teleportDirection = -1;
  RunUntilPlay();
  ASSERT_EQ(dungeon_->GetState(), CDungeon::FloorPlayState);
  EXPECT_TRUE(dungeon_->IsTeleportTarget());
  const CActor* player = dungeon_->GetMap()->GetViewer();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->facing_, 4) << "South for -1";
  EXPECT_TRUE(effects_.empty()) << "no floor title";
  // The set-up takes the request and puts the field back to -1, so the following floor does not
  // start as a teleport target too.
  EXPECT_EQ(relay.teleportFloorScript, -1);
}

TEST_F(DungeonVisitTest, AFailingHookIsLoggedOnceAndTheVisitGoesOn) {
  ASSERT_NO_FATAL_FAILURE(Open());
  // Makes the recorder's wrapper for "init" raise an error. The capture starts after this line, so
  // it holds only what the set-up logs.
  Lua("failing['init'] = true");
  orrin::test::LogCapture log;
  RunUntilPlay();
  EXPECT_EQ(dungeon_->GetState(), CDungeon::FloorPlayState);
  // The message counts floors from 1, whereas the run's floor is 0-based: floor 0 of dungeon 1 is
  // logged as "Dungeon 1 floor 1".
  EXPECT_EQ(log.count("Dungeon 1 floor 1: hook \"init\" failed"), 1) << log.text();
  const std::vector<std::string> calls = Calls();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "setup"), 1);
}

// error({}) raises no message: the line says what was raised, and where.
TEST_F(DungeonVisitTest, AHookRaisingNoMessageIsLoggedWithItsFileAndLine) {
  ASSERT_NO_FATAL_FAILURE(Open());
  lua_State* L = dungeon_->GetLuaState();
  // The error is raised on the second line of this chunk, which is the 2 expected in the log.
  // Lua's error() adds a position only to string messages, so for a table the file and line have
  // to come from the call stack.
  const char code[] = "raising['init'] = function()\n  error({})\nend\n";
  // The leading "=" makes Lua use the rest of the chunk name as it stands, which gives the log its
  // file name. The length leaves out the terminating zero of the array.
  ASSERT_EQ(luaL_loadbuffer(L, code, sizeof code - 1, "=d009_floor01.lua"), 0);
  ASSERT_EQ(lua_pcall(L, 0, 0, 0), 0);
  orrin::test::LogCapture log;
  RunUntilPlay();
  EXPECT_EQ(dungeon_->GetState(), CDungeon::FloorPlayState);
  EXPECT_EQ(log.count("hook \"init\" failed: an error object that is a table, not a message (d009_floor01.lua:2)"), 1)
      << log.text();
}

TEST_F(DungeonVisitTest, AnEndlessHookIsCutOff) {
  ASSERT_NO_FATAL_FAILURE(Open());
  // The hook never returns by itself, so the test can only finish if the script state interrupts
  // it. The interruption is expected to be handled like an ordinary failure: one line, and the
  // visit goes on.
  Lua("looping['setup'] = true");
  orrin::test::LogCapture log;
  RunUntilPlay();
  EXPECT_EQ(dungeon_->GetState(), CDungeon::FloorPlayState);
  EXPECT_EQ(log.count("hook \"setup\" failed"), 1) << log.text();
}

// A hook set to a value that cannot be called is the script's mistake: it is
// warned of in one line naming the hook and what it holds, and the visit goes on.
TEST_F(DungeonVisitTest, AHookThatIsNoFunctionIsWarnedOfOnceAndSkipped) {
  ASSERT_NO_FATAL_FAILURE(Open());
  // Past the recorder, which would hand out a wrapper function.
  Lua("local record = getmetatable(_G).__index\n"
      "local wrong = {init = 5, prologue = {}}\n"
      "getmetatable(_G).__index = function(t, k) if wrong[k] then return wrong[k] end return record(t, k) end");
  orrin::test::LogCapture log;
  RunUntilPlay();
  // Play frames after the set-up would show a warning that repeats each frame; the total of 2
  // checked at the end allows one line per wrong hook.
  for (int i = 0; i < 3; ++i) dungeon_->Update(kFrame);
  EXPECT_EQ(dungeon_->GetState(), CDungeon::FloorPlayState);
  for (const char* line : {"hook \"init\" is a number, not a function; it is not called",
                           "hook \"prologue\" is a table, not a function"}) {
    EXPECT_EQ(log.count(line), 1) << line << "\n" << log.text();
  }
  EXPECT_EQ(log.count("not a function"), 2) << log.text();
}

TEST_F(DungeonVisitTest, AFloorThatDoesNotLoadEndsTheVisitWithoutSaving) {
  ASSERT_NO_FATAL_FAILURE(Open());
  // No floor script has this number, so loading fails in the set-up. The visit then asks for the
  // title scene but must not save, since there is no floor in place to save.
  DungeonRelay::getInstance().pendingFloorScript = 99;
  orrin::test::LogCapture log;
  RunUntilPlay();
  EXPECT_TRUE(dungeon_->HasFailed());
  EXPECT_EQ(scenes_, std::vector<int32_t>{kTitleSceneId});
  EXPECT_EQ(saves_, 0);
  EXPECT_FALSE(dungeon_->IsRunning());
  // A failed visit may still be updated until the scene changes; these updates must leave it in
  // the set-up state.
  for (int i = 0; i < 3; ++i) dungeon_->Update(kFrame);
  EXPECT_EQ(dungeon_->GetState(), CDungeon::FloorSetupState) << "a failed floor is never played";
}

TEST_F(DungeonVisitTest, OneSeedBuildsAndPopulatesTheSameFloor) {
  std::vector<std::string> runs;
  for (int run = 0; run < 2; ++run) {
    ASSERT_NO_FATAL_FAILURE(Open());
    RunUntilPlay();
    std::string dump;
    for (eGameObjType type : {eGameObjType::Actor, eGameObjType::Item}) {
      for (IGameObj* obj : CGameObjManager::GetInstance()->GetList(type)) {
        // An entry reads "type:handle@x,y", with "f" and the facing added for actors. Handles are
        // part of the text, so the two runs must also create their objects in the same order, not
        // just at the same places.
        dump += std::to_string(static_cast<int>(type)) + ":" + std::to_string(obj->GetHandle()) + "@" +
                std::to_string(obj->GetPoints().x) + "," + std::to_string(obj->GetPoints().y);
        // The cast is valid because the list was asked for by the Actor type.
        if (type == eGameObjType::Actor) dump += "f" + std::to_string(static_cast<CActor*>(obj)->facing_);
        dump += " ";
      }
    }
    runs.push_back(dump);
    // Both the visit and the item manager go before the second build, so nothing of the first
    // floor can influence it.
    dungeon_.reset();
    DestroyDungeonItemManager();
    // The first set-up used up the fresh-entry bit. It is put back so that both runs take the same
    // path through the set-up.
    game_.stateFlags = 1 << 1;
  }
  // Two empty dumps would be equal as well, so equality alone would prove nothing.
  EXPECT_FALSE(runs[0].empty());
  EXPECT_EQ(runs[0], runs[1]);
}

TEST_F(DungeonVisitTest, DrawingIsRegisteredByPriorityWhileTheFloorRuns) {
  ASSERT_NO_FATAL_FAILURE(Open());
  dungeon_->RegisterDraw();
  EXPECT_EQ(queue_.GetCount(), 0u) << "nothing before the floor runs";
  RunUntilPlay();
  // Drops whatever was queued during the set-up, so the counts below belong to a single
  // RegisterDraw call.
  queue_.Clear();
  dungeon_->RegisterDraw();
  std::vector<uint32_t> priorities;
  for (size_t i = 0; i < queue_.GetCount(); ++i) priorities.push_back(queue_.GetPriority(i));
  // Each of these priorities must occur exactly once. Other priorities may be in the queue too;
  // they are not checked.
  for (uint32_t p : {11u, 7u, 6u, 5u}) {
    EXPECT_EQ(std::count(priorities.begin(), priorities.end(), p), 1) << p;
  }
  queue_.Clear();
}

TEST_F(DungeonVisitTest, ConstructionRefusesASeventeenthModuleAndTearDownLeavesNothing) {
  ASSERT_NO_FATAL_FAILURE(Open());
  ScriptManager* scripts = dungeon_->GetScriptManager();
  orrin::test::LogCapture log;
  // Open has already registered the visit's own modules, so only the remaining places are filled.
  // An accepted command belongs to the script manager and is not deleted here.
  while (scripts->GetCommandCount() < ScriptManager::kMaxCommands) {
    ASSERT_TRUE(scripts->AddCommand(new LuaCommand()));
  }
  auto* extra = new LuaCommand();
  EXPECT_FALSE(scripts->AddCommand(extra));
  // A refused command stays with the caller, who has to delete it.
  delete extra;
  RunUntilPlay();
  // The visit holds the spell-card table the card items cast from.
  EXPECT_TRUE(static_cast<bool>(ItemServices::getInstance().spellCard));
  // Called directly rather than by destroying the visit, so that its getters can still be asked
  // afterwards what it let go of.
  dungeon_->Shutdown();
  EXPECT_FALSE(static_cast<bool>(ItemServices::getInstance().spellCard));
  EXPECT_EQ(CGameObjManager::FindInstance(), nullptr);
  EXPECT_EQ(CActionManager::FindInstance(), nullptr);
  EXPECT_EQ(dungeon_->GetScriptManager(), nullptr);
  EXPECT_EQ(dungeon_->GetMap(), nullptr);
  EXPECT_EQ(dungeon_->GetAnimationObjects().Size(), 0u);
}

TEST_F(DungeonVisitTest, ADungeonOutsideTheRouteRecordsIsNotCreated) {
  // Built by hand because Create is expected to fail. Initialize succeeds first: the dungeon
  // number is looked up only by Create, so it can be set between the two.
  dungeon_.emplace(MakeVisitScreens());
  ASSERT_TRUE(dungeon_->Initialize());
  game_.currentDungeon = 900;
  orrin::test::LogCapture log;
  EXPECT_FALSE(dungeon_->Create());
  EXPECT_EQ(log.count("dungeon 900 is not among the"), 1) << log.text();
}

TEST_F(DungeonVisitTest, AVisitWithoutScreensIsNotInitialisedAndTearsDownNothing) {
  dungeon_.emplace();
  orrin::test::LogCapture log;
  EXPECT_FALSE(dungeon_->Initialize());
  EXPECT_EQ(log.count("Initialize without screens"), 1) << log.text();
  EXPECT_EQ(dungeon_->GetScriptManager(), nullptr);
  EXPECT_EQ(dungeon_->GetMap(), nullptr);
  EXPECT_EQ(dungeon_->GetMenus(), nullptr);
  EXPECT_EQ(dungeon_->GetHud(), nullptr);
  EXPECT_EQ(dungeon_->GetAdventure(), nullptr);
  // From here on the calls reach a visit that has no menus, HUD, story or script manager.
  // StartAdventure must answer false; the others have no result to check and only have to cope
  // with the missing parts.
  EXPECT_FALSE(dungeon_->StartAdventure("prologue"));
  dungeon_->SetHudHidden(true);
  dungeon_->CloseMenuDialog();
  dungeon_->OnSceneResume();
  dungeon_->Shutdown();
}

TEST_F(DungeonVisitTest, TheFloorsEventsAndPlayerReachTheScreensHandedInForTheFloorOnly) {
  ASSERT_NO_FATAL_FAILURE(Open());
  IVisitScreens* screens = dungeon_->GetScreens();
  ASSERT_NE(screens, nullptr);
  EXPECT_EQ(dungeon_->GetMenus(), screens->Menus());
  EXPECT_EQ(dungeon_->GetHud(), screens->Hud());
  EXPECT_EQ(dungeon_->GetAdventure(), screens->Story());
  RunUntilPlay();
  ASSERT_EQ(dungeon_->GetState(), CDungeon::FloorPlayState);
  dungeon_->Update(kFrame);  // the floor's first turn installs its rules
  EXPECT_EQ(EventHost::getInstance().menus, screens->FloorMenus());
  EXPECT_EQ(EventHost::getInstance().stories, screens->Stories());
  ASSERT_NE(PlayerControlServices::getInstance().screens, nullptr);
  EXPECT_EQ(TheFloorScreens().Menus(), screens->Menus()) << "the player's screens are this visit's";
  // EventHost and the player's services are singletons that outlive the visit. Its screens must be
  // withdrawn from them here, or they would keep pointers to screens that are gone.
  dungeon_->Shutdown();
  EXPECT_EQ(EventHost::getInstance().menus, nullptr);
  EXPECT_EQ(PlayerControlServices::getInstance().screens, nullptr);
  EXPECT_EQ(TheFloorScreens().Menus(), nullptr) << "the player's screens let the visit's menus go";
  EXPECT_EQ(TheFloorScreens().ShopDialog(), nullptr);
}

TEST_F(DungeonVisitTest, TheSceneReportsADungeonThatCannotBeCreated) {
  std::vector<std::string> errors;
  DungeonSceneHooks hooks;
  // Collects the messages by reference, so "errors" has to be declared before the scene and
  // outlive it.
  hooks.reportError = [&](const char* message) { errors.emplace_back(message); };
  CDungeonScene scene(hooks);
  ASSERT_TRUE(scene.initialize(nullptr));
  // The dungeon object exists and is the current one as soon as the scene is initialised; its
  // creation waits for the first update.
  EXPECT_EQ(CurrentDungeon(), scene.GetDungeon());
  game_.currentDungeon = 900;
  EXPECT_FALSE(scene.onUpdate(kFrame));
  EXPECT_FALSE(scene.onUpdate(kFrame)) << "every frame tries again";
  EXPECT_EQ(errors, (std::vector<std::string>{"Failed create dungeon", "Failed create dungeon"}));
  // The same scene recovers once the number is valid, because a failed attempt leaves it uncreated
  // and the next update tries again.
  game_.currentDungeon = 1;
  EXPECT_TRUE(scene.onUpdate(kFrame));
  EXPECT_TRUE(scene.IsCreated());
  EXPECT_TRUE(game_.stateFlags & GameData::kInDungeon);
  EXPECT_TRUE(scene.onEnd());
  EXPECT_EQ(CurrentDungeon(), nullptr);
  EXPECT_EQ(CGameObjManager::FindInstance(), nullptr);
}

TEST_F(DungeonVisitTest, TheSaveIndicatorShowsOnlyForAnAcceptedSave) {
  struct Case {
    bool backToTitle;
    bool accepted;
    // "saves" counts attempts, not successes. The third row has 1 save, 0 indicators and 1
    // refusal: the save was asked for, turned down, and logged.
    int saves, indicators, refusals;
  };
  const Case cases[] = {
      {false, true, 0, 0, 0},  // a floor entered without saving shows nothing
      {true, true, 1, 1, 0},
      {true, false, 1, 0, 1},
  };
  for (const Case& c : cases) {
    DungeonRelay::getInstance().Reset();
    // The fixture's records add up over the loop, so each case starts from empty ones.
    scenes_.clear();
    saves_ = indicators_ = 0;
    saveAccepted_ = c.accepted;
    game_.stateFlags = GameData::kSuspendedRun;
    ASSERT_NO_FATAL_FAILURE(Open());
    game_.vars.SetFlag(eGF::back_to_title, c.backToTitle);
    orrin::test::LogCapture log;
    RunUntilPlay();
    EXPECT_EQ(saves_, c.saves) << c.backToTitle << c.accepted;
    EXPECT_EQ(indicators_, c.indicators) << c.backToTitle << c.accepted;
    EXPECT_EQ(log.count("Dungeon 1 floor 1: the run was not saved"), c.refusals) << log.text();
    EXPECT_EQ(scenes_.size(), c.backToTitle ? 1u : 0u) << "the title follows a refused save too";
    dungeon_.reset();
    DestroyDungeonItemManager();
  }
}

// A slot that does not load sends the scene back to the title once, which
// tells the player; the scene never sits in a failing update.
TEST_F(DungeonVisitTest, ASlotThatCannotBeLoadedSendsTheSceneBackToTheTitleOnce) {
  int requests = 0, loads = 0;
  DungeonSceneHooks hooks;
  // The comma expression counts the call and then returns true, meaning the read was queued;
  // applyLoad counts likewise but returns false, so the slot turns out to be unusable.
  hooks.requestLoad = [&] { return ++requests, true; };
  hooks.applyLoad = [&] { return ++loads, false; };
  CDungeonScene scene(hooks);
  ASSERT_TRUE(scene.initialize(nullptr));
  DungeonRelay::getInstance().flags |= DungeonRelay::kReloadSlot | DungeonRelay::kAbandonRun;
  orrin::test::LogCapture log;
  EXPECT_TRUE(scene.onUpdate(kFrame)) << "the read is queued";
  // Six updates are made in all, yet one request and one load are expected: after the failure the
  // scene idles and still returns true until it is changed.
  for (int frame = 0; frame < 5; ++frame) EXPECT_TRUE(scene.onUpdate(kFrame)) << frame;
  EXPECT_FALSE(scene.IsCreated());
  EXPECT_EQ(requests, 1);
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(log.count("the save slot could not be loaded"), 1) << log.text();
  const uint16_t flags = DungeonRelay::getInstance().flags;
  EXPECT_FALSE(flags & DungeonRelay::kReloadSlot);
  EXPECT_FALSE(flags & DungeonRelay::kAbandonRun) << "no run of the slot is ended";
  EXPECT_TRUE(flags & DungeonRelay::kLeftForTitle);
  EXPECT_TRUE(flags & DungeonRelay::kSlotNotLoaded);
  EXPECT_TRUE(scene.onEnd());
  // The title flags would otherwise stay in the singleton relay after this test.
  DungeonRelay::getInstance().Reset();
}

TEST_F(DungeonVisitTest, NoTrophyIsGivenInsideADungeonThatForbidsThem) {
  CGameManager* game = CGameManager::GetInstance();
  CTrophyManager& trophies = game->getTrophyManager();
  // The game manager reads the current dungeon through these services, so they must point at the
  // game data the cases change.
  GameServices::getInstance().gameData = &game_;
  struct Case {
    uint16_t dungeon;
    size_t queued;
  };
  const Case cases[] = {{0, 0}, {1, 1}};  // Tallow Camp forbids them
  for (const Case& c : cases) {
    game_.currentDungeon = c.dungeon;
    // The game manager asks the visit it made itself.
    CDungeon* visit = game->createDungeon();
    ASSERT_TRUE(visit->Initialize());
    ASSERT_TRUE(visit->Create());
    // Taken anew for each case, so the difference shows only what this one unlock queued: none for
    // dungeon 0, one for dungeon 1.
    const size_t before = trophies.queuedCount();
    game->unlockTrophy(3, 0.0f);
    EXPECT_EQ(trophies.queuedCount() - before, c.queued) << c.dungeon;
    game->destroyDungeon();
  }
  CGameManager::DestroyInstance();
}

TEST_F(DungeonVisitTest, TheTextureBatchBeginsOnceAndEndsOnceOnEveryPath) {
  struct Case {
    const char* path;
    // A plain function pointer, so the lambdas cannot capture anything: the game data is passed in
    // and the relay is reached through its singleton.
    void (*prepare)(GameData&);
  };
  const Case cases[] = {
      {"played", [](GameData&) {}},
      {"teleport", [](GameData&) { DungeonRelay::getInstance().teleportFloorScript = 2; }},
      {"finished visit", [](GameData& game) { game.stateFlags |= GameData::kFloorSetupFlag; }},
      {"floor does not load", [](GameData&) { DungeonRelay::getInstance().pendingFloorScript = 99; }},
      {"back to title", [](GameData& game) { game.vars.SetFlag(eGF::back_to_title, true); }},
  };
  for (const Case& c : cases) {
    DungeonRelay::getInstance().Reset();
    game_.stateFlags = GameData::kSuspendedRun;
    scenes_.clear();
    batchBegins_ = batchEnds_ = 0;
    ASSERT_NO_FATAL_FAILURE(Open());
    // Runs after Open and before the set-up, so each condition is in place when the set-up gets to
    // it.
    c.prepare(game_);
    RunUntilPlay();
    // Further frames, so that a second begin or end after the set-up would show in the counts.
    for (int i = 0; i < 5; ++i) dungeon_->Update(kFrame);
    EXPECT_EQ(batchBegins_, 1) << c.path;
    EXPECT_EQ(batchEnds_, 1) << c.path;
    dungeon_.reset();
    EXPECT_EQ(batchEnds_, 1) << c.path << ": tear-down ends nothing twice";
    DestroyDungeonItemManager();
  }
}

TEST_F(DungeonVisitTest, ATearDownDuringTheSetUpEndsTheTextureBatch) {
  ASSERT_NO_FATAL_FAILURE(Open());
  // Keeps the title playing, which holds the set-up in sub-state 3 with its texture batch still
  // open. Destroying the visit there must close the batch.
  effectPlays_ = true;
  while (dungeon_->GetSubState() < 3 && !dungeon_->HasFailed()) {
    fade_.Finish();
    dungeon_->Update(kFrame);
  }
  EXPECT_EQ(batchBegins_, 1);
  EXPECT_EQ(batchEnds_, 0) << "the title holds the floor";
  dungeon_.reset();
  EXPECT_EQ(batchEnds_, 1);
}

TEST_F(DungeonVisitTest, TheFloorWaitsForItsTexturesForTenSecondsAtMost) {
  struct Case {
    float doneAfter;  // seconds into the wait; negative: never
    float minSeconds, maxSeconds;
    int warnings;
  };
  const Case cases[] = {{1.0f, 0.95f, 1.1f, 0}, {-1.0f, 9.95f, 10.1f, 1}};
  for (const Case& c : cases) {
    batchBegins_ = batchEnds_ = 0;
    // The batch is reported as unfinished from the start, so sub-state 3 lasts until the textures
    // are done or the time limit is reached.
    batchDone_ = false;
    game_.stateFlags = GameData::kSuspendedRun;
    ASSERT_NO_FATAL_FAILURE(Open());
    while (dungeon_->GetSubState() < 3 && !dungeon_->HasFailed()) {
      fade_.Finish();
      dungeon_->Update(kFrame);
    }
    orrin::test::LogCapture log;
    int frames = 0;
    while (dungeon_->GetSubState() == 3 && dungeon_->GetState() == CDungeon::FloorSetupState && frames < 2000) {
      // For a doneAfter of 1.0 this turns true on the first frame at or past one second, and the
      // wait ends without a warning. For -1.0 it stays false, so the limit ends the wait at about
      // ten seconds with one warning.
      batchDone_ = c.doneAfter >= 0.0f && frames * kFrame >= c.doneAfter;
      dungeon_->Update(kFrame);
      ++frames;
    }
    EXPECT_GE(frames * kFrame, c.minSeconds) << c.doneAfter;
    EXPECT_LE(frames * kFrame, c.maxSeconds) << c.doneAfter;
    EXPECT_EQ(batchEnds_, 1) << c.doneAfter;
    EXPECT_EQ(log.count("the floor's textures are still loading"), c.warnings) << log.text();
    dungeon_.reset();
    DestroyDungeonItemManager();
  }
}

// The floor's animation objects over the run folder's sample sets (the glow
// repeats without end, so only the visit's clearing ends it).
class FloorAnimationVisitTest : public DungeonVisitTest {
 protected:
  void SetUp() override {
    DungeonVisitTest::SetUp();
    ScriptManager* scripts = anims_.createScriptManager(FileGroup::Animation, CAnimContainer::kLibrarySubgroup);
    ASSERT_NE(scripts, nullptr);
    // The enumerations go into the animation script state before Load, because the set scripts are
    // run by it and look these names up.
    PublishDrawPriorityEnum(scripts->GetState());
    LuaExportEffectTex(scripts->GetState());
    LuaExportSEType(scripts->GetState());
    LuaExportJingle(scripts->GetState());
    LuaExportVoiceEnums(scripts->GetState());
    ASSERT_TRUE(anims_.Load(FileGroup::Animation, CAnimContainer::kSetSubgroup, CAnimContainer::kScriptSubgroup));
  }
  void TearDown() override {
    // The hook installed by a test captures the fixture and hands out its waiting_ controller, so
    // it is removed before either goes away. FindInstance is used because the turn manager may
    // already be gone.
    if (TurnManager* turns = TurnManager::FindInstance()) turns->GetRules().controllerOf = nullptr;
    DungeonVisitTest::TearDown();
    // Comes after the base tear-down: clearing the visit's animation objects still needs the
    // container.
    anims_.Finalize();
  }
  // The floor script's call, as a floor's "enter_floor" makes it.
  void PlaceGlow(int x, int y) {
    Lua("Dungeon.add_animation_object(eAnim.FloorGlow, " + std::to_string(x) + ", " + std::to_string(y) + ")");
  }
  // Tells whether the visit still lists the glow. Whether it is playing is a separate question for
  // the animation container, and the tests check both so that neither side is forgotten.
  bool GlowListed() { return dungeon_->GetAnimationObjects().Find(kGlow) != nullptr; }

  static constexpr uint32_t kGlow = 12;  // eAnim.FloorGlow
  orrin::test::WaitingController waiting_;
  CAnimContainer& anims_ = CAnimContainer::getInstance();
};

TEST_F(FloorAnimationVisitTest, TheScriptsObjectsAreClearedAtSetUpFloorExitAndShutdown) {
  {
    // Set-up: whatever the visit object held before it is gone.
    CDungeon fresh(MakeVisitScreens());
    // Added before Initialize on purpose: the object is listed and playing, so the checks after
    // Initialize show a real clearing rather than a list that was empty anyway.
    ASSERT_TRUE(fresh.GetAnimationObjects().Add(kGlow, 0, 0));
    ASSERT_TRUE(anims_.IsPlaying(kGlow));
    ASSERT_TRUE(fresh.Initialize());
    EXPECT_EQ(fresh.GetAnimationObjects().Size(), 0u);
    EXPECT_FALSE(anims_.IsPlaying(kGlow));
    fresh.Shutdown();
  }

  ASSERT_NO_FATAL_FAILURE(Open());
  RunUntilPlay();
  ASSERT_EQ(dungeon_->GetState(), CDungeon::FloorPlayState);
  // The player passes his turns, so the turn ends and the outcome is read.
  TurnManager::getInstance()->GetRules().controllerOf = [this](CActor& actor) -> IActorController* {
    return &actor == dungeon_->GetMap()->GetViewer() ? &waiting_ : actor.GetController();
  };
  PlaceGlow(250, 350);
  ASSERT_TRUE(GlowListed());
  EXPECT_FLOAT_EQ(dungeon_->GetAnimationObjects().Find(kGlow)->x, 250.0f);
  EXPECT_FLOAT_EQ(dungeon_->GetAnimationObjects().Find(kGlow)->y, 350.0f);
  dungeon_->Update(kFrame);
  EXPECT_TRUE(GlowListed()) << "a playing object stays from frame to frame";
  EXPECT_TRUE(anims_.IsPlaying(kGlow));

  // Floor exit: the next floor starts without it.
  dungeon_->SetOutcome(eGameFlags::NextFloor);
  for (int frame = 0; frame < 2000 && dungeon_->GetState() == CDungeon::FloorPlayState; ++frame) {
    fade_.Finish();
    dungeon_->Update(kFrame);
  }
  ASSERT_NE(dungeon_->GetState(), CDungeon::FloorPlayState);
  EXPECT_FALSE(GlowListed());
  EXPECT_FALSE(anims_.IsPlaying(kGlow));

  // Shutdown.
  RunUntilPlay();
  ASSERT_EQ(dungeon_->GetState(), CDungeon::FloorPlayState);
  PlaceGlow(450, 150);
  ASSERT_TRUE(GlowListed());
  dungeon_->Shutdown();
  EXPECT_EQ(dungeon_->GetAnimationObjects().Size(), 0u);
  EXPECT_FALSE(anims_.IsPlaying(kGlow));
}

TEST_F(FloorAnimationVisitTest, ScriptValuesOutsideTheTablesAreIgnoredWithOneLineEach) {
  ASSERT_NO_FATAL_FAILURE(Open());
  RunUntilPlay();
  ASSERT_EQ(dungeon_->GetState(), CDungeon::FloorPlayState);
  struct Case {
    const char* call;
    const char* line;
  };
  // The large numbers fit no table index and must be refused before being converted to an integer.
  // They are logged in short form: -2^60 is -1152921504606846976 and appears as -1.15292e+18. In
  // Lua, 0/0 gives NaN, which is no position either.
  const Case cases[] = {
      {"Dungeon.add_animation_object(498, 100, 100)", "add_animation_object: set 498 ignored"},
      {"Dungeon.add_animation_object(-3, 100, 100)", "add_animation_object: set -3 ignored"},
      {"Dungeon.add_animation_object(1e300, 100, 100)", "add_animation_object: set 1e+300 ignored"},
      {"Dungeon.add_animation_object(-2^60, 100, 100)", "add_animation_object: set -1.15292e+18 ignored"},
      {"Dungeon.add_animation_object(eAnim.FloorGlow, 0/0, 100)", "not a map position"},
      {"Dungeon.add_animation_object(eAnim.FloorGlow, 100, 1e300)", "not a map position"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    orrin::test::LogCapture log;
    Lua(c.call);
    // The common prefix is counted first, so a call that logged a second line would fail even if
    // the expected text were there once.
    EXPECT_EQ(log.count("add_animation_object: set"), 1) << log.text();
    EXPECT_EQ(log.count(c.line), 1) << log.text();
    EXPECT_EQ(dungeon_->GetAnimationObjects().Size(), 0u);
  }
  EXPECT_FALSE(anims_.IsPlaying(kGlow));
  // Removing what is not listed does nothing; the play goes on.
  Lua("Dungeon.remove_animation_object(eAnim.FloorGlow)");
  dungeon_->Update(kFrame);
  EXPECT_EQ(dungeon_->GetState(), CDungeon::FloorPlayState);
}

}  // namespace
