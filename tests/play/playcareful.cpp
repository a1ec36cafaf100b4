#include "play/playcareful.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <vector>

#include <lua.hpp>

#include "game/actor/actor.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeon.h"
#include "game/app/gamemanager.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/turnmanager.h"
#include "game/item/drugimpl.h"
#include "game/item/inventory.h"
#include "game/item/item.h"
#include "game/item/stairimpl.h"
#include "game/item/trapimpl.h"
#include "game/menu/dungeonmenucontroller.h"
#include "game/script/luahelpers.h"
#include "game/menu/menu.h"
#include "game/dictionaries/menutype.h"
#include "game/save/keyconfig.h"
#include "game/state/rankingtable.h"
#include "game/ui/result/runendmessage.h"
#include "play/playresult.h"

using Orrin::Primitive::QzPoint;

namespace {

// Frames the keys stay held at most when the turn cycle takes no action
// from them; a single arrow acts from its fourth held frame.
constexpr int kCarefulMaxHoldFrames = 20;
// Frames the keyboard stays empty between two actions, so that the keys' let-go is seen.
constexpr int kCarefulReleaseFrames = 2;
// Frames a menu key stays down: the menus' cursor keys act from a key's
// second held frame (a repeat), the others on its first.
constexpr int kPulseFrames = 2;
// An item errand whose menus have not gone through in this many frames is cancelled.
constexpr int kErrandFrames = 600;

// The drinks he knows to mend wounds.
constexpr eDrugType kHealingDrinks[] = {eDrugType::GreenTea, eDrugType::Gyokuro, eDrugType::ElixirOfBrenthal,
                                        eDrugType::GoodMedicine, eDrugType::GreenJuice};

// A drink he knows and can drink: a frozen one is marked so in the bag and
// cannot be drunk, so he does not try it.
bool IsKnownDrink(const IItemImpl& item) {
  return item.IsCategory(eItemCategory::Drug) && !item.IsUnidentified() && !item.HasFlags(ItemStateFlags::Frozen);
}

bool IsHealingDrink(const IItemImpl& item) {
  if (!IsKnownDrink(item)) return false;
  return std::any_of(std::begin(kHealingDrinks), std::end(kHealingDrinks),
                     [&](eDrugType type) { return item.type_ == static_cast<int16_t>(type); });
}

// A warp trap he has found on the cell: stepped on, it carries him to another room.
bool IsKnownWarp(const CCell& cell) {
  const auto* item = static_cast<const CItem*>(cell.GetObj(eGameObjType::Item));
  const CTrapImpl* trap = item != nullptr ? AsTrap(item->GetImpl()) : nullptr;
  return trap != nullptr && trap->type_ == static_cast<int16_t>(eTrapType::Warp) && trap->IsDetected();
}

int ChebyshevDistance(const QzPoint& a, const QzPoint& b) { return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y)); }

// What lies on the floor that he would pick up on the way.
bool IsWorthPickingUp(const IItemImpl& item) {
  return !item.IsCategory(eItemCategory::Stair) && !item.IsCategory(eItemCategory::Trap) && !item.IsShopItem();
}

}  // namespace

void CarefulPlayer::Pulse(int gameKey) {
  if (held_.Press(gameKey)) pulseFrames_ = kPulseFrames;
}

void CarefulPlayer::ReleaseAll() {
  held_.ReleaseAll();
  crossHeld_ = false;
  pulseFrames_ = 0;
  faceWanted_ = -1;
  releasedFrames_ = 0;
  errand_ = Errand{};
}

void CarefulPlayer::DropErrand() {
  if (errand_.item != nullptr && !errand_.confirmed) failedItems_.insert(errand_.item);
  errand_ = Errand{};
}

void CarefulPlayer::StartErrand(const IItemImpl* item, ItemCommand command) {
  errand_ = Errand{};
  errand_.item = item;
  errand_.command = command;
}

