// Festrel's lists by category, her blocking stance and its counters, her
// strike and the skill that raises the stance.
#include "game/actor/chars/festrel.h"

#include <array>
#include <string>

#include "game/action/damagesequences.h"
#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/actor/actorparams.h"
#include "game/actor/chars/charsteps.h"
#include "game/actor/damagerecords.h"
#include "game/attack/generalattack.h"
#include "game/command/cmdactor.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttypes.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/messagelog.h"
#include "game/dungeon/turnrules.h"
#include "game/item/item.h"
#include "game/resource/effecttextures.h"
#include "game/sound/setypes.h"
#include "game/sound/soundenums.h"
#include "game/state/textformat.h"

namespace {

constexpr SkillRow NormalBarrageRow() {
  return SkillRowOf<FestrelNormalBarrage>(eSkillId::Barrage, eAttackType::Barrage, eDamageFormula::Skill,
                                          eReachShape::Line, FestrelNormalBarrage::kRange, 10);
}

// A row's place is the index by which GetAttackMethod finds it. Setup and CounterMethodFor rely on
// that for the counter strike and the normal barrage, so a row put in or moved means changing
// those constants too.
constexpr SkillRow kFestrelPlayerMethods[] = {
    BasicRow<CGeneralAttack>(),
    NormalBarrageRow(),
    SkillRowOf<FestrelVBarrage>(eSkillId::Barrage, eAttackType::Barrage, eDamageFormula::Skill, eReachShape::Line,
                                FestrelVBarrage::kRange, 10),
    SkillRowOf<BlockingCounter>(eSkillId::BlockingCounter, eAttackType::Skill, eDamageFormula::Normal,
                                eReachShape::Adjacent, 1, 0),
    SkillRowOf<EnchantedSword>(eSkillId::EnchantedSword, eAttackType::Skill, eDamageFormula::Skill,
                               eReachShape::Square, 1, 20),
    BasicRow<CGeneralAttack>(),  // the counter strike, at half power
};
// Setup sets the sight range of the method at index 1, the smoke screen, after adding these rows,
// so that row has to stay second.
constexpr SkillRow kFestrelPartnerMethods[] = {
    BasicRow<CGeneralAttack>(),
    SkillRowOf<SmokeScreen>(eSkillId::SmokeScreen, eAttackType::Barrage, eDamageFormula::Skill, eReachShape::Diamond,
                            3, 15),
    SkillRowOf<ChewingSatisfactionMethod>(eSkillId::ChewingSatisfactionMethod, eAttackType::Skill,
                                          eDamageFormula::Fixed, eReachShape::Square, 4, 10),
    SkillRowOf<EnchantedSword>(eSkillId::EnchantedSword, eAttackType::Skill, eDamageFormula::Normal,
                               eReachShape::Diamond, 3, 20),
};
constexpr SkillRow kFestrelOnlookerMethods[] = {BasicRow<CStrikeAttack>()};
// The paint ball's reach is set by rank after the rows (PaintBallReach).
constexpr SkillRow kFestrelEnemyMethods[] = {
    BasicRow<FestrelAttack>(),
    SkillRowOf<ConchAlert>(eSkillId::ConchAlert, eAttackType::Skill, eDamageFormula::Normal, eReachShape::SameRoom, 1,
                           20, 1),
    SkillRowOf<PaintBall>(eSkillId::PaintBall, eAttackType::Skill, eDamageFormula::Normal, eReachShape::Diamond, 3, 20,
                          1),
};

constexpr float kCounterStrikePower = 0.5f;
// Counts from 0 in the enemy rows, where the paint ball is the third.
constexpr int kPaintBallMethod = 2;
constexpr int kSmokeSight = 3;

// The paint ball's reach by rank: 3 cells up to the third rank, 4 at the
// fourth, the whole room from the fifth.
struct PaintBallReachRow {
  eReachShape shape;
  int8_t range;
};
constexpr std::array<PaintBallReachRow, 6> kPaintBallReach{{{eReachShape::Diamond, 3},
                                                            {eReachShape::Diamond, 3},
                                                            {eReachShape::Diamond, 3},
                                                            {eReachShape::Diamond, 4},
                                                            {eReachShape::SameRoom, 1},
                                                            {eReachShape::SameRoom, 1}}};

// Overwrites the shape and range that the row gave, so it has to run after AddSkills. At rank 4,
// for example, Diamond 3 becomes Diamond 4.
void PaintBallReach(CAttackMethod& ball, int rank) {
  const PaintBallReachRow& row = charsteps::RankEntry(kPaintBallReach, rank, "PaintBall", Festrel::kActorType);
  ball.reachShape_ = row.shape;
  ball.range_ = row.range;
}

// Conditions that end the stance when a condition attack puts them on her.
constexpr std::array kStanceBreakers{eConditionType::Sleep,       eConditionType::Freeze, eConditionType::Scapegoat,
                                     eConditionType::Berserk,     eConditionType::Sheltered,
                                     eConditionType::Hibernation, eConditionType::Sealed};

// Takes a plain number because that is how a DamageResult carries its condition; the list is
// compared in the same form.
bool BreaksStance(int condition) {
  for (eConditionType type : kStanceBreakers) {
    if (static_cast<int>(type) == condition) return true;
  }
  return false;
}

constexpr const char* kBlockingKey = "const_g_pszBlockingCounterMessage_0";
constexpr float kSplashScale = 2.2f;
constexpr FloatPoint kSplashOffset{50.0f, 0.0f};
constexpr float kBlockingTextScale = 1.2f;
constexpr FloatPoint kBlockingTextOffset{50.0f, -80.0f};
constexpr float kBlockingTextAt = 0.13f;

// The stance per facing: the first frame of her swing at that facing, held.
AnimDef StancePose(int direction) {
  AnimDef pose = DefaultAnimDef(AnimIndex::Attack + direction);
  // Frames and pages are cut only when there is more than one, so an empty animation stays empty.
  // The count is set from the trimmed list afterwards, as the old one would point past its end.
  if (pose.frames.size() > 1) pose.frames.resize(1);
  if (pose.pages.size() > 1) pose.pages.resize(1);
  pose.frameCount = static_cast<int8_t>(pose.frames.size());
  pose.loops = -1;
  return pose;
}

void SetPlayerAnims(CActor& owner) {
  owner.SetAnimation(Festrel::kPlayerFidget, DefaultAnimDef(AnimIndex::SkillAttack + 5));
  owner.SetAnimation(Festrel::kSwordPose, DefaultAnimDef(AnimIndex::SkillAttack + 2));
  // One pose is stored per facing in consecutive slots, which lets OnUpdate and BlockingCounter
  // find the right one by adding the direction to kStanceFirst.
  for (int d = 0; d < DirectionCount; ++d) owner.SetAnimation(Festrel::kStanceFirst + d, StancePose(d));
}

bool IsIdleOrDamage(int anim) {
  return (anim >= AnimIndex::Idle && anim < AnimIndex::Idle + DirectionCount) ||
         (anim >= AnimIndex::Damage && anim < AnimIndex::Damage + DirectionCount);
}

constexpr int kPlayerPictures[] = {static_cast<int>(eEffectTex::RevozaCorthemane_RollingEffect)};
constexpr int kPartnerPictures[] = {static_cast<int>(eEffectTex::Sosyakuganmi),
                                    static_cast<int>(eEffectTex::RevozaCorthemane_RollingEffect)};

}  // namespace

