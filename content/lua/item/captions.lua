-- Names, readings, captions and abbreviations of every item type, by category
-- (CaptionDesc[1] weapons .. CaptionDesc[15] stairways), one list of types
-- each. A type is either its one text record or, for equipment ranks and the
-- targets of targeted orbs, a list of records (variants). `auto_complete`
-- lists {reading, text} pairs the item-name input proposes. The encyclopedia
-- shows a caption as it stands, without wrapping: a caption's lines keep to
-- 34 characters.
local categories = {
  { "Unmarked blade", 197 }, { "Plain guard", 221 }, { "Dull charm", 55 }, { "Ration", 64 },
  { "Draught", 84 }, { "Spell card", 70 }, { "Seal", 20 }, { "Rift pouch", 24 }, { "Gem", 137 },
  { "Curio", 96 }, { "Scrap stuff", 163 }, { "Snare", 31 }, { "Spark", 4 }, { "Gazette", 1 },
  { "Stairway", 6 },
}
CaptionDesc = {}
for c, category in ipairs(categories) do
  local types = {}
  for t = 1, category[2] do
    local name = category[1] .. " No. " .. (t - 1)
    types[t] = { name = name, yomi = name, caption = "Nothing is known of it yet.", abbreviation = "" }
  end
  CaptionDesc[c] = types
end
local function name(category, type, record) CaptionDesc[category + 1][type + 1] = record end
local C = eItemCategory

-- Weapons: one record per rank.
name(C.Weapon, eWeaponType.WoodenStick, {
  { name = "Driftwood Staff", yomi = "driftwood staff", caption = "A staff of sea-worn wood. Light,\nand slow to grow.",
    abbreviation = "Staff", auto_complete = { { "drift", "Driftwood Staff" }, { "staff", "Driftwood Staff" } } },
  { name = "Tideworn Staff", yomi = "tideworn staff", caption = "Years of salt have hardened it\nlike bone.",
    abbreviation = "Staff+" },
})
name(C.Weapon, eWeaponType.BambooStick, {
  { name = "Lantern Hook", yomi = "lantern hook", caption = "A pole hook once used to hang\nstreet lamps.",
    abbreviation = "Hook", auto_complete = { { "hook", "Lantern Hook" }, { "lantern", "Lantern Hook" } } },
  { name = "Lamplighter's Pike", yomi = "lamplighter's pike", caption = "Its tip still smells of lamp oil.",
    abbreviation = "Pike" },
})
name(C.Weapon, eWeaponType.Bone, {
  { name = "Fishbone Shiv", yomi = "fishbone shiv", caption = "A sliver of fishbone on a cord grip. Good for practice, little else.",
    abbreviation = "Shiv" },
})
name(C.Weapon, eWeaponType.Umbrella, {
  { name = "Gem-set Parasol", yomi = "gem-set parasol", caption = "Three gems ride in its ribs. It\nopens, but keeps no rain off.",
    abbreviation = "Parasol", auto_complete = { { "parasol", "Gem-set Parasol" } } },
})
name(C.Weapon, eWeaponType.IronStick, {
  { name = "Rebar Cudgel", yomi = "rebar cudgel", caption = "A bent rod of building iron.", abbreviation = "Cudgel" },
  { name = "Girder Maul", yomi = "girder maul", caption = "It takes both hands and most of a\nback.",
    abbreviation = "Maul" },
})
name(C.Weapon, eWeaponType.Knife, {
  { name = "Gutting Knife", yomi = "gutting knife", caption = "A fishmonger's knife, thin and\nquick.",
    abbreviation = "Knife", auto_complete = { { "gut", "Gutting Knife" } } },
  { name = "Eelskin Dirk", yomi = "eelskin dirk", caption = "The grip never slips, wet or dry.", abbreviation = "Dirk" },
  { name = "Moonfin Stiletto", yomi = "moonfin stiletto", caption = "Sharp enough to part moonlight.",
    abbreviation = "Stiletto" },
})
name(C.Weapon, eWeaponType.FestrelSword, {
  { name = "Tidewater Sabre", yomi = "tidewater sabre", caption = "Its blade leaves a trail of spray.",
    abbreviation = "Sabre", auto_complete = { { "sabre", "Tidewater Sabre" }, { "tide", "Tidewater Sabre" } } },
  { name = "Stormsurge Sabre", yomi = "stormsurge sabre", caption = "Each swing lands like a breaking\nwave.",
    abbreviation = "Surge" },
})
name(C.Weapon, eWeaponType.Trident, {
  { name = "Eelcatcher Fork", yomi = "eelcatcher fork", caption = "Three tines and a long reach.", abbreviation = "Fork" },
  { name = "Reefbreaker Fork", yomi = "reefbreaker fork", caption = "It splits coral and shell alike.",
    abbreviation = "Reef" },
  { name = "Deepsea Fork", yomi = "deepsea fork", caption = "Said to have come up with the\ntide, alone.",
    abbreviation = "Deep" },
})

-- Shields.
name(C.Shield, eShieldType.LidOfPot, {
  { name = "Barrel Lid", yomi = "barrel lid", caption = "Better than nothing, if only just.", abbreviation = "Lid",
    auto_complete = { { "lid", "Barrel Lid" } } },
  { name = "Iron-bound Lid", yomi = "iron-bound lid", caption = "Someone nailed hoops around it.", abbreviation = "Lid+" },
})
name(C.Shield, eShieldType.Ribbon, {
  { name = "Rope Ribbon", yomi = "rope ribbon", caption = "A sailor's knot that keeps bad\nluck out.",
    abbreviation = "Rope" },
  { name = "Charmed Rope", yomi = "charmed rope", caption = "Tied by someone who meant it.", abbreviation = "Charm" },
})
name(C.Shield, eShieldType.CompactDisc, {
  { name = "Tin Plate", yomi = "tin plate", caption = "Dented, but it shines.", abbreviation = "Tin" },
  { name = "Mirror Plate", yomi = "mirror plate", caption = "Polished until shots glance off.", abbreviation = "Mirror" },
  { name = "Silvered Buckler", yomi = "silvered buckler", caption = "It throws back what is thrown at\nit.",
    abbreviation = "Silver" },
})

-- Amulets.
name(C.Amulet, eAmuletType.CalmingTalisman, {
  { name = "Knotted Cord", yomi = "knotted cord", caption = "Each knot is a meal not missed.", abbreviation = "Cord" },
  { name = "Twice-knotted Cord", yomi = "twice-knotted cord", caption = "Hunger forgets its wearer.",
    abbreviation = "Cord+" },
})
name(C.Amulet, eAmuletType.HealthTalisman, { name = "Hearth Stone", yomi = "hearth stone",
  caption = "Warm to the touch, always.", abbreviation = "Hearth", auto_complete = { { "hearth", "Hearth Stone" } } })
