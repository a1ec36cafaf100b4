#include "game/actor/chars/pellidor.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "game/dungeon/dungeon.h"
#include "game/dungeon/messagelog.h"
#include "game/item/cursewards.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/inventory.h"
#include "game/item/item.h"
#include "game/item/itemenums.h"
#include "game/actor/actorflags.h"
#include "game/anim/animcontainer.h"
#include "game/dungeon/landformtable.h"
#include "game/action/warpaction.h"
#include "game/action/itemflight.h"
#include "game/command/cmdscreen.h"
#include "game/action/actionmanager.h"
#include "game/action/attackaction.h"
#include "game/command/cmdactor.h"
#include "game/command/cmdcamera.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/action/damagesequences.h"
#include "game/command/deferredcall.h"
#include "game/action/relocation.h"
#include "game/action/screenactions.h"
#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/actor/actorenums.h"
#include "game/actor/actoroverlays.h"
#include "game/actor/actorparams.h"
#include "game/actor/chars/charsteps.h"
#include "game/actor/chars/talvo.h"
#include "game/actor/damagerecords.h"
#include "game/actor/moveai.h"
#include "game/attack/afflictioncards.h"
#include "game/attack/generalattack.h"
#include "game/attack/skillattack.h"
#include "game/attack/strikeattack.h"
#include "game/battle/battlecontext.h"
#include "game/dungeon/camera.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttypes.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/landform.h"
#include "game/dungeon/nearwater.h"
#include "game/dungeon/turnrules.h"
#include "game/item/orbdata.h"
#include "game/item/orbeffects.h"
#include "game/resource/texturegroups.h"
#include "game/sound/setypes.h"
#include "game/sound/soundenums.h"
#include "game/sound/soundmanager.h"
#include "game/state/gamerandom.h"
#include "game/script/drawenums.h"
#include "game/state/textformat.h"
#include "vx/system/logging.h"

namespace {

constexpr SkillRow kPellidorPlayerMethods[] = {
    BasicRow<CGeneralAttack>(),
    SkillRowOf<HulaHoopPlayer>(eSkillId::HulaHoop, eAttackType::Barrage, eDamageFormula::Skill, eReachShape::Line, 10,
                               10),
    SkillRowOf<LongArmLongLeg>(eSkillId::Barrage, eAttackType::Barrage, eDamageFormula::Skill, eReachShape::Line, 5,
                               10),
    SkillRowOf<JumpAttackPlayer>(eSkillId::JumpAttack, eAttackType::Skill, eDamageFormula::Normal, eReachShape::Line,
                                 4, 5),
    SkillRowOf<HorridRiversJade>(eSkillId::HorridRiversJade, eAttackType::RangedSkill, eDamageFormula::Skill,
                                 eReachShape::Line, 10, 5),
    SkillRowOf<JumpAttackLandingPlayer>(eSkillId::JumpAttack, eAttackType::Skill, eDamageFormula::Skill,
                                        eReachShape::Diamond, 2, 0),
    SkillRowOf<CursingGodPlayer>(eSkillId::CursingGod, eAttackType::Melee, eDamageFormula::Normal,
                                 eReachShape::Anywhere, 1, 5),
};

constexpr int kPellidorPartnerHoopIndex = 1;
constexpr int kPellidorPartnerCardIndex = 3;
constexpr SkillRow kPellidorPartnerMethods[] = {
    BasicRow<CGeneralAttack>(),
    SkillRowOf<HulaHoop>(eSkillId::HulaHoop, eAttackType::Barrage, eDamageFormula::Skill, eReachShape::Diamond, 3,
                         15),
    SkillRowOf<CursingGodPartner>(eSkillId::CursingGod, eAttackType::Melee, eDamageFormula::Normal,
                                  eReachShape::Anywhere, 1, 100),
    BasicRow<CMishaguchiMethod>(),
    SkillRowOf<JumpAttackNear>(eSkillId::JumpAttack, eAttackType::Skill, eDamageFormula::Normal, eReachShape::Diamond,
                               3, 10),
    SkillRowOf<JumpAttackFar>(eSkillId::JumpAttack, eAttackType::Skill, eDamageFormula::Normal, eReachShape::Anywhere,
                              1, 5),
    SkillRowOf<JumpAttackLanding>(eSkillId::JumpAttack, eAttackType::Skill, eDamageFormula::Fixed,
                                  eReachShape::Square, 1, 0),
    SkillRowOf<JumpAttackReturn>(eSkillId::JumpAttack, eAttackType::Skill, eDamageFormula::Fixed, eReachShape::Square,
                                 1, 0),
};

// The curse comes at rank 3 (rank byte 2) with its weight set by the rank;
// the boss adds the rain.
constexpr uint8_t kPellidorCurseRank = 2;
constexpr SkillRow kPellidorHostileMethods[] = {
    BasicRow<CStrikeAttack>(),
    SkillRowOf<CursingGod>(eSkillId::CursingGod, eAttackType::Melee, eDamageFormula::Normal, eReachShape::Anywhere, 1,
                           0, kPellidorCurseRank),
};
constexpr SkillRow kPellidorRainMethod[] = {
    SkillRowOf<BeNotDefeatedByTheRain>(eSkillId::BeNotDefeatedByTheRain, eAttackType::Skill, eDamageFormula::Fixed,
                                       eReachShape::Diamond, 3, 5),
};
constexpr int kPellidorCurseWeightPerRank = 5;

// The partner's long-jump pictures, loaded with her.
constexpr std::array<int, 3> kPellidorPartnerPictures = {679, 680, 681};

constexpr int kPellidorDrawNormal = 1;

AnimDef PellidorTimed(int index, int fps, int count) { return charsteps::TimedAnim(index, fps, count); }

// Her sheet's jump poses, one a facing from the north clockwise: cells 0 to 7
// of frame-table page 6, after the shared layout's pages.
constexpr uint16_t kPellidorJumpPage = 6;

AnimDef PellidorJumpPoseDef(int direction) {
  AnimDef def;
  def.fps = 12;
  def.frameCount = 6;
  def.frames.assign(6, static_cast<uint16_t>(direction));
  def.pages.assign(6, kPellidorJumpPage);
  return def;
}

using PellidorDirSet = std::array<AnimDef, DirectionCount>;

struct PellidorTables {
  std::array<AnimDef, AnimIndex::Max> base;
  std::array<AnimDef, 10> playerOwn;  // 50 long idle, 51 spare, 52-59 the jump poses
  AnimDef partnerIdle, skill1, skill2;
  PellidorDirSet companionWalk, companionIdle, partnerJump, ownAttack, oneHandAttack, dualWalk, dualIdle,
      dualAttack, twoHandWalk, twoHandIdle, twoHandAttack, twoHandSwungAttack;

  PellidorTables() {
    for (int i = 0; i < AnimIndex::Max; ++i) base[static_cast<size_t>(i)] = DefaultAnimDef(i);
    for (int d = 0; d < DirectionCount; ++d) {
      const size_t i = static_cast<size_t>(d);
      base[static_cast<size_t>(AnimIndex::Walk + d)] = PellidorTimed(AnimIndex::Walk + d, 20, 12);
      base[static_cast<size_t>(AnimIndex::Attack + d)] = PellidorTimed(AnimIndex::Attack + d, 30, 8);
      base[static_cast<size_t>(AnimIndex::Idle + d)] = PellidorTimed(AnimIndex::Idle + d, 15, 12);
      companionWalk[i] = PellidorTimed(AnimIndex::Walk + d, 20, 12);
      companionIdle[i] = PellidorTimed(AnimIndex::Idle + d, 15, 12);
      partnerJump[i] = PellidorJumpPoseDef(d);
      ownAttack[i] = PellidorTimed(AnimIndex::Attack + d, 30, 8);
      oneHandAttack[i] = PellidorTimed(AnimIndex::Attack + d, 30, 8);
      dualWalk[i] = PellidorTimed(AnimIndex::Walk + d, 20, 12);
      dualIdle[i] = PellidorTimed(AnimIndex::Idle + d, 15, 12);
      dualAttack[i] = PellidorTimed(AnimIndex::Attack + d, 30, 8);
      twoHandWalk[i] = PellidorTimed(AnimIndex::Walk + d, 20, 12);
      twoHandIdle[i] = PellidorTimed(AnimIndex::Idle + d, 15, 12);
      twoHandAttack[i] = PellidorTimed(AnimIndex::Attack + d, 30, 8);
      twoHandSwungAttack[i] = PellidorTimed(AnimIndex::Attack + d, 30, 8);
      playerOwn[static_cast<size_t>(2 + d)] = PellidorJumpPoseDef(d);
    }
    playerOwn[0] = PellidorTimed(AnimIndex::Idle + 4, 10, 15);
    playerOwn[1] = PellidorTimed(AnimIndex::SkillAttack, 12, 12);
    partnerIdle = PellidorTimed(AnimIndex::Idle + 4, 10, 14);
    skill1 = PellidorTimed(AnimIndex::SkillAttack, 20, 8);
    skill2 = PellidorTimed(AnimIndex::SkillAttack + 1, 20, 8);
  }
};

const PellidorTables& PellidorAnims() {
  static const PellidorTables tables;
  return tables;
}

void SetPellidorDirs(CActor& owner, int first, const PellidorDirSet& set) {
  for (int d = 0; d < DirectionCount; ++d) owner.SetAnimation(first + d, set[static_cast<size_t>(d)]);
}

void SetPellidorBase(CActor& owner, int first, int last) {
  const PellidorTables& t = PellidorAnims();
  for (int i = first; i <= last; ++i) owner.SetAnimation(i, t.base[static_cast<size_t>(i)]);
}

// Says what her status data or sheet lacks; she plays with what loaded.
void ReportPellidorLooks(const CActor& owner) {
  if (owner.GetStatusRankCount() == 0) {
    VX_LOG_WARNING << "Pellidor: actor.spk chunk " << Pellidor::kActorType << " holds no records of category "
                   << static_cast<int>(owner.category_) << "; she plays with the default record";
  }
  if (owner.textureId_ >= 0 && owner.GetFrameTable().empty()) {
    VX_LOG_WARNING << "Pellidor (actor type " << Pellidor::kActorType << ", category "
                   << static_cast<int>(owner.category_) << "): actor_tp.cat (" << owner.textureId_
                   << ", 0) holds no sheet; she is drawn without a body";
  }
}

void QueuePellidorAttack(CActor* user, CActor* target, CAttackMethod* method) {
  CActionManager* actions = CActionManager::GetInstance();
  if (actions == nullptr || method == nullptr) return;
  (void)actions->Add(std::make_unique<CAttackAction>(user, target, method));
}

}  // namespace

void Pellidor::Setup() {
  ClearAttackMethods();
  CActor* owner = GetActor();
  const PellidorTables& t = PellidorAnims();
  ReportPellidorLooks(*owner);
  switch (owner->category_) {
    case eActorCategory::Player:
      SetPellidorBase(*owner, 0, AnimIndex::Max - 1);
      for (size_t i = 0; i < t.playerOwn.size(); ++i) {
        owner->SetAnimation(kPlayerIdleAnim + static_cast<int>(i), t.playerOwn[i]);
      }
      AddSkills(*this, kPellidorPlayerMethods);
      break;
    case eActorCategory::Friend: {
      SetPellidorDirs(*owner, AnimIndex::Walk, t.companionWalk);
      SetPellidorDirs(*owner, AnimIndex::Idle, t.companionIdle);
      owner->SetAnimation(AnimIndex::SkillAttack, t.skill1);
      owner->SetAnimation(AnimIndex::SkillAttack + 1, t.skill2);
      owner->SetAnimation(kPartnerIdleAnim, t.partnerIdle);
      SetPellidorDirs(*owner, kPartnerJumpAnim, t.partnerJump);
      owner->KeepEffectPictures(kPellidorPartnerPictures);
      AddSkills(*this, kPellidorPartnerMethods);
      GetAttackMethod(kPellidorPartnerHoopIndex)->sightRange_ = 3;
      // The card keeps its own kind, formula and weight; its reach is hers.
      CAttackMethod* card = GetAttackMethod(kPellidorPartnerCardIndex);
      card->reachShape_ = eReachShape::Square;
      card->range_ = 4;
      card->power_ = 1.0f;
      break;
    }
    case eActorCategory::NonPlayer:
      SetPellidorDirs(*owner, AnimIndex::Idle, t.companionIdle);
      break;
    case eActorCategory::Boss:
      SetPellidorDirs(*owner, AnimIndex::Walk, t.companionWalk);
      SetPellidorDirs(*owner, AnimIndex::Idle, t.companionIdle);
      owner->SetAnimation(AnimIndex::SkillAttack, t.skill1);
      owner->SetAnimation(AnimIndex::SkillAttack + 1, t.skill2);
      break;
    default:
      owner->SetAnimation(AnimIndex::SkillAttack, t.skill1);
      break;
  }
  if (owner->category_ == eActorCategory::Enemy || owner->category_ == eActorCategory::Boss) {
    AddSkills(*this, kPellidorHostileMethods);
    if (owner->rank_ >= kPellidorCurseRank) {
      // A byte: the weight of a rank past 25 wraps as the byte always has.
      CAttackMethod* curse = GetAttackMethod(kEnemyCurseIndex);
      curse->weight_ = static_cast<int8_t>(static_cast<int>(owner->rank_) * kPellidorCurseWeightPerRank);
      if (auto* cursing = dynamic_cast<CursingGod*>(curse)) cursing->casterRank = owner->rank_;
    }
    if (owner->category_ == eActorCategory::Boss) AddSkills(*this, kPellidorRainMethod);
  }
  if (owner->category_ != eActorCategory::NonPlayer) {
    owner->SetTerrainValue(kWaterTerrainClass, 1);
    owner->SetTerrainFlag(kWaterTerrainClass, true);
  }
  idleTimer_ = 0.0f;
}

void Pellidor::ResetJumpState() {
  jumpTargetHandle = -1;
  jumpTurnsLeft = 0;
  jumpPower = 1.0f;
  jumpStartCell = nullptr;
  jumpLandingCell = nullptr;
}

CActor* Pellidor::JumpTarget() const {
  if (jumpTargetHandle < 0) return nullptr;
  const CGameObjManager* objects = CGameObjManager::FindInstance();
  CActor* target = objects != nullptr ? AsActor(objects->FindByHandle(jumpTargetHandle)) : nullptr;
  return target != nullptr && !target->IsReleased() && target->IsAlive() ? target : nullptr;
}

void Pellidor::ApplyWaterBlessing() {
  CActor* owner = GetActor();
  if (owner->category_ == eActorCategory::NonPlayer || owner->HasCondition(eConditionType::Sealed)) return;
  const CDungeonMap* floor = Floor();
  const CCell* cell = floor != nullptr ? floor->GetCellAt(owner->GetPoints()) : nullptr;
  if (!IsNearWater(cell)) return;
  for (const eConditionType type : {eConditionType::Regenerate, eConditionType::Strong, eConditionType::Quick}) {
    if (!owner->HasCondition(type)) owner->conditions_.Add(static_cast<int>(type), 1, false);
  }
}

