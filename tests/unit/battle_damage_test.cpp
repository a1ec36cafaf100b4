// The damage formulas: finishing, hard and guarded defenders, ratio damage,
// criticals, ground, surroundings, coins, thrown money and the orb factors,
// each with the draws it takes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/battle/battlesteps.h"
#include "game/dungeon/dungeonmap.h"
#include "game/item/moneyimpl.h"
#include "game/resource/texturecontainer.h"
#include "support/battle_fixture.h"
#include "support/dungeon_floor.h"

namespace orrin::test {
namespace {

using Log = std::vector<std::string>;
// The entry that the base factor's draw leaves in the log when the attacker wears no weapon. A
// scripted answer is not held to the logged range: 0.15 lies above 0.146484 and still comes
// through as 0.15.
const std::string kMonsterBase = "float 0.105469 0.146484";
// The base draw's entry when equipment counts, for a player or for an enemy with a weapon in hand.
// Both ends are a quarter of the monster range, so the log tells which formula ran.
const std::string kEquipBase = "float 0.026367 0.036621";

// Both fighters are made by member initialisers, which run before SetUp, so actor() has to work by
// then. They are references to actors made by the fixture, and a test changes them in place.
class BattleDamageTest : public BattleTest {
 protected:
  // An enemy striking another enemy: a base of 80 x the scripted factor,
  // no defense, the monster's extra attack draw (modulo 1).
  CActor& attacker_ = actor(eActorCategory::Enemy);
  CActor& defender_ = actor(eActorCategory::Enemy);

