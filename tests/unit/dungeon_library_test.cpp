// The "Dungeon" library's run control and floor objects, called from Lua in
// a visit of the sample dungeon 1 (four floors): outcome flags and relay
// requests, where the visit then goes, resume records kept and applied, the
// objects created, found, moved and removed, and the floor's enemy table.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <cstdlib>
#include <string>
#include <vector>

#include "game/actor/actor.h"
#include "game/actor/actorcontroller.h"
#include "game/dictionaries/dungeondescset.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/dungeonrelay.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/turnmanager.h"
#include "game/state/gamedata.h"
#include "support/dungeon_visit.h"
#include "support/log_capture.h"
#include "support/dungeon_library.h"
#include "support/turn_controllers.h"

namespace {

using orrin::test::kFrame;

using DungeonLibraryTest = orrin::test::DungeonLibraryFixture;

// Each value is compared as text. select('#', ...) counts returned values, so those rows pin that
// the two counters give exactly one value and goto_floor gives none, which a plain comparison with
// nil could not tell apart. goto_floor(0) can stand in the table because a floor below one
// requests nothing.
TEST_F(DungeonLibraryTest, TheRunIsReadAsOneValueEach) {
  ASSERT_NO_FATAL_FAILURE(OpenPlaying());
  const std::pair<const char*, std::string> cases[] = {
      {"Dungeon.get_dungeon_id()", "1"},
      {"Dungeon.get_floor_count()", "1"},
      {"Dungeon.get_max_floor_count()", "4"},
      {"select('#', Dungeon.get_floor_count())", "1"},
      {"select('#', Dungeon.get_max_floor_count())", "1"},
      {"select('#', Dungeon.goto_floor(0))", "0"},
  };
  for (const auto& [expr, value] : cases) EXPECT_EQ(Eval(expr), value) << expr;
  // The flag word is assigned whole, so each assignment also drops the previous flag. Both
  // predicates are read under both flags, which shows that neither answers to the other's bit.
  game_.run.runFlags = DungeonRunRecord::kWentBackUp;
  EXPECT_EQ(Eval("Dungeon.is_skindrive()"), "false");
  EXPECT_EQ(Eval("Dungeon.is_backfloor()"), "true");
  game_.run.runFlags = DungeonRunRecord::kEnteredEmptyHanded;
  EXPECT_EQ(Eval("Dungeon.is_skindrive()"), "true");
  EXPECT_EQ(Eval("Dungeon.is_backfloor()"), "false");
}

// A missing argument and a text that is no number behave like 0, so all four calls fall below the
// first floor. Nothing is reset between the calls, so a request left by one would also fail the
// ones after it.
TEST_F(DungeonLibraryTest, GotoFloorBelowOneChangesNothing) {
  ASSERT_NO_FATAL_FAILURE(OpenPlaying());
  for (const char* call : {"Dungeon.goto_floor(0)", "Dungeon.goto_floor(-3)", "Dungeon.goto_floor()",
                           "Dungeon.goto_floor('x')"}) {
    Lua(call);
    EXPECT_EQ(dungeon_->GetOutcome(), 0u) << call;
    // -1 is the relay's value for "no floor requested"; real indices start at 0.
    EXPECT_EQ(DungeonRelay::getInstance().pendingFloorIndex, -1) << call;
  }
}

// Too high a number is accepted when called and raises the flag at once. The floor it leads to
// shows after the current one has ended. Indices count from 0, so 99 on four floors becomes index
// 3.
TEST_F(DungeonLibraryTest, GotoFloorPastTheEndLeadsToTheLastFloor) {
  ASSERT_NO_FATAL_FAILURE(OpenPlaying());
  Lua("Dungeon.goto_floor(99)");
  EXPECT_EQ(dungeon_->GetOutcome(), eGameFlags::NextFloor);
  RunUntilTheFloorEnds();
  EXPECT_EQ(game_.run.floor, 3) << "the last of four floors";
}

TEST_F(DungeonLibraryTest, GotoDungeonTakesOnlyThePresentOptionalArguments) {
  ASSERT_NO_FATAL_FAILURE(OpenPlaying());
  struct Case {
    const char* call;
    int16_t floorIndex;
    int16_t floorScript;
  };
  // Lua counts floors from 1 and the relay from 0: 3 and the text '3' both become index 2. A floor
  // of 0 gives -1, the same as no floor. A script of 0 leaves the 5 in place, and nil for the
  // floor does not stop the 7 behind it from being read. A table or a boolean counts as absent.
  const Case cases[] = {
      {"Dungeon.goto_dungeon(2)", -1, 5},
      {"Dungeon.goto_dungeon(2, 3)", 2, 5},
      {"Dungeon.goto_dungeon(2, '3', 7)", 2, 7},
      {"Dungeon.goto_dungeon(2, 0, 0)", -1, 5},
      {"Dungeon.goto_dungeon(2, nil, 7)", -1, 7},
      {"Dungeon.goto_dungeon(2, {}, true)", -1, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    DungeonRelay::getInstance().pendingFloorIndex = -1;
    // The script starts at 5, which no row passes, so a 5 afterwards means the call left it alone,
    // while 7 means it was written.
    DungeonRelay::getInstance().pendingFloorScript = 5;
    // Every row asks for dungeon 2 and raises the same flag, so both are put back first; otherwise
    // a call that did nothing would pass on what the row before it left.
    dungeon_->ClearOutcome(~0u);
    game_.currentDungeon = 1;
    Lua(c.call);
    EXPECT_EQ(game_.currentDungeon, 2);
    EXPECT_EQ(DungeonRelay::getInstance().pendingFloorIndex, c.floorIndex);
    EXPECT_EQ(DungeonRelay::getInstance().pendingFloorScript, c.floorScript);
    EXPECT_EQ(dungeon_->GetOutcome(), eGameFlags::NextDungeon);
  }
}

// The floor argument 2 would have been stored as index 1. That the relay still holds -1 shows a
// refused dungeon leaves no half-made request behind: no dungeon, no floor and no flag.
TEST_F(DungeonLibraryTest, GotoDungeonOutsideTheRoutesIsIgnoredWithALogLine) {
  ASSERT_NO_FATAL_FAILURE(OpenPlaying());
  // The capture has to exist before the calls, since it counts the lines logged while it lives.
  orrin::test::LogCapture log;
  Lua("Dungeon.goto_dungeon(999, 2)");
  Lua("Dungeon.goto_dungeon(-1)");
  EXPECT_EQ(game_.currentDungeon, 1);
  EXPECT_EQ(dungeon_->GetOutcome(), 0u);
  EXPECT_EQ(DungeonRelay::getInstance().pendingFloorIndex, -1);
  EXPECT_EQ(log.count("goto_dungeon: dungeon 999"), 1);
}

TEST_F(DungeonLibraryTest, TeleportWithoutACellStartsAtTheFloorsCellFacingSouth) {
  ASSERT_NO_FATAL_FAILURE(OpenPlaying());
  // Facing 0 differs from the 4 expected at the end, so the later check cannot pass merely because
  // the player kept the old direction.
  dungeon_->GetMap()->GetViewer()->facing_ = 0;
  Lua("Dungeon.teleport(2, -1, 7)");
  const DungeonRelay& relay = DungeonRelay::getInstance();
  EXPECT_EQ(relay.teleportFloorScript, 2);
  EXPECT_EQ(relay.teleportColumn, -1);
  // The row is kept as given although the column is -1; it is the start of the new floor that
  // treats the pair as no cell. The direction was left out of the call and reads -1.
  EXPECT_EQ(relay.teleportRow, 7);
  EXPECT_EQ(relay.teleportDirection, -1);
  EXPECT_EQ(dungeon_->GetOutcome(), eGameFlags::Teleport);
  // The request takes effect in two stages: the present floor has to run to its end, then the
  // rebuilt one has to reach play. The viewer is fetched again afterwards, since the earlier one
  // belonged to the floor that ended.
  RunUntilTheFloorEnds();
  RunUntilPlay();
  ASSERT_EQ(dungeon_->GetState(), CDungeon::FloorPlayState);
  CActor* player = dungeon_->GetMap()->GetViewer();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->facing_, 4);
  EXPECT_EQ(game_.run.floor, 0) << "a teleport rebuilds the same floor";
}

TEST_F(DungeonLibraryTest, GameFlagsAreRaisedClearedAndTestedByAnyBit) {
  ASSERT_NO_FATAL_FAILURE(OpenPlaying());
  struct Case {
    uint32_t raised;
    const char* test;
    const char* result;
  };
  // The mask 20 is 16 + 4, and NextFloor and NextDungeon each share a bit with it, so one common
  // bit is enough. GameClear is 2 and shares none. The text '2' is read as a number, and a missing
  // mask is 0, which matches nothing.
  const Case cases[] = {
      {eGameFlags::NextFloor, "Dungeon.is_game_flags(20)", "true"},
      {eGameFlags::NextDungeon, "Dungeon.is_game_flags(20)", "true"},
      {eGameFlags::GameClear, "Dungeon.is_game_flags(20)", "false"},
      {0, "Dungeon.is_game_flags(20)", "false"},
      {eGameFlags::GameClear, "Dungeon.is_game_flags('2')", "true"},
      {eGameFlags::GameClear, "Dungeon.is_game_flags()", "false"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.test);
    // All bits are dropped first, so the row's own flag is the one thing the mask can match.
    dungeon_->ClearOutcome(~0u);
    dungeon_->SetOutcome(c.raised);
    EXPECT_EQ(Eval(c.test), c.result);
  }
  dungeon_->ClearOutcome(~0u);
  // 6 raises the bits 2 and 4 together. Clearing 4 leaves 2, which is GameClear, so clearing
  // touches just the named bits.
  Lua("Dungeon.set_game_flags(6); Dungeon.clear_game_flags(4)");
  EXPECT_EQ(dungeon_->GetOutcome(), eGameFlags::GameClear);
  Lua("Dungeon.clear_game_flags(2)");
  EXPECT_EQ(dungeon_->GetOutcome(), 0u);
}

TEST_F(DungeonLibraryTest, RequestsWithoutFlagsAndTheHiddenFloor) {
  ASSERT_NO_FATAL_FAILURE(OpenPlaying());
  // The next dungeon is stored in the relay without an outcome flag, so this call alone does not
  // end the visit.
  Lua("Dungeon.set_next_dungeon_id(3)");
  EXPECT_EQ(DungeonRelay::getInstance().pendingNextDungeon, 3);
  EXPECT_EQ(dungeon_->GetOutcome(), 0u);
  // Lua's truth rules apply here, not those of C++: the number 0 counts as true, and a missing
  // argument counts as false.
  Lua("Dungeon.set_invisible_dungeon(0)");
  EXPECT_TRUE(dungeon_->IsFloorHidden()) << "0 is true";
  Lua("Dungeon.set_invisible_dungeon()");
  EXPECT_FALSE(dungeon_->IsFloorHidden());
}

TEST_F(DungeonLibraryTest, ReturnTitleRaisesSuspendAndLeavesForTheTitle) {
  ASSERT_NO_FATAL_FAILURE(OpenPlaying());
  Lua("Dungeon.return_title()");
  EXPECT_EQ(dungeon_->GetOutcome(), eGameFlags::Suspend);
  RunUntilTheFloorEnds();
  // The whole list is compared, so the title must be the one scene asked for, with no other before
  // or after it.
  EXPECT_EQ(scenes_, std::vector<int32_t>{kTitleSceneId});
}

TEST_F(DungeonLibraryTest, RestoreResumeWithoutARecordChangesNothing) {
  ASSERT_NO_FATAL_FAILURE(OpenPlaying());
  CActor* player = dungeon_->GetMap()->GetViewer();
  ASSERT_NE(player, nullptr);
  // The values are chosen to show a restore that ran by mistake: HP of 2 would be filled up and
  // the level replaced. The record list is checked as well, because restoring must not create an
  // empty record.
  player->level_ = 6;
  player->hp_ = 2;
  game_.SetPower(3);
  Lua("Dungeon.restore_resume()");
  EXPECT_EQ(player->level_, 6);
  EXPECT_EQ(player->hp_, 2);
  EXPECT_EQ(game_.BarrageStock(), 3);
  EXPECT_TRUE(game_.ResumeRecords().empty());
}

// Store and restore are taken through one record: the first store creates it, the second updates
// it, and the live values are then spoiled so that whatever comes back must have come from the
// record.
TEST_F(DungeonLibraryTest, StoreResumeKeepsTheGrowthAndRestoreGivesItBackAtFullStrength) {
  ASSERT_NO_FATAL_FAILURE(OpenPlaying());
  CDungeonMap* map = dungeon_->GetMap();
  CActor* player = map->GetViewer();
  ASSERT_NE(player, nullptr);
  CActor* partner = map->CreateFriend(0);
  ASSERT_NE(partner, nullptr);
  player->level_ = 9;
  player->exp_ = 1234;
  player->baseMaxHp_ = 40;
  player->SetMaxPower(12);
  partner->level_ = 5;
  partner->exp_ = 77;
  game_.run.floor = 2;
  game_.SetPower(2);
  Lua("Dungeon.store_resume()");
  ASSERT_EQ(game_.ResumeRecords().size(), 1u);
  {
    // The reference into the record list ends with this block, before the next store, which may
    // change the list and leave the reference dangling.
    const DungeonResumeRecord& record = game_.ResumeRecords()[0];
    EXPECT_EQ(record.dungeon, 1);
    EXPECT_EQ(record.deepestFloor, 2);
    EXPECT_EQ(record.barrageStock, 2);
    EXPECT_EQ(record.player.level, 9);
    EXPECT_EQ(record.player.experience, 1234);
    EXPECT_EQ(record.player.baseMaxHp, 40);
    EXPECT_EQ(record.player.maxPower, 12);
    ASSERT_EQ(record.partners.size(), 1u);
    EXPECT_EQ(record.partners[0].level, 5);
    // The actor type is stored with the partner's level. The second store below finds one entry
    // again rather than two.
    EXPECT_EQ(record.partners[0].actorType, static_cast<int16_t>(partner->actorType_));
  }
  // A second store updates the partner's entry, keeps the deepest floor.
  partner->level_ = 6;
  // Floor 1 is shallower than the stored 2, so the record keeps 2 as the greater of both. The
  // partner's level is overwritten with 6, and the sizes of 1 show that neither the record nor the
  // partner's entry was appended a second time.
  game_.run.floor = 1;
  Lua("Dungeon.store_resume()");
  ASSERT_EQ(game_.ResumeRecords().size(), 1u);
  EXPECT_EQ(game_.ResumeRecords()[0].deepestFloor, 2);
  ASSERT_EQ(game_.ResumeRecords()[0].partners.size(), 1u);
  EXPECT_EQ(game_.ResumeRecords()[0].partners[0].level, 6);

  // Every live value is set away from the stored one, so a restore that skipped a field would be
  // seen.
  player->level_ = 1;
  player->exp_ = 0;
  player->hp_ = 1;
  partner->level_ = 1;
  game_.SetPower(0);
  Lua("Dungeon.restore_resume()");
  EXPECT_EQ(player->level_, 9);
  EXPECT_EQ(player->exp_, 1234u);
  // HP, power and satiety are not taken from a stored current value: each comes back at its
  // maximum. The maximum power is the recorded 12.
  EXPECT_EQ(player->hp_, player->maxHp_) << "full HP";
  EXPECT_EQ(player->power_, 12);
  EXPECT_EQ(player->satiety_, player->maxSatiety_);
  EXPECT_EQ(partner->level_, 6);
  EXPECT_EQ(partner->hp_, partner->maxHp_);
  // The stored stock of 2 is capped by what the player can hold after the restore, so a player
  // with room for 1 would get 1.
  EXPECT_EQ(game_.BarrageStock(), std::min<int>(2, player->GetMaxBarrage()));
}

TEST_F(DungeonLibraryTest, ActorsAreCountedFoundAndRemoved) {
  ASSERT_NO_FATAL_FAILURE(OpenPlaying());
  const int handle = Number("Dungeon.create_actor(3, 90, 1, 2, 0)");
  CActor* enemy = Actor(handle);
  ASSERT_NE(enemy, nullptr);
  EXPECT_EQ(enemy->category_, eActorCategory::Enemy);
  // The floor may hold enemies of its own, so the expected count is read from the floor after the
  // new one was made instead of being written as 1.
  const int enemies = CountActors(eActorCategory::Enemy);
  ASSERT_GE(enemies, 1);
  const std::string all = std::to_string(enemies);
  // A type that is missing, -1, nil or not a number means every type of the category, so these
  // four calls must agree. Type 90 then narrows the count and type 91 finds nobody.
  EXPECT_EQ(Eval("Dungeon.get_actor_count(3)"), all);
  EXPECT_EQ(Eval("Dungeon.get_actor_count(3, -1)"), all);
  EXPECT_EQ(Eval("Dungeon.get_actor_count(3, nil)"), all);
  EXPECT_EQ(Eval("Dungeon.get_actor_count(3, 'x')"), all);
  EXPECT_GE(Number("Dungeon.get_actor_count(3, 90)"), 1);
  EXPECT_EQ(Eval("Dungeon.get_actor_count(3, 91)"), "0");
  EXPECT_NE(Eval("Dungeon.find_actor(3, 90)"), "nil");

  Lua("Dungeon.remove_all_enemies()");
  EXPECT_EQ(Eval("Dungeon.find_actor(3, 90)"), "nil");
  EXPECT_EQ(Eval("Dungeon.get_actor_count(3)"), "0");
  EXPECT_EQ(Actor(handle), nullptr) << "a released actor is not found by its handle";
  // The player is category 0 and is looked up by its own type. The answer is a handle, compared
  // here as text, so removing the enemies must leave this very actor in place.
  EXPECT_EQ(Eval("Dungeon.find_actor(0, " + std::to_string(dungeon_->GetMap()->GetViewer()->actorType_) + ")"),
            std::to_string(dungeon_->GetMap()->GetViewer()->GetHandle()))
      << "the player stays";
}

TEST_F(DungeonLibraryTest, CreateActorTakesItsCellOnlyWithSevenArguments) {
  ASSERT_NO_FATAL_FAILURE(OpenPlaying());
  CDungeonMap* map = dungeon_->GetMap();
  const Orrin::Primitive::QzPoint at = map->GetViewer()->GetPoints();
  // A free cell beside the player to ask for.
  Orrin::Primitive::QzPoint free;
  // The cell must really be free: an occupied one makes the call answer nil, as the last case of
  // this test shows.
  ASSERT_TRUE(map->FindFreeCellAround(free, map->GetViewer(), 3, at, false));
  const std::string cell = std::to_string(free.x) + ", " + std::to_string(free.y);
  // Seven arguments carry both coordinates, and then the actor stands on exactly that cell.
  const int exact = Number("Dungeon.create_actor(3, 90, 1, 1, 0, " + cell + ")");
  ASSERT_NE(Actor(exact), nullptr);
  EXPECT_EQ(Actor(exact)->GetPoints(), free);
  // With six arguments the sixth is ignored: the cell is the floor's choice,
  // and the player's own cell (taken) does not stop it.
  const int ignored = Number("Dungeon.create_actor(3, 90, 1, 1, 0, " + std::to_string(at.x) + ")");
  ASSERT_NE(Actor(ignored), nullptr);
  // This is the previous call plus the row, which makes the player's cell an exact demand. An
  // occupied cell is refused with nil; the actor is not moved to a neighbouring one.
  EXPECT_EQ(Eval("Dungeon.create_actor(3, 90, 1, 1, 0, " + std::to_string(at.x) + ", " + std::to_string(at.y) + ")"),
            "nil")
      << "the player's cell is taken";
}

// Arguments that would make nonsense (an actor of no kind or type, an item
// of no type, a landform of none, a handle no object can have) are the
// script's error, naming the function, the argument and what it got; nothing
// is made.
TEST_F(DungeonLibraryTest, ObjectsOfNoKindAreRefusedWithAnErrorNamingTheArgument) {
  ASSERT_NO_FATAL_FAILURE(OpenPlaying());
  // Several rows sit one past the range: 164 after 163, 197 after 196. In the first row all the
  // arguments are unusable and the first is the one named. 65538 is 65536 + 2 and would turn into
  // the valid type 2 if cut to 16 bits before the check, so the full number has to be judged. An
  // unknown name in eLandformType reads as nil and is refused like any nil.
  const std::pair<const char*, const char*> cases[] = {
      {"Dungeon.create_actor('x', {}, nil)",
       "#1 to 'create_actor' (actor category: a whole number in 0..4, got string)"},
      {"Dungeon.create_actor(9, 90, 1, 1, 0)", "#1 to 'create_actor' (actor category: a whole number in 0..4, got 9)"},
      {"Dungeon.create_actor(3, 164, 1, 1, 0)", "#2 to 'create_actor' (actor type: a whole number in 0..163, got 164)"},
      {"Dungeon.create_actor(3, -1, 1, 1, 0)", "#2 to 'create_actor' (actor type: a whole number in 0..163, got -1)"},
      {"Dungeon.create_actor(3, 90, {}, 1, 0)", "#3 to 'create_actor' (rank: a number or nil, got table)"},
      {"Dungeon.create_item(nil)", "#1 to 'create_item' (item category: a whole number in 0..14, got nil)"},
      {"Dungeon.create_item(0, 197, 0)", "#2 to 'create_item' (item type: a whole number in 0..196, got 197)"},
      {"Dungeon.create_landform(eLandformType.NoSuchLandform, 0)",
       "#1 to 'create_landform' (landform type: a whole number in 0..30, got nil)"},
      {"Dungeon.create_landform('Fire', 0)",
       "#1 to 'create_landform' (landform type: a whole number in 0..30, got string)"},
      {"Dungeon.create_landform(65538, 0)",
       "#1 to 'create_landform' (landform type: a whole number in 0..30, got 65538)"},
      {"Dungeon.create_landform(1.5, 0)", "#1 to 'create_landform' (landform type: a whole number in 0..30, got 1.5)"},
      {"GameObj.get_points(-5)", "#1 to 'get_points' (handle: a whole number in 0..2147483647, got -5)"},
      {"Actor.add_item(0, 99, 1)", "#2 to 'add_item' (item category: a whole number in 0..14, got 99)"},
  };
  CGameObjManager* objects = CGameObjManager::GetInstance();
  // The counts are taken once before all the rows, so an object made by any refused call shows in
  // the comparison at the end.
  const int actors = objects->GetList(eGameObjType::Actor).count;
  const int landforms = objects->GetList(eGameObjType::Landform).count;
  const int items = objects->GetList(eGameObjType::Item).count;
  for (const auto& [call, why] : cases) {
    // The calling chunk and its line, then Lua's own form of an argument error.
    const std::string error = Eval(call);
    // rfind with position 0 can match only at the start of the text, so this is a test for the
    // prefix.
    EXPECT_EQ(error.rfind("error: [string ", 0), 0u) << error;
    EXPECT_NE(error.find("]:1: bad argument " + std::string(why)), std::string::npos) << error;
  }
  EXPECT_EQ(objects->GetList(eGameObjType::Actor).count, actors);
  EXPECT_EQ(objects->GetList(eGameObjType::Landform).count, landforms) << "no Bog was placed";
  EXPECT_EQ(objects->GetList(eGameObjType::Item).count, items);
}

TEST_F(DungeonLibraryTest, StairsAreCreatedAndFoundByKind) {
  ASSERT_NO_FATAL_FAILURE(OpenPlaying());
  const std::string handle = Eval("Dungeon.create_item(eItemCategory.Stair, 0, eRPFlags.WithoutShop)");
  ASSERT_NE(handle, "nil");
  // A find is checked just for answering something, not for returning the new handle, since the
  // floor may have stairs of its own. Type 99 exists nowhere, so nil there shows that the type is
  // compared as well as the category.
  EXPECT_NE(Eval("Dungeon.find_item(eItemCategory.Stair, 0)"), "nil");
  EXPECT_EQ(Eval("Dungeon.find_item(eItemCategory.Stair, 99)"), "nil");
  EXPECT_EQ(Eval("Dungeon.find_landform(0)"), "nil");
}

TEST_F(DungeonLibraryTest, NpcAndBossListsAnswerOutsideThemAsTheirNeighboursDo) {
  ASSERT_NO_FATAL_FAILURE(OpenPlaying());
  CDungeonMap* map = dungeon_->GetMap();
  // The floor may have filled both lists when it was built, so they are emptied to make the counts
  // and indices below exact.
  map->npcIds_.clear();
  map->bossIds_.clear();
  Lua("Dungeon.add_npcs_handle(41); Dungeon.add_npcs_handle(41); Dungeon.add_boss_handle('17')");
  // Handle 41 was added twice and counts twice, so duplicates are kept. The two lists differ
  // outside their range: the NPC list returns a negative index unchanged (-5 gives -5) and -1 past
  // its end, while the boss list gives nil on both sides.
  const std::pair<const char*, const char*> cases[] = {
      {"Dungeon.get_npcs_count()", "2"},      {"Dungeon.get_npcs_handle(1)", "41"},
      {"Dungeon.get_npcs_handle(-1)", "-1"},  {"Dungeon.get_npcs_handle(-5)", "-5"},
      {"Dungeon.get_npcs_handle(2)", "-1"},   {"Dungeon.get_boss_count()", "1"},
      {"Dungeon.get_boss_handle(0)", "17"},   {"Dungeon.get_boss_handle(1)", "nil"},
      {"Dungeon.get_boss_handle(-1)", "nil"},
  };
  for (const auto& [expr, value] : cases) EXPECT_EQ(Eval(expr), value) << expr;
}

TEST_F(DungeonLibraryTest, EnemyTableEntriesTakeAShareOfTheTotal) {
  ASSERT_NO_FATAL_FAILURE(OpenPlaying());
  DungeonDescSet* desc = dungeon_->GetDescriptions();
  struct Case {
    const char* setup;
    const char* call;
    int32_t weight;
  };
  // The last argument is a percentage of the finished table. With 300 in it, 25 becomes 300 * 25 /
  // (100 - 25) = 100, and 100 of 400 is a quarter. At 100 the divisor would be 0, and the number
  // itself is stored. An empty table has no total to share, so 25 stays 25.
  const Case cases[] = {
      {"Dungeon.add_enemy_list(1, 1, 1, 100); Dungeon.add_enemy_list(2, 1, 1, 200)",
       "Dungeon.add_enemy_list(90, 3, 8, 25)", 100},
      {"Dungeon.add_enemy_list(1, 1, 1, 300)", "Dungeon.add_enemy_list(90, 3, 8, 100)", 100},
      {"", "Dungeon.add_enemy_list(90, 3, 8, 25)", 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    Lua("Dungeon.clear_enemy_list()");
    ASSERT_EQ(desc->GetFloorEnemyCount(), 0);
    Lua(c.setup);
    Lua(c.call);
    // A new entry goes to the end of the table. The index is valid because the call above has just
    // added one.
    const FloorActorEntry& last = desc->GetFloorEnemy(desc->GetFloorEnemyCount() - 1);
    EXPECT_EQ(last.actorType, 90);
    EXPECT_EQ(last.rank, 3);
    EXPECT_EQ(last.level, 8);
    EXPECT_EQ(last.weight, c.weight);
  }
}

TEST_F(DungeonLibraryTest, PutOntoAWallLandsOnTheNearestRingCell) {
  ASSERT_NO_FATAL_FAILURE(OpenPlaying());
  CDungeonMap* map = dungeon_->GetMap();
  const int handle = Number("Dungeon.create_actor(3, 90, 1, 1, 0)");
  CActor* enemy = Actor(handle);
  ASSERT_NE(enemy, nullptr);
  // A wall with an enterable cell beside it.
  Orrin::Primitive::QzPoint wall{-1, -1};
  // The outermost cells are skipped so that x and y plus or minus 1 stay on the grid. The search
  // ends once wall.x is no longer -1, which is why -1 serves as "not found" and is asserted
  // against below.
  for (int y = 1; y + 1 < map->GetHeight() && wall.x < 0; ++y) {
    for (int x = 1; x + 1 < map->GetWidth() && wall.x < 0; ++x) {
      const CCell* cell = map->GetCell(x, y);
      if (!cell || !cell->IsWall()) continue;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          if (map->CanEnter(map->GetCell(x + dx, y + dy), enemy, false)) wall = {x, y};
        }
      }
    }
  }
  ASSERT_GE(wall.x, 0);
  Lua("Dungeon.put_gameobj(" + std::to_string(handle) + ", " + std::to_string(wall.x) + ", " +
      std::to_string(wall.y) + ")");
  // The enemy must be on one of the eight cells around the wall: not on the wall itself and at
  // most one step away on each axis. The cell must name the enemy too, since position and cell
  // entry are kept separately.
  const Orrin::Primitive::QzPoint now = enemy->GetPoints();
  EXPECT_NE(now, wall);
  EXPECT_LE(std::abs(now.x - wall.x), 1);
  EXPECT_LE(std::abs(now.y - wall.y), 1);
  EXPECT_EQ(map->GetCell(now.x, now.y)->GetObj(eGameObjType::Actor), enemy);

  Lua("Dungeon.inactivate_gameobj(" + std::to_string(handle) + ")");
  // (-1, -1) is the position of an object that is off the floor. Its handle still finds it, unlike
  // that of a removed actor, so a script can put it back later.
  EXPECT_EQ(enemy->GetPoints(), (Orrin::Primitive::QzPoint{-1, -1}));
  EXPECT_EQ(Actor(handle), enemy) << "it stays alive";
  // Far off the grid: the floor chooses a room cell.
  Lua("Dungeon.put_gameobj(" + std::to_string(handle) + ", 2147483647, -2147483648)");
  // The enemy comes from (-1, -1), and the numbers asked for are the two ends of a 32-bit integer.
  // A cell that exists at its position therefore shows that it was placed on the grid again.
  EXPECT_NE(map->GetCell(enemy->GetPoints().x, enemy->GetPoints().y), nullptr);
}

}  // namespace
