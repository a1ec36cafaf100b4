// The crafting shop's item panes on items from the item factory over the
// sample item data: the icon rules, the name line's colour, holder and marks,
// the equipment line compared with a second item, and where the caption sits.
#include <gtest/gtest.h>
#include <lua.hpp>

#include <memory>
#include <string>

#include "game/actor/actor.h"
#include "game/item/equipimpl.h"
#include "game/item/itemfactory.h"
#include "game/ui/craftshop/obbertfusionframes.h"
#include "game/ui/craftshop/obbertfusionitempanes.h"
#include "game/ui/craftshop/obbertfusionorbpanes.h"
#include "game/ui/craftshop/obbertfusionwidgets.h"
#include "game/ui/uievent.h"
#include "game/item/orbdata.h"
#include "game/resource/bmpfont.h"
#include "game/ui/numberlabel.h"
#include "game/ui/skewsprite.h"
#include "game/ui/textlabel.h"
#include "game/ui/uiroot.h"
#include "game/ui/uisprite.h"
#include "game/ui/uitree.h"
#include "support/allocation_count.h"
#include "support/equip_fixture.h"
#include "support/ui_fixture.h"
#include "support/ui_font.h"

namespace {

using namespace Orrin::UI;
using Cat = eItemCategory;
namespace F = ItemStateFlags;

// Fixture with one item pane under a root and nothing else of the shop. The tests change fields of
// an item, hand it to SetItem and read the resulting widgets back through the pane's getters.
class CraftPanesTest : public orrin::test::EquipTest {
 protected:
  void SetUp() override {
    EquipTest::SetUp();
    load();
    // A fatal failure inside load() ends just load() itself, so the wrapper is needed to stop
    // SetUp as well before an unloaded font is handed out.
    ASSERT_NO_FATAL_FAILURE(font_.load());
    UIServices::getInstance().renderer = &renderer_;
    UIServices::getInstance().textures = &store_;
    // Each font slot gets the same test font, so a label finds one whichever slot it asks for.
    for (int i = 0; i < UIServices::kFontCount; ++i) UIServices::getInstance().fonts[static_cast<size_t>(i)] = &font_.font;
    root_ = new UIRoot(0);
    tree_.SetRoot(root_);
    pane_ = new ObbertFusionItemInfo();
    root_->AddChild(pane_);
    // Builds the pane's whole subtree in tree order. GetNextSkipChildren() is the first node after
    // the subtree and so the end mark. GetNext() is read after Build(), which means that children
    // a node adds while building are visited too.
    for (UIObject* n = pane_; n != pane_->GetNextSkipChildren(); n = n->GetNext()) n->Build();
  }
  // The widgets go first, while the services they were built with are still set. The services are
  // then emptied, since they are global and would otherwise keep pointers to this fixture's
  // members after the test.
  void TearDown() override {
    tree_.Destroy();
    UIServices::getInstance() = {};
    EquipTest::TearDown();
  }
  // Creates an item of the named type and initialises it. EXPECT is used because ASSERT cannot
  // return from a function with a result; a failed creation therefore comes back as null, and the
  // && keeps Init from being called on it.
  std::unique_ptr<IItemImpl> item(Cat category, const char* name) {
    const int type = typeOf(category, name);
    std::unique_ptr<IItemImpl> made = CreateItemImpl(static_cast<int>(category), type);
    EXPECT_TRUE(made && made->Init(static_cast<int>(category), type));
    return made;
  }
  // Compares the four edges of the sprite's first frame exactly, without tolerance. Which texture
  // the sprite uses is not looked at.
  static bool sameRect(const UISprite& s, const UvRect& r) {
    const SpriteFrame& f = s.frames_[0];
    return f.left == r.left && f.top == r.top && f.right == r.right && f.bottom == r.bottom;
  }
  ObbertFusionNameLabel& name() { return *pane_->GetNameLine(); }
  ObbertFusionEquipLabel& equip() { return *pane_->GetEquipLine(); }

