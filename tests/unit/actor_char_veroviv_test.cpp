// The soldiers: the lists by type, the marksman's critical on a floating
// mark, a shot past a shot-blocking landform, the bayonet's hit and
// conditions, the commander's volley count, its bombs at 75, 50 and 25 % one
// at a time and its stillness while one lies, and the seen and unseen forms
// ending alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "game/actor/chars/veroviv.h"
#include "game/attack/strikeattack.h"
#include "game/battle/battleservices.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/landform.h"
#include "game/state/gamerandom.h"
#include "support/char_floor.h"
#include "support/log_capture.h"

namespace orrin::test {
namespace {

constexpr int kRecruit = ActorTypeOf(eActorType::Veroviv1);
constexpr int kMarksman = ActorTypeOf(eActorType::Veroviv2);
constexpr int kBayonet = ActorTypeOf(eActorType::Veroviv3);
constexpr int kCommander = VerovivEX::kActorType;
constexpr int kFoe = ActorTypeOf(eActorType::Mornstel);

// Gives the soldiers' tests a lasting mark and counts of what lies on the floor. Hits are not
// forced here by default; a test that needs it sets the hook itself.
class VerovivTest : public CharFloorTest {
 protected:
  void SetUp() override {
    CharFloorTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(addTexts({
        {"const_g_pszAttackActionMessage_1", "{0} hit {1} for {2} in all"},
        {"const_g_pszBayonetStream_0", "{0} fires a volley"},
        {"const_g_pszBombSetup_0", "{0} sets a bomb"},
        {"const_g_pszConditionMessages_4", "slow {0}"},
    }));
  }
  void TearDown() override {
    // Clears the hook for all tests, whether or not they set it, since the singleton keeps it
    // beyond the test.
    BattleServices::getInstance().everyHitLands = nullptr;
    CharFloorTest::TearDown();
  }
  // The large default HP lets the mark outlive any of the attacks tested, so a wound can be read
  // from it. It is a Friend and so a foe of the enemy soldiers.
  CActor& mark(int col, int row, int32_t hp = 100000) { return cast(kFoe, eActorCategory::Friend, 0, col, row, hp); }
  // Relies on the actor having started at full HP.
  static bool hurt(const CActor& a) { return a.hp_ < a.maxHp_; }
  int landformsOnFloor() const {
    int n = 0;
    for (IGameObj* obj : objects_->GetList(eGameObjType::Landform)) n += obj != nullptr ? 1 : 0;
    return n;
  }
  // Counts both forms of the bomb, the plain and the red one, so the result doesn't depend on
  // which of them lies there at the moment.
  int bombsOnFloor() const {
    int n = 0;
    for (IGameObj* obj : objects_->GetList(eGameObjType::Landform)) {
      const auto* l = static_cast<const CLandform*>(obj);
      if (l->IsType(eLandformType::EarthBreakBomb) || l->IsType(eLandformType::EarthBreakBombRed)) ++n;
    }
    return n;
  }
};

TEST_F(VerovivTest, EachTypeHasItsList) {
  struct Case {
    int type;
    // Both sides of the comparison come from type_info::name(), so the spelling, which differs
    // between compilers, has no influence. The order of the list does count.
    std::vector<std::string> classes;
  };
  const Case cases[] = {
      {kRecruit, {typeid(CStrikeAttack).name()}},
      {kMarksman, {typeid(BayonetAttack).name()}},
      {kBayonet, {typeid(BayonetCondAttack).name()}},
      {kCommander,
       {typeid(BayonetAttack).name(), typeid(BayonetCondAttack).name(), typeid(BayonetStream).name(),
        typeid(BombSetup).name()}},
  };
  for (const Case& c : cases) {
    CActor& soldier = cast(c.type, eActorCategory::Enemy, 0, 4, 3);
    EXPECT_EQ(MethodClassNamesOf(soldier), c.classes) << c.type;
    freshFloor();
  }
  CActor& commander = cast(kCommander, eActorCategory::Enemy, 0, 4, 3);
  // A weight of 0 keeps the bomb out of the weighted draw; the commander asks for it in
  // DecideAttack when the HP calls for it.
  const CAttackMethod* bomb = commander.GetBehaviour()->GetAttackMethod(VerovivEX::kBombIndex);
  EXPECT_EQ(bomb->weight_, 0) << "the bomb is never a weighted choice";
  EXPECT_EQ(bomb->GetSkillId(), 249);
  EXPECT_EQ(commander.GetBehaviour()->GetAttackMethod(2)->GetSkillId(), 248);
}

TEST_F(VerovivTest, TheMarksmanAlwaysStrikesAFloatingMarkCriticallyUnlessSealed) {
  for (bool sealed : {false, true}) {
    freshFloor();
    CActor& marksman = cast(kMarksman, eActorCategory::Enemy, 0, 2, 3);
    marksman.facing_ = 2;
    if (sealed) marksman.conditions_.Add(static_cast<int>(eConditionType::Sealed), 10, false);
    CActor& target = mark(5, 3);
    target.conditions_.Add(static_cast<int>(eConditionType::Float), 10, false);
    use(marksman, 0, &target);
    // Reads the rate that the shot left in the method, so the check holds whether or not the shot
    // landed.
    EXPECT_EQ(marksman.GetBehaviour()->GetAttackMethod(0)->criticalRate_, sealed ? 0 : 100) << sealed;
  }
}

TEST_F(VerovivTest, AShotBlockingLandformEndsTheTraceButTheMarkStillTakesTheShot) {
  BattleServices::getInstance().everyHitLands = [] { return true; };
  CActor& marksman = cast(kMarksman, eActorCategory::Enemy, 0, 2, 3);
  marksman.facing_ = 2;
  // The bomb is at column 4, between the marksman at 2 and the mark at 5, so the trace meets it
  // first.
  putLandform(eLandformType::EarthBreakBomb, 4, 3);
  CActor& target = mark(5, 3);
  use(marksman, 0, &target);
  EXPECT_TRUE(hurt(target));
}

TEST_F(VerovivTest, AShooterOnNoCellDoesNothing) {
  CActor& marksman = cast(kMarksman, eActorCategory::Enemy, 0, 2, 3);
  CActor& target = mark(4, 3);
  // The cell has to let go of him as well as his own coordinates changing; otherwise the floor
  // would still have him at (2,3).
  map_.GetCell(2, 3)->SetObj(eGameObjType::Actor, nullptr);
  marksman.SetPoints({-1, -1});
  // With hits forced, an unhurt mark can't be put down to a miss.
  BattleServices::getInstance().everyHitLands = [] { return true; };
  use(marksman, 0, &target);
  EXPECT_FALSE(hurt(target));
}

TEST_F(VerovivTest, TheBayonetNeverMissesAndAddsOneOfItsFourConditionsAQuarterOfTheTime) {
  int conditioned = 0;
  constexpr int kTries = 200;
  for (int i = 0; i < kTries; ++i) {
    freshFloor();
    // A fixed seed for each try makes the whole count repeatable: the 200 tries use the seeds 100
    // to 299.
    GameRandom::Instance().setSeed(100 + static_cast<uint32_t>(i));
    CActor& bayonet = cast(kBayonet, eActorCategory::Enemy, 0, 4, 3);
    CActor& target = mark(5, 3);
    use(bayonet, 0, &target);
    // No hook forces the hit here, so it is the bayonet's own rule that must hold in all the
    // tries.
    ASSERT_TRUE(hurt(target)) << "try " << i;
    int given = 0;
    for (eConditionType c : {eConditionType::Confusion, eConditionType::Slow, eConditionType::Soften,
                             eConditionType::Weaken}) {
      given += target.HasCondition(c) ? 1 : 0;
    }
    EXPECT_LE(given, 1);
    conditioned += given;
  }
  // A quarter of 200 is 50. The bounds leave room for the draw, above 25 and below 80, and still
  // tell a quarter from none or from half.
  EXPECT_GT(conditioned, kTries / 8);
  EXPECT_LT(conditioned, kTries * 2 / 5);
}

TEST_F(VerovivTest, TheVolleyGrowsAsHpFalls) {
  struct Case {
    int64_t hp, maxHp;
    int shots;
  };
  // The numbers fit 12 less the full tenths of HP left: 95 of 100 has nine full tenths and gives
  // 3, 9 of 100 has none and gives 12. The pairs near two thousand million need 64-bit arithmetic,
  // since ten times that overflows 32 bits, and one point lost there already adds a shot.
  const Case cases[] = {
      {100, 100, 2},   {95, 100, 3},     {50, 100, 7},          {10, 100, 11},
      {9, 100, 12},    {1, 100, 12},     {0, 100, 12},          {2000000000, 2000000000, 2},
      {1999999999, 2000000000, 3},
  };
  for (const Case& c : cases) EXPECT_EQ(BayonetStream::ShotCount(c.hp, c.maxHp), c.shots) << c.hp << "/" << c.maxHp;
}

TEST_F(VerovivTest, HpPercentHoldsForLargeHp) {
  // A hundred times this HP doesn't fit 32 bits. The last check covers a maximum of 0, which must
  // give 0 and not divide.
  EXPECT_EQ(VerovivEX::HpPercent(1500000000, 2000000000), 75);
  EXPECT_EQ(VerovivEX::HpPercent(50, 100), 50);
  EXPECT_EQ(VerovivEX::HpPercent(5, 0), 0);
}

TEST_F(VerovivTest, TheCommanderSetsABombAtEachThresholdOneAtATimeAndNeverAFourth) {
  FreshFloorPopulation(true);  // the floor makes landforms
  CActor& commander = cast(kCommander, eActorCategory::Enemy, 0, 4, 3, 1000);
  auto& ex = behaviourOf<VerovivEX>(commander);
  commander.hp_ = 800;
  // Called for its effect on bombRequested_, which must stay false at 80 %.
  ex.DecideAttack();
  EXPECT_FALSE(ex.bombRequested_) << "above 75 %";
  // This passes 75, 50 and 25 % at once, yet the bombs still come singly, because a turn sets one
  // at most and the next waits until the last is gone.
  commander.hp_ = 200;  // 80 % to 20 % in one blow
  // DecideAttack raises the request and PerformAttack carries it out, so they must be called in
  // this order. settle() then lets the queued steps finish before the floor is counted.
  EXPECT_EQ(ex.DecideAttack(), 1);
  EXPECT_TRUE(ex.PerformAttack());
  settle();
  EXPECT_EQ(ex.bombsSet_, 1);
  EXPECT_EQ(bombsOnFloor(), 1);
  EXPECT_TRUE(commander.HasCondition(eConditionType::Hardening));
  // While the bomb lies it holds still.
  EXPECT_EQ(ex.DecideAttack(), 1);
  // The decision still claims the turn with 1, but PerformAttack returns false: the commander uses
  // no skill while it waits.
  EXPECT_FALSE(ex.PerformAttack());
  // The bomb gone, the next thresholds follow one a turn.
  for (int expected : {2, 3}) {
    // Cleared by hand in place of a blast, as the wait would otherwise hold back the next bomb.
    ex.bombPending_ = false;  // the last one went off
    EXPECT_EQ(ex.DecideAttack(), 1);
    EXPECT_TRUE(ex.PerformAttack());
    settle();
    EXPECT_EQ(ex.bombsSet_, expected);
  }
  ex.bombPending_ = false;
  // The lowest HP there is, with all three thresholds used up, so no HP value can call for another
  // bomb.
  commander.hp_ = 1;
  ex.DecideAttack();
  EXPECT_FALSE(ex.bombRequested_) << "never a fourth";
}

// The bomb lies on the nearest free ring round the commander; where no cell
// of the floor is free it is not left anywhere, and the log says so once.
TEST_F(VerovivTest, TheBombLiesBesideTheCommanderOrNowhereWithALine) {
  FreshFloorPopulation(true);
  CActor& commander = cast(kCommander, eActorCategory::Enemy, 0, 4, 3, 1000);
  hideEverything();
  use(commander, VerovivEX::kBombIndex);
  ASSERT_EQ(bombsOnFloor(), 1);
  for (IGameObj* obj : objects_->GetList(eGameObjType::Landform)) {
    const Orrin::Primitive::QzPoint at = obj->GetPoints();
    // The larger of the two offsets is the ring's number, so 1 means one of the eight cells around
    // (4,3), diagonals included.
    EXPECT_EQ(std::max(std::abs(at.x - 4), std::abs(at.y - 3)), 1) << "at " << at.x << "," << at.y;
  }

  freshFloor();
  // Repeated because the new floor has to make landforms too; without them the fill below would
  // leave the cells free.
  FreshFloorPopulation(true);
  hideEverything();
  CActor& boxed = cast(kCommander, eActorCategory::Enemy, 0, 4, 3, 1000);
  // Every other floor cell holds a landform already.
  for (int row = 0; row < map_.GetHeight(); ++row) {
    for (int col = 0; col < map_.GetWidth(); ++col) {
      const CCell* cell = map_.GetCell(col, row);
      // The commander's own cell stays without a landform, so the test also shows that the bomb
      // isn't put under its feet.
      if (cell == nullptr || !cell->IsFloor() || (col == 4 && row == 3)) continue;
      map_.CreateLandform(static_cast<int>(eLandformType::Bog), {col, row}, PlaceExact);
    }
  }
  const int before = landformsOnFloor();
  ASSERT_GT(before, 0);
  // Opened after the floor is filled, so that it holds the lines of the skill and none of the
  // preparation.
  LogCapture log;
  use(boxed, VerovivEX::kBombIndex);
  EXPECT_EQ(bombsOnFloor(), 0);
  EXPECT_EQ(landformsOnFloor(), before);
  EXPECT_EQ(log.count("for its time bomb"), 1);
  EXPECT_TRUE(boxed.HasCondition(eConditionType::Hardening)) << "the rest of the skill goes on";
}

TEST_F(VerovivTest, ABlastOrAFloorWithoutBombsEndsTheWait) {
  CActor& commander = cast(kCommander, eActorCategory::Enemy, 0, 4, 3, 1000);
  auto& ex = behaviourOf<VerovivEX>(commander);
  ex.bombPending_ = true;
  DamageResult result;
  // This is the skill id by which the commander knows the blast of its bomb; damage that carries
  // it ends the wait.
  result.skillId = 683;
  ex.OnDamaged(result);
  EXPECT_FALSE(ex.bombPending_);
  ex.bombPending_ = true;
  // The second way out of the wait: DecideAttack looks at the floor, and with no bomb there it
  // drops the flag. Otherwise a bomb that vanished without hurting the commander would keep it
  // still for good.
  ex.DecideAttack();
  EXPECT_FALSE(ex.bombPending_) << "no bomb lies on the floor";
}

TEST_F(VerovivTest, SeenAndUnseenEndAlike) {
  struct Scene {
    const char* name;
    // Each scene casts its own actors when called, so it can be played again for the other form
    // and for each seed.
    std::function<std::vector<CActor*>()> play;
  };
  const std::vector<Scene> scenes = {
      {"shot",
       [this] {
         CActor& s = cast(kMarksman, eActorCategory::Enemy, 0, 2, 3);
         s.facing_ = 2;
         CActor& m = mark(6, 3, 500);
         use(s, 0, &m);
         return std::vector<CActor*>{&s, &m};
       }},
      {"bayonet",
       [this] {
         CActor& s = cast(kBayonet, eActorCategory::Enemy, 0, 4, 3);
         CActor& m = mark(5, 3, 500);
         use(s, 0, &m);
         return std::vector<CActor*>{&s, &m};
       }},
      {"volley",
       [this] {
         CActor& s = cast(kCommander, eActorCategory::Enemy, 0, 2, 3, 1000);
         // With 400 of 1000 HP the volley has 12 less 4, that is 8 shots, and the mark gets 5000
         // HP to match.
         s.hp_ = 400;
         s.facing_ = 2;
         CActor& m = mark(6, 3, 5000);
         use(s, 2, &m);
         return std::vector<CActor*>{&s, &m};
       }},
  };
  for (const Scene& scene : scenes) {
    for (uint32_t seed : {5u, 17u, 41u}) {
      // Deaths are left out of this comparison; the state of the returned actors is what has to
      // agree.
      ExpectSeenAndUnseenAlike(SkillRun(seed, scene.play), std::string(scene.name) + " seed " + std::to_string(seed),
                               DeathsCompared::No);
    }
  }
}

}  // namespace
}  // namespace orrin::test
