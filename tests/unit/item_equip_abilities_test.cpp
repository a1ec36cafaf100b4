// Equipment's orbs, abilities and resonance over the sample item data: which
// orbs it takes, abilities by level, sealing, crafting abilities, resonance
// between worn items, the slot rules, combining, fusion and reincarnation.
#include <gtest/gtest.h>

#include "game/item/otherimpl.h"
#include "support/equip_fixture.h"

namespace {

using orrin::test::EquipTest;
using Cat = eItemCategory;
namespace F = ItemStateFlags;

constexpr int kHit = static_cast<int>(eOrbType::Hit);

// Each test builds its items from the sample data as patched in SetUp, brings them to a rank and
// level with reach(), and puts them on an actor with wear() where being worn matters. Many tests
// write item fields directly to set up a state that would take long play to reach.
class EquipAbilitiesTest : public EquipTest {
 protected:
  // The order matters: the patches are added before load(), and type numbers are looked up by name
  // only once the data is loaded.
  void SetUp() override {
    EquipTest::SetUp();
    // Orbs that cannot stand beside an ability or a resonance entry.
    add(8, "Desc[eOrbType.Sweets + 1].conflict = eOrbType.Heal");
    // This conflict is given as a list and the one before it as a bare number, so both forms are
    // exercised. The + 1 is there because the enumerations count from 0 and the Desc tables from
    // 1.
    add(8, "Desc[eOrbType.Lost + 1].conflict = { eOrbType.ExpChangeEqu }");
    // A one-handed weapon that resonates with the shield (the two-handed maul
    // that also does cannot be worn beside a shield).
    add(0, "Desc[eWeaponType.BambooStick + 1][1].resonance = { { eOrbType.Stronger, rate = 15, lv = 1 } }");
    load();
    staff_ = typeOf(Cat::Weapon, "WoodenStick");
    knife_ = typeOf(Cat::Weapon, "Knife");
    maul_ = typeOf(Cat::Weapon, "IronStick");
    lid_ = typeOf(Cat::Shield, "LidOfPot");
    pole_ = typeOf(Cat::Weapon, "BambooStick");
  }

  static bool Has(const CEquipImpl::OrbList& list, eOrbType type) {
    return std::any_of(list.begin(), list.end(), [&](const auto& o) { return o->GetType() == static_cast<int>(type); });
  }

  // The type numbers stay -1 until SetUp finds them. The wearer belongs to the fixture, so it
  // outlives the items that a test body creates and puts on it.
  int staff_ = -1, knife_ = -1, maul_ = -1, lid_ = -1, pole_ = -1;
  CActor wearer_;
};

TEST_F(EquipAbilitiesTest, OrbsAreTakenByCategoryRoomAndConflictOrMergedIntoTheirLike) {
  auto cord = amulet(typeOf(Cat::Amulet, "CalmingTalisman"));
  ASSERT_EQ(cord->GetOrbs().size(), 1u) << "its fixed Fasting gem";
  ASSERT_EQ(cord->GetMaxOrbSlot(), 1);
  struct Case {
    eOrbType type;
    bool accepted;
  };
  // This only asks and adds nothing, so an accepted kind takes no slot and the cases do not
  // influence one another.
  const auto check = [&](std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
      auto made = orb(c.type);
      EXPECT_EQ(cord->CanAddOrb(made.get()), c.accepted) << int(c.type);
    }
  };
  EXPECT_FALSE(cord->CanAddOrb(nullptr));
  // The cord's only slot is already filled by its gem. An orb of the gem's own kind is still
  // accepted, because merging needs no room, while Heal is refused for want of a slot and accepted
  // once the slots are expanded.
  check({{eOrbType::SmallEater, true} /* merges */, {eOrbType::Heal, false} /* no room */,
         {eOrbType::Hit, false} /* weapons only */});
  auto same = orb(eOrbType::SmallEater);
  // The rate is set by hand so that the merged gem can be recognised: the 60 has to survive the
  // merge as it is, neither added to the gem's own rate nor dropped.
  static_cast<MinRateOrb&>(*same).rate = 60;
  EXPECT_TRUE(cord->AddOrb(same.get()));
  ASSERT_EQ(cord->GetOrbs().size(), 1u) << "merged, not added";
  EXPECT_EQ(static_cast<const MinRateOrb&>(*cord->GetOrbs()[0]).rate, 60u) << "the lower rate is the stronger";

