// The shopkeepers' share of the enemy phase: a shop room with its two
// keepers posted at the west and south entrances, the player inside owing
// for 30 goods in his and his partner's bags and moving to another cell of
// the room each turn.
// Each keeper picks its destination again (as the shop does when the debt
// changes), decides, and either steps toward its post (a queued move,
// dropped) or stands there turning to the player. The keepers go back to
// their home cells between turns (timing paused). Goal: under 50 us CPU a
// turn for both keepers.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/actor/actor.h"
#include "game/actor/actorcontroller.h"
#include "game/actor/guard.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/shop.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/inventory.h"
#include "game/item/item.h"
#include "unit/support/shop_floor.h"

namespace {

constexpr int kUnpaidGoods = 30;
constexpr int kKeeperType = 154;

void BM_ShopkeepersPhaseWithThirtyUnpaidGoods(benchmark::State& state) {
  CGameObjManager::DestroyInstance();
  CActionManager::DestroyInstance();
  DestroyDungeonItemManager();
  CGameObjManager* objects = CGameObjManager::GetInstance();
  CActionManager* actions = CActionManager::GetInstance();
  CDungeonItemManager* items = CDungeonItemManager::GetInstance();
  items->SetItemMaker([](int category, int type) { return orrin::test::MakeShopTestItem(category, type, false); });
  CDungeonMap map;
  const orrin::test::ShopTestRooms rooms = orrin::test::BuildShopTestFloor(map);
  objects->Initialize(&map);
  map.GetShop().Setup(rooms.shop, eShopType::Trubbleton);

  CActor* player = objects->CreateActor(static_cast<int>(eActorCategory::Player), 1, 0, 1, 0);
  map.SetGameObjCell(orrin::test::kInsideShop.x, orrin::test::kInsideShop.y, player);
  map.SetViewer(player);
  // Without a dungeon a bag holds 20: a partner in a corner of the room,
  // off the player's walk, carries the rest.
  constexpr Orrin::Primitive::QzPoint kPartnerCell{7, 2};
  CActor* partner = objects->CreateActor(static_cast<int>(eActorCategory::Friend), 1, 0, 1, 0);
  if (partner == nullptr || !map.SetGameObjCell(kPartnerCell.x, kPartnerCell.y, partner)) {
    state.SkipWithError("the partner could not be placed");
    return;
  }
  for (int i = 0; i < kUnpaidGoods; ++i) {
    IItemImpl* goods = items->CreateItem(static_cast<int>(eItemCategory::Food), orrin::test::kPricedGoodsType);
    CInventory* bag = player->inventory_->IsFull() ? partner->inventory_ : player->inventory_;
    if (goods == nullptr || !goods->SetShopFlag() || bag->Append(goods) != goods) {
      state.SkipWithError("the goods could not be carried");
      return;
    }
  }

  std::vector<CActor*> keepers;
  std::vector<Orrin::Primitive::QzPoint> homes;
  const Orrin::Primitive::QzPoint entrances[] = {orrin::test::kShopWestEntrance, orrin::test::kShopSouthEntrance};
  for (int k = 0; k < 2; ++k) {
    const GuardPosts posts = map.GetShop().GetGuardPosts(entrances[k], k);
    CActor* keeper = objects->CreateActor(static_cast<int>(eActorCategory::NonPlayer), kKeeperType, 0, 1, 0);
    auto* guard = keeper ? dynamic_cast<Guard*>(keeper->GetBehaviour()) : nullptr;
    if (guard == nullptr || !map.SetGameObjCell(posts.sides[0].x, posts.sides[0].y, keeper)) {
      state.SkipWithError("a keeper could not be placed");
      return;
    }
    guard->SetPosts(posts.post, posts.sides);
    keepers.push_back(keeper);
    homes.push_back(posts.sides[0]);
  }
  if (CShop::GetUnpaidTotal() != kUnpaidGoods * orrin::test::kPricedBuyPrice) {
    state.SkipWithError("the goods are not owed");
    return;
  }

  // The player's walk: the room's middle cells, one a turn.
  const std::vector<Orrin::Primitive::QzPoint> walk = {{5, 3}, {6, 3}, {6, 4}, {6, 5}, {5, 5}, {4, 5}, {4, 4}, {4, 3}};
  size_t step = 0;
  int64_t moves = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const Orrin::Primitive::QzPoint at = walk[step++ % walk.size()];
    map.PutGameObj(at.x, at.y, player);
    state.ResumeTiming();
    for (CActor* keeper : keepers) {
      auto* guard = static_cast<Guard*>(keeper->GetBehaviour());
      guard->UpdateGuardPost();
      IActorController* controller = keeper->GetController();
      if (controller->DecideAttack(guard) == 0) {
        moves += controller->Move(guard) ? 1 : 0;
      } else {
        controller->Attack(guard);
      }
    }
    state.PauseTiming();
    actions->Clear();
    for (size_t i = 0; i < keepers.size(); ++i) map.PutGameObj(homes[i].x, homes[i].y, keepers[i]);
    state.ResumeTiming();
  }
  state.counters["moves_per_turn"] = benchmark::Counter(static_cast<double>(moves), benchmark::Counter::kAvgIterations);
  actions->Clear();
  CActionManager::DestroyInstance();
  player->inventory_->ReleaseAll();
  partner->inventory_->ReleaseAll();
  objects->ReleaseAll(false);
  objects->DestroyReleased(nullptr);
  CGameObjManager::DestroyInstance();
  DestroyDungeonItemManager();
}
BENCHMARK(BM_ShopkeepersPhaseWithThirtyUnpaidGoods)->Unit(benchmark::kMicrosecond);

}  // namespace
