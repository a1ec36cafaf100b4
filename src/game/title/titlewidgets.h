#pragma once
// The widgets the title windows are made of: the text choice Option, the
// picture choice ImageOption, the plate TitleBar and the grey backdrop
// NewGameBackGround. Choices join their window's toggle group while active
// and move the selection to their neighbours on the cursor keys (repeat
// events, only while selected); the window reads which one is selected.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "game/art/spriteframe.h"
#include "game/ui/toggle.h"
#include "game/ui/tweener.h"
#include "game/ui/uievent.h"
#include "game/ui/uiroot.h"
#include "game/ui/uiservices.h"
#include "game/ui/uiobject.h"

namespace Orrin::UI {
class GradientSprite;
class SlicedSprite;
class TextLabel;
class UISprite;
}  // namespace Orrin::UI

namespace TitleUIObject {

// Key navigation of a selected choice: on a repeat event the cursor keys
// pick the neighbour up, down, left or right (the last of them present
// wins), past invisible ones, and a found neighbour is selected with the
// cursor sound. The repeat event counts as handled even when no neighbour
// was found; other events are left alone (false).
template <class T>
bool NavigateByKeys(T& node, const std::shared_ptr<Orrin::UI::UIEvent>& event) {
  using namespace Orrin::UI;
  if (event->GetTypeId() != EvtVKeyRepeat::kTypeId) return false;
  const auto& keys = static_cast<const EvtVirtualKeyMsg&>(*event);
  const std::pair<int32_t, NavDirection> moves[4] = {{MenuCursorUp, NavDirection::Up},
                                                     {MenuCursorDown, NavDirection::Down},
                                                     {MenuCursorLeft, NavDirection::Left},
                                                     {MenuCursorRight, NavDirection::Right}};
  T* target = nullptr;
  for (const auto& [key, direction] : moves) {
    if (!keys.HasKey(key)) continue;
    T* next = node.GetNeighbour(direction);
    target = next != nullptr && !next->IsVisible() ? node.FindVisible(direction) : next;
  }
  if (target != nullptr && target != &node) {
    target->Select();
    UIServices::getInstance().PlaySe(SoundCursor);
  }
  return true;
}

class Option : public Orrin::UI::UIObject, public Orrin::UI::Toggle, public Orrin::UI::KeyNavigation<Option> {
 public:
  // Choices are this much wider than their text.
  static constexpr float kTextMargin = 128.0f;

  Option(int32_t id, std::vector<Orrin::UI::Toggle*>* group, float minWidth, float minHeight);

  void Build() override;
  void OnActivate() override { JoinGroup(); }
  void OnDeactivate() override { LeaveGroup(); }
  bool OnEvent(const std::shared_ptr<Orrin::UI::UIEvent>& event) override;
  void OnToggle(bool selected) override;

  // With fit both plates become max(minimum, text + margin) wide and
  // max(minimum, text) high.
  void SetText(const char* text, bool fit);
  bool IsSelected() const;

  Orrin::UI::SlicedSprite* GetHighlight() const { return highlight_; }
  Orrin::UI::SlicedSprite* GetFrame() const { return frame_; }
  Orrin::UI::TextLabel* GetLabel() const { return label_; }

 private:
  Orrin::UI::SlicedSprite* highlight_ = nullptr;
  Orrin::UI::SlicedSprite* frame_ = nullptr;
  Orrin::UI::TextLabel* label_ = nullptr;
  float minWidth_;
  float minHeight_;
};

class ImageOption : public Orrin::UI::UIObject,
                    public Orrin::UI::Toggle,
                    public Orrin::UI::KeyNavigation<ImageOption> {
 public:
  static constexpr float kDimSeconds = 0.05f;

  ImageOption(int32_t id, std::vector<Orrin::UI::Toggle*>* group);

  void Build() override;
  void OnActivate() override { JoinGroup(); }
  void OnDeactivate() override { LeaveGroup(); }
  bool OnEvent(const std::shared_ptr<Orrin::UI::UIEvent>& event) override;
  // Brightens the picture when selected, dims it otherwise.
  void OnToggle(bool selected) override;

  // One frame on the picture, and its texture when one is given.
  void SetImage(const Orrin::UI::SpriteFrameDef& frame, TextureEntry* texture);
  bool IsSelected() const { return selected_; }
  Orrin::UI::UISprite* GetPicture() const { return picture_; }

 private:
  Orrin::UI::UISprite* picture_ = nullptr;
  bool selected_ = false;
};

// A text on a plate sized to it. No title window makes one.
class TitleBar : public Orrin::UI::UIObject {
 public:
  TitleBar(int32_t id, float width, float height);

  void Build() override;
  void SetText(const char* text, bool fit);

  float GetWidth() const { return width_; }
  float GetHeight() const { return height_; }

 private:
  Orrin::UI::SlicedSprite* plate_ = nullptr;
  Orrin::UI::TextLabel* label_ = nullptr;
  float width_;
  float height_;
};

// The grey veil behind the slot windows; fades in over 1/3 s when shown.
class NewGameBackGround : public Orrin::UI::UIObject, public Orrin::UI::Tweener<NewGameBackGround> {
 public:
  static constexpr int32_t kClassId = Orrin::UI::UIClassId("NewGameBackGround");
  static constexpr float kFadeSeconds = 1.0f / 3.0f;

  NewGameBackGround();

  void Build() override;
  void OnTreeBuilt() override { Hide(); }
  void Update(float frameTime) override { Orrin::UI::Tweener<NewGameBackGround>::Update(frameTime); }
  void OnActivate() override;
};

}  // namespace TitleUIObject
