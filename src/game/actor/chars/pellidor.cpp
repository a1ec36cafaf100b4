/*
 * Runs one character in each role she can take: Setup reads the actor's category and gives it
 * matching animations and attack methods, and the later hooks branch on the same category. Her
 * jump spans several turns, so its target handle, turn count and start cell live on the object;
 * the turn hooks read them and queue the landing as an attack action. Methods are fetched by fixed
 * index, which ties the row order of the tables to the order in which Setup adds them. The curse
 * is set off by taking damage or by dying, and standing near water grants conditions.
 */
#include "game/actor/chars/pellidor.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>

#include "game/dungeon/messagelog.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/item.h"
#include "game/anim/animcontainer.h"
#include "game/action/actionmanager.h"
#include "game/action/attackaction.h"
#include "game/command/cmdvoice.h"
#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/actor/actoroverlays.h"
#include "game/actor/actorparams.h"
#include "game/actor/chars/charstance.h"
#include "game/actor/chars/charsteps.h"
#include "game/actor/chars/talvo.h"
#include "game/actor/damagerecords.h"
#include "game/actor/moveai.h"
#include "game/attack/afflictioncards.h"
#include "game/attack/generalattack.h"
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
#include "game/sound/setypes.h"
#include "game/sound/soundenums.h"
#include "game/sound/soundmanager.h"
#include "game/state/gamerandom.h"
#include "vx/system/logging.h"

namespace {

// Row order matters: the landing and the counter curse are later fetched by index through
// kPlayerLandingIndex and kPlayerCounterCurseIndex, so inserting or moving a row means changing
// those constants as well.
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

// Positions in kPellidorPartnerMethods, counted from the general attack at 0: the hoop is row 1,
// the curse row 2 and the card row 3. Setup adjusts both methods through these numbers right after
// adding the table.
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
// The strike attack holds index 0, which puts the curse at 1. ConfirmDeath checks the method count
// and the skill id before it treats that slot as the curse.
constexpr SkillRow kPellidorHostileMethods[] = {
    BasicRow<CStrikeAttack>(),
    SkillRowOf<CursingGod>(eSkillId::CursingGod, eAttackType::Melee, eDamageFormula::Normal, eReachShape::Anywhere, 1,
                           0, kPellidorCurseRank),
};
constexpr SkillRow kPellidorRainMethod[] = {
    SkillRowOf<BeNotDefeatedByTheRain>(eSkillId::BeNotDefeatedByTheRain, eAttackType::Skill, eDamageFormula::Fixed,
                                       eReachShape::Diamond, 3, 5),
};
// Multiplied by the rank byte in Setup: rank 2 gives a weight of 10, rank 3 gives 15.
constexpr int kPellidorCurseWeightPerRank = 5;

// The partner's long-jump pictures, loaded with her.
constexpr std::array<int, 3> kPellidorPartnerPictures = {679, 680, 681};

constexpr int kPellidorDrawNormal = 1;

AnimDef PellidorTimed(int index, int fps, int count) { return charsteps::TimedAnim(index, fps, count); }

// Her sheet's jump poses, one a facing from the north clockwise: cells 0 to 7
// of frame-table page 6, after the shared layout's pages.
constexpr uint16_t kPellidorJumpPage = 6;

// A still pose written as an animation: the same cell is repeated for all six frames, so facing 3
// yields six copies of cell 3 on page 6, lasting half a second at 12 fps.
AnimDef PellidorJumpPoseDef(int direction) {
  AnimDef def;
  def.fps = 12;
  def.frameCount = 6;
  def.frames.assign(6, static_cast<uint16_t>(direction));
  def.pages.assign(6, kPellidorJumpPage);
  return def;
}

using PellidorDirSet = charsteps::DirAnims;

// One set of animation definitions shared by every actor of this type. The weapon sets repeat the
// same timings but stay separate members, so one stance can be retimed without touching the
// others.
struct PellidorTables {
  std::array<AnimDef, AnimIndex::Max> base;
  std::array<AnimDef, 10> playerOwn;  // 50 long idle, 51 spare, 52-59 the jump poses
  AnimDef partnerIdle, skill1, skill2;
  PellidorDirSet companionWalk, companionIdle, partnerJump, ownAttack, oneHandAttack, dualWalk, dualIdle,
      dualAttack, twoHandWalk, twoHandIdle, twoHandAttack, twoHandSwungAttack;

