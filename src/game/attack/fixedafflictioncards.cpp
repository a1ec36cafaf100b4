// The fixed-affliction cards: their rolls, conditions, casts, the thunder's
// shakes, the earthquake scene and the silver bound's overlay and haste.
#include "game/attack/fixedafflictioncards.h"

#include <array>

#include "game/command/cmdcamera.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdscreen.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/attack/playercards.h"
#include "game/attack/skillattack.h"
#include "game/attack/spellcardsteps.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttable.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/script/drawenums.h"
#include "game/sound/voiceids.h"
#include "game/state/consttext.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

using spellcard::Shake;

// Builds the visuals, damage and conditions of four cards whose conditions do not depend on the
// damage dealt. Both earthquake cards queue the same scene through PushEarthquakeScene and share
// one choice between the owner's line and the shout. Two cards also have MakePresentationDraws,
// which repeats the choices of their intro and cast motion without queuing anything, so a change
// to one side must be made on the other. The silver bound changes its damage, intro and conditions
// with the category of its caster.
constexpr int kThunderSet = spellcard::SpellSet(eAnim::ThunderOfPelsworth);
constexpr int kSilverBoundSet = spellcard::SpellSet(eAnim::SilverBound);
// The first text takes the user's name and appears as the scene starts; the other two take no
// arguments and appear together with the quake.
constexpr const char* kQuakeKeys[] = {"const_g_pszSevereEarthQuakeMessage_0", "const_g_pszSevereEarthQuakeMessage_1",
                                      "const_g_pszSevereEarthQuakeMessage_2"};
constexpr const char* kSilverBoundKey = "const_g_pszSilverBoundMethodMessage_0";
constexpr int kMarvosseVoice = voiceid::Hesta_Chapter_03_034;  // DLC03_Marvosse_Battle_Vita_041
constexpr int kBrisvaneVoice = voiceid::Talvo_voice_Dead_009;  // ZEPH_CR_Brisvane_Player_Voice_021

// The thunder's ten short pulses, after the first long shake.
constexpr std::array<float, 10> kThunderPulses = {1.0333333f, 1.1f,       1.1666666f, 1.2333333f, 1.3000001f,
                                                  1.3666667f, 1.4333334f, 1.5f,       1.5666667f, 1.6333333f};

// The earthquake scene.
constexpr FloatPoint kTriggerOffset{50.0f, -150.0f};
constexpr FloatPoint kTriggerScale{1.8f, 1.8f};
constexpr FloatPoint kQuakeOffset{50.0f, 0.0f};
constexpr FloatPoint kQuakeScale{8.0f, 8.0f};
constexpr int kQuakeLayer = 2;
constexpr int kQuakeSe = 206;  // SE0363
// Time between the trigger effect's start and the sound, the shake and the quake itself.
constexpr float kQuakeAfterTrigger = 0.1f;
constexpr float kQuakeHold = 0.7f;
// The frame of the trigger effect that stays on screen while the quake is held.
constexpr int kTriggerHeldFrame = 3;

// The silver bound's overlay.
constexpr float kBoundFade = 0.2f;
// Counted from the end of the set's bare length, so it has to cover the fade-in as well: of the
// 0.4, the first 0.2 makes up for the set's late start and the other 0.2 is left for the fade-out.
constexpr float kBoundTail = 0.4f;

// Whether a cast of the earthquake cards speaks their owner's own line: half
// the time (a draw) for Marvosse.
bool SpeaksMarvosseLine(const IGameObj* user) {
  // The type is tested first, so only Marvosse uses up a random number. Swapping the two tests
  // would make every caster draw and change the results that follow.
  return spellcard::IsType(user, eActorType::Marvosse) && GameRandom::Instance().chance(0.5f);
}

// A cast of the earthquake cards' owner: its own line half the time, else the shout.
void PushMarvosseOrShout(CCommandController& sequence, IGameObj* user, float at) {
  // Calling this makes the draw, so it may run only once per cast motion. The time given is used
  // for the shout alone.
  if (SpeaksMarvosseLine(user)) {
    spellcard::PushVoice(sequence, user, kMarvosseVoice);
  } else {
    spellcard::PushShout(sequence, user, at);
  }
}

