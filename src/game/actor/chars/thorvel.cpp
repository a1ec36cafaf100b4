/*
 * Equips the judge with attack rows by category and carries out her two judgements. A judgement's
 * value is settled in CanExecute, from the run's kills on the hostile side, or from a weapon blow
 * and the partner count on the player's side. LastJudgement keeps the outcome in result_, and
 * either its animated or its immediate form then applies it, so CanExecute has to run before both.
 * Kills and party power live in GameData; without one, both read as 0.
 */
#include "game/actor/chars/thorvel.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "game/action/damagesequences.h"
#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/actor/actorservices.h"
#include "game/actor/chars/charskill.h"
#include "game/actor/chars/charsteps.h"
#include "game/attack/generalbarrage.h"
#include "game/battle/battlecontext.h"
#include "game/command/cmdactor.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdscreen.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/command/deferredcall.h"
#include "game/dictionaries/itemcategory.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttypes.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/messagelog.h"
#include "game/item/foodimpl.h"
#include "game/item/inventory.h"
#include "game/item/orbdata.h"
#include "game/sound/setypes.h"
#include "game/sound/soundenums.h"
#include "game/state/gamedata.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

// These keys go to FormatConstText with arguments in a fixed order: attacker and target names
// here, the target's name and the drain for kPowerLostKey, and user, defender and damage for
// kHitKey. Both forms of LastJudgement pass the same lists, so change them together.
constexpr const char* kJudgementKey = "const_g_pszJudgementMessage_0";
constexpr const char* kLastJudgementKey = "const_g_pszLastJudgementMessage_0";
constexpr const char* kPowerLostKey = "const_g_pszDamageMessage_6";
constexpr const char* kHitKey = "const_g_pszAttackActionMessage_0";

// Both lists end with the last judgement.
constexpr SkillRow kLastJudgementRow = SkillRowOf<LastJudgement>(eSkillId::LastJudgement, eAttackType::Skill,
                                                                 eDamageFormula::Fixed, eReachShape::Adjacent, 1, 0);
// The order matters: methods are fetched by position, and kPlayerLastJudgementIndex counts the
// four rows before the skill. A row put in above it moves that index.
constexpr SkillRow kThorvelPlayerMethods[] = {
    BasicRow<CStrikeAttack>(),
    BasicRow<CGeneralBarrage>(),
    BasicRow<CGeneralSpreadBarrage>(),
    BasicRow<CGeneralPenetrateBarrage>(),
    kLastJudgementRow,
};
// The skill has to stay second here, as kLastJudgementIndex is 1.
constexpr SkillRow kThorvelMethods[] = {
    BasicRow<Judgement>(),
    kLastJudgementRow,
};

// The player's own judgement pose.
constexpr int kThorvelPlayerSkillAnim = 50;
constexpr int kJudgementFps = 30;
constexpr int kJudgementFrames = 16;
// The judgement's strike of light over the judged, and the power taken from it.
constexpr FloatPoint kJudgeEffectOffset{50.0f, 4.0f};
constexpr float kJudgeEffectScale = 6.25f;
constexpr FloatPoint kPowerDownOffset{50.0f, -25.0f};
constexpr float kPowerDownScale = 1.5f;
constexpr int32_t kJudgeLayer = 2;
// Kill counts past these shifts give a point of judgement.
constexpr int kHighRankShift = 4;
constexpr int kLowRankShift = 5;
constexpr int kHighRankFrom = 3;
constexpr int32_t kPerRankDraw = 5;
constexpr int32_t kFallenShare = 5;
// The power drain: the kills' last two digits by thirds, plus one.
constexpr uint32_t kDrainCycle = 100;
constexpr uint32_t kDrainStep = 3;
// The Fatal orb's instant defeat.
constexpr int32_t kFatalKind = static_cast<int32_t>(eAttackType::EquipOrb);
constexpr int32_t kFatalSkill = static_cast<int32_t>(eOrbType::Fatal);

// The judgement value of a user of either side: the weapon's blow plus the
// fallen partners' bonus on the player's side (`countsSelf`: the player is
// one of the living), the kills' value on the others.
int32_t JudgementValue(CAttackMethod& method, CActor& user, IGameObj* target, bool countsSelf) {
  // Kills and rank settle this side's value, so neither the map nor the target is read.
  if (!user.IsPlayerSide()) return Thorvel::KillCountValue(user);
  int partners = 0;
  int alive = countsSelf && user.category_ == eActorCategory::Player ? 1 : 0;
  if (method.map_ != nullptr) {
    const std::vector<CActor*>& friends = method.map_->GetFriends();
    partners = static_cast<int>(friends.size());
    // A null entry still counts in partners but not in alive, so it weighs like a fallen partner.
    // Without a map both counts keep their starting values.
    for (const CActor* partner : friends) alive += partner != nullptr && partner->IsAlive() ? 1 : 0;
  }
  const BattleAttack attack = method.GetBattleAttack();
  BattleContext context;
  context.Init(&user, target, &attack);
  const int32_t blow = context.CalcDamage(eDamageFormula::Normal);
  return blow + Thorvel::FallenBonus(user.rank_, partners, alive);
}

