// Equipment growth over the sample item data: experience walking a weapon up
// its ranks, the level cap cutting experience, stats under the rarity caps,
// the maximum level of reborn items, the augment limit, AddLevel, SetRank,
// orb slots, attack and defence factors, and prices.
#include <gtest/gtest.h>

#include <climits>

#include "game/state/gamedata.h"
#include "game/state/playrecord.h"
#include "support/equip_fixture.h"

namespace {

using orrin::test::EquipTest;
using Cat = eItemCategory;
namespace F = ItemStateFlags;

// Shared ground for the growth tests: the sample item data plus three steep types added before
// loading, and the type numbers of a staff and a knife looked up by name. The tests write fields
// such as level_ and reincarnations_ directly, so they call the matching Recompute method wherever
// a stored result depends on them.
class EquipGrowthTest : public EquipTest {
 protected:
  void SetUp() override {
    // The base fixture comes first, then the extra rows, then load(). The lookups by name come
    // last because they search the loaded tables.
    EquipTest::SetUp();
    // A weapon, shield and amulet type that outgrow their rarity's caps fast.
    const char* steep = "{ { order = 5, level = 1, exp_mag = 200, attack = 50, attack_stride = 300, defense = 40,"
                        " defense_stride = 300, orb_slot = 9, rarity = 0 } }";
    // Desc counts from one while type numbers count from zero, so type 100 is written as Desc[101]
    // and amulet type 50 as Desc[51].
    for (int entry : {0, 1, 2}) add(entry, "Desc[" + std::to_string(kSteep[entry] + 1) + "] = " + steep);
    load();
    staffType_ = typeOf(Cat::Weapon, "WoodenStick");
    knifeType_ = typeOf(Cat::Weapon, "Knife");
  }

  // The steep type of weapons, shields and amulets.
  static constexpr int kSteep[] = {100, 100, 50};
  // The category's number is the index into kSteep, so this holds only for weapons, shields and
  // amulets, numbered 0, 1 and 2. Any other category would read past the array.
  static std::unique_ptr<CEquipImpl> steep(Cat category) { return make(category, kSteep[static_cast<int>(category)]); }

