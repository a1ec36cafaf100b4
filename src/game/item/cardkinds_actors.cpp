// The cards acting on actors: MadeInHeaven, PlanetMavek, DeadSpace,
// LormiMustDie, WarCryOfOkotonushi, the thrown Ide, and the screen-animation
// cards JeSouhaite, ParessoParticle and UncannyShine.
#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdactor.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdscreen.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/action/damagesequences.h"
#include "game/command/deferredcall.h"
#include "game/action/levelupaction.h"
#include "game/action/screenactions.h"
#include "game/actor/actor.h"
#include "game/actor/actorflags.h"
#include "game/actor/actorimpl.h"
#include "game/dictionaries/actortypes.h"
#include "game/actor/chars/characters.h"
#include "game/actor/guard.h"
#include "game/dungeon/cell.h"
#include "game/anim/animcontainer.h"
#include "game/condition/condition.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/dungeontypes.h"
#include "game/dungeon/floorflags.h"
#include "game/dungeon/floorstatus.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/shop.h"
#include "game/dungeon/turnmanager.h"
#include "game/item/cardkinds.h"
#include "game/item/itemeffects.h"
#include "game/item/itemthrow.h"
#include "game/services/gameservices.h"
#include "game/state/consttext.h"
#include "game/state/gamedata.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

using Cond = eConditionType;
// Goes in as the duration wherever a card here picks no turn count itself. DeadSpace used by an
// enemy passes a rolled count for each partner instead, and Revive passes kRisenGuardTurns.
constexpr int16_t kOwnDuration = -1;
constexpr int kWhooshSound = 226;
constexpr int kRumbleSound = 228;
constexpr int kSpaceSound = 158;
// Sprites around the user: pixel lifts and scales of the burst.
struct CardSprite {
  float lift;
  float scale;
  // Counted from the card's own delay, not from the sprite before it: the row {80, 1.5, 0.05}
  // starts 0.05 after the card does.
  float delay;
};
// The last row is also the last to start, at 0.3. Use keeps only the length returned for the final
// row, so new rows should stay in order of their delay.
constexpr std::array<CardSprite, 7> kHeavenSprites = {{
    {40.0f, 1.2f, 0.0f}, {80.0f, 1.5f, 0.05f}, {120.0f, 1.8f, 0.1f}, {20.0f, 1.0f, 0.15f},
    {100.0f, 1.4f, 0.2f}, {60.0f, 1.6f, 0.25f}, {140.0f, 2.0f, 0.3f},
}};
constexpr int kHeavenEffect = 106;
constexpr float kHeavenAfter = 0.6f;
constexpr int kMavekEffect = 48;
constexpr float kMavekAfter = 0.7f;
constexpr std::array<CardSprite, 3> kMavekSprites = {{{0.0f, 3.0f, 0.0f}, {40.0f, 2.0f, 0.1f}, {80.0f, 1.5f, 0.2f}}};
constexpr std::array<int, 3> kDeadSpaceEffects = {200, 203, 201};
constexpr float kDeadSpaceLength = 2.0f;
constexpr float kDeadSpaceFade = 0.5f;
constexpr uint32_t kOpaqueWhite = 0xFFFFFFFF;
constexpr int kDeadSpaceMinTurns = 5;
constexpr int kDeadSpaceExtraTurns = 5;
constexpr uint32_t kDeadSpaceBerserkBelow = 30;
constexpr int kLormiEffect = 131;
constexpr int kLormiSprites = 13;
// The last of the 13 sprites starts 12 / 30 = 0.4 after the card, which equals kLormiAfter. A
// change to the count or the step shifts the level-ups against the end of the burst unless that
// constant follows.
constexpr float kLormiSpriteStep = 1.0f / 30.0f;
constexpr float kLormiAfter = 0.4f;
constexpr int32_t kLormiLevelCap = 99999999;
constexpr int kWishAnimation = 251;
constexpr float kWishHurtAt = 0.2f;

constexpr int kWarCryScreenEffect = 224;
constexpr int kWarCrySound = 280;
constexpr int kWarCryEchoSound = 281;
constexpr float kWarCryLength = 2.9333f;
constexpr float kWarCryEchoAt = 1.9f;
constexpr float kWarCryReviveAt = 2.1f;
constexpr float kWarCryIdleAt = 2.1667f;
constexpr int kWarCryReach = 4;
constexpr int kPillarEffect = 193;
constexpr float kPillarDrop = 720.0f;
constexpr std::array<int, 2> kBurstEffects = {192, 191};
constexpr int kWarCryReviveVoice = 10;
constexpr int kFacingSouth = 4;
constexpr int16_t kRisenGuardTurns = 4;
constexpr int kEraseSound = 279;
// An erased player-side actor dies of this cause and skill, with experience.
constexpr int16_t kEraseDeathSkill = 1;

