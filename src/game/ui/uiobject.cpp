/*
 * Keeps the UI tree as one pre-order chain: next_ leads through a node's descendants and on to
 * whatever follows them, and lastDescendant_ marks where the subtree ends, so subtree walks need
 * no recursion. prevSibling_ forms a ring in which the first child points to the last. Linking and
 * unlinking must keep these in step, up through the ancestors. Position, scale and rotation
 * changes only mark the subtree dirty and are worked out when world values are asked for, while
 * alpha and depth are pushed down at once.
 */
#include "game/ui/uiobject.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/ui/uiservices.h"

namespace Orrin::UI {

void UIRect::unite(const UIRect& other) {
  minX = std::min(minX, other.minX);
  minY = std::min(minY, other.minY);
  maxX = std::max(maxX, other.maxX);
  maxY = std::max(maxY, other.maxY);
}

UIObject::UIObject(int32_t id, bool shown) : flags_(shown ? (Focused | Visible | Active) : 0u), id_(id) {}

// Deletes the children but leaves the parent's links alone, so a node still in a tree must be
// detached first; DeleteChildren mends the chain itself after its loop.
UIObject::~UIObject() {
  if (texture_ != nullptr) {
    if (IUITextureStore* store = UIServices::getInstance().textures) store->releaseTexture(texture_);
    texture_ = nullptr;
  }
  UIObject* child = GetFirstChild();
  while (child != nullptr) {
    // The next sibling must be found before the delete. The node after the subtree is a sibling
    // only if its parent is this node; otherwise it belongs further up the tree.
    UIObject* after = child->lastDescendant_->next_;
    UIObject* sibling = (after != nullptr && after->parent_ == this) ? after : nullptr;
    delete child;
    child = sibling;
  }
  makeLone();
}

void UIObject::makeLone() {
  parent_ = nullptr;
  next_ = nullptr;
  prevSibling_ = this;
  lastDescendant_ = this;
}

UIObject* UIObject::FindById(int32_t id) {
  UIObject* end = GetNextSkipChildren();
  for (UIObject* n = this; n != end; n = n->next_) {
    if (n->id_ == id) return n;
  }
  return nullptr;
}

UIObject* UIObject::FindAncestorById(int32_t id) {
  for (UIObject* n = this; n != nullptr; n = n->parent_) {
    if (n->id_ == id) return n;
  }
  return nullptr;
}

void UIObject::unlinkFromParent() {
  UIObject* q = parent_;
  if (q == nullptr) return;
  UIObject* oldLast = lastDescendant_;
  UIObject* after = oldLast->next_;
  UIObject* prev = prevSibling_;
  const bool isFirst = q->next_ == this;
  const bool isOnly = isFirst && prev == this;
  // Close the sibling ring.
  UIObject* following = (after != nullptr && after->parent_ == q) ? after : q->next_;
  // When the last child leaves, following is the first child, whose prevSibling_ must name the new
  // last one.
  if (!isOnly) following->prevSibling_ = prev;
  // This subtree ended the parent's: the ancestors end earlier now.
  if (q->lastDescendant_ == oldLast) {
    UIObject* newLast = isOnly ? q : prev->lastDescendant_;
    // Ancestors ending at the same node form an unbroken run upward, so the climb stops at the
    // first that ends elsewhere.
    for (UIObject* a = q; a != nullptr && a->lastDescendant_ == oldLast; a = a->parent_) a->lastDescendant_ = newLast;
  }
  if (isFirst) {
    q->next_ = after;
  } else {
    prev->lastDescendant_->next_ = after;
  }
  parent_ = nullptr;
  prevSibling_ = this;
  oldLast->next_ = nullptr;
}

void UIObject::Detach() { unlinkFromParent(); }

// The new child goes in front of its siblings. It must not be this node or one of its ancestors,
// as that would close the chain into a loop.
UIObject* UIObject::AddChild(UIObject* child) {
  child->unlinkFromParent();
  child->parent_ = this;
  if (HasChildren()) {
    UIObject* first = next_;
    // The old first child's prevSibling_ held the last child, and the new first child takes that
    // over. No ancestor's end moves, because the subtree grows at its front.
    child->prevSibling_ = first->prevSibling_;
    child->lastDescendant_->next_ = first;
    next_ = child;
    first->prevSibling_ = child;
  } else {
    UIObject* oldLast = lastDescendant_;
    UIObject* newLast = child->lastDescendant_;
    child->lastDescendant_->next_ = next_;
    next_ = child;
    child->prevSibling_ = child;
    for (UIObject* a = this; a != nullptr && a->lastDescendant_ == oldLast; a = a->parent_) a->lastDescendant_ = newLast;
  }
  // Its world values now depend on this node.
  child->markDirty();
  return child->lastDescendant_;
}

void UIObject::DeleteChildren() {
  if (!HasChildren()) return;
  UIObject* oldLast = lastDescendant_;
  UIObject* after = oldLast->next_;
  UIObject* child = next_;
  while (child != nullptr) {
    UIObject* following = child->lastDescendant_->next_;
    UIObject* sibling = (following != nullptr && following->parent_ == this) ? following : nullptr;
    delete child;
    child = sibling;
  }
  next_ = after;
  // oldLast is deleted by now and serves only as a value to compare. This node, now childless,
  // becomes the end for itself and the ancestors that ended there.
  for (UIObject* a = this; a != nullptr && a->lastDescendant_ == oldLast; a = a->parent_) a->lastDescendant_ = this;
}

// Fresh is set only on a real change, and the flags are in place before OnActivate runs.
void UIObject::Activate() {
  if (IsActive()) return;
  flags_ |= Active | Fresh;
  OnActivate();
}

void UIObject::Deactivate() {
  if (!IsActive()) return;
  flags_ &= ~(Active | Fresh);
  OnDeactivate();
}

bool UIObject::Show() {
  const bool was = IsVisible();
  Activate();
  flags_ |= Visible;
  return was;
}

bool UIObject::Hide() {
  const bool was = IsVisible();
  Deactivate();
  flags_ &= ~Visible;
  return was;
}

bool UIObject::SetVisible() {
  const bool was = IsVisible();
  flags_ |= Visible;
  return was;
}

bool UIObject::SetInvisible() {
  const bool was = IsVisible();
  flags_ &= ~Visible;
  return was;
}

bool UIObject::SetFocus() {
  const bool was = HasFlag(Focused);
  if (!was) flags_ |= Focused | Fresh;
  return was;
}

void UIObject::KillFocus() { flags_ &= ~Focused; }

void UIObject::markDirty() {
  UIObject* end = GetNextSkipChildren();
  for (UIObject* n = this; n != end; n = n->next_) n->dirty_ = 1;
}

void UIObject::SetPosition(float x, float y) {
  if (x == localX_ && y == localY_) return;
  localX_ = x;
  localY_ = y;
  markDirty();
}

void UIObject::SetWorldPosition(float x, float y) {
  if (parent_ != nullptr) {
    const auto [px, py] = parent_->GetWorldPosition();
    x -= px;
    y -= py;
  }
  SetPosition(x, y);
}

void UIObject::SetScale(float sx, float sy) {
  if (sx == localScaleX_ && sy == localScaleY_) return;
  localScaleX_ = sx;
  localScaleY_ = sy;
  markDirty();
}

void UIObject::SetRotation(float radians) {
  if (radians == localRotation_) return;
  localRotation_ = radians;
  markDirty();
}

// Takes a world depth and stores the difference from the parent's. In pre-order, n's parent is
// already updated when n is reached.
void UIObject::SetDepth(float depth) {
  localDepth_ = parent_ != nullptr ? depth - parent_->worldDepth_ : depth;
  worldDepth_ = depth;
  UIObject* end = GetNextSkipChildren();
  for (UIObject* n = next_; n != end; n = n->next_) n->worldDepth_ = n->parent_->worldDepth_ + n->localDepth_;
}

// Works from topmost down to node, because each step reads the parent's finished world values.
// Under an unrotated parent at (100, 50) with scale 2, local (10, 5) becomes (120, 60).
void UIObject::UpdateWorldTransform(UIObject* node, UIObject* topmost) {
  // Main thread only: one reused chain keeps steady frames free of allocation.
  static std::vector<UIObject*> chain;
  chain.clear();
  for (UIObject* n = node; n != nullptr; n = n->parent_) {
    chain.push_back(n);
    if (n == topmost) break;
  }
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    UIObject* n = *it;
    const UIObject* p = n->parent_;
    if (p == nullptr) {
      n->worldX_ = n->localX_;
      n->worldY_ = n->localY_;
      n->worldScaleX_ = n->localScaleX_;
      n->worldScaleY_ = n->localScaleY_;
      n->worldRotation_ = n->localRotation_;
      n->worldDepth_ = n->localDepth_;
    } else {
      const float c = std::cos(p->worldRotation_);
      const float s = std::sin(p->worldRotation_);
      n->worldX_ = p->worldX_ + p->worldScaleX_ * n->localX_ * c - p->worldScaleY_ * n->localY_ * s;
      n->worldY_ = p->worldY_ + p->worldScaleX_ * n->localX_ * s + p->worldScaleY_ * n->localY_ * c;
      n->worldScaleX_ = p->worldScaleX_ * n->localScaleX_;
      n->worldScaleY_ = p->worldScaleY_ * n->localScaleY_;
      n->worldRotation_ = p->worldRotation_ + n->localRotation_;
    }
    // Only nodes on the chain are cleaned; their other descendants stay dirty until their own
    // values are asked for.
    n->dirty_ = 0;
  }
}

