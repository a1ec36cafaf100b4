// The message log keeps each line with its backlog-only flag.
#include <gtest/gtest.h>

#include "game/dungeon/messagelog.h"

namespace {

TEST(MessageLog, KeepsLinesWithTheirBacklogFlag) {
  MessageLog& log = MessageLog::GetInstance();
  log.Clear();
  log.AddMessage("shown");
  log.AddMessage("backlog only", 1);
  log.AddMessage("other flag", 2);  // only 1 keeps a line off the screen
  ASSERT_EQ(log.GetLines().size(), 3u);
  EXPECT_EQ(log.GetLines()[0].text, "shown");
  EXPECT_FALSE(log.GetLines()[0].backlogOnly);
  EXPECT_TRUE(log.GetLines()[1].backlogOnly);
  EXPECT_FALSE(log.GetLines()[2].backlogOnly);
  log.Clear();
  EXPECT_TRUE(log.GetLines().empty());
}

}  // namespace
