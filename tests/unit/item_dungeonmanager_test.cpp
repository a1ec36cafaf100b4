// The run's item manager: creation and its fallbacks, the unidentified mask,
// placement rows, copies with contents, deletion and rescue, set-aside items,
// the floor purge, identification, mimics and the save section.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/dictionaries/itemtable.h"
#include "game/dictionaries/routedesc.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/itemcontainer.h"
#include "game/item/itemfactory.h"
#include "game/item/otherimpl.h"
#include "game/item/powerimpl.h"
#include "game/files/binaryio.h"
#include "game/state/gamerandom.h"
#include "support/item_fixture.h"
#include "support/log_capture.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Types of the items deleted, in the order they went.
std::vector<int>* g_deleted = nullptr;

// An Other-class item that counts what the manager asks of it.
class RecordingItem : public COtherImpl {
 public:
  // The type is read while the object is being destroyed, which works because type_ belongs to a
  // base class that is still alive here. With g_deleted null, as outside the fixture, nothing is
  // recorded.
  ~RecordingItem() override {
    if (g_deleted) g_deleted->push_back(type_);
  }
  // The overrides count calls and do not call the base versions. Any change a test sees in an
  // item's answers after such a call therefore comes from somewhere other than the overridden
  // method.
  void Refresh() override { ++refreshes; }
  void MakeUnidentified() override { ++unidentifications; }
  void Forget() override { ++forgets; }
  void Recollect() override { ++recollects; }
  void ResolveReferences() override { ++resolves; }

  int unidentifications = 0;
  int refreshes = 0;
  int forgets = 0;
  int recollects = 0;
  int resolves = 0;
};

// A gap bag holding items in order, taking at most `capacity`.
class TestContainer : public RecordingItem, public IItemContainer {
 public:
  int GetCount() const override { return static_cast<int>(contents_.size()); }
  // An index out of range gives null instead of undefined behaviour, and RemoveAt relies on this
  // for its own range check.
  IItemImpl* GetAt(int index) const override {
    return index >= 0 && index < GetCount() ? contents_[static_cast<size_t>(index)] : nullptr;
  }
  // Stores the pointer and leaves the item's holder untouched. The caller has to set the holder
  // afterwards, as put() does, or the two sides of the link disagree. A full container refuses the
  // item and stays unchanged.
  bool Insert(IItemImpl* item) override {
    if (GetCount() >= capacity) return false;
    contents_.push_back(item);
    return true;
  }
  IItemImpl* RemoveAt(int index) override {
    IItemImpl* item = GetAt(index);
    if (!item) return nullptr;
    // The slot goes before the holder is cleared, so a ReleaseContent call made while clearing
    // would find nothing left to remove and could not shift another item.
    contents_.erase(contents_.begin() + index);
    item->ClearHolder();
    return item;
  }
  // Compares addresses, so two items of the same category and type are told apart; -1 means the
  // item is not in here.
  int IndexOf(const IItemImpl* item) const override {
    const auto it = std::find(contents_.begin(), contents_.end(), item);
    return it == contents_.end() ? -1 : static_cast<int>(it - contents_.begin());
  }
  // Removes by address and leaves the item's holder alone. An item that is not inside is no error,
  // since std::erase then removes nothing.
  void ReleaseContent(IItemImpl* content) override { std::erase(contents_, content); }

  // Shared by all test containers, because the manager makes the copies itself and a test cannot
  // reach one before it is filled. It is checked at insertion, so a bag already holding two items
  // keeps both when the capacity drops to 1. SetUp puts it back to 8.
  static inline int capacity = 8;

 private:
  std::vector<IItemImpl*> contents_;
};

// Gives null for an item that is not a RecordingItem, such as one made by the game's own classes
// after SetItemMaker(nullptr).
RecordingItem* Rec(IItemImpl* item) { return dynamic_cast<RecordingItem*>(item); }

class DungeonItemManagerTest : public orrin::test::ItemTest {
 protected:
  void SetUp() override {
    ItemTest::SetUp();
    g_deleted = &deleted;
    TestContainer::capacity = 8;
    // A fixed seed makes the random draws repeat from run to run, whatever tests ran before.
    GameRandom::Instance().setSeed(3);
    manager = CDungeonItemManager::GetInstance();
    // The arguments choose the class here and nothing more: the new object gets its category and
    // type from the manager afterwards. A pair that ItemClassName does not know yields null, which
    // sends CreateItem down its fallback path.
    manager->SetItemMaker([](int category, int type) -> std::unique_ptr<IItemImpl> {
      if (!ItemClassName(category, type)) return nullptr;
      if (category == static_cast<int>(eItemCategory::Sukima)) return std::make_unique<TestContainer>();
      return std::make_unique<RecordingItem>();
    });
    // The route is looked up again at each call, so a test can change withRoute or a field of
    // route midway and the next manager call sees it.
    ItemServices::getInstance().currentRoute = [this] { return withRoute ? &route : nullptr; };
  }
  void TearDown() override {
    // Places the tests made up without a holder object are let go first.
    for (size_t i = 0; i < manager->GetItems().Size(); ++i) {
      IItemImpl* item = manager->GetItems().At(i);
      if (item->location_ == eItemLocation::Floor || item->location_ == eItemLocation::Inventory) item->ClearHolder();
    }
    DestroyDungeonItemManager();
    // Cleared after the manager is destroyed, because its destructor deletes the remaining items
    // and their destructors still append to the fixture's vector. Left set, the pointer would
    // dangle once the fixture is gone.
    g_deleted = nullptr;
    ItemTest::TearDown();
  }

