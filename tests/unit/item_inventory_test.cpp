// The inventory: capacity, adding and taking out, the bag order, counting and
// queries, baking and spoiling, saving by id, and the bag's side of Detach
// and SwapItems.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/dictionaries/itemtable.h"
#include "game/dictionaries/routedesc.h"
#include "game/actor/actor.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/equipimpl.h"
#include "game/item/inventory.h"
#include "game/item/storageitemmanager.h"
#include "game/item/itemfactory.h"
#include "game/item/itemrecord.h"
#include "support/item_fixture.h"
#include "support/log_capture.h"

namespace {

namespace F = ItemStateFlags;
using C = eItemCategory;

// Where the test kinds note the types of the items that end.
std::vector<int>* g_ended = nullptr;

// A kind with a name, a sort order and a price of its own, that counts its
// unequips (which clear the equipped flag, as equipment does).
class Sample : public IItemImpl {
 public:
  // Notes the type as the object is destroyed, so `deleted_` lists deletions in the order they
  // happen. Without a target the pointer is null and nothing is noted.
  ~Sample() override {
    if (g_ended) g_ended->push_back(type_);
  }
  const char* GetNameText() const override { return name.c_str(); }
  unsigned GetSortOrder() const override { return order; }
  int GetBuyPrice() const override { return price; }
  // Only a call that finds the Equipped flag set is counted, so unequipping an item that is not
  // worn leaves `unequips` as it was. The other flags survive; the tests rely on Rescue staying
  // set after an item was unequipped.
  void Unequip() override {
    if (HasFlags(F::Equipped)) ++unequips;
    flags_ &= static_cast<uint16_t>(~F::Equipped);
  }
  std::string name;
  unsigned order = 0;
  int price = 0;
  int unequips = 0;
};

// Food that bakes and spoils into the types it is given.
class Food : public Sample {
 public:
  bool IsBakeable() const override { return true; }
  // The default of -1 stands for no baked form, so a Food can be bakeable and still have nothing
  // to turn into.
  int GetBakedType() const override { return baked; }
  int GetSpoiledType() const override { return spoiled; }
  int baked = -1;
  int spoiled = -1;
};

// A bakeable kind of category Other (bamboo shoots and mushrooms).
class Shoot : public Sample {
 public:
  // Has no baked type of its own to give. The foods that the baking test expects from types 5 and
  // 7 are therefore chosen by the bag, not by the item.
  bool IsBakeable() const override { return true; }
};

int CategoryNumber(C category) { return static_cast<int>(category); }

// The run's item manager makes the test kinds: food as Food, the kind asked
// for by `add`, anything else as Sample.
class InventoryTest : public orrin::test::ItemTest {
 protected:
  void SetUp() override {
    ItemTest::SetUp();
    manager_ = CDungeonItemManager::GetInstance();
    manager_->SetItemMaker([this](int category, int) -> std::unique_ptr<IItemImpl> {
      // Tested before `nextKind_`, so a refused creation does not use up a kind that is still
      // waiting.
      if (failCreation_) return nullptr;
      // The kind is taken out of `nextKind_` before it is called, so it serves one creation only.
      // Items the bag makes for itself later, such as baked food, fall through to the defaults
      // below.
      if (nextKind_) return std::exchange(nextKind_, nullptr)();
      if (category == CategoryNumber(C::Food)) return std::make_unique<Food>();
      return std::make_unique<Sample>();
    });
    // The sink receives the item before it is gone, so its type can be noted here as well as in
    // `deleted_`.
    manager_->SetRescueSink([this](const IItemImpl& item) { rescued_.push_back(item.type_); });
    ItemServices& services = ItemServices::getInstance();
    // Debts add up within a test; a test that checks several cases resets `debt_` itself.
    services.addShopDebt = [this](uint32_t amount) { debt_ += amount; };
    // A null route means there is no current dungeon, which is the state each test starts in until
    // it sets `withRoute_`.
    services.currentRoute = [this]() -> const RouteDesc* { return withRoute_ ? &route_ : nullptr; };
    g_ended = &deleted_;
  }
  void TearDown() override {
    // The manager goes first, while `g_ended` still points to the living `deleted_`. The pointer
    // is cleared afterwards because it is global and would otherwise outlast the fixture's vector.
    DestroyDungeonItemManager();
    g_ended = nullptr;
    ItemTest::TearDown();
  }

  // A new item of the run, placed nowhere.
  template <class Kind = Sample>
  Kind* add(C category, int type, std::string name = {}, unsigned order = 0) {
    // Set right before CreateItem, so that this creation, and no other, gets the kind. Name and
    // order are filled in afterwards because the maker takes no such values.
    nextKind_ = [] { return std::make_unique<Kind>(); };
    auto* item = dynamic_cast<Kind*>(manager_->CreateItem(CategoryNumber(category), type));
    EXPECT_NE(item, nullptr);
    if (!item) return nullptr;
    EXPECT_EQ(item->category_, CategoryNumber(category));
    EXPECT_EQ(item->type_, type);
    item->name = std::move(name);
    item->order = order;
    return item;
  }
  // A new item appended to the bag.
  template <class Kind = Sample>
  Kind* carry(C category, int type, std::string name = {}, unsigned order = 0) {
    Kind* item = add<Kind>(category, type, std::move(name), order);
    // Append answers with the item on success and null when the bag is full, so a setup that
    // overfills the bag is reported here. The item is returned either way and stays with the
    // manager.
    EXPECT_EQ(bag_.Append(item), item);
    return item;
  }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    // The cast is unchecked: this may be called only while everything in the bag is a Sample or
    // derived from it. The CEquipImpl items of the rank test do not qualify.
    for (const IItemImpl* item : bag_.Items()) out.push_back(static_cast<const Sample*>(item)->name);
    return out;
  }
  // Both fields are compared, since an item can say it is in an inventory and still name the wrong
  // actor.
  void expectHeld(const IItemImpl* item, const CActor& owner) {
    EXPECT_EQ(item->location_, eItemLocation::Inventory);
    EXPECT_EQ(item->holder_, &owner);
  }

