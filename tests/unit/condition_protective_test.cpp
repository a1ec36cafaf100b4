// The protective kinds: Invincible and MightyGuard against bad conditions,
// Invincible, Armor and LightCover against hits, Float over water and under
// effects, Purify's doubling and its end, PIrreversible's duration.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/command/cmdeffect.h"
#include "game/condition/conditionset.h"
#include "game/dungeon/effect.h"
#include "game/condition/protectiveconditions.h"
#include "game/item/orbdata.h"
#include "support/condition_floor.h"
#include "support/item_database_chunks.h"
#include "support/orb_holder_item.h"

namespace {

using T = eConditionType;
using C = eActorCategory;

// Index of the terrain value that Float changes. While Float lasts the value reads 1, and the
// actor's own value comes back when it ends.
constexpr int kWater = 5;

class ProtectiveKindsTest : public orrin::test::ConditionFloorTest {
 protected:
  void SetUp() override {
    ConditionFloorTest::SetUp();
    std::vector<std::string> chunks = orrin::test::EmptyItemDescChunks();
    // Entries 1 to 137 get the weapon, shield and amulet flags together, so that a test can put an
    // orb on a weapon without a description row written for it.
    chunks[8] += "for i = 1, 137 do Desc[i] = { flags = eOrbFlags.WEAPON + eOrbFlags.SHIELD + eOrbFlags.AMULET } end\n";
    ASSERT_TRUE(database_.load(chunks));
  }
  // What a hit of the request leaves after the target's filters.
  static DamageResult Hit(CActor& target, CActor* attacker, int32_t damage, eDamageFormula formula) {
    // The result starts as a plain hit and is passed to OnAttacked, which edits it in place.
    // Ending a condition that the hit used up is a separate step: the tests hand the returned
    // result to RemoveEndedByDamage.
    DamageRequest request;
    request.attacker = attacker;
    request.target = &target;
    request.stat = eDamageStat::Hp;
    request.formula = formula;
    request.damage = damage;
    request.singleHit = 1;
    DamageResult result = DamageResult::Initial(true, false, 0, 0.0f);
    target.OnAttacked(result, request);
    return result;
  }
  // A weapon carrying the anti-Armor orb, worn by the actor.
  void WearArmorPiercer(CActor& actor) {
    // The fixture owns the weapon while the actor's equipment slot holds a bare pointer to it. The
    // slot must be emptied before weapon_ is replaced or destroyed.
    weapon_ = std::make_unique<orrin::test::OrbHolderItem>();
    ASSERT_TRUE(weapon_->Init(static_cast<int>(eItemCategory::Weapon), 0));
    std::unique_ptr<OrbData> orb = CreateOrbData(static_cast<int32_t>(eOrbType::CondKiller));
    auto* anti = dynamic_cast<AntiOrb*>(orb.get());
    // A failed assertion here leaves this helper but not the test that called it. The check comes
    // before the fields of the orb are written.
    ASSERT_NE(anti, nullptr);
    anti->target = static_cast<uint32_t>(KindOf(T::Armor));
    anti->mul = 50;
    weapon_->AppendOrb(std::move(orb));
    actor.equipment_[0] = weapon_.get();
  }

