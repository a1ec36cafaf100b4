/*
 * Fits one character with animations, attack rows and turn behaviour that differ by category.
 * Setup copies timings from a table built once and shared by all her actors, then adjusts single
 * methods by their position in the row lists. The turn hooks queue boss attacks, feed the enemy
 * and count a partner's hurt turns; OnDamaged raises the hurt_ flag which OnTurnAI turns into that
 * count and clears. RefreshEquipAnimations later lays weapon stances over the rows for all but
 * enemies and bosses.
 */
#include "game/actor/chars/tirnessa.h"

#include <array>
#include <cstddef>
#include <memory>
#include <span>

#include "game/action/actionmanager.h"
#include "game/action/attackaction.h"
#include "game/actor/actoranim.h"
#include "game/actor/actoranimdef.h"
#include "game/actor/actorenums.h"
#include "game/actor/chars/charstance.h"
#include "game/actor/chars/charsteps.h"
#include "game/actor/damagerecords.h"
#include "game/attack/generalattack.h"
#include "game/condition/conditionset.h"
#include "game/dictionaries/itemenums.h"
#include "game/dungeon/effecttypes.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/turnrules.h"
#include "game/item/foodimpl.h"
#include "game/item/inventory.h"
#include "game/item/item.h"
#include "game/sound/setypes.h"
#include "game/state/gamerandom.h"

