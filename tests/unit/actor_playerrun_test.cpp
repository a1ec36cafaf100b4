// The player's runs and instant dashes from scripted keys, and the turn's
// hooks: where a run stops, a refused step, the junction test, the dash's
// target and dashing flag, the collection at a turn's start, hunger, its
// warnings, starvation and regeneration.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/action/collectitemaction.h"
#include "game/action/presentationactions.h"
#include "game/actor/actorturnservices.h"
#include "game/condition/conditionset.h"
#include "game/dungeon/dungeontypes.h"
#include "game/dungeon/turnmanager.h"
#include "game/item/orbdata.h"
#include "support/item_database_chunks.h"
#include "support/orb_holder_item.h"
#include "support/player_control.h"

namespace {

using orrin::test::EmptyItemDescChunks;
using orrin::test::LoadedItemDatabase;
using orrin::test::OrbHolderItem;
using orrin::test::PlayerControlTest;
using Point = Orrin::Primitive::QzPoint;
namespace Key = GameKey;

class PlayerRunTest : public PlayerControlTest {
 protected:
  // A 9 x 5 room (x 1..9, y 1..5) with a corridor leaving east at (9, 3);
  // the player at (1, 3) faces east.
  void MakeDashRoom() {
    MakeFloor({"#############", "#.........###", "#.........###", "#............", "#.........###", "#.........###",
               "#############"});
    // MakeFloor lays plain floor, so the corridor cells are converted by hand; AddTestRoom then
    // marks the rectangle as a room. The way out lies on row 3, straight ahead of the player.
    for (int x = 10; x <= 12; ++x) map.GetCell(x, 3)->SetCellType(eCellType::Corridor);
    AddTestRoom(map, 1, 1, 9, 5);
    AddPlayer(1, 3, 2);
  }
  // The run goes on while its steps are queued (a cell move puts the player
  // on its cell as it starts), each turn after the last. The cells reached,
  // ending where the run stopped (at most `turns`).
  std::vector<Point> Run(int turns = 20) {
    std::vector<Point> path;
    for (int turn = 0; turn < turns; ++turn) {
      // Eight frames cover the four a single key needs. A turn that is not used, or is used
      // without a queued step, ends the path without adding a cell.
      if (FramesUntilCommitted(8) < 0) break;
      const std::optional<Point> step = QueuedStep();
      if (!step) break;
      EXPECT_EQ(player->GetPoints().x, step->x);
      EXPECT_EQ(player->GetPoints().y, step->y);
      path.push_back(*step);
      NextTurn();
      // This is asked after the cell is recorded and the turn has gone over, so path.back() is the
      // cell where the run stopped. If no step was taken the path is empty, which callers rule out
      // before using back().
      if (!controller->IsRunning()) break;
    }
    return path;
  }
  // This only presses the keys; the first step comes in the frames that follow. Both keys stay
  // down until the caller lets them go, which matters where another case comes after.
  void StartRun(int moveKey) {
    Hold(Key::DUNGEON_DASH, true);
    Hold(moveKey, true);
  }
};

TEST_F(PlayerRunTest, ABoundStepSpendsTheTurnButARunOrDashEndsKeepingIt) {
  // Bind holds the player on his cell: the cell move refuses every step.
  struct Case {
    const char* name;
    std::vector<int> keys;
    bool runFirst;  // a step of the run is taken before Bind holds him
    bool spends;    // the refused step spends the turn, turning him
  };
  const Case cases[] = {
      {"a single step", {Key::DUNGEON_MOVE_RIGHT}, false, true},
      {"a run under way", {Key::DUNGEON_DASH, Key::DUNGEON_MOVE_RIGHT}, true, false},
      {"a run's first step", {Key::DUNGEON_DASH, Key::DUNGEON_MOVE_RIGHT}, false, false},
      {"an instant dash", {Key::DUNGEON_INSTANT_DASH, Key::DUNGEON_MOVE_RIGHT}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeFloor({"#########", "#.......#", "#########"});
    for (int x = 1; x <= 7; ++x) map.GetCell(x, 1)->SetCellType(eCellType::Corridor);
    // He starts facing 6, west, away from the step to the east, so that a turn to 2 can be seen.
    AddPlayer(1, 1, 6);
    for (int k : c.keys) Hold(k, true);
    int x = 1;
    if (c.runFirst) {
      // The run has to be under way before Bind is added. Its first step takes the player to (2,
      // 1), where he must still stand at the end of the case.
      ASSERT_GT(FramesUntilCommitted(), 0);
      ASSERT_TRUE(controller->IsRunning());
      x = 2;
      NextTurn();
    }
    player->conditions_.Add(static_cast<int>(eConditionType::Bind), 5, false);
    if (c.spends) {
      EXPECT_GT(FramesUntilCommitted(), 0) << "the turn is spent";
      EXPECT_EQ(player->facing_, 2) << "he turned the way of the step";
    } else {
      EXPECT_EQ(FramesUntilCommitted(), -1) << "the turn is kept";
      EXPECT_EQ(controller->GetState(), ePlayerInputState::Ordinary);
    }
    EXPECT_FALSE(controller->IsRunning());
    EXPECT_FALSE(controller->IsDashing());
    EXPECT_FALSE(player->dashing_);
    EXPECT_EQ(player->GetPoints().x, x);
    // No move is queued in any case, not even where the turn is spent: there the refused step
    // shows only in the committed frame and the new facing.
    EXPECT_EQ(CActionManager::GetInstance()->GetQueueSize(), 0u);
    for (int k : c.keys) Hold(k, false);
    InputFrame();
    CActionManager::GetInstance()->Clear();
    // The run is stopped while its player still exists, since stopping also clears his dashing
    // flag. Only then are the objects released, as the next case lays a new floor and adds a new
    // player.
    controller->StopRunning();
    controller->OnFloorChange();
    objects->ReleaseAll(false);
    objects->DestroyReleased(nullptr);
  }
}

TEST_F(PlayerRunTest, JunctionsAreForksButNotTheFourStraightWalls) {
  struct Case {
    // The number of open neighbours does not decide alone: 31 (bits 0 to 4) and 0x57 (bits 0, 1,
    // 2, 4 and 6) both open five. The first is an unbroken row along a wall and no junction, the
    // second a crossing with one corner open.
    uint32_t mask;
    bool junction;
  };
  // Bit n: the neighbour in direction n is walkable.
  const Case cases[] = {
      {0x55, true},   // a crossing: four ways, no diagonal
      {0x15, true},   // a T: north, east, south
      {31, false},    // beside a straight wall to the west
      {124, false},   // ... to the north
      {199, false},   // ... to the east
      {241, false},   // ... to the south
      {0x11, false},  // a straight corridor
      {0xFF, false},  // the middle of a room
      {0x57, true},   // four ways with one diagonal
      {0x05, false},  // a bend
  };
  for (const Case& c : cases) {
    // The walls are laid anew for each mask, so that neighbours opened by the case before are
    // closed again.
    MakeFloor({"###", "#.#", "###"});
    CCell* centre = map.GetCell(1, 1);
    for (int d = 0; d < DirectionCount; ++d) {
      if (c.mask & (1u << d)) centre->GetNeighbour(d)->SetCellType(eCellType::Corridor);
    }
    EXPECT_EQ(CPlayerController::IsJunction(*centre), c.junction) << "mask " << c.mask;
  }
}

TEST_F(PlayerRunTest, ARunAlongACorridorStopsWhereItShould) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    Point start;
    int moveKey;
    int direction;
    // At the fork, (4, 1) has ways west, east and, through (4, 2), south. The corridor goes on to
    // x = 5, so the stop at 4 is not merely its end. In the case that leaves a room, the run
    // passes from the room into the corridor and stops at (6, 1), where the corridor ends.
    Point stop;
  };
  // '.' corridor cells are turned into corridors below; 'R' marks room cells.
  const Case cases[] = {
      {"at a fork", {"#######", "#.....#", "####.##", "#######"}, {1, 1}, Key::DUNGEON_MOVE_RIGHT, 2, {4, 1}},
      {"at an entrance", {"#######", "#...E.#", "#######"}, {1, 1}, Key::DUNGEON_MOVE_RIGHT, 2, {4, 1}},
      {"entering a room", {"########", "#...RRR#", "####RRR#", "########"}, {1, 1}, Key::DUNGEON_MOVE_RIGHT, 2, {4, 1}},
      {"not when leaving a room", {"########", "#RR....#", "#RR#####", "########"}, {2, 1}, Key::DUNGEON_MOVE_RIGHT,
       2, {6, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> rows = c.rows;
    for (std::string& row : rows) {
      // MakeFloor gets the room cells as '.', while c.rows keeps the letters for the pass below.
      // Other characters go through unchanged, and an 'E' cell also keeps the type MakeFloor gave
      // it, as that pass converts only '.' cells.
      for (char& ch : row) ch = ch == 'R' ? '.' : ch;
    }
    MakeFloor(rows);
    int room = -1;
    for (int y = 0; y < static_cast<int>(c.rows.size()); ++y) {
      for (int x = 0; x < static_cast<int>(c.rows[0].size()); ++x) {
        CCell* cell = map.GetCell(x, y);
        if (c.rows[y][x] == '.') cell->SetCellType(eCellType::Corridor);
        if (c.rows[y][x] != 'R') continue;
        // The first 'R' cell makes the room, with a rectangle of that one cell. Each 'R' cell, the
        // first included, is then tied to the room by its index.
        if (room < 0) room = AddTestRoom(map, x, y, x, y);
        cell->SetRoomIndex(room);
      }
    }
    AddPlayer(c.start.x, c.start.y, c.direction);
    StartRun(c.moveKey);
    const std::vector<Point> path = Run();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.back().x, c.stop.x);
    EXPECT_EQ(path.back().y, c.stop.y);
    EXPECT_FALSE(controller->IsRunning());
    Hold(Key::DUNGEON_DASH, false);
    Hold(c.moveKey, false);
    InputFrame();
    CActionManager::GetInstance()->Clear();
    objects->ReleaseAll(false);
    objects->DestroyReleased(nullptr);
  }
}

TEST_F(PlayerRunTest, ARunStopsOneCellBeforeAnItemInSight) {
  MakeFloor({"#########", "#.......#", "#########"});
  for (int x = 1; x <= 7; ++x) map.GetCell(x, 1)->SetCellType(eCellType::Corridor);
  // The corridor goes on to x = 7, so the stop at 5 comes from the item at 6: the player halts
  // next to it, not on it.
  AddItem(eItemCategory::Food, 6, 1);
  AddPlayer(1, 1, 2);
  StartRun(Key::DUNGEON_MOVE_RIGHT);
  const std::vector<Point> path = Run();
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(path.back().x, 5);
}

TEST_F(PlayerRunTest, ARunNeverStepsBesideAPartnerAhead) {
  MakeFloor({"#########", "#.......#", "#.......#", "#########"});
  AddPlayer(1, 1, 2);
  // Seen from (3, 1) the partner is diagonally south-east. One more step, to (4, 1), would bring
  // the player straight north of him.
  AddActor(eActorCategory::Friend, 4, 2);
  StartRun(Key::DUNGEON_MOVE_RIGHT);
  const std::vector<Point> path = Run();
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(path.back().x, 3) << "the partner stands diagonally ahead of the third cell";
}

TEST_F(PlayerRunTest, FloorMessagesReachThePlayersControllerThroughTheQueue) {
  MakeFloor({"#########", "#.......#", "#########"});
  AddPlayer(1, 1, 2);
  StartRun(Key::DUNGEON_MOVE_RIGHT);
  EXPECT_GT(FramesUntilCommitted(), 0);
  EXPECT_TRUE(controller->IsRunning());
  EXPECT_EQ(controller->GetInputState(), 1);
  // The first step of the run may still be queued and would come before the caution posted below,
  // which is looked for as entry 0.
  CActionManager::GetInstance()->Clear();
  DelayedMessageQueue& messages = TurnManager::getInstance()->GetMessages();

  // Being struck (or any stop of the floor rules) ends the run at once.
  messages.Post(eFloorMessage::Stop, player->GetHandle());
  // No frame runs between the post and this check, so the controller has handled the message
  // within the call itself.
  EXPECT_FALSE(controller->IsRunning());
  EXPECT_EQ(controller->GetRunDirection(), -1);

  // A turn-limit warning queues the caution of its level.
  messages.Post(eFloorMessage::TurnLimit, player->GetHandle(), 0, 2);
  ASSERT_EQ(QueuedType(), eActionType::Caution);
  EXPECT_EQ(dynamic_cast<const CCautionAction&>(*CActionManager::GetInstance()->GetQueued(0)).GetLevel(), 2);

  EXPECT_FALSE(controller->HandleMessage({7, 0, 0})) << "other kinds are not handled";
}

TEST_F(PlayerRunTest, AnInstantDashInACorridorFollowsItsBendsAndStopsAtAFork) {
  // From (1, 1) east: the corridor bends south at (4, 1) and ends in a
  // T at (4, 4), where the ways part east and west.
  MakeFloor({"#######", "#....##", "####.##", "####.##", "###...#", "#######"});
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 7; ++x) {
      if (map.GetCell(x, y)->GetCellType() == eCellType::Floor) map.GetCell(x, y)->SetCellType(eCellType::Corridor);
    }
  }
  AddPlayer(1, 1, 2);
  Hold(Key::DUNGEON_INSTANT_DASH, true);
  Hold(Key::DUNGEON_MOVE_RIGHT, true);
  EXPECT_GT(FramesUntilCommitted(), 0);
  // The keys are let go after the first step, and the dash carries on by itself, one frame to a
  // turn.
  Hold(Key::DUNGEON_INSTANT_DASH, false);
  Hold(Key::DUNGEON_MOVE_RIGHT, false);
  // The first step is already taken, so the path begins at (2, 1), not at the start. (3, 1), (4,
  // 1), (4, 2), (4, 3) and (4, 4) follow, which makes six cells. The limit of 12 turns below ends
  // the loop even if the dash does not.
  std::vector<Point> path{player->GetPoints()};
  for (int turn = 0; turn < 12 && controller->IsDashing(); ++turn) {
    NextTurn();
    if (!Frame()) break;
    path.push_back(player->GetPoints());
  }
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(path.back().x, 4);
  EXPECT_EQ(path.back().y, 4) << "the dash stops at the fork";
  EXPECT_EQ(path.size(), 6u) << "every corridor cell after the start once";
  EXPECT_FALSE(controller->IsDashing());
  EXPECT_FALSE(player->dashing_);
}

