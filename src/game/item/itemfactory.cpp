// CreateItemImpl's table: which class each (category, type) is made as.
#include "game/item/itemfactory.h"

#include <array>
#include <cstring>
#include <vector>

#include "game/item/item.h"
#include "game/item/cardimpl.h"
#include "game/item/cardkinds.h"
#include "game/item/drugimpl.h"
#include "game/item/drugkinds.h"
#include "game/item/drugkindslater.h"
#include "game/item/equipimpl.h"
#include "game/item/foodimpl.h"
#include "game/item/foodkinds.h"
#include "game/item/itemservices.h"
#include "game/item/materialimpl.h"
#include "game/item/moneyimpl.h"
#include "game/item/orbimpl.h"
#include "game/item/otherimpl.h"
#include "game/item/powerimpl.h"
#include "game/item/stairimpl.h"
#include "game/item/tagkinds.h"
#include "game/item/sukimaimpl.h"
#include "game/item/sukimakinds.h"
#include "game/item/trapkinds.h"
#include "game/state/gamerandom.h"

namespace {

// The index is the food type, so order is data: moving an entry changes which class an existing
// type gets. Entries may repeat, for example types 4, 5, 52 and 59 all name MockFood. The length
// is written out, and std::array fills entries with no initializer with null, which callers would
// treat as no such item; when adding a type, change the length and the list together. These
// strings must match a name in kBuiltClasses exactly, since food has no base-class fallback in
// CreateItemImpl.
constexpr std::array<const char*, 64> kFoodClasses = {
    "CFoodImpl", "CFoodImpl", "CFoodImpl", "SpecialOhagi", "MockFood", "MockFood", "JunkFood", "JunkFood",
    "CFoodImpl", "BurntFood", "BakedFood", "BakedFood", "BurntFood", "BurntFood", "EchigoShortCake",
    "ForbiddenFruit", "SpecialOhagi", "BlackWhiteBun", "BombOhagi", "HinomaruOhagi", "BakedLamprey", "FieryWaffle",
    "MiracleWaffleDX", "AutumnSisterParfait", "DrustelleSunday", "WaffleMAXG", "SoftCreamMadeinDWS",
    "MiraclePopcorn", "KnifeChocolat", "FestrelMochi", "Eclair", "EarthDumpling", "CFoodImpl", "CFoodImpl",
    "KuwanomiSweetDX", "GoldenLeafSweet", "EarthCake", "MoonCake", "CFoodImpl", "KappaZushi", "CFoodImpl",
    "CFoodImpl", "CFoodImpl", "JunkFood", "Iwawarizakura", "CFoodImpl", "CFoodImpl", "CFoodImpl", "MagicMushroom",
    "SSJMushroom", "MaitakeCookie", "BakedFood", "MockFood", "JunkFood", "BurntFood", "CFoodImpl", "CFoodImpl",
    "CFoodImpl", "EhimeTart", "MockFood", "JunkFood", "BakedFood", "BurntFood", "Siroonoire"};

// Drug types 69..82 are further Sake types; 83 is HotWater.
constexpr std::array<const char*, 69> kDrugClasses = {
    "GreenTea", "Gyokuro", "Dokudami", "Antidote", "MuscleDrink", "NaturalWater", "LSD", "StrongDrink",
    "MightyDrink", "EyeDrops", "SpeedUpDrink", "BerserkDrink", "PoisonDrink", "EnervationDrink", "ConfusionDrink",
    "SleepingDrink", "SlowmoDrink", "DetonatingPowder", "Konowata", "Sake", "Tea", "RedPotion", "WaftagePotion",
    "ElixirOfBrenthal", "DangerousDrug", "BrammishRocket", "GreenJuice", "GoodMedicine", "ActivityElixir",
    "Clairvoyant", "PiCan", "GoodCan", "OnTheRock", "MolotovCocktail", "MuscleRelaxants", "FamousSake",
    "RegressionMedicine", "ChaoticDrug", "DeepSleepDrug", "PonderousMedicine", "Cordyceps", "Quorvale",
    "OgreKillerSake", "Syutendouji", "Vermolt", "SpringDrug", "SweetPoison", "ContraindicatedDrug", "EatingHistory",
    "ThreeStepKiller", "SteamExplosion", "StealthDrink", "SuperMario", "Yomotuhirasaka", "NyudouDrug",
    "EarthquakeDrug", "Kachohugetsu", "Syouhurougetu", "Hyakkaryouran", "FantasyDominated", "MiracleMose",
    "JumpDrug", "HeartlessnessAlcohol", "UnfeelingAlcohol", "ColdBeer", "SeaCucumberWine", "DemonAlcohol",
    "DeadlyPotion", "AlienKiller"};

// Indexed by card type, and the positions are tied to kDesignatedCards and the constants below it,
// which use these same numbers: type 22 is FantasticSealing, 59 is Designated_Dunvelle_01 and 60
// is Designated_Dunvelle_02. Inserting a name in the middle would shift all later types and break
// those references, so new cards belong at the end.
constexpr std::array<const char*, 70> kCardClasses = {
    "BookOfLight", "WallOfBerlin", "EchigoShort", "ColonelSalvage", "JeSouhaite", "Google", "BuildUp",
    "Metalization", "MadeInHeaven", "ParessoParticle", "PlanetMavek", "Neuralyzer", "SardineHead", "ResidentEvil",
    "KingsField", "PylorusExpander", "LormiMustDie", "Espoir", "Otsdarva", "Ide", "DeadSpace", "WarCryOfOkotonushi",
    "FantasticSealing", "DragonKiller", "ReturnBase", "UncannyShine", "HuntersMoon", "TaiyiTrueFire",
    "InfernoReformation", "TensonKorin", "MacroBurst", "ChewingSatisfaction", "ExpelleesCanaan", "GuestStarOfMidday",
    "Fafrotskies", "DivineSpiritOrbs", "SatelliteIllusion", "DarkSpark", "DimensionConnect", "GiantRoller",
    "ClearFloorCondition", "GoldRain", "TrapCancellation", "ForbiddenGamesCard", "LaevatainCard", "SilverBound",
    "SeoulSculpture", "DollsWarCard", "GoliathDollCard", "Designated_Kelgrode_01", "Designated_Kelgrode_02",
    "Designated_Pellidor_01", "Designated_Pellidor_02", "Designated_Wallestre_01", "Designated_Wallestre_02",
    "Designated_Dolvane_01", "Designated_Dolvane_02", "Designated_Faldune_01", "Designated_Faldune_02",
    "Designated_Dunvelle_01", "Designated_Dunvelle_02", "Designated_Nevelisk_01", "Designated_Nevelisk_02",
    "Designated_Frelka_01", "Designated_Frelka_02", "Designated_All_01", "Designated_Morlevan_01",
    "Designated_Morlevan_02", "Designated_Marvosse_01", "Designated_Marvosse_02"};

// Indexed by tag type, 0 to 19. Tags have no fallback in CreateItemImpl, so a name added here also
// needs its row in kBuiltClasses, or that type yields null.
constexpr std::array<const char*, 20> kTagClasses = {
    "CAccelerateTag", "CDecelerateTag", "CFreezeTag", "CLevelUpTag", "CLevelDownTag", "CReplaceTag", "CSilenceTag",
    "CBlowOutTag", "CMimicTag", "CThunderBoltTag", "CMetamorphoseTag", "CCounterGrudgeTag", "CCounterCurse",
    "CUniversalRemedyTag", "CMagicalTag", "CBurnOutTag", "COld10000yen", "CAllcancelTag", "CItemguardTag",
    "CLostItemTag"};

// Indexed by gap-bag type, 0 to 23. Types 5 and 12 name the plain CSukimaImpl on purpose of the
// table itself, not through the fallback in CreateItemImpl.
constexpr std::array<const char*, 24> kSukimaClasses = {
    "StrengthenSukima", "WeakenSukima", "GoogleSukima", "VacuumSukima", "MetamorphoseSukima", "CSukimaImpl",
    "MonsterSukima", "ShelterSukima", "HealingSukima", "ExchangeSukima", "DigestionSukima", "ExplosionSukima",
    "CSukimaImpl", "OharaiSukima", "CurseSukima", "TunnelSukima", "LamplightSukima", "UnidentifiedSukima",
    "OhagiSukima", "TrapSukima", "ExtractionSukima", "CombineSukima", "BlendingSukima", "StorageSukima"};

// Trap types 29 (Drum) and 30 (Egg) fall like type 12.
constexpr std::array<const char*, 29> kTrapClasses = {
    "CLandMineTrap", "CHungerTrap", "CPoisonTrap", "CConfusionTrap", "CSlowTrap", "CBlastTrap", "CBlowTrap",
    "CRottenTrap", "CPitfallTrap", "CSlipOnTrap", "CRustTrap", "CInvocationTrap", "CFallingTrap", "CDrunkenTrap",
    "CRealizationTrap", "CIncinerationTrap", "CSukimaTrap", "CWarpTrap", "CForgettingTrap", "CWonderTrap",
    "CTabooTrap", "CLegHoldTrap", "CCurseTrap", "CSleepTrap", "CFreezeTrap", "CStairTrap", "CExplosionTrap",
    "CAddTrapTrap", "CTrainingTrap"};

using Maker = std::unique_ptr<IItemImpl> (*)();

// Gives all item classes one function signature, so a class can be stored in the table as a plain
// function pointer. T must derive from IItemImpl and be constructible without arguments.
template <class T>
std::unique_ptr<IItemImpl> Make() {
  // The new object gets neither category nor type here. It learns them only through Init, which is
  // how one class can serve several types. The pointer is converted to the base type, so deletion
  // goes through IItemImpl.
  return std::make_unique<T>();
}

// One row of the lookup from class name to constructor. The name is a key and need not be the C++
// class: "Sake" and "Tea" both make ConditionDrug, and "Shirikodama" makes OrbSlotGoods.
struct BuiltClass {
  // Compared by content in CreateItemImpl. Names should be unique, because the scan stops at the
  // first match and a second row with the same name would never be reached.
  const char* name;
  // A plain function pointer with no captured state, which lets the whole table be constexpr.
  Maker make;
};

// The classes built so far; the families add theirs here.
constexpr BuiltClass kBuiltClasses[] = {
    {"COtherImpl", &Make<COtherImpl>},
    {"Money", &Make<Money>},
    {"EndowedMoney", &Make<EndowedMoney>},
    {"CEquipImpl", &Make<CEquipImpl>},
    {"COrbImpl", &Make<COrbImpl>},
    {"CMaterialImpl", &Make<CMaterialImpl>},
    {"CPowerImpl", &Make<CPowerImpl>},
    {"CQuibPointImpl", &Make<CQuibPointImpl>},
    {"CStairImpl", &Make<CStairImpl>},
    // Drugs.
    {"ActivityElixir", &Make<ActivityElixir>},
    {"AlienKiller", &Make<AlienKiller>},
    {"Antidote", &Make<Antidote>},
    {"BerserkDrink", &Make<BerserkDrink>},
    {"ChaoticDrug", &Make<ChaoticDrug>},
    {"Clairvoyant", &Make<Clairvoyant>},
    {"ColdBeer", &Make<ColdBeer>},
    {"ConfusionDrink", &Make<ConfusionDrink>},
    {"ContraindicatedDrug", &Make<ContraindicatedDrug>},
    {"Cordyceps", &Make<Cordyceps>},
    {"DangerousDrug", &Make<DangerousDrug>},
    {"DeadlyPotion", &Make<DeadlyPotion>},
    {"DeepSleepDrug", &Make<DeepSleepDrug>},
    {"DemonAlcohol", &Make<DemonAlcohol>},
    {"DetonatingPowder", &Make<DetonatingPowder>},
    // The later drug kinds; several types share one class where only their row differs.
    {"StrongDrink", &Make<ConditionDrug>},
    {"MightyDrink", &Make<ConditionDrug>},
    {"SpeedUpDrink", &Make<ConditionDrug>},
    {"SleepingDrink", &Make<ConditionDrug>},
    {"SlowmoDrink", &Make<ConditionDrug>},
    {"Sake", &Make<ConditionDrug>},
    {"Tea", &Make<ConditionDrug>},
    {"RedPotion", &Make<ConditionDrug>},
    {"WaftagePotion", &Make<ConditionDrug>},
    {"MuscleRelaxants", &Make<ConditionDrug>},
    {"Quorvale", &Make<ConditionDrug>},
    {"Syutendouji", &Make<ConditionDrug>},
    {"Vermolt", &Make<ConditionDrug>},
    {"ThreeStepKiller", &Make<ConditionDrug>},
    {"StealthDrink", &Make<ConditionDrug>},
    {"SuperMario", &Make<ConditionDrug>},
    {"NyudouDrug", &Make<ConditionDrug>},
    {"Syouhurougetu", &Make<ConditionDrug>},
    {"Hyakkaryouran", &Make<ConditionDrug>},
    {"MiracleMose", &Make<ConditionDrug>},
    {"FantasyDominated", &Make<ConditionDrug>},
    {"FamousSake", &Make<AreaConditionDrug>},
    {"PonderousMedicine", &Make<AreaConditionDrug>},
    {"GreenTea", &Make<TeaDrug>},
    {"Gyokuro", &Make<TeaDrug>},
    {"PiCan", &Make<PartyPowerDrug>},
    {"SeaCucumberWine", &Make<PartyPowerDrug>},
    {"HeartlessnessAlcohol", &Make<FloorFlagAlcohol>},
    {"UnfeelingAlcohol", &Make<FloorFlagAlcohol>},
    {"Dokudami", &Make<Dokudami>},
    {"ElixirOfBrenthal", &Make<ElixirOfBrenthal>},
    {"EnervationDrink", &Make<EnervationDrink>},
    {"EyeDrops", &Make<EyeDrops>},
    {"GoodCan", &Make<GoodCan>},
    {"GoodMedicine", &Make<GoodMedicine>},
    {"GreenJuice", &Make<GreenJuice>},
    {"HotWater", &Make<HotWater>},
    {"MuscleDrink", &Make<MuscleDrink>},
    {"Kachohugetsu", &Make<Kachohugetsu>},
    {"OgreKillerSake", &Make<OgreKillerSake>},
    {"Konowata", &Make<Konowata>},
    {"OnTheRock", &Make<OnTheRock>},
    {"Yomotuhirasaka", &Make<Yomotuhirasaka>},
    {"LSD", &Make<LSD>},
    {"RegressionMedicine", &Make<RegressionMedicine>},
    {"NaturalWater", &Make<NaturalWater>},
    {"PoisonDrink", &Make<PoisonDrink>},
    {"SweetPoison", &Make<SweetPoison>},
    {"SpringDrug", &Make<SpringDrug>},
    {"MolotovCocktail", &Make<MolotovCocktail>},
    {"SteamExplosion", &Make<SteamExplosion>},
    {"JumpDrug", &Make<JumpDrug>},
    {"EatingHistory", &Make<EatingHistory>},
    {"EarthquakeDrug", &Make<EarthquakeDrug>},
    {"BrammishRocket", &Make<BrammishRocket>},
    // Other goods with behaviour of their own.
    {"MimicItem", &Make<MimicItem>},
    {"Takenoko", &Make<Takenoko>},
    {"SurpriseBall", &Make<SurpriseBall>},
    {"Shirikodama", &Make<OrbSlotGoods>},
    {"ThousandGruidae", &Make<OrbSlotGoods>},
    {"QUIBFuel", &Make<QUIBFuel>},
    {"DreamPiece", &Make<DreamPiece>},
    {"DesirePiece", &Make<DesirePiece>},
    // Food.
    {"CFoodImpl", &Make<CFoodImpl>},
    {"BakedFood", &Make<BakedFood>},
    {"BurntFood", &Make<BurntFood>},
    {"JunkFood", &Make<JunkFood>},
    {"MockFood", &Make<MockFood>},
    {"SpecialOhagi", &Make<SpecialOhagi>},
    {"MagicMushroom", &Make<MagicMushroom>},
    {"EhimeTart", &Make<EhimeTart>},
    {"EchigoShortCake", &Make<EchigoShortCake>},
    {"ForbiddenFruit", &Make<ForbiddenFruit>},
    {"EarthCake", &Make<EarthCake>},
    {"Iwawarizakura", &Make<Iwawarizakura>},
    {"SSJMushroom", &Make<SSJMushroom>},
    {"MoonCake", &Make<MoonCake>},
    {"AutumnSisterParfait", &Make<AutumnSisterParfait>},
    {"MiracleWaffleDX", &Make<MiracleWaffleDX>},
    {"WaffleMAXG", &Make<WaffleMAXG>},
    {"SoftCreamMadeinDWS", &Make<SoftCreamMadeinDWS>},
    {"MiraclePopcorn", &Make<MiraclePopcorn>},
    {"DrustelleSunday", &Make<DrustelleSunday>},
    {"KuwanomiSweetDX", &Make<KuwanomiSweetDX>},
    {"GoldenLeafSweet", &Make<GoldenLeafSweet>},
    {"Siroonoire", &Make<Siroonoire>},
    {"BombOhagi", &Make<BombOhagi>},
    {"HinomaruOhagi", &Make<HinomaruOhagi>},
    {"BakedLamprey", &Make<BakedLamprey>},
    {"FieryWaffle", &Make<FieryWaffle>},
    {"KnifeChocolat", &Make<KnifeChocolat>},
    {"FestrelMochi", &Make<FestrelMochi>},
    {"Eclair", &Make<Eclair>},
    {"MaitakeCookie", &Make<MaitakeCookie>},
    {"BlackWhiteBun", &Make<BlackWhiteBun>},
    {"EarthDumpling", &Make<EarthDumpling>},
    {"KappaZushi", &Make<KappaZushi>},
    // Traps.
    {"CLandMineTrap", &Make<CLandMineTrap>},
    {"CHungerTrap", &Make<CHungerTrap>},
    {"CPoisonTrap", &Make<CPoisonTrap>},
    {"CConfusionTrap", &Make<CConfusionTrap>},
    {"CSlowTrap", &Make<CSlowTrap>},
    {"CBlastTrap", &Make<CBlastTrap>},
    {"CFallingTrap", &Make<CFallingTrap>},
    {"CDrunkenTrap", &Make<CDrunkenTrap>},
    {"CWarpTrap", &Make<CWarpTrap>},
    {"CWonderTrap", &Make<CWonderTrap>},
    {"CTabooTrap", &Make<CTabooTrap>},
    {"CLegHoldTrap", &Make<CLegHoldTrap>},
    {"CCurseTrap", &Make<CCurseTrap>},
    {"CSleepTrap", &Make<CSleepTrap>},
    {"CFreezeTrap", &Make<CFreezeTrap>},
    {"CExplosionTrap", &Make<CExplosionTrap>},
    // Traps on the bag, equipment, level and place.
    {"CBlowTrap", &Make<CBlowTrap>},
    {"CRottenTrap", &Make<CRottenTrap>},
    {"CPitfallTrap", &Make<CPitfallTrap>},
    {"CSlipOnTrap", &Make<CSlipOnTrap>},
    {"CRustTrap", &Make<CRustTrap>},
    {"CIncinerationTrap", &Make<CIncinerationTrap>},
    {"CForgettingTrap", &Make<CForgettingTrap>},
    {"CInvocationTrap", &Make<CInvocationTrap>},
    {"CRealizationTrap", &Make<CRealizationTrap>},
    {"CSukimaTrap", &Make<CSukimaTrap>},
    {"CStairTrap", &Make<CStairTrap>},
    {"CAddTrapTrap", &Make<CAddTrapTrap>},
    {"CTrainingTrap", &Make<CTrainingTrap>},
    // Cards.
    // The spell-casting cards: one class casting its table entry.
    {"FantasticSealing", &Make<CSpellCastingCard>}, {"DragonKiller", &Make<CSpellCastingCard>},
    {"TaiyiTrueFire", &Make<CSpellCastingCard>}, {"InfernoReformation", &Make<CSpellCastingCard>},
    {"TensonKorin", &Make<CSpellCastingCard>}, {"MacroBurst", &Make<CSpellCastingCard>},
    {"ChewingSatisfaction", &Make<CSpellCastingCard>}, {"ExpelleesCanaan", &Make<CSpellCastingCard>},
    {"GuestStarOfMidday", &Make<CSpellCastingCard>}, {"Fafrotskies", &Make<CSpellCastingCard>},
    {"DivineSpiritOrbs", &Make<CSpellCastingCard>}, {"SatelliteIllusion", &Make<CSpellCastingCard>},
    {"DarkSpark", &Make<CSpellCastingCard>}, {"ForbiddenGamesCard", &Make<CSpellCastingCard>},
    {"LaevatainCard", &Make<CSpellCastingCard>}, {"SilverBound", &Make<CSpellCastingCard>},
    {"SeoulSculpture", &Make<CSpellCastingCard>}, {"DollsWarCard", &Make<CSpellCastingCard>},
    {"GoliathDollCard", &Make<CSpellCastingCard>}, {"Designated_Kelgrode_01", &Make<CSpellCastingCard>},
    {"Designated_Kelgrode_02", &Make<CSpellCastingCard>}, {"Designated_Pellidor_01", &Make<CSpellCastingCard>},
    {"Designated_Pellidor_02", &Make<CSpellCastingCard>}, {"Designated_Wallestre_01", &Make<CSpellCastingCard>},
    {"Designated_Wallestre_02", &Make<CSpellCastingCard>}, {"Designated_Dolvane_01", &Make<CSpellCastingCard>},
    {"Designated_Dolvane_02", &Make<CSpellCastingCard>}, {"Designated_Faldune_01", &Make<CSpellCastingCard>},
    {"Designated_Faldune_02", &Make<CSpellCastingCard>}, {"Designated_Dunvelle_01", &Make<CSpellCastingCard>},
    {"Designated_Dunvelle_02", &Make<CSpellCastingCard>}, {"Designated_Nevelisk_01", &Make<CSpellCastingCard>},
    {"Designated_Nevelisk_02", &Make<CSpellCastingCard>}, {"Designated_Frelka_01", &Make<CSpellCastingCard>},
    {"Designated_Frelka_02", &Make<CSpellCastingCard>}, {"Designated_All_01", &Make<CSpellCastingCard>},
    {"Designated_Morlevan_01", &Make<CSpellCastingCard>}, {"Designated_Morlevan_02", &Make<CSpellCastingCard>},
    {"Designated_Marvosse_01", &Make<CSpellCastingCard>}, {"Designated_Marvosse_02", &Make<CSpellCastingCard>},
    // The cards with their own effects.
    {"EchigoShort", &Make<EchigoShort>}, {"ColonelSalvage", &Make<ColonelSalvage>}, {"Google", &Make<Google>},
    {"BuildUp", &Make<BuildUp>}, {"Metalization", &Make<Metalization>}, {"SardineHead", &Make<SardineHead>},
    {"MadeInHeaven", &Make<MadeInHeaven>}, {"PlanetMavek", &Make<PlanetMavek>}, {"DeadSpace", &Make<DeadSpace>},
    {"LormiMustDie", &Make<LormiMustDie>}, {"BookOfLight", &Make<BookOfLight>}, {"Neuralyzer", &Make<Neuralyzer>},
    {"GiantRoller", &Make<GiantRoller>},
    {"TrapCancellation", &Make<TrapCancellation>}, {"PylorusExpander", &Make<PylorusExpander>},
    {"GoldRain", &Make<GoldRain>}, {"WarCryOfOkotonushi", &Make<WarCryOfOkotonushi>},
    {"JeSouhaite", &Make<JeSouhaite>}, {"ParessoParticle", &Make<ParessoParticle>},
    {"UncannyShine", &Make<UncannyShine>}, {"ClearFloorCondition", &Make<ClearFloorCondition>},
    {"WallOfBerlin", &Make<WallOfBerlin>}, {"KingsField", &Make<KingsField>},
    {"ResidentEvil", &Make<ResidentEvil>}, {"DimensionConnect", &Make<DimensionConnect>},
    {"Espoir", &Make<Espoir>}, {"Otsdarva", &Make<Otsdarva>}, {"ReturnBase", &Make<ReturnBase>},
    {"HuntersMoon", &Make<HuntersMoon>}, {"Ide", &Make<Ide>},
    // Tags.
    {"CAccelerateTag", &Make<CAccelerateTag>}, {"CDecelerateTag", &Make<CDecelerateTag>},
    {"CFreezeTag", &Make<CFreezeTag>}, {"CLevelUpTag", &Make<CLevelUpTag>}, {"CLevelDownTag", &Make<CLevelDownTag>},
    {"CReplaceTag", &Make<CReplaceTag>}, {"CSilenceTag", &Make<CSilenceTag>}, {"CBlowOutTag", &Make<CBlowOutTag>},
    {"CMimicTag", &Make<CMimicTag>}, {"CThunderBoltTag", &Make<CThunderBoltTag>},
    {"CMetamorphoseTag", &Make<CMetamorphoseTag>}, {"CCounterGrudgeTag", &Make<CCounterGrudgeTag>},
    {"CCounterCurse", &Make<CCounterCurse>}, {"CUniversalRemedyTag", &Make<CUniversalRemedyTag>},
    {"CMagicalTag", &Make<CMagicalTag>}, {"CBurnOutTag", &Make<CBurnOutTag>}, {"COld10000yen", &Make<COld10000yen>},
    {"CAllcancelTag", &Make<CAllcancelTag>}, {"CItemguardTag", &Make<CItemguardTag>},
    {"CLostItemTag", &Make<CLostItemTag>},
    // Gap bags.
    {"CSukimaImpl", &Make<CSukimaImpl>},
    {"StrengthenSukima", &Make<StrengthenSukima>}, {"WeakenSukima", &Make<WeakenSukima>},
    {"GoogleSukima", &Make<GoogleSukima>}, {"CurseSukima", &Make<CurseSukima>},
    {"OharaiSukima", &Make<OharaiSukima>}, {"UnidentifiedSukima", &Make<UnidentifiedSukima>},
    {"OhagiSukima", &Make<OhagiSukima>}, {"HealingSukima", &Make<HealingSukima>},
    {"LamplightSukima", &Make<LamplightSukima>}, {"CombineSukima", &Make<CombineSukima>},
    {"BlendingSukima", &Make<BlendingSukima>}, {"StorageSukima", &Make<StorageSukima>},
    {"ShelterSukima", &Make<ShelterSukima>}, {"ExplosionSukima", &Make<ExplosionSukima>},
    {"DigestionSukima", &Make<DigestionSukima>},
    {"MetamorphoseSukima", &Make<MetamorphoseSukima>}, {"ExchangeSukima", &Make<ExchangeSukima>},
    {"VacuumSukima", &Make<VacuumSukima>}, {"TunnelSukima", &Make<TunnelSukima>},
    {"ExtractionSukima", &Make<ExtractionSukima>}, {"MonsterSukima", &Make<MonsterSukima>},
    {"TrapSukima", &Make<TrapSukima>},
};

// Maps a type to a key of kBuiltClasses. It does no range check: ItemClassName calls it only after
// testing the type against the category's count, because the default would otherwise accept any
// number.
const char* OtherClass(int type) {
  switch (type) {
    case 1: return "Money";
    case 2: return "EndowedMoney";
    case 3: return "MimicItem";
    case 5: case 7: return "Takenoko";
    case 8: case 9: case 10: return "SurpriseBall";
    case 11: return "Shirikodama";
    // These types are not adjacent but share one class, so the object has to tell them apart by
    // the type given to Init.
    case 12: case 92: case 93: return "QUIBFuel";
    case 62: return "DreamPiece";
    case 63: return "DesirePiece";
    case 94: return "ThousandGruidae";
    // Types without a case of their own, such as 0, 4 and 6, are plain goods. A type added to the
    // item data therefore still gets an object without a change here, as long as it is below the
    // count.
    default: return "COtherImpl";
  }
}

// N is deduced from the table, so the bound follows the array's own length and needs no separate
// constant.
template <size_t N>
const char* Row(const std::array<const char*, N>& table, int type) {
  // Only the upper bound is tested. The type must not be negative, since the cast to size_t would
  // turn it into a huge index; ItemClassName rejects negatives beforehand. For the 20 tags, type
  // 19 is the last valid one and 20 gives null.
  return type < static_cast<int>(N) ? table[static_cast<size_t>(type)] : nullptr;
}

// The actor whose own designated cards are the two copy cards below. These three values must agree
// with the row {52, 59, 60} of kDesignatedCards.
constexpr int kCopyCardActor = 52;
constexpr int kCopyCardFirst = 59;
constexpr int kCopyCardSecond = 60;
// Card types that stand for "the player's own designated card" until ResolvePlayerDesignatedCard
// replaces them. They are also the real cards of actor 45, the first row of the table.
constexpr int kPlaceholderFirst = 22;
constexpr int kPlaceholderSecond = 23;
// The category number passed to the item services; it matches case 5 in ItemClassName.
constexpr int kCardCategory = 5;

// Each row is actor type, first card, second card. The two columns must be kept apart and cannot
// be computed from one another: actor 36 has 32 first and 31 second. Actor types are unique, which
// lets ResolvePlayerDesignatedCard stop at its first hit. Card 65, Designated_All_01, belongs to
// no row.
const std::array<DesignatedCards, kDesignatedCardRows> kDesignatedCards = {{
    {45, 22, 23}, {81, 27, 28}, {2, 29, 30},    {36, 32, 31}, {51, 33, 34}, {30, 36, 37}, {9, 43, 44},
    {50, 45, 46}, {1, 47, 48},  {72, 49, 50},   {66, 51, 52}, {84, 53, 54}, {89, 55, 56}, {118, 57, 58},
    {52, 59, 60}, {161, 61, 62}, {162, 63, 64}, {163, 66, 67}, {68, 68, 69},
}};

}  // namespace

