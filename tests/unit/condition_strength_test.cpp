// The strength, size and battle-modifier kinds: the exclusion pairs with
// their recalculations, Giant and Pygmy, Flower with the Kampo orb and its
// Flowering roll, and the durations by category and re-application.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/condition/conditionset.h"
#include "game/condition/strengthconditions.h"
#include "game/dungeon/floorpopulation.h"
#include "game/dungeon/turnrules.h"
#include "game/item/orbdata.h"
#include "support/condition_floor.h"
#include "support/item_database_chunks.h"
#include "support/orb_holder_item.h"

namespace {

using T = eConditionType;
using C = eActorCategory;

class StrengthKindsTest : public orrin::test::ConditionFloorTest {};

TEST_F(StrengthKindsTest, ApplyingOneOfAPairEndsTheOther) {
  // Each pair is listed in both directions, because ending the opposite has to work from either
  // side.
  const std::pair<T, T> pairs[] = {{T::Strong, T::Flaccid},     {T::Flaccid, T::Strong}, {T::Strengthening, T::Weaken},
                                   {T::Weaken, T::Strengthening}, {T::Hardening, T::Soften}, {T::Soften, T::Hardening},
                                   {T::Good, T::Bad},            {T::Bad, T::Good},       {T::Giant, T::Pygmy},
                                   {T::Pygmy, T::Giant}};
  for (const auto& [applied, opposite] : pairs) {
    CActor& actor = Put(C::Player, 10, 3);
    actor.conditions_.Add(KindOf(opposite), -1, false);
    // Without this the check that the opposite is gone would also pass if it had never been
    // applied.
    ASSERT_TRUE(actor.HasCondition(opposite)) << KindOf(opposite);
    actor.conditions_.Add(KindOf(applied), -1, false);
    EXPECT_TRUE(actor.HasCondition(applied)) << KindOf(applied);
    EXPECT_FALSE(actor.HasCondition(opposite)) << KindOf(applied) << " ends " << KindOf(opposite);
    objects_->ReleaseAll(false);
  }

  // The removed kind's recalculation runs first: Flaccid's power comes back
  // before Strong starts, Pygmy's scale before Giant's.
  CActor& actor = Put(C::Player, 10, 3);
  // Flaccid pushes the effective power down to 1 whatever the 8 here; seeing 8 again under Strong
  // shows that Flaccid's removal recalculated it.
  actor.power_ = actor.maxPower_ = 8;
  actor.conditions_.Add(KindOf(T::Flaccid), -1, false);
  EXPECT_EQ(actor.effPower_, 1);
  actor.conditions_.Add(KindOf(T::Strong), -1, false);
  EXPECT_EQ(actor.effPower_, 8);
  actor.conditions_.Add(KindOf(T::Pygmy), -1, false);
  EXPECT_FLOAT_EQ(actor.scaling_.x, 0.6f);
  actor.conditions_.Add(KindOf(T::Giant), -1, false);
  // Were Pygmy's scale still in force, 0.6 times 1.4 would give 0.84.
  EXPECT_FLOAT_EQ(actor.scaling_.x, 1.4f) << "normal again, then x1.4";
}

TEST_F(StrengthKindsTest, GiantDoublesMaxHpAndPowerAndGivesThemBack) {
  CActor& actor = Put(C::Player, 10, 3, 50);
  actor.power_ = actor.maxPower_ = 6;
  // Writing the power fields directly leaves effPower_ as it was, so it has to be recalculated
  // before Giant doubles it from 6 to 12.
  actor.RecalcPower();
  actor.conditions_.Add(KindOf(T::Giant), -1, false);
  EXPECT_EQ(actor.maxHp_, 100);
  EXPECT_EQ(actor.effPower_, 12);
  EXPECT_EQ(SlotOf(actor, T::Giant).duration, 15);
  // Above the normal maximum of 50 but within Giant's 100, so that the removal has something to
  // clamp.
  actor.hp_ = 90;
  actor.conditions_.Remove(KindOf(T::Giant));
  EXPECT_EQ(actor.maxHp_, 50);
  EXPECT_EQ(actor.hp_, 50) << "clamped to the max again";
  EXPECT_EQ(actor.effPower_, 6);
  EXPECT_FLOAT_EQ(actor.scaling_.x, 1.0f);

  // The opposite case: Neurotoxin halves the maximum from 50 to 25 and gives it back when it runs
  // out by itself, where Giant was removed by hand.
  actor.conditions_.Add(KindOf(T::Neurotoxin), -1, false);
  EXPECT_EQ(actor.maxHp_, 25);
  EXPECT_EQ(TicksToEnd(actor, T::Neurotoxin, 100), 30);
  EXPECT_EQ(actor.maxHp_, 50);
}

TEST_F(StrengthKindsTest, DurationsByKindCategoryAndReapplication) {
  struct Case {
    const char* what;
    C category;
    T type;
    int duration;
    int ticks;  // 0: never runs out
  };
  // An enemy's Strong ignores even a given duration of 5, while its Drunk is endless only by
  // default and runs for 4 when given 4. The -7 and -3 show that any negative number, not just -1,
  // asks for the default.
  const Case cases[] = {
      {"Strong on the player", C::Player, T::Strong, -1, 20},
      {"Strong on an enemy", C::Enemy, T::Strong, -1, 0},
      {"Strong on an enemy, given 5", C::Enemy, T::Strong, 5, 0},
      {"Drunk on the player", C::Player, T::Drunk, -1, 20},
      {"Drunk on an enemy", C::Enemy, T::Drunk, -1, 0},
      {"Drunk on an enemy, given 4", C::Enemy, T::Drunk, 4, 4},
      {"Critical, any negative", C::Player, T::Critical, -7, 10},
      {"RaceKiller", C::Player, T::RaceKiller, -3, 10},
      {"Superhard", C::Enemy, T::Superhard, -1, 10},
      {"Activity", C::Player, T::Activity, -1, 30},
      {"HardDrinker", C::Player, T::HardDrinker, -1, 20},
      {"BloodFeeding", C::Enemy, T::BloodFeeding, -1, 10},
      {"Good", C::Friend, T::Good, -1, 30},
  };
  for (const Case& c : cases) {
    CActor& actor = Put(c.category, 10, 3);
    actor.conditions_.Add(KindOf(c.type), c.duration, false);
    // The tick count below says something only about a condition that was really applied.
    ASSERT_TRUE(actor.HasCondition(c.type)) << c.what;
    EXPECT_EQ(TicksToEnd(actor, c.type, 100), c.ticks) << c.what;
    objects_->ReleaseAll(false);
  }

  CActor& actor = Put(C::Player, 10, 3);
  actor.conditions_.Add(KindOf(T::Drunk), -1, false);
  // Uses up 15 of the 20 turns; if the second Drunk did not restart the count, only 5 ticks would
  // be left instead of 20.
  for (int i = 0; i < 15; ++i) actor.conditions_.Tick();
  actor.conditions_.Add(KindOf(T::Drunk), -1, false);
  EXPECT_EQ(SlotOf(actor, T::Drunk).elapsed, 0.0f) << "Drunk again restarts its 20 turns";
  EXPECT_EQ(TicksToEnd(actor, T::Drunk, 100), 20);

  actor.conditions_.Add(KindOf(T::RaceKiller), 12, false);
  // One tick makes the elapsed time non-zero, so a restart can be told from a count that was left
  // alone. The two durations differ for the same reason.
  actor.conditions_.Tick();
  actor.conditions_.Add(KindOf(T::RaceKiller), 4, false);
  EXPECT_EQ(SlotOf(actor, T::RaceKiller).duration, 4) << "RaceKiller again takes the new duration";
  EXPECT_EQ(SlotOf(actor, T::RaceKiller).elapsed, 0.0f);

  // Same steps as for RaceKiller with the opposite outcome: the first duration of 12 and the one
  // elapsed turn both stay.
  actor.conditions_.Add(KindOf(T::Critical), 12, false);
  actor.conditions_.Tick();
  actor.conditions_.Add(KindOf(T::Critical), 4, false);
  EXPECT_EQ(SlotOf(actor, T::Critical).duration, 12) << "Critical again changes nothing";
  EXPECT_EQ(SlotOf(actor, T::Critical).elapsed, 1.0f);
}

// Adds what Flower needs beyond an actor on a floor: an item database so that an orb can be made
// and worn, and a landform hook that records what the Flowering roll asks for.
class FlowerKindTest : public StrengthKindsTest {
 protected:
  void SetUp() override {
    StrengthKindsTest::SetUp();
    std::vector<std::string> chunks = orrin::test::EmptyItemDescChunks();
    // Gives records 1 to 137 the weapon, shield and amulet flags. The text is a Lua chunk run by
    // load, so it has to be appended before that call.
    chunks[8] += "for i = 1, 137 do Desc[i] = { flags = eOrbFlags.WEAPON + eOrbFlags.SHIELD + eOrbFlags.AMULET } end\n";
    ASSERT_TRUE(database_.load(chunks));
    FloorPopulation population;
    // Notes the requested type and returns null, so a test sees the request without a landform
    // being made. The lambda holds this fixture's address and may only be called while the fixture
    // lives.
    population.makeLandform = [this](int32_t type) {
      landforms_.push_back(type);
      return nullptr;
    };
    map_.SetPopulation(population);
  }
  // The actor gets a plain pointer while weapon_ keeps ownership. A second call frees the former
  // item, so an actor still wearing it must have its equipment cleared first. A failed ASSERT
  // leaves only this helper, not the calling test.
  void WearKampo(CActor& actor) {
    weapon_ = std::make_unique<orrin::test::OrbHolderItem>();
    ASSERT_TRUE(weapon_->Init(static_cast<int>(eItemCategory::Weapon), 0));
    weapon_->AppendOrb(CreateOrbData(static_cast<int32_t>(eOrbType::Kampo)));
    actor.equipment_[0] = weapon_.get();
  }

