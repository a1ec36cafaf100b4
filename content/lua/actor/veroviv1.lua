-- Veroviv1: the cave warden who holds the lowest chamber of the Lantern Caves.
Status = {
  fullname = "The Cave Warden",
  race = eActorRace.Ogre,
  spd = eSpeedType.Normal,
  enemy = {
    { texture = eActorTexType.CaveWarden, name = "Cave Warden", hp = { 80, 1500, eGrowthType.Linear, 1500 }, atk = { 16, 380 },
      def = { 10, 240 }, exp = { 60, 5000 } },
  },
  boss = {
    { texture = eActorTexType.CaveWarden, name = "Cave Warden", hp = { 120, 1900, eGrowthType.Linear, 1900 },
      atk = { 18, 420 }, def = { 12, 270 }, exp = { 90, 7000 } },
  },
}
