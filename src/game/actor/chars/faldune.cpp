/*
 * Runs one character in all her roles: Setup chooses animations and attacks by category, and the
 * turn and update hooks then drive three pieces of state. A charge opens with StartCharge, ripens
 * as OnTurnAI counts, and ends in CancelCharge or FinishCharge, with an aura shown meanwhile. A
 * meteor fall is gathered in a pending record, moved to a queued one at the start of a turn and
 * collected once through TakeQueuedFall. The summoned rabbit is held by handle alone, so each use
 * looks it up again, and a handle that finds nobody is dropped.
 */
#include "game/actor/chars/faldune.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <span>

#include "game/action/actionmanager.h"
#include "game/action/attackaction.h"
#include "game/actor/actoranim.h"
#include "game/actor/actoranimdef.h"
#include "game/actor/actorenums.h"
#include "game/actor/actorflags.h"
#include "game/actor/actoroverlays.h"
#include "game/actor/actorparams.h"
#include "game/actor/actorservices.h"
#include "game/actor/chars/charstance.h"
#include "game/actor/chars/charsteps.h"
#include "game/actor/chars/faldunebazooka.h"
#include "game/actor/chars/faldunecannon.h"
#include "game/actor/chars/talvo.h"
#include "game/actor/damagerecords.h"
#include "game/attack/generalattack.h"
#include "game/attack/strikeattack.h"
#include "game/condition/protectiveconditions.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/turnrules.h"
#include "game/files/textkeyhash.h"
#include "game/item/equipimpl.h"
#include "game/item/item.h"
#include "game/script/drawenums.h"
#include "game/state/consttext.h"
#include "vx/system/logging.h"

