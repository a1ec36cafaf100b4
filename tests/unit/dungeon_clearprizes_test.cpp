// The prizes of a cleared route: which lists a clear collects, how an entry
// gives its items (draws with repetition, all, nothing), the hand-out's lines
// and each kind's value; and the level trophy's count of records above 98.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/dungeon/clearprizes.h"
#include "game/dungeon/messagelog.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/equipimpl.h"
#include "game/item/item.h"
#include "game/item/moneyimpl.h"
#include "game/item/sukimaimpl.h"
#include "game/item/tagimpl.h"
#include "game/sound/soundenums.h"
#include "game/state/gamerandom.h"
#include "game/state/gamevarstore.h"
#include "game/state/playrecord.h"
#include "support/equip_fixture.h"

namespace {

constexpr auto kWeapon = static_cast<int16_t>(eItemCategory::Weapon);
constexpr auto kShield = static_cast<int16_t>(eItemCategory::Shield);
constexpr auto kFood = static_cast<int16_t>(eItemCategory::Food);
constexpr auto kCard = static_cast<int16_t>(eItemCategory::Card);
constexpr auto kTag = static_cast<int16_t>(eItemCategory::Tag);
constexpr auto kSukima = static_cast<int16_t>(eItemCategory::Sukima);
constexpr auto kOther = static_cast<int16_t>(eItemCategory::Other);
// The ways are kept as plain numbers, which lets the tables below also hold 2 and -1, values that
// are neither All nor Draw.
constexpr int32_t kAll = static_cast<int32_t>(ePrizeHowToGet::All);
constexpr int32_t kDraw = static_cast<int32_t>(ePrizeHowToGet::Draw);

bool SamePrize(const PrizeItem& a, const PrizeItem& b) {
  return a.category == b.category && a.type == b.type && a.value == b.value;
}

::testing::AssertionResult SameList(const std::vector<PrizeItem>& got, const std::vector<PrizeItem>& want) {
  // Sizes are compared first, so the loop can index both lists. After that the first differing
  // prize is reported with its three fields.
  if (got.size() != want.size()) {
    return ::testing::AssertionFailure() << got.size() << " prizes instead of " << want.size();
  }
  for (size_t i = 0; i < got.size(); ++i) {
    if (!SamePrize(got[i], want[i])) {
      return ::testing::AssertionFailure() << "prize " << i << " is (" << got[i].category << ", " << got[i].type
                                           << ", " << got[i].value << ")";
    }
  }
  return ::testing::AssertionSuccess();
}

const PrizeItem kA{kCard, 3, 0};
const PrizeItem kB{kFood, 1, 0};
const PrizeItem kC{kWeapon, 1, 2};

TEST(ClearPrizeListTest, TheClearFlagChoosesTheListAndTheOldPendingPrizesGo) {
  // One route serves all the cases; each sets its own clear flag number and a fresh variable
  // store. With -1 there is no flag to look up, so the route gives its first-time prizes even
  // though flag 40 is set.
  RouteDesc route;
  route.firstTimePrizes = {{kAll, 0, {kA, kB}}};
  route.laterPrizes = {{kAll, 0, {kC}}};
  struct Case {
    const char* what;
    int16_t clearFlag;
    bool flagSet;
    std::vector<PrizeItem> expected;
  };
  const Case cases[] = {
      {"first clear", 40, false, {kA, kB}},
      {"cleared before", 40, true, {kC}},
      {"a route without a clear flag", -1, true, {kA, kB}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    route.clearFlag = c.clearFlag;
    GameVarStore vars;
    vars.SetFlag(40, c.flagSet);
    // Three old prizes wait beforehand. The second case expects a single kC, so collecting
    // replaces the list and doesn't add to it.
    std::vector<PrizeItem> pending = {kC, kC, kC};
    CollectClearPrizes(pending, route, vars);
    EXPECT_TRUE(SameList(pending, c.expected));
  }
}

TEST(ClearPrizeListTest, EntriesDrawWithRepetitionGiveAllOrGiveNothing) {
  const std::vector<RoutePrize> entries = {
      {kAll, 7, {kA, kB}},      // the count does not matter
      {kDraw, 3, {kA, kB}},     // three draws over two items: one comes again
      {kDraw, 2, {}},           // nothing to draw from
      {kDraw, 0, {kC}},         // no draw
      {2, 5, {kC}},             // another way: nothing
      {-1, 5, {kC}},
      {kAll, 0, {kC}},
  };
  // Several seeds are tried, so that a match doesn't rest on one lucky series of draws.
  for (const uint32_t seed : {1u, 7u, 12345u}) {
    SCOPED_TRACE(seed);
    // The draws the entry takes from the game's generator, one per prize.
    GameRandom::Instance().setSeed(seed);
    // The expected list is built by taking the same draws by hand: the whole first entry, three
    // picks from 0..1 where 0 means kA, and the last entry's kC.
    std::vector<PrizeItem> expected = {kA, kB};
    for (int i = 0; i < 3; ++i) expected.push_back(RandomFacade::Instance().Range(0, 1) == 0 ? kA : kB);
    expected.push_back(kC);
    // One more draw notes where the generator stands after three picks. If the entries with no
    // items, no count or another way took a draw, the comparison at the end of the loop would
    // almost surely differ.
    const int32_t nextDraw = RandomFacade::Instance().Range(0, 1000000);

    // Seeding again rewinds the generator, so BuildPrizeList meets the same three draws.
    GameRandom::Instance().setSeed(seed);
    std::vector<PrizeItem> pending = {kC};
    BuildPrizeList(pending, entries);
    expected.insert(expected.begin(), kC);  // appended after what was pending
    EXPECT_TRUE(SameList(pending, expected));
    EXPECT_EQ(RandomFacade::Instance().Range(0, 1000000), nextDraw) << "no other draw was taken";
  }
}

// Fixture for the hand-out: items come from the real item manager and lines go to the real message
// log, but the storage is a sink that keeps the items in the order they arrive.
class ClearPrizeHandOutTest : public orrin::test::EquipTest {
 protected:
  void SetUp() override {
    EquipTest::SetUp();
    // load() reports its own fatal failures; this wrapper makes SetUp stop as well, before the
    // item manager is used.
    ASSERT_NO_FATAL_FAILURE(load());
    items_ = CDungeonItemManager::GetInstance();
    out_.items = items_;
    out_.log = &MessageLog::getInstance();
    out_.store = [this](IItemImpl* item) { stored_.push_back(item); };
  }
  void TearDown() override {
    // The item manager goes first, then the base fixture: the reverse of the order in SetUp.
    DestroyDungeonItemManager();
    EquipTest::TearDown();
  }

  static std::vector<std::string> Lines() {
    std::vector<std::string> lines;
    for (const MessageLog::Line& line : MessageLog::getInstance().GetLines()) lines.push_back(line.text);
    return lines;
  }

  CDungeonItemManager* items_ = nullptr;
  PrizeHandOut out_;
  std::vector<IItemImpl*> stored_;
};

TEST_F(ClearPrizeHandOutTest, AFirstClearGivesItsItemsInOrderEachWithItsLine) {
  RouteDesc route;
  route.clearFlag = 40;
  route.firstTimePrizes = {{kAll, 0, {kA, kB}}};
  route.laterPrizes = {{kAll, 0, {kC}}};
  std::vector<PrizeItem> pending;
  // An empty variable store means that flag 40 is not set, so this counts as the first clear.
  CollectClearPrizes(pending, route, GameVarStore{});
  // The result is the number of items handed out, and the pending list is emptied on the way. That
  // is why the second call below returns 0 and writes nothing.
  EXPECT_EQ(GiveClearPrizes(pending, out_), 2);
  EXPECT_TRUE(pending.empty());
  ASSERT_EQ(stored_.size(), 2u);
  EXPECT_TRUE(stored_[0]->IsCategory(eItemCategory::Card));
  EXPECT_TRUE(stored_[1]->IsCategory(eItemCategory::Food));
  EXPECT_EQ(Lines(), (std::vector<std::string>{"The prizes of the cleared route have arrived.",
                                               stored_[0]->GetLogName() + " was sent to the storage.",
                                               stored_[1]->GetLogName() + " was sent to the storage."}));

  MessageLog::getInstance().Clear();
  EXPECT_EQ(GiveClearPrizes(pending, out_), 0) << "nothing waits any more";
  EXPECT_TRUE(Lines().empty()) << "not even the opening line";
  EXPECT_EQ(stored_.size(), 2u);
}

TEST_F(ClearPrizeHandOutTest, TokensOfMeritAreCountedIntoOneClosingLine) {
  // The food prize stands between the two counted ones, to show that the count is gathered over
  // the whole list and written after the other lines.
  std::vector<PrizeItem> pending = {{kOther, kCountedPrizeType, 0}, kB, {kOther, kCountedPrizeType, 0}};
  // The counted prizes are part of the result: 2 + 1 = 3, although just one of them has a line of
  // its own.
  EXPECT_EQ(GiveClearPrizes(pending, out_), 3);
  ASSERT_EQ(stored_.size(), 3u) << "the counted ones are stored too";
  EXPECT_EQ(stored_[0]->type_, kCountedPrizeType);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"The prizes of the cleared route have arrived.",
                                               stored_[1]->GetLogName() + " was sent to the storage.",
                                               "2 tokens of merit were sent to the storage."}));
}

