/*
 * Sets up a character and her doll actor, and runs the small doll sprites that hover around her
 * when she is a partner. Setup picks animations and attack rows by category, and
 * RefreshEquipAnimations later lays the sets for the worn weapons over them. The sprites live in
 * dollSprites_, while the effects that picture them belong to the object manager and can vanish on
 * their own, so updating and drawing first drop the entries whose effect is gone.
 * UpdateDollSprites moves them, and the two draw calls paint those the floor does not draw itself.
 * Incoming damage can make an enemy answer with a summon.
 */
#include "game/actor/chars/dremola.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "game/action/actionmanager.h"
#include "game/action/attackaction.h"
#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/actor/actoroverlays.h"
#include "game/actor/actorservices.h"
#include "game/actor/chars/charsteps.h"
#include "game/actor/damagerecords.h"
#include "game/attack/generalattack.h"
#include "game/attack/generalbarrage.h"
#include "game/attack/strikeattack.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttypes.h"
#include "game/dungeon/floatvec.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/turnmanager.h"
#include "game/dungeon/turnrules.h"
#include "game/item/equipimpl.h"
#include "game/item/item.h"
#include "game/item/itemdatabase.h"
#include "game/state/gamerandom.h"

namespace {

using Orrin::Primitive::QzPoint;

// The resting point of each slot for each facing, from her pixel position.
constexpr float kDollSlotOffsets[3][8][2] = {
    {{-51.5f, -124.0f}, {-28.0f, -158.0f}, {43.0f, -146.0f}, {54.0f, -132.0f}, {48.0f, -116.0f}, {42.0f, -93.5f},
     {22.0f, -90.5f}, {-39.5f, -79.0f}},
    {{47.5f, -116.5f}, {15.0f, -80.5f}, {-29.5f, -80.0f}, {-46.5f, -103.5f}, {-50.0f, -116.0f}, {-46.5f, -130.5f},
     {-42.5f, -151.5f}, {33.0f, -163.0f}},
    {{-11.5f, -81.5f}, {-52.0f, -93.0f}, {-45.5f, -159.0f}, {-25.0f, -169.5f}, {-2.0f, -179.0f}, {37.5f, -172.5f},
     {56.5f, -155.0f}, {43.5f, -96.0f}},
};
// 1: drawn in front of her, 0: behind.
constexpr uint8_t kDollSlotInFront[3][8] = {
    {0, 0, 0, 0, 1, 1, 1, 1},
    {0, 1, 1, 1, 1, 0, 0, 0},
    {1, 1, 0, 0, 0, 0, 0, 1},
};
// The sprites' effect pictures: resting 737 + kind, attacking 740 + kind.
constexpr int kDollRestPicture = 737;
constexpr int kDollAttackPicture = 740;
// A sprite farther than this from its slot flies on its own (the floor draws it).
constexpr float kDollAwayDistance = 50.0f;
// A walking partner's sprite that is nearer than this to its slot is put straight onto it.
constexpr float kDollSnapDistance = 15.0f;
constexpr float kDollFollowSpeed = 900.0f;  // pixels a second while she walks
// A dash runs this far past its target point, so the sprite sweeps through the target instead of
// stopping on it.
constexpr float kDollDashOvershoot = 100.0f;
constexpr float kDollDashLift = 50.0f;

AnimDef Timed(int index, int fps, int count) { return charsteps::TimedAnim(index, fps, count); }

// Animation definitions by use. The position in an array is not always the index inside the
// definition: playerExtra and partnerPose reuse the walk, idle and skill pictures at other speeds
// and frame counts.
struct DremolaTables {
  std::array<AnimDef, AnimIndex::Max> base;
  std::array<AnimDef, Dremola::kPlayerExtraCount> playerExtra;
  std::array<AnimDef, DirectionCount> partnerWalk;
  std::array<AnimDef, DirectionCount> partnerIdle;
  std::array<AnimDef, 3> partnerPose;
  // Indexed by EquipSet, then by facing. The set is not range-checked, so a new EquipSet value
  // needs a larger first dimension and its own line in the constructor.
  std::array<std::array<AnimDef, DirectionCount>, 9> equip;

