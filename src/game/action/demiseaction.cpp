/*
 * Plays out and settles one batch of deaths: carried items fall, messages, effects and voices are
 * shown, experience is shared out, and the fallen leave the floor. Start works out whether the run
 * ends with this batch and fills sequence_ from the death records. Begin sets that sequence going,
 * Update steps it until it is finished, and End takes the victims away and writes the kill and
 * death records. The sequence commands hold pointers to the victims, which is why removal waits
 * for End. Delays rest on earliestDeath_, so Start must have gone through every record before
 * DelayOf is used.
 */
#include "game/action/demiseaction.h"

#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <string>

#include "game/action/actionmanager.h"
#include "game/action/eventaction.h"
#include "game/actor/chars/characters.h"
#include "game/actor/experience.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdscreen.h"
#include "game/command/cmdvoice.h"
#include "game/action/damagesequences.h"
#include "game/command/deferredcall.h"
#include "game/action/dropitemaction.h"
#include "game/action/levelupaction.h"
#include "game/action/screenactions.h"
#include "game/anim/animcontainer.h"
#include "game/actor/actor.h"
#include "game/dictionaries/actortypes.h"
#include "game/dictionaries/routedesc.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effectdurations.h"
#include "game/dungeon/effecttable.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/item/equipimpl.h"
#include "game/item/inventory.h"
#include "game/item/item.h"
#include "game/item/itemservices.h"
#include "game/item/orbdata.h"
#include "game/item/orbeffects.h"
#include "game/script/drawenums.h"
#include "game/services/gameservices.h"
#include "game/state/gamedata.h"
#include "game/state/playrecord.h"
#include "game/state/textformat.h"

