// libFuzzer target over the item actions: a visit of the sample dungeon's
// first floor is played into its play (visit_fuzz.h); the run's items, the
// player's bag and a game record's kept equipment are read from the input
// through their own readers (the item manager's section, the bag's section,
// GameData::Read), the loose items are laid around the player, and then up to
// twelve item actions decoded from the input (use, equip, exchange with what
// lies underfoot, throw, put, put into a gap bag, take out of one, burnout,
// the kept equipment stored and given back) are queued where the game queues
// them and the visit's frames run over fake time until none is left: the
// player's actions as the cross menu hands them over (his input ends with the
// handover), a burnout by the turn-end hook at the end of his turn. Afterwards
// every item has one place (its holder lists it, and whatever lists an item is
// its holder), and the item section and the bag saved, loaded and saved again
// are byte-equal.
// Needs a built data folder, by default the test build's run folder
// (ORRIN_FUZZ_DATA overrides it):
//   build-fuzz/tests/fuzz/fuzz_item_actions -max_total_time=600 corpus/item_actions
// Inputs that crash are kept as cases in tests/unit/action_itemsuspend_test.cpp.
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "fuzz/fuzz_bytes.h"
#include "fuzz/visit_fuzz.h"
#include "unit/support/worn_again.h"
#include "game/action/actionmanager.h"
#include "game/action/dropitemaction.h"
#include "game/action/equipaction.h"
#include "game/action/sukimaaction.h"
#include "game/action/throwaction.h"
#include "game/action/useitemaction.h"
#include "game/actor/actor.h"
#include "game/actor/actorcontroller.h"
#include "game/actor/actorturnservices.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/partyrecord.h"
#include "game/dungeon/turnmanager.h"
#include "game/dungeon/turnrules.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/inventory.h"
#include "game/item/item.h"
#include "game/item/sukimaimpl.h"
#include "game/files/binaryio.h"
#include "game/menu/dungeonscreens.h"
#include "game/save/saveimage.h"
#include "game/state/gamedata.h"
#include "game/state/playrecord.h"
#include "vx/system/logging.h"

namespace {

using fuzz_input::Bytes;
using visit_fuzz::kFrame;
constexpr int kSetupFrames = 3000;
constexpr int kMaxActions = 12;
constexpr size_t kMaxSection = 4096;
constexpr float kFakeTimeLimit = 120.0f;
constexpr int kDirections = 8;

visit_fuzz::Services* g_world = nullptr;

// A burnout waits for the end of the player's turn, where the turn-end hook
// queues it in the game.
bool g_burnoutArmed = false;
// The player waits for a key with nothing handed over.
bool g_askedForKey = false;

// Stands in for the player's controller while an action is handed over or a
// burnout waits: his input ends as the cross menu's handover ends it (a turn
// spent), so the player phase runs the queue. Without it an action queued
// while he waits for a key would never run. The rest is his own controller's.
class HandoverController final : public IActorController {
 public:
  explicit HandoverController(CActor& player) : IActorController(&player), own_(player.GetController()) {}
  eActorCategory GetCategory() const override { return own_ ? own_->GetCategory() : eActorCategory::Player; }
  void OnCreate() override {}
  bool UpdateInput(IActorImpl*, float) override { return true; }
  int DecideAttack(IActorImpl* behaviour) override { return own_ ? own_->DecideAttack(behaviour) : 0; }
  bool Move(IActorImpl* behaviour) override { return own_ && own_->Move(behaviour); }
  bool Attack(IActorImpl* behaviour) override { return own_ && own_->Attack(behaviour); }

 private:
  IActorController* own_;
};

// The floor's player controller and turn-end hooks wrapped for one input,
// the floor's own put back before the floor goes.
class TurnHandover {
 public:
  TurnHandover(TurnRules& rules, CActor& player)
      : rules_(rules), player_(player), handover_(player), ownController_(rules.controllerOf),
        ownTurnEnd_(rules.turnEnd) {
    g_burnoutArmed = false;
    rules.controllerOf = [this](CActor& actor) -> IActorController* {
      if (&actor == &player_) {
        if (visit_fuzz::ActionsLeft() || g_burnoutArmed) return &handover_;
        if (TurnManager::getInstance()->GetPhase() == TurnPhase::Player) g_askedForKey = true;
      }
      return ownController_ ? ownController_(actor) : actor.GetController();
    };
    rules.turnEnd = [this](CActor& actor) {
      if (ownTurnEnd_) ownTurnEnd_(actor);
      if (&actor != &player_ || !g_burnoutArmed) return;
      g_burnoutArmed = false;
      if (ActorTurnServices::getInstance().queueBurnout) ActorTurnServices::getInstance().queueBurnout(actor);
    };
  }
  ~TurnHandover() {
    rules_.controllerOf = ownController_;
    rules_.turnEnd = ownTurnEnd_;
    g_burnoutArmed = false;
  }
  TurnHandover(const TurnHandover&) = delete;
  TurnHandover& operator=(const TurnHandover&) = delete;

