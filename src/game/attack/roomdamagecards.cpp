// The room-wide damage cards' rolls and presentations: the macro burst's
// flight, the onbashira's pillars and flash, and the raises of the three
// screen-set cards.
#include "game/attack/roomdamagecards.h"

#include <array>
#include <utility>

#include "game/command/cmdcamera.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdscreen.h"
#include "game/command/commandcontroller.h"
#include "game/command/deferredcall.h"
#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/attack/spellcardsteps.h"
#include "game/dungeon/camera.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttable.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/script/drawenums.h"
#include "game/sound/voiceids.h"

namespace {

constexpr int kMacroBurstSet = spellcard::SpellSet(eAnim::Macroburst);
constexpr int kMelancholySet = spellcard::SpellSet(eAnim::Nevelisk_SpellcardSkill);
constexpr int kSatelliteSet = spellcard::SpellSet(eAnim::SatelliteIllusion);
constexpr int kTensonSet = spellcard::SpellSet(eAnim::TensoKorin);
constexpr int kFlightPose = 51;         // the owner's own take-off, then its flight
constexpr float kFlightLift = 100.0f;
constexpr int kFlightLayer = 2;
constexpr int kGroundLayer = 1;
constexpr int kSmoothStep = 1;

// The onbashira: where the three pillars fall from the caster, in the order
// they are queued, with their start.
struct Pillar {
  float at;
  FloatPoint offset;
};
// The starts lie 0.133 s apart and are listed latest first, so the pillar queued last is the first
// to fall. With a fall of 0.4 s they land at about 0.4, 0.533 and 0.667 s after the card's start.
constexpr std::array<Pillar, 3> kPillars = {{
    {0.26666668f, {-27.6f, 36.9f}}, {0.13333334f, {362.4f, -130.1f}}, {0.0f, {-463.6f, -103.1f}}}};
// Added to a pillar's own point to give the spot where its fall ends.
constexpr FloatPoint kImpactShift{-27.6f, 36.9f};
// Where the fall begins, also counted from the pillar's point: to the right of it and above, as
// pixel y grows downwards.
constexpr FloatPoint kPillarStart{556.8f, -642.9f};
constexpr float kPillarTurn = 0.6981317f;
constexpr FloatPoint kPillarCentre{0.5f, 0.9375f};
constexpr float kPillarFall = 0.40000004f;
// One frame of 1/30 s longer than the fall, so the pillar is still seen at rest on its impact
// point.
constexpr float kPillarShown = 0.43333337f;
constexpr int kPillarLayer = 2;
constexpr int kPillarFallSe = 23;  // SE0118
constexpr int kPillarLandSe = 18;  // SE0113
// The burns where a pillar lands: frame (1/30 s), offset and drawing mode.
struct Burn {
  int frame;
  FloatPoint offset;
  int mode;
};
// Frame 12 is 0.4 s, the moment the fall ends; the other burns follow one frame apart up to frame
// 16, about 0.533 s.
constexpr std::array<Burn, 5> kBurns = {{{12, {-16.7f, 17.9f}, 3},
                                          {13, {135.4f, 99.4f}, 2},
                                          {14, {-155.8f, -92.9f}, 2},
                                          {15, {170.2f, -133.1f}, 2},
                                          {16, {-195.8f, 134.2f}, 2}}};
constexpr uint32_t kFlashColour = 0xFFFF0000;  // opaque red
constexpr int kFlashBlend = 3;

// Changes only the given bits and leaves the actor's other flags alone: 0x0005 with bits 0x0004
// switched off becomes 0x0001. The cast is there because ~ widens the 16-bit value to int.
void SetStateFlags(CActor* actor, uint16_t bits, bool on) {
  if (actor == nullptr) return;
  if (on) actor->stateFlags_ |= bits;
  else actor->stateFlags_ = static_cast<uint16_t>(actor->stateFlags_ & ~bits);
}

void SetDrawLayer(IGameObj* obj, int layer) {
  if (obj != nullptr) obj->drawLayer_ = layer;
}

// This and SetCameraTarget are queued as deferred calls and look the camera up when they run, not
// when they are queued, so a camera that is gone by then is simply skipped.
void SetCameraMode(int mode) {
  if (CDungeonCamera* camera = RunningDungeonCamera()) camera->mode_ = mode;
}

void SetCameraTarget(const IGameObj* obj) {
  if (CDungeonCamera* camera = RunningDungeonCamera()) camera->SetTarget(obj);
}

// The raise of a screen-set card's owner as the player: two poses, one
// after the other, and its own line when it has one.
void PushOwnerRaise(CCommandController& sequence, IGameObj* user, eActorType owner, int first, int second, int voice) {
  // For anyone but the owner as the player nothing is queued, and the card has to supply the shout
  // itself.
  if (!spellcard::IsOwnerPlayer(user, owner)) return;
  spellcard::PushAnim(sequence, user, first, 0.0f);
  // Both poses count from time 0 of the sequence, not from the card's start, and the second waits
  // for the length of the first.
  spellcard::PushAnim(sequence, user, second, spellcard::AnimLength(user, first));
  // A negative id stands for no line; the melancholy mask passes -1.
  if (voice >= 0) spellcard::PushVoice(sequence, user, voice);
}

}  // namespace