TEST_F(PlayerRunTest, AnInstantDashPrefersAnItemAheadToAnExitAtTheSameDistanceAndFlagsTheDash) {
  // A 9 x 5 room (x 1..9, y 1..5) with an exit east at (9, 3) and an item in
  // its north-east corner, both 8 cells ahead of the player at (1, 3) going
  // east: exits count double, so the dash heads north-east for the item.
  MakeDashRoom();
  struct Case {
    bool item;
    int stepY;
  };
  // The order matters: the item stays on the floor once it is added, so the case without it has to
  // come first.
  for (const Case c : {Case{false, 3}, Case{true, 2}}) {
    SCOPED_TRACE(c.item ? "with the item" : "the exit alone");
    if (c.item) AddItem(eItemCategory::Food, 9, 1);
    map.SetGameObjCell(1, 3, player);
    Hold(Key::DUNGEON_INSTANT_DASH, true);
    Hold(Key::DUNGEON_MOVE_RIGHT, true);
    EXPECT_GT(FramesUntilCommitted(), 0);
    EXPECT_TRUE(controller->IsDashing());
    EXPECT_TRUE(player->dashing_);
    ASSERT_TRUE(QueuedStep().has_value());
    EXPECT_EQ(QueuedStep()->x, 2);
    // Both ways lead to x = 2, so y alone tells the target: 3 is straight on to the exit, 2 the
    // diagonal toward the item.
    EXPECT_EQ(QueuedStep()->y, c.stepY);
    controller->StopRunning();
    EXPECT_FALSE(player->dashing_) << "the flag lasts exactly as long as the dash";
    Hold(Key::DUNGEON_INSTANT_DASH, false);
    Hold(Key::DUNGEON_MOVE_RIGHT, false);
    InputFrame();
    NextTurn();
  }
}