namespace {

// Setup reaches into this list by position: the reflected rays have to stay at index 2, where
// their power is raised.
constexpr SkillRow kTirnessaPlayerMethods[] = {
    BasicRow<CGeneralAttack>(),
    SkillRowOf<PrismFeather>(eSkillId::Barrage, eAttackType::Barrage, eDamageFormula::Skill, eReachShape::Line, 10, 10),
    // The reflected rays.
    SkillRowOf<TirnessaPending>(eSkillId::Barrage, eAttackType::Barrage, eDamageFormula::Skill, eReachShape::Line, 5,
                                10),
    SkillRowOf<SqueezeBombPlayer>(eSkillId::Barrage, eAttackType::Barrage, eDamageFormula::Skill, eReachShape::Diamond,
                                  3, 5),
    // Her wave.
    SkillRowOf<TirnessaPending>(eSkillId::DestructionWave, eAttackType::Skill, eDamageFormula::Skill,
                                eReachShape::Diamond, 4, 0),
};

// Setup changes the rows at index 1 (power and sight) and index 3 (power), so a new row belongs at
// the end.
constexpr SkillRow kTirnessaPartnerMethods[] = {
    BasicRow<CGeneralAttack>(),
    // Her barrage, her wave.
    SkillRowOf<TirnessaPending>(eSkillId::Barrage, eAttackType::Barrage, eDamageFormula::Skill, eReachShape::Diamond, 3,
                                15),
    SkillRowOf<TirnessaPending>(eSkillId::DestructionWave, eAttackType::Skill, eDamageFormula::Fixed,
                                eReachShape::SameRoom, 1, 100),
    SkillRowOf<LaevatainPartner>(eSkillId::Laevatain, eAttackType::Skill, eDamageFormula::Normal, eReachShape::Square,
                                 3, 5),
    SkillRowOf<TirnessaPending>(eSkillId::ForbiddenGames, eAttackType::Skill, eDamageFormula::Fixed,
                                eReachShape::SameRoom, 1, 5),
};

// The first row does double duty: a bystander gets it alone through first(1), so the plain strike
// has to stay in front. The boss's sword is expected at index 1, and her turn hooks fetch their
// methods by index too.
constexpr SkillRow kTirnessaBossMethods[] = {
    BasicRow<ObrekAttack>(),
    SkillRowOf<LaevatainBoss>(eSkillId::Laevatain, eAttackType::Skill, eDamageFormula::Normal, eReachShape::Diamond, 5,
                              15),
    SkillRowOf<SqueezeBomb>(eSkillId::Barrage, eAttackType::Barrage, eDamageFormula::Fixed, eReachShape::SameRoom, 1,
                            0),
    // Her wave, her escape into stealth and her six-shot barrage.
    SkillRowOf<TirnessaPending>(eSkillId::DestructionWave, eAttackType::Skill, eDamageFormula::Normal,
                                eReachShape::SameRoom, 1, 0),
    SkillRowOf<TirnessaPending>(eSkillId::AndThenWillThereBeNone, eAttackType::Skill, eDamageFormula::Normal,
                                eReachShape::Adjacent, 1, 100),
    SkillRowOf<TirnessaPending>(eSkillId::Barrage, eAttackType::Barrage, eDamageFormula::Skill, eReachShape::SameRoom,
                                1, 100),
};

// The enemy's wave reaches by her rank (its row holds the lowest rank's);
// the sword comes from Rank03, its power growing with the rank.
constexpr SkillRow kTirnessaEnemyMethods[] = {
    BasicRow<ObrekAttack>(),
    SkillRowOf<TirnessaPending>(eSkillId::DestructionWave, eAttackType::Skill, eDamageFormula::Normal,
                                eReachShape::Square, 1, 100),
    SkillRowOf<Laevatain>(eSkillId::Laevatain, eAttackType::Melee, eDamageFormula::Normal, eReachShape::Adjacent, 1, 15,
                          2),
};

constexpr int kTirnessaEnemyWaveIndex = 1;
constexpr int kTirnessaEnemySwordIndex = 2;
constexpr int kTirnessaBossSwordIndex = 1;
constexpr int kTirnessaPartnerSwordIndex = 3;
constexpr int kTirnessaPlayerSqueezeIndex = 3;
// The enemy sword's power is 0.5 + 0.25 x rank byte: 1.0 at byte 2, 1.25 at byte 3 and 1.5 at byte
// 4.
constexpr float kTirnessaSwordPowerBase = 0.5f;
constexpr float kTirnessaSwordPowerPerRank = 0.25f;
constexpr float kTirnessaBossSwordPower = 2.0f;
constexpr float kTirnessaPartnerSwordPower = 1.5f;
constexpr float kTirnessaPartnerBarragePower = 1.5f;
constexpr float kTirnessaRaysPower = 1.25f;
constexpr int kTirnessaPartnerBarrageSight = 3;
constexpr int kTirnessaPartnerBarrageIndex = 1;
constexpr int kTirnessaPlayerRaysIndex = 2;

// Shape and range travel together, since a range means little without the shape it measures; Setup
// writes both over the row's values.
struct TirnessaWaveReach {
  eReachShape reach;
  int8_t range;
};
// The enemy's wave by rank byte: Rank01 and Rank02 the square around her,
// Rank03 and Rank04 wider diamonds, from Rank05 the whole room.
TirnessaWaveReach TirnessaWaveOfRank(int rank) {
  // The rank byte counts from zero, so byte 1 is Rank02 and byte 2 is Rank03. Anything below 0
  // falls in with the smallest reach, and anything above 3 with the whole room.
  if (rank <= 1) return {eReachShape::Square, 1};
  if (rank == 2) return {eReachShape::Diamond, 3};
  if (rank == 3) return {eReachShape::Diamond, 5};
  return {eReachShape::SameRoom, 1};
}

AnimDef TirnessaTimed(int index, int fps, int count) { return charsteps::TimedAnim(index, fps, count); }

using TirnessaDirSet = charsteps::DirAnims;

// The player's own records after the shared 50: 50 the idle flourish, 51-53
// spare motions, 54 the long cast, 55 its hold, 56 the sword and bomb motion.
constexpr int kTirnessaPlayerOwnCount = 7;

// Filled by the constructor and handed out as const afterwards. The stance rows keep pointers to
// its members, so the one instance has to outlive every actor that uses them.
struct TirnessaTables {
  std::array<AnimDef, AnimIndex::Max> player;
  std::array<AnimDef, kTirnessaPlayerOwnCount> playerOwn;
  TirnessaDirSet partnerWalk, partnerIdle, bossIdle;
  AnimDef partnerSkill, partnerHold, partnerIdleFlourish, bossSkill, bossHold, enemySkill;
  // The stances' row sets: plain, one-handed, two weapons, two-handed.
  TirnessaDirSet bareAttack, oneHandAttack, dualWalk, dualIdle, dualAttack, twoHandWalk, twoHandIdle, twoHandAttack,
      twoHandSwungAttack, partnerArmedAttack;

