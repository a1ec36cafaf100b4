// The attack-method base: reach by shape with walls and corners, the clear
// line, visibility, turning, struck notices, the queued steps and the shuffle.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "game/command/cmdpresent.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/actor/actor.h"
#include "game/attack/attackmethod.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/floorflags.h"
#include "game/dungeon/messagelog.h"
#include "game/dungeon/turnmanager.h"
#include "game/services/gameservices.h"
#include "game/sound/soundenums.h"
#include "game/state/gamedata.h"
#include "game/state/gamerandom.h"
#include "game/state/playrecord.h"
#include "support/condition_support.h"
#include "support/dungeon_floor.h"

namespace {

using Orrin::Primitive::QzPoint;
using orrin::test::SetCondition;

// These tests drive the attack-method base through a stub that answers its three overrides with
// fixed values, so the helpers of the base can be called one at a time. A test writes the method's
// fields directly, or calls Prepare to hand over user, target and step queue, and then calls the
// helper. Floor and actors come from the fixture. The outcome is read back as a return value, a
// facing, a delivered notice or the list of queued steps.
class TestMethod : public CAttackMethod {
 public:
  int16_t GetSkillId() const override { return skillId; }
  bool CanExecute() override { return true; }
  void Execute() override {}
  // Zero counts as a plain attack. The motion test sets 33 to get the voice group of a skill,
  // which no longer depends on hit or miss.
  int16_t skillId = 0;
};

// A room over x 0..5 with walls inside, and a corridor leaving it eastwards
// on row 2:
//   (2,1) is a wall: the step (1,1)-(2,2) has one free corner;
//   (5,3) and (4,4) are walls: the step (4,3)-(5,4) has none.
const std::vector<std::string> kFloor = {
    "......####",  //
    "..#...####",  //
    "..........",  //
    ".....#####",  //
    "....#.####",  //
    "......####",  //
};

class AttackMethodTest : public testing::Test {
 protected:
  // Cells first, then the room over x and y 0..5. The map is also set on the method by hand,
  // because IsOnClearLine receives two bare cells and no actor.
  void SetUp() override {
    BuildFloor(map, kFloor);
    AddTestRoom(map, 0, 0, 5, 5);
    method.map_ = &map;
  }
  // Moves an actor as well as placing it: tests call it again on the same one. The method keeps
  // pointers, so a new cell or category counts at its next call without another Prepare.
  CActor& Put(CActor& actor, eActorCategory category, QzPoint p) {
    actor.category_ = category;
    actor.floorMap_ = &map;
    actor.SetPoints(p);
    return actor;
  }

