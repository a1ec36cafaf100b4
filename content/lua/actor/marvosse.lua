-- Marvosse: a travelling smith who can lead a route or walk beside the one
-- who does. No sheet of his own yet: he walks with the partner's.
Status = {
  fullname = "Marvosse Kettering",
  race = eActorRace.Human,
  spd = eSpeedType.Normal,
  player = {
    texture = eActorTexType.Partner, name = "Marvosse", hp = { 16, 860 }, pow = 8,
    atk = { 5, 250 }, def = { 2, 190 }, hp_bonus = { 2, 8 },
  },
  friend = { texture = eActorTexType.Partner, name = "Marvosse", hp = { 16, 860 }, atk = { 5, 250 }, def = { 2, 190 } },
}
