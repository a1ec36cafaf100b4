// The spell-card base: target collection, visibility, the cast motion and
// the shared flow of intro, presentation, one blow per target and the
// average line; and the visit's table of the 44 cards.
#include "game/attack/spellcardmethod.h"

#include <cstdint>
#include <string>
#include <vector>

#include "game/command/cmdactor.h"
#include "game/command/cmdcamera.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/action/damagesequences.h"
#include "game/command/deferredcall.h"
#include "game/command/runningfloor.h"
#include "game/action/screenactions.h"
#include "game/actor/actor.h"
#include "game/anim/animcontainer.h"
#include "game/attack/spellcardsteps.h"
#include "game/dungeon/camera.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttable.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/item/orbdata.h"
#include "game/item/orbeffects.h"
#include "game/sound/soundenums.h"

namespace {

// Runs a spell card from target collection to the last blow, and keeps the table of cards and
// their row values. Prepare stores the use, CanExecute fills targets_, and ExecuteFrom then either
// applies everything at once or queues it on the sequence. Both forms share the order of cast
// hook, value, blow and per-target hook, and both pass each value through fixedDamage_. In the
// queued form, PushScreenSet notes the repeating sets in repeatingSets_ so that they are stopped
// when the presentation ends.
constexpr int8_t kSpellCardAttackKind = 4;
constexpr int8_t kSpellCardFormula = 2;
constexpr int kSpellCastAnim = 25;       // SkillAttack1
constexpr int kSpellCastFlareSe = 13;    // SE0108
constexpr int kSpellHitSe = 236;         // SE0610
// With a presentation ending at 2.0, the hit falls at 2.05 and the target stands again at 2.05 +
// 0.4 = 2.45.
constexpr float kSpellHitAfterCast = 0.05f;
constexpr float kSpellStandAfterHit = 0.4f;
constexpr float kSpellHitScale = 1.8f;
constexpr FloatPoint kSpellHitOffset{50.0f, 15.0f};

using R = eReachShape;
// The row's position is the card id and must match the index in kMakers. After the name come
// shape, range, sight range, power and weight. A range of 127 is the most an int8_t can hold.
const std::array<SpellCardRow, kSpellCardCount> kSpellCardRows = {{
    {"CFantasticSealingMethod", R::SameRoom, 1, 1, 0.3f, 10},
    {"CDragonKillerMethod", R::Diamond, 3, 1, 0.75f, 5},
    {"CGuestStarOfMiddayMethod", R::SameRoom, 1, 1, 0.3f, 10},
    {"CSevereEarthQuakeMethod", R::SameRoom, 1, 1, 1.0f, 10},
    {"CGodOfGruelMethod", R::SameRoom, 1, 1, 1.0f, 1},
    {"CMeteoricOnbashiraMethod", R::SameRoom, 1, 1, 0.5f, 1},
    {"CMishaguchiMethod", R::SameRoom, 1, 1, 0.2f, 5},
    {"CGreatWaterfallMethod", R::SameRoom, 1, 1, 1.0f, 10},
    {"CTaiyiTrueFireMethod", R::SameRoom, 1, 1, 0.3f, 1},
    {"CInfernoReformationMethod", R::Diamond, 3, 3, 0.75f, 5},
    {"CTensonKorinMethod", R::SameRoom, 1, 1, 0.3f, 10},
    {"CMacroBurstMethod", R::Diamond, 3, 3, 0.7f, 5},
    {"CChewingSatisfactionMethod", R::Diamond, 3, 3, 0.85f, 5},
    {"CExpelleesCanaanMethod", R::SameRoom, 1, 1, 0.4f, 10},
    {"CFafrotskiesMethod", R::Diamond, 3, 3, 0.75f, 5},
    {"CDivineSpiritOrbsMethod", R::Diamond, 4, 4, 0.5f, 10},
    {"CSatelliteIllusionMethod", R::SameRoom, 1, 1, 0.3f, 10},
    {"CDarkSparkMethod", R::Line, 127, 127, 1.5f, 5},
    {"CForbiddenGamesMethod", R::SameRoom, 1, 1, 0.3f, 10},
    {"CLaevatainnMethod", R::Square, 3, 3, 0.75f, 5},
    {"CSilverBoundMethod", R::SameRoom, 1, 1, 0.2f, 5},
    {"CSeoulSculptureMethod", R::Diamond, 3, 3, 1.5f, 5},
    {"CDollsWarMethod", R::SameRoom, 1, 1, 0.35f, 10},
    {"CGoliathDollMethod", R::Diamond, 3, 3, 0.8f, 5},
    {"CAbyssNovaMethod", R::SameRoom, 1, 1, 0.35f, 10},
    {"CPetaFlareMethod", R::Diamond, 3, 3, 0.75f, 5},
    {"CTwoBowsTwoClapsOneBowMethod", R::Square, 4, 1, 0.6f, 10},
    {"CThunderOfPelsworthMethod", R::SameRoom, 1, 1, 0.15f, 10},
    {"CHelvarnCycloneMethod", R::Diamond, 3, 3, 0.75f, 5},
    {"CMonkeysPawCrushMethod", R::SameRoom, 1, 1, 0.25f, 10},
    {"CDragonsGrowlMethod", R::Line, 5, 1, 1.25f, 5},
    {"CLunalightCannonMethod", R::Line, 127, 127, 1.5f, 5},
    {"CLunarabbitMarchMethod", R::SameRoom, 1, 1, 0.3f, 10},
    {"CCameraShyroseMethod", R::SameRoom, 1, 1, 0.175f, 10},
    {"CTerribleSouvenirMethod", R::SameRoom, 1, 1, 1.0f, 5},
    {"CMelancholyMaskMethod", R::SameRoom, 1, 1, 0.2f, 10},
    {"CFourHumorsPossessionMethod", R::Diamond, 3, 3, 0.65f, 5},
    {"CSevereEarthQuakePlayerMethod", R::SameRoom, 1, 1, 0.2f, 3},
    {"CEssentialStonesMethod", R::Diamond, 4, 1, 0.3f, 10},
    {"CPerfectFreezeMethod", R::SameRoom, 1, 1, 0.18f, 10},
    {"CIceTornadoMethod", R::Diamond, 3, 3, 0.44f, 5},
    {"CFourFairiesMethod", R::SameRoom, 1, 1, 0.1f, 10},
    {"CAllWeatherFairyMethod", R::Diamond, 3, 3, 0.75f, 5},
    {"CDesignatedAllMethod", R::SameRoom, 1, 1, 0.2f, 10},
}};

// A free function, so that the stop can be queued as a call and happen at its time in the
// sequence.
void StopScreenSet(int set) { CAnimContainer::getInstance().Stop(static_cast<unsigned>(set)); }

}  // namespace

