// Sulvarde's piercing pillar: every actor on her facing line to the floor's
// edge, and the player's big pillar of many critical strikes.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "game/action/damagesequences.h"
#include "game/actor/actor.h"
#include "game/actor/actorparams.h"
#include "game/actor/actorservices.h"
#include "game/actor/chars/charsteps.h"
#include "game/actor/chars/sulvarde.h"
#include "game/actor/damagerecords.h"
#include "game/attack/barragecommon.h"
#include "game/battle/battlecontext.h"
#include "game/command/cmdactor.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/command/deferredcall.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttypes.h"
#include "game/dungeon/messagelog.h"
#include "game/sound/setypes.h"
#include "game/sound/soundenums.h"
#include "game/state/gamedata.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

// Aims, times and reports a pillar that goes through a whole line of actors. CanExecute turns the
// user and fills targets_, and Execute works from that list, so the two must run in this order.
// Execute then picks between an ordinary pillar of one blow per target and, for the player, a big
// one of several critical strikes. With nothing to show, damage is applied at once; otherwise
// results are worked out now and pushed as timed commands. Both branches gather sum and count for
// the average line at the end.
constexpr const char* kPierceStrikeKey = "const_g_pszAttackActionMessage_0";
constexpr const char* kPierceTotalKey = "const_g_pszAttackActionMessage_1";
constexpr int kBigOneIn = 10;
constexpr uint32_t kPowerPerHitPair = 10;
// Caps the division in BigHits, so party power past 40 adds no more strikes.
constexpr uint32_t kMostHitPairs = 4;
constexpr float kBigPowerBase = 0.075f;
constexpr float kStrikeGap = 0.08f;
constexpr float kPillarScale = 1.5f;
constexpr float kBigScale = 2.0f;
constexpr float kCriticalScale = 2.5f;
constexpr FloatPoint kPiercePillarCentre{0.5f, 0.5f};

// One strike of a big pillar worked out now: the result, its actor and
// whether it was critical.
struct BigStrike {
  DamageResult result;
  CActor* struck = nullptr;
  bool critical = false;
};

// Works out one strike without applying it, so the caller decides when it lands. The callback
// reads the context's critical flag after CalcDamage has run, because the shake and flash need it
// later and the context itself is not handed back.
BigStrike ComputeBigStrike(const CAttackMethod& method, CActor& user, CActor& target, float at) {
  BigStrike strike;
  strike.result = charsteps::ComputeBlow(method, user, target, eAttackType::Barrage, eDamageFormula::Skill,
                                         eAttackType::Barrage, [&strike](BattleContext& context) {
                                           const int32_t damage = context.CalcDamage(eDamageFormula::Skill);
                                           strike.critical = context.critical;
                                           return damage;
                                         });
  strike.result.delay = at;
  CActor* named = AsActor(strike.result.target);
  // The result may name another actor than the one aimed at. The callers damage and log that one;
  // the aimed target is the fallback when none is named.
  strike.struck = named != nullptr ? named : &target;
  return strike;
}

// Without game data the power counts as 0, which still gives BigHits its least value of 2.
uint32_t PartyPower() {
  const GameData* game = ActorServices::getInstance().gameData;
  return game != nullptr ? game->BarrageStock() : 0;
}

}  // namespace

// Strikes come in pairs: power 25 gives 25 / 10 = 2 pairs plus the base 2, so 6. Power 0 gives 2,
// and 40 or more gives 10. The result is at least 2, which BigPower's division and strikes.back()
// in Execute rely on.
int PenetrateOnbashira::BigHits(uint32_t partyPower) {
  return 2 * static_cast<int>(std::min(partyPower / kPowerPerHitPair, kMostHitPairs)) + 2;
}

// Splits kPower over the strikes and adds 0.075 to each, so more strikes also mean more power in
// sum: 2 strikes add 0.15 to kPower, 10 add 0.75.
float PenetrateOnbashira::BigPower(int hits) { return kPower / static_cast<float>(hits) + kBigPowerBase; }

