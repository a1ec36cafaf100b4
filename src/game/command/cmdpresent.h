#pragma once
// Command steps for pauses, sounds and log lines. Times follow cmdtiming.h.
// Main thread only.
#include <string>

#include "game/command/command.h"

// A pause. Each Update takes dt off the remaining time and the step finishes
// once dt is at least what remains, one frame before the time would run out
// completely (0.5 s at frames of 0.125 s ends on the third Update); a wait of
// 0 or less ends on its first Update. Blocking waits are how sequences pause
// between groups.
class CCmdWait final : public ICommand {
 public:
  CCmdWait(float seconds, bool blocking) : remaining_(seconds), blocking_(blocking) {}
  eCommandType GetType() const override { return eCommandType::Wait; }
  bool IsBlocking() const override { return blocking_; }
  bool Update(float dt) override;

 private:
  float remaining_;
  bool blocking_;
};

// Plays a sound effect once its delay has counted down to 0 (delay 0: in the
// first Update).
class CCmdPlaySE final : public ICommand {
 public:
  CCmdPlaySE(int id, float delay) : id_(id), delay_(delay) {}
  eCommandType GetType() const override { return eCommandType::PlaySound; }
  bool Update(float dt) override;

  int GetId() const { return id_; }
  float GetDelay() const { return delay_; }

 private:
  int id_;
  float delay_;
};

// Plays a jingle the same way.
class CCmdPlayJingle final : public ICommand {
 public:
  CCmdPlayJingle(int id, float delay) : id_(id), delay_(delay) {}
  eCommandType GetType() const override { return eCommandType::PlaySound; }
  bool Update(float dt) override;

 private:
  int id_;
  float delay_;
};

// At the delay: adds a line to the dungeon message log; flag 1 sends it to
// the backlog only. The text is copied when the step is made.
class CCmdLogMessage final : public ICommand {
 public:
  CCmdLogMessage(std::string text, float delay, int flag = 0) : text_(std::move(text)), delay_(delay), flag_(flag) {}
  eCommandType GetType() const override { return eCommandType::LogMessage; }
  bool Update(float dt) override;

  const std::string& GetText() const { return text_; }
  float GetDelay() const { return delay_; }
  int GetFlag() const { return flag_; }

 private:
  std::string text_;
  float delay_;
  int flag_;
  float elapsed_ = 0.0f;
};
