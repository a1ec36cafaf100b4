// The later drug kinds that reach across the floor: the quake over every
// actor on it and the rocket that carries its target to another room.
#include <cstdint>

#include "game/command/cmdactor.h"
#include "game/command/cmdcamera.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/action/damagesequences.h"
#include "game/command/deferredcall.h"
#include "game/actor/actor.h"
#include "game/actor/actorflags.h"
#include "game/actor/damagerecords.h"
#include "game/battle/battlecontext.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/turnmanager.h"
#include "game/item/drugkindslater.h"
#include "game/item/itemeffects.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

// ---- EarthquakeDrug ----

void EarthquakeDrug::ApplyEffect(CCommandController& sequence, CActor* user, CActor* target, float delay) {
  CDrugImpl::ApplyEffect(sequence, nullptr, target, delay);
  // Read after the base call, so the satiety step happens even when there is no object manager.
  const CGameObjManager* objects = CGameObjManager::FindInstance();
  if (target == nullptr || objects == nullptr) return;
  // The effect needs a visible target, while the shake and the sound after it are queued in any
  // case, since the quake is felt across the floor.
  if (IsSeenCell(target)) itemfx::QueueHeldEffect(sequence, *target, {33, 3.5f, 50.0f, -5.0f}, delay);
  sequence.Emplace<CCmdShakeCamera>(120.0f, 0.4f, 8, delay, false);
  sequence.Emplace<CCmdPlaySE>(228, delay);
  // For a drink the drinker is the attacker, and so is the one named in the lines and in the death
  // check.
  CActor* attacker = user != nullptr ? user : target;
  const ObjectList& actors = objects->GetList(eGameObjType::Actor);
  // Counts the entries of the list, not the actors hit: it is settled before the loop and may be
  // true when a single actor takes damage.
  const bool several = actors.count > 1;
  const CDungeonMap* map = target->floorMap_;
  int64_t total = 0;
  int count = 0;
  for (IGameObj* obj : actors) {
    CActor* actor = AsActor(obj);
    // The dead are the ones skipped. Neither the target nor the thrower is excluded, so both are
    // shaken with the rest.
    if (actor == nullptr || !actor->IsAlive()) continue;
    const bool seen = IsSeenCell(actor);
    if (actor->category_ == eActorCategory::Player || (actor->category_ == eActorCategory::Friend && seen)) {
      TurnManager* turns = TurnManager::FindInstance();
      const CActor* viewer = map != nullptr ? map->GetViewer() : nullptr;
      if (turns != nullptr && viewer != nullptr) {
        // Posted while the effect is being built, not at the delay, and addressed to the viewer
        // rather than to the actor hit.
        turns->GetMessages().Post(eFloorMessage::Stop, viewer->GetHandle());
      }
    }
    // The quake's strength is the target's, whoever threw it.
    BattleContext context;
    context.InitForItem(target, actor, nullptr);
    DamageRequest request;
    request.attacker = attacker;
    request.target = actor;
    request.attackType = static_cast<eAttackType>(kAttackKind);
    // The amount is already worked out below by the Skill formula, so the request carries it as
    // fixed to keep it from being computed a second time.
    request.formula = eDamageFormula::Fixed;
    request.stat = eDamageStat::Hp;
    request.damage = context.CalcDamage(eDamageFormula::Skill);
    DamageResult result = DamageResult::Initial(!actor->HasCondition(eConditionType::Float), several, GetSkillId(), delay);
    // Runs now, and the lines, motions and average below read the result after it. HP itself
    // changes later, when the queued ApplyDamage is called.
    actor->OnAttacked(result, request);
    sequence.Emplace<CCmdCallFunction>(MakeDelegator(actor, &CActor::ApplyDamage, result), delay);
    if (result.hit == 0) continue;
    sequence.Emplace<CCmdLogMessage>(FormatConstText("const_g_pszAttackActionMessage_0",
                                                     {attacker->GetLogName(), actor->GetLogName(), result.damage}),
                                     delay, several ? 1 : 0);
    if (seen) {
      itemfx::QueueHeldEffect(sequence, *actor, {66, 2.0f, 50.0f, 15.0f}, delay);
      if (result.damage > 0) {
        sequence.Emplace<CCmdDamageAnim>(actor, false, delay);
        sequence.Emplace<CCmdSystemVoice>(actor, eVoiceGroup::Damage, delay);
        // hp_ still holds the value from before the blow. With 12 HP, damage of 11 returns the
        // actor to idle, while damage of 12 does not, leaving a dying actor in its hurt motion.
        if (result.damage < actor->hp_) sequence.Emplace<CCmdIdleAnim>(actor, delay + 0.4f, true);
      }
    }
    // Queued behind ApplyDamage at the same delay, because it has to look at HP after the damage
    // was taken.
    sequence.Emplace<CCmdCallFunction>(
        MakeDelegator(&CheckDeathAfterDamage, actor, attacker, int{kAttackKind}, GetSkillId()), delay);
    // Hits for 0 stay out of the average.
    if (result.damage > 0) {
      total += result.damage;
      ++count;
    }
  }
  // Integer average of the damaging hits: 10, 5 and 0 give 15 / 2 = 7. The count test also
  // prevents a division by zero.
  if (several && count > 0) {
    sequence.Emplace<CCmdLogMessage>(
        FormatConstText("const_g_pszAttackActionMessage_2", {static_cast<int>(total / count)}), delay);
  }
}

