// The crafting shop's equipment fusion screen over the sample item data: the
// bases at their maximum level and the materials a base opens, the orb
// selection with its warnings and price, the refusals that keep every mark,
// and what a fusion changes: the reborn base, the material gone, the orbs
// not kept coming back as orb items.
#include <gtest/gtest.h>

#include <array>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "game/dungeon/messagelog.h"
#include "game/item/equipimpl.h"
#include "game/item/inventory.h"
#include "game/item/orbdata.h"
#include "game/item/storageitemmanager.h"
#include "game/state/textformat.h"
#include "game/ui/craftshop/combine/obbertfusioncombine.h"
#include "game/ui/craftshop/craftshopart.h"
#include "game/ui/craftshop/fusion/fusionrules.h"
#include "game/ui/craftshop/fusion/obbertfusionfusion.h"
#include "game/ui/craftshop/obbertfusiondialogs.h"
#include "game/ui/craftshop/obbertfusionitempanes.h"
#include "game/ui/craftshop/obbertfusionroot.h"
#include "game/ui/uiroot.h"
#include "game/ui/uisprite.h"
#include "support/craft_unit_fixture.h"

namespace {

using namespace Orrin::UI;
using Cat = eItemCategory;
namespace F = ItemStateFlags;

// Tests fill party_, fuel and storage first, then call open() and drive the screen by key taps
// alone. Results are read back through the menu's accessors and the fixture's records of sounds,
// trophies and log lines.
class CraftFusionTest : public orrin::test::CraftUnitTest {
 protected:
  void SetUp() override {
    CraftUnitTest::SetUp();
    // The log is a singleton that outlives a test, so it is emptied on both sides: a line left
    // over would break the tests that count log lines.
    MessageLog::getInstance().Clear();
  }
  void TearDown() override {
    MessageLog::getInstance().Clear();
    CraftUnitTest::TearDown();
  }
  void open() { menu_ = openService<ObbertFusionFusionMenu>(ServiceFusion); }
  // A knife at its maximum level, with an orb of the type when asked.
  CEquipImpl* topKnife(eOrbType orbType = eOrbType::Dummy) {
    auto* k = static_cast<CEquipImpl*>(knife());
    // The level is written straight into the field, so no experience is needed. Reaching the
    // maximum is what makes a knife count as a base.
    k->level_ = static_cast<int32_t>(k->GetMaxLevel());
    if (orbType != eOrbType::Dummy) {
      // The slot has to exist before the orb goes in. The check on AddOrb reports a knife left
      // without its orb here, not later as a puzzling screen state.
      k->ExpandOrbSlot(1);
      EXPECT_TRUE(k->AddOrb(orb(orbType).get()));
    }
    return k;
  }
  ObbertFusionFusionFrame& frame() { return *menu_->GetFrame(); }
  ObbertFusionFusionOrbFrame& orbs() { return *menu_->GetOrbFrame(); }
  // The current tab is looked up on each call, because deciding on a base moves the frame to
  // another tab. Don't hold the reference across such a tap.
  ObbertFusionCombineTab& tab() { return *frame().GetTab(frame().GetCurrentTab()); }
  std::vector<IItemImpl*> rows(int32_t t) {
    std::vector<IItemImpl*> out;
    for (const FusionItem* e : frame().GetTab(t)->GetEntries()) out.push_back(e->item);
    return out;
  }
  // One number per tab, in tab order. As the tests below expect them, 1 is the current tab, 0 one
  // that can be chosen and 2 a disabled one.
  std::vector<int32_t> states() {
    std::vector<int32_t> out;
    for (int32_t t = 0; t < ObbertFusionFusionFrame::kTabCount; ++t) out.push_back(frame().GetTab(t)->GetState());
    return out;
  }
  // The first listed base with the material under the cursor after `down` moves, handed to the orb frame.
  void handOver(int down = 1) {
    // This OK takes the base and leaves the cursor on that same item in the material tab, so the
    // moves count from the base's row. With the default of one, the material must be listed just
    // after the base. A failed ASSERT returns from this helper only, which is why callers wrap it
    // in ASSERT_NO_FATAL_FAILURE.
    tap({MenuOk});
    for (int i = 0; i < down; ++i) tap({MenuCursorDown});
    tap({MenuOk});
    ASSERT_TRUE(orbs().IsVisible());
  }
  // Yes on the warning (when shown) and the confirmation: the message box shows the result.
  void toMessageBox() {
    tap({MenuOk});
    if (menu_->GetWarning()->IsVisible()) {
      // The warning opens on "no", so the cursor must move left before OK; the confirmation below
      // is answered the same way.
      tap({MenuCursorLeft});
      tap({MenuOk});
    }
    ASSERT_TRUE(menu_->GetConfirm()->IsVisible());
    tap({MenuCursorLeft});
    tap({MenuOk});
    ASSERT_TRUE(menu_->GetMessageBox()->IsVisible());
  }
  // As toMessageBox, then the message box closed.
  void fuseThrough() {
    ASSERT_NO_FATAL_FAILURE(toMessageBox());
    tap({MenuOk});
  }
  std::vector<std::string> logLines() const {
    std::vector<std::string> out;
    for (const auto& line : MessageLog::getInstance().GetLines()) out.push_back(line.text);
    return out;
  }

