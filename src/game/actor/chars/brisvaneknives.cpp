// Brisvane's knives: the player's volley and fan, the partner's three
// knives, and the enemy's knives that hang over the target and fall turns
// later. Every knife rolls to hit on its own; a target's damage line comes
// once, after its last knife.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/action/cmdaction.h"
#include "game/command/cmdactor.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/action/damagesequences.h"
#include "game/command/deferredcall.h"
#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/actor/chars/brisvane.h"
#include "game/actor/chars/charsteps.h"
#include "game/attack/barragecommon.h"
#include "game/attack/skillattack.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/delayedmessages.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/dungeontypes.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttypes.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/landform.h"
#include "game/dungeon/messagelog.h"
#include "game/dungeon/turnmanager.h"
#include "game/item/orbdata.h"
#include "game/item/orbeffects.h"
#include "game/sound/setypes.h"
#include "game/sound/soundenums.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

constexpr const char* kKnivesMessageKey = "const_g_pszThrowKnivesMessage_0";
constexpr const char* kKnifeDamageKey = "const_g_pszAttackActionMessage_1";
constexpr int kKnifeMotion = 8;
// Seconds between one knife and the next, used for both the throwing motions and the flights. With
// three knives and a first launch at 0.03, they leave at 0.03, 0.13 and 0.23.
constexpr float kKnifeStep = 0.1f;
constexpr float kKnifeLead = 0.03f;
constexpr float kKnifeHitIdle = 0.3f;
constexpr float kKnifeLift = 15.0f;
constexpr float kKnifeSecondsPerUnit = 0.0005f;
constexpr int kVolleyKnives = 3;
constexpr int kFanKnives = 2;
constexpr int kPartnerKnives = 3;
// Percent chances of the added condition per damaging knife.
constexpr uint32_t kVolleyFreezeChance = 25;
constexpr uint32_t kFanSlowChance = 25;
constexpr uint32_t kPartnerFreezeChance = 50;
// Shared by Freeze and Slow, whichever throw applies them.
constexpr int16_t kKnifeConditionTurns = 2;
// The hanging knives: 20 base damage per step of rank, falling within 20 turns per step.
constexpr int kHangingDamagePerStep = 20;
constexpr int kHangingTurnsPerStep = 20;
// The falling knives' damage is booked to the time stop's skill id.
constexpr int16_t kHangingKnivesSkillId = SkillIdOf(eSkillId::TimeStoper);
constexpr float kHangingPowerLow = 0.25f;
constexpr float kHangingPowerHigh = 0.5f;
constexpr float kHangingThrowLead = 0.3f;
constexpr float kHangingHitLead = 0.15f;

// Narrows the orb's value to a signed byte. The callers read it twice: above 0 it changes how the
// line is traced, and half of it, rounded down, is the number of extra knives. A value of 1
// therefore changes the trace but adds no knife.
int KnifeCannonShot(const CActor* user) {
  return static_cast<int8_t>(GetEquippedOrbValue(static_cast<int32_t>(eOrbType::CannonShot), user));
}

// One thrower's use: the shared motion, flights, hits and lines. Unseen, the
// hits, lines and conditions go through steps of its own that play out at
// Finish, so that both forms work them out in one order.
class KnifeThrow {
 public:
  explicit KnifeThrow(CAttackMethod& m) : m_(m), user_(AsActor(m.user_)), map_(m.map_) {}

  // The other methods use user_ and map_ without checking them, so each Execute leaves on false
  // before it calls anything else here.
  bool Valid() const { return user_ != nullptr && map_ != nullptr; }
  bool Shown() const { return m_.shown_ && m_.sequence_ != nullptr; }
  CActor* User() const { return user_; }
  // The one place that chooses between the shown sequence and the private steps. Hits, lines and
  // conditions queue through it, so the callers need no second code path for the unseen form.
  CCommandController& Seq() { return Shown() ? *m_.sequence_ : quiet_; }
  // Unseen: everything queued takes effect now.
  void Finish() {
    // Has to be the last call of an unseen use: quiet_ belongs to this object and goes away with
    // it, so steps not run here would never take effect. When shown, the steps stay in the
    // method's own sequence and nothing is done.
    if (!Shown()) BrisvaneRunNow(quiet_);
  }

