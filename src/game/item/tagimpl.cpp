// The tag base: uses and names, prices, combining, the record, the read
// flight and the shared steps of the kinds.
#include "game/item/tagimpl.h"

#include <algorithm>
#include <cmath>

#include "game/command/cmdactor.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/commandcontroller.h"
#include "game/command/deferredcall.h"
#include "game/actor/actor.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/dungeontypes.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/messagelog.h"
#include "game/item/itemdatabase.h"
#include "game/item/itemdescqueries.h"
#include "game/item/sukimaimpl.h"
#include "game/item/unidentifiedinfo.h"
#include "game/files/binaryio.h"
#include "game/sound/soundenums.h"
#include "game/sound/soundmanager.h"
#include "game/state/consttext.h"
#include "vx/system/logging.h"

namespace {

// Carries what the tag kinds share: a count of uses that sets the name, price and saved record,
// and the reading of a tag as a shot along the user's facing. Use first lets WalkFlight find where
// the shot ends and whom it hits, then queues the reader's motion, the projectile and the effect
// at the arrival time. The effects go through ApplyToItem and ApplyToActor, which do nothing in
// the base. A read passes a power of 1, while a throw passes the whole count of uses. Since the
// count is part of displayName_, a change of uses_ has to be followed by Refresh, or by a copy of
// a matching name.
constexpr char kShopWarningKey[] = "const_g_pszShopMessage_WarningAttack";
constexpr int kShopWarningVoice = 9;
// The reader's motion, the read's sound and the voice group it plays.
constexpr int kReadAnim = 25;
constexpr int kReadSe = 6;
// The projectile: effect type by direction (vertical, diagonal, horizontal)
// and its turn in quarter turns by direction.
constexpr int kProjectileEffect[8] = {149, 150, 151, 150, 149, 150, 151, 150};
constexpr float kProjectileTurns[8] = {0.0f, 0.0f, 0.0f, 1.0f, 2.0f, 2.0f, 0.0f, 3.0f};
constexpr float kProjectileScale = 1.2f;
constexpr int kProjectileLayer = 2;
constexpr float kHalfPi = 1.5707963f;

FloatPoint TagCellCentre(Orrin::Primitive::QzPoint cell) {
  // The middle of the cell across and a quarter of the way down: cell (3, 2) gives (350, 225). The
  // origin below uses the same height, so a level shot flies level.
  return {static_cast<float>(cell.x * 100 + 50), static_cast<float>(cell.y * 100 + 25)};
}

// Half a cell ahead of the user along its facing.
FloatPoint TagFlightOrigin(const CActor& user) {
  // Clamped because it indexes tables of eight entries. A user at (3, 2) whose step is (1, 0)
  // starts the shot at (400, 225), on the border of the next cell.
  const int f = std::clamp(user.facing_, 0, 7);
  const Orrin::Primitive::QzPoint at = user.GetPoints();
  return {static_cast<float>(100 * at.x + 50 * DirectionStepX[f] + 50),
          static_cast<float>(100 * at.y + 50 * DirectionStepY[f] + 25)};
}

}  // namespace

const BasicItemDesc* CTagImpl::FindBasicDesc() const { return GetTagDesc(type_); }

// ---- uses, names, prices ----

uint8_t CTagImpl::ConsumeUses(int n) {
  if (n <= 0) return uses_;
  // The comparison comes before the subtraction: taking 5 from 3 would wrap to 254 in a byte,
  // where this gives 0.
  uses_ = n >= uses_ ? 0 : static_cast<uint8_t>(uses_ - n);
  Refresh();
  return uses_;
}

uint8_t CTagImpl::AddUses(int n) {
  const uint8_t sum = static_cast<uint8_t>(uses_ + n);  // byte arithmetic, as the record keeps it
  uses_ = std::min(sum, kMaxUses);
  Refresh();
  return uses_;
}

