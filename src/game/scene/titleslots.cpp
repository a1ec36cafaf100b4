// The title's save-slot window: choosing a slot, copying and deleting saves, the slots' summaries.
#include "game/scene/titlescene.h"

#include <cstdint>
#include <string>

#include "game/resource/texturecontainer.h"
#include "game/services/gameservices.h"
#include "game/state/consttext.h"
#include "game/state/textformat.h"
#include "game/title/commonconfirmwindow.h"
#include "game/title/saveslotwindow.h"
#include "game/title/titleroot.h"
#include "game/ui/hud/playerstatusframe.h"
#include "game/ui/uitextures.h"

namespace {

using TitleUIObject::CommonConfirmWindow;
using TitleUIObject::SaveDataWarningWindow;
using TitleUIObject::SelectSaveSlotWindow;

// Save-manager slot of a slot-window choice.
int32_t slotKindOfChoice(int32_t choice) {
  // The window answers with choices 0 and 1 but is itself addressed by save-manager kinds
  // (SelectSlot, SetSlotInfo), so its answers pass through here first. A choice other than 0 or 1
  // becomes NoSlot.
  return choice == 0 ? CSaveManager::Slot1 : choice == 1 ? CSaveManager::Slot2 : CSaveManager::NoSlot;
}

}  // namespace

// The first floor's HUD cuts the main character's skin at once as it is
// built, a 10 MiB picture, in the frame that changes scenes. Asked for in the
// background while the player chooses a slot, it is decoded by then. It has
// the HUD's priority (kept once loaded), so the handle's end frees nothing.
void CTitleScene::loadHudSkinAhead() {
  CTextureContainer* textures = container_;
  // A filled handle means the skin was already asked for, so reopening the window asks for
  // nothing. After a null from getTexture the handle is still empty and the next opening tries
  // again.
  if (textures == nullptr || hudSkinAhead_.get() != nullptr) return;
  constexpr uint8_t kKeptInTheBackground = Orrin::UI::kAtlasLoadFlags & ~CTextureContainer::kModeMask;
  if (TextureEntry* entry = textures->getTexture(Orrin::UI::kMenuTextureGroup,
                                                 Orrin::UI::PlayerStatusFrame::DefaultSkinTexture(),
                                                 kKeptInTheBackground)) {
    // The handle takes hold of the entry before the hold from getTexture is given back, so the
    // entry is not without a holder in between.
    hudSkinAhead_.Assign(entry);
    textures->releaseTexture(entry);
  }
}

