/*
 * Turns the open shop of the current floor into two transcript lines, one for the debt, the
 * keepers and the alarm's guards, the other for the goods. OnFrame rebuilds the texts from the
 * live game objects and writes a text when it differs from the one it wrote last. Comparing whole
 * strings is the change detection, so anything added to a line also decides when that line is
 * written again.
 */
#include "play/playshop.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "game/actor/actor.h"
#include "game/actor/guard.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/floorflags.h"
#include "game/dungeon/floorstatus.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/shop.h"
#include "game/dungeon/turnmanager.h"
#include "game/item/item.h"
#include "game/state/dungeonrunrecord.h"
#include "play/playvisit.h"

namespace play_shop {
namespace {

std::string Cell(const Orrin::Primitive::QzPoint& at) { return std::to_string(at.x) + "," + std::to_string(at.y); }

std::string KeeperPart(const Guard& guard) {
  const CActor* actor = guard.GetActor();
  const std::string who = "keeper " + std::to_string(actor->actorType_);
  // The category is asked first: a keeper who is no longer NonPlayer is reported as hostile
  // wherever he stands, and his post is left out.
  if (actor->category_ != eActorCategory::NonPlayer) return who + " hostile at " + Cell(actor->GetPoints());
  const Orrin::Primitive::QzPoint& at = actor->GetPoints();
  const Orrin::Primitive::QzPoint& post = guard.GetPost();
  if (at.x == post.x && at.y == post.y) return who + " keeping on its post " + Cell(post);
  return who + " keeping at " + Cell(at) + " (post " + Cell(post) + ")";
}

int CountAlarmGuards(const CShop& shop) {
  const CGameObjManager* objects = CGameObjManager::FindInstance();
  if (!objects) return 0;
  const std::vector<int32_t>& types = shop.GuardTypes();
  int count = 0;
  for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
    const auto* actor = static_cast<const CActor*>(obj);
    // A keeper who has turned Enemy is already named by KeeperPart, so he is not counted here even
    // when his type is among the guard types.
    if (actor->category_ == eActorCategory::Enemy && actor->IsAlive() && !shop.IsShopkeeper(actor) &&
        std::find(types.begin(), types.end(), actor->actorType_) != types.end()) {
      ++count;
    }
  }
  return count;
}

std::string ItemName(const IItemImpl& item) {
  return std::to_string(static_cast<int>(item.category_)) + ":" + std::to_string(item.type_);
}

std::string GoodsLine(const CShop& shop) {
  std::vector<std::pair<Orrin::Primitive::QzPoint, std::string>> lying;
  if (const CGameObjManager* objects = CGameObjManager::FindInstance()) {
    for (IGameObj* obj : objects->GetList(eGameObjType::Item)) {
      const auto* item = static_cast<const CItem*>(obj);
      // ItemName needs the item's data, and a negative x is taken as not lying on the floor.
      if (!item->GetImpl() || item->GetPoints().x < 0) continue;
      const IItemImpl& impl = *item->GetImpl();
      lying.emplace_back(item->GetPoints(), ItemName(impl) + (impl.IsShopItem() ? " unpaid" : ""));
    }
  }
  // Sorting by cell keeps a reordered object list from looking like a change for items on
  // different cells; 5,2 comes before 1,3 because the row y counts first.
  std::sort(lying.begin(), lying.end(), [](const auto& a, const auto& b) {
    return a.first.y != b.first.y ? a.first.y < b.first.y : a.first.x < b.first.x;
  });
  std::string line = "goods: lying";
  for (size_t i = 0; i < lying.size(); ++i) {
    line += (i == 0 ? " " : ", ") + lying[i].second + " at " + Cell(lying[i].first);
  }
  line += "; merchandise";
  const std::vector<std::vector<IItemImpl*>>& lists = shop.GetMerchandise();
  if (lists.empty()) line += " none";
  for (size_t l = 0; l < lists.size(); ++l) {
    line += l == 0 ? " " : " | ";
    // With an empty first list and a single item 3:7 in the second, the line ends in "merchandise
    // - | 3:7".
    if (lists[l].empty()) line += "-";
    for (size_t i = 0; i < lists[l].size(); ++i) line += (i == 0 ? "" : ", ") + ItemName(*lists[l][i]);
  }
  return line;
}

// Both texts are kept while no shop is open, so a shop that opens with the same text as the last
// one writes nothing.
std::string gLast;
std::string gLastGoods;

}  // namespace

void OnFrame() {
  const TurnManager* turns = TurnManager::FindInstance();
  const CDungeonMap* map = turns ? turns->GetFloor() : nullptr;
  if (!map || !map->GetShop().IsOpen()) return;
  const CShop& shop = map->GetShop();
  const DungeonRunRecord* status = GetFloorStatus();
  const bool thief = status && (status->floorState.floorRuleFlags & FloorFlagThief) != 0;
  std::string line = "shop: unpaid " + std::to_string(CShop::GetUnpaidTotal()) + ", thief " + (thief ? "yes" : "no");
  for (const Guard* guard : shop.GetShopkeepers()) line += ", " + KeeperPart(*guard);
  line += ", guards " + std::to_string(CountAlarmGuards(shop));
  if (line != gLast) {
    gLast = line;
    PlayOut(line);
  }
  const std::string goods = GoodsLine(shop);
  if (goods == gLastGoods) return;
  gLastGoods = goods;
  PlayOut(goods);
}

}  // namespace play_shop
