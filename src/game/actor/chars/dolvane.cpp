/*
 * Builds Dolvane's attack lists, animations and equipment overlays by category, and runs the pet
 * that accompanies her as partner or boss. Setup and OnDetach place the pet. From then on OnUpdate
 * moves it through its lunge, its return and its rest, and the two draw hooks paint it while it
 * rests. The floor's object manager owns the pet effect and may drop it first, so the kept pointer
 * is checked against the floor's list before placing or releasing. The combat hooks run the base
 * class's step first, then add the pet's follow-up strike, the drink condition, the experience
 * raise and the beast protection.
 */
#include "game/actor/chars/dolvane.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/action/attackaction.h"
#include "game/actor/actoranim.h"
#include "game/actor/actorenums.h"
#include "game/actor/actorflags.h"
#include "game/actor/actoroverlays.h"
#include "game/actor/actorservices.h"
#include "game/actor/chars/charsteps.h"
#include "game/actor/chars/dolvaneanimals.h"
#include "game/actor/chars/talvo.h"
#include "game/actor/damagerecords.h"
#include "game/attack/generalattack.h"
#include "game/attack/strikeattack.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttypes.h"
#include "game/dungeon/floatvec.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/turnrules.h"
#include "game/item/item.h"
#include "game/resource/effecttextures.h"
#include "game/state/gamerandom.h"
#include "vx/system/logging.h"

