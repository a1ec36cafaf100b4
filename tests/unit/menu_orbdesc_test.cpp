// The orb description window (menu 15) on sample equipment and plain items:
// which rows each mode lists and in what order, the cursor's wrap and paging
// over more than one page, what an unidentified or missing item still lets
// the player do, OK in the choosing modes, and the row backs and scroll bar
// it draws. Then the item description panel that hosts one: when function
// key 3 opens it, the comparison with the worn item, the maximum level's
// colour and the panel's position.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/actor/actor.h"
#include "game/item/equipimpl.h"
#include "game/item/itemfactory.h"
#include "game/menu/itempanelart.h"
#include "game/dictionaries/menutype.h"
#include "game/menu/orbdescpopup.h"
#include "game/menu/orbdescwindow.h"
#include "support/equip_fixture.h"
#include "support/menu_services.h"
#include "support/orb_holder_item.h"

namespace orrin::test {
namespace {

using Kind = COrbDescWindow::RowKind;
using Cat = eItemCategory;

class OrbDescWindowTest : public EquipTest {
 protected:
  void SetUp() override {
    EquipTest::SetUp();
    load();
    menu_.install();
  }
  void TearDown() override {
    menu_.remove();
    EquipTest::TearDown();
  }

  // The key script ("- down - up", ui_keys.h), each frame held for two
  // updates (a press acts on the first, a cursor key's repeat on the
  // second); stops at the first answer other than stay and returns it.
  int32_t play(const std::string &script) {
    for (const std::set<int> &held : ScriptedMenuKeys::parse(script)) {
      for (int twice = 0; twice < 2; ++twice) {
        keys_.frame(held);
        const int32_t answer = window_.Update(1.0f / 60.0f);
        if (answer != MenuCode::Stay) return answer;
      }
    }
    return MenuCode::Stay;
  }

  // The sample knife at its third rank and level 80: fixed abilities, two
  // resonance entries, and two orbs put in.
  std::unique_ptr<CEquipImpl> knife() {
    auto blade = weapon(typeOf(Cat::Weapon, "Knife"));
    reach(*blade, 2, 80);
    blade->AppendOrb(orb(eOrbType::Sweets));
    blade->AppendOrb(orb(eOrbType::Happiness));
    EXPECT_GE(blade->GetNumAbilities(), 1);
    EXPECT_EQ(blade->GetNumResonances(), 2);
    EXPECT_EQ(blade->GetOrbs().size(), 2u);
    return blade;
  }

  // A plain item holding `count` orbs.
  static std::unique_ptr<OrbHolderItem> holder(int count) {
    auto item = std::make_unique<OrbHolderItem>();
    for (int i = 0; i < count; ++i) item->AppendOrb(orb(eOrbType::Sweets));
    return item;
  }

