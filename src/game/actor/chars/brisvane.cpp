/*
 * Gives an actor its skills and animations by category and runs the stopped-time state. That state
 * is a flag on the floor, while the actor only counts the turns it has lasted. StartTimeStop
 * raises the flag, OnTurnEndHook counts and then drains the player's power, and EndTimeStop lowers
 * the flag when the power is gone or a disabling condition lands. Setup and RefreshEquipAnimations
 * draw on one shared table, so a change of gear can put the standard motions back.
 */
#include "game/actor/chars/brisvane.h"

#include <algorithm>
#include <array>
#include <vector>

#include "game/command/commandcontroller.h"
#include "game/actor/actoranim.h"
#include "game/actor/actorenums.h"
#include "game/actor/actoroverlays.h"
#include "game/actor/actorservices.h"
#include "game/actor/chars/charsteps.h"
#include "game/actor/chars/talvo.h"
#include "game/actor/damagerecords.h"
#include "game/anim/animcontainer.h"
#include "game/attack/fixedafflictioncards.h"
#include "game/attack/generalattack.h"
#include "game/attack/strikeattack.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/dungeontypes.h"
#include "game/dungeon/floorflags.h"
#include "game/dungeon/floorstatus.h"
#include "game/dungeon/shop.h"
#include "game/dungeon/turnmanager.h"
#include "game/item/item.h"
#include "game/state/gamedata.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

constexpr SkillRow kBrisvanePlayerMethods[] = {
    BasicRow<CGeneralAttack>(),
    SkillRowOf<ThrowingKnife>(eSkillId::Barrage, eAttackType::Barrage, eDamageFormula::Skill, eReachShape::Line, 10,
                              10),
    SkillRowOf<EternalMeek>(eSkillId::Barrage, eAttackType::Barrage, eDamageFormula::Skill, eReachShape::Line, 5, 10),
    SkillRowOf<TeleportaionPlayer>(eSkillId::Teleportaion, eAttackType::Skill, eDamageFormula::Normal,
                                   eReachShape::Line, 5, 0),
    SkillRowOf<TimeStoper>(eSkillId::TimeStoper, eAttackType::Skill, eDamageFormula::Normal, eReachShape::Adjacent, 1,
                           0),
};

// The card's parameters are its own but its power.
constexpr SkillRow kBrisvanePartnerMethods[] = {
    BasicRow<CGeneralAttack>(),
    SkillRowOf<ThrowingKnifePartner>(eSkillId::Barrage, eAttackType::Barrage, eDamageFormula::Skill,
                                     eReachShape::Diamond, 3, 15),
    BasicRow<CSilverBoundMethod>(),
    SkillRowOf<TimeStoperPartner>(eSkillId::TimeStoper, eAttackType::Barrage, eDamageFormula::Skill,
                                  eReachShape::SameRoom, 1, 8),
};
// Positions within the rows above, counted from 0: the card is the third partner row. Setup
// reaches the method by this number, so moving a row means changing it too, and the same goes for
// the teleport's index.
constexpr int kBrisvaneCardIndex = 2;
constexpr float kBrisvaneCardPower = 1.25f;

// The teleport's reach is set by rank after the rows (Setup); the knives come at rank byte 2.
constexpr SkillRow kBrisvaneHostileMethods[] = {
    BasicRow<CStrikeAttack>(),
    SkillRowOf<Teleportaion>(eSkillId::Teleportaion, eAttackType::Skill, eDamageFormula::Normal, eReachShape::Diamond,
                             5, 100),
    SkillRowOf<ThrowKnives>(eSkillId::ThrowKnives, eAttackType::Skill, eDamageFormula::Fixed, eReachShape::Adjacent, 1,
                            10, 2),
};
constexpr int kBrisvaneTeleportIndex = 1;
// Up to rank byte 3 the warp reaches a diamond of 5 per rank (5 at least); above, anywhere.
constexpr int kBrisvaneDiamondRanks = 3;
constexpr int kBrisvaneRangePerRank = 5;

AnimDef BrisvaneTimed(int index, int fps, int count) { return charsteps::TimedAnim(index, fps, count); }

using BrisvaneDirSet = charsteps::DirAnims;

