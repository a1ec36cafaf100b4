#pragma once
// The attack-method base lives with the attack methods; actor code that owns
// methods includes it from here.
#include "game/attack/attackmethod.h"