  IItemImpl* make(eItemCategory category, int type) { return manager->CreateItem(static_cast<int>(category), type); }
  // Works while the fixture's maker is installed; with the game's own classes the cast gives null.
  TestContainer* bag(int type) { return dynamic_cast<TestContainer*>(make(eItemCategory::Sukima, type)); }
  // Links both sides: the container lists the item and the item names the container as its holder.
  // ASSERT_TRUE leaves this helper on failure but not the calling test, so a refused item simply
  // keeps its former place.
  static void put(TestContainer* container, IItemImpl* item) {
    ASSERT_TRUE(container->Insert(item));
    item->SetContainerHolder(container);
  }
  size_t count() const { return manager->GetItems().Size(); }
  bool listed(const IItemImpl* item) const {
    const ItemList& items = manager->GetItems();
    for (size_t i = 0; i < items.Size(); ++i) {
      if (items.At(i) == item) return true;
    }
    return false;
  }
  Bytes save() {
    BinaryWriter writer;
    manager->Save(writer);
    return writer.Take();
  }
  void load(const Bytes& bytes) {
    BinaryReader reader(bytes, 0);
    manager->Load(reader);
  }

  CDungeonItemManager* manager = nullptr;
  RouteDesc route;
  bool withRoute = true;
  // Grows over the whole test and is not emptied between steps, so expectations on it cover each
  // deletion since SetUp.
  std::vector<int> deleted;
};

TEST_F(DungeonItemManagerTest, TheInstanceLivesUntilDestroyedAndLendsItsHooks) {
  EXPECT_EQ(CDungeonItemManager::FindInstance(), manager);
  EXPECT_EQ(CDungeonItemManager::GetInstance(), manager);
  ItemServices& services = ItemServices::getInstance();
  // The services borrow the address of the manager's own table object, which is why the pointer
  // has to be null again once the manager is destroyed.
  EXPECT_EQ(services.unidentified, &manager->GetUnidentifiedInfo());
  ASSERT_TRUE(services.createItem);
  IItemImpl* item = services.createItem(3, 2);
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(listed(item));
  services.deleteItem(item);
  EXPECT_EQ(count(), 0u);

  // Left alive on purpose so that the destructor has something to delete: type 2 went through the
  // deleteItem hook, type 1 goes with the manager, giving {2, 1}.
  make(eItemCategory::Food, 1);
  DestroyDungeonItemManager();
  EXPECT_EQ(deleted, (std::vector<int>{2, 1}));  // the destructor clears
  EXPECT_EQ(CDungeonItemManager::FindInstance(), nullptr);
  EXPECT_FALSE(services.createItem);
  EXPECT_EQ(services.unidentified, nullptr);
  DestroyDungeonItemManager();  // none: nothing happens
  // The old pointer dangles after the destroy, and TearDown walks manager->GetItems(), so the
  // member must name a live instance again.
  manager = CDungeonItemManager::GetInstance();
}

TEST_F(DungeonItemManagerTest, CreateItemFallsBackToAnOtherClassObject) {
  manager->SetItemMaker(nullptr);  // the game's own classes
  struct Case {
    int category, type;
    int wantCategory, wantType;
  };
  const Case cases[] = {
      {13, 0, 13, 0},   // Newspaper has no class: an Other-class object keeps the identity
      {9, 0, 9, 0},     // a built class
      {11, 31, 9, 0},   // a trap type past 0..30: Init refuses it, a plain (Other, 0)
      {0, 9999, 9, 0},  // Init refuses the type: a plain (Other, 0)
      {15, 0, 9, 0},    // no such category
      {-1, 0, 9, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.category << "/" << c.type);
    IItemImpl* item = manager->CreateItem(c.category, c.type);
    ASSERT_NE(item, nullptr);
    EXPECT_NE(dynamic_cast<COtherImpl*>(item), nullptr);
    EXPECT_EQ(item->category_, c.wantCategory);
    EXPECT_EQ(item->type_, c.wantType);
    EXPECT_TRUE(listed(item));
    EXPECT_EQ(manager->GetItems().At(count() - 1), item);  // appended at the back
  }
  // With a maker that delivers nothing, both the requested item and the fallback fail. CreateItem
  // then returns null and registers nothing, so the count below stays at one item per table row.
  manager->SetItemMaker([](int, int) { return std::unique_ptr<IItemImpl>(); });
  EXPECT_EQ(manager->CreateItem(9, 0), nullptr);  // even (Other, 0) cannot be made
  EXPECT_EQ(count(), std::size(cases));
}

