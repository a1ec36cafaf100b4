// The landform object: layers laid out from the landform table, time stop,
// the action wrappers and what their hooks leave behind, bounds, the types a
// floor refuses, and the equipped orbs a landform's rule may break.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/action/actiontype.h"
#include "game/actor/actor.h"
#include "game/dictionaries/dungeondescset.h"
#include "game/dungeon/floorpopulation.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/landform.h"
#include "game/dungeon/turnmanager.h"
#include "game/item/equippedorbs.h"
#include "game/item/item.h"
#include "game/item/orbdata.h"
#include "game/script/scriptmanager.h"
#include "game/state/gamerandom.h"
#include "support/battle_fixture.h"
#include "support/dungeon_floor.h"
#include "support/item_database_chunks.h"
#include "support/log_capture.h"

namespace {

// A kind whose answers the test sets and whose calls it counts.
struct ProbeLandformImpl : ILandformImpl {
  // Read only by CanBeAttacked, which ignores who is asking and is not counted in hooks.
  bool attackable = false;
  bool answer = false;
  // One counter shared by the four hooks below, so a test learns how many ran but not which one.
  int hooks = 0;
  // Starts at -1 so that a frame of length 0, which a time stop passes on, can be told from no
  // call at all.
  float lastFrame = -1.0f;
  // Only AffectObject looks at this; the other hooks ignore it.
  bool releaseOnHook = false;
  bool AffectObject(CCommandController&, IGameObj*) override {
    ++hooks;
    // Releases the owning landform in the middle of its own hook, before the answer goes back, so
    // a test can see whether that change outlasts a false answer.
    if (releaseOnHook) CGameObjManager::GetInstance()->Release(GetOwner());
    return answer;
  }
  bool OnBroken(CCommandController&, IGameObj*) override {
    ++hooks;
    return answer;
  }
  bool OnActionKey(CCommandController&, IGameObj*) override {
    ++hooks;
    return answer;
  }
  bool OnAttacked(CCommandController&, IGameObj*) override {
    ++hooks;
    return answer;
  }
  bool CanBeAttacked(const IGameObj*) const override { return attackable; }
  void UpdateFrame(float dt) override { lastFrame = dt; }
};

// Fixture with a floor of five columns and three rows, new object and action managers for each
// test, and a time stop rule that reads a flag of the fixture.
class LandformTest : public testing::Test {
 protected:
  void SetUp() override {
    // Both managers are dropped before GetInstance is called below, so the cached pointers belong
    // to this test and carry no objects or queued actions from an earlier one.
    CGameObjManager::DestroyInstance();
    CActionManager::DestroyInstance();
    // The turn manager is not recreated here and this rule captures the fixture, so TearDown has
    // to clear it or a later query would reach a destroyed test.
    TurnManager::getInstance()->GetRules().timeStopped = [this] { return timeStopped; };
    objects = CGameObjManager::GetInstance();
    BuildFloor(map, {".....", ".....", "....."});
    objects->Initialize(&map);
    actions = CActionManager::GetInstance();
    // Making a landform can draw a random start time for a layer, so a fixed seed keeps each run
    // alike.
    GameRandom::Instance().setSeed(11);
  }
  void TearDown() override {
    TurnManager::getInstance()->GetRules().timeStopped = nullptr;
    // Queued actions go first, while the objects they were made for still exist.
    actions->Clear();
    objects->ReleaseAll(false);
    CActionManager::DestroyInstance();
  }
  // A landform of the type around the probe kind.
  CLandform* Probe(int type, ProbeLandformImpl** impl) {
    auto made = std::make_unique<ProbeLandformImpl>();
    *impl = made.get();
    // Ownership of the probe passes to the landform here and leaves made empty. The raw pointer
    // handed back through impl is therefore taken beforehand, and it is good only as long as the
    // landform keeps its kind.
    auto* landform = new CLandform(std::move(made));
    objects->Append(landform);
    // The type has to be set before InitLayers, which picks the layers by it: Bog gets layer 1,
    // Fire layer 0.
    landform->SetLandformType(type);
    landform->InitLayers();
    return landform;
  }

