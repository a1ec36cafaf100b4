#pragma once
// Cut-ins: numbered portrait effects the actions of a turn start by number.
// Playing one runs animation script 0 (CAnimContainer::CutIn) with the
// number and marks it seen in the play record (which may award the cut-in
// trophy) and in the run in progress. Main thread only.
class CAnimContainer;
class PlayRecord;
class DungeonRunRecord;

// The game's container and records.
void PlayCutIn(int cutIn);
void PlayCutIn(int cutIn, CAnimContainer& anims, PlayRecord& play, DungeonRunRecord& run);