// An actor on neither side is an opponent only for a user that is on neither side as well.
bool IsSpellCardOpponent(const CActor& user, const CActor& other) {
  if (user.IsPlayerSide()) return other.IsHostileSide();
  if (user.IsHostileSide()) return other.IsPlayerSide();
  return true;
}

// Without a user nobody is left out and the opponent filter has no effect, so every live actor is
// returned. Without an object manager the result is empty.
std::vector<CActor*> CollectLiveActors(const CActor* user, bool opponentsOnly) {
  std::vector<CActor*> out;
  const CGameObjManager* objects = CGameObjManager::FindInstance();
  if (objects == nullptr) return out;
  for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
    CActor* actor = AsActor(obj);
    if (actor == nullptr || actor == user || !actor->IsAlive()) continue;
    if (opponentsOnly && user != nullptr && !IsSpellCardOpponent(*user, *actor)) continue;
    out.push_back(actor);
  }
  return out;
}

// The row values, reach shape included, can be put over these defaults by ApplySpellCardRow; the
// attack kind and the formula are not part of a row.
CAttackSpellMethod::CAttackSpellMethod() {
  attackKind_ = kSpellCardAttackKind;
  damageFormula_ = kSpellCardFormula;
  reachShape_ = eReachShape::SameRoom;
}

