// Gap bags: slots and the free-slot suffix, capacity changes, prices and shop
// state, equality, renaming, the record and its loading faults, and the
// places an item in a bag moves through (swaps, mimics, copies, deletion,
// the floor purge, the inventory's deep questions, the player's dictionary).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/actor/actor.h"
#include "game/dictionaries/itemtable.h"
#include "game/item/equipimpl.h"
#include "game/item/inventory.h"
#include "game/item/item.h"
#include "game/item/itemrecord.h"
#include "game/item/itemservices.h"
#include "game/item/tagimpl.h"
#include "game/resource/texturecontainer.h"
#include "game/state/gamedata.h"
#include "game/state/playrecord.h"
#include "support/log_capture.h"
#include "support/sukima_fixture.h"

namespace {

namespace F = ItemStateFlags;
using orrin::test::SukimaTest;
using orrin::test::ItemMark;

// Builds bags and goods through the shared fixture's item manager and checks each placement from
// both ends: the bag's slots, and the holder_ and location_ of the item in them. The fixture
// classes add nothing to SukimaTest and just group the tests. Inventories and floor items made
// inside a test borrow their items from the manager, so they release them before they go out of
// scope. An item that a step may delete is looked up afterwards through an ItemMark taken while it
// was alive, not through its pointer.
class SukimaSlotsTest : public SukimaTest {};

TEST_F(SukimaSlotsTest, TheNameShowsFreeSlotsAndAFullBagRefusesMore) {
  CSukimaImpl* satchel = bag(3);
  // The suffix is free slots over capacity, not contents over capacity: with two items in three
  // slots it reads (1/3).
  EXPECT_EQ(satchel->GetName(), "Satchel(3/3)");
  IItemImpl* first = goods();
  IItemImpl* second = goods();
  IItemImpl* third = goods();
  IItemImpl* fourth = goods();
  ASSERT_TRUE(satchel->Insert(first));
  ASSERT_TRUE(satchel->Insert(second));
  EXPECT_EQ(satchel->GetName(), "Satchel(1/3)");
  EXPECT_EQ(first->location_, eItemLocation::Container);
  EXPECT_EQ(first->holder_, satchel);
  ASSERT_TRUE(satchel->Insert(third));

  CSukimaImpl* other = bag(2);
  // The fourth item gets a holder first, so the refusal below can show that Insert checks for room
  // before it takes an item away from its old bag.
  ASSERT_TRUE(other->Insert(fourth));
  EXPECT_FALSE(satchel->Insert(fourth)) << "full";
  EXPECT_EQ(fourth->holder_, other) << "a refused item stays where it was";
  EXPECT_FALSE(satchel->Insert(nullptr));
  EXPECT_EQ(satchel->GetName(), "Satchel(0/3)");

  // Taking out and index lookups.
  EXPECT_EQ(satchel->IndexOf(second), 1);
  // With three items the valid indices are 0 to 2. Both neighbours, 3 and -1, give null, and
  // RemoveAt treats 3 the same way.
  EXPECT_EQ(satchel->GetAt(3), nullptr);
  EXPECT_EQ(satchel->GetAt(-1), nullptr);
  EXPECT_EQ(satchel->RemoveAt(3), nullptr);
  // Removal closes the gap: the third item moves from index 2 to index 1, so an index kept across
  // a removal then names another item.
  EXPECT_EQ(satchel->RemoveAt(1), second);
  EXPECT_EQ(second->location_, eItemLocation::None);
  EXPECT_EQ(satchel->GetAt(1), third) << "later contents move forward";
  EXPECT_EQ(satchel->GetName(), "Satchel(1/3)");
  EXPECT_TRUE(listed(second)) << "taken out, not deleted";

  // Moving an item from one bag to another tells the first.
  ASSERT_TRUE(satchel->Insert(fourth));
  EXPECT_EQ(other->GetCount(), 0);
  EXPECT_EQ(other->GetName(), "Satchel(2/2)");
}

// A bag inside itself would make every walk through nested bags endless. The second refusal is the
// harder one: the inner bag is not the item being inserted, but it already lies inside it, so
// Insert has to look along the chain of holders and not just compare the two bags.
TEST_F(SukimaSlotsTest, ABagNeverHoldsItselfAtAnyDepth) {
  CSukimaImpl* outer = bag(2);
  CSukimaImpl* inner = bag(2);
  ASSERT_TRUE(outer->Insert(inner));
  orrin::test::LogCapture log;
  EXPECT_FALSE(outer->Insert(outer));
  EXPECT_FALSE(inner->Insert(outer));
  EXPECT_EQ(outer->location_, eItemLocation::None);
  EXPECT_EQ(inner->holder_, outer);
  EXPECT_EQ(log.count("refused to take in itself"), 2);
}

TEST_F(SukimaSlotsTest, CapacityStaysWithinTheContentsAndNine) {
  struct Case {
    int held;
    int asked;
    int capacity;
  };
  // The asked value is held between the number of contents and nine: 12 becomes 9, 1 with three
  // items held becomes 3, 5 is in range and stays, and -4 on an empty bag becomes 0.
  for (const Case c : {Case{0, 12, 9}, Case{3, 1, 3}, Case{2, 5, 5}, Case{0, -4, 0}}) {
    CSukimaImpl* satchel = bag(9);
    for (int i = 0; i < c.held; ++i) ASSERT_TRUE(satchel->Insert(goods()));
    satchel->SetCapacity(c.asked);
    EXPECT_EQ(satchel->GetCapacity(), c.capacity) << c.held << " held, " << c.asked << " asked";
  }
  CSukimaImpl* satchel = bag(8);
  // From 8 there is one step left to the limit of nine, so the first call succeeds and the second
  // returns false without a change.
  EXPECT_TRUE(satchel->ExpandCapacity());
  EXPECT_FALSE(satchel->ExpandCapacity());
  EXPECT_EQ(satchel->GetCapacity(), 9);

  CSukimaImpl* tight = bag(2);
  ASSERT_TRUE(tight->Insert(goods()));
  // Using up a slot lowers the capacity, here from 2 to 1. The one item then fills the bag, and a
  // second call would push the capacity below the contents, so it is refused.
  EXPECT_TRUE(tight->ConsumeSlot());
  EXPECT_FALSE(tight->ConsumeSlot()) << "no free slot left";
  EXPECT_EQ(tight->GetCapacity(), 1);
  EXPECT_EQ(tight->GetName(), "Satchel(0/1)");
}

TEST_F(SukimaSlotsTest, SearchesSeeContentsAndNestedBagsWhereAsked) {
  CSukimaImpl* outer = bag(4);
  CSukimaImpl* inner = bag(3);
  IItemImpl* food = make(eItemCategory::Food, 2);
  IItemImpl* token = goods();
  ASSERT_TRUE(outer->Insert(token));
  ASSERT_TRUE(outer->Insert(inner));
  ASSERT_TRUE(inner->Insert(food));
  ASSERT_TRUE(inner->Insert(goods()));

  const int food3 = static_cast<int>(eItemCategory::Food);
  const int other = static_cast<int>(eItemCategory::Other);
  // Category -1 matches any content, and the type 0 given with it does not narrow the search: the
  // token and the inner bag make two.
  EXPECT_EQ(outer->CountItemsOfType(-1, 0), 2);
  // Type -1 means any type of the given category. The goods in the inner bag are left out, so the
  // token is the one match.
  EXPECT_EQ(outer->CountItemsOfType(other, -1), 1);
  EXPECT_EQ(outer->CountItemsOfType(food3, 2), 0) << "nested bags are not counted";
  EXPECT_FALSE(outer->ContainsItemOfType(food3, 2, false));
  EXPECT_TRUE(outer->ContainsItemOfType(food3, 2, true));
  EXPECT_TRUE(outer->ContainsItemOfType(food3, -1, true));
  EXPECT_FALSE(outer->ContainsItemOfType(food3, 3, true));
  EXPECT_TRUE(inner->ContainsItemOfType(-1, 0, false));

  std::vector<IItemImpl*> found;
  // Unlike CountItemsOfType, collecting goes down into nested bags, in slot order: the token from
  // the outer bag, then the goods behind the food in the inner one.
  outer->CollectItemsOfType(found, other, kGoods);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0], token);
  EXPECT_EQ(found[1], inner->GetAt(1));
}