  int staffType_ = -1;
  int knifeType_ = -1;
};

TEST_F(EquipGrowthTest, TheDriftwoodStaffGrowsIntoItsSecondRankAndStopsAtItsCap) {
  // A new weapon starts at rank 0 and level 1, where the growth part of each stat is still zero,
  // so these are the first rank's base values.
  auto staff = weapon(staffType_);
  EXPECT_EQ(staff->rank_, 0);
  EXPECT_EQ(staff->level_, 1);
  EXPECT_EQ(staff->attack_, 3);
  EXPECT_EQ(staff->GetMaxAug(), 2);
  EXPECT_EQ(staff->GetMaxOrbSlot(), 1);
  EXPECT_EQ(staff->GetMaxLevel(), 30u) << "rarity 0";
  EXPECT_EQ(staff->GetName(), "Driftwood Staff");
  EXPECT_EQ(staff->GetSortOrder(), 1u);

  // Level 40 of the second rank (exp_mag 120): the walk passes level 30 on
  // the first rank's curve and takes the second rank.
  staff->AddExp(85230);
  EXPECT_EQ(staff->level_, 1) << "AddExp alone does not level";
  EXPECT_TRUE(staff->UpdateLevel());
  EXPECT_EQ(staff->rank_, 1);
  EXPECT_EQ(staff->level_, 40);
  EXPECT_EQ(staff->GetName(), "Tideworn Staff");
  // Growth counts the levels past the first over a span of 99 and drops the fraction: at level 40,
  // 45 * 39/99 is 17.7, which gives 26 and not 27. The augment and slot limits below round down in
  // the same way, 7.9 to 7 and 3.6 to 3.
  EXPECT_EQ(staff->attack_, 26) << "9 + 45 * 39/99";
  EXPECT_EQ(staff->GetMaxAug(), 7) << "4 + 10 * 39/99";
  EXPECT_EQ(staff->GetMaxOrbSlot(), 3) << "2 + 4 * 39/99";
  EXPECT_EQ(staff->GetMaxLevel(), 50u) << "rarity 1";
  ASSERT_EQ(staff->GetNumAbilities(), 1) << "the rank's Hit comes at level 40";
  EXPECT_EQ(staff->GetAbilityType(0), static_cast<int>(eOrbType::Hit));
  // The need is asked for a level beyond the rarity's cap of 50, and the answer still follows the
  // rank's curve. The cap works in UpdateLevel and not in this query.
  EXPECT_EQ(staff->GetNecessaryExp(51), 255978u) << "213315 * 1.2";

  // Past the cap the level stays at 50 and the experience is cut to its need.
  staff->AddExp(1000000);
  // True reports that the level moved, here from 40 to 50. The next call also cuts experience,
  // from 239918 back to 234918, but returns false because the level stays where it was.
  EXPECT_TRUE(staff->UpdateLevel());
  EXPECT_EQ(staff->level_, 50);
  EXPECT_EQ(staff->exp_, 234918u) << "195765 * 1.2";
  staff->AddExp(5000);
  EXPECT_FALSE(staff->UpdateLevel());
  EXPECT_EQ(staff->level_, 50);
  EXPECT_EQ(staff->exp_, 234918u);
  // totalExp_ is not touched by the cut, so it ends at 1090230 while exp_ stands at 234918. Code
  // that wants the current level has to read exp_.
  EXPECT_EQ(staff->totalExp_, 85230u + 1000000u + 5000u) << "the life-long experience keeps everything";
}

TEST_F(EquipGrowthTest, TheRankWalkDropsTheRankAbilitiesButKeepsFixedOnes) {
  auto knife = weapon(knifeType_);
  // One life lifts the level limits, as the maximum level test below shows: the second rank may
  // then reach 90 and the third 120.
  knife->reincarnations_ = 1;
  auto hit = orb(eOrbType::Hit);
  ASSERT_TRUE(knife->TryAddAbility(hit.get()));

  reach(*knife, 1, 30);
  ASSERT_EQ(knife->GetNumAbilities(), 2);
  EXPECT_EQ(knife->GetAbilityType(0), static_cast<int>(eOrbType::Hit));
  EXPECT_EQ(knife->GetAbilityType(1), static_cast<int>(eOrbType::Bleeding)) << "from level 0 of the rank";

  // exp_mag 180 from the third rank on.
  knife->AddExp(GetExpForLevel(70, 180) - knife->exp_);
  EXPECT_TRUE(knife->UpdateLevel());
  EXPECT_EQ(knife->rank_, 2);
  EXPECT_EQ(knife->level_, 70);
  EXPECT_EQ(knife->GetName(), "Moonfin Stiletto");
  // The count is two before and after, but the content differs: Bleeding left with the second rank
  // and Fatal came with the third, while the fixed Hit kept its place in front.
  ASSERT_EQ(knife->GetNumAbilities(), 2);
  EXPECT_EQ(knife->GetAbilityType(0), static_cast<int>(eOrbType::Hit)) << "fixed: kept";
  EXPECT_NE(knife->GetAbilityAt(0)->GetFlags() & OrbData::kFixed, 0);
  EXPECT_EQ(knife->GetAbilityType(1), static_cast<int>(eOrbType::Fatal)) << "the new rank's, from level 60";
  ASSERT_EQ(knife->GetNumResonances(), 1) << "Penetration waits for level 80";
  EXPECT_EQ(knife->GetResonances()[0]->GetType(), static_cast<int>(eOrbType::Liberation));
  EXPECT_FALSE(knife->GetResonances()[0]->IsEnabled()) << "not in force until a worn item answers it";

  // Less experience walks back down from the first rank.
  knife->exp_ = 18379;
  EXPECT_TRUE(knife->UpdateLevel());
  EXPECT_EQ(knife->rank_, 1);
  EXPECT_EQ(knife->level_, 30);
  EXPECT_EQ(knife->GetNumResonances(), 0);
}

// Three layers are checked together: growth by level, the cap by rarity, and the part a reborn
// item gains past that cap. The last goes to attack on weapons, to defence on shields and to
// neither on amulets.
TEST_F(EquipGrowthTest, StatsStayUnderTheRarityCapsUntilRebirth) {
  struct Case {
    Cat category;
    int32_t level, reincarnations, inheritedBonus;
    int32_t attack, defense;
  };
  // In the last row the lives give 200 * 2 * 20 / 400 = 20, so the sum would be 60 + 20 +
  // 999999990 = 1000000070. It is held at 999999999, the ceiling for reborn items.
  const Case cases[] = {
      {Cat::Weapon, 1, 0, 0, 50, 40},
      // 50 + 300 * 29/99 = 137 and 127: both held at rarity 0's 60.
      {Cat::Weapon, 30, 0, 0, 60, 60},
      // Beyond the rarity's level 30 nothing grows...
      {Cat::Weapon, 40, 0, 0, 60, 60},
      // ... unless reborn: 200 * 1 * 10 / 400 for the ten levels past the cap.
      {Cat::Weapon, 40, 1, 0, 65, 60},
      {Cat::Weapon, 40, 1, 7, 72, 60},
      {Cat::Shield, 40, 1, 7, 60, 72},
      {Cat::Amulet, 40, 1, 7, 60, 60},
      {Cat::Weapon, 50, 2, 999999990, 999999999, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.category) << " level " << c.level << " lives " << c.reincarnations);
    auto item = steep(c.category);
    item->level_ = c.level;
    item->reincarnations_ = c.reincarnations;
    item->inheritedBonus_ = c.inheritedBonus;
    // attack_ and defense_ are stored results. After level, lives and inherited bonus are written
    // directly, they have to be derived again before they can be compared.
    item->RecomputeStats();
    EXPECT_EQ(item->attack_, c.attack);
    EXPECT_EQ(item->defense_, c.defense);
  }
  auto item = steep(Cat::Weapon);
  EXPECT_EQ(item->GetRarityMaxAttack(), 60u);
  EXPECT_EQ(item->GetRarityMaxDefense(), 60u);
  EXPECT_EQ(item->GetRarityMaxAug(), 10u);
  // The limits are worked out from the lives at each call, so one changed field is enough here and
  // no recompute is needed.
  item->reincarnations_ = 1;
  EXPECT_EQ(item->GetRarityMaxAttack(), 999999999u);
  EXPECT_EQ(item->GetRarityMaxDefense(), 999999999u);
  EXPECT_EQ(item->GetRarityMaxAug(), 9999u);
}

