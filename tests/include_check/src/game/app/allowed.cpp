// Fixture: the application layer may include itself and the platform-neutral framework.
#include "game/app/gamemanager.h"
#include "vx/platform/window.h"