void CAttackSpellMethod::Prepare(IGameObj* user, IGameObj* target, CCommandController* sequence) {
  CAttackMethod::Prepare(user, target, sequence);
  // Done after the base call so that the running floor has the last word. With no floor running,
  // map_ stays as the base call left it.
  if (CDungeonMap* running = RunningFloorMap()) map_ = running;
}

bool CAttackSpellMethod::CanExecute() {
  // The same card object is used again and again, so the targets of the previous use have to go
  // first, even when the user turns out to be no actor.
  targets_.clear();
  const CActor* user = AsActor(user_);
  if (user == nullptr) return true;
  for (CActor* actor : CollectLiveActors(user, true)) {
    if (IsInReach(user, actor)) targets_.push_back(actor);
  }
  return true;
}

bool CAttackSpellMethod::IsVisible() const {
  if (map_ == nullptr || user_ == nullptr) return false;
  if (map_->IsVisible(user_->GetPoints(), nullptr)) return true;
  if (const CActor* viewer = map_->GetViewer(); viewer != nullptr && map_->IsObjInRange(user_->GetPoints(), viewer, 1)) {
    return true;
  }
  // This part needs the targets that CanExecute collected; called before it, the answer rests on
  // an earlier use's list or on none.
  for (const IGameObj* target : targets_) {
    if (target != nullptr && map_->IsVisible(target->GetPoints(), nullptr)) return true;
  }
  return false;
}

void CAttackSpellMethod::PushIdle(CCommandController& sequence, float time) {
  if (user_ != nullptr) sequence.Emplace<CCmdIdleAnim>(user_, time, true);
}

// The answer is how long the presentation has to wait for the cast. It is 0 for a user outside the
// Enemy category, whose motion therefore runs together with the presentation.
float CAttackSpellMethod::PushCastMotion(CCommandController& sequence, float time) {
  CActor* user = AsActor(user_);
  if (user == nullptr) return 0.0f;
  sequence.Emplace<CCmdPlayAnim>(user, kSpellCastAnim, false, time);
  sequence.Emplace<CCmdSystemVoice>(user, static_cast<int>(eVoiceGroup::Spell), time);
  if (user->category_ != eActorCategory::Enemy) return 0.0f;
  const int flare = static_cast<int>(eEffectType::hatsudoR);
  sequence.Emplace<CCmdPlaySE>(kSpellCastFlareSe, time);
  CGameObjManager* objects = CGameObjManager::FindInstance();
  if (CEffect* effect = objects != nullptr ? objects->CreateEffect(flare) : nullptr) {
    effect->SetPoints(user->GetPoints());
    sequence.Emplace<CCmdPlayOneShotEffect>(effect, time);
  }
  // The play time is answered even when the flare could not be created, so the timing of the later
  // steps does not depend on it.
  return CEffect::GetDuration(flare);
}

int CAttackSpellMethod::BoostedValue(CActor* target) {
  const int value = ComputeEffect(target);
  const uint32_t bonus = GetEquippedOrbRate(static_cast<int32_t>(eOrbType::Bagua), AsActor(user_));
  if (bonus == 0 || value <= 0) return value;
  // Multiplied in 64 bits, then divided, which rounds down: 33 with a bonus of 10 gives 3630 / 100
  // = 36. A value of 2,000,000,000 with a bonus of 50 would reach 3,000,000,000 and is capped at
  // INT32_MAX.
  const int64_t boosted = static_cast<int64_t>(value) * (100 + static_cast<int64_t>(bonus)) / 100;
  return boosted > INT32_MAX ? INT32_MAX : static_cast<int>(boosted);
}