  DremolaTables() {
    for (int d = 0; d < DirectionCount; ++d) {
      base[static_cast<size_t>(AnimIndex::Walk + d)] = Timed(AnimIndex::Walk + d, 20, 14);
      base[static_cast<size_t>(AnimIndex::Attack + d)] = Timed(AnimIndex::Attack + d, 30, 8);
      base[static_cast<size_t>(AnimIndex::Damage + d)] = Timed(AnimIndex::Damage + d, 20, 1);
      base[static_cast<size_t>(AnimIndex::SkillAttack + d)] = Timed(AnimIndex::SkillAttack + d, 30, 8);
      base[static_cast<size_t>(AnimIndex::Idle + d)] = Timed(AnimIndex::Idle + d, 20, 14);
      partnerWalk[static_cast<size_t>(d)] = Timed(AnimIndex::Walk + d, 20, 14);
      partnerIdle[static_cast<size_t>(d)] = Timed(AnimIndex::Idle + d, 20, 14);
    }
    base[AnimIndex::Sleep] = Timed(AnimIndex::Sleep, 12, 8);
    base[AnimIndex::Starvation] = Timed(AnimIndex::Starvation, 10, 8);
    for (int i : {AnimIndex::Eat, AnimIndex::Tea, AnimIndex::Drug}) base[static_cast<size_t>(i)] = Timed(i, 15, 16);
    for (int i : {AnimIndex::SpellCardBrandish, AnimIndex::SukimaInsert, AnimIndex::SukimaTakeOut}) {
      base[static_cast<size_t>(i)] = Timed(i, 15, 8);
    }
    base[AnimIndex::SpellCardChant] = Timed(AnimIndex::SpellCardChant, 15, 2);
    base[AnimIndex::Forget] = Timed(AnimIndex::Forget, 15, 1);
    // The order matters: Setup puts entry e at kPlayerFidget + e, so the first one is the fidget
    // that the idle timer starts.
    playerExtra = {Timed(AnimIndex::Idle + 4, 10, 15), Timed(AnimIndex::Walk + 4, 20, 14),
                   Timed(AnimIndex::SkillAttack, 15, 8), Timed(AnimIndex::SkillAttack, 15, 2)};
    partnerPose = {Timed(AnimIndex::SkillAttack, 20, 8), Timed(AnimIndex::SkillAttack, 20, 2),
                   Timed(AnimIndex::Idle + 4, 11, 14)};
    using enum dremolaanim::EquipSet;
    for (int d = 0; d < DirectionCount; ++d) {
      const auto at = [&](dremolaanim::EquipSet set) -> AnimDef& {
        return equip[static_cast<size_t>(set)][static_cast<size_t>(d)];
      };
      at(PartnerAttack) = Timed(AnimIndex::Attack + d, 30, 8);
      at(OneHandAttack) = Timed(AnimIndex::Attack + d, 30, 8);
      at(DualWalk) = Timed(AnimIndex::Walk + d, 20, 14);
      at(DualIdle) = Timed(AnimIndex::Idle + d, 20, 14);
      at(DualAttack) = Timed(AnimIndex::Attack + d, 30, 8);
      at(TwoHandWalk) = Timed(AnimIndex::Walk + d, 20, 14);
      at(TwoHandIdle) = Timed(AnimIndex::Idle + d, 20, 14);
      at(TwoHandThrustAttack) = Timed(AnimIndex::Attack + d, 30, 8);
      at(TwoHandAttack) = Timed(AnimIndex::Attack + d, 30, 8);
    }
  }
};

// Built on first use and kept until the program ends, so the references handed out by the
// dremolaanim functions stay valid.
const DremolaTables& Tables() {
  static const DremolaTables tables;
  return tables;
}

template <size_t N>
const AnimDef& Clamped(const std::array<AnimDef, N>& table, int index) {
  // An index outside the table gives the nearest end: -1 gives the first entry, N gives the last.
  return table[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(N) - 1))];
}

