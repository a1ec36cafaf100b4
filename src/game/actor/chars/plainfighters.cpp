/*
 * Gives each plain fighter its walking or attack timing where it has its own, then the strike as
 * its attack method. The Setup methods retime loaded rows through SetAnimFps or install rows built
 * by EightCellWalk, and finish by adding kStrikeOnlyMethods. Classes built on StrikeOnlyBehaviour
 * empty the method list themselves; the others append to it and count on its being empty.
 */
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

void MobFairy::Setup() {
  charsteps::ReportMissingLooks(*GetActor(), "MobFairy", GetActor()->actorType_);
  StrikeOnlyBehaviour::Setup();
}

void Ghost::Setup() {
  CActor* owner = GetActor();
  for (int d = 0; d < DirectionCount; ++d) {
    charsteps::SetAnimFps(*owner, AnimIndex::Walk + d, kWalkFps);
    charsteps::SetAnimFps(*owner, AnimIndex::Attack + d, kAttackFps);
  }
  StrikeOnlyBehaviour::Setup();
}

namespace {

// A walking set drawn on sheet cells 0 to 63: direction d loops cells
// 8d .. 8d + 7 at `fps`.
AnimDef EightCellWalk(int direction, int fps) {
  constexpr int kCellsPerDirection = 8;
  AnimDef def;
  def.loops = -1;
  def.fps = static_cast<int8_t>(fps);
  def.frameCount = kCellsPerDirection;
  for (int i = 0; i < kCellsPerDirection; ++i) {
    // Direction 3 takes cells 24 to 31. The quotient by kFramesPerPage picks the page and the
    // remainder the frame on it, so a row may cross from one page to the next.
    const int cell = kCellsPerDirection * direction + i;
    def.frames.push_back(static_cast<uint16_t>(cell % kFramesPerPage));
    def.pages.push_back(static_cast<uint16_t>(cell / kFramesPerPage));
  }
  return def;
}

}  // namespace

AnimDef Palvorth::RankFiveWalk(int direction) {
  constexpr int kSetFps = 20;
  return EightCellWalk(direction, kSetFps);
}

void Palvorth::Setup() {
  CActor* owner = GetActor();
  const bool ownWalk = owner->rank_ == kOwnWalkRank;
  for (int d = 0; d < DirectionCount; ++d) {
    // The new row must go in before the speed is set: it arrives with 20 frames a second, and the
    // next line brings it to 15.
    if (ownWalk) owner->SetAnimation(AnimIndex::Walk + d, RankFiveWalk(d));
    charsteps::SetAnimFps(*owner, AnimIndex::Walk + d, ownWalk ? kOwnWalkFps : kWalkFps);
  }
  AddSkills(*this, kStrikeOnlyMethods);
}

AnimDef Mobtengu::Walk(int direction) { return EightCellWalk(direction, kWalkFps); }

void Mobtengu::Setup() {
  CActor* owner = GetActor();
  charsteps::ReportMissingLooks(*owner, "Mobtengu", owner->actorType_);
  for (int d = 0; d < DirectionCount; ++d) owner->SetAnimation(AnimIndex::Walk + d, Walk(d));
  AddSkills(*this, kStrikeOnlyMethods);
}

void Trobble::Setup() {
  CActor* owner = GetActor();
  charsteps::ReportMissingLooks(*owner, "Trobble", owner->actorType_);
  for (int d = 0; d < DirectionCount; ++d) charsteps::SetAnimFps(*owner, AnimIndex::Walk + d, kWalkFps);
  AddSkills(*this, kStrikeOnlyMethods);
}