namespace {

// Setup and OnTurnStartAI address these rows by position, with the basic attack at 0, so a new row
// must not shift the others. The bazooka and its fall share one skill id and can be told apart
// only by their place in the list.
constexpr SkillRow kFaldunePlayerMethods[] = {
    BasicRow<CGeneralAttack>(),
    SkillRowOf<MeteoBazooka>(eSkillId::MeteoBazooka, eAttackType::Barrage, eDamageFormula::Skill,
                               eReachShape::Diamond, 5, 10),
    SkillRowOf<HarmonicaBlaster>(eSkillId::HarmonicaBlaster, eAttackType::Barrage, eDamageFormula::Skill,
                               eReachShape::Line, 6, 10),
    SkillRowOf<LightingSteal>(eSkillId::LightingSteal, eAttackType::Skill, eDamageFormula::Fixed, eReachShape::Line,
                               5, 10),
    SkillRowOf<SummonMechaRabbit>(eSkillId::SummonMechaRabbit, eAttackType::Skill, eDamageFormula::Skill,
                               eReachShape::Diamond, 5, 10),
    SkillRowOf<MeteoBazookaFall>(eSkillId::MeteoBazooka, eAttackType::Barrage, eDamageFormula::Skill,
                               eReachShape::Diamond, 5, 10),
};

// CoveringFire has to stay at index 1, where Setup sets its sight range.
constexpr SkillRow kFaldunePartnerMethods[] = {
    BasicRow<CGeneralAttack>(),
    SkillRowOf<CoveringFire>(eSkillId::CoveringFire, eAttackType::Barrage, eDamageFormula::Skill,
                               eReachShape::Diamond, 5, 20),
    SkillRowOf<SummonVeroviv>(eSkillId::SummonVeroviv, eAttackType::Melee, eDamageFormula::Normal,
                               eReachShape::SameRoom, 1, 15),
    SkillRowOf<LunalightCharge>(eSkillId::LunalightCharge, eAttackType::Skill, eDamageFormula::Normal,
                               eReachShape::Line, 127, 5),
    SkillRowOf<LunalightCannon>(eSkillId::LunalightCannon, eAttackType::RangedSkill, eDamageFormula::Fixed,
                               eReachShape::Adjacent, 1, 100),
};

// The same skills in the same order as the partner's, but covering fire and the charge reach the
// whole room here. Setup leaves the sight range of this list as the row made it.
constexpr SkillRow kFalduneBossMethods[] = {
    BasicRow<CGeneralAttack>(),
    SkillRowOf<CoveringFire>(eSkillId::CoveringFire, eAttackType::Barrage, eDamageFormula::Skill,
                               eReachShape::SameRoom, 1, 20),
    SkillRowOf<SummonVeroviv>(eSkillId::SummonVeroviv, eAttackType::Melee, eDamageFormula::Normal,
                               eReachShape::SameRoom, 1, 15),
    SkillRowOf<LunalightCharge>(eSkillId::LunalightCharge, eAttackType::Skill, eDamageFormula::Normal,
                               eReachShape::SameRoom, 1, 15),
    SkillRowOf<LunalightCannon>(eSkillId::LunalightCannon, eAttackType::RangedSkill, eDamageFormula::Fixed,
                               eReachShape::Adjacent, 1, 100),
};

// The enemy's list; the non-player has its strike alone.
constexpr SkillRow kFaldunePlainMethods[] = {
    BasicRow<CStrikeAttack>(),
    SkillRowOf<CoveringFire>(eSkillId::CoveringFire, eAttackType::Barrage, eDamageFormula::Skill,
                               eReachShape::Diamond, 5, 20),
};

// Method parameters the rows do not carry.
constexpr float kFaldunePowerMeteor = 0.25f;
constexpr float kFaldunePowerHarmonica = 1.25f;
constexpr float kFaldunePowerSteal = 0.1f;
constexpr float kFaldunePowerRabbit = 2.0f;
constexpr int kFalduneCoverSight = 5;
// These count the basic attack as 0, so the first skill has index 1.
constexpr int kFaldunePlayerMeteorIndex = 1;
constexpr int kFaldunePlayerHarmonicaIndex = 2;
constexpr int kFaldunePlayerStealIndex = 3;
constexpr int kFaldunePlayerRabbitIndex = 4;
constexpr int kFalduneCoverIndex = 1;

// Indexed from the first skill, not from the basic attack: the rabbit is barrage 3 here but method
// 4 in the player's list.
constexpr std::array<int, 4> kFalduneBarrageCosts = {1, 3, 5, 15};
constexpr int kFalduneRabbitBarrage = 3;

// The requests that break a held charge: whatever stops her acting or
// takes her aim away.
constexpr eConditionType kFalduneChargeBreakers[] = {
    eConditionType::Confusion, eConditionType::Sleep,   eConditionType::Freeze,      eConditionType::Scapegoat,
    eConditionType::Berserk,   eConditionType::Sheltered, eConditionType::Dozing,    eConditionType::Slumber,
    eConditionType::Hibernation, eConditionType::Sealed,
};

// Her sheet's own poses, after the shared layout's pages: frame-table page 6
// holds the cannon shot by facing (cells 0 to 7); page 7 the charging pose
// (cell 0), the bazooka (cell 1) and the harmonica by facing (cells 2 to 9).
constexpr uint16_t kFalduneCannonPage = 6;
constexpr uint16_t kFaldunePosePage = 7;
constexpr uint16_t kFalduneChargeCell = 0;
constexpr uint16_t kFalduneBazookaCell = 1;
constexpr uint16_t kFalduneHarmonicaCell = 2;

AnimDef FalduneTimed(int index, int fps, int count) { return charsteps::TimedAnim(index, fps, count); }

// Repeats one cell for every frame, which gives a still pose lasting count / fps: 10 frames at 10
// fps hold it for one second. Both numbers are stored in 8 signed bits, so they must not exceed
// 127.
AnimDef FaldunePose(uint16_t page, uint16_t cell, int fps, int count) {
  AnimDef def;
  def.fps = static_cast<int8_t>(fps);
  def.frameCount = static_cast<int8_t>(count);
  def.frames.assign(static_cast<size_t>(count), cell);
  def.pages.assign(static_cast<size_t>(count), page);
  return def;
}

using FalduneDirSet = charsteps::DirAnims;

// The player's own records after the shared 50: 50 the idle flourish, 51-59
// spare motions, 60-67 the harmonica, 68 the bazooka, 69-70 spare.
constexpr int kFaldunePlayerOwnCount = 21;
// The partner's and the boss's skill set: 25-32 the skill motions, then
// 42 the charging pose and 43-50 the cannon by facing.
constexpr int kFalduneSkillSetCount = 17;
// Splits the set in two: entries 0 to 7 are skill motions, entry 8 is the charging pose and
// entries 9 to 16 are the cannon by facing, 17 in all.
constexpr int kFalduneSkillSetFirstPart = 8;

// Holds every animation record once for all instances; Setup passes entries on to each owner, and
// the stance rows keep pointers into it.
struct FalduneTables {
  std::array<AnimDef, AnimIndex::Max> base;
  std::array<AnimDef, kFaldunePlayerOwnCount> playerOwn;
  std::array<AnimDef, kFalduneSkillSetCount> skillSet;
  AnimDef partnerIdle;
  FalduneDirSet companionWalk, companionIdle, armedAttack, bareAttack, oneHandAttack, dualWalk, dualIdle, dualAttack,
      twoHandWalk, twoHandIdle, twoHandAttack, twoHandSwungAttack;

