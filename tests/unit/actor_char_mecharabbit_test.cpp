// The rabbits: their lists by category (a non-boss lunarabbit only
// strikes), the partner mecha rabbit's choice of
// foes next to the player, no leap without a free cell beside the target, the
// strike after the leap as an action of its own, the burst that hides the
// rabbit and gives the camera back to the viewer, and the seen and unseen
// leap ending alike.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/command/commandcontroller.h"
#include "game/actor/actoranim.h"
#include "game/actor/chars/mecharabbit.h"
#include "game/attack/generalattack.h"
#include "game/attack/generalbarrage.h"
#include "game/attack/strikeattack.h"
#include "game/battle/battleservices.h"
#include "game/dungeon/camera.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effecttypes.h"
#include "game/state/gamerandom.h"
#include "support/char_floor.h"
#include "support/command_steps.h"

namespace orrin::test {
namespace {

// The casting helpers take plain type numbers, so these constants keep each test tied to the
// enumerators the game code uses.
constexpr int kMecha = MechaRabbit::kActorType;
constexpr int kLuna = Lunarabbit::kActorType;
constexpr int kFoe = ActorTypeOf(eActorType::Mornstel);

// Fixture for both rabbits: the shared character floor plus the one message text the leap needs.
// The two helpers keep the tests to positions and outcomes.
class RabbitTest : public CharFloorTest {
 protected:
  void SetUp() override {
    CharFloorTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(addTexts({{"const_g_pszMegaLightingStealMessage", "{0} leaps"}}));
  }
  // The hit hook sits in a singleton that outlives the test, so leaving it set would make blows
  // land for certain in later tests. The burst test gives the map a camera that is a local of its
  // body, so the map's pointer is cleared before the base class takes the floor down.
  void TearDown() override {
    BattleServices::getInstance().everyHitLands = nullptr;
    map_.SetCamera(nullptr);
    CharFloorTest::TearDown();
  }
  CActor& foe(int col, int row, int32_t hp = 100000) { return cast(kFoe, eActorCategory::Enemy, 0, col, row, hp); }
  // Dereferences the lookup at once, so it is for a rabbit whose list has the leap at kLeapIndex:
  // a mecha rabbit cast as Friend or Enemy. A lunarabbit cast as Enemy has just the strike and
  // nothing at that index.
  MegaLightingSteal& leapOf(CActor& rabbit) { return *methodAt<MegaLightingSteal>(rabbit, MechaRabbit::kLeapIndex); }
};

// Compares class names in list order, since the index constants used in the other tests depend on
// that order as much as on the classes themselves.
TEST_F(RabbitTest, EachRabbitHasItsListByCategory) {
  struct Case {
    int type;
    eActorCategory category;
    std::vector<std::string> classes;
  };
  const std::vector<std::string> mecha = {typeid(CStrikeAttack).name(), typeid(MegaLightingSteal).name(),
                                          typeid(MechaRabbitDead).name()};
  const std::vector<std::string> strike = {typeid(CStrikeAttack).name()};
  const Case cases[] = {
      {kMecha, eActorCategory::Friend, mecha},
      {kMecha, eActorCategory::Enemy, mecha},
      {kLuna, eActorCategory::Player,
       {typeid(CGeneralAttack).name(), typeid(CGeneralBarrage).name(), typeid(CGeneralSpreadBarrage).name(),
        typeid(CGeneralPenetrateBarrage).name()}},
      {kLuna, eActorCategory::Boss, {typeid(CStrikeAttack).name(), typeid(EldritchBlast).name()}},
      {kLuna, eActorCategory::Enemy, strike},
      {kLuna, eActorCategory::Friend, strike},
      {kLuna, eActorCategory::NonPlayer, strike},
  };
  for (const Case& c : cases) {
    // Each case puts its rabbit on (5,3), so the floor is rebuilt to free the cell and drop the
    // previous rabbit.
    freshFloor();
    CActor& rabbit = cast(c.type, c.category, 0, 5, 3);
    EXPECT_EQ(MethodClassNamesOf(rabbit), c.classes) << c.type << "/" << static_cast<int>(c.category);
  }

  freshFloor();
  CActor& mechaRabbit = cast(kMecha, eActorCategory::Enemy, 0, 5, 3);
  const MegaLightingSteal& leap = leapOf(mechaRabbit);
  EXPECT_EQ(leap.GetSkillId(), 372);
  EXPECT_EQ(leap.weight_, 10);
  EXPECT_EQ(leap.reachShape_, eReachShape::Diamond);
  EXPECT_EQ(leap.range_, 3);
  EXPECT_EQ(leap.sightRange_, 3);
  CAttackMethod* burst = mechaRabbit.GetBehaviour()->GetAttackMethod(MechaRabbit::kBurstIndex);
  // The burst refuses even its own rabbit, which keeps it out of the choice of attacks; the dying
  // rabbit's ConfirmDeath queues it instead.
  EXPECT_FALSE(burst->CanUse(&mechaRabbit)) << "the burst is never a choice";
  EXPECT_EQ(burst->GetSkillId(), 0);

  CActor& boss = cast(kLuna, eActorCategory::Boss, 0, 2, 4);
  // The beam is the second entry of the boss's list, after the strike, hence index 1.
  const auto* blast = methodAt<EldritchBlast>(boss, 1);
  ASSERT_NE(blast, nullptr);
  EXPECT_EQ(blast->weight_, 15);
  EXPECT_EQ(blast->projectileEffect_, static_cast<int16_t>(eEffectType::HarrowvelHeadBeam));
  EXPECT_EQ(blast->projectileHeight_, -30);
  EXPECT_EQ(blast->reachShape_, eReachShape::Line);
  EXPECT_EQ(blast->range_, 10);
}

// CanTarget is asked directly, without a turn being played. The enemy rabbit at (7,5) is five
// columns from the player, beyond the leap's range of 3, and must still answer yes: the question
// here is whom the rabbit may pick, not how far it reaches.
TEST_F(RabbitTest, APartnerLeapsOnlyAtAFoeNextToThePlayerWithRoomBesideIt) {
  // The player stands at (2,2).
  struct Case {
    const char* note;
    int col, row;
    // Set for the foe on (1,1). That cell touches the player's diagonally, just as (3,3) does, so
    // the lack of a landing cell is the one thing left that can turn the answer to no.
    bool blockAround;
    bool partnerMay;
  };
  const Case cases[] = {
      {"next to the player", 3, 2, false, true},
      {"diagonal to the player", 3, 3, false, true},
      {"two cells from the player", 4, 2, false, false},
      {"far off", 6, 4, false, false},
      {"next to the player but hemmed in", 1, 1, true, false},
  };
  for (const Case& c : cases) {
    freshFloor();
    CActor& partner = cast(kMecha, eActorCategory::Friend, 0, 5, 4);
    CActor& enemyRabbit = cast(kMecha, eActorCategory::Enemy, 0, 7, 5);
    CActor& target = foe(c.col, c.row);
    if (c.blockAround) {
      // Every neighbour of (1,1) but the player's cell: two foes, and walls
      // on the fixture's open row and column 0.
      cast(kFoe, eActorCategory::Enemy, 0, 2, 1);
      cast(kFoe, eActorCategory::Enemy, 0, 1, 2);
      const int walls[][2] = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {0, 2}};
      for (const auto& w : walls) wall(w[0], w[1]);
    }
    EXPECT_EQ(leapOf(partner).CanTarget(&partner, &target), c.partnerMay) << c.note;
    EXPECT_TRUE(leapOf(enemyRabbit).CanTarget(&enemyRabbit, player_)) << c.note << ": an enemy takes any target";
    EXPECT_FALSE(leapOf(partner).CanTarget(nullptr, &target)) << c.note << ": no user, no target";
  }
}

// The rabbit itself stands on (6,3), the eighth neighbour of (5,3). Its own cell must not count as
// a place to land, otherwise the first half would find a destination.
TEST_F(RabbitTest, NoLeapWithEveryNeighbourOfTheTargetTaken) {
  CActor& rabbit = cast(kMecha, eActorCategory::Enemy, 0, 6, 3);
  CActor& target = foe(5, 3);
  // Every other neighbour of (5,3): four actors and three walls.
  cast(kFoe, eActorCategory::Enemy, 0, 4, 2);
  cast(kFoe, eActorCategory::Enemy, 0, 5, 2);
  cast(kFoe, eActorCategory::Enemy, 0, 6, 2);
  cast(kFoe, eActorCategory::Enemy, 0, 4, 3);
  wall(4, 4);
  wall(5, 4);
  wall(6, 4);
  MegaLightingSteal& leap = leapOf(rabbit);
  // Prepare looks for the landing cell, and CanExecute and Destination report what it found. No
  // command sequence is passed, because nothing is played here.
  leap.Prepare(&rabbit, &target, nullptr);
  EXPECT_FALSE(leap.CanExecute());
  EXPECT_FALSE(leap.Destination().has_value());

  // One cell given back: the rabbit lands there.
  map_.GetCell(5, 4)->SetCellType(eCellType::Floor);
  leap.Prepare(&rabbit, &target, nullptr);
  ASSERT_TRUE(leap.CanExecute());
  ASSERT_TRUE(leap.Destination().has_value());
  EXPECT_EQ(*leap.Destination(), (Orrin::Primitive::QzPoint{5, 4}));
}

TEST_F(RabbitTest, TheStrikeAfterTheLeapIsAnActionOfItsOwnWithTheOrdinaryHitRules) {
  // Makes the follow-up blow certain to land, so a miss by chance cannot hide whether the strike
  // happened.
  BattleServices::getInstance().everyHitLands = [] { return true; };
  CActor& rabbit = cast(kMecha, eActorCategory::Enemy, 0, 7, 4);
  // One hit point makes any landed blow fatal. The target's hit points right after the leap and
  // the death record after settling therefore show exactly when the strike falls.
  CActor& target = cast(kFoe, eActorCategory::Friend, 0, 4, 3, 1);
  MegaLightingSteal& leap = leapOf(rabbit);
  leap.Prepare(&rabbit, &target, nullptr);
  ASSERT_TRUE(leap.CanExecute());
  // Set between Prepare and Execute so that Execute takes the unseen path, which goes with the
  // null sequence given above.
  leap.shown_ = false;
  leap.Execute();
  EXPECT_TRUE(CDungeonMap::IsAdjacent(rabbit.GetPoints(), target.GetPoints())) << "the leap lands beside the target";
  // Both positions are read after the leap, so the facing must fit the cell the rabbit landed on
  // and not the one it left.
  EXPECT_EQ(rabbit.facing_, CDungeonMap::GetDirection(rabbit.GetPoints(), target.GetPoints()));
  EXPECT_EQ(target.hp_, 1) << "the strike waits for its own action";
  // The strike must already be waiting in the queue when Execute returns; settle then runs it.
  ASSERT_GE(CActionManager::GetInstance()->GetQueueSize(), 1u);
  settle();
  // The follow-up strike: a melee blow of the basic attack (skill id 0), not the skill.
  EXPECT_EQ(deathsNow(), std::to_string(kFoe) + ":0:0\n");
}

TEST_F(RabbitTest, TheLeapSeenAndUnseenEndsAlike) {
  BattleServices::getInstance().everyHitLands = [] { return true; };
  // The lambda sets up the scene and returns the actors to compare. Seed 23 fixes the random
  // draws, so that being seen or not is what differs between the two runs.
  const auto both = SkillRun(23, [this] {
    CActor& rabbit = cast(kMecha, eActorCategory::Enemy, 0, 5, 4);
    CActor& target = cast(kFoe, eActorCategory::Friend, 0, 3, 3, 500);
    use(rabbit, MechaRabbit::kLeapIndex, &target);
    return std::vector<CActor*>{&rabbit, &target};
  });
  ExpectSeenAndUnseenAlike(both, "leap");
  // Keeps the comparison from passing on nothing: two empty records would be alike too.
  EXPECT_NE(both.first.actors.find("@"), std::string::npos);
}

TEST_F(RabbitTest, ADyingMechaRabbitBurstsVanishesAtAboutThreeQuartersOfASecondAndTheCameraFollowsTheViewerAgain) {
  CDungeonCamera camera;
  // Starts as Fixed so that the Follow found at the end can come only from the burst's sequence.
  camera.mode_ = CDungeonCamera::Fixed;
  map_.SetCamera(&camera);
  CActor& rabbit = cast(kMecha, eActorCategory::Enemy, 0, 4, 3);

  // Its death queues the burst and goes on.
  const size_t before = CActionManager::GetInstance()->GetQueueSize();
  // The death goes ahead at once and the burst is merely queued, which shows as one more action.
  // Clearing the queue afterwards leaves the burst prepared by hand below as the one that plays.
  EXPECT_TRUE(rabbit.GetBehaviour()->ConfirmDeath(DeadInfo{}));
  EXPECT_EQ(CActionManager::GetInstance()->GetQueueSize(), before + 1);
  CActionManager::GetInstance()->Clear();

  auto* burst = methodAt<MechaRabbitDead>(rabbit, MechaRabbit::kBurstIndex);
  ASSERT_NE(burst, nullptr);
  CCommandController sequence;
  burst->Prepare(&rabbit, nullptr, &sequence);
  ASSERT_TRUE(burst->CanExecute());
  burst->shown_ = true;
  burst->Execute();
  // The steps are counted before Start, while the sequence still holds the whole burst as Execute
  // built it.
  EXPECT_EQ(CountSteps(sequence, eCommandType::ShakeCamera), 2) << "a light shake, then a hard one";
  EXPECT_EQ(CountSteps(sequence, eCommandType::ShakeAnimation), 2);

  // Steps of 1/120 s make the window narrow. The first loop ends after about 90 frames, at 0.75 s,
  // and the second after 95 frames, at about 0.792 s, so the rabbit must vanish between those two
  // moments.
  constexpr float kFrame = 1.0f / 120.0f;
  sequence.Start();
  float t = 0.0f;
  while (t < 0.75f) {
    sequence.Update(kFrame);
    t += kFrame;
  }
  EXPECT_EQ(rabbit.visible_, 1) << "still seen at " << t;
  while (t < 0.79f) {
    sequence.Update(kFrame);
    t += kFrame;
  }
  EXPECT_EQ(rabbit.visible_, 0) << "gone at " << t;
  EXPECT_EQ(camera.mode_, CDungeonCamera::Fixed) << "the camera is held while it shakes";
  // At most 1000 further frames, a little over eight seconds, so a sequence that never ends fails
  // the next assertion instead of hanging the test.
  for (int n = 0; n < 1000 && !sequence.IsFinished(); ++n) sequence.Update(kFrame);
  ASSERT_TRUE(sequence.IsFinished());
  EXPECT_EQ(camera.mode_, CDungeonCamera::Follow);
  EXPECT_EQ(camera.followed_, map_.GetViewer());
}

// The boss is cast without a weapon, so after Prepare the swing sound must be -1, meaning none,
// while the pose is the skill's and not that of an ordinary attack.
TEST_F(RabbitTest, TheBossBeamPlaysTheSkillPoseAndIsSilentWithoutAWeapon) {
  CActor& boss = cast(kLuna, eActorCategory::Boss, 0, 2, 4);
  auto* blast = methodAt<EldritchBlast>(boss, 1);
  ASSERT_NE(blast, nullptr);
  blast->Prepare(&boss, player_, nullptr);
  EXPECT_EQ(blast->attackAnim_, AnimIndex::SkillAttack);
  EXPECT_EQ(blast->swingSe_, -1);
}

}  // namespace
}  // namespace orrin::test
