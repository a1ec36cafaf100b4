// Damage requests and results: what an actor's OnAttacked lets land
// (immunities, the curse diversion, resistances, conversion, counters, the
// grudge relay, heal boosts) and what ApplyDamage changes, each with the
// draws it takes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/condition/condition.h"
#include "support/damage_fixture.h"

namespace orrin::test {
namespace {

using Log = std::vector<std::string>;
using C = eActorCategory;
using T = eConditionType;

int Cond(T type) { return static_cast<int>(type); }

class DamageRequestTest : public DamageTest {};

TEST_F(DamageRequestTest, GhostsAndSingleHitImmunityTurnAHitIntoAMissWithoutADraw) {
  struct Case {
    const char* name;
    eStableState stable;
    uint8_t singleHit;
    uint8_t hit;
    int32_t damage;
  };
  const Case cases[] = {
      {"ghost", eStableState::Ghost, 1, 0, 0},
      {"multi-hit immune, several hits", eStableState::InvalidMultiAttack, 0, 0, 0},
      {"multi-hit immune, one hit", eStableState::InvalidMultiAttack, 1, 1, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    draws_ = {};
    CActor& target = placed(C::Enemy, 2, 2);
    stable(target, c.stable);
    DamageRequest request = hpRequest(nullptr, &target, 12);
    request.singleHit = c.singleHit;
    const DamageResult result = attacked(target, request);
    EXPECT_EQ(result.hit, c.hit);
    EXPECT_EQ(result.damage, c.damage);
    EXPECT_EQ(result.target, &target);
    EXPECT_TRUE(draws_.log.empty());
    target.ApplyDamage(result);
    EXPECT_EQ(target.hp_, 100 - c.damage);
  }
}

TEST_F(DamageRequestTest, TheCounterCurseHolderTakesRatioDamageAndDivertedConditionsMeantForThePlayer) {
  CActor& player = viewer();
  CActor& holder = placed(C::Enemy, 3, 3);
  CActor& attacker = placed(C::Enemy, 2, 1);
  int asked = 0;
  DamageServices::getInstance().counterCurseHolder = [&] {
    ++asked;
    return &holder;
  };

  // Sleep is bad and diverted: the holder rolls its guard and health orbs.
  DamageResult result = attacked(player, conditionRequest(&attacker, &player, T::Sleep));
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(result.flags & DamageFlags::Diverted, DamageFlags::Diverted);
  EXPECT_EQ(result.target, &holder);
  EXPECT_EQ(result.hit, 1);
  EXPECT_EQ(result.condition, Cond(T::Sleep));
  EXPECT_EQ(draws_.log, (Log{"raw", "raw"}));
  result.target->ApplyDamage(result);
  EXPECT_TRUE(holder.HasCondition(T::Sleep));
  EXPECT_FALSE(player.HasCondition(T::Sleep));

  DamageRequest ratio = hpRequest(&attacker, &player, 30);
  ratio.formula = eDamageFormula::Ratio;
  result = attacked(player, ratio);
  EXPECT_EQ(result.target, &holder);
  EXPECT_EQ(result.flags, DamageFlags::Diverted);
  result.target->ApplyDamage(result);
  EXPECT_EQ(holder.hp_, 70);
  EXPECT_EQ(player.hp_, 100);

  // Not diverted: a plain hit, a good condition, a partner, a player that
  // carries the curse itself.
  draws_ = {};
  result = attacked(player, conditionRequest(&attacker, &player, T::Strong));
  EXPECT_EQ(result.target, &player);
  EXPECT_EQ(result.flags, 0);
  CActor& partner = placed(C::Friend, 2, 3);
  ratio.target = &partner;
  EXPECT_EQ(attacked(partner, ratio).target, &partner);
  DamageServices::getInstance().counterCurseHolder = [&] { return &player; };
  ratio.target = &player;
  result = attacked(player, ratio);
  EXPECT_EQ(result.target, &player);
  EXPECT_EQ(result.flags, 0);
}

TEST_F(DamageRequestTest, GuardAndHealthOrbsResistConditionsEachByOneRoll) {
  struct Case {
    const char* name;
    T type;
    uint32_t guardRaw;
    uint32_t healthRaw;
    uint8_t hit;
    int condition;
    Log draws;
  };
  // Guard 40 against Slow and Strong, Health 30.
  const Case cases[] = {
      {"both rolls fail", T::Slow, 40, 30, 1, Cond(T::Slow), {"raw", "raw"}},
      {"the guard holds", T::Slow, 39, 0, 0, -1, {"raw"}},
      {"health holds", T::Slow, 99, 29, 0, -1, {"raw", "raw"}},
      {"a good condition skips health", T::Strong, 99, 0, 1, Cond(T::Strong), {"raw"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    draws_ = {};
    draws_.answers = {static_cast<double>(c.guardRaw), static_cast<double>(c.healthRaw)};
    CActor& target = placed(C::Enemy, 2, 2);
    IItemImpl& shield = wear(target, eEquipSlot::Shield);
    for (T guarded : {T::Slow, T::Strong}) {
      ConditionOrb& guard = orb<ConditionOrb>(shield, eOrbType::CondGuard);
      guard.target = static_cast<uint8_t>(guarded);
      guard.rate = 40;
    }
    rateOrb(shield, eOrbType::Health, 30);
    const DamageResult result = attacked(target, conditionRequest(nullptr, &target, c.type));
    EXPECT_EQ(result.hit, c.hit);
    EXPECT_EQ(draws_.log, c.draws);
    target.ApplyDamage(result);
    EXPECT_EQ(target.HasCondition(c.type), c.hit == 1);
  }
}

TEST_F(DamageRequestTest, AConvertOrbTurnsAConditionIntoFixedDamageWithoutCounters) {
  CActor& player = viewer();
  CActor& attacker = placed(C::Enemy, 2, 1);
  player.hp_ = 80;
  IItemImpl& amulet = wear(player, eEquipSlot::Amulet);
  orb<MinRateOrb>(amulet, eOrbType::Convert).rate = 50;
  orb<RateValueOrb>(amulet, eOrbType::Counter).rate = 100;

  const DamageResult result = attacked(player, conditionRequest(&attacker, &player, T::Slow));
  EXPECT_EQ(result.hit, 1);
  EXPECT_EQ(result.flags, DamageFlags::Converted);
  EXPECT_EQ(result.condition, -1);
  EXPECT_EQ(result.damage, 40) << "half the HP, through the fixed formula";
  EXPECT_EQ(result.request.formula, eDamageFormula::Fixed);
  EXPECT_EQ(result.request.stat, eDamageStat::Hp);
  EXPECT_EQ(result.request.noCounter, 1);
  EXPECT_EQ(draws_.log, (Log{"raw", "raw"})) << "guard and health only: no counter roll";
  EXPECT_TRUE(reactions().empty());
  player.ApplyDamage(result);
  EXPECT_EQ(player.hp_, 40);
  EXPECT_FALSE(player.HasCondition(T::Slow));

  // A condition that is not convertible (Strong) lands as it is.
  draws_ = {};
  const DamageResult strong = attacked(player, conditionRequest(&attacker, &player, T::Strong));
  EXPECT_EQ(strong.flags, 0);
  EXPECT_EQ(strong.condition, Cond(T::Strong));
}

TEST_F(DamageRequestTest, RatioDamageNeverKillsThePlayerSide) {
  struct Case {
    C category;
    int32_t hp;
    int32_t damage;
    eDamageFormula formula;
    int32_t left;
  };
  const Case cases[] = {
      {C::Player, 50, 50, eDamageFormula::Ratio, 1},  {C::Friend, 50, 80, eDamageFormula::Ratio, 1},
      {C::Enemy, 50, 50, eDamageFormula::Ratio, 0},   {C::Player, 50, 50, eDamageFormula::Fixed, 0},
      {C::Player, 50, 49, eDamageFormula::Ratio, 1},  {C::Player, 1, 5, eDamageFormula::Ratio, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.category) << " hp " << c.hp << " damage " << c.damage);
    CActor& target = placed(c.category, 2, 2);
    target.hp_ = c.hp;
    DamageRequest request = hpRequest(nullptr, &target, c.damage);
    request.formula = c.formula;
    target.ApplyDamage(attacked(target, request));
    EXPECT_EQ(target.hp_, c.left);
  }
}

TEST_F(DamageRequestTest, HealsAreDoubledUnderActivityAndRaisedByIncreaseRecovery) {
  struct Case {
    bool activity;
    uint32_t recovery;
    int32_t heal;
  };
  const Case cases[] = {{false, 0, 10}, {true, 0, 20}, {false, 50, 15}, {true, 50, 30}, {true, 250, 70}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.activity << " " << c.recovery);
    CActor& target = placed(C::Friend, 2, 2);
    target.hp_ = 10;
    if (c.activity) condition(target, T::Activity);
    if (c.recovery > 0) rateOrb(wear(target, eEquipSlot::Amulet), eOrbType::IncreaseRecovery, c.recovery);
    const DamageResult result = attacked(target, hpRequest(nullptr, &target, 0, 10));
    EXPECT_EQ(result.heal, c.heal);
    target.ApplyDamage(result);
    EXPECT_EQ(target.hp_, 10 + c.heal);
  }
  // A counter's heal gets no boost; HP stops at the maximum.
  CActor& target = placed(C::Friend, 2, 2);
  condition(target, T::Activity);
  DamageRequest request = hpRequest(nullptr, &target, 0, 500);
  request.noCounter = 1;
  const DamageResult result = attacked(target, request);
  EXPECT_EQ(result.heal, 500);
  target.hp_ = 90;
  target.ApplyDamage(result);
  EXPECT_EQ(target.hp_, 100);
}

TEST_F(DamageRequestTest, AHitQueuesReflectionCounterAndEndowmentInOrderButACounterHitQueuesNone) {
  CActor& attacker = placed(C::Player, 1, 1);
  CActor& target = placed(C::Enemy, 2, 2);
  IItemImpl& shield = wear(target, eEquipSlot::Shield);
  rateOrb(shield, eOrbType::Reflection, 50);
  orb<RateValueOrb>(shield, eOrbType::Counter).rate = 100;
  RateValueOrb& endowment = orb<RateValueOrb>(shield, eOrbType::Endowment);
  endowment.rate = 100;
  endowment.value = 5;

  draws_.answers = {0, 0, 3};
  DamageResult result = attacked(target, hpRequest(&attacker, &target, 21));
  EXPECT_EQ(draws_.log, (Log{"raw", "raw", "range 1 5"}));
  ASSERT_EQ(reactions().size(), 3u);
  const int32_t kinds[] = {ReactionKind::Reflection, ReactionKind::Counter, ReactionKind::Endowment};
  const int32_t parameters[] = {10, -1, 3};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(reactions()[i].actor, &target);
    EXPECT_EQ(reactions()[i].other, &attacker);
    EXPECT_EQ(reactions()[i].kind, kinds[i]);
    EXPECT_EQ(reactions()[i].parameter, parameters[i]);
  }

  // Reflection keeps at least 1; an Endowment value of 0 draws 0 or 1.
  turns_->GetRunner().Reset();
  draws_ = {};
  endowment.value = 0;
  draws_.answers = {99, 0, 1};
  attacked(target, hpRequest(&attacker, &target, 1));
  EXPECT_EQ(draws_.log, (Log{"raw", "raw", "range 0 1"}));
  ASSERT_EQ(reactions().size(), 3u);
  EXPECT_EQ(reactions()[0].parameter, 1);
  EXPECT_EQ(reactions()[2].parameter, 1);

  // Counter attacks, self-inflicted hits and misses queue nothing and draw nothing.
  for (const bool counterHit : {true, false}) {
    turns_->GetRunner().Reset();
    draws_ = {};
    DamageRequest request = hpRequest(counterHit ? &attacker : &target, &target, 21);
    request.noCounter = counterHit ? 1 : 0;
    result = attacked(target, request);
    EXPECT_EQ(result.damage, 21);
    EXPECT_TRUE(reactions().empty());
    EXPECT_TRUE(draws_.log.empty());
  }
  attacked(target, hpRequest(&attacker, &target, 21), false);
  EXPECT_TRUE(reactions().empty());
  EXPECT_TRUE(draws_.log.empty());
}

TEST_F(DamageRequestTest, ThePlayersDamageIsRelayedToTheGrudgeHolder) {
  CActor& player = viewer();
  CActor& holder = placed(C::Enemy, 4, 4);
  DamageServices::getInstance().counterGrudgeHolder = [&] { return &holder; };
  struct Case {
    int counter;
    eDamageFormula formula;
    int32_t damage;
    int32_t relayed;  // -1: nothing queued
  };
  const Case cases[] = {
      {50, eDamageFormula::Fixed, 41, 20},
      {0, eDamageFormula::Fixed, 41, 41},
      {50, eDamageFormula::Ratio, 41, -1},
      {50, eDamageFormula::Fixed, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.counter << " " << c.damage);
    turns_->GetRunner().Reset();
    SetCondition(holder, T::CounterGrudge, true);
    holder.conditions_.GetSlot(Cond(T::CounterGrudge))->counter = static_cast<int16_t>(c.counter);
    DamageRequest request = hpRequest(nullptr, &player, c.damage);
    request.formula = c.formula;
    attacked(player, request);
    if (c.relayed < 0) {
      EXPECT_TRUE(reactions().empty());
      continue;
    }
    ASSERT_EQ(reactions().size(), 1u);
    EXPECT_EQ(reactions()[0].actor, &player);
    EXPECT_EQ(reactions()[0].other, &holder);
    EXPECT_EQ(reactions()[0].kind, ReactionKind::Grudge);
    EXPECT_EQ(reactions()[0].parameter, c.relayed);
  }
}

TEST_F(DamageRequestTest, AMissShowsItsPopupOnlyWhereTheViewerLooks) {
  viewer();
  CActor& seen = placed(C::Enemy, 3, 3);
  CActor& unseen = placed(C::Enemy, 9, 2);
  for (CActor* target : {&seen, &unseen}) {
    const DamageResult result = attacked(*target, hpRequest(nullptr, target, 5), false);
    EXPECT_EQ(result.targetVisible, target == &seen ? 1 : 0);
    target->ApplyDamage(result);
    EXPECT_EQ(target->hp_, 100);
  }
  ASSERT_EQ(seen.popups_.GetEntries().size(), 1u);
  EXPECT_EQ(seen.popups_.GetEntries()[0].kind, CDamagePopup::Miss);
  EXPECT_TRUE(unseen.popups_.GetEntries().empty());
}

TEST_F(DamageRequestTest, RemovingAConditionHitsOnlyWhenItIsActive) {
  CActor& target = placed(C::Enemy, 2, 2);
  DamageRequest removal = conditionRequest(nullptr, &target, T::Slow, DamageFlags::Remove);
  DamageResult result = attacked(target, removal);
  EXPECT_EQ(result.hit, 0);
  target.ApplyDamage(result);
  EXPECT_FALSE(target.HasCondition(T::Slow));

  condition(target, T::Slow);
  result = attacked(target, removal);
  EXPECT_EQ(result.hit, 1);
  EXPECT_EQ(result.flags, DamageFlags::Remove);
  EXPECT_TRUE(draws_.log.empty()) << "a removal rolls no resistance";
  target.ApplyDamage(result);
  EXPECT_FALSE(target.HasCondition(T::Slow));
}

TEST_F(DamageRequestTest, ConditionsApplyWithoutExpiryAndAreNotStackedUnlessOverwritten) {
  CActor& target = placed(C::Enemy, 2, 2);
  DamageResult result = attacked(target, conditionRequest(nullptr, &target, T::Sleep, DamageFlags::NoExpiry, 3));
  target.ApplyDamage(result);
  ASSERT_TRUE(target.HasCondition(T::Sleep));
  EXPECT_NE(target.conditions_.GetSlot(Cond(T::Sleep))->flags & ConditionSlotFlag::NoExpiry, 0);
  // Sleep is not re-applicable: a second one misses, an overwrite lands.
  EXPECT_EQ(attacked(target, conditionRequest(nullptr, &target, T::Sleep)).hit, 0);
  result = attacked(target, conditionRequest(nullptr, &target, T::Sleep, DamageFlags::Overwrite, 7));
  EXPECT_EQ(result.hit, 1);
  target.ApplyDamage(result);
  EXPECT_EQ(target.conditions_.GetSlot(Cond(T::Sleep))->duration, 7);
}

TEST_F(DamageRequestTest, PowerStaysWithinOneAndMaxAndMaxPowerWithinOneAndFifteen) {
  struct Case {
    eDamageStat stat;
    int32_t damage;
    int32_t heal;
    int power;
    int maxPower;
  };
  // From power 5 of max 8.
  const Case cases[] = {
      {eDamageStat::Power, 3, 0, 2, 8},      {eDamageStat::Power, 99, 0, 1, 8},
      {eDamageStat::Power, 0, 2, 7, 8},      {eDamageStat::Power, 0, 2000000000, 8, 8},
      {eDamageStat::MaxPower, 2, 0, 5, 6},   {eDamageStat::MaxPower, 20, 0, 1, 1},
      {eDamageStat::MaxPower, 0, 4, 5, 12},  {eDamageStat::MaxPower, 0, 40, 5, 15},
      {eDamageStat::Power, -4, 0, 5, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.stat) << " " << c.damage << " " << c.heal);
    CActor& target = placed(C::Enemy, 2, 2);
    target.maxPower_ = 8;
    target.power_ = 5;
    DamageRequest request = hpRequest(nullptr, &target, c.damage, c.heal);
    request.stat = c.stat;
    target.ApplyDamage(attacked(target, request));
    EXPECT_EQ(target.power_, c.power);
    EXPECT_EQ(target.maxPower_, c.maxPower);
    EXPECT_EQ(target.hp_, 100);
  }
}

TEST_F(DamageRequestTest, AHitMayBreakEachSearchOrbOnTheAmuletByItsOwnDraw) {
  struct Case {
    uint32_t treasureRaw;
    uint32_t enemyRaw;
    bool treasureKept;
    bool enemyKept;
  };
  const Case cases[] = {{2499, 2500, false, true}, {12500, 9999, true, true}, {0, 2499, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.treasureRaw << " " << c.enemyRaw);
    MessageLog::getInstance().Clear();
    CActor& target = placed(C::Enemy, 2, 2);
    IItemImpl& amulet = wear(target, eEquipSlot::Amulet);
    orb<OrbData>(amulet, eOrbType::TreasureSearch);
    orb<OrbData>(amulet, eOrbType::EnemySearch);
    draws_ = {};
    draws_.answers = {static_cast<double>(c.treasureRaw), static_cast<double>(c.enemyRaw)};
    target.ApplyDamage(attacked(target, hpRequest(nullptr, &target, 3)));
    EXPECT_EQ(draws_.log, (Log{"raw", "raw"}));
    EXPECT_EQ(amulet.FindOrb(static_cast<int>(eOrbType::TreasureSearch)) != nullptr, c.treasureKept);
    EXPECT_EQ(amulet.FindOrb(static_cast<int>(eOrbType::EnemySearch)) != nullptr, c.enemyKept);
    EXPECT_EQ(logLines().size(), static_cast<size_t>(!c.treasureKept + !c.enemyKept));
  }
  // No amulet, or an amulet without them: no draw.
  draws_ = {};
  CActor& bare = placed(C::Enemy, 2, 2);
  bare.ApplyDamage(attacked(bare, hpRequest(nullptr, &bare, 3)));
  wear(bare, eEquipSlot::Amulet);
  bare.ApplyDamage(attacked(bare, hpRequest(nullptr, &bare, 3)));
  EXPECT_TRUE(draws_.log.empty());
}

TEST_F(DamageRequestTest, ACartridgeRefillsWithTheDamageAndShowsItsHeal) {
  CActor& player = viewer();
  player.hp_ = 50;
  IItemImpl& amulet = wear(player, eEquipSlot::Amulet);
  orb<ValueOrb>(amulet, eOrbType::CartridgeHeal).value = 10;
  rateOrb(amulet, eOrbType::IncreaseRecovery, 50);
  const DamageResult result = attacked(player, hpRequest(nullptr, &player, 30));
  player.ApplyDamage(result);
  // 10 x 150 % = 15 into the request, boosted again by its own OnAttacked.
  EXPECT_EQ(player.hp_, 50 - 30 + 22);
  const auto& popups = player.popups_.GetEntries();
  ASSERT_EQ(popups.size(), 2u);
  EXPECT_EQ(popups[0].kind, CDamagePopup::Damage);
  EXPECT_EQ(popups[0].value, 30);
  EXPECT_EQ(popups[1].kind, CDamagePopup::Heal);
  EXPECT_EQ(popups[1].value, 22);
  EXPECT_FLOAT_EQ(popups[1].delay, 0.2f);
  EXPECT_EQ(logLines(), (Log{"heal " + player.GetLogName() + " 22"}));
}

TEST_F(DamageRequestTest, AnActorWithADamageEventQueuesItWhenAHitLands) {
  CActor& target = placed(C::Enemy, 2, 2);
  auto* event = new EventInfo;
  target.SetEvent(static_cast<int>(ObjectEventMode::TakeDamage), event);
  std::vector<EventInfo*> queued;
  DamageServices::getInstance().queueDamageEvent = [&](CActor& actor, EventInfo& e) {
    EXPECT_EQ(&actor, &target);
    queued.push_back(&e);
  };
  attacked(target, hpRequest(nullptr, &target, 4), false);
  EXPECT_TRUE(queued.empty()) << "a miss";
  attacked(target, hpRequest(nullptr, &target, 4));
  EXPECT_EQ(queued, (std::vector<EventInfo*>{event}));
}

}  // namespace
}  // namespace orrin::test