  FalduneTables() {
    // The defaults fill the whole table first, since the loop below replaces only the walk, attack
    // and idle entries.
    for (int i = 0; i < AnimIndex::Max; ++i) base[static_cast<size_t>(i)] = DefaultAnimDef(i);
    for (int d = 0; d < DirectionCount; ++d) {
      const size_t i = static_cast<size_t>(d);
      base[static_cast<size_t>(AnimIndex::Walk + d)] = FalduneTimed(AnimIndex::Walk + d, 20, 12);
      base[static_cast<size_t>(AnimIndex::Attack + d)] = FalduneTimed(AnimIndex::Attack + d, 30, 8);
      base[static_cast<size_t>(AnimIndex::Idle + d)] = FalduneTimed(AnimIndex::Idle + d, 15, 12);
      companionWalk[i] = FalduneTimed(AnimIndex::Walk + d, 20, 12);
      companionIdle[i] = FalduneTimed(AnimIndex::Idle + d, 15, 12);
      armedAttack[i] = FalduneTimed(AnimIndex::Attack + d, 30, 8);
      // The bare-handed swing has the same 8 frames as the armed one but plays them at 24 fps
      // instead of 30, so it takes a third of a second rather than about 0.27.
      bareAttack[i] = FalduneTimed(AnimIndex::Attack + d, 24, 8);
      oneHandAttack[i] = FalduneTimed(AnimIndex::Attack + d, 30, 8);
      dualWalk[i] = FalduneTimed(AnimIndex::Walk + d, 20, 12);
      dualIdle[i] = FalduneTimed(AnimIndex::Idle + d, 15, 12);
      dualAttack[i] = FalduneTimed(AnimIndex::Attack + d, 30, 8);
      twoHandWalk[i] = FalduneTimed(AnimIndex::Walk + d, 18, 12);
      twoHandIdle[i] = FalduneTimed(AnimIndex::Idle + d, 15, 12);
      twoHandAttack[i] = FalduneTimed(AnimIndex::Attack + d, 24, 8);
      twoHandSwungAttack[i] = FalduneTimed(AnimIndex::Attack + d, 20, 8);
      // The extra 1 steps over the charging pose. Facing 3 lands in entry 12, which Setup stores 4
      // places after the charging pose, at animation 46.
      skillSet[static_cast<size_t>(kFalduneSkillSetFirstPart + 1 + d)] =
          FaldunePose(kFalduneCannonPage, static_cast<uint16_t>(d), 10, 10);
      // The player's own records start at kPlayerIdleAnim, so that is subtracted to get an array
      // index: facing 2 of the harmonica is animation 62 and entry 12.
      playerOwn[static_cast<size_t>(Faldune::kHarmonicaAnim - Faldune::kPlayerIdleAnim + d)] =
          FaldunePose(kFaldunePosePage, static_cast<uint16_t>(kFalduneHarmonicaCell + d), 12, 8);
    }
    // The flourish borrows the idle animation of facing 4 and runs 15 frames at 10 fps, 1.5
    // seconds.
    playerOwn[0] = FalduneTimed(AnimIndex::Idle + 4, 10, 15);
    // The spare slots are filled with a real motion as well, so no entry that Setup copies is left
    // as an empty definition.
    for (int i = 1; i < Faldune::kHarmonicaAnim - Faldune::kPlayerIdleAnim; ++i) {
      playerOwn[static_cast<size_t>(i)] = FalduneTimed(AnimIndex::SkillAttack, 12, 12);
    }
    playerOwn[static_cast<size_t>(Faldune::kBazookaAnim - Faldune::kPlayerIdleAnim)] =
        FaldunePose(kFaldunePosePage, kFalduneBazookaCell, 12, 12);
    for (int i = Faldune::kBazookaAnim - Faldune::kPlayerIdleAnim + 1; i < kFaldunePlayerOwnCount; ++i) {
      playerOwn[static_cast<size_t>(i)] = FalduneTimed(AnimIndex::SkillAttack, 12, 12);
    }
    for (int k = 0; k < kFalduneSkillSetFirstPart; ++k) {
      skillSet[static_cast<size_t>(k)] = FalduneTimed(AnimIndex::SkillAttack + k, 20, 8);
    }
    skillSet[kFalduneSkillSetFirstPart] = FaldunePose(kFaldunePosePage, kFalduneChargeCell, 8, 8);
    partnerIdle = FalduneTimed(AnimIndex::Idle + 4, 10, 14);
  }
};

// Built on the first call and kept until the program ends, so references and pointers into the
// tables stay valid.
const FalduneTables& FalduneAnims() {
  static const FalduneTables tables;
  return tables;
}

// `last` is included, so the full table is 0 to AnimIndex::Max - 1.
void SetFalduneBase(CActor& owner, int first, int last) {
  const FalduneTables& t = FalduneAnims();
  for (int i = first; i <= last; ++i) owner.SetAnimation(i, t.base[static_cast<size_t>(i)]);
}

int32_t FalduneClampedStat(double value) {
  // Written as a negated comparison because each comparison with NaN is false. Values below 1,
  // such as a defence of 0, become 1 too.
  if (!(value >= 1.0)) return 1;  // NaN too
  // Converting a double outside the int32 range is undefined, so the upper limit is tested before
  // the cast; 12.9 simply becomes 12.
  if (value > 2147483647.0) return 2147483647;
  return static_cast<int32_t>(value);
}

// The caller owns the effect. It is not handed to the object manager here, so OnUpdate advances it
// and DrawInFront draws it.
std::unique_ptr<CEffect> MakeFalduneAura(CTextureContainer* textures) {
  auto aura = std::make_unique<CEffect>(textures);
  aura->SetEffectType(EffectTypeOf(Faldune::kAuraEffect));
  aura->drawLayer_ = 3;
  aura->blendMode_ = static_cast<int32_t>(eBlendMode::Additive);
  aura->centre_ = {0.5f, 1.2f};
  aura->scaling_ = {1.0f, 3.0f};
  aura->playOnce_ = 0;
  aura->SetAnim(0);
  aura->loopCount_ = -1;  // loops while the charge is held
  return aura;
}

}  // namespace