// Searches up to the root for the highest dirty node, since the values above it can be used as
// stored.
void UIObject::RefreshWorldTransform() {
  UIObject* topmost = nullptr;
  for (UIObject* n = this; n != nullptr; n = n->parent_) {
    if (n->dirty_ != 0) topmost = n;
  }
  if (topmost != nullptr) UpdateWorldTransform(this, topmost);
}

std::pair<float, float> UIObject::GetWorldPosition() {
  RefreshWorldTransform();
  return {worldX_, worldY_};
}

std::pair<float, float> UIObject::GetWorldScale() {
  RefreshWorldTransform();
  return {worldScaleX_, worldScaleY_};
}

float UIObject::GetWorldRotation() {
  RefreshWorldTransform();
  return worldRotation_;
}

void UIObject::SetTexture(TextureEntry* entry) {
  IUITextureStore* store = UIServices::getInstance().textures;
  if (store != nullptr) {
    // Retaining before releasing keeps the entry held throughout when the same one is set again.
    if (entry != nullptr) store->retainTexture(entry);
    if (texture_ != nullptr) store->releaseTexture(texture_);
  }
  texture_ = entry;
}

void UIObject::SetAlpha(float alpha) {
  alpha_ = alpha;
  UIObject* end = GetNextSkipChildren();
  for (UIObject* n = this; n != end; n = n->next_) {
    // Pre-order has the parent's product ready: 0.5 under a parent at 0.5 gives 0.25.
    n->effectiveAlpha_ = n->parent_ != nullptr ? n->parent_->effectiveAlpha_ * n->alpha_ : n->alpha_;
  }
}

