/*
 * Holds what the menus share: key queries that tolerate a missing key service, handlers for action
 * lists and choices, the opening and closing fade, and a set of windows with one selected. A
 * menu's Open and Close only start a transition; StepFade or StepWithoutFade must then be called
 * to finish it. The window set owns its windows and forwards calls to the selected one through a
 * plain pointer, which is cleared whenever the selection ends.
 */
#include "game/menu/menu.h"

#include "engine/input/virtualkey.h"
#include "game/adventure/choicewindow.h"
#include "game/menu/listcursor.h"
#include "game/services/gameservices.h"
#include "game/ui/uiroot.h"
#include "game/ui/uiservices.h"

void LockKeysUntilReleased() {
  if (Orrin::InputSystem::QzVirtualKey* keys = GameServices::getInstance().keys) keys->suspend();
}

void HoldOverMenuKeys() {
  using namespace Orrin::UI;
  if (Orrin::InputSystem::QzVirtualKey* keys = GameServices::getInstance().keys) {
    keys->holdOver(kFirstMenuKey, kLastMenuKey);
  }
}

bool MenuKeyPressed(int key) {
  const Orrin::InputSystem::QzVirtualKey* keys = GameServices::getInstance().keys;
  return keys != nullptr && keys->isPressed(key);
}

bool MenuKeyRepeat(int key) {
  const Orrin::InputSystem::QzVirtualKey* keys = GameServices::getInstance().keys;
  return keys != nullptr && keys->isRepeat(key);
}

bool MenuKeyHeld(int key) {
  const Orrin::InputSystem::QzVirtualKey* keys = GameServices::getInstance().keys;
  return keys != nullptr && keys->isDown(key);
}

// Moves the cursor in place and plays the sounds, leaving Run and Close for the caller to carry
// out. The count must be at least 1, or StepRing would wrap upward to 255.
ActionListKey UpdateActionListKeys(uint8_t& cursor, int count) {
  using namespace Orrin::UI;
  const bool up = MenuKeyRepeat(MenuCursorUp);
  if (up || MenuKeyRepeat(MenuCursorDown)) {
    cursor = StepRing(cursor, count, up);
    UIServices::getInstance().PlaySe(SoundCursor);
  } else if (MenuKeyPressed(MenuOk)) {
    UIServices::getInstance().PlaySe(SoundDecide);
    return ActionListKey::Run;
  } else if (MenuKeyPressed(MenuCancel)) {
    UIServices::getInstance().PlaySe(SoundCancel);
    return ActionListKey::Close;
  }
  return ActionListKey::Stay;
}

// True means cancelled only. A decision also returns false, so the caller has to learn of it from
// the choice window.
bool UpdateChoiceKeys(ChoiceWindow& choices, int32_t decideSound) {
  using namespace Orrin::UI;
  const ChoiceWindow::KeyStep step =
      choices.StepKeys(MenuKeyRepeat(MenuCursorUp), MenuKeyRepeat(MenuCursorDown), MenuKeyPressed(MenuOk));
  UIServices& ui = UIServices::getInstance();
  if (step.moved) ui.PlaySe(SoundCursor);
  if (step.decided) {
    ui.PlaySe(decideSound);
  } else if (step.refused) {
    ui.PlaySe(SoundRefused);
  } else if (MenuKeyPressed(MenuCancel)) {
    ui.PlaySe(SoundCancel);
    return true;
  }
  return false;
}

bool Menu::StepFade(float dt) {
  switch (state_) {
    case MenuState::Opening: {
      elapsed_ += dt;
      if (elapsed_ >= kFadeSeconds) {
        state_ = MenuState::Open;
        fade_ = 1.0f;
      } else {
        const float t = elapsed_ / kFadeSeconds;
        // Rises fast and then slows: halfway through, t is 0.5 and the fade already 0.75.
        fade_ = t * (2.0f - t);  // eases out
      }
      return true;
    }
    case MenuState::Closing: {
      elapsed_ += dt;
      if (elapsed_ < kFadeSeconds) {
        const float t = elapsed_ / kFadeSeconds;
        // Falls slowly and then faster: halfway through, the fade is still 0.75.
        fade_ = 1.0f - t * t;
        return true;
      }
      state_ = MenuState::Closed;
      fade_ = 0.0f;
      // The first false comes in the step that reaches Closed; until then a closing menu still
      // reports true.
      return false;
    }
    case MenuState::Open: return true;
    case MenuState::Closed: break;
  }
  return false;
}

bool Menu::StepWithoutFade() {
  if (state_ == MenuState::Opening) {
    state_ = MenuState::Open;
    fade_ = 1.0f;
  } else if (state_ == MenuState::Closing) {
    state_ = MenuState::Closed;
    fade_ = 0.0f;
  }
  // Unlike StepFade, a closing menu reports false at once, since it reaches Closed within this
  // same step.
  return state_ == MenuState::Open;
}

void Menu::Open(int32_t) {
  HoldOverMenuKeys();
  state_ = MenuState::Opening;
  elapsed_ = 0.0f;
  fade_ = 0.0f;
}

void Menu::Close() {
  state_ = MenuState::Closing;
  elapsed_ = 0.0f;
}

MenuWindow::MenuWindow() {
  const GameServices& services = GameServices::getInstance();
  sprites_ = services.sprites;
  font_ = services.fonts;  // the first of the game's fonts
}

void MenuWindowSet::Add(std::unique_ptr<MenuWindow> window) {
  if (window) windows_.push_back(std::move(window));
}

bool MenuWindowSet::Select(int32_t index) {
  // Closed before the index is checked, so an index out of range, such as -1, serves to deselect.
  // Selecting the current window again closes and reopens it.
  if (selected_ != nullptr) selected_->Close();
  if (index < 0 || static_cast<size_t>(index) >= windows_.size()) {
    index_ = -1;
    selected_ = nullptr;
    return false;
  }
  index_ = index;
  selected_ = windows_[static_cast<size_t>(index)].get();
  return selected_->Open();
}

void MenuWindowSet::OpenSelected() {
  if (selected_ != nullptr) selected_->Open();
}

void MenuWindowSet::UpdateSelected(float dt) {
  if (selected_ != nullptr) selected_->Update(dt);
}

void MenuWindowSet::DrawSelected() {
  if (selected_ != nullptr) selected_->Draw();
}

int32_t MenuWindowSet::PollSelected() { return selected_ != nullptr ? selected_->Poll() : -1; }

void MenuWindowSet::CloseSelected() {
  if (selected_ != nullptr) selected_->Close();
  index_ = -1;
  selected_ = nullptr;
}

void MenuWindowSet::DeleteAll() {
  // The selection is dropped first, so it never points at a destroyed window; Close is not called
  // on it.
  index_ = -1;
  selected_ = nullptr;
  for (std::unique_ptr<MenuWindow>& window : windows_) window.reset();  // in order
  // Swapping with an empty temporary frees the vector's storage too, which clear() would keep.
  std::vector<std::unique_ptr<MenuWindow>>().swap(windows_);
}
