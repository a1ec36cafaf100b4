// Dremola's doll throws and the partner's follow-up strike: the kind of doll
// decides what a hit does.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/command/cmdactor.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdtiming.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/action/damagesequences.h"
#include "game/command/deferredcall.h"
#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/actor/actorflags.h"
#include "game/actor/chars/charsteps.h"
#include "game/actor/chars/dremola.h"
#include "game/attack/barragecommon.h"
#include "game/attack/strikeorbs.h"
#include "game/condition/condition.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/dungeontypes.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttypes.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/landform.h"
#include "game/dungeon/messagelog.h"
#include "game/item/orbdata.h"
#include "game/item/orbeffects.h"
#include "game/sound/setypes.h"
#include "game/sound/soundenums.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

using Orrin::Primitive::QzPoint;

// These names are keys that FormatConstText looks up and fills with arguments such as the actor's
// log name; they are not the displayed text.
constexpr const char* kThrowLine = "const_g_pszArtfulSacrifice";
constexpr const char* kLegionLine = "const_g_pszLittleLegionMessage";
constexpr const char* kPowerDownLine = "const_g_pszDamageMessage_4";
constexpr const char* kCureLine = "const_g_szInactivateConditionMessage_0";
constexpr const char* kPowerUpLine = "const_g_pszHealMessage_5";

constexpr int kSplashFlash = EffectTypeOf(eEffectType::fx007);
constexpr int kCriticalFlash = EffectTypeOf(eEffectType::Critical);
constexpr int kStrikeFlash = EffectTypeOf(eEffectType::hit_strike);
constexpr int kLegionFlash = EffectTypeOf(eEffectType::hit_rotationB);
constexpr int kShotEffect = EffectTypeOf(eEffectType::fx501);
constexpr int kStringEffect = EffectTypeOf(eEffectType::fx540);  // the legion's strings
constexpr int kCureEffect = EffectTypeOf(eEffectType::fx434);
constexpr int kPowerEffect = EffectTypeOf(eEffectType::fx042);
constexpr int kHealEffect = EffectTypeOf(eEffectType::fx122);
constexpr int kStrengthenEffect = EffectTypeOf(eEffectType::AbnormalState_Addition_Good);
constexpr int kThrowSound = SETypeOf(eSEType::SE0101);
constexpr int kCriticalSound = SETypeOf(eSEType::SE0113);
constexpr int kSplashSound = SETypeOf(eSEType::SE0307);
constexpr int kStrikeSound = SETypeOf(eSEType::SE0100);
constexpr int kLegionSound = SETypeOf(eSEType::SE0146);
constexpr int kLegionHitSound = SETypeOf(eSEType::SE0141);
constexpr int kCureSound = SETypeOf(eSEType::SE0131);
constexpr int kSupportSound = SETypeOf(eSEType::SE0658);
constexpr int kStrengthenSound = SETypeOf(eSEType::SE0506);
constexpr int32_t kAdditive = 3;

// Rows are picked by doll kind plus one, so row 0 serves a throw without a doll and kinds 0 to 2
// use rows 1 to 3. AddedEffect tests the same numbers, so moving a row here means changing its
// cases and OutcomeOfDraw too.
constexpr DollOutcome kDollOutcomes[] = {
    {1.25f, 0.9f, 1, 1, 0, false, false, EffectTypeOf(eEffectType::fx500), EffectTypeOf(eEffectType::fx536)},    // no doll
    {1.25f, 0.75f, 1, 1, 0, false, false, EffectTypeOf(eEffectType::fx497), EffectTypeOf(eEffectType::fx537)},   // kind 0
    {1.0f, 0.75f, 0, 1, 100, true, true, EffectTypeOf(eEffectType::fx498), EffectTypeOf(eEffectType::fx538)},    // kind 1
    {2.0f, 1.125f, 1, 1, 0, true, false, EffectTypeOf(eEffectType::fx499), EffectTypeOf(eEffectType::fx539)},    // kind 2
};

// Returns null for a null actor, for an actor of another type and for a failed cast, so callers
// need only test the result. DollStrike::Execute relies on this: a non-null result there also
// proves that the user is non-null.
Dremola* DremolaBehaviour(CActor* actor) {
  return actor != nullptr && actor->actorType_ == Dremola::kActorType ? dynamic_cast<Dremola*>(actor->GetBehaviour())
                                                                       : nullptr;
}

float Distance(FloatPoint a, FloatPoint b) { return std::hypot(b.x - a.x, b.y - a.y); }

// The unit step of a facing.
QzPoint StepOf(int direction) { return {DirectionStepX[direction & 7], DirectionStepY[direction & 7]}; }

// Whether a thrown line may go on into `next` (walls and what stops shots
// stop it unless the CannonShot orb carries it through).
bool LinePasses(const CDungeonMap& map, const CCell* from, const CCell* next, bool throughWalls) {
  // A missing neighbour ends the line even when walls are ignored, so the caller never steps onto
  // a null cell.
  if (next == nullptr) return false;
  if (throughWalls) return true;
  if (!map.CanReachNeighbour(from, next)) return false;
  const auto* landform = static_cast<const CLandform*>(next->GetObj(eGameObjType::Landform));
  const ILandformImpl* kind = landform != nullptr ? landform->GetImpl() : nullptr;
  // A cell without a landform, or whose landform has no implementation, counts as open. Otherwise
  // it is enough that either walkers or shots may pass.
  return kind == nullptr || kind->IsPassable() || kind->IsShotPassable();
}

// An effect that plays on its own until the step ends.
CEffect* MakeThrownEffect(int type, float scale) {
  // May return null when there is no object manager or the effect can't be created. Callers then
  // leave out the picture but keep the hit timing, which they work out separately.
  CGameObjManager* objects = CGameObjManager::FindInstance();
  CEffect* effect = objects != nullptr ? objects->CreateEffect(type) : nullptr;
  if (effect != nullptr) {
    effect->drawLayer_ = 2;
    effect->scaling_ = {scale, scale};
  }
  return effect;
}

}  // namespace

// Out-of-range outcomes take the nearest row, so -1 reads row 0 and 7 reads row 3. The upper bound
// must follow the number of rows in the table.
const DollOutcome& DollOutcomeOf(int outcome) { return kDollOutcomes[std::clamp(outcome, 0, 3)]; }

