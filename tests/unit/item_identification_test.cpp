// Identification by type: the run's made-up names, the reset, forget,
// recollect and naming rules, their saved form, and item log names.
#include <gtest/gtest.h>

#include <set>

#include "game/item/itemfactory.h"
#include "game/item/unidentifiedinfo.h"
#include "game/state/gamerandom.h"
#include "game/files/textkeytables.h"
#include "support/build_paths.h"
#include "support/files.h"
#include "support/item_fixture.h"
#include "textkeys.h"

namespace {

namespace F = ItemStateFlags;
constexpr int kAmulet = 2, kDrug = 4, kCard = 5, kTag = 6, kSukima = 7;

class IdentificationTest : public orrin::test::ItemTest {
 protected:
  void SetUp() override {
    ItemTest::SetUp();
    GameRandom::Instance().setSeed(1234);
  }

  // Every table's fake-name numbers in table order.
  static std::vector<uint16_t> names(const UnidentifiedInfo& info) {
    std::vector<uint16_t> out;
    for (int category : {kAmulet, kDrug, kCard, kTag, kSukima}) {
      for (int type = 0; type < GetItemTypeCount(category); ++type) out.push_back(info.GetEntry(category, type)->fakeName);
    }
    return out;
  }

  static BinaryReader saved(const UnidentifiedInfo& info) {
    BinaryWriter writer;
    info.Save(writer);
    return BinaryReader(writer.Data(), 0);
  }

