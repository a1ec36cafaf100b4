// Equipment's names, identification, renaming, looks, checks after loading,
// copying, and its record: golden bytes, what loading rebuilds, short and
// overfull records.
#include <gtest/gtest.h>

#include "game/item/itemrecord.h"
#include "game/item/unidentifiedinfo.h"
#include "support/equip_fixture.h"

namespace {

using orrin::test::EquipTest;
using Cat = eItemCategory;
namespace F = ItemStateFlags;

// Shared ground for the record tests: loaded sample data, two weapon types, a staff that fills
// every part of the record, and a helper that returns the bytes an item saves.
class EquipRecordTest : public EquipTest {
 protected:
  void SetUp() override {
    EquipTest::SetUp();
    load();
    staff_ = typeOf(Cat::Weapon, "WoodenStick");
    trident_ = typeOf(Cat::Weapon, "Trident");
  }

  // A staff of the second rank, reborn twice, with a fixed TrapSearch, a
  // sealed Heavy, the rank's Hit, a name and borrowed looks.
  std::unique_ptr<CEquipImpl> sampleStaff() {
    // The order matters. The staff grows first so that an augment of 3 lies under its limit, and
    // it is reborn before Rename, which has no effect on a weapon without a life.
    auto staff = weapon(staff_);
    reach(*staff, 1, 45);
    staff->reincarnations_ = 2;
    for (eOrbType type : {eOrbType::TrapSearch, eOrbType::Heavy}) {
      auto made = orb(type);
      EXPECT_TRUE(staff->TryAddAbility(made.get()));
    }
    // Removing the ability does not discard it: Heavy moves to the sealed list, which the record
    // stores apart from the fixed abilities.
    EXPECT_TRUE(staff->RemoveAbility(static_cast<int>(eOrbType::Heavy)));
    EXPECT_TRUE(staff->SetAug(3));
    staff->AddKillCount(7);
    staff->ExpandOrbSlot(1);
    staff->equipFlags_ |= EquipFlags::RebirthSource;
    staff->inheritedBonus_ = 5;
    // The inherited bonus was written directly, so the attack has to be derived again. Otherwise
    // it would differ from that of the loaded copy, which derives its stats on loading.
    staff->RecomputeStats();
    staff->Rename("Ace");
    staff->SetFixedTexture(trident_, 2);
    staff->SetFixedHitEffect(typeOf(Cat::Weapon, "BambooStick"), 1);
    return staff;
  }

  // Returns just the equipment's own fields. Category, type and the common item part are not in
  // these bytes, so a reader needs an item of the right type to load them into.
  static std::vector<uint8_t> record(const CEquipImpl& item) {
    BinaryWriter writer;
    item.Save(writer);
    return writer.Data();
  }

