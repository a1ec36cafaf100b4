-- Pelk: a wind-walker of the high ridges who travels with a crow. The player
-- and partner records grow by level; the enemy records are ranks 1 to 5 of
-- the Gale Ridge's storm-callers.
Status = {
  fullname = "Pelk of the Gale",
  race = eActorRace.Spirit,
  spd = eSpeedType.Normal,
  player = {
    texture = eActorTexType.Windwalker, name = "Pelk", hp = { 14, 780, eGrowthType.Linear, 780 }, pow = 8,
    atk = { 4, 250, eGrowthType.InvCos, 250 }, def = { 0, 170, eGrowthType.Sin, 170 },
    add_atk = { 0, 40, eGrowthType.Hermite, 40 }, add_def = { 0, 30, eGrowthType.Hermite, 30 },
    hp_bonus = { 2, 8 },
  },
  friend = {
    texture = eActorTexType.Windwalker, name = "Pelk", hp = { 13, 720, eGrowthType.Sin, 720 }, pow = 7,
    atk = { 3, 230, eGrowthType.Linear, 230 }, def = { 1, 160, eGrowthType.InvCos, 160 },
  },
  npc = { texture = eActorTexType.Windwalker, name = "Pelk", hp = 300, atk = 20, def = 20 },
  enemy = {
    { texture = eActorTexType.Windwalker, name = "Gale Sprite", hp = { 14, 600, eGrowthType.Linear, 600 }, atk = { 1, 120 },
      def = { 2, 90 }, exp = { 7, 900 } },
    { texture = eActorTexType.Windwalker, name = "Gale Dancer", hp = { 20, 700, eGrowthType.Linear, 700 }, atk = { 1, 140 },
      def = { 3, 110 }, exp = { 10, 1200 } },
    { texture = eActorTexType.Windwalker, name = "Storm Caller", hp = { 28, 820, eGrowthType.Linear, 820 }, atk = { 2, 160 },
      def = { 4, 130 }, exp = { 15, 1600 } },
    { texture = eActorTexType.Windwalker, name = "Tempest Caller", hp = { 38, 940, eGrowthType.Linear, 940 },
      atk = { 2, 180 }, def = { 5, 150 }, exp = { 20, 2200 } },
    { texture = eActorTexType.Windwalker, name = "Gale Sovereign", hp = { 50, 1080, eGrowthType.Linear, 1080 },
      atk = { 3, 200 }, def = { 6, 170 }, exp = { 28, 2900 } },
  },
}