Faldune::Faldune(CActor* actor) : IActorImpl(actor) {}

Faldune::~Faldune() = default;

void Faldune::Setup() {
  // The list has to be empty before AddSkills, or the fixed indices used below would point at
  // methods of an earlier Setup.
  ClearAttackMethods();
  CActor* owner = GetActor();
  const FalduneTables& t = FalduneAnims();
  charsteps::ReportMissingLooks(*owner, "Faldune", Faldune::kActorType);
  // Stores the 17 records in two separate ranges: the first 8 from SkillAttack on, the rest from
  // kChargingAnim on, with the partner's flourish set in between. Partner and boss share it.
  const auto setSkillSet = [&]() {
    for (int k = 0; k < kFalduneSkillSetFirstPart; ++k) {
      owner->SetAnimation(AnimIndex::SkillAttack + k, t.skillSet[static_cast<size_t>(k)]);
    }
    owner->SetAnimation(kPartnerIdleAnim, t.partnerIdle);
    for (int k = kFalduneSkillSetFirstPart; k < kFalduneSkillSetCount; ++k) {
      owner->SetAnimation(kChargingAnim + k - kFalduneSkillSetFirstPart, t.skillSet[static_cast<size_t>(k)]);
    }
  };
  switch (owner->category_) {
    case eActorCategory::Player:
      SetFalduneBase(*owner, 0, AnimIndex::Max - 1);
      for (int i = 0; i < kFaldunePlayerOwnCount; ++i) {
        owner->SetAnimation(kPlayerIdleAnim + i, t.playerOwn[static_cast<size_t>(i)]);
      }
      AddSkills(*this, kFaldunePlayerMethods);
      // The rows carry no power, so it is set on the finished methods, after AddSkills. The
      // bazooka and its later fall get the same 0.25.
      GetAttackMethod(kFaldunePlayerMeteorIndex)->power_ = kFaldunePowerMeteor;
      GetAttackMethod(kFaldunePlayerHarmonicaIndex)->power_ = kFaldunePowerHarmonica;
      GetAttackMethod(kFaldunePlayerStealIndex)->power_ = kFaldunePowerSteal;
      GetAttackMethod(kFaldunePlayerRabbitIndex)->power_ = kFaldunePowerRabbit;
      GetAttackMethod(kPlayerFallIndex)->power_ = kFaldunePowerMeteor;
      break;
    case eActorCategory::Friend:
    case eActorCategory::Boss: {
      charsteps::SetDirAnims(*owner, AnimIndex::Walk, t.companionWalk);
      charsteps::SetDirAnims(*owner, AnimIndex::Idle, t.companionIdle);
      setSkillSet();
      const bool partner = owner->category_ == eActorCategory::Friend;
      AddSkills(*this, partner ? std::span<const SkillRow>(kFaldunePartnerMethods) : kFalduneBossMethods);
      if (partner) GetAttackMethod(kFalduneCoverIndex)->sightRange_ = kFalduneCoverSight;
      break;
    }
    case eActorCategory::NonPlayer:
      charsteps::SetDirAnims(*owner, AnimIndex::Idle, t.companionIdle);
      // Takes only the first row, so a non-player has the strike and no covering fire.
      AddSkills(*this, std::span(kFaldunePlainMethods).first(1));
      break;
    default:
      AddSkills(*this, kFaldunePlainMethods);
      GetAttackMethod(kFalduneCoverIndex)->sightRange_ = kFalduneCoverSight;
      break;
  }
}

