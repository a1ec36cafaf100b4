/*
 * Implements an item that wraps one set of orb data and can be put into another item. The data in
 * orbData_ is filled by LoadDesc, Load, CopyFrom or SetOrbData and may be null, so its readers
 * check it first. Prices, sort order and allowed categories come from the description of type_
 * instead, and work without the data. Use only queues ApplyToItem, which does the combining and
 * logs the outcome.
 */
#include "game/item/orbimpl.h"

#include <utility>

#include "game/command/commandcontroller.h"
#include "game/command/deferredcall.h"
#include "game/actor/actor.h"
#include "game/dungeon/messagelog.h"
#include "game/files/textkeyhash.h"
#include "game/item/itemdatabase.h"
#include "game/item/itemdescqueries.h"
#include "game/item/itemservices.h"
#include "game/item/itemtext.h"
#include "game/item/orbdata.h"
#include "game/item/unidentifiedinfo.h"
#include "game/state/consttext.h"

namespace {

constexpr uint32_t kUnidentifiedYomi = HashFnv1String("const_g_pszUnidentifiedItemYomi_0");
constexpr uint32_t kUnidentifiedCaption = HashFnv1String("const_g_pszUnidentifiedItemCaption_0");
// Offered, taken, refused.
constexpr uint32_t kOfferedMessage = HashFnv1String("const_g_pszOrbMessage_0");
constexpr uint32_t kTakenMessage = HashFnv1String("const_g_pszOrbMessage_1");
constexpr uint32_t kRefusedMessage = HashFnv1String("const_g_pszOrbMessage_2");

// The arguments are views, so the strings behind them must live until the call returns; their
// order has to suit the placeholders of the text.
void Log(uint32_t key, std::initializer_list<std::string_view> args) {
  MessageLog::getInstance().AddMessage(FormatItemText(GetConstText(key), args));
}

}  // namespace

COrbImpl::COrbImpl() = default;
COrbImpl::~COrbImpl() = default;

void COrbImpl::Save(BinaryWriter& writer) const {
  if (orbData_) orbData_->Save(writer);
}

void COrbImpl::Load(BinaryReader& reader) { orbData_ = ReadOrbData(reader); }

bool COrbImpl::Validate() {
  // An orb of another type would name and price the item as something else.
  return IItemImpl::Validate() && orbData_ && orbData_->GetType() == type_;
}

bool COrbImpl::CopyFrom(const IItemImpl& other) {
  if (!IItemImpl::CopyFrom(other)) return false;
  // Cloned so that each item owns its data and a later change to one orb does not show in the
  // other.
  orbData_ = CloneOrbData(other.GetOrbData());
  return true;
}

bool COrbImpl::IsSameItem(const IItemImpl& other) const {
  if (!IItemImpl::IsSameItem(other)) return false;
  const OrbData* theirs = other.GetOrbData();
  // An orb without data equals nothing, not even another orb without data.
  return orbData_ && theirs && orbData_->Equals(*theirs);
}

const char* COrbImpl::GetNameText() const {
  // A fake name takes precedence over the real one; GetRealName skips this step.
  if (const char* fake = FindRunFakeName(*this)) return fake;
  return orbData_ ? orbData_->GetNameText() : "";
}

std::string COrbImpl::GetRealName() const { return orbData_ ? orbData_->GetName() : std::string{}; }

std::string COrbImpl::GetYomi() const {
  if (IsUnidentified()) return GetConstText(kUnidentifiedYomi);
  return orbData_ ? orbData_->GetYomi().value_or(std::string{}) : std::string{};
}

std::string COrbImpl::GetCaption() const {
  if (IsUnidentified()) return GetConstText(kUnidentifiedCaption);
  return orbData_ ? orbData_->GetCaption().value_or(std::string{}) : std::string{};
}

int COrbImpl::AdjustPrice(uint32_t price) const { return AdjustItemPrice(*this, price); }

int COrbImpl::GetBuyPrice() const {
  const OrbDesc* desc = GetOrbDesc(type_);
  return desc ? AdjustPrice(desc->buy) : 0;
}

int COrbImpl::GetSellPrice() const {
  const OrbDesc* desc = GetOrbDesc(type_);
  return desc ? AdjustPrice(desc->sell) : 0;
}

void COrbImpl::Use(CCommandController& sequence, CActor* user, IItemImpl* chosenItem, float delay) {
  // The delegate holds plain pointers to this item, the user and the chosen item, so all three
  // must still exist when the command runs.
  sequence.Emplace<CCmdCallFunction>(MakeDelegator(this, &COrbImpl::ApplyToItem, user, chosenItem), delay);
}

unsigned COrbImpl::GetSortOrder() const {
  const OrbDesc* desc = GetOrbDesc(type_);
  return desc ? desc->order : 0;
}

bool COrbImpl::LoadDesc() {
  orbData_ = CreateOrbData(type_);
  if (orbData_) orbData_->ResetToDesc();
  // Answers true even if no data could be created; Validate is what rejects such an orb.
  return true;
}

void COrbImpl::ApplyToItem(CActor* user, IItemImpl* target) {
  if (target == nullptr) return;
  // Copies: the log names are cached strings the next GetLogName rewrites.
  const std::string userName = user ? user->GetLogName() : std::string{};
  const std::string orbName = GetLogName();
  const std::string targetName = target->GetLogName();
  Log(kOfferedMessage, {userName, orbName, targetName});
  // The names were read before this call, so both outcome messages show them as they were before
  // combining.
  if (!target->Combine(this)) {
    Log(kRefusedMessage, {orbName, targetName});
    return;
  }
  Log(kTakenMessage, {orbName, targetName});
  const bool worn = target->HasFlags(ItemStateFlags::Equipped) && target->location_ == eItemLocation::Inventory;
  const auto& recalcStatus = ItemServices::getInstance().recalcStatus;
  // Asked for only after a successful combine into a worn item. The holder and the service
  // callback may both be unset, and the cast to CActor is unchecked, so it relies on the location
  // test in worn.
  if (worn && target->holder_ && recalcStatus) recalcStatus(static_cast<CActor*>(target->holder_));
}

bool COrbImpl::SetOrbData(const OrbData* orb) {
  if (orb == nullptr || orb->GetType() != type_) return false;
  // Copied and checked before the old data is replaced, so a failure leaves the orb as it was. The
  // caller keeps ownership of its argument.
  std::unique_ptr<OrbData> copy = CloneOrbData(orb);
  if (!copy) return false;
  orbData_ = std::move(copy);
  return true;
}

bool COrbImpl::AllowsCategories(uint32_t orbFlags) const {
  const OrbDesc* desc = GetOrbDesc(type_);
  // One shared bit is enough: flags 0x6 asked with 0xC share 0x4 and give true. The bits are
  // category numbers, as in Contributes.
  return desc && (desc->flags & orbFlags) != 0;
}