  // Null until open(), and the frame(), orbs() and tab() helpers dereference it unchecked. After
  // tree_.Destroy() it must not be used until open() has set it again.
  ObbertFusionFusionMenu* menu_ = nullptr;
};

TEST_F(CraftFusionTest, WithNothingAtItsMaximumLevelTabsZeroToThreeAreEmptyAndTheRestDisabled) {
  party_ = {knife(), tea()};
  open();
  EXPECT_EQ(states(), (std::vector<int32_t>{1, 0, 0, 0, 2, 2, 2, 2, 2, 2}));
  EXPECT_EQ(frame().GetTab(0)->GetCount(), 0) << "a knife below its maximum level is no base";
  tap({MenuCursorDown});
  tap({MenuOk});
  // On an empty list neither the move nor the decision plays anything, not even the refusal sound.
  EXPECT_TRUE(sounds_.played.empty());
  tap({MenuCancel});
  EXPECT_FALSE(menu_->IsVisible()) << "cancel goes back to the top menu";
  EXPECT_TRUE(root_->GetTopMenu()->IsVisible());
}

TEST_F(CraftFusionTest, ABaseOpensOnlyItsTabListingEveryLevelAndDecidingOnItAgainDeselects) {
  IItemImpl* low = knife();
  CEquipImpl* base = topKnife();
  IItemImpl* disguised = topKnife();
  disguised->SetMimicInfo(0, 0);
  IItemImpl* wornCursed = topKnife();
  wear(wearer_, *static_cast<CEquipImpl*>(wornCursed));
  wornCursed->flags_ |= F::Cursed;
  party_ = {low, base, disguised, wornCursed};
  open();
  // Each of the other three knives drops out for its own reason: low for its level, the second for
  // its disguise, the last for being worn and cursed together.
  EXPECT_EQ(rows(0), std::vector<IItemImpl*>{base});
  tap({MenuOk});
  ASSERT_TRUE(frame().GetBase().has_value());
  EXPECT_EQ(frame().GetCurrentTab(), 1);
  // Choosing a knife leaves only tab 1 usable. Even tab 0, where the base was picked, is disabled
  // until the base is given up.
  EXPECT_EQ(states(), (std::vector<int32_t>{2, 1, 2, 2, 2, 2, 2, 2, 2, 2}));
  // The disguised and the worn cursed knife are no materials either, while the base stays listed
  // so that it can be decided on again.
  EXPECT_EQ(rows(1), (std::vector<IItemImpl*>{low, base})) << "the material may be below its maximum level";
  EXPECT_EQ(tab().GetCursorEntry()->item, base);
  EXPECT_TRUE(tab().GetRow(1)->GetBaseMarker()->IsVisible());
  EXPECT_FALSE(tab().GetRow(0)->GetBaseMarker()->IsVisible());
  tap({MenuCursorUp});
  EXPECT_EQ(frame().GetMaterial(), low);
  ASSERT_NE(frame().GetPreview(), nullptr);
  EXPECT_EQ(static_cast<const CEquipImpl*>(frame().GetPreview())->reincarnations_, 1) << "the plain fusion";
  tap({MenuCursorDown});
  tap({MenuOk});
  EXPECT_FALSE(frame().GetBase().has_value());
  // Deselecting frees tabs 0 to 3 but does not jump back: tab 1 stays current.
  EXPECT_EQ(states(), (std::vector<int32_t>{0, 1, 0, 0, 2, 2, 2, 2, 2, 2}));
}

TEST_F(CraftFusionTest, PricesFollowReincarnationsAndAbilitiesKeptUpToTheCap) {
  auto base = weapon(typeOf(Cat::Weapon, "Knife"));
  auto material = weapon(typeOf(Cat::Weapon, "Knife"));
  struct Case {
    const char* what;
    int32_t baseLives, materialLives, level, abilities, price;
  };
  const Case cases[] = {
      {"nothing", 0, 0, 1, 0, 500},
      {"two lives, three abilities", 0, 2, 1, 3, 565},
      {"level 999 on either", 5, 0, 999, 7, 10000},
      {"far past the cap", 20000, 0, 1, 0, 99999},
      {"the cap from abilities", 0, 0, 1, 200, 99999},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both knives are reused for all the cases, so every field a case varies is set again each
    // time. The level goes on the material only.
    base->reincarnations_ = c.baseLives;
    material->reincarnations_ = c.materialLives;
    material->level_ = c.level;
    EXPECT_EQ(FusionPrice(*base, *material, c.abilities), c.price);
  }
}

TEST_F(CraftFusionTest, TheWarningFollowsWhatIsLeftUnmarked) {
  struct Case {
    const char* what;
    bool baseOrb;
    bool keepOrb;
    const char* warning;
  };
  const Case cases[] = {
      {"an orb left", true, false, "ObbertFusionFusion_kWarning_0"},
      {"everything kept", true, true, nullptr},
      {"nothing to keep", false, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case needs a fresh screen, so the previous menu goes before the party it listed is
    // replaced.
    tree_.Destroy();
    party_ = {topKnife(c.baseOrb ? eOrbType::Hit : eOrbType::Dummy), knife()};
    // Plenty of fuel, so that a refusal over the price cannot come up in place of the warning
    // under test.
    game_.SetFuel(99999);
    open();
    ASSERT_NO_FATAL_FAILURE(handOver());
    ASSERT_EQ(orbs().GetSlot()->GetList(ObbertFusionFusionOrbSlot::ListAbilities).size(), 0u)
        << "knives carry no abilities here";
    if (c.keepOrb) {
      // The orb frame starts on the abilities list. One tab to the right is the orb list, where
      // the function key toggles the keep mark.
      tap({MenuTabRight});
      tap({MenuFunction2});
    }
    tap({MenuOk});
    // Comparing the two null checks also covers the cases that expect no warning, which the string
    // comparison below skips.
    EXPECT_EQ(orbs().GetWarningKey() == nullptr, c.warning == nullptr);
    if (c.warning != nullptr) {
      EXPECT_STREQ(orbs().GetWarningKey(), c.warning);
    }
    EXPECT_EQ(menu_->GetWarning()->IsVisible(), c.warning != nullptr);
    EXPECT_EQ(menu_->GetConfirm()->IsVisible(), c.warning == nullptr) << "no warning: the confirmation at once";
  }
}

TEST_F(CraftFusionTest, RefusalsKeepEveryMarkAndANewHandOverStartsUnmarked) {
  party_ = {topKnife(eOrbType::Hit), topKnife(eOrbType::Stronger)};
  // 10 is far below the plain price of 500, so the first OK has to be refused.
  game_.SetFuel(10);
  open();
  ASSERT_NO_FATAL_FAILURE(handOver());
  tap({MenuTabRight});
  tap({MenuFunction2});
  ASSERT_TRUE(orbs().GetSlot()->GetList(ObbertFusionFusionOrbSlot::ListOrbs)[0]->keep);
  // Earlier taps may have played sounds of their own; clearing them lets the next check demand
  // exactly one refusal.
  sounds_.played.clear();
  tap({MenuOk});
  EXPECT_EQ(sounds_.played, std::vector<int32_t>{SoundMenuRefused}) << "too few dwimbles";
  EXPECT_TRUE(menu_->GetErrorDialog()->IsVisible());
  // Raised while the error dialog is still up, because the single OK that follows already leads on
  // to the warning. That warning is due as the second orb is not marked.
  game_.SetFuel(99999);
  tap({MenuOk});
  ASSERT_TRUE(menu_->GetWarning()->IsVisible());
  tap({MenuOk});  // the warning opens on "no"
  EXPECT_FALSE(menu_->GetConfirm()->IsVisible());
  EXPECT_TRUE(orbs().IsActive());
  EXPECT_TRUE(orbs().GetSlot()->GetList(ObbertFusionFusionOrbSlot::ListOrbs)[0]->keep);
  tap({MenuFunction2});  // the orb list is still current: unmark, mark again
  tap({MenuFunction2});
  tap({MenuCursorDown});
  tap({MenuFunction2});
  tap({MenuOk});
  ASSERT_TRUE(menu_->GetConfirm()->IsVisible()) << "both kept: no warning";
  tap({MenuCancel});
  EXPECT_TRUE(orbs().GetSlot()->GetList(ObbertFusionFusionOrbSlot::ListOrbs)[1]->keep);
  tap({MenuCancel});
  EXPECT_FALSE(orbs().IsVisible());
  ASSERT_TRUE(frame().IsVisible());
  EXPECT_TRUE(frame().GetBase().has_value()) << "cancel keeps the base";
  EXPECT_EQ(tab().GetCursorEntry()->item, frame().GetBase()->item) << "the cursor back on the base";
  // The steps are written out because handOver() begins with an OK, and with the cursor on the
  // chosen base that would deselect it.
  tap({MenuCursorDown});
  tap({MenuOk});
  ASSERT_TRUE(orbs().IsVisible());
  for (const auto& choice : orbs().GetSlot()->GetList(ObbertFusionFusionOrbSlot::ListOrbs)) EXPECT_FALSE(choice->keep);
}

TEST_F(CraftFusionTest, AtAStrongholdTheFusionRebirthsTheBaseAndStoresTheOrbsNotKept) {
  CEquipImpl* base = topKnife(eOrbType::Hit);
  CEquipImpl* material = topKnife(eOrbType::Stronger);
  material->aug_ = 3;
  party_ = {base, material};
  game_.SetFuel(1000);
  open();
  ASSERT_NO_FATAL_FAILURE(handOver());
  tap({MenuTabRight});
  tap({MenuFunction2});  // keep the base's orb
  // Neither knife has been reborn and no ability is kept, so the plain price stands: keeping an
  // orb costs nothing extra. 1000 less 500 leaves the 500 checked below.
  EXPECT_EQ(orbs().GetCost(), 500);
  ASSERT_NO_FATAL_FAILURE(toMessageBox());
  // The result, shown before the base changes, is marked against it: the
  // material's augmentation rose, the reborn level fell.
  const ObbertFusionEquipLabel& told = *menu_->GetMessageBox()->GetPane()->GetEquipLine();
  EXPECT_TRUE(told.GetAugmentationArrow()->IsVisible()) << "the augmentation rose";
  EXPECT_EQ(told.GetAugmentationArrow()->frames_.front().top, craftart::kArrowUp.top);
  EXPECT_TRUE(told.GetLevelArrow()->IsVisible()) << "the level fell";
  EXPECT_EQ(told.GetLevelArrow()->frames_.front().top, craftart::kArrowDown.top);
  tap({MenuOk});
  // The pointer serves only as a key for the lookup; the material must not be dereferenced from
  // here on. The base is still the same object and can be read.
  EXPECT_FALSE(run_->Owns(material)) << "the material is gone";
  EXPECT_EQ(base->reincarnations_, 1);
  ASSERT_EQ(base->GetOrbs().size(), 1u);
  EXPECT_EQ(base->GetOrbs()[0]->GetType(), static_cast<int>(eOrbType::Hit));
  EXPECT_EQ(game_.FuelCarried(), 500u);
  // One trophy entry per fusion; the soak test below relies on this to count fusions.
  EXPECT_EQ(trophies_, std::vector<int32_t>{30});
  ASSERT_EQ(storage().GetEntryCount(), 1u);
  const IItemImpl* returned = storage().GetEntries()[0].item;
  ASSERT_TRUE(returned->IsCategory(Cat::Orb));
  EXPECT_EQ(returned->type_, static_cast<int>(eOrbType::Stronger));
  EXPECT_EQ(logLines().size(), 1u) << "one line a returned orb";
  // At a stronghold the shop stays open and returns to the fusion list with no base chosen, ready
  // for another round.
  EXPECT_FALSE(root_->IsDone());
  EXPECT_TRUE(frame().IsVisible());
  EXPECT_FALSE(frame().GetBase().has_value());
}

TEST_F(CraftFusionTest, AwayFromAStrongholdReturnedOrbsGoToTheBagAndTheShopCloses) {
  route_.stronghold = 0;
  CActor player;
  // The callback captures a local by reference, so it is valid only while this test's body runs.
  ObbertFusionContext::getInstance().player = [&player] { return &player; };
  party_ = {topKnife(), topKnife(eOrbType::Stronger)};
  // Exactly the price: a fusion that uses up the last dwimble is allowed and leaves 0.
  game_.SetFuel(500);
  open();
  tap({MenuFunction1});
  EXPECT_FALSE(frame().IsFromStorage()) << "key 34 ignored";
  ASSERT_NO_FATAL_FAILURE(handOver());
  ASSERT_NO_FATAL_FAILURE(fuseThrough());
  EXPECT_EQ(storage().GetEntryCount(), 0u);
  EXPECT_TRUE(logLines().empty());
  ASSERT_EQ(player.inventory_->Size(), 1);
  EXPECT_EQ(player.inventory_->GetAt(0)->type_, static_cast<int>(eOrbType::Stronger));
  player.inventory_->ReleaseAll();
  EXPECT_EQ(game_.FuelCarried(), 0u);
  EXPECT_TRUE(root_->IsDone());
  EXPECT_TRUE(root_->HasRequest()) << "result 1";
}

TEST_F(CraftFusionTest, FromOneStoredStackOfTwoOneFusedItemIsStored) {
  CEquipImpl* model = topKnife();
  ASSERT_NE(storage().StoreCopy(model), nullptr);
  ASSERT_NE(storage().StoreCopy(model), nullptr);
  ASSERT_EQ(storage().GetEntries()[0].count, 2u);
  game_.SetFuel(500);
  open();
  tap({MenuFunction1});
  ASSERT_TRUE(frame().IsFromStorage());
  // The single stack is listed as two rows, one per unit, so one unit can be the base and the
  // other the material.
  ASSERT_EQ(tab().GetCount(), 2);
  ASSERT_NO_FATAL_FAILURE(handOver());
  ASSERT_NO_FATAL_FAILURE(fuseThrough());
  ASSERT_EQ(storage().GetEntryCount(), 1u);
  // Two units went in and one came out. The reincarnation count below shows that it is the fused
  // knife, not an untouched unit of the old stack.
  EXPECT_EQ(storage().GetEntries()[0].count, 1u);
  const auto* fused = dynamic_cast<const CEquipImpl*>(storage().GetEntries()[0].item);
  ASSERT_NE(fused, nullptr);
  EXPECT_EQ(fused->reincarnations_, 1);
}

}  // namespace

namespace {

// A soak from a fixed start: random taps over random parties and storage
// stacks of knives (some at their maximum level, some with orbs), tags and
// drinks, at a stronghold or not, through the combining and the fusion
// screens. Dwimbles never rise and stay in range; each combination or
// fusion (one trophy each) takes away exactly one unit of what was listed.
class CraftUnitSoakTest : public CraftFusionTest {
 protected:
  static constexpr int kSoakRuns = 60;
  static constexpr int kSoakTaps = 200;

