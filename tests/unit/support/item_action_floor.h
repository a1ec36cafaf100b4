#pragma once
// Set-up of the item action tests (equip and exchange, use, throw, burnout) over
// the weapon tests' floor with its item manager and object list: real item
// kinds made by the floor's manager (weapon type 3 two-handed), carried or
// laid on cells, the texts of the item actions' lines, and a runner that
// starts one action as the action manager does and plays it out.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/inventory.h"
#include "game/item/item.h"
#include "game/files/binaryio.h"
#include "game/save/saveimage.h"
#include "game/sound/soundmanager.h"
#include "game/state/textformat.h"
#include "weapon_floor.h"
#include "worn_again.h"

namespace orrin::test {

class ItemActionFloorTest : public WeaponFloorTest {
 protected:
  static constexpr int kTwoHandedWeapon = 3;

  void SetUp() override {
    WeaponFloorTest::SetUp();
    UseFloorPopulation();
    ASSERT_NO_FATAL_FAILURE(itemTexts_.set({
        {"const_g_pszEquipMessage_0", "{0} wears {1}"},
        {"const_g_pszEquipMessage_1", "{0} took off {1}"},
        {"const_g_pszEquipMessage_2", "{0} is frozen"},
        {"const_g_pszEquipMessage_3", "{0} is cursed"},
        {"const_g_pszEquipMessage_4", "{0} is stuck with {1}"},
        {"const_g_pszEquipMessage_5", "bag full"},
        {"const_g_pszEquipMessage_6", "{0} is sealed"},
        {"const_g_pszExchangeMessage_0", "took {0} for {1}"},
        {"const_g_szGravityMessage_0", "gravity"},
        {"const_g_pszTakeMessage_3", "{0} is fixed"},
        {"const_g_pszSukimaMessage_4", "no bag in a bag"},
        {"const_g_pszSukimaMessage_10", "{0} gives nothing back"},
        {"const_g_pszSukimaMessage_12", "{0} is a cursed bag"},
        {"const_g_pszSukimaMessage_13", "{0} is a frozen bag"},
        {"const_g_szSilenceMessage_0", "{0} is silent"},
        {"const_g_pszMuteMessage_1", "no voice"},
        {"const_g_pszIdentifiedMessage_0", "{0} is {1}"},
        {"const_g_pszHealMessage_2", "{0} ate {1}"},
        {"const_g_pszFoodMessage_0", "{0} is full"},
        {"const_g_pszFoodMessage_1", "{0} is less hungry"},
        {"const_g_pszFoodMessage_3", "{0} toasted"},
        {"const_g_pszMiracleOrbMessage_0", "{0} paid"},
        {"const_g_pszItemFlagMessage_5", "the bag thawed"},
        {"const_g_pszItemguardTagMessage_0", "guarded by {0}"},
        {"const_g_pszIncinerationTrapMessage_0", "tags scorched"},
        {"const_g_pszUseFailedMessage_0", "{0} is full"},
        {"UseItemAction_304", "{0} cannot"},
        {"const_g_pszAttackDamageMessage_0", "{0} takes {1}"},
        {"const_g_pszUseMessage_0", "{0} eats {1}"},
        {"const_g_pszUseMessage_1", "{0} cursed gear"},
        {"const_g_pszUseMessage_2", "{0} frozen gear"},
        {"const_g_pszUseMessage_3", "{0} drinks {1}"},
        {"const_g_pszUseMessage_4", "{0} cursed drug"},
        {"const_g_pszUseMessage_5", "{0} frozen drug"},
        {"const_g_pszUseMessage_6", "{0} reads {1}"},
        {"const_g_pszUseMessage_7", "{0} cursed card"},
        {"const_g_pszUseMessage_9", "{0} sticks {1}"},
        {"const_g_pszUseMessage_12", "{0} opens {1}"},
        {"const_g_pszUseMessage_15", "{0} holds up {1}"},
        {"const_g_pszUseMessage_18", "{0} uses {1}"},
        {"const_g_pszThrowMessage_0", "{0} throws {1}"},
        {"const_g_pszThrowMessage_1", "{0} landed"},
        {"const_g_pszThrowMessage_2", "{0} scattered"},
        {"const_g_pszThrowMessage_3", "{1} hit {2} for {3}"},
        {"const_g_pszItemLostMessage_0", "{0} was lost"},
        {"const_g_pszDropMessage_2", "{0} fell"},
        {"const_g_pszAttackActionMessage_2", "{0} on average"},
        {"const_g_pszReleaseMimicMessage_0", "{0} jumped out"},
        {"const_g_pszReleaseMimicMessage_1", "nothing in {0}"},
    }));
  }
  void TearDown() override {
    for (CActor* actor : carriers_) {
      actor->equipment_ = {};
      if (actor->inventory_ != nullptr) actor->inventory_->ReleaseAll();
    }
    carriers_.clear();
    WeaponFloorTest::TearDown();
    // The floor and the actors are gone: the next test starts on an empty manager.
    if (CDungeonItemManager* items = CDungeonItemManager::FindInstance()) {
      for (size_t i = 0; i < items->GetItems().Size(); ++i) items->GetItems().At(i)->ClearHolder();
    }
    DestroyDungeonItemManager();
  }

