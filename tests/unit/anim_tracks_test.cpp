// Image tracks and cell animation: the curves, the channel sums, track
// windows, repeating and looping lists, and cell segments.
#include <gtest/gtest.h>

#include <cmath>

#include "game/anim/cellanim.h"
#include "game/anim/imagetracks.h"

namespace {

constexpr int X = static_cast<int>(eImageChannel::X);
constexpr int Y = static_cast<int>(eImageChannel::Y);
constexpr int Alpha = static_cast<int>(eImageChannel::Alpha);

// A single track of value 1 over 0..1 on x, advanced to t.
float curveAt(int curve, float t) {
  ImageTrackList tracks;
  tracks.Add(X, curve, 1.0f, 0.0f, 1.0f);
  tracks.Advance(t, false);
  return tracks.GetSum(X);
}

TEST(ImageTracks, CurvesAtChosenTimes) {
  struct Case {
    const char* what;
    int curve;
    float t;
    float want;
  };
  const Case cases[] = {
      {"step: the full value from the start", 0, 0.25f, 1.0f},
      {"linear", 1, 0.25f, 0.25f},
      {"ease-in", 2, 0.5f, 0.25f},
      {"ease-out", 3, 0.5f, 0.75f},
      {"smooth, early", 4, 0.25f, 0.15625f},
      {"smooth, middle", 4, 0.5f, 0.5f},
      {"shake wave, quarter", 5, 0.25f, 0.974279f},
      {"shake wave, its peak", 5, 0.2113249f, 1.0f},
      {"shake wave, half: back through 0", 5, 0.5f, 0.0f},
      {"shake wave, three quarters", 5, 0.75f, -0.974279f},
      {"pulse, quarter", 6, 0.25f, 0.5625f},
      {"pulse, half: its top", 6, 0.5f, 1.0f},
      {"slow middle, quarter", 7, 0.25f, 0.34375f},
      {"slow middle, half", 7, 0.5f, 0.5f},
      {"a curve number past the table adds 0", 8, 0.5f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(curveAt(c.curve, c.t), c.want, 1e-4f);
  }
}

TEST(ImageTracks, AWindowFromOneToTwoAddsNothingBeforeTheCurveInsideAndItsValueAfter) {
  // Value 4 from 1 to 2; at 1.5 the curve's factor at u = 0.5.
  const float half[8] = {1.0f, 0.5f, 0.25f, 0.75f, 0.5f, 0.0f, 1.0f, 0.5f};
  for (int curve = 0; curve < 8; ++curve) {
    SCOPED_TRACE(curve);
    ImageTrackList tracks;
    tracks.Add(Y, curve, 4.0f, 1.0f, 2.0f);
    tracks.Advance(0.5f, false);
    EXPECT_EQ(tracks.GetSum(Y), 0.0f);
    EXPECT_TRUE(tracks.IsRunning());
    tracks.Advance(1.0f, false);
    EXPECT_NEAR(tracks.GetSum(Y), 4.0f * half[curve], 1e-4f);
    tracks.Advance(1.0f, false);
    // Shake wave and pulse add nothing once ended; the others their value.
    EXPECT_EQ(tracks.GetSum(Y), curve == 5 || curve == 6 ? 0.0f : 4.0f);
    EXPECT_FALSE(tracks.IsRunning());
  }
}

TEST(ImageTracks, ChannelsSumTheirOwnTracksOnly) {
  ImageTrackList tracks;
  tracks.Add(X, 1, 10.0f, 0.0f, 1.0f);
  tracks.Add(X, 0, 5.0f, 0.0f, 2.0f);
  tracks.Add(eImageChannel::ScaleX, eTrackCurve::Linear, 1.0f, 0.0f, 1.0f);
  tracks.Add(99, 0, 1.0f, 0.0f, 1.0f);  // no such channel: not added
  EXPECT_EQ(tracks.GetCount(), 3u);
  tracks.Advance(0.5f, false);
  EXPECT_FLOAT_EQ(tracks.GetSum(X), 10.0f);  // 5 + 5
  EXPECT_FLOAT_EQ(tracks.GetSum(eImageChannel::ScaleX), 0.5f);
  EXPECT_EQ(tracks.GetSum(Y), 0.0f);
  EXPECT_FLOAT_EQ(tracks.GetLength(), 2.0f);
  // Sums are recomputed, not accumulated.
  tracks.Advance(0.0f, false);
  EXPECT_FLOAT_EQ(tracks.GetSum(X), 10.0f);
}

TEST(ImageTracks, RepeatingTracksNeverEnd) {
  ImageTrackList tracks;
  tracks.AddRepeat(X, 1, 1.0f, 0.0f, 1.0f);
  tracks.Add(Y, 1, 1.0f, 0.0f, 0.5f);
  EXPECT_EQ(tracks.GetLength(), 3.4028235e38f);
  EXPECT_TRUE(tracks.HasRepeat());
  tracks.Advance(2.25f, false);
  EXPECT_NEAR(tracks.GetSum(X), 0.25f, 1e-5f);  // wrapped into its period
  EXPECT_TRUE(tracks.IsRunning());
  EXPECT_FALSE(tracks.IsRunningFinite());  // the finite track is done
  for (int i = 0; i < 100; ++i) tracks.Advance(0.3f, false);
  EXPECT_TRUE(tracks.IsRunning());

  // A shake without an end (0 or less, or the float maximum) is endless.
  for (float end : {0.0f, -1.0f, 3.4028235e38f}) {
    ImageTrackList shake;
    shake.AddShake(eImageChannel::X, 3.0f, 0.5f, 0.0f, end);
    EXPECT_EQ(shake.GetLength(), 3.4028235e38f) << end;
    shake.Advance(1000.125f, false);
    EXPECT_TRUE(shake.IsRunning()) << end;
    EXPECT_NE(shake.GetSum(X), 0.0f) << end;  // still shaking, a quarter period in
  }
  // With an end it shakes several periods, then rests.
  ImageTrackList finite;
  finite.AddShake(eImageChannel::X, 3.0f, 0.5f, 0.0f, 2.0f);
  finite.Advance(1.125f, false);
  EXPECT_NEAR(finite.GetSum(X), 3.0f * 0.974279f, 1e-3f);
  finite.Advance(1.0f, false);
  EXPECT_EQ(finite.GetSum(X), 0.0f);
  EXPECT_FALSE(finite.IsRunning());
}

TEST(ImageTracks, ALoopingListRestartsOnceEveryTrackHasEnded) {
  for (bool loop : {false, true}) {
    SCOPED_TRACE(loop);
    ImageTrackList tracks;
    tracks.Add(X, 1, 1.0f, 0.0f, 1.0f);
    tracks.Add(Y, 1, 1.0f, 0.0f, 2.0f);
    tracks.Advance(1.5f, loop);  // x done, y not: no restart yet
    EXPECT_FLOAT_EQ(tracks.GetSum(X), 1.0f);
    EXPECT_FLOAT_EQ(tracks.GetSum(Y), 0.75f);
    tracks.Advance(1.0f, loop);  // both past their end
    EXPECT_FLOAT_EQ(tracks.GetSum(Y), 1.0f);
    tracks.Advance(0.25f, loop);
    EXPECT_FLOAT_EQ(tracks.GetSum(X), loop ? 0.25f : 1.0f);
    EXPECT_FLOAT_EQ(tracks.GetSum(Y), loop ? 0.125f : 1.0f);
  }
}

TEST(ImageTracks, JumpToEndRewindAndValueAt) {
  ImageTrackList tracks;
  tracks.Add(X, 3, 8.0f, 0.0f, 1.0f);
  tracks.Add(X, 5, 100.0f, 0.0f, 1.0f);  // shake: nothing at the end
  tracks.AddRepeat(Y, 1, 2.0f, 0.0f, 1.0f);
  tracks.Advance(0.25f, false);
  tracks.JumpToEnd();
  EXPECT_FLOAT_EQ(tracks.GetSum(X), 8.0f);
  EXPECT_FLOAT_EQ(tracks.GetSum(Y), 0.5f);  // a repeating track keeps its time
  EXPECT_FALSE(tracks.IsRunningFinite());
  EXPECT_TRUE(tracks.HasStarted());

  tracks.Rewind();
  EXPECT_FALSE(tracks.HasStarted());
  EXPECT_EQ(tracks.GetSum(X), 0.0f);
  // The value at a time leaves the clocks alone; past a track's end its full value.
  EXPECT_FLOAT_EQ(tracks.ValueAt(Y, 2.5f), 1.0f);
  EXPECT_FLOAT_EQ(tracks.ValueAt(X, 0.5f), 6.0f);  // ease-out 0.75 of 8 + shake 0 at half
  EXPECT_FALSE(tracks.HasStarted());

  tracks.Clear();
  EXPECT_TRUE(tracks.IsEmpty());
  EXPECT_EQ(tracks.GetLength(), 0.0f);
}

TEST(ImageTracks, TracksWithoutLengthGiveNumbersNotNaN) {
  ImageTrackList tracks;
  for (int curve = 0; curve < 8; ++curve) tracks.Add(Alpha, curve, 1.0f, 0.0f, 0.0f);
  tracks.AddRepeat(X, 1, 1.0f, 0.0f, 0.0f);
  tracks.Advance(0.0f, false);
  EXPECT_FALSE(std::isnan(tracks.GetSum(Alpha)));
  tracks.Advance(0.5f, true);
  EXPECT_FALSE(std::isnan(tracks.GetSum(Alpha)));
  EXPECT_FALSE(std::isnan(tracks.GetSum(X)));
}

TEST(CellAnimation, ForwardAndBackwardSegmentsAndTheirFrames) {
  CellAnim cells;
  EXPECT_EQ(cells.GetFrameRect().right, 0.0f);  // no segment
  cells.AddSegment(256.0f, 64, 32, 0, 5, 0.25f);  // 4 columns
  cells.Advance(0.5f, false);
  EXPECT_EQ(cells.GetCurrent()->current, 2);
  cells.Advance(0.75f, false);
  EXPECT_EQ(cells.GetCurrent()->current, 5);
  const Orrin::Graphics::Rect r = cells.GetFrameRect();  // column 1, row 1
  EXPECT_EQ(r.left, 64.0f);
  EXPECT_EQ(r.top, 32.0f);
  EXPECT_EQ(r.right, 128.0f);
  EXPECT_EQ(r.bottom, 64.0f);

  CellAnim backwards;
  backwards.AddSegment(1024.0f, 64, 64, 9, 0, 0.25f);
  backwards.Advance(0.75f, false);
  EXPECT_EQ(backwards.GetCurrent()->current, 6);
  backwards.Advance(10.0f, false);
  EXPECT_EQ(backwards.GetCurrent()->current, 0);
  EXPECT_FLOAT_EQ(backwards.GetLength(), 9 * 0.25f);
}

TEST(CellAnimation, TheLastFrameStaysOneFrameTimeThenTheNextSegmentOrTheLoop) {
  for (bool loop : {false, true}) {
    SCOPED_TRACE(loop);
    CellAnim cells;
    cells.AddSegment(512.0f, 64, 64, 0, 1, 0.25f);
    cells.AddSegment(512.0f, 64, 64, 7, 6, 0.5f);
    EXPECT_FLOAT_EQ(cells.GetLength(), 0.25f + 0.5f);
    cells.Advance(0.25f, loop);
    EXPECT_EQ(cells.GetCurrent()->current, 1);
    cells.Advance(0.125f, loop);  // the last frame, held
    EXPECT_EQ(cells.GetCurrent()->first, 0);
    EXPECT_TRUE(cells.IsPlaying());
    cells.Advance(0.25f, loop);  // held out: the second segment, from its own start
    EXPECT_EQ(cells.GetCurrent()->first, 7);
    EXPECT_EQ(cells.GetCurrent()->current, 7);
    EXPECT_EQ(cells.GetCurrent()->elapsed, 0.0f);  // the rest of the time is not carried over
    EXPECT_EQ(cells.GetCellWidth(), 64);
    cells.Advance(0.5f, loop);
    EXPECT_EQ(cells.GetCurrent()->current, 6);
    cells.Advance(0.5f, loop);
    if (loop) {
      EXPECT_EQ(cells.GetCurrent()->first, 0);
      EXPECT_EQ(cells.GetCurrent()->current, 0);
      EXPECT_TRUE(cells.IsPlaying());
    } else {
      EXPECT_EQ(cells.GetCurrent()->current, 6);
      EXPECT_FALSE(cells.IsPlaying());
    }
  }
}

TEST(CellAnimation, RestartJumpToEndAndRefusedSegments) {
  CellAnim cells;
  cells.AddSegment(256.0f, 0, 64, 0, 3, 0.1f);  // cell width 0: nothing
  EXPECT_TRUE(cells.IsEmpty());
  EXPECT_FALSE(cells.IsPlaying());
  cells.AddSegment(16.0f, 64, 64, 0, 3, 0.1f);  // narrower than a cell: one column
  cells.AddSegment(256.0f, 64, 64, 4, 8, 0.1f);
  cells.Advance(0.05f, false);
  EXPECT_EQ(cells.GetFrameRect().top, 0.0f);
  cells.JumpToEnd();
  EXPECT_EQ(cells.GetCurrent()->current, 8);
  EXPECT_FALSE(cells.IsPlaying());
  cells.Restart();
  EXPECT_EQ(cells.GetCurrent()->current, 0);
  cells.Advance(0.25f, false);
  EXPECT_EQ(cells.GetFrameRect().top, 128.0f);  // frame 2 in the single column
  cells.Clear();
  EXPECT_EQ(cells.GetCurrent(), nullptr);
}

}  // namespace
