/*
 * Builds Pelk's animation tables and skill rows and installs them on the owning actor according to
 * its category. Setup comes first: it clears the attack methods, copies definitions into the
 * actor's animation slots, then turns the role's rows into methods. RefreshEquipAnimations later
 * overwrites the walk, idle and attack slots to suit what is held, taking the base definitions
 * again when no special set applies. The definitions sit in three shared tables built on first use
 * and read through the pelkanim functions. OnUpdate and IsStandingAnim rely on the fidget slots
 * that Setup filled.
 */
#include "game/actor/chars/pelk.h"

#include <algorithm>
#include <array>

#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/actor/actoroverlays.h"
#include "game/attack/generalattack.h"
#include "game/item/equipimpl.h"
#include "game/item/item.h"
#include "game/item/itemdatabase.h"

namespace {

// Cells of Pelk's own frames (sheet 29): frame-table pages 6 and 7; the
// shared layout of the default animations fills the pages before them.
constexpr uint16_t kPelkOwnPage = 6;
constexpr uint16_t kPelkEquipPage = 7;
namespace pelkcell {
// An entry marked "+ direction" owns eight cells in a row, so Step with direction 3 is cell 11;
// starts closer together than eight would mix two poses.
constexpr uint16_t Stand = 0;    // + direction
constexpr uint16_t Step = 8;     // + direction
constexpr uint16_t Attack = 16;  // + direction
constexpr uint16_t Hurt = 24;    // + direction
constexpr uint16_t Asleep = 32;
constexpr uint16_t Fidget = 33;
constexpr uint16_t Skill = 34;
constexpr uint16_t Storm = 35;
// On the equipment page.
constexpr uint16_t DualStand = 0;
// The numbers restart on this page, so a cell has a meaning only together with its page: 8 is Step
// on page 6 but DualAttack on page 7.
constexpr uint16_t DualAttack = 8;
constexpr uint16_t TwoHandStand = 16;
constexpr uint16_t TwoHandThrust = 24;
constexpr uint16_t TwoHandSwing = 32;
constexpr uint16_t OneHandAttack = 33;
constexpr uint16_t Eat = 34;
constexpr uint16_t Card = 35;
}  // namespace pelkcell

// `count` frames at `fps` on one page, alternating between cells a and b.
AnimDef Def(int fps, int count, uint16_t page, uint16_t a, uint16_t b) {
  // A cell is held for two frames at a time: with count 17, frames 0 and 1 show a, frames 2 and 3
  // show b, and frame 16 shows a again, so a walk ends on the cell it began with. Both fps and
  // count are narrowed to int8_t and must not exceed 127.
  AnimDef def;
  def.fps = static_cast<int8_t>(fps);
  def.frameCount = static_cast<int8_t>(count);
  for (int i = 0; i < count; ++i) {
    def.frames.push_back((i / 2) % 2 == 0 ? a : b);
    def.pages.push_back(page);
  }
  return def;
}
// Giving the same cell twice cancels the alternation and leaves one still picture held for `count`
// frames.
AnimDef Def(int fps, int count, uint16_t page, uint16_t c) { return Def(fps, count, page, c, c); }

// Slots that no line here assigns keep a default-constructed AnimDef.
std::array<AnimDef, AnimIndex::Max> BuildBase() {
  std::array<AnimDef, AnimIndex::Max> t;
  for (uint16_t d = 0; d < DirectionCount; ++d) {
    t[AnimIndex::Walk + d] = Def(20, 17, kPelkOwnPage, pelkcell::Stand + d, pelkcell::Step + d);
    t[AnimIndex::Attack + d] = Def(30, 8, kPelkOwnPage, pelkcell::Attack + d);
    t[AnimIndex::Damage + d] = Def(20, 1, kPelkOwnPage, pelkcell::Hurt + d);
    // There is one skill picture, so the eight direction slots share it and the pose does not
    // follow the facing.
    t[AnimIndex::SkillAttack + d] = Def(30, 8, kPelkOwnPage, pelkcell::Skill);
    t[AnimIndex::Idle + d] = Def(20, 14, kPelkOwnPage, pelkcell::Stand + d);
  }
  t[AnimIndex::Sleep] = Def(12, 8, kPelkOwnPage, pelkcell::Asleep);
  // Borrows the hurt cell of direction 4, cell 28, as Forget does below.
  t[AnimIndex::Starvation] = Def(10, 8, kPelkOwnPage, pelkcell::Hurt + 4);
  for (int i : {AnimIndex::Eat, AnimIndex::Tea, AnimIndex::Drug}) t[i] = Def(15, 16, kPelkEquipPage, pelkcell::Eat);
  t[AnimIndex::SpellCardBrandish] = Def(15, 8, kPelkEquipPage, pelkcell::Card);
  // Same picture as the brandish but two frames instead of eight: about 0.13 s against 0.53 s at
  // 15 fps.
  t[AnimIndex::SpellCardChant] = Def(15, 2, kPelkEquipPage, pelkcell::Card);
  t[AnimIndex::SukimaInsert] = Def(15, 8, kPelkEquipPage, pelkcell::Card);
  t[AnimIndex::SukimaTakeOut] = Def(15, 8, kPelkEquipPage, pelkcell::Card);
  t[AnimIndex::Forget] = Def(15, 1, kPelkOwnPage, pelkcell::Hurt + 4);
  return t;
}

// The order is a contract: Setup copies entry e to the player's slot 50 + e and picks entries 0, 3
// and 4 by number for the partner, so a new entry in the middle would shift the skill motions.
std::array<AnimDef, Pelk::kExtraCount> BuildExtra() {
  return {
      Def(10, 15, kPelkOwnPage, pelkcell::Fidget, pelkcell::Stand + 4),  // E0 the fidget
      Def(30, 14, kPelkOwnPage, pelkcell::Skill, pelkcell::Storm),       // E1
      Def(30, 2, kPelkOwnPage, pelkcell::Skill),                     // E2
      Def(30, 11, kPelkOwnPage, pelkcell::Skill, pelkcell::Storm),       // E3 the first skill motion
      Def(30, 2, kPelkOwnPage, pelkcell::Storm),                     // E4 the second
      Def(15, 38, kPelkOwnPage, pelkcell::Fidget, pelkcell::Skill),      // E5
  };
}

// Must equal the number of EquipSet enumerators, because their values index the table directly.
constexpr int kEquipSetCount = 8;
std::array<std::array<AnimDef, DirectionCount>, kEquipSetCount> BuildEquip() {
  std::array<std::array<AnimDef, DirectionCount>, kEquipSetCount> t;
  using enum pelkanim::EquipSet;
  for (uint16_t d = 0; d < DirectionCount; ++d) {
    // A single cell for the eight directions, as for TwoHandAttack below; the thrust and the dual
    // attack have one per direction.
    t[static_cast<size_t>(OneHandAttack)][d] = Def(30, 8, kPelkEquipPage, pelkcell::OneHandAttack);
    t[static_cast<size_t>(DualWalk)][d] = Def(20, 17, kPelkEquipPage, pelkcell::DualStand + d, pelkcell::DualAttack + d);
    t[static_cast<size_t>(DualIdle)][d] = Def(20, 14, kPelkEquipPage, pelkcell::DualStand + d);
    t[static_cast<size_t>(DualAttack)][d] = Def(30, 8, kPelkEquipPage, pelkcell::DualAttack + d);
    t[static_cast<size_t>(TwoHandWalk)][d] = Def(20, 17, kPelkEquipPage, pelkcell::TwoHandStand + d, pelkcell::Stand + d);
    t[static_cast<size_t>(TwoHandIdle)][d] = Def(20, 14, kPelkEquipPage, pelkcell::TwoHandStand + d);
    t[static_cast<size_t>(TwoHandThrustAttack)][d] = Def(30, 8, kPelkEquipPage, pelkcell::TwoHandThrust + d);
    t[static_cast<size_t>(TwoHandAttack)][d] = Def(30, 8, kPelkEquipPage, pelkcell::TwoHandSwing);
  }
  return t;
}

// The static is built on the first call and lives until the program ends, so references handed out
// stay valid. The two functions below work the same way.
const auto& BaseTable() {
  static const auto table = BuildBase();
  return table;
}
const auto& ExtraTable() {
  static const auto table = BuildExtra();
  return table;
}
const auto& EquipTable() {
  static const auto table = BuildEquip();
  return table;
}

// Two rows carry the skill id Barrage, so the class, not the id, tells the stopping shot from the
// piercing beam. The number after a row is its power; rows without one keep 1.0.
constexpr PelkSkillRow kPlayerRows[] = {
    {BasicRow<CGeneralAttack>()},
    {SkillRowOf<PelkNormalBarrage>(eSkillId::Barrage, eAttackType::Barrage, eDamageFormula::Skill,
                                   eReachShape::Line, 10, 10)},
    {SkillRowOf<CrowBarrage>(eSkillId::CrowBarrage, eAttackType::Barrage, eDamageFormula::Skill, eReachShape::Diamond,
                             3, 10),
     2.5f},
    {SkillRowOf<PelkPenetrateBarrage>(eSkillId::Barrage, eAttackType::Barrage, eDamageFormula::Skill,
                                      eReachShape::Line, 10, 10),
     1.5f},
    {SkillRowOf<WindSickleVeiling>(eSkillId::WindSickleVeiling, eAttackType::Skill, eDamageFormula::Skill,
                                   eReachShape::Square, 1, 10)},
};
// Trailing values fill power, fixed value and sight in that order; the crow row spells out 1.0 and
// 0 in order to reach its sight of 5.
constexpr PelkSkillRow kPartnerRows[] = {
    {BasicRow<CGeneralAttack>()},
    {SkillRowOf<CrowBarragePartner>(eSkillId::CrowBarrage, eAttackType::Barrage, eDamageFormula::Skill,
                                    eReachShape::Diamond, 5, 20),
     1.0f, 0, 5},
    {SkillRowOf<WindStormPartner>(eSkillId::WindStorm, eAttackType::Skill, eDamageFormula::Normal, eReachShape::Line,
                                  10, 10),
     1.75f, 10},
    // Its fixed value is set for each target when it is used.
    {SkillRowOf<TensonKorinPartner>(eSkillId::TensonKorin, eAttackType::Skill, eDamageFormula::Fixed,
                                    eReachShape::SameRoom, 1, 5)},
};
constexpr PelkSkillRow kNonPlayerRows[] = {
    {BasicRow<CStrikeAttack>()},
};
// The storm's weight and fixed value follow the owner's rank (Setup).
constexpr PelkSkillRow kEnemyRows[] = {
    {BasicRow<DoubleAttack>()},
    {SkillRowOf<WindStorm>(eSkillId::WindStorm, eAttackType::Skill, eDamageFormula::Normal, eReachShape::Line, 5, 0)},
};
// Setup uses this as an index into the method list, so the storm must stay second in kEnemyRows
// and the row before it must add exactly one method.
constexpr size_t kEnemyStormRow = 1;

// Indexed by the rank byte, which starts at 0: index 2, the third rank, is the first with a weight
// above 0.
constexpr int8_t kStormWeightByRank[] = {0, 0, 20, 20, 20};

// Effect pictures a leading Pelk keeps loaded (the piercing beam's first),
// in the order they are asked for.
constexpr int kPelkKeptEffectPictures[] = {260, 665, 666, 664};

}  // namespace

