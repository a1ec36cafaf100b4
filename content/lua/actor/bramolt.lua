-- Bramolt: the terraces' gardener, rooted beside the flower beds it tends;
-- whoever tramples them has it for a foe. Slow, with one heavy blow.
Status = {
  fullname = "Bramolt the Gardener",
  race = eActorRace.Spirit,
  spd = eSpeedType.Slow,
  enemy = {
    { texture = eActorTexType.MossTinker, name = "Gardener", hp = { 24, 700, eGrowthType.Linear, 700 }, atk = { 5, 200 },
      def = { 2, 100 }, exp = { 12, 1100 } },
  },
}
