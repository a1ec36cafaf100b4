/*
 * Keeps the registry that ties actor types to their rows: a range of types, a kind, an optional
 * name, a factory for the behaviour and a set of traits. The table is built at compile time,
 * turned into an index from type to row, and checked so that no type lies in two rows. At run time
 * a lookup goes from the type number through the index to the row, and the trait questions are
 * answered from that row. A type without a row gives null and has no traits. All the data is
 * constant, so lookups need no set-up call and change no state.
 */
#include "game/actor/chars/characters.h"

#include <array>

#include "game/actor/actor.h"
#include "game/actor/actorparams.h"
#include "game/actor/chars/alienbit.h"
#include "game/actor/chars/arubinonamako.h"
#include "game/actor/chars/bendrel.h"
#include "game/actor/chars/bossbramvelle.h"
#include "game/actor/chars/bossdorvath.h"
#include "game/actor/chars/bossdravosk.h"
#include "game/actor/chars/bossfrelka.h"
#include "game/actor/chars/bosstalvo.h"
#include "game/actor/chars/brambeline.h"
#include "game/actor/chars/brisvane.h"
#include "game/actor/chars/darkmatter.h"
#include "game/actor/chars/deviltreant.h"
#include "game/actor/chars/dolvane.h"
#include "game/actor/chars/dravosk.h"
#include "game/actor/chars/dremola.h"
#include "game/actor/chars/durvalt.h"
#include "game/actor/chars/evilgrathol.h"
#include "game/actor/chars/faldune.h"
#include "game/actor/chars/farvelle.h"
#include "game/actor/chars/festrel.h"
#include "game/actor/chars/forbiddenfruits.h"
#include "game/actor/chars/frelka.h"
#include "game/actor/chars/grathol.h"
#include "game/actor/chars/greatglendrove.h"
#include "game/actor/chars/kelvane.h"
#include "game/actor/chars/mecharabbit.h"
#include "game/actor/chars/mivrosa.h"
#include "game/actor/chars/morlevan.h"
#include "game/actor/chars/mornstel.h"
#include "game/actor/chars/nalvetra.h"
#include "game/actor/chars/nevelisk.h"
#include "game/actor/chars/pellidor.h"
#include "game/actor/chars/pelk.h"
#include "game/actor/chars/pemberlin.h"
#include "game/actor/chars/pembrisk.h"
#include "game/actor/chars/plainfighters.h"
#include "game/actor/chars/playermorlevan.h"
#include "game/actor/chars/playernevelisk.h"
#include "game/actor/chars/playerfrelka.h"
#include "game/actor/chars/pobrel.h"
#include "game/actor/chars/sandbag.h"
#include "game/actor/chars/selvarth.h"
#include "game/actor/chars/slumbrova.h"
#include "game/actor/chars/sornavel.h"
#include "game/actor/chars/sorquell.h"
#include "game/actor/chars/sorvelle.h"
#include "game/actor/chars/sulvarde.h"
#include "game/actor/chars/suvanne.h"
#include "game/actor/chars/talvo.h"
#include "game/actor/chars/tambrolle.h"
#include "game/actor/chars/thorvel.h"
#include "game/actor/chars/tremvalde.h"
#include "game/actor/chars/tirnessa.h"
#include "game/actor/chars/tulveth.h"
#include "game/actor/chars/twelk.h"
#include "game/actor/chars/veroviv.h"
#include "game/actor/chars/vossamer.h"
#include "game/actor/chars/wobb.h"
#include "game/actor/chars/wulfraine.h"
#include "game/actor/guard.h"

