/*
 * Sums keyframe tracks into an object's position, scaling, rotation and alpha, and moves or shakes
 * sets of the animation container. Both kinds write absolute values computed from the elapsed
 * time, so a frame's result does not build on the previous one. The shake offset is a separate
 * calculation that takes seconds for the wave and normalized time for the fade.
 */
#include "game/command/cmdanim.h"

#include <algorithm>
#include <array>

#include "game/anim/animcontainer.h"

using CmdTiming::Ease;
using CmdTiming::Lerp;

// The minimum is added after fading, so it is not faded itself: amplitude 8, minimum 2 and a
// fade-out at t = 0.5 give 8 * 0.25 + 2 = 4.
FloatPoint CmdShake::Offset(float x, float t) const {
  float a = amplitude;
  if (fade) a *= fadeOut ? (1.0f - t) * (1.0f - t) : t * t;
  a += minAmplitude;
  return {CmdTiming::ShakeWaveAt(x, period.x) * a, CmdTiming::ShakeWaveAt(x, period.y) * a};
}

CCmdAnim::CCmdAnim(IGameObj* obj, float delay, std::optional<FloatPoint> base)
    : obj_(obj), base_(base), clock_(delay) {
  tracks_.reserve(TrackBlock);
}

CCmdAnim::CCmdAnim(IGameObj* obj, float delay, std::optional<FloatPoint> base, const AnimTrack* tracks,
                   size_t count)
    : CCmdAnim(obj, delay, base) {
  AddTracks(tracks, count);
}

// Null tracks add nothing, whatever the count. Capacity is rounded up to whole blocks: 30 tracks
// plus 5 reserve room for 64.
void CCmdAnim::AddTracks(const AnimTrack* tracks, size_t count) {
  if (!tracks) return;
  tracks_.reserve((tracks_.size() + count + TrackBlock - 1) / TrackBlock * TrackBlock);
  tracks_.insert(tracks_.end(), tracks, tracks + count);
}

namespace {

// What one track adds this frame.
float TrackValue(const AnimTrack& track) {
  if (track.elapsed < track.start) return 0.0f;
  // Testing the end before dividing also covers a track whose start equals its end: it jumps
  // straight to its full amount. Halfway through a window, QuadIn gives 0.25 of the amount,
  // QuadOut 0.75 and Smooth 0.5.
  if (track.elapsed >= track.end) return track.amount;
  const float u = (track.elapsed - track.start) / (track.end - track.start);
  switch (static_cast<eAnimTrackEasing>(track.easing)) {
    case eAnimTrackEasing::Constant: return track.amount;
    case eAnimTrackEasing::Linear: return u * track.amount;
    case eAnimTrackEasing::QuadIn: return u * u * track.amount;
    case eAnimTrackEasing::QuadOut: return (2.0f - u) * u * track.amount;
    case eAnimTrackEasing::Smooth: return (3.0f - 2.0f * u) * u * u * track.amount;
    case eAnimTrackEasing::Shake:
      return CmdTiming::ShakeWaveAt(track.elapsed - track.start, track.period) * track.amount;
  }
  return 0.0f;
}

}  // namespace

bool CCmdAnim::Update(float dt) {
  if (!obj_) return true;
  if (!clock_.Advance(dt)) return false;
  std::array<float, AnimTrackTargetCount> acc{};
  bool done = true;
  for (AnimTrack& track : tracks_) {
    track.elapsed += dt;
    if (track.elapsed >= track.end && track.elapsed >= track.start) track.elapsed = track.end;
    // A track with an unknown target adds nothing, but its end still counts towards finishing the
    // step.
    if (track.target < AnimTrackTargetCount) acc[track.target] += TrackValue(track);
    done = done && track.elapsed >= track.end;
  }
  const FloatPoint base = base_.value_or(FloatPoint{});
  obj_->pixelPos_ = {base.x + acc[0], base.y + acc[1]};
  // Properties without a track are overwritten with 0, not left alone. A step that only moves an
  // object therefore also needs Constant tracks of amount 1 for both scalings and alpha to hold
  // those at 1.
  obj_->scaling_ = {acc[2], acc[3]};
  obj_->rotation_ = acc[4];
  obj_->alpha_ = CmdTiming::ToByte(acc[5] * 255.0f);
  return done;
}

bool CCmdMoveAnimation::Update(float dt) {
  float t = 0.0f;
  // Preset to the target, so the End case writes the exact end point rather than an eased value.
  FloatPoint at = to_;
  switch (clock_.Advance(dt, t)) {
    case CmdWindowClock::Before: return false;
    case CmdWindowClock::Inside: at = Lerp(from_, to_, Ease(easing_, t)); break;
    case CmdWindowClock::End: break;
  }
  CAnimContainer::getInstance().SetPosition(set_, at.x, at.y);
  return clock_.elapsed >= clock_.end;
}

bool CCmdShakeAnimation::Update(float dt) {
  float t = 0.0f;
  FloatPoint at = shake_.base;
  switch (clock_.Advance(dt, t)) {
    case CmdWindowClock::Before: return false;
    case CmdWindowClock::Inside: {
      const FloatPoint offset = shake_.Offset(clock_.elapsed - clock_.start, t);
      at = {at.x + offset.x, at.y + offset.y};
      break;
    }
    case CmdWindowClock::End: break;
  }
  CAnimContainer::getInstance().SetPosition(set_, at.x, at.y);
  return clock_.elapsed >= clock_.end;
}
