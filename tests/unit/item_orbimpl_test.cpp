// The orb item: made by the factory with its description's orb, its record
// (the orb's record) and what a damaged one reads as, copying and comparing,
// replacing its orb, prices and sort order, the texts of an unidentified orb,
// and using it on another item: the deferred call, the three messages and the
// wearer's status, on a stand-in and on the sample equipment.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/command/commandcontroller.h"
#include "game/command/deferredcall.h"
#include "game/actor/actor.h"
#include "game/item/item.h"
#include "game/dungeon/messagelog.h"
#include "game/item/itemdatabase.h"
#include "game/item/itemfactory.h"
#include "game/item/itemrecord.h"
#include "game/item/orbdata.h"
#include "game/item/orbimpl.h"
#include "game/files/binaryio.h"
#include "support/equip_fixture.h"
#include "support/item_database_chunks.h"
#include "support/item_fixture.h"
#include "support/orb_holder_item.h"

namespace {

namespace F = ItemStateFlags;
using orrin::test::OrbHolderItem;

// The factory, the record writer and the orb constructors are called here with integer types, so
// the enum values are cast once and reused. Killer is type 0, as the first two state bytes in the
// record test show.
constexpr int kOrb = static_cast<int>(eItemCategory::Orb);
constexpr int kKiller = static_cast<int>(eOrbType::Killer);
constexpr int kResist = static_cast<int>(eOrbType::Resist);
constexpr int kHealth = static_cast<int>(eOrbType::Health);

// Makes the item through the factory and narrows it to COrbImpl. The failure is reported with
// EXPECT because a function that returns a value cannot use ASSERT, so callers get null and must
// check or accept a crash.
std::unique_ptr<COrbImpl> MakeOrbItem(int orbType) {
  std::unique_ptr<IItemImpl> item = CreateInitializedItem(kOrb, orbType);
  auto* orb = dynamic_cast<COrbImpl*>(item.get());
  EXPECT_NE(orb, nullptr) << "orb type " << orbType << " was not made as an orb item";
  if (orb == nullptr) return nullptr;
  // Ownership moves only after the cast has succeeded. On the null path above, the first pointer
  // still owns the item and destroys it.
  item.release();
  return std::unique_ptr<COrbImpl>(orb);
}

// A sureHit orb with its parameters set.
std::unique_ptr<AntiOrb> Killer(uint32_t target, int16_t mul, int16_t add, uint16_t flags = 0) {
  auto orb = std::make_unique<AntiOrb>(static_cast<int16_t>(kKiller));
  orb->target = target;
  orb->mul = mul;
  orb->add = add;
  orb->SetFlags(flags);
  return orb;
}

// The cast is unchecked and the orb pointer is dereferenced, so the item must hold an orb of the
// Anti kind. Killer orbs are of that kind; a Health orb is of the Rate kind and must not be passed
// here.
const AntiOrb& AntiOf(const IItemImpl& item) { return static_cast<const AntiOrb&>(*item.GetOrbData()); }

// An actor with a name for the log.
class NamedActor : public CActor {
 public:
  // GetLogName builds on this name, which is why the sample equipment test finds Mira inside the
  // colour tag.
  std::string GetName() const override { return "Mira"; }
};

class OrbItemTest : public orrin::test::ItemTest {
 protected:
  void SetUp() override {
    ItemTest::SetUp();
    // The descriptions are appended as script text before the load, because the database reads the
    // chunks only once here. Rows are counted from 1, so a type sits at its number plus one:
    // Killer, type 0, has its names in row 1.
    std::vector<std::string> chunks = orrin::test::EmptyItemDescChunks();
    chunks[8] +=
        "Desc[eOrbType.Killer + 1] = { order = 7, buy = 301, sell = 41,"
        " flags = eOrbFlags.SHIELD + eOrbFlags.AMULET, exceptions = { { target = 1, buy = 900, sell = 450 } } }\n"
        "Desc[eOrbType.Health + 1] = { order = 3, buy = 640, sell = 300, flags = eOrbFlags.WEAPON }\n";
    chunks[12] +=
        "CaptionDesc[9][1] = { { name = 'Beast Bane', yomi = 'beast bane', caption = 'Fells beasts.' },"
        " { name = 'Spirit Bane', yomi = 'spirit bane', caption = 'Fells spirits.' } }\n"
        "CaptionDesc[9][13] = { name = 'Mending Gem', yomi = 'mending gem', caption = 'Wounds close faster.' }\n";
    ASSERT_TRUE(database_.load(chunks, kKeepReadings));
  }

