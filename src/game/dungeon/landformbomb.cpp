/*
 * Counts the bomb down and builds its blast. UpdateTurn hands Explode to the action manager once
 * the countdown runs out. Explode computes two hits for each live actor straight away, but queues
 * their application, the reactions, the bomb's removal and the change of the floor as timed steps.
 * SetFloorAblaze is the last stage, timed to the end of the animation; it works from the map and
 * an owner handle alone, because the bomb's removal has its own, separate delay.
 */
#include "game/dungeon/landformbomb.h"

#include <memory>
#include <string>

#include "game/action/actionmanager.h"
#include "game/action/cmdaction.h"
#include "game/command/cmdactor.h"
#include "game/command/cmdcamera.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/action/damagesequences.h"
#include "game/command/deferredcall.h"
#include "game/actor/actor.h"
#include "game/actor/damagerecords.h"
#include "game/anim/animcontainer.h"
#include "game/anim/imagetracks.h"
#include "game/battle/battlecontext.h"
#include "game/dungeon/camera.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/landformfire.h"
#include "game/dungeon/landformkinds.h"
#include "game/dungeon/turnmanager.h"
#include "game/item/item.h"
#include "game/sound/soundenums.h"
#include "game/sound/soundmanager.h"
#include "game/state/gamerandom.h"

namespace {

using BombExplosion = CCmdAction<CEarthBreakBombImpl>;

// Smaller than kRemoveDelay, so the hits are timed ahead of the bomb's removal.
constexpr float kHitDelay = 0.2f;
constexpr float kRemoveDelay = 0.4f;
constexpr int kFireSound = 23;
// The percentage of current HP the player's side loses to the first hit, per power.
constexpr int kRatioPerPower = 25;
// The fixed hit: this percentage of the actor's max HP, per power.
constexpr int kFixedPercentPerPower = 20;
// The camera shake over the blast.
constexpr float kShakeAmplitude = 80.0f;
constexpr FloatPoint kShakePeriod{0.09f, 0.06f};
constexpr float kShakeStart = 0.2f;
constexpr float kShakeEnd = 1.9333334f;

void HoldCamera(CDungeonCamera* camera) {
  if (camera == nullptr) return;
  camera->mode_ = CDungeonCamera::Fixed;
  // The bomb it followed leaves the floor before the camera follows again.
  camera->followed_ = nullptr;
}

// The handle is looked up again here because the object followed before the blast may have left
// the floor meanwhile. With -1 or a handle no longer found, the camera returns to Follow mode with
// nothing to follow.
void FollowAgain(CDungeonCamera* camera, int handle) {
  if (camera == nullptr) return;
  const CGameObjManager* objects = CGameObjManager::FindInstance();
  camera->followed_ = objects != nullptr && handle >= 0 ? objects->FindByHandle(handle) : nullptr;
  camera->mode_ = CDungeonCamera::Follow;
}

void PlayBlastAnimation() { CAnimContainer::getInstance().Play(CEarthBreakBombImpl::kBlastAnimation, 0.0f, 0.0f); }

// One hit of the blast, worked out by the actor now and not applied.
DamageResult ComputeBlastHit(CActor* owner, CActor* actor, eDamageFormula formula, int32_t damage) {
  DamageRequest request;
  request.attacker = owner;
  request.target = actor;
  request.attackType = eAttackType::Landform;
  request.formula = formula;
  request.stat = eDamageStat::Hp;
  request.singleHit = 1;
  request.damage = damage;
  DamageResult result = DamageResult::Initial(true, false, CEarthBreakBombImpl::kSkillId, kHitDelay);
  // The actor fills in the result and may name another target in it, so the callers read
  // result.target instead of assuming it is this actor.
  actor->OnAttacked(result, request);
  return result;
}

// The line, death check and reactions of a blast hit on its target.
void PushBlastReaction(CCommandController& commands, const DamageResult& result, int32_t damage, CActor* owner,
                       float standAt) {
  CActor* target = AsActor(result.target);
  if (target == nullptr) return;
  // A copy takes the damage to display, which may be the sum of two hits; the result that is
  // applied keeps its own figure.
  DamageResult shown = result;
  shown.damage = damage;
  const std::string text = DamageMessageText(shown);
  if (!text.empty()) commands.Emplace<CCmdLogMessage>(text, kHitDelay);
  // Explode queues the steps of PushApply first with the same delay, so this check stands behind
  // the HP loss of both hits.
  commands.Emplace<CCmdCallFunction>(MakeDelegator(&CheckDeathAfterDamage, target, owner,
                                                   static_cast<int>(eAttackType::Landform), CEarthBreakBombImpl::kSkillId),
                                     kHitDelay);
  commands.Emplace<CCmdDamageAnim>(target, false, kHitDelay);
  commands.Emplace<CCmdSystemVoice>(target, eVoiceGroup::Damage, kHitDelay, false, false);
  commands.Emplace<CCmdIdleAnim>(target, standAt, true);
}

// Applies the hit to the target named in the result; a result without a target is dropped.
void PushApply(CCommandController& commands, const DamageResult& result) {
  if (result.target != nullptr) {
    commands.Emplace<CCmdCallFunction>(MakeDelegator(result.target, &IGameObj::ApplyDamage, result), kHitDelay);
  }
}

bool IsTrapOrStair(const IItemImpl* item) {
  return item != nullptr && (item->IsCategory(eItemCategory::Trap) || item->IsCategory(eItemCategory::Stair));
}

}  // namespace

