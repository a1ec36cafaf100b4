// The character registry: one row for every actor type, in order and
// without overlaps; every type's status file in the content (a character's
// own, not the stub); the traits other rules ask about, and the amulet that
// takes a curse.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/actor/actor.h"
#include "game/actor/actorenums.h"
#include "game/actor/actorparams.h"
#include "game/actor/chars/characters.h"
#include "game/item/cursewards.h"
#include "game/item/item.h"
#include "game/dictionaries/itemenums.h"
#include "support/build_paths.h"
#include "vx/system/json.h"

namespace {

TEST(CharacterRegistryTest, EveryTypeHasExactlyOneRowInTypeOrder) {
  // One counter per actor type, so that a type claimed twice and a type left out both show up in
  // the check after the loop.
  std::vector<int> rowsOf(ActorTypeCount, 0);
  int next = 0;
  for (const CharacterRow& row : CharacterRows()) {
    const int first = ActorTypeOf(row.first);
    const int last = ActorTypeOf(row.last);
    SCOPED_TRACE(std::string(GetActorTypeName(first)) + " .. " + GetActorTypeName(last));
    ASSERT_LE(first, last);
    // The next row has to begin right after the last one ended: a row for types 5 to 7 demands
    // that the following row starts at 8.
    EXPECT_EQ(first, next) << "the rows follow each other without gaps or overlaps";
    next = last + 1;
    for (int type = first; type <= last; ++type) {
      ++rowsOf[static_cast<size_t>(type)];
      // The lookup is compared by address, so it must return the row held in the table itself.
      // Iterating over copies of the rows would break this check.
      EXPECT_EQ(FindCharacterRow(type), &row);
    }
    EXPECT_TRUE(row.kind == CharacterKind::StandIn || row.make != nullptr) << "a character has a maker";
  }
  // A table that stops too early passes the check for gaps, since each of its rows follows the one
  // before. The types missing at its end are found here by their count of 0.
  for (int type = 0; type < ActorTypeCount; ++type) EXPECT_EQ(rowsOf[static_cast<size_t>(type)], 1) << "type " << type;
  // The lookup answers null just below the first type, just past the last one, and at 65535, the
  // largest value the 16-bit actorType_ can hold.
  for (int type : {-1, ActorTypeCount, 65535}) EXPECT_EQ(FindCharacterRow(type), nullptr) << type;
}

// The status file of each type, from the actor archive's manifest (a
// "repeat" entry stands for that many types).
std::vector<std::string> StatusFiles() {
  // The manifest is read from the source tree and not from a run folder, so the test checks the
  // content as it is kept there.
  const std::string path = std::string(ORRIN_SOURCE_DIR) + "/content/groups/default/actor.spk.json";
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  const vx::json::Value manifest = vx::json::parse(text.str());
  std::vector<std::string> files;
  for (const vx::json::Value& entry : vx::json::arrayItems(vx::json::member(manifest, "top"))) {
    // The position in the resulting list is the actor type, so the order must be kept and repeats
    // written out. An entry a, then b repeated 3 times, then c gives a, b, b, b, c, and c belongs
    // to type 4.
    if (entry.is_string()) {
      files.push_back(vx::json::stringValue(entry));
      continue;
    }
    const int repeat = vx::json::intValue(vx::json::member(entry, "repeat"));
    for (int i = 0; i < repeat; ++i) files.push_back(vx::json::stringValue(vx::json::member(entry, "name")));
  }
  return files;
}

TEST(CharacterRegistryTest, EveryRowsStatusFilesAreInTheContent) {
  const std::vector<std::string> files = StatusFiles();
  // This has to be an assertion that stops the test, because the list is indexed by actor type
  // below and a shorter one would be read past its end.
  ASSERT_EQ(files.size(), static_cast<size_t>(ActorTypeCount)) << "one status file per actor type";
  const std::filesystem::path folder = std::filesystem::path(ORRIN_SOURCE_DIR) / "content/lua/actor";
  for (const CharacterRow& row : CharacterRows()) {
    for (int type = ActorTypeOf(row.first); type <= ActorTypeOf(row.last); ++type) {
      const std::string& file = files[static_cast<size_t>(type)];
      SCOPED_TRACE(std::string(GetActorTypeName(type)) + ": " + file);
      EXPECT_TRUE(std::filesystem::exists(folder / file));
      if (row.kind == CharacterKind::Character) {
        EXPECT_NE(file, "stub.lua") << "a character has a status of its own";
      }
    }
  }
}

TEST(CharacterRegistryTest, TraitsBelongToTheirCharactersAlone) {
  // The holders are the complete list for a trait: a type that is not named here is expected not
  // to have it. Giving a character another trait therefore means adding it to that trait's case.
  struct Case {
    Trait trait;
    std::vector<eActorType> holders;
  };
  const Case cases[] = {
      {Trait::MeltsInDrink, {eActorType::Frelka, eActorType::Mivrosa}},
      {Trait::SeesTraps, {eActorType::Farvelle}},
      {Trait::ColdProof, {eActorType::PlayerFrelka}},
      {Trait::BurnsUp, {eActorType::Frelka}},
      {Trait::CopiesCards, {eActorType::Dunvelle}},
      {Trait::CastsDivineSpiritOrbs, {eActorType::Talvo}},
      {Trait::ThrivesOnCurses, {eActorType::Twelk}},
      {Trait::LovesPoison, {eActorType::Ostrevik, eActorType::Drustelle}},
      {Trait::PoisonProof, {eActorType::Tulveth}},
      {Trait::FireBody, {eActorType::Jarvessa}},
      {Trait::BecomesQuorvale, {eActorType::Tulveth, eActorType::Selvarth}},
      {Trait::CatchesMoney, {eActorType::Talvo}},
      {Trait::SparesAlliesInSplash, {eActorType::Faldune}},
      {Trait::ShrinksInNaturalWater, {eActorType::Pobrel}},
      {Trait::DissolvesInNaturalWater, {eActorType::Darkmatter}},
      {Trait::ThrivesInNaturalWater,
       {eActorType::Gandrel, eActorType::MobKappa1, eActorType::MobKappa2, eActorType::MobKappa3}},
      {Trait::SealedByNaturalWater, {eActorType::Wendrasil}},
      {Trait::SteamsInHotWater, {eActorType::BossFrelka}},
      {Trait::SteamsInHotWaterAsPlayer, {eActorType::PlayerFrelka}},
      {Trait::MeltsInHotWater, {eActorType::Frelka, eActorType::PlayerFrelka}},
      {Trait::LeavesWaterWhenMelted, {eActorType::Frelka}},
      {Trait::StrengthenedByColdDraft, {eActorType::Frelka}},
      {Trait::HealedByColdDraft, {eActorType::Mivrosa}},
      {Trait::QuickenedByColdDraftAsPlayer, {eActorType::PlayerFrelka}},
      {Trait::FelledByRiceCake, {eActorType::Calvesse}},
      {Trait::DropsDeathFoodToMochi, {eActorType::Calvesse}},
      {Trait::DropsFestrelMochi, {eActorType::Festrel}},
      {Trait::EatsDumplings, {eActorType::Havrel}},
      {Trait::EatsKappaZushi, {eActorType::Gandrel}},
      {Trait::JudgesThefts, {eActorType::Thorvel}},
      {Trait::StoryStartsOverWhenGone, {eActorType::Palvorth}},
      {Trait::CriesWhenStarving, {eActorType::Bramvelle}},
      {Trait::SpeaksOwnShotLines, {eActorType::Lormi}},
      {Trait::DoublesRaceKiller, {eActorType::Marvosse}},
      {Trait::Vampire, {eActorType::Tirnessa, eActorType::Nalvetra, eActorType::DevilTreant}},
      {Trait::FallsInTrio, {eActorType::PemBrisk, eActorType::QuelMira, eActorType::TovaQuin}},
      {Trait::LeavesUnseen,
       {eActorType::EvilGrathol, eActorType::ZezadePalvorth, eActorType::GreatGlendroveAngel, eActorType::BossTalvo,
        eActorType::MechaRabbit}},
      {Trait::FadesInDeathSetAtThirdRank, {eActorType::Grathol}},
      {Trait::IceCardsFollowForm, {eActorType::PlayerFrelka}},
  };
  // The count ties the list to the enum, so a trait added there without a case here fails at once.
  ASSERT_EQ(std::size(cases), static_cast<size_t>(Trait::Count)) << "every trait has a case";
  for (const Case& c : cases) {
    // Each trait is asked of every type and not just of its holders, so a trait that leaks to a
    // further character is caught as well as one that is lost.
    for (int type = 0; type < ActorTypeCount; ++type) {
      bool holder = false;
      for (eActorType h : c.holders) holder = holder || ActorTypeOf(h) == type;
      EXPECT_EQ(HasTrait(type, c.trait), holder) << GetActorTypeName(type) << ", trait " << static_cast<int>(c.trait);
    }
    EXPECT_FALSE(HasTrait(ActorTypeCount, c.trait)) << "a type past the table has no traits";
  }
  CActor actor;
  // The type is written straight into the field, without SetActorType, since the trait lookup is
  // expected to need nothing but the type number.
  actor.actorType_ = static_cast<uint16_t>(ActorTypeOf(eActorType::Jarvessa));
  EXPECT_TRUE(HasTrait(actor, Trait::FireBody));
  EXPECT_TRUE(HasTrait(&actor, Trait::FireBody));
  // The cast picks the overload that takes a pointer, which has to answer false for null so that
  // callers may ask without checking for an actor first.
  EXPECT_FALSE(HasTrait(static_cast<const CActor*>(nullptr), Trait::FireBody)) << "no actor, no trait";
}

TEST(AmuletCurseTest, TheTurnedAmuletIsTheDangerousTalisman) {
  // The type is looked up by the item's name and compared with the constant, so renumbering the
  // amulets without updating the constant fails here.
  EXPECT_EQ(ItemTypeNamed(static_cast<int32_t>(eItemCategory::Amulet), "DangerousTalisman"), kCurseTurnedAmuletType);
  CActor bare;
  // A freshly made actor wears nothing, and the answer for it is null, so callers have to check
  // before using the amulet.
  EXPECT_EQ(AmuletTakingCurse(bare), nullptr) << "no amulet worn";
}

}  // namespace
