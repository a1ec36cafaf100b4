#pragma once
// The content build's check of the item data: loads the mounted
// "item_desc.spk" the way the game does (LoadItemDatabase, which fails on a
// chunk that does not run, a missing Desc[i] or a container without its
// "stride" table) and lists what else would break the game: a "Desc" or
// CaptionDesc list longer or shorter than its category's type count, an
// equipment type without ranks or with ranks out of level order, a rank
// without its name (fewer text variants than ranks), an appearance number
// outside its enumeration, an empty Rarity* list.
#include <string>
#include <vector>

class ScriptManager;

// `scripts` is a state prepared as the start-up data load prepares it. True
// when nothing was found; otherwise false with one line per problem.
bool CheckItemContent(ScriptManager& scripts, std::vector<std::string>& problems);
// The checks after a load, on the loaded database.
void CheckLoadedItemDatabase(std::vector<std::string>& problems);