namespace {

// Makes one factory per class, all with the same signature, so that a single column of the table
// can hold them. The rows write the class with a leading :: because the bare name there means the
// actor type of the same spelling.
template <class Behaviour>
std::unique_ptr<IActorImpl> MakeBehaviour(CActor* actor) {
  // The caller owns the result. A class put in a row must derive from IActorImpl and be
  // constructible from a CActor pointer, or the row does not compile.
  return std::make_unique<Behaviour>(actor);
}

// The rows. The type and trait names are spelled bare inside this function
// alone (the unity build puts other sources after this one).
constexpr auto CharacterRowTable() {
  using enum eActorType;
  using enum Trait;
  // A row reads: first type, last type, kind, name, factory, traits. Both ends of the range are
  // included, so the row from AlienbitA to AlienbitC covers those two and whatever is numbered
  // between them; a row for one type names it twice. Ranges follow the numeric values of the enum,
  // so a type inserted in the middle of such a range joins that row without any change here.
  constexpr CharacterKind kChar = CharacterKind::Character;
  constexpr CharacterKind kStandIn = CharacterKind::StandIn;
  // Stand-in rows that name another class are the types the data makes of a
  // shared class; the shops' own keepers keep shop as plain Guards until
  // their classes exist.
  return std::to_array<CharacterRow>({
      {Mornstel, Mornstel, kChar, {}, MakeBehaviour<::Mornstel>, {}},
      {Dremola, Dremola, kChar, {}, MakeBehaviour<::Dremola>, {}},
      {Pelk, Pelk, kChar, {}, MakeBehaviour<::Pelk>, {}},
      {Sorvelle, Sorvelle, kChar, {}, MakeBehaviour<::Sorvelle>, {}},
      {Pobrel, Pobrel, kChar, {}, MakeBehaviour<::Pobrel>, {ShrinksInNaturalWater}},
      {Frelka, Frelka, kChar, {}, MakeBehaviour<::Frelka>,
       {MeltsInDrink, BurnsUp, LeavesWaterWhenMelted, MeltsInHotWater, StrengthenedByColdDraft}},
      {Doll, Doll, kChar, {}, MakeBehaviour<::Doll>, {}},
      {Thorvel, Thorvel, kChar, {}, MakeBehaviour<::Thorvel>, {JudgesThefts}},
      {Tulveth, Tulveth, kChar, {}, MakeBehaviour<::Tulveth>, {PoisonProof, BecomesQuorvale}},
      {Tirnessa, Tirnessa, kChar, {}, MakeBehaviour<::Tirnessa>, {Vampire}},
      {Guard, Guard, kChar, {}, MakeBehaviour<::Guard>, {}},
      {Zevudere, Half, kStandIn, {}, nullptr, {}},
      {Pemberlin, Pemberlin, kChar, {}, MakeBehaviour<::Pemberlin>, {}},
      {Twelk, Twelk, kChar, {}, MakeBehaviour<::Twelk>, {ThrivesOnCurses}},
      {Vossamer, Vossamer, kChar, {}, MakeBehaviour<::Vossamer>, {}},
      {Wobb, Wobb, kChar, {}, MakeBehaviour<::Wobb>, {}},
      {Selvarth, Selvarth, kChar, {}, MakeBehaviour<::Selvarth>, {BecomesQuorvale}},
      {Sulvarde, Sulvarde, kChar, {}, MakeBehaviour<::Sulvarde>, {}},
      {Sarveth, Sarveth, kStandIn, {}, nullptr, {}},
      {Palvorth, Palvorth, kChar, {}, MakeBehaviour<::Palvorth>, {StoryStartsOverWhenGone}},
      {Mernwick, Mernwick, kStandIn, {}, nullptr, {}},
      {Tremvalde, Tremvalde, kChar, {}, MakeBehaviour<::Tremvalde>, {}},
      {Durvalt, Durvalt, kChar, {}, MakeBehaviour<::Durvalt>, {}},
      {Farvelle, Farvelle, kChar, {}, MakeBehaviour<::Farvelle>, {SeesTraps}},
      {Mivrosa, Mivrosa, kChar, {}, MakeBehaviour<::Mivrosa>, {MeltsInDrink, HealedByColdDraft}},
      {SorNavel, SorNavel, kChar, {}, MakeBehaviour<::SorNavel>, {}},
      {PemBrisk, PemBrisk, kChar, {}, MakeBehaviour<::PemBrisk>, {FallsInTrio}},
      {Pelgrith, Hestravel, kStandIn, {}, nullptr, {}},
      {Bendrel, Bendrel, kChar, {}, MakeBehaviour<::Bendrel>, {}},
      {Ostrevik, Ostrevik, kStandIn, {}, nullptr, {LovesPoison}},
      {Suvanne, Suvanne, kChar, {}, MakeBehaviour<::Suvanne>, {}},
      {Jovask, Halvessa, kStandIn, {}, nullptr, {}},
      {Jarvessa, Jarvessa, kStandIn, {}, nullptr, {FireBody}},
      {Festrel, Festrel, kChar, {}, MakeBehaviour<::Festrel>, {DropsFestrelMochi}},
      {Delvinne, Pollvane, kStandIn, {}, nullptr, {}},
      {Gandrel, Gandrel, kStandIn, {}, nullptr, {ThrivesInNaturalWater, EatsKappaZushi}},
      {Grob, Wintovel, kStandIn, {}, nullptr, {}},
      {Wendrasil, Wendrasil, kStandIn, {}, nullptr, {SealedByNaturalWater}},
      {Selbo, Selbo, kStandIn, {}, nullptr, {}},
      {Talvo, Talvo, kChar, {}, MakeBehaviour<::Talvo>, {CastsDivineSpiritOrbs, CatchesMoney}},
      {Nalvetra, Nalvetra, kChar, {}, MakeBehaviour<::Nalvetra>, {Vampire}},
      {Yelm, Yelm, kStandIn, {}, nullptr, {}},
      {Bartolk, Bartolk, kStandIn, {}, MakeBehaviour<::Guard>, {}},
      {Holvine, Holvine, kStandIn, {}, nullptr, {}},
      {Brisvane, Brisvane, kChar, {}, MakeBehaviour<::Brisvane>, {}},
      {Lormi, Lormi, kStandIn, {}, nullptr, {SpeaksOwnShotLines}},
      {Dunvelle, Dunvelle, kStandIn, {}, nullptr, {CopiesCards}},
      {Zovavozivov, MaNamako, kStandIn, {}, nullptr, {}},
      {ArubinoNamako, ArubinoNamako, kChar, {}, MakeBehaviour<::ArubinoNamako>, {}},
      {YumeNamako, YumeNamako, kChar, {}, MakeBehaviour<::YumeNamako>, {}},
      {DurodazIvaroz, DurodazIvaroz, kChar, {}, MakeBehaviour<::DurodazIvaroz>, {}},
      {PureaNamako, PureaNamako, kChar, {}, MakeBehaviour<::PureaNamako>, {}},
      {EboshiNamako, EboshiNamako, kChar, {}, MakeBehaviour<::EboshiNamako>, {}},
      {EkureaNamako, EkureaNamako, kChar, {}, MakeBehaviour<::EkureaNamako>, {}},
      {DivuvodirIdodev, DivuvodirIdodev, kChar, {}, MakeBehaviour<::DivuvodirIdodev>, {}},
      {Perveline, Perveline, kStandIn, {}, nullptr, {}},
      {QuelMira, QuelMira, kStandIn, {}, nullptr, {FallsInTrio}},
      {Marbeck, Marbeck, kStandIn, {}, nullptr, {}},
      {TovaQuin, TovaQuin, kStandIn, {}, nullptr, {FallsInTrio}},
      {Pellidor, Pellidor, kChar, {}, MakeBehaviour<::Pellidor>, {}},
      {Drusk, Drusk, kStandIn, {}, nullptr, {}},
      {Marvosse, Marvosse, kStandIn, {}, nullptr, {DoublesRaceKiller}},
      {Galvesh, Corvelle, kStandIn, {}, nullptr, {}},
      {Trobble, Trobble, kChar, {}, MakeBehaviour<::Trobble>, {}},
      {Bramvelle, Bramvelle, kStandIn, {}, nullptr, {CriesWhenStarving}},
      {Tosvik, Tosvik, kStandIn, {}, nullptr, {}},
      {Drustelle, Drustelle, kStandIn, {}, nullptr, {LovesPoison}},
      {Calvesse, Calvesse, kStandIn, {}, nullptr, {FelledByRiceCake, DropsDeathFoodToMochi}},
      {Kirsanne, Quillamor, kStandIn, {}, nullptr, {}},
      {Kelvane, Kelvane, kChar, {}, MakeBehaviour<::Kelvane>, {}},
      {Dorvath, Wallestre, kStandIn, {}, nullptr, {}},
      {Trubbleton, Trubbleton, kStandIn, {}, MakeBehaviour<::Guard>, {}},
      {MameMarbeck, MameMarbeck, kStandIn, {}, nullptr, {}},
      {BossFrelka, BossFrelka, kChar, {}, MakeBehaviour<::BossFrelka>, {SteamsInHotWater}},
      {HulbeckMouse, HulbeckMouse, kStandIn, {}, nullptr, {}},
      {Dolvane, Dolvane, kChar, {}, MakeBehaviour<::Dolvane>, {}},
      {Veroviv1, Veroviv3, kChar, "Veroviv", MakeBehaviour<::Veroviv>, {}},
      {Trelisso, Trelisso, kStandIn, {}, nullptr, {}},
      {MobKappa1, MobKappa3, kStandIn, {}, nullptr, {ThrivesInNaturalWater}},
      {Pollendrea, HarrowvelHead, kStandIn, {}, nullptr, {}},
      {Ghost, Ghost, kChar, {}, MakeBehaviour<::Ghost>, {}},
      {Tambrolle, Tambrolle, kChar, {}, MakeBehaviour<::Tambrolle>, {}},
      {Quornelle, Dulcimor, kStandIn, {}, nullptr, {}},
      {Wulfraine, Wulfraine, kChar, {}, MakeBehaviour<::Wulfraine>, {}},
      {Pettigrel, Tanuki, kStandIn, {}, nullptr, {}},
      {PagewinTanuki, PagewinTanuki, kChar, {}, MakeBehaviour<::PagewinTanuki>, {}},
      {SmabbitBlue, SmabbitBlue, kStandIn, "Marvosse", nullptr, {}},
      {SmabbitGreen, SmabbitGreen, kStandIn, "Lormi", nullptr, {}},
      {SmabbitPink, SmabbitPink, kStandIn, "Quillamor", nullptr, {}},
      {SmabbitRed, SmabbitRed, kChar, "Nalvetra", MakeBehaviour<::Nalvetra>, {}},
      {SmabbitYellow, SmabbitYellow, kChar, "Bendrel", MakeBehaviour<::Bendrel>, {}},
      {Grathol, Grathol, kChar, {}, MakeBehaviour<::Grathol>, {FadesInDeathSetAtThirdRank}},
      {EvilGrathol, EvilGrathol, kChar, {}, MakeBehaviour<::EvilGrathol>, {LeavesUnseen}},
      {Kestwelle, Lumbrace, kStandIn, {}, nullptr, {}},
      {Faldune, Faldune, kChar, {}, MakeBehaviour<::Faldune>, {SparesAlliesInSplash}},
      {BossBramvelle, BossBramvelle, kChar, {}, MakeBehaviour<::BossBramvelle>, {}},
      {Darkmatter, Darkmatter, kChar, {}, MakeBehaviour<::Darkmatter>, {DissolvesInNaturalWater}},
      {Worbisk, Worbisk, kStandIn, "Bramvelle", nullptr, {}},
      {Lunarabbit, Lunarabbit, kChar, {}, MakeBehaviour<::Lunarabbit>, {}},
      {LormiBR, LormiBR, kStandIn, {}, nullptr, {}},
      {Nevelisk, Nevelisk, kChar, {}, MakeBehaviour<::Nevelisk>, {}},
      {BossNevelisk, BossNevelisk, kChar, {}, MakeBehaviour<::BossNevelisk>, {}},
      {VerovivEX, VerovivEX, kChar, {}, MakeBehaviour<::VerovivEX>, {}},
      {Gurdmk2, Gurdmk2, kChar, {}, MakeBehaviour<::Gurdmk2>, {}},
      {BossDorvath, BossDorvath, kChar, {}, MakeBehaviour<::BossDorvath>, {}},
      {Delphane, Delphane, kStandIn, {}, nullptr, {}},
      {Slumbrova, Slumbrova, kChar, {}, MakeBehaviour<::Slumbrova>, {}},
      {Dravosk, Dravosk, kChar, {}, MakeBehaviour<::Dravosk>, {}},
      {Morlevan, Morlevan, kChar, {}, MakeBehaviour<::Morlevan>, {}},
      {ZezadePalvorth, ZezadePalvorth, kStandIn, {}, nullptr, {LeavesUnseen}},
      {AlienbitA, AlienbitC, kChar, "Alienbit", MakeBehaviour<::Alienbit>, {}},
      {MobtenguBlue, MobtenguRed, kChar, "Mobtengu", MakeBehaviour<::Mobtengu>, {}},
      {Fobbleton, Fobbleton, kStandIn, {}, nullptr, {}},
      {Havrel, Havrel, kStandIn, {}, nullptr, {EatsDumplings}},
      {Ophessa, Ophessa, kStandIn, {}, nullptr, {}},
      {Sorquell, Sorquell, kChar, {}, MakeBehaviour<::Sorquell>, {}},
      {Brambeline, Brambeline, kChar, {}, MakeBehaviour<::Brambeline>, {}},
      {GreatGlendroveAngel, GreatGlendroveAngel, kChar, {}, MakeBehaviour<::GreatGlendroveAngel>, {LeavesUnseen}},
      {BossDravosk, BossDravosk, kChar, {}, MakeBehaviour<::BossDravosk>, {}},
      {DevilTreant, DevilTreant, kChar, {}, MakeBehaviour<::DevilTreant>, {Vampire}},
      {ForbiddenFruits, ForbiddenFruits, kChar, {}, MakeBehaviour<::ForbiddenFruits>, {}},
      {FairyBlue, FairyRed, kChar, "MobFairy", MakeBehaviour<::MobFairy>, {}},
      // A fairy whose record is still to come: the class, on the stub's record.
      {FairyYellow, FairyYellow, kStandIn, "MobFairy", MakeBehaviour<::MobFairy>, {}},
      {Pagewin, Pagewin, kChar, {}, MakeBehaviour<::Pagewin>, {}},
      {Vezurazire1, Vezurazire4, kChar, "Guard", MakeBehaviour<::Guard>, {}},
      {Sandbag, Sandbag, kChar, {}, MakeBehaviour<::Sandbag>, {}},
      {BossTalvo, BossTalvo, kChar, {}, MakeBehaviour<::BossTalvo>, {LeavesUnseen}},
      {MechaRabbit, MechaRabbit, kChar, {}, MakeBehaviour<::MechaRabbit>, {LeavesUnseen}},
      {PlayerNevelisk, PlayerNevelisk, kChar, {}, MakeBehaviour<::PlayerNevelisk>, {}},
      {PlayerFrelka, PlayerFrelka, kChar, {}, MakeBehaviour<::PlayerFrelka>,
       {ColdProof, MeltsInHotWater, SteamsInHotWaterAsPlayer, QuickenedByColdDraftAsPlayer, IceCardsFollowForm}},
      {PlayerMorlevan, PlayerMorlevan, kChar, {}, MakeBehaviour<::PlayerMorlevan>, {}},
  });
}
// The array takes its length from the rows, so adding one needs no count to be changed. It lives
// for the whole run, which is what lets the functions below hand out pointers and spans into it.
constexpr auto kCharacterRows = CharacterRowTable();

// ActorTypeCount sizes the index and bounds the lookup, so it has to agree with the enum; a type
// added to the enum without raising the count stops the build here. This does not prove that each
// type has a row: one left out still compiles and simply finds none.
static_assert(ActorTypeCount == ActorTypeOf(eActorType::MaxType), "the registry covers every actor type");

// The row of each type; -1 where no row covers it.
constexpr std::array<int16_t, ActorTypeCount> CharacterRowIndex() {
  std::array<int16_t, ActorTypeCount> index{};
  // Zero can't mean "no row", because it is the position of the first row, Mornstel's. Without
  // this fill, a type left out of the table would be taken for Mornstel, with her factory and
  // traits.
  index.fill(-1);
  // The index stores positions in the table, and it is worked out again whenever the table
  // changes, so rows may be added or reordered freely.
  for (size_t r = 0; r < kCharacterRows.size(); ++r) {
    // Writes the row's position for the whole range, last type included. If a range ran from 200
    // to 203, four entries would hold the same position. A range written backwards would run zero
    // times and leave its types at -1, so keep the lower-numbered type first.
    for (int t = ActorTypeOf(kCharacterRows[r].first); t <= ActorTypeOf(kCharacterRows[r].last); ++t) {
      // The position is narrowed to 16 bits, which holds up to 32767, far above the number of rows
      // here. As this is evaluated by the compiler, a type beyond the end of the index is a build
      // error, not a stray write.
      index[static_cast<size_t>(t)] = static_cast<int16_t>(r);
    }
  }
  return index;
}
// Being constexpr, the index is ready before any code runs, so lookups made while other static
// objects are being constructed work too.
constexpr std::array<int16_t, ActorTypeCount> kCharacterRowOf = CharacterRowIndex();

// Whether each type lies in one row at most: a later row would otherwise take
// an earlier row's type without a word.
constexpr bool CharacterRowsStayApart() {
  // One mark per actor type, all false at the start; the rows then claim their types in table
  // order.
  std::array<bool, ActorTypeCount> taken{};
  for (const CharacterRow& row : kCharacterRows) {
    // Must walk the range exactly as CharacterRowIndex does, last type included, or the check
    // would miss an overlap at the end of a range.
    for (int t = ActorTypeOf(row.first); t <= ActorTypeOf(row.last); ++t) {
      // The first type claimed twice settles it. With one row for types 5 to 7 and a later one for
      // 7 to 9, the second row finds 7 already marked and the check fails.
      if (taken[static_cast<size_t>(t)]) return false;
      taken[static_cast<size_t>(t)] = true;
    }
  }
  // Types that no row claims don't matter here; a gap in the table passes.
  return true;
}
// The message can't say which rows collide. When it fires, compare the range of the row last added
// or widened with the others, and remember that a range also covers the types numbered between its
// two ends.
static_assert(CharacterRowsStayApart(), "two rows of the character registry cover one actor type");

}  // namespace

