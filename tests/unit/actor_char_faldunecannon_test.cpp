// Faldune's partner, enemy and boss skills: the covering shot held back at
// close quarters and aimed only next to the player, its condition only on a
// hit; the soldiers a call brings by level and room, the call's mark kept
// when none fits; the charge begun at the end of its show; the cannon's five
// lanes to the floor's edge, its HP factor and value; and each skill's seen
// and unseen forms ending alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/actor/chars/faldune.h"
#include "game/actor/chars/faldunecannon.h"
#include "game/battle/battleservices.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/state/gamerandom.h"
#include "support/char_floor.h"

namespace orrin::test {
namespace {

// Checks the skills of Faldune's behaviour on a small test floor. Most tests cast actors, take an
// attack method by its index, ask CanUse or CanTarget, then play the skill with use() and read the
// actors' state. The arithmetic behind the skills is called directly, with no scene played. The
// charge and the mark of a call are kept on the actor's behaviour, so order matters: the cannon
// needs a charge begun and two turns passed before it can fire.
constexpr int kFaldune = Faldune::kActorType;
constexpr int kFoe = ActorTypeOf(eActorType::Mornstel);
// Positions in the behaviour's list of attack methods, given both to GetAttackMethod() and to
// use(). Reordering that list means changing these as well.
constexpr int kCoverIndex = 1;
constexpr int kSummonIndex = 2;
constexpr int kChargeIndex = 3;
constexpr int kCannonIndex = 4;

// The helpers hand out references to actors on the current floor, so a test that calls
// freshFloor() casts its actors again afterwards.
class FalduneCannonTest : public CharFloorTest {
 protected:
  void SetUp() override {
    CharFloorTest::SetUp();
    // A fatal assertion inside a helper only returns from that helper. The wrapper makes SetUp()
    // stop too, so that no later step runs with the texts half added.
    ASSERT_NO_FATAL_FAILURE(addTexts({
        {"const_g_pszSummonVeroviv_0", "{0} calls the soldiers"},
        {"const_g_pszLunalightCannon_0", "{0} fires the cannon"},
        {"const_g_pszLunalightCannon_1", "{0} charges"},
        {"const_g_pszConditionMessages_4", "slow {0}"},
    }));
  }
  void TearDown() override {
    // The hook sits on a singleton that outlives the fixture. Left set, it would force hits in
    // whichever test runs next.
    BattleServices::getInstance().everyHitLands = nullptr;
    CharFloorTest::TearDown();
  }
  CActor& faldune(eActorCategory category, int col, int row, int level = 1) {
    CActor& f = cast(kFaldune, category, 0, col, row, 1000);
    f.level_ = static_cast<decltype(f.level_)>(level);
    return f;
  }
  // The large default HP lets an actor take a heavy hit and live, so its hp_ can still be compared
  // with maxHp_.
  CActor& enemy(int col, int row, int32_t hp = 100000) { return cast(kFoe, eActorCategory::Enemy, 0, col, row, hp); }
  // Counts by actor type alone, over the whole floor and whatever the category, so a test must not
  // place a Veroviv of its own.
  std::vector<CActor*> soldiers() const {
    std::vector<CActor*> out;
    for (IGameObj* obj : objects_->GetList(eGameObjType::Actor)) {
      auto* a = static_cast<CActor*>(obj);
      if (a->actorType_ == ActorTypeOf(eActorType::Veroviv2) || a->actorType_ == ActorTypeOf(eActorType::Veroviv3)) {
        out.push_back(a);
      }
    }
    return out;
  }
  // Walls on every neighbour of (col, row) but the listed ones.
  void wallAroundBut(int col, int row, const std::vector<std::pair<int, int>>& open) {
    // The middle cell is skipped because the user stands there. An empty list closes all eight
    // neighbours.
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        if (dx == 0 && dy == 0) continue;
        const std::pair<int, int> at{col + dx, row + dy};
        if (std::find(open.begin(), open.end(), at) == open.end()) wall(at.first, at.second);
      }
    }
  }
};