class SukimaPriceTest : public SukimaTest {};

TEST_F(SukimaPriceTest, OwnPricesFollowCapacityCurseAndBlessing) {
  struct Case {
    uint16_t flags;
    int capacity;
    uint32_t buy;
    uint32_t sell;
  };
  // A price is a base plus a share for each slot: buying costs 300 + 4 * 50 = 500, selling brings
  // 150 + 4 * 20 = 230. A curse halves both, to 250 and 115, and a blessing adds 1000 to both.
  // With no slots the bare base is left.
  for (const Case c : {Case{0, 4, 500, 230}, Case{F::Cursed, 4, 250, 115}, Case{F::Blessed, 4, 1500, 1230},
                       Case{0, 0, 300, 150}}) {
    CSukimaImpl* satchel = bag(c.capacity);
    satchel->flags_ = c.flags;
    EXPECT_EQ(satchel->GetOwnBuyPrice(), c.buy) << c.flags;
    EXPECT_EQ(satchel->GetOwnSellPrice(), c.sell) << c.flags;
  }
  CSukimaImpl* satchel = bag(2);
  EXPECT_EQ(satchel->GetSlotBuyPrice(), 50u);
  EXPECT_EQ(satchel->GetSlotSellPrice(), 20u);
  // Two slots would add 100 at the usual 50 each, yet the result is zero, so slots bring nothing
  // when the description has no prices.
  CSukimaImpl* undescribed = bag(2, 3);
  EXPECT_EQ(undescribed->GetOwnBuyPrice(), 0u) << "a description without prices";
}

TEST_F(SukimaPriceTest, AnUnpaidBagWithAPaidItemOwesItselfAndSellsTheItem) {
  CSukimaImpl* satchel = bag(3);
  IItemImpl* paid = goods();
  IItemImpl* unpaid = goods();
  ASSERT_TRUE(satchel->Insert(paid));
  satchel->flags_ |= F::ShopItem;
  EXPECT_TRUE(satchel->IsShopItem());
  // The buy price covers what is still owed, here the bag alone at 300 + 3 * 50 = 450. The sell
  // price covers what is already paid for, here the one item at 41.
  EXPECT_EQ(satchel->GetBuyPrice(), 450);
  EXPECT_EQ(satchel->GetSellPrice(), 41);
  EXPECT_TRUE(satchel->CanBeShopItem()) << "the paid item may still become merchandise";

  // A paid bag holding unpaid goods owes the goods and sells itself.
  satchel->ClearShopFlag();
  ASSERT_TRUE(satchel->Insert(unpaid));
  unpaid->flags_ |= F::ShopItem;
  // The bag's own flag was cleared just above, so this answer comes from the unpaid item inside.
  // Code that needs the bag's own state has to look at its flags_ instead.
  EXPECT_TRUE(satchel->IsShopItem());
  // The 301 owed is the unpaid item alone. The sale adds the paid bag, 150 + 3 * 20 = 210, and the
  // paid item at 41.
  EXPECT_EQ(satchel->GetBuyPrice(), 301);
  EXPECT_EQ(satchel->GetSellPrice(), 210 + 41);
  EXPECT_TRUE(satchel->CanBeShopItem());

  // The shop flag reaches every content both ways.
  EXPECT_TRUE(satchel->SetShopFlag());
  EXPECT_TRUE(paid->IsShopItem());
  EXPECT_FALSE(satchel->CanBeShopItem());
  satchel->ClearShopFlag();
  EXPECT_FALSE(satchel->IsShopItem());
  EXPECT_FALSE(unpaid->IsShopItem());

  // Totals value everything, nested bags with their contents.
  CSukimaImpl* inner = bag(1);
  ASSERT_TRUE(satchel->Insert(inner));
  ASSERT_TRUE(inner->Insert(goods()));
  // Payment plays no part here. In order: the bag at 450, its two goods at 301 each, the inner bag
  // at 300 + 50 = 350 and the goods inside that at 301, together 1703. The sell total below adds
  // up the same way to 503.
  EXPECT_EQ(satchel->GetBuyPriceTotal(), 450u + 301u + 301u + 350u + 301u);
  EXPECT_EQ(satchel->GetSellPriceTotal(), 210u + 41u + 41u + 170u + 41u);
}

