#pragma once
// orrin-play --careful: the careful player at the headless keyboard, a fixed
// policy a new player who takes care would follow, played through the
// player's own controller and the game's menus. Whenever the turn cycle waits
// for him, the first rule that applies decides:
//   1. below a third of his HP, he drinks a healing drink he carries and
//      knows, not frozen (opening the cross menu, its inventory arm, the
//      drink's tab and row, then Drink);
//   2. poisoned, he drinks a known antidote he carries; while the hunger
//      warning shows, he eats the first food he carries that is not frozen;
//      below a third of his HP with no such drink left, a foe in sight and
//      the stairs seen, he makes for the stairs and takes them;
//   3. a living foe stands next to him (a step he could take): he turns to it
//      and attacks;
//   4. above half his HP, he walks toward the nearest foe in his sight;
//   5. he walks to the nearest item lying in his sight (not shop goods,
//      traps or stairs), which he picks up on arrival;
//   6. he walks to the stairs once their cell is explored, and takes them
//      (the stair menu's way on); never a staircase back up; at half his HP
//      or below he first rests in place;
//   7. he walks to the nearest unexplored cell;
//   8. with nothing left to see on foot, he walks to the nearest room cell
//      he has not stood on (a hidden warp may join his room to another), or
//      onto a warp he knows of;
//   9. he steps in place (starving, he swings at the air).
// When the keys he held for a while took no turn (bound to the spot, say),
// his next turn is spent in place, after a drink or a meal he needs.
// Walking follows the route search of the game's actors. Keys are held
// until the turn cycle takes the action (or he has stepped, which a sped-up
// turn leaves open, or the facing he asked for is reached, or a while passes); menu keys are pressed for two frames (a menu
// cursor moves on a key's second held frame) and let go. An item errand
// whose menus do not go as expected within a while is cancelled, and that
// item is not tried again. Every other menu is left to the visit (a stair
// choice takes its way on, the rest is cancelled). Main thread only.
#include <cstdint>
#include <set>
#include <string>

#include "game/actor/routefinder.h"
#include "game/dungeon/qzpoint.h"
#include "game/item/item.h"
#include "game/menu/inventorymenu.h"
#include "play/playkeys.h"

class CActor;
class CDungeonMap;
class DungeonMenuController;
class IItemImpl;
class RouteDescSet;
class TurnManager;
struct RunResult;

class CarefulPlayer {
 public:
  // One floor-play frame: picks keys while the turn cycle waits for him,
  // works the menus of an item errand, lets keys go.
  void OnFrame();
  // Lets every key go and drops the errand.
  void ReleaseAll();
  // He works the open menus himself (an item errand): nobody else may answer them.
  bool WorksMenus() const { return errand_.item != nullptr; }

 private:
  // An item used through the cross menu and the inventory.
  struct Errand {
    const IItemImpl* item = nullptr;
    ItemCommand command = ItemCommand::Use;
    int frames = 0;
    int tabSteps = 0;
    bool confirmed = false;  // OK pressed on the action
  };

  void Decide(CActor& player, CDungeonMap& floor);
  // A step toward the goal; false without a route.
  bool WalkTo(CActor& player, const Orrin::Primitive::QzPoint& goal);
  void StartErrand(const IItemImpl* item, ItemCommand command);
  void WorkErrand(const TurnManager* turns, DungeonMenuController& menus);
  void DropErrand();
  // Presses a game key for a few frames (kPulseFrames).
  void Pulse(int gameKey);
  // The nearest cell he can walk to that `wanted` takes; false for none.
  template <class Wanted>
  static bool FindNearest(const CDungeonMap& floor, const CActor& player, Wanted&& wanted,
                          Orrin::Primitive::QzPoint& out);

  play_keys::HeldKeys held_;
  int heldFrames_ = 0;
  bool heldInVain_ = false;  // the last keys were held their while and no turn passed
  int releasedFrames_ = 0;
  int32_t turnAtPress_ = 0;
  Orrin::Primitive::QzPoint atPress_;  // his cell when the keys went down
  int faceWanted_ = -1;  // the facing a held turn waits for
  int pulseFrames_ = 0;  // frames a menu key stays down
  bool crossHeld_ = false;
  Errand errand_;
  std::set<const IItemImpl*> failedItems_;  // carried items whose errand did not go through
  std::set<int32_t> passedItems_;           // floor items he stood on and left lying
  std::set<size_t> trodden_;                // the cells of this floor he has stood on
  const CDungeonMap* floor_ = nullptr;
  RouteFinder route_;
};

struct lua_State;

namespace play_careful {

// What the player brings into a dungeon he arrives at after others: the file
// (tests/play/starts/) defines careful_arrival(), which gives him his bag,
// level and partner through the dungeon's own script library. It runs in the
// dungeon's state once his run's first floor is in play. False with the
// reason when the file cannot be read, does not load, defines no
// careful_arrival or fails.
bool Arrive(lua_State* L, const std::string& file, std::string& why);

// The line of a careful run once its result is recorded: "careful: run <n>,
// seed <s>, <outcome>, floor <f>, turns <t>: <the game's end message>".
std::string RunLine(int run, uint32_t seed, const RunResult& result, const RouteDescSet& routes);
// After the last run: "careful: runs <n>, cleared <c> (<percent>%)".
std::string ShareLine(int runs, int cleared);

}  // namespace play_careful
