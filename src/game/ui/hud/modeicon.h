#pragma once
// The HUD's mode icon: one picture near the player that the HUD controller
// shows while the player's controller asks for it and hides otherwise (it
// sets the node's visibility every frame). Hidden from its first update.
// Main thread only.
#include <cstdint>

#include "game/ui/uiobject.h"
#include "game/ui/uisprite.h"

namespace Orrin::UI {

class IModeIcon : public UIObject {
 public:
  IModeIcon();

  void Build() override;
  void Start() override { Hide(); }

  UISprite* GetSprite() const { return sprite_; }

 private:
  UISprite* sprite_ = nullptr;
};

}  // namespace Orrin::UI
