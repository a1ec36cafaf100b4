#pragma once
// What Pellidor's skill files share: the jumps' tests of side, hostility and
// life, a cell's pixel, the log lines and their tally, and the CannonShot
// count the long limbs, the ring and the river wave read.
#include <cstdint>
#include <string>

#include "game/dungeon/gameobj.h"
#include "game/dungeon/qzpoint.h"

class CActor;
enum class eActorCategory : uint8_t;

inline constexpr const char* kPellidorJumpAverageKey = "const_g_pszAttackActionMessage_2";

// The damage of one use over the targets it hurt, for the average line.
struct PellidorJumpTally {
  int total = 0;
  int damaged = 0;
};

bool PellidorJumpPlayerSide(eActorCategory c);
// A candidate the user may come down on.
bool PellidorJumpHostile(const CActor& user, const CActor& other);
bool PellidorJumpLive(const CActor* actor);
FloatPoint PellidorJumpCellPixel(const CActor& user, const Orrin::Primitive::QzPoint& cell);
std::string PellidorJumpLine(const char* key, const CActor& user);
uint32_t PellidorLimbCannon(const IGameObj* user);