// Each entry is a skill row followed, where needed, by its power and sight range, which Setup
// copies onto the method it creates.
constexpr DremolaSkillRow kDremolaPlayerRows[] = {
    {BasicRow<CGeneralAttack>()},
    {SkillRowOf<ArtfulSacrificePlayer>(eSkillId::ArtfulSacrifice, eAttackType::Barrage, eDamageFormula::Skill,
                                       eReachShape::Line, 10, 10)},
    {SkillRowOf<LittleLegion>(eSkillId::Barrage, eAttackType::Barrage, eDamageFormula::Skill, eReachShape::Line, 3,
                              10)},
    {SkillRowOf<ShanghaiDoll>(eSkillId::Barrage, eAttackType::Barrage, eDamageFormula::Skill, eReachShape::Line, 127,
                              30),
     1.25f},
    {SkillRowOf<SummonDollPlayer>(eSkillId::SummonDoll, eAttackType::Barrage, eDamageFormula::Normal,
                                  eReachShape::Adjacent, 1, 10)},
};
// The order fixes the method indexes: PerformAttack looks for the follow-up strike at
// dremolaskill::kPartnerStrike, so a row inserted before it would shift it and end the follow-ups.
constexpr DremolaSkillRow kDremolaPartnerRows[] = {
    {BasicRow<CGeneralAttack>()},
    // The follow-up strike is never chosen by weight: it follows her plain attack.
    {SkillRowOf<DollStrike>(eSkillId::None, eAttackType::RangedSkill, eDamageFormula::Normal, eReachShape::Adjacent, 1,
                            0)},
    {SkillRowOf<SummonDollPartner>(eSkillId::SummonDoll, eAttackType::Skill, eDamageFormula::Normal,
                                   eReachShape::SameRoom, 1, 20)},
    {SkillRowOf<ArtfulSacrifice>(eSkillId::ArtfulSacrifice, eAttackType::Barrage, eDamageFormula::Skill,
                                 eReachShape::Diamond, 5, 15),
     1.0f, 5},
    {SkillRowOf<DollsWar>(eSkillId::DollsWar, eAttackType::Skill, eDamageFormula::Fixed, eReachShape::SameRoom, 1, 3)},
    {SkillRowOf<GoliathDoll>(eSkillId::GoliathDoll, eAttackType::Skill, eDamageFormula::Skill, eReachShape::Line, 5,
                             10),
     1.75f},
};
constexpr DremolaSkillRow kDremolaNonPlayerRows[] = {
    {BasicRow<CStrikeAttack>()},
};
// Doll::Setup borrows the second row by its position, so moving it changes the doll's summon as
// well.
constexpr DremolaSkillRow kDremolaEnemyRows[] = {
    {BasicRow<CStrikeAttack>()},
    {SkillRowOf<SummonDoll>(eSkillId::SummonDoll, eAttackType::Melee, eDamageFormula::Normal, eReachShape::Adjacent,
                            1, 10)},
};

// The game speed, or 1 when no service is set or it reports zero or less, because the hover phase
// is divided by this value.
float DremolaGameSpeed() {
  const auto& speed = ActorServices::getInstance().gameSpeed;
  const float value = speed ? speed() : 1.0f;
  return value > 0.0f ? value : 1.0f;
}

float Length(FloatPoint v) { return std::sqrt(v.x * v.x + v.y * v.y); }

}  // namespace

namespace dremolaanim {
const AnimDef& Base(int index) { return Clamped(Tables().base, index); }
const AnimDef& PlayerExtra(int index) { return Clamped(Tables().playerExtra, index); }
const AnimDef& PartnerWalk(int direction) { return Clamped(Tables().partnerWalk, direction); }
const AnimDef& PartnerIdle(int direction) { return Clamped(Tables().partnerIdle, direction); }
const AnimDef& PartnerPose(int index) { return Clamped(Tables().partnerPose, index); }
const AnimDef& Equip(EquipSet set, int direction) {
  return Clamped(Tables().equip[static_cast<size_t>(set)], direction);
}
}  // namespace dremolaanim

std::span<const DremolaSkillRow> DremolaSkillRows(eActorCategory category) {
  switch (category) {
    case eActorCategory::Player: return kDremolaPlayerRows;
    case eActorCategory::Friend: return kDremolaPartnerRows;
    case eActorCategory::NonPlayer: return kDremolaNonPlayerRows;
    // Bosses and any other category share the enemy rows.
    default: return kDremolaEnemyRows;
  }
}

// --- The doll sprites' tables ---

int Dremola::RestEffect(int kind, int direction) {
  // The effect types run in blocks of eight facings per kind: kind 1 facing 3 is the first type
  // plus 11. Kinds are clamped to 0..2 and facings wrap, so facing 8 is facing 0.
  return EffectTypeOf(eEffectType::SpriteRest0_N) + std::clamp(kind, 0, 2) * 8 + (direction & 7);
}
int Dremola::AttackEffect(int kind, int direction) {
  return EffectTypeOf(eEffectType::SpriteAttack0_N) + std::clamp(kind, 0, 2) * 8 + (direction & 7);
}
FloatPoint Dremola::SlotOffset(int slot, int direction) {
  const auto& o = kDollSlotOffsets[std::clamp(slot, 0, 2)][direction & 7];
  return {o[0], o[1]};
}
bool Dremola::DrawnInFront(int slot, int direction) { return kDollSlotInFront[std::clamp(slot, 0, 2)][direction & 7] != 0; }
// One bob over a phase of 0 to 1: 5 pixels at both ends and 15 in the middle, since 160 * 0.25 *
// 0.25 + 5 = 15. Equal ends let the phase wrap without a jump.
float Dremola::HoverLift(float e) { return 160.0f * e * e * (1.0f - e) * (1.0f - e) + 5.0f; }

// --- The character ---

Dremola::~Dremola() { ClearDollSprites(); }

