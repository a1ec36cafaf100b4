#pragma once
// The HUD's direction arrows: eight arrows in a circle around the player
// while the turn-in-place key is held, one per direction, red where an enemy
// the player can perceive stands in line (along the room, or next to the
// player in a corridor); in diagonal mode only the four diagonals, all white,
// with a marker in the middle. The colours are worked out when the node
// turns shown and stay while it stays shown. Main thread only.
#include <array>
#include <cstdint>

#include "game/ui/uiobject.h"
#include "game/ui/uisprite.h"

class CActor;
class CDungeonMap;

namespace Orrin::UI {

struct HudState;

// An actor whose presence lights an arrow: an enemy or boss without
// StealthEx, and without Stealth unless stealth is seen.
bool IsPerceivableEnemy(const CActor* actor, bool stealthSeen);

// Which arrows show and which of them are red (bit i: direction i), and
// whether the arrows and the centre marker show at all.
struct ArrowPattern {
  bool arrowsShown = false;
  bool centreShown = false;
  uint8_t shown = 0;
  uint8_t red = 0;
};

// The pattern for the map's player in the mode (0 all directions, 1
// diagonals only). No player, or a blind one: no arrows.
ArrowPattern ComputeArrowPattern(const CDungeonMap* map, uint8_t mode, bool stealthSeen);

class DirectionArrows : public UIObject {
 public:
  enum Mode : uint8_t { AllDirections = 0, DiagonalsOnly = 1 };
  static constexpr float kRadius = 100.0f;

  // state: whose floor the arrows look at (null: none, no arrows).
  DirectionArrows(int32_t id, const HudState* state);

  void Build() override;
  void Start() override;
  void OnActivate() override;
  void OnDeactivate() override;

  // Written before Show.
  void SetMode(uint8_t mode) { mode_ = mode; }
  uint8_t GetMode() const { return mode_; }
  // Shows the pattern (used by OnActivate with the current dungeon's map).
  void ApplyPattern(const ArrowPattern& pattern);

  UIObject* GetArrowGroup() const { return arrowGroup_; }
  UISprite* GetArrow(int i) const { return arrows_[static_cast<size_t>(i)]; }
  UISprite* GetCentre() const { return centre_; }

 private:
  UIObject* arrowGroup_ = nullptr;
  std::array<UISprite*, 8> arrows_{};
  UISprite* centre_ = nullptr;
  const HudState* state_;
  uint8_t mode_ = AllDirections;
};

}  // namespace Orrin::UI
