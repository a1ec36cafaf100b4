#include "game/dungeon/messagelog.h"

MessageLog& MessageLog::GetInstance() {
  static MessageLog log;
  return log;
}