// Either condition spares the party's power in both forms of LastJudgement; the blow itself still
// goes to ApplyDamage.
bool Unshielded(const CActor& actor) {
  return !actor.HasCondition(eConditionType::Invincible) && !actor.HasCondition(eConditionType::Sheltered);
}

uint32_t PartyPower() {
  // Reading 0 without a game makes LastJudgement::CanUse refuse and PowerDrain return 0.
  const GameData* game = ActorServices::getInstance().gameData;
  return game != nullptr ? game->BarrageStock() : 0;
}

}  // namespace

const AnimDef& Thorvel::JudgementPose() {
  // Setup hands the pose's address to SetSpellCardAnim, so it is a static that outlives the call
  // and not a temporary.
  static const AnimDef pose = charsteps::TimedAnim(AnimIndex::SkillAttack, kJudgementFps, kJudgementFrames);
  return pose;
}

void Thorvel::Setup() {
  CActor* owner = GetActor();
  // Emptied first, so that positions in the row tables match the indices used below even when
  // Setup runs again.
  ClearAttackMethods();
  const bool player = owner->category_ == eActorCategory::Player;
  if (player) {
    owner->SetSpellCardAnim(&JudgementPose());
    // The player's pose goes into slot 50, the others' into SkillAttack. ExecuteAnimated makes the
    // same choice by category, so the two places have to agree.
    owner->SetAnimation(kThorvelPlayerSkillAnim, JudgementPose());
    AddSkills(*this, kThorvelPlayerMethods);
  } else {
    owner->SetAnimation(AnimIndex::SkillAttack, JudgementPose());
    AddSkills(*this, kThorvelMethods);
  }
  // The same row sits at a different index in each list. Its weight follows the rank: 20 for rank
  // bytes 2 to 4, 0 for 0, 1 and 5.
  if (CAttackMethod* last = GetAttackMethod(player ? kPlayerLastJudgementIndex : kLastJudgementIndex)) {
    last->weight_ = charsteps::RankEntry(kLastJudgementWeight, owner->rank_, "LastJudgement", kActorType);
  }
  charsteps::ReportMissingLooks(*owner, "Thorvel", kActorType);
}

bool Thorvel::ConfirmDeath(const DeadInfo& info) {
  CActor* owner = GetActor();
  // Both fields are compared because skillId holds an orb type for this death but a skill id for
  // others, such as those LastJudgement records; the number alone could match an unrelated skill.
  // A null inventory skips the bun and nothing else.
  if (info.attackType == kFatalKind && info.skillId == kFatalSkill && owner->inventory_ != nullptr) {
    // Added before the base call, so the bun is already in the inventory when the base class
    // handles the death.
    owner->inventory_->CreateAndAppend(static_cast<int>(eItemCategory::Food),
                                       static_cast<int>(eFoodType::BlackWhiteBun));
  }
  return IActorImpl::ConfirmDeath(info);
}

uint32_t Thorvel::RunKills() {
  const GameData* game = ActorServices::getInstance().gameData;
  if (game == nullptr) return 0;
  // Each counter is cast before the addition, so the sum is unsigned and the shift and modulo
  // later done on it are well defined.
  return static_cast<uint32_t>(game->run.playerKills) + static_cast<uint32_t>(game->run.partnerKills);
}

int32_t Thorvel::KillCountValue(const CActor& user) {
  const uint32_t kills = RunKills();
  const int rank = user.rank_;
  // With 100 kills, rank 3 gives 100 >> 4 = 6 plus 5, 10 or 15, so 11, 16 or 21. Rank 2 gives 100
  // >> 5 = 3 plus 5 or 10, so 8 or 13.
  const auto base = static_cast<int32_t>(kills >> (rank >= kHighRankFrom ? kHighRankShift : kLowRankShift));
  // Every call draws afresh, so a caller that needs one value for a whole blow has to keep it.
  return base + kPerRankDraw * GameRandom::Range(1, rank);
}

int32_t Thorvel::FallenBonus(int rank, int partners, int alive) {
  // Keeps the division below from dividing by zero.
  if (alive <= 0) return 0;
  // The division comes last so that less is lost to rounding: rank 2 with 3 of 4 partners alive
  // gives 2 x 1 x 5 / 3 = 3, while dividing 5 by 3 first would give 2.
  return rank * (partners - alive) * kFallenShare / alive;
}