  TirnessaTables() {
    // Defaults go in first, so that slots which the direction loop below does not touch still hold
    // a valid record.
    for (int i = 0; i < AnimIndex::Max; ++i) player[static_cast<size_t>(i)] = DefaultAnimDef(i);
    for (int d = 0; d < DirectionCount; ++d) {
      const size_t i = static_cast<size_t>(d);
      // The arguments are slot, frames per second and frame count, so this walk lasts 17 / 20 =
      // 0.85 seconds.
      player[static_cast<size_t>(AnimIndex::Walk + d)] = TirnessaTimed(AnimIndex::Walk + d, 20, 17);
      player[static_cast<size_t>(AnimIndex::Attack + d)] = TirnessaTimed(AnimIndex::Attack + d, 30, 8);
      player[static_cast<size_t>(AnimIndex::SkillAttack + d)] = TirnessaTimed(AnimIndex::SkillAttack + d, 30, 8);
      player[static_cast<size_t>(AnimIndex::Idle + d)] = TirnessaTimed(AnimIndex::Idle + d, 20, 14);
      partnerWalk[i] = TirnessaTimed(AnimIndex::Walk + d, 20, 12);
      partnerIdle[i] = TirnessaTimed(AnimIndex::Idle + d, 15, 12);
      bossIdle[i] = TirnessaTimed(AnimIndex::Idle + d, 15, 14);
      bareAttack[i] = TirnessaTimed(AnimIndex::Attack + d, 30, 8);
      oneHandAttack[i] = TirnessaTimed(AnimIndex::Attack + d, 24, 8);
      dualWalk[i] = TirnessaTimed(AnimIndex::Walk + d, 20, 12);
      dualIdle[i] = TirnessaTimed(AnimIndex::Idle + d, 15, 12);
      dualAttack[i] = TirnessaTimed(AnimIndex::Attack + d, 30, 8);
      twoHandWalk[i] = TirnessaTimed(AnimIndex::Walk + d, 18, 12);
      twoHandIdle[i] = TirnessaTimed(AnimIndex::Idle + d, 15, 12);
      twoHandAttack[i] = TirnessaTimed(AnimIndex::Attack + d, 24, 8);
      twoHandSwungAttack[i] = TirnessaTimed(AnimIndex::Attack + d, 20, 8);
      partnerArmedAttack[i] = TirnessaTimed(AnimIndex::Attack + d, 24, 8);
    }
    playerOwn[0] = TirnessaTimed(AnimIndex::Idle + 4, 10, 15);
    // Gives entries 1 to 6 a common timing; the three lines below then replace 4, 5 and 6, so they
    // have to come after this loop. Entries 1 to 3 keep 8 frames at 20 a second.
    for (size_t i = 1; i < kTirnessaPlayerOwnCount; ++i) playerOwn[i] = TirnessaTimed(AnimIndex::SkillAttack, 20, 8);
    playerOwn[4] = TirnessaTimed(AnimIndex::SkillAttack, 20, 12);
    playerOwn[5] = TirnessaTimed(AnimIndex::SkillAttack + 1, 20, 2);
    playerOwn[6] = TirnessaTimed(AnimIndex::SkillAttack, 30, 8);
    partnerSkill = TirnessaTimed(AnimIndex::SkillAttack, 20, 8);
    partnerHold = TirnessaTimed(AnimIndex::SkillAttack + 1, 20, 2);
    partnerIdleFlourish = TirnessaTimed(AnimIndex::Idle + 4, 11, 14);
    bossSkill = TirnessaTimed(AnimIndex::SkillAttack, 20, 12);
    bossHold = TirnessaTimed(AnimIndex::SkillAttack + 1, 20, 2);
    enemySkill = TirnessaTimed(AnimIndex::SkillAttack, 20, 16);
  }
};

const TirnessaTables& TirnessaAnims() {
  // Built on first use and kept until the program ends, which keeps pointers into it valid.
  static const TirnessaTables tables;
  return tables;
}

// Both ends are included, and last must stay below AnimIndex::Max, the size of the player array.
void SetTirnessaRows(CActor& owner, int first, int last) {
  const TirnessaTables& t = TirnessaAnims();
  for (int i = first; i <= last; ++i) owner.SetAnimation(i, t.player[static_cast<size_t>(i)]);
}

}  // namespace

