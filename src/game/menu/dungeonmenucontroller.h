#pragma once
// DungeonMenuController: the owner and switchboard of a dungeon visit's 25
// menus (one per eMenuType, made by CreateMenus), of its modal dialog and of
// its select list.
//
// Game code opens a menu by type and parameter (Open); the controller then
// updates the current menu once a frame and follows the code it answers:
// switch to another menu, go back along the history, or close everything.
// Every menu that is not closed has its fade stepped and is drawn, so a
// closing menu is seen through its fade. The dialog and the select list take
// the keys from the menus while shown: the menus are drawn but frozen.
//
// A visit (IsOpen) runs from the first opening until everything has closed:
// closing the dialog or the select list with nothing else shown ends it at
// once; a menu's close ends it the frame Update answers that everything has
// closed, when the dungeon calls EndSession. The floor's minimap is hidden
// for the visit and comes back as it was.
//
// The dungeon owns one for its visit. Main thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/adventure/choicewindow.h"
#include "game/menu/dialogwindow.h"
#include "game/menu/menu.h"
#include "game/dictionaries/menutype.h"

class CActionManager;
class CActor;
class IAdvSettingsWindow;
struct RouteDesc;
class RouteDescSet;
class CDungeonMap;
class HUDController;
struct lua_State;

// What the menus take from the running visit; an empty field answers as a
// visit without it (no minimap, no outcome set).
struct DungeonMenuHost {
  // The floor whose minimap a visit hides.
  std::function<CDungeonMap*()> map;
  // Sets outcome flags of the visit (eGameFlags).
  std::function<void(uint32_t flags)> setOutcome;
  // The visit's head-up display.
  std::function<HUDController*()> hud;
  // The dungeon's route table (the route gate's list, the routes entered).
  std::function<const RouteDescSet*()> routes;
  // The zone name of the floor (the departure questions name it).
  std::function<const char*()> zoneName;
  // The zone id of the floor (the world map places the player by it).
  std::function<int32_t()> zoneId;
  // The visit's script state, which the password menu asks.
  std::function<lua_State*()> script;
};

class DungeonMenuController {
 public:
  // The select list's result when nothing was chosen.
  static constexpr uint8_t kNoChoice = ChoiceWindow::NoCursor;

  DungeonMenuController();
  ~DungeonMenuController();
  DungeonMenuController(const DungeonMenuController&) = delete;
  DungeonMenuController& operator=(const DungeonMenuController&) = delete;

  void SetHost(DungeonMenuHost host) { host_ = std::move(host); }
  // Makes the 25 menus in eMenuType order; the inventory, stair, partner and
  // restore menus queue their actions in `actions` (null: the visit's actions
  // are not theirs to queue, as in a menu test).
  bool CreateMenus(CActionManager* actions);
  // Puts a menu in place of the one of its type and hands that one back,
  // closed first when it is the current menu (none when the type has none).
  std::unique_ptr<Menu> ReplaceMenu(std::unique_ptr<Menu> menu);
  void SetContext(CActor* player);
  // Hands the route being played to the stair, configuration and restore
  // computer menus, which follow it.
  void SetRouteSource(const std::function<const RouteDesc*()>& route);
  // The configuration menu's options window as a story scene opens it; null
  // without that menu.
  IAdvSettingsWindow* GetStorySettingsWindow() const;

  // Starts a visit (the minimap hidden) and switches to the menu; a number
  // outside 0..24 opens a visit without a menu.
  void Open(int32_t index, int32_t parameter);
  void Open(eMenuType type, int32_t parameter) { Open(MenuIndex(type), parameter); }
  // Closes the current menu and opens the one asked for: MenuCode::Back
  // returns along the history; any number outside 0..24 closes everything.
  void Switch(int32_t index, int32_t parameter);
  // True once no menu is current or visible and the dialog and the list are hidden.
  bool Update(float dt);
  // The visible menus in eMenuType order, then the dialog, then the select
  // list under its key-help line.
  void Draw();
  bool IsOpen() const { return (flags_ & kVisitOpen) != 0; }
  // Ends the visit: the minimap as it was when the visit opened. Nothing
  // when no visit is open.
  void EndSession();

  // The modal question (DialogWindow::Show); opens a visit when none is open.
  void ShowDialog(const std::string& text, int32_t kind, bool sounds, bool ownCancel, bool dim, bool cursorOnNo);
  // Hides the dialog; ends the visit when no menu is current and the select
  // list is inactive.
  void CloseDialog();
  const DialogWindow& GetDialog() const { return dialog_; }
  DialogWindow& GetDialog() { return dialog_; }
  int32_t GetDialogResult() const { return dialog_.GetResult(); }

  // The select list with the non-empty strings (as many as it holds); with
  // none it stays closed and the result is kNoChoice at once. Opens a visit
  // when none is open and the list shows.
  void ShowNameInput(const std::vector<std::string>& strings);
  // Hides the select list (its result stays); ends the visit as CloseDialog does.
  void CloseNameInput();
  bool IsChoiceActive() const { return choiceActive_; }
  // The index chosen, kNoChoice when cancelled or none.
  uint8_t GetChoiceResult() const { return choiceResult_; }
  const ChoiceWindow& GetChoiceList() const { return choices_; }

  // Asks the menus in eMenuType order and stops at the first that has one.
  bool HasAnyRequest() const;
  void ClearRequests();

  Menu* GetMenu(eMenuType type) const;
  Menu* GetCurrent() const { return current_; }
  Menu* GetPrevious() const { return previous_; }
  Menu* GetBackTarget() const { return backTarget_; }
  const std::vector<Menu*>& GetHistory() const { return history_; }

  // The gacha list's material types, which the gacha list menu shows as it opens.
  void SetGachaList(std::vector<int32_t> list) { gachaList_ = std::move(list); }
  const std::vector<int32_t>& GetGachaList() const { return gachaList_; }
  // The flags beyond the visit's own are cleared as a floor begins.
  void ClearFlagHighBits() { flags_ &= kLowFlags; }
  // Hides or shows the configuration menu's head bar and pages.
  void SetConfigSubWindowHidden(bool hidden);

 private:
  static constexpr uint32_t kVisitOpen = 0x1;
  static constexpr uint32_t kMiniMapWasVisible = 0x2;
  static constexpr uint32_t kLowFlags = 0x0F;

  // The one end of a visit by a closing dialog or select list: only when no
  // menu is current and neither is shown.
  void EndSessionIfIdle();
  void UpdateChoices(float dt);
  void DrawChoices();

  DungeonMenuHost host_;
  uint32_t flags_ = 0;
  std::array<std::unique_ptr<Menu>, kMenuCount> menus_;
  Menu* current_ = nullptr;
  Menu* previous_ = nullptr;
  Menu* backTarget_ = nullptr;
  std::vector<Menu*> history_;
  DialogWindow dialog_;
  ChoiceWindow choices_;
  bool choiceActive_ = false;
  uint8_t choiceResult_ = kNoChoice;
  std::vector<int32_t> gachaList_;
};