class SukimaIdentityTest : public SukimaTest {};

TEST_F(SukimaIdentityTest, OnlyEmptyUnnamedBagsOfOneCapacityAreTheSame) {
  CSukimaImpl* a = bag(3);
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas below cannot capture anything; the spare item is
    // passed in for the one case that uses it.
    void (*change)(CSukimaImpl&, IItemImpl*);
    bool same;
  };
  const Case cases[] = {
      {"alike", [](CSukimaImpl&, IItemImpl*) {}, true},
      {"a name of its own", [](CSukimaImpl& b, IItemImpl*) { b.Rename("Lunch"); }, false},
      {"one item inside", [](CSukimaImpl& b, IItemImpl* item) { ASSERT_TRUE(b.Insert(item)); }, false},
      {"another capacity", [](CSukimaImpl& b, IItemImpl*) { b.SetCapacity(4); }, false},
      {"cursed", [](CSukimaImpl& b, IItemImpl*) { b.flags_ |= F::Cursed; }, false},
  };
  for (const Case& c : cases) {
    CSukimaImpl* b = bag(3);
    c.change(*b, goods());
    // Asked in both directions, because the name, contents or flag that differs sits on one side
    // only and either bag may be the one asked.
    EXPECT_EQ(a->IsSameItem(*b), c.same) << c.what;
    EXPECT_EQ(b->IsSameItem(*a), c.same) << c.what;
  }
  EXPECT_FALSE(a->IsSameItem(*goods()));
}

TEST_F(SukimaIdentityTest, RenamingNamesTheTypeWhileUnknownAndOneBagOnceKnown) {
  // The mask has one bit for each category; setting the one for bags leaves their types unknown
  // until IdentifyType is called.
  manager->SetupRunIdentification(1u << kSukima);
  CSukimaImpl* a = bag(3);
  CSukimaImpl* b = bag(2);
  ASSERT_TRUE(a->IsUnidentified());
  // While the type is unknown the name belongs to the type and not to the bag. That is why the
  // second bag shows it too and the renamed bag still has no custom name.
  a->Rename("Snack sack");
  EXPECT_EQ(a->GetName(), "Snack sack(3/3)");
  EXPECT_EQ(b->GetName(), "Snack sack(2/2)") << "the whole type";
  EXPECT_EQ(a->GetCustomName(), nullptr);
  a->Rename(nullptr);
  EXPECT_EQ(a->GetName(), "Snack sack(3/3)") << "no name changes nothing while unknown";

  ASSERT_TRUE(manager->IdentifyType(kSukima, kNormal));
  // Once the type is known, the name given to it earlier is no longer shown, and Rename stores the
  // new one on this bag. The other bag goes back to the type's real name.
  a->Rename("Lunch");
  EXPECT_EQ(a->GetName(), "Lunch(3/3)");
  EXPECT_STREQ(a->GetCustomName(), "Lunch");
  EXPECT_EQ(b->GetName(), "Satchel(2/2)") << "only that bag";
  EXPECT_EQ(a->GetCaption(), "Holds things.");
  // For a known type null takes the bag's own name away again, where the same call on an unknown
  // type changed nothing.
  a->Rename(nullptr);
  EXPECT_EQ(a->GetName(), "Satchel(3/3)");
  EXPECT_EQ(a->GetCustomName(), nullptr);
}

TEST_F(SukimaIdentityTest, ACopyTakesCapacityAndNameButNotTheContents) {
  CSukimaImpl* source = bag(4);
  source->Rename("Lunch");
  ASSERT_TRUE(source->Insert(goods()));
  CSukimaImpl* copy = bag(1);
  IItemImpl* old = goods();
  ASSERT_TRUE(copy->Insert(old));
  const ItemMark oldMark(old);
  // The target goes from one slot to four and ends empty: its old item is deleted, and the
  // source's item is not duplicated. Copying contents is left to the manager's CreateCopy.
  ASSERT_TRUE(copy->CopyFrom(*source));
  EXPECT_EQ(copy->GetCapacity(), 4);
  EXPECT_EQ(copy->GetCount(), 0);
  EXPECT_FALSE(listed(oldMark)) << "the copy's own contents are deleted";
  EXPECT_EQ(copy->GetName(), "Lunch(4/4)");
  EXPECT_FALSE(copy->CopyFrom(*goods()));
}

class SukimaRecordTest : public SukimaTest {};

// Builds by hand the bytes that a bag's Save is expected to write: one byte of capacity, four
// bytes of count, four bytes for each id, then the name. The count therefore starts at index 1 and
// the ids at index 5, which the damaged records below rely on.
std::vector<uint8_t> BagState(uint8_t capacity, const std::vector<int32_t>& ids, const std::string& name) {
  BinaryWriter writer;
  writer.WriteU8(capacity);
  writer.WriteU32(static_cast<uint32_t>(ids.size()));
  for (int32_t id : ids) writer.WriteI32(id);
  writer.WriteString(name);
  return writer.Take();
}

TEST_F(SukimaRecordTest, TheRecordNamesContentsByListPositionAndDropsMissingOnes) {
  CSukimaImpl* satchel = bag(5);
  std::vector<IItemImpl*> items;
  for (int i = 0; i < 7; ++i) items.push_back(goods());
  ASSERT_TRUE(satchel->Insert(items[3]));  // position 4: the bag is item 0
  ASSERT_TRUE(satchel->Insert(items[6]));  // position 7
  satchel->Rename("Kit");
  saveManager();  // numbers the items
  BinaryWriter state;
  satchel->Save(state);
  EXPECT_EQ(state.Data(), BagState(5, {4, 7}, "Kit"));

  // Deletion takes the item out of the bag by itself, while the other one has to be removed by
  // hand: it must have no holder when the loaded bag claims it. Id 4 still names that item,
  // because the deleted one stood behind it in the list.
  manager->DeleteItem(items[6], false);
  ASSERT_EQ(satchel->RemoveAt(0), items[3]);
  CSukimaImpl* loaded = bag(0);
  BinaryReader reader(state.Take(), 0);
  loaded->Load(reader);
  EXPECT_TRUE(loaded->Validate());
  // Loading is done in two steps. Load reads the ids, Validate can already judge them against the
  // slots, and ResolveReferences then turns them into items and sets their holder. One of five
  // slots is filled in the end, hence (4/5).
  loaded->ResolveReferences();
  ASSERT_EQ(loaded->GetCount(), 1);
  EXPECT_EQ(loaded->GetAt(0), items[3]);
  EXPECT_EQ(items[3]->holder_, loaded);
  EXPECT_EQ(loaded->GetName(), "Kit(4/5)");
}