void CarefulPlayer::OnFrame() {
  const TurnManager* turns = TurnManager::FindInstance();
  CDungeon* dungeon = CGameManager::GetInstance()->getDungeon();
  DungeonMenuController* menus = dungeon != nullptr ? dungeon->GetMenus() : nullptr;
  if (turns == nullptr || menus == nullptr) return;
  // A menu key goes up a few frames after it went down.
  if (pulseFrames_ > 0) {
    if (--pulseFrames_ > 0) return;
    // The cross menu's key stays down through its arm's key: let go and
    // pressed again it would be a new press of the key the inventory marks
    // items with.
    if (crossHeld_) {
      held_.ReleaseAllBut(GameKey::DUNGEON_CROSS_MENU);
    } else {
      held_.ReleaseAll();
    }
    return;
  }
  if (turns->GetFloor() != floor_) {
    floor_ = turns->GetFloor();
    passedItems_.clear();
    trodden_.clear();
  }
  if (errand_.item != nullptr) return WorkErrand(turns, *menus);
  if (!held_.Empty()) {
    ++heldFrames_;
    const CActor* player = turns->GetPlayer();
    const bool faced = faceWanted_ >= 0 && player != nullptr && player->facing_ == faceWanted_;
    // Sped up, he has two steps in a turn: a step is let go once he has
    // moved, or the held arrow would carry him a second cell (past the
    // stairs he walked to, say).
    const bool moved = player != nullptr && player->GetPoints() != atPress_;
    if (play_keys::AwaitsPlayer(*turns) && turns->GetTurnCounter() == turnAtPress_ && !faced && !moved &&
        heldFrames_ < kCarefulMaxHoldFrames) {
      return;
    }
    // Held the whole while with nothing taken (bound to the spot, say): his
    // next turn is spent in place.
    heldInVain_ = !faced && !moved && heldFrames_ >= kCarefulMaxHoldFrames && turns->GetTurnCounter() == turnAtPress_;
    held_.ReleaseAll();
    faceWanted_ = -1;
    releasedFrames_ = 0;
    return;
  }
  if (++releasedFrames_ <= kCarefulReleaseFrames || menus->IsOpen() || !play_keys::AwaitsPlayer(*turns)) return;
  CActor* player = turns->GetPlayer();
  CDungeonMap* floor = turns->GetFloor();
  if (floor == nullptr) return;
  heldFrames_ = 0;
  turnAtPress_ = turns->GetTurnCounter();
  atPress_ = player->GetPoints();
  Decide(*player, *floor);
}

