// The random-affliction cards: the mishaguchi's rolls, cut-in, cast and the
// player's scene, and the terrible souvenir's two missing conditions.
#include "game/attack/afflictioncards.h"

#include <array>
#include <utility>
#include <vector>

#include "game/command/cmdcamera.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdscreen.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/action/damagesequences.h"
#include "game/command/deferredcall.h"
#include "game/actor/actor.h"
#include "game/actor/actorflags.h"
#include "game/actor/actoranim.h"
#include "game/attack/skillattack.h"
#include "game/attack/spellcardsteps.h"
#include "game/dungeon/camera.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttable.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/script/drawenums.h"
#include "game/sound/voiceids.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

constexpr const char* kMishaguchiKey = "const_g_pszMishaguchi_0";
constexpr const char* kKillKey = "const_g_pszAttackActionMessage_3";
constexpr int kMishaguchiSet = spellcard::SpellSet(eAnim::Mishaguchisama);
constexpr int kSouvenirSet = spellcard::SpellSet(eAnim::Terrible_souvenir);
constexpr int kPellidorVoice = voiceid::Hesta_Chapter_02_062;  // DLC03_Pellidor_Battle_Vita_041
// Used for each condition this card puts on a target, the Curse that replaces a kill included.
constexpr int16_t kWeakeningTurns = 11;
// Equal to the last bound in kMishaguchiRows, so a roll that passes every row is also a killing
// one.
constexpr int kKillRoll = 95;  // rolls from here to 99 kill
constexpr int kKillKind = 4;

// A partner's roll: below each bound, that condition.
struct MishaguchiRow {
  int below;
  eConditionType condition;
};
// The bounds must rise, because the first one above the roll wins. A roll of 72 fails 30 and 60
// and stops at 90, giving Slow. The shares are 30, 30, 30 and 5 percent, and the last 5 are left
// for the kill.
constexpr std::array<MishaguchiRow, 4> kMishaguchiRows = {{
    {30, eConditionType::Weaken}, {60, eConditionType::Soften}, {90, eConditionType::Slow}, {95, eConditionType::Curse}}};

// The souvenir's five conditions with their lengths, in table order.
constexpr std::array<std::pair<eConditionType, int16_t>, 5> kSouvenirs = {{
    {eConditionType::Freeze, 16},
    {eConditionType::Sleep, 4},
    {eConditionType::Confusion, 11},
    {eConditionType::Blind, 8},
    {eConditionType::Sealed, 101},
}};
// An index into kSouvenirs, so it has to follow Blind if the rows are reordered.
constexpr size_t kSouvenirFallback = 3;  // Blind, when the target has all five
constexpr size_t kSouvenirsGiven = 2;

// The player's scene.
constexpr int kSceneLayer = 3;
constexpr int kSceneOpenSe = 261;   // SE0635
constexpr int kSceneBeatSe = 295;   // SE0669
// Offsets from the scene's start, like the other scene times.
constexpr std::array<float, 4> kSceneBeats = {3.2f, 3.3666668f, 3.6333334f, 3.8333335f};
constexpr FloatPoint kSceneTintScale{22.022f, 12.397f};
constexpr float kSceneTintEnd = 4.2333336f;
constexpr float kSceneSlashRotation = 6.108652f;

// A uniform float in [0, 1) from the game generator.
float UniformDraw() {
  const float u = static_cast<float>(GameRandom::Instance().nextUInt32() / 4294967296.0);
  // The quotient is below 1 as a double, but the largest draws round up to 1.0f when narrowed.
  // They become the largest float below 1, which keeps the range half open.
  return u < 1.0f ? u : 0.99999994f;
}

int DrawPercent() { return static_cast<int>(GameRandom::Instance().nextUInt32() % 100); }

// The slashes of the player's scene over the whole view: their count, then
// five draws each (row, column, rotation, scale, start), in this order.
std::vector<std::array<float, 5>> RollSceneSlashes() {
  // The count is drawn first and decides how many further draws follow, five for each slash.
  std::vector<std::array<float, 5>> slashes(static_cast<size_t>(GameRandom::Range(15, 25)));
  for (std::array<float, 5>& slash : slashes) {
    for (float& draw : slash) draw = UniformDraw();
  }
  return slashes;
}

