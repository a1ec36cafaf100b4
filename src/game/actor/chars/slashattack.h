#pragma once
// SlashAttack: the strike of the blade-handed characters. Armed, it is the
// weapon's strike; unarmed, its hit shows the rotating slash (hit_rotationB)
// with its own sound (SE0141) instead of the plain blow. Main thread only.
#include "game/attack/strikeattack.h"

class SlashAttack final : public CStrikeAttack {
 public:
  void Prepare(IGameObj* user, IGameObj* target, CCommandController* sequence) override;
};
