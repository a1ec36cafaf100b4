// The cards with their own strike sequence: the divine spirit orbs' ten
// hits, the inferno reformation's own cast and the four fairies' rolls and
// landforms.
#include "game/attack/strikesequencecards.h"

#include <cstdint>
#include <string>

#include "game/command/cmdactor.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/action/damagesequences.h"
#include "game/command/deferredcall.h"
#include "game/actor/actor.h"
#include "game/actor/actorflags.h"
#include "game/actor/actoranim.h"
#include "game/attack/skillattack.h"
#include "game/attack/spellcardsteps.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttable.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/landform.h"
#include "game/dictionaries/landformtable.h"
#include "game/item/item.h"
#include "game/script/drawenums.h"
#include "game/sound/soundmanager.h"
#include "game/sound/voiceids.h"
#include "game/state/consttext.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

constexpr const char* kTargetTotalKey = "const_g_pszAttackActionMessage_1";
constexpr const char* kInfernoKey = "const_g_pszInfernoReformationMessage_0";
// ExecuteFrom indexes these by Fairy value, so their order must follow that enum.
constexpr std::array<const char*, CFourFairiesMethod::kFairyCount> kFairyKeys = {
    "const_g_pszFourFairiesMessage_1", "const_g_pszFourFairiesMessage_2", "const_g_pszFourFairiesMessage_3",
    "const_g_pszFourFairiesMessage_4"};

constexpr int kOrbsSet = spellcard::SpellSet(eAnim::ShinreiHoujyu);
constexpr int kInfernoSet = spellcard::SpellSet(eAnim::TaikanoKaishin);
constexpr int kFairiesSet = spellcard::SpellSet(eAnim::Four_fairies);
constexpr int kInfernoOwnerVoice = voiceid::Talvo_Chapter_01_074;
constexpr int kFairyFireSe = 23;

constexpr float kOrbsPresentationTail = 0.5f;
constexpr float kOrbsFirstHit = 0.05f;
constexpr float kOrbsHitStep = 0.1f;
constexpr float kOrbsTotalLine = 1.0f;
constexpr float kOrbsStand = 1.4f;
constexpr float kInfernoHitAfterSet = 0.2f;
constexpr float kInfernoStand = 0.4f;

constexpr int kFairyPercent = 25;
constexpr int16_t kFairySleep = 4;
constexpr int16_t kFairySlow = 11;
constexpr float kFairiesPower = 0.1f;
constexpr float kFairiesDoubledPower = 0.2f;
constexpr int kFairiesFlatDamage = 10;
constexpr int kFairyLandforms = 5;
constexpr int kFireTries = 10;
constexpr int kFairyDeathKind = 16;

// A target's damage motion (not blocking), its hurt voice and its standing
// motion once the hits are over.
void PushTargetReaction(CCommandController& sequence, CActor* target, float motionAt, float voiceAt, float standAt) {
  sequence.Emplace<CCmdDamageAnim>(target, false, motionAt);
  sequence.Emplace<CCmdSystemVoice>(target, static_cast<int>(eVoiceGroup::Damage), voiceAt);
  sequence.Emplace<CCmdIdleAnim>(target, standAt, true);
}

}  // namespace

// ---- Divine spirit orbs ----

CDivineSpiritOrbsMethod::CDivineSpiritOrbsMethod() { ApplySpellCardRow(*this, 15); }

int CDivineSpiritOrbsMethod::ComputeEffect(CActor* target) { return spellcard::RollDamage(*this, target, 20, 40); }

// Returns an offset that ExecuteFrom adds to its start time, unlike the inferno card's PushCast,
// which returns an absolute time. A Boss returns 0, so the presentation overlaps its two motions;
// other users hold it back for the length of the flare.
float CDivineSpiritOrbsMethod::PushCastMotion(CCommandController& sequence, float time) {
  spellcard::PushShout(sequence, user_, time);
  if (spellcard::IsCategory(user_, eActorCategory::Boss)) {
    spellcard::PushAnim(sequence, user_, AnimIndex::SkillAttack + 1, time);
    spellcard::PushAnim(sequence, user_, AnimIndex::SkillAttack + 2,
                        time + spellcard::AnimLength(user_, AnimIndex::SkillAttack + 1));
    return 0.0f;
  }
  PlaySkillSeAndEffect(user_, sequence, spellcard::kCastFlare, 0.0f);
  spellcard::PushAnim(sequence, user_, AnimIndex::SkillAttack, time);
  return CEffect::GetDuration(spellcard::kCastFlare);
}