  cord->ExpandOrbSlot(2);
  check({{eOrbType::Heal, true}, {eOrbType::BigEater, false} /* conflicts with the Fasting gem */});
  auto happy = orb(eOrbType::Happiness);
  ASSERT_TRUE(cord->AddOrb(happy.get()));
  check({{eOrbType::Misery, false}});
  EXPECT_EQ(cord->GetOrbs().size(), 2u);

  // Conflicts with an ability and with a resonance entry.
  auto stone = amulet(typeOf(Cat::Amulet, "HealthTalisman"));
  // A new amulet is at level 1, so 19 more levels bring it to 20, where Heal appears. Sweets
  // conflicts with Heal through the patch in SetUp. The extra slot rules out lack of room as the
  // reason for the refusal.
  stone->AddLevel(19);
  ASSERT_TRUE(stone->FindAbility(static_cast<int>(eOrbType::Heal)));
  stone->ExpandOrbSlot(1);
  auto sweets = orb(eOrbType::Sweets);
  EXPECT_FALSE(stone->CanAddOrb(sweets.get()));
  EXPECT_TRUE(stone->HasAbilityConflict(sweets.get()));
  auto coin = amulet(typeOf(Cat::Amulet, "TravelTalisman"));
  // Nine levels bring the coin to level 10, where it has a resonance entry. The entry blocks a
  // conflicting orb even though the coin is not worn. That Sweets is accepted afterwards shows
  // there was room, so only the conflict kept Lost out.
  coin->AddLevel(9);
  coin->ExpandOrbSlot(1);
  ASSERT_EQ(coin->GetNumResonances(), 1);
  auto lost = orb(eOrbType::Lost);
  EXPECT_FALSE(coin->CanAddOrb(lost.get()));
  EXPECT_TRUE(coin->CanAddOrb(sweets.get()));
}

TEST_F(EquipAbilitiesTest, AbilitiesComeWithTheLevelAndSealedOnesNeverComeBack) {
  auto stone = amulet(typeOf(Cat::Amulet, "HealthTalisman"));
  // Level 1 plus 18 is 19, one short of the level that gives Heal, so the next single level tests
  // the exact boundary.
  stone->AddLevel(18);
  EXPECT_EQ(stone->level_, 19);
  EXPECT_EQ(stone->GetNumAbilities(), 0) << "Heal comes at level 20";
  stone->AddLevel(1);
  ASSERT_EQ(stone->GetNumAbilities(), 1);
  EXPECT_EQ(stone->GetAbilityType(0), static_cast<int>(eOrbType::Heal));
  // The search covers abilities as well as the orbs in slots.
  EXPECT_TRUE(stone->HasOrbInAllSlots(static_cast<int>(eOrbType::Heal)));

  auto knife = weapon(knife_);
  // The arguments are the rank, counted from 0, and the level, so this is the knife's second rank
  // at level 30.
  reach(*knife, 1, 30);
  ASSERT_EQ(knife->GetNumAbilities(), 1);
  const int bleeding = static_cast<int>(eOrbType::Bleeding);
  // With one ability held, index 0 is the only valid one. None of these refused calls may seal
  // anything, which the count of exactly one sealed ability further down confirms.
  EXPECT_FALSE(knife->RemoveAbilityAt(1));
  EXPECT_FALSE(knife->RemoveAbilityAt(-1));
  EXPECT_FALSE(knife->SealAbility(nullptr));
  EXPECT_EQ(knife->GetAbilityAt(1), nullptr);
  EXPECT_EQ(knife->GetAbilityType(-1), -1);
  EXPECT_TRUE(knife->RemoveAbility(bleeding));
  EXPECT_EQ(knife->GetNumAbilities(), 0);
  // Removing a single ability also records it as sealed. That record is what the refresh and the
  // level gain below have to respect.
  ASSERT_EQ(knife->GetSealedAbilities().size(), 1u);
  EXPECT_FALSE(knife->RemoveAbility(bleeding));

  knife->RefreshRankAbilities();
  knife->AddLevel(5);
  EXPECT_EQ(knife->GetNumAbilities(), 0) << "the rank does not give a sealed ability back";

  // Once the record is cleared, the same refresh gives the ability back, so the sealed list was
  // all that held it off.
  knife->ClearSealedAbilities();
  knife->RefreshRankAbilities();
  ASSERT_EQ(knife->GetNumAbilities(), 1);
  EXPECT_TRUE(knife->SealAbility(knife->GetAbilityAt(0)));
  EXPECT_EQ(knife->GetNumAbilities(), 0);

  // SealAbility has just left an entry in the list. It must be cleared first, or the check that
  // RemoveAllAbilities seals nothing could not hold.
  knife->ClearSealedAbilities();
  knife->RefreshRankAbilities();
  knife->RemoveAllAbilities();
  EXPECT_EQ(knife->GetNumAbilities(), 0);
  EXPECT_TRUE(knife->GetSealedAbilities().empty()) << "removing all seals nothing";
}