// Null gives false, as does each category but Enemy and Boss. DeadSpace and LormiMustDie therefore
// send a null or NonPlayer user down the same branch as one on the player's side.
bool IsEnemyUser(const CActor* user) {
  return user != nullptr && (user->category_ == eActorCategory::Enemy || user->category_ == eActorCategory::Boss);
}

// Queues one condition for one target. ApplyConditionToList takes a single condition and duration
// for a whole list; this one lets the caller choose both per target, which DeadSpace needs for its
// rolls.
void ApplyOneCondition(CCommandController& sequence, const CCardImpl& card, CActor* user, CActor* target,
                       Cond condition, int16_t duration, float delay, bool several) {
  sequence.PushApplyCondition(user, target, static_cast<eAttackType>(CCardImpl::kAttackKind), card.GetSkillId(),
                              static_cast<int>(condition), duration, delay, false, several, false, false);
}

// Added to a card's delay, this places a condition at the end of the screen animation instead of
// over it.
float ScreenAnimationLength(int set) { return CAnimContainer::getInstance().GetDuration(static_cast<unsigned>(set)); }

}  // namespace

// ---- MadeInHeaven ----

void MadeInHeaven::Use(CCommandController& sequence, CActor* user, IItemImpl* /*chosen*/, float delay) {
  sequence.Emplace<CCmdPlaySE>(kWhooshSound, delay + 0.0667f);
  float length = 0.0f;
  for (const CardSprite& sprite : kHeavenSprites) {
    // Overwritten on each pass, so after the loop it holds what the last and latest sprite
    // returned. The cast time below is built on that value.
    length = PushUserEffect(sequence, user, kHeavenEffect, sprite.lift, sprite.scale, delay + sprite.delay);
  }
  const float cast = delay + length + kHeavenAfter;
  ApplyConditionToList(sequence, CollectOpponentsOnFloor(user, true), user, Cond::Quick, kOwnDuration, cast);
  PushUserIdle(sequence, user, cast);
}

// ---- PlanetMavek ----

void PlanetMavek::Use(CCommandController& sequence, CActor* user, IItemImpl* /*chosen*/, float delay) {
  // Covers a null user too. Past this test the user is not null, which the insertion into the list
  // and the HasCondition calls below rely on.
  const CDungeonMap* map = user != nullptr ? user->floorMap_ : nullptr;
  if (map == nullptr || map->floorType_ == eFloorType::Stronghold) {
    PushNoEffect(sequence, user, delay);
    return;
  }
  sequence.Emplace<CCmdPlaySE>(kWhooshSound, delay);
  float length = 0.0f;
  for (const CardSprite& sprite : kMavekSprites) {
    length = PushUserEffect(sequence, user, kMavekEffect, sprite.lift, sprite.scale, delay + sprite.delay);
  }
  const float cast = delay + length + kMavekAfter;
  std::vector<CActor*> others = CollectOpponentsOnFloor(user, false);
  // Has to come before the user joins the list: the opponents are slowed, the user is not, while
  // landing concerns them all.
  ApplyConditionToList(sequence, others, user, Cond::Slow, kOwnDuration, cast);
  others.insert(others.begin(), user);
  for (CActor* actor : others) {
    // Float is looked up now, while the card is being queued, and taken away only at the cast
    // time. An actor that begins to float in between gets no Land call.
    if (!actor->HasCondition(Cond::Float)) continue;
    sequence.Emplace<CCmdCallFunction>(MakeDelegator(&PlanetMavek::Land, actor), cast);
  }
  sequence.Emplace<CCmdCallFunction>(MakeDelegator(&PlanetMavek::SetFloorFlag), cast);
  sequence.Emplace<CCmdLogMessage>(GetConstText("const_g_pszPlanetMavekMessage_0"), cast);
  PushUserIdle(sequence, user, cast);
}

// Runs at the cast time, together with the landings. The flag is or-ed in, so the other rules of
// the floor stay as they are, and a second card on the same floor changes nothing.
void PlanetMavek::SetFloorFlag() {
  if (DungeonRunRecord* status = GetFloorStatus()) status->floorState.floorRuleFlags |= FloorFlagGravity;
}