void CarefulPlayer::Decide(CActor& player, CDungeonMap& floor) {
  const CGameObjManager* objects = CGameObjManager::FindInstance();
  const QzPoint at = player.GetPoints();
  const CCell* here = floor.GetCellAt(at);
  if (objects == nullptr || here == nullptr) return;
  trodden_.insert(here->GetLinearIndex());
  const bool inVain = heldInVain_;
  heldInVain_ = false;
  // 1. and 2.: a healing drink when badly hurt, food when hungry.
  const CInventory* bag = player.inventory_;
  const auto carried = [&](auto&& wanted) -> const IItemImpl* {
    for (int i = 0; bag != nullptr && i < bag->Size(); ++i) {
      const IItemImpl* item = bag->GetAt(i);
      if (item != nullptr && !failedItems_.count(item) && wanted(*item)) return item;
    }
    return nullptr;
  };
  if (player.hp_ * 3 < player.maxHp_) {
    if (const IItemImpl* drink = carried(IsHealingDrink)) return StartErrand(drink, ItemCommand::Drink);
  }
  // Poisoned, he drinks a known antidote before the poison wears him down.
  if (player.HasCondition(eConditionType::Poisoning)) {
    const IItemImpl* antidote = carried([](const IItemImpl& item) {
      return IsKnownDrink(item) && item.type_ == static_cast<int16_t>(eDrugType::Antidote);
    });
    if (antidote != nullptr) return StartErrand(antidote, ItemCommand::Drink);
  }
  if (player.GetHungerWarning().second > 0) {
    const IItemImpl* food = carried([](const IItemImpl& item) {
      return item.IsCategory(eItemCategory::Food) && !item.HasFlags(ItemStateFlags::Frozen);
    });
    if (food != nullptr) return StartErrand(food, ItemCommand::Eat);
  }
  // The keys he held last did nothing: the turn passes where he stands.
  if (inVain) {
    held_.Press(player.satiety_ > 0 ? GameKey::DUNGEON_FOOT_STEPPING : GameKey::DUNGEON_ATTACK);
    return;
  }
  // The way on once he has seen it (never a staircase back up, which leads
  // away from it).
  const CItem* stairs = nullptr;
  for (const IGameObj* obj : objects->GetList(eGameObjType::Item)) {
    const IItemImpl* impl = static_cast<const CItem*>(obj)->GetImpl();
    const CCell* cell = floor.GetCellAt(obj->GetPoints());
    if (impl == nullptr || !impl->IsCategory(eItemCategory::Stair) || cell == nullptr || cell->explored_ == 0) continue;
    if (impl->type_ == static_cast<int16_t>(eStairType::Reverse)) continue;
    stairs = static_cast<const CItem*>(obj);
    break;
  }
  const auto takeStairs = [&]() {
    if (stairs->GetPoints() == at) {
      // On the stairs (their menu left, or walked onto): the cross menu's lower arm offers them.
      crossHeld_ = true;
      held_.Press(GameKey::DUNGEON_CROSS_MENU);
      StartErrand(stairs->GetImpl(), ItemCommand::StepOn);
      return true;
    }
    return WalkTo(player, stairs->GetPoints());
  };
  const auto foeInSight = [&]() {
    for (const IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
      if (play_keys::IsLivingFoe(obj) && floor.IsInViewerSight(obj)) return true;
    }
    return false;
  };
  // Below a third of his HP with no healing drink left (rule 1 would have
  // drunk it), a foe about and the way on seen, he leaves rather than trades
  // blows he will not live through.
  if (player.hp_ * 3 < player.maxHp_ && stairs != nullptr && foeInSight() && takeStairs()) return;
  // 3. A foe next to him: turn to it, then strike.
  for (int d = 0; d < DirectionCount; ++d) {
    const CCell* next = here->GetNeighbour(d);
    if (next == nullptr || !play_keys::IsLivingFoe(next->GetObj(eGameObjType::Actor)) || !floor.CanStepTo(here, next)) {
      continue;
    }
    if (player.facing_ == d) {
      held_.Press(GameKey::DUNGEON_ATTACK);
    } else {
      faceWanted_ = d;
      held_.PressStep(d);
    }
    return;
  }
  // 4. The nearest foe in sight while he is above half his HP.
  const auto nearest = [&](eGameObjType type, auto&& wanted) -> const IGameObj* {
    const IGameObj* best = nullptr;
    int bestDistance = 0;
    for (const IGameObj* obj : objects->GetList(type)) {
      if (!wanted(*obj) || !floor.IsInViewerSight(obj)) continue;
      const int distance = ChebyshevDistance(at, obj->GetPoints());
      if (best == nullptr || distance < bestDistance) {
        best = obj;
        bestDistance = distance;
      }
    }
    return best;
  };
  if (player.hp_ * 2 > player.maxHp_) {
    const IGameObj* foe = nearest(eGameObjType::Actor, [](const IGameObj& obj) { return play_keys::IsLivingFoe(&obj); });
    if (foe != nullptr && WalkTo(player, foe->GetPoints())) return;
  }
  // 5. What lies in sight on the way.
  for (const IGameObj* obj : objects->GetList(eGameObjType::Item)) {
    if (obj->GetPoints() == at) passedItems_.insert(obj->GetHandle());
  }
  const IGameObj* find = nearest(eGameObjType::Item, [&](const IGameObj& obj) {
    const IItemImpl* impl = static_cast<const CItem&>(obj).GetImpl();
    return impl != nullptr && IsWorthPickingUp(*impl) && !passedItems_.count(obj.GetHandle());
  });
  if (find != nullptr && WalkTo(player, find->GetPoints())) return;
  // 6. The stairs once he has seen where they are; at half his HP or below
  // he first rests where he stands.
  if (stairs != nullptr) {
    if (player.hp_ * 2 <= player.maxHp_) {
      held_.Press(GameKey::DUNGEON_FOOT_STEPPING);
      return;
    }
    if (takeStairs()) return;
  }
  // 7. The nearest cell he has not seen.
  QzPoint goal;
  if (FindNearest(floor, player, [](const CCell& cell) { return cell.explored_ == 0; }, goal) && WalkTo(player, goal)) {
    return;
  }
  // 8. The nearest room cell he has not stood on, or a warp he knows.
  const auto untrodden = [this](const CCell& cell) {
    return (cell.GetRoomIndex() >= 0 && !trodden_.count(cell.GetLinearIndex())) || IsKnownWarp(cell);
  };
  if (FindNearest(floor, player, untrodden, goal) && WalkTo(player, goal)) return;
  // 9. Nothing to do: a step in place, or a swing at the air once he is too
  // hungry to step in place.
  held_.Press(player.satiety_ > 0 ? GameKey::DUNGEON_FOOT_STEPPING : GameKey::DUNGEON_ATTACK);
}

