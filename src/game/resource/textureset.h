#pragma once
// A texture set: the textures of one container group, or of one subgroup of
// a container group, as one slot per index of the group or subgroup. Every
// filled slot holds exactly one reference to its entry. A set without a
// container binds no slots and draws nothing. Main thread only.
#include <cstdint>
#include <vector>

#include "game/resource/texturehandle.h"

class CTextureSet {
 public:
  explicit CTextureSet(CTextureContainer* container) : container_(container) {}
  CTextureSet(const CTextureSet&) = delete;
  CTextureSet& operator=(const CTextureSet&) = delete;
  ~CTextureSet() { clear(); }

  // Releases all slots, then makes one empty slot per subgroup of the group
  // (none when it doesn't exist).
  bool bindGroup(int32_t group);
  // Releases all slots, then makes one empty slot per entry of the subgroup.
  bool bindSubgroup(int32_t group, int32_t subgroup);
  // Fills one empty slot; false when the index is not below the slot count.
  bool load(int32_t index, uint8_t flags);
  // Fills every empty slot.
  bool loadAll(uint8_t flags);
  // Fills the empty slots of the indices (those out of range are skipped),
  // their pictures loaded at once and decoded side by side
  // (CTextureContainer::loadTogether).
  void loadTogether(const std::vector<int32_t>& indices, uint8_t flags);
  // As loadTogether, but returns at once while they decode off the main
  // thread (CTextureContainer::loadAhead); a load of one waits for its decode.
  void loadAhead(const std::vector<int32_t>& indices, uint8_t flags);
  // Loads every loaded texture of the bound group or subgroup again.
  void reloadAll();
  // Releases every held entry; the set is empty and unbound.
  void releaseAll();
  // Releases every held entry and frees the slot storage.
  void clear();

  int32_t getSlotCount() const { return int32_t(slots_.size()); }
  // The entry of a slot, or null.
  TextureEntry* getEntry(int32_t index) const;
  // The drawable texture of a slot, or null.
  vx::Texture* resolve(int32_t index) const;
  int16_t getGroup() const { return group_; }
  int16_t getSubgroup() const { return subgroup_; }

 private:
  void makeSlots(int32_t count);
  TextureEntry* entryAt(int32_t index) const;
  // Fills the empty slots of the indices with reserved entries (no load started).
  std::vector<TextureEntry*> reserveSlots(const std::vector<int32_t>& indices, uint8_t flags);

  CTextureContainer* container_;
  std::vector<TextureHandlePtr> slots_;
  int16_t group_ = -1;
  int16_t subgroup_ = -1;
};
