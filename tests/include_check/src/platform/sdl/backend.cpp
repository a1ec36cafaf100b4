// Fixture: the platform may include SDL but not the game.
#include <SDL2/SDL.h>
#include "game/files/filesystem.h"
