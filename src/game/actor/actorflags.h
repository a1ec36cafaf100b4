#pragma once
// The actor data's race bits and stable states (ActorParams::raceBits_ and
// stableFlags_, bit i for value i), in the order the scripts name them.
#include <cstdint>

enum class eActorRace : int {
  Specter, God, Ear, Spirit, Human, Fairy, Puppet, Ogre, Overlord, Tsukumogami,
};
inline constexpr int ActorRaceCount = 10;

enum class eStableState : int {
  BarrageGuard, Parry, OverHard, FloorView, Ghost, InvalidBomb, InvalidDeath, InvalidIde,
  InvalidMoney, InvalidBlow, InvalidMove, InvalidCondition, InvalidTargetlost,
  InvalidPenetration, ReliefCondition, PlummetCondition, ReliefFixation, ReliefKiller,
  ReliefResist, InvalidLevelChange, InvalidMultiAttack, InvalidPowerDown, InvalidAllcancel,
  Alcohol, ICanFly, VampireHunter, SerialKiller, InvalidMetamorphose, AllKiller, Scapegoat,
};
inline constexpr int StableStateCount = 30;
