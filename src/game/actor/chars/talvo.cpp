/*
 * Runs Talvo's behaviour, which branches on the actor's category throughout. Setup builds the
 * skill list, animation records and voice set from category and costume, and the turn, damage and
 * death hooks then pick skills from that list by fixed index, so Setup has to come first. For a
 * partner, OnDamaged or ConfirmDeath starts fantasy nature, OnTurnAI counts its turns, and
 * EndFantasy or a reset closes it; these share active_, used_ and the two counters. While the
 * auras exist, OnUpdate advances them and the two draw hooks place them on the actor. The
 * functions at the end sort her equipment into a stance and write that stance's records and
 * overlays into the actor.
 */
#include "game/actor/chars/talvo.h"

#include <memory>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/action/attackaction.h"
#include "game/actor/actoranim.h"
#include "game/actor/actorenums.h"
#include "game/actor/actorservices.h"
#include "game/actor/chars/charsteps.h"
#include "game/actor/chars/talvoanims.h"
#include "game/actor/damagerecords.h"
#include "game/attack/allcancelskill.h"
#include "game/attack/generalattack.h"
#include "game/attack/itemuseskill.h"
#include "game/attack/playercards.h"
#include "game/attack/strikeattack.h"
#include "game/condition/condition.h"
#include "game/condition/protectiveconditions.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/dungeontypes.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/turnmanager.h"
#include "game/dungeon/turnrules.h"
#include "game/item/equipimpl.h"
#include "game/item/item.h"
#include "game/item/itemdatabase.h"
#include "game/script/drawenums.h"
#include "game/state/gamedata.h"
#include "game/state/gamerandom.h"
#include "vx/system/logging.h"