void Pellidor::OnDetach() { ApplyWaterBlessing(); }

void Pellidor::OnUpdate(float dt) {
  const eActorCategory c = GetActor()->category_;
  if (c != eActorCategory::Player && c != eActorCategory::Friend) return;
  UpdateIdleAnimTimer(idleTimer_, dt, kPlayerIdleAnim, kPartnerIdleAnim);
  if (rippleCooldown_ > 0.0f) rippleCooldown_ -= dt;
}

void Pellidor::OnTurnStartAI() {
  ApplyWaterBlessing();
  CActor* owner = GetActor();
  if (owner->category_ != eActorCategory::Player) return;
  if (jumpTargetHandle < 0 && jumpStartCell == nullptr) return;
  // Last turn's jump comes down by itself, on its target when it still stands.
  QueuePellidorAttack(owner, JumpTarget(), GetAttackMethod(kPlayerLandingIndex));
}

void Pellidor::OnTurnAI() {
  CActor* owner = GetActor();
  if (owner->category_ != eActorCategory::Friend || jumpTurnsLeft == 0) return;
  --jumpTurnsLeft;
  // Back in play when the time is up or the target is gone.
  if (jumpTurnsLeft == 0 || JumpTarget() == nullptr) owner->objFlags_ &= ~GameObjFlags::Inactive;
}

int Pellidor::DecideAttack() {
  if (GetActor()->category_ == eActorCategory::Friend && jumpTargetHandle >= 0) return 1;
  return IActorImpl::DecideAttack();
}

bool Pellidor::PerformAttack() {
  CActor* owner = GetActor();
  if (owner->category_ != eActorCategory::Friend || jumpTargetHandle < 0) return IActorImpl::PerformAttack();
  CActor* target = JumpTarget();
  if (target == nullptr) {
    const CDungeonMap* floor = Floor();
    target = floor != nullptr ? floor->GetViewer() : nullptr;
  }
  const bool ally = target != nullptr && owner->IsAllyOf(*target);
  QueuePellidorAttack(owner, target, GetAttackMethod(ally ? kPartnerReturnIndex : kPartnerLandingIndex));
  return true;
}

void Pellidor::OnPositionChanged() {
  CActor* owner = GetActor();
  if (owner->category_ == eActorCategory::Friend || owner->category_ == eActorCategory::Enemy) ApplyWaterBlessing();
  if (owner->category_ != eActorCategory::Player || rippleCooldown_ > 0.0f) return;
  if (owner->HasCondition(eConditionType::Float)) return;
  const CDungeonMap* floor = Floor();
  const CCell* cell = floor != nullptr ? floor->GetCellAt(owner->GetPoints()) : nullptr;
  if (cell == nullptr || cell->GetCellType() != eCellType::Water) return;
  CGameObjManager* objects = CGameObjManager::FindInstance();
  CEffect* ripple = objects != nullptr ? objects->CreateEffect(EffectTypeOf(eEffectType::RippleWakeEffect)) : nullptr;
  if (ripple != nullptr) {
    ripple->drawLayer_ = 0;
    ripple->centre_ = {0.5f, 0.5f};
    ripple->scaling_ = {1.0f, 1.0f};
    ripple->SetPoints(owner->GetPoints());
    ripple->pixelPos_ = {owner->pixelPos_.x, owner->pixelPos_.y - kRippleLift};
    ripple->SetAnim(0);
  }
  if (CSoundManager* sounds = CSoundManager::getInstance()) sounds->playSe(SETypeOf(eSEType::SE0636));
  rippleCooldown_ = kRippleSeconds;
}

void Pellidor::OnDamaged(const DamageResult& result) {
  IActorImpl::OnDamaged(result);
  CActor* owner = GetActor();
  if (owner->category_ != eActorCategory::Player || IsActionRestricted()) return;
  CActor* attacker = result.attacker;
  if (attacker == nullptr || result.damage <= 0) return;
  if (attacker->category_ != eActorCategory::Enemy && attacker->category_ != eActorCategory::Boss) return;
  CAttackMethod* curse = GetAttackMethod(kPlayerCounterCurseIndex);
  if (curse == nullptr) return;
  if (GameRandom::Instance().nextUInt32() % 100 >= static_cast<uint32_t>(std::max<int>(curse->weight_, 0))) return;
  QueuePellidorAttack(owner, attacker, curse);
}

bool Pellidor::ConfirmDeath(const DeadInfo& info) {
  CActor* owner = GetActor();
  const bool partner = owner->category_ == eActorCategory::Friend;
  if (!partner && owner->category_ != eActorCategory::Enemy) return true;
  if (info.killer == nullptr || GetAttackMethodCount() < 2 || IsActionRestricted()) return true;
  CAttackMethod* curse = GetAttackMethod(partner ? kPartnerCurseIndex : kEnemyCurseIndex);
  if (curse == nullptr || curse->GetSkillId() != SkillIdOf(eSkillId::CursingGod)) return true;
  if (!IsUnhinged() &&
      GameRandom::Instance().nextUInt32() % 100 >= static_cast<uint32_t>(std::max<int>(curse->weight_, 0))) {
    return true;
  }
  // The dying curse strikes its killer at once, beside the death.
  if (CActionManager* actions = CActionManager::GetInstance()) {
    (void)actions->AddConcurrentAction(std::make_unique<CAttackAction>(owner, info.killer, curse));
  }
  return true;
}

void Pellidor::ResetAI() {
  CActor* owner = GetActor();
  owner->drawLayer_ = kPellidorDrawNormal;
  owner->stateFlags_ = static_cast<uint16_t>((owner->stateFlags_ | ActorState::VisibleShadow) &
                                             ~ActorState::AlwaysDrawn);
  ResetJumpState();
  charsteps::FollowViewer(Floor());
  IActorImpl::ResetAI();
}

void Pellidor::RefreshEquipAnimations() {
  CActor* owner = GetActor();
  if (owner->category_ == eActorCategory::Enemy) return;
  const PellidorTables& t = PellidorAnims();
  const TalvoGear gear = TalvoGearOf(owner->GetEquipment(eEquipSlot::Weapon), owner->GetEquipment(eEquipSlot::Shield));
  const bool player = owner->category_ == eActorCategory::Player;
  const eOverlaySide side = player ? eOverlaySide::PlayerSide : eOverlaySide::Monster;
  using enum eOverlayKind;
  const auto weaponOverlays = [&](int slot, bool swungThird) {
    owner->SetEquipOverlayA(slot, &WeaponOverlay(Idle, side));
    owner->SetEquipOverlayB(slot, &WeaponOverlay(Walk, side));
    owner->SetEquipOverlayC(slot, &WeaponOverlay(Attack, side, swungThird));
  };
  const auto shieldOverlays = [&]() {
    owner->SetEquipOverlayA(1, &ShieldOverlay(Idle, side));
    owner->SetEquipOverlayB(1, &ShieldOverlay(Walk, side));
    owner->SetEquipOverlayC(1, &ShieldOverlay(Attack, side));
  };
  if (!player) {
    if (!gear.weapon || gear.thrustOrBlow) SetPellidorBase(*owner, AnimIndex::Attack, AnimIndex::Attack + 7);
    else SetPellidorDirs(*owner, AnimIndex::Attack, t.ownAttack);
    if (gear.weapon) weaponOverlays(0, gear.thrustOrBlow);
    if (gear.shieldSlotItem) shieldOverlays();
    return;
  }
  switch (TalvoStanceOf(gear)) {
    case eTalvoStance::OneHanded:
      SetPellidorBase(*owner, AnimIndex::Walk, AnimIndex::Walk + DirectionCount - 1);
      SetPellidorBase(*owner, AnimIndex::Idle, AnimIndex::Idle + DirectionCount - 1);
      SetPellidorDirs(*owner, AnimIndex::Attack, t.oneHandAttack);
      weaponOverlays(0, false);
      if (gear.shieldSlotItem) shieldOverlays();
      break;
    case eTalvoStance::TwoWeapons:
      SetPellidorDirs(*owner, AnimIndex::Walk, t.dualWalk);
      SetPellidorDirs(*owner, AnimIndex::Idle, t.dualIdle);
      SetPellidorDirs(*owner, AnimIndex::Attack, t.dualAttack);
      weaponOverlays(0, false);
      weaponOverlays(1, false);
      break;
    case eTalvoStance::TwoHanded:
      SetPellidorDirs(*owner, AnimIndex::Walk, t.twoHandWalk);
      SetPellidorDirs(*owner, AnimIndex::Idle, t.twoHandIdle);
      SetPellidorDirs(*owner, AnimIndex::Attack, gear.thrustOrBlow ? t.twoHandSwungAttack : t.twoHandAttack);
      weaponOverlays(0, gear.thrustOrBlow);
      if (gear.shieldSlotItem) shieldOverlays();
      break;
    case eTalvoStance::Plain:
      SetPellidorBase(*owner, 0, AnimIndex::Attack + DirectionCount - 1);
      SetPellidorBase(*owner, AnimIndex::Idle, AnimIndex::Idle + DirectionCount - 1);
      if (gear.weapon) weaponOverlays(0, true);
      if (gear.shieldSlotItem) shieldOverlays();
      break;
  }
}

bool Pellidor::IsStandingAnim() const {
  if (IActorImpl::IsStandingAnim()) return true;
  const CActor* owner = GetActor();
  return (owner->category_ == eActorCategory::Player && owner->curAnim_ == kPlayerIdleAnim) ||
         (owner->category_ == eActorCategory::Friend && owner->curAnim_ == kPartnerIdleAnim);
}

// ---- the jumps ----

namespace {

using QzPoint = Orrin::Primitive::QzPoint;

constexpr const char* kPellidorJumpTakeOffKey = "const_g_pszJumpAttack_0";
constexpr const char* kPellidorJumpLandingKey = "const_g_pszJumpAttack_2";
constexpr const char* kPellidorJumpAverageKey = "const_g_pszAttackActionMessage_2";
// The screen animation of a landing blow.
constexpr int kPellidorJumpHitAnim = 256;
constexpr int kPellidorJumpDrawAirborne = 2;
constexpr int kPellidorJumpDrawGrounded = 1;
// The partner's jump pose as a player's index: one past the player's own.
constexpr int kPellidorJumpPlayerPartnerPose = 53;
constexpr float kPellidorJumpHitIdle = 0.2f;
constexpr float kPellidorJumpSkyLift = 200.0f;       // above the camera's centre
constexpr float kPellidorJumpPlayerLift = 560.0f;    // the player's arc top above the midpoint
constexpr int kPellidorJumpNearManhattan = 3;        // a foe this close keeps the partner from the long jump
constexpr int kPellidorJumpPlayerCandidateSteps = 3;  // the player lands on one of her first three cells

int PellidorJumpManhattan(const QzPoint& a, const QzPoint& b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y); }

Pellidor* PellidorJumperOf(IGameObj* user) {
  CActor* actor = AsActor(user);
  if (actor == nullptr || actor->actorType_ != Pellidor::kActorType) return nullptr;
  return dynamic_cast<Pellidor*>(actor->GetBehaviour());
}

bool PellidorJumpPlayerSide(eActorCategory c) { return c == eActorCategory::Player || c == eActorCategory::Friend; }

// A candidate the user may come down on.
bool PellidorJumpHostile(const CActor& user, const CActor& other) {
  if (PellidorJumpPlayerSide(user.category_)) {
    return other.category_ == eActorCategory::Enemy || other.category_ == eActorCategory::Boss;
  }
  return PellidorJumpPlayerSide(other.category_);
}

bool PellidorJumpLive(const CActor* actor) { return actor != nullptr && !actor->IsReleased() && actor->IsAlive(); }

// The live actors around the cell but the user (and `except`); filtered by
// the hostile test for a player-side user.
std::vector<IGameObj*> PellidorJumpNeighbours(const CDungeonMap* map, const CActor& user, const QzPoint& at,
                                      const CActor* except) {
  std::vector<IGameObj*> out;
  const CCell* cell = map != nullptr ? map->GetCellAt(at) : nullptr;
  if (cell == nullptr) return out;
  for (int d = 0; d < DirectionCount; ++d) {
    const CCell* next = cell->GetNeighbour(d);
    CActor* other = next != nullptr ? AsActor(next->GetObj(eGameObjType::Actor)) : nullptr;
    if (!PellidorJumpLive(other) || other == &user || other == except) continue;
    if (PellidorJumpPlayerSide(user.category_) && !PellidorJumpHostile(user, *other)) continue;
    out.push_back(other);
  }
  return out;
}

void PellidorJumpAirborne(CActor* actor, bool up) {
  if (actor == nullptr) return;
  actor->drawLayer_ = up ? kPellidorJumpDrawAirborne : kPellidorJumpDrawGrounded;
  if (up) {
    actor->stateFlags_ = static_cast<uint16_t>((actor->stateFlags_ & ~ActorState::VisibleShadow) |
                                               ActorState::AlwaysDrawn);
  } else {
    actor->stateFlags_ = static_cast<uint16_t>((actor->stateFlags_ | ActorState::VisibleShadow) &
                                               ~ActorState::AlwaysDrawn);
  }
}

// Off the floor: off its cell, hidden and out of the turns. A jumper already
// off its cell (a chained landing) is hidden again all the same.
void PellidorJumpUnlink(CDungeonMap* map, CActor* actor) {
  if (actor == nullptr) return;
  if (map != nullptr && map->GetCellAt(actor->GetPoints()) != nullptr) {
    map->UnlinkGameObj(actor);
    return;
  }
  actor->objFlags_ |= GameObjFlags::Inactive;
  actor->visible_ = 0;
}

// The floor's player: its viewer, else the first live actor of the player's category.
CActor* PellidorJumpFloorPlayer(const CDungeonMap* map) {
  if (CActor* viewer = map != nullptr ? map->GetViewer() : nullptr) return viewer;
  const CGameObjManager* objects = CGameObjManager::FindInstance();
  if (objects == nullptr) return nullptr;
  for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
    CActor* actor = AsActor(obj);
    if (PellidorJumpLive(actor) && actor->category_ == eActorCategory::Player) return actor;
  }
  return nullptr;
}

int PellidorJumpPose(const CActor& user, bool playerSkill) {
  const int d = user.facing_ & 7;
  if (user.category_ == eActorCategory::Friend) return Pellidor::kPartnerJumpAnim + d;
  return (playerSkill ? Pellidor::kPlayerJumpAnim : kPellidorJumpPlayerPartnerPose) + d;
}