TEST_F(DungeonItemManagerTest, TheRouteMaskMakesACategoryUnidentifiedByItsBit) {
  for (int category = 0; category < 15; ++category) {
    // Three masks per category: its own bit alone, each bit except its own, and none. For category
    // 4 these are 0x0010, 0xFFEF and 0, and the item may be marked for the first one alone. The
    // second catches a test of the wrong bit.
    for (const uint16_t mask : {uint16_t(1u << category), uint16_t(~(1u << category)), uint16_t(0)}) {
      SCOPED_TRACE(testing::Message() << "category " << category << " mask " << mask);
      route.unidentifiedItems = mask;
      IItemImpl* item = manager->CreateItem(category, 0);
      // The shift binds tighter than the &, so this reads bit `category` of the mask: 0x0010 >> 4
      // is 1, and 1 & 1 marks the item.
      const bool marked = (mask >> category & 1u) != 0;
      EXPECT_EQ(Rec(item)->unidentifications, marked ? 1 : 0);
    }
  }
  // Categories past the mask never match, whatever the item becomes.
  route.unidentifiedItems = 0xFFFF;
  // A 16-bit mask has bits 0 to 15, so category 16 finds no bit even with the mask full.
  EXPECT_EQ(Rec(manager->CreateItem(16, 0))->unidentifications, 0);
  EXPECT_EQ(Rec(manager->CreateItem(15, 0))->unidentifications, 1);  // bit 15 is the asked category's
  // The mask is still 0xFFFF, but currentRoute now returns null, and without a route no category
  // counts as unidentified.
  withRoute = false;
  EXPECT_EQ(Rec(manager->CreateItem(4, 0))->unidentifications, 0);
}

TEST_F(DungeonItemManagerTest, PlacementRowsDrawOneValueForTheValuedKindsAndCarryTheirOrbs) {
  struct Case {
    eItemCategory category;
    int type;
    bool draws;
  };
  // The category alone does not decide: Other draws for types 1 and 2 but not for 0 and 3, so both
  // sides of that split are listed.
  const Case cases[] = {
      {eItemCategory::Weapon, 3, true},  {eItemCategory::Shield, 0, true}, {eItemCategory::Tag, 2, true},
      {eItemCategory::Sukima, 5, true},  {eItemCategory::Other, 1, true},  {eItemCategory::Other, 2, true},
      {eItemCategory::Power, 0, true},   {eItemCategory::Other, 0, false}, {eItemCategory::Other, 3, false},
      {eItemCategory::Amulet, 1, false}, {eItemCategory::Food, 0, false},  {eItemCategory::Trap, 4, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.category) << "/" << c.type);
    ItemTableEntry entry;
    entry.category = static_cast<uint8_t>(c.category);
    entry.type = static_cast<uint16_t>(c.type);
    entry.minimum = 5;
    entry.maximum = -5;  // reversed bounds still draw
    GameRandom::Instance().setSeed(11);
    IItemImpl* item = manager->CreateFromItemDesc(entry);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->type_, c.type);
    // Detects a draw without looking at the item. Creation starts from seed 11, and the next
    // number is compared with the first number of a fresh seed 11. If creation took nothing, both
    // are the same first number; if it drew, the generator has moved on and they differ.
    const uint32_t after = GameRandom::Instance().nextUInt32();
    GameRandom::Instance().setSeed(11);
    const uint32_t first = GameRandom::Instance().nextUInt32();
    EXPECT_EQ(after != first, c.draws);
  }
  // Power items take the value as their amount.
  manager->SetItemMaker(nullptr);
  for (const int type : {0, 2}) {
    ItemTableEntry power;
    power.category = static_cast<uint8_t>(eItemCategory::Power);
    power.type = static_cast<uint16_t>(type);
    // Equal bounds leave 40 as the one possible result, so the check does not depend on the seed.
    power.minimum = 40;
    power.maximum = 40;
    // The cast needs the game's own power class, which is why the recording maker was removed
    // before this loop.
    auto* made = dynamic_cast<CPowerImpl*>(manager->CreateFromItemDesc(power));
    ASSERT_NE(made, nullptr) << type;
    EXPECT_EQ(made->GetValue(), 40u) << type;
  }
  // A kind without orb slots of its own keeps every orb of the row (equipment
  // keeps what its slots hold).
  ItemTableEntry withOrbs;
  withOrbs.category = static_cast<uint8_t>(eItemCategory::Food);
  withOrbs.orbs.push_back(CreateOrbData(4));
  withOrbs.orbs.push_back(CreateOrbData(9));
  IItemImpl* item = manager->CreateFromItemDesc(withOrbs);
  // An ASSERT, because the lines below index the list and would read past its end if an orb were
  // missing. The order of the row must survive too: 4, then 9.
  ASSERT_EQ(item->GetOrbs().size(), 2u);
  EXPECT_EQ(item->GetOrbs()[0]->GetType(), 4);
  EXPECT_EQ(item->GetOrbs()[1]->GetType(), 9);
}

