#pragma once
// The two UI roots that host the character-select menu.
//
// CharacterSelectRoot: for the route gate and the partner-choice list. It is
// hidden once built; the owner fills the menu's candidates, calls Reset and
// shows the root, and reads the menu's result once the shown callback says
// false.
//
// ConfigCharacterSelectRoot: the configuration screen's character page. It
// shows a one-option window whose option opens the menu; changed tells the
// owner that a player was chosen.
//
// Both pass the status page's equipment request (the shown partner and the
// slot) and whether the menu is shown to their owner through callbacks,
// which the owner sets after construction. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>

#include "game/ui/status/statusmenu.h"
#include "game/ui/uiroot.h"

namespace Orrin::UI {

class CharacterSelectMenu;
class ConfigurationSelectWindow;
class EvtSetFocusMsg;

using OpenEquipCallback = std::function<void(int32_t actorType, int32_t slot)>;
using MenuShownCallback = std::function<void(bool shown)>;

class CharacterSelectRoot final : public UIRoot {
 public:
  static constexpr int32_t kClassId = UIClassId("CharacterSelectRoot");

  explicit CharacterSelectRoot(StatusFloorSource floor = {});
  ~CharacterSelectRoot() override;

  void Build() override;
  void OnTreeBuilt() override;
  void OnActivate() override;
  bool OnEvent(const std::shared_ptr<UIEvent>& event) override;

  void SetOpenEquipCallback(OpenEquipCallback callback) { openEquip_ = std::move(callback); }
  void SetShownCallback(MenuShownCallback callback) { shown_ = std::move(callback); }
  CharacterSelectMenu* GetMenu() const { return menu_; }

 private:
  StatusFloorSource floor_;
  CharacterSelectMenu* menu_ = nullptr;
  OpenEquipCallback openEquip_;
  MenuShownCallback shown_;
};

class ConfigCharacterSelectRoot final : public UIRoot {
 public:
  static constexpr int32_t kClassId = UIClassId("ConfigCharacterSelectRoot");

  explicit ConfigCharacterSelectRoot(StatusFloorSource floor = {});
  ~ConfigCharacterSelectRoot() override;

  void Build() override;
  void OnTreeBuilt() override;
  void OnActivate() override;
  bool OnEvent(const std::shared_ptr<UIEvent>& event) override;

  // True while the menu is open (the window is not active).
  bool IsDone() const;
  // Shows the window and hides the menu (the page opening).
  void ShowMainWindow();

  void SetOpenEquipCallback(OpenEquipCallback callback) { openEquip_ = std::move(callback); }
  void SetShownCallback(MenuShownCallback callback) { shown_ = std::move(callback); }
  CharacterSelectMenu* GetMenu() const { return menu_; }
  ConfigurationSelectWindow* GetWindow() const { return window_; }
  bool IsChanged() const { return changed_; }

 private:
  StatusFloorSource floor_;
  CharacterSelectMenu* menu_ = nullptr;
  ConfigurationSelectWindow* window_ = nullptr;
  OpenEquipCallback openEquip_;
  MenuShownCallback shown_;
  bool changed_ = false;
};

}  // namespace Orrin::UI
