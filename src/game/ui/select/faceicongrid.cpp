/*
 * Shows a character choice as a wrapping grid of face icons and moves one selection through it.
 * FaceIconGrid::Build makes a fixed pool of hidden icons sharing one toggle group, and must run
 * before Layout, which gives the first icons their characters, positions and neighbour links. A
 * key repeat reaching the selected icon selects the neighbour linked in that direction; OnToggle
 * then lights the highlight and sends the character up the tree.
 */
#include "game/ui/select/faceicongrid.h"

#include <algorithm>
#include <array>
#include <utility>

#include "game/art/characterportraits.h"
#include "game/ui/select/selectart.h"
#include "game/ui/uievent.h"
#include "game/ui/uiroot.h"
#include "game/ui/uiservices.h"
#include "game/ui/uisprite.h"
#include "game/ui/uitextures.h"

namespace Orrin::UI {

namespace {

// The icons' characters before the first layout, which replaces them before
// anything is shown; -1 for the twentieth. Their faces are not loaded.
constexpr std::array<int32_t, FaceIconGrid::kPartnerIcons> kInitialCharacters = {
    81, 52, 124, 118, 89, 72, 84, 2, 36, 51, 66, 30, 1, 9, 50, 45, 162, 163, 68, -1};

// Order decides when several cursor keys are down at once: OnEvent keeps the last match, so Right
// beats Left, and either beats Up and Down.
constexpr std::pair<int32_t, NavDirection> kMoves[4] = {{MenuCursorUp, NavDirection::Up},
                                                        {MenuCursorDown, NavDirection::Down},
                                                        {MenuCursorLeft, NavDirection::Left},
                                                        {MenuCursorRight, NavDirection::Right}};

}  // namespace

CharacterSelectIcon::CharacterSelectIcon(std::vector<Toggle*>* group, int32_t groupId, int32_t character)
    : UIObject(kClassId, true), Toggle(group, groupId), character_(character) {}

CharacterSelectIcon::~CharacterSelectIcon() = default;

void CharacterSelectIcon::Build() {
  const ScopedUITexture atlas(kMenuTextureGroup, selectart::kSelectTexture, kAtlasLoadFlags);
  UITextureHandle highlight = atlas.Share();
  highlight_ = new UISprite(0, highlight, SpriteFrameDef{&selectart::kIconHighlight, 0, 0, 0});
  highlight_->SetAnchor(AnchorCentreMiddle);
  AddChild(highlight_);
  highlight_->SetInvisible();  // until the icon is selected
  UITextureHandle rim = atlas.Share();
  auto* rimSprite = new UISprite(0, rim, SpriteFrameDef{&selectart::kIconRim, 0, 0, 0});
  rimSprite->SetAnchor(AnchorCentreMiddle);
  AddChild(rimSprite);
  UITextureHandle none;
  face_ = new UISprite(0, none);
  face_->SetScale(kFaceScale, kFaceScale);
  face_->SetAnchor(AnchorCentreMiddle);
  AddChild(face_);
}

void CharacterSelectIcon::OnTreeBuilt() {
  // A hidden icon's face would be replaced before it shows.
  if (character_ != -1 && IsVisible()) SetCharacter(character_);
}

void CharacterSelectIcon::OnActivate() {
  // Leaving first keeps a repeated activation from listing the icon twice.
  LeaveGroup();
  JoinGroup();
}

void CharacterSelectIcon::OnDeactivate() {
  LeaveGroup();
  if (face_ == nullptr) return;
  // Out of the group, it is no longer the selected one.
  highlight_->SetInvisible();
  face_->SetTexture(nullptr);
  // With no frames the rebuild yields no quads; character_ is kept, so GetCharacter still answers.
  face_->frames_.clear();
  face_->BuildGeometry();
}

void CharacterSelectIcon::SetCharacter(int32_t actorType) {
  character_ = actorType;
  if (face_ == nullptr) return;
  const UvRect frame = GetCharacterFaceFrame(actorType, kFaceFrame, 0);
  // The go-alone entry takes a fixed sheet, so no variant is looked up for -1.
  const int32_t sheet = actorType == kNoCandidate ? kNobodyFaceTexture
                                                  : GetCharacterFaceSheet(actorType, StoredCharacterVariant(actorType), 0);
  const ScopedUITexture texture(kMenuTextureGroup, sheet, kAtlasLoadFlags);
  // The texture goes in before the rebuild, which scales the frame's texels by the size of the
  // texture then set.
  face_->SetTexture(texture.get());
  face_->frames_.assign(1, SpriteFrame{frame.left, frame.top, frame.right, frame.bottom, 0.0f, 0.0f, 0});
  face_->BuildGeometry();
}

// The highlight's visibility is the selection state itself; this class keeps no separate flag.
bool CharacterSelectIcon::IsSelected() const { return highlight_ != nullptr && highlight_->IsVisible(); }

void CharacterSelectIcon::OnToggle(bool selected) {
  if (highlight_ == nullptr) return;
  if (selected) {
    highlight_->SetVisible();
    SendEventToAncestors(std::make_shared<EvtChangeActor>(character_));
  } else {
    highlight_->SetInvisible();
  }
}

bool CharacterSelectIcon::OnEvent(const std::shared_ptr<UIEvent>& event) {
  if (!IsSelected() || event->GetTypeId() != EvtVKeyRepeat::kTypeId) return false;
  const auto& keys = static_cast<const EvtVirtualKeyMsg&>(*event);
  CharacterSelectIcon* target = nullptr;
  for (const auto& [key, direction] : kMoves) {
    if (!keys.HasKey(key)) continue;
    CharacterSelectIcon* next = GetNeighbour(direction);
    target = next != nullptr && !next->IsVisible() ? FindVisible(direction) : next;
  }
  // An icon alone in its row links to itself sideways, so the selection stays and no sound plays.
  if (target != nullptr && target != this) {
    target->Select();
    UIServices::getInstance().PlaySe(SoundCursor);
  }
  return true;
}

// The clamp keeps Build's index inside the twenty entries of kInitialCharacters.
FaceIconGrid::FaceIconGrid(int32_t iconCount)
    : UIObject(kClassId, true), iconCount_(std::clamp(iconCount, 0, kPartnerIcons)) {}

FaceIconGrid::~FaceIconGrid() = default;

void FaceIconGrid::Build() {
  icons_.reserve(static_cast<size_t>(iconCount_));
  for (int32_t i = 0; i < iconCount_; ++i) {
    auto* icon = new CharacterSelectIcon(&toggleGroup_, 0, -1);
    // The icon has no face sprite yet, so this only stores the number.
    icon->SetCharacter(kInitialCharacters[static_cast<size_t>(i)]);
    icon->Hide();  // until a layout shows it
    icons_.push_back(icon);
    AddChild(icon);
  }
}

void FaceIconGrid::Layout(const std::vector<int32_t>& candidates) {
  const int32_t n = std::min(static_cast<int32_t>(candidates.size()), iconCount_);
  shownCount_ = n;
  for (CharacterSelectIcon* icon : icons_) icon->Hide();
  if (n == 0) return;
  const int32_t rows = n <= kOneRowMost ? 1 : 2;
  // Rounded up, so the upper row takes the odd icon: 9 candidates give rows of 5 and 4.
  const int32_t perRow = rows == 1 ? n : (n + 1) / 2;
  // The icon at (row, place), its place clamped to the row's last.
  auto rowLength = [&](int32_t row) { return std::min(perRow, n - row * perRow); };
  // The clamp matters when the rows differ: with 9 icons, Down from place 4 finds only 4 places
  // below and lands on index 5 + 3 = 8.
  auto at = [&](int32_t row, int32_t place) {
    return icons_[static_cast<size_t>(row * perRow + std::min(place, rowLength(row) - 1))];
  };
  for (int32_t i = 0; i < n; ++i) {
    const int32_t row = i / perRow;
    const int32_t place = i % perRow;
    const int32_t m = rowLength(row);
    CharacterSelectIcon* icon = icons_[static_cast<size_t>(i)];
    icon->SetCharacter(candidates[static_cast<size_t>(i)]);
    icon->Show();
    // One row sits at 630; two sit at 510 and 630.
    const float y = kBottomRowY + 120.0f - 120.0f * static_cast<float>(rows) + 120.0f * static_cast<float>(row);
    // A row of 4 spans 360, so it starts at (1280 - 360) / 2 = 460 and ends at 820.
    const float x = (1280.0f - kPitch * static_cast<float>(m - 1)) / 2.0f + kPitch * static_cast<float>(place);
    icon->SetPosition(x, y);
    // With one row, Up and Down lead back to the icon itself; with two, both lead to the other
    // row.
    icon->SetNeighbour(NavDirection::Up, at((row + rows - 1) % rows, place));
    icon->SetNeighbour(NavDirection::Down, at((row + 1) % rows, place));
    // Adding m - 1 instead of subtracting 1 keeps the remainder from going negative: place 0 of 4
    // wraps to 3.
    icon->SetNeighbour(NavDirection::Left, at(row, (place + m - 1) % m));
    icon->SetNeighbour(NavDirection::Right, at(row, (place + 1) % m));
  }
}

void FaceIconGrid::SelectIndex(int32_t index) {
  if (index < 0 || index >= shownCount_) return;
  icons_[static_cast<size_t>(index)]->Select();
}

void FaceIconGrid::SelectCharacter(int32_t actorType) {
  for (int32_t i = 0; i < shownCount_; ++i) {
    if (icons_[static_cast<size_t>(i)]->GetCharacter() == actorType) {
      SelectIndex(i);
      return;
    }
  }
}

}  // namespace Orrin::UI