namespace {

constexpr SkillRow kDolvanePlayerMethods[] = {
    BasicRow<CGeneralAttack>(),
    SkillRowOf<GriffoldBarragePlayer>(eSkillId::GriffoldStrike, eAttackType::Barrage, eDamageFormula::Skill,
                                      eReachShape::Line, 10, 10),
    SkillRowOf<InescapableMonkeysPaw>(eSkillId::InescapableMonkeysPaw, eAttackType::Barrage, eDamageFormula::Skill,
                                      eReachShape::Line, 5, 10),
    SkillRowOf<ProstheticArmProteus>(eSkillId::ProstheticArmProteus, eAttackType::Skill, eDamageFormula::Normal,
                                     eReachShape::Line, 5, 10),
    SkillRowOf<WyrmelsBubble>(eSkillId::WyrmelsBubble, eAttackType::Barrage, eDamageFormula::Skill, eReachShape::Line,
                              10, 10),
};

// The partner's list; the boss's begins with the same five.
constexpr SkillRow kDolvaneBossMethods[] = {
    BasicRow<CGeneralAttack>(),
    SkillRowOf<GriffoldStrike>(eSkillId::GriffoldStrike, eAttackType::RangedSkill, eDamageFormula::Normal,
                               eReachShape::SameRoom, 1, 0),
    SkillRowOf<GriffoldBarrage>(eSkillId::GriffoldStrike, eAttackType::Barrage, eDamageFormula::Skill,
                                eReachShape::Diamond, 3, 20),
    SkillRowOf<GuidingAnimals>(eSkillId::GuidingAnimals, eAttackType::Skill, eDamageFormula::ConditionOnly,
                               eReachShape::Diamond, 3, 10),
    SkillRowOf<DragonsGrowl>(eSkillId::DragonsGrowl, eAttackType::RangedSkill, eDamageFormula::Fixed, eReachShape::Line,
                             5, 5),
    SkillRowOf<HandRelease>(eSkillId::HandRelease, eAttackType::Melee, eDamageFormula::Normal, eReachShape::Diamond, 3,
                            15),
    SkillRowOf<Teleport>(eSkillId::Teleport, eAttackType::Skill, eDamageFormula::Normal, eReachShape::Square, 2, 5),
    SkillRowOf<AnimalAttack>(eSkillId::AnimalAttack, eAttackType::Skill, eDamageFormula::Normal, eReachShape::Adjacent,
                             1, 5),
};
// These numbers are positions in the boss table and must move with its rows: the partner takes
// rows 0 to 4, so row 5 (the hand) and everything after it belong to the boss alone.
constexpr size_t kDolvanePartnerMethodCount = 5;
constexpr int kDolvaneBossHandIndex = 5;
constexpr int kDolvaneBossTeleportIndex = 6;

// The arm's reach grows with the rank (set in Setup); the animals come at rank 4.
constexpr SkillRow kDolvaneHostileMethods[] = {
    BasicRow<CStrikeAttack>(),
    SkillRowOf<HandRelease>(eSkillId::HandRelease, eAttackType::Melee, eDamageFormula::Normal, eReachShape::Square, 1,
                            15),
    SkillRowOf<HandGravitate>(eSkillId::HandGravitate, eAttackType::Skill, eDamageFormula::Normal,
                              eReachShape::Square, 2, 15),
    SkillRowOf<AnimalAttack>(eSkillId::AnimalAttack, eAttackType::Skill, eDamageFormula::Normal, eReachShape::SameRoom,
                             1, 1, 4),
};
// Positions in the hostile table, used by Setup to overwrite the reach written in those rows.
// Inserting a row above them means changing both.
constexpr int kDolvaneHostileHandIndex = 1;
constexpr int kDolvaneHostileGrabIndex = 2;

// The pet's slot by her facing (north .. north-west) and its lunge aim, from her pixel position.
constexpr std::array<FloatPoint, DirectionCount> kDolvanePetOffsets = {{
    {51.0f, -119.0f},
    {23.0f, -108.0f},
    {-53.0f, -131.0f},
    {-67.0f, -148.0f},
    {-54.0f, -164.0f},
    {-16.0f, -169.0f},
    {42.0f, -169.0f},
    {57.0f, -151.0f},
}};
// Added to the target cell's pixel position. Negative y is up, so the pet aims 164 pixels above
// that point, much as it hovers above her own position.
constexpr FloatPoint kDolvaneLungeAim{-10.0f, -164.0f};
constexpr float kDolvanePetFollowRate = 10.0f;  // of the gap per second

// Relies on the eight pose types being consecutive and in facing order from north. The mask keeps
// any facing in range: 9 becomes 1 and -1 becomes 7.
int DolvanePetPose(int facing) { return EffectTypeOf(eEffectType::Griffold_N) + (facing & 7); }
int DolvaneLungePose(int facing) { return EffectTypeOf(eEffectType::Griffold_Attack_N) + (facing & 7); }

// The shared timing helper under a local name; it takes a row index, frames per second and a frame
// count, in that order.
AnimDef DolvaneTimed(int index, int fps, int count) { return charsteps::TimedAnim(index, fps, count); }

// Griffold's pictures, asked for when he is placed.
constexpr std::array<int, 2> kGriffoldPictures = {static_cast<int>(eEffectTex::Griffold_001),
                                                  static_cast<int>(eEffectTex::Griffold_002)};

// Her sheet's own motions (sheet 72's second page, page 6 of its frame
// table, after the shared layout's pages): the call to her pet with the
// gauntlet raised, the arm's reach, its hold, the blow.
constexpr uint16_t kDolvaneMotionPage = 6;
// The values are the cell numbers written into an animation's frame list, so they must match the
// order of the pictures on that page.
enum DolvaneMotion : uint16_t { DolvaneCall = 0, DolvaneReach = 1, DolvaneHold = 2, DolvaneBlow = 3 };

// `count` frames at `fps`, each showing the motion given for it; the list
// repeats when shorter.
AnimDef DolvaneOwnMotion(int fps, int count, std::initializer_list<uint16_t> motions) {
  // The rate and count are narrowed to signed bytes, so both must stay at 127 or below. The motion
  // list must hold at least one entry, because its size is the divisor that makes it repeat.
  AnimDef def;
  def.fps = static_cast<int8_t>(fps);
  def.frameCount = static_cast<int8_t>(count);
  // Copied to a vector because an initializer list cannot be indexed.
  const std::vector<uint16_t> cells(motions);
  for (int i = 0; i < count; ++i) {
    def.frames.push_back(cells[static_cast<size_t>(i) % cells.size()]);
    // One page entry goes in with every frame entry, which keeps the two lists the same length.
    def.pages.push_back(kDolvaneMotionPage);
  }
  return def;
}

using DolvaneDirSet = charsteps::DirAnims;

// Every animation she can be given, built once and then only read. The stances have separate sets
// even where the timings agree, so one stance can be retimed without touching the others.
struct DolvaneTables {
  std::array<AnimDef, AnimIndex::Max> base;
  AnimDef playerIdle, playerSkill, partnerIdle, companionSkill, companionHold;
  AnimDef hostileSkill, hostileArm, hostileArmHold;
  DolvaneDirSet companionWalk, companionIdle, partnerAttack, bareAttack, dualWalk, dualIdle, dualAttack,
      twoHandWalk, twoHandIdle, twoHandAttack, twoHandSwungAttack;