// The jump pose at `at`; an enemy first shows its cue, which delays the rest.
float PellidorPushJumpPose(CCommandController& seq, CActor* user, bool playerSkill, float at) {
  if (user->category_ == eActorCategory::Enemy) {
    PlaySkillSeAndEffect(user, seq, EffectTypeOf(eEffectType::hatsudoR), at);
    const float cue = CEffect::GetDuration(EffectTypeOf(eEffectType::hatsudoR));
    seq.Emplace<CCmdPlayAnim>(user, playerSkill ? AnimIndex::SkillAttack : AnimIndex::SkillAttack + 1 + (user->facing_ & 7),
                              false, at + cue);
    return at + cue;
  }
  seq.Emplace<CCmdPlayAnim>(user, PellidorJumpPose(*user, playerSkill), false, at);
  return at;
}

FloatPoint PellidorJumpCellPixel(const CActor& user, const QzPoint& cell) {
  FloatPoint out;
  user.CellToPixel(out, cell);
  return out;
}

float PellidorJumpSkyY(const CDungeonMap* map, const CActor& user) {
  const CDungeonCamera* camera = map != nullptr ? map->GetCamera() : nullptr;
  return (camera != nullptr ? camera->centre_.y : user.pixelPos_.y) - kPellidorJumpSkyLift;
}

struct PellidorJumpTally {
  int total = 0;
  int damaged = 0;
};

// The hit of one listed target at h, seen or at once.
void PellidorJumpStrike(CAttackMethod& m, CActor* user, IGameObj* target, float h, bool several, PellidorJumpTally& tally) {
  if (!m.shown_ || m.sequence_ == nullptr) {
    const int dealt = ApplyMethodDamageNow(user, target, &m, several, true);
    if (dealt > 0) {
      tally.total += dealt;
      ++tally.damaged;
    }
    return;
  }
  CCommandController& seq = *m.sequence_;
  m.PushNotifyPlayerStruck(target, 0.0f);
  const int dealt = seq.PushMethodDamage(user, target, &m, h, several, true);
  if (dealt <= 0) return;
  tally.total += dealt;
  ++tally.damaged;
  seq.Emplace<CCmdDamageAnim>(target, false, h);
  if (CActor* hurt = AsActor(target)) seq.Emplace<CCmdSystemVoice>(hurt, eVoiceGroup::Damage, h);
  seq.Emplace<CCmdIdleAnim>(target, h + kPellidorJumpHitIdle, true);
  CGameObjManager* objects = CGameObjManager::FindInstance();
  if (CEffect* flash = objects != nullptr ? objects->CreateEffect(EffectTypeOf(eEffectType::hit_strike)) : nullptr) {
    flash->scaling_ = {1.5f, 1.5f};
    flash->pixelOffset_ = {50.0f, 30.0f};
    flash->SetPoints(target->GetPoints());
    seq.Emplace<CCmdPlayEffect>(flash, false, h, h + CEffect::GetDuration(EffectTypeOf(eEffectType::hit_strike)));
  }
  seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0100), h);
}

void PellidorJumpAverage(CAttackMethod& m, const PellidorJumpTally& tally, bool several, float at) {
  if (!several || tally.damaged <= 1) return;
  m.PutLogMessage(FormatConstText(kPellidorJumpAverageKey, {std::to_string(tally.total / tally.damaged)}), 0, at);
}

std::string PellidorJumpLine(const char* key, const CActor& user) { return FormatConstText(key, {user.GetLogName()}); }

// The landings' fixed damage: the normal damage plus 20 x power.
void PellidorJumpSetLandingDamage(CAttackMethod& m, CActor* user, IGameObj* target) {
  CActor* victim = AsActor(target);
  if (user == nullptr || victim == nullptr) return;
  const BattleAttack attack = m.GetBattleAttack();
  BattleContext context;
  context.Init(user, victim, &attack);
  const int64_t amount = int64_t{context.CalcDamage(eDamageFormula::Normal)} + static_cast<int64_t>(20.0f * m.power_);
  m.fixedDamage_ = static_cast<int32_t>(std::min<int64_t>(amount, INT32_MAX));
}

void PellidorJumpStrikeAll(CAttackMethod& m, CActor* user, float h, bool landing, PellidorJumpTally& tally) {
  const bool several = m.targets_.size() > 1;
  for (IGameObj* t : m.targets_) {
    if (landing) PellidorJumpSetLandingDamage(m, user, t);
    PellidorJumpStrike(m, user, t, h, several, tally);
  }
}

}  // namespace

// ---- JumpAttackNear ----

bool JumpAttackNear::CanExecute() {
  targets_.clear();
  CActor* user = AsActor(user_);
  CActor* target = AsActor(target_);
  if (user == nullptr || target == nullptr) return true;
  targets_.push_back(target);
  for (IGameObj* n : PellidorJumpNeighbours(map_, *user, target->GetPoints(), target)) targets_.push_back(n);
  return true;
}

bool JumpAttackNear::IsVisible() const { return CharSkill::IsVisible(); }

void JumpAttackNear::Execute() {
  CActor* user = AsActor(user_);
  CActor* target = AsActor(target_);
  if (user == nullptr || target == nullptr) return;
  TurnToward(user, target);
  power_ = static_cast<float>(CDungeonMap::GetDistance(user->GetPoints(), target->GetPoints())) * 0.25f + 1.0f;
  const std::string line = PellidorJumpLine(kPellidorJumpTakeOffKey, *user);
  PellidorJumpTally tally;
  const bool several = targets_.size() > 1;
  if (!shown_ || sequence_ == nullptr) {
    AddLogMessage(line, 0);
    PellidorJumpStrikeAll(*this, user, 0.0f, false, tally);
    PellidorJumpAverage(*this, tally, several, 0.0f);
    return;
  }
  CCommandController& seq = *sequence_;
  PushLogMessage(line, 0, 0.0f);
  const float b = PellidorPushJumpPose(seq, user, false, 0.0f);
  const float f = b + 0.4f;
  const float g = f + 0.5f;
  seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0121), b);
  seq.Emplace<CCmdSystemVoice>(user, eVoiceGroup::Spell, b);
  PushCall(MakeDelegator(&PellidorJumpAirborne, user, true), b);
  const FloatPoint from = user->pixelPos_;
  const FloatPoint to = target->pixelPos_;
  seq.Emplace<CCmdParabolicMove>(user, from, to, 300.0f, b, f);
  PushPlayAnimation(seq, kPellidorJumpHitAnim, f - 0.2f, target);
  seq.Emplace<CCmdPlayAnim>(user, PellidorJumpPose(*user, false) - (user->facing_ & 7) +
                                      CDungeonMap::GetOppositeDirection(user->facing_ & 7),
                            false, f + 0.1f);
  seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0121), f);
  seq.Emplace<CCmdParabolicMove>(user, to, from, 300.0f, f + 0.1f, g);
  PushCall(MakeDelegator(&PellidorJumpAirborne, user, false), g);
  seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0112), g);
  seq.Emplace<CCmdIdleAnim>(user, g, true);
  PellidorJumpStrikeAll(*this, user, f, false, tally);
  PellidorJumpAverage(*this, tally, several, f + 0.2f);
}

// ---- JumpAttackFar ----

int JumpAttackFar::ReachOfLevel(int level) { return std::max(4, level / 10 + 4); }

JumpAttackFar::Flight JumpAttackFar::FlightOf(bool inRangeOne, int distance) {
  if (inRangeOne) return distance <= 6 ? Flight{1, 0.25f} : Flight{2, 0.3f};
  if (distance <= 6) return {2, 0.6f};
  if (distance <= 9) return {3, 0.75f};
  return {4, 1.0f};
}

namespace {

// The long jump's candidates in the floor's actor order: not the user, not
// the current target, alive, unhidden, hostile.
std::vector<CActor*> PellidorJumpFarCandidates(const CActor& user, const IGameObj* currentTarget) {
  std::vector<CActor*> out;
  const CGameObjManager* objects = CGameObjManager::FindInstance();
  if (objects == nullptr) return out;
  for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
    CActor* other = AsActor(obj);
    if (other == nullptr || other == &user || other == currentTarget || !PellidorJumpLive(other)) continue;
    if (other->HasCondition(eConditionType::Stealth) || other->HasCondition(eConditionType::StealthEx)) continue;
    if (!PellidorJumpHostile(user, *other)) continue;
    out.push_back(other);
  }
  return out;
}

}  // namespace

bool JumpAttackFar::CanUse(IGameObj* user) const {
  const CActor* actor = AsActor(user);
  if (actor == nullptr || actor->actorType_ != Pellidor::kActorType) return false;
  const int reach = ReachOfLevel(actor->level_);
  // The first foe that counts decides: too close, or within the long jump's reach.
  for (const CActor* other : PellidorJumpFarCandidates(*actor, target_)) {
    const int m = PellidorJumpManhattan(actor->GetPoints(), other->GetPoints());
    if (m <= kPellidorJumpNearManhattan) return false;
    if (m <= reach) return true;
  }
  return false;
}

bool JumpAttackFar::CanExecute() {
  CActor* user = AsActor(user_);
  Pellidor* jumper = PellidorJumperOf(user_);
  if (jumper == nullptr) return false;
  const int reach = ReachOfLevel(user->level_);
  std::vector<CActor*> nearest;
  int best = 0;
  for (CActor* other : PellidorJumpFarCandidates(*user, target_)) {
    const int m = PellidorJumpManhattan(user->GetPoints(), other->GetPoints());
    if (m <= kPellidorJumpNearManhattan || m > reach) continue;
    if (nearest.empty() || m < best) {
      nearest.clear();
      best = m;
    }
    if (m == best) nearest.push_back(other);
  }
  if (nearest.empty()) return false;
  CActor* chosen = nearest[GameRandom::Instance().nextUInt32() % nearest.size()];
  const bool inRangeOne = map_ != nullptr && map_->IsInRange(chosen->GetPoints(), user->GetPoints(), 1);
  const Flight flight = FlightOf(inRangeOne, best);
  jumper->jumpTargetHandle = chosen->GetHandle();
  jumper->jumpTurnsLeft = flight.turns;
  jumper->jumpPower = static_cast<float>(best) * flight.factor + 1.0f;
  return true;
}

bool JumpAttackFar::IsVisible() const { return IsSeenCell(user_); }

void JumpAttackFar::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  const std::string line = PellidorJumpLine(kPellidorJumpTakeOffKey, *user);
  if (!shown_ || sequence_ == nullptr) {
    AddLogMessage(line, 0);
    PellidorJumpAirborne(user, true);
    PellidorJumpUnlink(map_, user);
    return;
  }
  CCommandController& seq = *sequence_;
  PushLogMessage(line, 0, 0.0f);
  const float b = PellidorPushJumpPose(seq, user, false, 0.0f);
  seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0121), b);
  seq.Emplace<CCmdSystemVoice>(user, eVoiceGroup::Spell, b);
  PushCall(MakeDelegator(&PellidorJumpAirborne, user, true), b);
  const FloatPoint from = user->pixelPos_;
  seq.Emplace<CCmdMoveLocation>(user, from, FloatPoint{from.x, PellidorJumpSkyY(map_, *user)}, b, b + 0.4f, 3);
  PushCall(MakeDelegator(&PellidorJumpUnlink, map_, user), b + 0.4f);
}

// ---- JumpAttackLanding ----

bool JumpAttackLanding::CanExecute() {
  targets_.clear();
  CActor* user = AsActor(user_);
  Pellidor* jumper = PellidorJumperOf(user_);
  if (jumper == nullptr) return false;
  power_ = jumper->jumpPower;
  CActor* target = AsActor(target_);
  if (target == nullptr) return true;
  targets_.push_back(target);
  for (IGameObj* n : PellidorJumpNeighbours(map_, *user, target->GetPoints(), target)) targets_.push_back(n);
  return true;
}

bool JumpAttackLanding::IsVisible() const {
  if (IsSeenCell(user_)) return true;
  return std::any_of(targets_.begin(), targets_.end(), [](const IGameObj* t) { return IsSeenCell(t); });
}

void JumpAttackLanding::Execute() {
  CActor* user = AsActor(user_);
  CActor* target = AsActor(target_);
  if (user == nullptr) return;
  const std::string line = PellidorJumpLine(kPellidorJumpLandingKey, *user);
  PellidorJumpTally tally;
  const bool several = targets_.size() > 1;
  if (!shown_ || sequence_ == nullptr) {
    AddLogMessage(line, 0);
    PellidorJumpStrikeAll(*this, user, 0.0f, true, tally);
    PellidorJumpAverage(*this, tally, several, 0.0f);
    PellidorJumpUnlink(map_, user);
    ChooseNextTarget();
    return;
  }
  CCommandController& seq = *sequence_;
  PushLogMessage(line, 0, 0.0f);
  (void)PellidorPushJumpPose(seq, user, false, 0.0f);
  seq.Emplace<CCmdSystemVoice>(user, eVoiceGroup::Spell, 0.0f);
  seq.Emplace<CCmdSetVisibility>(user, true, 0.0f);
  if (target != nullptr) {
    const FloatPoint down = target->pixelPos_;
    const FloatPoint sky{down.x, PellidorJumpSkyY(map_, *user)};
    seq.Emplace<CCmdMoveLocation>(user, sky, down, 0.0f, 0.4f, 2);
    PushPlayAnimation(seq, kPellidorJumpHitAnim, 0.2f, target);
    seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0121), 0.5f);
    seq.Emplace<CCmdMoveLocation>(user, down, sky, 0.5f, 0.9f, 3);
  }
  seq.Emplace<CCmdSetVisibility>(user, false, 0.9f);
  PushCall(MakeDelegator(&PellidorJumpUnlink, map_, user), 0.9f);
  PellidorJumpStrikeAll(*this, user, 0.4f, true, tally);
  PellidorJumpAverage(*this, tally, several, 0.6f);
  PushCall(MakeDelegator(this, &JumpAttackLanding::ChooseNextTarget), 0.6f);
}

void JumpAttackLanding::ChooseNextTarget() {
  CActor* user = AsActor(user_);
  Pellidor* jumper = PellidorJumperOf(user_);
  if (user == nullptr || jumper == nullptr) return;
  const CActor* landed = AsActor(target_);
  const QzPoint from = landed != nullptr ? landed->GetPoints() : user->GetPoints();
  CActor* chosen = nullptr;
  if (GameRandom::Instance().nextUInt32() % 2 == 0) {
    std::vector<CActor*> nearest;
    int best = 0;
    const CGameObjManager* objects = CGameObjManager::FindInstance();
    if (objects == nullptr) return;
    for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
      CActor* other = AsActor(obj);
      if (other == nullptr || other == user || other == landed || !PellidorJumpLive(other) || !PellidorJumpHostile(*user, *other)) {
        continue;
      }
      if (PellidorJumpManhattan(from, other->GetPoints()) > kPellidorJumpNearManhattan) continue;
      const int d = CDungeonMap::GetDistance(from, other->GetPoints());
      if (nearest.empty() || d < best) {
        nearest.clear();
        best = d;
      }
      if (d == best) nearest.push_back(other);
    }
    if (!nearest.empty()) chosen = nearest[GameRandom::Instance().nextUInt32() % nearest.size()];
  }
  if (chosen == nullptr) chosen = PellidorJumpFloorPlayer(map_);
  if (chosen == nullptr) {
    jumper->ResetJumpState();
    return;
  }
  jumper->jumpTargetHandle = chosen->GetHandle();
  jumper->jumpTurnsLeft = 1;
  jumper->jumpPower = static_cast<float>(CDungeonMap::GetDistance(from, chosen->GetPoints())) * 0.25f + 1.0f;
  if (from != chosen->GetPoints()) user->facing_ = CDungeonMap::GetDirection(from, chosen->GetPoints());
}