// ---- Macro burst ----

CMacroBurstMethod::CMacroBurstMethod() { ApplySpellCardRow(*this, 11); }

int CMacroBurstMethod::ComputeEffect(CActor* target) { return spellcard::RollDamage(*this, target, 40, 50); }

float CMacroBurstMethod::PushCardPresentation(CCommandController& sequence, float x) {
  CActor* user = AsActor(user_);
  if (user == nullptr || !spellcard::IsOwnerPlayer(user_, eActorType::Pelk)) {
    spellcard::PushShout(sequence, user_, x);
  } else {
    // The landing moment. Everything the flight changes (shadow flag, draw layer, camera mode and
    // target) is set back at this time, so a new change needs its counterpart here as well.
    const float land = x + kFlightEnd;
    FloatPoint ground{};
    // The flight starts and ends on the pixel position worked out from the cell, so the sprite
    // comes down exactly where its cell is. Subtracting the lift raises it on the screen: ground y
    // 300 gives air y 200.
    user->CellToPixel(ground, user->GetPoints());
    const FloatPoint air{ground.x, ground.y - kFlightLift};
    spellcard::PushAnim(sequence, user_, kFlightPose, 0.0f);
    spellcard::PushAnim(sequence, user_, kFlightPose + 1, spellcard::AnimLength(user_, kFlightPose));
    spellcard::PushVoice(sequence, user_, voiceid::Fenna_Chapter_10_053);
    // With x at 1.0 the rise runs from 1.1 to 1.3; the sprite then stays up until the descent
    // begins at 5.1.
    sequence.Emplace<CCmdMoveLocation>(user, ground, air, x + 0.1f, x + 0.3f, kSmoothStep);
    sequence.Emplace<CCmdMoveLocation>(user, air, ground, x + 4.1f, land, kSmoothStep);
    // The shadow stays on the cell while the sprite is up.
    sequence.Emplace<CCmdCallFunction>(MakeDelegator(&SetStateFlags, user, ActorState::ShadowStays, true), x);
    // Takes back the flag set at x; otherwise the actor would keep its shadow pinned after the
    // card.
    sequence.Emplace<CCmdCallFunction>(MakeDelegator(&SetStateFlags, user, ActorState::ShadowStays, false), land);
    sequence.Emplace<CCmdCallFunction>(MakeDelegator(&SetDrawLayer, user_, kFlightLayer), x + 0.1f);
    // Goes to the fixed ground layer, not to whatever layer the user had before.
    sequence.Emplace<CCmdCallFunction>(MakeDelegator(&SetDrawLayer, user_, kGroundLayer), land);
    // The followed object is read now, while queueing, so the landing can hand the camera back to
    // the one it followed before the flight. The camera is held fixed in between, so it doesn't go
    // up with the sprite.
    const CDungeonCamera* camera = RunningDungeonCamera();
    const IGameObj* followed = camera != nullptr ? camera->followed_ : nullptr;
    sequence.Emplace<CCmdCallFunction>(MakeDelegator(&SetCameraMode, static_cast<int>(CDungeonCamera::Fixed)), x);
    sequence.Emplace<CCmdCallFunction>(MakeDelegator(&SetCameraMode, static_cast<int>(CDungeonCamera::Follow)), land);
    sequence.Emplace<CCmdCallFunction>(MakeDelegator(&SetCameraTarget, followed), land);
  }
  return x + PushScreenSet(sequence, kMacroBurstSet, x);
}

