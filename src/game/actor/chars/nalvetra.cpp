/*
 * Fills the attack list by category and carries out two skills, a blood drain and a thrown spear.
 * Setup first adds the rows, then writes the weight, range and power that depend on category or
 * rank, and the skills read those values when they are used. Each skill has two forms: without a
 * shown sequence it acts at once, otherwise it lays commands on the sequence at times counted from
 * the end of the opening effect. The two forms have to reach the same result, so a change to
 * damage, drain or heal in one belongs in the other too.
 */
#include "game/actor/chars/nalvetra.h"

#include <algorithm>
#include <numbers>
#include <string>
#include <vector>

#include "game/command/cmdactor.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdscreen.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/action/damagesequences.h"
#include "game/command/deferredcall.h"
#include "game/actor/actoranim.h"
#include "game/actor/actorflags.h"
#include "game/actor/chars/charsteps.h"
#include "game/attack/barragecommon.h"
#include "game/attack/generalbarrage.h"
#include "game/attack/skillattack.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/dungeontypes.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttypes.h"
#include "game/dungeon/messagelog.h"
#include "game/item/orbdata.h"
#include "game/sound/setypes.h"
#include "game/sound/soundenums.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

constexpr SkillRow kNalvetraPlayerMethods[] = {
    BasicRow<NailAttack>(),
    BasicRow<CGeneralBarrage>(),
    BasicRow<CGeneralSpreadBarrage>(),
    BasicRow<CGeneralPenetrateBarrage>(),
    SkillRowOf<BloodSucking>(eSkillId::BloodSucking, eAttackType::Skill, eDamageFormula::Normal, eReachShape::Adjacent,
                             1, 7),
};
// The blood's weight is set by category after the rows (Setup); the spear comes at rank byte 2.
constexpr SkillRow kNalvetraOtherMethods[] = {
    BasicRow<NailAttack>(),
    SkillRowOf<BloodSucking>(eSkillId::BloodSucking, eAttackType::Skill, eDamageFormula::Normal, eReachShape::Adjacent,
                             1, 10),
    SkillRowOf<SpearTheGungnir>(eSkillId::SpearTheGungnir, eAttackType::RangedSkill, eDamageFormula::Normal, eReachShape::Line,
                                1, 15, 2),
};
// Positions in kNalvetraOtherMethods only, so they must follow any reordering of its rows. In the
// player's table index 1 is the general barrage.
constexpr int kNalvetraBloodIndex = 1;
constexpr int kNalvetraSpearIndex = 2;
constexpr int8_t kNalvetraPartyBloodWeight = 7;
constexpr int kNalvetraSpearPerRank = 2;
constexpr float kNalvetraSpearPower = 1.5f;

constexpr int kNalvetraCutIn = 2;
constexpr const char* kBloodOpeningKey = "const_g_pszBloodSuckingMessage_0";
constexpr const char* kBloodMaxDrainKey = "const_g_pszBloodSuckingMessage_1";
constexpr const char* kBloodGainKey = "const_g_pszBloodSuckingMessage_2";
constexpr const char* kBloodPowerDrainKey = "const_g_pszBloodSuckingMessage_3";
constexpr const char* kBloodRefillKey = "const_g_pszHealMessage_6";
constexpr const char* kSpearOpeningKey = "const_g_pszSpearTheGungnirMessage";
constexpr float kBloodBite = 0.1f;
constexpr float kSpearLead = 0.15f;
constexpr float kSpearFlightPerUnit = 0.0005f;
// Multiplied by the pixel distance from user to target: 400 units give 0.25, less kSpearHitEarly
// 0.22 after the throw.
constexpr float kSpearHitPerUnit = 0.000625f;
constexpr float kSpearHitEarly = 0.03f;
constexpr float kSpearHurtIdle = 0.3f;
constexpr float kSpearLift = 15.0f;
constexpr int kSpearMotionNonPlayer = 8;   // Attack + facing
constexpr int kSpearMotionPlayer = 25;     // SkillAttack1 + facing

