// Sorvelle's aura attacks: the red aura's flurry of bursts and the yellow
// aura's blink and kick.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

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
#include "game/actor/actorflags.h"
#include "game/actor/chars/charsteps.h"
#include "game/actor/chars/sorvelle.h"
#include "game/battle/battlecontext.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttypes.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/turnrules.h"
#include "game/sound/setypes.h"
#include "game/sound/soundenums.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

using Orrin::Primitive::QzPoint;

// Works out both aura attacks in full in CanExecute and lets the execute methods carry out what
// was stored. The red attack rolls its bursts, computes every swing and leaves records for the
// base strike to play. The yellow one chooses a landing cell, computes the kick and picks a
// retreat, and its shown and immediate forms then go through the same moves, one as timed commands
// and one at once. CanExecute therefore has to run before the other methods of either attack, and
// it clears what the last use left.
constexpr const char* kSorvelleKickLineKey = "const_g_pszAttackActionMessage_0";
constexpr const char* kSorvelleBlinkKey = "const_g_pszYellowAuraTeleportMessage_0";
constexpr FloatPoint kSorvelleBlinkOffset{50.0f, -25.0f};
constexpr float kSorvelleBlinkScale = 0.8f;
constexpr int32_t kSorvelleBlinkBlend = 3;  // additive
constexpr FloatPoint kSorvelleKickOffset{50.0f, 15.0f};
constexpr float kSorvelleKickScale = 1.5f;
// The kick's motion after the blink, and when it lands.
constexpr int kSorvelleKickAnim = AnimIndex::Attack;
constexpr float kSorvelleKickLands = 0.25f;

// Adds in 64 bits and stops at the top of the 32-bit range, so that many large hits cannot wrap to
// a negative total: 2147483640 plus 100 gives 2147483647.
int32_t SorvelleSum(int32_t a, int32_t b) {
  return static_cast<int32_t>(std::min<int64_t>(int64_t{a} + b, std::numeric_limits<int32_t>::max()));
}

bool SorvelleLive(const IGameObj* obj) {
  const CActor* actor = AsActor(obj);
  return actor != nullptr && actor->IsAlive();
}

// The kick's stored result, applied when the presentation reaches it.
void SorvelleApplyResult(IGameObj* target, DamageResult result) {
  if (target != nullptr) target->ApplyDamage(result);
}

}  // namespace

// --- RedAuraSmash ---