  DolvaneTables() {
    // The defaults fill the whole table first; the loop below then replaces the walk, attack and
    // idle rows. In the other order the defaults would wipe out her timings.
    for (int i = 0; i < AnimIndex::Max; ++i) base[static_cast<size_t>(i)] = DefaultAnimDef(i);
    for (int d = 0; d < DirectionCount; ++d) {
      const size_t i = static_cast<size_t>(d);
      // Fourteen frames at 20 per second make a 0.7 second walk or idle cycle; eight frames at 30
      // make an attack of about 0.27 seconds.
      base[static_cast<size_t>(AnimIndex::Walk + d)] = DolvaneTimed(AnimIndex::Walk + d, 20, 14);
      base[static_cast<size_t>(AnimIndex::Attack + d)] = DolvaneTimed(AnimIndex::Attack + d, 30, 8);
      base[static_cast<size_t>(AnimIndex::Idle + d)] = DolvaneTimed(AnimIndex::Idle + d, 20, 14);
      companionWalk[i] = DolvaneTimed(AnimIndex::Walk + d, 20, 14);
      companionIdle[i] = DolvaneTimed(AnimIndex::Idle + d, 20, 14);
      partnerAttack[i] = DolvaneTimed(AnimIndex::Attack + d, 30, 8);
      bareAttack[i] = DolvaneTimed(AnimIndex::Attack + d, 30, 8);
      dualWalk[i] = DolvaneTimed(AnimIndex::Walk + d, 20, 14);
      dualIdle[i] = DolvaneTimed(AnimIndex::Idle + d, 20, 14);
      dualAttack[i] = DolvaneTimed(AnimIndex::Attack + d, 30, 8);
      twoHandWalk[i] = DolvaneTimed(AnimIndex::Walk + d, 20, 14);
      twoHandIdle[i] = DolvaneTimed(AnimIndex::Idle + d, 20, 14);
      twoHandAttack[i] = DolvaneTimed(AnimIndex::Attack + d, 30, 8);
      twoHandSwungAttack[i] = DolvaneTimed(AnimIndex::Attack + d, 30, 8);
    }
    // Row 4 counted from north is the south-facing idle. At 10 frames per second the player's
    // version lasts 1.5 seconds and the partner's 1.4.
    playerIdle = DolvaneTimed(AnimIndex::Idle + 4, 10, 15);
    // The skill motions keep the shared rows' timings on her own cells.
    playerSkill = DolvaneOwnMotion(12, 12, {DolvaneReach, DolvaneReach, DolvaneReach, DolvaneReach, DolvaneReach,
                                            DolvaneReach, DolvaneBlow});
    partnerIdle = DolvaneTimed(AnimIndex::Idle + 4, 10, 14);
    // With a single motion in the list, all eight frames show the same cell, so the count only
    // sets how long the pose is held: 8 frames at 20 per second is 0.4 seconds.
    companionSkill = DolvaneOwnMotion(20, 8, {DolvaneCall});
    companionHold = DolvaneOwnMotion(20, 2, {DolvaneHold});
    hostileSkill = DolvaneOwnMotion(20, 8, {DolvaneCall});
    hostileArm = DolvaneOwnMotion(20, 10, {DolvaneReach});
    hostileArmHold = DolvaneOwnMotion(20, 2, {DolvaneHold});
  }
};

// Built on first use and kept until the program ends, so references into it stay valid for as long
// as actors exist.
const DolvaneTables& DolvaneAnims() {
  static const DolvaneTables tables;
  return tables;
}

// Both ends are included, which is why callers pass the first index plus DirectionCount - 1 for a
// set of eight.
void SetDolvaneBase(CActor& owner, int first, int last) {
  const DolvaneTables& t = DolvaneAnims();
  for (int i = first; i <= last; ++i) owner.SetAnimation(i, t.base[static_cast<size_t>(i)]);
}

// Her own overlay sets: the shared shapes held a little higher and closer,
// her arm being the larger.
EquipOverlaySet DolvaneOverlayFrom(const EquipOverlaySet& shared) {
  constexpr float kDolvaneOverlayLift = -4.0f;
  constexpr float kDolvaneOverlayInset = 0.85f;
  // Works on a copy, so the shared overlay set stays as it is for other characters that use it. A
  // record at x 20, y -30 becomes x 17, y -34.
  EquipOverlaySet own = shared;
  for (auto& records : own.directions) {
    for (EquipFrameRecord& r : records) {
      r.x *= kDolvaneOverlayInset;
      r.y += kDolvaneOverlayLift;
    }
  }
  return own;
}

struct DolvaneOverlays {
  EquipOverlaySet weaponIdle, weaponWalk, weaponAttack, weaponSwungAttack, shieldIdle, shieldWalk, shieldAttack;
  explicit DolvaneOverlays(eOverlaySide side) {
    using enum eOverlayKind;
    weaponIdle = DolvaneOverlayFrom(WeaponOverlay(Idle, side));
    weaponWalk = DolvaneOverlayFrom(WeaponOverlay(Walk, side));
    weaponAttack = DolvaneOverlayFrom(WeaponOverlay(Attack, side));
    weaponSwungAttack = DolvaneOverlayFrom(WeaponOverlay(Attack, side, true));
    shieldIdle = DolvaneOverlayFrom(ShieldOverlay(Idle, side));
    shieldWalk = DolvaneOverlayFrom(ShieldOverlay(Walk, side));
    shieldAttack = DolvaneOverlayFrom(ShieldOverlay(Attack, side));
  }
};

// RefreshEquipAnimations hands out the addresses of these sets, so they must outlive the actor; as
// function statics, one for each side, they do.
const DolvaneOverlays& DolvaneOverlaysOf(eOverlaySide side) {
  static const DolvaneOverlays player(eOverlaySide::PlayerSide);
  static const DolvaneOverlays monster(eOverlaySide::Monster);
  return side == eOverlaySide::PlayerSide ? player : monster;
}

// Looks for the pointer in the floor's effect list by address alone and reads nothing through it,
// so it can be asked about an effect that may already have been destroyed.
bool DolvaneHoldsEffect(const CGameObjManager& objects, const CEffect* effect) {
  for (const IGameObj* obj : objects.GetList(eGameObjType::Effector)) {
    if (obj == effect) return true;
  }
  return false;
}

}  // namespace

