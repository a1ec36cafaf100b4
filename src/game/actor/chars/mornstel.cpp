#include "game/actor/chars/mornstel.h"

#include "game/attack/strikeattack.h"

void Mornstel::Setup() { AddAttackMethod(new CStrikeAttack()); }