// base is indexed by animation slot. The other members are replacements that Setup or
// RefreshEquipAnimations puts over it for a category or a stance.
struct BrisvaneTables {
  std::array<AnimDef, AnimIndex::Max> base;
  AnimDef flourish;
  AnimDef extra;
  AnimDef throwPose;
  BrisvaneDirSet nonPlayerIdle;
  AnimDef enemySkill;
  BrisvaneDirSet oneHandAttack, dualWalk, dualIdle, dualAttack, twoHandWalk, twoHandIdle, twoHandAttack,
      twoHandSwungAttack;

  BrisvaneTables() {
    // Each slot gets its default first, so those not replaced below are still valid when Setup
    // copies the whole range.
    for (int i = 0; i < AnimIndex::Max; ++i) base[static_cast<size_t>(i)] = DefaultAnimDef(i);
    for (int d = 0; d < DirectionCount; ++d) {
      const size_t i = static_cast<size_t>(d);
      base[static_cast<size_t>(AnimIndex::Walk + d)] = BrisvaneTimed(AnimIndex::Walk + d, 20, 12);
      base[static_cast<size_t>(AnimIndex::Attack + d)] = BrisvaneTimed(AnimIndex::Attack + d, 30, 8);
      base[static_cast<size_t>(AnimIndex::Idle + d)] = BrisvaneTimed(AnimIndex::Idle + d, 16, 12);
      nonPlayerIdle[i] = BrisvaneTimed(AnimIndex::Idle + d, 10, 12);
      oneHandAttack[i] = BrisvaneTimed(AnimIndex::Attack + d, 32, 8);
      // Two weapons run faster than the base in walk, idle and attack (22, 18 and 34 against 20,
      // 16 and 30), and the two-handed stance slower (18, 14 and 26).
      dualWalk[i] = BrisvaneTimed(AnimIndex::Walk + d, 22, 12);
      dualIdle[i] = BrisvaneTimed(AnimIndex::Idle + d, 18, 12);
      dualAttack[i] = BrisvaneTimed(AnimIndex::Attack + d, 34, 8);
      twoHandWalk[i] = BrisvaneTimed(AnimIndex::Walk + d, 18, 12);
      twoHandIdle[i] = BrisvaneTimed(AnimIndex::Idle + d, 14, 12);
      twoHandAttack[i] = BrisvaneTimed(AnimIndex::Attack + d, 26, 8);
      // The swung attack has 10 frames instead of 8: 10 / 28 is about 0.36 s, against 8 / 26,
      // about 0.31 s, for the plain two-handed one.
      twoHandSwungAttack[i] = BrisvaneTimed(AnimIndex::Attack + d, 28, 10);
    }
    // The index given here isn't the slot it is played from; Setup files it under the player's or
    // the partner's flourish slot.
    flourish = BrisvaneTimed(AnimIndex::Idle + 4, 12, 18);
    extra = BrisvaneTimed(AnimIndex::SkillAttack, 15, 8);
    throwPose = BrisvaneTimed(AnimIndex::SkillAttack, 24, 8);
    enemySkill = BrisvaneTimed(AnimIndex::SkillAttack, 20, 8);
  }
};

// Built at the first call and shared by every such actor afterwards, so it must not be changed for
// a single one.
const BrisvaneTables& BrisvaneAnims() {
  static const BrisvaneTables tables;
  return tables;
}

// last is included, which is why callers pass Max - 1 or a direction count less one. Writing the
// base again also undoes what an earlier stance put there.
void SetBrisvaneBase(CActor& owner, int first, int last) {
  const BrisvaneTables& t = BrisvaneAnims();
  for (int i = first; i <= last; ++i) owner.SetAnimation(i, t.base[static_cast<size_t>(i)]);
}

bool IsBrisvaneDisabling(int condition) {
  switch (static_cast<eConditionType>(condition)) {
    case eConditionType::Sleep:
    case eConditionType::Freeze:
    case eConditionType::Scapegoat:
    case eConditionType::Berserk:
    case eConditionType::Dozing:
    case eConditionType::Slumber:
    case eConditionType::Hibernation:
    case eConditionType::Sealed: return true;
    default: return false;
  }
}

}  // namespace