// Each life adds 20 levels to the rarity's cap, an odd result is raised by one, and 999 is the
// end. Three lives on the third rank give 99 + 60 = 159, made 160; without a life the 99 stays
// odd.
TEST_F(EquipGrowthTest, RebirthRaisesTheMaximumLevelToAnEvenLevelUpToTheLimit) {
  struct Case {
    uint8_t rank;  // the knife's ranks: rarity 0 (level cap 30), 2 (70), 4 (99)
    int32_t reincarnations;
    uint32_t maxLevel;
  };
  // 48 lives give 30 + 960 = 990 and 49 would give 1010, held at 999. With 999999999 lives the
  // product with 20 no longer fits in 32 bits, so that row fails if the sum wraps before it is
  // limited.
  const Case cases[] = {
      {0, 0, 30},   {0, 1, 50},   {0, 2, 70},   {0, 48, 990},       {0, 49, 999},
      {0, 999999999, 999},        {1, 1, 90},   {2, 0, 99},         {2, 1, 120} /* 99 + 20 + 1, made even */,
      {2, 3, 160},  {9, 0, 0} /* past the table: no entry */,
  };
  auto knife = weapon(knifeType_);
  for (const Case& c : cases) {
    knife->rank_ = c.rank;
    knife->reincarnations_ = c.reincarnations;
    EXPECT_EQ(knife->GetMaxLevel(), c.maxLevel) << "rank " << int(c.rank) << " lives " << c.reincarnations;
  }
}

