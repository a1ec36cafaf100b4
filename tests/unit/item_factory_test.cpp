// The item factory's table, the (Other, 0) fallback, and the designated cards.
#include <gtest/gtest.h>

#include <set>

#include "game/item/itemfactory.h"
#include "game/item/itemrecord.h"
#include "game/item/otherimpl.h"
#include "game/state/gamerandom.h"
#include "support/item_fixture.h"

namespace {

// Adds nothing to ItemTest but a suite name. CopyCardTest extends it and runs this SetUp before it
// puts its own hooks into ItemServices.
class ItemFactoryTest : public orrin::test::ItemTest {};

// Many rows sit on both sides of a category's last type: (2, 54) has a class and (2, 55) has none,
// and (5, 69) and (5, 70) do the same. The last row passes 65539, whose low 16 bits are 3, and
// still expects a class, so a range check on the full int would break it.
TEST_F(ItemFactoryTest, TheTableNamesEachIdentitysClass) {
  struct Case {
    int category, type;
    const char* name;  // null: nothing is made
  };
  for (const Case& c : {
           Case{0, 196, "CEquipImpl"},    Case{2, 54, "CEquipImpl"},       Case{2, 55, nullptr},
           Case{3, 0, "CFoodImpl"},       Case{3, 16, "SpecialOhagi"},     Case{3, 30, "Eclair"},
           Case{3, 63, "Siroonoire"},     Case{3, 64, nullptr},            Case{4, 19, "Sake"},
           Case{4, 68, "AlienKiller"},    Case{4, 75, "Sake"},             Case{4, 83, "HotWater"},
           Case{4, 84, nullptr},          Case{5, 43, "ForbiddenGamesCard"}, Case{5, 69, "Designated_Marvosse_02"},
           Case{5, 70, nullptr},          Case{6, 19, "CLostItemTag"},     Case{7, 5, "CSukimaImpl"},
           Case{7, 12, "CSukimaImpl"},    Case{7, 13, "OharaiSukima"},     Case{7, 23, "StorageSukima"},
           Case{8, 136, "COrbImpl"},      Case{9, 0, "COtherImpl"},        Case{9, 4, "COtherImpl"},
           Case{9, 2, "EndowedMoney"},    Case{9, 93, "QUIBFuel"},         Case{9, 95, "COtherImpl"},
           Case{9, 96, nullptr},          Case{10, 162, "CMaterialImpl"},  Case{11, 12, "CFallingTrap"},
           Case{11, 30, "CFallingTrap"},  Case{11, 28, "CTrainingTrap"},   Case{11, 31, nullptr},
           Case{12, 1, "CPowerImpl"},     Case{12, 3, "CQuibPointImpl"},   Case{12, 4, nullptr},
           Case{13, 0, nullptr},          Case{14, 5, "CStairImpl"},       Case{15, 0, nullptr},
           Case{-1, 0, nullptr},          Case{4, -1, nullptr},            Case{4, 65536 + 3, "Antidote"},
       }) {
    const char* name = ItemClassName(c.category, c.type);
    if (c.name) {
      ASSERT_NE(name, nullptr) << c.category << "/" << c.type;
      EXPECT_STREQ(name, c.name) << c.category << "/" << c.type;
    } else {
      // The message is built only when the check fails, and name is then not null, so a null
      // pointer is never streamed.
      EXPECT_EQ(name, nullptr) << c.category << "/" << c.type << " gave " << name;
    }
  }
}

TEST_F(ItemFactoryTest, PlainGoodsAreMadeAndEveryOtherIdentityFallsBackToThem) {
  for (int type : {0, 4, 6, 13, 61, 64, 91, 95}) {
    auto item = CreateItemImpl(9, type);
    ASSERT_NE(dynamic_cast<COtherImpl*>(item.get()), nullptr) << type;
    EXPECT_EQ(item->category_, -1) << "made uninitialised";
  }
  // A newspaper, a trap type past 0..30, and an identity outside the table
  // all become a plain (Other, 0) item through the initialising path.
  for (auto [category, type] : {std::pair{13, 0}, std::pair{11, 31}, std::pair{20, 1}}) {
    // The same pair goes to both functions: the bare factory answers null, and only the
    // initialising one turns that null into the fallback item.
    EXPECT_EQ(CreateItemImpl(category, type), nullptr);
    auto item = CreateInitializedItem(category, type);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetCategory(), eItemCategory::Other);
    EXPECT_EQ(item->type_, 0);
  }
  // The counterpart to the fallback: a type the table knows keeps its own number instead of
  // becoming 0.
  auto goods = CreateInitializedItem(9, 77);
  EXPECT_EQ(goods->type_, 77);
}

TEST_F(ItemFactoryTest, TheDesignatedCardTablePairsEachCharacterWithTwoCards) {
  const auto& table = DesignatedCardTable();
  // Sets swallow repeats. With 19 characters at two cards each, 38 distinct cards means that no
  // card is shared between rows or listed twice in one.
  std::set<int> actors, cards;
  for (const DesignatedCards& row : table) {
    actors.insert(row.actorType);
    cards.insert(row.first);
    cards.insert(row.second);
  }
  EXPECT_EQ(actors.size(), 19u);
  EXPECT_EQ(cards.size(), 38u);
  EXPECT_EQ(cards.count(35), 0u);
  EXPECT_EQ(cards.count(65), 0u);
  EXPECT_EQ(table[3].actorType, 36);
  EXPECT_EQ(table[3].first, 32) << "this character lists its second card first";
}