// The game's answer, as every actor reads it; the floor's flag where the game gives none.
bool IsFloorTimeStopped() {
  // When the service is set its answer is final, even a "no" while the floor's flag is up; the
  // flag is read only without it.
  const auto& stopped = ActorServices::getInstance().timeStopped;
  return stopped ? stopped() : (GetFloorFlags() & FloorFlagTimeStopped) != 0;
}

void BrisvaneRunNow(CCommandController& steps) { charsteps::RunStepsNow(steps, "Brisvane"); }

void Brisvane::Setup() {
  ClearAttackMethods();
  CActor* owner = GetActor();
  const BrisvaneTables& t = BrisvaneAnims();
  charsteps::ReportMissingLooks(*owner, "Brisvane", Brisvane::kActorType);
  switch (owner->category_) {
    case eActorCategory::Player:
      // The whole range is filled first, so the three player motions that follow can't be
      // overwritten by it.
      SetBrisvaneBase(*owner, 0, AnimIndex::Max - 1);
      owner->SetAnimation(kPlayerFlourishAnim, t.flourish);
      owner->SetAnimation(kPlayerExtraAnim, t.extra);
      owner->SetAnimation(kPlayerThrowAnim, t.throwPose);
      AddSkills(*this, kBrisvanePlayerMethods);
      break;
    case eActorCategory::Friend:
      SetBrisvaneBase(*owner, 0, AnimIndex::Sleep);
      SetBrisvaneBase(*owner, AnimIndex::Idle, AnimIndex::Idle + DirectionCount - 1);
      owner->SetAnimation(AnimIndex::SkillAttack, t.throwPose);
      owner->SetAnimation(AnimIndex::SkillAttack + 1, t.base[AnimIndex::SpellCardBrandish]);
      owner->SetAnimation(AnimIndex::SkillAttack + 2, t.base[AnimIndex::SpellCardChant]);
      owner->SetAnimation(kPartnerFlourishAnim, t.flourish);
      AddSkills(*this, kBrisvanePartnerMethods);
      // Needs the methods built already, so it must stay after AddSkills.
      GetAttackMethod(kBrisvaneCardIndex)->power_ = kBrisvaneCardPower;
      break;
    case eActorCategory::NonPlayer:
      SetBrisvaneBase(*owner, 0, AnimIndex::Sleep);
      charsteps::SetDirAnims(*owner, AnimIndex::Idle, t.nonPlayerIdle);
      AddSkills(*this, kStrikeOnlyMethods);
      break;
    default: {
      owner->SetAnimation(AnimIndex::SkillAttack, t.enemySkill);
      AddSkills(*this, kBrisvaneHostileMethods);
      CAttackMethod* warp = GetAttackMethod(kBrisvaneTeleportIndex);
      const int rank = owner->rank_;
      // Ranks 0 and 1 reach 5, rank 2 reaches 10 and rank 3 reaches 15, and the sight range
      // follows. Above that the shape alone lets the warp go anywhere, and the range is only set
      // to 1.
      if (rank <= kBrisvaneDiamondRanks) {
        warp->reachShape_ = eReachShape::Diamond;
        warp->range_ = static_cast<int8_t>(std::max(kBrisvaneRangePerRank, kBrisvaneRangePerRank * rank));
        warp->sightRange_ = warp->range_;
      } else {
        warp->reachShape_ = eReachShape::Anywhere;
        warp->range_ = 1;
      }
      break;
    }
  }
  // Starts the count afresh but leaves the floor's flag alone, so Setup doesn't end a time stop in
  // progress.
  timeStopTurns_ = 0;
}

void Brisvane::OnUpdate(float dt) { UpdateIdleAnimTimer(idleTimer_, dt, kPlayerFlourishAnim, kPartnerFlourishAnim); }

// Only the player's actor is shown on the HUD, and the service may be unset.
void Brisvane::TellHud() {
  if (GetActor()->category_ != eActorCategory::Player) return;
  if (const auto& change = ActorServices::getInstance().changeHudActor) change(GetActor()->actorType_);
}