TEST_F(SukimaRecordTest, DamagedRecordsLoadWhatTheyCanAndRefuseBadSlots) {
  struct Case {
    const char* what;
    std::vector<uint8_t> state;
    bool valid;
    int capacity;
  };
  std::vector<uint8_t> countPastIds = BagState(5, {1, 2}, "");
  // Nine bytes stay: the capacity, the count and the first id.
  countPastIds.resize(1 + 4 + 4);  // the second id and the name cut off
  countPastIds[1] = 200;           // a count far past the ids present
  // A record that breaks off early is accepted with whatever was read, down to an empty one that
  // gives capacity 0. A complete record that breaks the slot rules is refused by Validate. Load
  // does not trim the value as SetCapacity does, so the refused bag still reports a capacity of
  // 10.
  const Case cases[] = {
      {"empty", {}, true, 0},
      {"capacity only", {4}, true, 4},
      {"count past the ids present", countPastIds, true, 5},
      {"capacity above nine", BagState(10, {}, ""), false, 10},
      {"more contents than slots", BagState(1, {1, 2}, ""), false, 1},
  };
  for (const Case& c : cases) {
    CSukimaImpl* satchel = bag(0);
    BinaryReader reader(c.state, 0);
    satchel->Load(reader);
    EXPECT_EQ(satchel->Validate(), c.valid) << c.what;
    EXPECT_EQ(satchel->GetCapacity(), c.capacity) << c.what;
  }
}

// A manager section from hand-made records, in order: bags (capacity, content
// ids, and a stored count that may run past the ids present), goods and
// freezing tags (uses); no set-aside entries, no identification tables.
enum class Planned { Bag, Goods, Tag };
// One planned item. Its position in the plan is the id by which the bags in the same plan name it.
struct RecordPlan {
  Planned kind;
  uint8_t value = 0;  // a bag's capacity, a tag's uses
  std::vector<int32_t> ids = {};
  uint32_t count = 0;  // a bag's stored count when past its ids
};

// Writes a whole manager section without going through real bags, so it can hold states that
// Insert would refuse, such as loops or one item in two bags. Each record is category, type, the
// base fields and then a blob with the state of its kind.
std::vector<uint8_t> SukimaSection(const std::vector<RecordPlan>& plan) {
  std::vector<std::vector<uint8_t>> records;
  for (const RecordPlan& p : plan) {
    BinaryWriter record;
    BinaryWriter state;
    switch (p.kind) {
      case Planned::Bag:
        record.WriteU8(static_cast<uint8_t>(eItemCategory::Sukima));
        record.WriteI16(12);
        state.WriteU8(p.value);
        // The larger number wins, so a plan without a count writes the true number of ids, while
        // one id with a count of 200 writes 200. No name follows the ids, which loads like any
        // record that ends early.
        state.WriteU32(std::max(p.count, static_cast<uint32_t>(p.ids.size())));
        for (int32_t id : p.ids) state.WriteI32(id);
        break;
      case Planned::Goods:
        record.WriteU8(static_cast<uint8_t>(eItemCategory::Other));
        record.WriteI16(13);
        break;
      case Planned::Tag:
        record.WriteU8(static_cast<uint8_t>(eItemCategory::Tag));
        record.WriteI16(static_cast<int16_t>(eTagType::FreezeTag));
        state.WriteU8(p.value);
        break;
    }
    // A default item supplies the base fields, so their layout comes from WriteItemBase and is not
    // repeated here.
    IItemImpl blank;
    WriteItemBase(blank, record);
    record.WriteBlob(state.Data());
    records.push_back(record.Take());
  }
  BinaryWriter writer;
  writer.WriteBlobArray(records);
  writer.WriteBlobArray({});
  writer.WriteBlob({});
  return writer.Take();
}