// The dash's way toward its target (the exit east, 8 cells ahead): the
// target's own direction, else the neighbour counter-clockwise of it, else
// the one clockwise; a cell the player cannot enter (water) turns it aside.
TEST_F(PlayerRunTest, AnInstantDashTurnsAsideCounterClockwiseFirstWhenItsWayIsBarred) {
  MakeDashRoom();
  struct Case {
    const char* name;
    std::vector<Point> water;
    int stepY;
  };
  const Case cases[] = {
      {"the way east open", {}, 3},
      {"east barred: north-east", {{2, 3}}, 2},
      {"east and north-east barred: south-east", {{2, 3}, {2, 2}}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const Point& p : c.water) map.GetCell(p.x, p.y)->SetCellType(eCellType::Water);
    map.SetGameObjCell(1, 3, player);
    Hold(Key::DUNGEON_INSTANT_DASH, true);
    Hold(Key::DUNGEON_MOVE_RIGHT, true);
    EXPECT_GT(FramesUntilCommitted(), 0);
    EXPECT_TRUE(controller->IsDashing());
    ASSERT_TRUE(QueuedStep().has_value());
    EXPECT_EQ(QueuedStep()->x, 2);
    EXPECT_EQ(QueuedStep()->y, c.stepY);
    controller->StopRunning();
    Hold(Key::DUNGEON_INSTANT_DASH, false);
    Hold(Key::DUNGEON_MOVE_RIGHT, false);
    InputFrame();
    NextTurn();
    // The room is built once for all cases, so the water is turned back into floor; otherwise a
    // barred cell would carry over into the next case.
    for (const Point& p : c.water) map.GetCell(p.x, p.y)->SetCellType(eCellType::Floor);
  }
}