// Methods are cleared and the stance and idle timer reset before anything is added, so running
// this again neither doubles the list nor carries over an old stance. The adjustments to single
// methods come after AddSkills because they look the methods up by index.
void Festrel::Setup() {
  CActor* owner = GetActor();
  charsteps::ReportMissingLooks(*owner, "Festrel", kActorType);
  ClearAttackMethods();
  blocking_ = false;
  blockingDirection_ = 0;
  idleTimer_ = 0.0f;
  switch (owner->category_) {
    case eActorCategory::Player:
      AddSkills(*this, kFestrelPlayerMethods);
      // This changes only the extra copy of the basic attack at the end of the player's list; her
      // ordinary strike at index 0 keeps its power.
      GetAttackMethod(kCounterStrikeIndex)->power_ = kCounterStrikePower;
      SetPlayerAnims(*owner);
      owner->KeepEffectPictures(kPlayerPictures);
      break;
    case eActorCategory::Friend:
      AddSkills(*this, kFestrelPartnerMethods);
      GetAttackMethod(1)->sightRange_ = kSmokeSight;
      owner->KeepEffectPictures(kPartnerPictures);
      break;
    case eActorCategory::Enemy:
    case eActorCategory::Boss:
      AddSkills(*this, kFestrelEnemyMethods);
      if (CAttackMethod* ball = GetAttackMethod(kPaintBallMethod)) PaintBallReach(*ball, owner->rank_);
      break;
    default: AddSkills(*this, kFestrelOnlookerMethods); break;
  }
}