// Gives one smooth dip over the pulse: 255 at the start, 127 in the middle and 255 again at the
// end. A quarter of the way in, the dip is 0.5625 and alpha 183. The curve is flat at both ends,
// so pulses join without a jump. The time must lie within one pulse, since the dip grows again
// beyond it.
int Faldune::AuraAlphaAt(float seconds) {
  const float u = seconds / kAuraPulseSeconds;
  const float dip = 16.0f * u * u * (1.0f - u) * (1.0f - u);
  return static_cast<int>(255.0f - 128.0f * dip);
}

void Faldune::OnUpdate(float dt) {
  IActorImpl::OnUpdate(dt);
  ForgetLostRabbit();
  CActor* owner = GetActor();
  if (aura_) {
    // The remainder keeps the timer inside one pulse, the range in which AuraAlphaAt is
    // meaningful.
    auraPulseTimer_ = std::fmod(auraPulseTimer_ + dt, kAuraPulseSeconds);
    aura_->alpha_ = static_cast<uint8_t>(std::clamp(AuraAlphaAt(auraPulseTimer_), 0, 255));
    aura_->Update(dt);
  }
  if (charging_ != 0) {
    const int anim = owner->curAnim_;
    const bool walking = anim >= AnimIndex::Walk && anim < AnimIndex::Walk + DirectionCount;
    const bool idling = anim >= AnimIndex::Idle && anim < AnimIndex::Idle + DirectionCount;
    // Whenever ordinary movement or idling sets its own animation during a charge, the pose is put
    // back here; attack and other animations play on undisturbed. The return keeps the idle
    // flourish from starting.
    if (walking || idling) owner->SetAnimIfChanged(kChargingAnim);
    return;
  }
  UpdateIdleAnimTimer(idleTimer_, dt, kPlayerIdleAnim, kPartnerIdleAnim);
}

void Faldune::DrawInFront(Orrin::Graphics::IOrrinSpriteDraw* drawer, const FloatPoint& camera) {
  if (!aura_) return;
  const CActor* owner = GetActor();
  // The position is copied at each draw because the aura does not follow her by itself; while she
  // floats it is raised by the same hover offset.
  aura_->pixelPos_ = owner->pixelPos_;
  if (owner->HasCondition(eConditionType::Float)) aura_->pixelPos_.y -= FloatHoverOffset(owner);
  aura_->Draw(drawer, camera);
}

void Faldune::OnTurnStartAI() {
  ForgetLostRabbit();
  const std::optional<MeteorFall> fall = pendingFall_;
  // Cleared before any of the checks, so a fall is handled once, even if it is then dropped.
  // Rabbit shells alone start nothing, as the next line needs at least one shell of her own.
  pendingFall_.reset();
  if (!fall || fall->ownShells == 0) return;
  CAttackMethod* method = GetAttackMethod(kPlayerFallIndex);
  CActionManager* actions = CActionManager::GetInstance();
  if (method == nullptr || actions == nullptr) {
    VX_LOG_WARNING << "Faldune: her meteor fall of " << fall->ownShells << " shells is dropped: "
                   << (method == nullptr ? "her method list has no fall method" : "there is no action manager");
    return;
  }
  // The queued fall reads its cell and shells here: the pending record is
  // free for this turn's bazooka.
  queuedFall_ = fall;
  actions->Add(std::make_unique<CAttackAction>(GetActor(), nullptr, method));
}

