-- Encyclopedia, entry 5: the orbs (kept in table order, listed by `no`). `flag`
-- tells which equipment takes the orb (1 weapons, 2 shields, 4 amulets); the
-- sample has every combination.
orb_dictionary = {
  { no = 2, type = 10, target = 1, flag = 1, name = "Ember orb", caption = "Warms a shield against frost." },
  { no = 1, type = 4, target = 0, name = "Keen orb", caption = "A blade with it cuts truer." },
  { no = 3, type = 12, target = 0, flag = 2, name = "Bark orb",
    caption = "Hardens a guard like old wood.\nIt creaks when struck." },
  { no = 4, type = 13, target = 0, flag = 3, name = "Tide orb",
    caption = "Wet to the touch, always.\nBlades and guards alike take it." },
  { no = 5, type = 14, target = 0, flag = 4, name = "Hush orb", caption = "A charm's orb: its wearer walks softly." },
  { no = 6, type = 15, target = 0, flag = 5, name = "Spark orb",
    caption = "Crackles on a blade, hums in a charm.\nA guard will not hold it." },
  { no = 7, type = 16, target = 0, flag = 6, name = "Moss orb", caption = "Slow and patient; guards and charms keep it." },
  { no = 8, type = 17, target = 0, flag = 7, name = "Lantern orb",
    caption = "Every kind of gear takes it.\n\nThe caves' first keepers carried one each.\nThey say it never went dark.\n" ..
      "It was passed hand to hand,\nfrom the first keeper to the last,\nthrough the long winters\nand the flooded years,\n" ..
      "until the camp was built\nand a lantern hung at its gate.\nThe orb was set in the lantern,\nand the lantern in the gate,\n" ..
      "and the gate stands yet.\nNo one has seen it lit,\nand no one has seen it dark." },
}
