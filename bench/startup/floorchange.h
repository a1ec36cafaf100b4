#pragma once
// The floor change of the start-up probe (ORRIN_PROBE_UNTIL=stairs): on the
// first floor in play the player is put beside the floor's staircase and
// steps onto it with a move key, which opens its menu; the menu stays up for
// a player's moment of reading, then confirm takes the way on. The frame whose update
// sets the next floor up is timed from its update's start to the next one's
// (update, draw and present), with the pictures loaded at once in it.
// Benchmark use only; main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace orrin::bench {

struct FloorChangeCost {
  double frameMs = 0;       // the set-up frame, update to the next update
  double updateMs = 0;      // its update (the set-up itself)
  double loadedAtOnce = 0;  // pictures loaded at once in that frame
  double loadMs = 0;        // and the time they took
  // The mean frame while the floor is left, from confirm to the set-up
  // frame (the old floor drawn under the fade): what a frame costs anyway.
  double leavingFrameMs = 0;
};

class FloorChangeStep {
 public:
  enum class Result { Going, Done, Failed };
  // Presses (true) or lets go of (false) the keyboard key bound to a game key.
  using KeyPress = std::function<void(int gameKey, bool down)>;
  explicit FloorChangeStep(KeyPress press) : press_(std::move(press)) {}

  // At the start of each update, with the steady clock's seconds.
  void BeforeUpdate(double now);
  // After each update, with the clock's seconds (the first on the floor in
  // play begins the change); Done once the set-up frame is timed, Failed
  // with why() when the change cannot be made.
  Result AfterUpdate(double now);
  const FloorChangeCost& Cost() const { return cost_; }
  const char* why() const { return why_.c_str(); }

  // Frames the stair menu stays open before confirm, a player reading it.
  static constexpr int kMenuFrames = 60;
  // Frames the step's key is held, and within which the menu must open.
  static constexpr int kHoldFrames = 8;
  static constexpr int kStepFrames = 120;
  // Frames after confirm within which the next floor must be set up, and the
  // seconds it may take besides: unpaced frames on a busy machine can pass the
  // frame count while the loader threads still wait for a core.
  static constexpr int kChangeFrames = 60 * 20;
  static constexpr double kChangeSeconds = 60;

 private:
  enum class Stage { OpenMenu, Stepping, Reading, Confirming, Changing, Timing };
  Result fail(std::string why) {
    why_ = std::move(why);
    return Result::Failed;
  }

  KeyPress press_;
  Stage stage_ = Stage::OpenMenu;
  int frames_ = 0;
  int stepKey_ = -1;
  bool stepHeld_ = false;
  int stepHeldFrames_ = 0;
  double updateStart_ = 0;
  double changeStart_ = 0;
  double lastUpdate_ = 0;  // the previous update's start while changing
  double leavingSum_ = 0;
  int leavingFrames_ = 0;
  double setupFrameStart_ = 0;
  double setupBefore_ = 0;
  int64_t loadsBefore_ = 0;
  double loadSecondsBefore_ = 0;
  int64_t frameLoads_ = 0;  // at the current update's start
  double frameLoadSeconds_ = 0;
  std::string why_;
  FloorChangeCost cost_;
};

}  // namespace orrin::bench
