// Nevelisk's boss form: its turn hooks, the rabbits' beam and the summon.
#include <algorithm>
#include <memory>
#include <string>

#include "game/action/actionmanager.h"
#include "game/action/attackaction.h"
#include "game/command/cmdactor.h"
#include "game/command/cmdcamera.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdscreen.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/action/damagesequences.h"
#include "game/command/deferredcall.h"
#include "game/action/screenactions.h"
#include "game/action/spawnaction.h"
#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/actor/actorservices.h"
#include "game/actor/chars/charsteps.h"
#include "game/actor/chars/nevelisk.h"
#include "game/attack/skillattack.h"
#include "game/attack/spellcardsteps.h"
#include "game/condition/condition.h"
#include "game/condition/conditiontypes.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/messagelog.h"
#include "game/script/drawenums.h"
#include "game/sound/setypes.h"
#include "game/sound/soundenums.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

// These three name the text templates that FormatConstText fills in: the user's log name for the
// first two, the actor's name and the condition's name for the third.
constexpr const char* kRabbitBeamKey = "const_g_pszRabbitBeam_0";
constexpr const char* kSummonRabbitKey = "const_g_pszSummonLunarabbit_0";
constexpr const char* kLostConditionKey = "const_g_szInactivateConditionMessage_0";
constexpr int kBeamCutIn = 46;
constexpr int kBeamAttackSet = static_cast<int>(eAnim::RabbitChanBeam_Attack);
constexpr int kBeamImpactSet = static_cast<int>(eAnim::RabbitChanBeam_Impact);
// The heal of a spared actor writes this skill id (the beam's own heal line).
constexpr int16_t kBeamHealSkill = 234;
constexpr float kBeamCameraMove = 0.4f;
constexpr float kBeamImpactLead = 0.5f;
constexpr int kBeamEasing = 1;
constexpr float kBeamShake = 120.0f;
// The kinds the beam heals on its user's side.
constexpr eActorType kBeamSparedTypes[] = {eActorType::Lunarabbit, eActorType::Veroviv1, eActorType::Veroviv2,
                                           eActorType::Veroviv3};

// Setup adds these after the rows of Nevelisk::Setup, and the turn hooks fetch them through
// kBeamIndex and kSummonIndex. Reordering them, or changing how many rows the base adds, shifts
// those places and must go together with the constants.
constexpr SkillRow kBossNeveliskExtraRows[] = {
    SkillRowOf<RabbitBeam>(eSkillId::RabbitBeam, eAttackType::Skill, eDamageFormula::Fixed, eReachShape::SameRoom, 1,
                           0),
    SkillRowOf<SummonLunarabbit>(eSkillId::SummonLunarabbit, eAttackType::Skill, eDamageFormula::Normal,
                                 eReachShape::SameRoom, 1, 0),
};

// The aura: repeating, drawn behind-and-through the boss at twice its size.
std::unique_ptr<CEffect> MakeOmenAura(CTextureContainer* textures) {
  auto aura = std::make_unique<CEffect>(textures);
  aura->SetEffectType(EffectTypeOf(eEffectType::Nevelisk_OmenAura));
  aura->drawLayer_ = 1;
  aura->centre_ = {0.5f, 0.8f};
  aura->scaling_ = {2.0f, 2.0f};
  aura->playOnce_ = 0;
  aura->SetAnim(0);
  return aura;
}

// The const_cast is there only because FloorOf takes a mutable pointer; nothing is written here.
// Without a floor the result is null, and QueueBossAttack then drops the attack.
CActor* FloorPlayer(const CActor& owner) {
  const CDungeonMap* floor = charsteps::FloorOf(const_cast<CActor*>(&owner), nullptr);
  return floor ? floor->GetViewer() : nullptr;
}

// A null target, method or manager drops the attack silently. The callers are not told, so
// OnTurnAI reloads its timer and sets summoned_ even on a turn when nothing was queued.
void QueueBossAttack(CActor* user, IGameObj* target, CAttackMethod* method) {
  CActionManager* actions = CActionManager::GetInstance();
  if (actions == nullptr || method == nullptr || target == nullptr) return;
  actions->Add(std::make_unique<CAttackAction>(user, target, method));
}

}  // namespace

// --- BossNevelisk ---

BossNevelisk::BossNevelisk(CActor* actor) : Nevelisk(actor) {}

