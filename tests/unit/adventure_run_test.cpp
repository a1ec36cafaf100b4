// The whole program, headless, playing the sample story scene as the first
// floor of the Lantern Caves starts it, with scripted keys through the game's
// input: every page, the backlog opened at the question and closed, the third
// answer taken through the choice window, on to the scene's end.
#include <gtest/gtest.h>

#include "support/adventure_run.h"

namespace {

TEST(AdventureRun, HeadlessPlaysTheSampleSceneToItsEndThroughTheChoice) {
  const orrin::test::AdventureRun run = orrin::test::runAdventure(true, 2);
  ASSERT_FALSE(run.end.hung) << run.output;
  EXPECT_EQ(run.end.signal, 0) << run.output;
  EXPECT_EQ(run.end.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("story: started=1 ended=1 choice=1 answers=3 answer=2 backlog=1"), std::string::npos)
      << run.output;
}

}  // namespace
