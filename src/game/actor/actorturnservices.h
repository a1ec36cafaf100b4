#pragma once
// ActorTurnServices: what an actor's turn processing (actorturn.cpp) asks of
// the floor around it: the actions it queues, the death it registers, the
// dungeon's and floor's descriptions. The floor play installs the hooks for
// the length of a floor; an absent hook answers as a floor without that rule
// (nothing queued, no death registered, not a puzzle dungeon, no turn limit,
// no dark floor, no darkness caster). Main thread only.
#include <cstdint>
#include <functional>
#include <optional>

#include "game/dungeon/qzpoint.h"

class CActor;
class CItem;
struct DeadInfo;

struct ActorTurnServices {
  // The actor stands where it may no longer stand: it is warped elsewhere.
  std::function<void(CActor& actor)> queueWarp;
  // The actor's level changes by delta steps.
  std::function<void(CActor& actor, int delta)> queueLevelUp;
  // The Burnout orb fires on the actor.
  std::function<void(CActor& actor)> queueBurnout;
  // A count orb (Bliss, Adjudgment) has reached its count on the actor.
  std::function<void(CActor& actor, int orbType)> queueOrbInvoke;
  // The player collects an item lying on the cell (materials and power
  // items), alongside whatever plays.
  std::function<void(CActor& actor, CItem& item, const Orrin::Primitive::QzPoint& cell)> queueCollect;
  // The death joins the turn's death list.
  std::function<void(const DeadInfo& info)> registerDeath;
  // Whether the dungeon is a puzzle dungeon.
  std::function<bool()> puzzleDungeon;
  // The dungeon's last turn-limit warning (its third caution turn count); none without one.
  std::function<std::optional<int>()> lastCautionTurn;
  // Whether the current floor is dark by its description.
  std::function<bool()> floorDimness;
  // Whether a live darkness caster keeps the actor in its darkness.
  std::function<bool(const CActor& actor)> darknessLinked;
  // A player-side actor entered the room: on an ordinary floor, a monster
  // house whose event is still pending plays it (music, text, screen
  // effects), uses it up and unlocks its trophy. True when it played.
  std::function<bool(int room)> playMonsterHouseEvent;

  static ActorTurnServices& getInstance();
};