void Festrel::OnDetach() {
  CActor* owner = GetActor();
  if (owner->category_ != eActorCategory::Friend) return;
  // Only this one of the partner's two pictures is handed on to the floor, so that it does not go
  // away with her.
  constexpr int kPlaced[] = {static_cast<int>(eEffectTex::RevozaCorthemane_RollingEffect)};
  owner->KeepEffectPicturesForFloor(kPlaced);
}

// The facing is stored at the moment the stance begins. From then on the arc test and the pose use
// this stored value, so a later turn does not move the guarded side.
void Festrel::BeginBlocking() {
  blocking_ = true;
  blockingDirection_ = static_cast<uint16_t>(GetActor()->facing_ & 7);
}

bool Festrel::InFrontArc(const CActor& attacker) const {
  const CActor* owner = GetActor();
  // An attacker on her own cell has no direction and is never in front.
  if (attacker.GetPoints() == owner->GetPoints()) return false;
  const int towards = CDungeonMap::GetDirection(owner->GetPoints(), attacker.GetPoints());
  // Adding DirectionCount before the mask keeps the difference from going negative. With eight
  // directions, a stance facing 7 and an attacker towards 0 give (0 - 7 + 8) & 7 = 1, one step
  // aside and so still guarded. The arc is the facing and one step to either side.
  const int off = (towards - blockingDirection_ + DirectionCount) & 7;
  return off == 0 || off == 1 || off == DirectionCount - 1;
}

int Festrel::CounterMethodFor(const CActor& attacker) const {
  const CActor* owner = GetActor();
  // The order is a preference: the half-power strike is taken if it reaches, and the barrage only
  // if it does not. A list without such a method yields null and is passed over; -1 means that no
  // counter reaches.
  for (int index : {kCounterStrikeIndex, kNormalBarrageIndex}) {
    const CAttackMethod* method = GetAttackMethod(index);
    if (method != nullptr && method->IsInReach(owner, &attacker)) return index;
  }
  return -1;
}

// Damage within counter reach falls to a tenth, other damage to a half, both rounded down but
// never below 1. So 45 becomes 4 or 22, 19 becomes 1 or 9, and 3 becomes 1 either way.
int32_t Festrel::ReducedDamage(int32_t damage, bool countered) {
  if (countered) return damage < 20 ? 1 : damage / 10;
  return damage < 4 ? 1 : damage / 2;
}

void Festrel::FilterIncomingDamage(DamageResult& result, DamageRequest& /*request*/) {
  // Healing and zero damage have to be turned away here, because ReducedDamage would raise them to
  // 1.
  if (!blocking_ || result.attacker == nullptr || result.damage <= 0 || !InFrontArc(*result.attacker)) return;
  // Only reach decides between the tenth and the half. The counter itself is queued later, in
  // OnDamaged, which picks its method through the same CounterMethodFor.
  result.damage = ReducedDamage(result.damage, CounterMethodFor(*result.attacker) >= 0);
}

void Festrel::OnDamaged(const DamageResult& result) {
  CActor* owner = GetActor();
  if (!owner->IsAlive() || !blocking_) return;
  // Attacks that carry only a condition never draw a counter. They end the stance if they hit with
  // one of the breaking conditions, and otherwise leave it standing.
  if (result.request.formula == eDamageFormula::ConditionOnly) {
    if (result.hit != 0 && BreaksStance(result.condition)) {
      blocking_ = false;
      owner->PlayStandAnim(owner->facing_);
    }
    return;
  }
  CActor* attacker = result.attacker;
  // No counter goes to herself, to an ally, to someone outside the guarded arc or to an attack
  // marked noCounter. The last mark is what lets an attack opt out of being answered.
  if (attacker == nullptr || attacker == owner || result.request.noCounter != 0 || !InFrontArc(*attacker) ||
      attacker->IsAllyOf(*owner)) {
    return;
  }
  const int counter = CounterMethodFor(*attacker);
  // The counter is queued as a reaction and not struck here, since this runs while the attacker's
  // damage is still being dealt with. The stance stays up, so several attackers can each be
  // answered.
  if (counter >= 0) charsteps::QueueBehaviourReaction(owner, attacker, counter);
}

bool Festrel::TryCounterAttack(const ReactionRecord& record) {
  return charsteps::QueueCounterAttack(GetActor(), record, *this);
}

