#pragma once
// One experience frame of the cross menu's information panel
// (crossmenuinfo.h): a party member's row (face, name, level, the experience
// gained within the level and the experience the level spans) or one of his
// equipment rows (slot icon, item name, equipment level and experience), on a
// frame picture themed after the player character. The left column shows
// the player, the right column the first partner; with nobody (or no item)
// to show, the picture stays and the rest hides. Values are read every frame
// from the HUD state and a label is only rebuilt when its value changed.
// The panel slides the frame in and out with its own position tween. Main
// thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "game/ui/tweener.h"
#include "game/ui/uiobject.h"

class CActor;

namespace Orrin::UI {

class NumberLabel;
class TextLabel;
class UISprite;
struct HudState;

class CrossMenuExpFrame : public UIObject, public Tweener<CrossMenuExpFrame> {
 public:
  static constexpr int32_t kRowCount = 4;
  static constexpr int32_t kCharacterRow = 0;
  // The face sheet's 151-texel faces drawn about 43 pixels wide.
  static constexpr float kFaceScale = 0.28476822f;
  static constexpr int32_t kFacePicture = 5;

  // member: 0 the player, n the (n - 1)-th partner; row 0 the character,
  // rows 1 to 3 the weapon, shield and amulet. state may be null (nobody).
  CrossMenuExpFrame(int32_t member, int32_t row, bool leftColumn, const HudState* state);

  void Build() override;
  void Start() override;
  void Update(float frameTime) override;
  // EvtChangeActor: the theme of the character (45 by costume, 72 by form);
  // none for a character without one, until one with a theme comes. Never
  // consumed, so every frame receives it.
  bool OnEvent(const std::shared_ptr<UIEvent>& event) override;

  int32_t GetMember() const { return member_; }
  int32_t GetRow() const { return row_; }
  bool IsLeftColumn() const { return leftColumn_; }
  UISprite* GetFramePicture() const { return picture_; }
  // The face (row 0) or the slot icon (rows 1 to 3).
  UISprite* GetFaceOrIcon() const { return row_ == kCharacterRow ? face_ : icon_; }
  TextLabel* GetName() const { return name_; }
  NumberLabel* GetLevel() const { return level_; }
  NumberLabel* GetSpan() const { return span_; }
  NumberLabel* GetProgress() const { return progress_; }

 private:
  // Shows or hides the face or icon, the name and the three numbers.
  void ShowValues(bool shown);
  void SetName(const std::string& name);
  void ShowCharacter(CActor& actor);
  bool ShowEquipment(CActor& actor);

  const HudState* state_;
  int32_t member_;
  int32_t row_;
  int32_t cachedActorType_ = -1;
  bool leftColumn_;
  UISprite* picture_ = nullptr;
  UISprite* face_ = nullptr;
  UISprite* icon_ = nullptr;
  TextLabel* name_ = nullptr;
  NumberLabel* level_ = nullptr;
  NumberLabel* span_ = nullptr;
  NumberLabel* progress_ = nullptr;
  std::string shownName_;
  bool nameShown_ = false;
  int32_t iconCategory_ = -1;
};

}  // namespace Orrin::UI