  CDungeonItemManager* manager_ = nullptr;
  std::function<std::unique_ptr<IItemImpl>()> nextKind_;
  std::vector<int> rescued_;
  RouteDesc route_;
  bool withRoute_ = false;
  bool failCreation_ = false;
  uint32_t debt_ = 0;
  std::vector<int> deleted_;
  CActor actor_;
  CActor other_;
  // Bound to the actors' own bags, so the actors must be declared above these references to be
  // constructed first.
  CInventory& bag_ = *actor_.inventory_;
  CInventory& otherBag_ = *other_.inventory_;
};

TEST_F(InventoryTest, OnlyAddingOneItemTestsTheDungeonsCapacity) {
  struct Case {
    bool withRoute;
    uint16_t capacity;
    bool skinDive;
    int expected;
  };
  // Without a route the capacity is 20. A route asking for 25 gets 25, one asking for 40 gets 30,
  // and a skin dive gives 20 even though its route says 25.
  for (const Case& c : {Case{false, 0, false, 20}, Case{true, 25, false, 25}, Case{true, 40, false, 30},
                        Case{true, 25, true, 20}, Case{true, 20, false, 20}}) {
    SCOPED_TRACE("capacity " + std::to_string(c.capacity) + (c.skinDive ? " skin dive" : ""));
    withRoute_ = c.withRoute;
    route_.inventoryCapacity = c.capacity;
    route_.skinDive = c.skinDive;
    // The previous case left the bag full, so it has to be emptied before the next capacity is
    // tried.
    bag_.DeleteAll();
    EXPECT_EQ(CInventory::GetCapacity(), c.expected);
    for (int i = 0; i < c.expected; ++i) ASSERT_NE(bag_.CreateAndAppend(CategoryNumber(C::Drug), i % 10), nullptr);
    EXPECT_TRUE(bag_.IsFull());

    // The last item fails and stays where it was: on the floor.
    IItemImpl* onFloor = add(C::Drug, 3);
    // Placing the item on the floor first gives the failed Append a location and a holder that it
    // could wrongly change.
    CItem mapItem(onFloor);
    onFloor->SetMapHolder(&mapItem);
    EXPECT_EQ(bag_.Append(onFloor), nullptr);
    EXPECT_EQ(onFloor->location_, eItemLocation::Floor);
    EXPECT_EQ(onFloor->holder_, &mapItem);

    // A created item that does not fit is deleted again.
    const size_t before = manager_->GetItems().Size();
    deleted_.clear();
    EXPECT_EQ(bag_.CreateAndAppend(CategoryNumber(C::Drug), 9), nullptr);
    EXPECT_EQ(manager_->GetItems().Size(), before);
    EXPECT_EQ(deleted_, std::vector<int>{9});
    EXPECT_EQ(bag_.Size(), c.expected);
    // The holder is `mapItem`, a local of this loop pass, so the link is cut before it goes out of
    // scope.
    onFloor->ClearHolder();
  }

  // Whole-list transfers take everything.
  withRoute_ = false;
  // With no route the capacity is 20, yet all 26 items go in. The bag is then above its capacity,
  // and the single Append that follows is refused.
  std::vector<IItemImpl*> many;
  for (int i = 0; i < 26; ++i) many.push_back(add(C::Food, 1));
  bag_.TakeAll(many);
  EXPECT_EQ(bag_.Size(), 26);
  EXPECT_TRUE(many.empty());
  EXPECT_EQ(bag_.Append(add(C::Food, 2)), nullptr);
}

TEST_F(InventoryTest, AppendDetachesFromTheOldPlaceAndHoldsTheItem) {
  EXPECT_EQ(bag_.Append(nullptr), nullptr);
  IItemImpl* first = carry(C::Drug, 1, "first");
  expectHeld(first, actor_);

  // From another actor's bag: that bag lets it go, equipped or not.
  Sample* worn = add(C::Amulet, 2, "worn");
  ASSERT_EQ(otherBag_.Append(worn), worn);
  // Flagged only once it lies in the other bag, so the one unequip counted below comes from the
  // move to the new bag.
  worn->flags_ |= F::Equipped;
  EXPECT_EQ(bag_.Append(worn), worn);
  EXPECT_EQ(otherBag_.Size(), 0);
  EXPECT_EQ(worn->unequips, 1);
  expectHeld(worn, actor_);

  // Appending an item the bag holds moves it to the end.
  EXPECT_EQ(bag_.Append(first), first);
  EXPECT_EQ(names(), (std::vector<std::string>{"worn", "first"}));
}

