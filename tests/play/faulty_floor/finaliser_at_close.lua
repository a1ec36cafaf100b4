KEEP = newproxy(true); getmetatable(KEEP).__gc = function() while true do end end; function enter_floor() KEEP = nil end
