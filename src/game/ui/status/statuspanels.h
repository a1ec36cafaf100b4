#pragma once
// The status screen's right-hand panels: StatusInfo, thirteen numbers of the
// member shown (the last four, satiety and barrage power, only for the
// player), and SkillInfo, the character's ability text under a header. Both
// sit at (0, 0), so their children's positions are canvas positions; the
// status menu fills them and drives their own alpha. Main thread only.
#include <array>
#include <cstdint>

#include "game/ui/uiobject.h"

class CActor;
struct RunResult;

namespace Orrin::UI {

class NumberLabel;
class SlicedSprite;
class TextLabel;
class UISprite;

class StatusInfo final : public UIObject {
 public:
  // The numbers, in the order of the labels.
  enum Value : int32_t {
    Level = 0,
    Experience,
    NextLevelExperience,
    Hp,
    MaxHp,
    Power,
    MaxPower,
    Attack,
    Defense,
    Satiety,       // player only
    MaxSatiety,    // player only
    Barrage,       // player only
    MaxBarrage,    // player only
    ValueCount,
  };

  StatusInfo();

  // From a live actor: its own values, the attack and defence of its worn
  // equipment (a negative sum shows 0), the party's barrage stock and the
  // actor's maximum barrage. The player-only rows show for the player only.
  void SetActor(const CActor& actor, bool isPlayer);
  // From a finished run: the player when who < 0, else partner who (a
  // partner past the record's list shows nothing new, logged).
  void SetResultMember(const RunResult& record, int32_t who);

  // Null before Build or outside the values.
  NumberLabel* GetLabel(int32_t value) const;
  UISprite* GetPlayerSprite() const { return playerSprite_; }

  void Build() override;

 private:
  void ShowPlayerRows(bool shown);

  std::array<NumberLabel*, ValueCount> labels_{};
  UISprite* playerSprite_ = nullptr;
};

class SkillInfo final : public UIObject {
 public:
  SkillInfo();

  // The ability text of the actor type (LibraryAbilityTable); a type without
  // one shows empty text (logged).
  void SetCharacter(int32_t actorType);

  TextLabel* GetTextLabel() const { return text_; }

  void Build() override;

 private:
  TextLabel* text_ = nullptr;
};

}  // namespace Orrin::UI
