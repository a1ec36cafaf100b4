#pragma once
// CharacterSelectWindow: the configuration menu's character page, offered in
// a stronghold. It hosts the character select (ConfigCharacterSelectRoot:
// first a one-option window, whose option opens the choice of a player and a
// partner among the route's candidates) and its own storage screen, opened
// from the status page's equipment bars to change a candidate's equipment.
//
// A confirmed choice re-forms the party on the floor at once: whoever now
// leads or walks along leaves the camp's bystanders, those who no longer do
// come back among them, the old partners go, the new player takes over and
// the new partner is made. The menu then closes every menu and leaves a
// request for the turn logic. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "game/menu/menu.h"
#include "game/ui/uitree.h"

class CDungeonMap;
class ConfigurationMenu;
class StorageMenu;
struct TextureEntry;
namespace Orrin::UI {
class ConfigCharacterSelectRoot;
}

class CharacterSelectWindow final : public MenuWindow {
 public:
  explicit CharacterSelectWindow(ConfigurationMenu& owner);
  ~CharacterSelectWindow() override;

  // The tree and, while it is open, the storage screen's fade.
  void Update(float dt) override;
  void Draw() override;
  // Fills the candidates from the route; a page without a route offers none.
  bool Open() override;
  void Close() override;
  // 1 while the select menu is open (the configuration menu's keys wait), else -1.
  int32_t Poll() override;

  // The status page's request to change a candidate's equipment in slot 0..2:
  // refused (sound 3) when that slot's item is cursed, on the floor or in the
  // stored equipment; otherwise the storage screen opens on it.
  void OnOpenEquipWindow(int32_t character, int32_t slot);

  // Makes the chosen player (-1: unchanged) lead and the chosen partner
  // (-1: none) walk along on the floor.
  static void ReformParty(CDungeonMap& map, int32_t player, int32_t partner);

  Orrin::UI::ConfigCharacterSelectRoot* GetRoot() const { return root_; }
  StorageMenu& GetStorage() const { return *storage_; }
  const std::vector<TextureEntry*>& GetPortraits() const { return portraits_; }

 private:
  void ReleasePortraits();

  ConfigurationMenu& owner_;
  Orrin::UI::UITree tree_;
  Orrin::UI::ConfigCharacterSelectRoot* root_ = nullptr;
  std::unique_ptr<StorageMenu> storage_;
  std::vector<TextureEntry*> portraits_;
  float frameTime_ = 0.0f;
};