uint32_t Thorvel::PowerDrain(uint32_t power, uint32_t kills) {
  // Evaluated left to right: 250 kills give 50, then 16, then 17. The drain runs from 1 to 34
  // before the cap, and drops back to 1 at each full hundred; with 10 power left, those 250 kills
  // take 10.
  return std::min(power, kills % kDrainCycle / kDrainStep + 1);
}

// ---- Judgement ----

bool Judgement::CanExecute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return false;
  const IActorImpl* behaviour = user->GetBehaviour();
  // Both branches write damageFormula_, because the field outlives the call and the choice of an
  // earlier strike would otherwise remain.
  if (behaviour != nullptr && behaviour->IsActionRestricted()) {
    damageFormula_ = static_cast<int8_t>(eDamageFormula::Normal);
  } else {
    damageFormula_ = static_cast<int8_t>(eDamageFormula::Fixed);
    // Set before the base CanExecute runs, so that it works with this strike's value. The false
    // leaves the user out of the living count.
    fixedDamage_ = JudgementValue(*this, *user, target_, false);
  }
  return CStrikeAttack::CanExecute();
}

void Judgement::PutHitMessage(IGameObj* attacker, IGameObj* target, const DamageResult& result, bool backlogOnly,
                              float time) {
  // The formula is read from the result and not from damageFormula_, so the wording follows the
  // blow as it was resolved.
  if (result.request.formula != eDamageFormula::InstantDefeat) {
    CStrikeAttack::PutHitMessage(attacker, target, result, backlogOnly, time);
    return;
  }
  const std::string text = FormatConstText(kJudgementKey, {attacker != nullptr ? attacker->GetLogName() : "",
                                                           target != nullptr ? target->GetLogName() : ""});
  PutLogMessage(text, backlogOnly ? MessageLog::kBacklogOnly : 0, time);
}

// ---- LastJudgement ----

int16_t LastJudgement::GetSkillId() const { return SkillIdOf(eSkillId::LastJudgement); }

bool LastJudgement::CanUse(IGameObj* user) const { return AsActor(user) != nullptr && PartyPower() > 0; }

bool LastJudgement::CanTarget(IGameObj* user, IGameObj* target) const {
  const CActor* t = AsActor(target);
  return AsActor(user) != nullptr && t != nullptr && t->category_ == eActorCategory::Player;
}

bool LastJudgement::CanExecute() {
  // Cleared first, so that the early returns leave a blank result and not the one of a previous
  // target.
  result_ = DamageResult{};
  CActor* user = AsActor(user_);
  if (user == nullptr) return false;
  // A missing target is no failure: the skill still runs, with its message and pose but no blow.
  if (target_ == nullptr) return true;
  // Worked out once, outside the callback, so a single draw serves the blow however ComputeBlow
  // uses the callback.
  const int32_t value = JudgementValue(*this, *user, target_, true);
  result_ = charsteps::ComputeBlow(*this, *user, *target_, eAttackType::Skill, eDamageFormula::Fixed, eAttackType::Skill,
                                   [value](BattleContext& context) {
                                     return context.CalcFixedDamageValue(static_cast<float>(value));
                                   });
  return true;
}

void LastJudgement::DrainPartyPower(uint32_t drain) {
  GameData* game = ActorServices::getInstance().gameData;
  if (game == nullptr) return;
  // The stock is read again because the animated form queues this call, and power may have changed
  // since the drain was worked out. The cap stops the unsigned subtraction from wrapping: 5 power
  // and a drain of 8 leave 0.
  const uint32_t power = game->BarrageStock();
  game->SetPower(power - std::min(drain, power));
}