// Fixes the kill kind, so that the immediate and the deferred kill share one function with the
// same arguments.
void RegisterCardKill(CActor* victim, CActor* killer, bool visible, int16_t skillId) {
  RegisterDeathRecord(victim, killer, visible, kKillKind, skillId);
}

}  // namespace

// ---- Mishaguchi ----

CMishaguchiMethod::CMishaguchiMethod() { ApplySpellCardRow(*this, 6); }

// A Friend user deals the skill's damage; any other user, the player included, rolls with the
// bounds 10 and 20.
int CMishaguchiMethod::ComputeEffect(CActor* target) {
  if (spellcard::IsCategory(user_, eActorCategory::Friend)) return spellcard::SkillDamage(*this, target);
  return spellcard::RollDamage(*this, target, 10, 20);
}

// The category test comes first, so ShouldPlayCutInOnce is not asked for other users.
bool CMishaguchiMethod::PlaysCutIn() const {
  return spellcard::IsCategory(user_, eActorCategory::Friend) && ShouldPlayCutInOnce(kCutIn);
}

bool CMishaguchiMethod::SpeaksOwnLine() const {
  // The chance stands last, so the generator advances only for a Pellidor that is not an enemy.
  return !spellcard::IsCategory(user_, eActorCategory::Enemy) && spellcard::IsType(user_, eActorType::Pellidor) &&
         GameRandom::Instance().chance(0.5f);
}

bool CMishaguchiMethod::PlacesPlayerScene() const {
  return CGameObjManager::FindInstance() != nullptr && user_ != nullptr;
}

// Makes the random draws of PushIntro, PushCastMotion and PushPlayerScene in the same order and
// discards the results, so that the generator can advance without any command being pushed. A draw
// added to, removed from or moved within those methods needs the same change here, or the later
// rolls differ between the two ways.
void CMishaguchiMethod::MakePresentationDraws(bool castMotion) {
  PlaysCutIn();
  if (castMotion) SpeaksOwnLine();
  if (spellcard::IsPlayer(user_) && PlacesPlayerScene()) RollSceneSlashes();
}

// Both commands start at 0, whatever time is passed, and users outside the Friend category get
// neither.
void CMishaguchiMethod::PushIntro(CCommandController& sequence, float /*time*/) {
  if (!spellcard::IsCategory(user_, eActorCategory::Friend)) return;
  if (PlaysCutIn()) sequence.Emplace<CCmdPlayCutIn>(kCutIn, 0.0f, true);
  sequence.Emplace<CCmdLogMessage>(FormatConstText(kMishaguchiKey, {LogNameOf(user_)}), 0.0f, 0);
}

// Returns the flare's duration for an enemy and 0 for others. The own line replaces the shout, so
// one of the two is pushed, not both.
float CMishaguchiMethod::PushCastMotion(CCommandController& sequence, float time) {
  CActor* user = AsActor(user_);
  if (user == nullptr) return 0.0f;
  spellcard::PushAnim(sequence, user_, AnimIndex::SkillAttack, time);
  if (user->category_ == eActorCategory::Enemy) {
    PlaySkillSeAndEffect(user_, sequence, spellcard::kCastFlare, time);
    return CEffect::GetDuration(spellcard::kCastFlare);
  }
  if (SpeaksOwnLine()) {
    spellcard::PushVoice(sequence, user_, kPellidorVoice);
  } else {
    spellcard::PushShout(sequence, user_, time);
  }
  return 0.0f;
}

// Returns an end time, not a length. The player's branch adds the fixed scene length even when
// PushPlayerScene could place no effects.
float CMishaguchiMethod::PushCardPresentation(CCommandController& sequence, float time) {
  if (!spellcard::IsPlayer(user_)) return time + PushScreenSet(sequence, kMishaguchiSet, time);
  PushPlayerScene(sequence, time);
  return time + kPlayerSceneLength;
}

