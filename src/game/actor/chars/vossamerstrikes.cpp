// Vossamer's cloud punches and their flying fists.
#include "game/actor/chars/vossamerstrikes.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/actor/actor.h"
#include "game/actor/chars/vossamer.h"
#include "game/attack/skillattack.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdscreen.h"
#include "game/command/commandcontroller.h"
#include "game/command/deferredcall.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/dungeontypes.h"
#include "game/dungeon/effecttypes.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/actor/skillids.h"
#include "game/sound/setypes.h"
#include "game/state/textformat.h"

namespace {

// Turns the strike base's plan into cloud punches and queues the flying fists that go with them.
// Prepare settles power and sounds and, for the flurry, the number of hits. CanExecute strips the
// target's Armor, then lets the base fill swings_ and targetRecords_, and PushFrontCellEffects
// reads those records to aim and time the fists. The flurry also delays its planned hits by the
// fists' flight, so effects are queued from records already retimed. Its fist order comes from
// random draws, so the shown and the unseen form must draw alike.
constexpr const char* kKrakenMessageKey = "const_g_pszKrakenStrikeMessage_0";
constexpr int kCloudFistArmor = static_cast<int>(eConditionType::Armor);
// The fist rises 80 pixels over the ground and starts and ends 20 pixels
// inside the line's two ends.
constexpr float kCloudFistLift = 80.0f;
constexpr float kCloudFistInset = 20.0f;
constexpr uint8_t kCloudFistAlpha = 180;
constexpr int32_t kCloudFistLayer = 2;
constexpr float kCloudFistLinger = 0.15f;
// The fist hangs still this long after it appears, so of a flurry fist's 0.3 seconds before its
// hit the last 0.2 are movement.
constexpr float kCloudFistTakeOff = 0.1f;
constexpr int kCloudFistEasing = 2;  // quadratic in
constexpr float kCloudFistFlight = 0.3f;
constexpr float kCloudPunchPower = 1.5f;
constexpr float kKrakenPowerBase = 0.15f;
constexpr int8_t kCloudPunchCritical = 25;

// Takes the cloud off the target the cloud-carrying user strikes.
void TakeCloudOffTarget(IGameObj* user, IGameObj* target) {
  const CActor* u = AsActor(user);
  CActor* t = AsActor(target);
  // The user's own Armor is what strips the target's: a player or boss striking without Armor
  // leaves the target's in place.
  if (u != nullptr && t != nullptr && CarriesCloud(*u)) t->conditions_.Remove(kCloudFistArmor);
}

// The boss Vossamer's big cloud strikes too.
Vossamer* VossamerBossCloudOf(IGameObj* user) {
  CActor* u = AsActor(user);
  if (u == nullptr || u->category_ != eActorCategory::Boss || u->actorType_ != Vossamer::kActorType) return nullptr;
  // Gives null when the behaviour is of another class, so callers test the result before they use
  // it.
  return dynamic_cast<Vossamer*>(u->GetBehaviour());
}

// The point one cell from `from`. The mask keeps the index inside the eight step entries, so
// direction 9 is read as 1.
FloatPoint CloudFistStepAhead(FloatPoint from, int direction) {
  const int d = direction & 7;
  return {from.x + static_cast<float>(CellPixels * DirectionStepX[d]),
          from.y + static_cast<float>(CellPixels * DirectionStepY[d])};
}

}  // namespace

bool CarriesCloud(const CActor& actor) { return actor.HasCondition(eConditionType::Armor); }

