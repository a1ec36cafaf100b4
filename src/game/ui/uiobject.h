#pragma once
// The UI node. Every new-style screen is a tree of UIObject nodes owned by a
// UITree (uitree.h), which builds, updates, draws and deletes it. A node has
// tree links, a 2D transform, a bounding rectangle and a material; concrete
// nodes (sprites, labels, panels) derive from it and override the virtual
// operations.
//
// The tree is threaded in pre-order: each node knows its parent, the next
// node in pre-order, its previous sibling (the siblings' previous links form
// a ring) and the last node of its own subtree. Every pass is a plain loop
// along the next links, and a subtree is skipped by jumping past its last
// descendant. World transforms are lazy: setters mark the subtree dirty,
// readers pull the values down from the topmost dirty ancestor.
//
// Main thread only; nothing is locked.
#include <cstdint>
#include <memory>
#include <utility>

#include "game/files/textkeyhash.h"

struct TextureEntry;

namespace Orrin::UI {

class UIEvent;

struct UIRect {
  // An empty rectangle: min the largest float, max the smallest positive
  // normal float. A node whose local min x is the largest float has no bounds.
  static constexpr float kEmptyMin = 3.4028235e38f;
  static constexpr float kEmptyMax = 1.1754944e-38f;
  float minX = kEmptyMin;
  float minY = kEmptyMin;
  float maxX = kEmptyMax;
  float maxY = kEmptyMax;

  void setEmpty() { *this = UIRect{}; }
  void unite(const UIRect& other);
};

// The canvas every screen is laid out on.
inline constexpr float kCanvasWidth = 1280.0f;
inline constexpr float kCanvasHeight = 720.0f;

// Blend factor codes of the material's blend description.
enum UIBlendFactor : int32_t { BlendOne = 2, BlendSrcAlpha = 5, BlendInvSrcAlpha = 6 };

class UIObject {
 public:
  enum Flags : uint32_t {
    Started = 0x01,
    Active = 0x04,
    Visible = 0x08,
    OnScreen = 0x10,
    Fresh = 0x20,
    Focused = 0x40,
  };
  // Anchor codes: bits 0-1 horizontal, bits 2-3 vertical.
  enum Anchor : int32_t {
    AnchorLeft = 1,
    AnchorRight = 2,
    AnchorCentre = 3,
    AnchorTop = 4,
    AnchorBottom = 8,
    AnchorMiddle = 12,
    AnchorLeftTop = AnchorLeft | AnchorTop,
    AnchorCentreTop = AnchorCentre | AnchorTop,
    AnchorLeftMiddle = AnchorLeft | AnchorMiddle,
    AnchorCentreMiddle = AnchorCentre | AnchorMiddle,
  };

  UIObject(int32_t id, bool shown);
  UIObject(const UIObject&) = delete;
  UIObject& operator=(const UIObject&) = delete;
  // Releases the material's texture and deletes the children. Does not unlink
  // itself from its parent.
  virtual ~UIObject();

  // Virtual operations, in the order the tree calls them over a node's life.
  virtual void Build() {}
  virtual void OnDestroy() {}
  virtual void OnTreeBuilt() {}
  virtual void Start() {}
  virtual void Update(float /*frameTime*/) {}
  virtual void OnActivate() {}
  virtual void OnDeactivate() {}
  virtual void OnEnterScreen() {}
  virtual void OnLeaveScreen() {}
  virtual void PrepareDraw() {}
  virtual void Draw() {}
  // True when the event is consumed.
  virtual bool OnEvent(const std::shared_ptr<UIEvent>& /*event*/) { return false; }

  // Identity.
  int32_t GetId() const { return id_; }
  void SetId(int32_t id) { id_ = id; }
  UIObject* FindById(int32_t id);
  UIObject* FindAncestorById(int32_t id);

  // Tree links.
  UIObject* GetParent() const { return parent_; }
  UIObject* GetNext() const { return next_; }
  UIObject* GetPrevSibling() const { return prevSibling_; }
  UIObject* GetLastDescendant() const { return lastDescendant_; }
  // The node after this subtree in pre-order, or null.
  UIObject* GetNextSkipChildren() const { return lastDescendant_->next_; }
  UIObject* GetFirstChild() const { return HasChildren() ? next_ : nullptr; }
  bool HasChildren() const { return lastDescendant_ != this; }
  // Moves the child (with its subtree) to be this node's first child; returns
  // the child's last descendant.
  UIObject* AddChild(UIObject* child);
  void DeleteChildren();
  // Takes the node (with its subtree) out of its parent; a lone node stays so.
  void Detach();

  // State flags.
  uint32_t GetFlags() const { return flags_; }
  bool HasFlag(uint32_t bit) const { return (flags_ & bit) != 0; }
  bool IsActive() const { return HasFlag(Active); }
  bool IsVisible() const { return HasFlag(Visible); }
  void Activate();
  void Deactivate();
  bool Show();
  bool Hide();
  bool SetVisible();
  bool SetInvisible();
  bool SetFocus();
  void KillFocus();

