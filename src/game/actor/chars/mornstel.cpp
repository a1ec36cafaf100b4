/*
 * Gives every category the same shared strike-only rows.
 */
#include "game/actor/chars/mornstel.h"

#include "game/actor/chars/charskill.h"

void Mornstel::Setup() { AddSkills(*this, kStrikeOnlyMethods); }
