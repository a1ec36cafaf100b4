/*
 * Runs the choice of a party for a route: candidate lists taken from the game data fill the select
 * menu, its result is copied into chosenPlayer_ and chosenPartner_, and ApplyParty writes that
 * pair to the floor and the game data. FillCandidates has to come before StartSelection, which
 * reads the partner list, and TakeChoice before ApplyParty. The selection and the storage screen
 * take turns: opening the storage hides the selection, and UpdateStorage brings it back.
 */
#include "game/menu/partnerchoicelist.h"

#include "game/actor/actor.h"
#include "game/dictionaries/routedesc.h"
#include "game/dungeon/dungeonmap.h"
#include "game/item/inventory.h"
#include "game/item/item.h"
#include "game/item/storageitemmanager.h"
#include "game/art/characterportraits.h"
#include "game/menu/characterselectwindow.h"
#include "game/menu/storagemenu.h"
#include "game/resource/texturecontainer.h"
#include "game/services/gameservices.h"
#include "game/state/gamedata.h"
#include "game/state/consttext.h"
#include "game/state/playrecord.h"
#include "game/state/textformat.h"
#include "game/menu/dialogwindow.h"
#include "game/ui/select/characterselectmenu.h"
#include "game/ui/select/characterselectroots.h"
#include "game/ui/uiservices.h"
#include "vx/system/logging.h"

namespace {

// The portraits are loaded at once.
constexpr uint8_t kRoutePortraitLoad = 1;

// An empty slot counts as not cursed, so it can still be opened.
bool RouteSlotCursed(const IItemImpl* item) {
  return item != nullptr && (item->flags_ & ItemStateFlags::Cursed) != 0;
}

}  // namespace

void AskRouteQuestion(DungeonMenuController& menus, const DungeonMenuHost& host, const char* key) {
  const char* pattern = GetConstText(key);
  const char* zone = host.zoneName ? host.zoneName() : nullptr;
  // Without a zone name the pattern is used as it stands, so a "{0}" in it would stay visible; a
  // missing text becomes an empty question.
  const std::string text = zone != nullptr ? FormatText(key, pattern != nullptr ? pattern : "", {zone})
                                           : std::string(pattern != nullptr ? pattern : "");
  menus.ShowDialog(text, DialogWindow::YesNo, true, false, false, true);
}

void PlayRouteDeparture() { Orrin::UI::UIServices::getInstance().PlaySe(Orrin::UI::SoundRefused); }

// The map callback is copied into the root and called at each request, so the root follows a
// change of floor. The equip callback holds this, which ties the root's life to this object. The
// root starts deactivated until ShowSelection.
PartnerChoiceList::PartnerChoiceList(DungeonMenuController& controller, DungeonMenuHost host)
    : controller_(controller), host_(std::move(host)), storage_(std::make_unique<StorageMenu>(controller)) {
  root_ = new Orrin::UI::CharacterSelectRoot([map = host_.map] { return map ? map() : nullptr; });
  root_->SetShownCallback([](bool) {});
  root_->SetOpenEquipCallback([this](int32_t character, int32_t slot) { OnOpenEquipWindow(character, slot); });
  tree_.SetRoot(root_);
  root_->Deactivate();
}

// The portraits are raw pointers, so the vector's own destruction would not give them back. The
// storage screen is reset by hand because the member order would destroy it after the tree.
PartnerChoiceList::~PartnerChoiceList() {
  ReleasePortraits();
  storage_.reset();
  tree_.Destroy();
}

Orrin::UI::CharacterSelectMenu* PartnerChoiceList::GetSelectMenu() const { return root_->GetMenu(); }

// A missing table and an index outside it end the same way, with null and a warning; without a
// table the warning counts 0 routes.
const RouteDesc* PartnerChoiceList::FindRoute(int32_t routeIndex, const char* menu) const {
  const RouteDescSet* routes = host_.routes ? host_.routes() : nullptr;
  const RouteDesc* route = routes != nullptr ? routes->GetRoute(routeIndex) : nullptr;
  if (route == nullptr) {
    VX_LOG_WARNING << menu << ": route " << routeIndex << " is not among the "
                 << (routes != nullptr ? routes->GetRouteCount() : 0) << " routes of the table; the menu closes";
  }
  return route;
}

