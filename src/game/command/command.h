#pragma once
// ICommand: one step of an action's presentation (play an animation, move a
// sprite, wait, play a sound, write a log line, call a game rule). A command
// controller owns the steps of one action and runs them in groups: every step
// of a group starts in the same frame, and a blocking step closes its group,
// so the next group waits until the whole group has finished.
//
// A step keeps its own time: its delay, start and end are counted from its
// first Update, which is the frame its group starts. Main thread only.
#include <cstdint>

// The step kinds. Several classes share a kind where they are variants of one
// step (sound effect and jingle; the effect steps; the two camera shakes; the
// two motion moves).
enum class eCommandType : int32_t {
  Wait = 0,
  SetVisibility = 1,
  PlayAnim = 2,
  AttackAnim = 4,
  DamageAnim = 5,
  IdleAnim = 6,
  PlaySound = 8,
  PlayEffect = 10,
  PlayOneShotEffect = 11,
  SetDirection = 12,
  SetLocation = 13,
  MoveLocation = 14,
  SetScaling = 15,
  SetAlpha = 16,
  LogMessage = 17,
  CallFunction = 19,
  SystemVoice = 20,
  MotionMove = 21,
  ShakeCamera = 22,
  ParabolicMove = 23,
  PlayCutIn = 24,
  Scaling = 25,
  Wiggle = 26,
  Fade = 27,
  Anim = 28,
  SetRotation = 29,
  Rotation = 30,
  SetColor = 31,
  DimnessUpdate = 33,
  MoveCamera = 35,
  MoveAnimation = 36,
  ShakeAnimation = 37,
};

class ICommand {
 public:
  virtual ~ICommand() = default;

  virtual eCommandType GetType() const = 0;
  // True closes the group this step belongs to.
  virtual bool IsBlocking() const { return false; }
  // Once, when the step's group starts, before any step of it is updated.
  virtual void OnStart() {}
  // One frame; true when the step has finished.
  virtual bool Update(float dt) {
    (void)dt;
    return true;
  }
  // Once, right after Update answered true.
  virtual void OnFinish() {}
};
