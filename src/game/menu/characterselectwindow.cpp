/*
 * Runs the page where a player and a partner are picked, and applies the pick to the floor. Open
 * fills the candidate lists and fetches their portraits; Update advances the UI tree and keeps the
 * frame time, which Poll passes to the storage screen. Poll also acts on a confirmed choice
 * through ReformParty and then asks the owner to close. The page and the storage screen take turns
 * with the keys: the root is deactivated when storage opens and activated again when storage is
 * left.
 */
#include "game/menu/characterselectwindow.h"

#include <algorithm>
#include <array>

#include "game/actor/actor.h"
#include "game/dictionaries/actortypes.h"
#include "game/dictionaries/routedesc.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/item/item.h"
#include "game/art/characterportraits.h"
#include "game/menu/configurationmenu.h"
#include "game/menu/storagemenu.h"
#include "game/resource/texturecontainer.h"
#include "game/services/gameservices.h"
#include "game/state/gamedata.h"
#include "game/state/playrecord.h"
#include "game/ui/select/characterselectmenu.h"
#include "game/ui/select/characterselectroots.h"
#include "game/ui/uiservices.h"
#include "vx/system/logging.h"

namespace {

// The characters who also appear as another type: either one counts as the other.
constexpr std::array<std::array<int32_t, 2>, 3> kSameCharacterTypes{{
    {ActorTypeOf(eActorType::Nevelisk), ActorTypeOf(eActorType::PlayerNevelisk)},
    {ActorTypeOf(eActorType::Frelka), ActorTypeOf(eActorType::PlayerFrelka)},
    {ActorTypeOf(eActorType::Morlevan), ActorTypeOf(eActorType::PlayerMorlevan)},
}};
// The portraits are loaded at once.
constexpr uint8_t kPortraitLoadMode = 1;

// Reduces a type to one id per character: PlayerFrelka gives Frelka, and a type outside the table
// gives itself.
int32_t CharacterOf(int32_t type) {
  for (const auto& pair : kSameCharacterTypes) {
    if (type == pair[1]) return pair[0];
  }
  return type;
}

// Negative ids never match. Without that test, a choice of -1 would count as the same character as
// another -1.
bool SameCharacter(int32_t a, int32_t b) { return a >= 0 && b >= 0 && CharacterOf(a) == CharacterOf(b); }

bool SlotCursed(const IItemImpl* item) { return item != nullptr && (item->flags_ & ItemStateFlags::Cursed) != 0; }

// A bystander who is now in the party leaves the floor for the while.
void TakeOffFloor(CDungeonMap& map, CActor& actor) {
  map.DetachFromCell(&actor);
  // Hidden is the mark ReformParty looks for when it decides whom to bring back.
  actor.stateFlags_ = static_cast<uint16_t>(actor.stateFlags_ | ActorState::Hidden);
  actor.visible_ = 0;
  actor.ClearActionPoints();
  actor.conditions_.RemoveAll();
}

// A bystander who left the party stands where he stood, or as near as the floor allows.
void BringBack(CDungeonMap& map, CActor& actor) {
  Orrin::Primitive::QzPoint cell = actor.GetPoints();
  // The tries run from best to worst and stop at the first success: his own cell, then a search
  // around it as wide as the map's longer side, then a random room cell.
  const bool free =
      map.CanEnter(map.GetCellAt(cell), &actor, false) ||
      map.FindFreeCellAround(cell, &actor, std::max(map.GetWidth(), map.GetHeight()), actor.GetPoints(), false) ||
      map.FindRandomRoomCell(cell, &actor, 0);
  if (!free) {
    VX_LOG_WARNING << "CharacterSelectWindow: no cell takes bystander type " << actor.actorType_
                   << " back; it stays off the floor";
    return;
  }
  map.PutGameObj(cell.x, cell.y, &actor);
  FloatPoint pixel;
  // The drawing position is set from the cell at once, since the cell found may not be the one he
  // left.
  actor.CellToPixel(pixel, cell);
  actor.pixelPos_ = pixel;
}

}  // namespace

