/*
 * Lets the player choose between two save slots and confirm replacing a saved game, and reports
 * the answers without touching the save files itself. Callers name a slot by its save-file kind,
 * which indexOf turns into an option index, whereas the chosen and target slots are handed back as
 * indexes 0 and 1. In the slot window OnEvent writes the command and the slots first and closes
 * the band last, so a caller that waits for the closing finds them complete. Build creates the
 * children, OnTreeBuilt gives them their default texts and key navigation, and the setters then
 * replace those defaults.
 */
#include "game/title/saveslotwindow.h"

#include <algorithm>

#include "game/state/playtime.h"
#include "game/state/textformat.h"
#include "game/title/barlabel.h"
#include "game/title/titleservices.h"
#include "game/title/titlewindow.h"
#include "game/ui/helpbar.h"
#include "game/ui/textlabel.h"
#include "game/ui/uiservices.h"
#include "game/ui/uitextures.h"
#include "vx/system/datetime.h"

namespace TitleUIObject {

using namespace Orrin::UI;

namespace {
constexpr float kSlotX = 220.0f;
constexpr float kSlotY = -165.0f;
constexpr float kLinesX = 180.0f;
// Indexed by SaveDataSlotInfo::Line, 70 apart. A line added to the enum without a value here would
// silently get 0 and stand above the others.
constexpr float kLineY[SaveDataSlotInfo::LineCount] = {66.0f, 136.0f, 206.0f, 276.0f, 346.0f};
constexpr float kPlaceWidth = 370.0f;
constexpr float kPlaceHeight = 40.0f;
constexpr int32_t kSlotBandHeight = 500;
constexpr float kHeadingY = -195.0f;
// The slot picture hangs from the option's place (its anchor is the top centre).
constexpr float kSlotPictureHeight = titleart::kSlotPicture1.bottom - titleart::kSlotPicture1.top;
}  // namespace

// ---- SaveSlotOption ----

SaveSlotOption::SaveSlotOption(std::vector<Toggle*>* group) : ImageOption(0, group) {}

void SaveSlotOption::Build() {
  ImageOption::Build();
  const ScopedUITexture atlas(kMenuTextureGroup, titleart::kTitleAtlasTexture, kAtlasLoadFlags);
  glow_ = NewPicture(atlas, titleart::kSlotGlow, AnchorCentre, 5.0f, -26.0f);
  glow_->SetScale(10.0f, 10.0f);
  // The pulse runs between full and no alpha, one second each way, so a whole cycle takes two
  // seconds. Seeking to 1 puts it at its end, where alpha is 0, and the glow starts out dark.
  TweenAlpha& pulse = glow_->AlphaTween();
  pulse.from = 1.0f;
  pulse.to = 0.0f;
  pulse.duration = kGlowSeconds;
  pulse.rate = 1.0f / kGlowSeconds;
  pulse.delay = 0.0f;
  pulse.easing = EaseLinear;
  pulse.loopMode = LoopPingPong;
  pulse.Seek(1.0f);
  AddChild(glow_);
}

void SaveSlotOption::OnToggle(bool selected) {
  // glow_ is null until Build has made it; a toggle that comes earlier goes to the base class
  // alone.
  if (glow_ != nullptr) {
    TweenAlpha& pulse = glow_->AlphaTween();
    if (selected) {
      glow_->Show();
      pulse.Seek(1.0f);
      pulse.Play();
    } else {
      pulse.Finish();
      glow_->Hide();
    }
  }
  ImageOption::OnToggle(selected);
}

// ---- SaveDataSlotInfo ----

SaveDataSlotInfo::SaveDataSlotInfo() : UIObject(kClassId, true) {}

void SaveDataSlotInfo::Build() {
  // Requested as the window's pictures are; the lines draw from neither.
  const ScopedUITexture common(kMenuTextureGroup, kCommonUiTexture, kAtlasLoadFlags);
  const ScopedUITexture atlas(kMenuTextureGroup, titleart::kTitleAtlasTexture, kAtlasLoadFlags);
  auto* font = UIServices::getInstance().Font(kSecondFont);
  for (int32_t line = DateLine; line < LineCount; ++line) {
    TextLabel* label = nullptr;
    if (line == PlaceLine) {
      label = new TextLabel(0, font, 0, 0, TextLabel::AlignRight, true, false);
      // The place line alone gets a fixed box, 370 by 40, and is aligned right within it.
      label->LocalRect() = UIRect{0.0f, 0.0f, kPlaceWidth, kPlaceHeight};
    } else {
      label = new TextLabel(0, font, kTitleLabelSpacing, 0, 0, false, false);
    }
    label->SetAnchor(AnchorRight);
    label->SetPosition(kLinesX, kLineY[line]);
    lines_[line] = label;
    AddChild(label);
  }
}

// Gives every line a text before the first real data arrives.
void SaveDataSlotInfo::OnTreeBuilt() { SetInfo(0, 0, 0, 0, ""); }

// Fills all five lines. Negative times count as 0, but the two totals are passed on as they are.
void SaveDataSlotInfo::SetInfo(int64_t timestamp, int64_t playTime, int64_t firstTotal, int64_t secondTotal,
                               const char* place) {
  // Build fills the whole array in one loop, so checking the first line is enough to know that the
  // labels exist.
  if (lines_[DateLine] == nullptr) return;
  // Microseconds become milliseconds and the remainder is dropped: 1,999 gives 1. The clamp comes
  // before the cast to unsigned, which would turn a negative time into a huge one.
  const auto milliseconds = static_cast<uint64_t>(std::max<int64_t>(timestamp, 0) / 1000);
  const vx::DateTime date = vx::DateTime::fromMilliseconds(milliseconds);
  lines_[DateLine]->SetText(FormatConstText("TitleRoot_1251", {uint32_t{date.getYear()}, uint32_t{date.getMonth()},
                                                               uint32_t{date.getDay()}, uint32_t{date.getHour()},
                                                               uint32_t{date.getMinute()}}));
  char buffer[128];
  lines_[PlayTimeLine]->SetText(
      FormatPlayTime(buffer, sizeof buffer, static_cast<uint64_t>(std::max<int64_t>(playTime, 0))));
  lines_[FirstTotalLine]->SetText(FormatConstText("TitleRoot_1257", {firstTotal}));
  lines_[SecondTotalLine]->SetText(FormatConstText("TitleRoot_1258", {secondTotal}));
  lines_[PlaceLine]->SetText(place);
}

// ---- SelectSaveSlotWindow ----

SelectSaveSlotWindow::SelectSaveSlotWindow(const ISaveSlotStatus* saves) : BandWindow(kClassId, Cancelled), saves_(saves) {}

void SelectSaveSlotWindow::Build() {
  const ScopedUITexture common(kMenuTextureGroup, kCommonUiTexture, kAtlasLoadFlags);
  const ScopedUITexture atlas(kMenuTextureGroup, titleart::kTitleAtlasTexture, kAtlasLoadFlags);
  for (int i = 0; i < 2; ++i) {
    infos_[i] = new SaveDataSlotInfo();
    infos_[i]->SetPosition(i == 0 ? -kSlotX : kSlotX, kSlotY);
    AddChild(infos_[i]);
  }
  auto* font = UIServices::getInstance().Font(kFirstFont);
  for (int i = 0; i < 2; ++i) {
    empty_[i] = new TextLabel(0, font, kTitleLabelSpacing, 0, 0, false, false);
    empty_[i]->SetAnchor(AnchorCentreMiddle);
    // An option's position is the top edge of its picture, so half the picture's height is added
    // to centre the word on it. A picture 300 high would put it at -165 + 150 = -15.
    empty_[i]->SetPosition(i == 0 ? -kSlotX : kSlotX, kSlotY + kSlotPictureHeight / 2);
    empty_[i]->SetText(GetConstText("TitleRoot_SlotEmpty"));
    empty_[i]->Hide();
    AddChild(empty_[i]);
  }
  for (int i = 0; i < 2; ++i) {
    options_[i] = new SaveSlotOption(&group_);
    options_[i]->SetAnchor(AnchorCentreMiddle);
    options_[i]->SetPosition(i == 0 ? -kSlotX : kSlotX, kSlotY);
    AddChild(options_[i]);
  }
  header_ = NewPicture(atlas, titleart::kSlotHeader, AnchorCentre, 0.0f, -359.0f);
  AddChild(header_);
  band_ = new BarLabel(kFirstFont, false, kSlotBandHeight, 1);
  AddChild(band_);
  helpBar_ = new HelpBar(0, GetConstText("HelpBar_SaveSlotSelect"));
  PlaceHelpBar(*helpBar_);
  AddChild(helpBar_);
  // The list takes the pointers' present values, so it has to come after all these children are
  // created. A child added to the window needs an entry here to fade with the band.
  FadeWithBand({options_[0], options_[1], infos_[0], infos_[1], empty_[0], empty_[1], header_, helpBar_});
  PlaceWindow(*this);
}

void SelectSaveSlotWindow::OnTreeBuilt() {
  band_->SetText(GetConstText("TitleScene_ChoiceSaveSlot"), BarLabel::kWhite, 0.0f, kHeadingY, false);
  band_->Hide();
  options_[0]->SetImage({&titleart::kSlotPicture1, 0.0f, 0.0f, 0}, nullptr);
  options_[1]->SetImage({&titleart::kSlotPicture2, 0.0f, 0.0f, 0}, nullptr);
  // With two slots, left and right both lead to the other one, so the selection wraps round. Up
  // and down are cleared and lead nowhere.
  for (int i = 0; i < 2; ++i) {
    SaveSlotOption* other = options_[1 - i];
    options_[i]->SetNeighbour(NavDirection::Up, nullptr);
    options_[i]->SetNeighbour(NavDirection::Down, nullptr);
    options_[i]->SetNeighbour(NavDirection::Left, other);
    options_[i]->SetNeighbour(NavDirection::Right, other);
  }
  options_[0]->Select();
  Hide();
}

// The selection is not touched, so the window reopens on the slot last selected, or on the one
// SelectSlot asked for. Only the chosen slot is forgotten.
void SelectSaveSlotWindow::OnActivate() {
  OpenBand();
  chosenSlot_ = -1;
  helpBar_->Show();
}

void SelectSaveSlotWindow::OnDeactivate() {
  band_->Hide();
  helpBar_->Hide();
}

int32_t SelectSaveSlotWindow::selected() const {
  if (options_[0]->IsSelected()) return 0;
  if (options_[1]->IsSelected()) return 1;
  return -1;
}

// Not a pure query: it plays the decide sound as soon as a slot is selected, before the file is
// looked up, so callers must not play it again.
bool SelectSaveSlotWindow::selectedSlotHoldsData() {
  const int32_t index = selected();
  if (index < 0) return false;
  UIServices::getInstance().PlaySe(SoundDecide);
  return saves_ != nullptr && saves_->IsFilePresent(index == 0 ? FirstSlotKind : SecondSlotKind);
}

// Accepted commands reach the Close at the end; unknown keys and refused ones return false before
// it and leave the band open.
bool SelectSaveSlotWindow::OnEvent(const std::shared_ptr<UIEvent>& event) {
  if (KeyDown(*event, MenuOk)) {
    result_ = StartOrLoad;
    const int32_t index = selected();
    if (index >= 0) {
      UIServices::getInstance().PlaySe(SoundDecide);
      chosenSlot_ = index;
    }
  } else if (KeyDown(*event, MenuCancel)) {
    result_ = Cancelled;
    chosenSlot_ = -1;
    UIServices::getInstance().PlaySe(SoundCancel);
  } else if (KeyDown(*event, MenuFunction1)) {
    result_ = Copy;
    // result_ already holds the command when an empty slot is refused here, so GetCommand has a
    // meaning only once the window has closed.
    if (!selectedSlotHoldsData()) return false;
    chosenSlot_ = selected();
    // The copy goes to the other slot: chosen 0 gives target 1, and chosen 1 gives target 0. The
    // other commands leave targetSlot_ alone, so it may hold an older value and counts only
    // together with Copy.
    targetSlot_ = 1 - chosenSlot_;
  } else if (KeyDown(*event, MenuFunction2)) {
    result_ = Delete;
    if (!selectedSlotHoldsData()) return false;
    chosenSlot_ = selected();
  } else {
    return false;
  }
  band_->Close();
  return true;
}

// Maps the first slot kind to 0, the second to 1 and anything else to -1. Callers must test for
// the negative value before they index an array with it.
int32_t SelectSaveSlotWindow::indexOf(int32_t slot) {
  return slot == FirstSlotKind ? 0 : slot == SecondSlotKind ? 1 : -1;
}

void SelectSaveSlotWindow::SelectSlot(int32_t slot) {
  const int32_t index = indexOf(slot);
  if (index >= 0 && options_[index] != nullptr) options_[index]->Select();
}

void SelectSaveSlotWindow::SetSlotVisible(int32_t slot, bool visible) {
  const int32_t index = indexOf(slot);
  // Before Build the call is ignored. empty_ is filled in the same Build, so checking infos_
  // covers both.
  if (index < 0 || infos_[index] == nullptr) return;
  // An empty slot says so where a saved game's lines would stand.
  if (visible) {
    infos_[index]->Show();
    empty_[index]->Hide();
  } else {
    infos_[index]->Hide();
    empty_[index]->Show();
  }
}

// Replaces the default heading from OnTreeBuilt, so it has to be called after that; before Build
// it does nothing.
void SelectSaveSlotWindow::SetHeading(const char* text) {
  if (band_ != nullptr) band_->SetText(text, BarLabel::kWhite, 0.0f, kHeadingY, false);
}

// Fills in the lines but does not show them; whether the slot shows them or the empty word is set
// by SetSlotVisible.
void SelectSaveSlotWindow::SetSlotInfo(int32_t slot, int64_t timestamp, int64_t playTime, int64_t firstTotal,
                                       int64_t secondTotal, const char* place) {
  const int32_t index = indexOf(slot);
  if (index < 0 || infos_[index] == nullptr) return;
  infos_[index]->SetInfo(timestamp, playTime, firstTotal, secondTotal, place);
}

// ---- SaveDataWarningWindow ----

SaveDataWarningWindow::SaveDataWarningWindow() : BandWindow(kClassId, 0) {}

void SaveDataWarningWindow::Build() {
  const ScopedUITexture common(kMenuTextureGroup, kCommonUiTexture, kAtlasLoadFlags);
  const ScopedUITexture atlas(kMenuTextureGroup, titleart::kTitleAtlasTexture, kAtlasLoadFlags);
  helpBar_ = new HelpBar(0, GetConstText("HelpBar_title_help1"));
  PlaceHelpBar(*helpBar_);
  AddChild(helpBar_);
  proceed_ = new Option(0, &group_, 450.0f, 35.0f);
  proceed_->SetAnchor(AnchorCentre | AnchorBottom);
  proceed_->SetPosition(-300.0f, 192.0f);
  AddChild(proceed_);
  back_ = new Option(0, &group_, 300.0f, 35.0f);
  back_->SetAnchor(AnchorCentre | AnchorBottom);
  back_->SetPosition(300.0f, 192.0f);
  AddChild(back_);
  header_ = NewPicture(atlas, titleart::kOverwriteHeader, AnchorCentre, 0.0f, kHeaderY);
  AddChild(header_);
  heading_ = new TextLabel(0, UIServices::getInstance().Font(kFirstFont), kTitleLabelSpacing, 0, 0, false, false);
  heading_->SetAnchor(AnchorCentreMiddle);
  heading_->SetPosition(0.0f, -66.0f);
  AddChild(heading_);
  band_ = new BarLabel(kFirstFont, false, kSmallBandHeight, 1);
  AddChild(band_);
  // The help bar is not in this list, unlike in the slot window.
  FadeWithBand({proceed_, back_, header_, heading_});
  PlaceWindow(*this);
}

// The texts set here are those of OverwriteWarning, matching the initial mode_, so the window is
// usable without a SetMode call. The two options are linked only towards each other, without
// wrapping round.
void SaveDataWarningWindow::OnTreeBuilt() {
  heading_->SetText(GetConstText("TitleRoot_kWarningText_2"));
  band_->SetText(GetConstText("TitleRoot_kWarningText_0"), kWarningColor, 0.0f, 8.0f, false);
  band_->Hide();
  proceed_->SetText(GetConstText("TitleRoot_kConfirmText_2"), false);
  proceed_->SetNeighbour(NavDirection::Right, back_);
  back_->SetNeighbour(NavDirection::Left, proceed_);
  back_->SetText(GetConstText("TitleRoot_kFaildText_1"), false);
  back_->Select();
  helpBar_->SetText(GetConstText("HelpBar_SaveDataWarningWindow"));
  Hide();
}

// Header, warning and proceed text change together. Any other mode is stored, keeps the texts
// already shown and hands SetPicture a null rectangle.
void SaveDataWarningWindow::SetMode(int32_t mode) {
  mode_ = mode;
  const UvRect* header = nullptr;
  if (mode == OverwriteWarning) {
    header = &titleart::kOverwriteHeader;
    band_->SetText(GetConstText("TitleRoot_kWarningText_0"), kWarningColor, 0.0f, 8.0f, false);
    proceed_->SetText(GetConstText("TitleRoot_kConfirmText_2"), false);
  } else if (mode == TakeOverWarning) {
    header = &titleart::kTakeOverHeader;
    band_->SetText(GetConstText("TitleRoot_kWarningText_TakeOver_SaveSlot"), kWarningColor, 0.0f, 20.0f, false);
    proceed_->SetText(GetConstText("TitleRoot_kConfirmText_TakeOver"), false);
  }
  SetPicture(*header_, header);
}

// Going back is selected anew at every opening, so an earlier choice to proceed does not carry
// over and a hasty OK replaces nothing.
void SaveDataWarningWindow::OnActivate() {
  OpenBand();
  back_->Select();
}

void SaveDataWarningWindow::Start() { back_->Select(); }

void SaveDataWarningWindow::OnDeactivate() { band_->Hide(); }

bool SaveDataWarningWindow::OnEvent(const std::shared_ptr<UIEvent>& event) {
  if (KeyDown(*event, MenuOk)) {
    if (proceed_->IsSelected()) {
      Answer(1, SoundDecide);
    } else if (back_->IsSelected()) {
      // Choosing back gives the same answer and sound as the cancel key, so the caller sees no
      // difference.
      Answer(0, SoundCancel);
    } else {
      band_->Close();
    }
  } else if (KeyDown(*event, MenuCancel)) {
    Answer(0, SoundCancel);
  } else {
    return false;
  }
  return true;
}

}  // namespace TitleUIObject