  CDungeonMap map;
  CGameObjManager* objects = nullptr;
  CActionManager* actions = nullptr;
  // The rule reads this flag at each query, so a test can stop and restart time between two
  // updates.
  bool timeStopped = false;
};

// Goes through CreateLandform instead of the probe, so the real kind and the real table row are
// used. Each period is written as frames over frames per second, for example 64 / 20 = 3.2 seconds
// for the bog; the bomb counts its 31 steps twice because it runs up and back.
TEST_F(LandformTest, LayersTakeTheirPeriodsFromTheTable) {
  struct Case {
    eLandformType type;
    bool layer0;
    bool layer1;
    float period;
  };
  const Case cases[] = {
      {eLandformType::Bog, false, true, 64.0f / 20.0f},
      {eLandformType::EarthBreakBomb, true, false, 2.0f * 31.0f / 20.0f},
      {eLandformType::CaloricNail, true, false, 14.0f / 9.0f},
      {eLandformType::BambooShoot, true, false, 1.0f / 20.0f},
      {eLandformType::Fire, true, false, 64.0f / 30.0f},
      {eLandformType::StarRitual, false, false, 0.0f},
  };
  for (const Case& c : cases) {
    CLandform* landform = objects->CreateLandform(static_cast<int>(c.type));
    ASSERT_NE(landform, nullptr);
    ASSERT_NE(landform->GetImpl(), nullptr);
    // For a landform with no active layer this picks layer 1, but the continue below leaves the
    // pass before the index is used.
    const int active = c.layer0 ? 0 : 1;
    EXPECT_EQ(landform->GetLayer(0).active != 0, c.layer0) << static_cast<int>(c.type);
    EXPECT_EQ(landform->GetLayer(1).active != 0, c.layer1) << static_cast<int>(c.type);
    if (!c.layer0 && !c.layer1) continue;
    EXPECT_FLOAT_EQ(landform->GetLayer(active).period, c.period) << static_cast<int>(c.type);
    // The start time is random, so only its range can be checked: zero is allowed, the full period
    // is not, as that would already be the start of the next round.
    EXPECT_GE(landform->GetLayer(active).time, 0.0f);
    EXPECT_LT(landform->GetLayer(active).time, c.period);
  }
}

// Counts draws by comparing what the generator gives next. One run makes a fire and then draws;
// the other starts from the same seed, draws once by hand and then draws again. The two agree only
// if making the fire used up exactly one number, which keeps everything drawn later in step.
TEST_F(LandformTest, EachAnimatedLayerTakesOneCanonicalDraw) {
  GameRandom::Instance().setSeed(5);
  objects->CreateLandform(static_cast<int>(eLandformType::Fire));
  const uint32_t afterOne = GameRandom::Instance().nextUInt32();
  GameRandom::Instance().setSeed(5);
  // Stands in for the draw that making the fire took in the first run.
  GameRandom::Instance().nextUInt32();
  EXPECT_EQ(GameRandom::Instance().nextUInt32(), afterOne) << "one 32-bit draw for the fire's one layer";
}

TEST_F(LandformTest, TimeStopFreezesTheLayersAndTheKind) {
  ProbeLandformImpl* impl = nullptr;
  CLandform* landform = Probe(static_cast<int>(eLandformType::Bog), &impl);
  const float start = landform->GetLayer(1).time;
  timeStopped = true;
  // The kind is still called during a time stop, but with a length of 0. As lastFrame began at -1,
  // the zero read below proves that the call took place.
  landform->Update(0.5f);
  EXPECT_FLOAT_EQ(landform->GetLayer(1).time, start);
  EXPECT_EQ(impl->lastFrame, 0.0f);
  timeStopped = false;
  // 3.2 seconds is the bog's whole period, 64 / 20, so the layer wraps to where it began, give or
  // take float rounding. The kind gets the full 3.2, not a wrapped value.
  landform->Update(3.2f);
  EXPECT_NEAR(landform->GetLayer(1).time, start, 1e-4f) << "a whole period comes round";
  EXPECT_EQ(impl->lastFrame, 3.2f);
}

// Pins frames by time. The bomb runs at 20 frames a second up to frame 31 and back: 1.0 s gives
// 20, and 2.0 s gives step 40, which comes back to 62 - 40 = 22. The red bomb begins at frame 32,
// runs at 30 a second and turns after 15 steps: 0.5 s gives 32 + 15 = 47, and 0.6 s gives step 18,
// so 32 + (30 - 18) = 44.
TEST_F(LandformTest, FramesRunOnStopOrComeBack) {
  struct Case {
    const LandformFrameAnim* anim;
    float time;
    int frame;
  };
  const LandformFrameAnim* bomb = LandformTable[static_cast<size_t>(eLandformType::EarthBreakBomb)].layers[0];
  const LandformFrameAnim* red = LandformTable[static_cast<size_t>(eLandformType::EarthBreakBombRed)].layers[0];
  // Its period is a single frame of 1/20 s, so 0.04 s, which is 0.8 of a frame, still shows frame
  // 0.
  const LandformFrameAnim* shoot = LandformTable[static_cast<size_t>(eLandformType::BambooShoot)].layers[0];
  const Case cases[] = {
      {bomb, 0.0f, 0},   {bomb, 1.0f, 20},  {bomb, 1.55f, 31},  {bomb, 2.0f, 22},
      {red, 0.0f, 32},   {red, 0.5f, 47},  {red, 0.6f, 44},   {shoot, 0.04f, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(LandformAnimFrame(*c.anim, c.time), c.frame) << c.time;
}

TEST_F(LandformTest, SharedTexturesAndFrameRecords) {
  const auto& bomb = LandformTable[static_cast<size_t>(eLandformType::EarthBreakBomb)];
  const auto& red = LandformTable[static_cast<size_t>(eLandformType::EarthBreakBombRed)];
  EXPECT_EQ(bomb.textureId, red.textureId);
  // Layers are compared by address, so this asks whether two types share one frame record, not
  // whether two records hold equal values. The bombs share a texture and differ in frames; the
  // baskets below do the reverse.
  EXPECT_NE(bomb.layers[0], red.layers[0]);
  const auto& clear = LandformTable[static_cast<size_t>(eLandformType::ClearSkyBasket)];
  const auto& cloudy = LandformTable[static_cast<size_t>(eLandformType::CloudyBasket)];
  EXPECT_EQ(clear.layers[0], cloudy.layers[0]);
  EXPECT_NE(clear.textureId, cloudy.textureId);
}

TEST_F(LandformTest, BoundsComeFromTheLargerActiveLayer) {
  ProbeLandformImpl* impl = nullptr;
  CLandform* fog = Probe(static_cast<int>(eLandformType::PoisonFog), &impl);
  // Sizes are set by hand, so the expected edges do not depend on those of any texture.
  fog->GetLayer(0).width = 140;
  fog->GetLayer(0).height = 140;
  fog->GetLayer(0).offsetY = 20;
  BoundsRect r;
  fog->GetBounds(r, {200.0f, 100.0f});
  // The rectangle is centred on the given point and then shifted: 200 - 70 + 50 = 180 on the left
  // and 100 - 70 + 20 = 50 at the top, where 70 is half of 140. The 20 is the offsetY set above;
  // the 50 applies although this test sets no horizontal offset.
  EXPECT_FLOAT_EQ(r.x0, 200.0f - 70.0f + 50.0f);
  EXPECT_FLOAT_EQ(r.y0, 100.0f - 70.0f + 20.0f);
  EXPECT_FLOAT_EQ(r.x1 - r.x0, 140.0f);
  // Both layers active: the ground layer is larger here.
  fog->GetLayer(1).active = 1;
  fog->GetLayer(1).width = 300;
  fog->GetLayer(1).height = 300;
  // Only the width is compared here, since it alone tells which of the two layers was chosen: 300
  // for layer 1, 140 for layer 0.
  fog->GetBounds(r, {0.0f, 0.0f});
  EXPECT_FLOAT_EQ(r.x1 - r.x0, 300.0f);
}

TEST_F(LandformTest, OnlyThePlayerBreaksALandformThatCanBeAttacked) {
  ProbeLandformImpl* impl = nullptr;
  CLandform* landform = Probe(static_cast<int>(eLandformType::Bamboo), &impl);
  // The kind agrees to everything, so the refusals of the partner and the enemy can only come from
  // who is striking.
  impl->attackable = true;
  impl->answer = true;
  CActor* partner = objects->CreateActor(1, 1, 1, 1, 0);
  CActor* enemy = objects->CreateActor(3, 1, 1, 1, 0);
  CActor* player = objects->CreateActor(0, 1, 1, 1, 0);
  EXPECT_FALSE(landform->TakePlayerStrike(partner));
  EXPECT_FALSE(landform->TakePlayerStrike(enemy));
  // The striker is checked before the kind is asked: a refused strike runs no hook and leaves
  // nothing in the queue.
  EXPECT_EQ(impl->hooks, 0);
  EXPECT_EQ(actions->GetQueueSize(), 0u);
  EXPECT_TRUE(landform->TakePlayerStrike(player));
  EXPECT_EQ(impl->hooks, 1);
  // Has to be an ASSERT, because the next line reads the first queue entry.
  ASSERT_EQ(actions->GetQueueSize(), 1u);
  EXPECT_EQ(actions->GetQueued(0)->GetType(), eActionType::CmdAction);
  // Same player and same willing hook, so the refusal now rests on CanBeAttacked alone. The action
  // of the first strike is still queued, which is why only the return value is checked.
  impl->attackable = false;
  EXPECT_FALSE(landform->TakePlayerStrike(player));
}

// A bad index gets a layer that is neither of the landform's own, so a stray write cannot damage
// them, and that layer reads as blank again on each call.
TEST_F(LandformTest, ALayerIndexOtherThanZeroOrOneIsRefusedAndLoggedOnce) {
  ProbeLandformImpl* impl = nullptr;
  CLandform* landform = Probe(static_cast<int>(eLandformType::Fire), &impl);
  landform->GetLayer(0).width = 140;
  landform->GetLayer(1).width = 160;
  // Capture starts before the first bad index, since only that one writes a line.
  orrin::test::LogCapture log;
  for (int index : {2, -1, 3}) {
    LandformLayer& spare = landform->GetLayer(index);
    EXPECT_NE(&spare, &landform->GetLayer(0)) << index;
    EXPECT_NE(&spare, &landform->GetLayer(1)) << index;
    EXPECT_EQ(spare.width, 100) << "a blank layer";
    // Dirties the spare layer on purpose: the next pass must read a width of 100 again, not 999.
    spare.width = 999;
  }
  // The const reference selects the const overload, which has to refuse a bad index in the same
  // way.
  const CLandform& seen = *landform;
  EXPECT_EQ(seen.GetLayer(7).active, 0);
  EXPECT_EQ(landform->GetLayer(0).width, 140);
  EXPECT_EQ(landform->GetLayer(1).width, 160);
  EXPECT_EQ(log.count("layer 2 asked for"), 1) << log.text();
  // The shorter text would match a line for any index, so a count of 1 shows that -1, 3 and the
  // const call with 7 added none after the line for 2.
  EXPECT_EQ(log.count("asked for"), 1) << log.text();
}

TEST_F(LandformTest, TheWrappersAnswerWhetherTheirActionStayedQueued) {
  ProbeLandformImpl* impl = nullptr;
  CLandform* landform = Probe(static_cast<int>(eLandformType::Bamboo), &impl);
  CActor* player = objects->CreateActor(0, 1, 1, 1, 0);
  using Wrapper = bool (CLandform::*)(IGameObj*);
  // The three wrappers share one signature, so a member pointer can run each through both answers.
  // The hook runs exactly once either way; the answer decides whether the action stays queued, and
  // the wrapper returns that same answer.
  for (const Wrapper wrapper : {&CLandform::OnLandformHookA, &CLandform::TakeHit, &CLandform::AffectObject}) {
    for (const bool answer : {false, true}) {
      SCOPED_TRACE(answer);
      // Without this, the action kept for a true answer would be counted again in the next pass.
      actions->Clear();
      impl->hooks = 0;
      impl->answer = answer;
      EXPECT_EQ((landform->*wrapper)(player), answer);
      EXPECT_EQ(impl->hooks, 1);
      EXPECT_EQ(actions->GetQueueSize(), answer ? 1u : 0u);
    }
  }
}

TEST_F(LandformTest, AHookAnsweringFalseLeavesNoActionButItsChangesStand) {
  ProbeLandformImpl* impl = nullptr;
  CLandform* landform = Probe(static_cast<int>(eLandformType::Puddle), &impl);
  CActor* actor = objects->CreateActor(3, 1, 1, 1, 0);
  // The answer stays false, so the wrapper takes its action back while the release done inside the
  // hook remains.
  impl->releaseOnHook = true;
  EXPECT_FALSE(landform->AffectObject(actor));
  EXPECT_EQ(impl->hooks, 1);
  EXPECT_EQ(actions->GetQueueSize(), 0u);
  // The landform can still be read after its release; it is marked, not yet freed.
  EXPECT_TRUE(landform->IsReleased());
}

TEST_F(LandformTest, TypesOutsideTheTableAreNeverMade) {
  // One value below the table, one just outside it and one far past its end.
  for (int type : {-1, 31, 1000}) {
    EXPECT_EQ(objects->CreateLandform(type), nullptr) << type;
  }
  EXPECT_EQ(objects->GetList(eGameObjType::Landform).count, 0);
  CLandform* shrine = objects->CreateLandform(static_cast<int>(eLandformType::Shrine));
  ASSERT_NE(shrine, nullptr);
  // Pins the number itself, because the floor scripts name landform types by number, as the next
  // test's rows do.
  EXPECT_EQ(shrine->GetLandformType(), 29);
  EXPECT_FLOAT_EQ(shrine->centre_.y, 1.0f);
}

TEST_F(LandformTest, ALandformRowOfABadTypeIsRefusedWithOneLineWhereItIsRead) {
  // 65538 would wrap to Fire in 16 bits; -1 to 65535. The bad row is listed
  // first so that, were it still weighed, it would take most of the picks.
  for (const char* bad : {"31", "65538", "-1"}) {
    SCOPED_TRACE(bad);
    ScriptManager scripts;
    ASSERT_TRUE(scripts.Initialize());
    scripts.OpenLibraries(ScriptManager::LibTable);
    DungeonDescSet set;
    set.Init(28, 3, &scripts);
    // The range {6, 6} makes the floor ask for six landforms. In each row the second number is the
    // type and the third its weight, so a bad row that survived would take about 200 of every 205
    // picks.
    const std::string dungeon = std::string("DropRangeTable = { landform = {{{1, 0}, {6, 6}}} } LandformTable = { {0, ") +
                                bad + ", 200}, {0, 15, 5} }";
    const std::string floor = "FloorDesc = { map_size = {60, 36}, player_point = {1, 1}, generator = {{0, 1}} }";
    {
      orrin::test::LogCapture log;
      ASSERT_TRUE(set.LoadDungeonChunk(dungeon.data(), dungeon.size(), "landforms"));
      // Rows are counted from 1 in the message, so the bad row at the head of the list is row 1.
      EXPECT_EQ(log.count(std::string("landforms: LandformTable: row 1 names landform type ") + bad), 1) << log.text();
      EXPECT_EQ(log.count("LandformTable"), 1) << log.text();
    }
    ASSERT_EQ(set.GetItemTable(kLandformRow).size(), 1u) << "the bad row is gone";
    ASSERT_TRUE(set.LoadFloorChunk(0, floor.data(), floor.size(), "landforms"));
    FloorPopulation population;
    population.desc = &set;
    population.objects = objects;
    // The kinds the floor asks for, placed or not (this floor has no room to place them in).
    std::vector<int32_t> asked;
    // Notes the type before trying to make it, so a request that yields no landform is still seen.
    population.makeLandform = [this, &asked](int32_t type) {
      asked.push_back(type);
      return objects->CreateLandform(type);
    };
    map.SetPopulation(population);
    {
      // A second capture, opened only now, keeps the line logged at loading apart from anything
      // logged while placing.
      orrin::test::LogCapture log;
      EXPECT_TRUE(map.PlaceFloorLandforms(0));
      EXPECT_EQ(log.count("LandformTable"), 0) << "nothing more at placement: " << log.text();
    }
    // Six entries, one for each landform the range asks for, all of the type written as 15 in the
    // good row.
    EXPECT_EQ(asked, std::vector<int32_t>(6, static_cast<int32_t>(eLandformType::Puddle)))
        << "every pick goes to the good row";
    const int placed = objects->GetList(eGameObjType::Landform).count;
    // The map's own way of making a landform refuses the type too, and the count below shows that
    // nothing was added on the way.
    EXPECT_EQ(map.CreateLandform(31, {1, 1}, PlaceExact), nullptr);
    EXPECT_EQ(objects->GetList(eGameObjType::Landform).count, placed);
    // The callback refers to asked, which ends with this pass of the loop, so it is cleared and
    // the population handed to the map again.
    population.makeLandform = nullptr;
    map.SetPopulation(population);
  }
}

// The item database is declared first, so it is loaded before the items are built and outlives
// them when the members are destroyed in reverse order.
class EquippedOrbsTest : public testing::Test {
 protected:
  orrin::test::LoadedItemDatabase database_;
  IItemImpl weapon_;
  IItemImpl amulet_;
};

TEST_F(EquippedOrbsTest, ChanceZeroNeverBreaksAndAHundredAlwaysDoes) {
  const int protection = static_cast<int>(eOrbType::ItemProtection);
  ASSERT_TRUE(weapon_.Init(static_cast<int>(eItemCategory::Weapon), 1));
  ASSERT_TRUE(amulet_.Init(static_cast<int>(eItemCategory::Amulet), 0));
  weapon_.AppendOrb(CreateOrbData(protection));
  amulet_.AppendOrb(CreateOrbData(protection));
  CActor wearer;
  wearer.equipment_[static_cast<size_t>(eEquipSlot::Weapon)] = &weapon_;
  wearer.equipment_[static_cast<size_t>(eEquipSlot::Amulet)] = &amulet_;
  EXPECT_FALSE(BreakEquippedOrbs(wearer, protection, 0));
  EXPECT_NE(weapon_.FindOrb(protection), nullptr);
  // One call covers the equipped slots together: both orbs are gone after it.
  EXPECT_TRUE(BreakEquippedOrbs(wearer, protection, 100));
  EXPECT_EQ(weapon_.FindOrb(protection), nullptr);
  EXPECT_EQ(amulet_.FindOrb(protection), nullptr);
  // Even a chance of 100 answers false when no slot holds such an orb, so the result means that
  // something broke, not that a roll succeeded.
  EXPECT_FALSE(BreakEquippedOrbs(wearer, protection, 100)) << "nothing left to break";
  // The items belong to the fixture, so the wearer lets go of them before it is destroyed.
  wearer.equipment_ = {};
}

TEST_F(EquippedOrbsTest, EachSlotRollsItsOwnChanceAndANegativeOneDrawsNothing) {
  const int protection = static_cast<int>(eOrbType::ItemProtection);
  ASSERT_TRUE(weapon_.Init(static_cast<int>(eItemCategory::Weapon), 1));
  ASSERT_TRUE(amulet_.Init(static_cast<int>(eItemCategory::Amulet), 0));
  weapon_.AppendOrb(CreateOrbData(protection));
  amulet_.AppendOrb(CreateOrbData(protection));
  CActor wearer;
  wearer.equipment_[static_cast<size_t>(eEquipSlot::Weapon)] = &weapon_;
  wearer.equipment_[static_cast<size_t>(eEquipSlot::Amulet)] = &amulet_;
  orrin::test::ScriptedBattleRandom draws;
  // Holds a single answer, so the test relies on exactly one draw being made.
  draws.answers = {50};
  // The replacement is a local object, so the previous generator must come back before the test
  // ends. No ASSERT stands between the two calls, so no early return can skip that.
  IBattleRandom* previous = ReplaceBattleRandom(&draws);
  // The weapon is skipped, the empty shield slot draws nothing, the amulet's 50 is below 60.
  EXPECT_TRUE(BreakEquippedOrbs(wearer, protection, -1, {-1, 100, 60}));
  ReplaceBattleRandom(previous);
  // One entry means one draw: neither the weapon's -1 nor the empty shield slot, despite its
  // chance of 100, reached the generator.
  EXPECT_EQ(draws.log, std::vector<std::string>{"raw"});
  EXPECT_NE(weapon_.FindOrb(protection), nullptr);
  EXPECT_EQ(amulet_.FindOrb(protection), nullptr);
  wearer.equipment_ = {};
}

}  // namespace