TEST_F(FalduneCannonTest, APartnerHoldsItsCoveringFireWithAFoeBesideIt) {
  struct Case {
    const char* note;
    eActorCategory user;
    bool foeBeside;
    bool usable;
  };
  const Case cases[] = {
      {"partner, nobody beside", eActorCategory::Friend, false, true},
      {"partner, a foe beside", eActorCategory::Friend, true, false},
      {"enemy, the partner's foe beside is its ally", eActorCategory::Enemy, true, true},
      {"boss, nobody beside", eActorCategory::Boss, false, true},
  };
  for (const Case& c : cases) {
    freshFloor();
    CActor& f = faldune(c.user, 5, 3);
    // The same actor serves both sides: cast as an Enemy, it is a foe to the partner but an ally
    // to an enemy user, whose shot therefore stays usable.
    if (c.foeBeside) enemy(6, 3);
    EXPECT_EQ(f.GetBehaviour()->GetAttackMethod(kCoverIndex)->CanUse(&f), c.usable) << c.note;
  }
  freshFloor();
  CActor& f = faldune(eActorCategory::Enemy, 5, 3);
  cast(kFoe, eActorCategory::Friend, 0, 6, 3);
  EXPECT_FALSE(f.GetBehaviour()->GetAttackMethod(kCoverIndex)->CanUse(&f)) << "an enemy with a partner beside it";
}

TEST_F(FalduneCannonTest, ThePartnerShootsOnlyAtFoesNextToThePlayer) {
  // The player stands at (2,2).
  CActor& partner = faldune(eActorCategory::Friend, 6, 4);
  // Distance is measured from the player, not the shooter: (3,2) is one cell from (2,2) and (4,2)
  // is two, though the second is nearer the partner at (6,4).
  CActor& foeByPlayer = enemy(3, 2);
  CActor& foeTwoOff = enemy(4, 2);
  CAttackMethod* cover = partner.GetBehaviour()->GetAttackMethod(kCoverIndex);
  EXPECT_TRUE(cover->CanTarget(&partner, &foeByPlayer));
  EXPECT_FALSE(cover->CanTarget(&partner, &foeTwoOff)) << "two cells from the player";
  EXPECT_FALSE(cover->CanTarget(nullptr, &foeByPlayer));
  CActor& hostile = faldune(eActorCategory::Enemy, 7, 5);
  EXPECT_TRUE(hostile.GetBehaviour()->GetAttackMethod(kCoverIndex)->CanTarget(&hostile, player_));

  // The forms' reach: the boss over its room, the others over a diamond seen as far.
  const SkillRow row{};
  const CoveringFire fromOwner(row, hostile);
  EXPECT_EQ(fromOwner.reachShape_, eReachShape::Diamond);
  EXPECT_EQ(fromOwner.range_, 5);
  EXPECT_EQ(fromOwner.sightRange_, 5);
  EXPECT_EQ(fromOwner.weight_, 20);
  CActor& boss = faldune(eActorCategory::Boss, 4, 4);
  const CoveringFire bossForm(row, boss);
  EXPECT_EQ(bossForm.reachShape_, eReachShape::SameRoom);
  EXPECT_EQ(cover->sightRange_, 5) << "the partner's row";
  EXPECT_EQ(boss.GetBehaviour()->GetAttackMethod(kCoverIndex)->sightRange_, 1) << "the boss's row, over its room";
}

TEST_F(FalduneCannonTest, TheConditionRollByDraw) {
  struct Case {
    uint32_t draw;
    int condition;
    int16_t turns;
  };
  // A draw adds a condition when draw % 100 is below 33; draw % 3 then picks the kind, lasting 2,
  // 3 or 4 turns. The pick uses the whole draw: 132 leaves 32 and passes, and 132 % 3 = 0 gives
  // Freeze, where 32 % 3 = 2 would have given Bind.
  const Case cases[] = {
      {0, static_cast<int>(eConditionType::Freeze), 2},
      {31, static_cast<int>(eConditionType::Slow), 3},
      {32, static_cast<int>(eConditionType::Bind), 4},
      {132, static_cast<int>(eConditionType::Freeze), 2},  // one draw: 132 % 100 rolls, 132 % 3 picks
      {133, -1, 0},
      {33, -1, 0},
      {99, -1, 0},
  };
  for (const Case& c : cases) {
    const CoveringFire::Rolled r = CoveringFire::RollCondition(c.draw);
    EXPECT_EQ(r.condition, c.condition) << c.draw;
    EXPECT_EQ(r.turns, c.turns) << c.draw;
  }
}