void CEarthBreakBombImpl::Setup() {
  LandformLayer& layer = GetOwner()->GetLayer(0);
  layer.width = 110;
  layer.height = 220;
  layer.offsetX = 50;
  layer.offsetY = -30;
}

// A null owner is stored as -1, which GetBombOwner turns back into null.
void CEarthBreakBombImpl::Arm(CActor* owner, int16_t countdown, int16_t power) {
  ownerHandle_ = owner != nullptr ? owner->GetHandle() : -1;
  countdown_ = countdown;
  power_ = power;
}

// A released actor counts as gone even if its handle is still found, so Explode must cope with a
// null owner.
CActor* CEarthBreakBombImpl::GetBombOwner() const {
  const CGameObjManager* objects = CGameObjManager::FindInstance();
  if (objects == nullptr || ownerHandle_ < 0) return nullptr;
  IGameObj* found = objects->FindByHandle(ownerHandle_);
  return found != nullptr && !found->IsReleased() ? AsActor(found) : nullptr;
}

bool CEarthBreakBombImpl::UpdateTurn(CCommandController&, IGameObj*) {
  // The bomb can still be on the floor at a turn end after its explosion was scheduled; without
  // this test it would schedule a second one.
  if (exploded_) return false;
  CLandform* landform = GetOwner();
  // Starting from 5, the turn ends leave 4, 3, 2, 1 and 0, so the fifth one sets the bomb off.
  --countdown_;
  if (countdown_ < 1) {
    exploded_ = 1;
    CActionManager::GetInstance()->AddConcurrentAction(std::make_unique<BombExplosion>(
        nullptr, this, [](CEarthBreakBombImpl* bomb, CCommandController& commands, void*) {
          return bomb->Explode(commands);
        }));
    // The blast runs as its own action, so nothing was queued on the controller passed in.
    return false;
  }
  // The type test stops a red bomb from being changed again. At 3 and at 2 left a draw decides; at
  // 1 the left side of the "or" already holds and no random number is drawn.
  if (countdown_ <= 3 && landform->IsType(eLandformType::EarthBreakBomb) &&
      (countdown_ == 1 || GameRandom::Instance().chance(0.5f))) {
    landform->SetLandformType(static_cast<int32_t>(eLandformType::EarthBreakBombRed));
    // Runs after the type change, so the layers are set up with the red type in place.
    landform->InitLayers();
  }
  return false;
}

bool CEarthBreakBombImpl::Explode(CCommandController& commands) {
  CLandform* landform = GetOwner();
  CDungeonMap* map = landform->GetMap();
  CActor* owner = GetBombOwner();
  float blastEnd = CAnimContainer::getInstance().GetDuration(kBlastAnimation);
  // A repeating animation has no end of its own: the floor changes as the shake ends.
  if (blastEnd >= EndlessTime) blastEnd = kShakeEnd;

  // The actors are collected first, so the manager's list is not being walked while OnAttacked
  // runs on them.
  std::vector<CActor*> actors;
  if (const CGameObjManager* objects = CGameObjManager::FindInstance()) {
    for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
      CActor* actor = AsActor(obj);
      if (actor != nullptr && !actor->IsReleased() && actor->IsAlive()) actors.push_back(actor);
    }
  }

  CDungeonCamera* camera = map != nullptr ? map->GetCamera() : nullptr;
  if (camera != nullptr) {
    // Kept as a handle because FollowAgain uses it only at the end of the blast.
    const int remembered = camera->followed_ != nullptr ? camera->followed_->GetHandle() : -1;
    camera->followed_ = landform;
    // The camera is updated with the bomb as its target before centre_ is read for the shake
    // below.
    camera->Update(0.0f);
    commands.Emplace<CCmdCallFunction>(MakeDelegator(&PlayBlastAnimation), 0.0f);
    commands.Emplace<CCmdCallFunction>(MakeDelegator(&HoldCamera, camera), kShakeStart);
    commands.Emplace<CCmdAnimationShakeCamera>(camera->centre_, kShakeAmplitude, kShakePeriod, kShakeStart, kShakeEnd,
                                               true, true, 0.0f);
    commands.Emplace<CCmdCallFunction>(MakeDelegator(&FollowAgain, camera, remembered), blastEnd);
  } else {
    commands.Emplace<CCmdCallFunction>(MakeDelegator(&PlayBlastAnimation), 0.0f);
  }

  // Both hits of every actor are worked out before any is applied.
  for (CActor* actor : actors) {
    BattleContext context;
    context.Init(owner, actor, nullptr);
    // With power 2 the first hit asks for a ratio of 2 * 25 = 50 percent.
    const DamageResult first =
        ComputeBlastHit(owner, actor, eDamageFormula::Ratio, context.CalcRatioDamageValue(power_ * kRatioPerPower));
    // The 64-bit product keeps a large maximum HP from overflowing, and the division drops the
    // fraction: power 1 and 33 maximum HP give 660 / 100 = 6.
    const float fixed = static_cast<float>(int64_t{power_} * actor->maxHp_ * kFixedPercentPerPower / 100);
    const DamageResult second =
        ComputeBlastHit(owner, actor, eDamageFormula::Fixed, context.CalcFixedDamageValue(fixed));
    PushApply(commands, first);
    PushApply(commands, second);
    // When both hits fall on the same actor they share one reaction: 40 from the first and 30 from
    // the second show as 70. A first hit that went to another target gets its own reaction there
    // and carries nothing over; a miss adds 0.
    int32_t carried = 0;
    if (first.hit != 0 && first.target != nullptr) {
      if (first.target != actor) {
        PushBlastReaction(commands, first, first.damage, owner, blastEnd);
      } else {
        carried = first.damage;
      }
    }
    PushBlastReaction(commands, second, carried + (second.hit != 0 ? second.damage : 0), owner, blastEnd);
  }

  commands.Emplace<CCmdCallFunction>(
      MakeDelegator(&CEarthBreakBombImpl::SetFloorAblaze, map, owner != nullptr ? owner->GetHandle() : -1), blastEnd);
  if (TurnManager* turns = TurnManager::FindInstance()) {
    const CActor* viewer = map != nullptr ? map->GetViewer() : nullptr;
    if (viewer != nullptr) turns->GetMessages().Post(eFloorMessage::Stop, viewer->GetHandle());
  }
  if (map != nullptr) {
    // The step holds the bomb's handle, not a pointer to it.
    commands.Emplace<CCmdCallFunction>(MakeDelegator(map, &CDungeonMap::DestroyGameObjById, landform->GetHandle()),
                                       kRemoveDelay);
  }
  return true;
}