namespace {

// The costume worn: the stored variant, the plain one for anything else.
eCosType WornCostume() {
  // Without game data the variant counts as 0. The range check comes before the cast, so a stored
  // number beyond the known costumes cannot turn into an enum value that has no meaning.
  const GameData* data = ActorServices::getInstance().gameData;
  const uint16_t variant = data ? data->GetCharacterVariant(Talvo::kActorType) : 0;
  return variant < static_cast<uint16_t>(eCosType::CosTypeMax) ? static_cast<eCosType>(variant)
                                                                : eCosType::TalvoDefault;
}

int VoiceSetOf(eCosType costume) {
  switch (costume) {
    case eCosType::TalvoR: return 1;
    case eCosType::TalvoSanta: return 2;
    case eCosType::TalvoSwim: return 3;
    default: return 0;
  }
}

// Three rows share eSkillId::Barrage, so the id alone does not tell them apart; the class named in
// each row does.
constexpr SkillRow kPlayerMethods[] = {
    BasicRow<CGeneralAttack>(),
    SkillRowOf<YinYangBarrage>(eSkillId::Barrage, eAttackType::Barrage, eDamageFormula::Skill, eReachShape::Line, 10,
                               10),
    SkillRowOf<SpecterBuster>(eSkillId::Barrage, eAttackType::Barrage, eDamageFormula::Skill, eReachShape::Line, 5,
                              10),
    SkillRowOf<SealingNeedle>(eSkillId::Barrage, eAttackType::Barrage, eDamageFormula::Skill, eReachShape::Line, 127,
                              30),
    SkillRowOf<DoubleSanctuaryMethod>(eSkillId::DoubleSanctuary, eAttackType::Skill, eDamageFormula::Skill,
                                      eReachShape::Square, 1, 10),
};

// The two cards sit between the partner's own skills; their parameters are the cards' own.
constexpr SkillRow kFriendMethods[] = {
    BasicRow<CGeneralAttack>(),
    SkillRowOf<YinYangBarragePartner>(eSkillId::Barrage, eAttackType::Barrage, eDamageFormula::Skill,
                                      eReachShape::Diamond, 3, 15),
    BasicRow<CFantasticSealingMethod>(),
    BasicRow<CDragonKillerMethod>(),
    SkillRowOf<FantasyNature>(eSkillId::FantasyNature, eAttackType::Skill, eDamageFormula::Normal,
                              eReachShape::Adjacent, 1, 0),
    SkillRowOf<SpreadAmulet>(eSkillId::SpreadAmulet, eAttackType::Barrage, eDamageFormula::Skill, eReachShape::Line, 3,
                             0),
};
// OnDamaged and ConfirmDeath queue these two by index. A row inserted ahead of them stops the
// build here instead of making the hooks queue another skill.
static_assert(kFriendMethods[Talvo::kFantasyNatureIndex].id == eSkillId::FantasyNature &&
                  kFriendMethods[Talvo::kSpreadAmuletIndex].id == eSkillId::SpreadAmulet,
              "the partner's hooks find their skills at these indices");

constexpr SkillRow kNonPlayerMethods[] = {BasicRow<CStrikeAttack>()};

// Rank04 (byte 3) casts the sealing card; Rank03 (byte 2) raises the barrier.
constexpr SkillRow kEnemyMethods[] = {
    BasicRow<CStrikeAttack>(),
    SkillRow{.make = &MakeMethod<CFantasticSealingMethod>, .fromRank = 3},
    SkillRowOf<DoubleSanctuaryMethod>(eSkillId::DoubleSanctuary, eAttackType::Skill, eDamageFormula::Skill,
                                      eReachShape::Square, 1, 20, 2),
};

// OnTurnAI fetches the dispel from this list by kAllcancelIndex, so its place in the order
// matters.
constexpr SkillRow kBossMethods[] = {
    BasicRow<CGeneralAttack>(),
    BasicRow<CFantasticSealingMethod>(),
    SkillRowOf<DoubleSanctuaryMethod>(eSkillId::DoubleSanctuary, eAttackType::Skill, eDamageFormula::Skill,
                                      eReachShape::Square, 1, 15),
    SkillRowOf<SealingNeedle>(eSkillId::Barrage, eAttackType::Barrage, eDamageFormula::Skill, eReachShape::Line, 127,
                              30),
    BasicRow<CDragonKillerMethod>(),
    BasicRow<CAllcancelMethod>(),
    BasicRow<CTalvoUseItemMethod>(),
};
// Seven rows equal 5 + 2, which puts the dispel second to last. The length alone is compared, so
// keep the order when exchanging rows.
static_assert(std::size(kBossMethods) == Talvo::kAllcancelIndex + 2, "the boss's dispel sits at its index");

// The partner's cards: chosen less often, the sealing stronger.
constexpr int8_t kFriendSealingWeight = 5;
constexpr float kFriendSealingPower = 1.25f;
constexpr int8_t kFriendDragonKillerWeight = 8;
// Counted from the basic attack at 0 in kFriendMethods; both indices must follow when rows there
// move.
constexpr int kFriendSealingIndex = 2;
constexpr int kFriendDragonKillerIndex = 3;

// Both auras share type, size and anchor. The front one is also additive and faint, so that the
// actor stays visible through it. The caller owns the result.
std::unique_ptr<CEffect> MakeAura(CTextureContainer* textures, bool front) {
  auto aura = std::make_unique<CEffect>(textures);
  aura->SetEffectType(EffectTypeOf(Talvo::kAuraEffect));
  aura->drawLayer_ = 2;
  aura->centre_ = {0.5f, 0.78f};
  aura->scaling_ = {4.0f, 4.0f};
  aura->playOnce_ = 0;
  if (front) {
    aura->blendMode_ = static_cast<int32_t>(eBlendMode::Additive);
    aura->alpha_ = Talvo::kFrontAuraAlpha;
  }
  aura->SetAnim(0);
  aura->loopCount_ = -1;  // loops while fantasy nature lasts
  return aura;
}

}  // namespace

Talvo::Talvo(CActor* actor) : IActorImpl(actor) {}

// Defined here and not in the header, which just declares CEffect: deleting the auras needs the
// full type.
Talvo::~Talvo() = default;

// Unlike EndFantasy this also clears used_, so fantasy nature can start once more. Opacity and
// auras are not touched; callers deal with those.
void Talvo::ClearFantasy() {
  active_ = false;
  used_ = false;
  fantasyTurns_ = 0;
  counterCount_ = 0;
}

