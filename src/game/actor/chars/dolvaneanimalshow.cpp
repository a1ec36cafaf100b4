// The herd's show: the veil, the flash, the eight animals gathering round
// the user, scattering off screen and charging the target one after another,
// the silhouettes and hit bursts of the nine strikes, the closing animal's
// fall and the camera's shakes. Places are given in the 1280 x 720 view
// centred on the user (before the camera turns to the target) or on the
// target (after it).
#include <array>

#include "game/actor/actor.h"
#include "game/actor/chars/dolvaneanimals.h"
#include "game/attack/attackmethod.h"
#include "game/command/cmdcamera.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdobject.h"
#include "game/command/commandcontroller.h"
#include "game/dungeon/camera.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttypes.h"
#include "game/dungeon/gameobjmanager.h"

namespace {

// Seconds after u.
constexpr float kShowTargetView = 2.0f;
constexpr float kShowVeilEnd = 4.2333f;
constexpr float kShowFadeOut = 4.0667f;
// One shared window for the step, whenever each animal appeared; the flight off screen starts
// where it ends.
constexpr float kShowStepStart = 1.2333f;
constexpr float kShowStepEnd = 1.4667f;
constexpr float kShowGathering = 1.2667f;
constexpr float kShowFadeIn = 0.2f;
// Length of one fade. An afterimage fades in and then out, so it lasts 0.4 seconds.
constexpr float kShowAfterimage = 0.2f;
// Added to the scale, not multiplied: the first silhouette grows from 2.5 to 3.99.
constexpr float kShowSilhouetteGrowth = 1.49f;
// The silhouettes take this frame plus the strike's index, 8 to 16; the animals use frames 0 to 7
// of the same texture for their afterimages.
constexpr int kShowSilhouetteFrame = 8;
constexpr int kShowAdditive = 3;
constexpr int kShowTopLayer = 3;
constexpr FloatPoint kShowViewCentre{640.0f, 360.0f};
constexpr FloatPoint kShowSwirlScale{5.22f, 5.24f};
constexpr FloatPoint kShowVeilScale{25.5f, 17.5f};
constexpr float kShowShakeSeconds = 0.6f;
constexpr int kShowShakeCount = 5;
constexpr float kShowGatherShake = 30.0f;
// Indexed by strike and rising by 10 each time, so the ninth shakes hardest.
constexpr float kShowStrikeShakes[AnimalAttack::kStrikeCount] = {30, 40, 50, 60, 70, 80, 90, 100, 110};

struct ShowSilhouette {
  FloatPoint place;
  float rotation;
  float scale;
};
// Frames 8..16, one per strike, in the target's view.
constexpr std::array<ShowSilhouette, AnimalAttack::kStrikeCount> kShowSilhouettes = {{
    {{802, 236}, -0.24609143f, 2.5f},
    {{1034, 259}, 0.12042772f, 2.649f},
    {{1085, 438}, 0.3106686f, 2.773f},
    {{992, 597}, -0.17104226f, 2.977f},
    {{727, 603}, -0.50440013f, 2.947f},
    {{391, 530}, 0.013962634f, 3.061f},
    {{181, 529}, 0.23736478f, 3.306f},
    {{280, 252}, -0.17104226f, 2.967f},
    {{642, 342}, -0.14486232f, 3.697f},
}};

// One animal's path: it appears round the user, steps outward, flees out of view, is hidden, then
// shows again beyond the view's edge and charges the target. Times are seconds after u and must
// keep that order.
struct ShowAnimal {
  float appear;
  FloatPoint place;  // user's view
  float scale;
  float rotation;
  // About one frame after the animal's own strike in each row, so it is still drawn when its
  // charge ends. Move it along with kHerdStrikeOffsets.
  float heldUntil;
  // Moves 20 pixels away from the centre on each axis that changes, as from {640, 582} to {640,
  // 602}.
  FloatPoint step;  // user's view
  FloatPoint flee;  // user's view
  float flightEnd;
  // Equal to flightEnd, or a frame earlier for the fifth animal, so the jump to the charge's start
  // is not seen.
  float hidden;
  float shownAgain;
  FloatPoint chargeFrom;  // target's view
  FloatPoint chargeTo;
  // Twice the animal's own scale in each row.
  float afterimageScale;
  // A stretch of frames within the hit effect. The eight rows follow on from one another, from 0
  // to 64, so each animal has its own burst.
  int burstFirst, burstLast;
  FloatPoint burstPlace;  // target's view
  float burstScale;
};
// Frames 0..7, charging at strikes 1..8.
constexpr std::array<ShowAnimal, 8> kShowAnimals = {{
    {0.3333f, {640, 582}, 1.0f, 0.0f, 2.6667f, {640, 602}, {640, 1173.8f}, 1.8667f, 1.8667f, 2.4667f,
     {640, -133.7f}, {640, 360}, 2.0f, 0, 8, {639, 368.1f}, 3.0f},
    {0.4f, {435.4f, 526.6f}, 1.1f, 0.0f, 2.8333f, {415.4f, 546.6f}, {42.1f, 919.9f}, 1.8333f, 1.8333f, 2.5333f,
     {1137.7f, -133.7f}, {640, 360}, 2.2f, 9, 16, {649, 335.1f}, 5.0f},
    {0.4667f, {308, 337}, 1.0f, 0.0f, 2.9667f, {288, 337}, {-151.8f, 337}, 1.7667f, 1.7667f, 2.6333f,
     {1431.8f, 360}, {640, 360}, 2.0f, 17, 24, {566, 358.1f}, 3.99f},
    {0.5333f, {431.1f, 219}, 1.3f, 0.0f, 3.0667f, {411.1f, 199}, {-14.7f, -246.5f}, 1.8667f, 1.8667f, 2.7333f,
     {1199.9f, 919.9f}, {640, 360}, 2.6f, 25, 32, {687, 289.1f}, 5.83f},
    {0.6f, {640, 148.4f}, 1.5f, 0.0f, 3.1333f, {640, 128.4f}, {640, -465.9f}, 1.8667f, 1.8333f, 2.8667f,
     {640, 975.8f}, {640, 360}, 3.0f, 33, 40, {650, 428.1f}, 5.8f},
    {0.7f, {884.8f, 193.4f}, 1.2f, 0.0f, 3.2333f, {904.8f, 173.4f}, {1278.1f, -199.9f}, 1.8333f, 1.8333f, 2.9f,
     {80.1f, 919.9f}, {640, 360}, 2.4f, 41, 48, {712, 303.1f}, 6.79f},
    {0.7667f, {980.2f, 360}, 1.05f, 0.0f, 3.3667f, {1000.2f, 360}, {1440.1f, 360}, 1.7667f, 1.7667f, 3.0333f,
     {-151.8f, 360}, {640, 360}, 2.1f, 49, 56, {596, 397.1f}, 5.58f},
    {0.8333f, {741.3f, 433.3f}, 2.0f, 0.20071286f, 3.4667f, {761.3f, 453.3f}, {1305.9f, 1001.9f}, 1.7667f, 1.7667f,
     3.2667f, {50.4f, -256.8f}, {581, 298.3f}, 4.0f, 57, 64, {663, 361.1f}, 7.47f},
}};

// The closing animal and the last three bursts.
constexpr int kShowClosingFrame = 8;
// Fixed for the closing animal, which has no row in kShowAnimals because it neither gathers nor
// flees.
constexpr float kShowClosingScale = 1.5f;
// The fall lasts half a second and the ninth strike comes 0.3 seconds into it. At a steady pace
// the animal is then at y = -658 + 0.6 * 1646.5, about 330, close to the view's centre.
constexpr float kShowClosingStart = 3.3667f;
constexpr float kShowClosingEnd = 3.8667f;
constexpr FloatPoint kShowClosingFrom{640, -658};
constexpr FloatPoint kShowClosingTo{640, 988.5f};
struct ShowBurst {
  float at;  // after u; a negative value: the closing strike's time
  int first, last;
  FloatPoint place;
  float scale;
};
// The first burst takes its time from the ninth strike, and the others follow one and two frames
// later. They reuse frame ranges from the animals' table.
constexpr std::array<ShowBurst, 3> kShowClosingBursts = {{
    {-1.0f, 57, 64, {669, 276.1f}, 7.22f},
    {3.7f, 17, 24, {479, 440.1f}, 4.625f},
    {3.7333f, 0, 8, {779, 493.1f}, 6.58f},
}};

// The world pixel of a place in the view centred on the actor.
FloatPoint ShowInView(const CActor& actor, float lift, FloatPoint view) {
  // The view's centre maps to one pixel left of and above the actor's position: with the actor at
  // {1000, 500} and no lift, {640, 360} gives {999, 499}. The position is read when the show is
  // queued, so a later move of the actor is not followed.
  return {actor.pixelPos_.x + view.x - 641.0f, actor.pixelPos_.y + view.y - 361.0f - lift};
}

// Returns null when there is no object manager or no effect could be made; callers then leave out
// that piece and carry on. A single scale serves both axes, so the veil, flash and swirls set
// their own afterwards.
CEffect* MakeShowEffect(eEffectType type, FloatPoint at, float scale, int layer) {
  CGameObjManager* objects = CGameObjManager::FindInstance();
  CEffect* effect = objects != nullptr ? objects->CreateEffect(EffectTypeOf(type)) : nullptr;
  if (effect == nullptr) return nullptr;
  effect->pixelPos_ = at;
  effect->scaling_ = {scale, scale};
  effect->drawLayer_ = layer;
  return effect;
}

}  // namespace

