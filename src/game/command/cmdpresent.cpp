#include "game/command/cmdpresent.h"

#include "game/dungeon/messagelog.h"
#include "game/sound/soundmanager.h"

bool CCmdWait::Update(float dt) {
  remaining_ -= dt;
  return dt >= remaining_;
}

bool CCmdPlaySE::Update(float dt) {
  delay_ -= dt;
  if (delay_ > 0.0f) return false;
  CSoundManager::getInstance()->playSe(id_);
  return true;
}

bool CCmdPlayJingle::Update(float dt) {
  delay_ -= dt;
  if (delay_ > 0.0f) return false;
  CSoundManager::getInstance()->playJingle(id_);
  return true;
}

bool CCmdLogMessage::Update(float dt) {
  elapsed_ += dt;
  if (elapsed_ < delay_) return false;
  // A result without damage or heal queues its line all the same: it writes nothing.
  if (!text_.empty()) MessageLog::getInstance().AddMessage(text_, flag_);
  return true;
}