 private:
  TurnRules& rules_;
  CActor& player_;
  HandoverController handover_;
  std::function<IActorController*(CActor&)> ownController_;
  std::function<void(CActor&)> ownTurnEnd_;
};

bool InPlay(const CDungeon& dungeon) {
  return !dungeon.HasFailed() && dungeon.GetState() == CDungeon::FloorPlayState;
}

// Frames of the visit while `more` holds and the floor is in play; false
// when the fake time limit ran out first.
template <typename More>
bool PlayWhile(CDungeon& dungeon, More more) {
  for (float fakeTime = 0.0f; more() && InPlay(dungeon); fakeTime += kFrame) {
    if (fakeTime > kFakeTimeLimit) return false;
    g_world->fade.Finish();
    dungeon.Update(kFrame);
    g_world->queue.Clear();
  }
  return true;
}

// Whether the floor's player is still there and alive: a dead one is asked
// for no key and has no turn end.
bool PlayerLives(CDungeonMap& map, const CActor& player) { return map.GetViewer() == &player && player.IsAlive(); }

std::vector<CActor*> Actors() {
  std::vector<CActor*> actors;
  if (CGameObjManager* objects = CGameObjManager::FindInstance()) {
    for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) actors.push_back(static_cast<CActor*>(obj));
  }
  return actors;
}

// The item section and the player's bag, as a suspend writes them.
struct Sections {
  std::vector<uint8_t> items;
  std::vector<uint8_t> bag;
  bool operator==(const Sections&) const = default;
};

Sections Save(CDungeonItemManager& manager, const CActor& player) {
  BinaryWriter items;
  manager.Save(items);
  BinaryWriter bag;
  player.inventory_->Save(bag);
  return {items.Take(), bag.Take()};
}

// Every actor lets go of what it wears and carries, then the item section
// and the player's bag are read; the floor's items leave it with the load.
void Load(CDungeonItemManager& manager, CActor& player, const std::vector<uint8_t>& items,
          const std::vector<uint8_t>& bag) {
  for (CActor* actor : Actors()) {
    actor->equipment_ = {};
    if (actor->inventory_ != nullptr) actor->inventory_->ReleaseAll();
  }
  BinaryReader itemReader(items, SaveImage::kVersion);
  manager.Load(itemReader);
  BinaryReader bagReader(bag, SaveImage::kVersion);
  player.inventory_->Load(bagReader);
  orrin::test::WearEquippedAgain(player);
}

// Items neither carried, held nor in a bag are laid around the player.
void LayLooseItems(CDungeonItemManager& manager, CDungeonMap& map, const CActor& player) {
  std::vector<IItemImpl*> loose;
  for (size_t i = 0; i < manager.GetItems().Size(); ++i) {
    IItemImpl* item = manager.GetItems().At(i);
    if (item->location_ == eItemLocation::None) loose.push_back(item);
  }
  for (IItemImpl* item : loose) map.DropItem(item, player.GetPoints(), 0);
}

IItemImpl* Carried(const CActor& player, Bytes& in) {
  const int size = player.inventory_->Size();
  return size > 0 ? player.inventory_->GetAt(in.Next() % size) : nullptr;
}

// One item action of the input's choosing for the player, queued.
void QueueAction(CDungeonMap& map, CActor& player, GameData& kept, Bytes& in) {
  CActionManager& actions = *CActionManager::GetInstance();
  const uint8_t kind = in.Next() % 9;
  IItemImpl* item = Carried(player, in);
  switch (kind) {
    case 0:
      if (item != nullptr) actions.AddAction(std::make_unique<CUseItemAction>(&player, item, Carried(player, in)));
      break;
    case 1:
      if (item != nullptr) actions.AddAction(std::make_unique<CEquipAction>(&player, item, in.Next() % 4 - 1));
      break;
    case 2: {
      const CCell* cell = map.GetCellAt(player.GetPoints());
      const auto* lying = cell != nullptr ? static_cast<CItem*>(cell->GetObj(eGameObjType::Item)) : nullptr;
      if (item != nullptr && lying != nullptr && lying->GetImpl() != nullptr) {
        actions.AddAction(std::make_unique<CExchangeItemAction>(&player, item, lying->GetImpl()));
      }
      break;
    }
    case 3:
      if (item != nullptr) {
        actions.AddAction(CThrowAction::FromActor(&player, item, in.Next() % kDirections,
                                                  CThrowAction::kPlayerThrowAnim));
      }
      break;
    case 4:
      if (item != nullptr) actions.AddAction(std::make_unique<CPutItemAction>(&player, item));
      break;
    case 5: {
      CSukimaImpl* bag = AsSukima(Carried(player, in));
      std::vector<IItemImpl*> chosen;
      for (int n = in.Next() % 4; n > 0; --n) {
        if (IItemImpl* one = Carried(player, in)) chosen.push_back(one);
      }
      if (bag != nullptr && !chosen.empty()) {
        actions.AddAction(std::make_unique<CSukimaInsertAction>(&player, chosen, bag));
      }
      break;
    }
    case 6:
      if (const CSukimaImpl* bag = AsSukima(item); bag != nullptr && bag->GetCount() > 0) {
        actions.AddAction(std::make_unique<CSukimaRetrieveAction>(&player, bag->Contents()));
      }
      break;
    case 7: g_burnoutArmed = true; break;
    default:
      if (in.Next() & 1) {
        StoreActorEquipment(kept, player);
      } else {
        RestoreCharacterEquipment(kept, player, *CDungeonItemManager::GetInstance());
      }
      break;
  }
}

