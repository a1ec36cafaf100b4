// CItem: an item's object on the floor — its sheet and scale, drawing,
// animation, names, stepping on traps, and its part of the floor record.
#include <cmath>
#include <memory>

#include "engine/graphics/ispritedraw.h"
#include "game/action/actionmanager.h"
#include "game/action/cmdaction.h"
#include "game/actor/actor.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/item/item.h"
#include "game/item/mapitemsheet.h"
#include "game/dungeon/messagelog.h"
#include "game/dungeon/turnmanager.h"
#include "game/files/textkeyhash.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/itemdescqueries.h"
#include "game/item/itemrecord.h"
#include "game/item/itemservices.h"
#include "game/item/itemtext.h"
#include "game/item/orbdata.h"
#include "game/item/trapimpl.h"
#include "game/files/binaryio.h"
#include "game/state/consttext.h"
#include "game/state/gamerandom.h"
#include "vx/system/logging.h"

namespace sheet = mapitemsheet;

namespace {

// Sprite-draw blend kinds: alpha, then the additive glow over it.
constexpr int AlphaBlend = 2;
constexpr int AdditiveBlend = 3;
constexpr float GlowAlpha = 128.0f / 255.0f;
// A trap put down where traps are the player's own.
constexpr float PlacedTrapTint[4] = {1.0f, 0.5f, 0.5f, 1.0f};

// The amulet slot, where an orb that finds traps may break on a step.
constexpr int AmuletSlot = 2;
constexpr uint32_t TrapSearchBreakChance = 25;
constexpr int TrapSearchOrb = static_cast<int>(eOrbType::TrapSearch);
// The immediate object message a map item sends the actor that stepped on its trap.

// Repeated subtraction keeps a long loop exact; past this many loops the
// remainder is taken at once, so an absurd frame time cannot stall a frame.
constexpr float MaxWrapLoops = 64.0f;

// Deletes with the rescue request through the run's item manager, which
// deletes only the items it lists; without one, through the item services'
// deletion (none: the item stays with whoever made it).
void DeleteThroughManager(IItemImpl* impl) {
  if (CDungeonItemManager* manager = CDungeonItemManager::FindInstance()) {
    manager->DeleteItem(impl, true);
    return;
  }
  const auto& deleteItem = ItemServices::getInstance().deleteItem;
  if (deleteItem) deleteItem(impl);
}

// A step of the player may break the TrapSearch orb of the worn amulet.
void MaybeBreakTrapSearch(const CActor& player) {
  IItemImpl* amulet = player.equipment_[AmuletSlot];
  if (!amulet || !amulet->FindOrb(TrapSearchOrb)) return;
  if (GameRandom::Instance().nextUInt32() % 100 >= TrapSearchBreakChance) return;
  constexpr uint32_t kBreakMessage = HashFnv1String("const_g_pszItemBreakMessage_1");
  const std::string orbName = ItemTextField(static_cast<int>(eItemCategory::Orb), TrapSearchOrb, ItemTextPart::Name);
  MessageLog::getInstance().AddMessage(FormatItemText(GetConstText(kBreakMessage), {orbName}));
  amulet->RemoveOrbByType(TrapSearchOrb);
}

}  // namespace

CItem::CItem(IItemImpl* impl, CTextureContainer* textures)
    : textures_(textures), texture_(textures_) {
  SetImpl(impl);
}

CItem::~CItem() { DeleteImpl(); }

std::string CItem::GetName() const { return impl_ ? impl_->GetName() : std::string(); }

std::string CItem::GetLogName() const { return impl_ ? impl_->GetLogName() : std::string(); }

void CItem::DeleteImpl() {
  if (!impl_) return;
  IItemImpl* old = impl_;
  impl_ = nullptr;
  old->ClearHolder();
  DeleteThroughManager(old);
}

void CItem::TakeImpl(IItemImpl* impl) {
  impl_ = impl;
  if (!impl) return;
  impl->SetMapHolder(this);
  const float scale = impl->IsCategory(eItemCategory::Trap) ? sheet::TrapDrawScale : sheet::ItemDrawScale;
  scaling_ = {scale, scale};
}

void CItem::SetImpl(IItemImpl* impl) {
  if (impl && impl == impl_) return;  // already carried: deleting it first would leave it dangling
  if (impl_) {
    DeleteImpl();
    texture_.Reset();
  }
  TakeImpl(impl);
  if (!impl) return;
  const int32_t entry = sheet::SheetEntryOf(impl->category_, impl->type_);
  TextureEntry* found =
      entry < 0 || textures_ == nullptr ? nullptr : textures_->getTexture(sheet::TextureGroup, entry, sheet::LoadFlags);
  texture_.Assign(found);
  if (found) textures_->releaseTexture(found);  // the handle holds the one reference
}