void CMishaguchiMethod::PushPlayerScene(CCommandController& sequence, float x) {
  if (spellcard::IsType(user_, eActorType::Pellidor)) {
    sequence.Emplace<CCmdPlayAnim>(user_, AnimIndex::SpellCardBrandish, true, 0.0f);
    sequence.Emplace<CCmdPlayAnim>(user_, AnimIndex::SpellCardChant, false, 0.0f);
  }
  spellcard::PushShout(sequence, user_, 0.0f);
  sequence.Emplace<CCmdPlaySE>(kSceneOpenSe, x + 0.0333333f);
  for (float beat : kSceneBeats) sequence.Emplace<CCmdPlaySE>(kSceneBeatSe, x + beat);
  // Without an object manager the animations, shout and sounds above still play, and the slash
  // draws are skipped, just as in MakePresentationDraws.
  if (!PlacesPlayerScene()) return;
  CGameObjManager* objects = CGameObjManager::FindInstance();
  const FloatPoint p = user_->pixelPos_;
  const CDungeonCamera* camera = RunningDungeonCamera();
  const float lift = camera != nullptr ? camera->lift_ : 0.0f;
  // The upper left corner of the area the scene covers, taken from the user's position and raised
  // by the camera's lift. A user at (1000, 800) with a lift of 20 gives (358, 418).
  const FloatPoint corner{p.x - 642.0f, p.y - lift - 362.0f};
  // Returns null when no effect could be created. Each use tests for that and drops only its own
  // piece, so the rest of the scene keeps its timing.
  const auto make = [&](eEffectType type, FloatPoint at, FloatPoint scale, FloatPoint centre) {
    CEffect* effect = objects->CreateEffect(static_cast<int>(type));
    if (effect == nullptr) return effect;
    effect->pixelOffset_ = {0.0f, 0.0f};
    effect->pixelPos_ = at;
    effect->scaling_ = scale;
    effect->centre_ = centre;
    effect->drawLayer_ = kSceneLayer;
    return effect;
  };
  constexpr FloatPoint kMiddle{0.5f, 0.5f};
  constexpr FloatPoint kCorner{0.0f, 0.0f};

  // Starts transparent, darkens to 153, holds, and turns fully opaque at 3.1333334. That is the
  // moment when the serpents and eyes end and the earliest slash can begin, so these times belong
  // together.
  if (CEffect* tint = make(eEffectType::color_poly, corner, kSceneTintScale, kCorner)) {
    tint->SetColor(0, 0, 0);
    tint->alpha_ = 0;
    sequence.Emplace<CCmdPlayEffect>(tint, false, x, x + kSceneTintEnd);
    sequence.Emplace<CCmdSetAlpha>(tint, 0, 153, x, x + 0.53333336f);
    sequence.Emplace<CCmdSetAlpha>(tint, 153, 255, x + 3.1000001f, x + 3.1333334f);
  }
  if (CEffect* smoke = make(eEffectType::misya_Hebismork, {p.x, p.y - 75.0f}, {5.035f, 5.035f}, kMiddle)) {
    sequence.Emplace<CCmdPlayOneShotEffect>(smoke, x + 0.5666667f);
  }
  if (CEffect* ground = make(eEffectType::misya_bg, corner, {8.811f, 8.811f}, kCorner)) {
    sequence.Emplace<CCmdPlayOneShotEffect>(ground, x + 1.0f);
  }
  // The two serpents fade in, then sink a little.
  struct Serpent {
    // The three times are offsets from the scene's start; the positions are already absolute.
    FloatPoint from, to, scale;
    float shown, faded, moveFrom;
  };
  // The negative horizontal scale mirrors the first serpent. It moves from 105.0 to 80.7 relative
  // to the user's y, the second from -14.0 to -8.7.
  const Serpent serpents[] = {
      {{p.x + 225.4f, p.y + 105.0f}, {p.x + 225.4f, p.y + 80.7f}, {-0.5f, 0.5f}, 1.1333334f, 1.2333333f, 1.5000001f},
      {{p.x - 142.6f, p.y - 14.0f}, {p.x - 142.6f, p.y - 8.7f}, {0.666f, 0.666f}, 1.0f, 1.1f, 1.3666668f},
  };
  for (const Serpent& s : serpents) {
    CEffect* serpent = make(eEffectType::misya_Hebi, s.from, s.scale, kMiddle);
    if (serpent == nullptr) continue;
    serpent->alpha_ = 0;
    sequence.Emplace<CCmdPlayEffect>(serpent, false, x + s.shown, x + 3.1333334f);
    sequence.Emplace<CCmdSetAlpha>(serpent, 0, 255, x + s.shown, x + s.faded);
    sequence.Emplace<CCmdMoveLocation>(serpent, s.from, s.to, x + s.moveFrom, x + 2.9000001f, 0);
  }
  // The red eyes open wide and spin.
  const std::pair<FloatPoint, float> eyes[] = {{{p.x + 331.0f, p.y - 57.3f}, -11.217231f},
                                               {{p.x - 288.0f, p.y - 192.7f}, -11.604694f}};
  for (const auto& [at, turn] : eyes) {
    CEffect* eye = make(eEffectType::misya_redeye, at, {0.5f, 0.5f}, kMiddle);
    if (eye == nullptr) continue;
    sequence.Emplace<CCmdPlayEffect>(eye, false, x + 2.9000001f, x + 3.1333334f);
    // Growth and spin share the same 0.2 span, in which the eye becomes forty times as large.
    sequence.Emplace<CCmdScaling>(eye, FloatPoint{0.5f, 0.5f}, FloatPoint{20.0f, 20.0f}, x + 2.9000001f,
                                  x + 3.1000001f, 0);
    sequence.Emplace<CCmdRotation>(eye, 0.0f, turn, x + 2.9000001f, x + 3.1000001f, 0);
  }
  // The slashes over the whole view.
  for (const std::array<float, 5>& draw : RollSceneSlashes()) {
    // With the user at y 800, a lift of 20 and a draw of 0.5, y is 800 - 20 - 361 + 35 + 325 =
    // 779.
    const float y = p.y - lift - 361.0f + 35.0f + draw[0] * 650.0f;
    const float sx = p.x - 641.0f + 35.0f + draw[1] * 1210.0f;
    const float rotation = draw[2] * kSceneSlashRotation;
    const float scale = 5.0f + draw[3] * 0.5f;
    // Starts are spread from 3.1333334 up to about 3.8667 after the scene's start, before the
    // white flash at 4.166667.
    const float at = x + 3.1333334f + draw[4] * 0.73333335f;
    if (CEffect* slash = make(eEffectType::Keroslash, {sx, y}, {scale, scale}, kMiddle)) {
      slash->rotation_ = rotation;
      sequence.Emplace<CCmdPlayOneShotEffect>(slash, at);
    }
  }
  // The flash appears shortly before the tint ends. Its fade starts exactly at kSceneTintEnd and
  // reaches 0 at kPlayerSceneLength, the same length PushCardPresentation reports, so a change to
  // either constant shifts both sides.
  if (CEffect* flash = make(eEffectType::color_poly, {p.x, p.y - lift}, kSceneTintScale, kCorner)) {
    flash->SetColor(255, 255, 255);
    sequence.Emplace<CCmdPlayEffect>(flash, false, x + 4.166667f, x + kPlayerSceneLength);
    sequence.Emplace<CCmdSetAlpha>(flash, 255, 0, x + kSceneTintEnd, x + kPlayerSceneLength);
  }
}