  // Cells are 100 units wide. The user's own horizontal offset is used for whichever cell is asked
  // for, and the height is a fixed lift. Cell (3, 2) with an offset of 50 gives (350, 215).
  FloatPoint PixelOf(const Orrin::Primitive::QzPoint& cell) const {
    return {static_cast<float>(cell.x) * 100.0f + user_->pixelOffset_.x, static_cast<float>(cell.y) * 100.0f + kKnifeLift};
  }

  // The user's motion of `count` knives, its sound and voice.
  void PushMotion(int count) {
    CCommandController& seq = Seq();
    for (int i = 0; i < count; ++i) {
      const float at = kKnifeStep * static_cast<float>(i);
      seq.Emplace<CCmdAttackAnim>(user_, kKnifeMotion, false, at);
      seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0149), at);
    }
    // The idle pose waits for the last knife's motion, not the first. With three knives and an
    // attack animation of 0.5 seconds it starts at 0.5 + 0.2 = 0.7.
    const float end = user_->GetAnimDuration(AnimIndex::Attack) + kKnifeStep * static_cast<float>(count - 1);
    seq.Emplace<CCmdIdleAnim>(user_, end, false);
    seq.Emplace<CCmdSystemVoice>(user_, eVoiceGroup::Barrage, 0.0f);
  }

  // A knife from `from` to `to` launched at `launch`; its landing time.
  float PushFlight(const FloatPoint& from, const FloatPoint& to, float rotation, float launch) {
    // The same arrival time drives the drawn projectile and is returned, so the caller can queue
    // the hit at the moment the knife lands.
    const float arrival = FlightArrival(from, to, launch, kKnifeSecondsPerUnit);
    ProjectileLook look;
    look.effect = EffectTypeOf(eEffectType::BrisvaneShot_1);
    look.rotation = rotation;
    look.drawLayer = 2;
    (void)PushFlyingProjectile(Seq(), look, from, to, launch, arrival);
    return arrival;
  }

  // The flight over the line's seen stretch; from and to the user when none is seen.
  std::pair<FloatPoint, FloatPoint> SeenStretch(int direction, const CCell* end, int range) const {
    const CCell* start = map_->GetCellAt(user_->GetPoints());
    const std::vector<const CCell*> path = BarragePathCells(start, direction, end, range);
    int first = -1;
    int last = -1;
    // With no path or no seen cell, both ends fall on the user, so the callers still get usable
    // points and need no special case.
    if (path.empty() || !FindSeenSpan(*map_, path, first, last)) return {user_->pixelPos_, user_->pixelPos_};
    // Starts one cell before the first seen one, so the knife flies in from out of sight. If the
    // path's first cell is already seen there is none before it, and index 0 is used. The
    // half-cell step below then moves the start forward along the throw: with first = 2 the knife
    // sets out from path[1] plus half a cell.
    const CCell* from = path[static_cast<size_t>(first == 0 ? 0 : first - 1)];
    FloatPoint a = PixelOf(from->GetPoint());
    a.x += kBarrageHalfCell * static_cast<float>(DirectionStepX[direction]);
    a.y += kBarrageHalfCell * static_cast<float>(DirectionStepY[direction]);
    return {a, PixelOf(path[static_cast<size_t>(last)]->GetPoint())};
  }

  // The hit's flash, sound and the target's hurt motion, where the player sees it.
  void PushHit(CActor* target, float t) {
    // Presentation only: the damage was already queued by Strike, so leaving here for an unseen
    // target loses no hit.
    if (!IsSeenCell(target)) return;
    CCommandController& seq = Seq();
    HitFlashLook look;
    look.effectId = EffectTypeOf(eEffectType::hit_zan);
    m_.PushHitFlash(target, look, t);
    seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0175), t);
    seq.Emplace<CCmdDamageAnim>(target, false, t);
    seq.Emplace<CCmdSystemVoice>(target, eVoiceGroup::Damage, t);
    seq.Emplace<CCmdIdleAnim>(target, t + kKnifeHitIdle, true);
  }

  // One knife at the target landing at `landing`; the damage (-1 a miss).
  int Strike(CActor* target, float landing) {
    // The damage figure comes back at once although the hit itself is queued for `landing`. That
    // lets the callers add up a total and roll conditions while they are still building the steps.
    const int damage = Seq().PushMethodDamage(user_, target, &m_, landing, true, true);
    if (damage > 0 && Shown()) PushHit(target, landing);
    return damage;
  }

  void Line(const std::string& text, float t, int param = 0) { Seq().Emplace<CCmdLogMessage>(text, t, param); }
  void Condition(CActor* target, eConditionType condition, float t) {
    Seq().PushApplyCondition(user_, target, eAttackType::Barrage, m_.GetSkillId(), static_cast<int>(condition),
                             kKnifeConditionTurns, t, false, false, false, false);
  }
  std::string DamageLine(const CActor& target, int64_t sum) const {
    return FormatConstText(kKnifeDamageKey, {user_->GetLogName(), target.GetLogName(), sum});
  }
  // A target beside the user turns to face it.
  void FaceBack(CActor* target) {
    // Only a neighbouring target turns. Shown, the turn is queued at time 0; unseen, it happens
    // immediately and does not wait for Finish.
    if (!CDungeonMap::IsAdjacent(target->GetPoints(), user_->GetPoints())) return;
    if (Shown()) {
      m_.PushTurnToward(target, user_, 0.0f);
    } else {
      m_.TurnToward(target, user_);
    }
  }

 private:
  CAttackMethod& m_;
  CActor* user_;
  CDungeonMap* map_;
  CCommandController quiet_;
};