// The floor owns the effect, so without this release the pet would stay on the floor after its
// keeper is gone.
Dolvane::~Dolvane() { ReleasePet(); }

FloatPoint Dolvane::PetOffset(int facing) { return kDolvanePetOffsets[static_cast<size_t>(facing & 7)]; }

// True for north, north-east, east and north-west. It must be a plain yes or no for every facing,
// because the two draw hooks split the work by it.
bool Dolvane::PetInFront(int facing) {
  const int d = facing & 7;
  return d <= 2 || d == 7;
}

// Maps a random draw onto the range from 1.2 times to just under twice the value. For exp 100 the
// base is 120 and the span 80, so a draw of 250 leaves remainder 10 and gives 130; the highest
// result is 199.
uint64_t Dolvane::RaisedExp(uint64_t exp, uint32_t draw) {
  // exp × 6 / 5 and 2 exp − that, without the products that overflow.
  const uint64_t lo = exp + exp / 5;
  const uint64_t span = exp - exp / 5;
  // The span is zero only when exp is zero; returning early avoids a division by zero.
  return span == 0 ? exp : lo + draw % span;
}

// The one test for whether she has a pet. Placing it, the follow-up strike and the drink condition
// all depend on it, so a new category with a pet is added here.
bool Dolvane::HasPetSide() const {
  const eActorCategory c = GetActor()->category_;
  return c == eActorCategory::Friend || c == eActorCategory::Boss;
}

void Dolvane::Setup() {
  // Emptied first because Setup can run again on the same actor. Old rows left in front would
  // shift the fixed indices used below and in PerformAttack.
  ClearAttackMethods();
  CActor* owner = GetActor();
  const DolvaneTables& t = DolvaneAnims();
  charsteps::ReportMissingLooks(*owner, "Dolvane", Dolvane::kActorType);
  switch (owner->category_) {
    case eActorCategory::Player:
      // The full range goes in before her own idle and skill, since a fill afterwards would
      // overwrite any of their slots that lie within it.
      SetDolvaneBase(*owner, 0, AnimIndex::Max - 1);
      owner->SetAnimation(kPlayerIdleAnim, t.playerIdle);
      owner->SetAnimation(kPlayerSkillAnim, t.playerSkill);
      AddSkills(*this, kDolvanePlayerMethods);
      break;
    case eActorCategory::Friend:
    case eActorCategory::Boss: {
      const bool partner = owner->category_ == eActorCategory::Friend;
      charsteps::SetDirAnims(*owner, AnimIndex::Walk, t.companionWalk);
      charsteps::SetDirAnims(*owner, AnimIndex::Idle, t.companionIdle);
      owner->SetAnimation(AnimIndex::SkillAttack, t.companionSkill);
      owner->SetAnimation(AnimIndex::SkillAttack + 1, t.companionHold);
      if (partner) {
        owner->SetAnimation(kPartnerIdleAnim, t.partnerIdle);
        // The partner gets the first five rows of the boss table, so the pet strike sits at the
        // same index for both.
        AddSkills(*this, std::span(kDolvaneBossMethods).first(kDolvanePartnerMethodCount));
        break;
      }
      AddSkills(*this, kDolvaneBossMethods);
      GetAttackMethod(kDolvaneBossHandIndex)->sightRange_ = 3;
      CAttackMethod* blink = GetAttackMethod(kDolvaneBossTeleportIndex);
      // The table's range of 2 is only a placeholder for this row; the real one depends on the
      // boss's rank and is set after the row has been added.
      blink->range_ = static_cast<int8_t>(Teleport::RangeOfRank(owner->rank_));
      break;
    }
    default: {
      owner->SetAnimation(AnimIndex::SkillAttack, t.hostileSkill);
      owner->SetAnimation(AnimIndex::SkillAttack + 1, t.hostileArm);
      owner->SetAnimation(AnimIndex::SkillAttack + 2, t.hostileArmHold);
      AddSkills(*this, kDolvaneHostileMethods);
      const int rank = owner->rank_;
      CAttackMethod* punch = GetAttackMethod(kDolvaneHostileHandIndex);
      // Two cells of reach per rank and at least one: rank 0 gives 1, rank 3 gives 6. The sight
      // range is kept equal to it.
      punch->range_ = static_cast<int8_t>(std::max(1, 2 * rank));
      punch->sightRange_ = punch->range_;
      CAttackMethod* grab = GetAttackMethod(kDolvaneHostileGrabIndex);
      // The grab's reach is a byte: a rank above 127 wraps as it always has.
      grab->range_ = static_cast<int8_t>(std::max<int>(2, static_cast<uint8_t>(2 * rank)));
      grab->sightRange_ = grab->range_;
      break;
    }
  }
  // A new setup makes the animal attack available again; SetAnimalAttackUsed marks it as spent.
  animalAttackUsed_ = false;
  // A change of category also passes through here, so an actor that no longer has a pet side gives
  // its pet back to the floor.
  if (HasPetSide()) PlacePet();
  else ReleasePet();
}