  // Transform. Setters do nothing for an unchanged value; otherwise they mark
  // this node's subtree for recomputing.
  void SetPosition(float x, float y);
  void SetWorldPosition(float x, float y);
  void SetScale(float sx, float sy);
  void SetRotation(float radians);
  void SetDepth(float depth);
  float GetLocalX() const { return localX_; }
  float GetLocalY() const { return localY_; }
  float GetLocalScaleX() const { return localScaleX_; }
  float GetLocalScaleY() const { return localScaleY_; }
  float GetLocalRotation() const { return localRotation_; }
  float GetLocalDepth() const { return localDepth_; }
  float GetWorldDepth() const { return worldDepth_; }
  std::pair<float, float> GetWorldPosition();
  std::pair<float, float> GetWorldScale();
  float GetWorldRotation();
  bool IsDirty() const { return dirty_ != 0; }
  // Recomputes the world values from topmost (an ancestor-or-self) down to node.
  static void UpdateWorldTransform(UIObject* node, UIObject* topmost);
  // Pulls the world values up to date.
  void RefreshWorldTransform();

  // Material.
  TextureEntry* GetTexture() const { return texture_; }
  void SetTexture(TextureEntry* entry);
  void SetAlpha(float alpha);
  float GetAlpha() const { return alpha_; }
  float GetEffectiveAlpha() const { return effectiveAlpha_; }
  void SetColor(float r, float g, float b);
  float GetColorR() const { return colorR_; }
  float GetColorG() const { return colorG_; }
  float GetColorB() const { return colorB_; }
  void SetTextureOffset(float u, float v) {
    textureOffsetU_ = u;
    textureOffsetV_ = v;
  }
  float GetTextureOffsetU() const { return textureOffsetU_; }
  float GetTextureOffsetV() const { return textureOffsetV_; }
  // Source, destination and three further codes the UI stores only.
  int32_t blend_[5] = {BlendSrcAlpha, BlendInvSrcAlpha, 0, 0, BlendOne};
  bool IsAdditive() const { return blend_[0] == BlendSrcAlpha && blend_[1] == BlendOne; }

  // Bounds.
  int32_t GetAnchor() const { return anchor_; }
  void SetAnchor(int32_t anchor) { anchor_ = anchor; }
  std::pair<float, float> GetAnchorOffset(float w, float h) const;
  UIRect& LocalRect() { return localRect_; }
  const UIRect& LocalRect() const { return localRect_; }
  bool HasBounds() const { return localRect_.minX != UIRect::kEmptyMin; }
  const UIRect& GetWorldBounds();
  void GetSubtreeBounds(UIRect& out, bool includeHidden);

  // Events (uievent.cpp).
  void BroadcastEvent(const std::shared_ptr<UIEvent>& event);
  bool SendEventTo(const std::shared_ptr<UIEvent>& event);
  void SendEventToAncestors(const std::shared_ptr<UIEvent>& event);
  bool MayReceive(const UIEvent& event) const;

 private:
  friend class UITree;

  void setFlag(uint32_t bit, bool on) { flags_ = on ? (flags_ | bit) : (flags_ & ~bit); }
  void markDirty();
  // Unlinks this subtree from its parent (the node stays non-lone until reset).
  void unlinkFromParent();
  void makeLone();

  // Tree links.
  UIObject* parent_ = nullptr;
  UIObject* next_ = nullptr;
  UIObject* prevSibling_ = this;
  UIObject* lastDescendant_ = this;

  // Transform.
  float localX_ = 0.0f, localY_ = 0.0f;
  float localScaleX_ = 1.0f, localScaleY_ = 1.0f;
  float localRotation_ = 0.0f;
  float localDepth_ = 0.0f;
  float worldX_ = 0.0f, worldY_ = 0.0f;
  float worldScaleX_ = 1.0f, worldScaleY_ = 1.0f;
  float worldRotation_ = 0.0f;
  float worldDepth_ = 0.0f;
  uint8_t dirty_ = 1;

  // Bounds.
  UIRect localRect_;
  UIRect worldRect_;

  // Material.
  TextureEntry* texture_ = nullptr;
  float textureOffsetU_ = 0.0f, textureOffsetV_ = 0.0f;
  float colorR_ = 1.0f, colorG_ = 1.0f, colorB_ = 1.0f;
  float effectiveAlpha_ = 1.0f;
  float alpha_ = 1.0f;

  uint32_t flags_;
  int32_t id_;
  int32_t anchor_ = AnchorLeftTop;
};

// A class id: HashFnv1 of the class name.
constexpr int32_t UIClassId(const char* name) { return static_cast<int32_t>(HashFnv1String(name)); }

}  // namespace Orrin::UI
