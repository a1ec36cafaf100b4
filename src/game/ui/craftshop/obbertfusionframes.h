#pragma once
// The crafting shop's decorated windows that the service screens build into
// their own: the yes-or-no frame of a confirmation (sized by the service's
// kind, with a money frame for dismantling), the frame that presents a
// dismantling's outcome, and the description text of an item or an orb.
// They only draw and highlight; the screens read the keys. Main thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "game/ui/tweener.h"
#include "game/ui/uiobject.h"

class IItemImpl;
class OrbData;

namespace Orrin::UI {

class ObbertFusionErrorDialog;
class ObbertFusionHelpBar;
class ObbertFusionItemInfo;
class ObbertFusionMoneyFrame;
class ObbertFusionNavigationBar;
class SlicedSprite;
class TextLabel;
class UISprite;

class ObbertFusionConfirmFrame final : public UIObject {
 public:
  static constexpr int32_t kKindCount = 5;
  enum Kind : int32_t { KindCombine = 0, KindUnused = 1, KindAppraisal = 2, KindDismantle = 3, KindFusion = 4 };

  // A kind outside 0..4 is drawn as kind 0.
  ObbertFusionConfirmFrame(int32_t kind, int32_t defaultChoice);
  void Build() override;
  void Start() override;

  void ResetChoice() { SetChoice(defaultChoice_); }
  void ToggleChoice() { SetChoice(1 - choice_); }
  // Highlights button c (0 left, 1 right); another value is stored only.
  void SetChoice(int32_t choice);
  // Forwards to the money frame; nothing without one.
  void SetCost(int32_t cost, bool showCostText);

  int32_t GetKind() const { return kind_; }
  int32_t GetChoice() const { return choice_; }
  SlicedSprite* GetButton(int32_t i) const { return buttons_[static_cast<size_t>(i)]; }
  UISprite* GetCaption(int32_t i) const { return captions_[static_cast<size_t>(i)]; }
  ObbertFusionMoneyFrame* GetMoneyFrame() const { return moneyFrame_; }

 private:
  int32_t kind_;
  int32_t defaultChoice_;
  int32_t choice_;
  std::array<SlicedSprite*, 2> buttons_{};
  std::array<UISprite*, 2> captions_{};
  ObbertFusionMoneyFrame* moneyFrame_ = nullptr;
};

class ObbertFusionResultFrame final : public UIObject, public Tweener<ObbertFusionResultFrame> {
 public:
  static constexpr int32_t kKindCount = 2;

  // Kind 1 (dismantling) has a money frame; a kind outside 0..1 is drawn as 0.
  explicit ObbertFusionResultFrame(int32_t kind);
  void Build() override;
  void Update(float frameTime) override { Tweener<ObbertFusionResultFrame>::Update(frameTime); }
  // The dwimble points gained; nothing without a money frame.
  void SetCost(int32_t amount);

  int32_t GetKind() const { return kind_; }
  UIObject* GetContent() const { return content_; }
  ObbertFusionMoneyFrame* GetMoneyFrame() const { return moneyFrame_; }

 private:
  int32_t kind_;
  UIObject* content_ = nullptr;
  ObbertFusionMoneyFrame* moneyFrame_ = nullptr;
};

// The description of an item or an orb, shrunk into a 400 x 180 box when it
// is longer. It also keeps the reading of the name (and the not-yet-blended
// text) in a label outside the tree: neither is drawn.
class ObbertFusionCaptionLabel final : public UIObject {
 public:
  static constexpr float kBoxWidth = 400.0f;
  static constexpr float kBoxHeight = 180.0f;

  ObbertFusionCaptionLabel();
  ~ObbertFusionCaptionLabel() override;
  void Build() override;

  // With an item its description; without, hidden.
  void SetItem(const IItemImpl* item);
  void SetOrb(const OrbData* orb);
  // The caption hidden (the reading takes the not-yet-blended text).
  void ShowUnblended();

  TextLabel* GetCaption() const { return caption_; }
  TextLabel* GetReading() const { return reading_.get(); }

 private:
  void Present(bool shown, const std::string& reading, const std::string& caption);