// Works in two forms that must agree on outcome: the first applies each blow directly and returns,
// the second queues the same blows behind the presentation. targets_ has to be filled beforehand,
// as nothing is collected here.
void CAttackSpellMethod::ExecuteFrom(float time) {
  CActor* user = AsActor(user_);
  // Stands in when there is no sequence, so that the hooks always receive a valid reference.
  // Whatever a hook pushes on it is gone when this method returns.
  CCommandController scratch;
  CCommandController& sequence = sequence_ != nullptr ? *sequence_ : scratch;
  // Counts the collected targets, not those that take damage, so it is settled before the first
  // blow and is the same for every hook.
  const bool several = targets_.size() >= 2;
  int64_t total = 0;
  int damaged = 0;

  if (!shown_ || sequence_ == nullptr) {
    // Has to come before the cast hook and the values, because the queued form makes its
    // presentation draws ahead of them too. In another order the two forms would use different
    // random numbers for the same blows.
    MakePresentationDraws(PlaysCastMotion());
    OnCast(sequence, time, false, several);
    for (IGameObj* obj : targets_) {
      CActor* target = AsActor(obj);
      if (target == nullptr) continue;
      // Stored before the blow, since the damage call receives only the card and not the value.
      fixedDamage_ = BoostedValue(target);
      if (fixedDamage_ < 1) {
        ApplyToTarget(sequence, target, time, false, several);
        continue;
      }
      const int dealt = ApplyMethodDamageNow(user, target, this, several, true);
      // A blow that dealt nothing also skips the per-target hook, unlike a value below 1, which
      // skips only the blow.
      if (dealt <= 0) continue;
      total += dealt;
      ++damaged;
      ApplyToTarget(sequence, target, time, false, several);
    }
    // The average leaves out targets that took nothing: blows of 30, 45 and 0 give 75 / 2 = 37.
    // With a single target no average is logged.
    if (several && damaged > 0) AddLogMessage(spellcard::AverageLine(total, damaged), 0);
    return;
  }

  PushIntro(sequence, time);
  // The camera goes to the user when the flow starts playing: an action's
  // steps are built when it is queued, which may be well before it plays.
  sequence.Emplace<CCmdCallFunction>(MakeDelegator(&spellcard::CameraFollow, static_cast<const IGameObj*>(user_), true),
                                     time);
  float start = time;
  if (PlaysCastMotion()) start = time + PushCastMotion(sequence, time);
  // The end is measured as PushPresentationFrom describes: with a start of 0.5 and a card that
  // answers start + 2.0, it is 0.5 + 2.5 = 3.0.
  const float end = PushPresentationFrom(sequence, start);
  PushIdle(sequence, end);
  const IGameObj* viewer = map_ != nullptr ? map_->GetViewer() : nullptr;
  // Hands the camera from the user to the viewer once the presentation is over; without a map the
  // viewer is null.
  sequence.Emplace<CCmdCallFunction>(MakeDelegator(&spellcard::CameraFollow, viewer, false), end);
  const float hit = end + kSpellHitAfterCast;
  OnCast(sequence, hit, true, several);
  for (IGameObj* obj : targets_) {
    CActor* target = AsActor(obj);
    if (target == nullptr) continue;
    PushNotifyPlayerStruck(target, 0.0f);
    fixedDamage_ = BoostedValue(target);
    if (fixedDamage_ > 0) {
      // The damage is known while the blow is being queued, which is what lets the average line be
      // built below before anything plays.
      const int dealt = sequence.PushMethodDamage(user, target, this, hit, several, true);
      // A blow that dealt nothing gets no hook, hurt motion, voice or flash.
      if (dealt < 1) continue;
      total += dealt;
      ++damaged;
    }
    ApplyToTarget(sequence, target, hit, true, several);
    // Counted from the start of the presentation and not from the hit, so a card can make its
    // targets flinch while it still plays: start 0.5 with hitDelay_ 1.0 gives 1.5.
    sequence.Emplace<CCmdDamageAnim>(target, false, start + hitDelay_);
    sequence.Emplace<CCmdSystemVoice>(target, static_cast<int>(eVoiceGroup::Damage), hit);
    sequence.Emplace<CCmdIdleAnim>(target, hit + kSpellStandAfterHit, true);
    PushSpellHitFlash(sequence, target, hit);
  }
  if (several && damaged > 0) {
    sequence.Emplace<CCmdLogMessage>(spellcard::AverageLine(total, damaged), hit, 0);
  }
}

