/*
 * Runs the storage counter: a choice window offers storing, taking out, storing everything and
 * fetching the materials, and one dialog serves both the question and the closing messages. Open
 * resets both windows and sets stage_, which Update then follows: from choosing through an
 * optional confirmation to a last message that closes the menu. The first two choices hand over to
 * the storage menu through the controller, while the other two do their work here. The dialog is
 * advanced in StepFade, and Update just polls it for an answer.
 */
#include "game/menu/storageservicemenu.h"

#include <vector>

#include "engine/graphics/ispritedraw.h"
#include "game/actor/actor.h"
#include "game/files/textkeyhash.h"
#include "game/item/inventory.h"
#include "game/item/storageitemmanager.h"
#include "game/menu/dialogwindow.h"
#include "game/menu/dungeonmenucontroller.h"
#include "game/menu/listcursor.h"
#include "game/menu/menudraw.h"
#include "game/art/menuframes.h"
#include "game/art/menupieces.h"
#include "game/menu/storagemenu.h"
#include "game/resource/bmpfont.h"
#include "game/services/gameservices.h"
#include "game/state/consttext.h"
#include "game/state/gamedata.h"
#include "game/ui/uiroot.h"
#include "game/ui/uiservices.h"
#include "vx/system/logging.h"

namespace {

// The cursor's position is passed to Decide as the choice, so these texts have to stand in the
// order of the choice values tested there.
constexpr uint32_t kCounterChoices[] = {
    HashFnv1String("storage_service_menu_kQuestions_0"), HashFnv1String("storage_service_menu_kQuestions_1"),
    HashFnv1String("storage_service_menu_kQuestions_2"), HashFnv1String("storage_service_menu_kQuestions_3")};
constexpr uint32_t kConfirmStoreAll = HashFnv1String("storage_service_menu_kTextConfirmStoreAll_0");
constexpr uint32_t kStoredAll = HashFnv1String("storage_service_menu_kTextStoreAll_0");
constexpr uint32_t kTookMaterials = HashFnv1String("storage_service_menu_kTakuOutAllMaterial_0");
constexpr uint32_t kCounterTitle = HashFnv1String("storage_service_menu_218");
constexpr uint32_t kCounterHelp = HashFnv1String("HelpBar_hudHelp");
// A confirmed choice that starts something.
constexpr int32_t kChoiceStartSound = 330;

void ServiceSound(int32_t id) { Orrin::UI::UIServices::getInstance().PlaySe(id); }

}  // namespace

CStorageServiceMenu::CStorageServiceMenu(DungeonMenuController& controller)
    : controller_(controller), choices_(std::make_unique<ChoiceWindow>()), dialog_(std::make_unique<DialogWindow>()) {
  // Below the counter's title bar, which the middle of the canvas would put its first choice over.
  choices_->SetLowered();
}

// Defined here, where both window types are complete, because unique_ptr needs that to delete
// them.
CStorageServiceMenu::~CStorageServiceMenu() = default;

// The dialog moves on from here and not from Update, which just polls it. Updating it there too
// would advance it twice.
bool CStorageServiceMenu::StepFade(float dt) {
  if (dialog_->IsShown()) dialog_->Update(dt);
  return Menu::StepFade(dt);
}

void CStorageServiceMenu::Open(int32_t parameter) {
  Menu::Open(parameter);
  // The window outlives a visit to the counter, so without this a second opening would list eight
  // choices instead of four.
  choices_->Clear();
  for (const uint32_t text : kCounterChoices) choices_->Add(GetConstText(text));
  choices_->Show();
  dialog_->Hide();
  stage_ = Choosing;
  // Keeps the key press that opened the counter from also confirming its first choice.
  LockKeysUntilReleased();
}

void CStorageServiceMenu::ShowMessage(uint32_t text, int32_t kind) {
  // Sounds on, the cursor on No, cancel answers No, no shade.
  dialog_->Show(GetConstText(text), kind, true, true, false, false);
}

// Returns how many items are still in the bag, so 0 means everything went, or that there was no
// bag.
int CStorageServiceMenu::StoreEverything(CActor* actor) {
  CInventory* bag = actor != nullptr ? actor->inventory_ : nullptr;
  StorageItemManager* storage = StorageItemManager::GetCurrent();
  if (bag == nullptr || storage == nullptr) {
    VX_LOG_WARNING << "Storage counter: " << (bag == nullptr ? "no bag" : "no warehouse")
                   << " to store from; nothing is stored";
    return bag != nullptr ? bag->Size() : 0;
  }
  // A stored item leaves the bag, so the walk stays where it is; one that
  // stays is stepped over.
  const int steps = bag->Size();
  int position = 0;
  // The step count is fixed before the bag shrinks, so an item is tried once. With A, B and C
  // where B is refused: A leaves and B moves to position 0, B stays and the position becomes 1,
  // then C leaves, and the result is 1.
  for (int n = 0; n < steps && position < bag->Size(); ++n) {
    IItemImpl* item = bag->Items()[static_cast<size_t>(position)];
    if (!StorageMenu::StoreInWarehouse(*storage, item)) ++position;
  }
  if (GameData* game = GameServices::getInstance().gameData) game->StoreDungeonItems();
  return bag->Size();
}

