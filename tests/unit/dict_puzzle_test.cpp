// The puzzle lists: records by position, what the menu shows of them, and a
// table of the wrong kind.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "game/dictionaries/pazzledesc.h"
#include "support/log_capture.h"
#include "support/script_state.h"

namespace {

class PuzzleListTest : public orrin::test::ScriptStateTest {
 protected:
  // The list starts with a stale record, so a Load that only appended would show up. The check of
  // the stack top makes sure that Load pops whatever it pushes.
  std::vector<PazzleDesc> read(const std::string& chunk) {
    EXPECT_TRUE(run(chunk));
    std::vector<PazzleDesc> list{PazzleDesc{"stale", "", 9, 1}};
    PazzleDescTable::Load(L, list);
    EXPECT_EQ(lua_gettop(L), 0);
    return list;
  }
};

TEST_F(PuzzleListTest, EachElementGivesARecordAtItsPositionNotCleared) {
  const std::vector<PazzleDesc> list =
      read("PazzleDescTable = {} for i = 1, 10 do PazzleDescTable[i] = {name = 'P' .. i, description = 'd'} end"
           " PazzleDescTable[4] = {name = 'four'} PazzleDescTable[5] = 5");
  // Element 5 is a number but still takes its place as an empty record. Skipping it would shift
  // the later puzzles, whose index is their position: Lua element 1 has index 0.
  ASSERT_EQ(list.size(), 10u);
  for (size_t i = 0; i < list.size(); ++i) {
    EXPECT_EQ(list[i].index, static_cast<int32_t>(i));
    EXPECT_EQ(list[i].cleared, 0);
  }
  EXPECT_EQ(list[0].name, "P1");
  EXPECT_EQ(list[9].description, "d");
  EXPECT_TRUE(list[3].description.empty());
  EXPECT_TRUE(list[4].name.empty()) << "an element that is no table reads as empty";
}

TEST_F(PuzzleListTest, AnythingButATableGivesAnEmptyList) {
  for (const char* chunk : {"PazzleDescTable = {}", "PazzleDescTable = nil", "PazzleDescTable = 12",
                            "PazzleDescTable = 'abc'", "PazzleDescTable = function() end"}) {
    EXPECT_TRUE(read(chunk).empty()) << chunk;
  }
}

TEST(PuzzleMenuListTest, TheMenuShowsTheSolvedPuzzlesMarkedAndTheNextOne) {
  // The third name tells whether eGV existed while the chunk ran: it is 'enums' if so and 'none'
  // otherwise.
  const std::string chunk =
      "PazzleDescTable = {{name = 'a'}, {name = 'b'}, {name = eGV and 'enums' or 'none'}, {name = 'd'}}";
  struct Case {
    int32_t solved;
    size_t shown;
    size_t cleared;
  };
  // A count of 2 shows 3 puzzles with 2 marked. Counts above 4 stop at the list's length and
  // negative ones act as 0. With the largest int32, adding one for the next puzzle must not
  // overflow.
  for (const Case& c : {Case{0, 1, 0}, Case{2, 3, 2}, Case{3, 4, 3}, Case{9, 4, 4}, Case{-3, 1, 0},
                        Case{std::numeric_limits<int32_t>::max(), 4, 4}}) {
    SCOPED_TRACE(c.solved);
    std::vector<PazzleDesc> list;
    ScriptManager scripts;
    ASSERT_TRUE(scripts.Initialize());
    ASSERT_TRUE(PazzleDescTable::LoadFromChunk(scripts, chunk, "floor", c.solved, list));
    ASSERT_EQ(list.size(), c.shown);
    size_t cleared = 0;
    for (const PazzleDesc& desc : list) cleared += desc.cleared;
    EXPECT_EQ(cleared, c.cleared);
    // The marked puzzles are the first ones in the list, so the first is marked as soon as any is.
    EXPECT_EQ(list.front().cleared, c.cleared > 0 ? 1 : 0);
    if (list.size() > 2) {
      EXPECT_EQ(list[2].name, "enums") << "the game variables are published";
    }
  }
  // The list is filled beforehand to show that a failed load empties it, so no old puzzles stay on
  // the menu.
  std::vector<PazzleDesc> list(3);
  orrin::test::LogCapture log;
  ScriptManager scripts;
  ASSERT_TRUE(scripts.Initialize());
  EXPECT_FALSE(PazzleDescTable::LoadFromChunk(scripts, "PazzleDescTable = {", "floor", 0, list));
  EXPECT_TRUE(list.empty());
  // The variable is not the argument plus a fixed offset: 119 gives 27 and 3 gives 10.
  EXPECT_EQ(PazzleDescTable::SolvedCountVariable(119), 27);
  EXPECT_EQ(PazzleDescTable::SolvedCountVariable(3), 10);
}

}  // namespace
