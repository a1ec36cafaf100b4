#pragma once
// BattleServices: what the battle calculation asks of the run around it that
// the game state does not hold by itself. The dungeon visit installs the
// hooks while a floor exists; an absent hook answers as a plain run: misses
// are possible, nothing was ever stolen, no RaceKiller target.
//
// The player's money and the run's flag word come from the game state of
// GameServices (no game: no money, no flags). Main thread only.
#include <cstdint>
#include <functional>

class CActor;

// The unpaid shop goods carried off: ever, and in the current run.
struct TheftTotals {
  uint32_t ever = 0;
  uint32_t run = 0;
};

struct BattleServices {
  // True when every hit check succeeds without a roll: the route's "pazzle"
  // switch is on, or the floor's "enable_miss" is 0.
  std::function<bool()> everyHitLands;
  std::function<TheftTotals()> theftTotals;
  // The race (eActorRace) the actor's RaceKiller condition aims at; -1 none.
  std::function<int(const CActor& actor)> raceKillerTarget;

  static BattleServices& getInstance();
};

// Run flag bits read by the calculation (DungeonRunRecord::runFlags).
namespace BattleRunFlag {
inline constexpr int32_t HeartlessDrunk = 0x100;  // a player-side actor drank the heartless drink
inline constexpr int32_t UnfeelingDrunk = 0x200;  // a player-side actor drank the unfeeling drink
}  // namespace BattleRunFlag

// The thefts the records hold: ever, every character's robbed money summed
// (held at 999,999,999); this run, the run record's robbery value. 0 for
// what there is no record of. What the dungeon visit installs as theftTotals.
TheftTotals RecordedTheftTotals();

// The race the actor's RaceKiller aims at, as the skill that gave it kept it
// on the actor; what the dungeon visit installs as raceKillerTarget.
int RaceKillerRaceOf(const CActor& actor);

// The player's carried money; 0 without a game.
uint32_t BattleMoney();
// Takes up to `amount` from the player's money; the amount taken.
uint32_t SpendBattleMoney(uint32_t amount);
bool HasBattleRunFlag(int32_t bit);