TEST_F(ClearPrizeHandOutTest, EachKindTakesThePrizesValueByItsOwnRule) {
  // The measured property of the item; `relative`: expected is added to a
  // fresh item's property.
  using Measure = std::function<int64_t(IItemImpl&)>;
  // Each measure casts by reference, or through a helper, to the class it expects. A wrong kind of
  // item makes the reference cast throw, so it can't pass unnoticed.
  const Measure level = [](IItemImpl& item) { return int64_t{dynamic_cast<CEquipImpl&>(item).level_}; };
  const Measure uses = [](IItemImpl& item) { return int64_t{AsTag(&item)->GetUses()}; };
  const Measure capacity = [](IItemImpl& item) { return int64_t{AsSukima(&item)->GetCapacity()}; };
  const Measure amount = [](IItemImpl& item) { return int64_t{dynamic_cast<Money&>(item).GetAmount()}; };
  struct Case {
    const char* what;
    PrizeItem prize;
    Measure measure;
    bool relative;
    int64_t expected;
  };
  // Two rules meet in the byte cases. 0x103 is 259, whose low byte is 3, and those 3 uses are
  // added to a fresh tag's. The value 200 fits in a byte, so the limit holds it at the maximum.
  // For the bag, 0x105 gives 5 and replaces the capacity.
  const Case cases[] = {
      {"a weapon five levels up", {kWeapon, 1, 5}, level, true, 5},
      {"a shield two levels up", {kShield, 1, 2}, level, true, 2},
      {"a tag: the low byte as uses", {kTag, 2, 0x103}, uses, true, 3},
      {"a tag holds 10 uses at most", {kTag, 2, 200}, uses, false, CTagImpl::kMaxUses},
      {"a gap bag: the low byte as capacity", {kSukima, 0, 0x105}, capacity, false, 5},
      {"a gap bag holds 9 at most", {kSukima, 0, 12}, capacity, false, CSukimaImpl::kMaxCapacity},
      {"coins: the amount", {kOther, Money::kType, 777}, amount, false, 777},
      {"endowed coins: the amount", {kOther, EndowedMoney::kType, 50}, amount, false, 50},
      {"a negative amount is none", {kOther, Money::kType, -5}, amount, false, 0},
      {"an amount past the maximum is held there", {kOther, Money::kType, 2000000000}, amount, false,
       Money::kMaxAmount},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    stored_.clear();
    std::vector<PrizeItem> pending = {c.prize};
    ASSERT_EQ(GiveClearPrizes(pending, out_), 1);
    ASSERT_EQ(stored_.size(), 1u);
    // A fresh item of the same kind gives the base for the relative cases, so the table doesn't
    // depend on the starting uses or level in the item data.
    IItemImpl* fresh = items_->CreateItem(c.prize.category, c.prize.type);
    ASSERT_NE(fresh, nullptr);
    const int64_t expected = c.relative ? c.measure(*fresh) + c.expected : c.expected;
    EXPECT_EQ(c.measure(*stored_[0]), expected);
  }

  // Any other kind ignores the value.
  stored_.clear();
  // Both prizes carry a value of 9 that has no meaning for their kind; the items are still made
  // and stored.
  std::vector<PrizeItem> pending = {{kFood, 1, 9}, {kOther, 5, 9}};
  EXPECT_EQ(GiveClearPrizes(pending, out_), 2);
  ASSERT_EQ(stored_.size(), 2u);
  EXPECT_TRUE(stored_[0]->IsCategory(eItemCategory::Food));
  EXPECT_EQ(stored_[1]->type_, 5);
}