class PlayerCollectTest : public PlayerControlTest {
 protected:
  void SetUp() override {
    PlayerControlTest::SetUp();
    MakeFloor({".....", ".....", ".....", ".....", "....."});
    AddPlayer(2, 2);
  }
  void TearDown() override {
    // The hooks live in a shared instance, and the recording one captures this fixture. They are
    // put back to their defaults here, or a later test could call into a fixture that no longer
    // exists.
    ActorTurnServices::getInstance() = ActorTurnServices{};
    PlayerControlTest::TearDown();
  }
  // The game's collection: an action beside the queue (the item flies when seen).
  static void CollectAsTheGameDoes() {
    ActorTurnServices::getInstance().queueCollect = [](CActor& actor, CItem& item, const Point& cell) {
      auto collect = std::make_unique<CCollectItemAction>(&actor, item.GetImpl(), cell);
      CActionManager::GetInstance()->AddConcurrentAction(std::move(collect));
    };
  }
  struct Collected {
    const CItem* item;
    Point cell;
  };
  // This hook only notes the calls and queues no action, so a test can compare the items, their
  // cells and their order.
  void RecordCollections() {
    ActorTurnServices::getInstance().queueCollect = [this](CActor& actor, CItem& item, const Point& cell) {
      EXPECT_EQ(&actor, player);
      collected.push_back({&item, cell});
    };
  }
  std::vector<Collected> collected;
};

