// The status screen: stepping through the party with keys 30 and 31, where
// the focus lands after a change, the tactics change with its sounds and the
// player's line, the item description sliding in over a filled equipment bar
// while the right-hand panels fade, what each layout kind hides, the close
// requests and the equipment choice leaving the screen, the orb list holding
// every key, and a damaged party entry.
#include <algorithm>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/actor/actor.h"
#include "game/actor/actorcontroller.h"
#include "game/actor/libraryability.h"
#include "game/dungeon/dungeonmap.h"
#include "game/menu/orbdescpopup.h"
#include "game/sound/voicetables.h"
#include "game/state/gamedata.h"
#include "game/state/gamerandom.h"
#include "game/state/playrecord.h"
#include "game/state/rankingtable.h"
#include "game/ui/helpbar.h"
#include "game/ui/status/actorimage.h"
#include "game/ui/status/itemdescwindow.h"
#include "game/ui/status/statusbars.h"
#include "game/ui/status/statuspanels.h"
#include "game/ui/status/statusroot.h"
#include "game/ui/textlabel.h"
#include "game/ui/uievent.h"
#include "game/ui/uisprite.h"
#include "game/ui/uitextures.h"
#include "game/ui/uitree.h"
#include "support/command_steps.h"
#include "support/equip_fixture.h"
#include "support/log_capture.h"
#include "support/menu_services.h"
#include "support/orb_holder_item.h"

namespace statusmenu_test {

using namespace Orrin::UI;
using orrin::test::LogCapture;
using Cat = eItemCategory;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kTalvo = 45;     // the player with his own tactics lines
constexpr int kPartner = 46;   // the sample partner: eight lines in its tactics group
constexpr int kMarvosse = 68;  // a player with his own tactics lines, always
constexpr int kSoundDecide = 0;
constexpr int kSoundCancel = 1;
constexpr int kSoundCursor = 2;
constexpr int kSoundRefused = 3;

// A parent for a StatusMenu outside the dungeon's root: it keeps what
// leaves the screen.
class OwnerProbe final : public UIRoot {
 public:
  OwnerProbe() : UIRoot(0) {}
  bool OnEvent(const std::shared_ptr<UIEvent>& event) override {
    // The close request is taken here and ends at the probe, while a focus message is only noted
    // and passed on.
    if (event->GetTypeId() == EvtCloseRequestMsg::kTypeId) {
      closedBy.push_back(static_cast<const EvtCloseRequestMsg&>(*event).senderId);
      return true;
    }
    if (event->GetTypeId() == EvtSetFocusMsg::kTypeId) {
      requests.push_back(static_cast<uint32_t>(static_cast<const EvtSetFocusMsg&>(*event).requestId));
    }
    return false;
  }
  std::vector<int32_t> closedBy;
  std::vector<uint32_t> requests;
};

// A test holds the screen in one of two ways: openDungeon puts it under a StatusRoot, openOwned
// puts a bare StatusMenu under the probe. menu() returns owned_ when it is set and otherwise asks
// root_, so one of the two must have been called first.
class StatusScreenTest : public orrin::test::EquipTest {
 protected:
  void SetUp() override {
    EquipTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(load());
    menu_.install();
    UIServices::getInstance().renderer = &renderer_;
    UIServices::getInstance().textures = &store_;
    GameServices::getInstance().gameData = &game_;
    // A fixed seed makes the random choices of voice lines the same on each run.
    GameRandom::Instance().setSeed(411);
    LibraryAbilityTable::getInstance().Clear();
    player_ = member(kTalvo, eActorCategory::Player, 0);
    // The map is given plain pointers to the player and the partners; the fixture owns the actors
    // and has to take them out of the map before freeing them.
    map_.SetViewer(player_.get());
    knife_ = weapon(typeOf(Cat::Weapon, "Knife"));
    lid_ = shield(typeOf(Cat::Shield, "LidOfPot"));
  }
  void TearDown() override {
    // The screen goes first: its nodes may still show items and actors, and its callback returns
    // the address of map_.
    tree_.Destroy();
    menu_.remove();
    UIServices::getInstance() = {};
    GameServices::getInstance().gameData = nullptr;
    map_.SetViewer(nullptr);
    map_.GetFriends().clear();
    player_.reset();
    partners_.clear();
    // Items in stored entries, like the knife and the lid, are released before the base fixture
    // they were made with is taken down.
    for (size_t i = 0; i < game_.CharacterEquipmentCount(); ++i) game_.GetCharacterEquipmentAt(i)->DestroyItems();
    knife_.reset();
    lid_.reset();
    EquipTest::TearDown();
  }

  static std::unique_ptr<CActor> member(int type, eActorCategory category, int16_t tactics) {
    auto actor = std::make_unique<CActor>();
    actor->category_ = category;
    actor->actorType_ = static_cast<uint16_t>(type);
    actor->hp_ = actor->maxHp_ = 30;
    actor->level_ = 3;
    actor->partnerTactics_ = tactics;
    // The voice is bound to the actor's address. The actor lives on the heap, so that address
    // stays good when the unique_ptr is moved to its owner.
    actor->voice_.Bind(actor.get());
    return actor;
  }
  // The returned reference stays valid when more partners are added: the vector may move its
  // pointers, but not the actors they own.
  CActor& addPartner(int type, int16_t tactics) {
    partners_.push_back(member(type, eActorCategory::Friend, tactics));
    map_.GetFriends().push_back(partners_.back().get());
    return *partners_.back();
  }

