// Sorvelle: her set-up, the auras and their rules, her record, and
// SuperSorvelle, which changes the aura.
#include "game/actor/chars/sorvelle.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "game/action/actionmanager.h"
#include "game/command/cmdactor.h"
#include "game/action/attackaction.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdscreen.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/action/damagesequences.h"
#include "game/command/deferredcall.h"
#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/actor/actorflags.h"
#include "game/actor/chars/charskill.h"
#include "game/actor/chars/charsteps.h"
#include "game/attack/generalbarrage.h"
#include "game/condition/protectiveconditions.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effecttypes.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/messagelog.h"
#include "game/files/binaryio.h"
#include "game/sound/setypes.h"
#include "game/sound/soundenums.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"
#include "vx/system/logging.h"

namespace {

// Gives Sorvelle her skill list and motions, and keeps one current aura that sets the owner's
// parry flag, speed, Strong condition, attack weights and base defense. At turn end OnTurnAI may
// queue SuperSorvelle through the action manager. SuperSorvelle picks the next aura as it starts,
// and TakeNextAura applies it when the presentation gets there, or at once when unseen. Drawing
// and the parry read the current aura directly, so that number and the effects put on the owner
// have to change together; ClearAura and TakeNextAura see to that.
constexpr const char* kSorvelleGatherKey = "const_g_pszSuperSorvelleMessage_0";
constexpr const char* kSorvelleFlareKey = "const_g_pszSuperSorvelleMessage_1";
constexpr int kSorvelleWalkFps = 12;
constexpr int kSorvelleSkillFps = 20;
constexpr int kSorvelleSkillPage = 4;
constexpr int kSorvelleSkillCells = 16;
// The aura effects by aura 1..3, and how they sit on her.
constexpr eEffectType kSorvelleAuraEffects[3] = {eEffectType::aura_red, eEffectType::aura_blue,
                                                 eEffectType::aura_yellow};
constexpr FloatPoint kSorvelleAuraOffset{50.0f, -45.0f};
constexpr FloatPoint kSorvelleAuraCentre{0.5f, 1.0f};
constexpr FloatPoint kSorvelleAuraScale{2.0f, 2.0f};
constexpr int32_t kSorvelleAuraBlend = 3;  // additive
constexpr int32_t kSorvelleAuraLayer = 1;

// Whether the aura number names one of the three.
bool SorvelleHasAura(int32_t aura) { return aura >= 1 && aura < Sorvelle::kAuraCount; }

// The conditions under which she does not think of changing her aura.
constexpr eConditionType kSorvelleHeldBy[] = {
    eConditionType::Confusion, eConditionType::Sleep,   eConditionType::Freeze,      eConditionType::Scapegoat,
    eConditionType::Berserk,   eConditionType::Dozing,  eConditionType::Slumber,     eConditionType::Hibernation,
    eConditionType::Sealed,    eConditionType::Sheltered};

// The order is a contract: teleport, smash and SuperSorvelle must stay at 2, 3 and 4, the player
// index constants of the class. The other list below picks its rows from here by number as well.
constexpr SkillRow kSorvellePlayerRows[] = {
    BasicRow<CStrikeAttack>(),
    BasicRow<CGeneralBarrage>(),
    SkillRowOf<YellowAuraTeleport>(eSkillId::YellowAuraTeleport, eAttackType::Melee, eDamageFormula::Normal,
                                   eReachShape::SameRoom, 1, 0),
    SkillRowOf<RedAuraSmash>(eSkillId::RedAuraSmash, eAttackType::Melee, eDamageFormula::Normal,
                             eReachShape::Adjacent, 1, 0),
    SkillRowOf<SuperSorvelle>(eSkillId::SuperSorvelle, eAttackType::Melee, eDamageFormula::Normal,
                              eReachShape::SameRoom, 1, 0),
};
// Rows 4, 3 and 2 of the player's list land here at 1, 2 and 3, which are kSuperIndex, kSmashIndex
// and kTeleportIndex. Moving a player row would therefore also change what TryChangeAura casts.
constexpr SkillRow kSorvelleOtherRows[] = {
    BasicRow<InvisibleKick>(),
    kSorvellePlayerRows[4],
    kSorvellePlayerRows[3],
    kSorvellePlayerRows[2],
};

// A diagonal step counts as one: from (2, 3) to (5, 4) the differences are 3 and 1, so the
// distance is 3.
int SorvelleChebyshev(const Orrin::Primitive::QzPoint& a, const Orrin::Primitive::QzPoint& b) {
  return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y));
}

}  // namespace