name(C.Amulet, eAmuletType.InsomniaTalisman, { name = "Sleepless Bell", yomi = "sleepless bell",
  caption = "It rings whenever its wearer nods\noff.", abbreviation = "Bell" })
name(C.Amulet, eAmuletType.TravelTalisman, { name = "Wandering Coin", yomi = "wandering coin",
  caption = "It always finds its way back to a\npocket.", abbreviation = "Coin" })
name(C.Amulet, eAmuletType.MagicFurnace, { name = "Ember Kiln", yomi = "ember kiln",
  caption = "It smoulders against the chest,\nand sometimes more.", abbreviation = "Kiln" })

-- Food, drugs, cards and tags.
name(C.Food, eFoodType.Ohagi, { name = "Travel Loaf", yomi = "travel loaf", caption = "Dense bread that keeps for weeks.",
  abbreviation = "Loaf", auto_complete = { { "loaf", "Travel Loaf" }, { "bread", "Travel Loaf" } } })
name(C.Food, eFoodType.BigOhagi, { name = "Long Loaf", yomi = "long loaf", caption = "Twice the bread, twice the chew.",
  abbreviation = "Long" })
name(C.Food, eFoodType.SpecialOhagi, { name = "Pilgrim's Biscuit", yomi = "pilgrim's biscuit",
  caption = "One keeps a walker going for days.", abbreviation = "Biscuit" })
name(C.Food, eFoodType.BurntOhagi, { name = "Ember Cake", yomi = "ember cake", caption = "Still smouldering.",
  abbreviation = "Ember" })
name(C.Food, eFoodType.JumboOhagi, { name = "Wagon Loaf", yomi = "wagon loaf", caption = "A loaf big enough to feed a\ncaravan.",
  abbreviation = "Wagon" })
name(C.Food, eFoodType.MockOhagi, { name = "Stale Loaf", yomi = "stale loaf", caption = "It smells a little off.",
  abbreviation = "Stale" })
name(C.Food, eFoodType.MockWaffle, { name = "Stale Griddle Cake", yomi = "stale griddle cake", caption = "Soft in all the wrong places.",
  abbreviation = "Stale" })
name(C.Food, eFoodType.JunkOhagi, { name = "Mouldy Loaf", yomi = "mouldy loaf", caption = "Green and fuzzy. Better thrown\nthan eaten.",
  abbreviation = "Mould" })
name(C.Food, eFoodType.BakedOhagi, { name = "Toasted Loaf", yomi = "toasted loaf", caption = "Warm and crisp; it mends small\nhurts.",
  abbreviation = "Toast" })
name(C.Food, eFoodType.BakedWaffle, { name = "Toasted Griddle Cake", yomi = "toasted griddle cake", caption = "Crisp at the edges, soft inside.",
  abbreviation = "Toast" })
name(C.Food, eFoodType.BurntWaffle, { name = "Charred Griddle Cake", yomi = "charred griddle cake", caption = "Black through and through.",
  abbreviation = "Char" })
name(C.Food, eFoodType.EchigoShort, { name = "Riverbank Shortcake", yomi = "riverbank shortcake", caption = "Soaked in plum wine. Eat with\ncare.",
  abbreviation = "Short" })
name(C.Food, eFoodType.ForbiddenFruit, { name = "Thornapple", yomi = "thornapple", caption = "It makes the blood run hot.",
  abbreviation = "Thorn" })
name(C.Food, eFoodType.BlackWhiteBun, { name = "Twin-Tone Bun", yomi = "twin-tone bun", caption = "Half dark, half pale, wholly\ndeadly when thrown.",
  abbreviation = "Bun" })
name(C.Food, eFoodType.BombOhagi, { name = "Hearth Bun", yomi = "hearth bun", caption = "Shared with friends, it hardens\nthe skin.",
  abbreviation = "Hearth" })
name(C.Food, eFoodType.HinomaruOhagi, { name = "Sunrise Loaf", yomi = "sunrise loaf", caption = "A red sun baked into the crust; it\nlifts tired limbs.",
  abbreviation = "Sun" })
name(C.Food, eFoodType.BakedLamprey, { name = "Roasted Eel", yomi = "roasted eel", caption = "Clears out whatever ails you, and\nyour friends.",
  abbreviation = "Eel" })
name(C.Food, eFoodType.FieryWaffle, { name = "Pepper Griddle Cake", yomi = "pepper griddle cake", caption = "So hot the whole party starts\nrunning.",
  abbreviation = "Pepper" })
name(C.Food, eFoodType.KnifeChocolat, { name = "Edge Fudge", yomi = "edge fudge", caption = "Shaped like a blade; it sharpens\nthe will.",
  abbreviation = "Fudge" })
name(C.Food, eFoodType.FestrelMochi, { name = "Cloud Dumpling", yomi = "cloud dumpling", caption = "Light enough to lift the eater off\nthe floor.",
  abbreviation = "Cloud" })
name(C.Food, eFoodType.Eclair, { name = "Cream Finger", yomi = "cream finger", caption = "Sweet and soothing; shared, it\nmends.",
  abbreviation = "Cream" })
name(C.Food, eFoodType.EarthDumpling, { name = "Clay Dumpling", yomi = "clay dumpling", caption = "Some creatures find it\nirresistible.",
  abbreviation = "Clay" })
name(C.Food, eFoodType.KappaZushi, { name = "River Roll", yomi = "river roll", caption = "Rice and cucumber, loved by river\nfolk.",
  abbreviation = "Roll" })
name(C.Food, eFoodType.Waffle, { name = "Griddle Cake", yomi = "griddle cake", caption = "A plain cake from the griddle.",
  abbreviation = "Griddle" })
name(C.Food, eFoodType.BigWaffle, { name = "Double Griddle Cake", yomi = "double griddle cake", caption = "Two cakes stacked and buttered.",
  abbreviation = "Double" })
name(C.Food, eFoodType.MaitakeCookie, { name = "Forest Biscuit", yomi = "forest biscuit", caption = "Baked with wood mushrooms.\nPartners love it.",
  abbreviation = "Forest" })
name(C.Food, eFoodType.Siroonoire, { name = "Ink Sundae", yomi = "ink sundae", caption = "Dark as night and very filling.",
  abbreviation = "Sundae" })