namespace pelkanim {
// An index outside the table yields the nearest end, so -1 reads slot 0.
const AnimDef& Base(int index) { return BaseTable()[static_cast<size_t>(std::clamp(index, 0, AnimIndex::Max - 1))]; }
const AnimDef& Extra(int index) {
  return ExtraTable()[static_cast<size_t>(std::clamp(index, 0, Pelk::kExtraCount - 1))];
}
// Only the direction is clamped; `set` is used as it comes and must be a declared enumerator.
const AnimDef& Equip(EquipSet set, int direction) {
  return EquipTable()[static_cast<size_t>(set)][static_cast<size_t>(std::clamp(direction, 0, DirectionCount - 1))];
}
}  // namespace pelkanim

std::span<const PelkSkillRow> PelkSkillRows(eActorCategory category) {
  switch (category) {
    case eActorCategory::Player: return kPlayerRows;
    case eActorCategory::Friend: return kPartnerRows;
    case eActorCategory::NonPlayer: return kNonPlayerRows;
    default: return kEnemyRows;
  }
}

// Rank 2 gives 20, while -1 and 5 fall outside the table and give 0.
int8_t PelkStormWeight(int rank) {
  return rank >= 0 && rank < static_cast<int>(std::size(kStormWeightByRank)) ? kStormWeightByRank[rank] : 0;
}

