-- A red-robed mountain tengu: a long-nosed goblin on crow's wings that hops
-- about on its own stride and strikes with its fan.
Status = {
  fullname = "Red Tengu",
  race = eActorRace.Ogre,
  spd = eSpeedType.Normal,
  enemy = {
    { texture = eActorTexType.TenguRed, name = "Red Tengu", hp = { 12, 440, eGrowthType.Linear, 440 }, atk = { 6, 200 }, def = { 2, 90 },
      exp = { 5, 700 } },
    { texture = eActorTexType.TenguRed, name = "Red Tengu Scout", hp = { 16, 540, eGrowthType.Linear, 540 }, atk = { 8, 240 },
      def = { 3, 110 }, exp = { 7, 950 } },
    { texture = eActorTexType.TenguRed, name = "Red Tengu Elder", hp = { 20, 640, eGrowthType.Linear, 640 }, atk = { 10, 280 },
      def = { 4, 130 }, exp = { 10, 1200 } },
  },
}
