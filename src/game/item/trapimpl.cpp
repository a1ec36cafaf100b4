// The trap base: the activation roll and its rule order, the trap message and
// the no-effect activation, the break roll, detection and revealing, thrown
// and placed traps, the record, and the presentation pieces the kinds share.
#include "game/item/trapimpl.h"

#include <memory>
#include <string>

#include "game/action/actionmanager.h"
#include "game/action/cmdaction.h"
#include "game/command/cmdactor.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdpresent.h"
#include "game/command/commandcontroller.h"
#include "game/action/damagesequences.h"
#include "game/command/deferredcall.h"
#include "game/command/runningfloor.h"
#include "game/actor/actor.h"
#include "game/actor/chars/characters.h"
#include "game/actor/actorservices.h"
#include "game/battle/battlecontext.h"
#include "game/dictionaries/routedesc.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/floorflags.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/messagelog.h"
#include "game/dungeon/dungeontypes.h"
#include "game/dungeon/turnmanager.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/itemservices.h"
#include "game/item/orbdata.h"
#include "game/item/orbeffects.h"
#include "game/files/binaryio.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

constexpr char kTrapMessage[] = "const_g_pszTrapMessage_0";
constexpr char kNoEffectMessage[] = "const_g_pszNoEffectMessage_0";
// The sparkle over an actor caught by a trap, and its sound.
constexpr int kSparkleEffect = 256;
constexpr float kSparkleScale = 1.8f;
constexpr int kSparkleSe = 28;
// The kind's own effect and sound start this far into the presentation.
constexpr float kSceneEffectAt = 0.2333f;
constexpr float kSceneSoundAt = 0.4667f;
// The reveal: its effect, look and sound, and when the trap becomes known.
constexpr int kRevealEffect = 35;
constexpr float kRevealScale = 2.0f;
constexpr FloatPoint kRevealOffset{50.0f, 25.0f};
constexpr int kRevealSe = 21;
constexpr float kRevealDetectAt = 0.1f;
// A broken trap leaves the floor this long after the presentation ends.
constexpr float kBreakDelay = 0.2f;

// The route getter is a callable that may be unset. An unset getter and a null route both come out
// as null, so the two dungeon rules below test the pointer and answer false.
const RouteDesc* TrapRoute() {
  const auto& route = ItemServices::getInstance().currentRoute;
  return route ? route() : nullptr;
}

// Takes a used-up trap off the floor and deletes it through the run's item
// manager; without one, through the item services' deletion.
void DeleteUsedTrap(IItemImpl* trap) {
  if (CDungeonItemManager* manager = CDungeonItemManager::FindInstance()) {
    manager->DeleteItem(trap, false);
    return;
  }
  // With neither a manager nor this hook, nothing is deleted and the trap stays.
  if (const auto& deleteItem = ItemServices::getInstance().deleteItem) deleteItem(trap);
}

}  // namespace

CTrapImpl* AsTrap(IItemImpl* impl) {
  // The category test comes first and also covers null. The cast can still give null for an object
  // of category Trap that is no CTrapImpl, so callers check the result.
  return impl && impl->IsCategory(eItemCategory::Trap) ? dynamic_cast<CTrapImpl*>(impl) : nullptr;
}

// The const_cast picks the overload above; without it this function would call itself. The const
// comes back with the return type.
const CTrapImpl* AsTrap(const IItemImpl* impl) { return AsTrap(const_cast<IItemImpl*>(impl)); }

// ---- record ----

void CTrapImpl::Save(BinaryWriter& writer) const {
  // The base record goes first and the trap's byte last; Load has to read in the same order.
  IItemImpl::Save(writer);
  writer.WriteU8(detected_);
}

void CTrapImpl::Load(BinaryReader& reader) {
  IItemImpl::Load(reader);
  // A record cut before the byte reads 0: the trap loads undetected.
  detected_ = reader.ReadU8() != 0 ? 1 : 0;
  // These bytes are not in the record, so they are cleared here; otherwise an object loaded over
  // would keep its earlier activation's state.
  forced_ = placed_ = thrown_ = 0;
}

bool CTrapImpl::CopyFrom(const IItemImpl& other) {
  if (!IItemImpl::CopyFrom(other)) return false;
  // A source that is no trap leaves the byte as it was, and the copy still counts as done. The
  // forced, placed and thrown bytes are not carried over.
  if (const CTrapImpl* trap = AsTrap(&other)) detected_ = trap->detected_;
  return true;
}

