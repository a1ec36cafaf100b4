#pragma once
// The gallery's tree (menu 18): the root, which slides the animated
// background in from the right edge and out again when the player leaves;
// the background with its drifting clouds, swaying branches and turning
// emblem; the top menu, whose three entries open the records, the scene
// replay and the cut-in gallery; and the contract those screens keep with
// the top menu. The tree is built once with the visit's menus and reused by
// every opening of the gallery. Main thread only.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "game/menu/hostedroots.h"
#include "game/ui/tweener.h"
#include "game/ui/uiobject.h"

namespace Orrin::UI {

class SlicedSprite;
class TiledSprite;
class UIEvent;
class UIScrollBar;
class UISprite;
class VCTopMenu;

inline constexpr int32_t kGalleryScreenCount = 3;
// The screens by top-menu entry.
inline constexpr int32_t kGalleryScreenIds[kGalleryScreenCount] = {
    UIClassId("VCRankingMenu"), UIClassId("VCSceneSelectMenu"), UIClassId("VCCutInsMenu")};

// The screens' scroll bar: the gallery's thumb on a track trackHeight tall,
// its top centre at (x, 36).
UIScrollBar* NewGalleryScrollBar(float trackHeight, float x);

// A screen the top menu opens: shown, then Open. When its own close has
// ended it shows the top menu again and calls VCTopMenu::Reopen.
//
// The screens with pictures share one motion, which Build sets with
// SetMotion: opening fades the pieces in and slides the bar up from below
// the canvas; closing fades them out and slides the bar away. The slide's
// end is the motion's end. The piece with the keys has them only while the
// screen is shown. Any close request that reaches the screen closes it.
class VCGalleryScreen : public UIObject {
 public:
  enum State : int32_t { Closed = 0, Opening = 1, Shown = 2, Closing = 3 };

  explicit VCGalleryScreen(int32_t id) : UIObject(id, true) {}
  void OnTreeBuilt() override;
  void Update(float frameTime) override;
  bool OnEvent(const std::shared_ptr<UIEvent>& event) override;
  virtual void Open();
  void StartClose();

  int32_t GetState() const { return state_; }

 protected:
  // keys may be null: nothing on the screen takes keys of its own.
  void SetMotion(std::initializer_list<TweenAlpha*> fades, TiledSprite* bar, float barShownY, float barAwayY,
                 UIObject* keys);
  VCTopMenu* TopMenu() const { return topMenu_; }

 private:
  VCTopMenu* topMenu_ = nullptr;
  std::vector<TweenAlpha*> fades_;
  TiledSprite* bar_ = nullptr;
  float barShownY_ = 0.0f;
  float barAwayY_ = 0.0f;
  UIObject* keys_ = nullptr;
  int32_t state_ = Closed;
};

// A screen the gallery has no pictures for yet: it hands control back to the
// top menu as it opens.
class VCPendingScreen final : public VCGalleryScreen {
 public:
  explicit VCPendingScreen(int32_t id) : VCGalleryScreen(id) {}
  void Open() override;
};

class VCMenuBackground final : public UIObject, public Tweener<VCMenuBackground> {
 public:
  static constexpr int32_t kClassId = UIClassId("VCMenuBackground");
  static constexpr int32_t kBranchCount = 3;
  static constexpr int32_t kCloudCount = 4;

  VCMenuBackground() : UIObject(kClassId, true), Tweener<VCMenuBackground>(this) {}
  void Build() override;
  void Update(float frameTime) override { Tweener<VCMenuBackground>::Update(frameTime); }

  // The eight animated pieces fade to 0.3 while a screen is open, and back.
  void DimPieces();
  void BrightenPieces();
  // After the slide-in: the branches sway, the clouds fade in.
  void StartIdle();
  // As the slide-out starts.
  void FadeOutClouds();

  UISprite* GetEmblem() const { return emblem_; }
  UISprite* GetBranch(int32_t i) const { return branches_[static_cast<size_t>(i)]; }
  UISprite* GetCloud(int32_t i) const { return clouds_[static_cast<size_t>(i)]; }

