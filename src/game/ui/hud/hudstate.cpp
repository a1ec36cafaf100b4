#include "game/ui/hud/hudstate.h"

#include "game/dungeon/dungeonmap.h"

namespace Orrin::UI {

CActor* HudState::Player() const { return map != nullptr ? map->PartyMember(CDungeonMap::kViewerIndex) : nullptr; }

CActor* HudState::Partner(int32_t index) const {
  return map != nullptr && index >= 0 ? map->PartyMember(index) : nullptr;
}

}  // namespace Orrin::UI