// ---- Meteoric onbashira ----

CMeteoricOnbashiraMethod::CMeteoricOnbashiraMethod() { ApplySpellCardRow(*this, 5); }

int CMeteoricOnbashiraMethod::ComputeEffect(CActor* target) { return spellcard::RollDamage(*this, target, 10, 30); }

void CMeteoricOnbashiraMethod::PushPillar(CCommandController& sequence, float at, FloatPoint offset) {
  // The sounds are queued ahead of the checks below, so they play even when no pillar can be
  // drawn. The first landing sound coincides with the end of the fall, the second comes 0.2 s
  // later.
  sequence.Emplace<CCmdPlaySE>(kPillarFallSe, at);
  sequence.Emplace<CCmdPlaySE>(kPillarLandSe, at + 0.40000004f);
  sequence.Emplace<CCmdPlaySE>(kPillarLandSe, at + 0.6f);
  CGameObjManager* objects = CGameObjManager::FindInstance();
  if (objects == nullptr || user_ == nullptr) return;
  // Fixed from the user's position at queueing time; a later move of the user doesn't shift the
  // pillars. For a user at 1000, 800 and the first entry of kPillars, p is 972.4, 836.9, the
  // impact 944.8, 873.8 and the top 1529.2, 194.0.
  const FloatPoint p{user_->pixelPos_.x + offset.x, user_->pixelPos_.y + offset.y};
  const FloatPoint impact{p.x + kImpactShift.x, p.y + kImpactShift.y};
  // Creates an effect placed by pixel position alone, with its offset cleared so that nothing is
  // added to the point. It can answer null, which both loops below check before they set anything
  // more.
  const auto make = [&](eEffectType type, FloatPoint point, FloatPoint scale) {
    CEffect* effect = objects->CreateEffect(static_cast<int>(type));
    if (effect == nullptr) return effect;
    effect->pixelOffset_ = {0.0f, 0.0f};
    effect->pixelPos_ = point;
    effect->scaling_ = scale;
    effect->drawLayer_ = kPillarLayer;
    return effect;
  };
  for (const Burn& burn : kBurns) {
    if (CEffect* effect = make(eEffectType::Meteoburn, {p.x + burn.offset.x, p.y + burn.offset.y}, {4.0f, 4.0f})) {
      effect->centre_ = {0.5f, 0.5f};
      effect->blendMode_ = burn.mode;
      sequence.Emplace<CCmdPlayOneShotEffect>(effect, at + static_cast<float>(burn.frame) * 0.033333335f);
    }
  }
  const FloatPoint top{p.x + kPillarStart.x, p.y + kPillarStart.y};
  // The pillar and its larger companion share start, path, turn and times, so they move as one; if
  // one cannot be created the other still falls.
  const std::pair<eEffectType, float> falling[] = {{eEffectType::Meteobashira, 1.0f}, {eEffectType::Meteo, 1.5f}};
  for (const auto& [type, scale] : falling) {
    CEffect* effect = make(type, top, {scale, scale});
    if (effect == nullptr) continue;
    effect->rotation_ = kPillarTurn;
    effect->centre_ = kPillarCentre;
    sequence.Emplace<CCmdPlayEffect>(effect, false, at, at + kPillarShown);
    sequence.Emplace<CCmdMoveLocation>(effect, top, impact, at, at + kPillarFall, 0);
  }
}

