-- Vossamer: the girl of the cloud, who sends her pale storm-cloud to hold a
-- foe or to guard her friends and punches with it. Every record carries the
-- cloud from the start (the innate Armor). Enemy records are rank bytes 0 to
-- 5 (the Lantern Caves' first two among them); boss records rank bytes 0 to 4.
Status = {
  fullname = "Vossamer of the Cloud",
  race = eActorRace.Ear,
  spd = eSpeedType.Normal,
  player = {
    texture = eActorTexType.Vossamer, name = "Vossamer", hp = { 12, 640, eGrowthType.Linear, 640 }, pow = 8,
    atk = { 3, 220 }, def = { 1, 140 }, conditions = { eConditionType.Armor },
  },
  friend = {
    texture = eActorTexType.Vossamer, name = "Vossamer", hp = { 12, 600, eGrowthType.Linear, 600 }, pow = 8,
    atk = { 3, 210 }, def = { 1, 130 }, conditions = { eConditionType.Armor },
  },
  npc = { texture = eActorTexType.Vossamer, name = "Vossamer", hp = 200, atk = 14, def = 10,
          conditions = { eConditionType.Armor } },
  enemy = {
    { texture = eActorTexType.Vossamer, name = "Vossamer of the Mire", hp = { 16, 620, eGrowthType.Linear, 620 },
      atk = { 7, 230 }, def = { 3, 120 }, exp = { 8, 1000 }, conditions = { eConditionType.Armor } },
    { texture = eActorTexType.Vossamer, name = "Vossamer of the Fog", hp = { 24, 820, eGrowthType.Linear, 820 },
      atk = { 9, 270 }, def = { 4, 150 }, exp = { 12, 1500 }, unique_drop_rate = 5,
      ItemDropTable = { { eItemCategory.Drug, eDrugType.Antidote, 10 } }, conditions = { eConditionType.Armor } },
    { texture = eActorTexType.Vossamer, name = "Vossamer of the Rain", hp = { 30, 900, eGrowthType.Linear, 900 },
      atk = { 10, 290 }, def = { 5, 160 }, exp = { 15, 1800 }, conditions = { eConditionType.Armor } },
    { texture = eActorTexType.Vossamer, name = "Vossamer of the Squall", hp = { 36, 980, eGrowthType.Linear, 980 },
      atk = { 11, 310 }, def = { 6, 170 }, exp = { 19, 2200 }, conditions = { eConditionType.Armor } },
    { texture = eActorTexType.Vossamer, name = "Vossamer of the Storm", hp = { 42, 1060, eGrowthType.Linear, 1060 },
      atk = { 12, 330 }, def = { 7, 180 }, exp = { 24, 2700 }, conditions = { eConditionType.Armor } },
    { texture = eActorTexType.Vossamer, name = "Vossamer of the Tempest", hp = { 48, 1140, eGrowthType.Linear, 1140 },
      atk = { 13, 350 }, def = { 8, 190 }, exp = { 30, 3300 }, conditions = { eConditionType.Armor } },
  },
  boss = {
    { texture = eActorTexType.Vossamer, name = "Vossamer, Mistress of the Great Cloud", hp = { 160, 1500, eGrowthType.Linear, 1500 },
      atk = { 6, 200 }, def = { 3, 110 }, exp = { 50, 2800 }, conditions = { eConditionType.Armor } },
    { texture = eActorTexType.Vossamer, name = "Vossamer, Mistress of the Great Cloud", hp = { 210, 1700, eGrowthType.Linear, 1700 },
      atk = { 7, 215 }, def = { 4, 120 }, exp = { 70, 3300 }, conditions = { eConditionType.Armor } },
    { texture = eActorTexType.Vossamer, name = "Vossamer, Mistress of the Great Cloud", hp = { 260, 1900, eGrowthType.Linear, 1900 },
      atk = { 8, 230 }, def = { 5, 130 }, exp = { 90, 3800 }, conditions = { eConditionType.Armor } },
    { texture = eActorTexType.Vossamer, name = "Vossamer, Mistress of the Great Cloud", hp = { 310, 2100, eGrowthType.Linear, 2100 },
      atk = { 9, 245 }, def = { 6, 140 }, exp = { 110, 4300 }, conditions = { eConditionType.Armor } },
    { texture = eActorTexType.Vossamer, name = "Vossamer, Mistress of the Great Cloud", hp = { 360, 2300, eGrowthType.Linear, 2300 },
      atk = { 10, 260 }, def = { 7, 150 }, exp = { 130, 4800 }, conditions = { eConditionType.Armor } },
  },
}
