// The condition cards' rolls, poses, sets and conditions.
#include "game/attack/conditioncards.h"

#include <array>

#include "game/command/commandcontroller.h"
#include "game/action/damagesequences.h"
#include "game/actor/actoranim.h"
#include "game/actor/actorparams.h"
#include "game/actor/chars/characters.h"
#include "game/attack/spellcardsteps.h"
#include "game/script/drawenums.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/sound/voiceids.h"
#include "game/state/gamerandom.h"

namespace {

// Rolls damage, queues poses and screen sets, and puts conditions for six cards. The conditions
// come in through two hooks: OnCast scans the actor list for the caster's own side and does not
// look at the blow, while ApplyToTarget handles a single struck target and first asks Landed
// whether the blow dealt damage. Each PushCardPresentation returns its start plus the length of
// its screen set, so poses and shouts do not lengthen it. The ice tornado alone also overrides
// CanExecute, to set its power beforehand.
constexpr int kShyroseSet = spellcard::SpellSet(eAnim::CameraShyrose);
constexpr int kDollsWarSet = spellcard::SpellSet(eAnim::Dremola_DollsWar);
constexpr int kFourHumorsSet = spellcard::SpellSet(eAnim::Emotions_possession);
constexpr int kHelvarnCycloneSet = spellcard::SpellSet(eAnim::Helvarncyclone);
constexpr int kGoliathDollSet = spellcard::SpellSet(eAnim::Dremola_GoliathDoll_player);
constexpr int kIceTornadoSet = spellcard::SpellSet(eAnim::Ice_tornado);
constexpr int kIceTornadoFormSet = spellcard::SpellSet(eAnim::Ice_tornado_ver2);
constexpr int kDollsWarVoice = voiceid::Ilvo_Battle_082;

constexpr int16_t kOwnLength = -1;  // the condition's own default length
constexpr int16_t kShyroseStealth = 6;
constexpr int16_t kCycloneFreeze = 4;
constexpr int16_t kGoliathSlow = 3;
constexpr int16_t kTornadoSlow = 4;
// Used only for users with the IceCardsFollowForm trait. The form's power is one and a half times
// the plain one, and both replace whatever power the card held before.
constexpr float kTornadoPlainPower = 0.44f;
constexpr float kTornadoFormPower = 0.66f;
// Four Humors: the two lowest bits of a raw draw pick one.
constexpr std::array<eConditionType, 4> kHumors = {eConditionType::Sleep, eConditionType::Freeze,
                                                   eConditionType::Bind, eConditionType::Blind};

// A blow that dealt nothing leaves its target without the condition.
bool Landed(const CAttackSpellMethod& card) { return card.fixedDamage_ >= 1; }

// The owner's brandish and chant, with the shout; the shout alone for others.
void PushConditionPose(CCommandController& sequence, IGameObj* user, eActorType owner) {
  // The owner gets the shout on top of the pose. The dolls' war does not use this helper because
  // its owner speaks a line in place of the shout.
  if (spellcard::IsOwnerPlayer(user, owner)) spellcard::PushBrandishAndChant(sequence, user, 0.0f);
  spellcard::PushShout(sequence, user, 0.0f);
}

}  // namespace

// ---- Camera-shy rose ----

CCameraShyroseMethod::CCameraShyroseMethod() { ApplySpellCardRow(*this, 33); }

int CCameraShyroseMethod::ComputeEffect(CActor* target) { return spellcard::RollDamage(*this, target, 15, 20); }

float CCameraShyroseMethod::PushCardPresentation(CCommandController& sequence, float start) {
  if (spellcard::IsOwnerPlayer(user_, eActorType::Dunvelle)) {
    spellcard::PushAnim(sequence, user_, AnimIndex::SpellCardBrandish, 0.0f);
    spellcard::PushAnim(sequence, user_, AnimIndex::SpellCardChant, 0.0f);
  }
  spellcard::PushShout(sequence, user_, 0.0f);
  return start + PushScreenSet(sequence, kShyroseSet, start);
}