// ---- JumpAttackReturn ----

bool JumpAttackReturn::CanExecute() {
  targets_.clear();
  landingCell = nullptr;
  CActor* user = AsActor(user_);
  Pellidor* jumper = PellidorJumperOf(user_);
  if (jumper == nullptr || map_ == nullptr || target_ == nullptr) return false;
  QzPoint free{};
  const int radius = std::max(map_->GetWidth(), map_->GetHeight());
  if (!map_->FindFreeCellAround(free, user, radius, target_->GetPoints(), false)) return false;
  landingCell = map_->GetCellAt(free);
  if (landingCell == nullptr) return false;
  power_ = jumper->jumpPower;
  targets_ = PellidorJumpNeighbours(map_, *user, free, nullptr);
  return true;
}

bool JumpAttackReturn::IsVisible() const {
  if (landingCell != nullptr && map_ != nullptr && map_->IsVisible(landingCell->GetPoint(), AsActor(user_))) {
    return true;
  }
  return std::any_of(targets_.begin(), targets_.end(), [](const IGameObj* t) { return IsSeenCell(t); });
}

void JumpAttackReturn::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr || landingCell == nullptr) return;
  const bool fighting = !targets_.empty();
  PellidorJumpTally tally;
  const bool several = targets_.size() > 1;
  if (!shown_ || sequence_ == nullptr) {
    if (fighting) AddLogMessage(PellidorJumpLine(kPellidorJumpLandingKey, *user), 0);
    PellidorJumpStrikeAll(*this, user, 0.0f, true, tally);
    PellidorJumpAverage(*this, tally, several, 0.0f);
    LandAtCell();
    return;
  }
  CCommandController& seq = *sequence_;
  if (fighting) PushLogMessage(PellidorJumpLine(kPellidorJumpLandingKey, *user), 0, 0.0f);
  (void)PellidorPushJumpPose(seq, user, false, 0.0f);
  seq.Emplace<CCmdSystemVoice>(user, eVoiceGroup::Spell, 0.0f);
  seq.Emplace<CCmdSetVisibility>(user, true, 0.0f);
  const FloatPoint down = PellidorJumpCellPixel(*user, landingCell->GetPoint());
  seq.Emplace<CCmdMoveLocation>(user, FloatPoint{down.x, PellidorJumpSkyY(map_, *user)}, down, 0.0f, 0.4f, 2);
  if (fighting) PushPlayAnimation(seq, kPellidorJumpHitAnim, 0.2f, nullptr);
  else seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0112), 0.4f);
  PushCall(MakeDelegator(this, &JumpAttackReturn::LandAtCell), 0.4f);
  PellidorJumpStrikeAll(*this, user, 0.4f, true, tally);
  PellidorJumpAverage(*this, tally, several, 0.6f);
}

namespace {

// Down on the cell: grounded, placed, settled, listed as a mover, standing; the jump is over.
void PellidorJumpLandOn(CActor* user, const CCell* cell) {
  if (user == nullptr || cell == nullptr) return;
  PellidorJumpAirborne(user, false);
  user->visible_ = 1;
  RelocateActor(user, cell->GetPoint());
  user->PlayStandAnim(user->facing_);
  if (Pellidor* jumper = PellidorJumperOf(user)) jumper->ResetJumpState();
}

}  // namespace

void JumpAttackReturn::LandAtCell() { PellidorJumpLandOn(AsActor(user_), landingCell); }

// ---- JumpAttackPlayer ----

bool JumpAttackPlayer::CanExecute() {
  CActor* user = AsActor(user_);
  Pellidor* jumper = PellidorJumperOf(user_);
  CCell* start = user != nullptr && map_ != nullptr ? map_->GetCellAt(user->GetPoints()) : nullptr;
  if (jumper == nullptr || start == nullptr) return false;
  const uint32_t cannon = GetEquippedOrbValue(static_cast<int32_t>(eOrbType::CannonShot), user);
  const int reach = range_ + (cannon != 0 ? static_cast<int>(cannon / 4) : 0);
  const int d = user->facing_ & 7;
  CCell* cell = start;
  CCell* candidate = nullptr;
  CActor* target = nullptr;
  for (int steps = 0;; ++steps) {
    if (steps <= kPellidorJumpPlayerCandidateSteps && cell != start && map_->CanEnter(cell, user, false)) candidate = cell;
    CCell* next = steps < reach ? cell->GetNeighbour(d) : nullptr;
    if (next == nullptr || next->GetCellType() == eCellType::HardWall) break;
    cell = next;
    CActor* other = AsActor(cell->GetObj(eGameObjType::Actor));
    if (!PellidorJumpLive(other) || other == user) continue;
    if (PellidorJumpPlayerSide(user->category_) && !PellidorJumpHostile(*user, *other)) continue;
    if (map_->GetCellAt(other->GetPoints()) != nullptr) {
      target = other;
      break;
    }
  }
  jumper->jumpTargetHandle = target != nullptr ? target->GetHandle() : -1;
  jumper->jumpLandingCell = target != nullptr ? map_->GetCellAt(target->GetPoints())
                                              : (candidate != nullptr ? candidate : start);
  jumper->jumpStartCell = start;
  return true;
}

void JumpAttackPlayer::Execute() {
  CActor* user = AsActor(user_);
  Pellidor* jumper = PellidorJumperOf(user_);
  if (user == nullptr || jumper == nullptr) return;
  user->ClearActionPoints();
  const std::string line = PellidorJumpLine(kPellidorJumpTakeOffKey, *user);
  if (sequence_ == nullptr) {
    AddLogMessage(line, 0);
    PellidorJumpAirborne(user, true);
    PellidorJumpUnlink(map_, user);
    return;
  }
  CCommandController& seq = *sequence_;
  PushLogMessage(line, 0, 0.0f);
  const float b = PellidorPushJumpPose(seq, user, true, 0.0f);
  seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0121), b);
  seq.Emplace<CCmdSystemVoice>(user, eVoiceGroup::Barrage, b);
  PushCall(MakeDelegator(&PellidorJumpAirborne, user, true), b);
  const CCell* under = map_ != nullptr ? map_->GetCellAt(user->GetPoints()) : nullptr;
  CGameObjManager* objects = CGameObjManager::FindInstance();
  if (under != nullptr && under->GetCellType() == eCellType::Water && objects != nullptr) {
    if (CEffect* ripple = objects->CreateEffect(EffectTypeOf(eEffectType::RippleWakeEffect))) {
      ripple->SetPoints(user->GetPoints());
      ripple->pixelPos_ = {user->pixelPos_.x, user->pixelPos_.y - Pellidor::kRippleLift};
      seq.Emplace<CCmdPlayEffect>(ripple, false, b,
                                  b + CEffect::GetDuration(EffectTypeOf(eEffectType::RippleWakeEffect)));
    }
    seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0636), b);
  }
  const FloatPoint from = user->pixelPos_;
  const FloatPoint land = jumper->jumpLandingCell != nullptr ? PellidorJumpCellPixel(*user, jumper->jumpLandingCell->GetPoint())
                                                             : from;
  const FloatPoint mid{(from.x + land.x) * 0.5f, (from.y + land.y) * 0.5f};
  seq.Emplace<CCmdMoveCamera>(nullptr, mid, b, b + 0.4f, 3);
  seq.Emplace<CCmdMoveLocation>(user, from, FloatPoint{mid.x, mid.y - kPellidorJumpPlayerLift}, b, b + 0.4f, 3);
  seq.Emplace<CCmdSetLocation>(user, mid.x, mid.y, b + 0.4f);
  PushCall(MakeDelegator(&PellidorJumpUnlink, map_, user), b + 0.4f);
}

// ---- JumpAttackLandingPlayer ----

bool JumpAttackLandingPlayer::CanExecute() {
  targets_.clear();
  targetDropped_ = false;
  landingCell = nullptr;
  CActor* user = AsActor(user_);
  Pellidor* jumper = PellidorJumperOf(user_);
  if (jumper == nullptr || user->category_ != eActorCategory::Player || jumper->jumpStartCell == nullptr ||
      jumper->jumpLandingCell == nullptr || map_ == nullptr) {
    return false;
  }
  landingCell = jumper->jumpLandingCell;
  const uint32_t v = GetEquippedOrbValue(static_cast<int32_t>(eOrbType::CannonShot), user);
  const QzPoint start = jumper->jumpStartCell->GetPoint();
  CActor* target = AsActor(target_);
  if (target != nullptr) {
    if (CDungeonMap::GetDistance(start, target->GetPoints()) > static_cast<int>(v / 4 + 7)) {
      targetDropped_ = true;
    } else if (CCell* under = map_->GetCellAt(target->GetPoints())) {
      landingCell = under;
    }
  }
  power_ = static_cast<float>(CDungeonMap::GetDistance(start, landingCell->GetPoint())) * 0.25f + 1.25f;
  const int manhattan = static_cast<int>(v / 7 + 2);
  const CGameObjManager* objects = CGameObjManager::FindInstance();
  if (objects == nullptr) return true;
  for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
    CActor* other = AsActor(obj);
    if (other == nullptr || other == user || other == target || !PellidorJumpLive(other) || !PellidorJumpHostile(*user, *other)) {
      continue;
    }
    if (!map_->IsInRange(landingCell->GetPoint(), other->GetPoints(), 1)) continue;
    if (PellidorJumpManhattan(landingCell->GetPoint(), other->GetPoints()) > manhattan) continue;
    targets_.push_back(other);
  }
  return true;
}

void JumpAttackLandingPlayer::Execute() {
  CActor* user = AsActor(user_);
  Pellidor* jumper = PellidorJumperOf(user_);
  if (user == nullptr || jumper == nullptr || landingCell == nullptr || map_ == nullptr) return;
  CActor* target = targetDropped_ ? nullptr : AsActor(target_);
  // Where to stand: the landing cell, else the nearest enterable within three steps.
  const CCell* standing = nullptr;
  if (map_->CanEnter(landingCell, user, false)) {
    standing = landingCell;
  } else {
    std::vector<const CCell*> nearest;
    int best = 0;
    const QzPoint c = landingCell->GetPoint();
    for (int dy = -3; dy <= 3; ++dy) {
      for (int dx = -3; dx <= 3; ++dx) {
        const int m = std::abs(dx) + std::abs(dy);
        if (m == 0 || m > 3) continue;
        const CCell* cell = map_->GetCell(c.x + dx, c.y + dy);
        if (cell == nullptr || !map_->CanEnter(cell, user, false)) continue;
        if (nearest.empty() || m < best) {
          nearest.clear();
          best = m;
        }
        if (m == best) nearest.push_back(cell);
      }
    }
    if (!nearest.empty()) standing = nearest[GameRandom::Instance().nextUInt32() % nearest.size()];
  }
  const CCell* fallback = nullptr;
  if (standing == nullptr) {
    QzPoint p{};
    fallback = map_->FindRandomRoomCell(p, user, 0) ? map_->GetCellAt(p) : nullptr;
    if (fallback == nullptr) fallback = jumper->jumpStartCell;
  }
  lastStanding_ = standing != nullptr ? standing : fallback;

  const std::string line = PellidorJumpLine(kPellidorJumpLandingKey, *user);
  const bool several = !targets_.empty();
  PellidorJumpTally tally;
  const float basePower = power_;
  if (sequence_ == nullptr) {
    AddLogMessage(line, 0);
    if (target != nullptr) PellidorJumpStrike(*this, user, target, 0.0f, several, tally);
    power_ = basePower * 0.5f;
    for (IGameObj* t : targets_) PellidorJumpStrike(*this, user, t, 0.0f, several, tally);
    PellidorJumpAverage(*this, tally, several, 0.0f);
    LandOn(lastStanding_);
    return;
  }
  CCommandController& seq = *sequence_;
  PushLogMessage(line, 0, 0.0f);
  (void)PellidorPushJumpPose(seq, user, true, 0.0f);
  seq.Emplace<CCmdSystemVoice>(user, eVoiceGroup::Barrage, 0.0f);
  seq.Emplace<CCmdSetVisibility>(user, true, 0.0f);
  const FloatPoint down = PellidorJumpCellPixel(*user, landingCell->GetPoint());
  seq.Emplace<CCmdMoveCamera>(user, down, 0.0f, 0.4f, 2);
  seq.Emplace<CCmdMoveLocation>(user, FloatPoint{user->pixelPos_.x, user->pixelPos_.y - kPellidorJumpPlayerLift}, down, 0.0f,
                                0.4f, 2);
  PushPlayAnimation(seq, kPellidorJumpHitAnim, 0.2f, nullptr);
  if (target != nullptr) PellidorJumpStrike(*this, user, target, 0.4f, several, tally);
  power_ = basePower * 0.5f;
  for (IGameObj* t : targets_) PellidorJumpStrike(*this, user, t, 0.4f, several, tally);
  PellidorJumpAverage(*this, tally, several, 0.6f);
  if (standing != nullptr) {
    if (standing != landingCell) {
      seq.Emplace<CCmdParabolicMove>(user, down, PellidorJumpCellPixel(*user, standing->GetPoint()), 150.0f, 0.4f, 0.7f);
      PushCall(MakeDelegator(this, &JumpAttackLandingPlayer::LandOn, standing), 0.7f);
    } else {
      PushCall(MakeDelegator(this, &JumpAttackLandingPlayer::LandOn, standing), 0.4f);
    }
    return;
  }
  // Nowhere near to stand: she vanishes in smoke and comes out at the fallback.
  CGameObjManager* objects = CGameObjManager::FindInstance();
  const auto smoke = [&](const CCell* at, float when) {
    CEffect* puff = objects != nullptr ? objects->CreateEffect(EffectTypeOf(eEffectType::Effect_LvUpSmoke)) : nullptr;
    if (puff == nullptr || at == nullptr) return;
    puff->drawLayer_ = 2;
    puff->scaling_ = {2.0f, 2.0f};
    puff->animSpeed_ = 1.5f;
    puff->pixelOffset_ = {0.0f, -50.0f};
    puff->SetPoints(at->GetPoint());
    seq.Emplace<CCmdPlayEffect>(puff, false, when,
                                when + CEffect::GetDuration(EffectTypeOf(eEffectType::Effect_LvUpSmoke)) / 1.5f);
    seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0116), when);
  };
  smoke(landingCell, 0.6f);
  seq.Emplace<CCmdSetVisibility>(user, false, 0.8f);
  smoke(fallback, 1.0f);
  PushCall(MakeDelegator(this, &JumpAttackLandingPlayer::LandOn, fallback), 1.0f);
  seq.Emplace<CCmdSetVisibility>(user, true, 1.2f);
}