  // A new floor party (the player of the type) and no screen.
  void newParty(int playerType) {
    // The old screen is destroyed before the actors it shows. owned_ must be cleared too, because
    // menu() prefers it and would otherwise return a freed node.
    tree_.Destroy();
    root_ = nullptr;
    owner_ = nullptr;
    owned_ = nullptr;
    map_.GetFriends().clear();
    partners_.clear();
    // The assignment frees the previous player, so the map is given the new one straight
    // afterwards.
    player_ = member(playerType, eActorCategory::Player, 0);
    map_.SetViewer(player_.get());
  }

  // The dungeon's screen, opened as the partner menu opens it.
  void openDungeon() {
    root_ = new StatusRoot([this] { return &map_; });
    root_->SetEquipCallback([this](int index, int slot) { equipChoices_.push_back({index, slot}); });
    tree_.SetRoot(root_);
    const bool partners = !map_.GetFriends().empty();
    // LinkBars picks the ring and puts the focus on the return bar; SetActor then moves it to the
    // partner's tactic. In the opposite order the return bar would end up with the focus.
    menu()->LinkBars(partners ? StatusMenu::LayoutDungeonPartner : StatusMenu::LayoutDungeonPlayer);
    root_->ClearDone();
    // With partners on the floor the screen opens on partner 0, not on the player. Tests that
    // count steps start from there unless they set the player themselves.
    menu()->SetActor(partners ? 0 : StatusMenu::kPlayerIndex);
    root_->Activate();
    step();
    // Sounds made while opening are dropped, so a test sees only those of its own keys.
    sounds().played.clear();
  }
  // A StatusMenu under a probe owner, as the result screen and the
  // character select hold it.
  StatusMenu* openOwned() {
    // No layout and no member is chosen here; the caller does that with LinkBars and one of the
    // Show methods.
    owner_ = new OwnerProbe();
    owned_ = new StatusMenu([this] { return &map_; });
    owner_->AddChild(owned_);
    tree_.SetRoot(owner_);
    step();
    return owned_;
  }
  StatusMenu* menu() const { return owned_ != nullptr ? owned_ : root_->GetMenu(); }

  void step(float dt = kFrame) { tree_.Update(dt); }
  // Two frames with the keys held, then one with none: a press acts on the
  // first, a cursor key's repeat on the second.
  void press(const std::set<int>& keys) {
    for (int held = 0; held < 2; ++held) {
      menu_.keys.frame(keys);
      step();
    }
    // The empty frame lets the keys go. Without it a second press of the same key would look like
    // one long hold.
    menu_.keys.frame({});
    step();
  }
  // Offers the menu one key-down event directly; true when taken.
  bool keyDown(std::vector<int32_t> keys) {
    // The tree and the bars are bypassed, so the result is the menu's own answer. The event points
    // at the parameter, which lives until the call returns.
    return menu()->OnEvent(std::make_shared<EvtVKeyDown>(&keys));
  }
  // Sends the message a bar sends on key 28, without needing the focus or a key. What follows is
  // therefore the menu's own handling of the request.
  void decide(int32_t operation) {
    OperationBar* bar = menu()->GetTacticsGroup()->GetBar(operation);
    bar->SendEventToAncestors(std::make_shared<EvtSetFocusMsg>(bar, nullptr, kSetOperationRequest,
                                                               static_cast<uintptr_t>(operation)));
  }
  // An equipment bar taking the focus by the protocol's own message.
  void focusEquip(int32_t slot) {
    // The item travels as a number in the message's argument; an empty slot gives 0, and the menu
    // then has nothing to describe.
    EquipBar* bar = menu()->GetEquipBar(slot);
    bar->SendEventToAncestors(std::make_shared<EvtSetFocusMsg>(bar, nullptr, kSelectEquipBarRequest,
                                                               reinterpret_cast<uintptr_t>(bar->GetItem())));
  }
  // Returns the first focused bar of the group, or -1 when none is; a second focused bar would not
  // be noticed here.
  int32_t focusedTactic() const {
    for (int32_t i = 0; i < OperationInfo::kBarCount; ++i) {
      if (menu()->GetTacticsGroup()->GetBar(i)->IsFocused()) return i;
    }
    return -1;
  }
  int32_t markedTactic() const {
    for (int32_t i = 0; i < OperationInfo::kBarCount; ++i) {
      if (menu()->GetTacticsGroup()->GetBar(i)->IsCurrent()) return i;
    }
    return -1;
  }
  orrin::test::RecordingSoundPlayer& sounds() { return menu_.sounds; }
  std::string helpText() const { return menu()->GetHelpBar()->GetText(); }