namespace {

// Causes of death the presentation treats apart (DeadInfo attack kinds and skill ids).
constexpr int32_t kStarvationDeath = 14;
constexpr int32_t kDebilityDeath = 15;
constexpr int32_t kFloorRuleDeath = 18;
// These skill ids are compared only together with kFloorRuleDeath; under another attack kind the
// same number has no special meaning here.
constexpr int32_t kTimeLimitSkill = 1;
constexpr int32_t kCurseSkill = 3;
constexpr int32_t kVanishingSkill = 4;

// The cut-in of three characters falling together.
constexpr int kTrioCutIn = 32;

// A death by curse: its effect, size, place and sound, and the time it adds.
constexpr FloatPoint kCurseEffectScaling{2.0f, 2.0f};
constexpr FloatPoint kCurseEffectOffset{50.0f, -10.0f};
constexpr int kCurseSound = 158;
constexpr float kCurseSeconds = 1.5f;

// The standard vanish: effect 34, its size and place, its sound.
constexpr FloatPoint kVanishScaling{2.0f, 2.0f};
constexpr FloatPoint kVanishOffset{50.0f, 25.0f};
constexpr int kVanishSound = 33;

// Voice groups of a death.
constexpr int kDeathVoice = 6;
constexpr int kStarvedVoice = 7;

// The starvation motion and the sound a character that cries adds to it.
constexpr int kStarvationAnim = 41;
constexpr int kStarvationSound = 28;
constexpr float kStarvationSoundDelay = 0.125f;

// The player's collapse: the motion and when its thud plays, per character.
// A table rather than a trait: each row is that character's own motion
// number and timing, fitted to its animation, not a rule shared by a group.
struct Collapse {
  eActorType actorType;
  int animation;
  // Counted from the start of the motion, so it is added to the delay of the death itself.
  float soundDelay;
};
// Searched from the top, the first row of the victim's type being taken. A player character
// without a row gets the standard vanish instead, so a missing row shows as a fade and not as an
// error.
constexpr Collapse kCollapses[] = {
    {eActorType::Dremola, 51, 0.43f},       {eActorType::Pelk, 55, 1.73f},
    {eActorType::Tirnessa, 51, 0.4f},       {eActorType::Bendrel, 51, 1.73f},
    {eActorType::Festrel, 54, 1.73f},       {eActorType::Talvo, 56, 0.92f},
    {eActorType::Brisvane, 51, 0.5f},       {eActorType::Lormi, 57, 1.73f},
    {eActorType::Dunvelle, 51, 0.375f},     {eActorType::Pellidor, 51, 0.375f},
    {eActorType::Marvosse, 51, 0.515f},     {eActorType::Bramvelle, 51, 0.43f},
    {eActorType::Kelvane, 57, 0.72f},       {eActorType::Wallestre, 51, 0.375f},
    {eActorType::Dolvane, 51, 0.383f},      {eActorType::Faldune, 51, 0.384f},
    {eActorType::PlayerNevelisk, 51, 0.375f}, {eActorType::PlayerFrelka, 51, 0.375f},
    {eActorType::PlayerMorlevan, 51, 0.375f},
};
constexpr int kCollapseSound = 94;

// Run flags that double the experience handed out.
constexpr int32_t kDoubleExpFlag = 0x40;
constexpr int32_t kDoubleEquipExpFlag = 0x80;

// Trophies of the player's death.
constexpr int kStarvedTrophy = 39;
constexpr int kTimeLimitTrophy = 40;

// Null both when no route service is installed and when the service has no route to give; callers
// have to handle null.
const RouteDesc* CurrentRoute() {
  const auto& route = ItemServices::getInstance().currentRoute;
  return route ? route() : nullptr;
}

bool PartnerDeadEnd() {
  const RouteDesc* route = CurrentRoute();
  return route != nullptr && route->partnerDeadEnd;
}

// The test compares b with the room left above a, because a + b itself could already have wrapped
// round. With a 5 below the maximum and b = 10, 10 > 5 holds and the maximum is returned.
uint64_t SaturatingAdd(uint64_t a, uint64_t b) {
  return b > std::numeric_limits<uint64_t>::max() - a ? std::numeric_limits<uint64_t>::max() : a + b;
}

// A share of an amount in percent, with integer division.
uint64_t Percent(uint64_t amount, uint64_t rate) { return amount * rate / 100; }

// Creates the effect at the actor's position and makes it follow the actor. Null when there is no
// object manager or the effect could not be made; callers then leave out the effect command and
// carry on with the rest.
CEffect* EffectOn(CActor& actor, eEffectType type, FloatPoint scaling, FloatPoint offset) {
  CGameObjManager* objects = CGameObjManager::FindInstance();
  CEffect* effect = objects != nullptr ? objects->CreateEffect(static_cast<int>(type)) : nullptr;
  if (effect == nullptr) return nullptr;
  effect->SetPoints(actor.GetPoints());
  effect->scaling_ = scaling;
  effect->pixelOffset_ = offset;
  effect->SetFollowed(&actor);
  return effect;
}

// A free function so that it can be handed to MakeDelegator and run when the sequence reaches it,
// rather than while the sequence is being built.
void RemoveAllConditions(CActor* actor) {
  if (actor != nullptr) actor->conditions_.RemoveAll();
}

void SetGameOver() {
  if (const auto& raise = ItemServices::getInstance().setVisitOutcome) raise(eGameFlags::GameOver);
}

// The visit's HUD redraws an equipment frame (0: the player's, else the partner's).
void RefreshPartyEquipmentFrames(int32_t which) {
  const ItemServices& services = ItemServices::getInstance();
  if (services.refreshEquipmentFrames) services.refreshEquipmentFrames(which);
}

void UnlockTrophy(int trophy) {
  if (const auto& unlock = ItemServices::getInstance().unlockTrophy) unlock(trophy);
}

// Null when there is no game data or no current record, so each count made through it is guarded.
CharacterPlayRecord* PlayerRecord() {
  GameData* game = GameServices::getInstance().gameData;
  return game != nullptr ? game->CurrentPlayRecord() : nullptr;
}

// Takes the actor off the floor and out of the turn, keeping the object.
void TakeOffFloor(CDungeonMap* map, CActor& actor) {
  if (map != nullptr) map->UnlinkGameObj(&actor);
  actor.ClearActionPoints();
  actor.conditions_.RemoveAll();
}

}  // namespace