// Takes the condition away directly instead of queuing a request, so the actor is already on the
// ground when it is handed to the turn runner. Reversed, the runner would receive an actor that
// still floats.
void PlanetMavek::Land(CActor* actor) {
  if (actor == nullptr) return;
  actor->conditions_.Remove(static_cast<int>(Cond::Float));
  // What lies under a landed actor reacts this turn.
  if (TurnManager* turns = TurnManager::FindInstance()) turns->GetRunner().AddActedActor(actor);
}

// ---- DeadSpace ----

void DeadSpace::Use(CCommandController& sequence, CActor* user, IItemImpl* /*chosen*/, float delay) {
  // The conditions for the others, the closing message, the second fade and the user's idle all
  // share this moment, 2.0 after the start. Only the user's own Trip is applied at the start.
  const float end = delay + kDeadSpaceLength;
  sequence.Emplace<CCmdPlaySE>(kSpaceSound, delay);
  sequence.Emplace<CCmdFade>(eCmdFadeMode::FadeIn, delay, kDeadSpaceFade, kOpaqueWhite, 0, false);
  for (int effect : kDeadSpaceEffects) PushUserEffect(sequence, user, effect, 0.0f, 4.0f, delay);
  if (user != nullptr) ApplyOneCondition(sequence, *this, user, user, Cond::Trip, kOwnDuration, delay, false);
  sequence.Emplace<CCmdLogMessage>(GetConstText("const_g_pszDeadSpaceMessage_0"), end);
  if (IsEnemyUser(user)) {
    // One arm of the choice is a temporary, so the result is a temporary vector as well, and
    // binding it to a const reference keeps it alive to the end of this block. Changes to it would
    // not reach the floor's own list.
    const std::vector<CActor*>& partners = user->floorMap_ != nullptr ? user->floorMap_->GetFriends()
                                                                        : std::vector<CActor*>{};
    const bool several = partners.size() > 1;
    for (CActor* partner : partners) {
      if (partner == nullptr || !partner->IsAlive()) continue;
      // Rolled anew for each living partner: 5 plus a draw from 0 to 5, so never fewer than 5
      // turns nor more than 10.
      const int turns = kDeadSpaceMinTurns + GameRandom::Range(0, kDeadSpaceExtraTurns);
      // A second, separate draw picks the condition. Remainders 0 to 29 give Berserk and 30 to 99
      // give Confusion, so about three partners in ten go berserk.
      const Cond condition =
          GameRandom::Instance().nextUInt32() % 100 < kDeadSpaceBerserkBelow ? Cond::Berserk : Cond::Confusion;
      ApplyOneCondition(sequence, *this, user, partner, condition, static_cast<int16_t>(turns), end, several);
    }
    // The two descriptions are queued once for the whole group, whichever conditions the rolls
    // gave. With a single partner they are left out here, and the flag handed to ApplyOneCondition
    // is false.
    if (several) {
      sequence.Emplace<CCmdLogMessage>(Condition::GetDescriptionText(static_cast<int>(Cond::Berserk)), end);
      sequence.Emplace<CCmdLogMessage>(Condition::GetDescriptionText(static_cast<int>(Cond::Confusion)), end);
    }
  } else {
    // Unlike the enemy's version this reaches only the user's room, and there is no roll: the
    // whole list gets Berserk with the default duration.
    ApplyConditionToList(sequence, CollectOpponentsInRoom(user), user, Cond::Berserk, kOwnDuration, end);
  }
  sequence.Emplace<CCmdFade>(eCmdFadeMode::FadeIn, end, kDeadSpaceFade, kOpaqueWhite, 0, false);
  PushUserIdle(sequence, user, end);
}

// ---- LormiMustDie ----

void LormiMustDie::Use(CCommandController& sequence, CActor* user, IItemImpl* /*chosen*/, float delay) {
  sequence.Emplace<CCmdPlaySE>(kRumbleSound, delay);
  float length = 0.0f;
  for (int i = 0; i < kLormiSprites; ++i) {
    // Scatters the sprites without a random draw: the lifts run 0, 37, 74, 111, 148, then 185 %
    // 160 = 25. As 37 and 160 share no factor, the 13 lifts all differ.
    const float lift = static_cast<float>((i * 37) % 160);
    length = PushUserEffect(sequence, user, kLormiEffect, lift, 1.5f, delay + kLormiSpriteStep * static_cast<float>(i));
  }
  const float apply = delay + kLormiAfter + length;
  // The level-ups wait for the burst to end. The opponents are collected inside Apply, so the list
  // reflects the floor at that moment and not at the time the card was played.
  sequence.Emplace<CCmdCallFunction>(MakeDelegator(&LormiMustDie::Apply, user), apply);
  PushUserIdle(sequence, user, apply);
}

