#pragma once
// The plain textured UI node: one quad per frame, cut from one texture, with
// its own tweens. The reference for the other sprite kinds.
//
//   auto* bar = new UISprite(UISprite::kClassId, std::move(handle), kBarFrame);
//   parent->AddChild(bar);  // built with the tree
#include <cstddef>

#include "game/ui/spritebatch.h"
#include "game/ui/tweener.h"
#include "game/ui/uiobject.h"

namespace Orrin::UI {

// A texture reference handed to a sprite constructor: the sprite takes it
// over and leaves the caller's handle empty.
struct UITextureHandle {
  TextureEntry* entry = nullptr;
};

// A texture asked of the UI's texture store for the time of one Build: each
// sprite made from it takes a reference of its own (Share), and the
// request's own reference is released when it goes out of scope.
class ScopedUITexture {
 public:
  ScopedUITexture(int32_t group, int32_t index, uint8_t flags);
  ~ScopedUITexture();
  ScopedUITexture(const ScopedUITexture&) = delete;
  ScopedUITexture& operator=(const ScopedUITexture&) = delete;

  // A handle with one more reference, for a sprite constructor to take over.
  UITextureHandle Share() const;
  TextureEntry* get() const { return entry_; }

 private:
  TextureEntry* entry_ = nullptr;
};

class UISprite : public UIObject,
                 public SpriteSheetHolder<UISprite>,
                 public SpriteBatch<UISprite>,
                 public Tweener<UISprite> {
 public:
  static constexpr int32_t kClassId = UIClassId("UISprite");

  // No frames yet: the creator appends them before Build.
  UISprite(int32_t id, UITextureHandle& texture);
  UISprite(int32_t id, UITextureHandle& texture, const SpriteFrameDef& frame);
  UISprite(int32_t id, UITextureHandle& texture, const SpriteFrameDef* frames, size_t count);
  ~UISprite() override;

  void Build() override;
  void Update(float frameTime) override { Tweener<UISprite>::Update(frameTime); }
  void Draw() override { SpriteBatchBase<UISprite>::Draw(); }

  // Holds the texture and gives the material a reference; the geometry keeps
  // its texture coordinates until the next Build.
  void SetTexture(TextureEntry* entry);
  TextureEntry* GetHeldTexture() const { return texture_; }

 private:
  TextureEntry* texture_ = nullptr;
};

}  // namespace Orrin::UI
