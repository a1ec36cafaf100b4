#pragma once
// The dungeon message log's lines: every line goes to the backlog; a line not
// flagged backlog-only also goes to the on-screen log. This holds the last
// kCapacity lines (the oldest goes first) and draws nothing; the message-log
// view takes them over. A listener hears of every new line. Main thread only.
#include <deque>
#include <functional>
#include <string>

class MessageLog {
 public:
  static constexpr size_t kCapacity = 255;
  struct Line {
    std::string text;
    bool backlogOnly = false;
  };
  using Listener = std::function<void(const Line& line)>;

  static MessageLog& GetInstance();
  // flag 1 = backlog only.
  void AddMessage(const std::string& text, int flag = 0);
  void Clear() { lines_.clear(); }
  const std::deque<Line>& GetLines() const { return lines_; }
  // One listener; an empty function removes it.
  void SetListener(Listener listener) { listener_ = std::move(listener); }

 private:
  std::deque<Line> lines_;
  Listener listener_;
};
