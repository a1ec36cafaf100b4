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
  -- His shadows by rank; the second is also the sheet and name a scapegoat
  -- takes while Marvosse leads the party.
  enemy = {
    { texture = eActorTexType.Partner, name = "Forge Shade", hp = { 14, 760 }, atk = { 4, 230 }, def = { 1, 170 },
      exp = { 6, 900 } },
    { texture = eActorTexType.Partner, name = "Marvosse", hp = { 18, 860 }, atk = { 5, 250 }, def = { 2, 190 },
      exp = { 8, 1000 } },
  },
}
