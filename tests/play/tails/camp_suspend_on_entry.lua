-- Added after the camp's own floor script: its "enter_floor" asks for the
-- title (a suspend of the run) as the floor is entered. The visit carries it
-- out once the entry is over.
local own_enter_floor = enter_floor

function enter_floor()
  if own_enter_floor ~= nil then own_enter_floor() end
  Dungeon.return_title()
end
