// Fixture: a drawing service reaching the rules.
#include "game/actor/actor.h"