// --- What the skills share ---

float DremolaSkill::PushOpeningPose(CActor& user, eVoiceGroup voice) {
  // Returns the time at which the throw should leave the hand. An unseen user gets no pose, voice
  // or delay, so the result is 0 and the caller's throw starts at once; otherwise it is 0.15.
  if (!IsSeenCell(&user)) return 0.0f;
  const int motion = user.category_ == eActorCategory::Player ? AnimIndex::SkillAttack : AnimIndex::Attack;
  const float ends = user.GetAnimDuration(motion);
  // The equipment is hidden for exactly the length of the attack motion and comes back at the
  // moment the idle motion resumes. Both calls must stay paired, or the user would be left without
  // visible equipment.
  PushCall(MakeDelegator(&user, &CActor::SetEquipmentShown, false), 0.0f);
  sequence_->Emplace<CCmdAttackAnim>(&user, motion, false, 0.0f);
  sequence_->Emplace<CCmdIdleAnim>(&user, ends, true);
  PushCall(MakeDelegator(&user, &CActor::SetEquipmentShown, true), ends);
  sequence_->Emplace<CCmdSystemVoice>(&user, voice, 0.0f, false, false);
  return 0.15f;
}

// Collects the living actors in the cells around the target, in direction order, without the
// target itself. Foes of the user count, and so does any actor under Scapegoat, whichever side it
// is on. With no map or no cell under the target the list is empty.
std::vector<CActor*> DollThrowSkill::SplashAround(const CActor& user, const IGameObj& target) const {
  std::vector<CActor*> out;
  const CDungeonMap* map = user.floorMap_ != nullptr ? user.floorMap_ : map_;
  const CCell* centre = map != nullptr ? map->GetCellAt(target.GetPoints()) : nullptr;
  for (int d = 0; centre != nullptr && d < DirectionCount; ++d) {
    const CCell* cell = centre->GetNeighbour(d);
    CActor* other = cell != nullptr ? AsActor(cell->GetObj(eGameObjType::Actor)) : nullptr;
    if (other == nullptr || other == &target || !other->IsAlive()) continue;
    if (charsteps::AreFoes(user, *other) || other->HasCondition(eConditionType::Scapegoat)) out.push_back(other);
  }
  return out;
}

// Only outcomes 1 and 3 add something; 0 and 2 pass through without effect. Callers call this only
// when the main target took damage, and after the splash hits, so that the random rolls come in
// the same order whether or not the step is shown.
void DollThrowSkill::AddedEffect(CActor& user, CActor& target, int outcome, float time, bool shown) {
  // One condition, two routes: queued in the sequence at the given time when shown, applied on the
  // spot otherwise. The unseen route must not touch sequence_, which may be null there.
  const auto condition = [&](eConditionType type, int16_t turns) {
    if (shown) {
      sequence_->PushApplyCondition(&user, &target, eAttackType::Barrage, GetSkillId(), static_cast<int>(type), turns,
                                    time, false, false, false, false);
    } else {
      ApplyConditionNow(&user, &target, eAttackType::Barrage, GetSkillId(), static_cast<int>(type), turns, false,
                        false, false, false);
    }
  };
  if (outcome == 1) {
    const int power = target.power_;
    // Power never drops below 1 here: a target at 5 goes to 4, while one at 1, or one holding
    // InvalidPowerDown, keeps its power and gets no message.
    if (power > 1 && !target.HasStable(static_cast<int>(eStableState::InvalidPowerDown))) {
      const std::string line = FormatConstText(kPowerDownLine, {target.GetLogName(), 1});
      if (shown) {
        // The new value is worked out now and bound to the call, so the queued step sets that
        // number rather than subtracting one when it runs. RecalcPower has to follow SetPower at
        // the same time.
        PushCall(MakeDelegator(&target, &CActor::SetPower, power - 1), time);
        PushCall(MakeDelegator(&target, &CActor::RecalcPower), time);
        sequence_->Emplace<CCmdLogMessage>(line, time);
      } else {
        target.SetPower(power - 1);
        target.RecalcPower();
        MessageLog::getInstance().AddMessage(line);
      }
    }
    // Weaken and Slow are tried even when the power drop above was skipped.
    condition(eConditionType::Weaken, -1);
    condition(eConditionType::Slow, -1);
  } else if (outcome == 3) {
    condition(eConditionType::Freeze, kFreezeTurns);
  }
}

// Queues the reaction, sound and flash of one hit. A shakes value above zero marks the hit as
// critical, and then the caller's flash effect, scale and sound are ignored in favour of the
// critical ones.
void DollThrowSkill::PushHitLook(CActor& target, float time, int shakes, int flashEffect, float flashScale,
                                 int sound) {
  const bool critical = shakes > 0;
  PushHurtReaction(&target, time);
  // The target goes back to its idle motion 0.3 after the hit, which gives the hurt reaction time
  // to show.
  sequence_->Emplace<CCmdIdleAnim>(&target, time + 0.3f, true);
  HitFlashLook look;
  look.offset = {50.0f, 30.0f};
  if (critical) {
    PushCriticalShake(shakes, time);
    sequence_->Emplace<CCmdPlaySE>(kCriticalSound, time);
    look.effectId = kCriticalFlash;
    look.scale = 2.5f;
    look.speed = 1.0f;
  } else {
    sequence_->Emplace<CCmdPlaySE>(sound, time);
    look.effectId = flashEffect;
    look.scale = flashScale;
  }
  PushHitFlash(&target, look, time);
}

// The shake count is drawn only for a critical outcome. The unseen forms make the same call and
// drop the result, which keeps both forms making the same calls at the same point.
int DollThrowSkill::ShakesAfter(bool critical) { return critical ? DrawShakeCount() : 0; }

// Integer division, so 100 damage over 3 hits reports 33. The hits test guards against dividing by
// zero.
void DollThrowSkill::PutAverage(int total, int hits, float time) {
  PutLogMessage(FormatConstText(kBarrageAverageKey, {hits > 0 ? total / hits : 0}), 0, time);
}

// --- ArtfulSacrifice ---