  CDungeonMap map;
  TestMethod method;
  CActor user;
  CActor target;
};

// Pins the values a method has before anything sets them. Other tests here lean on them: a range
// of 1 is why the clear-line test must raise range_ first, and a sight of 1 is what its no-sight
// case runs with.
TEST_F(AttackMethodTest, ConstructorSetsTheParameterBlock) {
  TestMethod fresh;
  EXPECT_EQ(fresh.attackKind_, 0);
  EXPECT_EQ(fresh.damageFormula_, 0);
  EXPECT_EQ(fresh.reachShape_, eReachShape::Adjacent);
  EXPECT_EQ(fresh.range_, 1);
  EXPECT_EQ(fresh.flags_, 0);
  EXPECT_EQ(fresh.weight_, 0);
  EXPECT_EQ(fresh.accuracy_, 100);
  EXPECT_EQ(fresh.criticalRate_, 0);
  EXPECT_FLOAT_EQ(fresh.power_, 1.0f);
  EXPECT_FLOAT_EQ(fresh.defenseRate_, 1.0f);
  EXPECT_EQ(fresh.fixedDamage_, 0);
  EXPECT_EQ(fresh.sightRange_, 1);
  EXPECT_TRUE(fresh.targets_.empty());

  CCommandController sequence;
  fresh.Prepare(&user, &target, &sequence);
  EXPECT_EQ(fresh.user_, &user);
  EXPECT_EQ(fresh.target_, &target);
  EXPECT_EQ(fresh.sequence_, &sequence);
  EXPECT_TRUE(fresh.CanUse(&user));
  // Using and targeting differ: an item can't use the method, but it is accepted as a target.
  TestObj item(eGameObjType::Item, "item");
  EXPECT_FALSE(fresh.CanUse(&item));
  EXPECT_FALSE(fresh.CanUse(nullptr));
  EXPECT_TRUE(fresh.CanTarget(&user, &item));
  // One check for four queries: a single true among them fails it.
  EXPECT_FALSE(fresh.IsUntargeted() || fresh.CanTargetOutOfFocus() || fresh.TargetsAllies() || fresh.IsDirectional());
  EXPECT_EQ(fresh.GetUnusableMessage(&user), nullptr);
}

TEST_F(AttackMethodTest, ReachByShapeWithWallsAndCorners) {
  constexpr uint8_t W = MethodFlags::IgnoreWalls;
  // Both pierce bits without the wall bit, so the row with P is refused at the corner (2,1) just
  // like the row without flags.
  constexpr uint8_t P = MethodFlags::PierceActors | MethodFlags::PierceDefense;
  struct Case {
    const char* name;
    eReachShape shape;
    // Square compares it with the larger offset, Diamond with the sum of both: at 2, an offset of
    // (2,2) is inside the square (2) but outside the diamond (4). SameRoom and Anywhere don't
    // depend on it: 9 doesn't help a corridor user reach two cells, and 0 doesn't stop Anywhere.
    int range;
    uint8_t flags;
    // Matters for a line from the corridor into the room. From (8,2) to (5,2) is three cells,
    // within range 3, yet sight 1 refuses it and sight 3 lets it through.
    int sight;
    QzPoint from;
    // May lie outside the grid: Anywhere takes (40,40) but refuses a negative coordinate.
    QzPoint to;
    bool reached;
  };
  using S = eReachShape;
  // The diagonal rows show two different corner rules. From (1,1) to (2,2) the corners are (2,1),
  // a wall, and (1,2), free: Adjacent needs both free and fails, Line needs just one and passes.
  // From (4,3) to (5,4) both corners are walls, so Line fails too until walls are ignored. A line
  // also needs equal offsets or a zero one, so (2,1) is off it even with walls ignored.
  const Case cases[] = {
      {"adjacent, open", S::Adjacent, 1, 0, 1, {1, 2}, {2, 2}, true},
      {"adjacent diagonal, one corner a wall", S::Adjacent, 1, 0, 1, {1, 1}, {2, 2}, false},
      {"adjacent diagonal, walls ignored", S::Adjacent, 1, W, 1, {1, 1}, {2, 2}, true},
      {"adjacent, the other bits change nothing", S::Adjacent, 1, P, 1, {1, 1}, {2, 2}, false},
      {"adjacent, two apart", S::Adjacent, 1, W, 1, {1, 1}, {3, 1}, false},
      {"line of 1 past one free corner", S::Line, 1, 0, 1, {1, 1}, {2, 2}, true},
      {"line of 1 between two wall corners", S::Line, 1, 0, 1, {4, 3}, {5, 4}, false},
      {"line of 1 between two wall corners, walls ignored", S::Line, 1, W, 1, {4, 3}, {5, 4}, true},
      {"line of 3, three east", S::Line, 3, 0, 1, {0, 0}, {3, 0}, true},
      {"line of 3, four east", S::Line, 3, 0, 1, {0, 0}, {4, 0}, false},
      {"line of 3, diagonal", S::Line, 3, 0, 1, {0, 0}, {3, 3}, true},
      {"line of 3, knight's offset", S::Line, 3, W, 1, {0, 3}, {2, 4}, false},
      {"line of 3, the same cell", S::Line, 3, W, 1, {1, 2}, {1, 2}, false},
      {"line of 3, a wall on the way", S::Line, 3, 0, 1, {2, 0}, {2, 2}, false},
      {"line of 3, a wall on the way, walls ignored", S::Line, 3, W, 1, {2, 0}, {2, 2}, true},
      {"line from the corridor into the room, out of sight", S::Line, 3, 0, 1, {8, 2}, {5, 2}, false},
      {"line from the corridor into the room, sight 3", S::Line, 3, 0, 3, {8, 2}, {5, 2}, true},
      {"square of 2, corner", S::Square, 2, 0, 1, {0, 0}, {2, 2}, true},
      {"square of 2, three east", S::Square, 2, 0, 1, {0, 0}, {3, 0}, false},
      {"square ignores walls between", S::Square, 2, 0, 1, {2, 0}, {2, 2}, true},
      {"diamond of 2, diagonal neighbour", S::Diamond, 2, 0, 1, {0, 0}, {1, 1}, true},
      {"diamond of 2, two south", S::Diamond, 2, 0, 1, {0, 0}, {0, 2}, true},
      {"diamond of 2, two diagonal", S::Diamond, 2, 0, 1, {0, 0}, {2, 2}, false},
      {"same room, across it", S::SameRoom, 1, 0, 1, {0, 0}, {5, 5}, true},
      {"same room, the corridor's first cell", S::SameRoom, 1, 0, 1, {0, 0}, {6, 2}, true},
      {"same room, further down the corridor", S::SameRoom, 1, 0, 1, {0, 0}, {8, 2}, false},
      {"corridor user, neighbour", S::SameRoom, 1, 0, 1, {8, 2}, {9, 2}, true},
      {"corridor user, neighbour in a wall", S::SameRoom, 1, 0, 1, {8, 2}, {8, 3}, true},
      {"corridor user, two away", S::SameRoom, 9, 0, 9, {8, 2}, {6, 2}, false},
      {"anywhere", S::Anywhere, 0, 0, 1, {0, 0}, {9, 5}, true},
      {"anywhere, off the grid", S::Anywhere, 0, 0, 1, {0, 0}, {40, 40}, true},
      {"anywhere, a negative cell", S::Anywhere, 0, 0, 1, {0, 0}, {-1, 0}, false},
      {"an unknown shape", static_cast<S>(6), 9, W, 9, {0, 0}, {1, 0}, false},
  };
  // One method and two actors serve all rows, so each row must write all four settings and both
  // cells; a setting left out would carry over from the row before.
  for (const Case& c : cases) {
    method.reachShape_ = c.shape;
    method.range_ = static_cast<int8_t>(c.range);
    method.flags_ = c.flags;
    method.sightRange_ = c.sight;
    Put(user, eActorCategory::Enemy, c.from);
    Put(target, eActorCategory::Player, c.to);
    EXPECT_EQ(method.IsInReach(&user, &target), c.reached) << c.name;
  }
  EXPECT_FALSE(method.IsInReach(nullptr, &target));
  EXPECT_FALSE(method.IsInReach(&user, nullptr));
}

// The cell-to-cell half of the reach test, called without actors. It takes range and wall flag
// from the method, but not the shape, which stays at Adjacent here while lines of three pass.
TEST_F(AttackMethodTest, ClearLineBetweenCells) {
  method.range_ = 3;
  // Passes the wall at (2,1) because the step from (1,1) to (2,2) still has one free corner. The
  // next line walks the same cells backwards, so the direction must not matter.
  EXPECT_TRUE(method.IsOnClearLine({0, 0}, {3, 3}));
  EXPECT_TRUE(method.IsOnClearLine({3, 3}, {0, 0}));
  EXPECT_FALSE(method.IsOnClearLine({2, 0}, {2, 2})) << "a wall on the way";
  EXPECT_FALSE(method.IsOnClearLine({0, 0}, {2, 1})) << "off the lines";
  EXPECT_FALSE(method.IsOnClearLine({9, 2}, {5, 2})) << "beyond the range";
  // The same cells with the same sight of 1 are refused by IsInReach in the table above; the sight
  // rule is added there and not here.
  EXPECT_TRUE(method.IsOnClearLine({8, 2}, {5, 2})) << "no sight test";
  // Stays set for the rest of the test, so the failures that follow can't come from a wall.
  method.flags_ = MethodFlags::IgnoreWalls;
  EXPECT_TRUE(method.IsOnClearLine({2, 0}, {2, 2}));
  // Three cells east is within range, but the grid ends at x 9. Ignoring walls doesn't make a
  // missing cell reachable.
  EXPECT_FALSE(method.IsOnClearLine({9, 5}, {12, 5})) << "the second cell does not exist";
  method.map_ = nullptr;
  EXPECT_FALSE(method.IsOnClearLine({0, 0}, {1, 1}));
}

// One seen or player-controlled participant is enough. The test begins with nobody visible and
// then brings in one reason at a time, keeping the others false.
TEST_F(AttackMethodTest, VisibleWhenThePlayerActsOrSeesAnyoneInvolved) {
  // A dark floor: the player in the room at (0, 0) sees the room, not the corridor.
  CActor player;
  Put(player, eActorCategory::Player, {0, 0});
  map.SetViewer(&player);
  map.SetDark(true);
  Put(user, eActorCategory::Enemy, {8, 2});
  Put(target, eActorCategory::Enemy, {9, 2});
  method.Prepare(&user, &target, nullptr);
  EXPECT_FALSE(method.IsVisible());

  // With no single target, the answer has to come from the collected list, which is filled by hand
  // below.
  method.Prepare(&user, nullptr, nullptr);
  CActor far;
  Put(far, eActorCategory::Enemy, {7, 2});
  method.targets_ = {&far};
  EXPECT_FALSE(method.IsVisible());
  method.targets_ = {&far, &player};
  EXPECT_TRUE(method.IsVisible()) << "a collected target is the player";
  CActor inRoom;
  Put(inRoom, eActorCategory::Enemy, {3, 3});
  method.targets_ = {&far, &inRoom};
  EXPECT_TRUE(method.IsVisible()) << "a collected target is seen";
  // Prepare is not relied on to empty the list. The actor in the room would otherwise still be in
  // it and make the next checks true by itself.
  method.targets_.clear();

  method.Prepare(&user, &inRoom, nullptr);
  EXPECT_TRUE(method.IsVisible()) << "the target is seen";
  // One cell beyond the room, which ends at x 5, and still seen from inside. The target at (9,2)
  // is not, so the user alone decides.
  Put(user, eActorCategory::Enemy, {6, 2});
  method.Prepare(&user, &target, nullptr);
  EXPECT_TRUE(method.IsVisible()) << "the user is seen at the room's edge";
  // Back in the unseen corridor, with the target unseen as well: only the category can make this
  // true.
  Put(user, eActorCategory::Player, {8, 2});
  EXPECT_TRUE(method.IsVisible()) << "the player always sees his own attack";
}

// A victim doesn't turn when it is blind, or when its attacker is in stealth, unless the floor is
// revealed; deep stealth holds even then. The method's own user turns regardless.
TEST_F(AttackMethodTest, TurnTowardKeepsABlindOrDeceivedVictimsFacing) {
  PlayRecord play;
  GameData data(play, [] { return 1u; });
  // The revealed flag is reached through this global. It points at a local, so it is reset to null
  // before the test goes on, and the later turns run without game data.
  GameServices::getInstance().gameData = &data;
  struct Case {
    const char* name;
    bool turningIsUser;
    bool blind;
    eConditionType other;  // Confusion: none of the stealth kinds
    bool revealed;
    int facing;
  };
  using T = eConditionType;
  // Rows grow southwards, so (3,2) lies north of (3,3). The turning actor starts facing south: a
  // result of south means it did not turn.
  const int north = Dir(eDirectionType::North);
  const int south = Dir(eDirectionType::South);
  const Case cases[] = {
      {"a victim turns to its attacker", false, false, T::Confusion, false, north},
      {"a blind victim struck from behind", false, true, T::Confusion, false, south},
      {"an attacker in stealth", false, false, T::Stealth, false, south},
      {"an attacker in stealth on a revealed floor", false, false, T::Stealth, true, north},
      {"an attacker in deep stealth on a revealed floor", false, false, T::StealthEx, true, south},
      {"the blind user turns to its target", true, true, T::Confusion, false, north},
      {"the user turns to a target in deep stealth", true, false, T::StealthEx, false, north},
  };
  for (const Case& c : cases) {
    // New actors for each row, so no condition is carried over from the previous one.
    CActor turning;
    CActor other;
    Put(turning, eActorCategory::Enemy, {3, 3});
    Put(other, eActorCategory::Player, {3, 2});
    turning.facing_ = south;
    SetCondition(turning, T::Blind, c.blind);
    if (c.other != T::Confusion) SetCondition(other, c.other, true);
    data.run.floorState.floorRuleFlags = c.revealed ? FloorFlagRevealed : 0;
    // Whether the turning actor is the method's user decides between the victim rules and the free
    // turn, so this is the switch of the whole table.
    method.Prepare(c.turningIsUser ? &turning : &other, nullptr, nullptr);
    method.TurnToward(&turning, &other);
    EXPECT_EQ(turning.facing_, c.facing) << c.name;
  }
  GameServices::getInstance().gameData = nullptr;

  // Only actors turn; toward anything else a blind victim turns all the same.
  Put(user, eActorCategory::Enemy, {3, 3});
  user.facing_ = south;
  SetCondition(user, T::Blind, true);
  TestObj item(eGameObjType::Item, "item");
  item.SetPoints({4, 3});
  // Makes the blind actor the victim, the case in which it would refuse to turn toward an actor.
  method.Prepare(&target, nullptr, nullptr);
  method.TurnToward(&item, &user);
  method.TurnToward(&user, nullptr);
  EXPECT_EQ(user.facing_, south);
  method.TurnToward(&user, &item);
  EXPECT_EQ(user.facing_, Dir(eDirectionType::East));
  // The offset is now (0,0), which gives no direction, so the facing from the turn before must
  // survive.
  item.SetPoints({3, 3});
  method.TurnToward(&user, &item);
  EXPECT_EQ(user.facing_, Dir(eDirectionType::East)) << "on the same cell there is no direction to face";
}

// Struck notices go to the turn manager's message queue; these tests look the
// objects up themselves and record what is delivered.
class StruckNoticeTest : public AttackMethodTest {
 protected:
  // The base fixture runs first, since Put needs its map. The old turn manager is dropped so that
  // its queue starts without leftovers or callbacks from another test.
  void SetUp() override {
    AttackMethodTest::SetUp();
    TurnManager::DestroyInstance();
    DelayedMessageQueue& queue = TurnManager::getInstance()->GetMessages();
    // A notice carries a handle and not a pointer, so the queue asks this function for the object
    // at delivery. An actor missing from the list would resolve to null.
    queue.SetFinder([this](int32_t handle) -> IGameObj* {
      for (IGameObj* obj : objects) {
        if (obj->GetHandle() == handle) return obj;
      }
      return nullptr;
    });
    queue.SetReceiver([this](IGameObj* obj, const DelayedMessage& m) { received.push_back({obj, m.kind, m.argument}); });
    Put(player, eActorCategory::Player, {0, 0});
    map.SetViewer(&player);
    map.SetDark(true);
    objects = {&player, &partner, &enemy};
  }
  // The queue's callbacks capture this fixture, so the manager that owns them must go before the
  // fixture does.
  void TearDown() override { TurnManager::DestroyInstance(); }

