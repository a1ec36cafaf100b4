-- Selvarth: glass mites, splinters of the Glass Steps that drift and cut.
Status = {
  fullname = "Glass Mite",
  race = eActorRace.Spirit,
  stable = eStableState.ICanFly,
  spd = eSpeedType.Quick,
  enemy = {
    { texture = eActorTexType.GlassMite, name = "Glass Mite", hp = { 10, 420, eGrowthType.Sin, 420 }, atk = { 6, 200 },
      def = { 1, 70 }, exp = { 6, 800 }, hovering = true },
    { texture = eActorTexType.GlassMite, name = "Clear Mite", hp = { 14, 520, eGrowthType.Sin, 520 }, atk = { 8, 240 },
      def = { 2, 90 }, exp = { 10, 1200 }, hovering = true },
  },
}
