/*
 * Builds and drives the title screen's message windows from atlas pictures, labels and text bands.
 * For each window, Build creates the children and stores plain pointers to them, and the later
 * methods use those pointers without a check, so Build has to run first. The two outcome windows
 * share one implementation and differ only in the mark and the two text keys given to their
 * constructors. HelpWindow and CommonProgressWindow keep a closed flag of their own, which
 * activation clears. The help window sets it on the key press, while the progress window sets it
 * in Update once its plate has folded up again.
 */
#include "game/title/messagewindows.h"

#include <algorithm>

#include "game/title/barlabel.h"
#include "game/title/titlewidgets.h"
#include "game/title/titlewindow.h"
#include "game/ui/helpbar.h"
#include "game/ui/slicedsprite.h"
#include "game/ui/textlabel.h"
#include "game/ui/uiservices.h"
#include "game/ui/uitextures.h"

namespace TitleUIObject {

using namespace Orrin::UI;

namespace {
constexpr float kIndicatorY = -40.0f;
constexpr int32_t kLargeBandHeight = 482;
constexpr int32_t kProgressBandHeight = 412;

void setVisible(UIObject& node, bool visible) {
  if (visible) {
    node.Show();
  } else {
    node.Hide();
  }
}
}  // namespace

// ---- ProcessingWindow ----

ProcessingWindow::ProcessingWindow() : UIObject(kClassId, true) {}

void ProcessingWindow::Build() {
  const ScopedUITexture atlas(kMenuTextureGroup, titleart::kTitleAtlasTexture, titleart::kTitleAtlasLoadFlags);
  AddChild(NewPicture(atlas, titleart::kTakeOverHeader, AnchorCentre, 0.0f, kHeaderY));
  title_ = new TextLabel(0, UIServices::getInstance().Font(kSecondFont), kTitleLabelSpacing, 0, 0, false, false);
  title_->SetAnchor(AnchorCentre | AnchorBottom);
  title_->SetPosition(0.0f, 30.0f);
  AddChild(title_);
  backdrop_ = NewPicture(atlas, titleart::kIndicatorBackdrop, AnchorCentreMiddle, 0.0f, kIndicatorY);
  AddChild(backdrop_);
  ring_ = NewPicture(atlas, titleart::kProcessingRing, AnchorCentreMiddle, 0.0f, kIndicatorY);
  ring_->SetScale(2.0f, 2.0f);
  AddChild(ring_);
  band_ = new BarLabel(kSecondFont, false, kSmallBandHeight, 1);
  AddChild(band_);
  PlaceWindow(*this);
}

// The band stays hidden until Start shows it, apart from the window's own visibility.
void ProcessingWindow::OnTreeBuilt() {
  band_->Hide();
  Hide();
}

void ProcessingWindow::Start() { band_->Show(); }

// Adds to the ring's current angle, so its speed does not depend on the frame rate: at 1/60 second
// a frame it turns about 0.026 radians. The window's alpha is taken from the band each time, which
// makes the header, title and ring fade in step with the band opening; an alpha set from outside
// lasts only until the next update.
void ProcessingWindow::Update(float frameTime) {
  if (frameTime != 0.0f) ring_->SetRotation(ring_->GetLocalRotation() + frameTime * kRingSpeed);
  SetAlpha(band_->GetOpenProgress());
}

void ProcessingWindow::SetTexts(const char* title, const char* body) {
  title_->SetText(title);
  band_->SetText(body, BarLabel::kWhite, 0.0f, 80.0f, false);
}

void ProcessingWindow::SetIndicatorVisible(bool visible) { setVisible(*backdrop_, visible); }

// ---- SuccessWindow, FaildWindow ----

OutcomeWindow::OutcomeWindow(int32_t id, const UvRect& mark, const char* bodyKey, const char* optionKey)
    : BandWindow(id, 0), mark_(mark), bodyKey_(bodyKey), optionKey_(optionKey) {}

// OutcomeWindow keeps the mark by reference and the keys as bare pointers, so what is passed here
// must outlive the window. Named constants and string literals do; a temporary rectangle would
// not.
SuccessWindow::SuccessWindow()
    : OutcomeWindow(kClassId, titleart::kSuccessMark, "TitleRoot_kSuccessText_0", "TitleRoot_kSuccessText_1") {}
FaildWindow::FaildWindow()
    : OutcomeWindow(kClassId, titleart::kFailureMark, "TitleRoot_kFaildText_0", "TitleRoot_kFaildText_1") {}

void OutcomeWindow::Build() {
  const ScopedUITexture atlas(kMenuTextureGroup, titleart::kTitleAtlasTexture, titleart::kTitleAtlasLoadFlags);
  AddChild(NewPicture(atlas, titleart::kTakeOverHeader, AnchorCentre, 0.0f, kHeaderY));
  backdrop_ = NewPicture(atlas, titleart::kIndicatorBackdrop, AnchorCentreMiddle, 0.0f, kIndicatorY);
  AddChild(backdrop_);
  UISprite* mark = NewPicture(atlas, mark_, AnchorCentreMiddle, 0.0f, kIndicatorY);
  mark->SetScale(2.0f, 2.0f);
  AddChild(mark);
  option_ = new Option(0, &group_, 620.0f, 35.0f);
  option_->SetAnchor(AnchorCentre | AnchorBottom);
  option_->SetPosition(0.0f, 192.0f);
  AddChild(option_);
  band_ = new BarLabel(kSecondFont, true, kSmallBandHeight, 1);
  AddChild(band_);
  PlaceWindow(*this);
}

// The keys are turned into text here, so a body meant to replace the default has to be set
// afterwards.
void OutcomeWindow::OnTreeBuilt() {
  band_->SetText(GetConstText(bodyKey_), BarLabel::kWhite, 0.0f, 60.0f, false);
  option_->SetText(GetConstText(optionKey_), false);
  Hide();
}

void OutcomeWindow::Start() { option_->Select(); }

// OK is the one key taken; cancel falls through as unhandled and leaves the window open. The
// answer is 0 for success and failure alike, so it does not tell the two apart.
bool OutcomeWindow::OnEvent(const std::shared_ptr<UIEvent>& event) {
  if (!KeyDown(*event, MenuOk)) return false;
  Answer(0, SoundDecide);
  return true;
}

// Passes 0 where OnTreeBuilt passes 60 as the second offset, so a replaced body sits differently
// from the default one.
void OutcomeWindow::SetBody(const char* text) { band_->SetText(text, BarLabel::kWhite, 0.0f, 0.0f, false); }

// ---- HelpWindow ----

HelpWindow::HelpWindow() : UIObject(kClassId, true) {}

void HelpWindow::Build() {
  const ScopedUITexture atlas(kMenuTextureGroup, titleart::kTitleAtlasTexture, titleart::kTitleAtlasLoadFlags);
  AddChild(NewPicture(atlas, titleart::kHelpHeader, AnchorCentre, 0.0f, -304.0f));
  rightArrow_ = NewPicture(atlas, titleart::kHelpArrow, AnchorCentreMiddle, 590.0f, 60.0f);
  AddChild(rightArrow_);
  // Both arrows use the same picture; the left one is mirrored.
  leftArrow_ = NewPicture(atlas, titleart::kHelpArrow, AnchorCentreMiddle, -590.0f, 60.0f, FrameMirrorX);
  AddChild(leftArrow_);
  band_ = new BarLabel(kSecondFont, true, kLargeBandHeight, 1);
  band_->SetPosition(0.0f, 60.0f);
  AddChild(band_);
  auto* help = new HelpBar(0, GetConstText("HelpBar_title_help2"));
  PlaceHelpBar(*help);
  AddChild(help);
  PlaceWindow(*this);
}

void HelpWindow::OnTreeBuilt() {
  band_->Hide();
  Hide();
}

// Each opening starts on the first page again. page_ is reset before ChangePage(0), which moves
// nowhere but fills in the text and sets both arrows.
void HelpWindow::OnActivate() {
  band_->Show();
  closed_ = false;
  page_ = 0;
  ChangePage(0);
}

// The clamp makes a step past either end harmless. From page 1, a step of +1 gives 2, which is
// clamped back to 1; entry 2 of the text table is shown again, with the left arrow visible and the
// right one hidden.
void HelpWindow::ChangePage(int32_t delta) {
  page_ = std::clamp(page_ + delta, 0, kLastPage);
  band_->SetText(GetConstText(TitleRoot_kHelpText[static_cast<size_t>(page_ + 1)]), BarLabel::kWhite, 0.0f, 0.0f,
                 false);
  setVisible(*leftArrow_, page_ > 0);
  setVisible(*rightArrow_, page_ < kLastPage);
}

bool HelpWindow::OnEvent(const std::shared_ptr<UIEvent>& event) {
  if (KeyDown(*event, MenuCancel)) {
    UIServices::getInstance().PlaySe(SoundCancel);
    // Only the flag is raised; hiding the window is left to whoever polls IsClosed.
    closed_ = true;
    return true;
  }
  if (KeyDown(*event, MenuCursorLeft)) {
    UIServices::getInstance().PlaySe(SoundCursor);
    ChangePage(-1);
    return true;
  }
  if (KeyDown(*event, MenuCursorRight)) {
    UIServices::getInstance().PlaySe(SoundCursor);
    ChangePage(+1);
    return true;
  }
  return false;
}

// ---- CommonProgressWindow ----

CommonProgressWindow::CommonProgressWindow() : UIObject(kClassId, true) {}

void CommonProgressWindow::Build() {
  const ScopedUITexture common(kMenuTextureGroup, kCommonUiTexture, kAtlasLoadFlags);
  const ScopedUITexture atlas(kMenuTextureGroup, titleart::kTitleAtlasTexture, titleart::kTitleAtlasLoadFlags);
  label_ = new TextLabel(0, UIServices::getInstance().Font(kFirstFont), kTitleLabelSpacing, 0, 0, false, false);
  label_->SetAnchor(AnchorCentreMiddle);
  AddChild(label_);
  const titleart::BandStyle& s = titleart::kBandStyles[0];
  UITextureHandle handle = atlas.Share();
  plate_ = new SlicedSprite(0, handle, {s.rect.left, s.rect.top, s.rect.right, s.rect.bottom},
                            {s.borders.left, s.borders.top, s.borders.right, s.borders.bottom}, s.width,
                            static_cast<float>(kProgressBandHeight), 0);
  plate_->SetAnchor(AnchorCentreMiddle);
  AddChild(plate_);
  PlaceWindow(*this);
}

void CommonProgressWindow::OnActivate() {
  closed_ = false;
  // Flattened before the tween plays, so the plate does not appear at full height first.
  plate_->SetScale(1.0f, 0.0f);
  TweenScale& tween = plate_->ScaleTween();
  tween.fromX = 1.0f;
  tween.fromY = 0.0f;
  tween.toX = 1.0f;
  tween.toY = 1.0f;
  tween.duration = BarLabel::kOpenSeconds;
  tween.delay = 0.0f;
  tween.easing = EaseSmoothstep;
  tween.loopMode = LoopOnce;
  tween.Play();
}

void CommonProgressWindow::Update(float /*frameTime*/) {
  const ITween& tween = plate_->ScaleTween();
  label_->SetAlpha(tween.progress);
  // Progress is also 0 when the opening begins, so the negative rate is needed to tell a finished
  // closing from a fresh start. Without it the window would report itself closed at once.
  if (tween.rate < 0.0f && tween.progress <= 0.0f) closed_ = true;
}

// The label is set first because the plate's height is measured from it: a text 60 high gives 60
// plus kFitMargin. The width stays, and the height given in Build holds only until the first call.
void CommonProgressWindow::SetText(const char* text) {
  label_->SetText(text);
  const UIRect& r = label_->LocalRect();
  plate_->SetSize(plate_->GetWidth(), r.maxY - r.minY + static_cast<float>(BarLabel::kFitMargin));
}

// Only starts the folding. closed_ follows later from Update, so the window must go on being
// updated after this call.
void CommonProgressWindow::Close() {
  if (!closed_) plate_->Reverse(static_cast<int32_t>(TweenKind::Scale));
}

}  // namespace TitleUIObject