// Repeats the pet step of Setup, because Setup may run with no floor present, in which case
// PlacePet leaves without making a pet.
void Dolvane::OnDetach() {
  if (HasPetSide()) PlacePet();
  else ReleasePet();
}

void Dolvane::ResetAI() {
  // Only the pet is dropped here; the next Setup or OnDetach makes a new one if her category has
  // one.
  ReleasePet();
  IActorImpl::ResetAI();
}

void Dolvane::PlacePet() {
  CActor* owner = GetActor();
  const int d = owner->facing_ & 7;
  CGameObjManager* objects = CGameObjManager::FindInstance();
  // A pet the floor has released already is gone; she gets a new one.
  if (pet_ != nullptr && (objects == nullptr || !DolvaneHoldsEffect(*objects, pet_))) pet_ = nullptr;
  // A pet the floor still holds is reused, so calling this repeatedly does not pile up effects.
  // Everything below resets it to the resting state either way.
  if (pet_ == nullptr) {
    if (objects == nullptr) return;  // off a floor: the pet comes when she is placed
    pet_ = objects->CreateEffect(DolvanePetPose(d));
    if (pet_ == nullptr) {
      VX_LOG_WARNING << "Dolvane: the floor made no pet effect " << DolvanePetPose(d) << "; she goes without it";
      return;
    }
  }
  pet_->drawLayer_ = 2;
  pet_->centre_ = {0.5f, 0.5f};
  pet_->scaling_ = {1.0f, 1.0f};
  pet_->playOnce_ = 0;
  pet_->SetAnim(0);
  // Zero marks the pet as resting: the floor's effect drawing leaves it out and DrawRestingPet
  // paints it with her body instead.
  pet_->visible_ = 0;
  const FloatPoint slot = PetOffset(d);
  petPosition_ = {owner->pixelPos_.x + slot.x, owner->pixelPos_.y + slot.y};
  // Start, vector and timer are cleared together, so a lunge begun before the move cannot carry on
  // from the old position.
  lungeStart_ = petPosition_;
  lungeVector_ = {};
  bobPhase_ = 0.0f;
  lungeTimer_ = 0.0f;
  pet_->pixelPos_ = petPosition_;
  // The pet's pictures stay at hand while she keeps it.
  owner->KeepEffectPicturesForFloor(kGriffoldPictures);
}

void Dolvane::ReleasePet() {
  CEffect* pet = pet_;
  // The member is cleared before anything else, so every way out leaves her without a pet and a
  // second call does nothing.
  pet_ = nullptr;
  if (pet == nullptr) return;
  // The floor may have released it already (a floor's end releases every effect).
  CGameObjManager* objects = CGameObjManager::FindInstance();
  if (objects != nullptr && DolvaneHoldsEffect(*objects, pet)) objects->Release(pet);
}

// Only sets up the flight; UpdatePet carries it out. A lunge started during another one begins at
// the pet's current position.
void Dolvane::LungePetAt(Orrin::Primitive::QzPoint cell) {
  lungeStart_ = petPosition_;
  FloatPoint aim;
  GetActor()->CellToPixel(aim, cell);
  aim.x += kDolvaneLungeAim.x;
  aim.y += kDolvaneLungeAim.y;
  lungeVector_ = {aim.x - lungeStart_.x, aim.y - lungeStart_.y};
  // NormalizeVec2 shortens the vector to unit length and returns its former length. An aim 300
  // pixels away still gives a 700 pixel vector, so the pet passes the aim after about 0.13 of the
  // 0.3 seconds and flies on beyond it.
  const float length = std::max(NormalizeVec2(lungeVector_), kLungeMinPixels);
  lungeVector_ = {lungeVector_.x * length, lungeVector_.y * length};
  lungeTimer_ = kLungeSeconds;
}

