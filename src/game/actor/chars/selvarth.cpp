/*
 * Gives Selvarth an attack list by category and carries out three of the riddles: changing enemies
 * into other kinds, wiping the explored map and hiding actors in Stealth. A riddle turns to its
 * target, queues a cue if it is animated and its user is seen, and gets back the time from which
 * its results are queued. Without animation the same results are applied at once, so a rule
 * changed in one branch has to be changed in the other.
 */
#include "game/actor/chars/selvarth.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "game/action/damagesequences.h"
#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/actor/actorflags.h"
#include "game/actor/chars/charsteps.h"
#include "game/actor/chars/charsummons.h"
#include "game/actor/guard.h"
#include "game/attack/generalbarrage.h"
#include "game/attack/skillattack.h"
#include "game/attack/strikeattack.h"
#include "game/command/cmdactor.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/command/deferredcall.h"
#include "game/command/runningfloor.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttypes.h"
#include "game/dungeon/floorflags.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/messagelog.h"
#include "game/item/orbdata.h"
#include "game/sound/setypes.h"
#include "game/sound/soundenums.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

constexpr const char* kOpeningKey = "const_g_pszRiddleMessage_0";
constexpr const char* kMetamorphoseKey = "const_g_pszRiddleMessage_2";
constexpr const char* kForgetKey = "const_g_pszRiddleMessage_4";
constexpr const char* kRememberedKey = "const_g_pszRiddleMessage_5";
constexpr const char* kHostileHiddenKey = "const_g_pszRiddleMessage_6";
constexpr const char* kPartyHiddenKey = "const_g_pszRiddleMessage_7";

// The riddles start adjacent at weight 2; Setup sets them by rank for every
// Selvarth but the player.
constexpr int8_t kRiddleWeight = 2;

template <class R>
constexpr SkillRow RiddleRow(eSkillId id) {
  return SkillRowOf<R>(id, eAttackType::Melee, eDamageFormula::Normal, eReachShape::Adjacent, 1, kRiddleWeight);
}

constexpr SkillRow kSelvarthPlayerMethods[] = {
    BasicRow<CStrikeAttack>(),
    BasicRow<CGeneralBarrage>(),
    BasicRow<CGeneralSpreadBarrage>(),
    BasicRow<CGeneralPenetrateBarrage>(),
    RiddleRow<RiddleRellocation>(eSkillId::RiddleRellocation),
};
// The strike has to stay first: Setup treats every method from index 1 on as a riddle.
constexpr SkillRow kSelvarthMethods[] = {
    BasicRow<CStrikeAttack>(),
    RiddleRow<RiddleKingsField>(eSkillId::RiddleKingsField),
    RiddleRow<RiddleMetamorphose>(eSkillId::RiddleMetamorphose),
    RiddleRow<RiddleRellocation>(eSkillId::RiddleRellocation),
    RiddleRow<RiddleMemoryDisorder>(eSkillId::RiddleMemoryDisorder),
    RiddleRow<RiddleEnemyZero>(eSkillId::RiddleEnemyZero),
};

// Her riddle pose: six frames of page 4 at 20 a second.
AnimDef RiddlePose() {
  return charsteps::SheetAnim(1, 20, {0, 1, 2, 3, 4, 5}, {4, 4, 4, 4, 4, 4});
}

}  // namespace

void Selvarth::Setup() {
  CActor* owner = GetActor();
  charsteps::ReportMissingLooks(*owner, "Selvarth", kActorType);
  ClearAttackMethods();
  const AnimDef pose = RiddlePose();
  // The player keeps the weight and reach given in the table, so this branch returns before the
  // rank row is read. Its pose goes to kPlayerRiddleAnim instead of the SkillAttack row.
  if (owner->category_ == eActorCategory::Player) {
    owner->SetSpellCardAnim(&pose);
    owner->SetAnimation(kPlayerRiddleAnim, pose);
    AddSkills(*this, kSelvarthPlayerMethods);
    return;
  }
  owner->SetAnimation(AnimIndex::SkillAttack, pose);
  AddSkills(*this, kSelvarthMethods);
  const RankRow& row = charsteps::RankEntry(kRankRows, owner->rank_, "Selvarth's riddles", kActorType);
  for (int i = 1; i < GetAttackMethodCount(); ++i) {
    CAttackMethod* riddle = GetAttackMethod(i);
    riddle->weight_ = row.weight;
    riddle->range_ = row.range;
    riddle->reachShape_ = row.reach;
  }
}

