#pragma once
// IFloorMenus: the floor's menus, modal dialog and select list as the floor's
// events ask for them (a menu event, a confirmation, a figure's conversation
// and its shop windows). The screens implement it; the events reach it
// through EventHost while a floor is played, so they need not see the menus.
// Menus are named by their eMenuType number. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

class IItemImpl;

class IFloorMenus {
 public:
  // The dialog's kinds and answers, numbered as the dialog window numbers them.
  static constexpr int32_t kYesNoDialog = 0;
  static constexpr int32_t kNoAnswer = 0;
  static constexpr int32_t kFirstAnswer = 1;
  // The orb window's cursor when no row is chosen.
  static constexpr int32_t kNoOrbRow = -1;

  // Starts a menu visit and switches to the menu; a number outside the menus
  // opens a visit without one.
  virtual void Open(int32_t menu, int32_t parameter) = 0;
  // A menu visit is under way (until everything has closed).
  virtual bool IsOpen() const = 0;
  // The menu of that number is open; false for a number outside the menus.
  virtual bool IsMenuOpen(int32_t menu) const = 0;
  // Some menu is the current one.
  virtual bool HasCurrentMenu() const = 0;
  virtual void ClearRequests() = 0;

  // The modal question; opens a visit when none is open.
  virtual void ShowDialog(const std::string& text, int32_t kind, bool sounds, bool ownCancel, bool dim,
                          bool cursorOnNo) = 0;
  virtual int32_t GetDialogResult() const = 0;
  virtual void CloseDialog() = 0;

  // The select list with the non-empty strings.
  virtual void ShowNameInput(const std::vector<std::string>& strings) = 0;
  virtual bool IsChoiceActive() const = 0;
  // The index chosen; the list's "none" when cancelled or nothing was offered.
  virtual uint8_t GetChoiceResult() const = 0;

  // The gacha list's material types, shown as its menu opens.
  virtual void SetGachaList(std::vector<int32_t> list) = 0;
  // The item the orb window shows as it opens (null: the window opens empty).
  virtual void SetOrbWindowItem(IItemImpl* item) = 0;
  // The orb window's cursor; kNoOrbRow without the window.
  virtual int32_t GetOrbWindowCursor() const = 0;
  // The item picked in the inventory menu, and the last one the merchandise
  // menu dealt with; null without the menu or an item.
  virtual IItemImpl* GetInventorySelection() const = 0;
  virtual IItemImpl* GetMerchandiseItem() const = 0;

 protected:
  ~IFloorMenus() = default;
};
