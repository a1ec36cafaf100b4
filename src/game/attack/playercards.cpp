// The player characters' cards: announcements, cast motions, level bonus,
// the sealing's partner rule and the midday guest's strikes of light.
#include "game/attack/playercards.h"

#include <array>
#include <string>

#include "game/command/cmdcamera.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdscreen.h"
#include "game/command/commandcontroller.h"
#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/attack/skillattack.h"
#include "game/attack/spellcardsteps.h"
#include "game/script/drawenums.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttable.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

constexpr const char* kDragonKillerKey = "const_g_pszDragonKillerMethodMessage_0";
constexpr const char* kSealingKey = "const_g_pszFantasticSealingMethodMessage_0";
constexpr const char* kGuestStarKey = "const_g_pszGuestStarOfMiddayMessage_0";

constexpr int kDragonKillerSet = spellcard::SpellSet(eAnim::Happoryusatsujin);
constexpr int kSealingSet = spellcard::SpellSet(eAnim::FantasticSealing);
constexpr int kSealingPartnerSet = spellcard::SpellSet(eAnim::FantasticSealing_PartnerQuessa);
constexpr int kGuestStarCutIn = 68;
constexpr float kSealingFade = 0.2f;
constexpr int kSealingFoesForPartner = 3;
constexpr float kPartnerGuestPower = 1.25f;
constexpr int8_t kPartnerGuestWeight = 5;

// A light strike's box of offsets from the user's cell, both bounds included.
struct LightBox {
  int xLow, xHigh, yLow, yHigh;
};
// Each box covers three by three cells, so a strike has nine possible cells. The fourth and the
// sixth box contain offset 0, 0, which is the user's own cell.
constexpr std::array<LightBox, 6> kLightBoxes = {{
    {-5, -3, -2, 0}, {3, 5, 0, 2}, {2, 4, -3, -1}, {-1, 1, 0, 2}, {-6, -4, 0, 2}, {-2, 0, -1, 1},
}};
// Three rounds through the six boxes.
constexpr int kLightStrikes = 18;
constexpr float kLightFlash = 0.022223f;
constexpr float kLightTail = 0.6f;
constexpr int kLightSound = 18;
constexpr int kLightLayer = 2;
constexpr FloatPoint kLightOffset{50.0f, 75.0f};

// One strike's draws, in the order the presentation makes them.
struct LightStrike {
  // dx and dy are cells from the user, shakes goes to the camera shake, and gapHundredths is the
  // wait between this strike's flash and the next strike's beam: 4 means 0.04 s.
  int dx, dy, shakes, gapHundredths;
};
// Rolls all strikes before anything is queued. The four draws of a strike must keep their order,
// and MakePresentationDraws relies on this function using up the same draws as the real
// presentation. Strike 7 takes box 7 % 6 = 1, so its dx is 3 to 5 and its dy 0 to 2; shakes comes
// out as 4 or 5 and the gap as 2 to 6.
std::array<LightStrike, kLightStrikes> RollLightStrikes() {
  std::array<LightStrike, kLightStrikes> strikes{};
  for (int strike = 0; strike < kLightStrikes; ++strike) {
    const LightBox& box = kLightBoxes[static_cast<size_t>(strike) % kLightBoxes.size()];
    LightStrike& s = strikes[static_cast<size_t>(strike)];
    s.dx = GameRandom::Range(box.xLow, box.xHigh);
    s.dy = GameRandom::Range(box.yLow, box.yHigh);
    s.shakes = 4 + GameRandom::Range(0, 1);
    s.gapHundredths = 2 + GameRandom::Range(0, 4);
  }
  return strikes;
}

// A user that is null or no actor counts as no partner, so the callers fall through to their
// ordinary branch.
bool IsPartner(const IGameObj* user) {
  const CActor* actor = AsActor(user);
  return actor != nullptr && actor->category_ == eActorCategory::Friend;
}
bool IsPartnerOrBoss(const IGameObj* user) {
  const CActor* actor = AsActor(user);
  return actor != nullptr && (actor->category_ == eActorCategory::Friend || actor->category_ == eActorCategory::Boss);
}
// Level 0 for a user that is no actor, which makes the level bonus 0 as well.
int LevelOf(const IGameObj* user) {
  const CActor* actor = AsActor(user);
  return actor != nullptr ? actor->level_ : 0;
}

void PushAnnouncement(CCommandController& sequence, const IGameObj* user, const char* key, float at) {
  sequence.Emplace<CCmdLogMessage>(FormatConstText(key, {LogNameOf(user)}), at, 0);
}

