/*
 * Puts each new object on the list of its type, walks those lists to update and draw, and moves
 * released objects to a pending list where they wait for deletion. Initialize comes first: it sets
 * the floor the creators hand to new objects and fills the hooks through which actors ask about
 * that floor. Release only moves an object and saves its old next link, so the walk in Update can
 * go on past it. DestroyReleased must run outside that walk, because it frees the objects whose
 * links the walk reads. DrawObjects and DrawPopups share one heap, which each clears and refills
 * before popping it in depth order.
 */
#include "game/dungeon/gameobjmanager.h"

#include <algorithm>
#include <utility>

#include "engine/graphics/ispritedraw.h"
#include "game/actor/actor.h"
#include "game/actor/actorservices.h"
#include "game/actor/actorstatus.h"
#include "game/dungeon/camera.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dictionaries/dungeondescset.h"
#include "game/dictionaries/routedesc.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/floorpopulation.h"
#include "game/item/item.h"
#include "game/dungeon/landform.h"
#include "game/item/itemservices.h"
#include "game/resource/fileid.h"
#include "game/resource/texturegroups.h"
#include "game/resource/textureset.h"
#include "game/services/gameservices.h"
#include "game/state/gamedata.h"
#include "game/state/textformat.h"

namespace {

// New actors face South.
constexpr int SpawnFacing = Dir(eDirectionType::South);
// The player look: kept until the next purge, loaded at once when drawn.
constexpr uint8_t PlayerLookFlags = 17;
constexpr const char* ScapegoatNameKey = "const_g_szScapegoatActorName_0";

// The record that names a player character and gives its sheet.
const ActorStatusData& PlayerRecord(int actorType) {
  // The look-up goes through the Enemy category, whatever category the actor itself carries.
  return ActorStatusTable::Instance().GetStatus(actorType, eActorCategory::Enemy, 1);
}

CTextureContainer* ActorTextures() { return ActorServices::getInstance().textures; }
// Objects other than actors sort as if they stood this far down their cell.
constexpr float NonActorDepthOffset = 85.0f;
// Alpha blending for the object passes, and the drawer's matching option.
constexpr int ObjectBlendKind = 2;
constexpr int ObjectDrawOption = 2;

// Update, ReleaseAll and FindByHandle visit the lists in this order. For Update it decides timing:
// an effect created by an actor is still updated in the same frame, while an actor created by an
// item waits for the next one.
constexpr eGameObjType ListOrder[GameObjTypeCount] = {eGameObjType::Actor, eGameObjType::Effector,
                                                      eGameObjType::Item, eGameObjType::Landform};

// An actor sorts by its exact pixel position, so its depth changes while it walks between cells.
// Other objects sort by their cell: one in row 3 has depth 3 * CellPixels + 85, and an actor with
// a smaller y is drawn before it, so behind it.
float DepthOf(const IGameObj* obj) {
  if (obj->GetGameObjType() == eGameObjType::Actor) return obj->pixelPos_.y;
  return static_cast<float>(obj->GetPoints().y * CellPixels) + NonActorDepthOffset;
}

bool Shown(const IGameObj* obj) { return obj->visible_ != 0 && obj->alpha_ > 0; }

// What the floor's description gives its new enemies: nothing in a puzzle
// dungeon or on a floor without item drops.
std::optional<FloorDropRules> FloorDropRulesOf(const FloorPopulation& population) {
  const DungeonDescSet* desc = population.desc;
  // No description gives no rules, just as a floor without item drops does; a missing route below
  // merely counts as no puzzle.
  if (desc == nullptr || !desc->IsDropItemEnabled()) return std::nullopt;
  if (population.route != nullptr && population.route->puzzle) return std::nullopt;
  FloorDropRules rules;
  rules.normalRate = desc->GetNormalDropRate();
  rules.lupsyRate = desc->GetLupsyDropRate();
  rules.powerRate = desc->GetPowerDropRate();
  // The function keeps the bare description pointer, so the rules must not outlive the
  // description. A row below 0 or from kFloorItemRows up yields null without asking the
  // description.
  rules.pick = [desc](int row) -> const ItemTableEntry* {
    return row >= 0 && row < kFloorItemRows ? desc->PickCategoryItem(row) : nullptr;
  };
  return rules;
}

}  // namespace

