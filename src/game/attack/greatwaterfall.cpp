// The great waterfall: a room-wide strike drawn with effects in a 1280 x 720
// frame centred on the user (a warm tint, five falling streams with their
// trails, five splashes) instead of a screen set.
#include <array>

#include "game/command/cmdeffect.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/commandcontroller.h"
#include "game/attack/roomstrikecards.h"
#include "game/attack/spellcardsteps.h"
#include "game/dungeon/camera.h"
#include "game/command/cmdcamera.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttable.h"
#include "game/dungeon/gameobjmanager.h"

namespace {

constexpr int kWaterfallLayer = 3;
// Every effect below is over within this span: the last stream ends at 0.6 + 0.8333 = 1.4333 s and
// the last splash at 0.8 + 0.5333 = 1.3333 s. A later or longer one needs a larger value here, or
// the end that is returned comes before it.
constexpr float kWaterfallLength = 1.6f;
constexpr int kWaterfallSounds[] = {287, 241};
constexpr int kSplashSounds[] = {43, 31};
// The frame's origin: one pixel above and left of a 1280 x 720 view's corner.
constexpr FloatPoint kWaterfallOrigin{641.0f, 361.0f};

// One stream: `top` is its start in view coordinates, a negative y lying above the frame's upper
// edge, `fall` the pixels it drops and `at` its delay in seconds from the start.
struct WaterStream {
  FloatPoint top;
  float fall;
  float at;
};
constexpr std::array<WaterStream, 5> kStreams = {{
    {{970.0f, -270.0f}, 827.7f, 0.0f},
    {{250.0f, -217.0f}, 649.9f, 0.1666667f},
    {{1016.0f, -535.0f}, 720.0f, 0.3333333f},
    {{113.6f, -504.4f}, 719.6f, 0.4666667f},
    {{581.5f, -305.3f}, 730.0f, 0.6f},
}};
struct WaterSplash {
  FloatPoint point;
  float drift;
  float at;
};
// Row by row these pair with kStreams: the same x, a y within about 10 pixels of the stream's end,
// and a delay 0.2 s later, when the head lands. The first stream ends at -270 + 827.7 = 557.7 and
// lands at 0.2. Change both tables together.
constexpr std::array<WaterSplash, 5> kSplashes = {{
    {{970.0f, 557.7f}, 34.0f, 0.2f},
    {{250.0f, 432.9f}, 60.0f, 0.3666667f},
    {{1016.0f, 185.0f}, 415.0f, 0.5333334f},
    {{113.6f, 215.6f}, 50.0f, 0.6666667f},
    {{581.5f, 414.7f}, 50.0f, 0.8f},
}};

FloatPoint ViewPoint(FloatPoint a, FloatPoint b) { return {a.x + b.x, a.y + b.y}; }

// An effect of the waterfall at a view point, held over [from, to].
CEffect* WaterfallEffect(CCommandController& sequence, eEffectType type, FloatPoint point, FloatPoint scale, int alpha,
                         float from, float to) {
  return spellcard::PushEffectAt(sequence, type, point, scale, alpha, kWaterfallLayer, from, to);
}

}  // namespace

CGreatWaterfallMethod::CGreatWaterfallMethod() { ApplySpellCardRow(*this, 7); }

int CGreatWaterfallMethod::ComputeEffect(CActor* target) { return spellcard::RollDamage(*this, target, 10, 20); }