// A single death is not staggered, so DelayOf gives 0 for it whatever its time.
CDemiseAction::CDemiseAction(const DeadInfo& death, CActor* killer)
    : deaths_{death}, killer_(killer), staggered_(0), earliestDeath_(std::numeric_limits<float>::max()) {}

CDemiseAction::CDemiseAction(const std::vector<DeadInfo>& deaths, CActor* killer, int staggered)
    : deaths_(deaths),
      killer_(killer),
      staggered_(static_cast<uint8_t>(staggered)),
      earliestDeath_(std::numeric_limits<float>::max()) {}

// The first record's killer stands as the killer of the whole batch: experience and kill credit go
// by it, while the log lines use each record's own killer. The empty check has to come first, as
// front() needs an element.
bool CDemiseAction::QueueForPass(const std::vector<DeadInfo>& deaths) {
  if (deaths.empty()) return false;
  return CActionManager::GetInstance()->AddAction(std::make_unique<CDemiseAction>(deaths, deaths.front().killer, 1));
}

// Seconds this death is shown after the first of the batch. With deaths at 1.0 and 1.4, the first
// gets 0 and the second 0.4 times kStaggerScale. Unstaggered batches start everything together.
float CDemiseAction::DelayOf(const DeadInfo& death) const {
  return staggered_ != 0 ? (death.time - earliestDeath_) * kStaggerScale : 0.0f;
}

// Prepares everything but shows nothing yet; false for an empty batch. The order matters: the loop
// must finish first because later steps read runEnding_ and earliestDeath_, and the experience
// messages need the delay that PushDeathSequences returns.
bool CDemiseAction::Start() {
  runEnding_ = false;
  // Starts at the largest float so that the first record's time replaces it.
  earliestDeath_ = std::numeric_limits<float>::max();
  const bool partnerDeadEnd = PartnerDeadEnd();
  for (const DeadInfo& death : deaths_) {
    // Taken before the null check, so a record without a victim still counts towards the earliest
    // time.
    earliestDeath_ = std::min(earliestDeath_, death.time);
    if (death.victim == nullptr) continue;
    if (death.victim->category_ == eActorCategory::Player) runEnding_ = true;
    // A partner's fall ends the run only on a route that says so; the player's does on any route.
    if (death.victim->category_ == eActorCategory::Friend && partnerDeadEnd) runEnding_ = true;
  }
  shown_ = !deaths_.empty();
  sequence_.Clear();
  if (deaths_.empty()) return false;
  DropCarriedItems();
  const float messageDelay = PushDeathSequences();
  AwardExperience(messageDelay);
  return true;
}

// Queues a drop for each unequipped item of victims outside the player's side. Equipped items stay
// in the inventory and are not dropped.
void CDemiseAction::DropCarriedItems() {
  CActionManager* actions = CActionManager::GetInstance();
  for (const DeadInfo& death : deaths_) {
    CActor* victim = death.victim;
    if (victim == nullptr || victim->IsPlayerSide() || victim->inventory_ == nullptr) continue;
    // The condition covers both tests before the choice is made: a death marked visible or lying
    // in a seen cell drops its items in step with its staggered presentation, an unseen one drops
    // them at once.
    const float delay = death.visible != 0 || IsSeenCell(victim) ? DelayOf(death) : 0.0f;
    // Gathered first and removed afterwards, so that taking items out cannot disturb the walk by
    // index.
    std::vector<IItemImpl*> dropped;
    for (int i = 0; i < victim->inventory_->Size(); ++i) {
      IItemImpl* item = victim->inventory_->GetAt(i);
      if (item != nullptr && (item->flags_ & ItemStateFlags::Equipped) == 0) dropped.push_back(item);
    }
    for (IItemImpl* item : dropped) {
      // Taken out before the drop action receives it, so the item is not in the inventory and on
      // its way to the floor at once.
      victim->inventory_->Remove(item);
      actions->AddConcurrentAction(std::make_unique<CDropItemAction>(victim->GetPoints(), item, delay));
    }
  }
}

