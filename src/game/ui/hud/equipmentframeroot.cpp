/*
 * Assigns a party member's worn items to three frames, packed from the bottom row up, and passes
 * mode changes and replays on to them. The frames are stored bottom row first, so the count of
 * worn items found so far is directly the index of the next frame to fill. Update repeats the
 * assignment every frame and hides what is left over; ReplayAppear walks the slots in the same way
 * so that it reaches the same frames. Build must come before Start, which measures where the grid
 * put each frame.
 */
#include "game/ui/hud/equipmentframeroot.h"

#include <vector>

#include "game/actor/actor.h"
#include "game/ui/hud/hudstate.h"
#include "game/item/equipimpl.h"

namespace Orrin::UI {

namespace {

// The item worn in the slot when it is equipment.
const CEquipImpl* WornEquipment(const CActor& actor, int32_t slot) {
  // Gives null both for an empty slot and for an item that is not a CEquipImpl, so callers need
  // one test only.
  return dynamic_cast<const CEquipImpl*>(actor.GetEquipment(static_cast<eEquipSlot>(slot)));
}

}  // namespace

EquipmentFrameRoot::EquipmentFrameRoot(int32_t id, int32_t index, const HudState* state)
    : UIObject(id, true), index_(index), state_(state) {}

void EquipmentFrameRoot::Build() {
  grid_ = new UIGrid(0.0f, kRowHeight, 1, false);
  const uint8_t side = index_ == 0 ? EquipmentFrame::PlayerSide : EquipmentFrame::PartnerSide;
  // The grid lays its children out in pre-order and AddChild puts a child
  // first: adding the bottom row first leaves row 0 at the top.
  for (int32_t k = 0; k < kRows; ++k) {
    // frames_[0] becomes row 2, frames_[1] row 1 and frames_[2] row 0.
    frames_[static_cast<size_t>(k)] = new EquipmentFrame(kRows - 1 - k, side, state_);
    grid_->AddChild(frames_[static_cast<size_t>(k)]);
  }
  AddChild(grid_);
}

EquipmentFrame* EquipmentFrameRoot::GetFrame(int32_t row) const {
  if (row < 0 || row >= kRows) return nullptr;
  return frames_[static_cast<size_t>(kRows - 1 - row)];
}

CActor* EquipmentFrameRoot::FindShownActor() const {
  return state_ != nullptr && index_ >= 0 ? state_->Member(index_) : nullptr;
}

void EquipmentFrameRoot::Start() {
  // The order matters: the grid places the frames, each world transform is refreshed, and only
  // then is the position read as the rest position of the slides.
  grid_->Arrange();
  const uint8_t mode = GetEquipmentFramesMode();
  for (EquipmentFrame* frame : frames_) {
    frame->RefreshWorldTransform();
    const auto [x, y] = frame->GetWorldPosition();
    frame->SetRestPosition(x, y);
    frame->SetState(mode == 0 ? EquipmentFrame::StateOut : EquipmentFrame::StateHolding);
  }
}

void EquipmentFrameRoot::Update(float /*frameTime*/) {
  const CActor* actor = FindShownActor();
  const bool keep = GetEquipmentFramesMode() != 0;
  size_t used = 0;
  if (actor != nullptr) {
    for (int32_t slot = 0; slot < kRows; ++slot) {
      const CEquipImpl* item = WornEquipment(*actor, slot);
      if (item == nullptr) continue;
      // The index advances only for worn items, so gaps close up: with slot 0 empty, slots 1 and 2
      // take frames_[0] and frames_[1], and the top row is hidden.
      EquipmentFrame* frame = frames_[used++];
      if (keep) {
        frame->Show();
      } else if (!frame->IsActive()) {
        frame->Show();
        frame->SetState(EquipmentFrame::StateHolding);
      }
      frame->SetItem(*item);
    }
  }
  // Without an actor used is still 0, so this hides all three frames.
  for (size_t k = used; k < frames_.size(); ++k) frames_[k]->Hide();
}

void EquipmentFrameRoot::SetMode(uint8_t mode) {
  for (EquipmentFrame* frame : frames_) {
    // The null test covers a call before Build has made the frames.
    if (frame != nullptr) frame->SetState(mode == 0 ? EquipmentFrame::StateOut : EquipmentFrame::StateHolding);
  }
}

void EquipmentFrameRoot::ReplayAppear() {
  if (GetEquipmentFramesMode() != 0) return;
  const CActor* actor = FindShownActor();
  if (actor == nullptr) return;
  size_t used = 0;
  for (int32_t slot = 0; slot < kRows; ++slot) {
    if (WornEquipment(*actor, slot) != nullptr) frames_[used++]->ReplayAppear();
  }
}

}  // namespace Orrin::UI
