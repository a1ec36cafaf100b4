#include "game/actor/chars/faldune.h"

#include <span>

#include "game/actor/actorenums.h"
#include "game/actor/chars/faldunebazooka.h"
#include "game/actor/chars/faldunecannon.h"
#include "game/attack/generalattack.h"
#include "game/attack/strikeattack.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/turnrules.h"

namespace {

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

}  // namespace

Faldune::Faldune(CActor* actor) : IActorImpl(actor) {}

Faldune::~Faldune() = default;

void Faldune::Setup() {
  ClearAttackMethods();
  switch (GetActor()->category_) {
    case eActorCategory::Player: AddSkills(*this, kFaldunePlayerMethods); break;
    case eActorCategory::Friend: AddSkills(*this, kFaldunePartnerMethods); break;
    case eActorCategory::Boss: AddSkills(*this, kFalduneBossMethods); break;
    case eActorCategory::NonPlayer: AddSkills(*this, std::span(kFaldunePlainMethods).first(1)); break;
    default: AddSkills(*this, kFaldunePlainMethods); break;
  }
}

void Faldune::OnUpdate(float dt) { IActorImpl::OnUpdate(dt); }

void Faldune::DrawInFront(Orrin::Graphics::IOrrinSpriteDraw*, const FloatPoint&) {}

void Faldune::OnTurnStartAI() {}

void Faldune::OnTurnAI() {
  if (chargeCounter_ != 0) ++chargeCounter_;
}

int Faldune::DecideAttack() { return charging_ != 0 ? 1 : IActorImpl::DecideAttack(); }

bool Faldune::PerformAttack() { return IActorImpl::PerformAttack(); }

bool Faldune::ConfirmDeath(const DeadInfo& info) { return IActorImpl::ConfirmDeath(info); }

void Faldune::OnActorsRemoved(std::vector<DeadInfo>& deaths) { IActorImpl::OnActorsRemoved(deaths); }

void Faldune::ResetAI() {}

void Faldune::FilterIncomingDamage(DamageResult&, DamageRequest&) {}

int Faldune::GetBarrageCost(int index) const { return IActorImpl::GetBarrageCost(index); }

bool Faldune::IsBarrageCostFixed(int) const { return false; }

std::string Faldune::GetBarrageName(int index) const { return IActorImpl::GetBarrageName(index); }

void Faldune::RefreshEquipAnimations() { IActorImpl::RefreshEquipAnimations(); }

bool Faldune::IsStandingAnim() const { return IActorImpl::IsStandingAnim(); }

void Faldune::StartCharge() {
  chargeCounter_ = 1;
  charging_ = 1;
}

void Faldune::CancelCharge() {
  charging_ = 0;
  DeleteAura();
}

void Faldune::FinishCharge() {
  CancelCharge();
  chargeCounter_ = 2;
}

CActor* Faldune::CreateMechaRabbit() { return nullptr; }

void Faldune::ScheduleMeteorFall(int, int) {}

bool Faldune::CanFireCannon() const { return charging_ != 0 && chargeCounter_ > 2; }

bool Faldune::CanStartCharge() const {
  if (charging_ != 0) return false;
  return GetActor()->category_ != eActorCategory::Friend || chargeCounter_ == 0 || chargeCounter_ >= kRechargeCount;
}

CActor* Faldune::MechaRabbit() const { return nullptr; }

std::optional<Faldune::MeteorFall> Faldune::TakeQueuedFall() {
  std::optional<MeteorFall> fall = queuedFall_;
  queuedFall_.reset();
  return fall;
}

int Faldune::AuraAlphaAt(float) { return 255; }

void Faldune::DeleteAura() {
  aura_.reset();
  auraPulseTimer_ = 0.0f;
}

void Faldune::ForgetRabbit() {
  rabbitHandle_ = -1;
  rabbitBaseHp_ = 0;
}

void Faldune::ForgetLostRabbit() {}

void Faldune::RefreshHud() const {}