name(C.Food, eFoodType.KuwanomiSweetDX, { name = "Mulberry Feast", yomi = "mulberry feast", caption = "A tray of berry pastries that\nbrightens the mind.",
  abbreviation = "Feast" })
name(C.Food, eFoodType.GoldenLeafSweet, { name = "Gilded Wafer", yomi = "gilded wafer", caption = "Wrapped in gold leaf. It clouds\nthe memory.",
  abbreviation = "Gilded" })
name(C.Food, eFoodType.MoonCake, { name = "Night Cake", yomi = "night cake", caption = "A round cake that brings deep\nsleep.",
  abbreviation = "Night" })
name(C.Food, eFoodType.EarthCake, { name = "Stone Cake", yomi = "stone cake", caption = "Heavy, earthy, and good for\nwounds.",
  abbreviation = "Stone" })
name(C.Drug, eDrugType.GreenTea, { name = "Bitterroot Tonic", yomi = "bitterroot tonic",
  caption = "Tastes awful. Mends small wounds.", abbreviation = "Tonic",
  auto_complete = { { "tonic", "Bitterroot Tonic" }, { "bitter", "Bitterroot Tonic" } } })
name(C.Drug, eDrugType.Antidote, { name = "Clearwater Draught", yomi = "clearwater draught",
  caption = "Washes poison out of the blood.", abbreviation = "Clear" })
name(C.Drug, eDrugType.StrongDrink, { name = "Oil of Keen Edges", yomi = "oil of keen edges",
  caption = "Poured over a blade, it bites\ndeeper.", abbreviation = "Oil" })
name(C.Drug, eDrugType.PoisonDrink, { name = "Nightshade", yomi = "nightshade", caption = "Better thrown than drunk.",
  abbreviation = "Shade" })
name(C.Drug, eDrugType.ActivityElixir, { name = "Lanternroot Elixir", yomi = "lanternroot elixir",
  caption = "A surge of strength that keeps on\nmending.", abbreviation = "Elixir" })
name(C.Drug, eDrugType.AlienKiller, { name = "Bane of the Starborn", yomi = "bane of the starborn",
  caption = "Ruin to the strange, and to anyone\nelse.", abbreviation = "Bane" })
name(C.Drug, eDrugType.BerserkDrink, { name = "Wildfire Brew", yomi = "wildfire brew", caption = "Rage in a bottle.",
  abbreviation = "Brew" })
name(C.Drug, eDrugType.ChaoticDrug, { name = "Whirlwind Spirits", yomi = "whirlwind spirits",
  caption = "Everyone nearby loses their\nbearings.", abbreviation = "Whirl" })
name(C.Drug, eDrugType.Clairvoyant, { name = "Farsight Draught", yomi = "farsight draught",
  caption = "The whole floor at a glance.", abbreviation = "Farsight" })
name(C.Drug, eDrugType.ColdBeer, { name = "Cellar Ale", yomi = "cellar ale",
  caption = "Cold, strong, and straight to the\nhead.", abbreviation = "Ale" })
name(C.Drug, eDrugType.ConfusionDrink, { name = "Murkwater", yomi = "murkwater",
  caption = "Muddles whoever drinks it.", abbreviation = "Murk" })
name(C.Drug, eDrugType.ContraindicatedDrug, { name = "Forbidden Tincture", yomi = "forbidden tincture",
  caption = "Fury, might and thirst at once.", abbreviation = "Tincture" })
name(C.Drug, eDrugType.Cordyceps, { name = "Fungus Wine", yomi = "fungus wine",
  caption = "A little more of everything, for\ngood.", abbreviation = "Fungus" })
name(C.Drug, eDrugType.DangerousDrug, { name = "Unlabelled Flask", yomi = "unlabelled flask",
  caption = "Nothing good comes of it.", abbreviation = "Flask" })
name(C.Drug, eDrugType.DeadlyPotion, { name = "Deathcap Syrup", yomi = "deathcap syrup",
  caption = "Poison, unless you were bred on\nit.", abbreviation = "Deathcap" })
name(C.Drug, eDrugType.DeepSleepDrug, { name = "Slumber Mist", yomi = "slumber mist",
  caption = "Puts a whole room to sleep.", abbreviation = "Mist" })
name(C.Drug, eDrugType.DemonAlcohol, { name = "Ogre's Cask", yomi = "ogre's cask",
  caption = "Whole again, and strong while it\nlasts.", abbreviation = "Cask" })
name(C.Drug, eDrugType.DetonatingPowder, { name = "Blasting Powder", yomi = "blasting powder",
  caption = "Drink it and it goes off.", abbreviation = "Powder" })
name(C.Drug, eDrugType.Gyokuro, { name = "Jade Leaf Tea", yomi = "jade leaf tea",
  caption = "Mends deep wounds and clears the\nhead. Spirits hate it.", abbreviation = "Jade" })
name(C.Drug, eDrugType.GreenJuice, { name = "Bitter Greens", yomi = "bitter greens",
  caption = "A fifth of your wounds, and every\nailment, washed away.", abbreviation = "Greens" })
name(C.Drug, eDrugType.Dokudami, { name = "Fishwort Tea", yomi = "fishwort tea",
  caption = "Tough as roots: a little more\nhealth for good.", abbreviation = "Fishwort" })
name(C.Drug, eDrugType.MuscleDrink, { name = "Ox Tonic", yomi = "ox tonic",
  caption = "A little more strength, and the\nweakness gone.", abbreviation = "Ox" })
name(C.Drug, eDrugType.SleepingDrink, { name = "Poppy Milk", yomi = "poppy milk",
  caption = "Sleep comes at once.", abbreviation = "Poppy" })
name(C.Drug, eDrugType.Sake, { name = "Rice Wine", yomi = "rice wine",
  caption = "Warm going down, warmer after.", abbreviation = "Wine" })
name(C.Drug, eDrugType.PiCan, { name = "Fizz Can", yomi = "fizz can",
  caption = "Fills the party's volley gauge a\nlittle.", abbreviation = "Fizz" })
name(C.Drug, eDrugType.NaturalWater, { name = "Spring Water", yomi = "spring water",
  caption = "Plain water, to most.", abbreviation = "Water" })
name(C.Drug, eDrugType.SpringDrug, { name = "Thaw Vapour", yomi = "thaw vapour",
  caption = "Warm air for a room: the\nfrost-born melt, the rest doze.", abbreviation = "Thaw" })
name(C.Drug, eDrugType.MolotovCocktail, { name = "Firebottle", yomi = "firebottle",
  caption = "Throw it and the floor burns.", abbreviation = "Fire" })
