-- The mecha rabbit: a wind-up machine rabbit that leaps beside its target
-- and bursts when it breaks. Faldune's summon fixes its HP and power itself;
-- the records give the rest. Enemy records are rank bytes 0 to 4.
Status = {
  fullname = "Mecha Rabbit",
  race = eActorRace.Puppet,
  spd = eSpeedType.Normal,
  friend = {
    texture = eActorTexType.MechaRabbit, name = "Mecha Rabbit", hp = { 15, 600, eGrowthType.Linear, 600 }, pow = 1,
    atk = { 2, 120, eGrowthType.Linear, 120 }, def = { 1, 80, eGrowthType.Linear, 80 },
  },
  enemy = {
    { texture = eActorTexType.MechaRabbit, name = "Mecha Rabbit", hp = { 12, 320 }, atk = { 2, 70 }, def = { 1, 45 },
      exp = { 3, 240 } },
    { texture = eActorTexType.MechaRabbit, name = "Mecha Rabbit", hp = { 16, 360 }, atk = { 2, 80 }, def = { 1, 55 },
      exp = { 4, 300 } },
    { texture = eActorTexType.MechaRabbit, name = "Mecha Rabbit", hp = { 20, 400 }, atk = { 3, 90 }, def = { 2, 65 },
      exp = { 5, 360 } },
    { texture = eActorTexType.MechaRabbit, name = "Mecha Rabbit", hp = { 24, 440 }, atk = { 3, 100 }, def = { 2, 75 },
      exp = { 6, 420 } },
    { texture = eActorTexType.MechaRabbit, name = "Mecha Rabbit", hp = { 28, 480 }, atk = { 4, 110 }, def = { 3, 85 },
      exp = { 7, 480 } },
  },
}
