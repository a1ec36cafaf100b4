-- The party as the dungeon scripts look for it: one of the common scripts,
-- run in every dungeon's state before its own files.

-- The player's actor handle, whichever character is played; nil when the
-- floor has none.
function find_player()
  return Dungeon.get_player_handle()
end