void Dremola::Setup() {
  CActor* owner = GetActor();
  owner->weaponHand_ = 2;
  owner->shieldHand_ = 2;
  // Sprites and methods are cleared first so that a second Setup does not add to those of the
  // first.
  ClearDollSprites();
  ClearAttackMethods();
  const eActorCategory category = owner->category_;
  switch (category) {
    case eActorCategory::Player:
      for (int i = 0; i < AnimIndex::Max; ++i) owner->SetAnimation(i, dremolaanim::Base(i));
      for (int e = 0; e < kPlayerExtraCount; ++e) owner->SetAnimation(kPlayerFidget + e, dremolaanim::PlayerExtra(e));
      break;
    case eActorCategory::Friend:
    case eActorCategory::NonPlayer:
      for (int d = 0; d < DirectionCount; ++d) {
        owner->SetAnimation(AnimIndex::Walk + d, dremolaanim::PartnerWalk(d));
        owner->SetAnimation(AnimIndex::Idle + d, dremolaanim::PartnerIdle(d));
      }
      if (category == eActorCategory::Friend) {
        owner->SetAnimation(AnimIndex::SkillAttack, dremolaanim::PartnerPose(0));
        owner->SetAnimation(AnimIndex::SkillAttack + 1, dremolaanim::PartnerPose(1));
        owner->SetAnimation(kPartnerFidget, dremolaanim::PartnerPose(2));
      }
      break;
    default: break;  // enemies and bosses wear the shared table
  }
  for (const DremolaSkillRow& row : DremolaSkillRows(category)) {
    // Rows are added one at a time because the count taken beforehand is then the new method's
    // index: with two methods present, the new one is at 2. If nothing was added, the lookup gives
    // null and the row is passed over.
    const int before = GetAttackMethodCount();
    AddSkills(*this, std::span<const SkillRow>(&row.row, 1));
    CAttackMethod* method = GetAttackMethod(before);
    if (method == nullptr) continue;
    // Rows that set no parameters leave the method's own power and sight range alone.
    if (!row.row.setsParameters) continue;
    method->power_ = row.power;
    method->sightRange_ = row.sight;
  }
}

void Dremola::OnUpdate(float dt) {
  if (GetActor()->category_ == eActorCategory::Friend) UpdateDollSprites(dt);
  UpdateIdleAnimTimer(idleTimer_, dt, kPlayerFidget, kPartnerFidget);
}

// Moves every sprite by one frame. A sprite is either dashing, while its dashTimer is above 0, or
// following its slot, and once a dash runs out the following branch brings it back from wherever
// it ended.
void Dremola::UpdateDollSprites(float dt) {
  CActor* owner = GetActor();
  const int facing = owner->facing_ & 7;
  const bool walking = owner->curAnim_ >= AnimIndex::Walk && owner->curAnim_ < AnimIndex::Walk + DirectionCount;
  const CDungeonMap* floor = owner->floorMap_ != nullptr ? owner->floorMap_ : GetMap();
  ForgetLostEffects();
  for (DollSprite& sprite : dollSprites_) {
    CEffect* effect = sprite.effect;
    if (sprite.dashTimer > 0.0f) {
      int direction = facing;
      if (sprite.kind == Doll1) {
        // t runs from 0 to 1 as the timer falls, and s eases it at both ends: t = 0.25 gives about
        // 0.16, t = 0.5 gives 0.5. The position is worked out from dashStart each frame, so no
        // rounding error adds up.
        const float t = 1.0f - sprite.dashTimer / kDashSeconds;
        const float s = (3.0f - 2.0f * t) * t * t;
        sprite.position = {sprite.dashStart.x + s * sprite.dashVector.x, sprite.dashStart.y + s * sprite.dashVector.y};
        direction = CDungeonMap::DirectionFromVector(sprite.dashVector.x, sprite.dashVector.y);
      }
      sprite.dashTimer -= dt;
      if (effect != nullptr) {
        // Changed only when the picture differs, since setting the animation anew each frame would
        // hold it on its first frame.
        if (effect->GetEffectType() != AttackEffect(sprite.kind, direction)) {
          effect->SetEffectType(AttackEffect(sprite.kind, direction));
          effect->SetAnim(0);
        }
        // Hands the drawing to the floor; DrawDollSprites passes over visible effects, so the
        // sprite is not painted twice.
        effect->visible_ = 1;
      }
    } else {
      const FloatPoint offset = SlotOffset(sprite.slot, facing);
      const FloatPoint target{owner->pixelPos_.x + offset.x, owner->pixelPos_.y + offset.y};
      const FloatPoint d{target.x - sprite.position.x, target.y - sprite.position.y};
      const float distance = Length(d);
      // Avoids dividing by a distance of nearly zero when the sprite is already on its slot.
      const FloatPoint u = distance < 1e-5f ? d : FloatPoint{d.x / distance, d.y / distance};
      if (distance > 0.0f) {
        if (!walking) {
          const float near = std::min(distance / kDollAwayDistance, 1.0f);
          // The pull weakens as the sprite nears its slot. With dt = 1/60, a sprite 50 or more
          // pixels away covers half of the gap, and one 25 pixels away an eighth of it. The cap at
          // 1 keeps a long frame from carrying it past the slot.
          const float k = std::min(1.0f, near * near * 30.0f * dt);
          sprite.position = {sprite.position.x + d.x * k, sprite.position.y + d.y * k};
        } else if (distance < kDollSnapDistance) {
          sprite.position = target;
        } else {
          // At dt = 1/60 this is up to 15 pixels a frame; the minimum stops the sprite at the
          // slot.
          const float step = std::min(distance, kDollFollowSpeed * dt);
          sprite.position = {sprite.position.x + u.x * step, sprite.position.y + u.y * step};
        }
      }
      int direction = facing;
      bool away = false;
      // A straggler looks where it is flying instead of sharing her facing. The distance is the
      // one measured before this frame's move.
      if (distance > kDollAwayDistance) {
        direction = CDungeonMap::DirectionFromVector(u.x, u.y);
        away = floor != nullptr && floor->IsVisible(owner->GetPoints(), nullptr);
      }
      if (effect != nullptr) {
        // Near sprites stay hidden from the floor and are painted by DrawBehind or DrawInFront,
        // which can sort them around her.
        effect->visible_ = away ? 1 : 0;
        if (effect->GetEffectType() != RestEffect(sprite.kind, direction)) {
          effect->SetEffectType(RestEffect(sprite.kind, direction));
          effect->SetAnim(0);
        }
      }
    }
    // Dividing by the game speed takes its factor out of the bob: dt = 0.02 at speed 2 advances
    // the phase by 0.01. The phase stays in 0..1, also after a negative dt thanks to the next
    // line.
    sprite.hoverPhase = std::fmod(dt / DremolaGameSpeed() + sprite.hoverPhase, 1.0f);
    if (sprite.hoverPhase < 0.0f) sprite.hoverPhase += 1.0f;
    if (effect != nullptr) {
      // The lift goes only into the effect's position. In sprite.position it would feed back into
      // the next frame's following.
      effect->pixelPos_ = {sprite.position.x, sprite.position.y - HoverLift(sprite.hoverPhase)};
      effect->alpha_ = owner->alpha_;
    }
  }
}