IItemImpl* CItem::ExchangeImpl(IItemImpl* impl) {
  IItemImpl* previous = impl_;
  TakeImpl(impl);
  return previous;
}

void CItem::DestroyImpl() {
  DeleteImpl();
  texture_.Reset();
}

void CItem::LeaveFloor() {
  ExchangeImpl(nullptr);
  if (map_) map_->UnlinkGameObj(this);
  if (CGameObjManager* objects = CGameObjManager::FindInstance()) objects->Release(this);
}

void CItem::AttachToMap(CDungeonMap* map) {
  map_ = map;
  if (!IsAnimated()) return;
  animLength_ = sheet::FrameTime;
  frameWidth_ = sheet::AnimFrameWidth;
  frameHeight_ = sheet::AnimFrameHeight;
}

bool CItem::IsAnimated() const { return impl_ && sheet::IsAnimated(impl_->category_, impl_->type_); }

int CItem::GetSpriteCell(const IItemImpl& impl) {
  const ItemServices& services = ItemServices::getInstance();
  const bool drug = impl.IsCategory(eItemCategory::Drug);
  const bool altDrugIcon = drug && !impl.IsUnidentified() && services.drugIconFlag && services.drugIconFlag(impl.type_);
  const OrbData* orb = impl.IsCategory(eItemCategory::Orb) ? impl.GetOrbData() : nullptr;
  const bool markedOrb = orb && (orb->GetFlags() & OrbData::kMergedMark) != 0;
  return sheet::SpriteCellOf(impl.category_, impl.type_, altDrugIcon, markedOrb);
}

bool CItem::IsShown(bool forced) const {
  if (!impl_ || !impl_->IsCategory(eItemCategory::Trap)) return true;
  const CTrapImpl* trap = AsTrap(impl_);
  return forced || (trap && trap->IsDetected());
}

void CItem::Update(float frameTime) {
  if (!IsAnimated() || animLength_ <= 0.0f) return;
  animTime_ += frameTime;
  if (animTime_ >= animLength_ * MaxWrapLoops) animTime_ = std::fmod(animTime_, animLength_);
  while (animTime_ >= animLength_) animTime_ -= animLength_;
}

void CItem::GetBounds(BoundsRect& out, const FloatPoint& position) const {
  out.x0 = position.x - static_cast<float>(frameWidth_) * centre_.x;
  out.y0 = position.y - static_cast<float>(frameHeight_) * centre_.y;
  out.x1 = out.x0 + static_cast<float>(frameWidth_);
  out.y1 = out.y0 + static_cast<float>(frameHeight_);
}

bool CItem::ViewerTrips() const {
  const CActor* viewer = map_ ? map_->GetViewer() : nullptr;
  return viewer && viewer->HasCondition(eConditionType::Trip);
}

namespace {

void DrawCell(Orrin::Graphics::IOrrinSpriteDraw* drawer, vx::Texture* texture, const CItem& item,
              const FloatPoint& cameraCorner, const sheet::Cell& cell) {
  const auto size = static_cast<float>(sheet::CellSize);
  const float left = cell.x, top = cell.y;
  drawer->drawSprite(texture, item.pixelPos_.x - cameraCorner.x, item.pixelPos_.y - cameraCorner.y - cell.raise, left,
                     top, left + size, top + size, size * item.centre_.x, size * item.centre_.y, item.scaling_.x,
                     item.scaling_.y, 0.0f);
}

void DrawFrame(Orrin::Graphics::IOrrinSpriteDraw* drawer, vx::Texture* texture, const CItem& item,
               const FloatPoint& cameraCorner, const sheet::FrameLayout& layout) {
  int x = 0, y = 0;
  sheet::FrameOrigin(layout, sheet::FrameAt(item.animTime_), x, y);
  const auto w = static_cast<float>(layout.frameWidth);
  const auto h = static_cast<float>(layout.frameHeight);
  const float left = static_cast<float>(x), top = static_cast<float>(y);
  drawer->drawSprite(texture, item.pixelPos_.x - cameraCorner.x, item.pixelPos_.y - cameraCorner.y, left, top,
                     left + w, top + h, w * item.centre_.x, h * item.centre_.y,
                     static_cast<float>(layout.drawnWidth) / w, static_cast<float>(layout.drawnHeight) / h, 0.0f);
}

}  // namespace