// Up to level 99 the limit grows along the rank's line. Past it a squared share of 9999 is added,
// the share being (level - 99) / 900: level 549 gives 450/900 = 0.5 and so 9 + 2499.75, cut to
// 2508.
TEST_F(EquipGrowthTest, TheAugmentLimitGrowsWithTheLevelAndTheLimitBooster) {
  struct Case {
    int32_t level, reincarnations;
    int32_t maxAug;
  };
  // Level 549 appears with and without a life to separate growth from cap: the first life takes
  // the limit from 10 to 2508. At 999 the sum of 9 and 9999 is held at 9999.
  const Case cases[] = {
      {1, 0, 2},      {50, 0, 5} /* 2 + 8 * 49/99 */, {99, 0, 9},
      {549, 0, 10} /* rarity 0's cap */,               {549, 1, 2508} /* 9 + 0.5² * 9999 */,
      {999, 1, 9999},
  };
  auto staff = weapon(staffType_);
  for (const Case& c : cases) {
    staff->level_ = c.level;
    staff->reincarnations_ = c.reincarnations;
    EXPECT_EQ(staff->GetMaxAug(), c.maxAug) << "level " << c.level << " lives " << c.reincarnations;
  }

  staff = weapon(staffType_);
  // A value out of range is clamped and not refused, and the result tells whether the stored
  // augment changed. Asking for 1000 therefore returns true and stores 2, and asking for 2
  // afterwards returns false.
  EXPECT_TRUE(staff->SetAug(1000));
  EXPECT_EQ(staff->aug_, 2);
  EXPECT_EQ(staff->GetName(), "Driftwood Staff+2");
  EXPECT_FALSE(staff->SetAug(2)) << "unchanged";
  // The lower limit mirrors the upper one. INT_MIN is the hard case because its negation does not
  // fit in an int, so the clamp must not depend on taking its absolute value.
  EXPECT_TRUE(staff->SetAug(INT_MIN));
  EXPECT_EQ(staff->aug_, -2);
  EXPECT_EQ(staff->GetName(), "Driftwood Staff-2");

  // Makes a new orb at each call, since AppendOrb further down takes over the pointer it is
  // handed. The value of 3 is what the booster adds to the limit, 2 + 3 = 5.
  const auto booster = [] {
    auto made = CreateOrbData(static_cast<int32_t>(eOrbType::LimitBooster));
    static_cast<ValueOrb&>(*made).value = 3;
    return made;
  };
  ASSERT_TRUE(staff->AddOrb(booster().get()));
  EXPECT_EQ(staff->GetMaxAug(), 5);
  EXPECT_TRUE(staff->SetAug(1000));
  EXPECT_EQ(staff->aug_, 5);
  // Taking the booster out pulls the stored augment back under the limit.
  staff->RemoveOrbAt(0);
  EXPECT_EQ(staff->aug_, 2);
  EXPECT_EQ(staff->GetName(), "Driftwood Staff+2");

  // At level 999 with one life the limit is already 9999 without the booster, so the next result
  // shows that the 3 is added after the cap and not before it.
  staff->level_ = 999;
  staff->reincarnations_ = 1;
  staff->AppendOrb(booster());
  EXPECT_EQ(staff->GetMaxAug(), 10002) << "the booster adds past the 9999 cap";
}

// The sum of level and delta has to be limited without wrapping: 10 + INT_MAX does not fit in 32
// bits. Low results stop at level 1, as 10 - 10 does, and high ones at the cap of the rank
// reached.
TEST_F(EquipGrowthTest, AddLevelSaturatesBothWays) {
  struct Case {
    int32_t delta;
    int32_t level;
    uint8_t rank;
  };
  const Case cases[] = {
      {0, 10, 0},        {5, 15, 0}, {-3, 7, 0}, {-10, 1, 0}, {INT_MIN, 1, 0},
      // The highest level there is, walked to the second rank and held at its cap.
      {INT_MAX, 50, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.delta);
    auto staff = weapon(staffType_);
    staff->AddLevel(9);
    ASSERT_EQ(staff->level_, 10);
    staff->AddLevel(c.delta);
    EXPECT_EQ(staff->level_, c.level);
    EXPECT_EQ(staff->rank_, c.rank);
    // AddLevel also sets the experience to the exact need of the new level, on the curve of the
    // rank it ended in. Otherwise the next UpdateLevel would read another level from exp_.
    EXPECT_EQ(staff->exp_, GetExpForLevel(static_cast<uint32_t>(c.level), (*staff->GetRankTable())[c.rank].exp_mag));
  }
}

TEST_F(EquipGrowthTest, SetRankMovesBothWaysThroughTheExperienceOfTheRankEdge) {
  auto staff = weapon(staffType_);
  // The start lies well inside the second rank, past level 40 where the rank gives Hit, so the way
  // down has an ability to take away.
  reach(*staff, 1, 45);
  ASSERT_EQ(staff->GetNumAbilities(), 1);

  // Down: level 29, just below where the second rank begins.
  EXPECT_TRUE(staff->SetRank(0));
  EXPECT_EQ(staff->rank_, 0);
  EXPECT_EQ(staff->level_, 29);
  EXPECT_EQ(staff->exp_, 15803u);
  EXPECT_EQ(staff->GetNumAbilities(), 0) << "the second rank's Hit went with it";
  EXPECT_EQ(staff->GetName(), "Driftwood Staff");

  // Up: the experience of level 30 on the first rank's curve, which the
  // second rank's steeper curve reads as level 28.
  EXPECT_TRUE(staff->SetRank(7));
  EXPECT_EQ(staff->rank_, 1) << "clamped to the last rank";
  EXPECT_EQ(staff->exp_, 18379u);
  EXPECT_EQ(staff->level_, 28);
  EXPECT_EQ(staff->GetName(), "Tideworn Staff");
  EXPECT_TRUE(staff->IsMaxRank());
  EXPECT_EQ(staff->GetMaxRank(), 1u);
  // Asking for the present rank counts as success and moves nothing; the level stays at 28.
  EXPECT_TRUE(staff->SetRank(1)) << "already there";
  EXPECT_EQ(staff->level_, 28);

  // Clearing the experience also brings rank, level and attack back to their starting values, with
  // no separate UpdateLevel call.
  staff->ClearExp();
  EXPECT_EQ(staff->rank_, 0);
  EXPECT_EQ(staff->level_, 1);
  EXPECT_EQ(staff->exp_, 0u);
  EXPECT_EQ(staff->attack_, 3);
}

