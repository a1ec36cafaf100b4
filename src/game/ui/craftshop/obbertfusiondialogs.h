#pragma once
// The crafting shop's windows that the service screens build into their
// trees: the decorated message box behind a presented item, the short-lived
// error notice and the two-button warning question. Main thread only.
//
// The warning opens on an EvtSetFocusMsg sent to it (its sender is the
// opener) and answers the opener alone with an EvtSetFocusMsg whose request
// is kWarningAnswer and whose first argument is 0 for the left button, 1 for
// the right one or for cancel.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "game/ui/tweener.h"
#include "game/ui/uiobject.h"

namespace Orrin::UI {

class GradientSprite;
class ObbertFusionHelpBar;
class ObbertFusionItemInfo;
class SlicedSprite;
class TextLabel;
class UIEvent;
class UISprite;

class ObbertFusionMessageBox final : public UIObject, public Tweener<ObbertFusionMessageBox> {
 public:
  static constexpr int32_t kStyleCount = 5;

  // Style 0 combining, 1 and 2 blending, 3 appraisal, 4 equipment fusion;
  // the owner drives the window's own tweens.
  explicit ObbertFusionMessageBox(int32_t style)
      : UIObject(0, true), Tweener<ObbertFusionMessageBox>(this), style_(style) {}
  void Build() override;
  void Update(float frameTime) override { Tweener<ObbertFusionMessageBox>::Update(frameTime); }
  int32_t GetStyle() const { return style_; }

 private:
  int32_t style_;
};

// The dimmed, sliding message box that presents one item and hands focus
// back to its owner on OK. It opens on an EvtSetFocusMsg whose first argument
// is the item; the owner is found by class id once the tree is built.
class ObbertFusionItemMessageBox : public UIObject {
 public:
  ObbertFusionItemMessageBox(int32_t classId, int32_t style, int32_t ownerId, int32_t helpLine)
      : UIObject(classId, true), style_(style), ownerId_(ownerId), helpLine_(helpLine) {}
  void Build() override;
  void OnTreeBuilt() override;
  void OnActivate() override;
  bool OnEvent(const std::shared_ptr<UIEvent>& event) override;

  ObbertFusionMessageBox* GetWindow() const { return window_; }
  ObbertFusionItemInfo* GetPane() const { return pane_; }

 private:
  int32_t style_;
  int32_t ownerId_;
  int32_t helpLine_;
  ObbertFusionMessageBox* window_ = nullptr;
  ObbertFusionItemInfo* pane_ = nullptr;
  UIObject* owner_ = nullptr;
  ObbertFusionHelpBar* helpBar_ = nullptr;
};

class ObbertFusionErrorDialog final : public UIObject {
 public:
  static constexpr int32_t kClassId = UIClassId("ObbertFusionErrorDialog");
  static constexpr int32_t kMessageCount = 5;
  static constexpr float kShownTime = 1.5f;
  static constexpr float kFadeTime = 0.2f;
  static constexpr float kPanelAlpha = 0.7f;

  ObbertFusionErrorDialog() : UIObject(kClassId, true) {}
  void Build() override;
  void OnTreeBuilt() override { Hide(); }
  // Hides itself once the panel has faded out.
  void Update(float frameTime) override;
  void OnActivate() override;
  void OnDeactivate() override;
  // Error message `index` (0..4) for another 1.5 s at full opacity; another
  // index shows nothing.
  void ShowError(int32_t index);

  SlicedSprite* GetPanel() const { return panel_; }
  TextLabel* GetMessage() const { return message_; }

 private:
  SlicedSprite* panel_ = nullptr;
  TextLabel* message_ = nullptr;
};

class ObbertFusionWarningDialog final : public UIObject {
 public:
  static constexpr int32_t kClassId = UIClassId("ObbertFusionWarningDialog");
  // The request of the answer's focus message.
  static constexpr uintptr_t kWarningAnswer = static_cast<uint32_t>(UIClassId("ObbertFusionWarningAnswer"));
  static constexpr uintptr_t kAnswerLeft = 0;
  static constexpr uintptr_t kAnswerRight = 1;

  // Every opening selects the right button whatever the constructor had.
  // Built shown (a receiver of keys) and hidden once the tree is built.
  explicit ObbertFusionWarningDialog(int32_t choice) : UIObject(kClassId, true), choice_(choice) {}
  void Build() override;
  void OnTreeBuilt() override { Hide(); }
  void Start() override;
  void OnActivate() override { SetChoice(1); }
  bool OnEvent(const std::shared_ptr<UIEvent>& event) override;

  // The body, centred across the panel with its middle 26 pixels above the
  // panel's centre.
  void SetText(const std::string& text);
  // The chosen button pulses with a white caption; the other is grey with a
  // black one.
  void SetChoice(int32_t choice);

  int32_t GetChoice() const { return choice_; }
  UIObject* GetOpener() const { return opener_; }
  SlicedSprite* GetPanel() const { return panel_; }
  SlicedSprite* GetButton(int32_t i) const { return buttons_[static_cast<size_t>(i)]; }
  UISprite* GetCaption(int32_t i) const { return captions_[static_cast<size_t>(i)]; }
  TextLabel* GetBody() const { return body_; }

 private:
  void Answer(uintptr_t answer);

  int32_t choice_;
  SlicedSprite* panel_ = nullptr;
  std::array<SlicedSprite*, 2> buttons_{};
  std::array<UISprite*, 2> captions_{};
  TextLabel* body_ = nullptr;
  UIObject* opener_ = nullptr;
};

// Colours a two-button pair: the chosen button's pulse restarts and its
// caption is white; the other's pulse is finished, the plate grey and the
// caption black. A choice other than 0 or 1 changes nothing.
void ObbertFusionHighlightButtons(const std::array<SlicedSprite*, 2>& buttons,
                                  const std::array<UISprite*, 2>& captions, int32_t choice);
// Half-dark black across the whole canvas, behind a modal window.
GradientSprite* ObbertFusionDimmer();
// A button plate with its caption and its colour pulse (not started).
SlicedSprite* ObbertFusionNewButton(int32_t index, float width, float height, float topBorder);

}  // namespace Orrin::UI