// Queues pictures and camera shakes only; the damage at the same times is queued by Execute. Every
// effect is created now, while its commands wait for their times.
void PushAnimalShow(CAttackMethod& method, CCommandController& seq, CActor& user, CActor& target, float u) {
  const CDungeonMap* floor = user.floorMap_ != nullptr ? user.floorMap_ : method.map_;
  const CDungeonCamera* camera = floor != nullptr ? floor->GetCamera() : nullptr;
  // Without a floor or a camera the lift counts as zero and the show is still built.
  const float lift = camera != nullptr ? camera->lift_ : 0.0f;
  const auto mine = [&](FloatPoint view) { return ShowInView(user, lift, view); };
  // Measured from the target, for things seen once the camera has turned to it; `mine` serves what
  // happens before.
  const auto theirs = [&](FloatPoint view) { return ShowInView(target, lift, view); };
  const float end = AnimalAttack::EndTime(u);
  const std::array<float, AnimalAttack::kStrikeCount> strikes = AnimalAttack::StrikeTimes(u);

  // The veil darkens the floor, then follows the camera to the target; the flash whitens it once.
  if (CEffect* veil = MakeShowEffect(eEffectType::color_poly, mine(kShowViewCentre), 1.0f, 0)) {
    veil->scaling_ = kShowVeilScale;
    veil->SetColor(0, 0, 0);
    // Starts fully clear, so that nothing flashes up before the first fade takes hold.
    veil->alpha_ = 0;
    seq.Emplace<CCmdPlayEffect>(veil, false, u, u + kShowVeilEnd);
    const FloatPoint there = theirs(kShowViewCentre);
    // The veil covers little more than one view, so it has to jump to the target when the camera
    // turns at 2 seconds.
    seq.Emplace<CCmdSetLocation>(veil, there.x, there.y, u + kShowTargetView);
    seq.Emplace<CCmdSetAlpha>(veil, 0, 76, u, u + 0.3333f);
    // Darkens in two stages, to 76 of 255 (about 30%) and then to 153 (60%), and holds that until
    // the fade-out.
    seq.Emplace<CCmdSetAlpha>(veil, 76, 153, u + 0.5333f, u + 1.1667f);
    seq.Emplace<CCmdSetAlpha>(veil, 153, 0, u + kShowFadeOut, end);
  }
  if (CEffect* flash = MakeShowEffect(eEffectType::color_poly, mine(kShowViewCentre), 1.0f, kShowTopLayer)) {
    flash->scaling_ = kShowVeilScale;
    flash->alpha_ = 0;
    seq.Emplace<CCmdPlayEffect>(flash, false, u + 0.9f, u + 1.8333f);
    // Peaks at 204 of 255, or 80%, at 1.6333, shortly before the first animals are hidden at
    // 1.7667, and is gone by 1.8333.
    seq.Emplace<CCmdSetAlpha>(flash, 0, 204, u + 0.9f, u + 1.6333f);
    seq.Emplace<CCmdSetAlpha>(flash, 204, 0, u + 1.6333f, u + 1.8333f);
  }
  if (CEffect* swirl = MakeShowEffect(eEffectType::Animals_DeploymentEffects, mine(kShowViewCentre), 1.0f, kShowTopLayer)) {
    swirl->scaling_ = kShowSwirlScale;
    seq.Emplace<CCmdPlayOneShotEffect>(swirl, u);
  }
  if (CEffect* gather = MakeShowEffect(eEffectType::Animals_ConvergenceEffects, mine(kShowViewCentre), 1.0f, kShowTopLayer)) {
    gather->scaling_ = kShowSwirlScale;
    // Starts one frame after the animals' outward step begins, together with the shake queued
    // below.
    seq.Emplace<CCmdPlayOneShotEffect>(gather, u + kShowGathering);
  }
  seq.Emplace<CCmdShakeCamera>(kShowGatherShake, kShowShakeSeconds, kShowShakeCount, u + kShowGathering, false);

  for (size_t i = 0; i < kShowSilhouettes.size(); ++i) {
    const ShowSilhouette& s = kShowSilhouettes[i];
    CEffect* shade = MakeShowEffect(eEffectType::Animals_Texture_02, theirs(s.place), s.scale, kShowTopLayer);
    if (shade == nullptr) continue;
    shade->rotation_ = s.rotation;
    seq.Emplace<CCmdPlayEffectPause>(shade, kShowSilhouetteFrame + static_cast<int>(i), strikes[i], end);
    // Each silhouette fades from its own strike to the common end, so earlier ones are fainter
    // while later ones arrive. The first takes about 1.63 seconds, the ninth 0.6.
    seq.Emplace<CCmdSetAlpha>(shade, 255, 0, strikes[i], end);
    seq.Emplace<CCmdScaling>(shade, FloatPoint{s.scale, s.scale},
                             FloatPoint{s.scale + kShowSilhouetteGrowth, s.scale + kShowSilhouetteGrowth},
                             u + kShowFadeOut, end, 0);
  }

  for (size_t i = 0; i < kShowAnimals.size(); ++i) {
    const ShowAnimal& a = kShowAnimals[i];
    const int frame = static_cast<int>(i);
    const float strike = strikes[i];
    // The moves, fades and visibility changes below act on one effect, so their times must not
    // overlap in a way that sets the same property twice.
    if (CEffect* beast = MakeShowEffect(eEffectType::Animals_Texture, mine(a.place), a.scale, kShowTopLayer)) {
      beast->rotation_ = a.rotation;
      beast->alpha_ = 0;
      seq.Emplace<CCmdPlayEffectPause>(beast, frame, u + a.appear, u + a.heldUntil);
      seq.Emplace<CCmdSetAlpha>(beast, 0, 255, u + a.appear, u + a.appear + kShowFadeIn);
      seq.Emplace<CCmdMoveLocation>(beast, mine(a.place), mine(a.step), u + kShowStepStart, u + kShowStepEnd, 3);
      // Starts at the place and time where the step ends, which keeps the path unbroken.
      seq.Emplace<CCmdMoveLocation>(beast, mine(a.step), mine(a.flee), u + kShowStepEnd, u + a.flightEnd, 3);
      seq.Emplace<CCmdSetVisibility>(beast, false, u + a.hidden);
      seq.Emplace<CCmdSetVisibility>(beast, true, u + a.shownAgain);
      // Only the eighth animal is tilted while gathering; it is set upright as it reappears,
      // before its charge.
      if (a.rotation != 0.0f) seq.Emplace<CCmdSetRotation>(beast, 0.0f, u + a.shownAgain);
      // Arrives exactly at the strike's time, so the contact meets the damage. The first animal
      // has from 2.4667 to 2.6333, about 0.17 seconds.
      seq.Emplace<CCmdMoveLocation>(beast, theirs(a.chargeFrom), theirs(a.chargeTo), u + a.shownAgain, strike, 0);
    }
    if (CEffect* ghost = MakeShowEffect(eEffectType::Animals_Texture_02, mine(a.place), a.afterimageScale, kShowTopLayer)) {
      ghost->rotation_ = a.rotation;
      ghost->blendMode_ = kShowAdditive;
      ghost->alpha_ = 0;
      const float at = u + a.appear;
      // The ghost stays where the animal appeared. The last one appears at 0.8333 and is gone by
      // 1.2333, just as the outward step begins, so none is left behind by a moving animal.
      seq.Emplace<CCmdPlayEffectPause>(ghost, frame, at, at + 2.0f * kShowAfterimage);
      seq.Emplace<CCmdSetAlpha>(ghost, 0, 255, at, at + kShowAfterimage);
      seq.Emplace<CCmdSetAlpha>(ghost, 255, 0, at + kShowAfterimage, at + 2.0f * kShowAfterimage);
    }
    if (CEffect* burst = MakeShowEffect(eEffectType::Animals_HitEffects, theirs(a.burstPlace), a.burstScale, kShowTopLayer)) {
      burst->blendMode_ = kShowAdditive;
      // Begins at the strike's time, when the charge ends, and plays only this animal's stretch of
      // frames.
      seq.Emplace<CCmdPlayEffectRange>(burst, a.burstFirst, a.burstLast, strike);
    }
  }

  if (CEffect* last = MakeShowEffect(eEffectType::Animals_Texture, theirs(kShowClosingFrom), kShowClosingScale, kShowTopLayer)) {
    seq.Emplace<CCmdPlayEffectPause>(last, kShowClosingFrame, u + kShowClosingStart, u + kShowClosingEnd);
    // Runs over the same window as the display above, so the animal is shown just for its fall
    // through the view.
    seq.Emplace<CCmdMoveLocation>(last, theirs(kShowClosingFrom), theirs(kShowClosingTo), u + kShowClosingStart,
                                  u + kShowClosingEnd, 0);
  }
  for (const ShowBurst& b : kShowClosingBursts) {
    CEffect* burst = MakeShowEffect(eEffectType::Animals_HitEffects, theirs(b.place), b.scale, kShowTopLayer);
    if (burst == nullptr) continue;
    burst->blendMode_ = kShowAdditive;
    // A negative time stands for the ninth strike, so that burst follows a change of the strike
    // table; the other two are fixed offsets from u and would need moving by hand.
    seq.Emplace<CCmdPlayEffectRange>(burst, b.first, b.last, b.at < 0.0f ? strikes.back() : u + b.at);
  }
  for (size_t i = 0; i < strikes.size(); ++i) {
    // These nine come on top of the gathering's shake. Strikes lie closer together than the 0.6
    // seconds of one shake, so each new one starts while the last is still running.
    seq.Emplace<CCmdShakeCamera>(kShowStrikeShakes[i], kShowShakeSeconds, kShowShakeCount, strikes[i], false);
  }
}
