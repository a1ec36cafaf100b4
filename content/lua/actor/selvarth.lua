-- Selvarth: the riddler of the Glass Steps, a splinter of clear glass that
-- drifts and poses riddles to the whole floor. Her first two enemy records
-- are the steps' glass mites; the deeper ones riddle harder. She wears the
-- glass mites' sheet in every category.
Status = {
  fullname = "Selvarth of the Glass Steps",
  race = eActorRace.Spirit,
  stable = eStableState.ICanFly,
  spd = eSpeedType.Quick,
  player = {
    texture = eActorTexType.GlassMite, name = "Selvarth", hp = { 12, 560, eGrowthType.Linear, 560 }, pow = 8,
    atk = { 4, 190 }, def = { 1, 120 }, hovering = true,
  },
  friend = {
    texture = eActorTexType.GlassMite, name = "Selvarth", hp = { 12, 520, eGrowthType.Linear, 520 }, pow = 8,
    atk = { 4, 180 }, def = { 1, 110 }, hovering = true,
  },
  npc = { texture = eActorTexType.GlassMite, name = "Selvarth", hp = 160, atk = 12, def = 8, hovering = true },
  enemy = {
    { texture = eActorTexType.GlassMite, name = "Glass Mite", hp = { 10, 420, eGrowthType.Sin, 420 }, atk = { 6, 200 },
      def = { 1, 70 }, exp = { 6, 800 }, hovering = true },
    { texture = eActorTexType.GlassMite, name = "Clear Mite", hp = { 14, 520, eGrowthType.Sin, 520 }, atk = { 8, 240 },
      def = { 2, 90 }, exp = { 10, 1200 }, hovering = true },
    { texture = eActorTexType.GlassMite, name = "Riddling Selvarth", hp = { 18, 560, eGrowthType.Linear, 560 },
      atk = { 5, 160 }, def = { 2, 90 }, exp = { 12, 1400 }, hovering = true },
    { texture = eActorTexType.GlassMite, name = "Puzzling Selvarth", hp = { 22, 640, eGrowthType.Linear, 640 },
      atk = { 6, 175 }, def = { 2, 100 }, exp = { 16, 1800 }, hovering = true },
    { texture = eActorTexType.GlassMite, name = "Enigma Selvarth", hp = { 27, 720, eGrowthType.Linear, 720 },
      atk = { 7, 190 }, def = { 3, 110 }, exp = { 21, 2300 }, hovering = true },
    { texture = eActorTexType.GlassMite, name = "Sphinx Selvarth", hp = { 33, 800, eGrowthType.Linear, 800 },
      atk = { 8, 205 }, def = { 3, 120 }, exp = { 27, 2900 }, hovering = true },
  },
  boss = {
    { texture = eActorTexType.GlassMite, name = "Riddle Queen Selvarth", hp = { 150, 1500, eGrowthType.Linear, 1500 },
      atk = { 6, 190 }, def = { 3, 110 }, exp = { 50, 2800 }, hovering = true },
  },
}