TEST_F(SukimaRecordTest, LoadingDropsContentsPlacedElsewhereAndLoopsWithALine) {
  using P = Planned;
  struct Case {
    const char* what;
    std::vector<RecordPlan> plan;
    // What each bag should hold after loading; records of other kinds have no entry here.
    std::vector<int> counts;  // per bag record, in order
    const char* line;
    int lines;
    bool bagLine;  // the line is the bag's own, naming its id
  };
  // Bags claim their contents in list order and the first claim wins. In the loop of three, bag 0
  // takes bag 1 and bag 1 takes bag 2; bag 2 is then refused bag 0, which gives 1, 1, 0 and a
  // single line. Ids outside the list, such as 7 and -1 in a list of two, are dropped without a
  // line, and the valid id after them is still taken.
  const Case cases[] = {
      {"two bags naming one item",
       {{P::Bag, 3, {2}}, {P::Bag, 3, {2}}, {P::Goods}},
       {1, 0},
       "is already placed",
       1,
       true},
      {"one bag naming an item twice", {{P::Bag, 3, {1, 1}}, {P::Goods}}, {1}, "is already placed", 1, true},
      {"a bag naming itself", {{P::Bag, 3, {0}}}, {0}, "would hold the bag itself", 1, true},
      {"two bags in each other", {{P::Bag, 3, {1}}, {P::Bag, 3, {0}}}, {1, 0}, "would hold the bag itself", 1, true},
      {"a loop three deep",
       {{P::Bag, 3, {1}}, {P::Bag, 3, {2}}, {P::Bag, 3, {0}}},
       {1, 1, 0},
       "would hold the bag itself",
       1,
       true},
      {"ids past the list", {{P::Bag, 3, {7, -1, 1}}, {P::Goods}}, {1}, "Gap bag", 0, true},
      // The record's blob ends after the one id: the count is cut to it.
      {"a count past the ids present", {{P::Bag, 3, {1}, 200}, {P::Goods}, {P::Goods}}, {1}, "Gap bag", 0, true},
      // The eleven-use tag loads as plain goods and stays in the bag.
      {"tags of ten and eleven uses in a bag",
       {{P::Bag, 3, {1, 2}}, {P::Tag, 10}, {P::Tag, 11}},
       {2},
       "has 11 uses (at most 10)",
       1,
       false},
  };
  for (const Case& c : cases) {
    orrin::test::LogCapture log;
    loadManager(SukimaSection(c.plan));
    const ItemList& items = manager->GetItems();
    // Ids are list positions, so a record that was dropped here would shift every later item and
    // make the bags name the wrong ones.
    ASSERT_EQ(items.Size(), c.plan.size()) << c.what << ": nothing else of the section is lost";
    size_t bagIndex = 0;
    for (size_t i = 0; i < items.Size(); ++i) {
      if (c.plan[i].kind == P::Tag) {
        // Ten uses are within the limit and stay a tag. With eleven the item loses its category
        // but keeps its place in the list, so ids behind it still fit.
        EXPECT_EQ(items.At(i)->IsCategory(eItemCategory::Tag), c.plan[i].value <= CTagImpl::kMaxUses) << c.what;
      }
      const CSukimaImpl* loaded = AsSukima(items.At(i));
      if (!loaded) continue;
      ASSERT_LT(bagIndex, c.counts.size()) << c.what;
      EXPECT_EQ(loaded->GetCount(), c.counts[bagIndex++]) << c.what << ", bag " << i;
      for (int k = 0; k < loaded->GetCount(); ++k) EXPECT_EQ(loaded->GetAt(k)->holder_, loaded) << c.what;
    }
    // For the cases with zero lines this checks that loading stays silent.
    EXPECT_EQ(log.count(c.line), c.lines) << c.what;
    if (c.bagLine) {
      EXPECT_EQ(log.count("Gap bag id "), c.lines) << c.what << ": the line names the bag's id";
    }
    // Every deep question ends.
    CInventory carried(nullptr);
    // Contents already have a holder, so just the outermost items go into the inventory, and the
    // search below reaches the rest through them.
    for (size_t i = 0; i < items.Size(); ++i) {
      if (items.At(i)->location_ == eItemLocation::None) carried.Append(items.At(i));
    }
    // No plan contains food, so the search cannot stop early: it has to walk every bag to its end,
    // and a loop that survived loading would keep it from returning.
    EXPECT_FALSE(carried.HasItem(static_cast<int>(eItemCategory::Food), 0, true, -1)) << c.what;
    carried.ReleaseAll();
  }
}

TEST_F(SukimaRecordTest, ABagWithATagFrozenFoodAndANestedBagRoundTripsThroughEveryHolder) {
  CTextureContainer textures;  // not running: nothing loads
  CInventory carried(nullptr);
  CSukimaImpl* held = bag(4);
  CTagImpl* charm = AsTag(make(eItemCategory::Tag, static_cast<int>(eTagType::FreezeTag)));
  ASSERT_NE(charm, nullptr);
  charm->AddUses(3);
  IItemImpl* food = make(eItemCategory::Food, 2);
  food->flags_ |= F::Frozen;
  CSukimaImpl* nested = bag(2);
  IItemImpl* token = goods();
  ASSERT_TRUE(nested->Insert(token));
  ASSERT_TRUE(held->Insert(charm));
  ASSERT_TRUE(held->Insert(food));
  ASSERT_TRUE(held->Insert(nested));
  held->Rename("Pantry");
  ASSERT_NE(carried.Append(held), nullptr);

  auto lying = std::make_unique<CItem>(nullptr, &textures);
  CSukimaImpl* floorBag = bag(3);
  IItemImpl* first = goods();
  IItemImpl* second = make(eItemCategory::Food, 0);
  ASSERT_TRUE(floorBag->Insert(first));
  ASSERT_TRUE(floorBag->Insert(second));
  lying->SetImpl(floorBag);

  // The manager is saved first because that numbers the items, and the inventory and floor item
  // write those numbers. Loading below reads the three parts in this same order from one reader.
  const auto saveAll = [&] {
    std::vector<uint8_t> bytes = saveManager();
    BinaryWriter places;
    carried.Save(places);
    lying->Save(places);
    bytes.insert(bytes.end(), places.Data().begin(), places.Data().end());
    return bytes;
  };
  const std::vector<uint8_t> saved = saveAll();
  const size_t listed = manager->GetItems().Size();

  // Both holders let go before the manager replaces its items, so neither keeps a pointer to an
  // old one. ExchangeImpl hands the floor bag back, and its link to the floor item is then cleared
  // separately.
  carried.ReleaseAll();
  lying->ExchangeImpl(nullptr)->ClearHolder();
  BinaryReader reader(saved, 0);
  manager->Load(reader);
  // Both of these look items up by id, so the manager's list must be loaded by now.
  carried.Load(reader);
  lying->Load(reader, manager->GetItems());
  ASSERT_EQ(manager->GetItems().Size(), listed);

  ASSERT_EQ(carried.Size(), 1);
  const CSukimaImpl* pantry = AsSukima(carried.GetAt(0));
  ASSERT_NE(pantry, nullptr);
  // Three of the four slots are taken, the nested bag counting as one whatever it holds.
  EXPECT_EQ(pantry->GetName(), "Pantry(1/4)");
  ASSERT_EQ(pantry->GetCount(), 3);
  const CTagImpl* loadedCharm = AsTag(pantry->GetAt(0));
  ASSERT_NE(loadedCharm, nullptr);
  EXPECT_EQ(loadedCharm->type_, static_cast<int>(eTagType::FreezeTag));
  EXPECT_EQ(loadedCharm->GetUses(), 3);
  EXPECT_EQ(loadedCharm->holder_, pantry);
  EXPECT_TRUE(pantry->GetAt(1)->IsCategory(eItemCategory::Food));
  EXPECT_TRUE(pantry->GetAt(1)->HasFlags(F::Frozen));
  const CSukimaImpl* inner = AsSukima(pantry->GetAt(2));
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(inner->holder_, pantry);
  ASSERT_EQ(inner->GetCount(), 1);
  EXPECT_EQ(inner->GetAt(0)->type_, kGoods);
  EXPECT_TRUE(carried.HasItem(static_cast<int>(eItemCategory::Other), kGoods, true, -1));

  const CSukimaImpl* onFloor = AsSukima(lying->GetImpl());
  ASSERT_NE(onFloor, nullptr);
  ASSERT_EQ(onFloor->GetCount(), 2);
  EXPECT_TRUE(onFloor->GetAt(0)->IsCategory(eItemCategory::Other));
  EXPECT_TRUE(onFloor->GetAt(1)->IsCategory(eItemCategory::Food));

  // Equal bytes mean that loading kept the list order, since the second save numbers the items
  // afresh and the ids still come out the same.
  EXPECT_EQ(saveAll(), saved) << "a second save writes the same bytes";
  carried.ReleaseAll();
  lying->ExchangeImpl(nullptr);
}