TEST(StrongestTrophyTest, TenRecordsAbove98UnlockItWhetherPlayerOrPartner) {
  struct Case {
    const char* what;
    // The first two numbers add up to the count that matters: 5 + 4 = 9 is one short, while 6 + 4
    // and 5 + 5 reach 10.
    int players99;   // character play records at 99
    int partners99;  // partner records at 99
    int at98;        // further records of each kind at 98
    bool unlocks;
  };
  const Case cases[] = {
      {"nine characters", 5, 4, 3, false},
      {"the tenth is a player character", 6, 4, 0, true},
      {"the tenth is a partner", 5, 5, 0, true},
      {"all partners", 0, 10, 0, true},
      {"level 98 does not count", 4, 5, 10, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayRecord record;
    // The type rises with each record. FindOrAdd returns the existing record for a type it knows,
    // so a repeated type would not raise the count.
    int32_t type = 20;  // clear of the one aliased partner type
    for (int i = 0; i < c.players99; ++i) record.FindOrAddCharacterPlayRecord(type++).highestLevel = 99;
    for (int i = 0; i < c.partners99; ++i) record.FindOrAddCharacterRecord(type++).maxLevel = 99;
    // Each round adds one record of either kind at 98. The last case thus has 20 of them beside
    // its 9 at 99, and still nothing unlocks.
    for (int i = 0; i < c.at98; ++i) {
      record.FindOrAddCharacterPlayRecord(type++).highestLevel = 98;
      record.FindOrAddCharacterRecord(type++).maxLevel = 98;
    }
    std::vector<int> unlocked;
    // The answer and the call to the sink are checked together: the sink gets the trophy's number
    // exactly once, or not at all.
    EXPECT_EQ(CheckStrongestTrophy(record, [&](int trophy) { unlocked.push_back(trophy); }), c.unlocks);
    EXPECT_EQ(unlocked, c.unlocks ? std::vector<int>{static_cast<int>(eTrophy::TheStrongest)} : std::vector<int>{});
  }

  // A character with both records counts twice.
  PlayRecord record;
  // Five types with two records each give 10, which is enough.
  for (int32_t type = 20; type < 25; ++type) {
    record.FindOrAddCharacterPlayRecord(type).highestLevel = 99;
    record.FindOrAddCharacterRecord(type).maxLevel = 99;
  }
  EXPECT_TRUE(CheckStrongestTrophy(record, [](int) {}));
  // The ten records are still there, so the false comes from the missing sink alone.
  EXPECT_FALSE(CheckStrongestTrophy(record, nullptr)) << "no sink: nothing unlocks";
}

}  // namespace
