// Pellidor: each category's methods and their parameters, the water under
// her feet, the water test itself, the blessing beside water (placement,
// turn start, moves, a puddle coming and going), the player's ripples, the
// hooks that carry the jumps between turns, the death and counter curses'
// choices, the long idles and the stances.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/actor/actoranim.h"
#include "game/actor/actoranimdef.h"
#include "game/actor/actorflags.h"
#include "game/actor/actoroverlays.h"
#include "game/actor/actorparams.h"
#include "game/actor/chars/pellidor.h"
#include "game/actor/damagerecords.h"
#include "game/actor/moveai.h"
#include "game/attack/afflictioncards.h"
#include "game/attack/generalattack.h"
#include "game/attack/strikeattack.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttypes.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/landform.h"
#include "game/dictionaries/landformtable.h"
#include "game/dungeon/landformwater.h"
#include "game/dungeon/nearwater.h"
#include "game/dungeon/turnrules.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/inventory.h"
#include "game/item/item.h"
#include "game/item/orbdata.h"
#include "support/char_floor.h"

namespace orrin::test {
namespace {

constexpr int kPellidor = Pellidor::kActorType;
constexpr int kPellidorFoe = 0;  // a plain fighter

// Steps counted along rows and columns only: (4,3) to (4,0) gives 3, and a diagonal neighbour
// gives 2. A result of 1 therefore means side by side without the diagonal, which the landing test
// relies on; the rain test uses it to measure a diamond.
int PellidorManhattanOf(const Orrin::Primitive::QzPoint& a, const Orrin::Primitive::QzPoint& b) {
  return std::abs(a.x - b.x) + std::abs(a.y - b.y);
}

// Stands in for a method the hooks queue: notes who used it on whom and
// plays nothing.
class PellidorSpy final : public CAttackMethod {
 public:
  // weight_ belongs to the base class, so it is set in the body and not in the initializer list.
  // Where a hook rolls in 100 against the weight, 0 makes the roll fail for certain and 100 makes
  // it succeed, so tests need no seeding. The default skill id 0 is not the curse's id, and one
  // test below depends on that.
  explicit PellidorSpy(int16_t skillId = 0, int8_t weight = 0) : skillId_(skillId) { weight_ = weight; }
  int16_t GetSkillId() const override { return skillId_; }
  // The base version runs first so that the method is prepared as usual; only then is the use
  // noted. The count goes up per Prepare, not per executed attack, so it shows that a hook chose
  // this method even though nothing is played afterwards.
  void Prepare(IGameObj* user, IGameObj* target, CCommandController* sequence) override {
    CAttackMethod::Prepare(user, target, sequence);
    ++uses;
    lastUser = user;
    lastTarget = target;
  }
  // Refusing here ends a use at the note taken in Prepare. No damage falls and no jump state is
  // cleared, so a test can call the same hook again and find the actor in the state it was left
  // in.
  bool CanExecute() override { return false; }
  void Execute() override {}

  // The count has to be read together with lastTarget: a null lastTarget means either that there
  // was no use yet or that the last use had no target, and only the count tells the two apart.
  int uses = 0;
  IGameObj* lastUser = nullptr;
  IGameObj* lastTarget = nullptr;

 private:
  int16_t skillId_;
};

class PellidorTest : public CharFloorTest {
 protected:
  void SetUp() override {
    // The base fixture is set up before anything is added to it. A fatal failure while adding the
    // texts returns from SetUp, and googletest then skips the test body, so no skill runs without
    // the lines it logs.
    CharFloorTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(addTexts({
        {"const_g_pszJumpAttack_0", "{0} leaps"},
        {"const_g_pszJumpAttack_2", "{0} comes down"},
    }));
  }
  // Shortcut to the jump fields and ripple cooldown, which live on Pellidor and not on the general
  // behaviour interface. The actor must have been cast as kPellidor.
  static Pellidor& pellidorOf(CActor& actor) { return behaviourOf<Pellidor>(actor); }
  // A spy in the method list's place; the list owns it.
  static PellidorSpy& spyAt(CActor& actor, int index, int16_t skillId = 0, int8_t weight = 0) {
    // The reference handed back lives as long as the list keeps this entry, so it must not be used
    // after the slot is set again or the floor is renewed. The check is an EXPECT because
    // googletest's ASSERT macros can't be used in a function that returns a value.
    auto* spy = new PellidorSpy(skillId, weight);
    EXPECT_TRUE(actor.GetBehaviour()->SetAttackMethod(index, spy));
    return *spy;
  }
  // Turns the cell itself into water. A puddle is the other kind of wetness: a landform lying on a
  // cell whose type stays as it was.
  void water(int col, int row) { map_.GetCell(col, row)->SetCellType(eCellType::Water); }
  // True only with all three conditions together. Tests pair it with anyBlessing, because an actor
  // that got Quick alone would give false here and true there; asking both tells a partial
  // blessing from none.
  static bool blessed(const CActor& actor) {
    return actor.HasCondition(eConditionType::Regenerate) && actor.HasCondition(eConditionType::Strong) &&
           actor.HasCondition(eConditionType::Quick);
  }
  static bool anyBlessing(const CActor& actor) {
    return actor.HasCondition(eConditionType::Regenerate) || actor.HasCondition(eConditionType::Strong) ||
           actor.HasCondition(eConditionType::Quick);
  }
  // Takes off all three conditions so that a later check can only pass through a new blessing, not
  // through one left over from an earlier step of the same test.
  static void unbless(CActor& actor) {
    for (const eConditionType t : {eConditionType::Regenerate, eConditionType::Strong, eConditionType::Quick}) {
      actor.conditions_.Remove(static_cast<int>(t));
    }
  }
  // Counts the ripple effects now in the object list, so the number is a running total: a test
  // compares it before and after a hook to see whether that hook added one. Other effect types in
  // the same list are passed over.
  int ripples() const {
    int n = 0;
    for (IGameObj* obj : objects_->GetList(eGameObjType::Effector)) {
      n += static_cast<CEffect*>(obj)->GetEffectType() == EffectTypeOf(eEffectType::RippleWakeEffect) ? 1 : 0;
    }
    return n;
  }
};

// One expected entry of a method list. The class is kept as a type_index because type_info objects
// can't be copied into a table. The position in the vector is the method's index, so the order of
// rows is part of what is tested.
struct PellidorRowCase {
  std::type_index cls;
  int kind;
  int formula;
  eReachShape reach;
  int range;
  int weight;
  int skillId;
};

void ExpectPellidorRows(const IActorImpl& b, const std::vector<PellidorRowCase>& rows) {
  // The count is asserted before the loop: with a list shorter than the rows, the loop would ask
  // for methods that are not there. It also catches an extra method at the end, which the row
  // checks alone would miss.
  ASSERT_EQ(b.GetAttackMethodCount(), static_cast<int>(rows.size()));
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE("method " + std::to_string(i));
    const CAttackMethod* m = b.GetAttackMethod(static_cast<int>(i));
    const PellidorRowCase& r = rows[i];
    // typeid on a dereferenced polymorphic pointer gives the object's exact class, so a derived or
    // base class in the slot fails. That matters for pairs such as HulaHoop and HulaHoopPlayer,
    // whose kind, formula and skill id are the same in the tables below.
    EXPECT_EQ(std::type_index(typeid(*m)), r.cls);
    if (i == 0) continue;  // the basic attack keeps its class's own parameters
    EXPECT_EQ(m->attackKind_, r.kind);
    EXPECT_EQ(m->damageFormula_, r.formula);
    EXPECT_EQ(m->reachShape_, r.reach);
    EXPECT_EQ(m->range_, r.range);
    EXPECT_EQ(m->weight_, r.weight);
    EXPECT_EQ(m->GetSkillId(), r.skillId);
  }
}

// The indices fixed here are used as plain numbers in the later tests, for example 2 for the
// player's limbs, 4 for the river and 5 for the partner's long jump. Reordering a list breaks
// those tests as well as this one.
TEST_F(PellidorTest, EachCategoryHasItsListWithItsParameters) {
  const std::type_index general = typeid(CGeneralAttack);
  const std::type_index strike = typeid(CStrikeAttack);
  const std::type_index rain = typeid(BeNotDefeatedByTheRain);
  const std::type_index curse = typeid(CursingGod);
  using enum eReachShape;
  {
    SCOPED_TRACE("player");
    CActor& p = cast(kPellidor, eActorCategory::Player, 0, 5, 3);
    ExpectPellidorRows(*p.GetBehaviour(), {{general, 0, 0, Adjacent, 1, 0, 0},
                                           {typeid(HulaHoopPlayer), 2, 1, Line, 10, 10, 295},
                                           {typeid(LongArmLongLeg), 2, 1, Line, 5, 10, 1},
                                           {typeid(JumpAttackPlayer), 4, 0, Line, 4, 5, 297},
                                           {typeid(HorridRiversJade), 5, 1, Line, 10, 5, 257},
                                           {typeid(JumpAttackLandingPlayer), 4, 1, Diamond, 2, 0, 297},
                                           {typeid(CursingGodPlayer), 0, 0, Anywhere, 1, 5, 115}});
    // Power is no column of the rows, so the landing's own factor is checked apart. The slot is
    // reached through the constant, which also ties kPlayerLandingIndex to the class that must sit
    // there.
    EXPECT_FLOAT_EQ(methodAt<JumpAttackLandingPlayer>(p, Pellidor::kPlayerLandingIndex)->power_, 1.25f);
  }
  {
    SCOPED_TRACE("partner");
    // A new floor per category, so that the next actor can be cast on the same cell (5,3) without
    // the previous one standing there.
    freshFloor();
    CActor& f = cast(kPellidor, eActorCategory::Friend, 0, 5, 3);
    const CAttackMethod* card = f.GetBehaviour()->GetAttackMethod(3);
    ASSERT_NE(dynamic_cast<const CMishaguchiMethod*>(card), nullptr);
    // The card keeps its own kind, formula and weight; its reach is hers.
    const CMishaguchiMethod own;
    EXPECT_EQ(card->attackKind_, own.attackKind_);
    EXPECT_EQ(card->damageFormula_, own.damageFormula_);
    EXPECT_EQ(card->weight_, own.weight_);
    EXPECT_EQ(card->reachShape_, Square);
    EXPECT_EQ(card->range_, 4);
    EXPECT_FLOAT_EQ(card->power_, 1.0f);
    ExpectPellidorRows(*f.GetBehaviour(), {{general, 0, 0, Adjacent, 1, 0, 0},
                                           {typeid(HulaHoop), 2, 1, Diamond, 3, 15, 295},
                                           {typeid(CursingGodPartner), 0, 0, Anywhere, 1, 100, 115},
                                           {typeid(CMishaguchiMethod), own.attackKind_, own.damageFormula_, Square, 4,
                                            own.weight_, 1},
                                           {typeid(JumpAttackNear), 4, 0, Diamond, 3, 10, 297},
                                           {typeid(JumpAttackFar), 4, 0, Anywhere, 1, 5, 297},
                                           {typeid(JumpAttackLanding), 4, 2, Square, 1, 0, 297},
                                           {typeid(JumpAttackReturn), 4, 2, Square, 1, 0, 297}});
  }
  // Enemies of ranks 1 and 2 strike only; the curse from rank 3 weighs rank x 5.
  struct Case {
    eActorCategory category;
    int rank;
    std::vector<PellidorRowCase> rows;
  };
  // The rank column counts from 0, so 2 is the third rank, the first with the curse. Its weight is
  // five times the column's number: 2 gives 10, 3 gives 15, 4 gives 20. For a boss the curse goes
  // in before the rain and moves it from index 1 to 2, which is why the rain tests cast a boss of
  // rank 0. A non-player has an empty list, without even a basic attack.
  const std::vector<Case> cases = {
      {eActorCategory::Enemy, 0, {{strike, 0, 0, Adjacent, 1, 0, 0}}},
      {eActorCategory::Enemy, 1, {{strike, 0, 0, Adjacent, 1, 0, 0}}},
      {eActorCategory::Enemy, 2, {{strike, 0, 0, Adjacent, 1, 0, 0}, {curse, 0, 0, Anywhere, 1, 10, 115}}},
      {eActorCategory::Enemy, 4, {{strike, 0, 0, Adjacent, 1, 0, 0}, {curse, 0, 0, Anywhere, 1, 20, 115}}},
      {eActorCategory::Boss, 0, {{strike, 0, 0, Adjacent, 1, 0, 0}, {rain, 4, 2, Diamond, 3, 5, 114}}},
      {eActorCategory::Boss,
       3,
       {{strike, 0, 0, Adjacent, 1, 0, 0}, {curse, 0, 0, Anywhere, 1, 15, 115}, {rain, 4, 2, Diamond, 3, 5, 114}}},
      {eActorCategory::NonPlayer, 3, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("category " + std::to_string(static_cast<int>(c.category)) + " rank " + std::to_string(c.rank));
    freshFloor();
    CActor& a = cast(kPellidor, c.category, c.rank, 5, 3);
    ExpectPellidorRows(*a.GetBehaviour(), c.rows);
  }
}

// A terrain value above 0 is what counts as passable here. Her behaviour has to give it in every
// category but NonPlayer, which the loop checks on a new floor each time.
TEST_F(PellidorTest, SheWalksOnWaterButAsANonPlayer) {
  for (const eActorCategory c : {eActorCategory::Player, eActorCategory::Friend, eActorCategory::Enemy,
                                 eActorCategory::Boss, eActorCategory::NonPlayer}) {
    freshFloor();
    CActor& a = cast(kPellidor, c, 2, 5, 3);
    const bool wades = c != eActorCategory::NonPlayer;
    EXPECT_EQ(a.GetTerrainValue(kWaterTerrainClass) > 0, wades) << static_cast<int>(c);
  }
}

// Both kinds of water are tried, the cell type and the puddle landform, each at distance 0, 1 and
// 2. The corner cells matter because part of their neighbours lie off the map: (0,0) must cope
// with those and still find water on its diagonal neighbour (1,1).
TEST_F(PellidorTest, WaterIsNearOnTheCellOrBesideIt) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> waterCells;
    std::vector<std::pair<int, int>> puddles;
    std::pair<int, int> at;
    bool near;
  };
  std::vector<Case> cases = {
      {"nothing", {}, {}, {4, 3}, false},
      {"water under her", {{4, 3}}, {}, {4, 3}, true},
      {"water two cells off", {{6, 3}}, {}, {4, 3}, false},
      {"a puddle under her", {}, {{4, 3}}, {4, 3}, true},
      {"a puddle beside her", {}, {{5, 4}}, {4, 3}, true},
      {"a puddle two cells off", {}, {{4, 5}}, {4, 3}, false},
      {"the floor's corner, dry", {}, {}, {0, 0}, false},
      {"the floor's corner beside water", {{1, 1}}, {}, {0, 0}, true},
  };
  // Adds one case per direction, so that a neighbour left out of the search shows up. The centre
  // (4,3) lies inside the grid and has a neighbour on every side; the assertion guards the
  // dereference in the next step.
  for (int d = 0; d < DirectionCount; ++d) {
    const CCell* next = map_.GetCell(4, 3)->GetNeighbour(d);
    ASSERT_NE(next, nullptr);
    cases.push_back({"water beside her", {{next->GetPoint().x, next->GetPoint().y}}, {}, {4, 3}, true});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    freshFloor();
    for (const auto& [col, row] : c.puddles) putLandform(eLandformType::Puddle, col, row);
    for (const auto& [col, row] : c.waterCells) water(col, row);
    EXPECT_EQ(IsNearWater(map_.GetCell(c.at.first, c.at.second)), c.near);
  }
  // A null cell counts as dry. The blessing hooks can ask while the actor is off the grid, as the
  // placement test does further down.
  EXPECT_FALSE(IsNearWater(nullptr));
}

