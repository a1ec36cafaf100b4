#pragma once
// The visit's part of the player's controller (PlayerControlServices): its
// menus and HUD (the screens the visit was handed), log view, the current dungeon's rules, the
// turn's death list, sounds and effects, and the floor's shop (its keepers,
// the conversation, the greeting and farewell at the shop room's door).
// Floor play installs it with the turn rules for the length of a floor and
// removes it with them. Main thread only.
#include <cstdint>

class CDungeon;
class CDungeonMap;

// The visit's current route's time limit in minutes (0 without a route).
int32_t CurrentRouteTimeLimit(const CDungeon& dungeon);

// The function keys' partner tactics: the floor's first partner, while it
// lives, takes the tactics (an ePartnerTactics, 0 to 3); true only when its
// tactics changed. No floor, no partner, a dead one or a value outside the
// tactics change nothing.
bool SetFirstPartnerTactics(CDungeonMap* floor, int32_t tactics);

void InstallPlayerControlServices(CDungeon& dungeon);
void RemovePlayerControlServices(CDungeon& dungeon);
