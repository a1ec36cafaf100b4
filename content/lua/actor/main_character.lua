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
  npc = { texture = eActorTexType.MainCharacter, name = "Wren", hp = 300, atk = 20, def = 20 },
  -- Her shadows on the Sparring Grounds, by rank (the third raises the
  -- barrier, the fourth casts the sealing card too). The second is also the
  -- sheet and name a scapegoat takes while Wren leads the party.
  enemy = {
    { texture = eActorTexType.MainCharacter, name = "Sparring Wren", hp = { 15, 820 }, atk = { 4, 260 },
      def = { 0, 180 }, exp = { 6, 900 } },
    { texture = eActorTexType.MainCharacter, name = "Wren", hp = { 20, 860, eGrowthType.Linear, 860 },
      atk = { 5, 270 }, def = { 1, 185 }, exp = { 8, 1000 } },
    { texture = eActorTexType.MainCharacter, name = "Warding Wren", hp = { 26, 900, eGrowthType.Linear, 900 },
      atk = { 6, 280 }, def = { 2, 190 }, exp = { 11, 1200 } },
    { texture = eActorTexType.MainCharacter, name = "Sealing Wren", hp = { 32, 940, eGrowthType.Linear, 940 },
      atk = { 7, 290 }, def = { 3, 195 }, exp = { 15, 1500 } },
    { texture = eActorTexType.MainCharacter, name = "Shadow Wren", hp = { 40, 980, eGrowthType.Linear, 980 },
      atk = { 8, 300 }, def = { 4, 200 }, exp = { 20, 1900 } },
  },
  boss = {
    { texture = eActorTexType.MainCharacter, name = "Wren's Shadow", hp = { 60, 1200, eGrowthType.Linear, 1200 },
      atk = { 8, 300 }, def = { 4, 200 }, exp = { 30, 2500 } },
  },
}
