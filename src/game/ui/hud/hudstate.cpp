#include "game/ui/hud/hudstate.h"

#include "game/dungeon/dungeonmap.h"

namespace Orrin::UI {

CActor* HudState::Player() const { return map != nullptr ? map->GetViewer() : nullptr; }

CActor* HudState::Partner(int32_t index) const {
  if (map == nullptr || index < 0) return nullptr;
  const std::vector<CActor*>& friends = map->GetFriends();
  return static_cast<size_t>(index) < friends.size() ? friends[static_cast<size_t>(index)] : nullptr;
}

}  // namespace Orrin::UI