void PartnerChoiceList::FillCandidates(const RouteDesc& route) {
  Orrin::UI::CharacterSelectMenu* menu = root_->GetMenu();
  // The lists are emptied before the services are checked, so that without game data no candidates
  // of an earlier route remain.
  menu->playerCandidates.clear();
  menu->partnerCandidates.clear();
  const GameData* game = GameServices::getInstance().gameData;
  PlayRecord* records = GameServices::getInstance().playRecord;
  if (game == nullptr || records == nullptr) {
    VX_LOG_WARNING << "PartnerChoiceList: no game data to take the candidates from; nobody is offered";
  } else {
    route.GetSelectablePlayers(game->vars, menu->playerCandidates);
    // The list ends with -1, the grid's place for going alone: a route with
    // one partner to take along offers that partner or nobody.
    route.GetSelectablePartners(game->vars, *records, menu->partnerCandidates);
  }
  // The portraits of an earlier filling are given back first, or the list would grow with each
  // opening. A character in both lists is looked up twice and held twice, which matches the two
  // releases later. An entry without a portrait is left out.
  ReleasePortraits();
  for (const auto* list : {&menu->playerCandidates, &menu->partnerCandidates}) {
    for (int32_t type : *list) {
      if (TextureEntry* portrait = GetCharacterIconTexture(type, kRoutePortraitLoad)) portraits_.push_back(portrait);
    }
  }
}

void PartnerChoiceList::StartSelection(const RouteDesc& route) {
  chosenPlayer_ = -1;
  chosenPartner_ = -1;
  Orrin::UI::CharacterSelectMenu* menu = root_->GetMenu();
  // The closing -1 counts as an entry: a list of 7 and -1 has size 2 and leaves a partner choice,
  // while -1 alone, or an empty list, has fewer than 2 and skips it.
  menu->Reset(route.solo || menu->partnerCandidates.size() < 2);
  ShowSelection();
}

// Does not reset the menu, so the candidates stay as they were. The lock keeps the key that closed
// a dialog or the storage screen from also acting on the selection.
void PartnerChoiceList::ShowSelection() {
  root_->Activate();
  root_->Show();
  LockKeysUntilReleased();
}

void PartnerChoiceList::HideSelection() {
  root_->Hide();
  root_->Deactivate();
}

bool PartnerChoiceList::IsSelectionDone() const { return root_->GetMenu()->finished; }

// A cancelled selection is finished too, with player -1; the partner is then forced to -1, so no
// partner is left over from the menu.
void PartnerChoiceList::TakeChoice() {
  const Orrin::UI::CharacterSelectMenu* menu = root_->GetMenu();
  chosenPlayer_ = menu->player;
  chosenPartner_ = menu->player == -1 ? -1 : menu->partner;
}

// Items come from the actor, money and fuel from the game data, so a missing player can still
// count as carrying something. An empty pack with 1 coin is enough.
bool PartnerChoiceList::CarriesAnything(const CActor* player) {
  const bool items = player != nullptr && player->inventory_ != nullptr && player->inventory_->Size() > 0;
  const GameData* game = GameServices::getInstance().gameData;
  return items || (game != nullptr && (game->moneyCarried > 0 || game->FuelCarried() > 0));
}

// The order decides when both apply: a skinDive route reports EmptyHanded even if the pack is also
// too large. Capacity is compared with the item count alone: with a capacity of 20, 20 items pass
// and 21 ask. A missing pack counts as 0.
PartnerChoiceList::CarriedCheck PartnerChoiceList::CheckCarried(const RouteDesc& route) const {
  const int carried = player_ != nullptr && player_->inventory_ != nullptr ? player_->inventory_->Size() : 0;
  if (route.skinDive && CarriesAnything(player_)) return CarriedCheck::EmptyHanded;
  if (route.inventoryCapacity < carried) return CarriedCheck::OverCapacity;
  return CarriedCheck::None;
}

// Without a current storage the answer is no, and the departure goes on without the question.
bool PartnerChoiceList::IsWarehouseNearlyFull() {
  const StorageItemManager* storage = StorageItemManager::GetCurrent();
  return storage != nullptr && storage->GetEntryCount() >= kWarehouseWarningEntries;
}