bool CTrapImpl::LoadDesc() {
  // The rule only ever sets the byte; outside such a dungeon the current value stays.
  if (IsPlayersTrapDungeon()) detected_ = 1;
  return true;
}

void CTrapImpl::OnThrowHit(CCommandController& sequence, CActor* /*thrower*/, IGameObj* target, uint8_t /*throwFlags*/,
                           float delay) {
  CActor* hit = AsActor(target);
  if (hit == nullptr) return;
  // Set before Activate, because the break roll a kind makes in there reads it. A hit calls
  // Activate directly, so there is no activation roll.
  thrown_ = 1;
  Activate(&sequence, hit, delay);
}

// ---- the activation roll ----

TrapRollRule CTrapImpl::DecideActivation(const TrapRollFacts& facts) {
  // The first matching rule wins, so the order matters: stopped time beats even a puzzle dungeon,
  // and a puzzle dungeon or fixed map beats both the trap-seeing player and the evasion orb.
  if (facts.timeStopped) return {TrapRollRule::Never, 0};
  if (facts.puzzleDungeon || facts.fixedMap) return {TrapRollRule::Always, 100};
  if (facts.playerSeesTraps) return {TrapRollRule::Never, 0};
  if (facts.trapEvasion) {
    // Keeps the division below from dividing by zero.
    if (facts.maxSatiety == 0) return {TrapRollRule::Never, 0};
    // The chance grows with satiety up to 50 when full: 100 of 100 gives 50, 30 of 100 gives 15,
    // and 0 gives 0. The division drops the fraction.
    return {TrapRollRule::Roll, uint32_t{facts.satiety} * 50u / facts.maxSatiety};
  }
  // Tested after the orb, so a wearer still gets the satiety roll in a dungeon where traps are the
  // player's own.
  if (facts.trapAvailable) return {TrapRollRule::Always, 100};
  // A type outside the table uses row 0 instead of reading past the end.
  const int type = facts.type >= 0 && facts.type < kTrapTypeCount ? facts.type : 0;
  // Column 0 is for a known trap and column 1 for an unknown one, so most types give 50 or 75.
  // Warp has 100 in both and passes any draw.
  return {TrapRollRule::Roll, TrapActivationChance[type][facts.detectedOrRevealed ? 0 : 1]};
}

TrapRollFacts CTrapImpl::GatherRollFacts(const CActor* actor) const {
  TrapRollFacts facts;
  const uint16_t floorFlags = GetFloorFlags();
  // Time stands still for the trap exactly when it does for the actors.
  const auto& timeStopped = ActorServices::getInstance().timeStopped;
  facts.timeStopped = timeStopped ? timeStopped() : (floorFlags & FloorFlagTimeStopped) != 0;
  facts.puzzleDungeon = IsPuzzleDungeon();
  facts.trapAvailable = IsPlayersTrapDungeon();
  // The actor's own map is preferred; the running floor stands in when there is no actor or it has
  // no map.
  const CDungeonMap* map = actor != nullptr && actor->floorMap_ != nullptr ? actor->floorMap_ : RunningFloorMap();
  facts.fixedMap = map != nullptr && map->mapType_ == eMapType::FixedMap;
  // Without an actor the defaults stay, so neither the trap-seeing rule nor the orb rule can
  // apply.
  if (actor != nullptr) {
    facts.playerSeesTraps = actor->category_ == eActorCategory::Player && HasTrait(*actor, Trait::SeesTraps);
    facts.trapEvasion = actor->FindEquipOrb(static_cast<int>(eOrbType::TrapEvasion));
    facts.satiety = actor->satiety_;
    facts.maxSatiety = actor->maxSatiety_;
  }
  // The trap-seeing player is its own rule, so only the byte and the floor reveal count here.
  facts.detectedOrRevealed = detected_ != 0 || (floorFlags & FloorFlagRevealed) != 0;
  facts.type = type_;
  return facts;
}

bool CTrapImpl::RollActivation(CActor* actor) {
  const TrapRollRule rule = DecideActivation(GatherRollFacts(actor));
  // A decided outcome returns before the draw, so the game generator advances only for a real
  // roll.
  if (rule.kind != TrapRollRule::Roll) return rule.kind == TrapRollRule::Always;
  // The draw is 0 to 99, so a chance of 75 passes on 0 to 74 and a chance of 0 never passes,
  // though it still uses up a draw.
  return GameRandom::Instance().nextUInt32() % 100 < rule.chance;
}

bool CTrapImpl::ActivateNoEffect(CCommandController* controller, CActor* actor) {
  PushTrapMessage(controller, actor, 0.0f);
  PushNoEffect(controller, 0.0f);
  return true;
}