// Raises the levels of the user's opponents through queued actions. An enemy's card lifts the
// player's side by 1 to 3 levels; otherwise only actors of the category Enemy are lifted, so
// bosses and NonPlayer actors are passed over.
void LormiMustDie::Apply(CActor* user) {
  CActionManager* actions = CActionManager::GetInstance();
  const bool enemyUser = IsEnemyUser(user);
  for (CActor* actor : CollectOpponentsOnFloor(user, false)) {
    if (enemyUser) {
      if (!actor->IsPlayerSide() || actor->level_ >= kLormiLevelCap) continue;
      const uint32_t draw = GameRandom::Instance().nextUInt32() % 7;
      // Of the seven equally likely draws, 0 to 3 give one level, 4 gives two, and 5 and 6 give
      // three.
      const int levels = draw <= 3 ? 1 : draw == 4 ? 2 : 3;
      actions->AddAction(std::make_unique<CLevelUpAction>(actor, levels));
      continue;
    }
    if (actor->category_ != eActorCategory::Enemy) continue;
    int levels = 0;
    // Level 0 or below marks an enemy that still grows by rank. With 4 ranks and rank 1, 2 < 4
    // holds and it gets 4 - 1 = 3 steps; at rank 3, 4 < 4 fails and the next branch takes over.
    if (actor->level_ <= 0 && actor->rank_ + 1 < actor->GetStatusRankCount()) {
      levels = actor->GetStatusRankCount() - actor->rank_;
    } else if (actor->level_ <= 0) {
      // An enemy on its last rank changes to counting levels. The 1 is written at once, before the
      // queued action runs, and the roll of 0 to 99 comes on top of it.
      actor->level_ = 1;
      levels = static_cast<int>(GameRandom::Instance().nextUInt32() % 100);
    } else if (actor->level_ < kLormiLevelCap) {
      levels = static_cast<int>(GameRandom::Instance().nextUInt32() % 100);
    } else {
      // At the cap the enemy is left out altogether and keeps its action points, unlike those that
      // get an action.
      continue;
    }
    actions->AddAction(std::make_unique<CLevelUpAction>(actor, levels));
    // The lifted enemy loses the action points it had gathered. This happens now, while the
    // level-up itself still waits in the queue.
    actor->ClearActionPoints();
  }
}

// ---- WarCryOfOkotonushi ----

void WarCryOfOkotonushi::Use(CCommandController& sequence, CActor* user, IItemImpl* /*chosen*/, float delay) {
  // Without a partner on the list, fallen or standing, the card has no effect. Past this test the
  // user is not null, so its position can serve as the centre of the search for cells.
  CDungeonMap* map = user != nullptr ? user->floorMap_ : nullptr;
  if (map == nullptr || map->GetFriends().empty()) {
    PushNoEffect(sequence, user, delay);
    return;
  }
  PushUserEffect(sequence, user, kWarCryScreenEffect, 0.0f, 20.5f, delay);
  sequence.Emplace<CCmdPlaySE>(kWarCrySound, delay);
  sequence.Emplace<CCmdPlaySE>(kWarCryEchoSound, delay + kWarCryEchoAt);
  const float rise = delay + kWarCryReviveAt;
  std::vector<CCell*> reserved;
  for (CActor* partner : map->GetFriends()) {
    if (partner == nullptr) continue;
    Orrin::Primitive::QzPoint cell = partner->GetPoints();
    const bool fallen = !partner->IsAlive();
    // A fallen partner needs a new cell: first a free one within 4 of the user, and only if that
    // fails a random one in a room. If both searches fail, the partner is skipped and stays
    // fallen. A standing partner keeps the cell it is on.
    if (fallen && !map->FindFreeCellAround(cell, partner, kWarCryReach, user->GetPoints(), false) &&
        !map->FindRandomRoomCell(cell, partner, 0)) {
      continue;
    }
    // The next partner gets another cell.
    if (CCell* taken = map->GetCellAt(cell)) {
      // Revive puts the partner on the map only later, so until then the cell still looks empty.
      // The mark keeps it from being handed out twice within this loop.
      taken->workFlags_ |= WorkReserved;
      reserved.push_back(taken);
    }
    itemfx::QueueHeldEffect(sequence, cell, {kPillarEffect, 1.0f, 0.0f, -kPillarDrop}, delay);
    for (int burst : kBurstEffects) itemfx::QueueHeldEffect(sequence, cell, {burst, 1.0f, 0.0f, 0.0f}, delay + kWarCryEchoAt);
    // A partner still on its feet gets the Revival condition instead of being raised, and none of
    // the fade or colour steps below.
    if (!fallen) {
      sequence.PushApplyCondition(user, partner, static_cast<eAttackType>(kAttackKind), GetSkillId(),
                                  static_cast<int>(Cond::Revival), kOwnDuration, rise, false, false, false, false);
      continue;
    }
    sequence.Emplace<CCmdCallFunction>(MakeDelegator(&WarCryOfOkotonushi::Revive, partner, cell), rise);
    sequence.Emplace<CCmdSystemVoice>(partner, kWarCryReviveVoice, rise);
    // Revive turns the partner black at 2.1. It fades in as a silhouette until 2.4667, and the
    // next step brings the colours back between 2.6333 and 2.9333.
    sequence.Emplace<CCmdSetAlpha>(partner, 0, 255, rise, rise + 0.3667f);
    sequence.Emplace<CCmdSetColor>(partner, CmdColor{0.0f, 0.0f, 0.0f, 1.0f}, CmdColor{}, delay + 2.6333f,
                                   delay + kWarCryLength);
  }
  // The marks serve only the search above. Left standing, they would keep these cells blocked for
  // later searches that respect them.
  map->ClearReservedMarks();
  PushUserIdle(sequence, user, delay + kWarCryIdleAt);
}

