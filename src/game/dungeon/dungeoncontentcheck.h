#pragma once
// The content build's check of the dungeon data: loads the mounted
// "dungeon.spk" the way the game does (the route file in a state without the
// dungeon library; every dungeon with its floors in a state of its own) and
// lists what would break the game: a file that does not load or breaks what
// the readers require (see DungeonDescSet and RouteDescSet), fewer than two
// routes (a new game enters dungeon 1), a floor of a route without its file,
// what the game's own reading of a floor's tables finds (CheckFloorTables: a
// map size, a player start, an actor type, an enemy count), a generator kind
// outside 0..10, generator parameters the floor's layouts cannot use
// (CheckGeneratorParameters), a room candidate naming no table entry.
#include <functional>
#include <string>
#include <vector>

class DungeonDescSet;

// True when nothing was found; otherwise false with one line per problem.
bool CheckDungeonContent(std::vector<std::string>& problems);

// The walk the check makes, for the checks that look at what the floors
// hold: `dungeon` sees each route's dungeon file once it loads, `floor` each
// of its floors that loads (numbered from 1), each with the set holding it.
// What does not load is a problem, as above; true when none was added.
struct DungeonContentVisitor {
  std::function<void(const DungeonDescSet& set, int dungeon)> dungeon;
  std::function<void(const DungeonDescSet& set, int dungeon, int floor)> floor;
};
bool WalkDungeonContent(std::vector<std::string>& problems, const DungeonContentVisitor& visit);
