// The message log keeps each line with its backlog-only flag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

TEST(MessageLog, KeepsTheLastLinesAndTellsTheListener) {
  MessageLog& log = MessageLog::GetInstance();
  log.Clear();
  std::vector<std::string> heard;
  log.SetListener([&](const MessageLog::Line& line) { heard.push_back(line.text); });
  for (size_t i = 0; i < MessageLog::kCapacity + 2; ++i) log.AddMessage("line " + std::to_string(i));
  log.SetListener({});
  log.AddMessage("unheard");
  ASSERT_EQ(log.GetLines().size(), MessageLog::kCapacity);
  EXPECT_EQ(log.GetLines().front().text, "line 3") << "the oldest lines go first";
  EXPECT_EQ(log.GetLines().back().text, "unheard");
  ASSERT_EQ(heard.size(), MessageLog::kCapacity + 2);
  EXPECT_EQ(heard.front(), "line 0");
  log.Clear();
}

}  // namespace
