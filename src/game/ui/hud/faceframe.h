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
  // The key of a picture: expression + costume x 256 + type x 65536, in 64
  // bits so that no type or costume overflows it.
  static constexpr uint64_t PictureKey(int32_t expression, int32_t variant, int32_t type) {
    return static_cast<uint64_t>(static_cast<uint32_t>(expression)) +
           static_cast<uint64_t>(static_cast<uint32_t>(variant)) * 256u +
           static_cast<uint64_t>(static_cast<uint32_t>(type)) * 65536u;
  }
  static constexpr uint64_t kNoKey = UINT64_MAX;
  // The key of the picture shown, kNoKey before the first.
  uint64_t GetShownKey() const { return shownKey_; }
  int32_t GetShownForm() const { return shownForm_; }
  int32_t GetReloadCount() const { return reloads_; }

 private:
  int32_t memberIndex_;
  const HudState* state_;
  UISprite* face_ = nullptr;
  uint64_t shownKey_ = kNoKey;
  int32_t shownForm_ = 0;
  float scale_;
  int32_t reloads_ = 0;
};

}  // namespace Orrin::UI
