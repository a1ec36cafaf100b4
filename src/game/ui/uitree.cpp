/*
 * Runs the build, update, draw and delete passes over one tree by following the nodes' pre-order
 * links. Without a root the passes do nothing. Inactive subtrees are skipped by Update and
 * invisible ones by Draw, which gathers the remaining nodes that touch the canvas, sorts them by
 * depth and then draws them.
 */
#include "game/ui/uitree.h"

#include <algorithm>

namespace Orrin::UI {

void UITree::SetRoot(UIObject* root) {
  Destroy();
  root_ = root;
  if (root_ == nullptr) return;
  // The next link is read after Build, so children added there are built in this same pass.
  for (UIObject* n = root_; n != nullptr; n = n->GetNext()) n->Build();
  for (UIObject* n = root_; n != nullptr; n = n->GetNext()) {
    n->OnTreeBuilt();
    if (n->IsActive()) n->OnActivate();
  }
}

void UITree::Update(float frameTime) {
  UIObject* n = root_;
  while (n != nullptr) {
    if (!n->IsActive()) {
      n = n->GetNextSkipChildren();
      continue;
    }
    n->flags_ &= ~UIObject::Fresh;
    if (!n->HasFlag(UIObject::Started)) {
      n->Start();
      n->flags_ |= UIObject::Started;
    }
    n->Update(frameTime);
    n = n->GetNext();
  }
}

void UITree::Draw() {
  drawList_.clear();
  UIObject* n = root_;
  while (n != nullptr) {
    if (!n->IsVisible()) {
      n = n->GetNextSkipChildren();
      continue;
    }
    n->PrepareDraw();
    const UIRect& r = n->GetWorldBounds();
    const bool off = r.minX > kCanvasWidth || r.maxX < 0.0f || r.minY > kCanvasHeight || r.maxY < 0.0f;
    // Only this node is left out; its children are still tested against the canvas themselves.
    if (off) {
      if (n->HasFlag(UIObject::OnScreen)) {
        n->flags_ &= ~UIObject::OnScreen;
        n->OnLeaveScreen();
      }
    } else {
      if (!n->HasFlag(UIObject::OnScreen)) {
        n->flags_ |= UIObject::OnScreen;
        n->OnEnterScreen();
      }
      drawList_.push_back(n);
    }
    n = n->GetNext();
  }
  // Equal depths keep pre-order whatever the list's length: the pre-order
  // index breaks ties, and both arrays keep their capacity between frames.
  sortKeys_.clear();
  for (size_t i = 0; i < drawList_.size(); ++i) sortKeys_.push_back({drawList_[i]->GetWorldDepth(), i});
  std::sort(sortKeys_.begin(), sortKeys_.end(), [](const SortKey& a, const SortKey& b) {
    return a.depth < b.depth || (a.depth == b.depth && a.order < b.order);
  });
  // All the nodes are looked up before the next loop overwrites the list they are read from.
  for (size_t i = 0; i < sortKeys_.size(); ++i) sortKeys_[i].node = drawList_[sortKeys_[i].order];
  for (size_t i = 0; i < sortKeys_.size(); ++i) drawList_[i] = sortKeys_[i].node;
  for (UIObject* d : drawList_) d->Draw();
}

void UITree::Destroy() {
  if (root_ == nullptr) return;
  UIObject* n = root_->GetLastDescendant();
  while (n != nullptr) {
    UIObject* before = nullptr;
    // Found before the delete: a first child is preceded by its parent, another by the last node
    // of its previous sibling's subtree.
    if (n != root_) {
      UIObject* p = n->GetParent();
      before = (p->GetNext() == n) ? p : n->GetPrevSibling()->GetLastDescendant();
    }
    n->unlinkFromParent();
    n->OnDestroy();
    delete n;
    n = before;
  }
  root_ = nullptr;
  drawList_.clear();
}

}  // namespace Orrin::UI