// ---- BrammishRocket ----

int BrammishRocket::ChooseRoom(int roomCount, int targetRoom) {
  // Draws from one room fewer than there are, then steps over the target's own. With 4 rooms and
  // the target in room 1, a draw of 0 stays 0, 1 becomes 2 and 2 becomes 3, so each other room is
  // equally likely. A single room leaves no choice and gives 0.
  if (roomCount <= 1) return 0;
  int room = static_cast<int>(GameRandom::Instance().nextUInt32() % static_cast<uint32_t>(roomCount - 1));
  if (room >= targetRoom) ++room;
  return room;
}

void BrammishRocket::Land(CActor* target, int col, int row) {
  CDungeonMap* map = target != nullptr ? target->floorMap_ : nullptr;
  if (map == nullptr) return;
  // Copied before the move, since PutGameObj changes the position and SettleOnCell needs the old
  // one too.
  const Orrin::Primitive::QzPoint from = target->GetPoints();
  map->PutGameObj(col, row, target);
  itemfx::SettleOnCell(target, target->GetPoints(), &from);
}

void BrammishRocket::ApplyEffect(CCommandController& sequence, CActor* user, CActor* target, float delay) {
  CDrugImpl::ApplyEffect(sequence, nullptr, target, delay);
  CDungeonMap* map = target != nullptr ? target->floorMap_ : nullptr;
  if (map == nullptr) return;
  // Forced to the animated form so that the no-effect lines wait for the delay even when the
  // target is out of sight.
  const Scene scene{sequence, user, target, delay, true};
  if (target->HasStable(static_cast<int>(eStableState::InvalidMove))) {
    Log(scene, "const_g_pszNoEffectMessage_0");
    return;
  }
  const Orrin::Primitive::QzPoint start = target->GetPoints();
  const int room = ChooseRoom(map->GetRoomCount(), map->GetRoomIndex(start.x, start.y));
  Orrin::Primitive::QzPoint dest = start;
  // The chosen room may have no free cell, so any room cell is tried next. If that fails too, the
  // target stays where it is.
  if (!map->FindFreeCellInRoom(dest, target, room, 0) && !map->FindRandomRoomCell(dest, target, 0)) {
    Log(scene, "const_g_pszNoEffectMessage_0");
    return;
  }
  // Visibility is taken before the move, while the target still stands on its starting cell.
  const bool seenTarget = IsSeenCell(target);
  const bool seenDest = map->IsVisible(dest, nullptr);
  const bool followed = map->GetViewer() == target;
  const bool seenUser = user != nullptr && IsSeenCell(user);
  auto land = MakeDelegator(&BrammishRocket::Land, target, int{dest.x}, int{dest.y});
  // Nobody is watching, so just the move is queued. The early return also matters for ownership:
  // land is moved into one queue entry, here or further down, never both.
  if (!seenTarget && !seenDest && !followed && !seenUser) {
    sequence.Emplace<CCmdCallFunction>(std::move(land), delay);
    return;
  }
  sequence.Emplace<CCmdPlaySE>(176, delay);
  float landing = delay;
  if (seenTarget) {
    // The landing waits for the launch effect when the launch is seen; otherwise it happens at the
    // delay itself. The target is hidden in between and shown again at the landing.
    landing = delay + CEffect::GetDuration(2);
    sequence.Emplace<CCmdSetVisibility>(target, false, delay);
    sequence.Emplace<CCmdSystemVoice>(target, eVoiceGroup::Damage, delay);
    itemfx::QueueHeldEffect(sequence, *target, {2, 9.0f, 50.0f, 35.0f, 2}, delay);
    itemfx::QueueHeldEffect(sequence, *target, {136, 5.0f, 50.0f, -85.0f, 2}, delay);
    sequence.Emplace<CCmdSetVisibility>(target, true, landing);
  }
  sequence.Emplace<CCmdCallFunction>(std::move(land), landing);
  // A target that flies from view into an unseen room gets the launch and the move but no fall.
  if (!followed && !seenDest) return;
  // The fall onto the destination: from above it, then the landing burst.
  constexpr float kFallTime = 0.4f;
  constexpr float kFallHeight = 85.0f;
  FloatPoint ground;
  // Computed from the destination cell, because the target has not moved yet while these steps are
  // being queued.
  target->CellToPixel(ground, dest);
  const float after = landing + kFallTime;
  sequence.Emplace<CCmdPlayAnim>(target, 20, false, landing);
  // Falls half the way and is then set on the ground: with ground.y at 300 it moves from 130 to
  // 215, and SetLocation puts it at 300.
  sequence.Emplace<CCmdMoveLocation>(target, FloatPoint{ground.x, ground.y - 2 * kFallHeight},
                                     FloatPoint{ground.x, ground.y - kFallHeight}, landing, after, 0);
  sequence.Emplace<CCmdSetLocation>(target, ground.x, ground.y, after);
  sequence.Emplace<CCmdIdleAnim>(target, after, true);
  // Placed by cell, not by actor, since the target is still on its old cell when this is queued.
  itemfx::QueueHeldEffect(sequence, dest, {35, 2.0f, 50.0f, 25.0f, 2, 1.5f}, after);
  sequence.Emplace<CCmdPlaySE>(21, after);
}
