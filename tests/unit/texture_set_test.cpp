// Texture sets over a running container with a fake source.
#include <gtest/gtest.h>

#include <thread>

#include "game/files/filesystem.h"
#include "game/resource/textureset.h"
#include "support/fake_texture_source.h"

namespace {

using orrin::test::FakeTextureSource;
using State = TextureEntryState;

// Fixture with two container groups over the fake source: the tests bind group 0 by subgroup and
// group 1 as a whole. container_ is given a pointer to source_, so it is declared after source_
// and destroyed before it.
class TextureSetTest : public ::testing::Test {
 protected:
  TextureSetTest() {
    // Group 0 starts at entry 1 of file group 10, so the counts 7 and 3 become 6 and 2 pages.
    // Group 1 gets one image for each of the 3 files of file group 13.
    source_.fileCounts = {{10, 2}, {13, 3}};
    source_.subgroupCounts = {{{10, 0}, 7}, {{10, 1}, 3}};
    container_.setSource(&source_);
  }
  void SetUp() override {
    ASSERT_TRUE(container_.initialize());
    ASSERT_TRUE(container_.addGroup(0, FileGroup::ActorTp, true, 1));  // group 0: subgroups of 6 and 2 pages
    ASSERT_TRUE(container_.addGroup(1, FileGroup::StatusEffects, false, 0));  // group 1: three images
  }