// Expects a choice already taken, with a player other than -1. The game data is written whether or
// not there is a floor.
void PartnerChoiceList::ApplyParty() {
  CDungeonMap* map = host_.map ? host_.map() : nullptr;
  if (map != nullptr) {
    const CActor* leader = map->GetViewer();
    const bool sameLeader = leader != nullptr && leader->actorType_ == chosenPlayer_;
    // When the viewer already is the chosen character, -1 is passed in place of the leader.
    CharacterSelectWindow::ReformParty(*map, sameLeader ? -1 : chosenPlayer_, chosenPartner_);
  }
  if (GameData* game = GameServices::getInstance().gameData) {
    game->SelectCharacter(static_cast<int16_t>(chosenPlayer_));
    // The old party is cleared before the new partner is added, or the former partners would stay
    // in the game data beside the new one.
    game->ClearParty();
    if (chosenPartner_ != -1) game->AddPartyMember(static_cast<int16_t>(chosenPartner_));
  }
}

void PartnerChoiceList::OnOpenEquipWindow(int32_t character, int32_t slot) {
  if (slot < 0 || slot >= CharacterEquipment::kSlots) return;
  GameData* game = GameServices::getInstance().gameData;
  const RouteDescSet* routes = host_.routes ? host_.routes() : nullptr;
  // A route is looked up here only if there is game data, so passing the stronghold test also
  // proves game is not null for the code below.
  const RouteDesc* here = game != nullptr && routes != nullptr ? routes->GetRoute(game->currentDungeon) : nullptr;
  // Equipment is changed only in a stronghold, where the warehouse is at hand.
  if (here == nullptr || !here->stronghold) return;
  CDungeonMap* map = host_.map ? host_.map() : nullptr;
  // A character walking on the floor is served from its live equipment; any other from its record
  // in the game data, which is created if it has none. So one of partner and stored is null and
  // the other is set.
  CActor* partner = map != nullptr ? map->FindFriend(character) : nullptr;
  CharacterEquipment* stored = nullptr;
  const IItemImpl* item = nullptr;
  if (partner != nullptr) {
    item = partner->GetEquipment(static_cast<eEquipSlot>(slot));
  } else {
    stored = &game->GetOrAddCharacterEquipment(static_cast<uint16_t>(character));
    item = stored->items[static_cast<size_t>(slot)].get();
  }
  Orrin::UI::UIServices& ui = Orrin::UI::UIServices::getInstance();
  // The refusal comes before the storage screen is touched, so the selection stays up and keeps
  // the keys.
  if (RouteSlotCursed(item)) {
    ui.PlaySe(Orrin::UI::SoundMenuRefused);
    return;
  }
  storage_->SetContext(player_);
  // The slot is passed one higher: slot 0 goes in as 1. The player and the slot are set before
  // Open.
  storage_->SetEquipMode(static_cast<uint8_t>(slot + 1), partner, stored);
  storage_->Open(StorageMenu::Warehouse);
  HideSelection();
  ui.PlaySe(Orrin::UI::SoundDecide);
}

// The storage screen's fade is stepped here even while it closes, when UpdateStorage no longer
// gives it keys.
void PartnerChoiceList::StepSelection(float dt) {
  tree_.Update(dt);
  if (storage_->IsOpen()) storage_->StepFade(dt);
}

void PartnerChoiceList::UpdateStorage(float dt) {
  // A closing screen is left alone; otherwise it could report its end again and be closed a second
  // time during its fade.
  if (!storage_->IsOpen() || storage_->GetState() == MenuState::Closing) return;
  // Whatever code other than Stay comes back, it ends here: the storage screen closes and the
  // owning menu stays open.
  if (storage_->Update(dt) != MenuCode::Stay) {
    // Back on the status page, its equipment bar still focused.
    storage_->Close();
    ShowSelection();
  }
}

// The storage screen is drawn last so that it lies over the selection.
void PartnerChoiceList::DrawSelection() {
  tree_.Draw();
  if (storage_->IsOpen()) storage_->Draw();
}

// The list is cleared after the release, so a second call, such as the destructor's after a menu's
// Close, gives nothing back twice.
void PartnerChoiceList::ReleasePortraits() {
  CTextureContainer* textures = GameServices::getInstance().textures;
  for (TextureEntry* portrait : portraits_) {
    if (textures != nullptr) textures->releaseTexture(portrait);
  }
  portraits_.clear();
}
