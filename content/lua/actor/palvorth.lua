-- Palvorth: a long-legged stilt-walker who only kicks. The fifth rank
-- strides on a walking set of its own.
Status = {
  fullname = "Palvorth the Strider",
  race = eActorRace.Ogre,
  spd = eSpeedType.Normal,
  enemy = {
    { texture = eActorTexType.Strider, name = "Strider", hp = { 16, 600, eGrowthType.Linear, 600 }, atk = { 7, 200 },
      def = { 2, 100 }, exp = { 7, 900 } },
    { texture = eActorTexType.Strider, name = "Tall Strider", hp = { 22, 700, eGrowthType.Linear, 700 }, atk = { 9, 230 },
      def = { 3, 120 }, exp = { 11, 1200 } },
    { texture = eActorTexType.Strider, name = "Marsh Strider", hp = { 30, 800, eGrowthType.Linear, 800 }, atk = { 11, 260 },
      def = { 4, 140 }, exp = { 16, 1600 } },
    { texture = eActorTexType.Strider, name = "Fen Strider", hp = { 38, 900, eGrowthType.Linear, 900 }, atk = { 13, 290 },
      def = { 5, 160 }, exp = { 22, 2000 } },
    { texture = eActorTexType.Strider, name = "High Strider", hp = { 48, 1000, eGrowthType.Linear, 1000 }, atk = { 15, 320 },
      def = { 6, 180 }, exp = { 30, 2500 } },
    { texture = eActorTexType.StiltKing, name = "Stilt King", hp = { 60, 1200, eGrowthType.Linear, 1200 }, atk = { 18, 360 },
      def = { 8, 200 }, exp = { 40, 3200 } },
  },
}