// The base Setup has to run first: it lays down the skills that come ahead of the two extra rows.
void BossNevelisk::Setup() {
  Nevelisk::Setup();
  AddSkills(*this, kBossNeveliskExtraRows);
  SetFollower(MakeOmenAura(GetActor()->GetTextures()));
  beamTimer_ = kFirstBeamTimer;
}

// A summon on an earlier turn makes this attack certain; otherwise it comes with kEmotionalChance
// percent. The && means the random number is drawn only when summoned_ is 0. Clearing the flag
// afterwards makes each summon good for one certain attack.
void BossNevelisk::OnTurnStartAI() {
  if (summoned_ == 0 && GameRandom::Instance().nextUInt32() % 100 >= kEmotionalChance) return;
  QueueBossAttack(GetActor(), FloorPlayer(*GetActor()), GetAttackMethod(kEmotionalIndex));
  summoned_ = 0;
}

// One turn can queue two attacks, the beam first and the summon behind it, since the beam branch
// does not return.
void BossNevelisk::OnTurnAI() {
  StepEmotionCounter();
  CActor* owner = GetActor();
  CActor* player = FloorPlayer(*owner);
  // The reload happens before the decrement below, on the same turn, so the drawn number is the
  // exact gap in turns. A draw of 3 becomes 2 this turn, then 1, then 0, and the beam is queued
  // again on the third turn after this one.
  if (beamTimer_ == 0) {
    QueueBossAttack(owner, player, GetAttackMethod(kBeamIndex));
    beamTimer_ = static_cast<int16_t>(RandomFacade::Instance().Range(3, 10));
  }
  --beamTimer_;
  // Below kCrowdedRabbits the summon is queued every turn. From that count on, it passes only with
  // kCrowdedSummonChance percent, and a failed roll leaves summoned_ as it was.
  if (CountAlliedRabbits() >= kCrowdedRabbits &&
      GameRandom::Instance().nextUInt32() % 100 >= kCrowdedSummonChance) {
    return;
  }
  QueueBossAttack(owner, player, GetAttackMethod(kSummonIndex));
  summoned_ = 1;
}

// Counts the living rabbits of the summoned kind on the boss's side, leaving out the boss itself.
// With no object manager it answers 0, which OnTurnAI takes as room for more.
int BossNevelisk::CountAlliedRabbits() const {
  const CActor* owner = GetActor();
  CGameObjManager* objects = CGameObjManager::FindInstance();
  if (objects == nullptr) return 0;
  int n = 0;
  for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
    const CActor* other = AsActor(obj);
    if (other != nullptr && other != owner && other->IsAlive() && other->actorType_ == SummonLunarabbit::kRabbitType &&
        other->IsAllyOf(*owner)) {
      ++n;
    }
  }
  return n;
}

// The trophy hook may be unset, so it is tested before the call. Returning true lets the death go
// ahead.
bool BossNevelisk::ConfirmDeath(const DeadInfo& /*info*/) {
  if (const auto& unlock = ActorServices::getInstance().unlockTrophy) unlock(kTrophy);
  return true;
}

// --- RabbitBeam ---

int32_t RabbitBeam::BeamValue(int64_t hp, int64_t maxHp, int rank) {
  // A percentage w of the current HP plus the same percentage of the maximum, each rounded down by
  // itself. Rank 3 gives w = 25, so 50 of 200 HP makes 12 + 50 = 62. At rank 8 w is 50, and an
  // actor at full HP gets its whole maximum. Negative HP counts as 0; the 64-bit sum is capped to
  // fit the result.
  const int64_t w = (static_cast<int64_t>(rank) + 2) * 5;
  const int64_t value = std::max<int64_t>(hp, 0) * w / 100 + std::max<int64_t>(maxHp, 0) * w / 100;
  return static_cast<int32_t>(std::min<int64_t>(value, INT32_MAX));
}

// The order of the tests matters. Scapegoat or Berserk comes first, so even the user is struck
// while it has one of them. After that foes are struck and the user is spared, and an ally is
// spared only when its kind is in the list; other allies are struck too.
bool RabbitBeam::Spares(const CActor& user, const CActor& actor) {
  if (actor.HasCondition(eConditionType::Scapegoat) || actor.HasCondition(eConditionType::Berserk)) return false;
  if (charsteps::AreFoes(user, actor)) return false;
  if (&actor == &user) return true;
  return std::any_of(std::begin(kBeamSparedTypes), std::end(kBeamSparedTypes),
                     [&actor](eActorType type) { return actor.actorType_ == ActorTypeOf(type); });
}