// The link is read only when the loop steps. Releasing the current object clears its next_ and
// would end a range-for early, so walks that may release objects fetch the next one by hand.
ObjectList::Iterator& ObjectList::Iterator::operator++() {
  obj = obj->next_;
  return *this;
}

bool DrawDepthOrder(const IGameObj* a, const IGameObj* b) {
  if (a->GetGameObjType() == eGameObjType::Actor && b->GetGameObjType() == eGameObjType::Actor &&
      a->pixelPos_.y == b->pixelPos_.y) {
    // With y equal the sum compares x: for a at (150, 200) and b at (50, 200), 250 < 350 is true,
    // so the left actor b is drawn first. Equal positions give false both ways, as a strict order
    // needs.
    return b->pixelPos_.y + b->pixelPos_.x < a->pixelPos_.y + a->pixelPos_.x;
  }
  return DepthOf(b) < DepthOf(a);
}

CGameObjManager::CGameObjManager() { heap_.Reset(DrawHeapInitialCapacity); }

CGameObjManager::~CGameObjManager() = default;

bool CGameObjManager::Initialize(CDungeonMap* map) {
  map_ = map;
  const GameData* game = GameServices::getInstance().gameData;
  // Without game data the type is -1, and the name and sheet come from whatever record the table
  // returns for it.
  const int playerType = game ? game->PlayerCharacter() : -1;
  const ActorStatusData& record = PlayerRecord(playerType);
  scapegoatName_ = FormatConstText(ScapegoatNameKey, {record.name});
  BindPlayerLook(record.textureId);
  heap_.Reset(DrawHeapInitialCapacity);
  // The actors ask the manager of the moment, so the hooks outlive no manager.
  ActorServices& services = ActorServices::getInstance();
  services.scapegoatName = [] {
    const CGameObjManager* objects = FindInstance();
    return objects ? objects->GetScapegoatName() : std::string{};
  };
  // Answers -1 when there is no manager, floor, cell or landform, so an actor can ask at any time.
  services.landformUnder = [](const CActor& actor) {
    const CGameObjManager* objects = FindInstance();
    const CDungeonMap* floor = objects ? objects->GetMap() : nullptr;
    const CCell* cell = floor ? floor->GetCellAt(actor.GetPoints()) : nullptr;
    const IGameObj* landform = cell ? cell->GetObj(eGameObjType::Landform) : nullptr;
    return landform ? static_cast<const CLandform*>(landform)->GetLandformType() : -1;
  };
  services.applyRandomCurse = [](IItemImpl* item) {
    const CGameObjManager* objects = FindInstance();
    if (CDungeonMap* floor = objects ? objects->GetMap() : nullptr) floor->ApplyRandomCurse(item);
  };
  services.floorDrops = []() -> std::optional<FloorDropRules> {
    const CGameObjManager* objects = FindInstance();
    const CDungeonMap* floor = objects ? objects->GetMap() : nullptr;
    return floor ? FloorDropRulesOf(floor->GetPopulation()) : std::nullopt;
  };
  services.scapegoatLook = []() -> std::optional<SharedActorLook> {
    const CGameObjManager* objects = FindInstance();
    // A negative subgroup means no sheet is bound, which counts as having no look. Otherwise the
    // answer points to the manager's own texture set and frames, which the next BindPlayerLook
    // changes, so it is to be asked for anew and not kept.
    if (!objects || !objects->GetPlayerLook() || objects->GetPlayerLook()->getSubgroup() < 0) return std::nullopt;
    return SharedActorLook{objects->GetPlayerLook(), &objects->GetPlayerLookFrames()};
  };
  return true;
}

void CGameObjManager::RefreshPlayerLook(int actorType) {
  const ActorStatusData& record = PlayerRecord(actorType);
  scapegoatName_ = FormatConstText(ScapegoatNameKey, {record.name});
  // An absent look counts as -1, the same as an unbound one. If sheet 12 is bound and the new type
  // also uses 12, only the name changes and nothing is loaded again.
  const int bound = playerLook_ ? playerLook_->getSubgroup() : -1;
  if (record.textureId != bound) BindPlayerLook(record.textureId);
}

