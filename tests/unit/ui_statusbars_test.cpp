// The status screen's bars: the focus walks a ring of bars by auto-repeated
// direction keys with the cursor sound, the new bar reporting its focus
// before the old one drops it; a direction without a usable neighbour keeps
// the focus and leaves the key to others; key 28 is each bar's decision;
// the operation group marks, focuses and chains its bars; the name plate
// centres the plate and the name on the canvas; the ability panel shows the
// library text, and a character outside the tables shows nothing, logged.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/actor/actorcontroller.h"
#include "game/actor/libraryability.h"
#include "game/state/gamedata.h"
#include "game/ui/numberlabel.h"
#include "game/ui/slicedsprite.h"
#include "game/ui/status/statusart.h"
#include "game/ui/status/statusbars.h"
#include "game/ui/status/statuspanels.h"
#include "game/ui/textlabel.h"
#include "game/ui/uievent.h"
#include "game/ui/uiroot.h"
#include "game/ui/uisprite.h"
#include "game/ui/uitextures.h"
#include "game/ui/uitree.h"
#include "support/actor_fixture.h"
#include "support/build_paths.h"
#include "support/const_texts.h"
#include "support/files.h"
#include "support/log_capture.h"
#include "support/ui_fixture.h"
#include "support/ui_font.h"

namespace {

using namespace Orrin::UI;
using orrin::test::RecordingSoundPlayer;

// What a node heard: the focus and close messages going up (the root above
// the bars) and the key events no bar took (a last child after them), with
// whether a watched bar still held the focus at that moment. Takes nothing.
class HeardNode final : public UIObject {
 public:
  // One record is stored for every event that arrives, whatever its kind. An event that is neither
  // focus, close nor a wanted key keeps an empty what, so heardOf passes over it.
  struct Heard {
    std::string what;  // "focus", "close" or "key"
    UIObject* sender = nullptr;
    uintptr_t request = 0;
    uintptr_t argument = 0;
    int32_t senderId = 0;
    int32_t result = 0;
    bool watchedFocused = false;
  };
  // The root listener is built with keys false and the tail with true. Only the tail therefore
  // counts keys, and a key in heardOf means an event that got past the bars.
  explicit HeardNode(bool keys) : UIObject(0, true), keys(keys) {}
  bool OnEvent(const std::shared_ptr<UIEvent>& event) override {
    Heard h;
    // Read while the message is being delivered. Afterwards the old bar has lost the focus, so the
    // order of gain and loss could no longer be seen.
    h.watchedFocused = watched != nullptr && watched->IsFocused();
    if (event->GetTypeId() == EvtSetFocusMsg::kTypeId) {
      const auto& m = static_cast<const EvtSetFocusMsg&>(*event);
      h.what = "focus";
      h.sender = m.sender;
      h.request = m.requestId;
      h.argument = m.argument1;
    } else if (event->GetTypeId() == EvtCloseRequestMsg::kTypeId) {
      const auto& m = static_cast<const EvtCloseRequestMsg&>(*event);
      h.what = "close";
      h.senderId = m.senderId;
      h.result = m.result;
    } else if (IsVirtualKeyEvent(*event) && keys) {
      h.what = "key";
    }
    heard.push_back(h);
    // The listener never takes an event; returning true here would change the very key handling
    // the tests look at.
    return false;
  }
  bool keys;
  std::vector<Heard> heard;
  // Not owned. While it is null, watchedFocused stays false in each record.
  SelectableObject* watched = nullptr;
};

// The UI services are one shared instance holding plain pointers to this fixture's members. SetUp
// points them there before a node is built, and TearDown clears them before the members are
// destroyed.
class StatusBarsTest : public orrin::test::ActorTest {
 protected:
  void SetUp() override {
    ActorTest::SetUp();
    UIServices::getInstance().renderer = &renderer_;
    UIServices::getInstance().textures = &store_;
    UIServices::getInstance().sounds = &sounds_;
    ASSERT_NO_FATAL_FAILURE(font_.load());
    // Each font slot gets the same test font, so a label's measured width does not depend on the
    // font it picks.
    for (int i = 0; i < UIServices::kFontCount; ++i) UIServices::getInstance().fonts[static_cast<size_t>(i)] = &font_.font;
    store_.addresses[{kMenuTextureGroup, statusart::kTrimTexture}] = store_.entry(1);
    store_.addresses[{kMenuTextureGroup, statusart::kUntrimTexture}] = store_.entry(2);
    store_.addresses[{kMenuTextureGroup, kNumberDigitsTexture}] = store_.entry(3);
    // Operations 1 and 2 are given no name on purpose: the group test uses bar 1 to show that a
    // missing text leaves the label empty.
    ASSERT_NO_FATAL_FAILURE(texts_.set({{"StatusRoot_336", "Back"},
                                        {"const_g_pszOperationName_0", "Near"},
                                        {"const_g_pszOperationName_3", "Wait"},
                                        {"const_g_pszOperationInfo_3", "Stays put"}}));
  }
  void TearDown() override {
    // The nodes go first, while the services still point at a live renderer, texture store and
    // sound player. The ability table is shared by the whole process, so entries left in it would
    // reach later tests.
    tree_.Destroy();
    LibraryAbilityTable::getInstance().Clear();
    UIServices::getInstance() = {};
    ActorTest::TearDown();
  }

