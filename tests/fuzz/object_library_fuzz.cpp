// libFuzzer target: the "GameObj" and "Actor" tables called with argument
// lists from arbitrary bytes (tests/unit/support/library_calls.h) over a
// small floor with a player, a partner, an enemy, an actor released this
// turn, a floor item and an effect. A call that raises a Lua error or returns more than
// one value aborts. Inputs that crash are kept as cases in
// tests/unit/dungeon_gameobjlib_test.cpp.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "game/actor/actor.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/script/gameobjcommand.h"
#include "game/dungeon/turnmanager.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/inventory.h"
#include "game/item/item.h"
#include "game/script/scriptmanager.h"
#include "unit/support/dungeon_floor.h"
#include "unit/support/library_calls.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static ScriptManager* scripts = [] {
    auto* m = new ScriptManager();
    m->AddCommand(new GameObjCommand(CGameObjManager::GetInstance()));
    m->Initialize();
    // Plain items of every category: the bag and its lookups, without tables.
    CDungeonItemManager::GetInstance()->SetItemMaker(
        [](int, int) -> std::unique_ptr<IItemImpl> { return std::make_unique<IItemImpl>(); });
    return m;
  }();
  static const std::vector<orrin::test::LibraryFunction> functions =
      orrin::test::ListLibraryFunctions(scripts->GetState(), {"GameObj", "Actor"});

  CDungeonMap map;
  BuildFloor(map, {"......", "......", "......"});
  CGameObjManager* objects = CGameObjManager::GetInstance();
  objects->Initialize(&map);
  ObjectHandleCounter() = 100;
  const auto make = [&](eActorCategory category, int x) {
    CActor* actor = objects->CreateActor(static_cast<int>(category), 1, 0, 1, -1);
    map.PutGameObj(x, 1, actor);
    return actor;
  };
  CActor* player = make(eActorCategory::Player, 0);
  CActor* partner = make(eActorCategory::Friend, 1);
  CActor* enemy = make(eActorCategory::Enemy, 2);
  CActor* gone = make(eActorCategory::Enemy, 3);
  objects->Release(gone);
  player->inventory_->CreateAndAppend(static_cast<int>(eItemCategory::Weapon), 1);
  IItemImpl* food = CDungeonItemManager::GetInstance()->CreateItem(static_cast<int>(eItemCategory::Food), 1);
  const CItem* item = objects->CreateItem(food);
  const IGameObj* effect = objects->CreateEffect(0);

  orrin::test::LibraryCallTargets targets;
  targets.handles = {player->GetHandle(), partner->GetHandle(), enemy->GetHandle(), gone->GetHandle(), -1, 0};
  targets.handles.push_back(item->GetHandle());
  targets.handles.push_back(effect->GetHandle());
  for (IItemImpl* held : player->inventory_->Items()) targets.items.push_back(held);

  const std::string failure = orrin::test::RunLibraryCalls(scripts->GetState(), functions, targets, data, size);
  if (!failure.empty()) {
    std::fprintf(stderr, "%s\n", failure.c_str());
    std::abort();
  }
  objects->ReleaseAll(false);
  TurnManager::GetInstance()->GetRunner().Reset();
  TurnManager::GetInstance()->GetMessages().Clear();
  CDungeonItemManager::GetInstance()->Clear();
  lua_gc(scripts->GetState(), LUA_GCSTEP, 0);
  return 0;
}
