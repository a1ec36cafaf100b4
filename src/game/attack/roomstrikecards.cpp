// The room-wide strike cards but the waterfall (greatwaterfall.cpp): their
// entries, damage rolls, owner poses and presentations.
#include "game/attack/roomstrikecards.h"

#include <algorithm>

#include "game/command/cmdobject.h"
#include "game/command/commandcontroller.h"
#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/attack/spellcardsteps.h"
#include "game/script/drawenums.h"
#include "game/sound/voiceids.h"

namespace {

using spellcard::Shake;

// Screen sets.
constexpr int kAbyssNovaSet = spellcard::SpellSet(eAnim::AbyssNova);
// The two wing sets are layers over the nova's own set. They start 0.3 s after it and take the
// same shakes, but their play times do not count towards the card's length.
constexpr int kAbyssWingFrontSet = spellcard::SpellSet(eAnim::Frossim_Wing_front);
constexpr int kAbyssWingBackSet = spellcard::SpellSet(eAnim::Frossim_Wing_back);
constexpr int kAllWeatherFairySet = spellcard::SpellSet(eAnim::All_weather_fairy);
constexpr int kChewingSatisfactionSet = spellcard::SpellSet(eAnim::Sosyakuganmi);
constexpr int kDesignatedAllSet = spellcard::SpellSet(eAnim::DesignatedSpeca);
constexpr int kEssentialStonesSet = spellcard::SpellSet(eAnim::Tenchikaibyaku_press);
constexpr int kEssentialStonesOtherSet = spellcard::SpellSet(eAnim::Tenchikaibyaku_press_forPirkwen);  // for a user other than the stones' owner
constexpr int kExpelleesCanaanSet = spellcard::SpellSet(eAnim::ExpelleesCanaan);
constexpr int kFafrotskiesSet = spellcard::SpellSet(eAnim::MiracleofFafrotskies);
constexpr int kForbiddenGamesSet = spellcard::SpellSet(eAnim::ForbiddenGames);

// The owner's own animations and voices.

constexpr float kAbyssNovaPlainPower = 0.35f;
constexpr float kDesignatedAllFade = 0.2f;
// Equal to the end of the card's last camera shake, so the two must change together.
constexpr float kAllWeatherFairyLeast = 2.0333333f;
// Counted back from the end of the set, so the user reappears while the stones are still on
// screen.
constexpr float kEssentialStonesShowBeforeEnd = 0.367f;
// Moves the whole table of shakes earlier as one block. The times in the table are not seconds
// from the start of the set until this is taken off.
constexpr float kEssentialStonesShakeLead = 0.135f;
constexpr float kEssentialStonesHitDelay = 2.7f;

}  // namespace

// ---- Abyss nova ----

CAbyssNovaMethod::CAbyssNovaMethod() { ApplySpellCardRow(*this, 24); }

// Asking whether the card can be used also writes to it: the owner's power is set from its present
// form on every call. This has to come before the shared check, so that nothing in that check
// works with the power of an earlier form.
bool CAbyssNovaMethod::CanExecute() {
  spellcard::SetOwnerPlainPower(*this, eActorType::Bramvelle, kAbyssNovaPlainPower);
  return CAttackSpellMethod::CanExecute();
}

// The last two numbers bound this card's roll. The other cards here go through the same helper and
// differ only in these bounds, save for the essential stones' extra argument.
int CAbyssNovaMethod::ComputeEffect(CActor* target) { return spellcard::RollDamage(*this, target, 10, 20); }

