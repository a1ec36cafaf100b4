// Kelvane's behaviour: her roles' tables, the enemy's geomancy decision, her
// equipment looks, the partner's dish and true fire.
#include "game/actor/chars/kelvane.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>

#include "game/action/actionmanager.h"
#include "game/action/attackaction.h"
#include "game/command/cmdactor.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdscreen.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/action/damagesequences.h"
#include "game/command/deferredcall.h"
#include "game/action/presentationactions.h"
#include "game/action/screenactions.h"
#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/actor/actoroverlays.h"
#include "game/actor/chars/charsteps.h"
#include "game/attack/barragecommon.h"
#include "game/attack/generalattack.h"
#include "game/attack/ownflowcards.h"
#include "game/attack/spellcardmethod.h"
#include "game/attack/strikeorbs.h"
#include "game/attack/spellcardsteps.h"
#include "game/attack/strikeattack.h"
#include "game/attack/strikesequencecards.h"
#include "game/battle/battlecontext.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/dungeontypes.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttypes.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/landformbog.h"
#include "game/dungeon/messagelog.h"
#include "game/item/equipimpl.h"
#include "game/item/item.h"
#include "game/item/itemdatabase.h"
#include "game/item/orbdata.h"
#include "game/item/orbeffects.h"
#include "game/sound/setypes.h"
#include "game/sound/soundenums.h"
#include "game/sound/voiceids.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

using Orrin::Primitive::QzPoint;

constexpr const char* kKelvaneDishLine = "const_g_pszThrowingDishMessage_0";
constexpr const char* kKelvaneFireLine = "const_g_pszTaiyiTrueFireMessage_0";
constexpr const char* kKelvaneAverageLine = "const_g_pszAttackActionMessage_2";
constexpr int kKelvaneBogCutIn = 39;
constexpr int kKelvaneFireCutIn = 50;
constexpr int kKelvaneFireScreen = 41;  // the true fire's screen animation
// Her own true fire lifts her pivot while it burns.
constexpr float kKelvaneRiseAt = 0.4f;
// The risen and standing centres are a pair: whoever sets the first must also queue the second, or
// she keeps the lifted pivot after the fire.
constexpr FloatPoint kKelvaneRisenCentre{0.5f, 1.3f};
constexpr FloatPoint kKelvaneStandingCentre{0.5f, 1.0f};

// A free function so that it can be queued as a delayed call with its object and centre bound.
void SetKelvaneCentre(IGameObj* obj, FloatPoint centre) {
  if (obj != nullptr) obj->centre_ = centre;
}
// Sets the dish's flight time by distance: at this rate 160 pixels take 0.1 seconds.
constexpr float kKelvaneSecondsPerPixel = 0.000625f;

// Frames per second and count of each player-table definition 0..57 that is
// not a shared index's own motion; the shared frames fill them.
struct KelvaneTiming {
  int base;  // the shared motion whose frames it takes
  int fps;
  int count;
};
// The player's own definitions after the base fifty, 50 (the fidget) to 57.
constexpr KelvaneTiming kKelvanePlayerExtras[] = {
    {AnimIndex::Idle + 4, 10, 9},           {AnimIndex::SpellCardBrandish, 30, 29},
    {AnimIndex::SpellCardChant, 30, 2},     {AnimIndex::SpellCardBrandish, 25, 36},
    {AnimIndex::SpellCardChant, 25, 1},     {AnimIndex::SpellCardBrandish, 25, 7},
    {AnimIndex::SpellCardChant, 25, 2},     {AnimIndex::Eat, 15, 20},
};
// Frames per second and frame count of the base fifty from Starvation on.
constexpr KelvaneTiming kKelvanePlayerTail[] = {
    {AnimIndex::Starvation, 10, 8},        {AnimIndex::Eat, 15, 16},           {AnimIndex::Tea, 15, 16},
    {AnimIndex::Drug, 15, 16},             {AnimIndex::SpellCardBrandish, 15, 9}, {AnimIndex::SpellCardChant, 15, 2},
    {AnimIndex::SukimaInsert, 15, 8},      {AnimIndex::SukimaTakeOut, 15, 8},  {AnimIndex::Forget, 15, 1},
};
// The tests run upward through the index ranges and each relies on the ones before it having
// failed, so their order matters. The base field decides whose frames are used, which need not be
// the index asked for.
KelvaneTiming KelvanePlayerTiming(int index) {
  if (index < AnimIndex::Attack) return {index, 20, 17};
  if (index < AnimIndex::Damage) return {index, 30, 8};
  if (index < AnimIndex::Sleep) return {index, 20, 1};
  if (index == AnimIndex::Sleep) return {index, 12, 8};
  // The dish throw borrows the attack frames of the same direction: SkillAttack + 2 plays the
  // frames of Attack + 2.
  if (index < AnimIndex::Idle) return {AnimIndex::Attack + (index - AnimIndex::SkillAttack), 30, 8};  // the dish throw
  if (index < AnimIndex::Starvation) return {index, 20, 14};
  // Read without a clamp, so the tail table must keep one row for each index from Starvation to
  // Max - 1, in the same order.
  if (index < AnimIndex::Max) return kKelvanePlayerTail[index - AnimIndex::Starvation];
  // Extras count from the fidget at 50: index 52 is row 2, the chant at 30 frames per second with
  // 2 frames. An index past 57 is held at the last row, the eating motion.
  const int extra = std::clamp(index - Kelvane::kPlayerFidget, 0, static_cast<int>(std::size(kKelvanePlayerExtras)) - 1);
  return kKelvanePlayerExtras[extra];
}
AnimDef KelvanePlayerAnim(int index) {
  const KelvaneTiming t = KelvanePlayerTiming(index);
  return charsteps::TimedAnim(t.base, t.fps, t.count);
}
// The partner's own definitions: 0..7 walk, 33..40 idle, 25..28 its two
// skill motions and 29 the fidget.
constexpr KelvaneTiming kKelvanePartnerMotions[] = {
    {AnimIndex::SpellCardBrandish, 25, 7},
    {AnimIndex::SpellCardChant, 25, 2},
    {AnimIndex::SpellCardBrandish, 30, 29},
    {AnimIndex::SpellCardChant, 30, 2},
    {AnimIndex::Idle + 4, 10, 9},  // the fidget
};
// Walk and idle use their own frames at one shared timing. Every other index goes to the motion
// table, whose rows follow SkillAttack.
AnimDef KelvanePartnerAnim(int index) {
  if (index < AnimIndex::Attack) return charsteps::TimedAnim(index, 20, 14);
  if (index >= AnimIndex::Idle && index < AnimIndex::Idle + DirectionCount) return charsteps::TimedAnim(index, 20, 14);
  // 25 gives row 0 and 27 gives row 2, the brandish of 29 frames. The clamp means an index outside
  // 25..29 gets the first or last row, so Setup passes only walk, idle and this range.
  const int motion = std::clamp(index - AnimIndex::SkillAttack, 0, static_cast<int>(std::size(kKelvanePartnerMotions)) - 1);
  const KelvaneTiming t = kKelvanePartnerMotions[motion];
  return charsteps::TimedAnim(t.base, t.fps, t.count);
}