// The remainder runs from 0 to 99, so a chance of 25 passes on 0 to 24. Each call takes one number
// from the shared generator, so adding, dropping or moving a call shifts all later rolls.
bool KnifeRoll(uint32_t chance) { return GameRandom::Instance().nextUInt32() % 100 < chance; }

}  // namespace

// --- ThrowingKnife ---

bool ThrowingKnife::IsVisible() const {
  const CActor* user = AsActor(user_);
  if (user == nullptr || map_ == nullptr) return false;
  if (IsSeenCell(user)) return true;
  const bool wallsPass = user->FindEquipOrb(static_cast<int>(eOrbType::CannonShot));
  return charsteps::ShotLineSeen(*map_, map_->GetCellAt(user->GetPoints()), user->facing_ & 7, range_, wallsPass);
}

// The turn toward the target has to come before the line is traced, because the trace follows the
// user's facing. The knives then strike the first actor on that line, which need not be target_.
void ThrowingKnife::Execute() {
  KnifeThrow k(*this);
  if (!k.Valid()) return;
  CActor* user = k.User();
  if (target_ != nullptr) TurnToward(user_, target_);
  user->PlayStandAnim(user->facing_);
  const int orb = KnifeCannonShot(user);
  // Integer division: an orb value of 5 gives 5 / 2 + 3 = 5 knives, while 1 still gives 3.
  const int count = orb > 0 ? orb / 2 + kVolleyKnives : kVolleyKnives;
  const int direction = user->facing_ & 7;
  std::vector<CActor*> met;
  const CCell* end = map_->TraceLine(met, user->GetPoints(), direction, range_, orb > 0, true, false);
  // Everyone the trace met is recorded as a target, but only the first of them is struck.
  targets_.assign(met.begin(), met.end());
  CActor* struck = met.empty() ? nullptr : met.front();
  const std::string text = FormatConstText(kKnivesMessageKey, {user->GetLogName()});
  k.Line(text, 0.0f);
  if (k.Shown()) {
    if (struck) k.FaceBack(struck);
    if (struck) PushNotifyPlayerStruck(struck, 0.0f);
    k.PushMotion(count);
  } else if (struck) {
    k.FaceBack(struck);
  }
  const auto [from, to] = k.Shown() ? k.SeenStretch(direction, end, range_) : std::pair<FloatPoint, FloatPoint>{};
  int64_t sum = 0;
  bool freeze = false;
  float last = 0.0f;
  for (int i = 0; i < count; ++i) {
    const float launch = kKnifeLead + kKnifeStep * static_cast<float>(i);
    // Directions are eighths of a circle, so direction 2 turns the knife by 90 degrees. Unseen, no
    // flight is queued and each landing time stays 0.
    const float landing = k.Shown() ? k.PushFlight(from, to, static_cast<float>(direction) * std::numbers::pi_v<float> / 4.0f, launch) : 0.0f;
    last = std::max(last, landing);
    // With nobody on the line the knives still fly, but no hit is rolled.
    if (struck == nullptr) continue;
    const int damage = k.Strike(struck, landing);
    if (damage > 0) {
      sum += damage;
      // One success is enough and further ones add nothing: Freeze is applied once, after the
      // loop. If all three knives do damage, the chance is 1 - 0.75 * 0.75 * 0.75, about 58
      // percent.
      if (KnifeRoll(kVolleyFreezeChance)) freeze = true;
    }
  }
  // The sum grows only past the null check in the loop, so a positive sum also means that struck
  // is set. `last` holds the latest landing, which puts the line after the final knife.
  if (sum > 0) k.Line(k.DamageLine(*struck, sum), last);
  if (freeze) k.Condition(struck, eConditionType::Freeze, last);
  k.Finish();
}