// Goes through every condition type by number and gives each active one that is neither bad nor
// innate an even chance of being lost, with a log line for each loss. It is handed the actor
// because Execute may run it later, as a deferred call.
void RabbitBeam::RemoveConditions(CActor* actor) {
  if (actor == nullptr) return;
  for (int n = 0; n < ConditionTypeCount; ++n) {
    if (Condition::IsBadType(n) || !actor->conditions_.IsActive(n)) continue;
    const ConditionSlot* slot = actor->conditions_.GetSlot(n);
    if (slot != nullptr && (slot->flags & ConditionSlotFlag::Innate) != 0) continue;
    if (!GameRandom::Instance().chance(0.5f)) continue;
    actor->conditions_.Remove(n);
    MessageLog::getInstance().AddMessage(
        FormatConstText(kLostConditionKey, {actor->GetLogName(), std::string(Condition::GetNameText(n))}));
  }
}

// Rebuilds the target list from scratch, so nothing stays from an earlier use. The user is put in
// without a reach test, as the beam also hits or heals its own caster. It answers true even with
// an empty list: the beam is then shown without striking anyone.
bool RabbitBeam::CanExecute() {
  targets_.clear();
  CActor* user = AsActor(user_);
  CGameObjManager* objects = CGameObjManager::FindInstance();
  if (user == nullptr || objects == nullptr) return true;
  for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
    CActor* other = AsActor(obj);
    if (other != nullptr && other->IsAlive() && (other == user || IsInReach(user, other))) targets_.push_back(other);
  }
  return true;
}