name(C.Drug, eDrugType.JumpDrug, { name = "Springheel Draught", yomi = "springheel draught",
  caption = "Whoever drinks it leaps five paces\nahead.", abbreviation = "Spring" })
name(C.Drug, eDrugType.FamousSake, { name = "Festival Cask", yomi = "festival cask",
  caption = "The whole room gets merry.", abbreviation = "Festival" })
name(C.Drug, eDrugType.Kachohugetsu, { name = "Moonlit Blossom Wine", yomi = "moonlit blossom wine",
  caption = "Strength that grows, for good.", abbreviation = "Blossom" })
name(C.Drug, eDrugType.EarthquakeDrug, { name = "Tremor Salts", yomi = "tremor salts",
  caption = "The ground heaves; only the\nfloating are spared.", abbreviation = "Tremor" })
name(C.Drug, eDrugType.BrammishRocket, { name = "Skyward Fizz", yomi = "skyward fizz",
  caption = "Off to another room, the loud way.", abbreviation = "Skyward" })
name(C.Drug, eDrugType.Hot_Water, { name = "Kettle Water", yomi = "kettle water",
  caption = "Boiling hot. The frost-born had\nbetter watch out.", abbreviation = "Kettle" })
name(C.Card, eCardType.BookOfLight, { name = "Lamp Card", yomi = "lamp card", caption = "Lays the whole floor bare in\nlight.",
  abbreviation = "Lamp" })
name(C.Card, eCardType.WallOfBerlin, { name = "Mason's Card", yomi = "mason's card", caption = "Brings the walls down: one great\nhall.",
  abbreviation = "Mason" })
name(C.Card, eCardType.BuildUp, { name = "Tinker's Card", yomi = "tinker's card",
  caption = "Lifts a chosen weapon's curse and\nmakes it stronger, up to its most.", abbreviation = "Tinker" })
name(C.Card, eCardType.EchigoShort, { name = "Baker's Card", yomi = "baker's card",
  caption = "A chosen thing becomes a cake.", abbreviation = "Baker" })
name(C.Card, eCardType.ColonelSalvage, { name = "Cleansing Card", yomi = "cleansing card",
  caption = "Lifts every curse from the party.", abbreviation = "Cleanse" })
name(C.Card, eCardType.Google, { name = "Seer's Card", yomi = "seer's card", caption = "Tells what a chosen thing is.",
  abbreviation = "Seer" })
name(C.Card, eCardType.Metalization, { name = "Smith's Card", yomi = "smith's card",
  caption = "Hardens a chosen shield.", abbreviation = "Smith" })
name(C.Card, eCardType.SardineHead, { name = "Charm Card", yomi = "charm card", caption = "Blesses a chosen thing.",
  abbreviation = "Charm" })
name(C.Card, eCardType.MadeInHeaven, { name = "Racing Card", yomi = "racing card",
  caption = "Every foe on the floor speeds up.", abbreviation = "Race" })
name(C.Card, eCardType.PlanetMavek, { name = "Heavy Card", yomi = "heavy card",
  caption = "Everyone else slows; nothing\nfloats.", abbreviation = "Heavy" })
name(C.Card, eCardType.LormiMustDie, { name = "Rival's Card", yomi = "rival's card",
  caption = "Makes the foes grow stronger.", abbreviation = "Rival" })
name(C.Card, eCardType.DeadSpace, { name = "Hollow Card", yomi = "hollow card",
  caption = "You stumble, and nearby foes rage.", abbreviation = "Hollow" })
name(C.Card, eCardType.Neuralyzer, { name = "Blank Card", yomi = "blank card",
  caption = "Wipes the floor from your memory.", abbreviation = "Blank" })
name(C.Card, eCardType.GiantRoller, { name = "Roller Card", yomi = "roller card",
  caption = "Flattens the ground of the room.", abbreviation = "Roller" })
name(C.Card, eCardType.TrapCancellation, { name = "Disarm Card", yomi = "disarm card",
  caption = "Breaks the snares of the room.", abbreviation = "Disarm" })
name(C.Card, eCardType.PylorusExpander, { name = "Stretch Card", yomi = "stretch card",
  caption = "A chosen pouch holds one thing\nmore.", abbreviation = "Stretch" })
name(C.Card, eCardType.GoldRain, { name = "Shake Card", yomi = "shake card",
  caption = "Shakes one thing out of a chosen\npouch.", abbreviation = "Shake" })
name(C.Card, eCardType.WarCryOfOkotonushi, { name = "Rally Card", yomi = "rally card",
  caption = "Companions rise again, even the\nfallen.", abbreviation = "Rally" })
name(C.Card, eCardType.JeSouhaite, { name = "Wish Card", yomi = "wish card",
  caption = "A wish is made, and the wisher\nfalls silent.", abbreviation = "Wish" })
name(C.Card, eCardType.ParessoParticle, { name = "Drowse Card", yomi = "drowse card",
  caption = "Foes around fall asleep.", abbreviation = "Drowse" })
name(C.Card, eCardType.UncannyShine, { name = "Glare Card", yomi = "glare card",
  caption = "Foes around lose their bearings.", abbreviation = "Glare" })
name(C.Card, eCardType.ResidentEvil, { name = "Nest Card", yomi = "nest card",
  caption = "Fills a room with monsters.", abbreviation = "Nest" })
name(C.Card, eCardType.KingsField, { name = "Snare Card", yomi = "snare card",
  caption = "Scatters traps over the floor.", abbreviation = "Snare" })
name(C.Card, eCardType.Espoir, { name = "Gambler's Card", yomi = "gambler's card",
  caption = "Double the purse, or lose it all.", abbreviation = "Gamble" })
name(C.Card, eCardType.Otsdarva, { name = "Plunge Card", yomi = "plunge card",
  caption = "Sink through nearby water to the\nfloor below.", abbreviation = "Plunge" })
name(C.Card, eCardType.ReturnBase, { name = "Homeward Card", yomi = "homeward card",
  caption = "Leaves the dungeon for home.", abbreviation = "Home" })
name(C.Card, eCardType.DimensionConnect, { name = "Rift Card", yomi = "rift card",
  caption = "Draws companions, or things, to\nyour side.", abbreviation = "Rift" })
name(C.Card, eCardType.ClearFloorCondition, { name = "Calm Card", yomi = "calm card",
  caption = "Settles the floor back to normal.", abbreviation = "Calm" })
name(C.Card, eCardType.HuntersMoon, { name = "Moonrise Card", yomi = "moonrise card",
  caption = "Time leaps to the next warning.", abbreviation = "Moon" })
