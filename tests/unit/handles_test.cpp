/*
 * Exercises a handle table whose free slots form a doubly linked list, with slot number 0 meaning
 * no slot. Allocating takes the slot at the head and joins its index and generation into a handle;
 * releasing raises the generation and puts the slot at the tail. An old handle therefore goes
 * stale on release, and its slot comes round again only after the others that were free. The
 * helper freeList walks the list and checks its links, tail and count on the way.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "vx/base/handlemanager.h"

namespace {

using vx::Handle;
using vx::HandleManager;

// Hands the table to destroy instead of delete, as the counterpart of create, so a test that stops
// at a failed ASSERT still gives its table back.
struct TableDeleter {
  void operator()(HandleManager* table) const { HandleManager::destroy(table); }
};
using Table = std::unique_ptr<HandleManager, TableDeleter>;

Table makeTable(int32_t capacity) { return Table(HandleManager::create(capacity)); }

// The free list walked from the head, checking every back link on the way.
std::vector<uint32_t> freeList(const HandleManager& table) {
  std::vector<uint32_t> slots;
  // The head's back link has to be 0, so the walk starts with that as the previous slot.
  uint32_t previous = 0;
  for (uint32_t slot = table.getFreeHead(); slot != 0; slot = table.getNext(slot)) {
    EXPECT_EQ(table.getPrevious(slot), previous) << "slot " << slot;
    slots.push_back(slot);
    previous = slot;
    // A sound list never holds more slots than the capacity; one more means the links run in a
    // circle and the walk would not end.
    if (slots.size() > size_t(table.getCapacity())) {
      ADD_FAILURE() << "free list has a cycle";
      break;
    }
  }
  // previous is now the last slot visited, or 0 for an empty list, which is what the tail must
  // then say.
  EXPECT_EQ(table.getFreeTail(), previous);
  EXPECT_EQ(int32_t(slots.size()), table.getFreeCount());
  return slots;
}

TEST(HandleManager, FreshTableHandsOutSlotsInOrderThenNull) {
  Table table = makeTable(3);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(freeList(*table), (std::vector<uint32_t>{1, 2, 3}));
  EXPECT_EQ(table->getCapacity(), 3);
  EXPECT_EQ(table->getUsedCount(), 0);

  // In generation 0 a handle equals its slot number.
  EXPECT_EQ(table->allocate(), 1u);
  EXPECT_EQ(table->allocate(), 2u);
  EXPECT_EQ(table->allocate(), 3u);
  EXPECT_EQ(table->getUsedCount(), 3);
  EXPECT_EQ(table->getFreeHead(), 0u);
  EXPECT_EQ(table->getFreeTail(), 0u);

  EXPECT_EQ(table->allocate(), HandleManager::NullHandle);
  EXPECT_EQ(table->getUsedCount(), 3);
}

TEST(HandleManager, ReleaseAdvancesTheGenerationAndMakesOldHandlesStale) {
  Table table = makeTable(3);
  for (int i = 0; i < 3; ++i) table->allocate();

  table->release(2);
  EXPECT_FALSE(table->isValid(2));
  EXPECT_EQ(table->getSlotGeneration(2), 1u);
  EXPECT_EQ(freeList(*table), (std::vector<uint32_t>{2}));
  EXPECT_EQ(table->getUsedCount(), 2);
  EXPECT_TRUE(table->isValid(1));
  EXPECT_TRUE(table->isValid(3));

  // Releasing the same handle again is a stale release.
  table->release(2);
  EXPECT_EQ(table->getSlotGeneration(2), 1u);
  EXPECT_EQ(freeList(*table), (std::vector<uint32_t>{2}));

  const Handle reissued = table->allocate();
  // Generation 1 sits above the 20 index bits: 1 << 20 | 2 is 0x100002.
  EXPECT_EQ(reissued, 0x100002u);
  EXPECT_TRUE(table->isValid(reissued));
  EXPECT_FALSE(table->isValid(2));
  // The stale handle does not free the reissued slot.
  table->release(2);
  EXPECT_TRUE(table->isValid(reissued));
  EXPECT_EQ(table->getUsedCount(), 3);
}

TEST(HandleManager, ReleasedSlotsAreReusedOnlyAfterEveryOtherFreeSlot) {
  Table table = makeTable(4);
  const Handle first = table->allocate();  // slot 1; 2, 3, 4 stay free
  table->release(first);
  EXPECT_EQ(freeList(*table), (std::vector<uint32_t>{2, 3, 4, 1}));
  EXPECT_EQ(table->allocate(), 2u);
  EXPECT_EQ(table->allocate(), 3u);
  EXPECT_EQ(table->allocate(), 4u);
  // Slot 1 was released once, so it comes back with generation 1.
  EXPECT_EQ(table->allocate(), HandleManager::makeHandle(1, 1));
}

TEST(HandleManager, GenerationWrapsAfter256Cycles) {
  // With a single slot every allocation reuses it, so each cycle raises the same generation.
  Table table = makeTable(1);
  const Handle original = table->allocate();
  ASSERT_EQ(original, 1u);
  Handle current = original;
  for (int cycle = 0; cycle < 256; ++cycle) {
    table->release(current);
    current = table->allocate();
    // The generation has 8 bits: cycle 254 gives 255, and the last cycle gives 256 & 0xFF, which
    // is 0.
    EXPECT_EQ(HandleManager::getGeneration(current), uint32_t((cycle + 1) & 0xFF));
  }
  // After 256 releases the first handle is issued again, so a copy kept that long counts as valid
  // once more.
  EXPECT_EQ(current, original);
  EXPECT_TRUE(table->isValid(original));
}

TEST(HandleManager, InvalidHandlesAreIgnored) {
  Table table = makeTable(3);
  table->allocate();
  table->allocate();
  struct Case {
    const char* what;
    Handle handle;
  };
  // Slots 1 and 2 are in use and 3 is free. Handle 3 carries the right generation, 0, so validity
  // must also depend on the slot being in use.
  const Case cases[] = {
      {"null handle", HandleManager::NullHandle},
      {"index above capacity", 4},
      {"largest index", 0xFFFFF},
      {"wrong generation", HandleManager::makeHandle(1, 7)},
      {"free slot never handed out", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(table->isValid(c.handle));
    table->release(c.handle);
    EXPECT_EQ(table->getUsedCount(), 2);
    EXPECT_EQ(freeList(*table), (std::vector<uint32_t>{3}));
    EXPECT_EQ(table->getSlotGeneration(1), 0u);
  }
}

TEST(HandleManager, ResetFreesEverySlotWithGenerationZero) {
  Table table = makeTable(3);
  const Handle a = table->allocate();
  table->allocate();
  // This raises slot 1 to generation 1, so the zero after the reset is a real change.
  table->release(a);
  table->reset();
  EXPECT_EQ(table->getUsedCount(), 0);
  EXPECT_EQ(freeList(*table), (std::vector<uint32_t>{1, 2, 3}));
  for (uint32_t slot = 1; slot <= 3; ++slot) EXPECT_EQ(table->getSlotGeneration(slot), 0u);
  EXPECT_EQ(table->allocate(), 1u);
}

TEST(HandleManager, CreateRefusesCapacitiesOutsideTheIndexField) {
  EXPECT_EQ(HandleManager::create(-1), nullptr);
  EXPECT_EQ(HandleManager::create(HandleManager::MaxCapacity + 1), nullptr);
  HandleManager::destroy(nullptr);

  Table empty = makeTable(0);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->allocate(), HandleManager::NullHandle);

  Table largest = makeTable(HandleManager::MaxCapacity);
  ASSERT_NE(largest, nullptr);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(largest.get()) % 64, 0u);
  // The block is a fixed 24 bytes plus 8 bytes for each slot.
  EXPECT_EQ(HandleManager::blockSize(HandleManager::MaxCapacity), 24u + 8u * HandleManager::MaxCapacity);
  EXPECT_EQ(largest->getFreeTail(), uint32_t(HandleManager::MaxCapacity));
  // The last slot's index fills the 20-bit field exactly.
  for (int32_t i = 1; i < HandleManager::MaxCapacity; ++i) largest->allocate();
  EXPECT_EQ(largest->allocate(), 0xFFFFFu);
  EXPECT_EQ(largest->allocate(), HandleManager::NullHandle);
}

TEST(HandleManager, EntryFieldsAreWrittenIndependently) {
  Table table = makeTable(2);
  table->setSlotGeneration(1, 0xAB);
  // All 20 bits set would spill into a neighbouring field if the masks or shifts were off.
  table->setNext(1, 0xFFFFF);
  table->setPrevious(1, 0x12345);
  EXPECT_EQ(table->getSlotGeneration(1), 0xABu);
  EXPECT_EQ(table->getNext(1), 0xFFFFFu);
  EXPECT_EQ(table->getPrevious(1), 0x12345u);
  table->setNext(1, 0);
  EXPECT_EQ(table->getSlotGeneration(1), 0xABu);
  EXPECT_EQ(table->getPrevious(1), 0x12345u);

  // Surplus bits are cut off: index 0x123456 keeps its low 20 bits, 0x23456, and generation 0x1FF
  // its low 8, 0xFF.
  EXPECT_EQ(HandleManager::makeHandle(0x123456, 0x1FF), 0xFF23456u);
  // Bits 28-31 are not part of the generation.
  EXPECT_EQ(HandleManager::getGeneration(0x10000001u), 0u);
  EXPECT_EQ(HandleManager::getIndex(0xFF23456u), 0x23456u);
  EXPECT_EQ(HandleManager::getGeneration(0xFF23456u), 0xFFu);
}

TEST(HandleManager, ListPrimitivesKeepBothLinksAndTheCount) {
  Table table = makeTable(5);
  // Using up every slot empties the free list, so the slots can then be linked by hand in any
  // order.
  for (int i = 0; i < 5; ++i) table->allocate();
  ASSERT_EQ(freeList(*table), std::vector<uint32_t>{});

  // The list grows as 3, then 1 3, then 1 2 3, then 1 2 3 5, then 4 1 2 3 5.
  table->pushBack(3);
  table->pushFront(1);
  table->insertBefore(3, 2);  // in the middle
  table->insertAfter(3, 5);   // at the tail
  table->insertBefore(1, 4);  // at the head
  EXPECT_EQ(freeList(*table), (std::vector<uint32_t>{4, 1, 2, 3, 5}));

  table->unlink(2);  // middle
  table->unlink(4);  // head
  table->unlink(5);  // tail
  EXPECT_EQ(freeList(*table), (std::vector<uint32_t>{1, 3}));
  table->unlink(1);
  // Removing the only remaining slot has to clear head and tail together.
  table->unlink(3);
  EXPECT_EQ(freeList(*table), std::vector<uint32_t>{});
  EXPECT_EQ(table->getFreeHead(), 0u);
}

}  // namespace
