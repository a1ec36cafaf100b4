/*
 * Two title windows with a single option each, both built on the opening and closing of
 * BandWindow. Build creates the parts, OnTreeBuilt fills in the texts and hides the window, and
 * OnActivate opens the band. OnEvent turns a key into a result and closes the band; the caller
 * reads the result once the window counts as closed. The first window answers 1 or 0, the second
 * tells confirmed, help asked and cancelled apart.
 */
#include "game/title/inheritwindows.h"

#include "game/title/barlabel.h"
#include "game/title/titlewidgets.h"
#include "game/title/titlewindow.h"
#include "game/ui/helpbar.h"
#include "game/ui/textlabel.h"
#include "game/ui/uiservices.h"
#include "game/ui/uitextures.h"

namespace TitleUIObject {

using namespace Orrin::UI;

// ---- SelectInheritWindow ----

SelectInheritWindow::SelectInheritWindow() : BandWindow(kClassId, 0) {}

void SelectInheritWindow::Build() {
  const ScopedUITexture common(kMenuTextureGroup, kCommonUiTexture, kAtlasLoadFlags);
  const ScopedUITexture atlas(kMenuTextureGroup, titleart::kTitleAtlasTexture, titleart::kTitleAtlasLoadFlags);
  option_ = new ImageOption(0, &group_);
  option_->SetAnchor(AnchorCentreMiddle);
  option_->SetPosition(0.0f, -55.0f);
  AddChild(option_);
  header_ = NewPicture(atlas, titleart::kInheritHeader, AnchorCentre, 0.0f, kHeaderY);
  AddChild(header_);
  band_ = new BarLabel(kFirstFont, false, kSmallBandHeight, 1);
  AddChild(band_);
  FadeWithBand({option_, header_});
  PlaceWindow(*this);
}

void SelectInheritWindow::OnTreeBuilt() {
  // Without fitting, the band keeps kSmallBandHeight, and the text stands 100 above its centre.
  band_->SetText(GetConstText("TitleScene_ChoiceInheritTitle"), BarLabel::kWhite, 0.0f, -100.0f, false);
  band_->Hide();
  option_->SetImage({&titleart::kImageOptionPicture, 0.0f, 0.0f, 0}, nullptr);
  option_->SetNeighbour(NavDirection::Up, nullptr);
  option_->SetNeighbour(NavDirection::Down, nullptr);
  // The option is its own neighbour to the left and right, so these directions lead back to it.
  option_->SetNeighbour(NavDirection::Left, option_);
  option_->SetNeighbour(NavDirection::Right, option_);
  option_->Select();
  Hide();
}

void SelectInheritWindow::OnActivate() {
  OpenBand();
}

void SelectInheritWindow::Start() { option_->Select(); }

// Hides the band at once, without playing its closing, so it does not stay active when the window
// is taken away early.
void SelectInheritWindow::OnDeactivate() { band_->Hide(); }

bool SelectInheritWindow::OnEvent(const std::shared_ptr<UIEvent>& event) {
  if (KeyDown(*event, MenuOk)) {
    // Ok away from the option closes without an answer.
    if (option_->IsSelected()) {
      Answer(1, SoundCancel);
    } else {
      // result_ keeps the 0 that OpenBand gave it, so the caller sees the same value as after a
      // cancel.
      band_->Close();
    }
  } else if (KeyDown(*event, MenuCancel)) {
    Answer(0, SoundCancel);
  } else {
    return false;
  }
  return true;
}

// ---- InheritConfirmWindow ----

InheritConfirmWindow::InheritConfirmWindow() : BandWindow(kClassId, Cancelled) {}

void InheritConfirmWindow::Build() {
  const ScopedUITexture common(kMenuTextureGroup, kCommonUiTexture, kAtlasLoadFlags);
  const ScopedUITexture atlas(kMenuTextureGroup, titleart::kTitleAtlasTexture, titleart::kTitleAtlasLoadFlags);
  helpBar_ = new HelpBar(0, GetConstText("HelpBar_title_help1"));
  PlaceHelpBar(*helpBar_);
  AddChild(helpBar_);
  option_ = new Option(0, &group_, 450.0f, 35.0f);
  option_->SetAnchor(AnchorCentre | AnchorBottom);
  option_->SetPosition(0.0f, 192.0f);
  AddChild(option_);
  header_ = NewPicture(atlas, titleart::kTakeOverHeader, AnchorCentre, 0.0f, kHeaderY);
  AddChild(header_);
  auto* help = new TextLabel(0, UIServices::getInstance().Font(kSecondFont), kTitleLabelSpacing, 0, 0, false, false);
  help->SetAnchor(AnchorCentre);
  help->SetText(GetConstText("TitleRoot_kHelpText_0"));
  help->SetPosition(0.0f, 80.0f);
  AddChild(help);
  band_ = new BarLabel(kSecondFont, false, kSmallBandHeight, 1);
  AddChild(band_);
  // No parts are named for fading here, unlike in SelectInheritWindow, so the base class fades the
  // whole window with the band.
  PlaceWindow(*this);
}

void InheritConfirmWindow::OnTreeBuilt() {
  band_->SetText(GetConstText("TitleRoot_kConfirmText_0_en"), BarLabel::kWhite, 0.0f, -40.0f, false);
  band_->Hide();
  option_->SetText(GetConstText("TitleScene_1012_1"), true);
  option_->Select();
  // Replaces the general help text that Build gave the bar.
  helpBar_->SetText(GetConstText("HelpBar_InheritConfirm"));
  Hide();
}

void InheritConfirmWindow::OnActivate() {
  OpenBand();
  helpBar_->Show();
}

void InheritConfirmWindow::OnDeactivate() {
  band_->Hide();
  helpBar_->Hide();
}

void InheritConfirmWindow::Start() { option_->Select(); }

// Ok confirms without asking whether the option is selected. Help is an answer like the others: it
// closes the band and leaves HelpAsked as the result. Other events are returned as not handled.
bool InheritConfirmWindow::OnEvent(const std::shared_ptr<UIEvent>& event) {
  if (KeyDown(*event, MenuOk)) {
    Answer(Confirmed, SoundCancel);
  } else if (KeyDown(*event, MenuFunction2)) {
    Answer(HelpAsked, SoundDecide);
  } else if (KeyDown(*event, MenuCancel)) {
    Answer(Cancelled, SoundCancel);
  } else {
    return false;
  }
  return true;
}

}  // namespace TitleUIObject