void Dolvane::OnUpdate(float dt) {
  UpdatePet(dt);
  UpdateIdleAnimTimer(idleTimer_, dt, kPlayerIdleAnim, kPartnerIdleAnim);
}

void Dolvane::UpdatePet(float dt) {
  CActor* owner = GetActor();
  // While she is hidden nothing advances, the lunge timer included, so an interrupted lunge
  // resumes when she is shown again.
  if (pet_ == nullptr || owner->visible_ == 0) return;
  if (lungeTimer_ > 0.0f) {
    // Progress runs from 0 towards 1 and is read before the timer is reduced, so the first update
    // draws the pet exactly at its starting point.
    const float t = 1.0f - lungeTimer_ / kLungeSeconds;
    petPosition_ = {lungeStart_.x + t * lungeVector_.x, lungeStart_.y + t * lungeVector_.y};
    lungeTimer_ -= dt;
    const int pose = DolvaneLungePose(CDungeonMap::DirectionFromVector(lungeVector_.x, lungeVector_.y));
    // The type is set only when it changes, because SetAnim(0) on every update would hold the
    // animation at its beginning.
    if (pet_->GetEffectType() != pose) {
      pet_->SetEffectType(pose);
      pet_->SetAnim(0);
    }
    // In flight the pet is an ordinary visible effect, and this same flag makes DrawRestingPet
    // skip it, so it is not drawn twice.
    pet_->visible_ = 1;
  } else {
    const int d = owner->facing_ & 7;
    const FloatPoint slot = PetOffset(d);
    // The gap from the pet to its slot. After a lunge this branch also brings the pet home, with
    // no separate return state.
    FloatPoint v{owner->pixelPos_.x + slot.x - petPosition_.x, owner->pixelPos_.y + slot.y - petPosition_.y};
    const float dist = NormalizeVec2(v);
    // Closes a share of the gap: with dt 0.05 the pet covers half of an 80 pixel gap, 40 pixels.
    // The cap at 1 keeps a long frame from carrying it past the slot.
    const float step = std::min(1.0f, kDolvanePetFollowRate * dt) * dist;
    petPosition_ = {petPosition_.x + v.x * step, petPosition_.y + v.y * step};
    int f = d;
    // Judged by the distance before this step. Within 50 pixels the pet takes her facing; farther
    // out it turns the way it flies and shows only if her own cells are visible.
    if (dist <= kRestPixels) {
      pet_->visible_ = 0;  // drawn with her body, over or under it
    } else {
      f = CDungeonMap::DirectionFromVector(v.x, v.y);
      const CDungeonMap* map = owner->floorMap_ ? owner->floorMap_ : GetMap();
      pet_->visible_ = map != nullptr && map->IsVisible(owner->GetPoints(), owner) ? 1 : 0;
    }
    const int pose = DolvanePetPose(f);
    // A negative type means the effect has no pose yet. It gets one and jumps straight to its slot
    // instead of flying there.
    if (pet_->GetEffectType() < 0) {
      pet_->SetEffectType(pose);
      pet_->SetAnim(0);
      const FloatPoint snap = PetOffset(f);
      petPosition_ = {owner->pixelPos_.x + snap.x, owner->pixelPos_.y + snap.y};
    } else if (pet_->GetEffectType() != pose) {
      pet_->SetEffectType(pose);
      pet_->SetAnim(0);
    }
  }
  // The bob runs in real time: one cycle a second whatever the game speed.
  const auto& speedOf = ActorServices::getInstance().gameSpeed;
  const float speed = speedOf ? speedOf() : 1.0f;
  // dt is divided by the game speed to get real time: at double speed, 0.1 becomes 0.05. A speed
  // of zero or less leaves dt as it is and avoids the division.
  const float realDt = speed > 0.0f ? dt / speed : dt;
  bobPhase_ = std::fmod(realDt + bobPhase_, 1.0f);
  const float p = bobPhase_;
  // The lift is 5 pixels at the start and end of the cycle and 15 at its middle (160 / 16 + 5).
  // The curve is flat at both ends, so the wrap from 1 to 0 does not show.
  const float lift = 160.0f * p * p * (1.0f - p) * (1.0f - p) + 5.0f;
  // The lift goes only into the drawn position. Adding it to petPosition_ would feed the bob back
  // into the next update's gap.
  pet_->pixelPos_ = {petPosition_.x, petPosition_.y - lift};
  pet_->alpha_ = owner->alpha_;
}