bool ArtfulSacrifice::CanUse(IGameObj* obj) const {
  // Refuses the throw while a living foe stands in a cell next to the user. If the user's cell
  // can't be found there is nothing to check, and the answer is true.
  const CActor* user = AsActor(obj);
  if (user == nullptr) return false;
  const CDungeonMap* map = user->floorMap_ != nullptr ? user->floorMap_ : map_;
  const CCell* cell = map != nullptr ? map->GetCellAt(user->GetPoints()) : nullptr;
  for (int d = 0; cell != nullptr && d < DirectionCount; ++d) {
    const CCell* next = cell->GetNeighbour(d);
    const CActor* other = next != nullptr ? AsActor(next->GetObj(eGameObjType::Actor)) : nullptr;
    if (other != nullptr && other->IsAlive() && charsteps::AreFoes(*user, *other)) return false;
  }
  return true;
}

// The adjacency rule binds only users of the Friend category: their target must stand next to the
// floor's viewer. Other categories may take any target, and a Friend without a viewer or target
// gets false.
bool ArtfulSacrifice::CanTarget(IGameObj* obj, IGameObj* target) const {
  const CActor* user = AsActor(obj);
  if (user == nullptr) return false;
  if (user->category_ != eActorCategory::Friend) return true;
  const CDungeonMap* floor = user->floorMap_ != nullptr ? user->floorMap_ : map_;
  const CActor* player = floor != nullptr ? floor->GetViewer() : nullptr;
  return player != nullptr && target != nullptr && CDungeonMap::IsAdjacent(player->GetPoints(), target->GetPoints());
}

bool ArtfulSacrifice::IsVisible() const { return IsSeenCell(user_) || (target_ != nullptr && IsSeenCell(target_)); }

// Picks a random doll, reads its row, then damages the target and, for some rows, the actors
// around it. The unseen branch applies everything at once and returns; the shown branch queues the
// same steps with times. Any change to the order of hits or rolls has to be made in both.
void ArtfulSacrifice::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  if (target_ != nullptr) TurnToward(user, target_);
  user->PlayStandAnim(user->facing_);
  const std::string text = FormatConstText(kThrowLine, {user->GetLogName()});
  Dremola* self = DremolaBehaviour(user);
  // Both stay -1 when the user has no Dremola behaviour or no dolls left. Kind -1 gives outcome 0,
  // the row for no doll, and a valid index also guarantees that self is non-null further down.
  int index = -1;
  int kind = -1;
  if (self != nullptr && !self->GetDollSprites().empty()) {
    index = static_cast<int>(GameRandom::Instance().nextUInt32() % self->GetDollSprites().size());
    kind = self->GetDollSpriteKind(static_cast<unsigned>(index));
  }
  // For example, a doll of kind 1 gives outcome 2.
  const int outcome = kind + 1;
  const DollOutcome& o = DollOutcomeOf(outcome);
  // The damage calls receive this skill itself, so its power, formula and critical rate must be
  // set before the first hit. Power is overwritten later for the splash.
  power_ = o.partnerPower;
  damageFormula_ = o.partnerFormula;
  criticalRate_ = o.critical;
  targets_.clear();
  std::vector<CActor*> splash;
  // The splash list is fixed before any damage, so what the first hit does to the target can't
  // change who stands in it.
  if (o.partnerSplash && target_ != nullptr) splash = SplashAround(*user, *target_);
  for (CActor* x : splash) targets_.push_back(x);
  const bool several = !splash.empty();
  CActor* target = AsActor(target_);
  int total = 0;
  int hits = 0;
  // Hits that did no damage are left out of both sum and count, so misses don't pull the average
  // down.
  const auto count = [&](int damage) {
    if (damage > 0) {
      total += damage;
      ++hits;
    }
  };

  if (!shown_ || sequence_ == nullptr) {
    MessageLog::getInstance().AddMessage(text);
    // The doll is spent even when there is no target, since this comes before the null check. The
    // shown form likewise queues the removal whether or not anyone is hit.
    if (index >= 0) self->RemoveDollSprite(static_cast<unsigned>(index));
    if (target == nullptr) return;
    if (CDungeonMap::IsAdjacent(user->GetPoints(), target->GetPoints())) TurnToward(target, user);
    const int damage = ApplyMethodDamageNow(user, target, this, several, true);
    count(damage);
    // From here on the skill's own power is the splash power, so the main target must have been
    // damaged already.
    power_ = kSplashPower;
    for (CActor* x : splash) count(ApplyMethodDamageNow(user, x, this, several, true));
    // After the splash, as the shown form plays it.
    if (damage > 0) AddedEffect(*user, *target, outcome, 0.0f, false);
    if (several && hits >= 2) PutAverage(total, hits, 0.0f);
    return;
  }

  sequence_->Emplace<CCmdLogMessage>(text, 0.0f);
  float d = 0.0f;
  if (IsSeenCell(user)) {
    PushCall(MakeDelegator(user, &CActor::SetEquipmentShown, false), 0.0f);
    sequence_->Emplace<CCmdAttackAnim>(user, AnimIndex::Attack, false, 0.0f);
    sequence_->Emplace<CCmdIdleAnim>(user, user->GetAnimDuration(AnimIndex::Attack), true);
    PushCall(MakeDelegator(user, &CActor::SetEquipmentShown, true), 0.4f);
    d = 0.1f;
  }
  sequence_->Emplace<CCmdSystemVoice>(user, eVoiceGroup::Barrage, d, false, false);
  sequence_->Emplace<CCmdPlaySE>(kThrowSound, d);
  FloatPoint from;
  const QzPoint u = user->GetPoints();
  const QzPoint step = StepOf(user->facing_);
  // A thrown doll starts where its sprite floats now; the position is read before the removal is
  // queued. Without a sprite the start is half a cell ahead of the user and 30 pixels up: cell (3,
  // 2), step (1, 0) and no pixel offset give (350, 170).
  if (index >= 0 && self->GetDollSpriteEffect(static_cast<unsigned>(index)) != nullptr) {
    from = self->GetDollSpriteEffect(static_cast<unsigned>(index))->pixelPos_;
  } else {
    from = {100.0f * u.x + user->pixelOffset_.x + 50.0f * step.x, 100.0f * u.y + 50.0f * step.y - 30.0f};
  }
  if (index >= 0) PushCall(MakeDelegator(self, &Dremola::RemoveDollSprite, static_cast<unsigned>(index)), d);
  // Without a target the doll comes down on the user's own cell, and the method ends after the
  // flight.
  const QzPoint t = target != nullptr ? target->GetPoints() : u;
  const FloatPoint to{100.0f * t.x + user->pixelOffset_.x, 100.0f * t.y - 30.0f};
  // The landing time grows with the distance, 0.125 for each 100-pixel cell. A flight of 400
  // pixels that starts at 0.1 lands at 0.6, and the hit on the target is tied to that time.
  const float e = d + Distance(from, to) * 0.00125f;
  if (CEffect* doll = MakeThrownEffect(o.thrownEffect, 2.0f)) {
    sequence_->Emplace<CCmdPlayEffectPause>(doll, user->facing_, d, e);
    sequence_->Emplace<CCmdParabolicMove>(doll, from, to, 200.0f, d, e);
  }
  if (target == nullptr) return;
  if (CDungeonMap::IsAdjacent(u, t)) PushTurnToward(target, user, e);
  PushNotifyPlayerStruck(target, e);
  // The damage is known as soon as the step is queued, which lets the code below decide on the hit
  // look, the added effect and the average while still building the sequence.
  const int damage = sequence_->PushMethodDamage(user, target, this, e, several, true);
  count(damage);
  if (damage > 0) PushHitLook(*target, e, 0, kSplashFlash, 2.5f, kSplashSound);
  power_ = kSplashPower;
  for (CActor* x : splash) {
    PushNotifyPlayerStruck(x, 0.0f);
    // Splash hits follow 0.1 after the landing, so they read as a consequence of the main hit.
    const int hit = sequence_->PushMethodDamage(user, x, this, e + 0.1f, several, true);
    count(hit);
    if (hit > 0) PushHitLook(*x, e + 0.1f, 0, kSplashFlash, 2.5f, kSplashSound);
  }
  // Rolled after the splash's hits, as the unseen form rolls it.
  if (damage > 0) AddedEffect(*user, *target, outcome, e, true);
  if (several && hits >= 2) PutAverage(total, hits, e + 0.4f);
}

