/*
 * Runs the key configuration screen: a choice of category, the window that edits its bindings, and
 * the question shown before changed bindings are kept. KeyConfigRoot shows either the options or
 * the window and switches on their events. The window edits working_, a copy of both devices'
 * bindings; the game's settings are written when the player confirms. Its state_ goes from
 * Browsing to Capturing and back, or to Asking and then closed. A capture starts with the list's
 * EvtChangeKeybind but runs in Update, one step_ per call, on the codes held on the device.
 */
#include "game/ui/keyconfig/keyconfigscreen.h"

#include <algorithm>
#include <span>
#include <string>
#include <utility>

#include "engine/input/heldcodes.h"
#include "engine/input/inputdevice.h"
#include "engine/input/virtualkey.h"
#include "game/services/gameservices.h"
#include "game/state/consttext.h"
#include "game/ui/configurationselectwindow.h"
#include "game/ui/gradientsprite.h"
#include "game/ui/helpbar.h"
#include "game/ui/keyconfig/keyconfigart.h"
#include "game/ui/keyconfig/keyconfiglist.h"
#include "game/ui/slicedsprite.h"
#include "game/art/spriteframe.h"
#include "game/ui/textlabel.h"
#include "game/ui/uievent.h"
#include "game/ui/uiroot.h"
#include "game/ui/uiservices.h"
#include "game/ui/uisprite.h"
#include "game/ui/uitextures.h"
#include "vx/system/logging.h"