TEST_F(FalduneCannonTest, ACoveringShotThatDealsNothingAddsNoCondition) {
  // The three kinds RollCondition() is seen to give in the test above. A kind added to the roll
  // must be added here too, or a miss that adds it goes unnoticed.
  const int kinds[] = {static_cast<int>(eConditionType::Freeze), static_cast<int>(eConditionType::Slow),
                       static_cast<int>(eConditionType::Bind)};
  auto conditioned = [&](const CActor& a) {
    return std::any_of(std::begin(kinds), std::end(kinds), [&](int k) { return a.conditions_.IsActive(k); });
  };
  int landed = 0;
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    for (bool misses : {true, false}) {
      freshFloor();
      if (!misses) BattleServices::getInstance().everyHitLands = [] { return true; };
      // Seeded after freshFloor(), so nothing drawn while the floor is rebuilt can shift the
      // numbers the shot gets.
      GameRandom::Instance().setSeed(seed);
      CActor& f = faldune(eActorCategory::Enemy, 5, 4);
      CActor& target = cast(kFoe, eActorCategory::Friend, 0, 3, 3, 100000);
      if (misses) f.GetBehaviour()->GetAttackMethod(kCoverIndex)->accuracy_ = 0;
      use(f, kCoverIndex, &target);
      if (misses) {
        EXPECT_EQ(target.hp_, target.maxHp_) << seed;
        EXPECT_FALSE(conditioned(target)) << "seed " << seed;
      } else {
        landed += conditioned(target) ? 1 : 0;
      }
    }
  }
  // About a third of the draws pass the roll, so no given seed is expected to add a condition,
  // just at least one of the forty.
  EXPECT_GT(landed, 0) << "some landing shot adds its condition";
}

TEST_F(FalduneCannonTest, TheCallBringsSoldiersByLevelAndRoom) {
  struct Case {
    const char* note;
    int level;
    std::vector<std::pair<int, int>> open;  // empty: every neighbour open
    size_t soldiers;
  };
  // The counts fit level / 25 + 1 in whole numbers: 24 gives 1, 60 gives 3 and 99 gives 4. Free
  // floor beside the caller limits them further, so with two open cells the three soldiers of
  // level 60 become two.
  const Case cases[] = {
      {"level 60, room for all", 60, {}, 3},
      {"level 24", 24, {}, 1},
      {"level 99: at most four", 99, {}, 4},
      {"level 60, two floor neighbours", 60, {{5, 2}, {5, 4}}, 2},
  };
  for (const Case& c : cases) {
    freshFloor();
    CActor& f = faldune(eActorCategory::Friend, 5, 3, c.level);
    // Here an empty list means no walls at all, the opposite of what wallAroundBut() makes of one,
    // hence the test before the call.
    if (!c.open.empty()) wallAroundBut(5, 3, c.open);
    CAttackMethod* call = f.GetBehaviour()->GetAttackMethod(kSummonIndex);
    ASSERT_TRUE(call->CanUse(&f)) << c.note;
    use(f, kSummonIndex);
    const std::vector<CActor*> made = soldiers();
    EXPECT_EQ(made.size(), c.soldiers) << c.note;
    for (CActor* s : made) {
      EXPECT_TRUE(CDungeonMap::IsAdjacent(s->GetPoints(), f.GetPoints())) << c.note;
      EXPECT_NE(s->stateFlags_ & ActorState::Summoned, 0) << c.note;
      EXPECT_EQ(s->category_, eActorCategory::Friend) << c.note;
    }
    EXPECT_TRUE(behaviourOf<Faldune>(f).VerovivSummoned()) << c.note;
    EXPECT_FALSE(call->CanUse(&f)) << c.note << ": a partner calls once";
  }
  EXPECT_EQ(SummonVeroviv::RabbitsOfLevel(0), 1);
  EXPECT_EQ(SummonVeroviv::RabbitsOfLevel(25), 2);
  EXPECT_EQ(SummonVeroviv::RabbitsOfLevel(74), 3);
}