  int staff_ = -1;
  int trident_ = -1;
};

// The sample staff's record, field by field.
const std::vector<uint8_t> kStaffRecord = {
    0x01,                                            // rank
    0x2D, 0x00, 0x00, 0x00,                          // level 45
    0x03, 0x00, 0x00, 0x00,                          // aug
    0x01,                                            // extra orb slots
    0x02, 0x00, 0x00, 0x00,                          // reincarnations
    0x07, 0x00, 0x00, 0x00,                          // kills
    0x90, 0x40, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00,  // exp 147600
    0x01, 0x00, 0x00, 0x00,                          // one fixed ability:
    0x04, 0x00, 0x00, 0x00, 0x59, 0x00, 0x04, 0x00,  //   TrapSearch, fixed
    0x07,                                            // rebirth source, fixed looks and hit effect
    0x05, 0x00, 0x00, 0x00,                          // inherited bonus
    0x90, 0x40, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00,  // total exp
    0x03, 0x00, 0x00, 0x00, 'A',  'c',  'e',         // custom name
    0x01, 0x00, 0x00, 0x00,                          // one sealed ability:
    0x04, 0x00, 0x00, 0x00, 0x60, 0x00, 0x04, 0x00,  //   Heavy
    0x55, 0x00, 0x00, 0x00,                          // looks of weapon type 85 (the fork)
    0x01, 0x00, 0x00, 0x00,                          // hit effect of weapon type 1
    0x02, 0x00,                                      // looks' rank
    0x01, 0x00,                                      // hit effect's rank
};

TEST_F(EquipRecordTest, TheRecordKeepsFixedAbilitiesAndRebuildsTheRankOnesUpToTheLevel) {
  auto staff = sampleStaff();
  // Hit stands first here because the staff grew before TrapSearch was added. After loading the
  // order is reversed: fixed abilities are read from the record first and the rank's are given
  // afterwards. The saved bytes still match, as the rank's abilities are not written.
  ASSERT_EQ(staff->GetNumAbilities(), 2) << "the rank's Hit and the fixed TrapSearch";
  EXPECT_EQ(record(*staff), kStaffRecord);

  auto loaded = weapon(staff_);
  BinaryReader reader(kStaffRecord, 0);
  loaded->Load(reader);
  // Loading has to use up every byte; a field missing from Load would leave some over even if the
  // checked values were right.
  EXPECT_TRUE(reader.Exhausted());
  EXPECT_EQ(loaded->rank_, 1);
  EXPECT_EQ(loaded->level_, 45);
  EXPECT_EQ(loaded->exp_, 147600u);
  EXPECT_EQ(loaded->attack_, staff->attack_) << "derived again";
  EXPECT_EQ(loaded->GetMaxOrbSlot(), staff->GetMaxOrbSlot());
  ASSERT_EQ(loaded->GetNumAbilities(), 2);
  EXPECT_EQ(loaded->GetAbilityType(0), static_cast<int>(eOrbType::TrapSearch));
  EXPECT_EQ(loaded->GetAbilityType(1), static_cast<int>(eOrbType::Hit)) << "given again by the rank at 45";
  ASSERT_EQ(loaded->GetSealedAbilities().size(), 1u);
  EXPECT_STREQ(loaded->GetCustomName(), "Ace");
  EXPECT_EQ(loaded->GetName(), "Ace+3");
  EXPECT_EQ(loaded->GetTexture(), GetEquipRankDesc(0, trident_, 2)->tex);
  // Saving the loaded item again also covers the fields not compared above, such as kills, total
  // experience and the sealed ability.
  EXPECT_EQ(record(*loaded), kStaffRecord);

  // Below the level the rank gives Hit at, only the fixed ability comes back.
  std::vector<uint8_t> lower = kStaffRecord;
  // Byte 0 is the rank, so byte 1 is the low byte of the level, turned from 45 into 39. The
  // experience still says 147600, which shows that the abilities follow the stored level and not
  // the experience.
  lower[1] = 39;
  auto young = weapon(staff_);
  BinaryReader lowerReader(lower, 0);
  young->Load(lowerReader);
  ASSERT_EQ(young->GetNumAbilities(), 1);
  EXPECT_EQ(young->GetAbilityType(0), static_cast<int>(eOrbType::TrapSearch));
}

// A record may end anywhere, and Load goes on with zeros. Each kept length ends at or inside a
// chosen field, and the item must still pass Validate.
TEST_F(EquipRecordTest, AShortRecordReadsItsMissingFieldsAsZero) {
  struct Case {
    size_t kept;
    int32_t level, reincarnations;
    bool fixedAbility, named;
    int16_t hitEffectRank;
  };
  // The cuts fall after nothing, the level (1 + 4 = 5), the experience (26), the fixed ability
  // (38), the name (58), and one byte before the end. At 81 the low byte of the last rank is there
  // with the value 1, yet it reads as 0: a field cut in half counts as missing. 82 is the whole
  // record.
  const Case cases[] = {
      {0, 0, 0, false, false, 0},  {5, 45, 0, false, false, 0},  {26, 45, 2, false, false, 0},
      {38, 45, 2, true, false, 0}, {58, 45, 2, true, true, 0},   {81, 45, 2, true, true, 0},
      {82, 45, 2, true, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kept);
    auto staff = weapon(staff_);
    BinaryReader reader(std::vector<uint8_t>(kStaffRecord.begin(), kStaffRecord.begin() + c.kept), 0);
    staff->Load(reader);
    EXPECT_EQ(staff->level_, c.level);
    EXPECT_EQ(staff->reincarnations_, c.reincarnations);
    EXPECT_EQ(staff->FindAbility(static_cast<int>(eOrbType::TrapSearch)) != nullptr, c.fixedAbility);
    EXPECT_EQ(staff->GetCustomName() != nullptr, c.named);
    EXPECT_EQ(staff->fixedHitEffectRank_, c.hitEffectRank);
    EXPECT_TRUE(staff->Validate());
  }
}

TEST_F(EquipRecordTest, TheItemRecordCarriesEquipmentThroughAndRefusesDamagedOnes) {
  auto staff = sampleStaff();
  // Without the custom name, the name checked after reading has to come from the rank and the
  // augment, so it proves that both survived.
  staff->Rename(nullptr);
  BinaryWriter writer;
  WriteItemImpl(writer, *staff);
  BinaryReader reader(writer.Data(), 0);
  std::unique_ptr<IItemImpl> back = ReadItemImpl(reader);
  // ReadItemImpl returns the general item type and picks the class from the record. The cast gives
  // null if anything other than an equipment came back.
  auto* equipment = dynamic_cast<CEquipImpl*>(back.get());
  ASSERT_NE(equipment, nullptr);
  EXPECT_EQ(equipment->GetName(), "Tideworn Staff+3");
  BinaryWriter again;
  WriteItemImpl(again, *equipment);
  EXPECT_EQ(again.Data(), writer.Data());

  // Eleven fixed abilities where ten are allowed, and an ability that is not
  // fixed, which a record never holds and loading drops.
  BinaryWriter state;
  // The fields must follow the order Save uses: rank, level, augment, extra slots, lives, kills,
  // experience, then the abilities. The record stops there, and the rest reads as zero.
  state.WriteU8(0);
  state.WriteI32(1);
  state.WriteI32(0);
  state.WriteU8(0);
  state.WriteI32(1);
  state.WriteI32(0);
  state.WriteU64(0);
  // Each entry holds a type and its flags, two bytes each with the low byte first. The 4 marks an
  // ability as fixed, and the twelfth entry has no such mark.
  std::vector<std::vector<uint8_t>> abilities(11, std::vector<uint8_t>{0x59, 0x00, 0x04, 0x00});
  abilities.push_back({0x60, 0x00, 0x00, 0x00});
  state.WriteBlobArray(abilities);
  auto loaded = weapon(staff_);
  BinaryReader full(state.Data(), 0);
  loaded->Load(full);
  // Load keeps all eleven fixed abilities and does not trim them to the limit. Refusing the item
  // is left to Validate, which is why both are checked.
  EXPECT_EQ(loaded->GetNumAbilities(), 11);
  EXPECT_FALSE(loaded->FindAbility(static_cast<int>(eOrbType::Heavy)));
  EXPECT_FALSE(loaded->Validate());
  BinaryWriter item;
  // Builds the full item record by hand: category 0 for weapons, the type in two bytes, the common
  // part taken from a new staff, then the equipment's bytes with their length in front.
  item.WriteU8(0);
  item.WriteI16(static_cast<int16_t>(staff_));
  WriteItemBase(*weapon(staff_), item);
  item.WriteBlob(state.Data());
  BinaryReader itemReader(item.Data(), 0);
  std::unique_ptr<IItemImpl> refused = ReadItemImpl(itemReader);
  // A failed check does not lose the item slot: the reader still returns an object, only no longer
  // an equipment. Callers have to look at the category and not just test for null.
  ASSERT_NE(refused, nullptr);
  EXPECT_TRUE(refused->IsCategory(Cat::Other)) << "a damaged equipment comes back as a plain item";
}

// Validate treats two kinds of damage differently. Impossible counts make it return false, while
// orbs that the category cannot hold are removed and the item passes.
TEST_F(EquipRecordTest, ValidateRefusesImpossibleCountsAndDropsOrbsTheCategoryCannotHold) {
  struct Case {
    const char* name;
    void (*damage)(CEquipImpl&);
    bool valid;
  };
  // The bad values lie just outside the limits: 1000000000 lives where 999999999 are allowed, and
  // 21 slots where 20 are. A new staff has a single slot, so two orbs are one too many; AppendOrb
  // does not check for room.
  const Case cases[] = {
      {"sound", [](CEquipImpl&) {}, true},
      {"too many lives", [](CEquipImpl& e) { e.reincarnations_ = 1000000000; }, false},
      {"negative lives", [](CEquipImpl& e) { e.reincarnations_ = -1; }, false},
      {"more slots than any item has", [](CEquipImpl& e) { e.orbSlots_ = 21; }, false},
      {"more orbs than slots",
       [](CEquipImpl& e) {
         e.AppendOrb(CreateOrbData(static_cast<int32_t>(eOrbType::Hit)));
         e.AppendOrb(CreateOrbData(static_cast<int32_t>(eOrbType::Hit)));
       },
       false},
  };
  for (const Case& c : cases) {
    auto staff = weapon(staff_);
    c.damage(*staff);
    EXPECT_EQ(staff->Validate(), c.valid) << c.name;
  }

  auto staff = weapon(staff_);
  // Two extra slots make room for all three orbs, so the count is valid and only their kinds are
  // judged. Hit sits between the two that go, which catches a removal that skips the next entry.
  staff->ExpandOrbSlot(2);
  staff->AppendOrb(CreateOrbData(static_cast<int32_t>(eOrbType::Heal)));
  staff->AppendOrb(CreateOrbData(static_cast<int32_t>(eOrbType::Hit)));
  staff->AppendOrb(CreateOrbData(static_cast<int32_t>(eOrbType::GrowStopper)));
  ASSERT_TRUE(staff->Validate());
  ASSERT_EQ(staff->GetOrbs().size(), 1u) << "an amulet orb and a GrowStopper go";
  EXPECT_EQ(staff->GetOrbs()[0]->GetType(), static_cast<int>(eOrbType::Hit));
  auto cord = amulet(typeOf(Cat::Amulet, "CalmingTalisman"));
  cord->ExpandOrbSlot(1);
  cord->AppendOrb(CreateOrbData(static_cast<int32_t>(eOrbType::GrowStopper)));
  ASSERT_TRUE(cord->Validate());
  // One orb was appended and two are found, so the amulet already held one of its own. The extra
  // slot keeps the pair within the count.
  EXPECT_EQ(cord->GetOrbs().size(), 2u) << "amulets keep theirs";
}

TEST_F(EquipRecordTest, CopiesAreTheSameItemWithTheirResonanceOff) {
  auto maul = weapon(typeOf(Cat::Weapon, "IronStick"));
  reach(*maul, 1, 50);
  // Clearing the flags puts the resonance in force on the original. The copy has it off all the
  // same, since a copy is not worn together with the items that answered the original.
  maul->GetResonances()[0]->SetFlags(0);
  auto copy = weapon(maul->type_);
  ASSERT_TRUE(copy->CopyFrom(*maul));
  EXPECT_EQ(copy->level_, 50);
  EXPECT_EQ(copy->GetName(), maul->GetName());
  ASSERT_EQ(copy->GetNumResonances(), 1);
  EXPECT_FALSE(copy->GetResonances()[0]->IsEnabled());
  EXPECT_FALSE(copy->IsSameItem(*maul)) << "the resonance entries differ in force";
  // Switching the original's resonance off removes the single difference, so the two compare
  // equal. This shows that everything else was copied.
  maul->GetResonances()[0]->SetFlags(OrbData::kDisabled);
  EXPECT_TRUE(copy->IsSameItem(*maul));
  // One more kill is enough to make the items differ, so the copy is taken anew before the names
  // are tried.
  copy->AddKillCount(1);
  EXPECT_FALSE(copy->IsSameItem(*maul));
  auto other = weapon(staff_);
  EXPECT_FALSE(other->CopyFrom(*maul)) << "another type";

  // Named items are never the same item.
  maul->reincarnations_ = 1;
  copy = weapon(maul->type_);
  ASSERT_TRUE(copy->CopyFrom(*maul));
  EXPECT_TRUE(copy->IsSameItem(*maul));
  copy->Rename("Mine");
  maul->Rename("Mine");
  EXPECT_FALSE(copy->IsSameItem(*maul));
}

// A weapon's name has layers: the custom name or the rank's, then the augment with its sign. The
// augment is left out while the item is unidentified or forgotten.
TEST_F(EquipRecordTest, NamesShowTheAugmentOnlyWhenIdentifiedAndRenamingFollowsTheKind) {
  auto staff = weapon(staff_);
  EXPECT_FALSE(staff->CanRename());
  // Without a rebirth the call is ignored silently; nothing is returned or stored, so callers have
  // to ask CanRename first.
  staff->Rename("Bob");
  EXPECT_EQ(staff->GetName(), "Driftwood Staff");
  staff->SetAug(-1);
  EXPECT_EQ(staff->GetName(), "Driftwood Staff-1");
  staff->MakeUnidentified();
  EXPECT_TRUE(staff->HasFlags(F::Unidentified));
  EXPECT_EQ(staff->GetName(), "Driftwood Staff") << "an unidentified augment is hidden";
  // Identify clears the first state before Forget sets the second, so the name below is hidden by
  // forgetting alone.
  staff->Identify();
  staff->Forget();
  EXPECT_TRUE(staff->HasFlags(F::Forgotten));
  EXPECT_EQ(staff->GetName(), "Driftwood Staff");
  staff->Recollect();
  EXPECT_EQ(staff->GetName(), "Driftwood Staff-1");
  EXPECT_EQ(staff->GetCaption(), GetItemText(0, staff_, 0)->caption);
  EXPECT_FALSE(staff->GetCaption().empty());

  staff->reincarnations_ = 1;
  ASSERT_TRUE(staff->CanRename());
  staff->Rename("Old Faithful");
  // The custom name replaces the rank's name but not the augment, and GetRealName still gives the
  // rank's name without either.
  EXPECT_EQ(staff->GetName(), "Old Faithful-1");
  EXPECT_EQ(staff->GetRealName(), "Driftwood Staff");
  staff->Rename(nullptr);
  EXPECT_EQ(staff->GetCustomName(), nullptr);
  EXPECT_EQ(staff->GetName(), "Driftwood Staff-1");

  // A worn weapon keeps what it is known as.
  CActor wearer;
  // The same two calls took effect above on the staff while it was not worn; here neither flag may
  // appear.
  wear(wearer, *staff);
  staff->MakeUnidentified();
  staff->Forget();
  EXPECT_FALSE(staff->HasFlags(F::Unidentified | F::Forgotten));
}

// An amulet is known or unknown as a type, through UnidentifiedInfo, and not piece by piece. Its
// shown name, caption and renaming therefore depend on the shared info and not on the item's own
// flags.
TEST_F(EquipRecordTest, AnUnidentifiedAmuletTypeShowsTheRunsNameAndIsRenamedAsAType) {
  UnidentifiedInfo info;
  info.Shuffle();
  ItemServices::getInstance().unidentified = &info;
  const int cordType = typeOf(Cat::Amulet, "CalmingTalisman");
  auto cord = amulet(cordType);
  // The made-up name depends on the shuffle, so it is asked for and not written out. Category 2
  // stands for amulets.
  const std::string fake = info.GetFakeName(2, cordType);
  ASSERT_FALSE(fake.empty());
  EXPECT_EQ(cord->GetName(), fake);
  EXPECT_EQ(cord->GetYomi(), "unknown");
  EXPECT_NE(cord->GetCaption(), "Each knot is a meal not missed.");
  cord->MakeUnidentified();
  EXPECT_FALSE(cord->HasFlags(F::Unidentified)) << "amulets are known by type";
  ASSERT_TRUE(cord->CanRename());
  cord->Rename("greasy string");
  EXPECT_EQ(cord->GetName(), "greasy string");
  EXPECT_STREQ(info.GetCustomName(2, cordType), "greasy string");
  // For a weapon null clears the custom name, but for an amulet type the given name stays.
  cord->Rename(nullptr);
  EXPECT_EQ(cord->GetName(), "greasy string");
  EXPECT_EQ(cord->GetCustomName(), nullptr) << "the type's name, not the item's";

  cord->Identify();
  EXPECT_FALSE(cord->CanRename());
  EXPECT_EQ(cord->GetName(), "Knotted Cord");
  // SetUnidentified sets the flag even on an amulet, where MakeUnidentified did nothing. The name
  // does not change, because the type was identified just before.
  cord->SetUnidentified();
  EXPECT_TRUE(cord->HasFlags(F::Unidentified));
  EXPECT_EQ(cord->GetName(), "Knotted Cord") << "the amulet's name is its type's";
  EXPECT_FALSE(amulet(typeOf(Cat::Amulet, "ApotropaicTalisman"))->IsCurseable());
  EXPECT_TRUE(cord->IsCurseable());
}

TEST_F(EquipRecordTest, BorrowedLooksComeFromAnotherRankAndOnlyForWeaponsAndShields) {
  auto staff = weapon(staff_);
  const int32_t own = staff->GetTexture();
  EXPECT_EQ(own, GetEquipRankDesc(0, staff_, 0)->tex);
  // The trident has no rank 9, so the request leaves the looks as they were. Rank 2 exists and is
  // taken over in the next call.
  staff->SetFixedTexture(trident_, 9);
  EXPECT_EQ(staff->GetTexture(), own) << "no such rank";
  staff->SetFixedTexture(trident_, 2);
  EXPECT_EQ(staff->GetTexture(), GetEquipRankDesc(0, trident_, 2)->tex);
  EXPECT_EQ(staff->equipFlags_, EquipFlags::FixedTexture);
  // Borrowing from its own type and rank means borrowing nothing, so both the flag and the stored
  // type return to 0.
  staff->SetFixedTexture(staff_, 0);
  EXPECT_EQ(staff->equipFlags_, 0) << "its own looks clear the setting";
  EXPECT_EQ(staff->fixedTextureType_, 0);

  const int bamboo = typeOf(Cat::Weapon, "BambooStick");
  // The addresses are compared, not the contents, so the result must point at the very entry in
  // the loaded table.
  EXPECT_EQ(staff->GetHitEffectRankDesc(), &GetEquipRankDesc(0, staff_, 0)->hit);
  CActor wearer;
  wear(wearer, *staff);
  // The list is emptied after the weapon is put on, so the count of two covers just the change and
  // the reset of the hit effect, one refresh each.
  appearanceRefreshes_.clear();
  staff->SetFixedHitEffect(bamboo, 1);
  EXPECT_EQ(staff->GetHitEffectRankDesc(), &GetEquipRankDesc(0, bamboo, 1)->hit);
  staff->ResetFixedHitEffect();
  EXPECT_EQ(staff->GetHitEffectRankDesc(), &GetEquipRankDesc(0, staff_, 0)->hit);
  EXPECT_EQ(appearanceRefreshes_.size(), 2u);

  auto cord = amulet(typeOf(Cat::Amulet, "CalmingTalisman"));
  // The amulet ignores the call without an error, and its flags stay empty.
  cord->SetFixedTexture(0, 0);
  EXPECT_EQ(cord->equipFlags_, 0);
}

}  // namespace