TEST_F(DungeonItemManagerTest, CopiesTakeTheStateAndEveryLevelOfContents) {
  TestContainer* outer = bag(1);
  IItemImpl* cake = make(eItemCategory::Food, 14);
  // The cake is blessed and the outer bag cursed, so a copy that took its flags from the wrong
  // source would show.
  cake->flags_ = ItemStateFlags::Blessed;
  TestContainer* inner = bag(2);
  IItemImpl* tag = make(eItemCategory::Tag, 3);
  put(outer, cake);
  put(outer, inner);
  put(inner, tag);
  outer->flags_ = ItemStateFlags::Cursed;

  auto* copy = dynamic_cast<TestContainer*>(manager->CreateCopy(outer));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->flags_, ItemStateFlags::Cursed);
  ASSERT_EQ(copy->GetCount(), 2);
  IItemImpl* cakeCopy = copy->GetAt(0);
  EXPECT_NE(cakeCopy, cake);
  EXPECT_EQ(cakeCopy->type_, 14);
  EXPECT_EQ(cakeCopy->flags_, ItemStateFlags::Blessed);
  EXPECT_EQ(cakeCopy->location_, eItemLocation::Container);
  // The copied content must point at the copied bag. A holder still naming the original would tie
  // the two trees together, and removing one item would disturb the other bag.
  EXPECT_EQ(cakeCopy->holder_, copy);
  auto* innerCopy = dynamic_cast<TestContainer*>(copy->GetAt(1));
  ASSERT_NE(innerCopy, nullptr);
  ASSERT_EQ(innerCopy->GetCount(), 1);
  EXPECT_EQ(innerCopy->GetAt(0)->type_, 3);
  EXPECT_EQ(innerCopy->GetAt(0)->holder_, innerCopy);
  // Four originals (outer, cake, inner, tag) and four copies, each registered with the manager.
  EXPECT_EQ(count(), 8u);
  EXPECT_EQ(manager->CreateCopy(nullptr), nullptr);

  // A copy that takes fewer items leaves the rest out and registers nothing for them.
  TestContainer::capacity = 1;
  auto* small = dynamic_cast<TestContainer*>(manager->CreateCopy(outer));
  EXPECT_EQ(small->GetCount(), 1);
  // The copy of the bag and the cake's copy add two to the eight. The inner bag does not fit, so
  // neither it nor the tag inside it leaves an entry in the list.
  EXPECT_EQ(count(), 10u);
}

TEST_F(DungeonItemManagerTest, DeleteItemLeavesStrangersAloneAndDeletesContentsLastFirst) {
  // Lives on the stack and was never registered. DeleteItem has to recognise that from its own
  // list, since deleting this object would free memory that was not allocated.
  RecordingItem stranger;
  stranger.Init(9, 0);
  manager->DeleteItem(&stranger, true);
  manager->DeleteItem(nullptr, true);
  EXPECT_EQ(stranger.category_, 9);
  EXPECT_TRUE(deleted.empty());

  TestContainer* outer = bag(1);
  TestContainer* inner = bag(2);
  put(outer, make(eItemCategory::Food, 10));
  put(outer, inner);
  put(inner, make(eItemCategory::Food, 20));
  put(inner, make(eItemCategory::Food, 21));
  put(outer, make(eItemCategory::Food, 11));
  IItemImpl* other = make(eItemCategory::Food, 30);
  manager->DeleteItem(outer, false);
  // The outer bag holds 10, bag 2, 11 and is emptied from the back: 11 goes first, then bag 2
  // after its own contents 21 and 20, then 10, and the outer bag 1 last. A container outlives what
  // is inside it, so no item is left with a dead holder.
  EXPECT_EQ(deleted, (std::vector<int>{11, 21, 20, 2, 10, 1}));
  EXPECT_EQ(count(), 1u);
  EXPECT_TRUE(listed(other));
}

TEST_F(DungeonItemManagerTest, RescueFollowsTheRouteTheShopAndTheItemsMark) {
  std::vector<int> rescued;
  // The sink receives a reference to an item about to be deleted, so it copies the type and keeps
  // no pointer.
  manager->SetRescueSink([&rescued](const IItemImpl& item) { rescued.push_back(item.type_); });
  struct Case {
    bool withRoute, skinDive, rescue, shop, mark, kept;
  };
  // The first row meets every condition and is the one that is kept. Each later row changes
  // exactly one of them: skin dive, rescue off, shop goods, no mark, no route. A failing row thus
  // names the condition at fault.
  const Case cases[] = {
      {true, false, true, false, true, true},    {true, true, true, false, true, false},
      {true, false, false, false, true, false},  {true, false, true, true, true, false},
      {true, false, true, false, false, false},  {false, false, true, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.withRoute << c.skinDive << c.rescue << c.shop << c.mark);
    withRoute = c.withRoute;
    route.skinDive = c.skinDive;
    rescued.clear();
    IItemImpl* item = make(eItemCategory::Food, 7);
    item->flags_ = static_cast<uint16_t>((c.shop ? ItemStateFlags::ShopItem : 0) | (c.mark ? ItemStateFlags::Rescue : 0));
    // Asked before the deletion, because the item no longer exists after it.
    EXPECT_EQ(CDungeonItemManager::IsRescued(*item, c.rescue), c.kept);
    manager->DeleteItem(item, c.rescue);
    EXPECT_EQ(rescued, c.kept ? std::vector<int>{7} : std::vector<int>{});
  }
  // A container's contents follow the same rules one by one.
  withRoute = true;
  route.skinDive = false;
  rescued.clear();
  TestContainer* outer = bag(1);
  outer->flags_ = ItemStateFlags::Rescue;
  IItemImpl* kept = make(eItemCategory::Food, 40);
  kept->flags_ = ItemStateFlags::Rescue;
  put(outer, kept);
  put(outer, make(eItemCategory::Food, 41));
  manager->DeleteItem(outer, true);
  // Contents go last first: 41 has no mark and is dropped unreported, then 40 is reported, then
  // the bag itself. The bag's mark does not pass to what it holds.
  EXPECT_EQ(rescued, (std::vector<int>{40, 1}));
}

