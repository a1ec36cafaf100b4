/*
 * Drives the present pacer on a fake clock, so frame spacing is checked in exact nanoseconds
 * without real waiting. Time moves through advance(), which stands for a frame's work, and through
 * the pacer's own sleeps, which the clock records.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/null/fakeclock.h"
#include "vx/graphics/presentpacer.h"

namespace {

constexpr int64_t kMs = 1'000'000;

TEST(PresentPacer, KeepsTheRhythmOfTheRefusedInterval) {
  struct Case {
    uint32_t interval;
    double hz;
    int64_t period;
  };
  // A period is interval / hz: 2 / 60 s is 33,333,333 ns. A rate of 0.0 is paced as 60 Hz.
  const Case cases[] = {{1, 60.0, 16'666'667}, {2, 60.0, 33'333'333}, {4, 60.0, 66'666'667},
                        {1, 0.0, 16'666'667},  {1, 144.0, 6'944'444}};
  for (const Case& c : cases) {
    vx::null::FakeClock clock(1'000 * kMs);
    vx::PresentPacer pacer(clock);
    std::vector<int64_t> presents;
    for (int frame = 0; frame < 5; ++frame) {
      clock.advance(3 * kMs);  // the frame's work
      pacer.pace(c.interval, c.hz);
      presents.push_back(clock.nowNanoseconds());
    }
    for (size_t i = 1; i < presents.size(); ++i) {
      EXPECT_NEAR(presents[i] - presents[i - 1], c.period, 1) << c.interval << " at " << c.hz;
    }
  }
}

TEST(PresentPacer, LateFramesAndIntervalZeroRestartTheRhythm) {
  vx::null::FakeClock clock;
  vx::PresentPacer pacer(clock);
  pacer.pace(1, 60.0);
  EXPECT_TRUE(clock.sleeps().empty());  // the first present only starts the rhythm
  clock.advance(40 * kMs);              // a slow frame
  pacer.pace(1, 60.0);
  EXPECT_TRUE(clock.sleeps().empty());
  // The late present is the new origin: 1 ms of work leaves 15,666,667 ns to sleep, with no
  // catching up for the 40 ms frame.
  const int64_t restart = clock.nowNanoseconds();
  clock.advance(kMs);
  pacer.pace(1, 60.0);
  ASSERT_EQ(clock.sleeps().size(), 1u);
  EXPECT_EQ(clock.nowNanoseconds() - restart, 16'666'667);

  clock.clearSleeps();
  pacer.pace(0, 60.0);
  EXPECT_TRUE(clock.sleeps().empty());
  pacer.reset();
  pacer.pace(2, 60.0);
  EXPECT_TRUE(clock.sleeps().empty());
}

}  // namespace
