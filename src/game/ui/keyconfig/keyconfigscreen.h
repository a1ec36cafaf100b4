#pragma once
// The key configuration: a tab of the configuration menu on which the player
// rebinds the 39 game keys, each on the pad and on the keyboard, with up to
// two inputs held together per binding. The root first offers the three
// categories (dungeon, adventure, menu keys); a category opens the key
// window, which lists its keys (KeyConfigListView), captures new inputs,
// swaps two bindings of the category on a conflict, restores the category's
// defaults and, on leaving with changes, asks whether to keep them.
//
// The window edits copies of the bindings. Kept changes go into the game's
// key settings (GameServices::keyConfig) and are applied to the virtual keys
// at once (applyGameSetting(2)); the screen writes no file: the bindings are
// saved with the other settings at the next settings save. The capture reads
// the input devices the root is given (the game's by default). Main thread
// only.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/files/textkeyhash.h"
#include "game/menu/hostedroots.h"
#include "game/save/keyconfig.h"
#include "game/ui/uiobject.h"

namespace Orrin::UI {

}  // namespace Orrin::UI
namespace Orrin::InputSystem {
class IHeldCodes;
}
namespace Orrin::UI {

class ConfigurationSelectWindow;
class HelpBar;
class SlicedSprite;
class TextLabel;
class UISprite;

namespace KeyConfigUIObject {

class KeyConfigListView;

// The categories, each a range of game keys.
enum KeyConfigCategory : int32_t { DungeonKeys = 0, AdventureKeys = 1, MenuKeys = 2, KeyConfigCategoryCount = 3 };
struct KeyConfigRange {
  int32_t first;
  int32_t end;  // one past the last
};
KeyConfigRange KeysOfCategory(int32_t category);

// The question whether to keep the changes; the window answers its keys.
class KeyConfigConfirm : public UIObject {
 public:
  KeyConfigConfirm() : UIObject(static_cast<int32_t>(HashFnv1String("KeyConfigConfirm")), true) {}
  void Build() override;
  TextLabel* GetBody() const { return body_; }

 private:
  SlicedSprite* plate_ = nullptr;
  TextLabel* body_ = nullptr;
};

class KeyConfigWindow : public UIObject {
 public:
  enum State : int16_t { Browsing = 0, Capturing = 1, Asking = 2 };
  // The capture's steps, one a frame: mark the cell, wait until nothing is
  // held, wait for a press, collect what is held together, then commit or
  // cancel.
  enum CaptureStep : int16_t { StepMark = 0, StepRelease = 1, StepPress = 2, StepCollect = 3, StepCommit = 4, StepCancel = 5 };
  static constexpr int32_t kId = static_cast<int32_t>(HashFnv1String("KeyConfigWindow"));
  // Keyboard codes the capture reads: Escape (0) cancels, Return is never taken.
  static constexpr int32_t kEscapeCode = 0;
  static constexpr int32_t kReturnCode = 27;
  static constexpr int32_t kKeyboardCodeCount = 144;
  static constexpr int32_t kPadCodeCount = 134;

  explicit KeyConfigWindow(const InputSystem::IHeldCodes& devices) : UIObject(kId, true), devices_(devices) {}

  void Build() override;
  void Update(float frameTime) override;
  // Each time a category opens: the settings' bindings copied, the list filled.
  void OnActivate() override;
  bool OnEvent(const std::shared_ptr<UIEvent>& event) override;

  void SetCategory(int32_t category) { category_ = static_cast<uint8_t>(category); }
  int32_t GetCategory() const { return category_; }
  State GetState() const { return state_; }
  CaptureStep GetStep() const { return step_; }
  const GameKeyConfigSetting::Bindings& GetWorking(int32_t column) const { return working_[static_cast<size_t>(column)]; }
  // Either working table differs from the settings.
  bool HasChanges() const;

  KeyConfigListView* GetList() const { return list_; }
  KeyConfigConfirm* GetConfirm() const { return confirm_; }
  TextLabel* GetTitle() const { return title_; }
  HelpBar* GetHelpBar() const { return helpBar_; }

 private:
  void FillList();
  void Close();
  void StepCapture();
  // What is held on the edited column's device, in code order; false when
  // the device is not there.
  bool ReadHeld(std::vector<int16_t>& held) const;
  void Commit();
  void EndCapture();

  const InputSystem::IHeldCodes& devices_;
  std::array<GameKeyConfigSetting::Bindings, 2> working_{};
  std::vector<int16_t> captured_;
  State state_ = Browsing;
  CaptureStep step_ = StepMark;
  uint8_t category_ = DungeonKeys;
  uint8_t column_ = 0;
  uint8_t editIndex_ = 0;
  SlicedSprite* plate_ = nullptr;
  TextLabel* title_ = nullptr;
  UISprite* titlePlate_ = nullptr;
  KeyConfigListView* list_ = nullptr;
  KeyConfigConfirm* confirm_ = nullptr;
  HelpBar* helpBar_ = nullptr;
};

class KeyConfigRoot final : public KeyConfigRootBase {
 public:
  // Null devices: the game's.
  explicit KeyConfigRoot(const InputSystem::IHeldCodes* devices = nullptr);
  ~KeyConfigRoot() override;

  void Build() override;
  void OnTreeBuilt() override;
  bool OnEvent(const std::shared_ptr<UIEvent>& event) override;

  bool IsDone() const override;

  ConfigurationSelectWindow* GetOptions() const { return options_; }
  KeyConfigWindow* GetWindow() const { return window_; }

 private:
  const InputSystem::IHeldCodes& devices_;
  ConfigurationSelectWindow* options_ = nullptr;
  KeyConfigWindow* window_ = nullptr;
};

}  // namespace KeyConfigUIObject
}  // namespace Orrin::UI