void CTagImpl::Refresh() {
  // In the storage an item goes by its real name; elsewhere a made-up name of the run takes
  // precedence when there is one.
  const bool stored = location_ == eItemLocation::Storage || location_ == eItemLocation::StoredContainer;
  const char* fake = stored ? nullptr : FindRunFakeName(*this);
  displayName_ = fake != nullptr ? std::string(fake) : GetRealName();
  // The count is part of the name, so a tag with 3 uses ends in "(3)", and a tag with none left
  // still shows "(0)".
  displayName_ += "(" + std::to_string(uses_) + ")";
}

int CTagImpl::GetBuyPrice() const {
  const BasicItemDesc* desc = FindBasicDesc();
  // The table price is for one use: 4 uses at 100 pass 400 to the adjustment. A type without a
  // description costs 0.
  return desc != nullptr ? AdjustItemPrice(*this, uses_ * desc->buy) : 0;
}

int CTagImpl::GetSellPrice() const {
  const BasicItemDesc* desc = FindBasicDesc();
  return desc != nullptr ? AdjustItemPrice(*this, uses_ * desc->sell) : 0;
}

// The plain table price of a single use, without the count or AdjustItemPrice. The type is looked
// up among the tags, so the item has to be one.
int CTagImpl::GetTagUsePrice(const IItemImpl& item) {
  const BasicItemDesc* desc = GetTagDesc(item.type_);
  return desc != nullptr ? static_cast<int>(desc->buy) : 0;
}

int CTagImpl::GetTagUseSellPrice(const IItemImpl& item) {
  const BasicItemDesc* desc = GetTagDesc(item.type_);
  return desc != nullptr ? static_cast<int>(desc->sell) : 0;
}

// ---- record, copies, combining ----

void CTagImpl::Save(BinaryWriter& writer) const {
  IItemImpl::Save(writer);
  // Load must read in this same order, the base record first and then one byte.
  writer.WriteU8(uses_);
}

void CTagImpl::Load(BinaryReader& reader) {
  IItemImpl::Load(reader);
  uses_ = reader.ReadU8();
  // The name isn't part of what is written here, so it is rebuilt from the count just read.
  Refresh();
}

bool CTagImpl::Validate() {
  if (!IItemImpl::Validate()) return false;
  // A count above the limit rejects the record instead of being cut down to fit.
  if (uses_ <= kMaxUses) return true;
  // The braces turn the bytes into int, since a stream would print a byte as a character.
  VX_LOG_WARNING << "Item record: tag " << type_ << " has " << int{uses_} << " uses (at most " << int{kMaxUses} << ")";
  return false;
}

bool CTagImpl::CopyFrom(const IItemImpl& other) {
  if (!IItemImpl::CopyFrom(other)) return false;
  // A source that isn't a tag still succeeds if the base accepts it; the uses and the name then
  // stay as they were.
  if (const CTagImpl* tag = AsTag(&other)) {
    uses_ = tag->uses_;
    displayName_ = tag->displayName_;
  }
  return true;
}

bool CTagImpl::IsSameItem(const IItemImpl& other) const {
  const CTagImpl* tag = AsTag(&other);
  // Two tags of one kind with different counts are not the same item.
  return IItemImpl::IsSameItem(other) && tag != nullptr && tag->uses_ == uses_;
}

bool CTagImpl::CanCombine(const IItemImpl* other) const {
  // Only the category and the disguise are tested; the types are not compared, and the receiving
  // tag keeps its own.
  return other != nullptr && other->IsCategory(eItemCategory::Tag) && !other->IsDisguised();
}

bool CTagImpl::Combine(IItemImpl* other) {
  if (!CanCombine(other)) return false;
  const CTagImpl* tag = AsTag(other);
  // The category alone does not prove the class, so the cast is tested before anything is changed.
  if (tag == nullptr) return false;
  flags_ |= other->flags_ & (ItemStateFlags::Cursed | ItemStateFlags::Blessed | ItemStateFlags::Frozen);
  // Blessing wins: a cursed tag joined with a blessed one holds both flags for a moment and comes
  // out blessed only.
  if (HasFlags(ItemStateFlags::Cursed) && HasFlags(ItemStateFlags::Blessed)) {
    flags_ &= static_cast<uint16_t>(~ItemStateFlags::Cursed);
  }
  // The other tag is only read and keeps its uses, so removing it is up to the caller.
  AddUses(tag->uses_);
  return true;
}