TEST_F(DungeonItemManagerTest, SetAsideItemsComeBackByUnsignedFloor) {
  // The index doubles as the item's type. 0xFFFFFFFF is here because it would be -1 if compared as
  // signed, and would then come back on any floor.
  const uint32_t floors[] = {4, 0, 3, 1, 0xFFFFFFFFu, 7};
  std::vector<IItemImpl*> items;
  for (uint32_t i = 0; i < std::size(floors); ++i) {
    IItemImpl* item = make(eItemCategory::Food, static_cast<int>(i));
    EXPECT_TRUE(manager->AddReserved(item, floors[i]));
    EXPECT_EQ(item->location_, eItemLocation::Held);
    // The entry itself acts as the holder, so holder_ must match the address of the entry in the
    // list, also after other entries have been removed.
    EXPECT_EQ(item->holder_, &manager->GetReserved().back());
    items.push_back(item);
  }
  // Setting aside takes the item out of where it was.
  TestContainer* holder = bag(20);
  IItemImpl* bagged = make(eItemCategory::Food, 21);
  put(holder, bagged);
  // The item must leave the bag's list as well as change its own location; otherwise the bag would
  // still hand out an item that is set aside.
  manager->AddReserved(bagged, 5);
  EXPECT_EQ(holder->GetCount(), 0);
  EXPECT_EQ(bagged->location_, eItemLocation::Held);
  manager->AddReserved(bagged, 6);  // set aside again: one entry, the new one
  EXPECT_EQ(manager->GetReservedCount(), std::size(floors) + 1);
  EXPECT_EQ(manager->GetReserved().back().floor, 6u);
  manager->DeleteItem(bagged, false);
  EXPECT_EQ(manager->GetReservedCount(), std::size(floors));  // deleting a set-aside item takes its entry along

  // Starts with an item in it to show that CollectReserved replaces the vector's contents and does
  // not append to them.
  std::vector<IItemImpl*> out{items[0]};
  manager->CollectReserved(out, 3);
  // Floors 0, 3 and 1 are at most 3 and come back in the order they were set aside, not sorted by
  // floor. Floors 4, 0xFFFFFFFF and 7 stay behind.
  EXPECT_EQ(out, (std::vector<IItemImpl*>{items[1], items[2], items[3]}));
  for (IItemImpl* item : out) EXPECT_EQ(item->location_, eItemLocation::None);
  EXPECT_EQ(manager->GetReservedCount(), 3u);
  EXPECT_EQ(items[0]->holder_, &manager->GetReserved().front());

  std::vector<int> rescued;
  manager->SetRescueSink([&rescued](const IItemImpl& item) { rescued.push_back(item.type_); });
  items[0]->flags_ = ItemStateFlags::Rescue;
  manager->ClearReserved();
  EXPECT_EQ(manager->GetReservedCount(), 0u);
  EXPECT_EQ(rescued, std::vector<int>{0});  // deleted with rescue on
  // Left are the three collected items and the empty bag. Collecting an item ends its reservation
  // but not its registration with the manager.
  EXPECT_EQ(count(), 4u);
  manager->CollectReserved(out, 0xFFFFFFFFu);
  EXPECT_TRUE(out.empty());
}