// --- EternalMeek ---

bool EternalMeek::IsVisible() const {
  const CActor* user = AsActor(user_);
  if (user == nullptr || map_ == nullptr) return false;
  if (IsSeenCell(user)) return true;
  const bool wallsPass = user->FindEquipOrb(static_cast<int>(eOrbType::CannonShot));
  const CCell* start = map_->GetCellAt(user->GetPoints());
  for (int turn = -1; turn <= 1; ++turn) {
    // Adding 8 before the mask keeps the left neighbour in range: facing 0 with turn -1 becomes 7.
    if (charsteps::ShotLineSeen(*map_, start, (user->facing_ + turn + 8) & 7, range_, wallsPass)) return true;
  }
  return false;
}

void EternalMeek::Execute() {
  KnifeThrow k(*this);
  if (!k.Valid()) return;
  CActor* user = k.User();
  const int orb = KnifeCannonShot(user);
  const int perLine = orb > 0 ? orb / 2 + kFanKnives : kFanKnives;
  // Slot d belongs to line d and stays null when that line meets nobody, so anything reading
  // targets_ after this must expect null entries.
  targets_.assign(3, nullptr);
  const CCell* ends[3] = {};
  int found = 0;
  for (int d = 0; d < 3; ++d) {
    std::vector<CActor*> met;
    // Facing 0 traces directions 7, 0 and 1. All three lines are traced before any knife strikes,
    // so the later hits cannot change who stands on a line, and `several` is known when the first
    // damage line is written.
    ends[d] = map_->TraceLine(met, user->GetPoints(), (user->facing_ - 1 + d + 8) & 7, range_, orb > 0, true, false);
    if (!met.empty()) {
      targets_[static_cast<size_t>(d)] = met.front();
      ++found;
    }
  }
  const bool several = found > 1;
  k.Line(FormatConstText(kKnivesMessageKey, {user->GetLogName()}), 0.0f);
  if (k.Shown()) k.PushMotion(perLine);
  const float firstLaunch = k.Shown() ? kKnifeLead : 0.0f;
  int64_t total = 0;
  int struckLines = 0;
  float latest = 0.0f;
  for (int d = 0; d < 3; ++d) {
    const int direction = (user->facing_ - 1 + d + 8) & 7;
    CActor* target = AsActor(targets_[static_cast<size_t>(d)]);
    if (!k.Shown() && target) k.FaceBack(target);
    const auto [from, to] = k.Shown() ? k.SeenStretch(direction, ends[d], range_) : std::pair<FloatPoint, FloatPoint>{};
    int64_t sum = 0;
    bool slow = false;
    float last = 0.0f;
    for (int j = 0; j < perLine; ++j) {
      const float launch = firstLaunch + kKnifeStep * static_cast<float>(j);
      const float landing =
          k.Shown() ? k.PushFlight(from, to, static_cast<float>(direction) * std::numbers::pi_v<float> / 4.0f, launch)
                    : 0.0f;
      last = std::max(last, landing);
      if (target == nullptr) continue;
      // Sent once per knife at its launch, not once per target.
      if (k.Shown()) PushNotifyPlayerStruck(target, launch);
      const int damage = k.Strike(target, landing);
      if (damage > 0) {
        sum += damage;
        if (KnifeRoll(kFanSlowChance)) slow = true;
      }
    }
    latest = std::max(latest, last);
    if (sum > 0) {
      // The last argument depends on how many lines met an actor, not on how many did damage: two
      // actors met and one of them missed still gives 1.
      k.Line(k.DamageLine(*target, sum), last, several ? 1 : 0);
      ++struckLines;
      total += sum;
    }
    if (slow) k.Condition(target, eConditionType::Slow, last);
  }
  // The average covers only the lines that did damage and is rounded down: 30 and 15 give 45 / 2 =
  // 22, while 30 and a complete miss give 30. The check on struckLines also prevents a division by
  // zero.
  if (several && struckLines > 0) k.Line(FormatConstText(kBarrageAverageKey, {total / struckLines}), latest);
  k.Finish();
}

