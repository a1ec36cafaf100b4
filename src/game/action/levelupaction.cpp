/*
 * Changes levels or ranks, and brings the party's levels and equipped items in line with
 * experience. Start picks a path by count_: StartCount moves one actor by that many steps,
 * StartSettlement goes through the player and the living partners. Both use ApplyLevelChange,
 * which clamps the steps and plays the jingle. For a change to be shown, the effects and a
 * deferred ApplyLevelChange go into sequence_, which Begin starts and Update runs to its end.
 * Start returns false when nothing is left to show, because the change is already applied or was
 * refused.
 */
#include "game/action/levelupaction.h"

#include <algorithm>
#include <array>

#include "game/action/actionmanager.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdpresent.h"
#include "game/action/damagesequences.h"
#include "game/command/deferredcall.h"
#include "game/action/eventaction.h"
#include "game/actor/actor.h"
#include "game/actor/actorflags.h"
#include "game/actor/experience.h"
#include "game/dictionaries/routedesc.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttable.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/item/equipimpl.h"
#include "game/item/itemservices.h"
#include "game/sound/soundmanager.h"

namespace {

// Jingles of a level change.
constexpr int kPlayerRiseJingle = 0;
constexpr int kFallJingle = 1;  // also an enemy's rise: bad news for the player
constexpr int kPartnerRiseJingle = 5;

// The level-up effect over a player-side actor.
constexpr FloatPoint kLevelUpOffset{50.0f, 12.0f};
// An enemy's level change: the smoke, its size and place, and the wait before the change.
constexpr FloatPoint kEnemySmokeScaling{2.0f, 2.0f};
constexpr FloatPoint kEnemySmokeOffset{50.0f, 25.0f};
constexpr float kEnemyChangeDelay = 0.3f;
// The equipment icons above the actor: the effect per slot and its place.
constexpr std::array<eEffectType, EquipSlotCount> kEquipLevelUpEffects = {eEffectType::fx334, eEffectType::fx333,
                                                                          eEffectType::fx332};
// Indexed by slot: slots 0 and 1 come out at (-35, -41) and (135, -41), 85 to either side of x 50,
// and slot 2 between them at (50, -108).
constexpr std::array<FloatPoint, EquipSlotCount> kEquipIconOffsets = {FloatPoint{50.0f - 85.0f, 92.0f - 133.0f},
                                                                      FloatPoint{50.0f + 85.0f, 92.0f - 133.0f},
                                                                      FloatPoint{50.0f, 92.0f - 200.0f}};
constexpr int kEquipLevelUpSound = 59;
// Effects over actors draw above them.
constexpr int32_t kOverActorLayer = 3;

// Decides which range limits a level change: ranks when true, levels otherwise. The first test
// relies on the order of eActorCategory, since NonPlayer and the categories after it pass; the
// second needs a level_ of exactly 0.
bool GrowsByRank(const CActor& actor) {
  return static_cast<int>(actor.category_) >= static_cast<int>(eActorCategory::NonPlayer) && actor.level_ == 0;
}

// An effect standing on the actor's cell, following it.
CEffect* EffectOn(CActor& actor, eEffectType type, FloatPoint offset) {
  CGameObjManager* objects = CGameObjManager::FindInstance();
  CEffect* effect = objects != nullptr ? objects->CreateEffect(static_cast<int>(type)) : nullptr;
  if (effect == nullptr) return nullptr;
  effect->SetPoints(actor.GetPoints());
  effect->pixelOffset_ = offset;
  effect->SetFollowed(&actor);
  return effect;
}

// The actor's level for its experience, with the dungeon's limit: experience
// past the limit is pinned to the first value of the level above it.
int32_t TargetLevel(CActor& actor, int32_t limit) {
  int32_t target = LevelForExp(actor.exp_);
  if (target > limit) {
    // With limit 30, a level 28 actor whose experience is worth level 35 gets target 30 and the
    // first experience value of level 31. The max keeps an actor already above the limit where it
    // is: at level 40 the target is 40. Pinned experience gives the same target next time, so a
    // capped actor stays put.
    target = std::max(actor.level_, limit);
    actor.exp_ = ExpForLevel(static_cast<uint32_t>(target) + 1);
  }
  return target;
}

// The sign of steps picks the jingle, not its size. When the player and a partner rise together,
// the player's jingle wins in either order: it stops the partner's, and the partner's is held back
// while the player's is playing.
void PlayLevelJingle(const CActor& actor, int steps) {
  CSoundManager* sound = CSoundManager::getInstance();
  if (sound == nullptr) return;
  switch (actor.category_) {
    case eActorCategory::Player:
      if (steps > 0) {
        sound->stopJingle(kPartnerRiseJingle);
        sound->playJingle(kPlayerRiseJingle);
      } else {
        sound->playJingle(kFallJingle);
      }
      break;
    case eActorCategory::Friend:
      if (steps < 0) {
        sound->playJingle(kFallJingle);
      } else if (!sound->isJinglePlaying(kPlayerRiseJingle)) {
        sound->playJingle(kPartnerRiseJingle);
      }
      break;
    case eActorCategory::Enemy:
      sound->playJingle(steps > 0 ? kFallJingle : kPartnerRiseJingle);
      break;
    default:
      break;
  }
}

}  // namespace

