#pragma once
// orrin-play --visit: the game's application with a fresh game's dungeon
// scene as its first scene, entering dungeon `dungeon` at floor `floor`
// (1-based) from `seed`. Each message-log line goes to standard output, with
// the visit's state changes; `dump` lists the placed objects once floor play
// starts (kind, category or item kind, type, cell, facing). A story scene is
// closed after 30 frames (no reader). 0 when floor play was reached (and,
// with `frame`, the picture was written).
#include <cstdint>
#include <string>
#include <vector>

#include "game/dungeon/qzpoint.h"

struct VisitOptions {
  int32_t dungeon = 1;
  int32_t floor = 1;
  uint32_t seed = 1;
  bool headless = false;
  int frames = 0;  // 0: until the window closes
  bool dump = false;
  // When set: 20 frames into floor play the frame is saved as this PNG and the run ends.
  std::string frame;
  // When above 0: n turns are played by the player's test controller
  // (playturns.h), each ending with a line "turn t: x,y"; the last line reads
  // "turns <n>, floor <f>, outcome <name>".
  int turns = 0;
  std::vector<Orrin::Primitive::QzPoint> path;  // the cells the test controller walks
  bool walk = false;
  // The test controller strikes a foe next to it before it walks on.
  bool strike = false;
  // At the end of this turn the run is suspended (saved into the home
  // folder's slot, the visit leaves for the title); the last line then names
  // the floor the saved run goes on with.
  int suspendAt = 0;
  // Enters the run saved in the slot again instead of a fresh game.
  bool continueRun = false;
};

int RunVisit(const VisitOptions& options);

// Writes one line of the visit's transcript to standard output.
void PlayOut(const std::string& line);
