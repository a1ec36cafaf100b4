-- Divuvodir the Diver: a slow swimmer of the flooded halls; played by the player it fires
-- three kinds of barrage instead.
Status = {
  fullname = "Divuvodir the Diver",
  race = eActorRace.Ogre,
  spd = eSpeedType.Slow,
  player = { texture = eActorTexType.Divuvodir, name = "Divuvodir", hp = { 20, 800, eGrowthType.Linear, 800 }, pow = 8,
    atk = { 5, 220 }, def = { 2, 150 } },
  enemy = {
    { texture = eActorTexType.Divuvodir, name = "Divuvodir", hp = { 20, 800, eGrowthType.Linear, 800 }, atk = { 7, 220 },
      def = { 4, 130 }, exp = { 9, 1200 } },
  },
}
