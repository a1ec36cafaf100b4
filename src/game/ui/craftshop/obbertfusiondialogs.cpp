/*
 * Builds the crafting shop's modal windows from textured sprites and runs them through focus
 * messages and key presses. Build() creates the parts and keeps raw pointers to those that later
 * code touches, so the other methods rely on it having run. An EvtSetFocusMsg opens the warning or
 * the item box, a key closes it, and the reply leaves as another EvtSetFocusMsg after Hide(). The
 * error notice takes no keys: ShowError() starts it and the end of its panel's fade hides it.
 */
#include "game/ui/craftshop/obbertfusiondialogs.h"

#include "game/ui/craftshop/craftshopart.h"
#include "game/ui/craftshop/obbertfusionitempanes.h"
#include "game/ui/craftshop/obbertfusionwidgets.h"
#include "game/ui/gradientsprite.h"
#include "game/ui/slicedsprite.h"
#include "game/ui/textlabel.h"
#include "game/ui/tiledsprite.h"
#include "game/ui/uievent.h"
#include "game/ui/uiroot.h"
#include "game/ui/uiservices.h"
#include "game/ui/uisprite.h"
#include "game/ui/uitextures.h"
#include "vx/system/logging.h"

namespace Orrin::UI {

namespace {

// ShowError() picks a key by position, so the order here is the error number. The size comes from
// kMessageCount; raising that without adding a key would leave a null entry at the end.
constexpr const char* kCraftErrorKeys[ObbertFusionErrorDialog::kMessageCount] = {
    "ObbertFusionErrorDialog_kErrorMessage_0", "ObbertFusionErrorDialog_kErrorMessage_1",
    "ObbertFusionErrorDialog_kErrorMessage_2", "ObbertFusionErrorDialog_kErrorMessage_3",
    "ObbertFusionErrorDialog_kErrorMessage_4"};
// Three lines of ten characters until the opener sets the body.
constexpr const char* kCraftWarningPlaceholder =
    "あいうえおかきくけこ\nあいうえおかきくけこ\nあいうえおかきくけこ";
// How far the middle of the warning's text sits above the panel's centre, leaving the lower part
// to the buttons at y 82.
constexpr float kCraftBodyLift = 26.0f;
constexpr float kCraftGrey = 180.0f / 255.0f;

SliceBox CraftBorders(float all) { return {all, all, all, all}; }

}  // namespace

// Start and end colour are the same opaque black, so the gradient is flat; the half transparency
// comes from SetAlpha() alone.
GradientSprite* ObbertFusionDimmer() {
  auto* shade = new GradientSprite(0, kCanvasWidth, kCanvasHeight, 0xFF000000u, 0xFF000000u, 1);
  shade->SetAlpha(0.5f);
  return shade;
}

// An index of 0 takes the first caption picture and any other index the second. The plate's size
// is free, while topBorder sets how much of its top edge is kept as a slice border.
SlicedSprite* ObbertFusionNewButton(int32_t index, float width, float height, float topBorder) {
  const ScopedUITexture frames(kMenuTextureGroup, craftart::kIconTexture, kAtlasLoadFlags);
  const ScopedUITexture atlas(kMenuTextureGroup, craftart::kCommonTexture, kAtlasLoadFlags);
  UITextureHandle handle = frames.Share();
  auto* button =
      new SlicedSprite(0, handle, craftart::kButtonPlate, SliceBox{30.0f, topBorder, 30.0f, 0.0f}, width, height, 0);
  // The pulse swings between (200, 200, 0) and (220, 220, 120) and loops back and forth until
  // ObbertFusionHighlightButtons() finishes it.
  TweenColor& pulse = button->ColorTween();
  pulse.fromR = pulse.fromG = 200.0f / 255.0f;
  pulse.fromB = 0.0f;
  pulse.toR = pulse.toG = 220.0f / 255.0f;
  pulse.toB = 120.0f / 255.0f;
  pulse.duration = 0.4f;
  pulse.easing = EaseSmoothstep;
  pulse.loopMode = LoopPingPong;
  handle = atlas.Share();
  auto* caption = new UISprite(0, handle, SpriteFrameDef{&craftart::kButtonCaptions[index == 0 ? 0 : 1], 0, 0, 0});
  caption->SetAnchor(UIObject::AnchorCentreMiddle);
  // The builders of button pairs fetch the caption back with GetFirstChild() and cast it to
  // UISprite without a check, so it must stay the first child and keep that type.
  button->AddChild(caption);
  return button;
}

void ObbertFusionHighlightButtons(const std::array<SlicedSprite*, 2>& buttons,
                                  const std::array<UISprite*, 2>& captions, int32_t choice) {
  // The choice becomes an array index below, so anything but 0 or 1 leaves before a button is
  // touched.
  if (choice != 0 && choice != 1) return;
  const auto chosen = static_cast<size_t>(choice);
  const auto other = static_cast<size_t>(1 - choice);
  buttons[chosen]->ColorTween().Play();
  // Seeking to 0 after Play() starts the pulse from its first colour even when this button was
  // already pulsing.
  buttons[chosen]->ColorTween().Seek(0.0f);
  captions[chosen]->SetColor(1.0f, 1.0f, 1.0f);
  // The pulse is finished before the plate turns grey; a tween still running would write its own
  // colour over the grey.
  buttons[other]->ColorTween().Finish();
  buttons[other]->SetColor(kCraftGrey, kCraftGrey, kCraftGrey);
  captions[other]->SetColor(0.0f, 0.0f, 0.0f);
}

// ---- Message box ----

void ObbertFusionMessageBox::Build() {
  const ScopedUITexture atlas(kMenuTextureGroup, craftart::kCommonTexture, kAtlasLoadFlags);
  const ScopedUITexture pictures(kMenuTextureGroup, craftart::kPictureTexture, kAtlasLoadFlags);
  const ScopedUITexture frames(kMenuTextureGroup, craftart::kIconTexture, kAtlasLoadFlags);

  // Bar and window are stacked: the window covers y 190 to 590 and the bar the 80 pixels from 590
  // on, both 610 wide from x 335. Moving one means moving the other and the outer frame.
  auto* bar = new GradientSprite(0, 610.0f, 80.0f, 0xFFFFFFFFu, 0xFFCDCDCDu, 1);
  bar->SetPosition(335.0f, 590.0f);
  UITextureHandle handle = atlas.Share();
  auto* barCorner = new UISprite(0, handle, SpriteFrameDef{&craftart::kBarCorner, 0, 0, 0});
  barCorner->SetPosition(3.0f, 3.0f);
  handle = frames.Share();
  auto* button =
      new SlicedSprite(0, handle, craftart::kButtonPlate, SliceBox{30.0f, 30.0f, 30.0f, 0.0f}, 588.0f, 60.0f, 0);
  // Half of the bar's 610 by 80, so the centre-anchored button of 588 leaves 11 pixels free on
  // either side.
  button->SetPosition(305.0f, 40.0f);
  button->SetAnchor(AnchorCentreMiddle);
  button->SetColor(29.0f / 255.0f, 150.0f / 255.0f, 122.0f / 255.0f);
  handle = atlas.Share();
  auto* buttonMark = new UISprite(0, handle, SpriteFrameDef{&craftart::kButtonMark, 0, 0, 0});
  buttonMark->SetAnchor(AnchorCentreMiddle);
  button->AddChild(buttonMark);
  bar->AddChild(barCorner);
  bar->AddChild(button);

  auto* window = new GradientSprite(0, 610.0f, 400.0f, 0xFF80FFC0u, 0xFF008060u, 1);
  window->SetPosition(335.0f, 190.0f);
  handle = atlas.Share();
  auto* pattern = new TiledSprite(0, handle, 610.0f, 400.0f, SpriteFrameDef{&craftart::kWindowPattern, 0, 0, 0});
  handle = atlas.Share();
  // The inner area is 20 pixels smaller than the window both ways and sits at (10, 10), which
  // gives an even margin of 10.
  auto* inner = new TiledSprite(0, handle, 590.0f, 380.0f, SpriteFrameDef{&craftart::kInnerPattern, 0, 0, 0});
  inner->SetPosition(10.0f, 10.0f);
  handle = atlas.Share();
  auto* corner = new UISprite(0, handle, SpriteFrameDef{&craftart::kCornerMark, 0, 0, FrameMirrorX});
  corner->SetPosition(587.0f, 3.0f);
  corner->SetAnchor(AnchorRight);
  handle = atlas.Share();
  auto* shadow = new UISprite(0, handle, SpriteFrameDef{&craftart::kShadow, 0, 0, 0});
  // Three pixels in from the right and bottom edges of the 590 by 380 inner area; the anchor makes
  // this point the picture's lower right corner.
  shadow->SetPosition(587.0f, 377.0f);
  shadow->SetAnchor(AnchorRight | AnchorBottom);
  shadow->SetColor(0.0f, 0.0f, 0.0f);
  shadow->SetAlpha(0.5f);
  handle = frames.Share();
  auto* innerFrame = new SlicedSprite(0, handle, craftart::kInnerFrame, CraftBorders(10.0f), 608.0f, 398.0f, 0);
  // The frame reaches 9 pixels past the inner area on each side: 590 + 18 = 608 wide and 380 + 18
  // = 398 high.
  innerFrame->SetPosition(-9.0f, -9.0f);
  inner->AddChild(corner);
  inner->AddChild(shadow);
  inner->AddChild(innerFrame);
  pattern->AddChild(inner);
  window->AddChild(pattern);

  handle = frames.Share();
  auto* outerFrame = new SlicedSprite(0, handle, craftart::kOuterFrame, CraftBorders(30.0f), 670.0f, 540.0f, 0);
  // Surrounds window and bar together with 30 pixels to spare: 335 - 30 = 305, 190 - 30 = 160, 610
  // + 60 = 670 and 400 + 80 + 60 = 540.
  outerFrame->SetPosition(305.0f, 160.0f);
  // Only the picture index is limited. With style 7 the box shows picture 0, while GetStyle()
  // still returns 7.
  const int32_t style = style_ >= 0 && style_ < kStyleCount ? style_ : 0;
  handle = pictures.Share();
  auto* stylePicture =
      new UISprite(0, handle, SpriteFrameDef{&craftart::kMessageStylePictures[style], 467.0f, 49.0f, 0});
  // One sprite draws all three header pieces; the right wing is the left one's picture mirrored.
  static constexpr SpriteFrameDef kCraftHeaderFrames[3] = {{&craftart::kHeaderCrest, 410.0f, 20.0f, 0},
                                                           {&craftart::kHeaderWing, 338.0f, 101.0f, 0},
                                                           {&craftart::kHeaderWing, 710.0f, 101.0f, FrameMirrorX}};
  handle = pictures.Share();
  auto* header = new UISprite(0, handle, kCraftHeaderFrames, 3);
  AddChild(bar);
  AddChild(window);
  AddChild(outerFrame);
  AddChild(stylePicture);
  AddChild(header);
}

// ---- Error dialog ----

void ObbertFusionErrorDialog::Build() {
  const ScopedUITexture frames(kMenuTextureGroup, craftart::kIconTexture, kAtlasLoadFlags);
  UITextureHandle handle = frames.Share();
  panel_ = new SlicedSprite(0, handle, craftart::kDialogPanel, CraftBorders(40.0f), 562.0f, 162.0f, 0);
  panel_->SetAnchor(AnchorCentreMiddle);
  message_ = new TextLabel(0, UIServices::getInstance().Font(1), 3, 0, 0, false, false);
  message_->SetAnchor(AnchorCentre);
  message_->SetPosition(0.0f, -14.0f);
  message_->SetColor(1.0f, 235.0f / 255.0f, 4.0f / 255.0f);
  TweenAlpha& panelFade = panel_->AlphaTween();
  panelFade.from = kPanelAlpha;
  TweenAlpha& messageFade = message_->AlphaTween();
  messageFade.from = 1.0f;
  // Both fades get the same timing, so text and panel vanish together 1.5 + 0.2 = 1.7 seconds
  // after they start. Update() watches the panel's fade alone and depends on this.
  for (TweenAlpha* fade : {&panelFade, &messageFade}) {
    fade->to = 0.0f;
    fade->duration = kFadeTime;
    fade->delay = kShownTime;
    fade->easing = EaseSineIn;
    fade->loopMode = LoopOnce;
  }
  AddChild(message_);
  AddChild(panel_);
}

// The last showing may have ended with both parts faded to 0, so their opacity is put back before
// the fades start again with their delay.
void ObbertFusionErrorDialog::OnActivate() {
  panel_->SetAlpha(kPanelAlpha);
  message_->SetAlpha(1.0f);
  panel_->AlphaTween().Play();
  message_->AlphaTween().Play();
}

// Finishes both fades, so that neither runs on behind a hidden notice when it is closed early.
void ObbertFusionErrorDialog::OnDeactivate() {
  panel_->AlphaTween().Finish();
  message_->AlphaTween().Finish();
}

void ObbertFusionErrorDialog::Update(float) {
  if (!panel_->AlphaTween().playing) Hide();
}

// The index is checked before it reaches the key table. An index of 5 is logged and changes
// nothing, so a notice already on screen keeps its text and its time.
void ObbertFusionErrorDialog::ShowError(int32_t index) {
  if (index < 0 || index >= kMessageCount) {
    VX_LOG_WARNING << "Crafting shop: no error message " << index << " (0.." << kMessageCount - 1 << "); none is shown";
    return;
  }
  message_->SetText(ObbertFusionText(kCraftErrorKeys[index]));
  // Hiding first makes Show() a fresh activation even when the notice is still up, which is what
  // restarts the full showing time in OnActivate().
  Hide();
  Show();
}

// ---- Warning dialog ----

void ObbertFusionWarningDialog::Build() {
  const ScopedUITexture atlas(kMenuTextureGroup, craftart::kCommonTexture, kAtlasLoadFlags);
  const ScopedUITexture frames(kMenuTextureGroup, craftart::kIconTexture, kAtlasLoadFlags);
  UITextureHandle handle = frames.Share();
  panel_ = new SlicedSprite(0, handle, craftart::kDialogPanel, CraftBorders(40.0f), 560.0f, 300.0f, 0);
  panel_->SetAnchor(AnchorCentreMiddle);
  for (int32_t i = 0; i < 2; ++i) {
    SlicedSprite* button = ObbertFusionNewButton(i, 200.0f, 60.0f, 28.0f);
    button->SetAnchor(AnchorCentreMiddle);
    buttons_[static_cast<size_t>(i)] = button;
    // ObbertFusionNewButton() adds the caption as the button's first child, which this cast relies
    // on.
    captions_[static_cast<size_t>(i)] = static_cast<UISprite*>(button->GetFirstChild());
  }
  panel_->AddChild(buttons_[0]);
  panel_->AddChild(buttons_[1]);
  body_ = new TextLabel(0, UIServices::getInstance().Font(1), 0, 0, 0, false, false);
  panel_->AddChild(body_);
  // SetText() measures and places body_, so the label has to exist by now.
  SetText(kCraftWarningPlaceholder);
  AddChild(panel_);
  // Set after the panel has joined the dialog, so the panel lands in the middle of the canvas
  // wherever the dialog itself is placed.
  panel_->SetWorldPosition(kCanvasWidth / 2.0f, kCanvasHeight / 2.0f);
}

// The buttons are centre-anchored and 200 wide, so centres at -100 and 100 make them meet at the
// panel's middle. Captions at (0, 0) sit in the centre of their plates.
void ObbertFusionWarningDialog::Start() {
  buttons_[0]->SetPosition(-100.0f, 82.0f);
  buttons_[1]->SetPosition(100.0f, 82.0f);
  captions_[0]->SetPosition(0.0f, 0.0f);
  captions_[1]->SetPosition(0.0f, 0.0f);
}

// The position is worked out from the measured text, so it must be set again with every new text.
// A text 200 wide and 60 high goes to (-100, -56): half its width to the left, and half its height
// plus 26 up.
void ObbertFusionWarningDialog::SetText(const std::string& text) {
  body_->SetText(text);
  const UIRect& r = body_->GetTextRect();
  const float w = r.maxX - r.minX;
  const float h = r.maxY - r.minY;
  body_->SetPosition(-w / 2.0f, -(h / 2.0f + kCraftBodyLift));
}

void ObbertFusionWarningDialog::SetChoice(int32_t choice) {
  ObbertFusionHighlightButtons(buttons_, captions_, choice);
  choice_ = choice;
}

// Without an opener the answer is dropped. The pointer is not owned, so whoever opened the dialog
// has to be alive when the answer goes out.
void ObbertFusionWarningDialog::Answer(uintptr_t answer) {
  if (opener_ != nullptr) opener_->SendEventTo(std::make_shared<EvtSetFocusMsg>(this, opener_, kWarningAnswer, answer));
}

bool ObbertFusionWarningDialog::OnEvent(const std::shared_ptr<UIEvent>& event) {
  const uint32_t type = event->GetTypeId();
  if (type == EvtSetFocusMsg::kTypeId) {
    // The sender is noted at each opening, so the answer goes to the latest one to ask.
    opener_ = static_cast<const EvtSetFocusMsg&>(*event).sender;
    Show();
    return true;
  }
  if (type != EvtVKeyDown::kTypeId) return false;
  const auto& keys = static_cast<const EvtVKeyDown&>(*event);
  if (keys.HasKey(MenuCursorRight) || keys.HasKey(MenuCursorLeft)) {
    // With two buttons left and right do the same: 1 - 1 = 0 and 1 - 0 = 1, which also wraps round
    // at either end.
    SetChoice(1 - choice_);
    UIServices::getInstance().PlaySe(SoundCursor);
  } else if (keys.HasKey(MenuOk)) {
    // Hidden before the answer is sent, so the opener reacts with this dialog already closed. The
    // choice survives Hide() and is only set back by the next activation.
    Hide();
    UIServices::getInstance().PlaySe(choice_ == 1 ? SoundCancel : SoundDecide);
    Answer(choice_ == 1 ? kAnswerRight : kAnswerLeft);
  } else if (keys.HasKey(MenuCancel)) {
    UIServices::getInstance().PlaySe(SoundCancel);
    Hide();
    // Cancel counts as the right button even while the left one is highlighted.
    Answer(kAnswerRight);
  }
  // Key presses return false even when they were acted on; only the opening message returns true.
  return false;
}

// ---- Item message box ----

void ObbertFusionItemMessageBox::Build() {
  window_ = new ObbertFusionMessageBox(style_);
  pane_ = new ObbertFusionItemInfo();
  pane_->SetPosition(365.0f, 210.0f);
  window_->AddChild(pane_);
  AddChild(window_);
  // The dimmer is a sibling of the window and not its child, so it stays in place at its own
  // opacity while the window slides and fades in.
  AddChild(ObbertFusionDimmer());
}

// Owner and help bar belong to the parent's tree and are looked up only once that is complete.
// Without a parent both stay null, and the later methods skip them.
void ObbertFusionItemMessageBox::OnTreeBuilt() {
  if (UIObject* screen = GetParent()) {
    owner_ = screen->FindById(ownerId_);
    helpBar_ = static_cast<ObbertFusionHelpBar*>(screen->FindById(ObbertFusionHelpBar::kClassId));
  }
  // The window rises 50 pixels to its resting place in half a second and is opaque after a third
  // of one, so the last part of the slide is fully visible.
  TweenPosition& slide = window_->PositionTween();
  slide.fromX = slide.toX = 0.0f;
  slide.fromY = 50.0f;
  slide.toY = 0.0f;
  slide.local = true;
  slide.duration = 0.5f;
  slide.easing = EaseSineOut;
  slide.loopMode = LoopOnce;
  TweenAlpha& fade = window_->AlphaTween();
  fade.from = 0.0f;
  fade.to = 1.0f;
  fade.duration = 1.0f / 3.0f;
  fade.easing = EaseLinear;
  fade.loopMode = LoopOnce;
}

// The tweens were set up once in OnTreeBuilt(); restarting them here plays the entrance at every
// opening.
void ObbertFusionItemMessageBox::OnActivate() {
  if (helpBar_ != nullptr) helpBar_->SetMode(helpLine_);
  ObbertFusionRestart(window_->PositionTween());
  ObbertFusionRestart(window_->AlphaTween());
}

bool ObbertFusionItemMessageBox::OnEvent(const std::shared_ptr<UIEvent>& event) {
  const UIEvent& e = *event;
  if (e.GetTypeId() == EvtSetFocusMsg::kTypeId) {
    const auto& focus = static_cast<const EvtSetFocusMsg&>(e);
    // A focus message meant for another object is left unhandled, so this box neither opens nor
    // changes its item.
    if (focus.target != this) return false;
    // A second item given is the one the result came from: what rose and fell is marked against it.
    pane_->SetItem(reinterpret_cast<const IItemImpl*>(focus.argument1),
                   reinterpret_cast<const IItemImpl*>(focus.argument2), true, false, true);
    Show();
    return true;
  }
  // The active check keeps a closed box from answering an OK press meant for something else. The
  // owner gets its focus message after Hide(), when the box is already gone.
  if (IsActive() && ObbertFusionHasKey<EvtVKeyDown>(e, MenuOk)) {
    UIServices::getInstance().PlaySe(SoundDecide);
    Hide();
    if (owner_ != nullptr) owner_->SendEventTo(std::make_shared<EvtSetFocusMsg>(this, owner_, 0));
  }
  return false;
}

}  // namespace Orrin::UI
