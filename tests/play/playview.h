#pragma once
// The harness's interactive view of a sample floor on the terminal: the
// floor dump's grid, a screenful at a time, with the room list below. Input
// is read from standard input a line at a time: arrow keys (ESC [ A..D, or
// h j k l) move the view by a quarter screen, an empty line takes the next
// seed, q ends. The archives must be mounted. Returns the exit status.
#include <cstdint>

int RunPlayView(int32_t dungeon, int32_t floor, uint32_t seed);