TEST_F(ItemFactoryTest, PlayerPlaceholdersResolveToThePlayersCards) {
  int32_t player = 81;
  // The lambda reads the local by reference, so assigning to player below changes the answer of
  // the next call without setting the hook again.
  ItemServices::getInstance().playerActorType = [&player] { return player; };
  // For actor 81 the placeholder 22 becomes the row's first card and 23 its second, while 24 is no
  // placeholder and comes back unchanged.
  EXPECT_EQ(ResolvePlayerDesignatedCard(22), 27);
  EXPECT_EQ(ResolvePlayerDesignatedCard(23), 28);
  EXPECT_EQ(ResolvePlayerDesignatedCard(24), 24);
  player = 36;
  EXPECT_EQ(ResolvePlayerDesignatedCard(22), 32);
  player = 7;  // no row
  EXPECT_EQ(ResolvePlayerDesignatedCard(23), 23);
  // The hook refers to a local of this test, so it must be gone before the test returns. Without a
  // hook the placeholder is returned as it is.
  ItemServices::getInstance().playerActorType = nullptr;
  EXPECT_EQ(ResolvePlayerDesignatedCard(22), 22);
}

// A floor item manager stand-in: the list creates and deletes.
class CopyCardTest : public ItemFactoryTest {
 protected:
  void SetUp() override {
    ItemFactoryTest::SetUp();
    ItemServices& services = ItemServices::getInstance();
    services.isItemObtained = [this](int32_t category, int32_t type) {
      return category == 5 && obtained_.count(type) != 0;
    };
    // Failure is reported as null, either on demand or when Init refuses the pair. On success
    // list_ owns the item and the caller gets a plain pointer to it.
    services.createItem = [this](int32_t category, int32_t type) -> IItemImpl* {
      if (failCreation_) return nullptr;
      auto item = std::make_unique<IItemImpl>();
      if (!item->Init(category, type)) return nullptr;
      return list_.Append(std::move(item));
    };
    services.deleteItem = [this](IItemImpl* item) { list_.Delete(item); };
  }

  IItemImpl* card(int type) {
    auto item = std::make_unique<IItemImpl>();
    EXPECT_TRUE(item->Init(5, type));
    return list_.Append(std::move(item));
  }

  // The result for a fresh copy card on a generator seeded with `seed`.
  int resolve(int type, uint32_t seed) {
    // Seeding on each call makes the result depend on type and seed alone, not on earlier calls.
    GameRandom::Instance().setSeed(seed);
    IItemImpl* original = card(type);
    CItem mapItem(original);
    // The holder link must be set before resolving, because the replacement is expected to take
    // over the place of the card in mapItem.
    original->SetMapHolder(&mapItem);
    IItemImpl* result = ResolveCopyDesignatedCard(original);
    EXPECT_EQ(mapItem.GetImpl(), result) << "the result lies where the card lay";
    EXPECT_EQ(result->location_, eItemLocation::Floor);
    // The type is read before Delete, which ends the life of the result. Deleting it also leaves
    // list_ empty for the next call.
    const int resolved = result->type_;
    list_.Delete(result);
    return resolved;
  }

  ItemList list_;
  std::set<int> obtained_;
  bool failCreation_ = false;
};

TEST_F(CopyCardTest, ACopyCardBecomesAnObtainedCardOfAnotherCharacterHalfTheTime) {
  // 27 and 29 can replace card 59, and 28 can replace card 60, so each copy card draws only from
  // its own side of the pairs.
  obtained_ = {27, 29, 60, 28, 59};  // 59 and 60 are the copy cards' own: never candidates
  std::map<int, int> firsts, seconds;
  for (uint32_t seed = 1; seed <= 200; ++seed) {
    ++firsts[resolve(59, seed)];
    ++seconds[resolve(60, seed)];
  }
  EXPECT_EQ(firsts.size(), 3u);  // 59 kept, 27, 29
  // Half of 200 seeds would be 100; the bounds of 60 and 140 leave room for chance.
  EXPECT_GT(firsts[59], 60);
  EXPECT_LT(firsts[59], 140);
  EXPECT_GT(firsts[27], 0);
  EXPECT_GT(firsts[29], 0);
  EXPECT_EQ(seconds.size(), 2u);  // 60 kept, 28
  EXPECT_GT(seconds[28], 0);
  EXPECT_EQ(list_.Size(), 0u) << "each replaced card was deleted";

  // Equal seeds, equal results.
  for (uint32_t seed : {3u, 17u, 99u}) EXPECT_EQ(resolve(59, seed), resolve(59, seed));
}

TEST_F(CopyCardTest, OtherItemsNoCandidatesAndFailedCreationsStayAsTheyAre) {
  GameRandom::Instance().setSeed(5);
  IItemImpl* plain = card(58);
  EXPECT_EQ(ResolveCopyDesignatedCard(plain), plain);
  EXPECT_EQ(ResolveCopyDesignatedCard(nullptr), nullptr);

  for (uint32_t seed = 1; seed <= 20; ++seed) EXPECT_EQ(resolve(59, seed), 59) << "nothing obtained";
  obtained_ = {27};
  // Card 27 is now a candidate, so seeds that choose to replace reach createItem and get null. The
  // original must then stay in its holder, which resolve checks.
  failCreation_ = true;
  for (uint32_t seed = 1; seed <= 20; ++seed) EXPECT_EQ(resolve(59, seed), 59) << "creation failed";
}

}  // namespace