enum class KelvaneEquipSet : uint8_t { OneHandAttack, DualWalk, DualIdle, DualAttack, TwoHandWalk, TwoHandIdle,
                                       TwoHandCutAttack, TwoHandThrustAttack, PartnerAttack };
// The set decides only whether walk, idle or attack frames are timed; the weapon kinds share those
// timings. All the attack sets, the partner's included, go through the default.
AnimDef KelvaneEquipAnim(KelvaneEquipSet set, int d) {
  switch (set) {
    case KelvaneEquipSet::DualWalk:
    case KelvaneEquipSet::TwoHandWalk: return charsteps::TimedAnim(AnimIndex::Walk + d, 20, 17);
    case KelvaneEquipSet::DualIdle:
    case KelvaneEquipSet::TwoHandIdle: return charsteps::TimedAnim(AnimIndex::Idle + d, 20, 14);
    default: return charsteps::TimedAnim(AnimIndex::Attack + d, 30, 8);
  }
}

// A row's place becomes its attack method index, because Setup adds the rows in order to a cleared
// list. Put new rows at the end unless the code that uses those indices changes too. The number
// after a row is its power, 1.2 for the spread and 0.8 for the burst.
constexpr KelvaneSkillRow kKelvanePlayerRows[] = {
    {BasicRow<CGeneralAttack>()},
    {SkillRowOf<ThrowingDishBarrage>(eSkillId::ThrowingDish, eAttackType::Barrage, eDamageFormula::Skill,
                                     eReachShape::Line, 10, 10)},
    {SkillRowOf<ThrowingDishSpreadBarrage>(eSkillId::ThrowingDish, eAttackType::Barrage, eDamageFormula::Skill,
                                           eReachShape::Line, 5, 10),
     1.2f},
    {SkillRowOf<ThrowingDishBurstBarrage>(eSkillId::ThrowingDish, eAttackType::Barrage, eDamageFormula::Skill,
                                          eReachShape::Line, 10, 10),
     0.8f},
    {SkillRowOf<ThrowingDishHomingBarrage>(eSkillId::ThrowingDish, eAttackType::Barrage, eDamageFormula::Skill,
                                           eReachShape::SameRoom, 11, 10),
     0.25f},
};
// The value after the power is the sight range, so the dish has power 1 and sight 3.
constexpr KelvaneSkillRow kKelvanePartnerRows[] = {
    {BasicRow<CGeneralAttack>()},
    {SkillRowOf<ThrowingDish>(eSkillId::ThrowingDish, eAttackType::Barrage, eDamageFormula::Skill,
                              eReachShape::Diamond, 3, 15),
     1.0f, 3},
    // Its fixed value is set for each target when it is used.
    {SkillRowOf<TaiyiTrueFireMethod>(eSkillId::TaiyiTrueFire, eAttackType::Skill, eDamageFormula::Fixed,
                                     eReachShape::SameRoom, 1, 5)},
    {SkillRowOf<ThrowingGeomancy>(eSkillId::ThrowingGeomancy, eAttackType::Skill, eDamageFormula::Normal,
                                  eReachShape::Line, 3, 10)},
};
// Geomancy has to stay at the place kGeomancyIndex names, since Setup, DecideAttack and
// PerformAttack fetch it by that index.
constexpr KelvaneSkillRow kKelvaneEnemyRows[] = {
    {BasicRow<CStrikeAttack>()},
    {SkillRowOf<Geomancy>(eSkillId::Geomancy, eAttackType::Melee, eDamageFormula::Normal, eReachShape::Anywhere,
                          static_cast<int8_t>(-1), 10)},
};
// The true fire here is a different class from the one in the partner's row, and the homing dish
// shares its numbers with the player's row. Keep both in mind when tuning either role.
constexpr KelvaneSkillRow kKelvaneBossRows[] = {
    {BasicRow<CGeneralAttack>()},
    {SkillRowOf<ThrowingDish>(eSkillId::ThrowingDish, eAttackType::Barrage, eDamageFormula::Skill,
                              eReachShape::Diamond, 3, 15),
     1.0f, 3},
    {BasicRow<CTaiyiTrueFireMethod>()},
    {SkillRowOf<ThrowingGeomancy>(eSkillId::ThrowingGeomancy, eAttackType::Skill, eDamageFormula::Normal,
                                  eReachShape::Line, 3, 10)},
    {BasicRow<CInfernoReformationMethod>()},
    {SkillRowOf<ThrowingDishHomingBarrage>(eSkillId::ThrowingDish, eAttackType::Barrage, eDamageFormula::Skill,
                                           eReachShape::SameRoom, 11, 10),
     0.25f},
};

