/*
 * Assembles the HUD's node tree and passes calls on to its frames. Build creates the nodes and
 * keeps pointers to those that later calls need; Start uses these pointers without a null check,
 * so Build has to run first. The status frames sit under two group nodes, and a layout change
 * shows one group and hides the other instead of touching the frames one by one.
 */
#include "game/ui/hud/hudroot.h"

#include "game/save/gamesetting.h"
#include "game/services/gameservices.h"
#include "game/ui/hud/bullethellframe.h"
#include "game/ui/hud/directionarrows.h"
#include "game/ui/hud/equipmentframeroot.h"
#include "game/ui/hud/ezstatusframes.h"
#include "game/ui/hud/floorframe.h"
#include "game/ui/hud/modeicon.h"
#include "game/ui/hud/moneyframe.h"
#include "game/ui/hud/partnerstatusframe.h"
#include "game/ui/hud/playerstatusframe.h"

namespace Orrin::UI {

namespace {

// Places the node unless it already stands there.
void PlaceHudRootNode(UIObject& node, float x, float y) {
  if (node.GetLocalX() != x || node.GetLocalY() != y) node.SetPosition(x, y);
}

}  // namespace

HUDRoot::HUDRoot(const HudState* state) : UIRoot(kClassId), state_(state) {}

void HUDRoot::Build() {
  // AddChild puts each child first: the tree runs through these in reverse.
  modeIcon_ = new IModeIcon();
  AddChild(modeIcon_);
  arrows_ = new DirectionArrows(0, state_);
  AddChild(arrows_);
  for (int32_t index = 0; index < 2; ++index) {
    equipmentRoots_[static_cast<size_t>(index)] = new EquipmentFrameRoot(0, index, state_);
    AddChild(equipmentRoots_[static_cast<size_t>(index)]);
  }
  standardGroup_ = new UIObject(0, true);
  AddChild(standardGroup_);
  bulletHellFrame_ = new BulletHellFrame(state_);
  standardGroup_->AddChild(bulletHellFrame_);
  standardGroup_->AddChild(new PlayerStatusFrame(state_));
  standardGroup_->AddChild(new PartnerStatusFrame(0, 0, state_));
  easyGroup_ = new UIObject(0, true);
  AddChild(easyGroup_);
  easyGroup_->AddChild(new EzPlayerStatusFrame(state_));
  easyGroup_->AddChild(new EzPartnerStatusFrame(0, 0, state_));
  AddChild(new MoneyFrame(state_));
  floorFrame_ = new FloorFrame(state_);
  // Added last, so the floor frame comes first among the root's children and the mode icon, added
  // first, comes last; moving an AddChild call changes that order.
  AddChild(floorFrame_);
}

void HUDRoot::Start() {
  PlaceHudRootNode(*equipmentRoots_[0], 1, 211);
  PlaceHudRootNode(*equipmentRoots_[1], 1031, 211);
  PlaceHudRootNode(*arrows_, 640, 360);
  PlaceHudRootNode(*modeIcon_, 542, 232);
  PlaceHudRootNode(*bulletHellFrame_, 162, 95);
  const GameSetting* setting = GameServices::getInstance().setting;
  // Without a setting object the standard layout is taken; with one, only a stored 0 picks the
  // easy layout.
  SelectStatusLayout(setting == nullptr || setting->standardStatusLayout != 0);
}

void HUDRoot::ShowDirectionArrows(bool show, uint8_t mode) {
  if (!show) {
    arrows_->Hide();
    return;
  }
  arrows_->SetMode(mode);
  arrows_->Show();
}

void HUDRoot::ShowModeIcon(bool show) {
  if (show) {
    modeIcon_->Show();
  } else {
    modeIcon_->Hide();
  }
}

void HUDRoot::SelectStatusLayout(bool standard) {
  if (standard) {
    standardGroup_->Show();
    easyGroup_->Hide();
  } else {
    standardGroup_->Hide();
    easyGroup_->Show();
  }
}

void HUDRoot::SetEquipmentFramesMode(uint8_t mode) {
  for (EquipmentFrameRoot* root : equipmentRoots_) root->SetMode(mode);
}

void HUDRoot::SetBulletHellValue(int32_t direction) {
  // The gauge gets the step even while the easy layout shows, so it does not miss one before the
  // standard layout returns.
  bulletHellFrame_->StartRotation(direction, !standardGroup_->IsActive());
}

void HUDRoot::ShowFloorFrame() { floorFrame_->Refresh(); }

void HUDRoot::RefreshEquipmentFrames(int32_t index) {
  // An index other than 0 or 1 gives a null root, and the call does nothing.
  if (EquipmentFrameRoot* root = GetEquipmentRoot(index)) root->ReplayAppear();
}

}  // namespace Orrin::UI