void LastJudgement::ExecuteAnimated() {
  CActor* user = AsActor(user_);
  // Without a sequence nothing is queued, so the blow and the drain do not happen either.
  if (user == nullptr || sequence_ == nullptr) return;
  CCommandController& seq = *sequence_;
  if (ShouldPlayCutIn(kCutIn)) seq.Emplace<CCmdPlayCutIn>(kCutIn, 0.0f, true);
  PlaySkillSeAndEffect(user, seq, EffectTypeOf(eEffectType::hatsudoR), 0.0f);
  // c is the moment the opening effect ends and f the sum of all three effect lengths: lengths of
  // 1.0, 0.5 and 0.5 give c = 1.0 and f = 2.0. The damage, the drain and their messages share f,
  // so they land together.
  const float c = CEffect::GetDuration(EffectTypeOf(eEffectType::hatsudoR));
  const float e = CEffect::GetDuration(EffectTypeOf(eEffectType::Last_JudgeEffect));
  const float f = c + e + CEffect::GetDuration(EffectTypeOf(eEffectType::Pdown_Effects));
  PushLogMessage(FormatConstText(kLastJudgementKey, {user->GetLogName()}), 0, c);
  const int pose = user->category_ == eActorCategory::Player ? kThorvelPlayerSkillAnim : AnimIndex::SkillAttack;
  const float u = user->GetAnimDuration(pose);
  seq.Emplace<CCmdPlayAnim>(user, pose, false, c);
  seq.Emplace<CCmdSystemVoice>(user, eVoiceGroup::Spell, c);
  CActor* target = AsActor(target_);
  if (target == nullptr) {
    seq.Emplace<CCmdIdleAnim>(user, u + c, true);
    return;
  }
  PushHurtReaction(target, c);
  CGameObjManager* objects = CGameObjManager::FindInstance();
  const int lightType = EffectTypeOf(eEffectType::Last_JudgeEffect);
  // With no object manager or no effect the light is left out; the blow below is queued all the
  // same.
  if (CEffect* light = objects != nullptr ? objects->CreateEffect(lightType) : nullptr) {
    light->pixelOffset_ = kJudgeEffectOffset;
    light->scaling_ = {kJudgeEffectScale, kJudgeEffectScale};
    light->drawLayer_ = kJudgeLayer;
    light->SetPoints(target->GetPoints());
    seq.Emplace<CCmdPlayOneShotEffect>(light, u + c);
  }
  seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0309), u + c);
  // The stored result may name a defender of its own; the aimed target stands in when it names
  // none.
  IGameObj* defender = result_.target != nullptr ? result_.target : target;
  PushCall(MakeDelegator(defender, &IGameObj::ApplyDamage, result_), f);
  PushNotifyPlayerStruck(defender, f);
  if (Unshielded(*target)) {
    const int downType = EffectTypeOf(eEffectType::Pdown_Effects);
    if (CEffect* down = objects != nullptr ? objects->CreateEffect(downType) : nullptr) {
      down->pixelOffset_ = kPowerDownOffset;
      down->scaling_ = {kPowerDownScale, kPowerDownScale};
      down->SetPoints(target->GetPoints());
      seq.Emplace<CCmdPlayOneShotEffect>(down, u + c + e);
    }
    seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0160), u + c + e);
    // Worked out once while the sequence is built, so the queued call and the message carry the
    // same number.
    const uint32_t drain = Thorvel::PowerDrain(PartyPower(), Thorvel::RunKills());
    PushCall(MakeDelegator(&LastJudgement::DrainPartyPower, drain), f);
    PushLogMessage(FormatConstText(kPowerLostKey, {target->GetLogName(), drain}), 0, f);
  }
  PushLogMessage(FormatConstText(kHitKey, {user->GetLogName(), defender->GetLogName(), result_.damage}), 0, f);
  // The damage is still waiting in the sequence, so hp_ is the value before the blow. With 30 hp,
  // 29 damage returns the target to idle and 30 registers the death.
  if (result_.damage < target->hp_) {
    seq.Emplace<CCmdIdleAnim>(target, f, true);
  } else {
    DeadInfo info;
    info.victim = target;
    info.killer = user;
    info.visible = result_.targetVisible;
    info.attackType = static_cast<int32_t>(result_.request.attackType);
    info.skillId = GetSkillId();
    info.awardsExperience = 1;
    PushRegisterDeath(info, f);
  }
  seq.Emplace<CCmdIdleAnim>(user, f, true);
}

void LastJudgement::ExecuteImmediate() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  // The cut-in's draw is made unseen too, so that both forms draw alike.
  (void)ShouldPlayCutIn(kCutIn);
  AddLogMessage(FormatConstText(kLastJudgementKey, {user->GetLogName()}), 0);
  CActor* target = AsActor(target_);
  if (target == nullptr) return;
  IGameObj* defender = result_.target != nullptr ? result_.target : target;
  // Applied at once, and ahead of CheckDeathAfterDamage, which has to see the hp after the blow.
  defender->ApplyDamage(result_);
  if (Unshielded(*target)) {
    // Taken before the power is lowered; asking PowerDrain again afterwards for the message could
    // give a smaller number.
    const uint32_t drain = Thorvel::PowerDrain(PartyPower(), Thorvel::RunKills());
    DrainPartyPower(drain);
    AddLogMessage(FormatConstText(kPowerLostKey, {target->GetLogName(), drain}), 0);
  }
  AddLogMessage(FormatConstText(kHitKey, {user->GetLogName(), defender->GetLogName(), result_.damage}), 0);
  // The death is recorded as the shown judgement records it.
  CheckDeathAfterDamage(target, user, static_cast<int>(result_.request.attackType), GetSkillId());
}
