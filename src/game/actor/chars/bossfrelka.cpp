/*
 * Drives an ice boss by a cast phase and a frozen field that surrounds her for a number of turns.
 * The turn hook queues casts by phase and period, lets the field touch neighbours on the player's
 * side, and counts the field down. While the field lasts, blows from adjacent attackers are
 * countered and her own strikes freeze items the player carries. Field tiles pass from the live
 * list to fading groups, which the frame update dims and releases. Tiles belong to the object
 * manager, so each stored pointer is checked against its list before use.
 */
#include "game/actor/chars/bossfrelka.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>

#include "game/action/actionmanager.h"
#include "game/action/attackaction.h"
#include "game/actor/actoranim.h"
#include "game/action/damagesequences.h"
#include "game/actor/chars/charsteps.h"
#include "game/anim/animcontainer.h"
#include "game/attack/generalattack.h"
#include "game/attack/generalbarrage.h"
#include "game/condition/condition.h"
#include "game/dungeon/animationobjectlist.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttypes.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/messagelog.h"
#include "game/dungeon/turnrules.h"
#include "game/item/inventory.h"
#include "game/item/item.h"
#include "game/item/orbdata.h"
#include "game/sound/setypes.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

constexpr const char* kFrelkaFrozeItemKey = "const_g_pszItemFlagMessage_4";
constexpr int kFrelkaWalkFps = 15;
constexpr eSEType kFrelkaStrikeSe = eSEType::SE0300;
constexpr eEffectType kFrelkaStrikeHit = eEffectType::hit_yuki;
constexpr eEffectType kFrelkaTile = eEffectType::ColdWare_Icefloor;
constexpr float kFrelkaTileScale = 0.79f;
constexpr FloatPoint kFrelkaTileOffset{50.0f, 50.0f};

// The other two lists copy rows 2 to 4 from here by index, so reordering these rows changes the
// skills of friends and bosses as well.
constexpr SkillRow kFrelkaPlayerMethods[] = {
    BasicRow<CStrikeAttack>(),
    BasicRow<CGeneralBarrage>(),
    SkillRowOf<IceMass>(eSkillId::IceMass, eAttackType::Skill, eDamageFormula::Skill, eReachShape::Diamond, 3, 10),
    SkillRowOf<FrozenRay>(eSkillId::FrozenRay, eAttackType::Skill, eDamageFormula::Skill, eReachShape::Line, 127, 10),
    SkillRowOf<PerfectFreeze>(eSkillId::PerfectFreeze, eAttackType::Skill, eDamageFormula::Fixed, eReachShape::SameRoom,
                              1, 100),
};
constexpr SkillRow kFrelkaFriendMethods[] = {
    BasicRow<CStrikeAttack>(),
    kFrelkaPlayerMethods[2],
    kFrelkaPlayerMethods[3],
    kFrelkaPlayerMethods[4],
};
// The touch and its counter share one skill id but are different classes. The assertion below
// compares ids and would not notice the two rows being swapped.
constexpr SkillRow kFrelkaBossMethods[] = {
    BasicRow<BossFrelkaAttack>(),
    kFrelkaPlayerMethods[2],
    kFrelkaPlayerMethods[3],
    kFrelkaPlayerMethods[4],
    SkillRowOf<FreezeTouchMe>(eSkillId::FreezeTouchMe, eAttackType::Skill, eDamageFormula::Normal,
                              eReachShape::Adjacent, 1, 0),
    SkillRowOf<FreezeTouchMeCounter>(eSkillId::FreezeTouchMe, eAttackType::Skill, eDamageFormula::Normal,
                                     eReachShape::Adjacent, 1, 0),
    SkillRowOf<IcicleMachineGun>(eSkillId::IcicleMachineGun, eAttackType::Barrage, eDamageFormula::Skill,
                                 eReachShape::SameRoom, 1, 5),
};
static_assert(kFrelkaBossMethods[BossFrelka::kPerfectFreezeIndex].id == eSkillId::PerfectFreeze &&
                  kFrelkaBossMethods[BossFrelka::kTouchIndex].id == eSkillId::FreezeTouchMe &&
                  kFrelkaBossMethods[BossFrelka::kCounterIndex].id == eSkillId::FreezeTouchMe,
              "the hooks address the boss list by index");