// --- the riddles' shared opening ---

float Riddle::PushOpening(CActor& user, int anim) {
  if (target_ != nullptr) TurnToward(&user, target_);
  // The turn above happens even when nothing is animated. An unseen user gets no cue and a time of
  // 0, so the results follow without a wait.
  if (!Animated() || !IsSeenCell(&user)) return 0.0f;
  return PushCue(user, anim);
}

// The pose starts when the opening effect ends: with an effect of 0.5 and a pose of 0.3, idle
// returns at 0.8. The result is the start of the pose, not its end, so a riddle takes effect as
// the pose begins. sequence_ is dereferenced here, which is why callers ask Animated() first.
float Riddle::PushCue(CActor& user, int anim) {
  CCommandController& seq = *sequence_;
  PlaySkillSeAndEffect(&user, seq, EffectTypeOf(eEffectType::hatsudoY), 0.0f);
  const float t0 = CEffect::GetDuration(EffectTypeOf(eEffectType::hatsudoY));
  seq.Emplace<CCmdPlayAnim>(&user, anim, false, t0);
  seq.Emplace<CCmdIdleAnim>(&user, t0 + user.GetAnimDuration(anim), true);
  seq.Emplace<CCmdSystemVoice>(&user, eVoiceGroup::Spell, t0);
  return t0;
}

// Tells whether a smoke effect was made, so the caller can leave out the sound when there was
// none.
bool Riddle::PushSmoke(CCommandController& sequence, const Orrin::Primitive::QzPoint& cell, float at) {
  CEffect* smoke = charsteps::SmokeOn(cell);
  if (smoke == nullptr) return false;
  charsteps::PushEffectPlayedOnce(sequence, smoke, at);
  return true;
}

std::string Riddle::OpeningLine(CActor& user) { return FormatConstText(kOpeningKey, {user.GetLogName()}); }

// --- RiddleMetamorphose ---

std::vector<CActor*> RiddleMetamorphose::EligibleEnemies(const CActor& user) const {
  // Besides the user, the dead and other categories, this leaves out Guards, actors excluded as
  // targets and those whose stable state forbids the change. Without an object manager the list is
  // empty and CanUse refuses.
  std::vector<CActor*> out;
  CGameObjManager* objects = CGameObjManager::FindInstance();
  if (objects == nullptr) return out;
  for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
    CActor* actor = AsActor(obj);
    if (actor == nullptr || actor == &user || !actor->IsAlive() || actor->category_ != eActorCategory::Enemy) continue;
    if (actor->IsExcludedAsTarget() || dynamic_cast<const Guard*>(actor->GetBehaviour()) != nullptr) continue;
    if (actor->HasStable(static_cast<int>(eStableState::InvalidMetamorphose))) continue;
    out.push_back(actor);
  }
  return out;
}

bool RiddleMetamorphose::CanUse(IGameObj* obj) const {
  const CActor* user = AsActor(obj);
  return user != nullptr && !EligibleEnemies(*user).empty();
}

bool RiddleMetamorphose::IsVisible() const {
  const CActor* user = AsActor(user_);
  if (user == nullptr) return false;
  // One eligible enemy on a seen cell is enough as well, since the change shows on the enemies,
  // not on the user.
  if (IsSeenCell(user)) return true;
  const std::vector<CActor*> enemies = EligibleEnemies(*user);
  return std::any_of(enemies.begin(), enemies.end(), [](const CActor* e) { return IsSeenCell(e); });
}