// The boss's blue tint.
constexpr uint8_t kKelvaneBossTint[] = {150, 150, 255};

// Prefers the floor the actor itself is on and uses the method's or role's map only when it has
// none. The result can still be null, so callers test it before looking up a cell.
CDungeonMap* KelvaneFloor(const CActor* actor, CDungeonMap* fallback) {
  return actor != nullptr && actor->floorMap_ != nullptr ? actor->floorMap_ : fallback;
}

}  // namespace

// The spans point at constants that live as long as the program, so they may be kept. A NonPlayer
// gets an empty span and therefore no attacks, and a category not listed is treated as an enemy.
std::span<const KelvaneSkillRow> KelvaneSkillRows(eActorCategory category) {
  switch (category) {
    case eActorCategory::Player: return kKelvanePlayerRows;
    case eActorCategory::Friend: return kKelvanePartnerRows;
    case eActorCategory::NonPlayer: return {};
    case eActorCategory::Boss: return kKelvaneBossRows;
    default: return kKelvaneEnemyRows;
  }
}

// The two sides are each other's foes. othersTakeAll settles only the case of a user on neither
// side; the dish passes false, so such a user finds no foes.
bool IsKelvaneFoe(const CActor& user, const CActor& other, bool othersTakeAll) {
  if (user.IsPlayerSide()) return other.IsHostileSide();
  if (user.IsHostileSide()) return other.IsPlayerSide();
  return othersTakeAll;
}

// --- Kelvane ---

void Kelvane::Setup() {
  // Emptying the list first makes the method indices start at 0 again and keeps a second Setup
  // from doubling the attacks.
  ClearAttackMethods();
  CActor* owner = GetActor();
  const eActorCategory category = owner->category_;
  switch (category) {
    case eActorCategory::Player:
      for (int i = 0; i < AnimIndex::Max; ++i) owner->SetAnimation(i, KelvanePlayerAnim(i));
      break;
    case eActorCategory::Friend:
      for (int d = 0; d < DirectionCount; ++d) {
        owner->SetAnimation(AnimIndex::Walk + d, KelvanePartnerAnim(AnimIndex::Walk + d));
        owner->SetAnimation(AnimIndex::Idle + d, KelvanePartnerAnim(AnimIndex::Idle + d));
      }
      // Covers the four skill motions from 25 and the fidget after them, the range
      // KelvanePartnerAnim maps to its motion table.
      for (int i = 25; i <= kPartnerFidget; ++i) owner->SetAnimation(i, KelvanePartnerAnim(i));
      break;
    case eActorCategory::NonPlayer:
      // Only the idle motions are set for this role, which has no attack rows either.
      for (int d = 0; d < DirectionCount; ++d) {
        owner->SetAnimation(AnimIndex::Idle + d, KelvanePartnerAnim(AnimIndex::Idle + d));
      }
      break;
    case eActorCategory::Boss:
      for (int i = 0; i <= AnimIndex::Sleep; ++i) owner->SetAnimation(i, KelvanePlayerAnim(i));
      for (int d = 0; d < DirectionCount; ++d) owner->SetAnimation(AnimIndex::Idle + d, KelvanePlayerAnim(AnimIndex::Idle + d));
      // The player's skill motions 51..56 at 25..30.
      for (int i = 0; i < 6; ++i) owner->SetAnimation(AnimIndex::SkillAttack + i, KelvanePlayerAnim(51 + i));
      break;
    default:
      owner->SetAnimation(AnimIndex::SkillAttack, charsteps::TimedAnim(AnimIndex::SkillAttack, 25, 6));
      owner->SetAnimation(AnimIndex::SkillAttack + 1, charsteps::TimedAnim(AnimIndex::SkillAttack + 1, 25, 2));
      break;
  }
  for (const KelvaneSkillRow& row : KelvaneSkillRows(category)) {
    // The count before adding is the index the new method will get, which is how the row's power
    // and sight find their method afterwards. That is also why the rows are added one at a time.
    const int before = GetAttackMethodCount();
    AddSkills(*this, std::span<const SkillRow>(&row.row, 1));
    CAttackMethod* method = GetAttackMethod(before);
    // A row that sets no parameters keeps whatever power and sight its method was built with.
    if (method == nullptr || !row.row.setsParameters) continue;
    method->power_ = row.power;
    method->sightRange_ = row.sight;
  }
  // Geomancy reaches the whole floor (range 255 as a byte).
  if (category == eActorCategory::Enemy || static_cast<int>(category) > static_cast<int>(eActorCategory::Boss)) {
    if (CAttackMethod* geomancy = GetAttackMethod(kGeomancyIndex)) geomancy->range_ = static_cast<int8_t>(-1);
  }
  if (category == eActorCategory::Player) {
    // The player loop above stops at AnimIndex::Max, so the eight extras from the fidget on are
    // set here.
    for (int i = 50; i <= 57; ++i) owner->SetAnimation(i, KelvanePlayerAnim(i));
    owner->KeepEffectPictures(kKeptPictures);
  }
  if (category == eActorCategory::Boss) owner->SetColor(kKelvaneBossTint[0], kKelvaneBossTint[1], kKelvaneBossTint[2]);
}

