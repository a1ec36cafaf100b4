#pragma once
// The dungeon message log's lines: every line goes to the backlog; a line not
// flagged backlog-only also goes to the on-screen log. This holds the lines
// and draws nothing; the message-log view takes them over. Main thread only.
#include <string>
#include <vector>

class MessageLog {
 public:
  struct Line {
    std::string text;
    bool backlogOnly = false;
  };

  static MessageLog& GetInstance();

  // flag 1 = backlog only.
  void AddMessage(const std::string& text, int flag = 0) { lines_.push_back({text, flag == 1}); }
  void Clear() { lines_.clear(); }
  const std::vector<Line>& GetLines() const { return lines_; }

 private:
  std::vector<Line> lines_;
};