TEST_F(FalduneCannonTest, ACallWithNoRoomStillMarksItMadeAndABossMayCallAgain) {
  CActor& f = faldune(eActorCategory::Friend, 5, 3, 60);
  wallAroundBut(5, 3, {});
  CAttackMethod* call = f.GetBehaviour()->GetAttackMethod(kSummonIndex);
  EXPECT_FALSE(call->CanUse(&f)) << "no floor neighbour";
  // CanUse() has just refused, so the method is driven by hand: Prepare() still leaves it
  // executable, and Execute() finds no cell to fill yet sets the mark. The outcome is read
  // straight after Execute().
  call->Prepare(&f, nullptr, nullptr);
  ASSERT_TRUE(call->CanExecute());
  call->shown_ = false;
  call->Execute();
  EXPECT_TRUE(soldiers().empty());
  EXPECT_TRUE(behaviourOf<Faldune>(f).VerovivSummoned());

  freshFloor();
  // Level 30 calls two soldiers, 30 / 25 + 1, which leaves neighbours free for the second call
  // asked about below.
  CActor& boss = faldune(eActorCategory::Boss, 5, 3, 30);
  use(boss, kSummonIndex);
  EXPECT_EQ(soldiers().size(), 2u);
  EXPECT_TRUE(boss.GetBehaviour()->GetAttackMethod(kSummonIndex)->CanUse(&boss)) << "a boss calls again";
}

TEST_F(FalduneCannonTest, TheChargeBeginsAtTheEndOfItsShowAndTheCannonEndsIt) {
  CActor& f = faldune(eActorCategory::Boss, 5, 3);
  Faldune& b = behaviourOf<Faldune>(f);
  CAttackMethod* charge = f.GetBehaviour()->GetAttackMethod(kChargeIndex);
  CAttackMethod* cannon = f.GetBehaviour()->GetAttackMethod(kCannonIndex);
  EXPECT_TRUE(charge->CanUse(&f));
  EXPECT_FALSE(cannon->CanUse(&f)) << "nothing charged";
  use(f, kChargeIndex, player_);
  EXPECT_TRUE(b.IsCharging());
  EXPECT_FALSE(charge->CanUse(&f)) << "already charging";
  EXPECT_FALSE(cannon->CanUse(&f)) << "not on the turn it began";
  // Each OnTurnAI() stands for one turn of the charging actor.
  f.GetBehaviour()->OnTurnAI();
  f.GetBehaviour()->OnTurnAI();
  ASSERT_TRUE(cannon->CanUse(&f)) << "the second turn after";
  EXPECT_TRUE(cannon->IsUntargeted());
  use(f, kCannonIndex);
  EXPECT_FALSE(b.IsCharging());
  // Firing ends the charge but the counter still reads 2, so code that wants to know whether a
  // charge is running must ask IsCharging(), not the counter.
  EXPECT_EQ(b.ChargeCounter(), 2);
}

TEST_F(FalduneCannonTest, TheBossCannonHitsEveryActorOnTheFiveRowsToTheEdge) {
  BattleServices::getInstance().everyHitLands = [] { return true; };
  player_->hp_ = player_->maxHp_ = 100000;
  CActor& boss = faldune(eActorCategory::Boss, 1, 3);
  // Facing east from (1,3), the lanes are rows 1 to 5 from column 2 on. The actors at (6,1) and
  // (7,5) test the outer rows, and the enemies among those hit show that a boss does not spare its
  // own side.
  boss.facing_ = 2;  // East
  std::vector<CActor*> hit = {&enemy(6, 1), &enemy(7, 5), &enemy(3, 3), player_,
                              &cast(kFoe, eActorCategory::Friend, 0, 4, 4)};
  std::vector<CActor*> spared = {&enemy(1, 1), &enemy(1, 5)};  // the boss's own column
  // The wall is on row 4, between the boss and the friend at (4,4), who must be hit all the same.
  wall(2, 4);  // walls do not stop a lane
  std::vector<CActor*> targets = LunalightCannon::LaneTargets(map_, boss);
  // Vector equality depends on order, so both lists are sorted by address; the order in which
  // LaneTargets() returns actors is left open.
  std::sort(targets.begin(), targets.end());
  std::vector<CActor*> expected = hit;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(targets, expected);

  Faldune& b = behaviourOf<Faldune>(boss);
  // The charge is started directly, without playing its skill, but the two turns must still pass
  // before the cannon may fire.
  b.StartCharge();
  b.OnTurnAI();
  b.OnTurnAI();
  use(boss, kCannonIndex);
  for (CActor* a : hit) EXPECT_LT(a->hp_, a->maxHp_) << a->GetPoints().x << "," << a->GetPoints().y;
  for (CActor* a : spared) EXPECT_EQ(a->hp_, a->maxHp_);

  // A partner's lanes take only enemies and bosses.
  freshFloor();
  CActor& partner = faldune(eActorCategory::Friend, 1, 3);
  partner.facing_ = 2;
  CActor& foe = enemy(5, 2);
  // This friend stands on the middle lane, so its absence from the result comes from its category,
  // not its place.
  cast(kFoe, eActorCategory::Friend, 0, 4, 3);
  EXPECT_EQ(LunalightCannon::LaneTargets(map_, partner), std::vector<CActor*>{&foe});
}

