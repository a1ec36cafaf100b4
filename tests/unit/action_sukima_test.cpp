// Putting items into gap bags and taking them out: the single item's
// refusals by name, a selection that fills the bag and counts what went in,
// a selection of which nothing fits, and taking out as many as the bag of
// the actor has room for, from one bag or from several.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/command/cmdpresent.h"
#include "game/action/sukimaaction.h"
#include "game/actor/actor.h"
#include "game/dungeon/messagelog.h"
#include "game/item/inventory.h"
#include "game/item/sukimaimpl.h"
#include "support/sukima_floor.h"

namespace orrin::test {
namespace {

// A gap bag type without a kind of its own.
constexpr int kPlainBagType = 5;

class SukimaActionTest : public SukimaFloorTest {
 protected:
  void SetUp() override {
    SukimaFloorTest::SetUp();
    // The log is a singleton, so lines from an earlier test would otherwise show up in this one's.
    MessageLog::getInstance().Clear();
    ASSERT_NO_FATAL_FAILURE(texts_.set({
        {"const_g_pszSukimaMessage_0", "{0} put {1} in {2}"},
        {"const_g_pszSukimaMessage_1", "{0} put {1} items in {2}"},
        {"const_g_pszSukimaMessage_2", "{0} is full"},
        {"const_g_pszSukimaMessage_3", "{0} takes none"},
        {"const_g_pszSukimaMessage_4", "no bag in a bag"},
        {"const_g_pszSukimaMessage_5", "{0} is cursed"},
        {"const_g_pszSukimaMessage_6", "{0} is frozen"},
        {"const_g_pszSukimaMessage_7", "{0} took {2} from {1}"},
        {"const_g_pszSukimaMessage_8", "{0} took {2} from {1}"},
        {"const_g_pszSukimaMessage_9", "{0} took {1} from the bags"},
        {"const_g_pszSukimaMessage_10", "{0} gives nothing"},
        {"const_g_pszSukimaMessage_11", "the bags give nothing"},
        {"const_g_pszSukimaMessage_12", "{0} is a cursed bag"},
        {"const_g_pszSukimaMessage_13", "{0} is a frozen bag"},
    }));
  }
  void TearDown() override {
    // The inventory lets go of its items before the base fixture takes the floor down.
    player_->inventory_->ReleaseAll();
    SukimaFloorTest::TearDown();
  }

