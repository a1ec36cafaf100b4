-- Trobble: a stubby furred fellow that trots about quickly on short legs and
-- swings a cudgel.
Status = {
  fullname = "Trobble",
  race = eActorRace.Ogre,
  spd = eSpeedType.Normal,
  enemy = {
    { texture = eActorTexType.Trobble, name = "Trobble", hp = { 12, 460, eGrowthType.Linear, 460 }, atk = { 6, 210 },
      def = { 2, 100 }, exp = { 5, 700 } },
    { texture = eActorTexType.Trobble, name = "Big Trobble", hp = { 16, 560, eGrowthType.Linear, 560 }, atk = { 8, 250 },
      def = { 3, 120 }, exp = { 7, 950 } },
    { texture = eActorTexType.Trobble, name = "Trobble Chief", hp = { 20, 660, eGrowthType.Linear, 660 }, atk = { 10, 290 },
      def = { 4, 140 }, exp = { 10, 1200 } },
  },
}