// Without an object manager or a free effect it returns quietly and the strike goes on without
// this fist. In a one-cell punch east (direction 2, 100 pixels) from (0, 0), the fist flies from
// (20, -80) to (80, -80). On a diagonal the inset of 20 applies to each axis.
void PushCloudFist(CCommandController& sequence, FloatPoint from, FloatPoint to, int direction, float start,
                   float end) {
  CGameObjManager* objects = CGameObjManager::FindInstance();
  CEffect* fist = objects != nullptr ? objects->CreateEffect(EffectTypeOf(eEffectType::Vossamer_danmaku)) : nullptr;
  if (fist == nullptr) return;
  const int d = direction & 7;
  const float dx = static_cast<float>(DirectionStepX[d]);
  const float dy = static_cast<float>(DirectionStepY[d]);
  // Directions 1 to 3 use the same frames as 7 to 5 with a negative horizontal scale, so the east
  // side is the west side mirrored.
  const CloudFistLook& look = kCloudFistLooks[static_cast<size_t>(d)];
  fist->alpha_ = kCloudFistAlpha;
  fist->scaling_ = {look.scaleX, kCloudFistScaleY};
  const FloatPoint at{from.x + kCloudFistInset * dx, from.y - kCloudFistLift + kCloudFistInset * dy};
  fist->pixelPos_ = at;
  fist->drawLayer_ = kCloudFistLayer;
  // Holds one frame rather than playing the effect's animation, and outlasts the movement below by
  // the linger time, so the fist is still seen where it lands.
  sequence.Emplace<CCmdPlayEffectPause>(fist, look.frame, start, end + kCloudFistLinger);
  const FloatPoint arrive{to.x - kCloudFistInset * dx, to.y - kCloudFistLift - kCloudFistInset * dy};
  sequence.Emplace<CCmdMoveLocation>(fist, at, arrive, start + kCloudFistTakeOff, end, kCloudFistEasing);
}

// --- TrobblePunch ---

void TrobblePunch::Prepare(IGameObj* user, IGameObj* target, CCommandController* sequence) {
  // The base goes first, so that the power, critical rate and sounds set below are the ones that
  // stand.
  CStrikeAttack::Prepare(user, target, sequence);
  const CActor* u = AsActor(user);
  // These values stay for a partner or enemy without the cloud, whose punch is then a plain
  // strike.
  power_ = 1.0f;
  criticalRate_ = 0;
  if (u != nullptr && u->category_ == eActorCategory::Player) {
    power_ = kCloudPunchPower;
    // The player has the full bonus with or without Armor and whatever her rank; the others below
    // need rank 2 for the critical rate.
    criticalRate_ = kCloudPunchCritical;
  } else if (u != nullptr && (CarriesCloud(*u) || u->category_ == eActorCategory::Boss)) {
    power_ = kCloudPunchPower;
    criticalRate_ = u->rank_ >= 2 ? kCloudPunchCritical : 0;
  }
  swingSe_ = SETypeOf(eSEType::SE0191);
  hitEffects_[0].seId = SETypeOf(eSEType::SE0102);
}

bool TrobblePunch::CanExecute() {
  if (target_ != nullptr) TakeCloudOffTarget(user_, target_);
  return CStrikeAttack::CanExecute();
}

// A boss's punch counts as visible whatever the base answers; for other users the base decides.
bool TrobblePunch::IsVisible() const {
  const CActor* u = AsActor(user_);
  return (u != nullptr && u->category_ == eActorCategory::Boss) || CStrikeAttack::IsVisible();
}

void TrobblePunch::PushFrontCellEffects(float time) {
  const CActor* user = AsActor(user_);
  // The same users whose punch Prepare strengthens get fists; for the rest the base's effects are
  // all that is queued.
  const bool fists = user != nullptr && (user->category_ == eActorCategory::Player ||
                                         user->category_ == eActorCategory::Boss || CarriesCloud(*user));
  if (fists && sequence_ != nullptr) {
    const FloatPoint from = user->pixelPos_;
    bool anyTarget = false;
    for (const SwingRecord& swing : swings_) {
      (void)swing;
      // One fist for each swing and target, so two swings at one target queue two. Both bounds are
      // checked, so the count can't run past the records.
      for (int i = 0; i < targetCount_ && i < static_cast<int>(targetRecords_.size()); ++i) {
        const IGameObj* target = targetRecords_[static_cast<size_t>(i)].target;
        // Aimed from cell to cell, while the fist itself flies one cell from where the user is
        // drawn, not to the target's drawn position.
        const int d = CDungeonMap::GetDirection(user->GetPoints(), target->GetPoints());
        PushCloudFist(*sequence_, from, CloudFistStepAhead(from, d), d, 0.0f, time);
        anyTarget = true;
      }
    }
    // A punch at an empty cell still shows one fist, along the user's facing.
    if (!anyTarget) PushCloudFist(*sequence_, from, CloudFistStepAhead(from, user->facing_), user->facing_, 0.0f, time);
    if (Vossamer* cloud = VossamerBossCloudOf(user_)) {
      // Deferred, so the cloud changes its pose when the sequence plays and not while it is being
      // built.
      PushCall(MakeDelegator(cloud, &Vossamer::PlayCloudAttack, kCloudPoseSeconds), 0.0f);
    }
  }
  CStrikeAttack::PushFrontCellEffects(time);
}

