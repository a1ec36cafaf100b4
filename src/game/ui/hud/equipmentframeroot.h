#pragma once
// The HUD's column of equipment frames for one party member: root 0 shows
// the player's worn items at the left edge, root k >= 1 partner k - 1's at
// the right edge. The worn items fill the rows from the bottom up (with all
// three slots filled the weapon is at the bottom), the unused upper rows are
// hidden. The HUD root passes the game setting's mode on and asks for a
// replay after an equipment change. Main thread only.
#include <array>
#include <cstdint>

#include "game/ui/hud/equipmentframe.h"
#include "game/ui/uigrid.h"
#include "game/ui/uiobject.h"

class CActor;

namespace Orrin::UI {

struct HudState;

class EquipmentFrameRoot : public UIObject {
 public:
  static constexpr int32_t kRows = 3;
  static constexpr float kRowHeight = 50.0f;

  // state: the floor the shown actor stands on (not owned; null: nobody shown).
  EquipmentFrameRoot(int32_t id, int32_t index, const HudState* state);

  void Build() override;
  void Start() override;
  void Update(float frameTime) override;

  // Mode 0: every frame jumps out; else every frame jumps in and holds.
  void SetMode(uint8_t mode);
  // Slides the frames of the worn items in again (nothing while the setting
  // keeps the frames on screen, or without the actor).
  void ReplayAppear();

  // The actor whose items are shown: the floor's player for index 0, else
  // partner index - 1 on the floor; null when there is none.
  virtual CActor* FindShownActor() const;

  int32_t GetIndex() const { return index_; }
  // The frame of a row (0 top .. 2 bottom), or null.
  EquipmentFrame* GetFrame(int32_t row) const;
  UIGrid* GetGrid() const { return grid_; }

 private:
  int32_t index_;
  const HudState* state_;
  // Bottom row first: the order the worn items fill them.
  std::array<EquipmentFrame*, kRows> frames_{};
  UIGrid* grid_ = nullptr;
};

}  // namespace Orrin::UI