TEST_F(EquipAbilitiesTest, CraftedAbilitiesNeedARebornItemRoomAndNoConflict) {
  auto staff = weapon(staff_);
  auto hit = orb(eOrbType::Hit);
  EXPECT_FALSE(staff->TryAddAbility(hit.get())) << "never reborn";
  // The same orb is refused before this line and accepted after it, so the rebirth alone makes the
  // difference.
  staff->reincarnations_ = 1;
  EXPECT_FALSE(staff->TryAddAbility(nullptr));
  auto heal = orb(eOrbType::Heal);
  EXPECT_FALSE(staff->TryAddAbility(heal.get())) << "amulets only";
  ASSERT_TRUE(staff->TryAddAbility(hit.get()));
  EXPECT_NE(staff->GetAbilityAt(0)->GetFlags() & OrbData::kFixed, 0) << "crafted abilities are fixed";
  // A duplicate counts as success although the number of abilities stays at 1, so callers cannot
  // take true to mean that an entry was added.
  EXPECT_TRUE(staff->TryAddAbility(hit.get())) << "absorbed by its like";
  EXPECT_EQ(staff->GetNumAbilities(), 1);

  // Kinds every equipment takes, until MaxAbilities (10) are held.
  const eOrbType more[] = {eOrbType::ShootingBooster, eOrbType::ThrowingCoins, eOrbType::Excess,
                           eOrbType::Economy,         eOrbType::NeedleShot,    eOrbType::Relief,
                           eOrbType::Explosion,       eOrbType::AntiLongAttack, eOrbType::AvoidLongrange,
                           eOrbType::ICanFly};
  // The staff already holds Hit, so the first nine of these ten kinds fill it to 10 and the last,
  // ICanFly, is refused. The room is worked out before the call, because a successful call changes
  // the count.
  for (eOrbType type : more) {
    auto made = orb(type);
    const bool room = staff->GetNumAbilities() < 10;
    EXPECT_EQ(staff->TryAddAbility(made.get()), room) << int(type);
  }
  EXPECT_EQ(staff->GetNumAbilities(), 10);
}

