#pragma once
// Gap-bag kinds' tests' set-up, over the trap floor (the player at (2, 2) in
// the room (1,1)-(7,5) of the 14 x 7 floor): every bag type costs 100 + 30 a
// slot, goods of Other type 13 buy at 301, the first drug type at 120; every
// orb (buys 40, sells 20) may sit on equipment. The shop's debts are recorded
// in `debts`; the kinds' lines are short test texts. useStock() gives the
// floor a description with its first two stock rows, two traps and one enemy
// kind (a later call replaces the rows).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/dictionaries/dungeondescset.h"
#include "game/dictionaries/itemtable.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/itemservices.h"
#include "game/item/sukimakinds.h"
#include "game/script/scriptmanager.h"
#include "item_database_chunks.h"
#include "sukima_fixture.h"
#include "trap_floor.h"

namespace orrin::test {

class SukimaFloorTest : public TrapFloorTest {
 protected:
  static constexpr int kSukima = static_cast<int>(eItemCategory::Sukima);

  void SetUp() override {
    TrapFloorTest::SetUp();
    std::vector<std::string> chunks = EmptyItemDescChunks();
    chunks[0] += "Desc[1] = { { max_aug = 10 } }\n";
    chunks[4] += "Desc[1] = { buy = 120, sell = 60 }\n";
    chunks[8] += "for i = 1, 137 do Desc[i] = { flags = 7, buy = 40, sell = 20 } end\n";
    chunks[7] += "for i = 1, 24 do Desc[i] = { buy = 100, sell = 50, stride = { buy = 30, sell = 10 } } end\n";
    chunks[9] += "Desc[14] = { buy = 301, sell = 41 } Desc[2] = { buy = 10, sell = 5 }\n";
    ASSERT_TRUE(kindsDatabase_.load(chunks));
    DestroyDungeonItemManager();  // a fresh one installs its hooks
    manager = CDungeonItemManager::GetInstance();
    FloorPopulation population = map_.GetPopulation();
    population.items = manager;
    population.game = &game_;
    map_.SetPopulation(population);
    ItemServices::getInstance().addShopDebt = [this](uint32_t amount) { debts.push_back(amount); };
    std::map<std::string, std::string> texts = DrugTexts();
    for (const auto& text : trapTexts()) texts.insert(text);
    texts.insert({
        {"const_g_pszHealingSukimaMessage_0", "soothed {0}"},
        {"const_g_pszHealMessage_6", "powerfull {0}"},
        {"const_g_pszHealMessage_7", "cured {0}"},
        {"const_g_pszStorageSukimaMessage_0", "storage full {0}"},
        {"const_g_pszConditionMessages_7", "asleep {0}"},
        {"const_g_pszConditionMessages_43", "cursed {0}"},
        {"const_g_pszConditionMessages_19", "sheltered {0}"},
        {"const_g_pszForgettingTrapMessage_0", "forgot {0}"},
        {"const_g_pszForgettingTrapMessage_1", "kept {0}"},
        {"const_g_szInactiveShelterMessage_0", "no shelter {0}"},
        {"const_g_pszExtractionSukimaMessage_0", "pressed {0}"},
        {"const_g_pszShopMessage_WarningVacuum", "hands off"},
    });
    ASSERT_NO_FATAL_FAILURE(texts_.set(texts));
  }
  void TearDown() override {
    ItemServices::getInstance().addShopDebt = nullptr;
    CActionManager::DestroyInstance();
    TrapFloorTest::TearDown();
  }

  // The floor's description: stock rows 0 and 1 as given (Lua entries
  // {category, type, weight}), the traps Confusion and Slow, and one enemy kind.
  void useStock(const std::string& items, const std::string& money) {
    if (!stocked_) {
      ASSERT_TRUE(scripts_.Initialize());
      scripts_.OpenLibraries(ScriptManager::LibTable);
      ASSERT_TRUE(set_.Init(28, 3, &scripts_));
      stocked_ = true;
    }
    const std::string dungeon = "DropRangeTable = { traps = {{{1, 0}, {1, 1}}} } ItemDropTable = {" + items +
                                "} MoneyTable = {" + money + "} TrapTable = { {11, 3, 5}, {11, 4, 5} }";
    ASSERT_TRUE(set_.LoadDungeonChunk(dungeon.data(), dungeon.size(), "d028/dungeon.lua"));
    const std::string floor =
        "FloorDesc = { map_size = {14, 7}, player_point = {2, 2}, max_enemy_count = 20,"
        " enemies = { {" + std::to_string(kStockEnemy) + ", 0, 1, -1, -1, 0, 10, 0} } }";
    ASSERT_TRUE(set_.LoadFloorChunk(0, floor.data(), floor.size(), "d028/floor.lua"));
    for (eStockRow row : {eStockRow::Items, eStockRow::Money, eStockRow::Traps}) {
      set_.BuildFloorItemList(static_cast<int>(row));
    }
    FloorPopulation population = map_.GetPopulation();
    population.desc = &set_;
    map_.SetPopulation(population);
  }

  CSukimaImpl* bag(int type, int capacity) { return MakeSukima(*manager, type, capacity); }
  IItemImpl* make(eItemCategory category, int type) { return manager->CreateItem(static_cast<int>(category), type); }
  // Puts the item in as the insert action does: the insertion, then the hook
  // at 0.2 s; plays the sequence.
  void insert(CSukimaImpl& into, IItemImpl* item, CActor* actor = nullptr) {
    ASSERT_TRUE(into.Insert(item));
    CCommandController sequence;
    into.OnInsert(sequence, actor ? actor : player_, item, 0.2f);
    play(sequence);
  }

  // The enemy kind of useStock's floor.
  static constexpr int kStockEnemy = 13;

  CDungeonItemManager* manager = nullptr;
  std::vector<uint32_t> debts;
  ScriptManager scripts_;
  DungeonDescSet set_;

 private:
  LoadedItemDatabase kindsDatabase_;
  bool stocked_ = false;
};

}  // namespace orrin::test
