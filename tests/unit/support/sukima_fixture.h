#pragma once
// Gap-bag tests' shared set-up: the item database with a few bag
// descriptions and names, the run's item manager making the real kinds, and
// helpers that make bags and goods through it. The plain satchel (type 12)
// costs 300 + 50 a slot (sells 150 + 20 a slot); goods of Other type 13 buy
// at 301 and sell at 41.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/item/dungeonitemmanager.h"
#include "game/item/sukimaimpl.h"
#include "game/files/binaryio.h"
#include "game/state/gamerandom.h"
#include "item_database_chunks.h"
#include "item_fixture.h"
#include "item_mark.h"

namespace orrin::test {

// A bag of the type made by the run's item manager, with the capacity.
inline CSukimaImpl* MakeSukima(CDungeonItemManager& manager, int type, int capacity) {
  CSukimaImpl* made = AsSukima(manager.CreateItem(static_cast<int>(eItemCategory::Sukima), type));
  EXPECT_NE(made, nullptr) << "bag type " << type;
  if (made) made->SetCapacity(capacity);
  return made;
}

class SukimaTest : public ItemTest {
 protected:
  static constexpr int kSukima = static_cast<int>(eItemCategory::Sukima);
  static constexpr int kNormal = 12;
  static constexpr int kGoods = 13;

  // Extra Lua per chunk, appended to the defaults.
  virtual void addChunks(std::vector<std::string>& /*chunks*/) {}

  void SetUp() override {
    ItemTest::SetUp();
    std::vector<std::string> chunks = EmptyItemDescChunks();
    chunks[7] +=
        "Desc[13] = { order = 5, buy = 300, sell = 150, stride = { buy = 50, sell = 20 },"
        " flags = eSukimaFlags.INSERT + eSukimaFlags.RETRIEVE }\n";
    chunks[9] += "Desc[14] = { buy = 301, sell = 41 }\n";
    chunks[12] +=
        "CaptionDesc[8][13] = { name = 'Satchel', yomi = 'satchel', caption = 'Holds things.' }\n"
        "CaptionDesc[10][14] = { name = 'Token' }\n";
    addChunks(chunks);
    ASSERT_TRUE(database_.load(chunks));
    GameRandom::Instance().setSeed(5);
    // A fresh manager installs its hooks into the services reset above.
    DestroyDungeonItemManager();
    manager = CDungeonItemManager::GetInstance();
  }
  void TearDown() override {
    // Holders the tests made up or let go of first are forgotten.
    for (size_t i = 0; i < manager->GetItems().Size(); ++i) {
      IItemImpl* item = manager->GetItems().At(i);
      if (item->location_ == eItemLocation::Floor || item->location_ == eItemLocation::Inventory) item->ClearHolder();
    }
    DestroyDungeonItemManager();
    ItemTest::TearDown();
  }

  CSukimaImpl* bag(int capacity, int type = kNormal) { return MakeSukima(*manager, type, capacity); }
  IItemImpl* goods(int type = kGoods) { return manager->CreateItem(static_cast<int>(eItemCategory::Other), type); }
  IItemImpl* make(eItemCategory category, int type) { return manager->CreateItem(static_cast<int>(category), type); }
  bool listed(const IItemImpl* item) const { return manager->Owns(item); }
  // The same for an item a step may have deleted, marked before the step.
  bool listed(const ItemMark& item) const { return item.ListedBy(*manager); }
  std::vector<uint8_t> saveManager() {
    BinaryWriter writer;
    manager->Save(writer);
    return writer.Take();
  }
  void loadManager(const std::vector<uint8_t>& bytes) {
    BinaryReader reader(bytes, 0);
    manager->Load(reader);
  }

  CDungeonItemManager* manager = nullptr;

 private:
  LoadedItemDatabase database_;
};

}  // namespace orrin::test
