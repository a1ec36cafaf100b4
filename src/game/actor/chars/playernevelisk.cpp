/*
 * Binds the mask dancer's animation rows and skills to her actor and works out how her held mask
 * is named and drawn on the HUD. Setup installs rows and skills by the actor's category, taking
 * the rows from one table built on first use; RefreshEquipAnimations draws her stance rows from
 * the same table. The held mask is an index into Masks(), which GetBarrageName and GetAltAnimIndex
 * read for a single barrage slot. SetMaskIndex and ResetAI change that index and, for the player,
 * ask for a HUD refresh afterwards. Skills reach this state through NeveliskMaskHolder, so they
 * must cope with a null holder.
 */
#include "game/actor/chars/playernevelisk.h"

#include <array>
#include <cstddef>
#include <string>

#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/actor/actoranimdef.h"
#include "game/actor/actorservices.h"
#include "game/actor/chars/charstance.h"
#include "game/actor/chars/charsteps.h"
#include "game/attack/generalattack.h"
#include "game/attack/strikeattack.h"
#include "game/item/orbdata.h"
#include "game/item/orbeffects.h"
#include "game/state/consttext.h"

namespace {

// The wolf's range here is the leap without an orb, 5 cells; the cells a CannonShot orb adds are
// worked out in its CanExecute.
constexpr SkillRow kNeveliskPlayerRows[] = {
    BasicRow<CGeneralAttack>(),
    SkillRowOf<ThrowingMaskPlayer>(eSkillId::ThrowingMask, eAttackType::Barrage, eDamageFormula::Skill,
                                   eReachShape::Line, ThrowingMaskPlayer::kRange, 10),
    SkillRowOf<ManipulatingEmotions>(eSkillId::ManipulatingEmotions, eAttackType::Barrage, eDamageFormula::Skill,
                                     eReachShape::Line, ManipulatingEmotions::kRange, 10),
    SkillRowOf<AngryHatedWolfMask>(eSkillId::AngryHatedWolfMask, eAttackType::Barrage, eDamageFormula::Skill,
                                   eReachShape::Line, AngryHatedWolfMask::kSteps, 5),
    SkillRowOf<DelightedLionMask>(eSkillId::DelightedLionMask, eAttackType::Skill, eDamageFormula::Skill,
                                  eReachShape::Square, 6, 5),
};
constexpr SkillRow kNeveliskPartnerRows[] = {BasicRow<CGeneralAttack>()};

AnimDef NeveliskTimed(int index, int fps, int count) { return charsteps::TimedAnim(index, fps, count); }

struct NeveliskTables {
  std::array<AnimDef, AnimIndex::Max> base;
  AnimDef fidget, motion1, motion2, partnerFidget;
  charsteps::DirAnims ownAttack, oneHandAttack, dualWalk, dualIdle, dualAttack, twoHandWalk, twoHandIdle, twoHandAttack,
      twoHandSwungAttack;

  NeveliskTables() {
    // Defaults fill the whole table first; the directional walk, attack and idle rows then replace
    // theirs, so this order has to stay.
    for (int i = 0; i < AnimIndex::Max; ++i) base[static_cast<size_t>(i)] = DefaultAnimDef(i);
    for (int d = 0; d < DirectionCount; ++d) {
      const size_t i = static_cast<size_t>(d);
      base[static_cast<size_t>(AnimIndex::Walk + d)] = NeveliskTimed(AnimIndex::Walk + d, 20, 12);
      base[static_cast<size_t>(AnimIndex::Attack + d)] = NeveliskTimed(AnimIndex::Attack + d, 30, 8);
      base[static_cast<size_t>(AnimIndex::Idle + d)] = NeveliskTimed(AnimIndex::Idle + d, 15, 12);
      ownAttack[i] = base[static_cast<size_t>(AnimIndex::Attack + d)];
      // The stance rows keep the row indexes and frame counts of the base ones and differ in speed
      // alone: eight attack frames last 8/32 = 0.25 s one-handed and 8/24 = 0.33 s two-handed.
      oneHandAttack[i] = NeveliskTimed(AnimIndex::Attack + d, 32, 8);
      dualWalk[i] = NeveliskTimed(AnimIndex::Walk + d, 20, 12);
      dualIdle[i] = NeveliskTimed(AnimIndex::Idle + d, 15, 12);
      dualAttack[i] = NeveliskTimed(AnimIndex::Attack + d, 28, 8);
      twoHandWalk[i] = NeveliskTimed(AnimIndex::Walk + d, 18, 12);
      twoHandIdle[i] = NeveliskTimed(AnimIndex::Idle + d, 12, 12);
      twoHandAttack[i] = NeveliskTimed(AnimIndex::Attack + d, 24, 8);
      twoHandSwungAttack[i] = NeveliskTimed(AnimIndex::Attack + d, 26, 8);
    }
    // 24 frames at 10 a second: a fidget of 2.4 s, with a single loop.
    fidget = NeveliskTimed(AnimIndex::Idle + 4, 10, 24);
    fidget.loops = 1;
    motion1 = NeveliskTimed(AnimIndex::SkillAttack, 15, 12);
    motion2 = NeveliskTimed(AnimIndex::SkillAttack + 1, 15, 12);
    // The partner's SkillAttack5 row doubles as her fidget.
    partnerFidget = NeveliskTimed(AnimIndex::SkillAttack + 4, 12, 12);
    partnerFidget.loops = 1;
  }
};

// Built on the first call and kept until the program ends, so pointers into the table, such as the
// one RefreshEquipAnimations stores, stay valid.
const NeveliskTables& NeveliskRowTables() {
  static const NeveliskTables tables;
  return tables;
}

constexpr int NeveliskCond(eConditionType c) { return static_cast<int>(c); }

}  // namespace