// Each call makes a fresh effect, because the scene plays the trigger three times in different
// ways. The user must not be null here; the caller checks that. The result is null when no effect
// could be created.
CEffect* MakeTrigger(CGameObjManager& objects, const IGameObj* user) {
  CEffect* effect = objects.CreateEffect(static_cast<int>(eEffectType::Earthquake_Trigger));
  if (effect == nullptr) return nullptr;
  effect->pixelOffset_ = kTriggerOffset;
  effect->scaling_ = kTriggerScale;
  effect->drawLayer_ = kQuakeLayer;
  effect->SetPoints(user->GetPoints());
  return effect;
}

}  // namespace

// Queues the scene and returns its end. The trigger effect plays forward, stands still on one
// frame while the ground shakes, then plays backward.
float PushEarthquakeScene(CCommandController& sequence, IGameObj* user, float x) {
  const std::string name = LogNameOf(user);
  sequence.Emplace<CCmdLogMessage>(FormatConstText(kQuakeKeys[0], {name}), x, 0);
  const float d = x + kQuakeAfterTrigger;
  // With x at 1.0 the quake starts at 1.1 and the held frame lasts until 1.8. The scene ends one
  // trigger length after that, when the backward play is over.
  const float h = d + kQuakeHold;
  const float end = h + CEffect::GetDuration(static_cast<int>(eEffectType::Earthquake_Trigger));
  sequence.Emplace<CCmdPlaySE>(kQuakeSe, d);
  sequence.Emplace<CCmdLogMessage>(GetConstText(kQuakeKeys[1]), d, 0);
  sequence.Emplace<CCmdLogMessage>(GetConstText(kQuakeKeys[2]), d, 0);
  sequence.Emplace<CCmdShakeCamera>(300.0f, 0.6f, 5, d, false);
  CGameObjManager* objects = CGameObjManager::FindInstance();
  // Without the object manager or a user the effects are left out, but the texts, sound and shake
  // are already queued and the returned time is the same, so whatever follows keeps its timing.
  if (objects == nullptr || user == nullptr) return end;
  // Each effect is held for one play of its row.
  const float trigger = CEffect::GetDuration(static_cast<int>(eEffectType::Earthquake_Trigger));
  if (CEffect* first = MakeTrigger(*objects, user)) sequence.Emplace<CCmdPlayEffect>(first, false, x, x + trigger);
  if (CEffect* quake = objects->CreateEffect(static_cast<int>(eEffectType::Earthquake_ver2))) {
    quake->pixelOffset_ = kQuakeOffset;
    quake->scaling_ = kQuakeScale;
    quake->drawLayer_ = kQuakeLayer;
    quake->SetPoints(user->GetPoints());
    // The quake effect runs for its own row's length. The returned end follows the backward
    // trigger and does not take this length into account.
    sequence.Emplace<CCmdPlayEffect>(quake, false, d, d + CEffect::GetDuration(static_cast<int>(eEffectType::Earthquake_ver2)));
  }
  // Takes over from the first trigger effect at the moment the quake starts and holds until the
  // backward one begins at h.
  if (CEffect* held = MakeTrigger(*objects, user)) sequence.Emplace<CCmdPlayEffectPause>(held, kTriggerHeldFrame, d, h);
  if (CEffect* back = MakeTrigger(*objects, user)) {
    // Set before the effect is queued, so that the closing play runs from the last frame to the
    // first.
    back->reversed_ = 1;
    sequence.Emplace<CCmdPlayEffect>(back, false, h, end);
  }
  return end;
}

// ---- Thunder of Pelsworth ----

CThunderOfPelsworthMethod::CThunderOfPelsworthMethod() { ApplySpellCardRow(*this, 27); }

int CThunderOfPelsworthMethod::ComputeEffect(CActor* target) { return spellcard::RollDamage(*this, target, 10, 20); }

