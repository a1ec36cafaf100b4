#pragma once
// The status screen's bars: the nodes that carry the keyboard focus (the
// equipment bars, the operation bars and the return bar, all
// SelectableObjects) and the two title pieces (the operation group and the
// name plate).
//
// The focus protocol: one SelectableObject of a screen is focused. On an
// auto-repeated direction key (24 up, 25 down, 26 left, 27 right) the focused
// bar sends its neighbour in that direction an EvtSetFocusMsg with request
// kButtonKeysRequest; the neighbour takes the focus (and reports it with its
// own messages) before the old bar drops it, then the move sound plays. A
// direction without a neighbour, or whose neighbour cannot take the focus
// (inactive, or in a hidden group), leaves the event untaken and the focus
// where it is, silently: the screen links only bars it shows. Key 28 on a
// focused bar is its decision (OnKeyDown).
//
// Messages the bars send to themselves and their ancestors
// (SendEventToAncestors): EvtSetFocusMsg with request kSelectEquipBarRequest
// (argument 1: the item, null for an empty slot) when an equipment bar takes
// the focus, with request 0 when an operation bar or the return bar does;
// kOpenEquipWindowRequest (argument 1: the slot) and kSetOperationRequest
// (argument 1: the operation index) on key 28; EvtCloseRequestMsg (BackBar's
// id, -1) on key 28 on the return bar.
//
// Positions are local to the bar on the 1280 x 720 canvas. Main thread only.
#include <array>
#include <cstdint>
#include <memory>

#include "game/files/textkeyhash.h"
#include "game/ui/slicedsprite.h"
#include "game/ui/status/statusart.h"
#include "game/ui/uiobject.h"

class CActor;
class IItemImpl;
struct CharacterEquipment;

namespace Orrin::UI {

class EvtVKeyDown;
class NumberLabel;
class SlicedSprite;
class TextLabel;
class UIEvent;
class UISprite;

// Request ids of the bars' EvtSetFocusMsg (HashFnv1 of the request's name).
inline constexpr uint32_t kButtonKeysRequest = HashFnv1String("ButtonKeys");
inline constexpr uint32_t kSelectEquipBarRequest = HashFnv1String("SelectEquipBar");
inline constexpr uint32_t kOpenEquipWindowRequest = HashFnv1String("OpenEquipWindow");
inline constexpr uint32_t kSetOperationRequest = HashFnv1String("SetOperation");

// The screen's pieces as nodes (statusart.h), on their atlas of the menu
// texture group: a sprite of one frame, a nine-slice plate, and a sprite's
// frame replaced (its quads rebuilt).
UISprite* MakeStatusSprite(statusart::StatusFrameId frame);
SlicedSprite* MakeStatusSlicedSprite(statusart::StatusFrameId frame, const SliceBox& borders, float width,
                                     float height);
void SetStatusSpriteFrame(UISprite& sprite, statusart::StatusFrameId frame);

// The two hooks of a focusable node: told when its focus changes, and asked
// to act on the keys pressed while it is focused (true when taken).
template <class T>
class ButtonKeys {
 public:
  virtual ~ButtonKeys() = default;
  virtual void OnFocusChanged(bool /*focused*/) {}
  virtual bool OnKeyDown(const EvtVKeyDown& /*event*/) { return false; }
};

class SelectableObject : public UIObject, public ButtonKeys<SelectableObject> {
 public:
  enum Direction : int32_t { Up = 0, Down = 1, Left = 2, Right = 3, DirectionCount = 4 };
  // The sound of a focus move by key; kNoSound plays none.
  static constexpr int32_t kNoSound = -1;

  // No neighbours, not focused, the cursor sound on moves.
  explicit SelectableObject(int32_t id);

  // Neighbours are not owned; null: the key does nothing.
  void SetNeighbour(Direction direction, SelectableObject* neighbour);
  void SetNeighbours(SelectableObject* up, SelectableObject* down, SelectableObject* left, SelectableObject* right);
  SelectableObject* GetNeighbour(Direction direction) const;

  // Calls OnFocusChanged only when the value changes.
  void SetFocused(bool focused);
  bool IsFocused() const { return focused_; }

  void SetMoveSound(int32_t sound) { moveSound_ = sound; }
  int32_t GetMoveSound() const { return moveSound_; }

  // The focus protocol (see the header comment).
  bool OnEvent(const std::shared_ptr<UIEvent>& event) override;

  // Active, and every ancestor active: a bar of a hidden group is not.
  bool IsReachable() const;

 private:
  std::array<SelectableObject*, DirectionCount> neighbours_{};
  bool focused_ = false;
  int32_t moveSound_;
};

// One equipment slot: the item's name, level, icon and blessed/cursed mark,
// or the empty-slot text.
class EquipBar final : public SelectableObject {
 public:
  static constexpr int32_t kClassId = UIClassId("EquipBar");