// A bag's content named again by an inventory or a floor item loaded after
// the section stays in the bag; the other record is loaded without it.
TEST_F(SukimaRecordTest, AnInventoryOrFloorItemNamingABagsContentLeavesItInTheBag) {
  using P = Planned;
  CTextureContainer textures;  // not running: nothing loads
  // Item 0 is a bag that claims item 1 while the section loads; item 2 stays loose.
  loadManager(SukimaSection({{P::Bag, 3, {1}}, {P::Goods}, {P::Goods}}));
  const ItemList& items = manager->GetItems();
  ASSERT_EQ(items.Size(), 3u);
  const CSukimaImpl* satchel = AsSukima(items.At(0));
  ASSERT_NE(satchel, nullptr);

  orrin::test::LogCapture log;
  BinaryWriter records;
  records.WriteI32(3);  // the inventory: ids 0, 1 and 2
  for (int32_t id : {0, 1, 2}) records.WriteI32(id);
  records.WriteI32(1);  // a floor item: id 1
  // One reader serves both loads: the floor item's id is read from where the inventory stopped.
  BinaryReader reader(records.Data(), 0);
  CInventory carried(nullptr);
  carried.Load(reader);
  auto lying = std::make_unique<CItem>(nullptr, &textures);
  lying->Load(reader, items);

  // The claimed item is left out without a gap, so items 0 and 2 end up side by side. The floor
  // item named nothing else and stays empty.
  EXPECT_EQ(carried.Items(), (std::vector<IItemImpl*>{items.At(0), items.At(2)}));
  EXPECT_EQ(lying->GetImpl(), nullptr);
  ASSERT_EQ(satchel->GetCount(), 1);
  EXPECT_EQ(satchel->GetAt(0), items.At(1));
  EXPECT_EQ(items.At(1)->holder_, satchel);
  EXPECT_EQ(log.count("item id 1 is already placed"), 1);
  EXPECT_EQ(log.count("names item 1, which is already placed elsewhere"), 1);
  carried.ReleaseAll();
}

class SukimaPlacesTest : public SukimaTest {};

TEST_F(SukimaPlacesTest, SwapsAndMimicsTakeTheOtherItemsSlotInABag) {
  CTextureContainer textures;  // not running: nothing loads
  CSukimaImpl* satchel = bag(3);
  CSukimaImpl* other = bag(2);
  IItemImpl* a = goods();
  IItemImpl* b = goods();
  IItemImpl* c = goods();
  ASSERT_TRUE(satchel->Insert(a));
  ASSERT_TRUE(satchel->Insert(b));
  ASSERT_TRUE(other->Insert(goods()));
  ASSERT_TRUE(other->Insert(c));

  // The first bag goes from a, b to a, c, and the other gets b at index 1 where c was. Each item
  // takes over the slot and also the holder of the one it replaces.
  SwapItems(b, c);  // two bags
  EXPECT_EQ(satchel->GetAt(1), c);
  EXPECT_EQ(c->holder_, satchel);
  EXPECT_EQ(other->GetAt(1), b);
  EXPECT_EQ(b->holder_, other);

  // Both slots lie in one bag here: a, c becomes c, a with the holders unchanged.
  SwapItems(a, c);  // two contents of one bag
  EXPECT_EQ(satchel->GetAt(0), c);
  EXPECT_EQ(satchel->GetAt(1), a);

  auto lying = std::make_unique<CItem>(nullptr, &textures);
  IItemImpl* d = goods();
  lying->SetImpl(d);
  // The location follows the place: c was in slot 0 and now lies on the floor, while d moves from
  // the floor into that slot.
  SwapItems(c, d);  // a bag and the floor
  EXPECT_EQ(satchel->GetAt(0), d);
  EXPECT_EQ(d->location_, eItemLocation::Container);
  EXPECT_EQ(lying->GetImpl(), c);
  EXPECT_EQ(c->location_, eItemLocation::Floor);

  a->SetMimicInfo(2, 1);
  const ItemMark revealed(a);
  // Revealing puts a different item in the slot and deletes the disguised one, so the old pointer
  // must not be used after this call. The bag keeps its count of two, and the new item sits at the
  // same index.
  IItemImpl* mimic = RevealMimic(a);
  ASSERT_NE(mimic, a);
  EXPECT_EQ(satchel->GetAt(1), mimic);
  EXPECT_EQ(mimic->holder_, satchel);
  EXPECT_EQ(satchel->GetCount(), 2);
  EXPECT_FALSE(listed(revealed));
  lying->ExchangeImpl(nullptr);
  // The item outlives the local floor item it was lying in, so its link is cleared by hand once
  // that has let go of it.
  c->ClearHolder();
}