bool CAttackSpellMethod::PlaysCastMotion() const {
  const CActor* user = AsActor(user_);
  return user != nullptr && user->category_ != eActorCategory::Player && target_ != nullptr;
}

float CAttackSpellMethod::PushScreenSet(CCommandController& sequence, int set, float at, IGameObj* placedOn) {
  PushPlayAnimation(sequence, set, at, placedOn);
  // Noted here because the play time of a repeating set is answered as 0, so a caller cannot tell
  // from it that a stop is needed.
  if (spellcard::SetRepeats(set)) repeatingSets_.push_back(set);
  return spellcard::SetPlayTime(set);
}

float CAttackSpellMethod::PushPresentationFrom(CCommandController& sequence, float start) {
  // Only sets started by this presentation may be stopped at its end; leftovers of an earlier use
  // are dropped first.
  repeatingSets_.clear();
  const float end = start + PushCardPresentation(sequence, start);
  PushRepeatingSetStops(sequence, end);
  return end;
}

void CAttackSpellMethod::PushRepeatingSetStops(CCommandController& sequence, float at) {
  for (int set : repeatingSets_) sequence.Emplace<CCmdCallFunction>(MakeDelegator(&StopScreenSet, set), at);
  // Emptied so that a second call does not queue the same stops again.
  repeatingSets_.clear();
}

// Expects a target that is not null, which ExecuteFrom ensures by skipping null ones. The sound is
// queued even if the flash could not be created.
void CAttackSpellMethod::PushSpellHitFlash(CCommandController& sequence, const IGameObj* target, float at) {
  CGameObjManager* objects = CGameObjManager::FindInstance();
  if (CEffect* flash = objects != nullptr ? objects->CreateEffect(static_cast<int>(eEffectType::speca_Hit)) : nullptr) {
    flash->scaling_ = {kSpellHitScale, kSpellHitScale};
    flash->pixelOffset_ = kSpellHitOffset;
    flash->SetPoints(target->GetPoints());
    sequence.Emplace<CCmdPlayOneShotEffect>(flash, at);
  }
  sequence.Emplace<CCmdPlaySE>(kSpellHitSe, at);
}

const std::array<SpellCardRow, kSpellCardCount>& SpellCardRows() { return kSpellCardRows; }

void ApplySpellCardRow(CAttackSpellMethod& method, int id) {
  // An id outside the table leaves the card's values untouched. Id 1, for example, sets Diamond,
  // range 3, sight range 1, power 0.75 and weight 5.
  if (id < 0 || id >= kSpellCardCount) return;
  const SpellCardRow& row = kSpellCardRows[static_cast<size_t>(id)];
  method.reachShape_ = row.reachShape;
  method.range_ = row.range;
  method.sightRange_ = row.sightRange;
  method.power_ = row.power;
  method.weight_ = row.weight;
}

void SpellCardTable::CreateSpellCardTable() {
  for (int id = 0; id < kSpellCardCount; ++id) {
    const SpellCardMaker make = FindSpellCardMaker(id);
    // Assigning deletes the card held before, so a second call renews the whole table and ends
    // every pointer taken through Get. The row values are not applied here.
    spellCards_[static_cast<size_t>(id)] = make != nullptr ? make() : nullptr;
  }
}

void SpellCardTable::DestroySpellCardTable() {
  for (auto& entry : spellCards_) entry.reset();
}

// The pointer is only borrowed: the table keeps ownership, and Set, DestroySpellCardTable or a new
// CreateSpellCardTable ends its life.
CAttackSpellMethod* SpellCardTable::Get(int id) const {
  if (id < 0 || id >= kSpellCardCount) return nullptr;
  return spellCards_[static_cast<size_t>(id)].get();
}

bool SpellCardTable::Set(int id, std::unique_ptr<CAttackSpellMethod> method) {
  // The card was taken by value, so with a bad id it is deleted on return and does not go back to
  // the caller.
  if (id < 0 || id >= kSpellCardCount) return false;
  spellCards_[static_cast<size_t>(id)] = std::move(method);
  return true;
}