  orrin::test::UITestFont font_;
  orrin::test::RecordingUIRenderer renderer_;
  orrin::test::CountingTextureStore store_;
  // Declared after the font, the renderer and the texture store, so it is destroyed before them.
  UITree tree_;
  UIRoot* root_ = nullptr;
  ObbertFusionItemInfo* pane_ = nullptr;
};

TEST_F(CraftPanesTest, AnUnidentifiedWeaponShowsItsCategoryAndNothingItWouldGiveAway) {
  auto knife = weapon(typeOf(Cat::Weapon, "Knife"));
  // An augmentation of 0 hides its number anyway, so a value other than 0 is needed for the check
  // below to show that the missing identification hides it.
  knife->aug_ = 3;
  knife->flags_ |= F::Unidentified | F::Cursed;
  pane_->SetItem(knife.get(), nullptr, true, false, true);
  // The last two arguments stand for frozen and unidentified, as the calls further down show:
  // (false, true) here, then (true, true) and (true, false).
  EXPECT_TRUE(sameRect(*name().GetIcon(), GetItemTypeIcon(0, 0, false, true)));
  EXPECT_FALSE(name().GetLevel()->IsVisible());
  EXPECT_FALSE(name().GetCursedMark()->IsVisible()) << "no mark on unknown equipment";
  EXPECT_TRUE(equip().GetUnknownLevel()->IsVisible());
  EXPECT_FALSE(equip().GetLevel()->IsVisible());
  EXPECT_FALSE(equip().GetGauge()->IsVisible());
  EXPECT_FALSE(equip().GetFirstStat()->IsVisible());
  EXPECT_FALSE(equip().GetAugmentation()->IsVisible());
  EXPECT_FALSE(equip().GetStatCaption(0)->IsVisible());
  // The blue channel is 0x94 = 148, so about 0.58.
  EXPECT_FLOAT_EQ(name().GetName()->GetColorB(), 0x94 / 255.0f) << "the unidentified yellow";
  EXPECT_EQ(pane_->GetCaption()->GetLocalY(), 109.0f);

  // Frozen shows the frozen icon, known or not.
  knife->flags_ |= F::Frozen;
  // The flag was changed on the item and not on the pane, so SetItem has to run again before the
  // widgets are read.
  pane_->SetItem(knife.get(), nullptr, true, false, true);
  EXPECT_TRUE(sameRect(*name().GetIcon(), GetItemTypeIcon(0, 0, true, true)));
  // Clears the one bit and leaves Cursed and Frozen set, which is why the cursed mark appears
  // below without being set again. The cast is there because ~ works on a promoted int while the
  // flags have 16 bits.
  knife->flags_ &= static_cast<uint16_t>(~F::Unidentified);
  pane_->SetItem(knife.get(), nullptr, true, false, true);
  EXPECT_TRUE(sameRect(*name().GetIcon(), GetItemTypeIcon(0, 0, true, false)));
  EXPECT_TRUE(name().GetCursedMark()->IsVisible());
  // 80 units lower than for the unidentified knife, which had its caption at 109.
  EXPECT_EQ(pane_->GetCaption()->GetLocalY(), 189.0f) << "identified equipment";
}

TEST_F(CraftPanesTest, TwoWeaponsComparedMarkWhatRoseAndFell) {
  auto knife = weapon(typeOf(Cat::Weapon, "Knife"));
  auto other = weapon(typeOf(Cat::Weapon, "Knife"));
  // Both knives start with level 4 and augmentation 2. The comparison has to find them equal
  // before the values are moved apart below.
  knife->level_ = 4;
  knife->aug_ = 2;
  other->level_ = 4;
  other->aug_ = 2;
  pane_->SetItem(knife.get(), other.get(), true, false, true);
  EXPECT_TRUE(equip().GetFirstStat()->IsVisible());
  EXPECT_EQ(equip().GetFirstStat()->GetValue(), static_cast<uint64_t>(knife->attack_));
  EXPECT_EQ(equip().GetSecondStat()->GetValue(), static_cast<uint64_t>(knife->defense_));
  EXPECT_FALSE(equip().GetLevelArrow()->IsVisible()) << "equal: no arrows";
  EXPECT_FALSE(equip().GetAugmentationArrow()->IsVisible());
  // The equal case is read on the channel that the opposite result would dim: a fall lowers green
  // and a rise lowers red, each to 128/255, as the checks after the change show.
  EXPECT_EQ(equip().GetLevel()->GetColorG(), 1.0f);
  EXPECT_EQ(equip().GetAugmentation()->GetColorR(), 1.0f);

  // Level 4 against 2 is a rise and augmentation 2 against 5 is a fall, so one call covers both
  // directions. The arrows and colours describe the first item as seen from the second.
  other->level_ = 2;
  other->aug_ = 5;
  pane_->SetItem(knife.get(), other.get(), true, false, true);
  EXPECT_TRUE(equip().GetLevelArrow()->IsVisible());
  EXPECT_FLOAT_EQ(equip().GetLevel()->GetColorR(), 128.0f / 255.0f) << "rose";
  EXPECT_TRUE(equip().GetAugmentationArrow()->IsVisible());
  EXPECT_FLOAT_EQ(equip().GetAugmentation()->GetColorG(), 128.0f / 255.0f) << "fell";
  // The sign follows the right edge of the first stat, whose width depends on its digits, so the
  // expected place is worked out from the label: its x, plus its right edge, plus 8. The
  // augmentation number then starts 6 further on.
  const float signX = equip().GetFirstStat()->GetLocalX() + equip().GetFirstStat()->LocalRect().maxX + 8.0f;
  EXPECT_FLOAT_EQ(equip().GetAugmentationSign()->GetLocalX(), signX);
  EXPECT_FLOAT_EQ(equip().GetAugmentation()->GetLocalX(), signX + 6.0f);

  // Without augmentation neither number nor sign shows.
  knife->aug_ = 0;
  // The same pane was showing both arrows a moment ago, so passing null as the second item also
  // has to take the old comparison away.
  pane_->SetItem(knife.get(), nullptr, true, false, true);
  EXPECT_FALSE(equip().GetAugmentation()->IsVisible());
  EXPECT_FALSE(equip().GetAugmentationSign()->IsVisible());
  EXPECT_FALSE(equip().GetLevelArrow()->IsVisible()) << "nothing compared";
}

TEST_F(CraftPanesTest, AShieldSwapsItsStatsAndAnAmuletHasNone) {
  // For a weapon the first stat is the attack under caption 0. For a shield it is the defense
  // under caption 1, so a caption and its number have to change together.
  auto lid = shield(typeOf(Cat::Shield, "LidOfPot"));
  pane_->SetItem(lid.get(), nullptr, false, false, true);
  EXPECT_TRUE(equip().GetStatCaption(1)->IsVisible());
  EXPECT_FALSE(equip().GetStatCaption(0)->IsVisible());
  EXPECT_EQ(equip().GetFirstStat()->GetValue(), static_cast<uint64_t>(lid->defense_));
  auto cord = amulet(typeOf(Cat::Amulet, "CalmingTalisman"));
  // Set on the pane that still shows the shield, so the shield's caption and number have to be
  // hidden again. The level line stays, since an amulet is equipment too.
  pane_->SetItem(cord.get(), nullptr, false, false, true);
  EXPECT_TRUE(equip().GetPlate()->IsVisible()) << "the level line";
  EXPECT_TRUE(equip().GetLevel()->IsVisible());
  EXPECT_FALSE(equip().GetStatCaption(0)->IsVisible());
  EXPECT_FALSE(equip().GetStatCaption(1)->IsVisible());
  EXPECT_FALSE(equip().GetFirstStat()->IsVisible());
  EXPECT_FALSE(equip().GetAugmentation()->IsVisible());
}

TEST_F(CraftPanesTest, TheHolderLineNamesAPartnerOrAContainerButNotThePlayer) {
  auto herb = item(Cat::Material, "Herb");
  CActor player;
  CActor partner;
  // This category is what sets the partner apart from the player. Both actors are otherwise
  // default objects, and both hold the herb at the same location, Inventory.
  partner.category_ = eActorCategory::Friend;
  auto pot = item(Cat::Sukima, "NormalSukima");
  struct Case {
    const char* name;
    eItemLocation location;
    // Untyped because the location decides what it points to: an actor for Inventory, an item for
    // the two container locations, and null for None.
    void* holder;
    bool shown;
  };
  const Case cases[] = {{"the player's", eItemLocation::Inventory, &player, false},
                        {"a partner's", eItemLocation::Inventory, &partner, true},
                        {"in a container", eItemLocation::Container, pot.get(), true},
                        {"in a stored container", eItemLocation::StoredContainer, pot.get(), true},
                        {"on the floor", eItemLocation::None, nullptr, false}};
  // One herb and one pane serve all the cases. The floor case comes after three that show the
  // line, so it also checks that the line is hidden again.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    herb->SetHolder(c.location, c.holder);
    pane_->SetItem(herb.get(), nullptr, true, false, true);
    EXPECT_EQ(name().GetHolder()->IsVisible(), c.shown);
  }
  // The last case left the herb without a holder, so it goes back into the pot before the text of
  // the line is read.
  herb->SetHolder(eItemLocation::Container, pot.get());
  pane_->SetItem(herb.get(), nullptr, true, false, true);
  ASSERT_FALSE(name().GetHolder()->GetLines().empty());
  EXPECT_EQ(name().GetHolder()->GetLines()[0], pot->GetName());
  // The pot is declared after the herb and so is destroyed before it. Without this the herb would
  // still point to a destroyed holder when its own turn comes.
  herb->SetHolder(eItemLocation::None, nullptr);
}