void Talvo::DeleteAuras() {
  behindAura_.reset();
  frontAura_.reset();
}

// Leaves used_ set, so the state cannot start a second time before a reset or a new setup. The
// Float condition is not removed here; OnTurnAI does that itself.
void Talvo::EndFantasy() {
  active_ = false;
  fantasyTurns_ = 0;
  counterCount_ = 0;
  GetActor()->alpha_ = 255;
  DeleteAuras();
}

void Talvo::CreateAuras() {
  // Each aura is checked by itself, so a repeated call keeps a running one and its place in the
  // loop.
  if (!behindAura_) behindAura_ = MakeAura(GetActor()->GetTextures(), false);
  if (!frontAura_) frontAura_ = MakeAura(GetActor()->GetTextures(), true);
}

void Talvo::Setup() {
  // Emptied before the switch refills it, so a second setup does not double the list. A category
  // without a case ends up with no methods.
  ClearAttackMethods();
  CActor* owner = GetActor();
  const eCosType costume = WornCostume();
  const bool costumeR = costume == eCosType::TalvoR;
  const eActorCategory category = owner->category_;
  if (category == eActorCategory::Player || category == eActorCategory::Friend ||
      category == eActorCategory::NonPlayer) {
    // For other costumes this sets the sheet she already has. Enemies and bosses skip the step and
    // keep theirs whatever the costume.
    owner->SetTexture(costumeR ? kSheetQuessaPlayerR : owner->textureId_);
  }
  SetUpAnimations(category, costumeR);
  charsteps::ReportMissingLooks(*owner, "Talvo", Talvo::kActorType);
  switch (category) {
    case eActorCategory::Player: AddSkills(*this, kPlayerMethods); break;
    case eActorCategory::Friend:
      AddSkills(*this, kFriendMethods);
      // The cards arrive with their own parameters, so the partner's values must be written after
      // AddSkills.
      GetAttackMethod(kFriendSealingIndex)->weight_ = kFriendSealingWeight;
      GetAttackMethod(kFriendSealingIndex)->power_ = kFriendSealingPower;
      GetAttackMethod(kFriendDragonKillerIndex)->weight_ = kFriendDragonKillerWeight;
      break;
    case eActorCategory::NonPlayer: AddSkills(*this, kNonPlayerMethods); break;
    case eActorCategory::Enemy: AddSkills(*this, kEnemyMethods); break;
    case eActorCategory::Boss: AddSkills(*this, kBossMethods); break;
    default: break;
  }
  // The double barrier sits at a different index in each list, 4 for the player and 2 for the
  // boss, so it is found by type. The cast gives null for other methods, which keep their weight.
  for (CAttackMethod* method : methods_) {
    if (dynamic_cast<DoubleSanctuaryMethod*>(method)) method->weight_ = DoubleSanctuaryMethod::WeightFor(category);
  }
  owner->voice_.SelectVoiceSet(VoiceSetOf(costume));
  ClearFantasy();
  DeleteAuras();
}