float CGreatWaterfallMethod::PushCardPresentation(CCommandController& sequence, float start) {
  const FloatPoint user = user_ != nullptr ? user_->pixelPos_ : FloatPoint{0.0f, 0.0f};
  const CDungeonCamera* camera = RunningDungeonCamera();
  const float lift = camera != nullptr ? camera->lift_ : 0.0f;
  // With the user at (1000, 800) and a lift of 20 the origin is (359, 419), so the view point
  // (640, 360) falls on (999, 779).
  const FloatPoint origin{user.x - kWaterfallOrigin.x, user.y - lift - kWaterfallOrigin.y};

  for (int sound : kWaterfallSounds) sequence.Emplace<CCmdPlaySE>(sound, start);
  // The tint is made with alpha 0, rises to 20 in 0.1333 s, holds, then fades from 1.0333 s to the
  // end.
  if (CEffect* tint = WaterfallEffect(sequence, eEffectType::color_poly, ViewPoint(origin, {640.0f, 360.0f}), {25.5f, 17.5f}, 0,
                             start, start + kWaterfallLength)) {
    tint->SetColor(255, 157, 30);
    sequence.Emplace<CCmdSetAlpha>(tint, 0, 20, start, start + 0.1333333f);
    sequence.Emplace<CCmdSetAlpha>(tint, 20, 0, start + 1.0333334f, start + kWaterfallLength);
  }
  for (const WaterStream& stream : kStreams) PushWaterColumn(sequence, ViewPoint(origin, stream.top), stream.fall, start + stream.at);
  for (const WaterSplash& splash : kSplashes) PushSplash(sequence, ViewPoint(origin, splash.point), splash.drift, start + splash.at);
  return start + kWaterfallLength;
}

void CGreatWaterfallMethod::PushWaterColumn(CCommandController& sequence, FloatPoint top, float fall, float at) {
  const FloatPoint target{top.x, top.y + fall};
  // The three dots take the head's path at its speed but start later, the faintest last. The one
  // starting at 0.08 s trails by 40% of the fall, about 331 pixels for a fall of 827.7.
  PushTrailDot(sequence, top, target, 45, at + 0.08f);
  PushTrailDot(sequence, top, target, 115, at + 0.0533333f);
  PushTrailDot(sequence, top, target, 185, at + 0.0266667f);
  const float landed = at + 0.2f;
  const float gone = at + 0.8333334f;
  CEffect* head = WaterfallEffect(sequence, eEffectType::Gandrel_Speca_Circle, top, {2.5f, 2.5f}, 255, at, gone);
  if (head == nullptr) return;
  // The head falls for 0.2 s, then stays where it landed for the remaining 0.6333 s, growing from
  // 2.5 to 9 while it fades out.
  sequence.Emplace<CCmdMoveLocation>(head, top, target, at, landed, 0);
  sequence.Emplace<CCmdScaling>(head, FloatPoint{2.5f, 2.5f}, FloatPoint{9.0f, 9.0f}, landed, gone, 0);
  sequence.Emplace<CCmdSetAlpha>(head, 255, 0, landed, gone);
}

void CGreatWaterfallMethod::PushTrailDot(CCommandController& sequence, FloatPoint from, FloatPoint to, int alpha,
                                         float at) {
  // A dot's life and its move cover the same 0.2 s, so it ends on reaching the target, without a
  // fade.
  CEffect* dot = WaterfallEffect(sequence, eEffectType::Gandrel_Speca_Circle, from, {2.5f, 2.5f}, alpha, at, at + 0.2f);
  if (dot != nullptr) sequence.Emplace<CCmdMoveLocation>(dot, from, to, at, at + 0.2f, 0);
}

void CGreatWaterfallMethod::PushSplash(CCommandController& sequence, FloatPoint point, float drift, float at) {
  const float gone = at + 0.5333334f;
  CEffect* splash = WaterfallEffect(sequence, eEffectType::Gandrel_Speca_Particle, point, {6.0f, 6.0f}, 255, at, gone);
  if (splash != nullptr) {
    splash->centre_ = {0.5f, 0.44921875f};
    sequence.Emplace<CCmdMoveLocation>(splash, point, FloatPoint{point.x, point.y + drift}, at, gone, 0);
  }
  // The sounds do not depend on the effect: they are queued even if it could not be made.
  for (int sound : kSplashSounds) sequence.Emplace<CCmdPlaySE>(sound, at);
}
