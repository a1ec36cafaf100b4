#pragma once
// PartnerChoiceList: what the two menus that send a party onto a route share
// (the partner route menu and the extra route menu): the character select
// over the route's candidates in a UI tree of its own, the storage screen
// that changes a candidate's equipment from it (only in a stronghold), the
// candidates' portraits held while the menu is open, the checks of what the
// player carries against the route, and the choice applied to the party.
//
// The owning menu shows the selection, reads the choice once the select menu
// is done, and asks the checks in order: a carried-items question for an
// empty-handed route, else one for a pack over the route's capacity, then one
// for a nearly full warehouse. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "game/menu/dungeonmenucontroller.h"
#include "game/ui/uitree.h"

class CActor;
class StorageMenu;
struct RouteDesc;
struct TextureEntry;
namespace Orrin::UI {
class CharacterSelectRoot;
class CharacterSelectMenu;
}  // namespace Orrin::UI

// The warehouse question's text key (shown as it stands).
inline constexpr const char* kRouteWarehouseWarning = "route_menu_warning_warehouse_1";
// A Yes/No question about the departure through the controller's dialog
// (sounds on, the cursor on No, cancel counts as No): the text of the key,
// with the floor's zone name for "{0}" when the host tells it.
void AskRouteQuestion(DungeonMenuController& menus, const DungeonMenuHost& host, const char* key);
// The sound of a confirmed departure.
void PlayRouteDeparture();

class PartnerChoiceList {
 public:
  // The warehouse's entries from which a departure asks first.
  static constexpr size_t kWarehouseWarningEntries = 2500;

  // What the player carries asks before the route is entered.
  enum class CarriedCheck { None, EmptyHanded, OverCapacity };

  PartnerChoiceList(DungeonMenuController& controller, DungeonMenuHost host);
  virtual ~PartnerChoiceList();
  PartnerChoiceList(const PartnerChoiceList&) = delete;
  PartnerChoiceList& operator=(const PartnerChoiceList&) = delete;

  // The route of the index in the visit's route table; null (with a line
  // naming `menu` and the index) when the table has no such route.
  const RouteDesc* FindRoute(int32_t routeIndex, const char* menu) const;
  // The route's players and partners become the select menu's candidates,
  // and their portraits are held.
  void FillCandidates(const RouteDesc& route);
  // Starts the choice (without a partner choice for a solo route or one
  // offering at most one partner) and shows it.
  void StartSelection(const RouteDesc& route);
  // Shows the selection again as it was left (its done flag cleared).
  void ShowSelection();
  void HideSelection();
  // The select menu has finished; its choice is in ChosenPlayer and ChosenPartner.
  bool IsSelectionDone() const;
  // Takes the select menu's choice (player -1: cancelled).
  void TakeChoice();
  int32_t ChosenPlayer() const { return chosenPlayer_; }
  int32_t ChosenPartner() const { return chosenPartner_; }

  // The question the player's pack calls for on the route.
  CarriedCheck CheckCarried(const RouteDesc& route) const;
  // The player's pack holds an item, or money or dwimbles are carried.
  static bool CarriesAnything(const CActor* player);
  // The current warehouse holds kWarehouseWarningEntries or more.
  static bool IsWarehouseNearlyFull();
  // The chosen player leads and the chosen partner (or none) walks along:
  // on the floor, when there is one, else in the game data only.
  void ApplyParty();

  // A candidate's equipment from the status page: in a stronghold the
  // storage screen opens on the slot unless a cursed item is in it (refused
  // with sound 3); elsewhere nothing happens.
  void OnOpenEquipWindow(int32_t character, int32_t slot);
  // The tree and, while it is open, the storage screen: its fade, then its
  // keys; once it closes the selection shows again.
  void StepSelection(float dt);
  void UpdateStorage(float dt);
  void DrawSelection();
  void ReleasePortraits();

  void SetPlayer(CActor* player) { player_ = player; }
  CActor* GetPlayer() const { return player_; }
  Orrin::UI::CharacterSelectRoot* GetRoot() const { return root_; }
  Orrin::UI::CharacterSelectMenu* GetSelectMenu() const;
  StorageMenu& GetStorage() const { return *storage_; }
  const std::vector<TextureEntry*>& GetPortraits() const { return portraits_; }
  const DungeonMenuHost& GetHost() const { return host_; }
  DungeonMenuController& GetController() const { return controller_; }

 protected:
  int32_t chosenPlayer_ = -1;
  int32_t chosenPartner_ = -1;

 private:
  DungeonMenuController& controller_;
  DungeonMenuHost host_;
  CActor* player_ = nullptr;
  std::unique_ptr<StorageMenu> storage_;
  Orrin::UI::UITree tree_;
  Orrin::UI::CharacterSelectRoot* root_ = nullptr;
  std::vector<TextureEntry*> portraits_;
};
