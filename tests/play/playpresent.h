#pragma once
// The key script's presentation steps: the versus screen of a boss fight or
// the turn-limit caution queued on the running floor through the action
// manager, as the floor's scripts queue them, and followed frame by frame in
// the transcript:
//
//   present: queued versus <kind>       (or "refused", or "no floor")
//   present: versus <kind> plays
//   present: versus <kind> ended after <n> frames
//
// One presentation is followed at a time; a later step follows its own. A
// versus screen the floor's script queued is followed too, from its first
// frame in the queue (without a "queued" line). Main thread only.
#include <cstdint>

#include "play/keyscript.h"

namespace play_present {

// Queues the step's presentation on the running floor and writes its line.
void Queue(const KeyScriptStep& step);

// Once a frame of floor play: notes when the followed presentation starts
// playing and when it has ended.
void OnFrame();

}  // namespace play_present