void Talvo::SetUpAnimations(eActorCategory category, bool costumeR) {
  CActor* owner = GetActor();
  const TalvoRecords& r = TalvoAnimRecords();
  // Both ends are included: standard(0, 40) writes 41 records.
  const auto standard = [owner](int first, int last) {
    for (int i = first; i <= last; ++i) owner->SetAnimation(i, DefaultAnimDef(i));
  };
  // The seven skill slots: the skill records, or the TalvoR costume's.
  const auto skills = [owner, &r, costumeR](int first, const AnimDef& sixth, const AnimDef& seventh) {
    // The row holds pointers, so the records are not copied before SetAnimation. They are used
    // within this call alone, which lets callers pass the result of a function as sixth or
    // seventh.
    const AnimDef* row[7] = {&r.skills[0], &r.skills[1], &r.skills[2], &r.skills[3], &r.skills[4], &sixth, &seventh};
    if (costumeR) {
      // The costume's two records alternate and also replace the sixth and seventh passed in; only
      // the fifth slot keeps its usual record.
      const AnimDef* worn[7] = {&r.costume[0], &r.costume[1], &r.costume[0], &r.costume[1],
                                &r.skills[4],  &r.costume[0], &r.costume[1]};
      for (int i = 0; i < 7; ++i) row[i] = worn[i];
    }
    for (int i = 0; i < 7; ++i) owner->SetAnimation(first + i, *row[i]);
  };
  switch (category) {
    case eActorCategory::Player:
      // The defaults go first, so that they cannot overwrite the special records written after
      // them. The skills then take slots 52 to 58.
      standard(0, AnimIndex::Max - 1);
      owner->SetAnimation(kPlayerFidgetAnim, r.fidget);
      owner->SetAnimation(kPlayerCastAnim, r.cast);
      skills(52, r.skills[0], r.skills[1]);
      break;
    case eActorCategory::Friend:
      // Stops at 40 because 41 holds the partner's fidget.
      standard(0, 40);
      owner->SetAnimation(kPartnerFidgetAnim, r.fidget);
      owner->SetAnimation(AnimIndex::SkillAttack, r.cast);
      skills(AnimIndex::SkillAttack + 1, DefaultAnimDef(AnimIndex::SpellCardBrandish),
             DefaultAnimDef(AnimIndex::SpellCardChant));
      break;
    case eActorCategory::NonPlayer: standard(0, 40); break;
    case eActorCategory::Enemy:
      // An enemy gets these two records and none of the defaults, which is why
      // RefreshEquipAnimations leaves enemies alone.
      owner->SetAnimation(AnimIndex::SkillAttack, r.enemy[0]);
      owner->SetAnimation(AnimIndex::SkillAttack + 1, r.enemy[1]);
      break;
    case eActorCategory::Boss:
      standard(0, AnimIndex::SpellCardChant);
      owner->SetAnimation(AnimIndex::SkillAttack, r.cast);
      for (int i = 0; i < 4; ++i) owner->SetAnimation(AnimIndex::SkillAttack + 1 + i, r.skills[static_cast<size_t>(i)]);
      break;
    default: break;
  }
}

void Talvo::OnUpdate(float dt) {
  if (behindAura_) behindAura_->Update(dt);
  if (frontAura_) frontAura_->Update(dt);
  // The auras advance in every category, but the idle fidget timer runs for the player alone.
  if (GetActor()->category_ == eActorCategory::Player) {
    UpdateIdleAnimTimer(idleTimer_, dt, kPlayerFidgetAnim, kPartnerFidgetAnim);
  }
}

void Talvo::DrawAura(CEffect* aura, Orrin::Graphics::IOrrinSpriteDraw* drawer, const FloatPoint& camera) {
  if (aura == nullptr) return;
  const CActor* owner = GetActor();
  // Copied on each draw, so the aura follows her as she moves. Under Float it is raised by the
  // hover offset too, or it would stay on the ground below her.
  aura->pixelPos_ = owner->pixelPos_;
  if (owner->HasCondition(eConditionType::Float)) aura->pixelPos_.y -= FloatHoverOffset(owner);
  aura->Draw(drawer, camera);
}

void Talvo::DrawBehind(Orrin::Graphics::IOrrinSpriteDraw* drawer, const FloatPoint& camera) {
  DrawAura(behindAura_.get(), drawer, camera);
}

void Talvo::DrawInFront(Orrin::Graphics::IOrrinSpriteDraw* drawer, const FloatPoint& camera) {
  DrawAura(frontAura_.get(), drawer, camera);
}