void WarCryOfOkotonushi::Revive(CActor* partner, Orrin::Primitive::QzPoint cell) {
  CDungeonMap* map = partner->floorMap_;
  partner->facing_ = kFacingSouth;
  partner->PlayStandAnim(kFacingSouth);
  partner->SetColor(0, 0, 0);
  // Comes before Invincible is added at the end, which it would otherwise wipe out together with
  // the old conditions.
  partner->conditions_.RemoveAll();
  // The level stays the same; the call is made for what it sets along with it. It precedes the
  // next line so that hp is filled from the maximum it leaves behind.
  partner->SetLevel(partner->level_);
  partner->hp_ = std::max(partner->maxHp_, 0);
  partner->ClearActionPoints();
  if (IActorImpl* behaviour = partner->GetBehaviour()) behaviour->SetWanderCell(nullptr);
  if (map != nullptr) map->PutGameObj(cell.x, cell.y, partner);
  // The risen stand guarded for a while; set here, as a request to the
  // fallen would find nobody to take it.
  partner->conditions_.Add(static_cast<int>(Cond::Invincible), kRisenGuardTurns, true);
  LogNow("const_g_pszReviveTagMessage_0", partner->GetLogName());
}

// ---- Ide ----

void Ide::Use(CCommandController& sequence, CActor* user, IItemImpl* /*chosen*/, float delay) {
  // Meant to be thrown.
  PushNoEffect(sequence, user, delay);
}

bool Ide::CalcThrowDamage(ItemThrowHit& hit) { return CursedOnlyThrowDamage(*this, hit); }