// The count starts from 0 again, so each new stop gets its full share of free turns.
void Brisvane::StartTimeStop() {
  if (DungeonRunRecord* status = GetFloorStatus()) status->floorState.floorRuleFlags |= FloorFlagTimeStopped;
  timeStopTurns_ = 0;
  TellHud();
}

// The flag goes down first, so the animations, the shop and the HUD are dealt with after the
// floor's flag says time runs again. The shop is checked here for what was carried off during the
// stop.
void Brisvane::EndTimeStop() {
  if (DungeonRunRecord* status = GetFloorStatus()) {
    // The mask clears this one bit only; the other rules of the floor share the same word.
    status->floorState.floorRuleFlags = static_cast<uint16_t>(status->floorState.floorRuleFlags & ~FloorFlagTimeStopped);
  }
  CAnimContainer::getInstance().PauseAll(false);
  if (CDungeonMap* map = GetActor()->floorMap_ ? GetActor()->floorMap_ : GetMap()) map->GetShop().CheckShoplifting();
  timeStopTurns_ = 0;
  TellHud();
}

void Brisvane::OnTurnEndHook() {
  CActor* owner = GetActor();
  if (owner->category_ != eActorCategory::Player || !IsFloorTimeStopped()) return;
  // Counts before comparing, so exactly kFreeTurns turn ends are free. If it were 3, the fourth
  // would be the first to cost power.
  if (++timeStopTurns_ <= kFreeTurns) return;
  GameData* game = ActorServices::getInstance().gameData;
  if (game == nullptr) return;
  const CDungeonMap* map = owner->floorMap_ ? owner->floorMap_ : GetMap();
  const uint32_t cost = map && map->floorType_ == eFloorType::Boss ? kBossFloorDrainPerTurn : kDrainPerTurn;
  const uint32_t power = game->BarrageStock();
  // The power is unsigned: 5 less a cost of 8 would wrap to a huge number, so it stops at 0
  // instead.
  game->SetPower(power < cost ? 0 : power - cost);
  // Read again after the drain, so time starts on the very turn the stock runs out.
  if (game->BarrageStock() == 0) EndTimeStop();
}

void Brisvane::OnDamaged(const DamageResult& result) {
  // Only a pure condition that hit can end the stop; ordinary damage doesn't, however large.
  if (result.hit == 0 || result.request.formula != eDamageFormula::ConditionOnly || !IsFloorTimeStopped()) return;
  if (IsBrisvaneDisabling(result.condition)) EndTimeStop();
}

void Brisvane::FilterIncomingDamage(DamageResult& result, DamageRequest& request) {
  (void)request;
  // The partner's resistance works only while it can act, and only against pure conditions.
  // Everything else passes unchanged.
  if (IsActionRestricted() || GetActor()->category_ != eActorCategory::Friend ||
      result.request.formula != eDamageFormula::ConditionOnly) {
    return;
  }
  switch (static_cast<eConditionType>(result.condition)) {
    case eConditionType::Slow:
    // Clearing the hit turns the condition away.
    case eConditionType::Freeze: result.hit = 0; break;
    case eConditionType::Quick:
    case eConditionType::Quick2:
      // A negative duration is replaced before the bonus is added, since the sum would otherwise
      // stay near or below zero: -1 becomes 10 plus the draw, while 5 becomes 5 plus the draw.
      if (result.duration < 0) result.duration = 10;
      result.duration = static_cast<int16_t>(result.duration + RandomFacade::Instance().Range(1, 3));
      break;
    default: break;
  }
}

int Brisvane::GetBarrageCost(int index) const {
  // The slot turns free under the same test that changes its name below, so the label and the cost
  // switch together.
  if (index == kTimeStopSlot && IsFloorTimeStopped()) return 0;
  return IActorImpl::GetBarrageCost(index);
}

std::string Brisvane::GetBarrageName(int index) const {
  if (index == kTimeStopSlot && IsFloorTimeStopped()) return FormatConstText(kStoppedSlotNameKey, {});
  return IActorImpl::GetBarrageName(index);
}