  UnidentifiedInfo info_;
};

TEST_F(IdentificationTest, ShuffleTakes307DrawsInTableOrderAndEqualSeedsGiveEqualNames) {
  info_.Shuffle();
  const uint32_t next = GameRandom::Instance().nextUInt32();
  GameRandom::Instance().setSeed(1234);
  for (int i = 0; i < 307; ++i) GameRandom::Instance().nextUInt32();
  EXPECT_EQ(GameRandom::Instance().nextUInt32(), next);

  // The first table is the amulets', shuffled from the front with the first draws.
  GameRandom::Instance().setSeed(1234);
  std::vector<uint16_t> pool(74);
  for (uint16_t i = 0; i < 74; ++i) pool[i] = i;
  for (uint32_t j = 0; j + 1 < 74; ++j) {
    const uint32_t r = GameRandom::Instance().nextUInt32() % (74 - j);
    if (r != 0) std::swap(pool[j], pool[j + r]);
  }
  for (int type = 0; type < 55; ++type) EXPECT_EQ(info_.GetEntry(kAmulet, type)->fakeName, pool[type]) << type;

  UnidentifiedInfo same, other;
  GameRandom::Instance().setSeed(1234);
  same.Shuffle();
  GameRandom::Instance().setSeed(4321);
  other.Shuffle();
  EXPECT_EQ(names(same), names(info_));
  EXPECT_NE(names(other), names(info_));
  for (int category : {kAmulet, kDrug, kCard, kTag, kSukima}) {
    std::set<uint16_t> distinct;
    for (int type = 0; type < GetItemTypeCount(category); ++type) distinct.insert(info_.GetEntry(category, type)->fakeName);
    EXPECT_EQ(static_cast<int>(distinct.size()), GetItemTypeCount(category)) << "category " << category;
  }
}

TEST_F(IdentificationTest, WithoutTablesEverythingIsKnownAndLookupsAnswerNothing) {
  EXPECT_FALSE(info_.IsUnidentified(kDrug, 3));
  EXPECT_EQ(info_.GetItemFlags(kDrug, 3), 0);
  EXPECT_EQ(info_.GetFakeName(kDrug, 3), nullptr);
  EXPECT_FALSE(info_.IdentifyType(kDrug, 3));
  EXPECT_FALSE(info_.IdentifyCategory(kDrug));
  info_.ResetAll();
  for (auto [category, type] : {std::pair{0, 0}, std::pair{kDrug, -1}, std::pair{kDrug, 84}, std::pair{15, 0},
                                std::pair{-3, 0}}) {
    EXPECT_EQ(info_.GetEntry(category, type), nullptr) << category << "/" << type;
    EXPECT_FALSE(info_.IsUnidentified(category, type));
  }
  EXPECT_FALSE(info_.IdentifyCategory(kAmulet - 1));
}

TEST_F(IdentificationTest, ResetLeavesOnlyTheReturnCardKnown) {
  info_.ResetAll();
  for (int type = 0; type < 70; ++type) EXPECT_EQ(info_.IsUnidentified(kCard, type), type != 24) << type;
  EXPECT_EQ(info_.GetItemFlags(kCard, 3), F::Unidentified);
  info_.IdentifyType(kCard, 3);
  info_.SetCustomName(kDrug, 1, "bitter");
  const auto before = names(info_);
  info_.ResetAll();
  EXPECT_TRUE(info_.IsUnidentified(kCard, 3));
  EXPECT_EQ(info_.GetCustomName(kDrug, 1), nullptr);
  EXPECT_EQ(names(info_), before) << "the fake names stay";
}

TEST_F(IdentificationTest, ForgettingWithoutTablesMakesEveryTypeKnownButForgotten) {
  useTexts({{"const_g_pszUnidentifiedTagNames_0", "t0"}});
  info_.ForgetAll();
  EXPECT_TRUE(info_.IsUnidentified(kTag, 5));
  EXPECT_EQ(info_.GetItemFlags(kTag, 5), F::Forgotten);
  EXPECT_NE(info_.GetFakeName(kTag, 5), nullptr);
  EXPECT_FALSE(info_.IsUnidentified(kCard, 24));
  EXPECT_EQ(info_.GetFakeName(kCard, 24), nullptr);
}

TEST_F(IdentificationTest, ForgetHidesCustomNamesAndRecollectShowsThemForUnknownTypes) {
  useTexts({{"const_g_pszUnidentifiedDrugNames_" + std::to_string(0), "murky"}});
  info_.ResetAll();
  info_.GetEntry(kDrug, 1)->fakeName = 0;
  info_.GetEntry(kDrug, 2)->fakeName = 0;
  info_.SetCustomName(kDrug, 1, "bitter");
  info_.SetCustomName(kDrug, 2, "sweet");
  EXPECT_STREQ(info_.GetFakeName(kDrug, 1), "bitter");
  info_.GetEntry(kDrug, 3)->fakeName = 101;  // past the pool: folded, never read outside it
  EXPECT_STREQ(info_.GetFakeName(kDrug, 3), "murky");
  info_.IdentifyType(kDrug, 2);
  EXPECT_EQ(info_.GetFakeName(kDrug, 2), nullptr);
  info_.SetCustomName(kDrug, 2, "late");  // known and remembered: ignored
  EXPECT_EQ(info_.GetEntry(kDrug, 2)->customName, "");
  info_.GetEntry(kDrug, 2)->customName = "kept";  // as a save could hold it

  info_.ForgetAll();
  EXPECT_STREQ(info_.GetFakeName(kDrug, 1), "murky");
  EXPECT_EQ(info_.GetCustomName(kDrug, 1), nullptr);
  EXPECT_STREQ(info_.GetFakeName(kDrug, 2), "murky") << "forgotten, so unknown again";
  info_.SetCustomName(kDrug, 2, "renamed");
  EXPECT_STREQ(info_.GetCustomName(kDrug, 2), "renamed") << "naming shows the name again";

  info_.RecollectAll();
  EXPECT_STREQ(info_.GetFakeName(kDrug, 1), "bitter");
  EXPECT_EQ(info_.GetFakeName(kDrug, 2), nullptr);
  EXPECT_EQ(info_.GetEntry(kDrug, 2)->customName, "") << "known types drop their names";
}

TEST_F(IdentificationTest, UnidentifyingOneTypeWithoutTablesKnowsAllOthers) {
  info_.UnidentifyType(kSukima, 9);
  EXPECT_TRUE(info_.IsUnidentified(kSukima, 9));
  EXPECT_FALSE(info_.IsUnidentified(kSukima, 8));
  EXPECT_FALSE(info_.IsUnidentified(kAmulet, 0));
  EXPECT_TRUE(info_.IdentifyCategory(kSukima));
  EXPECT_FALSE(info_.IsUnidentified(kSukima, 9));
}

TEST_F(IdentificationTest, SaveAndLoadRoundTripAndRepairDamagedEntries) {
  BinaryReader none = saved(info_);
  EXPECT_TRUE(none.Exhausted()) << "no tables write nothing";
  info_.ResetAll();
  info_.SetCustomName(kTag, 4, "loud");
  info_.IdentifyType(kAmulet, 7);
  UnidentifiedInfo back;
  BinaryReader reader = saved(info_);
  back.Load(reader);
  EXPECT_EQ(names(back), names(info_));
  EXPECT_STREQ(back.GetCustomName(kTag, 4), "loud");
  EXPECT_FALSE(back.IsUnidentified(kAmulet, 7));
  EXPECT_TRUE(back.IsUnidentified(kAmulet, 8));

  BinaryReader empty;
  back.Load(empty);
  EXPECT_FALSE(back.HasTables());

  // One drug table with two entries: a fake name past the pool and stray
  // state bits, and one cut after its name; a table of a category without
  // identification; the rest of the drugs keep their shuffled names.
  auto entry = [](uint16_t name, uint16_t state, const std::string& custom) {
    BinaryWriter w;
    w.WriteU16(name);
    w.WriteU16(state);
    w.WriteString(custom);
    return w.Take();
  };
  BinaryWriter drugTable, foodTable, all;
  drugTable.WriteU8(kDrug);
  drugTable.WriteBlobArray({entry(120, 0xFF, "x"), {5, 0}});
  foodTable.WriteU8(3);
  foodTable.WriteBlobArray({entry(1, 1, "")});
  all.WriteBlobArray({foodTable.Data(), drugTable.Data()});
  GameRandom::Instance().setSeed(99);
  UnidentifiedInfo shuffled;
  shuffled.Shuffle();
  GameRandom::Instance().setSeed(99);
  BinaryReader damaged(all.Data(), 0);
  back.Load(damaged);
  ASSERT_TRUE(back.HasTables());
  EXPECT_EQ(back.GetEntry(kDrug, 0)->fakeName, 19) << "120 folds into the pool of 101";
  EXPECT_EQ(back.GetEntry(kDrug, 0)->state, 0x7);
  EXPECT_EQ(back.GetEntry(kDrug, 1)->fakeName, 5);
  EXPECT_EQ(back.GetEntry(kDrug, 1)->state, 0);
  EXPECT_EQ(back.GetEntry(kDrug, 2)->fakeName, shuffled.GetEntry(kDrug, 2)->fakeName);
  EXPECT_EQ(back.GetEntry(kAmulet, 0)->fakeName, shuffled.GetEntry(kAmulet, 0)->fakeName);
}

class LogNameTest : public IdentificationTest {
 protected:
  void SetUp() override {
    IdentificationTest::SetUp();
    useTexts({{"const_g_pszUnidentifiedDrugNames_0", "Murky Vial"}});
    ItemServices::getInstance().unidentified = &info_;
  }
  std::unique_ptr<IItemImpl> item(eItemCategory category, int type, uint16_t flags = 0) {
    auto made = makeItem(category, type);
    made->flags_ = flags;
    return made;
  }
};

class NamedDrug : public IItemImpl {
 public:
  const char* GetNameText() const override { return "Tonic"; }
};

TEST_F(LogNameTest, IconsFollowStateThenCategory) {
  struct Case {
    eItemCategory category;
    int type;
    uint16_t flags;
    const char* prefix;
  };
  for (const Case& c : {
           Case{eItemCategory::Food, 0, 0, "<icon = 11>"},        Case{eItemCategory::Food, 0, F::Frozen | F::Cursed, "<icon = 54>"},
           Case{eItemCategory::Food, 0, F::Cursed, "<icon = 53>"}, Case{eItemCategory::Weapon, 0, F::Cursed | F::Unidentified, "<icon = 0>"},
           Case{eItemCategory::Amulet, 0, 0, "<icon = 2>"},       Case{eItemCategory::Drug, 0, 0, "<icon = 4>"},
           Case{eItemCategory::Orb, 0, 0, "<icon = 8>"},          Case{eItemCategory::Other, 1, 0, "<icon = 10>"},
           Case{eItemCategory::Other, 3, 0, "<icon = 56>"},       Case{eItemCategory::Other, 9, 0, "<icon = 52>"},
           Case{eItemCategory::Other, 93, 0, "<icon = 17>"},      Case{eItemCategory::Other, 90, 0, "<icon = 57>"},
           Case{eItemCategory::Other, 50, 0, "<icon = 9>"},       Case{eItemCategory::Material, 0, 0, "<icon = 13>"},
           Case{eItemCategory::Trap, 25, 0, "<icon = 9>"},        Case{eItemCategory::Trap, 3, 0, "<icon = 24>"},
           Case{eItemCategory::Power, 0, 0, "<icon = 15>"},       Case{eItemCategory::Power, 1, 0, "<icon = 16>"},
           Case{eItemCategory::Power, 2, 0, "<icon = 19>"},       Case{eItemCategory::Power, 3, 0, "<icon = 18>"},
           Case{eItemCategory::Sukima, 0, 0, "<icon = 7>"},
       }) {
    const std::string name = item(c.category, c.type, c.flags)->GetLogName();
    EXPECT_EQ(name.rfind(c.prefix, 0), 0u) << static_cast<int>(c.category) << "/" << c.type << ": " << name;
  }
  EXPECT_EQ(item(eItemCategory::Stair, 0)->GetLogName(), "");
  EXPECT_EQ(item(eItemCategory::Newspaper, 0)->GetLogName(), "");
}

TEST_F(LogNameTest, DrugsTakeTheirAlternativeIconOnlyWhenKnown) {
  ItemServices::getInstance().drugIconFlag = [](int32_t type) { return type == 6; };
  EXPECT_EQ(item(eItemCategory::Drug, 6)->GetLogName(), "<icon = 12>");
  EXPECT_EQ(item(eItemCategory::Drug, 7)->GetLogName(), "<icon = 4>");
  info_.ResetAll();
  EXPECT_EQ(item(eItemCategory::Drug, 6)->GetLogName(), "<icon = 4><color = 255, 239, 148></color>");
}

TEST_F(LogNameTest, ColoursWrapTheDisplayName) {
  NamedDrug drug;
  ASSERT_TRUE(drug.Init(kDrug, 3));
  EXPECT_EQ(drug.GetLogName(), "<icon = 4>Tonic");
  drug.flags_ = F::Frozen;
  EXPECT_EQ(drug.GetLogName(), "<icon = 54><color =  63, 164, 247>Tonic</color>");
  drug.flags_ = F::Cursed;
  EXPECT_EQ(drug.GetLogName(), "<icon = 53><color = 245, 142, 141>Tonic</color>");
  info_.ResetAll();
  EXPECT_EQ(drug.GetLogName(), "<icon = 53><color = 255, 239, 148>Tonic</color>");
  EXPECT_EQ(&drug.GetLogName(), &drug.logName_);
}

TEST_F(LogNameTest, IdentifyKnowsTheTypeUnlessTheItemIsStored) {
  info_.ResetAll();
  auto stored = item(eItemCategory::Drug, 5, F::Unidentified);
  stored->SetHolder(eItemLocation::Storage, nullptr);
  stored->Identify();
  EXPECT_EQ(stored->flags_, 0);
  EXPECT_TRUE(stored->IsUnidentified()) << "the type stays unknown on the floor";
  auto carried = item(eItemCategory::Drug, 5);
  carried->Identify();
  EXPECT_FALSE(stored->IsUnidentified());

  auto unknown = item(eItemCategory::Drug, 8);
  ASSERT_TRUE(unknown->CanRename());
  unknown->Rename("fizzy");
  EXPECT_STREQ(info_.GetFakeName(kDrug, 8), "fizzy");
  unknown->Rename(nullptr);
  EXPECT_STREQ(info_.GetFakeName(kDrug, 8), "fizzy");
}

}  // namespace