// Narrower than the choice of list in Setup: a category outside player, friend, enemy and boss
// gets the boss list there, but neither the turn logic nor the counter.
bool FrelkaFightsAsBoss(const CActor& actor) {
  return actor.category_ == eActorCategory::Enemy || actor.category_ == eActorCategory::Boss;
}

// The fairies the field leaves alone.
bool IsIceKin(const CActor& actor) {
  return actor.actorType_ == ActorTypeOf(eActorType::Frelka) || actor.actorType_ == ActorTypeOf(eActorType::Mivrosa);
}

// Whether the manager still lists the effect: a floor change releases every
// effect, after which the pointer must not be touched.
bool IsListedEffect(const CGameObjManager& objects, const CEffect* effect) {
  // Only addresses are compared. The object is read through the manager's own entry after a match,
  // so a stale pointer is not followed; an entry already marked released counts as gone.
  for (IGameObj* obj : objects.GetList(eGameObjType::Effector)) {
    if (obj == effect) return !obj->IsReleased();
  }
  return false;
}

void ReleaseListed(std::vector<CEffect*>& effects) {
  if (CGameObjManager* objects = CGameObjManager::FindInstance()) {
    for (CEffect* effect : effects) {
      if (IsListedEffect(*objects, effect)) objects->Release(effect);
    }
  }
  // Forgotten in any case, even without a manager, so that no pointer to a vanished effect stays
  // behind.
  effects.clear();
}

}  // namespace

BossFrelka::~BossFrelka() {
  CAnimContainer::getInstance().Stop(kColdWareSet);
  ReleaseFieldEffects();
}

void BossFrelka::Setup() {
  CActor* owner = GetActor();
  for (int d = 0; d < DirectionCount; ++d) {
    owner->SetAnimation(AnimIndex::Walk + d, DefaultAnimDef(AnimIndex::Walk + d));
    charsteps::SetAnimFps(*owner, AnimIndex::Walk + d, kFrelkaWalkFps);
  }
  ClearAttackMethods();
  switch (owner->category_) {
    case eActorCategory::Player:
      owner->SetSpellCardAnim(&FrelkaCastPose());
      for (int d = 0; d < DirectionCount; ++d) {
        // The player's idle rows are filled from the walk animation at the walk rate, so standing
        // looks like walking in place.
        owner->SetAnimation(AnimIndex::Idle + d, DefaultAnimDef(AnimIndex::Walk + d));
        charsteps::SetAnimFps(*owner, AnimIndex::Idle + d, kFrelkaWalkFps);
      }
      AddSkills(*this, kFrelkaPlayerMethods);
      break;
    case eActorCategory::Friend: AddSkills(*this, kFrelkaFriendMethods); break;
    default: AddSkills(*this, kFrelkaBossMethods); break;
  }
  turnCounter_ = 0;
  fieldTurns_ = 0;
  phase_ = 0;
  // Clears tiles of an earlier life as well as fading ones, so a repeated Setup starts without a
  // field.
  ReleaseFieldEffects();
}