// Turns a category and type into a class name, or null when the pair is not valid. The result
// points to a string literal, so callers never free it. Some categories are bounded by the length
// of their table and others by the item data's type count.
const char* ItemClassName(int category, int type) {
  // Checked first so that GetItemTypeCount below is asked only about categories 0 to 14.
  if (category < 0 || category > 14) return nullptr;
  // The type is narrowed to 16 bits before any test, so larger values wrap: 65539 is looked up as
  // 3, while 40000 becomes -25536 and is refused on the next line.
  const int t = static_cast<int16_t>(type);
  if (t < 0) return nullptr;
  // Used only by the categories that have no name table of their own: 0 to 2, 8, 9, 10 and 14.
  const int count = GetItemTypeCount(category);
  switch (category) {
    case 0: case 1: case 2: return t < count ? "CEquipImpl" : nullptr;
    case 3: return Row(kFoodClasses, t);
    case 4:
      // These ranges lie beyond the 69 entries of kDrugClasses, so they must be handled before
      // Row, which would return null for them. Type 75 gives "Sake", 83 gives "HotWater", and 84
      // falls through to Row and gives null.
      if (t >= 69 && t <= 82) return "Sake";
      if (t == 83) return "HotWater";
      return Row(kDrugClasses, t);
    case 5: return Row(kCardClasses, t);
    case 6: return Row(kTagClasses, t);
    case 7: return Row(kSukimaClasses, t);
    case 8: return t < count ? "COrbImpl" : nullptr;
    // The count test has to come before OtherClass, whose default would name a class for any type
    // at all.
    case 9: return t < count ? OtherClass(t) : nullptr;
    case 10: return t < count ? "CMaterialImpl" : nullptr;
    case 11:
      // Both lie past the 29 entries of kTrapClasses, whose last index is 28, so they need this
      // test ahead of Row.
      if (t == 29 || t == 30) return "CFallingTrap";
      return Row(kTrapClasses, t);
    case 12:
      // Types 0 and 1 are power items, 2 and 3 are CQuibPointImpl, and 4 upward is refused. The
      // limits are fixed here rather than taken from the type count.
      if (t <= 1) return "CPowerImpl";
      return t <= 3 ? "CQuibPointImpl" : nullptr;
    case 14: return t < count ? "CStairImpl" : nullptr;
    default: return nullptr;  // Newspaper
  }
}