void CItem::DrawItem(Orrin::Graphics::IOrrinSpriteDraw* drawer, const FloatPoint& cameraCorner) {
  if (!impl_ || !drawer) return;
  if (ViewerTrips()) {
    // The hallucination cell lies on the item sheet, whichever sheet the item draws from.
    TextureEntry* itemSheet = texture_.get();
    if (sheet::SheetEntryOf(impl_->category_, impl_->type_) != sheet::ItemSheetEntry) {
      itemSheet = textures_ ? textures_->findEntry(sheet::TextureGroup, sheet::ItemSheetEntry, 0) : nullptr;
    }
    DrawCell(drawer, textures_ ? textures_->resolveTexture(itemSheet) : nullptr, *this, cameraCorner,
             sheet::HallucinationCell);
    return;
  }
  vx::Texture* texture = texture_.resolve();
  if (IsAnimated()) {
    drawer->setBlendKind(AlphaBlend);
    DrawFrame(drawer, texture, *this, cameraCorner, sheet::FlatLayout);
    drawer->setColor(1.0f, 1.0f, 1.0f, GlowAlpha);
    drawer->setBlendKind(AdditiveBlend);
    DrawFrame(drawer, texture, *this, cameraCorner, sheet::FlatLayout);
  } else {
    const CTrapImpl* trap = AsTrap(impl_);
    if (trap && trap->placed_) {
      drawer->setColor(PlacedTrapTint[0], PlacedTrapTint[1], PlacedTrapTint[2], PlacedTrapTint[3]);
    }
    const int cell = GetSpriteCell(*impl_);
    if (cell >= 0) DrawCell(drawer, texture, *this, cameraCorner, sheet::Cells[static_cast<size_t>(cell)]);
  }
  drawer->resetState();
}

void CItem::Draw(Orrin::Graphics::IOrrinSpriteDraw* drawer, const FloatPoint& cameraCorner) {
  if (!impl_ || !drawer || ViewerTrips() || !IsAnimated()) return;
  vx::Texture* texture = texture_.resolve();
  drawer->setBlendKind(AlphaBlend);
  DrawFrame(drawer, texture, *this, cameraCorner, sheet::StandingLayout);
  drawer->setBlendKind(AdditiveBlend);
  DrawFrame(drawer, texture, *this, cameraCorner, sheet::StandingLayout);
  drawer->resetState();
}

bool CItem::OnStep(IGameObj* stepper, bool forced) {
  CTrapImpl* trap = AsTrap(impl_);
  if (!trap || !stepper || stepper->GetGameObjType() != eGameObjType::Actor) return false;
  auto* actor = static_cast<CActor*>(stepper);
  if (!forced) {
    // Where traps are the player's own, only enemies set them off; elsewhere only the player.
    const eActorCategory who = actor->category_;
    const bool goesOn = CTrapImpl::IsPlayersTrapDungeon() ? who == eActorCategory::Enemy || who == eActorCategory::Boss
                                             : who == eActorCategory::Player;
    if (!goesOn) return false;
  }
  // The actor stops where it stands, and its controller hears at once that it stepped on something.
  actor->PlayStandAnim(actor->facing_);
  if (TurnManager* turns = TurnManager::FindInstance()) {
    turns->GetMessages().Post(eFloorMessage::Stop, actor->GetHandle());
  }
  if (actor->category_ == eActorCategory::Player) MaybeBreakTrapSearch(*actor);
  const bool fires = trap->RollActivation(actor);
  trap->SetDetected(true);
  using TrapAction = CCmdAction<CTrapImpl, CActor>;
  std::unique_ptr<TrapAction> action;
  if (forced || fires) {
    trap->forced_ = forced ? 1 : 0;
    action = std::make_unique<TrapAction>(actor, trap, [](CTrapImpl* owner, CCommandController& steps, CActor* target) {
      return owner->Trigger(&steps, target);
    });
  } else {
    action = std::make_unique<TrapAction>(actor, trap, [](CTrapImpl* owner, CCommandController& steps, CActor* target) {
      return owner->ActivateNoEffect(&steps, target);
    });
  }
  return CActionManager::GetInstance()->AddAction(std::move(action));
}

void CItem::Save(BinaryWriter& writer) const { writer.WriteI32(impl_ ? impl_->id_ : -1); }

void CItem::Load(BinaryReader& reader, const ItemList& items) {
  // A record cut short carries no id (a partial one would read as item 0).
  const bool whole = reader.Remaining() >= 4;
  const int32_t id = reader.ReadI32();
  IItemImpl* found = whole && id >= 0 ? items.FindById(id) : nullptr;
  if (found && found->location_ != eItemLocation::None) {
    VX_LOG_WARNING << "Floor record: map item " << GetHandle() << " names item " << id
                   << ", which is already placed elsewhere; the map item is loaded without it";
    found = nullptr;
  }
  SetImpl(found);
}