void Dremola::DrawDollSprites(Orrin::Graphics::IOrrinSpriteDraw* drawer, const FloatPoint& camera, bool front) {
  const CActor* owner = GetActor();
  if (owner->category_ != eActorCategory::Friend) return;
  // Effects can be released between the update and the draw, so lost ones are dropped again before
  // the pointers are used.
  ForgetLostEffects();
  for (const DollSprite& sprite : dollSprites_) {
    if (sprite.effect == nullptr || sprite.effect->visible_ != 0) continue;
    // Each near sprite passes this test in exactly one of the two draw calls, depending on its
    // slot and her facing.
    if (DrawnInFront(sprite.slot, owner->facing_) != front) continue;
    sprite.effect->Draw(drawer, camera);
  }
}

void Dremola::DrawBehind(Orrin::Graphics::IOrrinSpriteDraw* drawer, const FloatPoint& camera) {
  DrawDollSprites(drawer, camera, false);
}

void Dremola::DrawInFront(Orrin::Graphics::IOrrinSpriteDraw* drawer, const FloatPoint& camera) {
  DrawDollSprites(drawer, camera, true);
}

void Dremola::OnTurnAI() {
  if (goliathCooldown_ > 0) --goliathCooldown_;
}

bool Dremola::PerformAttack() {
  if (!IActorImpl::PerformAttack()) return false;
  // A partner's plain attack is followed by one of her sprites.
  CActor* owner = GetActor();
  const CAttackMethod* chosen = GetChosenMethod();
  const ActorTargetEntry* chosenTarget = GetChosenTarget();
  CAttackMethod* strike = GetAttackMethod(dremolaskill::kPartnerStrike);
  CActionManager* actions = CActionManager::GetInstance();
  // The follow-up needs a partner, a plain attack (skill id 0), a target and a usable strike. The
  // cast comes before CanUse because it also fails on null, and it rejects another method at that
  // index. Returning true in these cases still reports her own attack as done.
  if (owner->category_ != eActorCategory::Friend || chosen == nullptr || chosenTarget == nullptr ||
      chosenTarget->target == nullptr || IsActionRestricted() || chosen->GetSkillId() != 0 ||
      dynamic_cast<DollStrike*>(strike) == nullptr || !strike->CanUse(owner) || actions == nullptr) {
    return true;
  }
  actions->Add(std::make_unique<CAttackAction>(owner, chosenTarget->target, strike));
  return true;
}