void Tirnessa::Setup() {
  // Emptied before any rows are added, so that the index constants count from the start of this
  // category's list.
  ClearAttackMethods();
  CActor* owner = GetActor();
  const TirnessaTables& t = TirnessaAnims();
  charsteps::ReportMissingLooks(*owner, "Tirnessa", kActorType);
  switch (owner->category_) {
    case eActorCategory::Player:
      SetTirnessaRows(*owner, 0, AnimIndex::Max - 1);
      for (int i = 0; i < kTirnessaPlayerOwnCount; ++i) {
        // The own records follow on from kPlayerIdleAnim in order, so entry 0 has to be the idle
        // flourish that OnUpdate and IsStandingAnim look for.
        owner->SetAnimation(kPlayerIdleAnim + i, t.playerOwn[static_cast<size_t>(i)]);
      }
      AddSkills(*this, kTirnessaPlayerMethods);
      // Used without a null check, which relies on the list just added having a row at this index.
      GetAttackMethod(kTirnessaPlayerRaysIndex)->power_ = kTirnessaRaysPower;
      break;
    case eActorCategory::Friend:
    case eActorCategory::NonPlayer: {
      charsteps::SetDirAnims(*owner, AnimIndex::Walk, t.partnerWalk);
      charsteps::SetDirAnims(*owner, AnimIndex::Idle, t.partnerIdle);
      // A bystander shares the partner's walk and idle but stops here, with one strike and no
      // skill poses or flourish.
      if (owner->category_ == eActorCategory::NonPlayer) {
        AddSkills(*this, std::span(kTirnessaBossMethods).first(1));
        break;
      }
      owner->SetAnimation(AnimIndex::SkillAttack, t.partnerSkill);
      owner->SetAnimation(AnimIndex::SkillAttack + 1, t.partnerHold);
      owner->SetAnimation(kPartnerIdleAnim, t.partnerIdleFlourish);
      AddSkills(*this, kTirnessaPartnerMethods);
      GetAttackMethod(kTirnessaPartnerBarrageIndex)->power_ = kTirnessaPartnerBarragePower;
      GetAttackMethod(kTirnessaPartnerBarrageIndex)->sightRange_ = kTirnessaPartnerBarrageSight;
      GetAttackMethod(kTirnessaPartnerSwordIndex)->power_ = kTirnessaPartnerSwordPower;
      break;
    }
    case eActorCategory::Boss:
      // The boss gets her own idle and skill timings; her walk and attack rows are left as they
      // were.
      charsteps::SetDirAnims(*owner, AnimIndex::Idle, t.bossIdle);
      owner->SetAnimation(AnimIndex::SkillAttack, t.bossSkill);
      owner->SetAnimation(AnimIndex::SkillAttack + 1, t.bossHold);
      AddSkills(*this, kTirnessaBossMethods);
      GetAttackMethod(kTirnessaBossSwordIndex)->power_ = kTirnessaBossSwordPower;
      break;
    default: {
      // An enemy keeps the walk rows she already has and changes nothing but their speed.
      for (int d = 0; d < DirectionCount; ++d) charsteps::SetAnimFps(*owner, AnimIndex::Walk + d, 12);
      owner->SetAnimation(AnimIndex::SkillAttack, t.enemySkill);
      AddSkills(*this, kTirnessaEnemyMethods);
      // Replaces the reach in the row, which fits the lowest rank. At rank byte 3, for example,
      // the square of 1 becomes a diamond of 5.
      const TirnessaWaveReach wave = TirnessaWaveOfRank(owner->rank_);
      CAttackMethod* waveMethod = GetAttackMethod(kTirnessaEnemyWaveIndex);
      waveMethod->reachShape_ = wave.reach;
      waveMethod->range_ = wave.range;
      // Checked for null, unlike the wave, because low ranks have no sword. The wave's row stands
      // before it, so a missing sword does not shift the wave's index.
      if (CAttackMethod* sword = GetAttackMethod(kTirnessaEnemySwordIndex)) {
        sword->power_ = kTirnessaSwordPowerBase + kTirnessaSwordPowerPerRank * static_cast<float>(owner->rank_);
      }
      break;
    }
  }
  // Every category ends here, so a repeated Setup starts the hurt count over.
  hurt_ = false;
  hurtTurns_ = 0;
}

