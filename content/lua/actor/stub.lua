-- An actor type without data of its own yet. The actor chunks share one Lua
-- state, so a stub clears what the chunk before it defined.
Status = nil