void JumpAttackLandingPlayer::LandOn(const CCell* cell) { PellidorJumpLandOn(AsActor(user_), cell); }

// ---- the long limbs and the rain ----

namespace {

constexpr int kPellidorLimbOffsets[LongArmLongLeg::kLineCount] = {3, -3, 2, -2, 0};
constexpr const char* kPellidorLimbMessageKey = "const_g_pszBarrageMessage_0";
constexpr const char* kPellidorRainMessageKey = "const_g_pszBeNotDefeatedByTheRainMessage_0";
constexpr float kPellidorLimbSecondsPerPixel = 0.000625f;
// The rain's cells around the boss, row by row from the north, west to east.
constexpr QzPoint kPellidorRainArea[BeNotDefeatedByTheRain::kAreaCells] = {
    {0, -3}, {-1, -2}, {0, -2}, {1, -2}, {-2, -1}, {-1, -1}, {0, -1}, {1, -1}, {2, -1}, {-3, 0}, {-2, 0}, {-1, 0},
    {1, 0},  {2, 0},   {3, 0},  {-2, 1}, {-1, 1},  {0, 1},   {1, 1},  {2, 1},  {-1, 2}, {0, 2},  {1, 2},  {0, 3},
};

// A cell's step by the facing, north to north-west.
constexpr QzPoint kPellidorHoopFacingStep[DirectionCount] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};
constexpr eEffectType kPellidorStrandImages[] = {eEffectType::PellidorShot_blue, eEffectType::PellidorShot_green,
                                                 eEffectType::PellidorShot_purple, eEffectType::PellidorShot_red,
                                                 eEffectType::PellidorShot_yellow};
constexpr int kPellidorStrandCount = 5;
// A strand's images, the foremost first: each later one starts 0.05 s behind and fainter.
constexpr uint8_t kPellidorStrandAlphas[] = {255, 185, 115, 45};
constexpr float kPellidorStrandStagger = 0.05f;

// One line's look: the strands' pictures in their order and each one's two
// draws (sideways and forward, in [0, 1)).
struct PellidorLimbLook {
  std::array<eEffectType, kPellidorStrandCount> images;
  std::array<float, kPellidorStrandCount> side;
  std::array<float, kPellidorStrandCount> ahead;
};

float PellidorUnitDraw() {
  return static_cast<float>(static_cast<double>(GameRandom::Instance().nextUInt32()) / 4294967296.0);
}

// Every line's look, drawn after the damage so that it never changes what the
// use does, and drawn unseen too so that the use's own draws stay alike.
std::array<PellidorLimbLook, LongArmLongLeg::kLineCount> PellidorDrawLimbLooks() {
  std::array<PellidorLimbLook, LongArmLongLeg::kLineCount> looks{};
  for (PellidorLimbLook& look : looks) {
    std::copy(std::begin(kPellidorStrandImages), std::end(kPellidorStrandImages), look.images.begin());
    ShuffleArray(look.images.data(), kPellidorStrandCount);
    for (int k = 0; k < kPellidorStrandCount; ++k) {
      look.side[static_cast<size_t>(k)] = PellidorUnitDraw();
      look.ahead[static_cast<size_t>(k)] = PellidorUnitDraw();
    }
  }
  return looks;
}

FloatPoint PellidorUnitStep(int d) {
  const QzPoint step = kPellidorHoopFacingStep[d & 7];
  const float length = std::hypot(static_cast<float>(step.x), static_cast<float>(step.y));
  return {static_cast<float>(step.x) / length, static_cast<float>(step.y) / length};
}

// One limb, seen: five coloured strands of four fading images from just
// before the first cell of the line the viewer sees to the last one, and the
// limb's base behind them. A line the viewer sees nothing of draws nothing.
void PellidorPushLimbLine(CCommandController& seq, const CDungeonMap& map, const CActor& user, int line, const CCell* last,
                          float h, const PellidorLimbLook& look, std::vector<LongArmLongLeg::StrandImage>& made) {
  CGameObjManager* objects = CGameObjManager::FindInstance();
  const CActor* viewer = map.GetViewer();
  const CCell* own = map.GetCellAt(user.GetPoints());
  if (objects == nullptr || viewer == nullptr || own == nullptr || last == nullptr) return;
  const int d = LongArmLongLeg::LineDirection(user.facing_, line);
  std::vector<const CCell*> walk{own};
  while (walk.back() != last) {
    const CCell* next = walk.back()->GetNeighbour(d);
    if (next == nullptr) break;
    walk.push_back(next);
  }
  int firstSeen = -1;
  int lastSeen = -1;
  for (size_t i = 0; i < walk.size(); ++i) {
    if (!map.IsVisible(walk[i]->GetPoint(), viewer)) continue;
    if (firstSeen < 0) firstSeen = static_cast<int>(i);
    lastSeen = static_cast<int>(i);
  }
  if (firstSeen < 0) return;
  const FloatPoint along = PellidorUnitStep(d);
  const FloatPoint aside = PellidorUnitStep(d + 2);
  const QzPoint cellStep = kPellidorHoopFacingStep[d];
  const float lift = 15.0f - user.pixelOffset_.y;
  FloatPoint start = PellidorJumpCellPixel(user, walk[static_cast<size_t>(std::max(firstSeen - 1, 0))]->GetPoint());
  start.x += 100.0f * static_cast<float>(cellStep.x);
  start.y += 100.0f * static_cast<float>(cellStep.y) + lift;
  const CCell* farthest = walk[static_cast<size_t>(lastSeen)];
  FloatPoint end = PellidorJumpCellPixel(user, farthest->GetPoint());
  end.y += lift;
  if (farthest != walk.back()) {
    end.x += 50.0f * along.x;
    end.y += 50.0f * along.y;
  }
  const float angle = std::atan2(end.y - start.y, end.x - start.x) + 1.5707963f;
  const float t = std::hypot(end.x - start.x, end.y - start.y) * kPellidorLimbSecondsPerPixel + h;
  const float q = std::max(h, t - 0.1f);
  for (int k = 0; k < kPellidorStrandCount; ++k) {
    const size_t ks = static_cast<size_t>(k);
    const float sideways = (static_cast<float>(k) * 0.5f - 1.0f + (look.side[ks] * 0.8f - 0.4f)) * 20.0f;
    const float forward = look.ahead[ks] * 30.0f;
    const FloatPoint shift{aside.x * sideways + along.x * forward, aside.y * sideways + along.y * forward};
    const FloatPoint from{start.x + shift.x, start.y + shift.y};
    const FloatPoint to{end.x + shift.x, end.y + shift.y};
    for (int i = static_cast<int>(std::size(kPellidorStrandAlphas)) - 1; i >= 0; --i) {
      CEffect* image = objects->CreateEffect(EffectTypeOf(look.images[ks]));
      if (image == nullptr) continue;
      const uint8_t alpha = kPellidorStrandAlphas[i];
      image->drawLayer_ = 2;
      image->alpha_ = alpha;
      image->rotation_ = angle;
      image->scaling_ = {1.0f, 1.0f};
      image->pixelPos_ = from;
      const float lag = static_cast<float>(i) * kPellidorStrandStagger;
      seq.Emplace<CCmdPlayEffect>(image, false, lag + h, lag + t);
      seq.Emplace<CCmdMoveLocation>(image, from, to, lag + h, lag + t, 0);
      seq.Emplace<CCmdSetAlpha>(image, alpha, 0, lag + q, lag + t);
      made.push_back({line, look.images[ks], alpha});
    }
  }
  if (CEffect* base = objects->CreateEffect(EffectTypeOf(eEffectType::PellidorShot_base))) {
    base->drawLayer_ = 2;
    base->scaling_ = {1.5f, 1.5f};
    base->pixelPos_ = {start.x - 40.0f * along.x, start.y - 40.0f * along.y};
    const float from = std::max(h - 0.03f, 0.0f);
    seq.Emplace<CCmdPlayEffect>(base, false, from,
                                from + CEffect::GetDuration(EffectTypeOf(eEffectType::PellidorShot_base)));
  }
}

uint32_t PellidorLimbCannon(const IGameObj* user) {
  return GetEquippedOrbValue(static_cast<int32_t>(eOrbType::CannonShot), AsActor(user));
}

// The hit of one target at w, seen; its damage into the tally when it lands.
void PellidorLimbHit(CAttackMethod& m, CActor* user, CActor* target, float h, float w, bool several, PellidorJumpTally& tally) {
  CCommandController& seq = *m.sequence_;
  if (CDungeonMap::IsAdjacent(user->GetPoints(), target->GetPoints())) m.PushTurnToward(target, user, h);
  m.PushNotifyPlayerStruck(target, h);
  const int dealt = seq.PushMethodDamage(user, target, &m, w, several, true);
  if (dealt < 0) return;
  tally.total += dealt;
  ++tally.damaged;
  if (!IsSeenCell(target)) return;
  seq.Emplace<CCmdDamageAnim>(target, false, w);
  seq.Emplace<CCmdSystemVoice>(target, eVoiceGroup::Damage, w);
  seq.Emplace<CCmdIdleAnim>(target, w + 0.3f, true);
  CGameObjManager* objects = CGameObjManager::FindInstance();
  if (CEffect* flash = objects != nullptr ? objects->CreateEffect(EffectTypeOf(eEffectType::hit_strike)) : nullptr) {
    flash->scaling_ = {1.5f, 1.5f};
    flash->animSpeed_ = 1.5f;
    flash->pixelOffset_ = {50.0f, 30.0f};
    flash->SetPoints(target->GetPoints());
    seq.Emplace<CCmdPlayEffect>(flash, false, w, w + CEffect::GetDuration(EffectTypeOf(eEffectType::hit_strike)));
  }
  seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0100), w);
}

}  // namespace

namespace {

// The player's ring flies 10 cells, half a cell more per CannonShot orb.
int PellidorHoopReach(uint32_t cannon) { return 10 + static_cast<int>(cannon / 2); }

// Whether a cell the player sees lies on the line from start along d, up to
// reach cells; the line stops at a live actor, at a landform nothing is
// thrown through, and (without CannonShot) at a wall.
bool PellidorLineSeen(const CDungeonMap& map, const CActor* user, const CCell* start, int d, int reach, uint32_t v) {
  const CCell* cell = start;
  for (int step = 0; step < reach; ++step) {
    const CCell* next = cell->GetNeighbour(d);
    if (next == nullptr || (v == 0 && !map.CanReachNeighbour(cell, next))) return false;
    cell = next;
    if (map.IsVisible(cell->GetPoint(), user)) return true;
    const CActor* there = AsActor(cell->GetObj(eGameObjType::Actor));
    if (there != nullptr && there->IsAlive()) return false;
    const auto* landform = static_cast<const CLandform*>(cell->GetObj(eGameObjType::Landform));
    if (landform != nullptr && landform->GetImpl() != nullptr && !landform->GetImpl()->IsThrowPassable()) return false;
  }
  return false;
}

}  // namespace

int LongArmLongLeg::LineDirection(int facing, int line) { return (facing + kPellidorLimbOffsets[line] + 8) & 7; }

int LongArmLongLeg::ReachOf(uint32_t cannon) { return cannon >= 1 ? 5 + static_cast<int>(cannon / 3) : 5; }

bool LongArmLongLeg::CanExecute() {
  if (CActor* user = AsActor(user_); user != nullptr && target_ != nullptr) TurnToward(user, target_);
  return true;
}

bool LongArmLongLeg::IsVisible() const {
  const CActor* user = AsActor(user_);
  if (user == nullptr || map_ == nullptr) return false;
  if (IsSeenCell(user)) return true;
  const uint32_t v = PellidorLimbCannon(user);
  const CCell* start = map_->GetCellAt(user->GetPoints());
  if (start == nullptr) return false;
  const int reach = ReachOf(v);
  for (int line = 0; line < kLineCount; ++line) {
    if (PellidorLineSeen(*map_, user, start, LineDirection(user->facing_, line), reach, v)) return true;
  }
  return false;
}

void LongArmLongLeg::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr || map_ == nullptr) return;
  const uint32_t v = PellidorLimbCannon(user);
  const int reach = ReachOf(v);
  targets_.clear();
  lastStrands_.clear();
  std::vector<const CCell*> ends;
  for (int line = 0; line < kLineCount; ++line) {
    std::vector<CActor*> met;
    const CCell* end = map_->TraceLine(met, user->GetPoints(), LineDirection(user->facing_, line), reach, v >= 1,
                                       false, false);
    ends.push_back(end);
    if (!met.empty()) targets_.push_back(met.front());
  }
  const std::string line = PellidorJumpLine(kPellidorLimbMessageKey, *user);
  const bool several = targets_.size() > 1;
  PellidorJumpTally tally;
  if (!shown_ || sequence_ == nullptr) {
    AddLogMessage(line, 0);
    for (IGameObj* t : targets_) {
      if (CDungeonMap::IsAdjacent(user->GetPoints(), t->GetPoints())) TurnToward(t, user);
      const int dealt = ApplyMethodDamageNow(user, t, this, several, true);
      if (dealt > 0) {
        tally.total += dealt;
        ++tally.damaged;
      }
    }
    if (several && tally.damaged >= 1) {
      AddLogMessage(FormatConstText(kPellidorJumpAverageKey, {std::to_string(tally.total / tally.damaged)}), 0);
    }
    PellidorDrawLimbLooks();
    return;
  }
  CCommandController& seq = *sequence_;
  float h = 0.0f;
  if (IsSeenCell(user)) {
    const int offset = user->category_ == eActorCategory::Player ? AnimIndex::SkillAttack : AnimIndex::Attack;
    seq.Emplace<CCmdAttackAnim>(user, offset, false, 0.0f);
    seq.Emplace<CCmdIdleAnim>(user, 0.5f, true);
    seq.Emplace<CCmdSystemVoice>(user, eVoiceGroup::Barrage, 0.0f);
    h = 0.15f;
  }
  PushLogMessage(line, 0, h);
  seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0143), h);
  // Each limb reaches its end at its length's pace; the last to arrive ends the use.
  float s = h;
  for (const CCell* end : ends) {
    if (end == nullptr) continue;
    const FloatPoint from = PellidorJumpCellPixel(*user, user->GetPoints());
    const FloatPoint to = PellidorJumpCellPixel(*user, end->GetPoint());
    s = std::max(s, std::hypot(to.x - from.x, to.y - from.y) * kPellidorLimbSecondsPerPixel + h);
  }
  for (IGameObj* t : targets_) {
    CActor* target = AsActor(t);
    if (target == nullptr) continue;
    const float w = std::min(std::hypot(target->pixelPos_.x - user->pixelPos_.x, target->pixelPos_.y - user->pixelPos_.y) *
                                     kPellidorLimbSecondsPerPixel +
                                 h - 0.03f,
                             s);
    PellidorLimbHit(*this, user, target, h, w, several, tally);
  }
  if (several && tally.damaged >= 1) {
    PushLogMessage(FormatConstText(kPellidorJumpAverageKey, {std::to_string(tally.total / tally.damaged)}), 0, s);
  }
  const auto looks = PellidorDrawLimbLooks();
  for (int l = 0; l < kLineCount; ++l) {
    PellidorPushLimbLine(seq, *map_, *user, l, ends[static_cast<size_t>(l)], h, looks[static_cast<size_t>(l)],
                         lastStrands_);
  }
}