TEST_F(CraftPanesTest, AMaterialHasNoLevelLineAndItsCaptionSitsHigh) {
  auto herb = item(Cat::Material, "Herb");
  pane_->SetItem(herb.get(), nullptr, true, false, true);
  EXPECT_FALSE(equip().GetPlate()->IsVisible());
  EXPECT_FALSE(name().GetLevel()->IsVisible());
  EXPECT_TRUE(pane_->GetCaption()->IsVisible());
  EXPECT_EQ(pane_->GetCaption()->GetLocalX(), 4.0f);
  // Without the equipment lines the caption moves up to 64, compared with 109 for unidentified and
  // 189 for identified equipment.
  EXPECT_EQ(pane_->GetCaption()->GetLocalY(), 64.0f);
  EXPECT_TRUE(sameRect(*name().GetIcon(), GetItemTypeIcon(static_cast<int32_t>(Cat::Material), 0, false, false)));
  // The unknown name shows the unknown text and the category icon.
  pane_->SetItem(herb.get(), nullptr, true, true, true);
  ASSERT_FALSE(name().GetName()->GetLines().empty());
  // The herb itself is identified; the fourth argument alone replaces its name. The test asks for
  // a different text and does not tie itself to the wording.
  EXPECT_NE(name().GetName()->GetLines()[0], herb->GetName());
  // No item: only the plate stays, and the caption goes.
  pane_->SetItem(nullptr, nullptr, true, false, true);
  EXPECT_FALSE(name().GetIcon()->IsVisible());
  EXPECT_FALSE(name().GetName()->IsVisible());
  EXPECT_TRUE(name().GetPlate()->IsVisible());
  EXPECT_FALSE(pane_->GetCaption()->IsVisible());
}

