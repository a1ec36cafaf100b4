-- Bendrel: the star witch. The player and the partner fight with stars,
-- meteors and the master spark; enemies and bosses are thieves who fly off
-- with the party's money or an item and may charge a beam across the floor.
-- Enemy and boss records are rank bytes 0 to 5.
local Half = { 0, 0, 1, 1, 2, 2 }
local function Thief(name, rank)
  return {
    texture = eActorTexType.Bendrel, name = name, hp = { 12 + 6 * rank, 420 + 90 * rank, eGrowthType.Linear, 420 + 90 * rank },
    atk = { 3 + Half[rank + 1], 120 + 20 * rank }, def = { 1 + Half[rank + 1], 60 + 18 * rank }, exp = { 6 + 4 * rank, 700 + 400 * rank },
  }
end
local function Boss(rank)
  return {
    texture = eActorTexType.Bendrel, name = "Bendrel, Thief of the Night Sky",
    hp = { 160 + 50 * rank, 1500 + 200 * rank, eGrowthType.Linear, 1500 + 200 * rank },
    atk = { 6 + rank, 200 + 15 * rank }, def = { 3 + rank, 110 + 10 * rank }, exp = { 50 + 20 * rank, 2800 + 500 * rank },
  }
end

Status = {
  fullname = "Bendrel the Star Witch",
  race = eActorRace.Human,
  spd = eSpeedType.Normal,
  player = {
    texture = eActorTexType.Bendrel, name = "Bendrel", hp = { 12, 620, eGrowthType.Linear, 620 }, pow = 10,
    atk = { 4, 225 }, def = { 1, 120 },
  },
  friend = {
    texture = eActorTexType.Bendrel, name = "Bendrel", hp = { 12, 580, eGrowthType.Linear, 580 }, pow = 10,
    atk = { 4, 210 }, def = { 1, 112 },
  },
  npc = { texture = eActorTexType.Bendrel, name = "Bendrel", hp = 220, atk = 16, def = 10 },
  enemy = {
    Thief("Bendrel the Pickpocket", 0),
    Thief("Bendrel the Cutpurse", 1),
    Thief("Bendrel the Burglar", 2),
    Thief("Bendrel the Night Thief", 3),
    Thief("Bendrel the Star Thief", 4),
    Thief("Bendrel the Comet Thief", 5),
  },
  boss = { Boss(0), Boss(1), Boss(2), Boss(3), Boss(4), Boss(5) },
}