TEST_F(DungeonItemManagerTest, ThePurgeKeepsWhatIsCarriedAndDeletesTheRestWithItsContents) {
  // The innermost item comes first in the list: taking the first level out
  // of the floor's bag leaves it inside the inner bag.
  IItemImpl* deepest = make(eItemCategory::Food, 9);
  make(eItemCategory::Food, 1);
  IItemImpl* onFloor = make(eItemCategory::Food, 2);
  // A null holder still records the location, which is enough for the purge; TearDown lets such
  // places go.
  onFloor->SetMapHolder(nullptr);
  IItemImpl* carried = make(eItemCategory::Food, 3);
  carried->SetInventoryHolder(nullptr);
  carried->flags_ = ItemStateFlags::ShopItem | ItemStateFlags::Frozen | ItemStateFlags::Blessed;
  IItemImpl* stored = make(eItemCategory::Food, 4);
  stored->SetHolder(eItemLocation::Storage, nullptr);
  IItemImpl* setAside = make(eItemCategory::Food, 5);
  manager->AddReserved(setAside, 9);
  // A bag on the floor with a bag inside it: both levels go.
  TestContainer* floorBag = bag(6);
  floorBag->SetMapHolder(nullptr);
  TestContainer* innerBag = bag(7);
  put(floorBag, make(eItemCategory::Food, 8));
  put(floorBag, innerBag);
  put(innerBag, deepest);
  // A bag carried: it and its contents stay.
  TestContainer* carriedBag = bag(10);
  carriedBag->SetInventoryHolder(nullptr);
  // This item's own location is Container, so it can be kept only by looking at where the bag
  // around it is.
  IItemImpl* inCarriedBag = make(eItemCategory::Food, 11);
  put(carriedBag, inCarriedBag);
  IItemImpl* lostWithMark = make(eItemCategory::Food, 12);
  lostWithMark->flags_ = ItemStateFlags::Rescue;
  std::vector<int> rescued;
  manager->SetRescueSink([&rescued](const IItemImpl& item) { rescued.push_back(item.type_); });

  manager->PurgeLooseItems(true);
  // Sorted because this test is about which items go, not the order in which they go.
  std::sort(deleted.begin(), deleted.end());
  EXPECT_EQ(deleted, (std::vector<int>{1, 2, 6, 7, 8, 9, 12}));
  EXPECT_EQ(rescued, std::vector<int>{12});
  EXPECT_EQ(count(), 5u);
  // The cast gives all elements of the braced list one type, without which the loop would not
  // compile.
  for (IItemImpl* item : {carried, stored, setAside, static_cast<IItemImpl*>(carriedBag), inCarriedBag}) {
    EXPECT_TRUE(listed(item));
    EXPECT_EQ(Rec(item)->recollects, 1);
  }
  // With true, the purge strips the shop and frozen flags from what stays and leaves the others,
  // here Blessed. The second purge, with false, leaves both flags in place.
  EXPECT_EQ(carried->flags_, ItemStateFlags::Blessed);
  EXPECT_EQ(carriedBag->GetCount(), 1);

  carried->flags_ = ItemStateFlags::ShopItem | ItemStateFlags::Frozen;
  manager->PurgeLooseItems(false);
  EXPECT_EQ(carried->flags_, ItemStateFlags::ShopItem | ItemStateFlags::Frozen);
}

TEST_F(DungeonItemManagerTest, IdentificationChangesTheTablesThenRefreshesTheItemsConcerned) {
  constexpr int kDrug = 4, kCard = 5;
  IItemImpl* drugA = manager->CreateItem(kDrug, 3);
  IItemImpl* drugA2 = manager->CreateItem(kDrug, 3);
  IItemImpl* drugB = manager->CreateItem(kDrug, 6);
  IItemImpl* card = manager->CreateItem(kCard, 1);
  auto refreshes = [&] {
    return std::vector<int>{Rec(drugA)->refreshes, Rec(drugA2)->refreshes, Rec(drugB)->refreshes, Rec(card)->refreshes};
  };
  // Taken as a baseline, so the test does not depend on how many refreshes creation itself causes.
  const std::vector<int> base = refreshes();
  // Without tables there is nothing to identify and nothing is refreshed.
  EXPECT_FALSE(manager->IdentifyType(kDrug, 3));
  EXPECT_FALSE(manager->IdentifyCategory(kDrug));
  EXPECT_EQ(refreshes(), base);

  // The mask is 0x10 | 0x20 | 0x1000 = 0x1030. Setting it up also reaches items that already
  // exist, so the drugs and the card made above become unidentified now.
  manager->SetupRunIdentification(static_cast<uint16_t>(1u << kDrug | 1u << kCard | 1u << 12));
  EXPECT_EQ(Rec(drugA)->unidentifications, 1);
  EXPECT_TRUE(drugA->IsUnidentified());
  EXPECT_TRUE(card->IsUnidentified());
  EXPECT_FALSE(manager->CreateItem(2, 1)->IsUnidentified());  // amulets' bit is clear
  // The card bit is set, yet this one type stays identified.
  EXPECT_FALSE(manager->CreateItem(kCard, UnidentifiedInfo::kAlwaysKnownCard)->IsUnidentified());

  std::vector<int> before = refreshes();
  drugA->Identify();  // through the manager: every item of the type
  EXPECT_FALSE(drugA2->IsUnidentified());
  EXPECT_TRUE(drugB->IsUnidentified());
  std::vector<int> after = refreshes();
  // drugA2 shares type 3 and is refreshed once. drugB has another type and the card another
  // category, so their counts must not move.
  EXPECT_EQ(after[1], before[1] + 1);
  EXPECT_EQ(after[2], before[2]);
  EXPECT_EQ(after[3], before[3]);

  EXPECT_TRUE(manager->UnidentifyType(kDrug, 3));
  EXPECT_TRUE(drugA->IsUnidentified());
  manager->SetCustomName(kDrug, 6, "fizzy");
  EXPECT_STREQ(manager->GetUnidentifiedInfo().GetCustomName(kDrug, 6), "fizzy");
  // Measured again, because the steps since the last reading may have refreshed items on their
  // own.
  before = refreshes();
  EXPECT_TRUE(manager->IdentifyCategory(kDrug));
  after = refreshes();
  EXPECT_EQ(after[2], before[2] + 1);
  EXPECT_EQ(after[3], before[3]);
  EXPECT_TRUE(card->IsUnidentified());

  manager->ForgetAll();
  EXPECT_TRUE(drugB->IsUnidentified());
  EXPECT_EQ(Rec(drugB)->forgets, 1);
  // Forgetting hides what was identified without discarding it: drugB was identified, reads as
  // unidentified after ForgetAll, and is known again here with no new identification.
  manager->RecollectAll();
  EXPECT_FALSE(drugB->IsUnidentified());
  EXPECT_EQ(Rec(drugB)->recollects, 1);

  // An empty mask drops the tables, and with no tables the card counts as identified although
  // nobody identified it.
  manager->SetupRunIdentification(0);
  EXPECT_FALSE(manager->GetUnidentifiedInfo().HasTables());
  EXPECT_FALSE(card->IsUnidentified());
}