  // Given to load as its second argument. The naming test expects the readings to come back
  // exactly as the chunk above spells them.
  static constexpr int32_t kKeepReadings = 0;
  orrin::test::LoadedItemDatabase database_;
};

TEST_F(OrbItemTest, TheFactoryMakesOrbItemsCarryingAnOrbOfTheirType) {
  struct Case {
    int type;
    eOrbKind kind;
  };
  // One type for each of four orb kinds. The last case is also the highest valid type,
  // kOrbTypeCount - 1, so it checks the upper edge of the table from inside.
  for (const Case& c :
       {Case{kKiller, eOrbKind::Anti}, Case{kHealth, eOrbKind::Rate},
        Case{static_cast<int>(eOrbType::Weather), eOrbKind::AntiDrain}, Case{kOrbTypeCount - 1, eOrbKind::Base}}) {
    auto item = MakeOrbItem(c.type);
    ASSERT_NE(item, nullptr);
    ASSERT_NE(item->GetOrbData(), nullptr) << c.type;
    EXPECT_EQ(item->GetOrbData()->GetType(), c.type);
    EXPECT_EQ(item->GetOrbData()->GetKind(), c.kind) << c.type;
    EXPECT_TRUE(item->Validate()) << c.type;
  }
  // The count itself is the first number out of range, and the factory answers it with null
  // instead of an item with no orb.
  EXPECT_EQ(CreateItemImpl(kOrb, kOrbTypeCount), nullptr) << "no orb type 137";
}

TEST_F(OrbItemTest, TheRecordCarriesTheOrb) {
  auto item = MakeOrbItem(kKiller);
  ASSERT_TRUE(item->SetOrbData(Killer(2, 150, 10, OrbData::kMergedMark).get()));
  // This flag belongs to the item, not the orb. It must not show in the state bytes below, which
  // are 2 + 2 + 4 + 2 + 2 = 12 bytes of orb and nothing else.
  item->flags_ = F::Blessed;
  BinaryWriter state;
  item->Save(state);
  // i16 type, u16 flags, u32 target, i16 mul, i16 add.
  EXPECT_EQ(state.Data(), (std::vector<uint8_t>{0, 0, 8, 0, 2, 0, 0, 0, 150, 0, 10, 0}));

  // The full record wraps the same state with the category, type and base fields, so reading it
  // back goes through the factory as well as through Load.
  BinaryWriter record;
  WriteItemImpl(record, *item);
  BinaryReader reader(record.Data(), 0);
  std::unique_ptr<IItemImpl> back = ReadItemImpl(reader);
  // Fatal on purpose: AntiOf casts without a check, so the class must be known before the orb's
  // fields are read.
  ASSERT_NE(dynamic_cast<COrbImpl*>(back.get()), nullptr);
  EXPECT_TRUE(back->IsSameItem(*item));
  EXPECT_EQ(AntiOf(*back).target, 2u);
  EXPECT_EQ(AntiOf(*back).mul, 150);
  EXPECT_EQ(back->GetOrbData()->GetFlags(), OrbData::kMergedMark);
}

TEST_F(OrbItemTest, ADamagedRecordGivesPlainGoodsOrTheFreshOrb) {
  auto writeOrb = [](int type) {
    BinaryWriter w;
    // A valid orb is saved first and only its type is overwritten, low byte first, so 200 becomes
    // 200, 0. The other fields stay well formed and the type alone decides the outcome.
    Killer(3, 1, 1)->Save(w);
    std::vector<uint8_t> bytes = w.Data();
    bytes[0] = static_cast<uint8_t>(type);
    bytes[1] = static_cast<uint8_t>(type >> 8);
    return bytes;
  };
  struct Case {
    const char* what;
    std::vector<uint8_t> state;
    bool orbItem;
  };
  // A wrong or unreadable type costs the item its category, while a state that is absent, or that
  // ends after a matching type and flags, does not. The last case is type 0 and flags 0 with
  // target, mul and add left out.
  const Case cases[] = {
      {"no state: the orb made with the item stays", {}, true},
      {"one byte: no orb", {0}, false},
      {"an orb type past the table", writeOrb(200), false},
      {"an orb of another type than the item", writeOrb(kResist), false},
      {"the orb cut after its head", {0, 0, 0, 0}, true},
  };
  for (const Case& c : cases) {
    // The record is put together by hand in the order the reader expects: category byte, type,
    // base fields, then the state as a blob. That lets each case supply a state that Save would
    // not write.
    BinaryWriter record;
    record.WriteU8(static_cast<uint8_t>(kOrb));
    record.WriteI16(static_cast<int16_t>(kKiller));
    WriteItemBase(*MakeOrbItem(kKiller), record);
    record.WriteBlob(c.state);
    BinaryReader reader(record.Data(), 0);
    std::unique_ptr<IItemImpl> item = ReadItemImpl(reader);
    ASSERT_NE(item, nullptr) << c.what;
    // A refused state still gives an item, of category Other, so the caller never gets null for
    // these records.
    EXPECT_EQ(item->GetCategory(), c.orbItem ? eItemCategory::Orb : eItemCategory::Other) << c.what;
    if (c.orbItem) {
      EXPECT_EQ(item->GetOrbData()->GetType(), kKiller) << c.what;
    }
  }
}

TEST_F(OrbItemTest, CopiesAndComparisonsGoByTheOrb) {
  auto a = MakeOrbItem(kKiller);
  auto b = MakeOrbItem(kKiller);
  ASSERT_TRUE(a->SetOrbData(Killer(1, 150, 10).get()));
  EXPECT_FALSE(b->IsSameItem(*a)) << "another target";
  // The copy brings over the orb's parameters, so the items now compare equal, yet each owns its
  // orb. Sharing one pointer would tie the lifetime of both items together.
  ASSERT_TRUE(b->CopyFrom(*a));
  EXPECT_TRUE(b->IsSameItem(*a));
  EXPECT_NE(b->GetOrbData(), a->GetOrbData()) << "a copy of its own";
  EXPECT_EQ(AntiOf(*b).mul, 150);

  auto health = MakeOrbItem(kHealth);
  // A refused copy must leave the item as it was, which the unchanged 150 below confirms.
  EXPECT_FALSE(b->CopyFrom(*health)) << "another type";
  EXPECT_EQ(AntiOf(*b).mul, 150);
  EXPECT_FALSE(health->IsSameItem(*a));

  // An item without an orb is like no other, itself included; copying from it takes none.
  BinaryReader empty(std::vector<uint8_t>{}, 0);
  // Load called directly on no bytes drops the orb. This differs from an empty state blob read
  // through ReadItemImpl, which leaves the freshly made orb in place.
  a->Load(empty);
  EXPECT_EQ(a->GetOrbData(), nullptr);
  EXPECT_FALSE(a->IsSameItem(*a));
  EXPECT_FALSE(a->Validate());
  // Both items are still of type Killer, so the copy succeeds even though the source has no orb,
  // and the old orb of the target is dropped.
  ASSERT_TRUE(b->CopyFrom(*a));
  EXPECT_EQ(b->GetOrbData(), nullptr);
}

TEST_F(OrbItemTest, SetOrbDataTakesACopyOfAnOrbOfItsOwnType) {
  auto item = MakeOrbItem(kKiller);
  auto orb = Killer(3, 200, 5);
  EXPECT_TRUE(item->SetOrbData(orb.get()));
  EXPECT_NE(item->GetOrbData(), orb.get());
  EXPECT_EQ(AntiOf(*item).target, 3u);
  // The address is kept to show later that a refused call did not even replace the orb with an
  // equal one.
  const OrbData* held = item->GetOrbData();
  // This orb has the same class as the one held but another type number, so the refusal has to go
  // by type and not by class.
  auto other = std::make_unique<AntiOrb>(static_cast<int16_t>(kResist));
  EXPECT_FALSE(item->SetOrbData(other.get()));
  EXPECT_FALSE(item->SetOrbData(nullptr));
  EXPECT_EQ(item->GetOrbData(), held) << "a refused orb changes nothing";
}

TEST_F(OrbItemTest, PricesSortOrderAndCategoriesComeFromTheTypesDescription) {
  auto item = MakeOrbItem(kKiller);
  // The target's own price (900) is the orb's, not the item's.
  ASSERT_TRUE(item->SetOrbData(Killer(1, 150, 0).get()));
  struct Case {
    uint16_t flags;
    int buy, sell;
  };
  // Cursed halves and rounds down, 301 to 150 and 41 to 20; Blessed adds 1000. With both, the
  // halving comes first: 150 + 1000 = 1150, where the other order would give 650.
  for (const Case& c : {Case{0, 301, 41}, Case{F::Cursed, 150, 20}, Case{F::Blessed, 1301, 1041},
                        Case{F::Cursed | F::Blessed, 1150, 1020}}) {
    item->flags_ = c.flags;
    EXPECT_EQ(item->GetBuyPrice(), c.buy) << c.flags;
    EXPECT_EQ(item->GetSellPrice(), c.sell) << c.flags;
  }
  EXPECT_EQ(item->GetSortOrder(), 7u);

  struct Allow {
    uint32_t mask;
    bool allowed;
  };
  const uint32_t weapon = static_cast<uint32_t>(eOrbFlags::WEAPON);
  const uint32_t shield = static_cast<uint32_t>(eOrbFlags::SHIELD);
  const uint32_t amulet = static_cast<uint32_t>(eOrbFlags::AMULET);
  // One shared bit is enough: weapon with amulet passes because the description allows amulets. An
  // empty mask shares nothing and is refused.
  for (const Allow& a : {Allow{weapon, false}, Allow{shield, true}, Allow{weapon | amulet, true}, Allow{0, false}}) {
    EXPECT_EQ(item->AllowsCategories(a.mask), a.allowed) << a.mask;
  }
}

// Uses plain TEST, without the fixture, so that no description database is loaded for the orb
// type.
TEST(OrbItemWithoutDatabaseTest, AnOrbWithoutADescriptionIsWorthNothing) {
  auto item = MakeOrbItem(kKiller);
  ASSERT_NE(item, nullptr);
  ASSERT_NE(item->GetOrbData(), nullptr) << "still carries its orb";
  // Blessed would add 1000 to a described orb. The price must stay 0 here, so a missing
  // description has to win over the flag.
  item->flags_ = F::Blessed;
  EXPECT_EQ(item->GetBuyPrice(), 0);
  EXPECT_EQ(item->GetSellPrice(), 0);
  EXPECT_EQ(item->GetSortOrder(), 0u);
  EXPECT_FALSE(item->AllowsCategories(static_cast<uint32_t>(eOrbFlags::AMULET)));
}

TEST_F(OrbItemTest, AnOrbItemIsNamedAfterItsOrb) {
  // Only the two texts that an unidentified item shows are supplied, so the expected strings below
  // can come from nowhere else.
  useTexts({{"const_g_pszUnidentifiedItemYomi_0", "unknown"},
            {"const_g_pszUnidentifiedItemCaption_0", "Nobody knows."}});
  struct Case {
    int type;
    uint32_t target;
    const char *name, *yomi, *caption;
  };
  // A target without its own names takes the first one's name, and no reading or caption.
  for (const Case& c : {Case{kHealth, 0, "Mending Gem", "mending gem", "Wounds close faster."},
                        Case{kKiller, 0, "Beast Bane", "beast bane", "Fells beasts."},
                        Case{kKiller, 1, "Spirit Bane", "spirit bane", "Fells spirits."},
                        Case{kKiller, 5, "Beast Bane", "", ""}}) {
    auto item = MakeOrbItem(c.type);
    // Only Killer items get a target. The Health orb is of another kind and type, so SetOrbData
    // would refuse an AntiOrb, and its target in the table is unused.
    if (c.type == kKiller) {
      ASSERT_TRUE(item->SetOrbData(Killer(c.target, 150, 0).get()));
    }
    EXPECT_EQ(item->GetName(), c.name) << c.type << "/" << c.target;
    EXPECT_EQ(item->GetRealName(), c.name);
    EXPECT_EQ(item->GetYomi(), c.yomi) << c.type << "/" << c.target;
    EXPECT_EQ(item->GetCaption(), c.caption) << c.type << "/" << c.target;
    // Unidentified, it keeps its name but shows no reading or caption of its own.
    item->flags_ = F::Unidentified;
    // The real name is still shown for an unidentified orb; only the reading and the caption
    // switch to the shared texts.
    EXPECT_EQ(item->GetName(), c.name);
    EXPECT_EQ(item->GetYomi(), "unknown");
    EXPECT_EQ(item->GetCaption(), "Nobody knows.");
  }
  // Without an orb there is nothing to name it after.
  auto item = MakeOrbItem(kHealth);
  BinaryReader empty(std::vector<uint8_t>{}, 0);
  item->Load(empty);
  EXPECT_EQ(item->GetName(), "");
  EXPECT_EQ(item->GetYomi(), "");
  EXPECT_EQ(item->GetCaption(), "");
}

class OrbUseTest : public OrbItemTest {
 protected:
  void SetUp() override {
    OrbItemTest::SetUp();
    // The texts print their number and their arguments in order, so a test can tell which message
    // was logged and whether user, orb and target were swapped.
    useTexts({{"const_g_pszOrbMessage_0", "0:{0}|{1}|{2}"},
              {"const_g_pszOrbMessage_1", "1:{0}|{1}"},
              {"const_g_pszOrbMessage_2", "2:{0}|{1}"}});
    // Records the actors instead of recalculating them. The callback captures the fixture, so it
    // must not be called once the fixture is gone.
    ItemServices::getInstance().recalcStatus = [this](CActor* actor) { recalculated_.push_back(actor); };
    orb_ = MakeOrbItem(kKiller);
    ASSERT_TRUE(orb_->SetOrbData(Killer(2, 150, 10).get()));
    ASSERT_TRUE(target_.Init(static_cast<int>(eItemCategory::Shield), 0));
  }