float CAbyssNovaMethod::PushCardPresentation(CCommandController& sequence, float start) {
  // As the player, the owner plays four poses of its own and a fixed voice line. Anyone else,
  // including the owner's type when it is not the player, only shouts.
  if (spellcard::IsOwnerPlayer(user_, eActorType::Bramvelle)) {
    spellcard::PushAnim(sequence, user_, 56, start + 0.3f);
    spellcard::PushAnim(sequence, user_, 57, start + 0.6333333f);
    spellcard::PushAnim(sequence, user_, 58, start + 1.1666667f);
    spellcard::PushAnim(sequence, user_, 59, start + 1.2333333f);
    spellcard::PushVoice(sequence, user_, voiceid::Esker_Chapter_08_019);
  } else {
    spellcard::PushShout(sequence, user_, 0.0f);
  }
  // Only the main set decides when the card ends. With a start of 1 and a set of 3 s the card ends
  // at 4, however long the wings play.
  const float end = start + PushScreenSet(sequence, kAbyssNovaSet, start);
  PushScreenSet(sequence, kAbyssWingFrontSet, start + 0.3f);
  PushScreenSet(sequence, kAbyssWingBackSet, start + 0.3f);
  // The second shake takes over at 1.5 s, exactly where the first stops, and runs to 2.7 s. A
  // change to one of these times must be made in both entries or the shaking gets a gap or an
  // overlap.
  const Shake shakes[] = {{50.0f, start, start + 1.5f, true, false, 0.0f},
                          {50.0f, start + 1.5f, start + 2.7f, true, true, 0.0f}};
  for (const Shake& shake : shakes) {
    // The shake pair names only the main set, so each wing layer needs the same shake pushed
    // separately. Otherwise the wings would not move with the picture they belong to.
    spellcard::PushShakePair(sequence, user_, kAbyssNovaSet, shake);
    spellcard::PushSetShake(sequence, kAbyssWingFrontSet, shake);
    spellcard::PushSetShake(sequence, kAbyssWingBackSet, shake);
  }
  spellcard::PushCameraRelease(sequence, end, shakes[1].to);
  return end;
}

// ---- All-weather fairy ----

CAllWeatherFairyMethod::CAllWeatherFairyMethod() { ApplySpellCardRow(*this, 42); }

int CAllWeatherFairyMethod::ComputeEffect(CActor* target) { return spellcard::RollDamage(*this, target, 30, 60); }

float CAllWeatherFairyMethod::PushCardPresentation(CCommandController& sequence, float start) {
  const bool owner = spellcard::IsOwnerPlayer(user_, eActorType::PlayerMorlevan);
  if (owner) {
    spellcard::PushAnim(sequence, user_, AnimIndex::Own, start);
    // The second pose is timed from the measured length of the first, so a longer animation pushes
    // it back without any change here.
    spellcard::PushAnim(sequence, user_, AnimIndex::Own + 1, start + spellcard::AnimLength(user_, AnimIndex::Own));
  }
  spellcard::PushShout(sequence, user_, 0.0f);
  float end = start + PushScreenSet(sequence, kAllWeatherFairySet, start);
  spellcard::PushCameraShake(sequence, user_, {25.0f, start + 0.8666667f, start + 0.9333333f, true, false, 0.0f});
  spellcard::PushCameraShake(sequence, user_, {50.0f, start + 0.9333333f, start + 1.8666667f, true, false, 0.0f});
  spellcard::PushCameraShake(sequence, user_, {50.0f, start + 1.8666667f, start + 2.0333333f, true, true, 0.0f});
  // A set shorter than the shakes must not end the card under them. For a start of 0, a set of 1.5
  // s gives an end of 2.03, while one of 3 s keeps its 3.
  end = std::max(end, start + kAllWeatherFairyLeast);
  // The closing pose starts only once the set and the shakes are over, and its length is added to
  // the end. The card therefore lasts longer for its owner as the player than for anyone else. The
  // camera release below uses this extended end.
  if (owner) {
    spellcard::PushAnim(sequence, user_, AnimIndex::Own + 5, end);
    end += spellcard::AnimLength(user_, AnimIndex::Own + 5);
  }
  spellcard::PushCameraRelease(sequence, end);
  return end;
}

// ---- Chewing satisfaction ----

CChewingSatisfactionMethod::CChewingSatisfactionMethod() { ApplySpellCardRow(*this, 12); }