void Dolvane::DrawRestingPet(Orrin::Graphics::IOrrinSpriteDraw* drawer, const FloatPoint& camera, bool front) {
  if (pet_ == nullptr || pet_->visible_ != 0) return;
  // DrawBehind asks with false and DrawInFront with true, so exactly one of them paints a resting
  // pet in a frame.
  if (PetInFront(GetActor()->facing_) != front) return;
  pet_->Draw(drawer, camera);
}

void Dolvane::DrawBehind(Orrin::Graphics::IOrrinSpriteDraw* drawer, const FloatPoint& camera) {
  DrawRestingPet(drawer, camera, false);
}

void Dolvane::DrawInFront(Orrin::Graphics::IOrrinSpriteDraw* drawer, const FloatPoint& camera) {
  DrawRestingPet(drawer, camera, true);
}

bool Dolvane::PerformAttack() {
  // The follow-up strike is an extra: if the base attack fails there is none, and from here on the
  // method reports success whether or not the pet joins in.
  if (!IActorImpl::PerformAttack()) return false;
  CAttackMethod* method = GetChosenMethod();
  const ActorTargetEntry* target = GetChosenTarget();
  if (!HasPetSide() || method == nullptr || target == nullptr || IsActionRestricted()) return true;
  if (method->GetSkillId() != SkillIdOf(eSkillId::None)) return true;
  // Remainders 0 to 4 pass, a 5 in 100 chance. The number is drawn only once the earlier checks
  // hold, so moving this line changes how many draws are taken from the shared generator.
  if (GameRandom::Instance().nextUInt32() % 100 >= kPetStrikePercent) return true;
  // Fetched by index because the strike and the barrage share one skill id. GriffoldStrike refuses
  // ordinary selection, so it has to be queued here, against the target of the plain attack.
  CAttackMethod* strike = GetAttackMethod(kPetStrikeIndex);
  if (strike != nullptr) {
    (void)CActionManager::GetInstance()->Add(std::make_unique<CAttackAction>(GetActor(), target->target, strike));
  }
  return true;
}

void Dolvane::OnDamaged(const DamageResult& result) {
  IActorImpl::OnDamaged(result);
  // Only a hit whose formula is condition-only counts; damage that brings Drunk along with it does
  // not trigger the second condition.
  if (!HasPetSide() || result.hit == 0 || result.request.formula != eDamageFormula::ConditionOnly) return;
  if (result.condition != static_cast<int>(eConditionType::Drunk)) return;
  // HardDrinker gets the same duration as the Drunk result that caused it.
  GetActor()->conditions_.Add(static_cast<int>(eConditionType::HardDrinker), result.duration, false);
}

void Dolvane::OnActorsRemoved(std::vector<DeadInfo>& deaths) {
  IActorImpl::OnActorsRemoved(deaths);
  CActor* owner = GetActor();
  if (owner->category_ != eActorCategory::Friend) return;
  // One draw decides for the whole batch of deaths; each victim that qualifies then takes a draw
  // of its own for the amount.
  if (GameRandom::Instance().nextUInt32() % 100 >= kExpRaisePercent) return;
  for (const DeadInfo& death : deaths) {
    if (death.killer != owner || death.victim == nullptr || death.victim->exp_ == 0) continue;
    // Written back into the victim, so it has an effect only on code that reads the victim's
    // experience after this call.
    death.victim->exp_ = RaisedExp(death.victim->exp_, GameRandom::Instance().nextUInt32());
  }
}

void Dolvane::FilterIncomingDamage(DamageResult& result, DamageRequest& request) {
  IActorImpl::FilterIncomingDamage(result, request);
  CActor* owner = GetActor();
  if (owner->category_ != eActorCategory::Friend || result.hit == 0 || !owner->IsAlive() || IsActionRestricted()) {
    return;
  }
  const CActor* attacker = result.attacker;
  constexpr uint32_t kBeast = 1u << static_cast<unsigned>(eActorRace::Ear);
  // Both the reduction and the survival guard below are limited to beasts: a hit with no attacker,
  // or from another race, leaves here unchanged.
  if (attacker == nullptr || (attacker->raceBits_ & kBeast) == 0) return;
  // Rounds down, so 10 becomes 7 and 1 becomes 0. Zero or negative damage is left alone.
  if (result.damage > 0) result.damage = static_cast<int32_t>(int64_t{result.damage} * 3 / 4);
  // A hit cannot take her from 30 % or more of her HP to 0; 64 bits, for large HP.
  const int64_t guard = int64_t{owner->maxHp_} * 30 / 100;
  // Uses the reduced damage. With 200 maximum HP the guard is 60: at 70 HP a hit of 90 is cut to
  // 69 and leaves her 1 HP, while at 59 HP the same hit is fatal.
  if (owner->hp_ >= guard && owner->hp_ <= result.damage) result.damage = owner->hp_ - 1;
}

