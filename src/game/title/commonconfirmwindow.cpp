/*
 * One window serves questions, notices and plain messages by rearranging the same band, two
 * options, picture and help bar. SetQuestion, SetNotice and ShowMessage first fit the band to the
 * text, then place or hide the rest by its new height. They also set optionsActive_, which decides
 * whether OnEvent takes keys. An answer sets result_ and closes the band, and the base class
 * reports the window closed when the band is done.
 */
#include "game/title/commonconfirmwindow.h"

#include "game/title/barlabel.h"
#include "game/title/titlewidgets.h"
#include "game/title/titlewindow.h"
#include "game/ui/helpbar.h"
#include "game/ui/uiservices.h"
#include "game/ui/uitextures.h"

namespace TitleUIObject {

using namespace Orrin::UI;

namespace {
constexpr float kOptionWidth = 300.0f;
constexpr float kOptionHeight = 35.0f;
// Choices stand this far under the band's lower edge, stacked ones 70 apart.
constexpr float kOptionGap = 42.0f;
constexpr float kStackPitch = 70.0f;
constexpr float kSideBySideX = 320.0f;

// Wraps the selection around: with two options, every direction from one leads to the other.
void linkAll(Option* a, Option* b) {
  for (NavDirection d : {NavDirection::Up, NavDirection::Down, NavDirection::Left, NavDirection::Right}) {
    a->SetNeighbour(d, b);
    b->SetNeighbour(d, a);
  }
}
void unlinkAll(Option* a) {
  for (NavDirection d : {NavDirection::Up, NavDirection::Down, NavDirection::Left, NavDirection::Right}) {
    a->SetNeighbour(d, nullptr);
  }
}
}  // namespace

CommonConfirmWindow::CommonConfirmWindow() : BandWindow(kClassId, Cancelled) {}

void CommonConfirmWindow::Build() {
  const ScopedUITexture common(kMenuTextureGroup, kCommonUiTexture, kAtlasLoadFlags);
  const ScopedUITexture atlas(kMenuTextureGroup, titleart::kTitleAtlasTexture, kAtlasLoadFlags);
  helpBar_ = new HelpBar(0, GetConstText("HelpBar_title_help1"));
  PlaceHelpBar(*helpBar_);
  AddChild(helpBar_);
  container_ = new UIObject(0, true);
  AddChild(container_);
  header_ = NewPicture(atlas, titleart::kOverwriteHeader, AnchorCentre, 0.0f, 0.0f);
  header_->Hide();
  AddChild(header_);
  first_ = new Option(0, &group_, kOptionWidth, kOptionHeight);
  first_->SetAnchor(AnchorCentreMiddle);
  // These positions hold until SetQuestion or SetNotice places the options under the fitted band.
  first_->SetPosition(213.0f, 219.0f);
  container_->AddChild(first_);
  second_ = new Option(0, &group_, kOptionWidth, kOptionHeight);
  second_->SetAnchor(AnchorCentreMiddle);
  second_->SetPosition(-213.0f, 219.0f);
  container_->AddChild(second_);
  band_ = new BarLabel(kFirstFont, false, 482, 1);
  container_->AddChild(band_);
  // The band and the help bar are not in this list, so the window does not change their alpha.
  FadeWithBand({first_, second_, header_});
  PlaceWindow(*this);
}

void CommonConfirmWindow::OnTreeBuilt() {
  linkOptions();
  band_->Hide();
  Hide();
}

void CommonConfirmWindow::linkOptions() {
  // Old links go first, or those of an earlier layout would survive: a stacked pair would still
  // react to left and right. wrapAround_ takes precedence over sideBySide_.
  unlinkAll(first_);
  unlinkAll(second_);
  if (wrapAround_) {
    linkAll(first_, second_);
  } else if (sideBySide_) {
    first_->SetNeighbour(NavDirection::Right, second_);
    second_->SetNeighbour(NavDirection::Left, first_);
  } else {
    first_->SetNeighbour(NavDirection::Down, second_);
    second_->SetNeighbour(NavDirection::Up, first_);
  }
}

void CommonConfirmWindow::OnActivate() {
  linkOptions();
  // Each opening starts on the first choice, and OpenBand sets the result back to Cancelled.
  first_->Select();
  OpenBand();
}

bool CommonConfirmWindow::OnEvent(const std::shared_ptr<UIEvent>& event) {
  // While a message stands alone the keys are left unhandled, so the player cannot close it.
  if (!optionsActive_) return false;
  if (KeyDown(*event, MenuCancel)) {
    result_ = Cancelled;
    if (!closed_) band_->Close();
    UIServices::getInstance().PlaySe(SoundCancel);
    return true;
  }
  if (KeyDown(*event, MenuOk)) {
    // If neither choice is selected, result_ stays as it was and the window still closes.
    if (first_->IsSelected()) {
      result_ = FirstOption;
    } else if (second_->IsSelected()) {
      result_ = SecondOption;
    }
    UIServices::getInstance().PlaySe(SoundDecide);
    Close();
    return true;
  }
  return false;
}

// Whole-number division: a band 241 high gives 120.
float CommonConfirmWindow::halfBand() const { return static_cast<float>(band_->GetHeight() / 2); }

void CommonConfirmWindow::SetQuestion(const char* message, const char* first, const char* second, bool sideBySide,
                                      bool wrapAround) {
  // Must come first, because fitting changes the band height that halfBand reads. For a text 90
  // high the band is 240, so y is 120 + 42 = 162, and a stacked second choice stands at 232.
  band_->SetText(message, BarLabel::kWhite, 0.0f, 0.0f, true);
  first_->SetText(first, true);
  second_->SetText(second, true);
  first_->Show();
  second_->Show();
  const float y = halfBand() + kOptionGap;
  if (sideBySide) {
    first_->SetPosition(-kSideBySideX, y);
    second_->SetPosition(kSideBySideX, y);
  } else {
    first_->SetPosition(0.0f, y);
    second_->SetPosition(0.0f, y + kStackPitch);
  }
  sideBySide_ = sideBySide;
  wrapAround_ = wrapAround;
  container_->SetWorldPosition(kWindowX, kWindowY);
  // Side by side, left and right move between the two.
  helpBar_->SetText(GetConstText(sideBySide ? "HelpBar_title_help1_side" : "HelpBar_title_help1"));
  helpBar_->Show();
  placeIcon();
  optionsActive_ = true;
}

void CommonConfirmWindow::SetNotice(const char* message, const char* option, bool withCancel) {
  band_->SetText(message, BarLabel::kWhite, 0.0f, 0.0f, true);
  first_->SetText(option, true);
  // Same height under the band as the first choice of a question, but centred, as it stands alone.
  first_->SetPosition(0.0f, halfBand() + kOptionGap);
  first_->Show();
  second_->Hide();
  container_->SetWorldPosition(kWindowX, kWindowY);
  helpBar_->SetText(GetConstText(withCancel ? "HelpBar_helpAdventureMARUBATU" : "HelpBar_helpAdventureMARU"));
  helpBar_->Show();
  placeIcon();
  optionsActive_ = true;
}

void CommonConfirmWindow::ShowMessage(const char* message) {
  band_->SetText(message, BarLabel::kWhite, 0.0f, 0.0f, true);
  first_->Hide();
  second_->Hide();
  helpBar_->Hide();
  container_->SetWorldPosition(kWindowX, kWindowY);
  placeIcon();
  optionsActive_ = false;
}

void CommonConfirmWindow::placeIcon() {
  header_->SetAnchor(AnchorCentre | AnchorBottom);
  // y grows downwards, so the negative half height is the band's upper edge, and the picture
  // stands on it with its bottom. It has to be placed again after each fitting.
  header_->SetPosition(0.0f, -halfBand());
  if (iconMode_ != NoIcon) {
    header_->Show();
  } else {
    header_->Hide();
  }
}

void CommonConfirmWindow::SelectOption(int32_t n) {
  if (Option* option = GetOption(n)) option->Select();
}

// The mode lasts for one showing, as OnDeactivate sets it back to NoIcon. The caller has to set it
// again each time.
void CommonConfirmWindow::SetIcon(int32_t mode) {
  iconMode_ = mode;
  const UvRect* frame = mode == CopyIcon     ? &titleart::kCopyHeader
                        : mode == DeleteIcon ? &titleart::kDeleteHeader
                                             : nullptr;
  SetPicture(*header_, frame);
  if (frame != nullptr) {
    header_->Show();
  } else {
    header_->Hide();
  }
}

void CommonConfirmWindow::SetBarStyle(int32_t style) { band_->SetStyle(style); }

void CommonConfirmWindow::Close() {
  // Once the window is closed the band is left alone, as reversing its tween again would play it
  // open.
  if (!closed_) band_->Close();
}

}  // namespace TitleUIObject
