#pragma once
// The sentence on how a run ended, built from a run result over a route
// table (the result screen hands in its visit's). Main thread only: it reads
// the text pool, the actor status tables and the item texts.
#include <string>

class RouteDescSet;
struct RunResult;

// The end message of the result with the route table's dungeon names, zone
// names and clear texts. Empty when the texts are missing, when there is no
// table, and when the result's dungeon lies outside it (a loaded result may
// hold any number).
std::string BuildRunEndMessage(const RunResult& result, const RouteDescSet* routes);

// The display name of an item kind (the first text of the kind's item text
// entry); empty when the kind has none.
std::string GetItemKindName(int category, int type);