TEST_F(EquipGrowthTest, OrbSlotsGrowWithTheLevelAndExpansionsAndDropTheOrbsPastThem) {
  auto staff = weapon(staffType_);
  EXPECT_EQ(staff->GetMaxOrbSlot(), 1);
  staff->ExpandOrbSlot(2);
  EXPECT_EQ(staff->extraOrbSlots_, 2);
  EXPECT_EQ(staff->GetMaxOrbSlot(), 3);
  for (eOrbType type : {eOrbType::Hit, eOrbType::Stronger, eOrbType::Bleeding}) {
    auto made = orb(type);
    EXPECT_TRUE(staff->AddOrb(made.get()));
  }
  EXPECT_EQ(staff->GetOrbs().size(), 3u);
  // The field is emptied directly, so the slot count and the orb list still reflect three slots
  // until RecomputeOrbSlots runs. It shortens the list from the end, which leaves the orb added
  // first.
  staff->extraOrbSlots_ = 0;
  staff->RecomputeOrbSlots();
  ASSERT_EQ(staff->GetOrbs().size(), 1u) << "the last ones go";
  EXPECT_EQ(staff->GetOrbs()[0]->GetType(), static_cast<int>(eOrbType::Hit));

  // The expansion and the total are limited separately: 20 extra slots and the staff's own one
  // would make 21, and the total is still 20.
  staff->ExpandOrbSlot(1000);
  EXPECT_EQ(staff->extraOrbSlots_, 20) << "MaxOrbSlot";
  EXPECT_EQ(staff->GetMaxOrbSlot(), 20);

  // The rarity's slot cap holds the level's slots, except on a reborn weapon.
  auto blade = steep(Cat::Weapon);
  // The row gives 9 slots from the start, so the 4 seen first is the rarity's cap and not a lack
  // of growth.
  blade->level_ = 99;
  blade->RecomputeOrbSlots();
  EXPECT_EQ(blade->GetMaxOrbSlot(), 4) << "rarity 0 holds 4";
  blade->reincarnations_ = 1;
  blade->RecomputeOrbSlots();
  EXPECT_EQ(blade->GetMaxOrbSlot(), 9);
  auto charm = steep(Cat::Amulet);
  charm->reincarnations_ = 1;
  charm->RecomputeOrbSlots();
  EXPECT_EQ(charm->GetMaxOrbSlot(), 4) << "amulets stay capped";
}

TEST_F(EquipGrowthTest, AttackAndDefenceFactorsAddBoostersAndHalfTheAugment) {
  auto staff = weapon(staffType_);
  staff->SetAug(2);
  // An augment of 2 counts as 1. The half is kept as a fraction, as the shield's augment of 1
  // shows further down with 2.5.
  EXPECT_FLOAT_EQ(staff->GetAttackFactor(), 3 + 1.0f);
  EXPECT_FLOAT_EQ(staff->GetDefenseFactor(), 0.0f) << "a weapon's augment adds to attack only";
  auto booster = CreateOrbData(static_cast<int32_t>(eOrbType::AttackBooster));
  // The rate is added as a plain number and not applied as a percentage: 3 + 10 + 1 makes 14.
  static_cast<RateValueOrb&>(*booster).rate = 10;
  staff->AppendOrb(std::move(booster));
  EXPECT_FLOAT_EQ(staff->GetAttackFactor(), 3 + 10 + 1.0f);

  auto lid = shield(typeOf(Cat::Shield, "LidOfPot"));
  lid->aug_ = 1;
  EXPECT_FLOAT_EQ(lid->GetDefenseFactor(), 2 + 0.5f);
  EXPECT_FLOAT_EQ(lid->GetAttackFactor(), 0.0f);
}

