/*
 * Implements two currents of air: one makes an entering actor float, the other warps a floating
 * actor away and sends thrown items onward. Actors arrive through AffectObject, and both kinds
 * then offer the actor to TransformCurrentUnder, which may replace the landform. Thrown items
 * arrive through OnThrownItemLands, which either drops the item or starts a new throw in the
 * direction picked by ChooseDirection. Where a kind can wear out, the chance is rolled on the
 * battle generator, while directions come from the game generator.
 */
#include "game/dungeon/landformair.h"

#include <limits>
#include <memory>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/command/commandcontroller.h"
#include "game/action/damagesequences.h"
#include "game/command/deferredcall.h"
#include "game/action/throwaction.h"
#include "game/action/warpaction.h"
#include "game/actor/actor.h"
#include "game/actor/chars/characters.h"
#include "game/dictionaries/actortypes.h"
#include "game/battle/battlerandom.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/dungeontypes.h"
#include "game/dungeon/landformkinds.h"
#include "game/dungeon/messagelog.h"
#include "game/item/item.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

constexpr char kBlownAwayMessage[] = "const_g_szTurbulentAirMessage_0";

}  // namespace

// The curse trait is tested first, so an actor that meets both conditions gets DangerDraft rather
// than PoisonFog.
bool TransformCurrentUnder(CLandform& current, const CActor& actor) {
  eLandformType into;
  if (HasTrait(actor, Trait::ThrivesOnCurses)) {
    into = eLandformType::DangerDraft;
  } else if (IsPoisonLover(actor)) {
    into = eLandformType::PoisonFog;
  } else {
    return false;
  }
  // Map and cell are read before the current is destroyed, so that the replacement can be put on
  // the same cell without asking the old object for anything.
  CDungeonMap* map = current.GetMap();
  const Orrin::Primitive::QzPoint cell = current.GetPoints();
  DestroyLandform(&current);
  if (map) map->CreateLandform(static_cast<int>(into), cell, 0);
  return true;
}

// ---- the updraft ----

void CUpdraftImpl::Setup() {
  LandformLayer& layer = GetOwner()->GetLayer(0);
  layer.width = 140;
  layer.height = 140;
  layer.offsetX = 50;
  layer.offsetY = 30;
}

bool CUpdraftImpl::AffectObject(CCommandController& commands, IGameObj* object) {
  CActor* actor = AsActor(object);
  if (!actor) return false;
  // Visibility is settled before the landform can be replaced or used up below. It is also the
  // return value, so an unseen lift leaves no action to play.
  const bool visible = ActorCellVisible(*GetOwner(), *actor);
  GiveLandformCondition(commands, *actor, {eAttackType::Landform, kSkillId, false, true}, eConditionType::Float, -1,
                        visible);
  // The roll is made only if no transformation took place: a replaced updraft is already destroyed
  // and must not be destroyed again.
  if (!TransformCurrentUnder(*GetOwner(), *actor) && GameBattleRandom().Roll(kUsedUpPercent)) {
    DestroyLandform(GetOwner());
  }
  return visible;
}

// ---- the turbulent air ----

void CTurbulentAirImpl::Setup() {
  LandformLayer& layer = GetOwner()->GetLayer(0);
  layer.width = 110;
  layer.height = 110;
}

// The answer is false on each path, because the warp is queued as an action of its own and this
// hook pushes no steps. Only an actor that floats can wear the air out.
bool CTurbulentAirImpl::AffectObject(CCommandController&, IGameObj* object) {
  CActor* actor = AsActor(object);
  if (!actor) return false;
  if (actor->HasCondition(eConditionType::Float)) {
    MessageLog::getInstance().AddMessage(FormatConstText(kBlownAwayMessage, {actor->GetLogName()}));
    if (CActionManager* actions = CActionManager::FindInstance()) actions->AddAction(std::make_unique<CWarpAction>(actor));
    if (GameBattleRandom().Roll(kUsedUpPercent)) {
      DestroyLandform(GetOwner());
      // Leaving here keeps the used up air from being destroyed a second time by the
      // transformation below.
      return false;
    }
  }
  TransformCurrentUnder(*GetOwner(), *actor);
  return false;
}

// Walks outward along each direction until it meets an actor or a blocked step. The count j is 0
// for the cell right beside the air, and best cuts off later lines once they are longer than the
// nearest find. If directions 0 and 3 both find an actor at j = 2 they tie; a find at j = 1 in
// direction 5 then clears both and stands alone.
int CTurbulentAirImpl::ChooseDirection() const {
  const CDungeonMap* map = GetOwner()->GetMap();
  const CCell* from = map ? map->GetCellAt(GetOwner()->GetPoints()) : nullptr;
  int best = std::numeric_limits<int>::max();
  std::vector<int> candidates;
  for (int d = 0; d < DirectionCount && from; ++d) {
    const CCell* cell = from->GetNeighbour(d);
    // A wall or a blocked corner right beside the air ends the line too.
    if (!cell || !map->CanReachNeighbour(from, cell)) continue;
    int j = 0;
    while (cell && j <= best) {
      if (cell->GetObj(eGameObjType::Actor)) {
        if (j < best) candidates.clear();
        candidates.push_back(d);
        best = j;
        break;
      }
      const CCell* next = cell->GetNeighbour(d);
      if (!next) break;
      ++j;
      if (!map->CanReachNeighbour(cell, next)) break;
      cell = next;
    }
  }
  // The number is drawn whether or not an actor was found, so the generator advances by one draw
  // either way. With three candidates, a draw of 13 picks index 1.
  const uint32_t r = GameRandom::Instance().nextUInt32();
  if (candidates.empty()) return static_cast<int>(r & 7u);
  return candidates[r % candidates.size()];
}

bool CTurbulentAirImpl::OnThrownItemLands(CCommandController& commands, CItem* item, CActor* thrower, int range,
                                          float delay) {
  IItemImpl* impl = item ? item->GetImpl() : nullptr;
  if (!impl || impl->IsCategory(eItemCategory::Stair)) return false;
  CActionManager* actions = CActionManager::GetInstance();
  const Orrin::Primitive::QzPoint cell = GetOwner()->GetPoints();
  // Range is the reach left: an item caught with 1 is thrown on with 0, and one caught with 0
  // drops here. This path makes no roll for wear.
  if (range <= 0) {
    commands.Emplace<CCmdCallFunction>(MakeDelegator(&QueueLandformDrop, actions, cell, impl, true), delay);
    return true;
  }
  const int direction = ChooseDirection();
  // The item flies on from the air's cell, one cell shorter. Should the throw
  // be refused (no thrower), the item drops beside the air instead of
  // hanging in it.
  if (!thrower || !actions->AddAction(std::make_unique<CThrowAction>(thrower, impl, cell, direction, range - 1))) {
    commands.Emplace<CCmdCallFunction>(MakeDelegator(&QueueLandformDrop, actions, cell, impl, true), delay);
  }
  // The removal waits for the same delay as the item's arrival, so the air does not vanish before
  // the item reaches it.
  if (GameBattleRandom().Roll(kUsedUpPercent)) {
    commands.Emplace<CCmdCallFunction>(MakeDelegator(&DestroyLandform, GetOwner()), delay);
  }
  return true;
}