  // Starts the action as the action manager does and plays it out; the
  // sequence's steps are kept for a look at them.
  template <typename Action>
  void Run(Action& action) {
    // The map has to be set before Start, and Begin follows only an accepted Start. Refused items
    // go through here too: Start still returns true for them, and the refusal is a line that the
    // sequence plays.
    action.SetMap(&map_);
    ASSERT_TRUE(action.Start());
    action.Begin();
    // Update does the work in the loop's condition and returns true at the end. If the 1000 frames
    // run out first, the check below fails.
    for (int frame = 0; frame < 1000 && !action.Update(0.1f); ++frame) {
    }
    EXPECT_TRUE(action.GetSequence().IsFinished());
  }
  // Looks through the steps of a sequence that has already played, so the action owning it must
  // still be alive. The tests use it to tell a refusal, which pauses, from a success, which does
  // not.
  static bool Waits(CCommandController& sequence) {
    for (size_t i = 0; i < sequence.GetStepCount(); ++i) {
      if (sequence.GetStep(i)->GetType() == eCommandType::Wait) return true;
    }
    return false;
  }
  // The tests later compare pointers and locations, so Append must hand back this very item.
  IItemImpl* Carried(eItemCategory category, int type) {
    IItemImpl* item = make(category, type);
    EXPECT_EQ(player_->inventory_->Append(item), item);
    return item;
  }
  CSukimaImpl* CarriedBag(int capacity) {
    CSukimaImpl* made = bag(kPlainBagType, capacity);
    EXPECT_EQ(player_->inventory_->Append(made), made);
    return made;
  }
};

// Nothing may move in any case: the bag keeps its count, the item stays in the inventory, and
// exactly one line is written.
TEST_F(SukimaActionTest, ASingleItemIsRefusedByName) {
  struct Case {
    const char* name;
    eItemCategory category;
    int type;
    bool bagFull;
    const char* line;  // {0}: the bag
  };
  const Case cases[] = {
      {"a full bag", eItemCategory::Drug, 0, true, "{0} is full"},
      {"a power item", eItemCategory::Power, 0, false, "{0} takes none"},
      {"stairs", eItemCategory::Stair, 0, false, "{0} takes none"},
      {"a trap where traps are not the player's", eItemCategory::Trap, 3, false, "{0} takes none"},
      {"a bag", eItemCategory::Sukima, kPlainBagType, false, "no bag in a bag"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MessageLog::getInstance().Clear();
    player_->inventory_->ReleaseAll();
    CSukimaImpl* into = CarriedBag(2);
    if (c.bagFull) {
      // Two drugs fill the capacity of 2. The item offered next is the same kind of drug, so the
      // lack of room is the only reason to refuse it.
      ASSERT_TRUE(into->Insert(make(eItemCategory::Drug, 0)));
      ASSERT_TRUE(into->Insert(make(eItemCategory::Drug, 0)));
    }
    const int held = into->GetCount();
    IItemImpl* item = Carried(c.category, c.type);
    CSukimaInsertAction action(player_, item, into);
    Run(action);
    EXPECT_EQ(into->GetCount(), held);
    EXPECT_EQ(item->location_, eItemLocation::Inventory);
    std::string expected = c.line;
    // The line about a bag in a bag has no placeholder, and replace would throw on npos. The bag's
    // name can be read after the run because nothing went in to change the room it shows.
    if (const size_t at = expected.find("{0}"); at != std::string::npos) expected.replace(at, 3, into->GetLogName());
    EXPECT_EQ(lines(), std::vector<std::string>{expected});
    EXPECT_TRUE(Waits(action.GetSequence()));
  }
}

// Three drugs are offered to a bag with room for two. The first two go in, in the order chosen,
// and the third stays with the player without a line of its own.
TEST_F(SukimaActionTest, ASelectionFillsTheBagAndCountsWhatWentIn) {
  CSukimaImpl* into = CarriedBag(2);
  std::vector<IItemImpl*> chosen;
  for (int n = 0; n < 3; ++n) chosen.push_back(Carried(eItemCategory::Drug, 0));
  // Each line names the bag with the room left once its item is in.
  const std::string bagName = into->GetLogName();
  // The two replace calls below rely on this text being found. The name is taken before the run,
  // while the bag is empty.
  ASSERT_NE(bagName.find("(2/2)"), std::string::npos) << bagName;
  std::string halfFull = bagName, full = bagName;
  halfFull.replace(halfFull.find("(2/2)"), 5, "(1/2)");
  full.replace(full.find("(2/2)"), 5, "(0/2)");
  CSukimaInsertAction action(player_, chosen, into);
  Run(action);
  EXPECT_EQ(into->Contents(), (std::vector<IItemImpl*>{chosen[0], chosen[1]}));
  EXPECT_EQ(chosen[2]->location_, eItemLocation::Inventory);
  EXPECT_EQ(into->GetLogName(), full);
  const std::string name = player_->GetLogName();
  // The lines for single items carry a leading ~ in the list and the closing count does not. The
  // count names the bag as it is at the end, with no room left.
  EXPECT_EQ(lines(), (std::vector<std::string>{"~" + name + " put " + chosen[0]->GetLogName() + " in " + halfFull,
                                               "~" + name + " put " + chosen[1]->GetLogName() + " in " + full,
                                               name + " put 2 items in " + full}));
  // One item that went in is enough for a success, so the item left over causes no pause.
  EXPECT_FALSE(Waits(action.GetSequence()));
}

// The expected name is read after the run, when one of four places is taken. A line built from the
// name before the insertion would say (4/4) and fail.
TEST_F(SukimaActionTest, ASingleItemsLineNamesTheBagWithTheRoomLeftOnceItIsIn) {
  CSukimaImpl* into = CarriedBag(4);
  IItemImpl* tonic = Carried(eItemCategory::Drug, 0);
  CSukimaInsertAction action(player_, tonic, into);
  Run(action);
  const std::string bagName = into->GetLogName();
  ASSERT_NE(bagName.find("(3/4)"), std::string::npos) << bagName;
  EXPECT_EQ(lines(), std::vector<std::string>{player_->GetLogName() + " put " + tonic->GetLogName() + " in " + bagName});
}

// Both items are of kinds the bag refuses, and the empty bag has room for three, so room plays no
// part. Two refusals still give a single line.
TEST_F(SukimaActionTest, ASelectionOfWhichNothingFitsSaysSoOnceAndWaits) {
  CSukimaImpl* into = CarriedBag(3);
  const std::vector<IItemImpl*> chosen = {Carried(eItemCategory::Power, 0), Carried(eItemCategory::Stair, 0)};
  CSukimaInsertAction action(player_, chosen, into);
  Run(action);
  EXPECT_EQ(into->GetCount(), 0);
  EXPECT_EQ(lines(), std::vector<std::string>{into->GetLogName() + " takes none"});
  EXPECT_TRUE(Waits(action.GetSequence()));
}

// Three items are chosen in each case. The free places in the inventory decide how many come out,
// and the number of bags they came from decides the wording of the last line.
TEST_F(SukimaActionTest, TakingOutStopsAtTheRoomInTheActorsBag) {
  struct Case {
    const char* name;
    int freePlaces;
    bool twoBags;
    int taken;
  };
  const Case cases[] = {
      {"two free places take the first two", 2, false, 2},
      {"a full bag takes nothing", 0, false, 0},
      {"two bags give the mixed line", 5, true, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MessageLog::getInstance().Clear();
    player_->inventory_->ReleaseAll();
    CSukimaImpl* first = CarriedBag(5);
    // With one bag both pointers name it, so the loop below puts all three items there. With two
    // bags the first gets one item and the second gets two.
    CSukimaImpl* second = c.twoBags ? CarriedBag(5) : first;
    std::vector<IItemImpl*> chosen;
    for (int n = 0; n < 3; ++n) {
      IItemImpl* item = make(eItemCategory::Drug, 0);
      ASSERT_TRUE((n == 0 ? first : second)->Insert(item));
      chosen.push_back(item);
    }
    // Filler drugs leave exactly the free places the case asks for. The carried bags count towards
    // the size, while the chosen items lie inside them and do not.
    while (CInventory::GetCapacity() - player_->inventory_->Size() > c.freePlaces) {
      Carried(eItemCategory::Drug, 0);
    }
    // The name shows the room left, so it changes as items come out: a bag of 5 holding three
    // reads (2/5), and (4/5) once two are taken. The messages use the name from before.
    const std::string firstName = first->GetLogName();  // as the bag was chosen
    CSukimaRetrieveAction action(player_, chosen);
    Run(action);
    int inBag = 0;
    for (IItemImpl* item : chosen) inBag += item->location_ == eItemLocation::Inventory ? 1 : 0;
    EXPECT_EQ(inBag, c.taken);
    // Together with the count above this proves that the items taken are the first ones chosen,
    // and that no later one came along.
    for (int n = 0; n < c.taken; ++n) EXPECT_EQ(chosen[static_cast<size_t>(n)]->location_, eItemLocation::Inventory);
    const std::vector<std::string> said = lines();
    ASSERT_FALSE(said.empty());
    if (c.taken == 0) {
      // The whole list is compared here, so a full inventory gives this one line and nothing else.
      // The other branches look only at the last line.
      EXPECT_EQ(said, std::vector<std::string>{firstName + " gives nothing"});
    } else if (c.twoBags) {
      EXPECT_EQ(said.back(), player_->GetLogName() + " took 3 from the bags");
    } else {
      EXPECT_EQ(said.back(), player_->GetLogName() + " took 2 from " + firstName);
    }
  }
}

}  // namespace
}  // namespace orrin::test
