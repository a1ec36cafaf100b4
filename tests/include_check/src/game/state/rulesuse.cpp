// Fixture: stored data reaching the rules.
#include "game/save/binaryio.h"
#include "game/item/item.h"