// Fills the sequence with the messages and visuals of each death and returns the latest delay
// among them, curse time included, so that experience lines do not come before the last death's
// line.
float CDemiseAction::PushDeathSequences() {
  // The trio's cut-in wants every one of them among the fallen.
  bool trio = false;
  // Goes through the types with the trait and stops at the first one not among the victims. If two
  // of three such types fell, the missing one leaves trio false; with no such type at all it stays
  // false as well.
  for (int type = 0; type < ActorTypeCount; ++type) {
    if (!HasTrait(type, Trait::FallsInTrio)) continue;
    trio = std::any_of(deaths_.begin(), deaths_.end(), [type](const DeadInfo& death) {
      return death.victim != nullptr && death.victim->actorType_ == type;
    });
    if (!trio) break;
  }
  if (ShouldPlayCutIn(kTrioCutIn) && trio) sequence_.Emplace<CCmdPlayCutIn>(kTrioCutIn, 0.0f, true);
  float latest = 0.0f;
  for (const DeadInfo& death : deaths_) {
    CActor* victim = death.victim;
    if (victim == nullptr) continue;
    float d = DelayOf(death);
    // The curse's effect, sound and message play at d, then d moves on, so the kill line, voice
    // and motion follow it. A death due at 0.4 shows its curse at 0.4 and falls at 1.9.
    if (death.attackType == kFloorRuleDeath && death.skillId == kCurseSkill) {
      if (CEffect* effect = EffectOn(*victim, eEffectType::fx139, kCurseEffectScaling, kCurseEffectOffset)) {
        sequence_.Emplace<CCmdPlayEffect>(effect, false, d, CCmdPlayEffect::UntilPlayedOut)->SetFollowed(victim);
      }
      sequence_.Emplace<CCmdPlaySE>(kCurseSound, d);
      sequence_.Emplace<CCmdLogMessage>(FormatConstText("const_g_pszCurseMessage_2", {victim->GetLogName()}), d);
      d += kCurseSeconds;
    }
    // Raised before the visibility check below, so deaths that show no animation also hold back
    // the experience message.
    latest = std::max(latest, d);
    // Without a killer, or when the victim is its own killer, no kill line is written.
    if (death.killer != nullptr && death.killer != victim) {
      sequence_.Emplace<CCmdLogMessage>(
          FormatConstText("const_g_pszDemiseMessage_1", {death.killer->GetLogName(), victim->GetLogName()}), d);
    }
    // The log lines are already pushed at this point, so an unseen death is still reported and
    // loses only its motion and voice. A death in a batch that ends the run, or that of a boss, is
    // shown even out of sight.
    if (!runEnding_ && victim->category_ != eActorCategory::Boss && death.visible == 0 && !IsSeenCell(victim)) {
      continue;
    }
    const bool player = victim->category_ == eActorCategory::Player;
    if (death.attackType == kStarvationDeath || (death.attackType == kDebilityDeath && player)) {
      // A player who dies of debility gets the starvation motion in either case, but the starved
      // voice only with satiety at 0; otherwise the ordinary death voice is used.
      const int group = death.attackType == kStarvationDeath || victim->satiety_ == 0 ? kStarvedVoice : kDeathVoice;
      PushDeathVoice(victim, group, d);
      PushStarvationSequence(victim, d);
    } else {
      PushDeathAnimation(victim, d, death);
      PushDeathVoice(victim, kDeathVoice, d);
    }
  }
  return latest;
}

