-- BossFrelka: the ice fairy grown into the keeper of a frozen pond, who
-- casts her card of perfect cold around her. The player and partner records
-- grow by level; the boss record guards the Sparring Grounds' pond room.
Status = {
  fullname = "Frelka, Queen of the Frozen Pond",
  race = eActorRace.Fairy,
  spd = eSpeedType.Normal,
  player = {
    texture = eActorTexType.BossFrelka, name = "Frelka", hp = { 14, 760, eGrowthType.Linear, 760 }, pow = 8,
    atk = { 4, 240, eGrowthType.InvCos, 240 }, def = { 1, 160, eGrowthType.Sin, 160 },
    add_atk = { 0, 40, eGrowthType.Hermite, 40 }, add_def = { 0, 30, eGrowthType.Hermite, 30 },
    hp_bonus = { 2, 8 },
  },
  friend = {
    texture = eActorTexType.BossFrelka, name = "Frelka", hp = { 13, 700, eGrowthType.Sin, 700 }, pow = 7,
    atk = { 3, 220, eGrowthType.Linear, 220 }, def = { 1, 150, eGrowthType.InvCos, 150 },
  },
  npc = { texture = eActorTexType.BossFrelka, name = "Frelka", hp = 300, atk = 20, def = 20 },
  boss = {
    { texture = eActorTexType.BossFrelka, name = "Frost Queen Frelka", hp = { 60, 1200, eGrowthType.Linear, 1200 },
      atk = { 6, 220 }, def = { 3, 120 }, exp = { 40, 3000 } },
  },
}
