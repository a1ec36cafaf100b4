// The floor shop's merchandise menu over 50 goods (goods of twenty kinds and
// every fifth a four-slot satchel), bought from in buy mode:
// - BM_MerchandiseMenuFrame: one frame of the open menu on the null device,
//   its update (no key held) and its draw (ten rows, filter tabs, scroll bar,
//   money, key help and the item description panel of the good under the
//   cursor). Goal: under 0.5 ms.
#include <benchmark/benchmark.h>

#include <lua.hpp>

#include <string>
#include <vector>

#include "game/actor/actor.h"
#include "game/dictionaries/routedesc.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/shop.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/inventory.h"
#include "game/item/itemservices.h"
#include "game/menu/dungeonmenucontroller.h"
#include "game/menu/merchandisemenu.h"
#include "game/state/gamedata.h"
#include "game/state/gamerandom.h"
#include "game/state/playrecord.h"
#include "game/ui/uiservices.h"
#include "support/menu_bench.h"
#include "support/menu_bench_keys.h"
#include "support/quiet_log.h"

namespace {

constexpr int kGoods = 50;
// In the script's list, entry 12 is a plain good, since 12 % 5 is 2: the pair {9, 25}, not a
// satchel.
constexpr int kCursorRow = 12;

// The base starts the engine and sets ok; this constructor only ever lowers it, so callers must
// test ok before drawing.
struct MerchandiseBenchFixture : MenuBenchEngine {
  MerchandiseBenchFixture() {
    GameRandom::Instance().setSeed(1);
    route.inventoryCapacity = 20;
    // The services keep pointers into this fixture, so the destructor has to reset each one before
    // the members go.
    ItemServices::getInstance().currentRoute = [this] { return &route; };
    GameServices::getInstance().keys = &input.keys;
    GameServices::getInstance().gameData = &game;
    Orrin::UI::UIServices::getInstance().keys = &input.keys;
    game.moneyCarried = 123456;
    CDungeonItemManager::GetInstance();
    std::string goods;
    // Entry 0 gives {9, 13}, entry 4 the satchel {7, 12, 4}, and entry 20 starts over at {9, 13}.
    // Lua accepts the trailing comma.
    for (int i = 0; i < kGoods; ++i) goods += i % 5 == 4 ? "{7, 12, 4}," : "{9, " + std::to_string(13 + i % 20) + "},";
    L = luaL_newstate();
    const std::string script = "function create_merchandise() return {" + goods + "}, {}, {} end";
    // Running the chunk only defines the function; the goods are made later from this state. After
    // this early return the destructor still runs, hence its null check on L.
    if (L == nullptr || luaL_dostring(L, script.c_str()) != 0) {
      ok = false;
      return;
    }
    map.GetShop().CreateMerchandise(L);
    const std::vector<IItemImpl*>* list = map.GetShop().GetCurrentMerchandise();
    if (list == nullptr || list->size() != static_cast<size_t>(kGoods)) ok = false;
    menu.SetContext(&player);
    menu.Open(CMerchandiseMenu::BuyMode);
    // One step worth sixty frames of fade, taken before timing starts.
    menu.StepFade(1.0f);
    menu.Select(kCursorRow);
    if (menu.GetList().size() != static_cast<size_t>(kGoods)) ok = false;
  }
  // The menu lets go of its list and player first, then the goods are cleared while the Lua state
  // and the item manager still exist.
  ~MerchandiseBenchFixture() {
    menu.Close();
    menu.SetContext(nullptr);
    map.GetShop().ClearMerchandise();
    if (L != nullptr) lua_close(L);
    DestroyDungeonItemManager();
    GameServices::getInstance().keys = nullptr;
    GameServices::getInstance().gameData = nullptr;
    Orrin::UI::UIServices::getInstance().keys = nullptr;
    ItemServices::getInstance().currentRoute = nullptr;
  }

  QuietLog quiet;
  RouteDesc route;
  MenuBenchKeys input;
  PlayRecord play;
  // Takes play, so play must stay declared above it.
  GameData game{play, [] { return 1u; }};
  CDungeonMap map;
  CActor player;
  DungeonMenuController controller;
  // The host is built on the spot, but its map callback looks up the member only when called.
  CMerchandiseMenu menu{controller, [this] {
    DungeonMenuHost host;
    host.map = [this] { return &map; };
    return host;
  }()};
  lua_State* L = nullptr;
};

void BM_MerchandiseMenuFrame(benchmark::State& state) {
  MerchandiseBenchFixture f;
  if (!f.ok) {
    state.SkipWithError("no engine on the null device, or the shop's 50 goods were not made");
    return;
  }
  // Untimed draws keep first-use work out of the measurement.
  for (int warm = 0; warm < 3; ++warm) f.frame([&] { f.menu.Draw(); });
  for (auto _ : state) {
    f.frame([&] {
      f.input.frame({});
      f.menu.StepFade(1.0f / 60.0f);
      f.menu.Update(1.0f / 60.0f);
      f.menu.Draw();
    });
  }
  state.counters["goods"] = static_cast<double>(f.menu.GetList().size());
}
BENCHMARK(BM_MerchandiseMenuFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