void Kelvane::OnUpdate(float dt) { UpdateIdleAnimTimer(idleTimer_, dt, kPlayerFidget, kPartnerFidget); }

// The fidget plays while she stands, but the base check doesn't cover it, so it is added for the
// two roles that have one. Player and partner keep it at different indices.
bool Kelvane::IsStandingAnim() const {
  const CActor* owner = GetActor();
  if (owner == nullptr) return false;
  if (IActorImpl::IsStandingAnim()) return true;
  if (owner->category_ == eActorCategory::Player) return owner->curAnim_ == kPlayerFidget;
  if (owner->category_ == eActorCategory::Friend) return owner->curAnim_ == kPartnerFidget;
  return false;
}

// Free means more than empty of actors: an item or landform also rules the cell out, as do doors
// and floor outside a room, which has room index -1. A null neighbour at the map's edge is simply
// not free.
bool Kelvane::IsFreeRoomCell(const CCell* cell) {
  return cell != nullptr && cell->IsFloor() && cell->GetRoomIndex() != -1 && cell->GetCellType() != eCellType::Door &&
         cell->GetObj(eGameObjType::Actor) == nullptr && cell->GetObj(eGameObjType::Item) == nullptr &&
         cell->GetObj(eGameObjType::Landform) == nullptr;
}

int Kelvane::DecideAttack() {
  CActor* owner = GetActor();
  if (owner->category_ != eActorCategory::Enemy) return IActorImpl::DecideAttack();
  const CDungeonMap* floor = KelvaneFloor(owner, GetMap());
  const CCell* cell = floor != nullptr ? floor->GetCellAt(owner->GetPoints()) : nullptr;
  // The first free neighbour settles the matter, since each path from there returns. The chance is
  // thus rolled once at most, however many cells are free. With no cell or no free neighbour the
  // usual decision is made.
  for (int d = 0; cell != nullptr && d < DirectionCount; ++d) {
    if (!IsFreeRoomCell(cell->GetNeighbour(d))) continue;
    // When unhinged she skips the roll and takes geomancy whenever there is room for it.
    if (!IsUnhinged()) {
      const CAttackMethod* geomancy = GetAttackMethod(kGeomancyIndex);
      const int weight = geomancy != nullptr ? geomancy->weight_ : 0;
      // The weight works as a percentage: with 30, rolls of 0 to 29 go on to geomancy and 30 to 99
      // fall back to the usual decision. A weight of 0 never passes.
      if (static_cast<int>(GameRandom::Instance().nextUInt32() % 100) >= weight) return IActorImpl::DecideAttack();
    }
    // Carries the decision over to PerformAttack, which otherwise performs the usual attack.
    geomancyArmed_ = true;
    return 1;
  }
  return IActorImpl::DecideAttack();
}

bool Kelvane::PerformAttack() {
  if (!geomancyArmed_) return IActorImpl::PerformAttack();
  // Cleared before the checks that may fail, so an attempt that comes to nothing doesn't force
  // geomancy on the next attack.
  geomancyArmed_ = false;
  CActor* owner = GetActor();
  const CDungeonMap* floor = KelvaneFloor(owner, GetMap());
  const CCell* cell = floor != nullptr ? floor->GetCellAt(owner->GetPoints()) : nullptr;
  if (cell == nullptr) return false;
  // Her facing is kept if the cell ahead is free. Otherwise she turns to a random free direction,
  // each equally likely.
  if (!IsFreeRoomCell(cell->GetNeighbour(owner->facing_))) {
    int free[DirectionCount];
    int count = 0;
    for (int d = 0; d < DirectionCount; ++d) {
      if (IsFreeRoomCell(cell->GetNeighbour(d))) free[count++] = d;
    }
    // The cells are looked at afresh here, so none may be left even though the decision found one.
    // Returning now also keeps the draw below from dividing by zero.
    if (count == 0) return false;
    owner->facing_ = static_cast<uint8_t>(free[GameRandom::Instance().nextUInt32() % static_cast<uint32_t>(count)]);
  }
  CAttackMethod* geomancy = GetAttackMethod(kGeomancyIndex);
  if (geomancy == nullptr) return false;
  // No target is handed over; the facing settled above is what gives the attack its direction.
  CActionManager::GetInstance()->Add(std::make_unique<CAttackAction>(owner, nullptr, geomancy));
  return true;
}