// A knife with three abilities and four orb slots, two of them filled.
TEST_F(CraftPanesTest, TheOrbTableShowsAbilitiesAndSlotsMarkedAgainstTheComparedItem) {
  auto knife = weapon(typeOf(Cat::Weapon, "Knife"));
  // Whatever abilities the knife came with are removed, so that exactly the three added below are
  // counted.
  knife->ClearAbilities();
  knife->reincarnations_ = 1;
  for (eOrbType type : {eOrbType::Hit, eOrbType::Digging, eOrbType::Sweets}) {
    ASSERT_TRUE(knife->TryAddAbility(orb(type).get())) << static_cast<int>(type);
  }
  knife->orbSlots_ = 4;
  // AppendOrb is given the orb's unique_ptr itself. TryAddAbility above gets a bare pointer to a
  // temporary that is gone at the end of its statement.
  knife->AppendOrb(orb(eOrbType::Healing));
  knife->AppendOrb(orb(eOrbType::Economy));
  ASSERT_EQ(knife->GetNumAbilities(), 3);
  pane_->SetItem(knife.get(), nullptr, true, false, true);
  ObbertFusionOrbTable& table = *pane_->GetOrbTable();
  ASSERT_TRUE(table.IsVisible());
  EXPECT_EQ(table.GetLocalY(), 108.0f) << "under an equipment's lines";
  EXPECT_EQ(table.GetOrbSlots()->GetLocalY(), 35.0f);
  for (int32_t i = 0; i < ObbertFusionOrbRow::kIcons; ++i) {
    SCOPED_TRACE(i);
    // Icons 0 to 2 show the abilities, and slots 0 to 3 show because the knife has four. Text
    // appears on slots 0 and 1, which are filled, while 2 and 3 are visible but empty. Every icon
    // past these counts has to be hidden.
    EXPECT_EQ(table.GetAbilities()->GetIcon(i)->IsVisible(), i < 3);
    EXPECT_EQ(table.GetOrbSlots()->GetIcon(i)->IsVisible(), i < 4);
    if (i < 4) {
      EXPECT_EQ(table.GetOrbSlots()->GetIcon(i)->GetText()->IsVisible(), i < 2) << "two filled, two empty";
    }
  }

  // Against a knife with the same Healing and without Economy.
  auto other = weapon(typeOf(Cat::Weapon, "Knife"));
  other->orbSlots_ = 4;
  other->AppendOrb(orb(eOrbType::Healing));
  // The list borrows pointers to the orbs that the other knife holds, so that knife has to keep
  // them for as long as the list is used.
  const std::vector<const OrbData*> theirs = ItemOrbs(*other);
  // Healing is found in the list and gives Equal. Economy is not and gives Absent. A null list
  // means that there is no comparison, so the same Economy gives Equal and gets no mark.
  EXPECT_EQ(CompareOrb(knife->GetOrbs()[0].get(), &theirs, false).state, OrbCompareEntry::Equal);
  EXPECT_EQ(CompareOrb(knife->GetOrbs()[1].get(), &theirs, false).state, OrbCompareEntry::Absent);
  EXPECT_EQ(CompareOrb(knife->GetOrbs()[1].get(), nullptr, false).state, OrbCompareEntry::Equal) << "nothing compared";
  pane_->SetItem(knife.get(), other.get(), true, false, true);
  EXPECT_FALSE(table.GetOrbSlots()->GetIcon(0)->GetMark()->IsVisible());
  EXPECT_TRUE(table.GetOrbSlots()->GetIcon(1)->GetMark()->IsVisible());

  // Unidentified, the table shows nothing.
  knife->flags_ |= F::Unidentified;
  pane_->SetItem(knife.get(), nullptr, true, false, true);
  EXPECT_FALSE(table.GetAbilities()->IsVisible());
  EXPECT_FALSE(table.GetOrbSlots()->IsVisible());

  // The plain lists, masked: every icon black and without text.
  const std::vector<const OrbData*> abilities = ItemAbilities(*knife);
  const std::vector<const OrbData*> orbs = ItemOrbs(*knife);
  // Given plain lists, the table shows one icon for each orb and knows nothing of slots: two orbs
  // light icons 0 and 1. The empty slots 2 and 3, which SetItem showed, are gone.
  table.SetOrbs(&abilities, &orbs, true);
  EXPECT_TRUE(table.GetAbilities()->IsVisible());
  EXPECT_TRUE(table.GetOrbSlots()->GetIcon(1)->IsVisible());
  EXPECT_FALSE(table.GetOrbSlots()->GetIcon(2)->IsVisible());
  EXPECT_FALSE(table.GetOrbSlots()->GetIcon(0)->GetText()->IsVisible());
  EXPECT_EQ(table.GetOrbSlots()->GetIcon(0)->GetIcon()->GetColorR(), 0.0f);
  // The name line of an orb in place of the item's.
  const OrbCompareEntry entry = CompareOrb(knife->GetOrbs()[0].get(), nullptr, false);
  // The second argument turns on the equipped mark. With a null entry, as in the next call, the
  // mark stays hidden although the argument is still true.
  name().SetOrb(&entry, true);
  EXPECT_TRUE(name().GetOrbIcon()->IsVisible());
  EXPECT_FALSE(name().GetIcon()->IsVisible());
  EXPECT_FALSE(name().GetStripe()->IsVisible());
  EXPECT_EQ(name().GetName()->GetLocalX(), 66.0f);
  EXPECT_TRUE(name().GetEquippedMark()->IsVisible());
  EXPECT_FALSE(name().GetLevel()->IsVisible());
  name().SetOrb(nullptr, true);
  EXPECT_FALSE(name().GetOrbIcon()->IsVisible());
  EXPECT_FALSE(name().GetName()->IsVisible());
  EXPECT_FALSE(name().GetEquippedMark()->IsVisible());
  // Going back to an item has to undo the orb layout: the orb icon disappears and the stripe,
  // hidden for orbs, returns.
  name().SetItem(knife.get(), false);
  EXPECT_FALSE(name().GetOrbIcon()->IsVisible());
  EXPECT_TRUE(name().GetStripe()->IsVisible());
  // A null ability list removes that row, and the slot row moves up from 35 to 0 to take its
  // place. With the mask off, the icons go from black back to full colour.
  table.SetOrbs(nullptr, &orbs, false);
  EXPECT_FALSE(table.GetAbilities()->IsVisible());
  EXPECT_EQ(table.GetOrbSlots()->GetLocalY(), 0.0f);
  EXPECT_EQ(table.GetOrbSlots()->GetIcon(0)->GetIcon()->GetColorR(), 1.0f);
}

