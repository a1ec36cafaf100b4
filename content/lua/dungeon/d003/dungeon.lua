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

-- Each puzzle is a floor of its own, solved by reaching its stairs, which
-- its floor lays across the room from the start: the puzzle menu lists the
-- puzzles solved so far and the next.
local function count_solved(solved)
  if Dungeon.get_global_value(eGV.pazzle_leached_floor_count) < solved then
    Dungeon.set_global_value(eGV.pazzle_leached_floor_count, solved)
  end
end

-- Reaching floor n means the puzzles before it are solved.
function riddle_gallery_reached()
  count_solved(Dungeon.get_floor_count() - 1)
end

-- The last puzzle's stairs lead out of the gallery: leaving it cleared means
-- every puzzle is solved.
function endgame()
  if Dungeon.is_game_flags(eGameFlags.GameClear) then count_solved(Dungeon.get_max_floor_count()) end
end