// One pose of hers: the spell pose (SpellCard_Brandish's frames at her own pace).
const AnimDef& NalvetraSpellPose() {
  // Built at the first call and shared by every owner. Setup hands out its address, so it has to
  // outlive the actors, which a static does.
  static const AnimDef pose = charsteps::TimedAnim(AnimIndex::SpellCardBrandish, 15, 8);
  return pose;
}

void LogNalvetraLine(const char* key, std::initializer_list<TextArg> args) {
  MessageLog::getInstance().AddMessage(FormatConstText(key, args));
}

// The user's power refilled to its maximum (1 when that is 0).
void RefillNalvetraPower(CActor& user) {
  user.power_ = std::max<uint8_t>(user.maxPower_, 1);
  // Each change of power_ or of the maximum in this code ends in RecalcPower; a new write needs it
  // as well.
  user.RecalcPower();
}

}  // namespace

// --- Nalvetra ---

void Nalvetra::Setup() {
  // Emptying the list first keeps a repeated Setup from doubling the rows and keeps the fixed
  // indices below valid.
  ClearAttackMethods();
  CActor* owner = GetActor();
  if (owner->category_ == eActorCategory::Player) {
    owner->SetSpellCardAnim(&NalvetraSpellPose());
    owner->SetAnimation(kPlayerSpellAnim, NalvetraSpellPose());
    AddSkills(*this, kNalvetraPlayerMethods);
  } else {
    // BloodSucking::Execute chooses between this index and kPlayerSpellAnim by category, so the
    // pose must stay registered under the same one here.
    owner->SetAnimation(AnimIndex::SkillAttack, NalvetraSpellPose());
    AddSkills(*this, kNalvetraOtherMethods);
    if (owner->category_ == eActorCategory::Friend) {
      // No null check as for the spear: the blood row carries no rank limit, so it is in the list
      // at every rank.
      GetAttackMethod(kNalvetraBloodIndex)->weight_ = kNalvetraPartyBloodWeight;
    }
    // Below rank 2 the list ends at index 1, the count of 2 fails the test and the pointer stays
    // null.
    if (CAttackMethod* spear = GetAttackMethodCount() > kNalvetraSpearIndex ? GetAttackMethod(kNalvetraSpearIndex)
                                                                             : nullptr) {
      // Rank 2 reaches 4 cells, rank 5 reaches 10. The cap keeps the product inside int8_t, which
      // it would leave from rank 64 on (128).
      spear->range_ = static_cast<int8_t>(std::min(kNalvetraSpearPerRank * owner->rank_, 127));
      spear->power_ = kNalvetraSpearPower;
    }
  }
}

void Nalvetra::OnTurnAI() {
  CActor* owner = GetActor();
  // Leaves before the roll below, so a player-side or restricted form draws no random number.
  if (!owner->IsHostileSide() || IsActionRestricted()) return;
  const int fed = static_cast<int>(eConditionType::BloodFeeding);
  // High ranks return without drawing a random number. The condition is added again on each call,
  // and setting a bit that is already set changes nothing.
  if (owner->rank_ >= kAlwaysFedRank) {
    owner->conditions_.Add(fed, -1, false);
    owner->objFlags_ |= kFedStateBit;
    return;
  }
  // The remainder runs from 0 to 99, so 0 to 19 feed her and 20 does not.
  if (GameRandom::Instance().nextUInt32() % 100 < kFeedChance) owner->conditions_.Add(fed, -1, false);
}

// --- NailAttack ---

