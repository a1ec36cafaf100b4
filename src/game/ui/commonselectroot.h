#pragma once
// The modal choice dialog: a message line above a vertical list of choices,
// a sliding selection bar, a nine-slice frame fitted around both and an
// optional half-dark shade over the screen. It is the root of its own UI tree
// and takes the menu keys itself. The owner's cycle: ClearOptions,
// SetMessage, AddOption for each choice, Layout(40, 40), optionally
// SetCursor, Show; then each frame it reads `decided`, and once set reads
// `result` (-1: cancelled) and hides the dialog.
//
// The option added last stands at the top: cursor index i is the option at
// position count - 1 - i of the order they were added in.
#include <cstdint>
#include <memory>
#include <vector>

#include "game/ui/uiroot.h"

namespace Orrin::UI {

class GradientSprite;
class SelectCursor;
class SlicedSprite;
class TextLabel;
class UIGrid;

class CommonSelectRoot : public UIRoot {
 public:
  static constexpr int32_t kClassId = UIClassId("CommonSelectRoot");
  static constexpr float kMinimumBarWidth = 250.0f;

  struct Option {
    int32_t value;
    TextLabel* label;
  };

  CommonSelectRoot(bool sounds, bool shadeWanted);

  void Build() override;
  void OnTreeBuilt() override { Hide(); }
  void Start() override {}
  void OnActivate() override;
  void OnDeactivate() override;
  // Never consumes: the keys go on to the other nodes.
  bool OnEvent(const std::shared_ptr<UIEvent>& event) override;

  void SetMessage(const char* text);
  // Whether cursor, decide and cancel play their sounds.
  void SetSounds(bool sounds) { sounds_ = sounds; }
  // Whether the half-dark shade shows when the dialog next activates.
  void SetShadeWanted(bool shade) { shadeWanted_ = shade; }
  void AddOption(int32_t value, const char* text);
  void ClearOptions();
  void SetCursor(int32_t index, bool immediate);
  void ResetResult() {
    result = -1;
    decided = 0;
  }
  // Fits the bar to the choices and the frame around message, choices and bar.
  void Layout(float marginX, float marginY);
  // True until the grid has placed the choices added since its last arrangement.
  bool IsLayoutPending() const;
  void MoveCursor(int32_t index, bool immediate);

  int32_t GetCursorIndex() const { return cursorIndex_; }
  const std::vector<Option>& GetOptions() const { return options_; }
  SlicedSprite* GetFrame() const { return frame_; }
  TextLabel* GetMessage() const { return message_; }
  UIGrid* GetGrid() const { return grid_; }
  SelectCursor* GetCursor() const { return cursor_; }
  GradientSprite* GetShade() const { return shade_; }

  // Read by the owner.
  uint8_t decided = 0;
  int32_t result = -1;

 private:
  SlicedSprite* frame_ = nullptr;
  TextLabel* message_ = nullptr;
  UIGrid* grid_ = nullptr;
  SelectCursor* cursor_ = nullptr;
  GradientSprite* shade_ = nullptr;
  std::vector<Option> options_;
  int32_t cursorIndex_ = 0;
  bool sounds_;
  bool shadeWanted_;
};

}  // namespace Orrin::UI
