-- Encyclopedia, entry 6: the barrage characters and their barrages.
shot_dictionary_charactor = {
  { no = 1, actor_type = 45, name = "Wren Halloway" },
  { no = 2, actor_type = 46, name = "Tamsin Quill" },
}
shot_dictionary = {
  { no = 1, charactor = 1, type = 100, caption = "Lamp Burst", name = "Lamp Burst", yomi = "lamp burst",
    point = "120", range = "Room", icon = 0, figure = "Ring", hit = "1" },
  { no = 2, charactor = 1, type = 101, caption = "Wick Spiral", name = "Wick Spiral", point = "80",
    range = "Line", icon = 1, figure = "Spiral", hit = "3" },
  { no = 3, charactor = 2, type = 110, caption = "Contour Lines", name = "Contour Lines", point = "60",
    range = "Front", icon = 2, figure = "Fan", hit = "5" },
}