void Faldune::OnTurnAI() {
  ForgetLostRabbit();
  // Zero means that no charge has begun since the last reset, so counting starts only after
  // StartCharge. It stops at the top value, because wrapping round to 0 would look like that state
  // again.
  if (chargeCounter_ != 0 && chargeCounter_ < UINT16_MAX) ++chargeCounter_;
}

// A held charge skips the base decision and answers 1, which leaves the choice to PerformAttack.
int Faldune::DecideAttack() { return charging_ != 0 ? 1 : IActorImpl::DecideAttack(); }

bool Faldune::PerformAttack() {
  if (charging_ == 0) return IActorImpl::PerformAttack();
  CActor* owner = GetActor();
  const ActorTargetEntry* target = GetChosenTarget();
  if (target != nullptr && target->target != nullptr) {
    // She turns toward the chosen target on every turn of the charge, even when the cannon is not
    // fired, so her aim follows it.
    owner->facing_ = static_cast<uint8_t>(CDungeonMap::GetDirection(owner->GetPoints(), target->target->GetPoints()));
  }
  const CAttackMethod* method = GetChosenMethod();
  // While charging, only the cannon may go through to the base; any other method, or none, answers
  // false.
  if (method == nullptr || method->GetSkillId() != SkillIdOf(eSkillId::LunalightCannon)) return false;
  return IActorImpl::PerformAttack();
}

bool Faldune::ConfirmDeath(const DeadInfo& info) {
  // Done before the base class rules on the death, so the charge is lost whatever it answers.
  CancelCharge();
  return IActorImpl::ConfirmDeath(info);
}

void Faldune::OnActorsRemoved(std::vector<DeadInfo>& deaths) {
  IActorImpl::OnActorsRemoved(deaths);
  if (rabbitHandle_ < 0) return;
  for (const DeadInfo& death : deaths) {
    if (death.victim != nullptr && death.victim->GetHandle() == rabbitHandle_) {
      // The link is cut as soon as the death is reported. One handle can match only one victim, so
      // the search ends here.
      ForgetRabbit();
      return;
    }
  }
}

void Faldune::ResetAI() {
  // The base state goes too: it points at this floor's cells and at methods
  // a new Setup deletes.
  IActorImpl::ResetAI();
  // At 0 a partner may charge at once, without the waiting time that CanStartCharge applies to
  // other low counts.
  chargeCounter_ = 0;
  verovivSummoned_ = 0;
  charging_ = 0;
  DeleteAura();
  rabbitBaseHp_ = 0;
  // Both records name a cell of the floor being left, so neither may survive into the next one.
  pendingFall_.reset();
  queuedFall_.reset();
  ForgetRabbit();
}

void Faldune::FilterIncomingDamage(DamageResult& result, DamageRequest& request) {
  IActorImpl::FilterIncomingDamage(result, request);
  // Only requests that carry nothing but a condition are examined. The charge breaks on the
  // request itself; the result that the base filter produced is not consulted.
  if (charging_ == 0 || request.formula != eDamageFormula::ConditionOnly) return;
  for (const eConditionType breaker : kFalduneChargeBreakers) {
    if (request.condition == static_cast<int32_t>(breaker)) {
      CancelCharge();
      return;
    }
  }
}

// An index outside the table costs 0. While her rabbit is on the floor, barrage 3 has another cost
// in place of 15, and its name and fixed-cost answer change under the same test.
int Faldune::GetBarrageCost(int index) const {
  if (index < 0 || index >= static_cast<int>(kFalduneBarrageCosts.size())) return 0;
  if (index == kFalduneRabbitBarrage && MechaRabbit() != nullptr) return kRabbitBarrageCost;
  return kFalduneBarrageCosts[static_cast<size_t>(index)];
}

bool Faldune::IsBarrageCostFixed(int index) const {
  return index == kFalduneRabbitBarrage && MechaRabbit() != nullptr;
}