TEST_F(FalduneCannonTest, TheCannonsHpFactorAndValue) {
  struct Case {
    int64_t hp, maxHp;
    double factor;
  };
  // The factor is maxHp / hp, held at 3: 150 of 300 gives 2, while 50 of 300 would give 6 and is
  // cut to 3. Zero HP also gives 3, with no division by zero.
  const Case cases[] = {{300, 300, 1.0}, {150, 300, 2.0}, {100, 300, 3.0}, {50, 300, 3.0}, {0, 300, 3.0}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(LunalightCannon::HpFactor(c.hp, c.maxHp), c.factor) << c.hp;
  EXPECT_NEAR(LunalightCannon::HpFactor(101, 300), 2.970297, 1e-6);
  // 2 x level + turns / 10 + the scaled damage + 20, then the orb's share.
  EXPECT_EQ(LunalightCannon::CannonValue(10, 55, 100, 1.0, 0), 145);
  EXPECT_EQ(LunalightCannon::CannonValue(10, 55, 100, 3.0, 0), 345);
  EXPECT_EQ(LunalightCannon::CannonValue(10, 55, 100, 1.0, 50), 217);
  // The scaled damage, 6000000000, is cut to 1000000000 before the 2 for the level and the flat 20
  // are added, so the sum still fits in 32 bits.
  EXPECT_EQ(LunalightCannon::CannonValue(1, 0, 2000000000, 3.0, 0), 1000000022) << "the scaled part is capped";
}

TEST_F(FalduneCannonTest, EachSkillSeenAndUnseenEndsAlike) {
  // With hits forced, a chance miss cannot leave a scene with no damage to compare.
  BattleServices::getInstance().everyHitLands = [] { return true; };
  struct Scene {
    const char* note;
    std::function<std::vector<CActor*>()> play;
  };
  // Each scene casts its own actors and returns those whose end state is to be compared.
  const Scene scenes[] = {
      {"covering fire",
       [this] {
         CActor& f = faldune(eActorCategory::Enemy, 5, 4);
         CActor& target = cast(kFoe, eActorCategory::Friend, 0, 3, 3, 100000);
         use(f, kCoverIndex, &target);
         return std::vector<CActor*>{&f, &target};
       }},
      {"the call",
       [this] {
         CActor& f = faldune(eActorCategory::Boss, 5, 3, 60);
         use(f, kSummonIndex);
         return std::vector<CActor*>{&f};
       }},
      {"the charge",
       [this] {
         CActor& f = faldune(eActorCategory::Friend, 5, 3);
         use(f, kChargeIndex, player_);
         return std::vector<CActor*>{&f};
       }},
      {"the cannon",
       [this] {
         // The player stands in the cannon's lanes as well, so his HP is raised to outlast the
         // shot.
         player_->hp_ = player_->maxHp_ = 100000;
         CActor& f = faldune(eActorCategory::Boss, 1, 3);
         f.facing_ = 2;
         CActor& a = enemy(4, 2, 5000);
         CActor& c = enemy(6, 4, 5000);
         Faldune& b = behaviourOf<Faldune>(f);
         b.StartCharge();
         b.OnTurnAI();
         b.OnTurnAI();
         use(f, kCannonIndex);
         return std::vector<CActor*>{&f, &a, &c};
       }},
  };
  for (const Scene& s : scenes) ExpectSeenAndUnseenAlike(SkillRun(31, s.play), s.note);
}

}  // namespace
}  // namespace orrin::test