TEST_F(InventoryTest, TheBagOrderComparesPairsAsTheTableSays) {
  Sample* weapon = carry(C::Weapon, 5, "w");
  Sample* shield = carry(C::Shield, 5, "s");
  Sample* amulet = carry(C::Amulet, 5, "a");
  // The position in this array is the slot: weapon 0, shield 1, amulet 2. The Equipped flag is set
  // separately, and the worn items need both to be compared by slot.
  actor_.equipment_ = {weapon, shield, amulet};
  for (Sample* worn : {weapon, shield, amulet}) worn->flags_ |= F::Equipped;
  Sample* equippedDrug = carry(C::Drug, 0, "x");
  equippedDrug->flags_ |= F::Equipped;  // not equipment: the slot does not decide

  Sample* spare = carry(C::Weapon, 1, "spare");
  Sample* drugA = carry(C::Drug, 4, "b", 2);
  Sample* drugB = carry(C::Drug, 5, "a", 3);
  Sample* drugSameOrder = carry(C::Drug, 6, "c", 2);
  Sample* unknownA = carry(C::Drug, 7, "\xE3\x81\x82", 0);  // a byte above 0x7F sorts after ASCII
  // Has the higher sort order, 99 against 0, and is still expected before `unknownA`. That shows
  // sort orders are ignored between two unidentified items. By name, 'z' is 0x7A and the other
  // starts with 0xE3, which would come first if bytes were compared as signed.
  Sample* unknownB = carry(C::Drug, 8, "z", 99);
  unknownA->flags_ |= F::Unidentified;
  unknownB->flags_ |= F::Unidentified;
  Sample* prefix = carry(C::Food, 1, "ab");
  Sample* longer = carry(C::Food, 2, "abc");
  Sample* twin = carry(C::Food, 3, "ab");
  Sample* stair = carry(C::Stair, 0, "a");
  Sample* noCategory = carry(C::Drug, 1, "n");
  // Changed after `carry`, which checks that the item has the category it was asked for.
  noCategory->category_ = -1;

  struct Case {
    const IItemImpl* a;
    const IItemImpl* b;
    bool before;
    const char* why;
  };
  // Many pairs appear in both directions, because a comparison used for sorting must not claim
  // that each of two items comes before the other. Where both directions give false, the pair
  // counts as equivalent.
  for (const Case& c : {
           Case{weapon, shield, true, "slot 0 before slot 1"},
           Case{amulet, shield, false, "slot 2 after slot 1"},
           Case{shield, spare, true, "equipped first"},
           Case{spare, amulet, false, "unequipped after equipped"},
           Case{equippedDrug, amulet, false, "equipped non-equipment goes on to the category"},
           Case{amulet, equippedDrug, true, "amulet category before drug"},
           Case{spare, drugA, true, "category order"},
           Case{stair, prefix, false, "stairs come last"},
           Case{drugA, drugB, true, "sort order"},
           Case{drugA, drugSameOrder, true, "same order: the name"},
           Case{drugSameOrder, drugA, false, "same order: the name, reversed"},
           Case{drugB, unknownB, true, "identified first, whatever the order"},
           Case{unknownB, drugB, false, "unidentified after"},
           Case{unknownB, unknownA, true, "both unidentified: only the names, bytes unsigned"},
           Case{prefix, longer, true, "a prefix comes first"},
           Case{longer, prefix, false, "the longer name after"},
           Case{prefix, twin, false, "equal names: neither first"},
           Case{twin, prefix, false, "equal names: neither first, reversed"},
           Case{noCategory, drugA, false, "no category: never first"},
           Case{drugA, noCategory, false, "no category: never after"},
           Case{nullptr, drugA, false, "null"},
           Case{drugA, nullptr, false, "null"},
       }) {
    EXPECT_EQ(CompareItemOrder(c.a, c.b), c.before) << c.why;
  }
}

TEST_F(InventoryTest, SortPutsWornEquipmentFirstAndKeepsEquivalentItemsInOrder) {
  Sample* unknown = carry(C::Drug, 9, "m");
  unknown->flags_ |= F::Unidentified;
  carry(C::Food, 2, "bread-2");
  carry(C::Drug, 3, "tea", 1);
  Sample* amulet = carry(C::Amulet, 0, "amulet");
  carry(C::Food, 2, "bread-1");
  carry(C::Stair, 0, "stair");
  carry(C::Drug, 4, "ale", 0);
  Sample* shield = carry(C::Shield, 0, "shield");
  Sample* weapon = carry(C::Weapon, 0, "weapon");
  carry(C::Weapon, 1, "spare");
  Sample* unknownFirst = carry(C::Drug, 8, "k");
  unknownFirst->flags_ |= F::Unidentified;
  carry(C::Food, 2, "bread-2");
  actor_.equipment_ = {weapon, shield, amulet};
  for (Sample* worn : {weapon, shield, amulet}) worn->flags_ |= F::Equipped;

  // Worn items come first by slot, ahead of the spare weapon. Among the drugs, ale (order 0)
  // precedes tea (order 1). The unidentified k and m follow them although their own order is 0,
  // and are sorted by name.
  bag_.Sort();
  EXPECT_EQ(names(), (std::vector<std::string>{"weapon", "shield", "amulet", "spare", "bread-1", "bread-2",
                                               "bread-2", "ale", "tea", "k", "m", "stair"}));
  EXPECT_EQ(weapon->unequips, 0) << "sorting moves nothing out of its slot";
  for (const IItemImpl* item : bag_.Items()) expectHeld(item, actor_);
}