int CChewingSatisfactionMethod::ComputeEffect(CActor* target) { return spellcard::RollDamage(*this, target, 30, 40); }

float CChewingSatisfactionMethod::PushCardPresentation(CCommandController& sequence, float start) {
  if (spellcard::IsOwnerPlayer(user_, eActorType::Festrel)) {
    spellcard::PushAnim(sequence, user_, AnimIndex::Own, 0.0f);
    spellcard::PushAnim(sequence, user_, AnimIndex::Own + 1, spellcard::AnimLength(user_, AnimIndex::Own));
    spellcard::PushVoice(sequence, user_, voiceid::Brisa_Chapter_10_044);
  } else {
    spellcard::PushShout(sequence, user_, start);
  }
  const float end = start + PushScreenSet(sequence, kChewingSatisfactionSet, start);
  // The shake runs up to the end of the set, so its length follows the set's play time instead of
  // a fixed number.
  spellcard::PushShakePair(sequence, user_, kChewingSatisfactionSet, {40.0f, start + 0.2f, end, true, true, 0.0f});
  spellcard::PushCameraRelease(sequence, end);
  return end;
}

// ---- Designated all ----

CDesignatedAllMethod::CDesignatedAllMethod() { ApplySpellCardRow(*this, 43); }

int CDesignatedAllMethod::ComputeEffect(CActor* target) { return spellcard::RollDamage(*this, target, 5, 10); }

float CDesignatedAllMethod::PushCardPresentation(CCommandController& sequence, float start) {
  // The darkening holds until the set is over and then fades. A set of 3 s begun at 0 gives 3.0
  // for the start of the fade and 3.2 for its end. The card has no shout and no pose for an owner.
  const float faded = start + PushScreenSet(sequence, kDesignatedAllSet, start);
  const float end = faded + kDesignatedAllFade;
  spellcard::PushDarkTint(sequence, user_, start, faded, end);
  return end;
}

// ---- Essential stones ----

CEssentialStonesMethod::CEssentialStonesMethod() { ApplySpellCardRow(*this, 38); }

// The final argument is what sets this roll apart from the others here, which leave it at its
// default. It brings in the damage added on top of the 30 to 60.
int CEssentialStonesMethod::ComputeEffect(CActor* target) {
  return spellcard::RollDamage(*this, target, 30, 60, true);
}