name(C.Card, eCardType.FantasticSealing, { name = "Sealing Card", yomi = "sealing card",
  caption = "A spell card of its own character.", abbreviation = "Seal" })
name(C.Card, eCardType.DragonKiller, { name = "Drakebane Card", yomi = "drakebane card",
  caption = "A spell card of its own character.", abbreviation = "Drake" })
name(C.Card, eCardType.Designated_All_01, { name = "Everyone's Card", yomi = "everyone's card",
  caption = "A spell card anybody may cast: a\nlight blow on every foe in the\nroom.", abbreviation = "All" })
name(C.Card, eCardType.ChewingSatisfaction, { name = "Hearty Card", yomi = "hearty card",
  caption = "A spell card of its own character.", abbreviation = "Hearty" })
name(C.Card, eCardType.DivineSpiritOrbs, { name = "Spirit Orb Card", yomi = "spirit orb card",
  caption = "A spell card of its own character:\nten blows of light on each foe\nnear you.", abbreviation = "Orbs" })
name(C.Card, eCardType.DarkSpark, { name = "Dark Spark Card", yomi = "dark spark card",
  caption = "A spell card of its own character.", abbreviation = "Spark" })
name(C.Card, eCardType.DollsWar, { name = "Dolls' War Card", yomi = "dolls' war card",
  caption = "A spell card of its own character.", abbreviation = "Dolls" })
name(C.Tag, eTagType.AccelerateTag, { name = "Haste Seal", yomi = "haste seal",
  caption = "Whoever it touches hurries along.", abbreviation = "Haste" })
name(C.Tag, eTagType.DecelerateTag, { name = "Molasses Seal", yomi = "molasses seal",
  caption = "Whoever it touches drags their\nfeet.", abbreviation = "Slow" })
name(C.Tag, eTagType.FreezeTag, { name = "Frost Seal", yomi = "frost seal",
  caption = "Locks its mark in ice for a while.", abbreviation = "Frost" })
name(C.Tag, eTagType.LevelUpTag, { name = "Ascent Seal", yomi = "ascent seal",
  caption = "A foe it touches grows stronger.", abbreviation = "Ascent" })
name(C.Tag, eTagType.LevelDownTag, { name = "Descent Seal", yomi = "descent seal",
  caption = "Whoever it touches loses levels.", abbreviation = "Descent" })
name(C.Tag, eTagType.ReplaceTag, { name = "Swap Seal", yomi = "swap seal",
  caption = "You and its mark trade places.", abbreviation = "Swap" })
name(C.Tag, eTagType.SilenceTag, { name = "Hush Seal", yomi = "hush seal",
  caption = "Seals away its mark's special\narts.", abbreviation = "Hush" })
name(C.Tag, eTagType.BlowOutTag, { name = "Gale Seal", yomi = "gale seal",
  caption = "Sends its mark flying far away.", abbreviation = "Gale" })
name(C.Tag, eTagType.MimicTag, { name = "Decoy Seal", yomi = "decoy seal",
  caption = "Makes its mark the target of every\nfoe.", abbreviation = "Decoy" })
name(C.Tag, eTagType.ThunderBoltTag, { name = "Storm Seal", yomi = "storm seal",
  caption = "Calls lightning down on its mark.", abbreviation = "Storm" })
name(C.Tag, eTagType.MetamorphoseTag, { name = "Changeling Seal", yomi = "changeling seal",
  caption = "A foe becomes another; friends\nshrink.", abbreviation = "Change" })
name(C.Tag, eTagType.CounterGrudgeTag, { name = "Spite Seal", yomi = "spite seal",
  caption = "Its mark shares the harm you take.", abbreviation = "Spite" })
name(C.Tag, eTagType.CounterCurse, { name = "Hex Mirror Seal", yomi = "hex mirror seal",
  caption = "Its mark takes the curses meant\nfor you.", abbreviation = "Mirror" })
name(C.Tag, eTagType.UniversalRemedyTag, { name = "Mending Seal", yomi = "mending seal",
  caption = "Read, it cures its reader and\nrestores strength.", abbreviation = "Mend" })
name(C.Tag, eTagType.MagicalTag, { name = "Whimsy Seal", yomi = "whimsy seal",
  caption = "Nobody knows what it will do.", abbreviation = "Whimsy" })
name(C.Tag, eTagType.BurnOutTag, { name = "Cinder Seal", yomi = "cinder seal",
  caption = "Read, a line of flame; thrown, a\nring of it.", abbreviation = "Cinder" })
name(C.Tag, eTagType.Old10000yen, { name = "Faded Banknote", yomi = "faded banknote",
  caption = "Worth a lot to collectors, and\nnothing else.", abbreviation = "Note" })
name(C.Tag, eTagType.AllcancelTag, { name = "Nullify Seal", yomi = "nullify seal",
  caption = "Undoes traps, ground effects and\nblessings.", abbreviation = "Null" })
name(C.Tag, eTagType.ItemguardTag, { name = "Ward Seal", yomi = "ward seal",
  caption = "Carried, it shields the bag's\nthings once.", abbreviation = "Ward" })
name(C.Tag, eTagType.LostItem, { name = "Butterfingers Seal", yomi = "butterfingers seal",
  caption = "Makes its mark drop things.", abbreviation = "Drop" })

-- Containers.
name(C.Sukima, eSukimaType.NormalSukima, { name = "Plain Satchel", yomi = "plain satchel",
  caption = "Things go in; things come out.", abbreviation = "Satchel", auto_complete = { { "satchel", "Plain Satchel" } } })
name(C.Sukima, eSukimaType.PreserveSukima, { name = "Cold Box", yomi = "cold box", caption = "Food inside never spoils.",
  abbreviation = "Cold" })
name(C.Sukima, eSukimaType.StrengthenSukima, { name = "Whetstone Pouch", yomi = "whetstone pouch",
  caption = "Sharpens what is kept in it.", abbreviation = "Whet" })
name(C.Sukima, eSukimaType.WeakenSukima, { name = "Rasp Pouch", yomi = "rasp pouch",
  caption = "Blunts what is kept in it.", abbreviation = "Rasp" })
name(C.Sukima, eSukimaType.GoogleSukima, { name = "Lens Case", yomi = "lens case",
  caption = "Shows what a thing put in truly\nis.", abbreviation = "Lens" })
name(C.Sukima, eSukimaType.HealingSukima, { name = "Balm Jar", yomi = "balm jar",
  caption = "Soothes whoever puts something in;\nthe last fill brings sleep.", abbreviation = "Balm" })