TEST_F(InventoryTest, RemovingReplacingAndDeletingByItemOrIndex) {
  withRoute_ = true;  // a dungeon that rescues marked items
  Sample* a = carry(C::Drug, 1, "a");
  Sample* b = carry(C::Weapon, 2, "b");
  Sample* c = carry(C::Drug, 3, "c");
  Sample* stranger = add(C::Drug, 4, "stranger");
  // Equipped lets the replacement below be seen as an unequip. Rescue is not cleared by that and
  // still counts when the item is deleted later.
  b->flags_ |= F::Equipped | F::Rescue;

  // The bag holds three items, so the valid indices are 0 to 2; 3 is the first one past the end.
  for (int bad : {-1, 3, 1000}) {
    EXPECT_EQ(bag_.GetAt(bad), nullptr) << bad;
    EXPECT_EQ(bag_.RemoveAt(bad), nullptr) << bad;
    // On a bad index the item that was passed in comes back, so the caller still has it. On
    // success the return value is the old entry instead.
    EXPECT_EQ(bag_.ReplaceAt(stranger, bad), stranger) << bad;
    bag_.DeleteAt(bad);
  }
  EXPECT_EQ(bag_.ReplaceAt(nullptr, 0), nullptr);
  // Remove answers with its argument even when the bag does not hold it, so the return value alone
  // does not tell whether something was taken out.
  EXPECT_EQ(bag_.Remove(stranger), stranger);
  EXPECT_EQ(bag_.Remove(nullptr), nullptr);
  // An item the bag does not hold is not deleted, which the empty `deleted_` below confirms.
  bag_.DeleteItem(stranger);
  EXPECT_EQ(bag_.Size(), 3);
  EXPECT_TRUE(deleted_.empty());
  EXPECT_EQ(bag_.IndexOf(c), 2);
  EXPECT_EQ(bag_.IndexOf(stranger), -1);

  // Replacing: the old entry is unequipped and keeps its place fields.
  EXPECT_EQ(bag_.ReplaceAt(stranger, 1), b);
  EXPECT_EQ(b->unequips, 1);
  EXPECT_EQ(b->location_, eItemLocation::Inventory) << "the caller settles the replaced item";
  expectHeld(stranger, actor_);
  EXPECT_EQ(names(), (std::vector<std::string>{"a", "stranger", "c"}));
  // The replaced item still says it is in the bag; clearing that leaves it placed nowhere before
  // it is appended again further down.
  b->ClearHolder();

  EXPECT_EQ(bag_.Remove(a), a);
  EXPECT_EQ(a->location_, eItemLocation::None);
  EXPECT_EQ(a->holder_, nullptr);
  // With `a` gone the bag is stranger, c, so index 1 now means `c`.
  EXPECT_EQ(bag_.RemoveAt(1), c);
  EXPECT_EQ(names(), (std::vector<std::string>{"stranger"}));

  // Deleting one entry asks for the rescue: the marked item is saved.
  ASSERT_EQ(bag_.Append(b), b);
  bag_.DeleteItem(b);
  bag_.DeleteAt(0);
  EXPECT_EQ(bag_.Size(), 0);
  EXPECT_EQ(deleted_, (std::vector<int>{2, 4}));
  EXPECT_EQ(rescued_, std::vector<int>{2});

  // Emptying the bag and deleting by kind rescue nothing.
  carry(C::Drug, 5)->flags_ |= F::Rescue;
  carry(C::Drug, 6)->flags_ |= F::Rescue;
  // Category 4 is Drug, so this ends the type 5 item and leaves type 6 for DeleteAll. Both are
  // marked, but `rescued_` keeps only the earlier entry.
  EXPECT_EQ(bag_.DeleteItems(4, 5, 1), 1);
  bag_.DeleteAll();
  EXPECT_EQ(deleted_, (std::vector<int>{2, 4, 5, 6}));
  EXPECT_EQ(rescued_, std::vector<int>{2});
}

TEST_F(InventoryTest, CreatingFromAPlacementRow) {
  ItemTableEntry row;
  row.category = CategoryNumber(C::Drug);
  row.type = 4;
  row.orbs.push_back(CreateOrbData(12));
  IItemImpl* made = bag_.CreateFromDescAndAppend(row);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(bag_.Items(), std::vector<IItemImpl*>{made});
  EXPECT_EQ(made->type_, 4);
  EXPECT_NE(made->FindOrb(12), nullptr);
  expectHeld(made, actor_);

  // Starts at 1 because the item made from the row already takes a place, so the loop adds 19 to
  // reach the capacity of 20.
  for (int i = 1; i < CInventory::GetCapacity(); ++i) carry(C::Food, 1);
  deleted_.clear();
  EXPECT_EQ(bag_.CreateFromDescAndAppend(row), nullptr);
  EXPECT_EQ(deleted_, std::vector<int>{4}) << "the new item is deleted again";

  // Without a run's item manager nothing is made.
  DestroyDungeonItemManager();
  EXPECT_EQ(bag_.CreateFromDescAndAppend(row), nullptr);
  EXPECT_EQ(bag_.CreateAndAppend(CategoryNumber(C::Drug), 1), nullptr);
  EXPECT_EQ(bag_.Size(), 0) << "the manager's end took its items out of the bag";
}

