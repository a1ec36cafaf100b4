#pragma once
// The visit's part of the player's controller (PlayerControlServices): its
// menus, HUD and log view, the current dungeon's rules, the turn's death
// list, sounds and effects. Floor play installs it with the turn rules for
// the length of a floor and removes it with them. Main thread only.
#include <cstdint>

class CDungeon;

// The visit's current route's time limit in minutes (0 without a route).
int32_t CurrentRouteTimeLimit(const CDungeon& dungeon);

void InstallPlayerControlServices(CDungeon& dungeon);
void RemovePlayerControlServices();
