#include "game/ui/status/itemdescwindow.h"

#include <tuple>

#include "game/menu/orbdescpopup.h"
#include "vx/rendering/color.h"

namespace Orrin::UI {

ItemDescWindow::ItemDescWindow(int32_t id) : UIObject(id, true), Tweener<ItemDescWindow>(this) {}

ItemDescWindow::~ItemDescWindow() = default;

void ItemDescWindow::Build() {
  popup_ = std::make_unique<OrbDescPopup>();
  const OrbDescPopup::Point anchor = popup_->GetPosition();
  SetPosition(anchor.x, anchor.y);
  // A point's bounds keep the window in the draw pass wherever it stands.
  LocalRect().unite(UIRect{anchor.x, anchor.y, anchor.x, anchor.y});
  RefreshWorldTransform();
  std::tie(restX_, restY_) = GetWorldPosition();
}

void ItemDescWindow::OnActivate() {
  TweenPosition& slide = PositionTween();
  slide.fromX = kParkedX;
  slide.fromY = restY_;
  slide.toX = restX_;
  slide.toY = restY_;
  slide.local = false;
  slide.duration = kSlideSeconds;
  slide.easing = EaseSineOut;
  slide.delay = 0.0f;
  slide.delayRemaining = 0.0f;
  // Parked: at the out end, stopped, heading out.
  slide.rate = -1.0f / kSlideSeconds;
  slide.progress = 1.0f;
  slide.playing = true;
  slide.Finish();
}

void ItemDescWindow::Slide(bool in) {
  TweenPosition& slide = PositionTween();
  const bool forwards = slide.rate > 0.0f;
  if (in == forwards) return;
  if (slide.playing) {
    // Turns back from where it is (also at progress 0, which Reverse keeps).
    slide.rate = -slide.rate;
    return;
  }
  slide.progress = in ? 0.0f : 1.0f;
  slide.rate = (in ? 1.0f : -1.0f) / slide.duration;
  slide.delayRemaining = slide.delay;
  slide.playing = true;
}

void ItemDescWindow::Update(float frameTime) {
  Tweener<ItemDescWindow>::Update(frameTime);
  const ITween& slide = PositionTween();
  // Only a window standing fully in takes keys.
  if (popup_ != nullptr && !slide.playing && slide.progress == 1.0f) popup_->Update(frameTime);
}

void ItemDescWindow::OnDeactivate() {
  ITween& slide = PositionTween();
  // Seek measures along the direction: 1 is the end the slide heads for.
  slide.Seek(1.0f);
  slide.playing = false;
  if (popup_ != nullptr) popup_->Open(nullptr, nullptr);
}

void ItemDescWindow::Draw() {
  if (popup_ == nullptr) return;
  RefreshWorldTransform();
  const auto [x, y] = GetWorldPosition();
  popup_->SetPosition({x, y});
  popup_->Draw(vx::Color(1.0f, 1.0f, 1.0f, 1.0f));
}

void ItemDescWindow::Open(const IItemImpl* item) {
  if (popup_ != nullptr) popup_->Open(item, nullptr);
}

bool ItemDescWindow::IsOrbWindowOpen() const { return popup_ != nullptr && popup_->IsWindowOpen(); }

float ItemDescWindow::GetSlideProgress() { return PositionTween().progress; }

}  // namespace Orrin::UI