void Tirnessa::PlayOwnVoice(CActor* user, int voice) {
  if (user != nullptr) (void)user->PlayVoice(voice);
}

void Tirnessa::OnUpdate(float dt) {
  IActorImpl::OnUpdate(dt);
  // The timer is handed both flourish slots, the player's and the partner's. The timer field
  // belongs to this object, so each actor keeps her own pace.
  UpdateIdleAnimTimer(idleTimer_, dt, kPlayerIdleAnim, kPartnerIdleAnim);
}

bool Tirnessa::IsStandingAnim() const {
  // The flourish counts as standing too; otherwise an actor playing it would be taken for busy.
  // Each slot is tested together with its category, as a slot number means the flourish for that
  // category alone.
  if (IActorImpl::IsStandingAnim()) return true;
  const CActor* owner = GetActor();
  return (owner->category_ == eActorCategory::Player && owner->curAnim_ == kPlayerIdleAnim) ||
         (owner->category_ == eActorCategory::Friend && owner->curAnim_ == kPartnerIdleAnim);
}

void Tirnessa::OnTurnStartAI() {
  CActor* owner = GetActor();
  if (owner->category_ != eActorCategory::Boss) return;
  // Drawn ahead of the null checks, so a boss uses up one random number here whether or not an
  // action follows. The roll lies in 0 to 99.
  const uint32_t roll = GameRandom::Instance().nextUInt32() % 100;
  CAttackMethod* wave = GetAttackMethod(kBossWaveIndex);
  CActionManager* actions = CActionManager::GetInstance();
  if (wave == nullptr || actions == nullptr) return;
  if (roll >= kBossWavePercent && !wave->CanUse(owner)) return;
  actions->Add(std::make_unique<CAttackAction>(owner, nullptr, wave));
}

void Tirnessa::OnTurnAI() {
  CActor* owner = GetActor();
  switch (owner->category_) {
    case eActorCategory::Friend:
      // Counts turns in a row with a hostile hit: hurt, hurt, unhurt gives 1, 2, 0.
      hurtTurns_ = hurt_ ? hurtTurns_ + 1 : 0;
      // Lowered after it is counted, so the next turn needs a new hit to carry the count on.
      hurt_ = false;
      break;
    case eActorCategory::Enemy: {
      // Leaves before the feeding draw, so a restricted enemy neither feeds nor uses up a random
      // number.
      if (IsActionRestricted()) return;
      const int feeding = static_cast<int>(eConditionType::BloodFeeding);
      // High ranks feed every turn without a draw and carry a flag for it; the lower ones below
      // depend on a roll and never set the flag here.
      if (owner->rank_ >= kFeedingRank) {
        owner->conditions_.Add(feeding, -1, false);
        flagWord_ |= kFedEveryTurn;
      } else if (GameRandom::Instance().nextUInt32() % 100 < kLesserFeedPercent) {
        owner->conditions_.Add(feeding, -1, false);
      }
      break;
    }
    case eActorCategory::Boss: {
      // The roll comes before the search, so on most failed rolls no object is looked at and the
      // boss's turn goes on as usual.
      if (GameRandom::Instance().nextUInt32() % 100 >= kBossSqueezePercent) return;
      CAttackMethod* squeeze = GetAttackMethod(kBossSqueezeIndex);
      const CGameObjManager* objects = CGameObjManager::FindInstance();
      CActionManager* actions = CActionManager::GetInstance();
      if (squeeze == nullptr || objects == nullptr || actions == nullptr) return;
      // Takes the first fitting actor in the list's order, not the nearest or the weakest.
      for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
        CActor* other = AsActor(obj);
        if (other == nullptr || !other->IsAlive()) continue;
        if (other->category_ != eActorCategory::Player && other->category_ != eActorCategory::Friend) continue;
        // Both tests are made here because the action is queued with this very target.
        if (!squeeze->IsInReach(owner, other) || !squeeze->CanTarget(owner, other)) continue;
        actions->Add(std::make_unique<CAttackAction>(owner, other, squeeze));
        // One attack a turn: without this return, an action would be queued for each fitting
        // actor.
        return;
      }
      break;
    }
    default:
      break;
  }
}