void Kelvane::OnDamaged(const DamageResult& result) {
  CActor* owner = GetActor();
  // A miss, or a blow that killed her, plays nothing.
  if (result.hit == 0 || !owner->IsAlive()) return;
  // Only the binding a bog lays on whoever stands in it.
  if (result.request.attackType != eAttackType::Landform || result.skillId != CBogImpl::kSkillId) return;
  if (!ShouldPlayCutIn(kKelvaneBogCutIn) || !IsSeenCell(owner)) return;
  CActionManager::GetInstance()->AddConcurrentAction(std::make_unique<CCutInAction>(kKelvaneBogCutIn));
}

// Works out the weapon style and sets motions and overlay groups to match. The boss follows the
// player's path, since only the enemy, the partner and the NonPlayer leave early.
void Kelvane::RefreshEquipAnimations() {
  CActor* owner = GetActor();
  if (owner == nullptr || owner->category_ == eActorCategory::Enemy) return;
  const IItemImpl* weapon = owner->GetEquipment(eEquipSlot::Weapon);
  const IItemImpl* second = owner->GetEquipment(eEquipSlot::Shield);
  const auto flag = [&](eWeaponFlags f) { return HasWeaponFlag(weapon, static_cast<uint8_t>(f)); };
  // Thrusting and blunt weapons are handled alike: one-handed, they use the plain attack motion
  // and overlay group 17 in place of 18.
  const bool swung = flag(eWeaponFlags::THRUST) || flag(eWeaponFlags::BLOW);
  const bool twoHanded = flag(eWeaponFlags::TWOHANDED);
  // The second slot may hold a shield or another weapon, and only a weapon there makes it dual
  // wielding.
  const bool dual = weapon != nullptr && second != nullptr && second->IsCategory(eItemCategory::Weapon);
  // Slot 0 dresses the weapon and slot 1 the second item, each with one overlay group for A, B and
  // C.
  const auto overlays = [&](int slot, int a, int b, int c) {
    owner->SetEquipOverlayA(slot, EquipOverlayGroup(a));
    owner->SetEquipOverlayB(slot, EquipOverlayGroup(b));
    owner->SetEquipOverlayC(slot, EquipOverlayGroup(c));
  };
  using enum KelvaneEquipSet;
  if (owner->category_ == eActorCategory::Friend || owner->category_ == eActorCategory::NonPlayer) {
    for (int d = 0; d < DirectionCount; ++d) {
      // The motion is set in every case, so taking the weapon off puts the default attack back in
      // place of the armed one.
      owner->SetAnimation(AnimIndex::Attack + d, weapon == nullptr || swung ? DefaultAnimDef(AnimIndex::Attack + d)
                                                                            : KelvaneEquipAnim(PartnerAttack, d));
    }
    if (weapon != nullptr) overlays(0, 7, 12, swung ? 17 : 18);
    if (second != nullptr) overlays(1, 25, 26, 27);
    return;
  }
  // Replaces walk, idle and attack together for all directions, so no motion of the previous style
  // is left among them.
  const auto wear = [&](KelvaneEquipSet walk, KelvaneEquipSet idle, KelvaneEquipSet attack) {
    for (int d = 0; d < DirectionCount; ++d) {
      owner->SetAnimation(AnimIndex::Walk + d, KelvaneEquipAnim(walk, d));
      owner->SetAnimation(AnimIndex::Idle + d, KelvaneEquipAnim(idle, d));
      owner->SetAnimation(AnimIndex::Attack + d, KelvaneEquipAnim(attack, d));
    }
  };
  // One-handed cutting weapon. Walk and idle are set back to the player's own, because a dual or
  // two-handed set may have been worn before.
  if (weapon != nullptr && !swung && !twoHanded && !dual) {
    for (int d = 0; d < DirectionCount; ++d) {
      owner->SetAnimation(AnimIndex::Walk + d, KelvanePlayerAnim(AnimIndex::Walk + d));
      owner->SetAnimation(AnimIndex::Idle + d, KelvanePlayerAnim(AnimIndex::Idle + d));
      owner->SetAnimation(AnimIndex::Attack + d, KelvaneEquipAnim(OneHandAttack, d));
    }
    overlays(0, 7, 12, 18);
    // The shield's C group goes with the attack style: 28 beside the weapon's 18 here, 27 beside
    // 17 at the end.
    if (second != nullptr) overlays(1, 25, 26, 28);
    return;
  }
  // Tested before the two-handed case, so two weapons always use the dual set, even if the first
  // is flagged two-handed.
  if (dual) {
    wear(DualWalk, DualIdle, DualAttack);
    overlays(0, 8, 13, 19);
    overlays(1, 9, 14, 20);
    return;
  }
  // A two-handed weapon fills both overlay slots by itself. Its C groups are 21 and 22 for thrusts
  // and blows, 23 and 24 for cuts.
  if (weapon != nullptr && twoHanded) {
    wear(TwoHandWalk, TwoHandIdle, swung ? TwoHandThrustAttack : TwoHandCutAttack);
    overlays(0, 10, 15, swung ? 21 : 23);
    overlays(1, 11, 16, swung ? 22 : 24);
    return;
  }
  // What is left is bare hands, a shield alone, or a one-handed thrusting or blunt weapon. These
  // use the player's own motions, restored here in case another style was worn.
  for (int d = 0; d < DirectionCount; ++d) {
    for (int base : {AnimIndex::Walk, AnimIndex::Attack, AnimIndex::Idle}) {
      owner->SetAnimation(base + d, KelvanePlayerAnim(base + d));
    }
  }
  if (weapon != nullptr) overlays(0, 7, 12, 17);
  if (second != nullptr) overlays(1, 25, 26, 27);
}

