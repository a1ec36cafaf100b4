#pragma once
// Equipment tests' set-up: the sample item data (content/lua/item) loaded as
// the game loads it, with Lua a test may append to an entry first, the
// sample texts in the text pool, and a wearer whose status recomputations
// and appearance refreshes are counted.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/app/gamemanager.h"
#include "game/actor/actor.h"
#include "game/item/equipimpl.h"
#include "game/item/itemdatabase.h"
#include "game/dictionaries/itemenums.h"
#include "game/item/itemfactory.h"
#include "game/item/itemgrowth.h"
#include "game/script/scriptmanager.h"
#include "build_paths.h"
#include "files.h"
#include "item_fixture.h"
#include "sample_texts.h"

namespace orrin::test {

class EquipTest : public ItemTest {
 protected:
  // item_desc.spk's entries 0..12, in the order the game reads them.
  static constexpr const char* kItemFiles[] = {"weapon.lua", "shield.lua", "amulet.lua", "food.lua",  "drug.lua",
                                               "card.lua",   "tag.lua",    "sukima.lua", "orb.lua",   "other.lua",
                                               "material.lua", "globals.lua", "captions.lua"};

  void SetUp() override {
    ItemTest::SetUp();
    ASSERT_TRUE(scripts_.Initialize());
    scripts_.OpenLibraries(ScriptManager::LibTable);
    for (const CGameManager::GameDataExport& e : CGameManager::gameDataExports()) e.publish(scripts_.GetState());
    const std::string dir = std::string(ORRIN_SOURCE_DIR) + "/content/lua/item/";
    for (const char* file : kItemFiles) chunks_.push_back(readText(dir + file));
    useTexts(SampleTexts());
    ItemServices::getInstance().recalcStatus = [this](CActor* actor) { recalcs_.push_back(actor); };
    ItemServices::getInstance().refreshEquipAppearance = [this](CActor* actor) { appearanceRefreshes_.push_back(actor); };
  }
  void TearDown() override {
    FreeItemDatabase();
    ItemTest::TearDown();
  }

  // Lua run after an entry's sample chunk (0 weapons, 1 shields, 2 amulets,
  // 8 orbs, 11 the constants, 12 the texts).
  void add(int entry, const std::string& lua) { chunks_[static_cast<size_t>(entry)] += "\n" + lua + "\n"; }
  void load() { ASSERT_TRUE(LoadItemDatabaseChunks(scripts_, chunks_, 1)); }

  // A new equipment of the identity, set up from its tables.
  static std::unique_ptr<CEquipImpl> make(eItemCategory category, int type) {
    std::unique_ptr<IItemImpl> item = CreateItemImpl(static_cast<int>(category), type);
    EXPECT_NE(dynamic_cast<CEquipImpl*>(item.get()), nullptr);
    EXPECT_TRUE(item && item->Init(static_cast<int>(category), type));
    return std::unique_ptr<CEquipImpl>(static_cast<CEquipImpl*>(item.release()));
  }
  static std::unique_ptr<CEquipImpl> weapon(int type) { return make(eItemCategory::Weapon, type); }
  static std::unique_ptr<CEquipImpl> shield(int type) { return make(eItemCategory::Shield, type); }
  static std::unique_ptr<CEquipImpl> amulet(int type) { return make(eItemCategory::Amulet, type); }

  // The type number of an enumerator name ("WoodenStick"); -1 when none.
  static int typeOf(eItemCategory category, const char* name) {
    const int32_t type = ItemTypeNamed(static_cast<int32_t>(category), name);
    if (type < 0) ADD_FAILURE() << "no type " << name;
    return type;
  }

  // Experience up to a level of a rank (by that rank's exp_mag), then the level update.
  static void reach(CEquipImpl& item, size_t rank, uint32_t level) {
    const uint64_t exp = GetExpForLevel(level, (*item.GetRankTable())[rank].exp_mag);
    ASSERT_GE(exp, item.exp_);
    item.AddExp(exp - item.exp_);
    item.UpdateLevel();
    ASSERT_EQ(item.rank_, rank);
    ASSERT_EQ(item.level_, static_cast<int32_t>(level));
  }

  // An orb of the type with its description's defaults.
  static std::unique_ptr<OrbData> orb(eOrbType type) {
    auto made = CreateOrbData(static_cast<int32_t>(type));
    made->ResetToDesc();
    return made;
  }

  // Puts the item into the wearer's bag and on.
  static void wear(CActor& wearer, CEquipImpl& item) {
    item.SetInventoryHolder(&wearer);
    item.Equip();
  }

  ScriptManager scripts_;
  std::vector<std::string> chunks_;
  std::vector<CActor*> recalcs_;
  std::vector<CActor*> appearanceRefreshes_;
};

}  // namespace orrin::test
