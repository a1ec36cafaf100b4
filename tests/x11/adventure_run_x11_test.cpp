// The whole program on a real X server (Xvfb) with SDL and OpenGL, playing
// the sample story scene as the first floor of the Lantern Caves starts it:
// SDL key events drive it through every page, the backlog, the choice window
// (the second answer), its short movie and on to its end.
#include <gtest/gtest.h>

#include "support/adventure_run.h"

namespace {

TEST(AdventureRunX11, PlaysTheSampleSceneToItsEndThroughTheChoice) {
  const orrin::test::AdventureRun run = orrin::test::runAdventure(false, 1);
  ASSERT_FALSE(run.end.hung) << run.output;
  EXPECT_EQ(run.end.signal, 0) << run.output;
  EXPECT_EQ(run.end.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("story: started=1 ended=1 choice=1 answers=3 answer=1 backlog=1 movie=1"),
            std::string::npos)
      << run.output;
}

}  // namespace
