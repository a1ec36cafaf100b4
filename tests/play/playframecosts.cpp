/*
 * Times each frame from one update's start to the next and prints those that reach the threshold
 * to standard error. The calls must come in the order BeforeUpdate, AfterUpdate, BeforeRender,
 * AfterRender. A frame's figures collect in the members until the following BeforeUpdate reports
 * and then resets them. Picture loads come from a running total, so each stage takes the
 * difference from a shared baseline and moves it on.
 */
#include "play/playframecosts.h"

#include <cstdio>

#include "game/app/gamemanager.h"

namespace {

double Milliseconds(std::chrono::steady_clock::duration span) {
  return std::chrono::duration<double, std::milli>(span).count();
}

// The immediate loads since `before`, and `before` brought up to now.
CTextureContainer::ImmediateLoads LoadsSince(CTextureContainer::ImmediateLoads& before) {
  const CTextureContainer::ImmediateLoads now = CTextureContainer::getInstance().getImmediateLoads();
  const CTextureContainer::ImmediateLoads since{now.calls - before.calls, now.seconds - before.seconds};
  before = now;
  return since;
}

double SetupSeconds(const CDungeon::SetupTimes& t) { return t.describe + t.build + t.place + t.populate + t.present; }

bool SameSetup(const CDungeon::SetupTimes& a, const CDungeon::SetupTimes& b) {
  return a.describe == b.describe && a.build == b.build && a.place == b.place && a.populate == b.populate &&
         a.present == b.present;
}

}  // namespace

void FrameCosts::BeforeUpdate(const char* scene) {
  const Clock::time_point now = Clock::now();
  // The report has to come before the resets below, which overwrite the ended frame's figures; the
  // first call has no frame to report.
  if (started_) ReportFrame(now, scene);
  started_ = true;
  ++frame_;
  frameStart_ = now;
  // Cleared here because AfterRender adds to it: a frame may render several times, or not at all
  // and then shows 0.
  renderMs_ = 0.0;
  renderLoads_ = {};
  setUp_ = false;
  loadsBefore_ = CTextureContainer::getInstance().getImmediateLoads();
  dungeon_ = CGameManager::GetInstance()->getDungeon();
  if (dungeon_) setupBefore_ = dungeon_->GetSetupTimes();
}

void FrameCosts::AfterUpdate() {
  updateMs_ = Milliseconds(Clock::now() - frameStart_);
  updateLoads_ = LoadsSince(loadsBefore_);
  // A floor was set up in this update when its dungeon has times, other
  // than before (a dungeon made anew has none until its first set-up).
  const CDungeon* dungeon = CGameManager::GetInstance()->getDungeon();
  if (dungeon) {
    const CDungeon::SetupTimes& times = dungeon->GetSetupTimes();
    // With no dungeon before the update, dungeon_ is null, so one that now has times counts as set
    // up. The old pointer is only compared, never followed.
    setUp_ = SetupSeconds(times) > 0.0 && (dungeon != dungeon_ || !SameSetup(times, setupBefore_));
    if (setUp_) setup_ = times;
  }
}

void FrameCosts::BeforeRender() { renderStart_ = Clock::now(); }

void FrameCosts::AfterRender() {
  renderMs_ += Milliseconds(Clock::now() - renderStart_);
  const CTextureContainer::ImmediateLoads loads = LoadsSince(loadsBefore_);
  renderLoads_.calls += loads.calls;
  renderLoads_.seconds += loads.seconds;
}

void FrameCosts::ReportFrame(Clock::time_point end, const char* scene) {
  const double total = Milliseconds(end - frameStart_);
  if (total < thresholdMs_) return;
  // Load times already lie within update and render, so they are not subtracted again: 60 ms total
  // with update 20 and render 30 leaves rest 10.
  std::fprintf(stderr,
               "frame cost: frame %lld, scene %s, %.1f ms: update %.1f ms (pictures loaded at once: %lld calls, %.1f ms), "
               "render %.1f ms (pictures loaded at once: %lld calls, %.1f ms), rest %.1f ms\n",
               static_cast<long long>(frame_), scene, total, updateMs_, static_cast<long long>(updateLoads_.calls),
               updateLoads_.seconds * 1e3, renderMs_, static_cast<long long>(renderLoads_.calls),
               renderLoads_.seconds * 1e3, total - updateMs_ - renderMs_);
  // Without this flag setup_ may still hold an earlier floor's times.
  if (setUp_) {
    const double sum = SetupSeconds(setup_);
    std::fprintf(stderr,
                 "frame cost: floor set-up %.1f ms: describe %.1f, build %.1f, place %.1f, populate %.1f, present %.1f "
                 "ms\n",
                 sum * 1e3, setup_.describe * 1e3, setup_.build * 1e3, setup_.place * 1e3, setup_.populate * 1e3,
                 setup_.present * 1e3);
  }
}