TEST_F(EquipAbilitiesTest, SlotRulesPlaceASecondOneHandedWeaponBesideAndATwoHandedOneFirst) {
  auto staff = weapon(staff_);
  auto other = weapon(staff_);
  auto maul = weapon(maul_);
  reach(*maul, 1, 40);
  ASSERT_TRUE(maul->HasWeaponFlag(static_cast<uint8_t>(eWeaponFlags::TWOHANDED)));
  ASSERT_FALSE(staff->HasWeaponFlag(static_cast<uint8_t>(eWeaponFlags::TWOHANDED)));
  auto lid = shield(lid_);
  auto cord = amulet(typeOf(Cat::Amulet, "CalmingTalisman"));
  auto goods = CreateInitializedItem(9, 0);
  using Worn = std::array<IItemImpl*, EquipSlotCount>;
  struct Case {
    const char* name;
    Worn worn;
    const IItemImpl* item;
    int slot;
  };
  // Slot 0 is the first hand, 1 the second hand or the shield, 2 the amulet, and -1 means the item
  // cannot be worn. An item that is already worn keeps its slot: the other weapon stays in 1 and
  // does not compete for the first hand.
  const Case cases[] = {
      {"a weapon, hands free", {}, staff.get(), 0},
      {"a second one-handed weapon", {staff.get(), nullptr, nullptr}, other.get(), 1},
      {"a two-handed weapon", {staff.get(), nullptr, nullptr}, maul.get(), 0},
      {"a weapon already in the second slot", {staff.get(), other.get(), nullptr}, other.get(), 1},
      {"a shield", {staff.get(), nullptr, nullptr}, lid.get(), 1},
      {"an amulet", {}, cord.get(), 2},
      {"no equipment", {}, goods.get(), -1},
  };
  for (const Case& c : cases) EXPECT_EQ(ChooseEquipSlot(*c.item, c.worn), c.slot) << c.name;

  // On a wearer: the two-handed weapon takes the first slot off the staff and
  // the second one off the other weapon.
  staff->Equip();
  EXPECT_FALSE(staff->HasFlags(F::Equipped)) << "only from an inventory";
  wear(wearer_, *staff);
  wear(wearer_, *other);
  EXPECT_EQ(staff->GetEquipSlot(), 0);
  EXPECT_EQ(other->GetEquipSlot(), 1);
  wear(wearer_, *maul);
  EXPECT_EQ(maul->GetEquipSlot(), 0);
  EXPECT_EQ(staff->GetEquipSlot(), -1);
  EXPECT_FALSE(staff->HasFlags(F::Equipped));
  // Wearing is recorded twice, in the wearer's array and in the item's own slot and flag. Both
  // sides are checked, since a displaced item must be cleared from each of them.
  EXPECT_EQ(wearer_.equipment_[1], nullptr);
  EXPECT_EQ(other->GetEquipSlot(), -1);
  EXPECT_FALSE(other->HasFlags(F::Equipped));
  wear(wearer_, *cord);
  EXPECT_EQ(wearer_.equipment_[2], cord.get());
  cord->Unequip();
  EXPECT_EQ(wearer_.equipment_[2], nullptr);
  EXPECT_EQ(cord->GetEquipSlot(), -1);
  EXPECT_FALSE(cord->HasFlags(F::Equipped));
}