void NailAttack::Prepare(IGameObj* user, IGameObj* target, CCommandController* sequence) {
  // The base has to prepare first; called after the lines below, it could overwrite the nail look.
  CStrikeAttack::Prepare(user, target, sequence);
  const CActor* actor = AsActor(user);
  // With a weapon in the slot, the look and sound the base chose stay as they are.
  if (actor == nullptr || actor->GetEquipment(eEquipSlot::Weapon) != nullptr) return;
  hitEffects_[0].look.effectId = EffectTypeOf(eEffectType::hit_nail);
  hitEffects_[0].look.scale = 1.3f;
  hitEffects_[0].seId = SETypeOf(eSEType::SE0141);
}

// --- BloodSucking ---

bool BloodSucking::IsVisible() const { return IsSeenCell(user_) || (target_ != nullptr && IsSeenCell(target_)); }

// Either guard is enough. Drain is where it is asked, so an immune target is still put through the
// damage call and the party side still heals.
bool BloodSucking::IsDrainImmune(const CActor& target) {
  return target.HasStable(static_cast<int>(eStableState::InvalidPowerDown)) ||
         target.FindEquipOrb(static_cast<int>(eOrbType::GuardVampire));
}

// In both forms the order is damage, drain, heal. Without a target the skill ends after its
// opening, with none of the three.
void BloodSucking::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  CActor* target = AsActor(target_);
  if (target != nullptr) TurnToward(user, target);
  const std::string text = FormatConstText(kBloodOpeningKey, {user->GetLogName()});
  const bool partySide = user->IsPlayerSide();
  // Integer division: a maximum of 99 HP heals 24, a maximum of 3 heals 0.
  const int32_t heal = user->maxHp_ / 4;
  // Her cut-in's chance is drawn in both forms, so that both go on with the
  // same numbers; only the shown form plays it.
  const bool cutIn = user->actorType_ == Nalvetra::kActorType && ShouldPlayCutIn(kNalvetraCutIn);
  if (!shown_ || sequence_ == nullptr) {
    MessageLog::getInstance().AddMessage(text);
    if (target == nullptr) return;
    // The turn comes before the stand pose because that pose is chosen from facing_.
    TurnToward(target, user);
    target->PlayStandAnim(target->facing_);
    (void)ApplyMethodDamageNow(user, target, this, false, true);
    // Runs whatever the damage came to, since the result of the call above is discarded.
    Drain(target);
    if (partySide) (void)ApplyFixedHealNow(user, user, static_cast<eAttackType>(attackKind_), GetSkillId(), heal, false);
    return;
  }
  CCommandController& seq = *sequence_;
  if (cutIn) seq.Emplace<CCmdPlayCutIn>(kNalvetraCutIn, 0.0f, true);
  seq.Emplace<CCmdLogMessage>(text, 0.0f);
  PlaySkillSeAndEffect(user, seq, EffectTypeOf(eEffectType::hatsudoR), 0.0f);
  if (target != nullptr) PushNotifyPlayerStruck(target, 0.0f);
  // From here b is the moment the opening effect ends and the pose starts, and e the moment the
  // pose ends and both actors go back to idle.
  float b = CEffect::GetDuration(EffectTypeOf(eEffectType::hatsudoR));
  const int motion = user->category_ == eActorCategory::Player ? Nalvetra::kPlayerSpellAnim : AnimIndex::SkillAttack;
  const float e = b + user->GetAnimDuration(motion);
  seq.Emplace<CCmdPlayAnim>(user, motion, false, b);
  seq.Emplace<CCmdIdleAnim>(user, e, false);
  seq.Emplace<CCmdSystemVoice>(user, eVoiceGroup::Spell, b);
  if (target == nullptr) return;
  HitFlashLook absorb;
  absorb.effectId = EffectTypeOf(eEffectType::Bloodabsorption);
  absorb.scale = 1.5f;
  absorb.offset = {50.0f, 35.0f};
  PushHitFlash(target, absorb, b);
  seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0302), b);
  PushTurnToward(target, user, b);
  seq.Emplace<CCmdDamageAnim>(target, false, b);
  seq.Emplace<CCmdSystemVoice>(target, eVoiceGroup::Damage, b);
  seq.Emplace<CCmdIdleAnim>(target, e, false);
  HitFlashLook bite;
  bite.effectId = EffectTypeOf(eEffectType::kyuketsu);
  bite.scale = 1.2f;
  bite.offset = {50.0f, -80.0f};
  PushHitFlash(target, bite, b);
  seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0163), b);
  // Damage, drain and heal share this later time, just after the bite's effects, and are pushed in
  // the same order as in the immediate form.
  b += kBloodBite;
  (void)seq.PushMethodDamage(user, target, this, b, false, true);
  // Only bound here: Drain reads power and maximum when the sequence reaches this time, not while
  // it is built. It holds this skill and the target by pointer, so both must still exist then.
  PushCall(MakeDelegator(this, &BloodSucking::Drain, target), b);
  if (partySide) {
    (void)seq.PushFixedHeal(user, user, static_cast<eAttackType>(attackKind_), GetSkillId(), heal, b, false);
  }
}