// --- ArtfulSacrificePlayer ---

int ArtfulSacrificePlayer::OutcomeOfDraw(uint32_t r) {
  // Takes a draw from 0 to 99 and splits it 55, 15, 5 and 25 per cent over outcomes 0 to 3. A draw
  // of 69 still gives 1, while 70 gives 2. The result is a table row, not a doll kind.
  if (r < 55) return 0;
  if (r < 70) return 1;
  if (r < 75) return 2;
  return 3;
}

// Never refuses; it is called for its side effect of turning the user toward a target that is
// already set.
bool ArtfulSacrificePlayer::CanExecute() {
  if (target_ != nullptr) TurnToward(user_, target_);
  return true;
}

bool ArtfulSacrificePlayer::IsVisible() const {
  return IsSeenCell(user_) || (target_ != nullptr && IsSeenCell(target_));
}

// Finds its own target along the facing line, then follows the same plan as the partner's throw:
// main hit, splash, added effect, average. No doll is taken from the user; the outcome comes from
// a percentage draw.
void ArtfulSacrificePlayer::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr || map_ == nullptr) return;
  // The orb's value lengthens the line, so a range of 10 and a value of 2 reach 12 cells. Any
  // value above zero also sets two of the trace's flags.
  const uint32_t orb = GetEquippedOrbValue(OrbType(eOrbType::CannonShot), user);
  const int reach = range_ + static_cast<int>(orb);
  std::vector<CActor*> onLine;
  const CCell* last = map_->TraceLine(onLine, user->GetPoints(), user->facing_, reach, orb > 0, true, orb > 0);
  CActor* target = nullptr;
  // Takes the first living actor other than the user in the order the trace lists them. If there
  // is none, target_ becomes null and replaces whatever target was set before.
  for (CActor* a : onLine) {
    if (a != nullptr && a != user && a->IsAlive()) {
      target = a;
      break;
    }
  }
  target_ = target;
  const bool shown = shown_ && sequence_ != nullptr;
  const std::string text = FormatConstText(kThrowLine, {user->GetLogName()});
  float f = 0.0f;
  if (shown) {
    sequence_->Emplace<CCmdLogMessage>(text, 0.0f);
    f = PushOpeningPose(*user, eVoiceGroup::Attack);
    if (f > 0.0f) sequence_->Emplace<CCmdPlaySE>(kThrowSound, f);
  } else {
    MessageLog::getInstance().AddMessage(text);
  }
  // Drawn even when the line hits nobody, and before the shown and unseen forms part, so both use
  // up the same random number.
  const int outcome = OutcomeOfDraw(GameRandom::Instance().nextUInt32() % 100);
  const DollOutcome& o = DollOutcomeOf(outcome);
  power_ = o.playerPower;
  damageFormula_ = o.playerFormula;
  criticalRate_ = o.critical;
  targets_.clear();
  std::vector<CActor*> splash;
  if (o.playerSplash && target != nullptr) splash = SplashAround(*user, *target);
  for (CActor* x : splash) targets_.push_back(x);
  const bool several = splash.size() > 1;
  int total = 0;
  int hits = 0;
  const auto count = [&](int damage) {
    if (damage > 0) {
      total += damage;
      ++hits;
    }
  };

  if (!shown) {
    if (target == nullptr) return;
    if (CDungeonMap::IsAdjacent(user->GetPoints(), target->GetPoints())) TurnToward(target, user);
    const int damage = ApplyMethodDamageNow(user, target, this, several, true);
    count(damage);
    if (damage > 0) ShakesAfter(o.critical != 0);
    power_ = kSplashPower;
    // The splash must not inherit the main hit's critical rate, so it is cleared along with the
    // change of power.
    criticalRate_ = 0;
    for (CActor* x : splash) count(ApplyMethodDamageNow(user, x, this, several, true));
    // After the splash, as the shown form plays it.
    if (damage > 0) AddedEffect(*user, *target, outcome, 0.0f, false);
    if (splash.size() >= 2 && hits >= 2) PutAverage(total, hits, 0.0f);
    return;
  }

  // The flight shows where the line is seen.
  float h = f;
  const CCell* start = map_->GetCellAt(user->GetPoints());
  const CCell* firstSeen = nullptr;
  const CCell* lastSeen = nullptr;
  const CCell* before = start;
  // Walks from the user's cell to the end of the line and notes which part is in view. The start
  // is taken one cell before the first visible one, so the doll flies into sight: if cells 3 to 5
  // of the line are visible, the flight runs from cell 2 to cell 5.
  for (const CCell* cell = start; cell != nullptr; cell = cell == last ? nullptr : cell->GetNeighbour(user->facing_)) {
    if (map_->IsVisible(cell->GetPoint(), nullptr)) {
      if (firstSeen == nullptr) firstSeen = cell == start ? start : before;
      lastSeen = cell;
    }
    before = cell;
    if (last == nullptr) break;
  }
  // When no cell of the line is seen there is no flight, and the hit lands at the opening time f.
  if (firstSeen != nullptr && lastSeen != nullptr) {
    const QzPoint a = firstSeen->GetPoint();
    const QzPoint z = lastSeen->GetPoint();
    const QzPoint step = StepOf(user->facing_);
    const FloatPoint from{100.0f * a.x + user->pixelOffset_.x + 50.0f * step.x, 100.0f * a.y + 50.0f * step.y};
    const FloatPoint to{100.0f * z.x + user->pixelOffset_.x, 100.0f * z.y};
    // A flight takes 0.0625 per 100-pixel cell, half the time of the partner's throw, and covers
    // only the visible part of the line.
    h = f + Distance(from, to) * 0.000625f;
    if (CEffect* doll = MakeThrownEffect(o.thrownEffect, 2.0f)) {
      sequence_->Emplace<CCmdPlayEffectPause>(doll, user->facing_, f, h);
      sequence_->Emplace<CCmdParabolicMove>(doll, from, to, 35.0f, f, h);
    }
  }
  if (target == nullptr) return;
  if (CDungeonMap::IsAdjacent(user->GetPoints(), target->GetPoints())) PushTurnToward(target, user, h);
  PushNotifyPlayerStruck(target, 0.0f);
  const int damage = sequence_->PushMethodDamage(user, target, this, h, several, true);
  count(damage);
  if (damage > 0) {
    // Drawn outside the visibility test, so a critical hit on a target out of sight still makes
    // the draw that the unseen form makes.
    const int shakes = ShakesAfter(o.critical != 0);
    if (IsSeenCell(target)) PushHitLook(*target, h, shakes, kSplashFlash, 2.5f, kSplashSound);
  }
  power_ = kSplashPower;
  criticalRate_ = 0;
  for (CActor* x : splash) {
    PushNotifyPlayerStruck(x, 0.0f);
    const int hit = sequence_->PushMethodDamage(user, x, this, h + 0.1f, several, true);
    count(hit);
    if (hit > 0) PushHitLook(*x, h + 0.1f, 0, kSplashFlash, 2.5f, kSplashSound);
  }
  // Rolled after the splash's hits, as the unseen form rolls it.
  if (damage > 0) AddedEffect(*user, *target, outcome, h, true);
  if (splash.size() >= 2 && hits >= 2) PutAverage(total, hits, h + 0.1f);
}