float CDivineSpiritOrbsMethod::PushCardPresentation(CCommandController& sequence, float time) {
  // PushScreenSet gives a length, so this is an absolute end: a start at 1.0 with a set of 2.0
  // gives 3.5.
  return time + PushScreenSet(sequence, kOrbsSet, time) + kOrbsPresentationTail;
}

void CDivineSpiritOrbsMethod::ExecuteFrom(float time) {
  CActor* user = AsActor(user_);
  const bool several = targets_.size() >= 2;
  const std::string userName = LogNameOf(user_);
  int64_t grandTotal = 0;
  int damaged = 0;

  if (!shown_ || sequence_ == nullptr) {
    // ApplyToTarget needs a controller to write to. Here it is called with animated false, and
    // nothing in this branch plays the scratch one.
    CCommandController scratch;
    for (IGameObj* obj : targets_) {
      CActor* target = AsActor(obj);
      if (target == nullptr) continue;
      int64_t total = 0;
      for (int hit = 0; hit < kHits; ++hit) {
        // fixedDamage_ carries the value to the damage call, which receives this method. It is set
        // again for each hit; set once before the loop, all the hits would share the first value.
        fixedDamage_ = BoostedValue(target);
        const int dealt = ApplyMethodDamageNow(user, target, this, true, true);
        // A hit that deals nothing adds neither to the total nor any effect from ApplyToTarget.
        if (dealt <= 0) continue;
        ApplyToTarget(scratch, target, time, false, several);
        total += dealt;
      }
      if (total < 1) continue;
      AddLogMessage(FormatConstText(kTargetTotalKey, {userName, target->GetLogName(), total}), several ? 1 : 0);
      grandTotal += total;
      ++damaged;
    }
    // Targets with no damage are left out of the average: totals of 120, 80 and 0 pass 200 over 2.
    // With a single damaged target the line is dropped, since its own total has already been
    // logged.
    if (several && damaged > 1) AddLogMessage(spellcard::AverageLine(grandTotal, damaged), 0);
    return;
  }

  CCommandController& sequence = *sequence_;
  PushIntro(sequence, time);
  sequence.Emplace<CCmdCallFunction>(MakeDelegator(&spellcard::CameraFollow, static_cast<const IGameObj*>(user_), true),
                                     time);
  float start = time;
  // A Player goes straight to the presentation; other users cast first, and only when there is a
  // main target.
  if (user != nullptr && user->category_ != eActorCategory::Player && target_ != nullptr) {
    start += PushCastMotion(sequence, time);
  }
  spellcard::PushShoutUnlessOwner(sequence, user_, eActorType::Talvo, start);
  const float end = PushPresentationFrom(sequence, start);
  PushIdle(sequence, end);
  const IGameObj* viewer = map_ != nullptr ? map_->GetViewer() : nullptr;
  // The camera follows the user from the start and is handed to the map's viewer when the
  // presentation ends, just before the first hit lands.
  sequence.Emplace<CCmdCallFunction>(MakeDelegator(&spellcard::CameraFollow, viewer, false), end);

  // Every target takes its ten hits at the same times.
  const float first = end + kOrbsFirstHit;
  const float stand = first + kOrbsStand;
  for (IGameObj* obj : targets_) {
    CActor* target = AsActor(obj);
    if (target == nullptr) continue;
    PushNotifyPlayerStruck(target, 0.0f);
    // This is pushed before the damage is known, so a target that ends up taking nothing still
    // plays its reaction.
    PushTargetReaction(sequence, target, start, first, stand);
    int64_t total = 0;
    for (int hit = 0; hit < kHits; ++hit) {
      const float at = first + kOrbsHitStep * static_cast<float>(hit);
      fixedDamage_ = BoostedValue(target);
      // The amount comes back while the sequence is still being built, and `at` only places the
      // hit in time. That is how the total line below can be written before anything has played.
      const int dealt = sequence.PushMethodDamage(user, target, this, at, true, true);
      if (dealt <= 0) continue;
      ApplyToTarget(sequence, target, at, true, several);
      PushSpellHitFlash(sequence, target, at);
      total += dealt;
    }
    if (total < 1) continue;
    sequence.Emplace<CCmdLogMessage>(FormatConstText(kTargetTotalKey, {userName, target->GetLogName(), total}),
                                     first + kOrbsTotalLine, several ? 1 : 0);
    grandTotal += total;
    ++damaged;
  }
  if (several && damaged > 1) sequence.Emplace<CCmdLogMessage>(spellcard::AverageLine(grandTotal, damaged), stand, 0);
}

