/*
 * Drives the frame timer with a fake clock, so every delta, sleep and flag can be checked to the
 * microsecond without real waiting. A test advances the clock by the frame's work and then calls
 * pace(), which sleeps off what is left of the target, records the frame and starts the next one.
 * The fake clock lists the sleeps it was asked for, in nanoseconds, while the timer reports in
 * microseconds and seconds. The last test turns to the real system clock.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/null/fakeclock.h"
#include "vx/input/inputdevice.h"
#include "vx/platform/clock.h"
#include "vx/system/eventhandlermanager.h"
#include "vx/system/frametimer.h"

namespace {

using vx::FrameTimer;
using vx::null::FakeClock;

// Being far from zero, it would expose a timer that used absolute times where it needs
// differences.
constexpr int64_t kStart = 5'000'000'123'456;  // an arbitrary clock origin

TEST(PresentInterval, FollowsTheFrameRateOnlyWithVsync) {
  struct Case {
    int framerate;
    bool vsync;
    int interval;
  };
  // With vsync, 15 gives 4 and 30 gives 2. The 29 case shows that this is not a plain division: 60
  // / 29 would give 2, but any rate other than 15 and 30 here gets 1. Without vsync the interval
  // is 0 whatever the rate.
  const Case cases[] = {
      {15, true, 4}, {30, true, 2}, {60, true, 1}, {144, true, 1}, {0, true, 1}, {-30, true, 1}, {29, true, 1},
      {15, false, 0}, {30, false, 0}, {60, false, 0}, {0, false, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(vx::presentInterval(c.framerate, c.vsync), c.interval) << c.framerate << " vsync " << c.vsync;
  }
}

TEST(FrameTimer, TargetComesFromTheRateUnlessVsyncPaces) {
  struct Case {
    int framerate;
    bool vsync;
    int target;
    int64_t micros;
    float nominal;
  };
  // The target is cut to whole microseconds, so 1,000,000 / 60 gives 16,666. Where vsync paces or
  // the rate is not positive, target and microseconds are 0, and the nominal delta falls back to
  // 1/60 even for a vsync rate of 30.
  const Case cases[] = {
      {60, false, 60, 16'666, 1.0f / 60.0f},
      {30, false, 30, 33'333, 1.0f / 30.0f},
      {144, false, 144, 6'944, 1.0f / 144.0f},
      {60, true, 0, 0, 1.0f / 60.0f},
      {30, true, 0, 0, 1.0f / 60.0f},
      {0, false, 0, 0, 1.0f / 60.0f},
      {-5, false, 0, 0, 1.0f / 60.0f},
  };
  for (const Case& c : cases) {
    FakeClock clock(kStart);
    const FrameTimer timer(clock, c.framerate, c.vsync);
    EXPECT_EQ(timer.getTargetFrameRate(), c.target) << c.framerate << " vsync " << c.vsync;
    EXPECT_EQ(timer.getTargetFrameMicroseconds(), c.micros) << c.framerate;
    EXPECT_FLOAT_EQ(timer.getNominalDelta(), c.nominal) << c.framerate;
    // No frame has been paced yet, so the deltas and the count are still zero, and elapsed time
    // counts from construction.
    EXPECT_EQ(timer.getDelta(), 0.0f);
    EXPECT_EQ(timer.getFrameCount(), 0u);
    EXPECT_EQ(timer.elapsedMicroseconds(), 0);
    EXPECT_EQ(timer.getTimeScale(), 1.0f);
    EXPECT_EQ(timer.getDebugSpeed(), 1.0f);
    EXPECT_FALSE(timer.isDebugPaused());
  }
}

TEST(FrameTimer, OneFramePacedToTheTarget) {
  struct Case {
    int framerate;
    int64_t workMicros;
    std::vector<int64_t> sleepsNanos;
    int64_t recordedMicros;
  };
  // At 60 fps, 5,000 us of work leaves 16,666 - 5,000 = 11,666 us, which the clock sees as
  // 11,666,000 ns.
  const Case cases[] = {
      {60, 5'000, {11'666'000}, 16'666},   // finished early: sleeps the rest, records the target
      {30, 30'833, {2'500'000}, 33'333},   // 2,500 us short of 30 Hz
      {60, 16'665, {1'000}, 16'666},       // 1 us short
      {60, 16'666, {}, 16'666},            // exactly on time: no sleep
      {60, 20'000, {}, 20'000},            // late: the measured time
      {0, 5'000, {}, 5'000},               // no target: never sleeps
      {0, 0, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.framerate << " fps, " << c.workMicros << " us");
    FakeClock clock(kStart);
    FrameTimer timer(clock, c.framerate, false);
    // Stands for the frame's work; pace() then closes the frame.
    clock.advanceMicroseconds(c.workMicros);
    timer.pace();
    EXPECT_EQ(clock.sleeps(), c.sleepsNanos);
    EXPECT_EQ(timer.getLastFrameMicroseconds(), c.recordedMicros);
    // The delta follows the recorded time, not the nominal rate, so a late frame reports its real
    // length.
    EXPECT_FLOAT_EQ(timer.getDelta(), static_cast<float>(c.recordedMicros) / 1e6f);
    EXPECT_EQ(timer.getFrameCount(), 1u);
  }
}

TEST(FrameTimer, FramesRunAtTheTargetRate) {
  FakeClock clock(kStart);
  FrameTimer timer(clock, 60, false);
  for (int frame = 0; frame < 120; ++frame) {
    // The longest work is 2,000 + 119 * 100 = 13,900 us, still under the target of 16,666.
    clock.advanceMicroseconds(2'000 + frame * 100);  // varying work, always within the frame
    timer.pace();
    EXPECT_FLOAT_EQ(timer.getDelta(), 0.016666f) << frame;
  }
  // Work and sleep together make exactly 120 targets, so no rounding error builds up from frame to
  // frame.
  EXPECT_EQ(clock.nowNanoseconds() - kStart, 120 * 16'666'000);
  EXPECT_EQ(timer.getFrameCount(), 120u);
  EXPECT_NEAR(timer.getTotalSeconds(), 120 * 0.016666, 1e-5);
  // Scaled and unscaled totals agree because the time scale and the debug speed are both still 1.
  EXPECT_NEAR(timer.getTotalScaledSeconds(), timer.getTotalSeconds(), 1e-9);
}

TEST(FrameTimer, OversleepIsNotChargedToTheNextFrame) {
  FakeClock clock(kStart);
  clock.setSleepOvershoot(700'000);  // every sleep wakes 0.7 ms late
  FrameTimer timer(clock, 60, false);
  for (int frame = 0; frame < 3; ++frame) {
    clock.advanceMicroseconds(5'000);
    timer.pace();
    EXPECT_EQ(timer.getLastFrameMicroseconds(), 16'666);
  }
  // The next frame is counted from the moment the sleep really ended. Were it counted from the
  // planned end, the 700 us overshoot would shorten the second sleep to 10,966 us.
  EXPECT_EQ(clock.sleeps(), (std::vector<int64_t>{11'666'000, 11'666'000, 11'666'000}));
}

TEST(FrameTimer, SlowFrameIsTheNextFramesDelta) {
  FakeClock clock(kStart);
  FrameTimer timer(clock, 60, false);
  clock.advanceMicroseconds(40'000);
  timer.pace();
  EXPECT_FLOAT_EQ(timer.getDelta(), 0.04f);
  EXPECT_TRUE(clock.sleeps().empty());

  // The lost time is not caught up: this frame gets its full 16,666 us and sleeps 15,666 of them.
  clock.advanceMicroseconds(1'000);  // back to normal
  timer.pace();
  EXPECT_FLOAT_EQ(timer.getDelta(), 0.016666f);
  EXPECT_EQ(clock.sleeps(), (std::vector<int64_t>{15'666'000}));
}

TEST(FrameTimer, LongStallShowsUpAsOneLongDelta) {
  for (int framerate : {0, 60}) {
    FakeClock clock(kStart);
    FrameTimer timer(clock, framerate, false);
    clock.advanceMicroseconds(1'000);
    timer.pace();
    // The stall is given in nanoseconds, five seconds in all. The delta is not capped, so code
    // that uses it has to cope with such values itself.
    clock.advance(5'000'000'000);  // a dragged window or a debugger break
    timer.pace();
    EXPECT_FLOAT_EQ(timer.getDelta(), 5.0f) << framerate;
    EXPECT_EQ(timer.getLastFrameMicroseconds(), 5'000'000);
    clock.advanceMicroseconds(1'000);
    timer.pace();
    // The stall leaves no trace in the following frame. With no target, that frame is just its
    // 1,000 us of work.
    EXPECT_FLOAT_EQ(timer.getDelta(), framerate ? 0.016666f : 0.001f) << framerate;
  }
}

TEST(FrameTimer, RateChangesTakeEffectFromTheNextFrame) {
  FakeClock clock(kStart);
  FrameTimer timer(clock, 60, false);
  struct Step {
    int setRate;  // -100: leave as is
    int64_t workMicros;
    int64_t sleepMicros;  // -1: none
    int64_t recordedMicros;
  };
  // The steps run on one timer, so each starts from the rate the step before it left behind.
  const Step steps[] = {
      {-100, 5'000, 11'666, 16'666},
      {30, 5'000, 28'333, 33'333},
      {0, 5'000, -1, 5'000},
      {60, 5'000, 11'666, 16'666},  // e.g. the display refused vertical sync: pace in software
      {-7, 5'000, -1, 5'000},       // negative: no pacing
  };
  for (const Step& s : steps) {
    // The marker is -100 and not -1 or 0 because zero and negative rates are real inputs here.
    if (s.setRate != -100) timer.setTargetFrameRate(s.setRate);
    // Empties the list so that it holds at most the one sleep of this step.
    clock.clearSleeps();
    clock.advanceMicroseconds(s.workMicros);
    timer.pace();
    if (s.sleepMicros < 0) {
      EXPECT_TRUE(clock.sleeps().empty()) << s.setRate;
    } else {
      EXPECT_EQ(clock.sleeps(), (std::vector<int64_t>{s.sleepMicros * 1000})) << s.setRate;
    }
    EXPECT_EQ(timer.getLastFrameMicroseconds(), s.recordedMicros) << s.setRate;
  }
  // The last step set -7, which reads back as 0, the same as having no target.
  EXPECT_EQ(timer.getTargetFrameRate(), 0);
  EXPECT_FLOAT_EQ(timer.getNominalDelta(), 1.0f / 60.0f);
}

TEST(FrameTimer, LateFlagHoldsForAQuarterSecondThenRearms) {
  FakeClock clock(kStart);
  FrameTimer timer(clock, 60, false);  // target 16,666 us
  struct Frame {
    int64_t micros;
    bool late;
  };
  // The flag is raised when a frame takes at least twice the target, here 33,332 us, and is
  // dropped by the first shorter frame, however recently it was raised. During an unbroken run of
  // slow frames it drops once more than 249,999 us have passed, and the next slow frame raises it
  // again.
  const Frame frames[] = {
      {50'000, true},   // three times the target: late from now (t = 50 ms)
      {50'000, true},   // t = 100 ms
      {50'000, true},   // 150
      {50'000, true},   // 200
      {50'000, true},   // 250: 200,000 us since it was set
      {50'000, false},  // 300: more than 249,999 us: cleared although still slow
      {50'000, true},   // 350: set again
      {30'000, false},  // under twice the target
      {33'332, true},   // exactly twice the target counts as late
      {5'000, false},   // early
  };
  for (size_t n = 0; n < std::size(frames); ++n) {
    clock.advanceMicroseconds(frames[n].micros);
    timer.pace();
    EXPECT_EQ(timer.isLate(), frames[n].late) << "frame " << n;
  }
}

// Twice a target of 0 is 0, so without a check for this case every frame would count as late.
TEST(FrameTimer, NoLateFlagWithoutATarget) {
  FakeClock clock(kStart);
  FrameTimer timer(clock, 0, false);
  clock.advanceMicroseconds(1'000'000);
  timer.pace();
  EXPECT_FALSE(timer.isLate());
}

TEST(FrameTimer, AverageCoversTheLastSixteenFrames) {
  FakeClock clock(kStart);
  FrameTimer timer(clock, 0, false);
  for (int frame = 1; frame <= 20; ++frame) {
    clock.advanceMicroseconds(frame * 1'000);
    timer.pace();
    EXPECT_FLOAT_EQ(timer.getScaledDelta(), timer.getDelta());
    if (frame == 3) {
      // The sum is divided by the number of samples so far, 3, and not by the full window of 16.
      EXPECT_FLOAT_EQ(timer.getAverageScaledDelta(), 0.002f);  // (1 + 2 + 3) / 3 ms
    }
  }
  // Frame n lasts n ms, so the mean of the last sixteen is (5 + 20) / 2 = 12.5 ms.
  EXPECT_FLOAT_EQ(timer.getAverageScaledDelta(), 0.0125f);  // frames 5..20
}

TEST(FrameTimer, ResetAndClearDeltasStartAFreshRun) {
  FakeClock clock(kStart);
  FrameTimer timer(clock, 0, false);
  for (int frame = 0; frame < 5; ++frame) {
    clock.advanceMicroseconds(10'000);
    timer.pace();
  }
  clock.advance(3'000'000'000);  // time spent before the first real frame is forgotten
  // The two calls belong together here: between them the elapsed time restarts and the recorded
  // deltas and average samples are dropped. The frame count is kept, so it reaches 5 + 1 = 6
  // below.
  timer.reset();
  timer.clearDeltas();
  EXPECT_EQ(timer.elapsedMicroseconds(), 0);
  EXPECT_EQ(timer.getDelta(), 0.0f);
  EXPECT_EQ(timer.getScaledDelta(), 0.0f);
  EXPECT_EQ(timer.getAverageScaledDelta(), 0.0f);
  EXPECT_EQ(timer.getLastFrameMicroseconds(), 0);

  clock.advanceMicroseconds(4'000);
  timer.pace();
  EXPECT_FLOAT_EQ(timer.getDelta(), 0.004f);
  EXPECT_FLOAT_EQ(timer.getAverageScaledDelta(), 0.004f);  // no sample of the earlier run
  EXPECT_EQ(timer.getFrameCount(), 6u);                    // totals run on
}

TEST(FrameTimer, ProcessWideInstance) {
  FakeClock clock(kStart);
  EXPECT_EQ(FrameTimer::get(), nullptr);
  FrameTimer* timer = FrameTimer::create(clock, 60, false);
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(FrameTimer::get(), timer);
  // The second call's rate and vsync are ignored, so the first caller's settings stand.
  EXPECT_EQ(FrameTimer::create(clock, 30, true), timer);  // already there: kept as it is
  EXPECT_EQ(timer->getTargetFrameRate(), 60);
  // The timer reads a clock that is local to this test, so it has to go before the test ends.
  // Destroying it a second time does nothing.
  FrameTimer::destroy();
  EXPECT_EQ(FrameTimer::get(), nullptr);
  FrameTimer::destroy();
}

// A keyboard whose keys are set by the test.
class ScriptedKeyboard : public vx::InputDevice {
 public:
  bool isDown(int code) const override { return down.count(code) > 0; }
  bool isPressed(int code) const override { return pressed.count(code) > 0; }
  std::set<int> down, pressed;
};

TEST(FrameTimer, DebugSpeedKeys) {
  vx::EventHandlerManager::create();
  {
    // The function keys are counted up from KeyF1, so F6 is KeyF1 + 5.
    constexpr int F6 = vx::KeyF1 + 5, F7 = vx::KeyF1 + 6, F8 = vx::KeyF1 + 7, F9 = vx::KeyF1 + 8;
    struct Step {
      std::set<int> down, pressed;
      float speed;
      bool paused;
    };
    // Speeds last only while their key is held and then return to 1, but the pause from F9 stays
    // after release until a speed key is held.
    const Step steps[] = {
        {{}, {}, 1.0f, false},
        {{F6}, {}, 2.0f, false},
        {{F6, F7}, {}, 2.0f, false},  // F6 wins
        {{F7}, {}, 0.1f, false},
        {{F8}, {}, 0.05f, false},
        {{F9}, {F9}, 0.0f, true},  // pressed this frame: pause
        {{F9}, {}, 0.0f, true},    // held, no longer new: still paused
        {{}, {}, 0.0f, true},      // paused until a speed key
        {{F8}, {}, 0.05f, false},
        {{}, {}, 1.0f, false},
    };
    FakeClock clock(kStart);
    FrameTimer timer(clock, 60, false);
    // The timer and keyboard live in the inner block so that both are gone before the event
    // handler manager is destroyed.
    ScriptedKeyboard keyboard;
    for (size_t n = 0; n < std::size(steps); ++n) {
      // Both sets are replaced at every step, so no key stays down from the one before.
      keyboard.down = steps[n].down;
      keyboard.pressed = steps[n].pressed;
      timer.applyDebugSpeedKeys(keyboard);
      EXPECT_FLOAT_EQ(timer.getDebugSpeed(), steps[n].speed) << "step " << n;
      EXPECT_EQ(timer.isDebugPaused(), steps[n].paused) << "step " << n;
    }
  }
  vx::EventHandlerManager::destroy();
}

}  // namespace

namespace {

TEST(SystemClock, IsOneMonotonicClock) {
  vx::Clock& clock = vx::systemClock();
  EXPECT_EQ(&clock, &vx::systemClock());
  int64_t previous = clock.nowNanoseconds();
  for (int i = 0; i < 1000; ++i) {
    const int64_t now = clock.nowNanoseconds();
    // Two readings may be equal when the clock's step is coarser than the loop, so only going
    // backwards is an error.
    EXPECT_GE(now, previous);
    previous = now;
  }
  clock.sleepNanoseconds(0);
  // Zero and negative times are accepted, so a caller need not check that time is left before it
  // sleeps.
  clock.sleepNanoseconds(-5);
  clock.sleepNanoseconds(1'000);
  EXPECT_GE(clock.nowNanoseconds(), previous);
}

}  // namespace