// --- LittleLegion ---

std::vector<int> LittleLegion::Directions(int facing) {
  // Keeps the five directions within two steps of the facing and leaves the order of the list as
  // it is. Facing 0 gives 7, 1, 0, 2, 6; facing 3 gives 1, 2, 3, 5, 4. Adding 8 before the modulo
  // keeps the difference from going negative.
  static constexpr int kOrder[] = {7, 1, 0, 2, 6, 3, 5, 4};
  std::vector<int> out;
  for (int d : kOrder) {
    const int apart = (d - facing + 8) % 8;
    if (apart <= 2 || apart >= 6) out.push_back(d);
  }
  return out;
}

bool LittleLegion::CanExecute() {
  if (target_ != nullptr) TurnToward(user_, target_);
  return true;
}

// The step is worth showing if the user or any cell a doll would cross is in view. Each direction
// is walked cell by cell, as far as the reach allows.
bool LittleLegion::IsVisible() const {
  if (IsSeenCell(user_)) return true;
  const CActor* user = AsActor(user_);
  if (user == nullptr || map_ == nullptr) return false;
  const uint32_t orb = GetEquippedOrbValue(OrbType(eOrbType::CannonShot), user);
  const bool throughWalls = user->FindEquipOrb(OrbType(eOrbType::CannonShot));
  const int reach = Reach(orb);
  for (int d : Directions(user->facing_)) {
    const CCell* cell = map_->GetCellAt(user->GetPoints());
    for (int i = 0; cell != nullptr && i < reach; ++i) {
      const CCell* next = cell->GetNeighbour(d);
      if (next == nullptr || (!throughWalls && !map_->CanReachNeighbour(cell, next))) break;
      // Visibility is tested before the checks that end the walk, so the cell of the actor or
      // obstacle that stops the doll still counts.
      if (map_->IsVisible(next->GetPoint(), nullptr)) return true;
      const CActor* there = AsActor(next->GetObj(eGameObjType::Actor));
      if (there != nullptr && there->IsAlive()) break;
      if (!LinePasses(*map_, cell, next, false) && !throughWalls) break;
      cell = next;
    }
  }
  return false;
}