std::string Faldune::GetBarrageName(int index) const {
  if (index == kFalduneRabbitBarrage && MechaRabbit() != nullptr) {
    return GetConstText(HashFnv1String(kRabbitBarrageName));
  }
  return IActorImpl::GetBarrageName(index);
}

void Faldune::RefreshEquipAnimations() {
  CActor* owner = GetActor();
  // An enemy keeps the animations that it already has, whatever gear it carries.
  if (owner->category_ == eActorCategory::Enemy) return;
  // She holds her gear as everyone does: the shared overlay shapes.
  static const CharacterStanceRows rows = [] {
    const FalduneTables& t = FalduneAnims();
    CharacterStanceRows r = StanceRowsOf(t, t.base);
    // Bare and armed attacks are set by hand on top of the rows taken from the tables. The rows
    // are built once and hold addresses inside the static tables, so they stay valid.
    r.bareAttack = &t.bareAttack;
    r.armedAttack = &t.armedAttack;
    return r;
  }();
  ApplyCharacterStance(*owner, rows);
}

// Her idle flourish counts as standing too. Its index depends on the category, so the player's
// index means nothing for a partner and the reverse.
bool Faldune::IsStandingAnim() const {
  if (IActorImpl::IsStandingAnim()) return true;
  const CActor* owner = GetActor();
  return (owner->category_ == eActorCategory::Player && owner->curAnim_ == kPlayerIdleAnim) ||
         (owner->category_ == eActorCategory::Friend && owner->curAnim_ == kPartnerIdleAnim);
}

// Starts the count at 1 for OnTurnAI to raise. An aura that already exists is kept, so its pulse
// does not start over.
void Faldune::StartCharge() {
  chargeCounter_ = 1;
  charging_ = 1;
  if (!aura_) aura_ = MakeFalduneAura(GetActor()->GetTextures());
}

// Leaves chargeCounter_ alone: after a broken charge a partner's wait goes on from the count
// already reached, unlike after FinishCharge.
void Faldune::CancelCharge() {
  charging_ = 0;
  DeleteAura();
}

void Faldune::FinishCharge() {
  CancelCharge();
  // Restarts the partner's wait. Resetting to 0 would let her charge again at once, while 2 makes
  // her wait until the count reaches kRechargeCount.
  chargeCounter_ = 2;
}

// Builds the rabbit from her own power, level, health and gear, and records its handle only once
// it stands on the floor. On failure it returns null and leaves the earlier link unchanged.
CActor* Faldune::CreateMechaRabbit() {
  CActor* owner = GetActor();
  CDungeonMap* floor = Floor();
  if (floor == nullptr) return nullptr;
  const int power = owner->effPower_;
  const int level = owner->level_;
  double attackSum = 0.0;
  double defenseSum = 0.0;
  for (IItemImpl* item : owner->equipment_) {
    // Slots that hold no equipment add nothing to either sum.
    if (const CEquipImpl* equip = AsEquipment(item)) {
      attackSum += equip->GetAttackFactor();
      defenseSum += equip->GetDefenseFactor();
    }
  }
  CActor* rabbit = floor->SpawnActor(static_cast<int>(eActorCategory::Friend), ActorTypeOf(eActorType::MechaRabbit), 1,
                                     level, Orrin::Primitive::QzPoint{-1, -1}, 0);
  if (rabbit == nullptr) return nullptr;
  Orrin::Primitive::QzPoint cell;
  // The longer side of the map serves as the search range, so the search is not limited to her
  // surroundings. A random room cell is the second attempt.
  const int span = std::max(floor->GetWidth(), floor->GetHeight());
  if (!floor->FindFreeCellAround(cell, rabbit, span, owner->GetPoints(), false) &&
      !floor->FindRandomRoomCell(cell, rabbit, 0)) {
    // The actor had to exist before a cell could be sought for it, so without a cell it must be
    // removed again.
    floor->DestroyGameObj(rabbit);
    return nullptr;
  }
  floor->PutGameObj(cell.x, cell.y, rabbit);
  rabbit->stateFlags_ |= ActorState::Summoned;
  rabbit->summoner_ = owner->GetHandle();
  rabbit->partnerTactics_ = 1;  // summoned by a skill
  // Three times her maximum health, multiplied in 64 bits: a maximum of 1,000,000,000 would
  // already overflow 32 bits before the clamp.
  rabbit->baseMaxHp_ = static_cast<int32_t>(std::clamp<int64_t>(int64_t{3} * owner->maxHp_, 1, kMaxActorHp));
  rabbit->maxPower_ = static_cast<uint8_t>(std::clamp<int>(power, 1, kMaxActorPower));
  rabbit->power_ = std::max<uint8_t>(rabbit->maxPower_, 1);
  // Power 8 makes the curve term 13, and adding 3 gives 16. With gear worth 4 and level 9 that is
  // 20 * 16 / 32 = 10.
  const double attack = (13.0 * std::pow(0.125 * power, 1.8) + 3.0 + attackSum) * (level + 7) * 0.03125;
  rabbit->baseAttack_ = rabbit->attack_ = FalduneClampedStat(attack);
  // Defence is the gear sum alone, not scaled by level or power, so without gear it comes out as
  // 1.
  rabbit->baseDefense_ = rabbit->defense_ = FalduneClampedStat(defenseSum);
  rabbit->RecalcStatus();
  // Filled after RecalcStatus, so that current health matches the maximum it leaves.
  rabbit->hp_ = rabbit->maxHp_;
  rabbitHandle_ = rabbit->GetHandle();
  rabbitBaseHp_ = rabbit->baseMaxHp_;
  // The rabbit's presence changes the name and cost of a barrage, so the display is refreshed once
  // the handle is set.
  if (owner->category_ == eActorCategory::Player) RefreshHud();
  return rabbit;
}

