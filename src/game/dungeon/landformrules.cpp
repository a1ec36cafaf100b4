/*
 * Fills the landform hooks of a TurnRules with small forwarders to CLandform and its impl, and
 * empties them again. The forwarders capture nothing, so they depend on no object's lifetime; the
 * landform arguments are cast unchecked, so a caller must pass real landforms.
 */
#include "game/dungeon/landformrules.h"

#include <vector>

#include "game/actor/actor.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/landform.h"
#include "game/dungeon/turnrules.h"

void InstallLandformTurnRules(TurnRules& rules) {
  rules.landformTriggersAt = [](IGameObj& landform, const CCell& cell) {
    // A landform without an impl reacts to nobody.
    const ILandformImpl* impl = static_cast<CLandform&>(landform).GetImpl();
    const Orrin::Primitive::QzPoint at = cell.GetPoint();
    return impl != nullptr && impl->TriggersAt(at.x, at.y);
  };
  rules.affectByLandform = [](IGameObj& landform, CActor& actor) {
    return static_cast<CLandform&>(landform).AffectObject(&actor);
  };
  rules.landformLeft = [](IGameObj& landform, CActor& actor) {
    static_cast<CLandform&>(landform).OnObjectLeave(&actor);
  };
  rules.landformTurnUpdate = [](IGameObj& landform) { static_cast<CLandform&>(landform).QueueTurnUpdate(); };
  rules.notifyDeaths = [](const std::vector<DeadInfo>& deaths) {
    const CGameObjManager* objects = CGameObjManager::FindInstance();
    // A death can be reported while no object manager exists; then there is nobody to tell.
    if (!objects) return;
    // A landform told may go: walk a copy.
    std::vector<IGameObj*> landforms;
    for (IGameObj* landform : objects->GetList(eGameObjType::Landform)) landforms.push_back(landform);
    for (IGameObj* landform : landforms) static_cast<CLandform*>(landform)->CallImplSlot6(deaths);
  };
}

// Clears the same five hooks that the install sets; a hook added there needs its line here too, or
// it stays callable after the dungeon visit.
void RemoveLandformTurnRules(TurnRules& rules) {
  rules.landformTriggersAt = nullptr;
  rules.affectByLandform = nullptr;
  rules.landformLeft = nullptr;
  rules.landformTurnUpdate = nullptr;
  rules.notifyDeaths = nullptr;
}