// Without animation the message and the death take effect at once, and the record is marked not
// visible. With animation both are queued for the same time, and the death is registered when the
// sequence gets there. The target must not be null, since its name is read first.
void CMishaguchiMethod::Kill(CCommandController& sequence, CActor* target, float time, bool animated) {
  CActor* user = AsActor(user_);
  // Built now for both paths, so a queued message shows the names as they were when the card was
  // applied.
  const std::string line = FormatConstText(kKillKey, {LogNameOf(user_), target->GetLogName()});
  if (!animated) {
    AddLogMessage(line, 0);
    RegisterCardKill(target, user, false, GetSkillId());
    return;
  }
  sequence.Emplace<CCmdLogMessage>(line, time, 0);
  // The user, target and skill number are bound now; the pointers are used later, when the call
  // runs.
  sequence.Emplace<CCmdCallFunction>(MakeDelegator(&RegisterCardKill, target, user, true, GetSkillId()), time);
}

void CMishaguchiMethod::ApplyToTarget(CCommandController& sequence, CActor* target, float time, bool animated,
                                      bool several) {
  // Drawn before the user is looked at, so each target costs this method one draw whatever the
  // outcome.
  const int roll = DrawPercent();
  if (!spellcard::IsCategory(user_, eActorCategory::Friend)) {
    // For users outside the Friend category, rolls 0 to 94 add nothing and 95 to 99 kill.
    if (roll >= kKillRoll) Kill(sequence, target, time, animated);
    return;
  }
  for (const MishaguchiRow& row : kMishaguchiRows) {
    if (roll < row.below) {
      spellcard::PutCondition(*this, sequence, target, row.condition, kWeakeningTurns, time, animated, several);
      return;
    }
  }
  // Reached only by rolls 95 to 99. A target with InvalidDeath gets the Curse of the 90 to 94 band
  // instead of dying.
  if (target->HasStable(static_cast<int>(eStableState::InvalidDeath))) {
    spellcard::PutCondition(*this, sequence, target, eConditionType::Curse, kWeakeningTurns, time, animated, several);
    return;
  }
  Kill(sequence, target, time, animated);
}