// --- Sorvelle ---

Sorvelle::Sorvelle(CActor* actor)
    : IActorImpl(actor),
      auraEffects_{CEffect(actor ? actor->GetTextures() : nullptr), CEffect(actor ? actor->GetTextures() : nullptr),
                   CEffect(actor ? actor->GetTextures() : nullptr)} {}

// Frames and pages grow in step, so that each cell has its page entry. Sixteen cells at 20 a
// second make a motion of 0.8 seconds.
AnimDef Sorvelle::SkillMotion() {
  AnimDef def;
  def.loops = 1;
  def.fps = kSorvelleSkillFps;
  def.frameCount = kSorvelleSkillCells;
  for (int cell = 0; cell < kSorvelleSkillCells; ++cell) {
    def.frames.push_back(static_cast<uint16_t>(cell));
    def.pages.push_back(kSorvelleSkillPage);
  }
  return def;
}

// Has to name the row under which Setup stored the motion for the same category, since
// SuperSorvelle both plays it and takes its length from it.
int Sorvelle::SkillRow() const {
  return GetActor()->category_ == eActorCategory::Player ? kPlayerSkillRow : kSkillRow;
}

const CEffect& Sorvelle::AuraEffect(int32_t aura) const {
  // An aura outside 1 to 3 is pulled to the nearest one instead of reading past the array: 0 gives
  // the red effect, 9 the yellow one.
  return auraEffects_[static_cast<size_t>(std::clamp(aura, 1, kAuraCount - 1) - 1)];
}

void Sorvelle::Setup() {
  CActor* owner = GetActor();
  for (int d = 0; d < DirectionCount; ++d) charsteps::SetAnimFps(*owner, AnimIndex::Walk + d, kSorvelleWalkFps);
  // Emptied before AddSkills so that a repeated Setup does not append a second list behind the
  // first; the index constants count from the front of a fresh one.
  ClearAttackMethods();
  if (owner->category_ == eActorCategory::Player) {
    owner->SetAnimation(kPlayerSkillRow, SkillMotion());
    for (int d = 0; d < DirectionCount; ++d) charsteps::SetAnimFps(*owner, AnimIndex::Idle + d, kSorvelleWalkFps);
    AddSkills(*this, kSorvellePlayerRows);
  } else {
    owner->SetAnimation(kSkillRow, SkillMotion());
    AddSkills(*this, kSorvelleOtherRows);
    // The base defense as it stands here becomes the value that blue halves and that leaving blue
    // brings back. With the halved mark forgotten, the ClearAura at the end leaves base defense
    // alone.
    savedDefense_ = owner->baseDefense_;
    halvedDefense_.reset();
  }
  for (size_t i = 0; i < auraEffects_.size(); ++i) {
    CEffect& effect = auraEffects_[i];
    effect.SetEffectType(EffectTypeOf(kSorvelleAuraEffects[i]));
    effect.drawLayer_ = kSorvelleAuraLayer;
    effect.pixelOffset_ = kSorvelleAuraOffset;
    effect.centre_ = kSorvelleAuraCentre;
    effect.scaling_ = kSorvelleAuraScale;
    effect.blendMode_ = kSorvelleAuraBlend;
    effect.playOnce_ = 0;
    effect.visible_ = 1;
    effect.SetAnim(0);
  }
  // Comes last because, outside the player category, it walks the attack list to set the weights
  // of both aura attacks to 0, so the list has to be filled by now.
  ClearAura();
}

