#pragma once
// The content build's check of what scripts call in the dungeon's script
// libraries: every "Dungeon.name", "GameObj.name", "Actor.name" and
// "Item.name" a script writes (outside comments and strings) must be a
// function of the table the dungeon visit publishes, so a misspelt or
// missing function fails the build instead of the floor at play time. The
// tables are taken from the real modules, built once in a state of their own
// without a dungeon. Main thread only.
#include <cstddef>
#include <string>
#include <vector>

// True when every reference names a published function; otherwise false with
// one "<name>:<line>: ..." line per unknown reference.
bool CheckLibraryReferences(const char* bytes, size_t size, const std::string& name,
                            std::vector<std::string>& problems);