// Everything about the stones is timed from `s`, not from `start`. For the owner as the player `s`
// is moved back by the length of the brandish; for everyone else the two are equal. A brandish of
// 1 s with a start of 0 puts the set, the vanishing and the first shake's base at 1.
float CEssentialStonesMethod::PushCardPresentation(CCommandController& sequence, float start) {
  float s = start;
  if (spellcard::IsOwnerPlayer(user_, eActorType::Marvosse)) {
    spellcard::PushAnim(sequence, user_, AnimIndex::SpellCardBrandish, start);
    spellcard::PushShout(sequence, user_, 0.0f);
    s = start + spellcard::AnimLength(user_, AnimIndex::SpellCardBrandish);
    spellcard::PushAnim(sequence, user_, AnimIndex::SpellCardChant, s);
  } else {
    spellcard::PushShout(sequence, user_, 0.0f);
  }
  // The owner's type vanishes into the stones whether or not it is the player.
  const CActor* user = AsActor(user_);
  const bool ownType = user != nullptr && user->actorType_ == ActorTypeOf(eActorType::Marvosse);
  if (ownType) sequence.Emplace<CCmdSetVisibility>(user_, false, s);
  // The choice is kept in a variable because the shakes below must name the same set that was put
  // on screen.
  const int set = ownType ? kEssentialStonesSet : kEssentialStonesOtherSet;
  const float end = s + PushScreenSet(sequence, set, s);
  if (user_ != nullptr) {
    // Showing the user again is queued for every user, though only the owner's type was hidden.
    // For the others it changes nothing that this card did.
    sequence.Emplace<CCmdSetVisibility>(user_, true, end - kEssentialStonesShowBeforeEnd);
    // The idle animations are indexed by direction, so the facing is added to the first of them. A
    // user that is not an actor falls back to direction 0.
    const int facing = user != nullptr ? user->facing_ : 0;
    spellcard::PushAnim(sequence, user_, AnimIndex::Idle + facing, end - kEssentialStonesShowBeforeEnd);
  }
  const float l = s - kEssentialStonesShakeLead;
  // With the lead of 0.135 taken off, the first shake begins 0.765 s after the set and the last
  // one ends 2.775 s after it. The entries must stay in order, since the camera release reads the
  // end of the sixth by its index.
  const Shake shakes[] = {
      {40.0f, l + 0.9f, l + 1.16f, true, true, 10.0f},   {0.0f, l + 1.16f, l + 1.46f, false, false, 10.0f},
      {90.0f, l + 1.49f, l + 1.62f, true, true, 10.0f},  {40.0f, l + 1.62f, l + 2.42f, true, false, 10.0f},
      {0.0f, l + 2.42f, l + 2.78f, false, false, 50.0f}, {50.0f, l + 2.78f, l + 2.91f, true, false, 0.0f},
  };
  for (const Shake& shake : shakes) spellcard::PushShakePair(sequence, user_, set, shake);
  spellcard::PushCameraRelease(sequence, end, shakes[5].to);
  // Kept in a member of the card, so the value stays in place after this call for later uses.
  hitDelay_ = kEssentialStonesHitDelay;
  return end;
}

// ---- Expellees' Canaan ----

CExpelleesCanaanMethod::CExpelleesCanaanMethod() { ApplySpellCardRow(*this, 13); }

int CExpelleesCanaanMethod::ComputeEffect(CActor* target) { return spellcard::RollDamage(*this, target, 10, 30); }

float CExpelleesCanaanMethod::PushCardPresentation(CCommandController& sequence, float start) {
  if (spellcard::IsOwnerPlayer(user_, eActorType::Festrel)) {
    // The owner's motion and shout are placed at 0, the start of the sequence, while other users
    // shout when the set begins.
    spellcard::PushBrandishAndChant(sequence, user_, 0.0f);
    spellcard::PushShout(sequence, user_, 0.0f);
  } else {
    spellcard::PushShout(sequence, user_, start);
  }
  return start + PushScreenSet(sequence, kExpelleesCanaanSet, start);
}

// ---- Fafrotskies ----

CFafrotskiesMethod::CFafrotskiesMethod() { ApplySpellCardRow(*this, 14); }

int CFafrotskiesMethod::ComputeEffect(CActor* target) { return spellcard::RollDamage(*this, target, 30, 60); }

float CFafrotskiesMethod::PushCardPresentation(CCommandController& sequence, float start) {
  // The owner casts silently; other users shout only as the player, since a
  // partner's or an enemy's shout comes with its cast motion.
  spellcard::PushShoutUnlessOwner(sequence, user_, eActorType::Lormi, start);
  return start + PushScreenSet(sequence, kFafrotskiesSet, start);
}

// ---- Forbidden games ----

CForbiddenGamesMethod::CForbiddenGamesMethod() { ApplySpellCardRow(*this, 18); }

int CForbiddenGamesMethod::ComputeEffect(CActor* target) { return spellcard::RollDamage(*this, target, 20, 40); }

float CForbiddenGamesMethod::PushCardPresentation(CCommandController& sequence, float start) {
  if (spellcard::IsOwnerPlayer(user_, eActorType::Tirnessa)) {
    // Only the pose depends on the owner. The shout that follows is the same for every user.
    spellcard::PushBrandishAndChant(sequence, user_, 0.0f);
  }
  spellcard::PushShout(sequence, user_, 0.0f);
  return start + PushScreenSet(sequence, kForbiddenGamesSet, start);
}