// Works in three ways. The player's side lowers the target's maximum by 1 and only refills its own
// power. A hostile user of rank 2 or more takes rank - 1 from the maximum, a lower one takes 1
// from the current power, and both add what they took to their own maximum. No value is drained
// below 1, and where nothing can be taken the user gains nothing.
void BloodSucking::Drain(CActor* target) {
  CActor* user = AsActor(user_);
  if (user == nullptr || target == nullptr || IsDrainImmune(*target)) return;
  if (user->IsPlayerSide()) {
    const int m = target->maxPower_;
    const int o = std::max(1, m - 1);
    // A maximum of 8 becomes 7. At 1 or 0 the floor makes o at least m, so the drain ends here
    // without a log line or a refill.
    if (o >= m) return;
    LogNalvetraLine(kBloodMaxDrainKey, {target->GetLogName(), m - o});
    target->SetMaxPower(o);
    target->RecalcPower();
    // Tested first so that the refill line is not logged for a user already at full power.
    if (user->power_ < user->maxPower_) {
      LogNalvetraLine(kBloodRefillKey, {user->GetLogName()});
      RefillNalvetraPower(*user);
    }
    return;
  }
  const int rank = user->rank_;
  int drained = 0;
  if (rank >= 2) {
    const int m = target->maxPower_;
    // Rank 4 against a maximum of 8 leaves 8 - 4 + 1 = 5. Against a maximum of 2 the floor leaves
    // 1, so only 1 is lost.
    const int o = std::max(1, m - rank + 1);
    if (o >= m) return;
    LogNalvetraLine(kBloodMaxDrainKey, {target->GetLogName(), m - o});
    target->SetMaxPower(o);
    target->RecalcPower();
    // The real loss, not rank - 1, so the user cannot grow by more than the target gave.
    drained = m - o;
  } else {
    // The target's maximum stays untouched on this path; only its current power drops, from 8 to 7
    // for example.
    const int p = target->power_;
    const int o = std::max(1, p - 1);
    if (o >= p) return;
    LogNalvetraLine(kBloodPowerDrainKey, {target->GetLogName(), p - o});
    target->power_ = static_cast<uint8_t>(std::min<int>(o, target->maxPower_));
    target->RecalcPower();
    drained = 1;
  }
  const int before = user->maxPower_;
  // Growth stops at kMaxActorPower and the log names the real gain. A user already at the cap gets
  // no gain line but is still refilled below.
  const int grown = std::min<int>(kMaxActorPower, before + drained);
  if (grown > before) {
    LogNalvetraLine(kBloodGainKey, {user->GetLogName(), grown - before});
    user->SetMaxPower(grown);
  }
  RefillNalvetraPower(*user);
}

// --- SpearTheGungnir ---