// The sound starts with the effect, and the fade from opaque (255) to clear (0) covers the same
// span as the effect, so both end together.
void CDemiseAction::PushStandardVanish(CActor* victim, float delay) {
  const float fade = Orrin::Tables::g_demiseEffectTime;
  sequence_.Emplace<CCmdPlaySE>(kVanishSound, delay);
  if (CEffect* effect = EffectOn(*victim, eEffectType::Effect_Demise, kVanishScaling, kVanishOffset)) {
    sequence_.Emplace<CCmdPlayEffect>(effect, false, delay, delay + fade)->SetFollowed(victim);
  }
  sequence_.Emplace<CCmdSetAlpha>(victim, 255, 0, delay, delay + fade);
}

// Chooses how the body goes: characters other than the player vanish or use a special set, while
// the player collapses unless a floor rule took them.
void CDemiseAction::PushDeathAnimation(CActor* victim, float delay, const DeadInfo& death) {
  if (victim == nullptr) return;
  if (victim->category_ != eActorCategory::Player) {
    // Pushes no visuals at all; the caller still adds the voice.
    if (HasTrait(victim, Trait::LeavesUnseen)) return;
    constexpr int kThirdRank = 2;
    if (victim->rank_ == kThirdRank && HasTrait(victim, Trait::FadesInDeathSetAtThirdRank)) {
      // Its own fall: the set at the victim, the victim fading out while it plays.
      const int set = static_cast<int>(eAnim::Grathol_death_02);
      PushPlayAnimation(sequence_, set, delay, victim);
      // The fade takes its length from the set, so the victim is fully clear just as the set ends.
      const float length = CAnimContainer::getInstance().GetDuration(static_cast<unsigned>(set));
      sequence_.Emplace<CCmdSetAlpha>(victim, 255, 0, delay, delay + length);
      return;
    }
    PushStandardVanish(victim, delay);
    return;
  }
  // These two floor rules make the player vanish instead of collapse, and leave the conditions to
  // be dealt with elsewhere than in this sequence.
  if (death.attackType == kFloorRuleDeath && (death.skillId == kVanishingSkill || death.skillId == kTimeLimitSkill)) {
    PushStandardVanish(victim, delay);
    return;
  }
  // Queued at the same delay as the motion, so the conditions stay until the collapse begins.
  sequence_.Emplace<CCmdCallFunction>(MakeDelegator(&RemoveAllConditions, victim), delay);
  for (const Collapse& collapse : kCollapses) {
    if (ActorTypeOf(collapse.actorType) != victim->actorType_) continue;
    sequence_.Emplace<CCmdPlayAnim>(victim, collapse.animation, false, delay);
    sequence_.Emplace<CCmdPlaySE>(kCollapseSound, delay + collapse.soundDelay);
    return;
  }
  PushStandardVanish(victim, delay);
}

// Queues the voice and decides whether it is waited for. Off puzzle routes the player and bosses
// are waited for, and a partner where its death ends the run; on a puzzle route nobody is. Without
// a route, the player and bosses still are.
void CDemiseAction::PushDeathVoice(CActor* victim, int group, float delay) {
  const RouteDesc* route = CurrentRoute();
  bool wait = false;
  if (route == nullptr || !route->puzzle) {
    switch (victim->category_) {
      case eActorCategory::Player:
      case eActorCategory::Boss:
        wait = true;
        break;
      case eActorCategory::Friend:
        wait = route != nullptr && route->partnerDeadEnd;
        break;
      default:
        break;
    }
  }
  sequence_.Emplace<CCmdSystemVoice>(victim, group, delay, wait, false);
}

// Clears the conditions, plays the motion and, for a character that cries, a sound shortly into
// it. The wait takes the motion's length for this victim, giving it time to play.
void CDemiseAction::PushStarvationSequence(CActor* victim, float delay) {
  sequence_.Emplace<CCmdCallFunction>(MakeDelegator(&RemoveAllConditions, victim), delay);
  sequence_.Emplace<CCmdPlayAnim>(victim, kStarvationAnim, false, delay);
  if (HasTrait(*victim, Trait::CriesWhenStarving)) {
    sequence_.Emplace<CCmdPlaySE>(kStarvationSound, delay + kStarvationSoundDelay);
  }
  sequence_.Emplace<CCmdWait>(victim->GetAnimDuration(kStarvationAnim), false);
}