void CCameraShyroseMethod::OnCast(CCommandController& sequence, float time, bool animated, bool several) {
  CActor* user = AsActor(user_);
  // Only the player's cast hides anyone; for other casters the card is just its blow.
  if (!spellcard::IsPlayer(user)) return;
  const CGameObjManager* objects = CGameObjManager::FindInstance();
  if (objects == nullptr) return;
  for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
    CActor* actor = AsActor(obj);
    // The user is let through by identity, without asking whether it is its own ally. Dead actors
    // are passed over, unlike in the dolls' war.
    if (actor == nullptr || !actor->IsAlive() || (actor != user && !user->IsAllyOf(*actor))) continue;
    // The reach test covers the user too, so the caster hides only if IsInReach accepts it as its
    // own target.
    if (IsInReach(user, actor)) spellcard::PutCondition(*this, sequence, actor, eConditionType::Stealth, kShyroseStealth, time, animated, several);
  }
}

// ---- Dolls' war ----

CDollsWarMethod::CDollsWarMethod() { ApplySpellCardRow(*this, 22); }

int CDollsWarMethod::ComputeEffect(CActor* target) { return spellcard::RollDamage(*this, target, 10, 25); }

float CDollsWarMethod::PushCardPresentation(CCommandController& sequence, float start) {
  // The owner speaks its own line instead of shouting; everyone else only shouts.
  if (spellcard::IsOwnerPlayer(user_, eActorType::Dremola)) {
    spellcard::PushBrandishAndChant(sequence, user_, 0.0f);
    spellcard::PushVoice(sequence, user_, kDollsWarVoice);
  } else {
    spellcard::PushShout(sequence, user_, 0.0f);
  }
  return start + PushScreenSet(sequence, kDollsWarSet, start);
}

void CDollsWarMethod::OnCast(CCommandController& sequence, float time, bool animated, bool several) {
  const CActor* user = AsActor(user_);
  const CGameObjManager* objects = CGameObjManager::FindInstance();
  if (user == nullptr || objects == nullptr) return;
  for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
    CActor* doll = AsActor(obj);
    // A doll qualifies by its type, by being summoned and by siding with the user. Neither reach
    // nor life is tested, so dolls anywhere in the object list are strengthened.
    if (doll == nullptr || doll->actorType_ != ActorTypeOf(eActorType::Doll) ||
        !doll->HasState(ActorState::Summoned) || !user->IsAllyOf(*doll)) {
      continue;
    }
    // The two conditions are queued separately for the same doll, and Strong goes first.
    spellcard::PutCondition(*this, sequence, doll, eConditionType::Strong, kOwnLength, time, animated, several);
    spellcard::PutCondition(*this, sequence, doll, eConditionType::Strengthening, kOwnLength, time, animated, several);
  }
}

// ---- Four humors possession ----

CFourHumorsPossessionMethod::CFourHumorsPossessionMethod() { ApplySpellCardRow(*this, 36); }

int CFourHumorsPossessionMethod::ComputeEffect(CActor* target) { return spellcard::RollDamage(*this, target, 30, 65); }

float CFourHumorsPossessionMethod::PushCardPresentation(CCommandController& sequence, float start) {
  PushConditionPose(sequence, user_, eActorType::PlayerNevelisk);
  return start + PushScreenSet(sequence, kFourHumorsSet, start);
}

void CFourHumorsPossessionMethod::ApplyToTarget(CCommandController& sequence, CActor* target, float time,
                                                bool animated, bool several) {
  // Landed reads fixedDamage_ from the card and not from the target, so the card must still hold
  // this target's result when this runs. Returning before the draw also means that a blow without
  // damage uses up no random number; moving the draw above this line would shift every later draw.
  if (!Landed(*this)) return;
  // The mask turns any draw into an index from 0 to 3: a draw of 6 gives 2, which is Bind. The
  // order of kHumors decides which draw gives which condition, and its size has to stay 4 for the
  // mask to fit.
  const eConditionType humor = kHumors[GameRandom::Instance().nextUInt32() & 3u];
  spellcard::PutCondition(*this, sequence, target, humor, kOwnLength, time, animated, several);
}

// ---- Helvarn cyclone ----

CHelvarnCycloneMethod::CHelvarnCycloneMethod() { ApplySpellCardRow(*this, 28); }

