-- The partner who walks beside the main character.
Status = {
  fullname = "Tamsin Quill",
  race = eActorRace.Fairy,
  spd = eSpeedType.Normal,
  friend = {
    texture = eActorTexType.Partner, name = "Tamsin", hp = { 12, 700, eGrowthType.Sin, 700 }, pow = 6,
    atk = { 3, 220, eGrowthType.Linear, 220 }, def = { 1, 150, eGrowthType.InvCos, 150 },
    hovering = true,
  },
  player = { texture = eActorTexType.Partner, name = "Tamsin", hp = { 12, 700 }, hp_bonus = { 1, 7 }, atk = { 3, 220 }, def = { 1, 150 } },
  -- The sheet and name a scapegoat takes while Tamsin leads the party.
  enemy = { texture = eActorTexType.Partner, name = "Tamsin", hp = { 12, 700 }, atk = { 3, 220 }, def = { 1, 150 }, hovering = true },
}