// Each property is set outright for the given aura rather than changed from the one before, so
// auras can follow each other in any order and 0 takes them all off. A number outside 1 to 3
// counts as none.
void Sorvelle::ApplyAura(int32_t aura) {
  CActor* owner = GetActor();
  const auto kind = static_cast<eAura>(SorvelleHasAura(aura) ? aura : 0);
  const uint32_t parry = 1u << static_cast<int>(eStableState::Parry);
  if (kind == eAura::Blue) {
    owner->stableFlags_ |= parry;
  } else {
    owner->stableFlags_ &= ~parry;
  }
  owner->baseSpeedType_ = kind == eAura::Yellow ? eSpeedType::Quick : eSpeedType::Normal;
  if (owner->category_ == eActorCategory::Player) {
    const int strong = static_cast<int>(eConditionType::Strong);
    if (kind == eAura::Red) {
      owner->conditions_.Add(strong, -1, false);
    } else {
      owner->conditions_.Remove(strong);
    }
  } else {
    // The two aura attacks are found by type, not by index, and a weight is given only under the
    // matching aura: under blue, for instance, both are 0.
    for (CAttackMethod* method : methods_) {
      if (dynamic_cast<RedAuraSmash*>(method) != nullptr) method->weight_ = kind == eAura::Red ? kRedSmashWeight : 0;
      if (dynamic_cast<YellowAuraTeleport*>(method) != nullptr) {
        method->weight_ = kind == eAura::Yellow ? kYellowTeleportWeight : 0;
      }
    }
    if (kind == eAura::Blue) {
      // Halves the saved value, not the current one, so applying blue twice does not halve twice.
      // A saved defense of 15 becomes 7, as the division drops the remainder.
      owner->baseDefense_ = std::max(savedDefense_ / 2, 0);
      halvedDefense_ = owner->baseDefense_;
    } else if (halvedDefense_) {
      // Continuing with 15 and 7: a base defense still at 7 goes back to 15, but one that was set
      // to 20 meanwhile stays 20. The mark is dropped either way, so the restoring happens once
      // per blue aura.
      if (owner->baseDefense_ == *halvedDefense_) owner->baseDefense_ = std::max(savedDefense_, 0);
      halvedDefense_.reset();
    }
    owner->RecalcDefense();
  }
  owner->RecalcSpeed();
}

// The turn count is left as it is; OnTurnAI does not count without an aura, and TakeNextAura
// starts the next one at 0.
void Sorvelle::ClearAura() {
  aura_ = 0;
  nextAura_ = 0;
  ApplyAura(0);
}

// Never returns the aura passed in when it is one of the three. From blue (2) it is red or yellow
// at even odds; from none, a remainder of 0 to 2 plus 1 gives any of 1 to 3.
int32_t Sorvelle::PickAuraAfter(int32_t current) {
  vx::Random& random = GameRandom::Instance();
  switch (static_cast<eAura>(current)) {
    case eAura::Red: return random.chance(0.5f) ? 2 : 3;
    case eAura::Blue: return random.chance(0.5f) ? 1 : 3;
    case eAura::Yellow: return random.chance(0.5f) ? 1 : 2;
    default: return 1 + static_cast<int32_t>(random.nextUInt32() % 3);
  }
}

void Sorvelle::PickNextAura() { nextAura_ = PickAuraAfter(aura_); }

void Sorvelle::TakeNextAura() {
  auraTurns_ = 0;
  auraTaken_ = true;
  // A ClearAura between the pick and this point sets the next aura to 0, and an earlier change may
  // have made it the current one. Both cases are picked afresh here, at the cost of another draw
  // from the game generator.
  if (!SorvelleHasAura(nextAura_) || nextAura_ == aura_) PickNextAura();
  ApplyAura(nextAura_);
  aura_ = nextAura_;
}

void Sorvelle::ChangeAura() {
  PickNextAura();
  TakeNextAura();
}

// Walks all actors once and keeps the nearest one that passes the filters. The comparison is
// strict, so among equals the first in the list stays: distances 4, 2, 2 give the second actor.
CActor* Sorvelle::FindChangeTarget() const {
  const CActor* owner = GetActor();
  const CAttackMethod* super = GetAttackMethod(kSuperIndex);
  CGameObjManager* objects = CGameObjManager::FindInstance();
  const CDungeonMap* floor = Floor();
  if (super == nullptr || objects == nullptr) return nullptr;
  const bool hostileOwner = owner->IsHostileSide();
  bool scapegoatsOnly = false;
  CActor* best = nullptr;
  int bestDistance = 0;
  for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
    CActor* other = AsActor(obj);
    if (other == nullptr || other == owner || !other->IsAlive() || other->HasCondition(eConditionType::Sheltered)) {
      continue;
    }
    if (hostileOwner) {
      if (other->HasCondition(eConditionType::Scapegoat)) {
        // A scapegoat draws her once one stands beside her; from then on only scapegoats count.
        const bool near = floor != nullptr && floor->IsObjInRange(owner->GetPoints(), other, 1);
        if (!scapegoatsOnly && !near) continue;
        if (!scapegoatsOnly) {
          scapegoatsOnly = true;
          // A player-side actor chosen earlier in the walk is dropped, as it could otherwise beat
          // the scapegoat by being nearer.
          best = nullptr;
        }
      } else if (scapegoatsOnly || !other->IsPlayerSide()) {
        continue;
      }
    } else if (!other->IsHostileSide()) {
      continue;
    }
    // Reach is asked of SuperSorvelle itself, the method TryChangeAura then queues, so the search
    // follows that skill's own reach rule.
    if (!super->IsInReach(owner, other)) continue;
    const int distance = SorvelleChebyshev(owner->GetPoints(), other->GetPoints());
    if (best == nullptr || distance < bestDistance) {
      best = other;
      bestDistance = distance;
    }
  }
  return best;
}