const std::array<PlayerNevelisk::Mask, PlayerNevelisk::kMaskCount>& PlayerNevelisk::Masks() {
  // The position in this table is the mask's number, so the order is fixed: 0 must stay the
  // neutral mask, the fallback for a bad index. Where buffCount is 2 the third buff is an empty
  // filler. Mask 1, for example, has factor 0.7, lays Slow, and gives Quick for 11 turns and
  // Critical for 26.
  static constexpr std::array<Mask, kMaskCount> kMasks = {{
      {eEffectType::NeveliskBullet_Neutral, 1.0f, -1, {}, 0, "const_g_pszBarrageName_397", 24},
      {eEffectType::NeveliskBullet_Ki,
       0.7f,
       NeveliskCond(eConditionType::Slow),
       {{{NeveliskCond(eConditionType::Quick), 11}, {NeveliskCond(eConditionType::Critical), 26}, {}}},
       2,
       "const_g_pszBarrageName_406",
       18},
      {eEffectType::NeveliskBullet_Do,
       0.8f,
       NeveliskCond(eConditionType::Weaken),
       {{{NeveliskCond(eConditionType::Strong), 100}, {NeveliskCond(eConditionType::Strengthening), 101}, {}}},
       2,
       "const_g_pszBarrageName_407",
       19},
      {eEffectType::NeveliskBullet_Ai,
       0.75f,
       NeveliskCond(eConditionType::Soften),
       {{{NeveliskCond(eConditionType::Hardening), 100}, {NeveliskCond(eConditionType::Armor), 101}, {}}},
       2,
       "const_g_pszBarrageName_408",
       20},
      {eEffectType::NeveliskBullet_Raku,
       0.9f,
       NeveliskCond(eConditionType::Pygmy),
       {{{NeveliskCond(eConditionType::Good), 100},
         {NeveliskCond(eConditionType::Activity), 100},
         {NeveliskCond(eConditionType::Giant), 101}}},
       3,
       "const_g_pszBarrageName_409",
       21},
      {eEffectType::NeveliskBullet_Kibou,
       10.0f,
       NeveliskCond(eConditionType::Melancholic),
       {{{NeveliskCond(eConditionType::Float), 101},
         {NeveliskCond(eConditionType::MightyGuard), 101},
         {NeveliskCond(eConditionType::Invincible), 11}}},
       3,
       "const_g_pszBarrageName_410",
       22},
  }};
  return kMasks;
}