  PellidorTables() {
    // Defaults go in first for every index; the loop below then replaces the walk, attack and idle
    // entries. In the opposite order the defaults would wipe out those timings.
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
      // Slots 0 and 1 belong to the two animations set after the loop, so facing d sits at 2 + d
      // and facing 7 fills slot 9, the last one.
      playerOwn[static_cast<size_t>(2 + d)] = PellidorJumpPoseDef(d);
    }
    playerOwn[0] = PellidorTimed(AnimIndex::Idle + 4, 10, 15);
    playerOwn[1] = PellidorTimed(AnimIndex::SkillAttack, 12, 12);
    partnerIdle = PellidorTimed(AnimIndex::Idle + 4, 10, 14);
    skill1 = PellidorTimed(AnimIndex::SkillAttack, 20, 8);
    skill2 = PellidorTimed(AnimIndex::SkillAttack + 1, 20, 8);
  }
};

// Built on the first call and kept until the program ends. RefreshEquipAnimations stores pointers
// into these tables, so they must not move or be rebuilt.
const PellidorTables& PellidorAnims() {
  static const PellidorTables tables;
  return tables;
}

// Both ends are inclusive, which is why Setup passes AnimIndex::Max - 1; Max itself would read
// past the end of the base array.
void SetPellidorBase(CActor& owner, int first, int last) {
  const PellidorTables& t = PellidorAnims();
  for (int i = first; i <= last; ++i) owner.SetAnimation(i, t.base[static_cast<size_t>(i)]);
}

// Does nothing when there is no action manager or no method, so callers can hand over a
// GetAttackMethod result unchecked. The target may be null, as when a jump comes down after its
// target is gone.
void QueuePellidorAttack(CActor* user, CActor* target, CAttackMethod* method) {
  CActionManager* actions = CActionManager::GetInstance();
  if (actions == nullptr || method == nullptr) return;
  (void)actions->Add(std::make_unique<CAttackAction>(user, target, method));
}

}  // namespace