TEST_F(EquipAbilitiesTest, ResonanceNeedsAnotherWornItemOfAnotherTypeAndStopsWhenOneComesOff) {
  // Despite its name, this is the one-handed BambooStick that SetUp gave a resonance on its first
  // rank, so it can be worn together with the shield.
  auto maul = weapon(pole_);
  auto lid = shield(lid_);
  reach(*lid, 1, 35);
  const int stronger = static_cast<int>(eOrbType::Stronger);
  // The count includes every entry the item carries, whereas FindResonance returns one only while
  // it is in force. An unworn item therefore has a count of 1 and still finds nothing.
  ASSERT_EQ(maul->GetNumResonances(), 1);
  ASSERT_EQ(lid->GetNumResonances(), 1);
  EXPECT_EQ(maul->FindResonance(stronger), nullptr) << "not in force on its own";

  wear(wearer_, *maul);
  EXPECT_EQ(maul->FindResonance(stronger), nullptr) << "nothing answers it yet";
  // Putting on the second item has to switch on the entry of the one already worn too, not just
  // its own.
  wear(wearer_, *lid);
  EXPECT_NE(maul->FindResonance(stronger), nullptr);
  EXPECT_NE(lid->FindResonance(stronger), nullptr);
  EXPECT_TRUE(maul->HasOrbInAllSlots(stronger));
  EXPECT_TRUE(maul->HasOrbWithTarget(stronger, 12345)) << "a resonance answers for any target";

  // Taking off either partner ends the resonance on both, including the item that stays in the
  // hand.
  lid->Unequip();
  EXPECT_EQ(lid->FindResonance(stronger), nullptr);
  EXPECT_EQ(maul->FindResonance(stronger), nullptr);

  // Two of one type do not answer each other.
  auto first = weapon(knife_);
  auto second = weapon(knife_);
  reach(*first, 2, 60);
  reach(*second, 2, 60);
  const int liberation = static_cast<int>(eOrbType::Liberation);
  // A second actor keeps the pole still worn by the first one from answering the knives.
  CActor other;
  wear(other, *first);
  wear(other, *second);
  // Both knives must really be worn at once. Had the second displaced the first, the missing
  // resonance would say nothing about their being of one type.
  ASSERT_EQ(second->GetEquipSlot(), 1);
  EXPECT_EQ(first->FindResonance(liberation), nullptr);
  EXPECT_EQ(second->FindResonance(liberation), nullptr);
}

TEST_F(EquipAbilitiesTest, TheSampleHookAndLidResonateInOneWearersHandsOnceBothHaveGrown) {
  // The hook's second rank carries its own entry (the patch above is on its first).
  auto hook = weapon(pole_);
  auto lid = shield(lid_);
  reach(*hook, 1, 34);
  // The lid is raised to its level first, so from here on only the hook's level decides. At level
  // 34 the hook has no entry at all, which also shows that the one patched onto its first rank
  // does not carry over to the second.
  reach(*lid, 1, 35);
  EXPECT_EQ(hook->GetNumResonances(), 0) << "not before level 35";
  reach(*hook, 1, 35);
  ASSERT_EQ(hook->GetNumResonances(), 1);
  EXPECT_FALSE(hook->HasWeaponFlag(static_cast<uint8_t>(eWeaponFlags::TWOHANDED))) << "worn beside a shield";
  wear(wearer_, *hook);
  wear(wearer_, *lid);
  const int stronger = static_cast<int>(eOrbType::Stronger);
  EXPECT_NE(hook->FindResonance(stronger), nullptr);
  EXPECT_NE(lid->FindResonance(stronger), nullptr);
}

TEST_F(EquipAbilitiesTest, CombiningMovesAtMostAMillionExperienceAndCarriesStateAndOrbs) {
  auto target = weapon(knife_);
  target->reincarnations_ = 60;  // room to level far
  target->SetAug(1);
  // 999999990 and the source's 20 would make 1000000010, so the sum has to stop at the cap of
  // 999999999.
  target->kills_ = 999999990;
  target->flags_ = F::Blessed;
  auto source = weapon(knife_);
  // Only 1000000 of these 5000000 points may arrive. The target starts with none, so its total
  // afterwards is exactly the amount moved.
  source->exp_ = 5000000;
  source->aug_ = 2;
  source->kills_ = 20;
  // One flag of each sort: Cursed meets the target's Blessed and disappears, while Frozen has no
  // opposite here and is carried over.
  source->flags_ = F::Cursed | F::Frozen;
  source->AppendOrb(orb(eOrbType::Hit));
  ASSERT_TRUE(target->CanCombine(source.get()));
  ASSERT_TRUE(target->Combine(source.get()));
  EXPECT_EQ(target->exp_, 1000000u);
  EXPECT_EQ(target->rank_, 2);
  EXPECT_EQ(target->level_, 64);
  EXPECT_EQ(target->aug_, 3);
  EXPECT_EQ(target->kills_, 999999999);
  EXPECT_EQ(target->flags_, F::Blessed | F::Frozen) << "cursed and blessed cancel to blessed";
  EXPECT_NE(target->FindOrb(kHit), nullptr);
}

