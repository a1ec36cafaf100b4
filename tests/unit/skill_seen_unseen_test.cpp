// A skill ends alike whether the player sees it or not: every entry of the
// spell-card table cast by a player, a partner and an enemy, and every method
// of every character of the registry (once, in the first category and rank
// that sets it up so), each played from one seed with the player watching
// and with nobody watching. Both runs end with the same HP, conditions, cells, items,
// death records and log lines (their words: where a line is shown is the
// presentation's). A character that joins the registry is in the table as it
// lands, without a line here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <typeinfo>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/action/attackaction.h"
#include "game/actor/actorfactory.h"
#include "game/actor/chars/characters.h"
#include "game/attack/spellcardmethod.h"
#include "game/dictionaries/actortypes.h"
#include "support/char_floor.h"

namespace orrin::test {
namespace {

using C = eActorCategory;

constexpr uint32_t kSeed = 57;
constexpr int kRanks = 6;
constexpr C kCategories[] = {C::Player, C::Friend, C::Enemy, C::Boss, C::NonPlayer};
constexpr int kEast = 2;

// Every type a character row of the registry makes with a class of its own.
std::vector<int> RegistryCharacterTypes() {
  std::vector<int> types;
  for (const CharacterRow& row : CharacterRows()) {
    if (row.kind != CharacterKind::Character || row.make == nullptr) continue;
    for (int t = ActorTypeOf(row.first); t <= ActorTypeOf(row.last); ++t) types.push_back(t);
  }
  return types;
}

std::string TypeCaseName(const testing::TestParamInfo<int>& info) {
  std::string name = std::to_string(info.param) + "_" + std::string(BehaviourClassName(info.param));
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

// A method as its rules know it: its class, skill id, attack kind and damage
// formula (a reach, range or weight of its own in another category or rank
// runs the same code).
std::string MethodSignature(const CAttackMethod& m) {
  std::ostringstream out;
  out << typeid(m).name() << ' ' << m.GetSkillId() << ' ' << int{m.attackKind_} << ' ' << int{m.damageFormula_};
  return out.str();
}

// The words of the lines, in any order; a line without words (a text the
// test's pool lacks) says nothing.
std::vector<std::string> Facts(const std::vector<std::string>& lines) {
  std::vector<std::string> facts;
  for (const std::string& line : lines) {
    const std::string words = !line.empty() && line[0] == '~' ? line.substr(1) : line;
    if (!words.empty()) facts.push_back(words);
  }
  std::sort(facts.begin(), facts.end());
  return facts;
}

void ExpectFactsAlike(const std::pair<CharFloorReport, CharFloorReport>& both, const std::string& note) {
  EXPECT_EQ(both.first.actors, both.second.actors) << note;
  EXPECT_EQ(both.first.deaths, both.second.deaths) << note;
  EXPECT_EQ(Facts(both.first.lines), Facts(both.second.lines)) << note;
}

class SeenUnseenTest : public CharFloorTest {
 protected:
  // The user's foes: partners for a hostile user, enemies otherwise.
  static C FoeSideOf(C category) { return category == C::Enemy || category == C::Boss ? C::Friend : C::Enemy; }

  // The scene every case plays: the user in the seen room facing east with a
  // foe next to it, two more foes around, an ally behind it and a second
  // room east of the seen one; the method (or card) used on the foe beside.
  std::vector<CActor*> playScene(int type, C category, int rank, const std::function<CAttackMethod*(CActor&)>& method) {
    // Each run starts on a fresh floor status too (a stop of time, cut-ins played).
    game_.run.ResetFloorState();
    AddTestRoom(map_, 9, 1, 12, 4);
    CActor& user = cast(type, category, rank, 4, 3);
    user.facing_ = kEast;
    const C foeSide = FoeSideOf(category);
    CActor& near = cast(0, foeSide, 0, 5, 3, 500);
    CActor& far = cast(0, foeSide, 0, 6, 4, 500);
    CActor& below = cast(0, foeSide, 0, 4, 5, 500);
    CActor& ally = cast(0, foeSide == C::Enemy ? C::Friend : C::Enemy, 0, 3, 3, 500);
    CAttackMethod* used = method(user);
    EXPECT_NE(used, nullptr);
    if (used != nullptr) CActionManager::GetInstance()->Add(std::make_unique<CAttackAction>(&user, &near, used));
    settle();
    return {&user, &near, &far, &below, &ally};
  }
};

// ---- the characters of the registry ----

class CharacterSeenUnseenTest : public SeenUnseenTest, public testing::WithParamInterface<int> {};

TEST_P(CharacterSeenUnseenTest, EveryMethodEndsAlikeSeenAndUnseen) {
  const int type = GetParam();
  struct Case {
    C category;
    int rank;
    int index;
    std::string signature;
  };
  // Each method once, in the first category and rank that sets it up.
  std::vector<Case> cases;
  std::set<std::string> seen;
  int cell = 0;
  for (C category : kCategories) {
    for (int rank = 0; rank < kRanks; ++rank, ++cell) {
      CActor& actor = cast(type, category, rank, 1 + cell % 12, 3 + cell / 12);
      const IActorImpl& behaviour = *actor.GetBehaviour();
      for (int i = 0; i < behaviour.GetAttackMethodCount(); ++i) {
        const std::string signature = MethodSignature(*behaviour.GetAttackMethod(i));
        if (seen.insert(signature).second) cases.push_back({category, rank, i, signature});
      }
    }
  }
  if (cases.empty()) {
    // The training sandbag alone has no method at all: nothing to compare.
    EXPECT_EQ(type, ActorTypeOf(eActorType::Sandbag)) << "type " << type << " sets up no method";
    return;
  }
  for (const Case& c : cases) {
    const std::string note = "category " + std::to_string(static_cast<int>(c.category)) + ", rank " +
                             std::to_string(c.rank) + ", method " + std::to_string(c.index) + " (" + c.signature + ")";
    SCOPED_TRACE(note);
    const auto both = SkillRun(kSeed, [&] {
      return playScene(type, c.category, c.rank, [&](CActor& user) { return user.GetBehaviour()->GetAttackMethod(c.index); });
    });
    ExpectFactsAlike(both, note);
  }
}

INSTANTIATE_TEST_SUITE_P(Registry, CharacterSeenUnseenTest, testing::ValuesIn(RegistryCharacterTypes()), TypeCaseName);

// ---- the spell-card table ----

class CardSeenUnseenTest : public SeenUnseenTest, public testing::WithParamInterface<int> {
 protected:
  void TearDown() override {
    // The sequences are played: the cards may go.
    cards_.clear();
    SeenUnseenTest::TearDown();
  }
  std::vector<std::unique_ptr<CAttackSpellMethod>> cards_;
};

TEST_P(CardSeenUnseenTest, TheCardEndsAlikeSeenAndUnseen) {
  const int entry = GetParam();
  const SpellCardMaker make = FindSpellCardMaker(entry);
  ASSERT_NE(make, nullptr) << "entry " << entry;
  for (C category : {C::Player, C::Friend, C::Enemy}) {
    const std::string note = "entry " + std::to_string(entry) + " cast by category " +
                             std::to_string(static_cast<int>(category));
    SCOPED_TRACE(note);
    const auto both = SkillRun(kSeed, [&] {
      return playScene(0, category, 1, [&](CActor&) {
        cards_.push_back(make());
        return cards_.back().get();
      });
    });
    ExpectFactsAlike(both, note);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, CardSeenUnseenTest, testing::Range(0, kSpellCardCount));

}  // namespace
}  // namespace orrin::test