// Works in two passes: first every line gets its kind, end, target and splash, then the hits are
// dealt line by line. Since the lists are complete before the first hit, damage from one line
// can't change whom another line aims at.
void LittleLegion::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr || map_ == nullptr) return;
  const uint32_t orb = static_cast<uint8_t>(GetEquippedOrbValue(OrbType(eOrbType::CannonShot), user));
  const int reach = Reach(orb);
  const bool pass = orb > 0;
  // The plan for one thrown doll. A null target means that the doll flies to the end cell and back
  // without hitting; the splash list is filled only when there is a target.
  struct Line {
    int direction;
    int kind;
    const CCell* end;
    CActor* target;
    std::vector<CActor*> splash;
  };
  std::vector<Line> lines;
  int everyone = 0;
  for (int d : Directions(user->facing_)) {
    // The low two bits give 0 to 3 with equal chance. Despite its name, the value is used directly
    // as a table row, without the plus one that a real doll kind needs.
    Line line{d, static_cast<int>(GameRandom::Instance().nextUInt32() & 3), nullptr, nullptr, {}};
    std::vector<CActor*> found;
    line.end = map_->TraceLine(found, user->GetPoints(), d, reach, pass, true, pass);
    for (CActor* a : found) {
      if (a != nullptr && a != user && a->IsAlive()) {
        line.target = a;
        break;
      }
    }
    if (line.target != nullptr && DollOutcomeOf(line.kind).playerSplash) line.splash = SplashAround(*user, *line.target);
    // Counts hits to come rather than distinct actors: someone next to two targets is in both
    // splash lists and is counted, and struck, twice. Two targets with one splash actor each give
    // 4.
    everyone += (line.target != nullptr ? 1 : 0) + static_cast<int>(line.splash.size());
    lines.push_back(std::move(line));
  }
  const bool several = everyone > 1;
  const bool shown = shown_ && sequence_ != nullptr;
  const std::string text = FormatConstText(kLegionLine, {user->GetLogName()});
  int total = 0;
  int hits = 0;
  const auto count = [&](int damage) {
    if (damage > 0) {
      total += damage;
      ++hits;
    }
  };
  // Has to run before every line's main hit, because the previous line's splash leaves the splash
  // power and a zero critical rate behind.
  const auto aim = [&](int kind) {
    const DollOutcome& o = DollOutcomeOf(kind);
    power_ = o.playerPower;
    damageFormula_ = o.playerFormula;
    criticalRate_ = o.critical;
  };

  if (!shown) {
    MessageLog::getInstance().AddMessage(text);
    // The hits' added effects come after every hit, as the shown form plays them.
    std::vector<std::pair<CActor*, int>> added;
    for (Line& line : lines) {
      if (line.target == nullptr) continue;
      if (CDungeonMap::IsAdjacent(user->GetPoints(), line.target->GetPoints())) TurnToward(line.target, user);
      aim(line.kind);
      const int damage = ApplyMethodDamageNow(user, line.target, this, several, true);
      count(damage);
      // A main hit without damage drops the whole rest of its line, both splash and added effect.
      // ArtfulSacrificePlayer differs: there the splash is dealt even if the main target took
      // nothing.
      if (damage <= 0) continue;
      added.emplace_back(line.target, line.kind);
      ShakesAfter(DollOutcomeOf(line.kind).critical != 0);
      power_ = kSplashPower;
      criticalRate_ = 0;
      for (CActor* x : line.splash) count(ApplyMethodDamageNow(user, x, this, several, true));
    }
    for (const auto& [target, kind] : added) AddedEffect(*user, *target, kind, 0.0f, false);
    if (several && hits > 0) PutAverage(total, hits, 0.0f);
    return;
  }

  const float h0 = PushOpeningPose(*user, eVoiceGroup::Barrage);
  sequence_->Emplace<CCmdLogMessage>(text, h0);
  for (float at : {h0, h0 + 0.167f, h0 + 0.367f}) sequence_->Emplace<CCmdPlaySE>(kLegionSound, at);
  float h = h0;
  const QzPoint u = user->GetPoints();
  // The added effects land after every line's hits, in line order, as the
  // unseen form gives them: a freeze is not broken by a later line's splash.
  std::vector<std::pair<CActor*, int>> added;
  // The time of the latest hit so far, splash included. The added effects are queued at this time,
  // so it must be kept up to date wherever a hit is queued.
  float lastHit = h0;
  for (Line& line : lines) {
    float a = h0;
    if (line.end != nullptr) {
      const QzPoint step = StepOf(line.direction);
      const QzPoint e = line.end->GetPoint();
      const FloatPoint from{100.0f * u.x + user->pixelOffset_.x + 50.0f * step.x, 100.0f * u.y + 50.0f * step.y + 15.0f};
      const FloatPoint to{100.0f * e.x + user->pixelOffset_.x, 100.0f * e.y + 15.0f};
      const float length = Distance(from, to);
      // Outward and return flights take the same time, so the doll strikes at a and is back at r.
      // A length of 350 pixels takes about 0.22 each way.
      const float tau = length * 0.000625f;
      a = h0 + tau;
      const float r = a + tau;
      const int flying = DollOutcomeOf(line.kind).flyingEffect;
      if (CEffect* doll = MakeThrownEffect(flying, 1.0f)) {
        sequence_->Emplace<CCmdPlayEffect>(doll, false, h0, a);
        sequence_->Emplace<CCmdMoveLocation>(doll, from, to, h0, a, static_cast<int>(eCmdEasing::QuadOut));
      }
      // After a hit the doll returns with the row's thrown effect, turned to the opposite
      // direction; after a miss the flying effect is simply used again.
      const int back = line.target != nullptr ? DollOutcomeOf(line.kind).thrownEffect : flying;
      if (CEffect* doll = MakeThrownEffect(back, 1.0f)) {
        if (line.target != nullptr) {
          sequence_->Emplace<CCmdPlayEffectPause>(doll, CDungeonMap::GetOppositeDirection(line.direction), a, r);
        } else {
          sequence_->Emplace<CCmdPlayEffect>(doll, false, a, r);
        }
        sequence_->Emplace<CCmdMoveLocation>(doll, to, from, a, r, static_cast<int>(eCmdEasing::QuadIn));
      }
      if (CEffect* string = MakeThrownEffect(kStringEffect, 1.0f)) {
        string->blendMode_ = kAdditive;
        string->alpha_ = 51;
        // Directions are 45 degrees apart, so direction 2 turns the string by a quarter circle.
        string->rotation_ = static_cast<float>(line.direction) * 3.14159265f / 4.0f;
        string->centre_ = {0.5f, 1.0f};
        string->pixelPos_ = {100.0f * u.x + 50.0f, 100.0f * u.y + 15.0f};
        // The string is stretched to the flight length less 30 pixels, in units of 128. Four
        // straight cells make a flight of 350 pixels and a scale of 2.5. The string grows and
        // shrinks with the same times and easing as the doll, which keeps the two together.
        const FloatPoint out{1.0f, (length - 30.0f) / 128.0f};
        sequence_->Emplace<CCmdPlayEffect>(string, false, h0, r);
        sequence_->Emplace<CCmdScaling>(string, FloatPoint{1.0f, 0.0f}, out, h0, a, static_cast<int>(eCmdEasing::QuadOut));
        sequence_->Emplace<CCmdScaling>(string, out, FloatPoint{1.0f, 0.0f}, a, r, static_cast<int>(eCmdEasing::QuadIn));
      }
      // Keeps the longest outward flight, which is when the average damage line appears.
      h = std::max(h, a);
    }
    if (line.target == nullptr) continue;
    CActor& target = *line.target;
    if (CDungeonMap::IsAdjacent(u, target.GetPoints())) PushTurnToward(&target, user, a);
    PushNotifyPlayerStruck(&target, a);
    aim(line.kind);
    const int damage = sequence_->PushMethodDamage(user, &target, this, a, several, true);
    count(damage);
    if (damage <= 0) continue;
    added.emplace_back(&target, line.kind);
    lastHit = std::max(lastHit, a);
    const int shakes = ShakesAfter(DollOutcomeOf(line.kind).critical != 0);
    if (IsSeenCell(&target)) {
      if (shakes > 0) {
        // With shakes above zero PushHitLook chooses the critical flash, scale and sound itself,
        // so the last three arguments have no influence here.
        PushHitLook(target, a, shakes, kCriticalFlash, 2.5f, kCriticalSound);
      } else {
        PushHurtReaction(&target, a);
        sequence_->Emplace<CCmdIdleAnim>(&target, a + 0.3f, true);
        HitFlashLook look{.effectId = kLegionFlash, .offset = {50.0f, 15.0f}, .scale = 1.5f, .speed = 1.0f};
        // Flash and sound start 0.03 before the hurt reaction.
        PushHitFlash(&target, look, a - 0.03f);
        sequence_->Emplace<CCmdPlaySE>(kLegionHitSound, a - 0.03f);
      }
    }
    power_ = kSplashPower;
    criticalRate_ = 0;
    for (CActor* x : line.splash) {
      const int hit = sequence_->PushMethodDamage(user, x, this, a + 0.1f, several, true);
      count(hit);
      // Moves the added effects behind the splash as well: a main hit at 0.35 puts its splash, and
      // so at least the time of the effects, at 0.45.
      lastHit = std::max(lastHit, a + 0.1f);
      if (hit > 0 && IsSeenCell(x)) PushHitLook(*x, a + 0.1f, 0, kStrikeFlash, 1.5f, kStrikeSound);
    }
  }
  for (const auto& [target, kind] : added) AddedEffect(*user, *target, kind, lastHit, true);
  if (several && hits > 0) PutAverage(total, hits, h);
}