TEST_F(EquipAbilitiesTest, CombiningARebirthSourceAtItsMaximumLevelReincarnatesTheTarget) {
  auto source = weapon(knife_);
  source->reincarnations_ = 2;
  // The flag by itself is not enough. The source must also stand at its maximum level, which is
  // set below, for combining to turn into a reincarnation.
  source->equipFlags_ = EquipFlags::RebirthSource;
  auto hit = orb(eOrbType::Hit);
  ASSERT_TRUE(source->TryAddAbility(hit.get()));
  source->AppendOrb(orb(eOrbType::Bleeding));
  source->extraOrbSlots_ = 3;
  source->kills_ = 7;
  source->totalExp_ = 1234;
  source->attack_ = 45;
  source->inheritedBonus_ = 6;
  // The maximum is read after the reincarnations are set, because past lives raise it. With two of
  // them this knife can reach level 70.
  source->level_ = static_cast<int32_t>(source->GetMaxLevel());
  ASSERT_EQ(source->level_, 70);

  auto target = weapon(knife_);
  // The target is levelled first so that the return to level 1, rank 0 and no experience shows.
  reach(*target, 1, 30);
  ASSERT_TRUE(target->Combine(source.get()));
  // The source's two lives and the one that begins now make 3.
  EXPECT_EQ(target->reincarnations_, 3);
  EXPECT_EQ(target->level_, 1);
  EXPECT_EQ(target->rank_, 0);
  EXPECT_EQ(target->exp_, 0u);
  EXPECT_EQ(target->equipFlags_, 0);
  EXPECT_EQ(target->extraOrbSlots_, 3);
  EXPECT_EQ(target->kills_, 7);
  EXPECT_EQ(target->totalExp_, 1234u);
  // The division is on integers: 45 / 10 gives 4, and 4 + 6 gives a bonus of 10. That 10 is then
  // part of the new attack of 14.
  EXPECT_EQ(target->inheritedBonus_, 45 / 10 + 6) << "same type: a tenth of its attack and its bonus";
  EXPECT_EQ(target->attack_, 4 + 10);
  // The orb comes from the source's slots. It is not the Bleeding ability the target had at level
  // 30, which is lost with the old life and leaves the crafted Hit as the only ability.
  ASSERT_EQ(target->GetOrbs().size(), 1u);
  EXPECT_EQ(target->GetOrbs()[0]->GetType(), static_cast<int>(eOrbType::Bleeding));
  ASSERT_EQ(target->GetNumAbilities(), 1);
  EXPECT_EQ(target->GetAbilityType(0), kHit);
  EXPECT_NE(target->GetAbilityAt(0)->GetFlags() & OrbData::kFixed, 0);
  EXPECT_TRUE(target->HasFlags(F::Rescue));
  EXPECT_TRUE(target->CanRename());
}

