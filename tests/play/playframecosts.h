#pragma once
// orrin-play --frame-costs <ms>: each frame of a visit that took longer than
// the threshold, in parts, on standard error (the transcript stays as it is):
//
//   frame cost: frame <n>, scene <name>, <total> ms: update <u> ms (pictures
//     loaded at once: <k> calls, <p> ms), render <r> ms (pictures loaded at once:
//     <k> calls, <p> ms), rest <o> ms
//   frame cost: floor set-up <s> ms: describe <a>, build <b>, place <c>,
//     populate <d>, present <e> ms
//
// The total runs from one update's start to the next, so "rest" is what the
// main loop does outside the game's update and render: the present (where a
// software driver does the drawing), events, audio, pacing. The second line
// follows the frame whose update set a floor up (CDungeon::GetSetupTimes).
// Main thread only.
#include <chrono>
#include <cstdint>

#include "game/dungeon/dungeon.h"
#include "game/resource/texturecontainer.h"

class FrameCosts {
 public:
  explicit FrameCosts(double thresholdMs) : thresholdMs_(thresholdMs) {}

  // `scene`: the top scene's name now, which the frame that ends here ended on.
  void BeforeUpdate(const char* scene);
  void AfterUpdate();
  void BeforeRender();
  void AfterRender();

 private:
  using Clock = std::chrono::steady_clock;
  // The figures of the frame that ends as the next update begins.
  void ReportFrame(Clock::time_point end, const char* scene);

  double thresholdMs_;
  int64_t frame_ = 0;
  bool started_ = false;
  Clock::time_point frameStart_;
  double updateMs_ = 0.0;
  double renderMs_ = 0.0;
  Clock::time_point renderStart_;
  CTextureContainer::ImmediateLoads loadsBefore_;
  CTextureContainer::ImmediateLoads updateLoads_;
  CTextureContainer::ImmediateLoads renderLoads_;
  const CDungeon* dungeon_ = nullptr;
  CDungeon::SetupTimes setupBefore_;
  bool setUp_ = false;
  CDungeon::SetupTimes setup_;
};