  // The nodes under a listening root, with a key listener after them, built and started.
  void build(std::initializer_list<UIObject*> nodes) {
    // The nodes are made with new and handed to the tree, which frees them; heard_ and tail_ only
    // look at them and dangle after tree_.Destroy().
    heard_ = new HeardNode(false);
    tail_ = new HeardNode(true);
    heard_->AddChild(tail_);
    // AddChild puts a new child in front, so the list is added from its end. For {a, b} the tail
    // goes in first, then b, then a, giving a, b, tail; the tail hears a key only after the bars
    // have declined it.
    for (auto it = nodes.end(); it != nodes.begin();) heard_->AddChild(*--it);
    tree_.SetRoot(heard_);
    // An update of zero seconds starts the nodes without advancing anything that runs on time.
    tree_.Update(0.0f);
  }
  // Called after a test has arranged the focus, so that the reports caused by the arrangement are
  // not counted.
  void clearHeard() {
    heard_->heard.clear();
    tail_->heard.clear();
  }
  // Keys of one kind broadcast from the top, as the UI root does.
  template <class Event>
  void send(std::vector<int32_t> keys) {
    // The event is given the address of the key list, so the list is kept in a member that
    // outlives the broadcast and not in the parameter.
    keys_ = std::move(keys);
    heard_->BroadcastEvent(std::make_shared<Event>(&keys_));
  }
  void repeat(std::vector<int32_t> keys) { send<EvtVKeyRepeat>(std::move(keys)); }
  void press(std::vector<int32_t> keys) { send<EvtVKeyDown>(std::move(keys)); }
  // The heard messages of a kind.
  std::vector<HeardNode::Heard> heardOf(const std::string& what) const {
    // The root's records come before the tail's, and within one node they keep the order of
    // arrival. The result is not one timeline across both nodes.
    std::vector<HeardNode::Heard> out;
    for (const HeardNode* node : {heard_, tail_}) {
      for (const auto& h : node->heard) {
        if (h.what == what) out.push_back(h);
      }
    }
    return out;
  }