TEST_F(EquipAbilitiesTest, WhatMayBeCombinedIntoEquipment) {
  auto staff = weapon(staff_);
  auto another = weapon(staff_);
  // Items that are not equipment can be combined only for their orbs, so the three goods differ in
  // nothing else: an orb a weapon takes, one it does not take, and none.
  auto withHit = CreateInitializedItem(9, 0);
  withHit->AppendOrb(orb(eOrbType::Hit));
  auto withHeal = CreateInitializedItem(9, 0);
  withHeal->AppendOrb(orb(eOrbType::Heal));
  auto bare = CreateInitializedItem(9, 0);
  auto reborn = weapon(staff_);
  reborn->reincarnations_ = 1;
  auto rebornSource = weapon(staff_);
  rebornSource->reincarnations_ = 1;
  rebornSource->equipFlags_ = EquipFlags::RebirthSource;
  auto disguised = weapon(staff_);
  disguised->SetMimicInfo(0, 3);
  auto revealed = weapon(staff_);
  // 0x8003 is the 3 used above with its top bit set. That bit is the only difference between the
  // disguised and the revealed mimic, and the cast is needed because the value does not fit a
  // positive int16_t.
  revealed->SetMimicInfo(0, static_cast<int16_t>(0x8003));
  auto lid = shield(lid_);
  struct Case {
    const char* name;
    const IItemImpl* other;
    bool combines;
  };
  const Case cases[] = {
      {"another weapon", another.get(), true},
      {"a reborn weapon", reborn.get(), false},
      {"a reborn rebirth source", rebornSource.get(), true},
      {"a disguised mimic", disguised.get(), false},
      {"a revealed mimic", revealed.get(), true},
      {"a shield", lid.get(), false},
      {"goods with a weapon orb", withHit.get(), true},
      {"goods with an amulet orb", withHeal.get(), false},
      {"goods without orbs", bare.get(), false},
      {"itself", staff.get(), false},
      {"nothing", nullptr, false},
  };
  for (const Case& c : cases) EXPECT_EQ(staff->CanCombine(c.other), c.combines) << c.name;
  // Combine applies the same rule itself, so a caller that did not ask CanCombine first is refused
  // as well.
  EXPECT_FALSE(staff->Combine(reborn.get()));
  ASSERT_TRUE(staff->Combine(withHit.get()));
  EXPECT_NE(staff->FindOrb(kHit), nullptr);
}

TEST_F(EquipAbilitiesTest, InheritedBonusByRarityExpMagAndType) {
  struct Case {
    uint8_t rank;  // the knife's: rarity 0 exp_mag 100; rarity 2, 100; rarity 4, 180
    bool sameType;
    uint32_t bonus;
  };
  // The 1000 passed in is divided by 100, which gives the factor 10, and the result is truncated.
  // Rank 0 of the same type gives 6.25 * 10 = 62.5, so 62. For another type the 4.5 drops out and
  // 1.75 * 10 = 17.5 gives 17. At rank 2 the sums are 9.05 and, without the 5.5, 3.55, hence 90
  // and 35.
  const Case cases[] = {
      {0, true, 62} /* (1 - 0.25 + 1 + 4.5) * 10 */, {0, false, 17},
      {1, true, 69} /* 2^1.5 */,                     {1, false, 22},
      {2, true, 90} /* 1.8 + 7 * 0.25 + 5.5 */,      {2, false, 35},
      {9, true, 0} /* no rank entry */,
  };
  auto knife = weapon(knife_);
  // One knife serves all cases, as the bonus follows its current rank. Rank 9 is beyond the
  // knife's data and has to give 0.
  for (const Case& c : cases) {
    knife->rank_ = c.rank;
    EXPECT_EQ(knife->InheritBonus(1000, c.sameType), c.bonus) << int(c.rank) << " " << c.sameType;
  }
}