void CGameObjManager::BindPlayerLook(int sheet) {
  CTextureContainer* textures = ActorTextures();
  // A texture set belongs to the container it was built on, so a different container needs a new
  // set; otherwise the old one is bound again.
  if (!playerLook_ || lookTextures_ != textures) {
    playerLook_ = std::make_unique<CTextureSet>(textures);
    lookTextures_ = textures;
  }
  // Cleared before the sheet is tested, so that an unbound look keeps no frames of the sheet
  // before it.
  playerLookFrames_.clear();
  if (sheet < 0) {
    playerLook_->releaseAll();
    return;
  }
  playerLook_->bindSubgroup(TextureGroup::ActorTp, sheet);
  playerLook_->loadAll(PlayerLookFlags);
  LoadSpriteSheet(sheet, playerLookFrames_);
}

// Adds at the tail, which keeps creation order. Both links are overwritten, so the object must be
// on no list at this point.
void CGameObjManager::Link(ObjectList& list, IGameObj* obj) {
  obj->prev_ = list.tail;
  obj->next_ = nullptr;
  if (list.tail) {
    list.tail->next_ = obj;
  } else {
    list.head = obj;
  }
  list.tail = obj;
  ++list.count;
}

// The object must be on this very list, since head, tail and count are adjusted without a check.
// Removing B from A, B, C joins A to C; removing A makes B the head.
void CGameObjManager::Unlink(ObjectList& list, IGameObj* obj) {
  if (obj->prev_) {
    obj->prev_->next_ = obj->next_;
  } else {
    list.head = obj->next_;
  }
  if (obj->next_) {
    obj->next_->prev_ = obj->prev_;
  } else {
    list.tail = obj->prev_;
  }
  // Cleared links are what lets Release recognise an object on no list: it has no prev_ and is not
  // the head.
  obj->prev_ = nullptr;
  obj->next_ = nullptr;
  --list.count;
}

IGameObj* CGameObjManager::Append(IGameObj* obj) {
  Link(lists_[static_cast<int>(obj->GetGameObjType())], obj);
  return obj;
}

CActor* CGameObjManager::CreateActor(int category, int actorType, int rank, int level, int textureId) {
  auto* actor = new CActor();
  actor->floorMap_ = map_;
  actor->drawLayer_ = 1;
  actor->pixelOffset_ = {50.0f, 80.0f};
  actor->centre_ = {0.5f, 1.0f};
  // Category, type, rank and level are stored directly before InitAfterSpawn, so that it finds
  // them in place. SetCategory and SetActorType then run on the initialised actor.
  const auto kind = static_cast<eActorCategory>(category);
  actor->category_ = kind;
  actor->actorType_ = static_cast<uint16_t>(actorType);
  actor->SetRank(rank);
  // A level of -3 becomes 0, and one above kMaxActorLevel becomes kMaxActorLevel.
  actor->level_ = std::clamp(level, 0, kMaxActorLevel);
  actor->facing_ = SpawnFacing;
  actor->InitAfterSpawn();
  actor->SetCategory(kind);
  actor->SetActorType(actorType, false);
  actor->PlayStandAnim(SpawnFacing);
  // Comes after SetActorType so that the caller's sheet has the last word; 0 or less leaves the
  // actor's own.
  if (textureId > 0) actor->textureId_ = textureId;
  // The actor joins the list only now, so during its set-up FindByHandle and CountActors do not
  // see it.
  Append(actor);
  return actor;
}

CItem* CGameObjManager::CreateItem(IItemImpl* impl) {
  auto* item = new CItem(impl, ActorTextures());
  item->drawLayer_ = 1;
  item->pixelOffset_ = {50.0f, 100.0f};
  item->centre_ = {0.5f, 1.0f};
  item->AttachToMap(map_);
  Append(item);
  return item;
}

CItem* CGameObjManager::CreateItemOfKind(int category, int type) {
  const auto& createItem = ItemServices::getInstance().createItem;
  // An unset createItem hook and a hook that returns null end the same way: no map object is made.
  IItemImpl* impl = createItem ? createItem(category, type) : nullptr;
  return impl ? CreateItem(impl) : nullptr;
}

