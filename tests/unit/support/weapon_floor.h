#pragma once
// Set-up of the weapon attack tests (the normal attack, the strike, the
// knock-back) over the death tests' floor: the player at will in the seen
// room (0,0)-(5,5), columns from 7 on out of sight. An item database where
// every orb counts on weapons, shields and amulets; stand-in items worn with
// orbs of given numbers; a battle draw source whose raw draws all answer one
// value (0 hits, 99 misses a plain strike) or, seeded, run an LCG and count;
// the texts of the attack, heal, knock-back, barrage and blast lines; and, on request, a
// floor that makes items and landforms.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/command/commandcontroller.h"
#include "game/attack/attackmethod.h"
#include "game/battle/battlerandom.h"
#include "game/dungeon/floorpopulation.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/landform.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/item.h"
#include "game/item/orbdata.h"
#include "item_database_chunks.h"
#include "life_actions.h"

namespace orrin::test {

class WeaponFloorDraws : public IBattleRandom {
 public:
  uint32_t Raw() override {
    ++count;
    if (!seeded) return raw;
    state = state * 1664525u + 1013904223u;
    return state >> 8;
  }
  int32_t Range(int32_t lo, int32_t hi) override {
    if (!seeded) return lo;
    return lo + static_cast<int32_t>(Raw() % static_cast<uint32_t>(hi - lo + 1));
  }
  float RangeFloat(float lo, float hi) override {
    if (!seeded) return lo;
    return lo + (hi - lo) * static_cast<float>(Raw() % 1000u) / 1000.0f;
  }
  void Seed(uint32_t seed) {
    seeded = true;
    state = seed;
    count = 0;
  }
  uint32_t raw = 0;
  bool seeded = false;
  uint32_t state = 0;
  int count = 0;
};

class WeaponFloorTest : public LifeActionTest {
 protected:
  void SetUp() override {
    LifeActionTest::SetUp();
    previous_ = ReplaceBattleRandom(&draws_);
    std::vector<std::string> chunks = EmptyItemDescChunks();
    chunks[8] += "for i = 1, 137 do Desc[i] = { flags = 7 } end\n";
    AddItemLua(chunks);
    itemDatabase_ = std::make_unique<LoadedItemDatabase>();
    ASSERT_TRUE(itemDatabase_->load(chunks));
    ASSERT_NO_FATAL_FAILURE(attackTexts_.set({
        {"const_g_pszAttackActionMessage_0", "{0} hits {1} for {2}"},
        {"const_g_pszAttackActionMessage_1", "{0} hit {1} {2} in all"},
        {"const_g_pszAttackActionMessage_2", "{0} each on average"},
        {"const_g_pszAttackDamageMessage_0", "{0} takes {1}"},
        {"const_g_pszAttackActionMessage_4", "{0} dealt {1} {2} in all"},
        {"const_g_pszAttackActionMessage_5", "{0} on average"},
        {"const_g_pszAttackActionMessage_3", "{0} felled {1} at a stroke"},
        {"const_g_pszDamageMessage_4", "{0} lost {1} power"},
        {"const_g_pszHealMessage_0", "{0} healed {1}"},
        {"const_g_pszBlowOutMessage_0", "{0} knocked {1} for {2}"},
        {"const_g_pszBlowOutMessage_1", "{0} ran into {1} for {2}"},
        {"const_g_pszBlowOutMessage_2", "{0} hit hard for {1}"},
        {"const_g_szTurbulentAirMessage_0", "{0} was blown away"},
        {"const_g_pszBarrageMessage_0", "{0} fires"},
        {"const_g_pszDetonatingPowderMessage_0", "{0} was caught in the blast"},
        {"const_g_pszDetonatingPowderMessage_1", "the blast around {0} caught many"},
        {"const_g_pszExplosionSukimaMessage_1", "the blast caught many"},
        {"const_g_szCounterCurseMessage_0", "the curse turned the blast"},
        {"const_g_pszItemFlagMessage_5", "the bag thawed"},
    }));
  }
  void TearDown() override {
    sequence_.Clear();
    for (CActor* wearer : wearers_) wearer->equipment_ = {};
    wearers_.clear();
    ReplaceBattleRandom(previous_);
    LifeActionTest::TearDown();
    items_.clear();
    itemDatabase_.reset();
  }