  // Builds a fresh context for the standing pair. The context keeps a pointer to draws_, so a
  // later "draws_ = {}" clears the same object and contexts made earlier go on drawing from it.
  BattleContext context(const BattleAttack* attack = nullptr) {
    BattleContext c;
    c.Init(&attacker_, &defender_, attack);
    c.random = &draws_;
    return c;
  }
  // Scripts the base factor and runs the Normal formula. It replaces the answers but leaves the
  // log alone, so a test that checks the log after several swings has to reset draws_ in between.
  int32_t swing(float factor) {
    draws_.answers = {factor};
    return context().CalcDamage(eDamageFormula::Normal);
  }
};

TEST_F(BattleDamageTest, SmallValuesBecomeOneOrTwoByOneDrawAndTheRestRounds) {
  struct Case {
    float value;
    uint32_t raw;
    int32_t damage;
    Log draws;
  };
  // Below 1.5 the draw decides: 0 and 7 give 1, while 8, 9 and 19 give 2, for zero and negative
  // values too. From 1.5 on nothing is drawn and halves go up, so 2.5 gives 3 and not the even 2.
  // 2e9 fits both float and int32_t exactly and comes through uncut.
  const Case cases[] = {
      {1.4f, 7, 1, {"raw"}},  {1.4f, 8, 2, {"raw"}}, {1.4f, 19, 2, {"raw"}}, {0.0f, 0, 1, {"raw"}},
      {-5.0f, 9, 2, {"raw"}}, {1.5f, 0, 2, {}},      {2.5f, 0, 3, {}},       {2e9f, 0, 2000000000, {}},
  };
  for (const Case& c : cases) {
    // Answers and log start anew for each row, otherwise the expected log would also hold the
    // entries of the rows before it.
    draws_ = {};
    draws_.answers = {static_cast<double>(c.raw)};
    BattleContext ctx = context();
    EXPECT_EQ(ctx.CalcFixedDamageValue(c.value), c.damage) << c.value;
    EXPECT_EQ(draws_.log, c.draws) << c.value;
  }
}

TEST_F(BattleDamageTest, TheNormalFormulaStopsAtTheCapTheFixedOneDoesNot) {
  // Attack and factor are both far out of scale, so the result has to pass the cap. The log shows
  // that capping happens after the usual two draws and does not replace them.
  attacker_.attack_ = 1000000;
  attacker_.effPower_ = 1;
  EXPECT_EQ(swing(2000.0f), BattleContext::kDamageCap);
  EXPECT_EQ(draws_.log, (Log{kMonsterBase, "raw"}));

  BattleAttack fixed;
  fixed.formula = eDamageFormula::Fixed;
  // A float holds 2000000000 exactly, so a cut by the cap would be the one thing to change it.
  fixed.fixedDamage = 2000000000;
  draws_ = {};
  EXPECT_EQ(context(&fixed).CalcDamage(eDamageFormula::Fixed), 2000000000);
  EXPECT_TRUE(draws_.log.empty());
  // Without a method the answer is 0, not the 1 or 2 that the finishing step would make of a zero
  // value.
  EXPECT_EQ(context().CalcDamage(eDamageFormula::Fixed), 0) << "no method, no fixed damage";
}

TEST_F(BattleDamageTest, APlainSwingTakesItsBaseAndExtraDraws) {
  // The baseline for the other tests: 80 x 0.15 = 12, and the extra draw modulo 1 adds 0 whatever
  // it returns. The base factor is drawn first, then the extra attack.
  EXPECT_EQ(swing(0.15f), 12);
  EXPECT_EQ(draws_.log, (Log{kMonsterBase, "raw"}));
}

TEST_F(BattleDamageTest, HardDefendersTakeOneUnlessSealedOrAKillerOrbFits) {
  race(defender_, eActorRace::Ogre);
  // OverHard settles the damage at 1 before any draw is taken, so the log stays empty for both
  // formulas.
  stable(defender_, eStableState::OverHard);
  EXPECT_EQ(swing(0.15f), 1);
  EXPECT_TRUE(draws_.log.empty());
  draws_ = {};
  EXPECT_EQ(context().CalcDamage(eDamageFormula::Skill), 1);
  EXPECT_TRUE(draws_.log.empty());

  // A Killer orb against one of its races lets the swing through, not the skill.
  IItemImpl& weapon = wear(attacker_, eEquipSlot::Weapon);
  // The last two arguments are the orb's percentage and its flat bonus, here 0 and 1. The orb
  // hardly adds damage, so what lets the swing through is that its race fits.
  antiOrb(weapon, eOrbType::Killer, static_cast<int>(eActorRace::Ogre), 0, 1);
  draws_ = {};
  EXPECT_GT(swing(0.15f), 1);
  // The worn weapon also moves the attacker from the monster range to the equipment range, so the
  // first log entry differs from that of the bare swing.
  EXPECT_EQ(draws_.log.front(), kEquipBase);
  draws_ = {};
  EXPECT_EQ(context().CalcDamage(eDamageFormula::Skill), 1);

  // A Killer orb against another race does not.
  CActor& other = actor(eActorCategory::Enemy);
  race(other, eActorRace::Human);
  stable(other, eStableState::OverHard);
  // context() is tied to defender_, so a context for another target is put together by hand, with
  // the same scripted draws.
  BattleContext ctx;
  ctx.Init(&attacker_, &other, nullptr);
  ctx.random = &draws_;
  EXPECT_EQ(ctx.CalcDamage(eDamageFormula::Normal), 1);

  // Sealed, the stable state no longer counts; Superhard always does.
  condition(other, eConditionType::Sealed);
  draws_ = {};
  draws_.answers = {0.15f};
  EXPECT_GT(ctx.CalcDamage(eDamageFormula::Normal), 1);
  // Sealed is still in place here, so this line shows that Superhard holds even while the stable
  // state is switched off.
  condition(other, eConditionType::Superhard);
  EXPECT_EQ(ctx.CalcDamage(eDamageFormula::Normal), 1);
}

TEST_F(BattleDamageTest, BarrageGuardTurnsSkillsAwayUnlessSealed) {
  stable(defender_, eStableState::BarrageGuard);
  // The guard answers 0, not the 1 of a hard defender, and does so before any draw.
  EXPECT_EQ(context().CalcDamage(eDamageFormula::Skill), 0);
  EXPECT_TRUE(draws_.log.empty());
  // 0.84375..1.171875 x attack 10: a factor of 1.2 gives 12.
  condition(defender_, eConditionType::Sealed);
  // With the guard sealed the Skill formula runs in full. The answer of 1.2 lies above the upper
  // end of the range and is used as it is.
  draws_.answers = {1.2f};
  EXPECT_EQ(context().CalcDamage(eDamageFormula::Skill), 12);
  EXPECT_EQ(draws_.log, (Log{"float 0.84375 1.171875", "raw"}));
  EXPECT_GT(swing(0.15f), 1) << "the normal formula ignores the guard";
}

TEST_F(BattleDamageTest, RatioDamageTakesAShareOfHpAndNeverKillsThePlayersSide) {
  struct Case {
    const char* name;
    eActorCategory category;
    int32_t hp;
    uint32_t explosion;
    int percent;  // 0: formula 4
    int32_t damage;
  };
  // The player's side loses 70 % of its HP and the enemy all of it: 10 HP give 7 against 10. The
  // player's side keeps at least 1 HP, so 100 % of 10 gives 9 and a target with 1 HP takes 0.
  // Explosion takes its percentage off the share, 70 x 50 % = 35, and a rate of 150 stops at 0
  // instead of turning negative.
  const Case cases[] = {
      {"player side, 10 HP", eActorCategory::Friend, 10, 0, 0, 7},
      {"player side, 1 HP", eActorCategory::Player, 1, 0, 0, 0},
      {"enemy, 10 HP", eActorCategory::Enemy, 10, 0, 0, 10},
      {"a whole share leaves 1 HP", eActorCategory::Player, 10, 0, 100, 9},
      {"Explosion 50", eActorCategory::Player, 100, 50, 0, 35},
      {"Explosion 100", eActorCategory::Player, 10, 100, 0, 0},
      {"Explosion 150", eActorCategory::Enemy, 10, 150, 0, 0},
  };
  for (const Case& c : cases) {
    CActor& target = actor(c.category);
    // The share is taken from the HP held at the moment, so setting this one field is enough.
    target.hp_ = c.hp;
    if (c.explosion > 0) rateOrb(wear(target, eEquipSlot::Amulet), eOrbType::Explosion, c.explosion);
    BattleContext ctx;
    // Ratio damage depends on the target alone, so a null attacker is accepted.
    ctx.Init(nullptr, &target, nullptr);
    ctx.random = &draws_;
    // A percent of 0 goes through the formula with its built-in share, any other value straight to
    // the function that takes the share as an argument.
    const int32_t damage = c.percent == 0 ? ctx.CalcDamage(eDamageFormula::Ratio) : ctx.CalcRatioDamageValue(c.percent);
    EXPECT_EQ(damage, c.damage) << c.name;
  }
  stable(defender_, eStableState::InvalidBomb);
  EXPECT_EQ(context().CalcDamage(eDamageFormula::Ratio), 0);
  // draws_ is not reset anywhere in this test, so the empty log covers each row of the table as
  // well as the bomb-proof defender.
  EXPECT_TRUE(draws_.log.empty());
}

TEST_F(BattleDamageTest, NoDamageReachesInvincibleShelteredOrNonActors) {
  condition(defender_, eConditionType::Invincible);
  EXPECT_EQ(swing(0.15f), 0);
  // A target that is no actor has no HP to lose, and each of the formulas below answers 0 for it.
  TestObj item(eGameObjType::Item, "stone");
  BattleContext ctx;
  ctx.Init(&attacker_, &item, nullptr);
  ctx.random = &draws_;
  for (eDamageFormula f : {eDamageFormula::Normal, eDamageFormula::Skill, eDamageFormula::Item, eDamageFormula::Ratio}) {
    EXPECT_EQ(ctx.CalcDamage(f), 0);
  }
  CActor& sheltered = actor(eActorCategory::Enemy);
  condition(sheltered, eConditionType::Sheltered);
  ctx.Init(&attacker_, &sheltered, nullptr);
  // 50 would round to 50 and a plain 0 would become 1 or 2, so the 0 shows that the shelter is
  // checked ahead of the finishing step.
  EXPECT_EQ(ctx.CalcFixedDamageValue(50.0f), 0);
  EXPECT_EQ(ctx.CalcDamage(eDamageFormula::ConditionOnly), 0);
  EXPECT_TRUE(draws_.log.empty());
}

TEST_F(BattleDamageTest, DrunkAttackersAlwaysStrikeCriticallyTripledWithAlcohol) {
  struct Case {
    const char* name;
    bool drunk;
    bool alcoholState;
    bool alcoholOrb;
    int32_t damage;
  };
  // The critical doubles the 12 of a plain swing to 24, and the Alcohol state or an Alcohol orb
  // makes it 36.
  const Case cases[] = {
      {"sober", false, false, false, 12},
      {"drunk", true, false, false, 24},
      {"drunk, Alcohol state", true, true, false, 36},
      {"drunk, Alcohol orb", true, false, true, 36},
  };
  for (const Case& c : cases) {
    // Each row gets its own attacker, because conditions and orbs put on a shared one would pile
    // up from row to row.
    CActor& a = actor(eActorCategory::Enemy);
    if (c.drunk) condition(a, eConditionType::Drunk);
    if (c.alcoholState) stable(a, eStableState::Alcohol);
    // The orb sits in the amulet slot because a weapon would switch the base draw to the equipment
    // range and change both damage and log.
    if (c.alcoholOrb) orb<OrbData>(wear(a, eEquipSlot::Amulet), eOrbType::Alcohol);
    draws_ = {};
    draws_.answers = {0.15f};
    BattleContext ctx;
    ctx.Init(&a, &defender_, nullptr);
    ctx.random = &draws_;
    EXPECT_EQ(ctx.CalcDamage(eDamageFormula::Normal), c.damage) << c.name;
    // CalcDamage leaves the outcome of the critical in the context, which is why the context is
    // kept in a variable here and not used as a temporary.
    EXPECT_EQ(ctx.critical, c.drunk) << c.name;
    EXPECT_EQ(draws_.log, (Log{kMonsterBase, "raw"})) << c.name << ": no critical roll";
  }
}

TEST_F(BattleDamageTest, AStrongerOrbRollsTheCriticalThenTheMethodsRate) {
  // A roll hits when it is below the rate. 30 is not below Stronger's 30, so the first roll fails
  // and the second is reached; 9 is below the method's 10 and doubles 12 to 24.
  rateOrb(wear(attacker_, eEquipSlot::Amulet), eOrbType::Stronger, 30);
  BattleAttack attack;
  attack.criticalRate = 10;
  // The amulet alone keeps the monster formula (no weapon).
  draws_.answers = {0.15f, 0, 30, 9};
  BattleContext ctx = context(&attack);
  EXPECT_EQ(ctx.CalcDamage(eDamageFormula::Normal), 24);
  EXPECT_TRUE(ctx.critical);
  EXPECT_EQ(draws_.log, (Log{kMonsterBase, "raw", "raw", "raw"}));
}

class BattleFloorTest : public BattleDamageTest {
 protected:
  void SetUp() override {
    BattleDamageTest::SetUp();
    BuildFloor(map_, {"...........", "...........", "...........", "...........", "..........."});
    // The last two arguments are the last column and row inside the room, so it spans columns 0..5
    // and rows 0..4.
    AddTestRoom(map_, 0, 0, 5, 4);  // columns 6..10 are corridor
  }
  void TearDown() override {
    // stairItem_ is declared after stairs_ and so is destroyed first. Taking it out here keeps
    // stairs_ from holding a pointer to a dead item while it is destroyed itself.
    stairs_.ExchangeImpl(nullptr);
    BattleDamageTest::TearDown();
  }
  // Links both ways: the actor has to know its map, and the map's cell has to hold the actor.
  // Calling it again moves the actor to the new cell.
  void place(CActor& a, int x, int y) {
    a.floorMap_ = &map_;
    map_.PutGameObj(x, y, &a);
  }