CLevelUpAction::CLevelUpAction(CActor* actor, int count) : ActAction(actor), count_(count) {}

int32_t CLevelUpAction::LevelLimit() {
  const auto& route = ItemServices::getInstance().currentRoute;
  const RouteDesc* record = route ? route() : nullptr;
  return record != nullptr ? record->levelLimit : kDefaultLevelLimit;
}

void CLevelUpAction::ApplyLevelChange(CActor* actor, int steps) {
  if (actor == nullptr) return;
  // n becomes the steps that fit: level 3 with -5 steps gives n = 1 - 3 = -2, and rank 2 of three
  // ranks with +1 gives n = 2 - 2 = 0, which changes nothing. A deferred call is thus clamped by
  // the state the actor has when it runs.
  int n = steps;
  if (GrowsByRank(*actor)) {
    const int top = actor->GetStatusRankCount() - 1;
    if (actor->rank_ + n < 0) {
      n = -actor->rank_;
    } else if (actor->rank_ + n > top) {
      n = top - actor->rank_;
    }
  } else {
    const int32_t limit = LevelLimit();
    if (actor->level_ + n < 1) {
      n = 1 - actor->level_;
    } else if (actor->level_ + n > limit) {
      n = limit - actor->level_;
    }
  }
  if (n == 0) return;
  actor->ChangeLevel(n);
  PlayLevelJingle(*actor, n);
}

void CLevelUpAction::PushLevelUpEffect(CActor* actor) {
  if (actor == nullptr) return;
  if (CEffect* effect = EffectOn(*actor, eEffectType::fx335, kLevelUpOffset)) {
    effect->drawLayer_ = kOverActorLayer;
    sequence_.Emplace<CCmdPlayOneShotEffect>(effect, 0.0f);
  }
}

void CLevelUpAction::PushEquipLevelUpEffect(CActor* actor, int slot, int category) {
  if (actor == nullptr || slot < 0 || slot >= EquipSlotCount || category < 0 || category >= EquipSlotCount) return;
  if (CEffect* effect = EffectOn(*actor, kEquipLevelUpEffects[static_cast<size_t>(category)],
                                 kEquipIconOffsets[static_cast<size_t>(slot)])) {
    effect->drawLayer_ = kOverActorLayer;
    sequence_.Emplace<CCmdPlayOneShotEffect>(effect, 0.0f);
  }
  // Stands outside the if, so the sound plays even when no effect was created.
  sequence_.Emplace<CCmdPlaySE>(kEquipLevelUpSound, 0.0f);
}

bool CLevelUpAction::Start() {
  if (actor_ == nullptr || !actor_->IsAlive()) return false;
  return count_ != 0 ? StartCount() : StartSettlement();
}