// Two separate jobs: a partner in fantasy nature counts a turn and leaves, and a boss offers its
// dispel. In other cases nothing happens.
void Talvo::OnTurnAI() {
  CActor* owner = GetActor();
  if (owner->category_ == eActorCategory::Friend && active_) {
    ++fantasyTurns_;
    const CDungeonMap* floor = Floor();
    const bool bossFloor = floor != nullptr && floor->floorType_ == eFloorType::Boss;
    // The count rises before the test, so with a limit of 10 turns 1 to 9 renew Float and the
    // tenth ends the state. With no floor the long limit applies.
    if (fantasyTurns_ < (bossFloor ? kBossFloorTurnLimit : kTurnLimit)) {
      // Added again each turn, so Float comes back if something removed it in between.
      owner->conditions_.Add(static_cast<int>(eConditionType::Float), -1, false);
    } else {
      EndFantasy();
      owner->conditions_.Remove(static_cast<int>(eConditionType::Float));
    }
    return;
  }
  if (owner->category_ != eActorCategory::Boss) return;
  CAttackMethod* dispel = GetAttackMethod(kAllcancelIndex);
  CDungeonMap* floor = Floor();
  if (dispel == nullptr || floor == nullptr) return;
  // Queues one dispel for each target that passes CanTarget, so several can be queued in the same
  // turn.
  const auto offer = [&](CActor* target) {
    if (target != nullptr && dispel->CanTarget(owner, target)) charsteps::QueueAttack(owner, target, dispel, false);
  };
  offer(floor->GetViewer());
  for (CActor* partner : floor->GetFriends()) offer(partner);
}

// The base handling runs first, for every category; the rest concerns partners.
void Talvo::OnDamaged(const DamageResult& result) {
  IActorImpl::OnDamaged(result);
  CActor* owner = GetActor();
  if (owner->category_ != eActorCategory::Friend) return;
  // The draw succeeds for 0 to 4 out of 0 to 99, thus 5 percent. It stands last in the condition,
  // so the random generator advances only when all the other tests have passed.
  if (result.hit != 0 && result.request.formula == eDamageFormula::Item && result.heal > 0 && !IsActionRestricted() &&
      GameRandom::Instance().nextUInt32() % 100 < static_cast<uint32_t>(kStrengtheningChance)) {
    owner->conditions_.Add(static_cast<int>(eConditionType::Strengthening), kStrengtheningTurns, false);
  }
  if (active_) {
    // Damage from herself, from no attacker or from a request marked noCounter gets no amulets in
    // return.
    if (charsteps::IsHurtingResult(result) && result.attacker != nullptr && result.attacker != owner &&
        result.request.noCounter == 0) {
      charsteps::QueueBehaviourReaction(owner, result.attacker, kSpreadAmuletIndex);
      ++counterCount_;
    }
  } else if (!used_ && IsInDanger()) {
    charsteps::QueueBehaviourReaction(owner, result.attacker, kFantasyNatureIndex);
    // Set when the skill is queued, not when it runs: a further hit before then takes the counter
    // branch and does not queue fantasy nature again.
    active_ = true;
    used_ = true;
  }
}

// True lets the death go ahead, false calls it off. Each path that returns false has first put her
// HP back.
bool Talvo::ConfirmDeath(const DeadInfo& /*info*/) {
  CActor* owner = GetActor();
  if (owner->category_ != eActorCategory::Friend) return true;
  // Normally 1 HP. With a maximum of 1 or less she gets the maximum itself, so HP never exceeds
  // it.
  const auto keepAlive = [owner] { owner->hp_ = owner->maxHp_ <= 1 ? owner->maxHp_ : 1; };
  if (active_) {
    keepAlive();
    return false;
  }
  // At 0 HP the limit on HP is met anyway, so the outcome depends on the number of foes close by
  // and on her being free to act.
  if (!used_ && IsInDanger()) {
    keepAlive();
    charsteps::QueueAttack(owner, nullptr, GetAttackMethod(kFantasyNatureIndex), false);
    active_ = true;
    used_ = true;
    return false;
  }
  // She really dies here, so auras and translucence must not stay on the body.
  EndFantasy();
  return true;
}

bool Talvo::TryCounterAttack(const ReactionRecord& record) {
  // The parameter is a position in the current method list, so a queued record relies on that list
  // keeping its order.
  charsteps::QueueAttack(GetActor(), record.other, GetAttackMethod(record.parameter), true);
  return true;
}

void Talvo::ResetAI() {
  ClearFantasy();
  // ClearFantasy does not restore opacity, so a reset during fantasy nature would leave her
  // translucent without this.
  GetActor()->alpha_ = 255;
  DeleteAuras();
  IActorImpl::ResetAI();
}

