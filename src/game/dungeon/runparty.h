#pragma once
// The party's part of a run's result: the rules read the live actors into the
// plain figures and snapshots the ranking record keeps.
#include <span>

class CActor;
struct CharacterSnapshot;
struct RunSources;

// Resets, then fills from a live actor: status, equipment totals and copies
// of the worn items (an item that cannot be copied leaves its slot empty,
// with a log line).
void CaptureSnapshot(CharacterSnapshot& snapshot, const CActor& actor);

// Sets the sources' player figures and the captures of the player and of
// each partner slot (a null partner is an empty slot). The actors must
// outlive the sources. A null player leaves the player unset.
void SetRunParty(RunSources& sources, const CActor* player, std::span<CActor* const> partners);