// ---- effects ----

void CTagImpl::OnThrowHit(CCommandController& sequence, CActor* thrower, IGameObj* target, uint8_t /*throwFlags*/,
                          float delay) {
  // A throw spends the whole tag in one blow: one with 5 uses strikes with a power of 5. A target
  // that is not an actor is ignored.
  if (CActor* actor = AsActor(target)) ApplyToActor(sequence, thrower, actor, uses_, delay);
}

bool CTagImpl::ApplyToItem(CCommandController& /*sequence*/, CActor* /*user*/, IGameObj* /*object*/) { return false; }

bool CTagImpl::ApplyToActor(CCommandController& /*sequence*/, CActor* /*user*/, CActor* /*target*/, int /*power*/,
                            float /*delay*/) {
  return false;
}

void CTagImpl::PushAppear(CCommandController& sequence, IGameObj* object, float delay, bool force) {
  if (object != nullptr) sequence.PushAppearEffect(object, delay, force);
}

bool CTagImpl::PushCondition(CCommandController& sequence, CActor* user, CActor* target, int condition,
                             int16_t duration, float delay, bool noExpiry) const {
  return sequence.PushApplyCondition(user, target, static_cast<eAttackType>(kAttackKind), GetSkillId(), condition,
                                     duration, delay, noExpiry, false, false, false);
}

bool CTagImpl::IsShopkeeper(const CActor* target) { return target != nullptr && target->IsExcludedAsTarget(); }

void CTagImpl::WarnIfShopkeeper(const CActor* target) {
  // This only warns; it has no answer for the caller and does not hold back an effect.
  if (!IsShopkeeper(target)) return;
  MessageLog::getInstance().AddMessage(GetConstText(kShopWarningKey));
  if (CSoundManager* sounds = CSoundManager::getInstance()) sounds->playVoice(kShopWarningVoice);
}

// ---- the read flight ----

float CTagImpl::FlightTime(const CActor& user, Orrin::Primitive::QzPoint cell) {
  const FloatPoint from = TagFlightOrigin(user);
  const FloatPoint to = TagCellCentre(cell);
  // The time on the sequence's clock at which the shot lands, with the start of the flight
  // included, so it can be used directly as a command's delay.
  return kFlightStart + kFlightSecondsPerPixel * std::hypot(to.x - from.x, to.y - from.y);
}

// Walks the line cell by cell. A result with a null first cell means there was no map, no cell or
// no neighbour, and Use then stops. Once first is set, endpoint is set too.
CTagImpl::Flight CTagImpl::WalkFlight(CCommandController& sequence, CActor* user) {
  Flight flight;
  CDungeonMap* map = user != nullptr ? user->floorMap_ : nullptr;
  const CCell* at = map != nullptr ? map->GetCellAt(user->GetPoints()) : nullptr;
  if (at == nullptr) return flight;
  const int f = std::clamp(user->facing_, 0, 7);
  flight.first = at->GetNeighbour(f);
  flight.endpoint = flight.first;
  for (CCell* cell = flight.first; cell != nullptr; cell = cell->GetNeighbour(f)) {
    // The endpoint is the last visible cell and may lie short of the real end: if cells 1 to 3 are
    // visible and a target stands on cell 5, the projectile stops at 3 but the target is still
    // hit. Testing this before the wall lets a visible wall be the endpoint.
    if (map->IsVisible(cell->GetPoint(), user)) flight.endpoint = cell;
    if (cell->IsWall()) break;
    // Items and landforms are dealt with during the walk and do not stop it, whereas the first
    // actor does. Those sharing the actor's cell are treated before the walk ends.
    if (IGameObj* item = cell->GetObj(eGameObjType::Item)) ApplyToItem(sequence, user, item);
    if (IGameObj* landform = cell->GetObj(eGameObjType::Landform)) ApplyToItem(sequence, user, landform);
    if (CActor* actor = AsActor(cell->GetObj(eGameObjType::Actor))) {
      flight.hit = actor;
      break;
    }
  }
  if (flight.endpoint != nullptr) flight.arrival = FlightTime(*user, flight.endpoint->GetPoint());
  return flight;
}

