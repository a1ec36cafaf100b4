/*
 * Puts one target to sleep as a skill and, on the owner's turn, ends winter fairies near her
 * without any attack. Setup fills the attack lists, in which the player and the others get
 * SleepingSpring from different ranks. OnTurnAI lets SpringVictims finish its list before the
 * first death is recorded, then handles the victims one by one. SleepingSpring::Execute applies
 * its sleep at once, or queues the same sleep behind the motion and petals when it is shown and
 * has a sequence.
 */
#include "game/actor/chars/sornavel.h"

#include <string>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/action/damagesequences.h"
#include "game/action/presentationactions.h"
#include "game/action/screenactions.h"
#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/actor/actorflags.h"
#include "game/actor/chars/charsteps.h"
#include "game/attack/attackmethod.h"
#include "game/attack/generalattack.h"
#include "game/attack/generalbarrage.h"
#include "game/attack/skillattack.h"
#include "game/attack/spellcardsteps.h"
#include "game/attack/strikeattack.h"
#include "game/command/cmdactor.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/dungeontypes.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttypes.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/messagelog.h"
#include "game/script/drawenums.h"
#include "game/sound/soundenums.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

constexpr const char* kFrelkaGoneLine = "const_g_pszComingOfSpringMessage_0";
constexpr const char* kMivrosaGoneLine = "const_g_pszComingOfSpringMessage_1";
// A death nobody causes (spring's coming), under the spring's skill id.
constexpr int kNatureDeathKind = 16;
constexpr int kSleepPetals = static_cast<int>(eAnim::ParessoParticle);

// fromRank is the one value in which the two lists below differ for this skill: 0 for the player,
// kSleepFromRank for the others.
constexpr SkillRow SleepRow(uint8_t fromRank) {
  return SkillRowOf<SleepingSpring>(eSkillId::SleepingSpring, eAttackType::Skill, eDamageFormula::Normal,
                                    eReachShape::Adjacent, 1, 20, fromRank);
}
constexpr SkillRow kSorNavelPlayerMethods[] = {BasicRow<CStrikeAttack>(), BasicRow<CGeneralBarrage>(),
                                               BasicRow<CGeneralSpreadBarrage>(), BasicRow<CGeneralPenetrateBarrage>(), SleepRow(0)};
constexpr SkillRow kSorNavelMethods[] = {BasicRow<CStrikeAttack>(), SleepRow(SorNavel::kSleepFromRank)};
// Five rows put the sleep at index 4. The check counts rows and does not see their order, so
// SleepRow has to stay last.
static_assert(std::size(kSorNavelPlayerMethods) == SorNavel::kPlayerSleepIndex + 1);

AnimDef LullPose() {
  return charsteps::SheetAnim(1, 20, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
                              {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4});
}

bool IsWinterFairy(const CActor& actor) {
  return actor.actorType_ == ActorTypeOf(eActorType::Frelka) || actor.actorType_ == ActorTypeOf(eActorType::Mivrosa);
}

// Null gives false, so callers can pass the result of AsActor unchecked. A fairy with the
// InvalidDeath state is passed over.
bool SpringTakes(const CActor* actor) {
  return actor != nullptr && actor->IsAlive() && IsWinterFairy(*actor) &&
         !actor->HasStable(static_cast<int>(eStableState::InvalidDeath));
}

}  // namespace

void SorNavel::Setup() {
  CActor* owner = GetActor();
  charsteps::ReportMissingLooks(*owner, "SorNavel", kActorType);
  // Clearing first keeps a repeated Setup from adding the rows twice.
  ClearAttackMethods();
  AddPosedSkills(*this, LullPose(), kSorNavelPlayerMethods, kSorNavelMethods);
}

std::vector<CActor*> SorNavel::SpringVictims() {
  std::vector<CActor*> out;
  CActor* owner = GetActor();
  const CDungeonMap* floor = owner->floorMap_;
  if (floor == nullptr) return out;
  // From kRoomRank this branch replaces the walk over the neighbours, and it draws no random
  // number.
  if (owner->rank_ >= kRoomRank) {
    CGameObjManager* objects = CGameObjManager::FindInstance();
    if (objects == nullptr) return out;
    for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
      CActor* other = AsActor(obj);
      if (SpringTakes(other) && floor->IsInRange(other->GetPoints(), owner->GetPoints(), 1)) out.push_back(other);
    }
    return out;
  }
  const CCell* cell = floor->GetCellAt(owner->GetPoints());
  if (cell == nullptr) return out;
  // The direction order is also the order in which neighbours are drawn for and later ended.
  for (int d = 0; d < DirectionCount; ++d) {
    const CCell* next = cell->GetNeighbour(d);
    CActor* other = next != nullptr ? AsActor(next->GetObj(eGameObjType::Actor)) : nullptr;
    if (!SpringTakes(other)) continue;
    // The draw comes after SpringTakes, so a neighbour who is no winter fairy costs no random
    // number. At rank 1 a true result spares the fairy for this turn; from kCertainRank the rank
    // test fails first and nothing is drawn.
    if (owner->rank_ < kCertainRank && GameRandom::Instance().chance(0.5f)) continue;
    out.push_back(other);
  }
  return out;
}

