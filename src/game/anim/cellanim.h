#pragma once
// Cell animation: a sprite sheet of equal cells laid out in rows, played
// frame by frame in segments (first to last frame, backwards when last is
// below first). Each segment holds its last frame one frame time, then the
// next segment plays from its own state; after the last one the animation
// loops or stays on that frame. Times are seconds of game time. Main thread only.
//
//   CellAnim cells;
//   cells.AddSegment(sheetWidth, 64, 64, 0, 7, 0.1f);   // frames 0..7, 10 per second
//   cells.Advance(dt, true);
//   Orrin::Graphics::Rect source = cells.GetFrameRect();
#include <cstdint>

#include "engine/graphics/vertex48.h"
#include "game/anim/blocklist.h"

struct CellAnimSegment {
  uint16_t cellWidth;
  uint16_t cellHeight;
  uint16_t first;
  uint16_t last;
  uint16_t current;
  uint16_t columns;  // cells per row of the sheet, at least 1
  float frameTime;   // seconds per frame
  float elapsed;

  bool IsBackwards() const { return last < first; }
};

class CellAnim {
 public:
  // Columns = sheet width (truncated) / cell width; a cell width of 0 adds
  // nothing. The new segment becomes current when there is none.
  void AddSegment(float sheetWidth, uint16_t cellWidth, uint16_t cellHeight, uint16_t first, uint16_t last,
                  float frameTime);
  void Clear();
  // Every segment back on its first frame; the first one current.
  void Restart();
  // Every segment on its last frame, held out; the last one current.
  void JumpToEnd();
  void Advance(float dt, bool loop);
  // The current segment has frames or frame time left.
  bool IsPlaying() const;
  // The current frame's cell, from the texture's origin; empty without a segment.
  Orrin::Graphics::Rect GetFrameRect() const;
  uint16_t GetCellWidth() const { return current_ ? current_->cellWidth : 0; }
  uint16_t GetCellHeight() const { return current_ ? current_->cellHeight : 0; }
  // The sum of |last - first| frame times.
  float GetLength() const;
  bool IsEmpty() const { return segments_.empty(); }
  const CellAnimSegment* GetCurrent() const { return current_; }
  void ReleaseStorage() {
    segments_.release();
    current_ = nullptr;
  }

 private:
  // The segment after the current one, or null.
  CellAnimSegment* Next() const;

  BlockList<CellAnimSegment> segments_;
  CellAnimSegment* current_ = nullptr;
};