  struct Received {
    IGameObj* to;
    int kind;
    int32_t argument;
    // Lets whole vectors of notices be compared, which checks receiver, kind, argument and number
    // at once.
    bool operator==(const Received&) const = default;
  };
  std::vector<IGameObj*> objects;
  std::vector<Received> received;
  CActor player;
  CActor partner;
  CActor enemy;
};

// The immediate form: the result is read right after the call, without any update in between. A
// partner's hit is reported to the player and not to the partner, and only while the partner is in
// view.
TEST_F(StruckNoticeTest, ThePlayerHearsOfHisOwnAndSeenPartnersHits) {
  Put(partner, eActorCategory::Friend, {2, 2});
  Put(enemy, eActorCategory::Enemy, {3, 3});
  method.NotifyPlayerStruck(&player);
  EXPECT_EQ(received, (std::vector<Received>{{&player, -1, 0}}));
  received.clear();
  method.NotifyPlayerStruck(&partner);
  EXPECT_EQ(received, (std::vector<Received>{{&player, -1, 0}})) << "a partner in view";
  received.clear();
  Put(partner, eActorCategory::Friend, {8, 2});
  method.NotifyPlayerStruck(&partner);
  method.NotifyPlayerStruck(&enemy);
  TestObj item(eGameObjType::Item, "item");
  method.NotifyPlayerStruck(&item);
  method.NotifyPlayerStruck(nullptr);
  EXPECT_TRUE(received.empty()) << "a partner out of view, an enemy, an item";
  // The player far from the partner, even the player's own notice arrives.
  Put(player, eActorCategory::Player, {9, 2});
  method.NotifyPlayerStruck(&player);
  EXPECT_EQ(received.size(), 1u);
}

// Who is told is settled when the notice is queued, so an enemy adds no step at all, while the
// partner's notice waits for its delay.
TEST_F(StruckNoticeTest, DeferredNoticesOnlyForThePlayerSide) {
  Put(partner, eActorCategory::Friend, {2, 2});
  Put(enemy, eActorCategory::Enemy, {3, 3});
  CCommandController sequence;
  method.Prepare(&enemy, &partner, &sequence);
  method.PushNotifyPlayerStruck(&enemy, 0.0f);
  EXPECT_EQ(sequence.GetStepCount(), 0u);
  method.PushNotifyPlayerStruck(&partner, 0.5f);
  method.PushTurnToward(&partner, &enemy, 0.5f);
  ASSERT_EQ(sequence.GetStepCount(), 2u);
  EXPECT_EQ(sequence.GetStep(0)->GetType(), eCommandType::CallFunction);
  // A facing other than the expected one, so that the queued turn from (2,2) to (3,3) must really
  // have run to give south-east.
  partner.facing_ = Dir(eDirectionType::North);
  sequence.Start();
  sequence.Update(0.25f);
  EXPECT_TRUE(received.empty()) << "not before its delay";
  // The second quarter brings the time to the 0.5 delay. The count of four only keeps a sequence
  // that never ends from hanging the test.
  for (int i = 0; i < 4 && !sequence.IsFinished(); ++i) sequence.Update(0.25f);
  EXPECT_TRUE(sequence.IsFinished());
  EXPECT_EQ(received, (std::vector<Received>{{&player, -1, 0}}));
  EXPECT_EQ(partner.facing_, Dir(eDirectionType::SouthEast));
}

// The order of steps is fixed: lunge if asked for, swing sound, voice, attack animation, idle
// animation. A skill shouts as a spell whether it hits or not; a plain attack picks its voice by
// the hit.
TEST_F(AttackMethodTest, AttackMotionVoiceAndSwingSound) {
  struct Case {
    const char* name;
    int16_t skill;
    bool hit;
    bool rush;
    // Only -1 means no sound; 0 is a real id and gets its step.
    int se;
    std::vector<eCommandType> steps;
    eVoiceGroup voice;
  };
  using C = eCommandType;
  const Case cases[] = {
      {"a hit with a lunge and a swing", 0, true, true, 12, {C::MotionMove, C::PlaySound, C::SystemVoice, C::AttackAnim, C::IdleAnim}, eVoiceGroup::Attack},
      {"a miss without a swing sound", 0, false, true, -1, {C::MotionMove, C::SystemVoice, C::AttackAnim, C::IdleAnim}, eVoiceGroup::Miss},
      {"a skill that misses shouts all the same", 33, false, false, 0, {C::PlaySound, C::SystemVoice, C::AttackAnim, C::IdleAnim}, eVoiceGroup::Spell},
      {"a skill that hits", 33, true, false, -1, {C::SystemVoice, C::AttackAnim, C::IdleAnim}, eVoiceGroup::Spell},
  };
  user.BuildAnimationTable();
  for (const Case& c : cases) {
    CCommandController sequence;
    method.skillId = c.skill;
    method.Prepare(&user, &target, &sequence);
    method.PushAttackMotion(&user, c.rush, 8, c.se, c.hit, 0.25f);
    std::vector<eCommandType> types;
    for (size_t i = 0; i < sequence.GetStepCount(); ++i) {
      const ICommand* step = sequence.GetStep(i);
      types.push_back(step->GetType());
      // The type is checked before each static_cast, which would not notice a wrong step itself.
      if (step->GetType() == C::SystemVoice) {
        EXPECT_EQ(static_cast<const CCmdSystemVoice*>(step)->GetGroup(), static_cast<int>(c.voice)) << c.name;
      }
      if (step->GetType() == C::PlaySound) {
        EXPECT_EQ(static_cast<const CCmdPlaySE*>(step)->GetId(), c.se) << c.name;
      }
      // None of these steps may hold up the sequence, so the other effects queued for the same
      // blow can run alongside.
      EXPECT_FALSE(step->IsBlocking()) << c.name;
    }
    EXPECT_EQ(types, c.steps) << c.name;
  }
}

TEST_F(AttackMethodTest, HurtReactionMissSoundAndLogLines) {
  CCommandController sequence;
  // No queue is handed over here, so the three calls must return quietly without using the null
  // pointer.
  method.Prepare(&user, &target, nullptr);
  method.PushHurtReaction(&target, 0.0f);
  method.PushMissSound(0.0f);
  method.PushAttackMotion(&user, true, 8, 1, true, 0.0f);
  EXPECT_EQ(sequence.GetStepCount(), 0u) << "nothing without a sequence";

  method.Prepare(&user, &target, &sequence);
  method.PushHurtReaction(&target, 0.5f);
  method.PushMissSound(0.5f);
  method.PushLogMessage("struck", 1, 0.5f);
  // Three calls give four steps, because the hurt reaction queues a voice and an animation.
  ASSERT_EQ(sequence.GetStepCount(), 4u);
  EXPECT_EQ(sequence.GetStep(0)->GetType(), eCommandType::SystemVoice);
  EXPECT_EQ(static_cast<const CCmdSystemVoice*>(sequence.GetStep(0))->GetGroup(), static_cast<int>(eVoiceGroup::Damage));
  EXPECT_EQ(sequence.GetStep(1)->GetType(), eCommandType::DamageAnim);
  EXPECT_FALSE(sequence.GetStep(1)->IsBlocking());
  EXPECT_EQ(static_cast<const CCmdPlaySE*>(sequence.GetStep(2))->GetId(), 6);
  EXPECT_EQ(static_cast<const CCmdLogMessage*>(sequence.GetStep(3))->GetText(), "struck");

  MessageLog& log = MessageLog::getInstance();
  // The log is shared by the whole process, so it is emptied before the lines are counted and
  // again afterwards.
  log.Clear();
  // A second argument of 1 keeps the line off the screen and in the backlog; 0 shows it.
  CAttackMethod::AddLogMessage("to the backlog", 1);
  CAttackMethod::AddLogMessage("on screen", 0);
  ASSERT_EQ(log.GetLines().size(), 2u);
  EXPECT_TRUE(log.GetLines()[0].backlogOnly);
  EXPECT_FALSE(log.GetLines()[1].backlogOnly);
  log.Clear();
}

// Repeats the shuffle with a second generator on the same seed. Position i swaps with i + r, where
// r is the draw modulo the values left. With 0, 10, 20 and r of 2 then 1, the result goes to 20,
// 10, 0 and then 20, 0, 10 after two draws.
TEST(AttackMethodShuffle, OneDrawPerPositionButTheLast) {
  for (int count : {0, 1, 2, 3, 7}) {
    constexpr uint32_t kSeed = 2024;
    vx::Random reference;
    reference.setSeed(kSeed);
    std::vector<int32_t> expected;
    for (int i = 0; i < count; ++i) expected.push_back(10 * i);
    for (int i = 0; i + 1 < count; ++i) {
      const uint32_t r = reference.nextUInt32() % static_cast<uint32_t>(count - i);
      // A zero swaps nothing, but its draw is already spent and still counts.
      if (r != 0) std::swap(expected[static_cast<size_t>(i)], expected[static_cast<size_t>(i) + r]);
    }
    std::vector<int32_t> values;
    for (int i = 0; i < count; ++i) values.push_back(10 * i);
    GameRandom::Instance().setSeed(kSeed);
    CAttackMethod::ShuffleValues(values.data(), count);
    EXPECT_EQ(values, expected) << count << " values";
    // Equal next values show that both generators were used equally often. An extra or missing
    // draw would shift every later random result of the game, even with the shuffled values right.
    EXPECT_EQ(GameRandom::Instance().nextUInt32(), reference.nextUInt32()) << count << " values: the next draw";
  }
}

}  // namespace
