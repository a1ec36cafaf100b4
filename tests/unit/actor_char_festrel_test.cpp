// Festrel: her lists by category and rank, the blocking stance's front arc,
// reductions and counters, what ends it, the barrages' reach and targets,
// the sword's two forms, the partner's smoke screen and strip, the enemy's
// alert and paint ball, and every skill ending alike seen or unseen.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/action/attackaction.h"
#include "game/action/damagesequences.h"
#include "game/actor/chars/festrel.h"
#include "game/actor/damagerecords.h"
#include "game/attack/generalattack.h"
#include "game/battle/battleservices.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effecttypes.h"
#include "game/dungeon/turnrules.h"
#include "game/sound/setypes.h"
#include "game/state/gamerandom.h"
#include "support/char_floor.h"

namespace orrin::test {
namespace {

using QzPoint = Orrin::Primitive::QzPoint;

constexpr int kFestrel = Festrel::kActorType;
constexpr int kFestrelFoe = 0;  // a plain fighter
// Facing 2 points toward growing x: the stance cases put a foe at (5,3) in front of her at (4,3)
// and one at (3,3) behind her.
constexpr int kFestrelEast = 2;

// Builds on the shared floor fixture and adds two things: short texts the log lines can be
// compared with exactly, and a hook that makes every blow land. A test that needs a miss has to
// take the hook away itself.
class FestrelTest : public CharFloorTest {
 protected:
  void SetUp() override {
    CharFloorTest::SetUp();
    // The {0}-style slots are filled in when a line is logged, so a test expects the log name plus
    // the words given here. Changing a text changes the expected lines further down, such as
    // "sweeps", "paints" and "no longer hidden".
    ASSERT_NO_FATAL_FAILURE(addTexts({{"const_g_pszBlockingCounterMessage_0", "{0} guards"},
                                      {"const_g_pszEnchantedSwordMessage_0", "{0} sweeps"},
                                      {"const_g_pszSmokeScreenMessage_0", "{0} smokes {1}"},
                                      {"const_g_pszChewingSatisfactionMessage_0", "{0} strikes the column"},
                                      {"const_g_pszConchAlertMessage_0", "{0} blows the conch"},
                                      {"const_g_pszPaintBallMessage", "{0} paints"},
                                      {"const_g_szInactivateConditionMessage_0", "{0} no longer {1}"},
                                      {"const_g_pszConditionName_18", "hidden"},
                                      {"const_g_pszConditionName_25", "unseen"},
                                      {"const_g_pszConditionMessages_52", "wakeful {0}"},
                                      {"const_g_pszConditionMessagesForArea_52", "all wakeful"},
                                      {"const_g_pszBlowOutMessage_0", "{0} knocks {1} {2}"},
                                      {"const_g_pszBlowOutMessage_1", "{0} crashes into {1} {2}"},
                                      {"const_g_pszBlowOutMessage_2", "{0} crashes {1}"}}));
    // With chance out of the way, a target left unhurt means the skill did not reach or choose it,
    // not that the blow missed.
    BattleServices::getInstance().everyHitLands = [] { return true; };
  }
  void TearDown() override {
    // The services object is a singleton that outlives the fixture, so the hook must be cleared
    // here or it would stay in force for tests that run later in the same process.
    BattleServices::getInstance().everyHitLands = nullptr;
    CharFloorTest::TearDown();
  }
  CActor& festrel(eActorCategory category, int rank, int col, int row, int facing = kFestrelEast) {
    CActor& f = cast(kFestrel, category, rank, col, row, 500);
    f.facing_ = static_cast<int8_t>(facing);
    return f;
  }
  // The high default keeps foes alive through a blow and gives the damage checks their base: tests
  // compare hp_ with 5000 or subtract from it.
  CActor& foe(int col, int row, int32_t hp = 5000) { return cast(kFestrelFoe, eActorCategory::Enemy, 0, col, row, hp); }
  // The attacker's basic attack on the target, played without the replies it queued.
  void strike(CActor& attacker, CActor& target, bool asCounter = false) {
    // Method 0 is the attacker's plain attack. The action is queued and run by hand so that any
    // reply it provokes stays in the queue, where queuedReactions() can look at it; settle() would
    // play the reply too.
    auto action = std::make_unique<CAttackAction>(&attacker, &target, attacker.GetBehaviour()->GetAttackMethod(0));
    action->SetCounter(asCounter);
    CActionManager::GetInstance()->Add(std::move(action));
    runQueued();
  }
  // Gives access to the blocking state, which lives in her behaviour object and not in the actor.
  static Festrel& stance(CActor& f) { return behaviourOf<Festrel>(f); }
};

TEST_F(FestrelTest, EachCategoryHasItsListByRank) {
  struct Case {
    eActorCategory category;
    int rank;
    // The comparison covers order as well as content. The order matters because the other tests,
    // and the counters, pick a method by its index in this list.
    std::vector<std::type_index> classes;
  };
  const Case cases[] = {
      {eActorCategory::Player, 0,
       SkillClasses<CGeneralAttack, FestrelNormalBarrage, FestrelVBarrage, BlockingCounter, EnchantedSword,
                    CGeneralAttack>()},
      {eActorCategory::Friend, 2,
       SkillClasses<CGeneralAttack, SmokeScreen, ChewingSatisfactionMethod, EnchantedSword>()},
      {eActorCategory::NonPlayer, 3, SkillClasses<CStrikeAttack>()},
      {eActorCategory::Enemy, 0, SkillClasses<FestrelAttack>()},
      {eActorCategory::Enemy, 1, SkillClasses<FestrelAttack, ConchAlert, PaintBall>()},
      {eActorCategory::Boss, 5, SkillClasses<FestrelAttack, ConchAlert, PaintBall>()},
  };
  for (const Case& c : cases) {
    // Each case starts on an empty floor, so the Festrel of the case before is not standing on
    // (5,3).
    freshFloor();
    CActor& f = festrel(c.category, c.rank, 5, 3);
    EXPECT_EQ(SkillClassesOf(*f.GetBehaviour()), c.classes)
        << "category " << static_cast<int>(c.category) << " rank " << c.rank;
  }
  // The parameters: {category, rank, index, skill id, kind, formula, reach, range, weight, power}.
  struct Param {
    eActorCategory category;
    int rank, index, skillId, kind, formula;
    eReachShape reach;
    int range, weight;
    float power;
  };
  // Rows that differ only in rank pin the steps of the paint ball's reach: a diamond of 3 at rank
  // 2, a diamond of 4 at rank 3, the whole room from rank 4. The player's stance and her sixth
  // method both carry weight 0.
  const Param params[] = {
      {eActorCategory::Player, 0, 1, 1, 2, 1, eReachShape::Line, 10, 10, 1.0f},
      {eActorCategory::Player, 0, 2, 1, 2, 1, eReachShape::Line, 5, 10, 1.5f},
      {eActorCategory::Player, 0, 3, 279, 4, 0, eReachShape::Adjacent, 1, 0, 1.0f},
      {eActorCategory::Player, 0, 4, 278, 4, 1, eReachShape::Square, 1, 20, 1.0f},
      {eActorCategory::Player, 0, 5, 0, 0, 0, eReachShape::Adjacent, 1, 0, 0.5f},
      {eActorCategory::Friend, 0, 1, 276, 2, 1, eReachShape::Diamond, 3, 15, 1.0f},
      {eActorCategory::Friend, 0, 2, 277, 4, 2, eReachShape::Square, 4, 10, 2.0f},
      {eActorCategory::Friend, 0, 3, 278, 4, 0, eReachShape::Diamond, 3, 20, 2.0f},
      {eActorCategory::Enemy, 1, 1, 68, 4, 0, eReachShape::SameRoom, 1, 20, 1.0f},
      {eActorCategory::Enemy, 2, 2, 338, 4, 0, eReachShape::Diamond, 3, 20, 1.0f},
      {eActorCategory::Enemy, 3, 2, 338, 4, 0, eReachShape::Diamond, 4, 20, 1.0f},
      {eActorCategory::Boss, 4, 2, 338, 4, 0, eReachShape::SameRoom, 1, 20, 1.0f},
      {eActorCategory::Enemy, 9, 2, 338, 4, 0, eReachShape::SameRoom, 1, 20, 1.0f},  // past the table: its last row
  };
  for (const Param& p : params) {
    freshFloor();
    CActor& f = festrel(p.category, p.rank, 5, 3);
    const CAttackMethod& m = *f.GetBehaviour()->GetAttackMethod(p.index);
    // One assertion serves every row, so the note is what tells which row failed.
    const std::string note = "category " + std::to_string(static_cast<int>(p.category)) + " rank " +
                             std::to_string(p.rank) + " method " + std::to_string(p.index);
    EXPECT_EQ(m.GetSkillId(), p.skillId) << note;
    EXPECT_EQ(m.attackKind_, p.kind) << note;
    EXPECT_EQ(m.damageFormula_, p.formula) << note;
    EXPECT_EQ(m.reachShape_, p.reach) << note;
    // A whole-room reach has no range worth checking; the 1 in those rows is only a filler.
    if (p.reach != eReachShape::SameRoom) {
      EXPECT_EQ(m.range_, p.range) << note;
    }
    EXPECT_EQ(m.weight_, p.weight) << note;
    EXPECT_FLOAT_EQ(m.power_, p.power) << note;
  }
  // Only the player raises the stance: no other list holds the skill.
  for (eActorCategory other : {eActorCategory::Friend, eActorCategory::Enemy, eActorCategory::Boss}) {
    freshFloor();
    // Rank 5 lies above the low ranks where the enemy's list is still a single attack, so the
    // search covers the fuller lists.
    CActor& f = festrel(other, 5, 5, 3);
    for (int i = 0; i < f.GetBehaviour()->GetAttackMethodCount(); ++i) {
      // The cast gives null for a method of another class, so null at each index proves the stance
      // is absent from the list.
      EXPECT_EQ(dynamic_cast<BlockingCounter*>(f.GetBehaviour()->GetAttackMethod(i)), nullptr);
    }
  }
}

TEST_F(FestrelTest, TheUnarmedStrikeSlashes) {
  CActor& f = festrel(eActorCategory::Enemy, 0, 4, 3);
  CActor& target = foe(5, 3);
  auto& attack = *methodAt<FestrelAttack>(f, 0);
  // The hit effect is chosen in Prepare from what she wears at that moment, so it is read only
  // after this call.
  attack.Prepare(&f, &target, nullptr);
  EXPECT_EQ(attack.hitEffects_[0].look.effectId, EffectTypeOf(eEffectType::hit_zan));
  EXPECT_EQ(attack.hitEffects_[0].seId, SETypeOf(eSEType::SE0175));
  wear(f, eEquipSlot::Weapon);
  // The same method object is prepared again. This shows that the slash set by the first call does
  // not stick: with a weapon on, the normal effect comes back.
  attack.Prepare(&f, &target, nullptr);
  EXPECT_EQ(attack.hitEffects_[0].look.effectId, CStrikeAttack::kNormalHit.look.effectId);
  EXPECT_EQ(attack.hitEffects_[0].seId, CStrikeAttack::kNormalHit.seId);
}

// The stance facing east from (4,3): blows from the front arc are cut, with
// the counter's harder cut when one reaches, and answered by it.
TEST_F(FestrelTest, TheStanceCutsAndAnswersBlowsFromTheFront) {
  // The damage goes in and the cut is what should come out. The counter is the index of the method
  // she answers with, or -1 where no answer is due.
  struct Case {
    const char* name;
    QzPoint attacker;
    int counter;  // -1 none
    int32_t damage, cut;
  };
  // A blow she can answer is cut to a tenth, rounded down: 19 gives 1, 20 gives 2, 200 gives 20.
  // From the front but out of her reach it is halved: 3 gives 1, 4 gives 2. Outside the arc 20
  // stays 20. The pairs 19/20 and 3/4 sit on either side of a rounding step.
  const Case cases[] = {
      {"adjacent, below 20", {5, 3}, Festrel::kCounterStrikeIndex, 19, 1},
      {"adjacent, 20", {5, 3}, Festrel::kCounterStrikeIndex, 20, 2},
      {"diagonal front", {5, 2}, Festrel::kCounterStrikeIndex, 200, 20},
      {"in line, 3 cells", {7, 3}, Festrel::kNormalBarrageIndex, 19, 1},
      {"front, out of reach, 3", {7, 4}, -1, 3, 1},
      {"front, out of reach, 4", {7, 4}, -1, 4, 2},
      {"behind", {3, 3}, -1, 20, 20},
      {"side beyond 45 degrees", {4, 4}, -1, 20, 20},
  };
  for (const Case& c : cases) {
    freshFloor();
    CActor& f = festrel(eActorCategory::Player, 0, 4, 3);
    CActor& attacker = foe(c.attacker.x, c.attacker.y);
    // Index 3 is the stance in the player's list. It takes the direction she faces when it is
    // raised, here east from the default of festrel().
    use(f, 3);
    ASSERT_TRUE(stance(f).IsBlocking()) << c.name;
    EXPECT_EQ(stance(f).BlockingDirection(), kFestrelEast);
    // The counter is asked for only when the attacker stands in the arc; for the others the
    // unchanged damage is the check.
    const bool front = stance(f).InFrontArc(attacker);
    if (front) {
      EXPECT_EQ(stance(f).CounterMethodFor(attacker), c.counter) << c.name;
    }
    // The result is built by hand as a landed hit so that the exact damage can be set. The filter
    // then rewrites result.damage in place, without a blow being played.
    DamageResult result = DamageResult::Initial(true, false, 0, 0.0f);
    result.attacker = &attacker;
    result.damage = c.damage;
    DamageRequest request;
    stance(f).FilterIncomingDamage(result, request);
    EXPECT_EQ(result.damage, c.cut) << c.name;
    // A neighbour's blow itself queues the counter when it comes from the front.
    if (!CDungeonMap::IsAdjacent(attacker.GetPoints(), f.GetPoints())) continue;
    // Only neighbours get this far, since a plain attack cannot reach from the cells at x = 7. The
    // blows from (3,3) and (4,4) do get here and must leave the queue empty.
    strike(attacker, f);
    const auto queued = queuedReactions();
    // This has to be a fatal check, because queued[0] is read below.
    ASSERT_EQ(queued.size(), c.counter >= 0 ? 1u : 0u) << c.name;
    if (c.counter >= 0) {
      EXPECT_EQ(queued[0].kind, ReactionKind::Behaviour);
      // The reaction's actor is the one who replies and its other is the one struck, so the roles
      // are the reverse of the blow that caused it.
      EXPECT_EQ(queued[0].actor, &f);
      EXPECT_EQ(queued[0].other, &attacker);
      EXPECT_EQ(queued[0].parameter, c.counter) << c.name;
    }
  }
}

TEST_F(FestrelTest, CountersAreNotCounteredAndMissesProvokeThem) {
  CActor& f = festrel(eActorCategory::Player, 0, 4, 3);
  CActor& attacker = foe(5, 3);
  use(f, 3);
  // A blow that is itself a reaction is cut but never answered.
  strike(attacker, f, true);
  // Without this rule two actors able to counter could go on answering each other without end.
  EXPECT_TRUE(queuedReactions().empty());
  // A miss from the front is answered: its result reaches her too.
  DamageResult miss = DamageResult::Initial(false, false, 0, 0.0f);
  // The miss is handed to OnDamaged directly, because the fixture's hook would turn a played blow
  // into a hit. Attacker and target must be filled in: the reply is aimed at the one and made by
  // the other.
  miss.attacker = &attacker;
  miss.target = &f;
  miss.request.formula = eDamageFormula::Normal;
  miss.request.stat = eDamageStat::Hp;
  f.GetBehaviour()->OnDamaged(miss);
  ASSERT_EQ(queuedReactions().size(), 1u);
  // The reply plays as a counter: the attacker is struck and no one answers it.
  const int32_t attackerBefore = attacker.hp_;
  // Unlike strike(), this plays the queued reply as well, so the attacker's hit points can show
  // that it landed.
  settle();
  EXPECT_LT(attacker.hp_, attackerBefore);
  EXPECT_TRUE(queuedReactions().empty());
  // The turn's end lowers the stance.
  f.GetBehaviour()->OnTurnAI();
  EXPECT_FALSE(stance(f).IsBlocking());
}

TEST_F(FestrelTest, SleepPutOnHerEndsTheStanceAndAResistedOneDoesNot) {
  struct Case {
    const char* name;
    bool sleepless;
    bool blocking;
  };
  // The two cases differ only in whether she is Sleepless before the same Sleep is cast on her.
  // That separates the condition taking hold from the mere attempt.
  for (const Case& c : {Case{"slept", false, false}, Case{"resisted", true, true}}) {
    freshFloor();
    CActor& f = festrel(eActorCategory::Player, 0, 4, 3);
    CActor& caster = foe(5, 3);
    use(f, 3);
    if (c.sleepless) {
      // Fatal on failure: without this condition the second case would only repeat the first.
      ASSERT_TRUE(ApplyConditionNow(&caster, &f, eAttackType::Skill, 0, static_cast<int>(eConditionType::Sleepless),
                                    -1, false, false, false, false));
    }
    (void)ApplyConditionNow(&caster, &f, eAttackType::Skill, 0, static_cast<int>(eConditionType::Sleep), -1, false,
                            false, false, false);
    EXPECT_EQ(f.HasCondition(eConditionType::Sleep), !c.blocking) << c.name;
    EXPECT_EQ(stance(f).IsBlocking(), c.blocking) << c.name;
  }
}

TEST_F(FestrelTest, TheCounterBarrageDealsHalf) {
  int32_t dealt[2] = {0, 0};
  for (int asCounter = 0; asCounter < 2; ++asCounter) {
    freshFloor();
    CActor& f = festrel(eActorCategory::Player, 0, 3, 3);
    // Small amounts would make a half hard to tell from rounding.
    f.level_ = 99;  // her skill damage grows with her level
    CActor& target = foe(6, 3);
    hideEverything();
    // Both passes start from the same seed and the same floor, so the counter flag is the only
    // difference between them.
    GameRandom::Instance().setSeed(5);
    auto action = std::make_unique<CAttackAction>(&f, &target, f.GetBehaviour()->GetAttackMethod(1));
    action->SetCounter(asCounter != 0);
    CActionManager::GetInstance()->Add(std::move(action));
    settle();
    dealt[asCounter] = 5000 - target.hp_;
  }
  // Above 3 the tolerance of 1 still tells the outcomes apart. If 4 is dealt, the half is 2 and 1
  // to 3 pass, while the full 4 and a counter that dealt nothing both fail.
  ASSERT_GT(dealt[0], 3);
  EXPECT_NEAR(dealt[1], dealt[0] / 2, 1);
}

TEST_F(FestrelTest, CannonShotTakesTheBarragesFartherAndThroughWalls) {
  struct Case {
    const char* name;
    int index;
    uint16_t cannon;
    int range;
    bool struck;
  };
  // Straight: Festrel at (1,3) facing east, a wall at (4,3), the foe 9 cells east.
  // V: Festrel at (4,4), a wall at (5,3), the foe behind it on the north-east line.
  const Case cases[] = {
      {"straight, no orb", 1, 0, 10, false},
      {"straight, CannonShot 3", 1, 3, 13, true},
      {"V, no orb", 2, 0, 5, false},
      {"V, CannonShot 3", 2, 3, 8, true},
  };
  for (const Case& c : cases) {
    freshFloor();
    const bool straight = c.index == 1;
    CActor& f = straight ? festrel(eActorCategory::Player, 0, 1, 3) : festrel(eActorCategory::Player, 0, 4, 4);
    // A cannon value of 0 stands for no orb at all. The orb has to be worn before the skill is
    // used, as the range is checked after that use.
    if (c.cannon != 0) wearWithOrb(f, eEquipSlot::Amulet, eOrbType::CannonShot, c.cannon);
    wall(straight ? 4 : 5, 3);
    CActor& target = straight ? foe(10, 3) : foe(6, 2);
    hideEverything();
    use(f, c.index);
    EXPECT_EQ(f.GetBehaviour()->GetAttackMethod(c.index)->range_, c.range) << c.name;
    EXPECT_EQ(target.hp_ < 5000, c.struck) << c.name;
  }
}

TEST_F(FestrelTest, TheVBarrageStrikesEveryoneOnBothLines) {
  CActor& f = festrel(eActorCategory::Player, 0, 3, 3);
  CActor& north = foe(4, 2);
  CActor& ally = cast(kFestrelFoe, eActorCategory::Friend, 0, 5, 5, 5000);
  CActor& south = foe(4, 4);
  CActor& behind = foe(2, 3);
  hideEverything();
  use(f, 2);
  FestrelVBarrage& v = *methodAt<FestrelVBarrage>(f, 2);
  // The list is compared in order: the north-east line's foe first, then the south-east line from
  // near to far. The friend at (5,5) is on that line and is struck like the foes.
  EXPECT_EQ(v.targets_, (std::vector<IGameObj*>{&north, &south, &ally}));
  for (CActor* struck : {&north, &ally, &south}) {
    EXPECT_LT(struck->hp_, 5000);
    EXPECT_TRUE(struck->HasCondition(eConditionType::Soften));
  }
  EXPECT_EQ(behind.hp_, 5000);
  // The average is a whole-number division of the summed losses by the three targets, and it must
  // be the last line logged.
  EXPECT_EQ(lines().back(), std::to_string(((5000 - north.hp_) + (5000 - ally.hp_) + (5000 - south.hp_)) / 3) +
                                " on average");
  // One target: no average line; two targets both missed: none either.
  struct Lone {
    const char* name;
    int foes;
    bool miss;
  };
  for (const Lone& c : {Lone{"one", 1, false}, Lone{"two missed", 2, true}}) {
    freshFloor();
    CActor& g = festrel(eActorCategory::Player, 0, 3, 3);
    foe(4, 2);
    if (c.foes > 1) foe(4, 4);
    if (c.miss) {
      // A sure miss takes both steps: the hook must go, since it overrides the chance to hit, and
      // the accuracy must be 0.
      BattleServices::getInstance().everyHitLands = nullptr;
      g.GetBehaviour()->GetAttackMethod(2)->accuracy_ = 0;
    }
    hideEverything();
    use(g, 2);
    for (const std::string& line : lines()) EXPECT_EQ(line.find("on average"), std::string::npos) << c.name;
    // Put back inside the loop so that no later pass inherits the misses.
    BattleServices::getInstance().everyHitLands = [] { return true; };
  }
}

TEST_F(FestrelTest, TheSwordsTwoForms) {
  // The player's, with nobody around: the line, nobody struck.
  CActor& f = festrel(eActorCategory::Player, 0, 4, 3);
  // Three cells away, outside the square of 1 that the player's form covers.
  CActor& far = foe(7, 3);
  use(f, 4);
  EXPECT_EQ(lines(), std::vector<std::string>{f.GetLogName() + " sweeps"});
  EXPECT_EQ(far.hp_, 5000);
  // The player's on two neighbours weakens them.
  freshFloor();
  CActor& g = festrel(eActorCategory::Player, 0, 4, 3);
  CActor& a = foe(5, 3);
  CActor& b = foe(3, 4);
  hideEverything();
  use(g, 4);
  for (CActor* struck : {&a, &b}) {
    EXPECT_LT(struck->hp_, 5000);
    EXPECT_TRUE(struck->HasCondition(eConditionType::Weaken));
  }
  // The partner's knocks every target back, one that took no damage too.
  freshFloor();
  CActor& p = festrel(eActorCategory::Friend, 0, 4, 3);
  CActor& hurt = foe(5, 3);
  CActor& spared = foe(4, 5);
  // Invincible keeps the damage at nothing while she is still a target, which separates the
  // knock-back from being hurt.
  spared.conditions_.Add(static_cast<int>(eConditionType::Invincible), 10, false);
  hideEverything();
  use(p, 3);
  EXPECT_LT(hurt.hp_, 5000);
  // Only the change of cell is checked, not where the target ends up.
  EXPECT_NE(hurt.GetPoints(), (QzPoint{5, 3}));
  EXPECT_NE(spared.GetPoints(), (QzPoint{4, 5}));
  EXPECT_FALSE(hurt.HasCondition(eConditionType::Weaken));
}

TEST_F(FestrelTest, TheSmokeScreenWaitsForAClearSideAndAFoeByThePlayer) {
  CActor& p = festrel(eActorCategory::Friend, 0, 5, 3);
  SmokeScreen& smoke = *methodAt<SmokeScreen>(p, 1);
  CActor& byPlayer = foe(3, 2);  // beside the player at (2,2)
  // At two cells this foe is nearer to the partner than the one by the player, so its refusal
  // comes from its place beside nobody, not from distance.
  CActor& apart = foe(5, 5);
  EXPECT_TRUE(smoke.CanUse(&p));
  EXPECT_TRUE(smoke.CanTarget(&p, &byPlayer));
  EXPECT_FALSE(smoke.CanTarget(&p, &apart));
  CActor& beside = foe(6, 4);
  EXPECT_FALSE(smoke.CanUse(&p));
  // Moves the same foe from the diagonal cell to two rows away. The skill becomes usable at once,
  // so the check goes by present positions.
  map_.SetGameObjCell(6, 1, &beside);
  EXPECT_TRUE(smoke.CanUse(&p));
  // A miss puts nothing on the target.
  BattleServices::getInstance().everyHitLands = nullptr;
  smoke.accuracy_ = 0;
  use(p, 1, &byPlayer);
  for (eConditionType type : {eConditionType::Sleep, eConditionType::Weaken, eConditionType::Soften}) {
    EXPECT_FALSE(byPlayer.HasCondition(type));
  }
}

TEST_F(FestrelTest, TheStripTakesThreeColumnsOfNineRows) {
  CActor& p = festrel(eActorCategory::Friend, 0, 2, 5);
  // The strip is centred on the target: columns 4 to 6 and rows up to 4 away from row 3. The foes
  // at (6,0) and (4,6) are inside and the one at (7,2) is one column out.
  CActor& centre = foe(5, 3);
  CActor& inside = foe(6, 0);
  CActor& low = foe(4, 6);
  CActor& outside = foe(7, 2);
  // Stands at (6,4), inside the strip, so only its side can spare it.
  CActor& ally = cast(kFestrelFoe, eActorCategory::Friend, 0, 6, 4, 5000);
  ChewingSatisfactionMethod& strip = *methodAt<ChewingSatisfactionMethod>(p, 2);
  strip.Prepare(&p, &centre, nullptr);
  ASSERT_TRUE(strip.CanExecute());
  // Targets are listed from the top row down: rows 0, 3 and 6.
  EXPECT_EQ(strip.targets_, (std::vector<IGameObj*>{&inside, &centre, &low}));
  hideEverything();
  use(p, 2, &centre);
  for (CActor* struck : {&inside, &centre, &low}) EXPECT_LT(struck->hp_, 5000);
  EXPECT_EQ(outside.hp_, 5000);
  EXPECT_EQ(ally.hp_, 5000);
}

TEST_F(FestrelTest, TheConchAlertWakesTheRoomByRank) {
  // No ally: never used; every ally Sleepless: not used either, yet run it gives Sleepless again.
  CActor& f = festrel(eActorCategory::Enemy, 1, 4, 3);
  ConchAlert& conch = *methodAt<ConchAlert>(f, 1);
  EXPECT_FALSE(conch.CanUse(&f));
  CActor& ally = foe(6, 3);
  EXPECT_TRUE(conch.CanUse(&f));
  ally.conditions_.Add(static_cast<int>(eConditionType::Sleepless), 10, false);
  EXPECT_FALSE(conch.CanUse(&f));
  // Taking the condition off makes the alert usable again before it is run.
  ally.conditions_.Remove(static_cast<int>(eConditionType::Sleepless));
  hideEverything();
  use(f, 1);
  EXPECT_TRUE(ally.HasCondition(eConditionType::Sleepless));
  struct Case {
    int rank;
    std::vector<eConditionType> given;
  };
  const Case cases[] = {
      {1, {eConditionType::Sleepless}},
      {5,
       {eConditionType::Sleepless, eConditionType::Strong, eConditionType::Quick, eConditionType::Unhinged}},
  };
  for (const Case& c : cases) {
    freshFloor();
    CActor& g = festrel(eActorCategory::Enemy, c.rank, 4, 3);
    CActor& a = foe(6, 3);
    CActor& b = foe(6, 4);
    hideEverything();
    use(g, 1);
    for (CActor* woken : {&a, &b}) {
      for (eConditionType type : {eConditionType::Sleepless, eConditionType::Strong, eConditionType::Quick,
                                  eConditionType::Unhinged}) {
        // Both directions are checked: at rank 1 the other three conditions must be absent, at
        // rank 5 all four must be there.
        const bool expected = std::count(c.given.begin(), c.given.end(), type) > 0;
        EXPECT_EQ(woken->HasCondition(type), expected) << "rank " << c.rank << " condition " << static_cast<int>(type);
      }
    }
  }
}

TEST_F(FestrelTest, ThePaintBallShowsTheHiddenAndCallsTheAlert) {
  CActor& f = festrel(eActorCategory::Enemy, 1, 4, 3);
  PaintBall& ball = *methodAt<PaintBall>(f, 2);
  CActor& hidden = cast(kFestrelFoe, eActorCategory::Friend, 0, 6, 3, 5000);
  EXPECT_FALSE(ball.CanUse(&f));
  hidden.conditions_.Add(static_cast<int>(eConditionType::Stealth), 10, false);
  hidden.conditions_.Add(static_cast<int>(eConditionType::StealthEx), 10, false);
  EXPECT_TRUE(ball.CanUse(&f));
  // Without an ally the alert cannot follow: nothing after the two lines.
  hideEverything();
  use(f, 2);
  EXPECT_FALSE(hidden.HasCondition(eConditionType::Stealth));
  EXPECT_FALSE(hidden.HasCondition(eConditionType::StealthEx));
  const std::string name = hidden.GetLogName();
  // The exact list also proves that the alert did not run, since its own line would be a fourth.
  EXPECT_EQ(lines(), (std::vector<std::string>{f.GetLogName() + " paints", name + " no longer hidden",
                                               name + " no longer unseen"}));
  // With an ally in the room the alert follows in the same turn.
  freshFloor();
  CActor& g = festrel(eActorCategory::Enemy, 1, 4, 3);
  CActor& other = cast(kFestrelFoe, eActorCategory::Friend, 0, 6, 3, 5000);
  other.conditions_.Add(static_cast<int>(eConditionType::Stealth), 10, false);
  // The alert needs someone on her side in the room; this foe is of the enemy category, as she is.
  CActor& ally = foe(5, 5);
  hideEverything();
  use(g, 2);
  EXPECT_TRUE(ally.HasCondition(eConditionType::Sleepless));
}

// Each skill's seen and unseen runs end alike from one seed.
TEST_F(FestrelTest, EverySkillEndsAlikeSeenOrUnseen) {
  struct Case {
    const char* name;
    eActorCategory category;
    int rank;
    int index;
    bool aimed;
  };
  const Case cases[] = {
      {"straight", eActorCategory::Player, 0, 1, false}, {"V", eActorCategory::Player, 0, 2, false},
      {"stance", eActorCategory::Player, 0, 3, false},   {"sword", eActorCategory::Player, 0, 4, false},
      {"smoke", eActorCategory::Friend, 0, 1, true},     {"strip", eActorCategory::Friend, 0, 2, true},
      {"partner sword", eActorCategory::Friend, 0, 3, false}, {"strike", eActorCategory::Enemy, 0, 0, true},
      {"conch", eActorCategory::Enemy, 5, 1, false},     {"paint", eActorCategory::Enemy, 1, 2, false},
  };
  for (const Case& c : cases) {
    for (uint32_t seed : {3u, 7u}) {
      // The callback sets up the whole scene anew for each run, so it must not depend on anything
      // left by an earlier one. The actors it returns are those whose end states are compared.
      const auto both = SkillRun(seed, [&] {
        CActor& f = festrel(c.category, c.rank, 3, 3);
        std::vector<CActor*> watched = {&f};
        const bool playerSide = c.category == eActorCategory::Player || c.category == eActorCategory::Friend;
        const eActorCategory foeSide = playerSide ? eActorCategory::Enemy : eActorCategory::Friend;
        for (QzPoint at : {QzPoint{4, 3}, QzPoint{3, 2}, QzPoint{4, 4}, QzPoint{6, 3}}) {
          // Low hit points make deaths possible, so that they too can be compared between the
          // runs.
          watched.push_back(&cast(kFestrelFoe, foeSide, 0, at.x, at.y, 60));
        }
        if (!playerSide) {
          // Gives the enemy's skills what they need: someone hidden for the paint ball, and an
          // ally in the room for the conch.
          watched[2]->conditions_.Add(static_cast<int>(eConditionType::Stealth), 10, false);
          watched.push_back(&cast(kFestrelFoe, eActorCategory::Enemy, 0, 6, 5, 60));
        }
        // The partner's aimed skills go to (3,2), beside the player, as the smoke screen demands.
        // The enemy's strike goes to the neighbour at (4,3).
        use(f, c.index, c.aimed ? watched[c.category == eActorCategory::Friend ? 2 : 1] : nullptr);
        return watched;
      });
      const std::string note = std::string(c.name) + " seed " + std::to_string(seed);
      // Only the partner's sword takes the looser comparison below.
      if (c.category != eActorCategory::Friend || c.index != 3) {
        ExpectSeenAndUnseenAlike(both, note);
        continue;
      }
      // The knock-back's lines go to the screen or the backlog by what the player sees of
      // the cells: the same lines either way.
      auto onScreen = [](std::vector<std::string> lines) {
        for (std::string& line : lines) {
          if (!line.empty() && line[0] == '~') line.erase(0, 1);
        }
        return SortedLines(lines);
      };
      EXPECT_EQ(both.first.actors, both.second.actors) << note;
      EXPECT_EQ(both.first.deaths, both.second.deaths) << note;
      EXPECT_EQ(onScreen(both.first.lines), onScreen(both.second.lines)) << note;
    }
  }
}

}  // namespace
}  // namespace orrin::test