// The owners' cast motion: the shout, then their two skill animations as a
// partner or a boss (no wait), or the cast flare and the first skill motion
// for anybody else (answers the flare's play time).
float PushOwnerCastMotion(CCommandController& sequence, IGameObj* user, int firstAnim, float start) {
  spellcard::PushShout(sequence, user, start);
  // The second animation starts when the first one ends: with a start of 1.0 and a first animation
  // of 0.5 s it begins at 1.5. This path needs firstAnim and firstAnim + 1 to be consecutive skill
  // animations; the path below ignores firstAnim.
  if (IsPartnerOrBoss(user)) {
    spellcard::PushAnim(sequence, user, firstAnim, start);
    spellcard::PushAnim(sequence, user, firstAnim + 1, start + spellcard::AnimLength(user, firstAnim));
    return 0.0f;
  }
  const int flare = static_cast<int>(eEffectType::hatsudoR);
  PlaySkillSeAndEffect(user, sequence, flare, 0.0f);
  spellcard::PushAnim(sequence, user, AnimIndex::SkillAttack, start);
  return CEffect::GetDuration(flare);
}

// An effect of a light strike on a cell, played once from `at`.
void PushLightEffect(CCommandController& sequence, eEffectType type, Orrin::Primitive::QzPoint cell, FloatPoint centre,
                     FloatPoint scale, float at) {
  // Without a manager or an effect just this one picture is missing; the caller's timing goes on
  // unchanged because nothing is returned from here.
  CGameObjManager* objects = CGameObjManager::FindInstance();
  CEffect* effect = objects != nullptr ? objects->CreateEffect(static_cast<int>(type)) : nullptr;
  if (effect == nullptr) return;
  effect->centre_ = centre;
  effect->scaling_ = scale;
  effect->pixelOffset_ = kLightOffset;
  effect->drawLayer_ = kLightLayer;
  effect->SetPoints(cell);
  // Held for one play of the effect.
  sequence.Emplace<CCmdPlayEffect>(effect, false, at, at + CEffect::GetDuration(static_cast<int>(type)));
}

}  // namespace

// Multiplies before the integer division, so levels under 25 still earn something: level 24 gives
// 240 / 25 = 9, where dividing first would give 0. The result is rounded down; levels 1 and 2 give
// 0 and level 3 gives 1.
int PartnerLevelBonus(int level) { return level * 10 / 25; }

// ---- Dragon killer ----

CDragonKillerMethod::CDragonKillerMethod() { ApplySpellCardRow(*this, 1); }

int CDragonKillerMethod::ComputeEffect(CActor* target) { return spellcard::RollDamage(*this, target, 30, 60); }

void CDragonKillerMethod::PushIntro(CCommandController& sequence, float /*start*/) {
  if (IsPartnerOrBoss(user_)) PushAnnouncement(sequence, user_, kDragonKillerKey, 0.0f);
}

float CDragonKillerMethod::PushCastMotion(CCommandController& sequence, float start) {
  return PushOwnerCastMotion(sequence, user_, AnimIndex::SkillAttack + 3, start);
}

float CDragonKillerMethod::PushCardPresentation(CCommandController& sequence, float start) {
  spellcard::PushShoutUnlessOwner(sequence, user_, eActorType::Talvo, start);
  // PushScreenSet answers a length, not a moment, hence the added start.
  return start + PushScreenSet(sequence, kDragonKillerSet, start);
}

// ---- Fantastic sealing ----

CFantasticSealingMethod::CFantasticSealingMethod() { ApplySpellCardRow(*this, 0); }

// Only a partner is held to the count; any other actor may use the card even with nobody in reach,
// and a user that is no actor never may. The short-circuit counts only actors in reach, and the
// loop stops at the third.
bool CFantasticSealingMethod::CanUse(IGameObj* user) const {
  const CActor* actor = AsActor(user);
  if (actor == nullptr) return false;
  if (actor->category_ != eActorCategory::Friend) return true;
  int foes = 0;
  for (const CActor* other : CollectLiveActors(actor, true)) {
    if (IsInReach(actor, other) && ++foes >= kSealingFoesForPartner) return true;
  }
  return false;
}

// A partner's damage is the skill formula plus the level bonus, for example 20 more at level 50;
// everybody else rolls with the bounds 20 and 40 and gains nothing from level here.
int CFantasticSealingMethod::ComputeEffect(CActor* target) {
  if (IsPartner(user_)) return PartnerLevelBonus(LevelOf(user_)) + spellcard::SkillDamage(*this, target);
  return spellcard::RollDamage(*this, target, 20, 40);
}

void CFantasticSealingMethod::PushIntro(CCommandController& sequence, float /*start*/) {
  if (IsPartnerOrBoss(user_)) PushAnnouncement(sequence, user_, kSealingKey, 0.0f);
}

float CFantasticSealingMethod::PushCastMotion(CCommandController& sequence, float start) {
  return PushOwnerCastMotion(sequence, user_, AnimIndex::SkillAttack + 1, start);
}