void BossFrelka::OnUpdate(float dt) {
  const CActor* owner = GetActor();
  // The field's screen animation is placed in screen coordinates, so it has to follow the owner
  // and the camera on each update.
  if (fieldTurns_ > 0) {
    const CDungeonMap* floor = Floor();
    const FloatPoint at = ScreenAnimationOffset(floor ? floor->GetCamera() : nullptr, owner->pixelPos_);
    CAnimContainer::getInstance().SetPosition(kColdWareSet, at.x, at.y);
  }
  if (fading_.empty()) return;
  CGameObjManager* objects = CGameObjManager::FindInstance();
  // The index advances only when a group stays. Erasing moves the next group into the same slot,
  // and a plain increment would skip it.
  for (size_t i = 0; i < fading_.size();) {
    FadingGroup& group = fading_[i];
    group.elapsed += dt;
    // Staying below the limit keeps the factor above zero, so the conversion to an unsigned byte
    // cannot receive a negative value. Without a manager the group is dropped at once.
    if (group.elapsed < kFadeSeconds && objects != nullptr) {
      // Linear fade from the normal tile opacity: halfway through the time the tiles stand at half
      // of kTileAlpha.
      const auto alpha = static_cast<uint8_t>((1.0f - group.elapsed / kFadeSeconds) * kTileAlpha);
      for (CEffect* effect : group.effects) {
        if (IsListedEffect(*objects, effect)) effect->alpha_ = alpha;
      }
      ++i;
      continue;
    }
    ReleaseListed(group.effects);
    // The reference group is dead from here on; its effects have to be released before this line.
    fading_.erase(fading_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void BossFrelka::OnTurnAI() {
  CActor* owner = GetActor();
  if (!FrelkaFightsAsBoss(*owner)) return;
  bool cast = false;
  // Phase 0 casts on the first turn. A cast here restarts the count, and the increment below makes
  // it 1, so the next periodic cast comes exactly kCastPeriod turns later.
  if (phase_ == 0 || turnCounter_ % kCastPeriod == 0) {
    turnCounter_ = 0;
    cast = true;
  } else {
    // Products in 64 bits: a large maximum HP does not wrap.
    const int64_t hp = owner->hp_;
    const int64_t maxHp = owner->maxHp_;
    // The divisor of each phase's threshold: a half, a quarter, a twentieth.
    constexpr int64_t kThresholdDivisors[] = {2, 4, 20};
    if (phase_ >= 1 && phase_ <= static_cast<int32_t>(std::size(kThresholdDivisors))) {
      // Strictly below: with 1000 maximum HP the limits are 500, 250 and 50 in phases 1, 2 and 3.
      // A boss brought from full to 10 HP in phase 1 casts on three turns running, one phase each.
      cast = hp < maxHp / kThresholdDivisors[phase_ - 1];
    }
  }
  ++turnCounter_;
  if (cast) {
    // Raised by periodic casts too, so each threshold gives at most one cast until a reset, and a
    // periodic cast in phase 1 uses up the half-HP one. Past phase 3 the period alone decides.
    ++phase_;
    if (CActionManager* actions = CActionManager::GetInstance()) {
      actions->Add(std::make_unique<CAttackAction>(owner, nullptr, GetAttackMethod(kPerfectFreezeIndex)));
    }
  }
  // Also keeps the countdown at the end of the method from going below zero.
  if (fieldTurns_ == 0) return;
  CGameObjManager* objects = CGameObjManager::FindInstance();
  const CDungeonMap* floor = Floor();
  // A restricted boss touches nobody, but her field still loses its turn below.
  if (!IsActionRestricted() && objects != nullptr && floor != nullptr) {
    // Taken first: a touch may change the list.
    std::vector<CActor*> touched;
    for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
      CActor* other = AsActor(obj);
      if (other == nullptr || other == owner || !other->IsAlive() || !other->IsPlayerSide()) continue;
      if (other->HasCondition(eConditionType::Sheltered) || IsIceKin(*other)) continue;
      const auto& a = other->GetPoints();
      const auto& b = owner->GetPoints();
      // Both tests must pass. The sum lets a diagonal neighbour in, 1 + 1 = 2, and shuts out an
      // offset of 2 and 1, which makes 3.
      if (!floor->IsInRange(a, b, 1) || std::abs(a.x - b.x) + std::abs(a.y - b.y) > 2) continue;
      touched.push_back(other);
    }
    if (CActionManager* actions = CActionManager::GetInstance()) {
      for (CActor* other : touched) {
        actions->Add(std::make_unique<CAttackAction>(owner, other, GetAttackMethod(kTouchIndex)));
      }
    }
  }
  // Counted after the touches, so the field still works on its last turn and starts to fade at the
  // end of it.
  if (--fieldTurns_ == 0) EndField();
}

// The tiles fade out here, unlike at death or destruction, where they are released at once.
void BossFrelka::EndField() {
  CAnimContainer::getInstance().Stop(kColdWareSet);
  StartFading();
}

void BossFrelka::OnPositionChanged() {
  // Compares cells, so a position notice that leaves her on the same cell does not rebuild the
  // field. A real move fades the old tiles while new ones are laid.
  if (fieldTurns_ > 0 && GetActor()->GetPoints() != fieldCentre_) BuildFrozenField();
}

void BossFrelka::OnDamaged(const DamageResult& result) {
  IActorImpl::OnDamaged(result);
  CActor* owner = GetActor();
  if (!FrelkaFightsAsBoss(*owner) || fieldTurns_ == 0 || IsActionRestricted()) return;
  // A blow counts if it did damage, or if it was a pure condition request with a bad condition; a
  // harmless or missed one draws no answer.
  const bool hurts = result.damage > 0 || (result.request.formula == eDamageFormula::ConditionOnly &&
                                           Condition::IsBadType(result.condition));
  CActor* attacker = result.attacker;
  if (!hurts || attacker == nullptr || attacker == owner || result.request.noCounter != 0 || IsIceKin(*attacker) ||
      !CDungeonMap::IsAdjacent(attacker->GetPoints(), owner->GetPoints())) {
    return;
  }
  // TryCounterAttack uses the reaction's parameter as an index into the skill list, so this has to
  // be a boss-list index, which the category test above ensures.
  charsteps::QueueBehaviourReaction(owner, attacker, kCounterIndex);
}

bool BossFrelka::ConfirmDeath(const DeadInfo& /*info*/) {
  CAnimContainer::getInstance().Stop(kColdWareSet);
  ReleaseFieldEffects();
  return true;
}

bool BossFrelka::TryCounterAttack(const ReactionRecord& record) {
  CActionManager* actions = CActionManager::GetInstance();
  CAttackMethod* method = GetAttackMethod(record.parameter);
  // False tells the caller that no counter was queued, for instance when the parameter names no
  // skill in the current list.
  if (actions == nullptr || method == nullptr) return false;
  auto action = std::make_unique<CAttackAction>(GetActor(), record.other, method);
  // Marked before the action is handed over; after the move the pointer is empty.
  action->SetCounter(true);
  actions->Add(std::move(action));
  return true;
}

void BossFrelka::ResetAI() {
  turnCounter_ = 0;
  // Phase 0 makes the next turn cast again at once. The field's remaining turns are left alone.
  phase_ = 0;
  IActorImpl::ResetAI();
}

void BossFrelka::StartFading() {
  if (fieldEffects_.empty()) return;
  fading_.push_back(FadingGroup{std::move(fieldEffects_), 0.0f});
  // A moved-from vector is valid but its content is not specified; clearing it guarantees that new
  // tiles start from an empty list.
  fieldEffects_.clear();
}

void BossFrelka::BuildFrozenField() {
  StartFading();
  const CActor* owner = GetActor();
  const Orrin::Primitive::QzPoint centre = owner->GetPoints();
  // Recorded even if no tile can be made below, so OnPositionChanged does not try again until she
  // changes cell.
  fieldCentre_ = centre;
  CGameObjManager* objects = CGameObjManager::FindInstance();
  if (objects == nullptr) return;
  const int type = EffectTypeOf(kFrelkaTile);
  const float length = CEffect::GetDuration(type);
  for (int dy = -kFieldRadius; dy <= kFieldRadius; ++dy) {
    // Each row narrows with its distance from the centre, giving a diamond. A radius of 2 would
    // make rows of 1, 3, 5, 3 and 1 tiles, 13 in all.
    const int reach = kFieldRadius - std::abs(dy);
    for (int dx = -reach; dx <= reach; ++dx) {
      CEffect* tile = objects->CreateEffect(type);
      if (tile == nullptr) continue;
      tile->drawLayer_ = 0;
      tile->centre_ = {0.5f, 0.5f};
      tile->scaling_ = {kFrelkaTileScale, kFrelkaTileScale};
      tile->alpha_ = kTileAlpha;
      tile->pixelOffset_ = kFrelkaTileOffset;
      tile->SetPoints({centre.x + dx, centre.y + dy});
      tile->playOnce_ = 0;
      tile->SetAnim(0);
      // Out of step with each other.
      tile->Update(length * static_cast<float>(GameRandom::Instance().nextUInt32() / 4294967296.0));
      fieldEffects_.push_back(tile);
    }
  }
}

void BossFrelka::ReleaseFieldEffects() {
  ReleaseListed(fieldEffects_);
  // Groups still fading are released too; otherwise their tiles would stay on the floor after the
  // boss and her updates are gone.
  for (FadingGroup& group : fading_) ReleaseListed(group.effects);
  fading_.clear();
}

void BossFrelkaAttack::Prepare(IGameObj* user, IGameObj* target, CCommandController* sequence) {
  // Runs first, so that the sound and hit looks set below replace what the ordinary strike
  // prepared instead of being overwritten by it.
  CStrikeAttack::Prepare(user, target, sequence);
  swingSe_ = SETypeOf(kFrelkaStrikeSe);
  for (HitEffectRecord& record : hitEffects_) {
    record.look.effectId = EffectTypeOf(kFrelkaStrikeHit);
    record.seId = SETypeOf(kFrelkaStrikeSe);
  }
}

void BossFrelkaAttack::ApplyAttackerHeal(IGameObj* struck, const DamageResult& result) {
  CStrikeAttack::ApplyAttackerHeal(struck, result);
  CActor* user = AsActor(user_);
  CActor* target = AsActor(struck);
  if (user == nullptr || target == nullptr || user->actorType_ != BossFrelka::kActorType) return;
  // The field's state lives in the behaviour, not in the actor or the attack, so it is fetched
  // from there; another kind of behaviour ends the extra effect.
  const auto* boss = dynamic_cast<const BossFrelka*>(user->GetBehaviour());
  if (boss == nullptr || boss->fieldTurns_ == 0) return;
  // Only the player loses items. Kin are spared, and a sealed boss strikes without this effect.
  if (target->category_ != eActorCategory::Player || IsIceKin(*target) || user->HasCondition(eConditionType::Sealed)) {
    return;
  }
  FreezeRandomInventoryItems(*target);
}

const AnimDef& FrelkaCastPose() { return DefaultAnimDef(AnimIndex::SkillAttack); }
const AnimDef& FrelkaHeldCastPose() { return DefaultAnimDef(AnimIndex::SkillAttack + 1); }

int FrelkaSkillRow(const CActor& user) {
  return user.category_ == eActorCategory::Player ? AnimIndex::Max : AnimIndex::SkillAttack;
}

// Replaces two neighbouring rows: SkillAttack and the one after it, or Max and Max + 1 for the
// player, whose normal attack rows stay as they are.
void WriteFrelkaRows(CActor& user, const AnimDef& first, const AnimDef& second) {
  const int row = FrelkaSkillRow(user);
  user.SetAnimation(row, first);
  user.SetAnimation(row + 1, second);
}

DamageResult FrelkaHitOf(CActor& user, CActor& target, CAttackMethod& method, eDamageFormula formula, bool roll,
                         bool quietLog, bool visible) {
  // The context receives this object's address, so it has to live as long as the context is in
  // use.
  const BattleAttack attack = method.GetBattleAttack();
  BattleContext context;
  context.Init(&user, &target, &attack);
  DamageRequest request;
  request.attacker = &user;
  request.target = &target;
  request.attackType = eAttackType::Skill;
  request.formula = formula;
  request.stat = eDamageStat::Hp;
  request.damage = context.CalcDamage(formula);
  // With roll false the hit is certain and CheckHit is not called at all. Damage is computed
  // either way; the result's hit flag carries the outcome.
  const bool hit = !roll || context.CheckHit(eAttackType::Skill, kNoSwingSlot);
  DamageResult result = DamageResult::Initial(hit, quietLog, method.GetSkillId(), 0.0f);
  result.targetVisible = visible ? 1 : 0;
  // The target may alter the result while taking the blow, so the caller gets the state after it,
  // not the one built above.
  target.OnAttacked(result, request);
  return result;
}

void FreezeRandomInventoryItems(CActor& actor) {
  // The SunBathing orb protects the whole inventory, not single items.
  if (actor.FindEquipOrb(static_cast<int>(eOrbType::SunBathing)) || actor.inventory_ == nullptr) return;
  std::vector<IItemImpl*> loose;
  for (IItemImpl* item : actor.inventory_->Items()) {
    // Items already frozen are left out, so the draw is not wasted on them and an inventory frozen
    // throughout ends without a message.
    if (item != nullptr && !item->HasFlags(ItemStateFlags::Frozen)) loose.push_back(item);
  }
  if (loose.empty()) return;
  ShuffleArray(loose.data(), static_cast<int>(loose.size()));
  // Taking the front of the shuffled list picks different items each time round. The number drawn
  // is capped by what is there: one loose item means one frozen, whatever the draw.
  const size_t count = std::min(loose.size(), static_cast<size_t>(RandomFacade::Instance().Range(1, 3)));
  for (size_t i = 0; i < count; ++i) {
    // Logged before the flag is set, so the message is built from the item's state before
    // freezing.
    MessageLog::getInstance().AddMessage(FormatConstText(kFrelkaFrozeItemKey, {loose[i]->GetLogName()}));
    loose[i]->flags_ |= ItemStateFlags::Frozen;
  }
}
