/*
 * Runs the online save screen by combining a sliding title strip, a two-row panel and a background
 * fade. TusScreen::Build adds the parts, and OnTreeBuilt brings in the first title and hides the
 * screen until its owner shows it. SetPage then drives the strip and the panel together. The
 * background's alpha tween is the screen's clock: OnActivate starts it, Close reverses it, and
 * Update reads it to fade the strip and to report the end.
 */
#include "game/title/tusscreen.h"

#include "game/title/titlewindow.h"
#include "game/ui/helpbar.h"
#include "game/ui/textlabel.h"
#include "game/ui/uiservices.h"
#include "game/ui/uitextures.h"

namespace TitleUIObject {

using namespace Orrin::UI;

namespace {
constexpr float kStripY = 140.0f;
constexpr float kStripCentreX = 640.0f;
constexpr float kStripAwayX = 2560.0f;
constexpr const char* kSampleLines[SaveDataInfo::kLinesPerRow] = {
    "2016/01/22 20:30:59", "1114514\xE6\x99\x82\xE9\x96\x93", "1114514\xE3\x82\xBF\xE3\x83\xBC\xE3\x83\xB3"};
// Base heights of the rows. Row 0 (-6) gets its picture at -132 and its lines at -86, -46 and -6;
// row 1 (194) gets 68 and 114, 154, 194.
constexpr float kRowOffsets[SaveDataInfo::kRowCount] = {-6.0f, 194.0f};

void slideTween(UISprite& picture, float fromX, float toX) {
  TweenPosition& move = picture.PositionTween();
  move.fromX = fromX;
  move.fromY = kStripY;
  move.toX = toX;
  move.toY = kStripY;
  // The end points are canvas coordinates, not offsets from the strip, which is why the centre is
  // 640 and not 0.
  move.local = false;
  move.duration = TusScreen::kSlideSeconds;
  move.delay = 0.0f;
  move.easing = EaseQuartOut;
  move.loopMode = LoopOnce;
  move.Play();
}
}  // namespace

// ---- TusTitleBar ----

TusTitleBar::TusTitleBar() : UIObject(kClassId, true) {}

void TusTitleBar::Build() {
  const ScopedUITexture atlas(kMenuTextureGroup, titleart::kTitleAtlasTexture, titleart::kTitleAtlasLoadFlags);
  const UvRect* rects[kPageCount] = {&titleart::kOnlineTitle0, &titleart::kOnlineTitle1, &titleart::kOnlineTitle2};
  for (int32_t page = 0; page < kPageCount; ++page) {
    // Pages wait far to the left; a picture comes into view only when TusScreen::slide moves it.
    pages_[static_cast<size_t>(page)] = NewPicture(atlas, *rects[page], AnchorCentreMiddle, -kStripAwayX, kStripY);
    AddChild(pages_[static_cast<size_t>(page)]);
  }
}

UISprite* TusTitleBar::GetPage(int32_t page) const {
  return page >= 0 && page < kPageCount ? pages_[static_cast<size_t>(page)] : nullptr;
}

// ---- SaveDataInfo ----

SaveDataInfo::SaveDataInfo() : UIObject(kClassId, true) {}

void SaveDataInfo::Build() {
  const ScopedUITexture atlas(kMenuTextureGroup, titleart::kTitleAtlasTexture, titleart::kTitleAtlasLoadFlags);
  for (int32_t row = 0; row < kRowCount; ++row) {
    const float y = kRowOffsets[row];
    Row& r = rows_[static_cast<size_t>(row)];
    r.picture = NewPicture(atlas, titleart::kOnlineRow, AnchorRight, 250.0f, y - 126.0f);
    AddChild(r.picture);
    for (int32_t line = 0; line < kLinesPerRow; ++line) {
      auto* label = new TextLabel(0, UIServices::getInstance().Font(kSecondFont), kTitleLabelSpacing, 0, 0, false, false);
      label->SetAnchor(AnchorRight);
      label->SetPosition(260.0f, y - 80.0f + 40.0f * static_cast<float>(line));
      r.lines[static_cast<size_t>(line)] = label;
      AddChild(label);
    }
  }
  page1Header_ = NewPicture(atlas, titleart::kOnlinePage1Header, AnchorCentreMiddle, 0.0f, 50.0f);
  AddChild(page1Header_);
  page2Header_ = NewPicture(atlas, titleart::kOnlinePage2Header, AnchorCentreMiddle, 0.0f, 50.0f);
  AddChild(page2Header_);
}

void SaveDataInfo::OnTreeBuilt() {
  for (int32_t row = 0; row < kRowCount; ++row) FillSampleRow(row);
}

void SaveDataInfo::FillSampleRow(int32_t row) {
  // The row comes unchecked from TusScreen's callers and indexes a fixed array, so it is tested
  // here.
  if (row < 0 || row >= kRowCount) return;
  for (int32_t line = 0; line < kLinesPerRow; ++line) {
    TextLabel* label = rows_[static_cast<size_t>(row)].lines[static_cast<size_t>(line)];
    if (label != nullptr) label->SetText(kSampleLines[line]);
  }
}

void SaveDataInfo::ShowPage(int32_t page) {
  // One header stands for all the nodes used below: Build creates them together, so a null here
  // means it has not run yet.
  if ((page != 1 && page != 2) || page1Header_ == nullptr) return;
  const bool first = page == 1;
  auto set = [](UIObject* node, bool visible) {
    if (visible) {
      node->Show();
    } else {
      node->Hide();
    }
  };
  set(page1Header_, first);
  set(rows_[0].picture, first);
  set(page2Header_, !first);
  set(rows_[1].picture, !first);
}

// ---- TusScreen ----

TusScreen::TusScreen() : UIObject(kClassId, true) {}

void TusScreen::Build() {
  const ScopedUITexture common(kMenuTextureGroup, kCommonUiTexture, kAtlasLoadFlags);
  const ScopedUITexture atlas(kMenuTextureGroup, titleart::kTitleAtlasTexture, titleart::kTitleAtlasLoadFlags);
  panel_ = new SaveDataInfo();
  AddChild(panel_);
  strip_ = new TusTitleBar();
  AddChild(strip_);
  helpBar_ = new HelpBar(0, "");
  PlaceHelpBar(*helpBar_);
  AddChild(helpBar_);
  background_ = NewPicture(atlas, titleart::kOnlineBackground, AnchorCentreMiddle, 0.0f, 0.0f);
  background_->SetScale(2.0f, 2.0f);
  AddChild(background_);
  PlaceWindow(*this);
}

void TusScreen::OnTreeBuilt() {
  // Done here and not in Build because slide needs the strip's pages, and GetPage gives null until
  // TusTitleBar::Build has made them. No page is current yet, so nothing slides out.
  slide(page_, true);
  panel_->ShowPage(1);
  Hide();
}

void TusScreen::OnActivate() {
  // Cleared on each activation so that a screen closed earlier can be shown again without
  // reporting itself closed.
  closed_ = 0;
  background_->SetAlpha(0.0f);
  TweenAlpha& fade = background_->AlphaTween();
  fade.from = 0.0f;
  fade.to = 1.0f;
  fade.duration = kFadeSeconds;
  fade.delay = 0.0f;
  fade.easing = EaseLinear;
  fade.loopMode = LoopOnce;
  fade.Play();
}

void TusScreen::Update(float /*frameTime*/) {
  const ITween& fade = background_->AlphaTween();
  strip_->SetAlpha(fade.progress);
  // Progress is also 0 when the fade-in starts, so the negative rate is what tells a finished
  // fade-out from a fresh opening.
  if (fade.rate < 0.0f && fade.progress <= 0.0f) closed_ = 1;
}

void TusScreen::slide(int32_t page, bool rightward) {
  UISprite* next = strip_->GetPage(page);
  if (next == nullptr) return;
  // Rightward, the current picture goes from 640 to 2560 while the next comes from -2560 to 640;
  // leftward mirrors the outer ends. If both are the same picture, the second call overwrites the
  // first and it simply slides in again.
  if (UISprite* current = strip_->current_) {
    slideTween(*current, kStripCentreX, rightward ? kStripAwayX : -kStripAwayX);
  }
  slideTween(*next, rightward ? -kStripAwayX : kStripAwayX, kStripCentreX);
  strip_->current_ = next;
}

void TusScreen::SetPage(int32_t page, bool rightward) {
  slide(page, rightward);
  page_ = page;
  // Page 0 has a title picture but no panel view, so the panel then keeps what it showed.
  panel_->ShowPage(page);
}

void TusScreen::SetHelpText(const char* text) {
  if (text == nullptr) {
    helpBar_->Hide();
    return;
  }
  helpBar_->SetText(text);
  helpBar_->Show();
}

// Only starts the fade-out. IsClosed turns true in a later Update, once the progress is back at 0,
// so the owner must keep the screen updated until then.
void TusScreen::Close() { background_->Reverse(static_cast<int32_t>(TweenKind::Alpha)); }

void TusScreen::FillSampleRow(int32_t row) { panel_->FillSampleRow(row); }

}  // namespace TitleUIObject
