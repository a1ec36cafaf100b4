// The general barrages: the lines of each kind, the CannonShot orb's ranges
// and wall passing, the penetrating shot stopping at a shot-stopping landform
// after hitting the actor on it, a shooter in the dark starting at 0 s, the
// average line at the latest arrival, one target's line on screen, the sight
// test along the lines, and a seeded shot ending the same shown and unseen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "game/action/attackaction.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdpresent.h"
#include "game/attack/generalbarrage.h"
#include "game/dungeon/camera.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttable.h"
#include "game/dictionaries/landformtable.h"
#include "game/item/orbdata.h"
#include "game/sound/soundmanager.h"
#include "support/weapon_floor.h"

namespace orrin::test {
namespace {

// Directions count clockwise in eighths of a turn from north, so the unnamed 1, 3 and 7 are
// north-east, south-east and north-west. The spread shot relies on this to take the neighbours of
// a facing.
constexpr int kShotNorth = 0;
constexpr int kShotEast = 2;
constexpr int kShotSouth = 4;
constexpr int kShotSouthWest = 5;
constexpr int kShotWest = 6;

// Fires a method through the real action manager and keeps what the queued sequence held: Fire
// fills shots_, logSteps_ and attackAnims_ from the steps before playing them, while HP and the
// message log are read after play has ended. So a test can check both the planned times and the
// final outcome.
class GeneralBarrageTest : public WeaponFloorTest {
 protected:
  // The user's shot through an attack action, played out; true when it was shown.
  bool Fire(CActor& user, CAttackMethod& method) {
    auto action = std::make_unique<CAttackAction>(&user, nullptr, &method);
    // Ownership moves into the manager on the next line, so the sequence is reached through this
    // plain pointer. It is followed only when AddAction reports the action as shown, and only
    // before PlayOut runs the action to its end.
    CAttackAction* raw = action.get();
    const bool shown = CActionManager::GetInstance()->AddAction(std::move(action));
    // Tests call Fire once per case in a loop, so the records of the case before must go. After an
    // unseen shot they stay empty.
    shots_.clear();
    logSteps_.clear();
    attackAnims_ = 0;
    if (shown) {
      const CCommandController& sequence = raw->GetSequence();
      for (size_t i = 0; i < sequence.GetStepCount(); ++i) {
        const ICommand* step = sequence.GetStep(i);
        // Other effects may sit in the same sequence; only those of the Danmaku type count as
        // projectiles, which lets shots_.size() stand for the number of lines flown.
        if (const auto* effect = dynamic_cast<const CCmdPlayEffect*>(step);
            effect != nullptr && effect->GetEffect()->GetEffectType() == static_cast<int>(eEffectType::Danmaku)) {
          shots_.push_back({effect->GetStart(), effect->GetEnd(), effect->GetEffect()->rotation_});
        }
        if (const auto* line = dynamic_cast<const CCmdLogMessage*>(step)) {
          logSteps_.push_back({line->GetText(), line->GetDelay(), line->GetFlag()});
        }
        if (step->GetType() == eCommandType::AttackAnim) ++attackAnims_;
      }
    }
    // Runs for an unseen shot too, so the manager is idle again before the caller reads HP or log
    // lines.
    EXPECT_TRUE(PlayOut());
    return shown;
  }
  // The actions and the floor's objects (the effects) until nothing is left to run.
  bool PlayOut() {
    // The frame cap turns an action that never finishes into a failed expectation in Fire instead
    // of a hanging test.
    for (int frame = 0; frame < 20000; ++frame) {
      CSoundManager::getInstance()->update(kFrame);
      objects->Update(kFrame);
      if (CActionManager::GetInstance()->Update(kFrame)) return true;
    }
    return false;
  }
  // A camera pointed far off the floor: the player sees none of it.
  void LookAway() {
    camera_.centre_ = {100000.0f, 100000.0f};
    map.SetCamera(&camera_);
  }
  void TearDown() override {
    // The map holds a bare pointer to camera_, a member of this fixture, so it is detached before
    // the base teardown and before the member is destroyed.
    map.SetCamera(nullptr);
    WeaponFloorTest::TearDown();
  }
  // Splits the log into two separate lists: true gives the lines kept for the backlog only, false
  // those that also show on screen. Log order is kept.
  static std::vector<std::string> Lines(bool backlogOnly) {
    std::vector<std::string> out;
    for (const auto& line : MessageLog::getInstance().GetLines()) {
      if (line.backlogOnly == backlogOnly) out.push_back(line.text);
    }
    return out;
  }
  void Cannon(CActor& user, uint32_t value) { PutWeaponOrb(Wear(user, eEquipSlot::Weapon), eOrbType::CannonShot, value); }

