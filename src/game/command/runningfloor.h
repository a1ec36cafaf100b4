#pragma once
// The floor of the running dungeon: the map the floor's objects live on, as
// the floor set-up gave it to the object manager; null outside a floor. Once
// the dungeon visit exists it answers this from the visit instead. Main
// thread only.
class CDungeonMap;

CDungeonMap* RunningFloorMap();