// A window that opens the details and keeps the focus coming back.
class CraftDetailsOpener final : public UIObject {
 public:
  CraftDetailsOpener() : UIObject(0, true) {}
  bool OnEvent(const std::shared_ptr<UIEvent>& event) override {
    // The type id is checked first, so the cast is reached just for a focus message. Other focus
    // requests are not counted, and false is returned for every event, counted or not.
    if (event->GetTypeId() == EvtSetFocusMsg::kTypeId &&
        static_cast<const EvtSetFocusMsg&>(*event).requestId == ObbertFusionOrbDetailsFrame::kClosed) {
      ++returns;
    }
    return false;
  }
  int returns = 0;
};

TEST_F(CraftPanesTest, TheOrbDetailsListEveryOrbAndWrapAndPage) {
  auto knife = weapon(typeOf(Cat::Weapon, "Knife"));
  knife->ClearAbilities();
  knife->reincarnations_ = 1;
  for (eOrbType type : {eOrbType::Hit, eOrbType::Digging, eOrbType::Sweets}) {
    ASSERT_TRUE(knife->TryAddAbility(orb(type).get()));
  }
  // Fifteen slots hold thirteen orbs. Empty slots are not listed, so the details have 3 abilities
  // + 13 orbs = 16 entries.
  knife->orbSlots_ = 15;
  for (eOrbType type : {eOrbType::Healing, eOrbType::Economy, eOrbType::Heal, eOrbType::Avoid, eOrbType::Counter,
                        eOrbType::Lost, eOrbType::Caffeine, eOrbType::Alcohol, eOrbType::Antibody, eOrbType::Heavy,
                        eOrbType::Recording, eOrbType::Anger, eOrbType::Wave}) {
    knife->AppendOrb(orb(type));
  }
  // The frame is never handed a pointer to this bar, yet opening the details has to change the
  // line it shows. The bar therefore has to be in the tree before OnTreeBuilt is called by hand
  // below.
  auto* help = new ObbertFusionHelpBar();
  auto* opener = new CraftDetailsOpener();
  auto* details = new ObbertFusionOrbDetailsFrame();
  for (UIObject* node : std::initializer_list<UIObject*>{help, opener, details}) {
    root_->AddChild(node);
    for (UIObject* n = node; n != node->GetNextSkipChildren(); n = n->GetNext()) n->Build();
  }
  details->OnTreeBuilt();
  EXPECT_FALSE(details->IsVisible()) << "hidden until opened";
  // The item travels in the message as a plain integer, which keeps nothing alive: the knife has
  // to outlive its use by the frame. The second item is left out here, which means nothing is
  // compared.
  details->SendEventTo(std::make_shared<EvtSetFocusMsg>(opener, details, ObbertFusionOrbDetailsFrame::kOpen,
                                                        reinterpret_cast<uintptr_t>(knife.get())));
  ASSERT_TRUE(details->IsVisible());
  EXPECT_EQ(help->GetShownLine(), 1) << "the details' help line";
  ASSERT_EQ(details->GetEntries().size(), 16u) << "abilities, then the orbs carried";
  EXPECT_TRUE(details->GetEntries()[0].ability);
  EXPECT_FALSE(details->GetEntries()[3].ability);
  EXPECT_TRUE(details->GetRow(11)->IsVisible());
  EXPECT_TRUE(details->GetSingleBox()->IsVisible()) << "nothing compared: the single box";
  EXPECT_FALSE(details->GetComparisonBox()->IsVisible());
  EXPECT_FALSE(details->GetSecondText()->IsVisible());

  struct Step {
    int32_t key;
    int32_t top, cursor;
  };
  // A page has 12 rows, so 16 entries allow a top of at most 4. Each step starts where the last
  // one ended: up from 0 wraps to 15, down wraps to 0, right goes to 12, then 24 is held at 15,
  // left goes to 3, then -9 is held at 0. Up and down wrap; left and right stop at the ends.
  const Step steps[] = {{MenuCursorUp, 4, 15},   {MenuCursorDown, 0, 0}, {MenuCursorRight, 4, 12},
                        {MenuCursorRight, 4, 15}, {MenuCursorLeft, 0, 3}, {MenuCursorLeft, 0, 0},
                        {MenuCursorDown, 0, 1}};
  tree_.Update(1.0f / 60.0f);
  for (const Step& step : steps) {
    SCOPED_TRACE(testing::Message() << "key " << step.key);
    // The event carries a pointer to this vector, so it has to live until the broadcast returns.
    std::vector<int32_t> keys{step.key};
    details->BroadcastEvent(std::make_shared<EvtVKeyRepeat>(&keys));
    EXPECT_EQ(details->GetTop(), step.top);
    EXPECT_EQ(details->GetCursor(), step.cursor);
  }
  std::vector<int32_t> cancel{MenuCancel};
  // Cancel is sent as a key press, the cursor keys above as repeats. It has to hide the frame and
  // send the focus back to the opener exactly once.
  details->BroadcastEvent(std::make_shared<EvtVKeyDown>(&cancel));
  EXPECT_FALSE(details->IsVisible());
  EXPECT_EQ(opener->returns, 1);

  // With the unknown-name flag, or unidentified, the list is empty.
  details->SendEventTo(std::make_shared<EvtSetFocusMsg>(opener, details, ObbertFusionOrbDetailsFrame::kOpenUnknownName,
                                                        reinterpret_cast<uintptr_t>(knife.get())));
  EXPECT_TRUE(details->GetEntries().empty());
  EXPECT_FALSE(details->GetRow(0)->IsVisible());
  EXPECT_FALSE(details->GetFirstText()->IsVisible());
  knife->flags_ |= F::Unidentified;
  details->Refresh(knife.get(), nullptr, false);
  EXPECT_TRUE(details->GetEntries().empty());
}