// ---- Inferno reformation ----

CInfernoReformationMethod::CInfernoReformationMethod() { ApplySpellCardRow(*this, 9); }

int CInfernoReformationMethod::ComputeEffect(CActor* target) { return spellcard::RollDamage(*this, target, 30, 60); }

// Returns the absolute time at which the screen set may start. Only an Enemy delays it, by the
// length of its flare; with no user the time passes through unchanged.
float CInfernoReformationMethod::PushCast(CCommandController& sequence, float time) {
  const CActor* user = AsActor(user_);
  if (user == nullptr) return time;
  // This branch returns first, so an Enemy of type Kelvane never reaches the paired poses below.
  if (user->category_ == eActorCategory::Enemy) {
    PlaySkillSeAndEffect(user_, sequence, spellcard::kCastFlare, 0.0f);
    time += CEffect::GetDuration(spellcard::kCastFlare);
    spellcard::PushAnim(sequence, user_, AnimIndex::SkillAttack, time);
    return time;
  }
  if (spellcard::IsType(user, eActorType::Kelvane)) {
    // The player's own pose starts with the sequence; the others' skill pair at the start.
    const bool player = user->category_ == eActorCategory::Player;
    const int first = player ? AnimIndex::Own + 1
                      : user->category_ == eActorCategory::Boss ? AnimIndex::SkillAttack + 2
                                                                : AnimIndex::SkillAttack;
    const float at = player ? 0.0f : time;
    spellcard::PushAnim(sequence, user_, first, at);
    spellcard::PushAnim(sequence, user_, first + 1, at + spellcard::AnimLength(user_, first));
  }
  // The poses are not waited for: the time is unchanged, and the screen set starts without regard
  // to their length.
  return time;
}

void CInfernoReformationMethod::ExecuteFrom(float time) {
  CActor* user = AsActor(user_);
  const bool several = targets_.size() >= 2;
  const bool player = spellcard::IsPlayer(user_);
  int64_t total = 0;
  int damaged = 0;

  if (!shown_ || sequence_ == nullptr) {
    // The announcement is logged only when someone other than the player casts, and before any
    // damage, so it precedes the results.
    if (!player) AddLogMessage(FormatConstText(kInfernoKey, {LogNameOf(user_)}), 0);
    for (IGameObj* obj : targets_) {
      CActor* target = AsActor(obj);
      if (target == nullptr) continue;
      fixedDamage_ = BoostedValue(target);
      const int dealt = ApplyMethodDamageNow(user, target, this, several, true);
      if (dealt <= 0) continue;
      total += dealt;
      ++damaged;
    }
    // One damaged target among several is enough here, unlike the orbs card, because this card
    // logs no total for each target.
    if (several && damaged > 0) AddLogMessage(spellcard::AverageLine(total, damaged), 0);
    return;
  }

  CCommandController& sequence = *sequence_;
  if (!player) sequence.Emplace<CCmdLogMessage>(FormatConstText(kInfernoKey, {LogNameOf(user_)}), time, 0);
  sequence.Emplace<CCmdCallFunction>(MakeDelegator(&spellcard::CameraFollow, static_cast<const IGameObj*>(user_), true),
                                     time);
  const float start = PushCast(sequence, time);
  // An Enemy casts without voice or shout. Kelvane has its own line in place of the shout,
  // whichever other category it belongs to.
  if (!spellcard::IsCategory(user_, eActorCategory::Enemy)) {
    if (spellcard::IsType(user_, eActorType::Kelvane)) spellcard::PushVoice(sequence, user_, kInfernoOwnerVoice);
    else spellcard::PushShout(sequence, user_, start);
  }
  // All targets share this single moment: start plus the set's length plus 0.2. A start at 1.0 and
  // a set of 2.0 put the hit at 3.2, where the set's repeats stop, the user returns to standing
  // and the camera goes to the viewer.
  const float hit = start + PushScreenSet(sequence, kInfernoSet, start, user_) + kInfernoHitAfterSet;
  PushRepeatingSetStops(sequence, hit);
  if (user != nullptr) sequence.Emplace<CCmdIdleAnim>(user, hit, true);
  const IGameObj* viewer = map_ != nullptr ? map_->GetViewer() : nullptr;
  sequence.Emplace<CCmdCallFunction>(MakeDelegator(&spellcard::CameraFollow, viewer, false), hit);
  for (IGameObj* obj : targets_) {
    CActor* target = AsActor(obj);
    if (target == nullptr) continue;
    PushNotifyPlayerStruck(target, 0.0f);
    fixedDamage_ = BoostedValue(target);
    const int dealt = sequence.PushMethodDamage(user, target, this, hit, several, true);
    if (dealt <= 0) continue;
    // Unlike in the orbs card, the reaction follows the damage check, so a target that takes
    // nothing does not flinch. The motion is still timed from the start of the screen set, ahead
    // of the hit.
    PushTargetReaction(sequence, target, start, hit, hit + kInfernoStand);
    PushSpellHitFlash(sequence, target, hit);
    total += dealt;
    ++damaged;
  }
  if (several && damaged > 0) sequence.Emplace<CCmdLogMessage>(spellcard::AverageLine(total, damaged), hit, 0);
}

