/*
 * Evaluates timed curves and adds their values up per image channel. The Add methods go through
 * Append, which stores a track with its window and period; Advance then moves the clocks, works
 * out each track's share from its curve and leaves the totals in sums_ for GetSum. Sums are
 * rebuilt from zero, not accumulated, so a track's share depends on its clock and not on the
 * number of steps taken.
 */
#include "game/anim/imagetracks.h"

#include <algorithm>
#include <cmath>

namespace {

// The wrapped time of a repeating track past its end: start + (t - start)
// modulo its window; the start for a window of no length.
float wrapTime(const ImageTrack& track, float t) {
  const float window = track.end - track.start;
  // A window from 1 to 3 at time 6 wraps to 1 + (5 mod 2) = 2.
  return window > 0.0f ? track.start + std::fmod(t - track.start, window) : track.start;
}

// The full value a finished track adds: nothing for the periodic curves.
float finishedValue(const ImageTrack& track) { return IsPeriodicCurve(track.curve) ? 0.0f : track.value; }

}  // namespace

float TrackCurveFactor(int curve, float u, float b) {
  switch (static_cast<eTrackCurve>(curve)) {
    case eTrackCurve::Step:
      return 1.0f;
    case eTrackCurve::Linear:
      return u;
    case eTrackCurve::EaseIn:
      return u * u;
    case eTrackCurve::EaseOut:
      return (2.0f - u) * u;
    case eTrackCurve::Smooth:
      return u * u * (3.0f - 2.0f * u);
    case eTrackCurve::ShakeWave:
      // The cubic is zero at b = 0, 0.5 and 1; the constant, 6 times the square root of 3, scales
      // its peaks near 0.21 and 0.79 to +1 and -1.
      return 10.392304f * b * (2.0f * b * b - 3.0f * b + 1.0f);
    case eTrackCurve::Pulse:
      return 16.0f * b * b * (b - 1.0f) * (b - 1.0f);
    case eTrackCurve::SlowMiddle:
      // Passes through 0.5 at u = 0.5, with slope 2 at both ends and 0.5 in the middle.
      return u * (2.0f * u * u - 3.0f * u + 2.0f);
  }
  return 0.0f;
}

float ImageTrack::ValueInWindow(float t) const {
  // A window of no length is at its end from the start.
  const float window = end - start;
  const float u = window > 0.0f ? (t - start) / window : 1.0f;
  float b = 0.0f;
  // Without a positive period b stays 0, where both periodic curves give 0. With start 1 and
  // period 0.5, time 1.75 is 1.5 cycles, so b = 0.5 and a pulse is at its full value.
  if (period > 0.0f) {
    const float cycles = (t - start) / period;
    b = cycles - std::floor(cycles);
  }
  return value * TrackCurveFactor(curve, u, b);
}

void ImageTrackList::Append(int channel, int curve, uint16_t flags, float value, float period, float start,
                            float end) {
  // Must come before the cast to 8 bits, which would turn 256 into channel 0. The stored channel
  // indexes sums_ without another check.
  if (channel < 0 || channel >= ImageChannelCount) return;
  tracks_.emplace(ImageTrack{static_cast<uint8_t>(channel), static_cast<uint8_t>(curve), flags, value, period, start,
                             end, 0.0f});
}

void ImageTrackList::Add(int channel, int curve, float value, float start, float end) {
  Append(channel, curve, 0, value, end - start, start, end);
}

void ImageTrackList::AddRepeat(int channel, int curve, float value, float start, float period) {
  Append(channel, curve, ImageTrack::RepeatFlag, value, period, start, start + period);
}

void ImageTrackList::AddShake(int channel, float amplitude, float period, float start, float end) {
  const bool endless = end <= 0.0f || end >= EndlessTime;
  // An endless shake cycles through its period inside one huge window rather than by wrapping. The
  // repeat flag still matters: it makes JumpToEnd keep the clock and GetLength report EndlessTime.
  Append(channel, static_cast<int>(eTrackCurve::ShakeWave), endless ? ImageTrack::RepeatFlag : 0, amplitude, period,
         start, endless ? EndlessTime : end);
}

void ImageTrackList::ZeroSums() { std::fill(std::begin(sums_), std::end(sums_), 0.0f); }

void ImageTrackList::Clear() {
  tracks_.clear();
  ZeroSums();
}

void ImageTrackList::Rewind() {
  ZeroSums();
  tracks_.forEach([](ImageTrack& t) { t.elapsed = 0.0f; });
}

void ImageTrackList::Advance(float dt, bool loop) {
  ZeroSums();
  bool incomplete = false;
  tracks_.forEach([&](ImageTrack& t) {
    t.elapsed += dt;
    if (t.elapsed < t.start) {
      incomplete = true;
    } else if (t.elapsed <= t.end) {
      incomplete = true;
      sums_[t.channel] += t.ValueInWindow(t.elapsed);
    } else if (t.Repeats()) {
      t.elapsed = wrapTime(t, t.elapsed);
      sums_[t.channel] += t.ValueInWindow(t.elapsed);
    } else {
      sums_[t.channel] += finishedValue(t);
    }
  });
  // Runs after the summing, so this call still leaves the end values in the sums; the next call
  // starts again from time 0 plus its dt. A track exactly at its end still counts as incomplete
  // and delays the restart by a call.
  if (loop && !incomplete) tracks_.forEach([](ImageTrack& t) { t.elapsed = 0.0f; });
}

void ImageTrackList::JumpToEnd() {
  ZeroSums();
  tracks_.forEach([&](ImageTrack& t) {
    if (t.Repeats()) {
      // A repeating track has no end to jump to: a shake or pulse drops out of the sum, other
      // curves add their present value.
      if (t.elapsed >= t.start && !IsPeriodicCurve(t.curve)) sums_[t.channel] += t.ValueInWindow(t.elapsed);
    } else {
      t.elapsed = t.end;
      sums_[t.channel] += finishedValue(t);
    }
  });
}

float ImageTrackList::ValueAt(int channel, float t) const {
  float sum = 0.0f;
  tracks_.forEach([&](const ImageTrack& track) {
    if (track.channel != channel || t < track.start) return;
    if (t <= track.end) {
      sum += track.ValueInWindow(t);
    } else if (track.Repeats()) {
      sum += track.ValueInWindow(wrapTime(track, t));
    } else {
      sum += track.value;
    }
  });
  return sum;
}

float ImageTrackList::GetLength() const {
  if (HasRepeat()) return EndlessTime;
  float length = 0.0f;
  tracks_.forEach([&](const ImageTrack& t) { length = std::max(length, t.end); });
  return length;
}

bool ImageTrackList::HasRepeat() const {
  return tracks_.any([](const ImageTrack& t) { return t.Repeats(); });
}

bool ImageTrackList::IsRunningFinite() const {
  // Tracks still waiting for their start count as running. With a fade ending at 0.5 s and an
  // endless shake, this turns false once the fade's clock reaches 0.5, while IsRunning stays true.
  return tracks_.any([](const ImageTrack& t) { return !t.Repeats() && t.end > t.elapsed; });
}

bool ImageTrackList::IsRunning() const {
  return tracks_.any([](const ImageTrack& t) { return t.end > t.elapsed; });
}

bool ImageTrackList::HasStarted() const {
  return tracks_.any([](const ImageTrack& t) { return t.elapsed > 0.0f; });
}