void Pellidor::Setup() {
  // Clearing comes before any AddSkills call, because methods left from an earlier Setup would
  // shift the fixed indices.
  ClearAttackMethods();
  CActor* owner = GetActor();
  const PellidorTables& t = PellidorAnims();
  charsteps::ReportMissingLooks(*owner, "Pellidor", Pellidor::kActorType);
  switch (owner->category_) {
    case eActorCategory::Player:
      SetPellidorBase(*owner, 0, AnimIndex::Max - 1);
      for (size_t i = 0; i < t.playerOwn.size(); ++i) {
        owner->SetAnimation(kPlayerIdleAnim + static_cast<int>(i), t.playerOwn[i]);
      }
      AddSkills(*this, kPellidorPlayerMethods);
      break;
    case eActorCategory::Friend: {
      charsteps::SetDirAnims(*owner, AnimIndex::Walk, t.companionWalk);
      charsteps::SetDirAnims(*owner, AnimIndex::Idle, t.companionIdle);
      owner->SetAnimation(AnimIndex::SkillAttack, t.skill1);
      owner->SetAnimation(AnimIndex::SkillAttack + 1, t.skill2);
      owner->SetAnimation(kPartnerIdleAnim, t.partnerIdle);
      charsteps::SetDirAnims(*owner, kPartnerJumpAnim, t.partnerJump);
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
      charsteps::SetDirAnims(*owner, AnimIndex::Idle, t.companionIdle);
      break;
    case eActorCategory::Boss:
      charsteps::SetDirAnims(*owner, AnimIndex::Walk, t.companionWalk);
      charsteps::SetDirAnims(*owner, AnimIndex::Idle, t.companionIdle);
      owner->SetAnimation(AnimIndex::SkillAttack, t.skill1);
      owner->SetAnimation(AnimIndex::SkillAttack + 1, t.skill2);
      break;
    // Enemies arrive here and get only the first skill animation; their attack methods are added
    // below, together with the boss's.
    default:
      owner->SetAnimation(AnimIndex::SkillAttack, t.skill1);
      break;
  }
  if (owner->category_ == eActorCategory::Enemy || owner->category_ == eActorCategory::Boss) {
    AddSkills(*this, kPellidorHostileMethods);
    // Uses the same threshold as the curse row, and the two must stay in step: the method fetched
    // next is dereferenced without a null check.
    if (owner->rank_ >= kPellidorCurseRank) {
      // A byte: the weight of a rank past 25 wraps as the byte always has.
      CAttackMethod* curse = GetAttackMethod(kEnemyCurseIndex);
      // Rank 25 gives 125, which still fits a signed byte; rank 26 gives 130, which becomes -126.
      // ConfirmDeath raises negative weights to 0 before its roll.
      curse->weight_ = static_cast<int8_t>(static_cast<int>(owner->rank_) * kPellidorCurseWeightPerRank);
      if (auto* cursing = dynamic_cast<CursingGod*>(curse)) cursing->casterRank = owner->rank_;
    }
    // The rain goes in after the hostile table so that the curse keeps its index.
    if (owner->category_ == eActorCategory::Boss) AddSkills(*this, kPellidorRainMethod);
  }
  if (owner->category_ != eActorCategory::NonPlayer) {
    owner->SetTerrainValue(kWaterTerrainClass, 1);
    owner->SetTerrainFlag(kWaterTerrainClass, true);
  }
  idleTimer_ = 0.0f;
}

// Returns to the state of no jump pending. Zero counts as a valid handle, so -1 is the empty
// value. The handle and the start cell must both be cleared, since OnTurnStartAI queues a landing
// if either one is set.
void Pellidor::ResetJumpState() {
  jumpTargetHandle = -1;
  jumpTurnsLeft = 0;
  jumpPower = 1.0f;
  jumpStartCell = nullptr;
  jumpLandingCell = nullptr;
}

// Looks the target up by handle on each call instead of keeping a pointer, because it can die or
// be released between turns. Null means either no jump or a lost target; callers that must tell
// these apart test jumpTargetHandle themselves.
CActor* Pellidor::JumpTarget() const {
  if (jumpTargetHandle < 0) return nullptr;
  const CGameObjManager* objects = CGameObjManager::FindInstance();
  CActor* target = objects != nullptr ? AsActor(objects->FindByHandle(jumpTargetHandle)) : nullptr;
  return target != nullptr && !target->IsReleased() && target->IsAlive() ? target : nullptr;
}

// Adds just the conditions that are absent, so one already running is not renewed: with Strong
// present, only Regenerate and Quick are added. Being Sealed blocks all three.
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
  // May end slightly below zero; OnPositionChanged takes anything not above zero as ready.
  if (rippleCooldown_ > 0.0f) rippleCooldown_ -= dt;
}

void Pellidor::OnTurnStartAI() {
  ApplyWaterBlessing();
  CActor* owner = GetActor();
  if (owner->category_ != eActorCategory::Player) return;
  // A start cell without a target handle still counts as a jump in progress, and its landing is
  // queued with a null target. Queuing leaves the jump state as it is.
  if (jumpTargetHandle < 0 && jumpStartCell == nullptr) return;
  // Last turn's jump comes down by itself, on its target when it still stands.
  QueuePellidorAttack(owner, JumpTarget(), GetAttackMethod(kPlayerLandingIndex));
}

// Counts down the partner's time out of play. With jumpTurnsLeft at 2, the first turn leaves 1 and
// she stays inactive while the target lives; the second reaches 0 and clears the flag. A lost
// target clears it early, but the handle stays set, so PerformAttack still ends the jump.
void Pellidor::OnTurnAI() {
  CActor* owner = GetActor();
  if (owner->category_ != eActorCategory::Friend || jumpTurnsLeft == 0) return;
  --jumpTurnsLeft;
  // Back in play when the time is up or the target is gone.
  if (jumpTurnsLeft == 0 || JumpTarget() == nullptr) owner->objFlags_ &= ~GameObjFlags::Inactive;
}

// While a jump is pending the normal choice is skipped and 1 is returned; PerformAttack then picks
// the landing method on its own.
int Pellidor::DecideAttack() {
  if (GetActor()->category_ == eActorCategory::Friend && jumpTargetHandle >= 0) return 1;
  return IActorImpl::DecideAttack();
}