TEST_F(PlayerCollectTest, AtATurnsStartAStandingPlayerCollectsMaterialsAndPowerOnAndAroundHisCell) {
  RecordCollections();
  const CItem* under = AddItem(eItemCategory::Power, 2, 2);
  const CItem* beside = AddItem(eItemCategory::Material, 3, 3);
  AddItem(eItemCategory::Food, 1, 2);      // carried in the bag: picked up by stepping on it only
  AddItem(eItemCategory::Material, 4, 2);  // two cells away
  // The item under the player comes first, then the one at (3, 3), so diagonal neighbours count
  // too. The food beside him and the material two cells off must not reach the hook, and the size
  // is asserted first because the entries are then read by index.
  controller->OnPhaseStart(player->GetBehaviour());
  ASSERT_EQ(collected.size(), 2u);
  EXPECT_EQ(collected[0].item, under);
  EXPECT_EQ(collected[0].cell.x, 2);
  EXPECT_EQ(collected[0].cell.y, 2);
  EXPECT_EQ(collected[1].item, beside);
  EXPECT_EQ(collected[1].cell.x, 3);
  EXPECT_EQ(collected[1].cell.y, 3);
}

TEST_F(PlayerCollectTest, AnItemWhoseCollectionIsUnderWayIsNotQueuedAgain) {
  CollectAsTheGameDoes();
  CItem* beside = AddItem(eItemCategory::Material, 3, 2);
  CActionManager* actions = CActionManager::GetInstance();
  // Arriving is the first pass over the items around the player, the turn's start the second, and
  // both meet the same item. The real collect action is used here because the test depends on the
  // Flying flag being set in between.
  player->OnMoved();
  ASSERT_EQ(actions->GetPendingConcurrentCount(), 1u) << "collected on arrival";
  ASSERT_NE(beside->objFlags_ & GameObjFlags::Flying, 0u) << "the item is seen and flies to the player";
  controller->OnPhaseStart(player->GetBehaviour());
  EXPECT_EQ(actions->GetPendingConcurrentCount(), 1u) << "the flying item is not queued a second time";
}

