// A suspend taken after each item action that moves items between the floor,
// the bag and gap bags continues with every item in the one place it had:
// its cell, bag index or bag-in-bag index, its flags and its name (which
// shows the identification), and a second suspend writes the same bytes.
// The floor's part of the suspend is each lying item's cell and id, as the
// floor record keeps them.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/action/equipaction.h"
#include "game/action/itemsequences.h"
#include "game/action/sukimaaction.h"
#include "game/action/throwaction.h"
#include "game/actor/actor.h"
#include "game/dungeon/cell.h"
#include "game/item/sukimaimpl.h"
#include "support/item_action_floor.h"
#include "support/item_mark.h"
#include "support/sukima_fixture.h"

namespace orrin::test {
namespace {

using QzPoint = Orrin::Primitive::QzPoint;

constexpr int kEast = 2;
// A gap bag type that takes items in and gives them back.
constexpr int kOpenBag = 5;

class ItemSuspendTest : public ItemActionFloorTest {
 public:
  // What the table cases' set-ups reach.
  using ItemActionFloorTest::Carry;
  using ItemActionFloorTest::Items;
  using ItemActionFloorTest::Lay;
  using ItemActionFloorTest::Make;
  using ItemActionFloorTest::Play;
  using ItemActionFloorTest::PlayWithObjects;
  using ItemActionFloorTest::PutItem;
  void AddItemLua(std::vector<std::string>& chunks) override {
    ItemActionFloorTest::AddItemLua(chunks);
    chunks[static_cast<size_t>(eItemCategory::Sukima)] +=
        "Desc[" + std::to_string(kOpenBag + 1) + "] = { stride = { buy = 10, sell = 5 }, flags = eSukimaFlags.INSERT + eSukimaFlags.RETRIEVE }\n";
  }

  // The mimic case plays its sequence on the floor itself.
  void PlayReleasedMimic(IItemImpl* box, QzPoint centre) {
    sequence_.Clear();
    ItemSequences::PushReleaseMimic(sequence_, map, box, centre, 0.0f);
    sequence_.Start();
    for (int frame = 0; frame < 5000 && !sequence_.IsFinished(); ++frame) {
      objects->Update(kFrame);
      sequence_.Update(kFrame);
    }
    EXPECT_TRUE(sequence_.IsFinished());
  }

  struct FloorEntry {
    int32_t id;
    QzPoint cell;
    bool operator==(const FloorEntry& other) const {
      return id == other.id && cell.x == other.cell.x && cell.y == other.cell.y;
    }
  };
  struct Saved {
    Suspended sections;
    std::vector<FloorEntry> floor;
  };

  // Every item lying on a cell, row by row.
  std::vector<FloorEntry> FloorRecord() const {
    std::vector<FloorEntry> entries;
    for (int y = 0; y < map.GetHeight(); ++y) {
      for (int x = 0; x < map.GetWidth(); ++x) {
        const auto* object = static_cast<const CItem*>(map.GetCell(x, y)->GetObj(eGameObjType::Item));
        if (object != nullptr && object->GetImpl() != nullptr) entries.push_back({object->GetImpl()->id_, {x, y}});
      }
    }
    return entries;
  }
  Saved Save(const CActor& actor) const { return {Suspend(actor), FloorRecord()}; }
  // The fixture's continue, then the lying items back onto their cells.
  void Load(CActor& actor, const Saved& saved) {
    Continue(actor, saved.sections);
    for (const FloorEntry& entry : saved.floor) {
      IItemImpl* item = Items().GetItems().FindById(entry.id);
      ASSERT_NE(item, nullptr) << "item " << entry.id;
      ASSERT_NE(map.DropItem(item, entry.cell, PlaceExact), nullptr) << "item " << entry.id;
    }
  }

  // Where each of the manager's items is, by its place in the manager's list
  // (which a save keeps), with what a continue must keep.
  std::vector<std::string> Places(const CActor& actor) const {
    const ItemList& list = Items().GetItems();
    const auto indexOf = [&list](const void* item) {
      for (size_t i = 0; i < list.Size(); ++i) {
        if (list.At(i) == item) return static_cast<int>(i);
      }
      return -1;
    };
    std::vector<std::string> places;
    for (size_t i = 0; i < list.Size(); ++i) {
      IItemImpl* item = list.At(i);
      std::ostringstream where;
      switch (item->location_) {
        case eItemLocation::Floor: {
          const auto* object = static_cast<const CItem*>(item->holder_);
          const QzPoint at = object->GetPoints();
          const CCell* cell = map.GetCellAt(at);
          const bool onCell = cell != nullptr && cell->GetObj(eGameObjType::Item) == object;
          where << "floor " << at.x << "," << at.y << (onCell ? "" : " (not on its cell)");
          break;
        }
        case eItemLocation::Inventory:
          where << "bag " << actor.inventory_->IndexOf(item);
          break;
        case eItemLocation::Container: {
          const auto* bag = static_cast<const CSukimaImpl*>(item->holder_);
          where << "in item " << indexOf(bag) << " at " << bag->IndexOf(item);
          break;
        }
        default:
          where << "location " << static_cast<int>(item->location_);
      }
      where << " flags " << static_cast<uint32_t>(item->flags_) << " '" << item->GetLogName() << "'"
            << (item->IsDisguised() ? " disguised" : "");
      places.push_back(where.str());
    }
    return places;
  }

