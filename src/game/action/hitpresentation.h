#pragma once
// The seen presentation of a hit that hurt: the hit burst on the target's
// cell, its damage motion, hurt voice and hit sound, and its standing motion
// again `standDelay` seconds later unless the damage kills it; the burst
// plays until it has played out, or with `ownLength` for its own play time
// (a sequence that must end without the floor's objects running). Defined with
// the damage sequences (damagesequences.cpp). Main thread only.
#include <cstdint>

class CCommandController;
class IGameObj;

void PushHitPresentation(CCommandController& sequence, IGameObj* target, int32_t damage, float delay,
                         float standDelay, bool ownLength = false);