// Called once per frame; slotStep_ carries the flow between calls. Step 0 opens the window, 1
// waits for its choice, 2 for the overwrite warning, 3 and 4 for the two confirm questions, 5 for
// the save thread. No step blocks: a window still open just returns SlotFlowGoesOn. The final
// results leave slotStep_ where it was, and SlotFresh and SlotLoad also leave the root and
// background shown.
int32_t CTitleScene::updateSlotSelect(bool newGame) {
  TitleUIObject::TitleRoot& root = ui_->Root();
  SelectSaveSlotWindow& slots = *root.saveSlots;
  SaveDataWarningWindow& warning = *root.saveDataWarning;
  CommonConfirmWindow& confirm = *root.confirm;
  CSaveManager* saves = host_.saves;
  const auto present = [saves](int32_t kind) { return saves && saves->IsFilePresent(kind); };
  const auto decoded = [this](int32_t kind) { return isSlotDecoded(kind); };
  // The slot a copy writes (its target) or a deletion empties.
  const auto writtenSlot = [&slots] {
    return slotKindOfChoice(slots.GetCommand() == SelectSaveSlotWindow::Copy ? slots.GetTargetSlot()
                                                                             : slots.GetChosenSlot());
  };
  const auto showSlots = [&] {
    slots.Show();
    slotStep_ = 1;
  };
  switch (slotStep_) {
    case 0: {
      root.Show();
      root.backGround->Show();
      slots.SetHeading(GetConstText(newGame ? "TitleScene_ChoiceSaveSlot_NewGame" : "TitleScene_ChoiceSaveSlot_Continue"));
      slots.Show();
      loadHudSkinAhead();
      int32_t slot = CSaveManager::Slot1;
      if (newGame) {
        // The first slot without a file is offered, or Slot1 when both have one. Presence counts
        // here, not decoding: with an undecodable file in Slot1 and nothing in Slot2, the cursor
        // starts on Slot2.
        slot = !present(CSaveManager::Slot1)   ? CSaveManager::Slot1
               : !present(CSaveManager::Slot2) ? CSaveManager::Slot2
                                               : CSaveManager::Slot1;
        warning.SetMode(SaveDataWarningWindow::OverwriteWarning);
      } else if (saves) {
        const bool first = decoded(CSaveManager::Slot1), second = decoded(CSaveManager::Slot2);
        const int64_t t1 = saves->GetSummary(CSaveManager::Slot1).saveTime;
        const int64_t t2 = saves->GetSummary(CSaveManager::Slot2).saveTime;
        // Continue starts on the newer save that decodes. With times 100 and 200 and both
        // decoding, Slot2 is picked; with equal times, or when neither decodes, it stays Slot1.
        if (second && (!first || t2 > t1)) slot = CSaveManager::Slot2;
      }
      slots.SelectSlot(slot);
      slotStep_ = 1;
      return SlotFlowGoesOn;
    }
    case 1: {
      if (!slots.IsClosed()) return SlotFlowGoesOn;
      slots.Hide();
      const int32_t slot = slotKindOfChoice(slots.GetChosenSlot());
      const int32_t target = slotKindOfChoice(slots.GetTargetSlot());
      switch (slots.GetCommand()) {
        case SelectSaveSlotWindow::StartOrLoad:
          // The slot becomes current before the warning is answered, so declining leaves it set
          // until the next start or load choice replaces it.
          if (saves) saves->SetCurrentSlot(slot);
          if (!newGame && decoded(slot)) return SlotLoad;
          // An empty slot starts at once; a slot with a file (one that does
          // not load, from Continue) is overwritten only after the warning.
          if (!present(slot)) return SlotFresh;
          warning.Show();
          slotStep_ = 2;
          return SlotFlowGoesOn;
        case SelectSaveSlotWindow::Copy:
          askQuestion(FormatConstText("TitleScene_Copy_Body", {slot - 1, target - 1}),
                      CommonConfirmWindow::CopyIcon);
          slotStep_ = 3;
          return SlotFlowGoesOn;
        case SelectSaveSlotWindow::Delete:
          askQuestion(FormatConstText("TitleScene_Delete_Body", {slot - 1}),
                      CommonConfirmWindow::DeleteIcon);
          slotStep_ = 3;
          return SlotFlowGoesOn;
        default:
          root.backGround->Hide();
          root.Hide();
          // The only save may have been deleted meanwhile: Continue is no
          // place for the cursor then.
          if (!saveExists() && getCursorEntry() == ContinueEntry) static_cast<void>(moveCursor(0));
          return SlotBack;
      }
    }
    case 2:
      if (!warning.IsClosed()) return SlotFlowGoesOn;
      warning.Hide();
      if (warning.GetResult() == 1) return SlotFresh;
      showSlots();
      return SlotFlowGoesOn;
    case 3: {
      if (!confirm.IsClosed()) return SlotFlowGoesOn;
      confirm.Hide();
      if (confirm.GetResult() != CommonConfirmWindow::FirstOption) {
        showSlots();
        return SlotFlowGoesOn;
      }
      const int32_t written = writtenSlot();
      // A second question comes up when the slot to be changed holds a file. Copying onto an empty
      // slot therefore asks once, while deleting an existing save asks twice.
      if (present(written)) {
        const bool copy = slots.GetCommand() == SelectSaveSlotWindow::Copy;
        askQuestion(FormatConstText("TitleScene_Save_Copy_Overwrite", {written - 1}),
                    copy ? CommonConfirmWindow::CopyIcon : CommonConfirmWindow::DeleteIcon);
        slotStep_ = 4;
        return SlotFlowGoesOn;
      }
      [[fallthrough]];
    }
    case 4:
      // Arriving by fallthrough from step 3, slotStep_ is still 3 and there is no second answer to
      // read, so the check is skipped.
      if (slotStep_ == 4) {
        if (!confirm.IsClosed()) return SlotFlowGoesOn;
        confirm.Hide();
        if (confirm.GetResult() != CommonConfirmWindow::FirstOption) {
          showSlots();
          return SlotFlowGoesOn;
        }
      }
      // The request has to be queued before step 5 is entered, because that step takes an idle
      // save manager to mean the work is over.
      copyOrDeleteSlot();
      confirm.Show();
      confirm.ShowMessage(GetConstText("TitleScene_Save_Message"));
      slotStep_ = 5;
      return SlotFlowGoesOn;
    case 5:
      if (saves && !saves->IsIdle()) return SlotFlowGoesOn;
      confirm.Hide();
      // The entries are refilled before the window reappears, so it opens on the slots as the copy
      // or deletion left them.
      refreshSlotInfo();
      showSlots();
      return SlotFlowGoesOn;
    default:
      return SlotFlowGoesOn;
  }
}

// Reads the command and slots back from the closed window, so it belongs after a confirmed Copy or
// Delete: any command other than Copy is treated as a deletion.
void CTitleScene::copyOrDeleteSlot() {
  const SelectSaveSlotWindow& slots = *ui_->Root().saveSlots;
  CSaveManager* saves = host_.saves;
  if (!saves) return;
  const int32_t slot = slotKindOfChoice(slots.GetChosenSlot());
  if (slots.GetCommand() == SelectSaveSlotWindow::Copy) {
    saves->RequestCopy(slot, slotKindOfChoice(slots.GetTargetSlot()));
  } else {
    saves->RequestDelete(slot);
  }
}

std::string CTitleScene::PlaceName(const RouteDescSet& routes, const SlotSummary& summary) {
  const RouteDesc* route = routes.GetRoute(summary.currentDungeon);
  if (route == nullptr) return {};
  // The summary's floor is looked up one higher, so a stored floor 0 searches for floor 1. A
  // missing or unnamed zone falls back to the dungeon's name.
  const ZoneDesc* zone = routes.FindZone(summary.currentDungeon, summary.floor + 1);
  return zone != nullptr && !zone->name.empty() ? zone->name : route->name;
}

void CTitleScene::refreshSlotInfo() {
  SelectSaveSlotWindow& slots = *ui_->Root().saveSlots;
  for (int32_t kind : {CSaveManager::Slot1, CSaveManager::Slot2}) {
    // A file that did not decode shows as an empty slot.
    const bool shown = host_.saves && host_.saves->IsFilePresent(kind) && isSlotDecoded(kind);
    if (!shown) {
      slots.SetSlotVisible(kind, false);
      // Hiding alone would leave the previous save's figures in the entry, for example after a
      // deletion, so they are cleared as well.
      slots.SetSlotInfo(kind, 0, 0, 0, 0, "");
      continue;
    }
    const SlotSummary& summary = host_.saves->GetSummary(kind);
    slots.SetSlotVisible(kind, true);
    // The string from PlaceName is a temporary that lives until this call returns, so the pointer
    // is good only during the call.
    slots.SetSlotInfo(kind, summary.saveTime, static_cast<int64_t>(summary.playTime), summary.turnCount,
                      summary.challengeCount, PlaceName(routes_, summary).c_str());
  }
}