float CFantasticSealingMethod::PushCardPresentation(CCommandController& sequence, float start) {
  spellcard::PushShoutUnlessOwner(sequence, user_, eActorType::Talvo, start);
  const int set = IsPartner(user_) ? kSealingPartnerSet : kSealingSet;
  // The tint is held until the set has played and then fades, and the fade belongs to the card's
  // length. With a start of 1.0 and a set of 2.0 s, faded is 3.0 and the answer 3.2.
  const float faded = start + PushScreenSet(sequence, set, start);
  spellcard::PushDarkTint(sequence, user_, start, faded, faded + kSealingFade);
  return faded + kSealingFade;
}

// ---- Guest star of midday ----

CGuestStarOfMiddayMethod::CGuestStarOfMiddayMethod() { ApplySpellCardRow(*this, 2); }

// The delegated constructor applies the table row first, so the partner's power and weight
// overwrite the row's values. The owner's category is read only here; ComputeEffect and PlaysCutIn
// look at user_ when the card is used.
CGuestStarOfMiddayMethod::CGuestStarOfMiddayMethod(const CActor* owner) : CGuestStarOfMiddayMethod() {
  if (owner != nullptr && owner->category_ == eActorCategory::Friend) {
    power_ = kPartnerGuestPower;
    weight_ = kPartnerGuestWeight;
  }
}

int CGuestStarOfMiddayMethod::ComputeEffect(CActor* target) {
  if (IsPartner(user_)) return spellcard::SkillDamage(*this, target) + PartnerLevelBonus(LevelOf(user_));
  const CActor* user = AsActor(user_);
  // Only a boss of rank 2 or more gets the 50 and 100 bounds; a boss of rank 1 rolls like a
  // player.
  if (user != nullptr && user->category_ == eActorCategory::Boss && user->rank_ > 1) {
    return spellcard::RollDamage(*this, target, 50, 100);
  }
  return spellcard::RollDamage(*this, target, 20, 40);
}

// IsPartner is tested first, so for other users ShouldPlayCutInOnce is not called and makes no
// draw.
bool CGuestStarOfMiddayMethod::PlaysCutIn() const { return IsPartner(user_) && ShouldPlayCutInOnce(kGuestStarCutIn); }

void CGuestStarOfMiddayMethod::PushIntro(CCommandController& sequence, float /*start*/) {
  if (PlaysCutIn()) sequence.Emplace<CCmdPlayCutIn>(kGuestStarCutIn, 0.0f, true);
}

// Consumes the random draws of PushIntro and PushCardPresentation in the same order and throws the
// results away, so the random sequence moves on equally with or without the presentation. A draw
// added to either of those has to be added here too.
void CGuestStarOfMiddayMethod::MakePresentationDraws(bool /*castMotion*/) {
  PlaysCutIn();
  RollLightStrikes();
}

float CGuestStarOfMiddayMethod::PushCardPresentation(CCommandController& sequence, float start) {
  if (!spellcard::IsPlayer(user_) && target_ != nullptr) PushAnnouncement(sequence, user_, kGuestStarKey, start);
  spellcard::PushShoutUnlessOwner(sequence, user_, eActorType::Lormi, start);
  const Orrin::Primitive::QzPoint home = user_ != nullptr ? user_->GetPoints() : Orrin::Primitive::QzPoint{0, 0};
  float at = start;
  // The array is complete before the first pass, so nothing queued in the loop can come between
  // its draws. Each beam is followed by its flash 0.022 s later, and the next beam waits for the
  // gap after that: a beam at 1.0 with a gap of 4 flashes at about 1.022 and the next beam comes
  // at about 1.062.
  for (const LightStrike& strike : RollLightStrikes()) {
    const Orrin::Primitive::QzPoint cell{home.x + strike.dx, home.y + strike.dy};
    PushLightEffect(sequence, eEffectType::Guestlaser, cell, {0.5f, 1.0f}, {1.0f, 6.0f}, at);
    const float flash = at + kLightFlash;
    PushLightEffect(sequence, eEffectType::Landignition, cell, {0.5f, 0.85f}, {2.0f, 2.0f}, flash);
    PushLightEffect(sequence, eEffectType::Fogdiffusion, cell, {0.5f, 0.5f}, {4.0f, 4.0f}, flash);
    sequence.Emplace<CCmdShakeCamera>(20.0f, 0.4f, strike.shakes, flash, false);
    sequence.Emplace<CCmdPlaySE>(kLightSound, start);
    at = flash + static_cast<float>(strike.gapHundredths) * 0.01f;
  }
  // Eighteen steps of about 0.042 to 0.082 s plus the tail put the end roughly 1.36 to 2.08 s
  // after start.
  return at + kLightTail;
}