void RiddleMetamorphose::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  const float t = PushOpening(*user, AnimIndex::SkillAttack);
  const bool animated = Animated();
  PutLogMessage(OpeningLine(*user), 0, t);
  // The floor's kinds by weight; the run's banned kind and a kind of negative
  // weight have no share.
  const CDungeonMap* floor = charsteps::FloorOf(user, map_);
  const std::vector<FloorActorEntry> kinds =
      floor != nullptr ? charsteps::FloorCallCandidates(*floor) : std::vector<FloorActorEntry>{};
  std::vector<int32_t> weights;
  int64_t total = 0;
  for (const FloorActorEntry& kind : kinds) {
    // Kinds without a share stay in as 0, so that weights and kinds keep the same indices: 5, -1
    // and 3 become 5, 0 and 3, with a total of 8.
    weights.push_back(std::max(kind.weight, 0));
    total += weights.back();
  }
  // With no kind to pick, the riddle ends after its opening line. The picks below rely on at least
  // one positive weight.
  if (total <= 0) return;
  bool smoked = false;
  for (CActor* enemy : EligibleEnemies(*user)) {
    // Picked afresh for each enemy, so two of them can become different kinds.
    const int picked = PickWeightedIndex(weights.data(), static_cast<int>(weights.size()));
    const FloorActorEntry& chosen = kinds[static_cast<size_t>(picked)];
    if (!animated) {
      enemy->Metamorphose(chosen.rank, chosen.level, chosen.actorType);
      continue;
    }
    // PushSmoke stands left of || so that it runs for every seen enemy; the other way round, the
    // first smoke would stop the rest. Unseen enemies change all the same, without smoke.
    if (IsSeenCell(enemy)) smoked = PushSmoke(*sequence_, enemy->GetPoints(), t) || smoked;
    PushCall(MakeDelegator(enemy, &CActor::Metamorphose, static_cast<int>(chosen.rank),
                           static_cast<int>(chosen.level), static_cast<int>(chosen.actorType)),
             t);
  }
  if (smoked) sequence_->Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0116), t);
  PutLogMessage(FormatConstText(kMetamorphoseKey, {}), 0, t);
}

// --- RiddleMemoryDisorder ---

bool RiddleMemoryDisorder::CanTarget(IGameObj* user, IGameObj* target) const {
  const CActor* t = AsActor(target);
  return AsActor(user) != nullptr && t != nullptr && t->category_ == eActorCategory::Player;
}

void RiddleMemoryDisorder::ForgetMapIfAmnesic(CActor* target) {
  // Tested when the call runs, not when it is queued: if the condition did not take, the map
  // stays, while Amnesia from an earlier cause is enough to lose it.
  if (target == nullptr || !target->HasCondition(eConditionType::Amnesia)) return;
  if (CDungeonMap* floor = target->floorMap_ != nullptr ? target->floorMap_ : RunningFloorMap()) {
    floor->SetAllExplored(0);
  }
}

void RiddleMemoryDisorder::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  CActor* target = AsActor(target_);
  const float t = PushOpening(*user, AnimIndex::SkillAttack);
  PutLogMessage(OpeningLine(*user), 0, t);
  PutLogMessage(FormatConstText(kForgetKey, {}), 0, t);
  if (target == nullptr) return;
  // A Recording orb or a lit floor stops the riddle completely: neither the condition nor the
  // forgetting follows.
  if (target->FindEquipOrb(static_cast<int>(eOrbType::Recording)) || (GetFloorFlags() & FloorFlagLit) != 0) {
    PutLogMessage(FormatConstText(kRememberedKey, {target->GetLogName()}), 0, t);
    return;
  }
  constexpr int kAmnesia = static_cast<int>(eConditionType::Amnesia);
  // Below rank 3 the riddle gives no Amnesia itself and can only wipe the map for a target that
  // already has it.
  const bool gives = user->rank_ >= 3;
  if (!Animated()) {
    if (gives) {
      ApplyConditionNow(user, target, eAttackType::Skill, GetSkillId(), kAmnesia, -1, false, false, false, false);
    }
    ForgetMapIfAmnesic(target);
    return;
  }
  if (gives) {
    sequence_->PushApplyCondition(user, target, eAttackType::Skill, GetSkillId(), kAmnesia, -1, t, false, false, false,
                                  false);
  }
  // Queued after the condition at the same t, since ForgetMapIfAmnesic has to find Amnesia already
  // in place.
  PushCall(MakeDelegator(&RiddleMemoryDisorder::ForgetMapIfAmnesic, target), t);
  sequence_->Emplace<CCmdSystemVoice>(target, eVoiceGroup::Damage, t);
}