bool RedAuraSmash::CanExecute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return false;
  // A dead actor as target refuses the use. No target, or one that is not an actor, is let through
  // and leads to the search by facing below.
  if (target_ != nullptr && target_->GetGameObjType() == eGameObjType::Actor && !SorvelleLive(target_)) return false;
  noRush_ = true;
  strikeTotalDamage_ = 0;
  swings_.clear();
  // The chosen target alone; without one in reach, the first actor her facing finds.
  IGameObj* target = SorvelleLive(target_) && IsInReach(user, target_) ? target_ : nullptr;
  if (target == nullptr) {
    SelectTargets(user_, nullptr);
    for (IGameObj* obj : targets_) {
      if (SorvelleLive(obj)) {
        target = obj;
        break;
      }
    }
  }
  // SelectTargets may have found several; the list is emptied so that the flurry keeps exactly one
  // target and one record.
  targets_.clear();
  if (target == nullptr) {
    targetCount_ = 0;
    InitTargetRecords(0);
    // With nobody to hit the attack still goes ahead, with no records and no bursts; returning
    // false would refuse the use instead.
    return true;
  }
  targets_.push_back(target);
  targetCount_ = 1;
  InitTargetRecords(1);
  CActor* victim = AsActor(target);

  // The bursts and whether each hits: all but the last one do.
  std::vector<bool> bursts;
  if (victim->HasStable(static_cast<int>(eStableState::Parry)) && !victim->HasCondition(eConditionType::Sealed)) {
    bursts.push_back(true);
  } else {
    accuracy_ = kFirstAccuracy;
    // A roll is stored before the loop ends on it, so a miss is the last burst: hits at 90 and 80
    // and a miss at 70 give hit, hit, miss. Seven rolls lead from 90 down to 30, and later ones
    // stay at 30, which is why the cap is needed where every roll hits.
    while (static_cast<int>(bursts.size()) < kMaxBursts) {
      const BattleAttack attack = GetBattleAttack();
      BattleContext context;
      context.Init(user, victim, &attack);
      const bool hit = context.CheckHit(eAttackType::Skill, 0);
      bursts.push_back(hit);
      if (accuracy_ > kLowestAccuracy) accuracy_ = static_cast<int8_t>(accuracy_ - kAccuracyStep);
      if (!hit) break;
    }
  }

  const float normalDuration = CEffect::GetDuration(hitEffects_[0].look.effectId);
  const float criticalDuration = CEffect::GetDuration(hitEffects_[1].look.effectId);
  // A Sealed user who is not on the player's side gets a single swing per burst; everyone else
  // gets the full number of the strike.
  const int swingsPerBurst = !user->IsPlayerSide() && user->HasCondition(eConditionType::Sealed) ? 1 : hitsPerSwing_;
  StrikeTargetRecord& record = targetRecords_.front();
  float start = 0.0f;
  for (const bool burstHits : bursts) {
    SwingRecord burst;
    burst.startTime = start;
    float longest = 0.0f;
    for (int r = 0; r < swingsPerBurst; ++r) {
      // The first swing comes 0.25 seconds into the burst and the others follow 0.08 apart: with
      // three swings from a start of 0, they land at 0.25, 0.33 and 0.41.
      const float at = start + kBurstFirstSwing + kBurstSwingGap * static_cast<float>(r);
      const BattleAttack attack = GetBattleAttack();
      BattleContext context;
      // A new context for each swing, so damage and critical are worked out swing by swing, while
      // the hit was settled by the burst's roll.
      context.Init(user, victim, &attack);
      DamageRequest request;
      request.attacker = user;
      request.target = victim;
      request.attackType = static_cast<eAttackType>(attackKind_);
      request.formula = static_cast<eDamageFormula>(damageFormula_);
      request.stat = eDamageStat::Hp;
      request.singleHit = 1;
      request.damage = context.CalcDamage(eDamageFormula::Normal);
      DamageResult result = DamageResult::Initial(burstHits, false, GetSkillId(), at);
      victim->OnAttacked(result, request);
      // Read back from the result rather than from the burst's roll, because OnAttacked is handed
      // the result and may change it. A burst that rolled a hit can so still hold swings that do
      // not count.
      const bool hit = result.hit != 0;
      if (hit) {
        ++record.hitCount;
        record.totalDamage = SorvelleSum(record.totalDamage, result.damage);
        strikeTotalDamage_ = SorvelleSum(strikeTotalDamage_, result.damage);
        burst.anyHit = true;
        // A negative time stands for no hit yet, so only the first swing that hits sets it.
        if (record.firstHitTime < 0.0f) record.firstHitTime = at;
      }
      const bool shownCritical = hit && context.critical;
      longest = std::max(longest, shownCritical ? criticalDuration : normalDuration);
      record.results.push_back(result);
      // An entry is pushed for every swing, 0 when there is no critical, so that the shakes stay
      // in line with the results by index. The shake count is drawn only for criticals.
      record.criticalShakes.push_back(shownCritical ? static_cast<uint8_t>(DrawShakeCount()) : 0);
    }
    burst.endTime = start + kBurstFirstSwing + kBurstSwingGap * static_cast<float>(swingsPerBurst);
    swings_.push_back(burst);
    // The next burst starts 0.3 seconds before the longest hit effect would end, counted from the
    // last swing. With three swings and an effect of 0.5 seconds that is 0.25 + 0.16 + 0.5 - 0.3,
    // so 0.61 after this start.
    start = start + kBurstFirstSwing + kBurstSwingGap * static_cast<float>(swingsPerBurst - 1) + longest - kBurstOverlap;
  }
  return true;
}

void RedAuraSmash::ExecuteAnimated() {
  if (sequence_ != nullptr && user_ != nullptr) {
    PlaySkillSeAndEffect(user_, *sequence_, EffectTypeOf(eEffectType::hatsudoR), 0.0f);
  }
  CStrikeAttack::ExecuteAnimated();
}

// --- YellowAuraTeleport ---

bool YellowAuraTeleport::KicksFromDestination() const {
  // Asks from the chosen landing cell, not from where the user stands, since the shown form needs
  // the answer while building its sequence, before she has moved.
  if (map_ == nullptr || target_ == nullptr) return false;
  const CCell* from = map_->GetCellAt(destination_);
  const CCell* to = map_->GetCellAt(target_->GetPoints());
  return from != nullptr && to != nullptr && map_->CanStepTo(from, to);
}

