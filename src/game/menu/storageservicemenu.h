#pragma once
// CStorageServiceMenu: menu 13 of a dungeon visit, the warehouse counter.
// It offers four services as a choice list: store items and take items out
// (both hand over to the storage menu, on side 0 or 1), store everything
// carried at once (asked first) and take every stored material out at once;
// the last two are done here and reported in the menu's own dialog, after
// which every menu closes. Opened by the warehouse event and by scripts; the
// parameter is not used.
//
// Made once with the other menus by the controller, which it reaches back to
// switch to the storage menu. Main thread only.
#include <cstdint>
#include <memory>

#include "game/adventure/choicewindow.h"
#include "game/menu/menu.h"

class CActor;
class DialogWindow;
class DungeonMenuController;

class CStorageServiceMenu final : public Menu {
 public:
  enum Stage : uint8_t { Choosing = 0, ConfirmingStoreAll = 1, Closing = 2 };
  enum Choice : uint8_t { Store = 0, TakeOut = 1, StoreAll = 2, TakeOutMaterials = 3 };

  explicit CStorageServiceMenu(DungeonMenuController& controller);
  ~CStorageServiceMenu() override;

  void SetContext(CActor* actor) override { context_ = actor; }
  eMenuType GetMenuType() const override { return eMenuType::StorageService; }
  // While the dialog is shown it reads the keys; then the fade.
  bool StepFade(float dt) override;
  void Draw() override;
  void Open(int32_t parameter) override;
  // MenuCode::Stay, or CloseAll once cancelled or done.
  int32_t Update(float dt) override;

  // Stores every carried item the warehouse takes (a full one only what
  // stacks), walking the bag once; then the carried materials. Returns how
  // many items stayed carried.
  static int StoreEverything(CActor* actor);

  uint8_t GetStage() const { return stage_; }
  const ChoiceWindow& GetChoices() const { return *choices_; }
  const DialogWindow& GetDialog() const { return *dialog_; }

 private:
  void Decide(uint8_t choice);
  void ShowMessage(uint32_t text, int32_t kind);

  DungeonMenuController& controller_;
  CActor* context_ = nullptr;
  std::unique_ptr<ChoiceWindow> choices_;
  std::unique_ptr<DialogWindow> dialog_;
  uint8_t stage_ = Choosing;
};