bool CarefulPlayer::WalkTo(CActor& player, const QzPoint& goal) {
  const int direction = play_keys::RouteDirection(route_, player, goal);
  if (direction < 0) return false;
  held_.PressStep(direction);
  return true;
}

template <class Wanted>
bool CarefulPlayer::FindNearest(const CDungeonMap& floor, const CActor& player, Wanted&& wanted, QzPoint& out) {
  const CCell* start = floor.GetCellAt(player.GetPoints());
  if (start == nullptr) return false;
  std::vector<bool> seen(static_cast<size_t>(floor.GetCellCount()), false);
  std::deque<const CCell*> open{start};
  seen[start->GetLinearIndex()] = true;
  while (!open.empty()) {
    const CCell* cell = open.front();
    open.pop_front();
    if (cell != start && wanted(*cell)) {
      out = cell->GetPoint();
      return true;
    }
    for (int d = 0; d < DirectionCount; ++d) {
      const CCell* next = cell->GetNeighbour(d);
      if (next == nullptr || next->GetLinearIndex() >= seen.size() || seen[next->GetLinearIndex()] ||
          !floor.CanMoveStep(next, cell, &player, true)) {
        continue;
      }
      seen[next->GetLinearIndex()] = true;
      open.push_back(next);
    }
  }
  return false;
}

void CarefulPlayer::WorkErrand(const TurnManager* turns, DungeonMenuController& menus) {
  Menu* current = menus.GetCurrent();
  if (errand_.confirmed) {
    // The action went out: the errand ends once the menus have closed.
    if (current == nullptr && !menus.IsOpen()) errand_ = Errand{};
    return;
  }
  if (++errand_.frames > kErrandFrames) {
    crossHeld_ = false;
    if (current == nullptr && !menus.IsOpen()) {
      held_.ReleaseAll();
      DropErrand();
      return;
    }
    held_.ReleaseAll();
    Pulse(GameKey::MENU_CANCEL);
    return;
  }
  if (current == nullptr) {
    // The cross menu opens while its key is held in the player's turn.
    if (!crossHeld_ && play_keys::AwaitsPlayer(*turns)) {
      crossHeld_ = true;
      held_.Press(GameKey::DUNGEON_CROSS_MENU);
    }
    return;
  }
  if (current->GetState() != MenuState::Open) return;
  if (current->GetMenuType() == eMenuType::Cross) {
    if (!crossHeld_) return;
    Pulse(errand_.command == ItemCommand::StepOn ? GameKey::MENU_CURSOR_DOWN : GameKey::MENU_CURSOR_UP);
    return;
  }
  if (crossHeld_) {
    crossHeld_ = false;
    held_.ReleaseAll();
    return;
  }
  if (errand_.command == ItemCommand::StepOn) {
    // The stair menu: its way on is the top option.
    if (current->GetMenuType() == eMenuType::Stair) {
      errand_.confirmed = true;
      Pulse(GameKey::MENU_OK);
    } else {
      Pulse(GameKey::MENU_CANCEL);
    }
    return;
  }
  auto* inventory = dynamic_cast<CInventoryMenu*>(current);
  if (inventory == nullptr || inventory->GetMode() != CInventoryMenu::Mode::Inventory) {
    Pulse(GameKey::MENU_CANCEL);
    return;
  }
  const std::vector<ItemCommand>& actions = inventory->GetActionList();
  if (!actions.empty()) {
    const auto at = std::find(actions.begin(), actions.end(), errand_.command);
    if (inventory->GetSelectedEntry() != errand_.item || at == actions.end()) {
      errand_.frames = kErrandFrames;  // not what he came for: cancel out
      return;
    }
    if (inventory->GetActionCursor() != static_cast<uint8_t>(at - actions.begin())) {
      Pulse(GameKey::MENU_CURSOR_DOWN);
      return;
    }
    errand_.confirmed = true;
    Pulse(GameKey::MENU_OK);
    return;
  }
  if (inventory->GetSelectedEntry() == errand_.item) {
    Pulse(GameKey::MENU_OK);
    return;
  }
  const std::vector<IItemImpl*>& list = inventory->GetList();
  const auto row = std::find(list.begin(), list.end(), errand_.item);
  if (row != list.end()) {
    Pulse(static_cast<uint32_t>(row - list.begin()) < inventory->GetCursor() ? GameKey::MENU_CURSOR_UP
                                                                            : GameKey::MENU_CURSOR_DOWN);
    return;
  }
  if (++errand_.tabSteps > CInventoryMenu::kTabCount) {
    errand_.frames = kErrandFrames;
    return;
  }
  Pulse(GameKey::MENU_TAB_RIGHT);
}