  // Save, load and save again: the places and both saves are the same.
  void ExpectContinuesUnchanged(CActor& actor) {
    const std::vector<std::string> before = Places(actor);
    const Saved first = Save(actor);
    ASSERT_NO_FATAL_FAILURE(Load(actor, first));
    EXPECT_EQ(Places(actor), before);
    const Saved second = Save(actor);
    EXPECT_EQ(second.sections, first.sections) << "a second suspend writes the same sections";
    EXPECT_EQ(second.floor, first.floor) << "and the same floor record";
  }

  CSukimaImpl* CarryBag(CActor& actor, int capacity) {
    CSukimaImpl* bag = MakeSukima(Items(), kOpenBag, capacity);
    EXPECT_NE(bag, nullptr);
    EXPECT_EQ(actor.inventory_->Append(bag), bag);
    carriers_.push_back(&actor);
    return bag;
  }
};

TEST_F(ItemSuspendTest, EveryItemKeepsItsPlaceAfterEachActionKind) {
  struct Case {
    const char* name;
    // Sets the items up and plays the action.
    std::function<void(ItemSuspendTest&, CActor&)> act;
  };
  const Case cases[] = {
      {"an exchange with the floor",
       [](ItemSuspendTest& t, CActor& player) {
         t.Carry(player, eItemCategory::Drug, 0);
         IItemImpl* given = t.Carry(player, eItemCategory::Shield, 0);
         IItemImpl* taken = t.Lay(eItemCategory::Weapon, 1, {2, 2});
         taken->flags_ |= ItemStateFlags::Cursed;
         ASSERT_TRUE(t.Play(std::make_unique<CExchangeItemAction>(&player, given, taken)));
         EXPECT_EQ(given->location_, eItemLocation::Floor);
         EXPECT_EQ(taken->location_, eItemLocation::Inventory);
       }},
      {"a selection put into a gap bag",
       [](ItemSuspendTest& t, CActor& player) {
         CSukimaImpl* bag = t.CarryBag(player, 3);
         IItemImpl* frozen = t.Carry(player, eItemCategory::Drug, 0);
         frozen->flags_ |= ItemStateFlags::Frozen;
         IItemImpl* plain = t.Carry(player, eItemCategory::Drug, 1);
         ASSERT_TRUE(t.Play(std::make_unique<CSukimaInsertAction>(&player, std::vector<IItemImpl*>{frozen, plain}, bag)));
         EXPECT_EQ(bag->Contents().size(), 2u);
       }},
      {"an item taken out of a gap bag",
       [](ItemSuspendTest& t, CActor& player) {
         CSukimaImpl* bag = t.CarryBag(player, 3);
         IItemImpl* first = t.Make(eItemCategory::Drug, 0);
         IItemImpl* second = t.Make(eItemCategory::Drug, 1);
         ASSERT_TRUE(bag->Insert(first));
         ASSERT_TRUE(bag->Insert(second));
         ASSERT_TRUE(t.Play(std::make_unique<CSukimaRetrieveAction>(&player, first)));
         EXPECT_EQ(first->location_, eItemLocation::Inventory);
         EXPECT_EQ(bag->IndexOf(second), 0);
       }},
      {"a thrown item that landed",
       [](ItemSuspendTest& t, CActor& player) {
         t.Carry(player, eItemCategory::Drug, 0);
         IItemImpl* thrown = t.Carry(player, eItemCategory::Weapon, 1);
         ASSERT_TRUE(t.PlayWithObjects(CThrowAction::FromActor(&player, thrown, kEast, CThrowAction::kPlayerThrowAnim)));
         EXPECT_EQ(thrown->location_, eItemLocation::Floor);
       }},
      {"a shattered bag's spilled items",
       [](ItemSuspendTest& t, CActor& player) {
         CSukimaImpl* bag = t.CarryBag(player, 4);
         bag->flags_ |= ItemStateFlags::Cursed;
         for (int n = 0; n < 3; ++n) ASSERT_TRUE(bag->Insert(t.Make(eItemCategory::Drug, n % 2)));
         const ItemMark shattered(bag);
         ASSERT_TRUE(t.PlayWithObjects(CThrowAction::FromActor(&player, bag, kEast, CThrowAction::kPlayerThrowAnim)));
         EXPECT_FALSE(shattered.ListedBy(t.Items()));
         EXPECT_EQ(t.FloorRecord().size(), 3u);
       }},
      {"a revealed mimic's item",
       [](ItemSuspendTest& t, CActor& /*player*/) {
         const QzPoint centre{6, 2};
         CItem* object = t.PutItem(eItemCategory::Drug, 0, centre);
         ASSERT_NE(object, nullptr);
         IItemImpl* box = object->GetImpl();
         box->SetMimicInfo(1, 3);
         t.PlayReleasedMimic(box, centre);
         EXPECT_FALSE(box->IsDisguised());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(StartFreshCase());
    CActor& player = Place(eActorCategory::Player, 2, 2);
    ASSERT_NO_FATAL_FAILURE(c.act(*this, player));
    ExpectContinuesUnchanged(player);
  }
}

}  // namespace
}  // namespace orrin::test
