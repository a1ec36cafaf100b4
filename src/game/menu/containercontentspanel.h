#pragma once
// ContainerContentsPanel: the panel an item list shows at the right of the
// screen while the cursor rests on a gap bag: the items inside it, one item
// row each, under a title. Function key 3 opens its own orb description
// window for the bag when the bag is identified and holds something; while
// that window is open the panel holds the keys (the host asks
// IsWindowOpen). Handing over anything but a gap bag clears it to its frame
// and title. The item and actor are not owned. Main thread only.
#include "game/menu/orbdescwindow.h"
#include "vx/rendering/color.h"

class CActor;
class IItemImpl;

class ContainerContentsPanel {
 public:
  void SetItem(const IItemImpl* item, CActor* actor);
  void Update(float dt);
  // The colour's alpha is the host's fade.
  void Draw(const vx::Color& colour);

  bool IsWindowOpen() const { return window_.IsOpen(); }
  const COrbDescWindow& GetWindow() const { return window_; }
  // The bag shown; null when the item handed over was none.
  const IItemImpl* GetItem() const { return item_; }
  // How many items the bag holds (0 without one).
  int GetContentCount() const;

 private:
  const IItemImpl* item_ = nullptr;
  CActor* actor_ = nullptr;
  COrbDescWindow window_;
};
