#pragma once
// The small portrait of a party member inside the HUD's status frames: the
// player's face (member 0) or a partner's (member n, the n-th partner). It
// picks the picture every frame from the member's state (the expression
// follows HP and conditions, the sheet the character, its costume and its
// form) and reloads the texture only when that choice changed; it needs no
// event for it. Main thread only.
#include <cstdint>

#include "game/ui/uiobject.h"

namespace Orrin::UI {

class UISprite;
struct HudState;

class FaceFrame : public UIObject {
 public:
  static constexpr int32_t kClassId = UIClassId("FaceFrame");

  FaceFrame(int32_t id, int32_t memberIndex, float scale, const HudState* state);

  void Build() override;
  void Start() override;
  void Update(float frameTime) override;

  UISprite* GetFaceSprite() const { return face_; }
  // The key of the picture shown (expression + costume x 256 + type x 65536), -1 before the first.
  int32_t GetShownKey() const { return shownKey_; }
  int32_t GetShownForm() const { return shownForm_; }
  int32_t GetReloadCount() const { return reloads_; }

 private:
  int32_t memberIndex_;
  const HudState* state_;
  UISprite* face_ = nullptr;
  int32_t shownKey_ = -1;
  int32_t shownForm_ = 0;
  float scale_;
  int32_t reloads_ = 0;
};

}  // namespace Orrin::UI
