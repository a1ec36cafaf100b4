#pragma once
// A bench floor: the grid built from rows, the object manager over it, and
// actors the bench places with a given HP. Everything made is released when
// the floor goes.
#include <cstdint>
#include <string>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/actor/actor.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/floorpopulation.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/turnmanager.h"
#include "game/item/dungeonitemmanager.h"
#include "game/state/gamerandom.h"
#include "unit/support/dungeon_floor.h"
#include "setup_check.h"

namespace orrin::bench {

struct ActorFloor {
  CDungeonMap map;
  SetupCheck setup;  // the benchmark asks setup.Failed(state) before it times

  explicit ActorFloor(const std::vector<std::string>& rows) {
    CGameObjManager::DestroyInstance();
    BuildFloor(map, rows);
  }
  ~ActorFloor() {
    CGameObjManager::GetInstance()->ReleaseAll(false);
    CGameObjManager::GetInstance()->DestroyReleased(nullptr);
    CGameObjManager::DestroyInstance();
  }
  ActorFloor(const ActorFloor&) = delete;
  ActorFloor& operator=(const ActorFloor&) = delete;

  // Takes every effect a measured step made off the floor (nothing plays
  // them in a bench).
  static void DropEffects() {
    CGameObjManager* objects = CGameObjManager::GetInstance();
    while (IGameObj* effect = objects->GetList(eGameObjType::Effector).head) objects->Release(effect);
    objects->DestroyReleased(nullptr);
  }

  // Call once the rooms are added: the object manager takes the floor as it is.
  void StartObjects() { CGameObjManager::GetInstance()->Initialize(&map); }

  // A dark floor's start once the rooms are added: the object manager takes
  // it, the generator is seeded, no turn or action manager is left from
  // before, and the floor makes its items (traps, coins, moved goods)
  // through the object and item managers (`desc` as its tables, if any).
  void StartDarkWithItems(uint32_t seed, const DungeonDescSet* desc = nullptr) {
    map.SetDark(true);
    StartObjects();
    GameRandom::Instance().setSeed(seed);
    TurnManager::DestroyInstance();
    CActionManager::DestroyInstance();
    FloorPopulation population;
    population.desc = desc;
    population.objects = CGameObjManager::GetInstance();
    population.items = CDungeonItemManager::GetInstance();
    map.SetPopulation(population);
  }

  // An actor of the category (and actor type) on (x, y) with hp as its HP
  // and maximum. A refusal is kept in `setup` and gives an actor off the
  // floor, so that the set-up runs on to the benchmark's check.
  CActor* Add(eActorCategory category, int x, int y, int32_t hp, int type = 1) {
    CActor* actor = CGameObjManager::GetInstance()->CreateActor(static_cast<int>(category), type, 0, 1, 0);
    if (!setup.Require(actor != nullptr && map.SetGameObjCell(x, y, actor), "an actor could not be made or placed")) {
      actor = &offFloor_;
    }
    actor->hp_ = actor->maxHp_ = hp;
    return actor;
  }

 private:
  CActor offFloor_;
};

}  // namespace orrin::bench
