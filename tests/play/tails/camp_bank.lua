-- Added after the camp's own floor script: on the first visit the camp banks
-- money and dwimble and sets story flags and a variable (the check then
-- suspends the run); when the run is continued, it posts what the bank and
-- the flags hold as log lines. The camp's own "enter_floor" runs first either way.
local own_enter_floor = enter_floor
local Banked = eGF.CharacterList_Nalvetra -- set once the camp has banked

function enter_floor()
  if own_enter_floor ~= nil then own_enter_floor() end
  if not Dungeon.get_global_flags(Banked) then
    Dungeon.set_deposit(1200)
    Dungeon.set_dwimble(80)
    Dungeon.storage_dwimble(30)
    Dungeon.set_global_flags(Banked, true)
    Dungeon.set_global_flags_range(eGF.tutorial01_01, eGF.tutorial01_03, true)
    Dungeon.set_global_value(eGV.Dungeon_Temp_count_01, 7)
    return
  end
  Dungeon.post_log("bank " .. Dungeon.get_deposit() .. ", dwimble " .. Dungeon.get_dwimble())
  local flags = {}
  for _, flag in ipairs({Banked, eGF.tutorial01_01, eGF.tutorial01_02, eGF.tutorial01_03, eGF.tutorial01_04}) do
    flags[#flags + 1] = tostring(Dungeon.get_global_flags(flag))
  end
  Dungeon.post_log("flags " .. table.concat(flags, " ") .. ", count " ..
                   Dungeon.get_global_value(eGV.Dungeon_Temp_count_01))
end