// --- KrakenStrike ---

int16_t KrakenStrike::GetSkillId() const { return SkillIdOf(eSkillId::KrakenStrike); }

void KrakenStrike::Prepare(IGameObj* user, IGameObj* target, CCommandController* sequence) {
  CStrikeAttack::Prepare(user, target, sequence);
  swingSe_ = SETypeOf(eSEType::SE0191);
  hitEffects_[0].look.effectId = EffectTypeOf(eEffectType::hit_strike);
  hitEffects_[0].look.colour = -1;
  hitEffects_[0].seId = SETypeOf(eSEType::SE0102);
  const CActor* u = AsActor(user);
  if (u == nullptr) return;
  const int rank = u->rank_;
  int hits = 2 * rank;
  if (u->IsPlayerSide()) {
    // The player counts as rank 4 in the multiplier, but her real rank still scales the first
    // factor. At rank 2 a partner gets 2 x 2 x 4 = 16 hits, the player 2 x 2 x 8 = 32 and an enemy
    // or boss 4. The floor of 2 keeps a rank 1 partner at 4 hits.
    const int r = u->category_ == eActorCategory::Player ? 4 : rank;
    hits = 2 * rank * std::max(2 * r, 2);
    criticalRate_ = r >= 2 ? kCloudPunchCritical : 0;
  }
  // The power is shared out among the hits, plus a fixed part for each, so the sum still grows
  // with their number: 4 hits have 1.5 / 4 + 0.15 = 0.525 each, 2.1 together.
  hitsPerSwing_ = hits;
  // Rank 0 resolves no hit, so the power is never used.
  if (hits > 0) power_ = kCloudPunchPower / static_cast<float>(hits) + kKrakenPowerBase;
}

bool KrakenStrike::CanUse(IGameObj* user) const {
  const CActor* u = AsActor(user);
  if (u == nullptr) return false;
  // The player and a boss need no Armor for this; a partner or another enemy must be carrying it
  // when asked.
  return u->category_ == eActorCategory::Player || u->category_ == eActorCategory::Boss || CarriesCloud(*u);
}

int KrakenStrike::SelectTargets(IGameObj* /*user*/, IGameObj* target) {
  targets_.clear();
  if (target != nullptr) targets_.push_back(target);
  return static_cast<int>(targets_.size());
}

bool KrakenStrike::CanExecute() {
  if (target_ != nullptr) TakeCloudOffTarget(user_, target_);
  if (!CStrikeAttack::CanExecute()) return false;
  const size_t swings = swings_.size();
  // The base's end times are dropped and rebuilt below as the latest delayed result of each swing.
  for (size_t s = 0; s < swings; ++s) swings_[s].endTime = 0.0f;
  for (StrikeTargetRecord& record : targetRecords_) {
    // Cell to cell: the same as the pixel points' distance, whatever either is drawn at now.
    const float dx = static_cast<float>(CellPixels * (record.target->GetPoints().x - user_->GetPoints().x));
    const float dy = static_cast<float>(CellPixels * (record.target->GetPoints().y - user_->GetPoints().y));
    // A target three cells straight away is 300 pixels off, which delays its results by 0.1875
    // seconds.
    const float travel = std::sqrt(dx * dx + dy * dy) * kFlightPerPixel;
    // Stays at -1 when every result misses, so a negative time means that nothing landed.
    record.firstHitTime = -1.0f;
    // Results lie swing after swing: with 2 swings and 8 results, result 5 belongs to swing 1.
    // Zero here, for no swings or too few results, skips the swing update and its division.
    const size_t perSwing = swings == 0 ? 0 : record.results.size() / swings;
    for (size_t i = 0; i < record.results.size(); ++i) {
      DamageResult& result = record.results[i];
      // Misses are delayed too, because their fists fly as well and the swing must not end before
      // them.
      result.delay += travel;
      if (result.hit != 0 && (record.firstHitTime < 0.0f || result.delay < record.firstHitTime)) {
        record.firstHitTime = result.delay;
      }
      if (perSwing > 0) {
        // The clamp puts results left over by an uneven division into the last swing.
        SwingRecord& swing = swings_[std::min(i / perSwing, swings - 1)];
        swing.endTime = std::max(swing.endTime, result.delay);
      }
    }
  }
  return true;
}