// ---- messages and the break roll ----

void CTrapImpl::PushTrapMessage(CCommandController* controller, CActor* actor, float time) {
  // The text is built now, with the names as they are at queuing; only its display waits for the
  // step's time.
  controller->Emplace<CCmdLogMessage>(FormatConstText(kTrapMessage, {LogNameOf(actor), GetLogName()}), time);
}

void CTrapImpl::LogTrapMessage(CActor* actor) {
  MessageLog::getInstance().AddMessage(FormatConstText(kTrapMessage, {LogNameOf(actor), GetLogName()}));
}

bool CTrapImpl::RollBreak() const {
  // A Warp trap never gets here: its kind makes no break roll.
  if (thrown_ != 0) return false;
  // Checked after the thrown byte and before the puzzle rule: a throw spares even a forced trap,
  // while a forced one is used up even in a puzzle dungeon.
  if (forced_ != 0) return true;
  if (IsPuzzleDungeon()) return false;
  // A type outside the table gets 0 and is never used up by chance.
  const uint32_t chance = type_ >= 0 && type_ < kTrapTypeCount ? TrapBreakChance[type_] : 0;
  if (chance == 0) return false;
  if (chance >= 100) return true;
  return GameRandom::Instance().nextUInt32() % 100 < chance;
}

void CTrapImpl::PushBreakRoll(CCommandController* controller) {
  // The roll is drawn while the steps are being queued; only the removal is put off.
  if (!RollBreak()) return;
  // Blocking: the removal waits for every step queued so far.
  controller->Emplace<CCmdWait>(0.0f, true);
  // The step holds a bare pointer to this trap, so the trap has to stay alive until it runs.
  controller->Emplace<CCmdCallFunction>(MakeDelegator(&DeleteUsedTrap, static_cast<IItemImpl*>(this)), kBreakDelay);
}

void CTrapImpl::BreakRollNow() {
  if (!RollBreak()) return;
  if (location_ == eItemLocation::Floor) {
    // The cast relies on the location test above: on the floor, the holder is the map item.
    auto* mapItem = static_cast<CItem*>(holder_);
    CDungeonMap* map = mapItem != nullptr ? mapItem->GetMap() : nullptr;
    // Destroying the map item comes first; deleting the trap directly is the fallback when there
    // is no item or map, or the map refuses. No member is touched after either, as this object may
    // be gone.
    if (map != nullptr && map->DestroyGameObj(mapItem)) return;
    DeleteUsedTrap(this);
    return;
  }
  // Anywhere but on the floor the trap is only taken out of its holder.
  Detach();
}

// ---- detection ----

bool CTrapImpl::IsDetected() const {
  if (detected_ != 0) return true;
  const CDungeonMap* map = RunningFloorMap();
  const CActor* viewer = map != nullptr ? map->GetViewer() : nullptr;
  // This answer depends on who is viewing and is not written to the byte, so the trap is hidden
  // again once the viewer lacks the trait.
  return HasTrait(viewer, Trait::SeesTraps);
}

void CTrapImpl::Reveal() {
  if (detected_ != 0 || location_ != eItemLocation::Floor || holder_ == nullptr) return;
  CActionManager* actions = CActionManager::FindInstance();
  if (actions == nullptr) {
    // With no action manager there is nothing to play the steps, so the trap becomes known at
    // once.
    detected_ = 1;
    return;
  }
  auto* mapItem = static_cast<CItem*>(holder_);
  actions->AddConcurrentAction(std::make_unique<CCmdAction<CTrapImpl, CItem>>(
      mapItem, this, [](CTrapImpl* trap, CCommandController& steps, CItem* item) { return trap->PlayReveal(&steps, item); }));
}

bool CTrapImpl::PlayReveal(CCommandController* controller, CItem* mapItem) {
  const CDungeonMap* map = mapItem != nullptr ? mapItem->GetMap() : nullptr;
  const bool revealed = (GetFloorFlags() & FloorFlagRevealed) != 0;
  if (revealed || map == nullptr || !map->IsVisible(mapItem->GetPoints(), nullptr)) {
    // No steps are queued on this path, so the byte is set directly.
    detected_ = 1;
    return false;
  }
  CGameObjManager* objects = CGameObjManager::FindInstance();
  // If no effect can be made, only the picture is missing; the sound and the detection are still
  // queued.
  if (CEffect* effect = objects != nullptr ? objects->CreateEffect(kRevealEffect) : nullptr) {
    effect->scaling_ = {kRevealScale, kRevealScale};
    effect->pixelOffset_ = kRevealOffset;
    effect->SetPoints(mapItem->GetPoints());
    controller->Emplace<CCmdPlayOneShotEffect>(effect, 0.0f);
  }
  controller->Emplace<CCmdPlaySE>(kRevealSe, 0.0f);
  // Here detection is itself a step, so the trap stays unknown until shortly after the effect has
  // begun.
  controller->Emplace<CCmdCallFunction>(MakeDelegator(this, &CTrapImpl::SetDetected, true), kRevealDetectAt);
  return true;
}

