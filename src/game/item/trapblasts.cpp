// The land mine and the explosion trap: the trap message, the mine's own
// presentation and line, then the explosion action over the cells around
// the actor (a share of current HP from every actor there, items removed
// but stairs and Warp traps, walls broken on Normal floors, the blasted
// player's food baked and frozen items thawed), stamped as the trap's.
#include <memory>

#include "game/action/actionmanager.h"
#include "game/command/cmdcamera.h"
#include "game/command/cmdpresent.h"
#include "game/command/commandcontroller.h"
#include "game/action/detonateaction.h"
#include "game/actor/actor.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/item/trapkinds.h"
#include "game/state/textformat.h"

namespace {

constexpr char kLandMineMessage[] = "const_g_pszLandMineTrapMessage_0";
// The mine's fuse: debris, its sound, and the fall before the blast.
constexpr int kDebrisEffect = 241;
constexpr float kDebrisScale = 1.328125f;
constexpr int kFuseSe = 29;
constexpr float kFuseLength = 1.1333f;
constexpr float kFuseShakeAmplitude = 50.0f;
constexpr float kFuseShakeSeconds = 0.4f;
constexpr int kFuseShakeSwings = 4;

}  // namespace

bool CLandMineTrap::Activate(CCommandController* controller, CActor* actor, float time) {
  if (actor == nullptr) return false;
  PushTrapMessage(controller, actor, time);
  float at = time;
  if (Seen(actor)) {
    PushOpening(controller, actor, time);
    PushActorEffect(controller, actor, kDebrisEffect, time, kDebrisScale);
    controller->Emplace<CCmdPlaySE>(kFuseSe, time);
    controller->Emplace<CCmdShakeCamera>(kFuseShakeAmplitude, kFuseShakeSeconds, kFuseShakeSwings, time, false);
    at = time + kFuseLength;
  }
  controller->Emplace<CCmdLogMessage>(FormatConstText(kLandMineMessage, {actor->GetLogName()}), at);
  // The blast itself plays once this activation (and its break) is over.
  CDungeonMap* map = actor->floorMap_;
  CCell* centre = map != nullptr ? map->GetCellAt(actor->GetPoints()) : nullptr;
  if (centre != nullptr) {
    CActionManager::GetInstance()->AddAction(std::make_unique<CDetonateAction>(
        nullptr, centre, BlastRadius(), GetSkillId(), eItemCategory::Trap, nullptr, BlastStrength()));
  }
  PushBreakRoll(controller);
  return true;
}