// The raw handle decides whether a jump is pending, and JumpTarget whether its target still
// stands. If the target is gone, the floor's viewer takes its place. An ally gets the return
// method, anyone else the landing; with no target at all, ally is false and the landing is queued
// with null.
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
  // The player and the boss are left out here and get the blessing from OnTurnStartAI and OnDetach
  // instead.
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
  // Set even when no effect could be created, so the cooldown spaces out the sound as well as the
  // ripple.
  rippleCooldown_ = kRippleSeconds;
}

// The base class handles the damage first; after that a player hurt by an enemy or boss may answer
// with the curse. Hits that deal no damage, and those without an attacker, never get as far as the
// roll.
void Pellidor::OnDamaged(const DamageResult& result) {
  IActorImpl::OnDamaged(result);
  CActor* owner = GetActor();
  if (owner->category_ != eActorCategory::Player || IsActionRestricted()) return;
  CActor* attacker = result.attacker;
  if (attacker == nullptr || result.damage <= 0) return;
  if (attacker->category_ != eActorCategory::Enemy && attacker->category_ != eActorCategory::Boss) return;
  CAttackMethod* curse = GetAttackMethod(kPlayerCounterCurseIndex);
  if (curse == nullptr) return;
  // The roll runs from 0 to 99, so a weight of 5 passes on 0 to 4. Without the clamp to 0, a
  // negative weight would turn into a huge unsigned number and pass every time.
  if (GameRandom::Instance().nextUInt32() % 100 >= static_cast<uint32_t>(std::max<int>(curse->weight_, 0))) return;
  QueuePellidorAttack(owner, attacker, curse);
}

// Returns true on every path, so the curse never holds up the death. Only partners and enemies can
// curse their killer here; a boss leaves at the first test even if it has the method.
bool Pellidor::ConfirmDeath(const DeadInfo& info) {
  CActor* owner = GetActor();
  const bool partner = owner->category_ == eActorCategory::Friend;
  if (!partner && owner->category_ != eActorCategory::Enemy) return true;
  if (info.killer == nullptr || GetAttackMethodCount() < 2 || IsActionRestricted()) return true;
  CAttackMethod* curse = GetAttackMethod(partner ? kPartnerCurseIndex : kEnemyCurseIndex);
  if (curse == nullptr || curse->GetSkillId() != SkillIdOf(eSkillId::CursingGod)) return true;
  // Being unhinged skips the roll altogether, so no random number is drawn in that case. Otherwise
  // an enemy of rank 2, with weight 10, curses on rolls 0 to 9.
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
  // Only these two bits change: the shadow is switched on, always-drawn is switched off, and the
  // other state flags are kept. The cast is there because the bit operations widen the value to
  // int.
  owner->stateFlags_ = static_cast<uint16_t>((owner->stateFlags_ | ActorState::VisibleShadow) &
                                             ~ActorState::AlwaysDrawn);
  ResetJumpState();
  charsteps::FollowViewer(Floor());
  IActorImpl::ResetAI();
}

void Pellidor::RefreshEquipAnimations() {
  CActor* owner = GetActor();
  if (owner->category_ == eActorCategory::Enemy) return;
  // Built once and shared by all actors of this type, so nothing that depends on a single owner
  // may go in here. The armed attack points into the static tables, which last as long as these
  // rows.
  static const CharacterStanceRows rows = [] {
    const PellidorTables& t = PellidorAnims();
    CharacterStanceRows r = StanceRowsOf(t, t.base);
    r.armedAttack = &t.ownAttack;
    r.twoHandedShowsShieldSlot = false;
    return r;
  }();
  ApplyCharacterStance(*owner, rows);
}

// Counts the long idle as standing too. The category is tested along with the index because player
// and partner fill their extra animation slots differently, so a number alone does not identify
// the idle.
bool Pellidor::IsStandingAnim() const {
  if (IActorImpl::IsStandingAnim()) return true;
  const CActor* owner = GetActor();
  return (owner->category_ == eActorCategory::Player && owner->curAnim_ == kPlayerIdleAnim) ||
         (owner->category_ == eActorCategory::Friend && owner->curAnim_ == kPartnerIdleAnim);
}
