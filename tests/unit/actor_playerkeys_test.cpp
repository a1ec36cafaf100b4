// The player's keys from scripted keyboard keys: the direction of the move
// keys (diagonals at once, single keys from their fourth frame, the order of
// opposite keys), the oblique mode, the held attack key, landforms used with
// it, talking once per press, swapping, barrage refusals, the confused player
// and the time limit.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "game/action/attackaction.h"
#include "game/actor/actorservices.h"
#include "game/actor/playerkeys.h"
#include "game/dungeon/landform.h"
#include "game/state/gamedata.h"
#include "support/player_control.h"

namespace {

using orrin::test::PlayerControlTest;
using Point = Orrin::Primitive::QzPoint;
namespace Key = GameKey;

// The player stands at (3, 2), the centre of an open 7 by 5 floor, so all eight neighbours are
// free and an expected cell reads as an offset. y grows southward: north is (3, 1), south-west (2,
// 3).
class PlayerKeysTest : public PlayerControlTest {
 protected:
  void SetUp() override {
    PlayerControlTest::SetUp();
    MakeFloor({".......", ".......", ".......", ".......", "......."});
    AddPlayer(3, 2);
  }
};

TEST_F(PlayerKeysTest, DiagonalsStepAtOnceAndASingleKeyFromItsFourthFrame) {
  struct Case {
    const char* name;
    std::vector<int> held;
    int committedAt;
    Point to;
  };
  const Case cases[] = {
      {"up and right: north-east at once", {Key::DUNGEON_MOVE_UP, Key::DUNGEON_MOVE_RIGHT}, 1, {4, 1}},
      {"down and left: south-west at once", {Key::DUNGEON_MOVE_DOWN, Key::DUNGEON_MOVE_LEFT}, 1, {2, 3}},
      {"up alone: north from its fourth frame", {Key::DUNGEON_MOVE_UP}, 4, {3, 1}},
      {"right alone: east from its fourth frame", {Key::DUNGEON_MOVE_RIGHT}, 4, {4, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one floor, and the step of the case before has carried the player off, so he
    // is put back for the expected cells to hold.
    map.SetGameObjCell(3, 2, player);
    for (int k : c.held) Hold(k, true);
    EXPECT_EQ(FramesUntilCommitted(), c.committedAt);
    ASSERT_TRUE(QueuedStep().has_value());
    EXPECT_EQ(QueuedStep()->x, c.to.x);
    EXPECT_EQ(QueuedStep()->y, c.to.y);
    for (int k : c.held) Hold(k, false);
    Frame();
    NextTurn();
  }
}

TEST_F(PlayerKeysTest, OfTwoOppositeKeysTheFirstOfUpDownLeftRightWins) {
  struct Case {
    const char* name;
    int first;   // held from frame 1
    int second;  // held from frame 6
    // Directions count clockwise from north: 0 north, 2 east, 4 south, 6 west, with the diagonals
    // on the odd numbers. -1 is none.
    std::vector<int> loose;  // the direction of frames 1..10
  };
  const Case cases[] = {
      {"left pressed while right is held: west from left's fourth frame", Key::DUNGEON_MOVE_RIGHT,
       Key::DUNGEON_MOVE_LEFT, {-1, -1, -1, 2, 2, 2, 2, 2, 6, 6}},
      {"right pressed while left is held: still west", Key::DUNGEON_MOVE_LEFT, Key::DUNGEON_MOVE_RIGHT,
       {-1, -1, -1, 6, 6, 6, 6, 6, 6, 6}},
      {"up pressed while down is held: north from up's fourth frame", Key::DUNGEON_MOVE_DOWN, Key::DUNGEON_MOVE_UP,
       {-1, -1, -1, 4, 4, 4, 4, 4, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int> loose;
    Hold(c.first, true);
    for (int frame = 1; frame <= 10; ++frame) {
      // The key goes down before the frame is read, so frame 6 is the second key's first and frame
      // 9 its fourth. With right held and left added, frames 4 to 8 give 2 (east), then 9 and 10
      // give 6 (west). When left came first, right reaching its fourth frame changes nothing.
      if (frame == 6) Hold(c.second, true);
      InputFrame();
      loose.push_back(PlayerKeys::Direction(false));
    }
    EXPECT_EQ(loose, c.loose);
    Hold(c.first, false);
    Hold(c.second, false);
    InputFrame();
  }
}

TEST_F(PlayerKeysTest, DirectionOfKeyBitsAndTheExactFourthFrameOfTheDirectionMode) {
  // The bits are 1 up, 2 down, 4 left and 8 right, so 9 = 1 + 8 is north-east, direction 1. No
  // bits at all, or a pair of opposites among them (3, 12, 15), give -1; the preference between
  // opposite keys shows in Direction, not here.
  const int bits[] = {1, 9, 8, 10, 2, 6, 4, 5, 0, 3, 12, 15};
  const int directions[] = {0, 1, 2, 3, 4, 5, 6, 7, -1, -1, -1, -1};
  for (size_t i = 0; i < std::size(bits); ++i) EXPECT_EQ(PlayerKeys::DirectionOfBits(bits[i]), directions[i]) << bits[i];
  Hold(Key::DUNGEON_MOVE_DOWN, true);
  std::vector<int> exact;
  for (int frame = 1; frame <= 6; ++frame) {
    InputFrame();
    // With true, Direction answers only in the key's fourth frame; with false it goes on answering
    // while the key is held. That is why the sequence falls back to -1 after its single 4.
    exact.push_back(PlayerKeys::Direction(true));
  }
  EXPECT_EQ(exact, (std::vector<int>{-1, -1, -1, 4, -1, -1})) << "the direction mode turns once per hold";
}

TEST_F(PlayerKeysTest, TheObliqueModeIgnoresSingleKeys) {
  Hold(Key::DUNGEON_OBLIQUE_FIXED, true);
  Hold(Key::DUNGEON_MOVE_UP, true);
  EXPECT_EQ(FramesUntilCommitted(), -1);
  EXPECT_FALSE(QueuedStep().has_value());
  // Up has been held all through the frames before, so adding left completes the diagonal, which
  // needs no wait of four frames.
  Hold(Key::DUNGEON_MOVE_LEFT, true);
  EXPECT_EQ(FramesUntilCommitted(), 1);
  ASSERT_TRUE(QueuedStep().has_value());
  EXPECT_EQ(QueuedStep()->x, 2);
  EXPECT_EQ(QueuedStep()->y, 1);
}

TEST_F(PlayerKeysTest, AHeldAttackKeySwingsAtTheAirEveryTurn) {
  // With nothing usable and no partner in front, the key means the basic attack. It stays down
  // across NextTurn and still commits in the first frame of each turn, whereas talking or using a
  // landform takes a fresh press.
  Hold(Key::DUNGEON_ATTACK, true);
  for (int turn = 0; turn < 3; ++turn) {
    EXPECT_EQ(FramesUntilCommitted(), 1) << "turn " << turn;
    EXPECT_EQ(QueuedType(), eActionType::Attack);
    NextTurn();
  }
}

// The wait key held waits turn after turn, until the player is struck (or
// any other stop of the floor rules) or a foe comes into sight; it then
// waits no more until the key is let go. A foe in sight when the hold began
// does not stop it.
TEST_F(PlayerKeysTest, AHeldWaitGoesOnUntilThePlayerIsStruckOrAFoeComesIntoSight) {
  struct Case {
    const char* name;
    // This foe is in sight from the first wait, and three waits still pass: it is a foe's arrival,
    // not its presence, that ends the hold.
    bool foeAtStart;
    bool struck;  // else a foe comes into sight, between two waits of the hold
  };
  const Case cases[] = {
      {"struck", true, true},
      {"a foe comes into sight", true, false},
      {"a foe comes into sight, none at the start", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<CActor*> foes;
    if (c.foeAtStart) foes.push_back(AddActor(eActorCategory::Enemy, 0, 0));
    Hold(Key::DUNGEON_FOOT_STEPPING, true);
    for (int turn = 0; turn < 3; ++turn) {
      // A wait queues no action, so the committed frame is the only sign that the turn was used.
      EXPECT_EQ(FramesUntilCommitted(), 1) << "wait " << turn;
      EXPECT_EQ(QueuedType(), eActionType::None) << "a wait queues nothing";
      NextTurn();
    }
    if (c.struck) {
      TurnManager::getInstance()->GetMessages().Post(eFloorMessage::Stop, player->GetHandle());
    } else {
      foes.push_back(AddActor(eActorCategory::Enemy, 6, 0));
    }
    EXPECT_EQ(FramesUntilCommitted(), -1) << "held on, the key waits no more";
    EXPECT_TRUE(controller->IsWaitInterrupted());
    // The interruption is cleared once a frame has read the key as up, so a frame follows the
    // release before the flag is checked and the key pressed again.
    Hold(Key::DUNGEON_FOOT_STEPPING, false);
    Frame();
    EXPECT_FALSE(controller->IsWaitInterrupted());
    Hold(Key::DUNGEON_FOOT_STEPPING, true);
    EXPECT_EQ(FramesUntilCommitted(), 1) << "pressed again, it waits";
    Hold(Key::DUNGEON_FOOT_STEPPING, false);
    Frame();  // a press is down for two frames at least
    NextTurn();
    Frame();
    // A foe left on the map would be in sight at the start of the next case and spoil the one that
    // begins with none. Each is unlinked from its cell before it is released, and the released
    // ones are destroyed last.
    for (CActor* foe : foes) {
      map.UnlinkGameObj(foe);
      objects->Release(foe);
    }
    objects->DestroyReleased(nullptr);
  }
}

// A landform the player uses with the attack key; it counts the uses and
// answers whether it acted.
struct KeyUseProbeLandform : ILandformImpl {
  bool usable = true;
  bool acts = true;
  int uses = 0;
  bool TakesActionKey() const override { return usable; }
  // The use is counted before the answer and whatever the answer is, so a use without effect can
  // be told from no use at all.
  bool OnActionKey(CCommandController&, IGameObj*) override {
    ++uses;
    return acts;
  }
};

TEST_F(PlayerKeysTest, TheAttackKeyUsesALandformUnderOrInFrontOfThePlayer) {
  struct Case {
    const char* name;
    bool underUsable;  // a landform under the player; null: none
    bool frontUsable;  // a landform in front
    bool acts;         // the used one queues something
    int underUses;
    int frontUses;
    eActionType queued;
  };
  const Case cases[] = {
      {"the one under him comes first", true, true, true, 1, 0, eActionType::CmdAction},
      {"else the one in front", false, true, true, 0, 1, eActionType::CmdAction},
      {"one that does nothing keeps the turn", false, true, false, 0, 1, eActionType::None},
      {"neither usable: the basic attack", false, false, true, 0, 0, eActionType::Attack},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<KeyUseProbeLandform*> probes;
    // Both landforms are put down in each case; the flags settle only whether they take the key.
    // The order fixes the indexes read below: probes[0] lies under the player, probes[1] one cell
    // north, where he faces.
    for (const auto& [x, y, usable] : {std::tuple{3, 2, c.underUsable}, std::tuple{3, 1, c.frontUsable}}) {
      auto kind = std::make_unique<KeyUseProbeLandform>();
      kind->usable = usable;
      kind->acts = c.acts;
      // The pointer is taken before the move hands the probe to the landform. It is good only
      // while that landform lives, so the counts are read before the landforms are removed at the
      // end of the case.
      probes.push_back(kind.get());
      auto* landform = new CLandform(std::move(kind));
      objects->Append(landform);
      map.PutGameObj(x, y, landform);
    }
    player->facing_ = 0;
    Hold(Key::DUNGEON_ATTACK, true);
    const int committed = FramesUntilCommitted(4);
    EXPECT_EQ(committed > 0, c.queued != eActionType::None);
    EXPECT_EQ(QueuedType(), c.queued);
    EXPECT_EQ(probes[0]->uses, c.underUses);
    EXPECT_EQ(probes[1]->uses, c.frontUses);
    if (c.underUses + c.frontUses > 0) {
      // Held, the key uses it no more: a use takes a fresh press.
      NextTurn();
      // The held key does not fall back to the basic attack either: -1 means that nothing used the
      // turn, and the two counts still add up to the one use of the press.
      EXPECT_EQ(FramesUntilCommitted(4), -1);
      EXPECT_EQ(probes[0]->uses + probes[1]->uses, 1);
    }
    Hold(Key::DUNGEON_ATTACK, false);
    Frame();
    NextTurn();
    for (int y : {2, 1}) {
      auto* landform = static_cast<CLandform*>(map.GetCell(3, y)->GetObj(eGameObjType::Landform));
      map.RemoveLandform(landform);
    }
  }
}

TEST_F(PlayerKeysTest, FacingAPartnerTheAttackKeyTalksOncePerPress) {
  CActor* partner = AddActor(eActorCategory::Friend, 3, 1);
  player->facing_ = 0;
  Hold(Key::DUNGEON_ATTACK, true);
  EXPECT_EQ(FramesUntilCommitted(4), -1) << "talk uses no turn and queues nothing";
  EXPECT_EQ(QueuedType(), eActionType::None);
  EXPECT_EQ(partner->facing_, 4) << "the partner turns to the player on the press";
  // The partner is turned away by hand, so that a second talk would show: it would turn him back
  // to 4, south, toward the player below him.
  partner->facing_ = 0;
  EXPECT_EQ(FramesUntilCommitted(4), -1);
  EXPECT_EQ(partner->facing_, 0) << "holding the key does not talk again";
}

TEST_F(PlayerKeysTest, WalkingIntoAPartnerSwapsAndAShopkeeperOnlyWithDashAndNothingUnpaid) {
  AddActor(eActorCategory::Friend, 4, 1);
  Hold(Key::DUNGEON_MOVE_UP, true);
  Hold(Key::DUNGEON_MOVE_RIGHT, true);
  EXPECT_EQ(FramesUntilCommitted(), 1) << "the swap uses the turn";
  EXPECT_FALSE(QueuedStep().has_value());
  Hold(Key::DUNGEON_MOVE_UP, false);
  Hold(Key::DUNGEON_MOVE_RIGHT, false);
  Frame();
  NextTurn();

  CActor* keeper = AddActor(eActorCategory::Enemy, 2, 2);
  // The hook captures this variable by reference, so assigning to it in a case changes the sum the
  // controller is told.
  int32_t unpaid = 0;
  PlayerControlServices::getInstance().isShopkeeper = [keeper](const CActor& actor) { return &actor == keeper; };
  PlayerControlServices::getInstance().unpaidTotal = [&unpaid] { return unpaid; };
  struct Case {
    bool dash;
    int32_t unpaid;
    bool swaps;
  };
  for (const Case c : {Case{false, 0, false}, Case{true, 50, false}, Case{true, 0, true}}) {
    SCOPED_TRACE(std::string("dash ") + (c.dash ? "held" : "up") + ", unpaid " + std::to_string(c.unpaid));
    unpaid = c.unpaid;
    Hold(Key::DUNGEON_DASH, c.dash);
    Hold(Key::DUNGEON_MOVE_LEFT, true);
    // Left alone counts from its fourth frame, so six frames are enough to tell a refusal from a
    // key not yet held long enough.
    EXPECT_EQ(FramesUntilCommitted(6) > 0, c.swaps);
    EXPECT_FALSE(QueuedStep().has_value());
    Hold(Key::DUNGEON_MOVE_LEFT, false);
    Hold(Key::DUNGEON_DASH, false);
    Frame();
    NextTurn();
  }
}

TEST_F(PlayerKeysTest, ABarrageWithoutPointsIsRefusedAndKeepsTheTurn) {
  UseGame();
  game->SetPower(0);
  // The player is given a method to fire, so that the refusal comes from the missing points and
  // not from the lack of a barrage.
  player->GetBehaviour()->AddAttackMethod(new orrin::test::IdleAttackMethod());
  Hold(Key::DUNGEON_BARRAGE_SHOT, true);
  EXPECT_FALSE(Frame());
  EXPECT_EQ(QueuedType(), eActionType::None);
  ASSERT_FALSE(MessageLog::getInstance().GetLines().empty());
}

TEST_F(PlayerKeysTest, ABarrageTakesItsTargetByItsReachShape) {
  UseGame();
  auto* method = new orrin::test::IdleAttackMethod();
  player->GetBehaviour()->AddAttackMethod(method);
  struct Case {
    const char* name;
    eReachShape shape;
    int8_t range;
    std::vector<Point> enemies;
    int target;  // index into enemies, -1 none
  };
  // The player at (3, 2) faces north. Adjacent looks at (3, 1) alone, so neither the enemy beside
  // him at (2, 2) nor the one at (3, 0) is a target. A line of range 2 covers (3, 1) and (3, 0);
  // with range 1 it ends before (3, 0) and finds nobody.
  const Case cases[] = {
      {"adjacent: the actor in front", eReachShape::Adjacent, 1, {{3, 1}, {2, 2}}, 0},
      {"adjacent: nobody in front", eReachShape::Adjacent, 1, {{3, 0}}, -1},
      {"line: the first on the way", eReachShape::Line, 2, {{3, 0}, {4, 2}}, 0},
      {"line: out of range", eReachShape::Line, 1, {{3, 0}}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    method->reachShape_ = c.shape;
    method->range_ = c.range;
    game->SetPower(20);
    std::vector<CActor*> enemies;
    for (const Point& at : c.enemies) enemies.push_back(AddActor(eActorCategory::Enemy, at.x, at.y));
    player->facing_ = 0;
    Hold(Key::DUNGEON_BARRAGE_SHOT, true);
    // A barrage without a target is still fired: the turn is used, the attack is queued with a
    // null target and the cost is paid.
    EXPECT_TRUE(Frame());
    ASSERT_EQ(QueuedType(), eActionType::Attack);
    const auto* attack = static_cast<const CAttackAction*>(CActionManager::GetInstance()->GetQueued(0));
    EXPECT_EQ(attack->GetMethod(), method);
    EXPECT_EQ(attack->GetTarget(), c.target < 0 ? nullptr : enemies[static_cast<size_t>(c.target)]);
    EXPECT_EQ(game->BarrageStock(), 20 - orrin::test::BasicAttackBehaviour::kBarrageCost);
    Hold(Key::DUNGEON_BARRAGE_SHOT, false);
    Frame();  // a press is down for two frames at least
    Frame();
    NextTurn();
    for (CActor* enemy : enemies) {
      map.UnlinkGameObj(enemy);
      objects->Release(enemy);
    }
  }
}

TEST_F(PlayerKeysTest, TheSelectionStickMovesOnceUntilItComesBack) {
  UseGame();
  game->barrageKind = 0;
  struct Step {
    float x;
    int selected;
  };
  // The choice moves in steps 1, 5, 7, 10, 14, 16 and 18, the last time wrapping from 0 to 3; the
  // sound count below expects these seven moves. Step 9 swings from -0.3 to 0.95 and moves
  // nothing, while the same value held in step 10 does. The swing from 0.85 to -0.95 in step 12
  // moves nothing either; after the return to 0.0 the next push counts again.
  const Step steps[] = {{0.95f, 1}, {0.95f, 1}, {0.5f, 1}, {0.0f, 1}, {0.95f, 2}, {0.0f, 2}, {-0.95f, 1},
                        {-0.3f, 1}, {0.95f, 1}, {0.95f, 2}, {0.85f, 2}, {-0.95f, 2}, {0.0f, 2}, {-0.95f, 1},
                        {0.0f, 1}, {-0.95f, 0}, {0.0f, 0}, {-0.95f, 3}};
  int frame = 0;
  for (const Step& step : steps) {
    pad(0, 0.0f, 0.0f, step.x, 0.0f);
    Frame();
    EXPECT_EQ(game->barrageKind, step.selected) << "frame " << ++frame;
  }
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 93), 7);
}

TEST_F(PlayerKeysTest, FunctionKeysFireBarragesAndSetThePartnersTactics) {
  UseGame();
  ActorServices::getInstance().inDungeon = false;
  game->SetPower(12);
  game->barrageKind = 2;
  player->GetBehaviour()->AddAttackMethod(new orrin::test::IdleAttackMethod());
  player->GetBehaviour()->AddAttackMethod(new orrin::test::IdleAttackMethod());
  std::vector<int32_t> tactics;
  PlayerControlServices::getInstance().setPartnerTactics = [&tactics](int32_t t) {
    tactics.push_back(t);
    return true;
  };
  HoldEngineKey(PlayerKeys::kF1, true);
  EXPECT_TRUE(Frame()) << "F1 fires barrage 0";
  EXPECT_EQ(QueuedType(), eActionType::Attack);
  EXPECT_EQ(game->BarrageStock(), 12 - orrin::test::BasicAttackBehaviour::kBarrageCost);
  EXPECT_EQ(game->barrageKind, 2) << "the selection is restored";
  HoldEngineKey(PlayerKeys::kF1, false);
  NextTurn();
  HoldEngineKey(PlayerKeys::kLeftShift, true);
  HoldEngineKey(PlayerKeys::kF1 + 1, true);
  EXPECT_FALSE(Frame()) << "not with left Shift held";
  HoldEngineKey(PlayerKeys::kLeftShift, false);
  HoldEngineKey(PlayerKeys::kF1 + 1, false);
  Frame();
  // The keys 4 to 7 places after F1 set tactics 0 to 3 in order. None uses the turn, and each is
  // let go for a frame before the next goes down.
  for (int k = 4; k < 8; ++k) {
    HoldEngineKey(PlayerKeys::kF1 + k, true);
    EXPECT_FALSE(Frame());
    HoldEngineKey(PlayerKeys::kF1 + k, false);
    Frame();
  }
  EXPECT_EQ(tactics, (std::vector<int32_t>{0, 1, 2, 3}));
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 0), 4);
}

TEST_F(PlayerKeysTest, TalkVoiceSlotsFollowThePartnersState) {
  CActor* partner = AddActor(eActorCategory::Friend, 3, 1);
  struct Case {
    const char* name;
    int hp;
    eConditionType condition;  // Confusion stands for no condition here when `none`
    bool none;
    int slot;
  };
  // The cases fix the order of precedence: Berserk (slot 3, even with 10 HP), then HP of at most
  // 30 percent (slot 2, with or without a bad condition), then a bad condition (slot 4, even at
  // 99), then a loss of HP (slot 1), else slot 0.
  const Case cases[] = {
      {"content", 100, eConditionType::Confusion, true, 0},
      {"hurt", 99, eConditionType::Confusion, true, 1},
      {"badly hurt, at 30 percent", 30, eConditionType::Confusion, true, 2},
      {"Berserk before all", 10, eConditionType::Berserk, false, 3},
      {"a bad condition above 30 percent", 99, eConditionType::Confusion, false, 4},
      {"a bad condition when badly hurt", 20, eConditionType::Confusion, false, 2},
  };
  partner->maxHp_ = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    partner->conditions_.RemoveAll();
    if (!c.none) partner->conditions_.Add(static_cast<int>(c.condition), 10, false);
    partner->hp_ = c.hp;
    EXPECT_EQ(CPlayerController::TalkVoiceSlot(*partner), c.slot);
  }
}

TEST_F(PlayerKeysTest, AConfusedPlayerStepsAtRandomAndBoxedInOnlyTurns) {
  player->conditions_.Add(static_cast<int>(eConditionType::Confusion), 10, false);
  Hold(Key::DUNGEON_MOVE_UP, true);
  // Confusion changes where the step goes, not when: up alone still takes four frames. As the cell
  // is random, only its being adjacent can be checked.
  EXPECT_EQ(FramesUntilCommitted(), 4);
  ASSERT_TRUE(QueuedStep().has_value());
  EXPECT_TRUE(CDungeonMap::IsAdjacent(*QueuedStep(), player->GetPoints()));
  Hold(Key::DUNGEON_MOVE_UP, false);
  Frame();
  NextTurn();
  // The neighbours are taken from where the player stands now, as the random step may have moved
  // him. One step from (3, 2) keeps him within x 2..4 and y 1..3, so all eight neighbours exist.
  for (int d = 0; d < DirectionCount; ++d) {
    const Point at = map.GetCellAt(player->GetPoints())->GetNeighbour(d)->GetPoint();
    AddActor(eActorCategory::Enemy, at.x, at.y);
  }
  Hold(Key::DUNGEON_MOVE_UP, true);
  EXPECT_EQ(FramesUntilCommitted(6), -1);
  EXPECT_FALSE(QueuedStep().has_value());
}

TEST_F(PlayerKeysTest, TheDirectionModeTurnsByKeyOrTowardTheLastFoeFoundClockwise) {
  // Released without a direction: the neighbours are looked at clockwise
  // from the one after the facing, and the last foe found wins.
  AddActor(eActorCategory::Enemy, 4, 2);  // east
  AddActor(eActorCategory::Enemy, 2, 3);  // south-west
  AddActor(eActorCategory::Friend, 2, 2);  // west: no foe
  // From 4 the search runs 5, 6, 7, 0, 1, 2, 3. It meets the foe at (2, 3) in direction 5, passes
  // over the friend in 6 and meets the foe at (4, 2) in 2, the last one and so the winner.
  player->facing_ = 4;
  Hold(Key::DUNGEON_DIRECTION_SWITCH, true);
  EXPECT_FALSE(Frame());
  EXPECT_EQ(controller->GetState(), ePlayerInputState::DirectionMode);
  EXPECT_FALSE(Frame());
  Hold(Key::DUNGEON_DIRECTION_SWITCH, false);
  EXPECT_FALSE(Frame()) << "turning uses no turn";
  EXPECT_EQ(controller->GetState(), ePlayerInputState::Ordinary);
  EXPECT_EQ(player->facing_, 2) << "from south: south-west, ..., east last";

  Hold(Key::DUNGEON_DIRECTION_SWITCH, true);
  Frame();
  Hold(Key::DUNGEON_MOVE_UP, true);
  for (int i = 0; i < 6; ++i) EXPECT_FALSE(Frame());
  EXPECT_EQ(player->facing_, 0) << "a single key turns on its fourth frame";
  Hold(Key::DUNGEON_MOVE_UP, false);
  Hold(Key::DUNGEON_DIRECTION_SWITCH, false);
  EXPECT_FALSE(Frame());
  // A new search from facing 0 would end with the south-west foe and give 5, so a facing still at
  // 0 shows that the release did not search.
  EXPECT_EQ(player->facing_, 0) << "a turned player is not turned again on release";
  EXPECT_FALSE(QueuedStep().has_value());
}

TEST_F(PlayerKeysTest, TheTimeLimitKillsThePlayerOnceItsSecondsHavePassed) {
  int64_t seconds = 119;
  PlayerControlServices::getInstance().timeLimitMinutes = [] { return 2; };
  PlayerControlServices::getInstance().playSeconds = [&seconds] { return seconds; };
  EXPECT_FALSE(Frame());
  EXPECT_TRUE(deaths.empty());
  // Reaching the limit is enough: 2 minutes are 120 seconds, so 119 leave the player alive and 120
  // kill him. The hook reads the variable by reference, which makes it the test's clock.
  seconds = 120;
  EXPECT_TRUE(Frame());
  ASSERT_EQ(deaths.size(), 1u);
  EXPECT_EQ(deaths[0].victim, player);
  EXPECT_EQ(deaths[0].killer, nullptr);
  EXPECT_EQ(deaths[0].attackType, 18);
  EXPECT_EQ(deaths[0].skillId, 2);
  EXPECT_EQ(controller->GetState(), ePlayerInputState::Committed);
}

}  // namespace
