-- Sandbag: the training dummy of the sparring yards. It takes every blow
-- and shows it, and is always whole again.
Status = {
  fullname = "Sandbag",
  race = eActorRace.Tsukumogami,
  spd = eSpeedType.Normal,
  npc = { texture = eActorTexType.Sandbag, name = "Sandbag", hp = 500, atk = 0, def = 10 },
  enemy = {
    { texture = eActorTexType.Sandbag, name = "Sandbag", hp = { 500, 500, eGrowthType.Linear, 500 }, atk = { 0, 0 },
      def = { 10, 10 }, exp = { 0, 0 } },
  },
}
