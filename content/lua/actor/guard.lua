-- The thieves' guard: a plain keeper of the peace who stands at a shop's
-- door and runs down whoever walks off with its goods.
Status = {
  fullname = "Gatehouse Warden",
  race = eActorRace.Human,
  spd = eSpeedType.Normal,
  npc = { texture = eActorTexType.Warden, name = "Warden", hp = 400, atk = 40, def = 30 },
  enemy = {
    { texture = eActorTexType.Warden, name = "Warden", hp = { 120, 1400, eGrowthType.Linear, 1400 }, atk = { 30, 420 },
      def = { 20, 300 }, exp = { 40, 3000 } },
  },
}
