-- Dungeon 3: the Riddle Gallery, a puzzle dungeon. Nothing drops: each
-- puzzle brings what it needs.
DungeonDesc = {
  shop_rate = 0,
}

DropRangeTable = {
  items = {{{1, 0}, {0, 0}}},
}

ItemDropTable = {
  {3, 1, 1},
}

-- Each puzzle is a floor of its own. Reaching floor n means the puzzles
-- before it are solved: the puzzle menu lists those and the next.
function riddle_gallery_reached()
  local solved = Dungeon.get_floor_count() - 1
  if Dungeon.get_global_value(eGV.pazzle_leached_floor_count) < solved then
    Dungeon.set_global_value(eGV.pazzle_leached_floor_count, solved)
  end
end
