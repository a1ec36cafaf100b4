// Effects food and drugs share (itemeffects.h).
#include "game/item/itemeffects.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "game/action/actionmanager.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdpresent.h"
#include "game/command/commandcontroller.h"
#include "game/action/levelupaction.h"
#include "game/actor/actor.h"
#include "game/actor/actorflags.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/floorflags.h"
#include "game/dungeon/floorstatus.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/messagelog.h"
#include "game/item/item.h"
#include "game/item/trapimpl.h"
#include "game/state/consttext.h"

namespace itemfx {

void RaiseBaseMaxHp(CActor* actor, int32_t amount) {
  if (actor == nullptr) return;
  // The sum is made in 64 bits and clamped before it is narrowed, so a large amount cannot
  // overflow. A base of 10 lowered by 25 gives -15 and is stored as 1.
  const int64_t raised = int64_t{actor->baseMaxHp_} + amount;
  actor->baseMaxHp_ = static_cast<int32_t>(std::clamp<int64_t>(raised, 1, kMaxActorHp));
  actor->RecalcMaxHp();
}

void SetPowerAndRecalc(CActor* actor, int power) {
  if (actor == nullptr) return;
  actor->SetPower(power);
  actor->RecalcPower();
}

bool RefusesLevelChange(const CActor& actor) {
  return actor.category_ == eActorCategory::Boss || actor.HasStable(static_cast<int>(eStableState::InvalidLevelChange));
}

void QueueLevelChange(CActor* actor, int steps) {
  // The null check must stay ahead of the refusal check, which dereferences the actor.
  if (actor == nullptr || steps == 0 || RefusesLevelChange(*actor)) return;
  CActionManager::GetInstance()->AddAction(std::make_unique<CLevelUpAction>(actor, steps));
}

void LightFloor(CDungeonMap* map) {
  if (map != nullptr) {
    map->SetAllExplored(1);
    map->SetDark(false);
  }
  // The flag and the actors are handled outside the map check, so a null map still leaves the
  // floor marked as lit.
  if (DungeonRunRecord* status = GetFloorStatus()) status->floorState.floorRuleFlags |= FloorFlagLit;
  if (const CGameObjManager* objects = CGameObjManager::FindInstance()) {
    for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
      // Only the Darkened bit is cleared. The cast is there because `~` works on a promoted, wider
      // integer.
      if (CActor* actor = AsActor(obj)) actor->stateFlags_ &= static_cast<uint16_t>(~ActorState::Darkened);
    }
  }
}

void LightUpFloor(CDungeonMap* map) {
  LightFloor(map);
  MessageLog::getInstance().AddMessage(GetConstText("const_g_pszBookOfLightMessage_0"));
}

bool RevealFloorTraps() {
  // Without a floor status the answer stays true, as if the traps had been revealed before.
  bool revealedBefore = true;
  if (DungeonRunRecord* status = GetFloorStatus()) {
    // The old flag has to be read before the next line sets it, or the result would be true on the
    // first call too.
    revealedBefore = (status->floorState.floorRuleFlags & FloorFlagRevealed) != 0;
    status->floorState.floorRuleFlags |= FloorFlagRevealed;
  }
  if (const CGameObjManager* objects = CGameObjManager::FindInstance()) {
    for (IGameObj* obj : objects->GetList(eGameObjType::Item)) {
      if (CTrapImpl* trap = AsTrap(static_cast<CItem*>(obj)->GetImpl())) trap->SetDetected(true);
    }
  }
  return revealedBefore;
}

// Without a sequence `at` has no effect and the line appears immediately.
void PushLine(CCommandController* sequence, std::string text, float at) {
  if (sequence != nullptr) {
    sequence->Emplace<CCmdLogMessage>(std::move(text), at);
  } else {
    MessageLog::getInstance().AddMessage(text);
  }
}

void QueueHeldEffect(CCommandController& sequence, const IGameObj& on, const HeldEffect& held, float delay) {
  // The cell is taken now, when the effect is queued, so the effect does not follow an object that
  // moves before the delay is over.
  QueueHeldEffect(sequence, on.GetPoints(), held, delay);
}

void QueueHeldEffect(CCommandController& sequence, Orrin::Primitive::QzPoint cell, const HeldEffect& held,
                     float delay) {
  CGameObjManager* objects = CGameObjManager::FindInstance();
  CEffect* effect = objects != nullptr ? objects->CreateEffect(held.type) : nullptr;
  // With no object manager or no effect created, the sequence is left as it was.
  if (effect == nullptr) return;
  effect->animSpeed_ = held.speed;
  effect->scaling_ = {held.scale, held.scale};
  effect->pixelOffset_ = {held.offsetX, held.offsetY};
  effect->drawLayer_ = held.layer;
  effect->SetPoints(cell);
  sequence.Emplace<CCmdPlayOneShotEffect>(effect, delay);
}

// This does not move the actor: `to` and `from` are used only to mark explored cells, while the
// room is worked out from the actor itself. Dimness follows the player alone, but any actor on the
// player's side explores.
void SettleOnCell(CActor* actor, Orrin::Primitive::QzPoint to, const Orrin::Primitive::QzPoint* from) {
  CDungeonMap* map = actor != nullptr ? actor->floorMap_ : nullptr;
  if (map == nullptr) return;
  actor->UpdateCurrentRoom();
  if (actor->category_ == eActorCategory::Player) map->UpdateVisualDimness();
  if (actor->IsPlayerSide()) map->MarkExplored(to, from);
}

}  // namespace itemfx