bool PenetrateOnbashira::CanExecute() {
  // Turning comes first because the trace below runs along facing_.
  if (user_ != nullptr && target_ != nullptr) TurnToward(user_, target_);
  // Cleared even when the trace is then skipped, so Execute cannot strike the targets of an
  // earlier use.
  targets_.clear();
  const CActor* user = AsActor(user_);
  // A missing user or map is not refused here: targets_ stays empty and Execute returns by itself.
  if (user == nullptr || map_ == nullptr) return true;
  std::vector<CActor*> found;
  // -1 stands where the other pillars pass their range, and the fifth argument, true here, is the
  // wall rule they tie to CannonShot orbs.
  map_->TraceLine(found, user->GetPoints(), user->facing_ & 7, -1, true, true, true);
  targets_.assign(found.begin(), found.end());
  return true;
}

void PenetrateOnbashira::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr || map_ == nullptr) return;
  // The category test comes first, so no random number is drawn for users other than the player;
  // swapping the two would shift the random sequence for them.
  big_ = user->category_ == eActorCategory::Player && GameRandom::Instance().nextUInt32() % kBigOneIn == 0;
  bool multi = targets_.size() > 1;
  int hits = 1;
  // Power and critical rate are set anew on each use, since a big pillar leaves its own values in
  // these members.
  power_ = kPower;
  criticalRate_ = 0;
  if (big_) {
    criticalRate_ = 100;
    hits = BigHits(PartyPower());
    power_ = BigPower(hits);
    multi = true;
  }
  const std::string text = pillarsteps::ThrowLine(*user);
  const int totalFlag = targets_.size() > 1 ? 1 : 0;
  int64_t sum = 0;
  int count = 0;
  // Ends a big pillar's work on one target: the strikes' total goes to the log and into the
  // average. count rises even if the total is 0, whereas an ordinary pillar counts a target only
  // when damage was dealt.
  const auto close = [&](CActor& struck, int32_t total, float at) {
    PutLogMessage(FormatConstText(kPierceTotalKey, {user->GetLogName(), struck.GetLogName(), total}), totalFlag, at);
    sum += total;
    ++count;
  };

  if (!shown_ || sequence_ == nullptr) {
    MessageLog::getInstance().AddMessage(text, 0);
    for (IGameObj* obj : targets_) {
      CActor* target = AsActor(obj);
      if (CDungeonMap::IsAdjacent(user->GetPoints(), target->GetPoints())) TurnToward(target, user);
      if (!big_) {
        const int dealt = ApplyMethodDamageNow(user, target, this, multi, true);
        if (dealt > 0) {
          sum += dealt;
          ++count;
        }
        continue;
      }
      // Every strike is worked out before any lands, as the shown pillar's are.
      std::vector<BigStrike> strikes;
      for (int i = 0; i < hits; ++i) {
        strikes.push_back(ComputeBigStrike(*this, *user, *target, 0.0f));
        // Nothing shakes here, so the number is dropped, but the call stays so that both branches
        // make the same calls in the same order, strike by strike.
        if (strikes.back().critical) (void)DrawShakeCount();
      }
      int32_t acc = 0;
      for (const BigStrike& strike : strikes) {
        strike.struck->ApplyDamage(strike.result);
        // A strike that missed has still gone through ApplyDamage, but adds no line and no damage.
        if (strike.result.hit == 0) continue;
        acc += strike.result.damage;
        AddLogMessage(FormatConstText(kPierceStrikeKey, {user->GetLogName(), strike.struck->GetLogName(),
                                                   strike.result.damage}),
                      1);
      }
      CActor& struck = *strikes.back().struck;
      close(struck, acc, 0.0f);
      (void)CheckDeathAfterDamage(&struck, user, static_cast<int>(eAttackType::Barrage), GetSkillId());
    }
    if (multi && targets_.size() > 1 && count > 0) pillarsteps::PutAverage(*this, sum, count, 0.0f);
    return;
  }

  CCommandController& seq = *sequence_;
  const float b = pillarsteps::PushShooterPose(*this, *user);
  seq.Emplace<CCmdLogMessage>(text, b, 0);
  seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0103), b);
  float tmax = b;

  // The flight to the floor's edge, drawn over the first stretch of the line the player sees.
  const int direction = user->facing_ & 7;
  pillarsteps::PillarFlight flight;
  flight.look.effect = EffectTypeOf(big_ ? eEffectType::Sulvarde_hadoken : eEffectType::Sulvarde_onbashira);
  // The big pillar's picture lies on its side: its turn is a quarter back.
  flight.look.rotation = big_ ? pillarsteps::Rotation(direction + 6) : pillarsteps::Rotation(direction);
  flight.look.scale = big_ ? kBigScale : kPillarScale;
  flight.centre = kPiercePillarCentre;
  flight.firstStretchOnly = true;
  // A null end means that no cell stops the flight. If no part of it is seen, the start time comes
  // back and tmax stays b.
  tmax = std::max(b, pillarsteps::PushPillarFlight(*this, *user, direction, nullptr, b, flight));

  for (IGameObj* obj : targets_) {
    CActor* target = AsActor(obj);
    const float t = pillarsteps::PushLineTargetStruck(*this, *user, *target, b, tmax);
    if (!big_) {
      const int dealt = seq.PushMethodDamage(user, target, this, t, multi, true);
      if (dealt <= 0) continue;
      sum += dealt;
      ++count;
      if (IsSeenCell(target)) pillarsteps::PushPillarHit(*this, *target, t);
      continue;
    }
    float o = t;
    int32_t acc = 0;
    CActor* struck = target;
    for (int i = 0; i < hits; ++i) {
      const BigStrike strike = ComputeBigStrike(*this, *user, *target, o);
      const int shakes = strike.critical ? DrawShakeCount() : 0;
      struck = strike.struck;
      // Pushed, not called, so the later strikes of this loop are worked out before this one
      // lands.
      PushCall(MakeDelegator(static_cast<IGameObj*>(struck), &IGameObj::ApplyDamage, strike.result), o);
      const bool shown = IsSeenCell(struck);
      if (strike.result.hit != 0) {
        acc += strike.result.damage;
        PushLogMessage(FormatConstText(kPierceStrikeKey, {user->GetLogName(), struck->GetLogName(), strike.result.damage}),
                       1, t);
        if (shown) {
          HitFlashLook look;
          if (strike.critical) {
            PushCriticalShake(shakes, o);
            seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0113), o);
            look.effectId = EffectTypeOf(eEffectType::Critical);
            look.scale = kCriticalScale;
            look.speed = 1.0f;
          } else {
            seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0100), o);
          }
          PushHitFlash(struck, look, o);
          seq.Emplace<CCmdDamageAnim>(struck, false, o);
          seq.Emplace<CCmdSystemVoice>(struck, eVoiceGroup::Damage, o);
        }
      }
      // Seen strikes follow 0.08 seconds apart, while on an unseen cell they share one time and
      // cost no waiting. Four seen strikes from t land at t, t + 0.08, t + 0.16 and t + 0.24, and
      // leave o at t + 0.32.
      if (shown) o += kStrikeGap;
    }
    close(*struck, acc, t);
    tmax = std::max(tmax, o);
    seq.Emplace<CCmdIdleAnim>(struck, o + 0.3f, true);
    // One check per target, at the end time of its strikes, so death is judged on the whole series
    // and not after the first fatal strike.
    PushCall(MakeDelegator(&CheckDeathAfterDamage, struck, user, static_cast<int>(eAttackType::Barrage), GetSkillId()),
             o);
  }
  if (multi) pillarsteps::PutAverage(*this, sum, count, tmax);
}