  // Copies the texts out of the shared log, so the result stays valid when the log is cleared for
  // the next case.
  std::vector<std::string> lines() const {
    std::vector<std::string> out;
    for (const MessageLog::Line& line : MessageLog::getInstance().GetLines()) out.push_back(line.text);
    return out;
  }

  std::unique_ptr<COrbImpl> orb_;
  OrbHolderItem target_;
  NamedActor user_;
  std::vector<CActor*> recalculated_;
};

TEST_F(OrbUseTest, UseQueuesTheOfferForWhenTheSequencePlays) {
  CCommandController sequence;
  orb_->Use(sequence, &user_, &target_, 0.5f);
  ASSERT_EQ(sequence.GetStepCount(), 1u);
  EXPECT_EQ(sequence.GetStep(0)->GetType(), eCommandType::CallFunction);
  EXPECT_TRUE(MessageLog::getInstance().GetLines().empty()) << "nothing happens before the sequence plays";

  sequence.Start();
  // A quarter second is short of the 0.5 delay given to Use, so the step must still be waiting.
  sequence.Update(0.25f);
  EXPECT_EQ(target_.combines, 0) << "not before its delay";
  // The frame limit ends the loop if the sequence never finishes; the check after it then fails
  // instead of the test hanging.
  for (int frame = 0; frame < 4 && !sequence.IsFinished(); ++frame) sequence.Update(0.25f);
  EXPECT_TRUE(sequence.IsFinished());
  EXPECT_EQ(target_.combines, 1);
  ASSERT_EQ(target_.GetOrbs().size(), 1u);
  EXPECT_TRUE(target_.GetOrbs()[0]->Equals(*orb_->GetOrbData()));
  // One line for the offer and one for the outcome.
  EXPECT_EQ(lines().size(), 2u);
}

TEST_F(OrbUseTest, TheLogTellsWhetherTheTargetTookTheOrbAndTheWearerIsRecalculated) {
  struct Case {
    const char* what;
    bool accepts;
    uint16_t targetFlags;
    bool held;
    bool recalculated;
  };
  // A recalculation needs three things at once: the orb is taken, the target is marked Equipped,
  // and somebody holds it. The third case passes a user yet expects nothing, so the holder counts
  // and not the user.
  const Case cases[] = {
      {"taken, in the bag", true, 0, true, false},
      {"taken, worn", true, F::Equipped, true, true},
      {"taken, marked worn but held by nobody", true, F::Equipped, false, false},
      {"refused, worn", false, F::Equipped, true, false},
      {"refused, lying about", false, 0, false, false},
  };
  for (const Case& c : cases) {
    // The log is a singleton and the target is reused, so anything left from the previous case
    // would be compared with this one.
    MessageLog::getInstance().Clear();
    recalculated_.clear();
    target_.accepts = c.accepts;
    target_.flags_ = c.targetFlags;
    if (c.held) {
      target_.SetInventoryHolder(&user_);
    } else {
      target_.ClearHolder();
    }
    orb_->ApplyToItem(&user_, &target_);
    const std::string orbName = orb_->GetLogName();
    const std::string targetName = target_.GetLogName();
    const std::vector<std::string> expected = {
        "0:" + user_.GetLogName() + "|" + orbName + "|" + targetName,
        (c.accepts ? "1:" : "2:") + orbName + "|" + targetName,
    };
    EXPECT_EQ(lines(), expected) << c.what;
    EXPECT_EQ(recalculated_, c.recalculated ? std::vector<CActor*>{&user_} : std::vector<CActor*>{}) << c.what;
  }
  EXPECT_EQ(orb_->GetOrbData()->GetType(), kKiller) << "the orb item keeps its orb";
  // user_ is declared after target_ and is therefore destroyed first. Clearing the holder keeps
  // the target from referring to a dead actor, whichever case ran last.
  target_.ClearHolder();
}

TEST_F(OrbUseTest, WithoutATargetNothingHappens) {
  // A null target ends the call before the first message, whereas a null user below only leaves an
  // empty name in it.
  orb_->ApplyToItem(&user_, nullptr);
  EXPECT_TRUE(lines().empty());
  // Without a user the first line names nobody.
  orb_->ApplyToItem(nullptr, &target_);
  ASSERT_EQ(lines().size(), 2u);
  EXPECT_EQ(lines()[0].rfind("0:|", 0), 0u) << lines()[0];
}

class OrbOnSampleEquipmentTest : public orrin::test::EquipTest {};

TEST_F(OrbOnSampleEquipmentTest, WornEquipmentTakesTheOrbsItsCategoryMayCarry) {
  load();
  NamedActor wearer;
  auto staff = weapon(typeOf(eItemCategory::Weapon, "WoodenStick"));
  wear(wearer, *staff);
  // A sure-hit orb goes on weapons, a warding one on shields.
  auto sureHit = MakeOrbItem(static_cast<int>(eOrbType::Hit));
  auto warding = MakeOrbItem(kResist);
  // Drops whatever was recorded while the staff was being put on, so the checks below see only
  // what the two orbs caused.
  recalcs_.clear();

  // A refused orb leaves the staff without it and triggers no recalculation, though the staff is
  // worn.
  warding->ApplyToItem(&wearer, staff.get());
  EXPECT_EQ(staff->FindOrb(kResist), nullptr);
  EXPECT_TRUE(recalcs_.empty());
  sureHit->ApplyToItem(&wearer, staff.get());
  ASSERT_NE(staff->FindOrb(static_cast<int>(eOrbType::Hit)), nullptr);
  EXPECT_TRUE(staff->FindOrb(static_cast<int>(eOrbType::Hit))->Equals(*sureHit->GetOrbData()));
  EXPECT_FALSE(recalcs_.empty());
  EXPECT_EQ(recalcs_.back(), &wearer);

  // The sample texts, each filled in.
  const auto& lines = MessageLog::getInstance().GetLines();
  // Two lines for each of the two orbs. The check is fatal because the lines are indexed below.
  ASSERT_EQ(lines.size(), 4u);
  const std::string staffName = staff->GetLogName();
  // The wearer's name in the player's colour.
  const std::string mira = wearer.GetLogName();
  EXPECT_EQ(mira, "<color = 134, 184, 245>Mira</color>");
  EXPECT_EQ(lines[0].text, mira + " set the " + warding->GetLogName() + " to the " + staffName + ".");
  EXPECT_EQ(lines[1].text, "The " + staffName + " would not take the " + warding->GetLogName() + ".");
  EXPECT_EQ(lines[2].text, mira + " set the " + sureHit->GetLogName() + " to the " + staffName + ".");
  EXPECT_EQ(lines[3].text, "The " + staffName + " took in the " + sureHit->GetLogName() + ".");
}

}  // namespace