void CTagImpl::PushReadMotion(CCommandController& sequence, CActor* user) {
  // The equipment is hidden for the motion and shown again when it ends; both calls must be
  // queued, or the reader would stay without it.
  sequence.Emplace<CCmdCallFunction>(MakeDelegator(user, &CActor::SetEquipmentShown, false), 0.0f);
  sequence.Emplace<CCmdAttackAnim>(user, kReadAnim, false, 0.0f);
  // The length is looked up per direction, the facing being added to the base number: a facing of
  // 3 asks for animation 28.
  const float motion = user->GetAnimDuration(kReadAnim + std::clamp(user->facing_, 0, 7));
  sequence.Emplace<CCmdIdleAnim>(user, motion, true);
  sequence.Emplace<CCmdCallFunction>(MakeDelegator(user, &CActor::SetEquipmentShown, true), motion);
  sequence.Emplace<CCmdPlaySE>(kReadSe, kFlightStart);
  sequence.Emplace<CCmdCallFunction>(MakeDelegator(user, &CActor::PlaySystemVoice, static_cast<int>(eVoiceGroup::Attack)), 0.0f);
}

void CTagImpl::PushProjectile(CCommandController& sequence, const CActor& user, Orrin::Primitive::QzPoint cell,
                              float end) {
  CGameObjManager* objects = CGameObjManager::FindInstance();
  const int f = std::clamp(user.facing_, 0, 7);
  CEffect* effect = objects != nullptr ? objects->CreateEffect(kProjectileEffect[f]) : nullptr;
  // Without an effect only the picture is missing; the reading and its hit go on.
  if (effect == nullptr) return;
  const FloatPoint from = TagFlightOrigin(user);
  const FloatPoint to = TagCellCentre(cell);
  // The table holds quarter turns, so an entry of 3 gives 3 × 1.5707963, about 4.71 radians.
  effect->rotation_ = kProjectileTurns[f] * kHalfPi;
  effect->scaling_ = {kProjectileScale, kProjectileScale};
  effect->drawLayer_ = kProjectileLayer;
  effect->pixelPos_ = from;
  // Playing and moving share one start and one end, so the picture lasts exactly as long as its
  // flight.
  sequence.Emplace<CCmdPlayEffect>(effect, false, kFlightStart, end);
  sequence.Emplace<CCmdMoveLocation>(effect, from, to, kFlightStart, end, static_cast<int>(eCmdEasing::Linear));
}

void CTagImpl::Use(CCommandController& sequence, CActor* user, IItemImpl* /*chosenItem*/, float /*delay*/) {
  if (user == nullptr) return;
  // The walk comes first because the endpoint and arrival time are needed by the projectile and
  // the hit queued below.
  const Flight flight = WalkFlight(sequence, user);
  if (flight.first == nullptr) return;  // facing the floor's edge: nothing at all
  PushReadMotion(sequence, user);
  PushProjectile(sequence, *user, flight.endpoint->GetPoint(), flight.arrival);
  // The awake test of the one character that answers a tag with a blow belongs
  // to that character's class and is not built yet: every actor takes the effect.
  if (flight.hit != nullptr) ApplyToActor(sequence, user, flight.hit, 1, flight.arrival);
}

CTagImpl* AsTag(IItemImpl* impl) {
  return impl != nullptr && impl->IsCategory(eItemCategory::Tag) ? dynamic_cast<CTagImpl*>(impl) : nullptr;
}

const CTagImpl* AsTag(const IItemImpl* impl) {
  return impl != nullptr && impl->IsCategory(eItemCategory::Tag) ? dynamic_cast<const CTagImpl*>(impl) : nullptr;
}

void ApplyItemCount(IItemImpl& item, int count) {
  if (CTagImpl* tag = AsTag(&item)) {
    // Tags add the count to what they already hold, with negative counts taken as 0, while a bag
    // has its capacity replaced by it. Other items are left unchanged.
    tag->AddUses(std::clamp(count, 0, static_cast<int>(CTagImpl::kMaxUses)));
  } else if (CSukimaImpl* bag = AsSukima(&item)) {
    bag->SetCapacity(count);
  }
}