CEffect* CGameObjManager::CreateEffect(int type) {
  auto* effect = new CEffect(ActorTextures());
  effect->SetEffectType(type);
  // The layer picks the drawing pass: 0 lies under the depth-sorted objects, 1 is sorted among
  // them, 2 goes over them and 3 is left to DrawScreenEffects.
  effect->drawLayer_ = 1;
  effect->pixelOffset_ = {0.0f, 0.0f};
  effect->centre_ = {0.5f, 0.5f};
  Append(effect);
  return effect;
}

CLandform* CGameObjManager::CreateLandform(int type) {
  if (!IsLandformType(type)) return nullptr;
  auto* landform = new CLandform();
  landform->SetLandformType(type);
  landform->centre_ = {0.5f, 1.0f};
  // Unlike the other creators, this one appends first, so the landform is already on its list
  // while Setup runs.
  Append(landform);
  landform->Setup(map_);
  return landform;
}

void CGameObjManager::Release(IGameObj* obj) {
  if (!obj || obj->released_) return;
  ObjectList& list = lists_[static_cast<int>(obj->GetGameObjType())];
  // No prev_ and not the head means the object is on no list; unlinking it would damage the list's
  // head, tail and count.
  if (!obj->prev_ && list.head != obj) return;
  // Must be read before Unlink clears it. If B of A, B, C is released, its savedNext_ becomes C,
  // although B now sits at the pending list's tail.
  IGameObj* next = obj->next_;
  Unlink(list, obj);
  Link(pending_, obj);
  obj->savedNext_ = next;
  obj->released_ = true;
}

void CGameObjManager::Unfollow(const IGameObj* obj) {
  // The pending list is searched too, because a released effect may still point at the object
  // until it is deleted itself. That list mixes types, hence the type test below.
  for (const ObjectList* list : {&lists_[static_cast<int>(eGameObjType::Effector)], &pending_}) {
    for (IGameObj* other : *list) {
      auto* effect = other->GetGameObjType() == eGameObjType::Effector ? dynamic_cast<CEffect*>(other) : nullptr;
      if (effect && effect->GetFollowed() == obj) effect->SetFollowed(nullptr);
    }
  }
}

void CGameObjManager::Destroy(IGameObj* obj) {
  Unfollow(obj);
  delete obj;
}

void CGameObjManager::DestroyReleased(IDelayedMessageFilter* queue) {
  // The head is read afresh each round, so an object released while another is being destroyed
  // goes in the same call.
  while (IGameObj* obj = pending_.head) {
    Unlink(pending_, obj);
    const eGameObjType type = obj->GetGameObjType();
    // Handle and type are read while the object still exists. Only actors and landforms have their
    // messages dropped, and a null queue skips this.
    if (queue && (type == eGameObjType::Actor || type == eGameObjType::Landform)) queue->RemoveFor(obj->GetHandle(), -1);
    Destroy(obj);
  }
}

void CGameObjManager::ReleaseAll(bool keepParty) {
  for (eGameObjType type : ListOrder) {
    ObjectList& list = lists_[static_cast<int>(type)];
    for (IGameObj* obj = list.head; obj;) {
      // Taken before the object moves, since Link clears next_. savedNext_ is not set here, so
      // this must not be called from within Update's walk.
      IGameObj* next = obj->next_;
      bool keep = false;
      if (keepParty && type == eGameObjType::Actor) {
        const auto* actor = static_cast<const CActor*>(obj);
        // A player or friend is kept unless flagged LeavesWithFloor. Kept actors are taken off the
        // map but stay on their list in the same order.
        keep = (actor->category_ == eActorCategory::Player || actor->category_ == eActorCategory::Friend) &&
               (actor->stateFlags_ & ActorState::LeavesWithFloor) == 0;
      }
      if (keep) {
        if (map_) map_->UnlinkGameObj(obj);
      } else {
        Unlink(list, obj);
        Link(pending_, obj);
        obj->released_ = true;
      }
      obj = next;
    }
  }
  // Also deletes objects that were released earlier and still waited, party members included. With
  // no queue given, no messages are removed.
  DestroyReleased(nullptr);
}

