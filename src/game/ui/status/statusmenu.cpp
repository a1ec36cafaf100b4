/*
 * Builds the status screen's tree, fills it with one character at a time and answers the keys and
 * focus messages that reach it. A character comes from SetActor (a party member on the floor),
 * ShowResultMember (a run result) or ShowCharacter (an actor type, on the floor or in the save).
 * LinkBars has to run before them: it stores the layout kind that picks the help text, the
 * starting focus and the event handler. Messages from the equipment bars move the description
 * window, and Update fades the two panels by its slide. Floor actors and save entries are looked
 * up at each use; the run result stays a borrowed pointer.
 */
#include "game/ui/status/statusmenu.h"

#include "game/actor/actor.h"
#include "game/dictionaries/actortypes.h"
#include "game/dungeon/dungeonmap.h"
#include "game/files/textkeyhash.h"
#include "game/sound/soundenums.h"
#include "game/state/consttext.h"
#include "game/state/gamedata.h"
#include "game/state/gamerandom.h"
#include "game/state/rankingtable.h"
#include "game/services/gameservices.h"
#include "game/ui/gradientsprite.h"
#include "game/ui/helpbar.h"
#include "game/ui/status/actorimage.h"
#include "game/ui/status/itemdescwindow.h"
#include "game/ui/status/statusart.h"
#include "game/ui/status/statusbars.h"
#include "game/ui/status/statuspanels.h"
#include "game/ui/textlabel.h"
#include "game/ui/uievent.h"
#include "game/ui/uiroot.h"
#include "game/ui/uiservices.h"
#include "game/ui/uisprite.h"
#include "game/ui/uitextures.h"
#include "vx/system/logging.h"

