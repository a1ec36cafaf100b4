#pragma once
// The item rules the dungeon's stock lists are filtered with: the item black
// list with the dungeon's card bans, and the designated-card placeholders.
#include "game/dictionaries/dungeondescset.h"

DungeonDescSet::ItemRules DungeonItemRules();
