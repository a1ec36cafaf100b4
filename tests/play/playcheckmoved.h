#pragma once
// orrin-play-check --moved: whether the landforms of a pictured visit moved
// between two pictures of the same floor taken some frames apart.
#include <string>

// Reads the "frame: view" and "frame: landform" lines of the first picture's
// transcript (playvisit.h) and compares the two pictures inside each
// landform's box, the game's view letterboxed into the picture as the game
// shows it. Every landform must lie in the picture, and in each box of an
// animated kind at least `share` percent of the pixels must differ. Prints a line per landform;
// 0 when all moved, 1 otherwise (each failure named).
int CheckLandformsMoved(const std::string& first, const std::string& later, const std::string& transcript,
                        int share);
