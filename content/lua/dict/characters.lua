-- Encyclopedia, entry 0: the characters. `voice` numbers count from 1;
-- `open_flag` lists game flags, any one of which opens the entry (an empty
-- list: always open; a list of only -1: never).
actor_dictionary = {
  { no = 1, actor_type = 45, sprite = 0, name = "Wren Halloway", cast = "Sample cast",
    text = "A lamp-maker's apprentice who\nwalked into the caves to find out\nwhere the moss light comes from.",
    voice = {1, 5}, open_flag = {} },
  { no = 2, actor_type = 46, sprite = 1, name = "Tamsin Quill", cast = "Sample cast",
    text = "Cartographer of the camp.\nDraws every floor twice: once as\nit is, once as it ought to be.",
    voice = {12}, open_flag = {eGF.first_dungeon_entered} },
  { no = 3, actor_type = 47, sprite = 2, name = "Brannock", cast = "Sample cast",
    text = "A retired guard who still polishes\na shield he never uses.",
    open_flag = {eGF.route_01_clear, eGF.route_02_clear} },
  { no = 4, actor_type = 48, sprite = 3, name = "Ysolde Marr", cast = "Sample cast",
    text = "She arrived with the crystal\nand will leave with it.",
    voice = {20, 21}, open_flag = {eGF.chapter_00_B} },
  { no = 5, actor_type = 90, sprite = -1, name = "The Hollow Warden",
    text = "Nobody has seen its face\nand told of it.", open_flag = {-1} },
}