// ---- Four fairies ----

CFourFairiesMethod::CFourFairiesMethod() { ApplySpellCardRow(*this, 41); }

void CFourFairiesMethod::RollFairies() {
  fairies_.fill(0);
  bool any = false;
  for (uint8_t& fairy : fairies_) {
    // Each fairy has its own draw, so any number from none to four can come: a draw of 124 leaves
    // 24 and succeeds, 125 leaves 25 and fails.
    fairy = GameRandom::Instance().nextUInt32() % 100 < kFairyPercent ? 1 : 0;
    any = any || fairy != 0;
  }
  // All four draws miss about 32 % of the time (0.75 to the fourth power), and then one is picked
  // evenly, so a cast is never empty. This lifts each fairy's real chance from 25 % to about 33 %.
  // The mask of 3 fits exactly four entries and must change with kFairyCount.
  if (!any) fairies_[GameRandom::Instance().nextUInt32() & 3u] = 1;
}

int CFourFairiesMethod::ComputeEffect(CActor* target) {
  // power_ is an input to the damage helpers through *this, so it has to be set before they run.
  // Resetting it here also clears the doubled value that an earlier call may have left behind.
  power_ = kFairiesPower;
  int amount = spellcard::SkillDamage(*this, target) + spellcard::NormalDamage(*this, target) + kFairiesFlatDamage;
  if (Came(Doubler)) {
    power_ = kFairiesDoubledPower;
    // The doubled share is added to the first instead of replacing it: the skill part is worked
    // out once at 0.1 and again at 0.2, while the normal damage and the flat 10 count once.
    amount += spellcard::SkillDamage(*this, target);
  }
  return amount;
}

float CFourFairiesMethod::PushCardPresentation(CCommandController& sequence, float time) {
  const float end = time + spellcard::SetPlayTime(kFairiesSet);
  if (spellcard::IsOwnerPlayer(user_, eActorType::PlayerMorlevan)) {
    spellcard::PushAnim(sequence, user_, AnimIndex::Own, time);
    spellcard::PushAnim(sequence, user_, AnimIndex::Own + 1, time + spellcard::AnimLength(user_, AnimIndex::Own));
    // The closing pose is timed backwards from the end so that both finish together: with an end
    // at 4.0 and a pose of 0.5 it starts at 3.5. This is why the end is computed before the set is
    // pushed.
    spellcard::PushAnim(sequence, user_, AnimIndex::Own + 4, end - spellcard::AnimLength(user_, AnimIndex::Own + 4));
  }
  spellcard::PushShout(sequence, user_, 0.0f);
  PushScreenSet(sequence, kFairiesSet, time);
  return end;
}

