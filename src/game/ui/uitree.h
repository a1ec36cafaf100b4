#pragma once
// The holder of one UI tree, owned by a screen, window or menu: it builds the
// tree once (SetRoot), updates it (Update) and draws it (Draw) once a frame,
// and deletes it (Destroy). The draw pass culls against the 1280 x 720
// canvas and draws the visible nodes by ascending world depth; equal depths
// keep their pre-order (parents before children, among siblings the last
// added first). Main thread only.
#include <vector>

#include "game/ui/uiobject.h"

namespace Orrin::UI {

class UITree {
 public:
  UITree() = default;
  UITree(const UITree&) = delete;
  UITree& operator=(const UITree&) = delete;
  ~UITree() { Destroy(); }

  UIObject* GetRoot() const { return root_; }
  // Takes ownership of root and builds the tree: Build on every node (parents
  // first, children Build adds included), then OnTreeBuilt on every node and
  // OnActivate on the active ones.
  void SetRoot(UIObject* root);
  void Update(float frameTime);
  void Draw();
  // Deletes every node (OnDestroy first), last in pre-order first.
  void Destroy();

  // The nodes drawn by the last Draw, in drawing order.
  const std::vector<UIObject*>& GetDrawList() const { return drawList_; }

 private:
  struct SortKey {
    float depth;
    size_t order;
    UIObject* node = nullptr;
  };
  UIObject* root_ = nullptr;
  std::vector<UIObject*> drawList_;
  std::vector<SortKey> sortKeys_;
};

}  // namespace Orrin::UI
