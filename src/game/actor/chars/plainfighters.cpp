#include "game/actor/chars/plainfighters.h"

#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/actor/actoranimdef.h"
#include "game/actor/chars/charskill.h"
#include "game/actor/chars/charsteps.h"

void StrikeOnlyBehaviour::Setup() {
  ClearAttackMethods();
  AddSkills(*this, kStrikeOnlyMethods);
}

void Ghost::Setup() {
  CActor* owner = GetActor();
  for (int d = 0; d < DirectionCount; ++d) {
    charsteps::SetAnimFps(*owner, AnimIndex::Walk + d, kWalkFps);
    charsteps::SetAnimFps(*owner, AnimIndex::Attack + d, kAttackFps);
  }
  StrikeOnlyBehaviour::Setup();
}

AnimDef Palvorth::RankFiveWalk(int direction) {
  constexpr int kCellsPerDirection = 8;
  constexpr int kSetFps = 20;
  AnimDef def;
  def.loops = -1;
  def.fps = kSetFps;
  def.frameCount = kCellsPerDirection;
  for (int i = 0; i < kCellsPerDirection; ++i) {
    const int cell = kCellsPerDirection * direction + i;
    def.frames.push_back(static_cast<uint16_t>(cell % kFramesPerPage));
    def.pages.push_back(static_cast<uint16_t>(cell / kFramesPerPage));
  }
  return def;
}

void Palvorth::Setup() {
  CActor* owner = GetActor();
  const bool ownWalk = owner->rank_ == kOwnWalkRank;
  for (int d = 0; d < DirectionCount; ++d) {
    if (ownWalk) owner->SetAnimation(AnimIndex::Walk + d, RankFiveWalk(d));
    charsteps::SetAnimFps(*owner, AnimIndex::Walk + d, ownWalk ? kOwnWalkFps : kWalkFps);
  }
  AddSkills(*this, kStrikeOnlyMethods);
}
