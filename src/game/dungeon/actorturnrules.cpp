/*
 * Connects the turn cycle to the actors and gives their turn processing access to the action
 * queue, the turn runner and the dungeon visit. The turn hooks forward to the actor or trap they
 * are handed and keep no state. The services sit in one shared instance, and some of them hold on
 * to the dungeon given at install, so RemoveActorTurnRules() has to run before that dungeon is
 * destroyed.
 */
#include "game/dungeon/actorturnrules.h"

#include <memory>

#include "game/action/actionmanager.h"
#include "game/action/burnoutaction.h"
#include "game/action/collectitemaction.h"
#include "game/action/levelupaction.h"
#include "game/action/screenactions.h"
#include "game/action/warpaction.h"
#include "game/actor/actor.h"
#include "game/actor/actorturnservices.h"
#include "game/actor/playercontroller.h"
#include "game/dictionaries/dungeondescset.h"
#include "game/dictionaries/routedesc.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/turnmanager.h"
#include "game/dungeon/turnrules.h"
#include "game/item/item.h"

namespace {

// The last of the route's three turn-limit warnings.
constexpr size_t kLastCautionIndex = 2;

}  // namespace

void InstallActorTurnRules(TurnRules& rules, CDungeon& dungeon) {
  InstallActorTurnHooks(rules);
  InstallActorTurnServices(dungeon);
}

void InstallActorTurnHooks(TurnRules& rules) {
  rules.turnStart = [](CActor& actor) { actor.OnTurnStart(); };
  rules.turnEnd = [](CActor& actor) { actor.OnTurnEnd(); };
  rules.beginAction = [](CActor& actor) { actor.BeginTurn(); };
  rules.endAction = [](CActor& actor) { actor.EndTurn(); };
  rules.updateCurrentRoom = [](CActor& actor) { actor.UpdateCurrentRoom(); };
  rules.enterCell = [](CActor& actor) { actor.OnMoved(); };
  rules.stepOnTrap = [](CItem& trap, CActor& actor) { return trap.OnStep(&actor, false); };
}

void InstallActorTurnServices(CDungeon& dungeon) {
  ActorTurnServices& services = ActorTurnServices::getInstance();
  // The action manager is looked up when a hook runs, not at install, and the new action is handed
  // over as a unique_ptr, so nothing here keeps hold of it.
  services.queueWarp = [](CActor& actor) {
    CActionManager::GetInstance()->AddAction(std::make_unique<CWarpAction>(&actor));
  };
  services.queueLevelUp = [](CActor& actor, int delta) {
    CActionManager::GetInstance()->AddAction(std::make_unique<CLevelUpAction>(&actor, delta));
  };
  services.queueBurnout = [](CActor& actor) {
    CActionManager::GetInstance()->AddAction(std::make_unique<CBurnoutAction>(&actor));
  };
  services.queueOrbInvoke = [](CActor& actor, int orbType) {
    CActionManager::GetInstance()->AddAction(std::make_unique<COrbInvokeAction>(&actor, orbType, &ApplySpecialOrbEffect));
  };
  services.queueCollect = [](CActor& actor, CItem& item, const Orrin::Primitive::QzPoint& cell) {
    // Unlike the actions above, this one goes in through AddConcurrentAction.
    CActionManager::GetInstance()->AddConcurrentAction(std::make_unique<CCollectItemAction>(&actor, item.GetImpl(), cell));
  };
  services.registerDeath = [](const DeadInfo& info) { TurnManager::getInstance()->GetRunner().RegisterDeath(info); };
  // The hooks below keep the visit's address and ask for the route or descriptions on each call,
  // so they follow a change of either; a null answer reads as false or as no value.
  const CDungeon* visit = &dungeon;
  services.puzzleDungeon = [visit] {
    const RouteDesc* route = visit->GetCurrentDungeonRecord();
    return route != nullptr && route->puzzle;
  };
  services.lastCautionTurn = [visit]() -> std::optional<int> {
    const RouteDesc* route = visit->GetCurrentDungeonRecord();
    if (route == nullptr) return std::nullopt;
    // Counts of {300, 150, 50} give 50. A route whose counts were left at their defaults gives 0,
    // which is distinct from the empty result for no route.
    return route->cautionTurnCounts[kLastCautionIndex];
  };
  services.floorDimness = [visit] {
    const DungeonDescSet* descriptions = visit->GetDescriptions();
    return descriptions != nullptr && descriptions->IsDimnessEnabled();
  };
  services.playMonsterHouseEvent = [&dungeon](int room) { return dungeon.PlayMonsterHouseEvent(room); };
}

// Undoes both installs: the seven hooks one by one, the services all at once by assigning a fresh
// instance. A hook added to InstallActorTurnHooks() must also be cleared here, while a new service
// needs no line of its own.
void RemoveActorTurnRules(TurnRules& rules) {
  rules.turnStart = nullptr;
  rules.turnEnd = nullptr;
  rules.beginAction = nullptr;
  rules.endAction = nullptr;
  rules.updateCurrentRoom = nullptr;
  rules.enterCell = nullptr;
  rules.stepOnTrap = nullptr;
  ActorTurnServices::getInstance() = ActorTurnServices{};
}