name(C.Sukima, eSukimaType.OharaiSukima, { name = "Ash Censer", yomi = "ash censer",
  caption = "Smoke lifts the curse from what\ngoes in.", abbreviation = "Censer" })
name(C.Sukima, eSukimaType.CurseSukima, { name = "Soot Sack", yomi = "soot sack",
  caption = "What goes in comes out cursed.", abbreviation = "Soot" })
name(C.Sukima, eSukimaType.LamplightSukima, { name = "Lantern Jar", yomi = "lantern jar",
  caption = "Soothes like balm; the last fill\nleaves a shadow on you.", abbreviation = "Lantern" })
name(C.Sukima, eSukimaType.UnidentifiedSukima, { name = "Fog Bottle", yomi = "fog bottle",
  caption = "What goes in is forgotten, kind\nand all.", abbreviation = "Fog" })
name(C.Sukima, eSukimaType.OhagiSukima, { name = "Rice Steamer", yomi = "rice steamer",
  caption = "Whatever goes in comes out a rice\ncake.", abbreviation = "Steamer" })
name(C.Sukima, eSukimaType.CombineSukima, { name = "Binding Box", yomi = "binding box",
  caption = "Joins a thing with the one put in\nbefore it.", abbreviation = "Bind" })
name(C.Sukima, eSukimaType.BlendingSukima, { name = "Mixing Flask", yomi = "mixing flask",
  caption = "Two like drinks put in one after\nthe other become one better drink.", abbreviation = "Flask" })
name(C.Sukima, eSukimaType.StorageSukima, { name = "Homeward Crate", yomi = "homeward crate",
  caption = "Sends what goes in back to the\nstorehouse.", abbreviation = "Crate" })
name(C.Sukima, eSukimaType.VacuumSukima, { name = "Drawing Gourd", yomi = "drawing gourd",
  caption = "Pulls in the first thing lying\nstraight ahead.", abbreviation = "Gourd" })
name(C.Sukima, eSukimaType.MetamorphoseSukima, { name = "Changeling Tin", yomi = "changeling tin",
  caption = "What goes in comes out something\nelse of this floor.", abbreviation = "Tin" })
name(C.Sukima, eSukimaType.MonsterSukima, { name = "Den Jar", yomi = "den jar",
  caption = "Monsters of the floor crowd out\nwhen it opens.", abbreviation = "Den" })
name(C.Sukima, eSukimaType.ShelterSukima, { name = "Hermit Shell", yomi = "hermit shell",
  caption = "Whoever it touches curls up inside\nfor a while.", abbreviation = "Shell" })
name(C.Sukima, eSukimaType.ExchangeSukima, { name = "Trader's Purse", yomi = "trader's purse",
  caption = "Broken, it gives other things for\nwhat it held.", abbreviation = "Purse" })
name(C.Sukima, eSukimaType.DigestionSukima, { name = "Gullet Sack", yomi = "gullet sack",
  caption = "Broken, only the orbs of what it\nheld are left.", abbreviation = "Gullet" })
name(C.Sukima, eSukimaType.ExplosionSukima, { name = "Powder Keg", yomi = "powder keg",
  caption = "Breaks with a blast; what it holds\nfeeds the blast.", abbreviation = "Keg" })
name(C.Sukima, eSukimaType.TunnelSukima, { name = "Mole Flask", yomi = "mole flask",
  caption = "Digs a straight tunnel ahead.", abbreviation = "Mole" })
name(C.Sukima, eSukimaType.TrapSukima, { name = "Snare Basket", yomi = "snare basket",
  caption = "Lays the floor's traps all around.", abbreviation = "Snare" })
name(C.Sukima, eSukimaType.ExtractionSukima, { name = "Orb Press", yomi = "orb press",
  caption = "Presses the orbs out of a chosen\nthing.", abbreviation = "Press" })

-- Orbs: a targeted orb has one record per target.
name(C.Orb, eOrbType.Killer, {
  { name = "Specterbane Gem", yomi = "specterbane gem", caption = "Bites hard into specters." },
  { name = "Godbane Gem", yomi = "godbane gem", caption = "Bites hard into deities." },
  { name = "Beastbane Gem", yomi = "beastbane gem", caption = "Bites hard into beastfolk." },
  { name = "Spiritbane Gem", yomi = "spiritbane gem", caption = "Bites hard into spirits." },
})
name(C.Orb, eOrbType.Resist, {
  { name = "Specterward Gem", yomi = "specterward gem", caption = "Softens the blows of specters." },
  { name = "Godward Gem", yomi = "godward gem", caption = "Softens the blows of deities." },
  { name = "Beastward Gem", yomi = "beastward gem", caption = "Softens the blows of beastfolk." },
  { name = "Spiritward Gem", yomi = "spiritward gem", caption = "Softens the blows of spirits." },
})
name(C.Orb, eOrbType.WeaknessRace, {
  { name = "Specter-weak Gem", yomi = "specter-weak gem", caption = "Specters find its bearer hard to\nhurt." },
  { name = "Deity-weak Gem", yomi = "deity-weak gem", caption = "Deities find its bearer hard to\nhurt." },
  { name = "Beast-weak Gem", yomi = "beast-weak gem", caption = "Beastfolk find its bearer hard to\nhurt." },
  { name = "Spirit-weak Gem", yomi = "spirit-weak gem", caption = "Spirits find its bearer hard to\nhurt." },
})
local orbNames = {
  { eOrbType.CondGuard, "Warding Gem", "Keeps an ailment away." },
  { eOrbType.CondAdd, "Fever Gem", "Passes an ailment on." },
  { eOrbType.Health, "Mending Gem", "Wounds close faster." },
  { eOrbType.Bleeding, "Thorn Gem", "Its cuts keep bleeding." },
  { eOrbType.Hit, "Hawkeye Gem", "Blows land more often." },
  { eOrbType.Stronger, "Ironheart Gem", "Blows land harder." },
  { eOrbType.Penetration, "Needle Gem", "Slips through armour." },
  { eOrbType.Fatal, "Reaper Gem", "Now and then, one blow is enough." },
  { eOrbType.Avoid, "Willow Gem", "Bends away from blows." },
  { eOrbType.Reflection, "Mirror Gem", "Turns shots back." },
  { eOrbType.ExpChangeEqu, "Tutor Gem", "Gear learns faster." },
  { eOrbType.SmallEater, "Fasting Gem", "Hunger comes slowly." },
  { eOrbType.BigEater, "Glutton Gem", "Hunger comes quickly." },
  { eOrbType.LimitBooster, "Temper Gem", "Gear takes more tempering." },
  { eOrbType.Heal, "Salve Gem", "Mends a little each step." },
  { eOrbType.AttackBooster, "Fang Gem", "Raises attack." },
  { eOrbType.Counter, "Thornback Gem", "Returns part of a blow." },
  { eOrbType.Lengthen, "Longreach Gem", "Reaches further." },
  { eOrbType.Splash, "Tidal Gem", "Blows splash onto neighbours." },
  { eOrbType.TrapSearch, "Snare-sight Gem", "Shows where the snares are." },
  { eOrbType.Heavy, "Lead Gem", "Just heavy." },
  { eOrbType.Happiness, "Sunny Gem", "Luck smiles on its bearer." },
  { eOrbType.Misery, "Gloom Gem", "Luck turns its face away." },
  { eOrbType.Bliss, "Hearthglow Gem", "Counts the good days." },
  { eOrbType.Weather, "Storm-cloak Gem", "Learns which weather hurts." },
  { eOrbType.BroadRange, "Sweeping Gem", "Blows reach beside the target." },
  { eOrbType.Adjudgment, "Verdict Gem", "Counts toward a judgement." },
  { eOrbType.Convert, "Thrift Gem", "Food goes further." },
}
for _, o in ipairs(orbNames) do
  name(C.Orb, o[1], { name = o[2], yomi = o[2], caption = o[3], abbreviation = "" })