  // Lua a derived fixture appends to the item description chunks (0
  // weapons, 1 shields, 2 amulets, 8 orbs) before they load.
  virtual void AddItemLua(std::vector<std::string>& chunks) { (void)chunks; }

  // One use of the method: prepared, resolved, executed seen (played out
  // through sequence_) or unseen; then the actions it queued run. False: the
  // method refused the use.
  bool UseMethod(CAttackMethod& method, CActor& user, bool shown, IGameObj* target = nullptr) {
    CActionManager::GetInstance();  // the game's manager is always there to take what the use queues
    sequence_.Clear();
    method.Prepare(&user, target, &sequence_);
    if (!method.CanExecute()) return false;
    method.shown_ = shown;
    method.Execute();
    if (shown) {
      sequence_.Start();
      for (int frame = 0; frame < 5000 && !sequence_.IsFinished(); ++frame) sequence_.Update(kFrame);
      EXPECT_TRUE(sequence_.IsFinished());
    }
    EXPECT_TRUE(RunActions());
    return true;
  }

  // A table's next case starts on a fresh fixture. Called through
  // ASSERT_NO_FATAL_FAILURE, so that a set-up that fails ends the test.
  void StartFreshCase() {
    scripts_->Shutdown();
    TearDown();
    SetUp();
  }

  // A stand-in item of the slot's category worn in the slot (slot 1 takes a
  // weapon when asked: a dual wielder).
  IItemImpl& Wear(CActor& wearer, eEquipSlot slot, bool weapon = false) {
    static constexpr eItemCategory kCategory[] = {eItemCategory::Weapon, eItemCategory::Shield, eItemCategory::Amulet};
    items_.push_back(std::make_unique<IItemImpl>());
    IItemImpl& item = *items_.back();
    const eItemCategory category = weapon ? eItemCategory::Weapon : kCategory[static_cast<int>(slot)];
    EXPECT_TRUE(item.Init(static_cast<int>(category), 0));
    wearer.equipment_[static_cast<size_t>(slot)] = &item;
    wearers_.push_back(&wearer);
    return item;
  }
  // An orb of the type on the item; `number` is its rate or its value by the
  // orb's kind (a rate-and-value orb always fires).
  static void PutWeaponOrb(IItemImpl& item, eOrbType type, uint32_t number) {
    std::unique_ptr<OrbData> orb = CreateOrbData(static_cast<int32_t>(type));
    ASSERT_NE(orb, nullptr) << "orb type " << static_cast<int>(type);
    if (auto* rate = dynamic_cast<RateOrb*>(orb.get())) {
      rate->rate = number;
    } else if (auto* value = dynamic_cast<ValueOrb*>(orb.get())) {
      value->value = number;
    } else if (auto* both = dynamic_cast<RateValueOrb*>(orb.get())) {
      both->rate = 100;
      both->value = static_cast<uint16_t>(number);
    }
    item.AppendOrb(std::move(orb));
  }

  // The floor makes items and landforms (the item manager, the object
  // list), for a test that puts them around the attacker.
  void UseFloorPopulation() {
    FloorPopulation population;
    population.objects = objects;
    population.items = CDungeonItemManager::GetInstance();
    population.makeLandform = [this](int32_t type) { return objects->CreateLandform(type); };
    map.SetPopulation(population);
  }
  CLandform* PutLandform(eLandformType type, Orrin::Primitive::QzPoint at) {
    CLandform* landform = map.CreateLandform(static_cast<int>(type), at, PlaceExact);
    EXPECT_NE(landform, nullptr) << "landform " << static_cast<int>(type);
    return landform;
  }
  CItem* PutItem(eItemCategory category, int type, Orrin::Primitive::QzPoint at) {
    CItem* item = map.CreateItemByType(static_cast<int>(category), type, at, PlaceExact);
    EXPECT_NE(item, nullptr) << "item " << static_cast<int>(category) << "/" << type;
    return item;
  }

  WeaponFloorDraws draws_;
  IBattleRandom* previous_ = nullptr;
  std::unique_ptr<LoadedItemDatabase> itemDatabase_;
  std::vector<std::unique_ptr<IItemImpl>> items_;
  std::vector<CActor*> wearers_;
  CCommandController sequence_;  // the last use's steps
  ScopedConstTexts attackTexts_;
};

}  // namespace orrin::test
