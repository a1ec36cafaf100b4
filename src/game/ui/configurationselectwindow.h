#pragma once
// A framed vertical list of text options of which exactly one is selected.
// The player moves the selection with the cursor keys (skipping invisible
// options, wrapping round) and confirms with OK; the selected option then
// sends EvtSelectOptionMsg with its index up the tree. The window is made
// with a fixed number of options; the owner gives their texts with
// SetOptionText (kept until the options exist) and reacts to the message.
// The window's key-help bar stands at the screen's lower right.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/ui/toggle.h"
#include "game/ui/uievent.h"
#include "game/ui/uiobject.h"

namespace Orrin::UI {

class GradientSprite;
class HelpBar;
class SlicedSprite;
class TextLabel;

// The chosen option's index, sent up from the option.
class EvtSelectOptionMsg final : public UIEvent {
 public:
  ORRIN_UI_EVENT_TYPE(EvtSelectOptionMsg)

  explicit EvtSelectOptionMsg(int32_t value) : value(value) {}
  int32_t GetDeliveryFlags() const override { return DeliverToInactive; }

  int32_t value;
};

class ConfigurationSelectWindow : public UIObject {
 public:
  static constexpr float kFrameX = 221.0f;
  static constexpr float kFrameY = 141.0f;
  static constexpr float kFrameWidth = 838.0f;
  static constexpr float kOptionPitch = 54.0f;

  class Option : public UIObject, public Toggle, public KeyNavigation<Option> {
   public:
    Option(int32_t value, std::vector<Toggle*>* group, std::string text);

    void Build() override;
    void OnTreeBuilt() override;
    void OnActivate() override { JoinGroup(); }
    void OnDeactivate() override { LeaveGroup(); }
    bool OnEvent(const std::shared_ptr<UIEvent>& event) override;
    void OnToggle(bool selected) override;

    void SetText(const std::string& text);
    bool IsSelected() const;
    int32_t GetValue() const { return value_; }
    const std::string& GetText() const { return text_; }
    TextLabel* GetLabel() const { return label_; }

   private:
    TextLabel* label_ = nullptr;
    GradientSprite* normalBar_ = nullptr;
    GradientSprite* selectedBar_ = nullptr;
    int32_t value_;
    std::string text_;
  };

  explicit ConfigurationSelectWindow(int32_t optionCount);

  void Build() override;
  void OnTreeBuilt() override;
  void Start() override;

  // Keeps the text for option `index` and shows it when the option exists.
  // False for an index outside the options.
  bool SetOptionText(int32_t index, const std::string& text);

  int32_t GetOptionCount() const { return static_cast<int32_t>(texts_.size()); }
  // Null before Build or outside the options.
  Option* GetOption(int32_t index) const;
  SlicedSprite* GetFrame() const { return frame_; }
  HelpBar* GetHelpBar() const { return helpBar_; }
  const std::vector<Toggle*>& GetToggleGroup() const { return toggleGroup_; }

 private:
  std::vector<Toggle*> toggleGroup_;
  SlicedSprite* frame_ = nullptr;
  HelpBar* helpBar_ = nullptr;
  std::vector<Option*> options_;
  // Each option's text, given before or after the option exists.
  std::vector<std::string> texts_;
};

}  // namespace Orrin::UI