void Brisvane::RefreshEquipAnimations() {
  CActor* owner = GetActor();
  if (owner->category_ != eActorCategory::Player && owner->category_ != eActorCategory::Friend) return;
  const BrisvaneTables& t = BrisvaneAnims();
  const TalvoGear gear = TalvoGearOf(owner->GetEquipment(eEquipSlot::Weapon), owner->GetEquipment(eEquipSlot::Shield));
  using enum eOverlayKind;
  constexpr eOverlaySide side = eOverlaySide::PlayerSide;
  // A, B and C take the idle, walk and attack overlays. Index 0 is the weapon's and index 1 the
  // shield's or second weapon's. swungThird changes the attack overlay only.
  const auto weaponOverlays = [&](bool swungThird) {
    owner->SetEquipOverlayA(0, &WeaponOverlay(Idle, side));
    owner->SetEquipOverlayB(0, &WeaponOverlay(Walk, side));
    owner->SetEquipOverlayC(0, &WeaponOverlay(Attack, side, swungThird));
  };
  const auto shieldOverlays = [&]() {
    owner->SetEquipOverlayA(1, &ShieldOverlay(Idle, side));
    owner->SetEquipOverlayB(1, &ShieldOverlay(Walk, side));
    owner->SetEquipOverlayC(1, &ShieldOverlay(Attack, side));
  };
  // The one-handed stance has only its own attack, so walk and idle are put back to the base in
  // case a two-handed or two-weapon stance had replaced them.
  const auto baseWalkIdle = [&]() {
    SetBrisvaneBase(*owner, AnimIndex::Walk, AnimIndex::Walk + DirectionCount - 1);
    SetBrisvaneBase(*owner, AnimIndex::Idle, AnimIndex::Idle + DirectionCount - 1);
  };
  switch (TalvoStanceOf(gear)) {
    case eTalvoStance::OneHanded:
      baseWalkIdle();
      charsteps::SetDirAnims(*owner, AnimIndex::Attack, t.oneHandAttack);
      weaponOverlays(false);
      if (gear.shieldSlotItem) shieldOverlays();
      break;
    case eTalvoStance::TwoWeapons:
      charsteps::SetDirAnims(*owner, AnimIndex::Walk, t.dualWalk);
      charsteps::SetDirAnims(*owner, AnimIndex::Idle, t.dualIdle);
      charsteps::SetDirAnims(*owner, AnimIndex::Attack, t.dualAttack);
      weaponOverlays(false);
      // The second weapon takes the place of the shield, so index 1 gets weapon overlays here.
      owner->SetEquipOverlayA(1, &WeaponOverlay(Idle, side));
      owner->SetEquipOverlayB(1, &WeaponOverlay(Walk, side));
      owner->SetEquipOverlayC(1, &WeaponOverlay(Attack, side));
      break;
    case eTalvoStance::TwoHanded:
      charsteps::SetDirAnims(*owner, AnimIndex::Walk, t.twoHandWalk);
      charsteps::SetDirAnims(*owner, AnimIndex::Idle, t.twoHandIdle);
      // The body's motion and the weapon overlay below follow the same flag; choosing them apart
      // would draw the weapon out of step with the body.
      charsteps::SetDirAnims(*owner, AnimIndex::Attack, gear.thrustOrBlow ? t.twoHandSwungAttack : t.twoHandAttack);
      weaponOverlays(gear.thrustOrBlow);
      shieldOverlays();  // both slots, an empty shield slot too
      break;
    case eTalvoStance::Plain:
      // Undoes any earlier stance: the first range runs through the last attack direction, and
      // idle is restored apart from it.
      SetBrisvaneBase(*owner, 0, AnimIndex::Attack + DirectionCount - 1);
      SetBrisvaneBase(*owner, AnimIndex::Idle, AnimIndex::Idle + DirectionCount - 1);
      if (gear.weapon) weaponOverlays(true);
      if (gear.shieldSlotItem) shieldOverlays();
      break;
  }
}

bool Brisvane::IsStandingAnim() const {
  if (IActorImpl::IsStandingAnim()) return true;
  const CActor* owner = GetActor();
  // The flourish counts as standing too. The player and the partner keep it in different slots, so
  // each slot is accepted only for its own category.
  return (owner->category_ == eActorCategory::Player && owner->curAnim_ == kPlayerFlourishAnim) ||
         (owner->category_ == eActorCategory::Friend && owner->curAnim_ == kPartnerFlourishAnim);
}
