-- The party as the dungeon scripts look for it: one of the common scripts,
-- run in every dungeon's state before its own files.

-- The player's actor handle, whichever character is played; nil when the
-- floor has none.
function find_player()
  for actor_type = 0, eActorType.MaxActor - 1 do
    local handle = Dungeon.find_actor(eActorCategory.Player, actor_type)
    if handle ~= nil then return handle end
  end
  return nil
end