float CThunderOfPelsworthMethod::PushCardPresentation(CCommandController& sequence, float x) {
  if (spellcard::IsOwnerPlayer(user_, eActorType::Wallestre)) {
    // The brandish holds everything after it until it ends.
    sequence.Emplace<CCmdPlayAnim>(user_, AnimIndex::SpellCardBrandish, true, 0.0f);
    sequence.Emplace<CCmdPlayAnim>(user_, AnimIndex::SpellCardChant, false, 0.0f);
  }
  spellcard::PushShout(sequence, user_, 0.0f);
  const float end = x + PushScreenSet(sequence, kThunderSet, x);
  // The first shake is the strongest and lasts a third of a second, from 0.633 to 0.967 after x.
  std::vector<Shake> shakes = {{50.0f, x + 0.6333333f, x + 0.96666664f, true, true, 0.0f}};
  // The pulses start about 0.067 apart but last 0.233 each, so up to four overlap: the one begun
  // at 1.033 is still running when those at 1.1, 1.167 and 1.233 start.
  for (float pulse : kThunderPulses) shakes.push_back({20.0f, x + pulse, x + pulse + 0.23333333f, true, true, 0.0f});
  // Starts together with the tenth pulse but lasts 0.1 longer, so the shaking runs out at 1.967
  // after x.
  shakes.push_back({20.0f, x + 1.6333333f, x + 1.9666667f, true, true, 0.0f});
  for (const Shake& shake : shakes) spellcard::PushShakePair(sequence, user_, kThunderSet, shake);
  spellcard::PushCameraRelease(sequence, end);
  return end;
}

void CThunderOfPelsworthMethod::ApplyToTarget(CCommandController& sequence, CActor* target, float time, bool animated,
                                              bool several) {
  // The three conditions are put without looking at the damage dealt, unlike on the condition
  // cards, so a blow of 0 still freezes, slows and binds.
  spellcard::PutCondition(*this, sequence, target, eConditionType::Freeze, 2, time, animated, several);
  spellcard::PutCondition(*this, sequence, target, eConditionType::Slow, 6, time, animated, several);
  spellcard::PutCondition(*this, sequence, target, eConditionType::Bind, 6, time, animated, several);
}

// ---- Severe earthquake ----

CSevereEarthQuakeMethod::CSevereEarthQuakeMethod() { ApplySpellCardRow(*this, 3); }

int CSevereEarthQuakeMethod::ComputeEffect(CActor* target) { return spellcard::SkillDamage(*this, target); }

// The category is tested first, so ShouldPlayCutIn is asked only for a boss.
bool CSevereEarthQuakeMethod::PlaysCutIn() const {
  return spellcard::IsCategory(user_, eActorCategory::Boss) && ShouldPlayCutIn(kCutIn);
}

void CSevereEarthQuakeMethod::PushIntro(CCommandController& sequence, float /*time*/) {
  if (PlaysCutIn()) sequence.Emplace<CCmdPlayCutIn>(kCutIn, 0.0f, true);
}

// Goes through the choices of PushIntro and PushCastMotion in the same order and drops the
// answers, so that the random sequence moves on as if both had been queued. Without a cast motion
// only the cut-in is asked about.
void CSevereEarthQuakeMethod::MakePresentationDraws(bool castMotion) {
  PlaysCutIn();
  // Enemies are left out because PushCastMotion hands them to the base class before it reaches the
  // choice of line.
  if (castMotion && !spellcard::IsCategory(user_, eActorCategory::Enemy)) SpeaksMarvosseLine(user_);
}

float CSevereEarthQuakeMethod::PushCastMotion(CCommandController& sequence, float time) {
  if (spellcard::IsCategory(user_, eActorCategory::Enemy)) return CAttackSpellMethod::PushCastMotion(sequence, time);
  spellcard::PushAnim(sequence, user_, AnimIndex::SkillAttack, time);
  PushMarvosseOrShout(sequence, user_, time);
  return 0.0f;
}

float CSevereEarthQuakeMethod::PushCardPresentation(CCommandController& sequence, float time) {
  return PushEarthquakeScene(sequence, user_, time);
}