// --- ThrowingKnifePartner ---

bool ThrowingKnifePartner::CanUse(IGameObj* user) const {
  const CActor* u = AsActor(user);
  const CDungeonMap* map = u ? u->floorMap_ : nullptr;
  if (u == nullptr || map == nullptr || map->GetCellAt(u->GetPoints()) == nullptr) return false;
  IGameObj* around[DirectionCount] = {};
  map->GetNeighbours(around, eGameObjType::Actor, u->GetPoints());
  const bool userHostile = u->category_ == eActorCategory::Enemy || u->category_ == eActorCategory::Boss;
  for (IGameObj* obj : around) {
    const CActor* other = AsActor(obj);
    if (other == nullptr || !other->IsAlive()) continue;
    const bool otherHostile = other->category_ == eActorCategory::Enemy || other->category_ == eActorCategory::Boss;
    // The test works in both directions: a user on the player's side is held back by a living
    // enemy or boss beside her, and a hostile user by anyone living on the player's side. Other
    // neighbours do not count.
    if ((u->IsPlayerSide() && otherHostile) || (userHostile && other->IsPlayerSide())) return false;
  }
  return true;
}

bool ThrowingKnifePartner::CanTarget(IGameObj* user, IGameObj* target) const {
  const CActor* u = AsActor(user);
  if (u == nullptr) return false;
  // Only the Friend category is bound to the player's surroundings; other users may pick any
  // target, even a null one. A Friend without a map, player or target is refused.
  if (u->category_ != eActorCategory::Friend) return true;
  const CActor* player = u->floorMap_ ? u->floorMap_->GetViewer() : nullptr;
  return player != nullptr && target != nullptr && CDungeonMap::IsAdjacent(target->GetPoints(), player->GetPoints());
}

bool ThrowingKnifePartner::IsVisible() const { return IsSeenCell(user_) || IsSeenCell(target_); }

void ThrowingKnifePartner::Execute() {
  KnifeThrow k(*this);
  if (!k.Valid()) return;
  CActor* user = k.User();
  CActor* target = AsActor(target_);
  if (target_ != nullptr) TurnToward(user_, target_);
  user->PlayStandAnim(user->facing_);
  float firstLaunch = 0.0f;
  if (target) k.FaceBack(target);
  if (k.Shown()) {
    if (target) PushNotifyPlayerStruck(target, 0.0f);
    if (IsSeenCell(user)) {
      k.PushMotion(kPartnerKnives);
      // Leaves time for the motion to begin when the user is in sight, giving launches at 0.1, 0.2
      // and 0.3. If only the target is seen, no motion is queued and the knives start at 0.
      firstLaunch = kKnifeStep;
    }
  }
  FloatPoint from = user->pixelPos_;
  FloatPoint to = user->pixelPos_;
  if (k.Shown()) {
    from = k.PixelOf(user->GetPoints());
    const int direction = user->facing_ & 7;
    from.x += kBarrageHalfCell * static_cast<float>(DirectionStepX[direction]);
    from.y += kBarrageHalfCell * static_cast<float>(DirectionStepY[direction]);
    to = k.PixelOf(target ? target->GetPoints() : user->GetPoints());
  }
  // The quarter turn makes this angle agree with the direction-based one of the other throws: a
  // flight toward positive x gives 0 + 90 degrees, one toward negative y gives 0. It is taken from
  // the real end points because the target need not lie on one of the eight directions.
  const float rotation = std::atan2(to.y - from.y, to.x - from.x) + std::numbers::pi_v<float> / 2.0f;
  int64_t sum = 0;
  bool freeze = false;
  float last = 0.0f;
  for (int i = 0; i < kPartnerKnives; ++i) {
    const float launch = firstLaunch + kKnifeStep * static_cast<float>(i);
    float landing = 0.0f;
    if (k.Shown()) {
      landing = k.PushFlight(from, to, rotation, launch);
      k.Seq().Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0149), launch);
    }
    last = std::max(last, landing);
    if (target == nullptr) continue;
    const int damage = k.Strike(target, landing);
    if (damage > 0) {
      sum += damage;
      // Three damaging knives give a chance of 1 - 0.5 * 0.5 * 0.5 = 87.5 percent, and Freeze is
      // still applied only once.
      if (KnifeRoll(kPartnerFreezeChance)) freeze = true;
    }
  }
  if (sum > 0) k.Line(k.DamageLine(*target, sum), last);
  if (freeze) k.Condition(target, eConditionType::Freeze, last);
  k.Finish();
}

