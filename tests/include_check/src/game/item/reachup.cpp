// Fixture: an item reaching up to the application layer.
#include <vector>
#include "game/app/gamemanager.h"