void CSevereEarthQuakeMethod::ApplyToTarget(CCommandController& sequence, CActor* target, float time, bool animated,
                                            bool several) {
  spellcard::PutCondition(*this, sequence, target, eConditionType::Bind, 3, time, animated, several);
}

CSevereEarthQuakePlayerMethod::CSevereEarthQuakePlayerMethod() { ApplySpellCardRow(*this, 37); }

int CSevereEarthQuakePlayerMethod::ComputeEffect(CActor* target) {
  return spellcard::RollDamage(*this, target, 15, 20);
}

float CSevereEarthQuakePlayerMethod::PushCastMotion(CCommandController& sequence, float time) {
  spellcard::PushAnim(sequence, user_, AnimIndex::SkillAttack, time);
  // Enemies stay silent and make no draw, but they play the pose and the flare like everyone else.
  if (!spellcard::IsCategory(user_, eActorCategory::Enemy)) PushMarvosseOrShout(sequence, user_, time);
  PlaySkillSeAndEffect(user_, sequence, spellcard::kCastFlare, time);
  return CEffect::GetDuration(spellcard::kCastFlare);
}

// This card has no cut-in, so the choice of line in the cast motion is all there is to repeat.
void CSevereEarthQuakePlayerMethod::MakePresentationDraws(bool castMotion) {
  if (castMotion && !spellcard::IsCategory(user_, eActorCategory::Enemy)) SpeaksMarvosseLine(user_);
}

float CSevereEarthQuakePlayerMethod::PushCardPresentation(CCommandController& sequence, float time) {
  if (spellcard::IsOwnerPlayer(user_, eActorType::Marvosse)) {
    spellcard::PushAnim(sequence, user_, AnimIndex::SpellCardBrandish, 0.0f);
    // The owner's line is certain here, with no draw behind it, so MakePresentationDraws needs no
    // counterpart for it.
    spellcard::PushVoice(sequence, user_, kMarvosseVoice, time);
    // Moves the chant and the whole scene behind the brandish. With time at 1.0 and a brandish of
    // 0.5, the scene starts at 1.5 and its sound comes at 1.6.
    time += spellcard::AnimLength(user_, AnimIndex::SpellCardBrandish);
    spellcard::PushAnim(sequence, user_, AnimIndex::SpellCardChant, time);
  }
  return PushEarthquakeScene(sequence, user_, time);
}

void CSevereEarthQuakePlayerMethod::ApplyToTarget(CCommandController& sequence, CActor* target, float time,
                                                  bool animated, bool several) {
  // Bind comes first and for every target; Float is looked at only afterwards.
  spellcard::PutCondition(*this, sequence, target, eConditionType::Bind, 5, time, animated, several);
  // Only a float already there is cut down to its last turn.
  if (target->HasCondition(eConditionType::Float)) {
    spellcard::PutCondition(*this, sequence, target, eConditionType::Float, 1, time, animated, several, true);
  }
}

// ---- Silver bound ----

CSilverBoundMethod::CSilverBoundMethod() { ApplySpellCardRow(*this, 20); }

int CSilverBoundMethod::ComputeEffect(CActor* target) {
  if (const CActor* user = AsActor(user_); user != nullptr && user->category_ == eActorCategory::Friend) {
    // A partner's blow takes the skill formula with a bonus for its level added on top, so the
    // bonus is not scaled by that formula. Every other user, and a missing one, gets the roll
    // below.
    return PartnerLevelBonus(user->level_) + spellcard::SkillDamage(*this, target);
  }
  return spellcard::RollDamage(*this, target, 5, 15);
}

// Only a partner gets the cut-in, and ShouldPlayCutInOnce is not asked for anyone else.
bool CSilverBoundMethod::PlaysCutIn() const {
  return spellcard::IsCategory(user_, eActorCategory::Friend) && ShouldPlayCutInOnce(kCutIn);
}

// Asks once and drops the answer, just as PushIntro asks once. The flag is unused because the cast
// motion makes no choice of its own.
void CSilverBoundMethod::MakePresentationDraws(bool /*castMotion*/) { PlaysCutIn(); }