// The cheap refusals come first, and the AI generator is drawn from only when category and
// conditions allow a change. The target decides whether she casts at all; the change itself falls
// on her.
void Sorvelle::TryChangeAura() {
  CActor* owner = GetActor();
  const eActorCategory category = owner->category_;
  if (category != eActorCategory::Friend && category != eActorCategory::Enemy && category != eActorCategory::Boss) {
    return;
  }
  for (eConditionType held : kSorvelleHeldBy) {
    if (owner->HasCondition(held)) return;
  }
  // A remainder of 0 to 9 goes on, 10 to 99 stops, so one try in ten passes. While she is Unhinged
  // the test is cut short: no number is drawn and she goes straight to the search.
  if (!IsUnhinged() && AiRandomNext() % 100 >= kChangeChance) return;
  CActor* target = FindChangeTarget();
  CActionManager* actions = CActionManager::GetInstance();
  if (target == nullptr || actions == nullptr) return;
  actions->AddAction(std::make_unique<CAttackAction>(owner, target, GetAttackMethod(kSuperIndex)));
}

void Sorvelle::OnTurnAI() {
  // An aura she changes to on this turn end counts from the next one: a shown
  // change lands after this pass, an unseen one within it, and both last alike.
  auraTaken_ = false;
  TryChangeAura();
  if (auraTaken_ || !GetActor()->IsPlayerSide() || aura_ == 0) return;
  // Counted before it is compared: with the count at 0 when the aura is taken, the next five turn
  // ends make it 1 to 5 and the aura stays; the sixth makes 6, which is above 5, and clears it.
  if (++auraTurns_ > kPlayerSideAuraTurns) {
    auraTurns_ = 0;
    ClearAura();
  }
}

bool Sorvelle::ConfirmDeath(const DeadInfo& /*info*/) {
  // Goes through ClearAura rather than just zeroing the number, so that the parry flag, the speed
  // and a halved defense leave the owner too.
  ClearAura();
  return true;
}

void Sorvelle::ResetAI() {
  ClearAura();
  IActorImpl::ResetAI();
}

void Sorvelle::FilterIncomingDamage(DamageResult& result, DamageRequest& request) {
  if (aura_ == static_cast<int32_t>(eAura::Blue) && result.hit != 0 && request.attacker != nullptr &&
      request.formula == eDamageFormula::Normal) {
    if (GetActor()->HasCondition(eConditionType::Sealed)) return;
    // Hit and damage are cleared together, so that later readers of the result see a plain miss.
    // Requests without an attacker or with another formula than Normal do not get here.
    result.hit = 0;
    result.damage = 0;
    MessageLog::getInstance().AddMessage(FormatConstText(kParryMessage, {request.attacker->GetLogName()}));
  }
  // Looks at the request, not at the result, so a blow that brings Sealed ends the aura even if it
  // was parried just above.
  if (request.condition == static_cast<int32_t>(eConditionType::Sealed)) ClearAura();
}

void Sorvelle::Save(BinaryWriter& writer) const {
  IActorImpl::Save(writer);
  // Two values of four bytes each, the 8 of kSorvelleRecordSize. Load reads them in this order, so
  // a change here needs the same change there.
  writer.WriteI32(aura_);
  writer.WriteI32(auraTurns_);
}

void Sorvelle::Load(BinaryReader& reader) {
  IActorImpl::Load(reader);
  const int32_t aura = reader.ReadI32();
  // Read before the aura is checked, so that the reader stands behind her whole record even when
  // the aura number is refused.
  auraTurns_ = reader.ReadI32();
  // An aura past the table would draw an effect she does not have.
  if (aura < 0 || aura >= kAuraCount) {
    VX_LOG_WARNING << "Sorvelle " << GetActor()->GetHandle() << ": aura " << aura
                   << " in her record is none of 0 to 3; she loads without an aura";
  }
  aura_ = aura >= 0 && aura < kAuraCount ? aura : 0;
  nextAura_ = 0;
}

