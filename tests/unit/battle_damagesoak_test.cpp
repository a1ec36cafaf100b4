// A seeded soak of the damage rules: random requests of every formula, stat
// and condition flag, from and to actors wearing random orbs, through the
// at-once and the queued forms, against random HP, power and max power. HP
// stays within 0..max, power within 1..max power, max power within 1..15.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "game/command/commandcontroller.h"
#include "game/action/damagesequences.h"
#include "game/actor/actorparams.h"
#include "game/attack/attackmethod.h"
#include "game/state/gamerandom.h"
#include "support/damage_fixture.h"

namespace orrin::test {
namespace {

class DamageSoakTest : public DamageTest {
 protected:
  void SetUp() override {
    DamageTest::SetUp();
    // The game's own generator, seeded, takes the rules' draws.
    ReplaceBattleRandom(nullptr);
    // The rules draw from this generator and the test's own choices come from engine_. Both seeds
    // are fixed, so a failing round number can be reached again.
    ASSERT_TRUE(GameRandom::Instance().setSeed(20261215));
  }

  // Both ends are included. How the distribution maps engine values is left to the standard
  // library, so another library may play different rounds from the same seed.
  int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(engine_); }
  // Mixes small, ordinary and extreme amounts. 2000000000 fits int32_t, but doubling it or adding
  // a second one does not, which puts the rules' sums and scaling under strain.
  int32_t amount() {
    switch (pick(0, 4)) {
      case 0: return pick(-5, 5);
      case 1: return pick(0, 300);
      case 2: return 2000000000;
      case 3: return -2000000000;
      default: return pick(0, 20);
    }
  }
  // Runs once per actor, so orbs and conditions put on here are kept while HP and power are rolled
  // anew. Rates go up to 250 because a share above 100 must not turn a result around.
  void dress(CActor& a) {
    static constexpr eOrbType kRates[] = {eOrbType::Reflection, eOrbType::IncreaseRecovery, eOrbType::Health,
                                          eOrbType::Relief, eOrbType::Explosion};
    IItemImpl& amulet = wear(a, eEquipSlot::Amulet);
    for (eOrbType type : kRates) {
      if (pick(0, 2) == 0) rateOrb(amulet, type, static_cast<uint32_t>(pick(0, 250)));
    }
    if (pick(0, 2) == 0) orb<RateValueOrb>(amulet, eOrbType::Counter).rate = static_cast<uint16_t>(pick(0, 100));
    if (pick(0, 3) == 0) orb<MinRateOrb>(amulet, eOrbType::Convert).rate = static_cast<uint32_t>(pick(0, 150));
    if (pick(0, 3) == 0) orb<ValueOrb>(amulet, eOrbType::CartridgeHeal).value = static_cast<uint32_t>(pick(0, 60));
    if (pick(0, 3) == 0) {
      RateValueOrb& endowment = orb<RateValueOrb>(amulet, eOrbType::Endowment);
      endowment.rate = static_cast<uint16_t>(pick(0, 100));
      endowment.value = static_cast<uint16_t>(pick(0, 1000));
    }
    if (pick(0, 3) == 0) orb<OrbData>(amulet, eOrbType::TreasureSearch);
    // Up to two conditions; the same one may be picked twice.
    for (int n = pick(0, 2); n > 0; --n) condition(a, static_cast<eConditionType>(pick(0, ConditionTypeCount - 1)));
  }
  // The maxima are rolled first because the current values are drawn from within them. HP may
  // start at 0, power at 1 at the lowest.
  void randomize(CActor& a) {
    a.maxHp_ = pick(1, 999);
    a.hp_ = pick(0, a.maxHp_);
    a.maxPower_ = static_cast<uint8_t>(pick(1, kMaxActorPower));
    a.power_ = static_cast<uint8_t>(pick(1, a.maxPower_));
  }