TEST_F(SukimaPlacesTest, CopiesDeletionsAndPlacementRowsReachTheContents) {
  CSukimaImpl* source = bag(3);
  CSukimaImpl* inner = bag(2);
  ASSERT_TRUE(source->Insert(goods()));
  ASSERT_TRUE(source->Insert(inner));
  ASSERT_TRUE(inner->Insert(make(eItemCategory::Food, 2)));
  const size_t before = manager->GetItems().Size();

  // Unlike CopyFrom, this copies the contents at every depth: the source, its goods, the inner bag
  // and the food are four items, and afterwards there are eight.
  CSukimaImpl* copy = AsSukima(manager->CreateCopy(source));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(manager->GetItems().Size(), before * 2);
  ASSERT_EQ(copy->GetCount(), 2);
  EXPECT_NE(copy->GetAt(0), source->GetAt(0));
  const CSukimaImpl* copiedInner = AsSukima(copy->GetAt(1));
  ASSERT_NE(copiedInner, nullptr);
  EXPECT_EQ(copiedInner->holder_, copy);
  ASSERT_EQ(copiedInner->GetCount(), 1);
  EXPECT_TRUE(copiedInner->GetAt(0)->IsCategory(eItemCategory::Food));

  manager->DeleteItem(copy, false);
  EXPECT_EQ(manager->GetItems().Size(), before) << "the copy went with everything it held";
  // The inner bag was in slot 1 of three. Its slot becomes free again, which leaves the goods
  // alone in the source and two slots open.
  manager->DeleteItem(inner, false);
  EXPECT_EQ(source->GetCount(), 1) << "a deleted content leaves its bag";
  EXPECT_EQ(source->GetName(), "Satchel(2/3)");

  ItemTableEntry row;
  row.category = static_cast<uint8_t>(kSukima);
  row.type = kNormal;
  // With the minimum equal to the maximum the draw has a single outcome, so the test does not
  // depend on chance.
  row.minimum = 4;
  row.maximum = 4;
  const CSukimaImpl* drawn = AsSukima(manager->CreateFromItemDesc(row));
  ASSERT_NE(drawn, nullptr);
  EXPECT_EQ(drawn->GetCapacity(), 4) << "the row's draw is the capacity";
}

TEST_F(SukimaPlacesTest, TheFloorPurgeEndsLeftBagsAtEveryDepthAndKeepsCarriedOnes) {
  // Listed deepest first: each is seen before the bags around it.
  IItemImpl* deepest = goods();
  CSukimaImpl* inner = bag(2);
  CSukimaImpl* middle = bag(2);
  CSukimaImpl* outer = bag(2);
  ASSERT_TRUE(inner->Insert(deepest));
  ASSERT_TRUE(middle->Insert(inner));
  ASSERT_TRUE(outer->Insert(middle));

  CInventory carried(nullptr);
  CSukimaImpl* kept = bag(2);
  CSukimaImpl* keptInner = bag(1);
  ASSERT_TRUE(keptInner->Insert(goods()));
  ASSERT_TRUE(kept->Insert(keptInner));
  ASSERT_NE(carried.Append(kept), nullptr);

  // Of seven items three stay: the carried bag, the bag in it and the goods in that. Each content
  // has a holder of its own, so having one is not enough to be kept; what counts is whether the
  // outermost bag is carried.
  manager->PurgeLooseItems(true);
  EXPECT_EQ(manager->GetItems().Size(), 3u);
  EXPECT_TRUE(listed(kept));
  EXPECT_TRUE(listed(keptInner));
  EXPECT_EQ(keptInner->GetCount(), 1);
  EXPECT_EQ(kept->GetAt(0), keptInner);
  carried.ReleaseAll();
}

TEST_F(SukimaPlacesTest, TheInventoryAsksCarriedBagsAtAnyDepth) {
  CInventory carried(nullptr);
  CSukimaImpl* outer = bag(3);
  CSukimaImpl* inner = bag(2);
  IItemImpl* food = make(eItemCategory::Food, 2);
  food->flags_ |= F::Frozen;
  // Both the food and the bag around it are frozen, so thawing has to clear a bag's own flag and
  // still go on into its contents.
  inner->flags_ |= F::Frozen;
  ASSERT_TRUE(inner->Insert(food));
  auto* sword = dynamic_cast<CEquipImpl*>(make(eItemCategory::Weapon, 0));
  ASSERT_NE(sword, nullptr);
  // Set by hand so that the questions about rank below have a known answer.
  sword->rank_ = 0;
  ASSERT_TRUE(inner->Insert(sword));
  ASSERT_TRUE(outer->Insert(inner));
  ASSERT_NE(carried.Append(outer), nullptr);
  for (int i = 0; i < 3; ++i) ASSERT_NE(carried.Append(goods()), nullptr);

  const int foodCategory = static_cast<int>(eItemCategory::Food);
  // The third argument decides whether bags are searched, and the last is the rank, with -1 for
  // any. The food lies two bags deep, so without the search into bags it is not found.
  EXPECT_FALSE(carried.HasItem(foodCategory, 2, false, -1));
  EXPECT_TRUE(carried.HasItem(foodCategory, 2, true, -1));
  EXPECT_TRUE(carried.HasItem(foodCategory, -1, true, -1));
  EXPECT_FALSE(carried.HasItem(foodCategory, 3, true, -1));
  EXPECT_TRUE(carried.HasItem(kSukima, kNormal, false, -1));
  // A rank asked for holds inside bags too.
  const int weaponCategory = static_cast<int>(eItemCategory::Weapon);
  EXPECT_TRUE(carried.HasItem(weaponCategory, 0, true, 0));
  EXPECT_FALSE(carried.HasItem(weaponCategory, 0, true, 2));
  EXPECT_FALSE(carried.HasItem(weaponCategory, 0, false, 0));

  // The result says whether anything was thawed, so the second call returns false.
  EXPECT_TRUE(carried.ThawAll());
  EXPECT_FALSE(food->HasFlags(F::Frozen));
  EXPECT_FALSE(inner->HasFlags(F::Frozen));
  EXPECT_FALSE(carried.ThawAll()) << "nothing left frozen";
  carried.ReleaseAll();
}