  // Everything the services point at is declared before tree_. Members are destroyed in reverse
  // order, so the tree would still go before them.
  orrin::test::RecordingUIRenderer renderer_;
  orrin::test::CountingTextureStore store_;
  orrin::test::UITestFont font_;
  orrin::test::ScopedConstTexts texts_;
  RecordingSoundPlayer sounds_;
  UITree tree_;
  HeardNode* heard_ = nullptr;
  HeardNode* tail_ = nullptr;
  std::vector<int32_t> keys_;
};

// The picture table: names unique and found by name, pieces of one atlas
// apart, and every piece of the common atlas drawn by the recipe at its own
// rectangle (the icon sheet's pieces are drawn from the table itself).
TEST(StatusArtTest, EveryPieceIsNamedOnceKeepsToItselfAndIsDrawnWhereTheTableSays) {
  using statusart::kFrames;
  // The recipe is searched as plain text and not parsed, so the spacing of its rect entries has to
  // match the string built below exactly.
  const std::string recipe =
      orrin::test::readText(std::string(ORRIN_SOURCE_DIR) + "/content/art/recipes/ui_common_status.json");
  for (size_t i = 0; i < kFrames.size(); ++i) {
    const statusart::StatusFrame& f = kFrames[i];
    SCOPED_TRACE(std::string(f.name));
    EXPECT_EQ(statusart::FindFrame(f.name), &f);
    EXPECT_LT(f.rect.left, f.rect.right);
    EXPECT_LT(f.rect.top, f.rect.bottom);
    // Starting at i + 1 compares each pair once. The strict comparisons let neighbours share an
    // edge: pieces spanning 0 to 10 and 10 to 20 do not overlap, because 10 < 10 is false.
    for (size_t j = i + 1; j < kFrames.size(); ++j) {
      const statusart::StatusFrame& g = kFrames[j];
      const bool overlap = f.texture == g.texture && f.rect.left < g.rect.right && g.rect.left < f.rect.right &&
                           f.rect.top < g.rect.bottom && g.rect.top < f.rect.bottom;
      EXPECT_FALSE(overlap) << g.name;
    }
    if (f.texture != statusart::kTrimTexture) continue;
    // The table stores edges while the recipe stores position and size. A piece with left 10, top
    // 20, right 50 and bottom 30 is looked up as [10, 20, 40, 10].
    const std::string at = "\"rect\": [" + std::to_string(static_cast<int>(f.rect.left)) + ", " +
                           std::to_string(static_cast<int>(f.rect.top)) + ", " +
                           std::to_string(static_cast<int>(f.rect.right - f.rect.left)) + ", " +
                           std::to_string(static_cast<int>(f.rect.bottom - f.rect.top)) + "]";
    EXPECT_NE(recipe.find(at), std::string::npos) << "the recipe draws nothing at " << at;
  }
  // The addresses are compared, so the lookup has to return the table's own entry and not an equal
  // copy.
  EXPECT_EQ(statusart::FindFrame("status_STheadEquip"), &statusart::Frame(statusart::HeadEquip));
  EXPECT_EQ(statusart::FindFrame("status_STnothing"), nullptr);
}

// Three equipment bars and the return bar, linked into a vertical ring as
// the status screen links them when there are no operations.
struct Ring {
  EquipBar* equip[3];
  BackBar* back;
  // The first argument is the bar above and the second the bar below; the last two are the
  // sideways ones. The return bar has equip[2] above and equip[0] below, which closes the ring.
  void link() {
    equip[0]->SetNeighbours(back, equip[1], nullptr, nullptr);
    equip[1]->SetNeighbours(equip[0], equip[2], nullptr, nullptr);
    equip[2]->SetNeighbours(equip[1], back, nullptr, nullptr);
    back->SetNeighbours(equip[2], equip[0], nullptr, nullptr);
  }
  // Returns all focused bars in ring order. Comparing the result with a list of one catches a lost
  // focus as well as a second bar that kept it.
  std::vector<SelectableObject*> focused() const {
    std::vector<SelectableObject*> out;
    for (SelectableObject* b : {static_cast<SelectableObject*>(equip[0]), static_cast<SelectableObject*>(equip[1]),
                                static_cast<SelectableObject*>(equip[2]), static_cast<SelectableObject*>(back)}) {
      if (b->IsFocused()) out.push_back(b);
    }
    return out;
  }
};

class StatusFocusTest : public StatusBarsTest {
 protected:
  void SetUp() override {
    StatusBarsTest::SetUp();
    ring_ = {{new EquipBar(EquipBar::kClassId, 0), new EquipBar(EquipBar::kClassId, 1),
              new EquipBar(EquipBar::kClassId, 2)},
             new BackBar()};
    build({ring_.equip[0], ring_.equip[1], ring_.equip[2], ring_.back});
    ring_.link();
    // The tests start from the return bar, so the first step down lands on equip[0]. The report
    // this causes is cleared straight away.
    ring_.back->SetFocused(true);
    clearHeard();
  }
  Ring ring_{};
};

TEST_F(StatusFocusTest, HeldDownWalksTheRingOneBarPerRepeatWithTheCursorSound) {
  // Five steps over four bars: the fourth reaches the return bar again and the fifth shows that
  // the ring goes on from there.
  SelectableObject* expected[] = {ring_.equip[0], ring_.equip[1], ring_.equip[2], ring_.back, ring_.equip[0]};
  for (size_t step = 0; step < std::size(expected); ++step) {
    SCOPED_TRACE(step);
    repeat({MenuCursorDown});
    ASSERT_EQ(ring_.focused(), std::vector<SelectableObject*>{expected[step]}) << "exactly one bar holds the focus";
    // The sounds are not cleared between steps, so the count also shows that no step played two.
    EXPECT_EQ(sounds_.played.size(), step + 1);
    EXPECT_EQ(sounds_.played.back(), SoundCursor);
  }
  EXPECT_TRUE(heardOf("key").empty()) << "every repeat was taken by the focused bar";

  // Up goes back; with up and down in one event the first of 24..27 wins.
  repeat({MenuCursorUp, MenuCursorDown});
  EXPECT_EQ(ring_.focused(), std::vector<SelectableObject*>{ring_.back});
  // A pressed (not repeated) direction key moves nothing.
  press({MenuCursorDown});
  EXPECT_EQ(ring_.focused(), std::vector<SelectableObject*>{ring_.back});
}

TEST_F(StatusFocusTest, TheNewBarReportsItsFocusBeforeTheOldBarDropsIt) {
  ring_.back->SetFocused(false);
  ring_.equip[0]->SetFocused(true);
  // Each message the root hears from here on also records whether equip[0], the bar being left, is
  // still focused.
  heard_->watched = ring_.equip[0];
  clearHeard();
  repeat({MenuCursorDown});
  const auto focus = heardOf("focus");
  ASSERT_EQ(focus.size(), 1u) << "only the new bar reports; a loss sends nothing";
  EXPECT_EQ(focus[0].sender, ring_.equip[1]);
  EXPECT_EQ(focus[0].request, kSelectEquipBarRequest);
  EXPECT_EQ(focus[0].argument, 0u) << "an empty slot reports no item";
  EXPECT_TRUE(focus[0].watchedFocused) << "the old bar still held the focus when the new one reported";
  EXPECT_FALSE(ring_.equip[0]->IsFocused());

  // The highlights follow: the focused plate yellow and opaque, the others white and faded.
  SlicedSprite* on = ring_.equip[1]->GetHighlight();
  SlicedSprite* off = ring_.equip[0]->GetHighlight();
  EXPECT_EQ(on->GetColorB(), 0.0f);
  EXPECT_EQ(on->GetAlpha(), 1.0f);
  EXPECT_EQ(off->GetColorB(), 1.0f);
  EXPECT_FLOAT_EQ(off->GetAlpha(), 0.6f);

  // The return bar and an operation bar report their focus without a request.
  repeat({MenuCursorDown});
  // The records have not been cleared since the first move, so the list now holds equip[1],
  // equip[2] and the return bar, the last at index 2.
  repeat({MenuCursorDown});
  const auto later = heardOf("focus");
  ASSERT_EQ(later.size(), 3u);
  EXPECT_EQ(later[2].sender, ring_.back);
  EXPECT_EQ(later[2].request, 0u);
  EXPECT_EQ(ring_.back->GetSprite()->GetColorB(), 0.0f);
}

TEST_F(StatusFocusTest, ADirectionWithoutAUsableNeighbourKeepsTheFocusAndLeavesTheKey) {
  auto* group = new OperationInfo();
  // Destroying the tree frees the bars made in SetUp, so the ring is filled with new ones. The
  // group is not in a tree yet and survives this.
  tree_.Destroy();
  ring_ = {{new EquipBar(EquipBar::kClassId, 0), new EquipBar(EquipBar::kClassId, 1),
            new EquipBar(EquipBar::kClassId, 2)},
           new BackBar()};
  build({group, ring_.equip[0], ring_.equip[1], ring_.equip[2], ring_.back});
  ring_.link();
  group->LinkBars(ring_.back, ring_.equip[0]);
  // The link to the group's last bar stays set while the group is hidden. The case below therefore
  // tests a neighbour that exists but cannot take the focus, which differs from a null one.
  ring_.equip[0]->SetNeighbour(SelectableObject::Up, group->GetBar(3));
  ring_.equip[0]->SetNeighbour(SelectableObject::Left, nullptr);
  group->Hide();
  ring_.equip[0]->SetFocused(true);
  clearHeard();

  struct Case {
    const char* what;
    int32_t key;
  } cases[] = {
      {"no neighbour on the left", MenuCursorLeft},
      {"the neighbour above is in a hidden group", MenuCursorUp},
      {"no direction key at all", MenuOk},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clearHeard();
    repeat({c.key});
    EXPECT_EQ(ring_.focused(), std::vector<SelectableObject*>{ring_.equip[0]});
    EXPECT_FALSE(group->GetBar(3)->IsFocused());
    // The sounds are not cleared between the cases, so not one of the three may have played
    // anything.
    EXPECT_TRUE(sounds_.played.empty());
    EXPECT_EQ(heardOf("key").size(), 1u) << "the key goes on to the nodes after the bar";
    EXPECT_TRUE(heardOf("focus").empty());
  }

  // Shown again, the group's bar takes the focus.
  group->Show();
  // The same key and the same link as in the hidden case; only the group's visibility has changed.
  repeat({MenuCursorUp});
  EXPECT_TRUE(group->GetBar(3)->IsFocused());
  EXPECT_FALSE(ring_.equip[0]->IsFocused());
}

TEST_F(StatusFocusTest, AMoveSoundOfNoneIsSilentAndSetFocusedReportsOnlyChanges) {
  // The sound belongs to the bar being left: the return bar is silenced, and the move from it to
  // equip[0] makes no sound.
  ring_.back->SetMoveSound(SelectableObject::kNoSound);
  repeat({MenuCursorDown});
  EXPECT_TRUE(ring_.equip[0]->IsFocused());
  EXPECT_TRUE(sounds_.played.empty());

  clearHeard();
  ring_.equip[0]->SetFocused(true);
  EXPECT_TRUE(heardOf("focus").empty()) << "no change, no report";
  ring_.equip[1]->SetFocused(true);
  EXPECT_EQ(heardOf("focus").size(), 1u);
}

TEST_F(StatusBarsTest, KeyOkIsEachBarsDecisionAndOnlyTheFocusedBarTakesIt) {
  auto* group = new OperationInfo();
  auto* equip = new EquipBar(EquipBar::kClassId, 2);
  auto* back = new BackBar();
  build({group, equip, back});
  struct Case {
    const char* what;
    SelectableObject* bar;
    std::string heard;
    uintptr_t request;
    uintptr_t argument;
  } cases[] = {
      {"equipment bar: open the equipment choice for its slot", equip, "focus", kOpenEquipWindowRequest, 2},
      {"operation bar: set its operation", group->GetBar(3), "focus", kSetOperationRequest, 3},
      {"return bar: close the screen", back, "close", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each round ends by dropping the focus and clearing the records, so this press always meets
    // bars of which none is focused.
    press({MenuOk});
    EXPECT_TRUE(heardOf("focus").empty() && heardOf("close").empty()) << "no bar focused: nothing";
    c.bar->SetFocused(true);
    clearHeard();
    press({MenuCursorDown, MenuCancel});
    // Both keys travel in one event, so the tail hears one record and not two.
    EXPECT_EQ(heardOf("key").size(), 1u) << "other pressed keys are not taken";
    clearHeard();
    press({MenuOk});
    EXPECT_TRUE(heardOf("key").empty()) << "key 28 is taken";
    const auto got = heardOf(c.heard);
    ASSERT_EQ(got.size(), 1u);
    if (c.heard == "focus") {
      EXPECT_EQ(got[0].sender, c.bar);
      EXPECT_EQ(got[0].request, c.request);
      EXPECT_EQ(got[0].argument, c.argument);
    } else {
      // A close request names its sender by class id and carries a result, where the focus message
      // carries a pointer to the bar.
      EXPECT_EQ(got[0].senderId, BackBar::kClassId);
      EXPECT_EQ(got[0].result, EvtCloseRequestMsg::kCancelled);
    }
    c.bar->SetFocused(false);
    clearHeard();
  }
  EXPECT_EQ(back->GetLabel()->GetLines(), std::vector<std::string>{"Back"});
}

TEST_F(StatusBarsTest, TheOperationGroupMarksFocusesAndChainsItsBars) {
  auto* group = new OperationInfo();
  auto* above = new BackBar();
  auto* below = new EquipBar(EquipBar::kClassId, 0);
  build({group, above, below});
  for (int32_t i = 0; i < OperationInfo::kBarCount; ++i) {
    OperationBar* bar = group->GetBar(i);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetIndex(), i);
    EXPECT_EQ(bar->GetId(), OperationBar::kClassId);
    EXPECT_EQ(bar->GetLocalX(), 10.0f);
    // The bars stand 55 apart: bar 0 at 133 and bar 3 at 133 + 165 = 298.
    EXPECT_EQ(bar->GetLocalY(), 133.0f + 55.0f * static_cast<float>(i));
    // The icon is found by adding the index to CommandAccompany, so the four command pictures must
    // stay consecutive and in the order of the operations.
    EXPECT_EQ(bar->GetCommandIcon()->frames_[0].left,
              statusart::Frame(static_cast<statusart::StatusFrameId>(statusart::CommandAccompany + i)).rect.left);
  }
  EXPECT_EQ(group->GetBar(-1), nullptr);
  EXPECT_EQ(group->GetBar(4), nullptr);
  EXPECT_EQ(group->GetBar(0)->GetNameLabel()->GetLines(), std::vector<std::string>{"Near"});
  EXPECT_EQ(group->GetBar(3)->GetDescriptionLabel()->GetLines(), std::vector<std::string>{"Stays put"});
  EXPECT_TRUE(group->GetBar(1)->GetNameLabel()->GetLines().empty()) << "a missing text is empty";

  // Marks: the actor's operation, a stored entry's, and a value outside 0..3 marks none.
  CActor partner;
  partner.partnerTactics_ = static_cast<int16_t>(ePartnerTactics::Free);
  group->MarkOperation(partner);
  for (int32_t i = 0; i < OperationInfo::kBarCount; ++i) {
    EXPECT_EQ(group->GetBar(i)->IsCurrent(), i == 2) << i;
    EXPECT_EQ(group->GetBar(i)->GetMarkerPlate()->IsVisible(), i == 2) << i;
  }
  CharacterEquipment stored;
  stored.behaviourOrder = static_cast<int16_t>(ePartnerTactics::Stay);
  // The mark has to move and not merely be added: bar 2 was marked by the actor just before and
  // must lose it.
  group->MarkStoredOperation(stored);
  EXPECT_TRUE(group->GetBar(3)->IsCurrent());
  EXPECT_FALSE(group->GetBar(2)->IsCurrent());
  // Bar 3 is still marked here, so an index that was simply ignored would leave the mark behind
  // and fail the loop.
  group->MarkOperationIndex(7);
  for (int32_t i = 0; i < OperationInfo::kBarCount; ++i) EXPECT_FALSE(group->GetBar(i)->IsCurrent()) << i;

  // Focus: one bar; deactivating the group unfocuses all four.
  group->FocusBar(1);
  // The second call must take the focus from bar 1, or two bars of the group would answer the same
  // key.
  group->FocusBar(2);
  for (int32_t i = 0; i < OperationInfo::kBarCount; ++i) EXPECT_EQ(group->GetBar(i)->IsFocused(), i == 2) << i;
  group->Deactivate();
  for (int32_t i = 0; i < OperationInfo::kBarCount; ++i) EXPECT_FALSE(group->GetBar(i)->IsFocused()) << i;

  // Chain: top to bottom between the two given bars, no sideways moves.
  group->GetBar(1)->SetNeighbour(SelectableObject::Left, above);
  group->LinkBars(above, below);
  using D = SelectableObject::Direction;
  EXPECT_EQ(group->GetBar(0)->GetNeighbour(D::Up), above);
  EXPECT_EQ(group->GetBar(0)->GetNeighbour(D::Down), group->GetBar(1));
  EXPECT_EQ(group->GetBar(2)->GetNeighbour(D::Up), group->GetBar(1));
  EXPECT_EQ(group->GetBar(2)->GetNeighbour(D::Down), group->GetBar(3));
  EXPECT_EQ(group->GetBar(3)->GetNeighbour(D::Down), below);
  EXPECT_EQ(group->GetBar(1)->GetNeighbour(D::Left), nullptr);
  EXPECT_EQ(group->GetBar(1)->GetNeighbour(D::Right), nullptr);
}

TEST_F(StatusBarsTest, TheNamePlateCentresPlateAndNameEvenWhenTheyOverflowTheCanvas) {
  const std::string longName(140, 'W');  // 1400 wide in the test font: wider than the canvas
  // The full name and the short name differ in length. At 10 per letter 'ABCDEF' is 60 wide and
  // 'A' only 10, so the position also shows which of the two the plate displays.
  ASSERT_TRUE(loadStatus({{3, "Status = { fullname = 'ABCDEF', player = { name = 'A' } }"},
                          {4, "Status = { fullname = '" + longName + "', friend = { name = 'W' } }"}}));
  auto* bar = new NameBar();
  build({bar});
  const float playerWidth = statusart::FrameWidth(statusart::PlayerPlate);
  const float partnerWidth = statusart::FrameWidth(statusart::PartnerPlate);
  struct Case {
    const char* what;
    int32_t type;
    bool player;
    float nameWidth;
    float plateWidth;
    statusart::StatusFrameId plate;
  } cases[] = {
      {"a short name beside the player plate", 3, true, 60.0f, playerWidth, statusart::PlayerPlate},
      {"a name wider than the canvas beside the partner plate", 4, false, 1400.0f, partnerWidth,
       statusart::PartnerPlate},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bar->SetName(c.type, c.player);
    // Plate, gap and name are centred as one block. With a 1400 wide name the numerator is 1280 -
    // 1400 less plate and gap, so x falls below -60; it is not held at zero.
    const float x = (1280.0f - (c.nameWidth + c.plateWidth + NameBar::kGap)) / 2.0f;
    ASSERT_EQ(bar->GetPlate()->frames_.size(), 1u);
    EXPECT_EQ(bar->GetPlate()->frames_[0].left, statusart::Frame(c.plate).rect.left);
    EXPECT_EQ(bar->GetPlate()->GetLocalX(), x);
    EXPECT_EQ(bar->GetPlate()->GetLocalY(), 35.0f);
    EXPECT_EQ(bar->GetNameLabel()->GetLocalX(), x + c.plateWidth + NameBar::kGap);
    EXPECT_EQ(bar->GetNameLabel()->GetLocalY(), 25.0f);
  }
  EXPECT_LT(bar->GetPlate()->GetLocalX(), 0.0f) << "the long pair starts left of the canvas";
}

TEST_F(StatusBarsTest, ACharacterOutsideTheTablesShowsEmptyTextWithOneLogLineEach) {
  ASSERT_TRUE(loadStatus({{5, "Status = { fullname = 'Mira', friend = { name = 'Mira' } }"}}));
  ASSERT_TRUE(LoadLibraryAbilityChunk(scripts_, "LibraryAbility = { { actor_type = 5, ability = 'Sings' } }"));
  auto* name = new NameBar();
  auto* skill = new SkillInfo();
  build({name, skill});
  // Valid texts are put in first, so the empty labels checked below are the result of clearing and
  // not of labels that never had a text.
  skill->SetCharacter(5);
  name->SetName(5, false);
  EXPECT_EQ(skill->GetTextLabel()->GetLines(), std::vector<std::string>{"Sings"});
  EXPECT_EQ(name->GetNameLabel()->GetLines(), std::vector<std::string>{"Mira"});

  // -1 and ActorTypeCount are the first values beyond each end of the range. Type 6 has no ability
  // entry here, so the ability panel logs it, while the name plate logs only a type outside the
  // range.
  for (int32_t type : {-1, ActorTypeCount, 99999, 6}) {
    SCOPED_TRACE(type);
    const size_t abilities = LibraryAbilityTable::getInstance().Size();
    // A new capture per type keeps the counts apart.
    orrin::test::LogCapture log;
    skill->SetCharacter(type);
    EXPECT_TRUE(skill->GetTextLabel()->GetLines().empty());
    EXPECT_EQ(LibraryAbilityTable::getInstance().Size(), abilities) << "a lookup adds no entry";
    // The space after the number belongs to the search, so type 6 cannot match a line about 60 or
    // 64.
    EXPECT_EQ(log.count("SkillInfo: actor type " + std::to_string(type) + " "), 1);
    const bool outside = type < 0 || type >= ActorTypeCount;
    name->SetName(type, true);
    EXPECT_EQ(log.count("NameBar: actor type " + std::to_string(type) + " "), outside ? 1 : 0);
    if (outside) {
      EXPECT_TRUE(name->GetNameLabel()->GetLines().empty());
    }
  }
}

}  // namespace
