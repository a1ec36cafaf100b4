#pragma once
// CMiniMapAccentMenu: the quick settings shown while the player holds the
// minimap key. The floor's minimap is shown highlighted over a dimmed screen,
// and four settings change at once without leaving the floor: OK flips the
// status layout (easy / standard), Cancel steps the minimap mode (3 hides the
// minimap), Function 1 steps the game speed (1.0, 1.5, 2.0), and the
// direction keys or the first pad's right stick set the first partner's
// action mode (its tactics). Releasing the minimap key closes the menu and
// re-applies the key bindings. The settings live in the services record's
// GameSetting, so the next save writes them.
//
// Opened by the player's turn loop; the parameter is not read. Main thread only.
#include <cstdint>
#include <functional>

#include "engine/input/inputdevice.h"
#include "game/menu/dungeonmenucontroller.h"
#include "game/menu/menu.h"

class CMiniMapAccentMenu final : public Menu {
 public:
  // The right stick (x right, y up, each -1..1); by default the input
  // system's first free pad, (0, 0) without one.
  using StickSource = std::function<Orrin::InputSystem::StickValue()>;
  // How far a stick must be pushed to count as a direction.
  static constexpr float kStickThreshold = 0.5f;
  // The partner's modes the directions choose (ePartnerTactics).
  static constexpr int16_t kModeUp = 0;
  static constexpr int16_t kModeLeft = 1;
  static constexpr int16_t kModeDown = 2;
  static constexpr int16_t kModeRight = 3;

  explicit CMiniMapAccentMenu(DungeonMenuHost host);

  eMenuType GetMenuType() const override { return eMenuType::MinimapAccent; }
  void SetContext(CActor* player) override { player_ = player; }
  void SetStickSource(StickSource source) { stick_ = std::move(source); }
  void Draw() override;
  void Open(int32_t parameter) override;
  void Close() override;
  int32_t Update(float dt) override;

  // The entry of the game-speed row that shows the speed: (speed - 1) x 2, at most 2.
  static int32_t SpeedEntry(float speed);

 private:
  // The partner's mode the keys or the stick ask for; -1 for none.
  int16_t WantedMode() const;
  CActor* FirstPartner() const;
  void DrawSettingsRows() const;
  void DrawModeCross() const;

  DungeonMenuHost host_;
  CActor* player_ = nullptr;
  StickSource stick_;
};