void Tirnessa::OnDamaged(const DamageResult& result) {
  IActorImpl::OnDamaged(result);
  const CActor* attacker = result.attacker;
  // Misses, blows without damage and damage with no attacker, as from a source that names none, do
  // not count as being hurt.
  if (result.hit == 0 || result.damage <= 0 || attacker == nullptr) return;
  // Harm from an ally is left out. The flag is a plain yes or no, so several hits in one turn
  // still count as one hurt turn.
  if (!attacker->IsAllyOf(*GetActor())) hurt_ = true;
}

bool Tirnessa::ConfirmDeath(const DeadInfo& info) {
  CActor* owner = GetActor();
  // The fruit needs a free place in the bag; with a full one nothing is swapped out and the death
  // goes on without it.
  if (owner->HasCondition(eConditionType::Berserk) && owner->inventory_ != nullptr && !owner->inventory_->IsFull()) {
    (void)owner->inventory_->CreateAndAppend(static_cast<int>(eItemCategory::Food),
                                             static_cast<int>(eFoodType::ForbiddenFruit));
  }
  return IActorImpl::ConfirmDeath(info);
}

void Tirnessa::FilterIncomingDamage(DamageResult& result, DamageRequest& request) {
  // The base class goes first, so the tests below see the result as it left it.
  IActorImpl::FilterIncomingDamage(result, request);
  const CActor* owner = GetActor();
  // The immunity is skipped when there is nothing to cancel, when the request brings a condition
  // alone, and when she is dead or Sealed; a sealed Tirnessa takes fire damage like anyone else.
  if (result.hit == 0 || request.formula == eDamageFormula::ConditionOnly || !owner->IsAlive() ||
      owner->HasCondition(eConditionType::Sealed)) {
    return;
  }
  if (result.skillId != kFireLandformSkill && result.skillId != kIncinerationSkill) return;
  // Both fields are cleared so that they agree: with hit at 0, OnDamaged does not take the fire
  // for a hurt either.
  result.hit = 0;
  result.damage = 0;
}

void Tirnessa::RefreshEquipAnimations() {
  CActor* owner = GetActor();
  // Enemies and bosses keep the rows Setup gave them, whatever they hold.
  if (owner->category_ == eActorCategory::Enemy || owner->category_ == eActorCategory::Boss) return;
  // Built once and shared by every actor of this class, so nothing that depends on the owner may
  // go into it.
  static const CharacterStanceRows rows = [] {
    const TirnessaTables& t = TirnessaAnims();
    CharacterStanceRows r = StanceRowsOf(t, t.player);
    // These two replace what StanceRowsOf filled in, so they have to follow that call. They point
    // into the shared table, which is never freed while the program runs.
    r.bareAttack = &t.bareAttack;
    r.armedAttack = &t.partnerArmedAttack;
    return r;
  }();
  ApplyCharacterStance(*owner, rows);
}

// --- ObrekAttack ---

void ObrekAttack::Prepare(IGameObj* user, IGameObj* target, CCommandController* sequence) {
  // The base class prepares the strike first; the fields set below then have the last word.
  CStrikeAttack::Prepare(user, target, sequence);
  const CActor* actor = AsActor(user);
  // With a weapon in hand the hit effect stays as the base class left it; the special look and
  // sound are for bare hands.
  if (actor == nullptr || actor->GetEquipment(eEquipSlot::Weapon) != nullptr) return;
  // Changes the first hit effect alone, and of its offset just y, so x keeps its earlier value.
  hitEffects_[0].look.effectId = EffectTypeOf(eEffectType::ObrekHitEffect);
  hitEffects_[0].seId = SETypeOf(eSEType::SE0156);
  hitEffects_[0].look.offset.y = 0.0f;
  hitEffects_[0].look.scale = 1.0f;
}

bool ObrekAttack::CanUse(IGameObj* user) const {
  const CActor* actor = AsActor(user);
  if (actor == nullptr) return false;
  // StealthEx holds back the boss alone; any other category can strike under the same condition.
  return !(actor->category_ == eActorCategory::Boss && actor->HasCondition(eConditionType::StealthEx));
}