namespace Orrin::UI {

namespace {

// Unsigned copies of the class ids, so that they compare with SenderId without a signed/unsigned
// mix.
constexpr uint32_t kStatusEquipBarId = static_cast<uint32_t>(EquipBar::kClassId);
constexpr uint32_t kStatusOperationBarId = static_cast<uint32_t>(OperationBar::kClassId);

// Layout of the tree (canvas pixels; the menu stands at (0, 0)).
constexpr float kEquipHeadX = -7.0f;
constexpr float kEquipHeadY = 418.0f;
constexpr float kEquipBarX = 10.0f;
constexpr float kEquipBarY = 453.0f;
// Equipment slot n stands at kEquipBarY + n * 55, so the three bars are at y 453, 508 and 563.
constexpr float kBarStep = 55.0f;
constexpr float kPictureX = 640.0f;
constexpr float kDimAlpha = 0.7f;
constexpr float kHelpBarDepth = 1.0f;  // above the description window (depth 0)
constexpr uint32_t kDimColour = 0xFF000000u;
// The texture load value of the picture.
constexpr int32_t kPictureLoadValue = 1;

// The operation lines of the two players who have their own.
constexpr int32_t kTalvoOperationVoices[] = {8486, 8488, 8489, 8490};
// Indexed by operation, like the table above, and not in rising order: operation 0 plays 6511,
// operation 3 plays 6509. Sorting the entries would give operations the wrong line.
constexpr int32_t kMarvosseOperationVoices[] = {6511, 6512, 6510, 6509};
constexpr float kTalvoOwnLineChance = 0.5f;
// Has to agree with OperationInfo::kBarCount and the length of both voice tables, because an
// operation that passes the check against it indexes them directly.
constexpr int32_t kOperationCount = 4;
constexpr int kOperationGroup = static_cast<int>(eVoiceGroup::Operation);

// Names of texts, not texts: SetHelpText hashes them for GetConstText, so a misspelt name still
// compiles.
const char* const kHelpPartner1 = "HelpBar_SThelpPartner1";
const char* const kHelpPartner2 = "HelpBar_SThelpPartner2";
const char* const kHelpPlayer1 = "HelpBar_SThelpPlayer1";
const char* const kHelpPlayer3 = "HelpBar_SThelpPlayer3";
const char* const kHelpPlayer4 = "HelpBar_SThelpPlayer4";
const char* const kHelpPlayer5 = "HelpBar_SThelpPlayer5";

// Guards the lookups by character: -1 and ActorTypeCount itself both fail.
bool IsCharacterType(int32_t actorType) { return actorType >= 0 && actorType < ActorTypeCount; }

// The key help while someone is shown, by layout kind.
const char* ShownHelpKey(int32_t layoutKind) {
  // Serves SetActor and ShowCharacter. ShowResultMember goes through SetResultHelpText instead,
  // which also weighs whether the result has partners.
  switch (layoutKind) {
    case StatusMenu::LayoutDungeonPlayer:
    case StatusMenu::LayoutDungeonPartner: return kHelpPartner2;
    case StatusMenu::LayoutResultPlayer:
    case StatusMenu::LayoutResultPartner: return kHelpPlayer4;
    case StatusMenu::LayoutCharacterSelect: return kHelpPlayer5;
    default: return kHelpPartner1;
  }
}

// The type id is compared first because the static_cast itself checks nothing; an event of another
// type gives null, which the handlers use to go on to the focus messages.
const EvtVKeyDown* AsKeyDown(const UIEvent& event) {
  return event.GetTypeId() == EvtVKeyDown::kTypeId ? static_cast<const EvtVKeyDown*>(&event) : nullptr;
}

const EvtSetFocusMsg* AsFocus(const UIEvent& event) {
  return event.GetTypeId() == EvtSetFocusMsg::kTypeId ? static_cast<const EvtSetFocusMsg*>(&event) : nullptr;
}

// A message without a sender gives 0, so it is handled as coming from neither kind of bar instead
// of dereferencing null.
uint32_t SenderId(const EvtSetFocusMsg& focus) {
  return focus.sender != nullptr ? static_cast<uint32_t>(focus.sender->GetId()) : 0u;
}

uint32_t Request(const EvtSetFocusMsg& focus) { return static_cast<uint32_t>(focus.requestId); }

}  // namespace

// Keeps only the floor source. The pieces are made in Build, which is why several methods test
// their pointers for null first.
StatusMenu::StatusMenu(StatusFloorSource floor) : UIObject(kClassId, true), floor_(std::move(floor)) {}

StatusMenu::~StatusMenu() = default;

// Children are made in the order they are listed; each AddChild puts its
// child first, so the dim layer, made last, is drawn first.
void StatusMenu::Build() {
  // Hidden until FollowEquipFocus opens it on an item or OnActivate shows it.
  descWindow_ = new ItemDescWindow(0);
  AddChild(descWindow_);
  descWindow_->Hide();

  tactics_ = new OperationInfo();
  AddChild(tactics_);

  {
    const ScopedUITexture trim(kMenuTextureGroup, statusart::kTrimTexture, kAtlasLoadFlags);
    UITextureHandle handle = trim.Share();
    auto* head = new UISprite(0, handle, statusart::FrameDef(statusart::HeadEquip));
    head->SetPosition(kEquipHeadX, kEquipHeadY);
    AddChild(head);
  }

  for (int32_t slot = 0; slot < kEquipSlots; ++slot) {
    // All three bars carry the class id as their id. FollowEquipFocus recognises an equipment bar
    // by it, so an id per slot would stop the description from following the focus.
    auto* bar = new EquipBar(EquipBar::kClassId, slot);
    bar->SetPosition(kEquipBarX, kEquipBarY + kBarStep * static_cast<float>(slot));
    AddChild(bar);
    equipBars_[static_cast<size_t>(slot)] = bar;
  }

  backBar_ = new BackBar();
  AddChild(backBar_);
  nameBar_ = new NameBar();
  AddChild(nameBar_);
  statusPanel_ = new StatusInfo();
  AddChild(statusPanel_);
  skillPanel_ = new SkillInfo();
  AddChild(skillPanel_);

  helpBar_ = new HelpBar(0, GetConstText(HashFnv1String(kHelpPartner1)));
  AddChild(helpBar_);
  // Over the description window, whose frame reaches down into the bar.
  helpBar_->SetDepth(kHelpBarDepth);

  // Made after the bars and panels and before the dim layer, so it is drawn over the dim layer and
  // behind the rest.
  picture_ = new ActorImage(kPictureLoadValue);
  AddChild(picture_);
  picture_->SetWorldPosition(kPictureX, 0.0f);

  auto* dim = new GradientSprite(0, kCanvasWidth, kCanvasHeight, kDimColour, kDimColour, 1);
  dim->SetAlpha(kDimAlpha);
  AddChild(dim);
}

void StatusMenu::Update(float /*frameTime*/) {
  // A hidden window stands out, whatever end its slide was left at.
  const float shown = descWindow_ != nullptr && descWindow_->IsActive() ? descWindow_->GetSlideProgress() : 0.0f;
  // The panels fade out as the description slides in: a slide progress of 0.25 gives them alpha
  // 0.75, a full slide of 1 gives 0. SetAlpha is called only when the value differs, so a resting
  // window costs no change per frame.
  const float alpha = 1.0f - shown;
  if (statusPanel_ != nullptr && statusPanel_->GetAlpha() != alpha) statusPanel_->SetAlpha(alpha);
  if (skillPanel_ != nullptr && skillPanel_->GetAlpha() != alpha) skillPanel_->SetAlpha(alpha);
}

void StatusMenu::OnActivate() {
  if (descWindow_ != nullptr) descWindow_->Show();
  if (picture_ != nullptr) picture_->Show();
}

void StatusMenu::OnDeactivate() {
  if (descWindow_ != nullptr) descWindow_->Hide();
  if (picture_ != nullptr) picture_->Deactivate();
}

// Null for a slot outside the three, and also before Build has filled the array.
EquipBar* StatusMenu::GetEquipBar(int32_t slot) const {
  return slot >= 0 && slot < kEquipSlots ? equipBars_[static_cast<size_t>(slot)] : nullptr;
}

// Links the shown bars into a closed ring for up and down and resets the focus. Before Build it
// returns without even storing the layout kind, so a call that early has to be repeated.
void StatusMenu::LinkBars(int32_t layoutKind) {
  if (tactics_ == nullptr || backBar_ == nullptr) return;
  // Stored before any focus changes, since a bar reports taking the focus to its ancestors and
  // OnEvent picks the handler by this value. A kind without a case below is stored too, but the
  // links stay as they were.
  layoutKind_ = layoutKind;
  EquipBar* eb0 = equipBars_[0];
  EquipBar* eb1 = equipBars_[1];
  EquipBar* eb2 = equipBars_[2];
  switch (layoutKind) {
    case LayoutDungeonPartner:
    case LayoutCharacterSelect:
      // Going down, the ring is return bar, operations 0 to 3, equipment 0 to 2, return bar. Both
      // ends need linking: LinkBars sets the operation bars' side, the calls below set the
      // neighbours' side.
      tactics_->LinkBars(backBar_, eb0);
      eb0->SetNeighbours(tactics_->GetBar(OperationInfo::kBarCount - 1), eb1, nullptr, nullptr);
      eb1->SetNeighbours(eb0, eb2, nullptr, nullptr);
      eb2->SetNeighbours(eb1, backBar_, nullptr, nullptr);
      backBar_->SetNeighbours(eb2, tactics_->GetBar(0), nullptr, nullptr);
      break;
    case LayoutDungeonPlayer:
    case LayoutResultPlayer:
    case LayoutResultPartner:
      // The operation bars are left out of this ring. For a player their group is hidden and could
      // not take the focus; for a result partner they only display the recorded operation.
      eb0->SetNeighbours(backBar_, eb1, nullptr, nullptr);
      eb1->SetNeighbours(eb0, eb2, nullptr, nullptr);
      eb2->SetNeighbours(eb1, backBar_, nullptr, nullptr);
      backBar_->SetNeighbours(eb2, eb0, nullptr, nullptr);
      break;
    default: break;
  }
  // The return bar is part of both rings and outside the tactics group that a player's view hides,
  // so it can start every layout. The other bars then drop the focus, which leaves exactly one
  // focused.
  backBar_->SetFocused(true);
  for (EquipBar* bar : equipBars_) bar->SetFocused(false);
  for (int32_t i = 0; i < OperationInfo::kBarCount; ++i) tactics_->GetBar(i)->SetFocused(false);
  descWindow_->Hide();
}

void StatusMenu::SetActor(int32_t index) {
  // Leaves the run result behind, so HandleResultEvent no longer acts on it. The index is stored
  // even when no member is found; StepIndex brings such a value back into range at the next tab
  // key.
  record_ = nullptr;
  shownIndex_ = index;
  CActor* actor = FloorMember(index);
  if (actor == nullptr || statusPanel_ == nullptr) {
    VX_LOG_ERROR << "StatusMenu: no party member " << index << " on the floor to show";
    return;
  }
  const bool isPlayer = index == kPlayerIndex;
  statusPanel_->SetActor(*actor, isPlayer);
  ShowIdentity(actor->actorType_, isPlayer);
  for (int32_t slot = 0; slot < kEquipSlots; ++slot) {
    // The bar borrows the item. An empty slot is passed on as null, which also clears the previous
    // character's item from the bar.
    equipBars_[static_cast<size_t>(slot)]->SetItem(actor->GetEquipment(static_cast<eEquipSlot>(slot)));
  }
  if (isPlayer) {
    skillPanel_->Hide();
    tactics_->Hide();
  } else {
    skillPanel_->Show();
    tactics_->Show();
    tactics_->MarkOperation(*actor);
  }
  picture_->Show();
  SetHelpText(ShownHelpKey(layoutKind_));
  // A tactics value outside the four bars (a damaged save) leaves the focus
  // on the return bar rather than on no bar at all.
  const int32_t tactic = actor->partnerTactics_;
  // Only a floor partner starts on an operation: with tactic 2 the focus goes from the return bar
  // to operation bar 2. Other layouts keep the focus LinkBars set.
  if (layoutKind_ == LayoutDungeonPartner && tactic >= 0 && tactic < kOperationCount) {
    backBar_->SetFocused(false);
    for (EquipBar* bar : equipBars_) bar->SetFocused(false);
    tactics_->FocusBar(tactic);
    descWindow_->Hide();
  }
}

// The record is borrowed and has to outlive the display: the bars keep raw pointers to its items,
// and HandleResultEvent reads it again at each key.
void StatusMenu::ShowResultMember(const RunResult* record, int32_t who) {
  record_ = record;
  shownIndex_ = who;
  if (record == nullptr || statusPanel_ == nullptr) return;
  // Bit 7 marks the player as well as any negative number.
  const bool isPlayer = who < 0 || (who & 0x80) != 0;
  // Examples of the test above: -1, 128 and 255 mean the player, 0 to 127 a partner. With two
  // partners, 2 finds no member and is logged.
  const CharacterSnapshot* member = nullptr;
  if (isPlayer) {
    member = &record->player;
  } else if (static_cast<size_t>(who) < record->partners.size()) {
    member = &record->partners[static_cast<size_t>(who)];
  }
  if (member == nullptr) {
    VX_LOG_ERROR << "StatusMenu: the run result has no partner " << who << " to show";
    return;
  }
  // Every form of the player's number becomes kPlayerIndex here, because StepIndex and the layout
  // choice compare with that value alone.
  shownIndex_ = isPlayer ? kPlayerIndex : who;
  statusPanel_->SetResultMember(*record, shownIndex_);
  ShowIdentity(member->actorType, isPlayer);
  for (int32_t slot = 0; slot < kEquipSlots; ++slot) {
    equipBars_[static_cast<size_t>(slot)]->SetItem(member->items[static_cast<size_t>(slot)].get());
  }
  if (isPlayer) {
    skillPanel_->Hide();
    tactics_->Hide();
  } else {
    skillPanel_->Show();
    tactics_->Show();
    // Takes the operation from the record, not from a live actor; a value outside 0..3 marks no
    // bar.
    tactics_->MarkOperationIndex(member->behaviourOrder);
  }
  SetResultHelpText(!record->partners.empty());
}

void StatusMenu::ShowCharacter(int32_t actorType) {
  // Kept apart from shownIndex_: this layout names its character by type, and
  // ChangeStoredOperation uses it to find the same one again.
  shownCharacter_ = actorType;
  if (statusPanel_ == nullptr) return;
  statusPanel_->Hide();
  ShowIdentity(actorType, false);
  tactics_->Show();
  // Starts as all nulls, so a character found neither on the floor nor in the save shows three
  // empty slots instead of the previous one's items.
  std::array<IItemImpl*, kEquipSlots> items{};
  // The floor actor goes before the save entry, and ChangeStoredOperation searches in the same
  // order, so a change lands in the source that is on display. Keep the two in step.
  if (CActor* actor = FloorActorOfType(actorType)) {
    for (int32_t slot = 0; slot < kEquipSlots; ++slot) {
      items[static_cast<size_t>(slot)] = actor->GetEquipment(static_cast<eEquipSlot>(slot));
    }
    tactics_->MarkOperation(*actor);
  } else if (CharacterEquipment* entry = StoredEntry(actorType, true)) {
    for (int32_t slot = 0; slot < kEquipSlots; ++slot) {
      items[static_cast<size_t>(slot)] = entry->items[static_cast<size_t>(slot)].get();
    }
    tactics_->MarkStoredOperation(*entry);
  } else {
    tactics_->MarkOperationIndex(-1);
  }
  for (int32_t slot = 0; slot < kEquipSlots; ++slot) {
    equipBars_[static_cast<size_t>(slot)]->SetItem(items[static_cast<size_t>(slot)]);
  }
  skillPanel_->Show();
  picture_->Show();
  descWindow_->Hide();
  SetHelpText(ShownHelpKey(layoutKind_));
}

// Unlike ShownHelpKey, lets the partners decide: a result layout gets kHelpPlayer3 with at least
// one partner and kHelpPlayer4 with none.
void StatusMenu::SetResultHelpText(bool hasPartners) {
  const char* key = kHelpPartner1;
  switch (layoutKind_) {
    case LayoutDungeonPlayer: key = hasPartners ? kHelpPlayer1 : kHelpPartner2; break;
    case LayoutDungeonPartner: key = hasPartners ? kHelpPartner1 : kHelpPartner2; break;
    case LayoutResultPlayer:
    case LayoutResultPartner: key = hasPartners ? kHelpPlayer3 : kHelpPlayer4; break;
    case LayoutCharacterSelect: key = kHelpPlayer5; break;
    default: break;
  }
  SetHelpText(key);
}

bool StatusMenu::OnEvent(const std::shared_ptr<UIEvent>& event) {
  if (event == nullptr) return false;
  // The orb list over the description holds every key and message.
  if (descWindow_ != nullptr && descWindow_->IsOrbWindowOpen()) return true;
  switch (layoutKind_) {
    case LayoutDungeonPlayer:
    case LayoutDungeonPartner: return HandleDungeonEvent(*event);
    case LayoutResultPlayer:
    case LayoutResultPartner: return HandleResultEvent(*event);
    case LayoutCharacterSelect: return HandleCharacterSelectEvent(*event);
    default: return false;
  }
}

// Shared by the floor and result layouts, which differ in the partner count and in how show
// displays the next member. Cancel wins over the tab keys, and tab left over tab right when both
// are down.
bool StatusMenu::HandleMemberKeys(const EvtVKeyDown& keys, int32_t partners,
                                  const std::function<void(int32_t)>& show) {
  if (keys.HasKey(MenuCancel)) {
    SendCloseRequest();
    return true;
  }
  if (!keys.HasKey(MenuTabLeft) && !keys.HasKey(MenuTabRight)) return false;
  const int32_t next = StepIndex(shownIndex_, partners, keys.HasKey(MenuTabLeft));
  // With nobody else to step to, the key is left untaken and no sound plays.
  if (next == shownIndex_) return false;
  show(next);
  UIServices::getInstance().PlaySe(SoundCursor);
  return true;
}

bool StatusMenu::HandleDungeonEvent(const UIEvent& event) {
  if (const EvtVKeyDown* keys = AsKeyDown(event)) {
    return HandleMemberKeys(*keys, FloorPartnerCount(), [this](int32_t next) {
      // Relinking comes first: SetActor reads the layout kind for its help text and focus, and
      // LinkBars afterwards would put the focus back on the return bar.
      LinkBars(next == kPlayerIndex ? LayoutDungeonPlayer : LayoutDungeonPartner);
      SetActor(next);
    });
  }
  const EvtSetFocusMsg* focus = AsFocus(event);
  if (focus == nullptr) return false;
  if (FollowEquipFocus(*focus)) return true;
  // The equipment choice goes on to the owner's root.
  if (Request(*focus) == kOpenEquipWindowRequest) return false;
  // An operation bar sends two kinds of message: its decision, which changes the operation, and
  // its taking the focus, which only slides the description out. Both return false and so stay
  // untaken.
  if (SenderId(*focus) == kStatusOperationBarId) {
    if (Request(*focus) == kSetOperationRequest) {
      ChangeOperation(static_cast<int32_t>(focus->argument1));
    } else {
      descWindow_->Slide(false);
    }
    return false;
  }
  // The return bar took the focus.
  descWindow_->Slide(false);
  return true;
}

bool StatusMenu::HandleResultEvent(const UIEvent& event) {
  if (record_ == nullptr) return false;
  if (const EvtVKeyDown* keys = AsKeyDown(event)) {
    return HandleMemberKeys(*keys, static_cast<int32_t>(record_->partners.size()), [this](int32_t next) {
      // Same order as on the floor: ShowResultMember picks its help text by the layout kind set
      // here.
      LinkBars(next == kPlayerIndex ? LayoutResultPlayer : LayoutResultPartner);
      ShowResultMember(record_, next);
    });
  }
  const EvtSetFocusMsg* focus = AsFocus(event);
  if (focus == nullptr) return false;
  if (FollowEquipFocus(*focus)) return true;
  if (Request(*focus) == kOpenEquipWindowRequest) return false;
  descWindow_->Slide(false);
  return true;
}

// Has no tab stepping, as one character is shown by type. Besides cancel, only the equipment bars'
// focus messages are taken; the return bar's is acted on but left untaken, unlike in the other two
// handlers.
bool StatusMenu::HandleCharacterSelectEvent(const UIEvent& event) {
  if (const EvtVKeyDown* keys = AsKeyDown(event)) {
    if (!keys->HasKey(MenuCancel)) return false;
    SendCloseRequest();
    return true;
  }
  const EvtSetFocusMsg* focus = AsFocus(event);
  if (focus == nullptr) return false;
  if (FollowEquipFocus(*focus)) return true;
  if (Request(*focus) == kOpenEquipWindowRequest) return false;
  if (SenderId(*focus) == kStatusOperationBarId && Request(*focus) == kSetOperationRequest) {
    ChangeStoredOperation(static_cast<int32_t>(focus->argument1));
    return false;
  }
  descWindow_->Slide(false);
  return false;
}

bool StatusMenu::FollowEquipFocus(const EvtSetFocusMsg& focus) {
  if (SenderId(focus) != kStatusEquipBarId || Request(focus) != kSelectEquipBarRequest) return false;
  // The pointer travels as an integer, so the sender has to put in exactly an IItemImpl pointer;
  // null stands for an empty slot.
  const auto* item = reinterpret_cast<const IItemImpl*>(focus.argument1);
  if (item != nullptr) {
    // The item is set before the window shows and slides in, so that it does not appear with the
    // previous item.
    descWindow_->Open(item);
    if (!descWindow_->IsActive()) descWindow_->Show();
    descWindow_->Slide(true);
  } else {
    descWindow_->Slide(false);
  }
  return true;
}

// Only asks: the menu does not hide itself, and closing is left to the ancestor that takes the
// message.
void StatusMenu::SendCloseRequest() {
  SendEventToAncestors(std::make_shared<EvtCloseRequestMsg>(kClassId, EvtCloseRequestMsg::kCancelled));
}

void StatusMenu::ChangeOperation(int32_t operation) {
  CActor* actor = FloorMember(shownIndex_);
  // The shown partner may have died or left the floor while the screen is open; the choice is then
  // refused with a sound and nothing is written.
  if (actor == nullptr || !actor->IsAlive()) {
    UIServices::getInstance().PlaySe(SoundMenuRefused);
    return;
  }
  if (operation < 0 || operation >= kOperationCount) return;
  // Compared before the write below; after it the two would be equal and no line would be spoken.
  // Choosing the operation already in force skips the voice but still marks the bar and plays the
  // decision sound.
  if (operation != actor->partnerTactics_) {
    if (CActor* player = FloorMember(kPlayerIndex)) SpeakOperation(*player, operation);
  }
  actor->partnerTactics_ = static_cast<int16_t>(operation);
  tactics_->MarkOperation(*actor);
  UIServices::getInstance().PlaySe(SoundDecide);
}

void StatusMenu::ChangeStoredOperation(int32_t operation) {
  if (operation < 0 || operation >= kOperationCount) return;
  if (CActor* actor = FloorActorOfType(shownCharacter_)) {
    actor->partnerTactics_ = static_cast<int16_t>(operation);
    // Marks are redrawn from the value just stored, so the bars show what the actor holds.
    tactics_->MarkOperation(*actor);
  } else if (CharacterEquipment* entry = StoredEntry(shownCharacter_, false)) {
    // Without adding: if there is no entry, nothing is changed and the decision sound stays out.
    entry->behaviourOrder = static_cast<int16_t>(operation);
    tactics_->MarkStoredOperation(*entry);
  } else {
    return;
  }
  UIServices::getInstance().PlaySe(SoundDecide);
}

// The player speaks, not the partner who gets the order. The operation has to be 0..3, as it
// indexes the tables unchecked; ChangeOperation tests it first.
void StatusMenu::SpeakOperation(CActor& player, int32_t operation) {
  CActorVoice& voice = player.voice_;
  const auto line = static_cast<size_t>(operation);
  switch (static_cast<eActorType>(player.actorType_)) {
    case eActorType::Talvo:
      if (GameRandom::Instance().chance(kTalvoOwnLineChance)) {
        voice.PlayVoice(kTalvoOperationVoices[line]);
      } else {
        voice.PlaySystemVoice(kOperationGroup, -1);
      }
      break;
    case eActorType::Marvosse: voice.PlayVoice(kMarvosseOperationVoices[line]); break;
    default:
      // A line per operation needs at least four in the group: with three, operation 3 would have
      // none, so the group's system voice is played for every operation.
      if (voice.GetGroupCount(kOperationGroup) >= kOperationCount) {
        voice.PlayVoiceAt(kOperationGroup, operation);
      } else {
        voice.PlaySystemVoice(kOperationGroup, -1);
      }
      break;
  }
}

void StatusMenu::ShowIdentity(int32_t actorType, bool isPlayer) {
  if (!IsCharacterType(actorType)) {
    // A damaged party entry: no table has a row for it, so nothing is looked up.
    VX_LOG_ERROR << "StatusMenu: actor type " << actorType << " is not a character; no name, picture or ability";
    // Emptied so that the previous character's name, picture and ability do not stay on screen
    // beside the new one's items.
    nameBar_->GetNameLabel()->SetText("");
    picture_->SetImageIndex(ActorImage::kNoPicture);
    skillPanel_->GetTextLabel()->SetText("");
    return;
  }
  nameBar_->SetName(actorType, isPlayer);
  picture_->SetImageIndex(actorType);
  skillPanel_->SetCharacter(actorType);
}

void StatusMenu::SetHelpText(const char* key) {
  if (helpBar_ != nullptr) helpBar_->SetText(GetConstText(HashFnv1String(key)));
}

// Null without a floor. The actor is asked for at each use and not kept, so no stale pointer
// remains when the party or the map changes.
CActor* StatusMenu::FloorMember(int32_t index) const {
  CDungeonMap* map = Floor();
  return map != nullptr ? map->PartyMember(index) : nullptr;
}

int32_t StatusMenu::FloorPartnerCount() const {
  CDungeonMap* map = Floor();
  return map != nullptr ? static_cast<int32_t>(map->GetFriends().size()) : 0;
}

CActor* StatusMenu::FloorActorOfType(int32_t actorType) const {
  CDungeonMap* map = Floor();
  if (map == nullptr) return nullptr;
  CActor* player = map->GetViewer();
  // The viewer is tested separately, as the search that follows covers only the friends.
  if (player != nullptr && player->actorType_ == actorType) return player;
  return map->FindFriend(actorType);
}

// The result points into the save data, so a write through it changes the save. With add the entry
// is made when missing; without it a missing one gives null.
CharacterEquipment* StatusMenu::StoredEntry(int32_t actorType, bool add) const {
  GameData* game = GameServices::getInstance().gameData;
  // A type outside the tables gets no entry of the save.
  if (game == nullptr || !IsCharacterType(actorType)) return nullptr;
  // The range test has to come before this narrowing: -1 would turn into 65535 and be searched for
  // as a type.
  const auto type = static_cast<uint16_t>(actorType);
  if (CharacterEquipment* entry = game->FindCharacterEquipment(type)) return entry;
  return add ? &game->GetOrAddCharacterEquipment(type) : nullptr;
}

// Steps through the player and the partners as a ring. With two partners, forward from 1 gives 2,
// which is out of range and wraps to the player; back from the player wraps to partner 1. A stray
// index recovers as well: from 5, forward leads to the player and back to partner 1.
int32_t StatusMenu::StepIndex(int32_t index, int32_t partners, bool back) {
  int32_t next = back ? index - 1 : index + 1;
  if (back && (next < kPlayerIndex || next >= partners)) next = partners - 1;
  if (!back && (next >= partners || next < kPlayerIndex)) next = kPlayerIndex;
  return next;
}

}  // namespace Orrin::UI
