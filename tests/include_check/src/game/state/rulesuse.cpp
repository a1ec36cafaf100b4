// Fixture: stored data reaching the rules, below a comment on a range [0, n).
#include "game/files/binaryio.h"
#include "game/item/item.h"
