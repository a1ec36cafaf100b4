-- Darkmatter: the winged boss's small casters of black fire.
Status = {
  fullname = "Darkmatter",
  race = eActorRace.Spirit,
  spd = eSpeedType.Normal,
  enemy = {
    { texture = eActorTexType.Darkmatter, name = "Darkmatter", hp = { 20, 500, eGrowthType.Linear, 500 }, atk = { 4, 150 },
      def = { 1, 70 }, exp = { 8, 900 } },
  },
}