bool BeNotDefeatedByTheRain::IsVisible() const {
  const CActor* user = AsActor(user_);
  if (user == nullptr || map_ == nullptr) return false;
  if (IsSeenCell(user)) return true;
  for (const QzPoint& d : kPellidorRainArea) {
    const QzPoint at{user->GetPoints().x + d.x, user->GetPoints().y + d.y};
    if (map_->GetCellAt(at) != nullptr && map_->IsVisible(at, user)) return true;
  }
  return false;
}

namespace {

// A drop's look: its ring's size and, on a struck foe, its slash's turn.
struct PellidorRainLook {
  float scale;
  float turn;
};

// Every drop's look, drawn after the damage so that it never changes what the
// rain does, and drawn unseen too so that the rain's own draws stay alike.
std::vector<PellidorRainLook> PellidorDrawRainLooks(const std::vector<int>& dealtOf) {
  std::vector<PellidorRainLook> looks;
  for (const int dealt : dealtOf) {
    PellidorRainLook look{RandomFacade::Instance().RangeFloat(0.5f, 1.7f), 0.0f};
    if (dealt > 0) look.turn = RandomFacade::Instance().RangeFloat(0.0f, 6.108652f);
    looks.push_back(look);
  }
  return looks;
}

// One ring thrown up from above the user at r and down onto its cell, where
// it bursts at r + 0.6. The rings made: 1, or 0 when none could be.
int PellidorPushRainRing(CCommandController& seq, CGameObjManager& objects, const CActor& user, const QzPoint& at,
                         float r, float scale) {
  CEffect* ring = objects.CreateEffect(EffectTypeOf(eEffectType::Keroring));
  if (ring == nullptr) return 0;
  const float f = r + 0.6f;
  const FloatPoint rise{user.pixelPos_.x - 42.5f, user.pixelPos_.y - 143.5f};
  const FloatPoint sky{user.pixelPos_.x - 42.5f, user.pixelPos_.y - 593.5f};
  const FloatPoint ground{static_cast<float>(at.x * CellPixels) + 50.0f, static_cast<float>(at.y * CellPixels) + 40.0f};
  ring->scaling_ = {scale, scale};
  ring->blendMode_ = static_cast<int32_t>(eBlendMode::Additive);
  ring->pixelPos_ = rise;
  seq.Emplace<CCmdPlayEffect>(ring, false, r, f);
  seq.Emplace<CCmdMoveLocation>(ring, rise, sky, r, r + 0.3f, 0);
  seq.Emplace<CCmdMoveLocation>(ring, sky, ground, r + 0.3f, f, 0);
  if (CEffect* burst = objects.CreateEffect(EffectTypeOf(eEffectType::Keroburn))) {
    burst->scaling_ = {4.5f, 4.5f};
    burst->centre_ = {0.5f, 0.90625f};
    burst->blendMode_ = static_cast<int32_t>(eBlendMode::Additive);
    burst->pixelPos_ = ground;
    seq.Emplace<CCmdPlayEffect>(burst, false, f, f + CEffect::GetDuration(EffectTypeOf(eEffectType::Keroburn)));
  }
  return 1;
}

}  // namespace

void BeNotDefeatedByTheRain::Execute() {
  CActor* user = AsActor(user_);
  lastRain_.clear();
  lastRings_ = 0;
  if (user == nullptr || map_ == nullptr) return;
  struct Drop {
    QzPoint at;
    CActor* actor;
  };
  std::vector<Drop> drops;
  for (const QzPoint& d : kPellidorRainArea) {
    const QzPoint at{user->GetPoints().x + d.x, user->GetPoints().y + d.y};
    const CCell* cell = map_->GetCellAt(at);
    CActor* there = cell != nullptr ? AsActor(cell->GetObj(eGameObjType::Actor)) : nullptr;
    if (!PellidorJumpLive(there) || user->IsAllyOf(*there)) there = nullptr;
    drops.push_back({at, there});
  }
  for (int k = 0; k < kAreaCells - 1; ++k) {
    const int j = k + static_cast<int>(GameRandom::Instance().nextUInt32() % static_cast<uint32_t>(kAreaCells - k));
    if (j != k) std::swap(drops[static_cast<size_t>(k)], drops[static_cast<size_t>(j)]);
  }
  drops.resize(kRainCells);
  int struck = 0;
  for (const Drop& drop : drops) {
    lastRain_.push_back(drop.at);
    struck += drop.actor != nullptr ? 1 : 0;
  }
  const bool several = struck >= 2;
  const std::string line = PellidorJumpLine(kPellidorRainMessageKey, *user);
  // Each drop's damage: 10 to 20 with the user's skill and normal damage against that actor.
  const auto setDamage = [&](CActor* target) {
    const BattleAttack attack = GetBattleAttack();
    BattleContext context;
    context.Init(user, target, &attack);
    const int64_t amount = int64_t{10 + static_cast<int>(GameRandom::Instance().nextUInt32() % 11)} +
                           context.CalcDamage(eDamageFormula::Skill) + context.CalcDamage(eDamageFormula::Normal);
    fixedDamage_ = static_cast<int32_t>(std::min<int64_t>(amount, INT32_MAX));
  };
  PellidorJumpTally tally;
  std::vector<int> dealtOf(drops.size(), 0);
  if (!shown_ || sequence_ == nullptr) {
    AddLogMessage(line, 0);
    for (size_t k = 0; k < drops.size(); ++k) {
      CActor* target = drops[k].actor;
      if (target == nullptr) continue;
      setDamage(target);
      dealtOf[k] = ApplyMethodDamageNow(user, target, this, several, true);
      if (dealtOf[k] > 0) {
        tally.total += dealtOf[k];
        ++tally.damaged;
      }
    }
    if (several && tally.damaged >= 1) {
      AddLogMessage(FormatConstText(kPellidorJumpAverageKey, {std::to_string(tally.total / tally.damaged)}), 0);
    }
    PellidorDrawRainLooks(dealtOf);
    return;
  }
  CCommandController& seq = *sequence_;
  const float h = CEffect::GetDuration(EffectTypeOf(eEffectType::hatsudoR));
  const float l = h + 0.8f;
  PushLogMessage(line, 0, 0.0f);
  PlaySkillSeAndEffect(user, seq, EffectTypeOf(eEffectType::hatsudoR), 0.0f);
  seq.Emplace<CCmdPlayAnim>(user, user->category_ == eActorCategory::Player ? Pellidor::kPlayerIdleAnim
                                                                            : AnimIndex::SkillAttack,
                            false, h);
  seq.Emplace<CCmdIdleAnim>(user, h + 0.6f, true);
  seq.Emplace<CCmdSystemVoice>(user, eVoiceGroup::Spell, h);
  seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0661), h);
  for (const float at : {0.6f, 0.62f, 0.7f, 0.72f, 0.8f}) seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0662), h + at);
  // Every drop's damage first, then its look: the look's draws never reorder the damage's.
  for (size_t k = 0; k < drops.size(); ++k) {
    const float f = h + static_cast<float>(k) * 0.01f + 0.6f;
    CActor* target = drops[k].actor;
    if (target == nullptr) continue;
    PushNotifyPlayerStruck(target, f);
    setDamage(target);
    dealtOf[k] = seq.PushMethodDamage(user, target, this, f, several, true);
  }
  const std::vector<PellidorRainLook> looks = PellidorDrawRainLooks(dealtOf);
  CGameObjManager* objects = CGameObjManager::FindInstance();
  for (size_t k = 0; k < drops.size(); ++k) {
    const float r = h + static_cast<float>(k) * 0.01f;
    const float f = r + 0.6f;
    if (objects != nullptr) lastRings_ += PellidorPushRainRing(seq, *objects, *user, drops[k].at, r, looks[k].scale);
    CActor* target = drops[k].actor;
    const int dealt = dealtOf[k];
    if (target == nullptr || dealt <= 0) continue;
    tally.total += dealt;
    ++tally.damaged;
    seq.Emplace<CCmdDamageAnim>(target, false, f);
    seq.Emplace<CCmdSystemVoice>(target, eVoiceGroup::Damage, f);
    seq.Emplace<CCmdIdleAnim>(target, l + 0.2f, true);
    if (CEffect* slash = objects != nullptr ? objects->CreateEffect(EffectTypeOf(eEffectType::Keroslash)) : nullptr) {
      slash->pixelOffset_ = {50.0f, 30.0f};
      slash->scaling_ = {2.0f, 2.0f};
      slash->rotation_ = looks[k].turn;
      slash->SetPoints(target->GetPoints());
      seq.Emplace<CCmdPlayEffect>(slash, false, f, f + CEffect::GetDuration(EffectTypeOf(eEffectType::Keroslash)));
    }
  }
  if (several && tally.damaged >= 1) {
    PushLogMessage(FormatConstText(kPellidorJumpAverageKey, {std::to_string(tally.total / tally.damaged)}), 0, l);
  }
}

// ---- the hula hoop ----

namespace {

constexpr const char* kPellidorHoopMessageKey = "const_g_pszHulaHoop_0";
constexpr const char* kPellidorHoopPlayerMessageKey = "const_g_pszHulaHoop_1";
constexpr const char* kPellidorHoopTotalKey = "const_g_pszAttackActionMessage_1";
constexpr eEffectType kPellidorHoopRings[] = {eEffectType::fx426, eEffectType::fx427, eEffectType::fx428};
constexpr eSEType kPellidorHoopSounds[] = {eSEType::SE0103, eSEType::SE0339, eSEType::SE0146};
constexpr int kPellidorHoopMinImages = 4;
// The ring's turn by the facing, north to north-west, in degrees.
constexpr float kPellidorHoopTurnDegrees[DirectionCount] = {270, 315, 0, 45, 90, 135, 180, 225};

struct PellidorHoopPath {
  FloatPoint start;
  FloatPoint end;
};

PellidorHoopPath PellidorHoopPathOf(const CActor& user, const QzPoint& far) {
  const int d = user.facing_ & 7;
  FloatPoint start = PellidorJumpCellPixel(user, user.GetPoints());
  start.x += 50.0f * static_cast<float>(kPellidorHoopFacingStep[d].x);
  start.y += 50.0f * static_cast<float>(kPellidorHoopFacingStep[d].y) + 15.0f - user.pixelOffset_.y;
  FloatPoint end = PellidorJumpCellPixel(user, far);
  end.y += 15.0f - user.pixelOffset_.y;
  return {start, end};
}

// The ring's train: max(4, hits) images, the later the fainter, each on its own loop.
void PellidorPushHoopTrain(CCommandController& seq, const CActor& user, const PellidorHoopPath& path, int variant, int hits,
                   float b, float reach, float spacing, float width, std::vector<uint8_t>* alphas) {
  CGameObjManager* objects = CGameObjManager::FindInstance();
  if (objects == nullptr) return;
  const int n = std::max(kPellidorHoopMinImages, hits);
  const float turn = kPellidorHoopTurnDegrees[user.facing_ & 7] * 3.14159265f / 180.0f;
  for (int i = n - 1; i >= 0; --i) {
    CEffect* ring = objects->CreateEffect(EffectTypeOf(kPellidorHoopRings[variant]));
    if (ring == nullptr) continue;
    ring->drawLayer_ = 2;
    ring->alpha_ = static_cast<uint8_t>(255 - i * 210 / (n - 1));
    ring->scaling_ = {1.2f, 1.2f};
    ring->rotation_ = turn;
    ring->pixelPos_ = path.start;
    if (alphas != nullptr) alphas->push_back(ring->alpha_);
    const float from = static_cast<float>(i) * spacing + b;
    const float to = static_cast<float>(i) * spacing + 2.0f * reach;
    seq.Emplace<CCmdPlayEffect>(ring, false, from, to);
    seq.Emplace<CCmdHulaHoopMoveLocation>(ring, path.start, path.end, from, to, width);
  }
}

// The hits at reach + k x spacing; the total line after the last with more than one.
void PellidorPushHoopHits(CAttackMethod& m, CActor* user, CActor* target, int hits, float reach, float spacing) {
  if (target == nullptr) return;
  const bool several = hits > 1;
  int total = 0;
  float last = reach;
  for (int k = 0; k < hits; ++k) {
    if (!m.shown_ || m.sequence_ == nullptr) {
      const int dealt = ApplyMethodDamageNow(user, target, &m, several, true);
      total += std::max(dealt, 0);
      continue;
    }
    CCommandController& seq = *m.sequence_;
    const float hk = reach + static_cast<float>(k) * spacing;
    last = hk;
    const int dealt = seq.PushMethodDamage(user, target, &m, hk, several, true);
    m.PushNotifyPlayerStruck(target, 0.0f);
    if (dealt <= 0) continue;
    total += dealt;
    if (!IsSeenCell(target)) continue;
    seq.Emplace<CCmdDamageAnim>(target, false, hk);
    seq.Emplace<CCmdSystemVoice>(target, eVoiceGroup::Damage, hk);
    seq.Emplace<CCmdIdleAnim>(target, hk + 0.3f, true);
    CGameObjManager* objects = CGameObjManager::FindInstance();
    if (CEffect* flash = objects != nullptr ? objects->CreateEffect(EffectTypeOf(eEffectType::hit_strike)) : nullptr) {
      flash->scaling_ = {1.5f, 1.5f};
      flash->pixelOffset_ = {50.0f, 30.0f};
      flash->SetPoints(target->GetPoints());
      seq.Emplace<CCmdPlayEffect>(flash, false, hk, hk + CEffect::GetDuration(EffectTypeOf(eEffectType::hit_strike)));
    }
    seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0100), hk);
  }
  if (several && total > 0) {
    m.PutLogMessage(FormatConstText(kPellidorHoopTotalKey, {user->GetLogName(), target->GetLogName(), std::to_string(total)}),
                    0, last);
  }
}

// The attack motion when the thrower is seen; the time the throw leaves.
float PellidorPushHoopMotion(CCommandController& seq, CActor* user, int offset) {
  if (!IsSeenCell(user)) return 0.0f;
  seq.Emplace<CCmdAttackAnim>(user, offset, false, 0.0f);
  seq.Emplace<CCmdIdleAnim>(user, user->GetAnimDuration(offset + (user->facing_ & 7)), true);
  seq.Emplace<CCmdSystemVoice>(user, eVoiceGroup::Barrage, 0.0f);
  return 0.15f;
}

}  // namespace