  std::unique_ptr<TextLabel> reading_;
  TextLabel* caption_ = nullptr;
};

// A service's yes-or-no screen over its list: it finds the list (by
// `ownerClassId`) and the help bar once the tree is built, opens on a fresh
// choice with help line `helpLine`, and answers the list 0 (yes) or 1 (no)
// in a focus event. The services build the frame and read the keys.
class ObbertFusionConfirmScreen : public UIObject {
 public:
  ObbertFusionConfirmScreen(int32_t classId, int32_t ownerClassId, int32_t helpLine)
      : UIObject(classId, true), ownerClassId_(ownerClassId), helpLine_(helpLine) {}
  void OnTreeBuilt() override;
  void OnActivate() override;

  ObbertFusionConfirmFrame* GetConfirmFrame() const { return frame_; }

 protected:
  // Hides the screen and tells the list.
  void Answer(bool yes);
  // The yes-or-no keys while the screen is active: left and right move the
  // choice, OK answers it and cancel answers no, each with its sound; a yes
  // has none here (its jingle is the sound manager's, out of the shop's reach).
  void HandleChoiceKeys(const UIEvent& event);

  ObbertFusionConfirmFrame* frame_ = nullptr;

 private:
  int32_t ownerClassId_;
  int32_t helpLine_;
  UIObject* owner_ = nullptr;
  ObbertFusionHelpBar* helpBar_ = nullptr;
};

// The confirmation of a change to one item: the base above, the result
// compared with it below. It opens on an EvtSetFocusMsg whose arguments are
// the result and the base; the orb details key opens the result's orbs and
// their details hand the focus back here.
class ObbertFusionItemConfirm : public ObbertFusionConfirmScreen {
 public:
  ObbertFusionItemConfirm(int32_t classId, int32_t ownerClassId, int32_t helpLine, int32_t kind)
      : ObbertFusionConfirmScreen(classId, ownerClassId, helpLine), kind_(kind) {}
  void Build() override;
  void OnTreeBuilt() override;
  bool OnEvent(const std::shared_ptr<UIEvent>& event) override;
  void SetItems(const IItemImpl* result, const IItemImpl* base);

  ObbertFusionItemInfo* GetPane(int32_t i) const { return i == 0 ? upper_ : lower_; }

 private:
  int32_t kind_;
  ObbertFusionItemInfo* upper_ = nullptr;
  ObbertFusionItemInfo* lower_ = nullptr;
  UIObject* orbDetails_ = nullptr;
  const IItemImpl* result_ = nullptr;
  const IItemImpl* base_ = nullptr;
};

// A service's whole screen: the error dialog, an optional warning dialog, the
// help bar, the orb details, the message box, the confirmation, the
// navigation bar, the money frame (of `moneyStyle`) and the list, in that
// drawing order. Opening the screen shows the help bar and the list and
// hides the rest; the list's close requests go up as the screen's own. The
// service's Build makes its own parts and hands them to BuildScreen.
class ObbertFusionServiceScreen : public UIObject {
 public:
  void OnActivate() override;
  void OnDeactivate() override;
  bool OnEvent(const std::shared_ptr<UIEvent>& event) override;

  ObbertFusionErrorDialog* GetErrorDialog() const { return error_; }
  ObbertFusionMoneyFrame* GetMoneyFrame() const { return money_; }
  ObbertFusionHelpBar* GetHelpBar() const { return helpBar_; }

 protected:
  // Built shown (a receiver of keys); the shop's root hides it as the tree is
  // built.
  ObbertFusionServiceScreen(int32_t classId, int32_t listClassId, int32_t moneyStyle)
      : UIObject(classId, true), listClassId_(listClassId), moneyStyle_(moneyStyle) {}
  void BuildScreen(UIObject* warning, UIObject* messageBox, UIObject* confirm, UIObject* list);

 private:
  int32_t listClassId_;
  int32_t moneyStyle_;
  ObbertFusionErrorDialog* error_ = nullptr;
  UIObject* warning_ = nullptr;
  ObbertFusionHelpBar* helpBar_ = nullptr;
  UIObject* orbDetails_ = nullptr;
  UIObject* messageBox_ = nullptr;
  UIObject* confirm_ = nullptr;
  ObbertFusionNavigationBar* navigation_ = nullptr;
  ObbertFusionMoneyFrame* money_ = nullptr;
  UIObject* list_ = nullptr;
};

}  // namespace Orrin::UI
