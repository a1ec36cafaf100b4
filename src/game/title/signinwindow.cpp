/*
 * Builds the sign-in form and turns key events into a selection, a result code or a closed band.
 * The two fields and the sign-in choice share one toggle group, and the window finds its current
 * member by asking each whether it is selected. Repeat events go to navigate, which moves the
 * selection, while key-down events for OK and cancel set the result. A field keeps its full text
 * apart from the text it shows, which may be masked or shortened.
 */
#include "game/title/signinwindow.h"

#include "game/title/barlabel.h"
#include "game/title/titlewidgets.h"
#include "game/title/titlewindow.h"
#include "game/ui/gradientsprite.h"
#include "game/ui/helpbar.h"
#include "game/ui/slicedsprite.h"
#include "game/ui/textlabel.h"
#include "game/ui/uiservices.h"
#include "game/ui/uitextures.h"
#include "vx/text/encoding.h"

namespace TitleUIObject {

using namespace Orrin::UI;

namespace {
constexpr uint32_t kHighlightColor = 0xFFFFEB04u;
constexpr float kFieldWidth = 500.0f;
constexpr float kFieldHeight = 60.0f;

// UTF-16 stores a character above U+FFFF as a high unit followed by a low one: U+1F600 is D83D
// DE00.
bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

std::string toUtf8(const vx::WString& wide) {
  std::string out;
  ::ConvertUtf16ToUtf8(wide, out);
  return out;
}
}  // namespace

// ---- InputBox ----

InputBox::InputBox(int32_t id, std::vector<Toggle*>* group, float width, float height)
    : UIObject(id, true), Toggle(group, 0), width_(width), height_(height) {}

void InputBox::Build() {
  label_ = new TextLabel(0, UIServices::getInstance().Font(kFirstFont), kTitleLabelSpacing, 0, 0, false, false);
  AddChild(label_);
  const ScopedUITexture atlas(kMenuTextureGroup, titleart::kTitleAtlasTexture, titleart::kTitleAtlasLoadFlags);
  const UvRect& r = titleart::kFieldFrame;
  const UvRect& b = titleart::kFieldBorders;
  UITextureHandle handle = atlas.Share();
  frame_ = new SlicedSprite(0, handle, {r.left, r.top, r.right, r.bottom}, {b.left, b.top, b.right, b.bottom}, width_,
                            height_, 0);
  // The highlight is 6 larger than the frame both ways and its offsets lie 3 further out (-11
  // against -8, -13 against -10), so the surplus is split evenly between opposite sides.
  frame_->SetPosition(-8.0f, -10.0f);
  AddChild(frame_);
  highlight_ = new GradientSprite(0, width_ + 6.0f, height_ + 6.0f, kHighlightColor, kHighlightColor, 1);
  highlight_->SetPosition(-11.0f, -13.0f);
  AddChild(highlight_);
}

void InputBox::Update(float /*frameTime*/) { editRequested_ = false; }

// The highlight's visibility is the selection state itself, written by OnToggle; there is no
// separate flag to keep in step. Before Build the field counts as unselected.
bool InputBox::IsSelected() const { return highlight_ != nullptr && highlight_->IsVisible(); }

void InputBox::OnToggle(bool selected) {
  if (highlight_ == nullptr) return;
  if (selected) {
    highlight_->SetVisible();
  } else {
    highlight_->SetInvisible();
  }
}

bool InputBox::OnEvent(const std::shared_ptr<UIEvent>& event) {
  if (!IsSelected()) return false;
  return NavigateByKeys(*this, event);
}

// Keeps the full text in text_ and derives shownText_ from it. Masking happens here, so a later
// SetMasked shows only after the next SetText. Before Build there is no label to measure with, so
// the text is stored uncut, and Build does not put it on the label.
void InputBox::SetText(const std::string& text) {
  text_ = text;
  vx::WString wide;
  ::ConvertUtf8ToUtf16(text, wide);
  // One asterisk per UTF-16 unit, so a character stored as a surrogate pair shows as two.
  shownText_ = masked_ ? std::string(wide.size(), '*') : text;
  // A field 500 wide has a limit of 492, and a text measuring exactly 492 is already cut.
  if (label_ != nullptr && static_cast<float>(label_->MeasureWidth(shownText_.c_str())) >= width_ - kTextInset) {
    // Drop whole characters (a surrogate pair together) until the rest and
    // ".." fit, or nothing is left.
    vx::WString cut;
    ::ConvertUtf8ToUtf16(shownText_, cut);
    // The dots go on shownText_ and never into cut, so they do not pile up: "abcdef" becomes
    // "abcde..", then "abcd..".
    do {
      // Ends the loop in a field too narrow even for the dots, where the width test alone would
      // never be met.
      if (cut.empty()) break;
      const bool pair = cut.size() >= 2 && isLowSurrogate(cut.back()) && isHighSurrogate(cut[cut.size() - 2]);
      cut.resize(cut.size() - (pair ? 2 : 1));
      shownText_ = toUtf8(cut) + "..";
    } while (static_cast<float>(label_->MeasureWidth(shownText_.c_str())) >= width_ - kTextInset);
  }
  if (label_ != nullptr) label_->SetText(shownText_);
}

void InputBox::BeginEdit(const char* caption) {
  if (editRequested_) return;
  // What a text-entry service would be given; none is attached.
  vx::WString wideCaption;
  vx::WString wideText;
  ::ConvertUtf8ToUtf16(caption != nullptr ? caption : "", wideCaption);
  ::ConvertUtf8ToUtf16(text_, wideText);
}

// ---- SinginWindow ----

// Opening the band keeps the last choice instead of resetting it.
SinginWindow::SinginWindow() : BandWindow(kClassId, Cancelled, OnOpen::KeepResult) {}

void SinginWindow::Build() {
  const ScopedUITexture atlas(kMenuTextureGroup, titleart::kTitleAtlasTexture, titleart::kTitleAtlasLoadFlags);
  auto* help = new HelpBar(0, GetConstText("HelpBar_title_help1"));
  PlaceHelpBar(*help);
  AddChild(help);
  header_ = NewPicture(atlas, titleart::kSigninHeader, AnchorCentre, 0.0f, kHeaderY);
  AddChild(header_);
  const char* captions[2] = {"TitleRoot_kSinginText_1", "TitleRoot_kSinginText_2"};
  // Addresses of the members, so that the loop can fill userName_ and password_ as it goes.
  InputBox** fields[2] = {&userName_, &password_};
  for (int i = 0; i < 2; ++i) {
    auto* field = new InputBox(0, &group_, kFieldWidth, kFieldHeight);
    field->SetMasked(i == 1);
    field->SetPosition(-150.0f, i == 0 ? -30.0f : 40.0f);
    auto* caption = new TextLabel(0, UIServices::getInstance().Font(kFirstFont), kTitleLabelSpacing, 0, 0, false, false);
    caption->SetAnchor(AnchorRight);
    caption->SetText(GetConstText(captions[i]));
    caption->SetPosition(-20.0f, 0.0f);
    // The caption is a child of its field, so its position is relative to the field and it moves
    // along with it.
    field->AddChild(caption);
    AddChild(field);
    *fields[i] = field;
  }
  option_ = new Option(0, &group_, 620.0f, 35.0f);
  option_->SetAnchor(AnchorCentre | AnchorBottom);
  option_->SetPosition(0.0f, 192.0f);
  AddChild(option_);
  band_ = new BarLabel(kSecondFont, false, kSmallBandHeight, 1);
  AddChild(band_);
  PlaceWindow(*this);
}

void SinginWindow::OnTreeBuilt() {
  // Option::SetText does nothing until the option's own Build has made its label, hence the text
  // is set here and not in Build. Without fit the plates stay 620 by 35.
  option_->SetText(GetConstText("TitleRoot_kSinginText_3"), false);
  band_->SetText(GetConstText("TitleRoot_kSinginText_0"), BarLabel::kWhite, 0.0f, -90.0f, false);
  band_->Hide();
  Hide();
}

// Selects a first member, because navigate refuses to move when none is selected.
void SinginWindow::Start() { userName_->Select(); }

bool SinginWindow::navigate(const UIEvent& event) {
  // Ring order; a member's place in it.
  const int selected = userName_->IsSelected() ? 0 : password_->IsSelected() ? 1 : option_->IsSelected() ? 2 : -1;
  if (selected < 0) return false;
  const bool up = HasKey<EvtVKeyRepeat>(event, MenuCursorUp);
  const bool down = HasKey<EvtVKeyRepeat>(event, MenuCursorDown);
  // Down after up: the later key of the two wins.
  const int step = down ? 1 : up ? 2 : 0;
  if (step == 0) return true;
  UIObject* members[3] = {userName_, password_, option_};
  // Tries the other two members in turn. With the option hidden, down from the password skips 2
  // and reaches (1 + 2 * 2) % 3 = 2 only if k were 2 from there with step 2; with step 1 it
  // reaches (1 + 2) % 3 = 0.
  for (int k = 1; k < 3; ++k) {
    const int next = (selected + step * k) % 3;
    if (!members[next]->IsVisible()) continue;
    if (next == 0) userName_->Select();
    if (next == 1) password_->Select();
    if (next == 2) option_->Select();
    UIServices::getInstance().PlaySe(SoundCursor);
    break;
  }
  return true;
}

bool SinginWindow::OnEvent(const std::shared_ptr<UIEvent>& event) {
  if (event->GetTypeId() == EvtVKeyRepeat::kTypeId) return navigate(*event);
  if (KeyDown(*event, MenuCancel)) {
    Answer(Cancelled, SoundCancel);
    return true;
  }
  if (!KeyDown(*event, MenuOk)) return false;
  if (userName_->IsSelected()) {
    result_ = UserNameChosen;
    userName_->BeginEdit("UserName");
  } else if (password_->IsSelected()) {
    result_ = PasswordChosen;
    password_->BeginEdit("Password");
  } else if (option_->IsSelected()) {
    result_ = SignIn;
    // The result is already set when the band starts to close, so a caller that polls the closed
    // flag finds SignIn.
    band_->Close();
  }
  // Shared by all three choices, and also reached when nothing is selected: OK then sounds and
  // counts as handled but leaves the result alone.
  UIServices::getInstance().PlaySe(SoundDecide);
  return true;
}

}  // namespace TitleUIObject
