/*
 * Binding sizes the slot list and loading fills it, so a bind must come before a load. While
 * subgroup_ is -1 the set covers a whole group, and a slot index picks a subgroup; otherwise it
 * picks an entry of the bound subgroup. Slots are handles, so dropping one gives its reference
 * back.
 */
#include "game/resource/textureset.h"

// Handles cannot be copied, so each slot is built in place, empty and tied to the set's container.
void CTextureSet::makeSlots(int32_t count) {
  slots_.clear();
  slots_.reserve(size_t(count));
  for (int32_t i = 0; i < count; ++i) slots_.emplace_back(container_);
}

bool CTextureSet::bindGroup(int32_t group) {
  slots_.clear();
  group_ = int16_t(group);
  subgroup_ = -1;
  makeSlots(container_ ? container_->getSubgroupCount(group) : 0);
  return true;
}

bool CTextureSet::bindSubgroup(int32_t group, int32_t subgroup) {
  slots_.clear();
  group_ = int16_t(group);
  subgroup_ = int16_t(subgroup);
  makeSlots(container_ ? container_->getEntryCount(group, subgroup) : 0);
  return true;
}

// False means a bad index only: a null entry from the container leaves the slot empty and still
// gives true. A set without a container has no slots, so the index test also keeps container_ from
// being used when null.
bool CTextureSet::load(int32_t index, uint8_t flags) {
  if (index < 0 || index >= getSlotCount()) return false;
  TextureHandlePtr& slot = slots_[size_t(index)];
  if (slot) return true;
  TextureEntry* entry = subgroup_ < 0 ? container_->getTexture(group_, index, flags)
                                      : container_->getSubgroupTexture(group_, subgroup_, index, flags);
  if (entry == nullptr) return true;
  // The slot takes a reference of its own; the request's goes back.
  slot.Assign(entry);
  container_->releaseTexture(entry);
  return true;
}

void CTextureSet::loadTogether(const std::vector<int32_t>& indices, uint8_t flags) {
  const std::vector<TextureEntry*> entries = reserveSlots(indices, flags);
  if (!entries.empty()) container_->loadTogether(entries);
}

void CTextureSet::loadAhead(const std::vector<int32_t>& indices, uint8_t flags) {
  const std::vector<TextureEntry*> entries = reserveSlots(indices, flags);
  if (!entries.empty()) container_->loadAhead(entries);
}

std::vector<TextureEntry*> CTextureSet::reserveSlots(const std::vector<int32_t>& indices, uint8_t flags) {
  std::vector<TextureEntry*> entries;
  for (int32_t index : indices) {
    // A repeated index finds its slot filled the second time and is skipped, so {4, 4} gives one
    // entry at most.
    if (index < 0 || index >= getSlotCount() || slots_[size_t(index)]) continue;
    TextureEntry* entry = subgroup_ < 0 ? container_->reserveTexture(group_, index, 0, flags)
                                        : container_->reserveTexture(group_, subgroup_, index, flags);
    if (entry == nullptr) continue;
    slots_[size_t(index)].Assign(entry);
    container_->releaseTexture(entry);
    entries.push_back(entry);
  }
  return entries;
}

bool CTextureSet::loadAll(uint8_t flags) {
  for (int32_t i = 0; i < getSlotCount(); ++i) load(i, flags);
  return true;
}

// Asks the container rather than the slot, so reloadAll also reaches loaded entries this set does
// not hold.
TextureEntry* CTextureSet::entryAt(int32_t index) const {
  return subgroup_ < 0 ? container_->findEntry(group_, index, 0) : container_->findEntry(group_, subgroup_, index);
}

void CTextureSet::reloadAll() {
  if (container_ == nullptr || !container_->isRunning()) return;
  for (int32_t i = 0; i < getSlotCount(); ++i) {
    TextureEntry* entry = entryAt(i);
    if (entry != nullptr && container_->getState(entry) == TextureEntryState::Loaded) container_->reloadTexture(entry);
  }
}

void CTextureSet::releaseAll() {
  slots_.clear();
  group_ = -1;
  subgroup_ = -1;
}

// Unlike releaseAll, this keeps group_ and subgroup_, but with no slots left load returns false
// until the next bind.
void CTextureSet::clear() {
  slots_.clear();
  slots_.shrink_to_fit();
}

TextureEntry* CTextureSet::getEntry(int32_t index) const {
  if (index < 0 || index >= getSlotCount()) return nullptr;
  return slots_[size_t(index)].get();
}

vx::Texture* CTextureSet::resolve(int32_t index) const {
  return container_ ? container_->resolveTexture(getEntry(index)) : nullptr;
}