TEST_F(InventoryTest, WholeListOperationsUnequipAndLetGo) {
  Sample* worn = carry(C::Weapon, 1, "worn");
  Sample* plain = carry(C::Drug, 2, "plain");
  worn->flags_ |= F::Equipped;

  std::vector<IItemImpl*> copy{plain};
  // Despite its direction-neutral name this writes the bag's list into the argument, replacing
  // what was there. The bag itself keeps its items.
  bag_.AssignItems(copy);
  EXPECT_EQ(copy, (std::vector<IItemImpl*>{worn, plain}));
  EXPECT_EQ(bag_.Size(), 2);

  std::vector<IItemImpl*> record{plain, plain, plain};
  // Also overwrites the argument, but empties the bag. The three old entries of `record` vanish
  // from the list without any item being deleted.
  bag_.TransferTo(record);
  EXPECT_EQ(record, (std::vector<IItemImpl*>{worn, plain}));
  EXPECT_EQ(bag_.Size(), 0);
  EXPECT_EQ(worn->unequips, 1);
  EXPECT_EQ(worn->location_, eItemLocation::None);

  // TakeAll empties the bag first (deleting), then takes the list without notice.
  carry(C::Food, 7, "old");
  ASSERT_EQ(otherBag_.Append(worn), worn);
  // The null entry is skipped, so two items arrive from a list of three.
  std::vector<IItemImpl*> source{worn, nullptr, plain};
  bag_.TakeAll(source);
  EXPECT_EQ(deleted_, std::vector<int>{7});
  EXPECT_EQ(names(), (std::vector<std::string>{"worn", "plain"}));
  EXPECT_EQ(otherBag_.Size(), 1) << "the old holder is not told";
  // Both bags list `worn` at this point, so the other bag's stale entry is dropped before the test
  // goes on.
  otherBag_.ReleaseAll();

  worn->flags_ |= F::Equipped;
  bag_.ReleaseAll();
  EXPECT_EQ(bag_.Size(), 0);
  // One unequip came from TransferTo and one from ReleaseAll. The release of the other bag added
  // none, because the flag was not set then.
  EXPECT_EQ(worn->unequips, 2);
  EXPECT_EQ(manager_->GetItems().Size(), 2u) << "released items are not deleted";

  ASSERT_EQ(bag_.Append(worn), worn);
  ASSERT_EQ(bag_.Append(plain), plain);
  worn->flags_ |= F::Equipped;
  deleted_.clear();
  bag_.DeleteAll();
  EXPECT_EQ(deleted_, (std::vector<int>{1, 2}));
  EXPECT_EQ(manager_->GetItems().Size(), 0u);
}

TEST_F(InventoryTest, MovingAllToStorageStoresPaidItemsAndDeletesUnpaidOnes) {
  Sample* worn = carry(C::Weapon, 1, "worn");
  worn->flags_ |= F::Equipped;
  carry(C::Drug, 2, "plain");
  carry(C::Drug, 2, "plain");
  Sample* unpaid = carry(C::Food, 3, "unpaid");
  unpaid->flags_ |= F::ShopItem;
  bag_.MoveAllToStorage();
  EXPECT_EQ(bag_.Size(), 4) << "without storages the bag keeps everything";

  CreateStorageItemManagers();
  // The same call now has somewhere to put the items. The first plain drug gets an entry, the
  // second only raises its count to 2 and is deleted, and the unpaid food is deleted without being
  // stored.
  bag_.MoveAllToStorage();
  EXPECT_EQ(bag_.Size(), 0);
  EXPECT_EQ(worn->unequips, 1);
  EXPECT_EQ(deleted_, (std::vector<int>{2, 3})) << "the second plain stacked, the unpaid one went";
  const StorageItemManager& storage = *StorageItemManager::GetAt(0);
  ASSERT_EQ(storage.GetEntryCount(), 2u);
  // The storage keeps the very object that was in the bag, not a copy, and the run's manager no
  // longer lists it.
  EXPECT_EQ(storage.GetEntries()[0].item, worn);
  EXPECT_EQ(storage.GetEntries()[1].count, 2u);
  EXPECT_EQ(manager_->GetItems().Size(), 0u);
  DestroyStorageItemManagers();
}

