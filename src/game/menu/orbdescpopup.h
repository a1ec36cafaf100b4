#pragma once
// OrbDescPopup: the panel at the right of an item list that describes the
// item under the cursor: its row; for identified equipment its level,
// experience, values with arrows comparing them with what the actor wears in
// the same slot, orb slots, abilities and seals; for an orb item the
// equipment kinds it fits; the reading and the description. Function key 3
// opens its own orb description window over it when the item carries orbs,
// abilities or seals; while that window is open the panel holds the keys
// (the list asks IsWindowOpen before handling its own).
//
// The panel's anchor is (804, 105); SetPosition moves everything drawn. The
// item and actor are not owned. Main thread only.
#include <optional>

#include "game/menu/orbdescwindow.h"
#include "vx/rendering/color.h"

class CActor;
class IItemImpl;

class OrbDescPopup {
 public:
  static constexpr float kAnchorX = 804.0f;
  static constexpr float kAnchorY = 105.0f;

  struct Point {
    float x = 0.0f;
    float y = 0.0f;
  };
  enum class eCompare : uint8_t { Equal, Lower, Higher };
  struct Comparison {
    eCompare primary = eCompare::Equal;
    std::optional<eCompare> secondary;  // none when the item's secondary value is 0
  };

  // Shows the item (null: an empty panel) with values compared with the actor's.
  void Open(const IItemImpl* item, CActor* actor);
  Point GetPosition() const { return {offset_.x + kAnchorX, offset_.y + kAnchorY}; }
  void SetPosition(Point position) { offset_ = {position.x - kAnchorX, position.y - kAnchorY}; }
  void Update(float dt);
  // The colour's alpha is the host's fade.
  void Draw(const vx::Color& colour);

  bool IsWindowOpen() const { return window_.IsOpen(); }
  const COrbDescWindow& GetWindow() const { return window_; }
  const IItemImpl* GetItem() const { return item_; }

  // Whether the item has orbs in its slots, abilities, or (equipment) seals.
  static bool HasDetail(const IItemImpl& item);
  // The arrows for identified equipment beside what the actor wears in its
  // slot; none without an actor, for the worn item itself or other items.
  std::optional<Comparison> Compare() const;
  // The level's colour: reddish at the maximum level, else the panel's.
  static vx::Color LevelColour(const IItemImpl& item, const vx::Color& panel);

 private:
  float DrawEquipment(float y, const vx::Color& colour) const;
  float DrawOrbBoxes(float x, float y, const IItemImpl& item) const;

  const IItemImpl* item_ = nullptr;
  CActor* actor_ = nullptr;
  Point offset_;
  COrbDescWindow window_;
};
