-- The puppeteer's dolls: small wooden fighters on strings. Summoned dolls
-- take the summoner's rank (a doll's own summon one rank lower); a player's
-- dolls have their status scaled from hers when they are made.
Status = {
  fullname = "Stringed Doll",
  race = eActorRace.Puppet,
  spd = eSpeedType.Normal,
  player = {
    texture = eActorTexType.Poppet, name = "Doll", scaling = 0.6, hp = { 8, 400, eGrowthType.Linear, 400 }, pow = 6,
    atk = { 2, 150, eGrowthType.Linear, 150 }, def = { 0, 90, eGrowthType.Linear, 90 },
  },
  friend = {
    texture = eActorTexType.Poppet, name = "Doll", scaling = 0.6, hp = { 8, 400, eGrowthType.Linear, 400 }, pow = 6,
    atk = { 2, 150, eGrowthType.Linear, 150 }, def = { 0, 90, eGrowthType.Linear, 90 },
  },
  npc = { texture = eActorTexType.Poppet, name = "Doll", scaling = 0.6, hp = 60, atk = 8, def = 4 },
  enemy = {
    { texture = eActorTexType.Poppet, name = "Rag Doll", hp = { 6, 300, eGrowthType.Linear, 300 },
      atk = { 1, 80 }, def = { 0, 50 }, exp = { 2, 300 }, scaling = 0.6 },
    { texture = eActorTexType.Poppet, name = "Wooden Doll", hp = { 8, 360, eGrowthType.Linear, 360 },
      atk = { 1, 95 }, def = { 1, 60 }, exp = { 3, 400 }, scaling = 0.6 },
    { texture = eActorTexType.Poppet, name = "Lancer Doll", hp = { 10, 420, eGrowthType.Linear, 420 },
      atk = { 2, 110 }, def = { 1, 75 }, exp = { 4, 520 }, scaling = 0.6 },
    { texture = eActorTexType.Poppet, name = "Shield Doll", hp = { 13, 480, eGrowthType.Linear, 480 },
      atk = { 2, 125 }, def = { 2, 90 }, exp = { 5, 650 }, scaling = 0.6 },
    { texture = eActorTexType.Poppet, name = "Porcelain Doll", hp = { 16, 540, eGrowthType.Linear, 540 },
      atk = { 3, 140 }, def = { 3, 105 }, exp = { 7, 800 }, scaling = 0.6 },
  },
}