  orrin::test::MenuTestServices menu_;
  orrin::test::RecordingUIRenderer renderer_;
  orrin::test::CountingTextureStore store_;
  orrin::test::RecordedSound voices_;
  PlayRecord play_;
  // Built from play_, which therefore has to be declared before it.
  GameData game_{play_, [] { return 1u; }};
  CDungeonMap map_;
  std::unique_ptr<CActor> player_;
  std::vector<std::unique_ptr<CActor>> partners_;
  std::unique_ptr<CEquipImpl> knife_;
  std::unique_ptr<CEquipImpl> lid_;
  // Declared after the map, actors and items, so even without TearDown the nodes would be
  // destroyed before what they show.
  UITree tree_;
  StatusRoot* root_ = nullptr;
  OwnerProbe* owner_ = nullptr;
  StatusMenu* owned_ = nullptr;
  std::vector<std::pair<int, int>> equipChoices_;
};

TEST_F(StatusScreenTest, TheTreeHoldsThirteenNodesWithTheDimLayerDrawnFirst) {
  openDungeon();
  std::vector<UIObject*> children;
  // Stepping on from the last child can lead to a node with another parent; the check on the
  // parent ends the walk there.
  for (UIObject* c = menu()->GetFirstChild(); c != nullptr; c = c->GetNextSkipChildren()) {
    if (c->GetParent() != menu()) break;
    children.push_back(c);
  }
  ASSERT_EQ(children.size(), 13u);
  // Made in order, each put first: the description window made first is last.
  EXPECT_EQ(children.back(), menu()->GetDescWindow());
  EXPECT_EQ(children[1], menu()->GetPicture());
  EXPECT_FLOAT_EQ(children.front()->GetAlpha(), 0.7f) << "the dim layer";
  EXPECT_EQ(menu()->GetEquipBar(2)->GetId(), UIClassId("EquipBar"));
  EXPECT_EQ(menu()->GetBackBar()->GetId(), UIClassId("BackBar"));
  EXPECT_EQ(menu()->GetPicture()->GetWorldPosition(), (std::pair<float, float>{640.0f, 0.0f}));
  EXPECT_EQ(menu()->GetEquipBar(1)->GetWorldPosition(), (std::pair<float, float>{10.0f, 508.0f}));
  // Drawn by depth, then in that order: the large picture right over the dim
  // layer, beneath the panels and labels; the key help over the description
  // window that reaches down into it.
  EXPECT_FLOAT_EQ(menu()->GetPicture()->GetSprite()->GetWorldDepth(), menu()->GetStatusPanel()->GetWorldDepth());
  EXPECT_GT(menu()->GetHelpBar()->GetWorldDepth(), menu()->GetDescWindow()->GetWorldDepth());
}

// Keys 30 and 31 over the floor's party, -1 being the player.
TEST_F(StatusScreenTest, TabKeysStepThroughThePartyAndWrapOverThePlayer) {
  struct Case {
    const char* name;
    int partners;
    int key;
    std::vector<int32_t> shown;  // after each press, starting from the player
  };
  // Two partners and the player make a cycle of three: on from -1 gives 0, 1, -1, 0, and back
  // gives 1, 0, -1, 1. With one partner the cycle is just 0 and -1.
  const Case cases[] = {
      {"on, two partners", 2, MenuTabRight, {0, 1, -1, 0}},
      {"back, two partners", 2, MenuTabLeft, {1, 0, -1, 1}},
      {"on, one partner", 1, MenuTabRight, {0, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    newParty(kTalvo);
    for (int i = 0; i < c.partners; ++i) addPartner(kPartner, 0);
    openDungeon();
    // openDungeon has chosen partner 0, so the layout and the member are set back to the player,
    // from whom the lists count.
    menu()->LinkBars(StatusMenu::LayoutDungeonPlayer);
    menu()->SetActor(StatusMenu::kPlayerIndex);
    for (int32_t expected : c.shown) {
      sounds().played.clear();
      EXPECT_TRUE(keyDown({c.key}));
      EXPECT_EQ(menu()->GetShownIndex(), expected);
      // The layout changes together with the member, in both directions.
      EXPECT_EQ(menu()->GetLayoutKind(),
                expected < 0 ? StatusMenu::LayoutDungeonPlayer : StatusMenu::LayoutDungeonPartner);
      EXPECT_EQ(sounds().played, std::vector<int32_t>{kSoundCursor});
    }
  }
}

TEST_F(StatusScreenTest, WithoutPartnersTabKeysLeaveThePlayerAndPassTheEventOn) {
  openDungeon();
  ASSERT_EQ(menu()->GetLayoutKind(), StatusMenu::LayoutDungeonPlayer);
  for (int key : {MenuTabLeft, MenuTabRight}) {
    // False means the menu left the key for others, which it does only because there is no one to
    // step to.
    EXPECT_FALSE(keyDown({key})) << key;
    EXPECT_EQ(menu()->GetShownIndex(), StatusMenu::kPlayerIndex);
  }
  // The same key through the whole tree: still no sound, and the focus does not move.
  press({MenuTabRight});
  EXPECT_TRUE(sounds().played.empty());
  EXPECT_TRUE(menu()->GetBackBar()->IsFocused());
}

TEST_F(StatusScreenTest, BothTabKeysInOneEventStepBack) {
  addPartner(kPartner, 0);
  // Two partners are needed here. From partner 0, back gives the player and on gives partner 1;
  // with a single partner both ways would reach the player and the test would prove nothing.
  addPartner(kPartner, 1);
  openDungeon();
  EXPECT_TRUE(keyDown({MenuTabLeft, MenuTabRight}));
  EXPECT_EQ(menu()->GetShownIndex(), StatusMenu::kPlayerIndex) << "back from partner 0";
}

TEST_F(StatusScreenTest, AfterAChangeTheFocusIsOnThePartnersTacticOrTheReturnBar) {
  addPartner(kPartner, static_cast<int16_t>(ePartnerTactics::Free));
  openDungeon();
  focusEquip(0);  // nothing worn: the window stays out
  // The player's weapon is set while the partner is shown. The bar must pick it up when the member
  // changes, which the check on GetItem below confirms.
  player_->equipment_[0] = knife_.get();
  // From partner 0 to the player: the return bar, no tactics.
  press({MenuTabRight});
  EXPECT_EQ(menu()->GetShownIndex(), StatusMenu::kPlayerIndex);
  EXPECT_TRUE(menu()->GetBackBar()->IsFocused());
  EXPECT_EQ(focusedTactic(), -1);
  EXPECT_FALSE(menu()->GetTacticsGroup()->IsVisible());
  EXPECT_FALSE(menu()->GetSkillPanel()->IsVisible());
  EXPECT_EQ(menu()->GetEquipBar(0)->GetItem(), knife_.get());
  EXPECT_FALSE(menu()->GetDescWindow()->IsActive());
  // The description in, then back to the partner: its tactic has the focus
  // and the description is gone.
  press({MenuCursorDown});
  ASSERT_TRUE(menu()->GetEquipBar(0)->IsFocused());
  ASSERT_TRUE(menu()->GetDescWindow()->IsActive());
  press({MenuTabLeft});
  EXPECT_EQ(menu()->GetShownIndex(), 0);
  EXPECT_EQ(focusedTactic(), static_cast<int32_t>(ePartnerTactics::Free));
  EXPECT_EQ(markedTactic(), static_cast<int32_t>(ePartnerTactics::Free));
  EXPECT_FALSE(menu()->GetBackBar()->IsFocused());
  EXPECT_FALSE(menu()->GetEquipBar(0)->IsFocused());
  EXPECT_FALSE(menu()->GetDescWindow()->IsActive());
  EXPECT_TRUE(menu()->GetTacticsGroup()->IsVisible());
  EXPECT_EQ(menu()->GetEquipBar(0)->GetItem(), nullptr);
  EXPECT_FLOAT_EQ(menu()->GetStatusPanel()->GetAlpha(), 1.0f) << "a hidden window fades nothing";
  // A tactics value no bar stands for keeps the return bar focused.
  partners_[0]->partnerTactics_ = 9;
  menu()->LinkBars(StatusMenu::LayoutDungeonPartner);
  menu()->SetActor(0);
  EXPECT_TRUE(menu()->GetBackBar()->IsFocused());
  EXPECT_EQ(focusedTactic(), -1);
  EXPECT_EQ(markedTactic(), -1);
}

// Kind 0 leaves the tactics out of the ring; kind 1 walks through them.
TEST_F(StatusScreenTest, TheDownKeyWalksTheRingOfTheLayoutKind) {
  addPartner(kPartner, 0);
  openDungeon();
  struct Case {
    int32_t kind;
    std::vector<SelectableObject*> ring;  // from the return bar down
  };
  // One return bar, four tactics and three equipment slots make a ring of eight; without the
  // tactics it has four.
  std::vector<SelectableObject*> withTactics = {menu()->GetBackBar()};
  for (int32_t i = 0; i < OperationInfo::kBarCount; ++i) withTactics.push_back(menu()->GetTacticsGroup()->GetBar(i));
  for (int32_t slot = 0; slot < StatusMenu::kEquipSlots; ++slot) withTactics.push_back(menu()->GetEquipBar(slot));
  const std::vector<SelectableObject*> equipOnly = {menu()->GetBackBar(), menu()->GetEquipBar(0),
                                                    menu()->GetEquipBar(1), menu()->GetEquipBar(2)};
  const Case cases[] = {{StatusMenu::LayoutDungeonPartner, withTactics}, {StatusMenu::LayoutDungeonPlayer, equipOnly}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    menu()->LinkBars(c.kind);
    menu()->SetActor(c.kind == StatusMenu::LayoutDungeonPlayer ? StatusMenu::kPlayerIndex : 0);
    // SetActor may have moved the focus to a tactic. Linking once more brings it back to the
    // return bar, where both lists begin.
    menu()->LinkBars(c.kind);  // the return bar first
    step();
    for (size_t i = 1; i <= c.ring.size(); ++i) {
      sounds().played.clear();
      press({MenuCursorDown});
      // The remainder closes the circle: in the ring of eight, step 8 gives index 0, the return
      // bar.
      SelectableObject* expected = c.ring[i % c.ring.size()];
      EXPECT_TRUE(expected->IsFocused()) << "step " << i;
      EXPECT_EQ(sounds().played, std::vector<int32_t>{kSoundCursor}) << "step " << i;
    }
  }
  menu()->LinkBars(StatusMenu::LayoutDungeonPlayer);
  menu()->SetActor(StatusMenu::kPlayerIndex);
  EXPECT_FALSE(menu()->GetTacticsGroup()->IsVisible()) << "kind 0 hides the tactics";
  // The unknown kind is stored as given, but the links remain those of kind 0 set just before.
  menu()->LinkBars(7);
  EXPECT_EQ(menu()->GetLayoutKind(), 7);
  EXPECT_EQ(menu()->GetBackBar()->GetNeighbour(SelectableObject::Down), menu()->GetEquipBar(0)) << "no link changed";
  EXPECT_FALSE(keyDown({MenuCancel})) << "an unknown kind takes nothing";
}

// The tactics change: the shown partner's tactics and the player's line.
// A tactics group too short to have a line per tactic: any of its lines.
constexpr uint16_t kFewLines[] = {7001, 7002, 7004};
TEST_F(StatusScreenTest, ChoosingATacticChangesItAndThePlayerSpeaks) {
  struct Case {
    const char* name;
    int playerType;
    int16_t from;
    int32_t chosen;
    int expectedVoice;  // -1: none; -2: the chosen line of its group; -3: any of the few lines
    bool fewLines;      // the player speaks from a set with only kFewLines in the tactics group
  };
  // From 2 to 2 the decide sound is still played but no line is spoken. The player without a voice
  // set also stays silent, although its tactic does change.
  const Case cases[] = {
      {"the same tactic", kMarvosse, 2, 2, -1, false},
      {"Marvosse's own line", kMarvosse, 0, 3, 6509, false},
      {"Marvosse's first line", kMarvosse, 3, 0, 6511, false},
      {"a player with four tactics lines", kPartner, 0, 2, -2, false},
      {"a player with fewer than four tactics lines", kPartner, 0, 3, -3, true},
      {"a player without a voice set", 3, 0, 1, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    newParty(c.playerType);
    // The voice is given a pointer to this copy, so it is declared outside the if and lives
    // through the decision below. Only group 11 is replaced; the other groups stay those of the
    // player's own set.
    ActorVoiceSet few{};
    if (c.fewLines) {
      few = *player_->voice_.GetVoiceSet();
      few.groups[11] = kFewLines;
      player_->voice_.UseVoiceSet(&few);
    }
    // The partner has a voice of his own, but the line is read from the player, who is the one
    // that speaks.
    CActor& partner = addPartner(kTalvo, c.from);
    openDungeon();
    decide(c.chosen);
    EXPECT_EQ(partner.partnerTactics_, c.chosen);
    EXPECT_EQ(markedTactic(), c.chosen);
    EXPECT_EQ(sounds().played, std::vector<int32_t>{kSoundDecide});
    const int said = player_->voice_.GetLastVoice();
    if (c.expectedVoice == -3) {
      // With three lines for four tactics there is no line per index, so only membership can be
      // checked; the exact comparison below is skipped.
      EXPECT_NE(std::find(std::begin(kFewLines), std::end(kFewLines), said), std::end(kFewLines)) << said;
      continue;
    }
    int expected = c.expectedVoice;
    // With a line per tactic the choice is not random: tactic 2 takes the line at index 2 of the
    // group.
    if (expected == -2) expected = player_->voice_.GetVoiceSet()->groups[11][static_cast<size_t>(c.chosen)];
    EXPECT_EQ(said, expected);
  }
}

TEST_F(StatusScreenTest, TalvoSaysHisOwnTacticLineHalfTheTime) {
  addPartner(kPartner, 0);
  openDungeon();
  constexpr int kChanges = 200;
  constexpr int kOwnLines[] = {8486, 8488, 8489, 8490};
  // Talvo's tactics group is empty; here it has one line, said in the other
  // half. One line takes no draw, so each change draws once.
  static constexpr uint16_t kGroupLine[] = {7003};
  ActorVoiceSet set = *player_->voice_.GetVoiceSet();
  set.groups[11] = kGroupLine;
  player_->voice_.UseVoiceSet(&set);
  // The draws are made once in advance and the seed is set again, so own[i] is the draw that
  // change i will make. A further draw anywhere in a change would shift all later ones and break
  // the comparison.
  GameRandom::Instance().setSeed(77);
  std::vector<bool> own;
  for (int i = 0; i < kChanges; ++i) own.push_back(GameRandom::Instance().chance(0.5f));
  GameRandom::Instance().setSeed(77);
  int owned = 0;
  for (int i = 0; i < kChanges; ++i) {
    // Each change goes to a different tactic, 0 to 1 to 2 to 3 and back to 0, because choosing the
    // current one again speaks no line.
    const int32_t next = (partners_[0]->partnerTactics_ + 1) % 4;
    decide(next);
    const int said = player_->voice_.GetLastVoice();
    if (own[static_cast<size_t>(i)]) {
      ++owned;
      // His own lines are indexed by the new tactic, so a change to 1 says 8488.
      EXPECT_EQ(said, kOwnLines[next]) << i;
    } else {
      EXPECT_EQ(said, kGroupLine[0]) << i;
    }
  }
  // Out of 200 changes more than 80 and fewer than 120 must be his own, which also guards against
  // a seed that gives nearly all of one kind.
  EXPECT_GT(owned, kChanges * 2 / 5);
  EXPECT_LT(owned, kChanges * 3 / 5);
}

TEST_F(StatusScreenTest, APartnerAtNoHealthRefusesItsTactics) {
  CActor& partner = addPartner(kPartner, 1);
  openDungeon();
  // The health is dropped after the screen has opened, so the refusal has to come from the actor's
  // present state and not from a value read on opening.
  partner.hp_ = 0;
  decide(3);
  EXPECT_EQ(partner.partnerTactics_, 1);
  EXPECT_EQ(markedTactic(), 1);
  EXPECT_EQ(sounds().played, std::vector<int32_t>{kSoundRefused});
  EXPECT_EQ(player_->voice_.GetLastVoice(), -1);
}

TEST_F(StatusScreenTest, AFilledBarSlidesTheDescriptionInWhileThePanelsFade) {
  player_->equipment_[0] = knife_.get();
  openDungeon();
  ItemDescWindow* window = menu()->GetDescWindow();
  const auto rest = window->GetRestPosition();
  EXPECT_EQ(rest, (std::pair<float, float>{804.0f, 105.0f}));
  // A press runs three frames, so the window is already on its way when it is first measured: left
  // of or at the canvas's edge, but not yet at rest.
  press({MenuCursorDown});
  ASSERT_TRUE(menu()->GetEquipBar(0)->IsFocused());
  ASSERT_TRUE(window->IsActive());
  EXPECT_EQ(window->GetPopup()->GetItem(), knife_.get());
  float lastX = window->GetWorldPosition().first;
  EXPECT_GT(lastX, rest.first);
  EXPECT_LE(lastX, 1280.0f);
  // Twelve more frames are enough to finish the slide, and the exact comparison after the loop
  // requires the window to stop on its rest position without overshooting.
  for (int i = 0; i < 12; ++i) {
    // The menu updates before its window: the panels follow the slide as it
    // stood when the frame began.
    const float progress = window->GetSlideProgress();
    step();
    const float x = window->GetWorldPosition().first;
    EXPECT_LE(x, lastX);
    lastX = x;
    EXPECT_NEAR(menu()->GetStatusPanel()->GetAlpha(), 1.0f - progress, 1e-6f);
    EXPECT_NEAR(menu()->GetSkillPanel()->GetEffectiveAlpha(), menu()->GetSkillPanel()->GetAlpha(), 1e-6f);
  }
  EXPECT_EQ(window->GetWorldPosition(), rest);
  EXPECT_FLOAT_EQ(menu()->GetStatusPanel()->GetAlpha(), 0.0f);
  // The empty shield slot: out again, to the canvas's edge.
  press({MenuCursorDown});
  ASSERT_TRUE(menu()->GetEquipBar(1)->IsFocused());
  for (int i = 0; i < 12; ++i) step();
  EXPECT_EQ(window->GetWorldPosition().first, 1280.0f);
  EXPECT_FLOAT_EQ(menu()->GetStatusPanel()->GetAlpha(), 1.0f);
}

TEST_F(StatusScreenTest, TheReturnBarsFocusSlidesTheDescriptionOut) {
  // The amulet slot is filled because it is the first bar above the return bar; one key up brings
  // the description in, and one key down leaves it again.
  player_->equipment_[2] = knife_.get();
  openDungeon();
  press({MenuCursorUp});
  ASSERT_TRUE(menu()->GetEquipBar(2)->IsFocused());
  for (int i = 0; i < 10; ++i) step();
  ASSERT_FLOAT_EQ(menu()->GetDescWindow()->GetSlideProgress(), 1.0f);
  press({MenuCursorDown});
  ASSERT_TRUE(menu()->GetBackBar()->IsFocused());
  for (int i = 0; i < 10; ++i) step();
  EXPECT_FLOAT_EQ(menu()->GetDescWindow()->GetSlideProgress(), 0.0f);
}

TEST_F(StatusScreenTest, CancelAndTheReturnBarCloseWithTheirOwnSenderIds) {
  struct Case {
    const char* name;
    std::vector<std::set<int>> keys;
    int32_t sender;
  };
  // Both ways ask to close, but cancel is sent in the menu's name and the decision in the return
  // bar's, so an owner can tell them apart.
  const Case cases[] = {
      {"cancel", {{MenuCancel}}, UIClassId("StatusMenu")},
      {"decide on the return bar", {{MenuOk}}, UIClassId("BackBar")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The dungeon's root: done and the close sound.
    newParty(kTalvo);
    openDungeon();
    for (const auto& keys : c.keys) press(keys);
    EXPECT_TRUE(root_->IsDone());
    // Deciding on the return bar also gives the cancel sound and not the decide sound.
    EXPECT_EQ(sounds().played, std::vector<int32_t>{kSoundCancel});
    root_->ClearDone();
    EXPECT_FALSE(root_->IsDone());
    // Another owner sees who asked.
    newParty(kTalvo);
    StatusMenu* status = openOwned();
    status->LinkBars(StatusMenu::LayoutCharacterSelect);
    status->ShowCharacter(kTalvo);
    step();
    // The probe stands where the dungeon's root stood and takes the request, so exactly one sender
    // id must arrive for each way of closing.
    for (const auto& keys : c.keys) press(keys);
    EXPECT_EQ(owner_->closedBy, std::vector<int32_t>{c.sender});
  }
}

TEST_F(StatusScreenTest, ChoosingAnEquipmentBarCallsTheOwnerWithTheShownMemberAndSlot) {
  addPartner(kPartner, 0);
  addPartner(kPartner, 0);
  openDungeon();
  // The screen opened on partner 0, so one step on shows partner 1 and focuses its tactic 0, the
  // bar just below the return bar.
  press({MenuTabRight});  // partner 1
  press({MenuCursorUp});  // the return bar
  press({MenuCursorUp});  // the amulet
  ASSERT_TRUE(menu()->GetEquipBar(2)->IsFocused());
  press({MenuOk});
  // First the shown member, then the slot. They are 1 and 2, so swapping them would be noticed.
  EXPECT_EQ(equipChoices_, (std::vector<std::pair<int, int>>{{1, 2}}));
  EXPECT_FALSE(root_->IsDone());
  // The result screen's kinds let it pass to their owner.
  newParty(kTalvo);
  RunResult record;
  StatusMenu* status = openOwned();
  status->LinkBars(StatusMenu::LayoutResultPlayer);
  status->ShowResultMember(&record, -1);
  step();
  press({MenuCursorDown});
  press({MenuOk});
  // Only the last request counts, because the equipment bar's focus on the way there is recorded
  // as well.
  EXPECT_EQ(owner_->requests.back(), kOpenEquipWindowRequest);
}

TEST_F(StatusScreenTest, TheOpenOrbListHoldsEveryEvent) {
  auto knife = weapon(typeOf(Cat::Weapon, "Knife"));
  knife->AppendOrb(orb(eOrbType::Sweets));
  player_->equipment_[0] = knife.get();
  openDungeon();
  press({MenuCursorDown});
  // The description has to be fully in before its orb list is opened.
  for (int i = 0; i < 10; ++i) step();
  press({MenuFunction3});
  ASSERT_TRUE(menu()->GetDescWindow()->IsOrbWindowOpen());
  EXPECT_TRUE(keyDown({MenuTabRight}));
  // Even a close request is held by the menu while the list is open, so the root is not marked
  // done.
  EXPECT_TRUE(menu()->OnEvent(std::make_shared<EvtCloseRequestMsg>(0, -1)));
  EXPECT_FALSE(root_->IsDone());
  EXPECT_TRUE(menu()->GetEquipBar(0)->IsFocused()) << "the cursor keys belong to the list";
  // This knife is local to the test and is gone before TearDown runs. The screen and the player's
  // slot must let go of it first.
  tree_.Destroy();
  player_->equipment_[0] = nullptr;
}

TEST_F(StatusScreenTest, ResultMembersStepOverTheRecordsPartners) {
  RunResult record;
  record.player.actorType = kTalvo;
  record.player.items[0] = weapon(typeOf(Cat::Weapon, "Knife"));
  record.partners.resize(2);
  record.partners[0].actorType = kPartner;
  record.partners[0].behaviourOrder = 3;
  record.partners[1].actorType = kPartner;
  StatusMenu* status = openOwned();
  status->LinkBars(StatusMenu::LayoutResultPlayer);
  // The layout is chosen but no record has been given, and even cancel is left to others.
  EXPECT_FALSE(keyDown({MenuCancel})) << "nothing taken before a record";
  // Only bit 7 decides that the player is meant. The -1 used further down has that bit set too, so
  // both values lead to the same member.
  status->ShowResultMember(&record, 0x80);
  EXPECT_EQ(status->GetShownIndex(), StatusMenu::kPlayerIndex) << "bit 7: the player";
  EXPECT_EQ(status->GetEquipBar(0)->GetItem(), record.player.items[0].get());
  EXPECT_FALSE(status->GetTacticsGroup()->IsVisible());
  EXPECT_EQ(helpText(), "🌘🌙 Choose  🌤 Orbs  🌞🌟 Member  🌝 Back");
  EXPECT_TRUE(keyDown({MenuTabRight}));
  EXPECT_EQ(status->GetShownIndex(), 0);
  EXPECT_EQ(status->GetLayoutKind(), StatusMenu::LayoutResultPartner);
  EXPECT_EQ(markedTactic(), 3);
  EXPECT_TRUE(status->GetTacticsGroup()->IsVisible());
  // Two steps back from partner 0: the first reaches the player, the second wraps to index 1, the
  // last of the record's two partners.
  EXPECT_TRUE(keyDown({MenuTabLeft}));
  EXPECT_TRUE(keyDown({MenuTabLeft}));
  EXPECT_EQ(status->GetShownIndex(), 1) << "from the player back to the last partner";
  record.partners.clear();
  status->LinkBars(StatusMenu::LayoutResultPlayer);
  // The emptied record is shown again, so that the menu reads the number of partners anew for the
  // help text and the stepping.
  status->ShowResultMember(&record, -1);
  EXPECT_EQ(helpText(), "🌘🌙 Choose  🌤 Orbs  🌝 Back");
  EXPECT_FALSE(keyDown({MenuTabRight})) << "no partner in the record";
}

TEST_F(StatusScreenTest, HelpTextsFollowTheLayoutKind) {
  struct Case {
    int32_t kind;
    bool partners;
    const char* key;
  };
  // Without partners kinds 0 and 1 share one text, and kind 4 has the same text either way. Kind
  // 9, which no layout uses, falls back to the text of kind 1 with partners.
  const Case cases[] = {
      {0, true, "HelpBar_SThelpPlayer1"}, {0, false, "HelpBar_SThelpPartner2"}, {1, true, "HelpBar_SThelpPartner1"},
      {1, false, "HelpBar_SThelpPartner2"}, {2, true, "HelpBar_SThelpPlayer3"}, {3, false, "HelpBar_SThelpPlayer4"},
      {4, true, "HelpBar_SThelpPlayer5"}, {4, false, "HelpBar_SThelpPlayer5"}, {9, true, "HelpBar_SThelpPartner1"},
  };
  StatusMenu* status = openOwned();
  for (const Case& c : cases) {
    status->LinkBars(c.kind);
    status->SetResultHelpText(c.partners);
    EXPECT_EQ(helpText(), GetConstText(c.key)) << c.kind << " " << c.partners;
    // A missing text is empty, so two missing texts would compare equal above; this check rules
    // that out.
    EXPECT_FALSE(helpText().empty()) << c.key;
  }
  status->LinkBars(StatusMenu::LayoutDungeonPlayer);
  // Here the menu picks the text itself. There are no partners on the floor, so it has to match
  // the second row of the table.
  status->SetActor(StatusMenu::kPlayerIndex);
  EXPECT_EQ(helpText(), GetConstText("HelpBar_SThelpPartner2"));
}

TEST_F(StatusScreenTest, ACharacterOffTheFloorShowsItsStoredEntryWithoutTheStatusPanel) {
  CharacterEquipment& stored = game_.GetOrAddCharacterEquipment(kMarvosse);
  stored.behaviourOrder = 2;
  // The entry owns its shield; the bar is only compared with the plain pointer to it.
  stored.items[1] = shield(typeOf(Cat::Shield, "LidOfPot"));
  StatusMenu* status = openOwned();
  status->LinkBars(StatusMenu::LayoutCharacterSelect);
  status->ShowCharacter(kMarvosse);
  step();
  EXPECT_EQ(status->GetShownCharacter(), kMarvosse);
  EXPECT_FALSE(status->GetStatusPanel()->IsVisible());
  EXPECT_TRUE(status->GetTacticsGroup()->IsVisible());
  EXPECT_TRUE(status->GetSkillPanel()->IsVisible());
  EXPECT_EQ(status->GetEquipBar(1)->GetItem(), stored.items[1].get());
  EXPECT_EQ(markedTactic(), 2);
  decide(0);
  // With no actor on the floor the decision is written straight into the stored entry.
  EXPECT_EQ(stored.behaviourOrder, 0);
  EXPECT_EQ(markedTactic(), 0);
  EXPECT_EQ(sounds().played, std::vector<int32_t>{kSoundDecide});
  EXPECT_EQ(player_->voice_.GetLastVoice(), -1) << "no line outside the dungeon";
  // On the floor, the party actor's tactics win over the entry.
  CActor& partner = addPartner(kMarvosse, 1);
  status->ShowCharacter(kMarvosse);
  EXPECT_EQ(markedTactic(), 1);
  decide(3);
  EXPECT_EQ(partner.partnerTactics_, 3);
  // The decision went to the actor alone and left the entry as it was.
  EXPECT_EQ(stored.behaviourOrder, 0);
  // A character with no entry gets an empty one.
  status->ShowCharacter(kPartner);
  ASSERT_NE(game_.FindCharacterEquipment(kPartner), nullptr);
  EXPECT_EQ(status->GetEquipBar(1)->GetItem(), nullptr);
  EXPECT_FALSE(keyDown({MenuTabRight})) << "no member stepping here";
  tree_.Destroy();
}

TEST_F(StatusScreenTest, ADamagedPartyEntryShowsNoPictureNameOrAbilityAndLogsOnce) {
  LibraryAbilityTable::getInstance().Clear();
  CActor& damaged = addPartner(9999, 0);
  (void)damaged;
  // The capture starts before the screen opens, because opening already looks up the picture, the
  // name and the ability. Together these may leave only one line with the number.
  LogCapture log;
  openDungeon();
  step();
  EXPECT_EQ(log.count("9999"), 1) << log.text();
  EXPECT_EQ(menu()->GetPicture()->GetRequested(), ActorImage::kNoPicture);
  EXPECT_TRUE(menu()->GetPicture()->GetSprite()->frames_.empty());
  EXPECT_TRUE(menu()->GetSkillPanel()->GetTextLabel()->GetLines().empty());
  EXPECT_TRUE(menu()->GetNameBar()->GetNameLabel()->GetLines().empty());
  // 9999 fits into 16 bits, so the mask leaves it unchanged. Showing the damaged member must not
  // have added an entry for it, unlike a valid character without one.
  EXPECT_TRUE(game_.FindCharacterEquipment(static_cast<uint16_t>(9999 & 0xFFFF)) == nullptr);
}

TEST_F(StatusScreenTest, DeactivatingTheRootHidesTheMenuAndReleasesThePicture) {
  TextureEntry* portrait = store_.entry(4);
  // The address is entered before the screen opens, since the picture is requested while it opens.
  store_.addresses[{kMenuTextureGroup, 54}] = portrait;
  openDungeon();
  step();
  // The count while shown is remembered and compared after reopening, so a reference left behind
  // by one round of hiding and showing would be noticed.
  const int held = store_.references[portrait];
  EXPECT_GT(held, 0);
  root_->Deactivate();
  EXPECT_FALSE(menu()->IsVisible());
  EXPECT_FALSE(menu()->GetDescWindow()->IsActive());
  EXPECT_EQ(store_.references[portrait], 0);
  root_->Activate();
  step();
  EXPECT_TRUE(menu()->IsVisible());
  EXPECT_EQ(store_.references[portrait], held) << "loaded again";
  // Hiding the screen does not change the chosen member.
  EXPECT_EQ(menu()->GetShownIndex(), StatusMenu::kPlayerIndex);
}

}  // namespace statusmenu_test