end

-- Goods and materials.
name(C.Other, eOtherType.Junk, { name = "Scrap", yomi = "scrap", caption = "Worth almost nothing.", abbreviation = "Scrap" })
name(C.Other, eOtherType.Money, { name = "Coins", yomi = "coins", caption = "Round, shiny, useful.", abbreviation = "Coins" })
name(C.Other, eOtherType.EndowedMoney, { name = "Gift Purse", yomi = "gift purse", caption = "Coins someone meant for you.",
  abbreviation = "Purse" })
name(C.Other, eOtherType.Mimic, { name = "Odd Chest", yomi = "odd chest", caption = "It looks back at you.", abbreviation = "Chest" })
name(C.Other, eOtherType.Takenoko, { name = "Bamboo Shoot", yomi = "bamboo shoot", caption = "Better roasted.",
  abbreviation = "Shoot" })
name(C.Other, eOtherType.SmallTakenoko, { name = "Bamboo Sprout", yomi = "bamboo sprout",
  caption = "Cut young, before it grew into a\nshoot.", abbreviation = "Sprout" })
name(C.Other, eOtherType.SmallKinoko, { name = "Button Cap", yomi = "button cap",
  caption = "A small mushroom picked early.", abbreviation = "Button" })
name(C.Other, eOtherType.Kinoko, { name = "Terrace Cap", yomi = "terrace cap",
  caption = "A fleshy mushroom of the damp\nterraces.", abbreviation = "Cap" })
name(C.Other, eOtherType.SurpriseBall, { name = "Wonder Ball", yomi = "wonder ball",
  caption = "Rolled over a piece of gear, it\nteaches it something.", abbreviation = "Wonder" })
name(C.Other, eOtherType.MostSurpriseBall, { name = "Grand Wonder Ball", yomi = "grand wonder ball",
  caption = "Brings a piece of gear to its next\nlevel.", abbreviation = "Grand" })
name(C.Other, eOtherType.Shirikodama, { name = "Socket Pearl", yomi = "socket pearl",
  caption = "One more gem socket for a weapon\nor shield.", abbreviation = "Pearl" })
name(C.Other, eOtherType.QUIBFuel, { name = "Fuel Cell", yomi = "fuel cell", caption = "A little fuel for the road.",
  abbreviation = "Fuel" })
name(C.Other, eOtherType.Dream_Piece, { name = "Dream Shard", yomi = "dream shard",
  caption = "Holds someone's lost experience.", abbreviation = "Dream" })
name(C.Other, eOtherType.Desire_Piece, { name = "Desire Shard", yomi = "desire shard",
  caption = "Holds experience for your gear.", abbreviation = "Desire" })
name(C.Other, eOtherType.GoldenBall, { name = "Gold Nugget", yomi = "gold nugget", caption = "A trader's favourite.",
  abbreviation = "Gold", auto_complete = { { "gold", "Gold Nugget" } } })
name(C.Material, eMaterialType.DeliciousWater, { name = "Spring Water", yomi = "spring water",
  caption = "Clear and cold.", abbreviation = "Water" })
name(C.Material, eMaterialType.Weed, { name = "Wild Grass", yomi = "wild grass", caption = "It grows in every crack.",
  abbreviation = "Grass" })
name(C.Material, eMaterialType.Herb, { name = "Bitterroot", yomi = "bitterroot", caption = "Tonics start with it.",
  abbreviation = "Root" })
name(C.Material, eMaterialType.TeaLeaf, { name = "Tea Leaf", yomi = "tea leaf", caption = "Dried in the shade.",
  abbreviation = "Leaf" })
name(C.Material, eMaterialType.UnidentifiedSeed, { name = "Odd Seed", yomi = "odd seed",
  caption = "Nobody knows what it grows into.", abbreviation = "Seed" })
name(C.Material, eMaterialType.PriceTag, { name = "Price Tag", yomi = "price tag", caption = "Someone's idea of worth.",
  abbreviation = "Tag" })
name(C.Material, eMaterialType.Pebble, { name = "Pebble", yomi = "pebble", caption = "Round from the river.",
  abbreviation = "Pebble" })
name(C.Material, eMaterialType.MetalMelted, { name = "Molten Metal", yomi = "molten metal",
  caption = "What old blades give back.", abbreviation = "Metal" })
name(C.Material, eMaterialType.MeteoriteSteel, { name = "Star Iron", yomi = "star iron", caption = "It fell from the sky.",
  abbreviation = "Star" })

-- The gems the camp's lot keeper draws.
for _, gem in ipairs({
  {eMaterialType.Diamond, "Diamond", "diamond"}, {eMaterialType.Ruby, "Ruby", "ruby"},
  {eMaterialType.Sapphire, "Sapphire", "sapphire"}, {eMaterialType.Emerald, "Emerald", "emerald"},
  {eMaterialType.Amethyst, "Amethyst", "amethyst"}, {eMaterialType.Aquamarine, "Aquamarine", "aquamarine"},
  {eMaterialType.Tourmaline, "Tourmaline", "tourmaline"}, {eMaterialType.Moonstone, "Moonstone", "moonstone"},
  {eMaterialType.Lapislazuli, "Lapis Lazuli", "lapis lazuli"}, {eMaterialType.Turquoise, "Turquoise", "turquoise"},
  {eMaterialType.Apatite, "Apatite", "apatite"}, {eMaterialType.Rosequartz, "Rose Quartz", "rose quartz"},
  {eMaterialType.Smokyquartz, "Smoky Quartz", "smoky quartz"}, {eMaterialType.Citrinequartz, "Citrine", "citrine"},
  {eMaterialType.Amazonite, "Amazonite", "amazonite"}
}) do
  name(C.Material, gem[1], { name = gem[2], yomi = gem[3], caption = "A stone the lots give.",
    abbreviation = gem[2] })
