-- Encyclopedia, entry 5: the orbs (kept in table order, listed by `no`).
orb_dictionary = {
  { no = 2, type = 10, target = 1, flag = 1, name = "Ember orb", caption = "Warms a shield against frost." },
  { no = 1, type = 4, target = 0, name = "Keen orb", caption = "A blade with it cuts truer." },
}
