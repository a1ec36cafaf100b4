/*
 * Steps a cell number through a chain of segments and turns it into a source rectangle. Advance
 * moves the clock and frame of the segment current_ points at and hands over to the following one;
 * GetFrameRect reads that frame. current_ points into the block list, so code that empties the
 * list must reset it too.
 */
#include "game/anim/cellanim.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

void CellAnim::AddSegment(float sheetWidth, uint16_t cellWidth, uint16_t cellHeight, uint16_t first, uint16_t last,
                          float frameTime) {
  if (cellWidth == 0) return;
  // A sheet narrower than one cell still has one column (no division by 0
  // later); a width beyond any int (or NaN) is clamped before it is cut.
  const float across = std::clamp(sheetWidth, 0.0f, 65535.0f * 65536.0f);
  // NaN passes through the clamp and fails the self-comparison, giving one column. A sheet 512
  // wide with cells 64 wide gives 8.
  const int64_t fit = across == across ? static_cast<int64_t>(across) / cellWidth : 1;
  const int columns = static_cast<int>(std::clamp<int64_t>(fit, 1, 0xFFFF));
  CellAnimSegment& s = segments_.emplace(CellAnimSegment{cellWidth, cellHeight, first, last, first,
                                                         static_cast<uint16_t>(columns), frameTime, 0.0f});
  if (!current_) current_ = &s;
}

void CellAnim::Clear() {
  segments_.clear();
  current_ = nullptr;
}

void CellAnim::Restart() {
  segments_.forEach([](CellAnimSegment& s) {
    s.current = s.first;
    s.elapsed = 0.0f;
  });
  current_ = segments_.front();
}

void CellAnim::JumpToEnd() {
  segments_.forEach([](CellAnimSegment& s) {
    s.current = s.last;
    // A full frame time elapsed makes IsPlaying false, and a looping Advance then restarts.
    s.elapsed = s.frameTime;
  });
  current_ = segments_.back();
}

CellAnimSegment* CellAnim::Next() const {
  CellAnimSegment* next = nullptr;
  bool found = false;
  const_cast<BlockList<CellAnimSegment>&>(segments_).findIf([&](CellAnimSegment& s) {
    if (found) {
      next = &s;
      return true;
    }
    // Set only after the test above, so the match itself is skipped and the next segment visited
    // is the result.
    found = &s == current_;
    return false;
  });
  return next;
}

void CellAnim::Advance(float dt, bool loop) {
  if (!current_) return;
  CellAnimSegment& s = *current_;
  s.elapsed += dt;
  bool done = false;
  // A long step may cross several frames: with frames 0 to 2 of 0.25 s, a step of 0.625 s ends on
  // frame 2 with 0.125 s elapsed.
  while (s.elapsed >= s.frameTime) {
    if (s.current == s.last) {
      done = true;
      break;
    }
    s.current = static_cast<uint16_t>(s.IsBackwards() ? s.current - 1 : s.current + 1);
    s.elapsed -= s.frameTime;
  }
  if (!done) return;
  if (CellAnimSegment* next = Next()) {
    current_ = next;
  } else if (loop) {
    Restart();
  }
}

bool CellAnim::IsPlaying() const {
  return current_ && (current_->current != current_->last || current_->elapsed < current_->frameTime);
}

Orrin::Graphics::Rect CellAnim::GetFrameRect() const {
  if (!current_) return {};
  const CellAnimSegment& s = *current_;
  // Frame 10 with 8 columns of 64 by 64 cells is column 2, row 1: left 128, top 64.
  const float left = static_cast<float>(s.current % s.columns) * s.cellWidth;
  const float top = static_cast<float>(s.current / s.columns) * s.cellHeight;
  return {left, top, left + s.cellWidth, top + s.cellHeight};
}

float CellAnim::GetLength() const {
  float length = 0.0f;
  segments_.forEach([&](const CellAnimSegment& s) {
    length += static_cast<float>(std::abs(static_cast<int>(s.last) - static_cast<int>(s.first))) * s.frameTime;
  });
  return length;
}