float CMeteoricOnbashiraMethod::PushCardPresentation(CCommandController& sequence, float x) {
  // The shake and the red flash both begin at x + 0.4, when the first pillar lands.
  sequence.Emplace<CCmdShakeCamera>(80.0f, 1.3f, 12, x + 0.40000004f, false);
  for (const Pillar& pillar : kPillars) PushPillar(sequence, x + pillar.at, pillar.offset);
  sequence.Emplace<CCmdFade>(eCmdFadeMode::FadeOut, x + 0.40000004f, 0.1f, kFlashColour, kFlashBlend, false);
  // Brings the picture back after the fade-out above. It starts at about x + 0.933, later than the
  // last pillar's final burn (0.267 + 0.533 = 0.8) and its second landing sound (about 0.867).
  sequence.Emplace<CCmdFade>(eCmdFadeMode::FadeIn, x + 0.9333334f, 0.366f, kFlashColour, kFlashBlend, false);
  return x + kLength;
}

// ---- Melancholy mask, satellite illusion, tenson korin ----

CMelancholyMaskMethod::CMelancholyMaskMethod() { ApplySpellCardRow(*this, 35); }

int CMelancholyMaskMethod::ComputeEffect(CActor* target) { return spellcard::RollDamage(*this, target, 10, 20); }

float CMelancholyMaskMethod::PushCardPresentation(CCommandController& sequence, float x) {
  // The raise has no line of its own, so the shout after it is queued for every user, the owner
  // included.
  PushOwnerRaise(sequence, user_, eActorType::PlayerNevelisk, AnimIndex::SpellCardBrandish, AnimIndex::SpellCardChant,
                 -1);
  spellcard::PushShout(sequence, user_, 0.0f);
  return x + PushScreenSet(sequence, kMelancholySet, x);
}

CSatelliteIllusionMethod::CSatelliteIllusionMethod() { ApplySpellCardRow(*this, 16); }

int CSatelliteIllusionMethod::ComputeEffect(CActor* target) { return spellcard::RollDamage(*this, target, 20, 40); }

float CSatelliteIllusionMethod::PushCardPresentation(CCommandController& sequence, float x) {
  PushOwnerRaise(sequence, user_, eActorType::Bendrel, AnimIndex::SpellCardBrandish, AnimIndex::SpellCardChant,
                 voiceid::Gorm_Battle_086);
  // The owner as the player already speaks its own line in the raise; the shout is for everybody
  // else, so the two don't overlap.
  if (!spellcard::IsOwnerPlayer(user_, eActorType::Bendrel)) spellcard::PushShout(sequence, user_, 0.0f);
  return x + PushScreenSet(sequence, kSatelliteSet, x);
}

CTensonKorinMethod::CTensonKorinMethod() { ApplySpellCardRow(*this, 10); }

int CTensonKorinMethod::ComputeEffect(CActor* target) { return spellcard::RollDamage(*this, target, 15, 50); }

float CTensonKorinMethod::PushCardPresentation(CCommandController& sequence, float x) {
  PushOwnerRaise(sequence, user_, eActorType::Pelk, AnimIndex::Own + 1, AnimIndex::Own + 2,
                 voiceid::Fenna_Chapter_10_052);
  // Same split as for the satellite illusion, but this shout waits for the card's start x instead
  // of time 0.
  if (!spellcard::IsOwnerPlayer(user_, eActorType::Pelk)) spellcard::PushShout(sequence, user_, x);
  return x + PushScreenSet(sequence, kTensonSet, x);
}