bool YellowAuraTeleport::CanExecute() {
  CActor* user = AsActor(user_);
  // Her own cell is the fallback: if no cell beside the target is found she stays there, and
  // KicksFromDestination decides whether she can still reach it.
  destination_ = user != nullptr ? user->GetPoints() : QzPoint{-1, -1};
  retreat_ = {-1, -1};
  kick_ = DamageResult{};
  effectId_ = EffectTypeOf(eEffectType::hit_strike);
  effectScale_ = kSorvelleKickScale;
  effectOffset_ = kSorvelleKickOffset;
  soundId_ = SETypeOf(eSEType::SE0100);
  const CCell* own = user != nullptr && map_ != nullptr ? map_->GetCellAt(user->GetPoints()) : nullptr;
  if (own == nullptr) return false;
  vx::Random& random = GameRandom::Instance();

  if (target_ == nullptr) {
    if (user->category_ != eActorCategory::Player) return false;
    QzPoint free;
    // Without a target the retreat holds the cell to blink to. In a corridor, or with no free
    // cell, it stays at -1, and the use still succeeds but leaves her where she is.
    if (own->GetRoomIndex() >= 0 && map_->FindFreeCellInRoom(free, user, own->GetRoomIndex(), 0)) retreat_ = free;
    return true;
  }
  const CCell* at = map_->GetCellAt(target_->GetPoints());
  if (at == nullptr) return false;

  // Beside the target, unless both stand in a corridor side by side.
  const bool corridor = own->GetRoomIndex() < 0 && at->GetRoomIndex() < 0 &&
                        CDungeonMap::IsAdjacent(user->GetPoints(), target_->GetPoints());
  if (!corridor) {
    std::vector<QzPoint> beside;
    for (int d = 0; d < DirectionCount; ++d) {
      const CCell* next = at->GetNeighbour(d);
      // A landing cell must belong to a room, be open to her and allow the step onto the target,
      // so a cell beside it that she could not kick from is left out. The generator is drawn from
      // only if a cell remains.
      if (next != nullptr && next->GetRoomIndex() >= 0 && map_->CanEnter(next, user, false) &&
          map_->CanStepTo(next, at)) {
        beside.push_back(next->GetPoint());
      }
    }
    if (!beside.empty()) destination_ = beside[random.nextUInt32() % beside.size()];
  }

  // The kick, worked out now.
  kick_ = charsteps::ComputeBlow(*this, *user, *target_, eAttackType::Skill, eDamageFormula::Normal, eAttackType::Melee,
                                 [](BattleContext& context) { return context.CalcDamage(eDamageFormula::Normal); });
  // After a miss the retreat stays unset, and she remains beside the target.
  if (kick_.hit == 0) return true;

  // The retreat: as far from the target as three steps allow, in the destination's room.
  const CCell* landing = map_->GetCellAt(destination_);
  const int room = landing != nullptr ? landing->GetRoomIndex() : -1;
  if (room < 0) {
    // Outside a room there is nothing to search, so the retreat is the landing cell itself: she
    // vanishes and comes back on the same spot.
    retreat_ = destination_;
    return true;
  }
  std::vector<QzPoint> farthest;
  int best = -1;
  const QzPoint centre = target_->GetPoints();
  for (int dy = -kRetreatSteps; dy <= kRetreatSteps; ++dy) {
    for (int dx = -kRetreatSteps; dx <= kRetreatSteps; ++dx) {
      const int steps = std::abs(dx) + std::abs(dy);
      // Steps are counted without diagonals, which cuts the 7 by 7 square down to a diamond: two
      // across and two down make 4 and are skipped. Cells nearer than the best so far are passed
      // over before the map is asked.
      if (steps > kRetreatSteps || steps < best) continue;
      const CCell* cell = map_->GetCell(centre.x + dx, centre.y + dy);
      if (cell == nullptr || !cell->IsFloor() || cell->GetRoomIndex() != room || !map_->CanEnter(cell, user, false)) {
        continue;
      }
      if (steps > best) {
        best = steps;
        // The list holds cells of the best distance only. If a cell 1 step away was kept and one 2
        // steps away follows, the first is dropped; further cells at 2 are added, and the draw
        // below is among equals.
        farthest.clear();
      }
      farthest.push_back(cell->GetPoint());
    }
  }
  retreat_ = farthest.empty() ? destination_ : farthest[random.nextUInt32() % farthest.size()];
  return true;
}