TEST_F(InventoryTest, CountsAndQueries) {
  // Negative values ask for anything at all, and an empty bag still answers false.
  EXPECT_FALSE(bag_.HasItem(-1, -1, false, -1));
  carry(C::Drug, 3);
  carry(C::Drug, 3);
  carry(C::Drug, 5);
  Sample* ringed = carry(C::Weapon, 7);
  ringed->AppendOrb(CreateOrbData(12));
  Sample* stair = carry(C::Stair, 2);

  struct Count {
    int category, type, expected;
  };
  // The bag holds drugs (category 4) of types 3, 3 and 5, a weapon (0) of type 7 and a stair. A
  // negative category counts all five and ignores the type 3 beside it, while a negative type with
  // category 4 counts the three drugs.
  for (const Count& c : {Count{-1, 3, 5}, Count{4, -1, 3}, Count{4, 3, 2}, Count{4, 9, 0}, Count{0, 7, 1},
                         Count{9, -1, 0}}) {
    EXPECT_EQ(bag_.CountItems(c.category, c.type), c.expected) << c.category << "/" << c.type;
    EXPECT_EQ(bag_.HasItem(c.category, c.type, false, -1), c.expected > 0) << c.category << "/" << c.type;
  }
  EXPECT_TRUE(bag_.HasItem(-1, 99, false, 5)) << "a negative category asks only for anything";

  EXPECT_TRUE(bag_.HasOrbType(12));
  EXPECT_FALSE(bag_.HasOrbType(13));
  ringed->GetOrbs()[0]->SetFlags(OrbData::kDisabled);
  EXPECT_FALSE(bag_.HasOrbType(12)) << "a disabled orb does not count";

  // Starts with an entry already in it, so the result shows that collecting appends rather than
  // replaces.
  std::vector<IItemImpl*> out{stair};
  // Bit n of the mask stands for category number n.
  EXPECT_TRUE(bag_.CollectByCategoryMask(out, (1u << CategoryNumber(C::Weapon)) | (1u << CategoryNumber(C::Stair))));
  EXPECT_EQ(out, (std::vector<IItemImpl*>{stair, ringed, stair})) << "appended, in bag order";
  out.clear();
  EXPECT_FALSE(bag_.CollectByCategoryMask(out, 1u << CategoryNumber(C::Food)));
  EXPECT_TRUE(out.empty());

  // A rank asks for weapons and shields of that rank index.
  const auto equipment = [this](C category, int type, uint8_t rank) {
    nextKind_ = [] { return std::make_unique<CEquipImpl>(); };
    auto* item = dynamic_cast<CEquipImpl*>(manager_->CreateItem(CategoryNumber(category), type));
    ASSERT_NE(item, nullptr);
    item->rank_ = rank;
    EXPECT_EQ(bag_.Append(item), item);
  };
  equipment(C::Weapon, 7, 2);
  equipment(C::Shield, 4, 1);
  equipment(C::Amulet, 4, 2);
  struct Ranked {
    int category, type, rank;
    bool expected;
  };
  // A negative rank does not ask about rank. The amulet of type 4 is found with -1 but not with 2,
  // although its own rank is 2, since amulets do not answer to ranks.
  for (const Ranked& r : {Ranked{0, 7, 2, true}, Ranked{0, 7, 1, false}, Ranked{0, -1, 2, true},
                          Ranked{0, 7, 0, false},  // the plain weapon of type 7 has no rank
                          Ranked{1, 4, 1, true}, Ranked{1, -1, 2, false}, Ranked{2, 4, 2, false},
                          Ranked{2, 4, -1, true}}) {
    EXPECT_EQ(bag_.HasItem(r.category, r.type, false, r.rank), r.expected)
        << r.category << "/" << r.type << " rank " << r.rank;
  }
}

TEST_F(InventoryTest, DeletingByKindAndUnpaidGoods) {
  carry(C::Drug, 3, "first");
  carry(C::Drug, 4, "other");
  carry(C::Drug, 3, "second");
  carry(C::Food, 3, "food");
  carry(C::Drug, 3, "third");
  // Category 4 and type 3 match first, second and third. Deletion goes from the front and stops
  // after two, and the food of type 3 does not match.
  EXPECT_EQ(bag_.DeleteItems(4, 3, 2), 2);
  EXPECT_EQ(names(), (std::vector<std::string>{"other", "food", "third"}));
  EXPECT_EQ(bag_.DeleteItems(4, 3, 5), 1) << "fewer than asked: all of them";
  EXPECT_EQ(bag_.DeleteItems(4, 4, 0), 0);
  EXPECT_EQ(bag_.DeleteItems(4, 4, -1), 0);
  EXPECT_EQ(names(), (std::vector<std::string>{"other", "food"}));

  Sample* unpaid = carry(C::Drug, 6, "unpaid");
  unpaid->flags_ |= F::ShopItem;
  // Index 0 is the drug named other, so two unpaid items lie in the bag when they are deleted.
  bag_.GetAt(0)->flags_ |= F::ShopItem;
  Sample* kept = carry(C::Drug, 7, "kept");
  kept->flags_ |= F::ShopItem;
  // Taken out before the deletion and put back after it. Its shop flag stays set meanwhile, which
  // shows that only items in the bag are affected.
  bag_.Remove(kept);
  bag_.DeleteShopItems();
  EXPECT_EQ(names(), (std::vector<std::string>{"food"}));
  ASSERT_EQ(bag_.Append(kept), kept);
  bag_.ClearShopFlags();
  EXPECT_FALSE(kept->IsShopItem());
}

TEST_F(InventoryTest, IdentifyingAndThawing) {
  Sample* weapon = carry(C::Weapon, 1);
  Sample* drug = carry(C::Drug, 1);
  weapon->flags_ |= F::Unidentified | F::Forgotten | F::Frozen;
  EXPECT_TRUE(weapon->IsUnidentified());
  bag_.IdentifyAll();
  EXPECT_FALSE(weapon->IsUnidentified());

  // The answer tells whether something was thawed: the drug was not frozen, so it is false.
  // Identifying everything did not thaw the weapon, or ThawAll below would have nothing to do.
  EXPECT_FALSE(bag_.ThawItem(drug));
  EXPECT_FALSE(bag_.ThawItem(nullptr));
  EXPECT_TRUE(bag_.ThawAll());
  EXPECT_FALSE(weapon->HasFlags(F::Frozen));
  EXPECT_FALSE(bag_.ThawAll()) << "nothing left frozen";
}