// Shares out the experience of the batch by the killer's side. An enemy killer is sent a level-up
// with a count of victims, a killer on the player's side brings experience to the player, the
// partners and their equipment, and others bring nothing. Must run before the sequence starts,
// since it adds messages to it.
void CDemiseAction::AwardExperience(float messageDelay) {
  if (runEnding_ || killer_ == nullptr || !killer_->IsAlive()) return;
  CActionManager* actions = CActionManager::GetInstance();
  if (killer_->category_ == eActorCategory::Enemy) {
    // Victims of the player's side and summoned ones do not count. If an enemy fells a partner, a
    // summoned creature and one other actor, the count is 1.
    const auto counted = std::count_if(deaths_.begin(), deaths_.end(), [](const DeadInfo& death) {
      return death.victim != nullptr && !death.victim->IsPlayerSide() && !death.victim->HasState(ActorState::Summoned);
    });
    if (counted > 0) actions->AddAction(std::make_unique<CLevelUpAction>(killer_, static_cast<int>(counted)));
    return;
  }
  if (!killer_->IsPlayerSide()) return;
  uint64_t x = 0;
  for (const DeadInfo& death : deaths_) {
    // A hostile victim whose record was made with awardsExperience off adds nothing, though it is
    // still shown and removed like the others.
    if (death.victim != nullptr && death.victim->IsHostileSide() && death.awardsExperience != 0) {
      x = SaturatingAdd(x, death.victim->exp_);
    }
  }
  // With no experience to give, the equipment's kill counts, the level-up action and the
  // experience event are left out too.
  if (x == 0) return;
  const GameData* game = GameServices::getInstance().gameData;
  const int32_t runFlags = game != nullptr ? game->run.runFlags : 0;
  // The two flags work apart: a run may double what characters gain, what equipment gains, or
  // both. Doubling saturates instead of wrapping.
  const uint64_t levelExp = (runFlags & kDoubleExpFlag) != 0 ? SaturatingAdd(x, x) : x;
  const uint64_t equipExp = (runFlags & kDoubleEquipExpFlag) != 0 ? SaturatingAdd(x, x) : x;
  const RouteDesc* route = CurrentRoute();
  // Stands in when there is no route; it has to outlive the reference bound to it on the next
  // line.
  const RouteDesc defaults;
  const RouteDesc& rates = route != nullptr ? *route : defaults;
  const auto gainMessage = [&](CActor& gainer, uint64_t amount) {
    const std::string number =
        gainer.GetColoredNumberText(static_cast<int>(std::min<uint64_t>(amount, std::numeric_limits<int32_t>::max())));
    // The number is capped at the int32 maximum for display, as the text takes an int; the
    // experience added is not capped by this.
    sequence_.Emplace<CCmdLogMessage>(FormatConstText("const_g_pszDemiseMessage_0", {number}), messageDelay, 0);
  };
  // The member's equipped items grow; the killer's also count the kills.
  const auto growEquipment = [&](CActor& member, uint64_t amount) {
    // Equipment of anyone but the killer gets half, rounded down: 101 becomes 50, and 1 becomes 0,
    // which ends the call without touching the items.
    if (&member != killer_) amount /= 2;
    if (amount == 0) return;
    for (int slot = 0; slot < EquipSlotCount; ++slot) {
      // Gives null for an empty slot and for an item of another class, so one check covers both.
      auto* equip = dynamic_cast<CEquipImpl*>(member.GetEquipment(static_cast<eEquipSlot>(slot)));
      if (equip == nullptr) continue;
      // The bonus goes by the item's own orb: an amount of 50 at a rate of 20 adds 60.
      equip->AddExp(
          SaturatingAdd(amount, Percent(amount, GetItemOrbRate(static_cast<int32_t>(eOrbType::ExpChangeEqu), equip))));
      // The count grows by the whole batch, including records that gave no experience.
      if (&member == killer_) equip->AddKillCount(static_cast<uint32_t>(deaths_.size()));
    }
  };
  CDungeonMap* map = map_ != nullptr ? map_ : killer_->floorMap_;
  CActor* player = map != nullptr ? map->GetViewer() : nullptr;
  if (player != nullptr && player->IsAlive()) {
    // The route's rate comes first, then the orb bonus on the result: 200 at a rate of 50 gives
    // 100, and an orb rate of 10 makes it 110. Division rounds down at both steps, so small
    // amounts may come to 0.
    uint64_t gain = Percent(levelExp, rates.playerExpRate);
    if (gain > 0) {
      gain =
          SaturatingAdd(gain, Percent(gain, GetEquippedOrbRate(static_cast<int32_t>(eOrbType::ExpChangeAct), player)));
      player->exp_ = SaturatingAdd(player->exp_, gain);
      // The player gains whoever on their side made the kill, but a message appears only for the
      // killer's own gain.
      if (player == killer_) gainMessage(*player, gain);
    }
    growEquipment(*player, Percent(equipExp, rates.playerEquipExpRate));
    RefreshPartyEquipmentFrames(0);
  }
  if (map != nullptr && !map->GetFriends().empty()) {
    const uint64_t share = Percent(levelExp, rates.partnerExpRate);
    const uint64_t equipShare = Percent(equipExp, rates.partnerEquipExpRate);
    // Tells after the loop whether the killer was among the living partners, so that a killer of
    // category Friend outside the list still gets a line, with the plain share.
    bool killerListed = false;
    for (CActor* partner : map->GetFriends()) {
      if (partner == nullptr || !partner->IsAlive()) continue;
      killerListed = killerListed || partner == killer_;
      if (share > 0) {
        const uint64_t gain = SaturatingAdd(
            share, Percent(share, GetEquippedOrbRate(static_cast<int32_t>(eOrbType::ExpChangeAct), partner)));
        partner->exp_ = SaturatingAdd(partner->exp_, gain);
        if (partner == killer_) gainMessage(*partner, gain);
      }
      growEquipment(*partner, equipShare);
      RefreshPartyEquipmentFrames(1);
    }
    if (!killerListed && killer_->category_ == eActorCategory::Friend && share > 0) gainMessage(*killer_, share);
  }
  // Queued once the experience above has been written. The count is 0 here, unlike for an enemy
  // killer, whose count is the number of victims.
  actions->AddAction(std::make_unique<CLevelUpAction>(killer_, 0));
  // The killer's own experience event hears of the levels its new experience brings (possibly none).
  if (EventInfo* event = killer_->GetEvent(static_cast<int>(ObjectEventMode::TakeExp))) {
    // The level that the new total stands for, less the present one; 0 when the gain reached no
    // new level.
    event->levelGain = LevelForExp(killer_->exp_) - killer_->level_;
    // The batch's total after any doubling, before the route's rate and the orb bonus.
    event->expGain = static_cast<int32_t>(levelExp);
    actions->AddAction(std::make_unique<CEventAction>(killer_, *event));
  }
}