void Talvo::FilterIncomingDamage(DamageResult& result, DamageRequest& /*request*/) {
  // Clearing the hit flag is what turns the blow away; the damage figure stays in the result.
  // Results that do not hurt, such as healing, pass.
  if (GetActor()->category_ == eActorCategory::Friend && active_ && charsteps::IsHurtingResult(result)) result.hit = 0;
}

bool Talvo::RankFollowsLevel() const { return GetActor()->category_ != eActorCategory::Friend; }

bool Talvo::IsStandingAnim() const {
  // The fidget slots differ by category, and each counts only for its own: 50 for the player, 41
  // for a partner.
  if (IActorImpl::IsStandingAnim()) return true;
  const CActor* owner = GetActor();
  return (owner->category_ == eActorCategory::Player && owner->curAnim_ == kPlayerFidgetAnim) ||
         (owner->category_ == eActorCategory::Friend && owner->curAnim_ == kPartnerFidgetAnim);
}

bool Talvo::IsInDanger() const {
  const CActor* owner = GetActor();
  if (owner->category_ != eActorCategory::Friend) return false;
  // With a maximum of 50 the limit is 50 x 3 / 10 = 15: 15 HP qualifies, 16 does not. The cheap
  // tests come first, so the actor list is searched only when HP is low.
  if (owner->hp_ > owner->maxHp_ * 3 / 10 || IsActionRestricted()) return false;
  const CDungeonMap* floor = Floor();
  const CCell* cell = floor ? floor->GetCellAt(owner->GetPoints()) : nullptr;
  CGameObjManager* objects = CGameObjManager::FindInstance();
  if (cell == nullptr || objects == nullptr) return false;
  const bool corridor = cell->GetRoomIndex() < 0;
  int near = 0;
  for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
    const CActor* other = AsActor(obj);
    if (other == nullptr || other == owner || !other->IsAlive() || !other->IsHostileSide()) continue;
    // In a corridor a foe must pass the adjacency test; in a room being within range 1 is enough.
    const bool close = corridor ? CDungeonMap::IsAdjacent(other->GetPoints(), owner->GetPoints())
                                : floor->IsInRange(other->GetPoints(), owner->GetPoints(), 1);
    // The count rises only for foes that are close, and the search stops at the fifth.
    if (close && ++near >= kDangerFoes) return true;
  }
  return false;
}

TalvoGear TalvoGearOf(const IItemImpl* weapon, const IItemImpl* shieldSlot) {
  TalvoGear gear;
  gear.weapon = weapon != nullptr;
  gear.shieldSlotItem = shieldSlot != nullptr;
  gear.shieldSlotWeapon = shieldSlot != nullptr && shieldSlot->IsCategory(eItemCategory::Weapon);
  // The flags come from the weapon slot alone. Of the shield slot it matters only whether it holds
  // something and whether that is a weapon.
  gear.twoHanded = HasWeaponFlag(weapon, static_cast<uint8_t>(eWeaponFlags::TWOHANDED));
  gear.thrustOrBlow = HasWeaponFlag(weapon, static_cast<uint8_t>(eWeaponFlags::THRUST)) ||
                      HasWeaponFlag(weapon, static_cast<uint8_t>(eWeaponFlags::BLOW));
  return gear;
}

eTalvoStance TalvoStanceOf(const TalvoGear& gear) {
  // The order decides: a two-handed weapon with another weapon in the shield slot counts as
  // TwoWeapons. A one-handed thrusting weapon falls through to Plain, as does an empty weapon
  // slot, even with a weapon in the shield slot.
  if (gear.weapon && gear.shieldSlotWeapon) return eTalvoStance::TwoWeapons;
  if (gear.weapon && gear.twoHanded) return eTalvoStance::TwoHanded;
  if (gear.weapon && !gear.thrustOrBlow) return eTalvoStance::OneHanded;
  return eTalvoStance::Plain;
}