int SpearTheGungnir::ShotEffect(int rank) {
  if (rank <= 2) return EffectTypeOf(eEffectType::NalvetraShot_1);
  if (rank == 3) return EffectTypeOf(eEffectType::NalvetraShot_2);
  return EffectTypeOf(eEffectType::NalvetraShot_3);
}

bool SpearTheGungnir::CanExecute() {
  // Execute and IsVisible follow the user's facing, not the direction to the target, so the turn
  // has to happen before them.
  if (target_ != nullptr) TurnToward(user_, target_);
  return true;
}

// An unseen user does not settle it: one seen cell along the line is enough for the skill to be
// shown.
bool SpearTheGungnir::IsVisible() const {
  const CActor* user = AsActor(user_);
  if (user == nullptr || map_ == nullptr) return false;
  if (IsSeenCell(user)) return true;
  const CCell* cell = map_->GetCellAt(user->GetPoints());
  for (int i = 0; i < range_ && cell != nullptr; ++i) {
    if (map_->IsVisible(cell->GetPoint(), nullptr)) return true;
    // Comes after the visibility test so that the target's own cell still counts.
    if (target_ != nullptr && cell->GetPoint() == target_->GetPoints()) return false;
    cell = cell->GetNeighbour(user->facing_ & 7);
  }
  return false;
}