namespace play_careful {

bool Arrive(lua_State* L, const std::string& file, std::string& why) {
  // Read through stdio: a folder opens as a file does, and only the read
  // says why nothing comes of it.
  std::string source;
  std::FILE* in = std::fopen(file.c_str(), "rb");
  bool failed = in == nullptr;
  if (in != nullptr) {
    char block[4096];
    size_t got = 0;
    while ((got = std::fread(block, 1, sizeof(block), in)) > 0) source.append(block, got);
    failed = std::ferror(in) != 0;
  }
  const int error = errno;
  if (in != nullptr) std::fclose(in);
  if (failed) {
    why = "the arrival " + file + " cannot be read: " + std::strerror(error);
    return false;
  }
  const std::string chunk = "@" + file;
  const int top = lua_gettop(L);
  if (LuaLoadText(L, source.data(), source.size(), chunk.c_str()) != 0) {
    why = "the arrival " + file + " does not load: " + LuaErrorText(L, -1);
    lua_settop(L, top);
    return false;
  }
  if (LuaProtectedCall(L, 0, 0, chunk.c_str()) != 0) {
    why = "the arrival " + file + " failed as it loaded (the log says where)";
    lua_settop(L, top);
    return false;
  }
  lua_getfield(L, LUA_GLOBALSINDEX, "careful_arrival");
  if (!lua_isfunction(L, -1)) {
    why = "the arrival " + file + " defines no careful_arrival()";
    lua_settop(L, top);
    return false;
  }
  const bool ok = LuaProtectedCall(L, 0, 0, "careful_arrival") == 0;
  lua_settop(L, top);
  if (!ok) why = "careful_arrival() of " + file + " failed (the log says where)";
  return ok;
}

std::string RunLine(int run, uint32_t seed, const RunResult& result, const RouteDescSet& routes) {
  return "careful: run " + std::to_string(run) + ", seed " + std::to_string(seed) + ", " +
         play_result::OutcomeName(result.Outcome()) + ", floor " +
         std::to_string(result.floorReached) + ", turns " + std::to_string(result.turnsTaken) + ": " +
         BuildRunEndMessage(result, &routes);
}

std::string ShareLine(int runs, int cleared) {
  const int percent = runs > 0 ? (cleared * 100 + runs / 2) / runs : 0;
  return "careful: runs " + std::to_string(runs) + ", cleared " + std::to_string(cleared) + " (" +
         std::to_string(percent) + "%)";
}

}  // namespace play_careful