  orrin::test::LoadedItemDatabase database_;
  std::unique_ptr<orrin::test::OrbHolderItem> weapon_;
  std::vector<int32_t> landforms_;
};

TEST_F(FlowerKindTest, DurationWithAndWithoutKampoAndTheFloweringRoll) {
  struct Case {
    const char* what;
    C category;
    bool kampo;
    int asked;
    int duration;
    bool endless;
  };
  // Kampo caps the duration at 6: 3 stays 3, 50 becomes 6, and any negative gives 6, for an enemy
  // too. Without the orb the default is 100 and a given 7 is kept, except on an enemy, whose slot
  // shows 1 and does not expire.
  const Case cases[] = {
      {"Kampo, default", C::Player, true, -1, 6, false},
      {"Kampo, any negative", C::Player, true, -40, 6, false},
      {"Kampo, 3", C::Player, true, 3, 3, false},
      {"Kampo, 50", C::Player, true, 50, 6, false},
      {"Kampo on an enemy", C::Enemy, true, -1, 6, false},
      {"no orb, default", C::Friend, false, -1, 100, false},
      {"no orb, 7", C::Player, false, 7, 7, false},
      {"no orb, enemy", C::Enemy, false, 7, 1, true},
  };
  for (const Case& c : cases) {
    CActor& actor = Put(c.category, 10, 3, 40);
    // The orb has to be worn before Flower is applied, since it decides the duration and whether
    // the condition expires.
    if (c.kampo) WearKampo(actor);
    actor.conditions_.Add(KindOf(T::Flower), c.asked, false);
    EXPECT_EQ(SlotOf(actor, T::Flower).duration, c.duration) << c.what;
    EXPECT_EQ((SlotOf(actor, T::Flower).flags & ConditionSlotFlag::NoExpiry) != 0, c.endless) << c.what;
    // Flower doubles the maximum of 40 whatever its duration.
    EXPECT_EQ(actor.maxHp_, 80) << c.what;
    // Drops the borrowed item before the actor is released and before the next WearKampo frees it.
    actor.equipment_ = {};
    objects_->ReleaseAll(false);
  }

  struct Roll {
    uint32_t draw;
    bool flowers;
  };
  // The two draws lie on either side of the limit: 4 still flowers, 5 no longer does.
  for (const Roll r : {Roll{4, true}, Roll{5, false}}) {
    CActor& actor = Put(C::Enemy, 10, 3);
    actor.conditions_.Add(KindOf(T::Flower), -1, false);
    // Without this the second roll would still see the entry left by the first.
    landforms_.clear();
    // Seeded after Put and Add, so that no draw made by them can use up the one meant for the
    // death.
    orrin::test::SeedGameDraws({orrin::test::PercentDraw(r.draw)});
    DeadInfo info;
    info.victim = &actor;
    EXPECT_TRUE(actor.conditions_.OnOwnerDeath(info)) << "the death stands";
    EXPECT_TRUE(actor.HasCondition(T::Flower));
    // Comparing whole lists also catches a second landform or one of another type.
    EXPECT_EQ(landforms_, r.flowers ? std::vector<int32_t>{25} : std::vector<int32_t>{}) << "draw " << r.draw;
    objects_->ReleaseAll(false);
  }
}

}  // namespace