void SpearTheGungnir::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr || map_ == nullptr) return;
  // The mask keeps the value within 0 to 7, as the step tables indexed with it below need.
  const int direction = user->facing_ & 7;
  // The line through walls and actors, up to the target (only the grid's end stops it).
  targets_.clear();
  const CCell* start = map_->GetCellAt(user->GetPoints());
  const CCell* end = start;
  int steps = 0;
  for (const CCell* cell = start ? start->GetNeighbour(direction) : nullptr; cell != nullptr && steps < range_;
       cell = cell->GetNeighbour(direction)) {
    ++steps;
    // Ends up as the last cell walked, whether or not an actor stood there; the shown flight takes
    // its path up to it.
    end = cell;
    CActor* actor = AsActor(cell->GetObj(eGameObjType::Actor));
    // Such actors are passed over without ending the line. No side is asked here, so an ally
    // standing in the way is collected too.
    if (actor == nullptr || actor == user || !actor->IsAlive() || actor->IsReleased() ||
        actor->HasState(ActorState::Hidden)) {
      continue;
    }
    targets_.push_back(actor);
    // The target is already in the list when the walk stops, so it is the last one struck. If it
    // is null or off the line, the spear goes on to its full range.
    if (actor == target_) break;
  }
  const bool several = targets_.size() > 1;
  const std::string text = FormatConstText(kSpearOpeningKey, {user->GetLogName()});
  int64_t sum = 0;
  int hits = 0;
  if (!shown_ || sequence_ == nullptr) {
    MessageLog::getInstance().AddMessage(text);
    for (IGameObj* obj : targets_) {
      CActor* x = AsActor(obj);
      if (CDungeonMap::IsAdjacent(x->GetPoints(), user->GetPoints())) TurnToward(x, user);
      const int damage = ApplyMethodDamageNow(user, x, this, several, true);
      // A negative result is no hit and stays out of both sum and count: 30, 20 and -1 average 50
      // / 2 = 25.
      if (damage < 0) continue;
      sum += damage;
      ++hits;
    }
    // The test on hits also prevents a division by zero when no target was hit.
    if (several && hits > 0) MessageLog::getInstance().AddMessage(FormatConstText(kBarrageAverageKey, {sum / hits}));
    return;
  }
  CCommandController& seq = *sequence_;
  seq.Emplace<CCmdLogMessage>(text, 0.0f);
  PlaySkillSeAndEffect(user, seq, EffectTypeOf(eEffectType::hatsudoR), 0.0f);
  if (target_ != nullptr) PushNotifyPlayerStruck(target_, 0.0f);
  float g = CEffect::GetDuration(EffectTypeOf(eEffectType::hatsudoR));
  seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0132), g);
  // An unseen user plays no motion, and the spear then leaves without the lead of 0.15.
  if (IsSeenCell(user)) {
    const int offset = user->category_ == eActorCategory::Player ? kSpearMotionPlayer : kSpearMotionNonPlayer;
    seq.Emplace<CCmdAttackAnim>(user, offset, false, g);
    // The attack command gets the bare offset, but the duration is looked up by full index, so the
    // direction is added here: 8 + 2 = 10.
    seq.Emplace<CCmdIdleAnim>(user, g + user->GetAnimDuration(offset + direction), false);
    seq.Emplace<CCmdSystemVoice>(user, eVoiceGroup::Attack, g);
    g += kSpearLead;
  }
  // The flight over the seen stretch of the line.
  float arrival = g;
  const std::vector<const CCell*> path = BarragePathCells(start, direction, end, range_);
  int first = -1;
  int last = -1;
  // With no seen stretch nothing flies, and arrival keeps the time of the throw for the hits and
  // the average line.
  if (!path.empty() && FindSeenSpan(*map_, path, first, last)) {
    const auto pointOf = [&](const CCell* cell) {
      return FloatPoint{static_cast<float>(cell->GetColumn() * CellPixels) + user->pixelOffset_.x,
                        static_cast<float>(cell->GetRow() * CellPixels) + kSpearLift};
    };
    // Starts from the cell before the first seen one, so that the spear flies into view; when the
    // path's first cell is seen, there is none before it.
    FloatPoint from = pointOf(path[static_cast<size_t>(first == 0 ? 0 : first - 1)]);
    from.x += kBarrageHalfCell * static_cast<float>(DirectionStepX[direction]);
    from.y += kBarrageHalfCell * static_cast<float>(DirectionStepY[direction]);
    const FloatPoint to = pointOf(path[static_cast<size_t>(last)]);
    arrival = FlightArrival(from, to, g, kSpearFlightPerUnit);
    ProjectileLook look;
    look.effect = ShotEffect(user->rank_);
    // Each direction is an eighth of a turn: direction 2 gives pi / 2.
    look.rotation = static_cast<float>(direction) * std::numbers::pi_v<float> / 4.0f;
    look.drawLayer = 2;
    (void)PushFlyingProjectile(seq, look, from, to, g, arrival);
  }
  for (IGameObj* obj : targets_) {
    CActor* x = AsActor(obj);
    // Nearer targets are struck earlier, and the cap keeps any hit from falling after the spear's
    // arrival.
    const float h = std::min(arrival, g + BarrageDistance(user->pixelPos_, x->pixelPos_) * kSpearHitPerUnit - kSpearHitEarly);
    if (CDungeonMap::IsAdjacent(x->GetPoints(), user->GetPoints())) PushTurnToward(x, user, g);
    PushNotifyPlayerStruck(x, g);
    // The damage comes back while the sequence is still being built, which is how the average can
    // be formatted below.
    const int damage = seq.PushMethodDamage(user, x, this, h, several, true);
    if (damage < 0) continue;
    sum += damage;
    ++hits;
    // Placed after the sum, so an unseen target counts in the average and only its looks and
    // sounds are left out.
    if (!IsSeenCell(x)) continue;
    seq.Emplace<CCmdDamageAnim>(x, false, h);
    seq.Emplace<CCmdSystemVoice>(x, eVoiceGroup::Damage, h);
    seq.Emplace<CCmdIdleAnim>(x, h + kSpearHurtIdle, true);
    HitFlashLook flash;
    flash.effectId = EffectTypeOf(eEffectType::hatsudoR);
    flash.scale = 1.5f;
    flash.offset = {50.0f, 30.0f};
    PushHitFlash(x, flash, h);
    seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0177), h);
  }
  if (several && hits > 0) seq.Emplace<CCmdLogMessage>(FormatConstText(kBarrageAverageKey, {sum / hits}), arrival);
}