// Settles each victim by category once the presentation is over: the player stays on the floor,
// partners and bosses are taken off it but kept as objects, and summoned partners and other actors
// are destroyed. What is needed from a victim has to be read before it is destroyed.
void CDemiseAction::RemoveDead() {
  GameData* game = GameServices::getInstance().gameData;
  PlayRecord* playRecord = GameServices::getInstance().playRecord;
  const bool partnerDeadEnd = PartnerDeadEnd();
  // Raises the game over first, so the visit ends even when there is no play record to write the
  // cause to. Without a killer, the cause is stored with actor type -1 and zeros for the rest.
  const auto recordLastDeath = [&](const DeadInfo& death) {
    SetGameOver();
    if (playRecord == nullptr) return;
    const auto causeKind = static_cast<int16_t>(death.attackType);
    const auto causeValue = static_cast<int16_t>(death.skillId);
    if (killer_ != nullptr) {
      playRecord->Ranking().SetEndCause(causeKind, causeValue, static_cast<int16_t>(killer_->actorType_),
                                        static_cast<uint8_t>(killer_->category_), killer_->rank_, killer_->level_);
    } else {
      playRecord->Ranking().SetEndCause(causeKind, causeValue, -1, 0, 0, 0);
    }
  };
  for (const DeadInfo& death : deaths_) {
    CActor* victim = death.victim;
    if (victim == nullptr) continue;
    // The victim's own floor comes first, with the action's map as a fallback; if both are null,
    // nothing is unlinked or destroyed.
    CDungeonMap* map = victim->floorMap_ != nullptr ? victim->floorMap_ : map_;
    switch (victim->category_) {
      case eActorCategory::Player:
        if (CharacterPlayRecord* record = PlayerRecord()) AddRecordCount(record->deaths);
        recordLastDeath(death);
        if (death.attackType == kStarvationDeath) UnlockTrophy(kStarvedTrophy);
        if (death.attackType == kFloorRuleDeath && death.skillId == kTimeLimitSkill && killer_ != nullptr) {
          UnlockTrophy(kTimeLimitTrophy);
        }
        break;
      case eActorCategory::Friend:
        if (victim->HasState(ActorState::Summoned)) {
          if (map != nullptr) map->DestroyGameObj(victim);
        } else {
          TakeOffFloor(map, *victim);
        }
        if (partnerDeadEnd) recordLastDeath(death);
        break;
      default:
        // Credit goes by the action's killer, so in a batch every such victim counts for the same
        // one. Deaths without a killer add to no kill count of the player or partner.
        if (killer_ != nullptr) {
          CharacterPlayRecord* record = PlayerRecord();
          if (killer_->category_ == eActorCategory::Player) {
            if (record != nullptr) AddRecordCount(record->playerKills);
            if (game != nullptr) AddRecordCount(game->run.playerKills);
          } else if (killer_->category_ == eActorCategory::Friend) {
            if (record != nullptr) AddRecordCount(record->partnerKills);
            if (game != nullptr) AddRecordCount(game->run.partnerKills);
            // A summoned killer's deeds are credited to the character that summoned it. If the
            // summoner can no longer be found, the type becomes -1 and no character record is
            // counted, though the general partner counts already were.
            int32_t creditedType = killer_->actorType_;
            if (killer_->HasState(ActorState::Summoned)) {
              const CGameObjManager* objects = CGameObjManager::FindInstance();
              const CActor* summoner =
                  AsActor(objects != nullptr ? objects->FindByHandle(killer_->summoner_) : nullptr);
              creditedType = summoner != nullptr ? summoner->actorType_ : -1;
            }
            PartnerRecord* partner =
                playRecord != nullptr && creditedType >= 0 ? playRecord->FindCharacterRecord(creditedType) : nullptr;
            if (partner != nullptr) AddRecordCount(partner->kills);
          }
        }
        // Counted whoever the killer was, and also when there was none.
        if (victim->IsExcludedAsTarget() && game != nullptr) AddRecordCount(game->run.shopkeeperKills);
        if (game != nullptr) {
          // Comes before the removal below, because it reads the victim's type, category and rank.
          game->MarkActorDefeated(victim->actorType_, static_cast<int>(victim->category_), victim->rank_);
        }
        if (victim->category_ == eActorCategory::Boss) {
          TakeOffFloor(map, *victim);
        } else if (map != nullptr) {
          map->DestroyGameObj(victim);
        }
        break;
    }
  }
}

// Expects Start to have filled the sequence already.
void CDemiseAction::Begin() {
  ActAction::Begin();
  sequence_.Start();
}

// True once the sequence has run out, which makes its longest command set the length of the
// action.
bool CDemiseAction::Update(float dt) {
  sequence_.Update(dt);
  return sequence_.IsFinished();
}

// The victims go before the base class closes the action, while map_ and killer_ are still to be
// used.
void CDemiseAction::End() {
  RemoveDead();
  ActAction::End();
}
