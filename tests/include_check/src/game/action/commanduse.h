// Fixture: an action using the command vocabulary below it, which is fine.
#include "game/command/command.h"