// --- ThrowingDish ---

bool ThrowingDish::CanUse(IGameObj* obj) const {
  const CActor* user = AsActor(obj);
  if (user == nullptr) return false;
  const CDungeonMap* floor = KelvaneFloor(user, map_);
  const CCell* cell = floor != nullptr ? floor->GetCellAt(user->GetPoints()) : nullptr;
  // Refuses the dish while a living foe stands on any neighbouring cell. If her own cell can't be
  // found there is nothing to check and the dish is allowed.
  for (int d = 0; cell != nullptr && d < DirectionCount; ++d) {
    const CCell* next = cell->GetNeighbour(d);
    const CActor* other = next != nullptr ? AsActor(next->GetObj(eGameObjType::Actor)) : nullptr;
    if (other != nullptr && other->IsAlive() && IsKelvaneFoe(*user, *other, false)) return false;
  }
  return true;
}

// Only a partner is limited: she throws just at targets next to the floor's viewer. Without a
// viewer or target she refuses, while other roles accept whatever they are given.
bool ThrowingDish::CanTarget(IGameObj* obj, IGameObj* target) const {
  const CActor* user = AsActor(obj);
  if (user == nullptr) return false;
  if (user->category_ != eActorCategory::Friend) return true;
  const CDungeonMap* floor = KelvaneFloor(user, map_);
  const CActor* viewer = floor != nullptr ? floor->GetViewer() : nullptr;
  return viewer != nullptr && target != nullptr && CDungeonMap::IsAdjacent(viewer->GetPoints(), target->GetPoints());
}

// The target itself comes first in the list, then the living foes on the cells around it. The
// answer is true even with no target, in which case the list stays empty and Execute returns at
// once.
bool ThrowingDish::CanExecute() {
  targets_.clear();
  const CActor* user = AsActor(user_);
  if (target_ == nullptr || user == nullptr) return true;
  targets_.push_back(target_);
  const CCell* cell = map_ != nullptr ? map_->GetCellAt(target_->GetPoints()) : nullptr;
  for (int d = 0; cell != nullptr && d < DirectionCount; ++d) {
    const CCell* next = cell->GetNeighbour(d);
    CActor* other = next != nullptr ? AsActor(next->GetObj(eGameObjType::Actor)) : nullptr;
    // Leaving out target_ keeps it from being listed, and so struck, twice. The foe test applies
    // to these neighbours only, not to the chosen target.
    if (other != nullptr && other != user && other != target_ && other->IsAlive() && IsKelvaneFoe(*user, *other, false)) {
      targets_.push_back(other);
    }
  }
  return true;
}

void ThrowingDish::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr || target_ == nullptr) return;
  TurnToward(user, target_);
  user->PlayStandAnim(user->facing_);
  const std::string line = FormatConstText(kKelvaneDishLine, {LogNameOf(user), LogNameOf(target_)});
  const bool several = targets_.size() >= 2;
  int64_t total = 0;
  int hits = 0;
  // The unseen form has no timeline: the line is logged, damage lands at once and the average
  // follows.
  if (!shown_ || sequence_ == nullptr) {
    MessageLog::getInstance().AddMessage(line);
    for (IGameObj* target : targets_) {
      const int damage = ApplyMethodDamageNow(user, target, this, several, true);
      if (damage > 0) {
        total += damage;
        ++hits;
      }
    }
    // Testing hits avoids a division by zero when everyone was missed. The average is over those
    // hit and is cut to a whole number: 25 damage on 2 of 3 targets shows 12.
    if (several && hits > 0) {
      MessageLog::getInstance().AddMessage(FormatConstText(kKelvaneAverageLine, {static_cast<int>(total / hits)}));
    }
    return;
  }
  float t0 = 0.0f;
  if (IsSeenCell(user)) {
    // Her equipment is hidden for the throw and must be shown again when the motion ends, which is
    // why the second call is queued at the motion's duration.
    PushCall(MakeDelegator(user, &CActor::SetEquipmentShown, false), 0.0f);
    sequence_->Emplace<CCmdAttackAnim>(user, AnimIndex::Attack, false, 0.0f);
    const float d8 = user->GetAnimDuration(AnimIndex::Attack);
    sequence_->Emplace<CCmdIdleAnim>(user, d8, true);
    PushCall(MakeDelegator(user, &CActor::SetEquipmentShown, true), d8);
    sequence_->Emplace<CCmdSystemVoice>(user, static_cast<int>(eVoiceGroup::Attack), 0.0f, false, false);
    // When she is in view the dish leaves slightly into the throwing motion; out of view there is
    // no motion to wait for and it leaves at 0.
    t0 = 0.15f;
  }
  sequence_->Emplace<CCmdLogMessage>(line, t0);
  sequence_->Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0143), t0);
  // If the flight can't be laid out, for want of a cell or the object manager, the hit falls at
  // the moment of release.
  float t1 = t0;
  const CCell* from = map_ != nullptr ? map_->GetCellAt(user->GetPoints()) : nullptr;
  const CCell* to = map_ != nullptr ? map_->GetCellAt(target_->GetPoints()) : nullptr;
  CGameObjManager* objects = CGameObjManager::FindInstance();
  if (from != nullptr && to != nullptr && objects != nullptr) {
    const int d = user->facing_;
    FloatPoint start;
    user->CellToPixel(start, from->GetPoint());
    // The dish starts half-raised from her hand's side of the cell: 50 pixels ahead in her facing
    // and 15 added to y. Facing step (1, 0) with the cell at (400, 300) and no pixel offset gives
    // (450, 315).
    start = {start.x + 50.0f * static_cast<float>(DirectionStepX[d]),
             start.y + 50.0f * static_cast<float>(DirectionStepY[d]) + 15.0f - user->pixelOffset_.y};
    FloatPoint end;
    user->CellToPixel(end, to->GetPoint());
    // The same vertical shift as at the start, so that the flight isn't tilted by it.
    end.y += 15.0f - user->pixelOffset_.y;
    t1 = FlightArrival(start, end, t0, kKelvaneSecondsPerPixel);
    ProjectileLook look;
    look.effect = EffectTypeOf(eEffectType::KelvanePlateBullet);
    PushFlyingProjectile(*sequence_, look, start, end, t0, t1);
  }
  for (IGameObj* obj : targets_) {
    // Damage is queued for every target, seen or not. Only the motions, flash and sound below are
    // skipped when the target's cell is out of view.
    const int damage = sequence_->PushMethodDamage(user, obj, this, t1, several, true);
    if (damage > 0) {
      total += damage;
      ++hits;
    }
    PushNotifyPlayerStruck(obj, 0.0f);
    CActor* target = AsActor(obj);
    if (target == nullptr || !IsSeenCell(target)) continue;
    if (damage > 0) {
      PushHurtReaction(target, t1);
      sequence_->Emplace<CCmdIdleAnim>(target, t1 + 0.3f, true);
    }
    // Shown even when no damage was done: the dish still breaks on a target it didn't hurt, which
    // then gets no hurt motion.
    HitFlashLook look{.effectId = EffectTypeOf(eEffectType::KelvanePlateBullet_Hit), .offset = {50.0f, 30.0f}, .scale = 1.0f,
                      .speed = 1.0f};
    PushHitFlash(target, look, t1);
    sequence_->Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0326), t1);
  }
  if (several && hits > 0) {
    sequence_->Emplace<CCmdLogMessage>(FormatConstText(kKelvaneAverageLine, {static_cast<int>(total / hits)}), t1);
  }
}