void CEarthBreakBombImpl::SetFloorAblaze(CDungeonMap* map, int ownerHandle) {
  // The loops start at row 1, so a map of height 1 has no row to visit.
  if (map == nullptr || map->GetHeight() <= 1) return;
  const CGameObjManager* objects = CGameObjManager::FindInstance();
  IGameObj* found = objects != nullptr && ownerHandle >= 0 ? objects->FindByHandle(ownerHandle) : nullptr;
  CActor* owner = found != nullptr && !found->IsReleased() ? AsActor(found) : nullptr;
  bool fire = false;
  bool opened = false;
  for (int row = 1; row < map->GetHeight(); ++row) {
    for (int col = 1; col < map->GetWidth(); ++col) {
      CCell* cell = map->GetCell(col, row);
      if (cell == nullptr || cell->GetCellType() == eCellType::HardWall) continue;
      // OpenWallCell stands left of the "or" so that it is still called once opened is true; the
      // other way round only the first wall would fall. The opened cell goes on through the loop
      // and can catch fire like the rest.
      if (cell->GetCellType() == eCellType::Wall) opened = map->OpenWallCell(cell) || opened;
      // Loose items go; the floor keeps its stairs and Warp traps.
      if (auto* item = static_cast<CItem*>(cell->GetObj(eGameObjType::Item))) map->RemoveItem(item);
      // A landform other than a puddle ends the work on its cell. A puddle is removed and the cell
      // then takes its chance of fire.
      if (auto* landform = static_cast<CLandform*>(cell->GetObj(eGameObjType::Landform))) {
        // A fire that was already burning counts too, so the sound plays even if no new one
        // starts.
        if (landform->IsType(eLandformType::Fire)) fire = true;
        if (!landform->IsType(eLandformType::Puddle)) continue;
        map->RemoveLandform(landform);
      }
      // Read again because the item seen above may have been removed; a trap or stair that remains
      // keeps its cell free of fire.
      auto* item = static_cast<CItem*>(cell->GetObj(eGameObjType::Item));
      if (item != nullptr && IsTrapOrStair(item->GetImpl())) continue;
      // Remainders 0 to 9 light the cell: a draw of 1207 gives 7 and burns, 1234 gives 34 and does
      // not.
      if (map->DrawRandom() % 100 >= kFirePercent) continue;
      CLandform* made = map->CreateLandform(static_cast<int>(eLandformType::Fire), cell->GetPoint(), 0);
      if (made == nullptr) continue;
      // The source is set before AffectObject, so the new fire already has it when it first acts.
      if (auto* flame = dynamic_cast<CFireImpl*>(made->GetImpl())) flame->SetSource(owner);
      // The fire acts at once on what is already in the cell, the item before the actor.
      if (item != nullptr) made->AffectObject(item);
      if (IGameObj* actor = cell->GetObj(eGameObjType::Actor)) made->AffectObject(actor);
      fire = true;
    }
  }
  // Done once after the loops, however many walls fell; the fire sound below is likewise played
  // once for the whole floor.
  if (opened) map->RebuildMiniMap();
  if (fire) {
    if (CSoundManager* sounds = CSoundManager::getInstance()) sounds->playSe(kFireSound);
  }
}
