#include "game/dungeon/messagelog.h"

MessageLog& MessageLog::GetInstance() {
  static MessageLog log;
  return log;
}

void MessageLog::AddMessage(const std::string& text, int flag) {
  if (lines_.size() >= kCapacity) lines_.pop_front();
  lines_.push_back({text, flag == 1});
  if (listener_) listener_(lines_.back());
}
