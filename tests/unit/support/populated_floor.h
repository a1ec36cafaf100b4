#pragma once
// A floor with everything its placement and room operations reach: the
// object and item managers (plain items), a descriptor set over a test
// script state, the dungeon record, the run's game data and the population
// that ties them to the map. The map's draws are scripted (0 once the listed
// values run out). Each test draws its own layout on the map.
#include <memory>
#include <string>

#include "game/actor/actorstatus.h"
#include "game/dictionaries/routedesc.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/landform.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/item.h"
#include "game/state/gamedata.h"
#include "game/state/playrecord.h"
#include "dungeon_data.h"
#include "dungeon_floor.h"

namespace orrin::test {

class PopulatedFloorTest : public DungeonDataTest {
 protected:
  void SetUp() override {
    DungeonDataTest::SetUp();
    CGameObjManager::DestroyInstance();
    DestroyDungeonItemManager();
    ActorStatusTable::Instance().Clear();
    objects = CGameObjManager::GetInstance();
    items = CDungeonItemManager::GetInstance();
    items->SetItemMaker([](int category, int type) -> std::unique_ptr<IItemImpl> {
      auto item = std::make_unique<IItemImpl>();
      if (!item->Init(category, type)) return nullptr;
      return item;
    });
    objects->Initialize(&map);
    map.SetRandomDraw(draws.Fn());
    population.desc = &set_;
    population.route = &route;
    population.game = &game;
    population.objects = objects;
    population.items = items;
    map.SetPopulation(population);
  }
  void TearDown() override {
    objects->ReleaseAll(false);
    objects->DestroyReleased(nullptr);
    CGameObjManager::DestroyInstance();
    DestroyDungeonItemManager();
  }
  // Plain landforms of any type on the object manager's list.
  void MakePlainLandforms() {
    population.makeLandform = [this](int32_t) {
      return static_cast<CLandform*>(objects->Append(new CLandform(nullptr)));
    };
    map.SetPopulation(population);
  }

  CDungeonMap map;
  CGameObjManager* objects = nullptr;
  CDungeonItemManager* items = nullptr;
  ScriptedDraws draws;
  RouteDesc route;
  PlayRecord record;
  GameData game{record, [] { return 1u; }};
  FloorPopulation population;
};

}  // namespace orrin::test
