-- Drug types (84): drunk on their own, priced by type number.
Desc = {}
for i = 1, 84 do
  local buy = 60 + i * 6
  Desc[i] = { order = 1000 + i, flags = eItemUseFlags.DIRECT, buy = buy, sell = buy / 2 }
end
-- The bitterroot tonic: mends small wounds.
Desc[eDrugType.GreenTea + 1] = { order = 1, flags = eItemUseFlags.DIRECT, buy = 50, sell = 25 }
-- Clearwater draught: washes out poison.
Desc[eDrugType.Antidote + 1] = { order = 2, flags = eItemUseFlags.DIRECT, buy = 120, sell = 60 }
-- Oil of keen edges: poured over a chosen weapon.
Desc[eDrugType.StrongDrink + 1] = {
  order = 3, flags = eItemUseFlags.CHOOSE, buy = 400, sell = 200, orbs = { { eOrbType.Stronger, rate = 5 } },
}
-- Nightshade: better thrown than drunk.
Desc[eDrugType.PoisonDrink + 1] = { order = 4, flags = eItemUseFlags.DIRECT, buy = 90, sell = 45 }
-- Lanternroot elixir: a surge of strength that keeps on mending.
Desc[eDrugType.ActivityElixir + 1] = { order = 10, flags = eItemUseFlags.DIRECT, buy = 600, sell = 300 }
-- Bane of the Starborn: poison to the strange, ruin to anyone else.
Desc[eDrugType.AlienKiller + 1] = { order = 11, flags = eItemUseFlags.DIRECT, buy = 150, sell = 75 }
-- Wildfire brew: rage in a bottle.
Desc[eDrugType.BerserkDrink + 1] = { order = 12, flags = eItemUseFlags.DIRECT, buy = 160, sell = 80 }
-- Whirlwind spirits: everyone nearby loses their bearings.
Desc[eDrugType.ChaoticDrug + 1] = { order = 13, flags = eItemUseFlags.DIRECT, buy = 300, sell = 150 }
-- Farsight draught: the whole floor at a glance.
Desc[eDrugType.Clairvoyant + 1] = { order = 14, flags = eItemUseFlags.DIRECT, buy = 500, sell = 250 }
-- Cellar ale: cold, strong, and gone to the head.
Desc[eDrugType.ColdBeer + 1] = { order = 15, flags = eItemUseFlags.DIRECT, buy = 80, sell = 40 }
-- Murkwater: muddles whoever drinks it.
Desc[eDrugType.ConfusionDrink + 1] = { order = 16, flags = eItemUseFlags.DIRECT, buy = 110, sell = 55 }
-- Forbidden tincture: fury, might and thirst at once.
Desc[eDrugType.ContraindicatedDrug + 1] = { order = 17, flags = eItemUseFlags.DIRECT, buy = 420, sell = 210 }
-- Caterpillar fungus wine: a little more of everything, for good.
Desc[eDrugType.Cordyceps + 1] = { order = 18, flags = eItemUseFlags.DIRECT, buy = 900, sell = 450 }
-- Unlabelled flask: nothing good comes of it.
Desc[eDrugType.DangerousDrug + 1] = { order = 19, flags = eItemUseFlags.DIRECT, buy = 40, sell = 20 }
-- Deathcap syrup: poison, unless you were bred on it.
Desc[eDrugType.DeadlyPotion + 1] = { order = 20, flags = eItemUseFlags.DIRECT, buy = 140, sell = 70 }
-- Slumber mist: puts a whole room to sleep.
Desc[eDrugType.DeepSleepDrug + 1] = { order = 21, flags = eItemUseFlags.DIRECT, buy = 320, sell = 160 }
-- Ogre's cask: whole again, and strong for as long as it lasts.
Desc[eDrugType.DemonAlcohol + 1] = { order = 22, flags = eItemUseFlags.DIRECT, buy = 1200, sell = 600 }
-- Blasting powder: drink it and it goes off.
Desc[eDrugType.DetonatingPowder + 1] = { order = 23, flags = eItemUseFlags.DIRECT, buy = 200, sell = 100 }

-- The later drinks of the Lantern Caves' deeper galleries.
Desc[eDrugType.Gyokuro + 1] = { order = 40, flags = eItemUseFlags.DIRECT, buy = 150, sell = 75 }
Desc[eDrugType.GreenJuice + 1] = { order = 41, flags = eItemUseFlags.DIRECT, buy = 180, sell = 90 }
Desc[eDrugType.Dokudami + 1] = { order = 42, flags = eItemUseFlags.DIRECT, buy = 260, sell = 130 }
Desc[eDrugType.MuscleDrink + 1] = { order = 43, flags = eItemUseFlags.DIRECT, buy = 240, sell = 120 }
Desc[eDrugType.SleepingDrink + 1] = { order = 44, flags = eItemUseFlags.DIRECT, buy = 90, sell = 45 }
Desc[eDrugType.Sake + 1] = { order = 45, flags = eItemUseFlags.DIRECT, buy = 70, sell = 35 }
Desc[eDrugType.PiCan + 1] = { order = 46, flags = eItemUseFlags.DIRECT, buy = 200, sell = 100 }
Desc[eDrugType.NaturalWater + 1] = { order = 47, flags = eItemUseFlags.DIRECT, buy = 30, sell = 15 }
Desc[eDrugType.SpringDrug + 1] = { order = 48, flags = eItemUseFlags.DIRECT, buy = 340, sell = 170 }
Desc[eDrugType.MolotovCocktail + 1] = { order = 49, flags = eItemUseFlags.DIRECT, buy = 220, sell = 110 }
Desc[eDrugType.JumpDrug + 1] = { order = 50, flags = eItemUseFlags.DIRECT, buy = 160, sell = 80 }
Desc[eDrugType.FamousSake + 1] = { order = 51, flags = eItemUseFlags.DIRECT, buy = 300, sell = 150 }
Desc[eDrugType.Kachohugetsu + 1] = { order = 52, flags = eItemUseFlags.DIRECT, buy = 700, sell = 350 }
Desc[eDrugType.EarthquakeDrug + 1] = { order = 53, flags = eItemUseFlags.DIRECT, buy = 380, sell = 190 }
Desc[eDrugType.BrammishRocket + 1] = { order = 54, flags = eItemUseFlags.DIRECT, buy = 250, sell = 125 }
Desc[eDrugType.Hot_Water + 1] = { order = 55, flags = eItemUseFlags.DIRECT, buy = 40, sell = 20 }