// Several calls before the next turn add up in one record, while the cell is replaced by her
// latest position: 3 shells and then 2 make one fall of 5 where she stands last.
void Faldune::ScheduleMeteorFall(int ownShells, int rabbitShells) {
  MeteorFall fall = pendingFall_.value_or(MeteorFall{});
  fall.cell = GetActor()->GetPoints();
  // The sum is made in int and then limited, so 65000 plus 1000 stays at 65535 instead of
  // wrapping.
  fall.ownShells = static_cast<uint16_t>(std::clamp(int{fall.ownShells} + ownShells, 0, int{UINT16_MAX}));
  fall.rabbitShells = static_cast<uint16_t>(std::clamp(int{fall.rabbitShells} + rabbitShells, 0, int{UINT16_MAX}));
  pendingFall_ = fall;
}

// StartCharge sets the count to 1, so two OnTurnAI calls must pass before it reaches 3 and the
// cannon opens.
bool Faldune::CanFireCannon() const { return charging_ != 0 && chargeCounter_ > 2; }

bool Faldune::CanStartCharge() const {
  if (charging_ != 0) return false;
  // Only a partner has to wait between charges; the other categories may start whenever none is
  // held.
  return GetActor()->category_ != eActorCategory::Friend || chargeCounter_ == 0 || chargeCounter_ >= kRechargeCount;
}

// Looks the handle up on each call instead of keeping a pointer, so a rabbit that is gone gives
// null and not a dangling address.
CActor* Faldune::MechaRabbit() const {
  if (rabbitHandle_ < 0) return nullptr;
  const CGameObjManager* objects = CGameObjManager::FindInstance();
  return objects != nullptr ? AsActor(objects->FindByHandle(rabbitHandle_)) : nullptr;
}

// Hands the record over and empties it, so a second call for the same fall gets nothing.
std::optional<Faldune::MeteorFall> Faldune::TakeQueuedFall() {
  std::optional<MeteorFall> fall = queuedFall_;
  queuedFall_.reset();
  return fall;
}

void Faldune::DeleteAura() {
  aura_.reset();
  // The next aura then begins at the start of its pulse, at full alpha.
  auraPulseTimer_ = 0.0f;
}

void Faldune::ForgetRabbit() {
  // Read before the handle is cleared, so the display is refreshed only if there was a rabbit. The
  // refresh comes last, when MechaRabbit already answers null.
  const bool had = rabbitHandle_ >= 0;
  rabbitHandle_ = -1;
  rabbitBaseHp_ = 0;
  if (had && GetActor()->category_ == eActorCategory::Player) RefreshHud();
}

// Covers a rabbit that vanished without appearing in a list of deaths. A handle of -1 is skipped,
// so the display is not refreshed on every update.
void Faldune::ForgetLostRabbit() {
  if (rabbitHandle_ >= 0 && MechaRabbit() == nullptr) ForgetRabbit();
}

void Faldune::RefreshHud() const {
  // The callback may be unset, in which case there is no display to tell.
  if (const auto& change = ActorServices::getInstance().changeHudActor) change(GetActor()->actorType_);
}
