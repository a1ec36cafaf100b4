#pragma once
// The content build's check of the actors the sample floors place: every
// actor type a floor's rows name (its "enemies" and "npcs", the enemies of
// its dungeon's monster houses, the keepers of its dungeon's shops and the
// guards a theft there brings), in the category it is placed in (keepers
// also as the enemies they turn into), must have for that category:
//  - at least one Status record, each with a name (a record-less actor is
//    drawn with nothing and named by the text "ActorDesc_100");
//  - a sprite sheet of its own (texture 1 or more) whose frame list in
//    "actor_tp.cat" loads and holds every frame the default animations of
//    the category play, each frame of some width and height on a page the
//    sheet holds (a page file that is there and not empty).
// It walks the mounted "dungeon.spk" as the dungeon check does and reads the
// mounted "actor.spk" and "actor_tp.cat"; a problem names the floor (or the
// dungeon) and the row that placed the type first. Main thread only; it
// replaces the game's actor status table.
#include <string>
#include <vector>

// True when nothing was found; otherwise false with one line per problem.
bool CheckFloorActors(std::vector<std::string>& problems);