// Whether an item's holder lists it and whatever lists an item is its holder.
bool EveryItemHasOnePlace(const CDungeonItemManager& manager, const CDungeonMap& map) {
  for (size_t i = 0; i < manager.GetItems().Size(); ++i) {
    const IItemImpl* item = manager.GetItems().At(i);
    switch (item->location_) {
      case eItemLocation::Floor: {
        const auto* object = static_cast<const CItem*>(item->holder_);
        const CCell* cell = object != nullptr ? map.GetCellAt(object->GetPoints()) : nullptr;
        if (cell == nullptr || cell->GetObj(eGameObjType::Item) != object || object->GetImpl() != item) return false;
        break;
      }
      case eItemLocation::Inventory: {
        const auto* actor = static_cast<const CActor*>(item->holder_);
        if (actor == nullptr || actor->inventory_ == nullptr || actor->inventory_->IndexOf(item) < 0) return false;
        break;
      }
      case eItemLocation::Container: {
        const CSukimaImpl* bag = AsSukima(static_cast<IItemImpl*>(item->holder_));
        if (bag == nullptr || bag->IndexOf(item) < 0) return false;
        break;
      }
      default: break;
    }
  }
  for (const CActor* actor : Actors()) {
    if (actor->inventory_ == nullptr) continue;
    for (const IItemImpl* item : actor->inventory_->Items()) {
      if (item->location_ != eItemLocation::Inventory || item->holder_ != actor) return false;
      if (const CSukimaImpl* bag = AsSukima(item)) {
        for (const IItemImpl* content : bag->Contents()) {
          if (content->location_ != eItemLocation::Container || content->holder_ != bag) return false;
        }
      }
    }
  }
  for (int y = 0; y < map.GetHeight(); ++y) {
    for (int x = 0; x < map.GetWidth(); ++x) {
      const auto* object = static_cast<const CItem*>(map.GetCell(x, y)->GetObj(eGameObjType::Item));
      const IItemImpl* item = object != nullptr ? object->GetImpl() : nullptr;
      if (item != nullptr && (item->location_ != eItemLocation::Floor || item->holder_ != object)) return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  g_world = visit_fuzz::StartServices();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Bytes in{data, size};
  PlayRecord keptRecord;
  GameData kept{keptRecord, [] { return 3u; }};
  {
    CDungeon dungeon(MakeVisitScreens());
    const visit_fuzz::CurrentVisit current(dungeon);
    visit_fuzz::PlayFreshFirstFloor(*g_world, dungeon, kSetupFrames);
    CDungeonMap* map = dungeon.GetMap();
    CActor* player = map != nullptr ? map->GetViewer() : nullptr;
    if (player == nullptr || player->inventory_ == nullptr) {
      std::fprintf(stderr, "the sample floor has no player with a bag\n");
      std::abort();
    }
    CDungeonItemManager& manager = *CDungeonItemManager::GetInstance();
    const std::vector<uint8_t> itemSection = in.Section(kMaxSection);
    const std::vector<uint8_t> bagSection = in.Section(kMaxSection);
    Load(manager, *player, itemSection, bagSection);
    LayLooseItems(manager, *map, *player);
    const std::vector<uint8_t> keptSection = in.Section(kMaxSection);
    BinaryReader keptReader(keptSection, SaveImage::kVersion);
    kept.Read(keptReader);

    TurnHandover handover(TurnManager::getInstance()->GetRules(), *player);
    const int count = 1 + in.Next() % kMaxActions;
    for (int i = 0; i < count && !in.Empty(); ++i) {
      // The menu hands an action over only while the player waits for a key;
      // one who is not asked in time (held by a condition) acts no further.
      g_askedForKey = false;
      const auto lives = [map, player] { return PlayerLives(*map, *player); };
      if (!PlayWhile(dungeon, [&lives] { return lives() && !g_askedForKey; }) || !InPlay(dungeon) || !lives()) break;
      QueueAction(*map, *player, kept, in);
      if (!PlayWhile(dungeon, [&lives] { return visit_fuzz::ActionsLeft() || (g_burnoutArmed && lives()); })) {
        std::fprintf(stderr, "an item action still holds the queue after %.0f s of fake time\n", kFakeTimeLimit);
        std::abort();
      }
      if (!InPlay(dungeon)) break;
    }
    if (dungeon.GetState() == CDungeon::FloorPlayState && map->GetViewer() == player) {
      if (!EveryItemHasOnePlace(manager, *map)) {
        std::fprintf(stderr, "an item's place and its holder disagree\n");
        std::abort();
      }
      const Sections first = Save(manager, *player);
      Load(manager, *player, first.items, first.bag);
      if (Save(manager, *player) != first) {
        std::fprintf(stderr, "a second save of the items differs from the first\n");
        std::abort();
      }
    }
  }
  DestroyDungeonItemManager();
  return 0;
}
