-- Brisvane, the keeper who tends the lamps at the caves' mouth: a knife
-- thrower who can stop time. The bystander record is the keeper the caves and
-- the camp meet, in the keeper's brown robe; her other records wear her own
-- sheet. The player and partner records grow by level; the enemy
-- records are rank bytes 0 to 4 (from rank byte 2 she hangs knives over her
-- target).
Status = {
  fullname = "Old Lamp Keeper",
  race = eActorRace.Human,
  spd = eSpeedType.Normal,
  -- The bystanders, by rank: the keeper, then the camp's folk, each in a look
  -- of their own (the merchant, the lot keeper, the archivist and the
  -- chronicler share the camp hands' blue coat).
  npc = {
    { texture = eActorTexType.CaveKeeper, name = "Lamp Keeper", hp = 300, atk = 20, def = 20, talk_script = "keeper_talk" },
    { texture = eActorTexType.CampElder, name = "Elder", hp = 300, atk = 20, def = 20 },
    { texture = eActorTexType.CampCook, name = "Cook", hp = 300, atk = 20, def = 20 },
    { texture = eActorTexType.CampScout, name = "Scout", hp = 300, atk = 20, def = 20 },
    { texture = eActorTexType.CampSmith, name = "Smith", hp = 300, atk = 20, def = 20 },
    { texture = eActorTexType.CampHand, name = "Camp Hand", hp = 300, atk = 20, def = 20 },
  },
  player = {
    texture = eActorTexType.Brisvane, name = "Brisvane", hp = { 13, 720, eGrowthType.Linear, 720 }, pow = 8,
    atk = { 3, 230, eGrowthType.InvCos, 230 }, def = { 1, 160, eGrowthType.Sin, 160 },
    hp_bonus = { 2, 8 },
  },
  friend = {
    texture = eActorTexType.Brisvane, name = "Brisvane", hp = { 12, 680, eGrowthType.Sin, 680 }, pow = 7,
    atk = { 3, 210, eGrowthType.Linear, 210 }, def = { 1, 150, eGrowthType.InvCos, 150 },
  },
  enemy = {
    { texture = eActorTexType.Brisvane, name = "Lamp Maid", hp = { 10, 520, eGrowthType.Linear, 520 },
      atk = { 1, 110 }, def = { 1, 80 }, exp = { 6, 800 } },
    { texture = eActorTexType.Brisvane, name = "Knife Maid", hp = { 16, 620, eGrowthType.Linear, 620 },
      atk = { 1, 130 }, def = { 2, 100 }, exp = { 9, 1100 } },
    { texture = eActorTexType.Brisvane, name = "Silver Maid", hp = { 24, 740, eGrowthType.Linear, 740 },
      atk = { 2, 150 }, def = { 3, 120 }, exp = { 14, 1500 } },
    { texture = eActorTexType.Brisvane, name = "Clockwork Maid", hp = { 34, 860, eGrowthType.Linear, 860 },
      atk = { 2, 170 }, def = { 4, 140 }, exp = { 20, 2100 } },
    { texture = eActorTexType.Brisvane, name = "Head Maid", hp = { 46, 980, eGrowthType.Linear, 980 },
      atk = { 3, 190 }, def = { 5, 160 }, exp = { 28, 2800 } },
  },
  boss = {
    { texture = eActorTexType.Brisvane, name = "Mistress of Clocks", hp = { 60, 1200, eGrowthType.Linear, 1200 },
      atk = { 8, 300 }, def = { 4, 200 }, exp = { 30, 2500 } },
  },
}
