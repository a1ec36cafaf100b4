-- Encyclopedia, entry 7: items the encyclopedia leaves out. An element with
-- a `dlc` of 0 or more removes nothing.
item_black_list_dictionary = {
  { category = 5, type = 22 },  -- placeholder cards: they stand for the
  { category = 5, type = 23 },  -- player character's designated cards
  { category = 9, type = 90, dlc = 1 },
}