namespace {

// Writes the record unless the slot holds it already: a playing walk or
// idle does not start over each time the gear is looked at again.
void SetRecord(CActor& actor, int index, const AnimDef& record) {
  const std::vector<AnimDef>& table = actor.GetAnimTable();
  // An index beyond the table has nothing to compare with and goes straight to SetAnimation.
  if (static_cast<size_t>(index) < table.size()) {
    const AnimDef& held = table[static_cast<size_t>(index)];
    if (held.fps == record.fps && held.loops == record.loops && held.frameCount == record.frameCount &&
        held.flags == record.flags && held.frames == record.frames && held.pages == record.pages) {
      return;
    }
  }
  actor.SetAnimation(index, record);
}

}  // namespace

// Every stance writes all walk, idle and attack records, with null standing for the defaults. That
// way putting a weapon away also undoes the previous stance's records.
void ApplyTalvoStance(CActor& actor, const TalvoGear& gear, bool costumeR) {
  const auto setRecords = [&actor](const TalvoStanceRecords* walkIdle, const TalvoStanceRecords* attack) {
    for (int d = 0; d < DirectionCount; ++d) {
      const size_t i = static_cast<size_t>(d);
      SetRecord(actor, AnimIndex::Walk + d, walkIdle ? walkIdle->walk[i] : DefaultAnimDef(AnimIndex::Walk + d));
      SetRecord(actor, AnimIndex::Idle + d, walkIdle ? walkIdle->idle[i] : DefaultAnimDef(AnimIndex::Idle + d));
      SetRecord(actor, AnimIndex::Attack + d, attack ? attack->attack[i] : DefaultAnimDef(AnimIndex::Attack + d));
    }
  };
  eTalvoOverlayCase overlays = eTalvoOverlayCase::Plain;
  bool bothSlots = false;  // the two-hand stances hold both slots' overlays, worn or not
  switch (TalvoStanceOf(gear)) {
    case eTalvoStance::TwoWeapons: {
      const TalvoStanceRecords& set = TalvoStanceAnims(eTalvoStanceSet::TwoWeapons);
      setRecords(&set, &set);
      overlays = eTalvoOverlayCase::TwoWeapons;
      bothSlots = true;
      break;
    }
    case eTalvoStance::TwoHanded:
      // Walk and idle are the same for all two-handed weapons; thrusting or blunt ones change the
      // attack and the overlays.
      setRecords(&TalvoStanceAnims(eTalvoStanceSet::TwoHandedPlain),
                 &TalvoStanceAnims(gear.thrustOrBlow ? eTalvoStanceSet::TwoHandedSwung
                                                     : eTalvoStanceSet::TwoHandedPlain));
      overlays = gear.thrustOrBlow ? eTalvoOverlayCase::TwoHandedSwung : eTalvoOverlayCase::TwoHandedPlain;
      bothSlots = true;
      break;
    case eTalvoStance::OneHanded:
      // One weapon in one hand changes the attack alone; walk and idle return to the defaults.
      setRecords(nullptr, &TalvoStanceAnims(eTalvoStanceSet::OneHanded));
      overlays = eTalvoOverlayCase::OneHanded;
      break;
    case eTalvoStance::Plain: setRecords(nullptr, nullptr); break;
  }
  for (int slot = 0; slot < 2; ++slot) {
    const bool worn = slot == 0 ? gear.weapon : gear.shieldSlotItem;
    // Outside the two-hand stances an empty slot is skipped, and its overlays are not written.
    if (!bothSlots && !worn) continue;
    const TalvoOverlays set = TalvoOverlaySet(overlays, slot, costumeR);
    // The letters stand for idle, walk and attack in that order, unlike the walk, idle, attack
    // order of the records above.
    actor.SetEquipOverlayA(slot, set.idle);
    actor.SetEquipOverlayB(slot, set.walk);
    actor.SetEquipOverlayC(slot, set.attack);
  }
}

void Talvo::RefreshEquipAnimations() {
  CActor* owner = GetActor();
  if (owner->category_ == eActorCategory::Enemy) return;
  const TalvoGear gear = TalvoGearOf(owner->GetEquipment(eEquipSlot::Weapon), owner->GetEquipment(eEquipSlot::Shield));
  // The costume is read anew on each refresh, so the overlays follow the variant stored at that
  // moment.
  ApplyTalvoStance(*owner, gear, WornCostume() == eCosType::TalvoR);
}
