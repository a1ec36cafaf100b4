// Fixture: the game reaching the platform directly.
#include <SDL2/SDL.h>
#include <unistd.h>
#include "platform/sdl/sdlapplication.h"