// --- DollStrike ---

bool DollStrike::CanUse(IGameObj* obj) const {
  // Only a Friend with at least one doll left may use this, which also means that an actor without
  // the Dremola behaviour is refused.
  CActor* user = AsActor(obj);
  if (user == nullptr || user->category_ != eActorCategory::Friend) return false;
  const Dremola* self = DremolaBehaviour(user);
  return self != nullptr && !self->GetDollSprites().empty();
}

bool DollStrike::IsVisible() const { return IsSeenCell(user_) || (target_ != nullptr && IsSeenCell(target_)); }

// Uses a random doll without spending it: nothing here removes a sprite, unlike ArtfulSacrifice.
// Kind 0 supports the user instead of striking, while the other kinds damage the target. The
// choice is complete before the shown and unseen forms part, so both use the same random numbers
// for it.
void DollStrike::Execute() {
  CActor* user = AsActor(user_);
  Dremola* self = DremolaBehaviour(user);
  if (self == nullptr) return;
  if (target_ != nullptr) TurnToward(user, target_);
  user->PlayStandAnim(user->facing_);
  // The modulo below needs at least one doll, so this check must stay ahead of the draw.
  if (self->GetDollSprites().empty()) return;
  const unsigned index = GameRandom::Instance().nextUInt32() % static_cast<unsigned>(self->GetDollSprites().size());
  const int kind = self->GetDollSpriteKind(index);
  enum class Support { None, Cure, Power, Heal, Strengthen };
  // None means a damaging strike. It changes only for a kind 0 doll, and cured holds a valid type
  // only together with Cure.
  Support support = Support::None;
  int cured = -1;
  if (kind == 1) damageFormula_ = static_cast<int8_t>(eDamageFormula::Normal);
  if (kind == 2) damageFormula_ = static_cast<int8_t>(eDamageFormula::Skill);
  if (kind == 0) {
    std::vector<int> bad;
    for (int type = 0; type < ConditionTypeCount; ++type) {
      // Only conditions that are bad, active and not innate can be cured, so an innate one never
      // enters the draw.
      const ConditionSlot* slot = user->conditions_.GetSlot(type);
      if (Condition::IsBadType(type) && user->conditions_.IsActive(type) && slot != nullptr &&
          (slot->flags & ConditionSlotFlag::Innate) == 0) {
        bad.push_back(type);
      }
    }
    if (!bad.empty()) {
      support = Support::Cure;
      cured = bad[GameRandom::Instance().nextUInt32() % bad.size()];
    } else if (user->effPower_ < user->effMaxPower_ && GameRandom::Instance().nextUInt32() % 100 < 20) {
      support = Support::Power;
    } else {
      support = user->hp_ < user->maxHp_ ? Support::Heal : Support::Strengthen;
    }
  }
  const int32_t healAmount = std::max(1, user->maxHp_ * 5 / 100);
  const auto strengthen = [&](bool shown) {
    for (eConditionType type : {eConditionType::Strong, eConditionType::Quick}) {
      if (shown) {
        sequence_->PushApplyCondition(user, user, eAttackType::Skill, 0, static_cast<int>(type), kStrengthenTurns, 0.0f,
                                      false, false, false, false);
      } else {
        ApplyConditionNow(user, user, eAttackType::Skill, 0, static_cast<int>(type), kStrengthenTurns, false, false,
                          false, false);
      }
    }
  };
  const auto cureLine = [&] {
    const char* caption = Condition::GetCaptionText(cured);
    return FormatConstText(kCureLine, {user->GetLogName(), caption != nullptr ? std::string(caption) : std::string()});
  };

  if (!shown_ || sequence_ == nullptr) {
    // A target is required even for the supporting kind, which acts on the user alone.
    if (target_ == nullptr) return;
    if (CDungeonMap::IsAdjacent(user->GetPoints(), target_->GetPoints())) TurnToward(target_, user);
    switch (support) {
      case Support::None: ApplyMethodDamageNow(user, target_, this, false, true); break;
      case Support::Cure:
        user->conditions_.Remove(cured);
        MessageLog::getInstance().AddMessage(cureLine());
        break;
      case Support::Power:
        user->SetPower(std::min<int>(user->maxPower_, user->power_ + 1));
        user->RecalcPower();
        MessageLog::getInstance().AddMessage(FormatConstText(kPowerUpLine, {user->GetLogName(), 1}));
        break;
      case Support::Heal: ApplyFixedHealNow(user, user, eAttackType::Skill, 0, user->maxHp_ * 5 / 100, false); break;
      case Support::Strengthen: strengthen(false); break;
    }
    return;
  }

  sequence_->Emplace<CCmdSystemVoice>(user, eVoiceGroup::Barrage, 0.0f, false, false);
  if (target_ == nullptr) return;
  if (CDungeonMap::IsAdjacent(user->GetPoints(), target_->GetPoints())) PushTurnToward(target_, user, 0.0f);
  PushNotifyPlayerStruck(target_, 0.0f);
  // Queued ahead of the switch, so the doll flies out for support as well as for strikes. The call
  // carries the index and the target's cell as they are now.
  PushCall(MakeDelegator(self, &Dremola::LaunchDollSprite, index, target_->GetPoints()), 0.0f);
  const auto flash = [&](int effect, float scale, FloatPoint offset, int32_t blend) {
    HitFlashLook look{.effectId = effect, .offset = offset, .scale = scale, .speed = 1.0f, .blend = blend};
    PushHitFlash(user, look, 0.0f);
  };
  float q = 0.0f;
  // Each kind of support queues its flash, sound and effect at time 0 and returns, so only None
  // goes on to the damage below.
  switch (support) {
    case Support::Cure:
      flash(kCureEffect, 2.0f, {50.0f, 30.0f}, CEffect::DefaultBlendMode);
      sequence_->Emplace<CCmdPlaySE>(kCureSound, 0.0f);
      // Bound to the user's own condition set, so that set has to outlive the sequence step.
      PushCall(MakeDelegator(&user->conditions_, &ConditionSet::Remove, cured), 0.0f);
      sequence_->Emplace<CCmdLogMessage>(cureLine(), 0.0f);
      return;
    case Support::Power:
      flash(kPowerEffect, 2.0f, {50.0f, 25.0f}, CEffect::DefaultBlendMode);
      sequence_->Emplace<CCmdPlaySE>(kSupportSound, 0.0f);
      PushCall(MakeDelegator(user, &CActor::SetPower, user->power_ + 1), 0.0f);
      PushCall(MakeDelegator(user, &CActor::RecalcPower), 0.0f);
      sequence_->Emplace<CCmdLogMessage>(FormatConstText(kPowerUpLine, {user->GetLogName(), 1}), 0.0f);
      return;
    case Support::Heal:
      flash(kHealEffect, 2.0f, {50.0f, -10.0f}, CEffect::DefaultBlendMode);
      sequence_->Emplace<CCmdPlaySE>(kSupportSound, 0.0f);
      sequence_->PushFixedHeal(user, user, eAttackType::Skill, 0, healAmount, 0.0f, false);
      return;
    case Support::Strengthen:
      flash(kStrengthenEffect, 1.5f, {50.0f, 10.0f}, kAdditive);
      sequence_->Emplace<CCmdPlaySE>(kStrengthenSound, 0.0f);
      strengthen(true);
      return;
    case Support::None: break;
  }
  // Kind 1 fires no shot and hits at a fixed 0.13. The other striking kind sends a shot, and its
  // hit waits for the shot to arrive.
  if (kind == 1) {
    q = 0.13f;
  } else {
    // Turn of the shot in degrees for each facing: 90 for facing 0, then 45 more per step,
    // wrapping to 0 at facing 6. The value is converted to radians where it is used.
    static constexpr float kShotTurn[] = {90.0f, 135.0f, 180.0f, 225.0f, 270.0f, 315.0f, 0.0f, 45.0f};
    // The doll may have no effect object, in which case the shot starts from the user's position.
    const CEffect* sprite = self->GetDollSpriteEffect(index);
    const FloatPoint from{sprite != nullptr ? sprite->pixelPos_.x : user->pixelPos_.x,
                          (sprite != nullptr ? sprite->pixelPos_.y : user->pixelPos_.y) + 16.0f};
    FloatPoint to;
    user->CellToPixel(to, target_->GetPoints());
    to.y += 16.0f - user->pixelOffset_.y;
    // The shot leaves at 0.1 and travels 1200 pixels per unit of time, so a distance of 240 pixels
    // puts the hit at 0.3.
    q = 0.1f + Distance(from, to) * 0.00083333335f;
    if (CEffect* shot = MakeThrownEffect(kShotEffect, 1.0f)) {
      shot->rotation_ = kShotTurn[user->facing_ & 7] * 3.14159265f / 180.0f;
      sequence_->Emplace<CCmdPlayEffect>(shot, false, 0.1f, q);
      sequence_->Emplace<CCmdMoveLocation>(shot, from, to, 0.1f, q, static_cast<int>(eCmdEasing::Linear));
    }
  }
  const int damage = sequence_->PushMethodDamage(user, target_, this, q, false, true);
  if (damage > 0) {
    // The damage step takes any target object, but the hit look needs an actor, so a target that
    // isn't one is damaged without a reaction or flash.
    if (CActor* target = AsActor(target_)) PushHitLook(*target, q, 0, kStrikeFlash, 1.5f, kStrikeSound);
  }
}