TEST_F(SukimaPlacesTest, CountingAndDeletingByKindReachIntoCarriedBags) {
  CActor owner;
  CInventory& carried = *owner.inventory_;
  const int food = static_cast<int>(eItemCategory::Food);
  CSukimaImpl* satchel = bag(4);
  CSukimaImpl* inner = bag(2);
  IItemImpl* loose = make(eItemCategory::Food, 2);
  IItemImpl* bagged = make(eItemCategory::Food, 2);
  IItemImpl* deeper = make(eItemCategory::Food, 2);
  ASSERT_TRUE(satchel->Insert(bagged));
  ASSERT_TRUE(inner->Insert(deeper));
  ASSERT_TRUE(satchel->Insert(inner));
  ASSERT_TRUE(satchel->Insert(make(eItemCategory::Food, 3)));
  ASSERT_NE(carried.Append(satchel), nullptr);
  ASSERT_NE(carried.Append(loose), nullptr);

  struct Count {
    int category;
    int type;
    int shallow;
    int deep;
  };
  // The inventory holds a bag and a loose food of type 2; the bag holds another, an inner bag and
  // a food of type 3; the inner bag holds a third food of type 2. CountItemsDeep goes one level
  // down, so it finds two of the three foods of type 2, and for everything it counts 2 + 3 = 5
  // without the innermost food.
  for (const Count c : {Count{food, 2, 1, 2}, Count{food, -1, 1, 3}, Count{kSukima, kNormal, 1, 2},
                        Count{-1, -1, 2, 5}}) {
    EXPECT_EQ(carried.CountItems(c.category, c.type), c.shallow) << c.category << "/" << c.type;
    EXPECT_EQ(carried.CountItemsDeep(c.category, c.type), c.deep) << "one level down, " << c.category << "/" << c.type;
  }

  // The bag's matches come right after it, nested ones too: two of three go.
  const ItemMark baggedMark(bagged);
  const ItemMark deeperMark(deeper);
  const ItemMark satchelMark(satchel);
  // Deletion reaches deeper than the count above. The innermost food is taken as the second match,
  // so the limit of two is used up before the loose food behind the bag is reached.
  EXPECT_EQ(carried.DeleteItems(food, 2, 2), 2);
  EXPECT_FALSE(listed(baggedMark));
  EXPECT_FALSE(listed(deeperMark));
  EXPECT_TRUE(listed(loose));
  EXPECT_EQ(inner->GetCount(), 0);
  EXPECT_EQ(carried.Size(), 2);
  // A matched bag and its matched bag inside go without a second deletion.
  EXPECT_EQ(carried.DeleteItems(kSukima, kNormal, 9), 2);
  EXPECT_FALSE(listed(satchelMark));
  EXPECT_EQ(carried.Items(), (std::vector<IItemImpl*>{loose}));
  carried.ReleaseAll();
}

TEST_F(SukimaPlacesTest, UnpaidGoodsInsideACarriedBagGoAndThePaidBagStays) {
  CActor owner;
  CInventory& carried = *owner.inventory_;
  CSukimaImpl* paidBag = bag(3);
  CSukimaImpl* unpaidBag = bag(2);
  unpaidBag->flags_ |= F::ShopItem;
  IItemImpl* unpaidA = goods();
  IItemImpl* paid = goods();
  IItemImpl* unpaidB = goods();
  for (IItemImpl* item : {unpaidA, unpaidB}) item->flags_ |= F::ShopItem;
  // Two unpaid goods side by side: the scan stays put after taking one out.
  for (IItemImpl* item : {unpaidA, unpaidB, paid}) ASSERT_TRUE(paidBag->Insert(item));
  ASSERT_NE(carried.Append(paidBag), nullptr);
  ASSERT_NE(carried.Append(unpaidBag), nullptr);
  ASSERT_TRUE(paidBag->IsShopItem()) << "unpaid while it holds unpaid goods";

  const ItemMark unpaid[] = {ItemMark(unpaidA), ItemMark(unpaidB), ItemMark(unpaidBag)};
  // Deletion has to go by each item's own flag. IsShopItem is true for the paid bag as well, so
  // going by that would delete the bag together with the paid item in it.
  carried.DeleteShopItems();
  for (const ItemMark& item : unpaid) EXPECT_FALSE(listed(item));
  EXPECT_TRUE(listed(paid));
  EXPECT_EQ(paidBag->Contents(), (std::vector<IItemImpl*>{paid}));
  EXPECT_EQ(carried.Items(), (std::vector<IItemImpl*>{paidBag}));
  carried.ReleaseAll();
}

// The player's dictionary: a bag the player takes registers everything in it
// at any depth, and an item put into a carried bag registers; another
// actor's bag registers nothing.
TEST_F(SukimaPlacesTest, WhatGoesIntoTheBagsThePlayerCarriesCountsAsObtained) {
  PlayRecord play;
  // The generator returns 1 each time, which keeps chance out of the test.
  GameData game(play, [] { return 1u; });
  // The services object is shared and outlives this test, while the game data is a local, so the
  // pointer is set back to null at the end.
  ItemServices::getInstance().gameData = &game;
  const auto obtained = [&game](eItemCategory category, int type) {
    return game.TestItemFlag(static_cast<int>(category), type);
  };
  CActor player;
  // The category is set by hand because registration depends on who carries the bag: the same
  // steps with the enemy's bag must leave the dictionary unchanged.
  player.category_ = eActorCategory::Player;
  CActor enemy;
  enemy.category_ = eActorCategory::Enemy;

  CSukimaImpl* enemyBag = bag(2);
  ASSERT_NE(enemy.inventory_->Append(enemyBag), nullptr);
  // The enemy already carries the bag at this point, so this covers an insertion into a carried
  // bag as well as the taking of the bag itself.
  ASSERT_TRUE(enemyBag->Insert(make(eItemCategory::Food, 3)));
  EXPECT_FALSE(obtained(eItemCategory::Food, 3));
  EXPECT_FALSE(obtained(eItemCategory::Sukima, kNormal));

  CSukimaImpl* outer = bag(3);
  CSukimaImpl* inner = bag(2);
  ASSERT_TRUE(inner->Insert(goods(14)));
  ASSERT_TRUE(outer->Insert(make(eItemCategory::Food, 2)));
  ASSERT_TRUE(outer->Insert(inner));
  EXPECT_FALSE(obtained(eItemCategory::Other, 14)) << "a loose bag's contents are no one's";
  // Taking the outer bag is the moment of registration: the bag, the food in it and the goods in
  // the inner bag are all entered by this one call.
  ASSERT_NE(player.inventory_->Append(outer), nullptr);
  EXPECT_TRUE(obtained(eItemCategory::Sukima, kNormal));
  EXPECT_TRUE(obtained(eItemCategory::Food, 2));
  EXPECT_TRUE(obtained(eItemCategory::Other, 14)) << "two bags deep";

  // The inner bag's direct holder is another bag and not the player, so the insertion has to
  // follow the holders outwards to find who carries it.
  ASSERT_TRUE(inner->Insert(goods(kGoods)));
  EXPECT_TRUE(obtained(eItemCategory::Other, kGoods)) << "put into a carried bag";
  EXPECT_FALSE(obtained(eItemCategory::Food, 3));
  player.inventory_->ReleaseAll();
  enemy.inventory_->ReleaseAll();
  ItemServices::getInstance().gameData = nullptr;
}

}  // namespace
