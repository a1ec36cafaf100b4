// The character mapping as reference tables in tests/golden/characters/: the
// class name and the behaviour class the factory makes for every actor type
// (and for a few types beyond the table), and the method list every landed
// character sets up in each category and rank (class, skill id, attack kind,
// damage formula, reach shape, range, weight, flags). A change to either
// shows as the first differing line; ORRIN_UPDATE_GOLDEN=1 rewrites a table
// from the run.
#include <cxxabi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "game/actor/actor.h"
#include "game/actor/actorfactory.h"
#include "game/actor/actorparams.h"
#include "game/dictionaries/actortypes.h"
#include "support/build_paths.h"
#include "support/char_floor.h"

namespace orrin::test {
namespace {

// Builds two tab-separated tables from the running code and compares each, line by line, with a
// stored reference table. The first has one row per actor type, from the factory's class name and
// the behaviour it makes; the second casts the listed characters in five categories and six ranks
// and writes a row per attack method. Class names come from the dynamic type, demangled. Row order
// follows the loops and the listed types, so a reordering changes the table as much as a changed
// value does. An update run rewrites a table before it is compared.
template <class T>
std::string ClassOf(const T& object) {
  int status = 0;
  const char* mangled = typeid(object).name();
  // The demangler returns a buffer from malloc, so the pointer frees it with std::free. On failure
  // the status is not 0 and the mangled name is returned instead.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(mangled);
}

// Compares the text with the reference table, or writes it under ORRIN_UPDATE_GOLDEN=1.
void ExpectGoldenTable(const std::string& name, const std::string& text) {
  const std::string path = std::string(ORRIN_SOURCE_DIR) + "/tests/golden/characters/" + name;
  if (const char* update = std::getenv("ORRIN_UPDATE_GOLDEN"); update && *update == '1') {
    // Binary mode keeps line ends as written on every platform. The stream closes at the end of
    // this block, so the comparison below, which also runs after an update, reads the finished
    // file.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    ASSERT_TRUE(out.good()) << path << ": not written";
  }
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in.good()) << path << " is missing (ORRIN_UPDATE_GOLDEN=1 writes it from this run)";
  std::stringstream reference;
  reference << in.rdbuf();
  std::istringstream want(reference.str());
  std::istringstream got(text);
  std::string w, g;
  for (int line = 1;; ++line) {
    const bool moreWant = static_cast<bool>(std::getline(want, w));
    const bool moreGot = static_cast<bool>(std::getline(got, g));
    if (!moreWant && !moreGot) break;
    ASSERT_EQ(moreWant ? w : "<end of table>", moreGot ? g : "<end of table>") << path << " line " << line;
  }
}

TEST(CharacterGoldenTest, EveryTypeKeepsItsClassNameAndBehaviour) {
  std::ostringstream table;
  table << "# type\tclass name\tbehaviour made\n";
  std::vector<int> types;
  for (int type = -1; type < ActorTypeCount; ++type) types.push_back(type);
  // Adds values past the table to the -1 above, so the answer for unknown types is recorded too.
  for (int type : {ActorTypeCount + 1, 200, 65535}) types.push_back(type);
  for (int type : types) {
    CActor actor;
    // The behaviour is given the actor's address. Declared after the actor, it is destroyed first,
    // so the address stays valid for its whole life. When the factory returns null, the row reads
    // none.
    const std::unique_ptr<IActorImpl> made = CreateBehaviourFor(&actor, type);
    table << type << '\t' << BehaviourClassName(type) << '\t' << (made ? ClassOf(*made) : "none") << '\n';
  }
  ExpectGoldenTable("behaviour_classes.tsv", table.str());
}

// GoogleTest demands one fixture class per suite name, and CharacterGoldenTest above is a plain
// TEST suite, so the test that needs a floor gets a suite of its own.
class CharacterMethodsGoldenTest : public CharFloorTest {};

TEST_F(CharacterMethodsGoldenTest, EveryLandedCharacterKeepsItsMethodList) {
  const eActorType landed[] = {
      eActorType::Mornstel,      eActorType::Pelk,          eActorType::Guard,           eActorType::Palvorth,
      eActorType::Trubbleton,    eActorType::Bartolk,       eActorType::ArubinoNamako,   eActorType::DurodazIvaroz,
      eActorType::EboshiNamako,  eActorType::EkureaNamako,  eActorType::DivuvodirIdodev, eActorType::Ghost,
      eActorType::Tambrolle,     eActorType::PagewinTanuki, eActorType::Gurdmk2,         eActorType::AlienbitA,
      eActorType::AlienbitB,     eActorType::AlienbitC,     eActorType::Pagewin,         eActorType::Vezurazire1,
      eActorType::Vezurazire2,   eActorType::Vezurazire3,   eActorType::Vezurazire4,
      eActorType::Talvo,         eActorType::Dremola,       eActorType::Doll,
      eActorType::Brisvane,      eActorType::Nevelisk,      eActorType::BossNevelisk,
      eActorType::Nalvetra,      eActorType::SmabbitRed,    eActorType::Sorvelle,
      eActorType::Kelvane,       eActorType::Veroviv1,      eActorType::Veroviv2,
      eActorType::Veroviv3,      eActorType::VerovivEX,     eActorType::Dolvane,
      eActorType::Pellidor,      eActorType::Faldune,       eActorType::Lunarabbit,      eActorType::MechaRabbit,
      eActorType::BossDorvath,   eActorType::BossTalvo,
      eActorType::Wulfraine,
      eActorType::Thorvel,       eActorType::Tulveth,       eActorType::Slumbrova,
      eActorType::DevilTreant,   eActorType::ForbiddenFruits,
      eActorType::Tirnessa, eActorType::GreatGlendroveAngel,
      eActorType::Selvarth,      eActorType::Twelk,         eActorType::Pemberlin,
      eActorType::Grathol,
      eActorType::Vossamer,      eActorType::Wobb,          eActorType::Tremvalde,       eActorType::Durvalt,
      eActorType::Sulvarde,
      eActorType::MobtenguBlue,  eActorType::MobtenguGreen, eActorType::MobtenguRed,     eActorType::FairyBlue,
      eActorType::FairyGreen,    eActorType::FairyRed,      eActorType::FairyYellow,     eActorType::YumeNamako,
      eActorType::PureaNamako,   eActorType::Trobble,       eActorType::Sandbag,
      eActorType::Farvelle,
      eActorType::Sorquell,      eActorType::Brambeline,    eActorType::Mivrosa,         eActorType::SorNavel,
      eActorType::PemBrisk,
      eActorType::PlayerNevelisk, eActorType::PlayerMorlevan,
      eActorType::Festrel,       eActorType::Suvanne,
      eActorType::PlayerFrelka,
      eActorType::Bendrel,       eActorType::SmabbitYellow,
  };
  constexpr eActorCategory kCategories[] = {eActorCategory::Player, eActorCategory::Friend, eActorCategory::NonPlayer,
                                            eActorCategory::Enemy, eActorCategory::Boss};
  constexpr int kRanks = 6;
  std::ostringstream table;
  table << "# type\tcategory\trank\tindex\tmethod\tskill id\tkind\tformula\treach\trange\tweight\tflags\n";
  for (eActorType landedType : landed) {
    const int type = ActorTypeOf(landedType);
    ASSERT_NO_FATAL_FAILURE(freshFloor());
    int cell = 0;
    for (eActorCategory category : kCategories) {
      for (int rank = 0; rank < kRanks; ++rank, ++cell) {
        // Spreads the 30 actors of one type over separate cells, 12 to a row from (1, 3). Cell 29,
        // Boss at rank 5, lands at column 6, row 5.
        CActor& actor = cast(type, category, rank, 1 + cell % 12, 3 + cell / 12);
        const IActorImpl& behaviour = *actor.GetBehaviour();
        for (int i = 0; i < behaviour.GetAttackMethodCount(); ++i) {
          const CAttackMethod& m = *behaviour.GetAttackMethod(i);
          // The int braces print small integer fields as numbers, as a one-byte field could be
          // streamed as a character, and they refuse a narrowing conversion. The reach shape is an
          // enum and needs the cast.
          table << type << '\t' << static_cast<int>(category) << '\t' << rank << '\t' << i << '\t' << ClassOf(m)
                << '\t' << m.GetSkillId() << '\t' << int{m.attackKind_} << '\t' << int{m.damageFormula_} << '\t'
                << static_cast<int>(m.reachShape_) << '\t' << int{m.range_} << '\t' << int{m.weight_} << '\t'
                << int{m.flags_} << '\n';
        }
      }
    }
  }
  ExpectGoldenTable("character_methods.tsv", table.str());
}

}  // namespace
}  // namespace orrin::test
