-- Morlevan: a fairy that tends the fairies of its side, lighting them with
-- buffs that grow with its rank, and brings a fallen ice fairy back. Enemy
-- records are rank bytes 0 to 4.
Status = {
  fullname = "Morlevan the Tender",
  race = eActorRace.Fairy,
  spd = eSpeedType.Normal,
  player = {
    texture = eActorTexType.Morlevan, name = "Morlevan", hp = { 11, 640, eGrowthType.Linear, 640 }, pow = 7,
    atk = { 2, 190, eGrowthType.Linear, 190 }, def = { 1, 150, eGrowthType.Linear, 150 },
  },
  friend = {
    texture = eActorTexType.Morlevan, name = "Morlevan", hp = { 11, 600, eGrowthType.Linear, 600 }, pow = 7,
    atk = { 2, 180, eGrowthType.Linear, 180 }, def = { 1, 140, eGrowthType.Linear, 140 },
  },
  npc = { texture = eActorTexType.Morlevan, name = "Morlevan", hp = 180, atk = 10, def = 10 },
  enemy = {
    { texture = eActorTexType.Morlevan, name = "Glade Morlevan", hp = { 10, 400, eGrowthType.Linear, 400 },
      atk = { 2, 110 }, def = { 1, 70 }, exp = { 5, 650 } },
    { texture = eActorTexType.Morlevan, name = "Grove Morlevan", hp = { 14, 480, eGrowthType.Linear, 480 },
      atk = { 2, 125 }, def = { 1, 85 }, exp = { 7, 900 } },
    { texture = eActorTexType.Morlevan, name = "Bower Morlevan", hp = { 18, 560, eGrowthType.Linear, 560 },
      atk = { 3, 140 }, def = { 2, 100 }, exp = { 10, 1200 } },
    { texture = eActorTexType.Morlevan, name = "Thicket Morlevan", hp = { 23, 650, eGrowthType.Linear, 650 },
      atk = { 3, 160 }, def = { 2, 115 }, exp = { 14, 1600 } },
    { texture = eActorTexType.Morlevan, name = "Elder Morlevan", hp = { 29, 750, eGrowthType.Linear, 750 },
      atk = { 4, 180 }, def = { 3, 130 }, exp = { 19, 2100 } },
  },
}