// Builds the object but does not initialize it; the caller owns the result and must call Init
// before relying on its category or type, as CreateInitializedItem does.
std::unique_ptr<IItemImpl> CreateItemImpl(int category, int type) {
  const char* name = ItemClassName(category, type);
  // Leaving here keeps invalid types away from the fallbacks below. Drug type 84, for instance,
  // returns null instead of a CDrugImpl.
  if (!name) return nullptr;
  for (const BuiltClass& built : kBuiltClasses) {
    // strcmp is needed because equal literals in two tables are not guaranteed to share an
    // address. The scan is linear, so its cost grows with the table.
    if (std::strcmp(built.name, name) == 0) return built.make();
  }
  // Drug kinds not built yet act as the base: the satiety step only.
  if (category == static_cast<int>(eItemCategory::Drug)) return std::make_unique<CDrugImpl>();
  // Card kinds not built yet act as the base: their use appends nothing.
  if (category == static_cast<int>(eItemCategory::Card)) return std::make_unique<CCardImpl>();
  // Gap-bag kinds not built yet hold items like the plain bag.
  if (category == static_cast<int>(eItemCategory::Sukima)) return std::make_unique<CSukimaImpl>();
  // Reached in the remaining categories when a valid name has no row in kBuiltClasses.
  return nullptr;
}

