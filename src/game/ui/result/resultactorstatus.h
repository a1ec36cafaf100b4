#pragma once
// The result screen's final-status panel of one party member (ActorStatus)
// and its three equipment rows (EquipStatus): the face (grey, under an
// overlay, for a member that ended at 0 HP), level, HP and max HP, power and
// max power, satiety and max satiety (the player only), and per row the
// item's category icon, equipment level and name. The screen fills a panel
// with SetActor from a member of the run's result and animates it with
// PlayAppear: the panel slides in from 20 px to the right and fades in, its
// rows from 40 px, each row 0.2 s after the one above. Main thread only.
#include <cstdint>

#include "game/ui/tweener.h"
#include "game/ui/uiobject.h"

class IItemImpl;
struct CharacterSnapshot;

namespace Orrin::UI {

class NumberLabel;
class TextLabel;
class UISprite;
struct SpriteFrameDef;

// The face picture a panel shows: the grey low-health face at 0 HP, else
// the hurt face.
inline constexpr int32_t kResultFaceDefeated = 2;
inline constexpr int32_t kResultFaceAlive = 4;

// The icon of an item category in an equipment row (the item lists'
// category icons on the icon atlas); null for a category without one (tags
// and every category past materials), whose icon stays hidden.
const SpriteFrameDef* ResultEquipIcon(int32_t category);

class EquipStatus : public UIObject, public Tweener<EquipStatus> {
 public:
  static constexpr int32_t kRows = 3;
  static constexpr float kAppearShift = 40.0f;

  // Row 0, 1 or 2: each sits 20 px further right and 60 px lower.
  explicit EquipStatus(int32_t row);
  ~EquipStatus() override;

  void Build() override;
  void Update(float frameTime) override { Tweener<EquipStatus>::Update(frameTime); }

  // Shows the item, or an empty row (plate and level caption only) for null.
  void SetEquip(const IItemImpl* item);
  // Slides in from 40 px to the right and fades in after the delay; the row
  // is invisible (own alpha 0) until then. A slide still running is first
  // jumped to its end, so the row ends in place.
  void PlayAppear(float delay);
  // Jumps the position tween, then the alpha tween, to its end; a tween that
  // is not playing is left alone.
  void FinishAppear();

  int32_t GetRow() const { return row_; }
  NumberLabel* GetLevel() const { return level_; }
  TextLabel* GetName() const { return name_; }
  UISprite* GetIcon() const { return icon_; }
  UISprite* GetBackground() const { return background_; }

 private:
  int32_t row_;
  NumberLabel* level_ = nullptr;
  TextLabel* name_ = nullptr;
  UISprite* icon_ = nullptr;
  UISprite* background_ = nullptr;
};

class ActorStatus : public UIObject, public Tweener<ActorStatus> {
 public:
  static constexpr float kAppearShift = 20.0f;
  static constexpr float kAppearSeconds = 1.0f;
  // Between the rows' appear delays.
  static constexpr float kRowDelay = 0.2f;

  ActorStatus();
  ~ActorStatus() override;

  void Build() override;
  void Update(float frameTime) override { Tweener<ActorStatus>::Update(frameTime); }

  // Fills the panel from a member of a run's result; only the player's panel
  // shows satiety.
  void SetActor(const CharacterSnapshot& member, bool isPlayer);
  // The panel's appear animation after the delay, its rows' 0.2 s apart
  // after the same delay; as for a row, a slide still running ends first.
  void PlayAppear(float delay);
  // Jumps the panel's position and alpha tweens to their ends, then each
  // row's; a tween that is not playing is left alone.
  void FinishAppear();

  NumberLabel* GetLevel() const { return level_; }
  NumberLabel* GetHp() const { return hp_; }
  NumberLabel* GetMaxHp() const { return maxHp_; }
  NumberLabel* GetPower() const { return power_; }
  NumberLabel* GetMaxPower() const { return maxPower_; }
  NumberLabel* GetSatiety() const { return satiety_; }
  NumberLabel* GetMaxSatiety() const { return maxSatiety_; }
  UISprite* GetSatietyCaption() const { return satietyCaption_; }
  UISprite* GetPortraitOverlay() const { return portraitOverlay_; }
  UISprite* GetFace() const { return face_; }
  EquipStatus* GetRow(int32_t row) const { return row >= 0 && row < EquipStatus::kRows ? rows_[row] : nullptr; }

 private:
  NumberLabel* level_ = nullptr;
  NumberLabel* hp_ = nullptr;
  NumberLabel* maxHp_ = nullptr;
  NumberLabel* power_ = nullptr;
  NumberLabel* maxPower_ = nullptr;
  NumberLabel* satiety_ = nullptr;
  NumberLabel* maxSatiety_ = nullptr;
  UISprite* satietyCaption_ = nullptr;
  UISprite* portraitOverlay_ = nullptr;
  UISprite* face_ = nullptr;
  EquipStatus* rows_[EquipStatus::kRows] = {};
};

}  // namespace Orrin::UI
