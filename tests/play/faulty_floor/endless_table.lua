function enter_floor() local t, i = {}, 0 while true do i = i + 1 t[i] = {i} end end
