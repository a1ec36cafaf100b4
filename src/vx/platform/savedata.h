#pragma once
// Save data kept in numbered slot folders. Every operation runs as a task off
// the caller's thread; the caller waits for it (isBusy false, or wait) and then
// reads resultCode and result. Operations start one after the other: starting
// one waits for the previous task to end.
#include <any>
#include <cstdint>
#include <memory>
#include <vector>

#include "vx/archive/datastream.h"
#include "vx/text/wstring.h"

namespace vx {

class SaveData {
 public:
  static constexpr uint32_t kMaxSlot = 256;

  enum Result : int32_t {
    Success = 0,
    WriteFailed = 1,  // a file of the slot could not be written (createSlot, updateSlot)
    InvalidSlot = 2,  // slot number, or the range of listSlots, outside 0..255
    NotFound = 3,     // the slot has no information file; openSlotFile: the file did not open
  };

  enum SlotStatus : int32_t {
    Empty = 0,    // no "slotinfo.dat"
    Used = 1,     // "slotinfo.dat" and no "__broken"
    Broken = 2,   // "slotinfo.dat" with "__broken", or a damaged "slotinfo.dat"
    Invalid = 3,  // slot number not below kMaxSlot
  };

  enum SortKey : int32_t {
    SortBySlot = 0,
    SortBySize = 1,
    SortByTime = 2,
  };

  // The caller's description of a save.
  struct SlotInfo {
    WString text1;
    WString text2;
    WString text3;
    bool operator==(const SlotInfo&) const = default;
  };

  // One file to write into a slot: its name inside the slot folder and its content.
  struct SlotFile {
    WString name;
    std::shared_ptr<DataStream> stream;
  };

  SaveData() = default;
  SaveData(const SaveData&) = delete;
  SaveData& operator=(const SaveData&) = delete;
  virtual ~SaveData() = default;

  // result: a SlotStatus. Code 0.
  virtual void getSlotStatus(int32_t slotId) = 0;
  // result: a SlotInfo. Codes 0, 2, 3.
  virtual void getSlotInfo(int32_t slotId) = 0;
  // result: std::vector<uint32_t> of the used slots in [first, first + count),
  // sorted by key, descending when the flag is non-zero. Codes 0, 2.
  virtual void listSlots(uint32_t first, uint32_t count, int32_t sortKey, int32_t descending) = 0;
  // Writes the files and the information file; an existing save is written over. Codes 0, 1, 2.
  virtual void createSlot(int32_t slotId, const SlotInfo& info, std::vector<SlotFile> files) = 0;
  // Codes 0, 2, 3.
  virtual void deleteSlot(int32_t slotId) = 0;
  // As createSlot for a slot that holds a save. Codes 0, 1, 2, 3.
  virtual void updateSlot(int32_t slotId, const SlotInfo& info, std::vector<SlotFile> files) = 0;
  // Removes a file, or a folder (with its contents), of the slot. Codes 0, 2, 3.
  virtual void removeSlotFile(int32_t slotId, WStringView name) = 0;
  // result: std::shared_ptr<FileStream> open for reading. Codes 0, 2, 3.
  virtual void openSlotFile(int32_t slotId, WStringView name) = 0;
  // True while the last started task runs. Throws std::future_error (no_state)
  // before the first operation, as wait does.
  virtual bool isBusy() = 0;
  virtual void wait() = 0;

  // Outcome of the last finished operation.
  int32_t resultCode = Success;
  std::any result;
};

}  // namespace vx
