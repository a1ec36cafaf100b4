// The names of the item enumerations, in value order (see itemenums.h).
#include "game/dictionaries/itemenums.h"

#include <iterator>

namespace ItemEnumNames {

// A name's position is its value, so element 0 is "WoodenStick" and element 8 is "ClawOfPobrel". A
// name put in or taken out anywhere but at the end shifts each one after it. A number inside a
// name is not the position: "Namako_2" is element 120 and "Namako_9" element 127, 118 more than
// their numbers. `extern` gives the array external linkage even where no declaration came first; a
// const array at namespace scope would otherwise be private to this file.
extern const char* const kWeaponTypeNames[] = {
    "WoodenStick", "BambooStick", "Bone", "IronStick", "Knife", "Fan", "Rabbittail", "Knuckleduster", "ClawOfPobrel",
    "Jamadhar", "DXSaiBlade", "ImitationSword", "SwordOfPatroller", "FestrelSword", "CrowClaw", "HeavenzFang",
    "EnchantedSword", "Umbrella", "ControlRod", "BattleBambooshoot", "CellularPhone", "WaferBlade", "ChocolateEdge",
    "WatermelonSword", "HitSword", "BusteredDobrakSword", "LembrovaWing", "RainbowFairyWing", "DevilWing",
    "NalvetraWing", "MermaidLeg", "Zovavozivov", "Manamako", "AlbinoTan", "YumeNamako", "Kurenaiooikari", "Peniagone",
    "EbosiNamako", "CharaushiNamako", "EclairNamako", "RaccoonTail", "WuftsTail", "KillingStone", "RituallyRod",
    "OHARAI99", "YinYangBall", "RodOfConfession", "SilverKnife", "Magicstarlance", "Silverblade", "StellarSword",
    "Hakurouken", "Roukanken", "KirsanneSword", "AssaultDoll", "EarSlasher", "HappinessRabbit", "VorpalBunny",
    "TenguBattleFan", "Laevatein", "ZenySword", "MoneyPower", "BakedPotato", "BurningHalvessa", "Banana", "GelBana",
    "SevenStarSword", "Heishisyourinken", "BeamSaber", "DullahanHead", "MagicBroom", "VorpalBroom", "MiracleRod",
    "GenocideRod", "FanOfCherryBlossom", "SpearTheGungnir", "Gourd", "CrackedBeerBottle", "HulaHoop", "Matchlock",
    "RevolverGun", "SubmachineGun", "Shotgun", "AssaultRifle", "DeathScythe", "Trident", "RagingTempest",
    "MorwendasChisel", "CatCar", "Log", "SpikeRod", "MetalBat", "HollySpear", "KestwelleSword", "Drill",
    "TyphaLatifolia", "Ladle", "HugeBrushPen", "Shovel", "DowsingRod", "DowsingRod_S", "PollvaneRod", "DolvanesHand",
    "MagicalStick", "MiracleStick", "BravenholtBlade", "YataWing", "RemorselessRod", "ExplosionGourd", "Pestle",
    "EggChamber", "FaceHugger", "ChestBurster", "Ruyistick", "NamakoAll", "PerfectFrelka", "ZweiFlugel",
    "NeveliskSensu", "NeveliskSpear", "NeveliskFullarmor", "Namako_2", "Namako_3", "Namako_4", "Namako_5", "Namako_6",
    "Namako_7", "Namako_8", "Namako_9", "MoonEater", "Danzai_N", "Last_J", "Magatsu", "ClownTorch", "OphessaWing",
    "SlumbrovaDream", "BrambelinePlanet", "SorquellTail", "FobbletonPestle", "HavrelDumpling", "Curiosity",
    "CuriositySP", "OccultBall", "TsukimiSake", "ChainSaw", "OphessaMine", "EarOfRice", "Mogoshi", "Christmas",
    "DimensionSword", "ZenerCards", "Mistiltein", "QuillamorSoul_ketu", "QuillamorSoul_seki", "QuillamorSoul_dan",
    "PalvorthSoul", "JarvessaSoul", "KelvirtSoul", "BartolkSoul", "SarvethSoul", "DollArms_Sw", "DollArms_La",
    "Dummy_Beat_1", "Dummy_Sword_1", "Dummy_THSword_1", "Dummy_Stamp_1", "Dummy_Thrust_1", "Dorvath_weapon",
    "VajraWeapon", "LightHawkWing", "LogBlue", "LogRose", "ImpulseOfDestruction", "GratholSword", "GoldChampagne",
    "Sude_01_ora", "Sude_02_muda", "Sude_03_hummer", "MoraBroom", "Senbonzakura", "BodyPillow", "BodyPillowSP",
    "BodyPillowWuldron", "BodyPillowNevelisk", "DremolaEquipment", "WallestreEquipment", "DolvaneEquipment",
    "BramvelleEquipment", "DunvelleEquipment", "NeveliskEquipment_1", "NeveliskEquipment_2", "FrelkaEquipment",
    "PistwelleEquipment_1", "PistwelleEquipment_2", "BrisvaneEquipment", "Chicken", "Beer", "AwardsTrophy",
};

// Several names stand in the weapon list as well, at other positions: "Curiosity" is element 94
// here and element 139 there, and "OccultBall", "ZenerCards" and "LightHawkWing" are shared too. A
// name therefore identifies an item only together with its category, and a search by name has to
// stay within one list. The numbered P_ names are separate entries, not variants of one entry:
// "P_Nevelisk_1" to "P_Nevelisk_7" take the seven positions 137 to 143.
extern const char* const kShieldTypeNames[] = {
    "LidOfPot", "Ribbon", "CompactDisc", "LeavesOfRaccoon", "StrawHat", "Skull", "Doujinshi", "Mask", "FestrelShield",
    "HeavenzWolfShield", "UmbrellaShield", "PalvorthsBucket", "AlienEgg", "UMA", "NineTailedCat", "BananaPeel",
    "MountainOfMushroom", "Roomba", "EarthDestroyBomb", "SukimaShield", "AntiSpiral", "Quillamorhat",
    "DisIntegrateFan", "OrbOfRaven", "HalfSpirit", "HermitPeach", "HatOfSpring", "HatOfWinter", "HatOfVermolt",
    "HatOfTirnessa", "HatOfSage", "DragonPlate", "ThirdEye", "Monpe", "RibbonOfJinx", "HatOfWitch", "KeyStone",
    "Moai", "HatOfEnma", "CamelliaJaponica", "YakitoriHat", "MirrorHat", "TyoujuGiga", "HatOfLegendaryFish",
    "WenskosParasol", "HatOfHarvest", "CalvessesCap", "CoinBank", "PellidorHat", "TenguHat", "AmanojakuRibon",
    "Necronomicon", "Cushion", "LormiPillow", "PellidorPillow", "SulvardePillow", "GlendrovePillow", "AnimalMask",
    "DeathMask", "CharaMask", "FaceOfHope", "BarrierDoll", "Hottie", "Anchor", "Backpack", "KWGeist", "FacePanel",
    "DrustelleCandy", "PagewinsBell", "Photograph", "WithTwib", "WithKrobbin", "WithTrobble", "WithGrob",
    "WithOblivane", "WithMernwick", "BargoluneMember", "LumbraceHat", "GelBanaBunch", "SD_Men", "Animal_Men",
    "Mortar", "SpaceShip", "LunaRabbitFace", "VerovivDoll", "ParasiteVeroviv", "Danzai_DG", "BananaCluster",
    "GelCluster", "FobbletonTag", "HavrelCap", "SlumbrovaBook", "SlumbrovaBookSP_1", "SlumbrovaBookSP_2", "Curiosity",
    "CuriositySP", "OccultBall", "SorquellCap", "HekaT", "ClownCap", "Christmas_Shield", "ZenerCards", "SuperAura",
    "SuperAura_Black", "SuperAura_Blue", "P_DrolmSisters_1", "P_Mornstel_1", "P_Dremola_1", "P_Dremola_2", "P_Pelk_1",
    "P_GraThol_1", "P_GraThol_2", "P_GraThol_3", "P_Frelka_1", "P_Dravosk_1", "P_Dravosk_2", "P_Pistwelle_1",
    "P_Tirnessa_1", "P_TirnessaBoss_1", "P_TirnessaBoss_2", "P_Kelvane_1", "P_GuardMk_2_1", "P_Twelk_1", "P_Twelk_2",
    "P_Vossamer_1", "P_Wulfraine_1", "P_Sulvarde_1", "P_KappaBlack_1", "P_KappaGreen_1", "P_KappaYellow_1",
    "P_Dolvane_1", "P_Dolvane_2", "P_Dolvane_3", "P_Sarveth_1", "P_Sarveth_2", "P_Palvorth_1", "P_Trelisso_1",
    "P_Nevelisk_1", "P_Nevelisk_2", "P_Nevelisk_3", "P_Nevelisk_4", "P_Nevelisk_5", "P_Nevelisk_6", "P_Nevelisk_7",
    "P_Farvelle_1", "P_Dolvathe_1", "P_Trubbleton_1", "P_Mana_1", "P_Bendrel_1", "P_Ostrevik_1", "P_Ostrevik_2",
    "P_Dorvath_1", "P_Dorvath_2", "P_Halvessa_1", "P_MobKappers_1", "P_Wuldron_1", "P_Pollvane_1", "P_Gandrel_1",
    "P_GandrelAdult_1", "P_QuorvaleDoll_1", "P_QuorvaleDoll_2", "P_Puppeteer_1", "P_Puppeteer_2", "P_Talvo_1",
    "P_Talvo_2", "P_Talvo_3", "P_Talvo_4", "P_Talvo_5", "P_Talvo_6", "P_Talvo_7", "P_Talvo_Dolvane_1",
    "P_Talvo_Kelvirt_1", "P_Faldune_1", "P_Yelm_1", "P_Bartolk_1", "P_Lormi_1", "P_Lormi_2", "P_Lormi_3",
    "P_Dunvelle_1", "P_Senjyu_1", "P_Senjyu_Mana_1", "P_ShanghaiDoll_1", "P_ShanghaiDoll_2", "P_Gaddrum_1",
    "P_Tulmack_1", "P_Marbeck_1", "P_Tovaquin_1", "P_Pellidor_1", "P_Marvosse_1", "P_ThreeFairyLight_1",
    "P_Lumbrace_1", "P_Wallestre_1", "P_Wallestre_2", "P_Corvelle_1", "P_Corvelle_2", "P_Bramvelle_1",
    "P_Drustelle_1", "P_Drustelle_2", "P_Drustelle_3", "P_Drustelle_4", "P_Drustelle_5", "P_Kestwelle_1",
    "P_Melvash_1", "LightHawkWing", "JokeGoods", "FettersGirl", "FettersGirlEscape", "Game_Controller", "StrongWill",
    "PellidorEquipment", "FalduneEquipment", "NeveliskEquipment_1", "NeveliskEquipment_2", "NeveliskEquipment_3",
    "BrisvaneiEquipment", "DremolaiEquipment", "BramvelleEquipment", "TalvoEquipment", "DunvelleEquipment_1",
    "DunvelleEquipment_2", "MarvosseEquipment",
};

// The list starts with "BrammishAmulet2", so the digit in these names runs two ahead of the
// position: "BrammishAmulet2" is element 0 and "BrammishAmulet5" element 3. Code that needs the
// value must take the position and not parse the digit. "Wedge", element 44 here, is also the name
// of an orb, where it is element 128.
extern const char* const kAmuletTypeNames[] = {
    "BrammishAmulet2", "BrammishAmulet3", "BrammishAmulet4", "BrammishAmulet5", "AntibodyTalisman", "CalmingTalisman",
    "InsomniaTalisman", "BeautifulTalisman", "CalamityTalisman", "TravelTalisman", "HealthTalisman", "LoveTalisman",
    "SafetyTalisman", "RealizationTalisman", "ApotropaicTalisman", "DangerousTalisman", "FrogTalisman", "Scapegoat",
    "MouseRadar", "TemguRadar", "RabbitRadar", "ChaliseOfOgre", "MagicFurnace", "FortuneCarrot", "WatchOfSmallEater",
    "WatchOfShortening", "TranquilizergunWatch", "MoonClock", "PasttickingWatch", "DreamCastOfEdacity",
    "DreamCastOfBigEater", "MiracleHairAccessory", "AirScroll", "PhilosophersStone", "MagicNeedle", "AshOfPhoenix",
    "OgreLightTrap", "Judgemender", "HistoryEater", "MiseryTwelkDoll", "ChaneOfMisfire", "VirusOfVenomousSpider",
    "SpiderWeb", "TwigOfOQ", "Wedge", "PucazCup", "MouseUmbrella", "VerovivScope", "SpeedBoots", "BigBeads",
    "FudoTalisman", "HangingRope", "ReincarnationTire", "Wristband", "Scamsbracelet",
};

// Related names are not kept together, so a range of positions does not describe a kind of food:
// "MockWaffle" is element 5, "BakedWaffle" element 11, and "Waffle", "BigWaffle" and "HugeWaffle"
// are elements 40 to 42. "tarte", element 55, starts with a small letter unlike its neighbours, so
// a comparison has to respect case and the spelling must be kept exactly. "EchigoShort", element
// 14, is a card name as well.
extern const char* const kFoodTypeNames[] = {
    "Ohagi", "BigOhagi", "JumboOhagi", "SpecialOhagi", "MockOhagi", "MockWaffle", "JunkOhagi", "DeathFood",
    "BakedBambooShoot", "BakedMushroom", "BakedOhagi", "BakedWaffle", "BurntOhagi", "BurntWaffle", "EchigoShort",
    "ForbiddenFruit", "MiracleFruit", "BlackWhiteBun", "BombOhagi", "HinomaruOhagi", "BakedLamprey", "FieryWaffle",
    "MiracleWaffleDX", "AutumnSisterParfait", "DrustelleSunday", "WaffleMAXG", "SoftCreamMadeinDWS", "MiraclePopcorn",
    "KnifeChocolat", "FestrelMochi", "Eclair", "EarthDumpling", "Quornelle", "Loquat", "KuwanomiSweetDX",
    "GoldenLeafSweet", "EarthCake", "MoonCake", "MoonSalsa", "KappaZushi", "Waffle", "BigWaffle", "HugeWaffle",
    "LiquidWaffle", "Iwawarizakura", "Flammulina", "Shiitake", "Matsutake", "MagicMushroom", "SSJMushroom",
    "MaitakeCookie", "BroiledKinoko", "RottedMushrooms", "LiquidMushroom", "CharcoalizedFood", "tarte", "FruitTart",
    "FruitTartElegant", "EhimeTart", "SpoiledTart", "RottedTart", "BakedTart", "BurnTart", "Siroonoire",
};

// The run from "Sake_Titei_01" to "Sake_Titei_14" fills elements 69 to 82, which puts each of them
// 68 places above its own number: "Sake_Titei_05" is element 73. "Hot_Water" follows as element 83
// and closes the list, so a fifteenth name added to the run would move it to 84. "Sake", element
// 19, is a name of its own and also the beginning of those fourteen, so a search has to compare
// whole names.
extern const char* const kDrugTypeNames[] = {
    "GreenTea", "Gyokuro", "Dokudami", "Antidote", "MuscleDrink", "NaturalWater", "LSD", "StrongDrink", "MightyDrink",
    "EyeDrops", "SpeedUpDrink", "BerserkDrink", "PoisonDrink", "EnervationDrink", "ConfusionDrink", "SleepingDrink",
    "SlowmoDrink", "DetonatingPowder", "Konowata", "Sake", "Tea", "RedPotion", "WaftagePotion", "ElixirOfBrenthal",
    "DangerousDrug", "BrammishRocket", "GreenJuice", "GoodMedicine", "ActivityElixir", "Clairvoyant", "PiCan",
    "GoodCan", "OnTheRock", "MolotovCocktail", "MuscleRelaxants", "FamousSake", "RegressionMedicine", "ChaoticDrug",
    "DeepSleepDrug", "PonderousMedicine", "Cordyceps", "Quorvale", "OgreKillerSake", "Syutendouji", "Vermolt",
    "SpringDrug", "SweetPoison", "ContraindicatedDrug", "EatingHistory", "ThreeStepKiller", "SteamExplosion",
    "StealthDrink", "SuperMario", "Yomotuhirasaka", "NyudouDrug", "EarthquakeDrug", "Kachohugetsu", "Syouhurougetu",
    "Hyakkaryouran", "FantasyDominated", "MiracleMose", "JumpDrug", "HeartlessnessAlcohol", "UnfeelingAlcohol",
    "ColdBeer", "SeaCucumberWine", "DemonAlcohol", "DeadlyPotion", "AlienKiller", "Sake_Titei_01", "Sake_Titei_02",
    "Sake_Titei_03", "Sake_Titei_04", "Sake_Titei_05", "Sake_Titei_06", "Sake_Titei_07", "Sake_Titei_08",
    "Sake_Titei_09", "Sake_Titei_10", "Sake_Titei_11", "Sake_Titei_12", "Sake_Titei_13", "Sake_Titei_14", "Hot_Water",
};

// The Designated_ names take elements 49 to 69, mostly in pairs of _01 and _02.
// "Designated_All_01" at element 65 has no partner, so the pairs begin at odd positions up to
// "Designated_Frelka_01" at 63 and at even ones from "Designated_Morlevan_01" at 66. Stepping
// through the run two at a time therefore goes wrong after element 64. "EchigoShort" is element 2
// here and element 14 of the foods. "Laevatain" is spelled differently from the weapon
// "Laevatein", and the two do not match each other.
extern const char* const kCardTypeNames[] = {
    "BookOfLight", "WallOfBerlin", "EchigoShort", "ColonelSalvage", "JeSouhaite", "Google", "BuildUp", "Metalization",
    "MadeInHeaven", "ParessoParticle", "PlanetMavek", "Neuralyzer", "SardineHead", "ResidentEvil", "KingsField",
    "PylorusExpander", "LormiMustDie", "Espoir", "Otsdarva", "Ide", "DeadSpace", "WarCryOfOkotonushi",
    "FantasticSealing", "DragonKiller", "ReturnBase", "UncannyShine", "HuntersMoon", "TaiyiTrueFire",
    "InfernoReformation", "TensonKorin", "MacroBurst", "ChewingSatisfaction", "ExpelleesCanaan", "GuestStarOfMidday",
    "Fafrotskies", "DivineSpiritOrbs", "SatelliteIllusion", "DarkSpark", "DimensionConnect", "GiantRoller",
    "ClearFloorCondition", "GoldRain", "TrapCancellation", "ForbiddenGames", "Laevatain", "SilverBound",
    "SeoulSculpture", "DollsWar", "GoliathDoll", "Designated_Kelgrode_01", "Designated_Kelgrode_02",
    "Designated_Pellidor_01", "Designated_Pellidor_02", "Designated_Wallestre_01", "Designated_Wallestre_02",
    "Designated_Dolvane_01", "Designated_Dolvane_02", "Designated_Faldune_01", "Designated_Faldune_02",
    "Designated_Dunvelle_01", "Designated_Dunvelle_02", "Designated_Nevelisk_01", "Designated_Nevelisk_02",
    "Designated_Frelka_01", "Designated_Frelka_02", "Designated_All_01", "Designated_Morlevan_01",
    "Designated_Morlevan_02", "Designated_Marvosse_01", "Designated_Marvosse_02",
};

// The Tag ending is not a rule of this list: "CounterCurse", "Old10000yen" and "LostItem" go
// without it, at elements 12, 16 and 19. Code that strips or adds the ending to get from one form
// of a name to another would miss these three. Opposites stand side by side at the start, such as
// "AccelerateTag" at 0 and "DecelerateTag" at 1, or "LevelUpTag" at 3 and "LevelDownTag" at 4.
extern const char* const kTagTypeNames[] = {
    "AccelerateTag", "DecelerateTag", "FreezeTag", "LevelUpTag", "LevelDownTag", "ReplaceTag", "SilenceTag",
    "BlowOutTag", "MimicTag", "ThunderBoltTag", "MetamorphoseTag", "CounterGrudgeTag", "CounterCurse",
    "UniversalRemedyTag", "MagicalTag", "BurnOutTag", "Old10000yen", "AllcancelTag", "ItemguardTag", "LostItem",
};

// Here each name does end in Sukima, and the ending is part of the name: a search for "Storage"
// finds nothing, while "StorageSukima" is element 23, the last one. "NormalSukima" is element 12
// and not the first, so a value of 0 means "StrengthenSukima" and cannot serve as a neutral
// default.
extern const char* const kSukimaTypeNames[] = {
    "StrengthenSukima", "WeakenSukima", "GoogleSukima", "VacuumSukima", "MetamorphoseSukima", "PreserveSukima",
    "MonsterSukima", "ShelterSukima", "HealingSukima", "ExchangeSukima", "DigestionSukima", "ExplosionSukima",
    "NormalSukima", "OharaiSukima", "CurseSukima", "TunnelSukima", "LamplightSukima", "UnidentifiedSukima",
    "OhagiSukima", "TrapSukima", "ExtractionSukima", "CombineSukima", "BlendingSukima", "StorageSukima",
};

// Some names are the beginning of others, so a search must compare them whole: "Heal" is element
// 40 but "Healing" comes just before it at 39, and "PenetrationActor" at 21 comes ahead of
// "Penetration" at 37. A search by beginning alone would stop at the wrong orb. "Dummy" holds
// element 106; taking it out would move "Happiness" from 107 to 106 and shift the rest of the list
// with it. "eatable", element 123, starts with a small letter, and spellings such as "AddDamege"
// are what a matching name has to repeat letter for letter.
extern const char* const kOrbTypeNames[] = {
    "Killer", "Resist", "CondKiller", "CondResist", "CondGuard", "CondAdd", "KillerAmp", "CondKillerAmp", "Weather",
    "GetTolerance", "WeaknessRace", "Convert", "Health", "Shortening", "AttackDown", "HalfReduction", "Suppression",
    "Bleeding", "BroadRange", "Lengthen", "RemoteAttack", "PenetrationActor", "Liberation", "CannonShot", "Misfire",
    "LifeBooster", "SatietyBooster", "StrBooster", "ShootgaugeBooster", "AttackBooster", "DefenseBooster",
    "LimitBooster", "AddDamege", "AddMitigation", "Hit", "Whiff", "Stronger", "Penetration", "BrokenDefense",
    "Healing", "Heal", "BloodSucker", "CartridgeHeal", "BarrageRecovery", "MultipleAttack", "Fatal", "SERN",
    "ThrowingWeapons", "LongCast", "BlowOut", "Bagua", "ShootingBooster", "ThrowingCoins", "Excess", "Economy",
    "NeedleShot", "Relief", "Explosion", "AntiLongAttack", "Avoid", "AvoidLongrange", "ICanFly", "Counter",
    "Reflection", "Retribution", "Catch", "Surrounded", "SmallEater", "BigEater", "Edacity", "Lost", "Sweets",
    "Endowment", "SunBathing", "Hibernation", "Digging", "Destruction", "ExpChangeAct", "ExpChangeEqu", "FullCare",
    "SelfBooster", "Autopurification", "Caffeine", "IncreaseRecovery", "Alcohol", "TrapEvasion", "DisregardGround",
    "TreasureSearch", "EnemySearch", "TrapSearch", "ItemProtection", "Antibody", "AntiLeveldown", "AntiDeterioration",
    "StrippingRes", "LostRes", "Heavy", "Recording", "Apotropaic", "ResistCurse", "GuardVampire", "FlameAbsorption",
    "GuardSteal", "Anger", "Wave", "HypnosisInvalid", "Dummy", "Happiness", "Misery", "Miracle", "IronStomach",
    "Bliss", "Adjudgment", "Danger", "Weakening", "Burnout", "Judgment", "Aging", "Fragile", "NonSymbol",
    "StrengthDualWield", "Strength2handed", "Splash", "eatable", "Boomerang", "CrimePunishment", "LunaClock",
    "ExChange", "Wedge", "Mochi", "GrowStopper", "Kampo", "SignStealGuard", "HiddenTreasure", "Sniper", "ZenyAttack",
    "NormalizePenetration",
};

// The numbered runs have different distances between number and position. "OldPiece_00" starts at
// element 22, so the number is added to 22 and "OldPiece_11" is element 33. The others start from
// 01: "Certificate_01" is element 46, "NewsPaper_01" element 64 and "DLC_02_Key_01" element 74,
// which makes "DLC_02_Key_16" element 89. A series can also be split: "QUIBFuel" is element 12,
// while "QUIBFuel_02" and "QUIBFuel_03" are elements 92 and 93. "Houtou" at 19 comes after its
// lettered forms at 16 to 18.
extern const char* const kOtherTypeNames[] = {
    "Junk", "Money", "EndowedMoney", "Mimic", "SmallTakenoko", "Takenoko", "SmallKinoko", "Kinoko", "PulityBall",
    "SurpriseBall", "MostSurpriseBall", "Shirikodama", "QUIBFuel", "GoldenBall", "BigGoldenBall",
    "RaccoonDogFigurine", "Houtou_A", "Houtou_B", "Houtou_C", "Houtou", "MornstelBook", "BLPass", "OldPiece_00",
    "OldPiece_01", "OldPiece_02", "OldPiece_03", "OldPiece_04", "OldPiece_05", "OldPiece_06", "OldPiece_07",
    "OldPiece_08", "OldPiece_09", "OldPiece_10", "OldPiece_11", "Book_01", "Book_02", "Bendrel_memo",
    "VerovivEx_nikki_01", "VerovivEx_nikki_02", "VerovivEx_nikki_03", "VerovivEx_nikki_04", "VerovivEx_nikki_05",
    "VerovivEx_nikki_06", "VerovivSis_nikki", "Alien_Cell", "VLBSystem", "Certificate_01", "Certificate_02",
    "Certificate_03", "Certificate_04", "Certificate_05", "Certificate_06", "Certificate_07", "Certificate_08",
    "Reverse_D01", "Reverse_D02", "Reverse_D03", "Reverse_D04", "Reverse_D05", "Reverse_D06", "Reverse_D07",
    "Reset_all", "Dream_Piece", "Desire_Piece", "NewsPaper_01", "NewsPaper_02", "NewsPaper_03", "NewsPaper_04",
    "NewsPaper_05", "NewsPaper_06", "NewsPaper_07", "NewsPaper_08", "NewsPaper_09", "NewsPaper_10", "DLC_02_Key_01",
    "DLC_02_Key_02", "DLC_02_Key_03", "DLC_02_Key_04", "DLC_02_Key_05", "DLC_02_Key_06", "DLC_02_Key_07",
    "DLC_02_Key_08", "DLC_02_Key_09", "DLC_02_Key_10", "DLC_02_Key_11", "DLC_02_Key_12", "DLC_02_Key_13",
    "DLC_02_Key_14", "DLC_02_Key_15", "DLC_02_Key_16", "MornstelBook_Buddhist", "AR_ExTicket", "QUIBFuel_02",
    "QUIBFuel_03", "ThousandGruidae", "MysteriousStonePiece",
};

// Longer names can come before the shorter ones they contain: "MaliceStonePiece" is element 82 and
// "MaliceStone" element 87, so a search that accepts a matching beginning would return 82 for
// "MaliceStone". Names that belong together are spread out as well, with "Silvervine" at 25,
// "SilvervineLot" at 70 and "SilvervineOodles" at 83, so nothing can be worked out by stepping
// from one to the next. The list ends with "Bell" at element 162.
extern const char* const kMaterialTypeNames[] = {
    "DeliciousWater", "Weed", "Herb", "PoisonousWeed", "TeaLeaf", "SweetHerb", "Mushrooms", "Pebble", "Mentos",
    "Coke", "MysteriousPaper", "MetalMelted", "Bokuju", "Gunpowder", "PowerfulSolution", "DenaturationSolution",
    "ConversionSolution", "WastageLiquid", "Poop", "OldCoin", "Featherbats", "BeastHair", "BrokenSonar",
    "AnimalSkins", "Dustcloth", "Silvervine", "DogHair", "OrangeSeed", "BugTouch", "FestrelHair", "CherryPetals",
    "FourLeafClover", "SuzuranPoison", "SakeBug", "ZevudereHorn", "UnidentifiedSeed", "SnipsCloud", "NuclearFuel",
    "Senka", "Cucumber", "Sunflower", "Lamprey", "MedicineQuorvale", "PelkEgg", "BlockIce", "BugCorpse",
    "MysteriousCandy", "RadioactiveMaterial", "MermaidScales", "RatTail", "PriceTag", "FestrelPubicHair",
    "BramvelleFeather", "OnionCrystal", "DragonGraffiti", "ClearPlastic", "FriedTofu", "Soul", "DeepSeaMud",
    "RedFiber", "NewMaterial", "EatChiliOil", "BananaSeed", "CamelliaSeed", "Grapestone", "CacaoSeed", "FrogHusk",
    "SnakeHusk", "Paint", "GodPower", "SilvervineLot", "QUIBMedicine", "QUIBFacto44", "QUIBReverse",
    "SparklingLiquid", "MysteriousBigCandy", "MaximumIceBlock", "EnergyBall", "Monotropastrum", "RedAnchor",
    "NamakoSweets", "DemonLiquorDevice", "MaliceStonePiece", "SilvervineOodles", "SlaughterLicense", "FrozenFrog",
    "HibernateSnake", "MaliceStone", "DeepMaliceJewel", "TreasureGun", "SukimaMaterial", "Rice", "BlankCard",
    "SacredSachet", "WasteWood", "Wool", "PiecesofObsidian", "Straw", "Bleach", "ConcentratedSolution",
    "DilutedSolution", "Sukima_Parts", "SyntheticBook", "CombineBook", "Gherkin", "Apatite", "Pearl", "Amethyst",
    "Aquamarine", "Amazonite", "Citrinequartz", "Smokyquartz", "Rosequartz", "Tourmaline", "Turquoise", "Lapislazuli",
    "Diamond", "Sapphire", "Moonstone", "Emerald", "Ruby", "Meteorite", "GirlsPrayer", "MermaidTears",
    "GaneshaPendant", "SantaMaria", "DesiredStone", "November_Citrine", "CairnGolm", "WitheredRose", "WaterMelon",
    "SignOfDisaster", "SkyFragments", "BlueHope", "MarrowfenStar", "MoonRainbow", "Trapiche", "AngelBlood",
    "MeteoriteSteel", "Flour", "CultureLiquid", "Inoculum", "CrazyLight", "ArdeidaeWing", "ColorlessTshirt",
    "Radiata", "HardWood", "Skewers", "RabbitMeat", "BrokenLens", "BrokenAntenna", "DullCrystal", "Molasses",
    "CrookedSpoon", "Yadorigi", "Mithril", "ScratchedIronPlate", "BentedIronBar", "SomethingFossil", "Cloth",
    "Cotton", "BodyPillowCover_White", "Bell",
};

// These are bare words without a Trap ending, and several of them mean something else in another
// list: "Explosion" is element 26 here and element 57 of the orbs. "Stair", element 25, is a trap
// in this list and has nothing to do with the positions in the list of stairs below. The first
// element is "LandMine" and the last is "Egg", at 30.
extern const char* const kTrapTypeNames[] = {
    "LandMine", "Hunger", "Poison", "Confusion", "Slow", "Blast", "Blow", "Rotten", "Pitfall", "SlipOn", "Rust",
    "Invocation", "Falling", "Drunken", "Realization", "Incineration", "Sukima", "Warp", "Forgetting", "Wonder",
    "Taboo", "LegHold", "Curse", "Sleep", "Freeze", "Stair", "Explosion", "AddTrap", "Training", "Drum", "Egg",
};

// Large and small forms alternate, so elements 0 and 1 are the two Power names and elements 2 and
// 3 the two Dwimble names. In this order an even position is the large form and the next one its
// small form; a name added between them would break that pattern.
extern const char* const kPowerTypeNames[] = {
    "LargePower", "SmallPower", "LargeDwimble", "SmallDwimble",
};

// A list of one name, kept as an array so that it is indexed and checked like the others. Its only
// valid position is 0, although the name ends in 1.
extern const char* const kNewspaperTypeNames[] = {
    "Newspaper1",
};

// Positions run from 0, "MagicSquare", to 5, "Pazzle". The spelling of the last one is part of the
// data: a reader that matches names must use it as it stands. "Return" and "Reverse" share their
// first two letters only, so shortened names would have to keep at least three.
extern const char* const kStairTypeNames[] = {
    "MagicSquare", "Return", "Reverse", "Fake", "Invisible", "Pazzle",
};

// The names are mostly a weapon name with a number added, one entry for each number, so positions
// do not match those of the weapon list. Both agree up to element 7; then "Knuckleduster_1" to
// "Knuckleduster_3" take 7 to 9, and "ClawOfPobrel", weapon 8, has its entries at 10 and 11. Not
// each weapon has one: "Dorvath_weapon" and the three Sude_ names have none, and "hand_1" matches
// no weapon name. Weapon names that already end in a number, such as "Dummy_Beat_1" and
// "NeveliskEquipment_2", appear unchanged.
extern const char* const kWeaponTexTypeNames[] = {
    "WoodenStick_1", "BambooStick_1", "Bone_1", "IronStick_1", "Knife_1", "Fan_1", "Rabbittail_1", "Knuckleduster_1",
    "Knuckleduster_2", "Knuckleduster_3", "ClawOfPobrel_1", "ClawOfPobrel_2", "Jamadhar_1", "Jamadhar_2",
    "DXSaiBlade_1", "ImitationSword_1", "ImitationSword_2", "ImitationSword_3", "SwordOfPatroller_1",
    "SwordOfPatroller_2", "SwordOfPatroller_3", "FestrelSword_1", "CrowClaw_1", "HeavenzFang_1", "EnchantedSword_1",
    "EnchantedSword_2", "EnchantedSword_3", "Umbrella_1", "Umbrella_2", "Umbrella_3", "ControlRod_1", "ControlRod_2",
    "ControlRod_3", "BattleBambooshoot_1", "BattleBambooshoot_2", "BattleBambooshoot_3", "BattleBambooshoot_4",
    "BattleBambooshoot_5", "CellularPhone_1", "CellularPhone_2", "CellularPhone_3", "WaferBlade_1", "ChocolateEdge_1",
    "WatermelonSword_1", "HitSword_1", "BusteredDobrakSword_1", "LembrovaWing_1", "LembrovaWing_2", "LembrovaWing_3",
    "RainbowFairyWing_1", "RainbowFairyWing_2", "DevilWing_1", "DevilWing_2", "DevilWing_3", "NalvetraWing_1",
    "MermaidLeg_1", "MermaidLeg_2", "MermaidLeg_3", "Zovavozivov_1", "Manamako_1", "AlbinoTan_1", "YumeNamako_1",
    "Kurenaiooikari_1", "Peniagone_1", "EbosiNamako_1", "CharaushiNamako_1", "EclairNamako_1", "RaccoonTail_1",
    "RaccoonTail_2", "RaccoonTail_3", "WuftsTail_1", "WuftsTail_2", "WuftsTail_3", "WuftsTail_4", "KillingStone_1",
    "KillingStone_2", "KillingStone_3", "RituallyRod_1", "RituallyRod_2", "RituallyRod_3", "RituallyRod_4",
    "OHARAI99_1", "YinYangBall_1", "YinYangBall_2", "YinYangBall_3", "RodOfConfession_1", "RodOfConfession_2",
    "RodOfConfession_3", "RodOfConfession_4", "SilverKnife_1", "SilverKnife_2", "SilverKnife_3", "Magicstarlance_1",
    "Silverblade_1", "StellarSword_1", "Hakurouken_1", "Hakurouken_2", "Hakurouken_3", "Roukanken_1", "Roukanken_2",
    "Roukanken_3", "KirsanneSword_1", "AssaultDoll_1", "AssaultDoll_2", "AssaultDoll_3", "EarSlasher_1",
    "EarSlasher_2", "HappinessRabbit_1", "HappinessRabbit_2", "VorpalBunny_1", "TenguBattleFan_1", "TenguBattleFan_2",
    "TenguBattleFan_3", "TenguBattleFan_4", "Laevatein_1", "Laevatein_2", "Laevatein_3", "Laevatein_4", "ZenySword_1",
    "ZenySword_2", "ZenySword_3", "ZenySword_4", "MoneyPower_1", "MoneyPower_2", "MoneyPower_3", "BakedPotato_1",
    "BakedPotato_2", "BakedPotato_3", "BurningHalvessa_1", "Banana_1", "Banana_2", "Banana_3", "Banana_4",
    "GelBana_1", "SevenStarSword_1", "SevenStarSword_2", "SevenStarSword_3", "Heishisyourinken_1",
    "Heishisyourinken_2", "BeamSaber_1", "BeamSaber_2", "BeamSaber_3", "DullahanHead_1", "DullahanHead_2",
    "DullahanHead_3", "MagicBroom_1", "MagicBroom_2", "MagicBroom_3", "VorpalBroom_1", "VorpalBroom_2",
    "VorpalBroom_3", "MiracleRod_1", "MiracleRod_2", "MiracleRod_3", "GenocideRod_1", "FanOfCherryBlossom_1",
    "FanOfCherryBlossom_2", "FanOfCherryBlossom_3", "SpearTheGungnir_1", "SpearTheGungnir_2", "SpearTheGungnir_3",
    "Gourd_1", "Gourd_2", "Gourd_3", "Gourd_4", "CrackedBeerBottle_1", "CrackedBeerBottle_2", "HulaHoop_1",
    "HulaHoop_2", "HulaHoop_3", "Matchlock_1", "RevolverGun_1", "SubmachineGun_1", "Shotgun_1", "AssaultRifle_1",
    "DeathScythe_1", "DeathScythe_2", "DeathScythe_3", "DeathScythe_4", "Trident_1", "Trident_2", "Trident_3",
    "RagingTempest_1", "RagingTempest_2", "RagingTempest_3", "MorwendasChisel_1", "MorwendasChisel_2",
    "MorwendasChisel_3", "CatCar_1", "CatCar_2", "CatCar_3", "Log_1", "Log_2", "Log_3", "Log_4", "SpikeRod_1",
    "SpikeRod_2", "SpikeRod_3", "MetalBat_1", "MetalBat_2", "HollySpear_1", "HollySpear_2", "HollySpear_3",
    "KestwelleSword_1", "KestwelleSword_2", "KestwelleSword_3", "Drill_1", "Drill_2", "Drill_3", "TyphaLatifolia_1",
    "TyphaLatifolia_2", "TyphaLatifolia_3", "TyphaLatifolia_4", "Ladle_1", "Ladle_2", "Ladle_3", "HugeBrushPen_1",
    "HugeBrushPen_2", "HugeBrushPen_3", "Shovel_1", "Shovel_2", "Shovel_3", "DowsingRod_1", "DowsingRod_2",
    "DowsingRod_S_1", "PollvaneRod_1", "DolvanesHand_1", "DolvanesHand_2", "DolvanesHand_3", "MagicalStick_1",
    "MagicalStick_2", "MagicalStick_3", "MagicalStick_4", "MagicalStick_5", "MiracleStick_1", "MiracleStick_2",
    "MiracleStick_3", "MiracleStick_4", "MiracleStick_5", "BravenholtBlade_1", "BravenholtBlade_2",
    "BravenholtBlade_3", "YataWing_1", "YataWing_2", "RemorselessRod_1", "ExplosionGourd_1", "Pestle_1", "Pestle_2",
    "Pestle_3", "EggChamber_1", "FaceHugger_1", "ChestBurster_1", "ChestBurster_2", "Ruyistick_1", "Ruyistick_2",
    "NamakoAll_1", "PerfectFrelka_1", "ZweiFlugel_1", "NeveliskSensu_1", "NeveliskSpear_1", "NeveliskFullarmor_1",
    "Namako_2_1", "Namako_3_1", "Namako_4_1", "Namako_5_1", "Namako_6_1", "Namako_7_1", "Namako_8_1", "Namako_9_1",
    "MoonEater_1", "MoonEater_2", "MoonEater_3", "Danzai_N_1", "Danzai_N_2", "Danzai_N_3", "Last_J_1", "Magatsu_1",
    "ClownTorch_1", "ClownTorch_2", "ClownTorch_3", "OphessaWing_1", "OphessaWing_2", "OphessaWing_3",
    "SlumbrovaDream_1", "SlumbrovaDream_2", "SlumbrovaDream_3", "BrambelinePlanet_1", "BrambelinePlanet_2",
    "BrambelinePlanet_3", "SorquellTail_1", "SorquellTail_2", "SorquellTail_3", "FobbletonPestle_1",
    "FobbletonPestle_2", "FobbletonPestle_3", "HavrelDumpling_1", "HavrelDumpling_2", "HavrelDumpling_3",
    "Curiosity_1", "Curiosity_2", "Curiosity_3", "CuriositySP_1", "OccultBall_1", "OccultBall_2", "OccultBall_3",
    "TsukimiSake_1", "TsukimiSake_2", "TsukimiSake_3", "ChainSaw_1", "ChainSaw_2", "ChainSaw_3", "OphessaMine_1",
    "OphessaMine_2", "OphessaMine_3", "EarOfRice_1", "EarOfRice_2", "EarOfRice_3", "Mogoshi_1", "Mogoshi_2",
    "Mogoshi_3", "Christmas_1", "DimensionSword_1", "DimensionSword_2", "DimensionSword_3", "ZenerCards_1",
    "ZenerCards_2", "ZenerCards_3", "Mistiltein_1", "Mistiltein_2", "Mistiltein_3", "QuillamorSoul_ketu_1",
    "QuillamorSoul_seki_1", "QuillamorSoul_dan_1", "PalvorthSoul_1", "PalvorthSoul_2", "PalvorthSoul_3",
    "JarvessaSoul_1", "KelvirtSoul_1", "BartolkSoul_1", "SarvethSoul_1", "DollArms_Sw_1", "DollArms_La_1",
    "Dummy_Beat_1", "Dummy_Sword_1", "Dummy_THSword_1", "Dummy_Stamp_1", "Dummy_Thrust_1", "VajraWeapon_1",
    "VajraWeapon_2", "VajraWeapon_3", "LightHawkWing_1", "LightHawkWing_2", "LightHawkWing_3", "LogBlue_1",
    "LogRose_1", "ImpulseOfDestruction_1", "ImpulseOfDestruction_2", "GratholSword_1", "GratholSword_2",
    "GratholSword_3", "GoldChampagne_1", "hand_1", "MoraBroom_1", "Senbonzakura_1", "BodyPillow_1", "BodyPillow_2",
    "BodyPillow_3", "BodyPillow_4", "BodyPillowSP_1", "BodyPillowWuldron_1", "BodyPillowNevelisk_1",
    "DremolaEquipment_1", "WallestreEquipment_1", "DolvaneEquipment_1", "BramvelleEquipment_1", "DunvelleEquipment_1",
    "NeveliskEquipment_1", "NeveliskEquipment_2", "FrelkaEquipment_1", "PistwelleEquipment_1", "PistwelleEquipment_2",
    "BrisvaneEquipment_1", "Chicken_1", "Beer_1", "AwardsTrophy_1",
};

// The positions part from the shield list after element 8: "FestrelShield_1" to "FestrelShield_3"
// take 8 to 10, so "HeavenzWolfShield", shield 9, has its entries at 11 to 13. The number of
// entries differs from shield to shield, from one for "Skull" to fifteen for "FettersGirl", and
// "StrongWill" has none. Cutting off the last number does not always lead back to a shield:
// "SD_Men_4" gives "SD_Men", but "P_Dremola_2" is a shield name itself and "P_Dremola" is not one.
extern const char* const kShieldTexTypeNames[] = {
    "LidOfPot_1", "Ribbon_1", "CompactDisc_1", "LeavesOfRaccoon_1", "StrawHat_1", "Skull_1", "Doujinshi_1", "Mask_1",
    "FestrelShield_1", "FestrelShield_2", "FestrelShield_3", "HeavenzWolfShield_1", "HeavenzWolfShield_2",
    "HeavenzWolfShield_3", "UmbrellaShield_1", "UmbrellaShield_2", "UmbrellaShield_3", "PalvorthsBucket_1",
    "PalvorthsBucket_2", "PalvorthsBucket_3", "PalvorthsBucket_4", "PalvorthsBucket_5", "AlienEgg_1", "UMA_1",
    "NineTailedCat_1", "NineTailedCat_2", "NineTailedCat_3", "BananaPeel_1", "BananaPeel_2", "BananaPeel_3",
    "BananaPeel_4", "MountainOfMushroom_1", "MountainOfMushroom_2", "MountainOfMushroom_3", "MountainOfMushroom_4",
    "Roomba_1", "Roomba_2", "Roomba_3", "Roomba_4", "EarthDestroyBomb_1", "SukimaShield_1", "SukimaShield_2",
    "SukimaShield_3", "SukimaShield_4", "AntiSpiral_1", "Quillamorhat_1", "Quillamorhat_2", "Quillamorhat_3",
    "DisIntegrateFan_1", "DisIntegrateFan_2", "DisIntegrateFan_3", "OrbOfRaven_1", "OrbOfRaven_2", "OrbOfRaven_3",
    "HalfSpirit_1", "HalfSpirit_2", "HalfSpirit_3", "HermitPeach_1", "HermitPeach_2", "HermitPeach_3",
    "HatOfSpring_1", "HatOfSpring_2", "HatOfSpring_3", "HatOfWinter_1", "HatOfWinter_2", "HatOfVermolt_1",
    "HatOfVermolt_2", "HatOfVermolt_3", "HatOfVermolt_4", "HatOfTirnessa_1", "HatOfTirnessa_2", "HatOfSage_1",
    "HatOfSage_2", "HatOfSage_3", "DragonPlate_1", "DragonPlate_2", "DragonPlate_3", "ThirdEye_1", "ThirdEye_2",
    "ThirdEye_3", "Monpe_1", "Monpe_2", "Monpe_3", "RibbonOfJinx_1", "RibbonOfJinx_2", "RibbonOfJinx_3",
    "HatOfWitch_1", "HatOfWitch_2", "HatOfWitch_3", "KeyStone_1", "KeyStone_2", "KeyStone_3", "Moai_1", "Moai_2",
    "HatOfEnma_1", "HatOfEnma_2", "HatOfEnma_3", "CamelliaJaponica_1", "CamelliaJaponica_2", "CamelliaJaponica_3",
    "YakitoriHat_1", "YakitoriHat_2", "MirrorHat_1", "MirrorHat_2", "TyoujuGiga_1", "HatOfLegendaryFish_1",
    "HatOfLegendaryFish_2", "HatOfLegendaryFish_3", "WenskosParasol_1", "WenskosParasol_2", "WenskosParasol_3",
    "HatOfHarvest_1", "HatOfHarvest_2", "HatOfHarvest_3", "CalvessesCap_1", "CalvessesCap_2", "CalvessesCap_3",
    "CoinBank_1", "CoinBank_2", "CoinBank_3", "PellidorHat_1", "PellidorHat_2", "TenguHat_1", "TenguHat_2",
    "TenguHat_3", "TenguHat_4", "AmanojakuRibon_1", "AmanojakuRibon_2", "Necronomicon_1", "Necronomicon_2",
    "Necronomicon_3", "Necronomicon_4", "Necronomicon_5", "Cushion_1", "Cushion_2", "Cushion_3", "LormiPillow_1",
    "LormiPillow_2", "LormiPillow_3", "PellidorPillow_1", "SulvardePillow_1", "GlendrovePillow_1", "AnimalMask_1",
    "AnimalMask_2", "AnimalMask_3", "DeathMask_1", "DeathMask_2", "DeathMask_3", "DeathMask_4", "CharaMask_1",
    "CharaMask_2", "CharaMask_3", "CharaMask_4", "FaceOfHope_1", "FaceOfHope_2", "FaceOfHope_3", "BarrierDoll_1",
    "BarrierDoll_2", "BarrierDoll_3", "Hottie_1", "Hottie_2", "Hottie_3", "Anchor_1", "Anchor_2", "Anchor_3",
    "Backpack_1", "Backpack_2", "Backpack_3", "KWGeist_1", "FacePanel_1", "FacePanel_2", "FacePanel_3",
    "DrustelleCandy_1", "DrustelleCandy_2", "DrustelleCandy_3", "PagewinsBell_1", "PagewinsBell_2", "PagewinsBell_3",
    "Photograph_1", "Photograph_2", "WithTwib_1", "WithKrobbin_1", "WithTrobble_1", "WithGrob_1", "WithOblivane_1",
    "WithMernwick_1", "BargoluneMember_1", "LumbraceHat_1", "LumbraceHat_2", "LumbraceHat_3", "GelBanaBunch_1",
    "SD_Men_1", "SD_Men_2", "SD_Men_3", "SD_Men_4", "Animal_Men_1", "Animal_Men_2", "Mortar_1", "Mortar_2",
    "Mortar_3", "SpaceShip_1", "SpaceShip_2", "SpaceShip_3", "LunaRabbitFace_1", "VerovivDoll_1", "ParasiteVeroviv_1",
    "ParasiteVeroviv_2", "Danzai_DG_1", "BananaCluster_1", "BananaCluster_2", "BananaCluster_3", "BananaCluster_4",
    "GelCluster_1", "FobbletonTag_1", "FobbletonTag_2", "FobbletonTag_3", "HavrelCap_1", "HavrelCap_2", "HavrelCap_3",
    "SlumbrovaBook_1", "SlumbrovaBook_2", "SlumbrovaBook_3", "SlumbrovaBookSP_1", "SlumbrovaBookSP_2", "Curiosity_1",
    "Curiosity_2", "Curiosity_3", "CuriositySP_1", "OccultBall_1", "OccultBall_2", "OccultBall_3", "SorquellCap_1",
    "SorquellCap_2", "SorquellCap_3", "HekaT_1", "HekaT_2", "HekaT_3", "ClownCap_1", "ClownCap_2", "ClownCap_3",
    "Christmas_Shield_1", "ZenerCards_1", "ZenerCards_2", "ZenerCards_3", "SuperAura_1", "SuperAura_2",
    "SuperAura_Black_1", "SuperAura_Blue_1", "P_DrolmSisters_1", "P_Mornstel_1", "P_Dremola_1", "P_Dremola_2",
    "P_Pelk_1", "P_GraThol_1", "P_GraThol_2", "P_GraThol_3", "P_Frelka_1", "P_Dravosk_1", "P_Dravosk_2",
    "P_Pistwelle_1", "P_Tirnessa_1", "P_TirnessaBoss_1", "P_TirnessaBoss_2", "P_Kelvane_1", "P_GuardMk_2_1",
    "P_Twelk_1", "P_Twelk_2", "P_Vossamer_1", "P_Wulfraine_1", "P_Sulvarde_1", "P_KappaBlack_1", "P_KappaGreen_1",
    "P_KappaYellow_1", "P_Dolvane_1", "P_Dolvane_2", "P_Dolvane_3", "P_Sarveth_1", "P_Sarveth_2", "P_Palvorth_1",
    "P_Trelisso_1", "P_Nevelisk_1", "P_Nevelisk_2", "P_Nevelisk_3", "P_Nevelisk_4", "P_Nevelisk_5", "P_Nevelisk_6",
    "P_Nevelisk_7", "P_Farvelle_1", "P_Dolvathe_1", "P_Trubbleton_1", "P_Mana_1", "P_Bendrel_1", "P_Ostrevik_1",
    "P_Ostrevik_2", "P_Dorvath_1", "P_Dorvath_2", "P_Halvessa_1", "P_MobKappers_1", "P_Wuldron_1", "P_Pollvane_1",
    "P_Gandrel_1", "P_GandrelAdult_1", "P_QuorvaleDoll_1", "P_QuorvaleDoll_2", "P_Puppeteer_1", "P_Puppeteer_2",
    "P_Talvo_1", "P_Talvo_2", "P_Talvo_3", "P_Talvo_4", "P_Talvo_5", "P_Talvo_6", "P_Talvo_7", "P_Talvo_Dolvane_1",
    "P_Talvo_Kelvirt_1", "P_Faldune_1", "P_Yelm_1", "P_Bartolk_1", "P_Lormi_1", "P_Lormi_2", "P_Lormi_3",
    "P_Dunvelle_1", "P_Senjyu_1", "P_Senjyu_Mana_1", "P_ShanghaiDoll_1", "P_ShanghaiDoll_2", "P_Gaddrum_1",
    "P_Tulmack_1", "P_Marbeck_1", "P_Tovaquin_1", "P_Pellidor_1", "P_Marvosse_1", "P_ThreeFairyLight_1",
    "P_Lumbrace_1", "P_Wallestre_1", "P_Wallestre_2", "P_Corvelle_1", "P_Corvelle_2", "P_Bramvelle_1",
    "P_Drustelle_1", "P_Drustelle_2", "P_Drustelle_3", "P_Drustelle_4", "P_Drustelle_5", "P_Kestwelle_1",
    "P_Melvash_1", "LightHawkWing_1", "LightHawkWing_2", "LightHawkWing_3", "JokeGoods_1", "JokeGoods_2",
    "JokeGoods_3", "FettersGirl_1", "FettersGirl_2", "FettersGirl_3", "FettersGirl_4", "FettersGirl_5",
    "FettersGirl_6", "FettersGirl_7", "FettersGirl_8", "FettersGirl_9", "FettersGirl_10", "FettersGirl_11",
    "FettersGirl_12", "FettersGirl_13", "FettersGirl_14", "FettersGirl_15", "FettersGirlEscape_1",
    "Game_Controller_1", "Game_Controller_2", "Game_Controller_3", "PellidorEquipment_1", "FalduneEquipment_1",
    "NeveliskEquipment_1", "NeveliskEquipment_2", "NeveliskEquipment_3", "BrisvaneiEquipment_1",
    "DremolaiEquipment_1", "BramvelleEquipment_1", "TalvoEquipment_1", "DunvelleEquipment_1", "DunvelleEquipment_2",
    "MarvosseEquipment_1",
};

// The checks stand below the arrays because std::size needs the bound that the list of names
// gives. They compare counts only: 197 names here. Two names that change places still pass, so the
// order has to be checked by hand against the enumeration. What they do catch is a lost comma,
// since two string literals side by side join into one: "Bone" "IronStick" would become
// "BoneIronStick" and leave 196.
static_assert(std::size(kWeaponTypeNames) == kItemTypeCounts[0]);
// The index into kItemTypeCounts follows the order of the arrays above, so a list moved or added
// among them needs its index looked at too. This one holds 221 names, from "LidOfPot" to
// "MarvosseEquipment".
static_assert(std::size(kShieldTypeNames) == kItemTypeCounts[1]);
// 55 names, so the highest valid position is 54, "Scamsbracelet". An index equal to the count is
// already past the end, here as in the other lists.
static_assert(std::size(kAmuletTypeNames) == kItemTypeCounts[2]);
// 64 names, with "Siroonoire" last at position 63. A new food needs both its name and the raised
// count, or the build stops here.
static_assert(std::size(kFoodTypeNames) == kItemTypeCounts[3]);
// 84 names, one of which is "Hot_Water" after the numbered run. A name added with no change to the
// count fails at compile time, before any lookup can be off.
static_assert(std::size(kDrugTypeNames) == kItemTypeCounts[4]);
// 70 names. The 21 Designated_ ones are part of that count, as they are ordinary entries of the
// same list.
static_assert(std::size(kCardTypeNames) == kItemTypeCounts[5]);
// 20 names. Adding one name and dropping another leaves this true, yet the values between the two
// places would then have the wrong names.
static_assert(std::size(kTagTypeNames) == kItemTypeCounts[6]);
// 24 names, positions 0 to 23.
static_assert(std::size(kSukimaTypeNames) == kItemTypeCounts[7]);
// 137 names, with "Dummy" counted like the rest, so dropping it fails here unless the count is
// lowered as well.
static_assert(std::size(kOrbTypeNames) == kItemTypeCounts[8]);
// 96 names. In the numbered runs a skipped number is easy to overlook by eye; it shows up here as
// a count that is one short.
static_assert(std::size(kOtherTypeNames) == kItemTypeCounts[9]);
// 163 names. The list is long enough that a doubled or missing line would hardly be noticed in
// reading, and this comparison finds it as long as the count itself is right.
static_assert(std::size(kMaterialTypeNames) == kItemTypeCounts[10]);
// 31 names, positions 0 to 30.
static_assert(std::size(kTrapTypeNames) == kItemTypeCounts[11]);
// 4 names, the two pairs of large and small.
static_assert(std::size(kPowerTypeNames) == kItemTypeCounts[12]);
// 1 name. An empty list could not even be written in this form, because an array that takes its
// size from its initializer needs at least one element.
static_assert(std::size(kNewspaperTypeNames) == kItemTypeCounts[13]);
// 6 names, and the last of the counts taken from kItemTypeCounts in this file, at index 14.
static_assert(std::size(kStairTypeNames) == kItemTypeCounts[14]);
// The two Tex lists are compared with constants of their own and not with a slot of
// kItemTypeCounts. Their length follows the number of entries per weapon or shield, so a new
// weapon name changes the count at index 0 but leaves this one alone until a Tex name is added for
// it.
static_assert(std::size(kWeaponTexTypeNames) == kWeaponTexTypeCount);
// The same holds for shields: adding a "Skull_2" would raise this count by one, move "Doujinshi_1"
// from 6 to 7 and leave the shield list and its count as they are.
static_assert(std::size(kShieldTexTypeNames) == kShieldTexTypeCount);

}  // namespace ItemEnumNames