// --- RiddleEnemyZero ---

void RiddleEnemyZero::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  if (target_ != nullptr) TurnToward(user, target_);
  const std::string opening = OpeningLine(*user);
  if (!Animated()) {
    MessageLog::getInstance().AddMessage(opening, 0);
    HideActors();
    return;
  }
  CCommandController& seq = *sequence_;
  seq.Emplace<CCmdLogMessage>(opening, 0.0f, 0);
  const float t0 = IsSeenCell(user) ? PushCue(*user, AnimIndex::SkillAttack) : 0.0f;
  constexpr float kHideLag = 0.4f;
  // All of HideActors is put off, so who is alive, already hidden or chosen is settled when the
  // call runs, and its log lines appear then too. An unseen user has no cue and waits for the lag
  // alone.
  PushCall(MakeDelegator(this, &RiddleEnemyZero::HideActors), t0 + kHideLag);
}

void RiddleEnemyZero::HideActors() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  constexpr int kStealth = static_cast<int>(eConditionType::Stealth);
  MessageLog& log = MessageLog::getInstance();
  // A user off the player side hides every living enemy and boss in the list, itself not excepted;
  // a player-side user hides a random few of the party instead.
  if (!user->IsPlayerSide()) {
    log.AddMessage(FormatConstText(kHostileHiddenKey, {}), 0);
    CGameObjManager* objects = CGameObjManager::FindInstance();
    if (objects == nullptr) return;
    for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
      CActor* actor = AsActor(obj);
      if (actor == nullptr || !actor->IsAlive()) continue;
      if (actor->category_ != eActorCategory::Enemy && actor->category_ != eActorCategory::Boss) continue;
      actor->conditions_.Add(kStealth, kStealthTurns, false);
    }
    return;
  }
  CDungeonMap* floor = charsteps::FloorOf(user, map_);
  if (floor == nullptr) return;
  std::vector<CActor*> candidates;
  // Whoever is already in Stealth is no candidate, so no pick is wasted on them.
  if (CActor* viewer = floor->GetViewer(); viewer != nullptr && !viewer->HasCondition(eConditionType::Stealth)) {
    candidates.push_back(viewer);
  }
  for (CActor* partner : floor->GetFriends()) {
    if (partner != nullptr && partner->IsAlive() && !partner->HasCondition(eConditionType::Stealth)) {
      candidates.push_back(partner);
    }
  }
  if (candidates.empty()) return;
  // Shuffles indices and takes them from the front, so nobody is picked twice. With 4 candidates,
  // rank 1 hides 2 of them, while rank 3 would allow 6 and is capped at 4.
  std::vector<int32_t> order(candidates.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int32_t>(i);
  ShuffleValues(order.data(), static_cast<int>(order.size()));
  const size_t hidden = std::min(candidates.size(), static_cast<size_t>(2 * user->rank_));
  for (size_t i = 0; i < hidden; ++i) {
    CActor* actor = candidates[static_cast<size_t>(order[i])];
    log.AddMessage(FormatConstText(kPartyHiddenKey, {actor->GetLogName()}), 0);
    actor->conditions_.Add(kStealth, kStealthTurns, false);
  }
}
