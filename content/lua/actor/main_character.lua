-- The main character. The player record grows by level along all four
-- curve shapes; hp_bonus is the HP a level-up adds, drawn from the range.
Status = {
  fullname = "Wren Halloway",
  race = eActorRace.Human,
  spd = eSpeedType.Normal,
  player = {
    texture = eActorTexType.MainCharacter, name = "Wren", hp = { 15, 820, eGrowthType.Linear, 820 }, pow = 8,
    atk = { 4, 260, eGrowthType.InvCos, 260 }, def = { 0, 180, eGrowthType.Sin, 180 },
    add_atk = { 0, 40, eGrowthType.Hermite, 40 }, add_def = { 0, 30, eGrowthType.Hermite, 30 },
    hp_bonus = { 2, 8 }, talk_script = "wren_talk",
  },
  friend = { texture = eActorTexType.MainCharacter, name = "Wren", hp = { 15, 820 }, atk = { 4, 260 }, def = { 0, 180 } },
  -- The sheet and name a scapegoat takes while Wren leads the party.
  enemy = { texture = eActorTexType.MainCharacter, name = "Wren", hp = { 15, 820 }, atk = { 4, 260 }, def = { 0, 180 } },
}
