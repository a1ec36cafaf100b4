// The paged grid cursor: wraps at both ends, stops at the ends without wrap,
// and moves its page by whole rows; an empty list moves nothing.
#include <gtest/gtest.h>

#include "game/ui/gridbox.h"

namespace {

using Orrin::UI::GridBox;

// Checks the grid cursor's Step on a bare list with four rows of three entries to a page, without
// any sprites or menus. Each case sets count, top and cursor, takes one step and compares the new
// position.
struct GridBoxTestList : GridBox<GridBoxTestList> {
  GridBoxTestList(int32_t entries, int32_t first, int32_t chosen) {
    count = entries;
    top = first;
    cursor = chosen;
    pageSize = 12;
    rows = 4;
    columns = 3;
  }
};

TEST(GridBoxTest, StepsWrapStopAndPageByRows) {
  struct Case {
    const char* name;
    int32_t count, top, cursor, step;
    bool wrap;
    int32_t wantTop, wantCursor;
  };
  // 93 entries fill 31 rows, so the last page starts at 93 - 12 = 81. A step beyond an end stops
  // there first; it wraps only from the end itself. From 10 down gives 13, whose row starts at 12,
  // so top becomes 3.
  const Case cases[] = {
      {"back from the first wraps to the last row", 93, 0, 0, -3, true, 81, 92},
      {"back by one from the first wraps too", 93, 0, 0, -1, true, 81, 92},
      {"back from the second row's start stops at 0", 93, 0, 1, -3, true, 0, 0},
      {"back without wrap stops at 0", 93, 0, 0, -1, false, 0, 0},
      {"up past the page top moves it a row", 93, 12, 13, -3, true, 9, 10},
      {"up inside the page keeps it", 93, 9, 13, -3, true, 9, 10},
      {"on from the last wraps to the first", 93, 81, 92, 1, true, 0, 0},
      {"down from 91 stops at the last", 93, 81, 91, 3, false, 81, 92},
      {"down past the page bottom puts its row at the bottom", 93, 0, 10, 3, false, 3, 13},
      {"right past the page bottom", 93, 0, 11, 1, true, 3, 12},
      {"a single page never scrolls", 5, 0, 3, 3, false, 0, 4},
      {"the last of a single page wraps to 0", 5, 0, 4, 1, true, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GridBoxTestList list(c.count, c.top, c.cursor);
    // True even where the cursor stays put, as at 0 without wrap; false is for the empty list.
    EXPECT_TRUE(list.Step(c.step, c.wrap));
    EXPECT_EQ(list.top, c.wantTop);
    EXPECT_EQ(list.cursor, c.wantCursor);
  }
}

TEST(GridBoxTest, AnEmptyListMovesNothing) {
  for (int32_t step : {-3, -1, 1, 3}) {
    GridBoxTestList list(0, 0, 0);
    EXPECT_FALSE(list.Step(step, true)) << step;
    EXPECT_EQ(list.cursor, 0);
    EXPECT_EQ(list.top, 0);
  }
}

}  // namespace