// --- ThrowKnives ---

int ThrowKnives::HangingDamage(int rank) { return kHangingDamagePerStep * std::max(1, rank - 1); }
// Uses the same step as the damage: ranks 0 to 2 count as one step, rank 3 as two and rank 4 as
// three. Rank 3 therefore gives a span of 40 turns and a base damage of 40.
int ThrowKnives::HangingSpan(int rank) { return kHangingTurnsPerStep * std::max(1, rank - 1); }

bool ThrowKnives::IsVisible() const { return IsSeenCell(user_) || IsSeenCell(target_); }

// Both the shown and the unseen branch only announce the throw and, for the player's side, strike.
// The hanging knives are posted after them, so a hostile throw is delayed in the same way whether
// or not it was seen.
void ThrowKnives::Execute() {
  CActor* user = AsActor(user_);
  CActor* target = AsActor(target_);
  if (user == nullptr) return;
  if (target != nullptr) TurnToward(user, target);
  const std::string text = FormatConstText(kKnivesMessageKey, {user->GetLogName()});
  const bool strikesNow = target != nullptr && user->IsPlayerSide();
  if (shown_ && sequence_ != nullptr) {
    CCommandController& seq = *sequence_;
    seq.Emplace<CCmdLogMessage>(text, 0.0f);
    PlaySkillSeAndEffect(user, seq, EffectTypeOf(eEffectType::hatsudoY), 0.0f);
    if (target) PushNotifyPlayerStruck(target, 0.0f);
    // From here `a` is a running clock. If the effect lasts 1.0 second, the motion starts at 1.0,
    // the cloud of knives at 1.3 and the strike at 1.45.
    float a = CEffect::GetDuration(EffectTypeOf(eEffectType::hatsudoY));
    const int motion = user->category_ == eActorCategory::Player ? Brisvane::kPlayerThrowAnim : AnimIndex::SkillAttack;
    seq.Emplace<CCmdPlayAnim>(user, motion, false, a);
    seq.Emplace<CCmdIdleAnim>(user, a + user->GetAnimDuration(motion), false);
    seq.Emplace<CCmdSystemVoice>(user, eVoiceGroup::Spell, a);
    a += kHangingThrowLead;
    HitFlashLook cloud;
    cloud.effectId = EffectTypeOf(eEffectType::Barrage_SealingNeedle);
    cloud.offset = {50.0f, -90.0f};
    cloud.scale = 1.0f;
    PushHitFlash(user, cloud, a);
    seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0149), a);
    if (strikesNow) {
      a += kHangingHitLead;
      // Rolled anew for each use, and before the damage call, which is handed this method.
      power_ = RandomFacade::Instance().RangeFloat(kHangingPowerLow, kHangingPowerHigh);
      // Read before the damage call, so that the comparison below uses the health from before the
      // hit. A blow that takes all of it queues no return to the idle pose.
      const int32_t hpBefore = target->hp_;
      const int damage = seq.PushMethodDamage(user, target, this, a, false, true);
      PushNotifyPlayerStruck(target, a);
      seq.Emplace<CCmdDamageAnim>(target, false, a);
      seq.Emplace<CCmdSystemVoice>(target, eVoiceGroup::Damage, a);
      if (damage < hpBefore) seq.Emplace<CCmdIdleAnim>(target, a + kKnifeHitIdle, true);
      HitFlashLook fall;
      fall.effectId = EffectTypeOf(eEffectType::DownKnife);
      fall.offset = {50.0f, -40.0f};
      fall.scale = 1.0f;
      PushHitFlash(target, fall, a);
      seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0148), a);
    }
  } else {
    MessageLog::getInstance().AddMessage(text);
    if (target != nullptr) {
      TurnToward(target, user);
      target->PlayStandAnim(target->facing_);
      if (strikesNow) {
        power_ = RandomFacade::Instance().RangeFloat(kHangingPowerLow, kHangingPowerHigh);
        (void)ApplyMethodDamageNow(user, target, this, false, true);
      }
    }
  }
  // The hostile forms hang the knives: they fall at a later turn's end.
  if (target == nullptr || user->IsPlayerSide()) return;
  TurnManager* turns = TurnManager::FindInstance();
  if (turns == nullptr) return;
  const int rank = user->rank_;
  const int step = std::max(1, rank - 1);
  // The counter plus a random delay that grows with rank. At turn 100, rank 3 has step 2 and span
  // 40, so the landing turn is drawn from 102 up to the bound of 140.
  const int32_t landing = turns->GetTurnCounter() + GameRandom::Range(step, HangingSpan(rank));
  // The user is passed as a handle because it may be gone when the knives fall, turns later. The
  // damage is worked out now, so a later change of the user's rank does not alter it.
  turns->GetMessages().PostCall(target->GetHandle(), landing,
                                MakeDelegator(&ThrowKnives::DropKnives, target, static_cast<int32_t>(user->GetHandle()),
                                              static_cast<int32_t>(HangingDamage(rank))));
}