// For callers that go through the whole registry. The rows come in table order, and a row that
// covers several types appears once, so walk from first to last to reach the single types. The
// span stays valid for the whole run.
std::span<const CharacterRow> CharacterRows() { return kCharacterRows; }

// Takes a plain number, so values outside the enum can arrive here and are answered with null like
// a type without a row. Callers have to test the result.
const CharacterRow* FindCharacterRow(int type) {
  // Has to come before the cast below, which would turn a negative number into a huge index.
  if (type < 0 || type >= ActorTypeCount) return nullptr;
  // A single array read, so the cost does not grow with the table. For Pelk, whose row is the
  // third, it gives 2.
  const int16_t row = kCharacterRowOf[static_cast<size_t>(type)];
  // The negative mark has to be caught before the cast to an unsigned index. The pointer leads
  // into the constant table: it stays valid for the whole run and is not the caller's to free.
  return row >= 0 ? &kCharacterRows[static_cast<size_t>(row)] : nullptr;
}

// Traits belong to the row, not to the behaviour class. Nalvetra has Vampire, but SmabbitRed,
// which builds the same class, has an empty set and gets false. A trait meant for both has to be
// written in both rows.
bool HasTrait(int type, Trait trait) {
  const CharacterRow* row = FindCharacterRow(type);
  // A type without a row and a row without the trait both give false; call FindCharacterRow where
  // the difference matters.
  return row != nullptr && row->traits.Has(trait);
}

// Reads the actor's type at the time of the call, so the answer follows actorType_ if that
// changes. Don't keep the result across such a change.
bool HasTrait(const CActor& actor, Trait trait) { return HasTrait(actor.actorType_, trait); }

// Lets callers ask about an actor that may be missing: null gives false, and the test comes first
// so that the pointer is not read. A false answer therefore does not prove that there is an actor.
bool HasTrait(const CActor* actor, Trait trait) { return actor != nullptr && HasTrait(actor->actorType_, trait); }
