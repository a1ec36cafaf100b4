#pragma once
// The candidates of a character choice as face icons in one or two rows
// centred near the bottom of the screen. Each icon is a radio toggle with
// four neighbour links: the selected one shows its highlight, moves the
// selection with the cursor keys and announces its character with an
// EvtChangeActor sent up the tree. Layout rebuilds the grid from a candidate
// list each time a choice begins; icons past the list stay hidden and out
// of reach, and the icons load no face before a layout shows them. Main
// thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "game/ui/toggle.h"
#include "game/ui/uiobject.h"

namespace Orrin::UI {

class UISprite;

// The partner list's end mark (-1): the grid's last place, for going alone,
// whose icon shows the picture that says so (kNobodyFaceTexture).
inline constexpr int32_t kNoCandidate = -1;

class CharacterSelectIcon : public UIObject, public Toggle, public KeyNavigation<CharacterSelectIcon> {
 public:
  static constexpr int32_t kClassId = UIClassId("CharacterSelectIcon");
  // The face sheet's frame the icon shows.
  static constexpr int32_t kFaceFrame = 5;
  static constexpr float kFaceScale = 0.7f;

  CharacterSelectIcon(std::vector<Toggle*>* group, int32_t groupId, int32_t character);
  ~CharacterSelectIcon() override;

  void Build() override;
  // Loads the face of a character given before the face sprite existed,
  // once the icon shows.
  void OnTreeBuilt() override;
  // Joins the group list (once).
  void OnActivate() override;
  // Leaves the group list and lets the face's texture go.
  void OnDeactivate() override;
  bool OnEvent(const std::shared_ptr<UIEvent>& event) override;
  void OnToggle(bool selected) override;

  // Shows the character's face (only stored until the face sprite exists).
  void SetCharacter(int32_t actorType);
  bool IsSelected() const;
  int32_t GetCharacter() const { return character_; }
  UISprite* GetFace() const { return face_; }
  UISprite* GetHighlight() const { return highlight_; }

 private:
  UISprite* face_ = nullptr;
  UISprite* highlight_ = nullptr;
  int32_t character_;
};

class FaceIconGrid : public UIObject {
 public:
  static constexpr int32_t kClassId = UIClassId("FaceIconGrid");
  static constexpr int32_t kPlayerIcons = 19;
  static constexpr int32_t kPartnerIcons = 20;
  // The most icons in one row before the grid takes two.
  static constexpr int32_t kOneRowMost = 8;
  static constexpr float kPitch = 120.0f;
  // The bottom row's y.
  static constexpr float kBottomRowY = 630.0f;

  explicit FaceIconGrid(int32_t iconCount);
  ~FaceIconGrid() override;

  void Build() override;

  // Lays the first icons out with the list's characters, one to a
  // candidate, and hides the rest. The list must hold valid actor types and
  // no more than the icons (CharacterSelectMenu's owners' lists are checked
  // there); candidates past the icons are left out.
  void Layout(const std::vector<int32_t>& candidates);
  // Selects icon i of those the last layout showed (nothing for any other:
  // a hidden icon still holds a character of an older list).
  void SelectIndex(int32_t index);
  // Selects the first shown icon of the character (nothing when none shows it).
  void SelectCharacter(int32_t actorType);

  int32_t GetIconCount() const { return iconCount_; }
  const std::vector<CharacterSelectIcon*>& GetIcons() const { return icons_; }
  const std::vector<Toggle*>& GetToggleGroup() const { return toggleGroup_; }
  // Icons the last layout showed.
  int32_t GetShownCount() const { return shownCount_; }

 private:
  int32_t iconCount_;
  int32_t shownCount_ = 0;
  std::vector<Toggle*> toggleGroup_;
  std::vector<CharacterSelectIcon*> icons_;
};

}  // namespace Orrin::UI