end

-- Snares, sparks, the gazette and stairways.
name(C.Trap, eTrapType.LandMine, { name = "Blast Snare", yomi = "blast snare", caption = "Stepping on it is loud.",
  abbreviation = "Blast" })
name(C.Trap, eTrapType.Pitfall, { name = "Pit Snare", yomi = "pit snare", caption = "A drop to the floor below.",
  abbreviation = "Pit" })
name(C.Trap, eTrapType.Hunger, { name = "Hollow Snare", yomi = "hollow snare", caption = "It empties the stomach.",
  abbreviation = "Hollow" })
name(C.Trap, eTrapType.Poison, { name = "Needle Snare", yomi = "needle snare", caption = "A pinprick that saps strength.",
  abbreviation = "Needle" })
name(C.Trap, eTrapType.Confusion, { name = "Dizzy Snare", yomi = "dizzy snare", caption = "The floor spins beneath you.",
  abbreviation = "Dizzy" })
name(C.Trap, eTrapType.Slow, { name = "Tar Snare", yomi = "tar snare", caption = "Every step drags after it.",
  abbreviation = "Tar" })
name(C.Trap, eTrapType.Blast, { name = "Catapult Snare", yomi = "catapult snare", caption = "Up and away to another room.",
  abbreviation = "Catapult" })
name(C.Trap, eTrapType.Falling, { name = "Rockfall Snare", yomi = "rockfall snare", caption = "Mind your head.",
  abbreviation = "Rock" })
name(C.Trap, eTrapType.Drunken, { name = "Fume Snare", yomi = "fume snare", caption = "Heady vapours rise from it.",
  abbreviation = "Fume" })
name(C.Trap, eTrapType.Warp, { name = "Warp Tile", yomi = "warp tile", caption = "It sends you elsewhere on the\nfloor.",
  abbreviation = "Warp" })
name(C.Trap, eTrapType.Wonder, { name = "Tumble Snare", yomi = "tumble snare", caption = "The bag flies open.",
  abbreviation = "Tumble" })
name(C.Trap, eTrapType.Taboo, { name = "Hush Snare", yomi = "hush snare", caption = "A bell rings, and nothing else.",
  abbreviation = "Hush" })
name(C.Trap, eTrapType.LegHold, { name = "Jaw Snare", yomi = "jaw snare", caption = "Iron jaws hold your ankle.",
  abbreviation = "Jaw" })
name(C.Trap, eTrapType.Sleep, { name = "Lull Snare", yomi = "lull snare", caption = "A sweet smell, then sleep.",
  abbreviation = "Lull" })
name(C.Trap, eTrapType.Explosion, { name = "Great Blast Snare", yomi = "great blast snare",
  caption = "Everything near it goes up.", abbreviation = "Great" })
name(C.Trap, eTrapType.Drum, { name = "Drum Snare", yomi = "drum snare", caption = "A heavy drum drops from above.",
  abbreviation = "Drum" })
name(C.Trap, eTrapType.Egg, { name = "Egg Snare", yomi = "egg snare", caption = "An enormous egg drops from above.",
  abbreviation = "Egg" })
name(C.Trap, eTrapType.Curse, { name = "Hex Snare", yomi = "hex snare", caption = "An ill wind curses what it\ntouches.",
  abbreviation = "Hex" })
name(C.Trap, eTrapType.Freeze, { name = "Frost Snare", yomi = "frost snare", caption = "A bitter cold bites into the bag.",
  abbreviation = "Frost" })
name(C.Trap, eTrapType.Blow, { name = "Gust Snare", yomi = "gust snare", caption = "A gale throws you backwards.",
  abbreviation = "Gust" })
name(C.Trap, eTrapType.Rotten, { name = "Rot Snare", yomi = "rot snare", caption = "A damp breath that spoils food.",
  abbreviation = "Rot" })
name(C.Trap, eTrapType.SlipOn, { name = "Slip Snare", yomi = "slip snare", caption = "Your gear slides right off.",
  abbreviation = "Slip" })
name(C.Trap, eTrapType.Rust, { name = "Rust Snare", yomi = "rust snare", caption = "A mist that eats at metal.",
  abbreviation = "Rust" })
name(C.Trap, eTrapType.Incineration, { name = "Fire Snare", yomi = "fire snare", caption = "Flames leap from the floor.",
  abbreviation = "Fire" })
name(C.Trap, eTrapType.Forgetting, { name = "Mist Snare", yomi = "mist snare", caption = "A grey fog clouds the mind.",
  abbreviation = "Mist" })
name(C.Trap, eTrapType.Invocation, { name = "Beacon Snare", yomi = "beacon snare",
  caption = "It calls monsters, or calls you to\nthem.", abbreviation = "Beacon" })
name(C.Trap, eTrapType.Realization, { name = "Coin Snare", yomi = "coin snare", caption = "Something turns into money.",
  abbreviation = "Coin" })
name(C.Trap, eTrapType.Sukima, { name = "Gap Snare", yomi = "gap snare", caption = "Your things slip away to another\nroom.",
  abbreviation = "Gap" })
name(C.Trap, eTrapType.Stair, { name = "Rally Snare", yomi = "rally snare", caption = "Monsters climb up around you.",
  abbreviation = "Rally" })
name(C.Trap, eTrapType.AddTrap, { name = "Seed Snare", yomi = "seed snare", caption = "It sows more snares.",
  abbreviation = "Seed" })
name(C.Trap, eTrapType.Training, { name = "Drill Snare", yomi = "drill snare", caption = "A hard lesson, for good or ill.",
  abbreviation = "Drill" })
name(C.Power, 0, { name = "Great Spark", yomi = "great spark", caption = "Fills the party's power.",
  abbreviation = "Spark" })
name(C.Newspaper, eNewspaperType.Newspaper1, { name = "Harbour Gazette", yomi = "harbour gazette",
  caption = "Yesterday's news, still damp.", abbreviation = "Gazette" })
name(C.Stair, 0, { name = "Stairway Down", yomi = "stairway down", caption = "It leads deeper.", abbreviation = "Down" })