TEST_F(EquipGrowthTest, PricesFollowLevelAugmentOrbsAndState) {
  struct Case {
    const char* name;
    int32_t level, aug, reincarnations;
    uint16_t flags;
    bool withOrb;
    int buy, sell;
  };
  // The rows fit a base of 120, 100 for each level past the first and 50 for each augment: 120 +
  // 400 + 100 = 620. The orb adds 400, a curse halves the price, and a blessing adds 1000 after
  // the halving for sale, hence 310 + 1000. A sum below zero becomes 1, and a reborn item has no
  // price at all.
  const Case cases[] = {
      {"new", 1, 0, 0, 0, false, 120, 60},
      {"levelled and tempered", 5, 2, 0, 0, false, 620, 310},
      {"with a Hit orb", 5, 2, 0, 0, true, 1020, 510},
      {"blessed", 5, 2, 0, F::Blessed, false, 1620, 1310},
      {"cursed", 5, 2, 0, F::Cursed, false, 310, 155},
      {"cursed and tempered down", 1, -2, 0, F::Cursed, false, 10, 5},
      {"worth less than nothing", 1, -10, 0, F::Cursed, false, 1, 1},
      {"reborn", 5, 2, 1, F::Blessed, true, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto staff = weapon(staffType_);
    staff->level_ = c.level;
    staff->aug_ = c.aug;
    staff->reincarnations_ = c.reincarnations;
    staff->flags_ = c.flags;
    if (c.withOrb) {
      auto hit = orb(eOrbType::Hit);
      staff->AppendOrb(std::move(hit));
    }
    EXPECT_EQ(staff->GetBuyPrice(), c.buy);
    EXPECT_EQ(staff->GetSellPrice(), c.sell);
  }
}

TEST_F(EquipGrowthTest, GrowthInThePartysBagsRaisesTheDictionarysBestRankAndLevel) {
  PlayRecord play;
  GameData game{play, [] { return 1u; }};
  // The item code finds the dictionary through this shared pointer. It refers to a local object,
  // so it is set back to null at the end of the test.
  ItemServices::getInstance().gameData = &game;
  CActor partner;
  partner.category_ = eActorCategory::Friend;
  CActor enemy;
  enemy.category_ = eActorCategory::Enemy;

  auto carried = weapon(knifeType_);
  // The holder has to be set before the item grows, because whose bag it lies in decides whether
  // the growth is recorded.
  carried->SetInventoryHolder(&enemy);
  reach(*carried, 1, 30);
  const EquipmentProgress* record = game.GetItemRecord(0, knifeType_);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->bestRank, 0u) << "an enemy's knife is not the party's";

  auto staff = weapon(staffType_);
  staff->SetInventoryHolder(&partner);
  reach(*staff, 1, 45);
  record = game.GetItemRecord(0, staffType_);
  EXPECT_EQ(record->bestRank, 1u);
  EXPECT_EQ(record->GetBestLevel(1), 45u);
  // The record is read again through the pointer fetched earlier. Best levels are kept per rank,
  // so the fall enters 29 under the first rank and leaves the best rank alone.
  staff->SetRank(0);
  EXPECT_EQ(record->bestRank, 1u) << "the best stays";
  EXPECT_EQ(record->GetBestLevel(0), 29u);
  ItemServices::getInstance().gameData = nullptr;
}

// Before the item tables are loaded an equipment exists but does not grow.
TEST_F(EquipTest, WithoutTablesEquipmentIsInertAndWorthNothing) {
  // Category 0 is the weapon category, which is why the cast to CEquipImpl below holds. This test
  // uses the base fixture and never calls load().
  auto item = CreateItemImpl(0, 0);
  ASSERT_TRUE(item->Init(0, 0));
  auto& staff = static_cast<CEquipImpl&>(*item);
  staff.AddExp(5000);
  EXPECT_FALSE(staff.UpdateLevel());
  EXPECT_FALSE(staff.SetRank(1));
  staff.AddLevel(3);
  EXPECT_EQ(staff.level_, 1);
  EXPECT_EQ(staff.GetMaxLevel(), 0u);
  EXPECT_EQ(staff.GetMaxAug(), 0);
  EXPECT_EQ(staff.GetBuyPrice(), 0);
  EXPECT_EQ(staff.GetSellPrice(), 0);
  EXPECT_EQ(staff.GetTexture(), -1);
  EXPECT_EQ(staff.GetName(), "");
  // The slot limit is 0 without tables, while the limit on lives is 999999999 even then.
  EXPECT_EQ(GetMaxOrbSlotLimit(), 0u);
  EXPECT_EQ(GetMaxReincarnation(), 999999999);
}

}  // namespace