// ---- Terrible souvenir ----

CTerribleSouvenirMethod::CTerribleSouvenirMethod() { ApplySpellCardRow(*this, 34); }

// The gestures and the shout start at 0 while the screen set starts at the given time; the result
// is the time when the set ends.
float CTerribleSouvenirMethod::PushCardPresentation(CCommandController& sequence, float time) {
  if (spellcard::IsOwnerPlayer(user_, eActorType::Dunvelle)) spellcard::PushBrandishAndChant(sequence, user_, 0.0f);
  spellcard::PushShout(sequence, user_, 0.0f);
  return time + PushScreenSet(sequence, kSouvenirSet, time);
}

// Gathers the rows the target lacks, shuffles them and takes the first two, so no condition is
// picked twice. A target with Sleep and Blind leaves rows 0, 2 and 4; shuffled to 4, 0, 2 they
// give Sealed for 101 and Freeze for 16. A target lacking just one condition gets just that one.
// The test comes in as a function, so the choice itself needs no actor.
std::vector<CTerribleSouvenirMethod::Pick> CTerribleSouvenirMethod::PickSouvenirs(
    const std::function<bool(eConditionType)>& has) {
  std::vector<size_t> missing;
  for (size_t row = 0; row < kSouvenirs.size(); ++row) {
    if (!has(kSouvenirs[row].first)) missing.push_back(row);
  }
  // A target with all five still receives something: one pick, Blind for 8.
  if (missing.empty()) missing.push_back(kSouvenirFallback);
  ShuffleArray(missing.data(), static_cast<int>(missing.size()));
  std::vector<Pick> picks;
  for (size_t i = 0; i < missing.size() && i < kSouvenirsGiven; ++i) {
    picks.push_back({kSouvenirs[missing[i]].first, kSouvenirs[missing[i]].second});
  }
  return picks;
}

void CTerribleSouvenirMethod::ApplyToTarget(CCommandController& sequence, CActor* target, float time, bool animated,
                                            bool /*several*/) {
  // The picks are complete before the loop body first runs, so putting the first condition cannot
  // influence the choice of the second.
  for (const Pick& pick : PickSouvenirs([target](eConditionType type) { return target->HasCondition(type); })) {
    spellcard::PutCondition(*this, sequence, target, pick.condition, pick.turns, time, animated, false);
  }
}
