#pragma once
// The save-data store over the file system. Slots are folders
// {roaming data}/{name1}/{name2}/savedata/slotNNN/ holding the caller's files,
// "slotinfo.dat" and, while a write runs or after one failed, "__broken".
//
// A write never loses the previous save: every file goes to a hidden
// temporary first and then replaces its original through replaceFile, which
// keeps the previous version as a hidden ".name.bak". When a file can't be
// written or a replace fails, the files already replaced are put back, so the
// slot still holds the previous save (reported Broken, since the marker stays).
// A caller's stream that delivers fewer bytes than its size fails the write.
// A slot is deleted by moving its folder aside in one step first, so a
// deletion that fails leaves the slot as it was.
#include <functional>
#include <future>
#include <optional>

#include "vx/platform/savedata.h"

namespace vx {

class SaveDataStore : public SaveData {
 public:
  // Either name may be empty. Creates the store's root folder when missing.
  SaveDataStore(WStringView name1, WStringView name2);
  ~SaveDataStore() override;

  void getSlotStatus(int32_t slotId) override;
  void getSlotInfo(int32_t slotId) override;
  void listSlots(uint32_t first, uint32_t count, int32_t sortKey, int32_t descending) override;
  void createSlot(int32_t slotId, const SlotInfo& info, std::vector<SlotFile> files) override;
  void deleteSlot(int32_t slotId) override;
  void updateSlot(int32_t slotId, const SlotInfo& info, std::vector<SlotFile> files) override;
  void removeSlotFile(int32_t slotId, WStringView name) override;
  void openSlotFile(int32_t slotId, WStringView name) override;
  bool isBusy() override;
  void wait() override;

  const WString& getRootFolder() const { return root_; }
  // S(n): the root, "/slotNNN/".
  WString getSlotFolder(uint32_t slotId) const;
  // Where a deleted slot's folder is moved before it is removed: the root,
  // "/.slotNNN.deleted" (hidden, so no listing sees it).
  WString getDeletedFolder(uint32_t slotId) const;

 private:
  void start(std::function<void()> body);
  bool hasInfo(uint32_t slotId) const;
  bool isMarked(uint32_t slotId) const;
  // The prologue of an operation on a slot that must hold a save: clears the
  // result and gives the slot's number, or sets InvalidSlot or NotFound.
  std::optional<uint32_t> usedSlot(int32_t slotId);
  int32_t writeSlot(uint32_t slotId, const SlotInfo& info, const std::vector<SlotFile>& files);

  WString root_;
  std::future<void> pending_;
};

}  // namespace vx
