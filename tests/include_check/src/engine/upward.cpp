// Fixture: the engine reaching up to the game.
#include "engine/scene/scenebase.h"
#include "game/state/gamedata.h"