namespace {

// The sample text pool holds every made-up name the tables name, each family
// without repeats, the unidentified reading and caption and the command labels.
TEST(ItemSampleTexts, EveryFakeNameKeyHasItsOwnText) {
  std::vector<TextPoolLib::TextEntry> entries;
  std::string error;
  ASSERT_TRUE(parseTextKeys(orrin::test::readText(std::string(ORRIN_SOURCE_DIR) + "/content/text/keys.tsv"), entries,
                            error))
      << error;
  std::map<uint32_t, std::string> texts;
  for (const auto& entry : entries) {
    if (!entry.texts.empty()) texts[HashFnv1String(entry.key.c_str())] = entry.texts[0];
  }
  namespace T = Orrin::Tables;
  const auto family = [&](const auto& keys, size_t count) {
    EXPECT_EQ(keys.size(), count);
    std::set<std::string> seen;
    for (uint32_t key : keys) {
      ASSERT_EQ(texts.count(key), 1u);
      EXPECT_FALSE(texts[key].empty());
      EXPECT_TRUE(seen.insert(texts[key]).second) << texts[key];
    }
  };
  family(T::g_pszUnidentifiedAmuletNames, 74);
  family(T::g_pszUnidentifiedDrugNames, 101);
  family(T::g_pszUnidentifiedSpellCardNames, 75);
  family(T::g_pszUnidentifiedTagNames, 25);
  family(T::g_pszUnidentifiedSukimaNames, 37);
  family(T::ItemTypes_g_pszItemCommandText, 21);
  for (const char* key : {"const_g_pszUnidentifiedItemYomi_0", "const_g_pszUnidentifiedItemCaption_0",
                          "const_g_pszItemBreakMessage_1"}) {
    EXPECT_EQ(texts.count(HashFnv1String(key)), 1u) << key;
  }
}

}  // namespace