  // Weapon type 3 is two-handed.
  void AddItemLua(std::vector<std::string>& chunks) override {
    chunks[0] += "Desc[" + std::to_string(kTwoHandedWeapon + 1) + "] = { { flags = 8 } }\n";
  }

  static CDungeonItemManager& Items() { return *CDungeonItemManager::GetInstance(); }
  static IItemImpl* Make(eItemCategory category, int type) {
    IItemImpl* item = Items().CreateItem(static_cast<int>(category), type);
    EXPECT_NE(item, nullptr) << static_cast<int>(category) << "/" << type;
    return item;
  }
  // An item of the kind appended to the actor's bag.
  IItemImpl* Carry(CActor& actor, eItemCategory category, int type) {
    IItemImpl* item = Make(category, type);
    EXPECT_EQ(actor.inventory_->Append(item), item);
    carriers_.push_back(&actor);
    return item;
  }
  // The same, worn in the slot.
  IItemImpl* CarryWorn(CActor& actor, eItemCategory category, int type, eEquipSlot slot) {
    IItemImpl* item = Carry(actor, category, type);
    actor.Equip(static_cast<int>(slot), item, true);
    EXPECT_EQ(actor.GetEquipment(slot), item);
    return item;
  }
  // Fills the actor's bag up to the capacity with plain drugs.
  void FillBag(CActor& actor) {
    while (!actor.inventory_->IsFull()) Carry(actor, eItemCategory::Drug, 0);
  }
  IItemImpl* Lay(eItemCategory category, int type, Orrin::Primitive::QzPoint at) {
    CItem* object = PutItem(category, type, at);
    return object != nullptr ? object->GetImpl() : nullptr;
  }

  // Queues the action with the action manager (which starts it) and plays
  // everything queued to its end; answers what AddAction answered.
  static bool Play(std::unique_ptr<CAction> action) {
    const bool queued = CActionManager::GetInstance()->AddAction(std::move(action));
    EXPECT_TRUE(RunActions());
    return queued;
  }

  // The same, the floor's objects running their frames too (hit and break
  // bursts, a monster's jump-out play out).
  bool PlayWithObjects(std::unique_ptr<CAction> action) {
    const bool queued = CActionManager::GetInstance()->AddAction(std::move(action));
    bool done = false;
    for (int frame = 0; frame < 20000 && !done; ++frame) {
      CSoundManager::getInstance()->update(kFrame);
      objects->Update(kFrame);
      done = CActionManager::GetInstance()->Update(kFrame);
    }
    EXPECT_TRUE(done);
    return queued;
  }

  // A suspend of the run's items and the actor's bag: the item manager's
  // section, then the bag's.
  struct Suspended {
    std::vector<uint8_t> items;
    std::vector<uint8_t> bag;
    bool operator==(const Suspended&) const = default;
  };
  static Suspended Suspend(const CActor& actor) {
    BinaryWriter items;
    Items().Save(items);
    BinaryWriter bag;
    actor.inventory_->Save(bag);
    return {items.Take(), bag.Take()};
  }
  // Continues from a suspend: the actor lets go of what it wore and carried,
  // the manager and the bag load the sections back, and the worn items take
  // their slots again by their equipped flag. Only for a floor without
  // items lying on it: the manager's load replaces every item.
  static void Continue(CActor& actor, const Suspended& suspended) {
    actor.equipment_ = {};
    actor.inventory_->ReleaseAll();
    BinaryReader items(suspended.items, SaveImage::kVersion);
    Items().Load(items);
    BinaryReader bag(suspended.bag, SaveImage::kVersion);
    actor.inventory_->Load(bag);
    WearEquippedAgain(actor);
  }
  // Suspends, continues and suspends again: the two suspends are equal.
  static void ExpectRoundTrip(CActor& actor) {
    const Suspended first = Suspend(actor);
    Continue(actor, first);
    const Suspended second = Suspend(actor);
    EXPECT_EQ(second.items, first.items) << "a second suspend writes the same item section";
    EXPECT_EQ(second.bag, first.bag) << "and the same bag";
  }

  std::vector<CActor*> carriers_;
  ScopedConstTexts itemTexts_;
};

}  // namespace orrin::test
