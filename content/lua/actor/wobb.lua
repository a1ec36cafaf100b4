-- Wobb: the blade-handed fighter of the moss halls, who slashes, calls the
-- lightning and parries blows. Enemy records are rank bytes 0 to 5 (the
-- Lantern Caves' first three among them; her lightning comes at rank bytes 2
-- to 4); boss records rank bytes 0 to 4.
Status = {
  fullname = "Wobb of the Moss Halls",
  race = eActorRace.Ear,
  spd = eSpeedType.Normal,
  player = {
    texture = eActorTexType.Wobb, name = "Wobb", hp = { 12, 660, eGrowthType.Linear, 660 }, pow = 8,
    atk = { 4, 230 }, def = { 1, 140 },
  },
  friend = {
    texture = eActorTexType.Wobb, name = "Wobb", hp = { 12, 620, eGrowthType.Linear, 620 }, pow = 8,
    atk = { 4, 220 }, def = { 1, 130 },
  },
  npc = { texture = eActorTexType.Wobb, name = "Wobb", hp = 200, atk = 15, def = 10 },
  enemy = {
    { texture = eActorTexType.Wobb, name = "Wobb of the Moss", hp = { 22, 760, eGrowthType.Hermite, 760 }, atk = { 8, 250 },
      def = { 6, 160 }, exp = { 10, 1300 } },
    { texture = eActorTexType.Wobb, name = "Old Wobb", hp = { 32, 960, eGrowthType.Hermite, 960 },
      atk = { 11, 310 }, def = { 8, 190 }, exp = { 16, 1900 } },
    { texture = eActorTexType.Wobb, name = "Wobb the Matriarch", hp = { 44, 1100, eGrowthType.Hermite, 1100 },
      atk = { 14, 360 }, def = { 10, 220 }, exp = { 24, 2600 }, unique_drop_rate = 10,
      ItemDropTable = { { eItemCategory.Food, eFoodType.BigOhagi, 10 } } },
    { texture = eActorTexType.Wobb, name = "Wobb of the Thunder", hp = { 50, 1180, eGrowthType.Hermite, 1180 },
      atk = { 15, 380 }, def = { 11, 230 }, exp = { 30, 3100 } },
    { texture = eActorTexType.Wobb, name = "Wobb of the Frost", hp = { 56, 1260, eGrowthType.Hermite, 1260 },
      atk = { 16, 400 }, def = { 12, 240 }, exp = { 36, 3600 } },
    { texture = eActorTexType.Wobb, name = "Wobb the Blade Queen", hp = { 62, 1340, eGrowthType.Hermite, 1340 },
      atk = { 17, 420 }, def = { 13, 250 }, exp = { 42, 4100 } },
  },
  boss = {
    { texture = eActorTexType.Wobb, name = "Wobb, Blade of the Halls", hp = { 160, 1500, eGrowthType.Linear, 1500 },
      atk = { 6, 200 }, def = { 3, 110 }, exp = { 50, 2800 } },
    { texture = eActorTexType.Wobb, name = "Wobb, Blade of the Halls", hp = { 210, 1700, eGrowthType.Linear, 1700 },
      atk = { 7, 215 }, def = { 4, 120 }, exp = { 70, 3300 } },
    { texture = eActorTexType.Wobb, name = "Wobb, Blade of the Halls", hp = { 260, 1900, eGrowthType.Linear, 1900 },
      atk = { 8, 230 }, def = { 5, 130 }, exp = { 90, 3800 } },
    { texture = eActorTexType.Wobb, name = "Wobb, Blade of the Halls", hp = { 310, 2100, eGrowthType.Linear, 2100 },
      atk = { 9, 245 }, def = { 6, 140 }, exp = { 110, 4300 } },
    { texture = eActorTexType.Wobb, name = "Wobb, Blade of the Halls", hp = { 360, 2300, eGrowthType.Linear, 2300 },
      atk = { 10, 260 }, def = { 7, 150 }, exp = { 130, 4800 } },
  },
}
