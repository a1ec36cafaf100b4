/*
 * Shows a framed list of text options, moves a highlight through them with the cursor keys and
 * reports the confirmed one to its ancestors. The window creates the options in Build, then links
 * them into a ring and places them in OnTreeBuilt, and Start selects the first. Texts are kept in
 * the window as well as in the options, so they can be set before Build. Key handling sits in the
 * options themselves: the selected one acts, and the shared toggle group carries the selection
 * over to the next.
 */
#include "game/ui/configurationselectwindow.h"

#include <algorithm>
#include <utility>

#include "game/state/consttext.h"
#include "game/ui/gradientsprite.h"
#include "game/ui/helpbar.h"
#include "game/ui/slicedsprite.h"
#include "game/ui/textlabel.h"
#include "game/ui/uiroot.h"
#include "game/ui/uiservices.h"
#include "game/ui/uisprite.h"
#include "game/ui/uitextures.h"

namespace Orrin::UI {

namespace {
constexpr SliceBox kFrameBorders{60.0f, 40.0f, 60.0f, 40.0f};
constexpr float kBarWidth = 760.0f;
constexpr float kBarHeight = 50.0f;
// Alpha 0: the unselected bar shows nothing.
constexpr uint32_t kNormalBarColor = 0x000000FFu;
constexpr uint32_t kSelectedBarColor = 0xFFF1FE4Eu;
constexpr int32_t kLabelFont = 0;
constexpr int32_t kLabelSpacing = 1;
constexpr uint32_t kHelpText = HashFnv1String("HelpBar_OPhelpButton");

GradientSprite* newBar(uint32_t color) {
  auto* bar = new GradientSprite(0, kBarWidth, kBarHeight, color, color, 1);
  bar->SetAlpha(0.5f);
  bar->SetAnchor(UIObject::AnchorCentre);
  return bar;
}
}  // namespace

ConfigurationSelectWindow::Option::Option(int32_t value, std::vector<Toggle*>* group, std::string text)
    : UIObject(0, true), Toggle(group, 0), value_(value), text_(std::move(text)) {}

void ConfigurationSelectWindow::Option::Build() {
  label_ = new TextLabel(0, UIServices::getInstance().Font(kLabelFont), kLabelSpacing, 0,
                         TextLabel::AlignCentre | TextLabel::AlignMiddle, true, false);
  label_->LocalRect() = UIRect{0.0f, 0.0f, kBarWidth, kBarHeight};
  label_->SetAnchor(AnchorCentre);
  // The label is added before the two bars, which puts it in front of them.
  AddChild(label_);
  normalBar_ = newBar(kNormalBarColor);
  AddChild(normalBar_);
  selectedBar_ = newBar(kSelectedBarColor);
  AddChild(selectedBar_);
  selectedBar_->Hide();
}

void ConfigurationSelectWindow::Option::OnTreeBuilt() {
  if (label_ != nullptr) label_->SetText(text_);
}

void ConfigurationSelectWindow::Option::SetText(const std::string& text) {
  text_ = text;
  if (label_ != nullptr) label_->SetText(text_);
}

bool ConfigurationSelectWindow::Option::IsSelected() const {
  // There is no separate flag: the selected bar's visibility is the selection state, so showing or
  // hiding that bar elsewhere would change which option answers the keys.
  return selectedBar_ != nullptr && selectedBar_->IsVisible();
}

void ConfigurationSelectWindow::Option::OnToggle(bool selected) {
  // Before Build there are no bars to switch.
  if (normalBar_ == nullptr) return;
  if (selected) {
    normalBar_->SetInvisible();
    selectedBar_->SetVisible();
  } else {
    normalBar_->SetVisible();
    selectedBar_->SetInvisible();
  }
}

bool ConfigurationSelectWindow::Option::OnEvent(const std::shared_ptr<UIEvent>& event) {
  // Without this test each option that sees the key would act on it.
  if (!IsSelected()) return false;
  const uint32_t type = event->GetTypeId();
  if (type == EvtVKeyRepeat::kTypeId) {
    const auto& keys = static_cast<const EvtVirtualKeyMsg&>(*event);
    const std::pair<int32_t, NavDirection> moves[4] = {{MenuCursorUp, NavDirection::Up},
                                                       {MenuCursorDown, NavDirection::Down},
                                                       {MenuCursorLeft, NavDirection::Left},
                                                       {MenuCursorRight, NavDirection::Right}};
    Option* target = nullptr;
    bool moved = false;
    // When one event holds several cursor keys, the later entry of this table replaces the earlier
    // target: Up with Down moves down.
    for (const auto& [key, direction] : moves) {
      if (!keys.HasKey(key)) continue;
      moved = true;
      Option* next = GetNeighbour(direction);
      target = next != nullptr && !next->IsVisible() ? FindVisible(direction) : next;
    }
    if (moved && target != nullptr && target != this) {
      target->Select();
      UIServices::getInstance().PlaySe(SoundCursor);
    }
    // Taken even when nothing moved. Passed on, the same event could reach the option selected
    // just now and move the selection a second time.
    return true;
  }
  if (type == EvtVKeyDown::kTypeId && static_cast<const EvtVirtualKeyMsg&>(*event).HasKey(MenuOk)) {
    SendEventToAncestors(std::make_shared<EvtSelectOptionMsg>(value_));
    return true;
  }
  return false;
}

// texts_ takes its size from options_, so options_ has to stay declared before it in the class. A
// negative count gives an empty window.
ConfigurationSelectWindow::ConfigurationSelectWindow(int32_t optionCount)
    : UIObject(0, true),
      options_(static_cast<size_t>(std::max(optionCount, 0)), nullptr),
      texts_(options_.size()) {}

void ConfigurationSelectWindow::Build() {
  const ScopedUITexture atlas(kMenuTextureGroup, kCommonUiTexture, kAtlasLoadFlags);
  UITextureHandle texture = atlas.Share();
  frame_ = new SlicedSprite(0, texture, kWindowFrameRect, kFrameBorders, kFrameWidth, 0.0f, 0);
  frame_->SetWorldPosition(kFrameX, kFrameY);
  AddChild(frame_);
  helpBar_ = new HelpBar(0, GetConstText(kHelpText));
  AddChild(helpBar_);
  for (size_t i = 0; i < options_.size(); ++i) {
    // The value is the option's index, which is what EvtSelectOptionMsg later carries.
    options_[i] = new Option(static_cast<int32_t>(i), &toggleGroup_, texts_[i]);
    frame_->AddChild(options_[i]);
  }
  // Four options need 54 * 4 + 76 = 292 pixels; the frame was created with height 0.
  frame_->SetSize(kFrameWidth, kOptionPitch * static_cast<float>(options_.size()) + 76.0f);
}

void ConfigurationSelectWindow::OnTreeBuilt() {
  const size_t n = options_.size();
  for (size_t i = 0; i < n; ++i) {
    Option* option = options_[i];
    if (option == nullptr) continue;
    const bool ring = n > 1;
    // Adding n before taking 1 keeps the unsigned index from wrapping below zero: of 3 options,
    // option 0 gets (0 + 3 - 1) % 3 = 2 above it, and option 2 gets 0 below. A lone option gets no
    // neighbours, so it never points at itself.
    option->SetNeighbour(NavDirection::Up, ring ? options_[(i + n - 1) % n] : nullptr);
    option->SetNeighbour(NavDirection::Down, ring ? options_[(i + 1) % n] : nullptr);
    option->SetNeighbour(NavDirection::Left, nullptr);
    option->SetNeighbour(NavDirection::Right, nullptr);
    option->SetPosition(420.0f, 40.0f + kOptionPitch * static_cast<float>(i));
  }
}

void ConfigurationSelectWindow::Start() {
  if (!options_.empty() && options_[0] != nullptr) options_[0]->Select();
}

bool ConfigurationSelectWindow::SetOptionText(int32_t index, const std::string& text) {
  if (index < 0 || index >= GetOptionCount()) return false;
  // Stored first, since before Build the option is still null and Build hands this text to its
  // constructor.
  texts_[static_cast<size_t>(index)] = text;
  if (Option* option = options_[static_cast<size_t>(index)]) option->SetText(text);
  return true;
}

ConfigurationSelectWindow::Option* ConfigurationSelectWindow::GetOption(int32_t index) const {
  if (index < 0 || index >= GetOptionCount()) return nullptr;
  return options_[static_cast<size_t>(index)];
}

}  // namespace Orrin::UI
