#pragma once
// The root of the HUD's tree: it builds every frame of the HUD (both status
// layouts, the equipment columns, the arrows, the mode icon, the money and
// floor frames), places those that do not place themselves, picks the
// status layout and forwards the HUD controller's calls to the frames. It
// takes no keys: its Update does not poll the menu keys. Main thread only.
#include <array>
#include <cstdint>

#include "game/ui/uiroot.h"

namespace Orrin::UI {

class BulletHellFrame;
class DirectionArrows;
class EquipmentFrameRoot;
class FloorFrame;
class IModeIcon;
struct HudState;

class HUDRoot : public UIRoot {
 public:
  static constexpr int32_t kClassId = UIClassId("HUDRoot");

  // state: what the frames read, kept current by the HUD's owner (not owned).
  explicit HUDRoot(const HudState* state);

  void Build() override;
  // Places the equipment columns, arrows, mode icon and barrage gauge, and
  // picks the layout of the game setting.
  void Start() override;
  void Update(float /*frameTime*/) override {}

  // Shown: the arrows take the mode (0 all directions, 1 diagonals) first.
  // Hidden: the mode stays.
  void ShowDirectionArrows(bool show, uint8_t mode);
  void ShowModeIcon(bool show);
  // True: the standard status frames; false: the easy ones.
  void SelectStatusLayout(bool standard);
  void SetEquipmentFramesMode(uint8_t mode);
  // The selected barrage slot stepped (1 forwards, 0 backwards): the standard
  // gauge turns, without animation while its layout is hidden.
  void SetBulletHellValue(int32_t direction);
  void ShowFloorFrame();
  // 0 the player's column, 1 the partner's.
  void RefreshEquipmentFrames(int32_t index);

  UIObject* GetStandardGroup() const { return standardGroup_; }
  UIObject* GetEasyGroup() const { return easyGroup_; }
  EquipmentFrameRoot* GetEquipmentRoot(int32_t index) const {
    return index >= 0 && index < 2 ? equipmentRoots_[static_cast<size_t>(index)] : nullptr;
  }
  DirectionArrows* GetArrows() const { return arrows_; }
  IModeIcon* GetModeIcon() const { return modeIcon_; }
  BulletHellFrame* GetBulletHellFrame() const { return bulletHellFrame_; }
  FloorFrame* GetFloorFrame() const { return floorFrame_; }

 private:
  const HudState* state_;
  UIObject* standardGroup_ = nullptr;
  UIObject* easyGroup_ = nullptr;
  std::array<EquipmentFrameRoot*, 2> equipmentRoots_{};
  DirectionArrows* arrows_ = nullptr;
  IModeIcon* modeIcon_ = nullptr;
  BulletHellFrame* bulletHellFrame_ = nullptr;
  FloorFrame* floorFrame_ = nullptr;
};

}  // namespace Orrin::UI