// One seen place is enough: her cell, the target's, the landing or the retreat. The last two come
// from CanExecute, so asking earlier would judge the cells of the previous use.
bool YellowAuraTeleport::IsVisible() const {
  if (IsSeenCell(user_)) return true;
  if (target_ != nullptr && IsSeenCell(target_)) return true;
  if (map_ == nullptr) return false;
  if (map_->IsVisible(destination_, nullptr)) return true;
  return HasRetreat() && map_->IsVisible(retreat_, nullptr);
}

void YellowAuraTeleport::MoveUserTo(const QzPoint& cell) {
  CActor* user = AsActor(user_);
  // The floor the user is on goes before the one kept by the skill, which serves only when she has
  // none.
  CDungeonMap* map = user != nullptr && user->floorMap_ != nullptr ? user->floorMap_ : map_;
  if (user == nullptr || map == nullptr) return;
  // The cell changes first; the drawn position, the current room and, for the player, the dimness
  // are then brought up to date with it.
  map->SetGameObjCell(cell.x, cell.y, user);
  user->CellToPixel(user->pixelPos_, cell);
  user->UpdateCurrentRoom();
  if (user->category_ == eActorCategory::Player) map->UpdateVisualDimness();
  if (user->IsPlayerSide()) map->MarkExplored(cell, nullptr);
}

float YellowAuraTeleport::PushBlink(const QzPoint& cell, float delay) {
  CGameObjManager* objects = CGameObjManager::FindInstance();
  if (sequence_ == nullptr || user_ == nullptr) return 0.0f;
  const int type = EffectTypeOf(eEffectType::Plint_Idou);
  if (CEffect* blink = objects != nullptr ? objects->CreateEffect(type) : nullptr) {
    blink->pixelOffset_ = kSorvelleBlinkOffset;
    blink->scaling_ = {kSorvelleBlinkScale, kSorvelleBlinkScale};
    blink->blendMode_ = kSorvelleBlinkBlend;
    blink->SetPoints(user_->GetPoints());
    // The effect is drawn at the given cell, while the user may still be elsewhere: the sequence
    // is built before her move takes place.
    user_->CellToPixel(blink->pixelPos_, cell);
    sequence_->Emplace<CCmdPlayOneShotEffect>(blink, delay);
  }
  sequence_->Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0614), delay);
  return CEffect::GetDuration(type);
}

float YellowAuraTeleport::BlinkAt(const QzPoint& cell, float delay) {
  const CActor* user = AsActor(user_);
  const bool player = user != nullptr && user->category_ == eActorCategory::Player;
  // A blink nobody sees costs no time: from a delay of 1.0 and an effect of 0.5 seconds the result
  // is 1.5 when shown and still 1.0 when not. The player's own blinks are shown in any case.
  if (!player && (map_ == nullptr || !map_->IsVisible(cell, nullptr))) return delay;
  return delay + PushBlink(cell, delay);
}