void PlayerNevelisk::Setup() {
  // Clearing first lets Setup run again without leaving the skills of an earlier run in the list.
  ClearAttackMethods();
  CActor* owner = GetActor();
  const NeveliskTables& t = NeveliskRowTables();
  charsteps::ReportMissingLooks(*owner, "PlayerNevelisk", kActorType);
  switch (owner->category_) {
    case eActorCategory::Player:
      for (int i = 0; i < AnimIndex::Max; ++i) owner->SetAnimation(i, t.base[static_cast<size_t>(i)]);
      // Rows 50, 51 and 52, written after the loop so that no base row can replace them.
      owner->SetAnimation(kPlayerFidget, t.fidget);
      owner->SetAnimation(kPlayerFidget + 1, t.motion1);
      owner->SetAnimation(kPlayerFidget + 2, t.motion2);
      AddSkills(*this, kNeveliskPlayerRows);
      break;
    case eActorCategory::Friend:
      for (int i = 0; i < AnimIndex::Starvation; ++i) owner->SetAnimation(i, t.base[static_cast<size_t>(i)]);
      // Row 29 already belongs to her skill attacks; it is set after the loop so that the fidget's
      // timing and single loop win.
      owner->SetAnimation(kPartnerFidget, t.partnerFidget);
      AddSkills(*this, kNeveliskPartnerRows);
      break;
    case eActorCategory::NonPlayer:
      charsteps::SetDirAnims(
          *owner, AnimIndex::Idle,
          {t.base[33], t.base[34], t.base[35], t.base[36], t.base[37], t.base[38], t.base[39], t.base[40]});
      AddSkills(*this, kStrikeOnlyMethods);
      break;
    default:
      AddSkills(*this, kStrikeOnlyMethods);
      break;
  }
}

void PlayerNevelisk::OnUpdate(float dt) {
  IActorImpl::OnUpdate(dt);
  UpdateIdleAnimTimer(idleTimer_, dt, kPlayerFidget, kPartnerFidget);
}

void PlayerNevelisk::ResetAI() {
  // Both counters are cleared before the HUD call, so a name or icon read during the refresh is
  // already that of mask 0.
  maskIndex_ = 0;
  emotionCount_ = 0;
  if (GetActor()->category_ == eActorCategory::Player) RefreshHud();
  IActorImpl::ResetAI();
}

void PlayerNevelisk::SetMaskIndex(uint16_t mask) {
  // Index 5 is the last valid one; 6 or more becomes 0. The emotion count is left alone.
  maskIndex_ = mask < kMaskCount ? mask : 0;
  if (GetActor()->category_ == eActorCategory::Player) RefreshHud();
}

void PlayerNevelisk::RefreshHud() const {
  // The callback is optional: with none set, nothing happens.
  if (const auto& change = ActorServices::getInstance().changeHudActor) change(GetActor()->actorType_);
}

std::string PlayerNevelisk::GetBarrageName(int index) const {
  if (index != kMaskSlot) return IActorImpl::GetBarrageName(index);
  // The bound is checked again at each read, so the table is never indexed past its end.
  return GetConstText(Masks()[maskIndex_ < kMaskCount ? maskIndex_ : 0].barrageName);
}

int PlayerNevelisk::GetAltAnimIndex(int index) const {
  if (index == kMaskSlot) return Masks()[maskIndex_ < kMaskCount ? maskIndex_ : 0].hudIcon;
  // Slots 0, 2 and 3 give 23, 25 and 26; any index outside the array gives -1. The array's own -1
  // for slot 1 is never reached, as the held mask answers above.
  return index >= 0 && index < static_cast<int>(kSlotIcons.size()) ? kSlotIcons[static_cast<size_t>(index)] : -1;
}

bool PlayerNevelisk::IsStandingAnim() const {
  if (IActorImpl::IsStandingAnim()) return true;
  const CActor* owner = GetActor();
  return owner->category_ == eActorCategory::Player && owner->curAnim_ == kPlayerFidget;
}

void PlayerNevelisk::RefreshEquipAnimations() {
  CActor* owner = GetActor();
  if (owner->category_ == eActorCategory::Enemy) return;
  // Built once and shared by every PlayerNevelisk, so nothing that depends on one actor may go
  // into these rows; the actor is passed separately.
  static const CharacterStanceRows rows = [] {
    const NeveliskTables& t = NeveliskRowTables();
    CharacterStanceRows r = StanceRowsOf(t, t.base);
    r.armedAttack = &t.ownAttack;
    r.stancesInEveryCategory = true;
    return r;
  }();
  ApplyCharacterStance(*owner, rows);
}

PlayerNevelisk* NeveliskMaskHolder(IGameObj* user) {
  CActor* actor = AsActor(user);
  if (actor == nullptr || actor->actorType_ != PlayerNevelisk::kActorType) return nullptr;
  return dynamic_cast<PlayerNevelisk*>(actor->GetBehaviour());
}

int NeveliskCannonValue(const CActor* user) {
  // The cast keeps the low byte as a signed number, so 200 reads as -56; callers therefore test
  // for a value above 0 or clamp it.
  return static_cast<int8_t>(GetEquippedOrbValue(static_cast<int32_t>(eOrbType::CannonShot), user));
}