  CDungeonMap map_;
  CTextureContainer textures_;
  // Keeps the address of textures_, so it has to be declared after it.
  CItem stairs_{nullptr, &textures_};
  IItemImpl stairItem_;
};

TEST_F(BattleFloorTest, StairsHalveAndCorridorsTakeATenth) {
  struct Case {
    const char* name;
    int x;
    bool stairs;
    int32_t damage;
  };
  // The base is 80 x 0.25 = 20. Stairs under the attacker halve it to 10, and the corridor takes a
  // tenth and leaves 18.
  const Case cases[] = {{"room", 2, false, 20}, {"stairs", 2, true, 10}, {"corridor", 8, false, 18}};
  for (const Case& c : cases) {
    // The stairs stay on the map once they are put down. The plain room row therefore comes first,
    // and the corridor row stands in another column.
    if (c.stairs) {
      ASSERT_TRUE(stairItem_.Init(static_cast<int>(eItemCategory::Stair), 0));
      stairs_.ExchangeImpl(&stairItem_);
      map_.PutGameObj(c.x, 2, &stairs_);
    }
    place(attacker_, c.x, 2);
    place(defender_, c.x, 4);
    draws_ = {};
    EXPECT_EQ(swing(0.25f), c.damage) << c.name;
  }
}

TEST_F(BattleFloorTest, HostileNeighboursRaiseTheAttackRate) {
  CActor& player = actor(eActorCategory::Player);
  place(player, 2, 2);
  // Indexed by the number of hostile neighbours, with 1000 for no rise. A single neighbour changes
  // nothing yet; the second brings the first step, 1130.
  const int32_t expected[] = {1000, 1000, 1130, 1250, 1500, 1750, 2000, 2500, 3000};
  // The eight cells around (2, 2), filled one after the other, so that after round n exactly n of
  // them are taken.
  const int cells[8][2] = {{1, 1}, {2, 1}, {3, 1}, {1, 2}, {3, 2}, {1, 3}, {2, 3}, {3, 3}};
  CActor& far = actor(eActorCategory::Enemy);
  // Six columns away, so this enemy is not a neighbour and the count starts from 0.
  place(far, 8, 2);
  EXPECT_EQ(battle::CalcAttackRate(player, far, draws_), expected[0]);
  for (int n = 1; n <= 8; ++n) {
    // Enemies and bosses take turns, which shows that both categories count as hostile.
    CActor& enemy = actor(n % 2 == 0 ? eActorCategory::Boss : eActorCategory::Enemy);
    place(enemy, cells[n - 1][0], cells[n - 1][1]);
    EXPECT_EQ(battle::CountAdjacentHostiles(player), n);
    EXPECT_EQ(battle::CalcAttackRate(player, far, draws_), expected[n]) << n << " neighbours";
  }
  // A friend beside the player is no hostile; to the enemies it is.
  CActor& partner = actor(eActorCategory::Friend);
  place(partner, 4, 2);
  EXPECT_EQ(battle::CountAdjacentHostiles(player), 8);
  // From (4, 2) the partner touches the enemies on (3, 1), (3, 2) and (3, 3), hence 3.
  EXPECT_EQ(battle::CountAdjacentHostiles(partner), 3);
  CActor& bystander = actor(eActorCategory::NonPlayer);
  place(bystander, 2, 0);
  // Three enemies stand next to (2, 0), yet a NonPlayer has no hostiles. The cell also lies on the
  // map's upper edge, so the count has to cope with neighbours outside the map.
  EXPECT_EQ(battle::CountAdjacentHostiles(bystander), 0);
  EXPECT_TRUE(draws_.log.empty());
}

TEST_F(BattleDamageTest, CoinsAreSpentOnlyUpToTheMoneyHeld) {
  // A level-1 player with power 8: base 80 x the factor; a zero-rated
  // amulet gives an extra attack range of 0..1.
  CActor& player = actor(eActorCategory::Player);
  IItemImpl& amulet = wear(player, eEquipSlot::Amulet);
  // The orb's value is the upper end of the coin draw, and a tenth of it is the lower end: 1000
  // gives 100..1000.
  orb<ValueOrb>(amulet, eOrbType::ZenyAttack).value = 1000;
  BattleContext ctx;
  ctx.Init(&player, &defender_, nullptr);
  ctx.random = &draws_;

  game_.moneyCarried = 0;
  // The answers are used in order: base factor, extra attack, coins. 80 x 0.03 = 2.4, and with no
  // money held the 600 coins add nothing, so the result rounds to 2.
  draws_.answers = {0.03f, 0, 600};
  EXPECT_EQ(ctx.CalcDamage(eDamageFormula::Normal), 2);
  EXPECT_EQ(draws_.log, (Log{kEquipBase, "range 0 1", "range 100 1000"})) << "the coin draw is still taken";
  EXPECT_EQ(game_.moneyCarried, 0u);

  // 2.4 + 2.4 x 5 % + 2 = 4.52.
  game_.moneyCarried = 50;
  draws_ = {};
  // The fourth answer is the percentage and the fifth the flat bonus. Both are drawn after the 600
  // coins have been cut to the 50 held, and 4.52 rounds to 5.
  draws_.answers = {0.03f, 0, 600, 5, 2};
  EXPECT_EQ(ctx.CalcDamage(eDamageFormula::Normal), 5);
  EXPECT_EQ(draws_.log, (Log{kEquipBase, "range 0 1", "range 100 1000", "range 1 5", "range 1 2"}));
  EXPECT_EQ(game_.moneyCarried, 0u) << "50 coins spent, not 600";

  // Against InvalidMoney nothing is drawn or spent.
  game_.moneyCarried = 50;
  stable(defender_, eStableState::InvalidMoney);
  draws_ = {};
  draws_.answers = {0.03f, 0};
  EXPECT_EQ(ctx.CalcDamage(eDamageFormula::Normal), 2);
  EXPECT_EQ(draws_.log, (Log{kEquipBase, "range 0 1"}));
  EXPECT_EQ(game_.moneyCarried, 50u);
}

TEST_F(BattleDamageTest, ThrownCoinsOfTheSkillFormulaNeedMoney) {
  CActor& player = actor(eActorCategory::Player);
  RateValueOrb& coins = orb<RateValueOrb>(wear(player, eEquipSlot::Amulet), eOrbType::ThrowingCoins);
  coins.rate = 10;
  // Upper end of the coin draw and also the divisor of the last bonus: rate x coins / value, here
  // 10 x 40 / 100 = 4.
  coins.value = 100;
  BattleContext ctx;
  ctx.Init(&player, &defender_, nullptr);
  ctx.random = &draws_;
  // Base: factor x (16 + 0) x 5; a factor of 0.03 gives 2.4.
  game_.moneyCarried = 0;
  draws_.answers = {0.03f, 0};
  EXPECT_EQ(ctx.CalcDamage(eDamageFormula::Skill), 2);
  EXPECT_EQ(draws_.log, (Log{kEquipBase, "range 0 1"})) << "no money: no coin draw";

  // 40 of 50 coins: 2.4 + 3 = 5.4, + 20 % = 6.48, + 10 x 40 / 100 = 10.48.
  game_.moneyCarried = 50;
  draws_ = {};
  // The order differs from the coins of the Normal formula: here the flat bonus of 3 is drawn
  // before the 20 percent. The 40 coins are covered by the 50 held, so they are spent in full.
  draws_.answers = {0.03f, 0, 40, 3, 20};
  EXPECT_EQ(ctx.CalcDamage(eDamageFormula::Skill), 10);
  EXPECT_EQ(draws_.log, (Log{kEquipBase, "range 0 1", "range 10 100", "range 1 5", "range 1 25"}));
  EXPECT_EQ(game_.moneyCarried, 10u);
}

TEST_F(BattleDamageTest, ThrownMoneyDealsATenthOrAHundredthOfItsAmount) {
  struct Case {
    const char* name;
    int16_t type;
    uint32_t amount;
    uint32_t relief;
    bool cursed;
    int32_t damage;
  };
  // Plain money deals a tenth and endowed money a hundredth, so 50 endowed coins come to 0.5 and
  // are raised to 1. Relief takes its percentage off: 100 becomes 50, or 1 when nothing is left. A
  // curse also brings the damage down to 1.
  const Case cases[] = {
      {"1000 coins", Money::kType, 1000, 0, false, 100},
      {"50 endowed coins", EndowedMoney::kType, 50, 0, false, 1},
      {"1000 endowed coins", EndowedMoney::kType, 1000, 0, false, 10},
      {"relief 50", Money::kType, 1000, 50, false, 50},
      {"relief 100", Money::kType, 1000, 100, false, 1},
      {"cursed", Money::kType, 1000, 0, true, 1},
  };
  for (const Case& c : cases) {
    // The context gets a bare pointer, so the money has to outlive it. It is declared first in the
    // round and therefore destroyed last.
    std::unique_ptr<Money> money;
    if (c.type == Money::kType) {
      money = std::make_unique<Money>();
    } else {
      money = std::make_unique<EndowedMoney>();
    }
    money->category_ = static_cast<int8_t>(eItemCategory::Other);
    money->type_ = c.type;
    money->SetAmount(c.amount);
    if (c.cursed) money->flags_ |= ItemStateFlags::Cursed;
    CActor& target = actor(eActorCategory::Enemy);
    if (c.relief > 0) rateOrb(wear(target, eEquipSlot::Amulet), eOrbType::Relief, c.relief);
    BattleContext ctx;
    ctx.InitForItem(&attacker_, &target, money.get());
    ctx.random = &draws_;
    EXPECT_EQ(ctx.CalcDamage(eDamageFormula::Item), c.damage) << c.name;
  }
  // The minimum of this formula is a fixed 1. It does not go through the draw between 1 and 2, so
  // the log is empty even for the smallest rows.
  EXPECT_TRUE(draws_.log.empty());
  BattleContext none;
  none.InitForItem(&attacker_, &defender_, nullptr);
  EXPECT_EQ(none.CalcDamage(eDamageFormula::Item), 1) << "no item";
}

TEST(BattleDefenseCurve, FallsThroughItsBends) {
  struct Case {
    float m;
    float multiplier;
  };
  // 1792 lies halfway between 292 and 3292, and 0.0055 halfway between 0.01 and 0.001, so that
  // stretch is a straight line. 99993296 is used because floats of this size are 8 apart. From 1e9
  // on the multiplier stays at its floor.
  const Case cases[] = {{0.0f, 1.0f},          {64.0f, 0.36499f},      {292.0f, 0.01f},       {1792.0f, 0.0055f},
                        {3292.0f, 0.001f},     {93292.0f, 0.0001f},   {993292.0f, 0.00001f}, {9993292.0f, 0.000001f},
                        {99993296.0f, 1e-7f},  {1e9f, 0.00000001f},   {4e9f, 0.00000001f}};
  // The tolerance is a thousandth of the expected value. A fixed one would be too strict at 1.0 or
  // accept nearly anything at 1e-8.
  for (const Case& c : cases) EXPECT_NEAR(battle::DefenseCurve(c.m), c.multiplier, c.multiplier * 1e-3f) << c.m;
}

TEST_F(BattleDamageTest, TheDefenseMultiplierReadsDefenseSoftenPygmyAndBerserk) {
  defender_.defense_ = 584;
  EXPECT_NEAR(battle::CalcDefenseMultiplier(defender_, 0.0f, 0.5f), 0.01f, 1e-6f) << "scale halves it to 292";
  condition(defender_, eConditionType::Soften);
  // Soften halves the 584 to 292, the same point on the curve that the scale of 0.5 reached above.
  EXPECT_NEAR(battle::CalcDefenseMultiplier(defender_, 0.0f, 1.0f), 0.01f, 1e-6f);
  condition(defender_, eConditionType::Berserk);
  // Berserk leaves the defense out altogether, hence the exact comparison with 1.
  EXPECT_EQ(battle::CalcDefenseMultiplier(defender_, 0.0f, 1.0f), 1.0f);
}

TEST_F(BattleDamageTest, WeaknessRaceKeepsThatShareOfResistInTheFixedDefense) {
  race(attacker_, eActorRace::Human);
  IItemImpl& shield = wear(defender_, eEquipSlot::Shield);
  antiOrb(shield, eOrbType::Resist, static_cast<int>(eActorRace::Human), 100, 10);
  float factor = 0.0f;
  float flat = 0.0f;
  // Half of the Resist orb counts: 100 percent leaves a factor of 0.5, and the flat 10 becomes 5.
  // Both outputs are overwritten on each call, so the results below do not add up.
  battle::CalcDefenseFactor(factor, flat, &attacker_, defender_);
  EXPECT_FLOAT_EQ(factor, 0.5f);
  EXPECT_FLOAT_EQ(flat, 5.0f);

  TargetRateOrb& weakness = orb<TargetRateOrb>(shield, eOrbType::WeaknessRace);
  weakness.SetTarget(static_cast<int>(eActorRace::Human));
  weakness.rate = 30;
  battle::CalcDefenseFactor(factor, flat, &attacker_, defender_);
  EXPECT_FLOAT_EQ(factor, 0.65f) << "70 of the 100 count";
  EXPECT_FLOAT_EQ(flat, 3.5f);
  // Without a lower limit the share left would be 100 - 130 = -30, and the factor would rise above
  // 1.
  weakness.rate = 130;
  battle::CalcDefenseFactor(factor, flat, &attacker_, defender_);
  EXPECT_FLOAT_EQ(factor, 1.0f) << "a weakness above 100 leaves nothing, never less";
  EXPECT_FLOAT_EQ(flat, 0.0f);
}

TEST_F(BattleDamageTest, OrbRatesAbove100NeverTurnAHitIntoAHeal) {
  // AntiLongAttack 150 against a shot of 100 fixed damage: nothing is left,
  // and the finishing step makes it 1 or 2.
  rateOrb(wear(defender_, eEquipSlot::Shield), eOrbType::AntiLongAttack, 150);
  BattleAttack shot;
  shot.attackType = eAttackType::Shot;
  shot.formula = eDamageFormula::Fixed;
  shot.fixedDamage = 100;
  draws_.answers = {9};
  EXPECT_EQ(context(&shot).CalcDamage(eDamageFormula::Fixed), 2);
  EXPECT_EQ(draws_.log, (Log{"raw"}));

  // Suppression 150 takes the whole resist bonus, not more.
  race(attacker_, eActorRace::Human);
  IItemImpl& amulet = wear(defender_, eEquipSlot::Amulet);
  antiOrb(amulet, eOrbType::Resist, static_cast<int>(eActorRace::Human), 40, 6);
  rateOrb(amulet, eOrbType::Suppression, 150);
  // Starting at -1 shows that the function writes both outputs. Suppression cuts the percentage
  // part down to 0 and leaves the flat 6 alone.
  float fraction = -1.0f;
  int32_t flat = -1;
  battle::CalcResistBonus(fraction, flat, attacker_, defender_);
  EXPECT_FLOAT_EQ(fraction, 0.0f);
  EXPECT_EQ(flat, 6);

  // AttackDown 150 on the swinging hand leaves a base of 0: the minimum.
  rateOrb(wear(attacker_, eEquipSlot::Weapon), eOrbType::AttackDown, 150);
  draws_ = {};
  draws_.answers = {0.15f, 5};
  const int32_t damage = context().CalcDamage(eDamageFormula::Normal);
  // The script covers the base factor and the extra attack but not the finishing draw, so either
  // small result is accepted.
  EXPECT_TRUE(damage == 1 || damage == 2) << damage;
}

TEST_F(BattleDamageTest, KillerOrbsAddTheirShareAgainstTheDefendersRaces) {
  race(defender_, eActorRace::Ogre);
  IItemImpl& weapon = wear(attacker_, eEquipSlot::Weapon);
  antiOrb(weapon, eOrbType::Killer, static_cast<int>(eActorRace::Ogre), 50, 3);
  float fraction = 0.0f;
  int32_t flat = 0;
  // The last argument is an equipment slot to leave out, and -1 leaves none out. Slot 0 is the
  // weapon, so passing 0 below removes this orb.
  battle::CalcKillerBonus(fraction, flat, attacker_, defender_, -1);
  EXPECT_FLOAT_EQ(fraction, 0.5f);
  EXPECT_EQ(flat, 3);
  battle::CalcKillerBonus(fraction, flat, attacker_, defender_, 0);
  EXPECT_FLOAT_EQ(fraction, 0.0f) << "the excluded slot's orbs do not count";
  stable(defender_, eStableState::ReliefKiller);
  battle::CalcKillerBonus(fraction, flat, attacker_, defender_, -1);
  // ReliefKiller on the defender halves the share of 50 percent to 25.
  EXPECT_FLOAT_EQ(fraction, 0.25f);
  // AllKiller raises an absent Killer to 25 against every race.
  CActor& other = actor(eActorCategory::Enemy);
  race(other, eActorRace::Human);
  stable(attacker_, eStableState::AllKiller);
  // The weapon's orb is for Ogre and does not fit Human, so the 25 percent come from the AllKiller
  // state alone, without a flat part.
  battle::CalcKillerBonus(fraction, flat, attacker_, other, -1);
  EXPECT_FLOAT_EQ(fraction, 0.25f);
  EXPECT_EQ(flat, 0);
}

}  // namespace
}  // namespace orrin::test
