#pragma once
// The crafting shop's tree (menu 17): the root, which switches between the
// top menu and the six service screens, the top menu with its decoration and
// six entries, and the animated background. The top menu offers a service
// when the story's unlock flag or the floor's setting allows it and the
// route's crafting filter keeps its bit; the services come with their own
// screens (until one is given, its entry opens nothing). Main thread only.
#include <array>
#include <cstdint>
#include <memory>

#include "game/menu/hostedroots.h"
#include "game/ui/tweener.h"
#include "game/ui/uiobject.h"

namespace Orrin::UI {

class NumberLabel;
class ObbertFusionHelpBar;
class TextLabel;
class TiledSprite;
class UIEvent;
class UISprite;

inline constexpr int32_t kObbertFusionServiceCount = 6;
// The services by entry.
enum ObbertFusionService : int32_t {
  ServiceCombine = 0,
  ServiceBlendItems = 1,
  ServiceBlendEquipment = 2,
  ServiceAppraisal = 3,
  ServiceDismantle = 4,
  ServiceFusion = 5,
};
// The ids the service screens send their close requests with.
inline constexpr int32_t kObbertFusionServiceIds[5] = {
    UIClassId("ObbertFusionCombineMenu"), UIClassId("ObbertFusionBlendingMenu"),
    UIClassId("ObbertFusionAppraisalMenu"), UIClassId("ObbertFusionDismantleMenu"),
    UIClassId("ObbertFusionFusionMenu")};

// Whether the story's unlock flags, the floor's settings and the route's
// filter offer each service; no route record offers nothing (and logs).
std::array<bool, kObbertFusionServiceCount> ObbertFusionOfferedServices();

class ObbertFusionTopSelectFrame final : public UIObject, public Tweener<ObbertFusionTopSelectFrame> {
 public:
  explicit ObbertFusionTopSelectFrame(int32_t entry);
  void Build() override;
  void Update(float frameTime) override { Tweener<ObbertFusionTopSelectFrame>::Update(frameTime); }
  // Slides in from the left by its row, after a delay of 0.05 s a row.
  void OnActivate() override;

  void SetRow(int32_t row) { row_ = row; }
  int32_t GetRow() const { return row_; }
  int32_t GetEntry() const { return entry_; }
  // The icon pulses, the stripe turns yellow.
  void SetFocused();
  // The pulse stops at its start, the icon grey, the stripe black.
  void SetUnfocused();

  UISprite* GetIcon() const { return icon_; }
  TiledSprite* GetStripe() const { return stripe_; }
  TextLabel* GetLabel() const { return label_; }

 private:
  int32_t row_ = 0;
  int32_t entry_;
  UISprite* icon_ = nullptr;
  TiledSprite* stripe_ = nullptr;
  TextLabel* label_ = nullptr;
};

class ObbertFusionTopFrame final : public UIObject {
 public:
  static constexpr int32_t kClassId = UIClassId("ObbertFusionTopFrame");

  ObbertFusionTopFrame() : UIObject(kClassId, false) {}
  void Build() override;
  // The count follows the dwimble points carried.
  void Update(float frameTime) override;
  // Fades the pictures in again and slides the portrait in.
  void OnActivate() override;

  NumberLabel* GetDwimbleCount() const { return dwimbleCount_; }
  UISprite* GetPortrait() const { return portrait_; }

 private:
  UISprite* pictureA_ = nullptr;
  UISprite* pictureB_ = nullptr;
  UISprite* plate_ = nullptr;
  NumberLabel* dwimbleCount_ = nullptr;
  UISprite* portrait_ = nullptr;
};

class ObbertFusionMenuBG final : public UIObject {
 public:
  ObbertFusionMenuBG() : UIObject(0, true) {}
  void Build() override;
  // The two gears start turning.
  void Start() override;

  UISprite* GetGear(int32_t i) const { return i == 0 ? gearA_ : gearB_; }

 private:
  UISprite* gearA_ = nullptr;
  UISprite* gearB_ = nullptr;
};

class ObbertFusionTopMenu final : public UIObject {
 public:
  static constexpr int32_t kClassId = UIClassId("ObbertFusionTopMenu");
  static constexpr int32_t kHelpLine = 0;

  // Built shown (a receiver of keys); the root hides it as the tree is built.
  ObbertFusionTopMenu() : UIObject(kClassId, true) {}
  void Build() override;
  void OnTreeBuilt() override;
  // Recomputes which entries are offered and slides them in.
  void OnActivate() override;
  void OnDeactivate() override;
  bool OnEvent(const std::shared_ptr<UIEvent>& event) override;

  void SetServices(const std::array<UIObject*, kObbertFusionServiceCount>& services) { services_ = services; }
  // The selected entry, or -1.
  int32_t GetSelection() const { return selection_; }
  ObbertFusionTopSelectFrame* GetEntry(int32_t i) const { return entries_[static_cast<size_t>(i)]; }
  ObbertFusionTopFrame* GetTopFrame() const { return topFrame_; }
  ObbertFusionHelpBar* GetHelpBar() const { return helpBar_; }

 private:
  void MoveSelection(int32_t step);
  void RefreshFocus();

  ObbertFusionTopFrame* topFrame_ = nullptr;
  std::array<ObbertFusionTopSelectFrame*, kObbertFusionServiceCount> entries_{};
  ObbertFusionHelpBar* helpBar_ = nullptr;
  int32_t selection_ = -1;
  std::array<UIObject*, kObbertFusionServiceCount> services_{};
};

class ObbertFusionRoot final : public LeavableRootBase {
 public:
  static constexpr int32_t kClassId = UIClassId("ObbertFusionRoot");

  ObbertFusionRoot();
  void Build() override;
  void OnTreeBuilt() override;
  void OnActivate() override;
  void OnDeactivate() override;
  bool OnEvent(const std::shared_ptr<UIEvent>& event) override;

  bool IsDone() const override { return done_; }
  bool HasRequest() const override { return crafted_; }
  void ClearRequest() override { crafted_ = false; }

  // Puts a service screen in the shop before the tree is built (the root
  // adds it to its children); each screen comes with its own issue.
  void SetService(int32_t index, UIObject* service);
  UIObject* GetService(int32_t index) const { return services_[static_cast<size_t>(index)]; }
  ObbertFusionTopMenu* GetTopMenu() const { return topMenu_; }

 private:
  void ShowTopMenu();

  bool done_ = false;
  bool crafted_ = false;
  ObbertFusionTopMenu* topMenu_ = nullptr;
  std::array<UIObject*, kObbertFusionServiceCount> services_{};
};

}  // namespace Orrin::UI