  // Members are destroyed in reverse order of declaration, so the database declared here outlives
  // the weapon below it.
  orrin::test::LoadedItemDatabase database_;
  std::unique_ptr<orrin::test::OrbHolderItem> weapon_;
};

TEST_F(ProtectiveKindsTest, InvincibleClearsBadKindsKeepsThemOffAndZeroesHits) {
  CActor& player = Put(C::Player, 3, 3);
  CActor& enemy = Put(C::Enemy, 4, 3);
  player.conditions_.Add(KindOf(T::Poisoning), -1, false);
  player.conditions_.Add(KindOf(T::Confusion), -1, false);
  player.conditions_.Add(KindOf(T::Curse), -1, false);
  // Invincible works in two ways that are checked in turn. Its start clears the bad kinds already
  // active, except the floor-persistent Curse, and from then on it refuses new ones, as the second
  // Poisoning shows.
  player.conditions_.Add(KindOf(T::Invincible), -1, false);
  EXPECT_FALSE(player.HasCondition(T::Poisoning) || player.HasCondition(T::Confusion));
  EXPECT_TRUE(player.HasCondition(T::Curse)) << "floor-persistent kinds stay";
  EXPECT_EQ(SlotOf(player, T::Invincible).duration, 15);
  player.conditions_.Add(KindOf(T::Poisoning), -1, false);
  EXPECT_FALSE(player.HasCondition(T::Poisoning));
  const DamageResult result = Hit(player, &enemy, 30, eDamageFormula::Normal);
  // The attack still counts as landed and just its damage becomes 0. LightCover differs: a blocked
  // attack there has a hit of 0 as well.
  EXPECT_EQ(result.hit, 1);
  EXPECT_EQ(result.damage, 0);
}

TEST_F(ProtectiveKindsTest, MightyGuardLastsFiftyOrTwentyFiveOnBossFloors) {
  for (const auto& [floor, duration] : {std::pair{eFloorType::Normal, 50}, std::pair{eFloorType::Boss, 25}}) {
    // The floor type is set before the condition is added, since the duration is chosen at that
    // moment: 50 turns on a Normal floor, half of that on a Boss floor.
    map_.floorType_ = floor;
    CActor& actor = Put(C::Player, 3, 3);
    actor.conditions_.Add(KindOf(T::Slow), -1, false);
    actor.conditions_.Add(KindOf(T::MightyGuard), -1, false);
    EXPECT_EQ(SlotOf(actor, T::MightyGuard).duration, duration);
    EXPECT_FALSE(actor.HasCondition(T::Slow));
    objects_->ReleaseAll(false);
  }
  // Back to a Normal floor, so that the 12 turns given below are not halved.
  map_.floorType_ = eFloorType::Normal;
  CActor& actor = Put(C::Player, 3, 3);
  actor.conditions_.Add(KindOf(T::MightyGuard), 12, false);
  orrin::test::SetCondition(actor, T::Blind, true);
  // Blind was slipped in without Add, which MightyGuard would have refused. Calling Apply on the
  // active condition runs its clearing step again, but the 40 passed here does not replace the 12
  // in the slot.
  actor.conditions_.Find(KindOf(T::MightyGuard))->Apply(40);
  EXPECT_FALSE(actor.HasCondition(T::Blind)) << "applied again, it clears again";
  EXPECT_EQ(SlotOf(actor, T::MightyGuard).duration, 12) << "and keeps its duration";
}

TEST_F(ProtectiveKindsTest, ArmorAbsorbsOneAttackAndEnds) {
  struct Case {
    const char* what;
    eDamageFormula formula;
    bool piercer;
    int32_t damage;
  };
  // Of a hit of 40, Armor lets nothing through in the plain case and all 40 in the other two. The
  // condition is used up in each case, even where it stopped nothing.
  const Case cases[] = {
      {"a plain hit", eDamageFormula::Normal, false, 0},
      {"a percentage bomb", eDamageFormula::Ratio, false, 40},
      {"a weapon with the anti-Armor orb", eDamageFormula::Normal, true, 40},
  };
  for (const Case& c : cases) {
    CActor& target = Put(C::Player, 3, 3);
    CActor& attacker = Put(C::Enemy, 4, 3);
    if (c.piercer) WearArmorPiercer(attacker);
    target.conditions_.Add(KindOf(T::Armor), -1, false);
    EXPECT_NE(SlotOf(target, T::Armor).flags & ConditionSlotFlag::NoExpiry, 0) << c.what;
    const DamageResult result = Hit(target, &attacker, 40, c.formula);
    EXPECT_EQ(result.damage, c.damage) << c.what;
    // Armor has no turn count, as its NoExpiry flag shows. It ends when the filtered result of a
    // hit is handed over here, so leaving out this call would leave it active.
    target.conditions_.RemoveEndedByDamage(result);
    EXPECT_FALSE(target.HasCondition(T::Armor)) << c.what << ": used up";
    attacker.equipment_ = {};
    objects_->ReleaseAll(false);
  }
}

TEST_F(ProtectiveKindsTest, LightCoverStopsThreeAttacksFromADistanceOnly) {
  CActor& target = Put(C::Player, 3, 3);
  CActor& near = Put(C::Enemy, 4, 3);
  CActor& far = Put(C::Enemy, 8, 3);
  target.conditions_.Add(KindOf(T::LightCover), -1, false);
  EXPECT_EQ(SlotOf(target, T::LightCover).duration, 100);
  DamageResult close = Hit(target, &near, 10, eDamageFormula::Normal);
  EXPECT_EQ(close.damage, 10) << "an adjacent attacker is not stopped";
  target.conditions_.RemoveEndedByDamage(close);
  // The adjacent hit went through at its full 10 and was also handed to RemoveEndedByDamage, yet
  // all 3 charges are left. Attacks that are not blocked cost nothing.
  EXPECT_EQ(SlotOf(target, T::LightCover).counter, 3);
  // The loop variable is the number of charges left after the hit: 2, 1, then 0. The condition
  // survives the first two blocked attacks and ends with the third, so the fourth does its full
  // 10.
  for (int charge = 2; charge >= 0; --charge) {
    const DamageResult blocked = Hit(target, &far, 10, eDamageFormula::Normal);
    EXPECT_EQ(blocked.hit, 0);
    EXPECT_EQ(blocked.damage, 0);
    target.conditions_.RemoveEndedByDamage(blocked);
    EXPECT_EQ(target.HasCondition(T::LightCover), charge > 0) << "charges left " << charge;
  }
  EXPECT_EQ(Hit(target, &far, 10, eDamageFormula::Normal).damage, 10);
}

TEST_F(ProtectiveKindsTest, FloatCrossesWaterAndLiftsTheOwnerAndItsEffects) {
  CActor& walker = Put(C::Player, 3, 3);
  walker.SetTerrainValue(kWater, 0);
  walker.conditions_.Add(KindOf(T::Float), -1, false);
  EXPECT_EQ(walker.GetTerrainValue(kWater), 1);
  EXPECT_EQ(SlotOf(walker, T::Float).duration, 100);
  EXPECT_FLOAT_EQ(FloatHoverOffset(&walker), 9.0f) << "it starts at the lowest point";
  // The sampled heights fit a one-second cycle around 20 with a swing of 11: 9 at the start, 20
  // after a quarter, 31 at the half, and 9 again once the half second further down has been added.
  walker.conditions_.UpdateIcons(0.25f);
  EXPECT_NEAR(FloatHoverOffset(&walker), 20.0f, 1e-4f);
  walker.conditions_.UpdateIcons(0.25f);
  EXPECT_NEAR(FloatHoverOffset(&walker), 31.0f, 1e-4f);

  // An effect standing on the floater rides the hover, frame by frame; it
  // stands on the ground again once Float has ended.
  walker.pixelPos_ = {300.0f, 400.0f};
  walker.centre_ = {0.5f, 0.5f};
  // The ground line is 400 + 0.5 * 170 = 485. The effect is expected at 485 - 31 = 454 at the top
  // of the hover, at 476 at the bottom, and at 485 after Float ends.
  const float ground = 400.0f + 0.5f * 170.0f;
  CEffect* effect = objects_->CreateEffect(static_cast<int>(eEffectType::Effect_LvUpSmoke));
  ASSERT_NE(effect, nullptr);
  CCmdPlayEffect step(effect, true, 0.0f, 10.0f);
  step.SetFollowed(&walker);
  step.OnStart();
  // Each Update in this test passes no time, so the step does not finish and the effect moves just
  // because the hover below it was advanced by UpdateIcons.
  EXPECT_FALSE(step.Update(0.0f));
  EXPECT_NEAR(effect->pixelPos_.y, ground - 31.0f, 1e-3f) << "at the top of the hover";
  walker.conditions_.UpdateIcons(0.5f);
  EXPECT_FALSE(step.Update(0.0f));
  EXPECT_NEAR(effect->pixelPos_.y, ground - 9.0f, 1e-3f) << "at the bottom";
  EXPECT_FLOAT_EQ(effect->pixelPos_.x, 300.0f);

  walker.conditions_.Remove(KindOf(T::Float));
  EXPECT_EQ(walker.GetTerrainValue(kWater), 0) << "its own value again";
  EXPECT_EQ(FloatHoverOffset(&walker), 0.0f);
  EXPECT_FALSE(step.Update(0.0f));
  EXPECT_FLOAT_EQ(effect->pixelPos_.y, ground);
  step.OnFinish();

  CActor& swimmer = Put(C::Enemy, 5, 3);
  // This owner starts with 3 instead of 0 and loses Float by running out instead of removal.
  // Getting 3 back shows that the former value is restored, not a fixed one.
  swimmer.SetTerrainValue(kWater, 3);
  swimmer.conditions_.Add(KindOf(T::Float), 2, false);
  swimmer.conditions_.Tick();
  swimmer.conditions_.Tick();
  EXPECT_FALSE(swimmer.HasCondition(T::Float));
  EXPECT_EQ(swimmer.GetTerrainValue(kWater), 3);
}

TEST_F(ProtectiveKindsTest, PurifyDoublesTheGoodKindsThenEndsThem) {
  CActor& actor = Put(C::Player, 3, 3);
  actor.conditions_.Add(KindOf(T::Strong), 20, false);
  // Strong has used 5 of its 20 turns when Purify arrives. The expected 40 shows that the whole
  // duration is doubled, not the 15 turns that remain.
  for (int i = 0; i < 5; ++i) actor.conditions_.Tick();
  actor.conditions_.Add(KindOf(T::Invincible), 30, false);
  actor.conditions_.Add(KindOf(T::Regenerate), 10, false);
  actor.conditions_.GetSlot(KindOf(T::Regenerate))->flags |= ConditionSlotFlag::Innate;
  actor.conditions_.Add(KindOf(T::Purify), 3, false);
  EXPECT_EQ(SlotOf(actor, T::Strong).duration, 40);
  EXPECT_EQ(SlotOf(actor, T::Invincible).duration, 60);
  EXPECT_EQ(SlotOf(actor, T::Regenerate).duration, 10) << "innate: left alone";
  EXPECT_EQ(SlotOf(actor, T::Purify).duration, 3);
  // Purify's third tick ends it and takes Strong along, although Strong has counted far fewer than
  // 40 turns. Invincible was doubled too but stays, and so does the innate Regenerate.
  for (int i = 0; i < 3; ++i) actor.conditions_.Tick();
  EXPECT_FALSE(actor.HasCondition(T::Purify));
  EXPECT_FALSE(actor.HasCondition(T::Strong));
  EXPECT_TRUE(actor.HasCondition(T::Invincible) && actor.HasCondition(T::Regenerate));

  // A negative duration other than -1 also brings the default, here 20 turns.
  actor.conditions_.Add(KindOf(T::PIrreversible), -5, false);
  EXPECT_EQ(SlotOf(actor, T::PIrreversible).duration, 20);
}

}  // namespace
