/*
 * Expands a single macro list into an enumeration, so a name's place in the list is its numeric
 * value: Mornstel is 0, Dremola 1, Pelk 2. Adding, removing or moving a name shifts the value of
 * each one after it, so the list has to change in step with the data table it mirrors. The list
 * macro stays defined after the enumeration, which lets an including file expand the same names in
 * another form.
 */
#pragma once
// eActorType: the actor types by name, for code that singles one out.

// The actor types, in the order of the data's eActorType table.
#define ORRIN_ACTOR_TYPES(X) \
  X(Mornstel) X(Dremola) X(Pelk) X(Sorvelle) X(Pobrel) X(Frelka) X(Doll) X(Thorvel) X(Tulveth) X(Tirnessa) \
  X(Guard) X(Zevudere) X(Half) X(Pemberlin) X(Twelk) X(Vossamer) X(Wobb) X(Selvarth) X(Sulvarde) X(Sarveth) \
  X(Palvorth) X(Mernwick) X(Tremvalde) X(Durvalt) X(Farvelle) X(Mivrosa) X(SorNavel) X(PemBrisk) X(Pelgrith) \
  X(Hestravel) X(Bendrel) X(Ostrevik) X(Suvanne) X(Jovask) X(Halvessa) X(Jarvessa) X(Festrel) X(Delvinne) \
  X(Lembrova) X(Pollvane) X(Gandrel) X(Grob) X(Wintovel) X(Wendrasil) X(Selbo) X(Talvo) X(Nalvetra) X(Yelm) \
  X(Bartolk) X(Holvine) X(Brisvane) X(Lormi) X(Dunvelle) X(Zovavozivov) X(MaNamako) X(ArubinoNamako) X(YumeNamako) \
  X(DurodazIvaroz) X(PureaNamako) X(EboshiNamako) X(EkureaNamako) X(DivuvodirIdodev) X(Perveline) X(QuelMira) \
  X(Marbeck) X(TovaQuin) X(Pellidor) X(Drusk) X(Marvosse) X(Galvesh) X(Corvelle) X(Trobble) X(Bramvelle) X(Tosvik) \
  X(Drustelle) X(Calvesse) X(Kirsanne) X(Dovrenne) X(Krostel) X(Bramolt) X(Quillamor) X(Kelvane) X(Dorvath) \
  X(Morwenda) X(Wallestre) X(Trubbleton) X(MameMarbeck) X(BossFrelka) X(HulbeckMouse) X(Dolvane) X(Veroviv1) \
  X(Veroviv2) X(Veroviv3) X(Trelisso) X(MobKappa1) X(MobKappa2) X(MobKappa3) X(Pollendrea) X(Harrowvel) \
  X(HarrowvelHead) X(Ghost) X(Tambrolle) X(Quornelle) X(Dulcimor) X(Wulfraine) X(Pettigrel) X(Gumbrisk) X(Tanuki) \
  X(PagewinTanuki) X(SmabbitBlue) X(SmabbitGreen) X(SmabbitPink) X(SmabbitRed) X(SmabbitYellow) X(Grathol) \
  X(EvilGrathol) X(Kestwelle) X(Lumbrace) X(Faldune) X(BossBramvelle) X(Darkmatter) X(Worbisk) X(Lunarabbit) \
  X(LormiBR) X(Nevelisk) X(BossNevelisk) X(VerovivEX) X(Gurdmk2) X(BossDorvath) X(Delphane) X(Slumbrova) \
  X(Dravosk) X(Morlevan) X(ZezadePalvorth) X(AlienbitA) X(AlienbitB) X(AlienbitC) X(MobtenguBlue) X(MobtenguGreen) \
  X(MobtenguRed) X(Fobbleton) X(Havrel) X(Ophessa) X(Sorquell) X(Brambeline) X(GreatGlendroveAngel) X(BossDravosk) \
  X(DevilTreant) X(ForbiddenFruits) X(FairyBlue) X(FairyGreen) X(FairyRed) X(FairyYellow) X(Pagewin) \
  X(Vezurazire1) X(Vezurazire2) X(Vezurazire3) X(Vezurazire4) X(Sandbag) X(BossTalvo) X(MechaRabbit) \
  X(PlayerNevelisk) X(PlayerFrelka) X(PlayerMorlevan)

// The entry macro turns each X(name) into an enumerator and is undefined right after use. MaxType
// stands last and therefore equals the number of names; it is a bound, not an actor type.
enum class eActorType : int {
#define ORRIN_ACTOR_TYPE_ENTRY(name) name,
  ORRIN_ACTOR_TYPES(ORRIN_ACTOR_TYPE_ENTRY)
#undef ORRIN_ACTOR_TYPE_ENTRY
  MaxType
};
// A scoped enumeration does not convert to int by itself, so comparisons with plain type numbers
// go through here. ActorTypeOf(eActorType::Pelk) is 2, also in constant expressions.
inline constexpr int ActorTypeOf(eActorType type) { return static_cast<int>(type); }
