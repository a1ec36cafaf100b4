/*
 * Removes a flower bed when the player steps on it, and gives the Flower condition to the actor
 * that enters a flowering. Each kind reacts in AffectObject. The bed only queues its removal there
 * and leaves the work to Vanish, while the flowering hands out the condition and releases its
 * landform on the spot.
 */
#include "game/dungeon/landformflower.h"

#include <vector>

#include "game/action/actionmanager.h"
#include "game/command/cmdactor.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/command/deferredcall.h"
#include "game/action/presentationactions.h"
#include "game/actor/actor.h"
#include "game/dictionaries/actortypes.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/landformkinds.h"
#include "game/sound/soundenums.h"

namespace {

constexpr float kFloweringIdleDelay = 0.3f;

bool IsFoe(const CActor& actor) {
  return actor.category_ == eActorCategory::Enemy || actor.category_ == eActorCategory::Boss;
}

}  // namespace

// ---- the flower bed ----

void CFlowerBedImpl::Setup() {
  LandformLayer& layer = GetOwner()->GetLayer(1);
  layer.width = 110;
  layer.height = 110;
}

bool CFlowerBedImpl::AffectObject(CCommandController& commands, IGameObj* object) {
  CActor* actor = AsActor(object);
  if (actor == nullptr || actor->category_ != eActorCategory::Player) return false;
  // Vanish runs later, as a step of the reaction, so the landform may already be gone by then;
  // that is why Vanish tests IsReleased first.
  commands.Emplace<CCmdCallFunction>(MakeDelegator(this, &CFlowerBedImpl::Vanish, actor), 0.0f);
  return true;
}

void CFlowerBedImpl::Vanish(CActor*) {
  CLandform* owner = GetOwner();
  if (owner->IsReleased()) return;
  if (const CGameObjManager* objects = CGameObjManager::FindInstance()) {
    // The keepers react as they are listed; a reaction may add to the list.
    std::vector<CActor*> keepers;
    for (IGameObj* object : objects->GetList(eGameObjType::Actor)) {
      CActor* actor = AsActor(object);
      // The type alone is not enough: a Bramolt that is neither Enemy nor Boss is no keeper.
      if (actor != nullptr && !actor->IsReleased() && actor->actorType_ == ActorTypeOf(eActorType::Bramolt) &&
          IsFoe(*actor) && actor->IsAlive()) {
        keepers.push_back(actor);
      }
    }
    for (CActor* keeper : keepers) {
      if (ShouldPlayCutIn(kTrampledCutIn) && ActorCellVisible(*owner, *keeper)) {
        CActionManager::GetInstance()->AddAction(std::make_unique<CCutInAction>(kTrampledCutIn));
      }
    }
  }
  DestroyLandform(owner);
}

// ---- the flowering ----

void CFloweringImpl::Setup() {
  LandformLayer& layer = GetOwner()->GetLayer(1);
  layer.width = 110;
  layer.height = 110;
  // IsPassable reads this flag, so the cell stays closed until the first UpdateTurn sets it.
  ready_ = 0;
}

bool CFloweringImpl::UpdateTurn(CCommandController&, IGameObj*) {
  ready_ = 1;
  return false;
}

bool CFloweringImpl::AffectObject(CCommandController& commands, IGameObj* object) {
  CActor* actor = AsActor(object);
  if (actor == nullptr) return false;
  const bool seen = ActorCellVisible(*GetOwner(), *actor);
  const LandformConditionSource source{eAttackType::Landform, kSkillId, false, false};
  // Sight is worked out once, above, so the condition and the animations agree: seen, both are
  // queued; unseen, the condition is applied at once and nothing is shown.
  GiveLandformCondition(commands, *actor, source, eConditionType::Flower, -1, seen);
  if (seen) {
    commands.PushAppearEffect(actor, 0.0f, false);
    commands.Emplace<CCmdDamageAnim>(actor, false, 0.0f);
    commands.Emplace<CCmdSystemVoice>(actor, eVoiceGroup::Damage, 0.0f);
    commands.Emplace<CCmdIdleAnim>(actor, kFloweringIdleDelay, true);
  }
  // The queued steps name the actor and not the landform, so it can be released before they run.
  // An unseen actor gets Flower too, although the result is then false.
  DestroyLandform(GetOwner());
  return seen;
}
