#include "game/actor/chars/characters.h"

#include <array>

#include "game/actor/actor.h"
#include "game/actor/actorparams.h"
#include "game/actor/chars/alienbit.h"
#include "game/actor/chars/arubinonamako.h"
#include "game/actor/chars/mornstel.h"
#include "game/actor/chars/plainfighters.h"
#include "game/actor/chars/tambrolle.h"
#include "game/actor/guard.h"

namespace {

template <class Behaviour>
std::unique_ptr<IActorImpl> Make(CActor* actor) {
  return std::make_unique<Behaviour>(actor);
}

using enum eActorType;
using enum Trait;
constexpr CharacterKind kChar = CharacterKind::Character;
constexpr CharacterKind kStandIn = CharacterKind::StandIn;

// Stand-in rows that name another class are the types the data makes of a
// shared class; the shops' own keepers keep shop as plain Guards until their
// classes exist.
constexpr CharacterRow kRows[] = {
    {Mornstel, Mornstel, kChar, {}, Make<::Mornstel>, {}},
    {Dremola, Pobrel, kStandIn, {}, nullptr, {}},
    {Frelka, Frelka, kStandIn, {}, nullptr, {MeltsInDrink, BurnsUp}},
    {Doll, Thorvel, kStandIn, {}, nullptr, {}},
    {Tulveth, Tulveth, kStandIn, {}, nullptr, {PoisonProof, BecomesQuorvale}},
    {Tirnessa, Tirnessa, kStandIn, {}, nullptr, {}},
    {Guard, Guard, kChar, {}, Make<::Guard>, {}},
    {Zevudere, Pemberlin, kStandIn, {}, nullptr, {}},
    {Twelk, Twelk, kStandIn, {}, nullptr, {ThrivesOnCurses}},
    {Vossamer, Wobb, kStandIn, {}, nullptr, {}},
    {Selvarth, Selvarth, kStandIn, {}, nullptr, {BecomesQuorvale}},
    {Sulvarde, Sarveth, kStandIn, {}, nullptr, {}},
    {Palvorth, Palvorth, kChar, {}, Make<::Palvorth>, {}},
    {Mernwick, Durvalt, kStandIn, {}, nullptr, {}},
    {Farvelle, Farvelle, kStandIn, {}, nullptr, {SeesTraps}},
    {Mivrosa, Mivrosa, kStandIn, {}, nullptr, {MeltsInDrink}},
    {SorNavel, Bendrel, kStandIn, {}, nullptr, {}},
    {Ostrevik, Ostrevik, kStandIn, {}, nullptr, {LovesPoison}},
    {Suvanne, Halvessa, kStandIn, {}, nullptr, {}},
    {Jarvessa, Jarvessa, kStandIn, {}, nullptr, {FireBody}},
    {Festrel, Selbo, kStandIn, {}, nullptr, {}},
    {Talvo, Talvo, kStandIn, {}, nullptr, {CastsDivineSpiritOrbs, CatchesMoney}},
    {Nalvetra, Yelm, kStandIn, {}, nullptr, {}},
    {Bartolk, Bartolk, kStandIn, {}, Make<::Guard>, {}},
    {Holvine, Lormi, kStandIn, {}, nullptr, {}},
    {Dunvelle, Dunvelle, kStandIn, {}, nullptr, {CopiesCards}},
    {Zovavozivov, MaNamako, kStandIn, {}, nullptr, {}},
    {ArubinoNamako, ArubinoNamako, kChar, {}, Make<::ArubinoNamako>, {}},
    {YumeNamako, YumeNamako, kStandIn, {}, nullptr, {}},
    {DurodazIvaroz, DurodazIvaroz, kChar, {}, Make<::DurodazIvaroz>, {}},
    {PureaNamako, PureaNamako, kStandIn, {}, nullptr, {}},
    {EboshiNamako, EboshiNamako, kChar, {}, Make<::EboshiNamako>, {}},
    {EkureaNamako, EkureaNamako, kChar, {}, Make<::EkureaNamako>, {}},
    {DivuvodirIdodev, DivuvodirIdodev, kChar, {}, Make<::DivuvodirIdodev>, {}},
    {Perveline, Tosvik, kStandIn, {}, nullptr, {}},
    {Drustelle, Drustelle, kStandIn, {}, nullptr, {LovesPoison}},
    {Calvesse, Wallestre, kStandIn, {}, nullptr, {}},
    {Trubbleton, Trubbleton, kStandIn, {}, Make<::Guard>, {}},
    {MameMarbeck, Dolvane, kStandIn, {}, nullptr, {}},
    {Veroviv1, Veroviv3, kStandIn, "Veroviv", nullptr, {}},
    {Trelisso, HarrowvelHead, kStandIn, {}, nullptr, {}},
    {Ghost, Ghost, kChar, {}, Make<::Ghost>, {}},
    {Tambrolle, Tambrolle, kChar, {}, Make<::Tambrolle>, {}},
    {Quornelle, Tanuki, kStandIn, {}, nullptr, {}},
    {PagewinTanuki, PagewinTanuki, kChar, {}, Make<::PagewinTanuki>, {}},
    {SmabbitBlue, SmabbitBlue, kStandIn, "Marvosse", nullptr, {}},
    {SmabbitGreen, SmabbitGreen, kStandIn, "Lormi", nullptr, {}},
    {SmabbitPink, SmabbitPink, kStandIn, "Quillamor", nullptr, {}},
    {SmabbitRed, SmabbitRed, kStandIn, "Nalvetra", nullptr, {}},
    {SmabbitYellow, SmabbitYellow, kStandIn, "Bendrel", nullptr, {}},
    {Grathol, Lumbrace, kStandIn, {}, nullptr, {}},
    {Faldune, Faldune, kStandIn, {}, nullptr, {SparesAlliesInSplash}},
    {BossBramvelle, Darkmatter, kStandIn, {}, nullptr, {}},
    {Worbisk, Worbisk, kStandIn, "Bramvelle", nullptr, {}},
    {Lunarabbit, VerovivEX, kStandIn, {}, nullptr, {}},
    {Gurdmk2, Gurdmk2, kChar, {}, Make<::Gurdmk2>, {}},
    {BossDorvath, ZezadePalvorth, kStandIn, {}, nullptr, {}},
    {AlienbitA, AlienbitC, kChar, "Alienbit", Make<::Alienbit>, {}},
    {MobtenguBlue, MobtenguRed, kStandIn, "Mobtengu", nullptr, {}},
    {Fobbleton, ForbiddenFruits, kStandIn, {}, nullptr, {}},
    {FairyBlue, FairyYellow, kStandIn, "MobFairy", nullptr, {}},
    {Pagewin, Pagewin, kChar, {}, Make<::Pagewin>, {}},
    {Vezurazire1, Vezurazire4, kChar, "Guard", Make<::Guard>, {}},
    {Sandbag, PlayerNevelisk, kStandIn, {}, nullptr, {}},
    {PlayerFrelka, PlayerFrelka, kStandIn, {}, nullptr, {ColdProof}},
    {PlayerMorlevan, PlayerMorlevan, kStandIn, {}, nullptr, {}},
};

static_assert(ActorTypeCount == ActorTypeOf(MaxType), "the registry covers every actor type");

// The row of each type; -1 where no row covers it.
constexpr std::array<int16_t, ActorTypeCount> RowIndex() {
  std::array<int16_t, ActorTypeCount> index{};
  index.fill(-1);
  for (size_t r = 0; r < std::size(kRows); ++r) {
    for (int t = ActorTypeOf(kRows[r].first); t <= ActorTypeOf(kRows[r].last); ++t) {
      index[static_cast<size_t>(t)] = static_cast<int16_t>(r);
    }
  }
  return index;
}
constexpr std::array<int16_t, ActorTypeCount> kRowOf = RowIndex();

}  // namespace

std::span<const CharacterRow> CharacterRows() { return kRows; }

const CharacterRow* FindCharacterRow(int type) {
  if (type < 0 || type >= ActorTypeCount) return nullptr;
  const int16_t row = kRowOf[static_cast<size_t>(type)];
  return row >= 0 ? &kRows[row] : nullptr;
}

bool HasTrait(int type, Trait trait) {
  const CharacterRow* row = FindCharacterRow(type);
  return row != nullptr && row->traits.Has(trait);
}

bool HasTrait(const CActor& actor, Trait trait) { return HasTrait(actor.actorType_, trait); }

bool HasTrait(const CActor* actor, Trait trait) { return actor != nullptr && HasTrait(actor->actorType_, trait); }
