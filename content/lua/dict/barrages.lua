-- Encyclopedia, entry 6: the barrage characters and their barrages. A
-- `figure` is the reach as rows of cells, each row ended by a line break:
-- 0 blue, 1 and 5 red, 2 green, 3 yellow, 4 white.
shot_dictionary_charactor = {
  { no = 1, actor_type = 45, name = "Wren Halloway" },
  { no = 2, actor_type = 46, name = "Tamsin Quill" },
}
shot_dictionary = {
  { no = 1, charactor = 1, type = 100, caption = "Lamp Burst", name = "Lamp Burst", yomi = "lamp burst",
    point = "120", range = "Room", icon = 0, figure = "111\n121\n111\n", hit = "1" },
  { no = 2, charactor = 1, type = 101, caption = "Wick Spiral", name = "Wick Spiral", point = "80",
    range = "Line", icon = 1, figure = "0110\n1001\n0110\n", hit = "3" },
  { no = 4, charactor = 1, type = 102, caption = "Wax Rain", name = "Wax Rain", yomi = "wax rain", point = "60",
    range = "Around", icon = 3, figure = "010\n121\n010\n", hit = "4" },
  { no = 5, charactor = 1, type = 103, caption = "Soot Veil", name = "Soot Veil", yomi = "soot veil", point = "40",
    range = "Room", icon = 4, figure = "00000\n01110\n01210\n01110\n00000\n", hit = "1" },
  { no = 6, charactor = 1, type = 104, caption = "Ember Line", name = "Ember Line", yomi = "ember line", point = "90",
    range = "Line", icon = 5, figure = "020\n010\n010\n010\n", hit = "1" },
  { no = 7, charactor = 1, type = 105, caption = "Glass Chime", name = "Glass Chime", yomi = "glass chime",
    point = "70", range = "Front", icon = 6, figure = "111\n020\n", hit = "2" },
  { no = 8, charactor = 1, type = 106, caption = "Moth Dance", name = "Moth Dance", yomi = "moth dance", point = "50",
    range = "Around", icon = 7, figure = "303\n020\n303\n", hit = "8" },
  { no = 9, charactor = 1, type = 107, caption = "Flare Crown", name = "Flare Crown", yomi = "flare crown",
    point = "150", range = "Room", icon = 8, figure = "44444\n40004\n40204\n40004\n44444\n", hit = "1" },
  { no = 10, charactor = 1, type = 108,
    caption = "The last light of the lamp.\nSpent at once, it leaves\nthe room dark for a turn.", name = "Last Light",
    yomi = "last light", point = "300", range = "Room", icon = 9, figure = "555\n525\n555\n", hit = "1" },
  { no = 3, charactor = 2, type = 110, caption = "Contour Lines", name = "Contour Lines", point = "60",
    range = "Front", icon = 2, figure = "11111\n01110\n00200\n", hit = "5" },
}