  IItemImpl* soakItem(std::mt19937& rng) {
    switch (rng() % 5) {
      case 0: return knife();
      case 1: return topKnife(rng() % 2 ? eOrbType::Hit : eOrbType::Dummy);
      case 2: return topKnife(eOrbType::Stronger);
      case 3: return made(Cat::Tag, static_cast<int>(rng() % 2));
      default: return tea();
    }
  }
  // The units that are not orbs: the party's living items and the stacks.
  uint64_t units() {
    uint64_t n = 0;
    // Used-up items stay in party_ as stale pointers, so ownership decides what counts, and
    // nothing is read through a pointer that is no longer owned.
    for (IItemImpl* item : party_) n += run_->Owns(item) ? 1 : 0;
    // Orbs are left out because a fusion can put returned ones into storage, which would hide the
    // unit it took away.
    for (const StorageEntry& entry : storage().GetEntries()) n += entry.item->IsCategory(Cat::Orb) ? 0 : entry.count;
    return n;
  }
};

TEST_F(CraftUnitSoakTest, RandomTapsKeepDwimblesAndUnitsAccountedFor) {
  // The fixed seed and plain remainders repeat the same runs on every platform, which the standard
  // distributions do not promise. Adding or reordering a draw changes everything after it.
  std::mt19937 rng(2026);
  // Trophies gathered per screen: index 0 for combining, 1 for fusion. Within this body the name
  // hides the made() that soakItem calls.
  std::array<size_t, 2> made{};
  const std::vector<int> anyKey = {MenuCursorUp, MenuCursorDown, MenuCursorLeft, MenuCursorRight,
                                   MenuOk,       MenuOk,         MenuCancel,     MenuTabLeft,
                                   MenuTabRight, MenuFunction1,  MenuFunction2};
  // A fusion takes eight steps without a cancel: its runs lean on deciding.
  const std::vector<int> fusionKeys = {MenuOk,         MenuOk,       MenuOk,        MenuCursorLeft, MenuCursorLeft,
                                       MenuCursorDown, MenuTabRight, MenuFunction2, MenuFunction1,  MenuCancel};
  for (int run = 0; run < kSoakRuns; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    // The old screen goes first, so that no menu still lists items or stacks while they are
    // cleared.
    tree_.Destroy();
    party_.clear();
    storage().Clear();
    trophies_.clear();
    for (int n = static_cast<int>(rng() % 6); n > 0; --n) party_.push_back(soakItem(rng));
    for (int n = static_cast<int>(rng() % 4); n > 0; --n) {
      // The count is overwritten, not added to, even if the copy joined an existing stack. That
      // does no harm, as the units are counted only after the setup.
      if (StorageEntry* entry = storage().StoreCopy(soakItem(rng))) entry->count = 1 + rng() % 3;
    }
    route_.stronghold = rng() % 3 != 0;
    // Half the runs have ample fuel; the others get 0 to 1199, so some cannot pay even the plain
    // fusion price of 500 and meet the refusals.
    game_.SetFuel(rng() % 2 ? 99999 : rng() % 1200);
    const bool fusion = run % 2 == 1;
    if (fusion) {
      open();
    } else {
      openService<ObbertFusionCombineMenu>(ServiceCombine);
    }
    const uint64_t before = units();
    uint32_t fuel = game_.FuelCarried();
    const std::vector<int>& keys = fusion ? fusionKeys : anyKey;
    for (int t = 0; t < kSoakTaps; ++t) {
      tap({keys[rng() % keys.size()]});
      // The amount is held unsigned, so a price taken past zero would wrap to a huge number and
      // show up here as a rise.
      ASSERT_LE(game_.FuelCarried(), fuel) << "dwimbles only go down";
      fuel = game_.FuelCarried();
    }
    // Each trophy stands for two units becoming one: 6 units and 2 trophies must leave 4. The
    // trophies were cleared at the start of the run, so they match this count.
    EXPECT_EQ(units(), before - trophies_.size());
    made[fusion ? 1 : 0] += trophies_.size();
  }
  // Without these two checks the soak would also pass if no run of taps ever completed a
  // combination or a fusion.
  EXPECT_GT(made[0], 0u) << "the soak never combined";
  EXPECT_GT(made[1], 0u) << "the soak never fused";
}

}  // namespace