void Sorvelle::OnUpdate(float dt) {
  // Only the current aura's effect advances; the other two hold their frame until their aura
  // comes.
  if (SorvelleHasAura(aura_)) auraEffects_[static_cast<size_t>(aura_ - 1)].Update(dt);
}

void Sorvelle::DrawInFront(Orrin::Graphics::IOrrinSpriteDraw* drawer, const FloatPoint& camera) {
  if (!SorvelleHasAura(aura_)) return;
  const CActor* owner = GetActor();
  CEffect& effect = auraEffects_[static_cast<size_t>(aura_ - 1)];
  // The effect is her own member and does not follow the owner by itself, so its position is
  // copied at each draw. The hover offset is then taken off this fresh copy and cannot add up over
  // frames.
  effect.pixelPos_ = owner->pixelPos_;
  if (owner->HasCondition(eConditionType::Float)) effect.pixelPos_.y -= FloatHoverOffset(owner);
  effect.Draw(drawer, camera);
}

// --- InvisibleKick ---

void InvisibleKick::Prepare(IGameObj* user, IGameObj* target, CCommandController* sequence) {
  CStrikeAttack::Prepare(user, target, sequence);
  // Set after the base Prepare, so that nothing done there can overrule it.
  noRush_ = true;
}

// --- SuperSorvelle ---

void SuperSorvelle::Execute() {
  CActor* user = AsActor(user_);
  if (auto* self = user != nullptr ? dynamic_cast<Sorvelle*>(user->GetBehaviour()) : nullptr) self->PickNextAura();
  if (shown_ && sequence_ != nullptr && IsSeenCell(user_)) {
    ExecuteAnimated();
  } else {
    ExecuteImmediate();
  }
}

void SuperSorvelle::ChangeAura() {
  CActor* user = AsActor(user_);
  auto* self = user != nullptr ? dynamic_cast<Sorvelle*>(user->GetBehaviour()) : nullptr;
  // The shown form calls this with a delay, and she may have died by then. Without the test a dead
  // owner would get back the effects that ConfirmDeath took off.
  if (self != nullptr && user->IsAlive()) self->TakeNextAura();
}

void SuperSorvelle::ExecuteAnimated() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  CCommandController& seq = *sequence_;
  const std::string name = user->GetLogName();
  if (ShouldPlayCutIn(kCutIn)) seq.Emplace<CCmdPlayCutIn>(kCutIn, 0.0f, true);
  PushLogMessage(FormatConstText(kSorvelleGatherKey, {name}), 0, 0.0f);
  PushNotifyPlayerStruck(target_, 0.0f);
  seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0609), 0.0f);
  PlaySkillSeAndEffect(user, seq, EffectTypeOf(eEffectType::hatsudoB), 0.0f);
  // From here t is the running time of the sequence: the motion starts when the gathering effect
  // ends, and the change comes when the motion ends. With an effect of 1.0 second and a motion of
  // 0.8, the change and the flare line fall at 1.8.
  float t = CEffect::GetDuration(EffectTypeOf(eEffectType::hatsudoB));
  seq.Emplace<CCmdSystemVoice>(user, eVoiceGroup::Spell, t);
  seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0323), t);
  const auto* self = dynamic_cast<const Sorvelle*>(user->GetBehaviour());
  const int row = self != nullptr ? self->SkillRow() : Sorvelle::kSkillRow;
  seq.Emplace<CCmdPlayAnim>(user, row, false, t);
  t += user->GetAnimDuration(row);
  // The delegator points at this skill object, which therefore has to live until the sequence
  // reaches the call.
  PushCall(MakeDelegator(this, &SuperSorvelle::ChangeAura), t);
  seq.Emplace<CCmdIdleAnim>(user, t, true);
  seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0321), t);
  PushLogMessage(FormatConstText(kSorvelleFlareKey, {name}), 0, t);
  PushCriticalShake(DrawShakeCount(), t);
}

void SuperSorvelle::ExecuteImmediate() {
  const std::string name = LogNameOf(user_);
  AddLogMessage(FormatConstText(kSorvelleGatherKey, {name}), 0);
  // The shown form's two draws (the cut-in, the shake), so that both forms
  // change to the same aura from one generator state.
  static_cast<void>(ShouldPlayCutIn(kCutIn));
  static_cast<void>(DrawShakeCount());
  ChangeAura();
  AddLogMessage(FormatConstText(kSorvelleFlareKey, {name}), 0);
}
