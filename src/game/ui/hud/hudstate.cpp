/*
 * Answers the frames' questions about actors and turns from whatever fields are set: a missing map
 * yields null, a missing game or turn counter 0.
 */
#include "game/ui/hud/hudstate.h"

#include "game/dungeon/dungeonmap.h"
#include "game/state/gamedata.h"

namespace Orrin::UI {

CActor* HudState::Player() const { return map != nullptr ? map->PartyMember(CDungeonMap::kViewerIndex) : nullptr; }

CActor* HudState::Partner(int32_t index) const {
  return map != nullptr && index >= 0 ? map->PartyMember(index) : nullptr;
}

int32_t HudState::RunTurns() const {
  if (game == nullptr) return 0;
  return game->run.turns + (floorTurns ? floorTurns() : 0);
}

}  // namespace Orrin::UI