// With a sequence, everything is laid out as timed commands and hitAt marks when the blows land.
// Without one, the line is logged and the damage, heals and condition losses are applied at once,
// in the same order.
void RabbitBeam::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  IGameObj* aim = target_ != nullptr ? target_ : user;
  CActor* viewer = map_ ? map_->GetViewer() : nullptr;
  TurnToward(user, aim);
  const std::string text = FormatConstText(kRabbitBeamKey, {user->GetLogName()});
  CCommandController* seq = sequence_;
  const bool cutIn = ShouldPlayCutIn(kBeamCutIn);
  float hitAt = 0.0f;
  if (seq != nullptr) {
    seq->Emplace<CCmdLogMessage>(text, 0.0f);
    seq->Emplace<CCmdMoveCamera>(nullptr, user->pixelPos_, 0.0f, kBeamCameraMove, kBeamEasing);
    // b is the time at which the cast poses start. It is set back to 0 when the cut-in plays, and
    // pushed on by the length of the casting effect for an enemy, which shows that effect instead
    // of the two poses.
    float b = kBeamCameraMove;
    if (cutIn) {
      seq->Emplace<CCmdPlayCutIn>(kBeamCutIn, kBeamCameraMove, true);
      b = 0.0f;
    }
    if (user->category_ == eActorCategory::Enemy) {
      PlaySkillSeAndEffect(user, *seq, EffectTypeOf(eEffectType::hatsudoR), 0.0f);
      b += CEffect::GetDuration(EffectTypeOf(eEffectType::hatsudoR));
    } else {
      const int first = user->category_ == eActorCategory::Player ? Nevelisk::kPlayerFidget : AnimIndex::SkillAttack;
      const int second = user->category_ == eActorCategory::Player ? Nevelisk::kPlayerCast : AnimIndex::SkillAttack + 1;
      seq->Emplace<CCmdPlayAnim>(user, first, false, b);
      seq->Emplace<CCmdPlayAnim>(user, second, false, b + user->GetAnimDuration(first));
    }
    seq->Emplace<CCmdSystemVoice>(user, eVoiceGroup::Spell, b);
    PushPlayAnimation(*seq, kBeamAttackSet, b, nullptr);
    const float beamEnd = b + spellcard::SetPlayTime(kBeamAttackSet);
    const float arrive = beamEnd + kBeamCameraMove;
    seq->Emplace<CCmdMoveCamera>(aim, user->pixelPos_, aim->pixelPos_, beamEnd, arrive, kBeamEasing);
    // The lead is longer than the camera move, so the impact set begins 0.1 before the attack set
    // ends. With beamEnd at 2.4 the camera arrives at 2.8 and the impact starts at 2.3.
    const float impactAt = std::max(arrive - kBeamImpactLead, 0.0f);
    PushPlayAnimation(*seq, kBeamImpactSet, impactAt, nullptr);
    const float impactEnd = impactAt + spellcard::SetPlayTime(kBeamImpactSet);
    // The larger of the two ends is taken because an impact set shorter than the lead would be
    // over before the camera arrives, and the shake would end before it began.
    seq->Emplace<CCmdAnimationShakeCamera>(aim->pixelPos_, kBeamShake, spellcard::kShakePeriod, arrive,
                                           std::max(impactEnd, arrive), true, true, 0.0f);
    seq->Emplace<CCmdIdleAnim>(user, impactEnd, true);
    float back = impactEnd;
    // A beam on the player leaves the camera where it is.
    if (aim != viewer && viewer != nullptr) {
      seq->Emplace<CCmdMoveCamera>(viewer, aim->pixelPos_, viewer->pixelPos_, impactEnd, impactEnd + kBeamCameraMove,
                                   kBeamEasing);
      back = impactEnd + kBeamCameraMove;
    }
    PushCall(MakeDelegator(&spellcard::CameraFollow, static_cast<const IGameObj*>(viewer), false), back);
    // Counted back from the end of the impact, so that the hit flash finishes together with it. An
    // effect longer than that gives 0, not a negative time.
    hitAt = std::max(impactEnd - CEffect::GetDuration(EffectTypeOf(eEffectType::speca_Hit)), 0.0f);
  } else {
    MessageLog::getInstance().AddMessage(text);
  }
  for (IGameObj* obj : targets_) {
    CActor* x = AsActor(obj);
    if (x == nullptr) continue;
    // Worked out anew for each target, since it depends on that target's own HP, and stored in the
    // member before either branch uses it. A spared actor is healed by half: a value of 62 heals
    // 31.
    fixedDamage_ = BeamValue(x->hp_, x->maxHp_, user->rank_);
    int damage = 0;
    if (Spares(*user, *x)) {
      if (seq != nullptr) {
        seq->PushFixedHeal(user, x, eAttackType::Skill, kBeamHealSkill, fixedDamage_ / 2, hitAt, true);
      } else {
        ApplyFixedHealNow(user, x, eAttackType::Skill, kBeamHealSkill, fixedDamage_ / 2, true);
      }
    } else if (seq != nullptr) {
      damage = seq->PushMethodDamage(user, x, this, hitAt, false, true);
      // Queued after the damage and for the same moment. It does not look at the damage dealt, so
      // a blow that did nothing can still cost the target its conditions.
      PushCall(MakeDelegator(&RabbitBeam::RemoveConditions, x), hitAt);
    } else {
      damage = ApplyMethodDamageNow(user, x, this, false, true);
      RemoveConditions(x);
    }
    if (seq != nullptr) PushNotifyPlayerStruck(x, 0.0f);
    x->PlayStandAnim(x->facing_);
    // Spared actors keep damage at 0, so they get no flinch, voice, flash or sound; nor does a
    // target whose blow came to nothing.
    if (damage <= 0 || seq == nullptr) continue;
    seq->Emplace<CCmdDamageAnim>(x, false, hitAt);
    seq->Emplace<CCmdSystemVoice>(x, eVoiceGroup::Damage, hitAt);
    HitFlashLook look;
    look.effectId = EffectTypeOf(eEffectType::speca_Hit);
    look.offset = {50.0f, 25.0f};
    PushHitFlash(x, look, hitAt);
    seq->Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0610), hitAt);
  }
}

// --- SummonLunarabbit ---

void SummonLunarabbit::Execute() {
  // The log line comes before the action manager is asked for, so the summon is announced even
  // when no rabbit can be queued.
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  user->PlayStandAnim(user->facing_);
  PutLogMessage(FormatConstText(kSummonRabbitKey, {user->GetLogName()}), 0, 0.0f);
  if (map_ != nullptr && sequence_ != nullptr && shown_) PushNotifyPlayerStruck(map_->GetViewer(), 0.0f);
  const int n = RandomFacade::Instance().Range(2, 6);
  CActionManager* actions = CActionManager::GetInstance();
  if (actions == nullptr) return;
  // Each rabbit is a spawn action of its own, with the user's rank and the low byte of its level.
  // The cell {-1, -1} names no place on the floor, and the action finds one itself.
  for (int i = 0; i < n; ++i) {
    // A rabbit with no free room cell is not placed; the others still come.
    actions->AddConcurrentAction(std::make_unique<CSpawnAction>(
        kRabbitType, static_cast<int>(eActorCategory::Boss), user->rank_, user->level_ & 0xFF,
        Orrin::Primitive::QzPoint{-1, -1}, false));
  }
}