  struct Shot {
    float start;
    float end;
    float rotation;
  };
  struct LogStep {
    std::string text;
    float delay;
    int flag;
  };
  CDungeonCamera camera_;
  std::vector<Shot> shots_;
  std::vector<LogStep> logSteps_;
  int attackAnims_ = 0;
};

// The two enemies stand at columns 3 and 4 of the shooter's row, so a hit on the far one would
// mean the shot went on past its first actor. The orb adds its full value to the range, 10 + 3 =
// 13, and lifts only the wall's block: the near actor still ends the flight.
TEST_F(GeneralBarrageTest, TheStraightShotHitsTheFirstActorAndACannonShotOrbPassesWalls) {
  struct Case {
    const char* name;
    bool wall;
    uint32_t cannon;
    bool nearHurt, farHurt;
    int range;
  };
  const Case cases[] = {
      {"two in a row: only the first", false, 0, true, false, 10},
      {"a wall stops the shot", true, 0, false, false, 10},
      {"a CannonShot orb passes the wall and reaches further", true, 3, true, false, 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(StartFreshCase());
    CActor& player = Place(eActorCategory::Player, 0, 2);
    player.facing_ = kShotEast;
    if (c.wall) map.SetCellTypeAt(1, 2, eCellType::Wall);
    CActor& near = Place(eActorCategory::Enemy, 3, 2);
    CActor& far = Place(eActorCategory::Enemy, 4, 2);
    if (c.cannon != 0) Cannon(player, c.cannon);
    CGeneralBarrage method;
    EXPECT_TRUE(Fire(player, method));
    // Damage is read as HP below 100, which relies on Place giving actors 100 HP.
    EXPECT_EQ(near.hp_ < 100, c.nearHurt);
    EXPECT_EQ(far.hp_ < 100, c.farHurt);
    EXPECT_EQ(method.range_, c.range) << "the reach test sees the shot's range";
    EXPECT_EQ(shots_.size(), 1u);
    EXPECT_TRUE(Lines(true).empty()) << "one target's line shows on screen";
  }
}

TEST_F(GeneralBarrageTest, ThePenetratingShotPassesWallsAndStopsAfterAShotStoppingLandform) {
  struct Case {
    const char* name;
    bool icicle;
    uint32_t cannon;
    std::vector<bool> hurt;  // the actors at columns 2, 3 and 4
  };
  const Case cases[] = {
      {"every actor on three cells, through a wall", false, 0, {true, true, false}},
      {"an icicle stops it after the actor on it", true, 0, {true, false, false}},
      {"a CannonShot orb changes nothing", false, 5, {true, true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(StartFreshCase());
    UseFloorPopulation();
    CActor& player = Place(eActorCategory::Player, 0, 2);
    player.facing_ = kShotEast;
    map.SetCellTypeAt(1, 2, eCellType::Wall);
    std::vector<CActor*> enemies;
    // From column 0 a range of 3 covers columns 1 to 3. The wall takes column 1, so the actor at
    // column 4 stands just out of reach and shows whether the range has grown.
    for (int x = 2; x <= 4; ++x) enemies.push_back(&Place(eActorCategory::Enemy, x, 2));
    if (c.icicle) {
      ASSERT_NE(PutLandform(eLandformType::Icicle, {2, 2}), nullptr);
    }
    if (c.cannon != 0) Cannon(player, c.cannon);
    CGeneralPenetrateBarrage method;
    EXPECT_TRUE(Fire(player, method));
    for (size_t i = 0; i < enemies.size(); ++i) EXPECT_EQ(enemies[i]->hp_ < 100, c.hurt[i]) << "column " << i + 2;
    // With the orb of 5 the range must still be 3; were the value added, column 4 would be hit as
    // well.
    EXPECT_EQ(method.range_, 3);
  }
}

// The three targets lie on three different lines, one cell away to the north and two cells away to
// the east and south-west. The other five lines hit nobody but still fly and still count.
TEST_F(GeneralBarrageTest, TheAroundShotFliesEightLinesAndAveragesAtTheLatestArrival) {
  CActor& player = Place(eActorCategory::Player, 2, 2);
  CActor& north = Place(eActorCategory::Enemy, 2, 1);
  CActor& east = Place(eActorCategory::Enemy, 4, 2);
  CActor& southWest = Place(eActorCategory::Enemy, 0, 4);
  CGeneralAroundBarrage method;
  EXPECT_TRUE(Fire(player, method));
  ASSERT_EQ(shots_.size(), 8u) << "every line has a seen cell";
  float latest = 0.0f;
  // The latest end is taken over all eight shots, including those without a target, since the
  // average line waits for the last of them.
  for (const Shot& shot : shots_) {
    EXPECT_FLOAT_EQ(shot.start, GeneralBarrageTiming::kSeenShooterStart);
    latest = std::max(latest, shot.end);
  }
  for (CActor* hit : {&north, &east, &southWest}) EXPECT_LT(hit->hp_, 100);
  const std::vector<std::string> backlog = Lines(true);
  EXPECT_EQ(backlog.size(), 3u) << "the three damage lines go to the backlog only";
  // Searched in the recorded steps rather than the message log, because the delay is known only
  // there.
  const auto average = std::find_if(logSteps_.begin(), logSteps_.end(), [](const LogStep& step) {
    return step.text.find("on average") != std::string::npos;
  });
  ASSERT_NE(average, logSteps_.end());
  EXPECT_FLOAT_EQ(average->delay, latest);
  EXPECT_EQ(average->flag, 0);
  const std::vector<std::string> screen = Lines(false);
  // Exactly two lines reach the screen, the opening and the average, in that order.
  ASSERT_EQ(screen.size(), 2u);
  EXPECT_EQ(screen[0], player.GetLogName() + " fires");
  EXPECT_NE(screen[1].find("on average"), std::string::npos);
}

TEST_F(GeneralBarrageTest, TheSpreadShotFansOutAndACannonShotOrbAddsHalfItsValue) {
  struct Case {
    uint32_t cannon;
    int range;
  };
  // Half the orb's value is added to a base of 5 and rounded down: 4 gives 5 + 2 = 7, and 5 gives
  // 7 too.
  for (const Case& c : {Case{0, 5}, Case{4, 7}, Case{5, 7}}) {
    SCOPED_TRACE(c.cannon);
    ASSERT_NO_FATAL_FAILURE(StartFreshCase());
    CActor& player = Place(eActorCategory::Player, 2, 5);
    player.facing_ = kShotNorth;
    if (c.cannon != 0) Cannon(player, c.cannon);
    CGeneralSpreadBarrage method;
    EXPECT_TRUE(Fire(player, method));
    EXPECT_EQ(method.range_, c.range);
    ASSERT_EQ(shots_.size(), 3u);
    const float eighth = std::numbers::pi_v<float> / 4.0f;
    // The lines run from facing - 1 to facing + 1 with wrap-around. Facing north is 0, so the
    // first is 7 and its rotation 7 * pi / 4, not a negative angle.
    EXPECT_FLOAT_EQ(shots_[0].rotation, 7 * eighth) << "NorthWest first";
    EXPECT_FLOAT_EQ(shots_[1].rotation, 0.0f);
    EXPECT_FLOAT_EQ(shots_[2].rotation, eighth);
  }
}

TEST_F(GeneralBarrageTest, AShooterInTheDarkHasNoMotionAndItsShotsStartAtOnce) {
  CActor& player = Place(eActorCategory::Player, 3, 2);
  // Column 8 is outside the room the player sees, but the line west reaches the player five cells
  // away, within the range of 10. That crossing is what makes the shot shown although its shooter
  // is not.
  CActor& shooter = Place(eActorCategory::Enemy, 8, 2);
  shooter.facing_ = kShotWest;
  CGeneralBarrage method;
  EXPECT_TRUE(Fire(shooter, method)) << "the shot crosses the seen room";
  EXPECT_EQ(attackAnims_, 0);
  ASSERT_EQ(shots_.size(), 1u);
  EXPECT_FLOAT_EQ(shots_[0].start, 0.0f);
  ASSERT_FALSE(logSteps_.empty());
  EXPECT_EQ(logSteps_[0].text, shooter.GetLogName() + " fires");
  EXPECT_FLOAT_EQ(logSteps_[0].delay, 0.0f);
  EXPECT_LT(player.hp_, 100);
}

TEST_F(GeneralBarrageTest, OneTargetOfASpreadShotShowsItsLineWithoutAnAverage) {
  CActor& player = Place(eActorCategory::Player, 1, 2);
  player.facing_ = kShotEast;
  // Only the middle line passes this cell; the diagonals from (1, 2) have left row 2 by then. With
  // one target there is nothing to average, so its damage line goes to the screen.
  CActor& enemy = Place(eActorCategory::Enemy, 3, 2);
  CGeneralSpreadBarrage method;
  EXPECT_TRUE(Fire(player, method));
  EXPECT_LT(enemy.hp_, 100);
  EXPECT_TRUE(Lines(true).empty());
  for (const std::string& line : Lines(false)) EXPECT_EQ(line.find("on average"), std::string::npos) << line;
  EXPECT_EQ(Lines(false).size(), 2u) << "the opening and the damage line";
}

TEST_F(GeneralBarrageTest, AnUnseenSpreadShooterIsSeenThroughAnyOfItsLines) {
  struct Case {
    const char* name;
    int facing;
    bool seen;
  };
  // Facing south-west (5) fans out over 4, 5 and 6, which includes west. Facing south (4) covers
  // 3, 4 and 5, and none of these enters the seen room.
  const Case cases[] = {
      // South and south-west leave the floor at once; west crosses the seen room.
      {"only the line facing + 1 is seen", kShotSouthWest, true},
      {"no line is seen", kShotSouth, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(StartFreshCase());
    Place(eActorCategory::Player, 1, 1);
    CActor& shooter = Place(eActorCategory::Enemy, 8, 5);
    shooter.facing_ = c.facing;
    CGeneralSpreadBarrage method;
    // Prepare alone settles the sight test, so nothing is fired here.
    method.Prepare(&shooter, nullptr, nullptr);
    EXPECT_EQ(method.IsVisible(), c.seen);
  }
}

TEST_F(GeneralBarrageTest, ASeededShotEndsTheSameShownAndUnseen) {
  struct Outcome {
    std::vector<int> hp;
    std::vector<std::string> lines;
    int draws = 0;
  };
  Outcome outcome[2];
  for (int run = 0; run < 2; ++run) {
    ASSERT_NO_FATAL_FAILURE(StartFreshCase());
    // Seeded afresh in each run and before any actor is placed, so both runs draw from the same
    // sequence.
    draws_.Seed(21);
    const bool unseen = run == 1;
    if (unseen) LookAway();
    // Off all three lines of the shot, so the player takes no part in the outcome.
    Place(eActorCategory::Player, 5, 0);
    CActor& shooter = Place(eActorCategory::Enemy, 1, 2);
    shooter.facing_ = kShotEast;
    std::vector<CActor*> targets;
    // One target on each line: from (1, 2) facing east the spread passes (2, 1), (2, 2) and (2,
    // 3).
    for (int y = 1; y <= 3; ++y) targets.push_back(&Place(eActorCategory::Friend, 2, y));
    CGeneralSpreadBarrage method;
    EXPECT_EQ(Fire(shooter, method), !unseen);
    for (CActor* t : targets) outcome[run].hp.push_back(t->hp_);
    for (const auto& line : MessageLog::getInstance().GetLines()) {
      // The suffix makes a line that moved between screen and backlog count as a difference, even
      // when its text is the same.
      outcome[run].lines.push_back(line.text + (line.backlogOnly ? " (backlog)" : ""));
    }
    // The seen shot writes its lines as each projectile lands.
    std::sort(outcome[run].lines.begin(), outcome[run].lines.end());
    outcome[run].draws = draws_.count;
  }
  EXPECT_EQ(outcome[0].hp, outcome[1].hp);
  EXPECT_EQ(outcome[0].lines, outcome[1].lines);
  EXPECT_EQ(outcome[0].draws, outcome[1].draws);
  // Guards the comparison above: two runs that drew nothing would also be equal.
  EXPECT_GT(outcome[0].draws, 0);
}

}  // namespace
}  // namespace orrin::test