// --- TaiyiTrueFireMethod ---

bool TaiyiTrueFireMethod::CanUse(IGameObj* obj) const {
  const CActor* user = AsActor(obj);
  return user != nullptr && !user->HasCondition(eConditionType::Mute);
}

bool TaiyiTrueFireMethod::CanExecute() {
  targets_.clear();
  const CActor* user = AsActor(user_);
  if (user == nullptr) return true;
  for (CActor* other : CollectLiveActors(user, false)) {
    if (!IsInReach(user, other)) continue;
    // The side test applies only to a user on the player's side. For other users the list is
    // whatever CollectLiveActors returned that is in reach.
    if (user->IsPlayerSide() && !other->IsHostileSide()) continue;
    targets_.push_back(other);
  }
  return true;
}

// Works out the damage for one target and leaves it in fixedDamage_, which the Fixed formula of
// the partner's row uses. There is one such field for the whole method, so this must be called
// again right before each target's damage.
void TaiyiTrueFireMethod::SetTargetValue(CActor& user, IGameObj& target) {
  BattleContext context;
  const BattleAttack attack = GetBattleAttack();
  context.Init(&user, &target, &attack);
  int64_t value = RandomFacade::Instance().Range(10, 20) + context.CalcDamage(eDamageFormula::Skill);
  const uint32_t bagua = GetEquippedOrbRate(OrbType(eOrbType::Bagua), &user);
  // The orb's rate is a percentage on top: a value of 40 with a rate of 25 becomes 40 * 125 / 100
  // = 50. The 64-bit type leaves room for the multiplication before the division.
  if (bagua != 0) value = value * (static_cast<int64_t>(bagua) + 100) / 100;
  // Held between 0 and INT32_MAX so that narrowing can't wrap round and a negative result can't be
  // stored.
  fixedDamage_ = static_cast<int32_t>(std::clamp<int64_t>(value, 0, INT32_MAX));
}