  MenuTestServices menu_;
  ScriptedMenuKeys &keys_ = menu_.keys;
  RecordingSoundPlayer &sounds_ = menu_.sounds;
  RecordingSpriteDraw &sprites_ = menu_.sprites;
  COrbDescWindow window_;
};

TEST_F(OrbDescWindowTest, EachModeListsItsRowsInOrder) {
  auto blade = knife();
  using Rows = std::vector<std::pair<Kind, const OrbData *>>;
  Rows abilities, resonances, orbs;
  for (const auto &o : blade->GetAbilities()) abilities.emplace_back(Kind::Ability, o.get());
  for (const auto &o : blade->GetResonances()) resonances.emplace_back(Kind::Resonance, o.get());
  for (const auto &o : blade->GetOrbs()) orbs.emplace_back(Kind::Orb, o.get());
  Rows all = abilities;
  all.insert(all.end(), resonances.begin(), resonances.end());
  all.insert(all.end(), orbs.begin(), orbs.end());
  struct Case {
    int32_t parameter;
    eOrbDescMode mode;
    Rows rows;
  };
  const Case cases[] = {
      {0, eOrbDescMode::Everything, all},      {1, eOrbDescMode::Orbs, orbs},
      {2, eOrbDescMode::Abilities, abilities}, {3, eOrbDescMode::Resonances, resonances},
      {4, eOrbDescMode::Nothing, {}},          {5, eOrbDescMode::Everything, all},
      {-3, eOrbDescMode::Everything, all},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.parameter);
    window_.SetItem(blade.get());
    window_.Open(c.parameter);
    EXPECT_EQ(window_.GetMode(), c.mode);
    EXPECT_EQ(window_.GetResult(), static_cast<int32_t>(c.mode));
    ASSERT_EQ(window_.GetCount(), c.rows.size());
    for (size_t i = 0; i < c.rows.size(); ++i) {
      const COrbDescWindow::Row row = window_.RowAt(static_cast<int>(i));
      EXPECT_EQ(row.kind, c.rows[i].first) << i;
      EXPECT_EQ(row.orb, c.rows[i].second) << i;
    }
    EXPECT_EQ(window_.RowAt(static_cast<int>(c.rows.size())).orb, nullptr);
  }
  // Abilities and resonances belong to equipment: a plain item lists its orbs
  // only.
  auto plain = holder(2);
  window_.SetItem(plain.get());
  window_.Open(0);
  EXPECT_EQ(window_.GetCount(), 2);
  EXPECT_EQ(window_.RowAt(0).kind, Kind::Orb);
}

TEST_F(OrbDescWindowTest, WithoutRowsOnlyCancelOrFunctionThreeLeaves) {
  auto hidden = knife();
  hidden->AppendOrb(orb(eOrbType::Sweets));
  hidden->SetUnidentified();
  auto bare = holder(0);
  struct Case {
    const char *name;
    const IItemImpl *item;
    int32_t mode;
    const char *leave;
  };
  const Case cases[] = {
      {"unidentified", hidden.get(), 1, "cancel"},
      {"no item", nullptr, 1, "f3"},
      {"no orbs", bare.get(), 1, "cancel"},
      {"mode nothing", hidden.get(), 4, "f3"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    sounds_.played.clear();
    window_.SetItem(c.item);
    window_.Open(c.mode);
    EXPECT_EQ(window_.GetCount(), 0);
    EXPECT_EQ(play("- up - down - left - right - ok -"), MenuCode::Stay);
    EXPECT_TRUE(sounds_.played.empty()) << "no key but cancel acts";
    EXPECT_EQ(play(c.leave), MenuCode::HandBack);
    EXPECT_EQ(window_.GetCursor(), COrbDescWindow::kNoRow);
    EXPECT_EQ(sounds_.played, std::vector<int32_t>{Orrin::UI::SoundCancel});
    window_.Close();
    play("-");
  }
}

TEST_F(OrbDescWindowTest, TheCursorWrapsAndPagesOverThirteenRows) {
  auto item = holder(13);
  struct Case {
    const char *script;
    int cursor, top;
  };
  const Case cases[] = {
      {"up", 12, 1},        // row 0 up: the last row, its page
      {"up - down", 0, 0},  // row 12 down: back to the start
      {"down - down - up", 1, 0},
      {"right", 12, 1},        // a page down runs out at the last row
      {"right - left", 0, 0},  // row 12 a page up: row 0
      {"left", 0, 0},
      {"up - up", 11, 1},
      {"down - down - down - down - down - down - down - down - down - down - "
       "down - down",
       12, 1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.script);
    window_.SetItem(item.get());
    window_.Open(1);
    sounds_.played.clear();
    EXPECT_EQ(play(std::string(c.script) + " -"), MenuCode::Stay);
    EXPECT_EQ(window_.GetCursor(), c.cursor);
    EXPECT_EQ(window_.GetTop(), c.top);
    EXPECT_FALSE(sounds_.played.empty());
    for (int32_t id : sounds_.played) EXPECT_EQ(id, Orrin::UI::SoundCursor);
  }
  // Twenty-five rows: a page down from row 3 moves both by a page.
  auto longer = holder(25);
  window_.SetItem(longer.get());
  window_.Open(1);
  play("down - down - down - right -");
  EXPECT_EQ(window_.GetCursor(), 15);
  EXPECT_EQ(window_.GetTop(), 12);
  play("left -");
  EXPECT_EQ(window_.GetCursor(), 3);
  EXPECT_EQ(window_.GetTop(), 0);
}

TEST_F(OrbDescWindowTest, OkChoosesOnlyOutsideTheEverythingMode) {
  auto item = holder(4);
  window_.SetItem(item.get());
  window_.Open(0);
  sounds_.played.clear();
  EXPECT_EQ(play("down - ok -"), MenuCode::Stay) << "OK in mode 0 does nothing";
  EXPECT_EQ(sounds_.played, std::vector<int32_t>{Orrin::UI::SoundCursor});
  window_.Open(1);
  EXPECT_EQ(play("down - down - ok"), MenuCode::CloseAll);
  EXPECT_EQ(window_.GetCursor(), 2) << "the chosen row stays for the caller";
  EXPECT_EQ(sounds_.played.back(), Orrin::UI::SoundDecide);
}

TEST_F(OrbDescWindowTest, DrawsTwelveRowBacksWithTheCursorRowLitAndAScrollBarPastAPage) {
  auto item = holder(13);
  window_.SetItem(item.get());
  window_.Open(1);
  window_.StepFade(1.0f);
  play("down -");
  window_.Draw();
  std::vector<RecordingSpriteDraw::Call> backs;
  for (const auto &fill : sprites_.fills) {
    if (fill.destination.left == 150.0f && fill.destination.right == 554.0f) backs.push_back(fill);
  }
  ASSERT_EQ(backs.size(), 12u) << "one page of rows";
  for (size_t i = 0; i < backs.size(); ++i) {
    EXPECT_FLOAT_EQ(backs[i].destination.top, 161.0f + 40.0f * static_cast<float>(i));
    const bool lit = i == 1;
    EXPECT_FLOAT_EQ(backs[i].color.b, lit ? 0.0f : 1.0f) << i;
  }
  auto scrollPieces = [&] {
    int n = 0;
    for (const auto &call : sprites_.calls) n += call.destination.left == 555.0f || call.destination.left == 556.0f;
    return n;
  };
  EXPECT_EQ(scrollPieces(), 6) << "track and thumb, three pieces each";
  // One page or less: no scroll bar.
  auto few = holder(12);
  window_.SetItem(few.get());
  window_.Open(1);
  sprites_.calls.clear();
  window_.Draw();
  EXPECT_EQ(scrollPieces(), 0);
}

// The window's equipment panel and lamps draw the panel art's pieces: the
// shield's defence label first, its attack label second, the aug's sign, and
// one lamp per equipment kind, lit for the kinds the cursor row's orb fits.
TEST_F(OrbDescWindowTest, TheWindowDrawsLabelsSignAndLampsFromThePanelArt) {
  namespace art = itempanelart;
  auto guard = make(Cat::Shield, 0);
  guard->defense_ = 4;
  guard->attack_ = 1;
  guard->AppendOrb(orb(eOrbType::Killer));
  guard->aug_ = -2;  // after the orb: a change of orbs clamps the aug to the type's maximum
  window_.SetItem(guard.get());
  window_.Open(1);
  window_.StepFade(1.0f);
  window_.Draw();
  const auto at = [&](const MenuFrame &frame) -> std::optional<float> {
    for (const auto &call : sprites_.calls) {
      if (call.source.left == frame.left && call.source.top == frame.top && call.source.right == frame.right) {
        return call.destination.left;
      }
    }
    return std::nullopt;
  };
  EXPECT_EQ(at(art::kDefenceLabel), 706.0f);
  EXPECT_EQ(at(art::kAttackLabel), 1006.0f);
  EXPECT_TRUE(at(art::kMinus).has_value());
  EXPECT_FALSE(at(art::kPlus).has_value());
  EXPECT_EQ(at(art::kLampsLit[0]), 575.0f) << "the killer orb fits weapons";
  EXPECT_EQ(at(art::kLampsDark[1]), 662.0f);
  EXPECT_EQ(at(art::kLampsDark[2]), 747.0f);
  EXPECT_TRUE(at(art::kGaugeFrame).has_value());
}

// The description panel: function key 3 opens its own window only over an
// identified item with something to list, and the window then holds the keys
// until it hands back.
TEST_F(OrbDescWindowTest, ThePanelOpensItsWindowOnlyOverAnItemWithSomethingToList) {
  auto hidden = knife();
  hidden->SetUnidentified();
  auto blade = knife();
  auto bare = holder(0);
  auto orbs = holder(2);
  struct Case {
    const char *name;
    const IItemImpl *item;
    bool opens;
  };
  const Case cases[] = {
      {"unidentified", hidden.get(), false}, {"nothing to list", bare.get(), false}, {"no item", nullptr, false},
      {"equipment", blade.get(), true},      {"orbs only", orbs.get(), true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    OrbDescPopup panel;
    panel.Open(c.item, nullptr);
    sounds_.played.clear();
    keys_.frame({});
    keys_.frame({Orrin::UI::MenuFunction3});
    panel.Update(0.2f);
    EXPECT_EQ(panel.IsWindowOpen(), c.opens);
    EXPECT_EQ(sounds_.played, c.opens ? std::vector<int32_t>{Orrin::UI::SoundDecide} : std::vector<int32_t>{});
    if (!c.opens) continue;
    keys_.frame({});
    panel.Update(0.2f);
    ASSERT_EQ(panel.GetWindow().GetState(), MenuState::Open);
    keys_.frame({Orrin::UI::MenuCancel});
    panel.Update(0.2f);
    EXPECT_EQ(panel.GetWindow().GetState(), MenuState::Closing) << "cancel hands back and the panel closes it";
    keys_.frame({});
    panel.Update(0.2f);
    EXPECT_FALSE(panel.IsWindowOpen());
  }
}

TEST_F(OrbDescWindowTest, ThePanelComparesWithTheWornItemButNotWithItself) {
  auto worn = weapon(typeOf(Cat::Weapon, "Knife"));
  worn->attack_ = 10;
  worn->aug_ = 2;
  worn->defense_ = 3;
  CActor wearer;
  wearer.equipment_[0] = worn.get();
  using C = OrbDescPopup::eCompare;
  struct Case {
    const char *name;
    int attack, aug, defense;
    C primary;
    std::optional<C> secondary;
  };
  const Case cases[] = {
      {"same values", 10, 2, 3, C::Equal, C::Equal},
      {"aug counts once, attack twice", 11, 0, 1, C::Equal, C::Lower},
      {"stronger", 12, 0, 5, C::Higher, C::Higher},
      {"weaker without defence", 9, 3, 0, C::Lower, std::nullopt},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    auto other = weapon(typeOf(Cat::Weapon, "Knife"));
    other->attack_ = c.attack;
    other->aug_ = c.aug;
    other->defense_ = c.defense;
    OrbDescPopup panel;
    panel.Open(other.get(), &wearer);
    const std::optional<OrbDescPopup::Comparison> arrows = panel.Compare();
    ASSERT_TRUE(arrows.has_value());
    EXPECT_EQ(arrows->primary, c.primary);
    EXPECT_EQ(arrows->secondary, c.secondary);
  }
  OrbDescPopup panel;
  panel.Open(worn.get(), &wearer);
  EXPECT_FALSE(panel.Compare().has_value()) << "the worn item shows no arrows";
  panel.Open(worn.get(), nullptr);
  EXPECT_FALSE(panel.Compare().has_value()) << "nobody to compare with";
  // Nothing worn in the slot counts as 0.
  CActor bare;
  panel.Open(worn.get(), &bare);
  ASSERT_TRUE(panel.Compare().has_value());
  EXPECT_EQ(panel.Compare()->primary, C::Higher);
}

TEST_F(OrbDescWindowTest, ThePanelDrawsTheMaximumLevelReddishAndMovesWithItsPosition) {
  auto blade = knife();
  const vx::Color panelColour{1, 1, 1, 0.75f};
  const vx::Color below = OrbDescPopup::LevelColour(*blade, panelColour);
  EXPECT_FLOAT_EQ(below.g, 1.0f);
  blade->level_ = static_cast<int32_t>(blade->GetMaxLevel());
  const vx::Color top = OrbDescPopup::LevelColour(*blade, panelColour);
  EXPECT_NEAR(top.r, 0.9608f, 1e-4);
  EXPECT_NEAR(top.g, 0.5569f, 1e-4);
  EXPECT_FLOAT_EQ(top.a, 0.75f) << "the host's fade stays";

  OrbDescPopup panel;
  EXPECT_FLOAT_EQ(panel.GetPosition().x, 804.0f);
  EXPECT_FLOAT_EQ(panel.GetPosition().y, 105.0f);
  panel.SetPosition({900.0f, 125.0f});
  EXPECT_FLOAT_EQ(panel.GetPosition().x, 900.0f);
  EXPECT_FLOAT_EQ(panel.GetPosition().y, 125.0f);
  panel.Open(blade.get(), nullptr);
  panel.Draw(panelColour);
  ASSERT_FALSE(sprites_.calls.empty());
  EXPECT_FLOAT_EQ(sprites_.calls[0].destination.left, 900.0f) << "the frame's corner at the position";
  EXPECT_FLOAT_EQ(sprites_.calls[0].destination.top, 125.0f);
  // The level's plate: drawn for identified equipment only, moved by the offset.
  const auto levelPlates = [&] {
    int n = 0;
    for (const auto &call : sprites_.calls) {
      n += call.source.left == itempanelart::kLevelPlate.left && call.source.top == itempanelart::kLevelPlate.top &&
           call.destination.left == 836.0f + 96.0f;
    }
    return n;
  };
  EXPECT_EQ(levelPlates(), 1);
  blade->SetUnidentified();
  sprites_.calls.clear();
  panel.Draw(panelColour);
  EXPECT_EQ(levelPlates(), 0) << "an unidentified item shows no level";
}

// The panel's own pieces of art, by what the item shows: each case lists
// pieces that must be drawn (with the brightness they are drawn at) and
// pieces that must not.
TEST_F(OrbDescWindowTest, ThePanelDrawsItsOwnPiecesForWhatTheItemShows) {
  namespace art = itempanelart;
  // The gem-set parasol: three orbs in its slots, an ability, aug +2.
  const auto parasol = [&](int aug) {
    auto p = weapon(typeOf(Cat::Weapon, "Umbrella"));
    p->aug_ = aug;
    EXPECT_EQ(p->GetOrbs().size(), 3u);
    EXPECT_GE(p->GetNumAbilities(), 1);
    return p;
  };
  auto plain = parasol(2);
  auto reborn = parasol(-1);
  reborn->reincarnations_ = 2;
  reborn->totalExp_ = 12345;
  auto sealed = parasol(0);
  OrbData *ability = sealed->GetAbilityAt(0);
  ASSERT_TRUE(sealed->SealAbility(ability));
  sealed->GetSealedAbilities().back()->SetFlags(sealed->GetSealedAbilities().back()->GetFlags() | OrbData::kDisabled);
  auto guard = make(Cat::Shield, 0);
  guard->defense_ = 4;
  auto hidden = parasol(2);
  hidden->SetUnidentified();
  std::unique_ptr<IItemImpl> killer = CreateItemImpl(static_cast<int>(Cat::Orb), static_cast<int>(eOrbType::Killer));
  ASSERT_TRUE(killer && killer->Init(static_cast<int>(Cat::Orb), static_cast<int>(eOrbType::Killer)));
  // A weaker worn weapon: the parasol's attack arrow points up.
  auto worn = weapon(typeOf(Cat::Weapon, "Knife"));
  worn->attack_ = 0;
  CActor wearer;
  wearer.equipment_[0] = worn.get();

  struct Piece {
    const char *name;
    MenuFrame frame;
    float brightness = 1.0f;
  };
  struct Case {
    const char *name;
    const IItemImpl *item;
    std::vector<Piece> drawn;
    std::vector<Piece> absent;
  };
  const Case cases[] = {
      {"weapon",
       plain.get(),
       {{"level plate", art::kLevelPlate},
        {"gauge frame", art::kGaugeFrame},
        {"attack label", art::kAttackLabel},
        {"plus", art::kPlus},
        {"higher arrow", art::kArrows[static_cast<size_t>(OrbDescPopup::eCompare::Higher)]},
        {"maximum aug label", art::kMaxAugLabel},
        {"kills label", art::kKillsLabel},
        {"abilities header", art::kAbilitiesLabel},
        {"ability box", art::kAbilityBox},
        {"orbs header", art::kOrbsLabel},
        {"lit orb", art::kSlotLit}},
       {{"minus", art::kMinus}, {"reincarnations", art::kReincarnationsLabel}, {"lamp plate", art::kLampPlate}}},
      {"reincarnated, aug below zero",
       reborn.get(),
       {{"minus", art::kMinus}, {"total experience", art::kTotalExpLabel}, {"reincarnations", art::kReincarnationsLabel}},
       {{"plus", art::kPlus}}},
      {"a dimmed seal", sealed.get(), {{"dimmed seal", art::kAbilityBox, 0.5f}}, {{"plus", art::kPlus}}},
      {"shield", guard.get(), {{"defence label", art::kDefenceLabel}}, {{"attack label", art::kAttackLabel}}},
      {"orb item fitting weapons",
       killer.get(),
       {{"lamp plate", art::kLampPlate},
        {"weapon lamp lit", art::kLampsLit[0]},
        {"shield lamp dark", art::kLampsDark[1]},
        {"amulet lamp dark", art::kLampsDark[2]}},
       {{"weapon lamp dark", art::kLampsDark[0]}, {"level plate", art::kLevelPlate}}},
      {"unidentified",
       hidden.get(),
       {},
       {{"level plate", art::kLevelPlate}, {"orbs header", art::kOrbsLabel}, {"attack label", art::kAttackLabel}}},
  };
  const auto drawnAt = [&](const Piece &piece) -> std::optional<float> {
    for (const auto &call : sprites_.calls) {
      if (call.source.left == piece.frame.left && call.source.top == piece.frame.top &&
          call.source.right == piece.frame.right && call.source.bottom == piece.frame.bottom) {
        return call.color.r;
      }
    }
    return std::nullopt;
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    OrbDescPopup panel;
    panel.Open(c.item, &wearer);
    sprites_.calls.clear();
    panel.Draw(vx::Color{1, 1, 1, 1});
    for (const Piece &piece : c.drawn) {
      const std::optional<float> brightness = drawnAt(piece);
      ASSERT_TRUE(brightness.has_value()) << piece.name << " not drawn";
      EXPECT_FLOAT_EQ(*brightness, piece.brightness) << piece.name;
    }
    for (const Piece &piece : c.absent) EXPECT_FALSE(drawnAt(piece).has_value()) << piece.name << " drawn";
  }
}

}  // namespace
}  // namespace orrin::test