bool Dremola::ConfirmDeath(const DeadInfo& /*info*/) {
  // The effects belong to the object manager, so they would stay on the floor after her death if
  // they were not released here.
  ClearDollSprites();
  return true;
}

bool Dremola::TryCounterAttack(const ReactionRecord& record) {
  CActor* owner = GetActor();
  if (owner->category_ != eActorCategory::Enemy && owner->category_ != eActorCategory::Boss) return false;
  return charsteps::QueueCounterAttack(owner, record, *this);
}

void Dremola::ResetAI() {
  ClearDollSprites();
  summonCount_ = 0;
  goliathCooldown_ = 0;
  IActorImpl::ResetAI();
}

// Leaves the result as it is and uses the hit as a cue: an enemy or boss may answer by queuing its
// summon against whoever struck.
void Dremola::FilterIncomingDamage(DamageResult& result, DamageRequest& request) {
  CActor* owner = GetActor();
  if (owner->category_ != eActorCategory::Enemy && owner->category_ != eActorCategory::Boss) return;
  // A rank 2 owner can react while summonCount_ is 0 or 1, a rank 0 owner not at all. The count is
  // only read here, not raised.
  if (summonCount_ >= owner->rank_ || IsActionRestricted()) return;
  // The hit must hurt but not kill: with 10 hp, 9 damage can draw a reaction and 10 cannot.
  if (request.stat != eDamageStat::Hp || result.damage <= 0 || result.damage >= owner->hp_) return;
  // An unhinged owner reacts without a roll, so no random number is drawn for it. Otherwise the
  // chance is in percent.
  if (!IsUnhinged() && GameRandom::Instance().nextUInt32() % 100 >= kSummonReactionChance) return;
  charsteps::QueueBehaviourReaction(owner, result.attacker, dremolaskill::kEnemySummon);
}

void Dremola::RefreshEquipAnimations() {
  CActor* owner = GetActor();
  // Enemies and bosses keep the shared table, so there is nothing to refresh.
  if (owner->category_ == eActorCategory::Enemy || owner->category_ == eActorCategory::Boss) return;
  using enum dremolaanim::EquipSet;
  const IItemImpl* weapon = owner->GetEquipment(eEquipSlot::Weapon);
  const IItemImpl* second = owner->GetEquipment(eEquipSlot::Shield);
  const auto flag = [&](eWeaponFlags f) { return HasWeaponFlag(weapon, static_cast<uint8_t>(f)); };
  const bool swung = flag(eWeaponFlags::THRUST) || flag(eWeaponFlags::BLOW);
  const bool twoHanded = flag(eWeaponFlags::TWOHANDED);
  const auto overlays = [&](int slot, int a, int b, int c) {
    owner->SetEquipOverlayA(slot, EquipOverlayGroup(a));
    owner->SetEquipOverlayB(slot, EquipOverlayGroup(b));
    owner->SetEquipOverlayC(slot, EquipOverlayGroup(c));
  };
  const auto equipSet = [&](int first, dremolaanim::EquipSet which) {
    for (int d = 0; d < DirectionCount; ++d) owner->SetAnimation(first + d, dremolaanim::Equip(which, d));
  };
  // A partner changes just her attack animations with the weapon; her walk and idle stay as Setup
  // left them.
  if (owner->category_ != eActorCategory::Player) {
    if (weapon == nullptr || swung) {
      for (int d = 0; d < DirectionCount; ++d) owner->SetAnimation(AnimIndex::Attack + d, DefaultAnimDef(AnimIndex::Attack + d));
    } else {
      equipSet(AnimIndex::Attack, PartnerAttack);
    }
    if (weapon != nullptr) overlays(0, 0, 1, swung ? 2 : 3);
    if (second != nullptr) overlays(1, 4, 5, 6);
    return;
  }
  const bool secondIsWeapon = second != nullptr && second->IsCategory(eItemCategory::Weapon);
  const auto base = [](int index) -> const AnimDef& { return dremolaanim::Base(index); };
  // The order of the tests decides mixed cases. A weapon in the shield slot leads to the dual sets
  // even when the main one is two-handed, and a one-handed thrust or blow weapon without a second
  // weapon falls through to the last branch.
  if (weapon != nullptr && !swung && !twoHanded && !secondIsWeapon) {
    // Walk and idle are put back because a dual or two-handed set may have replaced them before.
    for (int d = 0; d < DirectionCount; ++d) {
      owner->SetAnimation(AnimIndex::Walk + d, base(AnimIndex::Walk + d));
      owner->SetAnimation(AnimIndex::Idle + d, base(AnimIndex::Idle + d));
    }
    equipSet(AnimIndex::Attack, OneHandAttack);
    overlays(0, 271, 276, 282);
    if (second != nullptr) overlays(1, 289, 290, 292);
  } else if (weapon != nullptr && secondIsWeapon) {
    equipSet(AnimIndex::Walk, DualWalk);
    equipSet(AnimIndex::Idle, DualIdle);
    equipSet(AnimIndex::Attack, DualAttack);
    overlays(0, 272, 277, 283);
    overlays(1, 273, 278, 284);
  } else if (weapon != nullptr && twoHanded) {
    equipSet(AnimIndex::Walk, TwoHandWalk);
    equipSet(AnimIndex::Idle, TwoHandIdle);
    equipSet(AnimIndex::Attack, swung ? TwoHandThrustAttack : TwoHandAttack);
    // The weapon fills both overlay slots here, whatever is in the shield slot.
    overlays(0, 274, 279, swung ? 285 : 287);
    overlays(1, 275, 280, swung ? 286 : 288);
  } else {
    // Undoes whatever an earlier weapon set changed; idle has its own loop because the first one
    // ends with the attack animations.
    for (int i = 0; i < AnimIndex::Attack + DirectionCount; ++i) owner->SetAnimation(i, base(i));
    for (int d = 0; d < DirectionCount; ++d) owner->SetAnimation(AnimIndex::Idle + d, base(AnimIndex::Idle + d));
    if (weapon != nullptr) overlays(0, 271, 276, 281);
    if (second != nullptr) overlays(1, 289, 290, 291);
  }
}