void CSilverBoundMethod::PushIntro(CCommandController& sequence, float /*time*/) {
  const bool partner = spellcard::IsCategory(user_, eActorCategory::Friend);
  if (PlaysCutIn()) sequence.Emplace<CCmdPlayCutIn>(kCutIn, 0.0f, true);
  // Partners and bosses are announced in the log whether or not a cut-in plays; other casters get
  // no text.
  if (partner || spellcard::IsCategory(user_, eActorCategory::Boss)) {
    sequence.Emplace<CCmdLogMessage>(FormatConstText(kSilverBoundKey, {LogNameOf(user_)}), 0.0f, 0);
  }
}

float CSilverBoundMethod::PushCastMotion(CCommandController& sequence, float time) {
  spellcard::PushAnim(sequence, user_, AnimIndex::SkillAttack + 1, time);
  spellcard::PushAnim(sequence, user_, AnimIndex::SkillAttack + 2,
                      time + spellcard::AnimLength(user_, AnimIndex::SkillAttack + 1));
  // Casters other than enemies get their time back unchanged, so the two poses do not delay what
  // follows. Enemies add the length of the flare.
  if (!spellcard::IsCategory(user_, eActorCategory::Enemy)) return time;
  PlaySkillSeAndEffect(user_, sequence, spellcard::kCastFlare, 0.0f);
  return time + CEffect::GetDuration(spellcard::kCastFlare);
}

float CSilverBoundMethod::PushCardPresentation(CCommandController& sequence, float x) {
  if (spellcard::IsOwnerPlayer(user_, eActorType::Brisvane)) {
    spellcard::PushAnim(sequence, user_, AnimIndex::SpellCardBrandish, x);
    spellcard::PushAnim(sequence, user_, AnimIndex::SpellCardChant,
                        x + spellcard::AnimLength(user_, AnimIndex::SpellCardBrandish));
    spellcard::PushVoice(sequence, user_, kBrisvaneVoice, x);
  } else {
    spellcard::PushShout(sequence, user_, x);
  }
  const float length = spellcard::SetPlayTime(kSilverBoundSet);
  const float end = x + length + kBoundTail;
  // With x at 1.0 and a set 2.0 long, the set plays from 1.2 to 3.2, and the tint then fades until
  // the card ends at 3.4.
  spellcard::PushFadingDarkTint(sequence, user_, x, x + kBoundFade + length, end);
  PushScreenSet(sequence, kSilverBoundSet, x + kBoundFade);
  return end;
}

void CSilverBoundMethod::OnCast(CCommandController& sequence, float time, bool animated, bool several) {
  CActor* user = AsActor(user_);
  if (user == nullptr || user->category_ != eActorCategory::Player) return;
  // The user is put in by hand, ahead of its allies, and the list is complete before any condition
  // is queued.
  std::vector<CActor*> side = {user};
  for (CActor* actor : CollectLiveActors(user, false)) {
    if (actor->IsAllyOf(*user)) side.push_back(actor);
  }
  for (CActor* actor : side) {
    // The user skips the reach test and is always quickened, while allies must be in reach.
    if (actor != user && !IsInReach(user, actor)) continue;
    spellcard::PutCondition(*this, sequence, actor, eConditionType::Quick2, 1, time, animated, several);
  }
}

void CSilverBoundMethod::ApplyToTarget(CCommandController& sequence, CActor* target, float time, bool animated,
                                       bool several) {
  // The caster's category picks the condition: Freeze from the player, Slow from a partner, both
  // with length 2. From any other caster the target takes only the blow. The damage dealt is not
  // looked at.
  if (spellcard::IsCategory(user_, eActorCategory::Player)) {
    spellcard::PutCondition(*this, sequence, target, eConditionType::Freeze, 2, time, animated, several);
  } else if (spellcard::IsCategory(user_, eActorCategory::Friend)) {
    spellcard::PutCondition(*this, sequence, target, eConditionType::Slow, 2, time, animated, several);
  }
}