void Festrel::OnTurnAI() {
  // The stance is dropped when her turn logic runs. The standing animation has to be set by hand,
  // because the held pose does not end by itself.
  if (!blocking_) return;
  blocking_ = false;
  CActor* owner = GetActor();
  owner->PlayStandAnim(owner->facing_);
}

void Festrel::OnUpdate(float dt) {
  CActor* owner = GetActor();
  if (owner->category_ != eActorCategory::Player && owner->category_ != eActorCategory::Friend) return;
  if (!blocking_) {
    // The idle timer advances only outside the stance, so a fidget cannot break into the held
    // pose.
    UpdateIdleAnimTimer(idleTimer_, dt, kPlayerFidget, kPartnerFidget);
    return;
  }
  // Only idle and damage animations are replaced by the pose. Anything else, such as the swing of
  // a counter, plays to its end first, and the facing then snaps back to the guarded side.
  if (!owner->IsAlive() || !IsIdleOrDamage(owner->curAnim_)) return;
  owner->facing_ = static_cast<decltype(owner->facing_)>(blockingDirection_);
  owner->SetAnim(kStanceFirst + blockingDirection_);
}

bool Festrel::IsStandingAnim() const {
  // The fidget counts as standing for the category that plays it, so code waiting for her to stand
  // still is not held up by it.
  if (IActorImpl::IsStandingAnim()) return true;
  const CActor* owner = GetActor();
  return (owner->category_ == eActorCategory::Player && owner->curAnim_ == kPlayerFidget) ||
         (owner->category_ == eActorCategory::Friend && owner->curAnim_ == kPartnerFidget);
}

// --- FestrelAttack ---

void FestrelAttack::Prepare(IGameObj* user, IGameObj* target, CCommandController* sequence) {
  // The base runs first so that it cannot overwrite the two values set below. They apply only when
  // no weapon is equipped.
  CStrikeAttack::Prepare(user, target, sequence);
  const CActor* actor = AsActor(user);
  if (actor == nullptr || actor->GetEquipment(eEquipSlot::Weapon) != nullptr) return;
  hitEffects_[0].look.effectId = EffectTypeOf(eEffectType::hit_zan);
  hitEffects_[0].seId = SETypeOf(eSEType::SE0175);
}

// --- BlockingCounter ---

bool BlockingCounter::IsVisible() const { return IsSeenCell(user_); }

// Shows the pose and raises the stance. Both the queued and the immediate way reach the end of the
// method, so the stance begins at once and does not wait for the sequence to play.
void BlockingCounter::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  const std::string text = FormatConstText(kBlockingKey, {user->GetLogName()});
  const int pose = Festrel::kStanceFirst + (user->facing_ & 7);
  if (shown_ && sequence_ != nullptr) {
    CCommandController& seq = *sequence_;
    seq.Emplace<CCmdLogMessage>(text, 0.0f, 0);
    seq.Emplace<CCmdPlayAnim>(user, pose, false, 0.0f);
    seq.Emplace<CCmdSystemVoice>(user, eVoiceGroup::Attack, 0.0f);
    CGameObjManager* objects = CGameObjManager::FindInstance();
    auto place = [&](eEffectType type, float scale, FloatPoint offset, float from) {
      // With no object manager, or when no effect can be created, the picture is left out and the
      // rest of the skill goes on.
      CEffect* effect = objects != nullptr ? objects->CreateEffect(EffectTypeOf(type)) : nullptr;
      if (effect == nullptr) return;
      effect->scaling_ = {scale, scale};
      effect->pixelOffset_ = offset;
      effect->SetPoints(user->GetPoints());
      charsteps::PushEffectPlayedOnce(seq, effect, from);
    };
    place(eEffectType::SplashEffect, kSplashScale, kSplashOffset, 0.0f);
    seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0236), 0.0f);
    place(eEffectType::BlockingText, kBlockingTextScale, kBlockingTextOffset, kBlockingTextAt);
  } else {
    MessageLog::getInstance().AddMessage(text);
    user->SetAnim(pose);
  }
  // The pose and the message are for any user, but the guarding state lives in Festrel's
  // behaviour. The actor type and then the cast are checked, so another user of the skill gets no
  // stance.
  if (user->actorType_ != Festrel::kActorType) return;
  if (auto* festrel = dynamic_cast<Festrel*>(user->GetBehaviour())) festrel->BeginBlocking();
}
