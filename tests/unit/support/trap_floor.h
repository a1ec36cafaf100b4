#pragma once
// Trap tests' set-up, over the drug floor: the floor's population knows the
// run's item manager, so traps are laid on cells by the factory and removed
// by their break roll; the route the trap rules read is the fixture's; the
// trap and kind texts are short test texts (trapTexts, which a test may
// extend). lay() puts a trap on a cell, fire() plays one activation through
// its action and every action it queued.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/action/cmdaction.h"
#include "game/dictionaries/routedesc.h"
#include "game/dungeon/floorpopulation.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/itemservices.h"
#include "game/item/trapkinds.h"
#include "drug_floor.h"

namespace orrin::test {

class TrapFloorTest : public DrugFloorTest {
 protected:
  void SetUp() override {
    DrugFloorTest::SetUp();
    CDungeonItemManager::GetInstance()->Clear();
    FloorPopulation population;
    population.objects = objects_;
    population.items = CDungeonItemManager::GetInstance();
    map_.SetPopulation(population);
    ItemServices::getInstance().currentRoute = [this] { return &route_; };
    ASSERT_NO_FATAL_FAILURE(texts_.set(trapTexts()));
  }
  void TearDown() override {
    CActionManager::DestroyInstance();
    // The floor goes first: its map items hand their items back to the manager.
    objects_->ReleaseAll(false);
    DestroyDungeonItemManager();
    DrugFloorTest::TearDown();
  }

  static std::map<std::string, std::string> trapTexts() {
    return {
        {"const_g_pszTrapMessage_0", "{0} trap {1}"},
        {"const_g_pszNoEffectMessage_0", "nothing"},
        {"const_g_pszDamageMessage_2", "hungry {0} {1}"},
        {"const_g_pszDamageMessage_4", "weaker {0} {1}"},
        {"const_g_pszLandMineTrapMessage_0", "boom {0}"},
        {"const_g_pszConditionMessages_0", "confused {0}"},
        {"const_g_pszConditionMessages_6", "trip {0}"},
        {"const_g_pszConditionMessages_7", "asleep {0}"},
        {"const_g_pszConditionMessages_23", "unhinged {0}"},
        {"const_g_pszConditionMessages_27", "bound {0}"},
        {"const_g_pszConditionMessages_29", "sealed {0}"},
        {"const_g_pszConditionMessages_41", "soft {0}"},
        {"const_g_pszConditionMessages_42", "weak {0}"},
        {"const_g_pszCurseMessage_0", "cursed {0}"},
        {"const_g_pszItemFlagMessage_0", "itemcursed {0}"},
        {"const_g_pszItemCurseMessage_1", "shrugged {0}"},
        {"const_g_pszItemCurseMessage_3", "shakes {0}"},
        {"const_g_pszItemCurseMessage_4", "turned {0} {1}"},
        {"const_g_pszItemFlagMessage_4", "frozen {0}"},
        {"const_g_pszFreezingMessage_1", "warm {0}"},
        {"const_g_pszConditionMessages_8", "freeze {0}"},
    };
  }

  // A trap of the type made by the factory, lying on (col, row).
  CTrapImpl& lay(eTrapType type, int col = 2, int row = 2) {
    // What an earlier case left on the cell goes first.
    if (IGameObj* left = map_.GetCell(col, row)->GetObj(eGameObjType::Item)) map_.DestroyGameObj(left);
    CItem* object = map_.CreateItemByType(static_cast<int>(eItemCategory::Trap), static_cast<int>(type), {col, row}, 0);
    EXPECT_NE(object, nullptr);
    CTrapImpl* trap = object != nullptr ? AsTrap(object->GetImpl()) : nullptr;
    if (trap == nullptr) {
      ADD_FAILURE() << "trap type " << static_cast<int>(type) << " was not laid";
      std::abort();
    }
    return *trap;
  }
  // Whether the trap still lies on the floor.
  bool lies(const CTrapImpl& trap) const {
    for (IGameObj* obj : objects_->GetList(eGameObjType::Item)) {
      if (static_cast<CItem*>(obj)->GetImpl() == &trap) return true;
    }
    return false;
  }
  // The trap fires on the actor through its action, and every queued
  // action plays to its end. False: the action was discarded.
  bool fire(CTrapImpl& trap, CActor& actor) {
    CCmdAction<CTrapImpl, CActor> action(&actor, &trap, [](CTrapImpl* owner, CCommandController& steps, CActor* target) {
      return owner->Trigger(&steps, target);
    });
    const bool kept = action.Start();
    if (kept) {
      action.Begin();
      bool ended = false;
      for (int frame = 0; frame < 2000 && !ended; ++frame) ended = action.Update(0.05f);
      EXPECT_TRUE(ended) << "the trap's action still runs after 100 s";
    }
    runQueued();
    return kept;
  }
  static void runQueued() {
    CActionManager* actions = CActionManager::GetInstance();
    bool ended = false;
    for (int frame = 0; frame < 4000 && !ended; ++frame) ended = actions->Update(0.05f);
    EXPECT_TRUE(ended) << "queued actions still run after 200 s";
  }
  // The unseen side: no viewer, nothing is seen.
  void hideEverything() { map_.SetViewer(nullptr); }

  RouteDesc route_;
};

}  // namespace orrin::test
