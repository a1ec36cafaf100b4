#pragma once
// What the HUD frames read every frame: the running floor (its player, the
// viewer, and its partner list, its route and floor descriptions) and the
// game state (costumes, party power, the selected barrage slot, the run's
// turns). The HUD's owner keeps the record current and
// hands it to the frames it builds; the frames never reach further up.
// Empty fields answer as "nobody there". Main thread only.
#include <cstdint>
#include <functional>

class CActor;
class CDungeonMap;
class DungeonDescSet;
class GameData;
struct RouteDesc;

namespace Orrin::UI {

struct HudState {
  CDungeonMap* map = nullptr;
  GameData* game = nullptr;
  // The turns played on the floor so far (the turn manager's counter); the
  // game state's run record adds up only the floors left behind.
  std::function<int32_t()> floorTurns;
  // The running dungeon's route and the floor's descriptions (null, or unset:
  // none known).
  std::function<const RouteDesc*()> route;
  std::function<const DungeonDescSet*()> floorDescriptions;

  // The floor's player actor, or null.
  CActor* Player() const;
  // Entry `index` of the floor's partner list, or null past its end.
  CActor* Partner(int32_t index) const;
  // Member 0 is the player, member n >= 1 partner n - 1.
  CActor* Member(int32_t member) const { return member == 0 ? Player() : Partner(member - 1); }
  // The run's turns: the floors left behind and the one being played; 0 without a game.
  int32_t RunTurns() const;
};

}  // namespace Orrin::UI