  FakeTextureSource source_;
  CTextureContainer container_;
};

TEST_F(TextureSetTest, BindingMakesOneEmptySlotPerIndex) {
  CTextureSet set(&container_);
  EXPECT_TRUE(set.bindSubgroup(0, 0));
  EXPECT_EQ(set.getSlotCount(), 6);
  EXPECT_EQ(set.getEntry(0), nullptr);
  EXPECT_TRUE(set.load(5, 0x02));
  EXPECT_FALSE(set.load(6, 0x02));
  EXPECT_FALSE(set.load(-1, 0x02));
  // Binding asks nothing of the source and the two out-of-range loads fail before reaching it,
  // which leaves the load of index 5 as the one request.
  EXPECT_EQ(source_.order().size(), 1u);

  EXPECT_TRUE(set.bindGroup(1));
  EXPECT_EQ(set.getSlotCount(), 3);
  EXPECT_EQ(set.getGroup(), 1);
  EXPECT_EQ(set.getSubgroup(), -1);

  // Groups and subgroups that don't exist give no slots, and loadAll does nothing.
  for (auto [group, subgroup] : {std::pair{7, -1}, std::pair{0, 2}}) {
    // Group 7 was never added. Group 0 has subgroups 0 and 1, so subgroup 2 is one past its end.
    if (subgroup < 0) {
      set.bindGroup(group);
    } else {
      set.bindSubgroup(group, subgroup);
    }
    EXPECT_EQ(set.getSlotCount(), 0);
    EXPECT_TRUE(set.loadAll(0x02));
  }
}

// A set given no container keeps what it was bound to but has no slots: it
// loads, reloads and resolves nothing.
TEST_F(TextureSetTest, ASetWithoutAContainerBindsNoSlots) {
  CTextureSet set(nullptr);
  EXPECT_TRUE(set.bindSubgroup(0, 1));
  EXPECT_EQ(set.getGroup(), 0);
  EXPECT_EQ(set.getSubgroup(), 1);
  EXPECT_TRUE(set.bindGroup(1));
  EXPECT_EQ(set.getGroup(), 1);
  EXPECT_EQ(set.getSlotCount(), 0);
  EXPECT_FALSE(set.load(0, 0x02));
  EXPECT_TRUE(set.loadAll(0x02));
  // What loadTogether and reloadAll do would show in the source's request order, which has to be
  // empty at the end.
  set.loadTogether({0, 1}, 0x22);
  set.reloadAll();
  EXPECT_EQ(set.getEntry(0), nullptr);
  EXPECT_EQ(set.resolve(0), nullptr);
  EXPECT_TRUE(source_.order().empty());
}

TEST_F(TextureSetTest, EachFilledSlotHoldsOneReference) {
  CTextureSet set(&container_);
  set.bindSubgroup(0, 1);
  EXPECT_TRUE(set.loadAll(0x02));
  EXPECT_TRUE(set.loadAll(0x12));  // filled slots are left alone, flags not combined again
  for (int32_t i = 0; i < 2; ++i) {
    TextureEntry* entry = set.getEntry(i);
    ASSERT_NE(entry, nullptr);
    // Still 1 after two loadAll calls: the second takes no further reference on a slot that is
    // already filled.
    EXPECT_EQ(entry->referenceCount, 1);
    EXPECT_EQ(entry->loadFlags, 0x02);
    EXPECT_NE(set.resolve(i), nullptr);
  }
  // Whole-group slots hold the subgroup's first entry.
  CTextureSet images(&container_);
  images.bindGroup(1);
  images.load(2, 0x02);
  EXPECT_EQ(images.getEntry(2), container_.findEntry(1, 2, 0));
}

TEST_F(TextureSetTest, BindingAgainReleasesWhatWasHeld) {
  CTextureSet set(&container_);
  set.bindSubgroup(0, 1);
  set.loadAll(0x02);
  TextureEntry* page = set.getEntry(0);
  // Page 1 now has two references, the set's and this one, while page 0 has the set's alone.
  // Binding again gives the set's back, so page 0 falls to 0 and is unloaded, and page 1 stays
  // loaded with 1.
  TextureEntry* kept = container_.getSubgroupTexture(0, 1, 1, 0x02);  // another holder
  set.bindGroup(1);
  EXPECT_EQ(page->referenceCount, 0);
  EXPECT_EQ(container_.getState(page), State::Unloaded);
  EXPECT_EQ(kept->referenceCount, 1);
  EXPECT_EQ(container_.getState(kept), State::Loaded);

  set.load(0, 0x02);
  TextureEntry* image = set.getEntry(0);
  set.releaseAll();
  EXPECT_EQ(set.getSlotCount(), 0);
  EXPECT_EQ(set.getGroup(), -1);
  EXPECT_EQ(set.getSubgroup(), -1);
  EXPECT_EQ(container_.getState(image), State::Unloaded);
  // releaseAll gives back the set's own references; this one was taken from the container directly
  // and has to be returned by hand.
  container_.releaseTexture(kept);
}

TEST_F(TextureSetTest, ReloadAllLoadsAgainEveryLoadedTextureOfTheSubgroup) {
  CTextureSet set(&container_);
  set.bindSubgroup(0, 0);
  set.load(0, 0x02);
  // Held elsewhere, not by the set: reloaded all the same.
  TextureEntry* other = container_.getSubgroupTexture(0, 0, 3, 0x02);
  set.reloadAll();
  // Page i is entry i + 1 of its file because the group starts at entry 1: page 0 is entry 1 and
  // page 3 is entry 4. Both count 2, the first load and the reload. Entry 2 was never loaded, and
  // a reload does not bring it in.
  EXPECT_EQ(source_.loads({10, 0, 1}), 2);
  EXPECT_EQ(source_.loads({10, 0, 4}), 2);
  EXPECT_EQ(source_.loads({10, 0, 2}), 0);
  EXPECT_EQ(container_.getState(other), State::Loaded);
  container_.releaseTexture(other);
}

TEST_F(TextureSetTest, LoadTogetherFillsTheNamedEmptySlotsWithLoadedPictures) {
  CTextureSet set(&container_);
  set.bindGroup(1);
  ASSERT_TRUE(set.load(1, 0x02));
  // Slot 1 is already filled and is passed over, so its image stays at one reference and one load;
  // slots 0 and 2 are filled here.
  set.loadTogether({0, 1, 2, 3, -1}, 0x22);  // 3 and -1 are out of range
  for (int32_t i = 0; i < 3; ++i) {
    ASSERT_NE(set.getEntry(i), nullptr) << i;
    EXPECT_EQ(set.getEntry(i)->referenceCount, 1) << i;
    EXPECT_EQ(container_.getState(set.getEntry(i)), State::Loaded) << i;
    EXPECT_EQ(source_.loads({13, i, -1}), 1) << i;
  }
  // A slot filled by loadTogether carries the flags of that call.
  EXPECT_EQ(set.getEntry(0)->loadFlags, 0x22);
}

}  // namespace