// ---- the dungeon's trap rules ----

bool CTrapImpl::IsPlayersTrapDungeon() {
  const RouteDesc* desc = TrapRoute();
  return desc && desc->trapAvailable;
}

bool CTrapImpl::IsPuzzleDungeon() {
  const RouteDesc* desc = TrapRoute();
  return desc && desc->puzzle;
}

void CTrapImpl::ApplyDungeonTrapRule() {
  // Only sets the byte; nothing is cleared in other dungeons.
  if (IsPlayersTrapDungeon()) placed_ = 1;
}

// ---- pieces of the kinds' presentation and effects ----

bool CTrapImpl::Seen(const CActor* actor) { return actor != nullptr && IsSeenCell(actor); }

void CTrapImpl::PushOpening(CCommandController* controller, CActor* actor, float time) {
  controller->Emplace<CCmdPlaySE>(kTrapOpeningSe, time);
  controller->Emplace<CCmdDamageAnim>(actor, false, time);
}

float CTrapImpl::PushScene(CCommandController* controller, CActor* actor, float time, int effectType, int soundId,
                           float length) {
  // With time 1.0 and length 2.0, the opening and sparkle start at 1.0, the kind's effect at
  // 1.2333 and its sound at 1.4667, and the actor stands again at 3.0, which is also returned.
  PushOpening(controller, actor, time);
  PushActorEffect(controller, actor, kSparkleEffect, time, kSparkleScale);
  controller->Emplace<CCmdPlaySE>(kSparkleSe, time);
  PushActorEffect(controller, actor, effectType, time + kSceneEffectAt);
  controller->Emplace<CCmdPlaySE>(soundId, time + kSceneSoundAt);
  const float end = time + length;
  PushIdle(controller, actor, end);
  return end;
}

void CTrapImpl::PushActorEffect(CCommandController* controller, CActor* actor, int effectType, float time, float scale,
                                float offsetX, float offsetY) {
  CGameObjManager* objects = CGameObjManager::FindInstance();
  CEffect* effect = objects != nullptr ? objects->CreateEffect(effectType) : nullptr;
  // A missing effect is skipped without a word, and the caller's other steps still play.
  if (effect == nullptr) return;
  effect->scaling_ = {scale, scale};
  effect->pixelOffset_ = {offsetX, offsetY};
  // The position is read at queuing, not when the effect starts.
  effect->SetPoints(actor->GetPoints());
  controller->Emplace<CCmdPlayOneShotEffect>(effect, time);
}

void CTrapImpl::PushIdle(CCommandController* controller, CActor* actor, float time) {
  controller->Emplace<CCmdIdleAnim>(actor, time, true);
}

void CTrapImpl::PushNoEffect(CCommandController* controller, float time) {
  controller->Emplace<CCmdLogMessage>(FormatConstText(kNoEffectMessage, {}), time);
}

void CTrapImpl::PushCondition(CCommandController* controller, CActor* actor, eConditionType condition, float time,
                              bool quietLog) const {
  // The -1 asks for the condition's default duration. ApplyConditionAtOnce passes the same values
  // without a queue, so a change here belongs there too.
  controller->PushApplyCondition(nullptr, actor, eAttackType::Trap, GetSkillId(), static_cast<int>(condition), -1, time,
                                 false, quietLog, false, false);
}

void CTrapImpl::ApplyConditionAtOnce(CActor* actor, eConditionType condition, bool quietLog) const {
  ApplyConditionNow(nullptr, actor, eAttackType::Trap, GetSkillId(), static_cast<int>(condition), -1, false, quietLog,
                    false, false);
}

bool CTrapImpl::OrbWardsOff(const CActor& actor, eOrbType orb) {
  const uint32_t rate = GetEquippedOrbRate(static_cast<int32_t>(orb), &actor);
  // A rate of 30 wards off draws 0 to 29. A rate of 0 never does, yet a number is still drawn.
  return GameRandom::Instance().nextUInt32() % 100 < rate;
}