void Dolvane::RefreshEquipAnimations() {
  CActor* owner = GetActor();
  if (owner->category_ == eActorCategory::Enemy) return;
  const DolvaneTables& t = DolvaneAnims();
  // Talvo's gear and stance rules are reused, so a change to them changes her looks as well.
  const TalvoGear gear = TalvoGearOf(owner->GetEquipment(eEquipSlot::Weapon), owner->GetEquipment(eEquipSlot::Shield));
  const bool player = owner->category_ == eActorCategory::Player;
  const DolvaneOverlays& o = DolvaneOverlaysOf(player ? eOverlaySide::PlayerSide : eOverlaySide::Monster);
  // Slot 0 is the weapon and slot 1 the other hand; A, B and C take the idle, walk and attack
  // overlays. The flag changes only the attack one.
  const auto weaponOverlays = [&](bool swungThird) {
    owner->SetEquipOverlayA(0, &o.weaponIdle);
    owner->SetEquipOverlayB(0, &o.weaponWalk);
    owner->SetEquipOverlayC(0, swungThird ? &o.weaponSwungAttack : &o.weaponAttack);
  };
  const auto shieldOverlays = [&]() {
    owner->SetEquipOverlayA(1, &o.shieldIdle);
    owner->SetEquipOverlayB(1, &o.shieldWalk);
    owner->SetEquipOverlayC(1, &o.shieldAttack);
  };
  if (!player) {
    // Categories other than the player and the enemy change only their attack rows by gear; the
    // walk and idle set in Setup stay.
    if (!gear.weapon || gear.thrustOrBlow) SetDolvaneBase(*owner, AnimIndex::Attack, AnimIndex::Attack + 7);
    else charsteps::SetDirAnims(*owner, AnimIndex::Attack, t.partnerAttack);
    if (gear.weapon) weaponOverlays(gear.thrustOrBlow);
    if (gear.shieldSlotItem) shieldOverlays();
    return;
  }
  switch (TalvoStanceOf(gear)) {
    case eTalvoStance::OneHanded:
      SetDolvaneBase(*owner, AnimIndex::Walk, AnimIndex::Walk + DirectionCount - 1);
      SetDolvaneBase(*owner, AnimIndex::Idle, AnimIndex::Idle + DirectionCount - 1);
      charsteps::SetDirAnims(*owner, AnimIndex::Attack, t.bareAttack);
      weaponOverlays(false);
      if (gear.shieldSlotItem) shieldOverlays();
      break;
    case eTalvoStance::TwoWeapons:
      charsteps::SetDirAnims(*owner, AnimIndex::Walk, t.dualWalk);
      charsteps::SetDirAnims(*owner, AnimIndex::Idle, t.dualIdle);
      charsteps::SetDirAnims(*owner, AnimIndex::Attack, t.dualAttack);
      weaponOverlays(false);
      // The second weapon goes into the slot a shield would use, with the weapon's own overlays.
      owner->SetEquipOverlayA(1, &o.weaponIdle);
      owner->SetEquipOverlayB(1, &o.weaponWalk);
      owner->SetEquipOverlayC(1, &o.weaponAttack);
      break;
    case eTalvoStance::TwoHanded:
      charsteps::SetDirAnims(*owner, AnimIndex::Walk, t.twoHandWalk);
      charsteps::SetDirAnims(*owner, AnimIndex::Idle, t.twoHandIdle);
      charsteps::SetDirAnims(*owner, AnimIndex::Attack, gear.thrustOrBlow ? t.twoHandSwungAttack : t.twoHandAttack);
      weaponOverlays(gear.thrustOrBlow);
      // Applied without checking for a shield item, unlike in the other stances, because a
      // two-handed hold fills both overlay slots.
      shieldOverlays();
      break;
    case eTalvoStance::Plain:
      SetDolvaneBase(*owner, 0, AnimIndex::Attack + DirectionCount - 1);
      SetDolvaneBase(*owner, AnimIndex::Idle, AnimIndex::Idle + DirectionCount - 1);
      if (gear.weapon) weaponOverlays(true);
      if (gear.shieldSlotItem) shieldOverlays();
      break;
  }
}

// Her long idles count as standing too. Each slot is tied to a category because Setup puts that
// idle in slot 50 only for the player and in slot 29 only for the partner.
bool Dolvane::IsStandingAnim() const {
  if (IActorImpl::IsStandingAnim()) return true;
  const CActor* owner = GetActor();
  return (owner->category_ == eActorCategory::Player && owner->curAnim_ == kPlayerIdleAnim) ||
         (owner->category_ == eActorCategory::Friend && owner->curAnim_ == kPartnerIdleAnim);
}