FloatPoint CCmdHulaHoopMoveLocation::PointAt(FloatPoint start, FloatPoint end, float width, float t) {
  const FloatPoint delta{end.x - start.x, end.y - start.y};
  const float along = 4.0f * t * (1.0f - t);
  const float side = 10.392304f * t * (2.0f * t * t - 3.0f * t + 1.0f) * width;
  return {start.x + delta.x * along - delta.y * side, start.y + delta.x * side + delta.y * along};
}

bool CCmdHulaHoopMoveLocation::Update(float dt) {
  elapsed_ += dt;
  if (object_ == nullptr) return elapsed_ >= endTime_;
  if (elapsed_ < startTime_) return false;
  if (elapsed_ >= endTime_ || endTime_ <= startTime_) {
    object_->pixelPos_ = end_;
    return true;
  }
  object_->pixelPos_ = PointAt(start_, end_, width_, (elapsed_ - startTime_) / (endTime_ - startTime_));
  return false;
}

HulaHoopThrow HulaHoop::ThrowOf(uint32_t r, uint32_t hitsDraw) {
  if (r < 70) return {0, 0.75f, 1, 0, true};
  if (r < 90) return {1, 0.5f, 1, 4, true};
  const int hits = 7 + static_cast<int>(hitsDraw % 9);
  return {2, 1.0f / static_cast<float>(hits) + 0.1f, hits, 0, true};
}

HulaHoopThrow HulaHoopPlayer::ThrowOf(uint32_t r) {
  if (r < 60) return {0, 0.75f, 1, 0, false};
  if (r < 90) return {1, 1.25f, 1, 0, false};
  return {2, 0.2f, 10, 0, false};
}

bool HulaHoop::CanUse(IGameObj* user) const {
  const CActor* actor = AsActor(user);
  const CDungeonMap* map = actor != nullptr ? actor->floorMap_ : nullptr;
  if (map == nullptr) map = map_;
  const CCell* cell = actor != nullptr && map != nullptr ? map->GetCellAt(actor->GetPoints()) : nullptr;
  if (cell == nullptr) return false;
  for (int d = 0; d < DirectionCount; ++d) {
    const CCell* next = cell->GetNeighbour(d);
    const CActor* other = next != nullptr ? AsActor(next->GetObj(eGameObjType::Actor)) : nullptr;
    if (PellidorJumpLive(other) && PellidorJumpHostile(*actor, *other)) return false;
  }
  return true;
}

bool HulaHoop::CanTarget(IGameObj* user, IGameObj* target) const {
  const CActor* actor = AsActor(user);
  if (actor == nullptr) return false;
  if (actor->category_ != eActorCategory::Friend) return true;
  const CDungeonMap* map = actor->floorMap_ != nullptr ? actor->floorMap_ : map_;
  const CActor* viewer = map != nullptr ? map->GetViewer() : nullptr;
  return viewer != nullptr && target != nullptr && CDungeonMap::IsAdjacent(viewer->GetPoints(), target->GetPoints());
}

bool HulaHoop::IsVisible() const { return IsSeenCell(user_) || IsSeenCell(target_); }

void HulaHoop::Execute() {
  CActor* user = AsActor(user_);
  CActor* target = AsActor(target_);
  lastAlphas_.clear();
  if (user == nullptr || target == nullptr) return;
  TurnToward(user, target);
  user->PlayStandAnim(user->facing_);
  const std::string line = FormatConstText(kPellidorHoopMessageKey, {user->GetLogName(), target->GetLogName()});
  const uint32_t r = GameRandom::Instance().nextUInt32() % 100;
  const HulaHoopThrow t = ThrowOf(r, r >= 90 ? GameRandom::Instance().nextUInt32() : 0);
  power_ = t.power;
  flags_ = t.flags;
  if (!shown_ || sequence_ == nullptr) {
    AddLogMessage(line, 0);
    PellidorPushHoopHits(*this, user, target, t.hits, 0.0f, 0.0f);
    return;
  }
  CCommandController& seq = *sequence_;
  const float b = PellidorPushHoopMotion(seq, user, AnimIndex::Attack);
  PushLogMessage(line, 0, b);
  seq.Emplace<CCmdPlaySE>(SETypeOf(kPellidorHoopSounds[t.variant]), b);
  float reach = b;
  if (map_ != nullptr && map_->GetCellAt(user->GetPoints()) != nullptr && map_->GetCellAt(target->GetPoints())) {
    const PellidorHoopPath path = PellidorHoopPathOf(*user, target->GetPoints());
    reach = ReachSeconds(std::hypot(path.end.x - path.start.x, path.end.y - path.start.y)) + b;
    PellidorPushHoopTrain(seq, *user, path, t.variant, t.hits, b, reach, 0.05f, 0.4f, &lastAlphas_);
  }
  lastReach_ = reach;
  PellidorPushHoopHits(*this, user, target, t.hits, reach, 0.05f);
}

bool HulaHoopPlayer::CanExecute() {
  if (target_ == nullptr) return true;
  CActor* user = AsActor(user_);
  CActor* target = AsActor(target_);
  if (user != nullptr) TurnToward(user, target_);
  return target != nullptr && target->IsAlive() && IsInReach(user_, target_);
}

bool HulaHoopPlayer::IsVisible() const {
  if (IsSeenCell(user_) || (target_ != nullptr && IsSeenCell(target_))) return true;
  if (target_ != nullptr) return false;
  const CActor* user = AsActor(user_);
  if (user == nullptr || map_ == nullptr) return false;
  const uint32_t v = PellidorLimbCannon(user);
  const CCell* start = map_->GetCellAt(user->GetPoints());
  return start != nullptr && PellidorLineSeen(*map_, user, start, user->facing_ & 7, PellidorHoopReach(v), v);
}

void HulaHoopPlayer::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr || map_ == nullptr) return;
  const uint32_t v = PellidorLimbCannon(user);
  const int cells = PellidorHoopReach(v);
  CActor* target = AsActor(target_);
  QzPoint far = target != nullptr ? target->GetPoints() : user->GetPoints();
  if (target == nullptr) {
    std::vector<CActor*> met;
    const CCell* end = map_->TraceLine(met, user->GetPoints(), user->facing_ & 7, cells, v != 0, false, false);
    if (end != nullptr) far = end->GetPoint();
    if (!met.empty()) target = met.front();
  }
  const std::string line = FormatConstText(kPellidorHoopPlayerMessageKey, {user->GetLogName()});
  const uint32_t r = GameRandom::Instance().nextUInt32() % 100;
  const HulaHoopThrow t = ThrowOf(r);
  power_ = t.power;
  if (!shown_ || sequence_ == nullptr) {
    AddLogMessage(line, 0);
    PellidorPushHoopHits(*this, user, target, t.hits, 0.0f, 0.0f);
    return;
  }
  CCommandController& seq = *sequence_;
  const float b =
      PellidorPushHoopMotion(seq, user, user->category_ == eActorCategory::Player ? AnimIndex::SkillAttack : AnimIndex::Attack);
  PushLogMessage(line, 0, b);
  seq.Emplace<CCmdPlaySE>(SETypeOf(kPellidorHoopSounds[t.variant]), b);
  const PellidorHoopPath path = PellidorHoopPathOf(*user, far);
  const float reach = ReachSeconds(std::hypot(path.end.x - path.start.x, path.end.y - path.start.y)) + b;
  PellidorPushHoopTrain(seq, *user, path, t.variant, t.hits, b, reach, 0.04f, 0.1f, nullptr);
  lastReach_ = reach;
  PellidorPushHoopHits(*this, user, target, t.hits, reach, 0.04f);
}

// ---- the curses ----

namespace {

constexpr const char* kPellidorCurseMessageKey = "const_g_pszCursingGodMessage_0";
constexpr const char* kPellidorCurseItemKey = "const_g_pszItemFlagMessage_0";
constexpr const char* kPellidorCurseUnblessKey = "const_g_pszItemCurseMessage_2";
constexpr const char* kPellidorCurseAmuletKey = "const_g_pszItemCurseMessage_3";
constexpr const char* kPellidorCurseSwapKey = "const_g_pszItemCurseMessage_4";
constexpr int kPellidorCurseCutIn = 18;
constexpr int16_t kPellidorCurseOwnDuration = -1;
constexpr int16_t kPellidorPartnerCurseTurns = 3;

// The struck target's steps, its line at `lineAt` and its idle at t1; at once
// when unseen.
void PellidorPushCurseStruck(CAttackMethod& m, CActor* target, float lineAt, float t1) {
  const std::string line = FormatConstText(kPellidorCurseMessageKey, {target->GetLogName()});
  if (!m.shown_ || m.sequence_ == nullptr) {
    CAttackMethod::AddLogMessage(line, 0);
    target->PlayStandAnim(target->facing_);
    return;
  }
  CCommandController& seq = *m.sequence_;
  m.PushNotifyPlayerStruck(target, 0.0f);
  m.PushLogMessage(line, 0, lineAt);
  seq.Emplace<CCmdDamageAnim>(target, false, 0.0f);
  seq.Emplace<CCmdSystemVoice>(target, eVoiceGroup::Damage, 0.0f);
  seq.Emplace<CCmdIdleAnim>(target, t1, true);
}

void PellidorPushCurseMark(CAttackMethod& m, CActor* target, eEffectType type, float scale, FloatPoint offset, eSEType se,
                   float at) {
  if (!m.shown_ || m.sequence_ == nullptr) return;
  CCommandController& seq = *m.sequence_;
  CGameObjManager* objects = CGameObjManager::FindInstance();
  if (CEffect* mark = objects != nullptr ? objects->CreateEffect(EffectTypeOf(type)) : nullptr) {
    mark->scaling_ = {scale, scale};
    mark->pixelOffset_ = offset;
    mark->SetPoints(target->GetPoints());
    seq.Emplace<CCmdPlayEffect>(mark, false, at, at + CEffect::GetDuration(EffectTypeOf(type)));
  }
  seq.Emplace<CCmdPlaySE>(SETypeOf(se), at);
}

// The condition on the target, queued at `at` or at once.
void PellidorCurseCondition(CAttackMethod& m, CActor* source, CActor* target, eConditionType condition, int16_t duration,
                    float at) {
  const int16_t skill = SkillIdOf(eSkillId::CursingGod);
  if (m.shown_ && m.sequence_ != nullptr) {
    (void)m.sequence_->PushApplyCondition(source, target, eAttackType::Melee, skill, static_cast<int>(condition),
                                          duration, at, false, false, false, false);
    return;
  }
  (void)ApplyConditionNow(nullptr, target, eAttackType::Melee, skill, static_cast<int>(condition), duration, false,
                          false, false, false);
}

bool PellidorCurseTargetSeen(const CAttackMethod& m) {
  const CActor* viewer = m.map_ != nullptr ? m.map_->GetViewer() : nullptr;
  return m.target_ != nullptr && m.map_ != nullptr && viewer != nullptr &&
         m.map_->IsVisible(m.target_->GetPoints(), viewer);
}

}  // namespace

bool CursingGod::IsVisible() const { return PellidorCurseTargetSeen(*this); }

void CursingGod::Execute() {
  CActor* user = AsActor(user_);
  CActor* target = AsActor(target_);
  curseCandidates_.clear();
  if (user == nullptr || target == nullptr) return;
  if (casterRank >= 3 && !WardedFromCurses(*target) && target->inventory_ != nullptr) {
    for (IItemImpl* item : target->inventory_->Items()) {
      if (item != nullptr && CurseMayTake(*item)) curseCandidates_.push_back(item);
    }
  }
  const bool low = user->rank_ <= 3;
  auto& rng = GameRandom::Instance();
  const eConditionType condition =
      low ? (rng.nextUInt32() & 1u ? eConditionType::Weaken : eConditionType::Soften)
          : std::array{eConditionType::Soften, eConditionType::Weaken, eConditionType::Slow}[rng.nextUInt32() % 3];
  const uint32_t itemChance = low ? 30 : 50;
  float at = 0.0f;
  if (shown_ && sequence_ != nullptr) {
    if (ShouldPlayCutIn(kPellidorCurseCutIn)) sequence_->Emplace<CCmdPlayCutIn>(kPellidorCurseCutIn, 0.0f, true);
    PellidorPushCurseStruck(*this, target, 0.2f, 0.2f);
    PellidorPushCurseMark(*this, target, eEffectType::Curse, 1.8f, {50.0f, 30.0f}, eSEType::SE0116, 0.0f);
    at = 0.2f;
  } else {
    PellidorPushCurseStruck(*this, target, 0.0f, 0.0f);
  }
  const bool shown = shown_ && sequence_ != nullptr;
  if (target->FindEquipOrb(static_cast<int>(eOrbType::Apotropaic))) {
    if (shown) PushCall(MakeDelegator(this, &CursingGod::SwapCursedAmulet, target), at);
    else SwapCursedAmulet(target);
    return;
  }
  const bool playerSide = PellidorJumpPlayerSide(target->category_);
  if (playerSide && !curseCandidates_.empty() && rng.nextUInt32() % 100 < itemChance) {
    if (shown) PushCall(MakeDelegator(this, &CursingGod::CurseItem, target), at);
    else CurseItem(target);
    return;
  }
  PellidorCurseCondition(*this, nullptr, target, condition, kPellidorCurseOwnDuration, at);
}

void CursingGod::CurseItem(CActor* target) {
  (void)target;
  if (curseCandidates_.empty()) return;
  IItemImpl* item = curseCandidates_[GameRandom::Instance().nextUInt32() % curseCandidates_.size()];
  if (!item->HasFlags(ItemStateFlags::Blessed)) {
    MessageLog::GetInstance().AddMessage(FormatConstText(kPellidorCurseItemKey, {item->GetLogName()}));
    item->flags_ |= ItemStateFlags::Cursed;
    return;
  }
  MessageLog::GetInstance().AddMessage(FormatConstText(kPellidorCurseUnblessKey, {item->GetLogName()}));
  item->flags_ = static_cast<uint16_t>(item->flags_ & ~ItemStateFlags::Blessed);
}

void CursingGod::SwapCursedAmulet(CActor* target) {
  if (target == nullptr) return;
  IItemImpl* amulet = AmuletTakingCurse(*target);
  if (amulet == nullptr) return;
  MessageLog::GetInstance().AddMessage(FormatConstText(kPellidorCurseAmuletKey, {amulet->GetLogName()}));
  if (!DrawAmuletTurns()) return;
  CDungeonItemManager* items = ItemFlight::ItemsOf(map_);
  IItemImpl* made = MakeTurnedAmulet(items);
  if (made == nullptr) return;
  const std::string oldName = amulet->GetLogName();
  amulet->Unequip();
  SwapItems(amulet, made);
  if (target->category_ != eActorCategory::Player) target->Equip(static_cast<int>(eEquipSlot::Amulet), made, true);
  MessageLog::GetInstance().AddMessage(FormatConstText(kPellidorCurseSwapKey, {oldName, made->GetLogName()}));
  items->DeleteItem(amulet, false);
}