TEST_F(InventoryTest, BakingAndSpoilingPutANewFoodInTheSamePlace) {
  struct Case {
    const char* what;
    C category;
    int type;
    int baked;    // the food's baked type (food only)
    bool unpaid;
    bool inBag;
    int expectedFood;  // -1: nothing baked
  };
  for (const Case& c : {
           Case{"food with a baked form", C::Food, 1, 11, false, true, 11},
           Case{"food without one", C::Food, 2, -1, false, true, -1},
           Case{"a bamboo shoot", C::Other, 5, -1, false, true, 8},
           Case{"an unpaid mushroom", C::Other, 7, -1, true, true, 9},
           Case{"other goods", C::Other, 6, -1, false, true, -1},
           Case{"a bakeable item of another category", C::Drug, 5, -1, false, true, -1},
           Case{"food of another bag", C::Food, 1, 11, false, false, -1},
       }) {
    SCOPED_TRACE(c.what);
    bag_.DeleteAll();
    debt_ = 0;
    carry(C::Drug, 0, "before");
    // Every case uses the bakeable Food class whatever its category, so what differs between the
    // cases is category, type, baked form and bag, not IsBakeable.
    Food* item = add<Food>(c.category, c.type, "it");
    item->baked = c.baked;
    item->price = 150;
    if (c.unpaid) item->flags_ |= F::ShopItem;
    ASSERT_EQ((c.inBag ? bag_ : otherBag_).Append(item), item);
    carry(C::Drug, 0, "after");
    deleted_.clear();

    // When this succeeds `item` has been deleted, so the checks after the failure branch use the
    // values in `c` and not the pointer.
    const bool baked = bag_.BakeItem(item);
    EXPECT_EQ(baked, c.expectedFood >= 0);
    if (!baked) {
      EXPECT_TRUE(deleted_.empty());
      EXPECT_EQ(item->location_, eItemLocation::Inventory);
      // In the last case the item lies in the other bag, which has to let it go; in the remaining
      // cases that bag is empty already.
      otherBag_.ReleaseAll();
      continue;
    }
    // The neighbours before and after hold indices 0 and 2, so index 1 shows that the new food
    // took the old place instead of going to the end.
    IItemImpl* food = bag_.GetAt(1);
    ASSERT_NE(food, nullptr);
    EXPECT_EQ(food->GetCategory(), C::Food);
    EXPECT_EQ(food->type_, c.expectedFood);
    EXPECT_FALSE(food->IsShopItem());
    expectHeld(food, actor_);
    EXPECT_EQ(bag_.Size(), 3);
    EXPECT_EQ(deleted_, std::vector<int>{c.type});
    // An unpaid item is charged at its buy price of 150 when it is baked, and the new food carries
    // no shop flag.
    EXPECT_EQ(debt_, c.unpaid ? 150u : 0u);
  }

  // A shoot that is not bakeable (a plain Other item) stays.
  bag_.DeleteAll();
  Sample* plain = carry(C::Other, 5);
  EXPECT_FALSE(bag_.BakeItem(plain));
  EXPECT_FALSE(bag_.BakeItem(nullptr));

  // Baking needs the new food.
  Shoot* shoot = carry<Shoot>(C::Other, 7);
  // Set after `carry`, which needs the same maker to succeed.
  failCreation_ = true;
  EXPECT_FALSE(bag_.BakeItem(shoot));
  // The old item is still in its place, so a failed creation does not cost the player the
  // ingredient.
  EXPECT_EQ(bag_.GetAt(1), shoot);
}

TEST_F(InventoryTest, SpoilingOnlyTurnsFoodOfThisBag) {
  Food* food = carry<Food>(C::Food, 4, "fresh");
  food->spoiled = 12;
  food->price = 80;
  food->flags_ |= F::ShopItem;
  Food* stable = carry<Food>(C::Food, 5, "stable");
  // Could spoil into type 12 but is placed in no bag, so being food with a spoiled form is not
  // enough.
  Food* elsewhere = add<Food>(C::Food, 4, "elsewhere");
  elsewhere->spoiled = 12;
  Shoot* shoot = carry<Shoot>(C::Other, 5);

  EXPECT_FALSE(bag_.SpoilFood(stable));
  EXPECT_FALSE(bag_.SpoilFood(elsewhere));
  EXPECT_FALSE(bag_.SpoilFood(shoot));
  EXPECT_FALSE(bag_.SpoilFood(nullptr));

  // When the spoiled food cannot be made nothing changes, and the answer says so.
  failCreation_ = true;
  EXPECT_FALSE(bag_.SpoilFood(food));
  EXPECT_EQ(bag_.GetAt(0), food);
  // The unpaid food costs nothing while it still exists; the 80 is charged only by the later call
  // that replaces it.
  EXPECT_EQ(debt_, 0u);

  failCreation_ = false;
  EXPECT_TRUE(bag_.SpoilFood(food));
  ASSERT_NE(bag_.GetAt(0), nullptr);
  EXPECT_EQ(bag_.GetAt(0)->type_, 12);
  EXPECT_EQ(debt_, 80u);
  EXPECT_EQ(deleted_, std::vector<int>{4});
}

