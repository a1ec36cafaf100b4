/*
 * Builds the gallery tree and moves it through its phases with tweens: a call or a key starts a
 * slide and records a state, and a later Update finds the slide no longer playing and takes the
 * next step. The root slides the background in and starts its idle motion, and from then on the
 * top menu accepts keys. Choosing an entry slides the menu away and opens a screen, which brings
 * the menu back after its own close. Cancelling sends a close request up to the root, which slides
 * out and sets done_.
 */
#include "game/ui/gallery/galleryroot.h"

#include <algorithm>
#include <numbers>

#include "game/art/spriteframe.h"
#include "game/sound/setypes.h"
#include "game/state/consttext.h"
#include "game/state/gamerandom.h"
#include "game/ui/gallery/galleryart.h"
#include "game/ui/gradientsprite.h"
#include "game/ui/helpbar.h"
#include "game/ui/scrollbar.h"
#include "game/ui/slicedsprite.h"
#include "game/ui/tiledsprite.h"
#include "game/ui/uievent.h"
#include "game/ui/uiroot.h"
#include "game/ui/uiservices.h"
#include "game/ui/uisprite.h"
#include "game/ui/uitextures.h"

namespace Orrin::UI {

namespace {

constexpr float kGallerySlideTime = 2.0f / 3.0f;
// The scroll's slide in either direction, and also the wait before the background follows it in:
// 1/6 s and then 2/3 s make about 5/6 s until the root reaches Shown.
constexpr float kGalleryScrollTime = 1.0f / 6.0f;
constexpr float kGalleryScrollShownX = 1197.0f;
constexpr float kGalleryBackgroundAwayX = 1400.0f;
// The panel is 260 tall, so at 460 its lower edge is at 720. The away place, 730, puts its top
// edge below that line.
constexpr float kGalleryPanelY = 460.0f;
constexpr float kGalleryPanelAwayY = 730.0f;
constexpr float kGalleryDimmedAlpha = 0.3f;
constexpr float kGalleryCloudFadeTime = 0.4f;
constexpr float kGalleryCloudDriftTime = 30.0f;
constexpr float kGalleryEmblemTurnTime = 40.0f;
constexpr float kGalleryTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float kGalleryDegree = std::numbers::pi_v<float> / 180.0f;
constexpr float kGallerySway = 0.6f * kGalleryDegree;
constexpr const char* kGalleryTopHelpKey = "HelpBar_HXhelp1";

// Pins the two sound numbers, so that a shift in the enum stops the build instead of playing a
// different sound.
static_assert(SETypeOf(eSEType::SE0501) == 220 && SETypeOf(eSEType::SE1105) == 335);
constexpr int32_t kGalleryOpenSound = SETypeOf(eSEType::SE0501);
constexpr int32_t kGalleryChooseSound = SETypeOf(eSEType::SE1105);

// A cloud drifts from the right edge to endX in the same 30 s whatever the distance, so a further
// endX means a faster cloud: the one ending at -1058 covers 300 more than the one ending at -758
// and moves 10 units a second faster. phase goes to the drift's Seek, so the clouds start spread
// along their paths.
struct GalleryCloud {
  bool mirrored;
  float endX;
  float y;
  float phase;
};
constexpr GalleryCloud kGalleryClouds[VCMenuBackground::kCloudCount] = {
    {false, -758.0f, 84.0f, 0.787046f},
    {true, -568.0f, 304.0f, 0.770563f},
    {false, -1058.0f, 84.0f, 0.202737f},
    {false, -508.0f, 304.0f, 0.130872f},
};

// degrees is turned into radians both in Build and in StartIdle. Both read this table, so the sway
// begins at the angle the branch was built with.
struct GalleryBranch {
  bool mirrored;
  float x, y, scale, degrees;
};
constexpr GalleryBranch kGalleryBranches[VCMenuBackground::kBranchCount] = {
    {false, -30.0f, 460.0f, 1.0f, -158.0f},
    {false, 1260.0f, 40.0f, 0.96f, 28.0f},
    {true, -120.0f, 220.0f, 0.54f, -90.0f},
};

struct GalleryButtonPlace {
  float x, y;
};
// Places inside the panel, by entry. Entry 0 is the rightmost and x falls as the index rises,
// which is why the left key steps the selection forward in VCTopMenu::OnEvent.
constexpr GalleryButtonPlace kGalleryButtonPlaces[kGalleryScreenCount] = {{866, 16}, {776, 16}, {436, 16}};

// The def keeps a pointer to piece.rect, not a copy, so the piece has to outlive the def.
SpriteFrameDef GalleryFrame(const galleryart::Piece& piece, bool mirrored = false) {
  return SpriteFrameDef{&piece.rect, 0.0f, 0.0f, mirrored ? static_cast<uint32_t>(FrameMirrorX) : 0u};
}

// Sets the timing and plays, but leaves the end points alone, so they are set first. loopMode is
// written on each use, which clears a repeat left by an earlier one.
void GalleryStart(ITween& tween, float duration, float delay, int32_t easing, int32_t loopMode = LoopOnce) {
  tween.duration = duration;
  tween.delay = delay;
  tween.easing = easing;
  tween.loopMode = loopMode;
  tween.Play();
}

void GalleryMove(TweenPosition& tween, float fromX, float fromY, float toX, float toY) {
  tween.fromX = fromX;
  tween.fromY = fromY;
  tween.toX = toX;
  tween.toY = toY;
  tween.local = false;
}

// The fade starts at from, whatever alpha the node has at that moment. A caller that may interrupt
// another fade passes the current alpha, as FadeOutClouds does.
void GalleryFade(TweenAlpha& tween, float from, float to, float duration, int32_t easing) {
  tween.from = from;
  tween.to = to;
  GalleryStart(tween, duration, 0.0f, easing);
}

}  // namespace

// ---- Screens ----

UIScrollBar* NewGalleryScrollBar(float trackHeight, float x) {
  // Each sprite is given a share of its own, so handle is refilled from the scoped texture before
  // every constructor that takes it.
  const ScopedUITexture bars(kMenuTextureGroup, kCommonUiTexture, kAtlasLoadFlags);
  auto* scrollBar = new UIScrollBar();
  UITextureHandle handle = bars.Share();
  scrollBar->SetThumb(
      new SlicedSprite(0, handle, galleryart::kCutInScrollThumb, SliceBox{4.0f, 4.0f, 4.0f, 4.0f}, 8.0f, 8.0f, 0));
  handle = bars.Share();
  scrollBar->SetTrack(new SlicedSprite(0, handle, galleryart::kCutInScrollTrack, SliceBox{5.0f, 5.0f, 5.0f, 5.0f},
                                       10.0f, trackHeight, 0));
  scrollBar->SetAnchor(UIObject::AnchorCentreTop);
  scrollBar->SetPosition(x, 36.0f);
  return scrollBar;
}

// Keeps raw pointers, so the tweens, the bar and the keys must live as long as the screen. A
// non-null bar_ also marks the screen as having a motion: without one, the base Open, StartClose,
// Update and OnEvent do nothing, which is the case VCPendingScreen relies on.
void VCGalleryScreen::SetMotion(std::initializer_list<TweenAlpha*> fades, TiledSprite* bar, float barShownY,
                                float barAwayY, UIObject* keys) {
  fades_.assign(fades.begin(), fades.end());
  bar_ = bar;
  barShownY_ = barShownY;
  barAwayY_ = barAwayY;
  keys_ = keys;
}

void VCGalleryScreen::OnTreeBuilt() {
  // The top menu is looked up through the parent because the root adds the screens and the menu as
  // children of the same background.
  if (UIObject* parent = GetParent()) topMenu_ = static_cast<VCTopMenu*>(parent->FindById(VCTopMenu::kClassId));
  Hide();
}

// Does not show the screen itself; VCTopMenu::Update calls Show just before it.
void VCGalleryScreen::Open() {
  if (bar_ == nullptr) return;
  for (TweenAlpha* fade : fades_) GalleryFade(*fade, 0.0f, 1.0f, kGallerySlideTime, EaseLinear);
  GalleryMove(bar_->PositionTween(), 0.0f, barAwayY_, 0.0f, barShownY_);
  GalleryStart(bar_->PositionTween(), kGallerySlideTime, 0.0f, EaseQuartOut);
  // Set together with the start of the slide. Update takes a bar that is not playing as arrived,
  // so Opening without a running slide would turn into Shown at the next frame.
  state_ = Opening;
}

void VCGalleryScreen::StartClose() {
  if (bar_ == nullptr) return;
  // Focus goes first, so that the piece takes no more keys while it slides away.
  if (keys_ != nullptr) keys_->KillFocus();
  for (TweenAlpha* fade : fades_) GalleryFade(*fade, 1.0f, 0.0f, kGallerySlideTime, EaseLinear);
  GalleryMove(bar_->PositionTween(), 0.0f, barShownY_, 0.0f, barAwayY_);
  GalleryStart(bar_->PositionTween(), kGallerySlideTime, 0.0f, EaseCubicIn);
  state_ = Closing;
}

void VCGalleryScreen::Update(float) {
  // Only the bar is watched. The fades run for the same kGallerySlideTime and start in the same
  // call, so they need no check of their own.
  if (bar_ == nullptr || bar_->PositionTween().playing) return;
  if (state_ == Opening) {
    state_ = Shown;
    if (keys_ != nullptr) keys_->SetFocus();
  } else if (state_ == Closing) {
    state_ = Closed;
    Hide();
    if (topMenu_ != nullptr) {
      // Reopen starts tweens but does not make the menu visible, so Show has to come with it.
      topMenu_->Show();
      topMenu_->Reopen();
    }
  }
}

// Takes a close request from any sender and reports it as handled. The root has a handler for the
// same message, and there it means that the player leaves the gallery.
bool VCGalleryScreen::OnEvent(const std::shared_ptr<UIEvent>& event) {
  if (bar_ == nullptr || event->GetTypeId() != EvtCloseRequestMsg::kTypeId) return false;
  StartClose();
  return true;
}

// Runs inside VCTopMenu::Update, right after the menu has hidden itself. There is no slide to wait
// for, so the menu is shown and reopened within that same call.
void VCPendingScreen::Open() {
  Hide();
  if (TopMenu() == nullptr) return;
  TopMenu()->Show();
  TopMenu()->Reopen();
}

// ---- Background ----

void VCMenuBackground::Build() {
  const ScopedUITexture atlas(kMenuTextureGroup, galleryart::kAtlasTexture, galleryart::kAtlasFlags);
  const ScopedUITexture emblemTexture(kMenuTextureGroup, galleryart::kEmblemTexture, galleryart::kEmblemFlags);
  UITextureHandle handle = atlas.Share();
  // Lies just left of the background's own origin and moves with it, forming the leading edge of
  // the slide: with the background at x = 500 it covers 380 to 500.
  auto* edgeStrip = new TiledSprite(0, handle, 120.0f, kCanvasHeight, GalleryFrame(galleryart::kBackgroundBlack));
  edgeStrip->SetPosition(-120.0f, 0.0f);
  handle = atlas.Share();
  auto* topBar = new TiledSprite(0, handle, kCanvasWidth, 30.0f, GalleryFrame(galleryart::kBackgroundBlack));
  AddChild(edgeStrip);
  AddChild(topBar);
  for (int32_t i = 0; i < kCloudCount; ++i) {
    const GalleryCloud& c = kGalleryClouds[i];
    handle = atlas.Share();
    UISprite* cloud = new UISprite(0, handle, GalleryFrame(galleryart::kClouds[i], c.mirrored));
    // The drift runs from here on, but the clouds stay invisible until StartIdle fades them in
    // after the slide.
    cloud->SetAlpha(0.0f);
    AddChild(cloud);
    TweenPosition& drift = cloud->PositionTween();
    GalleryMove(drift, kCanvasWidth, c.y, c.endX, c.y);
    GalleryStart(drift, kGalleryCloudDriftTime, 0.0f, EaseLinear, LoopRepeat);
    drift.Seek(c.phase);
    clouds_[static_cast<size_t>(i)] = cloud;
  }
  for (int32_t i = 0; i < kBranchCount; ++i) {
    const GalleryBranch& b = kGalleryBranches[i];
    handle = atlas.Share();
    UISprite* branch = new UISprite(0, handle, GalleryFrame(galleryart::kCherry, b.mirrored));
    branch->SetAnchor(AnchorRight | AnchorTop);
    branch->SetPosition(b.x, b.y);
    branch->SetScale(b.scale, b.scale);
    branch->SetRotation(b.degrees * kGalleryDegree);
    AddChild(branch);
    branches_[static_cast<size_t>(i)] = branch;
  }
  handle = emblemTexture.Share();
  emblem_ = new UISprite(0, handle, GalleryFrame(galleryart::kEmblem));
  emblem_->SetAnchor(AnchorCentreMiddle);
  emblem_->SetPosition(640.0f, 245.0f);
  TweenRotation& turn = emblem_->RotationTween();
  turn.from = 0.0f;
  turn.to = kGalleryTwoPi;
  // A full turn in 40 s is 9 degrees a second. The end angle looks the same as the start angle, so
  // the repeat shows no jump.
  GalleryStart(turn, kGalleryEmblemTurnTime, 0.0f, EaseLinear, LoopRepeat);
  handle = atlas.Share();
  auto* pattern = new TiledSprite(0, handle, kCanvasWidth, kCanvasHeight, GalleryFrame(galleryart::kBackgroundPink));
  AddChild(emblem_);
  AddChild(pattern);
}

// Covers the emblem, three branches and four clouds. The pattern, the edge strip and the top bar
// keep their alpha.
void VCMenuBackground::FadePieces(float from, float to) {
  GalleryFade(emblem_->AlphaTween(), from, to, kGallerySlideTime, EaseLinear);
  for (UISprite* branch : branches_) GalleryFade(branch->AlphaTween(), from, to, kGallerySlideTime, EaseLinear);
  for (UISprite* cloud : clouds_) GalleryFade(cloud->AlphaTween(), from, to, kGallerySlideTime, EaseLinear);
}

// This and BrightenPieces start from fixed alphas, so they have to alternate: brightening pieces
// that were not dimmed would first drop them to 0.3.
void VCMenuBackground::DimPieces() { FadePieces(1.0f, kGalleryDimmedAlpha); }

void VCMenuBackground::BrightenPieces() { FadePieces(kGalleryDimmedAlpha, 1.0f); }

// Takes one draw per branch from the shared GameRandom instance, so changing the number of draws
// here shifts the sequence for whoever draws next.
void VCMenuBackground::StartIdle() {
  for (int32_t i = 0; i < kBranchCount; ++i) {
    const float base = kGalleryBranches[i].degrees * kGalleryDegree;
    // Uniform in [0, 1): 24 bits of one draw.
    const float u = static_cast<float>(GameRandom::Instance().nextUInt32() >> 8) / 16777216.0f;
    TweenRotation& sway = branches_[static_cast<size_t>(i)]->RotationTween();
    sway.from = base;
    sway.to = base + kGallerySway;
    // Between 7 s and just under 9 s, so the branches do not swing in step. A u of 0.5 gives 8 s,
    // and the rate below is then 0.125.
    sway.duration = 7.0f + 2.0f * u;
    sway.easing = EaseSineWave;
    sway.loopMode = LoopRepeat;
    sway.rate = 1.0f / sway.duration;
    // Back to the base angle, because the tree is reused and the tween may still stand where the
    // last visit left it.
    sway.Seek(0.0f);
    sway.Play();
  }
  for (UISprite* cloud : clouds_) GalleryFade(cloud->AlphaTween(), 0.0f, 1.0f, kGalleryCloudFadeTime, EaseQuadOut);
}

void VCMenuBackground::FadeOutClouds() {
  for (UISprite* cloud : clouds_) {
    // Starts from the present alpha because the clouds may be at 0 when the slide-in was cut
    // short, halfway through their fade, or fully shown.
    GalleryFade(cloud->AlphaTween(), cloud->GetAlpha(), 0.0f, kGalleryCloudFadeTime, EaseQuadOut);
  }
}

// ---- Top menu button ----

void VCTopMenuButton::Build() {
  const ScopedUITexture atlas(kMenuTextureGroup, galleryart::kAtlasTexture, galleryart::kAtlasFlags);
  constexpr SliceBox kBorders{25.0f, 18.0f, 25.0f, 18.0f};
  UITextureHandle handle = atlas.Share();
  // index_ is used unchecked, so it must be a valid entry number; VCTopMenu::Build passes 0 to
  // kGalleryScreenCount - 1.
  picture_ = new UISprite(0, handle, GalleryFrame(galleryart::kTopChoices[index_]));
  picture_->SetAnchor(AnchorCentreMiddle);
  picture_->SetPosition(25.0f, 114.0f);
  handle = atlas.Share();
  // Both frames occupy the same place and are built visible. OnActivate and OnDeactivate show one
  // and hide the other.
  highlightFrame_ =
      new SlicedSprite(0, handle, galleryart::BoxOf(galleryart::kTopChoiceHover), kBorders, 50.0f, 228.0f, 0);
  handle = atlas.Share();
  normalFrame_ =
      new SlicedSprite(0, handle, galleryart::BoxOf(galleryart::kTopChoiceNormal), kBorders, 50.0f, 228.0f, 0);
  AddChild(picture_);
  AddChild(highlightFrame_);
  AddChild(normalFrame_);
}

void VCTopMenuButton::OnActivate() {
  highlightFrame_->Show();
  normalFrame_->Hide();
  picture_->SetColor(188.0f / 255.0f, 0.0f, 14.0f / 255.0f);
}

void VCTopMenuButton::OnDeactivate() {
  highlightFrame_->Hide();
  normalFrame_->Show();
  constexpr float kGrey = 127.0f / 255.0f;
  picture_->SetColor(kGrey, kGrey, kGrey);
}

// ---- Top menu ----

void VCTopMenu::Build() {
  const ScopedUITexture atlas(kMenuTextureGroup, galleryart::kAtlasTexture, galleryart::kAtlasFlags);
  UITextureHandle handle = atlas.Share();
  panel_ = new TiledSprite(0, handle, kCanvasWidth, 260.0f, GalleryFrame(galleryart::kBackgroundBlack));
  panel_->SetPosition(0.0f, kGalleryPanelY);
  UITextureHandle none;
  // Has no texture of its own. It carries the four title pieces, so that one scale tween and one
  // alpha tween move them together.
  titleGroup_ = new UISprite(0, none);
  titleGroup_->SetAnchor(AnchorCentreMiddle);
  titleGroup_->SetPosition(640.0f, 360.0f);
  handle = atlas.Share();
  auto* titleTop = new UISprite(0, handle, GalleryFrame(galleryart::kTitleTop));
  titleTop->SetPosition(-74.0f, -276.0f);
  handle = atlas.Share();
  auto* titleBottom = new UISprite(0, handle, GalleryFrame(galleryart::kTitleBottom));
  titleBottom->SetPosition(-53.0f, 119.0f);
  auto* blackLine = new GradientSprite(0, 2.0f, 280.0f, 0xFF000000u, 0xFF000000u, 1);
  blackLine->SetPosition(80.0f, -330.0f);
  auto* whiteLine = new GradientSprite(0, 2.0f, 180.0f, 0xFFFFFFFFu, 0xFFFFFFFFu, 1);
  whiteLine->SetPosition(-80.0f, 180.0f);
  for (GradientSprite* line : {blackLine, whiteLine}) line->blend_[4] = 0;
  titleGroup_->AddChild(titleTop);
  titleGroup_->AddChild(titleBottom);
  titleGroup_->AddChild(blackLine);
  titleGroup_->AddChild(whiteLine);
  auto* help = new HelpBar(0, GetConstText(kGalleryTopHelpKey));
  // Cancels the panel's own 460, so the bar's origin is at canvas height 0 while the panel is in
  // place. It rides along with the slide: with the panel at 730 the origin is at 270.
  help->SetPosition(-40.0f, -kGalleryPanelY);
  panel_->AddChild(help);
  for (int32_t i = 0; i < kGalleryScreenCount; ++i) {
    auto* button = new VCTopMenuButton(i);
    button->SetPosition(kGalleryButtonPlaces[i].x, kGalleryButtonPlaces[i].y);
    panel_->AddChild(button);
    buttons_[static_cast<size_t>(i)] = button;
  }
  AddChild(titleGroup_);
  AddChild(panel_);
}

void VCTopMenu::OnTreeBuilt() {
  root_ = static_cast<VendalmoorChroniclesRoot*>(FindAncestorById(VendalmoorChroniclesRoot::kClassId));
  background_ = static_cast<VCMenuBackground*>(FindAncestorById(VCMenuBackground::kClassId));
  UIObject* parent = GetParent();
  for (int32_t i = 0; i < kGalleryScreenCount; ++i) {
    // Looked up by id, not taken from the root's array, so a screen handed to the root must carry
    // the id that kGalleryScreenIds has for its slot.
    screens_[static_cast<size_t>(i)] =
        parent != nullptr ? static_cast<VCGalleryScreen*>(parent->FindById(kGalleryScreenIds[i])) : nullptr;
  }
  Hide();
}

void VCTopMenu::RefreshButtons() {
  for (int32_t i = 0; i < kGalleryScreenCount; ++i) {
    VCTopMenuButton* button = buttons_[static_cast<size_t>(i)];
    if (i == selected_) {
      button->Activate();
    } else {
      button->Deactivate();
    }
  }
}

// Finishes each tween before setting its value, so that a slide or fade left from an earlier visit
// cannot write over it. selected_ is kept, so the cursor stays on the last entry used. The menu is
// Open at once, yet OnEvent still refuses keys until the root is Shown.
void VCTopMenu::OpenImmediately() {
  titleGroup_->ScaleTween().Finish();
  titleGroup_->SetScale(1.0f, 1.0f);
  titleGroup_->AlphaTween().Finish();
  titleGroup_->SetAlpha(1.0f);
  panel_->PositionTween().Finish();
  panel_->SetPosition(0.0f, kGalleryPanelY);
  state_ = Open;
  UIServices::getInstance().PlaySe(kGalleryOpenSound);
}

void VCTopMenu::Reopen() {
  titleGroup_->ScaleTween().Finish();
  // Choosing an entry grew the title to 1.3, so it is put back to full size before it fades in.
  titleGroup_->SetScale(1.0f, 1.0f);
  GalleryFade(titleGroup_->AlphaTween(), 0.0f, 1.0f, kGallerySlideTime, EaseLinear);
  TweenPosition& slide = panel_->PositionTween();
  GalleryMove(slide, 0.0f, kGalleryPanelAwayY, 0.0f, kGalleryPanelY);
  GalleryStart(slide, kGallerySlideTime, 0.0f, EaseQuartOut);
  if (background_ != nullptr) background_->BrightenPieces();
  state_ = Opening;
}

void VCTopMenu::Update(float) {
  if (panel_->PositionTween().playing) return;
  if (state_ == Opening) {
    state_ = Open;
  } else if (state_ == Closing) {
    // Must be set before the screen opens: VCPendingScreen::Open calls Reopen from inside this
    // call and sets Opening, which a later assignment would wipe out.
    state_ = Hidden;
    Hide();
    if (VCGalleryScreen* screen = screens_[static_cast<size_t>(selected_)]) {
      screen->Show();
      screen->Open();
    }
  }
}

bool VCTopMenu::OnEvent(const std::shared_ptr<UIEvent>& event) {
  if (state_ != Open || root_ == nullptr || root_->GetState() != VendalmoorChroniclesRoot::Shown) return false;
  const uint32_t type = event->GetTypeId();
  if (type == EvtVKeyRepeat::kTypeId) {
    const auto& keys = static_cast<const EvtVKeyRepeat&>(*event);
    // The entries stand from right to left.
    int32_t step = 0;
    if (keys.HasKey(MenuCursorLeft)) {
      step = 1;
    } else if (keys.HasKey(MenuCursorRight)) {
      step = kGalleryScreenCount - 1;
    }
    if (step != 0) {
      // Adding 2 modulo 3 is one step back without a negative operand. From entry 0 the right key
      // gives 2, so the cursor wraps to the leftmost entry.
      selected_ = (selected_ + step) % kGalleryScreenCount;
      RefreshButtons();
      UIServices::getInstance().PlaySe(SoundCursor);
    }
    return false;
  }
  if (type != EvtVKeyDown::kTypeId) return false;
  const auto& keys = static_cast<const EvtVKeyDown&>(*event);
  if (keys.HasKey(MenuOk)) {
    TweenScale& grow = titleGroup_->ScaleTween();
    grow.fromX = grow.fromY = 1.0f;
    grow.toX = grow.toY = 1.3f;
    GalleryStart(grow, kGallerySlideTime, 0.0f, EaseQuadOut);
    GalleryFade(titleGroup_->AlphaTween(), 1.0f, 0.0f, kGallerySlideTime, EaseLinear);
    TweenPosition& slide = panel_->PositionTween();
    GalleryMove(slide, 0.0f, kGalleryPanelY, 0.0f, kGalleryPanelAwayY);
    GalleryStart(slide, kGallerySlideTime, 0.0f, EaseCubicIn);
    if (background_ != nullptr) background_->DimPieces();
    // From here the check at the top refuses further keys. The chosen screen opens in Update, once
    // the panel has gone.
    state_ = Closing;
    UIServices::getInstance().PlaySe(kGalleryChooseSound);
  } else if (keys.HasKey(MenuCancel)) {
    // The menu's own state stays Open. Keys stop because the root leaves Shown when it takes the
    // request.
    SendEventToAncestors(std::make_shared<EvtCloseRequestMsg>(kClassId, EvtCloseRequestMsg::kCancelled));
    UIServices::getInstance().PlaySe(kGalleryOpenSound);
  }
  return false;
}

// ---- Root ----

VendalmoorChroniclesRoot::VendalmoorChroniclesRoot(std::array<VCGalleryScreen*, kGalleryScreenCount> screens)
    : screens_(screens) {
  SetId(kClassId);
  for (int32_t i = 0; i < kGalleryScreenCount; ++i) {
    // An empty slot gets a pending screen with that slot's id, so later code finds a screen for
    // every entry.
    if (screens_[static_cast<size_t>(i)] == nullptr) screens_[static_cast<size_t>(i)] = new VCPendingScreen(kGalleryScreenIds[i]);
  }
}

void VendalmoorChroniclesRoot::Build() {
  const ScopedUITexture atlas(kMenuTextureGroup, galleryart::kAtlasTexture, galleryart::kAtlasFlags);
  UITextureHandle handle = atlas.Share();
  scroll_ = new UISprite(0, handle, GalleryFrame(galleryart::kScroll));
  background_ = new VCMenuBackground();
  topMenu_ = new VCTopMenu();
  // The screens and the menu hang under the background and slide with it. The scroll is its
  // sibling, because it moves at other times.
  for (VCGalleryScreen* screen : screens_) background_->AddChild(screen);
  background_->AddChild(topMenu_);
  AddChild(scroll_);
  AddChild(background_);
}

void VendalmoorChroniclesRoot::OnTreeBuilt() {
  state_ = Idle;
  Hide();
}

// Clears done_ because the tree is reused. The slide itself is not started here but by
// PlayBackgroundSlide.
void VendalmoorChroniclesRoot::OnActivate() {
  done_ = false;
  topMenu_->Show();
  topMenu_->OpenImmediately();
}

void VendalmoorChroniclesRoot::OnDeactivate() { topMenu_->Hide(); }

void VendalmoorChroniclesRoot::PlayBackgroundSlide() {
  TweenPosition& scroll = scroll_->PositionTween();
  GalleryMove(scroll, kCanvasWidth, 0.0f, kGalleryScrollShownX, 0.0f);
  GalleryStart(scroll, kGalleryScrollTime, 0.0f, EaseQuadIn);
  scroll.Seek(0.0f);
  TweenPosition& slide = background_->PositionTween();
  GalleryMove(slide, kGalleryBackgroundAwayX, 0.0f, 0.0f, 0.0f);
  GalleryStart(slide, kGallerySlideTime, kGalleryScrollTime, EaseQuadOut);
  // Rewound because this tween also ran the last slide-out, and now it first has to wait out its
  // delay.
  slide.Seek(0.0f);
  state_ = SlidingIn;
}

void VendalmoorChroniclesRoot::HideScroll() { scroll_->Hide(); }

void VendalmoorChroniclesRoot::ShowScroll() { scroll_->Show(); }

void VendalmoorChroniclesRoot::Update(float frameTime) {
  UIRoot::Update(frameTime);
  // Each direction waits for the piece that ends last: the background on the way in, since it
  // starts after the scroll, and the scroll on the way out, since it waits for the background.
  if (state_ == SlidingIn && !background_->PositionTween().playing) {
    background_->StartIdle();
    state_ = Shown;
  } else if (state_ == SlidingOut && !scroll_->PositionTween().playing) {
    state_ = Idle;
    done_ = true;
  }
}

bool VendalmoorChroniclesRoot::OnEvent(const std::shared_ptr<UIEvent>& event) {
  if (event->GetTypeId() != EvtCloseRequestMsg::kTypeId) return false;
  background_->FadeOutClouds();
  TweenPosition& slide = background_->PositionTween();
  // A slide-in cut short goes back from where it is, as fast as it came.
  const float back = kGallerySlideTime * std::clamp(slide.progress, 0.0f, 1.0f);
  const auto [x, y] = background_->GetWorldPosition();
  GalleryMove(slide, x, y, kGalleryBackgroundAwayX, 0.0f);
  // With progress 0.5, back is 1/3 s; with 0 it would be 0, so a tiny floor keeps the duration
  // above zero. The scroll below uses back as a delay, where zero does no harm.
  GalleryStart(slide, std::max(back, 1e-6f), 0.0f, EaseQuadIn);
  TweenPosition& scroll = scroll_->PositionTween();
  GalleryMove(scroll, kGalleryScrollShownX, 0.0f, kCanvasWidth, 0.0f);
  GalleryStart(scroll, kGalleryScrollTime, back, EaseQuadOut);
  state_ = SlidingOut;
  return true;
}

}  // namespace Orrin::UI