bool CursingGodPartner::IsVisible() const { return PellidorCurseTargetSeen(*this); }

void CursingGodPartner::Execute() {
  CActor* user = AsActor(user_);
  CActor* target = AsActor(target_);
  if (user == nullptr || target == nullptr) return;
  const bool shown = shown_ && sequence_ != nullptr;
  PellidorPushCurseStruck(*this, target, 0.0f, 0.4f);
  const int16_t skill = SkillIdOf(eSkillId::CursingGod);
  if (user->HasStable(static_cast<int>(eStableState::InvalidDeath))) {
    const float base = static_cast<float>(user->maxHp_);
    if (!shown) {
      (void)ApplyComputedDamageNow(nullptr, target, eAttackType::Melee, skill, base, false, nullptr);
      return;
    }
    PellidorPushCurseMark(*this, target, eEffectType::Curse, 1.8f, {50.0f, 30.0f}, eSEType::SE0116, 0.2f);
    (void)sequence_->PushComputedDamage(nullptr, target, eAttackType::Melee, skill, base, 0.2f, false, nullptr);
    return;
  }
  PellidorPushCurseMark(*this, target, eEffectType::fx140, 2.0f, {50.0f, -10.0f}, eSEType::SE0316, 0.2f);
  PellidorCurseCondition(*this, nullptr, target, eConditionType::Curse, kPellidorPartnerCurseTurns, 0.2f);
}

CursingGodPlayer::Choice CursingGodPlayer::ChoiceOf(uint32_t r) {
  r %= 80;
  if (r < 25) return {eConditionType::Weaken, kPellidorCurseOwnDuration};
  if (r < 50) return {eConditionType::Soften, kPellidorCurseOwnDuration};
  if (r < 60) return {eConditionType::Slow, kPellidorCurseOwnDuration};
  if (r < 70) return {eConditionType::Freeze, kPellidorCurseOwnDuration};
  if (r < 75) return {eConditionType::Curse, 6};
  return {eConditionType::Sealed, kPellidorCurseOwnDuration};
}

bool CursingGodPlayer::IsVisible() const { return PellidorCurseTargetSeen(*this); }

void CursingGodPlayer::Execute() {
  CActor* user = AsActor(user_);
  CActor* target = AsActor(target_);
  if (user == nullptr || target == nullptr) return;
  const Choice choice = ChoiceOf(GameRandom::Instance().nextUInt32());
  PellidorPushCurseStruck(*this, target, 0.0f, 0.4f);
  PellidorPushCurseMark(*this, target, eEffectType::Curse, 1.8f, {50.0f, 30.0f}, eSEType::SE0116, 0.2f);
  PellidorCurseCondition(*this, user, target, choice.condition, choice.duration, 0.2f);
}

// ---- the river wave ----

namespace {

constexpr const char* kPellidorRiverMessageKey = "const_g_pszHorridRiversJadeMessage";
constexpr const char* kPellidorRiverHitKey = "const_g_pszAttackActionMessage_1";
constexpr int kPellidorRiverSetBase = 377;  // the wave's screen set by direction
constexpr uint32_t kPellidorRiverPuddlePercent = 20;
constexpr float kPellidorRiverSecondsPerPixel = 0.0005f;
constexpr QzPoint kPellidorRiverStarts[DirectionCount][HorridRiversJade::kStreamCount] = {
    {{0, -1}, {-1, -1}, {1, -1}}, {{1, -1}, {0, -1}, {1, 0}}, {{1, 0}, {1, -1}, {1, 1}},  {{1, 1}, {1, 0}, {0, 1}},
    {{0, 1}, {-1, 1}, {1, 1}},    {{-1, 1}, {-1, 0}, {0, 1}}, {{-1, 0}, {-1, -1}, {-1, 1}}, {{-1, -1}, {0, -1}, {-1, 0}},
};

const ILandformImpl* PellidorRiverLandformOf(const CCell& cell) {
  const auto* landform = static_cast<const CLandform*>(cell.GetObj(eGameObjType::Landform));
  return landform != nullptr && !landform->IsReleased() ? landform->GetImpl() : nullptr;
}

// Downstream of `from` along d, at most `steps` cells: the last cell the
// object may be carried to; null when the first step is refused.
CCell* PellidorRiverDestination(const CDungeonMap& map, const IGameObj& object, CCell* from, int d, int steps,
                        const CCell* blocked, bool item) {
  CCell* last = nullptr;
  CCell* cell = from;
  for (int i = 0; i < steps; ++i) {
    CCell* next = cell->GetNeighbour(d);
    if (next == nullptr || next == blocked) break;
    const eCellType type = next->GetCellType();
    if (type == eCellType::Wall || type == eCellType::HardWall) break;
    if (item) {
      if (next->GetObj(eGameObjType::Item) != nullptr) break;
    } else if (!map.CanEnter(next, &object, false) || next->GetObj(eGameObjType::Actor) != nullptr) {
      break;
    }
    if (const ILandformImpl* landform = PellidorRiverLandformOf(*next)) {
      if (item ? !landform->AcceptsItem() : (!landform->IsShotPassable() || !landform->IsPassable())) break;
    }
    last = next;
    cell = next;
  }
  return last;
}

void PellidorRiverMakePuddle(CDungeonMap* map, QzPoint at) {
  if (map != nullptr) map->CreateLandform(static_cast<int>(eLandformType::Puddle), at, 0);
}

}  // namespace

QzPoint HorridRiversJade::StreamStart(int direction, int stream) { return kPellidorRiverStarts[direction & 7][stream]; }

void HorridRiversJade::Execute() {
  actors_.clear();
  items_.clear();
  puddles_.clear();
  CActor* user = AsActor(user_);
  if (user == nullptr || map_ == nullptr) return;
  const QzPoint at = user->GetPoints();
  const int d = target_ != nullptr && target_->GetPoints() != at ? CDungeonMap::GetDirection(at, target_->GetPoints())
                                                                 : (user->facing_ & 7);
  CCell* own = map_->GetCellAt(at);
  auto& rng = GameRandom::Instance();
  for (int s = 0; s < kStreamCount; ++s) {
    const QzPoint first{at.x + kPellidorRiverStarts[d][s].x, at.y + kPellidorRiverStarts[d][s].y};
    const CCell* previous = own;
    CCell* cell = map_->GetCellAt(first);
    for (int i = 0; i < range_ && cell != nullptr; ++i) {
      if (previous == nullptr || !map_->CanReachNeighbour(previous, cell)) break;
      CActor* there = AsActor(cell->GetObj(eGameObjType::Actor));
      if (PellidorJumpLive(there) && there != user && (!PellidorJumpPlayerSide(user->category_) || PellidorJumpHostile(*user, *there))) {
        actors_.push_back({there, cell, nullptr});
        map_->UnlinkGameObj(there);
      }
      auto* lying = static_cast<CItem*>(cell->GetObj(eGameObjType::Item));
      IItemImpl* impl = lying != nullptr ? lying->GetImpl() : nullptr;
      if (impl != nullptr && !impl->IsCategory(eItemCategory::Stair) && !impl->IsShopItem()) {
        items_.push_back({lying, cell, nullptr});
        map_->UnlinkGameObj(lying);
      }
      if (PellidorRiverLandformOf(*cell) == nullptr && rng.nextUInt32() % 100 < kPellidorRiverPuddlePercent) {
        puddles_.push_back(cell->GetPoint());
      }
      previous = cell;
      cell = cell->GetNeighbour(d);
    }
  }
  // Downstream, the farthest first: the nearer never stops where the farther went.
  const int steps = range_ - 1;
  const CCell* blocked = nullptr;
  for (auto it = actors_.rbegin(); it != actors_.rend(); ++it) {
    it->destination = PellidorRiverDestination(*map_, *it->object, it->cell, d, steps, blocked, false);
    blocked = it->destination != nullptr ? it->destination : it->cell;
  }
  for (const Carried& a : actors_) map_->PutGameObj(a.cell->GetColumn(), a.cell->GetRow(), a.object);
  blocked = nullptr;
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
    it->destination = PellidorRiverDestination(*map_, *it->object, it->cell, d, steps, blocked, true);
    blocked = it->destination != nullptr ? it->destination : it->cell;
  }
  for (const Carried& i : items_) map_->PutGameObj(i.cell->GetColumn(), i.cell->GetRow(), i.object);

  const int hits = HitsOf(PellidorLimbCannon(user));
  power_ = 1.0f / static_cast<float>(hits) + 0.1f;
  if (target_ != nullptr) TurnToward(user, target_);
  user->PlayStandAnim(user->facing_);

  const std::string line = PellidorJumpLine(kPellidorRiverMessageKey, *user);
  if (sequence_ == nullptr) {
    AddLogMessage(line, 0);
    for (const Carried& a : actors_) {
      for (int k = 0; k < hits; ++k) (void)ApplyMethodDamageNow(user, a.object, this, true, false);
      if (a.destination != nullptr) WashActor(AsActor(a.object), a.destination);
    }
    for (const Carried& i : items_) {
      if (i.destination != nullptr) WashItem(static_cast<CItem*>(i.object), i.destination);
    }
    for (const QzPoint& p : puddles_) PellidorRiverMakePuddle(map_, p);
    return;
  }
  CCommandController& seq = *sequence_;
  PushNotifyPlayerStruck(map_->GetViewer(), 0.0f);
  PushLogMessage(line, 0, 0.0f);
  const int set = kPellidorRiverSetBase + d;
  PushPlayAnimation(seq, set, 0.0f, nullptr);
  const float m = CAnimContainer::getInstance().GetDuration(static_cast<unsigned>(set));
  if (user->category_ == eActorCategory::Player) {
    seq.Emplace<CCmdPlayAnim>(user, AnimIndex::SpellCardBrandish, false, 0.0f);
    seq.Emplace<CCmdPlayAnim>(user, AnimIndex::SpellCardChant, false, user->GetAnimDuration(AnimIndex::SpellCardBrandish));
  } else {
    seq.Emplace<CCmdPlayAnim>(user, AnimIndex::SkillAttack, false, 0.0f);
  }
  seq.Emplace<CCmdIdleAnim>(user, m, true);
  seq.Emplace<CCmdSystemVoice>(user, eVoiceGroup::Barrage, 0.0f);
  const float n = std::max(m, CEffect::GetDuration(EffectTypeOf(eEffectType::speca_Hit)) + 0.5f +
                                  static_cast<float>(hits) * 0.05f);
  CGameObjManager* objects = CGameObjManager::FindInstance();
  const bool several = actors_.size() > 1;
  int total = 0;
  int damaged = 0;
  for (auto it = actors_.rbegin(); it != actors_.rend(); ++it) {
    CActor* victim = AsActor(it->object);
    seq.Emplace<CCmdDamageAnim>(victim, false, 0.3f);
    seq.Emplace<CCmdSystemVoice>(victim, eVoiceGroup::Damage, 0.5f);
    seq.Emplace<CCmdIdleAnim>(victim, n, true);
    int sum = 0;
    for (int k = 0; k < hits; ++k) {
      const float when = 0.5f + static_cast<float>(k) * 0.05f;
      const int dealt = seq.PushMethodDamage(user, victim, this, when, true, false);
      if (dealt <= 0) continue;
      sum += dealt;
      if (CEffect* splash = objects != nullptr ? objects->CreateEffect(EffectTypeOf(eEffectType::hit_mizu2)) : nullptr) {
        splash->scaling_ = {2.5f, 2.5f};
        splash->pixelOffset_ = {50.0f, 20.0f};
        splash->blendMode_ = static_cast<int32_t>(eBlendMode::Additive);
        splash->SetPoints(victim->GetPoints());
        seq.Emplace<CCmdPlayEffect>(splash, false, when, when + CEffect::GetDuration(EffectTypeOf(eEffectType::hit_mizu2)));
      }
      seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0182), when);
    }
    if (sum >= 1) {
      PushLogMessage(FormatConstText(kPellidorRiverHitKey, {user->GetLogName(), victim->GetLogName(), std::to_string(sum)}),
                     several ? 1 : 0, n);
      total += sum;
      ++damaged;
    }
    if (it->destination != nullptr) {
      const FloatPoint from = PellidorJumpCellPixel(*user, it->cell->GetPoint());
      const FloatPoint to = PellidorJumpCellPixel(*user, it->destination->GetPoint());
      const float w = 0.3f + std::hypot(to.x - from.x, to.y - from.y) * kPellidorRiverSecondsPerPixel;
      seq.Emplace<CCmdMoveLocation>(victim, from, to, 0.3f, w, 2);
      PushCall(MakeDelegator(this, &HorridRiversJade::WashActor, victim, static_cast<const CCell*>(it->destination)), w);
    }
  }
  if (several && damaged > 1) {
    PushLogMessage(FormatConstText(kPellidorJumpAverageKey, {std::to_string(total / damaged)}), 0, n);
  }
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
    if (it->destination == nullptr) continue;
    auto* item = static_cast<CItem*>(it->object);
    const FloatPoint from = PellidorJumpCellPixel(*user, it->cell->GetPoint());
    const FloatPoint to = PellidorJumpCellPixel(*user, it->destination->GetPoint());
    const float w = 0.3f + std::hypot(to.x - from.x, to.y - from.y) * kPellidorRiverSecondsPerPixel;
    seq.Emplace<CCmdMoveLocation>(item, from, to, 0.3f, w, 2);
    PushCall(MakeDelegator(this, &HorridRiversJade::WashItem, item, static_cast<const CCell*>(it->destination)), w);
  }
  for (const QzPoint& p : puddles_) PushCall(MakeDelegator(&PellidorRiverMakePuddle, map_, p), 0.3f);
}

void HorridRiversJade::WashActor(CActor* actor, const CCell* cell) {
  if (actor == nullptr || cell == nullptr || map_ == nullptr || actor->IsReleased() || !actor->IsAlive()) return;
  const bool enterable = map_->CanEnter(cell, actor, false);
  RelocateActor(actor, cell->GetPoint());
  if (!enterable) {
    if (CActionManager* actions = CActionManager::GetInstance()) {
      (void)actions->AddAction(std::make_unique<CWarpAction>(actor));
    }
  }
}

void HorridRiversJade::WashItem(CItem* item, const CCell* cell) {
  if (item == nullptr || cell == nullptr || map_ == nullptr || item->IsReleased()) return;
  map_->PutGameObj(cell->GetColumn(), cell->GetRow(), item);
  if (auto* landform = static_cast<CLandform*>(cell->GetObj(eGameObjType::Landform))) landform->AffectObject(item);
}