void CStorageServiceMenu::Decide(uint8_t choice) {
  switch (choice) {
    // The parameter is the side the storage menu opens on: the carried items for storing, the
    // warehouse for taking out.
    case Store: controller_.Open(eMenuType::Storage, StorageMenu::Carried); break;
    case TakeOut: controller_.Open(eMenuType::Storage, StorageMenu::Warehouse); break;
    case StoreAll:
      ShowMessage(kConfirmStoreAll, DialogWindow::YesNo);
      stage_ = ConfirmingStoreAll;
      break;
    // Takes the remaining choice, the materials, which runs at once with no question and goes
    // straight to the closing message.
    default:
      if (GameData* game = GameServices::getInstance().gameData) game->WithdrawMaterials();
      ShowMessage(kTookMaterials, DialogWindow::Ok);
      stage_ = Closing;
      break;
  }
}

int32_t CStorageServiceMenu::Update(float dt) {
  using namespace Orrin::UI;
  switch (stage_) {
    case Choosing:
      choices_->Update(dt);
      if (!choices_->IsDecided()) {
        const bool up = MenuKeyRepeat(MenuCursorUp);
        if (up || MenuKeyRepeat(MenuCursorDown)) {
          choices_->SetCursor(StepRing(choices_->GetCursor(), choices_->GetCount(), up));
          ServiceSound(SoundCursor);
        } else if (MenuKeyPressed(MenuOk)) {
          choices_->Decide();
          ServiceSound(kChoiceStartSound);
        } else if (MenuKeyPressed(MenuCancel)) {
          ServiceSound(SoundCancel);
          return MenuCode::CloseAll;
        }
        return MenuCode::Stay;
      }
      // The keys wait while the confirmed choice plays out.
      if (choices_->IsFinished()) Decide(choices_->GetCursor());
      return MenuCode::Stay;
    case ConfirmingStoreAll: {
      const int32_t answer = dialog_->Poll();
      // A negative answer means that the dialog is still waiting.
      if (answer < 0) return MenuCode::Stay;
      dialog_->Hide();
      // First is Yes in this dialog and Ok in the closing one. Another answer leaves the counter
      // altogether and does not go back to the choices.
      if (answer != DialogWindow::First) return MenuCode::CloseAll;
      const int kept = StoreEverything(context_);
      if (kept > 0) VX_LOG_INFO << "Storage counter: the warehouse is full; " << kept << " items stay carried";
      // The same dialog is used again for the message, which is why the question was hidden first.
      ShowMessage(kStoredAll, DialogWindow::Ok);
      stage_ = Closing;
      return MenuCode::Stay;
    }
    // The closing stage: the menu stays until the message is confirmed.
    default:
      if (dialog_->Poll() != DialogWindow::First) return MenuCode::Stay;
      dialog_->Hide();
      return MenuCode::CloseAll;
  }
}

void CStorageServiceMenu::Draw() {
  Orrin::Graphics::IOrrinSpriteDraw* sprites = GameServices::getInstance().sprites;
  if (sprites == nullptr || !IsOpen()) return;
  const float fade = GetFade();
  sprites->fillRect(vx::Color{0.0f, 0.0f, 0.0f, 0.7f * fade}, nullptr);
  // A dialog stands alone over the dark fill, with the title and the choices left out. No sprite
  // colour has been set at this point, so there is none to restore.
  if (dialog_->IsShown()) {
    dialog_->Draw();
    return;
  }
  if (stage_ == Choosing) {
    sprites->setColor(1.0f, 1.0f, 1.0f, fade);
    DrawMenuThreePieces(sprites, GetMenuTexture(MenuTexture::WindowParts), menuframes::TitleBar,
                        Orrin::Graphics::Rect{311, 81, 969, 136}, 42.0f, 42.0f, false);
    if (Orrin::FontLib::CBmpFont* font = GameServices::getInstance().Font(kFirstFont)) {
      const char* title = GetConstText(kCounterTitle);
      const float width = static_cast<float>(font->getTextWidth(title, 0));
      // Centres the title on x 640, rounded to a whole pixel: a width of 201 gives 640 - 100.5 +
      // 0.5 = 540.
      DrawTextAt(sprites, font, title, static_cast<float>(static_cast<int>(640.0f - width / 2.0f + 0.5f)), 85.0f, 0.0f,
                 kWhite);
    }
    DrawMenuHelpText(sprites, GetConstText(kCounterHelp), 0);
  }
  choices_->Draw();
  sprites->setColor(1.0f, 1.0f, 1.0f, 1.0f);
}