// Glyphs drawn nowhere: the test font's recorder would allocate.
class CraftPanesNoGlyphs final : public Orrin::FontLib::IGlyphDrawer {
 public:
  void begin(const float*) override {}
  void draw(vx::Texture*, const Orrin::FontLib::GlyphRect&, const float*) override {}
  void end() override {}
};

// A knife with fifteen abilities and fifteen filled slots against another
// knife: once laid out, a frame of the pane allocates nothing.
TEST_F(CraftPanesTest, ASteadyFrameOfAFullOrbTableComparedAllocatesNothing) {
  // Without the hooks a count of 0 would prove nothing, so the test is skipped and does not pass.
  if (!orrin::test::AllocationCount::available()) GTEST_SKIP() << "no allocator hooks in this build";
  // The sample data allows ten abilities; the table shows fifteen.
  FreeItemDatabase();
  // The added line has to be in place before load() reads the data again, and both knives are
  // created after that, so they are made under the higher limit.
  add(11, "Desc.MaxAbilities = 15");
  load();
  auto knife = weapon(typeOf(Cat::Weapon, "Knife"));
  auto other = weapon(typeOf(Cat::Weapon, "Knife"));
  knife->ClearAbilities();
  knife->reincarnations_ = 1;
  knife->orbSlots_ = ObbertFusionOrbRow::kIcons;
  other->orbSlots_ = ObbertFusionOrbRow::kIcons;
  // Tries one type after another and ignores refusals, since it is the number of abilities that
  // matters. If the types run out before the row is full, the assertion on the count below reports
  // it.
  for (int32_t type = 1; type < 137 && knife->GetNumAbilities() < ObbertFusionOrbRow::kIcons; ++type) {
    knife->TryAddAbility(orb(static_cast<eOrbType>(type)).get());
  }
  for (int32_t type = 1; type <= ObbertFusionOrbRow::kIcons; ++type) {
    knife->AppendOrb(orb(static_cast<eOrbType>(type)));
    // The knife carries every type from 1 to kIcons and the other knife the even ones. Type 1 lies
    // in slot 0 and has no partner, so its mark is visible; type 2 has one.
    if (type % 2 == 0) other->AppendOrb(orb(static_cast<eOrbType>(type)));
  }
  ASSERT_EQ(knife->GetNumAbilities(), ObbertFusionOrbRow::kIcons);
  ASSERT_EQ(knife->GetOrbs().size(), static_cast<size_t>(ObbertFusionOrbRow::kIcons));
  CraftPanesNoGlyphs glyphs;
  font_.font.setGlyphDrawer(&glyphs);
  // The count takes in whatever the test's own renderer allocates while drawing, so it is silenced
  // along with the glyphs.
  renderer_.quiet = true;
  pane_->SetItem(knife.get(), other.get(), true, false, true);
  ObbertFusionOrbTable& table = *pane_->GetOrbTable();
  ASSERT_TRUE(table.GetAbilities()->GetIcon(ObbertFusionOrbRow::kIcons - 1)->IsVisible());
  ASSERT_TRUE(table.GetOrbSlots()->GetIcon(0)->GetMark()->IsVisible()) << "odd orbs are absent from the other";
  // The first frames after SetItem may still allocate for the layout. They run before the counter
  // exists, so the five frames after it are steady ones.
  for (int i = 0; i < 3; ++i) {
    tree_.Update(1.0f / 60.0f);
    tree_.Draw();
  }
  orrin::test::AllocationCount count;
  for (int i = 0; i < 5; ++i) {
    tree_.Update(1.0f / 60.0f);
    tree_.Draw();
  }
  EXPECT_EQ(count.allocations(), 0);
}