  // Slot 0 weapon, 1 shield, 2 amulet; no item.
  EquipBar(int32_t id, int32_t slot);

  // Null shows the empty slot. The item is not owned and must outlive the
  // bar's showing it.
  void SetItem(IItemImpl* item);
  IItemImpl* GetItem() const { return item_; }
  int32_t GetSlot() const { return slot_; }

  TextLabel* GetNameLabel() const { return name_; }
  NumberLabel* GetLevelNumber() const { return level_; }
  UISprite* GetLevelCaption() const { return levelCaption_; }
  UISprite* GetIcon() const { return icon_; }
  UISprite* GetMark() const { return mark_; }
  SlicedSprite* GetHighlight() const { return highlight_; }

  void Build() override;
  void OnFocusChanged(bool focused) override;
  bool OnKeyDown(const EvtVKeyDown& event) override;

 private:
  IItemImpl* item_ = nullptr;
  int32_t slot_;
  TextLabel* name_ = nullptr;
  UISprite* levelCaption_ = nullptr;
  NumberLabel* level_ = nullptr;
  UISprite* icon_ = nullptr;
  UISprite* mark_ = nullptr;
  SlicedSprite* highlight_ = nullptr;
};

// One partner operation (ePartnerTactics 0..3): its name, description and
// icon, and the marks of the operation in force.
class OperationBar final : public SelectableObject {
 public:
  static constexpr int32_t kClassId = UIClassId("OperationBar");

  explicit OperationBar(int32_t index);

  // Shows or hides the current-operation tag and the marker plate.
  void SetCurrent(bool current);
  bool IsCurrent() const;
  int32_t GetIndex() const { return index_; }

  TextLabel* GetNameLabel() const { return name_; }
  TextLabel* GetDescriptionLabel() const { return description_; }
  UISprite* GetCurrentTag() const { return currentTag_; }
  UISprite* GetCommandIcon() const { return icon_; }
  SlicedSprite* GetMarkerPlate() const { return marker_; }
  SlicedSprite* GetHighlight() const { return highlight_; }

  void Build() override;
  void OnFocusChanged(bool focused) override;
  bool OnKeyDown(const EvtVKeyDown& event) override;

 private:
  int32_t index_;
  TextLabel* name_ = nullptr;
  TextLabel* description_ = nullptr;
  UISprite* currentTag_ = nullptr;
  UISprite* icon_ = nullptr;
  SlicedSprite* marker_ = nullptr;
  SlicedSprite* highlight_ = nullptr;
};

// The return bar at the bottom left: key 28 asks to close the screen.
class BackBar final : public SelectableObject {
 public:
  static constexpr int32_t kClassId = UIClassId("BackBar");

  BackBar();

  UISprite* GetSprite() const { return sprite_; }
  TextLabel* GetLabel() const { return label_; }

  void Build() override;
  void OnFocusChanged(bool focused) override;
  bool OnKeyDown(const EvtVKeyDown& event) override;

 private:
  TextLabel* label_ = nullptr;
  UISprite* sprite_ = nullptr;
};

// The tactics group: a header and the four operation bars.
class OperationInfo final : public UIObject {
 public:
  static constexpr int32_t kBarCount = 4;

  OperationInfo();

  // Null outside 0..3 or before Build.
  OperationBar* GetBar(int32_t index) const;
  // The current-operation marks on the bar of the actor's operation
  // (ActorParams::partnerTactics_), off on the others.
  void MarkOperation(const CActor& actor);
  // The same by a stored character entry's operation value.
  void MarkStoredOperation(const CharacterEquipment& entry);
  // The same by an operation value (a value outside 0..3 marks none).
  void MarkOperationIndex(int32_t operation);
  // Focuses the bar of the index, unfocuses the others.
  void FocusBar(int32_t index);
  // Chains the bars top to bottom between above and below (up of bar 0,
  // down of bar 3); left and right cleared.
  void LinkBars(SelectableObject* above, SelectableObject* below);

  void Build() override;
  // Unfocuses the four bars.
  void OnDeactivate() override;

 private:
  std::array<OperationBar*, kBarCount> bars_{};
};

// The name plate at the top: the character's full name beside a player or
// partner plate, the pair centred on the canvas.
class NameBar final : public UIObject {
 public:
  // The gap between the plate and the name.
  static constexpr float kGap = 8.0f;

  NameBar();

  // An actor type outside the name table shows an empty name (logged).
  void SetName(int32_t actorType, bool isPlayer);

  TextLabel* GetNameLabel() const { return name_; }
  UISprite* GetPlate() const { return plate_; }
  SlicedSprite* GetNameFrame() const { return frame_; }

  void Build() override;

 private:
  TextLabel* name_ = nullptr;
  UISprite* plate_ = nullptr;
  SlicedSprite* frame_ = nullptr;
};

}  // namespace Orrin::UI