bool Dremola::IsStandingAnim() const {
  if (IActorImpl::IsStandingAnim()) return true;
  const CActor* owner = GetActor();
  // The fidgets count as standing too, each for the category that plays it.
  return (owner->category_ == eActorCategory::Player && owner->curAnim_ == kPlayerFidget) ||
         (owner->category_ == eActorCategory::Friend && owner->curAnim_ == kPartnerFidget);
}

// --- The sprites ---

bool Dremola::IsHeldEffect(const CEffect* effect) {
  // The pointer is compared and not read, so it may point to an effect that is already gone. The
  // pending list is searched as well because a newly created effect may still be waiting there.
  CGameObjManager* objects = CGameObjManager::FindInstance();
  if (effect == nullptr || objects == nullptr) return false;
  for (const ObjectList* list : {&objects->GetList(eGameObjType::Effector), &objects->GetPending()}) {
    for (IGameObj* obj : *list) {
      if (obj == effect) return !obj->IsReleased();
    }
  }
  return false;
}

void Dremola::ReleaseSpriteEffect(CEffect* effect) {
  // The check prevents a second release and also proves that the manager exists, so its result can
  // be used directly.
  if (IsHeldEffect(effect)) CGameObjManager::FindInstance()->Release(effect);
}

void Dremola::ForgetLostEffects() {
  // This also drops a sprite that was added without an effect. Removing entries shifts the later
  // ones down, so a sprite index should not be kept across an update or draw.
  std::erase_if(dollSprites_, [](const DollSprite& sprite) { return !IsHeldEffect(sprite.effect); });
}

void Dremola::AddDollSprite(eDollType kind, int slot) {
  if (dollSprites_.size() >= kMaxDollSprites) return;
  // A slot above 2 asks for the first free one, while 0 to 2 is the caller's own choice. A
  // negative slot, or no free one, adds nothing.
  if (slot > 2) slot = FindFreeDollSlot();
  if (slot < 0) return;
  CActor* owner = GetActor();
  const int k = std::clamp(static_cast<int>(kind), 0, 2);
  CGameObjManager* objects = CGameObjManager::FindInstance();
  CEffect* effect = objects != nullptr ? objects->CreateEffect(RestEffect(k, owner->facing_)) : nullptr;
  const FloatPoint offset = SlotOffset(slot, owner->facing_);
  const FloatPoint position{owner->pixelPos_.x + offset.x, owner->pixelPos_.y + offset.y};
  if (effect != nullptr) {
    effect->drawLayer_ = 2;
    effect->centre_ = {0.5f, 0.5f};
    effect->scaling_ = {1.25f, 1.25f};
    effect->playOnce_ = 0;
    effect->SetAnim(0);
    // It starts on its slot, so she draws it herself until it dashes or strays.
    effect->visible_ = 0;
    effect->pixelPos_ = position;
  }
  // Both pictures are kept, because UpdateDollSprites switches between resting and attacking.
  const int pictures[] = {kDollRestPicture + k, kDollAttackPicture + k};
  owner->KeepEffectPictures(pictures);
  DollSprite sprite;
  sprite.effect = effect;
  sprite.position = position;
  sprite.kind = static_cast<uint8_t>(k);
  sprite.slot = static_cast<uint8_t>(slot);
  dollSprites_.push_back(sprite);
}