int CHelvarnCycloneMethod::ComputeEffect(CActor* target) { return spellcard::RollDamage(*this, target, 60, 90); }

float CHelvarnCycloneMethod::PushCardPresentation(CCommandController& sequence, float start) {
  if (spellcard::IsOwnerPlayer(user_, eActorType::Wallestre)) {
    // The blocking brandish closes its group: the chant starts once it has ended.
    spellcard::PushAnim(sequence, user_, AnimIndex::SpellCardBrandish, 0.0f, true);
    spellcard::PushAnim(sequence, user_, AnimIndex::SpellCardChant, 0.0f);
  }
  // For the owner this comes after the blocking brandish, so the shout and the set below wait for
  // the brandish to end along with the chant. For other casters nothing holds them back.
  spellcard::PushShout(sequence, user_, 0.0f);
  return start + PushScreenSet(sequence, kHelvarnCycloneSet, start);
}

void CHelvarnCycloneMethod::ApplyToTarget(CCommandController& sequence, CActor* target, float time, bool animated,
                                          bool several) {
  // Freeze is put with a length of its own instead of the condition's default, and only after a
  // blow that dealt at least 1 damage.
  if (Landed(*this)) spellcard::PutCondition(*this, sequence, target, eConditionType::Freeze, kCycloneFreeze, time, animated, several);
}

// ---- Goliath doll ----

CGoliathDollMethod::CGoliathDollMethod() { ApplySpellCardRow(*this, 23); }

int CGoliathDollMethod::ComputeEffect(CActor* target) { return spellcard::RollDamage(*this, target, 25, 55); }

float CGoliathDollMethod::PushCardPresentation(CCommandController& sequence, float start) {
  PushConditionPose(sequence, user_, eActorType::Dremola);
  return start + PushScreenSet(sequence, kGoliathDollSet, start);
}

void CGoliathDollMethod::ApplyToTarget(CCommandController& sequence, CActor* target, float time, bool animated,
                                       bool several) {
  // A blow of 0 damage leaves the target at its normal pace.
  if (Landed(*this)) spellcard::PutCondition(*this, sequence, target, eConditionType::Slow, kGoliathSlow, time, animated, several);
}

// ---- Ice tornado ----

CIceTornadoMethod::CIceTornadoMethod() { ApplySpellCardRow(*this, 40); }

bool CIceTornadoMethod::CanExecute() {
  // An owner whose ice cards follow its form casts harder in it (and shows the stronger set).
  if (CActor* user = AsActor(user_); user != nullptr && HasTrait(*user, Trait::IceCardsFollowForm)) {
    // The power is written in both cases, so a user that leaves its form between two casts does
    // not keep 0.66 from the earlier one. Users without the trait keep the power the card already
    // had. This has to happen before the base class goes on with the cast.
    power_ = user->QueryBehaviourFlag(0, 0, 0) != 0 ? kTornadoFormPower : kTornadoPlainPower;
  }
  return CAttackSpellMethod::CanExecute();
}

int CIceTornadoMethod::ComputeEffect(CActor* target) { return spellcard::RollDamage(*this, target, 9, 45); }

float CIceTornadoMethod::PushCardPresentation(CCommandController& sequence, float start) {
  PushConditionPose(sequence, user_, eActorType::PlayerFrelka);
  CActor* user = AsActor(user_);
  // The form is asked for again here, not remembered from CanExecute. Both places must use the
  // same test, or the set shown would no longer match the power of the blow.
  const bool form = user != nullptr && HasTrait(*user, Trait::IceCardsFollowForm) && user->QueryBehaviourFlag(0, 0, 0) != 0;
  return start + PushScreenSet(sequence, form ? kIceTornadoFormSet : kIceTornadoSet, start);
}

void CIceTornadoMethod::ApplyToTarget(CCommandController& sequence, CActor* target, float time, bool animated,
                                      bool several) {
  // Slow depends on the blow alone; the user's form changes neither its length nor its chance
  // here.
  if (Landed(*this)) spellcard::PutCondition(*this, sequence, target, eConditionType::Slow, kTornadoSlow, time, animated, several);
}
