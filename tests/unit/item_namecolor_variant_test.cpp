// The crafting shop's name colour (unidentified first, a frozen unknown item
// yellow) against the item lists' order (frozen first), and the portrait
// variant offset the HUD shares.
#include <gtest/gtest.h>

#include <cstdint>

#include "game/item/equipimpl.h"
#include "game/item/item.h"
#include "game/item/itemnamecolour.h"
#include "game/title/charactervariant.h"
#include "game/ui/hud/hudvalues.h"

namespace {

constexpr uint32_t kNameColorYellow = 0xFFFFEF94u;
constexpr uint32_t kNameColorRed = 0xFFF58E8Du;
constexpr uint32_t kNameColorBlue = 0xFF3FA4F7u;
constexpr uint32_t kNameColorGreen = 0xFFA3F586u;
constexpr uint32_t kNameColorWhite = 0xFFFFFFFFu;

TEST(ItemNameColor, FirstMatchingStateWinsAndListsKeepTheirOwnOrder) {
  struct Case {
    uint16_t flags;
    bool renamed;
    uint32_t shop;
    // The list lookup returns a pointer to a shared colour, compared here by address. Null means
    // the name has no special colour.
    const ItemNameColour* lists;
  };
  // The rows with two states fix the order. Cursed and frozen is red in the shop but frozen in the
  // lists; frozen and unidentified is yellow in the shop but again frozen in the lists. A name of
  // the player's own counts last in both, so a renamed cursed sword stays red.
  const Case cases[] = {
      {0, false, kNameColorWhite, nullptr},
      {ItemStateFlags::Unidentified | ItemStateFlags::Cursed, false, kNameColorYellow, &kUnidentifiedNameColour},
      {ItemStateFlags::Forgotten, false, kNameColorYellow, &kUnidentifiedNameColour},
      {ItemStateFlags::Cursed | ItemStateFlags::Frozen, false, kNameColorRed, &kFrozenNameColour},
      {ItemStateFlags::Frozen, false, kNameColorBlue, &kFrozenNameColour},
      {ItemStateFlags::Frozen | ItemStateFlags::Unidentified, false, kNameColorYellow, &kFrozenNameColour},
      {ItemStateFlags::Cursed, true, kNameColorRed, &kCursedNameColour},
      {0, true, kNameColorGreen, &kRenamedNameColour},
  };
  for (const Case& c : cases) {
    CEquipImpl sword;
    sword.category_ = static_cast<int8_t>(eItemCategory::Weapon);
    sword.type_ = 0;
    sword.flags_ = c.flags;
    // A weapon takes a name of the player's own once reincarnated.
    sword.reincarnations_ = 1;
    if (c.renamed) sword.Rename("Moonsplitter");
    // Checks that Rename was accepted, so a refused name stops the test here and does not show up
    // as a wrong colour below.
    ASSERT_EQ(sword.GetCustomName() != nullptr, c.renamed);
    SCOPED_TRACE(testing::Message() << "flags " << c.flags << " renamed " << c.renamed);
    EXPECT_EQ(GetItemNameColor(sword), c.shop);
    EXPECT_EQ(GetItemNameColour(sword), c.lists);
  }
}

TEST(CharacterVariantIndex, OnlyTheSecondFormOf72HasItsOwnPictures) {
  struct Case {
    int32_t actorType, state, offset;
  };
  // The rows around {72, 1} change one input at a time: other states of 72, then other actor types
  // in state 1. Both must match to give 3.
  const Case cases[] = {{72, 1, 3}, {72, 0, 0}, {72, 2, 0}, {71, 1, 0}, {45, 1, 0}, {0, 0, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(GetCharacterVariantIndex(c.actorType, c.state), c.offset) << c.actorType << "/" << c.state;
    // The HP gauge takes its colour from the same offset.
    const Orrin::UI::HudColour gauge = Orrin::UI::HudHpGaugeColour(c.actorType, c.state);
    // The offset is used directly as an index, so the colour table needs an entry at 3 as well as
    // at 0.
    const Orrin::UI::HudColour expected = Orrin::UI::kHudGaugeColours[c.offset];
    EXPECT_EQ(gauge.r, expected.r);
    EXPECT_EQ(gauge.g, expected.g);
    EXPECT_EQ(gauge.b, expected.b);
  }
}

}  // namespace
