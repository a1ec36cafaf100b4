#pragma once
// The voice step: a line of an actor's system-voice group, optionally waiting
// until the voice has ended. Times follow cmdtiming.h. Main thread only.
#include "game/command/cmdtiming.h"
#include "game/command/command.h"
#include "game/sound/soundenums.h"

class CActor;

// While the delay counts down the step waits (also in the Update in which it
// reaches 0); the next Update plays the group's line at its default chance.
// With wait-for-voice set, the voice volume above 0 and a line started, the
// step then waits until that line has ended; otherwise (no line: a missed
// chance, a silent actor, none) it finishes with the playing Update.
class CCmdSystemVoice final : public ICommand {
 public:
  CCmdSystemVoice(CActor* actor, int group, float delay, bool waitForVoice = false, bool blocking = false)
      : actor_(actor), group_(group), clock_(delay), waitForVoice_(waitForVoice), blocking_(blocking) {}
  CCmdSystemVoice(CActor* actor, eVoiceGroup group, float delay, bool waitForVoice = false, bool blocking = false)
      : CCmdSystemVoice(actor, static_cast<int>(group), delay, waitForVoice, blocking) {}
  eCommandType GetType() const override { return eCommandType::SystemVoice; }
  bool IsBlocking() const override { return blocking_; }
  bool Update(float dt) override;

  int GetGroup() const { return group_; }
  const CActor* GetActor() const { return actor_; }
  float GetDelay() const { return clock_.delay; }

 private:
  CActor* actor_;
  int group_;
  CmdDelayClock clock_;
  bool waitForVoice_;
  bool blocking_;
  bool started_ = false;
  int voiceId_ = -1;  // the line this step started and waits on
};