CharacterSelectWindow::CharacterSelectWindow(ConfigurationMenu& owner)
    : owner_(owner), storage_(std::make_unique<StorageMenu>(owner.GetController())) {
  const DungeonMenuHost& host = owner_.GetHost();
  // The root gets its own copy of the map getter and calls it when it needs the floor, so it
  // follows a change of floor; an empty getter gives null.
  root_ = new Orrin::UI::ConfigCharacterSelectRoot([map = host.map] { return map ? map() : nullptr; });
  root_->SetShownCallback([](bool) {});
  root_->SetOpenEquipCallback([this](int32_t character, int32_t slot) { OnOpenEquipWindow(character, slot); });
  tree_.SetRoot(root_);
  // No key reaches the page before it opens.
  root_->Deactivate();
}

CharacterSelectWindow::~CharacterSelectWindow() {
  ReleasePortraits();
  storage_.reset();
  tree_.Destroy();
}

bool CharacterSelectWindow::Open() {
  root_->Activate();
  root_->Show();
  Orrin::UI::CharacterSelectMenu* menu = root_->GetMenu();
  menu->playerCandidates.clear();
  menu->partnerCandidates.clear();
  const RouteDesc* route = owner_.GetRoute();
  const GameData* game = GameServices::getInstance().gameData;
  PlayRecord* records = GameServices::getInstance().playRecord;
  if (route == nullptr || game == nullptr || records == nullptr) {
    VX_LOG_WARNING << "CharacterSelectWindow: " << (route == nullptr ? "no route" : "no game data")
                   << " to take the candidates from; the page offers nobody";
  } else {
    route->GetSelectablePlayers(game->vars, menu->playerCandidates);
    // The list ends with -1, the grid's place for going alone.
    route->GetSelectablePartners(game->vars, *records, menu->partnerCandidates);
  }
  root_->ShowMainWindow();
  // Portraits of an earlier opening go back first, so opening twice without a Close does not keep
  // them held.
  ReleasePortraits();
  for (const auto* list : {&menu->playerCandidates, &menu->partnerCandidates}) {
    for (int32_t type : *list) {
      // A type in both lists is fetched twice and stored twice, which gives each successful fetch
      // its own release. Entries without a portrait are not stored.
      if (TextureEntry* portrait = GetCharacterIconTexture(type, kPortraitLoadMode)) portraits_.push_back(portrait);
    }
  }
  LockKeysUntilReleased();
  return true;
}

void CharacterSelectWindow::Close() {
  ReleasePortraits();
  if (storage_->IsOpen()) storage_->Close();
  root_->Deactivate();
  LockKeysUntilReleased();
}

// The list is emptied even when there is no texture container, so a second call, as from Close and
// then the destructor, releases nothing twice.
void CharacterSelectWindow::ReleasePortraits() {
  CTextureContainer* textures = GameServices::getInstance().textures;
  for (TextureEntry* portrait : portraits_) {
    if (textures != nullptr) textures->releaseTexture(portrait);
  }
  portraits_.clear();
}

void CharacterSelectWindow::Update(float dt) {
  // Poll gets no time of its own, so the storage screen's Update there uses the time kept here.
  frameTime_ = dt;
  tree_.Update(dt);
  if (storage_->IsOpen()) storage_->StepFade(dt);
}

void CharacterSelectWindow::Draw() {
  tree_.Draw();
  if (storage_->IsOpen()) storage_->Draw();
}

int32_t CharacterSelectWindow::Poll() {
  using namespace Orrin::UI;
  // A storage screen that is fading out still counts as open, but it must not be updated for keys
  // or closed a second time.
  if (storage_->IsOpen() && storage_->GetState() != MenuState::Closing) {
    if (storage_->Update(frameTime_) != MenuCode::Stay) {
      // Back on the status page, its equipment bar still focused.
      storage_->Close();
      root_->Activate();
    }
  }
  // The party is re-formed before the page is hidden and the owner is asked to close. Without a
  // floor the choice is lost, yet the menus still close.
  if (root_->IsChanged()) {
    const CharacterSelectMenu* menu = root_->GetMenu();
    const DungeonMenuHost& host = owner_.GetHost();
    if (CDungeonMap* map = host.map ? host.map() : nullptr) {
      ReformParty(*map, menu->player, menu->partner);
    } else {
      VX_LOG_WARNING << "CharacterSelectWindow: no floor to re-form the party on; the choice is dropped";
    }
    root_->Hide();
    root_->Deactivate();
    owner_.RequestCloseAll();
  }
  return root_->IsDone() ? 1 : -1;
}