TEST_F(DungeonItemManagerTest, RevealingMimicsPutsAMimicItemWhereEachDisguiseWas) {
  IItemImpl* onFloor = make(eItemCategory::Food, 1);
  onFloor->SetMimicInfo(2, 5);
  CItem mapItem(onFloor);
  // Both directions are needed: mapItem knows its item and the item knows mapItem, which is how
  // the replacement can be put into the same map object.
  onFloor->SetMapHolder(&mapItem);
  IItemImpl* setAside = make(eItemCategory::Food, 2);
  setAside->SetMimicInfo(1, 0);
  manager->AddReserved(setAside, 4);
  IItemImpl* plain = make(eItemCategory::Food, 3);
  IItemImpl* sealed = make(eItemCategory::Food, 4);
  // 0x8000 does not fit a positive int16_t and becomes -32768. An item with this parameter keeps
  // its disguise and has to survive the reveal.
  sealed->SetMimicInfo(1, static_cast<int16_t>(0x8000));
  // Other type 3 is what a revealed mimic turns into, so this one needs no replacement even though
  // it carries mimic data.
  IItemImpl* alreadyMimic = make(eItemCategory::Other, 3);
  alreadyMimic->SetMimicInfo(3, 3);

  manager->FinishRunWithResult();
  std::sort(deleted.begin(), deleted.end());
  EXPECT_EQ(deleted, (std::vector<int>{1, 2}));
  // Two disguises were exchanged one for one and three items were left alone, so the total is
  // unchanged.
  EXPECT_EQ(count(), 5u);
  IItemImpl* floorMimic = mapItem.GetImpl();
  ASSERT_NE(floorMimic, onFloor);
  EXPECT_TRUE(floorMimic->IsCategory(eItemCategory::Other));
  EXPECT_EQ(floorMimic->type_, 3);
  EXPECT_EQ(floorMimic->mimicKind_, 2);
  EXPECT_EQ(floorMimic->mimicParam_, 5);
  EXPECT_EQ(floorMimic->location_, eItemLocation::Floor);
  ASSERT_EQ(manager->GetReservedCount(), 1u);
  const ReservedItem& entry = manager->GetReserved().front();
  EXPECT_EQ(entry.item->type_, 3);
  EXPECT_EQ(entry.item->mimicKind_, 1);
  // The new item and the entry must name each other, and the entry keeps its floor 4; the kind
  // moves over from the old item.
  EXPECT_EQ(entry.item->holder_, &entry);
  EXPECT_EQ(entry.floor, 4u);
  EXPECT_TRUE(listed(plain));
  EXPECT_TRUE(listed(sealed));
  EXPECT_TRUE(listed(alreadyMimic));
}

// The section for (Other 33, flags 4), (Other 0), the second set aside for floor 9, no tables.
const Bytes kGoldenSection = {
    2, 0, 0, 0,                                                                      // two item records
    17, 0, 0, 0, 9, 33, 0, 4, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0,    // Other 33, blessed
    17, 0, 0, 0, 9, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0,     // Other 0
    1, 0, 0, 0, 8, 0, 0, 0, 1, 0, 0, 0, 9, 0, 0, 0,                                  // {id 1, floor 9}
    0, 0, 0, 0,                                                                      // identification: none
};

TEST_F(DungeonItemManagerTest, TheSaveSectionKeepsItsBytesAndSetAsideItemsAcrossRenumbering) {
  // Three 32-bit zeros: no item records, no set-aside entries, no identification data.
  EXPECT_EQ(save(), Bytes(12, 0));  // an empty manager
  IItemImpl* gone = make(eItemCategory::Food, 9);
  make(eItemCategory::Other, 33)->flags_ = ItemStateFlags::Blessed;
  IItemImpl* other = make(eItemCategory::Other, 0);
  manager->AddReserved(other, 9);
  // Removing the first item moves the others up, so `other` goes from third to second and has to
  // be saved as id 1. An id kept from creation would make the entry name the wrong record.
  manager->DeleteItem(gone, false);
  EXPECT_EQ(save(), kGoldenSection);
  EXPECT_EQ(other->id_, 1);

  load(kGoldenSection);
  ASSERT_EQ(count(), 2u);
  ASSERT_EQ(manager->GetReservedCount(), 1u);
  const ReservedItem& entry = manager->GetReserved().front();
  // The file holds the number 1, which loading must turn back into a pointer to the second item of
  // the new list; the old pointers are dead by now.
  EXPECT_EQ(entry.item, manager->GetItems().At(1));
  EXPECT_EQ(entry.item->holder_, &entry);
  EXPECT_EQ(entry.floor, 9u);
  EXPECT_EQ(manager->GetItems().At(0)->type_, 33);
  EXPECT_EQ(manager->GetItems().At(0)->flags_, ItemStateFlags::Blessed);
  EXPECT_EQ(save(), kGoldenSection);

  // Identification tables travel in the section.
  manager->SetupRunIdentification(1u << 4);
  manager->SetCustomName(4, 7, "murky");
  const Bytes withTables = save();
  load(withTables);
  EXPECT_TRUE(manager->GetUnidentifiedInfo().IsUnidentified(4, 7));
  EXPECT_STREQ(manager->GetUnidentifiedInfo().GetCustomName(4, 7), "murky");
  EXPECT_FALSE(manager->GetUnidentifiedInfo().IsUnidentified(2, 7));
}