// Two knives carrying an orb of one type with different rates: the mark of
// state 2 on the table, and the details' comparison box with the other
// knife's text first and this one's under it.
TEST_F(CraftPanesTest, AnOrbOfTheSameTypeWithAnotherValueShowsBothTexts) {
  // Looks up the first type whose value is a rate, so the test does not depend on the number of
  // one type. If there is none, the loop ends at kOrbTypeCount and the assertion stops the test.
  int32_t rateType = 0;
  while (rateType < kOrbTypeCount && !IsOrbKind(rateType, eOrbKind::Rate)) ++rateType;
  ASSERT_LT(rateType, kOrbTypeCount);
  const auto type = static_cast<eOrbType>(rateType);
  auto knife = weapon(typeOf(Cat::Weapon, "Knife"));
  auto other = weapon(typeOf(Cat::Weapon, "Knife"));
  knife->ClearAbilities();
  // With the abilities gone from both knives, the single orb is the one entry that the details can
  // list below.
  other->ClearAbilities();
  knife->orbSlots_ = 2;
  other->orbSlots_ = 2;
  std::unique_ptr<OrbData> stronger = orb(type);
  lua_State* L = scripts_.GetState();
  // The chunk leaves its table on top of the Lua stack, where ReadParams takes the rate from. The
  // lua_pop afterwards brings the stack back to its old height.
  ASSERT_EQ(luaL_dostring(L, "return { rate = 77 }"), 0);
  stronger->ReadParams(L, false);
  lua_pop(L, 1);
  knife->AppendOrb(std::move(stronger));
  other->AppendOrb(orb(type));
  // The local pointer was moved into the knife and is null now, so the orbs are reached through
  // the knives that own them.
  const OrbData& mine = *knife->GetOrbs()[0];
  const OrbData& theirs = *other->GetOrbs()[0];
  ASSERT_TRUE(mine.IsSameType(theirs));
  ASSERT_FALSE(mine.EqualsIgnoringFlags(theirs)) << "the rate was read";

  const std::vector<const OrbData*> theirList = ItemOrbs(*other);
  const OrbCompareEntry entry = CompareOrb(&mine, &theirList, false);
  EXPECT_EQ(entry.state, OrbCompareEntry::OtherValue);
  // The entry points to the other knife's own orb and not to a copy, so it is valid for as long as
  // that knife keeps the orb.
  EXPECT_EQ(entry.match, &theirs);
  pane_->SetItem(knife.get(), other.get(), true, false, true);
  EXPECT_TRUE(pane_->GetOrbTable()->GetOrbSlots()->GetIcon(0)->GetMark()->IsVisible());

  auto* opener = new CraftDetailsOpener();
  auto* details = new ObbertFusionOrbDetailsFrame();
  for (UIObject* node : std::initializer_list<UIObject*>{opener, details}) {
    root_->AddChild(node);
    for (UIObject* n = node; n != node->GetNextSkipChildren(); n = n->GetNext()) n->Build();
  }
  details->OnTreeBuilt();
  // The first value is the knife shown and the second the one it is compared with.
  details->SendEventTo(std::make_shared<EvtSetFocusMsg>(opener, details, ObbertFusionOrbDetailsFrame::kOpen,
                                                        reinterpret_cast<uintptr_t>(knife.get()),
                                                        reinterpret_cast<uintptr_t>(other.get())));
  ASSERT_EQ(details->GetEntries().size(), 1u);
  EXPECT_TRUE(details->GetComparisonBox()->IsVisible());
  EXPECT_FALSE(details->GetSingleBox()->IsVisible());
  ASSERT_TRUE(details->GetFirstText()->IsVisible());
  ASSERT_TRUE(details->GetSecondText()->IsVisible());
  ASSERT_NE(mine.GetText(), theirs.GetText()) << "the rate is in the text";
  // A label may break its text over several lines, so just its first line is compared with the
  // start of the orb's text. rfind with position 0 is a test for a prefix. An empty line would
  // match any text and is ruled out first.
  const auto startsWith = [](const TextLabel& label, const std::string& text) {
    return !label.GetLines().empty() && !label.GetLines()[0].empty() && text.rfind(label.GetLines()[0], 0) == 0;
  };
  EXPECT_TRUE(startsWith(*details->GetFirstText(), theirs.GetText())) << "the other knife's first";
  EXPECT_TRUE(startsWith(*details->GetSecondText(), mine.GetText()));
  EXPECT_LT(details->GetFirstText()->GetLocalY(), details->GetSecondText()->GetLocalY());

  // Against a knife with the same orb at the same rate: the single box.
  details->Refresh(knife.get(), knife.get(), false);
  EXPECT_TRUE(details->GetSingleBox()->IsVisible());
  EXPECT_FALSE(details->GetComparisonBox()->IsVisible());
  EXPECT_FALSE(details->GetSecondText()->IsVisible());
}

}  // namespace