void Dremola::RemoveDollSprite(unsigned index) {
  if (index >= dollSprites_.size()) return;
  // Released before the erase, which destroys the entry holding the pointer; later sprites move
  // down by one index.
  ReleaseSpriteEffect(dollSprites_[index].effect);
  dollSprites_.erase(dollSprites_.begin() + static_cast<std::ptrdiff_t>(index));
}

void Dremola::ClearDollSprites() {
  // Without an object manager, as can happen in the destructor, the releases do nothing and the
  // list is simply emptied.
  for (const DollSprite& sprite : dollSprites_) ReleaseSpriteEffect(sprite.effect);
  dollSprites_.clear();
}

// Starts a dash from the sprite's present position. Only Doll1 flies at the cell; the other kinds
// stay in place and show their attack picture until the timer ends.
void Dremola::LaunchDollSprite(unsigned index, const QzPoint& cell) {
  if (index >= dollSprites_.size()) return;
  DollSprite& sprite = dollSprites_[index];
  sprite.dashStart = sprite.position;
  if (sprite.kind == Doll1) {
    FloatPoint point;
    GetActor()->CellToPixel(point, cell);
    point.y -= kDollDashLift;
    FloatPoint v{point.x - sprite.position.x, point.y - sprite.position.y};
    const float length = NormalizeVec2(v);
    // After normalizing, v is a direction: a point 200 pixels away gives a vector of 300, that is
    // 100 past the point.
    sprite.dashVector = {v.x * (length + kDollDashOvershoot), v.y * (length + kDollDashOvershoot)};
  }
  sprite.dashTimer = kDashSeconds;
}

CEffect* Dremola::GetDollSpriteEffect(unsigned index) const {
  return index < dollSprites_.size() ? dollSprites_[index].effect : nullptr;
}

Dremola::eDollType Dremola::GetDollSpriteKind(unsigned index) const {
  return index < dollSprites_.size() ? static_cast<eDollType>(dollSprites_[index].kind) : None;
}

int Dremola::FindFreeDollSlot() const {
  std::vector<int> free;
  ListFreeDollSlots(free);
  // The list is ascending, so this is the lowest free slot, or -1 when all are taken.
  return free.empty() ? -1 : free.front();
}

void Dremola::ListFreeDollSlots(std::vector<int>& out) const {
  out.clear();
  for (int slot = 0; slot < kMaxDollSprites; ++slot) {
    const bool used = std::any_of(dollSprites_.begin(), dollSprites_.end(),
                                  [slot](const DollSprite& s) { return s.slot == slot; });
    if (!used) out.push_back(slot);
  }
}

// --- The doll actor ---

void Doll::Setup() {
  ClearAttackMethods();
  CActor* owner = GetActor();
  AddSkills(*this, kStrikeOnlyMethods);
  switch (owner->category_) {
    case eActorCategory::Player:
      AddAttackMethod(new CGeneralBarrage());
      AddAttackMethod(new CGeneralSpreadBarrage());
      AddAttackMethod(new CGeneralPenetrateBarrage());
      break;
    case eActorCategory::Enemy:
    case eActorCategory::Boss:
      // Added right after the strike methods, so its position has to match kSummonIndex, by which
      // the reaction in FilterIncomingDamage asks for it.
      AddSkills(*this, std::span<const SkillRow>(&kDremolaEnemyRows[1].row, 1));
      // It summons only in answer to a hit.
      if (CAttackMethod* summon = GetAttackMethod(kSummonIndex)) summon->weight_ = 0;
      break;
    default: break;
  }
  for (int i = 0; i < GetAttackMethodCount(); ++i) {
    // Fills in the floor map where a method has none yet and keeps one that is already set.
    if (CAttackMethod* method = GetAttackMethod(i); method != nullptr && method->map_ == nullptr) method->map_ = GetMap();
  }
}

bool Doll::TryCounterAttack(const ReactionRecord& record) { return charsteps::QueueCounterAttack(GetActor(), record, *this); }

void Doll::FilterIncomingDamage(DamageResult& result, DamageRequest& request) {
  CActor* owner = GetActor();
  // The doll reacts at most once while reactionUsed_ is set, and not at all at rank 0. The flag is
  // raised after the summon is queued, so a failed roll leaves the chance open for the next hit.
  if (reactionUsed_ != 0 || owner->rank_ == 0) return;
  if (owner->category_ != eActorCategory::Enemy && owner->category_ != eActorCategory::Boss) return;
  if (IsActionRestricted() || request.stat != eDamageStat::Hp) return;
  if (result.damage <= 0 || result.damage >= owner->hp_) return;
  if (!IsUnhinged() && GameRandom::Instance().nextUInt32() % 100 >= Dremola::kSummonReactionChance) return;
  charsteps::QueueBehaviourReaction(owner, result.attacker, kSummonIndex);
  reactionUsed_ = 1;
}