void TaiyiTrueFireMethod::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  const std::string line = FormatConstText(kKelvaneFireLine, {LogNameOf(user)});
  const bool several = targets_.size() >= 2;
  int64_t total = 0;
  int hits = 0;
  // The cut-in's and her line's draws are made unseen too, so that both forms draw alike.
  const bool cutIn = ShouldPlayCutInOnce(kKelvaneFireCutIn);
  // Motions 27 and 28 are given their skill timings by Kelvane's own Setup, so another actor using
  // this method must not take that branch.
  const bool own = user->actorType_ == Kelvane::kActorType &&
                   (user->category_ == eActorCategory::Friend || user->category_ == eActorCategory::Boss);
  // The draw is made only when she is the user, because && stops at a false own; other users take
  // no random number here.
  const bool ownLine = own && GameRandom::Instance().chance(0.5f);
  if (!shown_ || sequence_ == nullptr) {
    MessageLog::getInstance().AddMessage(line);
    for (IGameObj* target : targets_) {
      // Must stay directly before the damage call, or this target would be dealt the previous
      // one's value.
      SetTargetValue(*user, *target);
      const int damage = ApplyMethodDamageNow(user, target, this, several, true);
      if (damage > 0) {
        total += damage;
        ++hits;
      }
    }
    // Needs two hits, unlike the dish, so a single hit among several targets logs no average.
    if (several && hits >= 2) {
      MessageLog::getInstance().AddMessage(FormatConstText(kKelvaneAverageLine, {static_cast<int>(total / hits)}));
    }
    return;
  }
  if (cutIn) sequence_->Emplace<CCmdPlayCutIn>(kKelvaneFireCutIn, 0.0f, true);
  sequence_->Emplace<CCmdLogMessage>(line, 0.0f);
  PushCall(MakeDelegator(&spellcard::CameraFollow, static_cast<const IGameObj*>(user), true), 0.0f);
  if (own) {
    // The second motion is timed to begin exactly when the first has run out, and she holds it
    // until the return to idle at t.
    sequence_->Emplace<CCmdPlayAnim>(user, 27, false, 0.0f);
    sequence_->Emplace<CCmdPlayAnim>(user, 28, false, user->GetAnimDuration(27));
    // She rises on her fire: the pivot lifts while it burns, and comes down with it.
    PushCall(MakeDelegator(&SetKelvaneCentre, static_cast<IGameObj*>(user), kKelvaneRisenCentre), kKelvaneRiseAt);
    if (ownLine) {
      PushCall(MakeDelegator(user, &CActor::PlayVoice, voiceid::Talvo_Chapter_01_073), 0.0f);
    } else {
      sequence_->Emplace<CCmdSystemVoice>(user, static_cast<int>(eVoiceGroup::Spell), 0.0f, false, false);
    }
  } else if (user->category_ == eActorCategory::Friend || user->category_ == eActorCategory::Boss) {
    sequence_->Emplace<CCmdPlayAnim>(user, AnimIndex::SpellCardBrandish, false, 0.0f);
    sequence_->Emplace<CCmdPlayAnim>(user, AnimIndex::SpellCardChant, false,
                                     user->GetAnimDuration(AnimIndex::SpellCardBrandish));
    sequence_->Emplace<CCmdSystemVoice>(user, static_cast<int>(eVoiceGroup::Spell), 0.0f, false, false);
  } else {
    // Users of other roles get the activation effect first. Their motions and voice wait for its
    // duration e instead of starting at 0.
    PlaySkillSeAndEffect(user, *sequence_, EffectTypeOf(eEffectType::hatsudoR), 0.0f);
    const float e = CEffect::GetDuration(EffectTypeOf(eEffectType::hatsudoR));
    sequence_->Emplace<CCmdPlayAnim>(user, AnimIndex::SkillAttack, false, e);
    sequence_->Emplace<CCmdPlayAnim>(user, AnimIndex::SkillAttack + 1, false,
                                     e + user->GetAnimDuration(AnimIndex::SkillAttack));
    sequence_->Emplace<CCmdSystemVoice>(user, static_cast<int>(eVoiceGroup::Spell), e, false, false);
  }
  PushPlayAnimation(*sequence_, kKelvaneFireScreen, 0.26f, nullptr);
  // The end of the fire's screen animation, which itself starts at 0.26. Damage, idle, camera and
  // pivot all hang on this one time.
  const float t = spellcard::SetPlayTime(kKelvaneFireScreen) + 0.26f;
  sequence_->Emplace<CCmdIdleAnim>(user, t, true);
  const CDungeonMap* floor = KelvaneFloor(user, map_);
  const IGameObj* viewer = floor != nullptr ? floor->GetViewer() : nullptr;
  // Undoes the camera's hold on the user queued at 0 and gives it back to the floor's viewer.
  PushCall(MakeDelegator(&spellcard::CameraFollow, viewer, false), t);
  // Puts back the pivot raised earlier, under the same condition, so no other user's centre is
  // touched.
  if (own) PushCall(MakeDelegator(&SetKelvaneCentre, static_cast<IGameObj*>(user), kKelvaneStandingCentre), t);
  for (IGameObj* obj : targets_) {
    PushNotifyPlayerStruck(obj, 0.0f);
    // Paired with the damage call below: the next pass overwrites the value, so the two must not
    // be split into separate loops.
    SetTargetValue(*user, *obj);
    const int damage = sequence_->PushMethodDamage(user, obj, this, t, several, true);
    CActor* target = AsActor(obj);
    // A target that took no damage shows nothing at all here, neither motion, flash nor sound,
    // though its damage was still queued.
    if (damage <= 0 || target == nullptr) continue;
    total += damage;
    ++hits;
    PushHurtReaction(target, t);
    sequence_->Emplace<CCmdIdleAnim>(target, t + 0.4f, true);
    HitFlashLook look{.effectId = EffectTypeOf(eEffectType::speca_Hit), .offset = {50.0f, 15.0f}, .scale = 1.8f,
                      .speed = 1.0f};
    PushHitFlash(target, look, t);
    sequence_->Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0610), t);
  }
  // Comes at the same time as the struck return to idle, 0.4 after the blow, and not together with
  // it.
  if (several && hits >= 2) {
    sequence_->Emplace<CCmdLogMessage>(FormatConstText(kKelvaneAverageLine, {static_cast<int>(total / hits)}),
                                       t + 0.4f);
  }
}