TEST_F(DungeonItemManagerTest, LoadingNeverPlacesAnItemTwiceNorTrustsCounts) {
  orrin::test::LogCapture log;
  // Entries naming id 1 twice, id 7 (no such item) and id 0.
  Bytes bytes(kGoldenSection.begin(), kGoldenSection.end() - 4 - 16);
  // A count of 4, then the entries, each led by its byte length: id 1 for floor 9, id 1 again for
  // floor 2, id 7 for floor 2, and id 0 with a length of 4, which leaves no room for a floor.
  const Bytes entries = {4, 0, 0, 0, 8, 0, 0, 0, 1, 0, 0, 0, 9, 0, 0, 0, 8, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0,
                         8, 0, 0, 0, 7, 0, 0, 0, 2, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0};
  bytes.insert(bytes.end(), entries.begin(), entries.end());
  load(bytes);
  ASSERT_EQ(manager->GetReservedCount(), 2u);
  EXPECT_EQ(manager->GetReserved().front().item, manager->GetItems().At(1));
  // The first claim on id 1 wins; its second entry, for floor 2, is dropped and logged, and id 7
  // matches neither of the two items.
  EXPECT_EQ(manager->GetReserved().front().floor, 9u);
  EXPECT_EQ(manager->GetReserved().back().item, manager->GetItems().At(0));
  EXPECT_EQ(manager->GetReserved().back().floor, 0u);  // a short entry reads its floor as 0
  EXPECT_EQ(log.count("set-aside item id 1 is already placed"), 1);

  // Absurd counts with a few bytes behind them load nothing and stay small.
  for (const Bytes& damaged : {Bytes{0xFF, 0xFF, 0xFF, 0xFF}, Bytes{0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 1, 2}, Bytes{}}) {
    // The first input claims 4294967295 items with nothing behind the count, the second no items
    // but 2147483647 entries backed by two bytes, and the third lacks even a count.
    load(damaged);
    EXPECT_EQ(count(), 0u);
    EXPECT_EQ(manager->GetReservedCount(), 0u);
  }
  // Loading clears what was there, the items set aside included.
  make(eItemCategory::Food, 1);
  load(Bytes(12, 0));
  EXPECT_EQ(count(), 0u);
}

}  // namespace

// Found by fuzzing: an amulet record without its own state but with an orb
// loaded as an amulet holding more orbs than it has slots, and the next load
// dropped the orb. Such a record is damaged and comes back as plain goods, so
// the section saves and loads to the same bytes.
TEST(DungeonItemManagerFuzzCase, AnEquipmentRecordWithMoreOrbsThanSlotsRoundTrips) {
  const std::vector<uint8_t> section = {0x24, 0x00, 0x00, 0x16, 0x16, 0x10, 0x16, 0x00, 0x02, 0x00, 0x00, 0x16, 0x16,
                                        0x10, 0x00, 0xff, 0x5b, 0xf1, 0x00, 0x00, 0x70, 0x60, 0x00, 0x00, 0xff, 0x00,
                                        0x00};
  const auto save = [](CDungeonItemManager& manager) {
    BinaryWriter writer;
    manager.Save(writer);
    return writer.Take();
  };
  // There is no fixture here, so no recording maker is installed and g_deleted is null.
  CDungeonItemManager& manager = *CDungeonItemManager::GetInstance();
  BinaryReader reader(section, 0x5b);
  manager.Load(reader);
  for (size_t i = 0; i < manager.GetItems().Size(); ++i) {
    const IItemImpl& item = *manager.GetItems().At(i);
    EXPECT_FALSE(item.IsCategory(eItemCategory::Amulet) && !item.GetOrbs().empty()) << i;
  }
  const std::vector<uint8_t> first = save(manager);
  BinaryReader back(first, 0x5b);
  manager.Load(back);
  // Compared with the first save and not with the input: loading repairs the damaged record, so
  // the input's bytes are not expected back, but from then on the bytes must stay stable.
  EXPECT_EQ(save(manager), first);
  // No TearDown runs for a plain TEST, so the instance has to be destroyed here or it would carry
  // its items into later tests.
  DestroyDungeonItemManager();
}