// Erases the actor hit, in one of three ways. The player's side dies with a death record, a shop
// guard or other bystander is removed alone, and any other actor takes its whole kind along.
// Records and flags change at once, while the removals are queued for the time of the hit.
void Ide::OnThrowHit(CCommandController& sequence, CActor* thrower, IGameObj* target, uint8_t /*throwFlags*/,
                     float delay) {
  CActor* actor = AsActor(target);
  if (actor == nullptr || actor->HasStable(static_cast<int>(eStableState::InvalidIde))) {
    sequence.Emplace<CCmdLogMessage>(GetConstText("const_g_pszNoEffectMessage_0"), delay);
    return;
  }
  if (actor->IsPlayerSide()) {
    sequence.Emplace<CCmdDamageAnim>(actor, false, delay);
    // Whether the cell is seen is settled here, as the call is built, and not when the death is
    // registered.
    sequence.Emplace<CCmdCallFunction>(MakeDelegator(&RegisterDeathRecord, actor, thrower, IsSeenCell(actor),
                                                     static_cast<int>(eAttackType::ScriptKill), kEraseDeathSkill,
                                                     true, delay),
                                       delay);
  } else if (actor->IsExcludedAsTarget() || actor->category_ == eActorCategory::NonPlayer) {
    if (actor->floorMap_ != nullptr) {
      // The shop has to drop its guard before the queued Remove destroys the actor, or it would
      // keep a pointer to an object that is gone.
      if (const auto* guard = dynamic_cast<const Guard*>(actor->GetBehaviour())) {
        actor->floorMap_->GetShop().RemoveGuard(guard);
      }
    }
    // The wanderer's story starts over.
    if (HasTrait(*actor, Trait::StoryStartsOverWhenGone)) {
      if (GameData* game = GameServices::getInstance().gameData) {
        game->vars.SetFlag(eGF::palvorth_visit, false);
        game->vars.SetVar(eGV::palvorth_trap_count, 0);
        game->vars.SetVar(eGV::palvorth_talk_count, 0);
        game->vars.SetVar(eGV::palvorth_intimacy, 0);
      }
    }
    sequence.Emplace<CCmdCallFunction>(MakeDelegator(&Ide::Remove, actor), delay);
  } else {
    // The kind stays away for the rest of the visit.
    if (DungeonRunRecord* status = GetFloorStatus()) status->excludedActorType = static_cast<int16_t>(actor->actorType_);
    sequence.Emplace<CCmdCallFunction>(MakeDelegator(&Ide::Remove, actor), delay);
    // Takes the kind as a number, so it needs nothing from the actor that the call queued before
    // it destroys.
    sequence.Emplace<CCmdCallFunction>(MakeDelegator(&Ide::EraseSameKind, static_cast<int>(actor->actorType_)), delay);
  }
  sequence.Emplace<CCmdPlaySE>(kEraseSound, delay);
  // The name is read now, while the actor still exists; the text is finished before the removal
  // runs.
  sequence.Emplace<CCmdLogMessage>(FormatConstText("const_g_pszIdeMessage_0", {actor->GetLogName()}), delay);
}

// Does nothing for an actor already released or off the map, so a target that has vanished between
// throw and removal is left alone.
void Ide::Remove(CActor* target) {
  if (target == nullptr || target->IsReleased() || target->floorMap_ == nullptr) return;
  target->floorMap_->DestroyGameObj(target);
}

// Only the category Enemy is swept. A boss hit by the card is removed itself by the call before,
// but others of its type in another category stay.
void Ide::EraseSameKind(int actorType) {
  const CGameObjManager* objects = CGameObjManager::FindInstance();
  if (objects == nullptr) return;
  // Gathered first and removed afterwards, so that destroying an actor cannot disturb the list
  // while it is being walked.
  std::vector<CActor*> kin;
  for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
    CActor* actor = AsActor(obj);
    if (actor != nullptr && !actor->IsReleased() && actor->category_ == eActorCategory::Enemy &&
        actor->actorType_ == actorType) {
      kin.push_back(actor);
    }
  }
  for (CActor* actor : kin) Remove(actor);
}

// ---- the screen-animation cards ----

void JeSouhaite::Use(CCommandController& sequence, CActor* user, IItemImpl* /*chosen*/, float delay) {
  PushPlayAnimation(sequence, kWishAnimation, delay, user);
  if (user == nullptr) return;
  sequence.Emplace<CCmdDamageAnim>(user, false, delay + kWishHurtAt);
  // The user is hurt at 0.2, during the animation, but silenced only once it has run its full
  // length.
  ApplyOneCondition(sequence, *this, user, user, Cond::Silence, kOwnDuration, delay + ScreenAnimationLength(kWishAnimation),
                    false);
  // What lies under a floating user reacts this turn.
  if (user->HasCondition(Cond::Float)) {
    // Called directly and not queued, so the actor is registered while the card is being used,
    // before the animation plays.
    if (TurnManager* turns = TurnManager::FindInstance()) turns->GetRunner().AddActedActor(user);
  }
}

// The shared course of both room cards, which differ only in what GetLook returns. UncannyShine
// plays animation 4 and confuses the opponents in the room when it ends.
void CRoomAnimationCard::Use(CCommandController& sequence, CActor* user, IItemImpl* /*chosen*/, float delay) {
  const Look look = GetLook();
  PushPlayAnimation(sequence, look.animation, delay, nullptr);
  const float cast = delay + ScreenAnimationLength(look.animation);
  ApplyConditionToList(sequence, CollectOpponentsInRoom(user), user, look.condition, kOwnDuration, cast);
  PushUserIdle(sequence, user, cast);
}

CRoomAnimationCard::Look ParessoParticle::GetLook() const { return {0, Cond::Sleep}; }
CRoomAnimationCard::Look UncannyShine::GetLook() const { return {4, Cond::Confusion}; }
