#pragma once
// The bases of the dungeon's menus.
//
// Menu: one full menu of the visit. The menu controller makes the 25 of
// them up front (one per eMenuType) and drives them: Open and Close start
// the 0.1 s opening or closing fade, the controller steps the fade of every
// menu that is not closed once a frame (StepFade) and updates the current
// one, whose answer is a menu code (menutype.h). A menu that started an
// action which spends the player's turn holds a request until ClearRequest.
//
// MenuWindow: a panel a menu or the controller owns (the dialog, the pages
// of a menu); it has no state of its own, its owner decides when it shows.
// MenuWindowSet: an owning list of windows with one selected, for menus that
// flip between pages.
//
// Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "game/dictionaries/menutype.h"

class CActor;
class ChoiceWindow;
namespace Orrin::Graphics {
class IOrrinSpriteDraw;
}
namespace Orrin::FontLib {
class CBmpFont;
}

// Locks the game's virtual keys until every key has been let go (a menu, a
// dialog or a list that opens or closes takes no key still held).
void LockKeysUntilReleased();
// The menu keys held now read as up until each has been let go once: a menu
// or a dialog that opens under a held key is not moved by it (the keys
// pressed afterwards act at once). Every menu's Open and the dialog's Show
// call it; the dungeon's own keys are other actions and go on as held.
void HoldOverMenuKeys();
// A game virtual key pressed, or pressed or repeating, this frame; false
// without the game's keys.
bool MenuKeyPressed(int key);
bool MenuKeyRepeat(int key);
// A game virtual key held down this frame; false without the game's keys.
bool MenuKeyHeld(int key);

// What a short action list's keys did this frame: up and down stepped the
// cursor round the list (with the cursor sound), OK asks to run the row under
// it and cancel to close the list (each with its sound).
enum class ActionListKey { Stay, Run, Close };
ActionListKey UpdateActionListKeys(uint8_t& cursor, int count);

// One frame of an undecided choice window's keys: up and down move its
// cursor (with the cursor sound), OK decides with `decideSound` or is refused
// (with the refused sound), and otherwise cancel plays its sound and answers
// true for the caller to close.
bool UpdateChoiceKeys(ChoiceWindow& choices, int32_t decideSound);

enum class MenuState : uint32_t { Closed = 0, Opening = 1, Closing = 2, Open = 3 };

class Menu {
 public:
  static constexpr float kFadeSeconds = 0.1f;

  Menu() = default;
  virtual ~Menu() = default;
  Menu(const Menu&) = delete;
  Menu& operator=(const Menu&) = delete;

  // The actor the menu acts for (the player, handed over at floor set-up).
  virtual void SetContext(CActor*) {}
  virtual eMenuType GetMenuType() const = 0;
  // The menu's outcome (a chosen index, a page...); 0 by default.
  virtual int32_t GetResult() const { return 0; }
  // The parameter the next menu opens with when this one asks for a switch.
  virtual int32_t GetParameter() const { return 0; }
  // Advances the opening or closing fade; true while the menu is visible.
  virtual bool StepFade(float dt);
  virtual void Draw() = 0;
  // Starts opening from fade 0, in any state; subclasses call the base first.
  virtual void Open(int32_t parameter);
  // Starts closing from the fade it has, in any state.
  virtual void Close();
  // A menu code: MenuCode::Stay, a menu to switch to, or close or back.
  virtual int32_t Update(float dt) = 0;
  MenuState GetState() const { return state_; }
  // Opening, open and closing all count.
  bool IsOpen() const { return state_ != MenuState::Closed; }
  virtual void ClearRequest() {}
  virtual bool HasRequest() const { return false; }

  float GetFade() const { return fade_; }
  float GetElapsed() const { return elapsed_; }

 protected:
  // The step of a menu that opens and closes without the fade: opening is
  // open and closing is closed at once. True while open.
  bool StepWithoutFade();

 private:
  MenuState state_ = MenuState::Closed;
  float elapsed_ = 0.0f;
  float fade_ = 0.0f;
};

class MenuWindow {
 public:
  // Takes the game's sprite drawer and first font as they are now.
  MenuWindow();
  virtual ~MenuWindow() = default;
  MenuWindow(const MenuWindow&) = delete;
  MenuWindow& operator=(const MenuWindow&) = delete;

  virtual void Update(float) {}
  virtual void Draw() {}
  // False when the window cannot open.
  virtual bool Open() { return true; }
  virtual void Close() {}
  // The window's report to its owner: -1 nothing, other values the owner's.
  virtual int32_t Poll() { return -1; }

 protected:
  Orrin::Graphics::IOrrinSpriteDraw* sprites_ = nullptr;
  Orrin::FontLib::CBmpFont* font_ = nullptr;
};

class MenuWindowSet {
 public:
  MenuWindowSet() = default;
  ~MenuWindowSet() { DeleteAll(); }
  MenuWindowSet(const MenuWindowSet&) = delete;
  MenuWindowSet& operator=(const MenuWindowSet&) = delete;

  // The set owns the window.
  void Add(std::unique_ptr<MenuWindow> window);
  // Closes the selected window and opens the one at the index (the same one
  // again too); returns its Open. An index outside the set only closes.
  bool Select(int32_t index);
  void OpenSelected();
  void UpdateSelected(float dt);
  void DrawSelected();
  // The selected window's Poll; -1 without one.
  int32_t PollSelected();
  // Closes the selected window; none is selected afterwards.
  void CloseSelected();
  void DeleteAll();

  int32_t GetSelectedIndex() const { return index_; }
  MenuWindow* GetSelected() const { return selected_; }
  size_t GetCount() const { return windows_.size(); }

 private:
  std::vector<std::unique_ptr<MenuWindow>> windows_;
  int32_t index_ = -1;
  MenuWindow* selected_ = nullptr;
};