class PlayerUpkeepTest : public PlayerControlTest {
 protected:
  void SetUp() override {
    PlayerControlTest::SetUp();
    MakeFloor({"...", "...", "..."});
    AddPlayer(1, 1);
    player->maxSatiety_ = 100;
    player->SetSatiety(100);
  }
  // The upkeep is called directly, without keys, frames or actions, so the numbers in the tests
  // are exact counts of upkeep calls.
  void Turns(int n) {
    for (int i = 0; i < n; ++i) controller->RunTurnUpkeep();
  }
  std::vector<std::string> LogLines() const {
    std::vector<std::string> lines;
    for (const auto& line : MessageLog::getInstance().GetLines()) lines.push_back(line.text);
    return lines;
  }
};

TEST_F(PlayerUpkeepTest, SatietyFallsOnePointEveryTenTurns) {
  // The first point goes in the tenth call, not at the start of the ten. In all 110 calls are
  // made, which cost eleven points and leave 89.
  Turns(9);
  EXPECT_EQ(player->satiety_, 100);
  Turns(1);
  EXPECT_EQ(player->satiety_, 99);
  Turns(100);
  EXPECT_EQ(player->satiety_, 89);
}

TEST_F(PlayerUpkeepTest, HungerOrbsWornScaleHowFastSatietyFalls) {
  LoadedItemDatabase database;
  std::vector<std::string> chunks = EmptyItemDescChunks();
  chunks[8] += "for i = 1, 137 do Desc[i] = { flags = eOrbFlags.WEAPON } end\n";
  ASSERT_TRUE(database.load(chunks));
  struct Case {
    const char* name;
    uint32_t smallEater;  // the orbs' rates in percent; 0: not worn
    uint32_t bigEater;
    // Ten turns a point is the plain pace, and the rates multiply: 50 percent stretches it to 20,
    // 200 percent shortens it to 5, and both together, 0.5 x 2 = 1, give 10 again.
    int turnsPerPoint;
  };
  const Case cases[] = {
      {"SmallEater 50: a point every twenty turns", 50, 0, 20},
      {"BigEater 200: every five", 0, 200, 5},
      {"both: halved, then doubled", 50, 200, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OrbHolderItem weapon;
    ASSERT_TRUE(weapon.Init(static_cast<int>(eItemCategory::Weapon), 0));
    const std::pair<eOrbType, uint32_t> orbs[] = {{eOrbType::SmallEater, c.smallEater},
                                                  {eOrbType::BigEater, c.bigEater}};
    for (const auto& [type, rate] : orbs) {
      if (rate == 0) continue;
      std::unique_ptr<OrbData> orb = CreateOrbData(OrbId(type));
      // The rate is set through this pointer while the orb is still held here; AppendOrb then
      // takes the orb over.
      auto* rated = dynamic_cast<RateOrb*>(orb.get());
      ASSERT_NE(rated, nullptr);
      rated->rate = rate;
      weapon.AppendOrb(std::move(orb));
    }
    player->equipment_[static_cast<size_t>(eEquipSlot::Weapon)] = &weapon;
    player->SetSatiety(100);
    controller->OnFloorChange();
    Turns(c.turnsPerPoint - 1);
    EXPECT_EQ(player->satiety_, 100);
    Turns(1);
    EXPECT_EQ(player->satiety_, 99);
    Turns(10 * c.turnsPerPoint);
    EXPECT_EQ(player->satiety_, 89);
    // The weapon is local to this pass of the loop and the slot holds only its address, so the
    // slots are emptied before the weapon is destroyed.
    player->equipment_ = {};
  }
}

TEST_F(PlayerUpkeepTest, WarningsComeOnceAt20And10AndAt0ThenStarvationCostsHp) {
  player->SetSatiety(21);
  player->SetHungerWarning(0, 0);
  std::vector<int> warningsAt;
  size_t lines = LogLines().size();
  // From 21, at ten turns a point, satiety reaches 0 after 210 turns, so 230 leaves some to spare.
  // The loop ends on the very turn that reaches 0, which keeps the starving turns apart for the
  // count below.
  for (int turn = 1; turn <= 230; ++turn) {
    controller->RunTurnUpkeep();
    // A growing log counts as a warning and is noted with the satiety of that turn, so a warning
    // given twice would show as an extra value.
    if (LogLines().size() != lines) {
      warningsAt.push_back(player->satiety_);
      lines = LogLines().size();
    }
    if (player->satiety_ == 0) break;
  }
  EXPECT_EQ(warningsAt, (std::vector<int>{20, 10, 0}));
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 4), 3);
  const int hp = player->hp_;
  Turns(5);
  EXPECT_EQ(player->hp_, hp - 5) << "one HP a starving turn";
  EXPECT_EQ(LogLines().size(), lines + 3) << "the starvation lines come on the first three starving turns only";
  EXPECT_EQ(player->GetHungerWarning().second, 6);
}