namespace {

// The knives falling on a target in sight: its hurt, the fall and the damage.
class DownKnifeAction final : public CAction {
 public:
  // Keeps the user's handle and not a pointer; the lookup waits until Start, since the user may
  // die between queueing and playing.
  DownKnifeAction(CActor* target, int32_t userHandle, int32_t damage)
      : target_(target), userHandle_(userHandle), damage_(damage) {}
  // Only fills the steps; Begin sets them running and Update reports when they are finished.
  // Clearing first keeps a repeated Start from queueing the hit twice.
  bool Start() override {
    steps_.Clear();
    CDungeonMap* map = target_->floorMap_;
    if (target_->IsPlayerSide()) {
      // The message goes to the player even when the one being hit is a partner.
      if (CActor* player = map ? map->GetViewer() : nullptr) {
        if (TurnManager* turns = TurnManager::FindInstance()) {
          turns->GetMessages().Post(eFloorMessage::Stop, player->GetHandle());
        }
      }
    }
    steps_.Emplace<CCmdDamageAnim>(target_, false, 0.0f);
    steps_.Emplace<CCmdSystemVoice>(target_, eVoiceGroup::Damage, 0.0f);
    // Compared before the damage step is queued. When the damage reaches the target's remaining
    // health, no return to idle follows the hurt motion.
    if (damage_ < target_->hp_) steps_.Emplace<CCmdIdleAnim>(target_, 0.3f, true);
    steps_.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0148), 0.0f);
    CGameObjManager* objects = CGameObjManager::FindInstance();
    CActor* user = objects ? AsActor(objects->FindByHandle(userHandle_)) : nullptr;
    // A dead user is treated like a missing one: the damage still lands, but with no one named as
    // its source.
    if (user != nullptr && !user->IsAlive()) user = nullptr;
    steps_.PushComputedDamage(user, target_, eAttackType::Skill, kHangingKnivesSkillId, static_cast<float>(damage_),
                              0.0f, false, nullptr);
    return true;
  }
  void Begin() override {
    CAction::Begin();
    steps_.Start();
  }
  bool IsParallel() const override { return false; }
  bool Update(float dt) override {
    steps_.Update(dt);
    return steps_.IsFinished();
  }

 private:
  CActor* target_;
  int32_t userHandle_;
  int32_t damage_;
  CCommandController steps_;
};

}  // namespace

// Runs turns after the throw, so the target's state is checked again here; knives meant for a
// released or dead target are dropped without effect.
void ThrowKnives::DropKnives(CActor* target, int32_t userHandle, int32_t damage) {
  if (target == nullptr || target->IsReleased() || !target->IsAlive()) return;
  CGameObjManager* objects = CGameObjManager::FindInstance();
  CActor* user = objects ? AsActor(objects->FindByHandle(userHandle)) : nullptr;
  if (user != nullptr && !user->IsAlive()) user = nullptr;
  // Out of sight the damage is applied on the spot with the same skill id and figure. In sight it
  // is left to a queued action, which looks the user up again for itself.
  if (!IsSeenCell(target)) {
    (void)ApplyComputedDamageNow(user, target, eAttackType::Skill, kHangingKnivesSkillId, static_cast<float>(damage),
                                 false, nullptr);
    return;
  }
  if (CActionManager* actions = CActionManager::FindInstance()) {
    actions->Add(std::make_unique<DownKnifeAction>(target, userHandle, damage));
  }
}