  // Each pick moves this engine on, so adding, removing or reordering picks changes all rounds
  // that follow.
  std::mt19937 engine_{54};
};

TEST_F(DamageSoakTest, RandomRequestsKeepEveryNumberInItsRange) {
  constexpr eActorCategory kCategories[] = {eActorCategory::Player, eActorCategory::Friend, eActorCategory::NonPlayer,
                                            eActorCategory::Enemy, eActorCategory::Boss};
  std::vector<CActor*> cast;
  for (int i = 0; i < 8; ++i) {
    // The row expression is worked out from left to right: 0 x 7 % 5 = 0 for the first four actors
    // and 1 x 7 % 5 = 2 for the rest. They stand in columns 1..4 of rows 1 and 3, and no two share
    // a cell.
    CActor& a = placed(kCategories[i % 5], 1 + i % 4, 1 + i / 4 * 7 % 5);
    dress(a);
    cast.push_back(&a);
  }
  map_.SetViewer(cast[0]);
  DamageServices::getInstance().counterCurseHolder = [&] { return cast[3]; };
  DamageServices::getInstance().counterGrudgeHolder = [&] { return cast[4]; };
  PlainTestMethod method(5);
  method.map_ = &map_;
  CCommandController sequence;

  for (int round = 0; round < 20000; ++round) {
    CActor& attacker = *cast[static_cast<size_t>(pick(0, 7))];
    CActor& target = *cast[static_cast<size_t>(pick(0, 7))];
    // This also holds for round 0, which gives the cast its first values. Between these points the
    // effects of earlier rounds add up.
    if (round % 500 == 0) {
      for (CActor* a : cast) randomize(*a);
    }
    if (pick(0, 9) == 0) randomize(target);
    DamageRequest request;
    request.attacker = pick(0, 5) == 0 ? nullptr : &attacker;
    request.target = &target;
    request.attackType = static_cast<eAttackType>(pick(0, 5));
    request.formula = static_cast<eDamageFormula>(pick(0, 6));
    request.stat = static_cast<eDamageStat>(pick(-1, 4));
    request.noCounter = static_cast<uint8_t>(pick(0, 1));
    request.singleHit = static_cast<uint8_t>(pick(0, 1));
    request.damage = amount();
    request.heal = amount();
    // Both ends go past the valid conditions: -2 and -1 below, ConditionTypeCount above.
    request.condition = pick(-2, ConditionTypeCount);
    request.conditionFlags = static_cast<uint16_t>(pick(0, 0x1F));
    request.duration = static_cast<int16_t>(pick(-1, 30));
    // Half of the requests with an attacker carry a computed amount instead of a random one. The
    // pick stands first, so it is used up even when the attacker is null.
    if (pick(0, 1) == 0 && request.attacker != nullptr) {
      BattleAttack attack;
      attack.attackType = request.attackType;
      attack.formula = request.formula;
      attack.fixedDamage = amount();
      attack.power = static_cast<float>(pick(0, 40)) / 10.0f;
      BattleContext context;
      context.Init(&attacker, &target, &attack);
      request.damage = context.CalcDamage(request.formula);
    }

    switch (pick(0, 4)) {
      case 0: {
        DamageResult result = DamageResult::Initial(pick(0, 3) != 0, false, 0, 0.0f);
        target.OnAttacked(result, request);
        // The damage goes to the actor named in the result, which need not be the one attacked,
        // and is skipped when none is named.
        if (result.target != nullptr) result.target->ApplyDamage(result);
        break;
      }
      case 1:
        // The one method object is shared by all rounds, so these fields are set again before each
        // use.
        method.damageFormula_ = static_cast<int8_t>(pick(0, 4));
        method.attackKind_ = static_cast<int8_t>(pick(0, 5));
        method.fixedDamage_ = amount();
        ApplyMethodDamageNow(request.attacker, &target, &method, false, pick(0, 1) == 1);
        break;
      case 2:
        ApplyConditionNow(request.attacker, &target, request.attackType, 0, request.condition, request.duration,
                          pick(0, 1) == 1, false, pick(0, 3) == 0, pick(0, 1) == 1);
        break;
      case 3:
        // Drops whatever an earlier run left unfinished. The damage is queued ahead of the heal,
        // and the loop gives both at most 10 steps of 0.5.
        sequence.Clear();
        sequence.PushComputedDamage(request.attacker, &target, request.attackType, 0,
                                    static_cast<float>(amount()), 0.0f, false, nullptr);
        sequence.PushFixedHeal(request.attacker, &target, request.attackType, 0, amount(), 0.0f, false);
        sequence.Start();
        for (int frame = 0; frame < 10 && !sequence.IsFinished(); ++frame) sequence.Update(0.5f);
        break;
      default:
        ApplyFixedHealNow(request.attacker, &target, request.attackType, 0, request.heal, true);
        break;
    }

    // The whole cast is checked, not just the target, since an effect may land on the attacker or
    // on somebody else. Power is unsigned, so falling below 0 would wrap to a large number and
    // fail the upper bound.
    for (const CActor* a : cast) {
      ASSERT_GE(a->hp_, 0) << "round " << round;
      ASSERT_LE(a->hp_, a->maxHp_) << "round " << round;
      ASSERT_GE(a->power_, 1) << "round " << round;
      ASSERT_LE(a->power_, a->maxPower_) << "round " << round;
      ASSERT_GE(a->maxPower_, 1) << "round " << round;
      ASSERT_LE(a->maxPower_, kMaxActorPower) << "round " << round;
    }
    // Emptied at intervals so that turns and messages do not pile up over 20000 rounds.
    if (round % 64 == 0) {
      turns_->GetRunner().Reset();
      MessageLog::getInstance().Clear();
    }
  }
}

}  // namespace
}  // namespace orrin::test