// The turn-start hook is the one way of getting the blessing that the player shares with the
// others, so every category can go through the same steps. Water at (5,4) is diagonal to her at
// (4,3), which also covers the corner neighbours.
TEST_F(PellidorTest, WaterBesideHerBlessesHerForATurn) {
  struct Case {
    const char* what;
    eActorCategory category;
    bool sealed;
    bool wet;
    bool blessed;
  };
  const Case cases[] = {
      {"a partner beside water", eActorCategory::Friend, false, true, true},
      {"an enemy beside water", eActorCategory::Enemy, false, true, true},
      {"a player beside water", eActorCategory::Player, false, true, true},
      {"a boss beside water", eActorCategory::Boss, false, true, true},
      {"a partner on dry land", eActorCategory::Friend, false, false, false},
      {"a sealed partner beside water", eActorCategory::Friend, true, true, false},
      {"a non-player beside water", eActorCategory::NonPlayer, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    freshFloor();
    if (c.wet) water(5, 4);
    CActor& a = cast(kPellidor, c.category, 2, 4, 3);
    // Sealed goes on after casting and before the hook, so the hook itself has to look at it. Its
    // duration of 10 is far from running out during the test.
    if (c.sealed) a.conditions_.Add(static_cast<int>(eConditionType::Sealed), 10, true);
    a.GetBehaviour()->OnTurnStartAI();
    EXPECT_EQ(blessed(a), c.blessed);
    // Asked besides blessed so that the dry, sealed and non-player cases fail even when only one
    // of the three conditions slips through.
    EXPECT_EQ(anyBlessing(a), c.blessed);
    if (c.blessed) {
      // One turn only: the strength has to be renewed at each turn start while the water is near,
      // and it runs out by itself once she has walked away.
      EXPECT_EQ(a.conditions_.GetSlot(static_cast<int>(eConditionType::Strong))->duration, 1);
    }
  }
}

// Goes through the three moments that can bless: being placed, changing position and starting a
// turn. All actors stand around the one water cell (5,4), so any difference between them comes
// from their category or the hook called.
TEST_F(PellidorTest, TheBlessingComesOnPlacementAndAfterMovesAndKeepsLongerConditions) {
  water(5, 4);
  CActor& partner = cast(kPellidor, eActorCategory::Friend, 0, 4, 3);
  partner.OnPlaced();
  EXPECT_TRUE(blessed(partner)) << "placed beside water";

  // A Quick of its own lasts: the blessing adds only what is missing.
  unbless(partner);
  // Seven turns is longer than the blessing's single turn. If the hook replaced the condition
  // instead of skipping it, the duration checked below would read 1.
  partner.conditions_.Add(static_cast<int>(eConditionType::Quick), 7, true);
  partner.GetBehaviour()->OnPositionChanged();
  EXPECT_TRUE(blessed(partner));
  EXPECT_EQ(partner.conditions_.GetSlot(static_cast<int>(eConditionType::Quick))->duration, 7);

  // A partner and an enemy re-check after a move; a player only at turn start.
  CActor& enemy = cast(kPellidor, eActorCategory::Enemy, 0, 6, 4);
  enemy.GetBehaviour()->OnPositionChanged();
  EXPECT_TRUE(blessed(enemy));
  CActor& player = cast(kPellidor, eActorCategory::Player, 0, 6, 3);
  // The player at (6,3) is diagonal to the water, so the position is right and only the hook is
  // wrong for her. The turn start that follows, from the same cell, proves it.
  player.GetBehaviour()->OnPositionChanged();
  EXPECT_FALSE(anyBlessing(player));
  player.GetBehaviour()->OnTurnStartAI();
  EXPECT_TRUE(blessed(player));

  // Off the grid: no cell, no blessing, no fault.
  CActor& adrift = cast(kPellidor, eActorCategory::Friend, 0, 5, 5);
  // Unlinked from the map she has no cell to test, although her last position (5,5) touches the
  // water at (5,4). Both hooks have to notice the missing cell before they look for neighbours.
  map_.UnlinkGameObj(&adrift);
  adrift.GetBehaviour()->OnTurnStartAI();
  adrift.GetBehaviour()->OnPositionChanged();
  EXPECT_FALSE(anyBlessing(adrift));
}

// No hook is called by hand here. Laying the puddle and letting it vanish must themselves reach
// the actors around it. The enemy at (7,3) is two cells from the puddle at (5,3) and marks where
// that stops.
TEST_F(PellidorTest, APuddleComingOrDryingBesideHerChecksTheBlessing) {
  CActor& partner = cast(kPellidor, eActorCategory::Friend, 0, 4, 3);
  CActor& far = cast(kPellidor, eActorCategory::Enemy, 0, 7, 3);
  ASSERT_FALSE(anyBlessing(partner));
  CLandform* puddle = putLandform(eLandformType::Puddle, 5, 3);
  ASSERT_NE(puddle, nullptr);
  EXPECT_TRUE(blessed(partner)) << "the puddle beside her";
  EXPECT_FALSE(anyBlessing(far)) << "two cells away";

  // Drying up with water still beside her: she looks again and keeps her strength.
  unbless(partner);
  // Water on her other side goes in before the puddle dries. Without it she would stand on dry
  // land afterwards, and the renewed check would leave no trace to test.
  water(3, 3);
  auto* impl = dynamic_cast<CPuddleImpl*>(puddle->GetImpl());
  ASSERT_NE(impl, nullptr);
  // The blessing was removed above, so finding it again shows that the vanishing puddle made her
  // look. The puddle must also be gone from its cell, which the last line of the test confirms.
  impl->Vanish();
  EXPECT_TRUE(blessed(partner));
  EXPECT_EQ(map_.GetCell(5, 3)->GetObj(eGameObjType::Landform), nullptr);
}

// The ripple is made in the position hook and limited by a cooldown that only OnUpdate runs down.
// Calling the hook repeatedly without an update is therefore the same as moving several times in
// one frame.
TEST_F(PellidorTest, ThePlayerRipplesInWaterAtMostEveryTenthOfASecond) {
  water(4, 3);
  CActor& p = cast(kPellidor, eActorCategory::Player, 0, 4, 3);
  Pellidor& b = pellidorOf(p);
  b.OnPositionChanged();
  EXPECT_EQ(ripples(), 1);
  // Reads the cooldown straight after the first ripple: it must start at its full length, or the
  // checks with partial updates below would measure something else.
  EXPECT_FLOAT_EQ(b.RippleCooldown(), Pellidor::kRippleSeconds);
  b.OnPositionChanged();
  EXPECT_EQ(ripples(), 1) << "within the tenth of a second";
  // Half of the tenth of a second has passed, so the hook must still refuse. The later 0.06 brings
  // the sum to 0.11, just past the limit, and the second ripple appears.
  b.OnUpdate(0.05f);
  b.OnPositionChanged();
  EXPECT_EQ(ripples(), 1);
  b.OnUpdate(0.06f);
  b.OnPositionChanged();
  EXPECT_EQ(ripples(), 2);
  for (IGameObj* obj : objects_->GetList(eGameObjType::Effector)) {
    if (static_cast<CEffect*>(obj)->GetEffectType() != EffectTypeOf(eEffectType::RippleWakeEffect)) continue;
    // The ripple is drawn kRippleLift above her own pixel position but keeps her grid cell. Both
    // are compared because the picture and the cell are separate values.
    EXPECT_FLOAT_EQ(obj->pixelPos_.y, p.pixelPos_.y - Pellidor::kRippleLift);
    EXPECT_EQ(obj->GetPoints(), p.GetPoints());
  }

  // None while floating, on dry land, or for the partner.
  b.OnUpdate(1.0f);
  p.conditions_.Add(static_cast<int>(eConditionType::Float), 5, true);
  b.OnPositionChanged();
  EXPECT_EQ(ripples(), 2) << "afloat";
  p.conditions_.Remove(static_cast<int>(eConditionType::Float));
  map_.GetCell(4, 3)->SetCellType(eCellType::Floor);
  b.OnPositionChanged();
  EXPECT_EQ(ripples(), 2) << "dry land";
  water(6, 3);
  CActor& partner = cast(kPellidor, eActorCategory::Friend, 0, 6, 3);
  partner.GetBehaviour()->OnPositionChanged();
  EXPECT_EQ(ripples(), 2) << "the partner";
}

// Her landing is queued by the turn-start hook, and what marks a jump is the start cell, not the
// target handle. The jump fields are filled in by hand so that the hook is tested apart from the
// take-off.
TEST_F(PellidorTest, ThePlayersJumpComesDownAtHerNextTurnStart) {
  CActor& p = cast(kPellidor, eActorCategory::Player, 0, 4, 3);
  CActor& foe = cast(kPellidorFoe, eActorCategory::Enemy, 0, 6, 3);
  // The spy never clears the jump fields, which the real landing does when it ends. That lets each
  // further turn start below queue another landing, and the count climbs by one per call.
  PellidorSpy& landing = spyAt(p, Pellidor::kPlayerLandingIndex);
  Pellidor& b = pellidorOf(p);
  b.OnTurnStartAI();
  EXPECT_EQ(landing.uses, 0) << "not jumping";

  b.jumpTargetHandle = foe.GetHandle();
  b.jumpStartCell = map_.GetCell(4, 3);
  b.OnTurnStartAI();
  EXPECT_EQ(landing.uses, 1);
  EXPECT_EQ(landing.lastUser, &p);
  EXPECT_EQ(landing.lastTarget, &foe);

  // A target gone (dead or released) lands on no one; a start cell alone still lands.
  foe.hp_ = 0;
  b.OnTurnStartAI();
  EXPECT_EQ(landing.uses, 2);
  EXPECT_EQ(landing.lastTarget, nullptr);
  b.jumpTargetHandle = -1;
  b.OnTurnStartAI();
  EXPECT_EQ(landing.uses, 3);
  // A handle with no object behind it must be treated like no target. It differs from -1, which
  // says that none was chosen, and it takes the lookup path that can come back empty.
  b.jumpTargetHandle = 999999;  // no such object
  b.OnTurnStartAI();
  EXPECT_EQ(landing.lastTarget, nullptr);

  // Only the player lands this way.
  CActor& partner = cast(kPellidor, eActorCategory::Friend, 0, 5, 5);
  // In the partner's list this index holds the long jump, so the slot exists and a wrongly used
  // hook would be counted. The start cell is set as well, which leaves the category as the only
  // reason to refuse.
  PellidorSpy& partnerLanding = spyAt(partner, Pellidor::kPlayerLandingIndex);
  pellidorOf(partner).jumpStartCell = map_.GetCell(5, 5);
  partner.GetBehaviour()->OnTurnStartAI();
  EXPECT_EQ(partnerLanding.uses, 0);
}

// While away she is unlinked and Inactive, and OnTurnAI counts her turns down. When the count
// reaches 0 or the target is lost she is put back in play, and PerformAttack then chooses the
// landing or the return by whether the target is still alive.
TEST_F(PellidorTest, ThePartnerStaysAwayItsTurnsThenComesDownOnItsTargetOrBackToThePlayer) {
  CActor& partner = cast(kPellidor, eActorCategory::Friend, 0, 4, 3);
  CActor& foe = cast(kPellidorFoe, eActorCategory::Enemy, 0, 6, 4);
  Pellidor& b = pellidorOf(partner);
  PellidorSpy& landing = spyAt(partner, Pellidor::kPartnerLandingIndex);
  PellidorSpy& back = spyAt(partner, Pellidor::kPartnerReturnIndex);
  EXPECT_EQ(partner.GetBehaviour()->DecideAttack(), -1) << "not jumping: the base answer";

  // Unlinking is what makes her inactive, as the assertion confirms. It must come before the turns
  // are counted, because the test watches for this very flag to be cleared.
  map_.UnlinkGameObj(&partner);
  ASSERT_NE(partner.objFlags_ & GameObjFlags::Inactive, 0u);
  b.jumpTargetHandle = foe.GetHandle();
  // Two turns away: the first call takes the count to 1 and leaves her in the air, the second
  // takes it to 0 and brings her back. The third call is one too many and must not push it to -1.
  b.jumpTurnsLeft = 2;
  b.OnTurnAI();
  EXPECT_EQ(b.jumpTurnsLeft, 1);
  EXPECT_NE(partner.objFlags_ & GameObjFlags::Inactive, 0u) << "still away";
  b.OnTurnAI();
  EXPECT_EQ(b.jumpTurnsLeft, 0);
  EXPECT_EQ(partner.objFlags_ & GameObjFlags::Inactive, 0u) << "back in play";
  b.OnTurnAI();
  EXPECT_EQ(b.jumpTurnsLeft, 0) << "no count below 0";

  // DecideAttack answered -1 before the jump and must answer 1 now, which sends the partner's turn
  // into PerformAttack with its landing. Both spies sit in the list, so choosing the wrong one of
  // the two shows in its count.
  EXPECT_EQ(partner.GetBehaviour()->DecideAttack(), 1);
  EXPECT_TRUE(partner.GetBehaviour()->PerformAttack());
  EXPECT_EQ(landing.uses, 1);
  EXPECT_EQ(landing.lastTarget, &foe);
  EXPECT_EQ(back.uses, 0);

  // The target dies while she is away: she comes down at once, beside the player.
  map_.UnlinkGameObj(&partner);
  // Three turns would still be left, but the dead target cuts the wait short: the count drops by
  // one as usual, to 2, and she is active again in the same call. The foe's handle stays set, so
  // the hook has to look at its life.
  b.jumpTurnsLeft = 3;
  foe.hp_ = 0;
  b.OnTurnAI();
  EXPECT_EQ(b.jumpTurnsLeft, 2);
  EXPECT_EQ(partner.objFlags_ & GameObjFlags::Inactive, 0u);
  EXPECT_TRUE(partner.GetBehaviour()->PerformAttack());
  EXPECT_EQ(back.uses, 1);
  EXPECT_EQ(back.lastTarget, player_) << "the floor's viewer";
  EXPECT_EQ(landing.uses, 1);
}

// Everything is given a value other than its resting one first, so any field the reset forgets
// fails its check. At rest the handle is -1, the count 0, the power 1 and both cells null.
TEST_F(PellidorTest, ResetEndsAnyJump) {
  CActor& partner = cast(kPellidor, eActorCategory::Friend, 0, 4, 3);
  Pellidor& b = pellidorOf(partner);
  b.jumpTargetHandle = 5;
  b.jumpTurnsLeft = 2;
  b.jumpPower = 3.0f;
  b.jumpStartCell = map_.GetCell(4, 3);
  b.jumpLandingCell = map_.GetCell(5, 3);
  partner.drawLayer_ = 2;
  // Both flags start opposite to what the reset must leave: the shadow off and the always-drawn
  // bit on. A reset that touched only the fields of the jump would leave her drawn without a
  // shadow and above the others.
  partner.stateFlags_ = static_cast<uint16_t>((partner.stateFlags_ & ~ActorState::VisibleShadow) |
                                              ActorState::AlwaysDrawn);
  b.ResetAI();
  EXPECT_EQ(b.jumpTargetHandle, -1);
  EXPECT_EQ(b.jumpTurnsLeft, 0);
  EXPECT_FLOAT_EQ(b.jumpPower, 1.0f);
  EXPECT_EQ(b.jumpStartCell, nullptr);
  EXPECT_EQ(b.jumpLandingCell, nullptr);
  EXPECT_EQ(partner.drawLayer_, 1);
  EXPECT_NE(partner.stateFlags_ & ActorState::VisibleShadow, 0);
  EXPECT_EQ(partner.stateFlags_ & ActorState::AlwaysDrawn, 0);
}

// ConfirmDeath has two results to check: its answer, which must be true in every case so that the
// death goes through, and whether the curse was used on the killer. Weight 0 or 100 settles the
// roll without seeding.
TEST_F(PellidorTest, TheDyingCurseFallsOnTheKiller) {
  struct Case {
    const char* what;
    eActorCategory category;
    int rank;
    int8_t weight;  // the curse's weight, where there is one
    bool killer;
    bool unhinged;
    bool cursed;
    bool sealed = false;
  };
  const Case cases[] = {
      {"a partner always", eActorCategory::Friend, 0, 100, true, false, true},
      {"an enemy whose roll comes", eActorCategory::Enemy, 2, 100, true, false, true},
      {"an enemy whose roll fails", eActorCategory::Enemy, 2, 0, true, false, false},
      {"an unhinged enemy skips the roll", eActorCategory::Enemy, 2, 0, true, true, true},
      {"no killer", eActorCategory::Friend, 0, 100, false, false, false},
      {"a sealed partner", eActorCategory::Friend, 0, 100, true, false, false, true},
      {"an enemy below rank 3 has no curse", eActorCategory::Enemy, 1, 0, true, true, false},
      {"a boss does not curse as it dies", eActorCategory::Boss, 3, 100, true, true, false},
      {"nor does the player", eActorCategory::Player, 0, 100, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    freshFloor();
    CActor& victim = cast(kPellidor, c.category, c.rank, 4, 3);
    CActor& killer = cast(kPellidorFoe, eActorCategory::Enemy, 0, 5, 3);
    IActorImpl& b = *victim.GetBehaviour();
    // The curse sits at a different index in each category's list. For an enemy of rank value 1
    // the list holds only the basic strike, so the index lies past its end, no spy is placed and
    // the pointer stays null.
    const int index = c.category == eActorCategory::Friend ? Pellidor::kPartnerCurseIndex
                      : c.category == eActorCategory::Player ? Pellidor::kPlayerCounterCurseIndex
                                                              : Pellidor::kEnemyCurseIndex;
    PellidorSpy* curse = nullptr;
    // The spy carries the curse's skill id because the hook checks it. Its weight takes the place
    // of the real one, which is how the rows decide whether the roll comes.
    if (index < b.GetAttackMethodCount()) curse = &spyAt(victim, index, SkillIdOf(eSkillId::CursingGod), c.weight);
    if (c.unhinged) victim.conditions_.Add(static_cast<int>(eConditionType::Unhinged), 5, true);
    if (c.sealed) victim.conditions_.Add(static_cast<int>(eConditionType::Sealed), 5, true);
    DeadInfo info;
    info.victim = &victim;
    info.killer = c.killer ? &killer : nullptr;
    EXPECT_TRUE(b.ConfirmDeath(info)) << "the death goes on";
    const int uses = curse != nullptr ? curse->uses : 0;
    EXPECT_EQ(uses, c.cursed ? 1 : 0);
    if (c.cursed) {
      EXPECT_EQ(curse->lastTarget, &killer);
    }
  }
}

// Same slot, same weight and a living killer, only the skill id is 0. The hook must recognise the
// curse by its id and not trust the index, so that another method put in that slot is not cast at
// the killer.
TEST_F(PellidorTest, TheDyingCurseNeedsTheCurseSkill) {
  CActor& partner = cast(kPellidor, eActorCategory::Friend, 0, 4, 3);
  CActor& killer = cast(kPellidorFoe, eActorCategory::Enemy, 0, 5, 3);
  PellidorSpy& notACurse = spyAt(partner, Pellidor::kPartnerCurseIndex, 0, 100);
  DeadInfo info;
  info.victim = &partner;
  info.killer = &killer;
  EXPECT_TRUE(partner.GetBehaviour()->ConfirmDeath(info));
  EXPECT_EQ(notACurse.uses, 0);
}

// The spy is put at the player's index even when the victim is the partner, whose list has another
// method there. A hook that forgot to ask the category would then be counted and not pass unseen.
TEST_F(PellidorTest, ThePlayerCursesBackOnlyEnemiesAndBossesThatHurtHer) {
  struct Case {
    const char* what;
    eActorCategory victim;
    eActorCategory attacker;
    int32_t damage;
    bool cursed;
  };
  const Case cases[] = {
      {"an enemy that hurt her", eActorCategory::Player, eActorCategory::Enemy, 5, true},
      {"a boss that hurt her", eActorCategory::Player, eActorCategory::Boss, 5, true},
      {"an enemy that missed", eActorCategory::Player, eActorCategory::Enemy, 0, false},
      {"a partner's stray hit", eActorCategory::Player, eActorCategory::Friend, 5, false},
      {"a non-player's hit", eActorCategory::Player, eActorCategory::NonPlayer, 5, false},
      {"the partner does not curse back", eActorCategory::Friend, eActorCategory::Enemy, 5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    freshFloor();
    CActor& p = cast(kPellidor, c.victim, 0, 4, 3);
    CActor& attacker = cast(kPellidorFoe, c.attacker, 0, 5, 3);
    PellidorSpy& curse = spyAt(p, Pellidor::kPlayerCounterCurseIndex, SkillIdOf(eSkillId::CursingGod), 100);
    DamageResult result;
    result.attacker = &attacker;
    result.damage = c.damage;
    // The hit field stays 1 in all rows, the missed blow included; it is the damage of 0 that must
    // keep her from cursing back.
    result.hit = 1;
    p.GetBehaviour()->OnDamaged(result);
    EXPECT_EQ(curse.uses, c.cursed ? 1 : 0);
    if (c.cursed) {
      EXPECT_EQ(curse.lastTarget, &attacker);
    }
  }
  // Her own weight, 5 in 100, decides the roll.
  freshFloor();
  CActor& p = cast(kPellidor, eActorCategory::Player, 0, 4, 3);
  CActor& attacker = cast(kPellidorFoe, eActorCategory::Enemy, 0, 5, 3);
  PellidorSpy& never = spyAt(p, Pellidor::kPlayerCounterCurseIndex, SkillIdOf(eSkillId::CursingGod), 0);
  DamageResult result;
  result.attacker = &attacker;
  result.damage = 50;
  result.hit = 1;
  // With weight 0 no roll can succeed, so one curse in fifty hits already fails. Had the hook used
  // a fixed 5 in 100 in place of the method's weight, all fifty would stay without a curse only
  // about 8 times in 100.
  for (int i = 0; i < 50; ++i) p.GetBehaviour()->OnDamaged(result);
  EXPECT_EQ(never.uses, 0);
}

// The player and the partner have their long idles at different animation numbers. Swapping the
// two shows that each category accepts its own number only, as the same number can be another pose
// in the other's table.
TEST_F(PellidorTest, HerLongIdlesCountAsStanding) {
  CActor& player = cast(kPellidor, eActorCategory::Player, 0, 3, 4);
  CActor& partner = cast(kPellidor, eActorCategory::Friend, 0, 4, 4);
  player.curAnim_ = Pellidor::kPlayerIdleAnim;
  partner.curAnim_ = Pellidor::kPartnerIdleAnim;
  EXPECT_TRUE(player.GetBehaviour()->IsStandingAnim());
  EXPECT_TRUE(partner.GetBehaviour()->IsStandingAnim());
  player.curAnim_ = Pellidor::kPartnerIdleAnim;
  partner.curAnim_ = Pellidor::kPlayerIdleAnim;
  EXPECT_FALSE(player.GetBehaviour()->IsStandingAnim()) << "the partner's idle is not the player's";
  EXPECT_FALSE(partner.GetBehaviour()->IsStandingAnim());
}

TEST_F(PellidorTest, ThePlayerAndThePartnerHaveTheirJumpPoses) {
  CActor& player = cast(kPellidor, eActorCategory::Player, 0, 3, 4);
  CActor& partner = cast(kPellidor, eActorCategory::Friend, 0, 4, 4);
  // The pose block takes one entry per direction from its first index on. The size check reports a
  // table that is too short, before the loop below indexes into it.
  EXPECT_GE(player.GetAnimTable().size(), static_cast<size_t>(Pellidor::kPlayerJumpAnim + DirectionCount));
  EXPECT_GE(partner.GetAnimTable().size(), static_cast<size_t>(Pellidor::kPartnerJumpAnim + DirectionCount));
  // Each facing has its own cell of her sheet, after the shared layout's six pages.
  constexpr int kFirstJumpFrame = 6 * kFramesPerPage;
  for (int d = 0; d < DirectionCount; ++d) {
    SCOPED_TRACE("facing " + std::to_string(d));
    for (const auto& [actor, first] : {std::pair{&player, Pellidor::kPlayerJumpAnim},
                                       std::pair{&partner, Pellidor::kPartnerJumpAnim}}) {
      const AnimDef& pose = actor->GetAnimTable()[static_cast<size_t>(first + d)];
      ASSERT_GT(pose.frameCount, 0);
      // Every frame of a pose shows the same sheet cell, so she holds one picture for the whole
      // jump. Facing 0 uses the first cell after the shared pages and facing 7 the eighth.
      for (int f = 0; f < pose.frameCount; ++f) EXPECT_EQ(pose.SheetFrame(f), kFirstJumpFrame + d);
      // A pose must take some time: with a duration of zero the animation would be over as soon as
      // it began.
      EXPECT_GT(pose.Duration(), 0.0f);
    }
  }
}

TEST_F(PellidorTest, TheStanceFollowsTheGearTwoWeaponsBeforeTwoHanded) {
  ASSERT_NO_FATAL_FAILURE(loadWeaponKinds());
  using enum eOverlayKind;
  // The expected overlays are compared by address, not by content, so both sides must come from
  // the same shared sets. The references returned here are therefore kept as pointers and never
  // copied.
  const eOverlaySide side = eOverlaySide::PlayerSide;
  const EquipOverlaySet* plainSwing = &WeaponOverlay(Attack, side, false);
  const EquipOverlaySet* heavySwing = &WeaponOverlay(Attack, side, true);
  const EquipOverlaySet* secondWeaponIdle = &WeaponOverlay(Idle, side);
  const EquipOverlaySet* shieldIdle = &ShieldOverlay(Idle, side);
  struct Case {
    const char* what;
    int weapon;       // -1 none
    int shieldSlot;   // 0 none, 1 a shield, 2 a second weapon
    const EquipOverlaySet* weaponSwing;  // slot 0's attack overlay
    const EquipOverlaySet* secondIdle;   // slot 1's idle overlay
  };
  // The last row decides between two rules that both apply: a two-handed first weapon together
  // with a second one keeps the plain swing and shows the second weapon's idle. A thrusting weapon
  // brings the heavy swing whether it is held in one hand or two.
  const Case cases[] = {
      {"nothing", -1, 0, nullptr, nullptr},
      {"one plain weapon", kPlainWeapon, 0, plainSwing, nullptr},
      {"one plain weapon and a shield", kPlainWeapon, 1, plainSwing, shieldIdle},
      {"a one-handed thrust", kThrust, 0, heavySwing, nullptr},
      {"two-handed", kTwoHanded, 0, plainSwing, nullptr},
      {"two-handed thrust", kTwoHandedThrust, 0, heavySwing, nullptr},
      {"two weapons", kPlainWeapon, 2, plainSwing, secondWeaponIdle},
      {"two weapons, the first two-handed", kTwoHanded, 2, plainSwing, secondWeaponIdle},
  };
  CActor& p = cast(kPellidor, eActorCategory::Player, 0, 4, 3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Gear is written straight into the slots, without the usual equipping, so nothing is
    // refreshed until the call below. Both slots are set on every pass, null included, so that no
    // row inherits the gear of the row before.
    p.equipment_[static_cast<size_t>(eEquipSlot::Weapon)] =
        c.weapon >= 0 ? keptItem(eItemCategory::Weapon, c.weapon) : nullptr;
    p.equipment_[static_cast<size_t>(eEquipSlot::Shield)] =
        c.shieldSlot == 2 ? keptItem(eItemCategory::Weapon, kPlainWeapon)
        : c.shieldSlot == 1 ? keptItem(eItemCategory::Shield, 0)
                            : nullptr;
    p.RefreshEquipOverlays();  // the actor's refresh asks her behaviour last
    EXPECT_EQ(p.GetEquipOverlay(4), c.weaponSwing);
    EXPECT_EQ(p.GetEquipOverlay(1), c.secondIdle);
  }
  p.equipment_ = {};

  // An enemy keeps its records and overlays whatever it holds.
  CActor& enemy = cast(kPellidor, eActorCategory::Enemy, 2, 6, 3);
  // The table is copied before the weapon goes in, because the getter gives the actor's live
  // table; holding only a reference would compare it with itself.
  const std::vector<AnimDef> before = enemy.GetAnimTable();
  enemy.equipment_[static_cast<size_t>(eEquipSlot::Weapon)] = keptItem(eItemCategory::Weapon, kPlainWeapon);
  enemy.GetBehaviour()->RefreshEquipAnimations();
  EXPECT_EQ(enemy.GetEquipOverlay(4), nullptr);
  EXPECT_EQ(enemy.GetAnimTable().size(), before.size());
  enemy.equipment_ = {};
}

// Foes are taken in list order. One beyond the reach is passed over, and the first within it
// decides alone: four steps off allows the jump, three steps off refuses it even if a better one
// follows. With reach 4, foes at (6,3) then (7,3) give no, the reverse order yes.
TEST_F(PellidorTest, TheFirstFoeInTheListDecidesTheLongJump) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> foes;  // in the floor's actor order
    bool usable;
  };
  // The partner stands at (3,3); its reach at level 1 is 4 steps.
  const Case cases[] = {
      {"a foe four steps off", {{7, 3}}, true},
      {"a foe three steps off comes first", {{6, 3}, {7, 3}}, false},
      {"a foe in reach comes first", {{7, 3}, {6, 3}}, true},
      {"only a foe beyond the reach", {{9, 3}}, false},
      {"a far foe passed over, then one in reach", {{10, 3}, {7, 3}}, true},
      {"no foe", {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    freshFloor();
    CActor& partner = cast(kPellidor, eActorCategory::Friend, 0, 3, 3);
    // The order of casting is the order in the floor's list, so the rows of the table must be cast
    // exactly as written. Sorting them by distance would remove what rows two and three compare.
    for (const auto& [col, row] : c.foes) cast(kPellidorFoe, eActorCategory::Enemy, 0, col, row);
    EXPECT_EQ(partner.GetBehaviour()->GetAttackMethod(5)->CanUse(&partner), c.usable);
  }
  // Hidden and friendly actors do not count.
  freshFloor();
  CActor& partner = cast(kPellidor, eActorCategory::Friend, 0, 3, 3);
  CActor& hidden = cast(kPellidorFoe, eActorCategory::Enemy, 0, 5, 3);
  // Two steps away and first in the list, this foe would refuse the jump if it counted. The
  // non-player beside her would do the same, so a yes means that both were passed over and the foe
  // at (7,3) decided.
  hidden.conditions_.Add(static_cast<int>(eConditionType::Stealth), 10, true);
  cast(kPellidorFoe, eActorCategory::NonPlayer, 0, 4, 4);
  cast(kPellidorFoe, eActorCategory::Enemy, 0, 7, 3);
  EXPECT_TRUE(partner.GetBehaviour()->GetAttackMethod(5)->CanUse(&partner));
  EXPECT_EQ(JumpAttackFar::ReachOfLevel(1), 4);
  EXPECT_EQ(JumpAttackFar::ReachOfLevel(25), 6);
}

// Room and distance choose the turns away and a factor per cell, and the power is distance x
// factor + 1. Four cells within the room give 4 x 0.25 + 1 = 2 and one turn; four cells out of it
// give 4 x 0.6 + 1 = 3.4 and two turns.
TEST_F(PellidorTest, TheLongJumpsTurnsAndPowerComeFromTheRoomAndTheDistance) {
  struct Case {
    const char* what;
    std::pair<int, int> partner;
    std::pair<int, int> foe;
    int turns;
    float power;
  };
  const Case cases[] = {
      {"in the partner's room", {3, 3}, {7, 3}, 1, 4 * 0.25f + 1.0f},
      {"out of the room", {7, 3}, {11, 3}, 2, 4 * 0.6f + 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    freshFloor();
    hideEverything();
    CActor& partner = cast(kPellidor, eActorCategory::Friend, 0, c.partner.first, c.partner.second);
    CActor& foe = cast(kPellidorFoe, eActorCategory::Enemy, 0, c.foe.first, c.foe.second);
    use(partner, 5);
    Pellidor& b = pellidorOf(partner);
    EXPECT_EQ(b.jumpTargetHandle, foe.GetHandle());
    EXPECT_EQ(b.jumpTurnsLeft, c.turns);
    EXPECT_FLOAT_EQ(b.jumpPower, c.power);
    EXPECT_NE(partner.objFlags_ & GameObjFlags::Inactive, 0u) << "off the floor";
    // Her old cell has to be free again once she is up, or others would be stopped by an actor
    // that is not there.
    EXPECT_EQ(map_.GetCell(c.partner.first, c.partner.second)->GetObj(eGameObjType::Actor), nullptr);
  }
  // FlightOf can be asked without an actor, which reaches distances that the small floor makes
  // awkward. Ten cells outside the room give four turns and a factor of 1, so the power would be
  // 10 x 1 + 1 = 11.
  const JumpAttackFar::Flight far = JumpAttackFar::FlightOf(false, 10);
  EXPECT_EQ(far.turns, 4);
  EXPECT_FLOAT_EQ(far.factor, 1.0f);
  EXPECT_EQ(JumpAttackFar::FlightOf(false, 8).turns, 3);
  EXPECT_EQ(JumpAttackFar::FlightOf(true, 7).turns, 2);
}

// Follows one whole chain: take-off, one turn away, landing, take-off again, then home. It runs
// seen and unseen because the landing must have the same effect whether or not its pictures are
// played.
TEST_F(PellidorTest, ThePartnerLandsOnItsTargetChainsOnAndComesBackBesideThePlayer) {
  for (const bool seen : {true, false}) {
    SCOPED_TRACE(seen ? "seen" : "unseen");
    freshFloor();
    if (!seen) hideEverything();
    CActor& partner = cast(kPellidor, eActorCategory::Friend, 0, 3, 3);
    // A thousand points keep both foes alive through the landing. If one died, the choice of the
    // next target would narrow and the checks on the chain would no longer cover it.
    CActor& foe = cast(kPellidorFoe, eActorCategory::Enemy, 0, 7, 3, 1000);
    CActor& near = cast(kPellidorFoe, eActorCategory::Enemy, 0, 7, 4, 1000);
    use(partner, 5);
    Pellidor& b = pellidorOf(partner);
    ASSERT_EQ(b.jumpTargetHandle, foe.GetHandle());
    b.OnTurnAI();
    ASSERT_EQ(partner.objFlags_ & GameObjFlags::Inactive, 0u);
    ASSERT_TRUE(partner.GetBehaviour()->PerformAttack());
    settle();
    EXPECT_LT(foe.hp_, 1000) << "the landing";
    EXPECT_LT(near.hp_, 1000) << "the foe beside it";
    EXPECT_EQ(b.jumpTurnsLeft, 1);
    // The next target comes from a draw that the test does not seed, so the other foe, the same
    // foe and the player are all accepted. Naming one of them would tie the test to the state of
    // the random generator.
    EXPECT_TRUE(b.jumpTargetHandle == near.GetHandle() || b.jumpTargetHandle == player_->GetHandle() ||
                b.jumpTargetHandle == foe.GetHandle());
    EXPECT_NE(partner.objFlags_ & GameObjFlags::Inactive, 0u) << "back in the air";

    // Heading home: down beside the player, the jump over.
    b.jumpTargetHandle = player_->GetHandle();
    b.jumpTurnsLeft = 1;
    b.OnTurnAI();
    ASSERT_TRUE(partner.GetBehaviour()->PerformAttack());
    settle();
    EXPECT_EQ(b.jumpTargetHandle, -1);
    EXPECT_EQ(partner.objFlags_ & GameObjFlags::Inactive, 0u);
    // Her own coordinates and the grid have to agree after the landing. Checking the cell's
    // occupant as well catches a return that moves her position but forgets to link her to the
    // map.
    EXPECT_EQ(map_.GetCellAt(partner.GetPoints())->GetObj(eGameObjType::Actor), &partner);
    EXPECT_LE(CDungeonMap::GetDistance(partner.GetPoints(), player_->GetPoints()), 1);
    EXPECT_EQ(partner.drawLayer_, 1);
  }
}

// The hop leaves and returns within one use. With the foe two cells off, the power is 2 x 0.25 + 1
// = 1.5. The second foe at (6,3) touches the target and not her, so its loss can only come from
// the blow spreading around the target.
TEST_F(PellidorTest, TheHopStrikesTheTargetAndItsNeighboursHarderFromFarther) {
  hideEverything();
  CActor& partner = cast(kPellidor, eActorCategory::Friend, 0, 3, 3);
  CActor& foe = cast(kPellidorFoe, eActorCategory::Enemy, 0, 5, 3, 1000);
  CActor& beside = cast(kPellidorFoe, eActorCategory::Enemy, 0, 6, 3, 1000);
  CActor& friendly = cast(kPellidorFoe, eActorCategory::NonPlayer, 0, 5, 4, 1000);
  use(partner, 4, &foe);
  auto* hop = methodAt<JumpAttackNear>(partner, 4);
  EXPECT_FLOAT_EQ(hop->power_, 2 * 0.25f + 1.0f);
  EXPECT_LT(foe.hp_, 1000);
  EXPECT_LT(beside.hp_, 1000);
  EXPECT_EQ(friendly.hp_, 1000) << "not a foe";
  EXPECT_EQ(partner.GetPoints(), (Orrin::Primitive::QzPoint{3, 3})) << "back where it started";
}

// The plan is made in Prepare, before anything moves: start cell, landing cell and target. With
// nobody on the line she aims three cells ahead, at (4,3); a foe within reach moves the landing
// onto its cell, nearer or farther.
TEST_F(PellidorTest, ThePlayersJumpPlansItsLandingAlongHerFacing) {
  struct Case {
    const char* what;
    uint16_t cannon;  // 0: no orb
    std::vector<std::pair<int, int>> walls;
    std::vector<std::pair<int, int>> foes;
    std::pair<int, int> landing;
    bool target;
  };
  // She stands at (1,3) facing east.
  const Case cases[] = {
      {"nothing on the line", 0, {}, {}, {4, 3}, false},
      {"a foe six cells off, out of reach", 0, {}, {{7, 3}}, {4, 3}, false},
      {"the same foe with CannonShot 8", 8, {}, {{7, 3}}, {7, 3}, true},
      {"a foe two cells off", 0, {}, {{3, 3}}, {3, 3}, true},
      {"a wall in the way, passed over", 0, {{3, 3}}, {}, {4, 3}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    freshFloor();
    CActor& p = cast(kPellidor, eActorCategory::Player, 0, 1, 3);
    p.facing_ = 2;
    // The orb must be worn before Prepare, as the reach is worked out there. The foe at (7,3) is
    // six cells off and gives no target without the orb, and is the landing with it.
    if (c.cannon != 0) wearWithOrb(p, eEquipSlot::Weapon, eOrbType::CannonShot, c.cannon);
    for (const auto& [col, row] : c.walls) wall(col, row);
    CActor* foe = nullptr;
    for (const auto& [col, row] : c.foes) foe = &cast(kPellidorFoe, eActorCategory::Enemy, 0, col, row);
    CAttackMethod* jump = p.GetBehaviour()->GetAttackMethod(3);
    jump->Prepare(&p, nullptr, nullptr);
    ASSERT_TRUE(jump->CanExecute());
    Pellidor& b = pellidorOf(p);
    EXPECT_EQ(b.jumpStartCell, map_.GetCell(1, 3));
    EXPECT_EQ(b.jumpLandingCell, map_.GetCell(c.landing.first, c.landing.second));
    EXPECT_EQ(b.jumpTargetHandle, c.target && foe != nullptr ? foe->GetHandle() : -1);
  }
}

TEST_F(PellidorTest, ThePlayerTakesOffAndLandsOnHerNextTurn) {
  CActor& p = cast(kPellidor, eActorCategory::Player, 0, 1, 3, 500);
  p.facing_ = 2;
  CActor& foe = cast(kPellidorFoe, eActorCategory::Enemy, 0, 4, 3, 1000);
  CActor& beside = cast(kPellidorFoe, eActorCategory::Enemy, 0, 5, 3, 1000);
  // The gauge is filled first, so reading 0 after the take-off means it was spent. A gauge that
  // was empty from the start would prove nothing.
  p.AddActionPoints(100);
  use(p, 3);
  Pellidor& b = pellidorOf(p);
  EXPECT_EQ(p.GetActionGauge(), 0) << "her turn is spent";
  EXPECT_NE(p.objFlags_ & GameObjFlags::Inactive, 0u) << "in the air";
  ASSERT_EQ(b.jumpTargetHandle, foe.GetHandle());

  // The take-off only plans and leaves the floor; the foes are untouched until this hook queues
  // the landing. settle then lets the queued actions run before anything is read.
  b.OnTurnStartAI();  // queues the landing
  settle();
  EXPECT_LT(foe.hp_, 1000);
  EXPECT_LT(beside.hp_, 1000) << "the foe beside the landing, at half power";
  EXPECT_EQ(p.objFlags_ & GameObjFlags::Inactive, 0u);
  EXPECT_EQ(map_.GetCellAt(p.GetPoints())->GetObj(eGameObjType::Actor), &p);
  // The foe survives and still holds the cell she aimed at, so she needs another one. It must be
  // next to the foe along a row or a column, since a diagonal neighbour would measure 2.
  EXPECT_EQ(PellidorManhattanOf(p.GetPoints(), foe.GetPoints()), 1) << "beside the foe she came down on";
  EXPECT_EQ(b.jumpTargetHandle, -1);
  EXPECT_EQ(b.jumpStartCell, nullptr);
  const int before = foe.hp_;
  // The landing cleared the start cell, so this second turn start finds no jump to finish. Had it
  // been left set, she would strike again every turn without having leapt.
  b.OnTurnStartAI();
  settle();
  EXPECT_EQ(foe.hp_, before) << "one landing per jump";
}

// The foe is eight columns from the planned cell (4,3), as if it had walked off while she was in
// the air. The landing gets it as its target all the same and must weigh its present distance: no
// damage, and she comes down on the planned cell.
TEST_F(PellidorTest, ATargetThatWalkedTooFarIsNotStruck) {
  CActor& p = cast(kPellidor, eActorCategory::Player, 0, 1, 3);
  CActor& foe = cast(kPellidorFoe, eActorCategory::Enemy, 0, 12, 5, 1000);
  Pellidor& b = pellidorOf(p);
  // She has to be off the grid as after a real take-off, because the landing is what links her
  // again. The three fields below then describe the jump that was planned.
  map_.UnlinkGameObj(&p);
  b.jumpStartCell = map_.GetCell(1, 3);
  b.jumpLandingCell = map_.GetCell(4, 3);
  b.jumpTargetHandle = foe.GetHandle();
  use(p, Pellidor::kPlayerLandingIndex, &foe);
  EXPECT_EQ(foe.hp_, 1000);
  EXPECT_EQ(p.GetPoints(), (Orrin::Primitive::QzPoint{4, 3})) << "on the planned cell";
  EXPECT_EQ(methodAt<JumpAttackLandingPlayer>(p, Pellidor::kPlayerLandingIndex)->LastStandingCell(),
            map_.GetCell(4, 3));
}

// Landings sit in the lists like any other method, so the ordinary choice of an attack can come
// across them. CanUse has to say no while no jump is under way.
TEST_F(PellidorTest, TheLandingsRefuseWithoutTheirJump) {
  CActor& p = cast(kPellidor, eActorCategory::Player, 0, 1, 3);
  EXPECT_EQ(use(p, Pellidor::kPlayerLandingIndex), ActionAdded::Refused) << "no jump planned";
  for (int i : {Pellidor::kPlayerLandingIndex}) EXPECT_FALSE(p.GetBehaviour()->GetAttackMethod(i)->CanUse(&p));
  CActor& partner = cast(kPellidor, eActorCategory::Friend, 0, 3, 3);
  for (int i : {Pellidor::kPartnerLandingIndex, Pellidor::kPartnerReturnIndex}) {
    EXPECT_FALSE(partner.GetBehaviour()->GetAttackMethod(i)->CanUse(&partner)) << i;
  }
  // A plain fighter carrying the jumps is refused: they read her jump state.
  CActor& other = cast(kPellidorFoe, eActorCategory::Friend, 0, 5, 5);
  // The jump reads its state from the user's behaviour, and a plain fighter's is of another class.
  // Prepare must get through that without the jump fields and leave the method unable to execute.
  partner.GetBehaviour()->GetAttackMethod(5)->Prepare(&other, nullptr, nullptr);
  EXPECT_FALSE(partner.GetBehaviour()->GetAttackMethod(5)->CanExecute());
  EXPECT_FALSE(partner.GetBehaviour()->GetAttackMethod(5)->CanUse(&other));
}

TEST_F(PellidorTest, TheLimbsStrikeAlongTheFiveListedLinesOnly) {
  // Facing east (2) the lines run west-north-west... : +3 south-west, -3 north-west, +2 south, -2 north, 0 east.
  EXPECT_EQ(LongArmLongLeg::LineDirection(2, 0), 5);
  EXPECT_EQ(LongArmLongLeg::LineDirection(2, 1), 7);
  EXPECT_EQ(LongArmLongLeg::LineDirection(2, 2), 4);
  EXPECT_EQ(LongArmLongLeg::LineDirection(2, 3), 0);
  EXPECT_EQ(LongArmLongLeg::LineDirection(2, 4), 2);
  EXPECT_EQ(LongArmLongLeg::LineDirection(0, 1), 5) << "wraps";
  for (const bool seen : {true, false}) {
    SCOPED_TRACE(seen ? "seen" : "unseen");
    freshFloor();
    if (!seen) hideEverything();
    CActor& p = cast(kPellidor, eActorCategory::Player, 0, 4, 3);
    p.facing_ = 2;
    // One foe on each listed line, and one on each line she never reaches: behind her and the front diagonals.
    CActor& east = cast(kPellidorFoe, eActorCategory::Enemy, 0, 6, 3, 1000);
    CActor& south = cast(kPellidorFoe, eActorCategory::Enemy, 0, 4, 5, 1000);
    CActor& north = cast(kPellidorFoe, eActorCategory::Enemy, 0, 4, 1, 1000);
    CActor& southWest = cast(kPellidorFoe, eActorCategory::Enemy, 0, 2, 5, 1000);
    CActor& northWest = cast(kPellidorFoe, eActorCategory::Enemy, 0, 3, 2, 1000);
    CActor& west = cast(kPellidorFoe, eActorCategory::Enemy, 0, 2, 3, 1000);
    CActor& northEast = cast(kPellidorFoe, eActorCategory::Enemy, 0, 5, 2, 1000);
    CActor& southEast = cast(kPellidorFoe, eActorCategory::Enemy, 0, 6, 5, 1000);
    CActor& behindEast = cast(kPellidorFoe, eActorCategory::Enemy, 0, 7, 3, 1000);
    use(p, 2);
    for (CActor* hit : {&east, &south, &north, &southWest, &northWest}) EXPECT_LT(hit->hp_, 1000);
    for (CActor* missed : {&west, &northEast, &southEast}) EXPECT_EQ(missed->hp_, 1000);
    EXPECT_EQ(behindEast.hp_, 1000) << "the first on a line stops the limb";
  }
}

// The orb does two things: it lengthens the reach and lets the limbs pass walls. Counted from
// column 1, a foe in column 6 is five cells off and one in column 7 is six; the wall at (3,3)
// stands between her and the foe in column 4.
TEST_F(PellidorTest, CannonShotLengthensTheLimbsThroughWalls) {
  EXPECT_EQ(LongArmLongLeg::ReachOf(0), 5);
  EXPECT_EQ(LongArmLongLeg::ReachOf(3), 6);
  struct Case {
    const char* what;
    uint16_t cannon;
    bool wallBetween;
    int foeColumn;
    bool struck;
  };
  const Case cases[] = {
      {"five cells off", 0, false, 6, true},
      {"six cells off without the orb", 0, false, 7, false},
      {"six cells off with CannonShot 3", 3, false, 7, true},
      {"behind a wall", 0, true, 4, false},
      {"behind a wall with CannonShot 3", 3, true, 4, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    freshFloor();
    hideEverything();
    CActor& p = cast(kPellidor, eActorCategory::Player, 0, 1, 3);
    p.facing_ = 2;
    if (c.cannon != 0) wearWithOrb(p, eEquipSlot::Weapon, eOrbType::CannonShot, c.cannon);
    if (c.wallBetween) wall(3, 3);
    CActor& foe = cast(kPellidorFoe, eActorCategory::Enemy, 0, c.foeColumn, 3, 1000);
    use(p, 2);
    EXPECT_EQ(foe.hp_ < 1000, c.struck);
  }
}

// The orb's bonus must be worked out anew for each use. If it were added to the stored range, a
// foe just out of reach would be struck on the second or third use; if it were lost, the foe at
// the edge would be missed. The ring's 10 cells grow to 11 with CannonShot 2, which is column 12.
TEST_F(PellidorTest, ASecondUseOfTheLimbsOrTheRingKeepsItsReach) {
  addTexts({{"const_g_pszHulaHoop_1", "{0} throws a ring"}});
  struct Case {
    const char* what;
    int method;
    uint16_t cannon;
    int foeColumn;  // she stands at column 1, facing east
    bool struck;
  };
  const Case cases[] = {
      {"the limbs at six cells with CannonShot 3", 2, 3, 7, true},
      {"the limbs at seven cells with CannonShot 3", 2, 3, 8, false},
      {"the ring at eleven cells with CannonShot 2", 1, 2, 12, true},
      {"the ring at twelve cells with CannonShot 2", 1, 2, 13, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    freshFloor();
    hideEverything();
    CActor& p = cast(kPellidor, eActorCategory::Player, 0, 1, 3);
    p.facing_ = 2;
    wearWithOrb(p, eEquipSlot::Weapon, eOrbType::CannonShot, c.cannon);
    // The life is large enough to outlast three uses, and each use is compared with the life just
    // before it. A comparison with the starting life would pass every later use once the first had
    // struck.
    CActor& foe = cast(kPellidorFoe, eActorCategory::Enemy, 0, c.foeColumn, 3, 100000);
    for (int n = 1; n <= 3; ++n) {
      const int before = foe.hp_;
      use(p, c.method);
      EXPECT_EQ(foe.hp_ < before, c.struck) << "use " << n;
    }
  }
}

// Each line has 5 colours x 4 images = 20 entries. Only the line to the east has a foe, yet all
// lines must have their strands, because the limbs are shown whether or not they strike.
TEST_F(PellidorTest, EachLimbSheSeesIsFiveColouredStrandsOfFourFadingImages) {
  map_.SetDark(false);
  CActor& p = cast(kPellidor, eActorCategory::Player, 0, 4, 3);
  p.facing_ = 2;
  cast(kPellidorFoe, eActorCategory::Enemy, 0, 6, 3, 1000);
  use(p, 2);
  const auto& strands = methodAt<LongArmLongLeg>(p, 2)->LastStrands();
  ASSERT_EQ(strands.size(), static_cast<size_t>(LongArmLongLeg::kLineCount * 5 * 4));
  for (int line = 0; line < LongArmLongLeg::kLineCount; ++line) {
    SCOPED_TRACE("line " + std::to_string(line));
    std::map<eEffectType, int> images;
    std::map<int, int> alphas;
    for (const LongArmLongLeg::StrandImage& s : strands) {
      if (s.line != line) continue;
      ++images[s.image];
      ++alphas[s.alpha];
    }
    const std::map<eEffectType, int> eachColourFourTimes = {
        {eEffectType::PellidorShot_blue, 4}, {eEffectType::PellidorShot_green, 4},
        {eEffectType::PellidorShot_purple, 4}, {eEffectType::PellidorShot_red, 4},
        {eEffectType::PellidorShot_yellow, 4}};
    EXPECT_EQ(images, eachColourFourTimes);
    // The four images of a strand rise in steps of 70: 45, 115, 185, 255. Each value occurs five
    // times per line, once for each colour, so a colour that skipped a step would upset the
    // counts.
    EXPECT_EQ(alphas, (std::map<int, int>{{45, 5}, {115, 5}, {185, 5}, {255, 5}}));
  }

  freshFloor();
  // freshFloor gives a floor that can be seen, so hiding has to follow it and come before the
  // skill is used. The list must then be empty, as strands are made for a viewer only.
  hideEverything();
  CActor& unseen = cast(kPellidor, eActorCategory::Player, 0, 4, 3);
  unseen.facing_ = 2;
  use(unseen, 2);
  EXPECT_TRUE(methodAt<LongArmLongLeg>(unseen, 2)->LastStrands().empty()) << "nobody sees the limbs";
}

// Twenty rings are made if the boss is seen and none otherwise. The boss has rank 0, so the rain
// is at index 1; with the curse in the list it would be at 2.
TEST_F(PellidorTest, TheRainThrowsUpTwentyRingsOnlyWhenSeen) {
  addTexts({{"const_g_pszBeNotDefeatedByTheRainMessage_0", "{0} calls the rain"}});
  for (const bool seen : {true, false}) {
    SCOPED_TRACE(seen ? "seen" : "unseen");
    freshFloor();
    if (seen) map_.SetDark(false);
    else hideEverything();
    CActor& boss = cast(kPellidor, eActorCategory::Boss, 0, 4, 3);
    use(boss, 1);
    EXPECT_EQ(methodAt<BeNotDefeatedByTheRain>(boss, 1)->LastRings(), seen ? BeNotDefeatedByTheRain::kRainCells : 0);
  }
}

// A diamond of radius 3 without its centre has 4 + 8 + 12 = 24 cells, all on the grid around
// (4,3). The rain takes 20 different ones, so an evenly drawn cell stays dry about one time in
// six. Damage is compared with the recorded cells and not assumed.
TEST_F(PellidorTest, TheRainFallsOnTwentyCellsAndSparesTheBossesAllies) {
  addTexts({{"const_g_pszBeNotDefeatedByTheRainMessage_0", "{0} calls the rain"}});
  int drySpells = 0;
  for (uint32_t seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    freshFloor();
    hideEverything();
    // The seed is set after the floor is renewed, so draws made while building it don't shift
    // those of the rain. Six seeds give six different patterns to check.
    GameRandom::Instance().setSeed(seed);
    CActor& boss = cast(kPellidor, eActorCategory::Boss, 0, 4, 3);
    CActor& ally = cast(kPellidorFoe, eActorCategory::Enemy, 0, 5, 3, 1000);
    CActor& foe = cast(kPellidorFoe, eActorCategory::Friend, 0, 3, 3, 1000);
    CActor& far = cast(kPellidorFoe, eActorCategory::Friend, 0, 4, 0, 1000);  // three cells north: in the area
    auto* rain = methodAt<BeNotDefeatedByTheRain>(boss, 1);
    ASSERT_NE(rain, nullptr);
    use(boss, 1);
    const auto& cells = rain->LastRain();
    ASSERT_EQ(cells.size(), static_cast<size_t>(BeNotDefeatedByTheRain::kRainCells));
    const auto rainedOn = [&](const CActor& a) {
      return std::find(cells.begin(), cells.end(), a.GetPoints()) != cells.end();
    };
    EXPECT_EQ(foe.hp_ < 1000, rainedOn(foe));
    EXPECT_EQ(far.hp_ < 1000, rainedOn(far));
    // The enemy stands right beside the boss and so will often be in the rain, but shares its
    // side. It must lose nothing whatever the seed.
    EXPECT_EQ(ally.hp_, 1000) << "its ally stays dry";
    for (const auto& at : cells) {
      EXPECT_LE(PellidorManhattanOf(at, boss.GetPoints()), 3);
      EXPECT_GE(PellidorManhattanOf(at, boss.GetPoints()), 1);
      EXPECT_EQ(std::count(cells.begin(), cells.end(), at), 1);
    }
    drySpells += rainedOn(foe) ? 0 : 1;
  }
  // Guards the comparison above from being empty: if the foe were dry under all six seeds, its
  // damage check would hold without a drop having struck it.
  EXPECT_LT(drySpells, 6) << "the foe beside it is rained on now and then";
}

TEST_F(PellidorTest, ALoneTargetOfTheLimbsOrTheRainHasNoAverage) {
  addTexts({{"const_g_pszBeNotDefeatedByTheRainMessage_0", "{0} calls the rain"}});
  hideEverything();
  CActor& p = cast(kPellidor, eActorCategory::Player, 0, 1, 3);
  p.facing_ = 2;
  cast(kPellidorFoe, eActorCategory::Enemy, 0, 3, 3, 1000);
  use(p, 2);
  // With one target struck, an average would repeat the single number, so no such line may be
  // logged. The second half adds a foe at (1,5), two cells south of her and on another of the
  // limbs' lines, and must find the line.
  for (const std::string& line : lines()) EXPECT_EQ(line.find("on average"), std::string::npos) << line;
  freshFloor();
  hideEverything();
  CActor& p2 = cast(kPellidor, eActorCategory::Player, 0, 1, 3);
  p2.facing_ = 2;
  cast(kPellidorFoe, eActorCategory::Enemy, 0, 3, 3, 1000);
  cast(kPellidorFoe, eActorCategory::Enemy, 0, 1, 5, 1000);
  use(p2, 2);
  bool average = false;
  for (const std::string& line : lines()) average = average || line.find("on average") != std::string::npos;
  EXPECT_TRUE(average) << "two struck";
}

// What is shown must not change what happens. A draw taken only for the pictures, for example,
// would shift the later ones and end the seen run differently from the unseen run with the same
// seed.
TEST_F(PellidorTest, TheSkillsEndAlikeSeenOrUnseen) {
  addTexts({{"const_g_pszBeNotDefeatedByTheRainMessage_0", "{0} calls the rain"}});
  // The actors are cast inside the lambda so that every run builds its own; the pointers returned
  // belong to that run's floor. The order of the list has to stay the same from run to run.
  ExpectSeenAndUnseenAlike(SkillRun(5, [this] {
                             CActor& p = cast(kPellidor, eActorCategory::Player, 0, 4, 3);
                             p.facing_ = 2;
                             CActor& a = cast(kPellidorFoe, eActorCategory::Enemy, 0, 6, 3, 1000);
                             CActor& b = cast(kPellidorFoe, eActorCategory::Enemy, 0, 4, 5, 1000);
                             use(p, 2);
                             return std::vector<CActor*>{&p, &a, &b};
                           }),
                           "the limbs");
  ExpectSeenAndUnseenAlike(SkillRun(5, [this] {
                             CActor& boss = cast(kPellidor, eActorCategory::Boss, 0, 4, 3);
                             CActor& a = cast(kPellidorFoe, eActorCategory::Friend, 0, 3, 3, 1000);
                             CActor& b = cast(kPellidorFoe, eActorCategory::Friend, 0, 5, 4, 1000);
                             use(boss, 1);
                             return std::vector<CActor*>{&boss, &a, &b};
                           }),
                           "the rain");
  ExpectSeenAndUnseenAlike(SkillRun(5, [this] {
                             CActor& partner = cast(kPellidor, eActorCategory::Friend, 0, 3, 3);
                             CActor& a = cast(kPellidorFoe, eActorCategory::Enemy, 0, 5, 3, 1000);
                             CActor& b = cast(kPellidorFoe, eActorCategory::Enemy, 0, 6, 3, 1000);
                             use(partner, 4, &a);
                             return std::vector<CActor*>{&partner, &a, &b};
                           }),
                           "the hop");
}

// Two rules are checked apart. CanUse refuses when a foe stands next to the partner; CanTarget
// accepts only foes next to the player. The second holds for the partner alone, so the same method
// asked on behalf of an enemy accepts a foe far from the player.
TEST_F(PellidorTest, ThePartnerThrowsItsRingOnlyWithNoFoeBesideItAtFoesBesideThePlayer) {
  CActor& partner = cast(kPellidor, eActorCategory::Friend, 0, 5, 3);
  CAttackMethod* hoop = partner.GetBehaviour()->GetAttackMethod(1);
  ASSERT_NE(dynamic_cast<HulaHoop*>(hoop), nullptr);
  EXPECT_EQ(hoop->sightRange_, 3);
  EXPECT_TRUE(hoop->CanUse(&partner));
  CActor& besidePlayer = cast(kPellidorFoe, eActorCategory::Enemy, 0, 3, 2);
  CActor& away = cast(kPellidorFoe, eActorCategory::Enemy, 0, 7, 5);
  EXPECT_TRUE(hoop->CanTarget(&partner, &besidePlayer));
  EXPECT_FALSE(hoop->CanTarget(&partner, &away)) << "not next to the player";
  CActor& enemyHooper = cast(kPellidor, eActorCategory::Enemy, 0, 7, 1);
  EXPECT_TRUE(hoop->CanTarget(&enemyHooper, &away)) << "only the partner looks to the player";
  // The cell (6,4) is diagonal to the partner at (5,3), so corners count as beside it. The foes
  // cast earlier are farther off and would not have caused the refusal.
  cast(kPellidorFoe, eActorCategory::Enemy, 0, 6, 4);
  EXPECT_FALSE(hoop->CanUse(&partner)) << "a foe beside it";
  CActor& lone = cast(kPellidor, eActorCategory::Friend, 0, 10, 3);
  cast(kPellidorFoe, eActorCategory::NonPlayer, 0, 11, 3);
  EXPECT_TRUE(hoop->CanUse(&lone)) << "a bystander beside it is no foe";
}

// ThrowOf turns a draw from 0 to 99 into a throw, and the partner's rows sit on both sides of each
// boundary: 69 and 70, 89 and 90. Its many-hit throw has 7 hits plus the second draw, with power
// 1/hits + 0.1: 7 hits add up to 1.7 and 15 to 2.5.
TEST_F(PellidorTest, TheThrowsComeFromTheDraw) {
  struct Case {
    uint32_t r;
    uint32_t hitsDraw;
    int variant;
    int hits;
    float power;
    uint8_t flags;
  };
  const Case partner[] = {
      {0, 0, 0, 1, 0.75f, 0},      {69, 0, 0, 1, 0.75f, 0},        {70, 0, 1, 1, 0.5f, 4}, {89, 0, 1, 1, 0.5f, 4},
      {90, 0, 2, 7, 1 / 7.0f + 0.1f, 0}, {99, 8, 2, 15, 1 / 15.0f + 0.1f, 0},
  };
  for (const Case& c : partner) {
    const HulaHoopThrow t = HulaHoop::ThrowOf(c.r, c.hitsDraw);
    EXPECT_EQ(t.variant, c.variant) << c.r;
    EXPECT_EQ(t.hits, c.hits) << c.r;
    EXPECT_FLOAT_EQ(t.power, c.power) << c.r;
    EXPECT_EQ(t.flags, c.flags) << c.r;
  }
  const Case player[] = {{59, 0, 0, 1, 0.75f, 0}, {60, 0, 1, 1, 1.25f, 0}, {90, 0, 2, 10, 0.2f, 0}};
  for (const Case& c : player) {
    const HulaHoopThrow t = HulaHoopPlayer::ThrowOf(c.r);
    EXPECT_EQ(t.variant, c.variant) << c.r;
    EXPECT_EQ(t.hits, c.hits) << c.r;
    EXPECT_FLOAT_EQ(t.power, c.power) << c.r;
    // The player's throw must say that the method's flags are to be left alone. A flags value of 0
    // would not be enough, since that could also be read as an order to clear them.
    EXPECT_FALSE(t.setsFlags) << "the player's keeps its flags";
  }
  EXPECT_FLOAT_EQ(HulaHoopPlayer::ReachSeconds(1000.0f), 0.2f) << "capped";
  EXPECT_FLOAT_EQ(HulaHoop::ReachSeconds(1000.0f), 0.5f);
}

// PointAt runs the whole loop as its last argument goes from 0 to 1, with the far end at 0.5. The
// factor 0.4 is the widest swing as a part of the distance: 400 for a line of 1000.
TEST_F(PellidorTest, TheRingLoopsOutAndBackSwingingAside) {
  const FloatPoint start{0.0f, 0.0f};
  const FloatPoint end{1000.0f, 0.0f};
  const FloatPoint atStart = CCmdHulaHoopMoveLocation::PointAt(start, end, 0.4f, 0.0f);
  const FloatPoint atEnd = CCmdHulaHoopMoveLocation::PointAt(start, end, 0.4f, 0.5f);
  const FloatPoint back = CCmdHulaHoopMoveLocation::PointAt(start, end, 0.4f, 1.0f);
  EXPECT_NEAR(atStart.x, 0.0f, 1e-3f);
  EXPECT_NEAR(atEnd.x, 1000.0f, 1e-3f);
  EXPECT_NEAR(atEnd.y, 0.0f, 1e-3f);
  EXPECT_NEAR(back.x, 0.0f, 1e-3f);
  float widest = 0.0f;
  for (int i = 0; i <= 1000; ++i) {
    const FloatPoint p = CCmdHulaHoopMoveLocation::PointAt(start, end, 0.4f, static_cast<float>(i) / 1000.0f);
    widest = std::max(widest, std::abs(p.y));
    if (i == 250) {
      EXPECT_GT(p.y, 0.0f) << "one side going out";
    }
    if (i == 750) {
      EXPECT_LT(p.y, 0.0f) << "the other coming back";
    }
  }
  // The widest point falls between two of the thousand samples, so the highest sampled value can
  // lie a little under the true one. A tolerance of 1 pixel in 400 covers that.
  EXPECT_NEAR(widest, 0.4f * 1000.0f, 1.0f);

  // The step holds still before its window and ends on the far point.
  CEffect ring(nullptr);
  // 0.1 and 0.5 are the start and the end of the window, not a delay and a length. The updates sum
  // to 0.05, 0.25 and 0.55: still before it, inside it, and past it. With a length of 0.5 the step
  // would run until 0.6 and not be done yet.
  CCmdHulaHoopMoveLocation step(&ring, start, end, 0.1f, 0.5f, 0.4f);
  ring.pixelPos_ = {7.0f, 7.0f};
  EXPECT_FALSE(step.Update(0.05f));
  EXPECT_FLOAT_EQ(ring.pixelPos_.x, 7.0f);
  EXPECT_FALSE(step.Update(0.2f));
  EXPECT_TRUE(step.Update(0.3f));
  EXPECT_FLOAT_EQ(ring.pixelPos_.x, 1000.0f);
}

// The images are listed from the end of the train to its head, so the faintest comes first. Eight
// seeds are run because the draw decides the throw, and the number of images may differ with it;
// only the minimum and the two ends are fixed.
TEST_F(PellidorTest, TheRingTrainHasFourImagesAtLeastFadingBehind) {
  addTexts({{"const_g_pszHulaHoop_0", "{0} throws a ring at {1}"}});
  for (uint32_t seed = 1; seed <= 8; ++seed) {
    freshFloor();
    GameRandom::Instance().setSeed(seed);
    CActor& partner = cast(kPellidor, eActorCategory::Friend, 0, 4, 3);
    // (3,2) is a cell beside the player, which the partner's ring demands of its target. It is
    // also two steps from (4,3), inside the ring's range of 3.
    CActor& foe = cast(kPellidorFoe, eActorCategory::Enemy, 0, 3, 2, 100000);
    use(partner, 1, &foe);
    auto* hoop = methodAt<HulaHoop>(partner, 1);
    const std::vector<uint8_t>& alphas = hoop->LastAlphas();
    ASSERT_GE(alphas.size(), 4u) << seed;
    EXPECT_EQ(alphas.front(), 45) << "the last of the train";
    EXPECT_EQ(alphas.back(), 255) << "the ring itself";
    EXPECT_LT(foe.hp_, 100000) << seed;
  }
}

// The player's ring follows her facing and needs no target, so a throw with nobody ahead is still
// queued and flies. The foe at (6,4) is one row off the line and must not be caught by the swing
// of the ring, which is only a picture.
TEST_F(PellidorTest, APlayerThrowAlongAnEmptyLineStrikesNobody) {
  addTexts({{"const_g_pszHulaHoop_1", "{0} throws a ring"}});
  CActor& p = cast(kPellidor, eActorCategory::Player, 0, 4, 3);
  p.facing_ = 2;
  CActor& aside = cast(kPellidorFoe, eActorCategory::Enemy, 0, 6, 4, 1000);
  EXPECT_EQ(use(p, 1), ActionAdded::Queued);
  EXPECT_EQ(aside.hp_, 1000);
  EXPECT_GT(methodAt<HulaHoopPlayer>(p, 1)->LastReachTime(), 0.0f);
  CActor& ahead = cast(kPellidorFoe, eActorCategory::Enemy, 0, 9, 3, 1000);
  use(p, 1);
  EXPECT_LT(ahead.hp_, 1000);
  // A set target out of the line's reach is refused.
  CActor& off = cast(kPellidorFoe, eActorCategory::Enemy, 0, 7, 5, 1000);
  // A target given by the caller is checked against the line: (7,5) is neither ahead nor on it.
  // The use is refused outright and does not fall back to the foe at (9,3), who could be struck.
  EXPECT_EQ(use(p, 1, &off), ActionAdded::Refused);
}

TEST_F(PellidorTest, TheHoopEndsAlikeSeenOrUnseen) {
  addTexts({{"const_g_pszHulaHoop_0", "{0} throws a ring at {1}"}, {"const_g_pszHulaHoop_1", "{0} throws a ring"}});
  // The kind of throw depends on the draw, so one seed would compare only one kind. Three seeds
  // give the comparison more than one throw to work on.
  for (uint32_t seed : {3u, 9u, 21u}) {
    ExpectSeenAndUnseenAlike(SkillRun(seed, [this] {
                               CActor& partner = cast(kPellidor, eActorCategory::Friend, 0, 4, 3);
                               CActor& foe = cast(kPellidorFoe, eActorCategory::Enemy, 0, 3, 2, 100000);
                               use(partner, 1, &foe);
                               return std::vector<CActor*>{&partner, &foe};
                             }),
                             "the partner's, seed " + std::to_string(seed));
    ExpectSeenAndUnseenAlike(SkillRun(seed, [this] {
                               CActor& p = cast(kPellidor, eActorCategory::Player, 0, 4, 3);
                               p.facing_ = 2;
                               CActor& foe = cast(kPellidorFoe, eActorCategory::Enemy, 0, 7, 3, 100000);
                               use(p, 1);
                               return std::vector<CActor*>{&p, &foe};
                             }),
                             "the player's, seed " + std::to_string(seed));
  }
}

class PellidorCurseTest : public PellidorTest {
 protected:
  void SetUp() override {
    PellidorTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(addTexts({
        {"const_g_pszCursingGodMessage_0", "{0} is cursed"},
        {"const_g_pszItemFlagMessage_0", "cursed {0}"},
        {"const_g_pszItemCurseMessage_3", "{0} takes the curse"},
        {"const_g_pszItemCurseMessage_4", "{0} turns into {1}"},
    }));
    // Hides the first floor only. A test that calls freshFloor gets a visible one again, which is
    // why the loops below repeat this call.
    hideEverything();
  }
  IItemImpl* carry(CActor& actor, eItemCategory category, int type, uint16_t flags = 0) {
    IItemImpl* item = CDungeonItemManager::GetInstance()->CreateItem(static_cast<int>(category), type);
    EXPECT_NE(item, nullptr);
    // EXPECT reports the failure but goes on, so the null has to be caught here before the flags
    // are touched. The flags are added to those the item came with, and a caller that needs the
    // item must check what it gets.
    if (item == nullptr) return nullptr;
    item->flags_ |= flags;
    actor.inventory_->Append(item);
    return item;
  }
  // True for any one of the three conditions the enemy's curse can lay. Which one comes is drawn,
  // so most checks ask only whether the curse took that way instead of falling on an item.
  static bool weakened(const CActor& a) {
    return a.HasCondition(eConditionType::Soften) || a.HasCondition(eConditionType::Weaken) ||
           a.HasCondition(eConditionType::Slow);
  }
  // The dying enemy's curse on the killer, its draws seeded first.
  void curse(CActor& enemy, CActor& killer, const std::vector<std::function<bool(uint32_t)>>& draws) {
    SeedGameDraws(draws);
    use(enemy, Pellidor::kEnemyCurseIndex, &killer);
  }
};

// For a draw that is taken but does not matter to the test. It has to be listed all the same,
// since leaving it out would apply the next condition to the wrong draw.
std::function<bool(uint32_t)> PellidorAnyDraw() {
  return [](uint32_t) { return true; };
}

TEST_F(PellidorCurseTest, TheEnemysCurseLaysAConditionOrCursesAnItemByRank) {
  struct Case {
    const char* what;
    int rank;
    eActorCategory killer;
    uint32_t itemRoll;
    bool resist;
    bool itemCursed;
  };
  // The chance of an item being cursed is 0, 30 or 50 in 100 for rank values 2, 3 and 4, and a
  // roll below it succeeds: 20 against 30 does, 40 does not. The last two rows have a roll that
  // would succeed and are stopped by the killer's category and by the orb.
  const Case cases[] = {
      {"rank byte 2 never curses items", 2, eActorCategory::Player, 0, false, false},
      {"rank byte 3 at 20 of 30", 3, eActorCategory::Player, 20, false, true},
      {"rank byte 3 at 40 of 30", 3, eActorCategory::Player, 40, false, false},
      {"rank byte 4 at 40 of 50", 4, eActorCategory::Player, 40, false, true},
      {"rank byte 4 at 60 of 50", 4, eActorCategory::Player, 60, false, false},
      {"a partner killer's items too", 4, eActorCategory::Friend, 10, false, true},
      {"an enemy killer's never", 4, eActorCategory::Enemy, 10, false, false},
      {"ResistCurse keeps the bag", 4, eActorCategory::Player, 10, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    freshFloor();
    hideEverything();
    CActor& enemy = cast(kPellidor, eActorCategory::Enemy, c.rank, 4, 3);
    CActor& killer = cast(kPellidorFoe, c.killer, 0, 5, 3);
    IItemImpl* food = carry(killer, eItemCategory::Food, 0);
    if (c.resist) orb(wear(killer, eEquipSlot::Weapon), eOrbType::ResistCurse);
    ASSERT_EQ(methodAt<CursingGod>(enemy, 1)->casterRank, c.rank);
    curse(enemy, killer, {PellidorAnyDraw(), PercentDraw(c.itemRoll)});
    EXPECT_EQ(food->HasFlags(ItemStateFlags::Cursed), c.itemCursed);
    // Item or condition, one of the two and not both: if the item is spared for whatever reason, a
    // condition is laid in its place.
    EXPECT_EQ(weakened(killer), !c.itemCursed) << "the condition when no item is cursed";
  }
}

TEST_F(PellidorCurseTest, SlowComesOnlyFromTheHigherRanks) {
  for (const int rank : {2, 3, 4, 5}) {
    SCOPED_TRACE("rank byte " + std::to_string(rank));
    freshFloor();
    hideEverything();
    CActor& enemy = cast(kPellidor, eActorCategory::Enemy, rank, 4, 3);
    CActor& killer = cast(kPellidorFoe, eActorCategory::Enemy, 0, 5, 3);
    // One draw serves all ranks: remainder 2 by three and even, such as 2 or 8. From rank value 4
    // on it must give Slow; below that the same draw has to land on Soften or Weaken, so the
    // killer is weakened either way.
    curse(enemy, killer, {[](uint32_t d) { return d % 3 == 2 && (d & 1u) == 0; }});
    EXPECT_EQ(killer.HasCondition(eConditionType::Slow), rank >= 4);
    EXPECT_TRUE(weakened(killer));
  }
}

TEST_F(PellidorCurseTest, ABlessedItemLosesItsBlessingInstead) {
  CActor& enemy = cast(kPellidor, eActorCategory::Enemy, 4, 4, 3);
  IItemImpl* food = carry(*player_, eItemCategory::Food, 0, ItemStateFlags::Blessed);
  // A roll of 10 is below the 50 of rank value 4, so the curse turns to the items. The food was
  // blessed: it loses the blessing without becoming cursed, and this counts as the curse's effect,
  // so no condition follows.
  curse(enemy, *player_, {PellidorAnyDraw(), PercentDraw(10), PellidorAnyDraw()});
  EXPECT_FALSE(food->HasFlags(ItemStateFlags::Blessed));
  EXPECT_FALSE(food->HasFlags(ItemStateFlags::Cursed));
  EXPECT_FALSE(weakened(*player_));
}

TEST_F(PellidorCurseTest, AnApotropaicAmuletTakesTheCurseAndTurnsOneTimeInFive) {
  // The two sides of the chance of 20 in 100: at 19 the amulet is replaced by a cursed item in the
  // same slot, at 20 it stays. In both cases the food and the wearer are spared.
  for (const uint32_t roll : {19u, 20u}) {
    SCOPED_TRACE("roll " + std::to_string(roll));
    freshFloor();
    hideEverything();
    CActor& enemy = cast(kPellidor, eActorCategory::Enemy, 4, 4, 3);
    CActor& target = cast(kPellidorFoe, eActorCategory::Friend, 0, 5, 3);
    IItemImpl* food = carry(target, eItemCategory::Food, 0);
    IItemImpl* amulet = carry(target, eItemCategory::Amulet, 0);
    ASSERT_NE(amulet, nullptr);
    target.Equip(static_cast<int>(eEquipSlot::Amulet), amulet, true);
    orb(*amulet, eOrbType::Apotropaic);
    curse(enemy, target, {PellidorAnyDraw(), PercentDraw(roll)});
    EXPECT_FALSE(food->HasFlags(ItemStateFlags::Cursed));
    EXPECT_FALSE(weakened(target)) << "no condition";
    // The slot is read again after the curse, as the amulet worn before may have been replaced.
    // The old pointer is only compared from here on and no longer dereferenced.
    IItemImpl* worn = target.GetEquipment(eEquipSlot::Amulet);
    ASSERT_NE(worn, nullptr);
    if (roll < 20) {
      EXPECT_NE(worn, amulet);
      EXPECT_TRUE(worn->HasFlags(ItemStateFlags::Cursed));
    } else {
      EXPECT_EQ(worn, amulet);
    }
  }
}

// The ordinary partner lays Curse for three turns and does no damage. With the InvalidDeath state
// on the partner itself, not on the killer, it strikes for damage and lays no condition. The
// killers' large life keeps both alive to be read.
TEST_F(PellidorCurseTest, ThePartnersCurseIsACurseOrItsWholeLife) {
  CActor& partner = cast(kPellidor, eActorCategory::Friend, 0, 4, 3, 400);
  CActor& killer = cast(kPellidorFoe, eActorCategory::Enemy, 0, 5, 3, 100000);
  use(partner, Pellidor::kPartnerCurseIndex, &killer);
  ASSERT_TRUE(killer.HasCondition(eConditionType::Curse));
  EXPECT_EQ(killer.conditions_.GetSlot(static_cast<int>(eConditionType::Curse))->duration, 3);
  EXPECT_EQ(killer.hp_, 100000);

  CActor& deathless = cast(kPellidor, eActorCategory::Friend, 0, 6, 4, 400);
  deathless.stableFlags_ |= 1u << static_cast<unsigned>(eStableState::InvalidDeath);
  CActor& other = cast(kPellidorFoe, eActorCategory::Enemy, 0, 7, 4, 100000);
  use(deathless, Pellidor::kPartnerCurseIndex, &other);
  EXPECT_FALSE(other.HasCondition(eConditionType::Curse));
  EXPECT_LT(other.hp_, 100000);
}

TEST_F(PellidorCurseTest, ThePlayersCounterCurseDrawsOneOfSix) {
  struct Case {
    uint32_t r;
    eConditionType condition;
    int16_t duration;
  };
  // The draw falls into bands: below 25 Weaken, from 25 Soften, 50 Slow, 60 Freeze, 70 to 74 Curse
  // for 6 turns, 75 to 79 Sealed. The live draw is taken modulo 80, so 80 lies past the bands and
  // shows the fallback to Weaken.
  const Case cases[] = {{0, eConditionType::Weaken, -1},  {24, eConditionType::Weaken, -1},
                        {25, eConditionType::Soften, -1}, {50, eConditionType::Slow, -1},
                        {60, eConditionType::Freeze, -1}, {70, eConditionType::Curse, 6},
                        {74, eConditionType::Curse, 6},   {75, eConditionType::Sealed, -1},
                        {79, eConditionType::Sealed, -1}, {80, eConditionType::Weaken, -1}};
  for (const Case& c : cases) {
    const CursingGodPlayer::Choice choice = CursingGodPlayer::ChoiceOf(c.r);
    EXPECT_EQ(choice.condition, c.condition) << c.r;
    EXPECT_EQ(choice.duration, c.duration) << c.r;
  }
  CActor& p = cast(kPellidor, eActorCategory::Player, 0, 4, 3);
  CActor& foe = cast(kPellidorFoe, eActorCategory::Enemy, 0, 5, 3);
  // 72 lies in the band from 70 to 74, so the real use must lay Curse for 6 turns. This joins the
  // table above to the draw that the method takes itself.
  SeedGameDraws({[](uint32_t d) { return d % 80 == 72; }});
  use(p, Pellidor::kPlayerCounterCurseIndex, &foe);
  ASSERT_TRUE(foe.HasCondition(eConditionType::Curse));
  EXPECT_EQ(foe.conditions_.GetSlot(static_cast<int>(eConditionType::Curse))->duration, 6);
}

TEST_F(PellidorCurseTest, TheCursesEndAlikeSeenOrUnseen) {
  // The killer carries food so that the curse has both of its ways open, an item or a condition.
  // Whichever the seed leads to has to come out the same with and without a viewer.
  for (const uint32_t seed : {2u, 7u}) {
    ExpectSeenAndUnseenAlike(SkillRun(seed, [this] {
                               CActor& enemy = cast(kPellidor, eActorCategory::Enemy, 4, 4, 3);
                               CActor& killer = cast(kPellidorFoe, eActorCategory::Friend, 0, 5, 3);
                               carry(killer, eItemCategory::Food, 0);
                               use(enemy, Pellidor::kEnemyCurseIndex, &killer);
                               return std::vector<CActor*>{&enemy, &killer};
                             }),
                             "the enemy's, seed " + std::to_string(seed));
  }
}

class PellidorRiverTest : public PellidorTest {
 protected:
  void SetUp() override {
    PellidorTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(addTexts({{"const_g_pszHorridRiversJadeMessage", "{0} sends the river"}}));
  }
  // Pellidor leading at (1,3), facing east: the streams run along rows 2, 3 and 4 from column 2.
  CActor& wader() {
    CActor& p = cast(kPellidor, eActorCategory::Player, 0, 1, 3);
    p.facing_ = 2;
    return p;
  }
  HorridRiversJade& wave(CActor& p) { return *methodAt<HorridRiversJade>(p, 4); }
  int puddles() const {
    // Walks the whole floor of 14 columns and 7 rows, so a puddle outside the streams is counted
    // too. Comparing this with the method's own list then shows puddles laid but not recorded, or
    // recorded but missing.
    int n = 0;
    for (int y = 0; y < 7; ++y) {
      for (int x = 0; x < 14; ++x) {
        const auto* l = static_cast<const CLandform*>(map_.GetCell(x, y)->GetObj(eGameObjType::Landform));
        n += l != nullptr && l->IsType(eLandformType::Puddle) ? 1 : 0;
      }
    }
    return n;
  }
};

TEST_F(PellidorRiverTest, TheStreamsStartBeforeHer) {
  // Offsets from her cell, with y growing southwards. Facing east, the middle stream starts one
  // cell ahead and the next one beside that, to the north. Facing a diagonal, the side streams
  // start at the cells next to her, as (1,0) for north-east.
  EXPECT_EQ(HorridRiversJade::StreamStart(2, 0), (Orrin::Primitive::QzPoint{1, 0}));
  EXPECT_EQ(HorridRiversJade::StreamStart(2, 1), (Orrin::Primitive::QzPoint{1, -1}));
  EXPECT_EQ(HorridRiversJade::StreamStart(1, 2), (Orrin::Primitive::QzPoint{1, 0}));
  EXPECT_EQ(HorridRiversJade::StreamStart(7, 1), (Orrin::Primitive::QzPoint{0, -1}));
  EXPECT_EQ(HorridRiversJade::HitsOf(0), 10);
  // Ten hits without the orb and four more with CannonShot 8. The hit count also sets the power of
  // each hit, which a later test checks.
  EXPECT_EQ(HorridRiversJade::HitsOf(8), 14);
}

// Six runs over 36 cells make 216. One puddle in five would be about 43, and the limits of 21 and
// 86 leave room for chance while still failing for none or for a puddle on every cell.
TEST_F(PellidorRiverTest, EmptyStreamsStillLeavePuddlesAndNoDamageLine) {
  int made = 0;
  int cells = 0;
  for (uint32_t seed = 1; seed <= 6; ++seed) {
    freshFloor();
    FreshFloorPopulation(true);  // the floor makes landforms
    GameRandom::Instance().setSeed(seed);
    CActor& p = wader();
    EXPECT_EQ(use(p, 4), ActionAdded::Queued);
    made += puddles();
    cells += 3 * 12;  // three rows of columns 2 to 13
    EXPECT_EQ(static_cast<size_t>(puddles()), wave(p).LastPuddles().size());
    for (const std::string& line : lines()) EXPECT_EQ(line.find(" hits "), std::string::npos) << line;
  }
  EXPECT_GT(made, cells / 10) << "about one in five";
  EXPECT_LT(made, cells * 2 / 5);
}

TEST_F(PellidorRiverTest, AFoeAgainstAWallIsStruckButStays) {
  CActor& p = wader();
  // The wall is directly behind the foe in the direction of the stream, so there is no cell to
  // push it to. It must still be listed among those struck, with a null destination that says it
  // stays.
  wall(6, 3);
  CActor& foe = cast(kPellidorFoe, eActorCategory::Enemy, 0, 5, 3, 100000);
  use(p, 4);
  EXPECT_LT(foe.hp_, 100000);
  EXPECT_EQ(foe.GetPoints(), (Orrin::Primitive::QzPoint{5, 3}));
  ASSERT_EQ(wave(p).LastActors().size(), 1u);
  EXPECT_EQ(wave(p).LastActors()[0].destination, nullptr);
}

// The order of moving decides where they end. The farther foe goes first, to (8,3) before the
// wall, and the nearer one follows to (7,3). Moved the other way round, the nearer would have been
// stopped at (4,3) by the one still standing at (5,3).
TEST_F(PellidorRiverTest, TheFartherFoeMovesFirstAndTheNearerStopsShortOfIt) {
  CActor& p = wader();
  wall(9, 3);
  CActor& near = cast(kPellidorFoe, eActorCategory::Enemy, 0, 3, 3, 100000);
  CActor& far = cast(kPellidorFoe, eActorCategory::Enemy, 0, 5, 3, 100000);
  use(p, 4);
  EXPECT_EQ(far.GetPoints(), (Orrin::Primitive::QzPoint{8, 3})) << "up to the wall";
  EXPECT_EQ(near.GetPoints(), (Orrin::Primitive::QzPoint{7, 3})) << "behind the farther";
  // Positions alone would not show two actors crossing on the grid: each cell must name the one
  // that now stands on it, and the cell left by one must not wipe out the other's link.
  EXPECT_EQ(map_.GetCell(8, 3)->GetObj(eGameObjType::Actor), &far);
  EXPECT_EQ(map_.GetCell(7, 3)->GetObj(eGameObjType::Actor), &near);
}

TEST_F(PellidorRiverTest, CannonShotEightGivesFourteenWeakerHits) {
  CActor& p = wader();
  wearWithOrb(p, eEquipSlot::Weapon, eOrbType::CannonShot, 8);
  cast(kPellidorFoe, eActorCategory::Enemy, 0, 4, 2, 100000);
  use(p, 4);
  // Each of the 14 hits has power 1/14 + 0.1, about 0.17, which adds up to 2.4 over all of them.
  // The foe stands in row 2, so the use runs with someone in a side stream.
  EXPECT_FLOAT_EQ(wave(p).power_, 1.0f / 14 + 0.1f);
}

TEST_F(PellidorRiverTest, LooseGoodsAreCarriedButShopGoodsAndStairsStay) {
  CActor& p = wader();
  // The three things lie in rows 2, 4 and 3, one in each stream, so whatever stays in place was
  // reached by the water and left alone on purpose. Lying in different rows, they can't block one
  // another either.
  CItem* loose = map_.CreateItemByType(static_cast<int>(eItemCategory::Food), 0, {4, 2}, 0);
  CItem* shop = map_.CreateItemByType(static_cast<int>(eItemCategory::Food), 0, {4, 4}, 0);
  CItem* stairs = map_.CreateItemByType(static_cast<int>(eItemCategory::Stair), 0, {6, 3}, 0);
  ASSERT_NE(loose, nullptr);
  ASSERT_NE(shop, nullptr);
  ASSERT_NE(stairs, nullptr);
  shop->GetImpl()->flags_ |= ItemStateFlags::ShopItem;
  use(p, 4);
  EXPECT_EQ(loose->GetPoints().y, 2);
  EXPECT_GT(loose->GetPoints().x, 4) << "downstream";
  EXPECT_EQ(shop->GetPoints(), (Orrin::Primitive::QzPoint{4, 4}));
  EXPECT_EQ(stairs->GetPoints(), (Orrin::Primitive::QzPoint{6, 3}));
}

}  // namespace
}  // namespace orrin::test
