#pragma once
// The status screen: one party member at a time with its large picture, its
// name, its numbers and ability text, its three equipment bars and, for a
// partner, its four tactics. The player walks a focus over the bars with the
// direction keys; on a filled equipment bar the item's orb description slides
// in from the right while the two right-hand panels fade out; choosing an
// equipment bar asks the owner to open the equipment choice, choosing a
// tactic changes the shown partner's tactics (the player says a line), the
// return bar or the cancel key asks the owner to close the screen.
//
// One tree serves three owners, told apart by the layout kind:
//   DungeonPlayer / DungeonPartner   the dungeon's partner menu (StatusRoot),
//                                    the floor's player or one of its partners
//   ResultPlayer / ResultPartner     the result screen, a member of a RunResult
//   CharacterSelect                  a character by actor type, with the party
//                                    actor's or else the stored entry's items
// The owner links the bars for a layout kind (LinkBars), then shows someone
// (SetActor, ShowResultMember or ShowCharacter); keys 30 and 31 step through
// the party by themselves. Close requests and the equipment choice leave the
// screen as events to the ancestors (EvtCloseRequestMsg from "StatusMenu" or
// "BackBar", EvtSetFocusMsg "OpenEquipWindow" from "EquipBar").
//
// The floor is read through the floor source the owner hands over (the
// running dungeon's map); without one, nobody is on the floor. Main thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "game/ui/uiobject.h"

class CActor;
class CDungeonMap;
struct CharacterEquipment;
struct RunResult;

namespace Orrin::UI {

class ActorImage;
class BackBar;
class EquipBar;
class HelpBar;
class ItemDescWindow;
class NameBar;
class OperationInfo;
class SkillInfo;
class EvtSetFocusMsg;
class EvtVKeyDown;
class StatusInfo;
class UIEvent;

// The floor whose player and partners the status screen shows (null: none).
using StatusFloorSource = std::function<CDungeonMap*()>;

class StatusMenu : public UIObject {
 public:
  static constexpr int32_t kClassId = UIClassId("StatusMenu");
  // The shown index of the player; partners count from 0.
  static constexpr int32_t kPlayerIndex = -1;
  static constexpr int32_t kEquipSlots = 3;

  // Who owns the screen and what it shows; any other value links no bar.
  enum LayoutKind : int32_t {
    LayoutDungeonPlayer = 0,
    LayoutDungeonPartner = 1,
    LayoutResultPlayer = 2,
    LayoutResultPartner = 3,
    LayoutCharacterSelect = 4,
  };

  explicit StatusMenu(StatusFloorSource floor = {});
  ~StatusMenu() override;

  void Build() override;
  // The two right-hand panels fade against the description's slide.
  void Update(float frameTime) override;
  // Shows the description window (parked off-screen) and the picture.
  void OnActivate() override;
  // Hides the description window; the picture lets its texture go.
  void OnDeactivate() override;
  bool OnEvent(const std::shared_ptr<UIEvent>& event) override;

  void SetFloorSource(StatusFloorSource floor) { floor_ = std::move(floor); }

  // Sets the layout kind and links the bars of that kind into one vertical
  // ring (tactics, equipment, return); the return bar takes the focus and the
  // description window is hidden. A kind outside 0..4 changes no link.
  void LinkBars(int32_t layoutKind);
  // Shows floor member index (kPlayerIndex, or a partner index that exists).
  void SetActor(int32_t index);
  // Shows a member of the record: its player for who < 0 or with bit 7 set,
  // else partner who. The record is not owned and must outlive the showing.
  void ShowResultMember(const RunResult* record, int32_t who);
  // Shows a character by actor type outside the dungeon's party list.
  void ShowCharacter(int32_t actorType);
  // The help line of a result member, by layout kind and partners.
  void SetResultHelpText(bool hasPartners);

  int32_t GetLayoutKind() const { return layoutKind_; }
  int32_t GetShownIndex() const { return shownIndex_; }
  int32_t GetShownCharacter() const { return shownCharacter_; }
  const RunResult* GetRecord() const { return record_; }

  OperationInfo* GetTacticsGroup() const { return tactics_; }
  // Equipment bar of slot 0 (weapon), 1 (shield) or 2 (amulet); null otherwise.
  EquipBar* GetEquipBar(int32_t slot) const;
  BackBar* GetBackBar() const { return backBar_; }
  NameBar* GetNameBar() const { return nameBar_; }
  StatusInfo* GetStatusPanel() const { return statusPanel_; }
  SkillInfo* GetSkillPanel() const { return skillPanel_; }
  HelpBar* GetHelpBar() const { return helpBar_; }
  ActorImage* GetPicture() const { return picture_; }
  ItemDescWindow* GetDescWindow() const { return descWindow_; }

 private:
  bool HandleDungeonEvent(const UIEvent& event);
  bool HandleResultEvent(const UIEvent& event);
  bool HandleCharacterSelectEvent(const UIEvent& event);
  // Cancel asks to close; the tab keys step over the player and `partners`
  // partners and `show` the next one (with the cursor sound). False when the
  // keys do nothing here.
  bool HandleMemberKeys(const EvtVKeyDown& keys, int32_t partners, const std::function<void(int32_t)>& show);
  // Slides the description in over a filled equipment bar that took the
  // focus, out over an empty one; false for any other message.
  bool FollowEquipFocus(const EvtSetFocusMsg& focus);
  void SendCloseRequest();
  // The shown floor member's tactics (the player says a line on a change).
  void ChangeOperation(int32_t operation);
  // The shown character's tactics: its party actor's, else its stored entry's.
  void ChangeStoredOperation(int32_t operation);
  void SpeakOperation(CActor& player, int32_t operation);
  // Name, picture and ability text of the actor type.
  void ShowIdentity(int32_t actorType, bool isPlayer);
  void SetHelpText(const char* key);
  CDungeonMap* Floor() const { return floor_ ? floor_() : nullptr; }
  // The player for kPlayerIndex, else the partner; null when not on the floor.
  CActor* FloorMember(int32_t index) const;
  int32_t FloorPartnerCount() const;
  // The floor's first party actor (player, then partners) of the type, or null.
  CActor* FloorActorOfType(int32_t actorType) const;
  // The game data's stored entry of the character; made when asked to add.
  CharacterEquipment* StoredEntry(int32_t actorType, bool add) const;
  // The shown index after key 30 (back) or 31, wrapping over the player.
  static int32_t StepIndex(int32_t index, int32_t partners, bool back);

  StatusFloorSource floor_;
  const RunResult* record_ = nullptr;
  int32_t layoutKind_ = LayoutDungeonPartner;
  int32_t shownIndex_ = kPlayerIndex;
  int32_t shownCharacter_ = -1;
  OperationInfo* tactics_ = nullptr;
  std::array<EquipBar*, kEquipSlots> equipBars_{};
  BackBar* backBar_ = nullptr;
  NameBar* nameBar_ = nullptr;
  StatusInfo* statusPanel_ = nullptr;
  SkillInfo* skillPanel_ = nullptr;
  HelpBar* helpBar_ = nullptr;
  ActorImage* picture_ = nullptr;
  ItemDescWindow* descWindow_ = nullptr;
};

}  // namespace Orrin::UI