// Searches only the live lists, so a released object is no longer found even while it can still be
// read on the pending list.
IGameObj* CGameObjManager::FindByHandle(int handle) const {
  for (eGameObjType type : ListOrder) {
    for (IGameObj* obj : GetList(type)) {
      if (obj->GetHandle() == handle) return obj;
    }
  }
  return nullptr;
}

int CGameObjManager::CountActors(int category, int actorType) const {
  int count = 0;
  for (IGameObj* obj : GetList(eGameObjType::Actor)) {
    const auto* actor = static_cast<const CActor*>(obj);
    // -1 matches everything: CountActors(-1, 5) counts type 5 in every category, and (-1, -1)
    // gives the whole list.
    if ((category == -1 || static_cast<int>(actor->category_) == category) &&
        (actorType == -1 || actor->actorType_ == actorType)) {
      ++count;
    }
  }
  return count;
}

int CGameObjManager::CountItems(int category, int type) const {
  int count = 0;
  for (IGameObj* obj : GetList(eGameObjType::Item)) {
    const IItemImpl* impl = static_cast<const CItem*>(obj)->GetImpl();
    // A map object without an item is not counted, even when both filters are -1.
    if (!impl) continue;
    if ((category == -1 || impl->category_ == category) && (type == -1 || impl->type_ == type)) ++count;
  }
  return count;
}

void CGameObjManager::Update(float frameTime) {
  for (eGameObjType type : ListOrder) {
    IGameObj* obj = lists_[static_cast<int>(type)].head;
    while (obj) {
      obj->Update(frameTime);
      // Read after the update, which may have released this object or its neighbours. If A
      // releases itself and then B, A's saved link leads to B and B's leads to C, so the walk goes
      // on at C.
      IGameObj* next = obj->released_ ? obj->savedNext_ : obj->next_;
      // An object released during this walk points on through its saved link.
      while (next && next->released_) next = next->savedNext_;
      obj = next;
    }
  }
}

bool CGameObjManager::Overlaps(const IGameObj* obj, const ViewRect& view) {
  return !ViewRect::IsOutside(view, obj, obj->pixelPos_);
}

bool CGameObjManager::VisibleInDark(const IGameObj* obj) const {
  // Without a map, or on a floor that is not dark, everything passes; the map is asked about
  // single objects only in the dark.
  return !map_ || !map_->IsDark() || map_->IsVisible(obj->GetPoints(), obj);
}

bool CGameObjManager::ActorDrawable(const CActor* actor, int layer, const ViewRect& view) const {
  if (!Shown(actor) || actor->drawLayer_ != layer || !Overlaps(actor, view)) return false;
  // AlwaysDrawn lifts only the darkness test; the actor must still be shown, on the right layer
  // and in view.
  if (!VisibleInDark(actor) && (actor->stateFlags_ & ActorState::AlwaysDrawn) == 0) return false;
  if (actor->category_ == eActorCategory::Player || actor->category_ == eActorCategory::Friend) return true;
  // Party members have already passed, so stealth hides only others. Reveal overrides Stealth but
  // not StealthEx.
  return !actor->HasCondition(eConditionType::StealthEx) &&
         (reveal_ || !actor->HasCondition(eConditionType::Stealth));
}

bool CGameObjManager::ItemShownOnGround(const CItem* item, int layer, const ViewRect& view) const {
  return Shown(item) && item->drawLayer_ == layer && Overlaps(item, view) && item->IsShown(reveal_) &&
         VisibleInDark(item);
}