// The formula alone would give -10 at rank 0 and 0 at rank 1, where the floor of 10 takes over;
// rank 3 gives 20 and rank 4 gives 30.
int32_t PelkStormFixedValue(int rank) { return std::max(10, 10 * rank - 10); }

// Symmetric: swapping the two actors gives the same answer.
bool IsStrictlyHostile(const CActor& user, const CActor& target) {
  return (user.IsPlayerSide() && target.IsHostileSide()) || (user.IsHostileSide() && target.IsPlayerSide());
}

void Pelk::Setup() {
  // Clearing first keeps a repeated Setup from stacking a second set of methods. The owner must
  // exist by now.
  ClearAttackMethods();
  CActor* owner = GetActor();
  const eActorCategory category = owner->category_;
  switch (category) {
    case eActorCategory::Player:
      for (int i = 0; i < AnimIndex::Max; ++i) owner->SetAnimation(i, pelkanim::Base(i));
      // The extras land on slots 50 to 55, which puts E3 on kPlayerSkillMotion (53) and E4 on
      // kPlayerSkillFollow (54).
      for (int e = 0; e < kExtraCount; ++e) owner->SetAnimation(kPlayerFidget + e, pelkanim::Extra(e));
      break;
    case eActorCategory::Friend:
      for (int i = 0; i <= AnimIndex::Sleep; ++i) owner->SetAnimation(i, pelkanim::Base(i));
      for (int i = AnimIndex::Idle; i < AnimIndex::Idle + DirectionCount; ++i) owner->SetAnimation(i, pelkanim::Base(i));
      // Written after the loops so that the two skill motions and the fidget win over a base
      // definition already copied to their slots.
      owner->SetAnimation(AnimIndex::SkillAttack, pelkanim::Extra(3));
      owner->SetAnimation(AnimIndex::SkillAttack + 1, pelkanim::Extra(4));
      owner->SetAnimation(kPartnerFidget, pelkanim::Extra(0));
      break;
    case eActorCategory::NonPlayer:
      for (int i = 0; i < AnimIndex::Idle + DirectionCount; ++i) owner->SetAnimation(i, pelkanim::Base(i));
      break;
    default: break;  // enemies and bosses wear the default table
  }
  for (const PelkSkillRow& row : PelkSkillRows(category)) {
    // The count before the call is the index the new method will get, which is how the row finds
    // the method it has just added.
    const int before = GetAttackMethodCount();
    AddSkills(*this, std::span<const SkillRow>(&row.row, 1));
    CAttackMethod* method = GetAttackMethod(before);
    if (method == nullptr) continue;
    if (!row.row.setsParameters) continue;
    method->power_ = row.power;
    method->fixedDamage_ = row.fixedValue;
    method->sightRange_ = row.sight;
  }
  if (category == eActorCategory::Player) owner->KeepEffectPictures(kPelkKeptEffectPictures);
  // This follows the loop because the loop can write the row's own fixed value, 0, over the
  // rank's. At rank 3 the storm ends with weight 20 and fixed value 20.
  if (category != eActorCategory::Player && category != eActorCategory::Friend &&
      category != eActorCategory::NonPlayer) {
    if (CAttackMethod* storm = GetAttackMethod(static_cast<int>(kEnemyStormRow))) {
      storm->weight_ = PelkStormWeight(owner->rank_);
      storm->fixedDamage_ = PelkStormFixedValue(owner->rank_);
    }
  }
}

