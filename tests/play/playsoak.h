#pragma once
// orrin-play --soak: the random-walk player at the headless keyboard, and the
// figures of a long run. The player acts only through the keys his own
// controller reads: once the turn cycle waits for him, he holds the attack
// key when a living foe stands on the cell he faces, otherwise the arrows of
// one step (two arrows for a diagonal), half the time a step of the route to
// the stairs, else a seeded random one. The keys are let go as soon as the
// turn cycle takes the action (or after a while, when nothing came of them,
// as walking into a wall only turns him). Every other actor keeps the
// controller the game gives it. Main thread only.
#include <cstdint>
#include <random>
#include <string>

#include "game/actor/routefinder.h"
#include "play/playkeys.h"

class SoakPlayer {
 public:
  explicit SoakPlayer(uint32_t seed) : random_(seed) {}

  // One floor-play frame: picks keys while the turn cycle waits for the
  // player, holds them, lets them go; after keys that passed no turn it waits
  // a turn in place.
  void OnFrame();
  // Lets every held key go.
  void ReleaseAll();
  // A frame that asks for an answer rather than a step (the title, a menu,
  // the result screen): a tap of the game key, held a few frames and let go
  // for a few, unless a tap is under way; the walk's keys go first. True
  // when this frame began a tap.
  bool TapFrame(int gameKey);

 private:
  // The direction of a step along the route to the stairs; -1 without stairs or route.
  int StairsDirection();

  std::mt19937 random_;
  RouteFinder route_;
  play_keys::HeldKeys held_;
  int heldFrames_ = 0;
  int releasedFrames_ = 0;
  int32_t turnAtPress_ = 0;
  // The last keys passed no turn (a step into a wall, or held fast by a bog):
  // the next press waits a turn in place.
  bool nothingPassed_ = false;
  int tapFrames_ = 0;  // frames left of the tap under way, its rest included
};

// What the soak measures of the process.
struct SoakFigures {
  // Kibibytes of a field of /proc/self/status ("VmRSS", "VmHWM"); -1 when unread.
  static long ProcStatusKb(const char* field);
  // Seconds of processor time of the process, user and system.
  static double CpuSeconds();
};