// Returns an item ready for use, replacing one that cannot be made by plain goods of category
// Other, type 0. Callers must therefore not assume that the result has the category and type they
// asked for. Food type 64, one past the table, takes this route.
std::unique_ptr<IItemImpl> CreateInitializedItem(int category, int type) {
  std::unique_ptr<IItemImpl> item = CreateItemImpl(category, type);
  // Both steps can fail, creation by returning null and Init by returning false, and both lead to
  // the same replacement.
  if (item && item->Init(category, type)) return item;
  constexpr int kOther = static_cast<int>(eItemCategory::Other);
  // The assignment also destroys an item whose Init failed, so no half-initialized object leaves
  // this function.
  item = CreateItemImpl(kOther, 0);
  if (item && item->Init(kOther, 0)) return item;
  // Null is still possible when the replacement itself cannot be initialized, so callers have to
  // check.
  return nullptr;
}

// Hands out a reference to the one static table, without a copy; it stays valid for the life of
// the program.
const std::array<DesignatedCards, kDesignatedCardRows>& DesignatedCardTable() { return kDesignatedCards; }

// Swaps a placeholder card type for the player's own card in the same column. With player actor
// 81, type 22 becomes 27 and 23 becomes 28; other card types pass through unchanged.
int ResolvePlayerDesignatedCard(int cardType) {
  if (cardType != kPlaceholderFirst && cardType != kPlaceholderSecond) return cardType;
  const auto& player = ItemServices::getInstance().playerActorType;
  // The service is an optional hook. Testing it before the call lets this function work, returning
  // the placeholder as it is, when nothing has been installed.
  if (!player) return cardType;
  const int32_t actorType = player();
  for (const DesignatedCards& row : kDesignatedCards) {
    if (row.actorType == actorType) return cardType == kPlaceholderFirst ? row.first : row.second;
  }
  // A player actor without a row keeps the placeholder type, which is itself a valid card.
  return cardType;
}