bool KrakenStrike::IsVisible() const {
  const CActor* u = AsActor(user_);
  return (u != nullptr && u->category_ == eActorCategory::Boss) || CStrikeAttack::IsVisible();
}

void KrakenStrike::ExecuteAnimated() {
  CActor* user = AsActor(user_);
  if (user == nullptr || sequence_ == nullptr) return;
  CCommandController& seq = *sequence_;
  // This draw comes before the fists' shuffles; ExecuteImmediate keeps the same order.
  if (ShouldPlayCutIn(kCutIn)) seq.Emplace<CCmdPlayCutIn>(kCutIn, 0.0f, true);
  seq.Emplace<CCmdLogMessage>(FormatConstText(kKrakenMessageKey, {user->GetLogName()}), 0.0f, 0);
  PlaySkillSeAndEffect(user, seq, EffectTypeOf(eEffectType::hatsudoR), 0.0f);
  CStrikeAttack::ExecuteAnimated();
}

void KrakenStrike::ExecuteImmediate() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  // The cut-in's and the fists' draws are made unseen too, so that both forms draw alike.
  (void)ShouldPlayCutIn(kCutIn);
  AddLogMessage(FormatConstText(kKrakenMessageKey, {user->GetLogName()}), 0);
  DrawFistOrders();
  CStrikeAttack::ExecuteImmediate();
}

std::vector<int32_t> KrakenStrike::FistOffsets(int hits) {
  std::vector<int32_t> offsets;
  if (hits <= 0) return offsets;
  // Returns before the division by hits - 1, which would be by zero, and makes no draw.
  if (hits == 1) return {kFistSpread / 2};
  offsets.reserve(static_cast<size_t>(hits));
  // Spreads the offsets evenly from 0 to 160 in whole pixels: 5 hits give 0, 40, 80, 120, 160 and
  // 4 hits give 0, 53, 106, 160.
  for (int i = 0; i < hits; ++i) offsets.push_back(i * kFistSpread / (hits - 1));
  ShuffleValues(offsets.data(), hits);
  return offsets;
}

void KrakenStrike::DrawFistOrders() {
  // One shuffle per record, of the same size and in the same order as in PushFrontCellEffects; a
  // change to either loop must be made in both.
  for (const StrikeTargetRecord& record : targetRecords_) (void)FistOffsets(static_cast<int>(record.results.size()));
}

void KrakenStrike::PushFrontCellEffects(float time) {
  float last = time;
  if (sequence_ != nullptr && user_ != nullptr) {
    const FloatPoint from = user_->pixelPos_;
    for (const StrikeTargetRecord& record : targetRecords_) {
      const std::vector<int32_t> offsets = FistOffsets(static_cast<int>(record.results.size()));
      const int d = CDungeonMap::GetDirection(user_->GetPoints(), record.target->GetPoints());
      const float dx = static_cast<float>(DirectionStepX[d & 7]);
      const float dy = static_cast<float>(DirectionStepY[d & 7]);
      const FloatPoint to = record.target->pixelPos_;
      for (size_t i = 0; i < record.results.size(); ++i) {
        // Centres the fan on the line of attack, from -80 to 80. Both ends of the path shift by
        // the same amount at right angles to the direction, so the fists fly side by side:
        // eastward, 40 moves a fist 40 pixels up.
        const float across = static_cast<float>(offsets[i] - kFistSpread / 2);
        const float hitTime = record.results[i].delay;
        PushCloudFist(*sequence_, {from.x + dy * across, from.y - dx * across}, {to.x + dy * across, to.y - dx * across},
                      d, std::max(hitTime - kCloudFistFlight, 0.0f), hitTime);
        // Keeps the boss's cloud in its attack pose until the last fist has landed.
        last = std::max(last, hitTime);
      }
    }
    if (Vossamer* cloud = VossamerBossCloudOf(user_)) PushCall(MakeDelegator(cloud, &Vossamer::PlayCloudAttack, last), 0.0f);
  }
  // The base gets the time it was called with, not the fists' last one.
  CStrikeAttack::PushFrontCellEffects(time);
}