TEST_F(InventoryTest, SavedIdsComeBackAndPlacedItemsAreNotTakenTwice) {
  Sample* a = carry(C::Drug, 1, "a");
  Sample* b = carry(C::Weapon, 2, "b");
  Sample* c = carry(C::Food, 3, "c");
  BinaryWriter listWriter;
  manager_->Save(listWriter);  // numbers the items into their ids
  BinaryWriter writer;
  bag_.Save(writer);
  // The first four bytes are the count, 3, with the low byte first. The ids 0, 1 and 2 follow in
  // bag order, four bytes each.
  EXPECT_EQ(writer.Data(), (std::vector<uint8_t>{3, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0}));

  // Into another bag: the same items in order, with the flags their records gave.
  bag_.ReleaseAll();
  // Set after ReleaseAll, which would have unequipped the item. Loading must leave the flag as it
  // is.
  b->flags_ |= F::Equipped;
  {
    CActor owner;
    CInventory& restored = *owner.inventory_;
    BinaryReader reader(writer.Data(), 0);
    restored.Load(reader);
    EXPECT_EQ(restored.Items(), (std::vector<IItemImpl*>{a, b, c}));
    for (const IItemImpl* item : restored.Items()) expectHeld(item, owner);
    EXPECT_TRUE(b->HasFlags(F::Equipped));
    // Lets go of the three items before their temporary owner ends, since the cases below load the
    // same objects again.
    restored.ReleaseAll();
  }

  Sample* foreign = add(C::Drug, 8, "foreign");
  // Made after the manager's Save gave out its numbers, so it gets an id by hand that none of the
  // other three has.
  foreign->id_ = 5;
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    std::vector<IItemImpl*> expected;
    int logged;
  };
  orrin::test::LogCapture log;
  // In the first case the ids read 9, 2 and -1, and only 2 names an item. The count FF FF FF 7F is
  // 2147483647, but a single id follows, so reading ends after `c`. Ids that name no item are
  // skipped silently, while an item that already has a place is logged.
  for (const Case& k : std::vector<Case>{
           {"an unknown id and a negative one are skipped",
            {3, 0, 0, 0, 9, 0, 0, 0, 2, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF},
            {c},
            0},
           {"an id listed twice is taken once", {2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}, {b}, 1},
           {"an item of another bag stays there", {2, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0}, {a}, 1},
           {"a count beyond the bytes reads what is there", {0xFF, 0xFF, 0xFF, 0x7F, 2, 0, 0, 0}, {c}, 0},
           {"a negative count reads nothing", {0xFF, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0}, {}, 0},
           {"no bytes", {}, {}, 0},
       }) {
    SCOPED_TRACE(k.what);
    // Released rather than left to Load, which deletes what the bag still holds; the later cases
    // need these items alive.
    bag_.ReleaseAll();
    otherBag_.ReleaseAll();
    ASSERT_EQ(otherBag_.Append(foreign), foreign);
    // The capture collects lines over all the cases, so each one compares against the count from
    // before its own load.
    const int before = log.count("already placed");
    BinaryReader reader(k.bytes, 0);
    bag_.Load(reader);
    EXPECT_EQ(bag_.Items(), k.expected);
    EXPECT_EQ(log.count("already placed") - before, k.logged);
    EXPECT_EQ(otherBag_.Items(), std::vector<IItemImpl*>{foreign});
  }
}

TEST_F(InventoryTest, LoadingEmptiesTheBagByDeletingWhatItHeld) {
  carry(C::Drug, 1);
  carry(C::Drug, 2);
  // Four zero bytes are a valid list of no items, so whatever disappears was removed by the
  // emptying and not by bad data.
  BinaryReader reader(std::vector<uint8_t>{0, 0, 0, 0}, 0);
  bag_.Load(reader);
  EXPECT_EQ(bag_.Size(), 0);
  EXPECT_EQ(deleted_, (std::vector<int>{1, 2}));
}

TEST_F(InventoryTest, DetachAndSwapTakeTheBagsPlaceByIndex) {
  Sample* a = carry(C::Drug, 1, "a");
  Sample* b = carry(C::Weapon, 2, "b");
  Sample* c = carry(C::Drug, 3, "c");
  b->flags_ |= F::Equipped;
  b->Detach();
  EXPECT_EQ(b->unequips, 1);
  EXPECT_EQ(b->location_, eItemLocation::None);
  EXPECT_EQ(names(), (std::vector<std::string>{"a", "c"}));

  // A bag item and a floor item change places; the bag index stays.
  CItem mapItem(b);
  b->SetMapHolder(&mapItem);
  // `c` is at index 1 of a, c, so `b` lands at index 1 while the map item receives `c`.
  SwapItems(c, b);
  EXPECT_EQ(names(), (std::vector<std::string>{"a", "b"}));
  expectHeld(b, actor_);
  EXPECT_EQ(mapItem.GetImpl(), c);
  EXPECT_EQ(c->location_, eItemLocation::Floor);
  EXPECT_EQ(c->holder_, &mapItem);

  // Two items of one bag exchange their indices.
  Sample* d = carry(C::Drug, 4, "d");
  SwapItems(a, d);
  EXPECT_EQ(names(), (std::vector<std::string>{"d", "b", "a"}));

  // Items of two bags change bags.
  Sample* e = add(C::Drug, 5, "e");
  ASSERT_EQ(otherBag_.Append(e), e);
  // `b` is at index 1 here and `e` at index 0 of the other bag; each takes the other's index and
  // its owner.
  SwapItems(e, b);
  EXPECT_EQ(names(), (std::vector<std::string>{"d", "e", "a"}));
  EXPECT_EQ(otherBag_.GetAt(0), b);
  expectHeld(e, actor_);
  expectHeld(b, other_);

  // A bag item and an item placed nowhere: the loose item takes the place.
  Sample* loose = add(C::Drug, 6, "loose");
  // The loose item has no place to give in return, so `d` ends up nowhere instead of in a bag.
  SwapItems(d, loose);
  EXPECT_EQ(names(), (std::vector<std::string>{"loose", "e", "a"}));
  EXPECT_EQ(d->location_, eItemLocation::None);
  mapItem.ExchangeImpl(nullptr);  // the map item lets go without deleting
  // `c` still names the local map item as its holder, so that link is cut too before the test
  // ends.
  c->ClearHolder();
}

}  // namespace