 private:
  void FadePieces(float from, float to);

  UISprite* emblem_ = nullptr;
  std::array<UISprite*, kBranchCount> branches_{};
  std::array<UISprite*, kCloudCount> clouds_{};
};

class VCTopMenuButton final : public UIObject {
 public:
  explicit VCTopMenuButton(int32_t index) : UIObject(0, true), index_(index) {}
  void Build() override;
  // Selected: the hover frame and the picture in red.
  void OnActivate() override;
  void OnDeactivate() override;

  UISprite* GetPicture() const { return picture_; }
  SlicedSprite* GetHighlightFrame() const { return highlightFrame_; }
  SlicedSprite* GetNormalFrame() const { return normalFrame_; }

 private:
  int32_t index_;
  UISprite* picture_ = nullptr;
  SlicedSprite* highlightFrame_ = nullptr;
  SlicedSprite* normalFrame_ = nullptr;
};

class VendalmoorChroniclesRoot;

class VCTopMenu final : public UIObject {
 public:
  static constexpr int32_t kClassId = UIClassId("VCTopMenu");
  enum State : int32_t { Hidden = 0, Opening = 1, Open = 2, Closing = 3 };

  VCTopMenu() : UIObject(kClassId, true) {}
  void Build() override;
  void OnTreeBuilt() override;
  void Update(float frameTime) override;
  void OnActivate() override { RefreshButtons(); }
  bool OnEvent(const std::shared_ptr<UIEvent>& event) override;

  void RefreshButtons();
  // Shown at once in place, as the gallery opens.
  void OpenImmediately();
  // A screen has closed: the panel slides back in.
  void Reopen();

  int32_t GetState() const { return state_; }
  int32_t GetSelected() const { return selected_; }
  UISprite* GetTitleGroup() const { return titleGroup_; }
  TiledSprite* GetPanel() const { return panel_; }
  VCTopMenuButton* GetButton(int32_t i) const { return buttons_[static_cast<size_t>(i)]; }
  VCGalleryScreen* GetScreen(int32_t i) const { return screens_[static_cast<size_t>(i)]; }

 private:
  int32_t state_ = Hidden;
  int32_t selected_ = 0;
  UISprite* titleGroup_ = nullptr;
  TiledSprite* panel_ = nullptr;
  std::array<VCTopMenuButton*, kGalleryScreenCount> buttons_{};
  VendalmoorChroniclesRoot* root_ = nullptr;
  VCMenuBackground* background_ = nullptr;
  std::array<VCGalleryScreen*, kGalleryScreenCount> screens_{};
};

class VendalmoorChroniclesRoot final : public ChroniclesRootBase {
 public:
  static constexpr int32_t kClassId = UIClassId("VendalmoorChroniclesRoot");
  enum State : int32_t { Idle = 0, SlidingIn = 1, Shown = 2, SlidingOut = 3 };

  // The screens by entry; a missing one is the pending stand-in.
  explicit VendalmoorChroniclesRoot(std::array<VCGalleryScreen*, kGalleryScreenCount> screens = {});
  void Build() override;
  void OnTreeBuilt() override;
  void Update(float frameTime) override;
  void OnActivate() override;
  void OnDeactivate() override;
  bool OnEvent(const std::shared_ptr<UIEvent>& event) override;

  bool IsDone() const override { return done_; }
  bool HasRequest() const override { return false; }
  void ClearRequest() override {}
  void PlayBackgroundSlide() override;
  void HideScroll();
  void ShowScroll();

  int32_t GetState() const { return state_; }
  UISprite* GetScroll() const { return scroll_; }
  VCMenuBackground* GetBackground() const { return background_; }
  VCTopMenu* GetTopMenu() const { return topMenu_; }

 private:
  bool done_ = false;
  int32_t state_ = Idle;
  UISprite* scroll_ = nullptr;
  VCMenuBackground* background_ = nullptr;
  VCTopMenu* topMenu_ = nullptr;
  std::array<VCGalleryScreen*, kGalleryScreenCount> screens_;
};

}  // namespace Orrin::UI
