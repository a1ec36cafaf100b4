#pragma once
// The gallery's cut-in screen: a grid of the 93 gallery cut-ins, three
// across and four down, each seen one with its thumbnail and name and each
// other one with a placeholder, and the full picture of a seen cut-in shown
// over the dimmed gallery when it is chosen. The top menu opens the screen;
// backing out hands control back to it. A cut-in counts as seen once its
// progress bit is set in the play record. Main thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/ui/gallery/galleryroot.h"
#include "game/ui/gridbox.h"
#include "game/ui/tweener.h"
#include "game/ui/uiobject.h"
#include "game/ui/uisprite.h"

namespace Orrin::UI {

class GradientSprite;
class TextLabel;
class TiledSprite;
class UIEvent;
class UIScrollBar;

struct CutInEntry {
  int32_t id = 0;
  bool unlocked = false;
  bool latePlaceholder = false;
  // Owned by the text pool.
  const char* name = "";
};

class VCCutInFrame final : public UIObject {
 public:
  VCCutInFrame() : UIObject(0, true) {}
  void Build() override;

  GradientSprite* GetHighlight() const { return highlight_; }
  UISprite* GetThumbnail() const { return thumbnail_; }
  TextLabel* GetLabel() const { return label_; }

 private:
  GradientSprite* highlight_ = nullptr;
  GradientSprite* thumbBox_ = nullptr;
  UISprite* thumbnail_ = nullptr;
  TextLabel* label_ = nullptr;
};

// The full picture: a 1024 x 1024 texture whose middle band fills the canvas,
// cut by fixed texels whether or not the picture has loaded yet.
class VCCutInPicture final : public UISprite {
 public:
  using UISprite::UISprite;
  void BuildGeometry() override;
};

class CutInController final : public UIObject {
 public:
  static constexpr int32_t kClassId = UIClassId("CutInController");

  CutInController() : UIObject(kClassId, true) {}
  ~CutInController() override;
  void Build() override;
  void OnTreeBuilt() override;
  bool OnEvent(const std::shared_ptr<UIEvent>& event) override;

  // Asks for cut-in id's picture (a queued load) and shows it once loaded.
  void ShowCutIn(int32_t id);

  UISprite* GetPicture() const { return picture_; }
  TextureEntry* GetHeldTexture() const { return texture_; }

 private:
  TextureEntry* texture_ = nullptr;
  VCCutInPicture* picture_ = nullptr;
};

class VCCutInList final : public UIObject, public Tweener<VCCutInList>, public GridBox<VCCutInList> {
 public:
  static constexpr int32_t kClassId = UIClassId("VCCutInList");
  static constexpr int32_t kCellCount = 12;

  VCCutInList();
  void Build() override;
  void Update(float frameTime) override { Tweener<VCCutInList>::Update(frameTime); }
  // Once, as the tree is built: the entries as the progress bits are then.
  void OnActivate() override;
  bool OnEvent(const std::shared_ptr<UIEvent>& event) override;

  void RebuildEntries();
  void Refresh();

  const std::vector<CutInEntry>& Entries() const { return entries_; }
  VCCutInFrame* GetCell(int32_t k) const { return frames_[static_cast<size_t>(k)]; }
  UIScrollBar* GetScrollBar() const { return scrollBar_; }
  CutInController* GetViewer() const { return viewer_; }

 private:
  // One grid move by key; false when the key is none of the grid's.
  bool Move(int32_t key);

  UIScrollBar* scrollBar_ = nullptr;
  std::array<VCCutInFrame*, kCellCount> frames_{};
  CutInController* viewer_ = nullptr;
  std::vector<CutInEntry> entries_;
};

class VCCutInsMenu final : public VCGalleryScreen {
 public:
  static constexpr int32_t kClassId = UIClassId("VCCutInsMenu");

  VCCutInsMenu() : VCGalleryScreen(kClassId) {}
  void Build() override;
  void OnTreeBuilt() override;
  // Each time the top menu shows the screen: the cut-in trophy is checked.
  void OnActivate() override;

  VCCutInList* GetList() const { return list_; }

 private:
  UISprite* titleGroup_ = nullptr;
  TiledSprite* bar_ = nullptr;
  VCCutInList* list_ = nullptr;
};

}  // namespace Orrin::UI