namespace Orrin::UI::KeyConfigUIObject {

namespace {

constexpr SliceBox kKeyWindowBorders{60.0f, 40.0f, 60.0f, 40.0f};
// Both plates are centred on x 640: 221 + 838 / 2 for the window and 340 + 600 / 2 for the
// question.
constexpr float kKeyWindowX = 221.0f;
constexpr float kKeyWindowY = 141.0f;
constexpr float kKeyWindowWidth = 838.0f;
constexpr float kKeyWindowHeight = 550.0f;
constexpr float kKeyWindowTitleInset = 24.0f;
// Relative to the window plate. The rows start 40 below the list's top and take 396, so they end
// at 80 + 40 + 396 = 516, inside the plate's height of 550.
constexpr float kKeyWindowListY = 80.0f;
constexpr float kKeyConfirmX = 340.0f;
constexpr float kKeyConfirmY = 241.0f;
constexpr float kKeyConfirmWidth = 600.0f;
constexpr float kKeyConfirmHeight = 280.0f;
constexpr float kKeyConfirmBodyY = 50.0f;
// 50 + 230 makes 280, so the text area reaches down to the plate's lower edge.
constexpr float kKeyConfirmBodyHeight = 230.0f;
constexpr uint32_t kKeyConfirmBackdrop = 0xFF000000u;
constexpr float kKeyConfirmBackdropAlpha = 0.5f;
constexpr int32_t kKeyTitleFont = 0;

// Indexed by category number, like the titles below. The same number is the option's value in
// KeyConfigRoot, so the three orders must agree.
constexpr uint32_t kKeyCategoryTexts[KeyConfigCategoryCount] = {
    HashFnv1String("KeyConfigRoot_Dungeon"), HashFnv1String("KeyConfigRoot_ADV"), HashFnv1String("KeyConfigRoot_Menu")};
constexpr uint32_t kKeyTitleTexts[KeyConfigCategoryCount] = {HashFnv1String("KeyConfigWindow_Dungeon"),
                                                             HashFnv1String("KeyConfigWindow_ADV"),
                                                             HashFnv1String("KeyConfigWindow_Menu")};
constexpr uint32_t kKeyHelpText = HashFnv1String("HelpBar_OPhelpKeyConfig");
constexpr uint32_t kKeyConfirmText = HashFnv1String("KeyConfigConfirm_BodyText");
// What applyGameSetting puts into effect: the key bindings.
constexpr int32_t kKeyBindingSettings = 2;

bool IsKeyDown(const UIEvent& event, int32_t key) {
  // The type is tested before the cast, which is valid for key events alone.
  return event.GetTypeId() == EvtVKeyDown::kTypeId && static_cast<const EvtVirtualKeyMsg&>(event).HasKey(key);
}

void LockKeys() {
  // Does nothing where the services hold no key object.
  if (InputSystem::QzVirtualKey* keys = GameServices::getInstance().keys) keys->suspend();
}

// The codes of a binding that are set.
std::vector<int16_t> SetCodes(const GameKeyConfigSetting::Binding& binding) {
  // {30, kNoCode} becomes {30}. A wholly unset binding becomes an empty list, which KeyBindingText
  // shows as unbound.
  std::vector<int16_t> codes;
  for (int16_t code : binding) {
    if (code != GameKeyConfigSetting::kNoCode) codes.push_back(code);
  }
  return codes;
}

std::string BindingText(int32_t column, const GameKeyConfigSetting::Binding& binding) {
  return KeyBindingText(column, std::span<const int16_t>(binding.data(), binding.size()));
}

}  // namespace

// Ranges include first and exclude end, and each category ends where the next begins. They rest on
// the order of the GameKey values: a key added between two of these marks joins the category
// around it.
KeyConfigRange KeysOfCategory(int32_t category) {
  switch (category) {
    case DungeonKeys:
      return {GameKey::DUNGEON_MOVE_UP, GameKey::ADV_TEXT_SPEED_UP};
    case AdventureKeys:
      return {GameKey::ADV_TEXT_SPEED_UP, GameKey::MENU_CURSOR_UP};
    case MenuKeys:
      return {GameKey::MENU_CURSOR_UP, GameKey::Count};
    default:
      // An unknown category gets an empty range, so loops over it do nothing.
      return {0, 0};
  }
}

// ---- KeyConfigConfirm ---------------------------------------------------

void KeyConfigConfirm::Build() {
  const ScopedUITexture common(kMenuTextureGroup, kCommonUiTexture, kAtlasLoadFlags);
  UITextureHandle texture = common.Share();
  plate_ = new SlicedSprite(0, texture, kWindowFrameRect, kKeyWindowBorders, kKeyConfirmWidth, kKeyConfirmHeight, 0);
  plate_->SetPosition(kKeyConfirmX, kKeyConfirmY);
  AddChild(plate_);
  body_ = new TextLabel(0, UIServices::getInstance().Font(kKeyTitleFont), 0, 0, TextLabel::AlignCentre, true, false);
  body_->LocalRect() = UIRect{0.0f, 0.0f, kKeyConfirmWidth, kKeyConfirmBodyHeight};
  body_->SetPosition(0.0f, kKeyConfirmBodyY);
  plate_->AddChild(body_);
  body_->SetText(GetConstText(kKeyConfirmText));
  auto* backdrop = new GradientSprite(0, kCanvasWidth, kCanvasHeight, kKeyConfirmBackdrop, kKeyConfirmBackdrop, 1);
  backdrop->SetAlpha(kKeyConfirmBackdropAlpha);
  // Added after the plate, so the dimming layer is drawn behind it.
  AddChild(backdrop);
}

// ---- KeyConfigWindow ----------------------------------------------------

void KeyConfigWindow::Build() {
  // Added first, so last in the tree: the question is drawn over the rest.
  confirm_ = new KeyConfigConfirm();
  AddChild(confirm_);
  const ScopedUITexture common(kMenuTextureGroup, kCommonUiTexture, kAtlasLoadFlags);
  UITextureHandle texture = common.Share();
  plate_ = new SlicedSprite(0, texture, kWindowFrameRect, kKeyWindowBorders, kKeyWindowWidth, kKeyWindowHeight, 0);
  plate_->SetPosition(kKeyWindowX, kKeyWindowY);
  AddChild(plate_);
  UITextureHandle titleTexture = common.Share();
  titlePlate_ = new UISprite(0, titleTexture, SpriteFrameDef{&keyconfigart::kTitlePlate, 0.0f, 0.0f, 0});
  titlePlate_->SetPosition(kKeyWindowTitleInset, kKeyWindowTitleInset);
  plate_->AddChild(titlePlate_);
  title_ = new TextLabel(0, UIServices::getInstance().Font(kKeyTitleFont), 0, 0, 0, false, false);
  titlePlate_->AddChild(title_);
  list_ = new KeyConfigListView();
  list_->SetPosition(0.0f, kKeyWindowListY);
  // The list sits inside the plate, below the window in the tree, so the capture request it sends
  // to its ancestors arrives in OnEvent.
  plate_->AddChild(list_);
  helpBar_ = new HelpBar(0, GetConstText(kKeyHelpText));
  AddChild(helpBar_);
}

void KeyConfigWindow::OnActivate() {
  state_ = Browsing;
  step_ = StepMark;
  confirm_->Hide();
  // The copies are read again on each activation, which drops edits that an earlier visit left
  // without saving.
  if (const GameKeyConfigSetting* settings = GameServices::getInstance().keyConfig) {
    working_[GameKeyConfigSetting::GamePad] = settings->GetBindings(GameKeyConfigSetting::GamePad);
    working_[GameKeyConfigSetting::Keyboard] = settings->GetBindings(GameKeyConfigSetting::Keyboard);
  } else {
    VX_LOG_ERROR << "KeyConfig: the game has no key settings; the screen shows the default bindings";
    GameKeyConfigSetting::GetDefaultBindings(GameKeyConfigSetting::GamePad, working_[GameKeyConfigSetting::GamePad]);
    GameKeyConfigSetting::GetDefaultBindings(GameKeyConfigSetting::Keyboard, working_[GameKeyConfigSetting::Keyboard]);
  }
  // A visit that ended with the question left the list deactivated, so it is activated again here.
  list_->Activate();
  FillList();
  LockKeys();
}

void KeyConfigWindow::FillList() {
  title_->SetText(GetConstText(kKeyTitleTexts[category_ % KeyConfigCategoryCount]));
  std::vector<KeyConfigListEntry> entries;
  const KeyConfigRange range = KeysOfCategory(category_);
  // Entries follow the key order of the range, so list index i stands for key range.first + i.
  // Code that has an index reads the key back from keyId.
  for (int32_t key = range.first; key < range.end; ++key) {
    KeyConfigListEntry entry;
    entry.keyId = key;
    entry.name = GameKeyConfigSetting::GetGameKeyLabel(key).value_or("");
    entry.padText = BindingText(KeyConfigPadColumn, working_[GameKeyConfigSetting::GamePad][key]);
    entry.keyboardText = BindingText(KeyConfigKeyboardColumn, working_[GameKeyConfigSetting::Keyboard][key]);
    entries.push_back(std::move(entry));
  }
  // SetEntries puts the cursor on the first row and the pad column, so changing category or
  // restoring defaults also moves the cursor there.
  list_->SetEntries(std::move(entries));
}

bool KeyConfigWindow::HasChanges() const {
  const GameKeyConfigSetting* settings = GameServices::getInstance().keyConfig;
  // With no settings there is nothing to compare with or save to, so cancelling closes without a
  // question.
  if (settings == nullptr) return false;
  // Whole tables are compared, so edits made in another category count too, while a binding
  // changed and then set back does not.
  return working_[GameKeyConfigSetting::GamePad] != settings->GetBindings(GameKeyConfigSetting::GamePad) ||
         working_[GameKeyConfigSetting::Keyboard] != settings->GetBindings(GameKeyConfigSetting::Keyboard);
}

// The result is kCancelled after saving as well; KeyConfigRoot looks at the sender and not at the
// result.
void KeyConfigWindow::Close() { SendEventToAncestors(std::make_shared<EvtCloseRequestMsg>(kId, EvtCloseRequestMsg::kCancelled)); }

bool KeyConfigWindow::OnEvent(const std::shared_ptr<UIEvent>& event) {
  const uint32_t type = event->GetTypeId();
  if (type == EvtChangeKeybind::kTypeId) {
    // A capture starts only from the list under the cursor.
    if (state_ != Browsing) return true;
    const auto& change = static_cast<const EvtChangeKeybind&>(*event);
    // The index is kept in eight bits, so a category's list indices must stay below 256.
    editIndex_ = static_cast<uint8_t>(change.index);
    column_ = static_cast<uint8_t>(change.column);
    state_ = Capturing;
    // Nothing is captured yet: the next Update runs StepMark.
    step_ = StepMark;
    return true;
  }
  if (type != EvtVKeyDown::kTypeId) return false;
  if (state_ == Browsing) {
    if (IsKeyDown(*event, MenuCancel)) {
      if (HasChanges()) {
        confirm_->Show();
        // The list stays still under the question.
        list_->Deactivate();
        state_ = Asking;
      } else {
        UIServices::getInstance().PlaySe(SoundCancel);
        Close();
      }
    } else if (IsKeyDown(*event, MenuTabLeft)) {
      // With three categories MenuTabLeft goes 0, 1, 2 and back to 0. Edits stay in working_
      // across the change, because FillList just reads it.
      category_ = static_cast<uint8_t>((category_ + 1) % KeyConfigCategoryCount);
      FillList();
    } else if (IsKeyDown(*event, MenuTabRight)) {
      // Adding the count less one steps back without a negative value: from 0 it is (0 + 2) % 3 =
      // 2.
      category_ = static_cast<uint8_t>((category_ + KeyConfigCategoryCount - 1) % KeyConfigCategoryCount);
      FillList();
    } else if (IsKeyDown(*event, MenuFunction2)) {
      const KeyConfigRange range = KeysOfCategory(category_);
      for (int32_t kind : {GameKeyConfigSetting::GamePad, GameKeyConfigSetting::Keyboard}) {
        GameKeyConfigSetting::Bindings defaults;
        GameKeyConfigSetting::GetDefaultBindings(kind, defaults);
        // The defaults come as a full table, but just the shown category's range is copied, so the
        // other categories keep their edits. The result goes to working_ alone and still has to be
        // confirmed.
        std::copy(defaults.begin() + range.first, defaults.begin() + range.end, working_[kind].begin() + range.first);
      }
      FillList();
    }
    // While browsing, key-down events are claimed whether or not the key has a use here.
    return true;
  }
  if (state_ == Asking) {
    if (IsKeyDown(*event, MenuOk)) {
      UIServices::getInstance().PlaySe(SoundDecide);
      GameServices& services = GameServices::getInstance();
      if (services.keyConfig != nullptr) {
        for (int32_t kind : {GameKeyConfigSetting::GamePad, GameKeyConfigSetting::Keyboard}) {
          // Both tables are written in full, so edits from every category visited are kept
          // together.
          for (int32_t key = 0; key < GameKeyConfigSetting::kGameKeyCount; ++key) {
            services.keyConfig->SetBinding(kind, key, working_[kind][key]);
          }
        }
      }
      // Runs after the settings have the new bindings. If the service is missing or reports
      // failure, a warning is logged and the window closes all the same, with the bindings still
      // stored in the settings.
      if (!services.applyGameSetting || !services.applyGameSetting(kKeyBindingSettings)) {
        VX_LOG_WARNING << "KeyConfig: the kept bindings could not be put into effect now";
      }
      LockKeys();
      Close();
      return true;
    }
    if (IsKeyDown(*event, MenuCancel)) {
      // Cancel at the question throws the edits away and closes; it does not lead back to the
      // list.
      UIServices::getInstance().PlaySe(SoundCancel);
      Close();
      return true;
    }
  }
  // Reached by other keys during the question and by key-down events during a capture, which reads
  // held codes instead of events.
  return false;
}

void KeyConfigWindow::Update(float) {
  if (state_ == Capturing) StepCapture();
}

// False means that the device is not connected, which ends the capture. True with an empty list
// means that nothing is held, which StepRelease and StepCollect wait for.
bool KeyConfigWindow::ReadHeld(std::vector<int16_t>& held) const {
  held.clear();
  const InputSystem::IHeldCodes* devices = &devices_;
  if (column_ == KeyConfigKeyboardColumn) {
    if (!devices->isConnected(InputSystem::DeviceKind::Keyboard)) return false;
    // Escape cancels and Return confirms elsewhere: neither is ever bound here.
    for (int32_t code = kEscapeCode + 1; code < kKeyboardCodeCount && held.size() < 2; ++code) {
      // Codes are scanned upwards and the scan stops at two, so of three held keys the two with
      // the lowest codes count.
      if (code != kReturnCode && devices->isHeld(InputSystem::DeviceKind::Keyboard, code)) {
        held.push_back(static_cast<int16_t>(code));
      }
    }
    return true;
  }
  if (!devices->isConnected(InputSystem::DeviceKind::GamePad)) return false;
  // Unlike the keyboard branch this collects every held button; Commit cuts the list down to what
  // a binding can hold.
  for (int32_t code = 0; code < kPadCodeCount; ++code) {
    if (devices->isHeld(InputSystem::DeviceKind::GamePad, code)) held.push_back(static_cast<int16_t>(code));
  }
  return true;
}

void KeyConfigWindow::StepCapture() {
  std::vector<int16_t> held;
  // Tested before the switch, so Escape or a lost device ends the capture from whichever step it
  // has reached. Escape works for a pad capture as well.
  if (devices_.isHeld(InputSystem::DeviceKind::Keyboard, kEscapeCode)) {
    step_ = StepCancel;
  } else if (!ReadHeld(held)) {
    step_ = StepCancel;
  }
  switch (step_) {
    case StepMark:
      // With the list inactive the cursor should stay on the edited row. The emptied captured_
      // makes the cell read as unbound until something is pressed.
      list_->Deactivate();
      list_->SetCapturing(editIndex_, true);
      captured_.clear();
      step_ = StepRelease;
      break;
    case StepRelease:
      // Waits until the input is let go, or the button that opened the capture would be taken as
      // the new binding.
      if (held.empty()) step_ = StepPress;
      break;
    case StepPress:
      if (!held.empty()) {
        captured_ = held;
        step_ = StepCollect;
      }
      break;
    case StepCollect:
      // The binding is settled once everything is released. Pressing A gives {A}, adding B gives
      // {A, B}, and letting A go leaves one held code against two captured, so {A, B} stays. An
      // equal number replaces the earlier set.
      if (held.empty()) {
        step_ = StepCommit;
      } else if (held.size() >= captured_.size()) {
        // The largest combination held together stays.
        captured_ = held;
      }
      break;
    case StepCommit:
      Commit();
      break;
    case StepCancel: {
      const int32_t key = list_->GetEntries()[editIndex_].keyId;
      // The working table has not been changed yet, so the old binding is still there. Loading it
      // into captured_ makes the lines after the switch write the old text back.
      captured_ = SetCodes(working_[column_][static_cast<size_t>(key)]);
      EndCapture();
      break;
    }
  }
  // Runs after each step, so the cell shows the combination as it grows. After a commit or a
  // cancel captured_ holds the binding in force.
  KeyConfigListEntry& entry = list_->Entries()[editIndex_];
  std::string& text = column_ == KeyConfigPadColumn ? entry.padText : entry.keyboardText;
  text = KeyBindingText(column_, captured_);
  list_->RefreshRow(editIndex_);
}

void KeyConfigWindow::Commit() {
  // Here working_ is indexed by column and elsewhere by device kind, so the numbers of
  // KeyConfigColumn and of GamePad and Keyboard have to agree.
  GameKeyConfigSetting::Bindings& table = working_[column_];
  GameKeyConfigSetting::Binding binding{GameKeyConfigSetting::kNoCode, GameKeyConfigSetting::kNoCode};
  // One captured code leaves the second slot unset, and codes beyond the binding's size are
  // dropped: of pad buttons 1, 4 and 9 the binding keeps 1 and 4.
  for (size_t i = 0; i < binding.size() && i < captured_.size(); ++i) binding[i] = captured_[i];
  std::vector<KeyConfigListEntry>& entries = list_->Entries();
  const auto edited = static_cast<size_t>(entries[editIndex_].keyId);
  // A key of this category with the same inputs takes the edited key's old ones.
  for (size_t i = 0; i < entries.size(); ++i) {
    const auto key = static_cast<size_t>(entries[i].keyId);
    // The search covers the entries of the shown category, so the same input may still serve a key
    // of another one. If the match is the edited key itself, the exchange changes nothing.
    if (table[key] != binding) continue;
    table[key] = table[edited];
    std::string& text = column_ == KeyConfigPadColumn ? entries[i].padText : entries[i].keyboardText;
    text = BindingText(column_, table[key]);
    list_->RefreshRow(static_cast<int32_t>(i));
    break;
  }
  // Must follow the loop, which still needs the old value. If A has 5 and B has 7 and A is given
  // 7, B first takes 5 and then A gets 7.
  table[edited] = binding;
  // The row shows what was stored (a pad may have had more buttons held).
  captured_ = SetCodes(binding);
  EndCapture();
}

void KeyConfigWindow::EndCapture() {
  list_->Activate();
  // Selecting a cell does not hide its capturing bar, so the mark is taken off explicitly.
  list_->SetCapturing(editIndex_, false);
  state_ = Browsing;
  step_ = StepMark;
}

// ---- KeyConfigRoot ------------------------------------------------------

KeyConfigRoot::KeyConfigRoot(const InputSystem::IHeldCodes* devices)
    : devices_(devices != nullptr ? *devices : InputSystem::gameHeldCodes()) {
  SetId(static_cast<int32_t>(HashFnv1String("KeyConfigRoot"))); }

KeyConfigRoot::~KeyConfigRoot() = default;

void KeyConfigRoot::Build() {
  options_ = new ConfigurationSelectWindow(KeyConfigCategoryCount);
  AddChild(options_);
  window_ = new KeyConfigWindow(devices_);
  AddChild(window_);
}

void KeyConfigRoot::OnTreeBuilt() {
  window_->Hide();
  options_->Show();
  // Option i carries the name of category i; OnEvent uses the chosen value directly as the
  // category.
  for (int32_t i = 0; i < KeyConfigCategoryCount; ++i) options_->SetOptionText(i, GetConstText(kKeyCategoryTexts[i]));
}

// Before Build there is no option window and the answer is false.
bool KeyConfigRoot::IsDone() const { return options_ != nullptr && !options_->IsActive(); }

bool KeyConfigRoot::OnEvent(const std::shared_ptr<UIEvent>& event) {
  const uint32_t type = event->GetTypeId();
  if (type == EvtSelectOptionMsg::kTypeId) {
    const int32_t value = static_cast<const EvtSelectOptionMsg&>(*event).value;
    // A value outside the categories is claimed but changes nothing.
    if (value >= 0 && value < KeyConfigCategoryCount) {
      // Set before the window is shown, because FillList takes the title and the key range from
      // it.
      window_->SetCategory(value);
      window_->Show();
      options_->Hide();
      UIServices::getInstance().PlaySe(SoundCursor);
    }
    return true;
  }
  // The sender is checked so that a close request from another node is not taken for the window's;
  // such a request is left unclaimed.
  if (type == EvtCloseRequestMsg::kTypeId && static_cast<const EvtCloseRequestMsg&>(*event).senderId == KeyConfigWindow::kId) {
    window_->Hide();
    options_->Show();
    return true;
  }
  return false;
}

}  // namespace Orrin::UI::KeyConfigUIObject