void CFourFairiesMethod::ApplyToTarget(CCommandController& sequence, CActor* target, float time, bool animated,
                                       bool several) {
  const auto give = [&](eConditionType condition, int16_t turns) {
    spellcard::PutCondition(*this, sequence, target, condition, turns, time, animated, several);
  };
  if (Came(Sleeper)) {
    give(eConditionType::Sleep, kFairySleep);
    // The sleepers among the fairies' own kind do not wake again.
    const bool fairyKind = target->actorType_ == static_cast<int>(eActorType::Frelka) ||
                           target->actorType_ == static_cast<int>(eActorType::Mivrosa);
    // The death depends on the Sleeper having come, the target's type and its immunity; whether
    // the sleep itself took hold is not tested.
    if (fairyKind && !target->HasStable(static_cast<int>(eStableState::InvalidDeath))) {
      target->PlayDamageAnim(target->facing_);
      RegisterDeathRecord(target, nullptr, animated, kFairyDeathKind, -1);
    }
  }
  // Tested apart from the Sleeper, so a target can receive both conditions in one cast.
  if (Came(Sloth)) give(eConditionType::Slow, kFairySlow);
}

void CFourFairiesMethod::ExecuteFrom(float time) {
  // The roll must come before the base ExecuteFrom, because the damage and the conditions of this
  // cast depend on which fairies came.
  RollFairies();
  const bool animated = shown_ && sequence_ != nullptr;
  for (int fairy = 0; fairy < kFairyCount; ++fairy) {
    if (!Came(static_cast<Fairy>(fairy))) continue;
    PutLogMessage(GetConstText(kFairyKeys[static_cast<size_t>(fairy)]), 0, time);
  }
  CAttackSpellMethod::ExecuteFrom(time);
  if (!Came(Gardener)) return;
  if (!animated) {
    ScatterLandforms();
    return;
  }
  // The landforms wait for the strike's steps.
  sequence_->Emplace<CCmdWait>(0.0f, true);
  // The call is bound to this object, so the method must outlive the playing of the sequence.
  sequence_->Emplace<CCmdCallFunction>(MakeDelegator(this, &CFourFairiesMethod::ScatterLandforms), 0.0f);
}

void CFourFairiesMethod::ScatterLandforms() {
  if (map_ != nullptr) {
    for (eLandformType type : {eLandformType::Mushroom, eLandformType::BambooShoot}) {
      for (int i = 0; i < kFairyLandforms; ++i) map_->CreateLandform(static_cast<int>(type), {-1, -1}, 0);
    }
  }
  // PlaceFire checks the map itself, so the loop may run without one. It can also give up, so a
  // cast leaves at most five fires, not always five.
  for (int i = 0; i < kFairyLandforms; ++i) PlaceFire();
}

void CFourFairiesMethod::PlaceFire() {
  CGameObjManager* objects = CGameObjManager::FindInstance();
  if (objects == nullptr || map_ == nullptr) return;
  // The fire exists before it has a cell because the cell search takes it as an argument. From
  // here on each way out must either put it on the map or release it.
  CLandform* fire = objects->CreateLandform(static_cast<int>(eLandformType::Fire));
  if (fire == nullptr) return;
  const CActor* user = AsActor(user_);
  for (int attempt = 0; attempt < kFireTries; ++attempt) {
    Orrin::Primitive::QzPoint cell{};
    // When no room cell is found, further tries are abandoned and the fire is released below.
    if (!map_->FindRandomRoomCell(cell, fire, 0)) break;
    const CCell* at = map_->GetCell(cell.x, cell.y);
    CActor* occupant = at != nullptr ? AsActor(at->GetObj(eGameObjType::Actor)) : nullptr;
    // A cell held by an ally of the user is refused and uses up one of the ten tries; an empty
    // cell or an enemy's is accepted.
    if (occupant != nullptr && user != nullptr && occupant->IsAllyOf(*user)) continue;
    map_->PutGameObj(cell.x, cell.y, fire);
    fire->OnPlaced();
    if (shown_) {
      if (CSoundManager* sound = CSoundManager::getInstance()) sound->playSe(kFairyFireSe);
    }
    IGameObj* lying = at != nullptr ? at->GetObj(eGameObjType::Item) : nullptr;
    const IItemImpl* item = lying != nullptr ? static_cast<const CItem*>(lying)->GetImpl() : nullptr;
    // Traps and stairs are spared from the new fire. Any other item on the cell is affected at
    // once, and before the actor standing there.
    if (item != nullptr && item->category_ != static_cast<uint8_t>(eItemCategory::Trap) &&
        item->category_ != static_cast<uint8_t>(eItemCategory::Stair)) {
      fire->AffectObject(lying);
    }
    if (occupant != nullptr) fire->AffectObject(occupant);
    return;
  }
  // Reached when no cell was found or all ten tries fell on allies; the fire was never placed, so
  // it goes back to the manager.
  objects->Release(fire);
}
