/*
 * Start works out the damage once and fills the sequence with the animation, the effect, the sound
 * and a deferred call to Burn, which applies the stored result when the sequence reaches it. Start
 * therefore has to come before Begin, which sets the sequence running, and Update reports the end
 * once the sequence has finished.
 */
#include "game/action/burnoutaction.h"

#include <algorithm>

#include "game/command/cmdactor.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdpresent.h"
#include "game/action/damagesequences.h"
#include "game/command/deferredcall.h"
#include "game/actor/actor.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/turnmanager.h"
#include "game/item/bagfire.h"
#include "game/item/item.h"
#include "game/item/itemservices.h"

namespace {

constexpr FloatPoint kFireScaling{2.0f, 2.0f};
constexpr FloatPoint kFireOffset{50.0f, 10.0f};

}  // namespace

CBurnoutAction::CBurnoutAction(CActor* actor) : ActAction(actor) {
  // Without the hook map_ is not set here; Burn falls back to the actor's own floor when map_ is
  // null.
  if (const auto& floor = ItemServices::getInstance().visitFloor) map_ = floor();
}

bool CBurnoutAction::Start() {
  sequence_.Clear();
  if (actor_ == nullptr) return false;
  CActor& actor = *actor_;
  DamageRequest request;
  request.target = actor_;
  request.attackType = eAttackType::EquipOrb;
  request.formula = eDamageFormula::Fixed;
  request.stat = eDamageStat::Hp;
  request.singleHit = 1;
  // The division rounds down: 57 HP gives 5, while 9 HP gives 0, which the lower bound raises to
  // 1.
  request.damage = std::max(1, actor.hp_ / 10);
  result_ = DamageResult::Initial(true, false, -1, 0.0f);
  actor.OnAttacked(result_, request);

  sequence_.Emplace<CCmdDamageAnim>(actor_, false, 0.0f);
  CGameObjManager* objects = CGameObjManager::FindInstance();
  // When no effect can be had, only the picture is left out; the sound and the burn are still
  // queued.
  if (CEffect* effect = objects != nullptr ? objects->CreateEffect(kFireEffect) : nullptr) {
    effect->scaling_ = kFireScaling;
    effect->pixelOffset_ = kFireOffset;
    effect->SetPoints(actor.GetPoints());
    sequence_.Emplace<CCmdPlayOneShotEffect>(effect, 0.0f);
  }
  sequence_.Emplace<CCmdPlaySE>(kFireSound, 0.0f);
  sequence_.Emplace<CCmdCallFunction>(MakeDelegator(this, &CBurnoutAction::Burn), kBurnTime);
  // A burning player stops running.
  if (TurnManager* turns = TurnManager::FindInstance()) turns->GetMessages().Post(eFloorMessage::Stop, actor.GetHandle());
  return shown_;
}

void CBurnoutAction::Begin() {
  ActAction::Begin();
  sequence_.Start();
}

bool CBurnoutAction::Update(float dt) {
  sequence_.Update(dt);
  return sequence_.IsFinished();
}

void CBurnoutAction::Burn() {
  if (actor_ == nullptr) return;
  CActor& actor = *actor_;
  CDungeonMap* map = map_ != nullptr ? map_ : actor.floorMap_;
  if (map != nullptr) {
    const CCell* cell = map->GetCellAt(actor.GetPoints());
    if (auto* underfoot = cell != nullptr ? static_cast<CItem*>(cell->GetObj(eGameObjType::Item)) : nullptr) {
      map->RemoveItem(underfoot);
    }
  }
  actor.ApplyDamage(result_);
  // The item underfoot is already gone by now, but a dead actor returns here, so its carried items
  // are not burned.
  if (!actor.IsAlive()) {
    RegisterDeathRecord(&actor, nullptr, true, static_cast<int>(eAttackType::EquipOrb), kBurnoutSkillId, true, 0.0f);
    return;
  }
  actor.PlayStandAnim(actor.facing_);
  BurnCarriedItems(actor, CarriedFire{kTagBurnPercent, kBakePercent});
}
