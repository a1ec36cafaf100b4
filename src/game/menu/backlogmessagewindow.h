#pragma once
// BacklogMessageWindow: the configuration menu's first page, the scrolling
// history of the dungeon message log (the log's backlog box, every line the
// game wrote, the last 255 of them). Nine rows show at a time; up and down
// scroll by a row, left and right by a page of nine, each with the cursor
// sound, and a scroll bar beside the rows shows where they stand. The page
// never holds the keys: its Poll answers -1, so the menu's own keys (back,
// the tabs) stay live. Main thread only.
#include <cstdint>

#include "game/menu/menu.h"

class RichTextLayout;

class BacklogMessageWindow final : public MenuWindow {
 public:
  static constexpr int32_t kVisibleRows = 9;
  // Where the rows are drawn.
  static constexpr float kRowsX = 72.0f;
  static constexpr float kRowsY = 187.0f;

  bool Open() override;
  int32_t Poll() override;
  void Draw() override;

  // Rows up from the newest row; 0 shows the newest nine.
  int32_t GetScroll() const { return scroll_; }
  int32_t GetTotalRows() const { return total_; }
  // The top row shown: its line (back from the newest) and row within the line.
  int32_t GetFirstLine() const { return firstLine_; }
  int32_t GetFirstRow() const { return firstRow_; }

  // The scroll bar's thumb as Draw places it: its top and the height of its
  // middle piece (0 for a thumb of the two caps alone).
  struct Thumb {
    int32_t top = 0;
    int32_t body = 0;
  };
  static Thumb ThumbFor(int32_t total, int32_t scroll);

 private:
  // Up (older) by n rows, or down for negative n, held inside the rows there are.
  void ScrollBy(int32_t n);
  void FindTopRow();

  RichTextLayout* box_ = nullptr;  // the message log's backlog box, taken at Open
  int32_t firstLine_ = 0;
  int32_t firstRow_ = 0;
  int32_t scroll_ = 0;
  int32_t total_ = 0;
};