void SorNavel::OnTurnAI() {
  CActor* owner = GetActor();
  // Rank 0 leaves before SpringVictims, so such a turn does not touch the generator.
  if (IsActionRestricted() || owner->rank_ == 0) return;
  // This may be null: SpringVictims then returns an empty list and the loop that uses the pointer
  // does not run.
  const CDungeonMap* floor = owner->floorMap_;
  for (CActor* victim : SpringVictims()) {
    // Read before the death is recorded, while the victim still stands in its cell.
    const bool visible = floor->IsVisible(victim->GetPoints(), victim);
    victim->PlayDamageAnim(victim->facing_);
    // The null stands where a killer would go: nobody is named as the cause.
    RegisterDeathRecord(victim, nullptr, visible, kNatureDeathKind, SkillIdOf(eSkillId::ComingOfSpring));
    const std::string name = victim->GetLogName();
    if (victim->actorType_ == ActorTypeOf(eActorType::Frelka)) {
      // The room-wide spring asks for the cut-in twice.
      bool cutIn = visible && ShouldPlayCutIn(kCutIn);
      // Asked only after a first yes, so from kRoomRank both answers must agree. An unseen death
      // asks neither time.
      if (cutIn && owner->rank_ >= kRoomRank) cutIn = ShouldPlayCutIn(kCutIn);
      if (cutIn) {
        // Without an action manager the cut-in is dropped, but the log line below still appears.
        if (CActionManager* actions = CActionManager::FindInstance()) {
          actions->AddConcurrentAction(std::make_unique<CCutInAction>(kCutIn));
        }
      }
      MessageLog::getInstance().AddMessage(FormatConstText(kFrelkaGoneLine, {name}));
    } else {
      MessageLog::getInstance().AddMessage(FormatConstText(kMivrosaGoneLine, {name}));
    }
  }
}

// --- SleepingSpring ---

bool SleepingSpring::CanTarget(IGameObj* user, IGameObj* target) const {
  const CActor* t = AsActor(target);
  return AsActor(user) != nullptr && t != nullptr && !t->HasCondition(eConditionType::Sleep) &&
         !t->HasCondition(eConditionType::Hibernation);
}

void SleepingSpring::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  CActor* target = AsActor(target_);
  if (target != nullptr) TurnToward(user, target);
  // Rank 0 gives 2 turns, rank 3 gives 5. Computed once, so both forms below apply the same
  // length.
  const int16_t turns = static_cast<int16_t>(user->rank_ + kExtraTurns);
  const int sleep = static_cast<int>(eConditionType::Sleep);
  if (!shown_ || sequence_ == nullptr) {
    if (target == nullptr) return;
    TurnToward(target, user);
    target->PlayStandAnim(target->facing_);
    ApplyConditionNow(user, target, eAttackType::Skill, GetSkillId(), sleep, turns, false, false, false, false);
    return;
  }
  CCommandController& seq = *sequence_;
  PlaySkillSeAndEffect(user, seq, EffectTypeOf(eEffectType::hatsudoY), 0.0f);
  if (target != nullptr) PushNotifyPlayerStruck(target, 0.0f);
  // b is the end of the opening effect, when the user's motion, the petals and the target's
  // reaction start together; d is b plus the petals' play time.
  const float b = CEffect::GetDuration(EffectTypeOf(eEffectType::hatsudoY));
  seq.Emplace<CCmdPlayAnim>(user, PosedSkillMotion(*user), false, b);
  PushPlayAnimation(seq, kSleepPetals, b, nullptr);
  const float d = b + spellcard::SetPlayTime(kSleepPetals);
  seq.Emplace<CCmdIdleAnim>(user, d, true);
  seq.Emplace<CCmdSystemVoice>(user, eVoiceGroup::Spell, b);
  // Without a target the shown form still plays the user's part, while the unseen form does
  // nothing.
  if (target == nullptr) return;
  PushTurnToward(target, user, b);
  seq.Emplace<CCmdDamageAnim>(target, false, b);
  seq.Emplace<CCmdSystemVoice>(target, eVoiceGroup::Damage, b);
  seq.Emplace<CCmdIdleAnim>(target, d, true);
  // Queued at d, so the sleep sets in when the petals are over, at the same time as the target's
  // return to idle.
  seq.PushApplyCondition(user, target, eAttackType::Skill, GetSkillId(), sleep, turns, d, false, false, false, false);
}