// Looks for the character as the floor's leader, then among the friends, and turns to the
// equipment kept in the game data only when he is not on the floor. The slot must be within
// CharacterEquipment::kSlots; any other is ignored without a sound.
void CharacterSelectWindow::OnOpenEquipWindow(int32_t character, int32_t slot) {
  if (slot < 0 || slot >= CharacterEquipment::kSlots) return;
  CActor* player = owner_.GetPlayer();
  const DungeonMenuHost& host = owner_.GetHost();
  CDungeonMap* map = host.map ? host.map() : nullptr;
  CActor* actor = nullptr;
  if (map != nullptr && map->GetViewer() != nullptr && map->GetViewer()->actorType_ == character) {
    actor = map->GetViewer();
  } else if (map != nullptr) {
    actor = map->FindFriend(character);
  }
  CharacterEquipment* stored = nullptr;
  const IItemImpl* item = nullptr;
  if (actor != nullptr) {
    item = actor->GetEquipment(static_cast<eEquipSlot>(slot));
  } else if (GameData* game = GameServices::getInstance().gameData) {
    stored = &game->GetOrAddCharacterEquipment(static_cast<uint16_t>(character));
    item = stored->items[static_cast<size_t>(slot)].get();
  }
  if (actor == nullptr && stored == nullptr) {
    VX_LOG_WARNING << "CharacterSelectWindow: type " << character << " is not on the floor and no game data keeps "
                   << "its equipment; slot " << slot << " is not opened";
  }
  if (SlotCursed(item) || (actor == nullptr && stored == nullptr)) {
    Orrin::UI::UIServices::getInstance().PlaySe(Orrin::UI::SoundMenuRefused);
    return;
  }
  storage_->SetContext(player);
  // Exactly one of actor and stored is set here, and it tells the storage screen whose equipment
  // to change. The mode counts from 1, so slot 0 gives 1 and slot 2 gives 3.
  storage_->SetEquipMode(static_cast<uint8_t>(slot + 1), actor, stored);
  storage_->Open(StorageMenu::Warehouse);
  // The storage screen has the keys until it closes.
  root_->Deactivate();
  Orrin::UI::UIServices::getInstance().PlaySe(Orrin::UI::SoundDecide);
}

void CharacterSelectWindow::ReformParty(CDungeonMap& map, int32_t player, int32_t partner) {
  const FloorPopulation& population = map.GetPopulation();
  if (CGameObjManager* objects = population.objects) {
    // The bystanders are copied out first, so that moving them does not disturb a walk over the
    // manager's own list.
    std::vector<CActor*> bystanders;
    for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
      auto* actor = static_cast<CActor*>(obj);
      if (actor->category_ == eActorCategory::NonPlayer) bystanders.push_back(actor);
    }
    // Who leads once the choice is made: a bystander of that character stays
    // away even when the choice kept the leader (-1).
    const int32_t leader = player != -1 ? player : map.GetViewer() != nullptr ? map.GetViewer()->actorType_ : -1;
    for (CActor* actor : bystanders) {
      const int32_t type = actor->actorType_;
      // Either form of a character counts: choosing PlayerFrelka as partner also takes the
      // bystander Frelka off the floor. This runs before the partner is made, so the cells given
      // up can be used for him.
      if (SameCharacter(type, player) || SameCharacter(type, partner)) {
        TakeOffFloor(map, *actor);
      } else if (actor->HasState(ActorState::Hidden) && !SameCharacter(type, leader)) {
        BringBack(map, *actor);
      }
    }
  }
  // The old friends must go before the new partner is created, or this call would remove him too.
  map.RemoveFriends(true);
  if (GameData* game = population.game) game->ClearParty();
  if (player != -1) map.ChangePlayer(player);
  if (partner != -1 && map.CreateFriend(static_cast<unsigned>(partner)) == nullptr) {
    VX_LOG_WARNING << "CharacterSelectWindow: partner type " << partner << " could not be placed on the floor";
  }
}