void YellowAuraTeleport::ExecuteAnimated() {
  CActor* user = AsActor(user_);
  if (user == nullptr || sequence_ == nullptr) return;
  CCommandController& seq = *sequence_;
  PlaySkillSeAndEffect(user, seq, EffectTypeOf(eEffectType::hatsudoR), 0.0f);
  float t = CEffect::GetDuration(EffectTypeOf(eEffectType::hatsudoR));
  seq.Emplace<CCmdSystemVoice>(user, eVoiceGroup::Spell, t);
  PushLogMessage(FormatConstText(kSorvelleBlinkKey, {user->GetLogName()}), 0, t);
  seq.Emplace<CCmdSetVisibility>(user, false, t);
  // She has not moved yet while the commands are being queued, so this tests and uses the cell she
  // leaves.
  if (IsSeenCell(user)) t += PushBlink(user->GetPoints(), t);

  if (target_ == nullptr) {
    if (HasRetreat()) {
      PushCall(MakeDelegator(this, &YellowAuraTeleport::MoveUserTo, retreat_), t);
      t = BlinkAt(retreat_, t);
    }
    seq.Emplace<CCmdSetVisibility>(user, true, t);
    return;
  }
  // The move is timed at the start of the arrival blink, while she is hidden; she is made visible
  // only after it, so the jump between the cells is not seen.
  PushCall(MakeDelegator(this, &YellowAuraTeleport::MoveUserTo, destination_), t);
  t = BlinkAt(destination_, t);
  seq.Emplace<CCmdSetVisibility>(user, true, t);
  PushTurnToward(user, target_, t);
  if (!KicksFromDestination()) return;

  PushAttackMotion(user, false, kSorvelleKickAnim, SETypeOf(eSEType::SE0103), kick_.hit != 0, t);
  // The blow lands 0.25 seconds into the motion, and t moves on to that moment for the damage, the
  // hurt reaction and the message. The return to idle is counted from there.
  t += kSorvelleKickLands;
  const float kickEnds = t + user->GetAnimDuration(kSorvelleKickAnim);
  seq.Emplace<CCmdIdleAnim>(user, kickEnds, true);
  PushCall(MakeDelegator(&SorvelleApplyResult, target_, kick_), t);
  PushNotifyPlayerStruck(target_, 0.0f);
  // A miss is still handed to the target by the call above, but it brings no reaction, message or
  // retreat.
  if (kick_.hit == 0) return;
  CActor* target = AsActor(target_);
  if (target != nullptr) PushHurtReaction(target, t);
  PushSkillEffect(target_, t);
  PushLogMessage(FormatConstText(kSorvelleKickLineKey, {user->GetLogName(), LogNameOf(target_), kick_.damage}), 0, t);
  // The damage is applied later by the queued call, so the HP read here is still that from before
  // the kick. Damage of 29 against 30 HP returns the target to idle; 30 against 30 registers its
  // death.
  if (target != nullptr && kick_.damage < target->hp_) {
    seq.Emplace<CCmdIdleAnim>(target, kickEnds, true);
  } else if (target != nullptr) {
    DeadInfo death;
    death.victim = target;
    death.killer = user;
    death.visible = kick_.targetVisible;
    death.attackType = static_cast<int32_t>(eAttackType::Skill);
    death.skillId = GetSkillId();
    death.awardsExperience = 1;
    PushRegisterDeath(death, t);
  }
  if (!HasRetreat()) return;
  // She vanishes at the moment of the blow, not at the end of the motion. The move follows after
  // the leaving blink, and the arrival blink comes before she is shown again.
  seq.Emplace<CCmdSetVisibility>(user, false, t);
  t = BlinkAt(destination_, t);
  PushCall(MakeDelegator(this, &YellowAuraTeleport::MoveUserTo, retreat_), t);
  PushTurnToward(user, target_, t);
  t = BlinkAt(retreat_, t);
  seq.Emplace<CCmdSetVisibility>(user, true, t);
}

// The same course as the shown form without effects or waits. It uses the stored cells and the
// stored kick and works out nothing anew, so both forms lead to the same places and damage.
void YellowAuraTeleport::ExecuteImmediate() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  AddLogMessage(FormatConstText(kSorvelleBlinkKey, {user->GetLogName()}), 0);
  if (target_ == nullptr) {
    if (HasRetreat()) MoveUserTo(retreat_);
    return;
  }
  MoveUserTo(destination_);
  TurnToward(user, target_);
  if (!KicksFromDestination()) return;
  CActor* target = AsActor(target_);
  // Read before the result is applied, as the HP may have dropped afterwards: with 50 HP and a
  // kick of 30, comparing 30 with the 20 left would report a death that did not happen.
  const int32_t hpBefore = target != nullptr ? target->hp_ : 0;
  SorvelleApplyResult(target_, kick_);
  if (kick_.hit == 0) return;
  AddLogMessage(FormatConstText(kSorvelleKickLineKey, {user->GetLogName(), LogNameOf(target_), kick_.damage}), 0);
  if (target != nullptr && kick_.damage >= hpBefore) {
    DeadInfo death;
    death.victim = target;
    death.killer = user;
    death.visible = kick_.targetVisible;
    death.attackType = static_cast<int32_t>(eAttackType::Skill);
    death.skillId = GetSkillId();
    death.awardsExperience = 1;
    RegisterDeathNow(death);
  }
  if (HasRetreat()) {
    MoveUserTo(retreat_);
    // Turned a second time because the target may lie in another direction from the retreat than
    // from the landing cell.
    TurnToward(user, target_);
  }
}
