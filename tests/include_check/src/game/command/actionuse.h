// Fixture: a command reaching the actions above it; the rules beside it and the layers below are fine.
#include "game/dungeon/gameobj.h"
#include "game/anim/animcontainer.h"
#include "game/action/action.h"