void UIObject::SetColor(float r, float g, float b) {
  colorR_ = r;
  colorG_ = g;
  colorB_ = b;
}

// The two low bits choose the horizontal anchor, the next two the vertical. Centring rounds down
// to whole units: a width of 5 gives -3, not -2.5.
std::pair<float, float> UIObject::GetAnchorOffset(float w, float h) const {
  float dx = 0.0f;
  float dy = 0.0f;
  switch (anchor_ & 3) {
    case AnchorRight: dx = -w; break;
    case AnchorCentre: dx = std::floor(-w / 2.0f); break;
    default: break;
  }
  switch (anchor_ & 12) {
    case AnchorBottom: dy = -h; break;
    case AnchorMiddle: dy = std::floor(-h / 2.0f); break;
    default: break;
  }
  return {dx, dy};
}

// Only the size of localRect_ counts; the anchor offset decides where the corners lie. The result
// is kept in this node, so a later call can change what the reference shows.
const UIRect& UIObject::GetWorldBounds() {
  if (!HasBounds()) return worldRect_;
  RefreshWorldTransform();
  const float w = localRect_.maxX - localRect_.minX;
  const float h = localRect_.maxY - localRect_.minY;
  const auto [dx, dy] = GetAnchorOffset(w, h);
  const float c = std::cos(worldRotation_);
  const float s = std::sin(worldRotation_);
  const float xs[2] = {dx, dx + w};
  const float ys[2] = {dy, dy + h};
  bool first = true;
  for (float x : xs) {
    for (float y : ys) {
      const float px = (x * c - y * s) * worldScaleX_ + worldX_;
      const float py = (x * s + y * c) * worldScaleY_ + worldY_;
      if (first) worldRect_ = UIRect{px, py, px, py};
      worldRect_.unite(UIRect{px, py, px, py});
      first = false;
    }
  }
  return worldRect_;
}

void UIObject::GetSubtreeBounds(UIRect& out, bool includeHidden) {
  out.setEmpty();
  UIObject* end = GetNextSkipChildren();
  UIObject* n = this;
  while (n != end) {
    // A hidden node takes its whole subtree out, visible descendants included.
    if (!includeHidden && !n->IsVisible()) {
      n = n->GetNextSkipChildren();
      continue;
    }
    out.unite(n->GetWorldBounds());
    n = n->next_;
  }
}

}  // namespace Orrin::UI