// Draws from back to front: ground parts and layer 0 effects, then the depth-sorted heap, then
// layer 2. A blind viewer skips the first and last of these and sees only himself.
void CGameObjManager::DrawObjects(Orrin::Graphics::IOrrinSpriteDraw* drawer, const CDungeonCamera& camera) {
  CActor* viewer = map_ ? map_->GetViewer() : nullptr;
  const bool blind = viewer && viewer->HasCondition(eConditionType::Blind);
  if (drawer) {
    drawer->setBlendKind(ObjectBlendKind);
    drawer->setDrawOption(ObjectDrawOption);
  }
  const ViewRect view = camera.GetViewRect();
  const FloatPoint corner = camera.GetCorner();

  if (!blind) {
    for (IGameObj* obj : GetList(eGameObjType::Landform)) {
      // The ground sprite needs only visible_ and the view test; alpha and darkness are tested
      // when the landform enters the heap.
      if (obj->visible_ && Overlaps(obj, view)) static_cast<CLandform*>(obj)->DrawSprite(drawer, corner);
    }
    for (IGameObj* obj : GetList(eGameObjType::Item)) {
      auto* item = static_cast<CItem*>(obj);
      if (ItemShownOnGround(item, 1, view)) item->DrawItem(drawer, corner);
    }
    for (IGameObj* obj : GetList(eGameObjType::Effector)) {
      if (Shown(obj) && obj->drawLayer_ == 0) obj->Draw(drawer, corner);
    }
  }

  heap_.Clear();
  if (blind) {
    // blind is true only when there is a viewer, so this is never null. He is pushed without the
    // tests that other actors must pass.
    heap_.Push(viewer);
  } else {
    for (IGameObj* obj : GetList(eGameObjType::Actor)) {
      if (ActorDrawable(static_cast<CActor*>(obj), 1, view)) heap_.Push(obj);
    }
    for (IGameObj* obj : GetList(eGameObjType::Effector)) {
      if (Shown(obj) && obj->drawLayer_ == 1 && Overlaps(obj, view)) heap_.Push(obj);
    }
    for (IGameObj* obj : GetList(eGameObjType::Item)) {
      if (ItemShownOnGround(static_cast<CItem*>(obj), 1, view)) heap_.Push(obj);
    }
    for (IGameObj* obj : GetList(eGameObjType::Landform)) {
      if (Shown(obj) && Overlaps(obj, view) && VisibleInDark(obj)) heap_.Push(obj);
    }
  }
  while (IGameObj* obj = heap_.Pop()) obj->Draw(drawer, corner);

  if (!blind) {
    for (IGameObj* obj : GetList(eGameObjType::Actor)) {
      if (ActorDrawable(static_cast<CActor*>(obj), 2, view)) obj->Draw(drawer, corner);
    }
    for (IGameObj* obj : GetList(eGameObjType::Item)) {
      auto* item = static_cast<CItem*>(obj);
      if (Shown(item) && item->drawLayer_ == 2 && Overlaps(item, view) && item->IsShown(reveal_)) {
        // With no depth pass in between on this layer, the ground part and the item itself follow
        // each other directly.
        item->DrawItem(drawer, corner);
        item->Draw(drawer, corner);
      }
    }
    for (IGameObj* obj : GetList(eGameObjType::Effector)) {
      if (Shown(obj) && obj->drawLayer_ == 2 && Overlaps(obj, view)) obj->Draw(drawer, corner);
    }
  }
}

void CGameObjManager::DrawPopups(Orrin::Graphics::IOrrinSpriteDraw* drawer, const CDungeonCamera& camera) {
  CActor* viewer = map_ ? map_->GetViewer() : nullptr;
  const ViewRect view = camera.GetViewRect();
  // The heap must hold nothing but actors here, because each popped object is cast to CActor.
  // Nearer actors' popups come later and so cover those behind.
  heap_.Clear();
  if (viewer && viewer->HasCondition(eConditionType::Blind)) {
    heap_.Push(viewer);
  } else {
    for (IGameObj* obj : GetList(eGameObjType::Actor)) {
      if (Shown(obj) && Overlaps(obj, view) && VisibleInDark(obj)) heap_.Push(obj);
    }
  }
  while (IGameObj* obj = heap_.Pop()) static_cast<CActor*>(obj)->DrawPopups(drawer, camera.GetCorner());
}

void CGameObjManager::DrawScreenEffects(Orrin::Graphics::IOrrinSpriteDraw* drawer, const CDungeonCamera& camera) {
  // Drawn in creation order with neither a view test nor a blindness test, so these effects appear
  // even when a blind viewer sees nothing else.
  for (IGameObj* obj : GetList(eGameObjType::Effector)) {
    if (Shown(obj) && obj->drawLayer_ == 3) obj->Draw(drawer, camera.GetCorner());
  }
}