void Pelk::OnUpdate(float dt) { UpdateIdleAnimTimer(idleTimer_, dt, kPlayerFidget, kPartnerFidget); }

// The fidget counts as standing, but its slot depends on the role: 29 is the partner's fidget,
// while the player's table holds a base definition there.
bool Pelk::IsStandingAnim() const {
  const CActor* owner = GetActor();
  if (owner == nullptr) return false;
  if (IActorImpl::IsStandingAnim()) return true;
  if (owner->category_ == eActorCategory::Player) return owner->curAnim_ == kPlayerFidget;
  if (owner->category_ == eActorCategory::Friend) return owner->curAnim_ == kPartnerFidget;
  return false;
}

void Pelk::RefreshEquipAnimations() {
  CActor* owner = GetActor();
  if (owner == nullptr || !owner->IsPlayerSide()) return;
  using enum pelkanim::EquipSet;
  const IItemImpl* weapon = owner->GetEquipment(eEquipSlot::Weapon);
  const IItemImpl* second = owner->GetEquipment(eEquipSlot::Shield);
  const auto flag = [&](eWeaponFlags f) { return HasWeaponFlag(weapon, static_cast<uint8_t>(f)); };
  const bool swung = flag(eWeaponFlags::THRUST) || flag(eWeaponFlags::BLOW);
  const bool twoHanded = flag(eWeaponFlags::TWOHANDED);
  // The second hand makes a dual stance only if it holds a weapon; another item there merely adds
  // its overlays further down.
  const bool dual = second != nullptr && second->IsCategory(eItemCategory::Weapon);
  const auto wear = [&](pelkanim::EquipSet walk, pelkanim::EquipSet idle, pelkanim::EquipSet attack) {
    for (int d = 0; d < DirectionCount; ++d) {
      owner->SetAnimation(AnimIndex::Walk + d, pelkanim::Equip(walk, d));
      owner->SetAnimation(AnimIndex::Idle + d, pelkanim::Equip(idle, d));
      owner->SetAnimation(AnimIndex::Attack + d, pelkanim::Equip(attack, d));
    }
  };
  const auto overlays = [&](int slot, int a, int b, int c) {
    owner->SetEquipOverlayA(slot, EquipOverlayGroup(a));
    owner->SetEquipOverlayB(slot, EquipOverlayGroup(b));
    owner->SetEquipOverlayC(slot, EquipOverlayGroup(c));
  };
  if (weapon != nullptr && (swung || twoHanded || dual)) {
    // Dual is tested before two-handed, so a two-handed weapon beside a second weapon still gets
    // the dual set.
    if (dual) {
      wear(DualWalk, DualIdle, DualAttack);
      overlays(0, 8, 13, 19);
      overlays(1, 9, 14, 20);
      return;
    }
    if (twoHanded) {
      // The walk and idle sets are the same for both kinds of two-handed weapon; the attack set
      // and the third overlay group change together and must stay paired.
      wear(TwoHandWalk, TwoHandIdle, swung ? TwoHandThrustAttack : TwoHandAttack);
      overlays(0, 10, 15, swung ? 21 : 23);
      overlays(1, 11, 16, swung ? 22 : 24);
      return;
    }
  } else if (weapon != nullptr) {
    // Reached by a weapon that is neither thrusting, blunt, two-handed nor one of a pair: base
    // walk and idle with the one-handed attack.
    for (int d = 0; d < DirectionCount; ++d) {
      owner->SetAnimation(AnimIndex::Walk + d, pelkanim::Base(AnimIndex::Walk + d));
      owner->SetAnimation(AnimIndex::Idle + d, pelkanim::Base(AnimIndex::Idle + d));
      owner->SetAnimation(AnimIndex::Attack + d, pelkanim::Equip(OneHandAttack, d));
    }
    overlays(0, 7, 12, 18);
    if (second != nullptr) overlays(1, 25, 26, 28);
    return;
  }
  // Reached with empty hands or a one-handed thrusting or blunt weapon. The slots may still hold
  // an earlier weapon's set, so they are written back to the base definitions. The third overlay
  // groups, 17 and 27, go with the base attack, where the one-handed attack above uses 18 and 28.
  for (int d = 0; d < DirectionCount; ++d) {
    for (int base : {AnimIndex::Walk, AnimIndex::Attack, AnimIndex::Idle}) {
      owner->SetAnimation(base + d, pelkanim::Base(base + d));
    }
  }
  if (weapon != nullptr) overlays(0, 7, 12, 17);
  if (second != nullptr) overlays(1, 25, 26, 27);
}