TEST_F(EquipAbilitiesTest, FusionAddsALifeSlotsBonusOrbsAndFixedAbilities) {
  auto keep = weapon(knife_);
  reach(*keep, 1, 30);
  keep->extraOrbSlots_ = 1;
  // The extra slot was written straight into the field, so the slots must be recomputed before the
  // orb from the other knife can count on it.
  keep->RecomputeOrbSlots();
  // This attack feeds the inherited bonus checked below: 6.957 * 20 / 100 is about 1.39, the other
  // knife's attack of 4 adds 6.25 * 4 / 100 = 0.25, and 1.64 truncates to 1.
  ASSERT_EQ(keep->attack_, 20) << "10 + 52 on the smooth curve at 29/99";
  auto give = weapon(knife_);
  give->reincarnations_ = 1;
  auto stronger = orb(eOrbType::Stronger);
  ASSERT_TRUE(give->TryAddAbility(stronger.get()));
  give->AppendOrb(orb(eOrbType::Hit));
  give->extraOrbSlots_ = 2;
  give->kills_ = 5;
  give->exp_ = 100;
  give->aug_ = 2;
  // Fuse adds to the experience in place, so the old amount has to be saved before the call.
  const uint64_t keptExp = keep->exp_;

  EXPECT_FALSE(keep->Fuse(nullptr));
  EXPECT_FALSE(keep->Fuse(keep.get()));
  auto lid = shield(lid_);
  EXPECT_FALSE(keep->Fuse(lid.get()));
  ASSERT_TRUE(keep->Fuse(give.get()));
  // No lives on this knife, one on the other and one for the fusion itself make 2. The refused
  // calls above must not have added any.
  EXPECT_EQ(keep->reincarnations_, 2);
  EXPECT_EQ(keep->extraOrbSlots_, 3);
  EXPECT_EQ(keep->kills_, 5);
  EXPECT_EQ(keep->exp_, keptExp + 100);
  // 6.957 * 20 / 100 from this one, 6.25 * 4 / 100 from the other, truncated.
  EXPECT_EQ(keep->inheritedBonus_, 1);
  EXPECT_EQ(keep->aug_, 2);
  EXPECT_NE(keep->FindOrb(kHit), nullptr);
  // Fusion keeps the ability the rank gave and adds the crafted one after it, unlike the rebirth
  // through combining, where the rank's ability is lost.
  ASSERT_EQ(keep->GetNumAbilities(), 2);
  EXPECT_EQ(keep->GetAbilityType(0), static_cast<int>(eOrbType::Bleeding)) << "the rank's, kept";
  EXPECT_EQ(keep->GetAbilityType(1), static_cast<int>(eOrbType::Stronger));
  EXPECT_NE(keep->GetAbilityAt(1)->GetFlags() & OrbData::kFixed, 0);
  EXPECT_TRUE(keep->HasFlags(F::Rescue));
  EXPECT_EQ(keep->GetBuyPrice(), 0) << "reborn items have no price";
}

TEST_F(EquipAbilitiesTest, ReincarnationFromAnotherTypeInheritsNoBonusAndClampsTheAugment) {
  auto staff = weapon(staff_);
  auto knife = weapon(knife_);
  // The values are large on purpose. A knife reborn from this one would inherit 90 / 10 + 9 = 18,
  // so a bonus of 0 on the staff can only come from the difference in type.
  knife->aug_ = 50;
  knife->attack_ = 90;
  knife->inheritedBonus_ = 9;
  EXPECT_FALSE(staff->Reincarnate(nullptr));
  auto lid = shield(lid_);
  // Another weapon type is accepted below, but another category is refused here.
  EXPECT_FALSE(staff->Reincarnate(lid.get()));
  ASSERT_TRUE(staff->Reincarnate(knife.get()));
  EXPECT_EQ(staff->type_, staff_) << "it keeps its own type";
  EXPECT_EQ(staff->reincarnations_, 1);
  EXPECT_EQ(staff->inheritedBonus_, 0);
  EXPECT_EQ(staff->aug_, 2) << "the new life's limit";
  // The suffix follows the clamped augment, not the 50 that the knife had.
  EXPECT_EQ(staff->GetName(), "Driftwood Staff+2");
}

TEST_F(EquipAbilitiesTest, UnequippingSwitchesTheResonanceOffAndRefreshesTheLooksOnRankChanges) {
  auto maul = weapon(maul_);
  wear(wearer_, *maul);
  // Refreshes recorded while the maul was being put on are dropped, so the comparison below
  // expects exactly one, caused by the rank change.
  appearanceRefreshes_.clear();
  reach(*maul, 1, 50);
  EXPECT_EQ(appearanceRefreshes_, std::vector<CActor*>{&wearer_}) << "the rank changed its looks";
  ASSERT_EQ(maul->GetNumResonances(), 1);
  // No other item is worn that could answer the maul, so the test sets the entry's flags itself
  // before taking the weapon off.
  maul->GetResonances()[0]->SetFlags(0);
  maul->Unequip();
  EXPECT_FALSE(maul->GetResonances()[0]->IsEnabled());
}

}  // namespace
