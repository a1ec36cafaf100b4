#pragma once
// Image tracks: curves that add a value over time to one of 14 channels of an
// animated image (position, angle, scale, colour, hue-saturation-value,
// source shift). Each track keeps its own clock; the list sums the channels
// afresh on every advance. Times are seconds of game time. Main thread only.
//
//   ImageTrackList tracks;
//   tracks.Add(eImageChannel::X, eTrackCurve::EaseOut, 200.0f, 0.0f, 0.5f);  // slide 200 px right
//   tracks.AddShake(eImageChannel::Y, 4.0f, 0.1f, 0.0f, 0.0f);                 // shake until stopped
//   tracks.Advance(dt, false);
//   float dx = tracks.GetSum(eImageChannel::X);
#include <cstdint>

#include "game/anim/blocklist.h"

// The channels a track adds to.
enum class eImageChannel : uint8_t {
  X = 0,
  Y = 1,
  Angle = 2,  // radians
  ScaleX = 3,
  ScaleY = 4,
  Red = 5,
  Green = 6,
  Blue = 7,
  Alpha = 8,
  Hue = 9,  // turns
  Saturation = 10,
  Value = 11,
  ShiftX = 12,  // source rectangle, texture pixels
  ShiftY = 13,
};
inline constexpr int ImageChannelCount = 14;

// The factor a curve applies to a track's value.
enum class eTrackCurve : uint8_t {
  Step = 0,        // 1 from the start on
  Linear = 1,      // u
  EaseIn = 2,      // u^2
  EaseOut = 3,     // (2 - u) u
  Smooth = 4,      // u^2 (3 - 2u)
  ShakeWave = 5,   // one period of +1, -1, back to 0; nothing after the end
  Pulse = 6,       // one period of 0, 1 at half, back to 0; nothing after the end
  SlowMiddle = 7,  // u (2u^2 - 3u + 2)
};

// A track's length when it never ends (the float maximum).
inline constexpr float EndlessTime = 3.4028235e38f;

// The curve's factor at u (the window's fraction) and b (the fraction of the
// period, for the periodic curves); 0 for a curve number outside 0..7.
float TrackCurveFactor(int curve, float u, float b);
// Whether a curve adds nothing once its track has ended.
inline bool IsPeriodicCurve(int curve) {
  return curve == static_cast<int>(eTrackCurve::ShakeWave) || curve == static_cast<int>(eTrackCurve::Pulse);
}

struct ImageTrack {
  static constexpr uint16_t RepeatFlag = 0x1;

  uint8_t channel;
  uint8_t curve;
  uint16_t flags;
  float value;
  float period;
  float start;
  float end;
  float elapsed;

  bool Repeats() const { return (flags & RepeatFlag) != 0; }
  // The track's contribution at time t inside its window (start <= t <= end).
  float ValueInWindow(float t) const;
};
static_assert(sizeof(ImageTrack) == 24);

class ImageTrackList {
 public:
  // A track from start to end (period end - start), not repeating. Channels
  // and curves are numbers as scripts give them; a channel outside 0..13 is ignored.
  void Add(int channel, int curve, float value, float start, float end);
  void Add(eImageChannel channel, eTrackCurve curve, float value, float start, float end) {
    Add(static_cast<int>(channel), static_cast<int>(curve), value, start, end);
  }
  // A repeating track of one period from start.
  void AddRepeat(int channel, int curve, float value, float start, float period);
  // A shake wave (curve 5) of that period; an end of 0 or less, or of the
  // float maximum or more, shakes until stopped.
  void AddShake(int channel, float amplitude, float period, float start, float end);
  void AddShake(eImageChannel channel, float amplitude, float period, float start, float end) {
    AddShake(static_cast<int>(channel), amplitude, period, start, end);
  }
  // Removes every track (the blocks stay) and zeroes the sums.
  void Clear();
  // Every clock and sum back to 0.
  void Rewind();
  // Advances every clock by dt and sums the channels. With `loop`, once
  // every track is past its end the clocks go back to 0.
  void Advance(float dt, bool loop);
  // Non-repeating tracks at their end; repeating ones keep their time.
  void JumpToEnd();
  // The channel's value at time t, the clocks untouched.
  float ValueAt(int channel, float t) const;
  // The largest end; EndlessTime when a track repeats.
  float GetLength() const;
  bool HasRepeat() const;
  bool IsRunningFinite() const;
  bool IsRunning() const;
  bool HasStarted() const;
  bool IsEmpty() const { return tracks_.empty(); }
  size_t GetCount() const { return tracks_.size(); }

  float GetSum(int channel) const { return channel >= 0 && channel < ImageChannelCount ? sums_[channel] : 0.0f; }
  float GetSum(eImageChannel channel) const { return sums_[static_cast<int>(channel)]; }
  // Frees the blocks as well.
  void ReleaseStorage() {
    tracks_.release();
    ZeroSums();
  }

 private:
  void Append(int channel, int curve, uint16_t flags, float value, float period, float start, float end);
  void ZeroSums();

  BlockList<ImageTrack> tracks_;
  float sums_[ImageChannelCount] = {};
};
