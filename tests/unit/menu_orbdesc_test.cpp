// The orb description window (menu 15) on sample equipment and plain items:
// which rows each mode lists and in what order, the cursor's wrap and paging
// over more than one page, what an unidentified or missing item still lets
// the player do, OK in the choosing modes, and the row backs and scroll bar
// it draws.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/item/equipimpl.h"
#include "game/item/itemfactory.h"
#include "game/menu/menutype.h"
#include "game/menu/orbdescwindow.h"
#include "game/services/gameservices.h"
#include "game/ui/uiservices.h"
#include "support/equip_fixture.h"
#include "support/orb_holder_item.h"
#include "support/recording_sprite_draw.h"
#include "support/services_record.h"
#include "support/ui_fixture.h"
#include "support/ui_keys.h"

namespace orrin::test {
namespace {

using Kind = COrbDescWindow::RowKind;
using Cat = eItemCategory;

class OrbDescWindowTest : public EquipTest {
 protected:
  void SetUp() override {
    EquipTest::SetUp();
    load();
    keys_.install();
    GameServices::Get().keys = &keys_.keys();
    GameServices::Get().sprites = &sprites_;
    Orrin::UI::UIServices::get().sounds = &sounds_;
    InitMenuLayoutTables();
  }
  void TearDown() override {
    Orrin::UI::UIServices::get().sounds = nullptr;
    Orrin::UI::UIServices::get().keys = nullptr;
    EquipTest::TearDown();
  }

  // The key script ("- down - up", ui_keys.h), each frame held for two
  // updates (a press acts on the first, a cursor key's repeat on the
  // second); stops at the first answer other than stay and returns it.
  int32_t play(const std::string& script) {
    for (const std::set<int>& held : ScriptedMenuKeys::parse(script)) {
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

  ServicesRecord services_;
  ScriptedMenuKeys keys_;
  RecordingSoundPlayer sounds_;
  RecordingSpriteDraw sprites_;
  COrbDescWindow window_;
};

TEST_F(OrbDescWindowTest, EachModeListsItsRowsInOrder) {
  auto blade = knife();
  using Rows = std::vector<std::pair<Kind, const OrbData*>>;
  Rows abilities, resonances, orbs;
  for (const auto& o : blade->GetAbilities()) abilities.emplace_back(Kind::Ability, o.get());
  for (const auto& o : blade->GetResonances()) resonances.emplace_back(Kind::Resonance, o.get());
  for (const auto& o : blade->GetOrbs()) orbs.emplace_back(Kind::Orb, o.get());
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
  for (const Case& c : cases) {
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
  // Abilities and resonances belong to equipment: a plain item lists its orbs only.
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
    const char* name;
    const IItemImpl* item;
    int32_t mode;
    const char* leave;
  };
  const Case cases[] = {
      {"unidentified", hidden.get(), 1, "cancel"},
      {"no item", nullptr, 1, "f3"},
      {"no orbs", bare.get(), 1, "cancel"},
      {"mode nothing", hidden.get(), 4, "f3"},
  };
  for (const Case& c : cases) {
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
    const char* script;
    int cursor, top;
  };
  const Case cases[] = {
      {"up", 12, 1},                      // row 0 up: the last row, its page
      {"up - down", 0, 0},                // row 12 down: back to the start
      {"down - down - up", 1, 0},
      {"right", 12, 1},                   // a page down runs out at the last row
      {"right - left", 0, 0},             // row 12 a page up: row 0
      {"left", 0, 0},
      {"up - up", 11, 1},
      {"down - down - down - down - down - down - down - down - down - down - down - down", 12, 1},
  };
  for (const Case& c : cases) {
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
  for (const auto& fill : sprites_.fills) {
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
    for (const auto& call : sprites_.calls) n += call.destination.left == 555.0f || call.destination.left == 556.0f;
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

}  // namespace
}  // namespace orrin::test