bool CLevelUpAction::StartCount() {
  if (actor_->HasStable(static_cast<int>(eStableState::InvalidLevelChange))) return false;
  // Only a rise is cut here: level 98 with limit 99 and count_ 3 leaves 1, while at level 99
  // nothing is left and the action is dropped. A fall is clamped later, in ApplyLevelChange.
  if (count_ > 0 && actor_->level_ + count_ > LevelLimit()) {
    count_ = LevelLimit() - actor_->level_;
    if (count_ < 1) return false;
  }
  if (!IsSeenCell(actor_)) {
    ApplyLevelChange(actor_, count_);
    return false;
  }
  float delay = 0.0f;
  if (actor_->IsPlayerSide()) {
    if (count_ >= 1) PushLevelUpEffect(actor_);
  } else if (actor_->category_ == eActorCategory::Enemy) {
    // Works out beforehand whether the steps will move anything, so that an enemy at level 1 with
    // count_ -1 gets neither smoke nor wait. The call is still queued and then finds no step to
    // take.
    bool changes = false;
    if (GrowsByRank(*actor_)) {
      const int top = std::max(actor_->GetStatusRankCount() - 1, 0);
      changes = std::clamp(actor_->rank_ + count_, 0, top) != actor_->rank_;
    } else {
      changes = std::clamp(actor_->level_ + count_, 1, kMaxActorLevel) != actor_->level_;
    }
    if (changes) {
      if (CEffect* smoke = EffectOn(*actor_, eEffectType::Effect_LvUpSmoke, kEnemySmokeOffset)) {
        smoke->scaling_ = kEnemySmokeScaling;
        sequence_.Emplace<CCmdPlayOneShotEffect>(smoke, 0.0f);
      }
      delay = kEnemyChangeDelay;
    }
  }
  sequence_.Emplace<CCmdCallFunction>(MakeDelegator(&CLevelUpAction::ApplyLevelChange, actor_, count_), delay);
  return true;
}

bool CLevelUpAction::SettleLevel(CActor& member, bool seen) {
  const int32_t target = TargetLevel(member, LevelLimit());
  if (target == member.level_) return false;
  const int steps = target - member.level_;
  // Only a seen rise waits for its effect. The member keeps its old level_ until the queued call
  // runs, and must still exist then.
  if (seen && steps > 0) {
    PushLevelUpEffect(&member);
    sequence_.Emplace<CCmdCallFunction>(MakeDelegator(&CLevelUpAction::ApplyLevelChange, &member, steps), 0.0f);
    return true;
  }
  // A fall is never shown.
  ApplyLevelChange(&member, steps);
  return false;
}

bool CLevelUpAction::StartSettlement() {
  if (!actor_->IsPlayerSide()) return false;
  CDungeonMap* map = map_ != nullptr ? map_ : actor_->floorMap_;
  const bool seen = IsSeenCell(actor_);
  bool shown = false;
  CActor* player = map != nullptr ? map->GetViewer() : nullptr;
  CActionManager* actions = CActionManager::FindInstance();
  // Passes over empty slots, items that are no CEquipImpl and items whose UpdateLevel returns
  // false. The event becomes an action of its own, so it is queued even when the level-up is
  // unseen.
  auto settleEquipment = [&](CActor& member, bool memberSeen) {
    for (int slot = 0; slot < EquipSlotCount; ++slot) {
      auto* equip = dynamic_cast<CEquipImpl*>(member.GetEquipment(static_cast<eEquipSlot>(slot)));
      if (equip == nullptr || !equip->UpdateLevel()) continue;
      if (memberSeen) {
        PushEquipLevelUpEffect(&member, slot, equip->category_);
        shown = true;
      }
      // Only the player's items tell his equipment event.
      EventInfo* event = &member == player ? member.GetEvent(static_cast<int>(ObjectEventMode::EquipLevelUp)) : nullptr;
      if (event != nullptr && actions != nullptr) {
        event->itemCategory = equip->category_;
        event->itemType = equip->type_;
        actions->AddAction(std::make_unique<CEventAction>(&member, *event));
      }
    }
  };
  if (player != nullptr) {
    // The |= calls SettleLevel even when shown is already true; a short-circuiting || would leave
    // later members unsettled.
    shown |= SettleLevel(*player, seen);
    settleEquipment(*player, seen);
  }
  if (map != nullptr) {
    for (CActor* partner : map->GetFriends()) {
      if (partner == nullptr || !partner->IsAlive()) continue;
      const bool partnerSeen = IsSeenCell(partner);
      shown |= SettleLevel(*partner, partnerSeen);
      settleEquipment(*partner, partnerSeen);
    }
  }
  return shown;
}

void CLevelUpAction::Begin() {
  ActAction::Begin();
  sequence_.Start();
}

bool CLevelUpAction::Update(float dt) {
  sequence_.Update(dt);
  return sequence_.IsFinished();
}