TEST_F(PlayerUpkeepTest, StarvingToDeathRegistersTheDeathUnlessThePlayerIsSustained) {
  player->SetSatiety(0);
  player->hp_ = 1;
  Turns(1);
  ASSERT_EQ(deaths.size(), 1u);
  EXPECT_EQ(deaths[0].attackType, 14);
  EXPECT_EQ(deaths[0].skillId, -1);
  deaths.clear();
  // Satiety is still 0, so the first of these turns would otherwise kill him. Sustained prevents
  // the loss of HP itself, not just the death: he keeps his 1 HP.
  player->stateFlags_ |= ActorState::Sustained;
  player->hp_ = 1;
  Turns(3);
  EXPECT_TRUE(deaths.empty());
  EXPECT_EQ(player->hp_, 1);
}

TEST_F(PlayerUpkeepTest, RegenerationByConditionAndTheBaseCap) {
  LoadedItemDatabase database;
  std::vector<std::string> chunks = EmptyItemDescChunks();
  chunks[8] += "for i = 1, 137 do Desc[i] = { flags = eOrbFlags.WEAPON } end\n";
  ASSERT_TRUE(database.load(chunks));
  struct Case {
    const char* name;
    std::vector<eConditionType> conditions;
    bool aging;  // the weapon carries an Aging orb
    int maxHp;
    float factor;
    // The base is max HP times the factor, 100 x 0.01 = 1, and at most 1.8. Good doubles it; Bad
    // and Aging each halve it, but together they stop at 0.5, so four turns give 2 where a quarter
    // would give 1. Fractions carry over: four turns at 1.8 make 7.2 and so 7, where cutting each
    // turn down to 1 would give 4.
    int gained;  // over four turns
  };
  const Case cases[] = {
      {"max HP 100 at 0.01: 1 HP a turn", {}, false, 100, 0.01f, 4},
      {"Good: 2", {eConditionType::Good}, false, 100, 0.01f, 8},
      {"Bad: every other turn", {eConditionType::Bad}, false, 100, 0.01f, 2},
      {"Aging: every other turn", {}, true, 100, 0.01f, 2},
      {"Bad and Aging: never below every other turn", {eConditionType::Bad}, true, 100, 0.01f, 2},
      {"Good and Aging: 1", {eConditionType::Good}, true, 100, 0.01f, 4},
      {"the base is at most 1.8", {}, false, 1000, 0.01f, 7},
      {"Poisoning: none", {eConditionType::Poisoning}, false, 100, 0.01f, 0},
      {"Debility: none", {eConditionType::Debility}, false, 100, 0.01f, 0},
  };
  float factor = 0.0f;
  PlayerControlServices::getInstance().regenerationFactor = [&factor] { return factor; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OrbHolderItem weapon;
    ASSERT_TRUE(weapon.Init(static_cast<int>(eItemCategory::Weapon), 0));
    if (c.aging) weapon.AppendOrb(CreateOrbData(OrbId(eOrbType::Aging)));
    player->equipment_[static_cast<size_t>(eEquipSlot::Weapon)] = &weapon;
    player->conditions_.RemoveAll();
    for (eConditionType type : c.conditions) player->conditions_.Add(static_cast<int>(type), 50, false);
    factor = c.factor;
    player->maxHp_ = c.maxHp;
    // Starting at 50 leaves room for the largest gain, 8, below the smallest maximum of 100, so
    // full HP cannot cut a result short.
    player->hp_ = 50;
    controller->OnFloorChange();
    Turns(4);
    EXPECT_EQ(player->hp_, 50 + c.gained);
    player->equipment_ = {};
  }
}

TEST_F(PlayerUpkeepTest, NothingHappensOnAStrongholdFloor) {
  // A factor is set so that unchanged HP come from the floor type and not from missing
  // regeneration. On an ordinary floor the thirty turns would also cost three points of satiety.
  PlayerControlServices::getInstance().regenerationFactor = [] { return 0.01f; };
  map.floorType_ = eFloorType::Stronghold;
  player->hp_ = 50;
  Turns(30);
  EXPECT_EQ(player->satiety_, 100);
  EXPECT_EQ(player->hp_, 50);
}

}  // namespace
