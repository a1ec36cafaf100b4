/*
 * Implements the choices, plate and backdrop of the title windows from labels, sprites and tweens.
 * Each widget creates its children in Build, and its text or image setter returns early until that
 * has happened. Selection reaches a choice through OnToggle: Option shows or hides its highlight,
 * while ImageOption runs a colour tween. Key events are answered only by the selected choice,
 * which passes them to NavigateByKeys.
 */
#include "game/title/titlewidgets.h"

#include <algorithm>

#include "game/title/barlabel.h"
#include "game/title/titleart.h"
#include "game/title/titlewindow.h"
#include "game/ui/gradientsprite.h"
#include "game/ui/slicedsprite.h"
#include "game/ui/textlabel.h"
#include "game/ui/uisprite.h"
#include "game/ui/uitextures.h"

namespace TitleUIObject {

using namespace Orrin::UI;

namespace {
// The plates sit a little above the text's top.
constexpr float kPlateRaise = -12.0f;
// The picture of an unselected choice.
constexpr float kDimmed = 127.0f / 255.0f;

// Highlight and frame share this anchor, raise and border set, so two plates of equal size cover
// each other exactly.
SlicedSprite* newPlate(const ScopedUITexture& atlas, const UvRect& rect, float w, float h) {
  UITextureHandle handle = atlas.Share();
  auto* plate = new SlicedSprite(0, handle, SliceBoxOf(rect), SliceBoxOf(titleart::kOptionBorders), w, h, 0);
  plate->SetAnchor(UIObject::AnchorCentre);
  plate->SetPosition(0.0f, kPlateRaise);
  return plate;
}

// Plays a tween from one end: forwards from 0 or backwards from 1.
void playFromEnd(ITween& tween, bool forwards) {
  // Restores the full delay, since an earlier run may have used it up.
  tween.delayRemaining = tween.delay;
  // The rate is progress per second: a duration of 0.05 s gives 20. A zero duration falls back to
  // 1 and avoids a division by zero.
  const float speed = tween.duration > 0.0f ? 1.0f / tween.duration : 1.0f;
  tween.rate = forwards ? speed : -speed;
  tween.progress = forwards ? 0.0f : 1.0f;
  tween.playing = true;
}
}  // namespace

Option::Option(int32_t id, std::vector<Toggle*>* group, float minWidth, float minHeight)
    : UIObject(id, true), Toggle(group, 0), minWidth_(minWidth), minHeight_(minHeight) {}

void Option::Build() {
  label_ = new TextLabel(0, UIServices::getInstance().Font(kFirstFont), kTitleLabelSpacing, 0, 0, false, false);
  label_->SetAnchor(AnchorCentre);
  AddChild(label_);
  const ScopedUITexture atlas(kMenuTextureGroup, kCommonUiTexture, kAtlasLoadFlags);
  highlight_ = newPlate(atlas, titleart::kOptionHighlight, minWidth_, minHeight_);
  AddChild(highlight_);
  frame_ = newPlate(atlas, titleart::kOptionFrame, minWidth_, minHeight_);
  AddChild(frame_);
}

bool Option::IsSelected() const { return highlight_ != nullptr && highlight_->IsVisible(); }

void Option::OnToggle(bool selected) {
  if (highlight_ == nullptr) return;
  if (selected) {
    highlight_->SetVisible();
  } else {
    highlight_->SetInvisible();
  }
}

bool Option::OnEvent(const std::shared_ptr<UIEvent>& event) {
  if (!IsSelected()) return false;
  return NavigateByKeys(*this, event);
}

// With fit, a text 600 wide on a 620 minimum gives plates max(620, 600 + 128) = 728 wide. The size
// is worked out from the minimum each time, so a shorter text shrinks the plates again. Without
// fit they keep their last size.
void Option::SetText(const char* text, bool fit) {
  if (label_ == nullptr) return;
  label_->SetText(text);
  if (!fit) return;
  const UIRect& r = label_->LocalRect();
  const float w = std::max(minWidth_, r.maxX - r.minX + kTextMargin);
  const float h = std::max(minHeight_, r.maxY - r.minY);
  highlight_->SetSize(w, h);
  frame_->SetSize(w, h);
}

ImageOption::ImageOption(int32_t id, std::vector<Toggle*>* group) : UIObject(id, true), Toggle(group, 0) {}

void ImageOption::Build() {
  const ScopedUITexture atlas(kMenuTextureGroup, titleart::kTitleAtlasTexture, titleart::kTitleAtlasLoadFlags);
  UITextureHandle handle = atlas.Share();
  picture_ = new UISprite(0, handle, SpriteFrameDef{&titleart::kImageOptionPicture, 0.0f, 0.0f, 0});
  picture_->SetAnchor(AnchorCentre);
  TweenColor& dim = picture_->ColorTween();
  // Progress 0 is full brightness and progress 1 is dimmed to 127/255, about half. OnToggle
  // depends on this direction.
  dim.fromR = dim.fromG = dim.fromB = 1.0f;
  dim.toR = dim.toG = dim.toB = kDimmed;
  dim.duration = kDimSeconds;
  dim.rate = 1.0f / kDimSeconds;
  dim.delay = 0.0f;
  dim.easing = EaseStep;
  dim.loopMode = LoopOnce;
  // Starts at the dimmed end, which matches selected_ being false below.
  dim.Seek(1.0f);
  AddChild(picture_);
  selected_ = false;
}

bool ImageOption::OnEvent(const std::shared_ptr<UIEvent>& event) {
  if (!selected_) return false;
  return NavigateByKeys(*this, event);
}

void ImageOption::OnToggle(bool selected) {
  // A repeated call with the same state must not restart the tween.
  if (picture_ != nullptr && selected != selected_) {
    ITween& dim = picture_->ColorTween();
    // Away from progress 0 the tween is reversed from where it stands. At 0 it is started from an
    // explicit end: deselecting a bright picture plays forwards from 0 and dims it.
    if (dim.progress != 0.0f) {
      picture_->Reverse(static_cast<int32_t>(TweenKind::Color));
    } else {
      playFromEnd(dim, !selected);
    }
  }
  // Set last, because the test above needs the old state.
  selected_ = selected;
}

void ImageOption::SetImage(const SpriteFrameDef& frame, TextureEntry* texture) {
  if (picture_ == nullptr) return;
  if (texture != nullptr) picture_->SetTexture(texture);
  // Exactly one frame remains, and the geometry is rebuilt only after the list has changed. A null
  // texture keeps the present one.
  picture_->frames_.clear();
  picture_->frames_.push_back(SpriteFrame::From(frame));
  picture_->BuildGeometry();
}

TitleBar::TitleBar(int32_t id, float width, float height) : UIObject(id, true), width_(width), height_(height) {}

void TitleBar::Build() {
  const ScopedUITexture atlas(kMenuTextureGroup, kCommonUiTexture, kAtlasLoadFlags);
  label_ = new TextLabel(0, UIServices::getInstance().Font(kFirstFont), kTitleLabelSpacing, 0, 0, false, false);
  label_->SetAnchor(AnchorCentre);
  AddChild(label_);
  plate_ = newPlate(atlas, titleart::kOptionFrame, width_, height_);
  AddChild(plate_);
}

// Unlike Option there is no minimum: the fitted size replaces width_ and height_, so a text 200
// wide gives a plate of 328 and the getters report the new size.
void TitleBar::SetText(const char* text, bool fit) {
  if (label_ == nullptr) return;
  label_->SetText(text);
  if (!fit) return;
  const UIRect& r = label_->LocalRect();
  width_ = r.maxX - r.minX + Option::kTextMargin;
  height_ = r.maxY - r.minY;
  plate_->SetSize(width_, height_);
}

NewGameBackGround::NewGameBackGround() : UIObject(kClassId, true), Tweener<NewGameBackGround>(this) {}

void NewGameBackGround::Build() {
  constexpr uint32_t kGrey = 0xFF7F7F7Fu;
  auto* veil = new GradientSprite(0, kCanvasWidth, kCanvasHeight, kGrey, kGrey, 1);
  veil->SetAlpha(0.5f);
  AddChild(veil);
}

void NewGameBackGround::OnActivate() {
  // Clears the alpha left by an earlier showing before the fade is set up, so that the backdrop
  // does not start out fully visible.
  SetAlpha(0.0f);
  TweenAlpha& fade = AlphaTween();
  fade.from = 0.0f;
  fade.to = 1.0f;
  fade.duration = kFadeSeconds;
  fade.easing = EaseLinear;
  fade.loopMode = LoopOnce;
  fade.delay = 0.0f;
  fade.Play();
}

}  // namespace TitleUIObject
