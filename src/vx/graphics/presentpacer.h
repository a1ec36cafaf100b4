#pragma once
// Software pacing for a present whose swap interval the display refused: the
// swap then happens at once, and the pacer sleeps to the next deadline,
// interval / refresh rate after the previous one, so frames keep the rhythm
// vertical sync would give them.
#include <cstdint>

namespace vx {

class Clock;

class PresentPacer {
 public:
  explicit PresentPacer(Clock& clock) : clock_(clock) {}

  // Sleeps until interval / refreshHz seconds after the previous deadline
  // (60 Hz when refreshHz is not positive). The first call, a call with
  // interval 0, and a call that comes later than its deadline do not sleep
  // and start the rhythm anew from now.
  void pace(uint32_t interval, double refreshHz);
  // Forgets the rhythm (e.g. when the display accepts the interval again).
  void reset() { lastDeadline_ = -1; }

 private:
  Clock& clock_;
  int64_t lastDeadline_ = -1;
};

}  // namespace vx