// May turn one of actor 52's cards into another actor's designated card that has already been
// obtained. The return value is the item to use from then on: on success the one passed in is
// handed to deleteItem, so callers must drop their old pointer. On any failure the original comes
// back untouched.
IItemImpl* ResolveCopyDesignatedCard(IItemImpl* item) {
  if (!item || !item->IsCategory(eItemCategory::Card)) return item;
  if (item->type_ != kCopyCardFirst && item->type_ != kCopyCardSecond) return item;
  // The roll comes after the checks on kind, so other items use up no random number. Moving it
  // earlier would shift the random sequence for everything drawn later.
  if (!GameRandom::Instance().chance(0.5f)) return item;
  const ItemServices& services = ItemServices::getInstance();
  std::vector<int> candidates;
  for (const DesignatedCards& row : kDesignatedCards) {
    // Leaves out the copy cards' own row, so a copy card cannot be picked as its own replacement.
    if (row.actorType == kCopyCardActor) continue;
    // The column is kept: card 59 copies only first cards and 60 only second cards.
    const int type = item->type_ == kCopyCardFirst ? row.first : row.second;
    // Without the isItemObtained hook nothing qualifies, and the list stays empty.
    if (services.isItemObtained && services.isItemObtained(kCardCategory, type)) candidates.push_back(type);
  }
  // Must come before the pick, where an empty list would mean a remainder by zero.
  if (candidates.empty()) return item;
  // The remainder keeps the index in range. If the obtained first cards are 27, 29 and 32, a draw
  // of 7 gives 7 % 3 = 1, which picks card 29.
  const uint32_t pick = GameRandom::Instance().nextUInt32() % static_cast<uint32_t>(candidates.size());
  IItemImpl* card = services.createItem ? services.createItem(kCardCategory, candidates[pick]) : nullptr;
  // Nothing has been changed up to this point, so a failed creation simply leaves the copy card in
  // place.
  if (!card) return item;
  // The swap needs both objects alive, so it has to run before the old one is deleted.
  SwapItems(item, card);
  if (services.deleteItem) services.deleteItem(item);
  return card;
}
